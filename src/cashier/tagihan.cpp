/*
 * Runs the guest folio window: it shows a stay with its folio lines, posts payments and charges to
 * it, and prints the bill, its header or a split of it. A setup handoff loads m_stay, and the
 * header boxes, the grid, the postings and the prints all take the stay's data from there. An
 * entry goes through a fixed order: chooseCode sets the code, Enter in the amount has m_split
 * accept the calculated figures, and postEntry saves only what m_split confirms. After a posting,
 * an applied deposit or a recalculation, the stay and the grid are read again rather than adjusted
 * in place. The split frame changes what a double-click on the grid does for as long as it is
 * visible.
 */
#include "cashier/tagihan.h"

#include "cashier/adeposit.h"
#include "cashier/daftartamu.h"
#include "cashier/folioheader.h"
#include "cashier/folioposting.h"
#include "cashier/guestcard.h"
#include "cashier/listpaket.h"
#include "cashier/postingentry.h"
#include "cashier/receipt.h"
#include "cashier/confirmedsplit.h"
#include "cashier/splitbill.h"
#include "cashier/receivable.h"
#include "cashier/tagihan_entry.h"
#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "core/activitylog.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "handoffs/adeposit.h"
#include "handoffs/listpaket.h"
#include "handoffs/tagihan.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/report.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/legend.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/foliolines.h"
#include "records/postingcodes.h"
#include "records/textlengths.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace cashier {

using records::FolioCol::paket;
using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

const QString PaymentCaption = QStringLiteral("Payment");
const QString OtherChargeCaption = QStringLiteral("Other Charge");

// Red and blue are both 0x80, so this is the same light green whether it is read in RGB or BGR
// order.
constexpr std::uint32_t PackageColour = 0x80FF80;

// Headings of positions 0 to 15: as the window loads, and after a reload.
const QStringList LoadHeadings = {QString(),
                                  QStringLiteral("Date"),
                                  QStringLiteral("Number"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("Account "),
                                  QStringLiteral("Remark"),
                                  QStringLiteral("Amount"),
                                  QStringLiteral("Tax"),
                                  QStringLiteral("Service"),
                                  QStringLiteral("Total"),
                                  QStringLiteral("Balance"),
                                  QStringLiteral("Print"),
                                  QStringLiteral("User"),
                                  QStringLiteral("Time"),
                                  QStringLiteral("Import")};
// Same sixteen positions as LoadHeadings; the texts differ at 2, 5, 6 and 11.
const QStringList ReloadHeadings = {QString(),
                                    QStringLiteral("Date"),
                                    QStringLiteral("Nomor"),
                                    QString(),
                                    QString(),
                                    QStringLiteral("Dept "),
                                    QStringLiteral("Description"),
                                    QStringLiteral("Amount"),
                                    QStringLiteral("Tax"),
                                    QStringLiteral("Service"),
                                    QStringLiteral("Total"),
                                    QStringLiteral("Saldo"),
                                    QStringLiteral("Print"),
                                    QStringLiteral("User"),
                                    QStringLiteral("Time"),
                                    QStringLiteral("Import")};
// One width in twips for each heading position; the two lists must stay in step. Width 0 leaves a
// column without room on screen while its value can still be read, which is how lineSelected gets
// tax and service. The others add up to 12500, inside the window's 13500.
const QList<int> LoadWidths = {0, 1000, 1300, 0, 0, 1000, 4400, 0, 0, 0, 1500, 1800, 0, 500, 1000, 0};

} // namespace

// The build order matters. buildWorkFields sets boxes read-only that buildHeader creates,
// buildGrid places the tax and service boxes that come from buildEntry, and buildButtons lays out
// Command13, also made there. layOut and wireEvents need every control to exist.
tagihan::tagihan(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Guest Folio"));

    QGridLayout *header = buildHeader();
    buildWorkFields();
    PostingEntryPanel *panel = buildEntry();
    QHBoxLayout *legend = buildGrid();
    QHBoxLayout *buttons = buildButtons();
    buildPrintFrames();
    layOut(header, legend, buttons);
    wireEvents(panel);

    // The two messages this window receives: one opens a folio in it, the other reports that a
    // deposit was applied to a folio.
    onHandoff<handoffs::tagihanSetup>([this](const handoffs::tagihanSetup &s) { applySetup(s); });
    onHandoff<handoffs::aDepositApplied>([this](const handoffs::aDepositApplied &a) { depositApplied(a); });
}

// The returned layout has no parent yet; layOut puts it into the window's own layout. The hidden
// boxes made here are not part of it.
QGridLayout *tagihan::buildHeader()
{
    // Inputs.
    Text1 = platform::readOnlyField(this, "Text1", QString());
    Text2 = platform::readOnlyField(this, "Text2", QString());
    Text3 = platform::readOnlyField(this, "Text3", QString());
    Text6 = platform::readOnlyField(this, "Text6", QString());
    Text11 = platform::readOnlyField(this, "Text11", QString());
    txtCi = platform::readOnlyField(this, "txtCi", QString());
    txtCo = platform::readOnlyField(this, "txtCo", QString());
    txtDaily = platform::readOnlyField(this, "txtDaily", QString());
    txtLos = platform::readOnlyField(this, "txtLos", QString());
    Label26 = label(this, QString(), "Label26");
    Text5 = platform::hiddenField(this, "Text5");
    Text7 = platform::hiddenField(this, "Text7");
    Text8 = platform::hiddenField(this, "Text8");
    Text9 = platform::hiddenField(this, "Text9");
    Text10 = platform::hiddenField(this, "Text10");
    Text13 = platform::hiddenField(this, "Text13");
    auto *header = new QGridLayout;
    const std::pair<const char *, QWidget *> left[] = {
        {"Room", Text1}, {"Name", Text2}, {"CI Number", Text3}, {"Invoice Number", Text6}, {"Travel Agent", Text11}};
    const std::pair<const char *, QWidget *> right[] = {{"Room Type", Label26}, {"Check In", txtCi},
                                                       {"Check out", txtCo},   {"Daily Rate", txtDaily},
                                                       {"LOS", txtLos}};
    // Fills one row from both arrays at a time, so left and right must each keep five entries;
    // adding a field means changing the bound as well.
    for (int i = 0; i < 5; ++i) {
        header->addWidget(label(this, QString::fromLatin1(left[i].first)), i, 0);
        header->addWidget(left[i].second, i, 1);
        header->addWidget(label(this, QString::fromLatin1(right[i].first)), i, 2);
        header->addWidget(right[i].second, i, 3);
    }
    return header;
}

