/*
 * Runs the window in which a clerk enters, changes, checks in and prints one reservation. Values
 * arrive from the boxes, from list windows that answer by hand-off and from the stored row;
 * members hold the ones a box merely displays, and record() gathers both kinds for SaveReservation
 * and UpdateReservation. m_stored is empty until a row has been read, and then it is the state
 * that changes are checked against. The status list and the dates have to be set by load() before
 * openForNew or fillForEdit puts values in. Check-in becomes possible once a reservation has been
 * saved or opened, and payment and key cards follow from it.
 */
#include "frontoffice/isireservasi.h"

#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "core/settings.h"
#include "frontoffice/checkin.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/keycardfills.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/registrationform.h"
#include "frontoffice/reservationentry.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/isireservasi.h"
#include "handoffs/daftartravel.h"
#include "handoffs/memberlist.h"
#include "handoffs/nationality.h"
#include "handoffs/pilihkamar.h"
#include "handoffs/tagihan.h"
#include "handoffs/tagihanrutin.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/reportoutput.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/reservations.h"
#include "records/stays.h"
#include "records/textlengths.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace frontoffice {

using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

// Windows of other folders this window opens.
const QString &PartnerList = handoffs::windows::daftartravel;
const QString SegmentList = QStringLiteral("daftarsegmen");
const QString &NationalityList = handoffs::windows::nationality;
const QString &MemberList = handoffs::windows::MemberList;
const QString &FolioWindow = handoffs::windows::tagihan;
const QString &DailyRateWindow = handoffs::windows::TagihanRutin;

// Shared by several refusals: a locked reservation, a clerk without the right to edit, no stored
// row to update, and an update turned down for a reason without a text of its own.
const QString CannotEdit = QStringLiteral(" Maaf, Tidak bisa di edit ");
// Said when the check-out date is not after the check-in date, and when the nights typed give no
// check-out date.
const QString WrongDate = QStringLiteral(" Tanggal yang di pilih salah");
const QString MoreThanOneRoom =
    QStringLiteral(" Kamar yang dipesan lebih dari 1 kamar, silahkan lewati proses ini.  ");
// The two deposit texts belong to applyStatusRule: this one answers a choice of Deposit on a
// reservation not stored as such, the next one a choice that would leave Deposit.
const QString DepositOnlyByEntry =
    QStringLiteral(" Silahkan isi jumlah deposit di menu Advance Deposit , untuk menganti ke status Deposit..");
const QString DepositRemoveFirst = QStringLiteral(
    " Silahkan hapus deposit dahulu di Menu Advance Deposit, untuk mengganti ke status bukan Deposit...");

// A value the window holds, and the read-only box that shows it.
void hold(QString &held, QLineEdit *box, const QString &text)
{
    // Both are set together because record() reads the held value, not the box; a box filled
    // without its member would show one thing and save another.
    held = text;
    box->setText(text);
}

// A drop-down list set to a stored text: the matching entry, or, for a text
// the list does not offer, no entry with the text shown in its place.
void setListText(QComboBox *list, const QString &text)
{
    // The match ignores case and outer blanks, so "ktp " selects "KTP". A text without a match,
    // say "KITAS", gives index -1 and goes into the placeholder, from where listText() reads it
    // back, so saving does not lose it. A match clears the placeholder left by an earlier record.
    const int at = list->findText(text.trimmed(), Qt::MatchFixedString);
    list->setPlaceholderText(at < 0 ? text : QString());
    list->setCurrentIndex(at);
}

// The short form the date boxes show their dates in.
const QString ShortDate = QStringLiteral("dd/MM/yyyy");

// A date box's text back as a date (the short form the boxes show).
QDate fromShortDate(const QString &text)
{
    // Gives a null date for a text that is no date in this form, such as "-" or "31/02/2024";
    // "05/03/2024" is 5 March. Callers test isValid() before they move a picker.
    return QDate::fromString(text.trimmed(), ShortDate);
}

} // namespace

// The order matters: wireEvents connects controls that createControls must have made, and the
// starting values are set before a rule is connected, so no rule runs on them. The layout comes
// last and only places what exists.
isireservasi::isireservasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Add Reservation"));

    createControls();
    wireEvents();

    buildLayout();
}

