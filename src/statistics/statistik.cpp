/*
 * Runs the room status board: it counts today's movements, reads rooms, guests and revenue, and
 * shows them in boxes, two grids and a print. The figures pass through three shared members:
 * m_dueOut feeds the day's count, m_rooms feeds tonight's figures, and m_counts feeds the sum of
 * expected arrivals. load fills them in that order, and later steps depend on earlier ones. What
 * showStatus, writeCounts and ComputeBoardStatistics display is also kept in m_shown, from which
 * the board is printed. FlexGrid holds either the room list or the guest list, whichever was
 * filled last.
 */
#include "statistics/statistik.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "core/menu.h"
#include "handoffs/denah.h"
#include "handoffs/statistik.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/nightaudit.h"
#include "setup/roomtypes.h"
#include "statistics/board.h"
#include "statistics/boardfigures.h"
#include "statistics/breakdown.h"
#include "statistics/drilldown.h"
#include "statistics/incaudit.h"
#include "statistics/ratewindow.h"
#include "statistics/rmavaillable.h"
#include "statistics/statcomp.h"
#include "statistics/statmtd.h"
#include "statistics/statseg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace statistics {

const QString statistik::Name = QStringLiteral("statistik");

namespace names = handoffs::windows;
using platform::button;
using platform::label;
using platform::named;

namespace {


// Used to enable buttons and again before some windows open, so a window that is not registered is
// simply not offered.
bool registered(const QString &name)
{
    return platform::windows().isRegistered(name);
}

// A caption and its box on one row of a frame's grid.
void addRow(QGridLayout *grid, int row, QWidget *parent, const QString &caption, QWidget *field,
            QWidget *after = nullptr)
{
    grid->addWidget(label(parent, caption), row, 0);
    grid->addWidget(field, row, 1);
    if (after)
        grid->addWidget(after, row, 2);
}

// One figure of a frame: its box, made read-only and centred, the caption
// before it and, for a percentage, "%" after it.
struct FigureRow {
    // The address of the form's own pointer, so that addFigureRows can create the box and store it
    // in the member in one step.
    QLineEdit **box;
    const char *name;
    const char *caption;
    bool percent = false;
};

// The frame's grid of figures, every box holding `initial`.
void addFigureRows(QGroupBox *frame, const QString &initial, std::initializer_list<FigureRow> rows)
{
    auto *g = new QGridLayout(frame);
    // Rows close together, so that the column of figures, the status table
    // and the buttons fit a small screen's height.
    g->setVerticalSpacing(2);
    int r = 0;
    // The member behind row.box is unset until this loop assigns it; code that uses the box has to
    // run later. Rows appear in the order of the list.
    for (const FigureRow &row : rows) {
        *row.box = platform::readOnlyField(frame, row.name, initial, Qt::AlignCenter, 700);
        addRow(g, r++, frame, QString::fromLatin1(row.caption), *row.box,
               row.percent ? label(frame, QStringLiteral("%")) : nullptr);
    }
}

} // namespace

// The build steps come first because tool tips, layout and event wiring all use the widgets they
// create. revenue is the one layout handed from a build step to layOut; the other parts are
// reached through members.
statistik::statistik(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Room Current Status"));
    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Current Status"));

    buildFigureFrames();
    buildStatusTable();
    QGridLayout *revenue = buildRevenueFigures();
    buildWorkBoxes();
    buildRoomTypePanel();
    buildViews();
    setToolTips();
    layOut(revenue, Frame3, Frame4);
    wireEvents();

    // The setup can only switch the statistics off: one that arrives without the flag leaves an
    // earlier switch-off in force. The buttons are updated at once, as the window may already be
    // showing.
    onHandoff<handoffs::statistikSetup>([this](const handoffs::statistikSetup &setup) {
        if (setup.disableStatistics) {
            m_statisticsOff = true;
            applyButtonStates();
        }
    });
}

// Creates the three frames of figures with placeholder values. The real numbers come later from
// writeCounts, showStatus, isi_data and ComputeBoardStatistics, which write to the boxes through
// the members set here.
void statistik::buildFigureFrames()
{
    // Today Activities.
    Frame1 = named(new QGroupBox(QStringLiteral("Today Activities"), this), "Frame1");
    addFigureRows(Frame1, QStringLiteral("000"),
                  {{&Text8, "Text8", "Reservation made"},
                   {&Text10, "Text10", "Arrival"},
                   {&Text11, "Text11", "Departure"},
                   {&Text12, "Text12", "Walk In "},
                   {&Text42, "Text42", "Day Use     "},
                   {&Text13, "Text13", "Cancel Reservation"}});

    // Current and tonight.
    Frame8 = named(new QGroupBox(this), "Frame8");
    const QString zero = QStringLiteral("0");
    addFigureRows(Frame8, zero,
                  {{&Text2, "Text2", "Current Available"},
                   {&Text3, "Text3", "Current Occupied"},
                   {&Text5, "Text5", "Current % Occupancy", true},
                   {&Text18, "Text18", "Tonight Available"},
                   {&Text16, "Text16", "Tonight Occupied"},
                   {&Text17, "Text17", "Tonight % Occupancy", true}});
    Text5->setText(QStringLiteral("100"));

    // Summary.
    Frame12 = named(new QGroupBox(this), "Frame12");
    addFigureRows(Frame12, zero,
                  {{&Text24, "Text24", "Guest In House"},
                   {&Text20, "Text20", "Room Ready To Sell"},
                   {&txt5, "txt5", "Upcoming Arrival"},
                   {&Text36, "Text36", "Upcoming Departure"}});
}

