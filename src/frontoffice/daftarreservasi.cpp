/*
 * Shows the hotel's reservations in a paged grid and starts the work done on them: editing,
 * check-in, blocking or releasing a room, daily rates, advance deposits and printing. The
 * constructor only builds and wires the widgets; load() must follow to apply the user's rights and
 * read the list. A load, filter or search first reads a set of keys, which showRows keeps in
 * m_shown and hands to the grid as a fetch for one page at a time. The count and pax boxes are
 * filled at once or, when the keys say the totals are pending, after the rows are shown. The
 * counters m_fills and m_totalsShown tell such a late count whether it still belongs to what is on
 * screen.
 */
#include "frontoffice/daftarreservasi.h"

#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "frontoffice/bookinglist.h"
#include "frontoffice/checkin.h"
#include "frontoffice/isireservasi.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/reservationprint.h"
#include "handoffs/isideposito.h"
#include "handoffs/pilihkamar.h"
#include "handoffs/tagihanrutin.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/filterbar.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/reportspool.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/recorduse.h"
#include "records/reservations.h"
#include "records/roomblocks.h"
#include "setup/listprint.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <optional>

namespace frontoffice {

namespace {
// Windows of other folders the list opens.
const QString &DailyRateWindow = handoffs::windows::TagihanRutin;
const QString &DepositWindow = handoffs::windows::isiDeposito;
}

using records::ReservationCol::nokamar;
using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

// Sizes the width list in buildGrid. Each ReservationCol index written there must stay below it,
// because QList's operator[] does not grow the list.
constexpr int ColumnCount = 33;

// A legend entry: the swatch painted in the colour, then its caption.
void addLegend(QHBoxLayout *line, QWidget *parent, const QColor &colour, const QString &caption)
{
    QLabel *swatch = platform::colourSwatch(parent, colour);
    auto *text = new QLabel(caption, parent);
    platform::fillBackground(text, platform::bgrColor(0xE0E0E0));
    line->addWidget(swatch);
    line->addWidget(text);
}

// Written in the order blue, green, red: 0x000080 has 0x80 in the red byte alone. Read as RGB it
// would be a dark blue.
constexpr std::uint32_t DarkRed = 0x000080;

} // namespace

// The order matters: layOut places widgets the earlier builders have created, and wireEvents
// connects nearly all of them, so both come last. No reservations are read here, and the buttons
// do not reflect the user's rights until load() runs.
daftarReservasi::daftarReservasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Booking List"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Booking List"));
    // A QLabel has no double-click signal, so the title's double-click is caught in eventFilter.
    Label1->installEventFilter(this);

    buildSearchBar();
    buildGrid();

    P1 = named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->setFixedHeight(platform::twipsToPixels(135));
    P1->setValue(0);
    P1->hide(); // shown only while a print fills it

    // Both layouts come back without a parent. layOut adds them to the window's main layout, which
    // then owns them.
    QHBoxLayout *legend = buildLegend();
    QHBoxLayout *buttons = buildButtons();
    createHiddenFields();
    buildSearchPanel();
    layOut(legend, buttons);
    wireEvents();
}

// The radio buttons share Frame3 as parent, which makes them exclude one another without a
// QButtonGroup.
void daftarReservasi::buildSearchBar()
{
    Frame3 = named(new QGroupBox(QStringLiteral("Cari Data"), this), "Frame3");
    Option7 = named(new QRadioButton(QStringLiteral("All"), Frame3), "Option7");
    Option6 = named(new QRadioButton(QStringLiteral("Check In"), Frame3), "Option6");
    Option5 = named(new QRadioButton(QStringLiteral("Travel"), Frame3), "Option5");
    Option4 = named(new QRadioButton(QStringLiteral("Group"), Frame3), "Option4");
    Option3 = named(new QRadioButton(QStringLiteral("Status"), Frame3), "Option3");
    // setChecked does not emit clicked, the signal wireEvents listens to, so preselecting All
    // loads nothing.
    Option7->setChecked(true);
    Combo4 = named(new QComboBox(Frame3), "Combo4");
    Combo1 = named(new QComboBox(Frame3), "Combo1");
    Combo2 = named(new QComboBox(Frame3), "Combo2");
    Combo3 = named(new QComboBox(Frame3), "Combo3");
    auto *bar = new QHBoxLayout(Frame3);
    bar->addWidget(Option7);
    // Option6 goes with Combo4, Option5 with Combo1, Option4 with Combo2 and Option3 with Combo3.
    // The same pairing is spelled out in chooseFilter, filterBy, wireEvents and printList, so a
    // change here must be made there too.
    platform::addFilterPairs(bar, {{Option6, Combo4}, {Option5, Combo1}, {Option4, Combo2}, {Option3, Combo3}});
    bar->addStretch();
}

