/*
 * Runs the program from startProgram onwards and works its windows with clicks and keys, as a user
 * would. The login window leads to the main window, whose area holds the dashboard of tiles, and
 * menu entries and tiles open further windows according to the user's rights flag. Windows are
 * found by name in the shared registry, probes stand in for some of them and record what they were
 * told, and message boxes are collected in a recorder instead of waiting for an answer. The end of
 * the program arrives as a ProgramEnded exception. Registry and login state are shared, so the
 * order of registering, adding users and starting matters.
 */
#include "core/connection.h"
#include "core/corewindows.h"
#include "core/frmfirstuser.h"
#include "core/frmuser.h"
#include "core/hotelname.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "core/rights.h"
#include "core/shell.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/failure.h"
#include "platform/splash.h"
#include "platform/totalbox.h"
#include "platform/windowregistry.h"
#include "probewindow.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/workstation.h"
#include "testusers.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

using platform::windows;
using testsupport::probe;

// Title expected on the login messages; the question before quitting carries another one.
const QString Pesan = QStringLiteral("Pesan");

// Windows of later subsystems that these tests open, as stand-ins.
const QStringList Probes = {QStringLiteral("MemberList"), QStringLiteral("daftarReservasi"),
                            QStringLiteral("aDeposit"),   QStringLiteral("statistik"),
                            QStringLiteral("hotelid"),    QStringLiteral("frmHeader"),
                            QStringLiteral("tipekamar"),  QStringLiteral("daftarsegmen"),
                            QStringLiteral("Laporan"),     QStringLiteral("datatamu")};

// Registers the windows and adds one user who can log in and one of group 'b' who cannot. The
// program is not started yet, so a test can still change the database first.
class LoginWindow : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        testsupport::logOut();
        // Windows are opened by name, so the names must be registered before startProgram or a
        // menu entry asks for them.
        platform::registerPlatformWindows(windows());
        core::registerCoreWindows(windows());
        for (const QString &p : Probes)
            testsupport::registerProbe(p);
        testsupport::addUser(db(), QStringLiteral("Budi"), QStringLiteral("B1"), QStringLiteral("Rahasia1"));
        testsupport::addUser(db(), QStringLiteral("Sari"), QStringLiteral("S1"), QStringLiteral("abc"),
                             QString(59, QLatin1Char('1')), QStringLiteral("b"));
    }

    core::frmuser *start()
    {
        // The result may be null or a hidden window: without any login user the program shows the
        // first-user window instead. Callers therefore assert on what they get.
        core::startProgram();
        auto *w = windows().find<core::frmuser>(QStringLiteral("frmuser"));
        // Focus is only reported for an active window, so the tests that look at focusWidget need
        // this wait. An EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        if (w && w->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // Logs in through the window as a user with the given rights.
    core::MDIForm1 *loginWith(const QString &flag)
    {
        // Adds R1 on each call, so a test that logs in more than once has to delete that row in
        // between.
        testsupport::addUser(db(), QStringLiteral("Rina"), QStringLiteral("R1"), QStringLiteral("pw"), flag);
        core::frmuser *w = start();
        w->txtuser->setText(QStringLiteral("Rina"));
        w->txtpassword->setText(QStringLiteral("pw"));
        w->Command1->click();
        // Looked up after the click rather than assumed, so the caller's null check tells whether
        // the login went through.
        return windows().find<core::MDIForm1>(QStringLiteral("MDIForm1"));
    }

    core::Menu *dashboard() const { return windows().find<core::Menu>(QStringLiteral("Menu")); }
};

