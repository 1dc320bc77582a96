/*
 * Changes a user's password, lists the login users with their rights strings, and rewrites one
 * user's rights string, all on the table user1. Both writers take the same path: open a
 * transaction, read the row's present value, decide, write by user_id and commit. A refusal
 * returns before the write, and the caller gets it as an outcome, while database failures leave as
 * exceptions. The flag that authorityUsers hands out is meant to come back to saveUserRights as
 * loadedFlag, which is how a change made in between is noticed.
 */
#include "users/accounts.h"

#include "core/login.h"
#include "core/rights.h"
#include "platform/database.h"
#include "platform/passwords.h"
#include "platform/stalerow.h"
#include "platform/texts.h"

#include <optional>
#include <tuple>

namespace users {

namespace {

// TRIM drops the column's collation, so case is folded by hand.
const QString FindUser = QStringLiteral(
    "SELECT user_id, Password FROM user1 WHERE UPPER(TRIM(\"user\")) = UPPER(?)");
const QString StorePassword = QStringLiteral("UPDATE user1 SET Password = ? WHERE user_id = ?");
const QString ListUsers = QStringLiteral(
    "SELECT \"user\", user_id, Flag FROM user1 WHERE kelompok = ? ORDER BY \"user\"");
const QString StoreFlag = QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = ?");

PasswordChangeResult refused(PasswordChangeOutcome outcome, const QString &message)
{
    return {outcome, message};
}

// The right that opens the rights editor: a login user must keep it, or
// nobody can grant rights again.
int rightsEditorRight()
{
    return core::rightOfMenuEntry(u"du");
}

} // namespace

PasswordChangeResult changePassword(const QSqlDatabase &db, const PasswordChange &change)
{
    const QString name = change.name.trimmed();
    const QString oldPassword = change.oldPassword.trimmed();
    // These checks need no database, so they run before the transaction opens. A box holding only
    // spaces counts as empty.
    if (name.isEmpty() || oldPassword.isEmpty() || change.newPassword.trimmed().isEmpty()
        || change.repeated.trimmed().isEmpty())
        return refused(PasswordChangeOutcome::Incomplete, platform::texts::UserAndPasswordRequired);
    if (!core::samePassword(change.newPassword, change.repeated))
        return refused(PasswordChangeOutcome::PasswordsDiffer, QStringLiteral("Ulangi pengisian password baru !"));

    platform::Transaction t(db);
    platform::Sql q(db, FindUser);
    q.bind(name).exec();
    if (!q.next())
        return refused(PasswordChangeOutcome::NotRegistered, platform::texts::UserNotRegistered);
    // The lookup was by name, but the write goes by user_id, so it reaches just the row whose hash
    // is verified here.
    const QString id = q.value(0).toString();
    if (!platform::verifyPassword(q.value(1).toString(), oldPassword))
        return refused(PasswordChangeOutcome::WrongPassword, platform::texts::WrongPassword);
    platform::execSql(db, StorePassword, {platform::hashPassword(change.newPassword.trimmed()), id});
    t.commit();
    return {PasswordChangeOutcome::Changed, {}};
}

QList<UserRights> authorityUsers(const QSqlDatabase &db)
{
    QList<UserRights> users;
    platform::Sql q(db, ListUsers);
    q.bind(QString::fromLatin1(core::LoginGroup)).exec();
    while (q.next())
        users.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return users;
}

RightsSave saveUserRights(const QSqlDatabase &db, const QString &userId, const QString &loadedFlag,
                          const QString &flag)
{
    platform::Transaction t(db);
    platform::Sql stored(db, QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"));
    stored.bind(userId).exec();
    if (!stored.next())
        return RightsSave::NoUser;
    const QString storedFlag = stored.value(0).toString();
    platform::requireAsLoaded(std::optional(storedFlag), loadedFlag, [](const QString &f) { return std::tie(f); },
                              "user rights");

    const int editor = rightsEditorRight();
    // Only a save that takes the editor right away needs the search: a user who never had it, or
    // who keeps it, goes straight to the write.
    if (core::flagGrants(storedFlag, editor) && !core::flagGrants(flag, editor)) {
        bool another = false;
        // The user itself is left out, because its stored Flag still grants the right at this
        // point and would count as another holder.
        platform::Sql others(db, QStringLiteral("SELECT Flag FROM user1 WHERE kelompok = ? AND user_id <> ?"));
        others.bind(QString::fromLatin1(core::LoginGroup)).bind(userId).exec();
        // One other holder is enough, so reading stops there: if the second of five rows grants
        // the right, the last three are not fetched.
        while (!another && others.next())
            another = core::flagGrants(others.value(0).toString(), editor);
        if (!another)
            return RightsSave::LastRightsEditor;
    }
    platform::execSql(db, StoreFlag, {flag, userId});
    t.commit();
    return RightsSave::Saved;
}

} // namespace users
