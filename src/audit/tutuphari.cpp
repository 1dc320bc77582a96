/*
 * Runs the night-audit window: it lists the stays in house with their rates and balances, and its
 * buttons lead to the steps of closing the day. The constructor builds and wires the widgets once;
 * load() then has to run at each opening, as it reads the last close, sets the buttons, starts the
 * clock and fills the list through isi_data(). A click on a row goes through showChosen(), which
 * keeps the stay and its folio as the window's current choice. The extend and daily-rate handlers
 * start from that choice but read the stay again from the database before they open their own
 * windows.
 */
#include "audit/tutuphari.h"

#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "handoffs/extend.h"
#include "handoffs/optimasi2.h"
#include "handoffs/tagihanrutin.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/programfolder.h"
#include "platform/texts.h"
#include "platform/totalbox.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/nightaudit.h"
#include "records/stayextension.h"
#include "records/stays.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdint>

namespace audit {

namespace Col = records::StayCol;
namespace names = handoffs::windows;
using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

const QString NoDailyRateRight =
    QStringLiteral(" Keterbatasan Hak Akses, tidak bisa melakukan setup tagihan rutin ... ");
const QString NoData = QStringLiteral(" tidak ada data.... ");

constexpr std::uint32_t DueOutColour = 8421631;     // the list's own colour (light red)
constexpr std::uint32_t NotDueColour = 16777215;    // white
constexpr std::uint32_t NoDailyRateColour = 16761053;
constexpr std::uint32_t ArrivalColour = 49152;      // green

// Other windows are reached by name through the registry, so a button whose window is not
// registered can be disabled here instead of leading nowhere when clicked.
bool registered(const QString &name)
{
    return platform::windows().isRegistered(name);
}

} // namespace

// The order matters: the builders create the widgets whose pointers layOut() and wireEvents() then
// use, so both must come after them.
tutuphari::tutuphari(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Night Audit "));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Night Audit"));
    // A click on the title band reloads the list. The chosen stay survives this, because
    // isi_data() looks it up again after the fill.
    platform::onEvent(Label1, QEvent::MouseButtonRelease, [this] { isi_data(); });

    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setDateColumns({Col::tanggal_CI, Col::Tanggal_CO});
    {
        // This colours the ground behind the rows; isi_data() gives every row it fills a colour of
        // its own, so white rows stand out against it.
        QPalette p = FlexGrid->palette();
        p.setColor(QPalette::Base, platform::bgrColor(DueOutColour));
        FlexGrid->setPalette(p);
    }
    SetGridLayout();

    P1 = named(new QProgressBar(this), "P1");
    P1->hide();

    QHBoxLayout *line1 = buildFirstLine();
    QHBoxLayout *line2 = buildSecondLine();
    QHBoxLayout *line3 = buildThirdLine();

    // These two hold values without showing them: Text9 the chosen folio, written by showChosen(),
    // and txtnobill the next document number, written by load(). Neither is placed in a layout.
    Text9 = field(this, "Text9", QStringLiteral("-"));
    txtnobill = field(this, "txtnobill", QString());
    Text9->hide();
    txtnobill->hide();

    QHBoxLayout *buttons = buildButtons();
    layOut(line1, line2, line3, buttons);
    wireEvents();
}

