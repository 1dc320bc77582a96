/*
 * Keeps the partner rows of the hotel table travel: lists them, reads one, adds, rewrites and
 * deletes it, and counts the room-nights reserved against its allotment. A save checks the typed
 * values, waits for the accounting file if it will be needed, and then opens the hotel
 * transaction. It writes the row, checks newly named accounting codes last, and only then commits.
 * Each refusal inside a transaction returns before the commit, so nothing is kept. The status that
 * a reservation sets here is the same one that later stops a delete.
 */
#include "setup/partners.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "platform/sqlsearch.h"
#include "platform/stalerow.h"

#include <QRegularExpression>

#include <tuple>

namespace setup {

using platform::Sql;

namespace {

// Deleting a partner spares the rates when its code is one of these markers. PBLS matches in any
// letter case, so "pbls" counts too. The code must come in trimmed, as deletePartner passes it.
bool isPublishMarker(const QString &kode)
{
    return kode.compare(QStringLiteral("PBLS"), Qt::CaseInsensitive) == 0 || kode == QStringLiteral("0000");
}

// Gives the number only when the whole trimmed text is digits with an optional minus: " 12 " gives
// 12 and "-3" gives -3, while "1.5", "+4" and an empty box give nothing.
std::optional<qlonglong> wholeNumber(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    // The pattern sets no limit on length, so twenty nines pass it but do not fit a qlonglong. The
    // conversion flag catches that case.
    if (!ok)
        return std::nullopt;
    return value;
}

// A box's text as stored: an empty box is an empty text, never NULL.
QVariant boxText(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// What a person edits of a partner: every column of the entry but the key
// and the allotment used, which reservations raise.
auto editedColumns(const Partner &p)
{
    // The tie holds references into p, so p must outlive the result. A column added to the UPDATE
    // in updatePartner belongs here too, or another desk's change to it would be overwritten
    // unnoticed.
    return std::tie(p.jenis, p.nama, p.alamat, p.kota, p.telp, p.email, p.kontak, p.web, p.catatan, p.allotment,
                    p.berlaku, p.kodepel, p.namapel, p.noperkiraan, p.namaperkiraan);
}

// A valid date is stored as ISO text, yyyy-MM-dd, the ten characters findPartner reads back.
QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QString());
}

// The customer and the account the partner names that `loaded` did not
// (a new partner: every one it names), read on the accounting file last,
// right before the hotel commit: no transaction spans the two files. A name
// kept is not read, so a partner's phone is saved without the accounting
// file. Saved when those read are on file.
PartnerSave accountingSide(const AccountingNames &accounting, const Partner &p, const Partner &loaded)
{
    // The customer is checked first, so when both names are gone the caller hears CustomerGone.
    if (namesAnother(p.kodepel, loaded.kodepel) && !accounting.customerOnFile(p.kodepel))
        return PartnerSave::CustomerGone;
    if (namesAnother(p.noperkiraan, loaded.noperkiraan) && !accounting.accountOnChart(p.noperkiraan))
        return PartnerSave::AccountGone;
    return PartnerSave::Saved;
}

// Before the hotel transaction: the accounting file waited for and opened
// when accountingSide will read it, so that read never waits while the
// hotel file is held.
void waitForAccountingSide(const AccountingNames &accounting, const Partner &p, const Partner &loaded)
{
    // These are the same two tests as in accountingSide and must stay in step with it. A name
    // tested only there would make the file be waited for inside the hotel transaction.
    if (namesAnother(p.kodepel, loaded.kodepel) || namesAnother(p.noperkiraan, loaded.noperkiraan))
        accounting.waitForFile();
}

} // namespace

platform::Rows partnerList(const QSqlDatabase &db)
{
    return platform::queryRows(db, QStringLiteral("SELECT * FROM travel WHERE tampil = 'Y' ORDER BY kode"));
}

platform::Rows partnersNamed(const QSqlDatabase &db, const QString &text)
{
    // The escape clause must directly follow the LIKE it serves. With it a typed % or _ is
    // searched for as that character and not as a wildcard.
    return platform::queryRows(
        db, QStringLiteral("SELECT * FROM travel WHERE nama LIKE ? ") + platform::LikeEscape + QStringLiteral(" ORDER BY nama"),
        {platform::likeContaining(text.trimmed())});
}

