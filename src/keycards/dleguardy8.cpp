#include "keycards/dleguardy8.h"

#include "keycards/eguard.h"
#include "keycards/eguardy8.h"
#include "platform/controls.h"
#include "platform/dates.h"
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

const QString Incomplete = QStringLiteral(" Data kartu belum lengkap / salah ... ");
const QChar CR(13);
const QChar LF(10);

QString number(int n)
{
    return QString::number(n);
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    return platform::button(parent, name, QString::fromUtf8(caption));
}

} // namespace

DlEguardY8::DlEguardY8(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("USB"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    Frame1 = named(new QGroupBox(QStringLiteral("card info"), this), "Frame1");
    Combo2 = named(new QComboBox(Frame1), "Combo2");
    txtCoID = platform::field(Frame1, "txtCoID", QString());
    txtLockNo = platform::field(Frame1, "txtLockNo", QString());
    Text2 = platform::field(Frame1, "Text2", QString());
    Text3 = platform::field(Frame1, "Text3", QString());
    txtETime = platform::field(Frame1, "txtETime", QString());
    Option4 = named(new QRadioButton(QStringLiteral("可以开反锁 can open unlock"), Frame1), "Option4");
    Option3 = named(new QRadioButton(QStringLiteral("不能开反锁 can't open unlock"), Frame1), "Option3");
    cmdreset = button(Frame1, "cmdreset", "RESET");
    auto *info = new QGridLayout(Frame1);
    const std::pair<const char *, QWidget *> rows[] = {{"USB", Combo2},   {"COID", txtCoID},  {"Lockno", txtLockNo},
                                                       {"text2", Text2},  {"Text3", Text3},   {"end Time", txtETime}};
    int row = 0;
    for (const auto &[caption, control] : rows) {
        info->addWidget(platform::label(Frame1, QString::fromLatin1(caption)), row, 0);
        info->addWidget(control, row++, 1);
    }
    info->addWidget(Option4, row++, 1);
    info->addWidget(Option3, row++, 1);
    info->addWidget(cmdreset, row, 1);

    Frame2 = named(new QGroupBox(QStringLiteral("最常用函数[base function]"), this), "Frame2");
    cmdbuzzer = button(Frame2, "cmdbuzzer", "BUZZER");
    Command3 = button(Frame2, "Command3", "Check Card");
    cmdwritecard = button(Frame2, "cmdwritecard", "WRITE");
    Command7 = button(Frame2, "Command7", "Read");
    Command2 = button(Frame2, "Command2", "[clearcard]");
    auto *base = new QVBoxLayout(Frame2);
    for (QPushButton *b : {cmdbuzzer, Command3, cmdwritecard, Command7, Command2}) {
        b->setMinimumHeight(platform::twipsToPixels(735));
        base->addWidget(b);
    }

    // "close" and "FLAG" belong to the window, beneath the frames.
    cmdExit = button(this, "cmdExit", "close");
    Command1 = button(this, "Command1", "FLAG");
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
    connect(cmdbuzzer, &QPushButton::clicked, this, &DlEguardY8::buzzer);
    connect(cmdreset, &QPushButton::clicked, this, &DlEguardY8::reset);
    // Closes this window only: the other windows may hold unsaved work.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

DlEguardY8::~DlEguardY8() = default;

void DlEguardY8::load()
{
    Combo2->addItems({QStringLiteral("USB01"), QStringLiteral("USB02")});
    Combo2->setCurrentIndex(0);
    Text3->setText(QStringLiteral("0"));
    txtCoID->setText(QStringLiteral("0"));
    reset();
}

void DlEguardY8::reset()
{
    Text2->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("0"));
    txtLockNo->setText(QStringLiteral("010203"));
    txtETime->setText(platform::Clock::today().addDays(1).toString(QStringLiteral("yyyy/MM/dd")) +
                      QStringLiteral(" 14:00"));
    txtStrHex->clear();
    Option4->setChecked(true);
}

std::uint8_t DlEguardY8::usbflag() const
{
    return UsbFlag(Combo2->currentIndex());
}

GuardY8Lock *DlEguardY8::lock(std::initializer_list<const char *> functions)
{
    return ReachableGuardY8(this, m_lock, functions);
}

void DlEguardY8::writeCard()
{
    const std::optional<GuardY8Card> card = GuardY8CardFrom(usbflag(), txtCoID->text(), Text3->text(), Text2->text(),
                                                            Option4->isChecked(), txtETime->text(), txtLockNo->text());
    if (!card) {
        platform::notice(Incomplete);
        return;
    }
    GuardY8Lock *l = lock({"writeguestcardvy"});
    if (!l)
        return;
    Module3 &m = module3();
    m.st = l->writeguestcardvy(*card, m.bufCard);
    const QString written = BufferText(m.bufCard);
    txtStrHex->setText(written);
    platform::notice(QStringLiteral("usbflag : ") + number(card->usbflag) + QStringLiteral(" dlscoid : ")
                     + number(card->dlscoid) + QStringLiteral(" cardno : ") + number(card->cardno)
                     + QStringLiteral(" dai : ") + number(card->dai) + QStringLiteral(" llock : ") + number(card->llock)
                     + QStringLiteral(" etime : ") + card->etime + QStringLiteral(" lockid : ") + card->lockid
                     + QStringLiteral(" bufCard : ") + written);
    if (m.st == 0) {
        Text3->setText(number(NextCardNumber(card->cardno)));
        platform::information(QStringLiteral("make card ok") + LF + QStringLiteral("id")
                              + written.left(card->usbflag == 1 ? 10 : 8));
    } else if (m.st == -1) {
        platform::critical(QStringLiteral("make card error, return error id= : ") + number(m.st) + CR);
    } else if (m.st == -2) {
        platform::critical(QStringLiteral("make card error, return error id : ") + number(m.st) + CR);
    } else if (m.st > 0) {
        platform::critical(QStringLiteral("make card error, return error id : ") + number(m.st));
    }
}

void DlEguardY8::readCard()
{
    const std::optional<std::int32_t> code = WholeLong(txtCoID->text());
    if (!code) {
        platform::notice(Incomplete);
        return;
    }
    GuardY8Lock *l = lock({"GetGuestCardinfovy"});
    if (!l)
        return;
    Module3 &m = module3();
    m.st = l->GetGuestCardinfovy(usbflag(), *code, m.bufCard, m.bufInfo);
    txtStrHex->setText(BufferText(m.bufCard));
    if (const auto message =
            DiagnosticReadMessage(m.st, BufferText(m.bufInfo), BufferText(m.bufCard), usbflag()))
        platform::showMessage(message->text, QString(), message->icon);
}

void DlEguardY8::checkCard()
{
    GuardY8Lock *l = lock({"Getcoidvy"});
    if (!l)
        return;
    Module3 &m = module3();
    QByteArray cardId(CardIdSize, '\0');
    const std::int32_t found = l->Getcoidvy(usbflag(), cardId);
    m.st = static_cast<std::int16_t>(found);
    // Tested whole: a result beyond 16 bits is no card either.
    if (found != 0) {
        platform::warning(QStringLiteral("readcard error") + number(found));
        return;
    }
    const std::optional<std::int32_t> code = GuardY8HotelCode(BufferText(cardId), usbflag());
    if (!code) {
        platform::notice(QStringLiteral("Read Card Failed"));
        return;
    }
    txtCoID->setText(number(*code));
    platform::information(QStringLiteral("hotel coid ") + number(*code));
}

void DlEguardY8::clearCard()
{
    const std::optional<std::int32_t> code = WholeLong(txtCoID->text());
    if (!code) {
        platform::notice(Incomplete);
        return;
    }
    GuardY8Lock *l = lock({"CardErasevy", "Buzzervy"});
    if (!l)
        return;
    Module3 &m = module3();
    m.st = l->CardErasevy(usbflag(), *code, m.bufCard);
    txtStrHex->setText(BufferText(m.bufCard));
    if (m.st != 0) {
        platform::information(QStringLiteral("clearcard error") + LF + QStringLiteral("return id") + number(m.st));
        return;
    }
    l->Buzzervy(usbflag(), 20);
    platform::information(QStringLiteral("clearcard ok ") + LF);
}

void DlEguardY8::chipId()
{
    GuardY8Lock *l = lock({"ReadCardID_T5557vy"});
    if (!l)
        return;
    Module3 &m = module3();
    QByteArray id(EguardBufferSize, '\0');
    m.st = l->ReadCardID_T5557vy(usbflag(), id);
    const QString text = BufferText(id);
    platform::notice(QStringLiteral("st : ") + number(m.st) + QStringLiteral(" usbflag : ") + number(usbflag())
                     + QStringLiteral(" s : ") + text);
    if (m.st != 0)
        platform::warning(QStringLiteral("error id") + number(m.st));
    else
        platform::information(QStringLiteral("---") + number(Combo2->currentIndex()) + QStringLiteral("GUID") + text);
}

void DlEguardY8::buzzer()
{
    if (GuardY8Lock *l = lock({"Buzzervy"}))
        l->Buzzervy(usbflag(), 20);
}

} // namespace keycards