// Creates all boxes of the table first and places them afterwards, because the row list below
// copies the pointers as they are at that moment.
void statistik::buildStatusTable()
{
    // The current-status table: caption, then the Block, Total and Pax columns.
    Frame10 = named(new QGroupBox(QStringLiteral("Current Status"), this), "Frame10");
    const QString dash = QStringLiteral("-");
    const std::pair<QLineEdit **, const char *> tableBoxes[] = {
        {&Text19, "Text19"}, {&Text23, "Text23"}, {&Text44, "Text44"}, {&Text25, "Text25"}, {&Text26, "Text26"},
        {&Text27, "Text27"}, {&Text28, "Text28"}, {&Text29, "Text29"}, {&Text30, "Text30"}, {&Text32, "Text32"},
        {&Text33, "Text33"}, {&Text34, "Text34"}, {&Text35, "Text35"}, {&Text21, "Text21"}, {&Text37, "Text37"},
        {&Text22, "Text22"}};
    for (const auto &[member, name] : tableBoxes)
        *member = platform::readOnlyField(Frame10, name, dash, Qt::AlignCenter, 700);
    Text27->setText(QStringLiteral("Text27"));
    {
        auto *g = new QGridLayout(Frame10);
        g->setVerticalSpacing(2);
        g->addWidget(label(Frame10, QStringLiteral("Keterangan")), 0, 0);
        g->addWidget(label(Frame10, QStringLiteral("Block")), 0, 1);
        g->addWidget(label(Frame10, QStringLiteral("Total")), 0, 2);
        g->addWidget(label(Frame10, QStringLiteral("Pax")), 0, 3);
        struct TableRow {
            const char *caption;
            QLineEdit *block, *total, *pax;
        };
        const TableRow rows[] = {
            {" Total Room", nullptr, Text19, nullptr},
            {"Out Of Order ", nullptr, Text23, nullptr},
            {"House Use", nullptr, Text44, nullptr},
            {" Saleable", nullptr, nullptr, nullptr},
            {"Current In House", nullptr, nullptr, Text25},
            {"Expected Arrival - Tentative", Text26, Text27, Text28},
            {"Expected Arrival - Confirmed", Text29, Text30, Text32},
            {"Expected Arrival - Deposit", Text33, Text34, Text35},
            {" Current Available", nullptr, Text21, nullptr},
            {"Expected Departure", nullptr, nullptr, Text37},
            {" Available Tonight", nullptr, Text22, nullptr},
        };
        int r = 1;
        // A null pointer leaves its cell blank, but the row number still advances, so captions and
        // boxes stay level. "Expected Arrival - Tentative" is the sixth entry and lands in grid
        // row 6, with Text26, Text27 and Text28 in columns 1 to 3.
        for (const TableRow &row : rows) {
            g->addWidget(label(Frame10, QString::fromLatin1(row.caption)), r, 0);
            if (row.block)
                g->addWidget(row.block, r, 1);
            if (row.total)
                g->addWidget(row.total, r, 2);
            if (row.pax)
                g->addWidget(row.pax, r, 3);
            ++r;
        }
    }
}

// Returns the captions and amounts as a layout for layOut to place. Four of the labels start with
// their own names as text, and ComputeBoardStatistics replaces these once the revenue has been
// read.
QGridLayout *statistik::buildRevenueFigures()
{
    // Revenue.
    Label12 = label(this, QStringLiteral("0.00"), "Label12");
    Label29 = label(this, QStringLiteral("0.00"), "Label29");
    Label16 = label(this, QStringLiteral("0.00"), "Label16");
    lblBfst = label(this, QStringLiteral("lblBfst"), "lblBfst");
    lblfb = label(this, QStringLiteral("lblfb"), "lblfb");
    lblTax = label(this, QStringLiteral("lblTax"), "lblTax");
    lblOther = label(this, QStringLiteral("lblOther"), "lblOther");
    // Created without a parent; it gets one when layOut adds it to the column of figures.
    auto *revenue = new QGridLayout;
    revenue->setVerticalSpacing(2);
    {
        int r = 0;
        const std::pair<const char *, QLabel *> figures[] = {
            {"Room Revenue", Label12}, {"ARR", Label29},          {"RevPar", Label16},      {"Bfst Revenue", lblBfst},
            {"Fb Revenue", lblfb},     {"Tax & Service", lblTax}, {"Other", lblOther},
        };
        for (const auto &[caption, value] : figures) {
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            revenue->addWidget(label(this, QString::fromLatin1(caption)), r, 0);
            revenue->addWidget(value, r, 1);
            ++r;
        }
    }
    return revenue;
}

