#pragma once

#include "platform/reportlayout.h"

namespace frontoffice::layouts {

// The Booking List on paper ("Cetak Daftar Reservasi"): per reservation its
// running number (n1), number, guest, arrival, departure, reservation date,
// blocked room, status, pax and check-in flag (T1..T9). The caller sets
// Label2 (hotel name), Label11/Label12 (the filter) and Image1 (logo).
platform::ReportLayout CetakReservasi();

} // namespace frontoffice::layouts
