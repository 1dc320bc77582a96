#pragma once

#include "platform/reportlayout.h"

namespace reports::layouts {

// "Laporan Tagihan Kamar Hari ini": the day's charge lines, one group per
// revenue account (`dept`: Section6 before, Section7 with the group's sum
// after), the report's sum in Section5.
//
// Contract: each row carries tanggal (printed as given), jam, nobill,
// notagihan, dept, keterangan, total (an amount) and kasir, the rows of one
// dept together. The caller sets Label2 (hotel name), may load the logo
// into Image1, retitle Label4 (stored "Laporan Tagihan Kamar ") and show
// the cashier line Label26 "Kasir", Label27 ":" and Label28 (stored "Nama
// Kasir"), hidden until then.
platform::ReportLayout LapTagihanKamar();

// "Laporan Kas": the day's payment and cash lines as LapTagihanKamar lays
// them out, with total1 (each line's total negated) as the amount, and in
// the report footer the opening balance Label35, the movement (the sum of
// total1) and the closing balance Label36 (both stored "0"), then the two
// signature places.
platform::ReportLayout LaporanKas();

} // namespace reports::layouts
