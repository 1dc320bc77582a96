#pragma once

#include "platform/rows.h"
#include "statistics/boardfigures.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class Report;
}

// The room figures of the status board statistik, as plain functions of the
// database: the window writes what they return into its boxes.
namespace statistics {

// The close record as the board shows it and the due-out date it gives:
// the last close date (short form), "PM" when the close was made at noon or
// later, else "AM", and the day after the close. Without a close record the
// three hold "-" and the due-out date is today.
struct BoardClose {
    QString closeDate = QStringLiteral("-");
    QString designator = QStringLiteral("-");
    QString nextDay = QStringLiteral("-");
    QDate dueOut;
};
// Throws DbError.
BoardClose readBoardClose(const QSqlDatabase &db, const QDate &today);

// Named positions of the room list's columns.
namespace RoomListCol {
enum : int { id, nomor, tipe, lokasi, Status, Harga, block };
}

// Rooms by status, which compare exactly: "OC"/"OD" occupied, "VC"/"VD"
// vacant, anything else (also empty) other; the rooms in service and house
// use, the stays in house ('CI') of segment 'HU'.
struct StatusCounts {
    int vacant = 0;
    int occupied = 0;
    int other = 0;
    int inService = 0;
    int houseUse = 0;
};

// The room list of the board (id, nomor, tipe, lokasi, Status, Harga, block
// by nomor) with the counts its status boxes show. Rooms in service are
// those not "OOO".
struct RoomCounts : StatusCounts {
    platform::Rows rooms;
    int total = 0;
};
// Throws DbError.
RoomCounts readRoomCounts(const QSqlDatabase &db);

// Which rooms the room-and-guest grid lists.
enum class RoomSelection {
    All,      // every room
    Type,     // the rooms of one type
    Location, // the rooms of one location
};

// The room-and-guest rows as written to temp_report (T1 nomor, T2 tipe, T3
// Status, n1 the place, T4 pax, T5 nama, T6 catatan, T7 check-in date and
// time, T8 check-out date, T9 warga; "0" and "-" for a room without a
// guest), read back for the grid, with the counts over them. Statuses
// compare exactly; persons are the leading numbers of T4 over occupied rooms
// only. inService and houseUse are the whole hotel's, whatever the rooms
// listed.
struct RoomGuestRows : StatusCounts {
    platform::Rows grid; // temp_report as written, its key first
    int rooms = 0;
    int persons = 0;
};
// Rooms by number as text; each room's in-house stay, the first by id when
// two share it. temp_report is replaced all or nothing; `progress` hears
// (done, W + rooms) as it goes, W being the rows temp_report held: 0 to W
// as they are deleted, then W + 1 to W + rooms as the rows are written.
// Throws DbError.
RoomGuestRows fillRoomGuestRows(const QSqlDatabase &db, RoomSelection selection, const QString &value,
                                const std::function<void(int, int)> &progress = {});
// The same counts without the rows: temp_report is not touched and grid
// stays empty. Throws DbError.
RoomGuestRows countRoomGuests(const QSqlDatabase &db, RoomSelection selection, const QString &value);

// The current-status figures as the board shows them. A figure a count
// leaves nullopt keeps what the board showed before (merge()).
struct StatusFigures {
    std::optional<QString> rooms;        // every room listed
    std::optional<QString> vacant;       // "VC" and "VD"
    std::optional<QString> inHouse;      // occupied, house use included
    std::optional<QString> sold;         // occupied rooms sold
    std::optional<QString> other;        // neither occupied nor vacant
    std::optional<QString> saleable;     // rooms for sale
    std::optional<QString> availableNow; // rooms for sale not occupied now
    std::optional<QString> occupancy;    // sold over the rooms for sale, "###.##"
    std::optional<QString> persons;      // the guests of the occupied rooms
    std::optional<QString> houseUse;     // the stays in house of segment HU

