/*
 * Shows how today's room revenue adds up and divides it into a rate, in two windows that share
 * this code and differ by the Twin each passes to its base. load() takes the close date and time
 * and the due-out date from the close record, and fill() writes the figures of a handed-over
 * BreakdownFill into the boxes. The Detail buttons do not print those figures: they query the
 * database again for the lines behind one of them. The departures list uses the due-out date and
 * the in-house report the close date and time, so load() has to run before either is printed.
 */
#include "statistics/ratewindow.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/twips.h"
#include "records/cetaktagihan.h"
#include "records/eodrecaps.h"
#include "records/nightaudit.h"
#include "records/reportframe.h"
#include "setup/hotelidentity.h"
#include "statistics/breakdown.h"
#include "statistics/ratedetails.h"
#include "statistics/revexpcted.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>

namespace statistics {

const QString ARR::Name = QStringLiteral("ARR");
const QString Revpar::Name = QStringLiteral("Revpar");

namespace {

using records::OnFailure;

const QString NoData = QStringLiteral(" tidak ada data...");

// The figures stand right-aligned; the totals on yellow.
constexpr Qt::Alignment Figure = Qt::AlignRight | Qt::AlignVCenter;
const QColor TotalYellow(255, 255, 128);

// Plain digits without group separators, for counts of rooms and stays rather than amounts.
QString count(qint64 n)
{
    return QString::number(n);
}

// The hotel's name and logo file; empty when there is no hotel row.
setup::HotelIdentity hotel(const QSqlDatabase &db)
{
    return setup::readHotelIdentity(db).value_or(setup::HotelIdentity{});
}

// The logo straight from the hotel row, whatever the header row says; no
// picture prints when it names none or its file does not load.
void stampHotelLogo(platform::Report &report, const QString &logo)
{
    // The picture is tried only when a logo is named; if either step fails, the image is hidden
    // instead of the report being given up.
    if (!setup::hasLogo(logo) || !report.loadPicture(QStringLiteral("Image1"), logo))
        report.setVisible(QStringLiteral("Image1"), false);
}

// A figure of the window: shown only, right-aligned.
QLineEdit *figureBox(QWidget *frame, const char *name)
{
    return platform::readOnlyField(frame, name, QString(), Figure);
}

// A total stands on yellow.
void markTotal(QLineEdit *box)
{
    // Starts from the box's own palette, so that only the background colour changes.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, TotalYellow);
    box->setPalette(p);
}

// One line of the revenue frame: its caption on a row, then its revenue,
// its rooms and its Detail button (none: the total, captioned "Total").
struct RevenueLine {
    const char *caption;
    QLineEdit *revenue;
    QLineEdit *rooms;
    QPushButton *button;
};

// The rooms of a line are named by the line's caption and the column's
// heading: the caption above the revenue names the revenue box alone.
QString roomsName(const QString &lineCaption, const QString &heading)
{
    static const QRegularExpression sign(QStringLiteral("^[+-]\\s*"));
    // simplified() has to come first: it strips the leading blank of " + Expected Arrival
    // Revenue", without which the anchored pattern would miss the sign. "+  Day Use Revenue" thus
    // becomes "+ Day Use Revenue", then "Day Use Revenue", then "Day Use", and with the heading
    // "Day Use Room Sold".
    QString what = lineCaption.simplified().remove(sign);
    const QString revenue = QStringLiteral(" Revenue");
    if (what.endsWith(revenue))
        what.chop(revenue.size());
    return what + QLatin1Char(' ') + heading;
}

void layOutRevenueLines(QGroupBox *frame, std::initializer_list<RevenueLine> lines)
{
    auto *rows = new QGridLayout(frame);
    const QString roomSold = QStringLiteral("Room Sold");
    rows->addWidget(platform::label(frame, QStringLiteral("Room Revenue - Room Sold")), 0, 0);
    rows->addWidget(platform::label(frame, roomSold), 0, 1, Qt::AlignCenter);
    int r = 1;
    // Row 0 holds the headings and each line takes two rows, its caption above its boxes: the
    // first line stands on rows 1 and 2, the fifth on rows 9 and 10. `r` is advanced as soon as
    // the caption is placed, which is why "Total" goes to r - 1 to stand beside it.
    for (const RevenueLine &line : lines) {
        rows->addWidget(platform::label(frame, QString::fromLatin1(line.caption)), r++, 0);
        if (!line.button)
            rows->addWidget(platform::label(frame, QStringLiteral("Total")), r - 1, 1, Qt::AlignCenter);
        else
            line.rooms->setAccessibleName(roomsName(QString::fromLatin1(line.caption), roomSold));
        rows->addWidget(line.revenue, r, 0);
        rows->addWidget(line.rooms, r, 1);
        if (line.button)
            rows->addWidget(line.button, r, 2);
        ++r;
    }
}

// A horizontal line across a frame.
QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}

// The fraction frame, top down: its caption, numerator over denominator in
// words, the two figures as a fraction, then the result's caption and
// figure.
void layOutFraction(QGroupBox *frame, const QString &caption, std::array<QLabel *, 3> captions,
                    std::array<QLineEdit *, 3> figures)
{
    // The two arrays run in step: index 0 is the numerator, 1 the denominator, 2 the result. A
    // caption passed out of order would name the wrong figure.
    for (QLabel *c : captions)
        c->setAlignment(Qt::AlignCenter);
    // Each figure is named by its words: the numerator's and denominator's
    // stand above the fraction, not beside their figures.
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i]->setBuddy(figures[i]);
    auto *fraction = new QVBoxLayout(frame);
    fraction->addWidget(platform::label(frame, caption));
    fraction->addWidget(captions[0]);
    fraction->addWidget(rule(frame));
    fraction->addWidget(captions[1]);
    fraction->addSpacing(platform::twipsToPixels(120));
    fraction->addWidget(figures[0]);
    fraction->addWidget(rule(frame));
    fraction->addWidget(figures[1]);
    fraction->addSpacing(platform::twipsToPixels(120));
    fraction->addWidget(captions[2]);
    fraction->addWidget(figures[2]);
    fraction->addStretch();
}

} // namespace

