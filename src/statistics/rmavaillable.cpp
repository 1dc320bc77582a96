/*
 * Shows a seven-day room forecast in a grid, built in the hotel database and then read back from
 * it. The date in DTPicker1 and the checked option decide what a rebuild computes; the rebuild
 * writes the rows, and only when it succeeds are they read into the grid and coloured. Moving the
 * week takes a shorter path that writes just the date and weekday rows. Printing takes its texts
 * from the grid cells, not from the database. Database work and printing run inside wrappers that
 * report a failure with a common message.
 */
#include "statistics/rmavaillable.h"

#include "core/connection.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/nightaudit.h"
#include "records/reportframe.h"
#include "statistics/cetakavail.h"
#include "statistics/weekmap.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace statistics {

const QString RmAvaillable::Name = QStringLiteral("RmAvaillable");

using platform::button;
using platform::label;
using platform::named;

namespace {


} // namespace

// Creates the widgets first, then the layouts, then the connections. Widgets, button group and
// layouts end up owned by the window through Qt's parent links, so nothing here is deleted by
// hand. No data is read until load().
RmAvaillable::RmAvaillable(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Room Inventory Browser - 7 Days Forecast"));
    platform::resizeTwips(this, 14500, 8500);

    Label1 = label(this, QStringLiteral("Room Inventory Browser"), "Label1");
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(14);
    Label1->setFont(heading);
    Label2 = label(this, QStringLiteral("EOD :"), "Label2");
    Text2 = platform::readOnlyField(this, "Text2", QString(), {}, 1300);
    DTPicker1 = named(new QDateEdit(this), "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Text1 = platform::readOnlyField(this, "Text1", QString(), {}, 1300);
    Text3 = platform::readOnlyField(this, "Text3", QString(), {}, 1300);
    TxtBulan = platform::readOnlyField(this, "TxtBulan", QString(), {}, 500);
    TxtTahun = platform::readOnlyField(this, "TxtTahun", QString(), {}, 700);
    // The week's row has no caption: each box is read by what it shows.
    for (auto [box, name] : {std::pair<QWidget *, const char *>{DTPicker1, "Week Starting"},
                             std::pair<QWidget *, const char *>{Text1, "First Day"},
                             std::pair<QWidget *, const char *>{Text3, "Last Day"},
                             std::pair<QWidget *, const char *>{TxtBulan, "Month"},
                             std::pair<QWidget *, const char *>{TxtTahun, "Year"}})
        box->setAccessibleName(QString::fromLatin1(name));

    Option1 = named(new QRadioButton(QStringLiteral("Available Room"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Room On Hand"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Room Revenue"), this), "Option3");
    // Keeps the three options exclusive, which figure() counts on when it tests two of them and
    // takes the third for granted.
    auto *options = new QButtonGroup(this);
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addButton(o);
    // Set before the connections are made, and clicked is not emitted for a change by code anyway,
    // so opening the window starts no rebuild from here.
    Option1->setChecked(true);

    Command1 = button(this, "Command1", QStringLiteral("<<<"));
    Command2 = button(this, "Command2", QStringLiteral(">>>"));
    Command5 = button(this, "Command5", QStringLiteral("Refresh"));
    Command3 = button(this, "Command3", QStringLiteral("Density Room"));
    Command8 = button(this, "Command8", QStringLiteral("Print"));

    FlexGrid1 = named(new platform::Grid(this), "FlexGrid1");
    // kode hidden, remark, then the seven days; kept over every rebind.
    FlexGrid1->setColumnWidthsTwips({0, 3200, 1250, 1250, 1250, 1250, 1250, 1250, 1250});
    FlexGrid1->horizontalHeader()->hide();
    FlexGrid1->verticalHeader()->hide();
    FlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);

    P1 = named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch();
    top->addWidget(Label2);
    top->addWidget(Text2);

    auto *week = new QHBoxLayout;
    week->addWidget(Command1);
    week->addWidget(DTPicker1);
    week->addWidget(Text1);
    week->addWidget(label(this, QStringLiteral("-")));
    week->addWidget(Text3);
    week->addWidget(Command2);
    week->addWidget(TxtBulan);
    week->addWidget(TxtTahun);
    week->addStretch();
    week->addWidget(Option1);
    week->addWidget(Option2);
    week->addWidget(Option3);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(P1, 1);
    buttons->addStretch();
    buttons->addWidget(Command5);
    buttons->addWidget(Command3);
    buttons->addWidget(Command8);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(week);
    layout->addWidget(FlexGrid1, 1);
    layout->addLayout(buttons);

    connect(Command5, &QPushButton::clicked, this, [this] { RebuildForecast(); });
    connect(Command1, &QPushButton::clicked, this, [this] { previousWeek(); });
    connect(Command2, &QPushButton::clicked, this, [this] { nextWeek(); });
    // Uses clicked rather than toggled: one choice gives one rebuild, where toggled would also
    // fire for the option being switched off. Clicking the option already chosen rebuilds again.
    for (QRadioButton *o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, [this, o] { chooseOption(o); });
    // Answers a date changed in the picker itself. Changes through setStartDate are blocked, and
    // their callers refresh the boxes themselves.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { relabelWeek(); });
    connect(Command8, &QPushButton::clicked, this, [this] { PrintForecast(); });
    connect(Command3, &QPushButton::clicked, this,
            [] { platform::windows().show(handoffs::windows::Sediakamar); });
}

