/*
 * Shows two folios side by side and moves a bill line from one to the other on a double click. A
 * side number, 1 or 2, runs through the code: sideOf maps it to the controls and recordOf to the
 * data last read. selectRoom opens the folio list for a side, fillSide reads a folio into its
 * record, and showSide paints the record. transfer works from the records, not from the text
 * boxes, and reads both sides again after a move.
 */
#include "cashier/split.h"

#include "cashier/billtransfer.h"
#include "cashier/daftartamu.h"
#include "cashier/listtagihan.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/totalbox.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {

const QString split::Name = QStringLiteral("split");

using platform::button;
using platform::field;
using platform::label;
using platform::named;
namespace Col = BillLineCol;

namespace {

const QString GuardText = QStringLiteral(" Silahkan pilih daftar tagihan terlebih dahulu ... ");
const QString &ConfirmTitle = platform::texts::Konfirmasi;
const QString MovedText = QStringLiteral(" Transaksi Sudah di pindah ...");

// The low byte is the red one here; bgrColor turns the value into a colour.
constexpr std::uint32_t HintColour = 0x0000FF; // red

// Headings, widths and column names each list the same six columns in the same order, which has to
// agree with the BillLineCol indexes used to read the rows.
platform::Grid *billGrid(QWidget *parent, const char *name)
{
    auto *grid = named(new platform::Grid(parent), name);
    grid->setMoneyColumns({Col::total});
    grid->setHeadings({QString(), QStringLiteral("Date"), QStringLiteral("No Bill"), QStringLiteral("Dept"),
                       QStringLiteral("Remark"), QStringLiteral("Amount")});
    // Width 0 keeps the id and the bill number out of sight, yet they remain in the rows, where
    // lineClicked and transfer read the bill number.
    grid->setColumnWidthsTwips({0, 1000, 0, 550, 1600, 1100});
    // Empty, with its columns, so the headings show before the first pick.
    platform::Rows none;
    none.columns = QStringList{QStringLiteral("id"), QStringLiteral("tanggal"), QStringLiteral("nobill"),
                               QStringLiteral("dept"), QStringLiteral("keterangan"), QStringLiteral("total")};
    grid->fill(none);
    return grid;
}

} // namespace

QHBoxLayout *split::layOutSides()
{
    // One entry per side, so a single loop builds both boxes alike. The entries copy the control
    // pointers, so the controls must exist before this method runs.
    const struct {
        QString title;
        QString billCaption;
        QLineEdit *folio;
        QLineEdit *room;
        QPushButton *select;
        QLineEdit *name;
        QString hint;
        platform::Grid *grid;
        QLabel *remark;
        QLineEdit *total;
    } parts[] = {{QStringLiteral("First Bill"), QStringLiteral("Bill Number"), Text1, Text2, Command1, Text3,
                  QStringLiteral("Double Click To Transfer Second Bill"), FlexGrid1, Label16, Text7},
                 {QStringLiteral("Second Bill"), QStringLiteral("Bill number"), Text4, Text5, Command2, Text6,
                  QStringLiteral("Double Click To Transfer First Bill"), FlexGrid2, Label17, Text8}};
    auto *sides = new QHBoxLayout;
    for (const auto &side : parts) {
        auto *box = new QGroupBox(side.title, this);
        // Adding the controls to this layout makes the group box their parent in place of the
        // window.
        auto *g = new QGridLayout(box);
        g->addWidget(label(box, side.billCaption), 0, 0);
        g->addWidget(side.folio, 0, 1);
        g->addWidget(side.room, 0, 2);
        g->addWidget(side.select, 0, 3);
        g->addWidget(label(box, QStringLiteral("Nama")), 1, 0);
        g->addWidget(side.name, 1, 1, 1, 3);
        g->addWidget(platform::colouredLabel(box, side.hint, platform::bgrColor(HintColour)), 2, 0, 1, 4);
        g->addWidget(side.grid, 3, 0, 1, 4);
        g->addWidget(side.remark, 4, 0, 1, 4);
        g->addWidget(label(box, QStringLiteral("Total")), 5, 2);
        g->addWidget(side.total, 5, 3);
        sides->addWidget(box);
    }
    return sides;
}

