/*
 * Builds the layout of the printed activity report from two tables, one for the page header's
 * labels and one for the detail line's fields. Log_Report creates the layout, sets the section
 * heights, then adds controls section by section and afterwards adjusts some of them by name. The
 * registration at the end tells what kind of value the controls filled at print time hold, so its
 * names must match those in the tables.
 */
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
    {"Label8", "No", 0, 1440, 435, LabelHeight, Center},
    {"Label9", "Tanggal", 480, 1440, 880, LabelHeight, Left},
    {"Label10", "Jam", 1420, 1440, 700, LabelHeight, Center},
    {"Label6", "User", 2180, 1440, 2220, LabelHeight, Left},
    {"Label7", "Modul", 4460, 1440, 900, LabelHeight, Center},
    {"Label5", "Sub Modul", 5420, 1440, 1000, LabelHeight, Center},
    {"Label14", "Keterangan", 6480, 1440, 3168, LabelHeight, Center},
};

// Each row gives name, source column, left edge, width and alignment. The left edges and widths
// repeat those of the headings Label5 to Label10 and Label14, so a column has to be moved in both
// tables. From Text1 on, 60 lies between columns: Text1 ends at 480 + 880 = 1360 and Text2 starts
// at 1420. The last ends at 6480 + 3168 = 9648, the layout's full width.
const FieldRow DetailFields[] = {
    // A date, a time and a user's name of full length print whole.
    {"Text6", "n1", 0, 435, Right},   {"Text1", "T1", 480, 880, Left},   {"Text2", "T2", 1420, 700, Left},
    {"Text3", "T3", 2180, 2220, Left}, {"Text4", "T4", 4460, 900, Left},  {"Text5", "T5", 5420, 1000, Left},
    {"Text7", "T6", 6480, 3168, Left},
};

} // namespace

platform::ReportLayout Log_Report()
{
    platform::ReportLayout layout(QStringLiteral("Log_Report"), QStringLiteral("Activity Report"), 9648,
                                  {1000, 1000, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {90, 1728, 240, 132, 1890});

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 100, 3015, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    shrinkHotelName(layout);
    // This line stands at the top of the heading row. The row ends at 1440 + 240 = 1680, so Line2
    // at 1712 passes 32 below it; both lines must move with the row.
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, 9645, 0}));
    // Clear of a first row's text on two lines, which starts at the row's top.
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1712, 9645, 0}));

    addFields(layout, S1, DetailFields);
    // Controls are looked up by name, so this has to follow addFields, which puts them into the
    // layout.
    layout.control(QStringLiteral("Text3")).canShrink = true; // the user's name

    layout.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 0, 9648, 0}));
    for (const char *freeText : {"Text4", "Text5", "Text7"}) // whole at their length
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
    return layout;
}
// Listed are the three labels with empty captions and all seven detail fields. A field added to
// DetailFields needs its entry here as well.
CORVANTIS_PRINTED_LAYOUT(Log_Report, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::Date},
                         {"Label15", platform::Holds::Date}, {"Text6", platform::Holds::Count},
                         {"Text1", platform::Holds::Date}, {"Text2", platform::Holds::Time},
                         {"Text3", platform::Holds::UserName}, {"Text4", platform::Holds::LogName},
                         {"Text5", platform::Holds::LogName}, {"Text7", platform::Holds::Remark})

} // namespace users::layouts
