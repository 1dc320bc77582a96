#pragma once

#include "platform/report.h"
#include "platform/reportlayout.h"

namespace platform {
class Sql;
}

namespace records::layouts {

// "Rekap EOD": the in-house stays with the routine daily charges the night
// audit will post, one group per stay.
//
// Contract for every caller: rows go by room, then folio, then daily-charge
// ID, grouped on `notagihan` (Section6 before a stay's lines, Section7
// after). Each row carries nokamar, notagihan, nama, totaltagihan,
// tagihkekam, tagihke, dept, keterangan, jumlah, tax, service, total and
// totalposting; the house totals over stays sum `stayBalance` (Function3)
// and `stayPosting` (Function4), which a caller fills on the first line of
// each stay only, so every stay counts once. Function1, Function2 and
// Function5 sum every line. The caller sets Label2 (hotel name), Label19
// (user), Label25 and Label26 (last close date and time) and may load the
// logo into Image1; Label30 with Function5 ("Net Room Revenue :") are
// hidden until a caller shows them.
platform::ReportLayout RekapEOD();

// "Rekap Export": the day's folio lines of the report work table grouped by
// revenue account.
//
// Contract: rows are the report work table (core::reportWorkTableQuery()),
// grouped on T3 (Section6 shows T3, T5 and T6; Section7 sums n2 to n5).
// The caller sets Label2 (hotel name), Label12 (description line), may set
// Label4 (title, stored "Rekap export") and load the logo into Image1, and
// fills the report footer's Label26 to Label29 (amount, tax, service and
// total), Label32 ("Transaksi Kas :") and Label33 ("Tagihan Kamar :").
platform::ReportLayout rekapExport();

// The recaps' columns left of the amounts (the two document numbers may be
// set smaller), their remark column and their four amount columns (0 to 3:
// amount, tax, service, total; 4 is where the last one ends), which the By
// Account recap takes over as they are. The remark may be set smaller, and
// wraps onto a second line where even the smallest size runs past its box:
// so it holds the longest remark the night audit writes on a line, and the
// document numbers give it the width (set smaller, as on the other prints
// of such lines).
constexpr int RecapBillLeft = 1300;
constexpr int RecapNumberWidth = 840;
constexpr int RecapColumnGap = 60;
constexpr int RecapFolioLeft = RecapBillLeft + RecapNumberWidth + RecapColumnGap;
constexpr int RecapCashLeft = RecapFolioLeft + RecapNumberWidth + RecapColumnGap;
constexpr int RecapCashWidth = 320;
constexpr int RecapRemarkLeft = RecapCashLeft + RecapCashWidth + RecapColumnGap;
constexpr int RecapRemarkWidth = 2016;
constexpr int RecapAmountWidth = 1005;
constexpr int RecapAmountGap = 60;
constexpr int recapAmountLeft(int column)
{
    return RecapRemarkLeft + RecapRemarkWidth + RecapAmountGap + column * (RecapAmountWidth + RecapAmountGap);
}
// The department code after the amounts, to the page's edge: wide enough
// for a code of full length set smaller.
constexpr int RecapDeptLeft = recapAmountLeft(4);
constexpr int RecapDeptWidth = 10800 - RecapDeptLeft;
// The group footer's "Total : ", ending where the remark ends.
constexpr int RecapTotalCaptionWidth = 1880;
constexpr int RecapTotalCaptionLeft = RecapRemarkLeft + RecapRemarkWidth - RecapTotalCaptionWidth;

} // namespace records::layouts

namespace records {

// The rows of RekapEOD from an executed query of t.nokamar, t.notagihan,
// t.nama, t.totaltagihan, t.tagihke, t.tagihkekam, h.NoBill, h.dept,
// h.keterangan, h.jumlah, h.tax, h.service, h.TOTAL, h.paket, t.harian in
// the layout's order: each stay's totals on its first line only.
platform::ReportRows rekapEodRows(platform::Sql &query);

} // namespace records
