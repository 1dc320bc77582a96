/*
 * Runs the cashier's list of stays: it reads them from the hotel database, shows them with totals,
 * and opens the windows that work on a stay. List, filter and search reads end in showRows, which
 * replaces m_rows, the grid and the totals together and settles the selection; refreshStay patches
 * a single row instead. Printing and totals work from m_rows, so they match the list on screen.
 * Actions that need a stay read the selected one again from the database before handing it on,
 * because the list may be older than the stored data.
 */
#include "cashier/daftartamu.h"

#include "cashier/cashierhandoffs.h"
#include "cashier/cashierlist.h"
#include "cashier/cashierlistprint.h"
#include "cashier/lunas.h"
#include "cashier/split.h"
#include "cashier/tagihan.h"
#include "cashier/tagihanrutin.h"
#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/daftartamu.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/filterbar.h"
#include "platform/grid.h"
#include "platform/legend.h"
#include "platform/messages.h"
#include "platform/reportoutput.h"
#include "platform/texts.h"
#include "platform/totalbox.h"
#include "platform/twips.h"
#include "records/nightaudit.h"
#include "records/cetaktagihan.h"
#include "records/stays.h"
#include "setup/listprint.h"

#include <algorithm>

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

namespace cashier {

using namespace records::StayCol;
using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

const QString AlreadyCheckedOut = QStringLiteral(" Tamu sudah Check Out ... ");
const QString CancelCheckOutQuestion = QStringLiteral("Tamu sudah Check Out, Anda ingin Membatalkan Check Out ?");

constexpr std::uint32_t DarkRed = 0xC0;

// Asked both when the buttons are enabled and again before a window is shown, so a window that is
// not registered is never asked for by the Open methods.
bool registered(const QString &name)
{
    return platform::windows().isRegistered(name);
}

} // namespace

// The order of the steps matters: layOut and wireEvents use the member pointers that the build
// methods set, so they must come after them. wireEvents also needs the boxes and buttons of the
// search panel.
DaftarTamu::DaftarTamu(QWidget *parent) : platform::ListWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Cashier"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Cashier"));
    // A label has no double-click signal of its own, so eventFilter watches for the event and
    // lists the stays by room.
    Label1->installEventFilter(this);

    buildSearchBar();

    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    // These functions shape the text of a cell. The totals and the printout start from the values
    // in m_rows, not from this text.
    FlexGrid->setColumnFormat(harian, [](const QVariant &v) { return amountText(v); });
    FlexGrid->setColumnFormat(totaltagihan, [](const QVariant &v) { return amountText(v); });
    FlexGrid->setColumnFormat(waktuCO, [](const QVariant &v) { return checkOutTimeText(v); });
    FlexGrid->setDateColumns({tanggal_CI, Tanggal_CO, tgllahir});
    setGrid(FlexGrid);

    QHBoxLayout *totals = buildTotals();

    P1 = named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->setFixedHeight(platform::twipsToPixels(135));
    P1->setValue(0);
    P1->hide(); // shown while a print writes its rows

    QHBoxLayout *legend = buildLegend();
    QHBoxLayout *buttons = buildButtons();
    buildSearchPanel();
    layOut(totals, legend, buttons);
    wireEvents();
}

// The four options are made with Frame3 as parent, which makes them exclude one another. The
// search panel's options belong to Frame4 and form a group of their own, so choosing a kind of
// search leaves the filter option alone.
void DaftarTamu::buildSearchBar()
{
    Frame3 = named(new QGroupBox(QStringLiteral("Cari Data"), this), "Frame3");
    Option6 = named(new QRadioButton(QStringLiteral("Check Out"), Frame3), "Option6");
    Option5 = named(new QRadioButton(QStringLiteral("Travel"), Frame3), "Option5");
    Option4 = named(new QRadioButton(QStringLiteral("Group"), Frame3), "Option4");
    Option7 = named(new QRadioButton(QStringLiteral("All"), Frame3), "Option7");
    Option7->setChecked(true);
    Combo1 = named(new QComboBox(Frame3), "Combo1");
    Combo2 = named(new QComboBox(Frame3), "Combo2");
    Combo3 = named(new QComboBox(Frame3), "Combo3");
    auto *bar = new QHBoxLayout(Frame3);
    platform::addFilterPairs(bar, {{Option6, Combo1}, {Option5, Combo2}, {Option4, Combo3}});
    bar->addWidget(Option7);
    bar->addStretch();
}

