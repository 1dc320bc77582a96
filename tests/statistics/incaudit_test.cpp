// The income audit: the rebuilt table (sections, selections, figures and
// totals, a failed rebuild), the window's grid and its print.
#include "statistics/incaudit.h"

#include "platform/colors.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "statistics/incomeaudit.h"
#include "statistics/registration.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/placed.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QApplication>
#include <QColor>
#include <QProcess>
#include <QPushButton>

#include <algorithm>

using platform::windows;
using statistics::IncAudit;
using testsupport::texts;

namespace {

// An account of pos: flags are aktif, kas, pos, pendapatan (in that order),
// amounts as screen text.
struct Account {
    const char *kode;
    const char *name;
    // Four characters read by position, each Y or N, except that the fourth may also be F for FB
    // revenue. "YYNF" is active, a cash account, not a point of sale, and FB revenue.
    const char *flags;
    // Sorts an account within its section; the selection test adds accounts out of this order on
    // purpose.
    const char *urut;
    // The amounts default to "0" so that a test spells out figures up to the last one it needs.
    // The initialisers are positional, so reordering these fields would silently shift the figures
    // in the tests.
    const char *today = "0";
    const char *mtd = "0";
    const char *ytd = "0";
    const char *bmtd = "0";
    const char *bytd = "0";
};

// Fixture for the income audit tests: accounts go into pos through add, a rebuild or the window
// turns them into posstatistik, and stored and figuresOf read that table back as text. Both
// readers show the last rebuild, so a change to pos stays invisible to them until the next one.
class IncomeAuditTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the steps below use what it provides: the windows
        // must be registered before a test opens one, and pos is emptied so that row counts and
        // totals come from the test's own accounts alone.
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
        platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
    }

    void add(const Account &a, const char *paket = "S")
    {
        // The parse result is dereferenced unchecked, so every amount given to add must be valid
        // money text.
        const auto money = [](const char *text) { return platform::Money::parse(QString::fromLatin1(text))->toSql(); };
        const QString f = QString::fromLatin1(a.flags);
        testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(a.kode),
                                              .keterangan = QString::fromLatin1(a.name), .aktif = f.mid(0, 1),
                                              .kas = f.mid(1, 1), .pos = f.mid(2, 1), .pendapatan = f.mid(3, 1),
                                              .paket = QString::fromLatin1(paket), .urut = QString::fromLatin1(a.urut),
                                              .today = money(a.today), .mtd = money(a.mtd), .ytd = money(a.ytd),
                                              .budgetmtd = money(a.bmtd), .budgetytd = money(a.bytd)});
    }

    // Column c of posstatistik in id order.
    QStringList stored(int c) const
    {
        // Reads the rows afresh on each call, so a list taken before a rebuild can be compared
        // with one taken after it.
        const platform::Rows rows = statistics::incomeAuditRows(db());
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, c).toString();
        return out;
    }
    // The figures (today .. varytd) of the row whose Description is `name`,
    // the n-th such row.
    QStringList figuresOf(const QString &name, int nth = 0) const
    {
        const platform::Rows rows = statistics::incomeAuditRows(db());
        for (int r = 0; r < rows.count(); ++r) {
            // nth drops only on a matching name, because && skips the decrement otherwise. With
            // nth = 1 the first match compares 1 with 0 and leaves 0, and the second match is
            // returned.
            if (rows.value(r, 2).toString() == name && nth-- == 0) {
                QStringList out;
                // Columns 3 to 9 become list indexes 0 to 6: today, month and year to date, the
                // two budgets, then the two variances. So .at(1) in a test is the month to date
                // and .at(2) the year to date.
                for (int c = 3; c <= 9; ++c)
                    out << rows.value(r, c).toString();
                return out;
            }
        }
        // An unknown name gives an empty list, which fails a comparison with seven figures;
        // indexing it with at() is out of range.
        return {};
    }

    static int detailLines(const platform::ReportPages &pages)
    {
        // Each printed row is one Section1 band, counted over all pages, so page breaks do not
        // change the result.
        return int(std::count_if(pages.bands.begin(), pages.bands.end(),
                                 [](const platform::PlacedBand &b) { return b.section == QLatin1String("Section1"); }));
    }

    platform::ReportRecorder recorder;
};

const QStringList Zeros(7, QStringLiteral("0.00"));

