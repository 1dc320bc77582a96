/*
 * Shows and edits the recurring daily charges of one stay or one reservation. A setup handoff
 * resets the window, reads the subject into m_subject, then fills the grid and the code list.
 * Choosing a code proposes an amount, Enter splits it into net, tax and service, and Add stores
 * that confirmed split; adding and deleting both end in a recalculation that renews the daily
 * total. The actions work from m_subject, m_chosenLine, m_choice, m_gross and m_split, while most
 * boxes merely mirror them, so a change to the subject has to update both.
 */
#include "cashier/tagihanrutin.h"

#include "cashier/confirmedsplit.h"
#include "cashier/daftartamu.h"
#include "cashier/dailyratecodes.h"
#include "cashier/dailyrates.h"
#include "cashier/listpaket.h"
#include "cashier/listtagihan.h"
#include "cashier/postingentry.h"
#include "core/activitylog.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "handoffs/daftartamu.h"
#include "handoffs/datatamu.h"
#include "handoffs/isireservasi.h"
#include "handoffs/listpaket.h"
#include "handoffs/listtagihan.h"
#include "handoffs/tagihanrutin.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/legend.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/postingcodes.h"
#include "records/taxservice.h"
#include "records/textlengths.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>

namespace cashier {

const QString TagihanRutin::Name = QStringLiteral("TagihanRutin");

using platform::button;
using platform::field;
using platform::label;
using platform::named;
namespace Col = records::DailyCol;

namespace {

const QString &GuestInHouse = handoffs::windows::datatamu;
const QString &CashierList = DaftarTamu::Name;
const QString &NightAudit = handoffs::windows::tutuphari;
const QString &PackageView = ListPaket::Name;
const QString &BillList = listtagihan::Name;

const QString PublishRateCaption = QStringLiteral("Publish Rate");
const QString ContractRateCaption = QStringLiteral("Contract Rate");
const QString &NoAmountTitle = platform::texts::Pesan;
const QString &SavedText = platform::texts::Saved;
const QString RecalculatedAllText = QStringLiteral(" Hitung ulang semua tamu selesai !");
const QString NoLinesText = QStringLiteral(" Tidak ada data ...");
const QString ConfirmDeleteText = QStringLiteral("Anda yakin ingin menghapus tagihan ini? ");
const QString ChooseLineText = QStringLiteral("Pilih dulu yang akan di hapus ");
const QString &NotFoundText = platform::texts::NoData;
const QString &NotFoundTitle = platform::texts::Pesan;
const QString EmptyListText = QStringLiteral(" Belum ada data ...");
const QString NoOtherReservationText = QStringLiteral(" Tidak ada reservasi lain dalam grup : ");
const QString ConfirmCopyText =
    QStringLiteral("Anda yakin ingin mengcopy daftar tagihan rutin ini ke semua data reservasi group ini? ");
const QString CopiedText = QStringLiteral(" Copy data selesai...");

const QString NoteText = QStringLiteral(
    "Daftar tagihan yang ada di sini, nanti secara otomatis akan ditagihkan kedalam tagihan, saat proses Tutup Hari");

constexpr std::uint32_t PackageColour = 0x80FF80;
// The hex digits run blue, green, red, so the 80 at the end is the red part; written the usual RGB
// way round it would come out dark blue.
constexpr std::uint32_t TotalColour = 0x000080; // dark red

// Headings and Widths are matched by position, eleven entries each, so a column added to one needs
// its partner in the other. A width of 0 keeps a column in the grid without showing it, as for the
// unnamed first one and the guest number.
const QStringList Headings = {QString(),
                              QStringLiteral("Invoice Number"),
                              QStringLiteral("Bill Number"),
                              QStringLiteral("Guest Number"),
                              QStringLiteral("ID "),
                              QStringLiteral("Price"),
                              QStringLiteral("Tax"),
                              QStringLiteral("Service"),
                              QStringLiteral("Total"),
                              QStringLiteral("Remark"),
                              QStringLiteral("User")};
const QList<int> Widths = {0, 1500, 1500, 0, 1100, 1400, 1100, 1100, 1500, 3550, 600};

} // namespace

// The order matters: the build steps create the controls that layOut and wireEvents then use, and
// resetToLoadState comes after both because it writes to nearly all of them. The window has no
// subject until a setup handoff reaches apply.
TagihanRutin::TagihanRutin(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Daily Rate"));

    QGridLayout *header = buildHeader();
    buildWorkFields();
    buildChargeTo();
    PostingEntryPanel *entry = buildEntry();
    QHBoxLayout *legend = buildList();
    QLabel *note = label(this, NoteText, "Label8");
    note->setWordWrap(true);
    QHBoxLayout *buttons = buildButtons();
    layOut(header, entry, legend, note, buttons);
    wireEvents();

    resetToLoadState();
    wireHandoffs();
}

QGridLayout *TagihanRutin::buildHeader()
{
    Text1 = platform::readOnlyField(this, "Text1", QString());
    Text2 = platform::readOnlyField(this, "Text2", QString());
    Text11 = platform::readOnlyField(this, "Text11", QString());
    Text15 = platform::readOnlyField(this, "Text15", QString());
    auto *header = new QGridLayout;
    header->addWidget(label(this, QStringLiteral("Room")), 0, 0);
    header->addWidget(Text1, 0, 1);
    header->addWidget(label(this, QStringLiteral("Name")), 1, 0);
    header->addWidget(Text2, 1, 1);
    header->addWidget(label(this, QStringLiteral("Travel / Corp")), 0, 2);
    header->addWidget(Text11, 0, 3);
    header->addWidget(label(this, QStringLiteral("Room Type")), 1, 2);
    header->addWidget(Text15, 1, 3);
    return header;
}

// These hidden controls mirror values for the window. The actions below take the same facts from
// members instead, for example the line to delete from m_chosenLine and not from Text7, so writing
// to one of these boxes does not change what an action does.
void TagihanRutin::buildWorkFields()
{
    Text3 = platform::hiddenField(this, "Text3");
    Text6 = platform::hiddenField(this, "Text6");
    txtGroupType = platform::hiddenField(this, "txtGroupType", QStringLiteral("GroupType"));
    Text12 = platform::hiddenField(this, "Text12");
    Text14 = platform::hiddenField(this, "Text14");
    txtnomor = platform::hiddenField(this, "txtnomor");
    Text7 = platform::hiddenField(this, "Text7");
    Text13 = platform::hiddenField(this, "Text13");
    Check1 = platform::check(this, "Check1", QStringLiteral("Reservasi"));
    Check1->hide();
    lblRes = label(this, QStringLiteral("-"), "lblRes");
    lblRes->hide();
}

void TagihanRutin::buildChargeTo()
{
    Frame1 = named(new QGroupBox(this), "Frame1");
    Text8 = platform::readOnlyField(Frame1, "Text8", QString());
    Text9 = platform::hiddenField(Frame1, "Text9");
    Text10 = platform::hiddenField(Frame1, "Text10");
    auto *charge = new QHBoxLayout(Frame1);
    charge->addWidget(label(Frame1, QStringLiteral("Bill Number")));
    charge->addWidget(Text8);
    charge->addWidget(Text9);
    charge->addWidget(Text10);
}

PostingEntryPanel *TagihanRutin::buildEntry()
{
    auto *entry = new PostingEntryPanel(this);
    // The entry controls and m_split are not created anywhere else in these build steps, so bind
    // has to run before the lines below and wireEvents touch them.
    entry->bind(Combo1, tkode, tketerangan, Text4, txttax, txtservice, Command1, m_split);
    // No caption stands beside the line's remark and amount.
    tketerangan->setAccessibleName(QStringLiteral("Remark"));
    Text4->setAccessibleName(QStringLiteral("Amount"));
    // The Daily Rate shows no tax or service: the lines carry them.
    txttax->hide();
    txtservice->hide();
    Label7 = label(this, ContractRateCaption, "Label7");
    lblangka = label(this, QString(), "lblangka");
    entry->layOutInRow(Label7, lblangka);
    return entry;
}

QHBoxLayout *TagihanRutin::buildList()
{
    Label6 = platform::titleBand(this, "Label6", QStringLiteral("Bill Details"));
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setMoneyColumns({Col::jumlah, Col::tax, Col::service, Col::TOTAL});
    applyHeadings();

    Text5 = field(this, "Text5", QString());
    Text5->setReadOnly(true);
    Text5->setAlignment(Qt::AlignRight);
    QPalette red = Text5->palette();
    red.setColor(QPalette::Text, platform::bgrColor(TotalColour));
    Text5->setPalette(red);
    auto *legend = new QHBoxLayout;
    platform::addLegend(legend, this, platform::bgrColor(0x00FF00), QStringLiteral(": Paket (Double Klik untuk lihat detailnya)"));
    platform::addLegend(legend, this, palette().color(QPalette::Window), QStringLiteral(": Single Pos"));
    legend->addStretch();
    legend->addWidget(label(this, QStringLiteral("Total :")));
    legend->addWidget(Text5);
    return legend;
}

QHBoxLayout *TagihanRutin::buildButtons()
{
    Command5 = button(this, "Command5", QStringLiteral("Delete"));
    Command6 = button(this, "Command6", QStringLiteral("Copy To Group"));
    cmdhitulap = button(this, "cmdhitulap", QStringLiteral("Recalculate"));
    cmdhitall = button(this, "cmdhitall", QStringLiteral("Recalculate All"));
    command4 = button(this, "command4", PublishRateCaption);
    Command3 = button(this, "Command3", QStringLiteral("Charge To"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command5, Command6, cmdhitulap, cmdhitall, command4, Command3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Command2);
    return buttons;
}

void TagihanRutin::layOut(QGridLayout *header, PostingEntryPanel *entry, QHBoxLayout *legend, QLabel *note,
                          QHBoxLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(Frame1);
    layout->addWidget(entry);
    layout->addWidget(Label6);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(legend);
    layout->addWidget(note);
    layout->addLayout(buttons);
    resize(platform::twipsSize(12000, 8000));
}

void TagihanRutin::wireEvents()
{
    // The window's own key handling is installed after the panel's rules,
    // so it sees each key of the amount box first.
    Combo1->installEventFilter(this);
    Label6->installEventFilter(this);
    Text4->installEventFilter(this);

    connect(Combo1, &QComboBox::activated, this, [this] { platform::guarded(this, [this] { chooseCode(); }); });
    // The mode button and the Space key in Combo1 both end in toggleMode, so the captions and the
    // code list change together whichever way the clerk takes.
    connect(command4, &QPushButton::clicked, this, &TagihanRutin::toggleMode);
    connect(Text4, &QLineEdit::textChanged, this, &TagihanRutin::echoAmount);
    // Delete acts on the line highlighted, reached by a click or the keys.
    connect(FlexGrid, &platform::Grid::rowClicked, this, &TagihanRutin::lineClicked);
    connect(FlexGrid, &platform::Grid::rowKeyed, this, &TagihanRutin::lineClicked);
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, &TagihanRutin::lineDoubleClicked);
    connect(Command3, &QPushButton::clicked, this, &TagihanRutin::chargeTo);
    connect(Command1, &QPushButton::clicked, this, &TagihanRutin::addCharge);
    connect(Command5, &QPushButton::clicked, this, &TagihanRutin::deleteCharge);
    connect(Command6, &QPushButton::clicked, this, &TagihanRutin::copyToGroup);
    connect(cmdhitulap, &QPushButton::clicked, this, [this] { RecalculateDailyRate(); });
    connect(cmdhitall, &QPushButton::clicked, this, &TagihanRutin::recalculateAll);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void TagihanRutin::wireHandoffs()
{
    onHandoff<handoffs::TagihanRutinSetup>([this](const handoffs::TagihanRutinSetup &s) { apply(s); });
    // The answer to chargeTo, which arrives later and may find another subject in the window. It
    // is matched on the stay number without regard to case or outer blanks. A window with no
    // number is refused first, since otherwise an empty forStay would match an empty subject.
    onHandoff<handoffs::TagihanRutinChargeTo>([this](const handoffs::TagihanRutinChargeTo &c) {
        // An answer for a stay this window no longer shows is not ours.
        if (m_subject.reservation || m_subject.number.isEmpty()
            || c.forStay.trimmed().compare(m_subject.number.trimmed(), Qt::CaseInsensitive) != 0)
            return;
        // The routing goes into the subject and into the boxes, so that m_subject stays the full
        // picture of the stay shown.
        m_subject.chargeToRoom = c.room;
        m_subject.chargeToFolio = c.folio;
        m_subject.chargeToStay = c.stay;
        Text8->setText(c.room);
        Text9->setText(c.folio);
        Text10->setText(c.stay);
    });
}

void TagihanRutin::load()
{
    applyHeadings();
    // The number in txtnomor is for display: addCharge does not pass it on with the entry. It is
    // fetched before setText runs, so a failed read leaves the former number standing.
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::RT)); });
}