RateWindow::RateWindow(const Twin &twin, QWidget *parent) : QWidget(parent), m_twin(twin)
{
    setWindowTitle(twin.caption);
    platform::resizeTwips(this, 10200, 7200);
    Label10 = platform::titleBand(this, "Label10", twin.band, QStringLiteral("Arial"), 15.75);

    Frame1 = platform::named(new QGroupBox(QStringLiteral("Room Revenue - Room Sold"), this), "Frame1");
    // Created in the order in which they are displayed, revenue then rooms, line by line; Qt takes
    // the order of creation as the tab order unless told otherwise.
    Text1 = figureBox(Frame1, "Text1");
    Text3 = figureBox(Frame1, "Text3");
    Text6 = figureBox(Frame1, "Text6");
    Text4 = figureBox(Frame1, "Text4");
    Text9 = figureBox(Frame1, "Text9");
    Text8 = figureBox(Frame1, "Text8");
    Text10 = figureBox(Frame1, "Text10");
    Text11 = figureBox(Frame1, "Text11");
    Text7 = figureBox(Frame1, "Text7");
    Text16 = figureBox(Frame1, "Text16");
    const QString detail = QStringLiteral("Detail");
    Command3 = platform::button(Frame1, "Command3", detail);
    Command1 = platform::button(Frame1, "Command1", detail);
    Command2 = platform::button(Frame1, "Command2", detail);
    Command5 = platform::button(Frame1, "Command5", detail);
    // The box and button numbers do not follow the lines, so this list is what ties a figure to
    // its caption. fill(), setTips() and the button connections rely on the same pairing and have
    // to change with it.
    layOutRevenueLines(Frame1, {{"Guest In House (GIH) Revenue", Text1, Text3, Command3},
                                {" + Expected Arrival Revenue", Text6, Text4, Command1},
                                {"+  Day Use Revenue", Text9, Text8, Command2},
                                {"- Expected Departure Revenue", Text10, Text11, Command5},
                                {"Room Revenue Today", Text7, Text16, nullptr}});

    Frame2 = platform::named(new QGroupBox(twin.fractionFrame, this), "Frame2");
    Label1 = platform::label(Frame2, twin.numerator, "Label1");
    Label2 = platform::label(Frame2, twin.denominator, "Label2");
    Text2 = figureBox(Frame2, "Text2");
    Text12 = figureBox(Frame2, "Text12");
    Label3 = platform::label(Frame2, twin.result, "Label3");
    Text5 = figureBox(Frame2, "Text5");
    layOutFraction(Frame2, twin.fractionFrame, {Label1, Label2, Label3}, {Text2, Text12, Text5});
    // Has to wait until the boxes of both frames exist, since it sets a tip on each of them.
    setTips();
    for (QLineEdit *total : {Text7, Text16, Text2, Text12})
        markTotal(total);

    // The close record as read at load: kept off the window.
    Text13 = platform::field(this, "Text13", QString());
    Text14 = platform::field(this, "Text14", QString());
    Text15 = platform::field(this, "Text15", QString());
    for (QLineEdit *b : {Text13, Text14, Text15})
        b->hide();

    // Hidden at first; printStays() hands it to the report as its progress display.
    P1 = platform::named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();
    // The button's object name differs between the two windows, so it comes from the twin; the
    // derived constructors fetch the button through exitButton().
    m_exit = platform::button(this, twin.exitName, QStringLiteral("Exit"));
    layOut();

    // The figures are handed in from outside: fill() only displays them and reads nothing from the
    // database.
    onHandoff<BreakdownFill>([this](const BreakdownFill &figures) { fill(figures); });
    connect(Command1, &QPushButton::clicked, this, &RateWindow::PrintExpectedArrivalRevenue);
    connect(Command3, &QPushButton::clicked, this, &RateWindow::PrintInHouseChargesDetail);
    connect(Command5, &QPushButton::clicked, this, &RateWindow::PrintExpectedDeparturesDetail);
    connect(Command2, &QPushButton::clicked, this, &RateWindow::PrintDayUseDetail);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

void RateWindow::setTips()
{
    // What each figure is, on its tip.
    const std::pair<QLineEdit *, QString> tips[] = {
        {Text1, QStringLiteral("Pendapatan Room tanpa tax and service dan bukan XBED dan BFST")},
        {Text3, QStringLiteral("Room Sold Guest In House")},
        {Text6, QStringLiteral("Room Revenue Expected Arrival tanpa tax and service dan bukan XBED dan BFST dari "
                               "expected arrival")},
        {Text4, QStringLiteral("Room Sold Expected Arrival")},
        {Text9, QStringLiteral("Room Revenuue Day Use tanpa tax and service dan bukan XBED dan BFST dari expected "
                              "arrival")},
        {Text8, QStringLiteral("Room Sold Day Use")},
        {Text10, QStringLiteral("Room Revenue Expected Departure tanpa tax and service dan bukan XBED dan BFST dari "
                               "expected arrival")},
        {Text11, QStringLiteral("Room Sold expected Depature")},
        {Text7, QStringLiteral("Room Revenue Today")},
        {Text16, QStringLiteral("Total Room Sold Today")},
        {Text2, QStringLiteral("Room Revenue")},
        {Text12, QStringLiteral("Room Sold")},
        {Text5, QStringLiteral("Average Room Rate")},
    };
    for (const auto &[box, tip] : tips)
        box->setToolTip(tip);
}

void RateWindow::layOut()
{
    // The frames share the width 3 to 2, and the stretch given to their row below lets them take
    // the spare height.
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame1, 3);
    frames->addWidget(Frame2, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(P1, 1);
    bottom->addStretch();
    bottom->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label10);
    layout->addLayout(frames, 1);
    layout->addLayout(bottom);
}