// Reads the close date before the rebuild, because RebuildForecast writes it into Text2.
void RmAvaillable::load()
{
    // The density chart is a window of its own folder; until it is part of
    // the program its button stays off.
    Command3->setEnabled(platform::windows().isRegistered(handoffs::windows::Sediakamar));
    platform::guarded(
        this,
        [this] {
            // Without a record, with an invalid date or after a failure, m_closeDate keeps what it
            // held; on a first load that is nothing, and the EOD box stays blank.
            if (const auto close = records::readCloseRecord(core::hotelDb()); close && close->tanggal.isValid())
                m_closeDate = close->tanggal;
        },
        platform::texts::ProcessFailed);
    setStartDate(platform::Clock::today());
    Text1->setText(platform::shortDateText(startDate()));
    // Six days on, since the first day counts: a week from 1 March ends on 7 March. It is filled
    // in here because setStartDate raises no dateChanged to do it.
    Text3->setText(platform::shortDateText(startDate().addDays(6)));
    RebuildForecast();
    ShowForecastMonthYear();
}

QDate RmAvaillable::startDate() const
{
    return DTPicker1->date();
}

void RmAvaillable::setStartDate(const QDate &date)
{
    // Holds the picker's signals back until the function returns. Otherwise previousWeek and
    // nextWeek would relabel twice, writing the rows once through the signal and once through
    // their own call.
    const QSignalBlocker block(DTPicker1);
    DTPicker1->setDate(date);
}

ForecastFigure RmAvaillable::figure() const
{
    if (Option1->isChecked())
        return ForecastFigure::Available;
    if (Option2->isChecked())
        return ForecastFigure::OnHand;
    return ForecastFigure::Revenue;
}

void RmAvaillable::RebuildForecast()
{
    Text2->setText(m_closeDate ? platform::shortDateText(*m_closeDate) : QString());
    // True only if the rebuild ran through. After a failure the grid is not refilled and keeps its
    // earlier contents.
    const bool built = platform::guarded(
        this,
        [this] {
            P1->setValue(0);
            P1->show();
            // Hides the bar from a destructor, so it also goes away when the rebuild throws. It
            // must be declared before the rebuild call to cover it.
            struct HideProgress {
                QProgressBar *bar;
                ~HideProgress() { bar->hide(); }
            } hide{P1};
            // The rebuild reports its steps through this callback; the maximum is set ahead of the
            // value so that the value falls within the current range.
            rebuildForecast(core::hotelDb(), ForecastWeek{startDate()}, figure(), [this](int done, int total) {
                P1->setMaximum(total);
                P1->setValue(done);
            });
        },
        platform::texts::ProcessFailed);
    if (built)
        ShowForecastGrid();
}

// The boxes change before the database is touched, so they show the new week even if writing the
// two rows fails. The grid is not refilled here.
void RmAvaillable::relabelWeek()
{
    Text1->setText(platform::shortDateText(startDate()));
    Text3->setText(platform::shortDateText(startDate().addDays(6)));
    platform::guarded(
        this,
        [this] {
            writeDateRow(core::hotelDb(), startDate());
            writeWeekdayRow(core::hotelDb(), startDate());
        },
        platform::texts::ProcessFailed);
    ShowForecastMonthYear();
}

