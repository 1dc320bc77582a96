#include "statistics/cetakavail.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace statistics::layouts {

namespace {

using namespace records::layouts::build;
constexpr int Width = 11232;


// %d, %t, %p and %P print the date and time of printing, the page number
// and the number of pages.
const LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3312, 216, 1503, 285, Left},
    {"Label2", "Label2", 4824, 216, 4320, 300, Left},
    {"Label3", "Nama Laporan       :", 3312, 504, 1503, 285, Left},
    {"Label4", "Room Inventory", 4824, 504, 3240, 300, Left},
    {"Label11", "status", 3312, 864, 1296, 210, Left},
    {"Label19", ":", 4608, 864, 135, 225, Center},
    {"Label12", "", 4752, 864, 2880, 225, Left},
    {"Label16", "Cetak Per tanggal    :", 3240, 1152, 1570, 285, Left},
    {"Label17", "%d", 4880, 1152, 1440, 240, Left},
    {"Label18", "%t", 6400, 1152, 1440, 240, Left},
    {"Label22", "Halaman :", 9288, 1152, 795, 240, Left},
    {"Label20", "%p", 10008, 1152, 375, 240, Center},
    {"Label23", "dari", 10296, 1152, 360, 240, Right},
    {"Label21", "%P", 10728, 1152, 375, 240, Center},
};

// Left to right: the description and the seven days; day 7 travels in t1.
const FieldRow DetailFields[] = {
    {"Text2", "t2", 144, 2445, Left},    {"Text3", "t3", 2736, 1005, Center}, {"Text4", "t4", 3888, 1005, Center},
    {"Text5", "t5", 5040, 1020, Center}, {"Text7", "t6", 6336, 1005, Center}, {"Text8", "t7", 7560, 1120, Center},
    {"Text9", "t8", 8784, 1155, Center}, {"Text1", "t1", 10080, 1140, Center},
};

} // namespace

platform::ReportLayout CetakAvail()
{
    // A4 portrait holds the width with these margins.
    platform::ReportLayout layout(QStringLiteral("CetakAvail"), QStringLiteral("Room Inventory Available"), Width,
                                  {300, 300, 500, 500}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {135, 1590, 288, 360, 360});

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 144, 3030, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    shrinkHotelName(layout);
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1584, 11085, 0}));

    addFields(layout, S1, DetailFields);
    layout.add(S1, platform::reportLine(QStringLiteral("Line1"), {0, 288, 11088, 0}));

    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 0, Width, 0}));
    layout.control(QStringLiteral("Text2")).canShrink = true; // free text: whole at its length
    return layout;
}
// A day's cell holds a date, a weekday, a count, a share or the day's room
// revenue over the whole hotel.
CORVANTIS_PRINTED_LAYOUT(CetakAvail, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::Text},
                         {"Text2", platform::Holds::Description}, {"Text3", platform::Holds::Total},
                         {"Text4", platform::Holds::Total}, {"Text5", platform::Holds::Total},
                         {"Text7", platform::Holds::Total}, {"Text8", platform::Holds::Total},
                         {"Text9", platform::Holds::Total}, {"Text1", platform::Holds::Total})

} // namespace statistics::layouts
