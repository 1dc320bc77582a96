/*
 * Lists the deposits not yet applied and lets the user add one, edit one, or apply the chosen one
 * to a guest or dummy folio. To apply, openForGuestFolio or openForDummyFolio must first store the
 * target, which the matching button then uses. Both apply paths pass through confirmedDeposit for
 * the checks and the question, then through applyAndHandOver, which runs the database work, passes
 * the result to the folio's window and closes this one. When applying fails, the window stays open
 * and the list is read again.
 */
#include "cashier/adeposit.h"

#include "cashier/isideposito.h"
#include "cashier/tagihan.h"
#include "cashier/tagihannonstay.h"
#include "core/connection.h"
#include "core/loginstate.h"
#include "records/deposits.h"
#include "records/recorduse.h"
#include "handoffs/adeposit.h"
#include "handoffs/isideposito.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashier {

const QString aDeposit::Name = QStringLiteral("aDeposit");

namespace {

using platform::button;
using platform::field;
using platform::label;

// Bound as a reference because the name is a static object of another class: a copy made during
// static initialisation could be taken before that object is constructed.
const QString &DepositEntry = isiDeposito::Name;

const QString NoDataText = QStringLiteral(" Tidak ada data ... ");
const QString ReservedText =
    QStringLiteral(" Deposit ini terhubung dengan reservasi aktif, silahkan pilih yang lain...");
const QString FailedText = QStringLiteral("Proses Apply tidak berhasil!");

// Red sits in the low byte, so the hex digits read blue, green, red from the left: C0, C0, FF.
constexpr std::uint32_t NoReservationColour = 0xC0C0FF; // RGB(255, 192, 192)

// Headings and Widths run in parallel, one entry per grid column, and their positions must agree
// with the DepositCol indexes used to read the cells. Adding or moving a column means changing
// both lists.
const QStringList Headings = {QString(),
                              QStringLiteral("Date"),
                              QStringLiteral("Number"),
                              QStringLiteral("Name"),
                              QStringLiteral("Address"),
                              QStringLiteral("Travel ID"),
                              QStringLiteral("Travel Agent"),
                              QStringLiteral("Check In"),
                              QStringLiteral("Check Out"),
                              QStringLiteral("Booking"),
                              QStringLiteral("Qty"),
                              QStringLiteral("Remark"),
                              QStringLiteral("Deposit"),
                              QStringLiteral("Reservation Number"),
                              QString()};
// Widths are in twips. Address, Travel ID and Remark have width 0 but still carry data:
// selectionTaken reads them from the grid to fill the boxes below it.
const QList<int> Widths = {0, 900, 1300, 3270, 0, 0, 1800, 900, 900, 800, 400, 0, 1500, 1400, 0};

QString confirmText(const QString &folio)
{
    return QStringLiteral(" Apakah Anda Yakin ingin memasukkan Deposit ini ke tagihan ini '") + folio +
           QStringLiteral("'? ");
}

} // namespace

aDeposit::aDeposit(QWidget *parent) : ListWindow(parent)
{
    setWindowTitle(QStringLiteral("Advance Deposit"));
    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Advance Deposit (ADPS)"));
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->setDateColumns({DepositCol::tanggal, DepositCol::ci, DepositCol::co});
    FlexGrid->setMoneyColumns({DepositCol::dp});
    setDepositGridLayout();
    setGrid(FlexGrid);

    Text1 = field(this, "Text1", QStringLiteral("0.00"));
    Text1->setAlignment(Qt::AlignRight);
    Text2 = field(this, "Text2", QString());
    Text3 = field(this, "Text3", QString());
    Text4 = field(this, "Text4", QString());
    Text5 = field(this, "Text5", QString());
    Text6 = field(this, "Text6", QString());
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6})
        box->setReadOnly(true);

    Command7 = button(this, "Command7", QStringLiteral("Pilih"));
    Command10 = button(this, "Command10", QStringLiteral("Submit"));
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command4 = button(this, "Command4", QStringLiteral("Edit"));
    Command3 = button(this, "Command3", QStringLiteral("Exit"));
    // Exit alone starts enabled. Add waits for load or the set-up handoff, Edit for that handoff,
    // Pilih for openForGuestFolio and Submit for openForDummyFolio.
    for (QPushButton *b : {Command7, Command10, Command1, Command4})
        b->setEnabled(false);
    setButtons({.exit = Command3});

    auto *details = new QGridLayout;
    details->addWidget(label(this, QStringLiteral("Name")), 0, 0);
    details->addWidget(Text2, 0, 1);
    details->addWidget(label(this, QStringLiteral("Address")), 1, 0);
    details->addWidget(Text3, 1, 1);
    details->addWidget(label(this, QStringLiteral("Travel Id")), 2, 0);
    details->addWidget(Text4, 2, 1);
    details->addWidget(label(this, QStringLiteral("Check Out")), 3, 0);
    details->addWidget(Text5, 3, 1);
    details->addWidget(label(this, QStringLiteral("Note :")), 4, 0);
    details->addWidget(Text6, 4, 1);
    details->addWidget(label(this, QStringLiteral("Total")), 0, 2);
    details->addWidget(Text1, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Command7, Command10, Command1, Command4, Command3})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(details);
    layout->addLayout(buttons);
    resize(platform::twipsSize(13000, 7500));

    connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { addDeposit(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { editDeposit(); }); });
    connect(Command7, &QPushButton::clicked, this, &aDeposit::applyToGuestFolio);
    connect(Command10, &QPushButton::clicked, this, &aDeposit::applyToDummyFolio);

    // The menu and the dashboard: adding and changing deposits.
    onHandoff<handoffs::aDepositSetup>([this](const handoffs::aDepositSetup &s) {
        const bool mayEnter = core::LoginState::instance().mayTakeDeposits();
        // showAdd and hideSubmit each work one way: when false they leave the button's visibility
        // as it was, rather than reversing it.
        if (s.showAdd)
            Command1->show();
        Command1->setEnabled(mayEnter);
        // Edit is enabled here but not in load, and opening the list for a folio disables it
        // again, so the later of the two calls decides.
        Command4->setEnabled(mayEnter);
        if (s.hideSubmit)
            Command10->hide();
    });
}

