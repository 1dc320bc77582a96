/*
 * Reads the stays and charges behind the room-revenue figures and shapes them into rows ready for
 * printing. The charge queries become named report rows grouped by the records helpers, while both
 * stay lists go through stayList(), which filters, formats, numbers and sums in one pass. No state
 * is kept between calls, so each result reflects the tables at the moment of its query.
 */
#include "statistics/ratedetails.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "platform/texts.h"
#include "records/eodrecaps.h"
#include "records/reportframe.h"

#include <functional>

namespace statistics {

using platform::Money;

namespace {

// rowid settles the order among lines of the same room.
const QString SelectExpected =
    QStringLiteral("SELECT norsv, nama, kamar, Status, dept, jumlah FROM revexptd ORDER BY kamar, rowid");

// One row in tagihanharian, whatever its dept or paket, is enough for a stay to count as charged.
const QString SelectWithoutCharge = QStringLiteral(
    "SELECT t.nokamar FROM tamu t WHERE t.status = 'CI' AND NOT EXISTS "
    "(SELECT 1 FROM tagihanharian h WHERE h.notagihan = t.notagihan) ORDER BY t.notagihan");

// The IS NULL test is needed because a comparison with NULL is never true in SQL: without it,
// charges with no paket would drop out. The bound value switches the IFTAR filter: 0 keeps those
// charges, 1 removes them.
const QString SelectInHouseCharges = QStringLiteral(
    "SELECT t.nokamar, t.notagihan, t.nama, t.totaltagihan, t.tagihke, t.tagihkekam, h.NoBill, h.dept, "
    "h.keterangan, h.jumlah, h.tax, h.service, h.TOTAL, h.paket, t.harian "
    "FROM tamu t INNER JOIN tagihanharian h ON t.notagihan = h.notagihan "
    "WHERE t.status = 'CI' AND (h.paket <> 'PACK' OR h.paket IS NULL) "
    "AND h.dept <> 'BFST' AND h.dept <> 'XBED' AND (? = 0 OR h.dept <> 'IFTAR') "
    "ORDER BY t.nokamar, t.notagihan, h.ID");

// stayList() reads these columns by position, so a change of their order has to be made there too.
// Each caller appends its own WHERE and ORDER BY.
const QString StayColumns =
    QStringLiteral("SELECT nokamar, notamu, nama, tanggal_CI, Tanggal_CO, notagihan, harian, totaltagihan, waktuCO "
                   "FROM tamu ");

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

// The stays the query finds whose check-out date passes `keep`.
StayList stayList(const QSqlDatabase &db, const QString &sql, const std::function<bool(const QDate &)> &keep)
{
    StayList out;
    platform::Sql q(db, sql);
    q.exec();
    qint64 n = 0;
    while (q.next()) {
        // Dropped stays are skipped before the sum and the numbering: of three stays found with
        // the second dropped, the others get 1 and 2.
        if (!keep(platform::dateFromSql(q.value(4))))
            continue;
        const Money daily = Money::fromSql(q.value(6));
        out.dailyTotal += daily;
        out.rows << core::ReportWorkRow{
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
             platform::shortDateText(platform::dateFromSql(q.value(3))),
             platform::shortDateText(platform::dateFromSql(q.value(4))), q.value(5).toString(), daily.standard(),
             Money::fromSql(q.value(7)).standard(), q.value(8).toString()},
            {Money::fromWhole(++n)}};
    }
    return out;
}

} // namespace

platform::ReportRows expectedArrivalLines(const QSqlDatabase &db)
{
    platform::ReportRows rows;
    platform::Sql q(db, SelectExpected);
    q.exec();
    while (q.next())
        rows.push_back(platform::ReportRow{{QStringLiteral("norsv"), q.value(0).toString()},
                                           {QStringLiteral("nama"), q.value(1).toString()},
                                           {QStringLiteral("kamar"), q.value(2).toString()},
                                           {QStringLiteral("Status"), q.value(3).toString()},
                                           {QStringLiteral("dept"), q.value(4).toString()},
                                           {QStringLiteral("jumlah"), money(Money::fromSql(q.value(5)))}});
    return records::groupRows(std::move(rows), {QStringLiteral("Status")});
}

std::optional<QString> inHouseStayWithoutDailyCharge(const QSqlDatabase &db)
{
    platform::Sql q(db, SelectWithoutCharge);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool anyStayInHouse(const QSqlDatabase &db)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM tamu WHERE status = 'CI'"), {});
}

QString noDailyChargeText(const QString &nokamar)
{
    return platform::texts::noDailyCharge(nokamar);
}

platform::ReportRows inHouseChargeLines(const QSqlDatabase &db, bool leaveOutIftar)
{
    platform::Sql q(db, SelectInHouseCharges);
    q.bind(leaveOutIftar ? 1 : 0).exec();
    return records::rekapEodRows(q);
}

// Both validity tests matter, because QDate orders an invalid date before valid ones, so an
// unreadable check-out date would pass as overdue. With a `dueOut` of 10 May, stays leaving on 9
// or 10 May are listed and one leaving on 11 May is not.
StayList dueOutStays(const QSqlDatabase &db, const QDate &dueOut)
{
    // A stay without a readable check-out date is not due.
    return stayList(db, StayColumns + QStringLiteral("WHERE status = 'CI' ORDER BY notagihan"),
                    [&](const QDate &leaves) { return dueOut.isValid() && leaves.isValid() && leaves <= dueOut; });
}

StayList dayUseStays(const QSqlDatabase &db)
{
    // The query itself compares the two dates, so the filter lets each row through.
    return stayList(db,
                    StayColumns + QStringLiteral("WHERE status = 'CO' AND Tanggal_CO = tanggal_CI ORDER BY notagihan"),
                    [](const QDate &) { return true; });
}

} // namespace statistics
