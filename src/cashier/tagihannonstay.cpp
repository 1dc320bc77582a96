/*
 * Collects charge and payment lines for one dummy folio, prints them, and then posts the folio as
 * closed or parks it as pending. An entry runs in fixed steps: chooseCode loads a code and its
 * amount, Enter in the amount box makes a split, and addLine stores that confirmed split. Any edit
 * in between drops the split, so what is stored is what the clerk confirmed. The buttons open up
 * in turn: printing the header enables Print Bill, and a print enables parking and, with a settled
 * balance, closing. post and resume swap the whole folio state through setFolio, setPartner and
 * showBalance, which keep the members and the boxes in step.
 */
#include "cashier/tagihannonstay.h"

#include "cashier/confirmedsplit.h"
#include "cashier/daftarpending.h"
#include "cashier/dummyfolio.h"
#include "cashier/dummyprints.h"
#include "cashier/folioposting.h"
#include "cashier/listpaket.h"
#include "cashier/postingentry.h"
#include "cashier/receivable.h"
#include "core/accountingoutbox.h"
#include "core/activitylog.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "handoffs/listpaket.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/listwindow.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "platform/stalerow.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/foliobalance.h"
#include "records/postingcodes.h"
#include "records/textlengths.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {

using platform::button;
using platform::field;
using platform::label;
using platform::named;

const QString tagihannonstay::Name = QStringLiteral("tagihannonstay");

namespace {

const QString &PartnerList = handoffs::windows::daftartravel;
// Stands for "nothing chosen" as well as an empty-looking box: receivableCleared compares the
// partner code with it, and post puts it back after a posting.
const QString Dash = QStringLiteral("-");
const QString AdvanceDepositText = QStringLiteral(" Gunakan Fasilitas Advance Deposit.... ");
const QString ReceivableText = QStringLiteral(
    "Jenis Pembayaran Piutang ini akan ditulis di data Back Office saat nanti disimpan, ingin diteruskan ?");
const QString NoPartnerText = QStringLiteral(" Anda belum memilih nama travel agent, silahkan pilih dahulu ... ");
const QString AccountingText = QStringLiteral(" Pastikan database Corvantis Accounting Anda sudah terkoneksi ... ");
const QString &SavedText = platform::texts::Saved;

// The payer's name: as long as the prints hold a name whole, within what
// the receivable's detail line leaves for it.
int payerNameLength()
{
    return int(std::min<qsizetype>(records::PersonNameLength, dummyNameLength()));
}

// 8454016 is 0x80FF80. Red and blue are both 0x80, so the value gives the same green whichever of
// the two comes first.
constexpr std::uint32_t PackageColour = 8454016; // RGB(128, 255, 128)

// Headings go by position, so a column added or moved here needs the same change in Widths and in
// the DummyCol positions the grid is read by. The list's size also sets the grid's column count.
const QStringList Titles = {QString(),
                            QStringLiteral("Tanggal"),
                            QStringLiteral("Nomor"),
                            QString(),
                            QString(),
                            QStringLiteral("Pos "),
                            QStringLiteral("Keterangan"),
                            QStringLiteral("Jumlah"),
                            QStringLiteral("Tax"),
                            QStringLiteral("Service"),
                            QStringLiteral("Total"),
                            QStringLiteral("Saldo"),
                            QStringLiteral("Cetak"),
                            QStringLiteral("Kasir"),
                            QStringLiteral("Jam"),
                            QStringLiteral("Import"),
                            QStringLiteral("eod"),
                            QStringLiteral("co"),
                            QStringLiteral("kas"),
                            QStringLiteral("piutang"),
                            QStringLiteral("paket"),
                            QStringLiteral("posting")};
// In twips, by position in Titles; 0 is given to columns that carry data without being shown, such
// as Jumlah, Tax and Service. The widths add up to 13800, which leaves 700 of the window's 14500
// for the scroll bar and margins. The list ends at Import, so the columns from eod on get no width
// here.
const QList<int> Widths = {0, 1000, 1600, 0, 0, 1000, 4200, 0, 0, 0, 1800, 2100, 0, 800, 1300, 0};

// The closing lines of a print: the user's name, and the guest's signature
// line when the switch asks for it.
DummyFoot footOfUser()
{
    return {core::LoginState::instance().userName(), core::LoginState::instance().guestSignatureColumn()};
}

} // namespace