// Makes the controls with their starting values and length limits. The hidden fields mirror
// numbers, dates and codes as text; the setters further down keep them in step with the members
// that hold the real values.
void isireservasi::createControls()
{
    // "Reservation Data"
    Text8 = field(this, "Text8");
    Text8->setMaxLength(records::PersonNameLength);
    Text13 = field(this, "Text13");
    Text24 = field(this, "Text24");
    // Read-only because a segment comes from the segment list, a member or the stored row, each
    // through hold(), which sets m_segment too. Typed text would not reach m_segment.
    Text24->setReadOnly(true);
    Text11 = field(this, "Text11", QString());
    Text11->setReadOnly(true);
    Text7 = platform::hiddenField(this, "Text7");
    Text12 = platform::hiddenField(this, "Text12", records::Untouched);
    Command5 = button(this, "Command5", QStringLiteral("Select"));
    Command4 = button(this, "Command4", QStringLiteral("Select"));
    ComMember = button(this, "ComMember", QStringLiteral("Member List"));

    // "Detail Reservation"
    Text4 = field(this, "Text4", QStringLiteral("1"));
    // One room is the starting quantity, and chooseRoom opens the room list for exactly that
    // quantity.
    Text5 = field(this, "Text5", QStringLiteral("1"));
    Text6 = field(this, "Text6", QStringLiteral("2"));

    // "Date Data"
    DTPicker1 = platform::datePicker(this, "DTPicker1", ShortDate);
    DTPicker2 = platform::datePicker(this, "DTPicker2", ShortDate);
    DTPicker3 = platform::datePicker(this, "DTPicker3", ShortDate);
    Text1 = platform::hiddenField(this, "Text1");
    Text2 = platform::hiddenField(this, "Text2");
    Text3 = platform::hiddenField(this, "Text3");

    // "ID and Additional Information"
    Text9 = field(this, "Text9");
    Text9->setMaxLength(records::AddressLength);
    Text10 = field(this, "Text10");
    Text10->setMaxLength(records::CityLength);
    Combo2 = platform::dropDown(this, "Combo2", {QStringLiteral("KTP"), QStringLiteral("SIM"), QStringLiteral("PASSPORT"),
                                           QStringLiteral("LAINNYA")});
    Text14 = field(this, "Text14");
    Text17 = field(this, "Text17");
    Text17->setMaxLength(records::EmailLength);
    Text19 = field(this, "Text19");
    Text19->setMaxLength(records::CityLength);
    DTPicker4 = platform::datePicker(this, "DTPicker4", ShortDate);
    Text18 = platform::hiddenField(this, "Text18");
    Text20 = field(this, "Text20");
    Text21 = field(this, "Text21");
    Combo3 = platform::dropDown(this, "Combo3", {QStringLiteral("LAKI-LAKI"), QStringLiteral("PEREMPUAN")});
    Text22 = field(this, "Text22");
    Text23 = field(this, "Text23", QStringLiteral("IDN"));
    Text25 = field(this, "Text25", QStringLiteral("INDONESIA"));
    Text25->setMaxLength(records::NationalityLength);
    Text25->setAccessibleName(QStringLiteral("Nationality name")); // its row's caption names the code box
    Command7 = button(this, "Command7", QStringLiteral("Select"));

    // "Rate and Other"
    Text27 = field(this, "Text27");
    Text27->setReadOnly(true);
    Command9 = button(this, "Command9", QStringLiteral("Select"));
    // Left empty here; load() fills in the statuses with the list's signals blocked.
    Combo1 = platform::dropDown(this, "Combo1", {});
    Text15 = field(this, "Text15");
    Text15->setMaxLength(records::CompanyNameLength);
    Text16 = field(this, "Text16");
    Text16->setMaxLength(records::NoteLength);

    // "Daily Rate"
    Frame7 = named(new QGroupBox(QStringLiteral("Daily Rate"), this), "Frame7");
    Text28 = field(Frame7, "Text28", QStringLiteral("0"));
    Text28->setReadOnly(true);
    Command10 = button(Frame7, "Command10", QStringLiteral("Select"));
    // The frame is off until the reservation is saved or opened for editing. In Qt a child of a
    // disabled parent stays disabled, so Command10 remains out of use even after load() has
    // enabled it, and comes on with the frame.
    Frame7->setEnabled(false);
    Command10->setEnabled(false); // joins at load when the daily-rate window exists

    // Hidden holders
    TxtNomor = platform::hiddenField(this, "TxtNomor");
    txtRevSblm = platform::hiddenField(this, "txtRevSblm");
    Text26 = platform::hiddenField(this, "Text26", records::ReservationStatus::WalkIn);
    txtnomorci = platform::hiddenField(this, "txtnomorci");
    txtnomort = platform::hiddenField(this, "txtnomort");
    txtnobill = platform::hiddenField(this, "txtnobill");
    txtNoCISBblmnya = platform::hiddenField(this, "txtNoCISBblmnya");
    txtNotagSBblmnya = platform::hiddenField(this, "txtNotagSBblmnya");

    // Buttons. Check In, Payment, Form Reg and the key cards get their
    // actions with the check-in, the payment hand-off, the registration
    // form and the key-card hand-offs; until then they only show the state.
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command3 = button(this, "Command3", QStringLiteral("Update"));
    // Shown once there is a stored reservation to update: after a save of one room, or by
    // fillForEdit.
    Command3->hide();
    CmdCI = button(this, "CmdCI", QStringLiteral("Check In"));
    cmdPayment = button(this, "cmdPayment", QStringLiteral("Payment"));
    Command8 = button(this, "Command8", QStringLiteral("Form Reg"));
    cmd_onindo = button(this, "cmd_onindo", QStringLiteral("Key card"));
    CmdEguard = button(this, "CmdEguard", QStringLiteral("Key card"));
    DLockCmd = button(this, "DLockCmd", QStringLiteral("Key card"));
    EGuardY8Cmd = button(this, "EGuardY8Cmd", QStringLiteral("Key card"));
    cmdXeeder = button(this, "cmdXeeder", QStringLiteral("Key card"));
    for (QPushButton *b : {CmdCI, cmdPayment, Command8, cmd_onindo, CmdEguard, DLockCmd, EGuardY8Cmd, cmdXeeder})
        b->setEnabled(false);
}

