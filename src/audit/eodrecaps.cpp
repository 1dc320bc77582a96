/*
 * Checks whether the stays in house are ready for the night's charges and builds the two printed
 * recaps of the audit. The check stops at the first stay that fails and reads only. The room recap
 * is built from one query over stays and their daily charges. The day's-bill recap takes two
 * steps: one call copies the open folio lines into the report work table and returns their totals,
 * and a later call prints that table under those totals, so the fill has to come first.
 */
#include "audit/eodrecaps.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "records/eodrecaps.h"
#include "records/hotellogo.h"
#include "setup/hotelidentity.h"

namespace audit {

using platform::Money;
using platform::Sql;

namespace {

// The inner query does not leave out the stay itself, so a stay charged to its own folio passes. A
// NULL tagihke equals nothing, so such a stay is returned.
const QString SelectWrongChargeTo = QStringLiteral(
    "SELECT t.nokamar FROM tamu t WHERE t.status = 'CI' AND NOT EXISTS "
    "(SELECT 1 FROM tamu f WHERE f.status = 'CI' AND f.notagihan = t.tagihke) ORDER BY t.nokamar");
const QString SelectWithoutDailyCharge = QStringLiteral(
    "SELECT t.nokamar FROM tamu t WHERE t.status = 'CI' AND NOT EXISTS "
    "(SELECT 1 FROM tagihanharian h WHERE h.notagihan = t.notagihan) ORDER BY t.notagihan");
const QString CountInHouse = QStringLiteral("SELECT COUNT(*) FROM tamu WHERE status = 'CI'");

// The IS NULL test is needed because NULL <> 'PACK' is not true in SQL, so rows without a paket
// value would drop out. The inner join leaves out stays without daily charges.
const QString SelectRecap = QStringLiteral(
    "SELECT t.nokamar, t.notagihan, t.nama, t.totaltagihan, t.tagihke, t.tagihkekam, h.NoBill, h.dept, "
    "h.keterangan, h.jumlah, h.tax, h.service, h.TOTAL, h.paket, t.harian "
    "FROM tamu t INNER JOIN tagihanharian h ON t.notagihan = h.notagihan "
    "WHERE t.status = 'CI' AND (h.paket <> 'PACK' OR h.paket IS NULL) "
    "ORDER BY t.nokamar, t.notagihan, h.ID");

// The left join keeps a line whose dept has no pos row. The columns are read by position, 0 for
// tanggal to 11 for p.deskripsi, so a change of order here must be followed in fillTodaysBills.
const QString SelectOpenLines = QStringLiteral(
    "SELECT t.tanggal, t.nobill, t.notagihan, t.dept, t.keterangan, t.jumlah, t.tax, t.service, t.TOTAL, t.kas, "
    "p.keterangan, p.deskripsi "
    "FROM tagihan t LEFT JOIN pos p ON p.kode = t.dept "
    "WHERE t.eod = 'N' AND (t.paket <> 'PACK' OR t.paket IS NULL) ORDER BY t.dept, t.nobill");

// `found` is separate from the room because a matching stay may have an empty room number, which
// would otherwise look like no match.
QString firstRoom(const QSqlDatabase &db, const QString &sql, bool *found)
{
    Sql q(db, sql);
    q.exec();
    *found = q.next();
    return *found ? q.value(0).toString() : QString();
}

QString hotelName(const QSqlDatabase &db)
{
    const auto identity = setup::readHotelIdentity(db);
    return identity ? identity->nama : QString();
}

} // namespace

RoomBillCheck checkRoomBills(const QSqlDatabase &db)
{
    // With nobody in house both queries below return no row and the result would be Clean, so the
    // empty house is told apart first.
    if (platform::scalarSql(db, CountInHouse).toInt() == 0)
        return {RoomBillCheck::NoGuests, QString()};
    bool found = false;
    QString room = firstRoom(db, SelectWrongChargeTo, &found);
    if (found)
        return {RoomBillCheck::WrongChargeTo, room};
    room = firstRoom(db, SelectWithoutDailyCharge, &found);
    if (found)
        return {RoomBillCheck::NoDailyCharges, room};
    return {};
}

namespace {

// The recap rows: the in-house stays joined with their daily charges other
// than package lines (their components are listed), by room, folio and
// daily-charge ID. totalposting is the balance plus the daily rate;
// stayBalance and stayPosting carry the balance and totalposting on the
// first line of each stay only. Throws DbError.
platform::ReportRows roomBillRows(const QSqlDatabase &db)
{
    Sql q(db, SelectRecap);
    q.exec();
    return records::rekapEodRows(q);
}

} // namespace

platform::Report roomBillRecap(const QSqlDatabase &db, const QString &user, const QString &closeDate,
                               const QString &closeTime)
{
    platform::Report report(records::layouts::RekapEOD());
    report.setRows(roomBillRows(db));
    report.setCaption(QStringLiteral("Label2"), hotelName(db));
    report.setCaption(QStringLiteral("Label19"), user);
    report.setCaption(QStringLiteral("Label25"), closeDate);
    report.setCaption(QStringLiteral("Label26"), closeTime);
    // A logo file that does not read leaves the box empty; the recap prints.
    records::loadHotelLogo(db, report, QStringLiteral("Image1"));
    return report;
}

TodaysBills fillTodaysBills(const QSqlDatabase &db)
{
    TodaysBills totals;
    QList<core::ReportWorkRow> rows;
    Sql q(db, SelectOpenLines);
    q.exec();
    while (q.next()) {
        const QDate date = platform::dateFromSql(q.value(0));
        const QString kas = q.value(9).toString();
        const Money jumlah = Money::fromSql(q.value(5));
        const Money tax = Money::fromSql(q.value(6));
        const Money service = Money::fromSql(q.value(7));
        const Money total = Money::fromSql(q.value(8));
        ++totals.lines;
        // The two empty strings hold places T7 and T8, so that kas lands in T9 and the date in
        // T10. A date that does not parse is shown as its stored text.
        rows << core::ReportWorkRow{
            {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
             q.value(10).toString(), q.value(11).toString(), QString(), QString(), kas,
             date.isValid() ? platform::shortDateText(date) : q.value(0).toString()},
            {Money::fromWhole(totals.lines), jumlah, tax, service, total}};
        totals.amount += jumlah;
        totals.tax += tax;
        totals.service += service;
        totals.total += total;
        // Only an exact "Y" counts as a payment; NULL or other text goes to charges. Lines of 100
        // with "N" and -40 with "Y" give charges 100, payments -40 and total 60, so payments and
        // charges always add up to total.
        if (kas == QLatin1String("Y"))
            totals.payments += total;
        else
            totals.charges += total;
    }
    // The table is written only after every line has been read, so a failure while reading leaves
    // it untouched.
    core::FillReportWorkTable(db, rows);
    return totals;
}

platform::Report todaysBillRecap(const QSqlDatabase &db, const TodaysBills &totals, const QString &closeDate,
                                 const QString &closeTime)
{
    platform::Report report(records::layouts::rekapExport());
    // The rows come from the work table but the totals from the caller, so both must stem from the
    // same fill or the captions will not match the lines.
    report.setRows(core::reportWorkRows(db));
    report.setCaption(QStringLiteral("Label2"), hotelName(db));
    report.setCaption(QStringLiteral("Label4"), QStringLiteral("Closing End Of Day (EOD)"));
    report.setCaption(QStringLiteral("Label12"), QStringLiteral("EOD Lalu : ") + closeDate + QLatin1Char(' ') + closeTime);
    report.setCaption(QStringLiteral("Label26"), totals.amount.standard());
    report.setCaption(QStringLiteral("Label27"), totals.tax.standard());
    report.setCaption(QStringLiteral("Label28"), totals.service.standard());
    report.setCaption(QStringLiteral("Label29"), totals.total.standard());
    // The sign is turned for print: payments of -40 appear as 40.
    report.setCaption(QStringLiteral("Label32"), (-totals.payments).standard());
    report.setCaption(QStringLiteral("Label33"), totals.charges.standard());
    records::loadHotelLogo(db, report, QStringLiteral("Image1"));
    return report;
}

} // namespace audit
