/*
 * Lists the parked dummy folios with the total of their balances and passes the chosen one to the
 * dummy folio window. isi_data reads the folios into m_rows and the grid, and sums the total from
 * the grid. submit looks up the dummy folio window, gives it the number in the highlighted row
 * and, by its answer, closes this list or reads it again.
 */
#include "cashier/daftarpending.h"

#include "cashier/dummyposting.h"
#include "cashier/tagihannonstay.h"
#include "core/connection.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashier {

const QString DaftarPending::Name = QStringLiteral("DaftarPending");

DaftarPending::DaftarPending(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Dummy Folio List"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    QLabel *title = platform::titleBand(this, "Label1", QStringLiteral("Dummy Folio List"));
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setDateColumns({ParkedCol::tanggal});
    FlexGrid->setMoneyColumns({ParkedCol::balance});
    Text1 = platform::field(this, "Text1", QString());
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setAccessibleName(QStringLiteral("Total")); // beside the buttons, no caption of its own
    Command5 = platform::button(this, "Command5", QStringLiteral("Submit"));
    Command4 = platform::button(this, "Command4", QStringLiteral("Exit"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command5);
    buttons->addWidget(Command4);
    buttons->addStretch();
    buttons->addWidget(Text1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(buttons);
    resize(platform::twipsSize(12000, 6000));

    connect(Command5, &QPushButton::clicked, this, &DaftarPending::submit);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    // The row number only tells whether a row was hit; submit takes the folio from the grid's
    // current row.
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, [this](int row) {
        if (row >= 0)
            submit();
    });
}

void DaftarPending::load()
{
    isi_data();
}

void DaftarPending::isi_data()
{
    platform::guarded(this, [this] {
        // If this read throws, the lines below do not run, so m_rows, the grid and the total stay
        // as they were.
        m_rows = parkedDummyFolios(core::hotelDb());
        FlexGrid->fill(m_rows);
        FlexGrid->setHeadings({QStringLiteral("Nomor"), QStringLiteral("Tanggal"), QStringLiteral("Kode"),
                               QStringLiteral("Nama Travel / Company"), QStringLiteral("Nama"),
                               QStringLiteral("Keterangan"), QStringLiteral("Balance ")});
        FlexGrid->setColumnWidthsTwips({1600, 1000, 1000, 1800, 1900, 3500, 1900});
        // The sum starts afresh on each load: balances of 150 and -50 give 100. It is shown before
        // the test for an empty list, so an older total does not stay on screen.
        platform::Money total;
        for (int r = 0; r < FlexGrid->rowCount(); ++r)
            total += FlexGrid->money(r, ParkedCol::balance);
        Text1->setText(total.standard());
        if (m_rows.isEmpty()) {
            platform::notice(NoParkedFolioText, QString(), this);
            return;
        }
        // Reached with at least one row, so row 0 exists and Submit has a folio to act on.
        FlexGrid->goToRow(0);
    });
}

void DaftarPending::submit()
{
    const int row = FlexGrid->currentRow();
    if (row < 0)
        return;
    // The window is looked up, not opened: when it is not found, Submit does nothing and the list
    // stays.
    auto *folio = platform::windows().find<tagihannonstay>(tagihannonstay::Name);
    if (!folio)
        return;
    if (folio->resume(FlexGrid->value(row, ParkedCol::nomor).toString()))
        close();
    else
        isi_data(); // a folio another desk closed leaves the list
}

} // namespace cashier
