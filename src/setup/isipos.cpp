/*
 * Builds and runs the window in which a revenue account, or a package made up of several accounts,
 * is entered or edited. The constructor makes the controls first, then lays them out and connects
 * them; later startAdd() or setRecord() chooses the mode. A single account travels through
 * record() into saveNew() or saveChanges(), while a package has its own buttons, which collect
 * items in the database and then submit or update the header. The picked chart account, room type
 * and travel live in members, and their boxes only display them. m_loaded holds the row as opened,
 * and both update paths need it.
 */
#include "setup/isipos.h"

#include "core/connection.h"
#include "handoffs/Dperkiraan_sok.h"
#include "handoffs/tipekamar.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"
#include "records/recorduse.h"
#include "records/taxservice.h"
#include "records/textlengths.h"
#include "platform/twips.h"
#include "setup/packages.h"
#include "setup/pospendapatan.h"
#include "setup/tipekamar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <exception>
#include <stdexcept>

namespace setup {

using platform::button;
using platform::check;
using platform::field;
using platform::label;
using platform::named;

// Also the object name of the window and the name given to the pickers in PickFor.
const QString isipos::Name = QStringLiteral("isipos");

namespace {

// References, not copies: binding one does not read the string, so it does not matter whether the
// other source file has initialised its constant yet.
const QString &RevenueAccountList = pospendapatan::Name;
const QString &RoomTypes = tipekamar::Name;
const QString &ChartOfAccounts = handoffs::windows::Dperkiraan_sok;
const QString &Pesan = platform::texts::PESAN;
const QString &PesanNotice = platform::texts::Pesan;

// In twips (1440 to the inch), one per grid column. The first column has width 0 and so takes no
// room; the last four widths, 1500 to 1600, belong to money columns 3 to 6.
const QList<int> ItemWidths = {0, 1000, 3400, 1500, 1000, 1000, 1600};

// A box counts as unfilled when it holds only blanks or the "-" that resetForNext() writes, so " -
// " is unfilled too.
bool emptyOrDash(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("-");
}

bool isEnter(const QEvent *event)
{
    // The type must be tested before the cast below, since the filter receives events of other
    // classes as well.
    if (event->type() != QEvent::KeyPress)
        return false;
    // Key_Return is the main key and Key_Enter the one on the number pad; both count.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A frame whose options stand side by side; addOption() adds them in order.
QGroupBox *optionRow(QWidget *parent, const char *name, const QString &caption)
{
    // Radio buttons with the same parent exclude one another, so giving each question its own
    // group box keeps its answers independent of the other frames.
    auto *group = platform::named(new QGroupBox(caption, parent), name);
    auto *row = new QHBoxLayout(group);
    row->addStretch();
    return group;
}

// Works only on a frame from optionRow(): the cast relies on its QHBoxLayout, and the position
// relies on the stretch being the last entry. With only the stretch there the count is 1 and the
// first option goes in at 0; the second finds a count of 2 and goes in at 1.
QRadioButton *addOption(QGroupBox *frame, const char *name, const QString &caption)
{
    auto *o = platform::named(new QRadioButton(caption, frame), name);
    auto *row = static_cast<QHBoxLayout *>(frame->layout());
    row->insertWidget(row->count() - 1, o); // before the stretch
    return o;
}

} // namespace

isipos::isipos(QWidget *parent) : EntryWindow(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Add Revenue Account"));

    buildAccountBoxes();
    buildRateFrame();

    Label13 = label(this, QString(), "Label13");
    Label13->hide();
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command2 = button(this, "Command2", QStringLiteral("Update"));
    Command3 = button(this, "Command3", QStringLiteral("Exit"));

    text4->setToolTip(QStringLiteral("Masukkan nilai dasar (default) yang secara otomatis muncul saat POS ini dipilih "
                                     "( catatan: Anda bisa merubahnya saat transaksi)"));
    Option1->setToolTip(QStringLiteral("Pilih Plus jika pos ini menambah jumlah tagihan tamu"));
    Option2->setToolTip(
        QStringLiteral("Pilih Minus Jika Pos ini mengurangi tagihan tamu , Contoh : Pembayaran atau deposit"));
    Check2->setToolTip(
        QStringLiteral("Beri tanda centang pada service jika harga yang di tagihkan masih di tambah service 10%"));

    // Must come before buildLayout(), which places Frame9, and before connectControls(), which
    // connects the package buttons and Combo1.
    buildPackageFrame();
    buildLayout();

    setKeyField(Text1);
    setButtons({.add = Command1, .update = Command2, .exit = Command3});
    setListWindows({RevenueAccountList});
    setSavedMessage(platform::texts::Saved);
    platform::EntryKeys::of(this)
        .enterMovesOn({Text3, Combo1, tketerangan, tnilai})
        .selectOnFocus({Text1, Text2, Text3, text4, tnilai})
        .acceptDigits({text4, tnilai}, QStringLiteral("-."));
    // Enter in these checks, formats or picks before it moves on.
    for (QLineEdit *f : {Text1, Text2, text4, tposkode, tketerangan})
        f->installEventFilter(this);

    // Connected only after the boxes have their starting states, so building the window triggers
    // neither the tax rules nor packageMode(), which would reach for the database.
    wireInterlocks();
    connectControls();
}

// The account's code, names, chart account, kind and its option rows.
void isipos::buildAccountBoxes()
{
    Label1 = titleBand(this, "Label1", QStringLiteral("Revenue Account"));
    Text1 = field(this, "Text1");
    Text1->setMaxLength(PostingCodeLength);
    Text2 = field(this, "Text2");
    Text2->setMaxLength(records::DescriptionLength);
    tposkode = field(this, "tposkode");
    tposkode->setReadOnly(true);
    tposdesc = field(this, "tposdesc");
    tposdesc->setReadOnly(true);
    tposdesc->setAccessibleName(QStringLiteral("COA Description"));
    Command4 = button(this, "Command4", QStringLiteral("Select"));
    Text3 = field(this, "Text3");
    Check3 = check(this, "Check3", QStringLiteral("Active"));
    // Ticked although hidden: record() reads this box for aktif, and the user of a new account
    // does not see it.
    Check3->setChecked(true);
    Check3->hide();
    Frame8 = optionRow(this, "Frame8", QString());
    Option11 = addOption(Frame8, "Option11", QStringLiteral("Single Pos"));
    Option12 = addOption(Frame8, "Option12", QStringLiteral("Package (Paket)"));
    Option11->setChecked(true);
    txtTypeRoom = field(this, "txtTypeRoom");
    txtTypeRoom->setReadOnly(true);
    cmdType = button(this, "cmdType", QStringLiteral("Select"));
    Frame4 = optionRow(this, "Frame4", QStringLiteral("Revenue Group"));
    Option5 = addOption(Frame4, "Option5", QStringLiteral("Room"));
    Option13 = addOption(Frame4, "Option13", QStringLiteral("FB"));
    Option6 = addOption(Frame4, "Option6", QStringLiteral("Other"));
    Option5->setChecked(true);
    Frame2 = optionRow(this, "Frame2", QStringLiteral("Transaction Type"));
    Option1 = addOption(Frame2, "Option1", QStringLiteral("( + ) Plus"));
    Option2 = addOption(Frame2, "Option2", QStringLiteral("( - ) Minus"));
    Option1->setChecked(true);
    Frame3 = optionRow(this, "Frame3", QStringLiteral("Payment"));
    Option4 = addOption(Frame3, "Option4", QStringLiteral("Yes"));
    Option3 = addOption(Frame3, "Option3", QStringLiteral("No"));
    Option4->setChecked(true);
    Frame5 = optionRow(this, "Frame5", QStringLiteral("Account Receivable"));
    Option7 = addOption(Frame5, "Option7", QStringLiteral("Yes"));
    Option8 = addOption(Frame5, "Option8", QStringLiteral("No"));
    Option7->setChecked(true);
    Frame6 = optionRow(this, "Frame6", QStringLiteral("Point Of Sales"));
    Option9 = addOption(Frame6, "Option9", QStringLiteral("Yes"));
    Option10 = addOption(Frame6, "Option10", QStringLiteral("No"));
    // The other Yes/No frames start on Yes; this one starts on No.
    Option10->setChecked(true);
}

// The default rate with its tax and service checks.
void isipos::buildRateFrame()
{
    Frame7 = named(new QGroupBox(QStringLiteral("Rate, Tax and Service"), this), "Frame7");
    text4 = field(Frame7, "text4", QStringLiteral("0.00"));
    text4->setAlignment(Qt::AlignRight);
    Check6 = check(Frame7, "Check6", QStringLiteral("Add Tax 10%"));
    Check1 = check(Frame7, "Check1", QStringLiteral("Add Tax 11%"));
    Check2 = check(Frame7, "Check2", QStringLiteral("Add Service 10%"));
    Check4 = check(Frame7, "Check4", QStringLiteral("Included "));
    Frame10 = optionRow(Frame7, "Frame10", QString());
    Option14 = addOption(Frame10, "Option14", QStringLiteral("Tax + Srv  21%"));
    Option15 = addOption(Frame10, "Option15", QStringLiteral("Tax 10%"));
    Option14->setChecked(true);
    // Matches Check4, which starts unticked: the two options in this frame matter only for an
    // included price, and the rule in wireInterlocks() shows them when it is ticked.
    Frame10->setEnabled(false);
    Frame10->hide();
    Check5 = check(Frame7, "Check5", QStringLiteral("User Can't Change the Rate"));
}

void isipos::connectControls()
{
    // A room type can be picked only for the Room group. The controls start enabled, which agrees
    // with Option5 being preselected before this connection exists.
    connect(Option5, &QRadioButton::toggled, this, [this](bool room) {
        cmdType->setEnabled(room);
        txtTypeRoom->setEnabled(room);
    });
    connect(cmdType, &QPushButton::clicked, this,
            [] { platform::windows().show(RoomTypes, platform::PickFor{Name}); });
    connect(Command4, &QPushButton::clicked, this, &isipos::chooseAccount);
    connect(Option12, &QRadioButton::toggled, this, [this](bool on) { packageMode(on); });
    // Fires for program changes as well as clicks, so filling the list in load() also runs it. The
    // guard is needed because chooseComponent() queries the database and lets its exceptions
    // through, and they must not escape into Qt's event loop.
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this] { platform::guarded(this, [this] { chooseComponent(); }); });
    connect(Command5, &QPushButton::clicked, this, &isipos::addItem);
    connect(Command8, &QPushButton::clicked, this, &isipos::submitPackage);
    connect(Command6, &QPushButton::clicked, this, &isipos::updatePackage);
    connect(Command7, &QPushButton::clicked, this, &QWidget::close);
    // Runs when the room type picker hands back a choice. record() takes m_roomType, not the text
    // of the box, so both must be set together.
    onHandoff<handoffs::tipekamarChosen>([this](const handoffs::tipekamarChosen &type) {
        m_roomType = type.group;
        txtTypeRoom->setText(type.group);
    });
    // The account code and its description arrive together and are kept together in members,
    // because record() saves those and not the two read-only boxes. Focus goes back to the button
    // that opened the picker.
    onHandoff<handoffs::Dperkiraan_sokChosen>([this](const handoffs::Dperkiraan_sokChosen &account) {
        m_perkiraan = account.perkiraan;
        m_deskripsi = account.deskripsi;
        tposkode->setText(account.perkiraan);
        tposdesc->setText(account.deskripsi);
        Command4->setFocus();
    });
}