void tagihan::buildWorkFields()
{
    // Work fields.
    Label12 = label(this, QString(), "Label12");
    Label13 = label(this, QString(), "Label13");
    txtnomor = platform::hiddenField(this, "txtnomor");
    txtNomor1 = platform::hiddenField(this, "txtNomor1");
    kodePel1 = platform::hiddenField(this, "kodePel1");
    tData = platform::hiddenField(this, "tData");
    // Work boxes: kept off the window, and never typed into.
    for (QLineEdit *box : {Text5, Text7, Text8, Text9, Text10, Text13, txtnomor, txtNomor1, kodePel1, tData})
        box->setReadOnly(true);
    Label12->hide();
    Label13->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second for the clock in Label13. The timer is started in load, not here.
    Timer1->setInterval(1000);
}

PostingEntryPanel *tagihan::buildEntry()
{
    // Entry.
    Command13 = button(this, "Command13", OtherChargeCaption);
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto *panel = new PostingEntryPanel(Frame2);
    // bind supplies the panel's controls and m_split to the window's members. None of them may be
    // used before this call.
    panel->bind(Combo1, tkode, tketerangan, Text4, txttax, txtservice, Command1, m_split);
    txttax->setText(QStringLiteral("-"));
    txtservice->setText(QStringLiteral("-"));
    lblContractRate = label(Frame2, QStringLiteral("Contract Rate"), "lblContractRate");
    lblangka2 = label(Frame2, QString(), "lblangka2");
    // Hidden until echoAmount has something to show; amountEnter hides it again.
    lblangka2->hide();
    panel->layOutInRow(lblContractRate, lblangka2);
    (new QVBoxLayout(Frame2))->addWidget(panel);
    // The entry-mode caption above names the account list; these two have none on screen.
    tketerangan->setAccessibleName(QStringLiteral("Remark"));
    Text4->setAccessibleName(QStringLiteral("Amount"));

    Label16 = label(this, QString(), "Label16");
    QPalette red = Label16->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label16->setPalette(red);
    // The amount in words wraps inside the window: the largest amount's
    // words on one line would widen the window past the screen.
    Label16->setWordWrap(true);
    // With the Ignored policy the label's wish for width no longer counts, so the window decides
    // how wide the words may run.
    Label16->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label16->hide();
    return panel;
}

QHBoxLayout *tagihan::buildGrid()
{
    // Grid.
    Label6 = platform::titleBand(this, "Label6", QStringLiteral("Billing Details"));
    FlexGrid = named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setDateColumns({records::FolioCol::tanggal});
    FlexGrid->setMoneyColumns({records::FolioCol::jumlah, records::FolioCol::tax, records::FolioCol::service,
                               records::FolioCol::TOTAL, records::FolioCol::saldo});
    // Three cases: a valid time is shown in the long format, a null as an empty cell, and a value
    // that can't be read as a time as its raw text, so that odd data stays visible.
    FlexGrid->setColumnFormat(records::FolioCol::jam, [](const QVariant &v) {
        const QTime time = platform::timeFromSql(v);
        return time.isValid() ? platform::longTimeText(time) : (v.isNull() ? QString() : v.toString());
    });
    setLoadLayout();

    auto *legend = new QHBoxLayout;
    platform::addLegend(legend, this, platform::bgrColor(0xC0FFFF), QStringLiteral(": Single Pos"));
    platform::addLegend(legend, this, platform::bgrColor(0x00FF00),
                        QStringLiteral(": Package (Double Click to View Detail)"));
    legend->addStretch();
    legend->addWidget(label(this, QStringLiteral("Tax")));
    // txttax and txtservice were made by the entry panel but are shown in this row. They serve
    // both the entry being typed and the figures of a selected line.
    legend->addWidget(txttax);
    legend->addWidget(label(this, QStringLiteral("Service")));
    legend->addWidget(txtservice);
    return legend;
}

// Controls that need a right or a deliberate step start out of reach. applyRights decides on
// Command5, Command6 and Command7, while cmdhitulap and Command14 appear after a double-click on
// the grid's title band.
QHBoxLayout *tagihan::buildButtons()
{
    Command3 = button(this, "Command3", QStringLiteral("Print Bill"));
    Command5 = button(this, "Command5", QStringLiteral("Header"));
    Command7 = button(this, "Command7", QStringLiteral("Split Bill"));
    Command6 = button(this, "Command6", QStringLiteral("Advance Deposit"));
    cmdhitulap = button(this, "cmdhitulap", QStringLiteral("Recalculate"));
    Command14 = button(this, "Command14", QStringLiteral("Recalculate All"));
    Command6->hide();
    cmdhitulap->hide();
    Command14->hide();
    Command5->setEnabled(false);
    Command7->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command13, Command3, Command5, Command7, Command6, cmdhitulap, Command14})
        buttons->addWidget(b);
    buttons->addStretch();
    return buttons;
}

