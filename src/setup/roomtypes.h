#pragma once

#include "platform/money.h"
#include "platform/queries.h"
#include "platform/rows.h"
#include "records/recorduse.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace setup {

// The most characters of a room type's code its entry window takes: a room
// names its type by it, and every print that shows a room's type prints
// one this long whole.
constexpr int RoomTypeCodeLength = 10;

// The most characters of a room type's name its entry window takes: the
// registration form prints a room's type by its name with the room's
// smoking mark after it (" / NON SMOKING"), set smaller where it must, and
// holds a name this long of the widest letters whole.
constexpr int RoomTypeNameLength = 50;

// A room type: one row of tipekamar. "-" stands for an empty value.
struct RoomType {
    QString kode;      // type code, one row per code
    QString tipe;      // type name
    platform::Money harga;
    QString fasilitas; // facilities, several lines
    QString gambar;    // picture path, "-" for none
    QString group;     // rate group ("Group")
};

// The list: id, kode, tipe, Harga, fasilitas, Group in code order. Throws DbError.
platform::Rows roomTypeList(const QSqlDatabase &db);

// The type with the code, or nullopt. Throws DbError.
std::optional<RoomType> findRoomType(const QSqlDatabase &db, const QString &kode);

// Adds the type unless its code is in use (codes compare without regard to
// case). The rate is stored as it reads in two decimals; one beyond the
// money ceiling throws platform::AmountAboveCeiling, nothing written.
// Throws DbError.
platform::AddOutcome addRoomType(const QSqlDatabase &db, const RoomType &type);

// Rewrites the type with the code (blanks around it ignored), while its
// stored columns are still those of `loaded`, the type as the window read
// it. Throws DbError, std::runtime_error when no type has the code, or
// platform::ChangedElsewhere when another workstation changed it since, or
// platform::AmountAboveCeiling for a rate beyond the money ceiling;
// nothing is written then.
void updateRoomType(const QSqlDatabase &db, const RoomType &loaded, const RoomType &type);

// Deletes the type with the code; nothing when there is none. A type a room
// still carries is kept (records::roomTypeUse, in the deleting
// transaction): the answer says which room (Kind::None when nothing did).
// Throws DbError.
records::RecordUse deleteRoomType(const QSqlDatabase &db, const QString &kode);

bool noRoomTypes(const QSqlDatabase &db);

// An amount as it reads in the "Standard" format (two decimals, ties away
// from zero), which is how rates are stored.
platform::Money asStandard(platform::Money amount);

} // namespace setup
