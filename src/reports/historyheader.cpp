/*
 * Builds the page header the history reports share, and the archived-reservation design on top of
 * it. historyLayout starts a layout, gives three bands their heights and fills the page header
 * through addHistoryHeader; the caller then adds its own controls to the layout it gets back.
 * addHeadings and addFields turn small tables into one row of labels or bound fields.
 * reservationHistoryLayout goes the same way, taking its differences from one set of places.
 * Positions are in twips, and later code finds a control again by its name, so the names are part
 * of what callers rely on.
 */
#include "reports/historyheader.h"

#include "records/layoutbuilders.h"

namespace reports::layouts {

namespace {

using namespace records::layouts::build;
using platform::ReportLayout;

// The header's rows lie 288 apart, so a text this high leaves 63 below it; a detail band of 240
// takes one with 15 to spare.
constexpr int TextHeight = 225;

void addHistoryHeader(ReportLayout &l, const HistoryHeader &h)
{
    const auto label = [&l](const QString &name, int left, int top, int width, const QString &caption,
                            TextAlign align = TextAlign::Left) {
        l.add(S2, platform::reportLabel(name, {left, top, width, TextHeight}, caption, align));
    };
    const auto colon = [&](const char *name, int top) {
        label(QString::fromLatin1(name), h.colonLeft, top, 135, QStringLiteral(":"), TextAlign::Center);
    };
    // The captions start a little left of the given place, so the ones with
    // a colon of their own print whole and end a blank short of the colon.
    const int captionLeft = h.captionLeft - 60;
    // With the default places the captions run from 3252 for 1470 and end at 4722, 30 short of the
    // colon at 4752. Where a row has no colon label its caption gets 150 more, to 4872, and still
    // ends before the values at 4896.
    const int captionWidth = h.colonLeft - captionLeft - 30;
    l.add(S2, platform::reportImage(QStringLiteral("Image1"), {h.imageLeft, 100, 3015, 1200}));
    label(QStringLiteral("Label1"), captionLeft, 0, captionWidth + (h.nameColons ? 0 : 150),
          QStringLiteral("Nama                     :"));
    if (h.nameColons)
        colon("Label14", 0);
    label(QStringLiteral("Label2"), h.valueLeft, 0, 4320, QStringLiteral("Label2"));
    l.control(QStringLiteral("Label2")).canShrink = true; // the hotel's name, however long
    label(QStringLiteral("Label3"), captionLeft, 288, captionWidth + (h.nameColons ? 0 : 150),
          QStringLiteral("Nama Laporan       :"));
    if (h.nameColons)
        colon("Label15", 288);
    label(QStringLiteral("Label4"), h.valueLeft, 288, h.titleWidth, h.title);
    label(QStringLiteral("Label29"), captionLeft, 576, captionWidth, QStringLiteral("Mulai"));
    colon("Label30", 576);
    label(QStringLiteral("Label33"), h.periodLeft, 576, 1440, QStringLiteral("Tanggal"));
    label(QStringLiteral("Label31"), captionLeft, 864, captionWidth, QStringLiteral("Sampai dengan"));
    colon("Label32", 864);
    label(QStringLiteral("Label34"), h.periodLeft, 864, 1440, QStringLiteral("Tanggal"));
    label(QStringLiteral("Label16"), captionLeft, 1152, captionWidth + (h.printColon ? 0 : 150), h.printCaption);
    if (h.printColon)
        colon("Label24", 1152);
    // %d, %t, %p and %P: the date and time of printing, the page number and
    // the number of pages.
    label(QStringLiteral("Label17"), h.periodLeft, 1152, 1400, QStringLiteral("%d"));
    label(QStringLiteral("Label18"), h.periodLeft + 1440, 1152, 1000, QStringLiteral("%t"));
    // The page block hangs on pageLeft alone and takes 1728 from there, as the count starts at
    // 1440 and is 288 wide: from 7848 it ends at 9576.
    label(QStringLiteral("Label37"), h.pageLeft, 1152, 760, QStringLiteral("Halaman :"));
    label(h.pageNumber, h.pageLeft + 720, 1152, 288, QStringLiteral("%p"), TextAlign::Center);
    label(QStringLiteral("Label38"), h.pageLeft + 1008, 1152, 400, QStringLiteral("dari"), TextAlign::Right);
    label(h.pageCount, h.pageLeft + 1440, 1152, 288, QStringLiteral("%P"), TextAlign::Center);
}

} // namespace

ReportLayout historyLayout(const QString &name, const QString &preview, int width, const HistoryHeader &header,
                           HistoryHeights heights, platform::ReportMargins margins)
{
    // Sections other than the three sized here keep the heights the layout starts with; a caller
    // that needs them changed, as billLayout does, sets them on the result.
    ReportLayout l(name, preview, width, margins, arial(8.25));
    l.setSectionHeight(S2, heights.pageHeader);
    l.setSectionHeight(S1, heights.detail);
    l.setSectionHeight(S5, heights.reportFooter);
    addHistoryHeader(l, header);
    return l;
}

void addHeadings(ReportLayout &l, int top, std::initializer_list<Heading> headings)
{
    for (const Heading &h : headings)
        l.add(S2, platform::reportLabel(QString::fromLatin1(h.name), {h.left, top, h.width, TextHeight},
                                        QString::fromLatin1(h.caption), h.align));
}

// The height is fixed and canShrink is not set here; a caller that wants either changed looks the
// field up by its name afterwards.
void addFields(ReportLayout &l, const QString &section, int top, std::initializer_list<Bound> fields)
{
    for (const Bound &f : fields)
        l.add(section, platform::reportField(QString::fromLatin1(f.name), {f.left, top, f.width, TextHeight},
                                             QString::fromLatin1(f.field), f.align, f.format));
}

ReportLayout reservationHistoryLayout(const ReservationHistoryPlaces &p)
{
    HistoryHeader h;
    h.title = p.title;
    constexpr int DetailHeight = 240;
    // The report footer gets 60 when its rule is wanted, as that line lies at 30 in it, and no
    // height otherwise.
    ReportLayout l = historyLayout(p.name, p.preview, p.width, h, {1790, DetailHeight, p.footerRule ? 60 : 0});
    struct Column {
        const char *heading, *field;
        int left, width;
        TextAlign headingAlign, align;
    };
    const std::initializer_list<Column> standard = {
        {"Nomor", "norsv", 144, 1395, Left, Left},
        {"Nama", "nama", 1584, 2596, Center, Left},
        {"Check In", "tanggal_CI", 4240, 1005, Left, Left},
        {"Check Out", "tanggal_CO", 5305, 1005, Center, Left},
        {"Reservasi", "tanggal_RS", 6370, 870, Center, Left},
        {"Blocking", "nokamar", 7300, 660, Center, Center},
        {"Status", "status", 8020, 860, Left, Left},
        {"Pax", "pax", 8940, 435, Center, Center},
    };
    // The remark column ends at 8605 + 1763 = 10368, the width LapReservasiHisTrav passes, so this
    // table needs a page at least that wide. Part of the room comes from narrower columns: the
    // name has 2300 instead of 2596, the number 1300 instead of 1395.
    const std::initializer_list<Column> travel = {
        {"Nomor", "norsv", 144, 1300, Left, Left},
        {"Nama", "nama", 1500, 2300, Center, Left},
        {"Check In", "tanggal_CI", 3860, 855, Left, Left},
        {"Check Out", "tanggal_CO", 4775, 855, Center, Left},
        {"Reservasi", "tanggal_RS", 5690, 870, Center, Left},
        {"Block", "nokamar", 6620, 645, Center, Center},
        {"Status", "status", 7325, 860, Left, Left},
        {"Pax", "pax", 8245, 300, Center, Center},
        {"Keterangan", "catatan", 8605, 1763, Left, Left},
    };
    const int ruleLength = p.width - 15;
    l.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1440, ruleLength, 0}));
    int n = 0;
    for (const Column &c : p.travel ? travel : standard) {
        // Headings and fields are numbered by column, Head1 with Text1 and so on. The travel table
        // goes up to Text9, and Text10 is the group's field below, so a tenth column would need
        // another name.
        ++n;
        l.add(S2, platform::reportLabel(QStringLiteral("Head%1").arg(n), {c.left, 1470, c.width, TextHeight},
                                        QString::fromLatin1(c.heading), c.headingAlign));
        // A room of full length is set smaller to print whole in its column;
        // a name and a remark at the most their boxes take as well, on a
        // second line of the row where they must.
        const bool shrinks = qstrcmp(c.field, "nokamar") == 0 || qstrcmp(c.field, "nama") == 0 ||
                             qstrcmp(c.field, "catatan") == 0;
        l.add(S1, platform::reportField(QStringLiteral("Text%1").arg(n),
                                        {c.left, 0, c.width, shrinks ? DetailHeight : TextHeight},
                                        QString::fromLatin1(c.field), c.align, Plain))
            .canShrink = shrinks;
    }
    if (p.headingsRule)
        l.add(S2, platform::reportLine(QStringLiteral("Line3"), {0, 1728, ruleLength, 0}));
    l.addGroup(p.groupField, QStringLiteral("Section6"), 285, QStringLiteral("Section7"), 60);
    const ReportFont bold{QStringLiteral("Arial"), 8.25, true};
    // The caption ends 32 before the value: with the default 1152 it runs from 288 for 832, to
    // 1120.
    l.add(QStringLiteral("Section6"),
          platform::reportLabel(QStringLiteral("Label8"), {288, 30, p.groupValueLeft - 320, TextHeight},
                                p.groupCaption, Left, bold));
    l.add(QStringLiteral("Section6"), platform::reportField(QStringLiteral("Text10"),
                                                            {p.groupValueLeft, 30, 3600, TextHeight}, p.groupField,
                                                            Left, Plain, bold))
        .canShrink = true; // a travel agent's name at its length

    l.add(QStringLiteral("Section7"), platform::reportLine(QStringLiteral("Line2"), {0, 30, ruleLength, 0}));
    if (p.footerRule)
        l.add(S5, platform::reportLine(QStringLiteral("Line4"), {0, 30, ruleLength, 0}));
    return l;
}

} // namespace reports::layouts
