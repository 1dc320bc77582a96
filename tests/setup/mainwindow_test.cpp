/*
 * Opens setup windows by the main window's menu keys and checks where they land and what they
 * change there. The fixture registers the core and setup windows, then fetches and shows the main
 * window, which each test drives through choose(). What a choice opened is looked up in the window
 * registry by name, not returned by choose(). The tests therefore depend on menu key, registered
 * name and window type agreeing.
 */
#include "core/corewindows.h"
#include "core/mdiform1.h"
#include "core/menutree.h"
#include "platform/windowregistry.h"
#include "setup/denah.h"
#include "setup/hotelid.h"
#include "setup/registration.h"
#include "setup/salampisah.h"
#include "support/fixture.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QLineEdit>
#include <QPushButton>

using platform::windows;

namespace {

// The setup windows as the main window's menu reaches them.
class SetupFromMainWindow : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // Windows are fetched by name, so both sets are registered before the main window is asked
        // for.
        core::registerCoreWindows(windows());
        setup::registerSetupWindows(windows());
        main = windows().get<core::MDIForm1>(QStringLiteral("MDIForm1"));
        // A failed assertion here makes GoogleTest skip the test body, so the tests can use main
        // without checking it.
        ASSERT_TRUE(main);
        windows().show(QStringLiteral("MDIForm1"));
    }

    core::MDIForm1 *main = nullptr;
};

} // namespace

TEST_F(SetupFromMainWindow, SavingTheIdentityRenamesTheBand)
{
    ASSERT_EQ(main->Label4->text(), QStringLiteral("NAMA HOTEL"));
    main->choose(QStringLiteral("nm"));
    auto *identity = windows().find<setup::hotelid>(QStringLiteral("hotelid"));
    ASSERT_TRUE(identity);
    ASSERT_TRUE(identity->isVisible());

    identity->Text1->setText(QStringLiteral("HOTEL KENANGA"));
    // Saving has to reach the label of the main window already on screen, and close the identity
    // window as well.
    identity->Command1->click();

    EXPECT_EQ(main->Label4->text(), QStringLiteral("HOTEL KENANGA"));
    EXPECT_FALSE(windows().isOpen(QStringLiteral("hotelid")));
}

TEST_F(SetupFromMainWindow, PropertiesOpenTheSettings)
{
    main->choose(QStringLiteral("sco"));
    auto *settings = windows().find<setup::SalamPisah>(QStringLiteral("SalamPisah"));
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
}

TEST_F(SetupFromMainWindow, SetupWindowsOpenAsWindowsOfTheirOwnAboveTheMainWindow)
{
    // Only the dashboard lives inside the main window's area.
    for (const char *entry : {"nm", "nk", "tk", "lo", "sg", "sco"}) {
        SCOPED_TRACE(entry);
        main->choose(QString::fromLatin1(entry));
        // The window name is dereferenced unchecked, so a key added to the list above must belong
        // to a menu item that names a window.
        const QString window = *core::menuItem(QString::fromLatin1(entry))->window;
        QWidget *w = windows().find(window);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isWindow());
        // A widget with a parent that is still a window of its own is kept above that parent by
        // Qt. A window inside the MDI area would have a frame there instead.
        EXPECT_EQ(w->parentWidget(), main);
        EXPECT_EQ(windows().frameOf(window), nullptr);
        windows().close(window);
    }
    EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty());
}

TEST_F(SetupFromMainWindow, MappingRoomOpensTheSitePlanWithMovableRooms)
{
    ASSERT_TRUE(main->entry(QStringLiteral("dlk")));
    EXPECT_TRUE(main->entry(QStringLiteral("dlk"))->isEnabled());
    main->choose(QStringLiteral("dlk"));
    auto *plan = windows().find<setup::Denah>(setup::Denah::Name);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_TRUE(plan->isMaximized());
    EXPECT_EQ(plan->parentWidget(), main);
    EXPECT_TRUE(plan->Command1->isVisible());
    EXPECT_TRUE(plan->ListView1->movable());
}
