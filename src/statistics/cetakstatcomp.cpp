/*
 * Lays out the company sheet on one set of column constants. figureLeft and figureWidth turn an
 * index from 0 to 5 into a column, and CetakStatComp uses that index for the period headings and
 * for the fields alike, so a figure stays under its period. It starts from the sheet that
 * statisticsSheet returns, then adds the headings and frame to S2, the work-row fields to S1 and
 * the closing rules to S5.
 */
#include "statistics/cetakstatcomp.h"

#include "records/layoutbuilders.h"
#include "statistics/statprints.h"
#include "platform/layoutregistry.h"

namespace statistics::layouts {

namespace {

using namespace records::layouts::build;

constexpr int NameLeft = 1250;
constexpr int FiguresLeft = 4250;
constexpr int RevenueWidth = 1500;
// 4250 + 3 * 1500 = 8750, where the revenue block ends and the room nights begin.
constexpr int NightsLeft = FiguresLeft + 3 * RevenueWidth;
// A third of what remains up to SheetWidth; the integer division can leave one or two twips over
// at the right edge.
constexpr int NightsWidth = (SheetWidth - NightsLeft) / 3;
constexpr int GroupRule = SheetHeadTop + 290;

const platform::ReportFont HeadingFont{QStringLiteral("Arial"), 8.25, true};

// Left edge of figure column i (0..5): three revenue, three room-night.
int figureLeft(int i)
{
    // Index 4, the month's nights, starts at 8750 + 1 * NightsWidth.
    return i < 3 ? FiguresLeft + i * RevenueWidth : NightsLeft + (i - 3) * NightsWidth;
}
int figureWidth(int i)
{
    return i < 3 ? RevenueWidth : NightsWidth;
}

void heading(platform::ReportLayout &l, const QString &name, TwipBox box, const QString &caption)
{
    l.add(S2, platform::reportLabel(name, box, caption, TextAlign::Center, HeadingFont));
}

void rule(platform::ReportLayout &l, const QString &section, const QString &name, TwipBox box)
{
    l.add(section, platform::reportLine(name, box));
}

} // namespace

platform::ReportLayout CetakStatComp()
{
    platform::ReportLayout l =
        statisticsSheet(QStringLiteral("CetakStatComp"), QStringLiteral("Room Statistik By Company / Travel"),
                        QStringLiteral("Room Statistik By Company"));
    // Kode and Description have no second level, so they sit at 170, between the group headings at
    // 40 and the periods at 320.
    heading(l, QStringLiteral("Label9"), {0, SheetHeadTop + 170, NameLeft, 240}, QStringLiteral("Kode"));
    heading(l, QStringLiteral("Label10"), {NameLeft, SheetHeadTop + 170, FiguresLeft - NameLeft, 240},
            QStringLiteral("Description"));
    heading(l, QStringLiteral("Label5"), {FiguresLeft, SheetHeadTop + 40, 3 * RevenueWidth, 240},
            QStringLiteral("Revenue"));
    heading(l, QStringLiteral("Label6"), {NightsLeft, SheetHeadTop + 40, SheetWidth - NightsLeft, 240},
            QStringLiteral("Room Nights"));
    // Starts at FiguresLeft so that it does not cut through the two single headings.
    rule(l, S2, QStringLiteral("Line5"), {FiguresLeft, GroupRule, SheetWidth - FiguresLeft, 0});
    const char *periods[] = {"Today", "MTD", "YTD", "Today", "MTD", "YTD"};
    // The labels are named Label24 to Label29, left to right.
    for (int i = 0; i < 6; ++i)
        heading(l, QStringLiteral("Label%1").arg(24 + i), {figureLeft(i), GroupRule + 30, figureWidth(i), 240},
                QString::fromLatin1(periods[i]));
    rule(l, S2, QStringLiteral("Line2"), {0, SheetHeadBottom, SheetWidth, 0});
    int n = 10;
    // Line10 to Line13 are the two outer edges and the starts of the two figure blocks; n then
    // gives Line14 to the divider between code and name.
    for (int x : {0, FiguresLeft, NightsLeft, SheetWidth})
        rule(l, S2, QStringLiteral("Line%1").arg(n++), {x, SheetHeadTop, 0, SheetHeadBottom - SheetHeadTop});
    rule(l, S2, QStringLiteral("Line%1").arg(n++), {NameLeft, SheetHeadTop, 0, SheetHeadBottom - SheetHeadTop});

    // A partner's code of full length is set smaller.
    l.add(S1, platform::reportField(QStringLiteral("Text1"), {40, 20, NameLeft - 80, 220}, QStringLiteral("t1")))
        .canShrink = true;
    l.add(S1, platform::reportField(QStringLiteral("Text2"), {NameLeft + 40, 20, FiguresLeft - NameLeft - 80, 220},
                                    QStringLiteral("t2")));
    // Text3 to Text8 print t3 to t8. The inset keeps right-aligned figures off the rules: column 0
    // spans 4250 to 5750, its field 4270 to 5710.
    for (int i = 0; i < 6; ++i)
        l.add(S1, platform::reportField(QStringLiteral("Text%1").arg(3 + i),
                                        {figureLeft(i) + 20, 20, figureWidth(i) - 60, 220},
                                        QStringLiteral("t%1").arg(3 + i), TextAlign::Right));

    rule(l, S5, QStringLiteral("Line3"), {0, 0, SheetWidth, 0});
    rule(l, S5, QStringLiteral("Line4"), {0, 60, SheetWidth, 0});
    l.control(QStringLiteral("Text2")).canShrink = true; // free text: whole at its length
    return l;
}
// The names repeat those given to the fields above, so a renamed control has to change in both
// places.
CORVANTIS_PRINTED_LAYOUT(CetakStatComp, {"Label2", platform::Holds::HotelName}, {"Text1", platform::Holds::PartnerCode},
                         {"Text2", platform::Holds::CompanyName}, {"Text3", platform::Holds::Amount},
                         {"Text4", platform::Holds::Amount}, {"Text5", platform::Holds::Amount},
                         {"Text6", platform::Holds::Count}, {"Text7", platform::Holds::Count},
                         {"Text8", platform::Holds::Count})

} // namespace statistics::layouts
