// The Guest In House list driven as the front desk uses it.
#include "frontoffice/datatamu.h"

#include "core/corewindows.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "frontoffice/datatamulist.h"
#include "frontoffice/registration.h"
#include "handoffs/dldlock.h"
#include "handoffs/dleguard.h"
#include "handoffs/dlguardy8.h"
#include "handoffs/dlonindo.h"
#include "handoffs/dlxeeder.h"
#include "keycardstandin.h"
#include "handoffs/datatamu.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/login.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using frontoffice::datatamu;
using platform::windows;
namespace Col = records::StayCol;

namespace {

// Tests compare cell backgrounds with this exact colour. For an unpainted cell they check that the
// grid holds no valid background colour at all, rather than looking for white.
const QColor Painted(255, 192, 192);

// A stay in house from the March day, for the nights given.
records::Stay stay(const char *notamu, const char *room, const char *name, int marchDay, int nights = 2,
                   std::optional<int> pax = 1)
{
    // The check-out date is worked out from the check-in and the nights, so the dates and lama
    // agree: day 14 with 2 nights ends on 16 March. The status keeps the record's default, which
    // the list counts as in house. The bill number follows the guest number, so T1 is billed as
    // BL-T1.
    records::Stay s;
    s.notamu = QString::fromLatin1(notamu);
    s.nokamar = QString::fromLatin1(room);
    s.nama = QString::fromLatin1(name);
    s.notagihan = QStringLiteral("BL-") + s.notamu;
    s.tanggal_CI = QDate(2024, 3, marchDay);
    s.Tanggal_CO = s.tanggal_CI.addDays(nights);
    s.lama = nights;
    s.pax = pax;
    s.WaktuCI = QTime(9, 5, 7);
    return s;
}

// Sets both the status and the check-out time, because the list reads them separately: the status
// decides the counts and the time decides the paint. The stay is taken by value, so the caller's
// record is unchanged.
records::Stay checkedOut(records::Stay s)
{
    s.status = records::CheckedOut;
    s.waktuCO = QTime(11, 30);
    return s;
}

// Fixture for driving the real window against the test database. A test adds its stays first and
// then calls open(), as the list is read when the window opens; stays added later show up after a
// reload. The grid, the fields and the recorded messages are then compared. The expected day
// counts rest on a current date of 15 March 2024.
class GuestInHouse : public testsupport::HotelTest {
protected:
    // The base set-up runs first. The front office windows have to be registered before open() can
    // show one by its name.
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
    }

