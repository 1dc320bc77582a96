#include "platform/progressbar.h"

#include <QProgressBar>

#include <memory>

namespace platform {

Progress progressOn(QProgressBar *bar, bool keepResponsive)
{
    if (!bar)
        return {};
    // The bar is painted on the spot. Running the event loop here would let
    // timers and other handlers write inside the work's transaction, and
    // their rows would be rolled back with it.
    // Painted when the filled share moves by a hundredth, not per step: a
    // run of thousands of steps would spend more on painting than on its
    // work.
    auto painted = std::make_shared<int>(-1);
    const auto repaint = [bar, keepResponsive, painted] {
        if (!keepResponsive)
            return;
        const int maximum = bar->maximum() - bar->minimum();
        const int share = maximum > 0 ? int(qint64(bar->value() - bar->minimum()) * 100 / maximum) : 0;
        if (share == *painted)
            return;
        *painted = share;
        bar->repaint();
    };
    Progress progress;
    progress.started = [bar, repaint, painted](int total) {
        bar->setValue(0);
        bar->show();
        bar->setMaximum(total);
        *painted = -1;
        repaint();
    };
    progress.advanced = [bar, repaint](int done) {
        bar->setValue(done);
        repaint();
    };
    progress.finished = [bar] {
        bar->setValue(bar->maximum());
        bar->hide();
    };
    return progress;
}

} // namespace platform