// Like the other line builders, returns a layout that has no parent yet; layOut() adds it to the
// window's layout, which takes ownership. The widgets themselves already belong to the window or
// to one of its frames.
QHBoxLayout *tutuphari::buildFirstLine()
{
    // First line: arrivals, the last close, the next date, the totals.
    Label10 = platform::framedSwatch(this, platform::bgrColor(ArrivalColour), "Label10");
    Text4 = platform::shownField(this, "Text4", QStringLiteral("0"), {}, 700);
    Frame1 = named(new QGroupBox(QStringLiteral("Previous Date :"), this), "Frame1");
    Text2 = platform::shownField(Frame1, "Text2", QString(), {}, 1300);
    Text6 = platform::shownField(Frame1, "Text6", QString(), {}, 1100);
    {
        auto *l = new QHBoxLayout(Frame1);
        l->addWidget(Text2);
        l->addWidget(Text6);
    }
    Frame2 = named(new QGroupBox(QStringLiteral("Next Date :"), this), "Frame2");
    Text8 = platform::shownField(Frame2, "Text8", QString(), {}, 1300);
    (new QHBoxLayout(Frame2))->addWidget(Text8);
    Text1 = platform::shownField(this, "Text1", QStringLiteral("0.00"), Qt::AlignRight, 1700);
    Text5 = platform::shownField(this, "Text5", QStringLiteral("0.00"), Qt::AlignRight, 1700);
    // The totals of a full house run far beyond one stay's amount.
    platform::holdWidestTotal(Text1);
    platform::holdWidestTotal(Text5);
    // One caption over two boxes each: the frame's date and time, and the
    // day's rates and balances after "Total".
    Text2->setAccessibleName(QStringLiteral("Previous Date"));
    Text6->setAccessibleName(QStringLiteral("Previous Time"));
    Text1->setAccessibleName(QStringLiteral("Total Daily Rate"));
    Text5->setAccessibleName(QStringLiteral("Total Balance"));
    auto *line1 = new QHBoxLayout;
    line1->addWidget(Label10);
    line1->addWidget(label(this, QStringLiteral("Expected Arrival        :"), "Label2"));
    line1->addWidget(Text4);
    line1->addWidget(label(this, QStringLiteral("Room"), "Label3"));
    line1->addWidget(Frame1);
    line1->addWidget(Frame2);
    line1->addStretch();
    line1->addWidget(label(this, QStringLiteral("Total :"), "Label4"));
    line1->addWidget(Text1);
    line1->addWidget(Text5);
    return line1;
}

QHBoxLayout *tutuphari::buildSecondLine()
{
    // Second line: departures, the audit date and the clock.
    Label7 = platform::framedSwatch(this, platform::bgrColor(DueOutColour), "Label7");
    Text3 = platform::shownField(this, "Text3", QStringLiteral("0"), {}, 700);
    // Empty here, and the clock beside it at zero, until load() writes the date and time.
    Label12 = label(this, QString(), "Label12");
    label13 = label(this, QStringLiteral("00:00:00"), "label13");
    auto *line2 = new QHBoxLayout;
    line2->addWidget(Label7);
    line2->addWidget(label(this, QStringLiteral("Expected Departure :"), "Label8"));
    line2->addWidget(Text3);
    line2->addWidget(label(this, QStringLiteral("Room"), "Label9"));
    line2->addStretch();
    line2->addWidget(Label12);
    line2->addWidget(label13);
    return line2;
}

QHBoxLayout *tutuphari::buildThirdLine()
{
    // Third line: the legend and the progress of the posting run.
    Label15 = platform::framedSwatch(this, platform::bgrColor(NoDailyRateColour), "Label15");
    Label16 = label(this, QStringLiteral("No Daily Rate"), "Label16");
    Label5 = label(this, QStringLiteral("..."), "Label5");
    Label11 = label(this, QStringLiteral("..."), "Label11");
    Label14 = label(this, QStringLiteral("..."), "Label14");
    for (QLabel *progress : {Label5, Label11, Label14})
        progress->hide(); // shown while the posting run works
    auto *line3 = new QHBoxLayout;
    line3->addWidget(Label15);
    line3->addWidget(Label16);
    line3->addStretch();
    line3->addWidget(Label5);
    line3->addWidget(Label11);
    line3->addWidget(Label14);
    return line3;
}

