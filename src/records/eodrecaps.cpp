/*
 * Builds two printed recaps, RekapEOD and rekapExport, and the data rows of the first. Each layout
 * sets its section heights, then places controls in the heading (S2), the group header and footer
 * (S6, S7), the detail line (S1) and the closing section (S5). Fields and sums find their data by
 * key, so the keys rekapEodRows writes and the names used in RekapEOD have to match. Other texts
 * are left empty for the caller to fill by control name, and the registration after each layout
 * says what kind of value such a control holds.
 */
#include "records/eodrecaps.h"

#include "platform/database.h"
#include "platform/layoutregistry.h"
#include "platform/money.h"
#include "records/layoutbuilders.h"

namespace records::layouts {

namespace {

using namespace build;

const QString S6 = QStringLiteral("Section6"); // group header
const QString S7 = QStringLiteral("Section7"); // group footer

// Column heads, captions and totals.
const ReportFont HeadingFont = arial(8.25, Bold);

// Short names for the shared recap measures. In rekapExport the column heads, the detail fields
// and the sums all use them, so a changed measure moves a whole column at once.
constexpr int RemarkLeft = RecapRemarkLeft;
constexpr int RemarkWidth = RecapRemarkWidth;
constexpr int AmountWidth = RecapAmountWidth;

// Column 0 is jumlah, 1 tax, 2 service and 3 total, the order in which rekapExport prints them.
constexpr int amountLeft(int column)
{
    return recapAmountLeft(column);
}

// An empty box: the layout keeps its name and place; it prints nothing.
ReportControl box(const char *name, TwipBox where)
{
    return filled(name, where);
}

} // namespace

// Boxes are left, top, width and height in twips, 1440 to the inch, so the full width of 10800 is
// 7.5 inches. A group is one folio: its header names the room and guest, its detail lines are the
// charges, and its footer sets their sum beside the balance. The closing section adds up the whole
// house.
platform::ReportLayout RekapEOD()
{
    platform::ReportLayout l(QStringLiteral("RekapEOD"), QStringLiteral("Rekap EOD"), 10800, {720, 360, 720, 720},
                             arial(8.25));
    // The heights have to hold what is placed below: the heading's last rule lies at 2160 of 2400,
    // a detail field takes 240 of 255, and the last closing rule lies at 2400 of 2520.
    setHeights(l, {0, 2400, 255, 0, 2520});

    l.add(S2, image("Image1", {0, 0, 2400, 960}));
    l.add(S2, label("Label2", {2520, 0, 8280, 360}, "Label2", Center, arial(14.25, Bold))).canShrink = true;
    l.add(S2, label("Label5", {2520, 420, 8280, 330}, "Rekap EOD (Daily Room Count Sheet)", Center, arial(12, Bold)));
    l.add(S2, line("Line8", {0, 1020, 10800, 0}));
    l.add(S2, label("Label16", {0, 1080, 1500, 240}, "Cetak Per tanggal  :"));
    l.add(S2, label("Label17", {1560, 1080, 1100, 240}, "%d"));
    l.add(S2, label("Label27", {2700, 1080, 1100, 240}, "%T"));
    l.add(S2, label("Label22", {8400, 1080, 800, 240}, "Halaman :"));
    // Together with the captions around them, %p and %P read as page and page count, "Halaman : 2
    // dari 5".
    l.add(S2, label("Label20", {9240, 1080, 400, 240}, "%p", Center));
    l.add(S2, label("Label23", {9660, 1080, 500, 240}, "dari", Right));
    l.add(S2, label("Label21", {10200, 1080, 500, 240}, "%P", Center));
    l.add(S2, label("Label15", {0, 1380, 1500, 240}, "Di Cetak Oleh  :"));
    l.add(S2, label("Label19", {1560, 1380, 3000, 240}, "")).canShrink = true; // the clerk's name
    l.add(S2, label("Label24", {6600, 1380, 1500, 240}, "Posting Terakhir :"));
    // Label25 and Label26 stand empty until they are given the date and the time of the last
    // posting.
    l.add(S2, label("Label25", {8160, 1380, 1200, 240}, ""));
    l.add(S2, label("Label26", {9420, 1380, 1300, 240}, ""));
    l.add(S2, line("Line3", {0, 1740, 10800, 0}));
    // Each head has the left edge and width of the values under it, for example 4200 and 1300 for
    // both Label9 and Text8. The last head, Label13, stands over Text10, which prints in the group
    // footer and not on the detail line. Move a head and its values together.
    l.add(S2, label("Label7", {320, 1860, 980, 240}, "Kode", Left, HeadingFont));
    l.add(S2, label("Label8", {1320, 1860, 2800, 240}, "Keterangan", Left, HeadingFont));
    l.add(S2, label("Label9", {4200, 1860, 1300, 240}, "Harga", Right, HeadingFont));
    l.add(S2, label("Label10", {5580, 1860, 1100, 240}, "Tax", Right, HeadingFont));
    l.add(S2, label("Label11", {6760, 1860, 1100, 240}, "Service", Right, HeadingFont));
    l.add(S2, label("Label12", {7940, 1860, 1300, 240}, "Tagihan", Right, HeadingFont));
    l.add(S2, label("Label13", {9300, 1860, 1480, 240}, "Tagihan saat ini", Right, HeadingFont));
    l.add(S2, line("Line5", {0, 2160, 10800, 0}));

    // Folios are told apart by notagihan, the same value by which rekapEodRows decides where a
    // stay begins. The rules at 300 in the header and 360 in the footer fit within the heights of
    // 330 and 390.
    l.addGroup(QStringLiteral("notagihan"), S6, 330, S7, 390);
    l.add(S6, label("Label1", {0, 30, 400, 240}, "No  : ", Left, HeadingFont));
    // The rooms are set smaller where one of full length needs it.
    l.add(S6, field("Text1", {420, 30, 700, 240}, "nokamar")).canShrink = true;
    l.add(S6, label("Label4", {1200, 30, 1000, 240}, "No Tagihan :"));
    l.add(S6, field("Text4", {2220, 30, 1500, 240}, "notagihan"));
    l.add(S6, label("Label3", {3720, 30, 600, 240}, "Nama :", Right));
    l.add(S6, field("Text2", {4380, 30, 2600, 240}, "nama"));
    l.add(S6, label("Label18", {7000, 30, 900, 240}, "Charge to :", Right));
    l.add(S6, field("Text13", {7960, 30, 700, 240}, "tagihkekam")).canShrink = true;
    l.add(S6, field("Text12", {8700, 30, 1500, 240}, "tagihke"));
    l.add(S6, box("Shape2", {10440, 30, 300, 240}));
    l.add(S6, line("Line4", {0, 300, 10800, 0}));

    // A code of full length is set smaller.
    l.add(S1, field("Text3", {320, 0, 980, 240}, "dept")).canShrink = true;
    l.add(S1, field("Text5", {1320, 0, 2800, 240}, "keterangan"));
    // The amounts print without decimals, each from the row key of the same name.
    l.add(S1, field("Text8", {4200, 0, 1300, 240}, "jumlah", Right, Whole));
    l.add(S1, field("Text6", {5580, 0, 1100, 240}, "tax", Right, Whole));
    l.add(S1, field("Text7", {6760, 0, 1100, 240}, "service", Right, Whole));
    l.add(S1, field("Text9", {7940, 0, 1300, 240}, "total", Right, Whole));
    l.add(S1, box("Shape1", {9360, 0, 300, 240}));

    l.add(S7, line("Line1", {4200, 15, 5040, 0}));
    l.add(S7, label("Label6", {6760, 60, 1100, 240}, "Total :", Right, HeadingFont));
    l.add(S7, sum("Function1", {7940, 60, 1300, 240}, "total", Whole));
    // A plain field, not a sum, because totaltagihan repeats the stay's balance on every one of
    // its lines. Summed over three lines, a balance of 500,000 would print as 1,500,000.
    l.add(S7, field("Text10", {9300, 60, 1480, 240}, "totaltagihan", Right, Whole));
    l.add(S7, line("Line2", {0, 360, 10800, 0}));

    l.add(S5, line("Line6", {0, 30, 10800, 0}));
    l.add(S5, label("Label30", {0, 120, 2000, 240}, "Net Room Revenue :", Right, HeadingFont).hide());
    l.add(S5, sum("Function5", {2040, 120, 1500, 240}, "jumlah", Whole).hide());
    l.add(S5, label("Label14", {6000, 120, 1800, 240}, "Guest Ledger :", Right, HeadingFont));
    // Sums stayBalance and not totaltagihan: stayBalance is filled on one line per stay, so a stay
    // with many charges still counts once.
    l.add(S5, sum("Function3", {7940, 120, 1300, 240}, "stayBalance", Whole));
    l.add(S5, label("Label28", {6000, 420, 1800, 240}, "Charge To Room :", Right, HeadingFont));
    // Here every line counts, since each has a charge of its own in total.
    l.add(S5, sum("Function2", {7940, 420, 1300, 240}, "total", Whole));
    l.add(S5, line("Line10", {7940, 690, 1300, 0}));
    l.add(S5, label("Label29", {6000, 750, 1800, 240}, "Guest Ledger EOD :", Right, HeadingFont));
    // Summed from stayPosting, not from the two figures above it. The three add up when query
    // column 14, on a stay's first line, equals the sum of that stay's total values: a balance of
    // 500 with charges of 100 and 50 needs 150 there to give 650.
    l.add(S5, sum("Function4", {7940, 750, 1300, 240}, "stayPosting", Whole));
    l.add(S5, line("Line7", {0, 1110, 10800, 0}));
    l.add(S5, label("Label34", {720, 1200, 3000, 240}, "Disiapkan  Oleh :", Center));
    l.add(S5, label("Label35", {7080, 1200, 3000, 240}, "Diperiksa Oleh :", Center));
    l.add(S5, label("Label36", {720, 2040, 3000, 240}, "(                                          )", Center));
    l.add(S5, label("Label37", {7080, 2040, 3000, 240}, "(                                          )", Center));
    l.add(S5, line("Line9", {0, 2400, 10800, 0}));
    // The controls are looked up by name, so this has to come after both have been added.
    for (const char *freeText : {"Text2", "Text5"}) // whole at their length
        l.control(QString::fromLatin1(freeText)).canShrink = true;
    return l;
}
// The names must be those of controls added above; a control renamed there has to be renamed here
// as well. Shape1 and Shape2 are listed as text although the layout leaves them empty.
CORVANTIS_PRINTED_LAYOUT(RekapEOD, {"Label2", platform::Holds::HotelName}, {"Label19", platform::Holds::UserName},
                         {"Label25", platform::Holds::Date}, {"Label26", platform::Holds::Time},
                         {"Shape1", platform::Holds::Text}, {"Shape2", platform::Holds::Text},
                         {"Text12", platform::Holds::DocumentNumber}, {"Text13", platform::Holds::Room},
                         {"Text5", platform::Holds::LineRemark})

platform::ReportLayout rekapExport()
{
    // Groups charges by posting code instead of by folio. Its fields read the keys n1 to n5 and a
    // set of t keys, so the rows of rekapEodRows, which are keyed by column name, do not fit this
    // layout.
    platform::ReportLayout l(QStringLiteral("rekapExport"), QStringLiteral("Rekap Export"), 10800,
                             {720, 360, 720, 720}, arial(8.25));
    // The detail section is exactly as high as its fields, 240, so consecutive lines leave no gap.
    // The lowest labels of the closing section end at 1920 + 240 = 2160, within 2280.
    setHeights(l, {0, 2280, 240, 0, 2280});

    l.add(S2, image("Image1", {0, 0, 2400, 960}));
    l.add(S2, label("Label1", {2520, 120, 1500, 240}, "Nama                     :"));
    l.add(S2, label("Label2", {4080, 60, 6720, 330}, "", Left, arial(12, Bold))).canShrink = true; // the hotel's name
    l.add(S2, label("Label3", {2520, 450, 1500, 240}, "Nama Laporan       :"));
    l.add(S2, label("Label4", {4080, 450, 6720, 240}, "Rekap export", Left, HeadingFont));
    l.add(S2, label("Label5", {2520, 750, 1380, 240}, "Keterangan"));
    l.add(S2, label("Label6", {3900, 750, 120, 240}, ":"));
    // Left empty for the caller; the registration below lists it as a moment, beside the caption
    // "Keterangan".
    l.add(S2, label("Label12", {4080, 750, 6720, 240}, ""));
    l.add(S2, label("Label7", {6900, 1020, 1500, 240}, "Cetak Per tanggal  :"));
    l.add(S2, label("Label8", {8460, 1020, 1100, 240}, "%d"));
    l.add(S2, label("Label9", {9600, 1020, 1150, 240}, "%T"));
    l.add(S2, label("Label10", {6900, 1290, 800, 240}, "Halaman :"));
    l.add(S2, label("Label11", {7740, 1290, 400, 240}, "%p", Center));
    l.add(S2, label("Label13", {8160, 1290, 500, 240}, "dari", Right));
    l.add(S2, label("Label14", {8700, 1290, 500, 240}, "%P", Center));
    l.add(S2, line("Line1", {0, 1680, 10800, 0}));
    // The amounts set themselves smaller where the money ceiling needs it,
    // so they keep no more width than a sum past the ceiling needs at its
    // smallest. The document numbers and the code are set smaller where one
    // of full length needs it, so the remark keeps the width of the longest
    // line the night audit writes ("Auto - ", the room and the daily
    // charge's remark): it is set smaller in turn, and wraps onto a second
    // line where it must. The numbers' headings are set smaller with them.
    l.add(S2, label("Label15", {0, 1740, 300, 240}, "No", Right, HeadingFont));
    l.add(S2, label("Label16", {360, 1740, 880, 240}, "Tanggal", Left, HeadingFont));
    l.add(S2, label("Label17", {RecapBillLeft, 1740, RecapNumberWidth, 240}, "No Bill", Left, HeadingFont))
        .canShrink = true;
    l.add(S2, label("Label18", {RecapFolioLeft, 1740, RecapNumberWidth, 240}, "No Tagihan", Left, HeadingFont))
        .canShrink = true;
    l.add(S2, label("Label19", {RecapCashLeft, 1740, RecapCashWidth, 240}, "Kas", Right, HeadingFont));
    l.add(S2, label("Label20", {RemarkLeft, 1740, RemarkWidth, 240}, "Keterangan", Left, HeadingFont));
    // The four amount heads take their places from amountLeft, as do the detail fields, the group
    // sums and the closing totals, so all of them stay in line.
    l.add(S2, label("Label21", {amountLeft(0), 1740, AmountWidth, 240}, "Jumlah", Right, HeadingFont));
    l.add(S2, label("Label22", {amountLeft(1), 1740, AmountWidth, 240}, "Tax", Right, HeadingFont));
    l.add(S2, label("Label23", {amountLeft(2), 1740, AmountWidth, 240}, "Service", Right, HeadingFont));
    l.add(S2, label("Label24", {amountLeft(3), 1740, AmountWidth, 240}, "Total", Right, HeadingFont));
    l.add(S2, label("Label25", {RecapDeptLeft, 1740, RecapDeptWidth, 240}, "Dept", Left, HeadingFont));
    l.add(S2, line("Line2", {0, 2040, 10800, 0}));

    // t3 is both the group key and the code shown in the group header, and it is printed once more
    // at the end of each detail line, in Text14.
    l.addGroup(QStringLiteral("t3"), S6, 300, S7, 360);
    l.add(S6, field("Text11", {0, 30, 980, 240}, "t3", Left)).canShrink = true; // a code of full length
    // The code's and the account's names, set smaller where a long one needs it.
    l.add(S6, field("Text12", {1020, 30, 2940, 240}, "t5", Left)).canShrink = true;
    l.add(S6, field("Text13", {4020, 30, 3000, 240}, "t6", Left)).canShrink = true;

    l.add(S1, field("Text1", {0, 0, 300, 240}, "n1", Right));
    // The key numbers do not follow the print order: the date is t10, the bill number t1, the
    // folio t2, the cash flag t9 and the remark t4.
    l.add(S1, field("Text2", {360, 0, 880, 240}, "t10"));
    l.add(S1, field("Text3", {RecapBillLeft, 0, RecapNumberWidth, 240}, "t1")).canShrink = true;
    l.add(S1, field("Text4", {RecapFolioLeft, 0, RecapNumberWidth, 240}, "t2")).canShrink = true;
    l.add(S1, field("Text5", {RecapCashLeft, 0, RecapCashWidth, 240}, "t9", Right));
    l.add(S1, field("Text6", {RemarkLeft, 0, RemarkWidth, 240}, "t4")).canShrink = true;
    l.add(S1, field("Text7", {amountLeft(0), 0, AmountWidth, 240}, "n2", Right, TwoDecimals));
    l.add(S1, field("Text8", {amountLeft(1), 0, AmountWidth, 240}, "n3", Right, TwoDecimals));
    l.add(S1, field("Text9", {amountLeft(2), 0, AmountWidth, 240}, "n4", Right, TwoDecimals));
    l.add(S1, field("Text10", {amountLeft(3), 0, AmountWidth, 240}, "n5", Right, Whole));
    l.add(S1, field("Text14", {RecapDeptLeft, 0, RecapDeptWidth, 240}, "t3")).canShrink = true;

    // The rule spans the four amount columns, from the left edge of the first to the right edge of
    // the last. With lefts of 6000 and 9000 and a column width of 900, for instance, it would be
    // 9000 + 900 - 6000 = 3900 long.
    l.add(S7, line("Line3", {amountLeft(0), 30, amountLeft(3) + AmountWidth - amountLeft(0), 0}));
    l.add(S7, label("Label30", {RecapTotalCaptionLeft, 60, RecapTotalCaptionWidth, 240}, "Total : ", Right,
                    HeadingFont));
    l.add(S7, sum("Function1", {amountLeft(0), 60, AmountWidth, 240}, "n2", TwoDecimals));
    l.add(S7, sum("Function2", {amountLeft(1), 60, AmountWidth, 240}, "n3", TwoDecimals));
    l.add(S7, sum("Function3", {amountLeft(2), 60, AmountWidth, 240}, "n4", TwoDecimals));
    l.add(S7, sum("Function4", {amountLeft(3), 60, AmountWidth, 240}, "n5", TwoDecimals));

    l.add(S5, line("Line4", {0, 30, 10800, 0}));
    // Unlike the group footer, the closing section holds no sums: Label26 to Label29 are empty
    // labels under the four amount columns, and the caller has to write the totals into them.
    l.add(S5, label("Label26", {amountLeft(0), 90, AmountWidth, 240}, "", Right, HeadingFont));
    l.add(S5, label("Label27", {amountLeft(1), 90, AmountWidth, 240}, "", Right, HeadingFont));
    l.add(S5, label("Label28", {amountLeft(2), 90, AmountWidth, 240}, "", Right, HeadingFont));
    l.add(S5, label("Label29", {amountLeft(3), 90, AmountWidth, 240}, "", Right, HeadingFont));
    l.add(S5, label("Label34", {6900, 420, 1500, 240}, "Transaksi Kas :", Right));
    // The numbers in the names do not pair captions with amounts: Label32 is the amount beside
    // caption Label34, and Label33 the one beside Label35. Whoever fills them by name has to keep
    // to this pairing.
    l.add(S5, label("Label32", {8460, 420, 1860, 240}, "", Right));
    l.add(S5, label("Label35", {6900, 690, 1500, 240}, "Tagihan Kamar :", Right));
    l.add(S5, label("Label33", {8460, 690, 1860, 240}, "", Right));
    l.add(S5, label("Label36", {720, 1080, 3000, 240}, "Disiapkan  Oleh :", Center));
    l.add(S5, label("Label37", {7080, 1080, 3000, 240}, "Diperiksa Oleh :", Center));
    l.add(S5, label("Label38", {720, 1920, 3000, 240}, "(                                          )", Center));
    l.add(S5, label("Label39", {7080, 1920, 3000, 240}, "(                                          )", Center));
    return l;
}
// Label26 to Label29, Label32 and Label33 are listed as totals because they get their amounts as
// text from the caller, not from a sum in the layout.
CORVANTIS_PRINTED_LAYOUT(rekapExport, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::Moment},
                         {"Text1", platform::Holds::Count}, {"Text2", platform::Holds::Date},
                         {"Text3", platform::Holds::DocumentNumber}, {"Text4", platform::Holds::DocumentNumber},
                         {"Text5", platform::Holds::Flag}, {"Text6", platform::Holds::LineRemark},
                         {"Text11", platform::Holds::PostingCode}, {"Text12", platform::Holds::Description},
                         {"Text13", platform::Holds::Description}, {"Text14", platform::Holds::PostingCode},
                         {"Label26", platform::Holds::Total}, {"Label27", platform::Holds::Total},
                         {"Label28", platform::Holds::Total}, {"Label29", platform::Holds::Total},
                         {"Label32", platform::Holds::Total}, {"Label33", platform::Holds::Total})

} // namespace records::layouts

