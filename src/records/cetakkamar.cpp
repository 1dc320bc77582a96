/*
 * Lays out two room lists, the housekeeping worksheet and the priced room list, and fills and
 * heads the worksheet. Both layouts build on the same title block and differ in their headings,
 * fields and rules, which come mostly from position tables. The worksheet's data takes a detour
 * through the report work table: the rooms are written there in one transaction, read back as the
 * report's rows, and printed by fields that name the table's columns. Captions and the logo are
 * then set by item name, so the names in the tables must agree with those the filling code uses.
 */
#include "records/cetakkamar.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/layoutregistry.h"
#include "records/hotellogo.h"
#include "records/layoutbuilders.h"

#include <iterator>

namespace records {

namespace layouts {

namespace {

using namespace build;

// A null caption takes the layout's own time token.
using Text = LabelRow;

// The title block both room lists print at the top of every page; %d,
// %t/%T, %p and %P print the date and time of printing, the page number and
// the number of pages. Label18 takes the layout's own time token.
const Text TitleTexts[] = {
    {"Label1", "Nama                     :", 3312, 0, 1575, 285, Left},
    {"Label2", "Label2", 4896, 0, 4320, 300, Left},
    {"Label3", "Nama Laporan       :", 3312, 288, 1575, 285, Left},
    {"Label4", "Daftar Status Kamar", 4896, 288, 3600, 300, Left},
    {"Label11", "status", 3312, 576, 1440, 210, Left},
    {"Label19", ":", 4752, 576, 135, 225, Center},
    {"Label12", "Label12", 4896, 576, 2880, 225, Left},
    {"Label16", "Cetak Per tanggal  :", 3312, 864, 1575, 285, Left},
    {"Label17", "%d", 4896, 864, 1440, 240, Left},
    {"Label18", nullptr, 6336, 864, 1440, 240, Left},
    {"Label22", "Halaman :", 7704, 864, 795, 240, Left},
    {"Label20", "%p", 8424, 864, 375, 240, Center},
    {"Label23", "dari", 8712, 864, 360, 240, Right},
    {"Label21", "%P", 9144, 864, 375, 240, Center},
};

const Text WorksheetHeadings[] = {
    {"Label8", "No", 144, 1440, 420, 210, Center},
    {"Label9", "Nomor", 648, 1440, 648, 285, Left},
    {"Label10", "Status", 2304, 1440, 720, 285, Center},
    {"Label7", "Tipe", 2880, 1440, 855, 285, Center},
    {"Label5", "Lokasi", 3888, 1440, 855, 285, Center},
    {"Label6", "Dibersihkan :", 5184, 1440, 1305, 285, Center},
    {"Label13", "Diperiksa :", 6624, 1440, 1440, 285, Center},
    {"Label14", "Keterangan", 8064, 1440, 1440, 285, Center},
};

const Text RoomListHeadings[] = {
    {"Label8", "No", 0, 1476, 600, 240, Right},
    {"Label5", "Lokasi", 864, 1476, 1296, 240, Left},
    {"Label7", "Tipe", 2304, 1476, 1152, 240, Left},
    {"Label9", "Nomor", 3600, 1476, 864, 240, Left},
    {"Label13", "Harga", 4608, 1476, 1296, 240, Left},
    {"Label10", "Status", 6048, 1476, 864, 240, Left},
    {"Label6", "Keterangan", 7056, 1476, 2448, 240, Left},
};

// Adds the rows from first up to, but not including, last. A row with a null caption gets
// timeToken instead; the heading tables have no such row, so their calls leave the token at its
// empty default.
void addTexts(platform::ReportLayout &layout, const QString &section, const Text *first, const Text *last,
              const QString &timeToken = QString())
{
    for (const Text *t = first; t != last; ++t)
        layout.add(section, platform::reportLabel(QString::fromLatin1(t->name),
                                                  TwipBox{t->left, t->top, t->width, t->height},
                                                  t->caption ? QString::fromLatin1(t->caption) : timeToken, t->align));
}

// The logo box's name is a parameter because the two layouts name it differently, Image11 and
// Image1, and a picture is loaded by that name. timeToken ends up in Label18, the one title row
// with a null caption.
void addTitleBlock(platform::ReportLayout &layout, const QString &imageName, const QString &timeToken)
{
    layout.add(S2, platform::reportImage(imageName, {144, 0, 3015, 1200}));
    addTexts(layout, S2, std::begin(TitleTexts), std::end(TitleTexts), timeToken);
    shrinkHotelName(layout);
}

// Sets the text down from the top of the tall worksheet row: a field 240 high ends at 384, well
// clear of the rule at 576.
constexpr int DetailFieldTop = 144;
// The fields are packed tightly so that all four room columns fit before the rule at 5184: Text3
// ends at 2304 + 620 = 2924, six short of Text2 at 2930, and Text4 ends at 3960 + 1218 = 5178,
// again six short. Widening one means moving its neighbours. Item numbers and column numbers agree
// here except for Text6, which shows n1.
const FieldRow DetailFields[] = {
    {"Text6", "n1", 0, 720, Right, 225, DetailFieldTop},  {"Text1", "T1", 1008, 1140, Left, 240, DetailFieldTop},
    {"Text3", "T3", 2304, 620, Left, 240, DetailFieldTop}, {"Text2", "T2", 2930, 980, Left, 240, DetailFieldTop},
    {"Text4", "T4", 3960, 1218, Left, 240, DetailFieldTop},
};

// Frames the column headings: the side rules run from 1440 to 1725 and the lower rule lies at
// 1728, the same figure as the section height given in cetakKamar, so the two change together.
const RuleRow PageHeaderRules[] = {
    {"Line1", {0, 1440, 9645, 0}},
    {"Line10", {0, 1440, 0, 285}},
    {"Line11", {9648, 1440, 0, 285}},
    {"Line2", {0, 1728, 9645, 0}},
};

// Drawn again with each row, so the vertical pieces add up to continuous columns down the page.
// The rules at 5184, 6624 and 7920 bound the three columns without fields, and Line3 at 576 closes
// the row just inside its height of 585.
const RuleRow DetailRules[] = {
    {"Line3", {0, 576, 9645, 0}}, {"Line8", {0, 0, 0, 576}},    {"Line9", {864, 0, 0, 585}},
    {"Line5", {5184, 0, 0, 585}}, {"Line6", {6624, 0, 0, 585}}, {"Line7", {7920, 0, 0, 576}},
    {"Line12", {9648, 0, 0, 576}},
};

} // namespace

platform::ReportLayout cetakKamar()
{
    platform::ReportLayout layout(QStringLiteral("cetakKamar"), QStringLiteral("Cetak Kamar"), 9801,
                                  {1000, 1000, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {90, 1728, 585, 282, 360});

    addTitleBlock(layout, QStringLiteral("Image11"), QStringLiteral("%T"));
    addTexts(layout, S2, std::begin(WorksheetHeadings), std::end(WorksheetHeadings));
    addRules(layout, S2, PageHeaderRules);
    addFields(layout, S1, DetailFields);
    layout.control(QStringLiteral("Text2")).canShrink = true; // a room type's code of full length
    layout.control(QStringLiteral("Text4")).canShrink = true; // the location, narrowed for it
    addRules(layout, S1, DetailRules);

    layout.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 0, 9504, 0}));
    layout.control(QStringLiteral("Label12")).canShrink = true; // free text: whole at its length
    return layout;
}
// States what kind of value each data-bearing item holds. Items are matched by name, so one
// renamed in the layout has to be renamed here too.
CORVANTIS_PRINTED_LAYOUT(cetakKamar, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::CompanyName},
                         {"Text6", platform::Holds::Count}, {"Text1", platform::Holds::Room},
                         {"Text2", platform::Holds::RoomType}, {"Text3", platform::Holds::RoomStatus},
                         {"Text4", platform::Holds::Description})

