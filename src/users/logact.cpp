/*
 * Shows the activity log of a range of days in a grid, narrows it to one sub-module, moves today's
 * entries into the permanent log and prints what the grid shows. The two date boxes supply the
 * range for each query, and picking a date does not query by itself. listAll fills the grid with
 * everything, while fillSubmodules fills the combo box and hands over to listSubmodule, which
 * filters by the chosen entry. Printing reads the grid's texts rather than the database, so the
 * column order set here is shared by the queries' rows, showRow and print.
 */
#include "users/logact.h"

#include "core/activitylog.h"
#include "core/connection.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/reportlayout.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "users/logactdata.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace users {

const QString LogAct::Name = QStringLiteral("LogAct");

namespace {

// The positions matter: showRow reads columns 3, 5 and 6 by number, and print takes 1 to 6 in this
// order as the report line's texts.
const QStringList Headings = {QString(),
                              QStringLiteral("Tanggal"),
                              QStringLiteral("Jam"),
                              QStringLiteral("User"),
                              QStringLiteral("Modul"),
                              QStringLiteral("Sub Modul"),
                              QStringLiteral("Keterangan")};
// One width per heading, in the same order. The first is 0, which keeps the untitled column 0 out
// of sight.
const QList<int> Widths = {0, 1200, 1200, 1000, 1300, 1600, 4900};

using platform::named;

} // namespace

LogAct::LogAct(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Log Activity"));
    platform::resizeTwips(this, 13500, 8000); // its size when restored

    buildTitleBand();
    buildRangeBoxes();

    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings(Headings);
    FlexGrid->setColumnWidthsTwips(Widths);
    // Column 1 is Tanggal, the date.
    FlexGrid->setDateColumns({1});

    P1 = named(new QProgressBar(this), "P1");
    P1->setVisible(false);
    Command2 = named(new QPushButton(QStringLiteral("Update"), this), "Command2");
    Command4 = named(new QPushButton(QStringLiteral("Print"), this), "Command4");
    Command3 = named(new QPushButton(QStringLiteral("Exit"), this), "Command3");
    // Auto-default buttons answer the Enter key inside a dialog; switching this off keeps Enter
    // from starting a query, a move or a print. Command1 is already there, made by
    // buildRangeBoxes.
    for (QPushButton *b : {Command1, Command2, Command4, Command3})
        b->setAutoDefault(false);

    // The order counts: the layout needs every widget built, and the starting dates are set before
    // the signals are connected, so that setting them runs no handler.
    layOutWindow();
    startOnToday();
    connectControls();
}

