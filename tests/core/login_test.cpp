/*
 * Exercises the login check and the creation of the first user straight against the test database,
 * with no window involved. checkLogin answers with an outcome, a message and a user id, and
 * completeLogin then carries a granted result and the settings switches into the LoginState
 * singleton. That singleton outlives a single test, so both fixtures log out before they begin.
 * One fixture starts with three users of two groups, the other with no user that may log in, which
 * is the precondition for createFirstUser.
 */
#include "core/login.h"
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/passwords.h"
#include "support/fixture.h"
#include "support/login.h"
#include "testusers.h"

namespace {

using core::NewUserOutcome;
using core::LoginOutcome;
using testsupport::HotelTest;

// The trailing blank in two of these texts belongs to the expected message, because the comparison
// below is exact.
const QString Empty = QStringLiteral("User dan Password harus diisi !");
const QString NotRegistered = QStringLiteral("User tidak terdaftar ! ");
const QString WrongPassword = QStringLiteral("Password salah ! ");

class LoginCheck : public HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already work on db().
        HotelTest::SetUp();
        testsupport::logOut();
        // The flag holds 59 positions: "10" plus 57 ones, so just the second right is refused. One
        // user thus shows both a granted and a refused right.
        testsupport::addUser(db(), QStringLiteral("Budi"), QStringLiteral("B1"), QStringLiteral("Rahasia1"),
                             QStringLiteral("10") + QString(57, QLatin1Char('1')));
        // The apostrophe would end a string literal early if the name were pasted into an SQL
        // statement; this user must still be able to log in.
        testsupport::addUser(db(), QStringLiteral("O'Neil"), QStringLiteral("ON"), QStringLiteral("x1"));
        // Sari has every right and a valid password but belongs to group 'b', so a refusal can
        // come from the group alone.
        testsupport::addUser(db(), QStringLiteral("Sari"), QStringLiteral("S1"), QStringLiteral("abc"),
                             QString(59, QLatin1Char('1')), QStringLiteral("b"));
    }
};

TEST_F(LoginCheck, OutcomesAndMessages)
{
    struct Case {
        const char *name;
        const char *password;
        LoginOutcome outcome;
        QString message;
        // Stays empty for every refusal: a user id is handed out with Granted and with no other
        // outcome.
        const char *id;
    };
    // A name of three blanks counts as filled in and fails as not registered, while a truly empty
    // field gives EmptyFields. Names match without regard to case or outer blanks. Passwords lose
    // their outer blanks too but keep their case: " Rahasia1 " is granted, "rahasia1" is not.
    const Case cases[] = {
        {"", "Rahasia1", LoginOutcome::EmptyFields, Empty, ""},
        {"Budi", "", LoginOutcome::EmptyFields, Empty, ""},
        {"   ", "Rahasia1", LoginOutcome::NotRegistered, NotRegistered, ""},
        {"Nobody", "Rahasia1", LoginOutcome::NotRegistered, NotRegistered, ""},
        {"Sari", "abc", LoginOutcome::NotRegistered, NotRegistered, ""},   // not of group 'a'
        {"Budi", "rahasia1", LoginOutcome::WrongPassword, WrongPassword, ""},
        {"Budi", "Rahasia", LoginOutcome::WrongPassword, WrongPassword, ""},
        {"Budi", "Rahasia1", LoginOutcome::Granted, QString(), "B1"},
        {"  Budi  ", "Rahasia1", LoginOutcome::Granted, QString(), "B1"},
        {"bUDI", " Rahasia1 ", LoginOutcome::Granted, QString(), "B1"},
        {"O'Neil", "x1", LoginOutcome::Granted, QString(), "ON"},
        {"' OR '1'='1", "x1", LoginOutcome::NotRegistered, NotRegistered, ""},
    };
    for (const Case &c : cases) {
        const core::LoginResult r = core::checkLogin(db(), QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.userId, QString::fromUtf8(c.id));
    }
    // Several cases above were granted, yet nobody is logged in: checkLogin only reads, and the
    // state changes in completeLogin.
    EXPECT_FALSE(core::LoginState::instance().loggedIn());
}

