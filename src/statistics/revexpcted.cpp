/*
 * Builds the printable page as a set of sections filled with labels, rules, data fields and sums,
 * and returns it by value without reading any data itself. The page heading goes into S2, the
 * detail line into S1 and the grand total into S5, while the Status group puts S6 above its rows
 * and S7 below them. One set of column edges places the headings, fields and sums, so they move
 * together when an edge changes.
 */
#include "statistics/revexpcted.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace statistics::layouts {

namespace {

using platform::NumberFormat;
using namespace records::layouts::build;

const QString S6 = QStringLiteral("Section6"); // group header: the status
const QString S7 = QStringLiteral("Section7"); // group footer: its total

constexpr NumberFormat Amount = NumberFormat::TwoDecimals;

// In twips, 1440 to the inch, so the printed area is 7.5 inches wide. The rules span it whole and
// the amount column takes what the other four leave.
constexpr int Width = 10800;
// The five columns: reservation, name, room, account, amount.
constexpr int RsvLeft = 0;
// A column ends where the next one begins, so the name column is 5600 - 1700 = 3900 wide. Moving
// one edge resizes both neighbours, and the edges must stay in rising order or a box gets a
// negative width.
constexpr int NameLeft = 1700;
constexpr int RoomLeft = 5600;
constexpr int DeptLeft = 6800;
constexpr int AmountLeft = 8400;
constexpr int AmountWidth = Width - AmountLeft;

const platform::ReportFont Plain{QStringLiteral("Arial"), 8.25};
const platform::ReportFont Bold{QStringLiteral("Arial"), 8.25, true};

void label(platform::ReportLayout &l, const QString &section, const char *name, TwipBox box, const char *caption,
           TextAlign align = Left, const platform::ReportFont &font = Plain)
{
    l.add(section, platform::reportLabel(QString::fromLatin1(name), box, QString::fromLatin1(caption), align, font));
}

void rule(platform::ReportLayout &l, const QString &section, const char *name, int top)
{
    l.add(section, platform::reportLine(QString::fromLatin1(name), {0, top, Width, 0}));
}

} // namespace