QHBoxLayout *tutuphari::buildButtons()
{
    Command5 = button(this, "Command5", QStringLiteral("Check In"));
    Command10 = button(this, "Command10", QStringLiteral("Extend"));
    Command9 = button(this, "Command9", QStringLiteral("Daily Rate"));
    Command1 = button(this, "Command1", QStringLiteral("Room Bill"));
    Command6 = button(this, "Command6", QStringLiteral("Today's Bill"));
    command30 = button(this, "command30", QStringLiteral("Posting"));
    Command7 = button(this, "Command7", QStringLiteral("Print"));
    Command20 = button(this, "Command20", QStringLiteral("Backup"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command5, Command10, Command9, Command1, Command6, command30, Command7, Command20}) {
        // A minimum, not a fixed size, so a longer caption can still widen its button. At 15 twips
        // to a pixel, 1455 by 495 is 97 by 33 pixels.
        b->setMinimumSize(platform::twipsSize(1455, 495));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    return buttons;
}

// The grid alone has a stretch factor, so it takes the height left over when the window grows. P1
// is in the layout although hidden: a hidden widget takes no room, and the bar finds its place
// under the grid once shown.
void tutuphari::layOut(QHBoxLayout *line1, QHBoxLayout *line2, QHBoxLayout *line3, QHBoxLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    layout->addWidget(P1);
    layout->addLayout(line1);
    layout->addLayout(line2);
    layout->addLayout(line3);
    layout->addLayout(buttons);
    resize(platform::twipsSize(15360, 8400));
}

// To be called once only, since a second call would connect each signal twice and run its handler
// twice per click. The timer is set up here but started by load(), so the clock does not tick
// before the window is opened.
void tutuphari::wireEvents()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { label13->setText(platform::longTimeText(platform::Clock::time())); });

    // Mouse and keyboard choose a stay through the same slot, so both leave the same choice
    // behind.
    connect(FlexGrid, &platform::Grid::rowClicked, this, [this](int row) { rowClicked(row); });
    connect(FlexGrid, &platform::Grid::rowKeyed, this, [this](int row) { rowClicked(row); });
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, [this] {
        // A double click does not pass through the button, so the button's state has to be tested
        // by hand; otherwise the window could be asked for while Command9 is disabled.
        if (Command9->isEnabled())
            OpenDailyRateWindow();
    });
    connect(Command5, &QPushButton::clicked, this, [this] { checkIn(); });
    connect(Command10, &QPushButton::clicked, this, [this] { extendStay(); });
    connect(Command9, &QPushButton::clicked, this, [this] { OpenDailyRateWindow(); });
    connect(Command7, &QPushButton::clicked, this, [] { platform::windows().show(names::statistik); });
    connect(Command20, &QPushButton::clicked, this, [this] { backup(); });
    connect(Command1, &QPushButton::clicked, this, [this] { CheckRoomBills(); });
    connect(Command6, &QPushButton::clicked, this, [this] { PrintTodaysBills(); });
    connect(command30, &QPushButton::clicked, this, [this] { PostNightAudit(); });
}

void tutuphari::load()
{
    // Every opening starts from the database, with the night's later steps
    // disabled until their own checks enable them.
    Command10->setEnabled(false);
    Command6->setEnabled(false);
    command30->setEnabled(false);
    Command1->setEnabled(true);
    Command5->setEnabled(registered(names::daftarReservasi));
    Command9->setEnabled(registered(names::TagihanRutin));
    Command7->setEnabled(registered(names::statistik));
    Command20->setEnabled(registered(names::Optimasi2));

    // Read once, so that the arrivals' due date, the date label and the clock's first text all
    // come from the same moment, even if midnight passes during the load.
    const QDateTime now = platform::Clock::now();
    platform::guarded(this, [&] {
        const QSqlDatabase db = core::hotelDb();
        // Without a close record the previous and next date boxes are not written. With one, the
        // next date is the day after it: a last close of 31 January gives 1 February.
        if (const auto close = records::readCloseRecord(db)) {
            showLastClose(close->tanggal, close->jam);
            Text8->setText(platform::shortDateText(close->tanggal.addDays(1)));
        }
        m_dueArrivals = records::dueArrivals(db, records::DueInDate(now));
        Text4->setText(QString::number(m_dueArrivals));
    });
    // This can only take the button away: with arrivals due, it keeps the state set above from the
    // registry.
    if (m_dueArrivals == 0)
        Command5->setEnabled(false);

    Label12->setText(platform::shortDateText(now.date()));
    // The timer's first tick comes a full second after its start, so the clock is set here by
    // hand.
    label13->setText(platform::longTimeText(now.time()));
    // Guarded apart from the reads above, so that a failure to get the number does not keep the
    // list from being filled.
    platform::guardedRead(this, [&] { txtnobill->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL)); });
    isi_data();
    Timer1->start();
    // Postings saved in the hotel file whose accounting side still waits:
    // finished now where their cause is gone, the others named with it.
    core::reviewPendingDocuments(
        core::hotelDb(),
        platform::readLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt"))).value_or(QString()), this);
}

void tutuphari::SetGridLayout()
{
    FlexGrid->setColumnWidthsTwips(records::stayGridWidths(records::StayGrid::Audit));
    SetGridHeadings();
}

// Kept apart from the widths so that isi_data() can set the headings again after each fill without
// resetting the column widths.
void tutuphari::SetGridHeadings()
{
    for (const auto &[column, heading] : records::stayGridHeadings(records::StayGrid::Audit))
        FlexGrid->setHeading(column, heading);
}