    void add(const records::Stay &s) { records::addStay(db(), s); }
    // Used for what records::addStay does not cover here: settings rows, renamed tables and column
    // values such as a blank check-out time. The values are bound in order to the question marks
    // in the statement.
    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }

    // Shows the window and then looks it up by name, so the test holds the registry's own window.
    // Tests that close it call open() again for a new pointer and do not go on with the old one.
    datatamu *open()
    {
        windows().show(datatamu::Name);
        return windows().find<datatamu>(datatamu::Name);
    }

    // Guest numbers in row order, so one comparison checks which stays are listed and how they are
    // sorted.
    static QStringList stays(const platform::Grid *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, Col::notamu);
        return out;
    }
    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // grid itself. The room column is used because it is shown; several other columns are hidden.
    static void clickRow(platform::Grid *grid, int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, Col::nokamar)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Focus and key checks need an active window, so tests that click rows or type call this
    // first. A failed assertion ends this helper but not the test that called it.
    static void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(GuestInHouse, AnEmptyTableShowsHeadingsAndNoughtsAndAFilterLeavesItsListEmpty)
{
    datatamu *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Guest In House"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Guest In House"));
    EXPECT_TRUE(w->Option7->isChecked());
    // Each list belongs to one option: Combo4 to Option6, Combo3 to Option3, Combo2 to Option5 and
    // Combo1 to Option4. Under Option7 no filter applies, so the four are disabled.
    for (QComboBox *list : {w->Combo4, w->Combo3, w->Combo2, w->Combo1})
        EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_EQ(testsupport::heading(w->FlexGrid, Col::nokamar), QStringLiteral("Room"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Frame2->isHidden());
    EXPECT_TRUE(w->Label2->isHidden());

    // Choosing a filter enables its list even when there are no values to put in it. With no first
    // value to show, the grid stays empty and no message appears.
    w->Option5->click();
    EXPECT_EQ(w->Combo2->count(), 0);
    EXPECT_TRUE(w->Combo2->isEnabled());
    EXPECT_FALSE(w->Combo4->isEnabled());
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuestInHouse, CountsTheStaysInHouseAndPaintsTheCheckedOutOnes)
{
    // The persons differ so that the totals tell who was counted. The stay in house gives 1 and 2;
    // counting the checked-out one as well would give 2 and 5.
    add(stay("T1", "101", "Ani", 14, 2, 2));
    add(checkedOut(stay("T2", "102", "Budi", 13, 2, 3)));
    datatamu *w = open();
    platform::Grid *g = w->FlexGrid;
    ASSERT_EQ(stays(g), (QStringList{"T1", "T2"})) << "the window opens in room order";
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("2"));
    // The first row is in house and has no paint. In the checked-out row column 0 is left out, and
    // the loop below samples from column 1 to the last, hidden columns included.
    EXPECT_FALSE(testsupport::backColor(g, 0, 1).isValid());
    EXPECT_FALSE(testsupport::backColor(g, 1, 0).isValid());
    for (int c : {1, 10, 30, g->columnCount() - 1})
        EXPECT_EQ(testsupport::backColor(g, 1, c), Painted) << c;

    // Layout: headings and widths as laid out, column 0 and the rest hidden.
    const std::pair<int, const char *> headings[] = {
        {1, "Room"},         {2, "Guest Number"}, {3, "Name "}, {4, "Status"}, {5, "Check In"},
        {6, "Check Out"},    {7, "Bill Number "}, {8, "Daily Rate "},          {9, "Balance"},
        {10, "C/O Time"},    {11, "Pax"},         {19, "Note"}, {20, "LOS"},   {23, "C/I Time"}};
    for (const auto &[column, heading] : headings)
        EXPECT_EQ(testsupport::heading(g, column), QString::fromLatin1(heading)) << column;
    // A column outside the table of headings still carries its field name.
    EXPECT_EQ(testsupport::heading(g, Col::tgllahir), QStringLiteral("tgllahir"));
    EXPECT_EQ(g->columnWidth(Col::nama), platform::twipsToPixels(2650));
    EXPECT_EQ(g->columnWidth(Col::catatan), platform::twipsToPixels(3100));
    // Columns 4, 7 and 10 have headings and are hidden all the same, so a heading does not show
    // that a column is visible.
    for (int hidden : {0, 4, 7, 10, 12, 18, 21, 30})
        EXPECT_TRUE(g->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(g->isColumnHidden(Col::nokey));
    EXPECT_EQ(g->text(0, Col::tanggal_CI), QStringLiteral("14/03/2024"));
    // Days stayed so far over nights booked: from 14 to 15 March is 1 day of 2. The second stay
    // began on the 13th and so reads 2/2.
    EXPECT_EQ(g->text(0, Col::lama), QStringLiteral("1/2"));
    EXPECT_EQ(g->text(1, Col::lama), QStringLiteral("2/2")) << "the length keeps counting after check-out";
    EXPECT_EQ(g->text(0, Col::WaktuCI), QStringLiteral("09:05:07"));
}

TEST_F(GuestInHouse, CountingFollowsTheStatusAndPaintingTheCheckOutTime)
{
    // Three stays that set status and check-out time against each other. This one is in house by
    // status but has a time, so it is counted and painted. The next has the checked-out status
    // without a time, so it is neither.
    records::Stay leavingInHouse = stay("T1", "101", "Ani", 14, 2, 2);
    leavingInHouse.waktuCO = QTime(10, 0);
    add(leavingInHouse);
    records::Stay outWithoutTime = stay("T2", "102", "Budi", 14, 2, 3);
    outWithoutTime.status = records::CheckedOut;
    add(outWithoutTime);
    records::Stay lowerCase = stay("T3", "103", "Citra", 14, 2, 4);
    add(lowerCase);
    // Written by SQL to get a lower-case status and a time of two blanks into the row. The status
    // is compared with its case, so 'ci' does not count as in house, and the blanks do not count
    // as a time.
    exec(QStringLiteral("UPDATE tamu SET status = 'ci', waktuCO = '  ' WHERE notamu = 'T3'"));
    datatamu *w = open();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
    // The stays have 2, 3 and 4 persons, so a total of 2 can only come from the first one.
    EXPECT_EQ(w->Text5->text(), QStringLiteral("2"));
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 0, 1), Painted);
    EXPECT_FALSE(testsupport::backColor(w->FlexGrid, 1, 1).isValid());
    EXPECT_FALSE(testsupport::backColor(w->FlexGrid, 2, 1).isValid()) << "a blank time is no check-out";
}

