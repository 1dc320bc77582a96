/*
 * Checks the splash window in its two modes: at start-up it closes by itself after a set number of
 * ticks, while in version mode it stays until clicked. Each test gets the window from showSplash
 * and works its child widgets, its timer or tick() directly. Whether it is still open is asked of
 * the window registry, which the fixture fills before each test.
 */
#include "platform/splash.h"

#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

using platform::frmSplash;
using platform::windows;

class SplashTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        platform::registerPlatformWindows(windows());
    }
    // Asks by name, not through the pointer from showSplash, so it can be called once the window
    // has closed.
    static bool open() { return windows().isOpen(QStringLiteral("frmSplash")); }
};

TEST_F(SplashTest, StartUpModeClosesOnTheSixteenthTick)
{
    frmSplash *s = platform::showSplash(platform::SplashMode::StartUp);
    ASSERT_NE(s, nullptr);
    // The hidden label carries the mode as text: 0 for start-up, 1 for version.
    EXPECT_EQ(s->Label3->text(), QStringLiteral("0"));
    EXPECT_FALSE(s->Label3->isVisible());
    EXPECT_EQ(s->Timer1->interval(), 150);
    EXPECT_TRUE(s->Timer1->isActive());
    EXPECT_TRUE(s->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(s->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(s->size(), platform::twipsSize(7275, 4290));
    EXPECT_FALSE(s->Image1->pixmap().isNull());
    // No application version is set: the build's own shows.
    const QRegularExpression buildVersion(QStringLiteral("^Version \\d+(\\.\\d+)*$"));
    EXPECT_TRUE(buildVersion.match(s->lblVersion->text()).hasMatch()) << s->lblVersion->text().toStdString();

    s->Timer1->stop(); // the test drives the ticks
    // Fifteen ticks must leave it open and the next close it, about 2.4 s at 150 ms each.
    for (int i = 0; i < 15; ++i)
        s->tick();
    EXPECT_TRUE(open());
    s->tick();
    EXPECT_FALSE(open());
}

TEST_F(SplashTest, VersionModeStaysUntilClicked)
{
    frmSplash *s = platform::showSplash(platform::SplashMode::Version);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Label3->text(), QStringLiteral("1"));
    for (int i = 0; i < 100; ++i)
        s->tick();
    EXPECT_TRUE(open());
    QTest::mouseClick(s->Image1, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_FALSE(open());

    // A later showing starts again in start-up mode.
    frmSplash *again = platform::showSplash(platform::SplashMode::StartUp);
    // The 100 ticks of the first showing must not count towards this one's sixteen.
    EXPECT_EQ(again->Label3->text(), QStringLiteral("0"));
    again->Timer1->stop();
    for (int i = 0; i < 15; ++i)
        again->tick();
    EXPECT_TRUE(open());
    again->tick();
    EXPECT_FALSE(open());
}

TEST_F(SplashTest, AClickClosesTheStartUpSplashAtOnce)
{
    frmSplash *s = platform::showSplash(platform::SplashMode::StartUp);
    QTest::mouseClick(s->Image1, Qt::LeftButton);
    EXPECT_FALSE(open());
}

TEST_F(SplashTest, ItsTimerDrivesTheTicks)
{
    // The timer at once instead of every 150 ms: the wiring is what counts.
    frmSplash *s = platform::showSplash(platform::SplashMode::StartUp);
    s->Timer1->setInterval(0);
    // Waiting runs the event loop, which the timer needs to fire; sixteen ticks at 150 ms would
    // outlast these 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return !open(); }, 2000));
}

TEST_F(SplashTest, ShowsTheApplicationsVersionWhenOneIsSet)
{
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    frmSplash *s = platform::showSplash(platform::SplashMode::Version);
    // Put back before the first ASSERT, which leaves the test on failure and would otherwise keep
    // 9.8.7 set for later tests.
    QCoreApplication::setApplicationVersion(before);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lblVersion->text(), QStringLiteral("Version 9.8.7"));
}

} // namespace