TEST_F(LoginCheck, GrantedLoginWritesTheState)
{
    // The four switches cover on, off, a null value and on again; the state below must read them
    // as true, false, false, true.
    testsupport::setSetting(db(), QStringLiteral("KEY"), 1);
    testsupport::setSetting(db(), QStringLiteral("ttamu"), 0);
    testsupport::setSetting(db(), QStringLiteral("ctlg"), QVariant());
    testsupport::setSetting(db(), QStringLiteral("cidirty"), 1);
    const core::LoginResult r = core::checkLogin(db(), QStringLiteral(" Budi "), QStringLiteral("Rahasia1"));
    ASSERT_EQ(r.outcome, LoginOutcome::Granted);
    // The name is passed as typed, blanks included, while the id comes from the result of the
    // check.
    core::completeLogin(QStringLiteral(" Budi "), core::readSettingsSwitches(db()), r);

    const core::LoginState &s = core::LoginState::instance();
    // The blanks survive here although the check ignored them when it looked the user up.
    EXPECT_EQ(s.userName(), QStringLiteral(" Budi "));
    EXPECT_EQ(s.userId(), QStringLiteral("B1"));
    // Its initial text tells the readers that no guest row was clicked yet.
    EXPECT_EQ(s.lastGuestRoom(), QStringLiteral("Text3"));
    EXPECT_TRUE(s.keyCardsInUse());
    EXPECT_FALSE(s.guestSignatureColumn());
    EXPECT_FALSE(s.invoiceInOnePass());
    EXPECT_TRUE(s.refuseDirtyRoomsAtCheckIn());
    // Budi's flag is off at one position only, so a refusal of "ld" next to a granted "br" shows
    // that the two entries are judged by different positions.
    EXPECT_TRUE(s.menuEntryRight(QStringLiteral("br")));
    EXPECT_FALSE(s.menuEntryRight(QStringLiteral("ld")));
    EXPECT_TRUE(s.mayViewRoomStatistics());
}

TEST_F(LoginCheck, MissingOrEmptySwitchRowsAreOff)
{
    // Three ways of having no value: two rows are gone, one holds null and one an empty string.
    // None may fail or count as on.
    platform::execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('key', 'ttamu')"));
    testsupport::setSetting(db(), QStringLiteral("ctlg"), QVariant());
    testsupport::setSetting(db(), QStringLiteral("cidirty"), QString());
    const core::SettingsSwitches s = core::readSettingsSwitches(db());
    EXPECT_FALSE(s.key || s.ttamu || s.ctlg || s.cidirty);
}

// Begins without a user who could log in, so createFirstUser is not refused from the outset.
class FirstUser : public HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        testsupport::logOut();
    }
    int count(const char *sql) { return platform::scalarSql(db(), QString::fromUtf8(sql)).toInt(); }
};

