/*
 * Runs the member form: it builds three framed groups of boxes, fills them from a Member or with
 * defaults, and reads them back for an add or an update. loadState is the common starting point,
 * used by the constructor and again by setRecord before a member is shown. Some values live in
 * members beside the boxes that show them: the id, the birth date in its stored form and the
 * segment code. record() turns the boxes into a Member and throws when a date or number cannot be
 * read. A number already in use is looked for when the focus leaves Text12 and again on saving.
 */
#include "setup/isimember.h"

#include "core/connection.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/nationality.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"
#include "platform/wholenumber.h"
#include "records/recorduse.h"
#include "records/textlengths.h"
#include "setup/daftarsegmen.h"
#include "setup/nationality.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace setup {

using platform::field;
using platform::label;

const QString isiMember::Name = QStringLiteral("isiMember");

namespace {

const QString NumberInUse = QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! ");
const QString Incomplete = QStringLiteral(" Isi data terlebih dahulu...");
// Where the birth date picker starts on a blank form. loadState also puts it in m_tgllahir, so it
// is the date recorded for a new member unless another is picked.
const QDate BirthDefault(1990, 1, 1);

// The stored form of a date box: "-" (or nothing) stays "-".
QString storedDate(const QString &shown)
{
    // Text that is neither blank nor "-" must be a real day written as dd/MM/yyyy: "31/02/2024"
    // throws, and so stops the save instead of storing a wrong date.
    const QString t = shown.trimmed();
    if (t.isEmpty() || t == QStringLiteral("-"))
        return QStringLiteral("-");
    const QDate date = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw std::invalid_argument("not a date: " + t.toStdString());
    return platform::sqlDate(date).toString();
}

// A stored date as the box shows it; none ("-", NULL) shows "-".
QString shownDate(const QString &stored)
{
    // Stored text that is no date is shown as it stands, not hidden behind "-". Left like that in
    // Text4 or Text5, it makes storedDate throw when the member is read back.
    const QDate date = platform::dateFromSql(stored);
    if (date.isValid())
        return platform::shortDateText(date);
    return stored.trimmed().isEmpty() ? QStringLiteral("-") : stored;
}

double number(const QLineEdit *box)
{
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw std::invalid_argument(box->objectName().toStdString() + " holds no number");
    return value;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    // Created without a parent; the form layout it is added to takes it over. The widgets keep the
    // frame they were created in as their parent.
    auto *r = new QHBoxLayout;
    for (QWidget *w : widgets)
        r->addWidget(w);
    return r;
}

} // namespace

