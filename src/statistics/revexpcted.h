#pragma once

#include "platform/reportlayout.h"

namespace statistics::layouts {

// "Total Revenue Expected Arrival": the lines of revexptd grouped by
// reservation status, with each status's total and the grand total.
//
// Contract: rows carry norsv, nama, kamar, Status, dept and jumlah (an
// amount), already in group order (one run per Status). The caller sets
// Label2 (the hotel's name) and may load the logo into Image1.
platform::ReportLayout Revexpcted();

} // namespace statistics::layouts