// Makes the controls, then arranges them, then connects them. Nothing is read from the database
// until load().
split::split(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Bill Transfer"));

    Text1 = platform::readOnlyField(this, "Text1", QStringLiteral("-"));
    Text2 = platform::readOnlyField(this, "Text2", QStringLiteral("-"));
    Text3 = platform::readOnlyField(this, "Text3", QStringLiteral("-"));
    Text7 = platform::readOnlyField(this, "Text7", QStringLiteral("0.00"));
    Command1 = button(this, "Command1", QStringLiteral("Select Room"));
    FlexGrid1 = billGrid(this, "FlexGrid1");
    Label16 = label(this, QStringLiteral("-"), "Label16");
    Text9 = platform::hiddenField(this, "Text9", QStringLiteral("-"));

    Text4 = platform::readOnlyField(this, "Text4", QStringLiteral("-"));
    Text5 = platform::readOnlyField(this, "Text5", QStringLiteral("-"));
    Text6 = platform::readOnlyField(this, "Text6", QStringLiteral("-"));
    Text8 = platform::readOnlyField(this, "Text8", QStringLiteral("0.00"));
    Command2 = button(this, "Command2", QStringLiteral("Select Room"));
    FlexGrid2 = billGrid(this, "FlexGrid2");
    Label17 = label(this, QStringLiteral("-"), "Label17");
    Text10 = platform::hiddenField(this, "Text10", QStringLiteral("-"));

    txtnomor = platform::hiddenField(this, "txtnomor", QString());
    for (QLineEdit *total : {Text7, Text8}) {
        total->setAlignment(Qt::AlignRight);
        platform::holdWidestTotal(total);
    }

    QHBoxLayout *sides = layOutSides();

    auto *clockFrame = new QGroupBox(this);
    Label15 = label(clockFrame, QString(), "Label15");
    Label14 = label(clockFrame, QStringLiteral("00:00:00"), "Label14");
    auto *clockLayout = new QHBoxLayout(clockFrame);
    clockLayout->addWidget(Label15);
    clockLayout->addWidget(Label14);
    clockLayout->addStretch();
    // Only prepared here; load() starts it, and the clock shows 00:00:00 until the first tick a
    // second later.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Bill Transfer")));
    layout->addWidget(clockFrame);
    layout->addLayout(sides, 1);
    resize(platform::twipsSize(12000, 7000));

    connect(Timer1, &QTimer::timeout, this,
            [this] { Label14->setText(platform::longTimeText(platform::Clock::time())); });
    connect(Command1, &QPushButton::clicked, this, [this] { selectRoom(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { selectRoom(2); });
    // Each lambda fixes the side number, so both grids share the same handlers.
    connect(FlexGrid1, &platform::Grid::rowClicked, this, [this](int row) { lineClicked(1, row); });
    connect(FlexGrid2, &platform::Grid::rowClicked, this, [this](int row) { lineClicked(2, row); });
    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, [this](int row) { transfer(1, row); });
    connect(FlexGrid2, &platform::Grid::rowDoubleClicked, this, [this](int row) { transfer(2, row); });
}

void split::load()
{
    // The date is taken once per load, while the timer refreshes the time alone.
    m_date = platform::Clock::today();
    Label15->setText(platform::shortDateText(m_date));
    // Fills a hidden box for display state only: transfer() does not pass this number on.
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL)); });
    Timer1->start();
}

// Any number other than 1 gives the second side's controls, so callers must keep to 1 and 2.
split::Side split::sideOf(int side) const
{
    if (side == 1)
        return {Text1, Text2, Text3, Text7, Text9, FlexGrid1, Label16};
    return {Text4, Text5, Text6, Text8, Text10, FlexGrid2, Label17};
}

// An empty record gives "-", the same mark the boxes show before the first pick.
QString split::folioOf(int side) const
{
    const QString folio = recordOf(side).folio;
    return folio.isEmpty() ? QStringLiteral("-") : folio;
}

// The side number goes along with the request, so that the list knows which side the pick is for.
void split::selectRoom(int side)
{
    platform::windows().show(listtagihan::Name, listtagihanTransferSide{side});
}

// Reads into a local first. A failed read or a folio that is not found leaves the side's record
// and its display as they were.
void split::fillSide(int side, const QString &folio)
{
    std::optional<TransferSide> read;
    if (!platform::guarded(this, [&] { read = readTransferSide(core::hotelDb(), folio); }))
        return;
    if (!read) {
        platform::notice(TransferFailedText, TransferFailedTitle, this);
        return;
    }
    recordOf(side) = *read;
    // Right after a pick the side shows the stay's balance.
    showSide(side, read->balance);
}

