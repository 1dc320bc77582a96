/*
 * Shows rooms in a grid and hands the selected one to whichever window asked for it. A handoff
 * decides the mode: it stores the caller's record or the reservation number and lets openFor show
 * the one Select button that fits. Filters and ranges all end in fillList, which notes the wanted
 * list in m_list before the grid is filled, and listRows picks its query by that. A search
 * bypasses this path and fills the grid directly. The Select then reads the selected row, and
 * either delivers it to the caller or blocks the room in the database.
 */
#include "frontoffice/pilihkamar.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/roompicker.h"
#include "handoffs/denah.h"
#include "handoffs/pilihkamar.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/stalerow.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "records/reservations.h"
#include "records/roomblocks.h"
#include "setup/rooms.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtDebug>

#include <exception>

namespace frontoffice {

using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

const QString &SiteWindow = handoffs::windows::Denah;
const QString &ChartWindow = handoffs::windows::Sediakamar;
// These names do two jobs: an opener puts one into PickFor to say who asks, and handTo delivers
// the answer to the window of the same name.
const QString ReservationCaller = QStringLiteral("isireservasi");
const QString TransferCaller = QStringLiteral("pindahkamar");

// Refills a list of names; the first becomes the choice. False (reported)
// when the names could not be read.
bool refill(QWidget *window, QComboBox *list, QStringList (*names)(const QSqlDatabase &))
{
    const QSignalBlocker quiet(list);
    list->clear();
    // The list is already cleared, so a failed read leaves it empty and the index below becomes
    // -1.
    const bool ok = platform::guarded(window, [&] { list->addItems(names(core::hotelDb())); });
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    return ok;
}

} // namespace

// The controls must exist before layOutWindow places them and connectControls wires them, so those
// two steps come after the build steps.
pilihkamar::pilihkamar(QWidget *parent) : ListWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Select Room"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Select Room"));

    buildFilters();

    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setColumnFormat(PickerCol::smoking, setup::smokingText);
    SetRoomPickerHeadings();

    buildSearch();
    buildButtons();
    layOutWindow();

    setGrid(FlexGrid);
    platform::ListButtons listButtons;
    listButtons.exit = Command2;
    setButtons(listButtons);
    platform::EntryKeys::of(this).selectOnFocus({Text4});

    connectControls();
}

// The filter by type or location above the list.
void pilihkamar::buildFilters()
{
    Frame2 = named(new QGroupBox(this), "Frame2");
    Option1 = named(new QRadioButton(QStringLiteral("All"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Type"), Frame2), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Location"), Frame2), "Option3");
    // Matches the initial m_list: "All" in this frame means no filter by type or location, and its
    // list is still the vacant rooms.
    Option1->setChecked(true);
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    // Each list stays disabled and empty until its radio button is clicked, which is also when its
    // names are read.
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
    for (QComboBox *list : {Combo1, Combo2})
        list->setMinimumWidth(platform::twipsToPixels(1800));
    auto *filters = new QHBoxLayout(Frame2);
    filters->addWidget(Option1);
    filters->addWidget(Option2);
    filters->addWidget(Combo1);
    filters->addWidget(Option3);
    filters->addWidget(Combo2);
    filters->addStretch();
}

// The search by room number and the range of rooms it searches.
void pilihkamar::buildSearch()
{
    Text2 = field(this, "Text2", QString());
    Text2->hide();
    Text4 = field(this, "Text4", QString());
    Command4 = button(this, "Command4", QStringLiteral("Search"));

    // Radio buttons exclude each other within one parent, so the range needs a frame of its own;
    // in Frame2 a click on it would clear the filter.
    Frame3 = named(new QGroupBox(this), "Frame3");
    Option5 = named(new QRadioButton(QStringLiteral("All"), Frame3), "Option5");
    Option4 = named(new QRadioButton(QStringLiteral("Vacant Only"), Frame3), "Option4");
    Option4->setChecked(true);
    auto *range = new QHBoxLayout(Frame3);
    range->addWidget(Option5);
    range->addWidget(Option4);
    // Hidden until openFor shows it. The transfer mode leaves it hidden, yet its two buttons still
    // hold the range that search() tests and changes.
    Frame3->hide();
}