void isipos::buildLayout()
{
    auto *form = new QGridLayout;
    int row = 0;
    // Each call uses up one grid row, so the order of the calls is the order on screen.
    const auto addRow = [&](const QString &caption, QWidget *a) {
        platform::addCaptionedRow(form, row++, label(this, caption), {a}, 2);
    };
    addRow(QStringLiteral("Id"), Text1);
    addRow(QStringLiteral("Name"), Text2);
    auto *account = new QHBoxLayout;
    account->addWidget(tposkode, 1);
    account->addWidget(tposdesc, 2);
    // The caption, the pair of boxes and the button share one grid row; only the last of the three
    // calls advances the counter.
    form->addWidget(label(this, QStringLiteral("COA (Corvantis Acc)")), row, 0);
    form->addLayout(account, row, 1);
    form->addWidget(Command4, row++, 2);
    addRow(QStringLiteral("Sort"), Text3);
    form->addWidget(Check3, row++, 1);
    form->addWidget(Frame8, row++, 1, 1, 2);

    auto *other = new QGroupBox(QStringLiteral("Other Setup"), this);
    auto *otherRows = new QGridLayout(other);
    otherRows->addWidget(label(other, QStringLiteral("Room Type")), 0, 0);
    otherRows->addWidget(txtTypeRoom, 0, 1);
    otherRows->addWidget(cmdType, 0, 2);
    otherRows->addWidget(Frame4, 1, 0, 1, 3);
    otherRows->addWidget(Frame2, 2, 0, 1, 3);
    otherRows->addWidget(Frame3, 3, 0, 1, 3);
    otherRows->addWidget(Frame5, 4, 0, 1, 3);
    otherRows->addWidget(Frame6, 5, 0, 1, 3);

    auto *rates = new QGridLayout(Frame7);
    rates->addWidget(label(Frame7, QStringLiteral("Rate")), 0, 0);
    rates->addWidget(text4, 0, 1);
    rates->addWidget(Check6, 1, 0, 1, 2);
    rates->addWidget(Check1, 2, 0, 1, 2);
    rates->addWidget(Check2, 3, 0, 1, 2);
    rates->addWidget(Check4, 4, 0, 1, 2);
    rates->addWidget(Frame10, 5, 0, 1, 2);
    rates->addWidget(Check5, 6, 0, 1, 2);
    // Rows 0 to 6 are in use, so the empty row 7 takes the spare height and keeps the checks
    // together at the top.
    rates->setRowStretch(7, 1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(other, 1);
    middle->addWidget(Frame7, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1); // Update takes Add's place
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addLayout(middle);
    layout->addWidget(Frame9);
    layout->addWidget(Label13);
    layout->addLayout(buttons);
}

// Builds the frame for composing a package: one line for the next item, the list of items and
// their sums. The frame stays hidden until packageMode(), startAdd() or setRecord() shows it.
void isipos::buildPackageFrame()
{
    Frame9 = named(new QGroupBox(this), "Frame9");
    Label8 = label(Frame9, QStringLiteral("Add Package"), "Label8");
    QFont bold = Label8->font();
    bold.setBold(true);
    Label8->setFont(bold);
    Combo1 = named(new QComboBox(Frame9), "Combo1");
    Combo1->setMinimumWidth(platform::twipsToPixels(1500));
    // Shows the component code that chooseComponent() found; hidden, and addItem() sends
    // m_component rather than this text.
    tkode = field(Frame9, "tkode");
    tkode->hide();
    tketerangan = field(Frame9, "tketerangan", QStringLiteral("-"));
    tnilai = field(Frame9, "tnilai", QStringLiteral("0.00"));
    tnilai->setAlignment(Qt::AlignRight);
    CheckPriority = check(Frame9, "CheckPriority", QStringLiteral("Priority"));
    CheckPriority->setChecked(true);
    ttax = field(Frame9, "ttax");
    tservice = field(Frame9, "tservice");
    ttotal = field(Frame9, "ttotal");
    // These hold the tax, service and total of the item added last; the user sees the figures in
    // the grid and the sums instead.
    for (QLineEdit *f : {ttax, tservice, ttotal})
        f->hide();
    FlexGrid = named(new platform::Grid(Frame9), "FlexGrid");
    FlexGrid->setMoneyColumns({3, 4, 5, 6});
    FlexGrid->setHeadings(packageGridHeadings());
    FlexGrid->setColumnWidthsTwips(ItemWidths);
    txtnilai = field(Frame9, "txtnilai", QStringLiteral("0.00"));
    txtservice = field(Frame9, "txtservice", QStringLiteral("0.00"));
    txttax = field(Frame9, "txttax", QStringLiteral("0.00"));
    txttot = field(Frame9, "txttot", QStringLiteral("0.00"));
    for (QLineEdit *f : {txtnilai, txtservice, txttax, txttot}) {
        f->setReadOnly(true);
        f->setAlignment(Qt::AlignRight);
    }
    // The package line's boxes stand under the frame's heading, and its
    // sums under the list, with no caption of their own.
    for (auto [box, name] : {std::pair{tketerangan, "Package Remark"}, std::pair{tnilai, "Package Amount"},
                             std::pair{txtnilai, "Total Amount"}, std::pair{txtservice, "Total Service"},
                             std::pair{txttax, "Total Tax"}, std::pair{txttot, "Total"}})
        box->setAccessibleName(QString::fromLatin1(name));
    Command5 = button(Frame9, "Command5", QStringLiteral("Add"));
    Command6 = button(Frame9, "Command6", QStringLiteral("Update"));
    Command8 = button(Frame9, "Command8", QStringLiteral("Submit"));
    Command7 = button(Frame9, "Command7", QStringLiteral("Exit"));
    // Update and Submit both start hidden, since the mode is not known yet: startAdd() shows
    // Submit, and setRecord() shows Update for a stored package.
    Command6->hide();
    Command8->hide();

    auto *item = new QHBoxLayout;
    item->addWidget(Combo1);
    item->addWidget(tkode);
    item->addWidget(tketerangan, 2);
    item->addWidget(tnilai, 1);
    item->addWidget(CheckPriority);
    item->addWidget(ttax);
    item->addWidget(tservice);
    item->addWidget(ttotal);
    item->addWidget(Command5);
    auto *sums = new QHBoxLayout;
    sums->addStretch();
    for (QLineEdit *f : {txtnilai, txtservice, txttax, txttot})
        sums->addWidget(f);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command6); // Submit takes Update's place
    buttons->addWidget(Command8);
    buttons->addWidget(Command7);
    auto *layout = new QVBoxLayout(Frame9);
    layout->addWidget(Label8);
    layout->addLayout(item);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(sums);
    layout->addLayout(buttons);
    Frame9->hide();
    platform::setTabChain({Combo1, tketerangan, tnilai, CheckPriority, Command5});
}

