/*
 * Lets the user view and edit the hotel's identity: name, address, telephone, class, rooms and
 * logo. The constructor builds the boxes and connects them, load() then fills them from the
 * database, and save() hands the edited values over together with those first loaded, so that a
 * change made elsewhere is noticed. Captions and message texts come from the database in one of
 * two languages, chosen in a frame that stays hidden until the heading is double-clicked. In setup
 * mode a second Save button takes the place of the first and leads on to the room list.
 */
#include "setup/hotelid.h"

#include "core/connection.h"
#include "handoffs/hotelid.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/filechooser.h"
#include "platform/messages.h"
#include "platform/stalerow.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"
#include "setup/hotelidentity.h"
#include "setup/setupkamar.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace setup {

namespace {

const QString LogoFilter =
    QStringLiteral("JPEG Picture(*.jpg);;Bitmap Picture(*.bmp);;Icon Picture(*.ico)");

} // namespace

const QString hotelid::Name = QStringLiteral("hotelid");

hotelid::hotelid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Identitas Hotel"));

    auto *outer = new QVBoxLayout(this);

    Label1 = platform::named(new QLabel(QStringLiteral("About Hotel"), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Label1->setStyleSheet(QStringLiteral("QLabel { background: #800080; color: white; font-weight: bold; padding: 6px; }"));
    // A QLabel has no double-click signal, so eventFilter watches the heading for the gesture that
    // reveals the language choice.
    Label1->installEventFilter(this);
    outer->addWidget(Label1);

    Frame1 = platform::named(new QFrame(this), "Frame1");
    {
        auto *h = new QHBoxLayout(Frame1);
        Option1 = platform::named(new QRadioButton(QStringLiteral("Indonesia"), Frame1), "Option1");
        Option2 = platform::named(new QRadioButton(QStringLiteral("English"), Frame1), "Option2");
        h->addWidget(Option1);
        h->addWidget(Option2);
        h->addStretch();
    }
    // The buttons work while hidden: load() ticks Option1 in here and the captions follow it.
    Frame1->setVisible(false);
    outer->addWidget(Frame1);

    outer->addLayout(identityBoxes());
    // The boxes must exist by now, so this comes after identityBoxes(). Text5 is third because the
    // telephone stands above class and rooms in the window, whatever the numbers in the names
    // suggest.
    platform::setTabChain({Text1, Text2, Text5, Text3, Text4});

    outer->addLayout(logoBoxes());

    // These boxes are never shown. They mirror the message members, which are what save()
    // displays; LoadHotelIdentityCaptions changes both together.
    TxtMsg1 = platform::named(new QLineEdit(m_incompleteText, this), "TxtMsg1");
    TxtMsg2 = platform::named(new QLineEdit(m_savedText, this), "TxtMsg2");
    TxtMsgSalah = platform::named(new QLineEdit(m_failedText, this), "TxtMsgSalah");
    for (QLineEdit *m : {TxtMsg1, TxtMsg2, TxtMsgSalah})
        m->setVisible(false);

    outer->addLayout(buttonRow());

    // Enter follows the same sequence as the tab chain above; a change to one list belongs in the
    // other too.
    platform::EntryKeys::of(this)
        .enterMovesOn({Text1, Text2, Text5, Text3, Text4})
        .selectOnFocus({Text1, Text2, Text5, Text3, Text4});

    // The clicked signal comes only from the user, not from setChecked. With toggled, one switch
    // of language would load the captions twice, once for each button.
    connect(Option1, &QRadioButton::clicked, this, &hotelid::LoadHotelIdentityCaptions);
    connect(Option2, &QRadioButton::clicked, this, &hotelid::LoadHotelIdentityCaptions);
    connect(cmdPilih, &QPushButton::clicked, this, &hotelid::cmdPilih_Click);
    // Both buttons run the same save; the flag alone decides whether the room list opens
    // afterwards.
    connect(Command1, &QPushButton::clicked, this, [this] { save(false); });
    connect(Command3, &QPushButton::clicked, this, [this] { save(true); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // A handoff can only switch setup mode on. One with setupMode false changes nothing, so it
    // does not bring the ordinary Save button back.
    onHandoff<handoffs::hotelidSetup>([this](const handoffs::hotelidSetup &setup) {
        if (setup.setupMode)
            setSetupMode(true);
    });
}

// The hotel's name, address, telephone, class and rooms.
QGridLayout *hotelid::identityBoxes()
{
    auto *grid = new QGridLayout;
    Label2 = platform::named(new QLabel(QStringLiteral("Name"), this), "Label2");
    Label3 = platform::named(new QLabel(QStringLiteral("Address"), this), "Label3");
    Label4 = platform::named(new QLabel(QStringLiteral("Type / Star"), this), "Label4");
    Label5 = platform::named(new QLabel(QStringLiteral("Label5"), this), "Label5");
    Label6 = platform::named(new QLabel(QStringLiteral("Room"), this), "Label6");
    Label7 = platform::named(new QLabel(QStringLiteral("Telephone / Fax"), this), "Label7");
    // Label5 has no box beside it and is not placed in the grid, but it exists so that a stored
    // "label5" caption finds its label.
    Label5->setVisible(false);
    Text1 = platform::named(new QLineEdit(this), "Text1");
    Text2 = platform::named(new QLineEdit(this), "Text2");
    Text3 = platform::named(new QLineEdit(this), "Text3");
    Text4 = platform::named(new QLineEdit(this), "Text4");
    Text5 = platform::named(new QLineEdit(this), "Text5");
    // The same three limits are passed to showStored in load(), so they must stay in step. Class
    // and rooms get no limit here.
    Text1->setMaxLength(HotelNameLength);
    Text2->setMaxLength(HotelAddressLength);
    Text5->setMaxLength(HotelPhoneLength);
    Text4->setAlignment(Qt::AlignCenter);
    // Tab (and Enter) order: name, address, telephone, class, rooms.
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 3);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Text2, 1, 1, 1, 3);
    grid->addWidget(Label7, 2, 0);
    grid->addWidget(Text5, 2, 1, 1, 3);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Text3, 3, 1);
    grid->addWidget(Label6, 3, 2);
    grid->addWidget(Text4, 3, 3);
    return grid;
}

