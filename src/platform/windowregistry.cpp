#include "platform/windowregistry.h"

#include "platform/controls.h"
#include "platform/ownwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <QtDebug>

#include <algorithm>

namespace platform {

namespace {
QString keyOf(const QString &name)
{
    return name.toLower();
}

// Keeps a window of its own from being shrunk below what its layout needs
// to show every control whole; a window's own larger minimum or smaller
// maximum stands.
void keepControlsWhole(QWidget *window)
{
    QLayout *layout = window->layout();
    if (!layout)
        return;
    // Fonts and styles settle when a window is polished, and with them what
    // its controls need.
    window->ensurePolished();
    layout->activate();
    QSize least = layout->totalMinimumSize();
    // A wrapping caption needs more lines the narrower it gets: reserve its
    // height at the narrowest the window may be.
    if (layout->hasHeightForWidth())
        least.setHeight(std::max(least.height(), layout->totalHeightForWidth(least.width())));
    window->setMinimumSize(window->minimumSize().expandedTo(least).boundedTo(window->maximumSize()));
}

// The room a desktop's frame takes around a window: at least a title bar and
// thin borders, also before the window has a frame of its own to measure.
QMargins frameAround(const QWidget *window)
{
    const QMargins allowance(4, 31, 4, 4);
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(std::max(allowance.left(), inner.left() - frame.left()),
                    std::max(allowance.top(), inner.top() - frame.top()),
                    std::max(allowance.right(), frame.right() - inner.right()),
                    std::max(allowance.bottom(), frame.bottom() - inner.bottom()));
}

const QString ScrolledName = QStringLiteral("scrolledControls");

// Moves the window's controls, with the layout that places them, into a
// scrolling area that becomes the window's only control. The controls keep
// their names, the least size the window gave them and a fixed size's
// bounds; the window itself may then be as small as the screen needs.
QScrollArea *scrollControls(QWidget *window)
{
    // Moving a control to another parent puts it at the end of the Tab
    // order, in the order the controls move: the window's own order is
    // taken first and set again once they have moved.
    // The parts of a control made of others (a date box's text, a tab
    // control's pages) move with it and keep their order inside it.
    const auto insideAnother = [window](const QWidget *w) {
        for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->focusProxy() && p->isAncestorOf(p->focusProxy()))
                return true;
        return false;
    };
    QList<QWidget *> tabOrder;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !insideAnother(w))
            tabOrder << w;
    const QList<QWidget *> loose = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    auto *content = new QWidget;
    content->setMinimumSize(window->layout() ? window->minimumSize()
                                             : window->minimumSize().expandedTo(window->size()));
    content->setMaximumSize(window->maximumSize());
    if (QLayout *layout = window->layout())
        content->setLayout(layout); // takes the controls the layout places along
    // Controls placed by hand keep their place and whether they are hidden.
    for (QWidget *c : loose) {
        if (c->isWindow() || c->parentWidget() != window)
            continue;
        const QPoint at = c->pos();
        const bool hidden = c->isHidden();
        c->setParent(content);
        c->move(at);
        c->setHidden(hidden);
    }
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(ScrolledName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (int i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    return scroll;
}

// Sizes a window of its own to fit the area with its frame. A window whose
// controls need more room than that scrolls them.
void fitInto(QWidget *window, const QRect &area)
{
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize room = area.size().shrunkBy(frameAround(window));
    auto *scroll = window->findChild<QScrollArea *>(ScrolledName, Qt::FindDirectChildrenOnly);
    const QSize least = window->minimumSize();
    if (!scroll && least.width() <= room.width() && least.height() <= room.height()) {
        if (window->width() > room.width() || window->height() > room.height())
            window->resize(window->size().boundedTo(room));
        return;
    }
    const QSize wanted = window->size();
    if (!scroll)
        scroll = scrollControls(window);
    QWidget *content = scroll->widget();
    const QSize needs = content->minimumSize().expandedTo(content->minimumSizeHint());
    QSize size = wanted.expandedTo(needs);
    size = size.boundedTo(content->maximumSize()).boundedTo(room);
    // A scroll bar takes room from the other side.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    if (size.height() < needs.height())
        size.setWidth(std::min(size.width() + bar, room.width()));
    if (size.width() < needs.width())
        size.setHeight(std::min(size.height() + bar, room.height()));
    window->setMinimumSize(size);
    window->resize(size);
}

// Moves a window of its own, frame and all, inside the area; its top-left
// corner stays inside when it cannot fit whole. The window is placed by its
// inner rectangle, which the desktop frames wherever it puts the frame.
void keepInside(QWidget *window, const QRect &area)
{
    const QMargins frame = frameAround(window);
    const QRect inner = window->geometry();
    const QRect outer = inner.marginsAdded(frame);
    QPoint at = outer.topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    if (at != outer.topLeft())
        window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), inner.size()));
}