// Hidden fields keep values as text without showing them: writeCounts fills Text39, Text40, Text41
// and Text43, and readCloseRecord fills Text45 to Text47. The visible totals belong to the type
// matrix and are filled by FillTypeStatusMatrix.
void statistik::buildWorkBoxes()
{
    // Work boxes.
    const QString dash = QStringLiteral("-");
    Text39 = platform::hiddenField(this, "Text39", QStringLiteral("0"));
    Text40 = platform::hiddenField(this, "Text40", QStringLiteral("0"));
    Text41 = platform::hiddenField(this, "Text41", QStringLiteral("0"));
    Text43 = platform::hiddenField(this, "Text43", QStringLiteral("0"));
    Text45 = platform::hiddenField(this, "Text45", dash);
    Text46 = platform::hiddenField(this, "Text46", dash);
    Text47 = platform::hiddenField(this, "Text47", dash);

    // Per-type totals under the matrix: VC, VD, OC, OD, OOO.
    Text4 = platform::readOnlyField(this, "Text4", dash, Qt::AlignCenter, 520);
    Text14 = platform::readOnlyField(this, "Text14", dash, Qt::AlignCenter, 520);
    Text15 = platform::readOnlyField(this, "Text15", dash, Qt::AlignCenter, 520);
    Text31 = platform::readOnlyField(this, "Text31", dash, Qt::AlignCenter, 520);
    Text38 = platform::readOnlyField(this, "Text38", dash, Qt::AlignCenter, 520);
    // Each is read by the status it counts, as no caption stands beside it.
    for (auto [box, name] : {std::pair{Text4, "Total VC - Vacant Clean"}, std::pair{Text14, "Total VD - Vacant Dirty"},
                             std::pair{Text15, "Total OC - Occupied Clean"},
                             std::pair{Text31, "Total OD - Occupied Dirty"},
                             std::pair{Text38, "Total OOO - Out Of Order"}})
        box->setAccessibleName(QString::fromLatin1(name));
}

// Shows the facilities and the picture of one room type. Both stay at their placeholders until a
// row of FlexGrid is clicked and roomTypeClicked finds its type.
void statistik::buildRoomTypePanel()
{
    // Room-type panel.
    QGroupBox *facilities = Frame3 = named(new QGroupBox(QStringLiteral("Fasilitas"), this), "Frame3");
    Text9 = named(new QPlainTextEdit(QStringLiteral("-\n"), facilities), "Text9");
    Text9->setReadOnly(true);
    (new QVBoxLayout(facilities))->addWidget(Text9);
    QGroupBox *picture = Frame4 = named(new QGroupBox(QStringLiteral("Gambar Kamar"), this), "Frame4");
    Text6 = platform::field(picture, "Text6", QString());
    Text6->setReadOnly(true);
    // The room's picture, scaled to a box that leaves the status table room
    // on a small screen.
    Image1 = platform::pictureBox(picture, "Image1", 2400, 1600);
    {
        auto *l = new QVBoxLayout(picture);
        l->addWidget(Image1);
        l->addWidget(Text6);
    }
}

// Creates the grids, the view choice and the buttons. Signals are connected later in wireEvents,
// so nothing set here triggers a read.
void statistik::buildViews()
{
    // Grids.
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid1 = named(new platform::Grid(this), "FlexGrid1");

    // Views.
    Frame2 = named(new QGroupBox(this), "Frame2");
    Option1 = named(new QRadioButton(QStringLiteral("Semua"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Tipe"), Frame2), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Lokasi"), Frame2), "Option3");
    auto *options = new QButtonGroup(this);
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addButton(o);
    // Matches the state after load, which reads the whole hotel. The handlers listen to `clicked`,
    // which setChecked does not emit, so this loads no list.
    Option1->setChecked(true);
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    {
        auto *l = new QHBoxLayout(Frame2);
        l->addWidget(Option1);
        l->addWidget(Option2);
        l->addWidget(Combo1, 1);
        l->addWidget(Option3);
        l->addWidget(Combo2, 1);
    }

    P1 = named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();

    Command1 = button(this, "Command1", QStringLiteral("Refresh"));
    Command2 = button(this, "Command2", QStringLiteral("Room Layout"));
    Command3 = button(this, "Command3", QStringLiteral("Density Room"));
    Command5 = button(this, "Command5", QStringLiteral("Room Inventory"));
    Command6 = button(this, "Command6", QStringLiteral("Room Statistic"));
    Command7 = button(this, "Command7", QStringLiteral("Statistic Segment"));
    Command8 = button(this, "Command8", QStringLiteral("Print"));
    Command9 = button(this, "Command9", QStringLiteral("Statistic Company"));
    Command10 = button(this, "Command10", QStringLiteral("Income Audit"));
    ComRoomLayout3 = button(this, "ComRoomLayout3", QStringLiteral("Exit"));
}

