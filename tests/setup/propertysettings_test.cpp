/*
 * Runs the load and submit of the property settings page against a test database, where each
 * setting is a row of tambahan2 and the four closing lines sit in salamCO. loadPropertySettings
 * fills a form and creates certain missing rows as it goes; submitPropertySettings takes the form
 * as loaded plus the form as edited, writes the rows and updates the shared core::LoginState. The
 * tests therefore load before they submit, often within the argument list, and compare raw rows, a
 * reloaded form and the switches with expected values. A refused submit must leave tables and
 * switches untouched. LoginState is one shared instance, so the tests that check it first set its
 * starting values.
 */
#include "setup/propertysettings.h"

#include "core/loginstate.h"
#include "core/settings.h"
#include "platform/database.h"
#include "platform/passwords.h"
#include "support/fixture.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

using namespace setup;
using core::readSetting;
using core::settingSwitch;
using platform::execSql;
using platform::scalarSql;

namespace {

// The helpers return table contents as text lists, so a test can snapshot a table, act, and
// compare the whole of it; an added, lost or altered row then shows up as a difference.
class PropertySettingsTest : public testsupport::HotelTest {
protected:
    // Every settings row as "kode|nilai|nilai2", NULL shown as <null>.
    QStringList settingsRows()
    {
        // The fixed order makes two snapshots comparable. The expected lists place Port after
        // password, so they rely on a sort that ignores case; a binary sort would put the capital
        // P first.
        return dump(QStringLiteral("SELECT kode, nilai, nilai2 FROM tambahan2 ORDER BY kode"));
    }
    QStringList closingRows() { return dump(QStringLiteral("SELECT b1, b2, b3, b4 FROM salamCO")); }