platform::ReportLayout LapDaftarkamar()
{
    platform::ReportLayout layout(QStringLiteral("LapDaftarkamar"), QStringLiteral("Daftar Kamar"), 9801,
                                  {1000, 1000, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {90, 1800, 285, 282, 120});

    addTitleBlock(layout, QStringLiteral("Image1"), QStringLiteral("%t"));
    addTexts(layout, S2, std::begin(RoomListHeadings), std::end(RoomListHeadings));
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, 9648, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line3"), {9648, 1440, 0, 330}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1770, 9648, 0}));

    // Each field repeats the left and width of its heading in RoomListHeadings, for example t5 at
    // 4608, 1296 wide, under "Harga"; move both together. Item and column numbers part at the end:
    // Text7 shows t6. Top 30 plus height 240 ends at 270, inside the row's 285.
    const FieldRow fields[] = {
        {"Text6", "n1", 0, 600, Right, 240, 30},   {"Text4", "t4", 864, 1296, Left, 240, 30},
        {"Text3", "t3", 2304, 1152, Left, 240, 30}, {"Text1", "t1", 3600, 864, Left, 240, 30},
        {"Text5", "t5", 4608, 1296, Left, 240, 30}, {"Text2", "t2", 6048, 864, Left, 240, 30},
        {"Text7", "t6", 7056, 2448, Left, 240, 30},
    };
    addFields(layout, S1, fields);
    layout.control(QStringLiteral("Text1")).canShrink = true; // a room of full length
    layout.control(QStringLiteral("Text3")).canShrink = true; // a room type's code of full length

    layout.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 30, 9648, 0}));
    for (const char *freeText : {"Label12", "Text4"}) // whole at their length
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
    return layout;
}
CORVANTIS_PRINTED_LAYOUT(LapDaftarkamar, {"Label2", platform::Holds::HotelName},
                         {"Label12", platform::Holds::CompanyName}, {"Text6", platform::Holds::Count},
                         {"Text1", platform::Holds::Room}, {"Text2", platform::Holds::RoomStatus},
                         {"Text3", platform::Holds::RoomType}, {"Text4", platform::Holds::Description},
                         {"Text5", platform::Holds::Text}, {"Text7", platform::Holds::Text})

} // namespace layouts