// Keeps the four rate boxes in a combination that record() can express. Check1 implies Check2 and
// excludes Check6 and Check4; Check4 excludes the other three; Check6 may stand with or without
// Check2. That leaves six states: none, Check2, Check6, Check6 with Check2, Check1 with Check2,
// and Check4 alone.
void isipos::wireInterlocks()
{
    // toggled reports changes only, from a click or from the program: a box
    // set by another's rule runs its own rule exactly when its state changes.
    connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
        // Unticking 11% leaves service as it is, so service alone remains a valid choice.
        if (!ticked)
            return;
        // If Included was on, this also clears it, through the rule of Check2, and that in turn
        // hides Frame10.
        Check2->setChecked(true);
        Check6->setChecked(false);
        Check1->setChecked(true); // clearing 10 % may have cleared it on the way
    });
    // Works in both directions: service on rules out an included price, and service off takes the
    // 11% tax with it, because that tax is kept only together with service.
    connect(Check2, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            Check4->setChecked(false);
        else
            Check1->setChecked(false);
    });
    connect(Check4, &QCheckBox::toggled, this, [this](bool ticked) {
        // Clearing Check6 runs its rule, which unticks Check4 again, so the tick has to be
        // restored last. Starting from Check6 on: tick Check4, Check6 goes off, Check4 goes off
        // and hides Frame10, then Check4 comes back on and shows it.
        if (ticked) {
            Check1->setChecked(false);
            Check2->setChecked(false);
            Check6->setChecked(false);
            Check4->setChecked(true);
        }
        // Uses the state this call was started with. In the nested case above, the outer call ends
        // with true, the same as the box, so the frame and the box agree.
        Frame10->setEnabled(ticked);
        Frame10->setVisible(ticked);
    });
    // Runs on ticking and on unticking alike, which is why the rule of Check1 has to set its own
    // box again after clearing this one.
    connect(Check6, &QCheckBox::toggled, this, [this] {
        Check1->setChecked(false);
        Check4->setChecked(false);
    });
}