void statistik::setToolTips()
{
    // Tool tips, exactly as the clerks know them.
    const std::pair<QWidget *, const char *> tips[] = {
        {Text8, " Jumlah reservasi yang baru saja di input hari ini ( jumlah kamar) "},
        {Text10, " Jumlah tamu yang sudah check in hari ini ( jumlah kamar)"},
        {Text11, " Tamu yang sudah di Check Out kan hari ini ( jumlah kamar)"},
        {Text12, " Reservasi yang di buat hari ini dengan status WALK IN"},
        {Text13, " Jumlah reservasi yang dirubah statusnya menjadi Cancel hari ini"},
        {Text42, "Tamu yang Check In dan Check Out di hari yang sama"},
        {Text2, " Jumlah kamar kosing saat ini"},
        {Text3, " Jumlah tamu saat ini (kamar)"},
        {Text5, " Occupancy saat ini"},
        {Text16, "Current Occupied di tambah expected arrival di kurangi expected departure"},
        {Text17, " Occupancy nanti malam"},
        {Text18, " Jumlah kamar kosong nanti malam"},
        {Text20, "Current Occupied di tambah expected arrival di kurangi expected departure"},
        {Text22, " Estimasi ketersediaan kamar untuk nanti malam"},
        {Text23, " Jumlah Kamar yang statusnya rusak"},
        {Text24, " Occupancy nanti malam"},
        {Text36, " Jumlah tamu saat ini (kamar)"},
        {Text44, "Guest In House dengan Segmen -HU -(House Use)"},
        {txt5, " Occupancy saat ini"},
        {Label12, " Total Room Revenue (Net)  dari laporan Daily Room Count Sheet tidak termasuk breakfast (BFAST) "
                  "dan Extra Bed (XBED)"},
        {Label29, " Total Room Revenue di bagi dengan  (Current Occupied ditambah tamu yang sudah Check Out hari ini)"},
    };
    for (const auto &[control, tip] : tips)
        control->setToolTip(QString::fromLatin1(tip));
}

// Arranges the finished widgets in three columns: figures, then status table with matrix and room
// type, then the guest list. The spare width is shared 1 to 2 between the middle and the right,
// while the figures take only what they need.
void statistik::layOut(QGridLayout *revenue, QGroupBox *facilities, QGroupBox *picture)
{
    // Layout.
    auto *figures = new QVBoxLayout;
    figures->addWidget(Frame1);
    figures->addWidget(Frame8);
    figures->addWidget(Frame12);
    figures->addLayout(revenue);
    figures->addStretch();

    auto *totals = new QHBoxLayout;
    totals->addStretch();
    for (QLineEdit *t : {Text4, Text14, Text15, Text31, Text38})
        totals->addWidget(t);
    auto *panel = new QHBoxLayout;
    panel->addWidget(facilities, 1);
    panel->addWidget(picture);

    auto *middle = new QVBoxLayout;
    middle->addWidget(Frame10);
    middle->addWidget(FlexGrid1, 1);
    middle->addLayout(totals);
    middle->addLayout(panel);

    // The buttons stand in two rows under the guest list: a row across the
    // whole window would sit below the figures and the status table, past
    // the bottom of a small screen.
    auto *buttons = new QGridLayout;
    buttons->setVerticalSpacing(4);
    QPushButton *const order[] = {Command1, Command2, Command3, Command5, Command6,
                                  Command7, Command8, Command9, Command10, ComRoomLayout3};
    int at = 0;
    // Five buttons to a row: Command7 is the sixth, so at is 5 and it goes to row 1, column 0.
    for (QPushButton *b : order) {
        buttons->addWidget(b, at / 5, at % 5);
        ++at;
    }

    auto *right = new QVBoxLayout;
    right->addWidget(label(this, QStringLiteral("Daftar Tamu ( Guest In House )"), "Label3"));
    right->addWidget(Frame2);
    right->addWidget(FlexGrid, 1);
    right->addWidget(P1);
    right->addLayout(buttons);

    auto *body = new QHBoxLayout;
    body->addLayout(figures);
    body->addLayout(middle, 1);
    body->addLayout(right, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body, 1);
    platform::resizeTwips(this, 17000, 10000);
}