// The logo printed on the invoices and reports, and its picker.
QHBoxLayout *hotelid::logoBoxes()
{
    auto *logoRow = new QHBoxLayout;
    lblLogo = platform::named(new QLabel(QStringLiteral("Icon"), this), "lblLogo");
    Image1 = platform::named(new QLabel(this), "Image1");
    Image1->setFixedSize(200, 80);
    // The picture is stretched to fill the 200 by 80 label, so one with other proportions looks
    // distorted here.
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    cmdPilih = platform::named(new QPushButton(QStringLiteral("Select Image (Max 200x80 Pxl)"), this), "cmdPilih");
    txtLogo = platform::named(new QLineEdit(this), "txtLogo");
    // The path box is hidden and only repeats m_logo; save() takes the path from the member.
    txtLogo->setVisible(false);
    logoRow->addWidget(lblLogo);
    logoRow->addWidget(Image1);
    logoRow->addWidget(cmdPilih);
    logoRow->addStretch();
    return logoRow;
}

QHBoxLayout *hotelid::buttonRow()
{
    // Command1 and Command3 share one place: the user always sees one "Save".
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = platform::named(new QPushButton(QStringLiteral("Save"), this), "Command1");
    Command3 = platform::named(new QPushButton(QStringLiteral("Save"), this), "Command3");
    Command2 = platform::named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    // Ordinary mode is the starting state. setSetupMode swaps the two visibilities, so exactly one
    // of the buttons is offered.
    Command3->setVisible(false);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    return buttons;
}

void hotelid::load()
{
    // Ticking the button from code sends no clicked signal, hence the direct call that follows. It
    // makes Indonesian the language at every load.
    Option1->setChecked(true);
    LoadHotelIdentityCaptions();
    try {
        if (const auto identity = readHotelIdentity(core::hotelDb())) {
            // The record is kept as it was read, because save() passes it on as the state the user
            // started from. If no identity is stored, m_loaded and the boxes are left as they are.
            m_loaded = *identity;
            platform::showStored(Text1, identity->nama, HotelNameLength);
            platform::showStored(Text2, identity->alamat, HotelAddressLength);
            platform::showStored(Text5, identity->telp, HotelPhoneLength);
            Text3->setText(identity->tipe);
            Text4->setText(identity->kamar);
            m_logo = identity->logo;
            txtLogo->setText(m_logo);
            showLogo(identity->logo);
        }
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e);
    }
}

void hotelid::setSetupMode(bool on)
{
    Command1->setVisible(!on);
    Command3->setVisible(on);
}