namespace records {

// Reads the columns by position, 0 to 14, so the select must deliver them in exactly this order.
// The lines of one folio must also come one after another: a folio that returns after another one
// would count as a new stay, and its balance would enter the house totals twice.
platform::ReportRows rekapEodRows(platform::Sql &query)
{
    // Wraps the amount as Money, not as text or a plain number.
    const auto money = [](platform::Money m) { return QVariant::fromValue(m); };
    platform::ReportRows rows;
    QString previousFolio;
    // Needed for a first row whose folio is empty: it equals the still empty previousFolio, and
    // without the flag that stay's balance would be missing from the house totals.
    bool first = true;
    while (query.next()) {
        const QString folio = query.value(1).toString();
        const platform::Money balance = platform::Money::fromSql(query.value(3));
        // The balance plus column 14, worked out on every line although stayPosting passes it on
        // just for the first line of a stay.
        const platform::Money posting = balance + platform::Money::fromSql(query.value(14));
        // The house totals count each stay once: its first line carries them.
        const bool firstOfStay = first || folio != previousFolio;
        // The flag and the folio change only after firstOfStay has been worked out; set earlier,
        // the folio would equal itself and no stay after the first would be counted.
        first = false;
        previousFolio = folio;
        // For folio A with balance 500 on two lines and folio B with 300 on one, stayBalance is
        // 500, empty and 300, which sums to 800, while totaltagihan is 500, 500 and 300. The keys
        // nobill, paket and totalposting have no control in RekapEOD.
        rows.push_back(platform::ReportRow{
            {QStringLiteral("nokamar"), query.value(0).toString()},
            {QStringLiteral("notagihan"), folio},
            {QStringLiteral("nama"), query.value(2).toString()},
            {QStringLiteral("totaltagihan"), money(balance)},
            {QStringLiteral("tagihke"), query.value(4).toString()},
            {QStringLiteral("tagihkekam"), query.value(5).toString()},
            {QStringLiteral("nobill"), query.value(6).toString()},
            {QStringLiteral("dept"), query.value(7).toString()},
            {QStringLiteral("keterangan"), query.value(8).toString()},
            {QStringLiteral("jumlah"), money(platform::Money::fromSql(query.value(9)))},
            {QStringLiteral("tax"), money(platform::Money::fromSql(query.value(10)))},
            {QStringLiteral("service"), money(platform::Money::fromSql(query.value(11)))},
            {QStringLiteral("total"), money(platform::Money::fromSql(query.value(12)))},
            {QStringLiteral("paket"), query.value(13).toString()},
            {QStringLiteral("totalposting"), money(posting)},
            {QStringLiteral("stayBalance"), firstOfStay ? money(balance) : QVariant()},
            {QStringLiteral("stayPosting"), firstOfStay ? money(posting) : QVariant()},
        });
    }
    return rows;
}

} // namespace records