QHBoxLayout *DaftarTamu::buildTotals()
{
    Label9 = label(this, QStringLiteral("Total "), "Label9");
    Text10 = platform::greyTotalBox(this, "Text10", QStringLiteral("0.00"), 1200, DarkRed);
    Text4 = platform::greyTotalBox(this, "Text4", QStringLiteral("0.00"), 1400, DarkRed);
    // The totals of a full house run far beyond one stay's amount.
    platform::holdWidestTotal(Text10);
    platform::holdWidestTotal(Text4);
    // One caption stands before both totals: each says which it is.
    Text10->setAccessibleName(QStringLiteral("Total Daily Rate"));
    Text4->setAccessibleName(QStringLiteral("Total Balance"));
    Label3 = label(this, QStringLiteral(">>> HAPPY BIRTHDAY <<<"), "Label3");
    Label3->setAutoFillBackground(true);
    {
        QPalette p = Label3->palette();
        p.setColor(QPalette::Window, platform::bgrColor(0xE0E0E0));
        p.setColor(QPalette::WindowText, platform::bgrColor(0xFF));
        Label3->setPalette(p);
        QFont f = Label3->font();
        f.setBold(true);
        Label3->setFont(f);
    }
    // Hidden until a stay is selected whose guest has a birthday today; ShowBirthdayBanner decides
    // that.
    Label3->hide();
    auto *totals = new QHBoxLayout;
    totals->addWidget(Label3);
    totals->addStretch();
    totals->addWidget(Label9);
    totals->addWidget(Text10);
    totals->addWidget(Text4);
    return totals;
}

QHBoxLayout *DaftarTamu::buildLegend()
{
    auto *legend = new QHBoxLayout;
    platform::addLegend(legend, this, platform::bgrColor(0x80000005), QStringLiteral(": Active"), "Label26", "Label13");
    platform::addLegend(legend, this, platform::bgrColor(0x8080FF), QStringLiteral(": Check Out"), "Label2", "Label12");
    legend->addStretch();
    // addLegend makes these labels itself, so they are fetched by object name afterwards. The
    // names here must match those passed above, or the pointers are null.
    Label26 = findChild<QLabel *>(QStringLiteral("Label26"));
    Label13 = findChild<QLabel *>(QStringLiteral("Label13"));
    Label2 = findChild<QLabel *>(QStringLiteral("Label2"));
    Label12 = findChild<QLabel *>(QStringLiteral("Label12"));
    return legend;
}

