#include "users/log_report.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace users::layouts {

namespace {

using namespace records::layouts::build;

constexpr int LabelHeight = 240;

// Empty captions are filled at print time.
const LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3168, 144, 1575, LabelHeight, Left},
    {"Label2", "", 4752, 144, 4320, LabelHeight, Left},
    {"Label3", "Nama Laporan       :", 3168, 432, 1575, LabelHeight, Left},
    {"Label4", "Log Activity", 4752, 432, 3600, LabelHeight, Left},
    {"Label11", "Mulai", 3168, 720, 1290, LabelHeight, Left},
    {"Label19", ":", 4464, 720, 135, LabelHeight, Center},
    {"Label12", "", 4752, 720, 1305, LabelHeight, Left},
    {"Label13", "Sampai :", 6048, 720, 720, LabelHeight, Left},
    {"Label15", "", 6768, 720, 1290, LabelHeight, Left},
    {"Label16", "Cetak Per tanggal  :", 3168, 1008, 1575, LabelHeight, Left},
    {"Label17", "%d", 4752, 1008, 1440, LabelHeight, Left},
    {"Label18", "%T", 6192, 1008, 1440, LabelHeight, Left},
    {"Label22", "Halaman :", 7848, 1008, 795, LabelHeight, Left},
    {"Label20", "%p", 8568, 1008, 375, LabelHeight, Center},
    {"Label23", "dari", 8856, 1008, 360, LabelHeight, Right},
    {"Label21", "%P", 9288, 1008, 375, LabelHeight, Center},
    {"Label8", "No", 144, 1440, 420, LabelHeight, Center},
    {"Label9", "Tanggal", 720, 1440, 720, LabelHeight, Left},
    {"Label10", "Jam", 1728, 1440, 720, LabelHeight, Center},
    {"Label6", "User", 2736, 1440, 720, LabelHeight, Left},
    {"Label7", "Modul", 3744, 1440, 855, LabelHeight, Center},
    {"Label5", "Sub Modul", 4752, 1440, 855, LabelHeight, Center},
    {"Label14", "Keterangan", 5904, 1440, 1875, LabelHeight, Center},
};

const FieldRow DetailFields[] = {
    {"Text6", "n1", 0, 435, Right},   {"Text1", "T1", 624, 960, Left},   {"Text2", "T2", 1440, 1152, Left},
    {"Text3", "T3", 2736, 864, Left}, {"Text4", "T4", 3744, 864, Left},  {"Text5", "T5", 4752, 1008, Left},
    {"Text7", "T6", 5904, 3744, Left},
};

} // namespace

platform::ReportLayout Log_Report()
{
    platform::ReportLayout layout(QStringLiteral("Log_Report"), QStringLiteral("Activity Report"), 9648,
                                  {1000, 1000, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {90, 1728, 240, 132, 1890});

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 100, 3015, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, 9645, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1728, 9645, 0}));

    addFields(layout, S1, DetailFields);

    layout.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 0, 9648, 0}));
    return layout;
}
CORVANTIS_PRINTED_LAYOUT(Log_Report)

} // namespace users::layouts
