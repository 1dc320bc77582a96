#include "platform/database.h"
#include "platform/laidoutreport.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/twips.h"
#include "platform/reportpreview.h"
#include "support/fixture.h"
#include "support/layoutcheck.h"
#include "support/pdftext.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

#include <array>
#include <limits>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

// Paper of 5000 twips: with margins 500/500, a 300 page header and a 200
// page footer, detail bands run from 800 to the footer at 4300, so fourteen
// 240-twip rows fit on a page.
const QSizeF SmallPaper(12000, 5000);

ReportLayout ledger()
{
    ReportLayout l(QStringLiteral("Ledger"), QStringLiteral("Ledger Preview"), 9000, {600, 200, 500, 500},
                   {QStringLiteral("Arial"), 8.25});
    l.setSectionHeight(QStringLiteral("Section4"), 0);
    l.setSectionHeight(QStringLiteral("Section2"), 300);
    l.setSectionHeight(QStringLiteral("Section1"), 240);
    l.setSectionHeight(QStringLiteral("Section3"), 200);
    l.setSectionHeight(QStringLiteral("Section5"), 1000);
    l.add(QStringLiteral("Section2"), reportLabel(QStringLiteral("lblTitle"), {0, 0, 3000, 240}, QStringLiteral("Ledger")));
    l.add(QStringLiteral("Section1"), reportField(QStringLiteral("tNo"), {0, 0, 432, 240}, QStringLiteral("no"),
                                                  TextAlign::Right));
    l.add(QStringLiteral("Section1"), reportField(QStringLiteral("tAmount"), {3000, 0, 1500, 240},
                                                  QStringLiteral("amount"), TextAlign::Right,
                                                  NumberFormat::TwoDecimals));
    l.add(QStringLiteral("Section3"), reportLabel(QStringLiteral("lblPage"), {0, 0, 3000, 200},
                                                  QStringLiteral("Page %p of %P")));
    l.add(QStringLiteral("Section5"), reportLabel(QStringLiteral("lblEnd"), {0, 100, 3000, 285},
                                                  QStringLiteral("Thank you"), TextAlign::Left,
                                                  ReportFont{QStringLiteral("Arial"), 9.75, false, true}));
    l.add(QStringLiteral("Section5"), reportLine(QStringLiteral("lnEnd"), {0, 0, 9000, 0}, LineStyle::Dotted));
    return l;
}

ReportRows numberedRows(int count)
{
    ReportRows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{QStringLiteral("no"), QString::number(i)}, {QStringLiteral("amount"), QString::number(i * 1000)}});
    return rows;
}

std::vector<PlacedBand> bandsOf(const ReportPages &pages, const QString &section)
{
    std::vector<PlacedBand> out;
    for (const auto &b : pages.bands)
        if (b.section == section)
            out.push_back(b);
    return out;
}

} // namespace

