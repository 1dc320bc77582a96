// The windows on a real desktop: an X display with a window manager whose
// work area leaves a taskbar's room at the bottom (ondesktop.sh starts
// both). What only a window manager decides shows here and nowhere else:
// which window it keeps in front after a click, how large a frame it puts
// around each window, and so how much room is left for a window's buttons.
//
// Every wait is for an event of the desktop (a window mapped, framed,
// activated), bounded, never a pause of a given length.

#include "app/registerall.h"
#include "core/loginstate.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "core/menutree.h"
#include "platform/endprogram.h"
#include "platform/windowregistry.h"
#include "support/windows.h"
#include "support/fixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>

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

// Whether the button is meant to show: neither it nor a control it lies in
// was hidden on purpose. One that is meant to show but not on the screen yet
// waits for a show the window has queued (a window that moves its controls
// into a scrolling area shows that area once events run).
bool meantToShow(const QWidget *button, const QWidget *window)
{
    for (const QWidget *p = button; p && p != window; p = p->parentWidget())
        if (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return true;
}

// Where a button a clerk must reach is not whole in view once the window
// has settled: never shown, cut by the edge of a control it lies in,
// inside a scrolling area (where it would have to be scrolled to, and
// scrolls away with the data), or outside the window's inner area. One
// line per such button.
QStringList buttonsOutOfView(QWidget *window)
{
    QList<QAbstractButton *> buttons;
    for (QPushButton *b : window->findChildren<QPushButton *>())
        buttons << b;
    for (QDialogButtonBox *box : window->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons())
            if (!buttons.contains(b))
                buttons << b;
    buttons.removeIf([window](const QAbstractButton *b) { return b->window() != window || !meantToShow(b, window); });
    // Those still hidden when the wait ends are told below.
    (void)QTest::qWaitFor(
        [&buttons] { return std::ranges::all_of(buttons, [](const QAbstractButton *b) { return b->isVisible(); }); },
        Patience);

    QStringList out;
    for (QAbstractButton *b : buttons) {
        const QRect at(b->mapTo(window, QPoint(0, 0)), b->size());
        QString fault;
        if (!b->isVisible())
            fault = QStringLiteral("is never shown");
        else if (at.isEmpty())
            fault = QStringLiteral("has no size");
        for (QWidget *p = b->parentWidget(); fault.isEmpty() && p && p != window; p = p->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea *>(p))
                fault = QStringLiteral("scrolls inside %1").arg(p->objectName());
            else if (!QRect(p->mapTo(window, QPoint(0, 0)), p->size()).contains(at))
                fault = QStringLiteral("is cut by %1 (%2x%3)").arg(p->objectName()).arg(p->width()).arg(p->height());
        }
        if (fault.isEmpty() && !window->rect().contains(at))
            fault = QStringLiteral("lies outside the window of %1x%2").arg(window->width()).arg(window->height());
        if (!fault.isEmpty())
            out << QStringLiteral("%1: button %2 \"%3\" at %4,%5 %6x%7 %8")
                       .arg(window->objectName(), b->objectName(), b->text())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height())
                       .arg(fault);
    }
    return out;
}

// The windows of their own on the screen now.
QList<QWidget *> shownWindows()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << w;
    return out;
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

    // Runs the clerk's action and checks every window it brings up: framed
    // inside the work area, its buttons whole in view. Closes them again.
    void checkWhatOpens(const QString &what, const std::function<void()> &action, QStringList &faults)
    {
        const QList<QWidget *> before = shownWindows();
        action();
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : shownWindows())
            if (!before.contains(w))
                opened << w;
        if (opened.isEmpty())
            faults << what + QStringLiteral(": opens no window");
        for (QWidget *w : opened) {
            if (!w)
                continue;
            if (!waitUntilFramed(w)) {
                faults << what + QStringLiteral(": ") + w->objectName() + QStringLiteral(" never framed");
                continue;
            }
            if (!settlesInside(w))
                faults << what + QStringLiteral(": ") + placeOf(w);
            for (const QString &b : buttonsOutOfView(w))
                faults << what + QStringLiteral(": ") + b;
        }
        for (const QPointer<QWidget> &w : opened) {
            if (!w)
                continue;
            if (windows().find(w->objectName()) == w)
                closeWindow(w->objectName());
            else
                w->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

TEST_F(Desktop, APreviewAndEveryWindowLieInsideTheWorkAreaWithTheirFramesAndButtons)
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

    // Every window, one at a time, with its buttons in view: also those
    // another window opens (the reservation window, the folio).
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
            outside << buttonsOutOfView(w);
        }
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
}

// Every window the clerk opens from the main window's menu and from the
// dashboard's tiles fits the work area with every button it shows in view,
// without scrolling, on the smallest screen the program is used on.
TEST_F(Desktop, EveryWindowOfTheMenuAndTheTilesShowsItsButtonsInsideTheWorkArea)
{
    core::MDIForm1 *main = openMainWindow();
    ASSERT_TRUE(main);
    QStringList faults;
    int entries = 0;
    for (const core::MenuItem &item : core::menuTree()) {
        if (!item.window)
            continue;
        const QString name = QString::fromLatin1(item.name);
        QAction *action = main->entry(name);
        ASSERT_TRUE(action) << item.name;
        ASSERT_TRUE(action->isEnabled()) << item.name;
        ++entries;
        checkWhatOpens(QStringLiteral("menu %1").arg(QString::fromLatin1(item.caption)), [action] { action->trigger(); },
                       faults);
    }
    EXPECT_GT(entries, 30);

    windows().show(core::Menu::Name);
    auto *dashboard = windows().find<core::Menu>(core::Menu::Name);
    ASSERT_TRUE(dashboard);
    for (int number = 1; number <= 10; ++number) {
        core::DashboardTile *tile = dashboard->tile(number);
        ASSERT_TRUE(tile->isVisible()) << number;
        checkWhatOpens(QStringLiteral("tile %1").arg(tile->accessibleName()),
                       [tile] { QTest::mouseClick(tile, Qt::LeftButton); }, faults);
    }
    messages.forgetUnusedAnswers();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