// The headings start as the names from reservationColumns(), and the ten columns meant for the
// clerk get a readable one. The same ten get a width, so a column added to one group belongs in
// the other as well.
void daftarReservasi::buildGrid()
{
    FlexGrid1 = named(new platform::Grid(this), "FlexGrid1");
    QStringList headings = records::reservationColumns();
    headings[records::ReservationCol::norsv] = QStringLiteral("Booking Number");
    headings[records::ReservationCol::nama] = QStringLiteral("Name ");
    headings[records::ReservationCol::tanggal_CI] = QStringLiteral("Check In");
    headings[records::ReservationCol::Tanggal_CO] = QStringLiteral("Check Out");
    headings[records::ReservationCol::tanggal_rs] = QStringLiteral("Reservation");
    headings[records::ReservationCol::nokamar] = QStringLiteral("Room Selected");
    headings[records::ReservationCol::Status] = QStringLiteral("Status");
    headings[records::ReservationCol::pax] = QStringLiteral("Pax");
    headings[records::ReservationCol::namatravel] = QStringLiteral("Travel");
    headings[records::ReservationCol::Status_CI] = QStringLiteral("C/I");
    FlexGrid1->setHeadings(headings);
    // Columns not named below keep width zero. Widths are in twips, 1440 to the inch: 3400 for the
    // name is about 227 pixels at 96 dpi.
    QList<int> widths(ColumnCount, 0);
    widths[records::ReservationCol::norsv] = 1300;
    widths[records::ReservationCol::nama] = 3400;
    widths[records::ReservationCol::tanggal_CI] = 1000;
    widths[records::ReservationCol::Tanggal_CO] = 1000;
    widths[records::ReservationCol::tanggal_rs] = 1000;
    widths[records::ReservationCol::nokamar] = 1200;
    widths[records::ReservationCol::Status] = 1000;
    widths[records::ReservationCol::pax] = 700;
    widths[records::ReservationCol::namatravel] = 1000;
    widths[records::ReservationCol::Status_CI] = 500;
    FlexGrid1->setColumnWidthsTwips(widths);
    FlexGrid1->setDateColumns({records::ReservationCol::tanggal_CI, records::ReservationCol::Tanggal_CO,
                               records::ReservationCol::tanggal_rs});
}

// The swatches explain the row colours that bookingColour returns, so the two must agree. Values
// are blue, green, red: 0x8080FF is a light red, not a light blue.
QHBoxLayout *daftarReservasi::buildLegend()
{
    auto *legend = new QHBoxLayout;
    addLegend(legend, this, platform::bgrColor(0x80000005), QStringLiteral(": Active"));
    addLegend(legend, this, platform::bgrColor(0x8080FF), QStringLiteral(": Checked In"));
    addLegend(legend, this, platform::bgrColor(0xFFC0DD), QStringLiteral(": Deleted / Canceled"));
    addLegend(legend, this, platform::bgrColor(0x00FF00), QStringLiteral(": Expected Arrival"));
    legend->addStretch();
    // The boxes and captions read as one phrase, for example "Total 12 Data 30 Pax": Text1 holds
    // the number of reservations and Text2 the guests. Both show 0 until showTotals first runs.
    Text1 = platform::greyTotalBox(this, "Text1", QStringLiteral("0"), 900, DarkRed);
    Text2 = platform::greyTotalBox(this, "Text2", QStringLiteral("0"), 900, DarkRed);
    legend->addWidget(label(this, QStringLiteral("Total")));
    legend->addWidget(Text1);
    legend->addWidget(label(this, QStringLiteral("Data")));
    legend->addWidget(Text2);
    legend->addWidget(label(this, QStringLiteral(" Pax")));
    return legend;
}

