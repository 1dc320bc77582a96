// The supervisor-password window: the password test, the out-of-order and
// the cancel-check-out actions, driven through the window on the template
// database, and the actions' all-or-nothing writes.
#include "core/connection.h"
#include "handoffs/daftarkamar.h"
#include "handoffs/passmanager.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/roomblocks.h"
#include "records/roomstatus.h"
#include "setup/propertysettings.h"
#include "support/fixture.h"
#include "support/otherdesk.h"
#include "support/rows.h"
#include "support/workstation.h"
#include "users/passmanager.h"
#include "users/passmanageractions.h"
#include "users/registration.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace users;
using handoffs::PassManagerSetup;
using platform::windows;

namespace {

// The tests compare whole messages, so the blanks at the start and end of these texts are part of
// what is checked.
const QString PasswordWrong = QStringLiteral(" Password salah ... ");
const QString PasswordNotSet =
    QStringLiteral(" Password otoritas manager belum diisi, silahkan isi di Setup Properties ... ");
const QString ProcessFailed = QStringLiteral("Proses tidak berhasil ...!");
// This text and the next name room 101, so they fit only tests that cancel a check-out of that
// room.
const QString OutOfOrderRefused =
    QStringLiteral(" Status kamar : 101 Out Of Order (tidak bisa dipakai), tidak bisa cancel Check Out");
const QString BlockedRefused =
    QStringLiteral(" Status kamar : 101 sudah di Block untuk reservasi RV0324070009, tidak bisa cancel Check Out");

// The housekeeping and cashier lists, standing in: what they were handed.
class HousekeepingList : public QWidget, public platform::Form {
public:
    HousekeepingList()
    {
        // Counts how often the password window announces a saved out-of-order. The tests read the
        // count to tell whether the housekeeping list was told, and how many times.
        onHandoff<handoffs::DaftarKamarOutOfOrderSaved>([this](const handoffs::DaftarKamarOutOfOrderSaved &) { ++saved; });
    }
    int saved = 0;
};

class CashierList : public QWidget, public platform::Form {
public:
    // The cashier list is refreshed through this virtual call and not through a handoff, so
    // counting the calls is enough.
    void isi_data() override { ++reloads; }
    int reloads = 0;
};

class PassManagerTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the windows and the room below need its registry and
        // its db().
        HotelTest::SetUp();
        registerUsersWindows(windows());
        // Both lists are registered under the names the window looks for, and they are also opened
        // below, since only an open list can be found and told of a change.
        windows().add(QStringLiteral("DaftarKamar"), [] { return new HousekeepingList; });
        windows().add(QStringLiteral("DaftarTamu"), [] { return new CashierList; });
        windows().show(QStringLiteral("DaftarKamar"));
        windows().show(QStringLiteral("DaftarTamu"));
        // Room 101 starts as VC with "-" as its description. Tests that expect nothing to be
        // written look for exactly these values.
        testsupport::insertRoom(db(), {.nomor = "101", .tipe = "STD", .lokasi = "LT1", .Status = "VC",
                                       .keterangan = "-"});
    }

    // Shows the window with its setup and returns it, or null when it is not open. A window that
    // is already open is used again with the new setup, so two calls can return the same pointer.
    PassManager *open(const PassManagerSetup &setup)
    {
        windows().show(PassManager::Name, setup);
        auto *w = windows().find<PassManager>(PassManager::Name);
        if (w) {
            // QApplication::focusWidget() only reports a widget in the active window, so the focus
            // checks in these tests would fail without this step.
            QApplication::setActiveWindow(w);
            // An EXPECT, because ASSERT needs a function that returns void.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    // As the housekeeping list opens it: the room and the status it showed.
    PassManager *openOutOfOrder(const QString &room = QStringLiteral("101"), const QString &shown = QStringLiteral("VC"))
    {
        // The setup holds the action, the room, the stay, the folio and the status the list
        // showed. Out of order has no stay or folio, so those two stay empty.
        return open({PassManagerSetup::Action::OutOfOrder, room, {}, {}, shown});
    }

    // A stay of room 101 checked out this morning: two daily charges, two
    // folio lines, and one line of another folio.
    void checkedOutStay()
    {
        // The room becomes VD, the status from which a cancelled check-out can bring the guest
        // back.
        exec("UPDATE kamar SET Status = 'VD' WHERE nomor = '101'");
        // The check-out time, the departure date and the feedback are filled in so that a cancel
        // can be seen to clear the first and keep the other two.
        testsupport::insertStay(db(), {.nokamar = "101", .notamu = "CI0324070001", .nama = "BUDI", .status = "CO",
                                       .tanggal_CI = "2024-03-13", .Tanggal_CO = "2024-03-15",
                                       .notagihan = "TG0324070001", .waktuCO = "09:30:00", .feedback = "nice stay"});
        testsupport::insertDailyCharge(db(), {.notagihan = "TG0324070001", .notamu = "CI0324070001", .dept = "RM",
                                              .Status = "CO"});
        testsupport::insertDailyCharge(db(), {.notagihan = "TG0324070001", .notamu = "CI0324070001", .dept = "BF",
                                              .Status = "CO"});
        testsupport::insertFolioLine(db(), {.notagihan = "TG0324070001", .notamu = "CI0324070001", .dept = "RM",
                                            .co = "Y"});
        testsupport::insertFolioLine(db(), {.notagihan = "TG0324070001", .notamu = "CI0324070001", .dept = "CASH",
                                            .co = "Y"});
        // This line belongs to a different folio and a different stay, and catches a cancel that
        // reopens more than its own lines.
        testsupport::insertFolioLine(db(), {.notagihan = "TG0324070099", .notamu = "CI0324070099", .dept = "RM",
                                            .co = "Y"});
    }
    PassManager *openCancel(const QString &room = QStringLiteral("101"),
                            const QString &stay = QStringLiteral("CI0324070001"),
                            const QString &folio = QStringLiteral("TG0324070001"))
    {
        // The last field, the shown status, is empty because only the out-of-order action compares
        // it.
        return open({PassManagerSetup::Action::CancelCheckOut, room, stay, folio, {}});
    }
    // Everything the cancel may write, as one text to compare before and after.
    QString stayState()
    {
        QStringList out;
        // Each row becomes one text. IFNULL is needed because joining NULL with || makes the whole
        // expression NULL in SQL, and the row's other columns would drop out of the comparison.
        // The block column of kamar is not included, so a test about blocking has to read it
        // separately.
        for (const char *sql :
             {"SELECT nomor || '|' || Status || '|' || keterangan FROM kamar ORDER BY nomor",
              "SELECT notamu || '|' || status || '|' || IFNULL(waktuCO, 'NULL') || '|' || Tanggal_CO || '|' || feedback "
              "FROM tamu ORDER BY id",
              "SELECT notagihan || '|' || Status FROM tagihanharian ORDER BY ID",
              "SELECT notagihan || '|' || co FROM tagihan ORDER BY ID",
              "SELECT modul || '|' || submodul || '|' || keterangan FROM LogActivity_temp ORDER BY urut"}) {
            platform::Sql q(db(), QString::fromLatin1(sql));
            q.exec();
            while (q.next())
                out << q.value(0).toString();
            // The marker closes each table's rows, so a row missing from one table cannot be made
            // up for by one in the next.
            out << QStringLiteral("--");
        }
        return out.join(QLatin1Char('\n'));
    }

    // Typing adds to what the box already holds, so callers clear the box first when it is not
    // empty. Giving it the focus first makes a later check of where the focus went meaningful.
    static void typeAndEnter(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), QString::fromLatin1(sql), values);
    }
    QString scalar(const char *sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), QString::fromLatin1(sql), values).toString();
    }
    int logRows() { return scalar("SELECT COUNT(*) FROM LogActivity_temp").toInt(); }
    // Looks the list up on every call and keeps no pointer, so a list that has been closed gives
    // null.
    HousekeepingList *housekeeping() { return windows().find<HousekeepingList>(QStringLiteral("DaftarKamar")); }
    CashierList *cashier() { return windows().find<CashierList>(QStringLiteral("DaftarTamu")); }
};