TEST_F(IncomeAuditTest, WithoutAccountsTheTableHoldsHeadingsCaptionsAndZeroTotals)
{
    const statistics::IncomeAuditTable table = statistics::rebuildIncomeAudit(db());
    // A section caption carries its name as code and as description, while a total row has an
    // empty code. That difference is what tells the rows apart in the expectations below.
    EXPECT_EQ(stored(1), QStringList({"Kode", "Kode", "Room Revenue", "", "Other Revenue", "", "Payment", "",
                                      "FB Revenue", ""}));
    EXPECT_EQ(stored(2), QStringList({"Description", "Description", "Room Revenue", "Total Room Revenue",
                                      "Other Revenue", "Total Other Revenue", "Payment", "Total Payment", "FB Revenue",
                                      "Total FB revenue"}));
    const platform::Rows rows = statistics::incomeAuditRows(db());
    QStringList heading1, heading2;
    for (int c = 3; c <= 9; ++c) {
        heading1 << rows.value(0, c).toString();
        heading2 << rows.value(1, c).toString();
    }
    EXPECT_EQ(heading1, QStringList({"Actual", "Actual", "Actual", "Budget", "Budget", "Variance", "Variance"}));
    EXPECT_EQ(heading2, QStringList({"Today", "Month To Date", "Year To Date", "Month To Date", "Year To Date",
                                     "Month To Date", "Year To Date"}));
    // The caption text fills all seven figure columns too; equal neighbours are what the grid test
    // sees merged into one cell across the row.
    EXPECT_EQ(figuresOf(QStringLiteral("FB Revenue")), QStringList(7, QStringLiteral("FB Revenue")));
    for (const char *total : {"Total Room Revenue", "Total Other Revenue", "Total Payment", "Total FB revenue"})
        EXPECT_EQ(figuresOf(QString::fromLatin1(total)), Zeros) << total;
    // Caption rows are counted from one: the captions sit at indexes 2, 4, 6 and 8 of the lists
    // above, hence 3, 5, 7 and 9.
    EXPECT_EQ(table.captionRows, QList<int>({3, 5, 7, 9}));

    // The window shows the ten rows and prints eight lines.
    auto *w = testsupport::open<IncAudit>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->FlexGrid1->rowCount(), 10);
    w->Command8->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    const platform::ReportPages pages = recorder.last().paginate();
    // Ten table rows less the two heading rows, which the print does not copy as detail lines.
    EXPECT_EQ(detailLines(pages), 8);
    EXPECT_EQ(texts(pages, "Text2"), QStringList({"Room Revenue", "Total Room Revenue", "Other Revenue",
                                                    "Total Other Revenue", "Payment", "Total Payment", "FB Revenue",
                                                    "Total FB revenue"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(IncomeAuditTest, EachSectionListsItsSelectionInUrutOrder)
{
    // Cash flag Y together with F puts this account in two sections, Payment and FB Revenue.
    add({"FBPAY", "F&B Voucher", "YYNF", "2"});
    add({"RSTD", "Room Standard", "YNNY", "1"});
    // A year-to-date figure keeps an inactive account listed; the next one, with all figures zero,
    // drops out.
    add({"ROLD", "Room Old", "NNNY", "0", "0", "0", "5000"});   // inactive, year to date
    add({"RNONE", "Room Closed", "NNNY", "0"});                  // inactive, nothing this year
    add({"RPOS", "Room Outlet", "YNYY", "0"});                   // point of sale: no section
    // The point-of-sale flag excludes an account from room revenue, as with RPOS above, but not
    // from other revenue.
    add({"OPOS", "Shop", "YNYN", "5"});                          // point of sale, other revenue
    add({"OOLD", "Old Shop", "NNNN", "4", "0", "0", "7000"});    // inactive other revenue
    add({"CASH", "Cash", "YYNN", "1", "0", "100"});
    add({"RPAK", "Room Package", "YNNY", "1"}, "P");             // packages never
    add({"FOOD", "Food", "YNNF", "1", "0", "200", "300"});

    statistics::rebuildIncomeAudit(db());
    EXPECT_EQ(stored(1), QStringList({"Kode", "Kode", "Room Revenue", "ROLD", "RSTD", "", "Other Revenue", "OPOS", "",
                                      "Payment", "CASH", "FBPAY", "", "FB Revenue", "FOOD", "FBPAY", ""}));
    // The voucher counts in both of its sections.
    platform::execSql(db(), QStringLiteral("UPDATE pos SET mtd = ? WHERE kode = 'FBPAY'"),
                      {platform::Money::fromWhole(50).toSql()});
    // The totals are stored figures, so the update needs another rebuild to show. Payment becomes
    // 100 + 50 = 150 and FB revenue 200 + 50 = 250; the inactive ROLD alone makes up the 5,000 of
    // room revenue.
    statistics::rebuildIncomeAudit(db());
    EXPECT_EQ(figuresOf(QStringLiteral("Total Payment")).at(1), QStringLiteral("150.00"));
    EXPECT_EQ(figuresOf(QStringLiteral("Total FB revenue")).at(1), QStringLiteral("250.00"));
    EXPECT_EQ(figuresOf(QStringLiteral("Total Room Revenue")).at(2), QStringLiteral("5,000.00"));
}

TEST_F(IncomeAuditTest, FiguresVariancesAndTotalsAreExact)
{
    // Variance is actual less budget: 100,000 - 150,000 = -50,000 for the month, and with a zero
    // year budget the whole actual remains.
    add({"R1", "Below Budget", "YNNY", "1", "10", "100000", "1234567890.12", "150000", "0"});
    add({"R2", "No Budget", "YNNY", "2", "0.5", "2500000.50", "2000000000.01"});
    statistics::rebuildIncomeAudit(db());
    EXPECT_EQ(figuresOf(QStringLiteral("Below Budget")),
              QStringList({"10.00", "100,000.00", "1,234,567,890.12", "150,000.00", "0.00", "-50,000.00",
                           "1,234,567,890.12"}));
    EXPECT_EQ(figuresOf(QStringLiteral("No Budget")),
              QStringList({"0.50", "2,500,000.50", "2,000,000,000.01", "0.00", "0.00", "2,500,000.50",
                           "2,000,000,000.01"}));
    // The year-to-date total exceeds what a signed 32-bit integer holds and must still be right to
    // the cent. The variance total agrees both ways: -50,000 + 2,500,000.50, or 2,600,000.50 -
    // 150,000.
    EXPECT_EQ(figuresOf(QStringLiteral("Total Room Revenue")),
              QStringList({"10.50", "2,600,000.50", "3,234,567,890.13", "150,000.00", "0.00", "2,450,000.50",
                           "3,234,567,890.13"}));
}

TEST_F(IncomeAuditTest, AFailedRebuildKeepsThePreviousTableWhole)
{
    add({"R1", "Room", "YNNY", "1", "0", "100"});
    statistics::rebuildIncomeAudit(db());
    const QStringList before = stored(2);
    // Without pos the rebuild cannot read its accounts and throws, while posstatistik stays
    // readable for the comparison.
    platform::execSql(db(), QStringLiteral("ALTER TABLE pos RENAME TO pos_away"));
    // EXPECT rather than ASSERT, so that the rename back below runs even when a check fails.
    EXPECT_THROW(statistics::rebuildIncomeAudit(db()), platform::DbError);
    EXPECT_EQ(stored(2), before);
    platform::execSql(db(), QStringLiteral("ALTER TABLE pos_away RENAME TO pos"));
}

TEST_F(IncomeAuditTest, GridMergesBandsAndKeepsItsLookAfterAReload)
{
    add({"R1", "Room", "YNNY", "1", "0", "100"});
    auto *w = testsupport::open<IncAudit>();
    ASSERT_TRUE(w);
    platform::Grid *g = w->FlexGrid1;
    // Shared by the first load and the later reload. A failed ASSERT inside leaves just this
    // lambda, not the test, and the trace names which of the two calls failed.
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        // The ten fixed rows plus one account; the cell positions below depend on it.
        ASSERT_EQ(g->rowCount(), 11);
        testsupport::expectWidths(g, {0, 800, 2500, 1200, 1200, 1300, 1200, 1200, 1200, 1200});
        EXPECT_EQ(g->columnSpan(0, 3), 3); // "Actual"
        EXPECT_EQ(g->columnSpan(0, 6), 2); // "Budget"
        EXPECT_EQ(g->columnSpan(0, 8), 2); // "Variance"
        EXPECT_EQ(g->rowSpan(0, 1), 2);    // "Kode" over both heading rows
        EXPECT_EQ(g->rowSpan(0, 2), 2);
        // Nine columns are code, description and the seven figures; column 0 has width 0 and stays
        // outside the span.
        EXPECT_EQ(g->columnSpan(2, 1), 9); // the caption across the row
        EXPECT_EQ(g->columnSpan(3, 1), 1); // an account row stays apart
        EXPECT_EQ(testsupport::backColor(g, 0, 3), platform::bgrColor(0x800080));
        EXPECT_EQ(testsupport::foreColor(g, 1, 4), QColor(Qt::white));
        EXPECT_TRUE(testsupport::cellFont(g, 1, 4).bold());
        EXPECT_EQ(testsupport::cellAlignment(g, 0, 3), Qt::AlignCenter);
        EXPECT_EQ(testsupport::cellAlignment(g, 3, 4), Qt::AlignRight | Qt::AlignVCenter);
        // Banded rows take the palette's button colour. Counting from one, the even rows checked
        // here have it and the odd ones do not.
        const QColor face = QApplication::palette().color(QPalette::Button);
        EXPECT_EQ(testsupport::backColor(g, 3, 2), face);   // grid row 4
        EXPECT_NE(testsupport::backColor(g, 4, 2), face);   // grid row 5
        EXPECT_EQ(testsupport::backColor(g, 9, 2), face);   // grid row 10
        EXPECT_NE(testsupport::backColor(g, 10, 2), face);  // grid row 11, the last
    };
    check("load");
    // Twelve rows: the last one, grid row 12, is even and still unbanded.
    add({"R2", "Room 2", "YNNY", "2"});
    w->reload();
    // Stops here on a wrong count, because the checks below address the twelfth row directly.
    ASSERT_EQ(g->rowCount(), 12);
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(testsupport::backColor(g, 9, 2), face);
    EXPECT_NE(testsupport::backColor(g, 11, 2), face);
    platform::execSql(db(), QStringLiteral("DELETE FROM pos WHERE kode = 'R2'"));
    // Back to eleven rows: spans and colours set for twelve must not linger on rows that have
    // moved up.
    w->reload();
    check("reload");
}

TEST_F(IncomeAuditTest, PrintCopiesTheGridFromItsThirdRowAndRepeatsItself)
{
    add({"PAY", "Payment", "YNNN", "1", "0", "1500"}); // an account that reads like a caption
    add({"CASH", "Cash", "YYNN", "1", "0", "100", "200", "0", "0"});
    auto *w = testsupport::open<IncAudit>();
    ASSERT_TRUE(w);
    w->Command8->click();
    // The second print must replace the working rows of the first; if it added to them, the line
    // count and the temp_report count below would be 20 instead of 10.
    w->Command8->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    const platform::ReportPages first = recorder.outputs.front().report.paginate();
    const platform::ReportPages second = recorder.last().paginate();
    const QStringList codes = texts(second, "Text1");
    EXPECT_EQ(codes, texts(first, "Text1"));
    EXPECT_EQ(texts(second, "Text2"), texts(first, "Text2"));
    EXPECT_EQ(detailLines(second), 10);
    // Captions print with an empty code although the table stores their name there. PAY keeps its
    // code and figures, so a row is not taken for a caption by its description alone.
    EXPECT_EQ(codes, QStringList({"", "", "", "PAY", "", "", "CASH", "", "", ""}));
    EXPECT_EQ(texts(second, "Text2"),
              QStringList({"Room Revenue", "Total Room Revenue", "Other Revenue", "Payment", "Total Other Revenue",
                           "Payment", "Cash", "Total Payment", "FB Revenue", "Total FB revenue"}));
    // Text4 is the month to date, blank on caption lines and "0.00" on a total without accounts.
    EXPECT_EQ(texts(second, "Text4"),
              QStringList({"", "0.00", "", "1,500.00", "1,500.00", "", "100.00", "100.00", "", "0.00"}));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report")).toInt(), 10);
    // n1 holds the grid row counted from one, stored as a raw money value. The smallest is 3, the
    // first row after the two headings.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT MIN(n1) FROM temp_report")).toLongLong(),
              platform::Money::fromWhole(3).raw());
    EXPECT_EQ(texts(second, "Label4"), QStringList{"Income Audit"});
    EXPECT_EQ(texts(second, "Label2"), QStringList{"NAMA HOTEL"});
    EXPECT_TRUE(second.itemsOf(QStringLiteral("Image1")).empty()); // the template's logo is off

    const QString pdf = file(QStringLiteral("incaudit.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    QProcess text;
    // Needs the pdftotext program on the path; "-" sends the text to standard output, where it is
    // read below. If the program cannot start, waitForFinished returns false and the test fails
    // there.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Income Audit")));
    EXPECT_TRUE(content.contains(QStringLiteral("1,500.00")));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
