#pragma once

#include "platform/reportlayout.h"

namespace records {

namespace layouts {

// "Daftar Tagihan": a list of stays with their folios. The rows are the
// report work table with n1 the running number, T1 room, T2 stay number, T3
// name, T4 check-in date, T5 check-out date, T6 folio number, T7 daily
// rate, T8 balance and T9 check-out time, each printed as written. The
// caller sets, by name: Label2 (hotel name), Label11 and Label12 (the
// filter line), Label25 and Label26 (the report footer's two totals), and
// may load the logo into Image1; a caller printing other figures on it
// re-captions the headings (Label4 the report's name, Label5..Label24).
platform::ReportLayout cetakTagihan();

} // namespace layouts

} // namespace records