TEST_F(PassManagerTest, ThePasswordIsTheStoredHashTestedExactlyAsTyped)
{
    // The password test is given the program's own hotel connection, while the SQL below changes
    // the rows through the fixture's db().
    const QSqlDatabase hotel = core::hotelDb();
    struct Case {
        const char *typed;
        SupervisorPassword expected;
    };
    // One blank before or after is enough to be wrong, so nothing is trimmed, unlike room and stay
    // numbers elsewhere in these tests.
    for (const Case &c : {Case{"80967", SupervisorPassword::Accepted}, Case{"80967 ", SupervisorPassword::Wrong},
                          Case{" 80967", SupervisorPassword::Wrong}, Case{"", SupervisorPassword::Wrong}})
        EXPECT_EQ(testSupervisorPassword(hotel, QString::fromLatin1(c.typed)), c.expected) << '"' << c.typed << '"';

    // A new password set in the property settings is read at the next test.
    setup::PropertySettingsForm form = setup::loadPropertySettings(hotel);
    form.password = QStringLiteral("Supv1");
    // The settings are loaded a second time as the "before" state, since submit takes what was
    // stored as well as the changed form.
    ASSERT_EQ(setup::submitPropertySettings(hotel, setup::loadPropertySettings(hotel), form), setup::SubmitOutcome::Saved);
    EXPECT_EQ(testSupervisorPassword(hotel, QStringLiteral("Supv1")), SupervisorPassword::Accepted);
    // Only the first letter differs in case, so the comparison is case-sensitive.
    EXPECT_EQ(testSupervisorPassword(hotel, QStringLiteral("supv1")), SupervisorPassword::Wrong);
    EXPECT_EQ(testSupervisorPassword(hotel, QStringLiteral("80967")), SupervisorPassword::Wrong);

    // No hash, or no row: never accepted, and the row is not created.
    exec("UPDATE tambahan2 SET nilai2 = NULL WHERE kode = 'password'");
    // An empty text against a missing hash must not pass as a match, and it is reported as NotSet,
    // not as Wrong.
    EXPECT_EQ(testSupervisorPassword(hotel, QString()), SupervisorPassword::NotSet);
    exec("DELETE FROM tambahan2 WHERE kode = 'password'");
    EXPECT_EQ(testSupervisorPassword(hotel, QStringLiteral("80967")), SupervisorPassword::NotSet);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tambahan2 WHERE kode = 'password'"), QStringLiteral("0"));
}