void LogAct::buildTitleBand()
{
    Label1 = named(new QLabel(QStringLiteral("Log Activity"), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setFont(platform::layoutFont(QStringLiteral("Calibri"), 15.75, true));
    QPalette band = Label1->palette();
    band.setColor(QPalette::Window, platform::bgrColor(0x800080));
    band.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(band);
    Label1->setMinimumHeight(platform::twipsToPixels(405));
}

// The range of dates and the activity the list shows.
void LogAct::buildRangeBoxes()
{
    Label2 = named(new QLabel(QStringLiteral("From"), this), "Label2");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    DTPicker1 = platform::dateBox(this, "DTPicker1");
    Label3 = named(new QLabel(QStringLiteral("Until"), this), "Label3");
    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setReadOnly(true);
    DTPicker2 = platform::dateBox(this, "DTPicker2");
    // The date boxes show their dates; the text boxes keep the dates' text
    // for the print, out of sight.
    for (QLineEdit *box : {Text1, Text2}) {
        box->setFixedWidth(platform::twipsToPixels(1300));
        box->hide();
    }

    Option2 = named(new QRadioButton(QStringLiteral("All"), this), "Option2");
    Option1 = named(new QRadioButton(QStringLiteral("Activity :"), this), "Option1");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setMinimumWidth(platform::twipsToPixels(2400));
    Command1 = named(new QPushButton(QStringLiteral("View"), this), "Command1");
}

void LogAct::layOutWindow()
{
    auto *range = new QHBoxLayout;
    range->addWidget(Label2);
    range->addWidget(Text1);
    range->addWidget(DTPicker1);
    range->addSpacing(12);
    range->addWidget(Label3);
    range->addWidget(Text2);
    range->addWidget(DTPicker2);
    range->addSpacing(24);
    range->addWidget(Option2);
    range->addWidget(Option1);
    range->addWidget(Combo1);
    range->addWidget(Command1);
    range->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(P1, 1);
    bottom->addWidget(Command2);
    bottom->addWidget(Command4);
    bottom->addWidget(Command3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(range);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(bottom);
}

// The window opens on today's log, of every activity.
void LogAct::startOnToday()
{
    const QDate today = platform::Clock::today();
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
    // The dateChanged handlers that normally keep these members and the two text boxes in step are
    // not connected yet, so all four are set by hand.
    m_from = today;
    m_until = today;
    Text1->setText(platform::shortDateText(today));
    Text2->setText(platform::shortDateText(today));
    Option2->setChecked(true);
    // The choice by activity stays off until listAll has found rows in the range.
    Option1->setEnabled(false);
    Combo1->setEnabled(false);
}

void LogAct::connectControls()
{
    // A new date only rewrites its box; the list waits for the next choice.
    connect(DTPicker1, &QDateEdit::dateChanged, this,
            [this](const QDate &d) {
                m_from = d;
                Text1->setText(platform::shortDateText(d));
            });
    connect(DTPicker2, &QDateEdit::dateChanged, this,
            [this](const QDate &d) {
                m_until = d;
                Text2->setText(platform::shortDateText(d));
            });
    connect(Command1, &QPushButton::clicked, this, &LogAct::listAll);
    // clicked comes only from the user, unlike toggled, so the setChecked call in startOnToday
    // could not start a query through it.
    connect(Option2, &QRadioButton::clicked, this, &LogAct::listAll);
    connect(Option1, &QRadioButton::clicked, this, &LogAct::fillSubmodules);
    // activated is likewise sent only for a user's choice. Filling the combo box in fillSubmodules
    // therefore does not list anything, and that method calls listSubmodule itself.
    connect(Combo1, &QComboBox::activated, this, [this](int) { listSubmodule(); });
    connect(FlexGrid, &platform::Grid::rowClicked, this, &LogAct::showRow);
    connect(Command2, &QPushButton::clicked, this, &LogAct::moveTodaysLog);
    connect(Command4, &QPushButton::clicked, this, &LogAct::print);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void LogAct::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window opens maximised; the user may restore it afterwards.
    if (!m_shown) {
        // Show events come again whenever the window is hidden and shown. Without this flag a
        // window the user had restored would be maximised each time.
        m_shown = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void LogAct::load()
{
    listAll();
}

void LogAct::isi_data()
{
    listAll();
}

void LogAct::listAll()
{
    // A list that cannot be read stays as it was; the window says nothing.
    try {
        // The rows are fetched completely before the grid is touched, so a failed read skips the
        // fill and both setEnabled calls.
        const platform::Rows rows = activityLogRows(core::hotelDb(), DTPicker1->date(), DTPicker2->date());
        FlexGrid->fill(rows);
        // An empty range has no sub-modules to choose from, so both controls go off, and they come
        // back with the next range that has rows.
        Option1->setEnabled(!rows.isEmpty());
        Combo1->setEnabled(!rows.isEmpty());
    } catch (const platform::DbError &) {
    }
}

void LogAct::fillSubmodules()
{
    // Emptied before the query, so that sub-modules of an earlier range cannot remain. If the read
    // fails the box stays empty, its index is -1, and listSubmodule then clears the grid.
    Combo1->clear();
    try {
        const QStringList found = activitySubmodules(core::hotelDb(), DTPicker1->date(), DTPicker2->date());
        Combo1->addItems(found);
        if (!found.isEmpty())
            Combo1->setCurrentIndex(0);
    } catch (const platform::DbError &) {
    }
    listSubmodule();
}

void LogAct::listSubmodule()
{
    try {
        // The index is -1 when the combo box has no entry. The grid is cleared then, since rows of
        // another choice would not match the box.
        if (Combo1->currentIndex() < 0) {
            FlexGrid->clearRows();
            return;
        }
        FlexGrid->fill(activityLogRows(core::hotelDb(), DTPicker1->date(), DTPicker2->date(), Combo1->currentText()));
    } catch (const platform::DbError &) {
    }
}

void LogAct::showRow(int row)
{
    // Builds sub-module, remark, \" oleh : \" and user from columns 5, 6 and 3, which shows a
    // remark in full even where its column cuts it off.
    platform::notice(FlexGrid->text(row, 5) + QLatin1Char(' ') + FlexGrid->text(row, 6) + QStringLiteral(" oleh : ")
                         + FlexGrid->text(row, 3),
                     QString(), this);
}

void LogAct::moveTodaysLog()
{
    int moved = 0;
    try {
        moved = core::ArchiveActivityLog(P1);
    } catch (const platform::DbError &) {
        // The move is one transaction: both logs are as they were.
        P1->setVisible(false);
        platform::notice(platform::texts::ProcessFailed, platform::texts::Pesan, this);
        return;
    }
    // With nothing moved the permanent log has not changed, so the list is not read again.
    if (moved > 0)
        listAll();
}

void LogAct::print()
{
    QList<QStringList> lines;
    // Each line takes columns 1 to 6 and leaves out the hidden column 0, giving six texts per grid
    // row.
    for (int r = 0; r < FlexGrid->rowCount(); ++r) {
        QStringList texts;
        for (int c = 1; c <= 6; ++c)
            texts << FlexGrid->text(r, c);
        lines << texts;
    }
    P1->setValue(0);
    // A QProgressBar whose minimum and maximum are both 0 shows an endless busy animation. The
    // lower bound of 1 prevents that: an empty grid gives 1, and 25 lines give 25.
    P1->setMaximum(std::max(1, int(lines.size())));
    P1->setVisible(true);
    try {
        const platform::Report report = activityReport(core::hotelDb(), lines, platform::shortDateText(m_from),
                                                         platform::shortDateText(m_until));
        P1->setValue(P1->maximum());
        // The bar is hidden before the preview opens, so it does not stay visible behind it. The
        // catch below hides it as well, for a failure while the report is being built.
        P1->setVisible(false);
        report.preview(this);
    } catch (const std::exception &) {
        P1->setVisible(false);
        platform::notice(QStringLiteral(" Cetak tidak berhasil ..."), QString(), this);
    }
}

} // namespace users