// Turns the window into a row without checking anything: refusals are left to the functions that
// save it. The chart account, room type and travel come from members, the rest from the controls.
RevenueAccount isipos::record() const
{
    RevenueAccount a;
    a.kode = Text1->text();
    a.keterangan = Text2->text();
    a.perkiraan = m_perkiraan;
    a.deskripsi = m_deskripsi;
    a.urut = Text3->text();
    // Holds no value when the text cannot be read as an amount, which is different from an amount
    // of zero.
    a.nilai = records::parseAmountBox(text4->text());
    const auto yn = [](bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); };
    a.jenis = Option1->isChecked() ? QStringLiteral("+") : QStringLiteral("-");
    // Three states: "Y" for 11%, "S" for 10%, "N" for neither. The interlocks never leave both
    // boxes ticked, so the order of the tests does not hide a choice.
    a.tax = Check1->isChecked() ? QStringLiteral("Y") : Check6->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    a.service = yn(Check2->isChecked());
    // Option14 and Option15 count only while Check4 is ticked. With Check4 on and Option15 chosen
    // the result is "T"; with Check4 off it is "N", whichever option is still marked.
    a.include = !Check4->isChecked() ? QStringLiteral("N") : Option14->isChecked() ? QStringLiteral("Y") : QStringLiteral("T");
    a.aktif = yn(Check3->isChecked());
    a.kas = yn(Option4->isChecked());
    // "Y" is Room, "F" is FB and "N" is Other; setRecord() maps them back.
    a.pendapatan = Option5->isChecked() ? QStringLiteral("Y") : Option13->isChecked() ? QStringLiteral("F") : QStringLiteral("N");
    a.piutang = yn(Option7->isChecked());
    a.pos = yn(Option9->isChecked());
    a.lock = yn(Check5->isChecked());
    a.Type = m_roomType;
    a.travel = m_travel;
    return a;
}