void tagihan::buildPrintFrames()
{
    // The start-line frame of Print Bill.
    Frame7 = new StartLineFrame(this, QStringLiteral("Cetak mulai baris ke  :"));
    Frame7->bind(TBaris, Command11, Command10);

    // The split-bill frame lies over the header, the folio grid stays in view.
    Frame3 = named(new QFrame(this), "Frame3");
    Frame3->setFrameStyle(QFrame::Box | QFrame::Raised);
    FlexGrid1 = named(new platform::Grid(Frame3), "FlexGrid1");
    // The split grid has the same sixteen positions as the folio grid, so its date, money and time
    // formats must be kept the same as there.
    FlexGrid1->setDateColumns({records::FolioCol::tanggal});
    FlexGrid1->setMoneyColumns({records::FolioCol::jumlah, records::FolioCol::tax, records::FolioCol::service,
                                records::FolioCol::TOTAL, records::FolioCol::saldo});
    FlexGrid1->setColumnFormat(records::FolioCol::jam, [](const QVariant &v) {
        const QTime time = platform::timeFromSql(v);
        return time.isValid() ? platform::longTimeText(time) : (v.isNull() ? QString() : v.toString());
    });
    FlexGrid1->setHeadings(LoadHeadings);
    FlexGrid1->setColumnWidthsTwips(LoadWidths);
    Text12 = field(Frame3, "Text12", QStringLiteral("0.00"));
    Text12->setAlignment(Qt::AlignRight);
    // Only shows the running total returned by CollectSplitLine; typing here would have no effect
    // on the split.
    Text12->setReadOnly(true);
    // Despite its name, cmdDetail starts the simple invoice; the detailed one belongs to
    // Command12.
    cmdDetail = button(Frame3, "cmdDetail", QStringLiteral("Simple"));
    Command12 = button(Frame3, "Command12", QStringLiteral("Detail"));
    Command8 = button(Frame3, "Command8", QStringLiteral("Print"));
    Command9 = button(Frame3, "Command9", QStringLiteral("Exit"));
    auto *frame3 = new QGridLayout(Frame3);
    frame3->addWidget(label(Frame3, QStringLiteral("Split Bill")), 0, 0);
    frame3->addWidget(label(Frame3, QStringLiteral("Double klik di Detail Tagihan untuk memilih yang akan di cetak")),
                      0, 1, 1, 5);
    frame3->addWidget(FlexGrid1, 1, 0, 1, 6);
    frame3->addWidget(label(Frame3, QStringLiteral("Total")), 2, 0);
    frame3->addWidget(Text12, 2, 1);
    frame3->addWidget(cmdDetail, 2, 2);
    frame3->addWidget(Command12, 2, 3);
    frame3->addWidget(Command8, 2, 4);
    frame3->addWidget(Command9, 2, 5);
    Frame3->hide();
}

// The grid alone has a stretch factor, so it takes the spare height and gives it up when a hidden
// part such as Frame3, Label16 or Frame7 is shown. Hidden widgets take no room in the layout.
void tagihan::layOut(QGridLayout *header, QHBoxLayout *legend, QHBoxLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame3);
    layout->addLayout(header);
    layout->addWidget(Frame2);
    layout->addWidget(Label16);
    layout->addWidget(Label6);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(legend);
    layout->addWidget(Frame7);
    layout->addLayout(buttons);
    resize(platform::twipsSize(13500, 9000));
}

void tagihan::wireEvents(PostingEntryPanel *panel)
{
    // The window's own key handling is installed after the panel's rules, so
    // it sees each key first ("=" and Enter in the amount, Space in the codes).
    panel->keepCaretAtEndOfDescription();
    // Text4 is watched for "=" and Enter, Combo1 for Space, and Label6 for the double-click that
    // uncovers the recalculation buttons.
    for (QObject *o : std::initializer_list<QObject *>{Text4, Combo1, Label6})
        o->installEventFilter(this);

    connect(Timer1, &QTimer::timeout, this,
            [this] { Label13->setText(platform::longTimeText(platform::Clock::time())); });
    // activated is emitted when the user picks an entry, not when code sets the index. That is why
    // tampillist calls chooseCode itself after filling the list.
    connect(Combo1, &QComboBox::activated, this, [this] { platform::guarded(this, [this] { chooseCode(); }); });
    connect(Command13, &QPushButton::clicked, this, &tagihan::toggleMode);
    // textChanged also fires when code sets the amount, so a figure proposed by a posting code is
    // echoed just like a typed one.
    connect(Text4, &QLineEdit::textChanged, this, &tagihan::echoAmount);
    connect(FlexGrid, &platform::Grid::rowClicked, this, &tagihan::lineSelected);
    // Moving through the grid with the keyboard has the same effect as clicking, including the
    // loss of a confirmed entry.
    connect(FlexGrid, &platform::Grid::rowKeyed, this, &tagihan::lineSelected);
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, &tagihan::lineDoubleClicked);
    connect(cmdhitulap, &QPushButton::clicked, this, &tagihan::recalculate);
    connect(Command14, &QPushButton::clicked, this, &tagihan::recalculateAll);
    connect(Command3, &QPushButton::clicked, this, &tagihan::printBill);
    connect(Command10, &QPushButton::clicked, this, &tagihan::cancelPrint);
    connect(Command11, &QPushButton::clicked, this, &tagihan::printOnCard);
    connect(Command5, &QPushButton::clicked, this, &tagihan::printHeader);
    connect(Command6, &QPushButton::clicked, this, &tagihan::advanceDeposit);
    connect(Command1, &QPushButton::clicked, this, &tagihan::postEntry);
    connect(Command7, &QPushButton::clicked, this, &tagihan::openSplit);
    connect(cmdDetail, &QPushButton::clicked, this, &tagihan::printSplitSimple);
    connect(Command12, &QPushButton::clicked, this, &tagihan::printSplitDetail);
    connect(Command8, &QPushButton::clicked, this, &tagihan::printSplitCard);
    // Leaving the split only hides its frame. The collected rows stay in tagihsplit until
    // StartSplit runs again, and double-clicks on the folio go back to opening packages.
    connect(Command9, &QPushButton::clicked, Frame3, &QWidget::hide);
}

