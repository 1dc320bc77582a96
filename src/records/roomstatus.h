#pragma once

#include <QSqlDatabase>
#include <QString>

namespace records {

// A room's status set by hand (housekeeping's clean, the supervisor's out
// of order) is the clerk's decision about the status the list showed: it
// stands only while the room still has that status. A check-in, check-out
// or other desk's change in between wins, and the clerk chooses again.

enum class RoomStatusWrite {
    Changed,
    NoSuchRoom,       // no room has the number; nothing written
    ChangedElsewhere, // the room's status is no longer `shown`; nothing written
};

// Sets the room's Status and keterangan in one statement that writes only
// while its status is still `shown` (blanks around the stored status and
// around `shown` ignored). Throws DbError.
RoomStatusWrite setRoomStatusAsShown(const QSqlDatabase &db, const QString &nomor, const QString &status,
                                     const QString &keterangan, const QString &shown);

// True when a room has the number (blanks around it ignored). Throws DbError.
bool roomExists(const QSqlDatabase &db, const QString &nomor);

} // namespace records