// Shows a stored row and switches the package controls to editing. The chart account, room type
// and travel must go into their members as well as their boxes, or the next save would write the
// values of the row shown before.
void isipos::setRecord(const RevenueAccount &a)
{
    // Kept unchanged while the user edits, because both update functions are given the row as it
    // was opened along with the new values.
    m_loaded = a;
    Frame8->hide(); // the kind of a stored code does not change
    platform::showStored(Text1, a.kode, PostingCodeLength);
    platform::showStored(Text2, a.keterangan, records::DescriptionLength);
    m_perkiraan = a.perkiraan;
    m_deskripsi = a.deskripsi;
    m_roomType = a.Type;
    tposkode->setText(a.perkiraan);
    tposdesc->setText(a.deskripsi);
    Text3->setText(a.urut);
    txtTypeRoom->setText(a.Type);
    text4->setText(a.nilai ? a.nilai->standard() : QStringLiteral("0.00"));

    // In this order, each box's rule running as it goes: a stored tax "Y"
    // with service "N" ends with both cleared.
    (a.jenis == QLatin1String("+") ? Option1 : Option2)->setChecked(true);
    if (a.tax == QLatin1String("Y")) {
        Check1->setChecked(true);
    } else if (a.tax == QLatin1String("S")) {
        Check6->setChecked(true);
    } else {
        Check1->setChecked(false);
        Check6->setChecked(false);
    }
    Check2->setChecked(a.service == QLatin1String("Y"));
    if (a.include == QLatin1String("Y") || a.include == QLatin1String("T")) {
        // Ticking this runs its rule and clears both taxes and service, so an included price ends
        // with those three boxes off whatever was set just above. It therefore has to come after
        // them.
        Check4->setChecked(true);
        Frame10->setEnabled(true);
        (a.include == QLatin1String("Y") ? Option14 : Option15)->setChecked(true);
    } else {
        Check4->setChecked(false);
        Frame10->setEnabled(false);
    }
    Check3->setChecked(a.aktif == QLatin1String("Y"));
    Check5->setChecked(a.lock == QLatin1String("Y"));
    (a.kas == QLatin1String("Y") ? Option4 : Option3)->setChecked(true);
    // "Y" and "N" are matched by name and everything else, "F" included, selects FB, so a row with
    // some other value would be saved back as "F".
    if (a.pendapatan == QLatin1String("Y"))
        Option5->setChecked(true);
    else if (a.pendapatan == QLatin1String("N"))
        Option6->setChecked(true);
    else
        Option13->setChecked(true);
    (a.piutang == QLatin1String("Y") ? Option7 : Option8)->setChecked(true);
    (a.pos == QLatin1String("Y") ? Option9 : Option10)->setChecked(true);

    Check3->show();
    m_travel = a.travel;
    Label13->setText(a.travel);

    // A package shows its stored items; they cannot be changed here.
    const bool package = a.paket == QLatin1String("P");
    // Set directly and not by way of Option12, whose signal would run packageMode(), clear the
    // work rows and list the items being composed instead of the stored ones.
    Frame9->setVisible(package);
    Command5->hide();
    Command8->hide();
    Command6->setVisible(package);
    if (package)
        isi_dataasli();
}

