/*
 * Runs the housekeeping window: it lists rooms with colours and counts by status, changes one
 * room's status and prints the list. The constructor builds the widgets; load fills the list and
 * applies the user's rights. The filters all end in showRows, which also keeps the rows, filter
 * and value that printWorksheet uses. A click sets m_chosenRoom and m_shownStatus; a double click
 * goes on to propose, which locks the grid until changeStatus or cancelChange releases it.
 * changeStatus has a clean status written directly but opens another window for out of order, and
 * outOfOrderSaved runs when the saved message arrives.
 */
#include "rooms/daftarkamar.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/daftarkamar.h"
#include "handoffs/passmanager.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/report.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/cetakkamar.h"
#include "platform/controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace rooms {

using platform::button;
using platform::label;
using platform::named;

namespace {

const QString NoRoomChosen = QStringLiteral(" Pilih Kamar terlebih dahulu... ");
const QString OccupiedCleanRefused = QStringLiteral(" Anda Tidak bisa merubah status OC...");
using platform::texts::Pesan;
// Stands for no chosen room wherever m_chosenRoom is tested, so it has to differ from every real
// room number.
const QString NoRoom = QStringLiteral("-");

} // namespace

DaftarKamar::DaftarKamar(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Housekeeping"));

    QHBoxLayout *hint = buildHint();

    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setHeadings({QString(), QStringLiteral("Nomor"), QStringLiteral("Tipe"), QStringLiteral("Status "),
                           QStringLiteral("Lokasi"), QStringLiteral("Lokasi"), QStringLiteral("Keterangan")});
    // Columns 0 and 4 get width 0, so just the second of the two Lokasi columns takes up space.
    FlexGrid->setColumnWidthsTwips({0, 800, 1200, 500, 0, 1500, 4000});

    QGridLayout *legend = buildLegend();

    Text6 = platform::field(this, "Text6", NoRoom);
    Text6->hide();

    buildFilterBar();
    buildStatusChange();
    layOut(hint, legend);
    // Comes last, since it connects Command4 and ComPrint, which layOut creates.
    wireEvents();
}

QHBoxLayout *DaftarKamar::buildHint()
{
    // The line above the grid: the hint and the colour swatches.
    auto *hint = new QHBoxLayout;
    hint->addWidget(label(this, QStringLiteral("Double Click To Change Room Status"), "Label1"));
    hint->addStretch();
    for (auto [bgr, caption] : {std::pair{std::uint32_t(0x8080FF), ": Dirty"}, std::pair{std::uint32_t(0xFFFFFF), ": Clean"},
                                std::pair{std::uint32_t(0xFFC0DD), ": Out Of Order"}}) {
        hint->addWidget(platform::colourSwatch(this, platform::bgrColor(bgr)));
        hint->addWidget(label(this, QString::fromLatin1(caption)));
    }
    return hint;
}

QGridLayout *DaftarKamar::buildLegend()
{
    // Legend, right of the grid.
    const struct {
        // The address of the member to fill: the loop creates each field and stores it in the
        // member itself, where showRows later writes the count.
        QLineEdit **box;
        const char *name;
        const char *caption;
    } counts[] = {{&Text4, "Text4", "VC    -  Vacant Clean"}, {&Text2, "Text2", "OC    -  Occupied Clean "},
                  {&Text3, "Text3", "OD    -  Occupied Dirty"}, {&Text5, "Text5", "VD    -  Vacant Dirty"},
                  {&Text1, "Text1", "OOO -  Out Of Order"},    {&Text8, "Text8", "Total"}};
    auto *legend = new QGridLayout;
    int line = 0;
    for (const auto &count : counts) {
        *count.box = platform::shownField(this, count.name, QStringLiteral("0"), Qt::AlignCenter, 600);
        legend->addWidget(label(this, QString::fromLatin1(count.caption)), line, 0);
        legend->addWidget(*count.box, line, 1);
        legend->addWidget(label(this, QStringLiteral("Room")), line, 2);
        ++line;
    }
    // After six entries line is 6, an empty row that takes the spare height and keeps the legend
    // together at the top.
    legend->setRowStretch(line, 1);
    return legend;
}

