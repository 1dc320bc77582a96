/*
 * Lists the market segments in a grid, where they can be added, deleted or picked for another
 * window. The constructor hands the grid, the buttons, the entry window and the answer to the
 * ListWindow base, and the three overrides supply the rows, the deletion and the test for an empty
 * table. They all work on the hotel database.
 */
#include "setup/daftarsegmen.h"

#include "core/connection.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/isi_segmen.h"
#include "setup/segments.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

const QString daftarsegmen::Name = QStringLiteral("daftarsegmen");

daftarsegmen::daftarsegmen(QWidget *parent) : ListWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Segmentation"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Qt fills a child widget with its palette's Window colour only when this is on.
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::bgrColor(0xC0C0C0));
    setPalette(back);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Segmentation"));
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Id"), QStringLiteral("Description")});
    FlexGrid->setColumnWidthsTwips({0, 1500, 6000});
    FlexGrid->setMoneyColumns({3, 4, 5, 6, 7});
    FlexGrid->setMinimumSize(platform::twipsSize(7095, 5340));

    Command1 = platform::button(this, "Command1", QStringLiteral("Add"));
    Command4 = platform::button(this, "Command4", QStringLiteral("Delete"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Exit"));
    setGrid(FlexGrid);
    // There is no edit button here, so segments can only be added and deleted.
    setButtons({.add = Command1, .remove = Command4, .exit = Command2});
    setEntryWindow(isi_segmen::Name);
    Command3 = addSelect(QStringLiteral("Command3"), handoffs::windows::isitamu);
    Command5 = addSelect(QStringLiteral("Command5"), handoffs::windows::isiMember);
    Command7 = addSelect(QStringLiteral("Command7"), handoffs::windows::isireservasi);
    // The answer is built when this runs, so it carries the row selected then.
    answerWith([this] { return handoffs::daftarsegmenChosen{selected("kode").toString(), answerRecord()}; });
    platform::colourButton(Command1, 8421376);
    platform::colourButton(Command4, 32768);
    platform::colourButton(Command2, 255);
    for (QPushButton *select : {Command3, Command5, Command7})
        platform::colourButton(select, 255);

    // The handoff only turns the two buttons on; with showAddDelete false they stay as they were.
    onHandoff<handoffs::daftarsegmenSetup>([this](const handoffs::daftarsegmenSetup &setup) {
        if (setup.showAddDelete) {
            Command1->setVisible(true);
            Command4->setVisible(true);
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {Command3, Command5, Command7})
        row->addWidget(b); // one place: a caller sees its own Select
    row->addWidget(Command1);
    row->addWidget(Command4);
    row->addStretch();
    row->addWidget(Command2);
    layout->addLayout(row);
    resize(platform::twipsSize(7560, 6990));
}

platform::Rows daftarsegmen::listRows()
{
    return segmentList(core::hotelDb());
}

bool daftarsegmen::deleteRow(int row)
{
    // The code goes to the delete exactly as the grid holds it and is trimmed only for the
    // message. A segment still in use gives a notice and false, which tells the base that the row
    // was not deleted.
    const QString kode = FlexGrid->value(row, "kode").toString();
    const records::RecordUse use = deleteSegment(core::hotelDb(), kode);
    if (use.inUse()) {
        platform::notice(records::recordInUseText(QStringLiteral("Segmen ") + kode.trimmed(), use), QString(), this);
        return false;
    }
    return true;
}

bool daftarsegmen::tableIsEmpty()
{
    // The whole table, listed segments or not.
    return noSegments(core::hotelDb());
}

} // namespace setup