QHBoxLayout *DaftarTamu::buildButtons()
{
    Command1 = button(this, "Command1", QStringLiteral("Payment"));
    Command2 = button(this, "Command2", QStringLiteral("Check Out"));
    Command5 = button(this, "Command5", QStringLiteral("Bill Transfer"));
    Command9 = button(this, "Command9", QStringLiteral("Daily Rate"));
    Command8 = button(this, "Command8", QStringLiteral("Print"));
    Command7 = button(this, "Command7", QStringLiteral("Search"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command5, Command9, Command8, Command7}) {
        b->setMinimumSize(platform::twipsSize(1455, 495));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    return buttons;
}

void DaftarTamu::buildSearchPanel()
{
    // The search panel, shown over the grid.
    Frame4 = named(new QFrame(this), "Frame4");
    Frame4->setFrameStyle(QFrame::Box | QFrame::Raised);
    Frame4->setAutoFillBackground(true);
    Option1 = named(new QRadioButton(QStringLiteral("By Room Number"), Frame4), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("By Name"), Frame4), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("By Bill Number"), Frame4), "Option3");
    Option1->setChecked(true);
    Text1 = field(Frame4, "Text1");
    Text2 = field(Frame4, "Text2");
    Text3 = field(Frame4, "Text3");
    Command6 = button(Frame4, "Command6", QStringLiteral("Search"));
    Command11 = button(Frame4, "Command11", QStringLiteral("Cancel"));
    auto *panel = new QVBoxLayout(Frame4);
    panel->addWidget(platform::titleBand(Frame4, "Label4", QStringLiteral("Search :"), QStringLiteral("Calibri"), 11.25));
    // Each pass ties an option to its box in both directions: a click on the option focuses the
    // box, and focus in the box checks the option through eventFilter. This does not go round in
    // circles, because setChecked emits no clicked signal. Return in a box runs search, which goes
    // by the checked option.
    for (auto [option, box] : {std::pair{Option1, Text1}, std::pair{Option2, Text2}, std::pair{Option3, Text3}}) {
        auto *line = new QHBoxLayout;
        option->setMinimumWidth(platform::twipsToPixels(1600));
        line->addWidget(option);
        line->addWidget(box);
        panel->addLayout(line);
        box->installEventFilter(this);
        connect(option, &QRadioButton::clicked, box, [box] { box->setFocus(); });
        connect(box, &QLineEdit::returnPressed, this, &DaftarTamu::search);
    }
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(Command6);
    panelButtons->addWidget(Command11);
    panel->addLayout(panelButtons);
    // Frame4 is in no layout of the window, so it needs a size of its own; openSearch uses that
    // size to centre it.
    Frame4->resize(platform::twipsSize(5200, 2600));
    Frame4->hide();
}

void DaftarTamu::layOut(QHBoxLayout *totals, QHBoxLayout *legend, QHBoxLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame3);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(totals);
    layout->addWidget(P1);
    layout->addLayout(legend);
    layout->addLayout(buttons);
    resize(platform::twipsSize(15360, 8700));
}

void DaftarTamu::wireEvents()
{
    platform::EntryKeys::of(this).selectOnFocus({Text1, Text2, Text3});

    // clicked comes from the user and not from setChecked, so checking an option in code reads
    // nothing. It also comes when the checked option is clicked again, which reads the list
    // afresh.
    connect(Option7, &QRadioButton::clicked, this, &DaftarTamu::showAll);
    for (QRadioButton *option : {Option6, Option5, Option4})
        connect(option, &QRadioButton::clicked, this, [this, option] { chooseFilter(option); });
    // activated is emitted for a user's choice, not when code refills the list, so chooseFilter
    // can fill a list and then call filterBy once itself.
    connect(Combo1, &QComboBox::activated, this, &DaftarTamu::isi_dataa);
    connect(Combo2, &QComboBox::activated, this, &DaftarTamu::isi_datab);
    connect(Combo3, &QComboBox::activated, this, &DaftarTamu::isi_datac);
    connect(Command7, &QPushButton::clicked, this, &DaftarTamu::openSearch);
    connect(Command6, &QPushButton::clicked, this, &DaftarTamu::search);
    connect(Command11, &QPushButton::clicked, Frame4, &QWidget::hide);
    connect(Command1, &QPushButton::clicked, this, &DaftarTamu::OpenGuestFolio);
    connect(Command2, &QPushButton::clicked, this, &DaftarTamu::OpenCheckOutWindow);
    connect(Command5, &QPushButton::clicked, this, &DaftarTamu::OpenBillTransfer);
    connect(Command9, &QPushButton::clicked, this, &DaftarTamu::OpenDailyRate);
    connect(Command8, &QPushButton::clicked, this, &DaftarTamu::PrintCashierList);
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, &DaftarTamu::OpenGuestFolio);

    // Checking Option7 in code does not trigger its clicked connection, so showAll has to be
    // called as well.
    onHandoff<handoffs::DaftarTamuShowAll>([this](const handoffs::DaftarTamuShowAll &) {
        Option7->setChecked(true);
        showAll();
    });
}

// Both reads go through showRows, so the later one stands: the window opens with the rows of
// staysByRoom. If that read fails, the rows of the first one stay on screen.
void DaftarTamu::load()
{
    applyRights();
    isi_data();
    SetCashierGridLayout();
    isi_datakmr();
}

