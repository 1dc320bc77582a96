/*
 * Checks the registry that makes windows by name, loads them on first use, shows them and forgets
 * them once closed. The fixture registers small probe windows whose counters and text reveal what
 * the registry did and in which order: construct, load, apply a handoff, show. Further tests set a
 * QMdiArea as host to follow frames and ownership, or a small work area to see large windows
 * scroll. The registry is reached through windows(), so a host set by one test is cleared around
 * the next. Closed windows go by deferred deletion, which the tests run by sending those events
 * themselves.
 */
#include "platform/windowregistry.h"

#include "support/fixture.h"

#include <QGroupBox>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

using platform::Placement;
using platform::windows;

// What other windows may hand the probe window.
struct ProbeSetUp {
    QString text;
    // False leaves the button as it is; it does not hide it.
    bool showHidden = false;
};
// A type apart from ProbeSetUp, because a handoff finds its handler by the type of the value.
struct ProbeAnswer {
    QString code;
};

// A form that leaves traces: Text1 holds the mark of whichever step ran last, and the static
// counters tell how often windows were loaded or reloaded, even after an instance is gone.
class ProbeWindow : public QWidget, public platform::Form {
public:
    static inline int loads = 0;
    static inline int reloads = 0;

    ProbeWindow()
    {
        // The dash is replaced by load(), so a window that skipped its load can be told from a
        // loaded one.
        Text1 = new QLineEdit(QStringLiteral("-"), this);
        Text1->setObjectName(QStringLiteral("Text1"));
        cmdHidden = new QPushButton(QStringLiteral("Select"), this);
        cmdHidden->setObjectName(QStringLiteral("cmdHidden"));
        // Hidden explicitly, since Qt would otherwise show the child along with its window.
        cmdHidden->hide();
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Text1);
        layout->addWidget(cmdHidden);
        // Runs after load(), so the text handed over wins over the "loaded" written there.
        onHandoff<ProbeSetUp>([this](const ProbeSetUp &s) {
            Text1->setText(s.text);
            if (s.showHidden)
                cmdHidden->show();
        });
        onHandoff<ProbeAnswer>([this](const ProbeAnswer &a) { Text1->setText(QStringLiteral("answer ") + a.code); });
    }
    void load() override
    {
        ++loads;
        // Recorded here because visibility during the load cannot be told afterwards.
        loadedVisible = isVisible();
        Text1->setText(QStringLiteral("loaded"));
    }
    // Called by the registry's reload(); counting is enough to prove the call.
    void isi_data() override { ++reloads; }

    QLineEdit *Text1;
    QPushButton *cmdHidden;
    // Starts as true, so finding false proves that load() ran while the window was still hidden.
    bool loadedVisible = true;
};

// A window that refuses to close while asked to.
class StubbornWindow : public QWidget, public platform::Form {
public:
    bool refuse = true;

protected:
    // An ignored close event makes QWidget::close() return false and leaves the window open; the
    // registry has to respect that.
    void closeEvent(QCloseEvent *e) override
    {
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

// Gives every test the same three registered names, with counters at zero and no host area.
class WindowRegistryTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // The counters are static and would otherwise carry over from the test before.
        ProbeWindow::loads = 0;
        ProbeWindow::reloads = 0;
        // Without a host, a Child window opens on its own; tests about frames set an area
        // themselves.
        windows().setHost(nullptr);
        windows().add(QStringLiteral("frmprobe"), [] { return new ProbeWindow; }, Placement::Child);
        windows().add(QStringLiteral("frmontop"), [] { return new ProbeWindow; }, Placement::OnTop);
        windows().add(QStringLiteral("frmstubborn"), [] { return new StubbornWindow; });
    }
    void TearDown() override
    {
        // The host is let go before the base fixture takes down its own state.
        windows().setHost(nullptr);
        HotelTest::TearDown();
    }
};

