/*
 * Shows a month of rooms by day, and lets the user look up, release, edit or print what a cell
 * stands for. The constructor builds the controls and load() fills the lists; refres() then
 * rebuilds the stored chart, reads it into m_chart and paints the grid from it. A click resolves
 * its cell through m_chart, not the grid's text, and leaves a number and room in m_shownNumber and
 * m_shownRoom. The double-click actions work on those two, so a click has to come first. Printing
 * reads the stored rows again, under the month and year they were built for.
 */
#include "rooms/sediakamar.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/isireservasi.h"
#include "handoffs/isitamu.h"
#include "handoffs/pilihkamar.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/roomblocks.h"
#include "rooms/ctkpeta.h"
#include "rooms/chartgrid.h"
#include "rooms/densitychart.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rooms {

const QString Sediakamar::Name = QStringLiteral("Sediakamar");

using platform::button;
using platform::label;
using platform::named;

namespace {

const QString BadMonthYear = QStringLiteral(" Bulan atau tahun tidak benar ... ");
using platform::texts::Pesan;
using platform::texts::Konfirmasi;
const QString GuestInHouse =
    QStringLiteral(" Status Guest In House, silhakan gunakan menu di daftar tamu untuk pindah kamar ");
// Both the text shown for no value and the marker unblockShown tests for. It must stay equal to
// the defaults of ChartCellDetail and m_shownRoom, or an empty panel would pass for a room.
const QString Empty = QStringLiteral("-");
// Matched against the number after chartCellNumber has cut the cell's prefix: "Co-RV0324070007" is
// tested as "RV0324070007".
const QString Reservation = QStringLiteral("RV");
const QString Stay = QStringLiteral("CI");

// The detail panel's values are red.
constexpr std::uint32_t PanelRed = 0xC0;

// The grid: a hidden column, room and type, the three bound columns ahead
// of the days (hidden), then day d in column 5 + d.
constexpr int ChartColumns = 37;
// Row column 0 (id) lands here, so nomor falls on 4, tipe on 5 and tgl_1 on 6. A change in the
// order of densityChartRows has to be matched in these constants.
constexpr int FirstBoundColumn = 3;
constexpr int NomorColumn = 4;
constexpr int TipeColumn = 5;
// The 31 days fill columns 6 to 36, which makes up the 37 of ChartColumns.
constexpr int FirstDayColumn = 6;

// A drop-down list one may also type into; a typed text is not added to
// its items.
QComboBox *editableList(QWidget *parent, const char *name)
{
    auto *box = platform::named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

// The order matters: each layout step uses controls made before it, Command8 must exist before
// layOut places it, and wireEvents needs them all.
Sediakamar::Sediakamar(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Density Room Chart"));

    buildSearch();
    layOutSearch();
    buildChart();
    QGridLayout *legend = buildLegend();
    buildDetailPanel();
    QGridLayout *panel = layOutDetailPanel();
    Command8 = button(this, "Command8", QStringLiteral("Print"));
    layOut(legend, panel);
    wireEvents();
}

void Sediakamar::buildSearch()
{
    Frame3 = named(new QGroupBox(QStringLiteral("Cari Data"), this), "Frame3");
    Label2 = label(Frame3, QStringLiteral("Month"), "Label2");
    Label3 = label(Frame3, QStringLiteral("Year"), "Label3");
    Combo1 = editableList(Frame3, "Combo1");
    Combo2 = editableList(Frame3, "Combo2");
    Option1 = named(new QRadioButton(QStringLiteral("All"), Frame3), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Type"), Frame3), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Location"), Frame3), "Option3");
    auto *options = new QButtonGroup(this);
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addButton(o);
    // All is the starting choice, which matches the default ChartSelection that refres begins
    // with.
    Option1->setChecked(true);
    Combo3 = editableList(Frame3, "Combo3");
    Combo4 = editableList(Frame3, "Combo4");
    Command1 = button(Frame3, "Command1", QStringLiteral("View"));
    for (QComboBox *c : {Combo1, Combo2})
        c->setMinimumWidth(platform::twipsToPixels(800));
    for (QComboBox *c : {Combo3, Combo4})
        c->setMinimumWidth(platform::twipsToPixels(1500));
}

