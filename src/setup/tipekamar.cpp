#include "setup/tipekamar.h"

#include "core/connection.h"
#include "handoffs/tipekamar.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "setup/formparts.h"
#include "setup/isitipe.h"
#include "setup/roomtypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

tipekamar::tipekamar(QWidget *parent) : ListWindow(parent)
{
    setObjectName(QStringLiteral("tipekamar"));
    setWindowTitle(QStringLiteral("Tipe Kamar"));

    Label1 = titleBand(this, "Label1", QStringLiteral("Room Type"));
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Id"), QStringLiteral("Type "), QStringLiteral("Price"), QString(),
                           QStringLiteral("Group")});
    FlexGrid->setColumnWidthsTwips({0, 2300, 3400, 0, 0, 3000});
    FlexGrid->setMoneyColumns({3});
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setMaximumHeight(80);

    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command3 = button(this, "Command3", QStringLiteral("Edit"));
    Command4 = button(this, "Command4", QStringLiteral("Delete"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));

    setGrid(FlexGrid);
    setButtons({.add = Command1, .edit = Command3, .remove = Command4, .exit = Command2});
    setEntryWindow(QStringLiteral("isitipe"));
    cmdPilih = addSelect(QStringLiteral("cmdPilih"), QStringLiteral("isipos"));
    Command5 = addSelect(QStringLiteral("Command5"), QStringLiteral("isikamar"));
    Command6 = addSelect(QStringLiteral("Command6"), QStringLiteral("isiDeposito"));
    // The rate goes as the stored amount; each caller formats it itself.
    answerWith([this] {
        return handoffs::tipekamarChosen{selected(1).toString(), platform::Money::fromSql(selected(3)),
                                         selected(5).toString()};
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    layout->addWidget(label(this, QStringLiteral("Facilities :")));
    layout->addWidget(Text1);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {cmdPilih, Command5, Command6, Command1, Command3, Command4, Command2})
        row->addWidget(b);
    layout->addLayout(row);
    resize(platform::twipsSize(9600, 7200));
}

platform::Rows tipekamar::listRows()
{
    return roomTypeList(core::hotelDb());
}

void tipekamar::selectionTaken(int row)
{
    Text1->setPlainText(FlexGrid->text(row, 4));
}

void tipekamar::fillEntry(int row)
{
    const auto type = findRoomType(core::hotelDb(), FlexGrid->text(row, 1));
    if (!type)
        return; // gone meanwhile: the entry keeps what it holds
    isitipe *e = entry<isitipe>();
    e->Text1->setText(type->kode);
    e->Text2->setText(type->tipe);
    e->Text3->setText(type->harga.plain());
    e->Text4->setPlainText(type->fasilitas);
    e->Text5->setText(type->gambar);
    e->txtGroup->setText(type->group);
    showPicture(e->Image1, type->gambar);
}

bool tipekamar::deleteRow(int row)
{
    deleteRoomType(core::hotelDb(), FlexGrid->text(row, 1));
    return true;
}

bool tipekamar::tableIsEmpty()
{
    return noRoomTypes(core::hotelDb());
}

} // namespace setup