// The first four buttons need both the right and a registered window. Print opens no registered
// window, so the right alone decides.
void DaftarTamu::applyRights()
{
    const core::LoginState &state = core::LoginState::instance();
    // A button whose window is not part of the program stays off.
    Command1->setEnabled(state.mayPostToFolios() && registered(tagihan::Name));
    Command9->setEnabled(state.mayEditDailyCharges() && registered(TagihanRutin::Name));
    Command2->setEnabled(state.mayCheckOut() && registered(lunas::Name));
    Command5->setEnabled(state.mayTransferBills() && registered(split::Name));
    Command8->setEnabled(state.mayPrintFolioList());
}

void DaftarTamu::SetCashierGridLayout()
{
    SetCashierGridHeadings();
    FlexGrid->setColumnWidthsTwips(records::stayGridWidths(records::StayGrid::Cashier));
}

// Kept apart from the widths because showRows sets the headings again after a fill but leaves the
// column widths as they are.
void DaftarTamu::SetCashierGridHeadings()
{
    for (const auto &[column, heading] : records::stayGridHeadings(records::StayGrid::Cashier))
        FlexGrid->setHeading(column, heading);
}

// The same read as isi_data, but unguarded: a failure passes to the caller, and neither the grid
// nor m_rows is touched.
platform::Rows DaftarTamu::listRows()
{
    return staysByCheckOut(core::hotelDb());
}

// Expects rows with the StayCol columns. m_rows and the grid are replaced together because row
// numbers are used for both, in refreshStay for example.
void DaftarTamu::showRows(const platform::Rows &rows, After after)
{
    m_rows = rows;
    FlexGrid->fill(rows);
    // The totals cover just the rows passed in, so a filtered or searched list shows the sums of
    // its own stays.
    const CashierTotals totals = cashierTotals(rows);
    Text4->setText(totals.balances.standard());
    Text10->setText(totals.rates.standard());
    for (int r = 0; r < rows.count(); ++r) {
        // Column 0 keeps its ground.
        if (isCheckedOutRow(rows, r))
            FlexGrid->setRowBackColor(r, CheckedOutColour, 1);
    }
    SetCashierGridHeadings();

    // An empty result does not stop here even with SelectFirst: it goes on below, where the
    // earlier stay is not found, the selection is dropped and no row is highlighted.
    if (after == After::SelectFirst && rows.count() > 0) {
        takeSelection(0);
        FlexGrid->goToRow(0);
        return;
    }
    // The highlight follows the selected stay; a stay no longer listed is
    // no longer selected.
    if (hasSelection()) {
        const QString stay = selected(notamu).toString();
        // The stay is found by number because its row can differ from list to list: a stay at row
        // 7 before may now be at row 2. The selection then takes the newly read values, not the
        // old ones.
        for (int r = 0; r < rows.count(); ++r) {
            if (rows.value(r, notamu).toString().compare(stay, Qt::CaseInsensitive) == 0) {
                setSelection(rows.data.at(r));
                FlexGrid->goToRow(r);
                return;
            }
        }
        dropSelection();
        // The banner speaks of the selected guest, so it goes when the selection does.
        Label3->hide();
    }
    FlexGrid->goToRow(-1);
}

// The rows are read into a local first. When the read fails the method returns before showRows,
// and the old list, totals and selection stay whole.
void DaftarTamu::fillWith(const std::function<platform::Rows()> &read, After after)
{
    platform::Rows rows;
    if (!platform::guardedRead(this, [&] { rows = read(); }))
        return;
    showRows(rows, after);
}

void DaftarTamu::isi_data()
{
    fillWith([] { return staysByCheckOut(core::hotelDb()); }, After::KeepSelection);
}