// The order matters. The build steps and Frame7->bind create the widgets that layOut places and
// the wire steps connect, so wiring earlier would connect pointers not yet set. Nothing is read
// from the database here; that waits for load.
tagihannonstay::tagihannonstay(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Dummy Folio"));

    buildHeader();
    QGridLayout *header = layOutHeader();
    auto *entryFrame = named(new QGroupBox(this), "Frame2");
    PostingEntryPanel *panel = buildEntry(entryFrame);
    buildList();
    QHBoxLayout *buttons = buildButtons();
    // The card-print frame.
    Frame7 = new StartLineFrame(this, QStringLiteral("Mulai baris ke  :"), StartLineFrame::Ok::AtOnce);
    Frame7->bind(TBaris, Command11, Command10);
    layOut(header, entryFrame, buttons);
    setEntryOrder(panel);
    wireEntry();
    wireActions();
}

// Creates the header boxes with their resting values. The identity, partner and balance boxes are
// read-only because their contents come from setFolio, setPartner and showBalance; typing there
// would part the box from the member behind it.
void tagihannonstay::buildHeader()
{
    Text1 = field(this, "Text1", QStringLiteral("PTNS"));
    Text1->setReadOnly(true);
    Text3 = field(this, "Text3", Dash);
    // The limits on name and remark apply to typing. Stored texts are put in these boxes through
    // showStored with the same lengths.
    Text3->setMaxLength(payerNameLength());
    Text2 = field(this, "Text2", Dash);
    Text2->setMaxLength(records::NoteLength);
    Text7 = field(this, "Text7", Dash);
    Text7->setReadOnly(true);
    Text8 = field(this, "Text8", Dash);
    Text8->setReadOnly(true);
    Text8->setAccessibleName(QStringLiteral("Travel Agen / Company Name")); // the second box of its row
    Command7 = button(this, "Command7", QStringLiteral("..."));
    Text6 = field(this, "Text6", QStringLiteral("0.00"));
    Text6->setReadOnly(true);
    Text6->setAlignment(Qt::AlignRight);
    Text5 = platform::hiddenField(this, "Text5", QStringLiteral("0.00"));
    Text11 = platform::hiddenField(this, "Text11", Dash);
    Text12 = platform::hiddenField(this, "Text12", Dash);
    Text13 = platform::hiddenField(this, "Text13", QStringLiteral("N"));
    tdata = platform::hiddenField(this, "tdata");
    TxtNomor1 = platform::hiddenField(this, "TxtNomor1");
    Label12 = label(this, QString(), "Label12");
    Label13 = label(this, QStringLiteral("00:00:00"), "Label13");
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second drives the clock label. The timer stays stopped until load starts it.
    Timer1->setInterval(1000);
}

QGridLayout *tagihannonstay::layOutHeader()
{
    auto *header = new QGridLayout;
    header->addWidget(label(this, QStringLiteral("ID")), 0, 0);
    header->addWidget(Text1, 0, 1);
    header->addWidget(Label12, 0, 2);
    header->addWidget(Label13, 0, 3);
    header->addWidget(label(this, QStringLiteral("Name")), 1, 0);
    header->addWidget(Text3, 1, 1, 1, 3);
    header->addWidget(label(this, QStringLiteral("Remark")), 2, 0);
    header->addWidget(Text2, 2, 1, 1, 3);
    header->addWidget(label(this, QStringLiteral("Travel Agen / Company")), 3, 0);
    header->addWidget(Text7, 3, 1);
    header->addWidget(Text8, 3, 2);
    header->addWidget(Command7, 3, 3);
    auto *balance = named(new QGroupBox(QStringLiteral("Balance"), this), "Frame1");
    (new QVBoxLayout(balance))->addWidget(Text6);
    // The balance frame spans all four header rows, to the right of the boxes.
    header->addWidget(balance, 0, 4, 4, 1);
    return header;
}

// The panel creates the entry widgets and bind hands them to this window's members, together with
// m_split, the confirmed split that the panel and this window share.
PostingEntryPanel *tagihannonstay::buildEntry(QGroupBox *entryFrame)
{
    auto *panel = new PostingEntryPanel(entryFrame);
    // Has to come before anything that touches these members: entryChanged, for one, uses m_split
    // without checking it.
    panel->bind(Combo1, tkode, tketerangan, Text4, txttax, txtservice, Command1, m_split);
    tkode->setText(QStringLiteral("Text7"));
    tketerangan->setText(QStringLiteral("Text8"));
    txttax->setText(QStringLiteral("0"));
    txtservice->setText(QStringLiteral("0"));
    txtnomor = field(panel, "txtnomor");
    txtnomor->setReadOnly(true);
    panel->layOutAsCells({{QStringLiteral("Number Bill"), txtnomor}});
    (new QVBoxLayout(entryFrame))->addWidget(panel);
    return panel;
}