// hotelid is queried without a condition, so it is taken to hold a single row. Without one the
// value converts to an empty text and no error is raised.
PrintHeader printHeader(const QSqlDatabase &db)
{
    PrintHeader header;
    header.hotelName = platform::scalarSql(db, QStringLiteral("SELECT nama FROM hotelid")).toString();
    header.logoFile = hotelLogoFile(db);
    return header;
}

platform::Report housekeepingWorksheet(const QSqlDatabase &db, const QList<WorksheetRoom> &rooms,
                                       const QString &filterKind, const QString &filterValue,
                                       const std::function<void(int)> &progress)
{
    {
        // Clearing and refilling share one transaction, so an exception before the commit, from a
        // write or from progress, leaves the previous rows in place. The inner block ends the
        // transaction before the header and the rows are read for the report.
        platform::Transaction tx(db);
        core::ClearReportWorkTable(db);
        core::ReportWorkWriter writer(db);
        int n = 0;
        for (const WorksheetRoom &room : rooms) {
            ++n;
            // The position in the list decides the column: T1 number, T2 type, T3 status, T4
            // location, as cetakKamar's fields expect. LapDaftarkamar reads T2 as the status and
            // T3 as the type, so these rows would print with the two swapped there.
            writer.append({{room.nomor, room.tipe, room.status, room.lokasi}, {platform::Money::fromWhole(n)}});
            if (progress)
                progress(n);
        }
        tx.commit();
    }
    const PrintHeader header = printHeader(db);

    platform::Report report(layouts::cetakKamar());
    report.setRows(core::reportWorkRows(db));
    report.setCaption(QStringLiteral("Label2"), header.hotelName);
    report.setCaption(QStringLiteral("Label11"), filterKind);
    report.setCaption(QStringLiteral("Label12"), filterValue);
    // A logo file that no longer reads leaves the box empty; the worksheet prints.
    if (!header.logoFile.isEmpty())
        report.loadPicture(QStringLiteral("Image11"), header.logoFile);
    return report;
}

} // namespace records