// Connects each control to its method. The buttons call through lambdas, so the `checked` argument
// of `clicked` never reaches a method's parameters.
void statistik::wireEvents()
{
    connect(Command1, &QPushButton::clicked, this, [this] { refresh(); });
    connect(Command2, &QPushButton::clicked, this, [this] { openRoomLayout(); });
    connect(Command3, &QPushButton::clicked, this, [this] { openDensityChart(); });
    connect(Command5, &QPushButton::clicked, this, [this] { openRoomInventory(); });
    connect(Command6, &QPushButton::clicked, this, [this] { roomStatistic(); });
    connect(Command7, &QPushButton::clicked, this, [this] { openStatistic(statseg::Name); });
    connect(Command8, &QPushButton::clicked, this, [this] { printBoard(); });
    connect(Command9, &QPushButton::clicked, this, [this] { openStatistic(StatComp::Name); });
    connect(Command10, &QPushButton::clicked, this, [this] { openStatistic(IncAudit::Name); });
    connect(ComRoomLayout3, &QPushButton::clicked, this, [this] { close(); });
    for (QRadioButton *o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, [this, o] { chooseView(o); });
    connect(FlexGrid, &platform::Grid::rowClicked, this, [this](int row) { roomTypeClicked(row); });
    // `activated` reports the user's choice only. When chooseView refills a list and sets its
    // index, this does not fire, and chooseView calls the fill itself.
    connect(Combo1, &QComboBox::activated, this, [this] { FillRoomGuestGridByType(); });
    connect(Combo2, &QComboBox::activated, this, [this] { FillRoomGuestGridByLocation(); });
    // The work table's numbers (read in units) show as plain numbers in both grids.
    for (platform::Grid *grid : {FlexGrid, FlexGrid1}) {
        // These are the columns that SetTypeMatrixHeader heads VC to OOO. A null value shows as an
        // empty text and not as 0, so a missing number can be told from a counted zero.
        for (int c = 11; c <= 15; ++c)
            grid->setColumnFormat(c, [](const QVariant &v) {
                return v.isNull() ? QString() : plainNumber(v.toDouble());
            });
    }
    // QLabel has no double-click signal, so eventFilter watches these two labels for one.
    Label29->installEventFilter(this);
    Label16->installEventFilter(this);
    attachDrillDowns(*this);
}
// The order matters. readCloseRecord sets m_dueOut for the count, fillRoomGuestGrid sets m_rooms
// for tonight's figures, and ComputeBoardStatistics sets m_counts, from which isi_data shows the
// expected arrivals. Each step handles its own failure, so the later ones still run after one has
// failed.
void statistik::load()
{
    // The room-and-guest counts set every box the room list would set before
    // them, and the room list replaces their grid: the boxes take the counts,
    // and the room list is read once, at the end.
    readCloseRecord();
    fillRoomGuestGrid(int(RoomSelection::All), QString(), false);
    ComputeBoardStatistics();
    FillTypeStatusMatrix();
    // FillTypeStatusMatrix styles the grid only after a successful read; this call gives it
    // headings and widths even when that read failed.
    SetTypeMatrixHeader();
    isi_data();
    applyButtonStates();
}

// Rights and registered windows are looked up again at each show, so the buttons are right before
// the window appears, even if a different user has logged in since load.
void statistik::showEvent(QShowEvent *event)
{
    applyButtonStates();
    QWidget::showEvent(event);
}

// Both conditions must hold: a user with the right is still refused once a setup has switched the
// statistics off for this window.
bool statistik::statisticsAllowed() const
{
    return !m_statisticsOff && core::LoginState::instance().mayViewRoomStatistics();
}

// Command6 depends on the right alone, because roomStatistic has work to do before any window
// opens and checks the registration of StatMTD itself. The first three buttons do not depend on
// the statistics right.
void statistik::applyButtonStates()
{
    const bool allowed = statisticsAllowed();
    Command2->setEnabled(registered(names::Denah));
    Command3->setEnabled(registered(names::Sediakamar));
    Command5->setEnabled(registered(RmAvaillable::Name));
    Command6->setEnabled(allowed);
    Command7->setEnabled(allowed && registered(statseg::Name));
    Command9->setEnabled(allowed && registered(StatComp::Name));
    Command10->setEnabled(allowed && registered(IncAudit::Name));
}

void statistik::readCloseRecord()
{
    BoardClose close;
    // The fallback for a failed read: close is assigned only when readBoardClose returns, so after
    // a failure the due-out date is today and the other fields are as the type initialises them.
    close.dueOut = platform::Clock::today();
    platform::guarded(this, [&] { close = readBoardClose(core::hotelDb(), platform::Clock::today()); });
    Text45->setText(close.closeDate);
    Text46->setText(close.designator);
    Text47->setText(close.nextDay);
    m_dueOut = close.dueOut;
}

// Reads the rooms once and uses that one reading for the grid, the status boxes and m_rooms. A
// failed read returns before anything is touched, so the previous list and figures stay together.
void statistik::isi_data()
{
    RoomCounts counts;
    if (!platform::guarded(this, [&] { counts = readRoomCounts(core::hotelDb()); }))
        return;
    // The rates go into the rows as the grid shows them before the one fill:
    // a cell set after it repaints and measures its column each time.
    for (QVariantList &room : counts.rooms.data) {
        // The price is replaced in counts itself, so statusFigures and boardRooms below also
        // receive the formatted text. A row too short to have a price column is left as it is.
        if (RoomListCol::Harga < room.size())
            room[RoomListCol::Harga] = platform::Money::fromSql(room.at(RoomListCol::Harga)).standard();
    }
    FlexGrid->fill(counts.rooms);
    showStatus(statusFigures(counts));
    m_rooms = boardRooms(counts);
    // Until the arrivals are counted the sum stays as it was.
    if (m_counts)
        txt5->setText(QString::number(m_counts->arrivalsExpected()));
    SetRoomGridHeader();
}

// If the count fails, the earlier counts stay in place and isi_data goes on with them. Tonight's
// figures and the breakdown behind them are not renewed here: both come only from
// ComputeBoardStatistics, so they keep matching each other.
void statistik::refresh()
{
    // Counted first, so the arrivals and house use that isi_data reads are
    // this count's.
    RefreshTodayCounts();
    isi_data();
}