void tagihannonstay::buildList()
{
    Label16 = label(this, QString(), "Label16");
    QPalette red = Label16->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label16->setPalette(red);
    // The amount in words wraps inside the window: the largest amount's
    // words on one line would widen the window past the screen.
    Label16->setWordWrap(true);
    // With the width ignored in the size hint, the words take the width the window has and wrap
    // there, instead of asking for more.
    Label16->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label16->hide();

    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setDateColumns({DummyCol::tanggal});
    FlexGrid->setMoneyColumns({DummyCol::jumlah, DummyCol::tax, DummyCol::service, DummyCol::TOTAL,
                               DummyCol::saldo});
    // A value that reads as a time is shown in the long time form. Null gives an empty cell, and
    // other text that is not a time is shown as it stands, so an odd stored value remains visible.
    FlexGrid->setColumnFormat(DummyCol::jam, [](const QVariant &v) {
        const QTime time = platform::timeFromSql(v);
        return time.isValid() ? platform::longTimeText(time) : (v.isNull() ? QString() : v.toString());
    });
    setGridHeader();
}

QHBoxLayout *tagihannonstay::buildButtons()
{
    Command3 = button(this, "Command3", QStringLiteral("Print Bill"));
    Command9 = button(this, "Command9", QStringLiteral("Post N Pending"));
    Command4 = button(this, "Command4", QStringLiteral("Post N Close Bill"));
    Command5 = button(this, "Command5", QStringLiteral("Header"));
    Command8 = button(this, "Command8", QStringLiteral("Invoice"));
    Command6 = button(this, "Command6", QStringLiteral("Adv Deposit"));
    Command12 = button(this, "Command12", QStringLiteral("Pending List"));
    // Printing waits for a printed header or a resumed print frame being closed, and the two
    // posting buttons wait for a print. addLine, printHeader and afterPrint open them as those
    // conditions are met.
    for (QPushButton *b : {Command3, Command9, Command4})
        b->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command3, Command9, Command4, Command5, Command8, Command6, Command12})
        buttons->addWidget(b);
    buttons->addStretch();
    return buttons;
}

void tagihannonstay::layOut(QGridLayout *header, QGroupBox *entryFrame, QHBoxLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(entryFrame);
    layout->addWidget(Label16);
    // The stretch of 1 gives the grid the spare height when the window grows.
    layout->addWidget(FlexGrid, 1);
    layout->addWidget(Frame7);
    layout->addLayout(buttons);
    // The list's columns up to the time fit, with a scroll bar beside them.
    resize(platform::twipsSize(14500, 9000));
}

void tagihannonstay::setEntryOrder(PostingEntryPanel *panel)
{
    setTabOrder(Text3, Text2);
    platform::EntryKeys::of(this).enterMovesOn({Text3, Text2}).selectOnFocus({Text3, Text2});
    panel->keepCaretAtEndOfDescription();
    // Brings Enter in the amount box to eventFilter. Qt runs the filter installed last first, so
    // this one sees the key before filters put on the box earlier.
    Text4->installEventFilter(this);
}

void tagihannonstay::wireEntry()
{
    connect(Timer1, &QTimer::timeout, this,
            [this] { Label13->setText(platform::longTimeText(platform::Clock::time())); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        // fillCodeList raises m_filling while it rebuilds the list, so the index changes of that
        // rebuild do not each look up a code.
        if (!m_filling)
            platform::guarded(this, [this] { chooseCode(); });
    });
    // textEdited fires for typing but not for setText. With textChanged, the amounts written by
    // the window itself would also drop the split.
    connect(Text4, &QLineEdit::textEdited, this, &tagihannonstay::entryChanged);
    connect(Command1, &QPushButton::clicked, this, &tagihannonstay::addLine);
    connect(FlexGrid, &platform::Grid::rowClicked, this, &tagihannonstay::lineClicked);
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, &tagihannonstay::lineDoubleClicked);
}

void tagihannonstay::wireActions()
{
    connect(Command3, &QPushButton::clicked, this, &tagihannonstay::openPrintFrame);
    connect(Command10, &QPushButton::clicked, this, &tagihannonstay::cancelPrintFrame);
    connect(Command11, &QPushButton::clicked, this, &tagihannonstay::printOnCard);
    connect(Command5, &QPushButton::clicked, this, &tagihannonstay::printHeader);
    connect(Command8, &QPushButton::clicked, this, &tagihannonstay::printInvoice);
    connect(Command4, &QPushButton::clicked, this, [this] { post(DummyPostMode::Close); });
    connect(Command9, &QPushButton::clicked, this, [this] { post(DummyPostMode::Park); });
    connect(Command12, &QPushButton::clicked, this, &tagihannonstay::showPending);
    // Name travels with the request as the window the choice is for; the chosen partner comes back
    // through the handoff handler below.
    connect(Command7, &QPushButton::clicked, this,
            [] { platform::windows().show(PartnerList, platform::PickFor{Name}); });
    onHandoff<handoffs::daftartravelChosen>([this](const handoffs::daftartravelChosen &partner) {
        setPartner(partner.kode, partner.nama);
        Text3->setFocus();
    });
    wireAdvanceDeposit();
}

