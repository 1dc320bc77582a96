/*
 * Shows the guests in house in one grid and starts the work done on a single stay: edit, extend,
 * room transfer, key card, and the printed list. A list read goes through reloadWith() to
 * showReload(), which keeps the stored rows in m_rows, fills the grid with an altered copy and
 * renews the counts; a search fills the grid by itself and leaves the counts alone. Clicking or
 * keying to a row copies it into hidden fields and sets m_chosenStay, where "-" stands for no
 * choice. The stay actions go by m_chosenStay and not by the grid's current row, so a reload does
 * not change their target. The constructor only builds and connects the controls; load() does the
 * first reads and sets the buttons.
 */
#include "frontoffice/datatamu.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "core/settings.h"
#include "frontoffice/datatamulist.h"
#include "frontoffice/keycardfills.h"
#include "frontoffice/extend.h"
#include "frontoffice/isitamu.h"
#include "frontoffice/pindahkamar.h"
#include "frontoffice/roomtransfer.h"
#include "handoffs/datatamu.h"
#include "handoffs/extend.h"
#include "handoffs/isitamu.h"
#include "handoffs/pindahkamar.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/filterbar.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/reportoutput.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/cetaktamu.h"
#include "records/stayextension.h"
#include "records/stays.h"
#include "setup/listprint.h"

#include <algorithm>
#include <any>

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

namespace frontoffice {

namespace Col = records::StayCol;
using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {


const QString TransferFailed = QStringLiteral("Pindah kamar tidak berhasil...");

// The windows the buttons open; a button stays disabled while its window is
// not part of the program.
const QString &LayoutTarget = handoffs::windows::Denah;
// The position in this table is the key card family, shared with KeyCardHandoffs, keyCardButtons()
// and the enum in handKeyCard(): position 2 is DLDLock, dlockCardFromList, DLockCmd and DLock. A
// change of order has to be made in all four. The table holds addresses, so it does not depend on
// the name constants being constructed before it.
const std::array<const QString *, KeyCardButtons> KeyCardTargets{
    &handoffs::windows::DLXeeder, &handoffs::windows::DlOnindo, &handoffs::windows::DLDLock,
    &handoffs::windows::DlEguard, &handoffs::windows::DlGuardY8};

// The hand-off each of those windows takes, made from the chosen stay, in
// the same order.
using KeyCardHandoff = std::any (*)(const records::Stay &, const KeyCardSettings &);
// Wraps one card builder, given as a template argument, in a plain function returning std::any.
// The builders may return different types, yet their wrappers share one signature and fit in one
// array. The std::any holds exactly the type the builder returned, and std::any_cast succeeds with
// that type alone.
template <auto make>
std::any keyCardHandoff(const records::Stay &stay, const KeyCardSettings &settings)
{
    return make(stay, settings);
}
const std::array<KeyCardHandoff, KeyCardButtons> KeyCardHandoffs{
    &keyCardHandoff<xeederCard>, &keyCardHandoff<onityCard>, &keyCardHandoff<dlockCardFromList>,
    &keyCardHandoff<eguardCard>, &keyCardHandoff<guardY8Card>};

bool registered(const QString &name)
{
    return platform::windows().isRegistered(name);
}

// Adds a colour swatch and then its caption to the line, both children of parent. The colour
// number has red in its low byte, so 0x0000FF is red, and it must pass through bgrColor() before
// Qt can use it.
void addLegend(QHBoxLayout *line, QWidget *parent, const char *swatchName, std::uint32_t bgr, const char *textName,
               const QString &caption)
{
    line->addWidget(platform::framedSwatch(parent, platform::bgrColor(bgr), swatchName));
    line->addWidget(label(parent, caption, textName));
}

// Two digits for a month or a day.
QString twoDigits(int n)
{
    // Pads with a zero on the left to a width of two: 7 gives "07", 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Extend and Room Transfer check the chosen stay before their window opens:
// a stay already checked out has its own message, any other refusal (or a
// failed read) the action's own failure message.
template <class Check>
bool stayOpens(QWidget *parent, Check check, const QString &failed)
{
    using Opening = decltype(check());
    // The type is deduced from the check, so checks with different result enums can share this
    // function as long as their enum has CheckedOut and Ready. The value set here is not looked at
    // when the read fails, because the function returns first.
    Opening opening{};
    if (!platform::guarded(parent, [&] { opening = check(); }, failed))
        return false;
    // Tested before the general refusal below, which would otherwise catch this case too and show
    // the action's failure message.
    if (opening == Opening::CheckedOut) {
        platform::notice(platform::texts::GuestCheckedOut, QString(), parent);
        return false;
    }
    if (opening != Opening::Ready) {
        platform::notice(failed, QString(), parent);
        return false;
    }
    return true;
}

} // namespace

// The order of the steps matters. The grid must exist before its widths and headings are set,
// layOut() places controls made by the earlier steps, and wireEvents() comes last because it
// connects controls from all of them, Text1 of the search frame included. No stays are read here;
// that is left to load().
datatamu::datatamu(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Guest In House"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Guest In House"));
    Label1->installEventFilter(this);
    Label2 = label(this, QStringLiteral(">>> HAPPY BIRTHDAY <<<"), "Label2");
    {
        QPalette p = Label2->palette();
        p.setColor(QPalette::WindowText, platform::bgrColor(0x0000FF)); // red
        Label2->setPalette(p);
        QFont f = Label2->font();
        f.setBold(true);
        Label2->setFont(f);
        // Hidden until a row is chosen; ShowBirthdayBanner() then decides.
        Label2->hide();
    }