void DaftarKamar::buildFilterBar()
{
    // The filter bar.
    Frame2 = named(new QGroupBox(QStringLiteral("Filter"), this), "Frame2");
    Option1 = named(new QRadioButton(QStringLiteral("All"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Status"), Frame2), "Option2");
    Option8 = named(new QRadioButton(QStringLiteral("Type"), Frame2), "Option8");
    Option3 = named(new QRadioButton(QStringLiteral("Location"), Frame2), "Option3");
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    Combo3 = named(new QComboBox(Frame2), "Combo3");
    Option1->setChecked(true);
    auto *bar = new QHBoxLayout(Frame2);
    bar->addWidget(Option1);
    for (auto [option, list] : {std::pair{Option2, Combo1}, std::pair{Option8, Combo2}, std::pair{Option3, Combo3}}) {
        // The lists wait empty and disabled until chooseFilter fills and enables the one that
        // belongs to the chosen option.
        list->setEnabled(false);
        list->setMinimumWidth(platform::twipsToPixels(1500));
        bar->addWidget(option);
        bar->addWidget(list);
    }
    bar->addStretch();
}

void DaftarKamar::buildStatusChange()
{
    // The status change.
    Frame3 = named(new QGroupBox(this), "Frame3");
    Frame3->setFlat(true);
    lblNewStatus = label(Frame3, QStringLiteral("New Status :"), "lblNewStatus");
    Option4 = named(new QRadioButton(QStringLiteral("OC - Occupied Clean"), Frame3), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("VC - Vacant Clean"), Frame3), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("OOO - Out Of Order"), Frame3), "Option6");
    Option7 = named(new QRadioButton(QStringLiteral("ENR-Escape / Not Registered"), Frame3), "Option7");
    Option7->setEnabled(false);
    // An explicit group, because resetOptions has to switch exclusivity off for a moment.
    m_newStatus = new QButtonGroup(this);
    for (QRadioButton *o : {Option4, Option5, Option6, Option7})
        m_newStatus->addButton(o);
    Command1 = button(Frame3, "Command1", QStringLiteral("Chage Status"));
    Command2 = button(Frame3, "Command2", QStringLiteral("Cancel"));
    auto *change = new QVBoxLayout(Frame3);
    change->addWidget(lblNewStatus);
    for (QRadioButton *o : {Option4, Option5, Option6, Option7})
        change->addWidget(o);
    auto *changeButtons = new QHBoxLayout;
    changeButtons->addWidget(Command1);
    changeButtons->addWidget(Command2);
    change->addLayout(changeButtons);
}

void DaftarKamar::layOut(QHBoxLayout *hint, QGridLayout *legend)
{
    Command4 = button(this, "Command4", QStringLiteral("Print"));
    ComPrint = button(this, "ComPrint", QStringLiteral("Exit"));
    P1 = named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();

    auto *side = new QVBoxLayout;
    side->addLayout(legend);
    side->addWidget(Frame3);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(FlexGrid, 1);
    middle->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(P1, 1);
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(ComPrint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addLayout(hint);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(platform::twipsSize(12600, 7800));
}

void DaftarKamar::wireEvents()
{
    // clicked and activated follow the user's action, not setChecked or setCurrentIndex, so
    // isi_data and chooseFilter can set the controls without starting a second listing.
    connect(Option1, &QRadioButton::clicked, this, &DaftarKamar::chooseAll);
    connect(Option2, &QRadioButton::clicked, this, [this] { chooseFilter(RoomFilter::Status); });
    connect(Option8, &QRadioButton::clicked, this, [this] { chooseFilter(RoomFilter::Type); });
    connect(Option3, &QRadioButton::clicked, this, [this] { chooseFilter(RoomFilter::Location); });
    connect(Combo1, &QComboBox::activated, this, &DaftarKamar::isi_dataa);
    connect(Combo2, &QComboBox::activated, this, &DaftarKamar::isi_datab);
    connect(Combo3, &QComboBox::activated, this, &DaftarKamar::isi_datac);
    connect(FlexGrid, &platform::Grid::rowClicked, this, &DaftarKamar::takeRoom);
    connect(FlexGrid, &platform::Grid::rowKeyed, this, &DaftarKamar::takeRoom);
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, &DaftarKamar::propose);
    connect(Command1, &QPushButton::clicked, this, &DaftarKamar::changeStatus);
    connect(Command2, &QPushButton::clicked, this, &DaftarKamar::cancelChange);
    connect(Command4, &QPushButton::clicked, this, &DaftarKamar::printWorksheet);
    connect(ComPrint, &QPushButton::clicked, this, &QWidget::close);

    // An out-of-order change goes on in another window after changeStatus has returned; this
    // message brings the list up to date.
    onHandoff<handoffs::DaftarKamarOutOfOrderSaved>(
        [this](const handoffs::DaftarKamarOutOfOrderSaved &) { outOfOrderSaved(); });
}

// Fills the list, then switches off what the user has no right to. The disabled buttons are not
// the only check: changeStatus and printWorksheet ask for the right again.
void DaftarKamar::load()
{
    isi_data();
    const core::LoginState &state = core::LoginState::instance();
    if (!state.mayChangeRoomStatus())
        Command1->setEnabled(false);
    if (!state.mayPrintRoomStatus())
        Command4->setEnabled(false);
}

// Puts one result on screen as a whole: grid, colours, counts and chosen room. No rows is a valid
// result; chooseFilter passes it when a filter has no values, and the chosen room is then dropped.
void DaftarKamar::showRows(const platform::Rows &rows, RoomFilter filter, const QString &value)
{
    FlexGrid->fill(rows);
    for (int r = 0; r < rows.count(); ++r) {
        const auto colour = statusColour(rows.value(r, RoomListCol::Status).toString());
        if (!colour)
            continue;
        for (int c = 1; c < FlexGrid->columnCount(); ++c)
            FlexGrid->setCellBackColor(r, c, *colour);
    }
    const LegendCounts counts = countLegend(rows, filter);
    Text4->setText(QString::number(counts.vc));
    Text5->setText(QString::number(counts.vd));
    Text1->setText(QString::number(counts.other));
    Text2->setText(QString::number(counts.oc));
    Text3->setText(QString::number(counts.od));
    Text8->setText(QString::number(counts.total));
    // Stored together once the rows have arrived, so the printed heading fits the printed rows
    // even if the user has picked another filter since and its read failed.
    m_rows = rows;
    m_listFilter = filter;
    m_listValue = value;

    // The chosen room stays chosen while it is listed.
    int chosen = -1;
    // With no room chosen the loop does not run and chosen stays -1. If room 101 was chosen and
    // the new filter leaves it out, chosen is -1 too and the choice falls back to NoRoom.
    for (int r = 0; r < rows.count() && m_chosenRoom != NoRoom; ++r) {
        if (rows.value(r, RoomListCol::nomor).toString() == m_chosenRoom) {
            chosen = r;
            break;
        }
    }
    FlexGrid->goToRow(chosen);
    if (chosen < 0)
        showChosenRoom(NoRoom);
    // A change is decided on the status as the list shows it now.
    m_shownStatus = chosen >= 0 ? rows.value(chosen, RoomListCol::Status).toString() : QString();
}

void DaftarKamar::list(RoomFilter filter, const QString &value)
{
    platform::Rows rows;
    // On a failed read the former list, counts and chosen room stay as they are.
    if (!platform::guarded(this, [&] { rows = housekeepingRooms(core::hotelDb(), filter, value); }))
        return;
    showRows(rows, filter, value);
}

// Goes back to the unfiltered list, whatever filter was on: at loading, from the All option and
// after a status change.
void DaftarKamar::isi_data()
{
    {
        const QSignalBlocker quiet(Option1);
        Option1->setChecked(true);
    }
    for (QComboBox *c : {Combo1, Combo2, Combo3})
        c->setEnabled(false);
    list(RoomFilter::All, QString());
}

// Runs when the user picks a value in the list; isi_datab and isi_datac do the same for type and
// location.
void DaftarKamar::isi_dataa()
{
    list(RoomFilter::Status, Combo1->currentText());
}

void DaftarKamar::isi_datab()
{
    list(RoomFilter::Type, Combo2->currentText());
}

void DaftarKamar::isi_datac()
{
    list(RoomFilter::Location, Combo3->currentText());
}

void DaftarKamar::chooseAll()
{
    isi_data();
}

// Reads the filter's values afresh each time it is chosen, enables its list alone and shows the
// rooms of the first value. If the status values are OC and VD, index 0 is taken and the rooms
// with OC are listed.
void DaftarKamar::chooseFilter(RoomFilter filter)
{
    QComboBox *own = filter == RoomFilter::Status ? Combo1 : filter == RoomFilter::Type ? Combo2 : Combo3;
    QStringList values;
    bool read = false;
    {
        const QSignalBlocker quiet(own);
        own->clear();
        read = platform::guarded(this, [&] { values = housekeepingFilterValues(core::hotelDb(), filter); });
        // After a failed read values is still empty, so the list is left without entries and with
        // index -1.
        own->addItems(values);
        own->setCurrentIndex(values.isEmpty() ? -1 : 0);
    }
    for (QComboBox *c : {Combo1, Combo2, Combo3})
        c->setEnabled(c == own);
    if (!read)
        return;
    // No rooms: nothing to choose, and nothing listed.
    if (values.isEmpty())
        showRows(platform::Rows{}, filter, QString());
    else
        list(filter, own->currentText());
}

void DaftarKamar::showChosenRoom(const QString &room)
{
    m_chosenRoom = room;
    Text6->setText(room);
}

// A row below 0 means no row: the choice becomes NoRoom and the shown status empty.
void DaftarKamar::takeRoom(int row)
{
    showChosenRoom(row >= 0 ? FlexGrid->value(row, RoomListCol::nomor).toString() : NoRoom);
    m_shownStatus = row >= 0 ? FlexGrid->value(row, RoomListCol::Status).toString() : QString();
}

// Preselects the status that may follow the present one: OD leads to OC, VD and OOO lead to VC,
// and a status not named here, such as VC, leads to out of order. OC is refused with a notice.
void DaftarKamar::propose(int row)
{
    if (row < 0)
        return;
    // Done first, so that the room and status used by a later change are those of the
    // double-clicked row.
    takeRoom(row);
    const QString status = FlexGrid->value(row, RoomListCol::Status).toString();
    if (status == QLatin1String("OD")) {
        Option4->setChecked(true);
        Option4->setEnabled(true);
        Option5->setEnabled(false);
        Option6->setEnabled(false);
    } else if (status == QLatin1String("VD")) {
        // Out of order keeps whatever state it had: still offered right
        // after opening, not after a change or a cancel.
        Option5->setChecked(true);
        Option5->setEnabled(true);
        Option4->setEnabled(false);
    } else if (status == QLatin1String("OOO")) {
        Option5->setChecked(true);
        Option5->setEnabled(true);
        Option4->setEnabled(false);
        Option6->setEnabled(false);
    } else if (status == QLatin1String("OC")) {
        // Command1 goes off as well, which leaves Cancel as the way out; cancelChange turns it on
        // again for a user with the right.
        for (QRadioButton *o : {Option4, Option5, Option6, Option7})
            o->setEnabled(false);
        platform::notice(OccupiedCleanRefused, QString(), this);
        Command1->setEnabled(false);
    } else {
        Option6->setChecked(true);
        Option6->setEnabled(true);
        Option4->setEnabled(false);
        Option5->setEnabled(false);
    }
    // Locked so that no other row can be chosen while the options belong to this one; resetOptions
    // unlocks it.
    FlexGrid->setEnabled(false);
}

void DaftarKamar::resetOptions()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off while
    // the options are cleared.
    m_newStatus->setExclusive(false);
    for (QRadioButton *o : {Option4, Option5, Option6, Option7}) {
        o->setChecked(false);
        o->setEnabled(false);
    }
    m_newStatus->setExclusive(true);
    FlexGrid->setEnabled(true);
}

