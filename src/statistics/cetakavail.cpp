#include "statistics/cetakavail.h"

namespace statistics::layouts {

namespace {

using platform::TextAlign;
using platform::TwipBox;

const QString S4 = QStringLiteral("Section4"); // report header
const QString S2 = QStringLiteral("Section2"); // page header
const QString S1 = QStringLiteral("Section1"); // detail
const QString S3 = QStringLiteral("Section3"); // page footer
const QString S5 = QStringLiteral("Section5"); // report footer

constexpr TextAlign Left = TextAlign::Left;
constexpr TextAlign Right = TextAlign::Right;
constexpr TextAlign Center = TextAlign::Center;
constexpr int Width = 11232;

struct Text {
    const char *name;
    const char *caption;
    int left, top, width, height;
    TextAlign align;
};

// %d, %t, %p and %P print the date and time of printing, the page number
// and the number of pages.
const Text PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3312, 216, 1503, 285, Left},
    {"Label2", "Label2", 4824, 216, 4320, 300, Left},
    {"Label3", "Nama Laporan       :", 3312, 504, 1503, 285, Left},
    {"Label4", "Room Inventory", 4824, 504, 3240, 300, Left},
    {"Label11", "status", 3312, 864, 1296, 210, Left},
    {"Label19", ":", 4608, 864, 135, 225, Center},
    {"Label12", "", 4752, 864, 2880, 225, Left},
    {"Label16", "Cetak Per tanggal    :", 3312, 1152, 1431, 285, Left},
    {"Label17", "%d", 4752, 1152, 1440, 240, Left},
    {"Label18", "%t", 6192, 1152, 1440, 240, Left},
    {"Label22", "Halaman :", 9288, 1152, 795, 240, Left},
    {"Label20", "%p", 10008, 1152, 375, 240, Center},
    {"Label23", "dari", 10296, 1152, 360, 240, Right},
    {"Label21", "%P", 10728, 1152, 375, 240, Center},
};

struct Field {
    const char *name;
    const char *field;
    int left, width;
    TextAlign align;
};

// Left to right: the description and the seven days; day 7 travels in t1.
const Field DetailFields[] = {
    {"Text2", "t2", 144, 2445, Left},    {"Text3", "t3", 2736, 1005, Center}, {"Text4", "t4", 3888, 1005, Center},
    {"Text5", "t5", 5040, 1020, Center}, {"Text7", "t6", 6336, 1005, Center}, {"Text8", "t7", 7488, 1155, Center},
    {"Text9", "t8", 8784, 1155, Center}, {"Text1", "t1", 10080, 1140, Center},
};

} // namespace

platform::ReportLayout CetakAvail()
{
    // A4 portrait holds the width with these margins.
    platform::ReportLayout layout(QStringLiteral("CetakAvail"), QStringLiteral("Room Inventory Available"), Width,
                                  {300, 300, 500, 500}, {QStringLiteral("Arial"), 8.25});
    layout.setSectionHeight(S4, 135);
    layout.setSectionHeight(S2, 1590);
    layout.setSectionHeight(S1, 288);
    layout.setSectionHeight(S3, 360);
    layout.setSectionHeight(S5, 360);

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 144, 3030, 1200}));
    for (const Text &t : PageHeaderTexts)
        layout.add(S2, platform::reportLabel(QString::fromLatin1(t.name), TwipBox{t.left, t.top, t.width, t.height},
                                             QString::fromLatin1(t.caption), t.align));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1584, 11085, 0}));

    for (const Field &f : DetailFields)
        layout.add(S1, platform::reportField(QString::fromLatin1(f.name), TwipBox{f.left, 0, f.width, 240},
                                             QString::fromLatin1(f.field), f.align));
    layout.add(S1, platform::reportLine(QStringLiteral("Line1"), {0, 288, 11088, 0}));

    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 0, Width, 0}));
    return layout;
}

} // namespace statistics::layouts