// Each Select gets a callback that returns false when the choice was refused and true when it was
// delivered or blocked.
void pilihkamar::buildButtons()
{
    // Double-click and Enter press the first visible one, in this order.
    Command1 = addCheckedSelect(QStringLiteral("Command1"), TransferCaller, [this] { return handTo(TransferCaller); });
    Command5 = addCheckedSelect(QStringLiteral("Command5"), daftarReservasi::Name, [this] { return blockChosen(); });
    CmdPlhResv = addCheckedSelect(QStringLiteral("CmdPlhResv"), ReservationCaller,
                                  [this] { return handTo(ReservationCaller); });
    Command6 = button(this, "Command6", QStringLiteral("Room Layout"));
    Command3 = button(this, "Command3", QStringLiteral("Room Maping"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));
    Command6->hide();
    Command3->hide();
}

void pilihkamar::layOutWindow()
{
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(label(this, QStringLiteral("Room :")));
    searchRow->addWidget(Text4);
    searchRow->addWidget(Command4);
    searchRow->addWidget(Frame3);
    searchRow->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command5, CmdPlhResv, Command6, Command3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame2);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(searchRow);
    layout->addLayout(buttons);
    resize(platform::twipsSize(8400, 6600));
}

void pilihkamar::connectControls()
{
    // The radio buttons are wired to clicked, not toggled, so a setChecked from the code moves the
    // mark without running a fill. filterType, rangeVacant and search rely on this; with toggled
    // they would fill the grid twice or undo each other. In the same way, activated answers only
    // the user's choice, not refill's setCurrentIndex.
    connect(Option1, &QRadioButton::clicked, this, &pilihkamar::filterAll);
    connect(Option2, &QRadioButton::clicked, this, &pilihkamar::filterType);
    connect(Option3, &QRadioButton::clicked, this, &pilihkamar::filterLocation);
    connect(Combo1, &QComboBox::activated, this, &pilihkamar::isi_dataa);
    connect(Combo2, &QComboBox::activated, this, &pilihkamar::isi_datab);
    connect(Option4, &QRadioButton::clicked, this, &pilihkamar::rangeVacant);
    connect(Option5, &QRadioButton::clicked, this, &pilihkamar::rangeAll);
    connect(Command4, &QPushButton::clicked, this, &pilihkamar::search);
    connect(Text4, &QLineEdit::returnPressed, this, &pilihkamar::search);

    // One opening, one Select: a button an earlier opener showed goes again,
    // so a double-click never serves the wrong caller.
    onHandoff<platform::PickFor>([this](const platform::PickFor &pick) {
        // Block mode's reservation is dropped here, so a number from an earlier opening can't
        // linger while the picker serves another caller.
        m_blockFor.clear();
        Text2->clear();
        m_callerRecord = pick.record;
        if (pick.caller.compare(ReservationCaller, Qt::CaseInsensitive) == 0)
            openFor(CmdPlhResv, true, true, true);
        else if (pick.caller.compare(TransferCaller, Qt::CaseInsensitive) == 0)
            openFor(Command1, false, false, false);
        else
            qWarning("pilihkamar: no Select serves \"%s\"", qPrintable(pick.caller));
    });
    connect(Command3, &QPushButton::clicked, this, [] { platform::windows().show(ChartWindow); });
    // The site plan as a view of the house, with its built-in settings; the
    // picker's work is done.
    connect(Command6, &QPushButton::clicked, this, [this] {
        platform::windows().show(SiteWindow, handoffs::DenahSetup{});
        close();
    });
    // The block opening leaves m_callerRecord alone: only handTo reads it, and its two buttons are
    // hidden in this mode.
    onHandoff<handoffs::pilihkamarSetup>([this](const handoffs::pilihkamarSetup &setup) {
        m_blockFor = setup.reservation;
        Text2->setText(m_blockFor);
        openFor(Command5, true, setup.showRoomLayout, true);
    });
}

