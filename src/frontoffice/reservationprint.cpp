/*
 * Builds the printed reservation list from two static tables. TitleBlock holds the fixed labels
 * beside the logo, and Columns pairs each heading with the row field printed under it.
 * CetakReservasi sets the section heights first, then places logo and labels, then walks Columns
 * once from left to right, and finally adds the rules. Controls are found again by name, so the
 * names in the tables, the shrink settings and the closing declaration have to agree.
 */
#include "frontoffice/reservationprint.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace frontoffice::layouts {

namespace {

using platform::TextAlign;
using platform::TwipBox;

// Section2 takes the logo, title block and column headings; Section1 takes the data fields, one
// box per column.
const QString S2 = QStringLiteral("Section2");
const QString S1 = QStringLiteral("Section1");

// In twips, 1440 to the inch, so the printed area is 7 inches wide.
constexpr int Width = 10080;
// The headings start below the logo, which ends at 1200, and below the lowest title label, which
// ends at 864 + 285 = 1149.
constexpr int HeadingTop = 1440;
constexpr int Gap = 80;

// The title block right of the logo; %d, %t, %p and %P print the date and
// time of printing, the page number and the number of pages.
const records::layouts::build::LabelRow TitleBlock[] = {
    {"Label1", "Nama                     :", 3312, 0, 1575, 285, TextAlign::Left},
    {"Label2", "Label2", 4896, 0, 4320, 300, TextAlign::Left},
    {"Label3", "Nama Laporan       :", 3312, 288, 1575, 285, TextAlign::Left},
    {"Label4", "Daftar Reservasi", 4896, 288, 2880, 300, TextAlign::Left},
    {"Label11", "status", 3312, 576, 1440, 225, TextAlign::Left},
    {"Label19", ":", 4752, 576, 135, 225, TextAlign::Center},
    {"Label12", "Label12", 4896, 576, 2880, 225, TextAlign::Left},
    {"Label16", "Cetak Per tanggal    :", 3312, 864, 1575, 285, TextAlign::Left},
    {"Label17", "%d", 4896, 864, 1440, 240, TextAlign::Left},
    {"Label18", "%t", 6336, 864, 1440, 240, TextAlign::Left},
    {"Label22", "Halaman :", 8064, 864, 795, 240, TextAlign::Left},
    {"Label20", "%p", 8856, 864, 375, 240, TextAlign::Center},
    {"Label23", "dari", 9216, 864, 360, 240, TextAlign::Right},
    {"Label21", "%P", 9648, 864, 375, 240, TextAlign::Center},
};

// One column of the list, used for both its heading and its data box, which share left edge and
// width. The order in the table decides the place on paper, not the numbers in the names: Text6
// with n1 comes first, and Text7 prints t6.
struct Column {
    const char *heading;
    const char *caption;
    TextAlign headingAlign;
    const char *box;
    const char *field;
    int width;
    TextAlign boxAlign;
    platform::NumberFormat format = platform::NumberFormat::None;
};

// The rows carry the dates as stored; the bands placed print them in the
// short date form.
const Column Columns[] = {
    {"Label8", "No", TextAlign::Center, "Text6", "n1", 435, TextAlign::Right},
    {"Label9", "Nomor", TextAlign::Left, "Text1", "t1", 1392, TextAlign::Left},
    {"Label10", "Nama", TextAlign::Center, "Text2", "t2", 2164, TextAlign::Left},
    {"Label6", "Check In", TextAlign::Left, "Text3", "t3", 1005, TextAlign::Left, platform::NumberFormat::ShortDate},
    {"Label7", "Check Out", TextAlign::Center, "Text4", "t4", 1005, TextAlign::Left, platform::NumberFormat::ShortDate},
    {"Label5", "Reservasi", TextAlign::Center, "Text5", "t5", 870, TextAlign::Left, platform::NumberFormat::ShortDate},
    {"Label14", "Blocking", TextAlign::Center, "Text7", "t6", 729, TextAlign::Center},
    // The longest status word ("Confirmed") prints whole.
    {"Label13", "Status", TextAlign::Left, "Text8", "t7", 860, TextAlign::Left},
    {"Label15", "Pax", TextAlign::Center, "Text9", "t8", 435, TextAlign::Center},
    {"Label24", "C/I", TextAlign::Center, "Text10", "t9", 435, TextAlign::Center},
};

} // namespace

platform::ReportLayout CetakReservasi()
{
    platform::ReportLayout layout(QStringLiteral("CetakReservasi"), QStringLiteral("Cetak Daftar Reservasi"), Width,
                                  {900, 900, 700, 700}, {QStringLiteral("Arial"), 8.25});
    layout.setSectionHeight(QStringLiteral("Section4"), 165);
    layout.setSectionHeight(S2, 1728);
    // Leaves 6 twips under the 240 high data boxes; a taller box needs a taller section.
    layout.setSectionHeight(S1, 246);
    layout.setSectionHeight(QStringLiteral("Section3"), 150);
    layout.setSectionHeight(QStringLiteral("Section5"), 1650);
    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 0, 3015, 1200}));
    records::layouts::build::addLabels(layout, S2, TitleBlock);
    records::layouts::build::shrinkHotelName(layout);
    // Left edge of the current column, carried through the loop: No starts at 0, Nomor at 435 + 80
    // = 515, Nama at 515 + 1392 + 80 = 1987.
    int left = 0;
    for (const Column &c : Columns) {
        layout.add(S2, platform::reportLabel(QString::fromLatin1(c.heading), TwipBox{left, HeadingTop + 24, c.width, 240},
                                             QString::fromLatin1(c.caption), c.headingAlign));
        layout.add(S1, platform::reportField(QString::fromLatin1(c.box), TwipBox{left, 0, c.width, 240},
                                             QString::fromLatin1(c.field), c.boxAlign, c.format));
        // The ten widths add up to 9330 and the nine gaps between them to 720, so the last column
        // ends at 10050, just 30 short of Width. Widening a column means taking the space from
        // another one.
        left += c.width + Gap;
    }
    // A room of full length is set smaller to print whole in its column.
    layout.control(QStringLiteral("Text7")).canShrink = true;
    // The two rules enclose the headings, which run from 1464 to 1704; the lower one at 1720 still
    // lies inside the section height of 1728.
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, HeadingTop, Width, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1720, Width, 0}));
    // Two rules 30 twips apart form a double line across the full width.
    layout.add(QStringLiteral("Section5"), platform::reportLine(QStringLiteral("Line4"), {0, 0, Width, 0}));
    layout.add(QStringLiteral("Section5"), platform::reportLine(QStringLiteral("Line3"), {0, 30, Width, 0}));
    for (const char *freeText : {"Label12", "Text2"}) // whole at their length
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
    return layout;
}
// States what kind of value each variable control holds. A control renamed in TitleBlock or
// Columns must be renamed here too.
CORVANTIS_PRINTED_LAYOUT(CetakReservasi, {"Label2", platform::Holds::HotelName},
                         {"Label12", platform::Holds::CompanyName}, {"Text6", platform::Holds::Count},
                         {"Text1", platform::Holds::DocumentNumber}, {"Text2", platform::Holds::PersonName},
                         {"Text3", platform::Holds::Date}, {"Text4", platform::Holds::Date},
                         {"Text5", platform::Holds::Date}, {"Text7", platform::Holds::Room},
                         {"Text8", platform::Holds::Status}, {"Text9", platform::Holds::Count},
                         {"Text10", platform::Holds::Flag})

} // namespace frontoffice::layouts
