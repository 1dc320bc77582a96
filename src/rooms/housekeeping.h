#pragma once

#include "platform/rows.h"
#include "platform/texts.h"
#include "records/roomstatus.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace rooms {

// The housekeeping list's columns, in grid order. The query names each
// column, so the grid never depends on the stored order of kamar.
namespace RoomListCol {
constexpr int id = 0;         // hidden
constexpr int nomor = 1;
constexpr int tipe = 2;
constexpr int Status = 3;
constexpr int hidden = 4;     // hidden (the key number)
constexpr int lokasi = 5;
constexpr int keterangan = 6;
constexpr int Count = 7;
} // namespace RoomListCol

// What the list shows: every room, or the rooms of one status, type or
// location.
enum class RoomFilter { All, Status, Type, Location };

// The rooms of the filter in grid order (RoomListCol): by room number, the
// location list by location, then by the order rooms were added. An empty
// value lists the rooms whose value is empty or missing. Throws DbError.
platform::Rows housekeepingRooms(const QSqlDatabase &db, RoomFilter filter, const QString &value = QString());

// The values a filter list offers, each once, sorted; a missing value and
// an empty one are the one entry "". All has none. Throws DbError.
QStringList housekeepingFilterValues(const QSqlDatabase &db, RoomFilter filter);

// The legend under the list: rooms counted by their exact status.
struct LegendCounts {
    int vc = 0;    // Text4
    int oc = 0;    // Text2
    int od = 0;    // Text3
    int vd = 0;    // Text5
    int other = 0; // Text1
    int total = 0; // Text8
};

// Counts the listed rows. `other` counts every status that is none of
// VC, VD, OC, OD; under the status filter only "OOO" and "ENR".
LegendCounts countLegend(const platform::Rows &rows, RoomFilter filter);

// The background of a list line by its status, blanks trimmed: dirty rooms
// ("OD", "VD") light red, out of order ("OOO", "ENR") light violet, as
// &HBBGGRR& numbers; nullopt leaves the line as the grid paints it.
std::optional<std::uint32_t> statusColour(const QString &status);
inline constexpr std::uint32_t DirtyColour = 0xC0C0FF;
inline constexpr std::uint32_t OutOfOrderColour = 0xFFC0DD;

// The outcome of a status change (records::setRoomStatusAsShown).
using StatusChangeOutcome = records::RoomStatusWrite;

// Said when the room's status changed on another workstation (a check-in,
// a check-out) since the list showed it.
inline const QString &StatusChangedElsewhereText = platform::texts::RoomStatusChangedElsewhere;

// Cleans a room by hand: sets its status ("OC" or "VC") and its remark "-"
// while the room's status is still `shown`, the status the clerk decided on
// (records::setRoomStatusAsShown): a guest checked in meanwhile is never
// left in a room marked vacant. Any other new status throws
// std::invalid_argument, so only the supervisor-password window takes a
// room out of order. Throws DbError.
StatusChangeOutcome setCleanStatus(const QSqlDatabase &db, const QString &nomor, const QString &status,
                                   const QString &shown);

using records::roomExists;

} // namespace rooms