void DaftarKamar::changeStatus()
{
    if (!core::LoginState::instance().mayChangeRoomStatus()) {
        platform::notice(platform::texts::NoRight, Pesan, this);
        return;
    }
    const QString room = m_chosenRoom;
    // takeRoom can store an empty number from a blank cell, which counts as no room too.
    if (room == NoRoom || room.isEmpty()) {
        platform::notice(NoRoomChosen, Pesan, this);
        return;
    }
    // Answering no leaves the proposal open: the options stay set and a locked grid stays locked.
    if (!platform::question(QStringLiteral("Anda yakin ingin merubah status kamar :  '") + room + QStringLiteral("'  ? "),
                            platform::texts::KONFIRMASI, this))
        return;

    // Read before resetOptions clears the options. With none checked both are false, so no change
    // is tried and just the reset and the reload follow.
    const bool clean = Option4->isChecked() || Option5->isChecked();
    const bool outOfOrder = Option6->isChecked();
    platform::guarded(this, [&] {
        if (clean) {
            const QString status = Option4->isChecked() ? QStringLiteral("OC") : QStringLiteral("VC");
            // The status the user saw goes along with the new one; if the outcome is
            // ChangedElsewhere, the user is told so and the reload below shows the present status.
            switch (setCleanStatus(core::hotelDb(), room, status, m_shownStatus)) {
            case StatusChangeOutcome::Changed:
                break;
            case StatusChangeOutcome::NoSuchRoom:
                platform::notice(platform::texts::ProcessFailed, Pesan, this);
                break;
            case StatusChangeOutcome::ChangedElsewhere:
                platform::notice(StatusChangedElsewhereText, Pesan, this);
                break;
            }
        } else if (outOfOrder) {
            // Looked up before the window opens, so a missing room is reported here. The setup
            // carries the room and the shown status to that window.
            if (!roomExists(core::hotelDb(), room))
                platform::notice(platform::texts::ProcessFailed, Pesan, this);
            else
                platform::windows().show(handoffs::windows::PassManager,
                                         handoffs::PassManagerSetup{handoffs::PassManagerSetup::Action::OutOfOrder,
                                                                    room, QString(), QString(), m_shownStatus});
        }
    });
    // Done after success and failure alike: the grid is released and the list read again, so it
    // shows the stored status and not the intended one.
    resetOptions();
    isi_data();
}

