/*
 * Runs the petty cash window from a proposed number to a printed voucher. load() starts the clock
 * and calls newEntry(), which clears the fields and proposes a number; the clerk fills them in,
 * Enter in Text3 goes through amountEnter(), and save() hands the values to savePettyCash().
 * m_nobill ties the steps together: it holds the proposed number until the save replaces it with
 * the stored one, which print() then uses. The buttons keep the order: newEntry() allows Simpan
 * and bars Cetak, and a successful save swaps the two.
 */
#include "cashier/transkas.h"

#include "cashier/pettycash.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "records/amountwords.h"
#include "records/taxservice.h"
#include "records/textlengths.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {

const QString transkas::Name = QStringLiteral("transkas");

namespace {

using platform::button;
using platform::field;
using platform::label;

// Serves two refusals in save(): a field left blank or zero, and any outcome of savePettyCash()
// other than Saved.
const QString &Missing = platform::texts::AddFailed;
// Captions of Label4 for the two kinds of entry; print() passes the one on show to the voucher, so
// changing them changes the printout too.
const QString From = QStringLiteral("Dari");
const QString To = QStringLiteral("Untuk");

// The amount as a positive number, or nullopt for empty, zero, negative or
// text that is no number.
std::optional<platform::Money> positiveAmount(const QString &text)
{
    const std::optional<platform::Money> amount = records::parseAmountBox(text.trimmed());
    if (!amount || *amount <= platform::Money())
        return std::nullopt;
    return amount;
}

} // namespace