QHBoxLayout *daftarReservasi::buildButtons()
{
    command1 = button(this, "command1", QStringLiteral("Add"));
    Command7 = button(this, "Command7", QStringLiteral("Search"));
    Command6 = button(this, "Command6", QStringLiteral("Room Number"));
    Command12 = button(this, "Command12", QStringLiteral("Daily Rate"));
    Command3 = button(this, "Command3", QStringLiteral("Check In"));
    Command13 = button(this, "Command13", QStringLiteral("Adv Deposit"));
    Command8 = button(this, "Command8", QStringLiteral("Print"));
    auto *buttons = new QHBoxLayout;
    // The minimum size is in twips; 1455 by 495 is 97 by 33 pixels at 96 dpi.
    for (QPushButton *b : {command1, Command7, Command6, Command12, Command3, Command13, Command8}) {
        b->setMinimumSize(platform::twipsSize(1455, 495));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    return buttons;
}

// These widgets are children of the window but are in no layout and stay hidden. applyRights still
// switches the two buttons, and the three text fields hold the proposed CI, TG and BL numbers
// written by load() and checkIn().
void daftarReservasi::createHiddenFields()
{
    Command2 = button(this, "Command2", QStringLiteral("Edit"));
    Command9 = button(this, "Command9", QStringLiteral("Delete"));
    txtnomor = field(this, "txtnomor", QString());
    txtnomort = field(this, "txtnomort", QString());
    txtnobill = field(this, "txtnobill", QString());
    // The element type is spelled out because the list mixes button and line edit pointers, from
    // which no common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{Command2, Command9, txtnomor, txtnomort, txtnobill})
        w->hide();
}

void daftarReservasi::buildSearchPanel()
{
    // The search panel, shown over the grid.
    Frame4 = named(new QFrame(this), "Frame4");
    // The panel lies on top of the grid, so it needs a filled background; without one the rows
    // would show through between its controls.
    Frame4->setFrameStyle(QFrame::Box | QFrame::Raised);
    Frame4->setAutoFillBackground(true);
    Text4 = field(Frame4, "Text4");
    Command5 = button(Frame4, "Command5", QStringLiteral("Search"));
    Command11 = button(Frame4, "Command11", QStringLiteral("Exit"));
    auto *panel = new QVBoxLayout(Frame4);
    panel->addWidget(platform::titleBand(Frame4, "Label2", QStringLiteral("Search :"), QStringLiteral("Calibri"), 11.25));
    panel->addWidget(label(Frame4, QStringLiteral("By Name / Number Reservation"), "Label3"));
    panel->addWidget(Text4);
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(Command5);
    panelButtons->addWidget(Command11);
    panel->addLayout(panelButtons);
    // No layout manages this frame, so it gets its size here and its position each time openSearch
    // shows it.
    Frame4->resize(platform::twipsSize(4800, 2200));
    Frame4->hide();
}

// Only the grid has a stretch factor, so it takes the extra height when the window grows. Frame4
// is left out on purpose of this column, as it floats above the grid.
void daftarReservasi::layOut(QHBoxLayout *legend, QHBoxLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame3);
    layout->addWidget(FlexGrid1, 1);
    layout->addWidget(P1);
    layout->addLayout(legend);
    layout->addLayout(buttons);
    resize(platform::twipsSize(15360, 8700));
}

