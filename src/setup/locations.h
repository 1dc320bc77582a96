#pragma once

#include "platform/rows.h"
#include "platform/queries.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace setup {

// A location of the property: one row of lokasi. "-" stands for an empty
// value; file is the floor-plan picture path.
struct Location {
    QString kode;
    QString lokasi;
    QString file;
};

// The list: id, kode, lokasi in code order. Throws DbError.
platform::Rows locationList(const QSqlDatabase &db);

// The location with the code, or nullopt. Throws DbError.
std::optional<Location> findLocation(const QSqlDatabase &db, const QString &kode);

// Adds the location unless its code is in use (without regard to case).
// Throws DbError.
platform::AddOutcome addLocation(const QSqlDatabase &db, const Location &location);

// Rewrites name and picture of the location with the code (blanks around it
// ignored). Throws DbError, or std::runtime_error when there is none.
void updateLocation(const QSqlDatabase &db, const Location &location);

// Deletes the location with the code; nothing when there is none. Rooms
// that carry the code keep it. Throws DbError.
void deleteLocation(const QSqlDatabase &db, const QString &kode);

bool noLocations(const QSqlDatabase &db);

} // namespace setup
