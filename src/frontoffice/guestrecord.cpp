/*
 * Reads one stay's guest data as display text and writes an edited copy back. Reading puts "-"
 * where a text column is Null or a date cannot be read, with one exception, and the update takes
 * the same mark as no value for the number, the birth date and the two codes it looks up. The
 * caller keeps the record as loaded and passes it in with the edited one. The update checks the
 * values first, then opens a transaction, reads the row again, compares it with the loaded copy,
 * writes and logs. A return before the commit leaves the transaction uncommitted.
 */
#include "frontoffice/guestrecord.h"

#include "core/activitylog.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "platform/stalerow.h"

#include <QRegularExpression>

#include <tuple>

namespace frontoffice {

namespace {

const QString NoValue = QStringLiteral("-");

// Blank text, "-" and " - " all count as no value.
bool noValue(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == NoValue;
}

// What a person edits of a guest record: everything an update writes back.
auto editedColumns(const GuestRecord &r)
{
    // These are the columns the UPDATE below sets, and the two lists must stay the same. Room,
    // stay dates and nights are left out, so a change to them meanwhile is not compared. The tuple
    // holds references and is valid only as long as the record.
    return std::tie(r.nama, r.alamat, r.kota, r.identitas, r.noid, r.NoMember, r.Grup, r.catatan, r.telp, r.email,
                    r.tmplahir, r.tgllahir, r.kelamin, r.agama, r.kerja, r.kawin, r.warga, r.segmen, r.nationality,
                    r.pax);
}

// Tells whether a code was really changed: " vip" and "VIP" are the same code.
bool sameCode(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<GuestRecord> readGuestRecord(const QSqlDatabase &db, const QString &notamu)
{
    const platform::Rows rows = platform::queryRows(
        db,
        QStringLiteral("SELECT nokamar, notamu, namatravel, tanggal_CI, Tanggal_CO, lama, nama, alamat, kota, "
                       "identitas, noid, NoMember, grup, catatan, telp, email, tmplahir, tgllahir, kelamin, agama, "
                       "kerja, kawin, warga, segmen, nationality, pax FROM tamu WHERE notamu = ?"),
        {notamu.trimmed()});
    if (rows.isEmpty())
        return std::nullopt;
    // Only Null becomes "-"; an empty string is passed on empty.
    const auto text = [&](const char *column) {
        const QVariant v = rows.value(0, QString::fromLatin1(column));
        return v.isNull() ? NoValue : v.toString();
    };
    const auto date = [&](const char *column) {
        const QDate d = platform::dateFromSql(rows.value(0, QString::fromLatin1(column)));
        return d.isValid() ? platform::shortDateText(d) : NoValue;
    };
    GuestRecord r;
    r.nokamar = text("nokamar");
    r.notamu = text("notamu");
    r.namatravel = text("namatravel");
    r.tanggal_CI = date("tanggal_CI");
    r.Tanggal_CO = date("Tanggal_CO");
    r.lama = text("lama");
    r.nama = text("nama");
    r.alamat = text("alamat");
    r.kota = text("kota");
    r.identitas = text("identitas");
    r.noid = text("noid");
    r.NoMember = text("NoMember");
    r.Grup = text("grup");
    r.catatan = text("catatan");
    r.telp = text("telp");
    r.email = text("email");
    r.tmplahir = text("tmplahir");
    r.tgllahir = date("tgllahir");
    // The same column as tgllahir, kept as a date beside its text; it is a null date when the
    // column holds none.
    r.birthDate = platform::dateFromSql(rows.value(0, QStringLiteral("tgllahir")));
    // Unlike the other texts, a Null here reads as empty and not as "-".
    const QVariant kelamin = rows.value(0, QStringLiteral("kelamin"));
    r.kelamin = kelamin.isNull() ? QString() : kelamin.toString();
    r.agama = text("agama");
    r.kerja = text("kerja");
    r.kawin = text("kawin");
    r.warga = text("warga");
    r.segmen = text("segmen");
    r.nationality = text("nationality");
    r.pax = text("pax");
    return r;
}

GuestUpdateOutcome UpdateGuestRecord(const QSqlDatabase &db, const core::Actor &actor, const GuestRecord &loaded,
                                     const GuestRecord &record, GoneName *gone)
{
    // Nine digits at most, so the conversion below cannot overflow: "999999999" passes, while
    // "12a" and any ten-digit number are a BadValue.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,9}$"));
    // A typed null, which is what gets stored when the field is blank or "-". The birth date below
    // works the same way.
    QVariant pax(QMetaType(QMetaType::LongLong));
    if (!noValue(record.pax)) {
        if (!wholeNumber.match(record.pax.trimmed()).hasMatch())
            return GuestUpdateOutcome::BadValue;
        pax = record.pax.trimmed().toLongLong();
    }
    QVariant birth(QMetaType(QMetaType::QString));
    if (!noValue(record.tgllahir)) {
        // A day that does not exist, such as 31/02/1980, gives an invalid date and is refused
        // before the transaction opens.
        const QDate d = QDate::fromString(record.tgllahir.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return GuestUpdateOutcome::BadValue;
        birth = platform::sqlDate(d);
    }

    // Taken from the loaded record, so nothing in the edited one can steer the update to another
    // stay.
    const QString notamu = loaded.notamu.trimmed();
    platform::Transaction transaction(db);
    const std::optional<GuestRecord> stored = readGuestRecord(db, notamu);
    if (!stored)
        return GuestUpdateOutcome::NoSuchStay;
    // Must come before the first write, and uses the row just read inside this transaction rather
    // than an earlier copy.
    platform::requireAsLoaded(stored, loaded, editedColumns, "stay");
    // A segment or member newly named must still be on file.
    GoneName missing;
    // Only a code that differs from the stored one is looked up, so a guest can still be saved
    // with a segment or member that has since been removed. Because of the else, one missing name
    // is reported at a time, the segment first.
    if (!noValue(record.segmen) && !sameCode(record.segmen, stored->segmen) &&
        !platform::exists(db, QStringLiteral("SELECT 1 FROM segmen WHERE kode = ?"), {record.segmen.trimmed()}))
        missing = {GoneName::Kind::Segment, record.segmen.trimmed()};
    else if (!noValue(record.NoMember) && !sameCode(record.NoMember, stored->NoMember) &&
             !platform::exists(db, QStringLiteral("SELECT 1 FROM member WHERE nomor = ?"), {record.NoMember.trimmed()}))
        missing = {GoneName::Kind::Member, record.NoMember.trimmed()};
    if (missing.kind != GoneName::Kind::None) {
        if (gone)
            *gone = missing;
        return GuestUpdateOutcome::NameGone;
    }
    platform::Sql update(db, QStringLiteral("UPDATE tamu SET nama = ?, alamat = ?, kota = ?, identitas = ?, noid = ?, "
                                            "NoMember = ?, grup = ?, catatan = ?, telp = ?, email = ?, tmplahir = ?, "
                                            "tgllahir = ?, kelamin = ?, agama = ?, kerja = ?, kawin = ?, warga = ?, "
                                            "segmen = ?, nationality = ?, pax = ? WHERE notamu = ?"));
    // The order must match the placeholders: twenty columns, then the number for the WHERE. Texts
    // are written as they stand in the record, "-" included; only birth and pax can go in as Null.
    for (const QVariant &v : {QVariant(record.nama), QVariant(record.alamat), QVariant(record.kota),
                              QVariant(record.identitas), QVariant(record.noid), QVariant(record.NoMember),
                              QVariant(record.Grup), QVariant(record.catatan), QVariant(record.telp),
                              QVariant(record.email), QVariant(record.tmplahir), birth, QVariant(record.kelamin),
                              QVariant(record.agama), QVariant(record.kerja), QVariant(record.kawin),
                              QVariant(record.warga), QVariant(record.segmen), QVariant(record.nationality), pax,
                              QVariant(notamu)})
        update.bind(v);
    update.exec();
    if (update.rowsAffected() < 1)
        return GuestUpdateOutcome::NoSuchStay;
    // Logged before the commit on the same connection, so the change and its log row are kept
    // together or not at all. The room is the one stored now, which may differ from the one
    // loaded.
    core::AppendActivityLog(db, actor, core::activity::stayUpdated(notamu, stored->nokamar));
    transaction.commit();
    return GuestUpdateOutcome::Updated;
}

} // namespace frontoffice