// The signals clicked and activated fire on the user's action only, so code may check an option or
// refill a list without starting a read. Handlers that let database errors through
// (ToggleRoomBlock, openDailyRate, openAdvanceDeposit, checkIn) are connected inside
// platform::guarded, since an exception must not escape into Qt's event loop.
void daftarReservasi::wireEvents()
{
    platform::EntryKeys::of(this).selectOnFocus({Text4});

    connect(Option7, &QRadioButton::clicked, this, &daftarReservasi::showAll);
    // The option is captured by value: each connection needs its own button, and the loop variable
    // is gone by the time of a click.
    for (QRadioButton *option : {Option6, Option5, Option4, Option3})
        connect(option, &QRadioButton::clicked, this, [this, option] { chooseFilter(option); });
    connect(Combo4, &QComboBox::activated, this, &daftarReservasi::isi_dataa);
    connect(Combo1, &QComboBox::activated, this, &daftarReservasi::isi_datab);
    connect(Combo2, &QComboBox::activated, this, &daftarReservasi::isi_datac);
    connect(Combo3, &QComboBox::activated, this, &daftarReservasi::isi_datad);
    connect(Command7, &QPushButton::clicked, this, &daftarReservasi::openSearch);
    connect(Command5, &QPushButton::clicked, this, &daftarReservasi::cari);
    connect(Text4, &QLineEdit::returnPressed, this, &daftarReservasi::cari);
    connect(Command11, &QPushButton::clicked, this, &daftarReservasi::closeSearch);
    connect(FlexGrid1, &platform::Grid::rowClicked, this, &daftarReservasi::rowClicked);
    connect(Command6, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { ToggleRoomBlock(); }); });
    connect(Command8, &QPushButton::clicked, this, &daftarReservasi::printList);
    connect(Command12, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { openDailyRate(); }); });
    connect(Command13, &QPushButton::clicked, this,
            [this] { platform::guarded(this, [this] { openAdvanceDeposit(); }); });
    connect(command1, &QPushButton::clicked, this, &daftarReservasi::addReservation);
    connect(Command3, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { checkIn(); }); });
    connect(Command2, &QPushButton::clicked, this, &daftarReservasi::editReservation);
    // A double-click edits whatever the state of the hidden Edit button.
    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, &daftarReservasi::editReservation);
}

void daftarReservasi::addReservation()
{
    // The right is checked here too, not only where the button is disabled.
    if (!core::LoginState::instance().mayCreateReservations()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    isireservasi::openForNew();
}

void daftarReservasi::editReservation()
{
    const int row = FlexGrid1->currentRow();
    if (row < 0)
        return;
    const QString norsv = FlexGrid1->value(row, records::ReservationCol::norsv).toString();
    // A reservation another desk deleted since the list was read opens no
    // empty entry: the clerk is told it is gone, and the entry open stays.
    std::optional<records::Reservation> found;
    // A failed read and a missing reservation are kept apart: a failure ends here, while a read
    // that succeeds and finds nothing leads to the notice below.
    if (!platform::guardedRead(this, [&] { found = records::findReservation(core::hotelDb(), norsv); }))
        return;
    if (!found) {
        platform::notice(records::recordGoneText(QStringLiteral("Reservasi ") + norsv.trimmed()), QString(), this);
        return;
    }
    // Without the edit right the reservation opens for reading only.
    isireservasi::openForEdit(norsv, !core::LoginState::instance().mayEditReservations());
}

// CheckInReservation asks the questions, commits and shows the message of a refusal or failure
// itself, so an empty result needs no further notice here.
void daftarReservasi::checkIn()
{
    const int row = FlexGrid1->currentRow();
    if (row < 0)
        return;
    const QString number = FlexGrid1->value(row, records::ReservationCol::norsv).toString().trimmed();
    if (!CheckInReservation(this, number, ListCheckIn))
        return;
    // The list is reloaded before the success notice, so the clerk already sees the new state
    // behind the message.
    refreshReservation(number, true);
    platform::notice(ListCheckIn.success, QString(), this);
    // The check-in has used up numbers, so the proposals in the hidden fields are read again. The
    // check-in is already committed at this point; a failure here does not undo it.
    platform::guardedRead(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        txtnomor->setText(core::NextDocumentNumber(db, core::DocPrefix::CI));
        txtnomort->setText(core::NextDocumentNumber(db, core::DocPrefix::TG));
        txtnobill->setText(core::NextDocumentNumber(db, core::DocPrefix::BL));
    });
}

