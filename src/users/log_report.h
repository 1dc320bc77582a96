#pragma once

#include "platform/reportlayout.h"

namespace users::layouts {

// The activity report: the page header names the hotel, the range and the
// print time; one detail line per report work-table row (n1 the line
// number, T1..T6 the list's texts). Label2, Label12, Label15 and Image1 are
// stored empty for the print to fill.
platform::ReportLayout Log_Report();

} // namespace users::layouts
