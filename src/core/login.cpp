/*
 * Checks logins and creates users against the user1 table, with the SQL kept at the top and its
 * values bound. checkLogin() only reads; completeLogin() is the separate step that copies a result
 * and the settings switches into the shared LoginState, rights last. createUser() first checks
 * what needs no database, then opens a transaction for the lookups and both writes. It trims name,
 * id and password before storing, matching the trimming in checkLogin(). createFirstUser() takes
 * the same path with full rights and one more check.
 */
#include "core/login.h"

#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "core/rights.h"
#include "platform/database.h"
#include "platform/passwords.h"
#include "platform/texts.h"

namespace core {

namespace {

const QString Group = QString::fromLatin1(LoginGroup);

const QString FindUser = QStringLiteral(
    "SELECT Password, user_id, Flag FROM user1 WHERE kelompok = ? AND \"user\" = ?");
const QString ReadSwitch = QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = ?");
const QString CountLoginUsers = QStringLiteral("SELECT COUNT(*) FROM user1 WHERE kelompok = ?");
// TRIM drops the column's collation, so case is folded by hand.
const QString CountName = QStringLiteral("SELECT COUNT(*) FROM user1 WHERE UPPER(TRIM(\"user\")) = UPPER(?)");
const QString CountId = QStringLiteral("SELECT COUNT(*) FROM user1 WHERE UPPER(TRIM(user_id)) = UPPER(?)");
const QString InsertUser = QStringLiteral(
    "INSERT INTO user1 (\"user\", user_id, Password, Flag, kelompok) VALUES (?, ?, ?, ?, ?)");

LoginResult refused(LoginOutcome outcome, const QString &message)
{
    return LoginResult{outcome, message, {}, {}};
}

bool switchOn(const QSqlDatabase &db, const QString &code)
{
    // Only a value that reads as the number 1 counts as on: 1, "1" and "1.0" do, while 0, 2 or a
    // word are off.
    const QVariant v = platform::scalarSql(db, ReadSwitch, {code});
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d == 1.0;
}

int count(const QSqlDatabase &db, const QString &sql, const QString &value)
{
    return platform::scalarSql(db, sql, {value}).toInt();
}

} // namespace

LoginResult checkLogin(const QSqlDatabase &db, const QString &typedName, const QString &typedPassword)
{
    // Tested before trimming, so a name of two spaces passes here and is then looked up as an
    // empty name.
    if (typedName.isEmpty() || typedPassword.isEmpty())
        return refused(LoginOutcome::EmptyFields, platform::texts::UserAndPasswordRequired);
    const QString name = typedName.trimmed();
    const QString password = typedPassword.trimmed();

    platform::Sql q(db, FindUser);
    // Binding follows the order of the question marks in FindUser: group, then name.
    q.bind(Group).bind(name).exec();
    if (!q.next())
        return refused(LoginOutcome::NotRegistered, platform::texts::UserNotRegistered);
    // The value() positions follow the column order of FindUser: 0 is Password, 1 user_id, 2 Flag.
    if (!platform::verifyPassword(q.value(0).toString(), password))
        return refused(LoginOutcome::WrongPassword, platform::texts::WrongPassword);
    return LoginResult{LoginOutcome::Granted, {}, q.value(1).toString(), q.value(2).toString()};
}

SettingsSwitches readSettingsSwitches(const QSqlDatabase &db)
{
    SettingsSwitches s;
    s.key = switchOn(db, QStringLiteral("key"));
    s.ttamu = switchOn(db, QStringLiteral("ttamu"));
    s.ctlg = switchOn(db, QStringLiteral("ctlg"));
    s.cidirty = switchOn(db, QStringLiteral("cidirty"));
    return s;
}

void completeLogin(const QString &typedName, const SettingsSwitches &switches, const LoginResult &granted)
{
    LoginState &state = LoginState::instance();
    // Any outcome but Granted stores an empty id, so loggedIn() is false, and the empty rights
    // string below refuses every right.
    state.setLoginUser(typedName, granted.outcome == LoginOutcome::Granted ? granted.userId : QString());
    state.setKeyCardsInUse(switches.key);
    state.setGuestSignatureColumn(switches.ttamu);
    state.setInvoiceInOnePass(switches.ctlg);
    state.setRefuseDirtyRoomsAtCheckIn(switches.cidirty);
    // Comes last because the setters above emit nothing: the windows told by changed() then read a
    // complete state.
    ApplyUserRights(granted.outcome == LoginOutcome::Granted ? granted.flag : QString());
}

bool hasLoginUser(const QSqlDatabase &db)
{
    return count(db, CountLoginUsers, Group) > 0;
}

bool samePassword(const QString &typed, const QString &repeated)
{
    return typed.trimmed() == repeated.trimmed();
}

NewUserResult createUser(const QSqlDatabase &db, const NewUser &user, NewUserRule rule)
{
    const QString n = user.name.trimmed();
    const QString i = user.id.trimmed();
    const QString password = user.password.trimmed();
    if (n.isEmpty() || i.isEmpty() || password.isEmpty() || user.repeated.trimmed().isEmpty())
        return {NewUserOutcome::Incomplete, QStringLiteral("Data harus dilengkapi !")};
    // Spaces at the ends do not count: " abc" and "abc" are the same password.
    if (!samePassword(user.password, user.repeated))
        return {NewUserOutcome::PasswordsDiffer, QStringLiteral("Ulangi pengisian password !")};

    platform::Transaction t(db);
    if (rule == NewUserRule::FirstOnly && count(db, CountLoginUsers, Group) > 0)
        return {NewUserOutcome::AlreadyHasUser, QStringLiteral("User sudah ada, silakan login !")};
    // When both name and id are taken, only the name is reported.
    if (count(db, CountName, n) > 0)
        return {NewUserOutcome::NameTaken, QStringLiteral("User tersebut sudah terdaftar. Cari yang lain ! ")};
    if (count(db, CountId, i) > 0)
        return {NewUserOutcome::IdTaken, QStringLiteral("User ID sudah dipakai. Cari yang lain ! ")};
    platform::execSql(db, InsertUser, {n, i, platform::hashPassword(password), user.flag, Group});
    // A counter row left by a removed user keeps its counts, so no number is
    // drawn twice.
    CreateUserCounters(db, i);
    // Reached only when both the user row and the counters are written, so a throw from either
    // step leaves no user without counters.
    t.commit();
    return {NewUserOutcome::Created, QStringLiteral(" Nama User / Pemakai Berhasil ditambahkan... ")};
}

NewUserResult createFirstUser(const QSqlDatabase &db, const QString &name, const QString &id,
                              const QString &password, const QString &repeated)
{
    // The rights string is '1' repeated RightCount (59) times, so each position from 1 to 59 is
    // granted.
    return createUser(db,
                      {name, id, password, repeated, QString(LoginState::RightCount, QLatin1Char('1'))},
                      NewUserRule::FirstOnly);
}

} // namespace core