// Prepares the window for a fresh folio: settings, date and clock, an emptied working list, new
// numbers and the code list. The database steps are guarded one by one, so a failure in one is
// reported and the following ones still run.
void tagihannonstay::load()
{
    // The open hotel connection stays as it is.
    m_accountingFile =
        platform::readLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt"))).value_or(QString());
    // A location file that is missing or unreadable leaves this empty, and post passes the empty
    // path on as it is.
    tdata->setText(m_accountingFile);
    const core::LoginState &state = core::LoginState::instance();
    Command6->setVisible(state.mayApplyDeposits());
    Command8->setVisible(state.invoiceInOnePass());
    m_date = platform::Clock::today();
    Label12->setText(platform::shortDateText(m_date));
    Label13->setText(platform::longTimeText(platform::Clock::time()));
    Timer1->start();
    setGridHeader();
    // Clears lines left in the working list, so that they do not turn up under the new folio
    // number.
    platform::guarded(this, [] { emptyDummyFolio(core::hotelDb()); });
    platform::guardedRead(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        // NS numbers the next bill line, TN the folio itself. Both reads share one guard: if the
        // first fails, setFolio is not reached and the folio number stays as it was.
        txtnomor->setText(core::NextDocumentNumber(db, core::DocPrefix::NS));
        setFolio(core::NextDocumentNumber(db, core::DocPrefix::TN));
    });
    fillCodeList();
}

void tagihannonstay::setGridHeader()
{
    FlexGrid->setColumnCount(Titles.size());
    FlexGrid->setHeadings(Titles);
    FlexGrid->setColumnWidthsTwips(Widths);
}

// Sets the headings alone. isi_data calls it after filling the grid, leaving the column count and
// widths untouched.
void tagihannonstay::setGridTitles()
{
    FlexGrid->setHeadings(Titles);
}

// Reloads the codes and selects the first. If the read fails, the list on screen stays as it was;
// if it succeeds with no codes, the list is emptied and the clerk is told.
void tagihannonstay::fillCodeList()
{
    QStringList codes;
    if (!platform::guarded(this, [&] { codes = dummyFolioCodes(core::hotelDb()); }))
        return;
    {
        m_filling = true;
        Combo1->clear();
        Combo1->addItems(codes);
        m_filling = false;
    }
    if (codes.isEmpty()) {
        platform::notice(DummyFailedText, DummyFailedTitle, this);
        return;
    }
    Combo1->setCurrentIndex(0);
    // Called directly because filling an empty combo box can already have selected row 0 while
    // m_filling held the signal back. setCurrentIndex(0) then changes nothing and sends no signal.
    platform::guarded(this, [this] { chooseCode(); });
}

// Brings the chosen code into the entry boxes. The code is looked up afresh in the database rather
// than taken from the list, so its lock, description and amount are the current ones.
void tagihannonstay::chooseCode()
{
    const std::optional<records::PostingCode> code =
        records::findPostingCode(core::hotelDb(), Combo1->currentText().trimmed());
    // A chosen code moves away from the amount the last Enter computed.
    entryChanged();
    if (!code)
        return;
    m_choice.choose(code->kode);
    tkode->setText(code->kode);
    // A package or a locked code carries a fixed amount. The box still receives Enter when
    // read-only, so such an amount is confirmed in the same way as a typed one.
    Text4->setReadOnly(code->isPackage() || code->lock == QLatin1String("Y"));
    platform::showStored(tketerangan, QStringLiteral("PTNS ") + code->keterangan, records::NoteLength);
    // m_choice puts the amount in the box and remembers it, so that amountEnter can take the exact
    // value while the box still shows it, instead of reading it back from the text.
    m_choice.show(Text4, code->nilai);
}

// Makes the entry unconfirmed again. The tax and service boxes go back to 0 along with the split,
// since they were worked out from the code and amount that have just changed.
void tagihannonstay::entryChanged()
{
    m_split->drop();
    txttax->setText(QStringLiteral("0"));
    txtservice->setText(QStringLiteral("0"));
}