void Sediakamar::layOutSearch()
{
    auto *search = new QHBoxLayout(Frame3);
    search->addWidget(Label2);
    search->addWidget(Combo1);
    search->addWidget(Label3);
    search->addWidget(Combo2);
    search->addSpacing(platform::twipsToPixels(300));
    search->addWidget(Option1);
    search->addWidget(Option2);
    search->addWidget(Combo3);
    search->addWidget(Option3);
    search->addWidget(Combo4);
    search->addWidget(Command1);
    search->addStretch();
}

void Sediakamar::buildChart()
{
    P1 = named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    // Shown only while refres runs a build.
    P1->hide();

    FlexGrid1 = named(new ChartGrid(ChartColumns, 2, 3, this), "FlexGrid1");
}

QGridLayout *Sediakamar::buildLegend()
{
    // The legend, bottom left: the swatches are the stronger shades.
    Label12 = platform::colourSwatch(this, platform::bgrColor(0xFF00), "Label12");
    Label13 = label(this, QStringLiteral(": Guest In House"), "Label13");
    // The number is read as blue, green, red: FF, C0 and DD give a light violet.
    Label4 = platform::colourSwatch(this, platform::bgrColor(0xFFC0DD), "Label4");
    Label10 = label(this, QStringLiteral(": Confirmed / Deposit Reservasi"), "Label10");
    Label11 = platform::colourSwatch(this, platform::bgrColor(0xC0FFFF), "Label11");
    Label7 = label(this, QStringLiteral(": Open Reservasi "), "Label7");
    Label9 = platform::colourSwatch(this, platform::bgrColor(0x8080FF), "Label9");
    Label8 = label(this, QStringLiteral(": Double Data"), "Label8");
    auto *legend = new QGridLayout;
    int line = 0;
    // The pairs tie each swatch to its caption, since the label numbers do not follow each other:
    // Label4 goes with Label10, Label11 with Label7.
    for (auto [box, caption] : {std::pair{Label12, Label13}, std::pair{Label4, Label10}, std::pair{Label11, Label7},
                                std::pair{Label9, Label8}}) {
        legend->addWidget(box, line, 0);
        legend->addWidget(caption, line, 1);
        ++line;
    }
    legend->setColumnStretch(2, 1);
    return legend;
}

void Sediakamar::buildDetailPanel()
{
    // The detail panel, right of the legend.
    Label5 = label(this, QStringLiteral("Nomor "), "Label5");
    Label6 = label(this, QStringLiteral("Name"), "Label6");
    Label14 = label(this, QStringLiteral("Travel Agent"), "Label14");
    Label15 = label(this, QStringLiteral("CI / CO"), "Label15");
    Label17 = label(this, QStringLiteral(":"), "Label17");
    Label18 = label(this, QStringLiteral(":"), "Label18");
    Label19 = label(this, QStringLiteral(":"), "Label19");
    Label20 = label(this, QStringLiteral(":"), "Label20");
    Label22 = label(this, Empty, "Label22");
    Label22->setToolTip(QStringLiteral(" Double Klik untuk melihat DETAIL TAMU"));
    Label22->setCursor(Qt::PointingHandCursor);
    // A label has no double-click signal, so the event itself is caught. The handler takes the
    // number from m_shownNumber, not from the label's text.
    platform::onEvent(Label22, QEvent::MouseButtonDblClick, [this] { editShown(); });
    Label23 = label(this, Empty, "Label23");
    Label24 = label(this, Empty, "Label24");
    Label25 = label(this, Empty, "Label25");
    Label21 = label(this, QStringLiteral("/"), "Label21");
    Label26 = label(this, Empty, "Label26");
    Label27 = platform::colouredLabel(this, Empty, platform::bgrColor(PanelRed), "Label27");
    QFont big = Label27->font();
    big.setPointSizeF(21.75);
    big.setBold(true);
    Label27->setFont(big);
    Label29 = platform::colouredLabel(this, Empty, platform::bgrColor(PanelRed), "Label29");
    Label30 = platform::colouredLabel(this, Empty, platform::bgrColor(PanelRed), "Label30");
}

