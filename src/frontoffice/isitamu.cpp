/*
 * Builds the window for one stay's guest data, fills it from the stored record and writes the
 * edits back. A setup hand-off gives open() the stay's number; open() clears the window, reads the
 * record, keeps it in m_loaded and shows it through setRecord(). m_shown holds the values the user
 * can't type, such as room, dates and segment, while the other values live in their boxes;
 * record() joins both. update() hands m_loaded and record() to UpdateGuestRecord(), then closes
 * the window and reloads the guest list. The nationality and segment pickers answer by hand-off
 * and change only their own fields.
 */
#include "frontoffice/isitamu.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "frontoffice/datatamu.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/isitamu.h"
#include "handoffs/nationality.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "records/textlengths.h"
#include "setup/daftarsegmen.h"
#include "setup/nationality.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace frontoffice {

// Used as the object name, and passed to both pickers as the window that asks.
const QString isitamu::Name = QStringLiteral("isitamu");

using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

const QString Updated = QStringLiteral(" Update data berhasil ... ");
const QString &UpdateFailed = platform::texts::UpdateFailed;
const QString &Pesan = platform::texts::Pesan;
// Stands in the text boxes and in the held texts until a record is read. m_shown.notamu is then
// "-" too, so it isn't proof that a stay is open; m_loaded is.
const QString NoValue = QStringLiteral("-");

} // namespace

// The order of the steps matters: the frames create the boxes that layOut() and setEntryOrder()
// use, and the events are connected last, so filling the boxes with their first values runs no
// handler.
isitamu::isitamu(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Guest In House"));
    TitleBand = platform::titleBand(this, "TitleBand", QStringLiteral("Guest Data"));

    // Top: the room and the partner.
    txtnokamar = platform::shownField(this, "txtnokamar");
    // Changing the text of this box or of txtnokamar changes nothing that is saved: record() takes
    // both values from m_shown.
    txttravel = platform::shownField(this, "txttravel");
    auto *top = new QFormLayout;
    top->addRow(label(this, QStringLiteral("Room Number")), txtnokamar);
    top->addRow(label(this, QStringLiteral("Travel Agent")), txttravel);

    QGroupBox *guest = buildGuestFrame();
    QGroupBox *reservation = buildReservationFrame();
    QGroupBox *dates = buildDatesFrame();
    QGroupBox *other = buildOtherFrame();
    // Also creates Command1 and Command2, so it has to run before setEntryOrder() and
    // wireEvents(), which use them.
    layOut(top, guest, reservation, dates, other);
    setEntryOrder();

    toLoadState();

    wireEvents();
}

QGroupBox *isitamu::buildGuestFrame()
{
    // The guest.
    auto *guest = named(new QGroupBox(this), "Frame1");
    txtnotamu = platform::shownField(guest, "txtnotamu");
    txtNama = field(guest, "txtNama");
    // A QLineEdit cuts text set by code to this length as well as typed text. setRecord()
    // therefore fills the bounded boxes through showStored() with the same constant; a box given a
    // limit here needs the same change there.
    txtNama->setMaxLength(records::PersonNameLength);
    txtalamat = platform::memo(guest, "txtalamat");
    // QPlainTextEdit has no maximum length of its own, so the bound is set up separately.
    platform::boundMemo(txtalamat, records::AddressLength);
    // A twip is a twentieth of a point, so 700 twips are 35 points.
    txtalamat->setFixedHeight(platform::twipsToPixels(700));
    txtkota = field(guest, "txtkota");
    txtkota->setMaxLength(records::CityLength);
    Combo1 = named(new QComboBox(guest), "Combo1");
    // Editable, so a stored kind of ID outside the four choices can still be shown and saved;
    // record() reads the edit line through currentText(). NoInsert keeps typed text from joining
    // the list on Enter.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->lineEdit()->setMaxLength(records::IdentityKindLength);
    Combo1->addItems({QStringLiteral("KTP"), QStringLiteral("SIM"), QStringLiteral("PASSPORT"),
                      QStringLiteral("LAINNYA")});
    txtnomember = field(guest, "txtnomember");
    txtnoid = field(guest, "txtnoid");
    Text1 = field(guest, "Text1");
    Text2 = field(guest, "Text2");
    Text2->setMaxLength(records::EmailLength);
    auto *guestForm = new QFormLayout(guest);
    guestForm->addRow(label(guest, QStringLiteral("Nomor")), txtnotamu);
    guestForm->addRow(label(guest, QStringLiteral("Name")), txtNama);
    guestForm->addRow(label(guest, QStringLiteral("Address")), txtalamat);
    guestForm->addRow(label(guest, QStringLiteral("City")), txtkota);
    guestForm->addRow(label(guest, QStringLiteral("ID")), Combo1);
    guestForm->addRow(label(guest, QStringLiteral("Member ID")), txtnomember);
    guestForm->addRow(label(guest, QStringLiteral("No ID")), txtnoid);
    guestForm->addRow(label(guest, QStringLiteral("Telp / HP")), Text1);
    guestForm->addRow(label(guest, QStringLiteral("Email")), Text2);
    return guest;
}