void hotelid::LoadHotelIdentityCaptions()
{
    // Any state other than a ticked Option1 counts as English.
    const QString language = Option1->isChecked() ? Indonesian : English;
    QList<QPair<QString, QString>> captions;
    try {
        // All captions are fetched before the first one is set, so a database error leaves the
        // window wholly in its previous texts.
        captions = hotelIdentityCaptions(core::hotelDb(), language);
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e);
        return;
    }
    // Component names are looked up in lower case and must match exactly. A name found in none of
    // the three tables, other than "form", is passed over.
    const QHash<QString, QLabel *> labels{{QStringLiteral("label1"), Label1}, {QStringLiteral("label2"), Label2},
                                         {QStringLiteral("label3"), Label3}, {QStringLiteral("label4"), Label4},
                                         {QStringLiteral("label5"), Label5}, {QStringLiteral("label6"), Label6},
                                         {QStringLiteral("label7"), Label7}};
    const QHash<QString, QPushButton *> buttons{{QStringLiteral("command1"), Command1},
                                               {QStringLiteral("command2"), Command2},
                                               {QStringLiteral("command3"), Command3}};
    // Each message has two targets, the hidden box and the member shown by save(). A caption for
    // "txtmsg2", for example, goes into TxtMsg2 and m_savedText.
    const QHash<QString, std::pair<QLineEdit *, QString *>> messages{
        {QStringLiteral("txtmsg1"), {TxtMsg1, &m_incompleteText}},
        {QStringLiteral("txtmsg2"), {TxtMsg2, &m_savedText}},
        {QStringLiteral("txtmsgsalah"), {TxtMsgSalah, &m_failedText}}};
    // A component without a row keeps the text it has.
    for (const auto &[component, caption] : captions) {
        // A lookup that finds nothing returns a null pointer, or a pair of them for the messages,
        // which is what moves the chain on to the next table.
        if (QLabel *l = labels.value(component))
            l->setText(caption);
        else if (QPushButton *b = buttons.value(component))
            b->setText(caption);
        else if (const auto m = messages.value(component); m.first) {
            *m.second = caption;
            m.first->setText(caption);
        }
        else if (component == QStringLiteral("form"))
            setWindowTitle(caption);
    }
}

void hotelid::save(bool setupMode)
{
    // The values are filled in by position, so they must follow the field order of HotelIdentity.
    // That is why the telephone from Text5 comes before the class and the rooms.
    const HotelIdentity identity{Text1->text(), Text2->text(), Text5->text(),
                                 Text3->text(), Text4->text(), m_logo};
    IdentitySaveOutcome outcome = IdentitySaveOutcome::Failed;
    try {
        outcome = saveHotelIdentity(core::hotelDb(), m_loaded, identity);
    } catch (const platform::ChangedElsewhere &e) {
        // The window stays open with the user's entries, and m_loaded is not refreshed, so saving
        // again still compares with the old record.
        platform::reportFailure(this, e);
        return;
    }
    switch (outcome) {
    // Incomplete and Failed return early, which keeps the window open for another try. Only Saved
    // goes on to the notice, the room list and the closing.
    case IdentitySaveOutcome::Incomplete:
        platform::notice(m_incompleteText, QString(), this);
        return;
    case IdentitySaveOutcome::Failed:
        platform::notice(m_failedText, platform::texts::Pesan, this);
        return;
    case IdentitySaveOutcome::Saved:
        break;
    }
    platform::notice(m_savedText, QString(), this);
    if (setupMode) {
        // The setup of a new database goes on with the room list and its
        // "Revenue Account Setup " button.
        if (auto *rooms = platform::windows().get<setupkamar>(setupkamar::Name)) {
            rooms->offerRevenueAccountSetup();
            platform::windows().show(setupkamar::Name);
        }
    }
    close();
}

void hotelid::cmdPilih_Click()
{
    const QString chosen = platform::chooseFileToOpen(this, LogoFilter);
    if (chosen.isEmpty())
        return; // cancelled: path and picture stay as they were
    // The choice is only previewed and remembered here; it reaches the database with the next
    // save. A file that cannot be shown is remembered all the same.
    showLogo(chosen);
    m_logo = chosen;
    txtLogo->setText(chosen);
}

void hotelid::showLogo(const QString &path)
{
    // A path that names no readable picture shows none; the path is kept.
    QPixmap picture;
    // If the test or the load fails, the pixmap stays null and the label is cleared, so the
    // picture of an earlier path does not linger.
    if (hasLogo(path))
        picture.load(path);
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(picture);
}

bool hotelid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        Frame1->setVisible(true);
        // Returning true ends the event here. Everything else goes to the base class, so the
        // heading otherwise behaves as usual. The frame stays visible from then on, as nothing
        // here hides it again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace setup