TEST_F(LoginWindow, GrantedLoginOpensTheMainWindowWithHotelAndUser)
{
    // Must precede the start, so that the main window finds this name when it fills its band.
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = 'HOTEL MAWAR'"));
    core::frmuser *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Login"));
    EXPECT_TRUE(windows().isOpen(QStringLiteral("frmSplash")));
    EXPECT_EQ(w->txtuser->maxLength(), 20);
    EXPECT_EQ(w->txtpassword->maxLength(), 10);
    EXPECT_EQ(w->txtpassword->echoMode(), QLineEdit::Password);
    // The masking character comes from the style, not from the line edit, so the style has to be
    // asked for it.
    EXPECT_EQ(w->txtpassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w->txtpassword),
              '*');
    EXPECT_EQ(QApplication::focusWidget(), w->txtuser);

    QTest::keyClicks(w->txtuser, QStringLiteral("  Budi  "));
    // Return in the name field only moves on to the password; Return in the password field submits
    // the login.
    QTest::keyClick(w->txtuser, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtpassword);
    QTest::keyClicks(w->txtpassword, QStringLiteral("Rahasia1"));
    QTest::keyClick(w->txtpassword, Qt::Key_Return);

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(windows().isOpen(QStringLiteral("frmuser")));
    auto *main = windows().find<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMaximized());
    // Restored, it stands in the middle of the screen.
    EXPECT_LE((main->normalGeometry().center() - main->screen()->availableGeometry().center()).manhattanLength(), 40);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvantis Hotel"));
    EXPECT_EQ(main->Label4->text(), QStringLiteral("HOTEL MAWAR"));
    // The name appears as it was typed, blanks included, while the dashboard shows the id from the
    // database.
    EXPECT_EQ(main->Text2->text(), QStringLiteral("  Budi  "));
    // A constant date and time can be expected because the tests run on a fixed clock.
    EXPECT_EQ(main->Label3->text(), QStringLiteral("Jumat, 15 Maret 2024"));
    // Called directly, so the test does not wait for the timer to tick.
    main->Timer1_Timer();
    EXPECT_EQ(main->Label2->text(), QStringLiteral("10:00:00"));

    core::Menu *menu = dashboard();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_NE(windows().frameOf(QStringLiteral("Menu")), nullptr);
    // The dashboard is not a window of its own: its frame lies in the main window's area.
    EXPECT_EQ(windows().frameOf(QStringLiteral("Menu"))->mdiArea(), main->mdiArea);
    EXPECT_EQ(menu->Text1->text(), QStringLiteral("B1"));

    const core::LoginState &s = core::LoginState::instance();
    EXPECT_EQ(s.userName(), QStringLiteral("  Budi  "));
    EXPECT_EQ(s.userId(), QStringLiteral("B1"));
}

