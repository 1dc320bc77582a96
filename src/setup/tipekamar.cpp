/*
 * Lists the room types and doubles as a picker for three other windows. The base class gets its
 * rows from listRows, and selectionTaken shows the facilities of the row taken below the grid. For
 * a caller, the function given to answerWith packs code, rate and group of the selected row into
 * one hand-over value. Editing and deleting take the code from the grid and let the database
 * decide on the current record.
 */
#include "setup/tipekamar.h"

#include "core/connection.h"
#include "handoffs/tipekamar.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/isikamar.h"
#include "setup/isitipe.h"
#include "setup/roomtypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

const QString tipekamar::Name = QStringLiteral("tipekamar");

tipekamar::tipekamar(QWidget *parent) : ListWindow(parent)
{
    setWindowTitle(QStringLiteral("Tipe Kamar"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Type"));
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Id"), QStringLiteral("Type "), QStringLiteral("Price"), QString(),
                           QStringLiteral("Group")});
    // Id, price and facilities have width 0: they stay in the rows, where the answer and Text1
    // read them, without being shown.
    FlexGrid->setColumnWidthsTwips({0, 2300, 3400, 0, 0, 3000});
    FlexGrid->setMoneyColumns({3});
    Text1 = platform::named(new QPlainTextEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setMaximumHeight(80);

    setGrid(FlexGrid);
    std::tie(Command1, Command3, Command4, Command2) = addStandardButtons();
    setEntryWindow(isitipe::Name);
    // Each select button is tied to the name of the window it answers; the three share the one
    // answer below.
    cmdPilih = addSelect(QStringLiteral("cmdPilih"), handoffs::windows::isipos);
    Command5 = addSelect(QStringLiteral("Command5"), isikamar::Name);
    Command6 = addSelect(QStringLiteral("Command6"), handoffs::windows::isiDeposito);
    // The rate goes as the stored amount; each caller formats it itself.
    answerWith([this] {
        return handoffs::tipekamarChosen{selected("kode").toString(), platform::Money::fromSql(selected("Harga")),
                                         selected("Group").toString()};
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    layout->addWidget(platform::label(this, QStringLiteral("Facilities :")));
    layout->addWidget(Text1);
    layout->addLayout(buttonRow());
    resize(platform::twipsSize(9600, 7200));
}

platform::Rows tipekamar::listRows()
{
    return roomTypeList(core::hotelDb());
}

void tipekamar::selectionTaken(int row)
{
    Text1->setPlainText(FlexGrid->text(row, "fasilitas"));
}

bool tipekamar::fillEntry(int row)
{
    const QString kode = FlexGrid->value(row, "kode").toString();
    // Read again by code, since the type may have been changed or deleted after the list was
    // filled. The code goes to the query as listed; it is trimmed just for the notice.
    const auto type = findRoomType(core::hotelDb(), kode);
    if (!type) {
        platform::notice(records::recordGoneText(QStringLiteral("Tipe ") + kode.trimmed()), QString(), this);
        return false;
    }
    entry<isitipe>()->setRecord(*type);
    return true;
}

bool tipekamar::deleteRow(int row)
{
    const QString kode = FlexGrid->value(row, "kode").toString();
    const records::RecordUse use = deleteRoomType(core::hotelDb(), kode);
    // A type still in use is kept, and the notice names the use; false reports that nothing was
    // deleted.
    if (use.inUse()) {
        platform::notice(records::recordInUseText(QStringLiteral("Tipe ") + kode.trimmed(), use), QString(), this);
        return false;
    }
    return true;
}

bool tipekamar::tableIsEmpty()
{
    return noRoomTypes(core::hotelDb());
}

} // namespace setup
