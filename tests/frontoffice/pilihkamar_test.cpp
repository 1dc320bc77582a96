// The room picker driven as the front desk uses it, in its three modes.
#include "frontoffice/pilihkamar.h"

#include "bookings.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/registration.h"
#include "handoffs/pilihkamar.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "support/examplerooms.h"
#include "support/gridcells.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

using frontoffice::pilihkamar;
using platform::windows;

namespace {

// Stands in for the reservation window and the room-transfer window: opens
// the picker for itself and keeps what it is handed.
class StandInCaller : public QWidget, public platform::Form {
public:
    // The handler appends instead of overwriting, so a test can count the hand-offs and read the
    // latest with back(). A hand-off that should not have happened shows up as a size that is too
    // large.
    StandInCaller() { onHandoff<handoffs::pilihkamarChosen>([this](const auto &c) { handed.push_back(c); }); }
    std::vector<handoffs::pilihkamarChosen> handed;
};

class RoomPicker : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // Runs after the front-office registration so that these two names open a StandInCaller.
        // caller() looks the window up by that type and the tests use the pointer at once.
        for (const char *name : {"isireservasi", "pindahkamar"})
            windows().add(QString::fromLatin1(name), [] { return new StandInCaller; });
        rooms::addExampleRooms(db());
    }

    // Returns null when no picker is open, which is how the tests check that a selection closed
    // it. Pointers taken before such a close must be fetched again.
    pilihkamar *picker() { return windows().find<pilihkamar>(pilihkamar::Name); }
    // The flag passed as true makes Command6 visible; EachOpeningShowsOnlyItsOwnSelect sends false
    // to see it hidden.
    pilihkamar *openBlock(const char *reservation)
    {
        windows().show(pilihkamar::Name, handoffs::pilihkamarSetup{QString::fromLatin1(reservation), true});
        return picker();
    }
    // Shows the window before looking it up, so the caller is already open when the picker hands
    // it a room.
    StandInCaller *caller(const char *name)
    {
        windows().show(QString::fromLatin1(name));
        return windows().find<StandInCaller>(QString::fromLatin1(name));
    }
    // The name decides both the visible select button and the receiver: "isireservasi" gives
    // CmdPlhResv, "pindahkamar" gives Command1.
    pilihkamar *openFor(const char *name)
    {
        windows().show(pilihkamar::Name, platform::PickFor{QString::fromLatin1(name)});
        return picker();
    }
    // Reads column 1, the room number, from top to bottom, so comparisons check the order of the
    // rows as well as their content.
    static QStringList numbers(const platform::Grid *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, 1);
        return out;
    }
    // ASSERT_TRUE needs a function that returns void and leaves only this helper when it fails;
    // the calling test then goes on to its next line.
    static void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Item views take mouse events on their viewport, and visualRect is given in viewport
    // coordinates, so both belong together. Column 1 is used because columns 0 and 6 are hidden
    // and have no area to click.
    static void clickRow(platform::Grid *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // In the reservation and block modes a double-click does the work of the mode's select button,
    // so the picker may be closed when this returns.
    static void doubleClickRow(platform::Grid *grid, int row)
    {
        clickRow(grid, row); // a double-click follows a press on the same row
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // Replaces the whole search text, then clicks the search button; it leaves the outcome, a new
    // list or a message, to the test.
    static void search(pilihkamar *p, const char *text)
    {
        p->Text4->setText(QString::fromLatin1(text));
        p->Command4->click();
    }
    // A NULL turns into an empty string here, and Qt treats a null and an empty QString as equal.
    // Comparing with QString() therefore accepts both NULL and ''.
    QString scalar(const QString &sql) { return platform::scalarSql(db(), sql).toString(); }
    void exec(const QString &sql) { platform::execSql(db(), sql); }
    void addBooking(const char *norsv)
    {
        records::addReservation(db(), bookings::booking(norsv, "Ani", 16));
    }
};

TEST_F(RoomPicker, OpensOnTheVacantRoomsAndSearchesEveryRoomByPartOfTheNumber)
{
    // Nothing is handed over in this opening, so the picker only lists rooms: the checks below
    // expect all three select buttons to be hidden.
    windows().show(pilihkamar::Name);
    pilihkamar *p = picker();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Select Room"));
    EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"101", "205"}));
    // Loading the list already chooses its first row, so a room and its key are available before
    // any click.
    EXPECT_EQ(p->chosenRoom(), QStringLiteral("101"));
    EXPECT_EQ(p->chosenKey(), QStringLiteral("K101"));
    EXPECT_TRUE(p->Option1->isChecked());
    EXPECT_TRUE(p->Option4->isChecked());
    EXPECT_FALSE(p->Combo1->isEnabled());
    // The type list stays empty until the Type filter is chosen; the next test finds three entries
    // after that click.
    EXPECT_EQ(p->Combo1->count(), 0);
    for (QWidget *hidden : std::initializer_list<QWidget *>{p->Command1, p->Command5, p->CmdPlhResv, p->Command6,
                                                              p->Command3, p->Frame3, p->Text2})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    const char *headings[] = {"", "Number", "Type ", "Smoking", "Location", "Status", ""};
    // Widths are in twips and compared after conversion to pixels. A zero stands for a hidden
    // column, which is why it is checked with isColumnHidden and not by its width.
    const int widths[] = {0, 1300, 1500, 1900, 2300, 800, 0};
    ASSERT_EQ(p->FlexGrid->columnCount(), 7);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(testsupport::heading(p->FlexGrid, c), QString::fromLatin1(headings[c])) << c;
        if (widths[c] == 0)
            EXPECT_TRUE(p->FlexGrid->isColumnHidden(c)) << c;
        else
            EXPECT_EQ(p->FlexGrid->columnWidth(c), platform::twipsToPixels(widths[c])) << c;
    }

    // The blanks around the text are dropped and "10" is matched anywhere in the number: 101, 110
    // and 210 contain it, 205 and 301 do not. The search also moves the range to All, since 110
    // and 210 are not in the vacant list, but leaves the filter alone.
    search(p, " 10 ");
    EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"101", "110", "210"}));
    EXPECT_TRUE(p->Option5->isChecked());
    EXPECT_TRUE(p->Option1->isChecked());
    EXPECT_EQ(p->chosenRoom(), QStringLiteral("101"));
    EXPECT_TRUE(messages.shown.empty());

    // Moves off the first row on purpose. If a failed search reloaded the list, the choice would
    // fall back to 101, and the checks below would notice.
    clickRow(p->FlexGrid, 1);
    ASSERT_EQ(p->chosenRoom(), QStringLiteral("110"));
    // The last two are LIKE wildcards that must be taken literally. As patterns, "%" would match
    // every room and "1_1" would match 101, so the expected message proves that they are escaped
    // or not used as patterns.
    for (const char *miss : {"9", "%", "1_1"}) {
        messages.clear();
        search(p, miss);
        ASSERT_EQ(messages.shown.size(), 1u) << miss;
        EXPECT_EQ(messages.last().text, QStringLiteral("Data Tidak Ditemukan!"));
        EXPECT_EQ(messages.last().title, platform::programTitle());
        EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"101", "110", "210"})) << miss;
        EXPECT_EQ(p->chosenRoom(), QStringLiteral("110")) << miss;
    }

    // Range "All": every room; the smoking flag in words.
    p->Option5->click();
    // The first search had already checked Option5, so this click need not change its state, yet
    // the full list must come back. A reload tied only to a change of the button would not be
    // enough.
    EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"101", "110", "205", "210", "301"}));
    QStringList smoking;
    for (int r = 0; r < 5; ++r)
        smoking << p->FlexGrid->text(r, 3);
    EXPECT_EQ(smoking, (QStringList{"SMOKING", "NON SMOKING", "NON SMOKING", "NON SMOKING", "NON SMOKING"}));
    // Row 3 is room 210 in the full list and column 5 is the status, shown as its code and not in
    // words.
    EXPECT_EQ(p->FlexGrid->text(3, 5), QStringLiteral("OOO"));
}

