#pragma once

#include "platform/form.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>

namespace platform {

// Where a window lives when it is shown.
enum class Placement {
    Child, // inside the main window's area (the host); a window of its own while no host is set
    OnTop, // a window of its own, kept above the main window (pickers, entry windows, dialogs)
    Free,  // a window of its own with no owner (login, splash, the main window itself)
};

// Keeps every window of the program once per run, by its given name
// ("frmuser", "tipekamar", "isitipe"); names are matched without regard to
// case.
//
// Registration is explicit: each subsystem folder has one function
//     void registerXxxWindows(platform::WindowRegistry &registry);
// that calls add<T>() for each of its windows, and the program calls them all
// at start (static libraries would drop self-registering objects).
//
// Life of a window:
// - get(name) creates it on first use (the factory, then Form::load()),
//   without showing it. Later calls return the same window while it is open.
// - A caller sets it up before showing it: same-folder callers reach its
//   controls through get<T>(name); callers of other folders hand it a value
//   from src/handoffs/ with show(name, value), which the window applies on
//   top of its current state (Form::onHandoff).
// - show(name) shows it, or brings the open one forward.
// - Closing the window (its own Exit, the frame's close box, close(name))
//   unloads it: the window is destroyed and the next get() loads it afresh.
//   The registry sets Qt::WA_DeleteOnClose on every window it creates.
// - A window destroyed by anyone else (a test's tear-down) is forgotten as
//   well; the registry never keeps a dangling pointer.
//
// Windows are modeless; a caller never waits for the window it shows. A
// picker hands its answer back with deliver(callerName, value), which
// reaches the caller only while it is open.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;

    static WindowRegistry &instance();

    // Registers (or re-registers) a window class under its given name. Working
    // windows open on top of the main window; only the dashboard lives inside it.
    void add(const QString &name, Factory factory, Placement placement = Placement::OnTop);
    // Registers a window class under its name, T::Name, which the window
    // also takes as its objectName:
    //     class lokasi : public platform::ListWindow {
    //     public:
    //         static const QString Name; // "lokasi", defined in lokasi.cpp
    //     registry.add<lokasi>();
    // Callers name the window by the same constant: windows().show(lokasi::Name).
    template <class T>
    void add(Placement placement = Placement::OnTop)
    {
        add(
            T::Name,
            [] {
                T *window = new T;
                window->setObjectName(T::Name);
                return window;
            },
            placement);
    }
    bool isRegistered(const QString &name) const;
    // Every registered name, as registered.
    QStringList names() const;

    // Forgets every registration and the host, closing nothing: the open
    // windows stay their owners' to delete. For test fixtures, so each test
    // starts with only what it registers.
    void clear();

    // The main window's area that holds Child windows. Without one (tests,
    // before login) Child windows are windows of their own.
    void setHost(QMdiArea *area);
    QMdiArea *host() const { return m_host; }

    // Where a window of its own must fit, frame and all: the work area (the
    // screen less its taskbar) of the screen the main window is on, else of
    // the window's own screen. A window whose controls need more room than
    // that shows them in a scrolling area when shown, so that no field or
    // button lies beyond the screen's edge.
    QRect workArea(const QWidget *window = nullptr) const;
    // Puts a given area in place of the screen's (a test standing in for a
    // screen it cannot have); an empty one returns to the screen's.
    void setWorkArea(const QRect &area) { m_workArea = area; }

    // The window, created and loaded on first use; not shown. Null (with a
    // warning) for a name nobody registered.
    QWidget *get(const QString &name);
    template <class T>
    T *get(const QString &name)
    {
        return dynamic_cast<T *>(get(name));
    }

    // The open window, or null when it is not loaded. Never creates one.
    QWidget *find(const QString &name) const;
    template <class T>
    T *find(const QString &name) const
    {
        return dynamic_cast<T *>(find(name));
    }
    bool isOpen(const QString &name) const { return find(name) != nullptr; }

    // Shows the window (loading it first when needed) or brings the open one
    // forward. Returns the window; null for an unknown name.
    QWidget *show(const QString &name);

    // Loads the window when needed, hands it the value, then shows it.
    template <class H>
    QWidget *show(const QString &name, const H &handoff)
    {
        return showWith(name, std::any(handoff));
    }
    QWidget *showWith(const QString &name, const std::any &handoff);

    // Hands a value to the window only while it is open (a picker's answer
    // to its caller). False when the window is not open or takes no value of
    // that type.
    template <class H>
    bool deliver(const QString &name, const H &value)
    {
        return deliverAny(name, std::any(value));
    }
    bool deliverAny(const QString &name, const std::any &value);

    // Runs the open window's isi_data(). False when it is not open.
    bool reload(const QString &name);

    // Closes (unloads) the window when it is open.
    void close(const QString &name);

    // The frame a Child window sits in while it is shown in the host, or null.
    QMdiSubWindow *frameOf(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QString name;
        Factory factory;
        Placement placement = Placement::Child;
        QPointer<QWidget> window;
        // Kept as a widget: a frame is looked at while it is being
        // destroyed, when it is a frame no more.
        QPointer<QWidget> frame;
        bool shownOnce = false;
    };

    WindowRegistry() = default;
    Entry *entry(const QString &name);
    const Entry *entry(const QString &name) const;
    Entry *entryOf(QObject *window);
    void unload(Entry &entry, bool hideFrame);
    bool handOver(const QString &name, QWidget *window, const std::any &value);

    QHash<QString, Entry> m_entries;
    QPointer<QMdiArea> m_host;
    QRect m_workArea;
    QObject *m_resending = nullptr;
};

// Shorthand for WindowRegistry::instance().
inline WindowRegistry &windows()
{
    return WindowRegistry::instance();
}

// Moves a window of its own to the middle of the work area (see
// WindowRegistry::workArea), and keeps its frame inside that area.
void centreOnScreen(QWidget *window);

// Registers the windows of this folder (the splash window "frmSplash").
void registerPlatformWindows(WindowRegistry &registry);

} // namespace platform