    buildSearchBar();
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setDateColumns({Col::tanggal_CI, Col::Tanggal_CO});
    SetInHouseGridLayout();

    QHBoxLayout *footer = buildFooter();
    QHBoxLayout *buttons = buildButtons();
    createWorkFields();
    buildSearchFrame();
    layOut(footer, buttons);
    wireEvents();
}

// Builds the filter options and their lists. The numbers of an option and its list do not match:
// Option6 goes with Combo4, Option3 with Combo3, Option5 with Combo2 and Option4 with Combo1. The
// same pairs are spelled out again in filterBy(), chooseFilter() and printGuestList(), so a change
// here has to be repeated there.
void datatamu::buildSearchBar()
{
    Frame3 = named(new QGroupBox(QStringLiteral("Search"), this), "Frame3");
    platform::fillBackground(Frame3, platform::bgrColor(CheckedOutColour));
    Option7 = named(new QRadioButton(QStringLiteral("All"), Frame3), "Option7");
    Option6 = named(new QRadioButton(QStringLiteral("C/I"), Frame3), "Option6");
    Option3 = named(new QRadioButton(QStringLiteral("C/O"), Frame3), "Option3");
    Option5 = named(new QRadioButton(QStringLiteral("Travel"), Frame3), "Option5");
    Option4 = named(new QRadioButton(QStringLiteral("Group"), Frame3), "Option4");
    Option7->setChecked(true);
    Combo4 = named(new QComboBox(Frame3), "Combo4");
    Combo3 = named(new QComboBox(Frame3), "Combo3");
    Combo2 = named(new QComboBox(Frame3), "Combo2");
    Combo1 = named(new QComboBox(Frame3), "Combo1");
    auto *bar = new QHBoxLayout(Frame3);
    bar->addWidget(Option7);
    platform::addFilterPairs(bar, {{Option6, Combo4}, {Option3, Combo3}, {Option5, Combo2}, {Option4, Combo1}});
    bar->addStretch();
}

// Builds the colour legend and the totals. The line reads "Guest In House :", Text3, "Room",
// Text5, "Pax", so Text3 is the number of rooms and Text5 the number of guests, as showReload()
// fills them.
QHBoxLayout *datatamu::buildFooter()
{
    auto *footer = new QHBoxLayout;
    addLegend(footer, this, "Label4", 0xFFFFFF, "Label6", QStringLiteral(": Active"));
    addLegend(footer, this, "Label5", CheckedOutColour, "Label7", QStringLiteral(": Check Out"));
    footer->addStretch();
    Text3 = platform::shownField(this, "Text3", QStringLiteral("0"), Qt::AlignCenter, 700);
    Text5 = platform::shownField(this, "Text5", QStringLiteral("0"), Qt::AlignCenter, 700);
    footer->addWidget(label(this, QStringLiteral("Guest In House :"), "Label11"));
    footer->addWidget(Text3);
    footer->addWidget(label(this, QStringLiteral("Room"), "Label8"));
    footer->addWidget(Text5);
    footer->addWidget(label(this, QStringLiteral("Pax "), "Label12"));
    return footer;
}

