#include "records/cetaktagihan.h"

#include "records/layoutbuilders.h"

namespace records {

namespace layouts {

namespace {

using namespace records::layouts::build;

constexpr int Width = 10368;


// %d, %t, %p and %P print the date and time of printing, the page number
// and the number of pages.
const LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3312, 144, 1140, 285, Left},
    {"Label27", ":", 4752, 144, 135, 225, Center},
    {"Label2", "Label2", 4896, 144, 4320, 300, Left},
    {"Label3", "Nama Laporan       :", 3312, 432, 1290, 285, Left},
    {"Label28", ":", 4752, 432, 135, 225, Center},
    {"Label4", "Daftar Tagihan", 4896, 432, 3600, 300, Left},
    {"Label11", "status", 3312, 720, 1140, 210, Left},
    {"Label19", ":", 4752, 720, 135, 225, Center},
    {"Label12", "Label12", 4896, 720, 2880, 225, Left},
    {"Label16", "Cetak Per tanggal  :", 3312, 1008, 1575, 285, Left},
    {"Label29", ":", 4752, 1008, 135, 225, Center},
    {"Label17", "%d", 4896, 1008, 1440, 240, Left},
    {"Label18", "%t", 6336, 1008, 1440, 240, Left},
    {"Label22", "Halaman :", 8424, 1008, 795, 240, Left},
    {"Label20", "%p", 9144, 1008, 375, 240, Center},
    {"Label23", "dari", 9432, 1008, 360, 240, Right},
    {"Label21", "%P", 9864, 1008, 375, 240, Center},
    {"Label8", "No", 144, 1440, 420, 210, Center},
    {"Label9", "Kamar", 792, 1440, 645, 285, Left},
    {"Label10", "No Tamu", 1440, 1440, 1005, 285, Left},
    {"Label6", "Nama", 2448, 1440, 1290, 285, Left},
    {"Label7", "Check In", 4032, 1440, 855, 285, Center},
    {"Label5", "Check Out", 5040, 1440, 855, 285, Center},
    {"Label14", "No Tagihan", 6048, 1440, 1155, 285, Left},
    {"Label13", "Tghn Harian", 7344, 1440, 1080, 285, Left},
    {"Label15", "Total ", 8784, 1440, 585, 285, Left},
    {"Label24", "Jam CO", 9648, 1440, 720, 285, Right},
};

const FieldRow DetailFields[] = {
    {"Text6", "n1", 144, 429, Right, 225},   {"Text1", "t1", 576, 870, Center},
    {"Text2", "t2", 1440, 1155, Left},  {"Text3", "t3", 2592, 1740, Left},
    {"Text4", "t4", 4320, 855, Left},   {"Text5", "t5", 5184, 885, Left},
    {"Text7", "t6", 6048, 1305, Center}, {"Text8", "t7", 7488, 990, Right},
    {"Text9", "t8", 8496, 1140, Right}, {"Text10", "t9", 9648, 720, Right},
};

} // namespace

platform::ReportLayout cetakTagihan()
{
    platform::ReportLayout layout(QStringLiteral("cetakTagihan"), QStringLiteral("Daftar Tagihan"), Width,
                                  {700, 700, 700, 700}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {105, 1728, 240, 102, 1020});

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 100, 3015, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, Width, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1728, Width, 0}));

    addFields(layout, S1, DetailFields);

    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 0, Width, 0}));
    layout.add(S5, platform::reportLabel(QStringLiteral("Label25"), {7056, 0, 1440, 240}, QStringLiteral("Label25"),
                                         Right));
    layout.add(S5, platform::reportLabel(QStringLiteral("Label26"), {8496, 0, 1155, 240}, QStringLiteral("Label26"),
                                         Right));
    return layout;
}

} // namespace layouts

} // namespace records