// Tested at each load and not in the constructor, so a window registered after the picker was
// built still counts.
void pilihkamar::load()
{
    // These lead nowhere while the site plan or the density chart is not
    // part of the program.
    Command6->setEnabled(platform::windows().isRegistered(SiteWindow));
    Command3->setEnabled(platform::windows().isRegistered(ChartWindow));
    ListWindow::load();
}

void pilihkamar::SetRoomPickerHeadings()
{
    FlexGrid->setHeadings({QString(), QStringLiteral("Number"), QStringLiteral("Type "), QStringLiteral("Smoking"),
                           QStringLiteral("Location"), QStringLiteral("Status"), QString()});
    // The first and last columns have neither heading nor width: they carry values of the row
    // without showing them.
    FlexGrid->setColumnWidthsTwips({0, 1300, 1500, 1900, 2300, 800, 0});
}

platform::Rows pilihkamar::listRows()
{
    const QSqlDatabase db = core::hotelDb();
    switch (m_list) {
    case List::Vacant:
        return vacantRooms(db);
    case List::Every:
        return everyRoom(db);
    case List::OfType:
        // The type is read from the box when the list runs, so a repeated fill follows the current
        // choice.
        return vacantRoomsOfType(db, Combo1->currentText());
    case List::AtLocation:
        return vacantRoomsAtLocation(db, Combo2->currentText());
    }
    // Reached only if m_list held a value outside the enum; it keeps every path returning rows.
    return vacantRooms(db);
}

// The base class's isi_data is called by its qualified name because the override in this class
// calls fillList itself; an unqualified call would recurse without end. m_list must be set first,
// since listRows reads it.
void pilihkamar::fillList(List list)
{
    m_list = list;
    ListWindow::isi_data();
}

// Sets m_list back as well, so a call through the base class gives the vacant rooms whatever list
// was shown before.
void pilihkamar::isi_data()
{
    fillList(List::Vacant);
}

void pilihkamar::isi_dataa()
{
    fillList(List::OfType);
}

void pilihkamar::isi_datab()
{
    fillList(List::AtLocation);
}

QString pilihkamar::chosenRoom() const
{
    return selected(PickerCol::nomor).toString();
}

QString pilihkamar::chosenKey() const
{
    return selected(PickerCol::nokey).toString();
}

// Leaves Option1 alone: after a click it is already checked, and rangeVacant and rangeAll check it
// themselves before they call this.
void pilihkamar::filterAll()
{
    isi_data();
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
}

// The types are read anew on each click and the first becomes the choice, so the fill at the end
// already shows that type's vacant rooms before the user touches Combo1. If the names can't be
// read, the grid keeps its previous rows.
void pilihkamar::filterType()
{
    Option4->setChecked(true); // the range only: its own list is not run
    const bool ok = refill(this, Combo1, setup::roomTypesInUse);
    Combo1->setEnabled(true);
    Combo2->setEnabled(false);
    if (ok) // one failure, one message
        isi_dataa();
}

// The counterpart of filterType for Combo2; the two must enable and disable the boxes in opposite
// ways, so that only the active filter's box can be used.
void pilihkamar::filterLocation()
{
    Option4->setChecked(true);
    const bool ok = refill(this, Combo2, setup::roomLocationsInUse);
    Combo1->setEnabled(false);
    Combo2->setEnabled(true);
    if (ok)
        isi_datab();
}

void pilihkamar::rangeVacant()
{
    if (!Option1->isChecked()) {
        Option1->setChecked(true);
        filterAll();
        return; // the filter's own list is the vacant rooms
    }
    isi_data();
}

// A filter by type or location doesn't combine with the full range, so it is taken off first.
// filterAll fills the grid with vacant rooms and sets m_list to Vacant, which is why the fill with
// every room has to come last.
void pilihkamar::rangeAll()
{
    if (!Option1->isChecked()) {
        Option1->setChecked(true);
        filterAll();
    }
    fillList(List::Every);
}

