/*
 * Runs the entry window for one advance deposit: a new one for a reservation or a non-guest, or a
 * stored one to change or delete. Opening puts the window back to its start values, then the key
 * handed over decides the mode and fills the boxes. The date members, m_nomor and m_norsv hold
 * what goes into the record, while the boxes beside them only show it. m_loaded keeps the stored
 * deposit and must be set before an update or a delete goes through. The outcome of a write
 * decides between a refusal notice and reloading the lists.
 */
#include "cashier/isideposito.h"

#include "cashier/adeposit.h"
#include "cashier/deposits.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "handoffs/isideposito.h"
#include "handoffs/tipekamar.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/stalerow.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/amountwords.h"
#include "records/recorduse.h"
#include "records/reservations.h"
#include "records/textlengths.h"
#include "records/taxservice.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {

const QString isiDeposito::Name = QStringLiteral("isiDeposito");

namespace {

using platform::button;
using platform::field;
using platform::label;
using platform::named;

// These are references, not copies: a copy could be taken before the file that defines the name
// has initialised it.
const QString &PartnerList = handoffs::windows::daftartravel;
const QString &RoomTypeList = handoffs::windows::tipekamar;
const QString &DepositList = aDeposit::Name;

const QString Title = QStringLiteral(" Advance Deposit");
const QString NonGuestTitle = QStringLiteral(" Advance Deposit Non Guest ");
const QString Incomplete = QStringLiteral(" Lengkapi data terlebih dahulu .... ");
const QString ConfirmSave = QStringLiteral(" Data Anda sudah benar dan ingin disimpan ?");
const QString Updated = QStringLiteral(" Data sudah di Update");
const QString ConfirmDelete = QStringLiteral("Anda yakin ingin menghapus Deposit ini? ");
const QString Deleted = QStringLiteral(" Deposito sudah dihapus");

// A refusal says what stands in the way, never that another desk changed
// what nobody touched.
QString reservationCheckedInText(const QString &norsv)
{
    return QStringLiteral(" Reservasi ") + norsv.trimmed() +
           QStringLiteral(" sudah Check In, deposit baru tidak disimpan ... ");
}
QString reservationClosedText(const QString &norsv)
{
    return QStringLiteral(" Reservasi ") + norsv.trimmed() +
           QStringLiteral(" sudah di Cancel atau dihapus, deposit baru tidak disimpan ... ");
}
// The ending follows the action refused: remove() passes true, refused() passes false for an
// update or a save.
QString depositAppliedText(const QString &nomor, bool deleting)
{
    return QStringLiteral(" Deposit ") + nomor.trimmed() + QStringLiteral(" sudah di Apply ke tagihan, ") +
           (deleting ? QStringLiteral("tidak bisa dihapus ... ") : QStringLiteral("data tidak disimpan ... "));
}

// Compares the text only, without trimming or parsing. Another spelling of zero, such as "0.0",
// gets past it, which is why callers also look at the parsed amount where zero must be refused.
bool zeroAmountText(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("0.00");
}

} // namespace

