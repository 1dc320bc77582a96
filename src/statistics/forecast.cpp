#include "statistics/forecast.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "statistics/board.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <array>

namespace statistics {

namespace {

using platform::Money;

// Writes h1..h7 of the first roomavail row (in build order) whose `column`
// (kode or remark, a fixed name) holds `key`; nothing without one.
void writeFirstRow(const QSqlDatabase &db, const QString &column, const QString &key, const QStringList &cells)
{
    platform::Sql update(db, QStringLiteral("UPDATE roomavail SET h1 = ?, h2 = ?, h3 = ?, h4 = ?, h5 = ?, h6 = ?, "
                                            "h7 = ? WHERE urut = (SELECT MIN(urut) FROM roomavail WHERE %1 = ?)")
                                 .arg(column));
    for (const QString &cell : cells)
        update.bind(cell);
    update.bind(key).exec();
}

void writeDayRow(const QSqlDatabase &db, const QString &remark, const QStringList &cells)
{
    writeFirstRow(db, QStringLiteral("remark"), remark, cells);
}

// The week map as the summary and the totals read it.
struct MapRow {
    QString tipe;
    std::array<QVariant, 7> h; // null: never written
    std::array<Money, 7> r;
};

QList<MapRow> readMap(const QSqlDatabase &db)
{
    const platform::Rows rows = roomMapRows(db);
    QList<MapRow> out;
    out.reserve(rows.count());
    for (int i = 0; i < rows.count(); ++i) {
        MapRow row;
        row.tipe = rows.value(i, 1).toString();
        for (int k = 0; k < 7; ++k) {
            row.h[k] = rows.value(i, 2 + k);
            row.r[k] = Money::fromSql(rows.value(i, 9 + k));
        }
        out.append(row);
    }
    return out;
}

enum class CellUse { Available, Neither, OnHand };

CellUse useOf(const QVariant &cell)
{
    if (cell.isNull())
        return CellUse::Available;
    const QString text = cell.toString();
    if (text.isEmpty() || text.compare(QLatin1String("OOO"), Qt::CaseInsensitive) == 0)
        return CellUse::Neither;
    return CellUse::OnHand;
}

// The occupant number of a map cell: the text after the code's prefix
// ("TM-", "Co-", "XX-" ...); empty for a cell that names no occupant.
QString occupantOf(const QVariant &cell)
{
    const QString text = cell.toString();
    if (text.size() <= 4)
        return QString();
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : text.mid(dash + 1);
}

// The seven day cells of the first roomavail row of a code, as whole
// numbers (0 for a missing row or a cell that is not a number).
std::array<int, 7> countsOf(const QSqlDatabase &db, const QString &kode)
{
    const platform::Rows rows = platform::queryRows(
        db, QStringLiteral("SELECT h1, h2, h3, h4, h5, h6, h7 FROM roomavail WHERE kode = ? ORDER BY urut"), {kode});
    std::array<int, 7> out{};
    for (int k = 0; k < 7; ++k)
        out[k] = rows.value(0, k).toString().trimmed().toInt();
    return out;
}

QString standardOf(double value)
{
    return Money::fromDouble(value).standard();
}

} // namespace

int weekdayNumber(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 to Sunday 7
}

namespace {

// The weekday row's name of a weekday number: 1 "Minggu" ... 6 "Jumat",
// any other "Sabtu".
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

} // namespace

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

namespace {

// The occupancy of a day: on hand over on hand plus available, times 100,
// in the "##.##" form followed by " %" (75 -> "75. %", 0 -> ". %"); 0 when
// there is neither.
QString occupancyText(int onHand, int available)
{
    const int seen = onHand + available;
    const double percent = seen == 0 ? 0.0 : 100.0 * onHand / seen;
    return hashPercent(percent) + QStringLiteral(" %");
}

// Empties the connection's roomavail and lays down the forecast's rows in
// display order, filling from the finished week map (petaminggu) each type
// row with the figure chosen, "AV", "OH" and "OC"; the date, weekday and
// money rows stay empty. One transaction. Throws DbError.
void BuildRoomTypeSummary(const QSqlDatabase &db, ForecastFigure figure)
{
    const platform::Rows types = platform::queryRows(db, QStringLiteral("SELECT kode FROM tipekamar ORDER BY kode"));
    const QList<MapRow> map = readMap(db);

    struct Row {
        QString kode, remark;
        QStringList cells; // empty: day cells left null
    };
    QList<Row> rows;
    rows.append({QStringLiteral("DT"), QStringLiteral("Date"), {}});
    rows.append({QStringLiteral("DY"), QStringLiteral("Day"), {}});
    std::array<int, 7> available{}, onHand{};
    for (int t = 0; t < types.count(); ++t) {
        const QString type = types.value(t, 0).toString();
        Row row{QStringLiteral("RO"), type, {}};
        for (int k = 0; k < 7; ++k) {
            int free = 0, taken = 0;
            Money revenue;
            for (const MapRow &room : map) {
                if (room.tipe.compare(type, Qt::CaseInsensitive) != 0)
                    continue;
                switch (useOf(room.h[k])) {
                case CellUse::Available: ++free; break;
                case CellUse::OnHand:
                    ++taken;
                    revenue += room.r[k];
                    break;
                case CellUse::Neither: break;
                }
            }
            available[k] += free;
            onHand[k] += taken;
            switch (figure) {
            case ForecastFigure::Available: row.cells << QString::number(free); break;
            case ForecastFigure::OnHand: row.cells << QString::number(taken); break;
            case ForecastFigure::Revenue: row.cells << revenue.standard(); break;
            }
        }
        rows.append(row);
    }
    Row av{QStringLiteral("AV"), QStringLiteral("Available"), {}};
    Row oh{QStringLiteral("OH"), QStringLiteral("On Hand"), {}};
    Row oc{QStringLiteral("OC"), QStringLiteral("% Occupancy"), {}};
    for (int k = 0; k < 7; ++k) {
        av.cells << QString::number(available[k]);
        oh.cells << QString::number(onHand[k]);
        oc.cells << occupancyText(onHand[k], available[k]);
    }
    rows.append(av);
    rows.append(oh);
    rows.append({QStringLiteral("XB"), QStringLiteral("Extra Bed (XBED)"), {}});
    rows.append(oc);
    rows.append({QStringLiteral("TR"), QStringLiteral("Net Room Revenue"), {}});
    rows.append({QStringLiteral("AR"), QStringLiteral("Average Room Rate"), {}});
    rows.append({QStringLiteral("RT"), QStringLiteral("Revenue / Total Room (RevPAR)"), {}});

    platform::Transaction tx(db, platform::Transaction::Lock::Deferred); // temporary tables only
    platform::execSql(db, QStringLiteral("DELETE FROM roomavail"));
    platform::Sql insert(db, QStringLiteral("INSERT INTO roomavail (kode, remark, h1, h2, h3, h4, h5, h6, h7) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariant nullText(QMetaType(QMetaType::QString));
    for (const Row &row : rows) {
        insert.bind(row.kode).bind(row.remark);
        for (int k = 0; k < 7; ++k)
            insert.bind(row.cells.isEmpty() ? nullText : QVariant(row.cells.at(k)));
        insert.exec();
    }
    tx.commit();
}

// Fills the day totals "XB", "TR", "AR" and "RT" of roomavail from the week
// map and the daily charges of its occupants; "AV" and "OH" are read back
// from roomavail. The totals of the occupants `built` (the map just saved)
// read while it was built are taken from it, any other read. One
// transaction. Throws DbError.
void ComputeForecastTotals(const QSqlDatabase &db, const RoomMap &built)
{
    const QList<MapRow> map = readMap(db);
    QStringList numbers;
    QSet<QString> seen;
    for (const MapRow &room : map) {
        for (const QVariant &cell : room.h) {
            const QString number = occupantOf(cell);
            if (!number.isEmpty() && !seen.contains(occupantKey(number))) {
                seen.insert(occupantKey(number));
                if (!built.totalsRead.contains(occupantKey(number)))
                    numbers << number;
            }
        }
    }
    QHash<QString, DailyLineTotals> lines = dailyLineTotals(db, numbers);
    for (auto it = built.lineTotals.constBegin(); it != built.lineTotals.constEnd(); ++it)
        lines.insert(it.key(), it.value());

    // Each cell adds its occupant once; an occupant adds on every day its
    // code stands in the map.
    std::array<int, 7> extraBeds{};
    std::array<Money, 7> revenue{};
    for (const MapRow &room : map) {
        for (int k = 0; k < 7; ++k) {
            const QString number = occupantOf(room.h[k]);
            if (number.isEmpty())
                continue;
            const auto found = lines.constFind(occupantKey(number));
            if (found == lines.constEnd())
                continue;
            extraBeds[k] += found->extraBeds;
            revenue[k] += found->revenue;
        }
    }

    const std::array<int, 7> onHand = countsOf(db, QStringLiteral("OH"));
    const std::array<int, 7> available = countsOf(db, QStringLiteral("AV"));
    QStringList xb, tr, ar, rt;
    for (int k = 0; k < 7; ++k) {
        const double sum = revenue[k].toDouble();
        const int oh = onHand[k];
        const int av = available[k];
        xb << QString::number(extraBeds[k]);
        tr << revenue[k].standard();
        if (oh > 0) {
            ar << standardOf(sum / oh);
            rt << standardOf(sum / (oh + av));
        } else {
            ar << standardOf(0);
            rt << standardOf(av == 0 ? 0.0 : sum / av);
        }
    }
    platform::Transaction tx(db, platform::Transaction::Lock::Deferred); // temporary tables only
    const QString kode = QStringLiteral("kode");
    writeFirstRow(db, kode, QStringLiteral("XB"), xb);
    writeFirstRow(db, kode, QStringLiteral("TR"), tr);
    writeFirstRow(db, kode, QStringLiteral("AR"), ar);
    writeFirstRow(db, kode, QStringLiteral("RT"), rt);
    tx.commit();
}

} // namespace

void rebuildForecast(const QSqlDatabase &db, const ForecastWeek &week, ForecastFigure figure,
                     const MapProgress &progress)
{
    platform::Transaction tx(db, platform::Transaction::Lock::Deferred); // temporary tables only
    const RoomMap map = buildRoomMap(db, week, progress);
    saveRoomMap(db, map);
    BuildRoomTypeSummary(db, figure);
    writeDateRow(db, week.start);
    writeWeekdayRow(db, week.start);
    ComputeForecastTotals(db, map);
    tx.commit();
}

platform::Rows forecastRows(const QSqlDatabase &db)
{
    return platform::queryRows(
        db, QStringLiteral("SELECT kode, remark, h1, h2, h3, h4, h5, h6, h7 FROM roomavail ORDER BY urut"));
}

} // namespace statistics