    QStringList dump(const QString &sql)
    {
        QStringList out;
        platform::Sql q(db(), sql);
        q.exec();
        while (q.next()) {
            // Cells are joined in column order, and NULL stays distinct from an empty string: a
            // NULL nilai with an empty nilai2 gives "eguardbloc|<null>|", while a NULL nilai2
            // would end in "<null>".
            QStringList cells;
            // Taking the column count from the result lets the same helper serve the three-column
            // settings query and the four-column closing lines.
            for (int c = 0; c < q.query().record().count(); ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Leaves only the seven rows the load expects but never creates.
    void keepOnlyExpectedRows()
    {
        execSql(db(), QStringLiteral("DELETE FROM tambahan2"));
        // These five carry a number in nilai and NULL in nilai2; the two below are the reverse,
        // with NULL in nilai and empty text in nilai2. The load must leave both shapes as they
        // are.
        for (const char *code : {"ttamu", "ctlg", "cidirty", "dollar", "jaminan"})
            execSql(db(), QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES (?, 0, NULL)"),
                    {QString::fromLatin1(code)});
        for (const char *code : {"eguardbloc", "remark"})
            execSql(db(), QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES (?, NULL, '')"),
                    {QString::fromLatin1(code)});
    }

    // A form as a user would submit it after changing every box.
    static PropertySettingsForm filledForm()
    {
        // The password and timesEnabled are not set here and keep the form's defaults, so a test
        // that wants a password stored has to fill it in itself.
        PropertySettingsForm f;
        f.b1 = QStringLiteral("Terima kasih");
        f.b2 = QStringLiteral("Thank you");
        // A dash counts as a filled closing line; an empty one makes the submit answer
        // FooterMissing.
        f.b3 = QStringLiteral("-");
        f.b4 = QStringLiteral("Sampai jumpa");
        f.ttamu = true;
        f.ctlg = false;
        f.topdt = QStringLiteral("900");
        f.lefdt = QStringLiteral("450");
        f.cidirty = true;
        f.dollar = false;
        f.keyInUse = true;
        f.key = QStringLiteral("Onindo");
        f.cit = QStringLiteral("1400");
        f.cot = QStringLiteral("1100");
        f.day = QStringLiteral("1700");
        f.port = QStringLiteral("8001");
        f.ipadr = QStringLiteral("10.0.0.5");
        f.onindb = QStringLiteral("Access");
        f.oninsoft = QStringLiteral("TMS");
        f.onindbloc = QStringLiteral("LOCKPC");
        f.eguardbloc = QStringLiteral("/data/eguard.db");
        f.remark = QStringLiteral("Deposit wajib");
        f.jaminan = QStringLiteral("1,500,000");
        return f;
    }
};

} // namespace

TEST_F(PropertySettingsTest, LoadCreatesTheMissingRowsOnceWithTheirDefaults)
{
    keepOnlyExpectedRows();

    const PropertySettingsForm form = loadPropertySettings(db());

    // Seven rows are the ones left by the setup, unchanged, and twelve are created. Note the
    // single space in nilai2 of lefdt and topdt, which differs from both NULL and empty.
    EXPECT_EQ(settingsRows(), (QStringList{
        "cidirty|0|<null>", "cit|0|1300", "cot|0|1200", "ctlg|0|<null>", "day|0|1800", "dollar|0|<null>",
        "eguardbloc|<null>|", "ipadr|0|127.0.0.1", "jaminan|0|<null>", "key|0|Xeeder",
        "lefdt|600| ", "onindb|0|SQLServer", "onindbloc|0|NAMAKOMPUTER", "oninsoft|0|MHS",
        "password|<null>|<null>", "Port|800|<null>", "remark|<null>|", "topdt|800| ", "ttamu|0|<null>"}));

    // The created key leaves the page as built; the port box shows the
    // created 800, not the 8000 it holds before the load.
    EXPECT_FALSE(form.keyInUse);
    // The row now holds Xeeder, yet the box stays empty: a default that has just been created is
    // not presented as the user's choice. The times also stay enabled although nilai is 0, unlike
    // for a key row that already existed with 0.
    EXPECT_EQ(form.key, QString());
    EXPECT_TRUE(form.timesEnabled);
    EXPECT_EQ(form.port, QStringLiteral("800"));
    EXPECT_EQ(form.topdt, QStringLiteral("800"));
    EXPECT_EQ(form.lefdt, QStringLiteral("600"));
    EXPECT_EQ(form.oninsoft, QStringLiteral("MHS"));
    EXPECT_EQ(form.password, QString());

    // A second load finds all the rows present and must neither add duplicates nor reset values.
    const QStringList afterFirst = settingsRows();
    loadPropertySettings(db());
    EXPECT_EQ(settingsRows(), afterFirst);
}

TEST_F(PropertySettingsTest, LoadNeverCreatesTheRowsItOnlyExpects)
{
    // One row of each kind goes: a switch, an amount and a text. The load has to cope with their
    // absence, giving an unticked box and an empty amount, without inserting them.
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('ttamu', 'jaminan', 'remark')"));
    const PropertySettingsForm form = loadPropertySettings(db());
    EXPECT_FALSE(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tambahan2 WHERE kode IN "
                                                          "('ttamu', 'jaminan', 'remark')")).toInt());
    EXPECT_FALSE(form.ttamu);
    EXPECT_EQ(form.jaminan, QString());
}

TEST_F(PropertySettingsTest, CodesMatchWithoutRegardToCase)
{
    // The load fills in the remaining rows, so the capitals below cover both the expected codes
    // and the ones it creates.
    keepOnlyExpectedRows();
    loadPropertySettings(db());
    // Every code stored in capitals, as another program may have written them.
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET kode = UPPER(kode)"));
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 1, nilai2 = 'EGuard' WHERE kode = 'KEY'"));
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 1 WHERE kode = 'CIDIRTY'"));
    // Taken after the updates, so the only thing that could change it is the load that follows. A
    // case-sensitive lookup would miss KEY and insert a second row for key.
    const QStringList before = settingsRows();

    PropertySettingsForm form = loadPropertySettings(db());
    EXPECT_EQ(settingsRows(), before) << "a row stored in capitals was created again";
    EXPECT_TRUE(form.keyInUse);
    EXPECT_EQ(form.key, QStringLiteral("EGuard"));
    EXPECT_TRUE(form.timesEnabled);
    EXPECT_TRUE(form.cidirty);
    EXPECT_EQ(form.port, QStringLiteral("800"));

    // The general readers in core must find the capitalised rows as well, since they look codes up
    // separately from the page.
    EXPECT_TRUE(settingSwitch(db(), QStringLiteral("key")));
    ASSERT_TRUE(readSetting(db(), QStringLiteral("port")));

    form.port = QStringLiteral("9000");
    ASSERT_EQ(submitPropertySettings(db(), loadPropertySettings(db()), form), SubmitOutcome::Saved);
    // Asking for PORT proves that the submit updated the existing row rather than writing 9000
    // elsewhere.
    EXPECT_EQ(scalarSql(db(), QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = 'PORT'")).toInt(), 9000);
}

TEST_F(PropertySettingsTest, KeyCardsOffDisableTheTimes)
{
    // The row is replaced by one that exists before the load, with nilai 0. That is what separates
    // this case from a freshly created key: the stored name is shown and the times are disabled.
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'key'"));
    execSql(db(), QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('Key', 0, 'Dlock')"));
    const PropertySettingsForm form = loadPropertySettings(db());
    EXPECT_FALSE(form.keyInUse);
    EXPECT_FALSE(form.timesEnabled);
    EXPECT_EQ(form.key, QStringLiteral("Dlock"));
}

TEST_F(PropertySettingsTest, SubmitWritesEveryBoxAndTheSwitchesFollowAtOnce)
{
    loadPropertySettings(db());
    core::LoginState &state = core::LoginState::instance();
    // Three of these switches start opposite to what the form should produce, so a submit that
    // forgot them would be noticed; invoiceInOnePass starts false and is expected to stay so.
    state.setKeyCardsInUse(false);
    state.setGuestSignatureColumn(false);
    state.setInvoiceInOnePass(false);
    state.setRefuseDirtyRoomsAtCheckIn(false);
    // Attached after the setters above, so changes made by the setup are not counted.
    QSignalSpy changed(&state, &core::LoginState::changed);

    ASSERT_EQ(submitPropertySettings(db(), loadPropertySettings(db()), filledForm()), SubmitOutcome::Saved);

    EXPECT_EQ(closingRows(), QStringList{"Terima kasih|Thank you|-|Sampai jumpa"});
    // A deposit is stored in ten-thousandths: 1,500,000 × 10,000 = 15,000,000,000. The key row is
    // checked twice, here for its on/off number and below for the name in nilai2.
    const struct {
        const char *code;
        double nilai;
    } numbers[] = {{"topdt", 900}, {"lefdt", 450}, {"key", 1}, {"port", 8001}, {"jaminan", 15000000000},
                   {"ttamu", 1}, {"ctlg", 0}, {"cidirty", 1}, {"dollar", 0}};
    for (const auto &n : numbers)
        EXPECT_EQ(readSetting(db(), QString::fromLatin1(n.code))->nilai.toDouble(), n.nilai) << n.code;
    const struct {
        const char *code;
        const char *nilai2;
    } texts[] = {{"key", "Onindo"}, {"ipadr", "10.0.0.5"}, {"cit", "1400"}, {"cot", "1100"},
                 {"day", "1700"}, {"onindb", "Access"}, {"oninsoft", "TMS"}, {"onindbloc", "LOCKPC"},
                 {"eguardbloc", "/data/eguard.db"}, {"remark", "Deposit wajib"}};
    for (const auto &t : texts)
        EXPECT_EQ(readSetting(db(), QString::fromLatin1(t.code))->nilai2.toString(), QString::fromLatin1(t.nilai2))
            << t.code;

    EXPECT_TRUE(state.keyCardsInUse());
    EXPECT_TRUE(state.guestSignatureColumn());
    EXPECT_FALSE(state.invoiceInOnePass());
    EXPECT_TRUE(state.refuseDirtyRoomsAtCheckIn());
    // At least one signal is required; the exact number is left open because several switches
    // change in one submit.
    EXPECT_GE(changed.count(), 1);

    // The amount comes back in the standard format.
    EXPECT_EQ(loadPropertySettings(db()).jaminan, QStringLiteral("1,500,000.00"));
}

TEST_F(PropertySettingsTest, TheDepositIsKeptExactly)
{
    // Cents must survive the round trip: 1,234,567.89 × 10,000 = 12,345,678,900, compared as a
    // 64-bit integer so that no floating-point rounding can hide a difference.
    PropertySettingsForm form = filledForm();
    form.jaminan = QStringLiteral("1,234,567.89");
    ASSERT_EQ(submitPropertySettings(db(), loadPropertySettings(db()), form), SubmitOutcome::Saved);
    // Money's stored form: ten-thousandths, a whole number.
    EXPECT_EQ(readSetting(db(), QStringLiteral("jaminan"))->nilai.toLongLong(), 12345678900LL);
    EXPECT_EQ(loadPropertySettings(db()).jaminan, QStringLiteral("1,234,567.89"));
}

TEST_F(PropertySettingsTest, KeyCardSwitchOffTakesEffectWithoutANewLogin)
{
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 1 WHERE kode = 'key'"));
    core::LoginState::instance().setKeyCardsInUse(true); // as the login left it
    PropertySettingsForm form = loadPropertySettings(db());
    // Also guards the setup: had there been no key row to update, the load would have created one
    // with 0 and the test would stop here.
    ASSERT_TRUE(form.keyInUse);
    form.keyInUse = false;
    form.timesEnabled = false;

    ASSERT_EQ(submitPropertySettings(db(), loadPropertySettings(db()), form), SubmitOutcome::Saved);
    // Both places have to agree: the running session's switch, which started on, and the stored
    // row that later readings use.
    EXPECT_FALSE(core::LoginState::instance().keyCardsInUse());
    EXPECT_FALSE(settingSwitch(db(), QStringLiteral("key")));
}

TEST_F(PropertySettingsTest, UnchosenLockFamilyIsStoredEmpty)
{
    keepOnlyExpectedRows();
    // As the key row is created by this very load, form.key comes back empty while the row holds
    // Xeeder. Submitting must overwrite that default with the empty choice.
    PropertySettingsForm form = loadPropertySettings(db());
    // Closing lines and deposit are required for a submit to succeed, so they are filled to leave
    // the key as the only point in question.
    form.b1 = form.b2 = form.b3 = form.b4 = QStringLiteral("-");
    form.jaminan = QStringLiteral("0");
    ASSERT_EQ(submitPropertySettings(db(), loadPropertySettings(db()), form), SubmitOutcome::Saved);
    EXPECT_EQ(scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = 'key'")).toString(), QString());
}

TEST_F(PropertySettingsTest, SupervisorPasswordIsHashedAndNeverShown)
{
    PropertySettingsForm form = filledForm();
    form.password = QStringLiteral("rahasia");
    ASSERT_EQ(submitPropertySettings(db(), loadPropertySettings(db()), form), SubmitOutcome::Saved);
    const QString stored = scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = 'password'")).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("rahasia")));
    EXPECT_TRUE(platform::verifyPassword(stored, QStringLiteral("rahasia")));

    // The box comes back empty even though a password is stored, so the hash never reaches the
    // page.
    EXPECT_EQ(loadPropertySettings(db()).password, QString());

    // An empty box keeps the stored password.
    form.password.clear();
    ASSERT_EQ(submitPropertySettings(db(), loadPropertySettings(db()), form), SubmitOutcome::Saved);
    // Comparing the full stored text, rather than verifying the password again, shows that the row
    // kept the same hash.
    EXPECT_EQ(scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = 'password'")).toString(), stored);
}

// One way to make a submit fail. The spoil function damages either the form or the database, and
// being a plain function pointer it accepts only lambdas without captures.
struct SpoiledSubmit {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits
    // that GoogleTest accepts.
    const char *name;
    void (*spoil)(PropertySettingsForm &, const QSqlDatabase &);
    SubmitOutcome outcome;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const SpoiledSubmit &s, std::ostream *os)
{
    *os << s.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FailedSubmitTest : public PropertySettingsTest, public ::testing::WithParamInterface<SpoiledSubmit> {};

TEST_P(FailedSubmitTest, LeavesEveryRowAndSwitchAsItWas)
{
    core::LoginState &state = core::LoginState::instance();
    state.setKeyCardsInUse(false);
    state.setRefuseDirtyRoomsAtCheckIn(false);
    PropertySettingsForm form = filledForm(); // key cards and dirty-room switch on
    // Gives the submit a password to store, which the NoPasswordRow case depends on; with an empty
    // box the stored password is simply kept.
    form.password = QStringLiteral("baru");
    // Must come before the spoiling. A load afterwards would create the deleted password row again
    // and undo that case.
    const PropertySettingsForm loaded = loadPropertySettings(db());
    GetParam().spoil(form, db());
    // Taken after the spoiling, because some cases delete rows themselves; only what the submit
    // changes should count.
    const QStringList settings = settingsRows();
    const QStringList lines = closingRows();

    EXPECT_EQ(submitPropertySettings(db(), loaded, form), GetParam().outcome);
    EXPECT_EQ(settingsRows(), settings);
    EXPECT_EQ(closingRows(), lines);
    // The form asks for both switches on, so finding them still off shows that a failed submit
    // does not touch the session.
    EXPECT_FALSE(state.keyCardsInUse());
    EXPECT_FALSE(state.refuseDirtyRoomsAtCheckIn());
}

// Each case spoils one thing in an otherwise valid submit. An empty closing line has its own
// outcome, FooterMissing; bad numbers and absent rows give Failed. "8OO" is written with letters
// O, and "80a" must be refused rather than read as 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSubmitTest,
    ::testing::Values(
        SpoiledSubmit{"EmptyClosingLine", [](PropertySettingsForm &f, const QSqlDatabase &) { f.b3.clear(); },
                      SubmitOutcome::FooterMissing},
        SpoiledSubmit{"TopMarginNotANumber",
                      [](PropertySettingsForm &f, const QSqlDatabase &) { f.topdt = QStringLiteral("8OO"); },
                      SubmitOutcome::Failed},
        SpoiledSubmit{"LeftMarginEmpty", [](PropertySettingsForm &f, const QSqlDatabase &) { f.lefdt.clear(); },
                      SubmitOutcome::Failed},
        SpoiledSubmit{"PortNotANumber",
                      [](PropertySettingsForm &f, const QSqlDatabase &) { f.port = QStringLiteral("80a"); },
                      SubmitOutcome::Failed},
        SpoiledSubmit{"DepositEmpty", [](PropertySettingsForm &f, const QSqlDatabase &) { f.jaminan.clear(); },
                      SubmitOutcome::Failed},
        SpoiledSubmit{"NoTtamuRow",
                      [](PropertySettingsForm &, const QSqlDatabase &d) {
                          // The load never creates this row, so the submit must report its absence
                          // instead of skipping the setting.
                          execSql(d, QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'ttamu'"));
                      },
                      SubmitOutcome::Failed},
        SpoiledSubmit{"NoPasswordRow",
                      [](PropertySettingsForm &, const QSqlDatabase &d) {
                          execSql(d, QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'password'"));
                      },
                      SubmitOutcome::Failed},
        SpoiledSubmit{"NoClosingLinesRow",
                      [](PropertySettingsForm &, const QSqlDatabase &d) {
                          // The form still has its four lines, so this is not FooterMissing: the
                          // text is there but has no row to go to.
                          execSql(d, QStringLiteral("DELETE FROM salamCO"));
                      },
                      SubmitOutcome::Failed}),
    [](const ::testing::TestParamInfo<SpoiledSubmit> &info) { return std::string(info.param.name); });

// Needs no database, hence no fixture. Text that is not a number, including an empty box, yields
// no value to show, while separators already typed are accepted and not doubled.
TEST(DepositBox, EnterShowsTheAmountWithThousandsSeparators)
{
    // The box shows whole amounts with halves rounded up: 250000.5 becomes 250,001, where rounding
    // to the even neighbour would give 250,000.
    const struct {
        const char *typed;
        std::optional<QString> shown;
    } cases[] = {
        {"1500000", QStringLiteral("1,500,000")},
        {"1,500,000", QStringLiteral("1,500,000")},
        {"250000.5", QStringLiteral("250,001")},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatDepositBox(QString::fromLatin1(c.typed)), c.shown) << c.typed;
    }
    // The reader has to accept the separators the formatter puts in, or a formatted deposit could
    // not be read back.
    EXPECT_EQ(readNumberBox(QStringLiteral("1,500,000")), 1500000.0);
}