TEST_F(RoomPicker, TypeAndLocationListVacantRoomsOnlyAndSwitchTheRange)
{
    windows().show(pilihkamar::Name);
    pilihkamar *p = picker();
    // Starts from all five rooms, so that the drop to two after choosing a filter shows the range
    // really changed.
    p->Option5->click();
    ASSERT_EQ(p->FlexGrid->rowCount(), 5);

    p->Option2->click();
    EXPECT_TRUE(p->Option2->isChecked()) << "the filter stays Type";
    EXPECT_TRUE(p->Option4->isChecked());
    EXPECT_TRUE(p->Combo1->isEnabled());
    EXPECT_FALSE(p->Combo2->isEnabled());
    ASSERT_EQ(p->Combo1->count(), 3);
    EXPECT_EQ(p->Combo1->currentText(), QStringLiteral("DLX"));
    // DLX is the first type and both vacant rooms have it, so the list equals the unfiltered
    // vacant one.
    EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"101", "205"}));

    // A type without vacant rooms lists none and leaves nothing chosen.
    p->Combo1->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The test
    // emits it to stand for that choice; without it a handler on this signal would not run.
    emit p->Combo1->activated(1);
    EXPECT_EQ(p->FlexGrid->rowCount(), 0);
    EXPECT_FALSE(p->hasSelection());

    p->Option3->click();
    EXPECT_FALSE(p->Combo1->isEnabled());
    EXPECT_TRUE(p->Combo2->isEnabled());
    EXPECT_EQ(p->Combo2->currentText(), QStringLiteral("L1"));
    EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"101"}));
    p->Combo2->setCurrentIndex(1);
    // The second location holds 205 as its only vacant room, so the list changes from 101 to 205
    // and the choice follows it.
    emit p->Combo2->activated(1);
    EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"205"}));
    EXPECT_EQ(p->chosenRoom(), QStringLiteral("205"));

    // Vacant Only brings the filter back to All.
    p->Option4->click();
    EXPECT_TRUE(p->Option1->isChecked());
    EXPECT_FALSE(p->Combo2->isEnabled());
    EXPECT_EQ(numbers(p->FlexGrid), (QStringList{"101", "205"}));
    EXPECT_EQ(p->chosenRoom(), QStringLiteral("101"));
}

