#include "platform/progressbar.h"

#include <QProgressBar>

namespace platform {

Progress progressOn(QProgressBar *bar, bool keepResponsive)
{
    if (!bar)
        return {};
    // The bar is painted on the spot. Running the event loop here would let
    // timers and other handlers write inside the work's transaction, and
    // their rows would be rolled back with it.
    const auto repaint = [bar, keepResponsive] {
        if (keepResponsive)
            bar->repaint();
    };
    Progress progress;
    progress.started = [bar, repaint](int total) {
        bar->setValue(0);
        bar->show();
        bar->setMaximum(total);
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
