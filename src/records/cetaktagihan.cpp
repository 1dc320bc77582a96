#include "records/cetaktagihan.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace records {

namespace layouts {

namespace {

using namespace records::layouts::build;

constexpr int Width = 10368;


// %d, %t, %p and %P print the date and time of printing, the page number
// and the number of pages.
const LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3252, 144, 1460, 285, Left},
    {"Label27", ":", 4752, 144, 135, 225, Center},
    {"Label2", "Label2", 4896, 144, 4320, 300, Left},
    {"Label3", "Nama Laporan       :", 3252, 432, 1460, 285, Left},
    {"Label28", ":", 4752, 432, 135, 225, Center},
    {"Label4", "Daftar Tagihan", 4896, 432, 3600, 300, Left},
    {"Label11", "status", 3252, 720, 1140, 210, Left},
    {"Label19", ":", 4752, 720, 135, 225, Center},
    {"Label12", "Label12", 4896, 720, 2880, 225, Left},
    {"Label16", "Cetak Per tanggal  :", 3252, 1008, 1575, 285, Left},
    {"Label29", ":", 4752, 1008, 135, 225, Center},
    {"Label17", "%d", 4896, 1008, 1440, 240, Left},
    {"Label18", "%t", 6336, 1008, 1440, 240, Left},
    {"Label22", "Halaman :", 8424, 1008, 795, 240, Left},
    {"Label20", "%p", 9144, 1008, 375, 240, Center},
    {"Label23", "dari", 9432, 1008, 360, 240, Right},
    {"Label21", "%P", 9864, 1008, 375, 240, Center},
    {"Label8", "No", 144, 1440, 360, 210, Center},
    {"Label9", "Kamar", 540, 1440, 717, 285, Left},
    {"Label10", "No Tamu", 1300, 1440, 1300, 285, Left},
    {"Label6", "Nama", 2660, 1440, 1240, 285, Left},
    {"Label7", "Check In", 3960, 1440, 860, 285, Center},
    {"Label5", "Check Out", 4880, 1440, 860, 285, Center},
    {"Label14", "No Tagihan", 5800, 1440, 1300, 285, Left},
    {"Label13", "Tghn Harian", 7160, 1440, 1200, 285, Right},
    {"Label15", "Total ", 8420, 1440, 1200, 285, Right},
    {"Label24", "Jam CO", 9680, 1440, 688, 285, Right},
};

constexpr int NameRowHeight = 345;

// A stay and a folio number print whole; a name set smaller and on up to
// three lines of its row.
const FieldRow DetailFields[] = {
    {"Text6", "n1", 144, 360, Right, 225},   {"Text1", "t1", 540, 717, Center},
    {"Text2", "t2", 1300, 1300, Left},  {"Text3", "t3", 2660, 1240, Left},
    {"Text4", "t4", 3960, 860, Left},   {"Text5", "t5", 4880, 860, Left},
    {"Text7", "t6", 5800, 1300, Center}, {"Text8", "t7", 7160, 1200, Right},
    {"Text9", "t8", 8420, 1200, Right}, {"Text10", "t9", 9680, 688, Right},
};

} // namespace

platform::ReportLayout cetakTagihan()
{
    platform::ReportLayout layout(QStringLiteral("cetakTagihan"), QStringLiteral("Daftar Tagihan"), Width,
                                  {700, 700, 700, 700}, {QStringLiteral("Arial"), 8.25});
    // A row has room for a name at the most its box takes on three lines
    // at the least size.
    setHeights(layout, {105, 1728, NameRowHeight, 102, 1020});

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 100, 3015, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    shrinkHotelName(layout);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, Width, 0}));
    // Clear of a first row's name on more than one line, which starts at the row's top.
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1712, Width, 0}));

    addFields(layout, S1, DetailFields);
    layout.control(QStringLiteral("Text1")).canShrink = true; // a room of full length

    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 0, Width, 0}));
    layout.add(S5, platform::reportLabel(QStringLiteral("Label25"), {7160, 0, 1200, 240}, QStringLiteral("Label25"),
                                         Right));
    layout.add(S5, platform::reportLabel(QStringLiteral("Label26"), {8420, 0, 1200, 240}, QStringLiteral("Label26"),
                                         Right));
    for (const char *freeText : {"Label12", "Text3"}) // whole at their length
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
    layout.control(QStringLiteral("Text3")).box.height = NameRowHeight;
    return layout;
}
CORVANTIS_PRINTED_LAYOUT(cetakTagihan, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::CompanyName},
                         {"Label25", platform::Holds::Count}, {"Label26", platform::Holds::Total},
                         {"Text6", platform::Holds::Count}, {"Text1", platform::Holds::Room},
                         {"Text2", platform::Holds::DocumentNumber}, {"Text3", platform::Holds::PersonName},
                         {"Text4", platform::Holds::Date}, {"Text5", platform::Holds::Date},
                         {"Text7", platform::Holds::DocumentNumber}, {"Text8", platform::Holds::Amount},
                         {"Text9", platform::Holds::Amount}, {"Text10", platform::Holds::Time})

} // namespace layouts

} // namespace records