QHBoxLayout *datatamu::buildButtons()
{
    Command1 = button(this, "Command1", QStringLiteral("Edit"));
    Command10 = button(this, "Command10", QStringLiteral("Extend"));
    Command5 = button(this, "Command5", QStringLiteral("Room Transfer"));
    Command6 = button(this, "Command6", QStringLiteral("Room Layout"));
    Command8 = button(this, "Command8", QStringLiteral("Print"));
    command7 = button(this, "command7", QStringLiteral("Search"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command10, Command5, Command6, Command8, command7}) {
        b->setMinimumSize(platform::twipsSize(1455, 495));
        buttons->addWidget(b);
    }
    // The five "Key Card" buttons lie one upon the other.
    auto *keyCards = new QWidget(this);
    // The buttons inside are placed by hand and not by a layout, so the holder gets no size from
    // them and needs a fixed one to keep its place in the button line.
    keyCards->setFixedSize(platform::twipsSize(1575, 495));
    Command4 = button(keyCards, "Command4", QStringLiteral("Key Card"));
    cmd_onindo = button(keyCards, "cmd_onindo", QStringLiteral("Key Card"));
    DLockCmd = button(keyCards, "DLockCmd", QStringLiteral("Key Card"));
    EguardCmd = button(keyCards, "EguardCmd", QStringLiteral("Key Card"));
    EGuardY8Cmd = button(keyCards, "EGuardY8Cmd", QStringLiteral("Key Card"));
    // The five members must be set by now, since keyCardButtons() just returns them. Each button
    // covers the whole holder, so the visibility set in applyOpeningState() decides which one can
    // be seen and clicked.
    for (QPushButton *b : keyCardButtons())
        b->setGeometry(QRect(QPoint(0, 0), keyCards->size()));
    buttons->addWidget(keyCards);
    buttons->addStretch();
    return buttons;
}

// Makes the hidden fields that rowClicked() fills from the chosen row. Text10 to Text12 take year,
// month and day of the arrival, Text13 to Text15 those of the departure, and Text20 repeats
// m_chosenStay. Until a row is chosen they hold the starting texts given here.
void datatamu::createWorkFields()
{
    Text20 = field(this, "Text20", QStringLiteral("-"));
    Text9 = field(this, "Text9", QStringLiteral("-"));
    Text8 = field(this, "Text8", QStringLiteral("Text8"));
    Text7 = field(this, "Text7", QStringLiteral("Text7"));
    Text6 = field(this, "Text6", QStringLiteral("Text6"));
    Text16 = field(this, "Text16", QStringLiteral("Text16"));
    Text17 = field(this, "Text17", QStringLiteral("Text17"));
    Text18 = field(this, "Text18", QStringLiteral("Text18"));
    Text10 = field(this, "Text10", QStringLiteral("Text10"));
    Text11 = field(this, "Text11", QStringLiteral("Text11"));
    Text12 = field(this, "Text12", QStringLiteral("Text12"));
    Text13 = field(this, "Text13", QStringLiteral("Text13"));
    Text14 = field(this, "Text14", QStringLiteral("Text14"));
    Text15 = field(this, "Text15", QStringLiteral("Text15"));
    for (QLineEdit *f : {Text20, Text9, Text8, Text7, Text6, Text16, Text17, Text18, Text10, Text11, Text12, Text13,
                         Text14, Text15})
        f->hide();
}

