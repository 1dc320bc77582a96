/*
 * Builds the fixed page layouts of two statistics printouts as positioned labels, fields and
 * lines, all measured in twips. Both start from one shared frame that sets the section heights and
 * adds the page header and the top rule; each then adds its column heads to S2, one detail line to
 * S1 and a closing double rule to S5. The column positions come from the constants at the top, so
 * heads, rules and figures line up only while they all use them. No data is read here: fields only
 * name the work columns t1 to t9.
 */
#include "statistics/statprints.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace statistics::layouts {

namespace {

using namespace records::layouts::build;


// Seven figure columns after the code and the description, on A4 upright.
constexpr int CodeLeft = 0;
// The three column starts and the width must add up to the sheet: 2900 + 7 * 1200 = 11300, which
// is SheetWidth. Widening one column without taking the space from another pushes the last figure
// past the right edge.
constexpr int NameLeft = 1100; // the code's column holds a code of full length, set smaller
constexpr int FiguresLeft = 2900;
constexpr int FigureWidth = 1200;

// Left edge of figure column i, counted from 0: column 0 starts at 2900, column 3 at 6500 and
// column 6 at 10100. Passing 7 would give 11300, the right edge of the sheet.
int figureLeft(int i)
{
    return FiguresLeft + i * FigureWidth;
}

const platform::ReportFont HeaderFont{QStringLiteral("Arial"), 8.25};
const platform::ReportFont HeadingFont{QStringLiteral("Arial"), 8.25, true};

// Puts a caption in the page header section S2 and nowhere else. Without a font argument it gets
// the plain HeaderFont; the column heads pass HeadingFont for bold.
void label(platform::ReportLayout &l, const char *name, TwipBox box, const QString &caption, TextAlign align,
           const platform::ReportFont &font = HeaderFont)
{
    l.add(S2, platform::reportLabel(QString::fromLatin1(name), box, caption, align, font));
}

// The box decides the direction: height 0 draws a horizontal line, width 0 a vertical one. Unlike
// label, it takes the section, because rules are also needed in the detail and the footer.
void rule(platform::ReportLayout &l, const QString &section, const char *name, TwipBox box)
{
    l.add(section, platform::reportLine(QString::fromLatin1(name), box));
}

// The statistics prints' page header: the logo, the hotel's name (Label2),
// the report's name (Label4), the date and time of printing and the page of
// pages, above the heading band at SheetHeadTop.
void pageHeader(platform::ReportLayout &l, const QString &reportName)
{
    l.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 0, 1300, 850}));
    label(l, "Label1", {1440, 0, 1575, 240}, QStringLiteral("Nama                     :"), Left);
    label(l, "Label2", {3060, 0, 6000, 240}, QStringLiteral("Label2"), Left, HeadingFont);
    records::layouts::build::shrinkHotelName(l);
    label(l, "Label3", {1440, 280, 1575, 240}, QStringLiteral("Nama Laporan       :"), Left);
    label(l, "Label4", {3060, 280, 6000, 240}, reportName, Left, HeadingFont);
    label(l, "Label16", {1440, 560, 1575, 240}, QStringLiteral("Cetak Per tanggal    :"), Left);
    // The percent captions are placeholders, since the layout is built before the printing time
    // and the page numbers are known.
    label(l, "Label17", {3060, 560, 1300, 240}, QStringLiteral("%d"), Left);
    label(l, "Label18", {4400, 560, 1300, 240}, QStringLiteral("%t"), Left);
    // The page count is placed back from the right edge, each box starting where the one before
    // ends: 9200, 10000, 10400 and 10850, closing at 11300. %p and %P differ only in case: the
    // first is the current page, the second the number of pages.
    label(l, "Label22", {SheetWidth - 2100, 560, 800, 240}, QStringLiteral("Halaman :"), Left);
    label(l, "Label20", {SheetWidth - 1300, 560, 400, 240}, QStringLiteral("%p"), Center);
    label(l, "Label23", {SheetWidth - 900, 560, 450, 240}, QStringLiteral("dari"), Right);
    label(l, "Label21", {SheetWidth - 450, 560, 450, 240}, QStringLiteral("%P"), Center);
}