// Rights come first, so the buttons are set even when the read that follows fails.
void daftarReservasi::load()
{
    applyRights();
    isi_data();
    // The proposed numbers are read once the first screen is painted: the
    // list's first read is its only read before the clerk sees it.
    FlexGrid1->afterRowsShown(this, [this] {
        // This runs later, from the grid's callback, and catches its own errors. A failure is only
        // logged: the numbers are proposals, and a check-in takes its own numbers in its commit.
        try {
            txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::CI));
            txtnomort->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::TG));
            txtnobill->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL));
        } catch (const std::exception &e) {
            qWarning("daftarReservasi: proposing numbers failed: %s", e.what());
        }
    });
}

// Runs only from load(), so a button keeps its state until the next load. Adding, blocking and
// printing test their right again in their handlers.
void daftarReservasi::applyRights()
{
    const core::LoginState &state = core::LoginState::instance();
    command1->setEnabled(state.mayCreateReservations());
    Command2->setEnabled(state.mayEditReservations());
    Command6->setEnabled(state.mayBlockRooms());
    Command3->setEnabled(state.mayCheckInReservations());
    Command9->setEnabled(state.mayDeleteReservations());
    Command8->setEnabled(state.mayPrintReservations());
    // Tied to no right: they join when their windows exist.
    Command12->setEnabled(platform::windows().isRegistered(DailyRateWindow));
    // A window registered after this point leaves its button disabled until load() runs again.
    Command13->setEnabled(platform::windows().isRegistered(DepositWindow));
}

// Reads the stored reservation afresh instead of trusting the grid's row, which may be out of
// date. The result is empty both when no row is current and when the number is no longer found.
// Database errors pass through, so callers must run inside platform::guarded.
std::optional<records::Reservation> daftarReservasi::currentReservation() const
{
    const int row = FlexGrid1->currentRow();
    if (row < 0)
        return std::nullopt;
    const QString number = FlexGrid1->value(row, records::ReservationCol::norsv).toString().trimmed();
    return records::findReservation(core::hotelDb(), number);
}

void daftarReservasi::openDailyRate()
{
    const std::optional<records::Reservation> r = currentReservation();
    // The empty case is tested first, as the other two conditions dereference r. No current row, a
    // missing reservation, a deleted one and a checked-in one all get the same notice.
    if (!r || r->Status.trimmed() == records::ReservationStatus::Deleted || r->checkedIn()) {
        platform::notice(QStringLiteral(" Maaf, Tamu Sudah Check In atau data sudah dihapus..."), QString(), this);
        return;
    }
    // The text "Text3" is taken as no reservation chosen yet. rowClicked replaces it with the room
    // of the row clicked.
    if (core::LoginState::instance().lastGuestRoom() == QLatin1String("Text3")) {
        platform::notice(QStringLiteral("Silahkan pilih data reservasi dahulu..."), QString(), this);
        return;
    }
    // The list has no daily-rate box to write new totals back into.
    platform::windows().show(DailyRateWindow, handoffs::dailyRateOfReservation(r->norsv));
}

void daftarReservasi::openAdvanceDeposit()
{
    // Every check runs before the deposit window is touched, so a refusal
    // leaves nothing loaded there.
    const std::optional<records::Reservation> r = currentReservation();
    if (!r) {
        platform::notice(QStringLiteral(" Tidak ada data.."), QString(), this);
        return;
    }
    if (r->Status_CI.trimmed() != records::NotCheckedIn) {
        platform::notice(platform::texts::RoomCheckedOut, QString(), this);
        return;
    }
    // A dash stands for no room, so a deposit needs a reservation that already names one.
    if (r->nokamar.trimmed() == QLatin1String("-")) {
        platform::notice(QStringLiteral(" Maaf Kamar belum di block"), QString(), this);
        return;
    }
    platform::windows().show(DepositWindow,
                             handoffs::isiDepositoSetup{handoffs::isiDepositoSetup::Kind::Reservation, r->norsv.trimmed()});
}

// Must run after showRows, because countLater remembers the fill number of the rows on screen.
// Pending totals leave the boxes blank instead of showing figures of the previous view.
void daftarReservasi::showTotals(const BookingKeys &keys)
{
    // Raised before countLater captures it, so a count scheduled by an earlier call finds a
    // different number and gives up. If the full list was call 5 and a filter is call 6, the count
    // of call 5 returns without reading.
    ++m_totalsShown;
    Text1->setText(keys.totalsPending ? QString() : QString::number(keys.count));
    Text2->setText(keys.totalsPending ? QString() : QString::number(keys.pax));
    if (keys.totalsPending)
        countLater();
}

