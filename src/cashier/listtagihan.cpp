/*
 * Lists bills so that one can be chosen, either as the target for daily charges or as one side of
 * a bill transfer. The hand-off that opens the window decides which of three select buttons is
 * shown, and a double-click on a row presses that button. Clicks, keys, loading and searching all
 * go through pick(), which moves the grid's current row; the select handlers then read the bill
 * from that row. Each handler closes the window only after its choice was accepted, so a refused
 * one can be corrected in place.
 */
#include "cashier/listtagihan.h"

#include "cashier/billtransfer.h"
#include "cashier/split.h"
#include "cashier/tagihanrutin.h"
#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/listtagihan.h"
#include "handoffs/tagihanrutin.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cashier {

const QString listtagihan::Name = QStringLiteral("listtagihan");

using platform::button;
using platform::field;
using platform::named;
namespace Col = BillListCol;

namespace {

const QString SameFolioText = QStringLiteral(" Pilihan Anda sama , silahkan ulangi ... ");

// The bytes run blue, green, red: 0x8080FF has blue 80, green 80 and red FF, which gives light
// red.
constexpr std::uint32_t SelectColour = 0xFF8080; // light blue
constexpr std::uint32_t ExitColour = 0x8080FF;   // light red
constexpr std::uint32_t SearchFrameColour = 0x8080FF;

} // namespace