void isireservasi::wireEvents()
{
    // Key rules. Text4 moves on itself, after its own Enter rule.
    platform::EntryKeys::of(this)
        .acceptDigits({Text4, Text6}, QStringLiteral("-"))
        .acceptDigits({Text5})
        .selectOnFocus({Text4, Text5, Text6, Text8, Text10, Text12, Text13, Text14, Text15, Text16, Text17, Text19,
                        Text20, Text21, Text22, Text23})
        .enterMovesOn({Text5, Text6, Text8, Text10, Text12, Text13, Text14, Text15, Text16, Text17, Text19, Text20,
                       Text21, Text22, Text23, Combo1, Combo2, Combo3});
    // Not in the enterMovesOn list, because the focus may leave only when the nights typed give a
    // valid check-out date.
    connect(Text4, &QLineEdit::returnPressed, this, &isireservasi::nightsEntered);

    // Rules: each runs when its control's value changes, from code too.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { applyStatusRule(); });
    // The booking date has no rule to keep, so the handler merely copies the picker's date into
    // the held member and the hidden box. DTPicker4 below works the same way.
    connect(DTPicker1, &QDateEdit::dateChanged, this,
            [this](const QDate &d) {
                m_booked = d;
                Text1->setText(platform::shortDateText(d));
            });
    connect(DTPicker2, &QDateEdit::dateChanged, this, [this] { checkInChanged(); });
    connect(DTPicker3, &QDateEdit::dateChanged, this, [this] { checkOutChanged(); });
    connect(DTPicker4, &QDateEdit::dateChanged, this,
            [this](const QDate &d) {
                m_born = d;
                Text18->setText(platform::shortDateText(d));
            });

    // Pickers and their answers.
    connect(Command4, &QPushButton::clicked, this, [this] { pick(PartnerList); });
    connect(Command5, &QPushButton::clicked, this, [this] { pick(SegmentList); });
    connect(Command7, &QPushButton::clicked, this, [this] { pick(NationalityList); });
    connect(ComMember, &QPushButton::clicked, this, [this] { pick(MemberList); });
    connect(Command9, &QPushButton::clicked, this, &isireservasi::chooseRoom);
    connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { SaveReservation(); }); });
    connect(cmdPayment, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { OpenReservationFolio(); }); });
    connect(Command10, &QPushButton::clicked, this,
            [this] { platform::guarded(this, [this] { OpenReservationDailyRate(); }); });
    // A total for another reservation is dropped, for example one that arrives after this window
    // has been filled with a different number.
    onHandoff<handoffs::isireservasiDailyTotal>([this](const handoffs::isireservasiDailyTotal &daily) {
        if (isForMe(daily.reservation))
            setDailyTotal(daily.total);
    });
    connect(CmdCI, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { checkIn(); }); });
    for (QPushButton *b : {cmd_onindo, CmdEguard, DLockCmd, EGuardY8Cmd})
        connect(b, &QPushButton::clicked, this, [this, b] { handKeyCard(b); });
    // The form of the reservation as stored (after a check-in, say): a failed
    // read says so, never that nothing was saved.
    connect(Command8, &QPushButton::clicked, this,
            [this] { platform::guardedRead(this, [this] { PrintRegistrationForm(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { UpdateReservation(); }); });
    onHandoff<handoffs::daftartravelChosen>([this](const handoffs::daftartravelChosen &partner) {
        if (!isForMe(partner.record))
            return;
        setPartnerCode(partner.kode);
        hold(m_partnerName, Text11, partner.nama);
        Text8->setFocus();
    });
    onHandoff<handoffs::daftarsegmenChosen>([this](const handoffs::daftarsegmenChosen &segment) {
        if (!isForMe(segment.record))
            return;
        hold(m_segment, Text24, segment.kode);
        Text13->setFocus();
    });
    onHandoff<handoffs::nationalityChosen>([this](const handoffs::nationalityChosen &country) {
        if (!isForMe(country.record))
            return;
        // The code box stays open to typing, so the picker's answer is a convenience; record()
        // takes both nationality texts from their boxes.
        Text23->setText(country.kode);
        platform::showStored(Text25, country.nama, records::NationalityLength);
    });
    onHandoff<handoffs::MemberListChosen>([this](const handoffs::MemberListChosen &member) {
        // The main menu's list names no reservation: its member goes to
        // whichever entry is open, or waits in the unseen one.
        if (member.reservation.isEmpty() || isForMe(member.reservation))
            memberChosen(member);
    });
    // Refills this window in place, where openForEdit closes it and takes it anew from the
    // registry.
    onHandoff<handoffs::isireservasiEdit>(
        [this](const handoffs::isireservasiEdit &edit) { fillForEdit(edit.norsv, false); });
    onHandoff<handoffs::pilihkamarChosen>([this](const handoffs::pilihkamarChosen &room) { roomChosen(room); });
}

// The controls were made as children of the window. Adding them to a frame's grid moves them under
// that frame, as Qt layouts do, so the frames have to be built before the columns are put
// together.
void isireservasi::buildLayout()
{
    auto *reservation = reservationFrame();
    auto *detail = detailFrame();
    auto *dates = datesFrame();
    auto *identity = identityFrame();
    auto *rate = rateFrame();

    // Frame7 and its two controls were made in createControls, so that the frame can be switched
    // on and off as one; only their placing is done here.
    auto *daily = new QHBoxLayout(Frame7);
    daily->addWidget(Text28, 1);
    daily->addWidget(Command10);

    // The daily rate stands under the dates, not under the long identity
    // frame, so that both columns and the buttons below them fit a small
    // screen's height.
    auto *left = new QVBoxLayout;
    left->addWidget(reservation);
    left->addWidget(detail);
    left->addWidget(dates);
    left->addWidget(Frame7);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(identity);
    right->addWidget(rate);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The row holds the key-card buttons of the different lock families side by side; checkIn()
    // hides the ones that do not fit the hotel once it has found a matching family.
    auto *keys = new QHBoxLayout;
    for (QPushButton *b : {cmd_onindo, CmdEguard, DLockCmd, EGuardY8Cmd, cmdXeeder})
        keys->addWidget(b);
    keys->addStretch();
    auto *buttons = new QHBoxLayout;
    // Add and Update share the row. A hidden button takes no room in a Qt layout, so Update leaves
    // no gap while it is not shown.
    for (QPushButton *b : {Command1, Command3, CmdCI, cmdPayment, Command8})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Add Reservation")));
    layout->addLayout(columns);
    layout->addLayout(keys);
    layout->addLayout(buttons);
}

// The guest's name, phone, segment and travel agent.
QGroupBox *isireservasi::reservationFrame()
{
    auto *reservation = named(new QGroupBox(QStringLiteral("Reservation Data"), this), "Frame1");
    auto *r = new QGridLayout(reservation);
    r->addWidget(label(reservation, QStringLiteral("Name")), 0, 0);
    // Boxes span columns 1 and 2, which lines up the buttons of the other rows in column 3.
    r->addWidget(Text8, 0, 1, 1, 2);
    r->addWidget(ComMember, 0, 3);
    r->addWidget(label(reservation, QStringLiteral("Phone")), 1, 0);
    r->addWidget(Text13, 1, 1, 1, 2);
    r->addWidget(label(reservation, QStringLiteral("Segmen")), 2, 0);
    r->addWidget(Text24, 2, 1, 1, 2);
    r->addWidget(Command5, 2, 3);
    r->addWidget(label(reservation, QStringLiteral("Travel Agent")), 3, 0);
    r->addWidget(Text11, 3, 1, 1, 2);
    r->addWidget(Command4, 3, 3);

    return reservation;
}

// The nights, rooms and guests booked.
QGroupBox *isireservasi::detailFrame()
{
    auto *detail = named(new QGroupBox(QStringLiteral("Detail Reservation"), this), "Frame2");
    auto *d = new QGridLayout(detail);
    d->addWidget(label(detail, QStringLiteral("Long of Stay")), 0, 0);
    d->addWidget(Text4, 0, 1);
    d->addWidget(label(detail, QStringLiteral("Night")), 0, 2);
    d->addWidget(label(detail, QStringLiteral("Quantity")), 1, 0);
    d->addWidget(Text5, 1, 1);
    d->addWidget(label(detail, QStringLiteral("Room")), 1, 2);
    d->addWidget(label(detail, QStringLiteral("Pax")), 2, 0);
    d->addWidget(Text6, 2, 1);

    return detail;
}

// The three pickers of the booking. Their text twins Text1, Text2 and Text3 are hidden fields and
// are placed in no layout.
QGroupBox *isireservasi::datesFrame()
{
    auto *dates = named(new QGroupBox(QStringLiteral("Date Data"), this), "Frame3");
    auto *t = new QGridLayout(dates);
    t->addWidget(label(dates, QStringLiteral("Reservation")), 0, 0);
    t->addWidget(DTPicker1, 0, 1);
    t->addWidget(label(dates, QStringLiteral("Check In (CI)")), 1, 0);
    t->addWidget(DTPicker2, 1, 1);
    t->addWidget(label(dates, QStringLiteral("Check Out (CO)")), 2, 0);
    t->addWidget(DTPicker3, 2, 1);

    return dates;
}

// The guest's address, identity card and further details.
QGroupBox *isireservasi::identityFrame()
{
    auto *identity = named(new QGroupBox(QStringLiteral("ID and Additional Information"), this), "Frame4");
    auto *i = new QGridLayout(identity);
    int row = 0;
    // Rows number themselves in the order of the calls, so inserting or moving a call is enough to
    // change the form. A row has up to three controls, and the ones left out are passed as null.
    const auto addRow = [&](const QString &caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        platform::addCaptionedRow(i, row++, label(identity, caption), {a, b, c}, 3);
    };
    addRow(QStringLiteral("Address"), Text9);
    addRow(QStringLiteral("City"), Text10);
    addRow(QStringLiteral("ID Card"), Combo2);
    addRow(QStringLiteral("No ID Card"), Text14);
    addRow(QStringLiteral("Email"), Text17);
    addRow(QStringLiteral("Place of Birth"), Text19);
    addRow(QStringLiteral("Date of Birth"), DTPicker4);
    addRow(QStringLiteral("Religion"), Text20);
    addRow(QStringLiteral("Job"), Text21);
    addRow(QStringLiteral("Gender"), Combo3);
    addRow(QStringLiteral("Purpose of visit"), Text22);
    addRow(QStringLiteral("Nationality"), Text23, Text25, Command7);

    return identity;
}

// The room, the status, the group and the note.
QGroupBox *isireservasi::rateFrame()
{
    auto *rate = named(new QGroupBox(QStringLiteral("Rate and Other"), this), "Frame5");
    auto *o = new QGridLayout(rate);
    o->addWidget(label(rate, QStringLiteral("Room")), 0, 0);
    o->addWidget(Text27, 0, 1);
    o->addWidget(Command9, 0, 2);
    o->addWidget(label(rate, QStringLiteral("Status")), 1, 0);
    o->addWidget(Combo1, 1, 1, 1, 2);
    o->addWidget(label(rate, QStringLiteral("Group")), 2, 0);
    o->addWidget(Text15, 2, 1, 1, 2);
    o->addWidget(label(rate, QStringLiteral("Note")), 3, 0);
    o->addWidget(Text16, 3, 1, 1, 2);

    return rate;
}

// Puts the window into its starting state: today's dates, the status list, previews of the next
// numbers, and the buttons whose windows are registered. The openers choose a status afterwards,
// which needs the list filled here.
void isireservasi::load()
{
    const QDate today = platform::Clock::today();
    // Kept in m_hotel for the heading data that PrintRegistrationForm passes on, so it is not read
    // again for each print.
    platform::guarded(this, [this] { m_hotel = setup::readHotelIdentity(core::hotelDb()); });
    setDate(DTPicker1, Text1, m_booked, today);
    setDate(DTPicker2, Text2, m_checkIn, today);
    // Setting the check-in date moves the check-out date only when the picker's date really
    // changes. If the picker already showed today no signal comes, so the check-out date is set
    // here in its own right.
    setDate(DTPicker3, Text3, m_checkOut, today.addDays(1));
    // A picker sends no dateChanged for the date it starts with, so the held date and the hidden
    // box have to take it over here.
    m_born = DTPicker4->date();
    Text18->setText(platform::shortDateText(m_born));
    {
        // Filling an empty list makes Qt select its first entry. Without the block that selection
        // would run applyStatusRule and could bring up a deposit notice while the window is still
        // loading.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        Combo1->addItems({records::ReservationStatus::WalkIn, records::ReservationStatus::Open,
                          records::ReservationStatus::Confirmed, records::ReservationStatus::Deposit,
                          records::ReservationStatus::Cancel});
        // No entry is chosen here; openForNew or fill() makes the choice.
        Combo1->setCurrentIndex(-1);
    }
    // Previews only: each number is taken when its document is saved.
    platform::guardedRead(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        const QString proposed = core::NextDocumentNumber(db, core::DocPrefix::RV);
        TxtNomor->setText(proposed);
        // The previewed number already serves as this window's number, because the list windows
        // and the daily-rate window need one to refer to before the first save. SaveReservation
        // replaces it with the number really taken.
        setNumber(proposed);
        txtnomorci->setText(core::NextDocumentNumber(db, core::DocPrefix::CI));
        txtnomort->setText(core::NextDocumentNumber(db, core::DocPrefix::TG));
        txtnobill->setText(core::NextDocumentNumber(db, core::DocPrefix::BL));
    });
    // The member list and the nationality picker join when they exist.
    ComMember->setEnabled(platform::windows().isRegistered(MemberList));
    Command7->setEnabled(platform::windows().isRegistered(NationalityList));
    Command10->setEnabled(platform::windows().isRegistered(DailyRateWindow));
}

