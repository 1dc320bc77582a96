#pragma once

#include "platform/reportlayout.h"

#include <QString>

#include <span>

namespace reports {

// The page header the catalogue's own list layouts share, in Section2 from
// its top: the logo Image1 at the left; beside it "Nama :" with Label2 (the
// hotel name, stamped at print time), "Nama Laporan :" with the report's
// name, "Cetak Per tanggal :" with the print date and time; at the right the
// page line "Halaman : p dari P". Returns the top of the first free line,
// where the caller puts its rule and column headings.
int addCataloguePageHeader(platform::ReportLayout &layout, const QString &reportName, int width);

// One column of a catalogue list: its heading (Head1, Head2 ... in
// Section2) and the field its detail box shows (Text1, Text2 ... in
// Section1), across the same left and width.
struct CatalogueColumn {
    const char *heading;
    const char *field;
    int left, width;
    platform::TextAlign headingAlign, fieldAlign;
    platform::NumberFormat format = platform::NumberFormat::None;
};

// A catalogue list layout (Arial 8.25, margins 600/600/1000/1000): the page
// header above, the headings between two rules, one 285-twip detail line of
// fields, a closing rule in the report footer. The name of the report is
// also the preview's title.
platform::ReportLayout catalogueListLayout(const QString &layoutName, const QString &reportName, int width,
                                           std::span<const CatalogueColumn> columns);

} // namespace reports