void daftarReservasi::countLater()
{
    // Both counters are captured by value, as they stood when the count was scheduled, to be
    // compared with the members when it runs.
    FlexGrid1->afterRowsShown(this, [this, fill = m_fills, totals = m_totalsShown] {
        if (totals != m_totalsShown)
            return; // other totals are shown
        BookingTotals all;
        if (!platform::guardedRead(this, [&] { all = bookingTotalsAll(core::hotelDb()); }))
            return;
        Text1->setText(QString::number(all.count));
        Text2->setText(QString::number(all.pax));
        // A search calls showRows but not showTotals. If one came in between, the boxes above
        // still get the full list's totals, but m_shown and the grid now belong to the search
        // result and must keep their own count.
        if (fill != m_fills || !m_shown.totalsPending)
            return; // the grid shows another view
        m_shown.count = all.count;
        m_shown.pax = all.pax;
        m_shown.totalsPending = false;
        // Replaces the count the grid was filled with, now that the exact number is known.
        FlexGrid1->setPagedCount(all.count);
    });
}

// Every view passes through here, so m_shown is the set that the grid shows and that printList
// prints.
void daftarReservasi::showRows(const BookingKeys &keys, Painting painting)
{
    m_shown = keys;
    ++m_fills;
    platform::RowPages pages;
    pages.columns = records::reservationColumns();
    pages.count = keys.count;
    pages.first = keys.firstRows;
    // The keys are captured by copy: the grid calls this later, page by page, and must go on
    // reading the same set even after m_shown has changed.
    pages.fetch = [keys](int first, int n) {
        const QSqlDatabase db = core::hotelDb();
        return bookingsWithIds(db, keys.idsFrom(db, first, n));
    };
    // A list of fewer than two rows stays unpainted; column 0 keeps its ground.
    if (painting != Painting::None && keys.count >= 2) {
        // Today's date is taken once per fill, so pages fetched after midnight are coloured by the
        // same day as those before. After a search, arrivals is false and expected arrivals are
        // not marked.
        pages.colour = [today = platform::Clock::today(), arrivals = painting == Painting::All](const QVariantList &row) {
            return bookingColour(row, today, arrivals);
        };
        pages.colourFrom = 1;
    }
    FlexGrid1->fillPaged(std::move(pages));
}

// A failed read returns before anything is touched, so the old rows and totals stay on screen
// together.
void daftarReservasi::reload(bool painted)
{
    BookingKeys keys;
    if (!platform::guardedRead(this, [&] { keys = bookingKeysAll(core::hotelDb()); }))
        return;
    showRows(keys, painted ? Painting::All : Painting::None);
    showTotals(keys);
    // The second reservation is the current row.
    if (keys.count >= 2)
        FlexGrid1->goToRow(1);
}

// The whole list is read again, not just the one reservation, so the current row becomes the
// second one and not the row worked on.
void daftarReservasi::refreshReservation(const QString &, bool painted)
{
    reload(painted);
}

void daftarReservasi::isi_data()
{
    reload(true);
}

void daftarReservasi::isi_dataTanpaWarna()
{
    reload(false);
}

// The list decides which column is filtered; its current entry's data, not the text shown, is the
// value searched for. An empty list has index -1 and leaves the grid as it is.
void daftarReservasi::filterBy(QComboBox *list)
{
    if (list->currentIndex() < 0)
        return;
    const BookingFilter filter = list == Combo4   ? BookingFilter::Arrival
                                 : list == Combo1 ? BookingFilter::Travel
                                 : list == Combo2 ? BookingFilter::Group
                                                  : BookingFilter::Status;
    BookingKeys keys;
    if (!platform::guardedRead(this, [&] { keys = bookingKeysWhere(core::hotelDb(), filter, list->currentData()); }))
        return;
    showRows(keys, Painting::All);
    showTotals(keys);
    // A filtered view ends on its last row, unlike the full list, which goes to the second: with 8
    // matches the current row is index 7.
    if (keys.count > 0)
        FlexGrid1->goToRow(keys.count - 1);
}

