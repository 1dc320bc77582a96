#include "reports/catalogueheader.h"

#include "records/layoutbuilders.h"

namespace reports {

namespace {

using platform::TextAlign;
using platform::TwipBox;

// %d, %t, %p and %P print the date and time of printing, the page number
// and the number of pages; the page line is placed from the right edge.
const records::layouts::build::LabelRow HeaderTexts[] = {
    // The captions carry their own colon before the colon label: whole, it
    // ends a blank short of it.
    {"Label1", "Nama                     :", 3252, 0, 1460, 285, TextAlign::Left},
    {"Label5", ":", 4752, 0, 135, 225, TextAlign::Center},
    {"Label2", "Label2", 4896, 0, 4320, 300, TextAlign::Left},
    {"Label3", "Nama Laporan       :", 3252, 288, 1460, 285, TextAlign::Left},
    {"Label6", ":", 4752, 288, 135, 225, TextAlign::Center},
    {"Label16", "Cetak Per tanggal  :", 3252, 576, 1575, 285, TextAlign::Left},
    {"Label17", "%d", 4896, 576, 1440, 240, TextAlign::Left},
    {"Label18", "%t", 6336, 576, 1440, 240, TextAlign::Left},
};

// The page header the catalogue's own list layouts share, in Section2 from
// its top: the logo Image1 at the left; beside it "Nama :" with Label2 (the
// hotel name, stamped at print time), "Nama Laporan :" with the report's
// name, "Cetak Per tanggal :" with the print date and time; at the right the
// page line "Halaman : p dari P". Returns the top of the first free line,
// where the caller puts its rule and column headings.
int addCataloguePageHeader(platform::ReportLayout &layout, const QString &reportName, int width)
{
    const QString S2 = QStringLiteral("Section2");
    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 0, 3015, 1200}));
    records::layouts::build::addLabels(layout, S2, HeaderTexts);
    records::layouts::build::shrinkHotelName(layout);
    layout.add(S2, platform::reportLabel(QStringLiteral("Label4"), {4896, 288, 3600, 300}, reportName));
    const int pageLine = width - 1900;
    layout.add(S2, platform::reportLabel(QStringLiteral("Label22"), {pageLine, 864, 795, 240},
                                         QStringLiteral("Halaman :")));
    layout.add(S2, platform::reportLabel(QStringLiteral("Label20"), {pageLine + 720, 864, 375, 240},
                                         QStringLiteral("%p"), TextAlign::Center));
    layout.add(S2, platform::reportLabel(QStringLiteral("Label23"), {pageLine + 1008, 864, 360, 240},
                                         QStringLiteral("dari"), TextAlign::Right));
    layout.add(S2, platform::reportLabel(QStringLiteral("Label21"), {pageLine + 1440, 864, 375, 240},
                                         QStringLiteral("%P"), TextAlign::Center));
    return 1296;
}

} // namespace

platform::ReportLayout catalogueListLayout(const QString &layoutName, const QString &reportName, int width,
                                           std::span<const CatalogueColumn> columns)
{
    platform::ReportLayout layout(layoutName, reportName, width, {600, 600, 1000, 1000},
                                  {QStringLiteral("Arial"), 8.25});
    const QString S2 = QStringLiteral("Section2");
    const QString S1 = QStringLiteral("Section1");
    const QString S5 = QStringLiteral("Section5");
    const int rule = addCataloguePageHeader(layout, reportName, width);
    layout.setSectionHeight(S2, rule + 384);
    layout.setSectionHeight(S1, 285);
    layout.setSectionHeight(S5, 120);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, rule, width, 0}));
    int n = 0;
    for (const CatalogueColumn &c : columns) {
        ++n;
        layout.add(S2, platform::reportLabel(QStringLiteral("Head%1").arg(n),
                                             platform::TwipBox{c.left, rule + 48, c.width, 285},
                                             QString::fromLatin1(c.heading), c.headingAlign));
        // The rest of the row below the text: a text set smaller takes a
        // second line there.
        layout.add(S1, platform::reportField(QStringLiteral("Text%1").arg(n), platform::TwipBox{c.left, 30, c.width, 255},
                                             QString::fromLatin1(c.field), c.fieldAlign, c.format));
    }
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, rule + 360, width, 0}));
    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 60, width, 0}));
    return layout;
}

} // namespace reports
