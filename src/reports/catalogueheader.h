#pragma once

#include "platform/reportlayout.h"

#include <QString>

namespace reports {

// The page header the catalogue's own list layouts share, in Section2 from
// its top: the logo Image1 at the left; beside it "Nama :" with Label2 (the
// hotel name, stamped at print time), "Nama Laporan :" with the report's
// name, "Cetak Per tanggal :" with the print date and time; at the right the
// page line "Halaman : p dari P". Returns the top of the first free line,
// where the caller puts its rule and column headings.
int addCataloguePageHeader(platform::ReportLayout &layout, const QString &reportName, int width);

} // namespace reports
