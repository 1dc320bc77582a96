#pragma once

#include "platform/progress.h"

class QProgressBar;

namespace platform {

// Progress on a window's bar: set to 0, shown and given its maximum when
// the work starts, advanced per step, filled and hidden at the end. A null
// bar shows nothing. With keepResponsive the bar is painted between steps
// (given its value a few times a second at most, and at its end);
// no other handler runs (no timer, no input) until the work is done, so
// nothing else joins a transaction the work holds.
Progress progressOn(QProgressBar *bar, bool keepResponsive = false);

} // namespace platform
