#pragma once

#include "platform/reportlayout.h"

namespace statistics::layouts {

// "Income Audit": the income audit on paper. Page header Section2 with the
// logo Image1, the hotel's name Label2 (the caller sets it) and the column
// heads "Kode", "Description" and ACTUAL, BUDGET, VARIANCE over Today, MTD,
// YTD, MTD, YTD, MTD, YTD. One ruled detail line per work row: T1 the code,
// T2 the name, T3..T9 the seven figures as text (printed unchanged).
platform::ReportLayout CetakIncAudit();

// "Room Statistik": the room statistic on paper, with the same page header
// and columns: "Kode" and "Description", then "Today" and MTD and YTD over
// Actual, Budget and Variance. One line per work row: T1 the row order, T2
// the description, T3..T9 the seven figures as text (printed unchanged).
platform::ReportLayout CetakStatMTD();

// The statistics sheets' printable width, and the heading band each fills
// with its column heads: from the rule Line1 at SheetHeadTop, under the page
// header, to SheetHeadBottom.
inline constexpr int SheetWidth = 11300;
inline constexpr int SheetHeadTop = 900;
inline constexpr int SheetHeadBottom = SheetHeadTop + 580;

// The frame the statistics prints share, on a page 11300 twips wide in
// Arial 7: Section2 1500 twips high, the detail 260 and the report footer
// 120; the page header with the logo Image1, "Nama" with the hotel's name
// Label2, "Nama Laporan" with Label4 (the report's name), the date and time
// of printing and the page of pages in the top 900 twips, and the rule Line1
// across the page under it. The column heads go below that rule. An empty
// report name prints the preview title.
platform::ReportLayout statisticsSheet(const QString &name, const QString &previewTitle,
                                       const QString &reportName = QString());

} // namespace statistics::layouts