void datatamu::buildSearchFrame()
{
    // The search frame, laid over the middle of the grid.
    Frame2 = named(new QFrame(this), "Frame2");
    Frame2->setFrameStyle(QFrame::Box | QFrame::Raised);
    Frame2->setAutoFillBackground(true);
    Text1 = field(Frame2, "Text1", QStringLiteral("-"));
    Command2 = button(Frame2, "Command2", QStringLiteral("Search"));
    Command11 = button(Frame2, "Command11", QStringLiteral("Exit"));
    auto *frame = new QVBoxLayout(Frame2);
    frame->addWidget(platform::titleBand(Frame2, "lblSearch", QStringLiteral("Search :"), QStringLiteral("Calibri"), 11.25));
    auto *boxLine = new QHBoxLayout;
    boxLine->addWidget(label(Frame2, QStringLiteral("By Room / Name"), "lblByRoom"));
    boxLine->addWidget(Text1, 1);
    frame->addLayout(boxLine);
    auto *frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    frameButtons->addWidget(Command2);
    frameButtons->addWidget(Command11);
    frame->addLayout(frameButtons);
    // The frame is kept out of the window's layout on purpose of lying over the grid, so its place
    // and size are fixed here and do not follow a resize of the window.
    Frame2->setGeometry(QRect(platform::twipsToPixels(3120), platform::twipsToPixels(2400),
                              platform::twipsToPixels(5775), platform::twipsToPixels(1455)));
    Frame2->hide();
}

void datatamu::layOut(QHBoxLayout *footer, QHBoxLayout *buttons)
{
    auto *title = new QHBoxLayout;
    title->addWidget(Label1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(Label2, 0, Qt::AlignHCenter);
    layout->addWidget(Frame3);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(footer);
    layout->addLayout(buttons);
    // The progress bar is made here, as the last line of the layout, and stays hidden until
    // something shows it; printGuestList() hands it to the list print.
    P1 = named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->setFixedHeight(platform::twipsToPixels(135));
    P1->hide();
    layout->addWidget(P1);
    resize(platform::twipsSize(15360, 7200));
}

void datatamu::wireEvents()
{
    platform::EntryKeys::of(this).selectOnFocus({Text1});

    connect(Option7, &QRadioButton::clicked, this, [this] { showAll(); });
    for (QRadioButton *option : {Option6, Option3, Option5, Option4})
        connect(option, &QRadioButton::clicked, this, [this, option] { chooseFilter(option); });
    // QComboBox::activated comes from a choice by the user, not from filling the list in code.
    // Refilling a list therefore starts no read through these connections, and chooseFilter() has
    // to call filterBy() itself.
    connect(Combo4, &QComboBox::activated, this, &datatamu::isi_dataa);
    connect(Combo3, &QComboBox::activated, this, &datatamu::isi_datab);
    connect(Combo2, &QComboBox::activated, this, &datatamu::isi_datac);
    connect(Combo1, &QComboBox::activated, this, &datatamu::isi_datad);
    connect(command7, &QPushButton::clicked, this, [this] { openSearch(); });
    connect(Command2, &QPushButton::clicked, this, &datatamu::cari);
    connect(Text1, &QLineEdit::returnPressed, this, &datatamu::cari);
    connect(Command11, &QPushButton::clicked, Frame2, &QWidget::hide);
    connect(Command1, &QPushButton::clicked, this, &datatamu::editStay);
    connect(Command10, &QPushButton::clicked, this, &datatamu::extendStay);
    connect(Command5, &QPushButton::clicked, this, &datatamu::OpenRoomTransfer);
    connect(Command6, &QPushButton::clicked, this, [] { platform::windows().show(LayoutTarget); });
    connect(Command8, &QPushButton::clicked, this, &datatamu::printGuestList);
    // The index is captured by value and becomes the family passed to handKeyCard(), so the button
    // order decides which window and hand-off a click uses.
    const auto cardButtons = keyCardButtons();
    for (std::size_t i = 0; i < cardButtons.size(); ++i)
        connect(cardButtons[i], &QPushButton::clicked, this, [this, i] { handKeyCard(i); });
    connect(FlexGrid, &platform::Grid::rowClicked, this, [this](int row) { rowClicked(row); });
    // The fields follow the row that became current, so the buttons act on
    // the highlighted stay.
    connect(FlexGrid, &platform::Grid::rowKeyed, this, [this](int row) { rowClicked(row); });
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, [this] { editStay(); });

    onHandoff<handoffs::datatamuShowAll>([this](const handoffs::datatamuShowAll &) {
        // setChecked() does not emit clicked, so the connection of Option7 does not run and
        // showAll() has to be called as well.
        Option7->setChecked(true);
        showAll();
    });
}

