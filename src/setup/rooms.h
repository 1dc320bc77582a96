#pragma once

#include "platform/money.h"
#include "platform/rows.h"
#include "records/recorduse.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace setup {

// A room as the room entry window writes it.
struct Room {
    QString nomor;  // room number, at most 10 characters
    QString tipe;   // room-type code
    QString lokasi; // location code
    std::optional<platform::Money> harga; // nullopt: the rate typed is no number
    QString nokey;  // key number: the number the key-card encoders know the lock by
    bool smoking = false;
};

// A room as stored, with its housekeeping state.
struct StoredRoom {
    Room room;
    QString status;     // "VC", "VD", "OC", "OD", "OOO", "ENR"
    QString keterangan; // remark
};

// Housekeeping status of a new room, and the only one a room may be deleted in.
inline const QString VacantClean = QStringLiteral("VC");

// The lock row of a room in RoomInfo, the door-lock system's table, is found
// by one rule: its RomNo is the key number the room has stored in kamar.
// Add writes RoomID and RomNo with the key number; an edit that changes the
// key number moves RoomID and RomNo with it, and a delete finds the row by
// the stored key number. lockid is "010" followed by the key number.
QString lockIdOf(const QString &nokey);

enum class RoomAddOutcome {
    Added,
    Incomplete,   // room number, type or location empty or "-"; nothing written
    NumberInUse,  // another room has the number; nothing written
    KeyInUse,     // another room has the key number; nothing written
    TypeGone,     // no room type has the code (deleted meanwhile); nothing written
    LocationGone, // no location has the code (deleted meanwhile); nothing written
};

// Adds the room (status "VC", remark "-", rate as it reads in two decimals)
// and its lock row, in one transaction that reads its room type and
// location again (TypeGone, LocationGone). Throws DbError, or
// std::invalid_argument for a rate that is no number or
// platform::AmountAboveCeiling for one beyond the money ceiling (after the
// checks above): then nothing is written.
RoomAddOutcome addRoom(const QSqlDatabase &db, const Room &room);

enum class RoomUpdateOutcome {
    Updated,
    KeyInUse,     // another room has the new key number; nothing written
    TypeGone,     // no room type has the code (deleted meanwhile); nothing written
    LocationGone, // no location has the code (deleted meanwhile); nothing written
};

// Rewrites the room with the number (blanks around it ignored): type,
// location, rate, key number and smoking flag; the type and the location
// are read again first (TypeGone, LocationGone). Its housekeeping status and
// remark stay as they are. Its lock row (found by the key number stored
// before the edit) takes the new key number in RoomID, RomNo and lockid.
// One transaction: throws (DbError; std::runtime_error when the room or its
// lock row is missing; std::invalid_argument for a rate that is no number;
// platform::AmountAboveCeiling for one beyond the money ceiling;
// platform::ChangedElsewhere when another workstation changed what the
// window edits since it read the room as `loaded`) and then nothing is
// written.
RoomUpdateOutcome updateRoom(const QSqlDatabase &db, const Room &loaded, const Room &room);

enum class RoomDeleteOutcome {
    Deleted,
    Refused, // no such room, or it is not vacant clean; nothing deleted
    Used,    // an in-house stay, a reservation still to arrive or its block names it; nothing deleted
};

// Deletes a vacant clean room and its lock row (a missing lock row does not
// keep the room), in one transaction. A room still used is kept whatever
// its status says; `use`, when given, says what uses it. Throws DbError.
RoomDeleteOutcome deleteRoom(const QSqlDatabase &db, const QString &nomor, records::RecordUse *use = nullptr);

// The room with the number, or nullopt. Throws DbError.
std::optional<StoredRoom> findRoom(const QSqlDatabase &db, const QString &nomor);

// The room list's views: id, nomor, tipe, smoking, lokasi in room-number
// order. Throw DbError.
platform::Rows roomsAll(const QSqlDatabase &db);
platform::Rows roomsOfType(const QSqlDatabase &db, const QString &tipe);
platform::Rows roomsAtLocation(const QSqlDatabase &db, const QString &lokasi);
// The rooms whose number holds the text (trimmed; '%' and '_' match only
// themselves).
platform::Rows roomsMatching(const QSqlDatabase &db, const QString &text);

// The type codes and the location codes that rooms carry, in code order.
QStringList roomTypesInUse(const QSqlDatabase &db);
QStringList roomLocationsInUse(const QSqlDatabase &db);

bool noRooms(const QSqlDatabase &db);

// The room list's words for the smoking flag: "SMOKING" for "Y", else "NON SMOKING".
QString smokingText(const QVariant &smoking);

} // namespace setup
