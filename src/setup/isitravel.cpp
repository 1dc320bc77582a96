/*
 * Builds the form for one contract partner and moves its values between the window and a Partner.
 * Part of a partner is read from the boxes; the validity date, the applied figure and the customer
 * with its account live in members that their boxes only show. setRecord() fills both sides and
 * record() gathers them again. saveNew() and saveChanges() hand the result to addPartner() or
 * updatePartner() and turn the outcome into a message. A customer picked in the other window
 * arrives as a handoff and goes through setCustomer(), as a loaded one does.
 */
#include "setup/isitravel.h"

#include "core/connection.h"
#include "handoffs/dpelanggan2.h"
#include "handoffs/pospendapatan.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"
#include "records/recorduse.h"
#include "records/textlengths.h"
#include "setup/Dpelanggan2.h"
#include "setup/daftartravel.h"
#include "setup/pospendapatan.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace setup {

const QString isitravel::Name = QStringLiteral("isitravel");

isitravel::isitravel(QWidget *parent) : EntryWindow(parent)
{
    setWindowTitle(QStringLiteral("Add Contract Rate"));

    buildPartner();
    QGroupBox *extra = buildAdditional();
    QGroupBox *office = buildBackOffice();
    Command5 = platform::button(this, "Command5", QStringLiteral("Contract rate"));
    // The button opens the rates of the partner in Text1, so it stays off until there is one to
    // work on: showApplied() or a Yes in resetForNext() turns it on.
    Command5->setEnabled(false);
    setKeyField(Text1);
    std::tie(Command1, Command3, Command2) = addStandardButtons();
    setListWindows({daftartravel::Name});
    setAddFailedMessage(QStringLiteral("Penyimpanan Gagal!"));
    // The note, Text16, is left out because Enter makes a new line there; the customer and account
    // boxes are disabled and take no typing.
    platform::EntryKeys::of(this)
        .enterMovesOn({Text1, Text2, Text3, Text4, Text7, Text8, Text9, Text10, Text11})
        .selectOnFocus({Text1, Text2, Text3, Text4, Text7, Text8, Text9, Text10, Text11})
        .acceptDigits({Text11}, QStringLiteral("-"));
    // Has to follow the builders and the making of Command5: it writes to Text15 and DTPicker1 and
    // connects both buttons.
    wireEvents();
    layOut(extra, office);
}

void isitravel::buildPartner()
{
    // The dash marks a box with nothing entered. record() does not turn it into empty text, so it
    // is passed to the save as it stands.
    const QString dash = QStringLiteral("-");
    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Add Contract Rate"));
    Text1 = platform::field(this, "Text1", dash);
    Text1->setMaxLength(PartnerCodeLength);
    Text2 = platform::field(this, "Text2", dash);
    Text2->setMaxLength(records::CompanyNameLength);
    Text3 = platform::field(this, "Text3", dash);
    Text3->setMaxLength(records::AddressLength);
    Text4 = platform::field(this, "Text4", dash);
    Text7 = platform::field(this, "Text7", dash);
    Text8 = platform::field(this, "Text8", dash);
    Text9 = platform::field(this, "Text9", dash);
    Text10 = platform::field(this, "Text10", dash);
    Option1 = platform::named(new QRadioButton(QStringLiteral("Travel Agent"), this), "Option1");
    Option2 = platform::named(new QRadioButton(QStringLiteral("Company"), this), "Option2");
    Option3 = platform::named(new QRadioButton(QStringLiteral("General"), this), "Option3");
    // The three buttons share one parent, so Qt lets only one be checked. One must start checked,
    // since with none record() would fall through to "Um".
    Option1->setChecked(true);
}