void RateWindow::load()
{
    // Without a close record the three boxes stay empty and stays leaving
    // up to today count as due out, as on the status board.
    m_dueOut = platform::Clock::today();
    platform::guarded(this, [this] {
        const std::optional<records::CloseRecord> close = records::readCloseRecord(core::hotelDb());
        // A record without a valid date is treated like no record: m_closeDate stays unset and
        // m_dueOut keeps today, the value given before the read so that a failure leaves it usable
        // too.
        if (!close || !close->tanggal.isValid())
            return;
        m_closeDate = close->tanggal;
        m_closeTime = close->jam;
        m_dueOut = records::DueOutDate(*close);
        Text13->setText(platform::shortDateText(close->tanggal));
        // The half of the day follows from the due-out date: with a close on 5 May, a due-out date
        // of 6 May shows "PM" and one of 5 May shows "AM". Text15 shows 6 May in both cases.
        Text14->setText(m_dueOut > close->tanggal ? QStringLiteral("PM") : QStringLiteral("AM"));
        Text15->setText(platform::shortDateText(close->tanggal.addDays(1)));
    });
}

void RateWindow::fill(const BreakdownFill &f)
{
    const TodayCounts &c = f.counts;
    // Used twice: as the total of the revenue frame and, in the ARR window, as the denominator of
    // the fraction, so the two boxes agree there.
    const int soldTotal = c.roomsSoldWithArrivals(f.rooms.sold);
    // Formatted once for Text7 and Text2, so that the total on the left and the numerator on the
    // right show the same amount.
    const QString projected = c.projectedRoomRevenue().standard();
    Text1->setText(c.inHouseRevenue().standard());
    Text2->setText(projected);
    Text6->setText(c.expectedArrivalRevenue.standard());
    Text7->setText(projected);
    Text8->setText(count(c.dayUse));
    Text3->setText(count(f.rooms.sold));
    Text4->setText(count(c.arrivalsExpected()));
    Text5->setText(m_twin.averageRate ? c.averageRateText(f.rooms) : c.revParText(f.rooms));
    Text9->setText(c.dayUseRoomCharges.standard());
    Text11->setText(count(c.dueOut));
    Text10->setText(c.dueOutRoomCharges.standard());
    Text16->setText(count(soldTotal));
    // The denominator matches the rate chosen for Text5: rooms sold for the average rate, saleable
    // rooms for the revenue per available room.
    Text12->setText(count(m_twin.averageRate ? soldTotal : f.rooms.saleable));
    // The ARR window opens with the caption "Room Sold - House Use" and changes it once figures
    // arrive; Revpar keeps its own.
    if (m_twin.averageRate)
        Label2->setText(QStringLiteral("Room Sold"));
}