TEST(ReportFormat, BoundValuesPrintThroughTheirFormat)
{
    const struct {
        QVariant value;
        NumberFormat format;
        const char *printed;
    } cases[] = {
        {QVariant::fromValue(Money::fromWhole(1500000)), NumberFormat::TwoDecimals, "1,500,000.00"},
        {QVariant::fromValue(Money::fromRaw(-25005000)), NumberFormat::Whole, "-2,501"}, // half away from zero
        {QVariant::fromValue(Money::fromRaw(25005000)), NumberFormat::Whole, "2,501"},
        {QVariant::fromValue(Money::fromRaw(1250)), NumberFormat::TwoDecimals, "0.13"},
        {QVariant::fromValue(Money::fromRaw(-1250)), NumberFormat::TwoDecimals, "-0.13"},
        {QVariant::fromValue(Money::fromRaw(9999950)), NumberFormat::TwoDecimals, "1,000.00"},
        {QVariant(qlonglong(42)), NumberFormat::Whole, "42"},
        {QVariant(0.5), NumberFormat::TwoDecimals, "0.50"},
        {QVariant(-0.125), NumberFormat::TwoDecimals, "-0.13"},
        // Text is never read back as a number: it prints as it is.
        {QStringLiteral("1500000"), NumberFormat::TwoDecimals, "1500000"},
        {QStringLiteral("1,500,000.00"), NumberFormat::Whole, "1,500,000.00"},
        {QStringLiteral(" 42 "), NumberFormat::Whole, " 42 "},
        {QStringLiteral("07"), NumberFormat::Whole, "07"},
        {QStringLiteral("A7"), NumberFormat::Whole, "A7"},
        {QStringLiteral("12:30:00"), NumberFormat::None, "12:30:00"},
        {QStringLiteral("15/03/2024"), NumberFormat::TwoDecimals, "15/03/2024"},
        {QStringLiteral("1,50"), NumberFormat::Whole, "1,50"},
        {QStringLiteral("1500000"), NumberFormat::None, "1500000"},
        {QStringLiteral(""), NumberFormat::Whole, ""},
        {QVariant(), NumberFormat::TwoDecimals, ""},
        {QVariant(1234567), NumberFormat::Whole, "1,234,567"},
        {QVariant(2.5), NumberFormat::Whole, "3"},
        {QVariant(0.1), NumberFormat::TwoDecimals, "0.10"},
        {QVariant::fromValue(Money::fromRaw(-15000055)), NumberFormat::TwoDecimals, "-1,500.01"},
        {QVariant::fromValue(Money::fromRaw(15000000)), NumberFormat::None, "1500"},
        // A date as stored prints in the short form; what reads as no date, as it is.
        {QStringLiteral("2024-03-05"), NumberFormat::ShortDate, "05/03/2024"},
        {QStringLiteral("2024-03-05 14:00:00"), NumberFormat::ShortDate, "05/03/2024"},
        {QStringLiteral("besok"), NumberFormat::ShortDate, "besok"},
        {QVariant(20240305), NumberFormat::ShortDate, "20240305"},
        {QVariant(), NumberFormat::ShortDate, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatReportValue(c.value, c.format), QString::fromUtf8(c.printed)) << c.value.toString().toStdString();
}

TEST(ReportLayoutData, SectionsByNameAndOrdinalAndControlsByName)
{
    ReportLayout l = ledger();
    EXPECT_EQ(l.section(1).name, QStringLiteral("Section4"));
    EXPECT_EQ(l.section(2).name, QStringLiteral("Section2"));
    EXPECT_EQ(l.section(3).name, QStringLiteral("Section1"));
    EXPECT_EQ(l.section(4).name, QStringLiteral("Section3"));
    EXPECT_EQ(l.section(5).name, QStringLiteral("Section5"));
    EXPECT_EQ(l.section(QStringLiteral("section2")).height, 300);
    EXPECT_EQ(l.control(QStringLiteral("Section1"), QStringLiteral("TNO")).field, QStringLiteral("no"));

    l.addGroup(QStringLiteral("dept"), QStringLiteral("GroupHeader1"), 240, QStringLiteral("GroupFooter1"), 240);
    EXPECT_EQ(l.section(3).name, QStringLiteral("GroupHeader1"));
    EXPECT_EQ(l.section(4).name, QStringLiteral("Section1"));
    EXPECT_EQ(l.section(5).name, QStringLiteral("GroupFooter1"));
    EXPECT_EQ(l.section(7).name, QStringLiteral("Section5"));

    EXPECT_THROW(l.section(8), ReportError);
    EXPECT_THROW(l.section(QStringLiteral("Section9")), ReportError);
    EXPECT_THROW(l.add(QStringLiteral("Section5"), reportLabel(QStringLiteral("tNo"), {}, QString())), ReportError);
    EXPECT_THROW(l.add(QStringLiteral("Section7"), reportLabel(QStringLiteral("lblNew"), {}, QString())), ReportError);
}

TEST(ReportInstance, UnknownControlNamesAreReported)
{
    Report r(ledger());
    try {
        r.setCaption(QStringLiteral("Label99"), QStringLiteral("x"));
        FAIL() << "no error for an unknown control";
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Report layout Ledger has no control named Label99"));
    }
    EXPECT_THROW(r.control(QStringLiteral("Label99")), ReportError);
    EXPECT_THROW(r.setVisible(QStringLiteral("Label99"), false), ReportError);
    EXPECT_THROW(r.loadPicture(QStringLiteral("Label99"), QString()), ReportError);
    // A known control asked for in the wrong section is not found either.
    EXPECT_THROW(r.control(QStringLiteral("Section5"), QStringLiteral("tNo")), ReportError);
    // Rows that lack a bound field are refused before anything prints.
    EXPECT_THROW(r.setRows({{{QStringLiteral("no"), QStringLiteral("1")}}}), ReportError);
}

TEST(ReportInstance, CopiesAreIndependent)
{
    const ReportLayout stored = ledger();
    Report first(stored);
    first.setCaption(QStringLiteral("lblTitle"), QStringLiteral("Changed"));
    first.setVisible(QStringLiteral("lblEnd"), false);
    Report second(stored);
    EXPECT_EQ(second.control(QStringLiteral("lblTitle")).caption, QStringLiteral("Ledger"));
    EXPECT_TRUE(second.control(QStringLiteral("lblEnd")).visible);
}

TEST(ReportFlow, CardLinesStackAtTheirHeightFromTheTopMargin)
{
    Report r(ledger());
    const int MA = 1234;
    r.setTopMargin(MA);
    r.layout().pageHeader().height = 0; // a card carries its own header
    ReportRows rows;
    for (int i = 0; i < 3; ++i) // lines 1 to 3 of the card are used already
        rows.push_back({{QStringLiteral("no"), QString()}, {QStringLiteral("amount"), QString()}});
    for (int k = 4; k <= 6; ++k)
        rows.push_back({{QStringLiteral("no"), QString::number(k)}, {QStringLiteral("amount"), QVariant::fromValue(Money::fromWhole(1500))}});
    r.setRows(rows);

    const ReportPages pages = r.paginate(QSizeF(12000, 16838));
    const auto numbers = pages.itemsOf(QStringLiteral("tNo"));
    ASSERT_EQ(numbers.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        const PlacedItem &item = numbers[std::size_t(k - 1)];
        EXPECT_EQ(item.box.top, MA + (k - 1) * 240) << "card line " << k;
        EXPECT_EQ(item.box.left, 600); // the left margin: the page origin is the paper's edge
        EXPECT_EQ(item.page, 1);
        EXPECT_EQ(item.text, k <= 3 ? QString() : QString::number(k));
    }
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tAmount"))[3].text, QStringLiteral("1,500.00"));
    // The report footer starts right under the last line.
    const auto footer = bandsOf(pages, QStringLiteral("Section5"));
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_EQ(footer[0].top, MA + 6 * 240);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("lblEnd"))[0].box.top, MA + 6 * 240 + 100);
}

TEST(ReportFlow, ReportFooterFollowsTheLastRowOrMovesToANewPage)
{
    const struct {
        int rows;
        int footerPage;
        int footerTop;
        int pageCount;
    } cases[] = {
        {3, 1, 800 + 3 * 240, 1},
        {10, 1, 800 + 10 * 240, 1}, // ends at 4200, just above the page footer at 4300
        {11, 2, 800, 2},            // would end at 4440: the next page
        {14, 2, 800, 2},            // page full: the footer goes under the next page header
        {0, 1, 800, 1},             // no rows: one page all the same
    };
    for (const auto &c : cases) {
        Report r(ledger());
        r.setRows(numberedRows(c.rows));
        const ReportPages pages = r.paginate(SmallPaper);
        EXPECT_EQ(pages.pageCount, c.pageCount) << c.rows << " rows";
        const auto footer = bandsOf(pages, QStringLiteral("Section5"));
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(footer[0].page, c.footerPage) << c.rows << " rows";
        EXPECT_EQ(footer[0].top, c.footerTop) << c.rows << " rows";
        // Every page has its page header at the top and its footer at the bottom.
        EXPECT_EQ(bandsOf(pages, QStringLiteral("Section2")).size(), std::size_t(c.pageCount));
        for (const auto &b : bandsOf(pages, QStringLiteral("Section3")))
            EXPECT_EQ(b.top, 4300);
        EXPECT_EQ(bandsOf(pages, QStringLiteral("Section3")).size(), std::size_t(c.pageCount));
    }
}

