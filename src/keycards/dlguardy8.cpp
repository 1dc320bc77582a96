#include "keycards/dlguardy8.h"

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

const QString DlGuardY8::Name = QStringLiteral("DlGuardY8");

namespace {

using platform::named;

const QString Incomplete = QStringLiteral(" Data kartu belum lengkap / salah ... ");

QLineEdit *lockedBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = named(new QLineEdit(text, parent), name);
    box->setReadOnly(true);
    return box;
}

QLineEdit *box(QWidget *parent, const char *name)
{
    return named(new QLineEdit(parent), name);
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    return platform::button(parent, name, QString::fromUtf8(caption));
}

} // namespace

DlGuardY8::DlGuardY8(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Door Lock E-Guard Y8"));

    // Everything lies on one sheet at its natural size; the window opens on
    // the part of it with the guest's card, the service controls below and
    // to the right come into view when the user enlarges the window.
    auto *sheet = new QWidget(this);

    Label1 = named(new QLabel(QStringLiteral("Door Lock E-Guard - Y8"), sheet), "Label1");
    QFont banner = Label1->font();
    banner.setBold(true);
    banner.setPointSizeF(banner.pointSizeF() * 1.8);
    Label1->setFont(banner);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    QPalette bandColours = Label1->palette();
    bandColours.setColor(QPalette::Window, QColor(64, 64, 64));
    bandColours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    Label1->setPalette(bandColours);

    txtCoID = lockedBox(sheet, "txtCoID", QStringLiteral("0"));
    QFont codeFont = txtCoID->font();
    codeFont.setBold(true);
    txtCoID->setFont(codeFont);
    QPalette codeColours = txtCoID->palette();
    codeColours.setColor(QPalette::Base, QColor(255, 255, 192));
    codeColours.setColor(QPalette::Text, QColor(255, 0, 0));
    txtCoID->setPalette(codeColours);
    txtLockNo = lockedBox(sheet, "txtLockNo", QStringLiteral("-"));
    txtNama = lockedBox(sheet, "txtNama", QStringLiteral("-"));
    txtCi = lockedBox(sheet, "txtCi", QStringLiteral("-"));
    txtETime = lockedBox(sheet, "txtETime", QStringLiteral("-"));

    cmdwritecard = button(sheet, "cmdwritecard", "Write Card");
    Command4 = button(sheet, "Command4", "Read Card");
    Command2 = button(sheet, "Command2", "Clear Card");
    Command12 = button(sheet, "Command12", "Keluar");

    Frame1 = named(new QGroupBox(QStringLiteral("card info"), sheet), "Frame1");
    Combo2 = named(new QComboBox(Frame1), "Combo2");
    Text2 = box(Frame1, "Text2");
    Text3 = box(Frame1, "Text3");
    Option4 = named(new QRadioButton(QStringLiteral("可以开反锁 can open unlock"), Frame1), "Option4");
    Option3 = named(new QRadioButton(QStringLiteral("不能开反锁 can't open unlock"), Frame1), "Option3");
    cmdreset = button(Frame1, "cmdreset", "RESET");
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

    txtStrHex = box(sheet, "txtStrHex");
    txtStrHex->setEnabled(false);

    Frame2 = named(new QGroupBox(QStringLiteral("最常用函数[base function]"), sheet), "Frame2");
    cmdbuzzer = button(Frame2, "cmdbuzzer", "BUZZER");
    Command7 = button(Frame2, "Command7", "info");
    Command1 = button(Frame2, "Command1", "FLAG");
    auto *base = new QVBoxLayout(Frame2);
    for (QPushButton *b : {cmdbuzzer, Command7, Command1})
        base->addWidget(b);

    // The opening area: the band, the hotel code above the guest's card and
    // the four everyday buttons.
    auto *opening = new QWidget(sheet);
    opening->setFixedSize(platform::twipsSize(9495, 3480));
    auto *openingLayout = new QVBoxLayout(opening);
    openingLayout->addWidget(Label1);
    auto *data = new QGridLayout;
    data->addWidget(txtCoID, 0, 0);
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"Room No", txtLockNo}, {"Name", txtNama}, {"C/I Date", txtCi}, {"C/O Date", txtETime}};
    int row = 1;
    for (const auto &[caption, field] : rows) {
        data->addWidget(platform::label(opening, QString::fromLatin1(caption)), row, 0);
        data->addWidget(field, row++, 1);
    }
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
    sheet->adjustSize();
    resize(platform::twipsSize(9495, 3480));

    connect(cmdwritecard, &QPushButton::clicked, this, &DlGuardY8::writeCard);
    connect(Command4, &QPushButton::clicked, this, &DlGuardY8::readCard);
    connect(Command2, &QPushButton::clicked, this, &DlGuardY8::clearCard);
    connect(Command12, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdreset, &QPushButton::clicked, this, &DlGuardY8::reset);
    connect(Command1, &QPushButton::clicked, this, &DlGuardY8::flag);
    connect(cmdbuzzer, &QPushButton::clicked, this, &DlGuardY8::buzzer);
    connect(Command7, &QPushButton::clicked, this, &DlGuardY8::detail);

    onHandoff<handoffs::DlGuardY8Setup>([this](const handoffs::DlGuardY8Setup &setup) { apply(setup); });
}

