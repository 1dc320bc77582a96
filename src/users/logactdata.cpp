/*
 * Reads the activity log for a range of days and builds a printable report from rows the caller
 * chose out of it. The row queries and the sub-module query stand alone and only read. The report
 * does not query the log again: it takes its lines as texts, writes them to the report work table
 * and prints from what it reads back there.
 */
#include "users/logactdata.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "records/hotellogo.h"
#include "users/log_report.h"

namespace users {

namespace {

// The id decides the order; tanggal could count only between rows that share an id.
const QString SelectRange = QStringLiteral(
    "SELECT id, tanggal, jam, \"user\", modul, submodul, keterangan FROM LogActivity "
    "WHERE tanggal BETWEEN ? AND ? ORDER BY id, tanggal");
const QString SelectSubmodulInRange = QStringLiteral(
    "SELECT id, tanggal, jam, \"user\", modul, submodul, keterangan FROM LogActivity "
    "WHERE submodul = ? AND tanggal BETWEEN ? AND ? ORDER BY id, tanggal");
const QString SelectSubmodules = QStringLiteral(
    "SELECT DISTINCT submodul FROM LogActivity WHERE tanggal BETWEEN ? AND ? ORDER BY submodul");
const QString SelectHotelName = QStringLiteral("SELECT nama FROM hotelid");

} // namespace

platform::Rows activityLogRows(const QSqlDatabase &db, const QDate &from, const QDate &until)
{
    platform::Sql q(db, SelectRange);
    q.bind(platform::sqlDate(from)).bind(platform::sqlDate(until)).exec();
    return platform::readRows(q);
}

platform::Rows activityLogRows(const QSqlDatabase &db, const QDate &from, const QDate &until,
                               const QString &submodul)
{
    platform::Sql q(db, SelectSubmodulInRange);
    // The sub-module is bound first because its placeholder stands before the two dates in the
    // statement.
    q.bind(submodul).bind(platform::sqlDate(from)).bind(platform::sqlDate(until)).exec();
    return platform::readRows(q);
}

QStringList activitySubmodules(const QSqlDatabase &db, const QDate &from, const QDate &until)
{
    platform::Sql q(db, SelectSubmodules);
    q.bind(platform::sqlDate(from)).bind(platform::sqlDate(until)).exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

platform::Report activityReport(const QSqlDatabase &db, const QList<QStringList> &lines, const QString &fromText,
                                const QString &untilText)
{
    QList<core::ReportWorkRow> rows;
    int number = 0;
    // Cells past the sixth are dropped. The counter is raised before use, so two lines are
    // numbered 1 and 2.
    for (const QStringList &line : lines)
        rows << core::ReportWorkRow{line.mid(0, 6), {platform::Money::fromWhole(++number)}};
    // Has to run before reportWorkRows below, which reads these rows back.
    core::FillReportWorkTable(db, rows);

    const QString hotelName = platform::scalarSql(db, SelectHotelName).toString();

    platform::Report report(layouts::Log_Report());
    report.setRows(core::reportWorkRows(db));
    report.setCaption(QStringLiteral("Label2"), hotelName);
    report.setCaption(QStringLiteral("Label12"), fromText);
    report.setCaption(QStringLiteral("Label15"), untilText);
    // A missing or unreadable logo leaves the box empty; the report prints.
    records::loadHotelLogo(db, report, QStringLiteral("Image1"));
    return report;
}

} // namespace users