TEST(ReportFlow, PageNumbersAndPageCountOnAThreePageReport)
{
    Report r(ledger());
    r.setRows(numberedRows(35)); // 14 + 14 + 7
    const ReportPages pages = r.paginate(SmallPaper);
    ASSERT_EQ(pages.pageCount, 3);
    const auto labels = pages.itemsOf(QStringLiteral("lblPage"));
    ASSERT_EQ(labels.size(), 3u);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(labels[std::size_t(p - 1)].page, p);
        EXPECT_EQ(labels[std::size_t(p - 1)].text, QStringLiteral("Page %1 of 3").arg(p));
    }
    // No detail band crosses into the page footer; page 2 starts with row 15.
    for (const auto &b : bandsOf(pages, QStringLiteral("Section1")))
        EXPECT_LE(b.top + b.height, 4300);
    const auto page2 = pages.itemsOnPage(2);
    const auto firstNo = std::find_if(page2.begin(), page2.end(),
                                      [](const PlacedItem &i) { return i.control == QStringLiteral("tNo"); });
    ASSERT_NE(firstNo, page2.end());
    EXPECT_EQ(firstNo->text, QStringLiteral("15"));
    EXPECT_EQ(firstNo->box.top, 800);
}

TEST(ReportFlow, RowsOfJustTheBoundFieldsAreAcceptedAndEachOneIsNeeded)
{
    ReportLayout l = ledger();
    l.addGroup(QStringLiteral("Dept"), QStringLiteral("GroupHeader1"), 240, QStringLiteral("GroupFooter1"), 240)
        .footer.controls.push_back(reportCount(QStringLiteral("gCount"), {1000, 0, 800, 240}));
    l.add(QStringLiteral("Section1"), reportField(QStringLiteral("tDept"), {500, 0, 800, 240}, QStringLiteral("dept")));
    l.add(QStringLiteral("Section1"), reportField(QStringLiteral("tHidden"), {1400, 0, 800, 240}, QStringLiteral("note")))
        .visible = false;
    l.add(QStringLiteral("Section5"), reportSum(QStringLiteral("grandSum"), {3000, 400, 1500, 240}, QStringLiteral("total")));
    const QStringList bound = l.boundFields();
    EXPECT_EQ(bound, (QStringList{QStringLiteral("Dept"), QStringLiteral("no"), QStringLiteral("amount"),
                                  QStringLiteral("note"), QStringLiteral("total")}));
    for (int left = -1; left < int(bound.size()); ++left) {
        std::vector<QString> names;
        for (int i = 0; i < int(bound.size()); ++i)
            if (i != left)
                names.push_back(bound.at(i));
        Report r(l);
        const ReportRow row(ReportRow::columns(names), std::vector<QVariant>(names.size(), QStringLiteral("1")));
        if (left < 0)
            EXPECT_NO_THROW(r.setRows({row}));
        else
            EXPECT_THROW(r.setRows({row}), ReportError) << bound.at(left).toStdString();
    }
}

TEST(ReportFlow, GroupBandsPrintHeadersFootersSumsAndCounts)
{
    ReportLayout l = ledger();
    ReportGroup &g = l.addGroup(QStringLiteral("dept"), QStringLiteral("GroupHeader1"), 240,
                                QStringLiteral("GroupFooter1"), 240);
    g.header.controls.push_back(reportField(QStringLiteral("gDept"), {0, 0, 1000, 240}, QStringLiteral("dept")));
    g.footer.controls.push_back(reportCount(QStringLiteral("gCount"), {1000, 0, 800, 240}));
    g.footer.controls.push_back(reportSum(QStringLiteral("gSum"), {3000, 0, 1500, 240}, QStringLiteral("amount"),
                                          TextAlign::Right, NumberFormat::TwoDecimals));
    l.add(QStringLiteral("Section5"), reportSum(QStringLiteral("grandSum"), {3000, 400, 1500, 240},
                                                QStringLiteral("amount"), TextAlign::Right, NumberFormat::Whole));
    Report r(l);
    const auto row = [](const char *dept, const QVariant &amount) {
        return ReportRow{{QStringLiteral("no"), QString()},
                         {QStringLiteral("dept"), QString::fromLatin1(dept)},
                         {QStringLiteral("amount"), amount}};
    };
    r.setRows({row("ROOM", QVariant::fromValue(Money::fromWhole(100))), row("ROOM", 50.5), row("FB", 20),
               row("CASH", QVariant::fromValue(Money::fromWhole(-1000))), row("CASH", QString())});
    const ReportPages pages = r.paginate(QSizeF(12000, 16838));

    QStringList order;
    for (const auto &b : pages.bands)
        order << b.section;
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("Section2 GroupHeader1 Section1 Section1 GroupFooter1 GroupHeader1 Section1 GroupFooter1 "
                             "GroupHeader1 Section1 Section1 GroupFooter1 Section5 Section3"));
    QStringList heads, sums, counts;
    for (const auto &i : pages.itemsOf(QStringLiteral("gDept")))
        heads << i.text;
    for (const auto &i : pages.itemsOf(QStringLiteral("gSum")))
        sums << i.text;
    for (const auto &i : pages.itemsOf(QStringLiteral("gCount")))
        counts << i.text;
    EXPECT_EQ(heads, QStringList({QStringLiteral("ROOM"), QStringLiteral("FB"), QStringLiteral("CASH")}));
    EXPECT_EQ(sums, QStringList({QStringLiteral("150.50"), QStringLiteral("20.00"), QStringLiteral("-1,000.00")}));
    EXPECT_EQ(counts, QStringList({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("grandSum"))[0].text, QStringLiteral("-830")); // -829.5 away from zero
}