isiDeposito::isiDeposito(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Add Deposit"));
    Label1 = platform::titleBand(this, "Label1", Title);
    txtNomor = field(this, "txtNomor");
    Text6 = field(this, "Text6");
    Text12 = field(this, "Text12");
    for (QLineEdit *f : {txtNomor, Text6, Text12})
        f->setReadOnly(true);
    Text8 = field(this, "Text8");
    Text8->setMaxLength(records::PersonNameLength);
    Text9 = field(this, "Text9");
    Text9->setMaxLength(records::AddressLength);
    Text10 = field(this, "Text10");
    Text11 = field(this, "Text11");
    Text1 = field(this, "Text1");
    Text2 = field(this, "Text2");
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    DTPicker1 = platform::datePicker(this, "DTPicker1");
    DTPicker2 = platform::datePicker(this, "DTPicker2");
    Text3 = field(this, "Text3");
    Text7 = field(this, "Text7", QStringLiteral("1"));
    Text4 = field(this, "Text4");
    Text4->setMaxLength(records::NoteLength);
    Text5 = field(this, "Text5", QStringLiteral("0.00"));
    Text5->setAlignment(Qt::AlignRight);
    // The second box of a captioned row.
    Text12->setAccessibleName(QStringLiteral("Reservation Number"));
    Text11->setAccessibleName(QStringLiteral("Travel Agent Name"));
    DTPicker1->setAccessibleName(QStringLiteral("Choose Check In"));
    DTPicker2->setAccessibleName(QStringLiteral("Choose Check Out"));
    lblangka = label(this, QStringLiteral("0.00"), "lblangka");
    Label11 = label(this, QStringLiteral("-"), "Label11");
    Label11->setWordWrap(true);
    Label17 = label(this, QString(), "Label17");
    Label18 = label(this, QString(), "Label18");

    Command1 = button(this, "Command1", QStringLiteral("Simpan"));
    Command6 = button(this, "Command6", QStringLiteral("Update"));
    Command7 = button(this, "Command7", QStringLiteral("Delete"));
    Command5 = button(this, "Command5", QStringLiteral("Print"));
    Command2 = button(this, "Command2", QStringLiteral("Exit"));
    Command4 = button(this, "Command4", QStringLiteral("..."));
    Command3 = button(this, "Command3", QStringLiteral("..."));

    // The three steps use the widgets created above, so they come after the last of them.
    layOut();
    setEntryOrder();
    wireEvents();
}

void isiDeposito::layOut()
{
    auto *grid = new QGridLayout;
    int row = 0;
    // Puts a caption and up to three widgets on the next grid row. The counter is captured by
    // reference, so the order of the calls below is the order on screen.
    auto addRow = [&](const QString &caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        grid->addWidget(label(this, caption), row, 0);
        grid->addWidget(a, row, 1);
        if (b)
            grid->addWidget(b, row, 2);
        if (c)
            grid->addWidget(c, row, 3);
        ++row;
    };
    addRow(QStringLiteral("Number"), txtNomor, Text12);
    addRow(QStringLiteral("Date"), Text6);
    addRow(QStringLiteral("Name"), Text8);
    addRow(QStringLiteral("Address"), Text9);
    addRow(QStringLiteral("Travel Agent"), Text10, Text11, Command4);
    addRow(QStringLiteral("Check In"), Text1, DTPicker1);
    addRow(QStringLiteral("Check Out"), Text2, DTPicker2);
    addRow(QStringLiteral("Room Type"), Text3, Command3);
    addRow(QStringLiteral("Room Quantity"), Text7);
    addRow(QStringLiteral("Note"), Text4);
    addRow(QStringLiteral("Amount"), Text5, lblangka);
    auto *words = new QHBoxLayout;
    words->addWidget(label(this, QStringLiteral("#")));
    words->addWidget(Label11, 1);
    words->addWidget(label(this, QStringLiteral("#")));
    auto *clock = new QHBoxLayout;
    clock->addWidget(Label17);
    clock->addWidget(Label18);
    clock->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command6, Command7, Command5})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(clock);
    layout->addLayout(grid);
    layout->addLayout(words);
    layout->addLayout(buttons);
    resize(platform::twipsSize(7800, 7000));
}

void isiDeposito::setEntryOrder()
{
    setTabOrder(Text8, Text9);
    setTabOrder(Text9, Text10);
    setTabOrder(Text10, Text11);
    setTabOrder(Text11, Command4);
    setTabOrder(Command4, Text3);
    setTabOrder(Text3, Command3);
    setTabOrder(Command3, Text7);
    setTabOrder(Text7, Text4);
    setTabOrder(Text4, Text5);
    // Text5 is left out of enterMovesOn because Enter there must check the amount first;
    // eventFilter() handles it. Its digits may be joined by a minus sign, those of the room
    // quantity may not.
    platform::EntryKeys::of(this)
        .enterMovesOn({Text12, Text3, Text4, Text7, Text8, Text9, Text10, Text11})
        .selectOnFocus({Text12, Text3, Text4, Text7, Text8, Text9})
        .selectOnFocus({Text5}, platform::CursorAt::Start)
        .acceptDigits({Text5}, QStringLiteral("-"))
        .acceptDigits({Text7});
    Text5->installEventFilter(this);
}

