/*
 * Draws and runs the splash window, which closes on a click or, in start-up mode, after a count of
 * timer ticks. The constructor builds the labels and starts the timer at once, so the mode should
 * be set before events run; showSplash does this between fetching the window and showing it. Every
 * way of closing goes through close(), which also deletes the window, so a pointer to it must not
 * be kept beyond that.
 */
#include "platform/splash.h"

#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

namespace platform {

namespace {

// The splash picture, drawn here so the program ships no image file: a
// night-blue sky, a lit hotel front and the program's name.
QPixmap splashPicture(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0x1B, 0x1F, 0x4B));
    sky.setColorAt(1.0, QColor(0x80, 0x00, 0x80));
    p.fillRect(picture.rect(), sky);

    // At 490 x 290 pixels, ground is 217 and w is 122, so the tower starts at x 328 and stands 145
    // high, from y 72 down to the ground line.
    const int ground = size.height() * 3 / 4;
    const int w = size.width() / 4;
    const QRect tower(size.width() - w - 40, ground - size.height() / 2, w, size.height() / 2);
    p.fillRect(tower, QColor(0x2A, 0x2A, 0x40));
    const int cols = 5, rows = 8;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Multiplying before dividing keeps rounding from adding up: with 125 pixels for 8
            // rows, row 7 starts at 109, not at 7 * 15 = 105.
            const QRect window(tower.left() + 8 + c * (w - 16) / cols, tower.top() + 10 + r * (tower.height() - 20) / rows,
                               (w - 16) / cols - 6, (tower.height() - 20) / rows - 6);
            // Every third window is dark. As a row has 5 windows, the dark ones shift: columns 0
            // and 3, then 1 and 4, then 2, and so on again.
            p.fillRect(window, (r * cols + c) % 3 ? QColor(0xF2, 0xC9, 0x4C) : QColor(0x3C, 0x3C, 0x5A));
        }
    }
    p.fillRect(QRect(0, ground, size.width(), size.height() - ground), QColor(0x14, 0x14, 0x24));

    p.setPen(Qt::white);
    QFont title = layoutFont(QStringLiteral("Arial"), 26, true);
    p.setFont(title);
    // The text box ends 16 pixels left of the tower, whatever the picture's width.
    p.drawText(QRect(24, 40, size.width() - w - 80, 60), Qt::AlignLeft | Qt::AlignVCenter, programTitle());
    p.setFont(layoutFont(QStringLiteral("Arial"), 12));
    p.drawText(QRect(26, 100, size.width() - w - 80, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Hotel Front Office"));
    p.end();
    return picture;
}

QString programVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(CORVANTIS_VERSION) : version;
}

} // namespace

const QString frmSplash::Name = QStringLiteral("frmSplash");

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(Name);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(7275, 4290));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is slightly larger than the window, which clips it at the right and bottom. Its
    // geometry is set first because the pixmap is drawn to the label's size.
    Image1->setGeometry(twipsRect(0, 0, 7350, 4350));
    Image1->setPixmap(splashPicture(Image1->size()));
    Image1->installEventFilter(this);

    lblVersion = new QLabel(QStringLiteral("Version %1").arg(programVersion()), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(layoutFont(QStringLiteral("Arial"), 9.75, true));
    lblVersion->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblVersion->setGeometry(twipsRect(300, 3700, 3000, 300));
    // Lets a click on the version text reach the picture beneath, whose event filter closes the
    // window.
    lblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label3 = new QLabel(QStringLiteral("0"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(150);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::tick);
    Timer1->start();
}

void frmSplash::tick()
{
    if (m_mode == SplashMode::Version)
        return;
    // Ticks 1 to 15 raise the count from 0 to 15, and the next one finds 15 here and closes. The
    // timer is stopped first because the deletion is deferred, and another tick could otherwise
    // come before it.
    if (m_ticks >= 15) {
        Timer1->stop();
        close();
        return;
    }
    ++m_ticks;
}

void frmSplash::setMode(SplashMode mode)
{
    // The tick count is left alone, so going back to start-up mode resumes it where it stood.
    m_mode = mode;
    Label3->setText(mode == SplashMode::Version ? QStringLiteral("1") : QStringLiteral("0"));
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        // Deletion on close waits for the event loop, so returning through this object is still
        // valid.
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::mousePressEvent(QMouseEvent *event)
{
    close();
    event->accept();
}

frmSplash *showSplash(SplashMode mode)
{
    auto *splash = windows().get<frmSplash>(frmSplash::Name);
    if (!splash)
        return nullptr;
    splash->setMode(mode);
    windows().show(frmSplash::Name);
    return splash;
}

void registerPlatformWindows(WindowRegistry &registry)
{
    registry.add<frmSplash>(Placement::Free);
}

} // namespace platform