isiMember::isiMember(QWidget *parent) : EntryWindow(parent)
{
    setWindowTitle(QStringLiteral("Member Data"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // The build steps come first, as everything after them uses the widgets they create.
    // buildVisitFrame must follow the other two frames, because it also names DTPicker1 and
    // DTPicker4, which they make.
    buildTop();
    buildGuestFrame();
    buildOthersFrame();
    buildVisitFrame();
    std::tie(Command1, Command3, Command2) = addStandardButtons();
    setSavedMessage(platform::texts::Saved);
    setEntryKeys();
    wireEvents();
    // Tab order: number, name, address, city, ID, ...
    platform::setTabChain({Text12, Text8, Text9, Text10, Combo2, Text14, Text13, Text17, Text19, Combo3, Text20, Text21,
                           Text23});
    layOut();

    // Runs after the events are wired, so the pickers' handlers already answer the dates set
    // there.
    loadState();
    Text12->setFocus();
}

void isiMember::buildTop()
{
    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Member Data"));
    Text12 = field(this, "Text12", QString());
    Text2 = field(this, "Text2", QString());
    // The number shown here is the row's id, filled by setRecord only; for a new member the box
    // stays empty.
    Text2->setReadOnly(true);
    for (QLineEdit *box : {Text12, Text2}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, platform::bgrColor(0xC0FFC0));
        box->setPalette(p);
    }
}

void isiMember::buildGuestFrame()
{
    Frame1 = platform::named(new QGroupBox(QStringLiteral("Guest Data"), this), "Frame1");
    Text5 = field(Frame1, "Text5", QString());
    DTPicker1 = platform::datePicker(Frame1, "DTPicker1", QStringLiteral("dd/MM/yyyy"));
    Text8 = field(Frame1, "Text8", QString());
    // The limits from records bound what can be typed; setRecord passes the same constants to
    // showStored when it shows a stored value.
    Text8->setMaxLength(records::PersonNameLength);
    Text9 = platform::memo(Frame1, "Text9");
    platform::boundMemo(Text9, records::AddressLength);
    Text9->setMaximumHeight(60);
    Text10 = field(Frame1, "Text10");
    Text10->setMaxLength(records::CityLength);
    Combo2 = platform::dropDown(Frame1, "Combo2", {QStringLiteral("KTP"), QStringLiteral("SIM"),
                                                  QStringLiteral("PASSPORT"), QStringLiteral("LAINNYA")});
    Text14 = field(Frame1, "Text14");
    Text13 = field(Frame1, "Text13");
    Text17 = field(Frame1, "Text17");
    Text17->setMaxLength(records::EmailLength);
}

void isiMember::buildOthersFrame()
{
    Frame2 = platform::named(new QGroupBox(QStringLiteral("Others Data"), this), "Frame2");
    Text19 = field(Frame2, "Text19");
    Text19->setMaxLength(records::CityLength);
    Text18 = field(Frame2, "Text18", QString());
    // The birth date changes only through the picker, which updates m_tgllahir as well; typing
    // here would leave the two apart.
    Text18->setReadOnly(true);
    DTPicker4 = platform::datePicker(Frame2, "DTPicker4", QStringLiteral("dd/MM/yyyy"));
    Text20 = field(Frame2, "Text20");
    Text21 = field(Frame2, "Text21");
    Combo3 = platform::dropDown(Frame2, "Combo3", {QStringLiteral("LAKI-LAKI"), QStringLiteral("PEREMPUAN")});
    Text24 = field(Frame2, "Text24");
    // The segment comes from the list only, and record() takes it from m_segmen, not from this
    // box.
    Text24->setReadOnly(true);
    Command5 = platform::button(Frame2, "Command5", QStringLiteral("Select"));
    Text23 = field(Frame2, "Text23", QStringLiteral("IDN"));
    Text1 = field(Frame2, "Text1", QStringLiteral("INDONESIA"));
    Text1->setMaxLength(records::NationalityLength);
    Command4 = platform::button(Frame2, "Command4", QStringLiteral("Select"));
    Text7 = platform::memo(Frame2, "Text7");
    platform::boundMemo(Text7, records::NoteLength);
    Text7->setMaximumHeight(60);
}

void isiMember::buildVisitFrame()
{
    Frame3 = platform::named(new QGroupBox(QStringLiteral("Last Visit"), this), "Frame3");
    Text4 = field(Frame3, "Text4", QString());
    DTPicker2 = platform::datePicker(Frame3, "DTPicker2", QStringLiteral("dd/MM/yyyy"));
    // The calendars beside the date boxes and the country's name beside its
    // code have no caption of their own.
    DTPicker1->setAccessibleName(QStringLiteral("Choose Tgl Reg."));
    DTPicker2->setAccessibleName(QStringLiteral("Choose Last Visit Date"));
    DTPicker4->setAccessibleName(QStringLiteral("Choose Date of Birth"));
    Text1->setAccessibleName(QStringLiteral("Country Name"));
    Text3 = field(Frame3, "Text3", QStringLiteral("0"));
    Text6 = field(Frame3, "Text6", QStringLiteral("0"));
    Text11 = field(Frame3, "Text11", QStringLiteral("0"));
    Text22 = field(Frame3, "Text22");
}

void isiMember::setEntryKeys()
{
    // Text6 and Text11 are limited to digits, minus and point, but that alone does not make a
    // number: "1-2" uses permitted characters and is refused only when number() reads it.
    platform::EntryKeys::of(this)
        .enterMovesOn({Text12, Text8, Text10, Combo2, Text14, Text13, Text17, Text19, Combo3, Text20, Text21, Text23,
                       Text22})
        .selectOnFocus({Text12, Text8, Text10, Text14, Text13, Text17, Text19, Text20, Text21, Text22, Text23})
        .acceptDigits({Text6, Text11}, QStringLiteral("-."));
}

void isiMember::wireEvents()
{
    // The calendar writes into the box beside it, one way only: typing a date in the box does not
    // move the calendar. record() reads the box, so the typed date is the one that counts.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](QDate d) { Text5->setText(platform::shortDateText(d)); });
    connect(DTPicker2, &QDateEdit::dateChanged, this, [this](QDate d) { Text4->setText(platform::shortDateText(d)); });
    // Two forms of one date are set together: the stored one that record() returns and the
    // readable one in Text18.
    connect(DTPicker4, &QDateEdit::dateChanged, this, [this](QDate d) {
        m_tgllahir = platform::sqlDate(d).toString();
        Text18->setText(platform::shortDateText(d));
    });
    connect(Command5, &QPushButton::clicked, this,
            [] { platform::windows().show(daftarsegmen::Name, platform::PickFor{Name}); });
    connect(Command4, &QPushButton::clicked, this,
            [] { platform::windows().show(nationality::Name, platform::PickFor{Name}); });
    // Code and box are set together, as record() saves m_segmen while the clerk sees Text24.
    onHandoff<handoffs::daftarsegmenChosen>([this](const handoffs::daftarsegmenChosen &chosen) {
        m_segmen = chosen.kode;
        Text24->setText(chosen.kode);
        Combo3->setFocus();
    });
    onHandoff<handoffs::nationalityChosen>([this](const handoffs::nationalityChosen &chosen) {
        // The code and the country's name come from one row of the list and replace both boxes at
        // once.
        Text23->setText(chosen.kode);
        platform::showStored(Text1, chosen.nama, records::NationalityLength);
    });
    // Lets eventFilter see the focus leaving the number box.
    Text12->installEventFilter(this);
}

void isiMember::layOut()
{
    // Runs after the build steps and addStandardButtons, since it only places widgets that exist
    // by then. The order of rows decides the look; the tab order is set separately by setTabChain.
    auto *top = new QFormLayout;
    top->addRow(label(this, QStringLiteral("Member ID")), Text12);
    top->addRow(label(this, QStringLiteral("Auto Number")), Text2);
    layOutGuestFrame();
    layOutOthersFrame();
    layOutVisitFrame();
    auto *groups = new QHBoxLayout;
    groups->addWidget(Frame1);
    auto *right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(Frame3);
    groups->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addLayout(buttonRow());
}

void isiMember::layOutGuestFrame()
{
    // Giving the frame as parent installs the layout on it, so these rows belong to Frame1 and
    // move with it.
    auto *guest = new QFormLayout(Frame1);
    guest->addRow(label(Frame1, QStringLiteral("Tgl Reg.")), row({Text5, DTPicker1}));
    guest->addRow(label(Frame1, QStringLiteral("Name")), Text8);
    guest->addRow(label(Frame1, QStringLiteral("Address")), Text9);
    guest->addRow(label(Frame1, QStringLiteral("City")), Text10);
    guest->addRow(label(Frame1, QStringLiteral("ID")), Combo2);
    guest->addRow(label(Frame1, QStringLiteral("No. ID")), Text14);
    guest->addRow(label(Frame1, QStringLiteral("Telp/Hp")), Text13);
    guest->addRow(label(Frame1, QStringLiteral("Email")), Text17);
}

void isiMember::layOutOthersFrame()
{
    auto *others = new QFormLayout(Frame2);
    others->addRow(label(Frame2, QStringLiteral("Place of Birth")), Text19);
    others->addRow(label(Frame2, QStringLiteral("Date of Birth")), row({Text18, DTPicker4}));
    others->addRow(label(Frame2, QStringLiteral("Religion")), Text20);
    others->addRow(label(Frame2, QStringLiteral("Job")), Text21);
    others->addRow(label(Frame2, QStringLiteral("Jenis Kelamin")), Combo3);
    // The read-only code and its Select button share one line, as the button is the only way to
    // fill the box.
    others->addRow(label(Frame2, QStringLiteral("Segmentasi")), row({Text24, Command5}));
    others->addRow(label(Frame2, QStringLiteral("Country")), row({Text23, Text1, Command4}));
    others->addRow(label(Frame2, QStringLiteral("Remark")), Text7);
}

void isiMember::layOutVisitFrame()
{
    auto *visit = new QFormLayout(Frame3);
    visit->addRow(label(Frame3, QStringLiteral("Date")), row({Text4, DTPicker2}));
    visit->addRow(label(Frame3, QStringLiteral("Visit To")), Text3);
    visit->addRow(label(Frame3, QStringLiteral("Length Of Stay (LOS)")),
                  row({Text6, label(Frame3, QStringLiteral("Night"))}));
    visit->addRow(label(Frame3, QStringLiteral("Total LOS ")), row({Text11, label(Frame3, QStringLiteral("Night"))}));
    visit->addRow(label(Frame3, QStringLiteral("Purpose of Visit")), Text22);
}

void isiMember::loadState()
{
    // Every box back to how the window loads; the pickers write their boxes.
    // The member shown before is forgotten with its boxes: an Update now
    // would write the blank form over it.
    m_loaded.reset();
    // setRecord begins with this method, so an update mode chosen before setRecord is undone here;
    // it has to be set afterwards.
    setAddMode();
    const QDate today = platform::Clock::today();
    for (QLineEdit *box : {Text12, Text2, Text8})
        box->clear();
    // 0 stands for a member that has no row yet.
    m_id = 0;
    for (QLineEdit *box : {Text10, Text14, Text13, Text17, Text19, Text20, Text21, Text24, Text22})
        box->setText(QStringLiteral("-"));
    m_segmen = QStringLiteral("-");
    Text9->clear();
    Text7->clear();
    // -1 leaves the drop-down with nothing chosen, and record() passes that -1 on as the value.
    Combo2->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
    Text23->setText(QStringLiteral("IDN"));
    Text1->setText(QStringLiteral("INDONESIA"));
    for (QLineEdit *box : {Text3, Text6, Text11})
        box->setText(QStringLiteral("0"));
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
    DTPicker4->setDate(BirthDefault);
    // Written directly as well, because a picker that already holds the date emits no dateChanged,
    // and the box could still show the previous member's date.
    Text5->setText(platform::shortDateText(today));
    Text4->setText(platform::shortDateText(today));
    m_tgllahir = platform::sqlDate(BirthDefault).toString();
    Text18->setText(platform::shortDateText(BirthDefault));
}

Member isiMember::record() const
{
    // Throws std::invalid_argument as soon as a number or date box cannot be read, so the caller
    // never gets a half-filled member.
    Member m;
    m.id = m_id;
    m.nomor = Text12->text();
    m.nama = Text8->text();
    m.alamat = Text9->toPlainText();
    m.kota = Text10->text();
    m.identitas = Combo2->currentIndex();
    m.noid = Text14->text();
    m.telp = Text13->text();
    m.email = Text17->text();
    m.tmplahir = Text19->text();
    // Taken from the member variable, since Text18 holds only the readable form.
    m.tgllahir = m_tgllahir;
    m.kelamin = Combo3->currentIndex();
    m.agama = Text20->text();
    m.kerja = Text21->text();
    m.kawin = Text22->text();
    m.warga = Text23->text();
    m.segmen = m_segmen;
    m.nationality = Text1->text();
    // Visits must be a whole number: "3" passes, while "2.5" is refused with an exception and not
    // rounded.
    const std::optional<int> visits = platform::wholeInt(number(Text3));
    if (!visits)
        throw std::invalid_argument("Text3 holds no whole number");
    m.jumlahci = *visits;
    m.tanggalci = storedDate(Text4->text());
    m.tanggalreg = storedDate(Text5->text());
    // Nights, unlike visits, are rounded, so a fraction in Text6 is accepted.
    const std::optional<int> nights = platform::roundedInt(number(Text6));
    if (!nights)
        throw std::invalid_argument("Text6 holds no whole number");
    m.lama = *nights;
    m.catatan = Text7->toPlainText();
    // Kept in single precision, as the column always held it.
    m.tlos = double(float(number(Text11)));
    return m;
}

void isiMember::setRecord(const Member &m)
{
    // Clears whatever the member shown before left behind. It also empties m_loaded, so the new
    // original must be stored after this call, not before.
    loadState();
    m_loaded = m;
    m_id = m.id;
    Text2->setText(QString::number(m.id));
    Text12->setText(m.nomor);
    platform::showStored(Text8, m.nama, records::PersonNameLength);
    platform::showStored(Text9, m.alamat, records::AddressLength);
    platform::showStored(Text10, m.kota, records::CityLength);
    // An index outside the list shows as no choice. With the four entries of Combo2, 0 to 3 are
    // selected as stored and a 4 becomes -1.
    Combo2->setCurrentIndex(m.identitas >= 0 && m.identitas < Combo2->count() ? m.identitas : -1);
    Text14->setText(m.noid);
    Text13->setText(m.telp);
    platform::showStored(Text17, m.email, records::EmailLength);
    platform::showStored(Text19, m.tmplahir, records::CityLength);
    // A member without a birth date keeps "-", never the picker's default.
    m_tgllahir = m.tgllahir.trimmed().isEmpty() ? QStringLiteral("-") : m.tgllahir;
    // Only the display goes through shownDate. m_tgllahir keeps the stored text, so saving a
    // member whose birth date was not touched writes back the same value.
    Text18->setText(shownDate(m.tgllahir));
    Combo3->setCurrentIndex(m.kelamin >= 0 && m.kelamin < Combo3->count() ? m.kelamin : -1);
    Text20->setText(m.agama);
    Text21->setText(m.kerja);
    Text22->setText(m.kawin);
    Text23->setText(m.warga);
    m_segmen = m.segmen;
    Text24->setText(m.segmen);
    platform::showStored(Text1, m.nationality, records::NationalityLength);
    Text3->setText(QString::number(m.jumlahci));
    Text4->setText(shownDate(m.tanggalci));
    Text5->setText(shownDate(m.tanggalreg));
    Text6->setText(QString::number(m.lama));
    platform::showStored(Text7, m.catatan, records::NoteLength);
    Text11->setText(QString::number(m.tlos));
}

void isiMember::sayNumberInUse()
{
    platform::notice(NumberInUse, platform::texts::PESAN, this);
    // Sends the clerk back to the box that has to change; used by the check on leaving the box and
    // by both saves.
    Text12->setFocus();
}

bool isiMember::numberFree()
{
    bool taken = false;
    // A lookup that fails inside guarded also gives false, so false means "not known to be free"
    // and not always "taken".
    if (!platform::guarded(this, [&] { taken = memberNumberTaken(core::hotelDb(), Text12->text()); }))
        return false;
    if (taken)
        sayNumberInUse();
    return !taken;
}

bool isiMember::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the number in add mode checks it, unless the focus went to
    // Add, which checks it itself (one notice per click).
    if (watched == Text12 && event->type() == QEvent::FocusOut && !inUpdateMode() && isVisible() && !m_closing &&
        QApplication::focusWidget() != Command1 && !Text12->text().trimmed().isEmpty())
        numberFree();
    // The event goes on to the base class whatever the check found. The result of numberFree is
    // not used here, so the check informs the clerk but does not by itself stop the focus from
    // moving.
    return EntryWindow::eventFilter(watched, event);
}

