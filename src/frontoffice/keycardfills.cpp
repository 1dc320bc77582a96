/*
 * Turns a stay's row and four stored settings into the values that the key-card windows of the
 * different lock families take. A caller reads the settings with readKeyCardSettings and asks
 * keyCardStay whether the stay can have a card; only a Ready answer carries a row to pass on. The
 * functions that build the window values take no database handle, so a change to the stay after
 * the lookup doesn't reach the card.
 */
#include "frontoffice/keycardfills.h"

#include "core/settings.h"

namespace frontoffice {

namespace {

QString settingText(const QSqlDatabase &db, const QString &code)
{
    if (const auto row = core::readSetting(db, code))
        return row->nilai2.toString();
    return {};
}

// 5 March 2024 gives "20240305". An invalid date gives an empty text, which would leave the time
// alone in the card's field.
QString eightDigits(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// "1200" gives "12:00".
QString clockTime(const QString &hhmm)
{
    // Only the first four characters count, so a trailing blank as in "1200 " drops out here.
    return hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2, 2);
}

} // namespace

KeyCardSettings readKeyCardSettings(const QSqlDatabase &db)
{
    KeyCardSettings s;
    s.cit = settingText(db, QStringLiteral("cit"));
    s.cot = settingText(db, QStringLiteral("cot"));
    s.eguardbloc = settingText(db, QStringLiteral("eguardbloc"));
    s.eguardy8 = settingText(db, QStringLiteral("eguardy8"));
    return s;
}

KeyCardLookup keyCardStay(const QSqlDatabase &db, const QString &notamu)
{
    KeyCardLookup out;
    const auto stay = records::findStay(db, notamu.trimmed());
    if (!stay)
        return out;
    // Compared without case or surrounding blanks. The row isn't handed out for a checked-out
    // stay, so out.stay keeps its defaults.
    if (stay->status.trimmed().compare(records::CheckedOut, Qt::CaseInsensitive) == 0) {
        out.outcome = KeyCardStay::CheckedOut;
        return out;
    }
    out.outcome = KeyCardStay::Ready;
    out.stay = *stay;
    return out;
}

handoffs::DlOnindoSetup onityCard(const records::Stay &stay, const KeyCardSettings &s)
{
    handoffs::DlOnindoSetup v;
    // The lock system takes the times as stored, a trailing blank included.
    v.Text6 = eightDigits(stay.tanggal_CI) + s.cit;
    v.Text7 = eightDigits(stay.Tanggal_CO) + s.cot;
    v.Text8 = stay.nama.left(49);
    v.Text4 = stay.noid;
    v.Text3 = stay.nokey;
    v.enableWrite = true;
    v.enableErase = true;
    return v;
}

handoffs::DLXeederSetup xeederCard(const records::Stay &stay, const KeyCardSettings &s)
{
    handoffs::DLXeederSetup v;
    // Unlike onityCard, the time loses its blanks: "1200 " with 5 March 2024 gives "202403051200".
    v.Text6 = eightDigits(stay.tanggal_CI) + s.cit.trimmed();
    v.Text7 = eightDigits(stay.Tanggal_CO) + s.cot.trimmed();
    v.Text8 = stay.nama.left(49);
    v.Text3 = stay.nokey;
    v.enableCommand4 = true;
    v.enableCommand2 = true;
    return v;
}

handoffs::DlEguardSetup eguardCard(const records::Stay &stay, const KeyCardSettings &s)
{
    return handoffs::eguardGuest(stay.tanggal_CI, stay.Tanggal_CO, s.cot, stay.nama, stay.nokey, s.eguardbloc);
}

handoffs::DlGuardY8Setup guardY8Card(const records::Stay &stay, const KeyCardSettings &s)
{
    handoffs::DlGuardY8Setup v;
    v.txtCi = handoffs::eguardDate(stay.tanggal_CI);
    v.txtETime = handoffs::eguardEndTime(stay.Tanggal_CO, s.cot);
    v.txtNama = stay.nama;
    v.txtLockNo = stay.nokey;
    v.txtCoID = s.eguardy8;
    return v;
}

handoffs::DLDLockSetup dlockCardAtCheckIn(const records::Stay &stay, const KeyCardSettings &s)
{
    handoffs::DLDLockSetup v;
    v.txtroom = stay.nokey;
    v.citim = handoffs::eguardDate(stay.tanggal_CI);
    // The window takes seconds as well, and both out-time fields must hold the same text.
    const QString out = handoffs::eguardEndTime(stay.Tanggal_CO, s.cot) + QStringLiteral(":00");
    v.cotim = out;
    v.txtOutTime = out;
    return v;
}

handoffs::DLDLockSetup dlockCardFromList(const records::Stay &stay, const KeyCardSettings &s)
{
    handoffs::DLDLockSetup v;
    v.txtroom = stay.nokey;
    v.citim = stay.citime;
    v.cotim = stay.cotime;
    // Built from the date and the standard time, not from the stored cotime: 7 March 2024 with
    // "1200" gives "2024-03-07 12:00:00".
    v.txtOutTime = stay.Tanggal_CO.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + clockTime(s.cot) +
                   QStringLiteral(":00");
    return v;
}

} // namespace frontoffice