// Applies a partial set of figures: a box changes only when its figure has a value. With houseUse
// alone set, Text44 changes and the other nine boxes keep their texts. The same set is merged into
// m_shown.status, so box updates that are to appear in the print should go through here.
void statistik::showStatus(const StatusFigures &f)
{
    m_shown.status.merge(f);
    const std::pair<const std::optional<QString> &, QLineEdit *> boxes[] = {
        {f.rooms, Text19},       {f.vacant, Text2},      {f.inHouse, Text24},  {f.sold, Text3},
        {f.other, Text23},       {f.saleable, Text20},   {f.availableNow, Text21}, {f.occupancy, Text5},
        {f.persons, Text25},     {f.houseUse, Text44},
    };
    for (const auto &[figure, box] : boxes) {
        if (figure)
            box->setText(*figure);
    }
}

// Takes over a complete count, for load as well as for refresh. m_counts serves the later sum of
// arrivals and m_shown.counts the print, so both are set before the boxes. The warnings come last,
// when the board already shows the new numbers behind them.
void statistik::writeCounts(const TodayCounts &c)
{
    m_counts = c;
    m_shown.counts = c;
    const auto n = [](int v) { return QString::number(v); };
    Text8->setText(n(c.reservationsMade));
    Text10->setText(n(c.checkedIn));
    Text11->setText(n(c.checkedOut));
    Text12->setText(n(c.walkIns));
    Text13->setText(n(c.cancelled));
    Text42->setText(n(c.dayUse));
    Text26->setText(n(c.tentative.rooms));
    Text27->setText(n(c.tentative.total));
    Text28->setText(n(c.tentative.pax));
    Text29->setText(n(c.confirmed.rooms));
    Text30->setText(n(c.confirmed.total));
    Text32->setText(n(c.confirmed.pax));
    Text33->setText(n(c.deposit.rooms));
    Text34->setText(n(c.deposit.total));
    Text35->setText(n(c.deposit.pax));
    Text36->setText(n(c.dueOut));
    Text37->setText(n(c.dueOutPax));
    // House use goes through showStatus and not straight into Text44, so that the status kept for
    // the print receives it too. The other fields stay empty and leave their boxes alone.
    StatusFigures houseUse;
    houseUse.houseUse = n(c.houseUse);
    showStatus(houseUse);
    Text39->setText(plainNumber(c.expectedArrivalRevenue));
    Text40->setText(plainNumber(c.inHouseRevenue()));
    Text41->setText(c.dueOutRoomCharges.standard());
    Text43->setText(c.dayUseRoomCharges.standard());
    // Each arrival with a room but no routine daily charge, once per count.
    for (const QString &warning : c.warnings)
        platform::notice(warning, QString(), this);
}

// Counts today and stores the expected revenue as one guarded step. If storing fails after a
// successful count, the new counts are not shown either.
void statistik::RefreshTodayCounts()
{
    TodayCounts counts;
    const bool counted = platform::guarded(
        this,
        [&] {
            const QSqlDatabase db = core::hotelDb();
            counts = countToday(db, platform::Clock::today(), m_dueOut);
            writeExpectedRevenue(db, counts.expectedRevenue);
        },
        platform::texts::ProcessFailed);
    if (counted)
        writeCounts(counts);
}

// Needs m_dueOut from readCloseRecord and m_rooms from a room or guest read. The count, the
// revenue and the storing all finish before the first box changes, so a failure in one of them
// leaves the board as it was.
void statistik::ComputeBoardStatistics()
{
    TodayCounts counts;
    RevenueFigures revenue;
    const bool counted = platform::guarded(
        this,
        [&] {
            const QSqlDatabase db = core::hotelDb();
            counts = countToday(db, platform::Clock::today(), m_dueOut);
            revenue = readRevenueFigures(db);
            writeExpectedRevenue(db, counts.expectedRevenue);
        },
        platform::texts::ProcessFailed);
    if (!counted)
        return;
    writeCounts(counts);

    // Combines the count, the room totals and the revenue into tonight's figures; m_shown keeps
    // the result for the print.
    const BoardTonight tonight = boardTonight(counts, m_rooms, revenue);
    m_shown.tonight = tonight;
    // The labels paint with the window, after the figures are all in.
    Label12->setText(tonight.roomRevenue.standard());
    lblBfst->setText(revenue.breakfast.standard());
    lblfb->setText(revenue.foodAndBeverage.standard());
    lblTax->setText(revenue.taxAndService.standard());
    lblOther->setText(revenue.other.standard());
    Label29->setText(tonight.averageRate);
    Label16->setText(tonight.revPar);
    // Tonight's availability appears twice on the board, in the status table (Text22) and among
    // the figures (Text18); one value feeds both, so they cannot differ here.
    Text22->setText(QString::number(tonight.available));
    Text18->setText(QString::number(tonight.available));
    Text16->setText(QString::number(tonight.occupied));
    Text17->setText(tonight.occupancy);
    // The rate windows explain the figures just shown.
    m_breakdown = {counts, m_rooms};
}

// Passes on the counts and rooms kept by ComputeBoardStatistics and reads nothing anew, so the
// window that opens explains the rate as it was computed, even after a later refresh.
void statistik::openBreakdown(bool averageRate)
{
    const QString window = averageRate ? ARR::Name : Revpar::Name;
    if (!registered(window))
        return;
    platform::windows().show(window, m_breakdown);
}