TEST_F(RoomPicker, RoomMapingShowsTheDensityChartOnceItIsPartOfTheProgram)
{
    struct Chart : QWidget, platform::Form {};
    // Registered before the picker opens, so the chart's name is known by then. Without this
    // window Command3 stays disabled, as the reservation test checks. No caller window is opened
    // here, so opening the picker for a name does not need that window to be open.
    windows().add(QStringLiteral("Sediakamar"), [] { return new Chart; });
    pilihkamar *p = openFor("isireservasi");
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->Command3->isEnabled());
    p->Command3->click();
    EXPECT_TRUE(windows().isOpen(QStringLiteral("Sediakamar")));
    EXPECT_TRUE(windows().isOpen(pilihkamar::Name));
}

TEST_F(RoomPicker, ReservationAndTransferModesRefuseTakenRoomsAndHandTheHighlightedOne)
{
    StandInCaller *reservation = caller("isireservasi");
    pilihkamar *p = openFor("isireservasi");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->CmdPlhResv->isHidden());
    EXPECT_TRUE(p->Command5->isHidden());
    EXPECT_FALSE(p->Frame3->isHidden());
    EXPECT_FALSE(p->Command3->isHidden());
    EXPECT_FALSE(p->Command3->isEnabled()) << "no density chart yet";
    EXPECT_FALSE(p->Command6->isEnabled()) << "no site plan yet";
    activate(p);
    // The vacant list would leave out the rooms that must be refused. With all rooms shown, the
    // rows run 101, 110, 205, 210, 301, and the key presses below step through them.
    p->Option5->click();
    clickRow(p->FlexGrid, 0);
    // The chosen room must follow the keyboard as well as the mouse, because the select button
    // acts on the highlighted row.
    QTest::keyClick(p->FlexGrid, Qt::Key_Down); // onto 110, occupied
    ASSERT_EQ(p->chosenRoom(), QStringLiteral("110"));
    p->CmdPlhResv->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Kamar tidak kosong, pilih yang lain ... "));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_TRUE(reservation->handed.empty());
    // An assertion and not an expectation, because the next lines go on using p.
    ASSERT_TRUE(picker()) << "stays open";

    QTest::keyClick(p->FlexGrid, Qt::Key_Down); // 205, vacant dirty
    // Return on the grid selects like the button does. The picker closes after the hand-off, so p
    // is no longer usable until it is opened again below.
    QTest::keyClick(p->FlexGrid, Qt::Key_Return);
    ASSERT_EQ(reservation->handed.size(), 1u);
    EXPECT_EQ(reservation->handed.back().nomor, QStringLiteral("205"));
    EXPECT_EQ(reservation->handed.back().nokey, QStringLiteral("K205"));
    EXPECT_FALSE(picker()) << "closed";

    p = openFor("isireservasi");
    search(p, "301"); // ENR passes
    doubleClickRow(p->FlexGrid, 0);
    ASSERT_EQ(reservation->handed.size(), 2u);
    EXPECT_EQ(reservation->handed.back().nokey, QStringLiteral("K301"));

    // Transfer: only its own Select, no range, no chart, no layout.
    StandInCaller *transfer = caller("pindahkamar");
    p = openFor("pindahkamar");
    EXPECT_FALSE(p->Command1->isHidden());
    for (QWidget *hidden : std::initializer_list<QWidget *>{p->CmdPlhResv, p->Command5, p->Frame3, p->Command3,
                                                              p->Command6})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // The refusal in reservation mode had the same text, so an old message would satisfy the check
    // on last() below.
    messages.clear();
    search(p, "210");
    p->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Kamar tidak kosong, pilih yang lain ... "));
    EXPECT_TRUE(transfer->handed.empty());
    search(p, "101");
    p->Command1->click();
    ASSERT_EQ(transfer->handed.size(), 1u);
    EXPECT_EQ(transfer->handed.back().nomor, QStringLiteral("101"));
}

