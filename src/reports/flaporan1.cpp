#include "reports/flaporan1.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "reports/dialogcontrols.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace reports {

const QString Flaporan1::Name = QStringLiteral("Flaporan1");

namespace {

const QString Prompt = QStringLiteral("Pilih Tanggal");

} // namespace

Flaporan1::Flaporan1(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(Prompt);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(platform::twipsSize(4800, 3210));

    Frame1 = platform::named(new QFrame(this), "Frame1");
    platform::setGeometryTwips(Frame1, 120, 0, 4575, 3135);

    Label5 = platform::titleBand(Frame1, "Label5", Prompt, QStringLiteral("Arial"), 15.75);
    QPalette band = Label5->palette();
    band.setColor(QPalette::WindowText, QColor(255, 192, 192));
    Label5->setPalette(band);
    platform::setGeometryTwips(Label5, 0, 360, 4575, 375);

    P1 = platform::named(new QProgressBar(Frame1), "P1");
    P1->setTextVisible(false);
    platform::setGeometryTwips(P1, 0, 720, 4575, 135);
    P1->hide();

    Label4 = caption(Frame1, "Label4", QStringLiteral("Dari"), 600, 1080, 900);
    Label1 = caption(Frame1, "Label1", QStringLiteral(":"), 1560, 1080, 120);
    Text1 = platform::field(Frame1, "Text1", QString());
    Text1->setReadOnly(true);
    platform::setGeometryTwips(Text1, 1800, 1080, 1575, 285);
    DTPicker1 = picker(Frame1, "DTPicker1");
    placeOverTextBox(DTPicker1, Text1);
    Label2 = caption(Frame1, "Label2", QStringLiteral("Sampai"), 600, 1560, 900);
    Label3 = caption(Frame1, "Label3", QStringLiteral(":"), 1560, 1560, 120);
    Text2 = platform::field(Frame1, "Text2", QString());
    Text2->setReadOnly(true);
    platform::setGeometryTwips(Text2, 1800, 1560, 1575, 285);
    DTPicker2 = picker(Frame1, "DTPicker2");
    placeOverTextBox(DTPicker2, Text2);

    Command2 = squareButton(Frame1, "Command2", QStringLiteral("Keluar"), 0x8080FF);
    platform::setGeometryTwips(Command2, 1200, 2160, 975, 855);

    const auto show = [this](const char *name, QWidget *parent, int left) {
        QPushButton *b = squareButton(parent, name, QStringLiteral("Tampilkan"), 0xFF8080);
        b->setToolTip(ShowTip);
        platform::setGeometryTwips(b, left, 2160, 975, 855);
        b->hide();
        return b;
    };
    Command1 = show("Command1", Frame1, 240);
    Command3 = show("Command3", Frame1, 240);
    Command4 = show("Command4", Frame1, 240);
    Command5 = show("Command5", Frame1, 240);
    Command6 = show("Command6", Frame1, 240);
    Command7 = show("Command7", Frame1, 240);
    Command8 = show("Command8", Frame1, 240);
    Command9 = show("Command9", Frame1, 240);
    Command10 = show("Command10", Frame1, 240);
    Command11 = show("Command11", Frame1, 240);
    Command12 = show("Command12", Frame1, 240);
    cmdFeed = show("cmdFeed", Frame1, 240);
    cmdTagHisTA = show("cmdTagHisTA", this, 360); // on the window itself, at the same spot

    // A new first day makes a one-day period; a new last day is taken as
    // it comes, before the first day or not.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        Text1->setText(platform::shortDateText(d));
        Text2->setText(platform::shortDateText(d));
        DTPicker2->setDate(d);
    });
    connect(DTPicker2, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { Text2->setText(platform::shortDateText(d)); });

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
    const QDate today = platform::Clock::today();
    {
        const QSignalBlocker b1(DTPicker1), b2(DTPicker2);
        DTPicker1->setDate(today);
        DTPicker2->setDate(today);
    }
    Text1->setText(platform::shortDateText(today));
    Text2->setText(platform::shortDateText(today));
    platform::centreOnScreen(this);
}

QList<QPushButton *> Flaporan1::showButtons() const
{
    return {Command1, Command3,  Command4,  Command5,  Command6, Command7,    Command8,
            Command9, Command10, Command11, Command12, cmdFeed, cmdTagHisTA};
}

void Flaporan1::prepare(const QString &button, const QString &prompt)
{
    for (QPushButton *b : showButtons())
        b->setVisible(b->objectName() == button);
    Label5->setText(prompt.isEmpty() ? Prompt : prompt);
}

Period Flaporan1::period() const
{
    return {DTPicker1->date(), DTPicker2->date(), Text1->text(), Text2->text()};
}

void Flaporan1::run(DateRangeReport which)
{
    PrintDateRangeReport(this, which, period());
}

void Flaporan1::transactionsPerAccount()
{
    // The copy runs to its end before the dialog takes another click.
    Frame1->setEnabled(false);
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