// A double-click on Label29 opens the average rate's window, one on Label16 opens the RevPar
// window. Returning true ends the handling of that event; the rest go to the base class, so the
// labels otherwise behave as usual.
bool statistik::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Label29 || watched == Label16)) {
        openBreakdown(watched == Label29);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Heads FlexGrid for the room list that isi_data fills. The type stays in column 2 here and in
// SetGuestGridHeader, because roomTypeClicked reads that column whichever list is showing.
void statistik::SetRoomGridHeader()
{
    FlexGrid->setHeadings({QString(), QStringLiteral("Nomor"), QStringLiteral("Tipe "), QStringLiteral("Lokasi"),
                           QStringLiteral("Status"), QStringLiteral("Harga"), QStringLiteral("Block")});
    FlexGrid->setColumnWidthsTwips({0, 1000, 1100, 1500, 800, 1300, 1300});
}

void statistik::SetGuestGridHeader()
{
    FlexGrid->setHeadings({QString(), QStringLiteral("Nomor"), QStringLiteral("Type "), QStringLiteral("Status"),
                           QStringLiteral("Pax"), QStringLiteral("Nam2"), QStringLiteral("Remark")});
    FlexGrid->setColumnWidthsTwips({0, 600, 600, 600, 500, 2100, 2600});
}

// Of sixteen columns only the type (1) and the five statuses (11 to 15) get a width; the zero
// widths hide the rest.
void statistik::SetTypeMatrixHeader()
{
    QList<int> widths(16, 0);
    widths[1] = 1500;
    for (int c = 11; c <= 15; ++c)
        widths[c] = 600;
    FlexGrid1->setColumnWidthsTwips(widths);
    FlexGrid1->setHeading(1, QStringLiteral("Type"));
    const char *heads[] = {"VC ", "VD", "OC", "OD", "OOO"};
    // heads has one entry for each of the columns 11 to 15, so c = 13 takes heads[2], "OC".
    // Widening the range means adding captions as well.
    for (int c = 11; c <= 15; ++c)
        FlexGrid1->setHeading(c, QString::fromLatin1(heads[c - 11]));
}

// Switches the guest list between whole hotel, type and location. Only the combo box that belongs
// to the view is enabled, and the room layout button shows only for locations. The list of choices
// is read again each time, so it follows changes in the room data.
void statistik::chooseView(QRadioButton *option)
{
    option->setChecked(true);
    if (option == Option1) {
        Combo1->setEnabled(false);
        Combo2->setEnabled(false);
        Command2->hide();
        FillRoomGuestGrid();
        return;
    }
    const bool byType = option == Option2;
    QComboBox *list = byType ? Combo1 : Combo2;
    // Cleared before the read: if that fails, the list stays empty and the fill below runs with an
    // empty text as its filter.
    list->clear();
    platform::guarded(this, [&] {
        const QStringList choices = roomFilterChoices(core::hotelDb(), byType);
        // Holds back the combo box's signals while it is filled, until the lambda ends.
        const QSignalBlocker block(list);
        list->addItems(choices);
        if (list->count() > 0)
            list->setCurrentIndex(0);
    });
    Combo1->setEnabled(byType);
    Combo2->setEnabled(!byType);
    Command2->setVisible(!byType);
    if (byType)
        FillRoomGuestGridByType();
    else
        FillRoomGuestGridByLocation();
}

// A board-wide read shows its progress on the menu's bar when a menu window is found; a list by
// type or location uses this window's own bar.
QProgressBar *statistik::progressBar(bool dashboard) const
{
    if (dashboard) {
        if (auto *menu = platform::windows().find<core::Menu>(core::Menu::Name))
            return menu->P1;
    }
    return P1;
}

void statistik::FillRoomGuestGrid()
{
    fillRoomGuestGrid(int(RoomSelection::All), QString());
}

void statistik::FillRoomGuestGridByType()
{
    fillRoomGuestGrid(int(RoomSelection::Type), Combo1->currentText());
}

void statistik::FillRoomGuestGridByLocation()
{
    fillRoomGuestGrid(int(RoomSelection::Location), Combo2->currentText());
}

namespace {

// Runs a read that reports its progress as (done, total), the bar following
// it row by row while shown (the bar repaints itself only when a step shows).
// A range of 0 keeps the bar's previous maximum. False when the read failed
// (the failure already shown).
template <class Read>
bool readWithBar(QWidget *window, QProgressBar *bar, Read read)
{
    bar->setValue(0);
    bar->show();
    const auto progress = [bar](int done, int total) {
        // With minimum and maximum both 0, Qt's bar would turn into a busy indicator instead of
        // showing steps.
        if (total > 0 && bar->maximum() != total)
            bar->setMaximum(total);
        bar->setValue(done);
    };
    // A failure comes back as false and does not leave as an exception, so the bar is hidden
    // either way.
    const bool ok = platform::guarded(window, [&] { read(progress); });
    bar->hide();
    return ok;
}

} // namespace

// Reads the guests of a selection, updates the status boxes and sets m_rooms. With listRows false
// it only counts: FlexGrid and its headings are left alone, which load uses because isi_data fills
// the grid afterwards.
void statistik::fillRoomGuestGrid(int selectionValue, const QString &value, bool listRows)
{
    const auto selection = RoomSelection(selectionValue);
    RoomGuestRows built;
    const bool read = readWithBar(this, progressBar(selection == RoomSelection::All), [&](const auto &progress) {
        built = listRows ? fillRoomGuestRows(core::hotelDb(), selection, value, progress)
                         : countRoomGuests(core::hotelDb(), selection, value);
    });
    if (!read)
        return;
    if (listRows)
        FlexGrid->fill(built.grid);

    const auto n = [](int v) { return QString::number(v); };
    // The counts' own house use, the whole hotel's, never a box's. The
    // notes of a list by type or location come between the percentage and
    // the room counts.
    StatusFigures figures = statusFigures(selection, built);
    // Moves four fields out of figures, leaving them empty there, so that the first showStatus
    // skips their boxes and the second fills just those four.
    StatusFigures roomCounts;
    for (auto field : {&StatusFigures::persons, &StatusFigures::rooms, &StatusFigures::saleable,
                       &StatusFigures::availableNow})
        roomCounts.*field = std::exchange(figures.*field, std::nullopt);
    showStatus(figures);
    if (selection != RoomSelection::All) {
        const QString title = selection == RoomSelection::Type ? QStringLiteral("isidata2") : QStringLiteral("isi_data3");
        platform::information(n(built.inService), title, this);
        platform::information(n(built.houseUse), title, this);
    }
    showStatus(roomCounts);
    // m_rooms describes the selection read last, so after a list by type or location it holds the
    // totals of that selection until isi_data or another list replaces them.
    m_rooms = boardRooms(selection, built);
    if (listRows)
        SetGuestGridHeader();
}

// Counts the rooms of each type by status and shows the sums below the grid. After a failed read
// both the grid and the sums keep their earlier content.
void statistik::FillTypeStatusMatrix()
{
    TypeMatrixRows matrix;
    const bool read = readWithBar(this, progressBar(true), [&](const auto &progress) {
        matrix = fillTypeMatrixRows(core::hotelDb(), progress);
    });
    if (!read)
        return;
    FlexGrid1->fill(matrix.grid);
    SetTypeMatrixHeader();
    // The boxes stand in the order of the status columns, VC, VD, OC, OD, OOO, and matrix.totals
    // is read by the same index.
    QLineEdit *totals[] = {Text4, Text14, Text15, Text31, Text38};
    for (int k = 0; k < 5; ++k)
        totals[k]->setText(QString::number(matrix.totals[k]));
}

// Looks up the type code of the clicked row, trimmed of surrounding blanks. When the read fails or
// no type has the code, the panel keeps the type shown before.
void statistik::roomTypeClicked(int row)
{
    const QString kode = FlexGrid->value(row, 2).toString().trimmed();
    std::optional<setup::RoomType> type;
    if (!platform::guarded(this, [&] { type = setup::findRoomType(core::hotelDb(), kode); }))
        return;
    if (!type)
        return;
    Text9->setPlainText(type->fasilitas);
    Text6->setText(type->gambar);
    // A type without a readable picture shows none rather than the last one.
    platform::showPicture(Image1, type->gambar);
}

// Opens the room layout with saving disabled, so from this board it serves for viewing.
void statistik::openRoomLayout()
{
    platform::windows().show(names::Denah, handoffs::DenahSetup{.disableSave = true});
}

void statistik::openDensityChart()
{
    platform::windows().show(names::Sediakamar);
}

void statistik::openRoomInventory()
{
    platform::windows().show(RmAvaillable::Name);
}

// Rewrites the period's occupancy before the statistic window opens, so the window comes up after
// the new figures are stored. The rewrite also takes place when StatMTD is not registered; then
// just no window follows.
void statistik::roomStatistic()
{
    // Checked again on the click, because the button's state dates from the last applyButtonStates
    // and the right may have changed since.
    if (!statisticsAllowed()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    bool written = false;
    if (!platform::guarded(
            this, [&] { written = records::rewritePeriodOccupancy(core::hotelDb()); }, platform::texts::ProcessFailed))
        return;
    // A rewrite can also fail without an exception, by returning false. guarded does not report
    // that case, so the message is given here.
    if (!written) {
        platform::notice(platform::texts::ProcessFailed, platform::texts::Pesan, this);
        return;
    }
    if (registered(StatMTD::Name))
        platform::windows().show(StatMTD::Name);
}

// Shared by the segment, company and income audit buttons. The right is checked again here,
// independent of the button's state.
void statistik::openStatistic(const QString &window)
{
    if (!statisticsAllowed()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    platform::windows().show(window);
}

// Prints from m_shown, the figures kept as they were displayed, and counts nothing again, so paper
// and screen agree. The preview runs inside the guard as well, so a failure in it is handled in
// the same way as one while building the report.
void statistik::printBoard()
{
    platform::guarded(this, [&] { statusBoardPrint(core::hotelDb(), boardPrintFields(m_shown)).preview(this); });
}

} // namespace statistics