TEST_F(RoomPicker, EachOpeningShowsOnlyItsOwnSelect)
{
    pilihkamar *p = openBlock("RV0324070007");
    EXPECT_FALSE(p->Command5->isHidden());
    EXPECT_FALSE(p->Command6->isHidden());
    EXPECT_FALSE(p->Frame3->isHidden());
    EXPECT_EQ(p->Text2->text(), QStringLiteral("RV0324070007"));
    caller("isireservasi");
    // The picker is still open from the block mode. Opening it again must hide the earlier mode's
    // button as well as show its own.
    p = openFor("isireservasi");
    EXPECT_FALSE(p->CmdPlhResv->isHidden());
    EXPECT_TRUE(p->Command5->isHidden());
    EXPECT_TRUE(p->Command1->isHidden());

    // From the density chart: no Room Layout.
    windows().show(pilihkamar::Name, handoffs::pilihkamarSetup{QStringLiteral("RV0324070007"), false});
    // p is not fetched again, so these checks rely on show() reusing the open picker and handing
    // it the new setup.
    EXPECT_FALSE(p->Command5->isHidden());
    EXPECT_TRUE(p->CmdPlhResv->isHidden());
    EXPECT_TRUE(p->Command6->isHidden());
    EXPECT_FALSE(p->Command3->isHidden());
}