QGridLayout *Sediakamar::layOutDetailPanel()
{
    auto *panel = new QGridLayout;
    // One line each for number, name, travel agent and arrival; the array index is the grid line.
    const std::tuple<QLabel *, QLabel *, QLabel *> panelRows[] = {
        {Label5, Label17, Label22}, {Label6, Label18, Label23}, {Label14, Label19, Label24}, {Label15, Label20, Label25}};
    int line = 0;
    for (auto [caption, colon, shown] : panelRows) {
        panel->addWidget(caption, line, 0);
        panel->addWidget(colon, line, 1);
        panel->addWidget(shown, line, 2);
        ++line;
    }
    // The slash and the departure continue the arrival's line, so the last line reads "arrival /
    // departure".
    panel->addWidget(Label21, 3, 3);
    panel->addWidget(Label26, 3, 4);
    // The room number is in large type and spans the first two lines; note and kind take the two
    // below it.
    panel->addWidget(Label27, 0, 5, 2, 1);
    panel->addWidget(Label29, 2, 5);
    panel->addWidget(Label30, 3, 5);
    panel->setColumnStretch(5, 1);
    return panel;
}

void Sediakamar::layOut(QGridLayout *legend, QGridLayout *panel)
{
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(legend);
    bottom->addLayout(panel, 1);
    bottom->addWidget(Command8, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame3);
    // A hidden widget takes no room in a layout, so the grid moves down while the bar is visible
    // and back afterwards.
    layout->addWidget(P1);
    layout->addWidget(FlexGrid1, 1);
    layout->addLayout(bottom);
    platform::resizeTwips(this, 14000, 8500);
}

void Sediakamar::wireEvents()
{
    connect(Command1, &QPushButton::clicked, this, &Sediakamar::refres);
    connect(Command8, &QPushButton::clicked, this, &Sediakamar::printChart);
    // The column and row passed on are grid positions, headings included; chartValue converts
    // them.
    connect(FlexGrid1, &ChartGrid::cellClicked, this, &Sediakamar::showCellDetail);
    // The click has filled the panel by the time the double-click comes.
    connect(FlexGrid1, &ChartGrid::cellDoubleClicked, this, [this](int, int) { unblockShown(); });
}

void Sediakamar::load()
{
    const QDate today = platform::Clock::today();
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(QString::number(m));
    for (int y = today.year() - 1; y <= today.year() + 1; ++y)
        Combo2->addItem(QString::number(y));
    // The leading blank is harmless, as chartMonth ignores blanks: in July the box holds " 7" and
    // is read as 7.
    Combo1->setEditText(QLatin1Char(' ') + QString::number(today.month()));
    Combo2->setEditText(QLatin1Char(' ') + QString::number(today.year()));

    // A database failure ends this block only; the headings below are still set.
    platform::guarded(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        for (auto [box, filter] : {std::pair{Combo3, RoomFilter::Type}, std::pair{Combo4, RoomFilter::Location}}) {
            box->clear();
            const QStringList values = housekeepingFilterValues(db, filter);
            box->addItems(values);
            // The first value is preselected, and it can be the blank one, which stands for rooms
            // without a type or location. With no values, -1 selects nothing.
            box->setCurrentIndex(values.isEmpty() ? -1 : 0);
        }
        // Runs after both lists are read, so a failure there skips it.
        resetStayChartFlags(db);
    });
    SetChartColumns();
}

void Sediakamar::SetChartColumns()
{
    FlexGrid1->setText(0, 1, QStringLiteral("Nomor"));
    FlexGrid1->setText(0, 2, QStringLiteral("Tipe"));
    // Width 0 hides column 0 and the bound id, nomor and tipe in 3 to 5. Columns 1 and 2 show room
    // and type instead, and the loop gives every day column 330.
    QList<int> widths = {0, 700, 700, 0, 0, 0};
    while (widths.size() < ChartColumns)
        widths << 330;
    FlexGrid1->setWidthsTwips(widths);
    const QDate today = platform::Clock::today();
    WriteWeekdayHeader(ChartMonth{today.month(), today.year()});
}

void Sediakamar::WriteWeekdayHeader(const ChartMonth &month)
{
    // Holds 31 names whatever the month's length, so the index c - 6 runs from 0 to 30 and stays
    // in range.
    const QStringList names = weekdayNames(month);
    for (int c = FirstDayColumn; c < ChartColumns; ++c) {
        // A heading already cut to two characters is left as it is, so this can run again after
        // each build.
        FlexGrid1->setText(0, c, FlexGrid1->text(0, c).right(2));
        FlexGrid1->setText(1, c, names.at(c - FirstDayColumn));
    }
}