platform::ReportLayout Revexpcted()
{
    platform::ReportLayout l(QStringLiteral("Revexpcted"), QStringLiteral("Total Revenue Expected Arrival"), Width,
                             {720, 360, 720, 720}, Plain);
    l.setSectionHeight(S2, 1680);
    l.setSectionHeight(S1, 260);
    l.setSectionHeight(S5, 420);

    l.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 0, 1300, 850}));
    label(l, S2, "Label1", {1440, 0, 1700, 240}, "Nama Perusahaan :");
    label(l, S2, "Label2", {3200, 0, 6000, 240}, "Label2", Left, Bold);
    records::layouts::build::shrinkHotelName(l);
    label(l, S2, "Label3", {1440, 280, 1700, 240}, "Nama Laporan       :");
    label(l, S2, "Label4", {3200, 280, 6000, 240}, "Laporan Revenue Expected Arrival", Left, Bold);
    label(l, S2, "Label5", {1440, 560, 1700, 240}, "Cetak Per Tanggal  :");
    // The percent codes are filled in at printing: date and time here, page number and page count
    // in Label9 and Label11. The second page of five reads "Halaman : 2 dari 5".
    label(l, S2, "Label6", {3200, 560, 1300, 240}, "%d");
    label(l, S2, "Label7", {4560, 560, 1300, 240}, "%T");
    label(l, S2, "Label8", {Width - 2100, 560, 800, 240}, "Halaman :");
    label(l, S2, "Label9", {Width - 1300, 560, 400, 240}, "%p", Center);
    label(l, S2, "Label10", {Width - 900, 560, 450, 240}, "dari", Right);
    label(l, S2, "Label11", {Width - 450, 560, 450, 240}, "%P", Center);
    rule(l, S2, "Line1", 1080);
    label(l, S2, "Label12", {RsvLeft, 1200, NameLeft - RsvLeft, 240}, "No Reservation", Left, Bold);
    label(l, S2, "Label13", {NameLeft, 1200, RoomLeft - NameLeft, 240}, "Nama ", Center, Bold);
    label(l, S2, "Label14", {RoomLeft, 1200, DeptLeft - RoomLeft, 240}, "Kamar", Center, Bold);
    label(l, S2, "Label15", {DeptLeft, 1200, AmountLeft - DeptLeft, 240}, "Dept", Center, Bold);
    label(l, S2, "Label16", {AmountLeft, 1200, AmountWidth, 240}, "Jumlah", Right, Bold);
    rule(l, S2, "Line2", 1500);

    // Gives S6 and S7 their heights, which the other sections get from setSectionHeight above, and
    // comes before the controls placed in them.
    l.addGroup(QStringLiteral("Status"), S6, 360, S7, 360);
    rule(l, S6, "Line3", 0);
    label(l, S6, "Label17", {0, 60, 700, 240}, "GRUP :", Left, Bold);
    l.add(S6, platform::reportField(QStringLiteral("Text1"), {760, 60, 3000, 240}, QStringLiteral("status"), Left,
                                    NumberFormat::None, Bold));
    rule(l, S6, "Line4", 340);

    // One entry for each column, with its left and right edge. The loop insets the box by 40 on
    // both sides: NoRsv, from 0 to 1700, gets a field at 40 that is 1620 wide.
    const struct {
        const char *name;
        const char *field;
        int left, right;
        TextAlign align;
        NumberFormat format;
    } details[] = {{"Text2", "NoRsv", RsvLeft, NameLeft, Left, NumberFormat::None},
                   {"Text3", "nama", NameLeft, RoomLeft, Left, NumberFormat::None},
                   {"Text4", "Kamar", RoomLeft, DeptLeft, Center, NumberFormat::None},
                   {"Text5", "Dept", DeptLeft, AmountLeft, Center, NumberFormat::None},
                   {"Text6", "jumlah", AmountLeft, Width, Right, Amount}};
    // The flag is set on the control that add hands back. The comparison is true for Dept alone;
    // Text3 gets the same flag after the loop.
    for (const auto &d : details)
        l.add(S1, platform::reportField(QString::fromLatin1(d.name), {d.left + 40, 10, d.right - d.left - 80, 240},
                                        QString::fromLatin1(d.field), d.align, d.format))
            .canShrink = qstrcmp(d.field, "Dept") == 0; // a code of full length

    rule(l, S7, "Line5", 0);
    label(l, S7, "Label18", {DeptLeft, 60, 700, 240}, "Total", Left, Bold);
    label(l, S7, "Label19", {DeptLeft + 800, 60, 200, 240}, ":", Left, Bold);
    // Ends at 8400 + 2360 = 10760, the right edge of the detail amounts (8440 + 2320), so the
    // right-aligned total stands under its figures.
    l.add(S7, platform::reportSum(QStringLiteral("Function1"), {AmountLeft, 60, AmountWidth - 40, 240},
                                  QStringLiteral("Jumlah"), Right, Amount, Bold));
    rule(l, S7, "Line6", 340);

    label(l, S5, "Label20", {DeptLeft - 2600, 80, 3000, 240}, "Total Seluruhnya                 :", Left, Bold);
    // Sums the same field as Function1, but from S5, outside the group, and so runs over the rows
    // of every status.
    l.add(S5, platform::reportSum(QStringLiteral("Function2"), {AmountLeft, 80, AmountWidth - 40, 240},
                                  QStringLiteral("jumlah"), Right, Amount, Bold));
    // Found by name, so this has to follow the loop that adds Text3.
    l.control(QStringLiteral("Text3")).canShrink = true; // free text: whole at its length
    return l;
}
CORVANTIS_PRINTED_LAYOUT(Revexpcted, {"Label2", platform::Holds::HotelName})

} // namespace statistics::layouts