// Renews one stay in place, so the order of the list and the filter or search behind it are kept.
// A stay that is not in the list changes nothing.
void DaftarTamu::refreshStay(const QString &stay)
{
    const QString number = stay.trimmed();
    platform::Rows fresh;
    if (!platform::guardedRead(this, [&] { fresh = stayNumbered(core::hotelDb(), number); }))
        return;
    // The new row replaces an old one cell by cell, so it must have the same columns as the list;
    // otherwise values would land under the wrong headings. No match or several matches also leave
    // the list alone.
    if (fresh.count() != 1 || fresh.columns != m_rows.columns)
        return;
    for (int r = 0; r < m_rows.count(); ++r) {
        if (m_rows.value(r, notamu).toString().trimmed().compare(number, Qt::CaseInsensitive) != 0)
            continue;
        m_rows.data[r] = fresh.data.at(0);
        FlexGrid->setRowValues(r, fresh.data.at(0));
        if (isCheckedOutRow(m_rows, r))
            FlexGrid->setRowBackColor(r, CheckedOutColour, 1);
        // Summed again over the whole list: with balances of 300 and 200, a change of the second
        // to 50 turns the total from 500 into 350.
        const CashierTotals totals = cashierTotals(m_rows);
        Text4->setText(totals.balances.standard());
        Text10->setText(totals.rates.standard());
        // The selection holds its own copy of the row, so it has to be replaced too, or later
        // actions would see the old values.
        if (hasSelection() && selected(notamu).toString().trimmed().compare(number, Qt::CaseInsensitive) == 0)
            setSelection(fresh.data.at(0));
        return;
    }
}

void DaftarTamu::isi_datakmr()
{
    fillWith([] { return staysByRoom(core::hotelDb()); }, After::KeepSelection);
}

// The list passed in decides the filter, and one that is neither Combo1 nor Combo2 counts as
// Group. With no entry chosen the method returns before reading, and the grid keeps its rows.
void DaftarTamu::filterBy(QComboBox *list)
{
    if (list->currentIndex() < 0)
        return;
    const CashierFilter filter = list == Combo1   ? CashierFilter::CheckOut
                                 : list == Combo2 ? CashierFilter::Travel
                                                  : CashierFilter::Group;
    // The value stored with the entry is what the query gets; the text shown in the list is not
    // used.
    const QVariant value = list->currentData();
    fillWith([filter, value] { return staysWhere(core::hotelDb(), filter, value); }, After::SelectFirst);
}

void DaftarTamu::isi_dataa()
{
    filterBy(Combo1);
}

void DaftarTamu::isi_datab()
{
    filterBy(Combo2);
}

void DaftarTamu::isi_datac()
{
    filterBy(Combo3);
}

// Fills the list that belongs to the option, leaves that one enabled and filters by it at once.
// The refill must come before filterBy, which reads the list's current entry.
void DaftarTamu::chooseFilter(QRadioButton *option)
{
    QComboBox *list = option == Option6 ? Combo1 : option == Option5 ? Combo2 : Combo3;
    const CashierFilter filter = option == Option6   ? CashierFilter::CheckOut
                                 : option == Option5 ? CashierFilter::Travel
                                                     : CashierFilter::Group;
    QList<CashierFilterValue> values;
    // The result is not tested: after a failed read values is still empty, so the list is refilled
    // with nothing instead of keeping old entries.
    platform::guarded(this, [&] { values = cashierFilterValues(core::hotelDb(), filter); });
    platform::refillFilterList(list, values);
    platform::enableOnly({Combo1, Combo2, Combo3}, list);
    // The first entry is chosen at once; an empty list leaves the grid.
    filterBy(list);
}

// No list is named to stay enabled, since showing everything needs no filter value.
void DaftarTamu::showAll()
{
    platform::enableOnly({Combo1, Combo2, Combo3});
    isi_data();
}

void DaftarTamu::openSearch()
{
    for (QLineEdit *box : {Text1, Text2, Text3})
        box->setText(QStringLiteral("-"));
    const QRect grid = FlexGrid->geometry();
    // Both widgets are children of this window, so the grid's geometry can be used for the move
    // directly. With the grid's centre at (500, 300) and a panel of 340 by 170, the corner goes to
    // (330, 215).
    Frame4->move(grid.center() - QPoint(Frame4->width() / 2, Frame4->height() / 2));
    Frame4->show();
    Frame4->raise();
    // Taking the focus also checks Option1 through eventFilter, so the panel opens on the room
    // search whichever kind was used last.
    Text1->setFocus();
}

