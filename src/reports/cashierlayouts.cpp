/*
 * Builds the layouts of two cashier reports, room bills and daily cash, as controls placed by
 * position in named sections. A shared builder sets up the page header, the dept group and the
 * detail line from one column table. Each report then adds its own group heading, group total and
 * closing section. The amount column is passed to the shared builder by name, and each report must
 * sum that same column for its totals to agree with the lines printed above them. The
 * registrations after each function tell which controls hold the hotel name, the user name,
 * remarks or amounts.
 */
#include "reports/cashierlayouts.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace reports::layouts {

namespace {

using namespace records::layouts::build;
using platform::ReportLayout;

// Header and footer of the dept group. cashierLayout creates them with addGroup, so it must run
// before a report puts controls in them.
const QString S6 = QStringLiteral("Section6");
const QString S7 = QStringLiteral("Section7");
// The last column ends exactly here (9800 + 1000), and the full-width rules use the same figure,
// so a wider column table needs a wider page.
constexpr int Width = 10800;

// The columns of the heading row and the detail band, left to right.
struct Column {
    // Control names of the heading and, further down, of the detail field. Text5, Text6 and Text7
    // are relied on by name or position outside this table, so renaming or moving them means
    // changing those places too.
    const char *heading;
    const char *headingText;
    TextAlign headingAlign;
    const char *field;
    // Only the Total row is null; its field reads the name passed as `amount` and prints with the
    // Whole format. "tanggal" is picked out by its text for the short date format, so a renamed
    // column would lose it.
    const char *column; // nullptr: the layout's amount column
    // Shared by heading and detail field, which keeps them in line. Each column starts 60 or 80
    // after the previous one ends: 0 + 1000, then 1080.
    int left, width;
    TextAlign align;
};
const Column Columns[] = {
    {"Label8", "Tanggal", Center, "Text1", "tanggal", 0, 1000, Center},
    {"Label9", "Jam", Left, "Text2", "jam", 1080, 720, Left},
    {"Label10", "No Bill", Center, "Text3", "nobill", 1860, 1500, Center},
    {"Label7", "No Tagihan", Center, "Text4", "notagihan", 3420, 1500, Center},
    {"Label5", "Pos", Left, "Text5", "dept", 4980, 1000, Left},
    {"Label6", "Keterangan", Center, "Text6", "keterangan", 6040, 2320, Left},
    {"Label13", "Total", Center, "Text7", nullptr, 8420, 1320, Right},
    {"Label25", "Kasir", Center, "Text8", "kasir", 9800, 1000, Center},
};
// Left and width of the Total row above, repeated so that the sums stand under their column;
// change both places together.
constexpr int AmountLeft = 8420;
constexpr int AmountWidth = 1320;

// The bands both layouts share: the page header with the title rows, the
// hidden cashier line, the print and page stamps and the column headings,
// the dept group and the detail line on `amount`.
ReportLayout cashierLayout(const char *name, const char *previewTitle, const char *title, const char *printedOn,
                           const char *amount)
{
    // The section for the closing totals, S5, gets no height here, because the two reports need
    // very different room and each sets its own.
    ReportLayout l = layout(name, previewTitle, Width, {720, 360, 720, 720}, arial(8.25));
    l.setSectionHeight(S4, 0);
    // Holds the whole header: the lowest control, Line2, lies at 1560.
    l.setSectionHeight(S2, 1620);
    l.setSectionHeight(S1, 270);
    l.setSectionHeight(S3, 0);

    l.add(S2, image("Image1", {0, 0, 1800, 960}));
    l.add(S2, label("Label1", {1920, 0, 1560, 240}, "Nama                     :"));
    l.add(S2, label("Label14", {3480, 0, 120, 240}, ":"));
    // The text here is only the control's own name; both registrations mark it as holding the
    // hotel name. It may shrink so that a long name fits its box.
    l.add(S2, label("Label2", {3660, 0, 5000, 270}, "Label2", Left, arial(9.75, Bold))).canShrink = true;
    l.add(S2, label("Label3", {1920, 300, 1560, 240}, "Nama Laporan       :"));
    l.add(S2, label("Label15", {3480, 300, 120, 240}, ":"));
    l.add(S2, label("Label4", {3660, 300, 3000, 240}, title, Left, arial(8.25, Bold)));
    // These three are added hidden but still have to exist, since both registrations refer to
    // Label28 by name.
    l.add(S2, label("Label26", {6840, 300, 600, 240}, "Kasir").hide());
    l.add(S2, label("Label27", {7440, 300, 120, 240}, ":").hide());
    l.add(S2, label("Label28", {7620, 300, 3000, 240}, "Nama Kasir").hide()).canShrink = true;
    l.add(S2, label("Label16", {1920, 600, 1560, 240}, printedOn));
    l.add(S2, label("Label24", {3480, 600, 120, 240}, ":"));
    l.add(S2, label("Label17", {3660, 600, 1100, 240}, "%d"));
    l.add(S2, label("Label18", {4800, 600, 900, 240}, "%t"));
    // The four controls from here on read as one phrase, page %p of %P, so they must stay side by
    // side.
    l.add(S2, label("Label22", {8700, 600, 800, 240}, "Halaman :"));
    l.add(S2, label("Label20", {9500, 600, 360, 240}, "%p", Center));
    l.add(S2, label("Label23", {9860, 600, 420, 240}, "dari", Right));
    l.add(S2, label("Label21", {10320, 600, 360, 240}, "%P", Center));
    l.add(S2, line("Line1", {0, 1080, Width, 0}));
    for (const Column &c : Columns)
        l.add(S2, label(c.heading, {c.left, 1200, c.width, 240}, c.headingText, c.headingAlign, arial(8.25, Bold)));
    l.add(S2, line("Line2", {0, 1560, Width, 0}));

    // Gives the group's header and footer 360 each; the rules the reports draw at 330 lie just
    // inside that.
    l.addGroup(QStringLiteral("dept"), S6, 360, S7, 360);

    // The date prints from the stored value as the band is placed.
    for (const Column &c : Columns)
        l.add(S1, c.column ? field(c.field, {c.left, 15, c.width, 240}, c.column, c.align,
                                   QByteArray(c.column) == "tanggal" ? NumberFormat::ShortDate : Plain)
                           : field(c.field, {c.left, 15, c.width, 240}, amount, c.align, Whole));
    // A code of full length, and the remark narrowed for it, set smaller.
    for (const char *shrinks : {"Text5", "Text6"})
        l.control(QString::fromLatin1(shrinks)).canShrink = true;
    return l;
}

} // namespace

