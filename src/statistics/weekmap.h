#pragma once

#include "platform/money.h"
#include "platform/rows.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace statistics {

// The forecast week: day k (1 to 7) is start + k - 1.
struct ForecastWeek {
    QDate start;

    QDate end() const { return start.addDays(6); }
    // The map day of a date: start gives 1, end 7, a date before the start
    // 0 or less.
    int dayOf(const QDate &date) const { return int(start.daysTo(date)) + 1; }
};

// One row of the week room map (petaminggu). A day cell is null (free),
// the empty text (blanked), "OOO" or an occupant code; a revenue cell is
// null until an occupant is written beside it.
struct RoomMapRow {
    QString nomor;
    QString tipe;
    std::array<std::optional<QString>, 7> h;
    std::array<std::optional<platform::Money>, 7> r;

    // Occupant codes for day `day` (1 to 7); any other day leaves the row
    // as it is.
    // A reservation: its status's first two letters, "-" and its number on
    // a free cell (null or ""), "XX-" and its number on a taken one.
    void writeReservation(int day, const QString &status, const QString &norsv, platform::Money revenue);
    // A stay in house ("TM-") or checked out ("OT-"), whatever the cell held.
    void writeInHouse(int day, const QString &notamu, platform::Money revenue);
    void writeCheckedOut(int day, const QString &notamu, platform::Money revenue);
    // All seven day cells "OOO" / the empty text; revenue cells kept.
    void markOutOfOrder();
    void blank();

private:
    void write(int day, const QString &code, platform::Money revenue);
};

// What the daily charges (tagihanharian) of one stay or reservation add up
// to: the number of its 'XBED' lines and the amount of the lines that make
// a night's revenue (all but the package's own line and the 'XBED' and
// 'BFST' lines).
struct DailyLineTotals {
    int extraBeds = 0;
    platform::Money revenue;
};

// The week room map being built: one row per room in room-number order,
// then "REV" "Revenue" and "XBD" "Extra Bed".
class RoomMap {
public:
    void addRow(const QString &nomor, const QString &tipe);
    // The row of a room number (compared as text, without regard to case
    // or surrounding blanks), or null when the room has none.
    RoomMapRow *row(const QString &nomor);
    const QList<RoomMapRow> &rows() const { return m_rows; }

    // The daily-charge totals of every occupant buildRoomMap considered, as
    // dailyLineTotals read them while the map was built (by occupantKey),
    // and the keys asked for, lines or none: what the forecast's totals
    // need, without reading them again.
    QHash<QString, DailyLineTotals> lineTotals;
    QSet<QString> totalsRead;

private:
    QList<RoomMapRow> m_rows;
    QHash<QString, int> m_index;
};

// Progress of laying out the map: rooms done of all rooms.
using MapProgress = std::function<void(int done, int total)>;

// Builds the week room map in memory from the front-office tables: a row
// per room of kamar, the summary rows, the out-of-order rooms, then the
// stays in house, the stays checked out and the reservations that hold a
// room, each with its passes (arrival, departure, before, spanning, after
// the week). Cancelled and deleted reservations are not placed. The stays,
// the reservations of the week and their daily-charge totals are read
// once; nothing is written to the hotel's tables. Throws DbError.
RoomMap buildRoomMap(const QSqlDatabase &db, const ForecastWeek &week, const MapProgress &progress = {});

// Replaces the rows of the connection's work table petaminggu with the map,
// in map order. Throws DbError.
void saveRoomMap(const QSqlDatabase &db, const RoomMap &map);

// petaminggu as stored, in map order: nomor, tipe, h1..h7, r1..r7.
platform::Rows roomMapRows(const QSqlDatabase &db);

// The key a stay or reservation number is found by: without surrounding
// blanks and without regard to case, as the tables compare it.
QString occupantKey(const QString &number);

// The totals of the given numbers, by occupantKey, read in a few
// statements of bound numbers; a number without lines has no entry.
// Throws DbError.
QHash<QString, DailyLineTotals> dailyLineTotals(const QSqlDatabase &db, const QStringList &numbers);

} // namespace statistics