listtagihan::listtagihan(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Bill List"));
    // CustomizeWindowHint switches off the default title bar buttons, so only the hints named here
    // remain: a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Bill List"), QStringLiteral("MS Sans Serif"), 18);
    QPalette band = Label1->palette();
    band.setColor(QPalette::WindowText, QColor(255, 192, 192));
    Label1->setPalette(band);
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setMoneyColumns({Col::totaltagihan});
    FlexGrid->setMinimumSize(platform::twipsSize(6015, 3015));
    applyHeadings();

    Frame2 = named(new QGroupBox(QStringLiteral("Data Search"), this), "Frame2");
    // Without this the group box would not paint the Window colour set in its palette below.
    Frame2->setAutoFillBackground(true);
    QPalette framePalette = Frame2->palette();
    framePalette.setColor(QPalette::Window, platform::bgrColor(SearchFrameColour));
    Frame2->setPalette(framePalette);
    Option1 = named(new QRadioButton(QStringLiteral("By Name"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("By Room "), Frame2), "Option2");
    Option1->setChecked(true);
    Text1 = field(Frame2, "Text1", QString());
    Text3 = field(Frame2, "Text3", QString());
    Command3 = button(Frame2, "Command3", QStringLiteral("Search"));
    platform::colourButton(Command3, SelectColour);
    auto *searchLayout = new QHBoxLayout(Frame2);
    searchLayout->addWidget(Option1);
    searchLayout->addWidget(Text1);
    searchLayout->addWidget(Option2);
    searchLayout->addWidget(Text3);
    searchLayout->addWidget(Command3);
    // Each box is named by the option before it, which says what it searches.
    Text1->setAccessibleName(Option1->text().trimmed());
    Text3->setAccessibleName(Option2->text().trimmed());

    cmd_charge = button(this, "cmd_charge", QStringLiteral("Select"));
    cmdpilih1 = button(this, "cmdpilih1", QStringLiteral("Pilih"));
    cmdpilih2 = button(this, "cmdpilih2", QStringLiteral("Pilih"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmd_charge, cmdpilih1, cmdpilih2}) {
        platform::colourButton(b, SelectColour);
        b->setFixedSize(platform::twipsSize(975, 855));
        // All three start hidden; showOnly() reveals the one that fits the hand-off.
        b->hide();
        buttons->addWidget(b);
    }
    platform::colourButton(Command2, ExitColour);
    Command2->setFixedSize(platform::twipsSize(975, 855));
    buttons->addWidget(Command2);
    buttons->addStretch();

    Text2 = platform::hiddenField(this, "Text2");
    Text6 = platform::hiddenField(this, "Text6");
    Text4 = platform::hiddenField(this, "Text4");
    Text5 = platform::hiddenField(this, "Text5");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    setFixedSize(platform::twipsSize(6510, 6420));

    platform::EntryKeys::of(this).selectOnFocus({Text1, Text3});
    for (QLineEdit *box : {Text1, Text3})
        box->installEventFilter(this);

    connect(FlexGrid, &platform::Grid::rowClicked, this, &listtagihan::pick);
    connect(FlexGrid, &platform::Grid::rowKeyed, this, &listtagihan::pick);
    // The row is picked first because the button pressed by doubleClicked() works on the grid's
    // current row.
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, [this](int row) {
        pick(row);
        doubleClicked();
    });
    connect(Command3, &QPushButton::clicked, this, &listtagihan::search);
    connect(cmd_charge, &QPushButton::clicked, this, &listtagihan::routeCharges);
    connect(cmdpilih1, &QPushButton::clicked, this, [this] { fillSide(1); });
    connect(cmdpilih2, &QPushButton::clicked, this, [this] { fillSide(2); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // Keeps the stay and room whose charges are to be moved; routeCharges() reads them from
    // m_chargeTo, not from the hidden boxes.
    onHandoff<handoffs::listtagihanChargeTo>([this](const handoffs::listtagihanChargeTo &c) {
        showOnly(cmd_charge);
        m_chargeTo = c;
        Text4->setText(c.stay);
        Text5->setText(c.room);
    });
    // Side 2 shows cmdpilih2 and any other value cmdpilih1. The charge source of an earlier
    // opening is dropped, as it has no part in a transfer.
    onHandoff<listtagihanTransferSide>(
        [this](const listtagihanTransferSide &s) {
            m_chargeTo = {};
            showOnly(s.side == 2 ? cmdpilih2 : cmdpilih1);
        });
}

void listtagihan::load()
{
    isi_data();
    platform::centreOnScreen(this);
}

void listtagihan::applyHeadings()
{
    FlexGrid->setHeadings({QString(), QStringLiteral("No Kamar"), QStringLiteral("No tagihan"), QStringLiteral("Nama"),
                           QStringLiteral("Total "), QString()});
    FlexGrid->setColumnWidthsTwips({0, 800, 1300, 1900, 1600, 0});
}

// Replaces the list with the unfiltered one and picks its first row. A failed read returns early
// and leaves the former rows and pick in place.
void listtagihan::isi_data()
{
    platform::Rows rows;
    if (!platform::guarded(this, [&] { rows = billListRows(core::hotelDb()); }))
        return;
    FlexGrid->fill(rows);
    // With no rows, -1 makes pick() clear the hidden boxes, so they do not keep a bill that is no
    // longer listed.
    pick(FlexGrid->rowCount() > 0 ? 0 : -1);
}

// An opening shows its own select only, so a double-click never runs the
// select of an earlier opener.
void listtagihan::showOnly(QPushButton *select)
{
    for (QPushButton *b : {cmd_charge, cmdpilih1, cmdpilih2})
        b->setVisible(b == select);
}

// Makes a row the current one and copies its folio and room to the hidden boxes. A row outside 0
// to rowCount() - 1 clears the boxes and does not move the grid.
void listtagihan::pick(int row)
{
    if (row < 0 || row >= FlexGrid->rowCount()) {
        Text2->clear();
        Text6->clear();
        return;
    }
    FlexGrid->goToRow(row);
    Text2->setText(FlexGrid->text(row, Col::notagihan));
    Text6->setText(FlexGrid->text(row, Col::nokamar));
}

// Searches by the checked option with the text of its own box. When nothing matches, the list
// stays as it was and the focus returns to the box for another try; otherwise the matches replace
// the list and the first is picked.
void listtagihan::search()
{
    const bool byName = Option1->isChecked();
    if (!byName && !Option2->isChecked())
        return;
    QLineEdit *box = byName ? Text1 : Text3;
    platform::Rows rows;
    if (!platform::guarded(this, [&] {
            rows = searchBillList(core::hotelDb(), byName ? BillSearch::ByName : BillSearch::ByRoom, box->text());
        }))
        return;
    if (rows.isEmpty()) {
        platform::notice(platform::texts::NotFound, QString(), this);
        box->setFocus();
        return;
    }
    FlexGrid->fill(rows);
    pick(0);
    // Moves the focus out of the search box, so the next keys go to the list instead of starting
    // another search.
    FlexGrid->setFocus();
}

// Presses the select button that showOnly() left showing, so a double-click takes the same path as
// the button. Before the first hand-off all three are hidden and nothing happens.
void listtagihan::doubleClicked()
{
    for (QPushButton *b : {cmdpilih1, cmdpilih2, cmd_charge}) {
        // isHidden() asks about the button's own state, while isVisible() would also depend on the
        // window being on screen.
        if (!b->isHidden()) {
            b->click();
            return;
        }
    }
}

// Moves the charges of the stay in m_chargeTo to the bill in the current row, then tells
// TagihanRutin the new room, folio and stay along with the stay they came from. Without a current
// row it does nothing.
void listtagihan::routeCharges()
{
    const int row = FlexGrid->currentRow();
    if (row < 0 || row >= FlexGrid->rowCount())
        return;
    const QString room = FlexGrid->value(row, Col::nokamar).toString();
    const QString folio = FlexGrid->value(row, Col::notagihan).toString();
    const QString stay = FlexGrid->value(row, Col::notamu).toString();
    bool routed = false;
    if (!platform::guarded(this, [&] {
            routed = RouteDailyCharges(core::hotelDb(), core::LoginState::instance().actor(),
                                       m_chargeTo.stay.trimmed(), m_chargeTo.room, folio, room, stay);
        }, TransferFailedText))
        return;
    // A second way to fail: the call ran without an error but reported that nothing was routed. As
    // after an error, TagihanRutin is not told and the window stays open.
    if (!routed) {
        platform::notice(TransferFailedText, TransferFailedTitle, this);
        return;
    }
    platform::windows().deliver(TagihanRutin::Name, handoffs::TagihanRutinChargeTo{room, folio, stay, m_chargeTo.stay});
    close();
}

// Gives the current row's folio to the open split window as side 1 or 2. It does nothing when no
// row is current or that window is not open.
void listtagihan::fillSide(int side)
{
    const int row = FlexGrid->currentRow();
    if (row < 0 || row >= FlexGrid->rowCount())
        return;
    auto *transfer = platform::windows().find<split>(split::Name);
    if (!transfer)
        return;
    const QString folio = FlexGrid->value(row, Col::notagihan).toString();
    // Looks at the opposite side: filling side 1 compares with folioOf(2). If side 2 already holds
    // the chosen folio, the notice appears and neither side changes, so a bill is not transferred
    // to itself.
    if (folio == transfer->folioOf(side == 1 ? 2 : 1)) {
        platform::notice(SameFolioText, QString(), this);
        return;
    }
    transfer->fillSide(side, folio);
    close();
}

// Ties each search box to its option: entering a box checks the option, so Enter searches by the
// box in use. Focus events still go on to the base class, while Enter ends here.
bool listtagihan::eventFilter(QObject *watched, QEvent *event)
{
    // The test tells only Text1 from everything else, so it relies on the filter being installed
    // on Text1 and Text3 alone. Another filtered widget would check Option2 when it gets the
    // focus.
    if (event->type() == QEvent::FocusIn) {
        (watched == Text1 ? Option1 : Option2)->setChecked(true);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cashier