void aDeposit::load()
{
    setDepositGridLayout();
    isi_data();
    Command1->setEnabled(core::LoginState::instance().mayTakeDeposits());
}

// The column count is taken from Headings and set before the headings and widths that fill those
// columns.
void aDeposit::setDepositGridLayout()
{
    FlexGrid->setColumnCount(Headings.size());
    setDepositGridHeadings();
    FlexGrid->setColumnWidthsTwips(Widths);
}

// Kept apart from the full layout so that isi_data can write the headings again after a fill
// without setting the widths back.
void aDeposit::setDepositGridHeadings()
{
    FlexGrid->setHeadings(Headings);
}

platform::Rows aDeposit::listRows()
{
    return unappliedDepositRows(core::hotelDb());
}

void aDeposit::isi_data()
{
    // The base fills the grid and chooses the first deposit, whose row the
    // fill leaves current, so what is highlighted is what the buttons use.
    ListWindow::isi_data();
    platform::Money total;
    // Each amount is rounded to two places before it is added, not the sum afterwards: 10.004
    // twice gives 20.00, where rounding the sum would give 20.01.
    for (int r = 0; r < FlexGrid->rowCount(); ++r)
        total += FlexGrid->money(r, DepositCol::dp).roundedTo(2);
    Text1->setText(total.standard());
    // A single deposit is never painted.
    if (FlexGrid->rowCount() >= 2) {
        for (int r = 0; r < FlexGrid->rowCount(); ++r) {
            // Tints the deposits that have no reservation. The stored value is trimmed first, so
            // padding around it doesn't prevent the match.
            if (FlexGrid->value(r, DepositCol::noreservasi).toString().trimmed() == records::NoReservation)
                FlexGrid->setRowBackColor(r, NoReservationColour, 1);
        }
    }
    setDepositGridHeadings();
}

// Copies the given row into the read-only boxes, including the columns of width 0. Text1 is left
// alone because it holds the total of the whole list, not the amount of one deposit.
void aDeposit::selectionTaken(int row)
{
    Text2->setText(FlexGrid->text(row, DepositCol::nama));
    Text3->setText(FlexGrid->text(row, DepositCol::alamat));
    Text4->setText(FlexGrid->text(row, DepositCol::kodetrav));
    Text5->setText(FlexGrid->text(row, DepositCol::co));
    Text6->setText(FlexGrid->text(row, DepositCol::catatan));
}

// Turns the list into a chooser for one guest folio: the target is stored for applyToGuestFolio,
// Pilih is enabled, and Submit and Edit are taken away. The right to apply isn't tested here but
// when the button is pressed.
void aDeposit::openForGuestFolio(const GuestFolioTarget &target)
{
    m_guest = target;
    isi_data();
    Command7->setEnabled(true);
    Command10->hide();
    Command4->setEnabled(false);
}

void aDeposit::openForDummyFolio(const DummyFolioTarget &target)
{
    m_dummy = target;
    isi_data();
    // Shown explicitly because the set-up handoff or an earlier opening for a guest folio may have
    // hidden this button.
    Command10->show();
    Command10->setEnabled(true);
    Command4->setEnabled(false);
}

// Hands the answer back unchanged after telling the user of a refusal, so callers can test the
// right and give the notice in one condition.
bool aDeposit::rightGranted(bool granted)
{
    if (!granted)
        platform::notice(platform::texts::NoRight, QString(), this);
    return granted;
}