// Needs m_checkedInFolio, which checkIn() sets; the Payment button is off until then.
void isireservasi::OpenReservationFolio()
{
    // The folio reads the stay just checked in itself; the daily total this
    // window shows stands for the stored rate.
    platform::windows().show(FolioWindow, handoffs::guestFolio(m_checkedInFolio, handoffs::tagihanSetup::Entry::AsItIs,
                                                               m_dailyTotal));
}

void isireservasi::OpenReservationDailyRate()
{
    // The boxes as the clerk has them: the reservation may not be saved yet.
    handoffs::DailyRateReservationEntry shown;
    shown.room = m_room;
    shown.guest = Text8->text();
    shown.travel = m_partnerCode;
    shown.group = Text15->text();
    platform::windows().show(DailyRateWindow, handoffs::dailyRateOfReservationEntry(m_number, shown));
}

// Held date and box come before the picker, because setting the picker can run its handler at
// once, and checkOutChanged falls back on m_checkOut. They are also needed when the picker already
// shows the date, since no signal comes then. Setting the check-in picker may move the check-out
// date and the nights, so callers set check-in first and check-out after it. Qt's picker ignores
// an invalid date while the member would take it, which is why birth dates are tested before the
// call.
void isireservasi::setDate(QDateEdit *picker, QLineEdit *box, QDate &held, const QDate &date)
{
    held = date;
    box->setText(platform::shortDateText(date));
    picker->setDate(date);
}

// Sets the number that record() carries and that check-in, printing and the daily rate go by. It
// is trimmed once here, so later uses need not do it.
void isireservasi::setNumber(const QString &norsv)
{
    m_number = norsv.trimmed();
    txtRevSblm->setText(m_number);
}

// Sets the code alone. The partner's name is a separate held value, so a caller sets m_partnerName
// as well, or record() would pair the new code with the old name.
void isireservasi::setPartnerCode(const QString &kode)
{
    m_partnerCode = kode.trimmed();
    Text7->setText(m_partnerCode);
}

// Taken as it comes, without trimming; blankText() does the trimming when SaveReservation asks
// whether there is a member at all.
void isireservasi::setMemberNumber(const QString &nomor)
{
    m_memberNumber = nomor;
    Text12->setText(nomor);
}

// This is the status applyStatusRule compares a choice with, so it has to be set before the list
// is.
void isireservasi::setStoredStatus(const QString &status)
{
    m_storedStatus = status;
    Text26->setText(status);
}

// Held as an amount as well as shown, because the folio and the registration form are given
// m_dailyTotal, not the text in the box.
void isireservasi::setDailyTotal(const platform::Money &total)
{
    m_dailyTotal = total;
    Text28->setText(total.standard());
}

// Opens an empty entry with its default choices. Returns null when the registry supplies no
// window, and callers have to allow for that.
isireservasi *isireservasi::openForNew()
{
    // A member chosen for the entry while it was never shown starts the new
    // reservation.
    std::optional<handoffs::MemberListChosen> member;
    // Copied out before the close below, because m_member belongs to the window being closed. A
    // visible window is passed over, so a member picked in an entry already on screen is not
    // carried into the next one.
    if (auto *unseen = platform::windows().find<isireservasi>(Name); unseen && !unseen->isVisible())
        member = unseen->m_member;
    platform::windows().close(Name);
    auto *w = platform::windows().get<isireservasi>(Name);
    if (!w)
        return nullptr;
    // Relies on load() having filled the list: on an empty list the status would be mere
    // placeholder text with no entry selected.
    w->setStatusChoice(records::ReservationStatus::Confirmed);
    w->DTPicker1->show();
    w->Combo2->setCurrentIndex(0); // "KTP"
    w->Combo3->setCurrentIndex(0); // "LAKI-LAKI"
    // Comes after the defaults, so the member's own identity card and gender replace "KTP" and
    // "LAKI-LAKI".
    if (member)
        w->memberChosen(*member);
    platform::windows().show(Name);
    return w;
}