QGroupBox *isitamu::buildReservationFrame()
{
    auto *reservation = named(new QGroupBox(QStringLiteral("Data Reservasi"), this), "Frame2");
    txtGroup = field(reservation, "txtGroup");
    txtGroup->setMaxLength(records::CompanyNameLength);
    txtcatatan = platform::memo(reservation, "txtcatatan");
    platform::boundMemo(txtcatatan, records::NoteLength);
    txtcatatan->setFixedHeight(platform::twipsToPixels(700));
    auto *reservationForm = new QFormLayout(reservation);
    reservationForm->addRow(label(reservation, QStringLiteral("Group")), txtGroup);
    reservationForm->addRow(label(reservation, QStringLiteral("Catatan")), txtcatatan);
    return reservation;
}

QGroupBox *isitamu::buildDatesFrame()
{
    auto *dates = named(new QGroupBox(QStringLiteral("Information Date"), this), "Frame3");
    txtCi = platform::shownField(dates, "txtCi");
    txtCo = platform::shownField(dates, "txtCo");
    txtlama = platform::shownField(dates, "txtlama");
    // The one box of this frame that record() reads back; check-in, check-out and length of stay
    // come from m_shown.
    txtpax = field(dates, "txtpax");
    auto *datesForm = new QGridLayout(dates);
    datesForm->addWidget(label(dates, QStringLiteral("Check In")), 0, 0);
    datesForm->addWidget(txtCi, 0, 1);
    datesForm->addWidget(label(dates, QStringLiteral("Check Out")), 1, 0);
    datesForm->addWidget(txtCo, 1, 1);
    datesForm->addWidget(label(dates, QStringLiteral("LOS")), 2, 0);
    datesForm->addWidget(txtlama, 2, 1);
    datesForm->addWidget(label(dates, QStringLiteral("Night")), 2, 2);
    datesForm->addWidget(label(dates, QStringLiteral("Pax")), 3, 0);
    datesForm->addWidget(txtpax, 3, 1);
    datesForm->addWidget(label(dates, QStringLiteral("Pax")), 3, 2);
    return dates;
}