// Reads first and draws afterwards: stays and close record go into local variables under one
// guard, and a failed read returns before the grid, the totals or the choice are touched, so the
// old list stays on screen whole.
void tutuphari::isi_data()
{
    records::InHouseList list;
    std::optional<records::CloseRecord> close;
    const bool read = platform::guardedRead(this, [&] {
        const QSqlDatabase db = core::hotelDb();
        list = records::inHouseStaysWithCharges(db);
        close = records::readCloseRecord(db);
    });
    if (!read)
        return;
    const platform::Rows &rows = list.stays;
    // Without a close record this date is invalid, and then no row counts as due.
    const QDate dueOut = close ? records::DueOutDate(*close) : QDate();

    FlexGrid->fill(rows);
    platform::Money balances;
    platform::Money rates;
    int dueOutCount = 0;
    for (int r = 0; r < rows.count(); ++r) {
        const platform::Money harian = platform::Money::fromSql(rows.value(r, Col::harian));
        const platform::Money balance = platform::Money::fromSql(rows.value(r, Col::totaltagihan));
        // These texts go in after fill(), which has put the plain database values into the same
        // cells. The sums use the Money values, not the formatted texts.
        FlexGrid->setText(r, Col::harian, harian.standard());
        FlexGrid->setText(r, Col::totaltagihan, balance.standard());
        balances += balance;
        rates += harian;
        const QDate leaves = platform::dateFromSql(rows.value(r, Col::Tanggal_CO));
        // Earlier dates count too: with a due date of 15 March, stays leaving on the 14th or 15th
        // are due and one leaving on the 16th is not. A stay without a valid departure date is
        // never due.
        const bool due = dueOut.isValid() && leaves.isValid() && leaves <= dueOut;
        if (due)
            ++dueOutCount;
        // A missing daily charge wins over being due. A stay that is both gets the No Daily Rate
        // colour but is still counted above, so Text3 can be higher than the number of rows in the
        // due-out colour.
        const std::uint32_t colour = !list.hasDailyCharge.value(r) ? NoDailyRateColour
                                     : due                        ? DueOutColour
                                                                  : NotDueColour;
        FlexGrid->setRowBackColor(r, colour, 1);
    }
    Text3->setText(QString::number(dueOutCount));
    Text5->setText(balances.standard());
    // Rounded once, after adding: two rates of 100.40 make 200.80 and show as 201, where rounding
    // each first would give 200. The balances are shown unrounded.
    Text1->setText(rates.roundedToWhole().standard());

    if (rows.isEmpty()) {
        Command9->setEnabled(false);
        Command10->setEnabled(false);
    } else {
        // The button follows the list, not the chosen row: a single stay due among thirty enables
        // it. Whether the chosen stay can be extended is decided in extendStay().
        Command10->setEnabled(dueOutCount > 0 && registered(names::Extend));
    }
    SetGridHeadings();

    // The chosen stay stays chosen while it is listed.
    const int chosen = rowOfChosenStay();
    if (chosen >= 0) {
        FlexGrid->goToRow(chosen);
    } else {
        // The stay has left the list, or none was chosen. Clearing the choice keeps the buttons
        // from acting on a stay the user can no longer see.
        showChosen(QString(), QStringLiteral("-"));
    }
}