// Turns the typed amount into a confirmed split. An amount above the ceiling is refused before the
// database is asked. On success the split goes to m_split and the line's figures to m_entered, and
// addLine needs both.
void tagihannonstay::amountEnter()
{
    if (platform::refuseAmountAboveCeiling(Text4, this))
        return;
    platform::guarded(this, [this] {
        const DummyAmountEnter r =
            dummyAmountEnter(core::hotelDb(), m_choice.kode(), Text4->text(), m_choice.amountShownIn(Text4));
        // Shown before the outcome is judged, so the words can appear even where the entry is then
        // refused.
        if (r.words) {
            Label16->setText(*r.words);
            Label16->show();
        }
        switch (r.outcome) {
        case DummyAmountOutcome::NoAmount:
            platform::notice(DummyNoAmountText, DummyNoAmountTitle, this);
            Text4->setFocus();
            return;
        case DummyAmountOutcome::NoCode:
            platform::notice(DummyFailedText, DummyFailedTitle, this);
            Combo1->setFocus();
            return;
        case DummyAmountOutcome::Accepted:
            break;
        }
        // Code, boxes and flags are kept together: addLine later sends these flags along, so that
        // a code changed in the meantime can be noticed.
        m_split->accept(m_choice.kode(), r.boxes, r.flags);
        // The amount as formatted shows from its start, however wide.
        Text4->home(false);
        m_entered = r.line;
        platform::focusNextField(Text4);
    });
}

// Decides whether addLine may go on with a code that counts as a receivable. Such a code needs the
// clerk's consent and a chosen partner; other codes pass without a question. A failed lookup stops
// the line.
bool tagihannonstay::receivableCleared()
{
    std::optional<records::PostingCode> code;
    if (!platform::guarded(this, [&] { code = records::findPostingCode(core::hotelDb(), m_choice.kode().trimmed()); }))
        return false;
    // A code that is gone also passes here; addDummyFolioLine then answers with NoCode and addLine
    // gives the message for it.
    if (!code || code->piutang != QLatin1String("Y"))
        return true;
    if (!platform::question(ReceivableText, platform::texts::Konfirmasi, this))
        return false;
    if (m_partnerCode == Dash) {
        platform::notice(NoPartnerText, QString(), this);
        Combo1->setFocus();
        return false;
    }
    platform::notice(AccountingText, QString(), this);
    return true;
}

// Stores the confirmed entry as a line of the working list. The checks that need the clerk come
// first, then the store. A refusal leaves the boxes as they are, and except for a changed code it
// also keeps the split, so Add can be tried again.
void tagihannonstay::addLine()
{
    // Only the split the clerk confirmed with Enter is added.
    if (!m_entered || !m_split->confirmed()) {
        m_split->drop();
        return;
    }
    // Deposits have their own button. The store can also answer AdvanceDeposit, which gets the
    // same message below.
    if (m_choice.kode().trimmed() == records::AdvanceDepositCode) {
        platform::notice(AdvanceDepositText, QString(), this);
        return;
    }
    if (!receivableCleared())
        return;
    DummyLine line;
    line.kode = m_choice.kode();
    line.dept = Combo1->currentText();
    line.keterangan = tketerangan->text();
    line.notagihan = m_folio;
    // Name and remark joined by a slash; with both boxes untouched this is "-/-".
    line.notamu = Text3->text() + QLatin1Char('/') + Text2->text();
    line.jam = platform::Clock::time();
    line.kasir = core::LoginState::instance().userId();
    line.entered = *m_entered;
    // The flags of the confirmed split, not freshly read ones: reading them again here would hide
    // a change made since Enter.
    line.flags = m_split->confirmed()->flags;

    DummyAdded added;
    if (!platform::guarded(this, [&] { added = addDummyFolioLine(core::hotelDb(), line); }, DummyFailedText))
        return;
    switch (added.outcome) {
    case DummyAddOutcome::Added:
        break;
    case DummyAddOutcome::AdvanceDeposit:
        platform::notice(AdvanceDepositText, QString(), this);
        return;
    case DummyAddOutcome::NoCode:
        platform::notice(texts::codeGone(added.kode), DummyFailedTitle, this);
        return;
    case DummyAddOutcome::ComponentGone:
        platform::notice(texts::componentGone(added.kode), DummyFailedTitle, this);
        return;
    case DummyAddOutcome::PackageUnbalanced:
        platform::notice(texts::PackageUnbalanced, DummyFailedTitle, this);
        return;
    case DummyAddOutcome::CodeChanged:
        // The split was made with flags the code no longer has.
        m_split->drop();
        platform::notice(texts::codeChangedElsewhere(added.kode), DummyFailedTitle, this);
        return;
    }
    showBalance(added.balance);
    // Print Bill is enabled only once the header is printed, so its state is used here as the sign
    // of that. A zero balance alone does not open closing, and a new line that upsets the balance
    // shuts it again.
    Command4->setEnabled(m_balance.roundedAsShown().isZero() && Command3->isEnabled());
    platform::notice(SavedText, QString(), this);
    // The entry is used up. Without this, another press of Add would store the same line a second
    // time.
    m_split->drop();
    Command5->setEnabled(true);
    isi_data();
    clear();
    Label16->hide();
}