std::optional<Partner> findPartner(const QSqlDatabase &db, const QString &kode)
{
    // The values are read by position, so this column order and the two loops below must change
    // together: 0 to 11 fill the first list, 12 is berlaku, 13 to 16 fill the second.
    Sql q(db, QStringLiteral("SELECT jenis, kode, nama, alamat, kota, telp, email, kontak, web, catatan,"
                             " allotment, allotuse, berlaku, kodepel, namapel, noperkiraan, namaperkiraan"
                             " FROM travel WHERE kode = ?"));
    q.bind(kode.trimmed()).exec();
    if (!q.next())
        return std::nullopt;
    Partner p;
    int i = 0;
    for (QString *field : {&p.jenis, &p.kode, &p.nama, &p.alamat, &p.kota, &p.telp, &p.email, &p.kontak, &p.web,
                           &p.catatan, &p.allotment, &p.allotuse})
        *field = q.value(i++).toString();
    // Only the first ten characters count, so a stored time after the date is ignored. Text that
    // is no ISO date gives an invalid QDate, which dateValue accepts again on saving.
    p.berlaku = QDate::fromString(q.value(i++).toString().left(10), Qt::ISODate);
    for (QString *field : {&p.kodepel, &p.namapel, &p.noperkiraan, &p.namaperkiraan})
        *field = q.value(i++).toString();
    return p;
}

PartnerSave addPartner(const QSqlDatabase &db, const Partner &typed, const AccountingNames &accounting)
{
    const QString dash = QStringLiteral("-");
    const QString kode = typed.kode.trimmed();
    // Only "-" marks a customer not picked; an empty customer code passes here and is not looked
    // up later either.
    if (kode.isEmpty() || kode == dash || typed.kodepel == dash)
        return PartnerSave::Incomplete;
    const auto allotment = wholeNumber(typed.allotment);
    if (!allotment)
        return PartnerSave::Refused;
    // Comparing with an empty Partner makes every customer or account named count as new.
    waitForAccountingSide(accounting, typed, Partner{});
    platform::Transaction t(db);
    // The code is looked up inside the transaction that inserts it, so the answer and the insert
    // belong together.
    if (platform::exists(db, QStringLiteral("SELECT 1 FROM travel WHERE kode = ?"), {kode}))
        return PartnerSave::Refused;
    // Twelve values come before the fixed 0 and 'Op', and four after them, from berlaku to
    // namapel. The bound list follows that order, so a new column needs its place in all three
    // lists.
    platform::execSql(db,
                      QStringLiteral("INSERT INTO travel (jenis, kode, nama, alamat, kota, telp, email, kontak, web,"
                                     " allotment, noperkiraan, namaperkiraan, allotuse, Status, berlaku, catatan,"
                                     " kodepel, namapel, today, mtd, ytd, ntoday, nmtd, nytd, tampil)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'Op', ?, ?, ?, ?,"
                                     " 0, 0, 0, 0, 0, 0, 'Y')"),
                      {boxText(typed.jenis), kode, boxText(typed.nama), boxText(typed.alamat), boxText(typed.kota),
                       boxText(typed.telp), boxText(typed.email), boxText(typed.kontak), boxText(typed.web),
                       *allotment, boxText(typed.noperkiraan), boxText(typed.namaperkiraan),
                       dateValue(typed.berlaku), boxText(typed.catatan), boxText(typed.kodepel),
                       boxText(typed.namapel)});
    // A new partner names each of its customer and account anew.
    if (const PartnerSave side = accountingSide(accounting, typed, Partner{}); side != PartnerSave::Saved)
        return side;
    t.commit();
    return PartnerSave::Saved;
}

