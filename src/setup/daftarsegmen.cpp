#include "setup/daftarsegmen.h"

#include "core/connection.h"
#include "handoffs/daftarsegmen.h"
#include "platform/colors.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "setup/formparts.h"
#include "setup/segments.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

daftarsegmen::daftarsegmen(QWidget *parent) : ListWindow(parent)
{
    setObjectName(QStringLiteral("daftarsegmen"));
    setWindowTitle(QStringLiteral("Segmentation"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::bgrColor(0xC0C0C0));
    setPalette(back);

    Label1 = titleBand(this, "Label1", QStringLiteral("Segmentation"));
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Id"), QStringLiteral("Description")});
    FlexGrid->setColumnWidthsTwips({0, 1500, 6000});
    FlexGrid->setMoneyColumns({3, 4, 5, 6, 7});
    FlexGrid->setMinimumSize(platform::twipsSize(7095, 5340));

    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command4 = button(this, "Command4", QStringLiteral("Delete"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));
    setGrid(FlexGrid);
    setButtons({.add = Command1, .remove = Command4, .exit = Command2});
    setEntryWindow(QStringLiteral("isi_segmen"));
    Command3 = addSelect(QStringLiteral("Command3"), QStringLiteral("isitamu"));
    Command5 = addSelect(QStringLiteral("Command5"), QStringLiteral("isiMember"));
    Command7 = addSelect(QStringLiteral("Command7"), QStringLiteral("isireservasi"));
    answerWith([this] { return handoffs::daftarsegmenChosen{selected(1).toString()}; });
    colourButton(Command1, 8421376);
    colourButton(Command4, 32768);
    colourButton(Command2, 255);
    for (QPushButton *select : {Command3, Command5, Command7})
        colourButton(select, 255);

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
    deleteSegment(core::hotelDb(), FlexGrid->text(row, 1));
    return true;
}

bool daftarsegmen::tableIsEmpty()
{
    // The whole table, listed segments or not.
    return noSegments(core::hotelDb());
}

} // namespace setup