// Takes a window anew and fills it before showing it, so the clerk does not see the previous
// reservation. It opens even when the number is not found; fillForEdit then leaves Update off.
// Returns null when the registry supplies no window.
isireservasi *isireservasi::openForEdit(const QString &norsv, bool readOnly)
{
    platform::windows().close(Name);
    auto *w = platform::windows().get<isireservasi>(Name);
    if (!w)
        return nullptr;
    w->fillForEdit(norsv, readOnly);
    platform::windows().show(Name);
    return w;
}

// Reads the reservation and its daily total, then sets every button to what the row allows. A row
// not found or not read leaves `found` empty: the number is shown, but check-in and Update are
// off.
void isireservasi::fillForEdit(const QString &norsv, bool readOnly)
{
    std::optional<records::Reservation> found;
    platform::Money total;
    const bool read = platform::guarded(this, [&] {
        const QSqlDatabase db = core::hotelDb();
        found = records::findReservation(db, norsv);
        total = records::DailyChargeTotal(db, norsv);
    });
    // The two reads count as one: if the total cannot be read, the earlier total stays on show,
    // while a reservation found before the failure is still filled in below.
    if (read)
        setDailyTotal(total);
    // The notice is left out when the caller asked for a read-only view, since the clerk did not
    // mean to edit then.
    const bool locked = found && reservationLocked(*found);
    if (locked && !readOnly)
        platform::notice(CannotEdit, QString(), this);
    TxtNomor->setText(norsv);
    setNumber(norsv);
    // The row as read here is what updateBooking and setReservationRoom are given as the earlier
    // state, so it must be the same row that fills the boxes.
    m_stored = found;
    if (found)
        fill(*found);
    // A stored row stands for one room, so the quantity is fixed at 1. That also lets chooseRoom
    // open the room list.
    Text5->setText(QStringLiteral("1"));
    Text5->setReadOnly(true);
    Text1->setReadOnly(true);
    // Depends on the stored Status_CI alone: a reservation locked for editing or opened read-only
    // can still be offered for check-in.
    CmdCI->setEnabled(found && found->Status_CI.trimmed() == records::NotCheckedIn);
    Command8->setEnabled(true);
    Command3->show();
    Command3->setEnabled(found && !locked && !readOnly); // a row gone meanwhile has nothing to update
    // The room button follows Update, because on a stored reservation roomChosen writes the new
    // room straight away.
    Command9->setEnabled(Command3->isEnabled());
    Frame7->setEnabled(true);
    // Add would store the opened reservation a second time as a new one.
    Command1->setEnabled(false);
}

// Compares with the number the window holds now, not the one it had when the list was opened, so
// an answer that comes after the window has moved on to another reservation is refused.
bool isireservasi::isForMe(const QString &record) const
{
    return platform::isAnswerFor(record, reservationNumber());
}

// Sends this window's name and reservation number along as the return address; the answer comes in
// through the matching onHandoff handler, where isForMe() tests the number.
void isireservasi::pick(const QString &window) const
{
    platform::windows().show(window, platform::PickFor{Name, reservationNumber()});
}

// Run after a save and after a check-in, so the next change is compared with the row as it now
// stands. If the read fails, m_stored keeps what it had; after a first save that is nothing, and
// UpdateReservation then refuses.
void isireservasi::rereadStored()
{
    platform::guardedReadAfterSave(this,
                                   [this] { m_stored = records::findReservation(core::hotelDb(), reservationNumber()); });
}

// Copies a member's details over the guest boxes, replacing what was typed. The reservation's own
// data, such as dates, room and status, is left alone.
void isireservasi::memberChosen(const handoffs::MemberListChosen &m)
{
    // Remembered only while the window is unseen, so that openForNew can carry the member over
    // into the window it opens.
    if (!isVisible())
        m_member = m;
    // A position the list does not offer leaves the list on no entry.
    const auto choose = [](QComboBox *list, int at) {
        // Members give identity card and gender as positions, not texts: with the four entries of
        // Combo2, 2 selects "PASSPORT", while 4 or -1 selects nothing. The placeholder is cleared
        // first, or listText() would save a text left from an earlier record.
        list->setPlaceholderText(QString());
        list->setCurrentIndex(at >= 0 && at < list->count() ? at : -1);
    };
    setMemberNumber(m.nomor);
    platform::showStored(Text8, m.nama, records::PersonNameLength);
    platform::showStored(Text9, m.alamat, records::AddressLength);
    platform::showStored(Text10, m.kota, records::CityLength);
    choose(Combo2, m.identitas);
    Text14->setText(m.noid);
    Text13->setText(m.telp);
    platform::showStored(Text17, m.email, records::EmailLength);
    platform::showStored(Text19, m.tmplahir, records::CityLength);
    // The picker follows a real date; "-" stays as the text alone.
    const QDate born = fromShortDate(m.tgllahir);
    // A real date moves the picker, whose handler writes m_born and Text18; the lines after this
    // block must therefore come later. For "-" the picker keeps its date, m_born becomes null, so
    // record() carries no birth date, and Text18 shows "-".
    if (born.isValid())
        setDate(DTPicker4, Text18, m_born, born);
    m_born = born;
    Text18->setText(m.tgllahir);
    choose(Combo3, m.kelamin);
    Text20->setText(m.agama);
    Text21->setText(m.kerja);
    Text23->setText(m.warga);
    hold(m_segment, Text24, m.segmen);
    platform::showStored(Text25, m.nationality, records::NationalityLength);
    Text22->setText(m.purpose);
}