ReportLayout LapTagihanKamar()
{
    // "total" fills the Total column of the detail line and has to match the two sums below.
    ReportLayout l = cashierLayout("LapTagihanKamar", "Laporan Tagihan Kamar Hari ini", "Laporan Tagihan Kamar ",
                                   "Cetak Per tanggal ", "total");
    l.add(S6, line("Line3", {0, 15, Width, 0}));
    l.add(S6, label("Label11", {0, 60, 720, 240}, "DEPT :", Left, arial(8.25, Bold)));
    l.add(S6, field("Text9", {780, 60, 2000, 240}, "dept")); // a code of full length
    l.add(S6, line("Line4", {0, 330, Width, 0}));

    // Spans the amount column alone, as a sum line under the figures of the group.
    l.add(S7, line("Line5", {AmountLeft, 15, AmountWidth, 0}));
    l.add(S7, label("Label12", {6840, 60, 1500, 240}, "Total :", Right, arial(8.25, Bold)));
    // Placed in the group footer, this sums one dept; Function2 in S5 uses the same column for the
    // whole report.
    l.add(S7, sum("Function1", {AmountLeft, 60, AmountWidth, 240}, "total"));

    l.setSectionHeight(S5, 360);
    l.add(S5, line("Line6", {0, 15, Width, 0}));
    l.add(S5, label("Label19", {6840, 60, 1500, 240}, "Total :", Right, arial(8.25, Bold)));
    l.add(S5, sum("Function2", {AmountLeft, 60, AmountWidth, 240}, "total"));
    return l;
}
// The names must match controls added above or in cashierLayout; a renamed control has to be
// changed here as well.
CORVANTIS_PRINTED_LAYOUT(LapTagihanKamar, {"Label2", platform::Holds::HotelName},
                         {"Label28", platform::Holds::UserName}, {"Text6", platform::Holds::LineRemark})