// Rebuilds the grid from the working list in the database, so it shows what was stored and not
// what was typed. If the read fails, the old rows stay.
void tagihannonstay::isi_data()
{
    platform::Rows rows;
    if (!platform::guardedRead(this, [&] { rows = dummyFolioGridRows(core::hotelDb()); }))
        return;
    FlexGrid->fill(rows);
    if (FlexGrid->rowCount() >= 2) {
        for (int r = 0; r < FlexGrid->rowCount(); ++r) {
            if (FlexGrid->value(r, DummyCol::paket).toString().trimmed() != records::PackageMark)
                continue;
            FlexGrid->setRowBackColor(r, PackageColour, 1);
        }
    }
    setGridTitles();
}

// Readies the boxes for the next entry, with a new bill number. It also enables the boxes that
// afterPrint locked, which is how entry opens again after a posting.
void tagihannonstay::clear()
{
    // A read: after a saved posting its failure must never say nothing was saved.
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::NS)); });
    Combo1->setEnabled(true);
    tketerangan->setEnabled(true);
    Text4->setEnabled(true);
    Text4->setText(QStringLiteral("0.00"));
    Combo1->setFocus();
}

// Shows the tax and service of the clicked line. A row below 0 means no line was hit.
void tagihannonstay::lineClicked(int row)
{
    if (row < 0)
        return;
    // The boxes now show the line, no longer the entry: Add waits for Enter.
    m_split->drop();
    txttax->setText(FlexGrid->money(row, DummyCol::tax).standard());
    txtservice->setText(FlexGrid->money(row, DummyCol::service).standard());
}

// Opens the package's contents for a line marked as a package, passing its bill number as the key.
// Other lines do nothing, and neither does a double click when the package window is not
// registered.
void tagihannonstay::lineDoubleClicked(int row)
{
    if (row < 0 || FlexGrid->value(row, DummyCol::paket).toString() != records::PackageMark)
        return;
    if (!platform::windows().isRegistered(ListPaket::Name))
        return;
    platform::windows().show(ListPaket::Name,
                             handoffs::packageLineView(handoffs::ListPaketSetup::Source::NonStayFolio,
                                                       FlexGrid->value(row, DummyCol::nobill).toString()));
}

// Print Bill stays disabled while the frame is open, so the frame cannot be opened twice.
// Cancelling or a successful print enables it again.
void tagihannonstay::openPrintFrame()
{
    Command3->setEnabled(false);
    Frame7->open();
}

void tagihannonstay::cancelPrintFrame()
{
    Command3->setEnabled(true);
    Frame7->hide();
    Command3->setFocus();
}

// Gathers what the prints need to name the folio. Name and remark come from the boxes as they
// stand now, so a change made after an earlier print shows on the next one.
DummyFolioHead tagihannonstay::folioHead() const
{
    return {m_folio, Text3->text(), Text2->text(), m_partnerCode, m_partnerName};
}

// Tells the clerk itself when there is nothing to print, so callers simply return on false.
bool tagihannonstay::hasPrintableData()
{
    if (dummyFolioHasData(m_balance, FlexGrid->rowCount()))
        return true;
    platform::notice(DummyNoDataText, QString(), this);
    return false;
}

// Prints from the line given in the frame. When the print is refused or fails, the frame stays
// open, so the clerk can correct the starting line and try again.
void tagihannonstay::printOnCard()
{
    if (!hasPrintableData())
        return;
    const DummyFolioHead head = folioHead();
    const DummyFoot foot = footOfUser();
    CardPrint run;
    if (!platform::guarded(this, [&] { run = PrintDummyFolioOnCard(core::hotelDb(), head, TBaris->text(), foot, this); },
                           DummyFailedText))
        return;
    switch (run.outcome) {
    case CardPrint::Refused:
        platform::notice(run.message, QString(), this);
        return;
    case CardPrint::Printed:
        break;
    default:
        platform::notice(run.message, DummyFailedTitle, this);
        return;
    }
    Frame7->hide();
    Command11->setEnabled(false);
    Command3->setEnabled(true);
    afterPrint(DummyCardNotSettledText);
}