// Shows a stored row in the boxes and the held values. The order counts where one setter starts a
// rule that changes another value: check-in before check-out, the dates before the nights, the
// stored status before the choice.
void isireservasi::fill(const records::Reservation &r)
{
    // A number missing from the row is shown as blank, which keeps it apart from a stored 0.
    const auto count = [](const std::optional<int> &n) { return n ? QString::number(*n) : QString(); };
    platform::showStored(Text8, r.nama, records::PersonNameLength);
    platform::showStored(Text9, r.alamat, records::AddressLength);
    platform::showStored(Text10, r.kota, records::CityLength);
    setListText(Combo2, r.identitas);
    Text14->setText(r.noid);
    setDate(DTPicker1, Text1, m_booked, r.tanggal_rs);
    // For a stay from 10/05 to 13/05 this step sets check-out to 11/05 and the nights to 1; the
    // next line brings check-out to 13/05 and the nights to 3. In the opposite order the stored
    // check-out date would be lost.
    setDate(DTPicker2, Text2, m_checkIn, r.tanggal_CI);
    setDate(DTPicker3, Text3, m_checkOut, r.Tanggal_CO);
    Text6->setText(count(r.pax));
    // The stored status first, so the status rules judge the choice against it.
    setStoredStatus(r.Status);
    setStatusChoice(r.Status);
    hold(m_room, Text27, r.nokamar);
    platform::showStored(Text16, r.catatan, records::NoteLength);
    setPartnerCode(r.idtravel);
    hold(m_partnerName, Text11, r.namatravel);
    Text4->setText(count(r.lama)); // after the dates: the stored nights stand
    platform::showStored(Text15, r.Grup, records::CompanyNameLength);
    setMemberNumber(r.NoMember);
    Text13->setText(r.telp);
    platform::showStored(Text17, r.email, records::EmailLength);
    platform::showStored(Text19, r.tmplahir, records::CityLength);
    if (r.tgllahir.isValid())
        setDate(DTPicker4, Text18, m_born, r.tgllahir);
    setListText(Combo3, r.kelamin);
    Text20->setText(r.agama);
    Text21->setText(r.kerja);
    Text22->setText(r.kawin);
    Text23->setText(r.warga);
    hold(m_segment, Text24, r.segmen);
    platform::showStored(Text25, r.nationality, records::NationalityLength);
}

// When the selected entry changes, the list's signal runs applyStatusRule before this returns, so
// m_storedStatus must already be right.
void isireservasi::setStatusChoice(const QString &status)
{
    setListText(Combo1, status);
}

// Keeps the choice and the stored status agreed on one point, whether the reservation is a
// deposit. With Confirmed stored, choosing Deposit gives true against false: a notice, and back to
// Confirmed. With Deposit stored, choosing Cancel goes back to Deposit. Changes among the other
// statuses pass without a word.
void isireservasi::applyStatusRule()
{
    const QString deposit = records::ReservationStatus::Deposit;
    const bool chosenDeposit = Combo1->currentText() == deposit;
    const bool storedDeposit = m_storedStatus == deposit;
    // Also ends the recursion: putting the choice back fires the signal and runs this rule again,
    // but by then both sides agree. A list with no entry selected is not judged, so a stored text
    // the list does not offer can stand.
    if (Combo1->currentIndex() < 0 || chosenDeposit == storedDeposit)
        return;
    if (chosenDeposit) {
        platform::notice(DepositOnlyByEntry, QString(), this);
        setStatusChoice(m_storedStatus);
    } else {
        platform::notice(DepositRemoveFirst, QString(), this);
        setStatusChoice(deposit);
    }
}

// A new check-in date starts the stay over as one night, whatever its length was before: moving
// check-in to 12/05 gives check-out 13/05.
void isireservasi::checkInChanged()
{
    const QDate checkIn = DTPicker2->date();
    m_checkIn = checkIn;
    Text2->setText(platform::shortDateText(checkIn));
    setDate(DTPicker3, Text3, m_checkOut, checkIn.addDays(1));
    // Set here because checkOutChanged runs only if the check-out picker really changes. With a
    // stay from 10/05 to 13/05 and check-in moved to 12/05, check-out is 13/05 already, no signal
    // comes, and the nights would still say 3.
    Text4->setText(QStringLiteral("1"));
}

// Accepts a check-out date at least one day after check-in and works out the nights from the two
// dates; otherwise the date held before stands.
void isireservasi::checkOutChanged()
{
    const QDate checkIn = DTPicker2->date();
    const QDate checkOut = DTPicker3->date();
    if (checkOut <= checkIn) {
        platform::notice(WrongDate, QString(), this);
        // The picker goes back to the check-out date that stands, so it
        // never shows a date the reservation does not hold.
        if (m_checkOut.isValid()) {
            // Without the block, setting the picker back would run this handler again, rewriting
            // the nights, or repeating the notice if the held date fails the test too.
            const QSignalBlocker quiet(DTPicker3);
            DTPicker3->setDate(m_checkOut);
        }
        return;
    }
    m_checkOut = checkOut;
    Text3->setText(platform::shortDateText(checkOut));
    // Counts nights, not days: from 28/02/2025 to 03/03/2025 gives 3.
    Text4->setText(QString::number(checkIn.daysTo(checkOut)));
}

// The opposite way to checkOutChanged: Enter in the nights box works out the check-out date. With
// check-in 10/05 and "3" typed, the picker moves to 13/05, and its handler writes the same 3 back
// into the box.
void isireservasi::nightsEntered()
{
    if (const auto checkOut = checkOutAfter(m_checkIn, Text4->text())) {
        setDate(DTPicker3, Text3, m_checkOut, *checkOut);
    } else {
        // No stay of at least one night: the dates stay as they are.
        platform::notice(WrongDate, QString(), this);
        // Leaves before focusNextChild(), so the focus stays on the nights to be corrected.
        return;
    }
    focusNextChild();
}

// A room number can go with a booking of one room only. For another quantity, or a text that is no
// number (toInt() gives 0), a room chosen earlier is dropped, so it cannot be saved with the
// booking.
void isireservasi::chooseRoom()
{
    if (Text5->text().trimmed().toInt() != 1) {
        platform::notice(MoreThanOneRoom, QString(), this);
        hold(m_room, Text27, records::Untouched);
        return;
    }
    pick(pilihkamar::Name);
}

// Takes the room list's answer in one of two ways, told apart by m_stored: kept in the window for
// a new entry, or written to the database at once for a stored reservation.
void isireservasi::roomChosen(const handoffs::pilihkamarChosen &room)
{
    if (!isForMe(room.record))
        return;
    // A new reservation takes its room when it is saved.
    if (!m_stored) {
        // Kept in the window only; SaveReservation passes it on through record().
        hold(m_room, Text27, room.nomor);
        return;
    }
    // A stored one takes it at once, under the rule of Update.
    if (!core::LoginState::instance().mayEditReservations() || !Command3->isEnabled()) {
        platform::notice(CannotEdit, QString(), this);
        return;
    }
    BookingUpdate outcome = BookingUpdate::Locked;
    GoneName gone;
    if (!platform::guarded(this, [&] { outcome = setReservationRoom(core::hotelDb(), *m_stored, room.nomor, &gone); }))
        return;
    if (outcome == BookingUpdate::NameGone) {
        platform::notice(goneNameText(gone), platform::texts::Pesan, this);
        return;
    }
    if (outcome != BookingUpdate::Updated) {
        // A reservation altered by someone else gets its own text, as the clerk can open it again;
        // the remaining refusals share the general one.
        platform::notice(outcome == BookingUpdate::Changed ? ReservationChangedElsewhere : CannotEdit, QString(), this);
        return;
    }
    // Shown from m_stored, the record setReservationRoom was given to work on, not from the
    // picker's answer, so box and held room agree with the record the next update is compared
    // with.
    hold(m_room, Text27, m_stored->nokamar);
}

