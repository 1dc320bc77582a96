/*
 * Puts typed values straight through the Y8 encoder functions and shows what comes back. The
 * boxes, the binding of the library and the steps shared with the other Y8 window come from
 * GuardY8Window; the handlers here add the raw output and the wording of the results. Each handler
 * gives up quietly when its base-class helper returns nothing. Card data and result codes pass
 * through Module3, so a handler reads them right after its own call.
 */
#include "keycards/dleguardy8.h"

#include "keycards/eguard.h"
#include "keycards/eguardy8.h"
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

const QString DlEguardY8::Name = QStringLiteral("DlEguardY8");

namespace {

using platform::named;

const QChar CR(13);
const QChar LF(10);

// Takes an int, so the 16-bit results widen without loss and keep their sign: -2 becomes "-2".
QString number(int n)
{
    return QString::number(n);
}

} // namespace

// Controls are created before they are laid out, and laid out before they are connected. The
// frames come first because they are the parents of the controls inside them.
DlEguardY8::DlEguardY8(QWidget *parent) : GuardY8Window(Name, QStringLiteral("USB"), parent)
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    Frame1 = named(new QGroupBox(QStringLiteral("card info"), this), "Frame1");
    Combo2 = named(new QComboBox(Frame1), "Combo2");
    txtCoID = platform::field(Frame1, "txtCoID", QString());
    txtLockNo = platform::field(Frame1, "txtLockNo", QString());
    Text2 = platform::field(Frame1, "Text2", QString());
    Text3 = platform::field(Frame1, "Text3", QString());
    txtETime = platform::field(Frame1, "txtETime", QString());
    // Has to run before the rows below are filled: Option4, Option3 and cmdreset are placed there
    // but not assigned anywhere in this constructor.
    buildCardOptions(Frame1);
    auto *info = new QGridLayout(Frame1);
    // addRows returns the row to go on from, so the options and the reset button follow the
    // captioned boxes without a fixed row number.
    int row = addRows(info, Frame1,
                      {{"USB", Combo2},
                       {"COID", txtCoID},
                       {"Lockno", txtLockNo},
                       {"text2", Text2},
                       {"Text3", Text3},
                       {"end Time", txtETime}});
    info->addWidget(Option4, row++, 1);
    info->addWidget(Option3, row++, 1);
    info->addWidget(cmdreset, row, 1);

    Frame2 = named(new QGroupBox(QStringLiteral("最常用函数[base function]"), this), "Frame2");
    cmdbuzzer = platform::button(Frame2, "cmdbuzzer", QStringLiteral("BUZZER"));
    Command3 = platform::button(Frame2, "Command3", QStringLiteral("Check Card"));
    cmdwritecard = platform::button(Frame2, "cmdwritecard", QStringLiteral("WRITE"));
    Command7 = platform::button(Frame2, "Command7", QStringLiteral("Read"));
    Command2 = platform::button(Frame2, "Command2", QStringLiteral("[clearcard]"));
    auto *base = new QVBoxLayout(Frame2);
    for (QPushButton *b : {cmdbuzzer, Command3, cmdwritecard, Command7, Command2}) {
        // A twip is 1/1440 inch, so 735 twips ask for buttons about half an inch high.
        b->setMinimumHeight(platform::twipsToPixels(735));
        base->addWidget(b);
    }

    // "close" and "FLAG" belong to the window, beneath the frames.
    cmdExit = platform::button(this, "cmdExit", QStringLiteral("close"));
    Command1 = platform::button(this, "Command1", QStringLiteral("FLAG"));
    txtStrHex = platform::field(this, "txtStrHex", QString());
    txtStrHex->setEnabled(false);

    auto *left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(cmdExit, 0, Qt::AlignLeft);
    auto *right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(Command1, 0, Qt::AlignLeft);
    auto *frames = new QHBoxLayout;
    frames->addLayout(left, 1);
    frames->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addWidget(platform::label(this, QStringLiteral("卡数据[CardHexStr]：")));
    layout->addWidget(txtStrHex);
    resize(platform::twipsSize(13575, 6915));

    connect(cmdwritecard, &QPushButton::clicked, this, &DlEguardY8::writeCard);
    connect(Command7, &QPushButton::clicked, this, &DlEguardY8::readCard);
    connect(Command3, &QPushButton::clicked, this, &DlEguardY8::checkCard);
    connect(Command2, &QPushButton::clicked, this, &DlEguardY8::clearCard);
    connect(Command1, &QPushButton::clicked, this, &DlEguardY8::chipId);
    // Comes after all controls have been created. cmdbuzzer and cmdreset get no connection of
    // their own in this constructor.
    connectShared();
    // Closes this window only: the other windows may hold unsaved work.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