void isiDeposito::wireEvents()
{
    // The clock is only prepared here; load() starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { Label18->setText(platform::longTimeText(platform::Clock::now().time())); });

    // This also runs when code sets the text, so filling the box from a record refreshes the
    // grouped amount and brings the label back after amountEnter() hid it.
    connect(Text5, &QLineEdit::textChanged, this, [this](const QString &text) {
        lblangka->setText(platform::Money::parseOr(text).grouped());
        lblangka->show();
    });
    // A new check-in date resets the stay to one night: picking 10 May makes the check-out 11 May,
    // replacing a check-out chosen before. So the check-in is to be picked first and a longer stay
    // set afterwards.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_ci = d;
        m_co = d.addDays(1);
        Text1->setText(platform::shortDateText(m_ci));
        Text2->setText(platform::shortDateText(m_co));
    });
    connect(DTPicker2, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_co = d;
        Text2->setText(platform::shortDateText(m_co));
    });

    // The list is told this window's name as the one it picks for; the choice comes back through
    // the handoffs below.
    connect(Command4, &QPushButton::clicked, this,
            [] { platform::windows().show(PartnerList, platform::PickFor{Name}); });
    connect(Command3, &QPushButton::clicked, this,
            [] { platform::windows().show(RoomTypeList, platform::PickFor{Name}); });
    onHandoff<handoffs::daftartravelChosen>([this](const handoffs::daftartravelChosen &partner) {
        Text10->setText(partner.kode);
        Text11->setText(partner.nama);
        Command3->setFocus();
    });
    onHandoff<handoffs::tipekamarChosen>([this](const handoffs::tipekamarChosen &type) {
        Text3->setText(type.kode);
        Text7->setFocus();
    });
    // Opening the entry reads (the record, the number it proposes): a failure
    // says the read failed, never that nothing was saved.
    onHandoff<handoffs::isiDepositoSetup>([this](const handoffs::isiDepositoSetup &s) {
        platform::guardedRead(this, [&] { apply(s); });
    });

    // The three writing actions are wrapped here, while print() brings its own guard because a
    // failure there has to be worded differently.
    connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { save(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { update(); }); });
    connect(Command7, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { remove(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { print(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void isiDeposito::load()
{
    Timer1->start();
    platform::guardedRead(this, [this] { resetToLoadState(); });
}

// Brings the window to a neutral state that apply() then builds on. It needs the database for the
// proposed number, so callers run it under guardedRead.
void isiDeposito::resetToLoadState()
{
    const QDate today = platform::Clock::today();
    Label1->setText(Title);
    Label17->setText(platform::longDateText(today));
    Label18->setText(platform::longTimeText(platform::Clock::now().time()));
    m_tanggal = today;
    Text6->setText(platform::shortDateText(today));
    for (QLineEdit *f : {Text12, Text10, Text11, Text3})
        f->setText(QStringLiteral("-"));
    // A longer stored value shown before leaves its box bound again.
    platform::showStored(Text8, QStringLiteral("-"), records::PersonNameLength);
    platform::showStored(Text9, QStringLiteral("-"), records::AddressLength);
    platform::showStored(Text4, QStringLiteral("-"), records::NoteLength);
    // The dash stands for no reservation chosen yet; save() refuses while it is still there.
    m_norsv = QStringLiteral("-");
    // Forgets the deposit of an earlier opening, so that update() and remove() cannot act on it.
    m_loaded.reset();
    Text7->setText(QStringLiteral("1"));
    {
        // With the signals blocked the date handlers do not run, so the members and the text boxes
        // are set by hand below. Opened on 10 May, the window proposes 11 to 12 May.
        const QSignalBlocker b1(DTPicker1), b2(DTPicker2);
        DTPicker1->setDate(today.addDays(1));
        DTPicker2->setDate(today.addDays(2));
    }
    m_ci = today.addDays(1);
    m_co = today.addDays(2);
    Text1->setText(platform::shortDateText(m_ci));
    Text2->setText(platform::shortDateText(m_co));
    Text5->setText(QStringLiteral("0.00"));
    lblangka->setText(QStringLiteral("0.00"));
    Label11->setText(QStringLiteral("-"));
    for (QPushButton *b : {Command1, Command6, Command7, Command5})
        b->show();
    // Undoes the disabling that save() leaves behind, since the window may be opened again for
    // another deposit.
    Command1->setEnabled(true);
    Command6->setEnabled(true);
    Command7->setEnabled(true);
    Command5->setEnabled(false);
    // This comes last, so if fetching the number fails the other boxes already hold their start
    // values.
    m_nomor = core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::AV);
    txtNomor->setText(m_nomor);
}

// Switches between saving a new deposit and changing a stored one. amountEnter() later reads the
// mode back from the visibility of Command1.
void isiDeposito::setNewMode(bool isNew)
{
    Command1->setVisible(isNew);
    Command6->setVisible(!isNew);
    Command7->setVisible(!isNew);
}

// Gathers the entry without refusing anything. The dates, the number and the reservation come from
// the members, not from the boxes that show them.
records::Deposit isiDeposito::record() const
{
    records::Deposit d;
    d.tanggal = m_tanggal;
    d.nomor = m_nomor.trimmed();
    d.noreservasi = m_norsv.trimmed();
    d.nama = Text8->text();
    d.alamat = Text9->text();
    d.kodetrav = Text10->text();
    d.namatrav = Text11->text();
    d.ci = m_ci;
    d.co = m_co;
    d.pesan = Text3->text();
    // A quantity that is no whole number becomes 0, and an amount that cannot be parsed becomes
    // zero below. save() refuses both values, so a bad entry does not pass as a real one.
    bool whole = false;
    const int rooms = Text7->text().trimmed().toInt(&whole);
    d.jumlah = whole ? rooms : 0;
    d.catatan = Text4->text();
    d.dp = records::parseAmountBox(Text5->text()).value_or(platform::Money());
    return d;
}

// Shows the part of a deposit that does not come from the reservation. The amount in words has to
// be set here because typing or setting Text5 refreshes only the grouped figure, not Label11.
void isiDeposito::showTerms(const records::Deposit &d)
{
    Text3->setText(d.pesan);
    Text7->setText(QString::number(d.jumlah));
    platform::showStored(Text4, d.catatan, records::NoteLength);
    Text5->setText(d.dp.standard());
    lblangka->setText(d.dp.grouped());
    Label11->setText(records::konversi1(d.dp));
}

// Copies a stored deposit into the members and the boxes together, so that record() and the screen
// agree. It leaves m_loaded to the caller.
void isiDeposito::setRecord(const records::Deposit &d)
{
    m_nomor = d.nomor;
    m_norsv = d.noreservasi;
    txtNomor->setText(d.nomor);
    m_tanggal = d.tanggal;
    Text6->setText(platform::shortDateText(d.tanggal));
    Text12->setText(d.noreservasi);
    platform::showStored(Text8, d.nama, records::PersonNameLength);
    platform::showStored(Text9, d.alamat, records::AddressLength);
    Text10->setText(d.kodetrav);
    Text11->setText(d.namatrav);
    m_ci = d.ci;
    m_co = d.co;
    Text1->setText(platform::shortDateText(d.ci));
    Text2->setText(platform::shortDateText(d.co));
    showTerms(d);
}

// Starts from the load state each time, so nothing of the record shown before survives in a box
// the new one does not fill.
void isiDeposito::apply(const handoffs::isiDepositoSetup &s)
{
    resetToLoadState();
    using Kind = handoffs::isiDepositoSetup::Kind;
    switch (s.kind) {
    case Kind::Reservation:
        // If the reservation is not found, the load state remains with its dash, and save()
        // refuses it.
        openReservation(s.key);
        break;
    case Kind::NonGuest:
        Label1->setText(NonGuestTitle);
        setNewMode(true);
        // Replaces the dash of the load state with the marker that save() and update() compare
        // against when deciding whether the reservation list needs a reload.
        m_norsv = records::NoReservation;
        Text12->setText(m_norsv);
        break;
    case Kind::Deposit:
        // A deposit no longer found leaves m_loaded empty, and both update() and remove() then
        // stop with a notice.
        if (const std::optional<records::Deposit> d = records::findDeposit(core::hotelDb(), s.key)) {
            setRecord(*d);
            m_loaded = d;
        }
        // Hiding the save button also makes Enter in the amount box lead to Command6.
        Command1->hide();
        Command5->show();
        break;
    }
}

// Opens a reservation for its first deposit if it has one, otherwise for a new one. The name,
// address, agent and dates are taken from the reservation in both cases.
void isiDeposito::openReservation(const QString &norsv)
{
    const QSqlDatabase db = core::hotelDb();
    const std::optional<records::Reservation> r = records::findReservation(db, norsv);
    if (!r)
        return;
    const std::vector<records::Deposit> deposits = records::reservationDeposits(db, r->norsv);
    setNewMode(deposits.empty());
    // An existing deposit replaces the number proposed by the load state; without one the proposal
    // stays.
    if (!deposits.empty()) {
        m_nomor = deposits.front().nomor;
        txtNomor->setText(m_nomor);
    }
    m_norsv = r->norsv;
    Text12->setText(m_norsv);
    platform::showStored(Text8, r->nama, records::PersonNameLength);
    platform::showStored(Text9, r->alamat, records::AddressLength);
    Text10->setText(r->idtravel);
    Text11->setText(r->namatravel);
    m_ci = r->tanggal_CI;
    m_co = r->Tanggal_CO;
    Text1->setText(platform::shortDateText(m_ci));
    Text2->setText(platform::shortDateText(m_co));
    // This must come before showTerms(): the reservation's note is only the starting text for a
    // new deposit, and an existing deposit's own note overwrites it.
    platform::showStored(Text4, r->catatan, records::NoteLength);
    // A new deposit keeps the load state's dash as room type, a quantity of 1 and an amount of
    // 0.00, so the cursor goes straight to the amount.
    if (deposits.empty()) {
        Text5->setFocus();
        return;
    }
    const records::Deposit &d = deposits.front();
    showTerms(d);
    // Keeps the whole deposit as read, which update() and remove() pass on to name the record they
    // work on.
    m_loaded = d;
}

// Accepts the amount when Enter is pressed, then moves on to the button of the current mode.
// Leaving the box by mouse or Tab skips these checks, so save() tests the amount again.
void isiDeposito::amountEnter()
{
    if (platform::refuseAmountAboveCeiling(Text5, this))
        return;
    const QString text = Text5->text();
    const std::optional<platform::Money> amount = records::parseAmountBox(text);
    // The text test catches the empty box and the two usual zeros; the parsed value catches
    // unreadable texts and any other spelling of zero.
    if (zeroAmountText(text) || !amount || amount->isZero()) {
        platform::notice(platform::texts::AmountRequired, platform::texts::Pesan, this);
        Text5->setFocus();
        return;
    }
    Text5->setText(amount->standard());
    Label11->setText(records::konversi1(*amount));
    // Has to follow the setText() above, whose change signal shows this label again.
    lblangka->hide();
    if (Command1->isVisible())
        Command1->setFocus();
    else
        Command6->setFocus();
}

// Return and the keypad's Enter are different keys in Qt, so both are tested. Returning true
// consumes the key, so the box does not handle it as well; everything else goes on to the base
// class.
bool isiDeposito::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text5 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            amountEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The deposit list is reloaded in both cases, the reservation list only when the caller says a
// reservation may be affected.
void isiDeposito::reloadLists(bool reservations)
{
    if (reservations)
        platform::windows().reload(handoffs::windows::daftarReservasi);
    platform::windows().reload(DepositList);
}

// Tells the clerk why a save or an update was turned down and returns true when the caller must
// stop. Only Done returns false without a notice. The texts name m_norsv and m_nomor, so these
// must still hold the values of the attempted write.
bool isiDeposito::refused(DepositOutcome outcome)
{
    switch (outcome) {
    case DepositOutcome::Done:
        return false;
    case DepositOutcome::Incomplete:
        platform::notice(Incomplete, QString(), this);
        break;
    case DepositOutcome::ReservationOut:
        platform::notice(reservationCheckedInText(m_norsv), QString(), this);
        break;
    case DepositOutcome::ReservationGone:
        platform::notice(records::recordGoneText(QStringLiteral("Reservasi ") + m_norsv.trimmed()), QString(), this);
        break;
    case DepositOutcome::ReservationClosed:
        platform::notice(reservationClosedText(m_norsv), QString(), this);
        break;
    case DepositOutcome::DepositGone:
        platform::notice(depositAppliedText(m_nomor, false), platform::texts::Pesan, this);
        break;
    }
    return true;
}

// Stores a new deposit after two rounds of checks and a question. A refusal at any point leaves
// the window open with the entry intact, so the clerk can correct it.
void isiDeposito::save()
{
    records::Deposit d = record();
    // Looks at the raw state first: a dash as reservation means nothing was opened for this entry,
    // which the record's other fields would not reveal.
    if (m_norsv.trimmed() == QLatin1String("-") || zeroAmountText(Text5->text().trimmed())) {
        platform::notice(Incomplete, QString(), this);
        return;
    }
    // Checked before the question, so a refused entry asks nothing.
    const bool complete = !d.nama.trimmed().isEmpty() && d.nama.trimmed() != QLatin1String("-") &&
                          !d.dp.isZero() && d.jumlah >= 1;
    // A name left as the dash of the load state counts as missing. So does a quantity of 0, which
    // record() also gives for an empty or unreadable box.
    if (!complete) {
        platform::notice(Incomplete, QString(), this);
        return;
    }
    if (!platform::question(ConfirmSave, platform::texts::Konfirmasi, this))
        return;
    if (refused(saveNewDeposit(core::hotelDb(), core::LoginState::instance().actor(), d)))
        return;
    // The number is taken back from the record after the write, so the box and the receipt, which
    // print() looks up by m_nomor, use what the record then holds.
    m_nomor = d.nomor;
    txtNomor->setText(d.nomor);
    // The window stays open for the receipt, so the save button is disabled to keep a second click
    // from storing the deposit again.
    Command1->setEnabled(false);
    Command5->setEnabled(true);
    // The button must be enabled and visible before the next line, as Qt gives no focus to a
    // disabled widget.
    Command5->show();
    Command5->setFocus();
    platform::notice(platform::texts::Saved, QString(), this);
    reloadLists(d.noreservasi != records::NoReservation);
}

// Passes on only the note and the amount; changes made to the other boxes are not handed to
// updateDeposit(). The loaded deposit, not the boxes, says which record is meant.
void isiDeposito::update()
{
    if (!m_loaded) {
        platform::notice(platform::texts::ProcessFailed, platform::texts::Pesan, this);
        return;
    }
    const bool reservation = m_norsv.trimmed() != records::NoReservation;
    const QString text = Text5->text().trimmed();
    // A zero text and an unreadable one both go on as no amount, not as an amount of zero.
    const std::optional<platform::Money> amount =
        zeroAmountText(text) ? std::nullopt : records::parseAmountBox(text);
    if (refused(updateDeposit(core::hotelDb(), core::LoginState::instance().actor(), *m_loaded, Text4->text(),
                              amount)))
        return;
    reloadLists(reservation);
    platform::notice(Updated, QString(), this);
    close();
}

// Asks first and checks for a loaded deposit afterwards, so the clerk sees the question even when
// there is nothing to delete.
void isiDeposito::remove()
{
    if (!platform::question(ConfirmDelete, platform::texts::KONFIRMASI, this))
        return;
    if (!m_loaded) {
        platform::notice(platform::texts::ProcessFailed, platform::texts::Pesan, this);
        return;
    }
    // This does not go through refused(), whose text speaks of data not saved; every outcome but
    // Done is reported here as a deletion that cannot be done.
    if (deleteDeposit(core::hotelDb(), core::LoginState::instance().actor(), *m_loaded) != DepositOutcome::Done) {
        platform::notice(depositAppliedText(m_nomor, true), platform::texts::Pesan, this);
        return;
    }
    // Both lists are reloaded whether or not the deposit belonged to a reservation.
    reloadLists(true);
    platform::notice(Deleted, QString(), this);
    close();
}

// Looks the receipt up again by m_nomor instead of using the boxes, so it shows the deposit as
// stored. Without a receipt the clerk gets a notice, and in either case the focus goes to Exit.
void isiDeposito::print()
{
    // The receipt of the deposit just saved: a failed read leaves it saved.
    platform::guardedReadAfterSave(this, [this] {
        std::optional<platform::Report> receipt =
            depositReceipt(core::hotelDb(), m_nomor, core::LoginState::instance().userName());
        if (!receipt)
            platform::notice(platform::texts::CannotPrint, QString(), this);
        else
            receipt->preview();
    });
    Command2->setFocus();
}

} // namespace cashier