// Prepares the window for a new code belonging to the given travel. It does not clear the boxes
// itself.
void isipos::startAdd(const QString &travel)
{
    // Without a loaded row, saveChanges() and updatePackage() throw instead of writing over the
    // account edited before.
    m_loaded.reset();
    m_travel = travel;
    Label13->setText(travel);
    Frame8->show();
    Check3->hide();
    // The Single/Package choice may still stand from earlier, so the frame follows the option
    // instead of being hidden outright.
    Frame9->setVisible(Option12->isChecked());
    Command5->show();
    Command6->hide();
    Command8->show();
    setAddMode();
}

// Fills the component list, and must run after the constructor has connected Combo1, since that
// signal fills the item line. A second call would append the codes again. If the query fails the
// list stays empty and no component is chosen.
void isipos::load()
{
    QStringList codes;
    platform::guarded(this, [&] { codes = packageComponentCodes(core::hotelDb()); });
    Combo1->addItems(codes); // the first one is chosen, and fills the item
}

void isipos::packageMode(bool on)
{
    Frame9->setVisible(on);
    if (!on)
        return; // the items stay
    // Each switch to Package starts from an empty work list, so items left from a package that was
    // not submitted do not end up in the next one. The list is read again even when clearing
    // fails.
    platform::guarded(this, [] { clearPackageWork(core::hotelDb()); });
    isi_data();
}

// Copies the chosen component's defaults into the item line, overwriting any remark or amount
// typed there. Exceptions go to the caller, which guards the call.
void isipos::chooseComponent()
{
    const auto code = records::findPostingCode(core::hotelDb(), Combo1->currentText().trimmed());
    if (!code) {
        // No component chosen any more: Add finds none.
        m_component.clear();
        tkode->clear();
        return;
    }
    m_component = code->kode;
    tkode->setText(code->kode);
    tketerangan->setText(code->keterangan);
    // The box becomes the item's fixed flag in addItem(): a component with pendapatan "Y" starts
    // unticked, any other starts ticked.
    tnilai->setText(code->nilai.standard());
    // A room-revenue account is the remainder unless the user says otherwise.
    CheckPriority->setChecked(code->pendapatan != QLatin1String("Y"));
}

void isipos::isi_data()
{
    showItems(false);
}

void isipos::isi_dataasli()
{
    showItems(true);
}

// Shared by the two modes: the stored items of a saved package, or those composed so far for the
// code in Text1. Text1 must therefore hold the code before this is called, as setRecord() makes
// sure.
void isipos::showItems(bool stored)
{
    PackageItems items;
    // The widgets are touched only after the read has succeeded; on failure the grid and the sums
    // both keep what they showed, so they still belong together.
    if (!platform::guarded(this, [&] {
            items = stored ? storedPackageItems(core::hotelDb(), Text1->text())
                           : composedPackageItems(core::hotelDb(), Text1->text());
        }))
        return;
    FlexGrid->fill(items.rows);
    txtnilai->setText(items.nilai.standard());
    txtservice->setText(items.service.standard());
    txttax->setText(items.tax.standard());
    txttot->setText(items.total.standard());
}

// Adds the item line to the package being composed. The checks run from cheap to costly: code and
// name, ceiling, readable amount, not zero, and only then the database. Each refusal leaves the
// typed values in place.
void isipos::addItem()
{
    if (emptyOrDash(Text1->text()) || emptyOrDash(Text2->text())) {
        platform::notice(QStringLiteral(" Lengkapi data Kode package terlebih dahulu ... "), QString(), this);
        return;
    }
    if (platform::refuseAmountAboveCeiling(tnilai, this))
        return;
    const std::optional<platform::Money> typed = records::parseAmountBox(tnilai->text());
    if (!typed) {
        platform::notice(platform::texts::AmountRequired, PesanNotice, this);
        tnilai->setFocus();
        return;
    }
    if (typed->isZero()) {
        platform::notice(QStringLiteral(" jumlah harus diisi... "), QString(), this);
        return;
    }
    // Only the display is rounded here: for a typed 1500.4 the box shows 1500, while item.amount
    // below still carries 1500.4.
    tnilai->setText(typed->roundedToWhole().standard());
    PackageItem item;
    item.kodePak = Text1->text();
    item.kode = m_component;
    item.keterangan = tketerangan->text();
    item.fixed = CheckPriority->isChecked();
    item.amount = *typed;
    PackageItemSplit split;
    // addPackageItem() overwrites this starting value; when it throws, the method returns before
    // the value is looked at.
    PackageItemOutcome outcome = PackageItemOutcome::NoComponent;
    if (!platform::guarded(this, [&] { outcome = addPackageItem(core::hotelDb(), item, &split); },
                           platform::texts::AddFailed))
        return;
    if (outcome == PackageItemOutcome::NoComponent) {
        platform::notice(platform::texts::Incomplete, QString(), this);
        return;
    }
    // An inclusive amount leaves its base in the box; any other its rounded self.
    tnilai->setText(split.base.standard());
    ttax->setText(split.tax.standard());
    tservice->setText(split.service.standard());
    ttotal->setText(split.total.standard());
    // Reads the list back from the database, so the grid and sums include the new item as it was
    // recorded there.
    isi_data();
    Combo1->setFocus();
}