// The first step of printing: success enables Print Bill. An incomplete header or a failed print
// leaves the buttons as they were.
void tagihannonstay::printHeader()
{
    const DummyFolioHead head = folioHead();
    DummyHeaderPrint run = DummyHeaderPrint::Failed;
    if (!platform::guarded(this, [&] { run = PrintDummyFolioHeader(core::hotelDb(), head, this); }, DummyFailedText))
        return;
    switch (run) {
    case DummyHeaderPrint::Incomplete:
        platform::notice(DummyHeaderIncompleteText, QString(), this);
        return;
    case DummyHeaderPrint::Failed:
        platform::notice(DummyFailedText, DummyFailedTitle, this);
        return;
    case DummyHeaderPrint::Printed:
        break;
    }
    Command3->setEnabled(true);
}

// Prints the folio in one pass, without the start-line frame and without a header printed first.
// It ends in the same afterPrint as the card, so the posting buttons follow the same rule.
void tagihannonstay::printInvoice()
{
    if (!hasPrintableData())
        return;
    const DummyFolioHead head = folioHead();
    const DummyFoot foot = footOfUser();
    CardPrint run;
    if (!platform::guarded(this, [&] { run = PrintDummyFolioInvoice(core::hotelDb(), head, foot, this); },
                           DummyFailedText))
        return;
    if (run.outcome == CardPrint::Failed) {
        platform::notice(run.message, DummyFailedTitle, this);
        return;
    }
    afterPrint(DummyInvoiceNotSettledText);
}

// Runs after a card or an invoice print. Parking is open from now on whatever the balance, while
// closing is opened here only for a settled folio; otherwise the given text says that it is not
// settled.
void tagihannonstay::afterPrint(const QString &notSettledText)
{
    if (records::folioSettled(m_balance)) {
        platform::notice(DummySettledText, QString(), this);
        Command4->setEnabled(true);
    } else {
        platform::notice(notSettledText, QString(), this);
    }
    Command9->setEnabled(true);
    // Locks the entry so that the lines stay as printed. clear unlocks these boxes.
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, tketerangan, Text4})
        w->setEnabled(false);
    // Has its own guard: the paper is already printed, so a failure to log is reported without
    // taking back the state set above.
    platform::guarded(this, [this] {
        // The remark is cut to 50 characters for the log; the folio keeps it whole.
        core::AppendActivityLog(
            core::hotelDb(), core::LoginState::instance().actor(),
            core::activity::nonStayFolioPrinted(m_folio, Text3->text(), Text2->text().left(50)));
    });
}

// Closes or parks the folio, then resets the window for a new one. Until the outcome is Posted
// nothing on screen is cleared, so after a refusal the clerk can correct the cause and post again.
void tagihannonstay::post(DummyPostMode mode)
{
    Text12->setText(mode == DummyPostMode::Close ? QStringLiteral("C") : QStringLiteral("P"));
    DummyFolioPosting p;
    p.mode = mode;
    p.folio = m_folio;
    // Carries the parked folio this one was resumed from, or nothing for a folio begun here.
    p.resumed = m_resumed;
    p.name = Text3->text();
    p.remark = Text2->text();
    p.partnerCode = m_partnerCode;
    p.partnerName = m_partnerName;
    p.accountingFile = m_accountingFile;

    DummyPosted posted;
    const core::Actor actor = core::LoginState::instance().actor();
    if (!platform::guarded(this, [&] { posted = PostDummyFolio(core::hotelDb(), actor, p); }, DummyFailedText))
        return;
    // Told before the outcome is looked at, so news from the outbox reaches the clerk after a
    // refusal as well.
    core::tellOutbox(posted.outbox, this);
    switch (posted.outcome) {
    case DummyPostOutcome::Refused:
        platform::notice(posted.kode.isEmpty() ? DummyFailedText : texts::codeGone(posted.kode), DummyFailedTitle,
                         this);
        return;
    case DummyPostOutcome::AccountingMissing:
        platform::critical(AccountingMissingText, QString(), this);
        return;
    case DummyPostOutcome::PartnerNotLinked:
        platform::notice(PartnerNotLinkedText, DummyFailedTitle, this);
        return;
    case DummyPostOutcome::Posted:
        break;
    }
    // One posting can make several receivables; the box keeps the number of the last.
    if (!posted.receivables.isEmpty())
        TxtNomor1->setText(posted.receivables.last());
    clear();
    isi_data();
    // The posting took the applied deposit with the folio.
    m_deposit.clear();
    platform::showStored(Text2, Dash, records::NoteLength);
    platform::showStored(Text3, Dash, payerNameLength());
    Text11->setText(Dash);
    setPartner(Dash, Dash);
    // The posted folio is done with, whether or not a new number follows.
    setFolio(m_folio);
    showBalance(platform::Money());
    Command7->setFocus();
    // The next folio starts the chain over: an added line enables Header, a printed header enables
    // Print Bill, and a print enables posting.
    for (QPushButton *b : {Command4, Command3, Command5, Command8, Command9})
        b->setEnabled(false);
    platform::notice(DummyPostedText, QString(), this);
    if (!posted.skippedPartner.isEmpty())
        platform::notice(skippedFiguresText({SkippedFigure{SkippedFigure::Kind::Partner, posted.skippedPartner}}, posted.folio), QString(), this);
    // The window can stay open past midnight, so the date is taken afresh for the next folio.
    m_date = platform::Clock::today();
    Label12->setText(platform::shortDateText(m_date));
    // A read guard, because the folio is already posted: a failure to fetch new numbers must not
    // look like a failed posting.
    platform::guardedRead(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        txtnomor->setText(core::NextDocumentNumber(db, core::DocPrefix::NS));
        setFolio(core::NextDocumentNumber(db, core::DocPrefix::TN));
    });
}