// The search looks through all rooms, so the range moves to "All" first and any type or location
// filter goes with it. This happens before the lookup: after a miss the grid shows every room, not
// the list from before the click.
void pilihkamar::search()
{
    if (!Option5->isChecked()) {
        Option5->setChecked(true);
        rangeAll();
    }
    SearchRoomByNumber();
}

void pilihkamar::SearchRoomByNumber()
{
    platform::Rows found;
    // A failed search says so, not that nothing was found.
    if (!platform::guarded(this, [&] { found = roomsNumbered(core::hotelDb(), Text4->text()); }))
        return;
    // Leaves before the grid is touched, and puts the cursor back into the search box for another
    // try.
    if (found.isEmpty()) {
        platform::notice(platform::texts::NotFound, QString(), this);
        Text4->setFocus();
        return;
    }
    // The matches go straight into the grid and m_list stays as it was, so the next fill replaces
    // them with the list it names.
    FlexGrid->fill(found);
    // Without this the selection wouldn't follow the new rows, and chosenRoom could answer for a
    // row of the earlier fill.
    takeSelection(0);
    FlexGrid->setFocus();
    SetRoomPickerHeadings();
}

// A transfer opening passes Command1 and three times false, which leaves Command1 as the only
// Select and hides the chart, the site plan and the range.
void pilihkamar::openFor(QPushButton *select, bool roomMaping, bool roomLayout, bool range)
{
    for (QPushButton *b : {Command1, Command5, CmdPlhResv})
        b->setVisible(b == select);
    Command3->setVisible(roomMaping);
    Command6->setVisible(roomLayout);
    Frame3->setVisible(range);
}

bool pilihkamar::handTo(const QString &caller)
{
    // The status is the one the row was filled with, not a fresh read. A room taken since then
    // passes here, and a transfer can still be turned down with RoomTaken when it is processed.
    if (roomTaken(selected(PickerCol::status).toString())) {
        platform::notice(QStringLiteral(" Kamar tidak kosong, pilih yang lain ... "), QString(), this);
        return false;
    }
    platform::windows().deliver(caller, handoffs::pilihkamarChosen{chosenRoom(), chosenKey(), m_callerRecord});
    return true;
}

bool pilihkamar::blockChosen()
{
    // Tested before anything is written; without the right the picker stays as it is.
    if (!core::LoginState::instance().mayBlockRooms()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return false;
    }
    records::BlockOutcome outcome = records::BlockOutcome::ReservationNotFound;
    // Handlers are tried in order, so the one for ChangedElsewhere must stay ahead of the general
    // one; behind it, the Booking List wouldn't be reloaded.
    try {
        // Both openers open the picker for a reservation that holds no room.
        outcome = records::blockRoom(core::hotelDb(), core::LoginState::instance().actor(), m_blockFor,
                                     chosenRoom(), records::Untouched);
    } catch (const platform::ChangedElsewhere &e) {
        // Blocked into a room on another desk meanwhile: the Booking List
        // shows that room now.
        platform::reportSaveFailure(this, e, platform::texts::CannotBlock, QString());
        platform::windows().reload(daftarReservasi::Name);
        return false;
    } catch (const std::exception &e) {
        platform::reportSaveFailure(this, e, platform::texts::CannotBlock, QString());
        return false;
    }
    // blockRoom also refuses by its return value, without an exception. Only Done may go on to the
    // reload.
    if (outcome != records::BlockOutcome::Done) {
        platform::notice(platform::texts::CannotBlock, QString(), this);
        return false;
    }
    platform::windows().reload(daftarReservasi::Name);
    // find gives null when the chart isn't open; it is not opened for this.
    if (QWidget *chart = platform::windows().find(ChartWindow))
        chart->update(); // a repaint only: the chart's cells are not recomputed
    return true;
}

} // namespace frontoffice
