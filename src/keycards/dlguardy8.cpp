/*
 * Drives the everyday Y8 card window: a hand-off fills the read-only guest boxes, and the buttons
 * write, read or clear a card from them. Most of the encoder work is done by GuardY8Window, which
 * this class shares with the diagnostic window; the handlers here turn results into short messages
 * for the desk. Library answers land in Module3, and the handlers turn its buffers into text
 * straight after the call. A helper that returns nothing ends the handler without a further
 * message.
 */
#include "keycards/dlguardy8.h"

#include "keycards/eguard.h"
#include "keycards/eguardy8.h"
#include "keycards/headings.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace keycards {

const QString DlGuardY8::Name = QStringLiteral("DlGuardY8");

using platform::named;

// Builds the controls, arranges them in an upper guest area and a lower service area, then
// connects them. The hand-off handler is registered last, since apply() needs the boxes and the
// write button to exist.
DlGuardY8::DlGuardY8(QWidget *parent) : GuardY8Window(Name, QStringLiteral("Door Lock E-Guard Y8"), parent)
{
    // Everything lies on one sheet at its natural size, and the window shows
    // it whole: the part with the guest's card and its buttons on top, the
    // service controls below. It is small enough for any screen, so no
    // button has to be scrolled to.
    auto *sheet = new QWidget(this);

    Label1 = banner(sheet, "Label1", QStringLiteral("Door Lock E-Guard - Y8"),
                              sheet->font().pointSizeF() * 1.8);

    txtCoID = platform::readOnlyField(sheet, "txtCoID", QStringLiteral("0"));
    // Font and palette are copied, changed and set back, so the bold red on pale yellow applies to
    // the hotel code box alone.
    QFont codeFont = txtCoID->font();
    codeFont.setBold(true);
    txtCoID->setFont(codeFont);
    QPalette codeColours = txtCoID->palette();
    codeColours.setColor(QPalette::Base, QColor(255, 255, 192));
    codeColours.setColor(QPalette::Text, QColor(255, 0, 0));
    txtCoID->setPalette(codeColours);
    txtLockNo = platform::readOnlyField(sheet, "txtLockNo", QStringLiteral("-"));
    txtNama = platform::readOnlyField(sheet, "txtNama", QStringLiteral("-"));
    txtCi = platform::readOnlyField(sheet, "txtCi", QStringLiteral("-"));
    txtETime = platform::readOnlyField(sheet, "txtETime", QStringLiteral("-"));

    cmdwritecard = platform::button(sheet, "cmdwritecard", QStringLiteral("Write Card"));
    Command4 = platform::button(sheet, "Command4", QStringLiteral("Read Card"));
    Command2 = platform::button(sheet, "Command2", QStringLiteral("Clear Card"));
    Command12 = platform::button(sheet, "Command12", QStringLiteral("Keluar"));

    Frame1 = named(new QGroupBox(QStringLiteral("card info"), sheet), "Frame1");
    Combo2 = named(new QComboBox(Frame1), "Combo2");
    Text2 = platform::field(Frame1, "Text2", QString());
    Text3 = platform::field(Frame1, "Text3", QString());
    // Must come before the grid is filled, because Option4, Option3 and cmdreset are placed below
    // without being assigned in this constructor.
    buildCardOptions(Frame1);
    auto *info = new QGridLayout(Frame1);
    info->addWidget(platform::label(Frame1, QStringLiteral("USB")), 0, 0);
    info->addWidget(Combo2, 0, 1);
    info->addWidget(platform::label(Frame1, QStringLiteral("text2")), 1, 0);
    info->addWidget(Text2, 1, 1);
    info->addWidget(platform::label(Frame1, QStringLiteral("Text3")), 2, 0);
    info->addWidget(Text3, 2, 1);
    info->addWidget(Option4, 0, 2);
    info->addWidget(Option3, 1, 2);
    info->addWidget(cmdreset, 2, 2);

    txtStrHex = platform::field(sheet, "txtStrHex", QString());
    // Display only: the handlers put the card buffer here, and the user cannot type into it.
    txtStrHex->setEnabled(false);

    Frame2 = named(new QGroupBox(QStringLiteral("最常用函数[base function]"), sheet), "Frame2");
    cmdbuzzer = platform::button(Frame2, "cmdbuzzer", QStringLiteral("BUZZER"));
    Command7 = platform::button(Frame2, "Command7", QStringLiteral("info"));
    Command1 = platform::button(Frame2, "Command1", QStringLiteral("FLAG"));
    auto *base = new QVBoxLayout(Frame2);
    for (QPushButton *b : {cmdbuzzer, Command7, Command1})
        base->addWidget(b);

    // The opening area: the band, the hotel code above the guest's card and
    // the four everyday buttons.
    auto *opening = new QWidget(sheet);
    // The fixed size keeps the guest area the same whatever the service controls beneath it need.
    opening->setFixedSize(platform::twipsSize(9495, 3480));
    auto *openingLayout = new QVBoxLayout(opening);
    openingLayout->addWidget(Label1);
    auto *data = new QGridLayout;
    data->addWidget(txtCoID, 0, 0);
    // The last argument starts the captioned rows at row 1, because row 0 already holds the hotel
    // code box.
    addRows(data, opening, {{"Room No", txtLockNo}, {"Name", txtNama}, {"C/I Date", txtCi}, {"C/O Date", txtETime}}, 1);
    auto *everyday = new QVBoxLayout;
    for (QPushButton *b : {cmdwritecard, Command4, Command2, Command12})
        everyday->addWidget(b);
    auto *middle = new QHBoxLayout;
    middle->addLayout(data, 1);
    middle->addLayout(everyday);
    openingLayout->addLayout(middle);

    auto *below = new QGridLayout;
    auto *cardData = new QVBoxLayout;
    cardData->addWidget(Frame1);
    cardData->addWidget(platform::label(sheet, QStringLiteral("卡数据[CardHexStr]：")));
    cardData->addWidget(txtStrHex);
    below->addLayout(cardData, 0, 0);
    below->addWidget(Frame2, 0, 1, Qt::AlignBottom);
    auto *sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(opening);
    sheetLayout->addLayout(below);
    auto *windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(sheet);

    connect(cmdwritecard, &QPushButton::clicked, this, &DlGuardY8::writeCard);
    connect(Command4, &QPushButton::clicked, this, &DlGuardY8::readCard);
    connect(Command2, &QPushButton::clicked, this, &DlGuardY8::clearCard);
    connect(Command12, &QPushButton::clicked, this, &QWidget::close);
    // Needs the shared controls to exist, so it follows the layout. cmdbuzzer and cmdreset have no
    // connection of their own here.
    connectShared();
    connect(Command1, &QPushButton::clicked, this, &DlGuardY8::flag);
    connect(Command7, &QPushButton::clicked, this, &DlGuardY8::detail);

    onHandoff<handoffs::DlGuardY8Setup>([this](const handoffs::DlGuardY8Setup &setup) { apply(setup); });
}