TEST_F(WindowRegistryTest, FirstUseLoadsOnceWithoutShowing)
{
    // find() only looks, while get() makes and loads the window when there is none.
    EXPECT_EQ(windows().find(QStringLiteral("frmprobe")), nullptr);
    auto *w = windows().get<ProbeWindow>(QStringLiteral("frmprobe"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ProbeWindow::loads, 1);
    EXPECT_FALSE(w->loadedVisible);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->objectName(), QStringLiteral("frmprobe"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("loaded"));

    // The same window for every later use, under any case of its name.
    EXPECT_EQ(windows().get(QStringLiteral("FrmProbe")), w);
    EXPECT_EQ(windows().show(QStringLiteral("frmprobe")), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ProbeWindow::loads, 1);
}

TEST_F(WindowRegistryTest, CallerSetsUpBeforeShowingAndAnOpenWindowKeepsItsState)
{
    auto *w = windows().get<ProbeWindow>(QStringLiteral("frmprobe"));
    // The window is not shown yet, so this only lifts the explicit hide; the button becomes
    // visible together with its window.
    w->cmdHidden->show(); // a same-folder caller reaching a control
    windows().show(QStringLiteral("frmprobe"));
    EXPECT_TRUE(w->cmdHidden->isVisible());

    // Shown again with a new set-up: the same window, the set-up on top.
    w->Text1->setText(QStringLiteral("typed"));
    EXPECT_EQ(windows().show(QStringLiteral("frmprobe"), ProbeSetUp{QStringLiteral("from handoff")}), w);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("from handoff"));
    // The new set-up has showHidden false, which must not undo what the earlier caller showed.
    EXPECT_TRUE(w->cmdHidden->isVisible());
    EXPECT_EQ(ProbeWindow::loads, 1);
}

TEST_F(WindowRegistryTest, HandoffLoadsAClosedWindowAndAppliesBeforeShowing)
{
    // show() returns a plain QWidget, hence the cast to reach the probe's controls.
    auto *w = static_cast<ProbeWindow *>(
        windows().show(QStringLiteral("frmprobe"), ProbeSetUp{QStringLiteral("X1"), true}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ProbeWindow::loads, 1);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("X1")); // applied after the load
    EXPECT_TRUE(w->cmdHidden->isVisible());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(WindowRegistryTest, AnswersReachOnlyAnOpenWindowThatTakesThem)
{
    EXPECT_FALSE(windows().deliver(QStringLiteral("frmprobe"), ProbeAnswer{QStringLiteral("A")}));
    EXPECT_EQ(windows().find(QStringLiteral("frmprobe")), nullptr) << "an answer must not load its caller";

    auto *w = windows().get<ProbeWindow>(QStringLiteral("frmprobe"));
    EXPECT_TRUE(windows().deliver(QStringLiteral("frmprobe"), ProbeAnswer{QStringLiteral("A")}));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("answer A"));

    // The window is open but has no handler for a QString, so delivery reports false and changes
    // nothing.
    EXPECT_FALSE(windows().deliver(QStringLiteral("frmprobe"), QStringLiteral("a type it does not take")));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("answer A"));
}

TEST_F(WindowRegistryTest, ReloadRunsIsiDataOfAnOpenWindowOnly)
{
    EXPECT_FALSE(windows().reload(QStringLiteral("frmprobe")));
    EXPECT_EQ(windows().find(QStringLiteral("frmprobe")), nullptr);
    // Loaded is enough to count as open here; the window has not been shown.
    windows().get(QStringLiteral("frmprobe"));
    EXPECT_TRUE(windows().reload(QStringLiteral("frmprobe")));
    EXPECT_EQ(ProbeWindow::reloads, 1);
}

TEST_F(WindowRegistryTest, ClosingUnloadsAtOnceAndTheNextUseLoadsAfresh)
{
    auto *first = windows().show(QStringLiteral("frmprobe"), ProbeSetUp{QStringLiteral("old")});
    // Becomes null when the widget is destroyed, whereas the raw pointer would only dangle.
    QPointer<QWidget> guard(first);
    first->close(); // the window's own Exit
    EXPECT_FALSE(windows().isOpen(QStringLiteral("frmprobe")));

    auto *second = windows().get<ProbeWindow>(QStringLiteral("frmprobe"));
    EXPECT_NE(second, first);
    EXPECT_EQ(ProbeWindow::loads, 2);
    EXPECT_EQ(second->Text1->text(), QStringLiteral("loaded"));

    // No event loop runs in the test, so pending deletions happen only when their events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "a closed window is destroyed";
    // The old window's late destruction must not remove its successor, registered under the same
    // name.
    EXPECT_EQ(windows().find(QStringLiteral("frmprobe")), second);

    windows().close(QStringLiteral("frmprobe"));
    EXPECT_FALSE(windows().isOpen(QStringLiteral("frmprobe")));
}

