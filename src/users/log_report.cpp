#include "users/log_report.h"

namespace users::layouts {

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

constexpr int LabelHeight = 240;

struct Text {
    const char *name;
    const char *caption; // empty: filled at print time
    int left, top, width;
    TextAlign align;
};

const Text PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3168, 144, 1575, Left},
    {"Label2", "", 4752, 144, 4320, Left},
    {"Label3", "Nama Laporan       :", 3168, 432, 1575, Left},
    {"Label4", "Log Activity", 4752, 432, 3600, Left},
    {"Label11", "Mulai", 3168, 720, 1290, Left},
    {"Label19", ":", 4464, 720, 135, Center},
    {"Label12", "", 4752, 720, 1305, Left},
    {"Label13", "Sampai :", 6048, 720, 720, Left},
    {"Label15", "", 6768, 720, 1290, Left},
    {"Label16", "Cetak Per tanggal  :", 3168, 1008, 1575, Left},
    {"Label17", "%d", 4752, 1008, 1440, Left},
    {"Label18", "%T", 6192, 1008, 1440, Left},
    {"Label22", "Halaman :", 7848, 1008, 795, Left},
    {"Label20", "%p", 8568, 1008, 375, Center},
    {"Label23", "dari", 8856, 1008, 360, Right},
    {"Label21", "%P", 9288, 1008, 375, Center},
    {"Label8", "No", 144, 1440, 420, Center},
    {"Label9", "Tanggal", 720, 1440, 720, Left},
    {"Label10", "Jam", 1728, 1440, 720, Center},
    {"Label6", "User", 2736, 1440, 720, Left},
    {"Label7", "Modul", 3744, 1440, 855, Center},
    {"Label5", "Sub Modul", 4752, 1440, 855, Center},
    {"Label14", "Keterangan", 5904, 1440, 1875, Center},
};

struct Field {
    const char *name;
    const char *field;
    int left, width;
    TextAlign align;
};

const Field DetailFields[] = {
    {"Text6", "n1", 0, 435, Right},   {"Text1", "T1", 624, 960, Left},   {"Text2", "T2", 1440, 1152, Left},
    {"Text3", "T3", 2736, 864, Left}, {"Text4", "T4", 3744, 864, Left},  {"Text5", "T5", 4752, 1008, Left},
    {"Text7", "T6", 5904, 3744, Left},
};

} // namespace

platform::ReportLayout Log_Report()
{
    platform::ReportLayout layout(QStringLiteral("Log_Report"), QStringLiteral("Activity Report"), 9648,
                                  {1000, 1000, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    layout.setSectionHeight(S4, 90);
    layout.setSectionHeight(S2, 1728);
    layout.setSectionHeight(S1, 240);
    layout.setSectionHeight(S3, 132);
    layout.setSectionHeight(S5, 1890);

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 100, 3015, 1200}));
    for (const Text &t : PageHeaderTexts)
        layout.add(S2, platform::reportLabel(QString::fromLatin1(t.name), TwipBox{t.left, t.top, t.width, LabelHeight},
                                             QString::fromLatin1(t.caption), t.align));
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, 9645, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1728, 9645, 0}));

    for (const Field &f : DetailFields)
        layout.add(S1, platform::reportField(QString::fromLatin1(f.name), TwipBox{f.left, 0, f.width, LabelHeight},
                                             QString::fromLatin1(f.field), f.align));

    layout.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 0, 9648, 0}));
    return layout;
}

} // namespace users::layouts