transkas::transkas(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Transaksi Kas"));
    QLabel *title = platform::titleBand(this, "Label1", QStringLiteral("Transaksi Kas"));
    Combo1 = platform::dropDown(this, "Combo1", {CashIn, CashOut});
    txtnomor = field(this, "txtnomor", QString());
    txtnomor->setReadOnly(true);
    Label4 = label(this, From, "Label4");
    Text2 = field(this, "Text2");
    Text2->setMaxLength(records::PersonNameLength);
    Text3 = field(this, "Text3", QStringLiteral("0"));
    Text3->setAlignment(Qt::AlignRight);
    // Its caption stands before the currency beside it.
    Text3->setAccessibleName(QStringLiteral("Sejumlah"));
    lblangka = label(this, QStringLiteral("0.00"), "lblangka");
    Label8 = label(this, QStringLiteral("-"), "Label8");
    Label8->setWordWrap(true);
    Text4 = field(this, "Text4");
    Text4->setMaxLength(150);
    Label12 = label(this, QString(), "Label12");
    Label13 = label(this, QString(), "Label13");
    Command2 = button(this, "Command2", QStringLiteral("Baru"));
    cmdsimpan = button(this, "cmdsimpan", QStringLiteral("Simpan"));
    Command1 = button(this, "Command1", QStringLiteral("Cetak"));
    cmdkeluar = button(this, "cmdkeluar", QStringLiteral("Exit"));

    auto *grid = new QGridLayout;
    grid->addWidget(label(this, QStringLiteral("Jenis Transaksi")), 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(label(this, QStringLiteral("Nomor :")), 1, 0);
    grid->addWidget(txtnomor, 1, 1);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addWidget(label(this, QStringLiteral("Sejumlah ")), 3, 0);
    auto *amount = new QHBoxLayout;
    amount->addWidget(label(this, QStringLiteral("Rp")));
    amount->addWidget(Text3);
    amount->addWidget(lblangka);
    grid->addLayout(amount, 3, 1);
    auto *words = new QHBoxLayout;
    words->addWidget(label(this, QStringLiteral("#")));
    words->addWidget(Label8, 1);
    words->addWidget(label(this, QStringLiteral("#")));
    grid->addLayout(words, 4, 1);
    grid->addWidget(label(this, QStringLiteral("Keterangan ")), 5, 0);
    grid->addWidget(Text4, 5, 1);
    auto *clock = new QHBoxLayout;
    clock->addWidget(Label12);
    clock->addWidget(Label13);
    clock->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command2, cmdsimpan, Command1})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdkeluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(clock);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(platform::twipsSize(7000, 4800));

    setTabOrder(Combo1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, cmdsimpan);
    // Text3 is left out of enterMovesOn because its Enter has work to do first, in amountEnter(),
    // which moves the focus itself.
    platform::EntryKeys::of(this)
        .enterMovesOn({Combo1, Text2, Text4})
        .selectOnFocus({Text2, Text4})
        .selectOnFocus({Text3}, platform::CursorAt::Start)
        .acceptDigits({Text3}, QStringLiteral("-"));
    // Qt asks the filter installed last first, so eventFilter() sees a key in Text3 before any
    // filter put on it earlier.
    Text3->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { Label13->setText(platform::longTimeText(platform::Clock::time())); });
    // Fires when the text changes, not when the same kind is chosen again, which is why
    // ClearPettyCashEntry() sets Label4 itself.
    connect(Combo1, &QComboBox::currentTextChanged, this,
            [this](const QString &kind) { Label4->setText(kind == CashIn ? From : To); });
    // textChanged also follows setText(), so every change made by code brings lblangka back;
    // amountEnter() has to hide it after writing Text3.
    connect(Text3, &QLineEdit::textChanged, this, [this](const QString &text) {
        lblangka->setText(platform::Money::parseOr(text).grouped());
        lblangka->show();
    });
    connect(cmdsimpan, &QPushButton::clicked, this, [this] {
        // The save is one transaction: a failure leaves nothing written.
        try {
            save();
        } catch (const platform::ProgramEnded &) {
            // Caught ahead of the general handler so that the program's ending is passed on and
            // not shown as a failed save.
            throw;
        } catch (const std::exception &e) {
            platform::reportSaveFailure(this, e, platform::texts::ProcessFailed, platform::texts::Pesan);
        }
    });
    // A new entry only reads the number it proposes: a failure says the read
    // failed, never that nothing was saved (the entry before may be saved).
    connect(Command2, &QPushButton::clicked, this, [this] { platform::guardedRead(this, [this] { newEntry(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdkeluar, &QPushButton::clicked, this, &QWidget::close);
}

void transkas::load()
{
    m_tanggal = platform::Clock::today();
    Label12->setText(platform::longDateText(m_tanggal));
    // Set here as well because the timer's first tick comes a second after it starts.
    Label13->setText(platform::longTimeText(platform::Clock::time()));
    Timer1->start();
    platform::guardedRead(this, [this] { newEntry(); });
}

// Leaves the number and the buttons to newEntry(). The dashes count as filled in for save(), which
// refuses empty text, while the amount of 0 is refused until it is replaced.
void transkas::ClearPettyCashEntry()
{
    Combo1->setCurrentIndex(Combo1->findText(CashIn));
    Text2->setText(QStringLiteral("-"));
    Text3->setText(QStringLiteral("0"));
    Text4->setText(QStringLiteral("-"));
    Label4->setText(From);
    Label8->setText(QStringLiteral("-"));
}

void transkas::newEntry()
{
    ClearPettyCashEntry();
    // When this read throws, the fields are already cleared but m_nobill, txtnomor and the buttons
    // stay as they were.
    m_nobill = core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::KS);
    txtnomor->setText(m_nobill);
    Combo1->setFocus();
    cmdsimpan->setEnabled(true);
    Command1->setEnabled(false);
}

// Turns the typed amount into its final display: the ceiling is checked first, then that it is
// positive, and a refusal leaves the text as typed. Label8 gets its words here and nowhere else,
// apart from the dash of a cleared entry.
void transkas::amountEnter()
{
    if (platform::refuseAmountAboveCeiling(Text3, this))
        return;
    const std::optional<platform::Money> amount = positiveAmount(Text3->text());
    if (!amount) {
        platform::notice(platform::texts::AmountRequired, platform::texts::Pesan, this);
        Text3->setFocus();
        return;
    }
    Text3->setText(amount->standard());
    Label8->setText(records::konversi1(*amount));
    // Must follow the setText() above, whose textChanged handler shows the label again.
    lblangka->hide();
    Text4->setFocus();
}

bool transkas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad; returning true ends the
        // key's handling here, so Text3 never receives it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            amountEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the amount from Text3 afresh, so it works whether or not Enter was pressed there. Every
// refusal returns before the number and buttons change, leaving the entry on screen to be
// corrected and saved again.
void transkas::save()
{
    const std::optional<platform::Money> amount = positiveAmount(Text3->text());
    // Compares the text, not the value: "0" and "0.00" get this notice, while "0.0" passes here
    // and is stopped by the amount test below.
    if (Text4->text().isEmpty() || Text2->text().isEmpty() || Text3->text().trimmed().isEmpty() ||
        Text3->text().trimmed() == QLatin1String("0") || Text3->text().trimmed() == QLatin1String("0.00")) {
        platform::notice(Missing, platform::texts::Pesan, this);
        return;
    }
    // Also guards the dereference of amount further down.
    if (!amount) {
        platform::notice(platform::texts::AmountRequired, platform::texts::Pesan, this);
        Text3->setFocus();
        return;
    }
    PettyCashEntry entry;
    entry.jam = platform::Clock::time();
    entry.kind = Combo1->currentText();
    entry.counterparty = Text2->text();
    entry.keterangan = Text4->text();
    entry.amount = *amount;
    // A separate variable, so that a save that fails leaves the proposed number in m_nobill.
    QString nobill;
    if (savePettyCash(core::hotelDb(), core::LoginState::instance().actor(), entry, nobill)
        != PettyCashOutcome::Saved) {
        platform::notice(Missing, platform::texts::Pesan, this);
        return;
    }
    // The stored number may differ from the proposed one, and print() finds the voucher by it.
    m_nobill = nobill;
    txtnomor->setText(nobill);
    platform::notice(platform::texts::Saved, QString(), this);
    // Keeps the same entry from being stored twice; newEntry() enables the button again.
    cmdsimpan->setEnabled(false);
    Command1->setEnabled(true);
    Command1->setFocus();
}

void transkas::print()
{
    // The voucher of the entry just saved: a failed read leaves it saved.
    platform::guardedReadAfterSave(this, [this] {
        // Looks the entry up by its number; the caption and the user name are those current at
        // printing. No voucher found gives a notice and no preview.
        std::optional<platform::Report> voucher = pettyCashVoucher(
            core::hotelDb(), m_nobill, VoucherCaptions{Label4->text(), core::LoginState::instance().userName()});
        if (!voucher)
            platform::notice(platform::texts::CannotPrint, QString(), this);
        else
            voucher->preview();
    });
    // Leads on to the next entry, after the notice as well as after a preview.
    Command2->setFocus();
}

} // namespace cashier