TEST_F(GuestInHouse, FiltersListTheirValuesAndShowTheFirstOnesStaysByRoom)
{
    records::Stay a = stay("T1", "305", "Ani", 14, 3, 2);
    a.grup = QStringLiteral("Rombongan");
    a.namatravel = QStringLiteral("D'Tours");
    add(a);
    records::Stay b = checkedOut(stay("T2", "201", "Budi", 12, 2, 1));
    b.grup = QStringLiteral("Solo");
    add(b);
    records::Stay c = stay("T3", "102", "Citra", 14, 1, 1);
    c.grup = QStringLiteral("Rombongan");
    c.namatravel = QStringLiteral("D'Tours");
    add(c);
    add(stay("T4", "110", "Dewi", 15, 3, 2)); // no agent, no group
    datatamu *w = open();
    platform::Grid *g = w->FlexGrid;

    // C/O: the dates ascending, the earliest one's stays by room.
    w->Option3->click();
    // Check-in plus nights gives the 14th for T2, the 15th for T3, the 17th for T1 and the 18th
    // for T4. The first entry is applied at once, so T2 is listed without a further choice.
    EXPECT_EQ(items(w->Combo3), (QStringList{"14/03/2024", "15/03/2024", "17/03/2024", "18/03/2024"}));
    EXPECT_TRUE(w->Combo3->isEnabled());
    EXPECT_FALSE(w->Combo4->isEnabled());
    EXPECT_EQ(stays(g), QStringList{"T2"});
    EXPECT_EQ(testsupport::backColor(g, 0, 1), Painted);
    // T2 is listed but checked out, so the number in house follows the filtered rows and drops to
    // 0.
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));

    // C/I paints a single checked-out stay; a group does not.
    w->Option6->click();
    // Four stays give three dates, because T1 and T3 both arrived on the 14th and a value is
    // listed once.
    EXPECT_EQ(items(w->Combo4), (QStringList{"12/03/2024", "14/03/2024", "15/03/2024"}));
    EXPECT_EQ(stays(g), QStringList{"T2"});
    EXPECT_EQ(testsupport::backColor(g, 0, 1), Painted);
    // In Qt, setCurrentIndex does not send activated, which is kept for a choice made by the user.
    // The test sends it by hand, here and at the other lists, to set off the loading.
    w->Combo4->setCurrentIndex(1);
    emit w->Combo4->activated(1);
    // Room 102 comes before room 305, although T1 was added first. The persons below are 1 and 2,
    // together 3.
    EXPECT_EQ(stays(g), (QStringList{"T3", "T1"}));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("3"));
    EXPECT_EQ(g->text(0, Col::lama), QStringLiteral("1/1"));

    w->Option4->click();
    // T4 has no group, and that missing value becomes an empty entry sorted ahead of the names.
    // Rombongan appears once for its two stays.
    EXPECT_EQ(items(w->Combo1), (QStringList{"", "Rombongan", "Solo"}));
    EXPECT_EQ(stays(g), QStringList{"T4"}) << "the empty entry lists the stays of no group";
    w->Combo1->setCurrentIndex(2);
    emit w->Combo1->activated(2);
    EXPECT_EQ(stays(g), QStringList{"T2"});
    EXPECT_FALSE(testsupport::backColor(g, 0, 1).isValid());

    // An agent with an apostrophe is a plain value.
    w->Option5->click();
    // T2 and T4 have no agent and share the empty entry. The apostrophe must reach the query as
    // part of the value, or choosing the entry would break the statement instead of finding T3 and
    // T1.
    EXPECT_EQ(items(w->Combo2), (QStringList{"", "D'Tours"}));
    w->Combo2->setCurrentIndex(1);
    emit w->Combo2->activated(1);
    EXPECT_EQ(stays(g), (QStringList{"T3", "T1"}));

    // Another window's reload shows every stay, newest first, and leaves the
    // filter bar; the hand-off selects "All".
    EXPECT_TRUE(windows().reload(datatamu::Name));
    // The order is by check-in date, latest first: the 15th, the two of the 14th, then the 12th.
    // The filter still set in the bar has no effect on this reload.
    EXPECT_EQ(stays(g), (QStringList{"T4", "T3", "T1", "T2"}));
    EXPECT_TRUE(w->Option5->isChecked());
    EXPECT_TRUE(w->Combo2->isEnabled());
    // Brings the filtered list back, so that the hand-off below has something to undo.
    w->Combo2->setCurrentIndex(1);
    emit w->Combo2->activated(1);
    EXPECT_TRUE(windows().deliver(datatamu::Name, handoffs::datatamuShowAll{}));
    EXPECT_TRUE(w->Option7->isChecked());
    EXPECT_FALSE(w->Combo2->isEnabled());
    EXPECT_EQ(w->Combo2->count(), 2) << "the entries stay";
    EXPECT_EQ(stays(g), (QStringList{"T4", "T3", "T1", "T2"}));
    // Four stays are listed and T2 is checked out, which leaves three in house.
    EXPECT_EQ(w->Text3->text(), QStringLiteral("3"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuestInHouse, AStayCheckedInTodayShowsNoDaysOfItsNights)
{
    add(stay("T1", "101", "Ani", 15, 3));
    datatamu *w = open();
    // Arrival and current date are both 15 March, so the difference is 0 and the text keeps the
    // zero instead of leaving it out.
    EXPECT_EQ(w->FlexGrid->text(0, Col::lama), QStringLiteral("0/3"));
}

// Checks the rule as a plain function of rights, key cards in use and lock family, without opening
// the window. Whether a button's own window is registered does not enter here; the next test
// covers that.
TEST_F(GuestInHouse, TheOpeningStateFollowsRightsAndTheLockFamily)
{
    using frontoffice::guestListButtons;
    const frontoffice::GuestListRights all{true, true, true, true};
    // Turns the five flags into a string in button order, such as 00100 for the third alone, so a
    // failure shows at once which button differs.
    auto shown = [](const frontoffice::GuestListButtons &b) {
        QString out;
        for (bool s : b.keyCardShown)
            out += s ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    };
    auto enabled = [](const frontoffice::GuestListButtons &b) {
        QString out;
        for (bool s : b.keyCardEnabled)
            out += s ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    };
    // With key cards in use, a known family shows its own button alone. The name must match in
    // case: "dlock", like an empty name, is no known family and leaves all five shown. With key
    // cards off the family is ignored, and the five are shown but disabled.
    const struct {
        bool inUse;
        const char *family;
        const char *shown;
        const char *enabled;
    } cases[] = {
        {true, "Xeeder", "10000", "11111"},  {true, "Onindo", "01000", "11111"},
        {true, "Dlock", "00100", "11111"},   {true, "EGuard", "00010", "11111"},
        {true, "EGuard-Y8", "00001", "11111"}, {true, "dlock", "11111", "11111"},
        {true, "", "11111", "11111"},        {false, "Dlock", "11111", "00000"},
    };
    for (const auto &c : cases) {
        const auto b = guestListButtons(all, c.inUse, QString::fromLatin1(c.family));
        EXPECT_EQ(shown(b), QString::fromLatin1(c.shown)) << c.family << c.inUse;
        EXPECT_EQ(enabled(b), QString::fromLatin1(c.enabled)) << c.family << c.inUse;
    }
    // The fourth right governs Print and nothing else here. Below, taking away the first and third
    // rights turns off Edit and Transfer, while Extend and Print stay on.
    const auto noPrint = guestListButtons({true, true, true, false}, true, QStringLiteral("Dlock"));
    EXPECT_TRUE(noPrint.edit && noPrint.extend && noPrint.transfer);
    EXPECT_FALSE(noPrint.print);
    const auto noEdit = guestListButtons({false, true, false, true}, false, QString());
    EXPECT_FALSE(noEdit.edit);
    EXPECT_FALSE(noEdit.transfer);
    EXPECT_TRUE(noEdit.extend && noEdit.print);
}

TEST_F(GuestInHouse, TheWindowEnablesOnlyButtonsWhoseWindowsArePartOfTheProgram)
{
    exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'key'"));
    // The code is stored in capitals on purpose: the window still finds the lock family, as the
    // single key-card button shown below proves. The lower-case row is deleted first so that the
    // two cannot compete.
    exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('KEY', 0, 'Dlock')"));
    core::LoginState::instance().setKeyCardsInUse(true);
    // Empty widgets are enough, because the buttons depend on a window being registered under the
    // name and not on what it contains.
    windows().add(QStringLiteral("DLDLock"), [] { return new QWidget; });
    windows().add(QStringLiteral("isitamu"), [] { return new QWidget; });
    datatamu *w = open();
    EXPECT_TRUE(w->DLockCmd->isEnabled());
    EXPECT_FALSE(w->DLockCmd->isHidden());
    for (QPushButton *b : {w->Command4, w->cmd_onindo, w->EguardCmd, w->EGuardY8Cmd})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command10->isEnabled());
    EXPECT_TRUE(w->Command5->isEnabled());
    EXPECT_TRUE(w->command7->isEnabled());
    EXPECT_TRUE(w->Command8->isEnabled());
    EXPECT_EQ(w->DLockCmd->geometry(), w->Command4->geometry()) << "the key-card buttons lie one upon the other";
    windows().close(datatamu::Name);

    // Without right 15 Edit is off; key cards off: all five disabled.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Rights are counted from 0 while the flag is a string of ones and noughts, so right 15 is the
    // sixteenth character. Rights and key-card use are changed while the window is closed, and the
    // next open() works out the buttons from them.
    flag[16 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    core::LoginState::instance().setKeyCardsInUse(false);
    w = open();
    EXPECT_FALSE(w->Command1->isEnabled());
    // The family is still Dlock, but with key cards off it no longer picks one button: the five
    // are back in view and none can be pressed.
    for (QPushButton *b : {w->Command4, w->cmd_onindo, w->DLockCmd, w->EguardCmd, w->EGuardY8Cmd}) {
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
}

TEST_F(GuestInHouse, ARowClickFillsTheStaysFieldsAndTheBirthdayBanner)
{
    records::Stay a = stay("T1", "101", "", 5, 3, 2);
    // Sixty letters, longer than the name field takes: Text8 is expected to hold the first 49.
    a.nama = QString(60, QLatin1Char('N'));
    a.nokey = QStringLiteral("0101");
    a.noid = QStringLiteral("ID-77");
    a.citime = QStringLiteral("2024-03-05 14:00:00");
    a.cotime = QStringLiteral("2024-03-08 12:00:00");
    // Same day and month as the current date, so the banner shows, whatever the year of birth. The
    // next stay's birthday is one day later and must hide it.
    a.tgllahir = QDate(1990, 3, 15);
    add(a);
    records::Stay b = stay("T2", "102", "Budi", 14, 1);
    b.tgllahir = QDate(1990, 3, 16);
    add(b);
    add(stay("T3", "103", "Citra", 13, 2));
    add(stay("T4", "104", "Dewi", 12, 9));
    datatamu *w = open();
    activate(w);
    // Before a row is chosen the guest number is a dash. The key-card and edit actions read this
    // state as no stay chosen.
    EXPECT_EQ(w->Text20->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text10->text(), QStringLiteral("Text10"));
    EXPECT_TRUE(w->Text20->isHidden());

    clickRow(w->FlexGrid, 0);
    EXPECT_EQ(w->Text20->text(), QStringLiteral("T1"));
    EXPECT_EQ(w->Text9->text(), QStringLiteral("BL-T1"));
    EXPECT_EQ(w->Text8->text(), QString(49, QLatin1Char('N')));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("0101"));
    EXPECT_EQ(w->Text16->text(), QStringLiteral("ID-77"));
    EXPECT_EQ(w->Text17->text(), QStringLiteral("2024-03-05 14:00:00"));
    EXPECT_EQ(w->Text18->text(), QStringLiteral("2024-03-08 12:00:00"));
    // Check-in and then check-out, each split into year, month and day with leading zeros. Three
    // nights from 5 March end on the 8th.
    const QStringList dates{w->Text10->text(), w->Text11->text(), w->Text12->text(),
                            w->Text13->text(), w->Text14->text(), w->Text15->text()};
    EXPECT_EQ(dates, (QStringList{"2024", "03", "05", "2024", "03", "08"}));
    EXPECT_EQ(core::LoginState::instance().lastGuestRoom(), QStringLiteral("101"));
    EXPECT_FALSE(w->Label2->isHidden());
    EXPECT_EQ(w->Label2->text(), QStringLiteral(">>> HAPPY BIRTHDAY <<<"));

    clickRow(w->FlexGrid, 1);
    EXPECT_TRUE(w->Label2->isHidden());
    EXPECT_EQ(w->Text20->text(), QStringLiteral("T2"));
    // A stay without a date of birth leaves the banner as it was.
    w->Label2->show();
    clickRow(w->FlexGrid, 2);
    EXPECT_FALSE(w->Label2->isHidden());

    // Down on the third row: the fields follow the fourth, now highlighted.
    w->FlexGrid->setFocus();
    // The arrow key must move the row before the fields are filled; otherwise they would still
    // show T3. T4 came on the 12th for 9 nights, hence the 21 in Text15.
    QTest::keyClick(w->FlexGrid, Qt::Key_Down);
    EXPECT_EQ(w->FlexGrid->currentRow(), 3);
    EXPECT_EQ(w->Text20->text(), QStringLiteral("T4"));
    EXPECT_EQ(w->Text15->text(), QStringLiteral("21"));
    QTest::keyClick(w->FlexGrid, Qt::Key_Up);
    EXPECT_EQ(w->Text20->text(), QStringLiteral("T3"));

    // The fields outlive a reload; the title's double click reloads by room.
    add(stay("T5", "100", "Eko", 15, 1));
    // T5 is the latest arrival, so it moves to the top and the other rows shift down. The fields
    // keep T3 because they belong to the chosen stay and not to a row position.
    w->isi_data();
    EXPECT_EQ(w->Text20->text(), QStringLiteral("T3"));
    EXPECT_EQ(w->FlexGrid->text(0, Col::notamu), QStringLiteral("T5"));
    QTest::mouseDClick(w->Label1, Qt::LeftButton);
    EXPECT_EQ(stays(w->FlexGrid), (QStringList{"T5", "T1", "T2", "T3", "T4"}));
}

TEST_F(GuestInHouse, KeyCardButtonsHandTheChosenStaysOwnRow)
{
    using keycardtest::registerStandIn;
    // With no 'key' row there is no lock family, so the five buttons are in play at once. The
    // hours stored below, 1300 and 1200, come back in the times handed to the card windows.
    exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('key', 'cit', 'cot', 'eguardbloc', 'eguardy8')"));
    exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('cit', 0, '1300'), ('cot', 0, '1200'), "
                        "('eguardy8', 0, '12345'), ('eguardbloc', 0, 'bloc.mdb')"));
    core::LoginState::instance().setKeyCardsInUse(true);
    // Each call registers a window under a key-card window's name and returns the list of set-ups
    // handed to it, so the test can check both how many arrived and what they held.
    const auto xeeder = registerStandIn<handoffs::DLXeederSetup>(QStringLiteral("DLXeeder"));
    const auto onity = registerStandIn<handoffs::DlOnindoSetup>(QStringLiteral("DlOnindo"));
    const auto dlock = registerStandIn<handoffs::DLDLockSetup>(QStringLiteral("DLDLock"));
    const auto eguard = registerStandIn<handoffs::DlEguardSetup>(QStringLiteral("DlEguard"));
    const auto y8 = registerStandIn<handoffs::DlGuardY8Setup>(QStringLiteral("DlGuardY8"));
    records::Stay a = stay("TA", "205", "", 5, 2);
    // The long name shows where it is cut: the Onindo set-up gets 49 letters, while the EGuard one
    // gets the full 60.
    a.nama = QString(60, QLatin1Char('A'));
    a.nokey = QStringLiteral("K205");
    // The check-out time is stored but the check-in time is not, so the Dlock set-up must carry an
    // empty citim beside a filled cotim.
    a.cotime = QStringLiteral("2024-03-07 12:00:00");
    add(a);
    add(stay("TB", "101", "Budi", 6));
    datatamu *w = open();
    activate(w);
    const auto buttons = {w->Command4, w->cmd_onindo, w->DLockCmd, w->EguardCmd, w->EGuardY8Cmd};
    // click() does nothing on a disabled button, so without this check a missing message further
    // down could be misread. The buttons lie on one another, which does not matter to click().
    for (QPushButton *b : buttons)
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // No stay chosen yet.
    for (QPushButton *b : buttons) {
        messages.clear();
        b->click();
        ASSERT_EQ(messages.shown.size(), 1u) << b->objectName().toStdString();
        // The Dlock button words the same refusal without the closing dots and blank, so the text
        // is compared per button.
        EXPECT_EQ(messages.last().text, b == w->DLockCmd ? QStringLiteral(" Pilih Tamu terlebih dahulu")
                                                         : QStringLiteral(" Pilih Tamu terlebih dahulu... "));
    }

    // A chosen, then another window reloads the list: the current row is
    // now another stay's, yet every card is A's.
    clickRow(w->FlexGrid, stays(w->FlexGrid).indexOf(QStringLiteral("TA")));
    add(stay("T0", "100", "Eko", 6));
    windows().reload(datatamu::Name);
    // Moves the current row without choosing its stay. The asserts below make sure that the row
    // and the chosen stay really differ before any card button is pressed.
    w->FlexGrid->goToRow(stays(w->FlexGrid).indexOf(QStringLiteral("T0")));
    ASSERT_EQ(w->FlexGrid->text(w->FlexGrid->currentRow(), Col::notamu), QStringLiteral("T0"));
    ASSERT_EQ(w->Text20->text(), QStringLiteral("TA"));
    messages.clear();
    for (QPushButton *b : buttons)
        b->click();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(xeeder->size(), 1u);
    // A's check-in date, 5 March 2024, joined to the stored 1300. The check-out further down is
    // built the same way: 7 March and 1200.
    EXPECT_EQ(*xeeder->back().Text6, QStringLiteral("202403051300"));
    EXPECT_EQ(*xeeder->back().Text3, QStringLiteral("K205"));
    ASSERT_EQ(onity->size(), 1u);
    EXPECT_EQ(*onity->back().Text7, QStringLiteral("202403071200"));
    EXPECT_EQ(*onity->back().Text8, QString(49, QLatin1Char('A')));
    ASSERT_EQ(dlock->size(), 1u);
    EXPECT_EQ(*dlock->back().txtroom, QStringLiteral("K205"));
    EXPECT_EQ(*dlock->back().citim, QString());
    EXPECT_EQ(*dlock->back().cotim, QStringLiteral("2024-03-07 12:00:00"));
    EXPECT_EQ(*dlock->back().txtOutTime, QStringLiteral("2024-03-07 12:00:00"));
    ASSERT_EQ(eguard->size(), 1u);
    EXPECT_EQ(*eguard->back().Text8, QString(60, QLatin1Char('A')));
    // The same check-out moment as above, in the form this card window takes.
    EXPECT_EQ(*eguard->back().txtETime, QStringLiteral("2024/03/07 12:00"));
    EXPECT_EQ(*eguard->back().txtmdbpath, QStringLiteral("bloc.mdb"));
    ASSERT_EQ(y8->size(), 1u);
    EXPECT_EQ(*y8->back().txtCoID, QStringLiteral("12345"));
    EXPECT_EQ(*y8->back().txtLockNo, QStringLiteral("K205"));

    // Checked out from the cashier list: no card, whichever family.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO', waktuCO = '11:00:00' WHERE notamu = 'TA'"));
    // The list is not reloaded after the update, so its row still shows the stay in house. The
    // refusal therefore comes from looking the stay up in the table at the moment of the click.
    for (QPushButton *b : buttons) {
        messages.clear();
        b->click();
        ASSERT_EQ(messages.shown.size(), 1u) << b->objectName().toStdString();
        EXPECT_EQ(messages.last().text, QStringLiteral(" Maaf Tamu sudah Check Out ... "));
    }
    // Archived by the night audit: the stay is no longer there to choose.
    exec(QStringLiteral("DELETE FROM tamu WHERE notamu = 'TA'"));
    messages.clear();
    w->cmd_onindo->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Pilih Tamu terlebih dahulu... "));
    // Still one set-up each from the first round: neither the checked-out stay nor the deleted one
    // was handed over.
    EXPECT_EQ(onity->size(), 1u);
    EXPECT_EQ(y8->size(), 1u);
}

