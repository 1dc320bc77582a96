#include "core/mdiform1.h"

#include "core/connection.h"
#include "core/hotelname.h"
#include "core/loginstate.h"
#include "core/menutree.h"
#include "core/shell.h"
#include "handoffs/adeposit.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/daftartravel.h"
#include "handoffs/database.h"
#include "handoffs/denah.h"
#include "handoffs/pospendapatan.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/splash.h"
#include "platform/texts.h"
#include "platform/totalbox.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

namespace {

using platform::texts::Pesan;

// The type of the hotel's name in the band, and the smallest it shrinks to.
constexpr double NameSize = 18;
constexpr double SmallestNameSize = 8;

// Shows the hotel's name in its box in the band: in the band's type when it
// fits, else in the largest smaller size that fits, so a long name never
// runs over the logo or the date and clock beside it. A name too long even
// at the smallest size ends in an ellipsis; the whole name is its tip.
void showHotelName(QLabel *box, const QString &nama)
{
    const int room = box->contentsRect().width() - 2 * box->margin();
    double size = NameSize;
    QFont font = platform::layoutFont(QStringLiteral("Arial Black"), size, true);
    while (size > SmallestNameSize && QFontMetrics(font).horizontalAdvance(nama) > room) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    box->setFont(font);
    box->setText(QFontMetrics(font).elidedText(nama, Qt::ElideRight, room));
    box->setToolTip(nama);
}

// A caption on a painted band: in the given type and colour, centred
// upright, the band showing through around its letters.
QLabel *bandCaption(QWidget *band, const char *name, const QString &text, const QFont &font, const QColor &colour,
                    Qt::Alignment alignment)
{
    QLabel *l = platform::label(band, text, name);
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return l;
}

// The type of the user's name in the band, and the smallest it shrinks to.
constexpr double UserNameSize = 9.75;
constexpr double SmallestUserNameSize = 6;

// Shows the user's name whole in its box: in the band's type when it fits,
// else in the largest smaller size that fits (a name of full length in the
// widest letters needs about four fifths of it).
void showUserName(QLineEdit *box, const QString &name)
{
    QFont font = platform::layoutFont(QStringLiteral("MS Sans Serif"), UserNameSize, true);
    box->setFont(font);
    double size = UserNameSize;
    while (size > SmallestUserNameSize && platform::widthToShowWhole(box, name) > box->width()) {
        size -= 0.25;
        font.setPointSizeF(size);
        box->setFont(font);
    }
    box->setText(name);
    box->setCursorPosition(0);
}

} // namespace

const QString MDIForm1::Name = QStringLiteral("MDIForm1");

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(Name);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(platform::twipsToPixels(1095));
    // The band's captions and date box are placed across its whole width.
    Picture1->setMinimumWidth(platform::twipsToPixels(12015));
    platform::fillBackground(Picture1, platform::bgrColor(0x00800080));

    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFont(platform::layoutFont(QStringLiteral("Arial Black"), 14, true));
    Image1->setText(QStringLiteral("CH"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setStyleSheet(QStringLiteral("color: %1; border: 2px solid %1; background: transparent;")
                              .arg(platform::bgrColor(0x00FFC0FF).name()));
    platform::setGeometryTwips(Image1, 120, 240, 1200, 735);

    const QColor nameColour = platform::bgrColor(0x00FFC0FF);
    const QColor smallColour = platform::bgrColor(0x00C0C0FF);
    Label4 = bandCaption(Picture1, "Label4", QString(),
                         platform::layoutFont(QStringLiteral("Arial Black"), NameSize, true), nameColour,
                         Qt::AlignHCenter);
    // Between the logo and the column of date, clock and user, so that a
    // long name shrinks there instead of running over them.
    platform::setGeometryTwips(Label4, 1440, 120, 7320, 615);
    Label5 = bandCaption(Picture1, "Label5", QStringLiteral("Hotel Information System"),
                         platform::layoutFont(QStringLiteral("Arial"), 11.25, true), nameColour, Qt::AlignHCenter);
    platform::setGeometryTwips(Label5, 0, 720, 12015, 255);
    const QFont small = platform::layoutFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    Label3 = bandCaption(Picture1, "Label3", QString(), small, smallColour, Qt::AlignRight);
    platform::setGeometryTwips(Label3, 8880, 120, 3015, 255);
    Label2 = bandCaption(Picture1, "Label2", QString(), small, smallColour, Qt::AlignRight);
    platform::setGeometryTwips(Label2, 10200, 360, 1695, 255);
    Label1 = bandCaption(Picture1, "Label1", QStringLiteral("User : "), small, smallColour, Qt::AlignLeft);
    platform::setGeometryTwips(Label1, 9960, 600, 960, 255);
    Label1->hide();

    Text2 = new QLineEdit(QStringLiteral("Text2"), Picture1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setFrame(false);
    Text2->setFocusPolicy(Qt::NoFocus);
    Text2->setAlignment(Qt::AlignRight);
    Text2->setFont(platform::layoutFont(QStringLiteral("MS Sans Serif"), UserNameSize, true));
    Text2->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                             .arg(platform::bgrColor(0x00800080).name(), platform::bgrColor(0x00C0C0FF).name()));
    // As wide as the date above it, ending where the clock ends: a user name
    // of full length (20 characters) shows whole, set smaller where it must.
    platform::setGeometryTwips(Text2, 8880, 600, 3015, 285);
    // The hidden caption still names the box for assistive technology; the
    // logo beside the band's other captions names nothing.
    Label1->setBuddy(Text2);

    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(platform::bgrColor(0x8000000C));
    // The dashboard stays maximised for the whole run. Without this, a
    // window opened in the area takes over the maximised state and the
    // dashboard falls back to its empty normal size, for good.
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    layout->addWidget(Picture1);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);
    platform::windows().setHost(mdiArea);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MDIForm1::Timer1_Timer);

    buildMenu();
    connect(&LoginState::instance(), &LoginState::changed, this, &MDIForm1::refresh);
    // A saved hotel identity renames the band at once.
    connect(&HotelName::instance(), &HotelName::renamed, Label4,
            [this](const QString &nama) { showHotelName(Label4, nama); });
}