void TagihanRutin::applyHeadings()
{
    FlexGrid->setHeadings(Headings);
    FlexGrid->setColumnWidthsTwips(Widths);
}

// Every field, flag and button as the window loads; the bill number drawn
// at load stays, since no line was written in between.
void TagihanRutin::resetToLoadState()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text6, Text11, Text15, Text12, Text8, Text9, Text10, tkode, Text14,
                           txttax, txtservice, Text7, Text13, Text5})
        box->clear();
    // The gross and the chosen line belong to the former subject. With m_chosenLine empty, Delete
    // asks for a new choice and cannot reach a line picked before the switch.
    m_gross = platform::Money();
    m_chosenLine.reset();
    txtGroupType->setText(QStringLiteral("GroupType"));
    Check1->setChecked(false);
    lblRes->setText(QStringLiteral("-"));
    Frame1->hide();
    // The flag and both captions are set directly and not through toggleMode, which would also
    // load the code list before the new subject is known.
    m_publish = false;
    Label7->setText(ContractRateCaption);
    command4->setText(PublishRateCaption);
    Combo1->clear();
    tketerangan->setText(QStringLiteral("-"));
    Text4->setReadOnly(false);
    Text4->setText(QStringLiteral("0.00"));
    // Has to follow the change of Text4: setting that text runs echoAmount, which writes the
    // amount into lblangka. Cleared any earlier, the label could end up showing a zero.
    lblangka->clear();
    lblangka->show();
    Command1->setEnabled(false);
    cmdhitulap->hide();
    cmdhitall->hide();
    Command6->show();
    // The Bill List picker routes a stay's charges; without it the button
    // has nothing to open.
    Command3->setEnabled(platform::windows().isRegistered(BillList));
    FlexGrid->clearRows();
}