TEST_F(GuestInHouse, TheY8ButtonWaitsForAFiveDigitHotelCode)
{
    exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('key', 'eguardy8')"));
    // Key cards in use and a registered window meet the other conditions, which leaves the hotel
    // code to decide.
    core::LoginState::instance().setKeyCardsInUse(true);
    keycardtest::registerStandIn<handoffs::DlGuardY8Setup>(QStringLiteral("DlGuardY8"));
    // Length and content both matter: "1234" is too short, and "1234a" has five characters but not
    // five digits.
    for (const auto &[code, enabled] : {std::pair{"", false}, std::pair{"1234", false}, std::pair{"1234a", false},
                                        std::pair{"12345", true}}) {
        exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'eguardy8'"));
        exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('eguardy8', 0, ?)"),
             {QString::fromLatin1(code)});
        // Opened afresh for each code and closed again below, so that the button's state comes
        // from the code just stored.
        datatamu *w = open();
        EXPECT_EQ(w->EGuardY8Cmd->isEnabled(), enabled) << code;
        windows().close(datatamu::Name);
    }
}

TEST_F(GuestInHouse, EditChecksTheRightAndAChosenStay)
{
    add(stay("T1", "101", "Ani", 14));
    datatamu *w = open();
    // Compared with the registry and not with a fixed true, so the test holds whether or not the
    // edit window is registered.
    EXPECT_EQ(w->Command1->isEnabled(), windows().isRegistered(QStringLiteral("isitamu")));
    // Called directly, because a disabled button would not pass the click on. The method has to
    // check for a chosen stay by itself.
    w->editStay();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Pilih Tamu terlebih dahulu... "));
    windows().close(datatamu::Name);

    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    flag[16 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    w = open();
    activate(w);
    messages.clear();
    const QPoint at = w->FlexGrid->visualRect(w->FlexGrid->model()->index(0, Col::nokamar)).center();
    // The single click chooses the stay and the double click asks to edit it. The one message must
    // then be about the right, which shows that a double click does not get past the disabled Edit
    // button.
    QTest::mouseClick(w->FlexGrid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->FlexGrid->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "));
}

TEST_F(GuestInHouse, SearchFindsRoomsAndNamesByRoomAndKeepsTheGridOnAMiss)
{
    // The data is laid out for the searches: "12" sits at the start, middle or end of three room
    // numbers and in one guest's name, and the name in room 301 has an apostrophe and a percent
    // sign.
    add(stay("T1", "120", "Ani", 14, 2, 2));
    add(stay("T2", "012", "Budi", 13));
    add(stay("T3", "300", "ANI 12", 12));
    add(stay("T4", "112", "Citra", 11));
    add(checkedOut(stay("T5", "301", "O'Brien 50%", 10)));
    add(stay("T6", "302", "Dewi", 15));
    datatamu *w = open();
    activate(w);
    // Kept for later: a search changes the rows but not the totals, which go on showing the five
    // stays in house.
    const QString counts = w->Text3->text();
    ASSERT_EQ(counts, QStringLiteral("5"));

    w->command7->click();
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("-"));
    EXPECT_EQ(w->focusWidget(), w->Text1);
    // The dash is preselected so that typing replaces it. Without that the key would become "- 12"
    // and find nothing.
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("-"));
    // The blanks around the key are trimmed before the search. Rooms 012, 112 and 120 match by
    // number and room 300 by name, and the hits come out in room order.
    QTest::keyClicks(w->Text1, QStringLiteral(" 12 "));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(stays(w->FlexGrid), (QStringList{"T2", "T4", "T1", "T3"}));
    EXPECT_TRUE(w->Frame2->isHidden());
    EXPECT_EQ(w->focusWidget(), w->FlexGrid);
    EXPECT_EQ(w->FlexGrid->text(2, Col::lama), QStringLiteral("2")) << "a search shows the stored nights";
    EXPECT_EQ(testsupport::heading(w->FlexGrid, Col::lama), QStringLiteral("LOS"));
    EXPECT_TRUE(messages.shown.empty());

    // Case is ignored, so "ani" finds two names. The apostrophe and the percent sign are plain
    // characters and match T5 alone. A key of blanks trims to nothing and lists the six stays.
    const struct {
        const char *key;
        QStringList found;
    } hits[] = {
        {"ani", {"T1", "T3"}},
        {"'", {"T5"}},
        {"%", {"T5"}},
        {"   ", {"T2", "T4", "T1", "T3", "T5", "T6"}},
    };
    for (const auto &h : hits) {
        w->command7->click();
        w->Text1->setText(QString::fromLatin1(h.key));
        w->Command2->click();
        EXPECT_EQ(stays(w->FlexGrid), h.found) << h.key;
    }
    // The last search listed the six stays, so row 4 is room 301, the checked-out one.
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 4, 1), Painted) << "checked-out stays are painted as in a reload";
    EXPECT_EQ(w->Text3->text(), counts);

    // As a wildcard pattern "_1_" would match rooms 012 and 112, so a miss proves that the
    // underscore is taken literally. The dash gets no special handling: it is searched for and not
    // found.
    for (const char *miss : {"zzz", "_1_", "-"}) {
        messages.clear();
        w->command7->click();
        w->Text1->setText(QString::fromLatin1(miss));
        w->Command2->click();
        ASSERT_EQ(messages.shown.size(), 1u) << miss;
        EXPECT_EQ(messages.last().text, QStringLiteral("Data Tidak Ditemukan!"));
        EXPECT_EQ(stays(w->FlexGrid).size(), 6) << miss;
        EXPECT_TRUE(w->Frame2->isVisible());
        EXPECT_EQ(w->focusWidget(), w->Text1);
        // After a miss the box stays open with the key selected, ready to be typed over, and the
        // six earlier rows stay in the grid.
        EXPECT_EQ(w->Text1->selectedText(), QString::fromLatin1(miss));
    }
    w->Command11->click();
    EXPECT_TRUE(w->Frame2->isHidden());
    EXPECT_EQ(stays(w->FlexGrid).size(), 6);
}