// Searches by stay number, not by row position, because a reload can move the stay to another row.
// Returns -1 when nothing is chosen or the stay is no longer listed; letter case is ignored.
int tutuphari::rowOfChosenStay() const
{
    if (m_chosenStay.isEmpty())
        return -1;
    for (int r = 0; r < FlexGrid->rowCount(); ++r) {
        if (FlexGrid->value(r, Col::notamu).toString().compare(m_chosenStay, Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

// The one place where the choice changes, so stay, folio and the hidden Text9 stay in step. An
// empty stay with the folio "-" means nothing is chosen, and the handlers test for both.
void tutuphari::showChosen(const QString &stay, const QString &folio)
{
    m_chosenStay = stay;
    m_chosenFolio = folio;
    Text9->setText(folio);
}

void tutuphari::rowClicked(int row)
{
    // The row number comes from a grid signal, so it is checked against the current row count
    // before any cell is read.
    if (row < 0 || row >= FlexGrid->rowCount())
        return;
    showChosen(FlexGrid->value(row, Col::notamu).toString(), FlexGrid->value(row, Col::notagihan).toString());
    // The room goes into the login state shared by the whole program, so it outlives this window's
    // own choice.
    core::LoginState::instance().setLastGuestRoom(FlexGrid->value(row, Col::nokamar).toString());
}

void tutuphari::checkIn()
{
    // The right is tested at the click, not when load() enables the button, so a user without it
    // sees an enabled button and gets a notice. The other handlers that need a right work the same
    // way.
    if (!core::LoginState::instance().mayCheckInFromAudit()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    platform::windows().show(names::daftarReservasi);
    // The close comes last, so nothing after it uses this window's members.
    platform::windows().close(Name);
}

// Checks from the cheapest to the dearest: an empty list, the user's right, the choice, and only
// then the database. The extension window opens only when the stay is found Ready.
void tutuphari::extendStay()
{
    if (FlexGrid->rowCount() == 0) {
        platform::notice(NoData, QString(), this);
        return;
    }
    if (!core::LoginState::instance().mayExtendFromAudit()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    if (m_chosenStay.isEmpty() || m_chosenFolio == QLatin1String("-")) {
        platform::notice(platform::texts::NoGuestChosen, QString(), this);
        return;
    }
    // The check the Guest In House list runs too: the list may be older than
    // a check-out made elsewhere.
    records::ExtensionOpening opening = records::ExtensionOpening::NoSuchStay;
    if (!platform::guarded(this, [&] {
            opening = records::extensionStay(core::hotelDb(), m_chosenStay, platform::Clock::today()).opening;
        }, platform::texts::ExtendFailed))
        return;
    if (opening == records::ExtensionOpening::CheckedOut) {
        platform::notice(platform::texts::GuestCheckedOut, QString(), this);
        return;
    }
    // Whatever is neither checked out nor ready ends here, including a stay that was not found,
    // which is also the value the variable starts with.
    if (opening != records::ExtensionOpening::Ready) {
        platform::notice(platform::texts::ExtendFailed, QString(), this);
        return;
    }
    platform::windows().show(names::Extend, handoffs::ExtendStay{m_chosenStay});
}

void tutuphari::OpenDailyRateWindow()
{
    if (!core::LoginState::instance().mayEditDailyChargesFromAudit()) {
        platform::notice(NoDailyRateRight, QString(), this);
        return;
    }
    if (m_chosenStay.isEmpty() || m_chosenFolio == QLatin1String("-")) {
        platform::notice(platform::texts::NoGuestChosen, QString(), this);
        return;
    }
    std::optional<records::Stay> stay;
    const bool done = platform::guarded(this, [&] {
        const QSqlDatabase db = core::hotelDb();
        // The chosen stay, read afresh: the list may have been reloaded since.
        stay = records::findStay(db, m_chosenStay);
        // This leaves only the lambda, not the handler. It keeps defaultChargeTo() from running
        // for a stay that is gone or no longer in house.
        if (!stay || stay->status != records::InHouse)
            return;
        records::defaultChargeTo(db, stay->notamu);
    });
    if (!done)
        return;
    // The same test again, because the early return in the lambda is not a failure and the guard
    // does not report it as one. The choice is dropped here, so the next click asks for a guest
    // again.
    if (!stay || stay->status != records::InHouse) {
        showChosen(QString(), QStringLiteral("-"));
        platform::notice(platform::texts::NoGuestChosen, QString(), this);
        return;
    }
    platform::windows().show(names::TagihanRutin, handoffs::dailyRateOfStay(stay->notamu));
}

void tutuphari::backup()
{
    if (!core::LoginState::instance().mayBackUpData()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    platform::windows().show(names::Optimasi2, handoffs::Optimasi2Setup{true});
}

// Keeps the date and time as members beside the boxes, so later code can use the date itself
// instead of parsing displayed text.
void tutuphari::showLastClose(const QDate &date, const QString &time)
{
    m_lastClose = date;
    m_lastCloseTime = time;
    Text2->setText(lastCloseDateText());
    Text6->setText(time);
}

QString tutuphari::lastCloseDateText() const
{
    // Empty until a close with a valid date has been stored.
    return m_lastClose.isValid() ? platform::shortDateText(m_lastClose) : QString();
}

} // namespace audit
