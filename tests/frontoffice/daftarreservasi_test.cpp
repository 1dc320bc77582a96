// The Booking List window driven as the front desk uses it.
#include "frontoffice/daftarreservasi.h"
#include "handoffs/windows.h"

#include "bookings.h"
#include "core/corewindows.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "frontoffice/registration.h"
#include "frontoffice/bookinglist.h"
#include "bookingreads.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/sqlsearch.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "support/gridcells.h"
#include "support/login.h"
#include "support/steprows.h"
#include "support/windows.h"

#include <QProgressBar>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using frontoffice::daftarReservasi;
using bookings::booking;
using platform::windows;

namespace {

// Drives the Booking List window over a test database and checks what the clerk would see: rows,
// colours, current row, totals, filters, search, rights and messages. A test typically puts rows
// in the table, opens the window through the registry, works its buttons and lists, then reads the
// grid back through the helpers here. SetUp registers the front office windows before open() asks
// for one. Rows added after opening show up once the window reads again, through isi_data, a
// filter or a reload. Long lists come in steps: first screen, paint, then the count, with
// paintAndAfter moving the test past the paint.
class BookingListWindow : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
    }

    void add(records::Reservation r) { records::addReservation(db(), r); }
    // Raw SQL makes the states that add() is not used for: a Null group, a row deleted or a table
    // renamed behind the open window, or hundreds of rows at once.
    void exec(const QString &sql) { platform::execSql(db(), sql); }

    // The rows of the colour example: arrivals 14, 16, 15 and 17 March.
    void addExample()
    {
        add(booking("A", "Ani", 14, "Confirmed", 2));
        add(booking("B", "Budi", 16, "Confirmed", 1));
        // C is cancelled and checked in at once, so it shows which colour wins, and its missing
        // pax shows how the sum treats a Null.
        add(booking("C", "Citra", 15, "Cancel", std::nullopt, "Y"));
        add(booking("D", "Dewi", 17, "Cancel", 3));
    }

    daftarReservasi *open()
    {
        windows().show(daftarReservasi::Name);
        // The typed find gives back the window just shown, so a test can reach its widgets and
        // slots directly. The pointer is of no use once the test closes the window; open() has to
        // be called again.
        return windows().find<daftarReservasi>(daftarReservasi::Name);
    }

    // Reads the booking numbers row by row in display order, so one comparison checks both which
    // bookings are listed and how they are sorted.
    static QStringList numbers(const platform::Grid *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, records::ReservationCol::norsv);
        return out;
    }
    static QString current(const platform::Grid *grid)
    {
        // A grid without a current row gives a negative index, which becomes an empty string here
        // instead of a read outside the rows.
        return grid->currentRow() < 0 ? QString() : grid->text(grid->currentRow(), records::ReservationCol::norsv);
    }
    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    static void activate(QWidget *w)
    {
        // Focus checks and typed keys need an active window, so tests that look at focusWidget or
        // click in the grid call this first.
        QApplication::setActiveWindow(w);
        // ASSERT_TRUE returns from this helper alone. A window that never becomes active is
        // recorded as a failure, but the calling test still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

// The four rows come back by arrival date, not by order of entry: A on the 14th, C on the 15th, B
// on the 16th, D on the 17th. The later tests with addExample rely on the same order when they
// address a row by its index.
TEST_F(BookingListWindow, LoadsEveryReservationPaintedWithTotalsAndTheSecondRowCurrent)
{
    addExample();
    daftarReservasi *l = open();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Booking List"));
    EXPECT_EQ(l->Label1->text(), QStringLiteral("Booking List"));
    EXPECT_TRUE(l->Option7->isChecked());
    // With "All" chosen none of the four filter lists may be used; each is enabled by its own
    // option button.
    for (QComboBox *list : {l->Combo4, l->Combo1, l->Combo2, l->Combo3})
        EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(l->Frame4->isHidden());
    EXPECT_TRUE(l->P1->isHidden()); // the print's own bar
    EXPECT_EQ(l->Text4->text(), QStringLiteral("-"));
    EXPECT_TRUE(l->Command2->isHidden());
    EXPECT_TRUE(l->Command9->isHidden());

    platform::Grid *g = l->FlexGrid1;
    EXPECT_EQ(numbers(g), (QStringList{"A", "C", "B", "D"}));
    // Headings are compared exactly, so the blank at the end of "Name " counts.
    const std::pair<int, const char *> headings[] = {
        {1, "Booking Number"}, {2, "Name "},  {3, "Check In"}, {4, "Check Out"}, {5, "Reservation"},
        {6, "Room Selected"},  {7, "Status"}, {8, "Pax"},      {14, "Travel"},   {19, "C/I"}};
    for (const auto &[column, heading] : headings) {
        EXPECT_EQ(testsupport::heading(g, column), QString::fromLatin1(heading));
        EXPECT_FALSE(g->isColumnHidden(column)) << column;
    }
    EXPECT_EQ(g->columnWidth(2), platform::twipsToPixels(3400));
    // A sample of the hidden columns. They still hold values and colours, as the check of column
    // 32 below shows.
    for (int hidden : {0, 9, 13, 15, 18, 20, 32})
        EXPECT_TRUE(g->isColumnHidden(hidden)) << hidden;
    EXPECT_EQ(g->text(0, 3), QStringLiteral("14/03/2024"));

    // Arrived A green, checked-in C (also cancelled) pink, tomorrow's B not
    // painted, cancelled D lilac; column 0 keeps its ground.
    EXPECT_EQ(testsupport::backColor(g, 0, 1), QColor(128, 255, 128));
    EXPECT_EQ(testsupport::backColor(g, 0, 32), QColor(128, 255, 128));
    // An invalid QColor means that the cell has no background of its own, which is how an
    // unpainted cell is told from a painted one.
    EXPECT_FALSE(testsupport::backColor(g, 0, 0).isValid());
    // C is both cancelled and checked in, and the check-in colour wins over the lilac that D gets
    // for its cancelled status.
    EXPECT_EQ(testsupport::backColor(g, 1, 1), QColor(255, 192, 192));
    EXPECT_FALSE(testsupport::backColor(g, 2, 1).isValid());
    EXPECT_EQ(testsupport::backColor(g, 3, 19), QColor(221, 192, 255));

    // Four rows fit in the first screen, so the totals are there at once, without waiting for a
    // paint. The pax sum is 2 + 1 + 3 = 6.
    EXPECT_EQ(l->Text1->text(), QStringLiteral("4"));
    EXPECT_EQ(l->Text2->text(), QStringLiteral("6")) << "C has no pax and counts none";
    EXPECT_EQ(current(g), QStringLiteral("C"));

    // The next check-in's numbers are proposed once the first screen has
    // shown, none taken.
    testsupport::paintAndAfter();
    EXPECT_EQ(l->txtnomor->text(), QStringLiteral("CI0324070001"));
    EXPECT_EQ(l->txtnomort->text(), QStringLiteral("TG0324070001"));
    EXPECT_EQ(l->txtnobill->text(), QStringLiteral("BL0324070001"));
    EXPECT_TRUE(l->txtnomor->isHidden());
}

// Edit on a reservation another desk deleted since the list was read: the
// clerk is told it is gone, and no empty entry opens over it.
TEST_F(BookingListWindow, EditOnAReservationDeletedElsewhereSaysSoAndOpensNoEntry)
{
    addExample();
    daftarReservasi *l = open();
    // The row is looked up before the delete. The grid is not read again afterwards, so B stays
    // listed and current although its record is gone, which is just what the clerk at the other
    // desk would have.
    const int row = int(numbers(l->FlexGrid1).indexOf(QStringLiteral("B")));
    // indexOf gives -1 for a number not listed, and going to that row would make the rest of the
    // test meaningless.
    ASSERT_GE(row, 0);
    l->FlexGrid1->goToRow(row);
    exec(QStringLiteral("DELETE FROM reservasi WHERE norsv = 'B'"));
    // Clearing here ensures that the text compared below was raised by the edit and not by an
    // earlier step.
    messages.clear();
    l->editReservation();
    EXPECT_EQ(messages.texts(), QStringList{" Reservasi B sudah tidak ada, data tidak disimpan ... "});
    EXPECT_FALSE(windows().isOpen(handoffs::windows::isireservasi));
}

TEST_F(BookingListWindow, AnEmptyTableShowsNoughtsAndASingleRowStaysUnpainted)
{
    daftarReservasi *l = open();
    EXPECT_EQ(l->FlexGrid1->rowCount(), 0);
    EXPECT_EQ(l->Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(l->Text2->text(), QStringLiteral("0"));
    EXPECT_EQ(testsupport::heading(l->FlexGrid1, 1), QStringLiteral("Booking Number"));

    // The same flags on C in the example give pink, so the missing colour below comes from the row
    // being alone and not from its values.
    add(booking("A", "Ani", 14, "Cancel", 2, "Y"));
    l->isi_data();
    EXPECT_EQ(numbers(l->FlexGrid1), QStringList{"A"});
    EXPECT_FALSE(testsupport::backColor(l->FlexGrid1, 0, 1).isValid());
    // The second row is normally made current; with just one row the choice falls back to the
    // first.
    EXPECT_EQ(current(l->FlexGrid1), QStringLiteral("A"));
    EXPECT_EQ(l->Text2->text(), QStringLiteral("2"));
}

// A filter button fills its own list, picks the first entry and runs the filter in one click.
// Unlike the full list, which makes the second row current, a filtered list makes its last row
// current.
TEST_F(BookingListWindow, StatusFilterShowsTheFirstStatusWithTheLastRowCurrent)
{
    daftarReservasi *l = open();
    // Nothing to offer: the list stays empty and the grid as it was.
    l->Option3->click();
    // With no status to choose there is no value to filter by, so the click leaves an empty list
    // and an empty grid.
    EXPECT_EQ(l->Combo3->count(), 0);
    EXPECT_EQ(l->FlexGrid1->rowCount(), 0);

    addExample();
    add(booking("E", "Eko", 18, "Confirmed", 4));
    add(booking("F", "Fajar", 13, "Confirmed", 1));
    // Option3 is still checked from the click on the empty table, so going back to "All" reads the
    // table anew and brings in the six rows just added.
    l->Option7->click();
    ASSERT_EQ(l->Text1->text(), QStringLiteral("6"));

    l->Option3->click();
    EXPECT_EQ(items(l->Combo3), (QStringList{"Cancel", "Confirmed"}));
    EXPECT_EQ(l->Combo3->currentText(), QStringLiteral("Cancel"));
    EXPECT_TRUE(l->Combo3->isEnabled());
    for (QComboBox *other : {l->Combo4, l->Combo1, l->Combo2})
        EXPECT_FALSE(other->isEnabled());
    // Within the filter the arrival order holds: C on the 15th comes before D on the 17th.
    EXPECT_EQ(numbers(l->FlexGrid1), (QStringList{"C", "D"}));
    EXPECT_EQ(current(l->FlexGrid1), QStringLiteral("D"));
    EXPECT_EQ(testsupport::backColor(l->FlexGrid1, 1, 1), QColor(221, 192, 255));

    // The Down key moves the combo from "Cancel" to "Confirmed", and that change alone reruns the
    // filter. F, A, B and E follow by arrival on the 13th, 14th, 16th and 18th, and their pax add
    // up to 1 + 2 + 1 + 4 = 8.
    QTest::keyClick(l->Combo3, Qt::Key_Down);
    EXPECT_EQ(numbers(l->FlexGrid1), (QStringList{"F", "A", "B", "E"}));
    EXPECT_EQ(current(l->FlexGrid1), QStringLiteral("E"));
    EXPECT_EQ(l->Text1->text(), QStringLiteral("4"));
    EXPECT_EQ(l->Text2->text(), QStringLiteral("8"));
    // Row 1 is now A, which arrived on the 14th: filtered lists carry the arrival colour too.
    EXPECT_EQ(testsupport::backColor(l->FlexGrid1, 1, 1), QColor(128, 255, 128));

    // The arrival dates in the short date form; the first chosen at once.
    l->Option6->click();
    EXPECT_EQ(items(l->Combo4).first(), QStringLiteral("13/03/2024"));
    EXPECT_EQ(numbers(l->FlexGrid1), QStringList{"F"});
    EXPECT_FALSE(l->Combo3->isEnabled());

    // "All" switches the lists off and lists everything again.
    l->Option7->click();
    for (QComboBox *list : {l->Combo4, l->Combo1, l->Combo2, l->Combo3})
        EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(l->Text1->text(), QStringLiteral("6"));
    // Sorted by arrival the six rows start with F and A, so the second row, current after a full
    // read, is A.
    EXPECT_EQ(current(l->FlexGrid1), QStringLiteral("A"));
}

// Filter values come from the table itself and may hold a quote or nothing at all. A value pasted
// into the SQL text would break on D'Tours, and a plain comparison with an empty value would miss
// the Null.
TEST_F(BookingListWindow, TravelAndGroupFiltersTakeQuotesAndEmptyValuesAsData)
{
    records::Reservation r1 = booking("R1", "Ani", 16);
    r1.namatravel = QStringLiteral("D'Tours");
    records::Reservation r2 = booking("R2", "Budi", 14);
    r2.namatravel = QStringLiteral("Agoda");
    r2.Grup = QStringLiteral("KANTOR");
    records::Reservation r3 = booking("R3", "Citra", 15);
    r3.namatravel = QStringLiteral("D'Tours");
    for (const auto &r : {r1, r2, r3})
        add(r);
    // R3 gets a real Null after it was added, while R1 keeps the "-" and R2 has KANTOR, so the
    // group list must offer three separate entries.
    exec(QStringLiteral("UPDATE reservasi SET Grup = NULL WHERE norsv = 'R3'"));
    daftarReservasi *l = open();

    l->Option5->click();
    // D'Tours stands on two bookings but is offered once.
    EXPECT_EQ(items(l->Combo1), (QStringList{"Agoda", "D'Tours"}));
    QTest::keyClick(l->Combo1, Qt::Key_Down);
    EXPECT_EQ(numbers(l->FlexGrid1), (QStringList{"R3", "R1"}));
    EXPECT_EQ(l->Text1->text(), QStringLiteral("2"));

    // Null and "-" are values of their own; the empty entry lists the Null.
    l->Option4->click();
    EXPECT_EQ(items(l->Combo2), (QStringList{"", "-", "KANTOR"}));
    EXPECT_EQ(numbers(l->FlexGrid1), QStringList{"R3"});
    EXPECT_FALSE(l->Combo1->isEnabled());
}

// A search changes the rows and the current row but not the totals, which go on describing the
// list that was counted before it.
TEST_F(BookingListWindow, SearchListsHitsWithoutTouchingTheTotals)
{
    add(booking("RV0324070001", "Abdul", 16, "Confirmed", 2));
    add(booking("RV03AB070002", "Citra", 14, "Cancel", 1));
    add(booking("RV0324070003", "Dewi 100%", 13, "Confirmed", 1, "Y"));
    add(booking("RV0324070004", "Eko", 12, "Confirmed", 5));
    daftarReservasi *l = open();
    activate(l);
    ASSERT_EQ(l->Text1->text(), QStringLiteral("4"));

    l->Command7->click();
    EXPECT_TRUE(l->Frame4->isVisible());
    EXPECT_EQ(l->focusWidget(), l->Text4);
    // The "-" is selected when the search box opens, so the first key typed replaces it instead of
    // being added to it.
    EXPECT_EQ(l->Text4->selectedText(), QStringLiteral("-"));
    // The blanks around "ab" must be dropped and the case ignored: the text then hits the name
    // Abdul and the number RV03AB070002, one in each field.
    QTest::keyClicks(l->Text4, QStringLiteral(" ab "));
    QTest::keyClick(l->Text4, Qt::Key_Return);
    EXPECT_EQ(numbers(l->FlexGrid1), (QStringList{"RV0324070001", "RV03AB070002"}));
    EXPECT_EQ(l->Text1->text(), QStringLiteral("4"));
    // Still the sum over the whole list, 2 + 1 + 1 + 5 = 9; the two hits alone would give 3.
    EXPECT_EQ(l->Text2->text(), QStringLiteral("9"));
    EXPECT_TRUE(l->Frame4->isHidden());
    EXPECT_EQ(l->focusWidget(), l->FlexGrid1);
    // As with a filter, the last row listed becomes current.
    EXPECT_EQ(current(l->FlexGrid1), QStringLiteral("RV03AB070002"));
    // Only the check-in and cancel colours: Abdul's arrival is not painted.
    EXPECT_FALSE(testsupport::backColor(l->FlexGrid1, 0, 1).isValid());
    EXPECT_EQ(testsupport::backColor(l->FlexGrid1, 1, 1), QColor(221, 192, 255));
    EXPECT_TRUE(messages.shown.empty());

    l->Command7->click();
    l->Text4->setText(QStringLiteral("%"));
    l->Command5->click();
    // The percent sign is searched for as a character and hits only "Dewi 100%". As a wildcard it
    // would have listed all four bookings.
    EXPECT_EQ(numbers(l->FlexGrid1), QStringList{"RV0324070003"});

    // A miss says so and changes nothing.
    for (const char *typed : {"zz", "_%_", "O'B"}) {
        // Cleared on each pass, so that the count of one message belongs to the text typed in that
        // pass. As wildcards "_%_" would match nearly everything, and the quote in "O'B" would end
        // an SQL string early; here both are plain misses.
        messages.clear();
        l->Command7->click();
        l->Text4->setText(QString::fromLatin1(typed));
        l->Command5->click();
        ASSERT_EQ(messages.shown.size(), 1u) << typed;
        EXPECT_EQ(messages.last().text, QStringLiteral("Data Tidak Ditemukan!"));
        EXPECT_EQ(messages.last().title, platform::programTitle());
        // The one hit of the "%" search is still listed after a miss, and the box stays open with
        // the focus in it for another try.
        EXPECT_EQ(numbers(l->FlexGrid1), QStringList{"RV0324070003"});
        EXPECT_TRUE(l->Frame4->isVisible());
        EXPECT_EQ(l->focusWidget(), l->Text4);
    }

    l->Command11->click();
    EXPECT_EQ(l->Text4->text(), QStringLiteral("-"));
    EXPECT_TRUE(l->Frame4->isHidden());
    // Leaving the search puts the "-" back and hides the box but does not restore the full list;
    // the last hits stay.
    EXPECT_EQ(numbers(l->FlexGrid1), QStringList{"RV0324070003"});
}

// A pasted text past the search limit is refused as too long (not as a busy
// database), and a NUL typed with a name finds that name.
TEST_F(BookingListWindow, ASearchTooLongIsSaidAndANulIsNoWildcard)
{
    add(booking("RV0324070001", "Abdul", 16, "Confirmed", 2));
    add(booking("RV0324070002", "Eko", 12, "Confirmed", 5));
    daftarReservasi *l = open();
    activate(l);
    messages.clear();
    l->Command7->click();
    // The euro sign takes three bytes in UTF-8, so 17000 of them make 51000 bytes. A length
    // counted in characters and one counted in bytes differ by a factor of three here.
    l->Text4->setText(QString(1, QChar(0x20AC)).repeated(17000));
    l->Command5->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, platform::SearchTooLongText);
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(l->Frame4->isVisible());

    messages.clear();
    // QChar() is the character with code zero. Were it to act as a wildcard or to cut the pattern
    // off wrongly, Abdul would be listed as well or Eko would be missed.
    l->Text4->setText(QStringLiteral("eko") + QChar());
    l->Command5->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(numbers(l->FlexGrid1), QStringList{"RV0324070002"});
}

TEST_F(BookingListWindow, RightsDisableTheirButtonsAndActionsNotBuiltStayOff)
{
    // The flag holds one character for each right, and right n stands at index n - 1 because the
    // string counts from zero. It starts with all rights on, so each one switched off shows its
    // own effect.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    flag[10 - 1] = QLatin1Char('0'); // block a room
    flag[9 - 1] = QLatin1Char('0');  // edit
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    daftarReservasi *l = open();
    EXPECT_FALSE(l->Command6->isEnabled());
    EXPECT_FALSE(l->Command2->isEnabled());
    EXPECT_TRUE(l->Command9->isEnabled());
    EXPECT_TRUE(l->Command7->isEnabled());
    EXPECT_TRUE(l->command1->isEnabled());
    EXPECT_TRUE(l->Command8->isEnabled());
    EXPECT_TRUE(l->Command3->isEnabled()) << "check-in";
    // These two stay off although their rights are not among those switched off above.
    for (QPushButton *b : {l->Command12, l->Command13})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The window is closed before the second login, so the check below looks at a list opened
    // under the new rights and not at one that was already open.
    windows().close(daftarReservasi::Name);

    testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"));
    l = open();
    EXPECT_TRUE(l->Command2->isEnabled());
}

// Clicking a row passes its room on through the shared login state, while a double click on the
// title lists everything again and leaves the filter buttons alone.
TEST_F(BookingListWindow, ARowClickedHandsOnItsRoomAndTheTitleReloads)
{
    addExample();
    exec(QStringLiteral("UPDATE reservasi SET nokamar = ' 101 ' WHERE norsv = 'B'"));
    daftarReservasi *l = open();
    activate(l);
    // The starting value is still there although the list is open and has a current row: opening
    // does not hand on a room, a click does.
    ASSERT_EQ(core::LoginState::instance().lastGuestRoom(), QStringLiteral("Text3"));
    // Index 2 is B, third by arrival after A and C. Item views take mouse events on their
    // viewport, and visualRect gives the position in its coordinates. The blanks stored around 101
    // must be gone from the value handed on.
    const QPoint at = l->FlexGrid1->visualRect(l->FlexGrid1->model()->index(2, 1)).center();
    QTest::mouseClick(l->FlexGrid1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(core::LoginState::instance().lastGuestRoom(), QStringLiteral("101"));

    l->Option3->click();
    ASSERT_EQ(l->Text1->text(), QStringLiteral("2"));
    add(booking("E", "Eko", 18));
    QTest::mouseDClick(l->Label1, Qt::LeftButton);
    // The full list has the example's four rows and E, against the two cancelled ones shown
    // before. From here on the checked option no longer describes what is listed.
    EXPECT_EQ(l->Text1->text(), QStringLiteral("5"));
    EXPECT_TRUE(l->Option3->isChecked()) << "the filter bar stays as it was";
    EXPECT_TRUE(l->Combo3->isEnabled());
}

TEST_F(BookingListWindow, OtherWindowsReloadOnlyAnOpenList)
{
    addExample();
    // Reloading a closed window reports false and must not open it as a side effect.
    EXPECT_FALSE(windows().reload(daftarReservasi::Name));
    EXPECT_FALSE(windows().isOpen(daftarReservasi::Name));

    daftarReservasi *l = open();
    add(booking("E", "Eko", 18, "Confirmed", 4));
    // This variant reads the rows and totals but paints nothing: row 0 is A, which would be green
    // after isi_data. The pax sum is now 6 + 4 = 10.
    l->isi_dataTanpaWarna();
    EXPECT_EQ(l->Text1->text(), QStringLiteral("5"));
    EXPECT_EQ(l->Text2->text(), QStringLiteral("10"));
    EXPECT_FALSE(testsupport::backColor(l->FlexGrid1, 0, 1).isValid());
    EXPECT_EQ(current(l->FlexGrid1), QStringLiteral("C"));

    EXPECT_TRUE(windows().reload(daftarReservasi::Name));
    // The reload through the registry brings the colours back, so it takes the painting route.
    EXPECT_EQ(testsupport::backColor(l->FlexGrid1, 0, 1), QColor(128, 255, 128));

    // A reload that fails leaves the grid and the totals as they were.
    l->Option6->click(); // the arrival dates, read while the table is there
    // The date list has to be filled before the table goes away; without a chosen date the filter
    // run later would have nothing to ask the database for.
    ASSERT_GT(l->Combo4->count(), 0);
    // Choosing the date left a filtered grid, so the full list is read again to get the five rows
    // that the checks after each failure compare with.
    l->isi_data();
    // Renaming the table makes each read of it fail while the connection itself keeps working.
    exec(QStringLiteral("ALTER TABLE reservasi RENAME TO reservasi_away"));
    messages.clear();
    l->isi_data();
    EXPECT_EQ(messages.texts(), QStringList{platform::DatabaseReadFailedText});
    EXPECT_EQ(l->FlexGrid1->rowCount(), 5);
    EXPECT_EQ(l->Text1->text(), QStringLiteral("5"));
    // A failed filter and a failed search say that the list could not be
    // read, never that nothing matched.
    messages.clear();
    l->isi_dataa();
    EXPECT_EQ(messages.texts(), QStringList{platform::DatabaseReadFailedText});
    EXPECT_EQ(l->FlexGrid1->rowCount(), 5);
    messages.clear();
    l->Option5->click();
    // Filling the list fails and leaves it empty, so no filter follows and there is a single
    // message instead of two.
    EXPECT_EQ(l->Combo1->count(), 0);
    EXPECT_EQ(messages.texts(), QStringList{platform::DatabaseReadFailedText}) << "no filter runs without a value";
    EXPECT_EQ(l->FlexGrid1->rowCount(), 5);
    messages.clear();
    l->Command7->click();
    l->Text4->setText(QStringLiteral("Eko"));
    l->Command5->click();
    EXPECT_EQ(messages.texts(), QStringList{platform::DatabaseReadFailedText});
    EXPECT_EQ(l->FlexGrid1->rowCount(), 5);
    exec(QStringLiteral("ALTER TABLE reservasi_away RENAME TO reservasi"));
}

// Many pages of bookings: the grid reads its rows as they are shown, yet
// every row is there in list order with its colour, the last one reached by
// scrolling, and the totals count every row.
TEST_F(BookingListWindow, ALongListShowsEveryRowAndExactTotalsWhenScrolledFilteredAndSearched)
{
    // The four example rows and the 700 generated ones make the 704 expected below. The generated
    // day is 10 + (i * 7) % 19, so i = 1, 2, 3 arrive on the 17th, 24th and 12th, and the days run
    // from 10 to 28 on both sides of today.
    addExample();
    // Arrivals over March (today the 15th), statuses, check-in flags and
    // pax mixed, some pax Null; IDs out of arrival order.
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
        "INSERT INTO reservasi (norsv, nama, tanggal_CI, Status, pax, Status_CI) "
        "SELECT 'RV' || (1000 + i), 'Guest ' || i, '2024-03-' || (10 + (i * 7) % 19), "
        "CASE i % 3 WHEN 0 THEN 'Cancel' ELSE 'Confirmed' END, "
        "CASE WHEN i % 7 = 0 THEN NULL ELSE i % 4 + 1 END, CASE WHEN i % 5 = 0 THEN 'Y' ELSE 'N' END FROM n"));
    daftarReservasi *l = open();
    activate(l);
    testsupport::paintAndAfter();
    platform::Grid *g = l->FlexGrid1;
    const QDate today = platform::Clock::today();
    // The grid against the list read whole: numbers, values and colours.
    const auto expectShows = [&](const platform::Rows &rows, bool arrivals, const char *view) {
        // The row counts are compared first, because the loop then uses the same index in both
        // lists.
        ASSERT_EQ(g->rowCount(), rows.count()) << view;
        // The expected colours are worked out from the whole list read separately, while the grid
        // gets its rows as they are shown. A row painted from the wrong page would differ here.
        // With arrivals false the arrival colour is left out, as in a search.
        const auto colours = frontoffice::bookingColours(rows, today, arrivals);
        for (int r = 0; r < rows.count(); ++r) {
            ASSERT_EQ(g->text(r, records::ReservationCol::norsv), rows.value(r, records::ReservationCol::norsv))
                << view << " row " << r;
            ASSERT_EQ(g->value(r, records::ReservationCol::pax), rows.value(r, records::ReservationCol::pax));
            ASSERT_EQ(testsupport::backColor(g, r, 1), colours.at(r) ? platform::bgrColor(*colours.at(r)) : QColor())
                << view << " row " << r;
        }
    };
    // Finds the row drawn just above the lower edge of the viewport. Pending events run first, so
    // that scrolling and layout are done before the position is looked up.
    const auto lastShown = [&] {
        QApplication::processEvents();
        return g->indexAt(QPoint(g->viewport()->width() / 2, g->viewport()->height() - 2)).row();
    };

    const platform::Rows all = frontoffice::bookingsAll(db());
    ASSERT_EQ(all.count(), 704);
    // The window was painted before this, so the count has arrived; 704 rows do not fit in the
    // first screen.
    EXPECT_EQ(l->Text1->text(), QStringLiteral("704"));
    EXPECT_EQ(l->Text2->text(), QString::number(frontoffice::paxTotal(all)));
    EXPECT_EQ(current(g), all.value(1, records::ReservationCol::norsv).toString());
    g->scrollToBottom();
    EXPECT_EQ(lastShown(), 703);
    EXPECT_EQ(g->text(703, records::ReservationCol::norsv), all.value(703, records::ReservationCol::norsv));
    expectShows(all, true, "all");

    // A filter shows its last row current, already in view.
    l->Option3->click();
    ASSERT_EQ(l->Combo3->currentText(), QStringLiteral("Cancel"));
    const platform::Rows cancelled =
        frontoffice::bookingsWhere(db(), frontoffice::BookingFilter::Status, QStringLiteral("Cancel"));
    // The filtered list must itself be long enough to need more than one page: 233 generated rows,
    // where i is a multiple of 3, and the example's C and D.
    ASSERT_GT(cancelled.count(), 200);
    EXPECT_EQ(l->Text1->text(), QString::number(cancelled.count()));
    EXPECT_EQ(l->Text2->text(), QString::number(frontoffice::paxTotal(cancelled)));
    EXPECT_EQ(current(g), cancelled.value(cancelled.count() - 1, records::ReservationCol::norsv).toString());
    // Making the last row current also scrolls to it, which is checked without any scrolling by
    // the test.
    EXPECT_EQ(lastShown(), cancelled.count() - 1);
    expectShows(cancelled, true, "filter");

    // A search: its hits in order of entry, the totals as they were.
    l->Command7->click();
    l->Text4->setText(QStringLiteral("guest"));
    l->Command5->click();
    const platform::Rows hits = frontoffice::bookingsMatching(db(), QStringLiteral("guest"));
    // The example's four names do not contain "guest", so just the generated rows are hit.
    ASSERT_EQ(hits.count(), 700);
    EXPECT_EQ(l->Text1->text(), QString::number(cancelled.count()));
    EXPECT_EQ(current(g), hits.value(hits.count() - 1, records::ReservationCol::norsv).toString());
    // Search hits are compared without the arrival colour, which only the full and filtered lists
    // carry.
    expectShows(hits, false, "search");

    // "All" again: the same list as at the opening, once counted.
    l->Option7->click();
    // The full list is again longer than its first screen, so the rest of its rows can be compared
    // only after the paint and the count.
    testsupport::paintAndAfter();
    expectShows(all, true, "all again");
}

