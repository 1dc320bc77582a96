// The Check Out window driven as the cashier uses it.
#include "cashier/lunas.h"

#include "cashier/registration.h"
#include "core/loginstate.h"
#include "handoffs/lunas.h"
#include "handoffs/windows.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "support/examplerooms.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using cashier::lunas;
using foliotest::addLine;
using foliotest::addStay;
using platform::windows;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
// The tests store no stay besides this one, which is why the queries on tamu further down can do
// without a WHERE.
const QString Stay = QStringLiteral("CI0324070001");

// Fixture for a stay in room 101 that is about to leave. Answers to the message boxes are queued
// before a button is clicked, and state() captures what a check-out may touch so that a refused
// one can be compared as a whole.
class CheckOutWindow : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        rooms::addExampleRooms(db());
        // Room 101 has to exist before it can be marked OC. A completed check-out turns this into
        // VD, so the two are told apart in state().
        platform::execSql(db(), QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '101'"));
    }
    // The departure date decides which questions follow: with the clock on 2024-03-15, a departure
    // on the 15th asks once, while the 16th also brings the early check-out question.
    void addFolio(QDate departure)
    {
        addStay(db(), Stay, Folio);
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET Tanggal_CO = ? WHERE notamu = ?"),
                          {platform::sqlDate(departure), Stay});
        // One daily charge and one folio line are enough to show that a check-out reaches both
        // tables: Status goes from CI to CO, and co becomes Y.
        testsupport::insertDailyCharge(db(), {.notagihan = Folio, .NoBill = "BF", .notamu = Stay, .dept = "RSTD",
                                              .TOTAL = 0, .Status = "CI", .paket = "S"});
        addLine(db(), Folio, QStringLiteral("BL1"), "100");
    }
    void setSetting(const QString &code, const QString &value)
    {
        // The old row is removed without regard to case before the new one goes in, so a code has
        // one value afterwards however it was spelled.
        platform::execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE lower(kode) = lower(?)"), {code});
        platform::execSql(db(), QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES (?, 0, ?)"),
                          {code, value});
    }
    // Opens the window on the stay, storing it first unless the test did.
    lunas *open()
    {
        if (!records::findStay(db(), Stay))
            addStay(db(), Stay, Folio);
        // Showing the window again with the same setup loads the stay afresh; one test uses this
        // to see what happens when the row has gone.
        windows().show(lunas::Name, handoffs::lunasSetup{Stay, false});
        return windows().find<lunas>(lunas::Name);
    }
    QString text(const QString &sql) const { return platform::scalarSql(db(), sql).toString(); }
    QString state() const
    {
        // Gives one text such as "CO|10:00:00|2024-03-15|Nice stay VD CO Y 0": the stay, room 101,
        // the daily charges, the folio lines and the number of log rows. IFNULL is needed because
        // joining with a NULL would make the whole part NULL.
        return text(QStringLiteral("SELECT status || '|' || IFNULL(waktuCO, '') || '|' || Tanggal_CO || '|' || "
                                   "IFNULL(feedback, '') FROM tamu")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '101'")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT group_concat(Status) FROM tagihanharian")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT group_concat(IFNULL(co, '-')) FROM tagihan")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp"));
    }
};

TEST_F(CheckOutWindow, OpensWithTheStayAndItsButtonsInTheirFirstStates)
{
    lunas *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Check Out"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("101"));
    EXPECT_EQ(w->Text6->text(), Folio);
    EXPECT_FALSE(w->Text1->isVisible());
    EXPECT_FALSE(w->Text6->isVisible());
    EXPECT_FALSE(w->txtRate->isVisible());
    EXPECT_EQ(w->txtfeed->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("10:00:00"));
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->Command2->isEnabled());
    // Printing is held back until a check-out has succeeded, so this button starts disabled while
    // the check-out button is enabled.
    EXPECT_FALSE(w->Command41->isEnabled());
    EXPECT_FALSE(w->Command8->isVisible());
    EXPECT_FALSE(w->Frame7->isVisible());
    // Key cards are off for the tester: the E-Guard button stands disabled.
    EXPECT_TRUE(w->EguardCmd->isVisible());
    EXPECT_FALSE(w->EguardCmd->isEnabled());
    for (QPushButton *b : {w->Command5, w->Command6, w->Command7, w->EGuardY8Cmd})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
}