void TagihanRutin::apply(const handoffs::TagihanRutinSetup &setup)
{
    // Runs before the subject is read, so nothing of the former one survives a failed read. It
    // also returns the window to contract mode, and tampillist at the end therefore loads the
    // contract codes first.
    resetToLoadState();
    // Emptied first so that a failed read leaves a blank subject behind, not the former guest's
    // numbers under cleared boxes.
    m_subject = DailyRateSubject{};
    if (!platform::guarded(this, [&] { m_subject = readDailyRateSubject(core::hotelDb(), setup); }))
        return;
    const DailyRateSubject &s = m_subject;
    Text1->setText(s.room);
    Text2->setText(s.guest);
    Text3->setText(s.number);
    Text6->setText(s.folio);
    Text11->setText(s.travel);
    Text15->setText(s.roomType);
    txtGroupType->setText(s.rateGroup);
    // A reservation has no bill to route, so Charge To goes off and Frame1 stays hidden as the
    // reset left it. A stay shows the frame with its present routing.
    if (s.reservation) {
        Check1->setChecked(true);
        Text12->setText(s.group);
        Command3->setEnabled(false);
        const QString group = s.group.trimmed();
        // Copying needs a group to copy to, and both an empty group and "-" count as none: "-"
        // hides the button, "G7" shows it.
        Command6->setVisible(!group.isEmpty() && group != QLatin1String("-"));
        if (s.answersEntry)
            lblRes->setText(QStringLiteral("Y"));
    } else {
        Text8->setText(s.chargeToRoom);
        Text9->setText(s.chargeToFolio);
        Text10->setText(s.chargeToStay);
        Frame1->show();
    }
    Text5->setText(s.dailyTotal.standard());
    isi_data();
    // Comes last because it uses the travel and rate group just read, and because it ends by
    // choosing the first code, which fills the entry boxes that the reset cleared.
    tampillist();
}