// Every reservation's list shows its first screen before it is counted; the
// count and the pax sum follow, the rest of the rows then reachable. A view
// shown before they come keeps its rows, and the totals still come.
TEST_F(BookingListWindow, TheFirstScreenShowsBeforeTheCount)
{
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO reservasi (norsv, nama, tanggal_CI, Status, pax, Status_CI) "
        "SELECT 'RV' || (1000 + i), 'Guest ' || i, '2024-03-' || (10 + (i * 7) % 19), "
        "CASE i % 3 WHEN 0 THEN 'Cancel' ELSE 'Confirmed' END, i % 3, 'N' FROM n"));
    // Read separately and whole, as the order that the grid must end up with.
    const platform::Rows all = frontoffice::bookingsAll(db());
    daftarReservasi *l = open();
    activate(l);
    platform::Grid *g = l->FlexGrid1;

    // Activating the window may already have painted and counted the list, so it is read again to
    // get back to the state before the count.
    l->isi_data();
    EXPECT_EQ(g->rowCount(), frontoffice::FirstScreenRows);
    // Empty, not "0": the number of bookings is not known yet, and a nought would claim that there
    // are none.
    EXPECT_EQ(l->Text1->text(), QString());
    // Row 127 must already be in the first screen, with the same booking as in the full order.
    EXPECT_EQ(g->text(127, records::ReservationCol::norsv), all.value(127, records::ReservationCol::norsv));
    testsupport::paintAndAfter();
    ASSERT_EQ(g->rowCount(), 300);
    EXPECT_EQ(l->Text1->text(), QStringLiteral("300"));
    EXPECT_EQ(l->Text2->text(), QString::number(frontoffice::paxTotal(all)));
    QStringList expected;
    for (int r = 0; r < all.count(); ++r)
        expected << all.value(r, records::ReservationCol::norsv).toString();
    // Compared over all 300 rows, so a row doubled or dropped where the first screen meets the
    // rest would show.
    EXPECT_EQ(numbers(g), expected);

    // A search before the count: its hits stay, the totals count the list.
    l->isi_data();
    l->Text4->setText(QStringLiteral("Guest 12"));
    l->cari();
    const QStringList hits = numbers(g);
    // "Guest 12" hits itself and Guest 120 to Guest 129, eleven in all.
    ASSERT_EQ(hits.size(), 11);
    testsupport::paintAndAfter();
    // The late count must fill in the totals without putting the full list back over the hits.
    EXPECT_EQ(numbers(g), hits);
    EXPECT_EQ(l->Text1->text(), QStringLiteral("300"));
    // A filter before the count: its own totals stay.
    l->isi_data();
    l->Option3->click();
    // A filter sets its totals at once, so they can be noted before the paint and compared after
    // it.
    const QString filtered = l->Text1->text();
    testsupport::paintAndAfter();
    EXPECT_EQ(l->Text1->text(), filtered);
    // One row in three is cancelled, so the filter's own count cannot be mistaken for that of the
    // whole list.
    EXPECT_NE(filtered, QStringLiteral("300"));
}