TEST_F(CheckOutWindow, ShowsTheStoredStayAndRefusesOneThatIsGone)
{
    addStay(db(), Stay, Folio, records::InHouse, "1.994");
    lunas *w = open();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Ani"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("17/03/2024"));
    // The stored 1.994 is shown with two decimals.
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1.99"));
    EXPECT_TRUE(w->Command2->isEnabled());

    // The row is deleted while the window is open. Loading again must empty the fields and disable
    // the check-out, so that the previous guest does not remain on screen.
    platform::execSql(db(), QStringLiteral("DELETE FROM tamu"));
    windows().show(lunas::Name, handoffs::lunasSetup{Stay, false});
    EXPECT_EQ(w->Text2->text(), QString());
    EXPECT_EQ(w->Text6->text(), QString());
    EXPECT_FALSE(w->Command2->isEnabled());
}

TEST_F(CheckOutWindow, CheckOutClosesTheStayAndEnablesCetak)
{
    addFolio(QDate(2024, 3, 15));
    lunas *w = open();
    w->txtfeed->setText(QStringLiteral("Nice stay"));
    messages.answerYes();

    w->Command2->click();

    // The guest leaves on the planned day, so there is one question only, and one queued answer is
    // enough.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Check Out kamar101?"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Question);
    // The stay gets its status, time, date and feedback, the room becomes VD, the daily charge CO
    // and the folio line Y. The final 0 means that nothing was logged, as the departure was not
    // early.
    EXPECT_EQ(state(), QStringLiteral("CO|10:00:00|2024-03-15|Nice stay VD CO Y 0"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("10:00:00"));
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command41->isEnabled());
}

TEST_F(CheckOutWindow, DecliningChangesNothing)
{
    addFolio(QDate(2024, 3, 16));
    lunas *w = open();
    const QString before = state();

    messages.answerNo();
    w->Command2->click();
    EXPECT_EQ(state(), before);

    // Answers are used in order: yes to the check-out, then no to the early departure. The second
    // refusal must leave everything as untouched as the first.
    messages.answerYes();
    messages.answerNo();
    w->Command2->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses Early Check Out ? "));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(w->Command2->isEnabled());
}

TEST_F(CheckOutWindow, AnEarlyCheckOutAnsweredYesIsLogged)
{
    addFolio(QDate(2024, 3, 16));
    lunas *w = open();
    // The planned departure is a day later than the clock, so two questions come and each needs
    // its own yes.
    messages.answerYes();
    messages.answerYes();

    w->Command2->click();

    // The log names the room, the planned date and the actual one, here from the 16th to the 15th.
    EXPECT_EQ(text(QStringLiteral("SELECT keterangan FROM LogActivity_temp")),
              QStringLiteral("Kamar : 101 Dari : 16/03/2024 Ke : 15/03/2024"));
    EXPECT_EQ(text(QStringLiteral("SELECT status FROM tamu")), QStringLiteral("CO"));
}