// Lists the buttons by key card family, in the order of KeyCardTargets and KeyCardHandoffs.
std::array<QPushButton *, 5> datatamu::keyCardButtons() const
{
    return {Command4, cmd_onindo, DLockCmd, EguardCmd, EGuardY8Cmd};
}

// Reads the list twice: the rows of staysByRoom replace those of staysByCheckIn, so an opened
// window ends with the former. If the second read fails, the rows of the first remain.
void datatamu::load()
{
    isi_data();
    applyOpeningState();
    isi_datakmr();
}

void datatamu::applyOpeningState()
{
    const core::LoginState &login = core::LoginState::instance();
    QString family;
    QString hotelCode;
    // Both settings are read under one guard: when the first read fails, the second is not tried.
    // The code below runs in either case and sets the buttons from whatever was obtained.
    platform::guarded(this, [&] {
        if (const auto row = core::readSetting(core::hotelDb(), QStringLiteral("key")))
            family = row->nilai2.toString();
        hotelCode = readKeyCardSettings(core::hotelDb()).eguardy8;
    });
    const GuestListButtons state =
        guestListButtons({login.mayEditGuests(), login.mayExtendStays(), login.mayMoveRooms(), login.mayPrintGuestList()}, login.keyCardsInUse(), family);
    // A button needs both the user's right and a window registered under the target's name. This
    // is the state at opening; the actions check the right again when they run.
    Command1->setEnabled(state.edit && registered(isitamu::Name));
    Command10->setEnabled(state.extend && registered(Extend::Name));
    Command5->setEnabled(state.transfer && registered(pindahkamar::Name));
    Command6->setEnabled(registered(LayoutTarget));
    Command8->setEnabled(state.print);
    const auto keyCards = keyCardButtons();
    for (std::size_t i = 0; i < keyCards.size(); ++i) {
        keyCards[i]->setVisible(state.keyCardShown[i]);
        keyCards[i]->setEnabled(state.keyCardEnabled[i] && registered(*KeyCardTargets[i]));
    }
    // E-Guard Y8 cards carry the hotel's code: without a valid one the locks
    // would refuse them.
    if (!handoffs::isGuardY8HotelCode(hotelCode))
        EGuardY8Cmd->setEnabled(false);
}

void datatamu::SetInHouseGridLayout()
{
    FlexGrid->setColumnWidthsTwips(records::stayGridWidths(records::StayGrid::InHouse));
    SetInHouseGridHeadings();
}

// Entry r of the list belongs to grid row r, so the flags must be worked out from the very rows
// the grid was just filled with. Rows flagged false are not touched. The headings are written
// again at the end, so each fill by showReload() or cari() is followed by them.
void datatamu::paintCheckedOut(const QList<bool> &painted)
{
    for (int r = 0; r < painted.size(); ++r) {
        if (painted.at(r))
            FlexGrid->setRowBackColor(r, CheckedOutColour, 1);
    }
    SetInHouseGridHeadings();
}

void datatamu::SetInHouseGridHeadings()
{
    for (const auto &[column, heading] : records::stayGridHeadings(records::StayGrid::InHouse))
        FlexGrid->setHeading(column, heading);
}