QGroupBox *isitamu::buildOtherFrame()
{
    auto *other = named(new QGroupBox(QStringLiteral("Data Lainnya"), this), "Frame4");
    Text19 = field(other, "Text19");
    Text19->setMaxLength(records::CityLength);
    Text18 = platform::shownField(other, "Text18");
    // The birth date is kept in two forms: this picker holds the date that record() returns as
    // birthDate, and m_shown.tgllahir holds the text that Text18 shows. The dateChanged handler
    // keeps the text in step with the picker.
    DTPicker4 = named(new QDateEdit(other), "DTPicker4");
    DTPicker4->setCalendarPopup(true);
    DTPicker4->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Combo3 = platform::dropDown(other, "Combo3", {QStringLiteral("LAKI-LAKI"), QStringLiteral("PEREMPUAN")});
    Text21 = field(other, "Text21");
    Text20 = field(other, "Text20");
    Text3 = platform::shownField(other, "Text3");
    Command5 = button(other, "Command5", QStringLiteral("..."));
    Text22 = field(other, "Text22");
    Text23 = field(other, "Text23");
    Text23->setMaxLength(records::CountryCodeLength);
    Text23->setFixedWidth(platform::twipsToPixels(600));
    Text4 = field(other, "Text4");
    Text4->setMaxLength(records::NationalityLength);
    // The calendar beside the birth date and the country's name beside its
    // code have no caption of their own.
    DTPicker4->setAccessibleName(QStringLiteral("Choose Date of Birth"));
    Text4->setAccessibleName(QStringLiteral("Country Name"));
    Command3 = button(other, "Command3", QStringLiteral("..."));
    auto *otherForm = new QGridLayout(other);
    int line = 0;
    const auto row = [&](const QString &caption, std::initializer_list<QWidget *> widgets) {
        otherForm->addWidget(label(other, caption), line, 0);
        int column = 1;
        for (QWidget *w : widgets)
            otherForm->addWidget(w, line, column++);
        ++line;
    };
    row(QStringLiteral("Place of Birth"), {Text19});
    row(QStringLiteral("Date of Birth"), {Text18, DTPicker4});
    row(QStringLiteral("Gender"), {Combo3});
    row(QStringLiteral("Pekerjaan"), {Text21});
    row(QStringLiteral("Agama"), {Text20});
    row(QStringLiteral("Segmen"), {Text3, Command5});
    row(QStringLiteral("Maksud kunjungan"), {Text22});
    row(QStringLiteral("Country"), {Text23, Text4, Command3});
    return other;
}

// Both columns get the same stretch and so share the width, and the columns, not the title or the
// buttons, take the spare height.
void isitamu::layOut(QFormLayout *top, QGroupBox *guest, QGroupBox *reservation, QGroupBox *dates, QGroupBox *other)
{
    Command1 = button(this, "Command1", QStringLiteral("Update"));
    Command2 = button(this, "Command2", QStringLiteral("Keluar"));

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(guest);
    left->addWidget(reservation);
    auto *right = new QVBoxLayout;
    right->addWidget(dates);
    right->addWidget(other);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TitleBand);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    platform::resizeTwips(this, 11000, 8400);
}

void isitamu::setEntryOrder()
{
    // The entry order, which Enter follows.
    const QList<QWidget *> order = {txtNama, txtalamat, txtkota, Combo1, txtnoid, txtnomember, Text1, Text2,
                                    txtGroup, txtcatatan, Text19, Combo3, Text20, Text21, Text22, Text4,
                                    txtpax, Text23, Command1, Command2};
    // Links each widget to the one before it, hence the start at 1: the 20 widgets make 19 links.
    // A widget missing from the list gets no defined place in the order.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    // The two memos stay out of enterMovesOn(), since Enter in a QPlainTextEdit breaks the line.
    platform::EntryKeys::of(this)
        .selectOnFocus({txtNama, txtkota, txtnoid, txtnomember, Text1, Text2, txtGroup, txtcatatan, Text19, Text20,
                        Text21, Text22, Text23})
        .enterMovesOn({txtNama, txtkota, Combo1, txtnoid, txtnomember, Text1, Text2, txtGroup, Text19, Combo3,
                       Text20, Text21, Text22, Text23});
}

