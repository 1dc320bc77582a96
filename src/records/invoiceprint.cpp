/*
 * Builds two invoice layouts and fills the simple one from the database. A fill sets the left
 * margin and the guest's particulars, rebuilds the work table tagihanCtk with one row per posting
 * code, reads it back as the report's rows, and ends with the closing lines and the balance. The
 * detail fields are bound to that table's column names, so table and layout have to change
 * together. Further helpers keep a stored margin within what the paper can take and set heading
 * words over the detail fields.
 */
#include "records/invoiceprint.h"

#include "core/settings.h"
#include "platform/database.h"
#include "platform/layoutregistry.h"
#include "platform/money.h"
#include "platform/twips.h"
#include "platform/wholenumber.h"
#include "records/layoutbuilders.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace records {

namespace layouts {

using namespace build;
using platform::ReportLayout;

// Prints one line per posting code with its description, line count and total. The control names
// are what the filling code relies on: FillSimpleInvoice and setInvoiceParticulars set captions by
// these strings, which the compiler does not check, so a rename here must be made there too.
ReportLayout CetakTagFullSimple()
{
    auto l = layout("CetakTagFullSimple", "Invoice", 10515, {700, 200, 700, 700}, arial(8.25));
    // Without the detail band the heights come to 15 + 3825 + 0 + 2175 = 6015 twips, and each
    // account line adds 375. topMarginOnPaper takes such a sum from the paper's height, so a
    // taller band leaves less room for the top margin.
    setHeights(l, {15, 3825, 375, 0, 2175});
    addHotelHeader(l, 144, {3312, 144, 6768, 300}, Center, 15.75, 388);
    // The name takes the width up to the rule's end: at its large size a
    // name of the most the hotel window takes is set smaller, not cut.
    l.control(QStringLiteral("Label2")).box.width = 7053;
    shrinkHotelName(l);
    l.add(S2, line("Line2", {0, 1260, 10365, 0}));
    // The heading is set smaller rather than cut when the bill font is large.
    l.add(S2, label("Label31", {144, 1296, 9930, 285}, "No        Date       Bill Number          Code         Remark                                                     Amount                     Balance         User      Time")).canShrink = true;
    l.add(S2, label("Label4", {144, 1440, 10215, 570}, "Tagihan (Invoice)", Center, arial(20.25, Bold)));
    l.add(S2, label("Label25", {144, 2160, 1575, 210}, "Guest Number", Left, arial(9.75)).hide());
    l.add(S2, filled("Label29", {1728, 2160, 2445, 240}, Left, arial(9.75)).hide());
    l.add(S2, label("Label11", {144, 2448, 1584, 210}, "Invoice Number", Left, arial(9.75)));
    l.add(S2, filled("Label12", {1728, 2448, 2445, 225}, Left, arial(9.75)));
    l.add(S2, label("Label40", {4752, 2448, 1296, 240}, "Check In", Left, arial(9.75)));
    l.add(S2, filled("Label44", {6048, 2448, 1155, 240}, Left, arial(9.75)));
    l.add(S2, label("Label16", {7488, 2448, 1575, 285}, "Print Date  :", Left, arial(9.75, Italic)).hide());
    l.add(S2, label("Label17", {8496, 2463, 870, 240}, "%d", Center, arial(9.75, Italic)));
    l.add(S2, label("Label38", {9360, 2463, 870, 240}, "%T", Center, arial(9.75, Italic)));
    l.add(S2, label("Label1", {144, 2736, 1575, 210}, "Room Number", Left, arial(9.75)));
    l.add(S2, filled("Label10", {1728, 2736, 2445, 240}, Left, arial(9.75, Bold)));
    l.add(S2, label("Label41", {4752, 2736, 1296, 240}, "Check Out", Left, arial(9.75)));
    l.add(S2, filled("Label45", {6048, 2736, 1155, 240}, Left, arial(9.75)));
    l.add(S2, label("Label23", {144, 3024, 1575, 210}, "Room Rate", Left, arial(9.75)));
    l.add(S2, filled("Label26", {1728, 3024, 2445, 225}, Left, arial(9.75)));
    l.add(S2, label("Label3", {4752, 3024, 1296, 210}, "Name ", Left, arial(9.75)));
    l.add(S2, filled("Label30", {6048, 3024, 4176, 240}, Left, arial(9.75, Bold)));
    l.add(S2, line("Line1", {0, 3456, 10365, 0}));
    // The headings sit between the rules at 3456 and 3744. Quantity and Total have the same left
    // edge and width as tNobill and tTotal below, so a column and its heading have to be moved
    // together.
    l.add(S2, label("Label13", {0, 3500, 570, 210}, "No", Center, arial(9.75, BoldItalic)));
    l.add(S2, label("Label14", {720, 3500, 1005, 210}, "Dept", Center, arial(9.75, BoldItalic)));
    l.add(S2, label("Label15", {2016, 3500, 3312, 210}, "Description", Left, arial(9.75, BoldItalic)));
    l.add(S2, label("Label19", {6480, 3500, 1440, 210}, "Quantity", Center, arial(9.75, BoldItalic)));
    l.add(S2, label("Label24", {8352, 3500, 1875, 210}, "Total", Right, arial(9.75, BoldItalic)));
    l.add(S2, line("Line3", {0, 3744, 10365, 0}));

    l.add(S1, field("tNo", {0, 20, 576, 240}, "no", Center, Plain, arial(9.75)));
    // A code of full length is set smaller, a blank clear of the remark.
    l.add(S1, field("tDept", {576, 0, 1380, 240}, "dept", Center, Plain, arial(9.75))).canShrink = true;
    l.add(S1, field("tKeterangan", {2016, 20, 4320, 240}, "keterangan", Left, Plain, arial(9.75)));
    // The nobill column holds no bill number on this invoice: FillSimpleInvoice stores the
    // account's line count in it, which is why it prints under Quantity.
    l.add(S1, field("tNobill", {6480, 20, 1440, 240}, "nobill", Center, Plain, arial(9.75)));
    l.add(S1, field("tTotal", {8352, 20, 1875, 240}, "total", Right, Whole, arial(9.75)));

    l.add(S5, line("Line11", {0, 50, 10365, 0}));
    l.add(S5, label("Label20", {0, 144, 1575, 285}, "Print Date  :", Left, arial(9.75, Italic)));
    l.add(S5, label("Label21", {1152, 159, 870, 240}, "%d", Center, arial(9.75, Italic)));
    l.add(S5, label("Label22", {2016, 159, 870, 240}, "%T", Center, arial(9.75, Italic)));
    l.add(S5, label("Label9", {5900, 159, 1725, 285}, "Balance", Right, arial(9.75, Bold)));
    l.add(S5, filled("totpay", {7700, 159, 2536, 285}, Right, arial(9.75, Bold)));
    // Line8, Label7 and Label8 form the guest's signature block and stay hidden until
    // FillSimpleInvoice gets a signature name. Line8 stands at 7632, where the guest's box (4896 +
    // 2736) ends and the cashier's begins.
    l.add(S5, line("Line8", {7632, 576, 0, 1440}, Dotted).hide());
    l.add(S5, filled("Label5", {72, 720, 4833, 285}, Left, arial(9.75, Italic)));
    l.add(S5, label("Label7", {4896, 720, 2739, 285}, "Guest", Center, arial(9.75, BoldItalic)).hide());
    l.add(S5, label("Label6", {7632, 720, 2739, 285}, "Cashier", Center, arial(9.75, BoldItalic)));
    l.add(S5, filled("Label32", {72, 1008, 4833, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label33", {72, 1296, 4833, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label39", {72, 1584, 4833, 285}, Left, arial(9.75, Italic)));
    l.add(S5, filled("Label8", {4896, 1584, 2736, 285}, Center, arial(9.75)).hide());
    // The clerk's name, set smaller where a long one needs it.
    l.add(S5, filled("Label35", {7632, 1584, 2736, 285}, Center, arial(9.75))).canShrink = true;
    for (const char *freeText : {"Label30", "Label32", "Label33", "Label39", "Label5", "Label8"}) // whole at their length
        l.control(QString::fromLatin1(freeText)).canShrink = true;
    return l;
}
// Each pair says what kind of value a control holds, going by what is filled in and not by the
// control's name: tNobill is a count here, and Label26 holds the daily rate as an amount.
CORVANTIS_PRINTED_LAYOUT(CetakTagFullSimple, {"Label16", platform::Holds::KeptHidden},
                         {"Label2", platform::Holds::HotelName}, {"Label18", platform::Holds::HotelAddress},
                         {"Label34", platform::Holds::HotelPhone}, {"Label12", platform::Holds::DocumentNumber},
                         {"Label10", platform::Holds::Room}, {"Label29", platform::Holds::DocumentNumber},
                         {"Label30", platform::Holds::PersonName}, {"Label44", platform::Holds::Date},
                         {"Label45", platform::Holds::Date}, {"Label26", platform::Holds::Amount},
                         {"tNo", platform::Holds::Count}, {"tNobill", platform::Holds::Count},
                         {"tDept", platform::Holds::PostingCode}, {"tKeterangan", platform::Holds::Description},
                         {"totpay", platform::Holds::Total}, {"Label35", platform::Holds::UserName},
                         {"Label5", platform::Holds::Remark}, {"Label32", platform::Holds::Remark},
                         {"Label33", platform::Holds::Remark}, {"Label39", platform::Holds::Remark},
                         {"Label8", platform::Holds::PersonName})

// The closing block of the report footer stays hidden until a print shows
// it; its top rule always prints.
ReportLayout CetakDetailTagihan()
{
    auto l = layout("CetakDetailTagihan", "Detail Tagihan", 10410, {700, 700, 500, 700}, arial(8.25));
    setHeights(l, {105, 2520, 330, 195, 2250});
    addHotelHeader(l, 288, {3456, 0, 6624, 300}, Center);
    shrinkHotelName(l);
    l.add(S2, line("Line2", {0, 1296, 10365, 0}));
    l.add(S2, label("Label11", {144, 1296, 1440, 210}, "No Tagihan"));
    l.add(S2, label("Label19", {1584, 1296, 135, 225}, ":", Center));
    l.add(S2, filled("Label12", {1728, 1296, 1440, 225}));
    l.add(S2, label("Label40", {3168, 1296, 1005, 240}, "Check In"));
    l.add(S2, label("Label42", {4176, 1296, 135, 225}, ":", Center));
    l.add(S2, filled("Label44", {4320, 1296, 1440, 240}));
    l.add(S2, label("Label4", {6624, 1296, 3570, 570}, "Tagihan (Invoice)", Right, arial(20.25)));
    l.add(S2, label("Label1", {144, 1584, 1440, 210}, "No Kamar"));
    l.add(S2, label("Label26", {1584, 1584, 135, 225}, ":", Center));
    l.add(S2, filled("Label10", {1728, 1584, 1440, 240}, Left, arial(9.75, Bold)));
    l.add(S2, label("Label41", {3168, 1584, 1005, 240}, "Check Out"));
    l.add(S2, label("Label43", {4176, 1584, 135, 225}, ":", Center));
    l.add(S2, filled("Label45", {4320, 1584, 1440, 240}));
    l.add(S2, label("Label25", {144, 1872, 1440, 210}, "NoTamu "));
    l.add(S2, label("Label27", {1584, 1872, 135, 225}, ":", Center));
    l.add(S2, filled("Label29", {1728, 1872, 1440, 240}));
    l.add(S2, label("Label3", {3168, 1872, 870, 210}, "Nama "));
    l.add(S2, label("Label28", {4176, 1872, 135, 225}, ":", Center));
    // The guest's name, set smaller where a long one needs it.
    l.add(S2, filled("Label30", {4320, 1872, 3885, 240})).canShrink = true;
    l.add(S2, label("Label46", {7488, 1872, 2745, 300}, "Cetak Ulang", Right, arial(12, BoldItalic)).hide());
    l.add(S2, line("Line1", {0, 2160, 10230, 0}));
    // Each word of the heading stands over its column below, wherever the
    // columns were moved to hold their widest values.
    platform::ReportControl &heading = l.add(S2, label("Label47", {144, 2160, 9930, 285}, "No        Tanggal       No Bill          Kode         Keterangan                                                     Jumlah                     Saldo         User      Jam"));
    // One left edge for each of the heading's nine words, relative to the heading's own left: the
    // code column's 2660 becomes 2516. The first entry is the heading's edge of 144, as Text6
    // starts left of it at 0; the others repeat the detail fields' left edges, so moving a field
    // means changing this list too.
    std::vector<double> lefts;
    for (const int column : {144, 432, 1296, 2660, 3700, 5776, 7056, 8736, 9216})
        lefts.push_back(column - heading.box.left);
    heading.caption = platform::headingOverColumns(heading.caption, l.font(), lefts);
    l.add(S2, line("Line3", {0, 2448, 10215, 0}));

    l.add(S1, field("Text6", {0, 0, 285, 225}, "n1", Right));
    l.add(S1, field("Text1", {432, 0, 720, 240}, "t1", Center));
    l.add(S1, field("Text2", {1296, 0, 1330, 240}, "t2", Left));
    // A code of full length is set smaller; the remark gives way to it, and
    // takes from the amount beside it the width the longest remark the
    // night audit writes on a line needs on two lines, set smaller (the
    // amount set smaller in turn where one near the money ceiling needs it).
    l.add(S1, field("Text3", {2660, 0, 1000, 240}, "t3", Left)).canShrink = true;
    l.add(S1, field("Text4", {3700, 0, 2016, 240}, "t4", Left)).canShrink = true;
    l.add(S1, field("Text5", {5776, 0, 1145, 240}, "n2", Right, TwoDecimals));
    l.add(S1, field("Text7", {7056, 0, 1590, 240}, "n3", Right, TwoDecimals));
    l.add(S1, field("Text8", {8736, 0, 400, 240}, "t7", Center));
    l.add(S1, field("Text9", {9216, 0, 1008, 240}, "t8", Right));

    l.add(S5, label("Label22", {0, 0, 795, 240}, "Halaman :"));
    l.add(S5, label("Label20", {648, 0, 375, 240}, "%p", Center));
    l.add(S5, label("Label23", {936, 0, 360, 240}, "dari", Right));
    l.add(S5, label("Label21", {1368, 0, 375, 240}, "%P", Center));
    l.add(S5, label("Label16", {2016, 0, 1575, 285}, "Cetak Per tanggal  :", Right));
    l.add(S5, label("Label17", {3600, 0, 855, 240}, "%d", Right));
    l.add(S5, label("Label38", {4608, 0, 1005, 240}, "%T"));
    l.add(S5, label("Label5", {5616, 0, 1440, 285}, "Total :", Right, arial(9, Bold)));
    // The box ends at 7200 + 1440 = 8640, within 6 twips of the saldo column's right edge (7056 +
    // 1590 = 8646), so the total stands under the balances.
    l.add(S5, filled("txtTotpay", {7200, 0, 1440, 285}, Right, arial(9, Bold)));
    l.add(S5, line("Line4", {0, 432, 10365, 0}));
    // The check-out time's caption stands clear of the rule at its left and
    // a blank short of the time.
    l.add(S5, label("Label36", {72, 432, 1500, 285}, "Waktu C/O        :", Left, arial(9.75)).hide());
    // The vertical rules at 0, 3600 and 10368 start at Line4's 432 and run 1440 down to 1872,
    // where Line5 closes the frame. Each control is hidden by itself, so a print that shows the
    // block has to show every rule and label of it.
    l.add(S5, line("Line7", {0, 432, 0, 1440}).hide());
    l.add(S5, filled("Label37", {1584, 432, 1731, 285}, Left, arial(9.75)).hide());
    l.add(S5, line("Line6", {3600, 432, 0, 1440}).hide());
    l.add(S5, line("Line8", {10368, 432, 0, 1440}).hide());
    l.add(S5, filled("Label31", {3744, 576, 6345, 285}, Left, arial(9.75, Italic)).hide());
    l.add(S5, filled("Label32", {3744, 864, 6345, 285}, Left, arial(9.75, Italic)).hide());
    l.add(S5, filled("Label33", {3744, 1152, 6345, 285}, Left, arial(9.75, Italic)).hide());
    l.add(S5, filled("Label39", {3744, 1440, 6345, 285}, Left, arial(9.75, Italic)).hide());
    l.add(S5, filled("Label35", {0, 1584, 3315, 285}, Center, arial(9.75)).hide()).canShrink = true; // the clerk
    l.add(S5, line("Line5", {0, 1872, 10365, 0}).hide());
    return l;
}
CORVANTIS_PRINTED_LAYOUT(CetakDetailTagihan, {"Label2", platform::Holds::HotelName}, {"Label18", platform::Holds::HotelAddress},
                         {"Label34", platform::Holds::HotelPhone}, {"Label12", platform::Holds::DocumentNumber},
                         {"Label10", platform::Holds::Room}, {"Label29", platform::Holds::DocumentNumber},
                         {"Label30", platform::Holds::PersonName}, {"Label44", platform::Holds::Date},
                         {"Label45", platform::Holds::Date}, {"Text6", platform::Holds::Count},
                         {"Text1", platform::Holds::Date}, {"Text2", platform::Holds::DocumentNumber},
                         {"Text3", platform::Holds::PostingCode}, {"Text4", platform::Holds::LineRemark},
                         {"Text8", platform::Holds::UserId}, {"Text9", platform::Holds::Time},
                         {"txtTotpay", platform::Holds::Total}, {"Label37", platform::Holds::Time},
                         {"Label35", platform::Holds::UserName}, {"Label31", platform::Holds::Remark},
                         {"Label32", platform::Holds::Remark}, {"Label33", platform::Holds::Remark},
                         {"Label39", platform::Holds::Remark})

} // namespace layouts

namespace {

// setClosingLines reads these columns by position, so their order is the order of the printed
// lines.
const QString SelectClosing = QStringLiteral("SELECT b1, b2, b3, b4 FROM salamCO LIMIT 1");

// An account's total as the invoice holds it: none for zero, which the
// "###,###,###" column prints as nothing.
QVariant accountTotal(platform::Money total)
{
    return total.isZero() ? QVariant() : total.toSql();
}

} // namespace

// Reads whatever tagihanCtk holds at the moment, in ID order, so FillSimpleInvoice calls it only
// after its rebuild of the table is committed.
platform::ReportRows printedLineRows(const QSqlDatabase &db)
{
    // At most 18 digits, so toLongLong cannot overflow: the largest 64-bit value has 19. A longer
    // id stays text.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    platform::ReportRows rows = platform::snapshotRows(db, QStringLiteral("SELECT * FROM tagihanCtk ORDER BY ID"));
    for (platform::ReportRow &row : rows) {
        for (const QString &column : {QStringLiteral("TOTAL"), QStringLiteral("saldo")}) {
            const QVariant stored = row.value(column);
            // A null stays null and does not become a Money of zero: accountTotal stores it for an
            // account that nets to nothing, and the column must print blank.
            row.set(column, stored.isNull() ? QVariant() : QVariant::fromValue(platform::Money::fromSql(stored)));
        }
        // The cashier's id prints through a number format ("07" as 7): an id
        // of digits is that number, read from the stored id; any other id
        // prints as it is.
        const QString kasir = row.value(QStringLiteral("kasir")).toString();
        if (digits.match(kasir).hasMatch())
            row.set(QStringLiteral("kasir"), kasir.toLongLong());
    }
    return rows;
}

void setInvoiceParticulars(platform::Report &report, const InvoiceParticulars &in)
{
    // The table points at the caller's strings instead of copying them. The ": " goes in front of
    // the value because the simple invoice's captions have no colon of their own: "Room Number" is
    // followed by ": 101" for room 101.
    const std::pair<const char *, const QString *> particulars[] = {
        {"Label12", &in.folio}, {"Label10", &in.room},    {"Label29", &in.stay},
        {"Label30", &in.guest}, {"Label44", &in.checkIn}, {"Label45", &in.checkOut}};
    for (const auto &[control, value] : particulars)
        report.setCaption(QString::fromLatin1(control), QStringLiteral(": ") + *value);
}

void setClosingLines(const QSqlDatabase &db, platform::Report &report, const char *const (&labels)[4])
{
    platform::Sql q(db, SelectClosing);
    q.exec();
    const bool has = q.next();
    // All four labels are written in any case, so with no salamCO row, or with a null column, a
    // label is emptied and does not keep an earlier caption.
    for (int i = 0; i < 4; ++i)
        report.setCaption(QString::fromLatin1(labels[i]), has ? q.value(i).toString() : QString());
}

// Reads a margin setting as a whole number. A missing row, a null value and text that is not a
// number all give nullopt. The limits handed to wholeInt are those of a 16-bit integer, -32768 to
// 32767, so negative settings are within range and are left for leftMarginOnPaper or
// topMarginOnPaper to raise to 0.
std::optional<int> marginSetting(const QSqlDatabase &db, const QString &code)
{
    const std::optional<core::SettingRow> row = core::readSetting(db, code);
    if (!row || row->nilai.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = row->nilai.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return platform::wholeInt(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}

namespace {

// The report's paper in whole twips, rounded down from its size in
// millimetres: no more than a printer of that paper measures it.
QSize paperTwips(const platform::Report &report)
{
    const QSizeF mm = report.paper().size(QPageSize::Millimeter);
    // 1440 twips to the inch over 25.4 mm gives about 56.69 twips per millimetre: a sheet of 210
    // by 297 mm comes to 11905 by 16837.
    const double twipsPerMillimetre = platform::TwipsPerInch / 25.4;
    return {int(std::floor(mm.width() * twipsPerMillimetre)), int(std::floor(mm.height() * twipsPerMillimetre))};
}

} // namespace

// Keeps the setting between 0 and the width left beside the layout. On paper 11905 wide a layout
// of 10515 leaves 1390, so 2000 becomes 1390 and -100 becomes 0. The inner max is needed because
// std::clamp requires an upper bound no lower than the lower one; a layout wider than the paper
// gets 0.
int leftMarginOnPaper(const platform::Report &report, int setting)
{
    return std::clamp(setting, 0, std::max(0, paperTwips(report).width() - report.layout().width()));
}

// Limits the top margin so that the whole report still fits on one sheet, counting each detail row
// at full height. The rows must therefore be set before the call, or the bands come out too short.
// With paper of 16837, a bottom margin of 700 and bands of 13515, at most 2622 is left; a longer
// report than the sheet holds gets 0.
int topMarginOnPaper(const platform::Report &report, int setting)
{
    const platform::ReportLayout &layout = report.layout();
    const int paper = paperTwips(report).height();
    const int bands = layout.reportHeader().height + layout.pageHeader().height +
                      layout.detail().height * int(report.rows().size()) + layout.reportFooter().height +
                      layout.pageFooter().height;
    return std::clamp(setting, 0, std::max(0, paper - layout.margins().bottom - bands));
}

void applyLeftMarginSetting(const QSqlDatabase &db, platform::Report &report)
{
    // Without a usable lefdt setting the report keeps the left margin it already has.
    if (const std::optional<int> left = marginSetting(db, QStringLiteral("lefdt")))
        report.setLeftMargin(leftMarginOnPaper(report, *left));
}

// Returns false when the folio has no lines; by then the margin, the particulars and the daily
// rate are set and tagihanCtk is emptied, but rows, closing lines and balance are not filled.
// body.lineSource is SQL text placed after FROM: it has to name its rows t, offer dept and TOTAL,
// and hold one placeholder, to which the folio number is bound.
bool FillSimpleInvoice(const QSqlDatabase &db, platform::Report &report, const SimpleInvoiceBody &body)
{
    applyLeftMarginSetting(db, report);
    setInvoiceParticulars(report, body.particulars);
    report.setCaption(QStringLiteral("Label26"), QStringLiteral(": ") + body.dailyRate);
    {
        // The DELETE and the inserts share one transaction, so a failure part way leaves the
        // table's earlier rows in place.
        platform::Transaction transaction(db);
        platform::execSql(db, QStringLiteral("DELETE FROM tagihanCtk"));
        // The third column counts the lines of zero or more minus the negative ones, so a reversal
        // cancels a charge: three positive lines and one negative give 2. LIMIT 1 keeps the
        // subselect to one value if pos has the code twice; a code missing there gives a null
        // description.
        platform::Sql accounts(
            db, QStringLiteral("SELECT t.dept, SUM(t.TOTAL), "
                               "SUM(CASE WHEN t.TOTAL >= 0 THEN 1 ELSE 0 END) - SUM(CASE WHEN t.TOTAL < 0 THEN 1 ELSE 0 END), "
                               "(SELECT p.keterangan FROM pos p WHERE p.kode = t.dept LIMIT 1) "
                               "FROM ") + body.lineSource + QStringLiteral(" GROUP BY t.dept ORDER BY t.dept"));
        accounts.bind(body.particulars.folio).exec();
        int k = 0;
        while (accounts.next()) {
            ++k;
            // abs lets an account of only negative lines print a positive quantity: two such lines
            // count as -2 and are stored as 2.
            platform::execSql(db,
                              QStringLiteral("INSERT INTO tagihanCtk (\"no\", nobill, dept, keterangan, TOTAL) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              {QString::number(k), QString::number(std::abs(accounts.value(2).toLongLong())),
                               accounts.value(0).toString(), accounts.value(3).toString(),
                               accountTotal(platform::Money::fromSql(accounts.value(1)))});
        }
        // Committed before the check for no lines, so the rows of an earlier invoice are gone from
        // the table even when this folio has none.
        transaction.commit();
        if (k == 0)
            return false;
    }
    report.setRows(printedLineRows(db));

    report.setCaption(QStringLiteral("Label35"), body.userName);
    setClosingLines(db, report, {"Label5", "Label32", "Label33", "Label39"});
    // The balance is summed afresh from the folio's lines and its sign turned: TOTALs of -150 and
    // 50 sum to -100 and print as 100. Zero is written out as "0" and not left to grouped().
    const platform::Money balance = -platform::Money::fromSql(platform::scalarSql(
        db, QStringLiteral("SELECT SUM(t.TOTAL) FROM ") + body.lineSource, {body.particulars.folio}));
    report.setCaption(QStringLiteral("totpay"), balance.isZero() ? QStringLiteral("0") : balance.grouped());
    if (body.signatureName) {
        report.setCaption(QStringLiteral("Label8"), *body.signatureName);
        for (const char *name : {"Label7", "Label8", "Line8"})
            report.setVisible(QString::fromLatin1(name), true);
    }
    return true;
}

// Changes the report's own layout, so it has to run after any change to the field positions and
// before printing. A layout without Label31, or with something other than a label under that name,
// is left as it is.
void alignSimpleInvoiceHeading(platform::Report &report)
{
    platform::ReportLayout &layout = report.layout();
    platform::ReportControl *heading = layout.pageHeader().find(QStringLiteral("Label31"));
    if (!heading || heading->kind != platform::ReportControlKind::Label)
        return;
    // The heading's nine words in order ("No  Date  Bill Number  Code
    // Remark  Amount  Balance  User  Time") and the detail field each one
    // names; this invoice prints no date, bill number, balance, user or
    // time of its own.
    const char *const columns[] = {"tNo", nullptr, nullptr, "tDept", "tKeterangan", "tTotal", nullptr, nullptr, nullptr};
    std::vector<double> lefts;
    for (const char *column : columns) {
        // Offsets count from the heading's left edge, 144 as built: tDept at 576 gives 432, tTotal
        // at 8352 gives 8208, and tNo at 0 gives -144. A word without a field in the layout gets
        // 0, so the list keeps one entry per word.
        const platform::ReportControl *field = column ? layout.detail().find(QString::fromLatin1(column)) : nullptr;
        lefts.push_back(field ? field->box.left - heading->box.left : 0.0);
    }
    platform::setHeadingOverColumns(*heading, layout.font(), lefts);
}

} // namespace records
