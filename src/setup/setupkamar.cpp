/*
 * Drives the room list window: a grid filled by one of four queries (whole table, one type, one
 * location, searched number), with entry, deletion and a way on to the revenue accounts built on
 * ListWindow. The whole-table view goes through the base's isi_data, for which listRows supplies
 * the rows; the other three run their query under platform::guarded and pass the result to
 * showRows. Each fill also renews m_rooms and Text1, and revenueAccountSetup later decides by
 * m_rooms. Editing and deleting take just the room number from the grid and go back to the
 * database for the rest.
 */
#include "setup/setupkamar.h"

#include "core/connection.h"
#include "handoffs/pospendapatan.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "setup/isikamar.h"
#include "setup/rooms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace setup {

const QString setupkamar::Name = QStringLiteral("setupkamar");

setupkamar::setupkamar(QWidget *parent) : ListWindow(parent)
{
    setWindowTitle(QStringLiteral("Setup Room"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Select Room"));
    Label4 = platform::label(this, QStringLiteral("Masukkan nomor-nomor kamar yang Anda punya disini"), "Label4");
    Option1 = platform::named(new QRadioButton(QStringLiteral("All"), this), "Option1");
    Option2 = platform::named(new QRadioButton(QStringLiteral("Type"), this), "Option2");
    Option3 = platform::named(new QRadioButton(QStringLiteral("Location"), this), "Option3");
    // Matches the view that isi_data shows. Setting it in code emits no clicked signal, so no
    // query runs while the window is being built.
    Option1->setChecked(true);
    Combo1 = platform::named(new QComboBox(this), "Combo1");
    Combo2 = platform::named(new QComboBox(this), "Combo2");
    // Both boxes are empty here; the view buttons fill and enable them, one at a time.
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);

    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Number"), QStringLiteral("Type "), QStringLiteral("Status"),
                           QStringLiteral("Location")});
    // The widths run in step with the headings. The id column gets width 0: it stays in the rows
    // but takes no room on screen.
    FlexGrid->setColumnWidthsTwips({0, 1300, 1400, 1400, 2300});
    // Columns count from 0, so 3 is the smoking column, which stands under the heading "Status".
    FlexGrid->setColumnFormat(3, smokingText);

    Text2 = platform::field(this, "Text2");
    Command6 = platform::button(this, "Command6", QStringLiteral("Cari..."));
    Text1 = platform::field(this, "Text1", QStringLiteral("0"));
    Text1->setAlignment(Qt::AlignRight);
    Text1->setReadOnly(true);
    // Together with read-only this keeps both Tab and a mouse click from landing in the count.
    Text1->setFocusPolicy(Qt::NoFocus);
    setGrid(FlexGrid);
    std::tie(Command1, Command3, Command4, Command2) = addStandardButtons();
    setEntryWindow(isikamar::Name);
    Command5 = platform::button(this, "Command5", QStringLiteral("Revenue Account Setup "));
    // Hidden until offerRevenueAccountSetup is called; load decides separately whether it can be
    // pressed.
    Command5->setVisible(false);

    auto *views = new QGridLayout;
    views->addWidget(Option1, 0, 0);
    views->addWidget(Option2, 1, 0);
    views->addWidget(Combo1, 1, 1);
    views->addWidget(Option3, 2, 0);
    views->addWidget(Combo2, 2, 1);
    views->setColumnStretch(2, 1);
    auto *search = new QHBoxLayout;
    search->addWidget(platform::label(this, QStringLiteral("Room Number :")));
    search->addWidget(Text2);
    search->addWidget(Command6);
    search->addStretch();
    search->addWidget(platform::label(this, QStringLiteral("Total")));
    search->addWidget(Text1);
    search->addWidget(platform::label(this, QStringLiteral("Room")));
    QHBoxLayout *buttons = buttonRow();
    // Position 0 puts it in front of the standard buttons already in the row.
    buttons->insertWidget(0, Command5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(views);
    layout->addWidget(Label4);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(search);
    layout->addLayout(buttons);
    resize(platform::twipsSize(8400, 7800));

    platform::EntryKeys::of(this).selectOnFocus({Text2});

    // clicked, unlike toggled, stays silent for the button that is switched off by choosing
    // another, and it comes again when the checked button is pressed, which reads the view afresh.
    connect(Option1, &QRadioButton::clicked, this, &setupkamar::isi_data);
    connect(Option2, &QRadioButton::clicked, this, &setupkamar::chooseTypeView);
    connect(Option3, &QRadioButton::clicked, this, &setupkamar::chooseLocationView);
    // Every choice shows its view, also the entry already shown (back from a search).
    connect(Combo1, &QComboBox::activated, this, &setupkamar::isi_dataa);
    connect(Combo2, &QComboBox::activated, this, &setupkamar::isi_datab);
    connect(Command6, &QPushButton::clicked, this, &setupkamar::cari);
    connect(Text2, &QLineEdit::returnPressed, this, &setupkamar::cari);
    connect(Command5, &QPushButton::clicked, this, &setupkamar::revenueAccountSetup);
}

void setupkamar::load()
{
    // Leads nowhere until the revenue-account windows are part of the program.
    Command5->setEnabled(platform::windows().isRegistered(handoffs::windows::pospendapatan));
    ListWindow::load();
}