void daftarReservasi::isi_dataa()
{
    filterBy(Combo4);
}

void daftarReservasi::isi_datab()
{
    filterBy(Combo1);
}

void daftarReservasi::isi_datac()
{
    filterBy(Combo2);
}

void daftarReservasi::isi_datad()
{
    filterBy(Combo3);
}

// Reads the values on offer each time an option is clicked, so the list follows what is stored
// now. Whatever is not Option6, Option5 or Option4 counts as the status filter.
void daftarReservasi::chooseFilter(QRadioButton *option)
{
    QComboBox *list = option == Option6   ? Combo4
                      : option == Option5 ? Combo1
                      : option == Option4 ? Combo2
                                          : Combo3;
    const BookingFilter filter = option == Option6   ? BookingFilter::Arrival
                                 : option == Option5 ? BookingFilter::Travel
                                 : option == Option4 ? BookingFilter::Group
                                                     : BookingFilter::Status;
    QList<FilterValue> values;
    const bool read = platform::guardedRead(this, [&] { values = bookingFilterValues(core::hotelDb(), filter); });
    // Runs after a failed read too: values is then empty, so entries from an earlier read are not
    // offered as if current.
    platform::refillFilterList(list, values);
    platform::enableOnly({Combo4, Combo1, Combo2, Combo3}, list);
    // Choosing the first entry shows its rows; an empty list, or one that
    // could not be read, leaves the grid.
    if (read)
        filterBy(list);
}

void daftarReservasi::showAll()
{
    showAllRows(true);
}

void daftarReservasi::showAllRows(bool painted)
{
    // Checks the option for callers other than the button itself. It emits no clicked, so showAll
    // is not entered a second time.
    Option7->setChecked(true);
    platform::enableOnly({Combo4, Combo1, Combo2, Combo3});
    if (painted)
        isi_data();
    else
        isi_dataTanpaWarna();
}

void daftarReservasi::openSearch()
{
    const QRect grid = FlexGrid1->geometry();
    // The panel and the grid have the same parent, so the grid's geometry can be used directly. A
    // panel 320 by 146 over a grid centred at (500, 300) goes to (340, 227).
    Frame4->move(grid.center() - QPoint(Frame4->width() / 2, Frame4->height() / 2));
    Frame4->show();
    Frame4->raise();
    Text4->setFocus();
}

void daftarReservasi::closeSearch()
{
    // The dash greets the clerk at the next opening; it is selected on focus, so typing replaces
    // it. A search that succeeds hides the panel without this, and its text is still there next
    // time.
    Text4->setText(QStringLiteral("-"));
    Frame4->hide();
}

// Searches by the panel's text and shows the matches in place of the current view. After a failure
// or an empty result the panel stays open with the cursor in the text, and the grid keeps its
// rows.
void daftarReservasi::cari()
{
    BookingKeys found;
    // A search that cannot read says so; only a search that read finds nothing.
    if (!platform::guardedRead(this, [&] { found = bookingKeysMatching(core::hotelDb(), Text4->text()); })) {
        Text4->setFocus();
        return;
    }
    if (found.ids.isEmpty()) {
        platform::notice(platform::texts::NotFound, QString(), this);
        Text4->setFocus();
        return;
    }
    // The totals keep counting the list as it was loaded.
    showRows(found, Painting::WithoutArrivals);
    // The last match becomes the current row. The ids are known not to be empty here, so the index
    // cannot be -1.
    FlexGrid1->goToRow(int(found.ids.size()) - 1);
    FlexGrid1->setFocus();
    Frame4->hide();
}

// Leaves the clicked row's room in the login state, where openDailyRate looks for it.
void daftarReservasi::rowClicked(int row)
{
    core::LoginState::instance().setLastGuestRoom(FlexGrid1->value(row, nokamar).toString().trimmed());
}