// A run of rows is a group while its key prints alike, whatever the cell
// holds: a number or a date alike to its text, a zero to a negative zero,
// a null to an empty text.
TEST(ReportFlow, GroupKeysCompareAsTheTextTheyPrint)
{
    ReportLayout l = ledger();
    ReportGroup &g = l.addGroup(QStringLiteral("dept"), QStringLiteral("GroupHeader1"), 240,
                                QStringLiteral("GroupFooter1"), 240);
    g.footer.controls.push_back(reportCount(QStringLiteral("gCount"), {1000, 0, 800, 240}));
    const QDate day(2024, 1, 1);
    const QVariant keys[] = {qint64(1),  qint64(1),  1,       QStringLiteral("1"), 2.5,
                             2.5,        -0.0,       0.0,     std::nan(""),        std::nan(""), qint64(2),
                             day,        day,        QStringLiteral("2024-01-01"), QVariant(), QString()};
    ReportRows rows;
    for (const QVariant &key : keys)
        rows.push_back(ReportRow{{QStringLiteral("no"), QString()}, {QStringLiteral("dept"), key},
                                 {QStringLiteral("amount"), 1}});
    Report r(l);
    r.setRows(rows);
    QStringList counts;
    for (const auto &i : r.paginate(QSizeF(12000, 16838)).itemsOf(QStringLiteral("gCount")))
        counts << i.text;
    EXPECT_EQ(counts.join(QLatin1Char(' ')), QStringLiteral("4 2 2 2 1 3 2"));
}