// Keeps the subject and Text5 equal. deliverTotal sends the subject's value, so a new total has to
// pass through here before it is delivered.
void TagihanRutin::showTotal(platform::Money total)
{
    m_subject.dailyTotal = total;
    Text5->setText(total.standard());
}

void TagihanRutin::isi_data()
{
    platform::Rows rows;
    // The lines are found by the subject's folio. On a failed read the grid keeps the rows it had,
    // since fill is not reached.
    if (!platform::guardedRead(this, [&] { rows = records::dailyChargeGridRows(core::hotelDb(), m_subject.folio); }))
        return;
    FlexGrid->fill(rows);
    // A single package line is shown unpainted.
    if (FlexGrid->rowCount() >= 2) {
        for (int r = 0; r < FlexGrid->rowCount(); ++r) {
            if (FlexGrid->value(r, Col::paket).toString().trimmed() != records::PackageMark)
                continue;
            FlexGrid->setRowBackColor(r, PackageColour, 1);
        }
    }
    applyHeadings();
}

bool TagihanRutin::publishMode() const
{
    return m_publish;
}

// Appends the codes for the present mode, travel and rate group. It does not clear Combo1 itself:
// resetToLoadState and toggleMode do so beforehand, and a new caller must too or the lists of two
// modes would run together.
void TagihanRutin::tampillist()
{
    QStringList codes;
    if (!platform::guarded(this, [&] {
            codes = dailyRateCodes(core::hotelDb(), publishMode() ? DailyRateMode::Publish : DailyRateMode::Contract,
                                   m_subject.travel, m_subject.rateGroup);
        }))
        return;
    if (codes.isEmpty())
        return;
    Combo1->addItems(codes);
    Combo1->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which QComboBox sends for a choice by
    // the user, so the first code has to be chosen by hand here. Without this call the remark and
    // amount would not match the code shown.
    platform::guarded(this, [this] { chooseCode(); });
}

