// The Cashier list window driven as the cashier uses it.
#include "cashier/daftartamu.h"

#include "cashier/lunas.h"
#include "cashier/registration.h"
#include "core/corewindows.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "handoffs/daftartamu.h"
#include "handoffs/lunas.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/totalbox.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "support/examplerooms.h"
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

using cashier::DaftarTamu;
using platform::windows;
using namespace records::StayCol;

namespace {

// Meant for literals that parse as an amount; value() is taken without a check.
platform::Money money(const char *text)
{
    return platform::Money::parse(QString::fromLatin1(text)).value();
}

// An in-house stay in the room, leaving on the day of March 2024.
records::Stay stay(const char *room, const char *name, int leavingDay, const char *rate = "350000",
                   const char *balance = "0")
{
    records::Stay s;
    s.nokamar = QString::fromLatin1(room);
    // Stay and bill number are derived from the room: room 102 gives TG102 and BL102. Tests look
    // for these texts, so a room may be used for one stay per test. Group, partner and birth date
    // keep their defaults until a test sets them.
    s.notamu = QStringLiteral("TG") + s.nokamar;
    s.notagihan = QStringLiteral("BL") + s.nokamar;
    s.nama = QString::fromLatin1(name);
    s.tanggal_CI = QDate(2024, 3, 14);
    s.Tanggal_CO = QDate(2024, 3, leavingDay);
    s.harian = money(rate);
    s.totaltagihan = money(balance);
    return s;
}

// Fixture that opens the Cashier list through the window registry and drives it with clicks and
// keys. Stays are written straight to the table first, because the list shows what a read finds
// when it opens, filters, searches or reloads. The static helpers read back what the grid shows
// and what the window holds as selected.
class CashierListWindow : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
    }

    void add(const records::Stay &s) { records::addStay(db(), s); }
    void exec(const QString &sql) { platform::execSql(db(), sql); }

    // 102 in house, 101 checked out at 10:15:00 today, 103 leaving a day
    // after 102.
    void addExample()
    {
        // Inserted as 102, 101, 103, out of room order, so a list reading 101, 102, 103 proves a
        // sort. The half cent in the balance of 101 below tests rounding.
        add(stay("102", "Ani", 16, "350000", "1000000"));
        records::Stay out = stay("101", "Budi", 15, "275000.50", "-125.005");
        out.status = records::CheckedOut;
        out.waktuCO = QTime(10, 15);
        add(out);
        add(stay("103", "Citra Rani", 17, "400000", "750000"));
    }

    DaftarTamu *open()
    {
        windows().show(DaftarTamu::Name);
        return windows().find<DaftarTamu>(DaftarTamu::Name);
    }

    static QStringList rooms(const platform::Grid *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, nokamar);
        return out;
    }
    // The highlighted row, as opposed to selectedStay(), which asks the window. Both give an empty
    // text when there is none, and tests compare the two because they have to agree.
    static QString current(const platform::Grid *grid)
    {
        return grid->currentRow() < 0 ? QString() : grid->text(grid->currentRow(), nokamar);
    }
    static QString selectedStay(const DaftarTamu *l)
    {
        return l->hasSelection() ? l->selected(notamu).toString() : QString();
    }
    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Focus and key handling need an active window. A failed ASSERT here leaves this helper only,
    // so the calling test still runs on.
    static void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void clickRow(platform::Grid *g, int row)
    {
        // Item views take their mouse events on the viewport, and visualRect is in viewport
        // coordinates, so the click must go there and not to the grid itself. The row has to be in
        // view.
        const QPoint at = g->visualRect(g->model()->index(row, nokamar)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(CashierListWindow, OpensByRoomWithFormatsTotalsColoursAndHeadings)
{
    addExample();
    DaftarTamu *l = open();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Cashier"));
    EXPECT_EQ(l->Label1->text(), QStringLiteral("Cashier"));
    EXPECT_TRUE(l->Option7->isChecked());
    EXPECT_TRUE(l->Option1->isChecked());
    for (QComboBox *list : {l->Combo1, l->Combo2, l->Combo3})
        EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(l->Frame4->isHidden());
    EXPECT_TRUE(l->Label3->isHidden());
    EXPECT_EQ(l->Label12->text(), QStringLiteral(": Check Out"));
    EXPECT_EQ(l->Label13->text(), QStringLiteral(": Active"));
    EXPECT_FALSE(l->hasSelection());
    EXPECT_EQ(current(l->FlexGrid), QString()) << "no stay selected, none highlighted";

    platform::Grid *g = l->FlexGrid;
    EXPECT_EQ(rooms(g), (QStringList{"101", "102", "103"}));
    const char *headings[] = {"Room",      "Guest Number", "Name ",       "Status",  "Check In",
                              "Check Out", "Bill Number ", "Daily Rate ", "Balance", "C/O Time"};
    // Column 0 is hidden and has no entry in the array, so column c is checked against entry c -
    // 1.
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(testsupport::heading(g, c), QString::fromLatin1(headings[c - 1])) << c;
    EXPECT_EQ(testsupport::heading(g, tgllahir), QStringLiteral("tgllahir"));
    const std::pair<int, int> widths[] = {{1, 880}, {3, 2900}, {7, 1400}, {9, 1400}, {10, 1000}};
    for (const auto &[column, twips] : widths)
        EXPECT_EQ(g->columnWidth(column), platform::twipsToPixels(twips)) << column;
    for (int hidden : {0, 4, 11, 17, 18, 24})
        EXPECT_TRUE(g->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(g->isColumnHidden(tgllahir));

    EXPECT_EQ(g->text(1, harian), QStringLiteral("350,000.00"));
    EXPECT_EQ(g->text(1, totaltagihan), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(g->text(0, harian), QStringLiteral("275,000.50"));
    // -125.005 is shown rounded away from zero. The balance total adds the rounded figures:
    // 1,000,000.00 - 125.01 + 750,000.00 = 1,749,874.99. Adding the stored values first would give
    // 1,749,874.995 and could show a cent more than the column adds up to.
    EXPECT_EQ(g->text(0, totaltagihan), QStringLiteral("-125.01"));
    EXPECT_EQ(g->text(0, waktuCO), QStringLiteral("10:15:00"));
    EXPECT_EQ(g->text(1, waktuCO), QString());
    EXPECT_EQ(g->text(0, Tanggal_CO), QStringLiteral("15/03/2024"));
    // The sums of the amounts as shown.
    EXPECT_EQ(l->Text4->text(), QStringLiteral("1,749,874.99"));
    // 275,000.50 + 350,000.00 + 400,000.00; the checked-out stay counts in the totals too.
    EXPECT_EQ(l->Text10->text(), QStringLiteral("1,025,000.50"));

    // Only the checked-out stay is painted, every cell but column 0.
    for (int c = 1; c < g->columnCount(); ++c)
        EXPECT_EQ(testsupport::backColor(g, 0, c), QColor(255, 192, 192)) << c;
    EXPECT_FALSE(testsupport::backColor(g, 0, 0).isValid());
    EXPECT_FALSE(testsupport::backColor(g, 1, 1).isValid());

    // "All" lists by check-out date.
    l->Option7->click();
    EXPECT_EQ(rooms(g), (QStringList{"101", "102", "103"}));
    // Until now room order and date order were the same (15, 16, 17 March). Moving 101 to the 20th
    // puts it last by date but first by room, so the two sorts can be told apart here and after
    // the double click below.
    exec(QStringLiteral("UPDATE tamu SET Tanggal_CO = '2024-03-20' WHERE nokamar = '101'"));
    l->Option7->click();
    EXPECT_EQ(rooms(g), (QStringList{"102", "103", "101"}));

    // A cancelled check-out is no longer painted; the title lists by room.
    exec(QStringLiteral("UPDATE tamu SET waktuCO = NULL, status = 'CI' WHERE nokamar = '101'"));
    QTest::mouseDClick(l->Label1, Qt::LeftButton);
    EXPECT_EQ(rooms(g), (QStringList{"101", "102", "103"}));
    EXPECT_FALSE(testsupport::backColor(g, 0, 1).isValid());
    EXPECT_TRUE(l->Option7->isChecked());
}

// A total of a full house shows whole, and from its start after every
// refresh, also one that sets the same total again ("All", a check-out).
TEST_F(CashierListWindow, TheTotalsShowTheirStartWholeAfterAllAndAfterACheckOut)
{
    rooms::addExampleRooms(db());
    // Two stays of 999,999,999,999 make the 1,999,999,999,998.00 expected below. Room 101 adds
    // nothing to either total, so checking it out makes the refresh set the very same texts again.
    add(stay("102", "Ani", 17, "999999999999", "999999999999"));
    add(stay("103", "Citra Rani", 17, "999999999999", "999999999999"));
    add(stay("101", "Budi", 15, "0", "0"));
    DaftarTamu *l = open();
    ASSERT_NE(l, nullptr);
    // Lets the pending show and layout events run, so that the box widths measured below are the
    // final ones.
    QApplication::processEvents();
    const auto showsStartWhole = [&](const char *when) {
        SCOPED_TRACE(when);
        for (QLineEdit *total : {l->Text4, l->Text10}) {
            EXPECT_EQ(total->text(), QStringLiteral("1,999,999,999,998.00"));
            // Setting a QLineEdit's text leaves the cursor at the end and can scroll the start out
            // of view; cursor position 0 keeps the leading digits visible.
            EXPECT_EQ(total->cursorPosition(), 0) << total->objectName().toStdString();
            EXPECT_LE(platform::widthToShowWhole(total, total->text()), total->width())
                << total->objectName().toStdString();
            // The largest total there can be fits as well.
            EXPECT_LE(platform::widthToShowWhole(total, platform::widestTotalText()), total->width());
        }
    };
    showsStartWhole("opened");

    l->Option7->click();
    showsStartWhole("after All");

    // Checked out with nothing owed: the list is refreshed, the totals stay.
    windows().show(cashier::lunas::Name, handoffs::lunasSetup{QStringLiteral("TG101"), false});
    auto *checkOut = windows().find<cashier::lunas>(cashier::lunas::Name);
    ASSERT_NE(checkOut, nullptr);
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    messages.answerYes();
    checkOut->Command2->click();
    ASSERT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT status FROM tamu WHERE nokamar = '101'")).toString(),
              QStringLiteral("CO"));
    // The totals cannot prove a refresh here as they do not change; the colour of row 0 does.
    EXPECT_EQ(testsupport::backColor(l->FlexGrid, 0, 1), QColor(255, 192, 192)) << "the refresh painted the stay checked out";
    showsStartWhole("after a check-out");
}

// With no stays the headings are still set, the totals read 0.00 instead of blank, and choosing a
// filter neither selects a stay nor raises a message.
TEST_F(CashierListWindow, AnEmptyTableShowsNoughtsAndTheFiltersOfferNothing)
{
    DaftarTamu *l = open();
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
    EXPECT_EQ(l->Text4->text(), QStringLiteral("0.00"));
    EXPECT_EQ(l->Text10->text(), QStringLiteral("0.00"));
    EXPECT_EQ(testsupport::heading(l->FlexGrid, 1), QStringLiteral("Room"));
    for (QRadioButton *option : {l->Option6, l->Option5, l->Option4}) {
        option->click();
        EXPECT_EQ(l->FlexGrid->rowCount(), 0);
        EXPECT_EQ(l->Text4->text(), QStringLiteral("0.00"));
    }
    EXPECT_EQ(l->Combo1->count() + l->Combo2->count() + l->Combo3->count(), 0);
    EXPECT_FALSE(l->hasSelection());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CashierListWindow, RightsDisableTheirButtonsAndTheMenuAndTileOpenTheList)
{
    // Rights are one character each, '1' for granted, and are numbered from 1 while the string
    // counts from 0: right 24 sits at index 23. The login comes before the window opens, so it
    // comes up with that right missing.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    flag[24 - 1] = QLatin1Char('0'); // check out
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    DaftarTamu *l = open();
    EXPECT_FALSE(l->Command2->isEnabled());
    EXPECT_TRUE(l->Command7->isEnabled());
    for (QPushButton *b : {l->Command1, l->Command5, l->Command9, l->Command8})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    windows().close(DaftarTamu::Name);

    testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"));
    core::registerCoreWindows(windows());
    cashier::registerCashierWindows(windows());
    auto *main = windows().get<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_TRUE(main);
    windows().show(QStringLiteral("MDIForm1"));
    core::LoginState::instance().notifyChanged();
    ASSERT_TRUE(main->entry(QStringLiteral("tg"))->isEnabled());
    EXPECT_EQ(main->entry(QStringLiteral("tg"))->text(), QStringLiteral("Guest Folio"));
    main->entry(QStringLiteral("tg"))->trigger();
    ASSERT_TRUE(windows().isOpen(DaftarTamu::Name));
    EXPECT_TRUE(windows().find(DaftarTamu::Name)->isVisible());
    windows().close(DaftarTamu::Name);

    windows().show(QStringLiteral("Menu"));
    auto *dashboard = windows().find<core::Menu>(QStringLiteral("Menu"));
    ASSERT_TRUE(dashboard);
    QTest::mouseClick(dashboard->tile(3), Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(DaftarTamu::Name));
    windows().close(DaftarTamu::Name);

    // Without right 20 the entry is off.
    flag = QString(core::LoginState::RightCount, QLatin1Char('1'));
    flag[20 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    // The main window is already open at this point, so the lost right has to reach its menu entry
    // through this notification.
    core::LoginState::instance().notifyChanged();
    EXPECT_FALSE(main->entry(QStringLiteral("tg"))->isEnabled());
}

TEST_F(CashierListWindow, TheSelectedStayIsTheHighlightedRowAcrossReloadsAndFilters)
{
    addExample();
    records::Stay s = stay("104", "Dodi", 17);
    // The apostrophe checks that the filter passes the partner's name to SQL as a value: pasted
    // unescaped into a statement it would end the literal early. Rooms 102 and 104 get this
    // partner, 101 and 103 have none.
    s.namatravel = QStringLiteral("D'Tours");
    add(s);
    exec(QStringLiteral("UPDATE tamu SET namatravel = 'D''Tours' WHERE nokamar = '102'"));
    DaftarTamu *l = open();
    activate(l);
    platform::Grid *g = l->FlexGrid;

    clickRow(g, 1);
    EXPECT_EQ(selectedStay(l), QStringLiteral("TG102"));
    EXPECT_EQ(l->selected(notagihan).toString(), QStringLiteral("BL102"));
    // The window also publishes the chosen room in the shared login state, for a click as well as
    // for a move by key.
    EXPECT_EQ(core::LoginState::instance().lastGuestRoom(), QStringLiteral("102"));

    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(selectedStay(l), QStringLiteral("TG103"));
    EXPECT_EQ(current(g), QStringLiteral("103"));
    EXPECT_EQ(core::LoginState::instance().lastGuestRoom(), QStringLiteral("103"));

    // A reload by another window keeps the stay selected and highlighted,
    // with its values as they now stand.
    exec(QStringLiteral("UPDATE tamu SET totaltagihan = 5000000 WHERE nokamar = '103'"));
    EXPECT_TRUE(windows().reload(DaftarTamu::Name));
    EXPECT_EQ(rooms(g), (QStringList{"101", "102", "103", "104"}));
    EXPECT_EQ(selectedStay(l), QStringLiteral("TG103"));
    EXPECT_EQ(current(g), QStringLiteral("103"));
    // selected() gives the stored integer of the row just reloaded, not the formatted grid text.
    // Amounts are stored with four implied decimals, so 5000000 stands for 500.00.
    EXPECT_EQ(l->selected(totaltagihan).toLongLong(), 5000000);

    // A filter that leaves 103 out selects its own first stay.
    l->Option5->click();
    EXPECT_EQ(items(l->Combo2), (QStringList{"", "D'Tours"}));
    EXPECT_EQ(rooms(g), (QStringList{"101", "103"})) << "the empty entry lists the stays without a partner";
    // A key press is used because QComboBox emits activated for user input but not for a call to
    // setCurrentIndex.
    QTest::keyClick(l->Combo2, Qt::Key_Down);
    EXPECT_EQ(rooms(g), (QStringList{"102", "104"}));
    EXPECT_EQ(selectedStay(l), QStringLiteral("TG102"));
    EXPECT_EQ(current(g), QStringLiteral("102"));
    EXPECT_TRUE(l->Combo2->isEnabled());
    EXPECT_FALSE(l->Combo1->isEnabled());

    // A search that leaves the selected stay out drops it.
    l->Command7->click();
    // Stay 102 is selected when this search runs. Unlike a filter, a search does not pick its
    // first hit as a replacement, so selection and highlight both end up empty.
    l->Text1->setText(QStringLiteral("103"));
    l->Command6->click();
    EXPECT_EQ(rooms(g), QStringList{"103"});
    EXPECT_FALSE(l->hasSelection());
    EXPECT_EQ(current(g), QString());

    // "All" from another window: every stay by check-out date, the lists off.
    EXPECT_TRUE(windows().deliver(DaftarTamu::Name, handoffs::DaftarTamuShowAll{}));
    EXPECT_TRUE(l->Option7->isChecked());
    EXPECT_FALSE(l->Combo2->isEnabled());
    // 103 and 104 both leave on the 17th; they appear in room order within that date.
    EXPECT_EQ(rooms(g), (QStringList{"101", "102", "103", "104"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CashierListWindow, ReloadsReachOnlyAnOpenList)
{
    addExample();
    // With no open list both calls return false, and neither creates the window as a side effect.
    EXPECT_FALSE(windows().reload(DaftarTamu::Name));
    EXPECT_FALSE(windows().deliver(DaftarTamu::Name, handoffs::DaftarTamuShowAll{}));
    EXPECT_FALSE(windows().isOpen(DaftarTamu::Name));
}

TEST_F(CashierListWindow, TheBirthdayBannerFollowsTheSelectedStay)
{
    // Today is 5 March. The first guest was born on 5 March of another year and matches; the
    // second on 3 May, which would match if day and month were swapped; the third has no birth
    // date.
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    records::Stay born = stay("101", "Ani", 16);
    born.tgllahir = QDate(1990, 3, 5);
    add(born);
    records::Stay other = stay("102", "Budi", 16);
    other.tgllahir = QDate(1990, 5, 3);
    add(other);
    add(stay("103", "Citra", 16));
    DaftarTamu *l = open();
    activate(l);

    clickRow(l->FlexGrid, 0);
    EXPECT_TRUE(l->Label3->isVisible());
    EXPECT_EQ(l->Label3->text(), QStringLiteral(">>> HAPPY BIRTHDAY <<<"));
    clickRow(l->FlexGrid, 1);
    EXPECT_FALSE(l->Label3->isVisible());
    // Back to the birthday guest first, so that the banner is showing when the stay without a
    // birth date is clicked. Otherwise it would still be hidden from the click before and prove
    // nothing.
    clickRow(l->FlexGrid, 0);
    ASSERT_TRUE(l->Label3->isVisible());
    clickRow(l->FlexGrid, 2);
    EXPECT_FALSE(l->Label3->isVisible()) << "no birth date";
}

TEST_F(CashierListWindow, CheckOutFilterListsTheEarliestDateFirstSelected)
{
    addExample();
    // Leaves on the 17th like 103 and is added last, so finding 100 ahead of 103 shows the room
    // order within one date, and the date still takes a single entry in the list.
    add(stay("100", "Eko", 17));
    DaftarTamu *l = open();
    l->Option6->click();
    EXPECT_EQ(items(l->Combo1), (QStringList{"15/03/2024", "16/03/2024", "17/03/2024"}));
    EXPECT_EQ(rooms(l->FlexGrid), QStringList{"101"});
    EXPECT_EQ(selectedStay(l), QStringLiteral("TG101"));
    EXPECT_EQ(l->Text4->text(), QStringLiteral("-125.01"));
    QTest::keyClick(l->Combo1, Qt::Key_End);
    EXPECT_EQ(rooms(l->FlexGrid), (QStringList{"100", "103"}));
    EXPECT_EQ(selectedStay(l), QStringLiteral("TG100"));
    EXPECT_EQ(current(l->FlexGrid), QStringLiteral("100"));

    // A Null or empty group is one empty entry listing them all.
    exec(QStringLiteral("UPDATE tamu SET grup = NULL WHERE nokamar = '101'"));
    exec(QStringLiteral("UPDATE tamu SET grup = 'KANTOR' WHERE nokamar = '103'"));
    l->Option4->click();
    EXPECT_EQ(items(l->Combo3), (QStringList{"", "KANTOR"}));
    EXPECT_EQ(rooms(l->FlexGrid), (QStringList{"100", "101", "102"}));
    QTest::keyClick(l->Combo3, Qt::Key_Down);
    EXPECT_EQ(rooms(l->FlexGrid), QStringList{"103"});
    EXPECT_FALSE(l->Combo1->isEnabled());
}

TEST_F(CashierListWindow, SearchFindsByRoomNameOrFolioAndAMissChangesNothing)
{
    addExample();
    // The percent sign is part of the name, so that the later search for "%" has one literal
    // match.
    add(stay("211", "Daniel 100%", 17, "100000", "100000"));
    add(stay("300", "Eko", 17));
    DaftarTamu *l = open();
    activate(l);
    platform::Grid *g = l->FlexGrid;

    l->Command7->click();
    EXPECT_TRUE(l->Frame4->isVisible());
    EXPECT_EQ(l->focusWidget(), l->Text1);
    EXPECT_EQ(l->Text1->selectedText(), QStringLiteral("-"));
    EXPECT_EQ(l->Text2->text(), QStringLiteral("-"));
    // The preselected "-" is replaced by typing, and the blanks around the 1 are ignored. Rooms
    // 101, 102, 103 and 211 contain a 1, 300 does not. Their balances add up to 1,749,874.99 +
    // 100,000.00 = 1,849,874.99.
    QTest::keyClicks(l->Text1, QStringLiteral(" 1 "));
    QTest::keyClick(l->Text1, Qt::Key_Return);
    EXPECT_EQ(rooms(g), (QStringList{"101", "102", "103", "211"}));
    EXPECT_TRUE(l->Frame4->isHidden());
    EXPECT_EQ(l->focusWidget(), g);
    // Formatted, totalled, painted and headed as a fill.
    EXPECT_EQ(g->text(0, waktuCO), QStringLiteral("10:15:00"));
    EXPECT_EQ(testsupport::backColor(g, 0, 1), QColor(255, 192, 192));
    EXPECT_EQ(testsupport::heading(g, 9), QStringLiteral("Balance"));
    EXPECT_EQ(l->Text4->text(), QStringLiteral("1,849,874.99"));

    // Entering a box chooses its option; choosing an option enters its box.
    l->Command7->click();
    l->Text2->setFocus();
    EXPECT_TRUE(l->Option2->isChecked());
    QTest::keyClicks(l->Text2, QStringLiteral("ani"));
    l->Command6->click();
    // "ani" is found inside Ani, Citra Rani and Daniel, whatever the case. Their rates make
    // 350,000 + 400,000 + 100,000 = 850,000.
    EXPECT_EQ(rooms(g), (QStringList{"102", "103", "211"}));
    EXPECT_EQ(l->Text10->text(), QStringLiteral("850,000.00"));

    l->Command7->click();
    l->Option3->click();
    EXPECT_EQ(l->focusWidget(), l->Text3);
    QTest::keyClicks(l->Text3, QStringLiteral("bl30"));
    QTest::keyClick(l->Text3, Qt::Key_Enter);
    EXPECT_EQ(rooms(g), QStringList{"300"});

    l->Command7->click();
    l->Text2->setFocus();
    QTest::keyClicks(l->Text2, QStringLiteral("%"));
    l->Command6->click();
    // Taken as a LIKE wildcard the typed "%" would list all five stays; one hit shows that it is
    // matched literally.
    EXPECT_EQ(rooms(g), QStringList{"211"});
    ASSERT_TRUE(messages.shown.empty());

    // A miss says so and changes nothing.
    for (const char *typed : {"zz", "_%_", "O'B"}) {
        messages.clear();
        l->Command7->click();
        l->Text2->setFocus();
        l->Text2->setText(QString::fromLatin1(typed));
        l->Command6->click();
        ASSERT_EQ(messages.shown.size(), 1u) << typed;
        EXPECT_EQ(messages.last().text, QStringLiteral("Data Tidak Ditemukan!"));
        EXPECT_EQ(messages.last().title, platform::programTitle());
        EXPECT_EQ(rooms(g), QStringList{"211"});
        EXPECT_EQ(l->Text4->text(), QStringLiteral("100,000.00"));
        EXPECT_TRUE(l->Frame4->isVisible());
        EXPECT_EQ(l->focusWidget(), l->Text2);
    }

    l->Command11->click();
    EXPECT_TRUE(l->Frame4->isHidden());
    EXPECT_EQ(rooms(g), QStringList{"211"});
}

TEST_F(CashierListWindow, AFailedReadIsReportedAndLeavesTheListAsItWas)
{
    addExample();
    DaftarTamu *l = open();
    activate(l);
    clickRow(l->FlexGrid, 1);
    // Renaming the table makes the next reads fail while the window stays open. The list, its
    // total and the selection must survive, so results may replace what is shown only after a read
    // has succeeded.
    exec(QStringLiteral("ALTER TABLE tamu RENAME TO tamu_away"));

    l->isi_data();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, platform::DatabaseReadFailedText);
    EXPECT_EQ(rooms(l->FlexGrid), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(l->Text4->text(), QStringLiteral("1,749,874.99"));
    EXPECT_EQ(selectedStay(l), QStringLiteral("TG102"));

    messages.clear();
    l->Option5->click();
    EXPECT_EQ(l->Combo2->count(), 0);
    // One message: a filter whose list cannot be read must not go on to fail a second time on the
    // grid.
    EXPECT_EQ(messages.shown.size(), 1u);

    messages.clear();
    l->Command7->click();
    l->Text1->setText(QStringLiteral("1"));
    l->Command6->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, platform::DatabaseReadFailedText) << "a failure is no miss";
    EXPECT_EQ(rooms(l->FlexGrid), (QStringList{"101", "102", "103"}));
    exec(QStringLiteral("ALTER TABLE tamu_away RENAME TO tamu"));
}

} // namespace