namespace {

// Counts a text of blanks only and the mark records::Untouched both as no value.
bool blankText(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == records::Untouched;
}

// The choice a drop-down list shows, a stored text it does not offer too.
QString listText(const QComboBox *list)
{
    // The counterpart of setListText: with no entry selected the text is in the placeholder, and
    // currentText() alone would lose it when saving.
    return list->currentIndex() < 0 ? list->placeholderText() : list->currentText();
}

// The open Booking List shows every reservation again.
void showAllBookings(bool painted)
{
    // Does nothing when no such list is found; it does not open one.
    if (auto *list = platform::windows().find<daftarReservasi>(daftarReservasi::Name))
        list->showAllRows(painted);
}

} // namespace

// Builds the row from what the window holds now. Editable texts come from their boxes; number,
// room, partner, member, segment and dates come from the members, which the setters and hand-offs
// keep up to date.
records::Reservation isireservasi::record() const
{
    records::Reservation r;
    r.norsv = m_number;
    r.nama = Text8->text();
    r.nokamar = m_room;
    r.alamat = Text9->text();
    r.kota = Text10->text();
    r.identitas = listText(Combo2);
    r.noid = Text14->text();
    r.tanggal_rs = m_booked;
    r.tanggal_CI = m_checkIn;
    r.Tanggal_CO = m_checkOut;
    // A text that is no whole number leaves the count without a value instead of making it 0; the
    // nights below are read the same way.
    r.pax = wholeNumberTyped(Text6->text());
    r.Status = listText(Combo1);
    r.catatan = Text16->text();
    r.idtravel = m_partnerCode;
    r.namatravel = m_partnerName;
    r.lama = wholeNumberTyped(Text4->text());
    r.Grup = Text15->text();
    r.NoMember = m_memberNumber;
    // Fixed here and not read from the window: a check-in goes through CheckInReservation, and
    // checkIn() turns Update off afterwards.
    r.Status_CI = records::NotCheckedIn;
    r.telp = Text13->text();
    r.email = Text17->text();
    r.tmplahir = Text19->text();
    r.tgllahir = m_born;
    r.kelamin = listText(Combo3);
    r.agama = Text20->text();
    r.kerja = Text21->text();
    // The box captioned "Purpose of visit" is kept in kawin; fill() reads it back from there.
    r.kawin = Text22->text();
    r.warga = Text23->text();
    r.segmen = m_segment;
    r.nationality = Text25->text();
    return r;
}

// Checks the entry, asks the clerk what is open, saves, and turns the window from a new entry into
// one that can be updated. checkBooking gives a single problem, judged in two steps around the
// question about several rooms. Each return before saveBooking leaves the entry as typed and
// nothing written.
void isireservasi::SaveReservation()
{
    NewBooking booking;
    booking.reservation = record();
    const BookingProblem problem = checkBooking(booking.reservation, Text5->text());
    const auto say = [this](const char *text, QWidget *focus) {
        platform::notice(QString::fromLatin1(text), QString(), this);
        if (focus)
            focus->setFocus();
    };
    // These two come before the question about several rooms, so the clerk is not asked to confirm
    // a booking that cannot be saved anyway.
    switch (problem) {
    case BookingProblem::Incomplete:
        return say(" lengkapi data kamar dan lama menginap...", Text4);
    case BookingProblem::RoomWithSeveral:
        return say("Nomor kamar tidak bisa dipilih karena pemesanan kamar lebih dari 1", Command9);
    default:
        break;
    }
    // A quantity that is no whole number counts as one room here; checkBooking was given the typed
    // text itself.
    const int rooms = wholeNumberTyped(Text5->text()).value_or(1);
    if (rooms > 1 && !platform::question(QStringLiteral("Anda ingin me Reservasi kan lebih dari 1 kamar?"),
                                         platform::texts::Konfirmasi, this))
        return;
    // Judged only after the clerk has confirmed the number of rooms. The message about the group
    // moves no focus, as its null argument shows.
    switch (problem) {
    case BookingProblem::NoGroup:
        return say(" Nama Group harus diisi ... ", nullptr);
    case BookingProblem::NoGuest:
        return say(" lengkapi data terlebih dahulu...", Text8);
    case BookingProblem::NoSegment:
        return say(" lengkapi data Segmen terlebih dahulu...", Command5);
    default:
        break;
    }
    // Asked only for a guest without a member number; one with a number came from the member list
    // or a stored row that names a member. Whether the copy was made is told by
    // saved.copiedToMembers, not by the answer given here.
    if (blankText(m_memberNumber))
        booking.copyToMembers = platform::question(
            QStringLiteral("Anda ingin meng Copy data ini ke dalam daftar MEMBER ?"), platform::texts::Konfirmasi, this);
    booking.rooms = rooms;

    BookingSaved saved;
    // ProgramEnded goes on to the guarded call around this method and is not shown as a failed
    // save, so its handler has to stand ahead of the one for std::exception.
    try {
        saved = saveBooking(core::hotelDb(), core::LoginState::instance().actor(), booking);
    } catch (const platform::ProgramEnded &) {
        throw;
    } catch (const std::exception &e) {
        platform::reportSaveFailure(this, e, platform::texts::AddFailed, platform::texts::Pesan);
        return;
    }
    // A name the booking refers to is no longer on file. The window stays as it is, so the clerk
    // can choose another and press Add again.
    if (saved.gone.kind != GoneName::Kind::None) {
        platform::notice(goneNameText(saved.gone), platform::texts::Pesan, this);
        return;
    }
    if (saved.copiedToMembers)
        platform::notice(QStringLiteral(" data sudah di copy..."), QString(), this);
    platform::notice(platform::texts::Saved, QString(), this);

    // Several rooms give several reservations, and this window can hold just one. It closes and
    // the list shows them instead; the return keeps the steps below from working on a closed
    // window.
    if (rooms > 1) {
        platform::windows().close(Name);
        showAllBookings(true);
        return;
    }
    // The number really taken replaces the preview from load(). It must be set before
    // rereadStored(), which looks the reservation up by the window's number.
    setNumber(saved.numbers.value(0));
    rereadStored();
    // TxtNomor moves on to a preview of the next free number, while m_number stays with the
    // reservation just saved.
    platform::guardedRead(this, [this] { TxtNomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::RV)); });
    CmdCI->setEnabled(true);
    Command8->setEnabled(true);
    // From here on the entry is a stored reservation: Add goes off so that it is not stored twice,
    // and Update takes its place.
    Command1->setEnabled(false);
    Frame7->setEnabled(true);
    Command3->show();
    Command3->setEnabled(true);
    showAllBookings(false);
}

