#include "statistics/forecast.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"

#include <QStringList>

namespace statistics {

namespace {

void writeDayRow(const QSqlDatabase &db, const QString &remark, const QStringList &cells)
{
    platform::Sql update(db, QStringLiteral("UPDATE roomavail SET h1 = ?, h2 = ?, h3 = ?, h4 = ?, h5 = ?, h6 = ?, "
                                            "h7 = ? WHERE urut = (SELECT MIN(urut) FROM roomavail WHERE remark = ?)"));
    for (const QString &cell : cells)
        update.bind(cell);
    update.bind(remark).exec();
}

} // namespace

int weekdayNumber(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 to Sunday 7
}

QString dayNameOf(int weekday)
{
    switch (weekday) {
    case 1: return QStringLiteral("Minggu");
    case 2: return QStringLiteral("Senin");
    case 3: return QStringLiteral("Selasa");
    case 4: return QStringLiteral("Rabu");
    case 5: return QStringLiteral("Kamis");
    case 6: return QStringLiteral("Jumat");
    default: return QStringLiteral("Sabtu");
    }
}

void writeDateRow(const QSqlDatabase &db, const QDate &start)
{
    QStringList cells;
    for (int k = 0; k < 7; ++k)
        cells << platform::shortDateText(start.addDays(k));
    writeDayRow(db, QStringLiteral("Date"), cells);
}

void writeWeekdayRow(const QSqlDatabase &db, const QDate &start)
{
    QStringList cells;
    for (int k = 0; k < 7; ++k)
        cells << dayNameOf(weekdayNumber(start.addDays(k)));
    writeDayRow(db, QStringLiteral("Day"), cells);
}

platform::Rows forecastRows(const QSqlDatabase &db)
{
    return platform::queryRows(
        db, QStringLiteral("SELECT kode, remark, h1, h2, h3, h4, h5, h6, h7 FROM roomavail ORDER BY urut"));
}

} // namespace statistics