TEST_F(RoomPicker, BlockModeBlocksTheHighlightedRoomAndReloadsTheBookingList)
{
    addBooking("RV0324070007");
    addBooking("RV0324070008");
    // Opened before any blocking, so the rows checked at the end can only be current if the picker
    // made this list reload.
    windows().show(frontoffice::daftarReservasi::Name);
    auto *list = windows().find<frontoffice::daftarReservasi>(frontoffice::daftarReservasi::Name);

    // The leading blank must be trimmed: the update below finds the reservation by its plain
    // number, and the log text shows it without the blank.
    pilihkamar *p = openBlock(" RV0324070007");
    activate(p);
    p->Option5->click();
    clickRow(p->FlexGrid, 0);
    QTest::keyClick(p->FlexGrid, Qt::Key_Down);
    p->Command5->click(); // no status test: 110 is occupied
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(picker());
    // A block is stored on both sides: the reservation gets the room and its key, and the room's
    // block column gets the reservation number.
    EXPECT_EQ(scalar("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = 'RV0324070007'"),
              QStringLiteral("110/K110"));
    EXPECT_EQ(scalar("SELECT block FROM kamar WHERE nomor = '110'"), QStringLiteral("RV0324070007"));

    // 205 held for 08 is taken over by 07, once 07 holds no room again.
    exec("UPDATE reservasi SET nokamar = '-', nokey = '-' WHERE norsv = 'RV0324070007'");
    exec("UPDATE kamar SET block = '' WHERE nomor = '110'");
    exec("UPDATE reservasi SET nokamar = '205', nokey = 'K205' WHERE norsv = 'RV0324070008'");
    exec("UPDATE kamar SET block = 'RV0324070008' WHERE nomor = '205'");
    p = openBlock("RV0324070007");
    search(p, "205");
    doubleClickRow(p->FlexGrid, 0);
    EXPECT_FALSE(picker());
    EXPECT_EQ(scalar("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = 'RV0324070007'"),
              QStringLiteral("205/K205"));
    EXPECT_EQ(scalar("SELECT block FROM kamar WHERE nomor = '205'"), QStringLiteral("RV0324070007"));
    // The take-over changes the room's block and the row of 07; the row of 08 keeps its room
    // number.
    EXPECT_EQ(scalar("SELECT nokamar FROM reservasi WHERE norsv = 'RV0324070008'"), QStringLiteral("205"));
    // One log row is written per successful block, and group_concat joins the two with '|'.
    EXPECT_EQ(scalar("SELECT group_concat(modul || '/' || submodul || '/' || keterangan, '|') FROM LogActivity_temp"),
              QStringLiteral("Reservasi/Block Kamar/RSV No : RV0324070007 Block : 110|"
                             "Reservasi/Block Kamar/RSV No : RV0324070007 Block : 205"));
    ASSERT_EQ(list->FlexGrid1->rowCount(), 2);
    // After the first block the rows could show only 110 or '-', so 205 in the top row proves a
    // reload after the second one.
    EXPECT_EQ(list->FlexGrid1->text(0, records::ReservationCol::nokamar), QStringLiteral("205"));
}

TEST_F(RoomPicker, AFailedOrImpossibleBlockSaysSoAndWritesNothing)
{
    addBooking("RV0324070007");
    // The trigger makes the log insert fail. RAISE(ABORT) undoes only the failing statement, so
    // the room and the reservation stay unchanged only if the picker rolls back, or has not yet
    // written, its other changes.
    exec("CREATE TRIGGER refuse_log BEFORE INSERT ON LogActivity_temp BEGIN SELECT RAISE(ABORT, 'forced'); END");
    pilihkamar *p = openBlock("RV0324070007");
    // No row was clicked, so the room to be blocked is the first vacant one, 101, which the checks
    // below read.
    p->Command5->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Tidak bisa blocking "));
    EXPECT_EQ(scalar("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = 'RV0324070007'"),
              QStringLiteral("-/-"));
    EXPECT_EQ(scalar("SELECT block FROM kamar WHERE nomor = '101'"), QString());
    EXPECT_TRUE(picker()) << "stays open";
    // With the trigger gone, the second failure can come only from the reservation number, which
    // no booking has.
    exec("DROP TRIGGER refuse_log");

    p = openBlock("RV9999");
    p->Command5->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Tidak bisa blocking "));
    EXPECT_EQ(scalar("SELECT block FROM kamar WHERE nomor = '101'"), QString());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LogActivity_temp"), QStringLiteral("0"));
}

} // namespace