PartnerSave updatePartner(const QSqlDatabase &db, const Partner &loaded, const Partner &typed,
                          const AccountingNames &accounting)
{
    const auto allotment = wholeNumber(typed.allotment);
    if (!allotment)
        return PartnerSave::Refused;
    waitForAccountingSide(accounting, typed, loaded);
    platform::Transaction t(db);
    // The partner as loaded names the row, whatever the code box reads.
    const auto stored = findPartner(db, loaded.kode);
    if (!stored)
        return PartnerSave::Gone;
    // Compares the row just read in this transaction with the one the window loaded, and throws
    // before the UPDATE when an edited column differs.
    platform::requireAsLoaded(stored, loaded, editedColumns, "partner");
    Sql q(db, QStringLiteral("UPDATE travel SET jenis = ?, nama = ?, alamat = ?, kota = ?, telp = ?, email = ?,"
                             " kontak = ?, web = ?, allotment = ?, noperkiraan = ?, namaperkiraan = ?, berlaku = ?,"
                             " catatan = ?, kodepel = ?, namapel = ? WHERE kode = ?"));
    // Bound in the order of the SET list, with the key last for the WHERE. The key is trimmed as
    // in findPartner, so both reach the same row.
    for (const QVariant &v : {boxText(typed.jenis), boxText(typed.nama), boxText(typed.alamat),
                              boxText(typed.kota), boxText(typed.telp), boxText(typed.email), boxText(typed.kontak),
                              boxText(typed.web), QVariant(*allotment), boxText(typed.noperkiraan),
                              boxText(typed.namaperkiraan), dateValue(typed.berlaku), boxText(typed.catatan),
                              boxText(typed.kodepel), boxText(typed.namapel), QVariant(loaded.kode.trimmed())})
        q.bind(v);
    q.exec();
    if (q.rowsAffected() != 1)
        return PartnerSave::Gone;
    // Compared with the partner as loaded, so only a customer or account changed in this edit is
    // looked up. Returning here leaves the UPDATE uncommitted.
    if (const PartnerSave side = accountingSide(accounting, typed, loaded); side != PartnerSave::Saved)
        return side;
    t.commit();
    return PartnerSave::Saved;
}

PartnerDelete deletePartner(const QSqlDatabase &db, const QString &code, records::RecordUse *use)
{
    const QString kode = code.trimmed();
    platform::Transaction t(db);
    Sql q(db, QStringLiteral("SELECT Status FROM travel WHERE kode = ?"));
    q.bind(kode).exec();
    if (!q.next())
        return PartnerDelete::Gone;
    const QString status = q.value(0).toString();
    // An empty Status passes, and "op" counts as 'Op'. A partner that partnerReserved has set to
    // 'Cl' stops here, before its uses are read, so `use` stays untouched.
    if (!status.isEmpty() && status.compare(QStringLiteral("Op"), Qt::CaseInsensitive) != 0)
        return PartnerDelete::InUse;
    const records::RecordUse used = records::partnerUse(db, kode);
    // Handed back before the decision, so the caller gets it for a partner that is deleted as well
    // as for one that is kept.
    if (use)
        *use = used;
    if (used.inUse())
        return PartnerDelete::Used;
    platform::execSql(db, QStringLiteral("DELETE FROM travel WHERE kode = ?"), {kode});
    // Rows in pos and paket carry the partner's code in travel. Under a marker code they are the
    // publish rates, which must outlive the partner.
    if (!isPublishMarker(kode)) {
        platform::execSql(db, QStringLiteral("DELETE FROM pos WHERE travel = ?"), {kode});
        platform::execSql(db, QStringLiteral("DELETE FROM paket WHERE travel = ?"), {kode});
    }
    t.commit();
    return PartnerDelete::Deleted;
}

bool noPartners(const QSqlDatabase &db)
{
    return !platform::exists(db, QStringLiteral("SELECT 1 FROM travel"));
}

void resetAllotmentUsed(const QSqlDatabase &db)
{
    // Status is left alone, so a partner set to 'Cl' is still refused by deletePartner after the
    // reset.
    platform::execSql(db, QStringLiteral("UPDATE travel SET allotuse = 0"));
}

void partnerReserved(const QSqlDatabase &db, const QString &kode, int nights)
{
    // The sum is made in the database and not from a value read earlier: with allotuse 12, a
    // reservation of 3 nights leaves 15. No transaction is opened here; the update joins the one
    // the caller has open, if there is one.
    platform::execSql(db, QStringLiteral("UPDATE travel SET Status = 'Cl', allotuse = allotuse + ? WHERE kode = ?"),
                      {nights, kode.trimmed()});
}

} // namespace setup
