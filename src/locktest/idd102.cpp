/*
 * Builds the card window in code and runs the library calls behind its buttons. The constructor
 * makes and wires the controls, then load() must run to fill in the times and the captions of the
 * language file. configure() has to succeed once before issue(), cancel() and read() can be
 * clicked. Each of these calls m_sdk on the window's own thread, so the window waits until the
 * library answers, and keeps the answer in SdkResult; an unreachable library gets a warning and
 * leaves SdkResult as it was.
 */
#include "locktest/idd102.h"

#include "locksdk/language.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace locktest {

// Serves as the objectName, so the title is looked up under "IDD102_Title".
const QString IDD102::Name = QStringLiteral("IDD102");

namespace {

template <class W>
W *placed(W *widget, const char *name, int left, int top, int width, int height)
{
    // The name is also the control's key in the language file; renaming a control loses its
    // caption there.
    widget->setObjectName(QString::fromLatin1(name));
    platform::setGeometryTwips(widget, left, top, width, height);
    return widget;
}

// A label that sizes itself to its caption, at its place.
QLabel *autoLabel(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(platform::twipsToPixels(left), platform::twipsToPixels(top));
    // The size fits the caption of this moment; after a change of text adjustSize() has to be
    // called again, as load() and clearMessages() do.
    label->adjustSize();
    return label;
}

} // namespace

// CustomizeWindowHint drops the default window buttons, so only the title and the close button
// remain.
IDD102::IDD102(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sdk(platform::programFolder())
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Demo"));
    setFont(QFont(QStringLiteral("宋体"), 12));
    setFixedSize(platform::twipsSize(9000, 5040));

    IDD102_1000 = placed(new QRadioButton(QStringLiteral("4-T57卡"), this), "IDD102_1000", 960, 360, 2295, 375);
    IDD102_1001 = placed(new QRadioButton(QStringLiteral("5-RF50卡"), this), "IDD102_1001", 4080, 360, 2415, 375);
    // Both radio buttons have the same parent, so Qt keeps them exclusive. setChecked() emits no
    // clicked, so CardType is still 0 after this.
    IDD102_1001->setChecked(true);
    IDD102_1002 = placed(new QPushButton(QStringLiteral("配置SDK"), this), "IDD102_1002", 6600, 360, 1815, 495);
    IDD102_1012 = placed(new QLabel(QStringLiteral("Please enter the Lock Number here, not the Room Number! "
                                                   "(Please refer to the help documents)"),
                                    this),
                         "IDD102_1012", 720, 960, 7800, 480);
    IDD102_1012->setWordWrap(true);
    IDD102_1013 = autoLabel(this, "IDD102_1013", QStringLiteral("门锁号"), 720, 1920);
    txtRoomNo = placed(new QLineEdit(QStringLiteral("001.002.028"), this), "txtRoomNo", 2160, 1920, 6255, 375);
    IDD102_1011 = placed(new QPushButton(QStringLiteral("入住时间"), this), "IDD102_1011", 720, 2640, 1215, 375);
    txtInTime = placed(new QLineEdit(this), "txtInTime", 2160, 2640, 6255, 375);
    IDD102_1014 = autoLabel(this, "IDD102_1014", QStringLiteral("预离时间"), 720, 3360);
    txtOutTime = placed(new QLineEdit(this), "txtOutTime", 2160, 3360, 6255, 375);
    IDD102_1003 = placed(new QPushButton(QStringLiteral("入    住"), this), "IDD102_1003", 1080, 4200, 1815, 495);
    IDD102_1005 = placed(new QPushButton(QStringLiteral("销   卡"), this), "IDD102_1005", 3600, 4200, 1815, 495);
    IDD102_1009 = placed(new QPushButton(QStringLiteral("读    卡"), this), "IDD102_1009", 6120, 4200, 1815, 495);
    // Off until configure() gets a 1; IDD102_1011 only writes the time and works from the start.
    for (QPushButton *b : {IDD102_1003, IDD102_1005, IDD102_1009})
        b->setEnabled(false);
    lblMsg = autoLabel(this, "lblMsg", QString(), 5880, 3960);
    lblMsg1 = autoLabel(this, "lblMsg1", QString(), 5880, 4320);
    lblMsg2 = autoLabel(this, "lblMsg2", QString(), 5880, 4680);
    lblMsg3 = autoLabel(this, "lblMsg3", QString(), 5880, 5040);
    lblCardNO = autoLabel(this, "lblCardNO", QString(), 960, 4680);

    connect(IDD102_1000, &QRadioButton::clicked, this, [this] {
        CardType = locksdk::CardTypeT57;
        IDD102_1001->setChecked(false);
    });
    connect(IDD102_1001, &QRadioButton::clicked, this, [this] {
        CardType = locksdk::CardTypeRF50;
        IDD102_1000->setChecked(false);
    });
    connect(IDD102_1002, &QPushButton::clicked, this, &IDD102::configure);
    connect(IDD102_1003, &QPushButton::clicked, this, &IDD102::issue);
    connect(IDD102_1005, &QPushButton::clicked, this, &IDD102::cancel);
    connect(IDD102_1009, &QPushButton::clicked, this, &IDD102::read);
    connect(IDD102_1011, &QPushButton::clicked, this, [this] { txtInTime->setText(locksdk::NowText()); });
}