const QString FrameWatchName = QStringLiteral("frameWatch");

// Waits for the desktop to frame a window (its frame geometry then differs
// from its inner one; a frameless window or a platform without frames never
// does, and the watch simply stays), then keeps the framed window inside
// the work area once and goes.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget *window) : QObject(window)
    {
        setObjectName(FrameWatchName);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isVisible() || window->frameGeometry() == window->geometry())
            return false;
        window->removeEventFilter(this);
        deleteLater();
        // A maximised window is the desktop's to fit to the work area; moved
        // or resized, it would no longer be maximised.
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return false;
        const QRect area = windows().workArea(window);
        if (area.isValid() && !area.contains(window->frameGeometry())) {
            fitInto(window, area);
            keepInside(window, area);
        }
        return false;
    }
};

} // namespace

Qt::WindowFlags inFrontOfOwner(Qt::WindowFlags flags)
{
    const auto type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (type != Qt::Widget && type != Qt::Window)
        return flags;
    const Qt::WindowFlags chosenFrame = Qt::CustomizeWindowHint | Qt::FramelessWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                        Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    // A dialog-type window left to its defaults would lose its minimise and
    // maximise buttons.
    if (!(flags & chosenFrame))
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    return (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
}

void inFrontOfMainWindow(QWidget *window)
{
    QMdiArea *host = windows().host();
    QWidget *main = host ? host->window() : nullptr;
    if (!main || main == window || window->parentWidget())
        return;
    // The owner is named on the native windows, which both need for it.
    window->winId();
    main->winId();
    window->windowHandle()->setTransientParent(main->windowHandle());
}

void keepInsideOnceFramed(QWidget *window)
{
    if (!window->findChild<QObject *>(FrameWatchName, Qt::FindDirectChildrenOnly))
        new FrameWatch(window);
}

void placeInWorkArea(QWidget *window)
{
    const QRect area = windows().workArea(window);
    if (!area.isValid())
        return;
    fitInto(window, area);
    centreOnScreen(window);
    keepInsideOnceFramed(window);
}

WindowRegistry &WindowRegistry::instance()
{
    // Lives for the whole run; never destroyed after the application.
    static WindowRegistry *registry = new WindowRegistry;
    return *registry;
}

void WindowRegistry::add(const QString &name, Factory factory, Placement placement)
{
    Entry &e = m_entries[keyOf(name)];
    e.name = name;
    e.factory = std::move(factory);
    e.placement = placement;
}

bool WindowRegistry::isRegistered(const QString &name) const
{
    return entry(name) != nullptr;
}

QStringList WindowRegistry::names() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.name;
    return out;
}

void WindowRegistry::clear()
{
    for (Entry &e : m_entries) {
        if (e.window)
            e.window->removeEventFilter(this);
    }
    m_entries.clear();
    m_host = nullptr;
    m_workArea = QRect();
}