// One detail line: T1 and T2 at the left, T3..T9 right-aligned under the
// seven figure columns.
void detailLine(platform::ReportLayout &l)
{
    l.add(S1, platform::reportField(QStringLiteral("Text1"), {CodeLeft + 40, 20, NameLeft - 80, 220},
                                    QStringLiteral("t1"), Left))
        .canShrink = true;
    l.add(S1, platform::reportField(QStringLiteral("Text2"), {NameLeft + 40, 20, FiguresLeft - NameLeft - 80, 220},
                                    QStringLiteral("t2"), Left))
        .canShrink = true; // narrowed for the code
    // The control names skip Text6 but the field names run on without a gap, so the two numbers
    // part from the fourth column: i = 3 gives Text7 bound to t6, and i = 6 gives Text10 bound to
    // t9. The loop bound must match the length of this array.
    const char *names[] = {"Text3", "Text4", "Text5", "Text7", "Text8", "Text9", "Text10"};
    for (int i = 0; i < 7; ++i)
        l.add(S1, platform::reportField(QString::fromLatin1(names[i]), {figureLeft(i) + 20, 20, FigureWidth - 60, 220},
                                        QStringLiteral("t%1").arg(i + 3), Right));
}

} // namespace

platform::ReportLayout statisticsSheet(const QString &name, const QString &previewTitle, const QString &reportName)
{
    platform::ReportLayout l(name, previewTitle, SheetWidth, {300, 300, 600, 600}, {QStringLiteral("Arial"), 7});
    // The 20 twips beyond SheetHeadBottom leave room for the rule the layouts draw exactly at that
    // height.
    l.setSectionHeight(S2, SheetHeadBottom + 20);
    l.setSectionHeight(S1, 260);
    l.setSectionHeight(S5, 120);
    // Both layouts below pass no report name, so Label4 shows their preview title, for example
    // "Income Audit".
    pageHeader(l, reportName.isEmpty() ? previewTitle : reportName);
    rule(l, S2, "Line1", {0, SheetHeadTop, SheetWidth, 0});
    return l;
}

// The heads stand in two tiers: group names at 940, a rule at 1190 and the column names at 1220,
// which end at 1460, just above the bottom rule at 1480.
platform::ReportLayout CetakIncAudit()
{
    platform::ReportLayout l = statisticsSheet(QStringLiteral("CetakIncAudit"), QStringLiteral("Income Audit"));
    constexpr int GroupTop = SheetHeadTop + 40;
    constexpr int GroupRule = SheetHeadTop + 290;
    constexpr int ColumnTop = GroupRule + 30;
    // "Kode" and "Description" have no second tier, so they are centred over the band's height:
    // from 1070 to 1310, around the middle at 1190.
    label(l, "Label9", {CodeLeft, SheetHeadTop + 170, NameLeft, 240}, QStringLiteral("Kode"), Center, HeadingFont);
    label(l, "Label10", {NameLeft, SheetHeadTop + 170, FiguresLeft - NameLeft, 240}, QStringLiteral("Description"),
          Center, HeadingFont);
    // The groups span 3, 2 and 2 columns, seven in all, because only ACTUAL has a "Today" column.
    label(l, "Label8", {figureLeft(0), GroupTop, 3 * FigureWidth, 240}, QStringLiteral("ACTUAL"), Center, HeadingFont);
    label(l, "Label11", {figureLeft(3), GroupTop, 2 * FigureWidth, 240}, QStringLiteral("BUDGET"), Center,
          HeadingFont);
    label(l, "Label12", {figureLeft(5), GroupTop, 2 * FigureWidth, 240}, QStringLiteral("VARIANCE"), Center,
          HeadingFont);
    rule(l, S2, "Line5", {FiguresLeft, GroupRule, SheetWidth - FiguresLeft, 0});
    label(l, "Label6", {figureLeft(0) + 60, ColumnTop, FigureWidth - 60, 240}, QStringLiteral("Today"), Left,
          HeadingFont);
    const char *columnNames[] = {"Label7", "Label5", "Label14", "Label13", "Label15", "Label24"};
    const char *columnCaptions[] = {"MTD", "YTD", "MTD", "YTD", "MTD", "YTD"};
    // Column 0 already has "Today", hence i + 1: the pairs of MTD and YTD fall on columns 1 and 2,
    // 3 and 4, 5 and 6.
    for (int i = 0; i < 6; ++i)
        label(l, columnNames[i], {figureLeft(i + 1), ColumnTop, FigureWidth, 240},
              QString::fromLatin1(columnCaptions[i]), Center, HeadingFont);
    rule(l, S2, "Line2", {0, SheetHeadBottom, SheetWidth, 0});
    // Full-height rules at the edges, after the code and the description and
    // between the three groups; inside each group a rule before its last
    // column, under the group's name.
    const std::pair<const char *, int> fullRules[] = {{"Line10", 0},           {"Line11", NameLeft},
                                                      {"Line12", FiguresLeft}, {"Line13", figureLeft(3)},
                                                      {"Line14", figureLeft(5)}, {"Line15", SheetWidth}};
    for (const auto &[name, x] : fullRules)
        rule(l, S2, name, {x, SheetHeadTop, 0, SheetHeadBottom - SheetHeadTop});
    const std::pair<const char *, int> groupRules[] = {
        {"Line16", figureLeft(2)}, {"Line17", figureLeft(4)}, {"Line18", figureLeft(6)}};
    // These start at GroupRule rather than at the top of the band, so that they don't cut through
    // the group names centred above.
    for (const auto &[name, x] : groupRules)
        rule(l, S2, name, {x, GroupRule, 0, SheetHeadBottom - GroupRule});

    detailLine(l);
    // The height equals the detail section's 260 set in statisticsSheet, so the edge rules of
    // successive lines join into one. Change both together.
    rule(l, S1, "Line6", {0, 0, 0, 260});
    rule(l, S1, "Line7", {SheetWidth, 0, 0, 260});

    rule(l, S5, "Line3", {0, 0, SheetWidth, 0});
    rule(l, S5, "Line4", {0, 60, SheetWidth, 0});
    return l;
}
// The names must match the controls created by pageHeader and detailLine; there is no Text6
// because detailLine makes none.
CORVANTIS_PRINTED_LAYOUT(CetakIncAudit, {"Label2", platform::Holds::HotelName}, {"Text1", platform::Holds::PostingCode},
                         {"Text2", platform::Holds::Description}, {"Text3", platform::Holds::Amount},
                         {"Text4", platform::Holds::Amount}, {"Text5", platform::Holds::Amount},
                         {"Text7", platform::Holds::Amount}, {"Text8", platform::Holds::Amount},
                         {"Text9", platform::Holds::Amount}, {"Text10", platform::Holds::Amount})

