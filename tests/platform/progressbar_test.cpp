// A running bar is painted as its work moves, but not so often that the
// painting costs more than the work: a run through every hundredth in a
// moment paints its start and its end, not a hundred times; a run that
// takes its time paints as it goes.
#include "platform/progressbar.h"

#include <QEvent>
#include <QProgressBar>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class Paints : public QObject {
public:
    explicit Paints(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

TEST(ProgressBar, ARunningBarPaintsAFewTimesASecondAndAlwaysItsEnd)
{
    QProgressBar bar;
    bar.resize(200, 20);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const platform::Progress progress = platform::progressOn(&bar, true);

    // A thousand steps in a moment: the start and the end (and a paint or
    // two more should the moment be stretched by a busy machine), never a
    // paint a hundredth.
    Paints quick(&bar);
    progress.started(1000);
    for (int done = 1; done <= 1000; ++done)
        progress.advanced(done);
    EXPECT_GE(quick.count, 2);
    EXPECT_LE(quick.count, 10);

    // Ten steps, each longer than the bar's least time between paints:
    // each painted.
    Paints slow(&bar);
    progress.started(10);
    for (int done = 1; done <= 10; ++done) {
        QThread::msleep(60);
        progress.advanced(done);
    }
    EXPECT_GE(slow.count, 10);
    progress.finished();
    EXPECT_FALSE(bar.isVisible());
}

} // namespace
