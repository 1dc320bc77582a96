/*
 * Shows the countries in a grid and answers the calling window with the code and name of the
 * selected one. The constructor builds the controls, registers one select button per caller and
 * presets a selection; isi_data then fills the grid and selects its first row, while cari only
 * swaps the rows shown. The answer is built from the selection, not from the grid, so the preset
 * must have the same six columns as a row of the query.
 */
#include "setup/nationality.h"

#include "core/connection.h"
#include "handoffs/nationality.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/controls.h"
#include "setup/nationalities.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

using platform::button;
using platform::colourButton;
using platform::field;
using platform::label;
using platform::titleBand;

const QString nationality::Name = QStringLiteral("nationality");

namespace {

// Grid positions of the columns the picker reads.
constexpr int NamaColumn = 1;
// Both positions follow the SELECT list in nationalities.cpp; a column added or moved there shifts
// them, the headings and the preset selection.
constexpr int Kode3Column = 3;

void layOut(platform::Grid *grid)
{
    // The untitled columns are id, kode2 and kodenum. They get width 0 below but stay in the row,
    // so the positions still match the query.
    grid->setHeadings({QString(), QStringLiteral("Nama"), QString(), QStringLiteral("Kode"), QString(),
                       QStringLiteral("Dial")});
    grid->setColumnWidthsTwips({0, 2400, 0, 1300, 0, 1500});
}

void fillBackground(QWidget *widget, std::uint32_t bgr)
{
    // A child widget such as the frame does not paint its palette's Window colour unless this is
    // set.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::bgrColor(bgr));
    widget->setPalette(palette);
}

} // namespace

nationality::nationality(QWidget *parent) : ListWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Nationality"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    fillBackground(this, 0xC0C0C0);

    auto *frame = new QFrame(this);
    fillBackground(frame, 0xE0E0E0);

    Label1 = titleBand(frame, "Label1", QStringLiteral("Nationality"), QStringLiteral("Calibri"), 18);
    FlexGrid = named(new platform::Grid(frame), "FlexGrid");
    layOut(FlexGrid);
    FlexGrid->setMinimumSize(platform::twipsSize(6135, 5055));
    Text1 = field(frame, "Text1", QString());
    Text1->setFont(platform::layoutFont(QStringLiteral("Calibri"), 11.25));
    Text1->setFixedSize(platform::twipsSize(4455, 400));
    Text1->setToolTip(QStringLiteral(" Tulis Nama pelanggan yang di cari ( atau tulis kode jika pencarian berdasarkan"
                                     " kode) kemudian tekan Enter atau klik tombol cari "));
    Command2 = button(frame, "Command2", QStringLiteral("Exit"));
    colourButton(Command2, 192);

    setGrid(FlexGrid);
    setButtons({.exit = Command2});
    // In the order Enter and double-click try them.
    Command6 = addSelect(QStringLiteral("Command6"), handoffs::windows::isireservasi);
    Command3 = addSelect(QStringLiteral("Command3"), handoffs::windows::isiMember);
    Command1 = addSelect(QStringLiteral("Command1"), handoffs::windows::isitamu);
    for (QPushButton *b : {Command6, Command3, Command1})
        colourButton(b, 14183726);
    // Runs when an answer is wanted, not here, so it carries the selection of that moment.
    answerWith([this] {
        return handoffs::nationalityChosen{selected(Kode3Column).toString(), selected(NamaColumn).toString(),
                                           answerRecord()};
    });
    // Until the list is filled (and while the table is empty).
    setSelection({QVariant(), QStringLiteral("INDONESIA"), QVariant(), QStringLiteral("IDN"), QVariant(), QVariant()});

    auto *search = new QHBoxLayout;
    search->addWidget(label(frame, QStringLiteral("Search")));
    search->addWidget(Text1);
    search->addStretch();
    // The selects lie at one place: only the caller's shows.
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command6, Command3, Command1})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(Label1);
    // The stretch of 1 gives the grid the spare height when the window grows.
    inner->addWidget(FlexGrid, 1);
    inner->addLayout(search);
    inner->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    resize(platform::twipsSize(6615, 7590));

    connect(Text1, &QLineEdit::returnPressed, this, &nationality::cari);
}

platform::Rows nationality::listRows()
{
    // The one source of the full list: isi_data fills the grid through it.
    return nationalityList(core::hotelDb());
}

void nationality::isi_data()
{
    // An empty table keeps the selection the window started with.
    if (!platform::guarded(this, [this] { FlexGrid->fill(listRows()); }))
        return;
    // The rows come in name order, so row 0 is the first country by name and replaces the preset.
    if (FlexGrid->rowCount() > 0)
        takeSelection(0);
}

void nationality::cari()
{
    // The text is passed as typed, since nationalitiesNamed trims and escapes it. Without a result
    // the grid keeps its rows.
    const auto found = searchRows(Text1, [this] { return nationalitiesNamed(core::hotelDb(), Text1->text()); });
    if (!found)
        return;
    // Unlike isi_data, no takeSelection follows: the earlier selection stays in force although the
    // grid now shows other rows.
    FlexGrid->fill(*found);
    FlexGrid->setFocus();
}

} // namespace setup
