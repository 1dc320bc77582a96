#pragma once

#include "platform/reportlayout.h"

namespace statistics::layouts {

// "Room Inventory Available": the seven-day forecast as the grid shows it,
// one detail line per grid row: T2 the description, then the days 1 to 6
// from T3..T8 and day 7 from T1 at the right-hand end (n1, the grid row,
// is not printed).
//
// Contract: the caller sets Label2 (the hotel's name), Label4 (the report
// name, the window's heading) and Label12 (the status line's value), and
// may load the logo into Image1.
platform::ReportLayout CetakAvail();

} // namespace statistics::layouts
