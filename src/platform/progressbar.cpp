#include "platform/progressbar.h"

#include <QElapsedTimer>
#include <QProgressBar>

#include <memory>

namespace platform {

namespace {
// The least time between two values given to a running bar.
constexpr qint64 PaintEveryMs = 50;
} // namespace

Progress progressOn(QProgressBar *bar, bool keepResponsive)
{
    if (!bar)
        return {};
    // The bar is painted on the spot. Running the event loop here would let
    // timers and other handlers write inside the work's transaction, and
    // their rows would be rolled back with it.
    // The bar paints itself as its value moves (its percentage, or its
    // chunk, changes). It is given its value a few times a second and at
    // its end, not at every step: a run through thousands of steps in a
    // second would spend more on painting (a hundred paints, one a
    // hundredth) than on its work.
    auto since = std::make_shared<QElapsedTimer>();
    Progress progress;
    progress.started = [bar, keepResponsive, since](int total) {
        bar->setValue(0);
        bar->show();
        bar->setMaximum(total);
        since->start();
        if (keepResponsive)
            bar->repaint(); // shown at once, as the work starts
    };
    progress.advanced = [bar, keepResponsive, since](int done) {
        if (keepResponsive && done < bar->maximum() && since->isValid() && since->elapsed() < PaintEveryMs)
            return;
        bar->setValue(done);
        since->start();
    };
    progress.finished = [bar] {
        bar->setValue(bar->maximum());
        bar->hide();
    };
    return progress;
}

} // namespace platform