// Opens the pending list only if the check allows it. The balance goes into the check, so that a
// folio still being worked on here can hold the list back.
void tagihannonstay::showPending()
{
    PendingListCheck check = PendingListCheck::NoParkedFolio;
    if (!platform::guarded(this, [&] { check = checkPendingList(core::hotelDb(), m_balance); },
                           PendingListFailedText))
        return;
    switch (check) {
    case PendingListCheck::NoParkedFolio:
        platform::notice(NoParkedFolioText, QString(), this);
        return;
    case PendingListCheck::InProgress:
        platform::notice(FolioInProgressText, QString(), this);
        return;
    case PendingListCheck::Open:
        break;
    }
    platform::windows().show(DaftarPending::Name);
}

// Takes up a parked folio by its number and returns whether the window now holds it. On false the
// header, partner and balance are left as they were. A folio whose lines are missing is still
// taken up, with a notice, so its header can be seen and worked on.
bool tagihannonstay::resume(const QString &nomor)
{
    ResumedDummyFolio resumed;
    if (!platform::guarded(this, [&] { resumed = LoadPendingDummyFolioLines(core::hotelDb(), nomor); },
                           DummyFailedText))
        return false;
    switch (resumed.outcome) {
    case ResumeOutcome::InProgress:
        platform::notice(FolioInProgressText, QString(), this);
        return false;
    case ResumeOutcome::NotParked:
        platform::warning(platform::ChangedElsewhereText, platform::ChangedElsewhereTitle, this);
        return false;
    case ResumeOutcome::NoLines:
    case ResumeOutcome::Resumed:
        break;
    }
    isi_data();
    if (resumed.outcome == ResumeOutcome::NoLines)
        platform::notice(ParkedLinesMissingText, QString(), this);
    const ParkedDummyFolio &parked = resumed.parked;
    // Passing the parked folio marks this one as resumed, which post later hands on with the
    // posting.
    setFolio(parked.nomor, parked);
    platform::showStored(Text3, parked.nama, payerNameLength());
    platform::showStored(Text2, parked.keterangan, records::NoteLength);
    setPartner(parked.kode_travel, parked.nama_travel);
    // The balance the resumed folio stores, not as the list shows it.
    platform::Money balance = parked.balance;
    // If this read fails, the balance parked with the folio is shown instead, since the variable
    // already holds it.
    platform::guarded(this, [&] { balance = dummyFolioBalance(core::hotelDb(), parked.nomor); });
    showBalance(balance);
    Combo1->setFocus();
    Command8->setEnabled(true);
    Command5->setEnabled(true);
    return true;
}

// Sets number and origin together. A call without a parked folio clears the resumed mark, which
// post relies on when it sets the same number again.
void tagihannonstay::setFolio(const QString &folio, const std::optional<ParkedDummyFolio> &resumed)
{
    m_folio = folio;
    m_resumed = resumed;
    Text1->setText(folio);
    Text13->setText(resumed ? QStringLiteral("P") : QStringLiteral("N"));
}

// The members are what goes into prints and postings, and the boxes merely show them, so both have
// to change here together.
void tagihannonstay::setPartner(const QString &code, const QString &name)
{
    m_partnerCode = code;
    m_partnerName = name;
    Text7->setText(code);
    Text8->setText(name);
}

// m_balance keeps the amount itself, and the checks for closing, printing and the pending list use
// it rather than the formatted text in the boxes.
void tagihannonstay::showBalance(platform::Money balance)
{
    m_balance = balance;
    Text6->setText(balance.standard());
    Text5->setText(balance.standard());
}

// Catches Return and the keypad's Enter in the amount box and runs amountEnter. Returning true
// ends the key there, so the box and the window do not act on it too; other keys and events go
// their usual way.
bool tagihannonstay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Text4 && enter) {
        amountEnter();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cashier