void aDeposit::addDeposit()
{
    // The right is tested again on the click, since the button's enabled state only reflects the
    // moment it was last set.
    if (!rightGranted(core::LoginState::instance().mayTakeDeposits()))
        return;
    platform::windows().show(DepositEntry, handoffs::isiDepositoSetup{handoffs::isiDepositoSetup::Kind::NonGuest, {}});
}

void aDeposit::editDeposit()
{
    if (!rightGranted(core::LoginState::instance().mayTakeDeposits()))
        return;
    // The row count and the selection are both required, as the deposit number below is read from
    // the selected row.
    if (FlexGrid->rowCount() == 0 || !hasSelection()) {
        platform::notice(NoDataText, QString(), this);
        return;
    }
    // The number is used as stored for the lookup and the entry window; only the message text
    // trims it.
    const QString nomor = selected(DepositCol::nomor).toString();
    // A deposit deleted since the list was read opens no empty entry: say
    // so, and show the list as it stands.
    if (!records::findDeposit(core::hotelDb(), nomor)) {
        platform::notice(records::recordGoneText(QStringLiteral("Deposit ") + nomor.trimmed()), QString(), this);
        isi_data();
        return;
    }
    platform::windows().show(DepositEntry, handoffs::isiDepositoSetup{handoffs::isiDepositoSetup::Kind::Deposit, nomor});
}

// The gate shared by both apply buttons. An empty result means stop: the right is missing, nothing
// is selected, the deposit's reservation rules it out, or the user said no. A missing selection
// gives no message. The right tested is mayApplyDeposits, separate from the mayTakeDeposits that
// governs adding and editing.
std::optional<QString> aDeposit::confirmedDeposit(const QString &folio)
{
    if (!rightGranted(core::LoginState::instance().mayApplyDeposits()) || !hasSelection())
        return std::nullopt;
    if (!applicableDeposit(selected(DepositCol::noreservasi).toString())) {
        platform::notice(ReservedText, QString(), this);
        return std::nullopt;
    }
    if (!platform::question(confirmText(folio), platform::texts::Konfirmasi, this))
        return std::nullopt;
    return selected(DepositCol::nomor).toString();
}

// Used when the apply step is refused without an exception. Reading the list again matters because
// the deposit may have changed since it was shown.
void aDeposit::applyFailed()
{
    platform::notice(FailedText, platform::texts::Pesan, this);
    setDepositGridLayout();
    isi_data();
}

void aDeposit::applyToGuestFolio()
{
    // Without a stored target there is no folio to apply to, so the click does nothing.
    if (!m_guest)
        return;
    // Working on a copy keeps the folio named in the question the same as the one charged and
    // notified, even if m_guest is set again while the question is open.
    const GuestFolioTarget target = *m_guest;
    const std::optional<QString> nomor = confirmedDeposit(target.folio);
    if (!nomor)
        return;
    // The lambda captures locals by reference, which holds only because applyAndHandOver calls it
    // before returning and doesn't keep it.
    applyAndHandOver(tagihan::Name, target.folio, *nomor,
                     [&] { return applyDepositToGuestFolio(core::hotelDb(), core::LoginState::instance().actor(), *nomor, target); });
}

void aDeposit::applyToDummyFolio()
{
    if (!m_dummy)
        return;
    const DummyFolioTarget target = *m_dummy;
    const std::optional<QString> nomor = confirmedDeposit(target.folio);
    if (!nomor)
        return;
    // The folio must still be the one that opened the list, without a
    // deposit of its own; its balance is the stored one as it stands now.
    const tagihannonstay *folio = platform::windows().find<tagihannonstay>(tagihannonstay::Name);
    // Tested after the question, since the folio window may have been closed or moved to another
    // folio while the user was answering. A window that isn't found counts as a failure too.
    if (!folio || !folio->takesDeposit(target.folio)) {
        applyFailed();
        return;
    }
    applyAndHandOver(tagihannonstay::Name, target.folio, *nomor,
                     [&] { return applyDepositToDummyFolio(core::hotelDb(), core::LoginState::instance().actor(), *nomor, target); });
}

// Runs apply and goes on only when its outcome is Applied. An exception is reported with its own
// details, any other outcome with the plain failure notice; both ways the list is reloaded and the
// window stays open for another choice. The window parameter names the receiver of the result.
void aDeposit::applyAndHandOver(const QString &window, const QString &folio, const QString &nomor,
                                const std::function<DepositApplied()> &apply)
{
    DepositApplied applied;
    try {
        applied = apply();
    } catch (const std::exception &e) {
        platform::reportFailure(this, e, FailedText);
        setDepositGridLayout();
        isi_data();
        return;
    }
    if (applied.outcome != ApplyOutcome::Applied) {
        applyFailed();
        return;
    }
    // The folio window gets the result before the notice appears, so it needn't wait for the user.
    // Closing comes last because the notice has this window as its parent.
    platform::windows().deliver(window, handoffs::aDepositApplied{folio, nomor});
    platform::notice(platform::texts::DepositApplied, QString(), this);
    close();
}

} // namespace cashier