// One button does both jobs, and the stored reservation decides which: without a room it opens the
// picker, with one it offers to release the block. The reservation is read again because the
// grid's row may be older than a change made at another desk.
void daftarReservasi::ToggleRoomBlock()
{
    // The button is off without the right; a click that reaches here anyway
    // is refused.
    if (!core::LoginState::instance().mayBlockRooms()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    const int row = FlexGrid1->currentRow();
    if (row < 0)
        return;
    const QString number = FlexGrid1->value(row, records::ReservationCol::norsv).toString().trimmed();
    std::optional<records::Reservation> stored;
    if (!platform::guarded(
            this, [&] { stored = records::findReservation(core::hotelDb(), number); }, platform::texts::CannotBlock))
        return;
    if (!stored) {
        platform::notice(platform::texts::CannotBlock, QString(), this);
        return;
    }
    if (stored->checkedIn()) {
        platform::notice(QStringLiteral(" Tamu sudah Check In, tidak bisa di UnBlock... "), QString(), this);
        return;
    }

    // Deleted and cancelled reservations are refused only on this branch, so a room they still
    // hold can be released.
    const QString room = stored->nokamar.trimmed();
    if (room == records::Untouched) {
        const QString status = stored->Status.trimmed();
        if (status == records::ReservationStatus::Deleted || status == records::ReservationStatus::Cancel) {
            platform::notice(QStringLiteral(" Data sudah di hapus atau di canceled"), QString(), this);
            return;
        }
        openRoomPicker(stored->norsv); // the picker reloads the list once it has blocked
        return;
    }

    if (!platform::question(platform::texts::unblockQuestion(room), platform::texts::Konfirmasi, this))
        return;
    records::BlockOutcome outcome = records::BlockOutcome::ReservationNotFound;
    try {
        // The room passed is the one named in the question, not the one in the grid. Whatever
        // outcome is not Done is reported as cannot block, and the list is not reloaded.
        outcome = records::unblockRoom(core::hotelDb(), core::LoginState::instance().actor(), stored->norsv, room);
    } catch (const std::exception &e) {
        platform::reportSaveFailure(this, e, platform::texts::CannotBlock, QString());
        return;
    }
    if (outcome != records::BlockOutcome::Done) {
        platform::notice(platform::texts::CannotBlock, QString(), this);
        return;
    }
    // The release is already stored, so the list is reloaded whichever answer is given.
    if (platform::question(platform::texts::ChooseAnotherRoom, platform::texts::Konfirmasi, this))
        openRoomPicker(stored->norsv);
    isi_data();
}

void daftarReservasi::openRoomPicker(const QString &reservation)
{
    platform::windows().show(pilihkamar::Name, handoffs::pilihkamarSetup{reservation, true});
}

// A double-click on the title reloads the full list and is consumed here; other events take their
// normal way.
bool daftarReservasi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        isi_data();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Prints the rows of the view on screen, so after a search the matches are printed and not the
// whole list.
void daftarReservasi::printList()
{
    if (!core::LoginState::instance().mayPrintReservations()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    setup::ListPrint print{layouts::CetakReservasi(), {}, QStringLiteral("Semua"), QStringLiteral("Data"),
                           setup::LogoRule::OnlyY, true};
    // The filter in force names the printout, also after a search.
    setup::nameFilter(print, {{Option6, "Check in", Combo4},
                              {Option5, "Travel", Combo1},
                              {Option4, "Group", Combo2},
                              {Option3, "Status", Combo3}});
    try {
        // The view's rows are read in short steps, in list order, as stored,
        // when the preview lays them out and again page by page as it shows
        // them: it opens on its first page and counts the rest meanwhile.
        const platform::Report report =
            setup::printList(core::hotelDb(), print, bookingPrintSource(core::hotelDb(), m_shown));
        report.preview(this);
    } catch (const platform::ProgramEnded &) {
        // Passed on so that the end of the program is not shown as a failed preview. Handlers are
        // tried in order, so the specific types must stay above std::exception.
        throw;
    } catch (const platform::ScratchFileError &e) {
        // The print's own scratch file failed, not the hotel file: its cause.
        platform::reportFailure(this, e, QString(), QString());
    } catch (const std::exception &e) {
        // The cause goes to the log, and the clerk sees only the general preview message.
        qWarning("daftarReservasi: print failed: %s", e.what());
        platform::notice(platform::texts::PreviewFailed, QString(), this);
    }
}

} // namespace frontoffice