void IDD102::load()
{
    IDD102_1000->setChecked(false);
    IDD102_1001->setChecked(true);
    txtInTime->setText(locksdk::NowText());
    txtOutTime->setText(locksdk::TomorrowNoon());
    // The path is set before the captions are read from it. The labels are measured again
    // afterwards, as their captions may have changed; IDD102_1012 is left out because it wraps
    // within a fixed size.
    locksdk::InitLanguageFilePath();
    locksdk::ApplyFormLanguage(this);
    for (QLabel *label : {IDD102_1013, IDD102_1014, lblMsg, lblMsg1, lblMsg2, lblMsg3, lblCardNO})
        label->adjustSize();
}

void IDD102::sayUnreachable(const platform::BindFailure &failure)
{
    // These words are built in, so they show even without a language file.
    if (failure.kind == platform::BindFailure::Kind::Function)
        platform::warning(QStringLiteral("LockSDK has no function ") + failure.function);
    else
        platform::warning(QStringLiteral("LockSDK not found: ") + failure.path);
}

void IDD102::clearMessages()
{
    for (QLabel *label : {lblMsg, lblMsg1, lblMsg2, lblMsg3}) {
        label->clear();
        label->adjustSize();
    }
}

void IDD102::configure()
{
    // Reads the radio buttons rather than relying on CardType, which a click sets: with the preset
    // choice left alone it goes from 0 to 5 here.
    if (IDD102_1000->isChecked())
        CardType = locksdk::CardTypeT57;
    else if (IDD102_1001->isChecked())
        CardType = locksdk::CardTypeRF50;
    const locksdk::LockCall call = m_sdk.TP_Configuration(CardType);
    // Without an answer the buttons keep the state they had.
    if (!call.reached()) {
        sayUnreachable(*call.failure);
        return;
    }
    SdkResult = call.result;
    locksdk::ShowLockSdkResult(SdkResult);
    // Once ready, the card buttons stay enabled for the rest of the run.
    if (SdkResult == 1)
        for (QPushButton *b : {IDD102_1003, IDD102_1005, IDD102_1009, IDD102_1011})
            b->setEnabled(true);
}

void IDD102::issue()
{
    clearMessages();
    // The texts go as typed: the library answers malformed ones itself.
    const locksdk::LockCall call =
        m_sdk.TP_MakeGuestCard(txtRoomNo->text(), txtInTime->text(), txtOutTime->text());
    if (!call.reached()) {
        sayUnreachable(*call.failure);
        return;
    }
    SdkResult = call.result;
    locksdk::ShowLockSdkResult(SdkResult);
}

void IDD102::cancel()
{
    clearMessages();
    // The card is cancelled at once, with no question asked first.
    const locksdk::LockCall call = m_sdk.TP_CancelCard();
    if (!call.reached()) {
        sayUnreachable(*call.failure);
        return;
    }
    SdkResult = call.result;
    locksdk::ShowLockSdkResult(SdkResult);
}

void IDD102::read()
{
    const locksdk::LockCall call = locksdk::ReadCardAndReport(m_sdk);
    if (!call.reached()) {
        sayUnreachable(*call.failure);
        return;
    }
    // ReadCardAndReport() has already shown the result or the card, so a ShowLockSdkResult() here
    // would give a second box.
    SdkResult = call.result;
}

} // namespace locktest