void RateWindow::PrintExpectedArrivalRevenue()
{
    // Lines that cannot be read are said, never printed as a day without
    // arrivals; the hotel's name and logo are passed over when they fail.
    platform::runSourceReport(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report(layouts::Revexpcted());
        report.setRows(expectedArrivalLines(db));
        setup::HotelIdentity h;
        // Only the hotel read is caught here. A DbError from expectedArrivalLines() leaves the
        // lambda instead, so no report is built from lines that could not be read, whereas a
        // failed hotel read just leaves `h` blank.
        try {
            h = hotel(db);
        } catch (const platform::DbError &) {
        }
        report.setCaption(QStringLiteral("Label2"), h.nama);
        // The ARR window prints these arrivals without a logo; Revpar takes it from the hotel row.
        if (m_twin.averageRate)
            report.setVisible(QStringLiteral("Image1"), false);
        else
            stampHotelLogo(report, h.logo);
        return report;
    });
}

void RateWindow::PrintInHouseChargesDetail()
{
    const QSqlDatabase db = core::hotelDb();
    std::optional<QString> missing;
    bool anyInHouse = false;
    // Both checks run before a report is begun. The first gives nullopt when each stay has its
    // charge but also when the house is empty, so the second query is needed to tell these apart.
    if (!platform::guarded(this, [&] {
            missing = inHouseStayWithoutDailyCharge(db);
            anyInHouse = anyStayInHouse(db);
        }))
        return;
    // One stay without a daily charge holds back the whole print; the message names the first such
    // stay by folio, so several of them come up one at a time.
    if (missing) {
        platform::information(noDailyChargeText(*missing), QString(), this);
        return;
    }
    // With nobody in house there is nothing to list, and the click ends without a message.
    if (!anyInHouse)
        return;
    platform::runReport(this, OnFailure::Stop, QString(), [&] {
        platform::Report report(records::layouts::RekapEOD());
        // The flag doubles as `leaveOutIftar`: ARR's report omits the IFTAR charges, Revpar's
        // includes them.
        report.setRows(inHouseChargeLines(db, m_twin.averageRate));
        // Unlike in PrintExpectedArrivalRevenue(), a failed read of the hotel is not caught here,
        // so it ends this print.
        report.setCaption(QStringLiteral("Label2"), hotel(db).nama);
        report.setCaption(QStringLiteral("Label19"), core::LoginState::instance().userName());
        // m_closeDate is unset when load() found no usable close record; the caption is then
        // blank.
        report.setCaption(QStringLiteral("Label25"), m_closeDate ? platform::shortDateText(*m_closeDate) : QString());
        report.setCaption(QStringLiteral("Label26"), m_closeTime);
        report.setVisible(QStringLiteral("Label30"), true);
        report.setVisible(QStringLiteral("Function5"), true);
        report.setVisible(QStringLiteral("Image1"), false);
        return report;
    });
}

