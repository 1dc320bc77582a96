#pragma once

#include <QSqlDatabase>
#include <QString>

namespace core {

// Points the program's hotel connection at the database named in
// Lokasi.txt. When that fails it says so and falls back to hotel.db of the
// program folder; when the sample is missing or cannot be opened it says so
// and ends the program. The work tables (temporary, per connection) are
// created on every connection it opens. Re-pointing at the file already open
// keeps the connection and its work tables.
void OpenHotelDatabase();

// The same for the accounting database named in Lokasi2.txt, with
// bohotel.db as the fallback. It has a connection of its own: the hotel
// connection is never re-pointed at the accounting file.
void OpenBackOfficeDatabase();

// The open connections. hotelDb() opens the hotel database first when no
// connection is open yet; backOfficeDb() does the same for the accounting one.
QSqlDatabase hotelDb();
QSqlDatabase backOfficeDb();

// The file each connection is open on (empty when none is).
QString hotelDatabaseFile();
QString backOfficeDatabaseFile();

// Closes both connections (program end, tests).
void closeDatabases();

// Opens an SQLite file for a private use (a copy, a check of another file).
// False when the file does not exist or is not a readable database. The
// caller removes the connection with QSqlDatabase::removeDatabase.
bool openDatabaseFile(const QString &connectionName, const QString &path);

} // namespace core
