/*
 * Lists the contract rate partners and lets the user search, add, edit, delete or pick one, and
 * reset the used allotments. The constructor gives the grid, the Exit button, the entry window and
 * the Select buttons to the ListWindow base, but connects Add, Edit and Delete itself so that each
 * click passes the partner right first. The overrides then fill the list, prepare the entry window
 * and carry out a deletion. Rows come from the hotel database, and an edit reads its record again
 * instead of trusting the grid.
 */
#include "setup/daftartravel.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/isitravel.h"
#include "setup/partners.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

const QString daftartravel::Name = QStringLiteral("daftartravel");

namespace {

// Asks the login state on each call, so the click handlers and load() go by the same, current
// answer.
bool partnerRight()
{
    return core::LoginState::instance().mayEditPartners();
}

void layOut(platform::Grid *grid)
{
    // Columns without a text here keep an empty heading.
    QStringList headings(14);
    headings[1] = QStringLiteral("Type");
    headings[2] = QStringLiteral("Id");
    headings[3] = QStringLiteral("Name");
    headings[12] = QStringLiteral("Allotment");
    headings[13] = QStringLiteral("Used");
    grid->setHeadings(headings);
    // Only Type, Id and Name get a width: 900 + 2500 + 6350 = 9750 twips, which leaves 550 of the
    // grid's minimum 10300. The loop pads the list with zeros to 15 columns, so the remaining ones
    // take no room.
    QList<int> widths{0, 900, 2500, 6350};
    while (widths.size() < 15)
        widths << 0;
    grid->setColumnWidthsTwips(widths);
}

} // namespace

daftartravel::daftartravel(QWidget *parent) : ListWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Contract Rate List"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Contract Rate"));
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    layOut(FlexGrid);
    // The list's columns fit, with a scroll bar beside them.
    FlexGrid->setMinimumSize(platform::twipsSize(10300, 5000));
    Text1 = platform::field(this, "Text1", QString());
    Command6 = platform::button(this, "Command6", QStringLiteral("Search"));

    Command1 = platform::button(this, "Command1", QStringLiteral("Add"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Edit"));
    Command4 = platform::button(this, "Command4", QStringLiteral("Delete"));
    Command8 = platform::button(this, "Command8", QStringLiteral("Reset"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Exit"));
    setGrid(FlexGrid);
    // Add, Edit and Delete check the right where they run, not only where
    // they are hidden.
    setButtons({.exit = Command2});
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (partnerRight())
            addNew();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (partnerRight())
            editSelected();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (partnerRight())
            deleteSelected();
    });
    connect(Command8, &QPushButton::clicked, this, &daftartravel::resetAllotment);
    connect(Command6, &QPushButton::clicked, this, &daftartravel::cari);
    connect(Text1, &QLineEdit::returnPressed, this, &daftartravel::cari);
    setEntryWindow(isitravel::Name);
    setDeleteQuestion(QStringLiteral("Anda yakin ingin menghapus data ini beserta contract rate nya?"));

    // In the order Enter and double-click try them.
    Command5 = addSelect(QStringLiteral("Command5"), handoffs::windows::isireservasi);
    Command7 = addSelect(QStringLiteral("Command7"), handoffs::windows::isiDeposito);
    Command9 = addSelect(QStringLiteral("Command9"), handoffs::windows::tagihannonstay);
    Command9->setText(QStringLiteral("Submit"));
    answerWith([this] {
        return handoffs::daftartravelChosen{selected("kode").toString(), selected("nama").toString(),
                                            answerRecord()};
    });

    // Only showReset true has an effect; false does not hide a button that is already shown.
    onHandoff<handoffs::daftartravelSetup>([this](const handoffs::daftartravelSetup &setup) {
        if (setup.showReset)
            Command8->show();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    auto *search = new QHBoxLayout;
    search->addWidget(platform::label(this, QStringLiteral("Search By Name")));
    search->addWidget(Text1, 1);
    search->addWidget(Command6);
    layout->addLayout(search);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {Command5, Command7, Command9})
        row->addWidget(b); // one place: a caller sees its own Select
    for (QPushButton *b : {Command1, Command3, Command4, Command8})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(Command2);
    layout->addLayout(row);
    resize(platform::twipsSize(10700, 7600));
}

void daftartravel::load()
{
    // The base loads first, so hiding the buttons has the last word over anything it does to them.
    ListWindow::load();
    if (!partnerRight()) {
        Command1->hide();
        Command3->hide();
        Command4->hide();
    }
}

platform::Rows daftartravel::listRows()
{
    return partnerList(core::hotelDb());
}

void daftartravel::cari()
{
    // The search text is read when the query runs, not when the search is set up.
    showSearch(Text1, [this] { return partnersNamed(core::hotelDb(), Text1->text()); });
}

void daftartravel::resetAllotment()
{
    // A refusal here or a failed write below ends the method, so the notice and the reload follow
    // only a reset that went through.
    if (!platform::question(QStringLiteral("Anda yakin ingin me-Reset (mengkosongkan) allotment terpakai ?"),
                            platform::texts::Konfirmasi, this))
        return;
    if (!platform::guarded(this, [] { resetAllotmentUsed(core::hotelDb()); }))
        return;
    platform::notice(QStringLiteral(" Reset Selesai... "), QString(), this);
    isi_data();
}

bool daftartravel::fillEntry(int row)
{
    const QString kode = FlexGrid->value(row, "kode").toString();
    // The grid may be older than the table, so the record is looked up again by its code. If it
    // has gone, the user is told and false is returned before the entry window is touched.
    const auto found = findPartner(core::hotelDb(), kode);
    if (!found) {
        platform::notice(records::recordGoneText(QStringLiteral("Travel ") + kode.trimmed()), QString(), this);
        return false;
    }
    auto *window = entry<isitravel>();
    window->showApplied();
    window->setRecord(*found);
    return true;
}

bool daftartravel::deleteRow(int row)
{
    const QString kode = FlexGrid->value(row, "kode").toString();
    records::RecordUse use;
    // Only Deleted returns true. The details in use are read only for Used, while InUse has a
    // fixed text of its own.
    switch (deletePartner(core::hotelDb(), kode, &use)) {
    case PartnerDelete::Deleted:
        return true;
    case PartnerDelete::Used:
        platform::notice(records::recordInUseText(QStringLiteral("Travel ") + kode.trimmed(), use), QString(), this);
        return false;
    case PartnerDelete::InUse:
        platform::notice(QStringLiteral(" Data sudah pernah di pakai, tidak bisa di hapus ... :"), QString(), this);
        return false;
    case PartnerDelete::Gone:
        isi_data(); // someone else deleted it: show the list as it is
        return false;
    }
    // Reached only by a value that matches none of the cases, and then counts as not deleted.
    return false;
}

bool daftartravel::tableIsEmpty()
{
    // The whole table, listed partners or not.
    return noPartners(core::hotelDb());
}

} // namespace setup