void RateWindow::PrintExpectedDeparturesDetail()
{
    StayList stays;
    // Read before any report is started, so that a failure ends here and printStays() can tell an
    // empty list from a filled one.
    if (!platform::guarded(this, [&] { stays = dueOutStays(core::hotelDb(), m_dueOut); }))
        return;
    printStays(stays, QStringLiteral("Expexted Departure"), false);
}

void RateWindow::PrintDayUseDetail()
{
    // Decided on the stays found now, not on the board's count, which may
    // be older than the last check-out.
    StayList stays;
    if (!platform::guarded(this, [&] { stays = dayUseStays(core::hotelDb()); }))
        return;
    // The last argument asks for the logo: Revpar's day-use list carries it, while ARR's does not
    // and the departures list prints without it in both windows.
    printStays(stays, QStringLiteral("Day Use"), !m_twin.averageRate);
}

void RateWindow::printStays(const StayList &stays, const QString &kind, bool logo)
{
    // An empty list is answered with a message instead of a report without lines.
    if (stays.rows.isEmpty()) {
        platform::information(NoData, QString(), this);
        return;
    }
    platform::runReport(this, OnFailure::Stop, QString(), [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report =
            records::flatReport(db, records::layouts::cetakTagihan(), stays.rows, OnFailure::Stop, platform::progressOn(P1));
        const setup::HotelIdentity h = hotel(db);
        report.setCaption(QStringLiteral("Label2"), h.nama);
        report.setCaption(QStringLiteral("Label11"), QStringLiteral("Semua"));
        report.setCaption(QStringLiteral("Label12"), kind);
        // The total comes ready from stayList(), which summed the Money amounts themselves and not
        // the formatted texts in the rows.
        report.setCaption(QStringLiteral("Label25"), stays.dailyTotal.standard());
        report.setVisible(QStringLiteral("Label26"), false);
        if (logo)
            stampHotelLogo(report, h.logo);
        else
            report.setVisible(QStringLiteral("Image1"), false);
        return report;
    });
}

// The leading true sets averageRate, which makes this the window that divides by rooms sold,
// leaves IFTAR out of the in-house report and prints its lists without a logo.
ARR::ARR(QWidget *parent)
    : RateWindow({true, QStringLiteral("Average Room Rate"), QStringLiteral("Average Room Rate - ARR"),
                  QStringLiteral("Average Room Rate (ARR)"), QStringLiteral("Total Room Revenue "),
                  QStringLiteral("Room Sold - House Use"), QStringLiteral("Average Room Rate (ARR)"), "ComExit"},
                 parent)
{
    setObjectName(Name);
    // Points to the button the base class has already built and connected; no second one is
    // created.
    ComExit = exitButton();
}

// The leading false clears averageRate: the revenue is divided by the saleable rooms, IFTAR
// charges stay in the in-house report, and the arrivals and day-use prints carry the hotel's logo
// when it loads.
Revpar::Revpar(QWidget *parent)
    : RateWindow({false, QStringLiteral("Revenue Per Available Room - RevPar"),
                  QStringLiteral("Revenue Per Available Room - RevPar"),
                  QStringLiteral("Revenue Per Available Room - RevPar"), QStringLiteral("Total Room Revenue"),
                  QStringLiteral("Total Saleable Room"), QStringLiteral("Revenue Per Available Room - RevPar"),
                  "Command4"},
                 parent)
{
    setObjectName(Name);
    Command4 = exitButton();
}

} // namespace statistics