TEST_F(FirstUser, RefusesIncompleteOrDifferingEntries)
{
    // With a login user present the cases below would end in AlreadyHasUser and prove nothing
    // about the entries.
    ASSERT_FALSE(core::hasLoginUser(db()));
    struct Case {
        const char *name, *id, *pw, *pw2;
        NewUserOutcome outcome;
        const char *message;
    };
    // Blanks alone count as missing in the id and the password, unlike the name at login. The last
    // case differs in one capital letter, so the repeated password is compared with its case.
    const Case cases[] = {
        {"", "01", "pw", "pw", NewUserOutcome::Incomplete, "Data harus dilengkapi !"},
        {"Admin", " ", "pw", "pw", NewUserOutcome::Incomplete, "Data harus dilengkapi !"},
        {"Admin", "01", "  ", "  ", NewUserOutcome::Incomplete, "Data harus dilengkapi !"},
        {"Admin", "01", "pw", "", NewUserOutcome::Incomplete, "Data harus dilengkapi !"},
        {"Admin", "01", "pw", "Pw", NewUserOutcome::PasswordsDiffer, "Ulangi pengisian password !"},
    };
    for (const Case &c : cases) {
        const core::NewUserResult r = core::createFirstUser(db(), QString::fromUtf8(c.name), QString::fromUtf8(c.id),
                                                              QString::fromUtf8(c.pw), QString::fromUtf8(c.pw2));
        EXPECT_EQ(r.outcome, c.outcome) << c.name << "/" << c.id;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
    // A refused entry must leave no trace in either table, since a successful creation writes to
    // both.
    EXPECT_EQ(count("SELECT COUNT(*) FROM user1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM hitung"), 0);
}

TEST_F(FirstUser, IsCreatedWithEveryRightAndCanLogIn)
{
    const core::NewUserResult r = core::createFirstUser(db(), QStringLiteral(" Admin "), QStringLiteral("01"),
                                                          QStringLiteral("Sandi9"), QStringLiteral("Sandi9"));
    ASSERT_EQ(r.outcome, NewUserOutcome::Created);
    EXPECT_EQ(r.message, QStringLiteral(" Nama User / Pemakai Berhasil ditambahkan... "));
    EXPECT_TRUE(core::hasLoginUser(db()));

    platform::Sql q(db(), QStringLiteral("SELECT \"user\", user_id, Password, Flag, kelompok FROM user1"));
    q.exec();
    ASSERT_TRUE(q.next());
    // Entered as " Admin " and stored without the outer blanks.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Admin"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("01"));
    const QString stored = q.value(2).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Sandi9"), Qt::CaseInsensitive));
    EXPECT_EQ(q.value(3).toString(), QString(59, QLatin1Char('1')));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("a"));
    EXPECT_FALSE(q.next());
    // A null in one of the ten counters would make the whole sum null and the row would not be
    // counted, so this also proves that each counter was filled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM hitung WHERE user_id = '01' AND RV + ci + tg + bl + ex + ns + rt + ks "
                    "+ AV + tn = 0"),
              1);

    const core::LoginResult login = core::checkLogin(db(), QStringLiteral("admin"), QStringLiteral("Sandi9"));
    EXPECT_EQ(login.outcome, core::LoginOutcome::Granted);
    EXPECT_EQ(login.flag, QString(59, QLatin1Char('1')));

    // A second first user is refused: the table has one now.
    EXPECT_EQ(core::createFirstUser(db(), QStringLiteral("Other"), QStringLiteral("02"), QStringLiteral("x"),
                                    QStringLiteral("x"))
                  .outcome,
              NewUserOutcome::AlreadyHasUser);
    // The refusal must not have added a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM user1"), 1);
}

TEST_F(FirstUser, StoresTheHashWithTheProgramsRealCost)
{
    // The tests hash at the minimum cost; the program itself never does.
    platform::setPasswordCost(platform::PasswordCost::Real);
    const auto r = core::createFirstUser(db(), QStringLiteral("Admin"), QStringLiteral("01"), QStringLiteral("Sandi9"),
                                         QStringLiteral("Sandi9"));
    // Put back before the first ASSERT, which leaves the test at once when it fails; otherwise
    // later tests would go on hashing at the real cost.
    platform::setPasswordCost(platform::PasswordCost::Fast);
    ASSERT_EQ(r.outcome, NewUserOutcome::Created);
    const QString stored = platform::scalarSql(db(), QStringLiteral("SELECT Password FROM user1")).toString();
    // The prefix names the Argon2 parameters: 65536 KiB, that is 64 MiB of memory, two passes and
    // one lane.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << stored.toStdString();
    // The cost is back at Fast here, so the check has to work from the parameters kept in the
    // stored hash.
    EXPECT_EQ(core::checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("Sandi9")).outcome, core::LoginOutcome::Granted);
}

TEST_F(FirstUser, RefusesANameOrIdHeldByAnotherGroup)
{
    testsupport::addUser(db(), QStringLiteral("Admin"), QStringLiteral("01"), QStringLiteral("x"),
                         QString(59, QLatin1Char('1')), QStringLiteral("b"));
    // A row exists, but its group is 'b': only users who can log in count as users here.
    ASSERT_FALSE(core::hasLoginUser(db()));
    auto make = [this](const char *name, const char *id) {
        return core::createFirstUser(db(), QString::fromUtf8(name), QString::fromUtf8(id), QStringLiteral("pw"),
                                     QStringLiteral("pw"));
    };
    // Each call clashes in one field alone. "ADMIN" meets the stored "Admin" despite the capitals,
    // "01" is a taken id under a free name, and with both free the user is created.
    EXPECT_EQ(make("ADMIN", "02").message, QStringLiteral("User tersebut sudah terdaftar. Cari yang lain ! "));
    EXPECT_EQ(make("Boss", "01").message, QStringLiteral("User ID sudah dipakai. Cari yang lain ! "));
    EXPECT_EQ(make("Boss", "02").outcome, NewUserOutcome::Created);
}

} // namespace