void DaftarKamar::cancelChange()
{
    resetOptions();
    // propose turns Command1 off for an OC room; it comes back only if the user has the right.
    Command1->setEnabled(core::LoginState::instance().mayChangeRoomStatus());
}

void DaftarKamar::outOfOrderSaved()
{
    Frame3->hide();
    for (QRadioButton *o : {Option4, Option5, Option6})
        o->setEnabled(true);
    Option7->hide();
    FlexGrid->setEnabled(true);
    isi_data();
}

// Prints the rows last listed, as held in m_rows, without querying the list again, so the sheet
// matches the screen even if a status has changed since.
void DaftarKamar::printWorksheet()
{
    if (!core::LoginState::instance().mayPrintRoomStatus()) {
        platform::notice(platform::texts::NoRight, Pesan, this);
        return;
    }
    QList<records::WorksheetRoom> worksheet;
    for (int r = 0; r < m_rows.count(); ++r)
        worksheet << records::WorksheetRoom{m_rows.value(r, RoomListCol::nomor).toString(),
                                            m_rows.value(r, RoomListCol::tipe).toString(),
                                            m_rows.value(r, RoomListCol::Status).toString(),
                                            m_rows.value(r, RoomListCol::lokasi).toString()};
    // The heading for the full list is Semua and Kamar; a filter replaces both, so a list filtered
    // by status OD is headed Status and OD.
    QString kind = QStringLiteral("Semua");
    QString value = QStringLiteral("Kamar");
    switch (m_listFilter) {
    case RoomFilter::Status:
        kind = QStringLiteral("Status");
        value = m_listValue;
        break;
    case RoomFilter::Type:
        kind = QStringLiteral("Tipe");
        value = m_listValue;
        break;
    case RoomFilter::Location:
        kind = QStringLiteral("Lokasi");
        value = m_listValue;
        break;
    case RoomFilter::All:
        break;
    }
    P1->setValue(0);
    // A progress bar whose minimum and maximum are both 0 shows a busy state, so an empty list
    // gets a maximum of 1.
    P1->setMaximum(std::max(1, int(worksheet.size())));
    P1->show();
    platform::guarded(this, [&] {
        const platform::Report report = records::housekeepingWorksheet(
            core::hotelDb(), worksheet, kind, value, [this](int written) { P1->setValue(written); });
        // Hidden before the preview opens; the second call, after guarded, covers an error that
        // leaves the block early.
        P1->hide();
        report.preview(this);
    });
    P1->hide();
}

} // namespace rooms