// Opening the list reads its first screen once, rows and all, in one
// statement, and nothing else: no count, no second read of its keys, no
// proposed numbers, until that screen has been painted.
TEST_F(BookingListWindow, TheFirstScreenIsTheOnlyReadBeforeItsPaint)
{
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO reservasi (norsv, nama, tanggal_CI, Status, pax, Status_CI) "
        "SELECT 'RV' || (1000 + i), 'Guest ' || i, '2024-03-' || (10 + (i * 7) % 19), 'Confirmed', 2, 'N' FROM n"));
    // Read before the recording starts, so that this statement is not counted among those of the
    // opening.
    const platform::Rows all = frontoffice::bookingsAll(db());
    daftarReservasi *l = nullptr;
    const std::vector<testsupport::StatementRun> opening = testsupport::statementRuns(db(), [&] { l = open(); });
    ASSERT_TRUE(l);
    ASSERT_EQ(opening.size(), 1u);
    // The statement must stop at the first screen's rows; fetching all 300 would delay the first
    // paint.
    EXPECT_EQ(opening.front().rows, frontoffice::FirstScreenRows) << qPrintable(opening.front().sql);
    EXPECT_FALSE(opening.front().sql.contains(QStringLiteral("COUNT("), Qt::CaseInsensitive));
    platform::Grid *g = l->FlexGrid1;
    // The paint shows the rows read, the second one current, reading nothing.
    const std::vector<testsupport::StatementRun> painting =
        testsupport::statementRuns(db(), [&] { g->viewport()->repaint(); });
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(painting.empty()) << qPrintable(painting.front().sql);
    EXPECT_EQ(current(g), all.value(1, records::ReservationCol::norsv).toString());
    EXPECT_EQ(l->Text1->text(), QString());
    // The proposed numbers need reads of their own and wait for the paint as the count does.
    EXPECT_EQ(l->txtnomor->text(), QString());
    // Then the count and the numbers.
    testsupport::paintAndAfter();
    EXPECT_EQ(l->Text1->text(), QStringLiteral("300"));
    // Each of the 300 bookings has 2 pax.
    EXPECT_EQ(l->Text2->text(), QStringLiteral("600"));
    EXPECT_TRUE(l->txtnomor->text().startsWith(QStringLiteral("CI"))) << qPrintable(l->txtnomor->text());
    EXPECT_TRUE(l->txtnobill->text().startsWith(QStringLiteral("BL"))) << qPrintable(l->txtnobill->text());
    EXPECT_EQ(g->text(299, records::ReservationCol::norsv), all.value(299, records::ReservationCol::norsv));
}