void isitamu::wireEvents()
{
    // Meant for dates the user picks. Code that sets the picker blocks its signals, or this
    // handler would replace the stored text with its own formatting.
    connect(DTPicker4, &QDateEdit::dateChanged, this,
            [this](const QDate &date) {
                m_shown.tgllahir = platform::shortDateText(date);
                Text18->setText(m_shown.tgllahir);
            });
    // The stay's number goes along with the request, so that the answer can be checked against the
    // stay shown when it arrives, which may be another one by then.
    connect(Command3, &QPushButton::clicked, this,
            [this] { platform::windows().show(setup::nationality::Name, platform::PickFor{Name, m_shown.notamu}); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { platform::windows().show(setup::daftarsegmen::Name, platform::PickFor{Name, m_shown.notamu}); });
    connect(Command1, &QPushButton::clicked, this, &isitamu::update);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // Each setup hand-off starts over, even for the stay already shown, so entries not yet saved
    // are lost.
    onHandoff<handoffs::isitamuSetup>([this](const handoffs::isitamuSetup &s) { open(s.notamu); });
    // Answers asked for another stay are dropped.
    onHandoff<handoffs::nationalityChosen>([this](const handoffs::nationalityChosen &c) {
        if (!platform::isAnswerFor(c.record, m_shown.notamu))
            return;
        // Setting the boxes is enough here, because record() reads the code and the name from
        // them.
        Text23->setText(c.kode);
        platform::showStored(Text4, c.nama, records::NationalityLength);
    });
    onHandoff<handoffs::daftarsegmenChosen>([this](const handoffs::daftarsegmenChosen &c) {
        if (!platform::isAnswerFor(c.record, m_shown.notamu))
            return;
        // Unlike the nationality, the segment must be stored in m_shown: record() doesn't read
        // Text3, so setting the box alone would show the choice without saving it.
        m_shown.segmen = c.kode;
        Text3->setText(c.kode);
        Combo3->setFocus();
    });
}

void isitamu::toLoadState()
{
    for (QLineEdit *box : {txtnokamar, txttravel, txtnotamu, txtNama, txtkota, txtnomember, txtnoid, Text1, Text2,
                           txtGroup, txtCi, txtCo, txtlama, txtpax, Text19, Text18, Text21, Text20, Text3, Text22,
                           Text23, Text4})
        box->setText(NoValue);
    txtalamat->setPlainText(NoValue);
    txtcatatan->setPlainText(NoValue);
    platform::showStored(Combo1->lineEdit(), NoValue, records::IdentityKindLength);
    // Index -1 is no choice, for which record() returns an empty gender.
    Combo3->setCurrentIndex(-1);
    // Without the blocker, today's date would replace the dash just put in Text18 and look like a
    // birth date.
    const QSignalBlocker quiet(DTPicker4);
    DTPicker4->setDate(platform::Clock::today());
    m_shown = GuestRecord{};
    // These eight are the fields record() takes from m_shown; the others are read from their
    // controls. A further field held that way needs its dash here too.
    for (QString *held : {&m_shown.nokamar, &m_shown.notamu, &m_shown.namatravel, &m_shown.tanggal_CI,
                          &m_shown.Tanggal_CO, &m_shown.lama, &m_shown.tgllahir, &m_shown.segmen})
        *held = NoValue;
}

// Clears the window and m_loaded before reading, so that a failed read or an unknown number leaves
// dashes instead of the previous guest, and update() refuses to save.
void isitamu::open(const QString &notamu)
{
    toLoadState();
    m_loaded.reset();
    platform::guarded(this, [&] {
        if (const auto found = readGuestRecord(core::hotelDb(), notamu)) {
            // Kept unchanged while the user edits; update() passes it on as the record the edits
            // started from.
            m_loaded = *found;
            setRecord(*found);
        }
    });
}

// Builds the record as it would be saved now: the eight held values from m_shown, the rest from
// the controls. After a new birth date is picked, tgllahir brings its text and birthDate the date
// itself.
GuestRecord isitamu::record() const
{
    GuestRecord r;
    r.nokamar = m_shown.nokamar;
    r.notamu = m_shown.notamu;
    r.namatravel = m_shown.namatravel;
    r.tanggal_CI = m_shown.tanggal_CI;
    r.Tanggal_CO = m_shown.Tanggal_CO;
    r.lama = m_shown.lama;
    r.nama = txtNama->text();
    r.alamat = txtalamat->toPlainText();
    r.kota = txtkota->text();
    r.identitas = Combo1->currentText();
    r.noid = txtnoid->text();
    r.NoMember = txtnomember->text();
    r.Grup = txtGroup->text();
    r.catatan = txtcatatan->toPlainText();
    r.telp = Text1->text();
    r.email = Text2->text();
    r.tmplahir = Text19->text();
    r.tgllahir = m_shown.tgllahir;
    r.birthDate = DTPicker4->date();
    r.kelamin = Combo3->currentText();
    r.agama = Text20->text();
    r.kerja = Text21->text();
    r.kawin = Text22->text();
    r.warga = Text23->text();
    r.segmen = m_shown.segmen;
    r.nationality = Text4->text();
    r.pax = txtpax->text();
    return r;
}

// Takes the whole record into m_shown first, then shows it. The values held there must arrive this
// way, since record() never reads their boxes.
void isitamu::setRecord(const GuestRecord &r)
{
    m_shown = r;
    txtnokamar->setText(r.nokamar);
    txtnotamu->setText(r.notamu);
    platform::showStored(txtNama, r.nama, records::PersonNameLength);
    txtCi->setText(r.tanggal_CI);
    txtCo->setText(r.Tanggal_CO);
    txtlama->setText(r.lama);
    txtpax->setText(r.pax);
    txttravel->setText(r.namatravel);
    platform::showStored(txtalamat, r.alamat, records::AddressLength);
    platform::showStored(txtkota, r.kota, records::CityLength);
    platform::showStored(Combo1->lineEdit(), r.identitas, records::IdentityKindLength);
    txtnoid->setText(r.noid);
    txtnomember->setText(r.NoMember);
    platform::showStored(txtGroup, r.Grup, records::CompanyNameLength);
    platform::showStored(txtcatatan, r.catatan, records::NoteLength);
    Text1->setText(r.telp);
    platform::showStored(Text2, r.email, records::EmailLength);
    platform::showStored(Text19, r.tmplahir, records::CityLength);
    Text18->setText(r.tgllahir);
    // QDateEdit can't show an invalid date, so without a valid one the picker stays on the day
    // toLoadState() gave it, while Text18 shows the stored text as it is.
    if (r.birthDate.isValid()) {
        const QSignalBlocker quiet(DTPicker4);
        DTPicker4->setDate(r.birthDate);
    }
    // A value that is neither choice leaves no choice.
    Combo3->setCurrentIndex(Combo3->findText(r.kelamin));
    Text20->setText(r.agama);
    Text21->setText(r.kerja);
    Text22->setText(r.kawin);
    platform::showStored(Text23, r.warga, records::CountryCodeLength);
    Text3->setText(r.segmen);
    platform::showStored(Text4, r.nationality, records::NationalityLength);
}

// Hides QWidget::update(), so calling update() on this class saves the record and doesn't ask for
// a repaint. Every failure returns with the window still open and the entries in place; only a
// successful save closes it.
void isitamu::update()
{
    // Nothing was read, so there is no record to compare or rewrite. This check also makes the
    // *m_loaded below valid.
    if (!m_loaded) {
        platform::notice(UpdateFailed, Pesan, this);
        return;
    }
    // Starts as a failure, so only the result of UpdateGuestRecord() can lead to the success
    // message.
    GuestUpdateOutcome outcome = GuestUpdateOutcome::NoSuchStay;
    GoneName gone;
    const core::Actor actor = core::LoginState::instance().actor();
    if (!platform::guarded(this, [&] { outcome = UpdateGuestRecord(core::hotelDb(), actor, *m_loaded, record(), &gone); },
                           UpdateFailed))
        return;
    // Handled apart from the other outcomes because its message is built from gone, which the call
    // fills in.
    if (outcome == GuestUpdateOutcome::NameGone) {
        platform::notice(goneNameText(gone), QString(), this);
        return;
    }
    // Catches every outcome that is left, NoSuchStay among them, so a newly added one is reported
    // as a failure until it gets its own branch.
    if (outcome != GuestUpdateOutcome::Updated) {
        platform::notice(UpdateFailed, Pesan, this);
        return;
    }
    platform::notice(Updated, QString(), this);
    close();
    // Comes after the write, so the list is read again with the saved values.
    platform::windows().reload(datatamu::Name);
}

} // namespace frontoffice