void Sediakamar::SetChartHeaders()
{
    // refres calls this after the bind, so these captions replace whatever the bind left in the
    // two cells.
    FlexGrid1->setText(0, 1, QStringLiteral("Nomor"));
    FlexGrid1->setText(0, 2, QStringLiteral("Tipe"));
}

void Sediakamar::ColourChartCells()
{
    // Read before the grid is touched: if the query throws, both m_chart and the grid keep the
    // previous chart.
    m_chart = densityChartRows(core::hotelDb());
    FlexGrid1->bind(m_chart, FirstBoundColumn);
    // The last grid row is the closing row. Its day cells are coloured like the others, but it
    // gets no room or type.
    const int last = FlexGrid1->rowCount() - 1;
    for (int r = FlexGrid1->fixedRows(); r <= last; ++r) {
        for (int c = FirstDayColumn; c < ChartColumns; ++c) {
            // The colour is chosen from the stored value, so it does not depend on how the grid
            // displays the text. Where no colour is returned, the cell is left alone.
            if (const auto colour = chartCellColour(chartValue(r, c).value_or(QString())))
                FlexGrid1->setCellBackColor(r, c, *colour);
        }
        // Every row but the closing one shows its room and type.
        if (r < last) {
            // Columns 1 and 2 lie ahead of the bound ones, so their text is copied in by hand.
            FlexGrid1->setText(r, 1, chartValue(r, 1).value_or(QString()));
            FlexGrid1->setText(r, 2, chartValue(r, 2).value_or(QString()));
        }
    }
}

std::optional<QString> Sediakamar::chartValue(int row, int column) const
{
    // Turns a grid row into an index in m_chart. With two heading rows, for example, grid row 5
    // becomes 3, and column 1 of it is read from column 4, which is value column 1, nomor.
    const int r = row - FlexGrid1->fixedRows();
    if (r < 0)
        return std::nullopt;
    // A body row without data gives an empty text, not nullopt, so callers do not take it for a
    // heading. This also covers clicks before the first build, when m_chart is empty.
    if (r >= m_chart.count())
        return QString();
    // The room and type columns show the row's own, but on the closing row.
    if (column == 1 || column == 2) {
        if (r == m_chart.count() - 1)
            return QString();
        column = column == 1 ? NomorColumn : TipeColumn;
    }
    // Columns 1 and 2 were redirected above, so this catches column 0, which has no stored value.
    if (column < FirstBoundColumn)
        return QString();
    // Taking off the three leading columns turns grid column 6 into value column 3 (tgl_1) and 36
    // into 33 (tgl_31).
    const QVariant value = m_chart.value(r, column - FirstBoundColumn);
    return value.isNull() ? QString() : value.toString();
}

void Sediakamar::refres()
{
    // Checked before anything changes, so a refused month leaves the chart, m_built and the stored
    // rows as they were.
    const std::optional<ChartMonth> month = chartMonth(Combo1->currentText(), Combo2->currentText());
    if (!month) {
        platform::notice(BadMonthYear, Pesan, this);
        return;
    }
    // Stays at All unless Type or Location is chosen. The box's text goes along as typed, so an
    // empty one selects the rooms without that value.
    ChartSelection selection;
    if (Option2->isChecked())
        selection = {RoomFilter::Type, Combo3->currentText()};
    else if (Option3->isChecked())
        selection = {RoomFilter::Location, Combo4->currentText()};

    P1->setValue(0);
    P1->show();
    const bool built = platform::guarded(this, [&] {
        rebuildDensityChart(core::hotelDb(), *month, selection, [this](int done, int total) {
            // The maximum goes first, because a progress bar ignores a value above its range.
            P1->setMaximum(total);
            P1->setValue(done);
        });
    });
    // guarded returns on failure instead of throwing, so the bar is hidden either way.
    P1->hide();
    if (!built)
        return;
    // Set as soon as the build has succeeded, ahead of the redraw: the stored rows are already the
    // new month's, so printing needs these texts even if the redraw fails.
    m_built = Built{Combo1->currentText(), Combo2->currentText()};
    // The cells are bound first and the headings written over them afterwards.
    platform::guarded(this, [&] {
        ColourChartCells();
        WriteWeekdayHeader(*month);
        SetChartHeaders();
    });
}