// Reads a side again after a move; a side with no folio picked yet is left alone. The total shown
// is now the sum of the lines, no longer the balance that fillSide shows.
void split::FillBillGrid(int side)
{
    TransferSide &record = recordOf(side);
    if (record.folio.isEmpty())
        return;
    std::optional<TransferSide> read;
    // The record supplies the folio for its own reading, so it is replaced only once the read has
    // succeeded.
    if (!platform::guarded(this, [&] { read = readTransferSide(core::hotelDb(), record.folio); }))
        return;
    if (read) {
        record = *read;
    } else {
        // Nothing was found for the folio, so the lines and their total are emptied. Folio, room
        // and name stay, and with them the side can still receive a line, since transfer() asks
        // only for a folio there.
        record.lines.data.clear();
        record.linesTotal = platform::Money();
    }
    showSide(side, record.linesTotal);
}

// Paints everything from the record; the total comes separately because the two callers show
// different sums.
void split::showSide(int side, platform::Money total)
{
    const Side s = sideOf(side);
    const TransferSide &record = recordOf(side);
    s.folio->setText(record.folio);
    s.room->setText(record.room);
    s.name->setText(record.name);
    s.grid->fill(record.lines);
    // The first line counts as selected until another is clicked; a side without lines shows "-".
    s.selected->setText(record.lines.count() > 0 ? record.lines.value(0, Col::nobill).toString() : QStringLiteral("-"));
    s.total->setText(total.standard());
}

// Changes only the display: the number and remark shown here are not what transfer() uses, as it
// takes its own row.
void split::lineClicked(int side, int row)
{
    const Side s = sideOf(side);
    const platform::Rows &lines = recordOf(side).lines;
    // A row outside the lines is passed over without a notice, unlike in transfer().
    if (row < 0 || row >= lines.count())
        return;
    s.selected->setText(lines.value(row, Col::nobill).toString());
    s.remark->setText(lines.value(row, Col::keterangan).toString());
}

// `from` is the side that gives the line; the other side receives it.
void split::transfer(int from, int row)
{
    const TransferSide &giving = recordOf(from);
    const TransferSide &receiving = recordOf(from == 1 ? 2 : 1);
    const QString receivingFolio = receiving.folio.trimmed();
    // The row is checked before any value is read from it. Both folios must be picked, and one
    // made only of blanks counts as none.
    if (row < 0 || row >= giving.lines.count() || giving.folio.trimmed().isEmpty() || receivingFolio.isEmpty()) {
        platform::notice(GuardText, QString(), this);
        return;
    }
    const QString bill = giving.lines.value(row, Col::nobill).toString().trimmed();
    // Serves the question's text only; TransferBillLine is told the bill number, not the amount.
    const platform::Money amount = platform::Money::fromSql(giving.lines.value(row, Col::total));
    // Declining ends here, before anything is written.
    if (!platform::question(QStringLiteral("Anda yakin ingin memindah '") + bill + QStringLiteral("'Rp. '") +
                                amount.standard() + QStringLiteral("' ? "),
                            ConfirmTitle, this))
        return;

    // Bill and folios go in trimmed, the rooms as they were read.
    BillTransfer t;
    t.bill = bill;
    t.givingFolio = giving.folio.trimmed();
    t.givingRoom = giving.room;
    t.receivingFolio = receivingFolio;
    t.receivingRoom = receiving.room;
    t.jam = platform::Clock::time();
    t.kasir = core::LoginState::instance().userId();
    TransferResult result;
    const core::Actor actor = core::LoginState::instance().actor();
    // `result` is looked at only if the call came through; a failure is handled by guarded and
    // both sides stay as shown.
    if (!platform::guarded(this, [&] { result = TransferBillLine(core::hotelDb(), actor, t); }, TransferFailedText))
        return;
    // Only Moved leaves the switch and reaches the refresh below; the other outcomes give their
    // notice and return.
    switch (result.outcome) {
    case TransferOutcome::NoRight:
        platform::notice(NoRightText, QString(), this);
        return;
    case TransferOutcome::Refused:
        platform::notice(TransferFailedText, TransferFailedTitle, this);
        return;
    case TransferOutcome::Moved:
        break;
    }
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL)); });
    // Both sides are read again, since the line left one and joined the other. This overwrites the
    // records that `giving` and `receiving` refer to, so neither should be used for the old values
    // from here on.
    FillBillGrid(1);
    FillBillGrid(2);
    // The guest list is reloaded too, before the notice, so the windows are already up to date
    // when the message appears.
    platform::windows().reload(DaftarTamu::Name);
    platform::notice(MovedText, QString(), this);
}

} // namespace cashier