QGroupBox *isitravel::buildAdditional()
{
    auto *extra = new QGroupBox(QStringLiteral("Additional Information"), this);
    // Starts at 0 and not at a dash, because the allotment has to be a whole number to be stored.
    Text11 = platform::field(extra, "Text11", QStringLiteral("0"));
    Label16 = platform::label(extra, QStringLiteral("Applied"), "Label16");
    // Read-only because record() takes this figure from m_allotuse; text typed here would not be
    // stored.
    Text12 = platform::field(extra, "Text12", m_allotuse);
    Text12->setReadOnly(true);
    Label14 = platform::label(extra, QStringLiteral("Night"), "Label14");
    for (QWidget *w : {static_cast<QWidget *>(Label16), static_cast<QWidget *>(Text12), static_cast<QWidget *>(Label14)})
        w->hide();
    // Shows m_berlaku, the date that is stored. The picker beside it may show another one: after
    // loading a partner valid until 31 December, this box shows that date while DTPicker1 still
    // stands at the day it had before.
    Text15 = platform::field(extra, "Text15", QString());
    Text15->setReadOnly(true);
    DTPicker1 = platform::named(new QDateEdit(extra), "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    Text16 = platform::named(new QPlainTextEdit(QStringLiteral("-"), extra), "Text16");
    return extra;
}

QGroupBox *isitravel::buildBackOffice()
{
    const QString dash = QStringLiteral("-");
    auto *office = new QGroupBox(QStringLiteral("Back Office (Corvantis Acounting)"), this);
    Text5 = platform::field(office, "Text5", dash);
    Text6 = platform::field(office, "Text6", dash);
    Text14 = platform::field(office, "Text14", dash);
    Text13 = platform::field(office, "Text13", dash);
    // Customer and account come together from the picker. Typing here would change the text but
    // not the members record() reads.
    for (QLineEdit *e : {Text5, Text6, Text14, Text13})
        e->setEnabled(false);
    Command4 = platform::button(office, "Command4", QStringLiteral("Select"));
    return office;
}

void isitravel::wireEvents()
{
    // Both dates are set before dateChanged is connected. Otherwise setDate() could run the
    // handler and pull the focus into the note while the window is still being built; this is also
    // why m_berlaku needs its own call.
    setValidUntil(platform::Clock::today());
    DTPicker1->setDate(platform::Clock::today());
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        setValidUntil(date);
        Text16->setFocus();
    });
    connect(Command4, &QPushButton::clicked, this, [] {
        // PickFor names this window as the one asking; the choice comes back through the
        // Dpelanggan2Chosen handler below.
        platform::windows().show(Dpelanggan2::Name, platform::PickFor{Name});
        platform::windows().reload(Dpelanggan2::Name); // an open picker starts again from the full list
    });
    connect(Command5, &QPushButton::clicked, this, &isitravel::contractRate);
    // Only the four accounting values change, so a partner half typed keeps its own name and
    // address.
    onHandoff<handoffs::Dpelanggan2Chosen>([this](const handoffs::Dpelanggan2Chosen &c) {
        setCustomer(c.kode, c.nama, c.perkiraan, c.deskripsi);
        Command4->setFocus();
    });
}

void isitravel::layOut(QGroupBox *extra, QGroupBox *office)
{
    QFormLayout *form = layOutPartner();
    layOutAdditional(extra);
    layOutBackOffice(office);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addWidget(extra);
    layout->addWidget(office);
    auto *buttons = buttonRow();
    buttons->insertWidget(0, Command5);
    layout->addLayout(buttons);
}

QFormLayout *isitravel::layOutPartner()
{
    // Made without a parent, because layOut() nests it with addLayout(), which takes ownership.
    // Given the window as parent, it would become the window's own layout and leave no place for
    // the QVBoxLayout.
    auto *form = new QFormLayout;
    form->addRow(platform::label(this, QStringLiteral("Id")), Text1);
    form->addRow(platform::label(this, QStringLiteral("Name")), Text2);
    form->addRow(platform::label(this, QStringLiteral("Address")), Text3);
    form->addRow(platform::label(this, QStringLiteral("City")), Text4);
    form->addRow(platform::label(this, QStringLiteral("Phone")), Text7);
    form->addRow(platform::label(this, QStringLiteral("Email")), Text8);
    form->addRow(platform::label(this, QStringLiteral("HP")), Text9);
    form->addRow(platform::label(this, QStringLiteral("Website")), Text10);
    auto *types = new QHBoxLayout;
    for (QRadioButton *o : {Option1, Option2, Option3})
        types->addWidget(o);
    form->addRow(platform::label(this, QStringLiteral("Type")), types);
    return form;
}

void isitravel::layOutAdditional(QGroupBox *extra)
{
    auto *extraForm = new QFormLayout(extra);
    auto *allot = new QHBoxLayout;
    allot->addWidget(Text11);
    allot->addWidget(platform::label(extra, QStringLiteral("Room / Day ")));
    extraForm->addRow(platform::label(extra, QStringLiteral("Allotment ")), allot);
    auto *used = new QHBoxLayout;
    used->addWidget(Label16);
    used->addWidget(Text12);
    used->addWidget(Label14);
    // Added without a row caption, as Label16 serves as one: a caption from addRow() would stay
    // visible while the three widgets are hidden.
    extraForm->addRow(used);
    auto *valid = new QHBoxLayout;
    valid->addWidget(Text15);
    valid->addWidget(DTPicker1);
    extraForm->addRow(platform::label(extra, QStringLiteral("Valid Until :")), valid);
    extraForm->addRow(platform::label(extra, QStringLiteral("Note")), Text16);
}