// Turns the code shown in Combo1 into the entry's code, remark and proposed amount. It reads the
// database without a guard of its own, so callers wrap it in platform::guarded, as the activated
// handler and tampillist do. A code that is not found leaves the entry as it was.
void TagihanRutin::chooseCode()
{
    const std::optional<records::PostingCode> code =
        records::findPostingCode(core::hotelDb(), Combo1->currentText().trimmed());
    if (!code)
        return;
    // From here on the code is taken from m_choice: amountEnter looks up this one and does not
    // read Combo1 again.
    m_choice.choose(code->kode);
    tkode->setText(code->kode);
    // A package keeps the lock state the code before it left.
    if (!code->isPackage())
        Text4->setReadOnly(code->lock == QLatin1String("Y"));
    platform::showStored(tketerangan, code->keterangan, records::NoteLength);
    // Shown through m_choice and not by a plain setText, so that amountEnter can ask amountShownIn
    // for the amount behind the text before it falls back on parsing the box.
    m_choice.show(Text4, code->nilai);
}

// The button names the mode it leads to, the label the mode in force. From contract mode one press
// makes m_publish true, the button then reads "Contract Rate" and the label "Tagihan Publish
// Rate". The codes differ by mode, so the list is emptied and loaded again.
void TagihanRutin::toggleMode()
{
    m_publish = !m_publish;
    if (m_publish) {
        command4->setText(ContractRateCaption);
        Label7->setText(QStringLiteral("Tagihan Publish Rate"));
    } else {
        command4->setText(PublishRateCaption);
        Label7->setText(QStringLiteral("Tagihan Contract Rate"));
    }
    Combo1->clear();
    tampillist();
    Combo1->setFocus();
}

// Runs on changes made by code as well as on typing, since textChanged reports both. Code that
// wants lblangka empty or hidden must therefore do that after it has set Text4.
void TagihanRutin::echoAmount(const QString &text)
{
    lblangka->setText(platform::Money::parseOr(text).grouped());
    lblangka->show();
}