TEST_F(CheckOutWindow, TheDepartureDateIsTheDayTheWindowWasLoaded)
{
    // The clock is set before the window opens, because the date is taken on loading.
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 7), QTime(23, 59)));
    addFolio(QDate(2024, 3, 7));
    lunas *w = open();
    // 120 seconds after 23:59 it is 00:01 on the 8th. The stay still gets the 7th as its date,
    // with the time of the click, and since that equals the planned departure no early check-out
    // is logged.
    platform::Clock::advance(120);
    messages.answerYes();

    w->Command2->click();

    EXPECT_EQ(text(QStringLiteral("SELECT Tanggal_CO || ' ' || waktuCO FROM tamu")),
              QStringLiteral("2024-03-07 00:01:00"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")), QStringLiteral("0"));
}

TEST_F(CheckOutWindow, ARefusedOrFailedCheckOutSaysSoAndKeepsCheckOutEnabled)
{
    struct Case {
        const char *name;
        const char *prepare;
    };
    // The cases fail at different points: a balance that is no longer settled, a stay that has
    // gone, and a database error while the folio lines are being updated.
    const Case cases[] = {
        {"balance raised by another station", "UPDATE tamu SET totaltagihan = 50000"},
        {"no stay holds the folio", "DELETE FROM tamu"},
        {"folio-line update fails",
         "CREATE TRIGGER refuse BEFORE UPDATE ON tagihan BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger blocks updates of tagihan and is not removed by deleting rows, so it has to
        // be dropped before the next case is set up.
        platform::execSql(db(), QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tamu"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihanharian"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihan"));
        addFolio(QDate(2024, 3, 15));
        lunas *w = open();
        // The change is made after the window has loaded, so the check-out button is still enabled
        // and the click has to find the problem in the database.
        platform::execSql(db(), QString::fromLatin1(c.prepare));
        // Taken after the prepared change, so that only what the click itself does can make a
        // difference.
        const QString before = state();
        messages.clear();
        messages.answerYes();

        w->Command2->click();

        EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        // In the trigger case this means that no part of the check-out may remain: neither the
        // stay nor the room may be left closed when the folio lines could not be updated.
        EXPECT_EQ(state(), before);
        EXPECT_EQ(text(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '101'")), QStringLiteral("OC"));
        EXPECT_TRUE(w->Command2->isEnabled());
        EXPECT_FALSE(w->Command41->isEnabled());
    }
}

TEST_F(CheckOutWindow, WithoutTheRightNothingIsAsked)
{
    addFolio(QDate(2024, 3, 15));
    lunas *w = open();
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Rights are counted from 1 and string positions from 0, so right 24 sits at index 23. The
    // others stay granted, which ties the refusal to this one.
    flag[24 - 1] = QLatin1Char('0');
    core::LoginState::instance().setFlag(flag);
    const QString before = state();

    w->Command2->click();

    // The refusal is the only message, so the right is checked before the check-out question. It
    // is taken away after the window has opened, so it has to be read at the click.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "));
    EXPECT_EQ(state(), before);
}

TEST_F(CheckOutWindow, ThePrintFrameOpensAndCloses)
{
    addFolio(QDate(2024, 3, 15));
    lunas *w = open();
    messages.answerYes();
    // The print button is enabled only by a completed check-out, so this has to come first.
    w->Command2->click();

    w->Command41->click();
    EXPECT_FALSE(w->Command41->isEnabled());
    EXPECT_TRUE(w->Frame7->isVisible());
    EXPECT_EQ(w->TBaris->text(), QStringLiteral("1"));
    EXPECT_EQ(w->TBaris->selectedText(), QStringLiteral("1"));
    // The 1 is selected, so the typed 2 replaces it. Letters are dropped, while the digit, the
    // minus and the point get through.
    QTest::keyClicks(w->TBaris, QStringLiteral("2a-.x"));
    EXPECT_EQ(w->TBaris->text(), QStringLiteral("2-."));
    EXPECT_FALSE(w->Command11->isEnabled());

    // Closing the frame gives the print button back, so printing can be started again.
    w->Command10->click();
    EXPECT_TRUE(w->Command41->isEnabled());
    EXPECT_FALSE(w->Frame7->isVisible());
}

// The card's closing prints the time the check-out was confirmed at;
// Label11 only shows it.
TEST_F(CheckOutWindow, TheCardPrintsTheCheckOutTimeTaken)
{
    platform::ReportRecorder recorder;
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(11, 30, 5)));
    addFolio(QDate(2024, 3, 15));
    lunas *w = open();
    messages.answerYes();
    w->Command2->click();
    EXPECT_EQ(w->Label11->text(), QStringLiteral("11:30:05"));
    // With the label emptied and the clock a minute further on, 11:30:05 on the card can come
    // neither from the screen nor from the time of printing.
    w->Label11->clear();
    platform::Clock::advance(60);

    w->Command41->click();
    // The previous test shows Command11 disabled when the frame opens, and a click on a disabled
    // button does nothing. Enter in the line box has to come first.
    QTest::keyClick(w->TBaris, Qt::Key_Return);
    w->Command11->click();
    ASSERT_FALSE(recorder.outputs.empty());
    const platform::ReportPages pages = recorder.last().paginate();
    // The count is asserted before the first item is read, as indexing into an empty result would
    // be invalid.
    ASSERT_EQ(pages.itemsOf(QStringLiteral("Label37")).size(), 1u);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37"))[0].text, QStringLiteral("11:30:05"));
}

TEST_F(CheckOutWindow, TheConfiguredFamilysButtonAloneIsShown)
{
    core::LoginState::instance().setKeyCardsInUse(true);
    setSetting(QStringLiteral("key"), QStringLiteral("Dlock"));
    // A plain widget is registered under the lock window's name before the Check Out window opens,
    // as its button is expected to be enabled.
    windows().add(handoffs::windows::DLDLock, [] { return new QWidget; });

    lunas *w = open();
    EXPECT_TRUE(w->Command7->isVisible());
    EXPECT_TRUE(w->Command7->isEnabled());
    for (QPushButton *b : {w->Command5, w->Command6, w->EguardCmd, w->EGuardY8Cmd})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    w->close();

    // The name is compared with its case: "dlock" does not match "Dlock", so the window falls back
    // to the E-Guard button, shown but disabled.
    setSetting(QStringLiteral("key"), QStringLiteral("dlock"));
    w = open();
    EXPECT_FALSE(w->Command7->isVisible());
    EXPECT_TRUE(w->EguardCmd->isVisible());
    EXPECT_FALSE(w->EguardCmd->isEnabled());
    // The login state is one shared object that outlives this test, so the key card switch is put
    // back for the tests that follow.
    core::LoginState::instance().setKeyCardsInUse(false);
}

} // namespace
