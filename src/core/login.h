#pragma once

#include <QSqlDatabase>
#include <QString>

namespace core {

// The longest texts the login and the user windows accept.
inline constexpr int UserNameMaxLength = 20;
inline constexpr int UserIdMaxLength = 2;
inline constexpr int PasswordMaxLength = 10;

// The group whose users may log in.
inline constexpr char LoginGroup[] = "a";

enum class LoginOutcome {
    Granted,
    EmptyFields,   // name or password box empty as typed
    NotRegistered, // no user of the login group by that name
    WrongPassword,
};

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::EmptyFields;
    QString message;  // what the login window says; empty when granted
    QString userId;   // the found user's id, when granted
    QString flag;     // the found user's rights string, when granted
};

// The login check on the hotel connection db. Empty boxes are tested as typed;
// then the name is looked up trimmed and without regard to case among the
// users of the login group, and the trimmed password is verified against
// the stored hash (case-sensitive). Changes no data and no login state.
// Throws platform::DbError when user1 cannot be read.
LoginResult checkLogin(const QSqlDatabase &db, const QString &typedName, const QString &typedPassword);

// The four settings switches of the login state, from tambahan2 rows key,
// ttamu, ctlg and cidirty: on when the row's nilai is 1; a missing row or an
// empty nilai is off.
struct SettingsSwitches {
    bool key = false;
    bool ttamu = false;
    bool ctlg = false;
    bool cidirty = false;
};
SettingsSwitches readSettingsSwitches(const QSqlDatabase &db);

// Writes what a granted login leaves behind, in the login's order: the name
// exactly as typed, the settings switches, the user id, then the rights
// (ApplyUserRights). Emits LoginState::changed.
void completeLogin(const QString &typedName, const SettingsSwitches &switches, const LoginResult &granted);

// True when user1 holds at least one user of the login group.
bool hasLoginUser(const QSqlDatabase &db);

// Passwords are kept trimmed, as the login compares them: two typed
// passwords are the same when they are equal after trimming (case matters).
bool samePassword(const QString &typed, const QString &repeated);

enum class NewUserOutcome {
    Created,
    Incomplete,        // a box empty (after trimming)
    PasswordsDiffer,
    NameTaken,         // by a user of any group, without regard to case
    IdTaken,           // likewise
    AlreadyHasUser,    // first user only: another workstation made a user meanwhile
};

struct NewUserResult {
    NewUserOutcome outcome = NewUserOutcome::Incomplete;
    QString message; // what the window says
};

// A user account as the add-user and first-user windows ask for it.
struct NewUser {
    QString name;
    QString id;
    QString password;
    QString repeated;
    QString flag; // the rights string
};

enum class NewUserRule {
    Any,       // the add-user window
    FirstOnly, // refused once user1 holds a user of the login group
};

// Creates a user: checks in the window's order (a box empty after trimming,
// the passwords differ, the name taken, the id taken), then in one
// transaction writes the user1 row (trimmed name and id, an Argon2id hash of
// the trimmed password, the flag as given, the login group) and the user's
// hitung row with zero counters. Throws platform::DbError on a failed write;
// nothing is then left behind.
NewUserResult createUser(const QSqlDatabase &db, const NewUser &user, NewUserRule rule = NewUserRule::Any);

// Creates the first user of an empty user table with every right
// (createUser with NewUserRule::FirstOnly).
NewUserResult createFirstUser(const QSqlDatabase &db, const QString &name, const QString &id,
                              const QString &password, const QString &repeated);

} // namespace core