void tagihan::load()
{
    // The open hotel connection stays as it is: a folio never switches
    // databases under the cashier.
    m_accountingFile =
        platform::readLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt"))).value_or(QString());
    // A location file that can't be read leaves this text empty. It is kept in m_accountingFile
    // and goes along with each posting.
    tData->setText(m_accountingFile);
    setLoadLayout();
    // The number is only a preview for the box; postEntry does not pass it to the posting.
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL)); });
    m_date = platform::Clock::today();
    Label12->setText(platform::shortDateText(m_date));
    Label13->setText(platform::longTimeText(platform::Clock::time()));
    Timer1->start();
    // Runs on each load, so the buttons follow the rights of the login state at that moment.
    applyRights();
}

// Sets what the buttons offer, but it is not the only gate: the print and deposit methods check
// the right again when they run. Command6 has two conditions, shown with the right and enabled
// only if the deposit window is registered.
void tagihan::applyRights()
{
    const core::LoginState &state = core::LoginState::instance();
    Command3->setEnabled(state.mayPrintBills());
    Command5->setEnabled(state.mayPrintBills());
    Command7->setEnabled(state.mayPrintBills());
    Command6->setVisible(state.mayApplyDeposits());
    Command6->setEnabled(platform::windows().isRegistered(aDeposit::Name));
}

void tagihan::setLoadLayout()
{
    FlexGrid->setHeadings(LoadHeadings);
    FlexGrid->setColumnWidthsTwips(LoadWidths);
}

void tagihan::setReloadHeadings()
{
    FlexGrid->setHeadings(ReloadHeadings);
}

// Opens a folio in the window. The stay must be read first, since the grid query and the remark
// text both use m_stay. If the read fails, m_stay, the boxes and the grid keep the folio shown
// before.
void tagihan::applySetup(const handoffs::tagihanSetup &s)
{
    if (!platform::guardedRead(this, [&] { m_stay = readGuestFolioStay(core::hotelDb(), s.folio, s.dailyRate); }))
        return;
    showStay();
    loadGrid();
    switch (s.entry) {
    // Keeps the current payment or charge mode and its captions, and only loads the code list
    // again.
    case handoffs::tagihanSetup::Entry::AsItIs:
        tampillist();
        break;
    case handoffs::tagihanSetup::Entry::Payment:
        setPaymentMode(true);
        break;
    case handoffs::tagihanSetup::Entry::OtherCharge:
        setPaymentMode(false);
        break;
    }
}

// Rereads the stay under its own folio number and does nothing before a folio is opened.
// quotedRate is handed back in the place where applySetup passed the handoff's daily rate. After a
// failed read showStay simply shows the earlier m_stay again.
void tagihan::readStay()
{
    if (m_stay.stay.notagihan.isEmpty())
        return;
    platform::guardedRead(this, [&] { m_stay = readGuestFolioStay(core::hotelDb(), m_stay.stay.notagihan, m_stay.quotedRate); });
    showStay();
}

// The boxes are output only and are overwritten from m_stay on each call. The check-in and
// check-out dates go to two boxes each, the visible txtCi and txtCo and the hidden Text9 and
// Text10.
void tagihan::showStay()
{
    const records::Stay &st = m_stay.stay;
    Text1->setText(st.nokamar);
    Text2->setText(st.nama);
    Text3->setText(st.notamu);
    Text5->setText(m_stay.balanceText());
    Text6->setText(st.notagihan);
    Text7->setText(st.status);
    Text8->setText(m_stay.checkOutTime());
    Text9->setText(m_stay.checkInDate());
    Text10->setText(m_stay.checkOutDate());
    Text11->setText(st.namatravel);
    Text13->setText(st.idtravel);
    txtCi->setText(m_stay.checkInDate());
    txtCo->setText(m_stay.checkOutDate());
    txtDaily->setText(m_stay.dailyRateText());
    txtLos->setText(m_stay.nightsText());
    Label26->setText(m_stay.roomType);
}

// A failed read returns before the grid is touched, so the old lines stay rather than an empty
// grid that would look like a folio without lines.
void tagihan::loadGrid()
{
    platform::Rows rows;
    if (!platform::guardedRead(this, [&] { rows = records::folioGridRows(core::hotelDb(), m_stay.stay.notagihan); }))
        return;
    FlexGrid->fill(rows);
    // A folio of a single line is shown unpainted.
    if (FlexGrid->rowCount() >= 2) {
        for (int r = 0; r < FlexGrid->rowCount(); ++r) {
            // The stored mark is trimmed before the comparison, so padding in the column does not
            // hide a package. lineDoubleClicked uses the same test, and the two must agree for the
            // legend's promise of a double-click on coloured lines to hold.
            if (FlexGrid->value(r, paket).toString().trimmed() != records::PackageMark)
                continue;
            FlexGrid->setRowBackColor(r, PackageColour, 1);
        }
    }
    setReloadHeadings();
}

// Full refresh after a change that can touch more than this stay's row: the stay, the grid and the
// whole DaftarTamu list. postEntry makes the first two reads as well but refreshes just one row of
// that list.
void tagihan::isi_data()
{
    readStay();
    loadGrid();
    platform::windows().reload(DaftarTamu::Name);
}

// Prepares the boxes for the next entry. It does not touch m_split, so both callers drop the
// confirmed split before they come here.
void tagihan::clear()
{
    platform::guardedRead(this, [this] { txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL)); });
    Text4->setText(QStringLiteral("0.00"));
    Combo1->setFocus();
}

bool tagihan::paymentMode() const
{
    return m_payment;
}

// Payments and other charges have separate code lists, so a change of mode has to end with
// tampillist; otherwise Combo1 would go on offering codes of the mode just left.
void tagihan::setPaymentMode(bool payment)
{
    // The button offers the other mode; the caption over the codes names it.
    m_payment = payment;
    Command13->setText(payment ? OtherChargeCaption : PaymentCaption);
    lblContractRate->setText(payment ? PaymentCaption : OtherChargeCaption);
    tampillist();
}

