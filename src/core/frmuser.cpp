/*
 * Draws the login window and takes the user from a typed name and password to the running program.
 * load() opens the database, then Command1_Click() has checkLogin() judge the entries and either
 * explains the refusal or passes the result to succeed(). That reads the settings switches, fills
 * the login state, shows the dashboard and the main window and closes the login. m_granted tells
 * closeEvent() whether the close follows a granted login; without it, closing ends the program.
 */
#include "core/frmuser.h"

#include "core/connection.h"
#include "core/login.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "platform/buttonlook.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/splash.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace core {

namespace {
using platform::texts::Pesan;
} // namespace

// The window registry finds the login by this name; frmFirstUser passes it to show().
const QString frmuser::Name = QStringLiteral("frmuser");

frmuser::frmuser(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Login"));
    // Without a frame there is no title bar to close it by, so Cancel is the way out on the window
    // itself; a close from the window system still reaches closeEvent().
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    platform::resizeTwips(this, 4140, 4260);

    const QFont labelFont = platform::layoutFont(QStringLiteral("Arial"), 12, true);
    const QFont buttonFont = platform::layoutFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    // The transparent background lets the gradient from paintEvent() show behind the captions.
    const QString labelStyle =
        QStringLiteral("color: %1; background: transparent;").arg(platform::bgrColor(0x00404040).name());
    const QString boxStyle = QStringLiteral("background: %1;").arg(platform::bgrColor(0x00C0FFFF).name());
    // Written with a selector because another rule is appended: a Qt style sheet cannot mix bare
    // declarations with rules.
    const QString buttonStyle =
        QStringLiteral("QPushButton { background: %1; }").arg(platform::bgrColor(0x00FF8080).name()) +
        platform::disabledButtonRule();

    Label1 = new QLabel(QStringLiteral("User Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(labelFont);
    Label1->setStyleSheet(labelStyle);
    platform::setGeometryTwips(Label1, 360, 1560, 3420, 300);

    txtuser = new QLineEdit(this);
    txtuser->setObjectName(QStringLiteral("txtuser"));
    txtuser->setMaxLength(UserNameMaxLength);
    txtuser->setStyleSheet(boxStyle);
    platform::setGeometryTwips(txtuser, 360, 1890, 3420, 375);

    Label2 = new QLabel(QStringLiteral("Password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(labelFont);
    Label2->setStyleSheet(labelStyle);
    platform::setGeometryTwips(Label2, 360, 2400, 3420, 300);

    txtpassword = new QLineEdit(this);
    txtpassword->setObjectName(QStringLiteral("txtpassword"));
    txtpassword->setMaxLength(PasswordMaxLength);
    txtpassword->setEchoMode(QLineEdit::Password);
    // The password shows as "*", whatever the style's own mask character.
    txtpassword->setStyleSheet(boxStyle + QStringLiteral(" lineedit-password-character: 42;"));
    platform::setGeometryTwips(txtpassword, 360, 2730, 3420, 375);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {Command1, Command2}) {
        b->setFont(buttonFont);
        b->setStyleSheet(buttonStyle);
        b->setAutoDefault(false);
    }
    // In twips the pair is centred in the 4140 wide window: 600 left, 1335 for OK, a gap of 270,
    // 1335 for Cancel and 600 right.
    platform::setGeometryTwips(Command1, 600, 3480, 1335, 435);
    platform::setGeometryTwips(Command2, 2205, 3480, 1335, 435);

    setTabOrder(txtuser, txtpassword);
    setTabOrder(txtpassword, Command1);
    setTabOrder(Command1, Command2);

    // The password box is left out of enterMovesOn() because Enter there submits the login through
    // returnPressed.
    platform::EntryKeys::of(this).enterMovesOn({txtuser}).selectOnFocus({txtuser, txtpassword});
    connect(txtpassword, &QLineEdit::returnPressed, this, &frmuser::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, &frmuser::Command2_Click);
}

void frmuser::load()
{
    // Comes first because Command1_Click() takes its connection from hotelDb().
    OpenHotelDatabase();
    platform::showSplash(platform::SplashMode::StartUp);
    txtuser->setFocus();
}

void frmuser::Command1_Click()
{
    // Any failure of the check (the database, the password library) is
    // reported and leaves the login window waiting for another try.
    LoginResult result;
    // When the check fails with an error, result still holds its default EmptyFields, so the
    // return keeps a false message about empty boxes from appearing.
    if (!platform::guarded(this, [&] { result = checkLogin(hotelDb(), txtuser->text(), txtpassword->text()); }))
        return;
    switch (result.outcome) {
    case LoginOutcome::EmptyFields:
        platform::beep();
        platform::information(result.message, Pesan, this);
        txtuser->setFocus();
        return;
    case LoginOutcome::NotRegistered:
        platform::notice(result.message, Pesan, this);
        txtuser->setFocus();
        platform::selectWholeText(txtuser);
        return;
    case LoginOutcome::WrongPassword:
        platform::notice(result.message, Pesan, this);
        txtpassword->setFocus();
        platform::selectWholeText(txtpassword);
        return;
    case LoginOutcome::Granted:
        succeed(result);
        return;
    }
}

void frmuser::succeed(const LoginResult &granted)
{
    SettingsSwitches switches;
    // Read before any login state is written or window shown, so a failure here leaves the login
    // window as it was.
    if (!platform::guarded(this, [&] { switches = readSettingsSwitches(hotelDb()); }))
        return;
    platform::WindowRegistry &reg = platform::windows();
    QWidget *main = reg.get(MDIForm1::Name);
    completeLogin(txtuser->text(), switches, granted);
    // Shown after completeLogin(), so the rights are in place when the dashboard appears.
    reg.show(Menu::Name);
    if (QMdiSubWindow *frame = reg.frameOf(Menu::Name))
        frame->showMaximized();
    if (main) {
        // Its place when the user restores it.
        platform::centreOnScreen(main);
        main->showMaximized();
    }
    // Set before close(), since closeEvent() runs inside it and would otherwise end the program
    // right after a good login.
    m_granted = true;
    close();
}

void frmuser::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_granted)
        platform::endProgram(0);
}

void frmuser::Command2_Click()
{
    platform::endProgram(0);
}

void frmuser::paintEvent(QPaintEvent *)
{
    // The login's background picture: a soft band of the program's colours.
    QPainter p(this);
    // At the designed height of 4260 twips the middle stop at 0.3 falls at 1278, between the
    // title, whose box ends at 900, and Label1 at 1560.
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, platform::bgrColor(0x00800080));
    g.setColorAt(0.3, platform::bgrColor(0x00FFC0FF));
    g.setColorAt(1, QColor(Qt::white));
    p.fillRect(rect(), g);
    p.setPen(QColor(Qt::white));
    p.setFont(platform::layoutFont(QStringLiteral("Arial"), 16, true));
    p.drawText(QRect(0, platform::twipsToPixels(300), width(), platform::twipsToPixels(600)), Qt::AlignCenter,
               QStringLiteral("Corvantis Hotel"));
}

} // namespace core