// Shows two messages for most results: first the values sent and the buffer, whatever the result,
// then a verdict chosen by the code.
void DlEguardY8::writeCard()
{
    const auto result = writeCardOfBoxes();
    if (!result)
        return;
    const auto &[card, st] = *result;
    const QString written = BufferText(module3().bufCard);
    platform::notice(QStringLiteral("usbflag : ") + number(card.usbflag) + QStringLiteral(" dlscoid : ")
                     + number(card.dlscoid) + QStringLiteral(" cardno : ") + number(card.cardno)
                     + QStringLiteral(" dai : ") + number(card.dai) + QStringLiteral(" llock : ") + number(card.llock)
                     + QStringLiteral(" etime : ") + card.etime + QStringLiteral(" lockid : ") + card.lockid
                     + QStringLiteral(" bufCard : ") + written);
    if (st == 0) {
        // The id is the start of the card data, 10 characters for usbflag 1 and 8 otherwise:
        // "1234567890AB" gives "1234567890" or "12345678". A shorter text is shown whole.
        platform::information(QStringLiteral("make card ok") + LF + QStringLiteral("id")
                              + written.left(card.usbflag == 1 ? 10 : 8));
    } else if (st == -1) {
        platform::critical(QStringLiteral("make card error, return error id= : ") + number(st) + CR);
    } else if (st == -2) {
        platform::critical(QStringLiteral("make card error, return error id : ") + number(st) + CR);
    } else if (st > 0) {
        // Positive codes end up here. A code below -2 matches no branch, so the values shown above
        // are its only report.
        platform::critical(QStringLiteral("make card error, return error id : ") + number(st));
    }
}

void DlEguardY8::readCard()
{
    const std::optional<std::int16_t> st = readGuestInfo();
    if (!st)
        return;
    const Module3 &m = module3();
    // The choice of text and icon is left to DiagnosticReadMessage, which may return nothing; then
    // no box appears.
    if (const auto message = DiagnosticReadMessage(*st, BufferText(m.bufInfo), BufferText(m.bufCard), usbflag()))
        platform::showMessage(message->text, QString(), message->icon);
}

// An empty return means there is no code to show, so this adds no message of its own.
void DlEguardY8::checkCard()
{
    if (const std::optional<std::int32_t> code = takeCardHotelCode({"Getcoidvy"}, QStringLiteral("readcard error")))
        platform::information(QStringLiteral("hotel coid ") + number(*code));
}

// Clears under the hotel code typed in the box, so that code is checked before the library is
// touched.
void DlEguardY8::clearCard()
{
    const std::optional<std::int32_t> code = hotelCode();
    if (!code)
        return;
    // Both functions are asked for up front, so a missing beeper function stops the work before
    // the card is erased.
    GuardY8Lock *l = lock({"CardErasevy", "Buzzervy"});
    if (!l)
        return;
    Module3 &m = module3();
    m.st = l->CardErasevy(usbflag(), *code, m.bufCard);
    // The box is refreshed before the result is tested, so a failed erase also shows the buffer.
    txtStrHex->setText(BufferText(m.bufCard));
    if (m.st != 0) {
        platform::information(QStringLiteral("clearcard error") + LF + QStringLiteral("return id") + number(m.st));
        return;
    }
    // The beep confirms success only; the failure branch has already returned.
    l->Buzzervy(usbflag(), 20);
    platform::information(QStringLiteral("clearcard ok ") + LF);
}

void DlEguardY8::chipId()
{
    GuardY8Lock *l = lock({"ReadCardID_T5557vy"});
    if (!l)
        return;
    Module3 &m = module3();
    // The id goes into a local zero-filled buffer, which leaves the shared card data and txtStrHex
    // as they were.
    QByteArray id(EguardBufferSize, '\0');
    m.st = l->ReadCardID_T5557vy(usbflag(), id);
    const QString text = BufferText(id);
    // The raw answer is shown for success and failure alike; the second box then gives the
    // verdict. With the first USB entry selected, success reads "---0GUID" followed by the id.
    platform::notice(QStringLiteral("st : ") + number(m.st) + QStringLiteral(" usbflag : ") + number(usbflag())
                     + QStringLiteral(" s : ") + text);
    if (m.st != 0)
        platform::warning(QStringLiteral("error id") + number(m.st));
    else
        platform::information(QStringLiteral("---") + number(Combo2->currentIndex()) + QStringLiteral("GUID") + text);
}

} // namespace keycards