platform::ReportLayout CetakStatMTD()
{
    // The columns are those of the income audit, but grouped by period: "Today" over column 0, MTD
    // over 1 to 3 and YTD over 4 to 6, with the kind of figure on the second line.
    platform::ReportLayout l = statisticsSheet(QStringLiteral("CetakStatMTD"), QStringLiteral("Room Statistik"));
    constexpr int FirstLine = SheetHeadTop + 40;
    constexpr int SecondLine = SheetHeadTop + 300;
    label(l, "Label9", {CodeLeft + 40, FirstLine, NameLeft - 40, 240}, QStringLiteral("Kode"), Left, HeadingFont);
    label(l, "Label10", {NameLeft, FirstLine, FiguresLeft - NameLeft, 240}, QStringLiteral("Description"), Center,
          HeadingFont);
    label(l, "Label6", {figureLeft(0), FirstLine, FigureWidth, 240}, QStringLiteral("Today"), Center, HeadingFont);
    label(l, "Label7", {figureLeft(1), FirstLine, 3 * FigureWidth, 240}, QStringLiteral("MTD"), Center, HeadingFont);
    label(l, "Label5", {figureLeft(4), FirstLine, 3 * FigureWidth, 240}, QStringLiteral("YTD"), Center, HeadingFont);
    // Entry i of both arrays heads figure column i, so their order must follow t3 to t9: the
    // month's budget, for example, is entry 2 and prints t5.
    const char *names[] = {"Label8", "Label11", "Label14", "Label15", "Label12", "Label13", "Label24"};
    const char *captions[] = {"Actual", "Actual", "Budget", "Variance", "Actual", "Budget", "Varian"};
    for (int i = 0; i < 7; ++i)
        label(l, names[i], {figureLeft(i), SecondLine, FigureWidth, 240}, QString::fromLatin1(captions[i]), Center,
              HeadingFont);
    rule(l, S2, "Line2", {0, SheetHeadBottom, SheetWidth, 0});

    detailLine(l);

    rule(l, S5, "Line4", {0, 0, SheetWidth, 0});
    rule(l, S5, "Line3", {0, 60, SheetWidth, 0});
    return l;
}
CORVANTIS_PRINTED_LAYOUT(CetakStatMTD, {"Label2", platform::Holds::HotelName}, {"Text1", platform::Holds::PostingCode},
                         {"Text2", platform::Holds::Description}, {"Text3", platform::Holds::Amount},
                         {"Text4", platform::Holds::Amount}, {"Text5", platform::Holds::Amount},
                         {"Text7", platform::Holds::Amount}, {"Text8", platform::Holds::Amount},
                         {"Text9", platform::Holds::Amount}, {"Text10", platform::Holds::Amount})

} // namespace statistics::layouts