void DaftarTamu::search()
{
    if (Option2->isChecked())
        cari2();
    else if (Option3->isChecked())
        cari3();
    else
        cari();
}

void DaftarTamu::cari()
{
    runSearch(0);
}

void DaftarTamu::cari2()
{
    runSearch(1);
}

void DaftarTamu::cari3()
{
    runSearch(2);
}

// 1 searches by name and 2 by bill number; another number, such as the 0 from cari, searches by
// room. The box, the kind of search and the text all follow from it.
void DaftarTamu::runSearch(int which)
{
    QLineEdit *box = which == 1 ? Text2 : which == 2 ? Text3 : Text1;
    const CashierSearch by = which == 1 ? CashierSearch::Name : which == 2 ? CashierSearch::Folio : CashierSearch::Room;
    const QString text = box->text().trimmed();
    platform::Rows found;
    // After a failed read or an empty result the panel stays open with the cursor in its box and
    // the list is unchanged, so the text can be corrected and tried again.
    if (!platform::guardedRead(this, [&] { found = staysMatching(core::hotelDb(), by, text); })) {
        box->setFocus();
        return;
    }
    if (found.isEmpty()) {
        platform::notice(platform::texts::NotFound, QString(), this);
        box->setFocus();
        return;
    }
    // A search selects no row by itself: the stay selected before stays so if it is among those
    // found, and is dropped otherwise.
    showRows(found, After::KeepSelection);
    // The focus moves to the grid before the panel is hidden, since Qt would otherwise pass it
    // from the hidden box to another widget of its own choice.
    FlexGrid->setFocus();
    Frame4->hide();
}

// Prints the rows in m_rows without reading the stays again, so a filtered or searched list prints
// as it stands.
void DaftarTamu::PrintCashierList()
{
    // Checked here too: the button's state dates from the opening.
    if (!hasRight(core::LoginState::instance().mayPrintFolioList()))
        return;
    // The designed captions stay when no option is selected. A search keeps
    // the option, so the line names the filter the search started from.
    setup::ListPrint print{records::layouts::cetakTagihan(), cashierListPrintRows(m_rows), QStringLiteral("status"),
                           QStringLiteral("Label12"), setup::LogoRule::OnlyY, false};
    // Each entry joins an option to its printed word and to the list holding its value; Option7
    // has no list, hence the nullptr.
    setup::nameFilter(print, {{Option7, "Semua", nullptr},
                              {Option6, "Check out", Combo1},
                              {Option5, "Travel", Combo2},
                              {Option4, "Group", Combo3}});
    platform::guarded(this, [&] {
        platform::Report report = setup::printList(core::hotelDb(), print, P1);
        // The totals the list shows, from the rows it lists.
        const CashierTotals totals = cashierTotals(m_rows);
        // These names are captions in the report layout. The Label26 here is not the legend label
        // of the same name in this window.
        report.setCaption(QStringLiteral("Label25"), totals.rates.standard());
        report.setCaption(QStringLiteral("Label26"), totals.balances.standard());
        platform::outputReport(report, platform::ReportOutput::Preview, this);
    });
}

// Shows the notice itself and hands the answer back, so callers can test it inside a condition.
// They ask it first, so a missing right is reported, while an unregistered window makes them
// return without a message.
bool DaftarTamu::hasRight(bool right)
{
    if (!right)
        platform::notice(platform::texts::NoRight, QString(), this);
    return right;
}

// Gives the selected stay as stored now, or nullopt with nothing left for the caller to report. It
// is looked up by number, because the selected row may be older than the database.
std::optional<records::Stay> DaftarTamu::chosenStay()
{
    if (!hasSelection()) {
        platform::notice(platform::texts::NoGuestChosen, QString(), this);
        return std::nullopt;
    }
    std::optional<records::Stay> stay;
    // A failed read leaves the selection in place, as it does not show that the stay is gone; the
    // branch below, where the read worked but found nothing, drops it.
    if (!platform::guarded(this, [&] { stay = records::findStay(core::hotelDb(), selected(notamu).toString()); }))
        return std::nullopt;
    if (!stay) {
        // Gone since it was listed (checked out by the night audit, say).
        dropSelection();
        Label3->hide();
        FlexGrid->goToRow(-1);
        platform::notice(platform::texts::NoGuestChosen, QString(), this);
    }
    return stay;
}