TEST_F(PassManagerTest, EachCallerShowsItsOwnSaveFromTheLoadState)
{
    PassManager *w = openOutOfOrder();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Password"));
    // windowFlags() is a set of bits, so the frameless one is tested by itself.
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Password"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("Input Password"));
    EXPECT_EQ(w->Text8->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w->Command1->isVisible());
    EXPECT_FALSE(w->Command11->isVisible());
    EXPECT_TRUE(w->Label3->isVisible());
    EXPECT_TRUE(w->Text10->isVisible());
    EXPECT_TRUE(w->Command10->isVisible()) << "Exit is always there";
    // Text6 has two uses: it holds the room number for an out-of-order and the folio number for a
    // cancel, as the second half of this test shows.
    EXPECT_EQ(w->Text6->text(), QStringLiteral("101"));
    EXPECT_FALSE(w->Text6->isVisible());

    // The same open window, now for a cancel: nothing of the first opening stays.
    QTest::keyClicks(w->Text8, QStringLiteral("123"));
    // Both visible boxes are filled, so the checks for empty boxes further down prove a reset and
    // not just a fresh window.
    w->Text10->setText(QStringLiteral("AC rusak"));
    // Opening again returns the same window object, so everything left from the first use has to
    // be cleared by the new setup.
    ASSERT_EQ(openCancel(QStringLiteral("102"), QStringLiteral("CI1"), QStringLiteral("TG1")), w);
    EXPECT_FALSE(w->Command1->isVisible());
    EXPECT_TRUE(w->Command11->isVisible());
    EXPECT_FALSE(w->Label3->isVisible());
    EXPECT_FALSE(w->Text10->isVisible());
    EXPECT_EQ(w->Text8->text(), QString());
    EXPECT_EQ(w->Text10->text(), QString());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("CI1"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("102"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("TG1"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text8);
}

TEST_F(PassManagerTest, EnterTestsThePasswordAndMovesOnWhenRight)
{
    PassManager *w = openOutOfOrder();
    ASSERT_NE(w, nullptr);
    // The right password with one blank after it, which counts as wrong.
    typeAndEnter(w->Text8, QStringLiteral("80967 "));
    ASSERT_EQ(messages.texts(), QStringList{PasswordWrong});
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::None);
    EXPECT_EQ(QApplication::focusWidget(), w->Text8);
    // Enter and Save differ here: a wrong password on Save selects the text, as a later test
    // checks.
    EXPECT_FALSE(w->Text8->hasSelectedText()) << "Enter leaves the text unselected";

    messages.clear();
    w->Text8->clear();
    // Disabled by hand, so the check below shows that the right password enables it.
    w->Command1->setEnabled(false);
    typeAndEnter(w->Text8, QStringLiteral("80967"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w->Command1->isEnabled());
    // The description comes next for an out-of-order, and Enter there leads to the Save button
    // without pressing it.
    EXPECT_EQ(QApplication::focusWidget(), w->Text10);
    typeAndEnter(w->Text10, QStringLiteral("AC rusak"));
    EXPECT_EQ(QApplication::focusWidget(), w->Command1);
    EXPECT_EQ(scalar("SELECT Status FROM kamar WHERE nomor = '101'"), QStringLiteral("VC")) << "Enter saves nothing";

    // The cancel's window moves on to its own Save.
    checkedOutStay();
    w = openCancel();
    typeAndEnter(w->Text8, QStringLiteral("80967"));
    // A cancel has no description, so the focus goes straight from the password to its Save.
    EXPECT_EQ(QApplication::focusWidget(), w->Command11);

    // Without a supervisor password nothing is accepted, and the window says where to set one.
    exec("DELETE FROM tambahan2 WHERE kode = 'password'");
    messages.clear();
    // The box has to be emptied first, or the new typing would be added to the password left in
    // it.
    w->Text8->clear();
    typeAndEnter(w->Text8, QStringLiteral("80967"));
    EXPECT_EQ(messages.texts(), QStringList{PasswordNotSet});
    EXPECT_EQ(QApplication::focusWidget(), w->Text8);
}

TEST_F(PassManagerTest, OutOfOrderMarksTheRoomLogsItAndTellsTheHousekeepingList)
{
    PassManager *w = openOutOfOrder();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    w->Text10->setText(QStringLiteral("AC rusak"));
    // Save tests the password by itself, so there is no need to press Enter in the box before it.
    w->Command1->click();

    EXPECT_EQ(scalar("SELECT Status FROM kamar WHERE nomor = '101'"), QStringLiteral("OOO"));
    // The stored description is the day as dd/mm/yyyy, one blank and the text typed by the clerk.
    EXPECT_EQ(scalar("SELECT keterangan FROM kamar WHERE nomor = '101'"), QStringLiteral("15/03/2024 AC rusak"));
    // The fixture's clock stands at 10:00 and its user is Tester, so the whole log row can be
    // compared as one text. The log writes its date as yyyy-mm-dd, unlike the room's description.
    EXPECT_EQ(scalar("SELECT tanggal || '|' || jam || '|' || \"user\" || '|' || modul || '|' || submodul || '|' || "
                     "keterangan FROM LogActivity_temp"),
              QStringLiteral("2024-03-15|10:00:00|Tester|House Keeping|Status Kamar| Kamar : 101 Status OOO "));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Status kamar 101 Out Of Order (tidak bisa dipakai) ... ")});
    // A window released with deleteLater() disappears only when its deferred delete is handled. No
    // event loop runs in the test, so the event is sent here before asking whether the window is
    // still open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows().isOpen(PassManager::Name));
    ASSERT_NE(housekeeping(), nullptr);
    EXPECT_EQ(housekeeping()->saved, 1);

    // Without a description the date and one blank are stored.
    testsupport::insertRoom(db(), {.nomor = "102", .Status = "VC", .keterangan = "-"});
    w = openOutOfOrder(QStringLiteral("102"));
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    w->Command1->click();
    EXPECT_EQ(scalar("SELECT keterangan FROM kamar WHERE nomor = '102'"), QStringLiteral("15/03/2024 "));
    // The same list is still open, so its counter goes on from 1.
    EXPECT_EQ(housekeeping()->saved, 2);
}

TEST_F(PassManagerTest, AWrongPasswordOnSaveSelectsItAndWritesNothing)
{
    checkedOutStay();
    // Taken once before the loop, because neither action may change anything and both can be
    // compared with the same text.
    const QString before = stayState();
    // Both actions have to treat a wrong password alike, so they share one set of checks and
    // differ only in the opening call and the Save button.
    for (bool outOfOrder : {true, false}) {
        messages.clear();
        // The stay's check-out left the room as VD while this opening says VC. The message
        // expected is still the one about the password, so the password is tested before the
        // status is compared.
        PassManager *w = outOfOrder ? openOutOfOrder() : openCancel();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w->Text8, QStringLiteral("80968"));
        w->Text10->setText(QStringLiteral("AC rusak"));
        (outOfOrder ? w->Command1 : w->Command11)->click();
        EXPECT_EQ(messages.texts(), QStringList{PasswordWrong});
        EXPECT_EQ(QApplication::focusWidget(), w->Text8);
        // The selection lets the next typing replace the wrong password.
        EXPECT_EQ(w->Text8->selectedText(), QStringLiteral("80968"));
        EXPECT_EQ(stayState(), before);
        EXPECT_TRUE(w->isVisible()) << "the window stays for another try";

        w->Command10->click(); // Exit
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(windows().isOpen(PassManager::Name));
    }
    // Neither list may reload for a refused password, nor for leaving with Exit.
    EXPECT_EQ(housekeeping()->saved, 0);
    EXPECT_EQ(cashier()->reloads, 0);

    // No supervisor password at all: the new text, nothing written.
    exec("UPDATE tambahan2 SET nilai2 = '' WHERE kode = 'password'");
    messages.clear();
    PassManager *w = openOutOfOrder();
    // Nothing was typed and the stored hash is an empty text. The two must not match, and an empty
    // hash is reported like a missing one.
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{PasswordNotSet});
    EXPECT_EQ(stayState(), before);
}

