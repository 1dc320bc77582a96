#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>

namespace frontoffice {

// What the room picker lists: id, nomor, tipe, smoking, lokasi, Status and
// nokey of kamar, in room-number order. Vacant means status VC or VD.
// Every function throws platform::DbError.

// Column positions of the picker's rows.
namespace PickerCol {
inline constexpr int nomor = 1;
inline constexpr int smoking = 3;
inline constexpr int status = 5;
inline constexpr int nokey = 6;
} // namespace PickerCol

platform::Rows vacantRooms(const QSqlDatabase &db);
platform::Rows everyRoom(const QSqlDatabase &db);
platform::Rows vacantRoomsOfType(const QSqlDatabase &db, const QString &tipe);
platform::Rows vacantRoomsAtLocation(const QSqlDatabase &db, const QString &lokasi);
// Every room, of any status, whose number contains the text (trimmed;
// '%' and '_' match only themselves).
platform::Rows roomsNumbered(const QSqlDatabase &db, const QString &text);

// A room a guest cannot be put into: occupied (OC, OD) or out of order
// (OOO). Every other status, an empty one included, passes.
bool roomTaken(const QString &status);

} // namespace frontoffice