    // Takes every figure `newer` gives.
    void merge(const StatusFigures &newer);
};
// The figures of the room list (isi_data). occupancy is nullopt when its
// divisor (rooms in service less house use) is 0.
StatusFigures statusFigures(const RoomCounts &counts);
// The figures of the room-and-guest counts: house use only for the list of
// every room, the rooms available now not for the list by type; an
// occupancy without rooms for sale is "0".
StatusFigures statusFigures(RoomSelection selection, const RoomGuestRows &rows);

// The tonight and revenue figures of the board, as worked out with them.
struct BoardTonight {
    int available = 0;
    int occupied = 0;
    QString occupancy;
    platform::Money roomRevenue;
    QString averageRate;
    QString revPar;
    RevenueFigures revenue;
};
BoardTonight boardTonight(const TodayCounts &counts, const BoardRooms &rooms, const RevenueFigures &revenue);

// Everything the board shows that its print repeats, as the window last
// worked it out; what was never worked out prints as the board first shows it.
struct BoardShown {
    StatusFigures status;
    std::optional<TodayCounts> counts;
    std::optional<BoardTonight> tonight;
};
// The print's value labels (report control name -> text), lblTotal the
// revenue groups added up exactly.
QList<QPair<QString, QString>> boardPrintFields(const BoardShown &shown);

// 100 x part / whole in the "###.##" form; nullopt for a whole of 0.
std::optional<QString> percentOf(double part, double whole);

// A number in the "###.##" form: at most two decimals (ties away from
// zero), no insignificant zeros, no zero before the point and the point
// always kept: 50 -> "50.", 33.333 -> "33.33", 0.5 -> ".5", 0 -> ".".
QString hashPercent(double value);

// One type of kamar and the number of its rooms in each status. Types come
// in ascending order, grouped without regard to case; statuses compare
// exactly and any other status counts nowhere.
struct TypeStatusCount {
    QString tipe;
    int vc = 0, vd = 0, oc = 0, od = 0, ooo = 0;
    int rooms = 0; // every room of the type, whatever its status
};
// Throws DbError.
QList<TypeStatusCount> typeStatusCounts(const QSqlDatabase &db);


// The printed board CtkAvail: the page-header value labels take the given
// texts (report control name -> text, as the board shows them), Label2 the
// hotel's name (lblTotal, the revenue total, is one of the given texts:
// boardPrintFields adds it up from the values), Image1 the logo by the printed-header rule; one detail row per
// room type as typeStatusCounts gives them. Writes nothing. Throws DbError.
platform::Report statusBoardPrint(const QSqlDatabase &db, const QList<QPair<QString, QString>> &fields);


// The board's room figures from the room list's counts.
BoardRooms boardRooms(const RoomCounts &counts);

// The rooms for sale among the rooms listed: out-of-order rooms never count,
// and house use is given back except in the list by type. The sold rooms
// leave house use out only in the list of every room.
BoardRooms boardRooms(RoomSelection selection, const RoomGuestRows &rows);
// Text21: the rooms for sale not occupied now (in the list of every room,
// house use still counts for sale); nullopt for the list by type, where the
// box keeps its text.
std::optional<int> availableNow(RoomSelection selection, const RoomGuestRows &rows);

// The per-type matrix written to temp_report (T1 the type, n1..n5 its VC,
// VD, OC, OD and OOO rooms), read back for the grid, with the five column
// totals. `progress` hears (done, W + rooms) as for the room grid: 0 to W
// as the rows temp_report held are deleted, then, as each type's row is
// written, W plus the rooms counted so far. Throws DbError.
struct TypeMatrixRows {
    platform::Rows grid;
    int totals[5] = {0, 0, 0, 0, 0};
};
TypeMatrixRows fillTypeMatrixRows(const QSqlDatabase &db, const std::function<void(int, int)> &progress = {});

// The room types (byType) or the locations the rooms name, each once, in
// order: the choices of the board's room filter. Throws DbError.
QStringList roomFilterChoices(const QSqlDatabase &db, bool byType);

} // namespace statistics