void isitravel::layOutBackOffice(QGroupBox *office)
{
    auto *officeForm = new QFormLayout(office);
    auto *customer = new QHBoxLayout;
    customer->addWidget(Text5);
    customer->addWidget(Text6, 1);
    customer->addWidget(Command4);
    officeForm->addRow(platform::label(office, QStringLiteral("Customer Id")), customer);
    auto *account = new QHBoxLayout;
    account->addWidget(Text14);
    account->addWidget(Text13, 1);
    officeForm->addRow(platform::label(office, QStringLiteral("COA Number")), account);
    // Each caption stands before a code and its name: the second
    // box says which it is.
    Text6->setAccessibleName(QStringLiteral("Customer Name"));
    Text13->setAccessibleName(QStringLiteral("COA Name"));
}

// Sets the stored date and the text that shows it in one step, so the two cannot drift apart when
// the user picks a day.
void isitravel::setValidUntil(const QDate &date)
{
    m_berlaku = date;
    Text15->setText(platform::shortDateText(date));
}

Partner isitravel::record() const
{
    Partner p;
    // These codes are the counterpart of the choice in setRecord(); a new type needs a branch in
    // both.
    p.jenis = Option1->isChecked() ? QStringLiteral("Tr") : Option2->isChecked() ? QStringLiteral("Pr") : QStringLiteral("Um");
    p.kode = Text1->text();
    p.nama = Text2->text();
    p.alamat = Text3->text();
    p.kota = Text4->text();
    p.telp = Text7->text();
    p.email = Text8->text();
    p.kontak = Text9->text();
    p.web = Text10->text();
    // Handed on as text: whether it is a whole number is settled by the save, not here.
    p.allotment = Text11->text();
    p.allotuse = m_allotuse;
    p.berlaku = m_berlaku;
    p.catatan = Text16->toPlainText();
    // The members are the source and the disabled boxes only mirror them; setCustomer() writes
    // both sides.
    p.kodepel = m_kodepel;
    p.namapel = m_namapel;
    p.noperkiraan = m_noperkiraan;
    p.namaperkiraan = m_namaperkiraan;
    return p;
}

void isitravel::setRecord(const Partner &p)
{
    m_loaded = p;
    // Case is ignored, and any code other than these two shows as Company. So "tr" selects Travel
    // Agent and is written back as "Tr", while an empty code selects Company and is written back
    // as "Pr".
    if (p.jenis.compare(QStringLiteral("Tr"), Qt::CaseInsensitive) == 0)
        Option1->setChecked(true);
    else if (p.jenis.compare(QStringLiteral("Um"), Qt::CaseInsensitive) == 0)
        Option3->setChecked(true);
    else
        Option2->setChecked(true);
    platform::showStored(Text1, p.kode, PartnerCodeLength);
    platform::showStored(Text2, p.nama, records::CompanyNameLength);
    platform::showStored(Text3, p.alamat, records::AddressLength);
    Text4->setText(p.kota);
    Text7->setText(p.telp);
    Text8->setText(p.email);
    Text9->setText(p.kontak);
    Text10->setText(p.web);
    Text11->setText(p.allotment);
    m_allotuse = p.allotuse;
    Text12->setText(p.allotuse);
    // The picker keeps its own date until the user changes it.
    m_berlaku = p.berlaku;
    Text15->setText(platform::shortDateText(p.berlaku));
    Text16->setPlainText(p.catatan);
    setCustomer(p.kodepel, p.namapel, p.noperkiraan, p.namaperkiraan);
}

// The one route for a loaded and a picked customer, keeping members and boxes equal. All four
// arguments are strings, so their order matters: Text14 takes the account number and Text13 its
// name, against the order of the box numbers.
void isitravel::setCustomer(const QString &kode, const QString &nama, const QString &perkiraan,
                            const QString &deskripsi)
{
    m_kodepel = kode;
    m_namapel = nama;
    m_noperkiraan = perkiraan;
    m_namaperkiraan = deskripsi;
    Text5->setText(kode);
    Text6->setText(nama);
    Text14->setText(perkiraan);
    Text13->setText(deskripsi);
}

// setRecord() does not do this, so code that opens a stored partner has to call it as well for the
// applied figure to appear and the rates button to work.
void isitravel::showApplied()
{
    Label16->show();
    Text12->show();
    Label14->show();
    Command5->setEnabled(true);
}