// Writes the boxes over the stored reservation. The right to edit is asked here as well, since the
// button's state depends on the reservation and not on the clerk.
void isireservasi::UpdateReservation()
{
    const QString cannotEdit = CannotEdit;
    if (!core::LoginState::instance().mayEditReservations()) {
        platform::notice(cannotEdit, QString(), this);
        return;
    }
    // Passed on because the quantity box is fixed only by fillForEdit; after a fresh save it can
    // still be typed in.
    const auto rooms = wholeNumberTyped(Text5->text()).value_or(1);
    BookingUpdate outcome = BookingUpdate::Locked;
    // Without a row read earlier there is nothing to compare with, for example when reading it
    // back after the save failed.
    if (!m_stored) {
        platform::notice(cannotEdit, QString(), this);
        return;
    }
    GoneName gone;
    try {
        outcome = updateBooking(core::hotelDb(), core::LoginState::instance().actor(), record(), rooms, *m_stored,
                                &gone);
    } catch (const platform::ProgramEnded &) {
        throw;
    } catch (const std::exception &e) {
        platform::reportSaveFailure(this, e, platform::texts::UpdateFailed, platform::texts::Pesan);
        return;
    }
    if (outcome == BookingUpdate::NameGone) {
        platform::notice(goneNameText(gone), platform::texts::Pesan, this);
        return;
    }
    // BookingUpdate::Changed means the row no longer matches m_stored, so it has a text of its
    // own; the other refusals share the general one.
    if (outcome != BookingUpdate::Updated) {
        platform::notice(outcome == BookingUpdate::Changed ? ReservationChangedElsewhere : cannotEdit, QString(), this);
        return;
    }
    platform::notice(QStringLiteral(" Update data berhasil ..."), QString(), this);
    showAllBookings(false);
}

// Checks the reservation in, then switches the window from editing to payment and key cards.
// CheckInReservation returns nothing when no check-in took place, and the window is left
// untouched.
void isireservasi::checkIn()
{
    const auto done = CheckInReservation(this, m_number, WindowCheckIn);
    if (!done)
        return;
    // The numbers really given replace the previews load() put into these boxes.
    txtnomorci->setText(done->stay);
    txtnomort->setText(done->folio);
    // Held for later steps: handKeyCard looks the stay up by the one, and OpenReservationFolio
    // opens the folio by the other.
    m_checkedInStay = done->stay;
    m_checkedInFolio = done->folio;
    txtNoCISBblmnya->setText(done->stay);
    txtNotagSBblmnya->setText(done->folio);
    platform::guardedRead(this, [this] { txtnobill->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL)); });
    CmdCI->setEnabled(false);
    // A checked-in reservation is no longer edited here.
    Command3->setEnabled(false);
    // Goes off with Update, since choosing a room here would change the stored reservation at
    // once.
    Command9->setEnabled(false);
    rereadStored();
    cmdPayment->setEnabled(platform::windows().isRegistered(FolioWindow));
    if (auto *list = platform::windows().find<daftarReservasi>(daftarReservasi::Name))
        list->refreshReservation(m_number, false);
    platform::notice(WindowCheckIn.success, QString(), this);

    // The key card of the hotel's lock family; the check-in is complete
    // whatever happens here.
    if (!core::LoginState::instance().keyCardsInUse())
        return;
    QString family;
    QString hotelCode;
    // A missing "key" setting leaves the family empty, which matches no entry below. A failed read
    // ends the method, with the check-in already reported as done.
    if (!platform::guardedReadAfterSave(this, [&] {
            if (const auto key = core::readSetting(core::hotelDb(), QStringLiteral("key")))
                family = key->nilai2.toString();
            hotelCode = readKeyCardSettings(core::hotelDb()).eguardy8;
        }))
        return;
    // Pairs each family name, as the setting spells it, with its button and the window that writes
    // the card. A further family needs a row here and a branch in handKeyCard.
    const struct {
        const char *family;
        QPushButton *button;
        const QString &window;
    } families[] = {{"EGuard", CmdEguard, handoffs::windows::DlEguard},
                    {"Onindo", cmd_onindo, handoffs::windows::DlOnindo},
                    {"Dlock", DLockCmd, handoffs::windows::DLDLock},
                    {"EGuard-Y8", EGuardY8Cmd, handoffs::windows::DlGuardY8}};
    QPushButton *chosen = nullptr;
    // The comparison is exact, upper and lower case included. With "Onindo", cmd_onindo comes on
    // if its window is registered, and the other buttons are hidden below.
    for (const auto &f : families)
        if (family == QLatin1String(f.family)) {
            chosen = f.button;
            // E-Guard Y8 cards carry the hotel's code: without a valid one
            // the locks would refuse them.
            chosen->setEnabled(platform::windows().isRegistered(f.window) &&
                               (f.button != EGuardY8Cmd || handoffs::isGuardY8HotelCode(hotelCode)));
            chosen->show();
        }
    // With no matching family the buttons stay as they were made: in view, but off.
    if (!chosen)
        return;
    for (QPushButton *b : {cmd_onindo, CmdEguard, DLockCmd, EGuardY8Cmd, cmdXeeder})
        if (b != chosen) {
            b->setEnabled(false);
            b->hide();
        }
}

// Reads the stay and the card settings anew on each click, so the card follows the stay as it is
// now and not as it was at check-in. The button pressed decides which window gets the card data.
void isireservasi::handKeyCard(QPushButton *which)
{
    // This family alone asks for a room in the window before the stay is looked up; a blank text
    // and the mark records::Untouched both count as none.
    if (which == DLockCmd) {
        const QString room = m_room.trimmed();
        if (room.isEmpty() || room == records::Untouched) {
            platform::notice(QStringLiteral(" Pilih No Kamar terlebih dahulu"), QString(), this);
            return;
        }
    }
    KeyCardLookup found;
    KeyCardSettings settings;
    if (!platform::guarded(this, [&] {
            found = keyCardStay(core::hotelDb(), m_checkedInStay);
            settings = readKeyCardSettings(core::hotelDb());
        }))
        return;
    // Only checked-out stays leave the in-house table, so a stay no longer
    // found has gone home too.
    if (found.outcome != KeyCardStay::Ready) {
        platform::notice(platform::texts::GuestCheckedOut, QString(), this);
        return;
    }
    // Refers into `found`, which lives to the end of this method, so the stay can be used in each
    // branch below.
    const records::Stay &stay = found.stay;
    if (which == cmd_onindo)
        platform::windows().show(handoffs::windows::DlOnindo, onityCard(stay, settings));
    else if (which == CmdEguard)
        platform::windows().show(handoffs::windows::DlEguard, eguardCard(stay, settings));
    else if (which == DLockCmd)
        platform::windows().show(handoffs::windows::DLDLock, dlockCardAtCheckIn(stay, settings));
    else if (which == EGuardY8Cmd)
        platform::windows().show(handoffs::windows::DlGuardY8, guardY8Card(stay, settings));
}

} // namespace frontoffice

namespace frontoffice {

// Prints by reservation number, with the daily total, hotel identity and user name held by the
// program; changes typed but not yet saved do not get onto the form.
void isireservasi::PrintRegistrationForm()
{
    const auto report =
        registrationForm(core::hotelDb(), {m_number, m_dailyTotal, m_hotel, core::LoginState::instance().userName()});
    // No report means there is nothing to print for this number; the clerk is told so and no
    // preview opens.
    if (!report) {
        platform::notice(platform::texts::CannotPrint, QString(), this);
        return;
    }
    platform::outputReport(*report, platform::ReportOutput::Preview, this);
}

} // namespace frontoffice