TEST_F(GuestInHouse, AFailedReloadIsReportedAndKeepsTheList)
{
    add(stay("T1", "101", "Ani", 14, 2, 2));
    datatamu *w = open();
    // With the table renamed, the next reads of tamu fail in the database, which is a different
    // case from finding no rows.
    exec(QStringLiteral("ALTER TABLE tamu RENAME TO tamu_away"));
    w->isi_data();
    ASSERT_EQ(messages.shown.size(), 1u);
    // A list read (also run after another window's save) says the list
    // could not be shown, never that nothing was saved.
    EXPECT_EQ(messages.last().text, platform::DatabaseReadFailedText);
    // The rows and totals of the last good read stay, so a failed reload does not pass for an
    // empty hotel.
    EXPECT_EQ(w->FlexGrid->rowCount(), 1);
    EXPECT_EQ(w->Text5->text(), QStringLiteral("2"));
    messages.clear();
    w->command7->click();
    w->Text1->setText(QStringLiteral("Ani"));
    w->Command2->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, platform::DatabaseFailedText) << "a failure is no empty result";
    EXPECT_TRUE(w->Frame2->isVisible());
    exec(QStringLiteral("ALTER TABLE tamu_away RENAME TO tamu"));
}

TEST_F(GuestInHouse, TheMenuEntryAndTheTileOpenTheList)
{
    core::registerCoreWindows(windows());
    frontoffice::registerFrontOfficeWindows(windows());
    auto *main = windows().get<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_TRUE(main);
    windows().show(QStringLiteral("MDIForm1"));
    // The login state announces a change before the entry is looked at, so that its enabled state
    // reflects the current user.
    core::LoginState::instance().notifyChanged();
    ASSERT_TRUE(main->entry(QStringLiteral("df"))->isEnabled());
    main->entry(QStringLiteral("df"))->trigger();
    ASSERT_TRUE(windows().isOpen(datatamu::Name));
    EXPECT_TRUE(windows().find(datatamu::Name)->isVisible());
    // Closed so that the check after the tile click cannot pass on the window the menu entry
    // opened.
    windows().close(datatamu::Name);

    windows().show(QStringLiteral("Menu"));
    auto *dashboard = windows().find<core::Menu>(QStringLiteral("Menu"));
    ASSERT_TRUE(dashboard);
    QTest::mouseClick(dashboard->tile(2), Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(datatamu::Name));
}

} // namespace