// Only the fields present in the setup replace what the boxes show; the others keep their text,
// such as the "0" the hotel code box starts with.
void DlGuardY8::apply(const handoffs::DlGuardY8Setup &setup)
{
    setIfGiven(txtCi, setup.txtCi);
    setIfGiven(txtETime, setup.txtETime);
    setIfGiven(txtNama, setup.txtNama);
    setIfGiven(txtLockNo, setup.txtLockNo);
    setIfGiven(txtCoID, setup.txtCoID);
    // Nothing enables the button again while the window stays open.
    if (setup.disableWriteCard)
        cmdwritecard->setEnabled(false);
}

// Returns early when writeCardOfBoxes yields nothing, so no success or failure is claimed for a
// card that was not attempted. Otherwise the second part of the pair is the library result.
void DlGuardY8::writeCard()
{
    const auto result = writeCardOfBoxes();
    if (!result)
        return;
    // Every code other than 0 gets the same message; the diagnostic window is the one that shows
    // the number.
    if (result->second != 0) {
        // A card the library did not write is never passed over in silence.
        platform::notice(QStringLiteral("Write Card Failed"));
        return;
    }
    platform::notice(QStringLiteral("Write Card Success"));
}

// Works in two steps: take the hotel code from the card, then read the guest data. Both functions
// are named at the start although the second is used later, and without a code the second step is
// skipped.
void DlGuardY8::readCard()
{
    // The card's code replaces the caller's.
    if (takeCardHotelCode({"Getcoidvy", "GetGuestCardinfovy"}, QStringLiteral("readcard error ")))
        readGuestCard();
}

// The second half of readCard, run only once a hotel code has been taken from the card.
void DlGuardY8::readGuestCard()
{
    const std::optional<std::int16_t> st = readGuestInfo();
    if (!st)
        return;
    const Module3 &m = module3();
    // The result is passed on with both buffers, so GuestCardMessageY8 picks the text and icon for
    // failures as well as for good reads.
    const CardMessage message = GuestCardMessageY8(*st, BufferText(m.bufInfo), BufferText(m.bufCard));
    platform::showMessage(message.text, QString(), message.icon);
}

// Erases first and beeps only on success. Unlike the diagnostic window it never asks for the typed
// hotel code, so what the code box holds cannot stop a clear.
void DlGuardY8::clearCard()
{
    // Binding the beeper function along with the erase means that a missing one is reported before
    // the card is changed.
    GuardY8Lock *l = lock({"CardErasevy", "Buzzervy"});
    if (!l)
        return;
    Module3 &m = module3();
    // A guest card is cleared under hotel code 0, whatever the box holds.
    m.st = l->CardErasevy(usbflag(), 0, m.bufCard);
    // Set before the result is checked, so the card data box also follows a failed clear.
    txtStrHex->setText(BufferText(m.bufCard));
    if (m.st != 0) {
        platform::notice(QStringLiteral("Clear Card Failed "));
        return;
    }
    l->Buzzervy(usbflag(), 20);
    platform::notice(QStringLiteral("Clear Card Success"));
}

void DlGuardY8::flag()
{
    // Reads nothing: the chip id is read by the diagnostic window only.
    platform::information(QStringLiteral("---") + QString::number(Combo2->currentIndex())
                          + QStringLiteral("GUID号为："));
}

// Reads the guest data without first taking the hotel code from the card, as readCard does. A good
// read shows two boxes, the detailed text and then the ordinary guest text.
void DlGuardY8::detail()
{
    const std::optional<std::int16_t> st = readGuestInfo();
    if (!st)
        return;
    // The buffer is turned into text only after a result of 0, so data from an earlier read is not
    // shown as this card's.
    if (*st != 0) {
        platform::notice(QStringLiteral("Read Card Failed"));
        return;
    }
    // Taken once from the shared buffer, so both boxes describe the same read.
    const QString info = BufferText(module3().bufInfo);
    platform::information(GuestCardDetail(info, usbflag()));
    platform::notice(GuestCardText(info));
}

} // namespace keycards