void isitravel::contractRate()
{
    // Code and name are read at the click. After an Add answered with Yes, they are those of the
    // partner just stored, which resetForNext() leaves in the boxes.
    platform::windows().show(pospendapatan::Name,
                             handoffs::pospendapatanSetup{.contractRates = true,
                                                          .partnerCode = Text1->text(),
                                                          .partnerName = Text2->text()});
}

bool isitravel::saveNew()
{
    const Partner partner = record();
    // The accounting names are set up anew for each save, so a window left open for long does not
    // rely on those from an earlier one.
    const PartnerSave outcome = addPartner(core::hotelDb(), partner, AccountingNames(namedAccountingFile()));
    // There is no default, so a compiler that checks enum switches can point here when PartnerSave
    // gains a value. The cases that break share the message after the switch.
    switch (outcome) {
    case PartnerSave::Saved:
        platform::notice(platform::texts::Saved, QString(), this);
        return true;
    case PartnerSave::Incomplete:
        platform::notice(QStringLiteral(" Isi Data terlebih dahulu ... "), QString(), this);
        return false;
    case PartnerSave::CustomerGone:
    case PartnerSave::AccountGone:
        sayAccountingGone(outcome, partner);
        return false;
    case PartnerSave::Refused:
    case PartnerSave::Gone: // a new partner replaces none
        break;
    }
    // A code already stored, or an allotment that is no whole number.
    platform::notice(QStringLiteral("Penyimpanan Gagal!"), platform::texts::Pesan, this);
    return false;
}

bool isitravel::saveChanges()
{
    // The update needs the partner as loaded beside the new values, so setRecord() must have run
    // first.
    if (!m_loaded)
        throw std::runtime_error("no partner was opened for Update");
    const Partner partner = record();
    const PartnerSave outcome =
        updatePartner(core::hotelDb(), *m_loaded, partner, AccountingNames(namedAccountingFile()));
    switch (outcome) {
    case PartnerSave::Saved:
        platform::notice(QStringLiteral(" data sudah di update ... "), QString(), this);
        return true;
    case PartnerSave::CustomerGone:
    case PartnerSave::AccountGone:
        sayAccountingGone(outcome, partner);
        return false;
    case PartnerSave::Gone:
        // Named by the loaded code, since that is the partner no longer found; Text1 holds the
        // code that was to be written.
        platform::notice(records::recordGoneText(QStringLiteral("Travel ") + m_loaded->kode.trimmed()), QString(),
                         this);
        return false;
    case PartnerSave::Incomplete:
    case PartnerSave::Refused:
        break;
    }
    // The allotment is no whole number.
    platform::notice(platform::texts::UpdateFailed, platform::texts::Pesan, this);
    return false;
}

// Another desk removed from the accounting file the customer or the account
// picked: nothing is stored, everything typed stays, and the clerk picks
// another customer.
void isitravel::sayAccountingGone(PartnerSave outcome, const Partner &partner)
{
    // Any outcome but CustomerGone is worded as a missing account, so callers pass only
    // CustomerGone or AccountGone.
    const QString gone = outcome == PartnerSave::CustomerGone
                             ? QStringLiteral("Pelanggan ") + partner.kodepel.trimmed()
                             : QStringLiteral("Perkiraan ") + partner.noperkiraan.trimmed();
    platform::notice(records::recordGoneText(gone), QString(), this);
    Command4->setFocus();
}

void isitravel::resetForNext()
{
    // The list shows the new partner before the question.
    platform::windows().reload(daftartravel::Name);
    // Yes leaves every box filled, because contractRate() takes the partner from Text1 and Text2.
    // No clears the form for another partner and turns the button off again.
    if (platform::question(QStringLiteral("Apakah ingin melanjutkan mengisi Contract Rate nya?"),
                           platform::texts::Konfirmasi, this)) {
        Command5->setEnabled(true);
        return;
    }
    platform::showStored(Text1, QStringLiteral("-"), PartnerCodeLength);
    // Text5 is cleared here and m_kodepel just after, so the box and the member record() reads
    // still agree.
    for (QLineEdit *e : {Text2, Text3, Text4, Text5, Text7, Text8, Text9, Text10})
        e->setText(QStringLiteral("-"));
    // The next partner starts without a customer code; the rest of the
    // customer and the account stay, as they show.
    m_kodepel = QStringLiteral("-");
    Text11->setText(QStringLiteral("0"));
    Command5->setEnabled(false);
}

} // namespace setup