// Turns the amount in Text4 into a confirmed split for Add. The amount is checked first, then the
// code is read afresh and the split worked out; m_split accepts it only when both succeeded. A
// refused amount leaves m_gross at zero.
void TagihanRutin::amountEnter()
{
    // The gross is the typed value this Enter splits, held as a value so a
    // later key in the box cannot replace it with the net it shows.
    m_gross = platform::Money();
    if (platform::refuseAmountAboveCeiling(Text4, this))
        return;
    // Empty text and text that is no number are refused alike; zero passes.
    const std::optional<platform::Money> held = m_choice.amountShownIn(Text4);
    // The amount m_choice holds for the box goes before the parsed text. Only when it holds none,
    // as after the clerk has typed something else, does parseAmountBox decide, and its empty
    // result leads to the refusal below.
    const std::optional<platform::Money> amount = held ? held : records::parseAmountBox(Text4->text());
    if (!amount) {
        platform::notice(platform::texts::AmountRequired, NoAmountTitle, this);
        Text4->setFocus();
        return;
    }
    m_gross = *amount;
    platform::guarded(this, [&] {
        const QSqlDatabase db = core::hotelDb();
        // Read again at each Enter and not kept from chooseCode, because the code may have been
        // changed or removed at another desk in the meantime.
        const std::optional<records::PostingCode> code = records::findPostingCode(db, m_choice.kode().trimmed());
        std::optional<records::SplitBoxes> boxes;
        if (code)
            boxes = records::dailyRateSplitBoxes(db, *code, *amount);
        m_choice.show(Text4, *amount);
        // Must come after the amount is shown: that can change Text4, and echoAmount would then
        // make the label visible again.
        lblangka->hide();
        if (!boxes) {
            // The code or one of its package's codes is gone from the table.
            platform::notice(DailyFailedText, DailyFailedTitle, this);
            return;
        }
        // The flags come from the same read of the code as the split and travel with it.
        // AddDailyCharge can so tell that the code has changed since, and answers CodeChanged.
        m_split->accept(m_choice.kode(), *boxes, records::PostingCodeFlags::of(*code));
        // Reached only with an accepted split; after a refusal the focus does not move on.
        platform::focusNextField(Text4);
    });
}

void TagihanRutin::deliverTotal()
{
    if (!m_subject.answersEntry)
        return;
    // The lines' key is the reservation number here: the entry takes the
    // total only while it still shows that reservation.
    platform::windows().deliver(handoffs::windows::isireservasi,
                                handoffs::isireservasiDailyTotal{m_subject.folio, m_subject.dailyTotal});
}

// Undoes the double click on the Label6 title, which is what brings these two buttons up. A
// recalculation that succeeds calls this, so they have to be called up again for the next one.
void TagihanRutin::hideRecalculation()
{
    cmdhitulap->hide();
    cmdhitall->hide();
}

void TagihanRutin::addCharge()
{
    // Only the split the clerk confirmed with Enter is added.
    const std::optional<ConfirmedEntry> split = m_split->confirmed();
    // Leaving here stores nothing, whatever the boxes show; the clerk has to press Enter in the
    // amount box first.
    if (!split) {
        m_split->drop();
        return;
    }
    DailyChargeEntry entry;
    entry.kode = split->kode;
    entry.dept = Combo1->currentText();
    entry.keterangan = tketerangan->text();
    // Net, tax and service come from the split and the gross from the same Enter, not from the
    // boxes. Text4 may have been edited since, and a figure read from it would no longer agree
    // with the tax and service.
    entry.net = split->boxes.amountValue;
    entry.tax = split->boxes.taxValue;
    entry.service = split->boxes.serviceValue;
    entry.gross = m_gross;
    entry.room = m_subject.room;
    entry.notamu = m_subject.number;
    entry.notagihan = m_subject.folio;
    entry.reservation = m_subject.reservation;
    entry.mayBeUnsaved = m_subject.answersEntry;
    entry.kasir = core::LoginState::instance().userId();
    entry.flags = split->flags;

    AddChargeResult added;
    // When the call fails, the split is not dropped here, so the entry is still there for another
    // try.
    if (!platform::guarded(this, [&] { added = AddDailyCharge(core::hotelDb(), entry); }, DailyFailedText))
        return;
    // Each refusal says its reason and returns before the total or the grid is touched.
    // CodeChanged alone also drops the split, since its tax and service rest on the old flags;
    // Enter then makes a new one.
    switch (added.outcome) {
    case AddChargeOutcome::AdvanceDeposit:
        platform::notice(DailyAdvanceDepositText, QString(), this);
        return;
    case AddChargeOutcome::NoCode:
        platform::notice(DailyNoCodeText, QString(), this);
        Combo1->setFocus();
        return;
    case AddChargeOutcome::Refused:
        platform::notice(DailyFailedText, DailyFailedTitle, this);
        return;
    case AddChargeOutcome::PackageUnbalanced:
        platform::notice(DailyPackageUnbalancedText, DailyFailedTitle, this);
        return;
    case AddChargeOutcome::CodeGone:
        platform::notice(texts::codeGone(added.kode), DailyFailedTitle, this);
        return;
    case AddChargeOutcome::ComponentGone:
        platform::notice(texts::componentGone(added.kode), DailyFailedTitle, this);
        return;
    case AddChargeOutcome::CodeChanged:
        // The split was made with flags the code no longer has.
        m_split->drop();
        platform::notice(texts::codeChangedElsewhere(added.kode), DailyFailedTitle, this);
        return;
    case AddChargeOutcome::Added:
        break;
    }
    // Goes before deliverTotal, which sends the total out of m_subject.
    showTotal(added.total);
    platform::notice(SavedText, QString(), this);
    // A split is good for one line. Dropped here, it cannot be stored a second time by another
    // press of Add.
    m_split->drop();
    deliverTotal();
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::RT)); });
    Text4->setText(QStringLiteral("0.00"));
    Combo1->setFocus();
    isi_data();
    // Runs once the new line is stored, so the total is worked out with it included; the result
    // replaces the one shown above and is delivered again.
    RecalculateDailyRate();
}