void MDIForm1::load()
{
    setWindowTitle(QStringLiteral("Corvantis Hotel"));
    try {
        showHotelName(Label4, hotelNameForBand(hotelDb()));
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e);
    }
    Label3->setText(platform::longDateText(platform::Clock::today()));
    Timer1->start();
    refresh();
}

void MDIForm1::buildMenu()
{
    QHash<QString, QMenu *> menus;
    for (const MenuItem &item : menuTree()) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromLatin1(item.caption);
        const bool isSubmenu = !item.window && name != QLatin1String("ro") && name != QLatin1String("kl");
        QAction *action = nullptr;
        if (isSubmenu) {
            QMenu *menu = item.parent ? menus.value(QString::fromLatin1(item.parent))->addMenu(caption)
                                      : menuBar()->addMenu(caption);
            menu->setObjectName(name + QStringLiteral("Menu"));
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = menus.value(QString::fromLatin1(item.parent))->addAction(caption);
            connect(action, &QAction::triggered, this, [this, name] { choose(name); });
        }
        action->setObjectName(name);
        m_entries.insert(name, action);
    }
}

QAction *MDIForm1::entry(const QString &name) const
{
    return m_entries.value(name);
}

bool MDIForm1::available(const QString &name) const
{
    const MenuItem *item = menuItem(name);
    if (!item)
        return false;
    // A window not built yet keeps its entry off.
    return !item->window || platform::windows().isRegistered(*item->window);
}

void MDIForm1::refresh()
{
    const LoginState &state = LoginState::instance();
    showUserName(Text2, state.userName());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        it.value()->setEnabled(state.menuEntryRight(it.key()) && available(it.key()));
}

void MDIForm1::choose(const QString &name)
{
    if (!menuEntryAllowed(name) || !available(name))
        return;
    const MenuItem *item = menuItem(name);
    platform::WindowRegistry &reg = platform::windows();
    const QString window = item->window ? *item->window : QString();

    if (name == QLatin1String("kl"))
        logout();
    else if (name == QLatin1String("ro"))
        remoteOnline();
    else if (name == QLatin1String("if"))
        platform::showSplash(platform::SplashMode::Version);
    else if (name == QLatin1String("ld"))
        reg.show(window, handoffs::databaseSetup{true});
    else if (name == QLatin1String("ta"))
        reg.show(window, handoffs::daftartravelSetup{true});
    else if (name == QLatin1String("ad"))
        reg.show(window, handoffs::aDepositSetup{true, false, false});
    else if (name == QLatin1String("dlk"))
        reg.show(window, handoffs::DenahSetup{true, true});
    else if (name == QLatin1String("po"))
        reg.show(window, handoffs::pospendapatanSetup{true});
    else if (name == QLatin1String("sg"))
        reg.show(window, handoffs::daftarsegmenSetup{true});
    else if (!window.isEmpty())
        reg.show(window);
}

void MDIForm1::Timer1_Timer()
{
    Label2->setText(LoginState::clockText());
}

void MDIForm1::logout()
{
    if (platform::question(QStringLiteral("Ingin Mengakhiri Corvantis Hotel?"), platform::texts::KONFIRMASI, this))
        platform::endProgram(0);
}

void MDIForm1::remoteOnline()
{
    QUrl url;
    try {
        url = remoteSupportAddress(hotelDb());
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e);
        return;
    }
    if (!url.isValid()) {
        platform::information(QStringLiteral("Alamat Remote Online belum diatur !"), Pesan, this);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        platform::information(QStringLiteral("Browser tidak dapat dibuka !"), Pesan, this);
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program at once, without asking.
    event->accept();
    platform::endProgram(0);
}

} // namespace core