bool isiMember::saveNew()
{
    // Number and name are asked for before anything else is read. A name of
    // one blank is a name.
    const QString nomor = Text12->text().trimmed();
    // Left untrimmed on purpose of the rule above, while the number is trimmed: a number of blanks
    // is missing, a name of one blank is not.
    const QString nama = Text8->text();
    if (nomor.isEmpty() || nomor == QStringLiteral("-") || nama.isEmpty() || nama == QStringLiteral("-")) {
        platform::notice(Incomplete, QString(), this);
        Text12->setFocus();
        return false;
    }
    // Read after the check, so a missing number or name is reported before an unreadable date or
    // amount can throw. The one copy serves both the save and the notice about its segment.
    const Member member = record();
    switch (addMember(core::hotelDb(), member)) {
    case MemberSave::Incomplete:
        platform::notice(Incomplete, QString(), this);
        Text12->setFocus();
        return false;
    case MemberSave::NumberInUse:
        sayNumberInUse();
        return false;
    case MemberSave::SegmentGone:
        saySegmentGone(member.segmen);
        return false;
    case MemberSave::Saved:
        break;
    }
    return true;
}

bool isiMember::saveChanges()
{
    // m_loaded is filled by setRecord and emptied by loadState, so an update after a reset stops
    // here instead of dereferencing nothing.
    if (!m_loaded)
        throw std::runtime_error("no member was opened for Update");
    const Member member = record();
    // The member as opened goes along with the edited one, so updateMember has both states of the
    // row.
    switch (updateMember(core::hotelDb(), *m_loaded, member)) {
    case MemberSave::NumberInUse:
        sayNumberInUse();
        return false;
    case MemberSave::SegmentGone:
        saySegmentGone(member.segmen);
        return false;
    case MemberSave::Incomplete:
    case MemberSave::Saved:
        break;
    }
    return true;
}

// The clerk picks another segment; everything else typed stays.
void isiMember::saySegmentGone(const QString &segmen)
{
    // The code is trimmed for the message, so "VIP " reads "Segmen VIP".
    platform::notice(records::recordGoneText(QStringLiteral("Segmen ") + segmen.trimmed()), QString(), this);
}

void isiMember::resetForNext()
{
    // A member added closes the window; the next Add opens it afresh. Its
    // number, now taken by itself, is not checked again on the way out.
    m_closing = true;
    // Closing can take the focus from Text12 and so run eventFilter, which is why the flag is
    // raised before this call.
    close();
}

} // namespace setup
