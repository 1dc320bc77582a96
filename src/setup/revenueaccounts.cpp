/*
 * Reads and maintains the rows of pos, the hotel's posting codes, which are split into a publish
 * list and one list per partner. The reads go straight to the table, while add, update and delete
 * each open a transaction, test their refusals inside it and commit as the last step, so leaving
 * early drops whatever was written. Add and update also consult the accounting file, which that
 * transaction does not cover: they wait for it before the transaction opens and look the account
 * up just before the commit.
 */
#include "setup/revenueaccounts.h"

#include "platform/database.h"
#include "platform/moneyceiling.h"
#include "records/dailycharges.h"
#include "records/postingcodes.h"
#include "records/recorduse.h"

#include <stdexcept>

namespace setup {

using platform::Money;
using platform::Sql;

namespace {

// The trailing space lets a WHERE clause be appended directly. The leading NULL is the grid's
// empty column, so kode stands at index 1 and not 0.
const QString ListColumns = QStringLiteral(
    "SELECT NULL AS id, kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, include, "
    "piutang, pos, lock, pendapatan, paket, Type, travel, nilai, ntax, nservice, urut, "
    "today, mtd, ytd, taxtoday, taxmtd, taxytd, sertoday, sermtd, serytd, budgetmtd, budgetytd FROM pos ");

// Seventeen placeholders serve nineteen columns: aktif and paket are the literals 'Y' and 'S', so
// binding a value for either would shift the ones after it.
const QString InsertAccount = QStringLiteral(
    "INSERT INTO pos (kode, keterangan, perkiraan, deskripsi, urut, nilai, jenis, tax, service, include, "
    "kas, pendapatan, piutang, pos, lock, aktif, paket, Type, travel) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', 'S', ?, ?)");

// Not the insert's order: here nilai comes before urut and travel before Type. Values are bound by
// position, so the binds must follow this order, with the code that finds the row last.
const QString UpdateAccount = QStringLiteral(
    "UPDATE pos SET kode = ?, keterangan = ?, perkiraan = ?, deskripsi = ?, nilai = ?, urut = ?, "
    "jenis = ?, tax = ?, service = ?, include = ?, aktif = ?, kas = ?, pendapatan = ?, piutang = ?, "
    "pos = ?, lock = ?, travel = ?, Type = ? WHERE kode = ?");

// The test of nilai is also what lets addRevenueAccount dereference the rate when it binds the
// insert, so it has to run before that.
bool incomplete(const RevenueAccount &a)
{
    return a.keterangan.isEmpty() || a.keterangan == QLatin1String("-") || a.perkiraan == QLatin1String("-")
        || !a.nilai;
}

} // namespace

QString storedText(const QString &value)
{
    // Tests isNull and not isEmpty because Qt sends a null QString as SQL NULL, while an empty one
    // that is not null already goes in as ''.
    return value.isNull() ? QStringLiteral("") : value;
}

platform::Rows revenueAccountList(const QSqlDatabase &db, const QString &partnerCode)
{
    // Publish rows carry any of four marks in travel. NULL needs its own IS NULL, since no
    // comparison with = ever matches it.
    if (records::IsPublishRate(partnerCode)) {
        Sql q(db, ListColumns
                      + QStringLiteral("WHERE travel IS NULL OR travel = '' OR travel = 'PBLS' OR travel = '0000' "
                                       "ORDER BY kode"));
        q.exec();
        return platform::readRows(q);
    }
    Sql q(db, ListColumns + QStringLiteral("WHERE travel = ? ORDER BY kode"));
    q.bind(partnerCode).exec();
    return platform::readRows(q);
}

std::optional<RevenueAccount> findRevenueAccount(const QSqlDatabase &db, const QString &kode)
{
    const auto row = records::findPostingCode(db, kode.trimmed());
    if (!row)
        return std::nullopt;
    RevenueAccount a;
    a.kode = row->kode;
    a.keterangan = row->keterangan;
    a.perkiraan = row->perkiraan;
    a.deskripsi = row->deskripsi;
    a.urut = row->urut;
    a.nilai = row->nilai;
    a.jenis = row->jenis;
    a.tax = row->tax;
    a.service = row->service;
    a.include = row->include;
    a.aktif = row->aktif;
    a.kas = row->kas;
    a.pendapatan = row->pendapatan;
    a.piutang = row->piutang;
    a.pos = row->pos;
    a.lock = row->lock;
    a.Type = row->Type;
    // The column can be NULL for a publish row; toString turns that into an empty text, which
    // listPartnerGone again takes for the publish list.
    a.travel = row->travel.toString();
    a.paket = row->paket;
    return a;
}

bool revenueCodeInUse(const QSqlDatabase &db, const QString &kode)
{
    // There is no condition on travel, so a code held by one partner's list is also taken for
    // every other list.
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM pos WHERE kode = ?"), {kode.trimmed()})
               .toInt()
        > 0;
}

bool listPartnerGone(const QSqlDatabase &db, const QString &travel)
{
    const QString partner = travel.trimmed();
    // The publish test comes first and ends the check, so no partner is looked up for "" or
    // "PBLS". Upper case serves that test alone; the look-up gets the trimmed code as it stands.
    return !records::IsPublishRate(partner.toUpper()) && !records::partnerOnFile(db, partner);
}

RevenueAddOutcome addRevenueAccount(const QSqlDatabase &db, const RevenueAccount &account,
                                    const AccountingNames &accounting)
{
    const QString kode = account.kode.trimmed();
    // Runs ahead of the refusals, so a rate above the ceiling throws even when the code is already
    // in use. A missing rate passes here and comes back as Incomplete further down.
    if (account.nilai)
        platform::requireWithinCeiling({*account.nilai});
    // Waited for before the hotel file is held: the look-up inside never waits.
    accounting.waitForFile();
    platform::Transaction t(db);
    if (revenueCodeInUse(db, kode))
        return RevenueAddOutcome::CodeInUse;
    if (records::IsReservedCode(kode))
        return RevenueAddOutcome::ReservedCode;
    if (incomplete(account))
        return RevenueAddOutcome::Incomplete;
    if (listPartnerGone(db, account.travel))
        return RevenueAddOutcome::PartnerGone;
    const RevenueAccount &a = account;
    Sql q(db, InsertAccount);
    q.bind(kode).bind(storedText(a.keterangan)).bind(storedText(a.perkiraan));
    q.bind(storedText(a.deskripsi)).bind(storedText(a.urut));
    q.bind(a.nilai->toSql()).bind(a.jenis).bind(a.tax).bind(a.service).bind(a.include).bind(a.kas);
    q.bind(a.pendapatan).bind(a.piutang).bind(a.pos).bind(a.lock).bind(storedText(a.Type)).bind(storedText(a.travel));
    q.exec();
    // The accounting file last: no transaction spans it, so it is read as
    // close to the commit as can be.
    if (!accounting.accountOnChart(a.perkiraan))
        return RevenueAddOutcome::AccountGone;
    t.commit();
    return RevenueAddOutcome::Added;
}

RevenueUpdateOutcome updateRevenueAccount(const QSqlDatabase &db, const RevenueAccount &loaded,
                                          const RevenueAccount &a, const AccountingNames &accounting)
{
    // Unlike the add, which answers Incomplete, a missing rate is an exception here. The binds
    // below dereference nilai and rely on it.
    if (!a.nilai)
        throw std::runtime_error("the rate of " + loaded.kode.toStdString() + " is no number");
    platform::requireWithinCeiling({*a.nilai});
    // The account as loaded names the row, whatever the code box reads.
    const QString kode = loaded.kode.trimmed();
    // Keep this condition equal to the one before the account look-up below: if that one were
    // wider, the look-up could run with the transaction open and no wait before it.
    if (namesAnother(a.perkiraan, loaded.perkiraan))
        accounting.waitForFile();
    platform::Transaction t(db);
    // A deleted partner takes its codes with it: say so rather than that
    // the code is gone.
    if (listPartnerGone(db, a.travel))
        return RevenueUpdateOutcome::PartnerGone;
    const auto stored = findRevenueAccount(db, kode);
    if (!stored)
        throw platform::RecordGone(QStringLiteral("Kode ") + kode);
    // Only the columns tied in revenueAccountEdited are compared, so counters that moved since the
    // window loaded do not block the save.
    platform::requireAsLoaded(stored, loaded, revenueAccountEdited, "revenue account");
    Sql q(db, UpdateAccount);
    // The same trimmed code is bound first and last, so the row keeps its code; a different text
    // in a.kode renames nothing.
    q.bind(kode).bind(storedText(a.keterangan)).bind(storedText(a.perkiraan));
    q.bind(storedText(a.deskripsi)).bind(a.nilai->toSql());
    q.bind(storedText(a.urut)).bind(a.jenis).bind(a.tax).bind(a.service).bind(a.include).bind(a.aktif).bind(a.kas);
    q.bind(a.pendapatan).bind(a.piutang).bind(a.pos).bind(a.lock).bind(storedText(a.travel)).bind(storedText(a.Type));
    q.bind(kode).exec();
    if (q.rowsAffected() < 1)
        throw platform::RecordGone(QStringLiteral("Kode ") + kode);
    // Only an account newly picked is read: the accounting file is not
    // needed to rename a code or change its rate.
    if (namesAnother(a.perkiraan, loaded.perkiraan) && !accounting.accountOnChart(a.perkiraan))
        return RevenueUpdateOutcome::AccountGone;
    t.commit();
    return RevenueUpdateOutcome::Updated;
}

records::RecordUse deleteRevenueAccount(const QSqlDatabase &db, const QString &kode)
{
    const QString key = kode.trimmed();
    platform::Transaction t(db);
    const records::RecordUse use = records::postingCodeUse(db, key);
    if (use.inUse())
        return use;
    // Read before the delete, because the flag stands in the row about to go. With no such row the
    // text is empty, package is false and the delete below matches nothing.
    const bool package =
        platform::scalarSql(db, QStringLiteral("SELECT paket FROM pos WHERE kode = ?"), {key}).toString()
        == QLatin1String("P");
    platform::execSql(db, QStringLiteral("DELETE FROM pos WHERE kode = ?"), {key});
    // A later package of the same code must not inherit these components.
    if (package)
        platform::execSql(db, QStringLiteral("DELETE FROM paket WHERE KodePak = ?"), {key});
    t.commit();
    return use;
}

bool noRevenueAccounts(const QSqlDatabase &db)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM pos")).toInt() == 0;
}

} // namespace setup