// A hotel name of 42 characters and a user name of full length (20) show
// whole in the band, the name beside the logo and the date, clock and user,
// over none of them.
TEST_F(LoginWindow, ALongHotelNameAndAFullLengthUserNameShowWholeInTheBand)
{
    const QString hotel = QStringLiteral("GRAND PARAHYANGAN CONVENTION & RESORT HTL.");
    // Twenty of the widest letter: the longest a user's name takes, at its widest.
    const QString user(20, QLatin1Char('W'));
    // Guards the test data: a shorter hotel or user name would let the width checks pass without
    // testing the extreme case.
    ASSERT_EQ(hotel.size(), 42);
    ASSERT_EQ(user.size(), 20);
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = ?"), {hotel});
    testsupport::addUser(db(), user, QStringLiteral("MW"), QStringLiteral("pw"));
    core::frmuser *w = start();
    ASSERT_NE(w, nullptr);
    w->txtuser->setText(user);
    w->txtpassword->setText(QStringLiteral("pw"));
    w->Command1->click();
    auto *main = windows().find<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_NE(main, nullptr);
    // Fills the clock before anything is measured, and the event run after it lets pending layout
    // settle; earlier the geometry could still be that of an unfinished band.
    main->Timer1_Timer();
    QApplication::processEvents();

    EXPECT_EQ(main->Label4->text(), hotel);
    // Measured in the font the label has at this moment, so a reduced type size is allowed as long
    // as the whole name fits.
    EXPECT_LE(QFontMetrics(main->Label4->font()).horizontalAdvance(hotel), main->Label4->contentsRect().width());
    for (QWidget *other : std::initializer_list<QWidget *>{main->Image1, main->Label2, main->Label3, main->Text2})
        EXPECT_FALSE(main->Label4->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    EXPECT_EQ(main->Text2->text(), user);
    EXPECT_LE(platform::widthToShowWhole(main->Text2, user), main->Text2->width());
    // With the cursor at the end, a line edit may scroll and hide the start of a long text.
    EXPECT_EQ(main->Text2->cursorPosition(), 0);
    // The clock and the date keep their own room.
    for (QLabel *label : {main->Label2, main->Label3})
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << label->objectName().toStdString();

    // A short name keeps the band's own type.
    core::HotelName::instance().announce(QStringLiteral("HOTEL MAWAR"));
    // The announcement reaches a main window that is already open, and the type size is settled
    // anew: a smaller size left over from the 42-character name would fail the next check.
    EXPECT_EQ(main->Label4->text(), QStringLiteral("HOTEL MAWAR"));
    EXPECT_EQ(main->Label4->font().pointSizeF(), 18);
}

// A list opened from the menu stays above the main window: a click on the
// main window does not hide it.
TEST_F(LoginWindow, WindowsOpenedFromTheMenuStayAboveTheMainWindow)
{
    core::MDIForm1 *main = loginWith(QString(59, QLatin1Char('1')));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    main->choose(QStringLiteral("tb"));
    QWidget *list = windows().find(QStringLiteral("daftarReservasi"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    // A widget can have a parent and still be a top-level window, and both are wanted here: the
    // parent ties it to the main window without putting it inside.
    EXPECT_TRUE(list->isWindow());
    EXPECT_EQ(list->parentWidget(), main);
    ASSERT_NE(list->windowHandle(), nullptr);
    // The window system keeps a transient window above its transient parent. Both native handles
    // exist only once the windows are created, hence the waits above.
    EXPECT_EQ(list->windowHandle()->transientParent(), main->windowHandle());
}

TEST_F(LoginWindow, RefusedLoginsSayWhyAndPutTheFocusBack)
{
    core::frmuser *w = start();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char *name, *password;
        QString text;
        platform::MsgIcon icon;
        int beeps;
        bool focusInName;
    };
    // Empty fields bring an icon and a beep, and the focus goes to the name even if the password
    // is the missing one. A wrong password is the one case that returns to the password field.
    const Case cases[] = {
        {"Budi", "", QStringLiteral("User dan Password harus diisi !"), platform::MsgIcon::Information, 1, true},
        {"", "Rahasia1", QStringLiteral("User dan Password harus diisi !"), platform::MsgIcon::Information, 1, true},
        {"   ", "Rahasia1", QStringLiteral("User tidak terdaftar ! "), platform::MsgIcon::None, 0, true},
        {"Budi", "RAHASIA1", QStringLiteral("Password salah ! "), platform::MsgIcon::None, 0, false},
        {"Sari", "abc", QStringLiteral("User tidak terdaftar ! "), platform::MsgIcon::None, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps earlier messages and beeps, so without this the counts below would
        // add up over the cases.
        messages.clear();
        w->txtuser->setText(QString::fromUtf8(c.name));
        w->txtpassword->setText(QString::fromUtf8(c.password));
        // Takes the focus away from both fields first, so finding it in one of them proves that
        // the refusal moved it there.
        w->Command1->setFocus();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, c.text);
        EXPECT_EQ(messages.last().title, Pesan);
        EXPECT_EQ(messages.last().icon, c.icon);
        EXPECT_EQ(messages.beeps, c.beeps);
        QLineEdit *focus = c.focusInName ? w->txtuser : w->txtpassword;
        EXPECT_EQ(QApplication::focusWidget(), focus);
        // After a failed lookup or a wrong password the whole entry is selected, so the next
        // typing replaces it.
        if (c.beeps == 0) {
            EXPECT_EQ(focus->selectedText(), focus->text());
        }
    }
    EXPECT_TRUE(windows().isOpen(QStringLiteral("frmuser")));
    EXPECT_FALSE(windows().isOpen(QStringLiteral("MDIForm1")));
    EXPECT_FALSE(core::LoginState::instance().loggedIn());
}

TEST_F(LoginWindow, AFailingCheckIsReportedAndTheLoginWaits)
{
    core::frmuser *w = start();
    ASSERT_NE(w, nullptr);
    // Shortens the wait for a locked database, so the first fault gives up soon instead of holding
    // up the test.
    testsupport::setBusyWait(db(), 50);
    // Two kinds of failure, one from a lock held elsewhere and one from a missing table, must end
    // in the same message and leave the login window usable.
    const struct {
        const char *name;
        std::function<void(testsupport::OtherWorkstation &)> spoil;
    } faults[] = {
        {"another workstation holds the file", [](testsupport::OtherWorkstation &o) { o.holdAll(); }},
        {"the users cannot be read",
         [this](testsupport::OtherWorkstation &) {
             // Unlike the lock, this outlasts its round and is undone by the rename after the
             // loop.
             platform::execSql(db(), QStringLiteral("ALTER TABLE user1 RENAME TO user1_gone"));
         }},
    };
    for (const auto &f : faults) {
        SCOPED_TRACE(f.name);
        messages.clear();
        {
            // Lives only in this block, so the other workstation is gone before the next fault
            // alters the table.
            testsupport::OtherWorkstation other(core::hotelDatabaseFile());
            f.spoil(other);
            w->txtuser->setText(QStringLiteral("Budi"));
            w->txtpassword->setText(QStringLiteral("Rahasia1"));
            QTest::mouseClick(w->Command1, Qt::LeftButton);
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, platform::DatabaseFailedText);
        EXPECT_EQ(messages.last().title, Pesan);
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
        EXPECT_TRUE(windows().isOpen(QStringLiteral("frmuser")));
        EXPECT_FALSE(core::LoginState::instance().loggedIn());
    }
    // Mended, the same login goes through.
    platform::execSql(db(), QStringLiteral("ALTER TABLE user1_gone RENAME TO user1"));
    messages.clear();
    // Name and password are not entered again: both fields still hold the values of the failed
    // attempt.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(core::LoginState::instance().loggedIn());
}

TEST_F(LoginWindow, CancelEndsTheProgram)
{
    core::frmuser *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(windows().isOpen(QStringLiteral("frmSplash")));
    // The exception passes out through click(), so the test can see the end of the program and
    // carry on.
    EXPECT_THROW(w->Command2->click(), platform::ProgramEnded);
}

TEST_F(LoginWindow, NoRightsSwitchesEverythingGovernedOff)
{
    core::MDIForm1 *main = loginWith(QString(59, QLatin1Char('0')));
    ASSERT_NE(main, nullptr);
    const core::LoginState &s = core::LoginState::instance();

    int entriesOff = 0;
    // The rights table itself drives the check. A position without a menu entry skips the first
    // part, but its right must be refused all the same.
    for (const core::RightEffect &r : core::rightsTable()) {
        if (r.menuEntry) {
            ++entriesOff;
            EXPECT_FALSE(main->entry(QString::fromLatin1(r.menuEntry))->isEnabled()) << r.menuEntry;
        }
        EXPECT_FALSE(core::flagGrants(s.flag(), r.position)) << r.position;
    }
    // Pins the number of governed entries. An empty or shortened table would otherwise pass the
    // loop unnoticed.
    EXPECT_EQ(entriesOff, 28);
    core::Menu *menu = dashboard();
    // Overlay n covers tile n - 10, so 11 lies over tile 1 and 20 over tile 10.
    for (int n = 11; n <= 20; ++n)
        EXPECT_TRUE(menu->overlay(n)->isVisible()) << n;

    // Governed entries and covered tiles do nothing, however they are reached.
    main->choose(QStringLiteral("tb"));
    main->choose(QStringLiteral("hotelid"));
    main->choose(QStringLiteral("nm"));
    main->choose(QStringLiteral("tk"));
    // Goes past the overlay and calls the handler directly, which must check the right itself.
    menu->tileClicked(1);
    menu->tileClicked(10);
    const QPoint centre = menu->tile(1)->geometry().center();
    // The overlay is what the mouse meets at the middle of the tile, so a real click never gets to
    // the tile below.
    EXPECT_EQ(menu->childAt(centre), menu->overlay(11));
    QTest::mouseClick(menu->overlay(11), Qt::LeftButton);
    for (const QString &p : Probes)
        EXPECT_FALSE(windows().isOpen(p)) << p.toStdString();

    // What no right governs still works.
    EXPECT_TRUE(main->entry(QStringLiteral("sht"))->isEnabled()); // itself on, below "Setup"
    for (const char *e : {"dm", "if", "ro", "kl"})
        EXPECT_TRUE(main->entry(QString::fromLatin1(e))->isEnabled()) << e;
    main->entry(QStringLiteral("dm"))->trigger();
    EXPECT_TRUE(windows().isOpen(QStringLiteral("MemberList")));

    // The splash window belongs to the start of the program. It is closed first so that finding it
    // afterwards proves the menu entry opened it.
    windows().close(QStringLiteral("frmSplash"));
    main->entry(QStringLiteral("if"))->trigger();
    auto *splash = windows().find<platform::frmSplash>(QStringLiteral("frmSplash"));
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Label3->text(), QStringLiteral("1"));

    testsupport::setSetting(db(), QStringLiteral("remoteurl"), 0, QStringLiteral("https://support.example.com/remote"));
    testsupport::UrlCatcher browser;
    // While this handler is set, Qt hands https addresses to the catcher instead of a browser. It
    // is removed right after use, since the catcher is local to this test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    main->entry(QStringLiteral("ro"))->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.at(0), QUrl(QStringLiteral("https://support.example.com/remote")));

    // Quitting from the menu asks first: "No" leaves the main window standing, and "Yes" ends the
    // program.
    messages.answerNo();
    main->entry(QStringLiteral("kl"))->trigger();
    EXPECT_EQ(messages.last().text, QStringLiteral("Ingin Mengakhiri Corvantis Hotel?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_TRUE(main->isVisible());
    messages.answerYes();
    EXPECT_THROW(main->entry(QStringLiteral("kl"))->trigger(), platform::ProgramEnded);
}

TEST_F(LoginWindow, SinglePositionsAndShortStrings)
{
    // Positions count from 1 and string indexes from 0, so flagWithout({7}) clears f[6] and leaves
    // the other 58 rights on.
    auto flagWithout = [](std::initializer_list<int> positions) {
        QString f(59, QLatin1Char('1'));
        for (int p : positions)
            f[p - 1] = QLatin1Char('0');
        return f;
    };
    struct Case {
        QString flag;
        QStringList off;
        QStringList on;
        QList<int> overlays;
    };
    // Position 7 closes "tb" and covers tile 1 through overlay 11, 46 closes an entry without
    // covering a tile, and 29 does neither. In the last case the flag ends after 12 characters:
    // every position beyond the end counts as refused, while "tb" at position 7 stays on.
    const Case cases[] = {
        {flagWithout({7}), {QStringLiteral("tb")}, {QStringLiteral("df"), QStringLiteral("st")}, {11}},
        {flagWithout({46}), {QStringLiteral("st")}, {QStringLiteral("nm"), QStringLiteral("tb")}, {}},
        {flagWithout({57}), {QStringLiteral("Lp")}, {QStringLiteral("st")}, {16}},
        {flagWithout({29}), {}, {QStringLiteral("tb"), QStringLiteral("st")}, {}},
        {QStringLiteral("111111111111"), {QStringLiteral("ta"), QStringLiteral("df"), QStringLiteral("st")},
         {QStringLiteral("tb")}, {12, 13, 14, 15, 16, 17, 18, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag.toStdString());
        // loginWith adds R1 again in every round; in the first round there is nothing to delete.
        platform::execSql(db(), QStringLiteral("DELETE FROM user1 WHERE user_id = 'R1'"));
        core::MDIForm1 *main = loginWith(c.flag);
        ASSERT_NE(main, nullptr);
        for (const QString &e : c.off)
            EXPECT_FALSE(main->entry(e)->isEnabled()) << e.toStdString();
        for (const QString &e : c.on)
            EXPECT_TRUE(main->entry(e)->isEnabled()) << e.toStdString();
        core::Menu *menu = dashboard();
        // Checks all ten overlays against the list, so one that shows without being expected fails
        // as well.
        for (int n = 11; n <= 20; ++n)
            EXPECT_EQ(menu->overlay(n)->isVisible(), c.overlays.contains(n)) << n;
        // Deleting a window also deletes its children, and some of those may be in this list. A
        // QPointer turns null when its window goes, and deleting null does nothing.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            open << w;
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        // The state survives the windows, so the next round must not start out logged in.
        testsupport::logOut();
    }
}

TEST_F(LoginWindow, TilesOpenTheirWindowsAndKeepTheirRights)
{
    // Position 29 (K29) and 59 (chkRoomS) refused: both tiles still open,
    // but Add stays as the deposit window's own load leaves it and the
    // statistics are switched off.
    QString flag(59, QLatin1Char('1'));
    // Indexes 28 and 58 are positions 29 and 59.
    flag[28] = QLatin1Char('0');
    flag[58] = QLatin1Char('0');
    core::MDIForm1 *main = loginWith(flag);
    ASSERT_NE(main, nullptr);
    core::Menu *menu = dashboard();

    QTest::mouseClick(menu->tile(10), Qt::LeftButton);
    ASSERT_NE(probe(QStringLiteral("aDeposit")), nullptr);
    ASSERT_TRUE(probe(QStringLiteral("aDeposit"))->deposit.has_value());
    // The deposit window opens in spite of the missing right and is told to leave Add alone, so
    // the right limits the window and not the tile.
    EXPECT_FALSE(probe(QStringLiteral("aDeposit"))->deposit->enableAdd);
    EXPECT_TRUE(probe(QStringLiteral("aDeposit"))->deposit->hideSubmit);

    QTest::mouseClick(menu->tile(9), Qt::LeftButton);
    ASSERT_NE(probe(QStringLiteral("statistik")), nullptr);
    // The probe holds a value here because the right is refused; with full rights the statistics
    // window is told nothing.
    ASSERT_TRUE(probe(QStringLiteral("statistik"))->statistics.has_value());
    EXPECT_TRUE(probe(QStringLiteral("statistik"))->statistics->disableStatistics);

    QTest::mouseClick(menu->tile(6), Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(QStringLiteral("Laporan")));

    // The menu's Segmentation makes Add and Delete of the segment list visible.
    main->choose(QStringLiteral("sg"));
    ASSERT_NE(probe(QStringLiteral("daftarsegmen")), nullptr);
    EXPECT_TRUE(probe(QStringLiteral("daftarsegmen"))->segments->showAddDelete);

    // A tile or entry whose window is not built yet does nothing.
    EXPECT_FALSE(main->entry(QStringLiteral("ke"))->isEnabled());
    QTest::mouseClick(menu->tile(7), Qt::LeftButton);
    EXPECT_FALSE(windows().isOpen(QStringLiteral("tutuphari")));
}

// A tile opens on a press and a release on it, or from the keyboard; each
// carries its own picture and its label as its accessible name.
TEST_F(LoginWindow, TilesOpenOnAClickOrAKeyAndCarryTheirLabels)
{
    core::MDIForm1 *main = loginWith(QString(59, QLatin1Char('1')));
    ASSERT_NE(main, nullptr);
    core::Menu *menu = dashboard();

    QTest::mousePress(menu->tile(6), Qt::LeftButton);
    // The press alone must not open anything; the window may come only with the release.
    EXPECT_FALSE(windows().isOpen(QStringLiteral("Laporan")));
    QTest::mouseRelease(menu->tile(6), Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(QStringLiteral("Laporan")));

    QTest::keyClick(menu->tile(9), Qt::Key_Space);
    EXPECT_NE(probe(QStringLiteral("statistik")), nullptr);
    QTest::keyClick(menu->tile(10), Qt::Key_Return);
    EXPECT_NE(probe(QStringLiteral("aDeposit")), nullptr);

    // In tile order, so tile n has the label at index n - 1.
    const QStringList labels = {"Booking", "Guest In House", "Cashier", "Housekeeping", "Petty Cash",
                                "Report", "EOD", "Export", "Statistic", "Deposit"};
    // Equal pictures collapse into one entry, so ten entries at the end mean ten different
    // pictures.
    QSet<QByteArray> pictures;
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(menu->tile(n)->accessibleName(), labels.at(n - 1)) << n;
        EXPECT_TRUE(menu->tile(n)->focusPolicy() & Qt::TabFocus) << n;
        const QImage image = menu->tile(n)->pixmap().toImage();
        // The picture in the upper part, white on the tile's ground.
        const QImage upper = image.copy(0, 0, image.width(), image.height() * 2 / 3);
        // The bytes are copied because the image they belong to is gone after this round. Only the
        // upper two thirds are compared, since differing labels below would make even equal
        // pictures look different.
        pictures.insert(QByteArray(reinterpret_cast<const char *>(upper.constBits()), upper.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 10);
    // Tab goes from tile to tile in the order they stand.
    QWidget *next = menu->tile(1)->nextInFocusChain();
    // The focus chain also holds widgets that Tab skips, and these are passed over. The chain is a
    // ring and tile 1 accepts Tab, so the search ends there at the latest.
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, menu->tile(2));
}

TEST_F(LoginWindow, FullRightsOnTheDepositAndStatisticTiles)
{
    core::MDIForm1 *main = loginWith(QString(59, QLatin1Char('1')));
    ASSERT_NE(main, nullptr);
    core::Menu *menu = dashboard();
    menu->tileClicked(10);
    ASSERT_TRUE(probe(QStringLiteral("aDeposit"))->deposit.has_value());
    EXPECT_TRUE(probe(QStringLiteral("aDeposit"))->deposit->enableAdd);
    menu->tileClicked(9);
    ASSERT_NE(probe(QStringLiteral("statistik")), nullptr);
    // Nothing was passed to the statistics window, so with the right granted it stays as it
    // opened.
    EXPECT_FALSE(probe(QStringLiteral("statistik"))->statistics.has_value());
    // "Room Info" shows the status board as it is.
    EXPECT_TRUE(main->entry(QStringLiteral("sk"))->isEnabled());
}

TEST_F(LoginWindow, TheDashboardKeepsFillingTheMainWindow)
{
    core::MDIForm1 *main = loginWith(QString(59, QLatin1Char('1')));
    ASSERT_NE(main, nullptr);
    QMdiSubWindow *frame = windows().frameOf(QStringLiteral("Menu"));
    ASSERT_NE(frame, nullptr);
    // All three conditions are needed: a frame can report itself maximized and still keep an older
    // size after the area around it has changed.
    const auto fills = [&] {
        return frame->isVisible() && frame->isMaximized() && frame->geometry() == main->mdiArea->viewport()->rect();
    };
    EXPECT_TRUE(fills());

    // Another window inside the main window's area, opened and closed
    // again, leaves the dashboard as it was.
    windows().add(QStringLiteral("frmchild"), [] { return new testsupport::ProbeWindow; }, platform::Placement::Child);
    windows().show(QStringLiteral("frmchild"));
    EXPECT_TRUE(fills());
    windows().close(QStringLiteral("frmchild"));
    // Objects given to deleteLater wait for the event loop, which does not run here. Sending these
    // events by hand removes the closed frame before the list of subwindows is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fills());
    EXPECT_EQ(main->mdiArea->subWindowList(), QList<QMdiSubWindow *>{frame});
}

TEST_F(LoginWindow, HoverBordersFollowTheMouse)
{
    ASSERT_NE(loginWith(QString(59, QLatin1Char('1'))), nullptr);
    core::Menu *menu = dashboard();
    // Sends the move straight to the widget, so the result does not depend on where the real
    // pointer stands.
    auto move = [](QWidget *w, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    move(menu->tile(1), QPoint(5, 5));
    move(menu->tile(2), QPoint(5, 5));
    // Tile 1 keeps its border although the mouse has gone on to tile 2. The borders are cleared
    // when the mouse moves over the dashboard's own ground, as the next step shows.
    EXPECT_EQ(menu->tile(1)->frameShape(), QFrame::Box);
    EXPECT_EQ(menu->tile(2)->frameShape(), QFrame::Box);
    EXPECT_EQ(menu->tile(3)->frameShape(), QFrame::NoFrame);
    move(menu, QPoint(5, 5));
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(menu->tile(n)->frameShape(), QFrame::NoFrame) << n;
}

TEST_F(LoginWindow, RemoteOnlineOpensOnlyAWebAddressFromTheSetting)
{
    // A new database comes with an address to change.
    EXPECT_TRUE(core::remoteSupportAddress(db()).isValid());

    core::MDIForm1 *main = loginWith(QString(59, QLatin1Char('1')));
    ASSERT_NE(main, nullptr);
    testsupport::UrlCatcher browser;
    // The file scheme is caught as well, so a wrongly accepted setting shows up in the test
    // instead of opening something on the machine.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    // The settings stand for a missing row, an address that is not a web address, an empty text
    // and plain words without a scheme. All must end in the same message.
    for (const QVariant &setting : {QVariant(), QVariant(QStringLiteral("file:///bin/sh")), QVariant(QString()),
                                    QVariant(QStringLiteral("support page"))}) {
        // Removes the address a new database comes with, and later the one from the previous
        // round, so each round sees its own setting alone.
        platform::execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'remoteurl'"));
        if (!setting.isNull())
            testsupport::setSetting(db(), QStringLiteral("remoteurl"), 0, setting);
        messages.clear();
        main->choose(QStringLiteral("ro"));
        EXPECT_EQ(messages.last().text, QStringLiteral("Alamat Remote Online belum diatur !"));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The message alone would not rule out that an address was opened as well.
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(LoginWindow, ClosingTheMainWindowEndsTheProgramWithoutAsking)
{
    core::MDIForm1 *main = loginWith(QString(59, QLatin1Char('1')));
    ASSERT_NE(main, nullptr);
    // Closing the window ends the program at once, whereas the menu entry for quitting asks before
    // it does.
    EXPECT_THROW(main->close(), platform::ProgramEnded);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LoginWindow, FirstStartCreatesTheFirstUserWhoThenLogsIn)
{
    // Removes the fixture's users, so the start finds nobody who could log in and turns to the
    // first-user window.
    platform::execSql(db(), QStringLiteral("DELETE FROM user1"));
    core::startProgram();
    // The login window is already open under its name but stays hidden until the first user
    // exists.
    EXPECT_FALSE(windows().find(QStringLiteral("frmuser"))->isVisible());
    auto *first = windows().find<core::frmFirstUser>(QStringLiteral("frmFirstUser"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isVisible());

    first->txtuser->setText(QStringLiteral("Admin"));
    first->txtid->setText(QStringLiteral("01"));
    first->txtpassword->setText(QStringLiteral("Kunci7"));
    first->txtpassword2->setText(QStringLiteral("Kunci8"));
    first->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Ulangi pengisian password !"));
    // Both password fields are emptied after a mismatch, while name and id stay: the second
    // attempt below fills in the passwords alone.
    EXPECT_TRUE(first->txtpassword->text().isEmpty());
    EXPECT_TRUE(first->txtpassword2->text().isEmpty());

    first->txtpassword->setText(QStringLiteral("Kunci7"));
    first->txtpassword2->setText(QStringLiteral("Kunci7"));
    first->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Nama User / Pemakai Berhasil ditambahkan... "));
    EXPECT_FALSE(windows().isOpen(QStringLiteral("frmFirstUser")));

    const QString stored = platform::scalarSql(db(), QStringLiteral("SELECT Password FROM user1")).toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Kunci7")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));

    auto *login = windows().find<core::frmuser>(QStringLiteral("frmuser"));
    ASSERT_NE(login, nullptr);
    // The same login window now comes forward by itself, without a second start of the program.
    ASSERT_TRUE(login->isVisible());
    login->txtuser->setText(QStringLiteral("Admin"));
    login->txtpassword->setText(QStringLiteral("Kunci7"));
    login->Command1->click();
    auto *main = windows().find<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->Text2->text(), QStringLiteral("Admin"));
    // The first user receives all 59 rights, so somebody can work with the whole menu from the
    // beginning.
    EXPECT_EQ(core::LoginState::instance().flag(), QString(59, QLatin1Char('1')));
}

TEST_F(LoginWindow, CancellingTheFirstUserEndsTheProgram)
{
    platform::execSql(db(), QStringLiteral("DELETE FROM user1"));
    core::startProgram();
    auto *first = windows().find<core::frmFirstUser>(QStringLiteral("frmFirstUser"));
    ASSERT_NE(first, nullptr);
    // Without a first user nobody could log in, so cancelling here leads to the end of the program
    // and not to the login window.
    EXPECT_THROW(first->Command2->click(), platform::ProgramEnded);
}

} // namespace