DlGuardY8::~DlGuardY8() = default;

void DlGuardY8::load()
{
    Combo2->addItems({QStringLiteral("USB01"), QStringLiteral("USB02")});
    Combo2->setCurrentIndex(0);
    Text3->setText(QStringLiteral("0"));
    txtCoID->setText(QStringLiteral("0"));
    reset();
}

void DlGuardY8::reset()
{
    Text2->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("0"));
    txtLockNo->setText(QStringLiteral("010203"));
    txtETime->setText(platform::Clock::today().addDays(1).toString(QStringLiteral("yyyy/MM/dd")) +
                      QStringLiteral(" 14:00"));
    txtStrHex->clear();
    Option4->setChecked(true);
}

void DlGuardY8::apply(const handoffs::DlGuardY8Setup &setup)
{
    if (setup.txtCi)
        txtCi->setText(*setup.txtCi);
    if (setup.txtETime)
        txtETime->setText(*setup.txtETime);
    if (setup.txtNama)
        txtNama->setText(*setup.txtNama);
    if (setup.txtLockNo)
        txtLockNo->setText(*setup.txtLockNo);
    if (setup.txtCoID)
        txtCoID->setText(*setup.txtCoID);
    // Nothing enables the button again while the window stays open.
    if (setup.disableWriteCard)
        cmdwritecard->setEnabled(false);
}

std::uint8_t DlGuardY8::usbflag() const
{
    return UsbFlag(Combo2->currentIndex());
}

GuardY8Lock *DlGuardY8::lock(std::initializer_list<const char *> functions)
{
    return ReachableGuardY8(this, m_lock, functions);
}

void DlGuardY8::writeCard()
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
    txtStrHex->setText(BufferText(m.bufCard));
    if (m.st != 0) {
        // A card the library did not write is never passed over in silence.
        platform::notice(QStringLiteral("Write Card Failed"));
        return;
    }
    Text3->setText(QString::number(NextCardNumber(card->cardno)));
    platform::notice(QStringLiteral("Write Card Success"));
}

void DlGuardY8::readCard()
{
    GuardY8Lock *l = lock({"Getcoidvy", "GetGuestCardinfovy"});
    if (!l)
        return;
    Module3 &m = module3();
    QByteArray cardId(CardIdSize, '\0');
    const std::int32_t found = l->Getcoidvy(usbflag(), cardId);
    m.st = static_cast<std::int16_t>(found);
    // Tested whole: a result beyond 16 bits is no card either.
    if (found != 0) {
        platform::warning(QStringLiteral("readcard error ") + QString::number(found));
        return;
    }
    const std::optional<std::int32_t> code = GuardY8HotelCode(BufferText(cardId), usbflag());
    if (!code) {
        platform::notice(QStringLiteral("Read Card Failed"));
        return;
    }
    // The card's code replaces the caller's; later writes use it.
    txtCoID->setText(QString::number(*code));
    readGuestCard();
}

void DlGuardY8::readGuestCard()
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
    const CardMessage message = GuestCardMessageY8(m.st, BufferText(m.bufInfo), BufferText(m.bufCard));
    platform::showMessage(message.text, QString(), message.icon);
}

void DlGuardY8::clearCard()
{
    GuardY8Lock *l = lock({"CardErasevy", "Buzzervy"});
    if (!l)
        return;
    Module3 &m = module3();
    // A guest card is cleared under hotel code 0, whatever the box holds.
    m.st = l->CardErasevy(usbflag(), 0, m.bufCard);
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

void DlGuardY8::buzzer()
{
    if (GuardY8Lock *l = lock({"Buzzervy"}))
        l->Buzzervy(usbflag(), 20);
}

void DlGuardY8::detail()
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
    if (m.st != 0) {
        platform::notice(QStringLiteral("Read Card Failed"));
        return;
    }
    const QString info = BufferText(m.bufInfo);
    platform::information(GuestCardDetail(info, usbflag()));
    platform::notice(GuestCardText(info));
}

} // namespace keycards