// Fills Combo1 for the current mode and selects the first code. The codes are read into a local
// list first, so a failed read leaves the box as it was.
void tagihan::tampillist()
{
    QStringList codes;
    if (!platform::guarded(this, [&] {
            codes = folioCodeList(core::hotelDb(), paymentMode() ? FolioCodeMode::Payment : FolioCodeMode::OtherCharge);
        }))
        return;
    {
        // Keeps Combo1 from sending signals while it is empty or half filled.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        Combo1->addItems(codes);
    }
    // Without codes there is nothing to choose; the remark, the amount and the earlier choice stay
    // unchanged.
    if (codes.isEmpty())
        return;
    Combo1->setCurrentIndex(0);
    platform::guarded(this, [this] {
        const std::optional<records::PostingCode> code = chooseCode();
        if (!code)
            return;
        // Replaces the remark chooseCode has just written. After a list load it starts with the
        // login state's lastGuestRoom, after a pick by hand with the room of the stay.
        platform::showStored(tketerangan,
                             core::LoginState::instance().lastGuestRoom() + QLatin1Char(' ') + code->keterangan,
                             records::NoteLength);
        m_choice.show(Text4, code->nilai);
    });
}

// Looks up the code shown in Combo1 and makes it the current choice. An unknown code returns empty
// and changes nothing, so the earlier choice stays in force. The lookup reads the database, which
// is why both callers wrap the call in guarded.
std::optional<records::PostingCode> tagihan::chooseCode()
{
    const std::optional<records::PostingCode> code =
        records::findPostingCode(core::hotelDb(), Combo1->currentText().trimmed());
    if (!code)
        return code;
    // m_choice holds the code as the table has it. amountEnter and receivableConfirmed work from
    // this value, not from the text in tkode.
    m_choice.choose(code->kode);
    tkode->setText(code->kode);
    // A code with lock "Y" fixes its amount, except for a package: lock "Y" on a package still
    // leaves the box open for typing, as does any other lock value.
    Text4->setReadOnly(code->lock == QLatin1String("Y") && !code->isPackage());
    platform::showStored(tketerangan, m_stay.stay.nokamar + QLatin1Char(' ') + code->keterangan, records::NoteLength);
    m_choice.show(Text4, code->nilai);
    return code;
}

// The focus goes back to Combo1, so that Space can switch the mode again straight away.
void tagihan::toggleMode()
{
    setPaymentMode(!paymentMode());
    Combo1->setFocus();
}

// Echoes the amount in grouped form while it is being typed. parseOr is used because a half-typed
// text may not be a number yet, and that must not raise an error.
void tagihan::echoAmount(const QString &text)
{
    lblangka2->setText(platform::Money::parseOr(text).grouped());
    lblangka2->show();
}

// "=" in the amount box fills in the daily rate times the nights: 500000 over 3 nights gives
// 1500000. When dailyTimesNights has no result, the text stays as it is.
void tagihan::amountEquals()
{
    if (const std::optional<QString> product = dailyTimesNights(m_stay.dailyRate(), m_stay.nights()))
        Text4->setText(*product);
}

// Enter in the amount turns the typed figure into a split that can be posted. The ceiling is
// checked before anything else, so a refused amount reaches neither the database nor m_split.
void tagihan::amountEnter()
{
    if (platform::refuseAmountAboveCeiling(Text4, this))
        return;
    platform::guarded(this, [this] {
        const AmountEnter r = folioAmountEnter(core::hotelDb(), Combo1->currentText(), m_choice.kode(), Text4->text(),
                                               m_choice.amountShownIn(Text4));
        // Handled before the outcome, so words that came back are shown even if the entry is then
        // refused.
        if (r.words) {
            Label16->setText(*r.words);
            Label16->show();
            // Paints the words at once; a plain update would wait for the event loop.
            Label16->repaint();
        }
        switch (r.outcome) {
        case AmountOutcome::NoCode:
            platform::notice(NoCodeText, QString(), this);
            Combo1->setFocus();
            return;
        case AmountOutcome::NoAmount:
            platform::notice(NoAmountText, NoAmountTitle, this);
            Text4->setFocus();
            return;
        case AmountOutcome::Accepted:
            break;
        }
        // The step postEntry depends on: it stores the code, the calculated figures and the flags
        // together, and Add later posts these rather than reading the boxes again.
        m_split->accept(m_choice.kode(), r.boxes, r.flags);
        // The amount as formatted shows from its start, however wide.
        Text4->home(false);
        // Hidden after accept, because any change of Text4 made on the way runs echoAmount, which
        // shows the label again.
        lblangka2->hide();
        platform::focusNextField(Text4);
    });
}

void tagihan::lineSelected(int row)
{
    if (row < 0)
        return;
    // The boxes now show the line, no longer the entry: Add waits for Enter.
    m_split->drop();
    // Tax and service have width 0 in the grid, so these two boxes are where their figures for a
    // line can be seen.
    txttax->setText(FlexGrid->money(row, records::FolioCol::tax).standard());
    txtservice->setText(FlexGrid->money(row, records::FolioCol::service).standard());
}

// The same gesture has two meanings. With the split frame open it collects the line, packages
// included; otherwise it opens the components of a package line and ignores other lines.
void tagihan::lineDoubleClicked(int row)
{
    if (Frame3->isVisible()) {
        collectSplitLine(row);
        return;
    }
    // The row is tested first, since a negative row has no cell to read. The split branch above
    // leaves that test to collectSplitLine.
    if (row < 0 || FlexGrid->value(row, paket).toString().trimmed() != records::PackageMark)
        return;
    if (!platform::windows().isRegistered(ListPaket::Name))
        return;
    using namespace records::FolioCol;
    platform::windows().show(ListPaket::Name, handoffs::packageLineView(handoffs::ListPaketSetup::Source::Folio,
                                                                  FlexGrid->value(row, nobill).toString()));
}

// Reached by a double-click on the grid's title band. Both buttons hide again after a successful
// recalculation of either kind and stay visible after a failed one, so it can be repeated.
void tagihan::showRecalculation()
{
    cmdhitulap->show();
    Command14->show();
}

