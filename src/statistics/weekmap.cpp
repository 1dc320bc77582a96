#include "statistics/weekmap.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"

#include <QHash>

#include <algorithm>

namespace statistics {

using platform::Money;

namespace {

QString key(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

// A stay or reservation as the passes see it. A missing date compares
// false with every bound, as it does in the queries the passes stand for.
struct Occupant {
    QString number;
    QString room;
    QString status; // a reservation's Status
    QDate arrival;
    QDate departure;
    int lama = 0;
    qint64 order = 0; // the row's id
    Money revenue;
    bool placed = false;
};

bool between(const QDate &date, const QDate &from, const QDate &to)
{
    return date.isValid() && date >= from && date <= to;
}
bool before(const QDate &date, const QDate &bound)
{
    return date.isValid() && date < bound;
}
bool after(const QDate &date, const QDate &bound)
{
    return date.isValid() && date > bound;
}

// The rows come in room order (as the tables compare room numbers), then
// in the order of entry: the first placed of two on one night keeps its
// code.
QList<Occupant> readOccupants(const platform::Rows &rows)
{
    QList<Occupant> out;
    out.reserve(rows.count());
    for (int i = 0; i < rows.count(); ++i) {
        Occupant o;
        o.number = rows.value(i, 0).toString();
        o.room = rows.value(i, 1).toString();
        o.status = rows.value(i, 2).toString();
        o.arrival = platform::dateFromSql(rows.value(i, 3));
        o.departure = platform::dateFromSql(rows.value(i, 4));
        o.lama = rows.value(i, 5).toInt();
        o.order = rows.value(i, 6).toLongLong();
        out.append(o);
    }
    // Sorted here rather than in the statement: ordered by room, the
    // database walks the room index over every live reservation.
    std::stable_sort(out.begin(), out.end(), [](const Occupant &a, const Occupant &b) {
        const int byRoom = a.room.compare(b.room, Qt::CaseInsensitive);
        return byRoom != 0 ? byRoom < 0 : a.order < b.order;
    });
    return out;
}

void addRevenue(const QSqlDatabase &db, RoomMap &map, std::initializer_list<QList<Occupant> *> lists)
{
    QStringList numbers;
    for (const QList<Occupant> *list : lists)
        for (const Occupant &o : *list)
            numbers << o.number;
    numbers.removeDuplicates();
    map.lineTotals = dailyLineTotals(db, numbers);
    for (const QString &n : numbers)
        map.totalsRead.insert(occupantKey(n));
    for (QList<Occupant> *list : lists)
        for (Occupant &o : *list)
            o.revenue = map.lineTotals.value(occupantKey(o.number)).revenue;
}

using Writer = std::function<void(RoomMapRow &, int day, const Occupant &)>;

// The nights of a stay from its arrival day, lama of them (one at least).
void writeForward(RoomMapRow &row, const ForecastWeek &week, const Occupant &o, const Writer &write)
{
    int day = week.dayOf(o.arrival);
    write(row, day, o);
    for (int n = 1; n < o.lama; ++n)
        write(row, ++day, o);
}

void writeDays(RoomMapRow &row, int from, int to, const Occupant &o, const Writer &write)
{
    for (int day = from; day <= to; ++day)
        write(row, day, o);
}

// One pass: each occupant the selection takes goes to its room's row, when
// the map has the room, and counts as placed either way.
template <class Select, class Place>
void placeEach(RoomMap &map, QList<Occupant> &occupants, Select &&select, Place &&place)
{
    for (Occupant &o : occupants) {
        if (!select(o))
            continue;
        if (RoomMapRow *row = map.row(o.room))
            place(*row, o);
        o.placed = true;
    }
}

// The in-house or checked-out passes over the stays of one status.
void placeStays(RoomMap &map, const ForecastWeek &week, QList<Occupant> &stays, const Writer &write)
{
    const QDate s = week.start;
    const QDate e = week.end();
    auto each = [&](auto &&select, auto &&place) { placeEach(map, stays, select, place); };
    // Arrival within the week: lama nights forward.
    each([&](const Occupant &o) { return between(o.arrival, s, e); },
         [&](RoomMapRow &row, const Occupant &o) { writeForward(row, week, o, write); });
    // Departure within the week: every night from the start to the one
    // before departure.
    each([&](const Occupant &o) { return !o.placed && between(o.departure, s, e); },
         [&](RoomMapRow &row, const Occupant &o) { writeDays(row, 1, int(s.daysTo(o.departure)), o, write); });
    // Gone before the week: no cell.
    each([&](const Occupant &o) { return !o.placed && before(o.departure, s); },
         [](RoomMapRow &, const Occupant &) {});
    // The rest spans the week.
    each([&](const Occupant &o) { return !o.placed; },
         [&](RoomMapRow &row, const Occupant &o) { writeDays(row, 1, 7, o, write); });
    // Arriving after the week: the spanning pass spread it; its room's row
    // is emptied, whatever stood in it.
    each([&](const Occupant &o) { return after(o.arrival, e) && after(o.departure, e); },
         [](RoomMapRow &row, const Occupant &) { row.blank(); });
}

void placeReservations(RoomMap &map, const ForecastWeek &week, QList<Occupant> &reservations)
{
    const QDate s = week.start;
    const QDate e = week.end();
    const Writer write = [](RoomMapRow &row, int day, const Occupant &o) {
        row.writeReservation(day, o.status, o.number, o.revenue);
    };
    auto each = [&](auto &&select, auto &&place) { placeEach(map, reservations, select, place); };
    each([&](const Occupant &o) { return between(o.arrival, s, e); },
         [&](RoomMapRow &row, const Occupant &o) { writeForward(row, week, o, write); });
    // Departure within the week: lama - 1 nights back from the departure
    // day, day 1 at the earliest.
    each([&](const Occupant &o) { return !o.placed && between(o.departure, s, e); },
         [&](RoomMapRow &row, const Occupant &o) {
             int day = week.dayOf(o.departure);
             for (int n = 1; n < o.lama; ++n) {
                 if (--day > 0)
                     write(row, day, o);
             }
         });
    each([&](const Occupant &o) { return before(o.arrival, s) && before(o.departure, s); },
         [](RoomMapRow &, const Occupant &) {});
    each([&](const Occupant &o) { return after(o.arrival, e) && after(o.departure, e); },
         [](RoomMapRow &, const Occupant &) {});
    each([&](const Occupant &o) { return !o.placed; },
         [&](RoomMapRow &row, const Occupant &o) { writeDays(row, 1, 7, o, write); });
}

// The lines that make a night's revenue.
const QString RevenueLines = QStringLiteral(
    "(paket <> 'PACK' OR paket IS NULL) AND dept <> 'XBED' AND dept <> 'BFST'");

const QString StaySelect = QStringLiteral(
    "SELECT notamu, nokamar, status, tanggal_CI, Tanggal_CO, lama, id FROM tamu WHERE status = ?");

// Reservations that hold a room and are not checked in; cancelled and
// deleted ones are gone. Those wholly before or wholly after the week take
// no cell and are not read: a booking counts when either date falls in the
// week or its dates lie on both sides of it (in either order), or when a
// date is missing. Read as five ranges of the arrival and departure
// indexes, each booking in exactly one, rather than by walking every booking
// not checked in.
struct ReservationRange {
    const char *where;
    bool bindsStart[2]; // each '?' in order: the week's start, else its end
    int binds;
};
const ReservationRange ReservationRanges[] = {
    {"tanggal_CI IS NULL", {}, 0},
    {"tanggal_CI < ? AND (Tanggal_CO IS NULL OR Tanggal_CO >= ?)", {true, true}, 2},
    {"tanggal_CI >= ? AND tanggal_CI <= ?", {true, false}, 2},
    {"Tanggal_CO IS NULL AND tanggal_CI > ?", {false}, 1},
    {"Tanggal_CO <= ? AND tanggal_CI > ?", {false, false}, 2},
};

platform::Rows readReservations(const QSqlDatabase &db, const ForecastWeek &week)
{
    const QString select = QStringLiteral(
        "SELECT norsv, nokamar, Status, tanggal_CI, Tanggal_CO, lama, ID FROM reservasi "
        "WHERE Status_CI = 'N' AND nokamar <> '-' "
        "AND (Status IS NULL OR (Status <> 'Cancel' AND Status <> 'Deleted')) AND ");
    QStringList parts;
    for (const ReservationRange &range : ReservationRanges)
        parts << select + QLatin1String(range.where);
    platform::Sql q(db, parts.join(QStringLiteral(" UNION ALL ")));
    const QVariant start = platform::sqlDate(week.start);
    const QVariant end = platform::sqlDate(week.end());
    for (const ReservationRange &range : ReservationRanges)
        for (int i = 0; i < range.binds; ++i)
            q.bind(range.bindsStart[i] ? start : end);
    q.exec();
    return platform::readRows(q);
}

} // namespace

void RoomMapRow::write(int day, const QString &code, Money revenue)
{
    if (day < 1 || day > 7)
        return;
    h[day - 1] = code;
    r[day - 1] = revenue;
}

void RoomMapRow::writeReservation(int day, const QString &status, const QString &norsv, Money revenue)
{
    if (day < 1 || day > 7)
        return;
    const std::optional<QString> &cell = h[day - 1];
    const bool taken = cell && !cell->isEmpty();
    write(day, (taken ? QStringLiteral("XX") : status.left(2)) + QLatin1Char('-') + norsv, revenue);
}

void RoomMapRow::writeInHouse(int day, const QString &notamu, Money revenue)
{
    write(day, QStringLiteral("TM-") + notamu, revenue);
}

void RoomMapRow::writeCheckedOut(int day, const QString &notamu, Money revenue)
{
    write(day, QStringLiteral("OT-") + notamu, revenue);
}

void RoomMapRow::markOutOfOrder()
{
    h.fill(QStringLiteral("OOO"));
}

void RoomMapRow::blank()
{
    h.fill(QString(QLatin1String("")));
}

void RoomMap::addRow(const QString &nomor, const QString &tipe)
{
    RoomMapRow row;
    row.nomor = nomor;
    row.tipe = tipe;
    const QString k = key(nomor);
    if (!m_index.contains(k)) // the first row of a number is the one found
        m_index.insert(k, int(m_rows.size()));
    m_rows.append(row);
}

RoomMapRow *RoomMap::row(const QString &nomor)
{
    const auto it = m_index.constFind(key(nomor));
    return it == m_index.constEnd() ? nullptr : &m_rows[*it];
}

RoomMap buildRoomMap(const QSqlDatabase &db, const ForecastWeek &week, const MapProgress &progress)
{
    RoomMap map;
    const platform::Rows rooms =
        platform::queryRows(db, QStringLiteral("SELECT nomor, tipe, Status FROM kamar ORDER BY nomor, id"));
    for (int i = 0; i < rooms.count(); ++i) {
        map.addRow(rooms.value(i, 0).toString(), rooms.value(i, 1).toString());
        if (progress)
            progress(i + 1, rooms.count());
    }
    map.addRow(QStringLiteral("REV"), QStringLiteral("Revenue"));
    map.addRow(QStringLiteral("XBD"), QStringLiteral("Extra Bed"));

    for (int i = 0; i < rooms.count(); ++i) {
        if (rooms.value(i, 2).toString().trimmed().compare(QStringLiteral("OOO"), Qt::CaseInsensitive) == 0)
            map.row(rooms.value(i, 0).toString())->markOutOfOrder();
    }

    QList<Occupant> inHouse = readOccupants(platform::queryRows(db, StaySelect, {QStringLiteral("CI")}));
    QList<Occupant> checkedOut = readOccupants(platform::queryRows(db, StaySelect, {QStringLiteral("CO")}));
    QList<Occupant> reservations = readOccupants(readReservations(db, week));
    addRevenue(db, map, {&inHouse, &checkedOut, &reservations});

    placeStays(map, week, inHouse, [](RoomMapRow &row, int day, const Occupant &o) {
        row.writeInHouse(day, o.number, o.revenue);
    });
    placeStays(map, week, checkedOut, [](RoomMapRow &row, int day, const Occupant &o) {
        row.writeCheckedOut(day, o.number, o.revenue);
    });
    placeReservations(map, week, reservations);
    return map;
}

void saveRoomMap(const QSqlDatabase &db, const RoomMap &map)
{
    platform::execSql(db, QStringLiteral("DELETE FROM petaminggu"));
    platform::Sql insert(db, QStringLiteral("INSERT INTO petaminggu (nomor, tipe, h1, h2, h3, h4, h5, h6, h7, "
                                            "r1, r2, r3, r4, r5, r6, r7) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariant nullText(QMetaType(QMetaType::QString));
    const QVariant nullNumber(QMetaType(QMetaType::LongLong));
    for (const RoomMapRow &row : map.rows()) {
        insert.bind(row.nomor).bind(row.tipe);
        for (const auto &cell : row.h)
            insert.bind(cell ? QVariant(*cell) : nullText);
        for (const auto &cell : row.r)
            insert.bind(cell ? cell->toSql() : nullNumber);
        insert.exec();
    }
}

platform::Rows roomMapRows(const QSqlDatabase &db)
{
    return platform::queryRows(db, QStringLiteral("SELECT nomor, tipe, h1, h2, h3, h4, h5, h6, h7, "
                                                  "r1, r2, r3, r4, r5, r6, r7 FROM petaminggu ORDER BY rowid"));
}

QString occupantKey(const QString &number)
{
    return key(number);
}

QHash<QString, DailyLineTotals> dailyLineTotals(const QSqlDatabase &db, const QStringList &numbers)
{
    constexpr qsizetype Chunk = 200;
    QHash<QString, DailyLineTotals> out;
    for (qsizetype from = 0; from < numbers.size(); from += Chunk) {
        const QStringList part = numbers.mid(from, Chunk);
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i)
            marks << QStringLiteral("?");
        platform::Sql q(db, QStringLiteral("SELECT notamu, SUM(CASE WHEN dept = 'XBED' THEN 1 ELSE 0 END), "
                                           "SUM(CASE WHEN ") + RevenueLines +
                                QStringLiteral(" THEN jumlah ELSE 0 END) FROM tagihanharian "
                                               "WHERE notamu IN (%1) GROUP BY notamu")
                                    .arg(marks.join(QLatin1Char(','))));
        for (const QString &n : part)
            q.bind(n);
        q.exec();
        while (q.next()) {
            DailyLineTotals &totals = out[key(q.value(0).toString())];
            totals.extraBeds += q.value(1).toInt();
            totals.revenue += Money::fromSql(q.value(2));
        }
    }
    return out;
}

} // namespace statistics