// A sum adds the row values themselves: exact past the money ceiling and
// up to the ends of the int64 range. A value that is no number (text
// included: rows carry their figures as values) or a total beyond the
// range prints the mark, never a part of the sum; empty cells add nothing.
TEST(ReportFlow, SumsAddTheValuesWholeAndMarkWhatTheyCannotAdd)
{
    const qint64 top = std::numeric_limits<qint64>::max();
    const auto money = [](qint64 raw) { return QVariant::fromValue(Money::fromRaw(raw)); };
    const struct {
        const char *what;
        std::vector<QVariant> amounts;
        const char *twoDecimals;
        const char *whole;
    } cases[] = {
        {"past the ceiling", {money(Money::ceiling().raw()), money(3'500'000'000)}, "1,000,000,349,999.00",
         "1,000,000,349,999"},
        {"the int64 end", {money(top)}, "922,337,203,685,477.58", "922,337,203,685,478"},
        {"the other end", {money(std::numeric_limits<qint64>::min())}, "-922,337,203,685,477.58",
         "-922,337,203,685,478"},
        {"beyond the range on the way only", {money(top), money(top), money(-top)}, "922,337,203,685,477.58",
         "922,337,203,685,478"},
        {"beyond the range", {money(top), money(1)}, "###", "###"},
        {"whole numbers and fractions", {QVariant(qlonglong(2)), QVariant(0.125), QVariant(), QString()}, "2.13",
         "2"},
        {"a whole number too large for an amount", {QVariant(qlonglong(top))}, "###", "###"},
        {"text is never read back", {money(10000), QStringLiteral("1,500.00")}, "###", "###"},
        {"nothing to add", {QVariant(), QString()}, "0.00", "0"},
    };
    for (const auto &c : cases) {
        ReportLayout l = ledger();
        l.add(QStringLiteral("Section5"), reportSum(QStringLiteral("sum2"), {2000, 400, 4000, 240},
                                                    QStringLiteral("amount"), TextAlign::Right,
                                                    NumberFormat::TwoDecimals));
        l.add(QStringLiteral("Section5"), reportSum(QStringLiteral("sum0"), {6200, 400, 4000, 240},
                                                    QStringLiteral("amount"), TextAlign::Right, NumberFormat::Whole));
        ReportRows rows;
        for (const QVariant &a : c.amounts)
            rows.push_back({{QStringLiteral("no"), QString()}, {QStringLiteral("amount"), a}});
        Report r(l);
        r.setRows(rows);
        const ReportPages pages = r.paginate(QSizeF(12000, 16838));
        ASSERT_EQ(pages.itemsOf(QStringLiteral("sum2")).size(), 1u) << c.what;
        EXPECT_EQ(pages.itemsOf(QStringLiteral("sum2"))[0].fullText, QString::fromLatin1(c.twoDecimals)) << c.what;
        EXPECT_EQ(pages.itemsOf(QStringLiteral("sum0"))[0].fullText, QString::fromLatin1(c.whole)) << c.what;
    }
}

// A page found on its own, as a preview or a print finds it, is the page
// the flow of the whole report gives: its bands, their rows, the sums and
// counts of runs that cross from the page before, and the page numbers.
// Two group levels, a growing label and a report footer put page breaks
// before and after group headers and footers.
TEST(ReportFlow, APageFoundOnItsOwnIsThatPageOfTheWholeReport)
{
    ReportLayout l = ledger();
    ReportGroup &outer = l.addGroup(QStringLiteral("dept"), QStringLiteral("GroupHeader1"), 240,
                                    QStringLiteral("GroupFooter1"), 240);
    outer.header.controls.push_back(reportField(QStringLiteral("gDept"), {0, 0, 1000, 240}, QStringLiteral("dept")));
    outer.header.controls.push_back(reportSum(QStringLiteral("gDeptAhead"), {3000, 0, 1500, 240},
                                              QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    outer.footer.controls.push_back(reportCount(QStringLiteral("gDeptCount"), {1000, 0, 800, 240}));
    ReportControl note = reportLabel(QStringLiteral("gNote"), {1200, 0, 900, 240},
                                     QStringLiteral("Every line of this department as posted, per room"));
    note.canGrow = true; // wraps to several lines: the header grows
    outer.header.controls.push_back(note);
    ReportGroup &inner = l.addGroup(QStringLiteral("room"), QStringLiteral("GroupHeader2"), 240,
                                    QStringLiteral("GroupFooter2"), 480);
    inner.header.controls.push_back(reportField(QStringLiteral("gRoom"), {200, 0, 1000, 240}, QStringLiteral("room")));
    inner.footer.controls.push_back(reportSum(QStringLiteral("gRoomSum"), {3000, 0, 1500, 240},
                                              QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    Report r(l);
    ReportRows rows;
    for (int i = 1; i <= 260; ++i)
        rows.push_back({{QStringLiteral("no"), QString::number(i)},
                        {QStringLiteral("dept"), QStringLiteral("D%1").arg(i / 45)},
                        {QStringLiteral("room"), i % 9 < 5 ? 101 : 102 + (i / 30)}, // numbers, not texts
                        {QStringLiteral("amount"), i * 250}});
    r.setRows(rows);

    const ReportPages whole = r.paginate(SmallPaper);
    const LaidOutReport laid = layOut(r, SmallPaper);
    ASSERT_GT(whole.pageCount, 20);
    EXPECT_EQ(laid.pageCount(), whole.pageCount);
    const auto described = [](const std::vector<PlacedItem> &items) {
        QStringList out;
        for (const PlacedItem &i : items)
            out << QStringLiteral("%1 %2 %3,%4,%5,%6 [%7]")
                       .arg(i.page)
                       .arg(i.control)
                       .arg(i.box.left)
                       .arg(i.box.top)
                       .arg(i.box.width)
                       .arg(i.box.height)
                       .arg(i.text);
        return out;
    };
    bool headerBreaks = false;
    for (int page = whole.pageCount; page >= 1; --page) { // last first: no page leans on the one before
        const std::vector<PlacedItem> alone = laid.itemsOnPage(page);
        EXPECT_EQ(described(alone), described(whole.itemsOnPage(page))) << "page " << page;
        const auto first = std::find_if(alone.begin(), alone.end(), [](const PlacedItem &i) {
            return i.section != QStringLiteral("Section2");
        });
        headerBreaks = headerBreaks || (first != alone.end() && first->section.startsWith(QStringLiteral("Group")));
    }
    EXPECT_TRUE(headerBreaks); // some page opens with a group band, not a row
    EXPECT_TRUE(laid.itemsOnPage(0).empty());
    EXPECT_TRUE(laid.itemsOnPage(whole.pageCount + 1).empty());
}

// Nested runs that begin on one row share one copy of their sums when they
// also end together; each footer still prints its own run's count, on the
// whole report and on every page found alone (runs crossing pages): a run
// that covers its outer run whole, one that ends before it, and one that
// begins after it.
TEST(ReportFlow, EachLevelPrintsItsOwnRunsCountWhenRunsBeginTogether)
{
    ReportLayout l = ledger();
    const char *levels[] = {"dept", "room", "guest"};
    int n = 0;
    for (const char *level : levels) {
        ++n;
        ReportGroup &g = l.addGroup(QLatin1String(level), QStringLiteral("GroupHeader%1").arg(n), 0,
                                    QStringLiteral("GroupFooter%1").arg(n), 240);
        g.footer.controls.push_back(reportCount(QStringLiteral("count%1").arg(n), {1000 * n, 0, 800, 240}));
    }
    Report r(l);
    ReportRows rows;
    std::vector<std::array<int, 3>> keys;
    for (int i = 0; i < 200; ++i) {
        const int dept = i / 40;
        // Even departments: one room over the whole department; odd: two.
        const int room = dept * 10 + (dept % 2 == 1 && i % 40 >= 17 ? 1 : 0);
        // Every third room has two guests, the second from the 12th row.
        const int guest = room * 10 + (room % 3 == 0 && i % 40 % 17 >= 12 ? 1 : 0);
        keys.push_back({dept, room, guest});
        rows.push_back({{QStringLiteral("no"), QString::number(i)},
                        {QStringLiteral("dept"), dept},
                        {QStringLiteral("room"), room},
                        {QStringLiteral("guest"), guest},
                        {QStringLiteral("amount"), i}});
    }
    r.setRows(rows);
    // The counts each level's footers should print, in print order.
    std::vector<QStringList> expected(3);
    for (int level = 0; level < 3; ++level) {
        int run = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ++run;
            const bool ends = i + 1 == keys.size() ||
                              !std::equal(keys[i].begin(), keys[i].begin() + level + 1, keys[i + 1].begin());
            if (ends) {
                expected[std::size_t(level)] << QString::number(run);
                run = 0;
            }
        }
    }
    ASSERT_EQ(expected[0].size(), 5);
    ASSERT_GT(expected[2].size(), expected[1].size());
    ASSERT_GT(expected[1].size(), expected[0].size());

    const ReportPages whole = r.paginate(SmallPaper);
    const LaidOutReport laid = layOut(r, SmallPaper);
    ASSERT_GT(laid.pageCount(), 10);
    std::vector<QStringList> alone(3);
    for (int page = 1; page <= laid.pageCount(); ++page)
        for (const PlacedItem &item : laid.itemsOnPage(page))
            for (int level = 0; level < 3; ++level)
                if (item.control == QStringLiteral("count%1").arg(level + 1))
                    alone[std::size_t(level)] << item.text;
    for (int level = 0; level < 3; ++level) {
        QStringList printed;
        for (const PlacedItem &item : whole.itemsOf(QStringLiteral("count%1").arg(level + 1)))
            printed << item.text;
        EXPECT_EQ(printed, expected[std::size_t(level)]) << levels[level];
        EXPECT_EQ(alone[std::size_t(level)], expected[std::size_t(level)]) << levels[level];
    }
}

TEST(ReportFlow, ControlsFollowTheLayoutFontUnlessTheyHaveTheirOwn)
{
    Report r(ledger());
    r.setFontName(QStringLiteral("Calibri"));
    r.setFontSize(11.25);
    r.setRows(numberedRows(1));
    const ReportPages pages = r.paginate(SmallPaper);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tNo"))[0].font, (ReportFont{QStringLiteral("Calibri"), 11.25}));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("lblEnd"))[0].font,
              (ReportFont{QStringLiteral("Arial"), 9.75, false, true}));
    EXPECT_EQ(platform::fontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(platform::fontFamily(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(platform::fontFamily(QStringLiteral("Calibri")), QStringLiteral("Carlito"));
}

TEST(ReportFlow, HiddenControlsAndSectionsDoNotPrint)
{
    Report r(ledger());
    r.setVisible(QStringLiteral("lnEnd"), false);
    r.layout().pageFooter().visible = false;
    r.setRows(numberedRows(2));
    const ReportPages pages = r.paginate(SmallPaper);
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("lnEnd")).empty());
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("lblPage")).empty());
    EXPECT_EQ(pages.itemsOf(QStringLiteral("lblEnd")).size(), 1u);
}

TEST(ReportFlow, TokensTextCutsAndMovedControls)
{
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
    Report r(ledger());
    r.setCaption(QStringLiteral("lblTitle"), QStringLiteral("%d %T %t %i 100%% %x"));
    r.setCaption(QStringLiteral("lblEnd"), QString(400, QLatin1Char('W')));
    r.control(QStringLiteral("tAmount")).box.left = 7000;
    r.control(QStringLiteral("lblEnd")).box.top = 300;
    r.setRows(numberedRows(1));
    const ReportPages pages = r.paginate(SmallPaper);
    Clock::clearFixed();

    EXPECT_EQ(pages.itemsOf(QStringLiteral("lblTitle"))[0].text.left(7), QStringLiteral("15/03/2"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("lblTitle"))[0].fullText,
              QStringLiteral("15/03/2024 09:05:07 09:05 Ledger Preview 100% %x"));
    const PlacedItem end = pages.itemsOf(QStringLiteral("lblEnd"))[0];
    EXPECT_EQ(end.fullText.size(), 400);
    EXPECT_LT(end.text.size(), 400);
    EXPECT_GT(end.text.size(), 5);
    EXPECT_TRUE(end.fullText.startsWith(end.text));
    EXPECT_EQ(end.box.top, 800 + 240 + 300);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tAmount"))[0].box.left, 600 + 7000);
}

// An amount, a date or a count is never printed in part: it takes the free
// room beside its box, else a smaller size, else a mark no one reads as a
// figure. A text is still cut.
TEST(ReportFlow, AFigureIsNeverCut)
{
    const QString ceiling = QStringLiteral("-999,999,999,999.99");
    const QVariant lowest = QVariant::fromValue(-Money::fromRaw(9'999'999'999'999'900));
    const QVariant one = QVariant::fromValue(Money::fromWhole(1));
    const auto print = [](const QVariant &no, const QVariant &amount, const QString &beside) {
        Report r(ledger());
        r.layout().add(QStringLiteral("Section1"),
                       reportLabel(QStringLiteral("lblBeside"), {1000, 0, 1990, 240}, beside));
        r.setRows({{{QStringLiteral("no"), no}, {QStringLiteral("amount"), amount}}});
        const ReportPages pages = r.paginate(SmallPaper);
        return std::make_pair(pages.itemsOf(QStringLiteral("tNo")).at(0), pages.itemsOf(QStringLiteral("tAmount")).at(0));
    };

    // Room to its left: the amount grows there, at its size, its right edge kept.
    auto [no, amount] = print(QStringLiteral("1"), lowest, QStringLiteral("Kamar"));
    EXPECT_EQ(amount.text, ceiling);
    EXPECT_EQ(amount.font.size, 8.25);
    EXPECT_LT(amount.box.left, 600 + 3000);
    EXPECT_EQ(amount.box.left + amount.box.width, 600 + 4500);

    // A neighbour's text up to the box: the amount is set smaller and keeps a
    // blank from the neighbour's ink.
    const QString wide(400, QLatin1Char('l'));
    std::tie(no, amount) = print(QStringLiteral("1"), lowest, wide);
    EXPECT_EQ(amount.text, ceiling);
    EXPECT_LT(amount.font.size, 8.25);
    EXPECT_GE(amount.font.size, 8.25 * 0.6);
    EXPECT_EQ(amount.box.left + amount.box.width, 600 + 4500);

    // No room at the paper's margin and too wide even when set smaller.
    std::tie(no, amount) = print(123456789, one, wide);
    EXPECT_EQ(no.text, QStringLiteral("###"));
    EXPECT_EQ(no.fullText, QStringLiteral("123456789"));
    EXPECT_EQ(amount.text, QStringLiteral("1.00"));

    // The same digits as text in a field without a format are free text (a
    // phone, an identity number): cut as text, never a mark.
    for (const char *text : {"123456789", "022-4201234 / 022-4201235", "+44 20 7946 0000"}) {
        std::tie(no, amount) = print(QString::fromLatin1(text), one, wide);
        EXPECT_TRUE(no.fullText.startsWith(no.text)) << text;
        EXPECT_LT(no.text.size(), no.fullText.size()) << text;
        EXPECT_NE(no.text, QStringLiteral("###")) << text;
    }

    // The rendered page says the same.
    Report r(ledger());
    r.setRows({{{QStringLiteral("no"), QStringLiteral("1")}, {QStringLiteral("amount"), lowest}}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("figures.pdf"));
    ASSERT_TRUE(r.writePdf(pdf));
    const QString text = testsupport::pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(ceiling)) << text.toStdString();
}

// A caption is a figure when it reads as an amount, a count, a date or a
// time as the program prints them; digits of a phone or an identity number
// in a caption are free text.
TEST(ReportFlow, ACaptionIsAFigureOnlyWhenItReadsAsOne)
{
    const struct {
        const char *caption;
        bool figure;
    } cases[] = {
        {"-1,000,000,012,345.67", true}, {"(1,500.00)", true},  {"100.00%", true},
        {"888", true},                   {"28/12/2026", true}, {"28/12/2026 23:58:58", true},
        {"23:58", true},                 {"022-4201234", false}, {"+44 20 7946 0000", false},
        {"3273012345670001", false},     {"1 / 2", false},       {"Kamar 101", false},
    };
    for (const auto &c : cases) {
        // Too narrow for any of them, with the band's free room beside it:
        // a figure takes that room and prints whole, a text is cut.
        Report r(ledger());
        r.setCaption(QStringLiteral("lblTitle"), QString::fromLatin1(c.caption));
        r.control(QStringLiteral("lblTitle")).box.width = 150;
        r.setRows(numberedRows(1));
        const PlacedItem title = r.paginate(SmallPaper).itemsOf(QStringLiteral("lblTitle")).at(0);
        EXPECT_EQ(title.text == title.fullText, c.figure) << c.caption << ": " << title.text.toStdString();
    }
}

// A text that may shrink is set smaller to print whole and a blank apart
// from the same text in the box beside it; one that fits keeps its size.
TEST(ReportFlow, AShrinkingTextPrintsWholeAndApartOrIsCut)
{
    const auto print = [](const char *text) {
        Report r(ledger());
        for (int i = 0; i < 2; ++i)
            r.layout()
                .add(QStringLiteral("Section1"), reportLabel(QStringLiteral("lblMark%1").arg(i), {5000 + 288 * i, 0, 285, 240},
                                                             QString::fromLatin1(text), TextAlign::Center))
                .canShrink = true;
        r.setRows(numberedRows(1));
        return std::make_pair(r.paginate(SmallPaper).itemsOf(QStringLiteral("lblMark0")).at(0),
                              testsupport::printFaults(r));
    };
    auto [mark, faults] = print("TM");
    EXPECT_EQ(mark.text, QStringLiteral("TM"));
    EXPECT_EQ(mark.font.size, 8.25);
    EXPECT_EQ(faults, QStringList());

    std::tie(mark, faults) = print("OOO");
    EXPECT_EQ(mark.text, QStringLiteral("OOO"));
    EXPECT_LT(mark.font.size, 8.25);
    EXPECT_GE(mark.font.size, 8.25 * 0.6);
    EXPECT_EQ(faults, QStringList());

    // Too long for one line even at three fifths of its size: it wraps at
    // its blanks where its lines sit in the box's height; a word that
    // cannot is set at three fifths and cut there, never at its full size.
    std::tie(mark, faults) = print("OO OO");
    EXPECT_TRUE(mark.wraps);
    EXPECT_EQ(mark.text, QStringLiteral("OO OO"));
    EXPECT_LT(mark.font.size, 8.25);
    EXPECT_GE(mark.font.size, 8.25 * 0.6);
    EXPECT_EQ(faults, QStringList());

    // A word that cannot is set at three fifths and cut there with the mark
    // that it goes on, never at its full size nor without a word; the check
    // takes it only for a clerk's note.
    std::tie(mark, faults) = print("OOOOOO");
    EXPECT_EQ(mark.font.size, 5.0);
    EXPECT_TRUE(mark.text.endsWith(GoesOnMark)) << mark.text.toStdString();
    EXPECT_TRUE(mark.fullText.startsWith(mark.text.chopped(1)));
    EXPECT_LT(mark.text.size(), 6);
    EXPECT_TRUE(faults.contains(QStringLiteral("lblMark0 cut on page 1"))) << faults.join(QLatin1Char(' ')).toStdString();
}

// A clerk's note in a box of two lines: on both lines, set smaller down to
// the floor; what goes on past them ends with the mark, and the check takes
// it as a note's and as nothing else's.
TEST(ReportFlow, ANoteGoesOnPastItsLinesWithAMark)
{
    const QString note = QStringLiteral("Tamu VIP, alergi kacang, late check out jam 14:00 disetujui GM");
    ASSERT_EQ(note.size(), 62);
    const auto print = [](const QString &text, int width) {
        Report r(ledger());
        r.layout().add(QStringLiteral("Section1"), reportLabel(QStringLiteral("lblNote"), {5000, 0, width, 240}, text))
            .canShrink = true;
        r.setRows(numberedRows(1));
        return std::make_pair(r.paginate(SmallPaper).itemsOf(QStringLiteral("lblNote")).at(0), r);
    };
    // Room enough on two lines: whole, wrapped.
    auto [item, report] = print(note, 2400);
    EXPECT_TRUE(item.wraps);
    EXPECT_EQ(item.text, note);
    EXPECT_EQ(testsupport::printFaults(report), QStringList());
    // Not enough: both lines at the floor, as far as they hold, and the mark.
    std::tie(item, report) = print(note + QLatin1Char(' ') + note + QLatin1Char(' ') + note, 2400);
    EXPECT_TRUE(item.wraps);
    EXPECT_EQ(item.font.size, 5.0);
    EXPECT_TRUE(item.text.endsWith(GoesOnMark)) << item.text.toStdString();
    EXPECT_TRUE(item.fullText.startsWith(item.text.chopped(1)));
    EXPECT_GT(item.text.size(), note.size()) << "both lines are used";
    EXPECT_EQ(testsupport::printFaults(report, {QStringLiteral("lblNote")}), QStringList());
    EXPECT_EQ(testsupport::printFaults(report), QStringList{QStringLiteral("lblNote cut on page 1")});
}

TEST(ReportOutput, PdfDirectPrintAndAWiderLayoutThanThePaper)
{
    QTemporaryDir dir;
    Report r(ledger());
    r.control(QStringLiteral("tAmount")).box.left = 30000; // far beyond any paper: clipped, not an error
    r.setRows(numberedRows(20));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    r.layout().add(QStringLiteral("Section2"), reportImage(QStringLiteral("Image1"), {5000, 0, 1000, 300}));
    EXPECT_TRUE(r.loadPicture(QStringLiteral("Image1"), dir.filePath(QStringLiteral("logo.png"))));
    EXPECT_EQ(r.paginate().itemsOf(QStringLiteral("Image1"))[0].text, dir.filePath(QStringLiteral("logo.png")));

    const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
    QString error;
    ASSERT_TRUE(r.writePdf(pdf, &error)) << error.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));

    EXPECT_FALSE(r.writePdf(dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
    EXPECT_FALSE(r.loadPicture(QStringLiteral("Image1"), dir.filePath(QStringLiteral("missing.png"))));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    EXPECT_TRUE(r.printTo(printer, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("printed.pdf"))));
}

TEST(ReportOutput, DirectPrintWithoutAPrinterReportsFailure)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    Report r(ledger());
    r.setRows(numberedRows(2));
    QString error;
    EXPECT_FALSE(r.printDirect(&error));
    EXPECT_EQ(error, QStringLiteral("There is no default printer: Ledger Preview was not printed."));
}

class ReportData : public testsupport::HotelTest {};

TEST_F(ReportData, RowsAreASnapshotOfTheQuery)
{
    execSql(db(), QStringLiteral("create temp table t_rows (ID integer primary key, NO text, amount real)"));
    execSql(db(), QStringLiteral("insert into t_rows (NO, amount) values ('1', 2500), ('2', NULL)"));
    Report r(ledger());
    r.setRows(snapshotRows(db(), QStringLiteral("select * from t_rows where ID >= ? order by ID"), {1}));
    execSql(db(), QStringLiteral("delete from t_rows"));
    ASSERT_EQ(r.rows().size(), 2u);
    EXPECT_EQ(r.rows()[0].value(QStringLiteral("no")).toString(), QStringLiteral("1"));
    EXPECT_EQ(r.rows()[1].value(QStringLiteral("no")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(r.rows()[1].value(QStringLiteral("amount")).isNull());
    const ReportPages pages = r.paginate(SmallPaper);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tAmount"))[0].text, QStringLiteral("2,500.00"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tAmount"))[1].text, QString());
}

TEST_F(ReportData, PreviewIsModelessTitledAndPaged)
{
    Report r(ledger());
    r.setRows(numberedRows(100));
    ReportPreview *preview = r.preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Ledger Preview"));
    EXPECT_GT(preview->pageCount(), 1);
    preview->lastPage();
    EXPECT_EQ(preview->currentPage(), preview->pageCount());
    preview->previousPage();
    EXPECT_EQ(preview->currentPage(), preview->pageCount() - 1);
    preview->firstPage();
    EXPECT_EQ(preview->currentPage(), 1);
    preview->zoomIn();
    preview->fitWidth();

    // The preview keeps its own copy: changing the report afterwards does not reach it.
    r.setCaption(QStringLiteral("lblTitle"), QStringLiteral("Changed"));
    EXPECT_EQ(preview->report().layout().control(QStringLiteral("lblTitle")).caption, QStringLiteral("Ledger"));

    QTemporaryDir dir;
    EXPECT_TRUE(preview->savePdf(dir.filePath(QStringLiteral("preview.pdf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("preview.pdf"))));
    EXPECT_TRUE(messages.shown.empty());
    preview->close(); // deletes itself
}

// A long report opens on its first page with only that page drawn, its
// page count exact; further pages are drawn as they are reached, and the
// view lets go of those it left.
TEST_F(ReportData, PreviewDrawsOnlyThePagesItShows)
{
    Report r(ledger());
    r.setRows(numberedRows(4000));
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    const int pages = r.paginate(printer.pageLayout().fullRectPoints().size() * double(TwipsPerPoint)).pageCount;
    ASSERT_GT(pages, 50);

    ReportPreview *preview = r.preview();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    ReportPageView *view = preview->view();
    view->viewport()->repaint();
    EXPECT_EQ(view->pagesDrawn(), std::vector<int>{1});
    EXPECT_EQ(preview->pageCount(), pages);
    EXPECT_EQ(preview->findChild<QLabel *>(QStringLiteral("pageCountLabel"))->text(), QStringLiteral(" of %1 ").arg(pages));

    for (int page = 2; page <= 6; ++page) {
        preview->nextPage();
        view->viewport()->repaint();
        EXPECT_EQ(view->pagesDrawn().back(), page);
        EXPECT_LE(view->pagesHeld().size(), 2u);
    }
    preview->lastPage();
    view->viewport()->repaint();
    EXPECT_EQ(preview->currentPage(), pages);
    EXPECT_EQ(view->pagesHeld(), std::vector<int>{pages});
    EXPECT_EQ(view->pagesDrawn(), (std::vector<int>{1, 2, 3, 4, 5, 6, pages}));
    // Only the last draws are kept, however long the preview stays open.
    preview->firstPage();
    for (int page = 1; page <= ReportPageView::KeptDraws + 8; ++page) {
        preview->nextPage();
        view->viewport()->repaint();
    }
    EXPECT_EQ(view->drawCount(), 7 + ReportPageView::KeptDraws + 8);
    ASSERT_EQ(view->pagesDrawn().size(), std::size_t(ReportPageView::KeptDraws));
    EXPECT_EQ(view->pagesDrawn().back(), ReportPageView::KeptDraws + 9);
    preview->close();
}

// Print and PDF give every page, each with exactly the texts placed on it.
TEST(ReportOutput, PrintAndPdfGiveEveryPageAsPlaced)
{
    ReportLayout l = ledger();
    ReportGroup &g = l.addGroup(QStringLiteral("dept"), QStringLiteral("GroupHeader1"), 240,
                                QStringLiteral("GroupFooter1"), 240);
    g.header.controls.push_back(reportField(QStringLiteral("gDept"), {0, 0, 1000, 240}, QStringLiteral("dept")));
    g.footer.controls.push_back(reportSum(QStringLiteral("gSum"), {3000, 0, 1500, 240}, QStringLiteral("amount"),
                                          TextAlign::Right, NumberFormat::TwoDecimals));
    Report r(l);
    ReportRows rows;
    for (int i = 1; i <= 300; ++i)
        rows.push_back({{QStringLiteral("no"), QString::number(i)},
                        {QStringLiteral("dept"), QStringLiteral("D%1").arg(i / 40)},
                        {QStringLiteral("amount"), QVariant::fromValue(Money::fromWhole(i * 1000))}});
    r.setRows(rows);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(r.printTo(printer));
    ASSERT_TRUE(r.writePdf(dir.filePath(QStringLiteral("written.pdf"))));
    const std::pair<QString, ReportPages> outputs[] = {
        {QStringLiteral("printed.pdf"), r.paginate(printer.pageLayout().fullRectPoints().size() * double(TwipsPerPoint))},
        {QStringLiteral("written.pdf"), r.paginate()}};
    // What a page prints, as its letters in order: pdftotext splits and
    // joins words by the room between them, so the blanks are left out.
    const auto letters = [](QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        std::sort(text.begin(), text.end());
        return text;
    };
    for (const auto &[file, placed] : outputs) {
        const QString text = testsupport::pdfText(dir.filePath(file));
        if (text.isNull())
            GTEST_SKIP() << "pdftotext is not installed";
        const QStringList pages = text.split(QLatin1Char('\f'));
        ASSERT_GT(placed.pageCount, 4);
        ASSERT_EQ(pages.size(), placed.pageCount + 1) << file.toStdString(); // each page ends in a form feed
        for (int page = 1; page <= placed.pageCount; ++page) {
            QString expected;
            for (const PlacedItem &item : placed.itemsOnPage(page))
                expected += item.text;
            EXPECT_EQ(letters(pages.at(page - 1)), letters(expected)) << file.toStdString() << " page " << page;
        }
    }
}