QRect WindowRegistry::workArea(const QWidget *window) const
{
    if (m_workArea.isValid())
        return m_workArea;
    QScreen *screen = m_host ? m_host->window()->screen() : nullptr;
    if (!screen && window)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void WindowRegistry::setHost(QMdiArea *area)
{
    m_host = area;
}

WindowRegistry::Entry *WindowRegistry::entry(const QString &name)
{
    auto it = m_entries.find(keyOf(name));
    return it == m_entries.end() ? nullptr : &it.value();
}

const WindowRegistry::Entry *WindowRegistry::entry(const QString &name) const
{
    auto it = m_entries.constFind(keyOf(name));
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

WindowRegistry::Entry *WindowRegistry::entryOf(QObject *window)
{
    for (Entry &e : m_entries) {
        if (e.window && e.window.data() == window)
            return &e;
    }
    return nullptr;
}

QWidget *WindowRegistry::get(const QString &name)
{
    Entry *e = entry(name);
    if (!e) {
        qWarning("window registry: no window is registered as \"%s\"", qPrintable(name));
        return nullptr;
    }
    if (e->window)
        return e->window;

    QWidget *w = e->factory();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(e->name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (e->placement == Placement::OnTop && m_host && !w->parentWidget())
        w->setParent(m_host->window(), inFrontOfOwner(w->windowFlags() | Qt::Window));
    w->installEventFilter(this);
    // A window destroyed while the entry still holds it (deleted outright,
    // or with the main window) is forgotten, and its frame goes too.
    connect(w, &QObject::destroyed, this, [this, key = keyOf(name)](QObject *gone) {
        auto it = m_entries.find(key);
        if (it != m_entries.end() && (it->window.isNull() || it->window.data() == gone))
            unload(*it, false);
    });
    e->window = w;
    e->frame = nullptr;
    e->shownOnce = false;
    // Assistive technology names a group box by its own title, not by the
    // box around it.
    for (QGroupBox *box : w->findChildren<QGroupBox *>())
        if (box->accessibleName().isEmpty() && !box->title().trimmed().isEmpty())
            box->setAccessibleName(box->title().trimmed().remove(QLatin1Char('&')));
    pairCaptionsWithFields(w);
    showWholeTabs(w);
    showStartOfText(w);

    if (Form *form = dynamic_cast<Form *>(w))
        form->load();
    // The load may have closed the window again.
    return entry(name)->window;
}

QWidget *WindowRegistry::find(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->window.data() : nullptr;
}

QWidget *WindowRegistry::show(const QString &name)
{
    QWidget *w = get(name);
    if (!w)
        return nullptr;
    Entry *e = entry(name);

    if (e->placement == Placement::Child && m_host) {
        if (!e->frame) {
            // A frameless window stays frameless inside the area.
            e->frame = m_host->addSubWindow(w, w->windowFlags() & Qt::FramelessWindowHint);
            e->frame->setAttribute(Qt::WA_DeleteOnClose);
        }
        e->frame->show();
        w->show();
        m_host->setActiveSubWindow(static_cast<QMdiSubWindow *>(e->frame.data()));
        e->frame->raise();
    } else {
        showStartOfText(w);
        keepControlsWhole(w);
        const QRect area = workArea(w);
        if (area.isValid())
            fitInto(w, area);
        if (!e->shownOnce && !w->testAttribute(Qt::WA_Moved))
            centreOnScreen(w);
        else if (area.isValid())
            keepInside(w, area);
        // A window that is not on the screen yet gets its frame when it is
        // shown; one already shown has its frame measured above.
        if (area.isValid() && !w->isVisible())
            keepInsideOnceFramed(w);
        if (w->isMinimized())
            w->showNormal();
        w->show();
        w->raise();
        w->activateWindow();
    }
    e->shownOnce = true;
    return w;
}

QWidget *WindowRegistry::showWith(const QString &name, const std::any &handoff)
{
    QWidget *w = get(name);
    if (!w)
        return nullptr;
    handOver(name, w, handoff);
    return show(name);
}

bool WindowRegistry::deliverAny(const QString &name, const std::any &value)
{
    QWidget *w = find(name);
    return w && handOver(name, w, value);
}

bool WindowRegistry::handOver(const QString &name, QWidget *window, const std::any &value)
{
    Form *form = dynamic_cast<Form *>(window);
    if (form && form->receive(value))
        return true;
    qCritical("window registry: \"%s\" takes no hand-off of type %s", qPrintable(name), value.type().name());
    return false;
}

bool WindowRegistry::reload(const QString &name)
{
    Form *form = dynamic_cast<Form *>(find(name));
    if (!form)
        return false;
    form->isi_data();
    return true;
}

void WindowRegistry::close(const QString &name)
{
    if (QWidget *w = find(name))
        w->close();
}

QMdiSubWindow *WindowRegistry::frameOf(const QString &name) const
{
    const Entry *e = entry(name);
    return e && e->window ? qobject_cast<QMdiSubWindow *>(e->frame.data()) : nullptr;
}

void WindowRegistry::unload(Entry &e, bool hideFrame)
{
    e.window = nullptr;
    e.shownOnce = false;
    if (QWidget *frame = e.frame) {
        e.frame = nullptr;
        // The window went without its frame: the empty frame goes too. (A
        // frame being destroyed itself is only asked to go later, which is
        // safe at any time.)
        if (hideFrame)
            frame->hide();
        frame->deleteLater();
    }
}

bool WindowRegistry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close || watched == m_resending || !entryOf(watched))
        return QObject::eventFilter(watched, event);

    // Whether the window accepts its close is known only after it has seen
    // the event, so deliver it now and look: an accepted close unloads the
    // window at once, before its deferred deletion.
    QObject *previous = m_resending;
    m_resending = watched;
    QPointer<QObject> guard(watched);
    QCoreApplication::sendEvent(watched, event);
    m_resending = previous;
    if (guard && event->isAccepted()) {
        if (Entry *e = entryOf(watched))
            unload(*e, true);
    }
    return true;
}


void centreOnScreen(QWidget *window)
{
    const QRect area = windows().workArea(window);
    if (!area.isValid())
        return;
    // A window not sized by hand takes its laid-out size only when shown;
    // centre it at that size, not at the default one.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize size = window->frameGeometry().size();
    // move() marks the place as explicit (WA_Moved), so the windowing system
    // keeps it instead of placing the window where it likes.
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    keepInside(window, area);
}

} // namespace platform
