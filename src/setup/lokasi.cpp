/*
 * Shows the locations in a grid and supplies the steps the ListWindow base leaves open: the rows
 * to list, the record for the entry window, the deletion and the test for an empty table. Database
 * work goes through the functions of setup/locations.h on core::hotelDb(). Opened as a picker, the
 * window answers with the code of the selected row.
 */
#include "setup/lokasi.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/isikamar.h"
#include "setup/isilokasi.h"
#include "setup/locations.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

const QString lokasi::Name = QStringLiteral("lokasi");

lokasi::lokasi(QWidget *parent) : ListWindow(parent)
{
    setWindowTitle(QStringLiteral("Room Location"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Location"));
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Kode"), QStringLiteral("Lokasi ")});
    // One width for each of id, kode and lokasi, in the order locationList() selects them; id gets
    // no heading and no width.
    FlexGrid->setColumnWidthsTwips({0, 2300, 6050});
    setGrid(FlexGrid);
    // The tie follows the order Add, Edit, Delete, Exit, so Command2 comes last.
    std::tie(Command1, Command3, Command4, Command2) = addStandardButtons();
    setEntryWindow(isilokasi::Name);
    Command5 = addSelect(QStringLiteral("Command5"), isikamar::Name);
    answerWith([this] { return lokasiChosen{selected("kode").toString()}; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(buttonRow());
    resize(platform::twipsSize(9000, 6000));
}

platform::Rows lokasi::listRows()
{
    return locationList(core::hotelDb());
}

bool lokasi::fillEntry(int row)
{
    const QString kode = FlexGrid->value(row, "kode").toString();
    // Read afresh by code: the grid has no file column, and the row may have been deleted since it
    // was listed.
    const auto location = findLocation(core::hotelDb(), kode);
    if (!location) {
        platform::notice(records::recordGoneText(QStringLiteral("Lokasi ") + kode.trimmed()), QString(), this);
        return false;
    }
    entry<isilokasi>()->setRecord(*location);
    return true;
}

bool lokasi::deleteRow(int row)
{
    const QString kode = FlexGrid->value(row, "kode").toString();
    const records::RecordUse use = deleteLocation(core::hotelDb(), kode);
    if (use.inUse()) {
        platform::notice(records::recordInUseText(QStringLiteral("Lokasi ") + kode.trimmed(), use), QString(), this);
        return false;
    }
    return true;
}

bool lokasi::tableIsEmpty()
{
    return noLocations(core::hotelDb());
}

} // namespace setup
