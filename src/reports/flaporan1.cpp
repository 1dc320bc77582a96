/*
 * Asks for a date range and previews one history report over it. showDateRangeDialog() names a
 * button, prepare() leaves that one visible, and its click hands the report kind and the period to
 * the print functions. The period is read from the pickers at the click, so it follows the last
 * choice. All but one of the "Tampilkan" buttons go through run(); Command12 has its own path,
 * which locks the dialog and lends its progress bar to the copy.
 */
#include "reports/flaporan1.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "reports/dialogcontrols.h"
#include "reports/dialoglook.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace reports {

const QString Flaporan1::Name = QStringLiteral("Flaporan1");

namespace {

const QString Prompt = QStringLiteral("Pilih Tanggal");

} // namespace

Flaporan1::Flaporan1(QWidget *parent) : QWidget(parent)
{
    setUpDialog(this, Name, Prompt, 4800, 3210);

    Frame1 = platform::named(new QFrame(this), "Frame1");
    platform::setGeometryTwips(Frame1, 120, 0, 4575, 3135);

    Label5 = platform::titleBand(Frame1, "Label5", Prompt, QStringLiteral("Arial"), 15.75);
    // The palette is copied, changed and set again, so the band keeps its other colours and gets
    // light pink text.
    QPalette band = Label5->palette();
    band.setColor(QPalette::WindowText, QColor(255, 192, 192));
    Label5->setPalette(band);
    platform::setGeometryTwips(Label5, 0, 360, 4575, 375);

    P1 = platform::named(new QProgressBar(Frame1), "P1");
    P1->setTextVisible(false);
    platform::setGeometryTwips(P1, 0, 720, 4575, 135);
    P1->hide();

    // The order of the tie must match what periodRows() returns: several members share a type, so
    // a swap would compile and mix up the two dates.
    std::tie(Label4, Label1, Text1, DTPicker1, Label2, Label3, Text2, DTPicker2) = periodRows(Frame1, 1080, 1560);

    Command2 = squareButton(Frame1, "Command2", QStringLiteral("Keluar"), 0x8080FF);
    platform::setGeometryTwips(Command2, 1200, 2160, 975, 855);

    // One "Tampilkan" button a report, all on one spot.
    const QString show = QStringLiteral("Tampilkan");
    // The table holds the addresses of the members, since the pointers themselves are set in the
    // loop. The names matter: prepare() finds a button by its objectName.
    const std::pair<QPushButton **, const char *> shows[] = {
        {&Command1, "Command1"},   {&Command3, "Command3"},   {&Command4, "Command4"}, {&Command5, "Command5"},
        {&Command6, "Command6"},   {&Command7, "Command7"},   {&Command8, "Command8"}, {&Command9, "Command9"},
        {&Command10, "Command10"}, {&Command11, "Command11"}, {&Command12, "Command12"}, {&cmdFeed, "cmdFeed"}};
    for (const auto &[member, name] : shows)
        *member = squareButton(Frame1, name, show, 0xFF8080);
    readyShowButtons({Command1, Command3, Command4, Command5, Command6, Command7, Command8, Command9, Command10,
                      Command11, Command12, cmdFeed},
                     240, 2160);
    // On the window itself, at the same spot.
    cmdTagHisTA = squareButton(this, "cmdTagHisTA", show, 0xFF8080);
    readyShowButtons({cmdTagHisTA}, 360, 2160);

    connect(cmdFeed, &QPushButton::clicked, this, [this] { run(DateRangeReport::Feedback); });
    connect(cmdTagHisTA, &QPushButton::clicked, this, [this] { run(DateRangeReport::BillsPerTravelAgent); });
    connect(Command1, &QPushButton::clicked, this, [this] { run(DateRangeReport::Bills); });
    connect(Command10, &QPushButton::clicked, this, [this] { run(DateRangeReport::ReservationsByStatus); });
    connect(Command11, &QPushButton::clicked, this, [this] { run(DateRangeReport::GuestsByCheckOut); });
    connect(Command3, &QPushButton::clicked, this, [this] { run(DateRangeReport::Cash); });
    connect(Command12, &QPushButton::clicked, this, &Flaporan1::transactionsPerAccount);
    connect(Command4, &QPushButton::clicked, this, [this] { run(DateRangeReport::ReservationsByArrival); });
    connect(Command5, &QPushButton::clicked, this, [this] { run(DateRangeReport::ReservationsBySegment); });
    connect(Command6, &QPushButton::clicked, this, [this] { run(DateRangeReport::ReservationsByCity); });
    connect(Command7, &QPushButton::clicked, this, [this] { run(DateRangeReport::ReservationsByNationality); });
    connect(Command8, &QPushButton::clicked, this, [this] { run(DateRangeReport::ReservationsByTravelAgent); });
    connect(Command9, &QPushButton::clicked, this, [this] { run(DateRangeReport::RoomBills); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Flaporan1::load()
{
    startPeriod(DTPicker1, DTPicker2, Text1, Text2, platform::Clock::today());
    platform::centreOnScreen(this);
}

// A button left out of this list would escape prepare() and stay as it was when the dialog is set
// up for another report.
QList<QPushButton *> Flaporan1::showButtons() const
{
    return {Command1, Command3,  Command4,  Command5,  Command6, Command7,    Command8,
            Command9, Command10, Command11, Command12, cmdFeed, cmdTagHisTA};
}

void Flaporan1::prepare(const QString &button, const QString &prompt)
{
    // Showing and hiding in one pass also clears the button of an earlier report; a name that
    // matches none leaves no button visible.
    for (QPushButton *b : showButtons())
        b->setVisible(b->objectName() == button);
    Label5->setText(prompt.isEmpty() ? Prompt : prompt);
}

Period Flaporan1::period() const
{
    return periodOf(DTPicker1, DTPicker2, Text1, Text2);
}

void Flaporan1::run(DateRangeReport which)
{
    PrintDateRangeReport(this, which, period());
}

void Flaporan1::transactionsPerAccount()
{
    // The copy runs to its end before the dialog takes another click.
    Frame1->setEnabled(false);
    // Disabling Frame1 covers its children, "Keluar" among them, but this button sits on the
    // window and needs its own call.
    cmdTagHisTA->setEnabled(false);
    PrintTransactionsPerAccount(this, P1, period());
    Frame1->setEnabled(true);
    cmdTagHisTA->setEnabled(true);
    P1->hide();
}

void showDateRangeDialog(const QString &button, const QString &prompt)
{
    auto *dialog = platform::windows().get<Flaporan1>(Flaporan1::Name);
    if (!dialog)
        return;
    dialog->prepare(button, prompt);
    platform::windows().show(Flaporan1::Name);
}

} // namespace reports