// Recalculates the folio on show, in the name of the logged-in actor. The figures on screen are
// stale after that until isi_data has read them again.
void tagihan::recalculate()
{
    if (!platform::guarded(this,
                           [this] {
                               recalculateFolio(core::hotelDb(), core::LoginState::instance().actor(),
                                                m_stay.stay.notagihan, m_stay.stay.notamu);
                           },
                           RecalculationFailedText))
        return;
    platform::notice(RecalculatedText, QString(), this);
    cmdhitulap->hide();
    Command14->hide();
    isi_data();
    Combo1->setFocus();
}

void tagihan::recalculateAll()
{
    // Takes nothing from the window, because it covers all folios and not just the one shown.
    if (!platform::guarded(this, [] { recalculateAllFolios(core::hotelDb(), core::LoginState::instance().actor()); },
                           RecalculationFailedText))
        return;
    // Reloaded before the notice, so the new figures are already on screen while the message is
    // open.
    isi_data();
    Command14->hide();
    cmdhitulap->hide();
    Combo1->setFocus();
    platform::notice(AllRecalculatedText, QString(), this);
}

void tagihan::printBill()
{
    if (!core::LoginState::instance().mayPrintBills())
        return;
    // Stays disabled while the start-line frame is open; cancelPrint and closePrintFrame enable it
    // again.
    Command3->setEnabled(false);
    Frame7->open();
}

void tagihan::cancelPrint()
{
    Frame7->hide();
    Command3->setEnabled(true);
    Command3->setFocus();
}

// Ends a card print. Unlike cancelPrint it also disables Command11, and printSplitCard calls it
// too, when Frame7 need not be open.
void tagihan::closePrintFrame()
{
    Command3->setEnabled(true);
    Frame7->hide();
    Command3->setFocus();
    Command11->setEnabled(false);
}

void tagihan::printOnCard()
{
    if (!core::LoginState::instance().mayPrintBills()) {
        platform::notice(platform::texts::NoRight, platform::texts::Pesan, this);
        return;
    }
    // The question is about a print the clerk could look at: it follows a
    // direct print at once, a preview when its window closes, even when
    // this window closed before the preview did.
    const auto confirm = [self = QPointer<tagihan>(this)](const std::vector<qint64> &selected) {
        // Has its own guard because after a preview it can run when printOnCard has long returned
        // and the outer guard is gone. The answer No sets the selected lines back to FlagNo; Yes
        // leaves their marks as the print set them.
        platform::guarded(
            self,
            [&] {
                if (!platform::question(CardPrintedRightText, platform::texts::KONFIRMASI, self))
                    markCardLines(core::hotelDb(), selected, records::FlagNo);
            },
            CardPrintFailedText);
    };
    platform::guarded(
        this,
        [this, &confirm] {
            const QSqlDatabase db = core::hotelDb();
            // confirm is passed along for the preview case, where the question has to wait for the
            // preview to close.
            const CardPrint run = PrintFolioOnCard(db, m_stay.stay.notagihan, TBaris->text(), this, confirm);
            switch (run.outcome) {
            // Returns without closing the frame, so the clerk can correct the start line and try
            // again.
            case CardPrint::Refused:
            case CardPrint::Failed:
                platform::notice(run.message, platform::texts::Pesan, this);
                return;
            case CardPrint::AllPrinted:
                platform::notice(run.message, platform::texts::Pesan, this);
                break;
            case CardPrint::Nothing:
                break;
            case CardPrint::Printed:
                // A preview asks through the callback it was given. Asking here as well would put
                // the same question twice.
                if (!run.previewed)
                    confirm(run.selected);
                break;
            }
            closePrintFrame();
        },
        CardPrintFailedText);
}

void tagihan::printHeader()
{
    if (!core::LoginState::instance().mayPrintBills()) {
        platform::notice(platform::texts::NoRight, platform::texts::Pesan, this);
        return;
    }
    platform::guarded(this, [this] {
        const records::Stay &st = m_stay.stay;
        // Filled by position, so the order must match FolioParticulars: folio, room, stay, guest,
        // check-in, check-out. Several neighbours are plain texts, and the compiler would not
        // notice two of them swapped.
        const FolioParticulars p{st.notagihan, st.nokamar, st.notamu,
                                 st.nama, m_stay.checkInDate(), m_stay.checkOutDate()};
        PrintFolioHeader(core::hotelDb(), p, this);
    });
}

void tagihan::advanceDeposit()
{
    // The registration is tested before the window is requested below, and the right again in case
    // it changed since the button was shown.
    if (!core::LoginState::instance().mayApplyDeposits() || !platform::windows().isRegistered(aDeposit::Name))
        return;
    auto *list = platform::windows().get<aDeposit>(aDeposit::Name);
    if (!list)
        return;
    // The deposit window must know the folio and the stay before it is shown. Its result comes
    // back as a handoff to depositApplied.
    list->openForGuestFolio({m_stay.stay.notagihan.trimmed(), m_stay.stay.notamu.trimmed(), platform::Clock::time()});
    platform::windows().show(aDeposit::Name);
}

// Answers the deposit handoff only if it concerns the folio on show; by then the window may hold
// another one. The numbers are compared trimmed and without regard to case, so " ab12" and "AB12"
// are the same folio.
void tagihan::depositApplied(const handoffs::aDepositApplied &applied)
{
    if (applied.folio.trimmed().compare(m_stay.stay.notagihan.trimmed(), Qt::CaseInsensitive) != 0)
        return;
    // Drops an entry confirmed before the deposit arrived; Add then needs a fresh Enter in the
    // amount.
    m_split->drop();
    isi_data();
    clear();
    Label16->hide();
}

// Common gate of openSplit and the three split prints. It tells the user about a missing right
// itself, so callers just return on false.
bool tagihan::splitAllowed()
{
    if (core::LoginState::instance().mayPrintBills())
        return true;
    platform::notice(platform::texts::NoRight, platform::texts::Pesan, this);
    return false;
}