void RmAvaillable::previousWeek()
{
    // Raises no signal, so the relabelling has to be called next. From 10 March the week becomes 3
    // to 9 March.
    setStartDate(startDate().addDays(-7));
    relabelWeek();
}

void RmAvaillable::nextWeek()
{
    setStartDate(startDate().addDays(7));
    relabelWeek();
}

void RmAvaillable::chooseOption(QRadioButton *option)
{
    // Has no effect after a click, but lets code call this with an option that is not yet checked;
    // figure() reads the checked state during the rebuild below.
    option->setChecked(true);
    if (option == Option1)
        Label1->setText(QStringLiteral("Room Inventory - Available"));
    else if (option == Option2)
        Label1->setText(QStringLiteral("Room Inventory - On Hand"));
    else
        Label1->setText(QStringLiteral("Room Inventory - Room Revenue"));
    Label1->repaint(); // the new heading shows while the rebuild runs
    RebuildForecast();
}

// Goes by the first day alone: a week from 29 March to 4 April shows month 3.
void RmAvaillable::ShowForecastMonthYear()
{
    TxtBulan->setText(QString::number(startDate().month()));
    TxtTahun->setText(QString::number(startDate().year()));
}

void RmAvaillable::ShowForecastGrid()
{
    platform::guarded(
        this,
        [this] {
            // Refills the grid from the stored rows, so the colours and fonts are applied again
            // afterwards, cell by cell.
            FlexGrid1->fill(forecastRows(core::hotelDb()));
            const int rows = FlexGrid1->rowCount();
            const int columns = FlexGrid1->columnCount();
            const QColor band = QApplication::palette().color(QPalette::Button);
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    FlexGrid1->setCellAlignment(row, column, Qt::AlignCenter);
                    // Every second row is banded, never the last.
                    if (row % 2 == 1 && row < rows - 1)
                        FlexGrid1->setCellBackColor(row, column, platform::toBgr(band));
                    // The date and weekday rows are the visible heading.
                    if (row < 2) {
                        // Has to come after the banding, because row 1 is odd and has just been
                        // banded. With ten rows, 0 and 1 are heading, 3, 5 and 7 keep the band,
                        // and 9 goes without as the last.
                        FlexGrid1->setCellBackColor(row, column, 0x800080);
                        FlexGrid1->setCellForeColor(row, column, 0xFFFFFF);
                        FlexGrid1->setCellFont(row, column, platform::layoutFont(QStringLiteral("Calibri"), 13, true));
                    }
                }
            }
        },
        platform::texts::ProcessFailed);
}

// Copies the grid into work rows first, heading rows included, then builds the report from that
// copy.
void RmAvaillable::PrintForecast()
{
    using records::OnFailure;
    QList<core::ReportWorkRow> rows;
    for (int row = 0; row < FlexGrid1->rowCount(); ++row) {
        core::ReportWorkRow work;
        // Day 7 travels in T1, the description in T2, days 1 to 6 in T3..T8.
        work.texts << FlexGrid1->text(row, 8) << FlexGrid1->text(row, 1);
        // Appends days 1 to 6 behind the two texts already there. The order of appending decides
        // which T column a text lands in, so it has to match the layout's fields.
        for (int column = 2; column <= 7; ++column)
            work.texts << FlexGrid1->text(row, column);
        // Numbers the rows from 1 in grid order, so the first heading row carries 1.
        work.numbers << platform::Money::fromWhole(row + 1);
        rows << work;
    }
    platform::runReport(this, OnFailure::Stop, platform::texts::ProcessFailed, [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report = records::flatReport(db, layouts::CetakAvail(), rows, OnFailure::Stop, platform::progressOn(P1));
        // A logo that does not load leaves the printout without one.
        records::stampReport(db, report, OnFailure::PassOver);
        // Label1 holds the heading of the option last chosen, or "Room Inventory Browser" if none
        // has been clicked since the window was made.
        report.setCaption(QStringLiteral("Label4"), Label1->text());
        report.setCaption(QStringLiteral("Label12"), QString());
        return report;
    });
}

} // namespace statistics