void TagihanRutin::RecalculateDailyRate()
{
    const records::DailyRateLines lines{m_subject.reservation, m_subject.folio, m_subject.number,
                                        m_subject.answersEntry};
    platform::Money total;
    if (!platform::guarded(this, [&] {
            // The records:: prefix is needed: without it the name would find this method, not the
            // function that does the work. If the call fails, the old total stays and nothing is
            // delivered.
            total = records::RecalculateDailyRate(core::hotelDb(), lines, core::LoginState::instance().actor());
        }))
        return;
    showTotal(total);
    deliverTotal();
    hideRecalculation();
    Combo1->setFocus();
}

// Takes no subject and uses no total from the call, so m_subject and Text5 are left as they stand.
void TagihanRutin::recalculateAll()
{
    if (!platform::guarded(this, [] {
            records::RecalculateAllDailyRates(core::hotelDb(), core::LoginState::instance().actor());
        }))
        return;
    hideRecalculation();
    Combo1->setFocus();
    platform::notice(RecalculatedAllText, QString(), this);
}

// Deletes the line last clicked or reached by the keys. The checks run in a fixed order: whether
// the folio has lines at all, the clerk's consent, then whether a line is chosen. The request to
// choose one therefore comes after the question.
void TagihanRutin::deleteCharge()
{
    const QString folio = m_subject.folio;
    bool any = false;
    // Asked of the database and not of the grid, which may be out of date if another desk has
    // changed the lines.
    if (!platform::guarded(this, [&] { any = records::hasDailyCharges(core::hotelDb(), folio); }))
        return;
    if (!any) {
        platform::notice(NoLinesText, QString(), this);
        return;
    }
    if (!platform::question(ConfirmDeleteText, platform::texts::KONFIRMASI, this)) {
        // A "no" deletes nothing but still reloads the lines and recalculates, so the window
        // catches up with the stored state.
        isi_data();
        RecalculateDailyRate();
        return;
    }
    const QString bill = m_chosenLine ? m_chosenLine->NoBill.trimmed() : QString();
    if (bill.isEmpty()) {
        platform::notice(ChooseLineText, QString(), this);
        return;
    }
    if (bill == QLatin1String("NoBill"))
        return;
    // Starts as NotFound so that a deletion counts as done only when the call says so.
    records::DeleteChargeOutcome outcome = records::DeleteChargeOutcome::NotFound;
    const records::DailyRateLines lines{m_subject.reservation, folio, m_subject.number, m_subject.answersEntry};
    // Hands over the whole line as it was read from the grid, not just its bill number.
    if (!platform::guarded(
            this, [&] { outcome = records::DeleteDailyChargeLine(core::hotelDb(), lines, *m_chosenLine); },
            DailyFailedText))
        return;
    if (outcome == records::DeleteChargeOutcome::NotFound) {
        platform::notice(NotFoundText, NotFoundTitle, this);
        return;
    }
    isi_data();
    RecalculateDailyRate();
}

