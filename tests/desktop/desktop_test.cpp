// The windows on a real desktop: an X display with a window manager whose
// work area leaves a taskbar's room at the bottom (ondesktop.sh starts
// both). What only a window manager decides shows here and nowhere else:
// which window it keeps in front after a click, and how large a frame it
// puts around each window.
//
// Every wait is for an event of the desktop (a window mapped, framed,
// activated), bounded, never a pause of a given length.

#include "app/registerall.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "platform/endprogram.h"
#include "platform/windowregistry.h"
#include "support/windows.h"
#include "support/fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

using platform::windows;

// The work area the window manager is set up with (ondesktop.sh).
const QRect WorkArea(0, 0, 1366, 728);
const int Patience = 5000; // ms: the longest any step of the desktop may take

// What the program prints; empty when it fails.
QString output(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(Patience) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool runs(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(Patience) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The windows the window manager manages, bottom first.
QList<WId> stackingOrder()
{
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    QList<WId> out;
    auto m = id.globalMatch(
        output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
    while (m.hasNext())
        out << WId(m.next().captured().toULongLong(nullptr, 16));
    return out;
}

// The window a window manager keeps the given one in front of, or 0.
WId ownerOf(const QWidget *w)
{
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    const auto m = id.match(output(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                                             QStringLiteral("WM_TRANSIENT_FOR")}));
    return m.hasMatch() ? WId(m.captured().toULongLong(nullptr, 16)) : 0;
}

bool maximisedByTheWindowManager(const QWidget *w)
{
    const QString state = output(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                                           QStringLiteral("_NET_WM_STATE")});
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

bool framed(const QWidget *w)
{
    return w->isVisible() && w->frameGeometry() != w->geometry();
}

// Waits until the window is on the screen and, unless frameless, inside the
// frame the window manager gives it.
bool waitUntilFramed(QWidget *w)
{
    if (!QTest::qWaitForWindowExposed(w, Patience))
        return false;
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return true;
    return QTest::qWaitFor([w] { return framed(w); }, Patience);
}

// Whether the framed window comes to lie inside the work area: the window
// manager may frame it in more than one step, and the program answers each.
// A maximised window is the window manager's to fit to the work area (the
// frame Qt reports for it may still be its normal one): the window manager
// says it has maximised it.
bool settlesInside(const QWidget *w)
{
    return QTest::qWaitFor(
        [w] { return WorkArea.contains(w->frameGeometry()) || maximisedByTheWindowManager(w); }, Patience);
}

QString placeOf(const QWidget *w)
{
    const QRect f = w->frameGeometry();
    return QStringLiteral("%1: frame %2x%3 at %4,%5")
        .arg(w->objectName())
        .arg(f.width())
        .arg(f.height())
        .arg(f.x())
        .arg(f.y());
}

using testsupport::closeWindow;

class Desktop : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run by ondesktop.sh";
        // The test stands on the work area being the window manager's, not the screen.
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), WorkArea);
        useSampleHotel();
        testsupport::registerEverything();
    }

    // The main window as the login leaves it: maximised, framed.
    core::MDIForm1 *openMainWindow()
    {
        auto *main = windows().get<core::MDIForm1>(QStringLiteral("MDIForm1"));
        if (!main)
            return nullptr;
        main->showMaximized();
        core::LoginState::instance().notifyChanged();
        return waitUntilFramed(main) ? main : nullptr;
    }
};

TEST_F(Desktop, AListWindowStaysInFrontOfTheMainWindowClickedBesideIt)
{
    core::MDIForm1 *main = openMainWindow();
    ASSERT_TRUE(main);
    main->entry(QStringLiteral("tg"))->trigger(); // "Guest Folio": the Cashier list
    QWidget *list = windows().find(QStringLiteral("DaftarTamu"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntilFramed(list));
    EXPECT_EQ(ownerOf(list), main->winId());

    // A point of the main window the list does not cover, as a clerk would
    // click it.
    const QRect mainArea = main->geometry().marginsRemoved(QMargins(8, 8, 8, 8));
    QPoint spot;
    for (const QPoint &p : {mainArea.bottomLeft(), mainArea.bottomRight(), mainArea.topLeft(), mainArea.topRight()})
        if (!list->frameGeometry().contains(p))
            spot = p;
    ASSERT_FALSE(spot.isNull()) << placeOf(list).toStdString();
    ASSERT_TRUE(runs(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                 QString::number(spot.x()), QString::number(spot.y()),
                                                 QStringLiteral("click"), QStringLiteral("1")}));
    // The window manager answers a click with the focus and the raise.
    ASSERT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }, Patience));

    const QList<WId> order = stackingOrder();
    ASSERT_TRUE(order.contains(main->winId()));
    ASSERT_TRUE(order.contains(list->winId()));
    EXPECT_GT(order.indexOf(list->winId()), order.indexOf(main->winId()));
    EXPECT_TRUE(list->isVisible());

    // The list still minimises, and comes back when it is shown again.
    list->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->isMinimized(); }, Patience));
    windows().show(QStringLiteral("DaftarTamu"));
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isMinimized() && list->isVisible(); }, Patience));
    closeWindow(QStringLiteral("DaftarTamu"));
}

TEST_F(Desktop, APreviewAndEveryWindowLieInsideTheWorkAreaWithTheirFrames)
{
    core::MDIForm1 *main = openMainWindow();
    ASSERT_TRUE(main);
    QStringList outside;
    if (!settlesInside(main))
        outside << placeOf(main);

    // A print preview, over the window that opened it.
    main->entry(QStringLiteral("tg"))->trigger();
    QWidget *list = windows().find(QStringLiteral("DaftarTamu"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntilFramed(list));
    list->findChild<QPushButton *>(QStringLiteral("Command8"))->click();
    QWidget *preview = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("ReportPreview") && w->isVisible())
                    preview = w;
            return preview != nullptr;
        },
        Patience));
    ASSERT_TRUE(waitUntilFramed(preview));
    if (!settlesInside(preview))
        outside << placeOf(preview);
    const WId owner = ownerOf(preview);
    EXPECT_TRUE(owner == list->winId() || owner == main->winId()) << owner;
    preview->close();
    closeWindow(QStringLiteral("DaftarTamu"));

    // Every window, one at a time.
    QStringList names = windows().names();
    names.sort(Qt::CaseInsensitive);
    for (const QString &name : names) {
        if (name == QStringLiteral("MDIForm1"))
            continue;
        QWidget *w = windows().show(name);
        if (!w || !w->isWindow()) { // the dashboard lives inside the main window
            closeWindow(name);
            continue;
        }
        if (!waitUntilFramed(w)) {
            outside << name + QStringLiteral(": never framed");
        } else {
            if (!settlesInside(w))
                outside << placeOf(w);
        }
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
}

} // namespace
