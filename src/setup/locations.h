#pragma once

#include "platform/rows.h"
#include "platform/queries.h"
#include "records/recorduse.h"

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

// Rewrites name and picture of the location with the code, while its
// stored name and picture are still those of `loaded`, the location as the
// window read it. Throws DbError, std::runtime_error when there is none, or
// platform::ChangedElsewhere when another workstation changed it since;
// nothing is written then.
void updateLocation(const QSqlDatabase &db, const Location &loaded, const Location &location);

// Deletes the location with the code; nothing when there is none. A
// location a room still carries is kept (records::locationUse, in the
// deleting transaction): the answer says which room (Kind::None when
// nothing did). Throws DbError.
records::RecordUse deleteLocation(const QSqlDatabase &db, const QString &kode);

bool noLocations(const QSqlDatabase &db);

} // namespace setup
