#pragma once

#include "platform/reportlayout.h"
#include "platform/widgetsfwd.h"

namespace reports {

namespace layouts {

// "Daftar Pos Pendapatan": one line per revenue account with its code,
// name, sign, accounting account and rate ("#,##0"), bound to the columns
// kode, keterangan, jenis, perkiraan and nilai of pos. The caller stamps
// Label2 and Image1.
platform::ReportLayout CetakPos();

} // namespace layouts

// The revenue accounts (catalogue code d2): every pos row by code as text,
// each rate printed whole, the hotel's name and logo, the preview. Nothing
// is written. It stops at its first failure, a logo switched on whose file
// does not load included, with " Preview gagal, Kode : Temporary Report "
// and no preview. True when the preview opened.
bool PrintRevenuePostReport(QWidget *window);

} // namespace reports