// Starts a new split. From the moment Frame3 is visible, double-clicks on the folio grid collect
// lines instead of opening packages.
void tagihan::openSplit()
{
    if (!splitAllowed())
        return;
    Frame3->show();
    Command12->setVisible(core::LoginState::instance().invoiceInOnePass());
    // Empties tagihsplit, so opening the split again discards the previous selection, printed or
    // not. The grid and the total below are reset to match.
    platform::guarded(this, [this] { StartSplit(core::hotelDb()); });
    FlexGrid1->fill(platform::Rows{});
    Text12->setText(QStringLiteral("0.00"));
    FlexGrid1->setHeadings(ReloadHeadings);
}

void tagihan::collectSplitLine(int row)
{
    if (row < 0)
        return;
    SplitCollect collected;
    if (!platform::guarded(this, [&] {
            // Lines are identified by their bill number, not by row, so a second grid line with
            // the same number is reported as AlreadySplit.
            collected = CollectSplitLine(core::hotelDb(), FlexGrid->value(row, records::FolioCol::nobill).toString());
        }))
        return;
    switch (collected.outcome) {
    case SplitCollect::AlreadySplit:
        platform::notice(AlreadySplitText, platform::texts::PESAN, this);
        FlexGrid->setFocus();
        return;
    // Ends without a message: the line in the grid has no counterpart in the folio table any more,
    // and the split is unchanged.
    case SplitCollect::NotFound:
        return;
    case SplitCollect::Added:
        break;
    }
    // Uses the total that came back with the new row, so the box matches the saldo stored there
    // without another query.
    Text12->setText(collected.total.standard());
    reloadSplitGrid();
}

// After a failed read the grid keeps its previous rows; the headings are set either way.
void tagihan::reloadSplitGrid()
{
    platform::Rows rows;
    if (platform::guarded(this, [&] { rows = splitGridRows(core::hotelDb()); }))
        FlexGrid1->fill(rows);
    FlexGrid1->setHeadings(ReloadHeadings);
}

// Gathers what both split invoices need from the stay, the login state and the window. The split
// switch and, for the detailed one, the line source are added by the print functions.
InvoiceInput tagihan::splitInput() const
{
    const core::LoginState &state = core::LoginState::instance();
    InvoiceInput in;
    in.folio = m_stay.stay.notagihan;
    in.room = m_stay.stay.nokamar;
    in.stay = m_stay.stay.notamu;
    in.guest = m_stay.stay.nama;
    in.checkIn = m_stay.checkInDate();
    in.checkOut = m_stay.checkOutDate();
    in.dailyRate = m_stay.dailyRate();
    // The start row comes from the box in the Print Bill frame; the split frame has none of its
    // own.
    in.startRow = TBaris->text();
    in.userName = state.userName();
    in.guestSignature = state.guestSignatureColumn();
    return in;
}

void tagihan::printSplitSimple()
{
    if (!splitAllowed())
        return;
    platform::guarded(
        this,
        [this] {
            const CardPrint run = PrintSplitSimpleInvoice(core::hotelDb(), splitInput(), this);
            // Only a refusal or a failure is reported. After a print the split frame stays open,
            // so the same selection can be printed again in another form.
            if (run.outcome == CardPrint::Refused || run.outcome == CardPrint::Failed)
                platform::notice(run.message, platform::texts::Pesan, this);
        },
        CardPrintFailedText);
}

// Takes the same path as the simple invoice, but the print function also supplies the query that
// reads the lines from tagihsplit.
void tagihan::printSplitDetail()
{
    if (!splitAllowed())
        return;
    platform::guarded(
        this,
        [this] {
            const CardPrint run = PrintSplitDetailInvoice(core::hotelDb(), splitInput(), this);
            if (run.outcome == CardPrint::Refused || run.outcome == CardPrint::Failed)
                platform::notice(run.message, platform::texts::Pesan, this);
        },
        CardPrintFailedText);
}

void tagihan::printSplitCard()
{
    if (!splitAllowed())
        return;
    platform::guarded(
        this,
        [this] {
            const core::LoginState &state = core::LoginState::instance();
            SplitCard card;
            card.folio = m_stay.stay.notagihan;
            card.stay = m_stay.stay.notamu;
            card.guest = m_stay.stay.nama;
            // Here the start line only sets the number of blank rows before the closing block: 3
            // gives two of them.
            card.startLine = TBaris->text();
            card.userName = state.userName();
            card.guestSignature = state.guestSignatureColumn();
            // The actor is passed because a successful print is written to the activity log under
            // that name.
            const CardPrint run = PrintSplitOnCard(core::hotelDb(), state.actor(), card, this);
            if (run.outcome == CardPrint::Refused || run.outcome == CardPrint::Failed) {
                platform::notice(run.message, platform::texts::Pesan, this);
                return;
            }
            // Closes the Print Bill frame, which held the start line. Frame3 and the collected
            // rows stay.
            closePrintFrame();
        },
        CardPrintFailedText);
}

// True means the posting may go on: the code is no receivable, or the clerk agreed. A failed
// lookup returns false, because it is then unknown whether the question was needed.
bool tagihan::receivableConfirmed()
{
    bool receivable = false;
    if (!platform::guarded(this, [&] {
            const std::optional<records::PostingCode> code =
                records::findPostingCode(core::hotelDb(), m_choice.kode().trimmed());
            // A code that is no longer found counts as no receivable here; the posting itself
            // reports it through the CodeGone outcome.
            receivable = code && code->piutang == QLatin1String("Y");
        }))
        return false;
    if (!receivable)
        return true;
    if (platform::question(ReceivableConfirmText, ReceivableConfirmTitle, this))
        return true;
    platform::notice(ReceivableCancelledText, QString(), this);
    Combo1->setFocus();
    return false;
}

