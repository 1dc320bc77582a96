#include "audit/periodroll.h"

#include "platform/database.h"

#include <QStringList>

namespace audit {

namespace {

const QString Shown = QStringLiteral("Y");

// "a = 0, b = 0, ..." for the figures of the periods that restart.
QString zeroes(const PeriodChange &change, const QStringList &day, const QStringList &month,
               const QStringList &year)
{
    QStringList columns = day;
    if (change.month)
        columns << month;
    if (change.year)
        columns << year;
    for (QString &column : columns)
        column += QStringLiteral(" = 0");
    return columns.join(QStringLiteral(", "));
}

void rollShownRows(const QSqlDatabase &db, const QString &table, const QDate &lastClose, const QDate &auditDate)
{
    const QString set = zeroes(periodChange(lastClose, auditDate), {QStringLiteral("today"), QStringLiteral("ntoday")},
                               {QStringLiteral("mtd"), QStringLiteral("nmtd")},
                               {QStringLiteral("ytd"), QStringLiteral("nytd")});
    platform::execSql(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set +
                              QStringLiteral(" WHERE tampil = ?"),
                      {Shown});
}

} // namespace

PeriodChange periodChange(const QDate &lastClose, const QDate &auditDate)
{
    if (!lastClose.isValid() || !auditDate.isValid())
        return {true, true};
    return {lastClose.year() != auditDate.year() || lastClose.month() != auditDate.month(),
            lastClose.year() != auditDate.year()};
}

namespace {

// Every posting code: today, taxtoday, sertoday to 0; on a month change
// also mtd, taxmtd, sermtd; on a year change also ytd, taxytd, serytd.
void RollDepartmentTotals(const QSqlDatabase &db, const QDate &lastClose, const QDate &auditDate)
{
    const QString set = zeroes(
        periodChange(lastClose, auditDate),
        {QStringLiteral("today"), QStringLiteral("taxtoday"), QStringLiteral("sertoday")},
        {QStringLiteral("mtd"), QStringLiteral("taxmtd"), QStringLiteral("sermtd")},
        {QStringLiteral("ytd"), QStringLiteral("taxytd"), QStringLiteral("serytd")});
    platform::execSql(db, QStringLiteral("UPDATE pos SET ") + set);
}

// The shown segments (tampil 'Y'): today, ntoday to 0; on a month change
// mtd, nmtd; on a year change ytd, nytd. Budget figures stay.
void RollSegmentTotals(const QSqlDatabase &db, const QDate &lastClose, const QDate &auditDate)
{
    rollShownRows(db, QStringLiteral("segmen"), lastClose, auditDate);
}

// The shown partners (tampil 'Y'), as the segments.
void RollTravelTotals(const QSqlDatabase &db, const QDate &lastClose, const QDate &auditDate)
{
    rollShownRows(db, QStringLiteral("travel"), lastClose, auditDate);
}

} // namespace

void PeriodRoll(const QSqlDatabase &db, const QDate &lastClose, const QDate &auditDate)
{
    RollDepartmentTotals(db, lastClose, auditDate);
    RollSegmentTotals(db, lastClose, auditDate);
    RollTravelTotals(db, lastClose, auditDate);
}

} // namespace audit