TEST_F(PassManagerTest, OutOfOrderOnARoomGoneMeanwhileWritesNothing)
{
    // No room 109 was inserted, so the update finds no row.
    PassManager *w = openOutOfOrder(QStringLiteral("109"));
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    w->Command1->click();
    ASSERT_EQ(messages.texts(), QStringList{ProcessFailed});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    // The log is written together with the room, so a room that was not found leaves no log line
    // either.
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(housekeeping()->saved, 0);

    // A log that cannot be written takes the room's change back with it.
    messages.clear();
    w->Text6->setText(QStringLiteral("101"));
    // The trigger refuses every insert into the log. RAISE(ABORT) undoes only the failing
    // statement, so the change already made to the room goes back only if the action rolls back
    // its whole transaction.
    exec("CREATE TRIGGER refuse_log BEFORE INSERT ON LogActivity_temp BEGIN SELECT RAISE(ABORT, 'forced'); END");
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{ProcessFailed});
    // "VC-" is the status VC joined to the description "-", the values the fixture gave the room.
    EXPECT_EQ(scalar("SELECT Status || keterangan FROM kamar WHERE nomor = '101'"), QStringLiteral("VC-"));
}

// The supervisor's password gives another desk time to check a guest into
// the room the list showed vacant: the room stays occupied, nothing is
// logged, and the housekeeping list reloads to show it.
TEST_F(PassManagerTest, OutOfOrderOverAStatusChangedElsewhereWritesNothing)
{
    PassManager *w = openOutOfOrder(QStringLiteral("101"), QStringLiteral("VC"));
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    w->Text10->setText(QStringLiteral("AC rusak"));

    // A second connection to the same database file, used while the password window is already
    // open with VC as the status shown.
    testsupport::OtherWorkstation deskB(db().databaseName());
    ASSERT_TRUE(deskB.isOpen());
    platform::execSql(deskB.db(), QStringLiteral("UPDATE kamar SET Status = 'OC', keterangan = 'BUDI' WHERE nomor = '101'"));

    w->Command1->click();
    // The save compares the room's present status with the one handed over at opening. OC is not
    // VC, so it is refused even though the password is right.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(" Status kamar sudah diubah dari komputer lain, silakan pilih kembali ... ")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(scalar("SELECT Status || '|' || keterangan FROM kamar WHERE nomor = '101'"), QStringLiteral("OC|BUDI"));
    EXPECT_EQ(logRows(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Another try from here could not succeed, because the status handed over is out of date. So
    // the window closes, where a wrong password would keep it open.
    EXPECT_FALSE(windows().isOpen(PassManager::Name));
    EXPECT_EQ(housekeeping()->saved, 1) << "the list reloads and shows the room occupied";

    // Chosen again with the status now shown, blanks around it as stored, it goes through.
    platform::execSql(deskB.db(), QStringLiteral("UPDATE kamar SET Status = 'VD ' WHERE nomor = '101'"));
    messages.clear();
    // The stored status is now "VD " with a blank after it and the list hands over "VD"; the two
    // count as equal.
    w = openOutOfOrder(QStringLiteral("101"), QStringLiteral("VD"));
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Status kamar 101 Out Of Order (tidak bisa dipakai) ... ")});
    EXPECT_EQ(scalar("SELECT Status FROM kamar WHERE nomor = '101'"), QStringLiteral("OOO"));
}

TEST_F(PassManagerTest, CancelCheckOutReopensTheStayAndReloadsTheCashierList)
{
    checkedOutStay();
    // The values come with stray blanks, as a grid may hand them over, and still have to find the
    // room, the stay and the folio.
    PassManager *w = openCancel(QStringLiteral(" 101 "), QStringLiteral("CI0324070001 "), QStringLiteral(" TG0324070001"));
    ASSERT_NE(w, nullptr);
    // The hidden boxes only show what the cashier list handed over.
    for (QLineEdit *box : {w->Text1, w->Text2, w->Text6})
        box->setText(QStringLiteral("X"));
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    // The three hidden boxes now all contain X, so this only works if the cancel uses the values
    // from the setup.
    w->Command11->click();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Cancel Check Out Berhasil ... ")});
    // The room goes from VD to OD: occupied again, and still dirty.
    EXPECT_EQ(scalar("SELECT Status FROM kamar WHERE nomor = '101'"), QStringLiteral("OD"));
    // Only the status and the check-out time go back. The departure date and the guest's feedback
    // stay as they were.
    EXPECT_EQ(scalar("SELECT status || '|' || IFNULL(waktuCO, 'NULL') || '|' || Tanggal_CO || '|' || feedback "
                     "FROM tamu"),
              QStringLiteral("CI|NULL|2024-03-15|nice stay"));
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(Status) FROM tagihanharian"), QStringLiteral("CI,CI"));
    // The inner query sorts by ID, so the third mark is the line of the other folio.
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(co) FROM (SELECT co FROM tagihan ORDER BY ID)"), QStringLiteral("N,N,Y"))
        << "another folio's line keeps its mark";
    // The log takes the values as handed over, blanks included. " Kamar : " followed by " 101 "
    // and " No : " gives two blanks on each side of the number, and the stay's own blank ends the
    // text.
    EXPECT_EQ(scalar("SELECT modul || '|' || submodul || '|' || keterangan FROM LogActivity_temp"),
              QStringLiteral("Kasir|Cancel C/O| Kamar :  101  No : CI0324070001 "));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows().isOpen(PassManager::Name));
    EXPECT_EQ(cashier()->reloads, 1);
}

TEST_F(PassManagerTest, CancelIsRefusedOnAnOccupiedRoomAndWithoutACheckedOutStay)
{
    checkedOutStay();
    // Each case changes the database, tries one cancel and names the message expected. closes
    // tells whether the window goes away: refusals about the room close it, while a failed process
    // keeps it open.
    struct Case {
        const char *what;
        const char *prepare; // SQL run before the cancel
        const char *room;
        const char *folio;
        QString message;
        bool closes;
    };
    // Shared by several cases. One of them hands over " 101", so the message has to show the room
    // without its blank.
    const QString occupied = QStringLiteral(" Status kamar : 101 Occupied (terisi), tidak bisa cancel Check Out");
    // The room can be refused for its status, for a block or for another in-house stay. A room
    // missing from kamar is reported as occupied too, and a room other than the stay's own counts
    // as changed elsewhere. The last three cases get past those checks and fail in the process
    // itself.
    const Case cases[] = {
        {"room occupied clean", "UPDATE kamar SET Status = 'OC' WHERE nomor = '101'", " 101", "TG0324070001", occupied, true},
        {"room occupied dirty", "UPDATE kamar SET Status = 'OD' WHERE nomor = '101'", "101", "TG0324070001", occupied, true},
        {"room out of order", "UPDATE kamar SET Status = 'OOO' WHERE nomor = '101'", "101", "TG0324070001",
         OutOfOrderRefused, true},
        {"room escaped or not registered", "UPDATE kamar SET Status = 'ENR' WHERE nomor = '101'", "101",
         "TG0324070001",
         QStringLiteral(" Status kamar : 101 ENR-Escape / Not Registered (tidak bisa dipakai), tidak bisa cancel "
                        "Check Out"),
         true},
        {"room cleaned and blocked for an arrival",
         "UPDATE kamar SET Status = 'VC', block = 'RV0324070009' WHERE nomor = '101'", "101", "TG0324070001",
         BlockedRefused, true},
        {"room named by an in-house stay", "INSERT INTO tamu (nokamar, notamu, status, notagihan) "
                                           "VALUES ('101', 'CI9', 'CI', 'TG9')", "101", "TG0324070001", occupied, true},
        {"no such room", "UPDATE tamu SET nokamar = '109'", "109", "TG0324070001",
         QStringLiteral(" Status kamar : 109 Occupied (terisi), tidak bisa cancel Check Out"), true},
        {"the list showed another room", nullptr, "102", "TG0324070001", platform::ChangedElsewhereText, true},
        {"folio without a stay", nullptr, "101", "TG0324079999", ProcessFailed, false},
        {"stay not checked out", "UPDATE tamu SET status = 'CI'", "101", "TG0324070001", ProcessFailed, false},
        {"failure at the folio lines",
         "CREATE TRIGGER refuse_lines BEFORE UPDATE ON tagihan BEGIN SELECT RAISE(ABORT, 'forced'); END", "101",
         "TG0324070001", ProcessFailed, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Never committed, so the case's prepared SQL and its trigger are gone at the end of each
        // turn. The cases rely on this: one moves the stay to room 109, and later ones need it
        // back in 101.
        platform::Transaction undo(db());
        if (c.prepare)
            exec(c.prepare);
        // Read after the preparation, so the comparison shows only what the cancel itself wrote.
        const QString before = stayState();
        messages.clear();
        PassManager *w = openCancel(QString::fromLatin1(c.room), QStringLiteral("CI0324070001"),
                                    QString::fromLatin1(c.folio));
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w->Text8, QStringLiteral("80967"));
        w->Command11->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        // For the trigger case this proves a full rollback: the folio lines refuse their update,
        // and the room, the stay and the daily charges have to be unchanged as well.
        EXPECT_EQ(stayState(), before);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(windows().isOpen(PassManager::Name), !c.closes);
        // Closes the window for the cases that leave it open, so the next one starts without a
        // typed password.
        windows().close(PassManager::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(cashier()->reloads, 0);
}


// The supervisor at another desk (another process) takes the room of a
// checked-out stay out of service while the cancel is being authorised, or
// just after it: whichever commits first stands, and the other is refused.
class CancelCheckOutRace : public PassManagerTest {
protected:
    // Runs the out-of-order in another process and checks its outcome there. The result here only
    // says whether that desk met its expectation, so callers assert it.
    bool outOfOrderElsewhere(OutOfOrderOutcome expected)
    {
        // Copied before the call, so the lambda carries its own value to the other desk and does
        // not reach into this fixture.
        const core::Actor who = actor();
        return testsupport::onOtherDesk(db().databaseName(), [who, expected](const QSqlDatabase &desk) {
            // The other desk always says it was shown VD. Before the cancel that is still true and
            // the call succeeds; afterwards the room is OD and the same call is refused.
            testsupport::deskExpects(users::putRoomOutOfOrder(desk, who, QStringLiteral("101"), QStringLiteral("VD"),
                                                              QStringLiteral("AC rusak"), QDate(2024, 3, 15)) ==
                                         expected,
                                     "out of order");
        });
    }
};

TEST_F(CancelCheckOutRace, ACancelAfterOutOfOrderLeavesTheRoomOutOfService)
{
    checkedOutStay();
    PassManager *w = openCancel();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    // Happens after the password was typed and before Save, the moment when the cancel could still
    // believe the room is free.
    ASSERT_TRUE(outOfOrderElsewhere(OutOfOrderOutcome::Saved));

    w->Command11->click();

    EXPECT_EQ(messages.texts(), QStringList{OutOfOrderRefused});
    // The other desk's description survives as well, so the refused cancel wrote nothing over it.
    EXPECT_EQ(scalar("SELECT Status || '|' || keterangan FROM kamar WHERE nomor = '101'"),
              QStringLiteral("OOO|15/03/2024 AC rusak"));
    EXPECT_EQ(scalar("SELECT status FROM tamu"), QStringLiteral("CO"));
    // The folio's two lines keep their checked-out mark, so the cancel stopped before any part of
    // the stay was reopened.
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(co) FROM tagihan WHERE notagihan = 'TG0324070001'"), QStringLiteral("Y,Y"));
    EXPECT_EQ(cashier()->reloads, 0);
}

// The housekeeper cleans the room and the front desk blocks it for a guest
// arriving today, on another desk, while the cancel is being authorised:
// the guest cannot go back into a room promised to the arrival.
TEST_F(CancelCheckOutRace, ACancelAfterTheRoomWasCleanedAndBlockedForAnArrivalIsRefused)
{
    checkedOutStay();
    // The reservation arrives today, has no room yet ("-") and is not checked in, so the other
    // desk can give it room 101.
    testsupport::insertReservation(db(), {.norsv = "RV0324070009", .nama = "SARI", .tanggal_CI = "2024-03-15",
                                          .Tanggal_CO = "2024-03-16", .nokamar = "-", .Status = "Confirmed",
                                          .Status_CI = "N"});
    PassManager *w = openCancel();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    const core::Actor who = actor();
    ASSERT_TRUE(testsupport::onOtherDesk(db().databaseName(), [who](const QSqlDatabase &desk) {
        // Sets the room to VC on condition that it is still VD, the status this desk was shown.
        testsupport::deskExpects(records::setRoomStatusAsShown(desk, QStringLiteral("101"), QStringLiteral("VC"),
                                                               QString(), QStringLiteral("VD")) ==
                                     records::RoomStatusWrite::Changed,
                                 "clean");
        // The block follows the cleaning on the same desk, so by the time Save is clicked the room
        // is both clean and promised to the reservation.
        testsupport::deskExpects(records::blockRoom(desk, who, QStringLiteral("RV0324070009"), QStringLiteral("101"),
                                                     QStringLiteral("-")) ==
                                     records::BlockOutcome::Done,
                                 "block");
    }));
    // Taken after the other desk has finished, so its own writes are part of the starting point
    // and only the cancel's would show.
    const QString before = stayState();

    w->Command11->click();

    // VC alone is not among the statuses that refuse a cancel in these tests; the message names
    // the reservation, so the block is what stops it.
    EXPECT_EQ(messages.texts(), QStringList{BlockedRefused});
    EXPECT_EQ(stayState(), before);
    // The block is read here because stayState() leaves that column out.
    EXPECT_EQ(scalar("SELECT Status || '|' || block FROM kamar WHERE nomor = '101'"), QStringLiteral("VC|RV0324070009"));
    EXPECT_EQ(scalar("SELECT status FROM tamu"), QStringLiteral("CO"));
    EXPECT_EQ(cashier()->reloads, 0);
}

TEST_F(CancelCheckOutRace, OutOfOrderAfterTheCancelFindsTheGuestBack)
{
    checkedOutStay();
    PassManager *w = openCancel();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Text8, QStringLiteral("80967"));
    w->Command11->click();
    // An ASSERT, because the rest of the test means nothing unless the cancel went through.
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral(" Cancel Check Out Berhasil ... ")});

    // The room is OD by now, not the VD the other desk was shown, so its out-of-order is refused
    // and the returned guest keeps the room.
    ASSERT_TRUE(outOfOrderElsewhere(OutOfOrderOutcome::ChangedElsewhere));
    EXPECT_EQ(scalar("SELECT Status FROM kamar WHERE nomor = '101'"), QStringLiteral("OD"));
    EXPECT_EQ(scalar("SELECT status FROM tamu"), QStringLiteral("CI"));
}

} // namespace