// Takes over freshly read rows. The stored values stay in m_rows for the print, and the counts and
// the painting are also worked out from them; the texts made for display go into a copy, so they
// cannot be mistaken for stored values.
void datatamu::showReload(const platform::Rows &rows, int paintFromRows)
{
    m_rows = rows;
    // The grid shows the length of stay and the check-in time as texts in
    // place of the stored values; they go into the rows it is filled with.
    platform::Rows shown = rows;
    const QDate today = platform::Clock::today();
    for (int r = 0; r < shown.count(); ++r) {
        QVariantList &row = shown.data[r];
        // Widens a row that is too short for the two columns written next and never shortens one.
        // If the columns were 3 and 7, a row of 5 values would grow to 8 and a row of 10 would
        // keep its 10.
        row.resize(std::max<qsizetype>(row.size(), std::max(Col::lama, Col::WaktuCI) + 1));
        row[Col::lama] = records::lengthOfStay(rows.value(r, Col::tanggal_CI), rows.value(r, Col::lama), today);
        row[Col::WaktuCI] = checkInTimeText(rows.value(r, Col::WaktuCI));
    }
    FlexGrid->fill(shown);
    const InHouseCounts counts = inHouseCounts(rows);
    Text5->setText(QString::number(counts.pax));
    Text3->setText(QString::number(counts.rooms));
    // paintFromRows is the number of rows from which a list is painted: filterBy() passes 2 for a
    // group, so that a group of one stay keeps its plain colour.
    paintCheckedOut(checkedOutRows(rows, paintFromRows));
    // The chosen stay stays highlighted while it is listed.
    for (int r = 0; r < rows.count() && m_chosenStay != QLatin1String("-"); ++r) {
        // The stay is looked up by its number because a reload can put it on another row. If it is
        // not in the new list, m_chosenStay keeps it all the same and the buttons still act on it.
        if (rows.value(r, Col::notamu).toString() == m_chosenStay) {
            FlexGrid->goToRow(r);
            break;
        }
    }
}

// Runs one list read and shows its result. The read is finished before showReload() changes
// anything, so a read that fails leaves the grid, m_rows and the counts as they were.
template <class Read>
void datatamu::reloadWith(Read read, int paintFromRows)
{
    // A list read, also when another window reloads it after its save.
    platform::guardedRead(this, [&] { showReload(read(core::hotelDb()), paintFromRows); });
}

void datatamu::isi_data()
{
    reloadWith(staysByCheckIn);
}

// Runs at the end of load() and on a double click on the title band.
void datatamu::isi_datakmr()
{
    reloadWith(staysByRoom);
}

// Reloads the grid with the stays that match the current entry of the list. Which filter applies
// follows from which list was passed; a list other than Combo4, Combo3 or Combo2 counts as the
// group list. With no current entry nothing is read and the grid stays.
void datatamu::filterBy(QComboBox *list)
{
    if (list->currentIndex() < 0)
        return;
    const InHouseFilter filter = list == Combo4   ? InHouseFilter::CheckIn
                                 : list == Combo3 ? InHouseFilter::CheckOut
                                 : list == Combo2 ? InHouseFilter::Travel
                                                  : InHouseFilter::Group;
    // The comparison uses the data stored with the entry, not the text shown for it.
    const QVariant value = list->currentData();
    // A group listing a single stay is left unpainted.
    reloadWith([&](const QSqlDatabase &db) { return staysWhere(db, filter, value); },
               filter == InHouseFilter::Group ? 2 : 1);
}

void datatamu::isi_dataa()
{
    filterBy(Combo4);
}

void datatamu::isi_datab()
{
    filterBy(Combo3);
}

void datatamu::isi_datac()
{
    filterBy(Combo2);
}

void datatamu::isi_datad()
{
    filterBy(Combo1);
}

// Reads the values of the chosen filter anew, makes its list the one enabled and applies its
// current entry. If the values cannot be read, the list is refilled from an empty set.
void datatamu::chooseFilter(QRadioButton *option)
{
    QComboBox *list = option == Option6   ? Combo4
                      : option == Option3 ? Combo3
                      : option == Option5 ? Combo2
                                          : Combo1;
    const InHouseFilter filter = option == Option6   ? InHouseFilter::CheckIn
                                 : option == Option3 ? InHouseFilter::CheckOut
                                 : option == Option5 ? InHouseFilter::Travel
                                                     : InHouseFilter::Group;
    QList<FilterValue> values;
    platform::guarded(this, [&] { values = inHouseFilterValues(core::hotelDb(), filter); });
    platform::refillFilterList(list, values);
    platform::enableOnly({Combo4, Combo3, Combo2, Combo1}, list);
    // Choosing the first entry shows its stays; an empty list leaves the grid.
    filterBy(list);
}

void datatamu::showAll()
{
    // No list is named to stay enabled, unlike in chooseFilter(). Option7 is not set here, so a
    // caller other than its own click has to check it first.
    platform::enableOnly({Combo4, Combo3, Combo2, Combo1});
    isi_data();
}