// Saves the composed package under the code in Text1. Only the header is passed, because addItem()
// has already put the items in the database.
void isipos::submitPackage()
{
    PackageHeader header;
    header.kode = Text1->text();
    header.keterangan = Text2->text();
    header.urut = Text3->text();
    header.travel = m_travel;
    PackageSubmitOutcome outcome = PackageSubmitOutcome::Incomplete;
    // Receives the name of the missing travel or component, for the two outcomes that report one.
    QString gone;
    try {
        // The qualifier is needed: inside the class the plain name means this method, which hides
        // the free function.
        outcome = setup::submitPackage(core::hotelDb(), header, &gone);
    } catch (const std::exception &e) {
        platform::reportSaveFailure(this, e, platform::texts::AddFailed);
        return;
    }
    // Every refusal returns from inside the switch with the window as typed, so the user can
    // correct it and submit again; only Submitted gets past it.
    switch (outcome) {
    case PackageSubmitOutcome::CodeInUse:
        platform::notice(QStringLiteral("KODE POS tersebut sudah ada,\n     ganti kode yang lain! "), Pesan, this);
        Text1->setFocus();
        return;
    case PackageSubmitOutcome::NoItems:
        platform::notice(QStringLiteral(" Isi dahulu daftar isi package... "), QString(), this);
        return;
    case PackageSubmitOutcome::ReservedCode:
        platform::notice(QStringLiteral(" Kode tersebut tidak boleh digunakan, silahkan pilih yang lain"), QString(),
                         this);
        return;
    case PackageSubmitOutcome::Incomplete:
        platform::notice(platform::texts::Incomplete, QString(), this);
        return;
    case PackageSubmitOutcome::PartnerGone:
        sayPartnerGone(gone);
        return;
    case PackageSubmitOutcome::ComponentGone:
        platform::notice(records::recordGoneText(QStringLiteral("Kode ") + gone), QString(), this);
        return;
    case PackageSubmitOutcome::Submitted:
        break;
    }
    platform::notice(platform::texts::Saved, QString(), this);
    // Going back to Single Pos unticks Option12, and packageMode(false) then hides the package
    // frame. Its items are cleared when Package is chosen the next time.
    Option11->setChecked(true);
    resetForNext();
    Text1->setFocus();
    platform::windows().reload(RevenueAccountList);
}

// Writes only the header of an opened package: name, sort and active flag, along with its code.
// The items are shown but not sent.
void isipos::updatePackage()
{
    PackageHeader header;
    header.kode = Text1->text();
    header.keterangan = Text2->text();
    header.urut = Text3->text();
    header.aktif = Check3->isChecked();
    try {
        // Thrown inside the try block so that a missing row is reported in the same way as a
        // database failure.
        if (!m_loaded)
            throw std::runtime_error("no package was opened for Update");
        updatePackageHeader(core::hotelDb(), *m_loaded, header);
    } catch (const std::exception &e) {
        platform::reportSaveFailure(this, e, platform::texts::UpdateFailed);
        return;
    }
    // Reached only after a successful update; a failure returns above and keeps the window open.
    // The reload goes through the window registry and uses nothing of this window.
    close();
    platform::windows().reload(RevenueAccountList);
}

// Returns true only when the account was added. Each refusal shows its own message and returns
// false; database exceptions are not caught here and go to the caller.
bool isipos::saveNew()
{
    if (platform::refuseAmountAboveCeiling(text4, this))
        return false;
    // Taken once, so that the messages below name the same travel and account that the save was
    // tried with.
    const RevenueAccount account = record();
    switch (addRevenueAccount(core::hotelDb(), account, AccountingNames(namedAccountingFile()))) {
    case RevenueAddOutcome::Added:
        return true;
    case RevenueAddOutcome::CodeInUse:
        platform::notice(QStringLiteral("KODE POS tersebut sudah ada,\n     ganti kode yang lain! "), Pesan, this);
        Text1->setFocus();
        return false;
    case RevenueAddOutcome::ReservedCode:
        platform::notice(QStringLiteral(" Kode tersebut tidak boleh digunakan, silahkan pilih yang lain"), QString(), this);
        return false;
    case RevenueAddOutcome::Incomplete:
        platform::notice(platform::texts::Incomplete, QString(), this);
        return false;
    case RevenueAddOutcome::PartnerGone:
        sayPartnerGone(account.travel);
        return false;
    case RevenueAddOutcome::AccountGone:
        sayAccountGone(account.perkiraan);
        return false;
    }
    // Reached only if the outcome matches none of the cases; it then counts as not saved.
    return false;
}

