#pragma once

#include "platform/reportlayout.h"

namespace statistics::layouts {

// The printed status board "Info Kamar": the whole board summary in the page
// header (so every page repeats it) and one detail row per room type under
// the heads "Tipe", "VC", "VD", "OC", "OD", "OOO".
//
// Contract: the rows carry T1 (the type) and n1..n5 (its VC, VD, OC, OD and
// OOO rooms). The caller sets the captions of the page-header value labels
// (Label2 the hotel name, Label29 .. Label71 the board's figures, lblRR,
// lblARR, lblRevpar, lblBfst, lblFB, lblTS, lblOther, lblTotal) and may
// load the logo into Image1.
platform::ReportLayout CtkAvail();

} // namespace statistics::layouts