// Opens the search frame over the grid. raise() puts it above the widgets it overlaps, and the "-"
// is selected so that the first key typed replaces it.
void datatamu::openSearch()
{
    Text1->setText(QStringLiteral("-"));
    Frame2->show();
    Frame2->raise();
    Text1->setFocus();
    Text1->selectAll();
}

// Searches by the text of Text1. The result goes into a local first and is taken over when it
// holds rows, so a failed or fruitless search changes neither the grid nor m_rows. The frame
// closes after a successful search and otherwise stays open for another try.
void datatamu::cari()
{
    platform::Rows found;
    if (!platform::guarded(this, [&] { found = staysMatching(core::hotelDb(), Text1->text()); }))
        return;
    if (found.isEmpty()) {
        // The grid and the list keep what they showed, so a print prints it.
        platform::notice(platform::texts::NotFound, QString(), this);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    // Neither the length of stay nor the counts are rewritten: they describe
    // the last reload.
    m_rows = found;
    FlexGrid->fill(found);
    paintCheckedOut(checkedOutRows(found));
    FlexGrid->setFocus();
    Frame2->hide();
}

// Makes the row the chosen stay and copies its values into the hidden fields. The values come from
// the grid, so after a reload they are the shown ones. A row outside the grid changes nothing, and
// the earlier choice remains.
void datatamu::rowClicked(int row)
{
    if (row < 0 || row >= FlexGrid->rowCount())
        return;
    const auto text = [&](int column) { return FlexGrid->value(row, column).toString(); };
    Text9->setText(text(Col::notagihan));
    m_chosenBorn = text(Col::tgllahir);
    Text6->setText(m_chosenBorn);
    m_chosenStay = text(Col::notamu);
    Text20->setText(m_chosenStay);
    Text7->setText(text(Col::nokey));
    // A longer name is cut to its first 49 characters.
    Text8->setText(text(Col::nama).left(49));
    Text16->setText(text(Col::noid));
    // A column that holds no date leaves its fields as they were.
    const QDate in = platform::dateFromSql(FlexGrid->value(row, Col::tanggal_CI));
    if (in.isValid()) {
        // An arrival on 7 March puts "03" in Text11 and "07" in Text12; the year is written as it
        // is.
        Text10->setText(QString::number(in.year()));
        Text11->setText(twoDigits(in.month()));
        Text12->setText(twoDigits(in.day()));
    }
    Text17->setText(text(Col::citime));
    Text18->setText(text(Col::cotime));
    const QDate out = platform::dateFromSql(FlexGrid->value(row, Col::Tanggal_CO));
    if (out.isValid()) {
        Text13->setText(QString::number(out.year()));
        Text14->setText(twoDigits(out.month()));
        Text15->setText(twoDigits(out.day()));
    }
    // The room goes into the login state, which is shared beyond this window.
    core::LoginState::instance().setLastGuestRoom(text(Col::nokamar));
    // Must follow the setting of m_chosenBorn above, which the banner is worked out from.
    ShowBirthdayBanner();
}

void datatamu::ShowBirthdayBanner()
{
    // isBirthday() may return no answer; the banner then keeps its present state.
    if (const auto birthday = isBirthday(m_chosenBorn, platform::Clock::today()))
        Label2->setVisible(*birthday);
}

// Common gate of edit, extend and room transfer. The right is tested first, so a user without it
// gets that message even when no stay is chosen. Callers pass the right as it stands at the click.
bool datatamu::mayActOnChosenStay(bool allowed)
{
    if (!allowed) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return false;
    }
    if (m_chosenStay == QLatin1String("-")) {
        platform::notice(platform::texts::NoGuestChosen, QString(), this);
        return false;
    }
    return true;
}

void datatamu::editStay()
{
    // Checked here too: the grid's double click runs Edit whatever the button.
    if (!mayActOnChosenStay(core::LoginState::instance().mayEditGuests()))
        return;
    platform::windows().show(isitamu::Name, handoffs::isitamuSetup{m_chosenStay});
}