ReportLayout LaporanKas()
{
    ReportLayout l =
        cashierLayout("LaporanKas", "Laporan Kas", "Laporan Kas Harian", "Cetak Per tanggal", "total1");
    // The group heading has a rule below it only, unlike the room bill report, which also draws
    // one above.
    l.add(S6, label("Label11", {0, 60, 720, 240}, "Dept :", Left, arial(8.25, Bold)));
    l.add(S6, field("Text9", {780, 60, 2000, 240}, "dept")); // a code of full length
    l.add(S6, line("Line3", {0, 330, Width, 0}));

    l.add(S7, label("Label12", {6840, 45, 1500, 240}, "Total  :", Right, arial(8.25, Bold)));
    l.add(S7, sum("Function1", {AmountLeft, 45, AmountWidth, 240}, "total1"));
    l.add(S7, line("Line4", {0, 330, Width, 0}));

    // 59 blanks between the brackets leave a space to sign. The text is a QString, so the labels
    // that use it are made with reportLabel, not with the short label helper.
    const QString signature = QStringLiteral("(") + QString(59, QLatin1Char(' ')) + QStringLiteral(")");
    // Room for three balance rows, the two signature blocks and the closing rule at 2400.
    l.setSectionHeight(S5, 2460);
    l.add(S5, line("Line5", {0, 15, Width, 0}));
    l.add(S5, label("Label19", {5940, 90, 2400, 240}, "Saldo Awal Kas  :", Right, arial(8.25, Bold)));
    // Opening and closing balance are plain labels that start as "0" and are registered as
    // amounts; of the three rows, only the movement between them is summed by the layout.
    l.add(S5, label("Label35", {AmountLeft, 90, AmountWidth, 240}, "0", Right));
    l.add(S5, label("Label33", {5940, 390, 2400, 240}, "Mutasi Kas Hari Ini  :", Right, arial(8.25, Bold)));
    l.add(S5, sum("Function2", {AmountLeft, 390, AmountWidth, 240}, "total1"));
    l.add(S5, label("Label34", {5940, 690, 2400, 240}, "Saldo Akhir Kas  :", Right, arial(8.25, Bold)));
    l.add(S5, label("Label36", {AmountLeft, 690, AmountWidth, 240}, "0", Right));
    l.add(S5, line("Line6", {0, 1020, Width, 0}));
    l.add(S5, label("Label29", {360, 1140, 3600, 240}, "yang menyerahkan,", Center));
    l.add(S5, label("Label30", {6840, 1140, 3600, 240}, "yang menerima / memeriksa,", Center));
    // Same left and width as the caption at 1140, and centred like it, so the brackets stand under
    // their caption with 660 of free height between them to sign in.
    l.add(S5, platform::reportLabel(QStringLiteral("Label31"), {360, 2040, 3600, 240}, signature, Center));
    l.add(S5, platform::reportLabel(QStringLiteral("Label32"), {6840, 2040, 3600, 240}, signature, Center));
    l.add(S5, line("Line7", {0, 2400, Width, 0}));
    return l;
}
// Beyond the names the room bill report registers, this adds Label35 and Label36, the two balances
// that the layout does not sum.
CORVANTIS_PRINTED_LAYOUT(LaporanKas, {"Label2", platform::Holds::HotelName}, {"Label28", platform::Holds::UserName},
                         {"Label35", platform::Holds::Amount}, {"Label36", platform::Holds::Amount},
                         {"Text6", platform::Holds::LineRemark})

} // namespace reports::layouts