void Sediakamar::showCellDetail(int row, int column)
{
    // A heading names a day or a column, no document: the panel shows its
    // caption and nothing behind it.
    const std::optional<QString> cell = chartValue(row, column);
    const QString number = cell ? chartCellNumber(*cell) : QString();
    // Both members are set before the lookup. With the room back at "-", a heading, or a lookup
    // that fails, leaves unblockShown nothing to release from the previous click.
    m_shownNumber = number;
    m_shownRoom = Empty;
    Label22->setText(cell ? number : FlexGrid1->text(row, column));
    // Label30 is left out on purpose of the rule in ChartCellDetail: without a kind, the panel
    // keeps the one it showed before.
    for (QLabel *v : {Label23, Label24, Label25, Label26, Label27, Label29})
        v->setText(Empty);
    if (!cell)
        return;
    ChartCellDetail detail;
    // Column 1 gives the row's room number, or an empty text on the closing row.
    const QString room = chartValue(row, 1).value_or(QString());
    // On failure the panel keeps the new number with dashes behind it.
    if (!platform::guarded(this, [&] { detail = chartCellDetail(core::hotelDb(), number, room); }))
        return;
    Label23->setText(detail.nama);
    Label24->setText(detail.travel);
    Label25->setText(detail.arrival);
    Label26->setText(detail.departure);
    // Taken from the detail, not from the row, so it is a room only when the lookup found one.
    m_shownRoom = detail.room;
    Label27->setText(detail.room);
    Label29->setText(detail.note);
    if (detail.kind)
        Label30->setText(*detail.kind);
}

namespace {

// A window that is not part of the program leaves its action doing nothing.
template <class H>
void showIfThere(const QString &name, const H &handoff)
{
    if (platform::windows().isRegistered(name))
        platform::windows().show(name, handoff);
}

} // namespace

void Sediakamar::unblockShown()
{
    // The number and room are copied, so what is released is what the question named, even if the
    // members change while a dialog is open.
    const QString number = m_shownNumber;
    if (number.startsWith(Stay)) {
        platform::notice(GuestInHouse, QString(), this);
        return;
    }
    const QString room = m_shownRoom;
    // Covers headings, empty cells, failed lookups and numbers no longer stored.
    if (room == Empty)
        return;
    if (!platform::question(platform::texts::unblockQuestion(room), Konfirmasi, this))
        return;
    // Starts as a failure, so only an outcome returned by unblockRoom can count as done.
    records::BlockOutcome outcome = records::BlockOutcome::ReservationNotFound;
    try {
        // Uses its own try instead of guarded, so that a failure is reported with the CannotBlock
        // text.
        outcome = records::unblockRoom(core::hotelDb(), core::LoginState::instance().actor(), number, room);
    } catch (const std::exception &e) {
        platform::reportSaveFailure(this, e, platform::texts::CannotBlock, QString());
        return;
    }
    if (outcome != records::BlockOutcome::Done) {
        platform::notice(platform::texts::CannotBlock, QString(), this);
        return;
    }
    // Yes hands the reservation number to the room picker; No rebuilds the chart, from what the
    // search boxes hold at that moment.
    if (platform::question(platform::texts::ChooseAnotherRoom, Konfirmasi, this))
        showIfThere(handoffs::windows::pilihkamar, handoffs::pilihkamarSetup{number, false});
    else
        refres();
}

void Sediakamar::editShown()
{
    // The prefix picks the window. Any other text, such as "OOO", "-" or a heading's empty number,
    // opens nothing.
    const QString number = m_shownNumber;
    if (number.startsWith(Stay)) {
        showIfThere(handoffs::windows::isitamu, handoffs::isitamuSetup{number});
    } else if (number.startsWith(Reservation)) {
        // Every edit starts from a fresh window, as the Booking List's does.
        platform::windows().close(handoffs::windows::isireservasi);
        showIfThere(handoffs::windows::isireservasi, handoffs::isireservasiEdit{number});
    }
}

void Sediakamar::printChart()
{
    platform::guarded(this, [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::ReportRows rows;
        QString month = Combo1->currentText();
        QString year = Combo2->currentText();
        // After a build the title uses that build's month and year, so changing the boxes without
        // pressing View cannot mislabel the rows. Before the first build the report gets no rows
        // and the boxes' current texts.
        if (m_built) {
            rows = densityChartPrintRows(db);
            month = m_built->month;
            year = m_built->year;
        }
        densityChartReport(db, std::move(rows), month, year).preview(this);
    });
}

} // namespace rooms
