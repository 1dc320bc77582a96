#pragma once

#include "platform/reportlayout.h"

namespace statistics::layouts {

// "Room Statistik By Company / Travel": the statistics by company on paper.
// The statistics page header, a ruled two-level heading box ("Kode",
// "Description", then Today, MTD and YTD under "Revenue" and under "Room
// Nights"), one line per work row (T1 the code and T2 the name at the left,
// T3..T8 right-aligned and printed unchanged) and two closing rules. No
// totals. The caller sets Label2 and may load the logo into Image1.
platform::ReportLayout CetakStatComp();

} // namespace statistics::layouts
