#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace users {

// What the password window asks: whose password, the old one and the new
// one typed twice.
struct PasswordChange {
    QString name;
    QString oldPassword;
    QString newPassword;
    QString repeated;
};

enum class PasswordChangeOutcome {
    Changed,
    Incomplete,      // a box empty (after trimming)
    PasswordsDiffer, // the two new passwords
    NotRegistered,   // no user of any group by that name
    WrongPassword,   // the old password does not verify
};

struct PasswordChangeResult {
    PasswordChangeOutcome outcome = PasswordChangeOutcome::Incomplete;
    QString message; // what the window says; empty when changed
};

// Changes a user's password. The name is looked up trimmed and without
// regard to case among the users of every group; the trimmed old password
// must verify against the stored hash. On success the user's Password
// becomes an Argon2id hash of the trimmed new password; no other column or
// row is written. Throws platform::DbError on a failed read or write.
PasswordChangeResult changePassword(const QSqlDatabase &db, const PasswordChange &change);

// A user as the rights editor lists and edits it.
struct UserRights {
    QString name;
    QString id;
    QString flag; // the rights string
};

// The users who can log in (the login group), in name order. Throws
// platform::DbError.
QList<UserRights> authorityUsers(const QSqlDatabase &db);

enum class RightsSave {
    Saved,
    NoUser,           // no user has the id any more; nothing written
    LastRightsEditor, // the save takes the right that opens the rights editor from the last login user
                      // holding it; nothing written
};

// Rewrites the Flag of the user with the id (and of no other user), in one
// transaction, while it is still `loadedFlag`, as the window read it: a
// Flag another workstation changed since throws platform::ChangedElsewhere
// and nothing is written. Throws platform::DbError on a failed write.
RightsSave saveUserRights(const QSqlDatabase &db, const QString &userId, const QString &loadedFlag,
                          const QString &flag);

} // namespace users