// The list can be reached from the menu entry and from the dashboard tile. It is closed between
// the two, since otherwise the second check would pass on the window left open by the first.
TEST_F(BookingListWindow, TheMainMenuAndTheBookingTileOpenTheList)
{
    core::registerCoreWindows(windows());
    frontoffice::registerFrontOfficeWindows(windows());
    auto *main = windows().get<core::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_TRUE(main);
    windows().show(QStringLiteral("MDIForm1"));
    // The entry is looked at after the login state has announced a change, here and again after
    // the second login below.
    core::LoginState::instance().notifyChanged();
    EXPECT_TRUE(main->entry(QStringLiteral("tb"))->isEnabled());
    main->entry(QStringLiteral("tb"))->trigger();
    ASSERT_TRUE(windows().isOpen(daftarReservasi::Name));
    EXPECT_TRUE(windows().find(daftarReservasi::Name)->isVisible());
    windows().close(daftarReservasi::Name);

    windows().show(QStringLiteral("Menu"));
    auto *dashboard = windows().find<core::Menu>(QStringLiteral("Menu"));
    ASSERT_TRUE(dashboard);
    QTest::mouseClick(dashboard->tile(1), Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(daftarReservasi::Name));
    windows().close(daftarReservasi::Name);

    // Without right 7 the entry is off.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    flag[7 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    core::LoginState::instance().notifyChanged();
    EXPECT_FALSE(main->entry(QStringLiteral("tb"))->isEnabled());
    // choose() goes by the entry's name and not through a click, so it tests that the missing
    // right holds even when the greyed entry is got round.
    main->choose(QStringLiteral("tb"));
    EXPECT_FALSE(windows().isOpen(daftarReservasi::Name));
}

} // namespace