void setupkamar::offerRevenueAccountSetup()
{
    Command5->setVisible(true);
}

platform::Rows setupkamar::listRows()
{
    return roomsAll(core::hotelDb());
}

void setupkamar::isi_data()
{
    // The base has to fill the grid first: the row count taken below is that of the new rows.
    ListWindow::isi_data();
    m_rooms = FlexGrid->rowCount();
    Text1->setText(QString::number(m_rooms));
}

// Common end of the type, location and search views. The count is taken from the grid after the
// fill, so Text1 and m_rooms agree with what is listed.
void setupkamar::showRows(const platform::Rows &rows)
{
    FlexGrid->fill(rows);
    m_rooms = FlexGrid->rowCount();
    Text1->setText(QString::number(m_rooms));
}

void setupkamar::isi_dataa()
{
    // If the query throws, showRows is not reached, and the previous rows and count stay as they
    // were.
    platform::guarded(this, [this] { showRows(roomsOfType(core::hotelDb(), Combo1->currentText())); });
}

void setupkamar::isi_datab()
{
    platform::guarded(this, [this] { showRows(roomsAtLocation(core::hotelDb(), Combo2->currentText())); });
}

void setupkamar::chooseTypeView()
{
    bool ok = false;
    {
        // Clearing and refilling would otherwise send out the box's change signals. The block ends
        // with the inner braces, before the view is shown.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        ok = platform::guarded(this, [this] { Combo1->addItems(roomTypesInUse(core::hotelDb())); });
        // Picks the first type, or no entry when no room has one; isi_dataa then reads its type
        // from this entry.
        Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    }
    Combo1->setEnabled(true);
    Combo2->setEnabled(false);
    if (ok) // one failure, one message
        isi_dataa();
}

// Same steps as chooseTypeView with the two boxes exchanged, so that just one of them is enabled
// afterwards.
void setupkamar::chooseLocationView()
{
    bool ok = false;
    {
        const QSignalBlocker quiet(Combo2);
        // Emptied before the query, so a failed read leaves an empty list and not the locations of
        // an earlier one.
        Combo2->clear();
        ok = platform::guarded(this, [this] { Combo2->addItems(roomLocationsInUse(core::hotelDb())); });
        Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    }
    Combo2->setEnabled(true);
    Combo1->setEnabled(false);
    if (ok)
        isi_datab();
}

void setupkamar::cari()
{
    platform::Rows found;
    // A failed search says so, not that nothing was found.
    if (!platform::guarded(this, [&] { found = roomsMatching(core::hotelDb(), Text2->text()); }))
        return;
    // The grid keeps its rows when nothing matches, and the focus returns to the search text for
    // another try.
    if (found.isEmpty()) {
        platform::notice(platform::texts::NotFound, QString(), this);
        Text2->setFocus();
        return;
    }
    showRows(found);
    FlexGrid->setFocus();
}

bool setupkamar::fillEntry(int row)
{
    const QString nomor = FlexGrid->value(row, "nomor").toString();
    // Read again by number, because the listed row may be older than the table. A room deleted
    // meanwhile gives a notice and false, and the entry window is not filled.
    const auto stored = findRoom(core::hotelDb(), nomor);
    if (!stored) {
        platform::notice(records::recordGoneText(QStringLiteral("Kamar ") + nomor.trimmed()), QString(), this);
        return false;
    }
    entry<isikamar>()->setRecord(stored->room);
    return true;
}

void setupkamar::refuseDelete()
{
    platform::notice(QStringLiteral(" Maaf, Kamar tidak dalam keadaan Kosong dan bersih, tidak bisa di hapus ..."),
                     QString(), this);
}

bool setupkamar::deleteRow(int row)
{
    const QString nomor = FlexGrid->value(row, "nomor").toString();
    // Filled by deleteRoom and read just for the outcome Used, to say what holds the room.
    records::RecordUse use;
    switch (deleteRoom(core::hotelDb(), nomor, &use)) {
    case RoomDeleteOutcome::Deleted:
        return true;
    case RoomDeleteOutcome::Used:
        platform::notice(records::recordInUseText(QStringLiteral("Kamar ") + nomor.trimmed(), use), QString(), this);
        return false;
    // Leaves the switch for the shared refusal below; the other two outcomes have returned by
    // then.
    case RoomDeleteOutcome::Refused:
        break;
    }
    refuseDelete();
    return false;
}

bool setupkamar::deleteWithoutRow()
{
    // No room found to delete: refused like a room that is not vacant clean.
    refuseDelete();
    return false;
}

bool setupkamar::tableIsEmpty()
{
    // Asks the table and not the grid, since a type, location or search view can be narrower than
    // the table.
    return noRooms(core::hotelDb());
}

void setupkamar::revenueAccountSetup()
{
    // m_rooms is also 0 before the first fill, so the way on stays shut until the list has shown
    // at least one room.
    if (m_rooms == 0) {
        platform::notice(QStringLiteral(" Silahkan setup kamar terlebih dahulu ... "), QString(), this);
        return;
    }
    platform::windows().show(handoffs::windows::pospendapatan, handoffs::pospendapatanSetup{true});
    close();
}

} // namespace setup