// Like saveNew(), but it also passes the row as opened. There is no outcome for a code in use
// here, only for a travel or chart account that no longer exists.
bool isipos::saveChanges()
{
    if (!m_loaded)
        throw std::runtime_error("no revenue account was opened for Update");
    if (platform::refuseAmountAboveCeiling(text4, this))
        return false;
    const RevenueAccount account = record();
    switch (updateRevenueAccount(core::hotelDb(), *m_loaded, account, AccountingNames(namedAccountingFile()))) {
    case RevenueUpdateOutcome::Updated:
        return true;
    case RevenueUpdateOutcome::PartnerGone:
        sayPartnerGone(account.travel);
        return false;
    case RevenueUpdateOutcome::AccountGone:
        sayAccountGone(account.perkiraan);
        return false;
    }
    return false;
}

void isipos::sayPartnerGone(const QString &travel)
{
    platform::notice(records::recordGoneText(QStringLiteral("Travel ") + travel.trimmed()), QString(), this);
}

// The clerk picks another account: the window keeps everything else typed.
void isipos::sayAccountGone(const QString &perkiraan)
{
    platform::notice(records::recordGoneText(QStringLiteral("Perkiraan ") + perkiraan.trimmed()), QString(), this);
    Command4->setFocus();
}

// Prepares the boxes for the next new code, after a submitted package too. The "-" placeholders
// count as unfilled in addItem(), so a real code and name must be typed before items can be added.
void isipos::resetForNext()
{
    // The options, the rate, the account and the room type stay for the next code.
    platform::showStored(Text1, QStringLiteral("-"), PostingCodeLength);
    Text2->setText(QStringLiteral("-"));
    Text3->setText(QStringLiteral("-"));
    Option1->setChecked(true);
    // Ticking 11% brings service along and clears 10% and Included through the interlocks, so the
    // next code starts with tax "Y", service "Y" and include "N".
    Check1->setChecked(true);
    Check2->setChecked(true);
}

// Handles Enter in the boxes that need more than a plain move to the next field. What it handles
// it swallows by returning true, so the key does not act a second time; everything else goes to
// the base class, Enter in tketerangan included.
bool isipos::eventFilter(QObject *watched, QEvent *event)
{
    // Focus arrives before the mouse press that caused it is processed, and that press would place
    // the cursor itself. A zero timer waits until the press is done, and tying it to the box
    // cancels it if the box is destroyed first.
    if (watched == tketerangan && event->type() == QEvent::FocusIn) {
        // The cursor goes behind the text, once the click that gave the focus is handled.
        QTimer::singleShot(0, tketerangan, [this] {
            tketerangan->deselect();
            tketerangan->end(false);
        });
        return EntryWindow::eventFilter(watched, event);
    }
    if (!isEnter(event))
        return EntryWindow::eventFilter(watched, event);
    // While a package is being composed or shown, Enter in the name jumps to the item line; for a
    // single account it goes to the next field.
    if (watched == Text2 && Frame9->isVisible())
        Combo1->setFocus();
    else if (watched == Text2)
        platform::focusNextField(Text2);
    else if (watched == Text1)
        checkCode();
    else if (watched == text4)
        formatRate();
    else if (watched == tposkode)
        chooseAccount();
    else
        return EntryWindow::eventFilter(watched, event);
    return true;
}

// An early warning on Enter, before the rest is filled in. A code in use keeps the focus in Text1.
// If the lookup fails, inUse stays false and the user can go on, because saveNew() still refuses a
// code that is taken.
void isipos::checkCode()
{
    bool inUse = false;
    try {
        inUse = revenueCodeInUse(core::hotelDb(), Text1->text());
    } catch (const std::exception &e) {
        qWarning("isipos: code check failed: %s", e.what()); // Add checks again
    }
    if (inUse) {
        platform::notice(QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! "), Pesan, this);
        Text1->setFocus();
        return;
    }
    platform::focusNextField(Text1);
}

// Rewrites a readable amount in the standard form. Text that cannot be read stays as typed, and
// the focus moves on in both cases.
void isipos::formatRate()
{
    if (const auto rate = records::parseAmountBox(text4->text()))
        text4->setText(rate->standard());
    platform::focusNextField(text4);
}

// Serves both the Select button and Enter in tposkode. The choice comes back later through the
// handoff in connectControls(), so nothing is returned here.
void isipos::chooseAccount()
{
    platform::windows().show(ChartOfAccounts, platform::PickFor{Name});
    platform::windows().reload(ChartOfAccounts); // an open picker starts again from the first account
}

} // namespace setup
