#include "setup/lokasi.h"

#include "core/connection.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "setup/formparts.h"
#include "setup/isilokasi.h"
#include "setup/locations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

lokasi::lokasi(QWidget *parent) : ListWindow(parent)
{
    setObjectName(QStringLiteral("lokasi"));
    setWindowTitle(QStringLiteral("Room Location"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    Label1 = titleBand(this, "Label1", QStringLiteral("Room Location"));
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Kode"), QStringLiteral("Lokasi ")});
    FlexGrid->setColumnWidthsTwips({0, 2300, 6050});
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command3 = button(this, "Command3", QStringLiteral("Edit"));
    Command4 = button(this, "Command4", QStringLiteral("Delete"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));

    setGrid(FlexGrid);
    setButtons({.add = Command1, .edit = Command3, .remove = Command4, .exit = Command2});
    setEntryWindow(QStringLiteral("isilokasi"));
    Command5 = addSelect(QStringLiteral("Command5"), QStringLiteral("isikamar"));
    answerWith([this] { return lokasiChosen{selected(1).toString()}; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {Command5, Command1, Command3, Command4, Command2})
        row->addWidget(b);
    layout->addLayout(row);
    resize(platform::twipsSize(9000, 6000));
}

platform::Rows lokasi::listRows()
{
    return locationList(core::hotelDb());
}

void lokasi::fillEntry(int row)
{
    const auto location = findLocation(core::hotelDb(), FlexGrid->text(row, 1));
    if (!location)
        return; // gone meanwhile: the entry keeps what it holds
    isilokasi *e = entry<isilokasi>();
    e->Text1->setText(location->kode);
    e->Text2->setText(location->lokasi);
    e->Text3->setText(location->file);
    showPicture(e->Image1, location->file);
}

bool lokasi::deleteRow(int row)
{
    deleteLocation(core::hotelDb(), FlexGrid->text(row, 1));
    return true;
}

bool lokasi::tableIsEmpty()
{
    return noLocations(core::hotelDb());
}

} // namespace setup