TEST_F(WindowRegistryTest, AWindowThatRefusesToCloseStaysRegistered)
{
    auto *w = windows().show(QStringLiteral("frmstubborn"));
    EXPECT_FALSE(w->close());
    // The refused close must leave the entry in place, or a later show() would make a second
    // window.
    EXPECT_EQ(windows().find(QStringLiteral("frmstubborn")), w);
    static_cast<StubbornWindow *>(w)->refuse = false;
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(windows().isOpen(QStringLiteral("frmstubborn")));
}

TEST_F(WindowRegistryTest, AWindowDestroyedElsewhereIsForgotten)
{
    QWidget *w = windows().get(QStringLiteral("frmprobe"));
    // Deleted without a close event, so the registry has to notice the destruction itself.
    delete w;
    EXPECT_EQ(windows().find(QStringLiteral("frmprobe")), nullptr);
    EXPECT_NE(windows().get(QStringLiteral("frmprobe")), nullptr);
    // One load for the deleted window and one for its replacement.
    EXPECT_EQ(ProbeWindow::loads, 2);
}

// A group box inside another is named by its own title.
TEST_F(WindowRegistryTest, GroupBoxesAreNamedByTheirOwnTitles)
{
    windows().add(QStringLiteral("frmboxes"), [] {
        auto *w = new QWidget;
        // The ampersand marks the shortcut letter in the title and must not reach the accessible
        // name.
        auto *outer = new QGroupBox(QStringLiteral("&Guest"), w);
        outer->setObjectName(QStringLiteral("outer"));
        auto *inner = new QGroupBox(QStringLiteral("Address"), outer);
        inner->setObjectName(QStringLiteral("inner"));
        return w;
    });
    // The accessible names are already set by get(), before anything is shown.
    QWidget *w = windows().get(QStringLiteral("frmboxes"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QGroupBox *>(QStringLiteral("outer"))->accessibleName(), QStringLiteral("Guest"));
    EXPECT_EQ(w->findChild<QGroupBox *>(QStringLiteral("inner"))->accessibleName(), QStringLiteral("Address"));
}

TEST_F(WindowRegistryTest, UnknownNameGivesNothing)
{
    // An unregistered name yields null from both calls and does not become registered by being
    // asked for.
    EXPECT_EQ(windows().get(QStringLiteral("nosuchwindow")), nullptr);
    EXPECT_EQ(windows().show(QStringLiteral("nosuchwindow")), nullptr);
    EXPECT_FALSE(windows().isRegistered(QStringLiteral("nosuchwindow")));
}

TEST_F(WindowRegistryTest, ChildWindowsLiveInTheHostAreaAndLeaveItWhenClosed)
{
    auto *main = new QMainWindow;
    auto *area = new QMdiArea;
    // The main window takes ownership of the area.
    main->setCentralWidget(area);
    main->show();
    windows().setHost(area);

    QWidget *child = windows().show(QStringLiteral("frmprobe"));
    QMdiSubWindow *frame = windows().frameOf(QStringLiteral("frmprobe"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mdiArea(), area);
    // The child sits in a frame within the area, so its top-level window is the main one.
    EXPECT_EQ(child->window(), main);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(area->subWindowList().size(), 1);

    // Shown again: the same frame, brought forward.
    windows().show(QStringLiteral("frmontop"));
    windows().show(QStringLiteral("frmprobe"));
    EXPECT_EQ(windows().frameOf(QStringLiteral("frmprobe")), frame);
    EXPECT_EQ(area->activeSubWindow(), frame);

    // The window's own Exit takes its frame along.
    child->close();
    // The frame is removed by deferred deletion too, so the area is empty only after these events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // The frame's close box unloads the window.
    QWidget *again = windows().show(QStringLiteral("frmprobe"));
    ASSERT_NE(windows().frameOf(QStringLiteral("frmprobe")), nullptr);
    windows().frameOf(QStringLiteral("frmprobe"))->close();
    EXPECT_FALSE(windows().isOpen(QStringLiteral("frmprobe")));
    // Taken after the close but before the deferred deletion runs, while the widget still exists.
    QPointer<QWidget> guard(again);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // Deleted outright, it takes its frame along as well.
    delete windows().show(QStringLiteral("frmprobe"));
    // The name is free at once; the emptied frame follows with the deferred deletions.
    EXPECT_FALSE(windows().isOpen(QStringLiteral("frmprobe")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(WindowRegistryTest, OnTopWindowsAreOwnedByTheMainWindow)
{
    auto *main = new QMainWindow;
    auto *area = new QMdiArea;
    main->setCentralWidget(area);
    main->show();
    windows().setHost(area);

    QWidget *w = windows().show(QStringLiteral("frmontop"));
    // It has the main window as parent and is still a window of its own, with no frame in the
    // area.
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), main);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    // The desktop keeps it above the main window: a click on the main
    // window does not hide it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The native handle exists only once the window has been created on the platform.
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), main->windowHandle());
    // Takes its children along, the area and the on-top window included.
    delete main;
}

TEST_F(WindowRegistryTest, AReadOnlyBoxShowsTheStartOfItsTextAfterEverySet)
{
    auto *w = static_cast<ProbeWindow *>(windows().show(QStringLiteral("frmontop")));
    ASSERT_TRUE(w);
    w->Text1->setReadOnly(true);
    // Far narrower than the amount, so the cursor position decides which end of the text is seen.
    w->Text1->setFixedWidth(60);
    const QString total = QStringLiteral("999,999,999,999.00");
    // QLineEdit::setText leaves the cursor at the end, which would show the tail of the amount.
    // Setting an equal text emits no textChanged, so a correction tied to that signal alone would
    // miss the second set below.
    w->Text1->setText(total);
    EXPECT_EQ(w->Text1->cursorPosition(), 0);
    // A refresh that finds the same total sets the same text again.
    w->Text1->setText(total);
    EXPECT_EQ(w->Text1->cursorPosition(), 0);
    // A box one types in keeps its cursor where the typing leaves it.
    w->Text1->setReadOnly(false);
    w->Text1->setText(total);
    EXPECT_EQ(w->Text1->cursorPosition(), total.size());
}

TEST_F(WindowRegistryTest, WindowsOfTheirOwnOpenCentredAndKeepThatPlace)
{
    // One sized by hand, one sized by its layout (its size is known only
    // once it is laid out).
    windows().add(QStringLiteral("frmsized"),
                  [] {
                      auto *w = new ProbeWindow;
                      w->setFixedSize(400, 300);
                      return w;
                  },
                  Placement::Free);
    // No size is given, so centring has to wait for the layout's own size.
    windows().add(QStringLiteral("frmlaidout"), [] { return new ProbeWindow; }, Placement::Free);

    for (const QString &name : {QStringLiteral("frmsized"), QStringLiteral("frmlaidout")}) {
        SCOPED_TRACE(name.toStdString());
        QWidget *w = windows().show(name);
        ASSERT_NE(w, nullptr);
        // The frame's geometry is dependable only once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const QPoint screenCentre = w->screen()->availableGeometry().center();
        const QPoint centre = w->frameGeometry().center();
        // Integer centres may be a pixel off each way when sizes are odd or even: 1 across and 1
        // down add up to 2.
        EXPECT_LE((centre - screenCentre).manhattanLength(), 2) << centre.x() << "," << centre.y();
        // The place is an explicit one, so the windowing system keeps it
        // instead of placing the window where it likes.
        EXPECT_TRUE(w->testAttribute(Qt::WA_Moved));
    }
}

TEST_F(WindowRegistryTest, AWindowLargerThanTheWorkAreaScrollsItsControlsInsideIt)
{
    const QRect area(0, 0, 1024, 600);
    // Replaces the real screen's area, so the result does not depend on the machine.
    windows().setWorkArea(area);
    // One laid out taller than the area, one of a fixed size wider than it
    // with its controls placed by hand, and one that fits.
    windows().add(QStringLiteral("frmtall"), [] {
        auto *w = new ProbeWindow;
        auto *tall = new QWidget;
        // 900 is more than the 600 the area has in height.
        tall->setMinimumSize(500, 900);
        static_cast<QVBoxLayout *>(w->layout())->insertWidget(0, tall);
        return w;
    });
    windows().add(QStringLiteral("frmwide"), [] {
        auto *w = new StubbornWindow;
        // Otherwise the close at the end of the loop would be refused.
        w->refuse = false;
        w->setFixedSize(1200, 400);
        auto *exit = new QPushButton(QStringLiteral("Exit"), w);
        exit->setObjectName(QStringLiteral("cmdExit"));
        // Ends at 1180, within the window's 1200 but beyond the area's 1024, so it can be reached
        // only by scrolling.
        exit->setGeometry(1100, 350, 80, 24);
        return w;
    });

    for (const QString &name : {QStringLiteral("frmtall"), QStringLiteral("frmwide")}) {
        SCOPED_TRACE(name.toStdString());
        QWidget *w = windows().show(name);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Inside the area with room for a title bar and borders.
        EXPECT_TRUE(area.contains(w->geometry().marginsAdded(QMargins(4, 31, 4, 4))))
            << w->geometry().width() << "x" << w->geometry().height() << " at " << w->x() << "," << w->y();
        auto *scroll = w->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        // The controls keep their names and whether they are shown, and the
        // scrolling reaches each whole.
        auto *button = w->findChild<QPushButton *>(name == QStringLiteral("frmtall") ? QStringLiteral("cmdHidden")
                                                                                     : QStringLiteral("cmdExit"));
        ASSERT_NE(button, nullptr);
        if (name == QStringLiteral("frmtall")) {
            // Moving a control to another parent must not lose its explicit hide.
            EXPECT_TRUE(button->isHidden());
            button->show();
            // Lets the layout give the newly shown button its place before scrolling to it.
            QApplication::processEvents();
        }
        EXPECT_TRUE(button->isVisible());
        scroll->ensureWidgetVisible(button, 0, 0);
        // The button's rectangle in the viewport's coordinates, so containment means it is seen
        // whole.
        const QRect inViewport(button->mapTo(scroll->viewport(), QPoint()), button->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport));
        windows().close(name);
    }

    // A window whose Tab order is not the order of its layout keeps it
    // once its controls have moved into the scrolling area.
    windows().add(QStringLiteral("frmordered"), [] {
        auto *w = new ProbeWindow;
        auto *layout = static_cast<QVBoxLayout *>(w->layout());
        auto *tall = new QWidget;
        tall->setMinimumSize(500, 900);
        layout->insertWidget(0, tall);
        auto *second = new QLineEdit(w);
        second->setObjectName(QStringLiteral("second"));
        auto *first = new QPushButton(QStringLiteral("First"), w);
        first->setObjectName(QStringLiteral("first"));
        layout->addWidget(second);
        // Placed by hand, not by the layout.
        first->move(10, 10);
        // Before the boxes the layout places, which move first.
        QWidget::setTabOrder(first, second);
        return w;
    });
    // Follows Qt's focus chain, a ring that returns to the window, and lists the named controls
    // that Tab reaches. The scroll area is left out because it exists only after the move and
    // would make the two lists differ.
    const auto tabOrder = [](QWidget *window) {
        QStringList tabs;
        for (QWidget *c = window->nextInFocusChain(); c != window; c = c->nextInFocusChain())
            if ((c->focusPolicy() & Qt::TabFocus) && !c->objectName().isEmpty() && !qobject_cast<QScrollArea *>(c))
                tabs << c->objectName();
        return tabs;
    };
    // Taken after get() and before show(), while the controls still sit directly in the window.
    const QStringList built = tabOrder(windows().get(QStringLiteral("frmordered")));
    // Makes sure the hand-set order is really there; otherwise the comparison below would prove
    // little.
    ASSERT_LT(built.indexOf(QStringLiteral("first")), built.indexOf(QStringLiteral("second")));
    QWidget *ordered = windows().show(QStringLiteral("frmordered"));
    ASSERT_NE(ordered->findChild<QScrollArea *>(), nullptr);
    EXPECT_EQ(tabOrder(ordered), built);
    windows().close(QStringLiteral("frmordered"));

    QWidget *fits = windows().show(QStringLiteral("frmontop"));
    // A window that fits keeps its controls as direct children, with no scroll area put in
    // between.
    EXPECT_EQ(fits->findChild<QScrollArea *>(), nullptr);
    EXPECT_EQ(fits->findChild<QLineEdit *>(QStringLiteral("Text1"))->parentWidget(), fits);
}

} // namespace
