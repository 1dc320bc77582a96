#include "rooms/ctkpeta.h"

#include "records/cetakkamar.h"
#include "records/hotellogo.h"
#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

#include <array>

namespace rooms {

namespace {

using namespace records::layouts::build;

// Page header captions; %d, %T, %p and %P print the date and time of
// printing, the page number and the number of pages.
const LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3312, 0, 1575, 285, Left},
    {"Label2", "Label2", 4896, 0, 4320, 300, Left},
    {"Label3", "Nama Laporan        :", 3312, 288, 1575, 285, Left},
    {"Label4", "Peta Kamar", 4896, 288, 3600, 300, Left},
    {"Label11", "Bulan", 3312, 576, 1440, 210, Left},
    {"Label19", ":", 4752, 576, 135, 225, Center},
    {"Label12", "Label12", 4896, 576, 1005, 225, Left},
    {"Label48", "Tahun", 5904, 576, 720, 210, Left},
    {"Label50", ":", 6624, 576, 135, 225, Center},
    {"Label49", "Label49", 6768, 576, 1005, 225, Left},
    {"Label16", "Cetak Per tanggal  :", 3312, 864, 1575, 285, Left},
    {"Label17", "%d", 4896, 864, 1440, 240, Left},
    {"Label18", "%T", 6336, 864, 1440, 240, Left},
    {"Label22", "Halaman :", 8712, 864, 795, 240, Left},
    {"Label20", "%p", 9432, 864, 375, 240, Center},
    {"Label23", "dari", 9720, 864, 360, 240, Right},
    {"Label21", "%P", 10152, 864, 375, 240, Center},
    {"Label8", "No", 0, 1296, 555, 210, Center},
    {"Label9", "Tipe", 648, 1296, 1005, 285, Left},
};

constexpr int DayHeadingTop = 1296;
constexpr int DayWidth = 285;
constexpr int DetailHeight = 240;

int dayLeft(int day)
{
    return 1728 + 288 * (day - 1);
}

} // namespace

QString ctkPetaDayLabel(int day)
{
    // Days 1 to 15 carry the labels the layout was first drawn with.
    static const std::array<int, 15> first = {6, 15, 24, 25, 26, 27, 28, 29, 30, 31, 14, 13, 10, 7, 5};
    const int number = day <= 15 ? first.at(std::size_t(day - 1)) : 32 + (day - 16);
    return QStringLiteral("Label%1").arg(number);
}

platform::ReportLayout ctkPeta()
{
    platform::ReportLayout layout(QStringLiteral("CtkPeta"), QStringLiteral("Peta Kamar (Room Availability)"), 10797,
                                  {1000, 1000, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    setHeights(layout, {300, 1590, DetailHeight, 165, 420});

    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 0, 3015, 1200}));
    addLabels(layout, S2, PageHeaderTexts);
    shrinkHotelName(layout);
    for (int d = 1; d <= 31; ++d)
        layout.add(S2, platform::reportLabel(ctkPetaDayLabel(d), TwipBox{dayLeft(d), DayHeadingTop, DayWidth, 285},
                                             QString::number(d), Center));
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1296, 10656, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1584, 10656, 0}));

    // A room of full length is set smaller to print whole before its type.
    layout.add(S1, platform::reportField(QStringLiteral("Text1"), {48, 0, 700, DetailHeight}, QStringLiteral("nomor")))
        .canShrink = true;
    // The room type's box ends where day 1's begins: a type's code of full
    // length is set smaller rather than read as one word with the day's mark.
    layout.add(S1, platform::reportField(QStringLiteral("Text2"), {756, 0, 972, DetailHeight}, QStringLiteral("tipe")))
        .canShrink = true;
    for (int d = 1; d <= 31; ++d)
        layout.add(S1, platform::reportField(QStringLiteral("Text%1").arg(d + 2), TwipBox{dayLeft(d), 0, DayWidth, DetailHeight},
                                             QStringLiteral("tgl_%1").arg(d), Center))
            .canShrink = true;

    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 0, 10656, 0}));
    return layout;
}
CORVANTIS_PRINTED_LAYOUT(ctkPeta, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::Count},
                         {"Label49", platform::Holds::Count}, {"Text1", platform::Holds::Room},
                         {"Text2", platform::Holds::RoomType}, {"Text3", platform::Holds::ChartMark},
                         {"Text4", platform::Holds::ChartMark}, {"Text5", platform::Holds::ChartMark},
                         {"Text6", platform::Holds::ChartMark}, {"Text7", platform::Holds::ChartMark},
                         {"Text8", platform::Holds::ChartMark}, {"Text9", platform::Holds::ChartMark},
                         {"Text10", platform::Holds::ChartMark}, {"Text11", platform::Holds::ChartMark},
                         {"Text12", platform::Holds::ChartMark}, {"Text13", platform::Holds::ChartMark},
                         {"Text14", platform::Holds::ChartMark}, {"Text15", platform::Holds::ChartMark},
                         {"Text16", platform::Holds::ChartMark}, {"Text17", platform::Holds::ChartMark},
                         {"Text18", platform::Holds::ChartMark}, {"Text19", platform::Holds::ChartMark},
                         {"Text20", platform::Holds::ChartMark}, {"Text21", platform::Holds::ChartMark},
                         {"Text22", platform::Holds::ChartMark}, {"Text23", platform::Holds::ChartMark},
                         {"Text24", platform::Holds::ChartMark}, {"Text25", platform::Holds::ChartMark},
                         {"Text26", platform::Holds::ChartMark}, {"Text27", platform::Holds::ChartMark},
                         {"Text28", platform::Holds::ChartMark}, {"Text29", platform::Holds::ChartMark},
                         {"Text30", platform::Holds::ChartMark}, {"Text31", platform::Holds::ChartMark},
                         {"Text32", platform::Holds::ChartMark}, {"Text33", platform::Holds::ChartMark})

namespace {

// What a day cell prints of its mark: the kind before the first "-" ("TM",
// "XX", a reservation status's first two letters), or a mark without one
// ("OOO") as it is. The stay or reservation number behind it is many times
// wider than the day's column; the chart on screen shows it on a click.
QString printedMark(const QString &mark)
{
    const qsizetype dash = mark.indexOf(QLatin1Char('-'));
    return dash < 0 ? mark : mark.left(dash);
}

} // namespace

platform::Report densityChartReport(const QSqlDatabase &db, platform::ReportRows rows, const QString &month,
                                    const QString &year)
{
    const records::PrintHeader header = records::printHeader(db);
    for (platform::ReportRow &row : rows) {
        for (int d = 1; d <= 31; ++d) {
            const QString day = QStringLiteral("tgl_%1").arg(d);
            const int at = row.indexOf(day);
            if (at >= 0 && !row.at(at).isNull())
                row.set(day, printedMark(row.at(at).toString()));
        }
    }
    platform::Report report(ctkPeta());
    report.setRows(std::move(rows));
    report.setCaption(QStringLiteral("Label2"), header.hotelName);
    report.setCaption(QStringLiteral("Label12"), month);
    report.setCaption(QStringLiteral("Label49"), year);
    // A logo file that no longer reads leaves the box empty; the chart prints.
    if (!header.logoFile.isEmpty())
        report.loadPicture(QStringLiteral("Image1"), header.logoFile);
    return report;
}

} // namespace rooms