void datatamu::extendStay()
{
    // The chosen stay, as Edit takes it: the grid's current row moves with
    // every reload.
    if (!mayActOnChosenStay(core::LoginState::instance().mayExtendStays()))
        return;
    // The stay is checked against the database before the window opens, as the list may be older
    // than the stay's present state. Today's date is part of the check.
    if (!stayOpens(this, [&] {
            return records::extensionStay(core::hotelDb(), m_chosenStay, platform::Clock::today()).opening;
        }, platform::texts::ExtendFailed))
        return;
    platform::windows().show(Extend::Name, handoffs::ExtendStay{m_chosenStay});
}

void datatamu::OpenRoomTransfer()
{
    // The chosen stay, as Edit and Extend take it.
    if (!mayActOnChosenStay(core::LoginState::instance().mayMoveRooms()))
        return;
    // TransferFailed serves both a failed read and a refusal other than a checked-out stay.
    if (!stayOpens(this, [&] { return transferStay(core::hotelDb(), m_chosenStay).opening; }, TransferFailed))
        return;
    platform::windows().show(pindahkamar::Name, handoffs::pindahkamarSetup{m_chosenStay});
}

void datatamu::printGuestList()
{
    // Checked here too: the button's state dates from the opening.
    if (!core::LoginState::instance().mayPrintGuestList()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    // The print is made from the rows last taken over, not from a new read, so it matches the list
    // on screen even if the stays have changed since.
    const records::GuestListRows list = records::guestListRows(m_rows, platform::Clock::today());
    // The designed captions stay when no option is selected. A search keeps
    // the option, so the line names the filter the search started from.
    setup::ListPrint print{records::layouts::CetakTamu1(), list.rows, QStringLiteral("status"),
                           QStringLiteral("Label12"), setup::LogoRule::OnlyY, false};
    // Option7 has no list and passes nullptr; the others name the list whose entry belongs to the
    // filter.
    setup::nameFilter(print, {{Option7, "Semua", nullptr},
                              {Option6, "Check in", Combo4},
                              {Option3, "Check Out", Combo3},
                              {Option5, "Travel", Combo2},
                              {Option4, "Group", Combo1}});
    platform::guarded(this, [&] {
        platform::Report report = setup::printList(core::hotelDb(), print, P1);
        // These totals come from the printed rows. Text3 and Text5 would be wrong after a search,
        // because they still count the last reload.
        report.setCaption(QStringLiteral("Label29"), QString::number(list.rooms));
        report.setCaption(QStringLiteral("Label31"), QString::number(list.pax));
        platform::outputReport(report, platform::ReportOutput::Preview, this);
    });
}

// Opens the key card window of the family with a hand-off made from the chosen stay. The family is
// a position in KeyCardTargets and KeyCardHandoffs, and must be below KeyCardButtons because
// neither access checks it.
void datatamu::handKeyCard(std::size_t family)
{
    enum : std::size_t { Xeeder, Onity, DLock, EGuard, GuardY8 };
    // Every value comes from the chosen stay's own row, read afresh: the
    // grid may have been reloaded since the stay was chosen.
    if (m_chosenStay == QLatin1String("-")) {
        platform::notice(family == DLock ? QStringLiteral(" Pilih Tamu terlebih dahulu")
                                         : platform::texts::NoGuestChosen,
                         QString(), this);
        return;
    }
    KeyCardLookup found;
    KeyCardSettings settings;
    // Stay and settings are read under one guard, so no card is handed over when either read
    // fails.
    if (!platform::guarded(this, [&] {
            found = keyCardStay(core::hotelDb(), m_chosenStay);
            settings = readKeyCardSettings(core::hotelDb());
        }))
        return;
    if (found.outcome == KeyCardStay::CheckedOut) {
        platform::notice(platform::texts::GuestCheckedOut, QString(), this);
        return;
    }
    if (found.outcome != KeyCardStay::Ready) {
        platform::notice(platform::texts::NoGuestChosen, QString(), this);
        return;
    }
    platform::windows().showWith(*KeyCardTargets[family], KeyCardHandoffs[family](found.stay, settings));
}

// Turns a double click on the title band into a reload by isi_datakmr(). Returning true ends the
// event there; the rest goes on to QWidget. The filter options are not reset by it.
bool datatamu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        isi_datakmr();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace frontoffice
