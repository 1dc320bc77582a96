/*
 * Builds the settings dialog and moves its values between the boxes and a PropertySettingsForm.
 * The constructor creates the five pages, fills them with default texts and then connects the
 * events; load() replaces the defaults with the stored settings and keeps a copy in m_loaded.
 * Submit passes that copy together with the present boxes to submitPropertySettings and closes the
 * window only when the outcome is Saved. The deposit box handles its own Enter key through the
 * event filter.
 */
#include "setup/salampisah.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/filechooser.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "setup/wrappedlabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace setup {

namespace {

// The options that close a page, one a line, then the free room below.
void closeWithOptions(QVBoxLayout *page, std::initializer_list<QCheckBox *> options)
{
    for (QCheckBox *option : options)
        page->addWidget(option);
    // The stretch takes the height left over, so the options stay directly under the fields
    // instead of spreading down the page.
    page->addStretch();
}

// Shows a stored value in a drop-down list. An empty value chooses
// nothing; a value that is not one of the items (a family another version
// stored, the created "MHS") is added after them, so it is shown as stored
// and written back unchanged unless the user picks another.
void showInList(QComboBox *list, const QString &value)
{
    if (value.isEmpty()) {
        // Index -1 is what listText reads back as an empty text, so an empty setting survives
        // being shown and submitted.
        list->setCurrentIndex(-1);
        return;
    }
    // MatchFixedString ignores case: a stored "xeeder" selects the item "Xeeder", and form() then
    // returns the item's spelling.
    int i = list->findText(value, Qt::MatchFixedString);
    if (i < 0) {
        // With only the five items of Combo1 present, an unlisted "MHS" becomes the sixth and gets
        // index 5. Showing it again finds that item, so repeated loads add no duplicates.
        list->addItem(value);
        i = list->count() - 1;
    }
    list->setCurrentIndex(i);
}

// The inverse of showInList: no selection gives an empty text, not the text of some first item.
QString listText(const QComboBox *list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

// A page that opens with what it sets, in words that wrap; the caller adds
// the rest below.
QVBoxLayout *explainedPage(QWidget *page, const QString &explanation)
{
    auto *v = new QVBoxLayout(page);
    v->addWidget(wrappedLabel(page, explanation));
    return v;
}

} // namespace

const QString SalamPisah::Name = QStringLiteral("SalamPisah");

SalamPisah::SalamPisah(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Setup Proerties"));
    // A twip is 1/1440 inch, so 9780 by 6390 twips is about 6.79 by 4.44 inches. The size is
    // fixed, so longer captions or further rows must fit within it.
    setFixedSize(platform::twipsSize(9780, 6390));

    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Setup Properties"), this);
    heading->setObjectName(QStringLiteral("lblJudul"));
    QFont bold = heading->font();
    bold.setBold(true);
    // Scales from the font in use, so the heading follows the application's text size: 10 points
    // become 13.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    outer->addWidget(heading);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Stretch factor 1 gives the tabs the spare height; the heading and the button row keep their
    // own.
    outer->addWidget(SSTab1, 1);

    // Footer
    QWidget *footer = buildFooterPage();
    SSTab1->addTab(footer, QStringLiteral("Footer"));

    // Flexibilitas
    QWidget *flex = buildFlexibilityPage();
    SSTab1->addTab(flex, QStringLiteral("Flexibilitas"));

    // Password Manager
    QWidget *pass = buildPasswordPage();
    SSTab1->addTab(pass, QStringLiteral("Password Manager"));

    // Key Card
    QWidget *keys = buildKeyCardPage();
    SSTab1->addTab(keys, QStringLiteral("Key Card"));

    // Registrasion Form
    QWidget *reg = buildRegistrationPage();
    SSTab1->addTab(reg, QStringLiteral("Registrasion Form"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("Submit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = new QPushButton(QStringLiteral("Exit"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    outer->addLayout(buttons);

    // The boxes hold the window's own initial texts until the load.
    setForm(PropertySettingsForm());

    // Comes last because it hands the box pointers to the key handling and connects the buttons,
    // so all of them must exist by now.
    wireEvents();
}

// Like the other page builders, it stores its boxes in the members that form() and setForm() use
// without a null check. Each page must therefore be built before setForm first runs in the
// constructor.
QWidget *SalamPisah::buildFooterPage()
{
    auto *footer = new QWidget(SSTab1);
    auto *v = explainedPage(
        footer, QStringLiteral("Kalimat yang disertakan di bagian bawah  lembar tagihan tamu pada saat Check Out"));
    auto *f = new QFormLayout;
    Text1 = platform::field(footer, "Text1", QString());
    Text2 = platform::field(footer, "Text2", QString());
    Text3 = platform::field(footer, "Text3", QString());
    Text4 = platform::field(footer, "Text4", QString());
    f->addRow(QStringLiteral("Baris 1 :"), Text1);
    f->addRow(QStringLiteral("Baris 2 :"), Text2);
    f->addRow(QStringLiteral("Baris 3 :"), Text3);
    f->addRow(QStringLiteral("Baris 4 :"), Text4);
    v->addLayout(f);
    Check2 = platform::check(footer, "Check2", QStringLiteral("Tambahkan kolom tanda tangan tamu pada footer"));
    Check3 = platform::check(footer, "Check3", QStringLiteral("Proses cetak Invoice sekali jalan"));
    closeWithOptions(v, {Check2, Check3});
    return footer;
}

QWidget *SalamPisah::buildFlexibilityPage()
{
    auto *flex = new QWidget(SSTab1);
    auto *v = explainedPage(
        flex, QStringLiteral("Tentukan batas atas dan batas kiri dari awal pencetakan header lembar tagihan tamu"));
    auto *f = new QFormLayout;
    Text6 = platform::field(flex, "Text6", QString());
    Text7 = platform::field(flex, "Text7", QString());
    // Both margins get the same row, a box followed by its unit. The captions are plain char
    // literals, hence fromLatin1 rather than QStringLiteral.
    for (auto [edit, caption] : {std::pair{Text6, "Batas atas (margin) cetak header lembar tagihan tamu"},
                                 std::pair{Text7, "Batas kiri (margin) cetak header lembar tagihan tamu"}}) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(QStringLiteral("Twips"), flex));
        f->addRow(QString::fromLatin1(caption), row);
    }
    v->addLayout(f);
    Check4 = platform::check(flex, "Check4",
                   QStringLiteral("Tidak boleh men CHECK IN kan tamu di kamar yang masih kotor (Vacant Dirty / VD)"));
    chkDollar = platform::check(flex, "chkDollar", QStringLiteral("Dollar Currency"));
    closeWithOptions(v, {Check4, chkDollar});
    return flex;
}

QWidget *SalamPisah::buildPasswordPage()
{
    auto *pass = new QWidget(SSTab1);
    auto *v = explainedPage(
        pass, QStringLiteral("Password yang harus di masukkan untuk aktivitas yang membutuhkan otoritas manager"));
    v->addWidget(wrappedLabel(pass, QStringLiteral("Masukkan password otoritas manager")));
    Text5 = platform::field(pass, "Text5", QString());
    // The echo mode changes only what is drawn; text() still returns the typed characters, and
    // form() reads those.
    Text5->setEchoMode(QLineEdit::Password);
    Text5->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // '*' for each character
    v->addWidget(Text5);
    v->addStretch();
    return pass;
}

// The check box beside the brand list governs only the group of three times. The list and the tabs
// per lock system stay usable whatever it says, and choosing a brand does not switch the tab.
QWidget *SalamPisah::buildKeyCardPage()
{
    auto *keys = new QWidget(SSTab1);
    auto *v = new QVBoxLayout(keys);
    auto *top = new QHBoxLayout;
    Check1 = platform::check(keys, "Check1", QStringLiteral("Saya Menggunakan Key Card Merk  :"));
    Combo1 = platform::dropDown(keys, "Combo1",
                      {QStringLiteral("Xeeder"), QStringLiteral("Onindo"), QStringLiteral("Dlock"),
                       QStringLiteral("EGuard"), QStringLiteral("EGuard-Y8")});
    Combo1->setCurrentIndex(-1);
    top->addWidget(Check1);
    top->addWidget(Combo1, 1);
    v->addLayout(top);

    auto *middle = new QHBoxLayout;
    // The three time boxes are children of this group, so enabling or disabling the group does the
    // same to all of them at once.
    Frame1 = new QGroupBox(keys);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *times = new QFormLayout(Frame1);
    Text10 = platform::field(Frame1, "Text10", QString());
    Text11 = platform::field(Frame1, "Text11", QString());
    Text12 = platform::field(Frame1, "Text12", QString());
    times->addRow(QStringLiteral("Check In  Time"), Text10);
    times->addRow(QStringLiteral("Check Out Time"), Text11);
    times->addRow(QStringLiteral("Batas Day Use"), Text12);
    middle->addWidget(Frame1);

    SSTab2 = new QTabWidget(keys);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    auto *xeeder = new QWidget(SSTab2);
    auto *xf = new QFormLayout(xeeder);
    Text8 = platform::field(xeeder, "Text8", QString());
    Text9 = platform::field(xeeder, "Text9", QString());
    xf->addRow(QStringLiteral("Port"), Text8);
    xf->addRow(QStringLiteral("IP Address "), Text9);
    SSTab2->addTab(xeeder, QStringLiteral("Xeeder"));

    auto *onity = new QWidget(SSTab2);
    auto *of = new QFormLayout(onity);
    Combo2 = platform::dropDown(onity, "Combo2", {QStringLiteral("Access"), QStringLiteral("SQLServer")});
    Combo3 = platform::dropDown(onity, "Combo3", {QStringLiteral("TMS"), QStringLiteral("HMS")});
    Text13 = platform::field(onity, "Text13", QString());
    of->addRow(QStringLiteral("DB"), Combo2);
    of->addRow(QStringLiteral("Software"), Combo3);
    of->addRow(QStringLiteral("DB Location"), Text13);
    SSTab2->addTab(onity, QStringLiteral("Onindo - Onity"));

    // This tab has no boxes, so form() and setForm() have nothing to read or fill here.
    SSTab2->addTab(new QWidget(SSTab2), QStringLiteral("D-Lock"));

    auto *eguard = new QWidget(SSTab2);
    auto *ef = new QFormLayout(eguard);
    txtmdbpath = platform::field(eguard, "txtmdbpath", QString());
    Command4 = new QPushButton(QStringLiteral("Ubah Lokasi Database"), eguard);
    Command4->setObjectName(QStringLiteral("Command4"));
    ef->addRow(QStringLiteral("DB Location"), txtmdbpath);
    ef->addRow(QString(), Command4);
    SSTab2->addTab(eguard, QStringLiteral("E-Guard"));
    middle->addWidget(SSTab2, 1);
    v->addLayout(middle);
    v->addStretch();
    return keys;
}

QWidget *SalamPisah::buildRegistrationPage()
{
    auto *reg = new QWidget(SSTab1);
    auto *f = new QFormLayout(reg);
    txtDep = platform::field(reg, "txtDep", QString());
    txtNoteRF = platform::field(reg, "txtNoteRF", QString());
    f->addRow(QStringLiteral("Deposite / Gurantiee :"), txtDep);
    f->addRow(QStringLiteral("Note :"), txtNoteRF);
    return reg;
}

void SalamPisah::wireEvents()
{
    platform::EntryKeys &entry = platform::EntryKeys::of(this);
    // Follows the order of the pages on screen, which is why Text5 comes after Text7 and Text8
    // after Text12. txtDep is left out because eventFilter answers its Enter; it does appear in
    // the list below, so its text is still selected on focus.
    entry.enterMovesOn({Text1, Text2, Text3, Text4, Text6, Text7, Text5, Text10, Text11, Text12, Text8, Text9,
                       Text13, txtmdbpath, txtNoteRF});
    entry.selectOnFocus({Text1, Text2, Text3, Text4, Text6, Text7, Text5, Text10, Text11, Text12, Text8, Text9,
                        Text13, txtmdbpath, txtDep, txtNoteRF});
    // Only digits, Backspace, '-' and '.' reach the amount; its Enter is its own.
    entry.acceptDigits({txtDep}, QStringLiteral("-."));
    // Qt calls the filter installed last first, so this window sees a key before any filter placed
    // on the box earlier.
    txtDep->installEventFilter(this);

    // clicked, unlike toggled, is not emitted by setChecked. setForm can therefore tick the box
    // without running Check1_Click, and the group's state it sets from timesEnabled stands until
    // the user clicks.
    connect(Check1, &QCheckBox::clicked, this, &SalamPisah::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &SalamPisah::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, &SalamPisah::Command4_Click);
}

void SalamPisah::load()
{
    // A window whose load failed shows the initial texts, not the stored
    // settings: its Submit stays off, so they are never written over them.
    Command1->setEnabled(platform::guarded(this, [this] {
        // The copy is kept next to the boxes because Submit needs both: what was read and what the
        // user made of it.
        m_loaded = loadPropertySettings(core::hotelDb());
        setForm(m_loaded);
    }));
}

// Takes the boxes as they read, as plain text without checking or converting. It must mirror
// setForm: a setting handled in only one of the two would be lost between load and Submit.
PropertySettingsForm SalamPisah::form() const
{
    PropertySettingsForm f;
    f.b1 = Text1->text();
    f.b2 = Text2->text();
    f.b3 = Text3->text();
    f.b4 = Text4->text();
    f.ttamu = Check2->isChecked();
    f.ctlg = Check3->isChecked();
    f.topdt = Text6->text();
    f.lefdt = Text7->text();
    f.cidirty = Check4->isChecked();
    f.dollar = chkDollar->isChecked();
    f.password = Text5->text();
    f.keyInUse = Check1->isChecked();
    f.key = listText(Combo1);
    // isEnabled() is also false while a parent widget is disabled, so the form has to be read
    // while the window itself is enabled. Being on a hidden tab does not disable the group.
    f.timesEnabled = Frame1->isEnabled();
    f.cit = Text10->text();
    f.cot = Text11->text();
    f.day = Text12->text();
    f.port = Text8->text();
    f.ipadr = Text9->text();
    f.onindb = listText(Combo2);
    f.oninsoft = listText(Combo3);
    f.onindbloc = Text13->text();
    f.eguardbloc = txtmdbpath->text();
    f.jaminan = txtDep->text();
    f.remark = txtNoteRF->text();
    return f;
}

void SalamPisah::setForm(const PropertySettingsForm &f)
{
    Text1->setText(f.b1);
    Text2->setText(f.b2);
    Text3->setText(f.b3);
    Text4->setText(f.b4);
    Check2->setChecked(f.ttamu);
    Check3->setChecked(f.ctlg);
    Text6->setText(f.topdt);
    Text7->setText(f.lefdt);
    Check4->setChecked(f.cidirty);
    chkDollar->setChecked(f.dollar);
    Text5->setText(f.password);
    Check1->setChecked(f.keyInUse);
    showInList(Combo1, f.key);
    // Set from its own field and not derived from keyInUse, so the group appears as the form
    // describes it.
    Frame1->setEnabled(f.timesEnabled);
    Text10->setText(f.cit);
    Text11->setText(f.cot);
    Text12->setText(f.day);
    Text8->setText(f.port);
    Text9->setText(f.ipadr);
    showInList(Combo2, f.onindb);
    showInList(Combo3, f.oninsoft);
    Text13->setText(f.onindbloc);
    txtmdbpath->setText(f.eguardbloc);
    txtDep->setText(f.jaminan);
    txtNoteRF->setText(f.remark);
}

void SalamPisah::Check1_Click()
{
    // Only switches the boxes; their texts stay, so form() still returns them and ticking again
    // brings them back into use.
    Frame1->setEnabled(Check1->isChecked());
}

void SalamPisah::Command1_Click()
{
    // Tests the button's state here too, so that a failed load blocks the write however this
    // handler is reached.
    if (!Command1->isEnabled())
        return;
    // Starts as Failed, so success is reported only when the submit itself answers Saved.
    SubmitOutcome outcome = SubmitOutcome::Failed;
    try {
        // Getting the database and reading the boxes happen inside the try as well, so an
        // exception from either is reported the same way.
        outcome = submitPropertySettings(core::hotelDb(), m_loaded, form());
    } catch (const std::exception &e) {
        // Returns with the window open and the boxes untouched, so the user can correct the entry
        // or submit again.
        platform::reportSaveFailure(this, e, platform::texts::AddFailed);
        return;
    }
    switch (outcome) {
    case SubmitOutcome::FooterMissing:
        platform::notice(QStringLiteral(" Data harus diisi... "), QString(), this);
        return;
    case SubmitOutcome::Failed:
        platform::notice(platform::texts::AddFailed, platform::texts::Pesan, this);
        return;
    case SubmitOutcome::Saved:
        platform::notice(platform::texts::Saved, QString(), this);
        // The only outcome that closes the window; the other two keep what was typed.
        close();
        return;
    }
}

void SalamPisah::Command4_Click()
{
    // A cancelled dialog leaves the stored location as it is.
    const QString chosen = platform::chooseFileToOpen(this);
    // Fills the box only; the new path is stored when the user presses Submit.
    if (!chosen.isEmpty())
        txtmdbpath->setText(chosen);
}

// Runs on Enter in the deposit box. An empty box brings a notice and keeps the focus; otherwise
// the text is rewritten in its display form. Leaving the box by mouse or Tab does not come through
// here.
void SalamPisah::txtDep_Enter()
{
    if (txtDep->text().isEmpty()) {
        platform::notice(platform::texts::AmountRequired, platform::texts::Pesan, this);
        txtDep->setFocus();
        return;
    }
    // Without a formatted result the text stays as typed.
    if (const auto shown = formatDepositBox(txtDep->text()))
        txtDep->setText(*shown);
}

bool SalamPisah::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast below, which is valid only for key events.
    if (watched == txtDep && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main keyboard's key and Key_Enter the keypad's; both must count as
        // Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtDep_Enter();
            // Returning true consumes the key, so neither the box nor the dialog acts on it and
            // the focus stays.
            return true;
        }
    }
    // Other events go on to the box, so typing works as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace setup