// Copies the charges to the other reservations of the group. The clerk first learns how many there
// are and then has to agree, and nothing is written before that answer.
void TagihanRutin::copyToGroup()
{
    if (FlexGrid->rowCount() == 0) {
        platform::notice(EmptyListText, QString(), this);
        return;
    }
    const QString group = m_subject.group;
    int others = 0;
    if (!platform::guarded(this, [&] {
            // The own number is passed along so that this reservation is left out of the count:
            // with it alone in the group the result is 0 and the copy ends here.
            others = otherGroupReservations(core::hotelDb(), group.trimmed(), m_subject.number);
        }))
        return;
    if (others == 0) {
        platform::notice(NoOtherReservationText + group, QString(), this);
        return;
    }
    platform::notice(QStringLiteral(" terdapat : ") + QString::number(others) +
                         QStringLiteral(" Reservasi lainnya dalam  grup : ") + group,
                     QString(), this);
    if (!platform::question(ConfirmCopyText, platform::texts::KONFIRMASI, this))
        return;
    if (!platform::guarded(this, [&] {
            CopyDailyChargesToGroup(core::hotelDb(), m_subject.folio, m_subject.number,
                                    group.trimmed(), core::LoginState::instance().userId());
        }, DailyFailedText))
        return;
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::RT)); });
    platform::notice(CopiedText, QString(), this);
}

void TagihanRutin::lineClicked(int row)
{
    if (row < 0)
        return;
    // The boxes now show the line, no longer the entry: Add waits for Enter.
    m_split->drop();
    // The values are gathered in the order of dailyChargeColumns, which is how dailyChargeOf reads
    // them back; grid and record have to share that order.
    QVariantList values;
    for (int c = 0; c < int(records::dailyChargeColumns().size()); ++c)
        values << FlexGrid->value(row, c);
    m_chosenLine = records::dailyChargeOf(values);
    Text7->setText(m_chosenLine->NoBill);
    // These two boxes also belong to the entry. They now hold the clicked line's figures, which is
    // why the split was dropped above.
    txttax->setText(FlexGrid->money(row, Col::tax).standard());
    txtservice->setText(FlexGrid->money(row, Col::service).standard());
}

// Opens the contents of a package line; a double click on a single posting does nothing. The line
// is named by its bill number, together with the subject's number and kind.
void TagihanRutin::lineDoubleClicked(int row)
{
    if (row < 0 || FlexGrid->value(row, Col::paket).toString() != records::PackageMark)
        return;
    if (!platform::windows().isRegistered(PackageView))
        return;
    platform::windows().show(PackageView,
                             handoffs::packageLineView(handoffs::ListPaketSetup::Source::DailyCharges,
                                                       FlexGrid->value(row, Col::NoBill).toString(), m_subject.number,
                                                       m_subject.reservation));
}

// Takes over a total that the caller has already worked out: it is shown and the lines are
// reloaded, with no recalculation and no delivery. A folio other than the one in the window is
// ignored.
void TagihanRutin::packageApplied(const QString &folio, platform::Money dailyTotal)
{
    if (folio.trimmed().compare(m_subject.folio, Qt::CaseInsensitive) != 0)
        return;
    showTotal(dailyTotal);
    isi_data();
}

void TagihanRutin::chargeTo()
{
    if (!platform::windows().isRegistered(BillList))
        return;
    // Only opens the list. The choice comes back later as a TagihanRutinChargeTo handoff, which
    // wireHandoffs checks against the stay number sent here.
    platform::windows().show(BillList, handoffs::listtagihanChargeTo{m_subject.number, m_subject.room});
}

bool TagihanRutin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text4 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Keeps the text as typed, because amountEnter may write the amount back into Text4 in
            // another form.
            Text14->setText(Text4->text());
            amountEnter();
            // Ends the key here, so the entry panel's own rule for Enter does not run as well.
            // Other keys go on to the panel through the return below.
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == Combo1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        // Space switches the rate mode; returning true keeps the combo box from also opening its
        // list on that key.
        toggleMode();
        return true;
    }
    if (watched == Label6 && event->type() == QEvent::MouseButtonDblClick) {
        cmdhitulap->show();
        cmdhitall->show();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TagihanRutin::closeEvent(QCloseEvent *event)
{
    // Only open windows take these; a closed list loads fresh next time.
    platform::windows().deliver(GuestInHouse, handoffs::datatamuShowAll{});
    // The other windows are told before the event goes on to QWidget. These calls hand over no
    // charge data; each window is only asked to show its lists anew or to reload.
    platform::windows().deliver(CashierList, handoffs::DaftarTamuShowAll{});
    platform::windows().reload(NightAudit);
    QWidget::closeEvent(event);
}

} // namespace cashier