// For windows that make no sense after check-out. OpenGuestFolio uses chosenStay instead, because
// it has an answer of its own for such a stay.
std::optional<records::Stay> DaftarTamu::chosenOpenStay()
{
    std::optional<records::Stay> stay = chosenStay();
    if (stay && isCheckedOut(*stay)) {
        platform::notice(AlreadyCheckedOut, QString(), this);
        return std::nullopt;
    }
    return stay;
}

void DaftarTamu::OpenGuestFolio()
{
    if (!hasRight(core::LoginState::instance().mayPostToFolios()) || !registered(tagihan::Name))
        return;
    const std::optional<records::Stay> stay = chosenStay();
    if (!stay)
        return;
    if (isCheckedOut(*stay)) {
        if (!registered(handoffs::windows::PassManager)) {
            // Nothing here can cancel the check-out.
            platform::notice(AlreadyCheckedOut, QString(), this);
            return;
        }
        if (!platform::question(CancelCheckOutQuestion, platform::texts::KONFIRMASI, this))
            return;
        // The check-out is not cancelled here: the window shown receives the stay's details and
        // takes over, and the guest folio is not opened in this call.
        platform::windows().show(handoffs::windows::PassManager, cancelCheckOutSetup(*stay));
        return;
    }
    platform::windows().show(tagihan::Name, handoffs::guestFolio(stay->notagihan));
}

void DaftarTamu::OpenCheckOutWindow()
{
    if (!hasRight(core::LoginState::instance().mayCheckOut()) || !registered(lunas::Name))
        return;
    const std::optional<records::Stay> stay = chosenOpenStay();
    if (!stay)
        return;
    // The stay passed on is the one just read, so the check-out window does not start from the
    // values in the list.
    platform::windows().show(lunas::Name, checkOutSetup(*stay, core::LoginState::instance().invoiceInOnePass()));
}

// Unlike the other windows opened here, this one gets no stay, so it opens without a selection.
void DaftarTamu::OpenBillTransfer()
{
    if (!hasRight(core::LoginState::instance().mayTransferBills()) || !registered(split::Name))
        return;
    platform::windows().show(split::Name);
}

void DaftarTamu::OpenDailyRate()
{
    if (!hasRight(core::LoginState::instance().mayEditDailyCharges()) || !registered(TagihanRutin::Name))
        return;
    const std::optional<records::Stay> stay = chosenOpenStay();
    if (!stay)
        return;
    // A stay without a charge-to folio gets its own folio and room first.
    if (!platform::guarded(this, [&] { records::defaultChargeTo(core::hotelDb(), stay->notamu); }))
        return;
    platform::windows().show(TagihanRutin::Name, handoffs::dailyRateOfStay(stay->notamu));
}

// The values come from the grid, so the row must be filled already; showRows therefore fills the
// grid before it takes a selection. The room is kept in the login state, which outlives this
// list's selection.
void DaftarTamu::selectionTaken(int row)
{
    core::LoginState::instance().setLastGuestRoom(FlexGrid->value(row, nokamar).toString().trimmed());
    ShowBirthdayBanner(FlexGrid->value(row, tgllahir));
}

void DaftarTamu::ShowBirthdayBanner(const QVariant &birthDate)
{
    Label3->setVisible(isBirthday(birthDate, platform::Clock::today()));
}

bool DaftarTamu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        isi_datakmr();
        // The double click is used up here. The focus events below are passed on to the base class
        // after the option is set, so the boxes still react to them as usual.
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // Entering a search box chooses its search.
        if (watched == Text1)
            Option1->setChecked(true);
        else if (watched == Text2)
            Option2->setChecked(true);
        else if (watched == Text3)
            Option3->setChecked(true);
    }
    return platform::ListWindow::eventFilter(watched, event);
}

} // namespace cashier
