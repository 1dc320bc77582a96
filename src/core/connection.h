#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace core {

// Points the program's hotel connection at the database named in
// Lokasi.txt. When that file is missing, not a database or not a hotel
// database (no user1, tambahan2, hitung) it says so and falls back to
// hotel.db of the program folder; when the sample is missing or cannot be
// opened it says so and ends the program. A file that another workstation
// holds past the busy wait is not a missing one: DatabaseInUseText asks
// whether to try again (Yes) or end the program (No). The work tables (temporary, per connection) are
// created on every connection it opens. Re-pointing at the file already open
// keeps the connection and its work tables.
void OpenHotelDatabase();

// The same for the accounting database named in Lokasi2.txt (checked for
// coa, hjurnal, pelanggan), with bohotel.db as the fallback. It has a connection of its own: the hotel
// connection is never re-pointed at the accounting file. The connection
// reads only (PRAGMA query_only) once the file's schema step (upgradeSchema)
// ran: the accounting outbox alone writes the file, on connections of its
// own.
void OpenBackOfficeDatabase();

// The open connections. hotelDb() opens the hotel database first when no
// connection is open yet; backOfficeDb() does the same for the accounting one.
QSqlDatabase hotelDb();
QSqlDatabase backOfficeDb();

// The file the hotel connection is open on (empty when none is).
QString hotelDatabaseFile();

// The settings a connection to the file runs first: foreign keys on, a
// page cache of 32 MB, and, for a file on a local disk, the file mapped
// into memory (up to 1 GB) so that lists read its pages in place instead of
// copying each one from the file. A file on a network share is not mapped:
// a dropped share must end in a database error the program reports, not in
// a fault of the mapped memory.
QStringList connectionSettings(const QString &path);

// Whether the file lies on a network file system (NFS, SMB/CIFS, FUSE and
// the like).
bool onNetworkShare(const QString &path);

// Closes both connections (program end, tests).
void closeDatabases();

// Asked when the database is held by another workstation at opening.
inline const QString DatabaseInUseText = QStringLiteral(
    "Database sedang dipakai oleh komputer lain dan belum dapat dibuka.\nCoba lagi?");

// Said when the hotel file opens but cannot be written to (read-only file
// or folder): the program shows its data, but no save will succeed.
inline const QString HotelReadOnlyText = QStringLiteral(
    "File database %1 tidak dapat ditulisi (hanya dapat dibaca). Data dapat dilihat, tetapi tidak ada yang dapat "
    "disimpan. Hubungi administrator.");

enum class OpenResult {
    Opened,
    Unusable, // no such file, not a database, or without the required tables
    Busy,     // another connection held it past the busy wait
};

// Opens an SQLite file as a connection of that name, with the busy wait,
// and checks that each of requiredTables is there. On anything but Opened
// the connection is removed again.
OpenResult openDatabase(const QString &connectionName, const QString &path, const QStringList &requiredTables = {});

} // namespace core
