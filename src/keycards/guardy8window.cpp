/*
 * Runs the card actions shared by the E-Guard Y8 windows: arguments come from the boxes, lock()
 * supplies the library, and the outcome goes back into the boxes. The library object is made at
 * first use and stays in m_lock for later calls. Card results and the write and read buffers are
 * left in the object module3() returns, where they can still be read after a helper has returned.
 * The control pointers must be set before connectShared(), load() or an action runs.
 */
#include "keycards/guardy8window.h"

#include "keycards/eguard.h"
#include "keycards/eguardy8.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace keycards {

// Defined here because the header only forward-declares GuardY8Lock, and unique_ptr needs the
// complete type to delete it.
GuardY8Window::~GuardY8Window() = default;

void GuardY8Window::buildCardOptions(QWidget *frame)
{
    Option4 = platform::named(new QRadioButton(QStringLiteral("可以开反锁 can open unlock"), frame), "Option4");
    Option3 = platform::named(new QRadioButton(QStringLiteral("不能开反锁 can't open unlock"), frame), "Option3");
    cmdreset = platform::button(frame, "cmdreset", QStringLiteral("RESET"));
}

void GuardY8Window::connectShared()
{
    connect(cmdreset, &QPushButton::clicked, this, &GuardY8Window::reset);
    connect(cmdbuzzer, &QPushButton::clicked, this, &GuardY8Window::buzzer);
}

void GuardY8Window::load()
{
    Combo2->addItems({QStringLiteral("USB01"), QStringLiteral("USB02")});
    Combo2->setCurrentIndex(0);
    Text3->setText(QStringLiteral("0"));
    txtCoID->setText(QStringLiteral("0"));
    reset();
}

void GuardY8Window::reset()
{
    Text2->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("0"));
    txtLockNo->setText(QStringLiteral("010203"));
    // Taken from the clock at each RESET, so a window left open past midnight gets the new day: on
    // 2024/12/31 the box reads "2025/01/01 14:00".
    txtETime->setText(platform::Clock::today().addDays(1).toString(QStringLiteral("yyyy/MM/dd")) +
                      QStringLiteral(" 14:00"));
    txtStrHex->clear();
    Option4->setChecked(true);
}

std::uint8_t GuardY8Window::usbflag() const
{
    return UsbFlag(Combo2->currentIndex());
}

GuardY8Lock *GuardY8Window::lock(std::initializer_list<const char *> functions)
{
    return ReachableGuardY8(this, m_lock, functions);
}


std::optional<std::int32_t> GuardY8Window::hotelCode() const
{
    const std::optional<std::int32_t> code = WholeLong(txtCoID->text());
    if (!code)
        platform::notice(Incomplete);
    return code;
}

std::optional<std::pair<GuardY8Card, std::int16_t>> GuardY8Window::writeCardOfBoxes()
{
    // The boxes are converted before the library is asked for, so incomplete data is refused
    // without loading anything.
    const std::optional<GuardY8Card> card = GuardY8CardFrom(usbflag(), txtCoID->text(), Text3->text(), Text2->text(),
                                                            Option4->isChecked(), txtETime->text(), txtLockNo->text());
    if (!card) {
        platform::notice(Incomplete);
        return std::nullopt;
    }
    GuardY8Lock *l = lock({"writeguestcardvy"});
    if (!l)
        return std::nullopt;
    Module3 &m = module3();
    m.st = l->writeguestcardvy(*card, m.bufCard);
    txtStrHex->setText(BufferText(m.bufCard));
    // Counts on from the number that was written, not from the box, and only on success: a failed
    // write with card number 7 leaves 7 for the retry, a good one shows 8.
    if (m.st == 0)
        Text3->setText(QString::number(NextCardNumber(card->cardno)));
    return std::pair(*card, m.st);
}

std::optional<std::int16_t> GuardY8Window::readGuestInfo()
{
    const std::optional<std::int32_t> code = hotelCode();
    if (!code)
        return std::nullopt;
    GuardY8Lock *l = lock({"GetGuestCardinfovy"});
    if (!l)
        return std::nullopt;
    Module3 &m = module3();
    m.st = l->GetGuestCardinfovy(usbflag(), *code, m.bufCard, m.bufInfo);
    txtStrHex->setText(BufferText(m.bufCard));
    return m.st;
}

std::optional<std::int32_t> GuardY8Window::takeCardHotelCode(std::initializer_list<const char *> functions,
                                                             const QString &noCardText)
{
    GuardY8Lock *l = lock(functions);
    if (!l)
        return std::nullopt;
    QByteArray cardId(CardIdSize, '\0');
    const std::int32_t found = l->Getcoidvy(usbflag(), cardId);
    // Module3 keeps 16 bits, so a result of 65536 is stored as 0; the test below therefore looks
    // at found and not at st.
    module3().st = static_cast<std::int16_t>(found);
    // Tested whole: a result beyond 16 bits is no card either.
    if (found != 0) {
        platform::warning(noCardText + QString::number(found));
        return std::nullopt;
    }
    const std::optional<std::int32_t> code = GuardY8HotelCode(BufferText(cardId), usbflag());
    if (!code) {
        platform::notice(QStringLiteral("Read Card Failed"));
        return std::nullopt;
    }
    // Reached only with a decoded code, so a failed reading leaves the previous hotel code in the
    // box.
    txtCoID->setText(QString::number(*code));
    return code;
}

void GuardY8Window::buzzer()
{
    if (GuardY8Lock *l = lock({"Buzzervy"}))
        l->Buzzervy(usbflag(), 20);
}

} // namespace keycards