// Saves the confirmed entry and refreshes the window. The order is confirmation, receivable
// question, posting, outcome, fresh reads, receipt and clearing. Nothing is stored before
// PostFolioEntry, so the early returns leave the folio as it was.
void tagihan::postEntry()
{
    // Only the split the clerk confirmed with Enter is posted.
    const std::optional<ConfirmedEntry> split = m_split->confirmed();
    if (!split) {
        m_split->drop();
        return;
    }
    // m_split is kept when the clerk declines, so Add can be pressed again without a new Enter.
    if (!receivableConfirmed())
        return;
    FolioEntry entry;
    // Code, amounts and flags come from the confirmed split, so they belong together even if the
    // boxes changed later. The account text and the remark are read from the window now.
    entry.kode = split->kode;
    entry.dept = Combo1->currentText();
    entry.keterangan = tketerangan->text();
    entry.jumlah = split->boxes.amountValue;
    entry.tax = split->boxes.taxValue;
    entry.service = split->boxes.serviceValue;
    entry.room = m_stay.stay.nokamar;
    entry.notamu = m_stay.stay.notamu;
    entry.notagihan = m_stay.stay.notagihan;
    // The day of the save, not of the window's opening.
    entry.tanggal = platform::Clock::today();
    entry.jam = platform::Clock::time();
    entry.kasir = core::LoginState::instance().userId();
    entry.accountingFile = m_accountingFile;
    entry.flags = split->flags;

    PostingResult posted;
    if (!platform::guarded(this, [&] { posted = PostFolioEntry(core::hotelDb(), entry); }, PostingFailedText))
        return;
    // Told before the outcome is examined, so the message is not lost when one of the refusals
    // below returns.
    core::tellOutbox(posted.outbox, this);
    // Each refusal ends here without clearing the boxes. All but CodeChanged also keep the split,
    // so the clerk can remove the cause and press Add again.
    switch (posted.outcome) {
    case PostingOutcome::AdvanceDeposit:
        platform::notice(AdvanceDepositRefusedText, QString(), this);
        return;
    case PostingOutcome::Refused:
        platform::notice(PostingFailedText, PostingFailedTitle, this);
        return;
    case PostingOutcome::StayGone:
    case PostingOutcome::CodeGone:
    case PostingOutcome::ComponentGone:
    case PostingOutcome::PackageUnbalanced:
        platform::notice(postingRefusalText(posted), PostingFailedTitle, this);
        return;
    case PostingOutcome::CodeChanged:
        // The split was made with flags the code no longer has.
        m_split->drop();
        platform::notice(postingRefusalText(posted), PostingFailedTitle, this);
        return;
    case PostingOutcome::AccountingMissing:
        platform::critical(AccountingMissingText, QString(), this);
        return;
    case PostingOutcome::PartnerNotLinked:
        platform::notice(PartnerNotLinkedText, PostingFailedTitle, this);
        return;
    case PostingOutcome::Posted:
        break;
    }
    // Set only if the posting created a receivable; otherwise the two boxes keep what they held.
    if (!posted.receivableNumber.isEmpty()) {
        txtNomor1->setText(posted.receivableNumber);
        kodePel1->setText(posted.customerCode);
    }
    platform::notice(PostingSavedText, QString(), this);
    if (!posted.skipped.isEmpty())
        platform::notice(skippedFiguresText(posted.skipped, m_stay.stay.notagihan), QString(), this);
    // The entry is saved, so the split has to go: a second press on Add would otherwise post the
    // same figures again.
    m_split->drop();
    // The posting rebuilt the balance in its own transaction where it had
    // to: the stay, the grid and the Cashier list's row of the stay read the
    // stored figures.
    readStay();
    loadGrid();
    // find can come back empty when the list is not there, and then no row needs refreshing.
    if (auto *list = platform::windows().find<DaftarTamu>(DaftarTamu::Name))
        list->refreshStay(m_stay.stay.notamu);
    // The receipt is asked for again after a read that failed: the payment
    // is saved, and a second posting would take it twice.
    if (posted.lastKas == QLatin1String("Y"))
        while (platform::question(PrintReceiptText, PrintReceiptTitle, this) && !printReceipt(posted.nobill)) {
        }
    // Clearing comes after the receipt, because printReceipt takes the amount from Text4 and its
    // words from Label16.
    clear();
    Label16->hide();
}

// Shows the receipt of a payment that is already saved. False means the read failed and makes
// postEntry ask again. A receipt that is not found gives a notice and ends normally, so the
// question is not repeated.
bool tagihan::printReceipt(const QString &nobill)
{
    ReceiptCaptions captions;
    captions.checkIn = QStringLiteral("Check In");
    // Both texts come from the entry still on screen, not from the stored line.
    captions.amountText = Text4->text();
    captions.amountWords = Label16->text();
    captions.room = m_stay.stay.nokamar;
    captions.guest = m_stay.stay.nama;
    captions.userName = core::LoginState::instance().userName();
    return platform::guardedReadAfterSave(this, [&] {
        std::optional<platform::Report> receipt = cashReceipt(core::hotelDb(), nobill, captions);
        if (!receipt) {
            platform::notice(ReceiptMissingText, QString(), this);
            return;
        }
        receipt->preview();
    });
}

// Returning true consumes the event, so neither the widget nor a filter installed earlier gets to
// see it. Whatever is not handled here goes on to the base class.
bool tagihan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label6 && event->type() == QEvent::MouseButtonDblClick) {
        showRecalculation();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter; both
    // must count.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Text4) {
        // Compares the typed character rather than the key, so "=" works wherever the keyboard
        // layout puts it.
        if (key->text() == QLatin1String("=")) {
            amountEquals();
            return true;
        }
        if (enter) {
            amountEnter();
            return true;
        }
    } else if (watched == Combo1 && key->key() == Qt::Key_Space) {
        // Space switches between payments and other charges, and consuming it keeps the combo box
        // from reacting to the key in its own way.
        toggleMode();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cashier
