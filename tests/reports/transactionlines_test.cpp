// The transactions per revenue account (b11) read a large account's lines
// in print order through an index, a step at a time, and put the other
// accounts' lines in order in a scratch file: its pages must be the pages
// the lines sorted whole in memory, numbered and regrouped there, gave, on
// a fixture of several pages and accounts of both kinds, case variants,
// bill numbers that tie, nulls and lines outside the period; and page 1 of
// a large account must read about a page, by index.
#include "core/reportwork.h"
#include "platform/dates.h"
#include "platform/laidoutreport.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/rowreader.h"
#include "platform/twips.h"
#include "records/reportframe.h"
#include "reports/historyfixture.h"
#include "reports/historylayouts.h"
#include "reports/historyreports.h"

#include "support/plans.h"
#include "support/steprows.h"

#include <QProgressBar>

#include <algorithm>

namespace {

class TransactionLines : public testsupport::HistoryTest {
protected:
    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("01/03/2024"),
                                 QStringLiteral("03/03/2024")};

    void stamp(platform::Report &report)
    {
        records::stampReport(db(), report, records::OnFailure::Stop);
        report.setCaption(QStringLiteral("Label33"), period.fromText);
        report.setCaption(QStringLiteral("Label34"), period.toText);
    }

    // The report from its source, accounts of more than `sortedUpTo` lines
    // read in place.
    platform::Report fromSource(int sortedUpTo)
    {
        platform::Report report(reports::layouts::LapTransPerPos());
        report.setSource(reports::transactionLines(db(), period, sortedUpTo));
        stamp(report);
        return report;
    }

    // Opens the report from its source (accounts of more than 100 lines
    // read in place) and lays out page 1, as the preview does on the click.
    std::shared_ptr<const platform::ReportSource> layOutPage1()
    {
        std::shared_ptr<const platform::ReportSource> source = reports::transactionLines(db(), period, 100);
        platform::Report report(reports::layouts::LapTransPerPos());
        report.setSource(source);
        stamp(report);
        const platform::LaidOutReport laid =
            platform::beginLayOut(report, report.paper().size(QPageSize::Point) * double(platform::TwipsPerPoint));
        EXPECT_GE(laid.pageCount(), 1);
        return source;
    }

    // The report as the period's lines sorted whole in memory by account and
    // bill number without regard to case, numbered, then regrouped by the
    // account's exact text print it.
    platform::Report inMemory()
    {
        platform::Report report(reports::layouts::LapTransPerPos());
        report.setRows(transactionRowsInMemory(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-03")));
        stamp(report);
        return report;
    }

    // The source's running numbers and accounts, read in steps of `stepRows`.
    static QStringList numbered(const platform::Report &report, int stepRows)
    {
        QStringList out;
        const std::unique_ptr<platform::ReportSource::Reading> reading = report.source()->read({}, 0, stepRows);
        while (reading->next())
            out << reading->row().value(QStringLiteral("n1")).toString() + QLatin1Char(' ') +
                       reading->row().value(QStringLiteral("t3")).toString();
        return out;
    }

    // Parts of the source read from the lines in place.
    static int inPlace(const std::shared_ptr<const platform::ReportSource> &source)
    {
        const auto &parts = source->parts();
        return int(std::count_if(parts.begin(), parts.end(), [](const platform::SteppedQuery &p) {
            return p.from == QLatin1String("tagihanhis AS t");
        }));
    }

    // Accounts large and small, in case variants that interleave, a null
    // and an empty one, bill numbers that tie across dates and differ only
    // in case, payments, package components, and lines outside the period.
    void accounts()
    {
        platform::Transaction t(db());
        for (int i = 0; i < 140; ++i) {
            const QByteArray bill = (i % 3 ? "R" : "r") + QByteArray::number(i % 40);
            const char *date = i % 4 == 0 ? "2024-03-01" : i % 4 == 1 ? "2024-03-02" : "2024-03-03";
            add(Line{date, bill.constData(), "ROOM", 1000 + i, i % 11 == 0 ? "Y" : "N",
                     i % 13 == 0 ? QVariant(QStringLiteral("PACK")) : QVariant()});
        }
        for (int i = 0; i < 70; ++i) {
            const QByteArray bill = "A" + QByteArray::number(99 - i);
            add(Line{i % 2 ? "2024-03-01" : "2024-03-03", bill.constData(), "ADM", 500 + i});
        }
        const char *variants[] = {"FB", "fb", "Fb"};
        for (int i = 0; i < 45; ++i) {
            const QByteArray bill = "F" + QByteArray::number(i % 15);
            add(Line{"2024-03-02", bill.constData(), variants[i % 3], 200 + i, i % 5 == 0 ? "Y" : "N"});
        }
        for (int i = 0; i < 6; ++i)
            add(Line{"2024-03-01", "M1", "MINI", 50 + i});
        add(Line{"2024-03-02", "N1", "", 70});
        add(Line{"2024-03-02", "N2", "X", 80});
        add(Line{"2024-02-29", "R1", "ROOM", 9000}); // before the period
        add(Line{"2024-03-04", "R2", "ROOM", 9100}); // after it
        t.commit();
        platform::execSql(db(), QStringLiteral("UPDATE tagihanhis SET dept = NULL WHERE nobill = 'N2'"));
    }
};

// Every way of reading an account prints the lines, numbers, groups, sums
// and pages of the lines sorted in memory: every account sorted in the
// scratch file, the large ones read in place, every single account read
// in place; and the running numbers come the same in steps of one line.
TEST_F(TransactionLines, EveryAccountPrintsAsTheLinesSortedInMemory)
{
    accounts();
    const QStringList whole = placed(inMemory());
    ASSERT_GT(std::count_if(whole.begin(), whole.end(), [](const QString &i) { return i.startsWith(QLatin1String("3 ")); }),
              0)
        << "a fixture of fewer than three pages";
    const struct {
        int sortedUpTo;
        int inPlace; // parts read in place
    } cases[] = {{reports::LinesSortedInScratch, 0}, {40, 2}, {0, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sortedUpTo);
        const platform::Report report = fromSource(c.sortedUpTo);
        EXPECT_EQ(inPlace(report.source()), c.inPlace);
        EXPECT_EQ(placed(report), whole);
        EXPECT_EQ(numbered(report, 1), numbered(report, 2000));
    }
}

// The print sizes "large" by the period: over these three days an account
// of a few hundred lines (more than 64 a day) is read in place, a smaller
// one is still sorted in the scratch file, and the pages are those of the
// lines sorted in memory.
TEST_F(TransactionLines, OverAFewDaysAnAccountOfAFewHundredLinesIsReadInPlace)
{
    {
        platform::Transaction t(db());
        for (int i = 0; i < 3 * 64 + 8; ++i) {
            const QByteArray bill = "B" + QByteArray::number(1000 + (i * 37) % 200);
            const char *date = i % 3 == 0 ? "2024-03-01" : i % 3 == 1 ? "2024-03-02" : "2024-03-03";
            add(Line{date, bill.constData(), "ROOM", 1000 + i});
        }
        for (int i = 0; i < 3 * 64; ++i) {
            const QByteArray bill = "F" + QByteArray::number(i);
            add(Line{i % 2 ? "2024-03-01" : "2024-03-03", bill.constData(), "FB", 100 + i});
        }
        t.commit();
    }
    QProgressBar bar;
    recorder.clear();
    ASSERT_TRUE(reports::PrintTransactionsPerAccount(nullptr, &bar, period));
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(inPlace(recorder.last().source()), 1);
    EXPECT_EQ(placed(recorder.last()), placed(inMemory()));
}

// Page 1 of a large account reads its rows through the index of the lines
// by account and bill number, in print order: no statement reads the
// lines whole or sorts them, nothing is copied, and the account's bounds
// found when the reading came to it and a step or two laid it out.
TEST_F(TransactionLines, Page1OfALargeAccountReadsAboutAPageByIndex)
{
    {
        platform::Transaction t(db());
        for (int i = 0; i < 3000; ++i) {
            const QByteArray bill = "B" + QByteArray::number(10000 + (i * 7919) % 3000);
            add(Line{i % 2 ? "2024-03-01" : "2024-03-02", bill.constData(), "ROOM", 1000 + i});
        }
        // The account's lines of the months before and after, their bills
        // numbered before and after the period's.
        for (int i = 0; i < 3000; ++i) {
            const QByteArray before = "A" + QByteArray::number(10000 + i), after = "C" + QByteArray::number(10000 + i);
            add(Line{"2024-02-20", before.constData(), "ROOM", 10});
            add(Line{"2024-04-20", after.constData(), "ROOM", 10});
        }
        t.commit();
    }
    std::shared_ptr<const platform::ReportSource> source;
    const auto plans = testsupport::statementPlans(
        db(), [](const QString &sql) { return sql.contains(QLatin1String("tagihanhis")); },
        [&] { source = layOutPage1(); });
    ASSERT_TRUE(source);
    EXPECT_EQ(inPlace(source), 1);
    EXPECT_EQ(source->parts().size(), 1u);
    EXPECT_LE(source->steps(), 3);
    int steps = 0, bounds = 0;
    for (const auto &[sql, plan] : plans) {
        SCOPED_TRACE(sql.toStdString() + "\n" + plan.toStdString());
        EXPECT_FALSE(sql.startsWith(QLatin1String("INSERT"))); // nothing copied
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))); // nothing sorted
        EXPECT_FALSE(plan.contains(QLatin1String("SCAN tagihanhis")));
        if (sql.contains(QLatin1String("tagihanhis AS t"))) {
            ++steps;
            EXPECT_TRUE(plan.contains(QLatin1String("USING INDEX tagihanhis_account_bill")));
        }
        // The bill numbers' bounds: every seek (the days, each day's lowest
        // and highest) by flag, account and date from that index alone.
        if (sql.startsWith(QLatin1String("WITH RECURSIVE days"))) {
            ++bounds;
            const QStringList lines = plan.split(QStringLiteral("; "));
            EXPECT_EQ(lines.filter(QStringLiteral("SEARCH tagihanhis USING COVERING INDEX tagihanhis_dept_report")).size(),
                      lines.filter(QStringLiteral("tagihanhis")).size());
            EXPECT_EQ(lines.filter(QStringLiteral("SEARCH tagihanhis")).size(), 4);
        }
        if (sql.contains(QLatin1String("nobill IS NULL"))) {
            EXPECT_TRUE(plan.contains(QLatin1String("INDEX tagihanhis_account_bill")));
        }
    }
    EXPECT_GE(steps, 1);
    EXPECT_GE(bounds, 1);

    // Read whole in steps of 50 lines, no step walks the account's lines of
    // the months before or after: each costs about its own rows.
    const auto runs = testsupport::statementRuns(db(), [&] {
        const std::unique_ptr<platform::ReportSource::Reading> reading = source->read({}, 0, 50);
        while (reading->next()) {
        }
    });
    int read = 0;
    for (const testsupport::StatementRun &run : runs) {
        if (!run.sql.contains(QLatin1String("tagihanhis AS t")))
            continue;
        ++read;
        EXPECT_LE(run.vmSteps, 300 * 50) << run.rows << " rows: " << run.sql.toStdString();
    }
    EXPECT_GT(read, 3000 / 50);
}

} // namespace

namespace {

// Page 1 of a long account run costs about its own rows and a few seeks a
// day of the period, not a walk over the run: what runs before the first
// page is laid out costs less than a quarter of one bare walk over the
// run's entries of the smallest index, with the bill numbers of the
// period's days out of date order (the lowest on the last day, the highest
// on the first) so no shortcut through the first or last day finds them.
TEST_F(TransactionLines, Page1OfALongRunCostsLessThanAWalkOverTheRun)
{
    constexpr int Days = 4, LinesADay = 5000;
    {
        platform::Transaction t(db());
        const char *dates[Days] = {"2024-03-01", "2024-03-02", "2024-03-03", "2024-03-03"};
        for (int d = 0; d < Days; ++d)
            for (int i = 0; i < LinesADay; ++i) {
                const QByteArray bill = "B" + QByteArray::number(Days - d) + QByteArray::number(100000 + i);
                add(Line{dates[d], bill.constData(), "ROOM", 1000 + i, i % 7 ? "N" : "Y"});
            }
        for (int i = 0; i < 2000; ++i) {
            const QByteArray before = "A" + QByteArray::number(10000 + i), after = "C" + QByteArray::number(10000 + i);
            add(Line{"2024-02-20", before.constData(), "ROOM", 10});
            add(Line{"2024-04-20", after.constData(), "ROOM", 10});
        }
        t.commit();
    }
    qint64 walk = 0;
    for (const testsupport::StatementRun &run : testsupport::statementRuns(db(), [&] {
             platform::RowReader q(db(),
                                   QStringLiteral("SELECT COUNT(*) FROM tagihanhis INDEXED BY tagihanhis_tanggal "
                                                  "WHERE tanggal BETWEEN '2024-03-01' AND '2024-03-03'"));
             ASSERT_TRUE(q.next());
             EXPECT_EQ(q.value(0).toInt(), Days * LinesADay);
         }))
        walk += run.vmSteps;

    std::shared_ptr<const platform::ReportSource> source;
    qint64 beforePage1 = 0;
    for (const testsupport::StatementRun &run : testsupport::statementRuns(db(), [&] { source = layOutPage1(); }))
        beforePage1 += run.vmSteps;
    ASSERT_TRUE(source);
    EXPECT_EQ(inPlace(source), 1);
    EXPECT_LT(beforePage1 * 4, walk) << beforePage1 << " steps before page 1, " << walk << " for one walk";

    // Its first line is the lowest bill number of the period, dated its last day.
    const std::unique_ptr<platform::ReportSource::Reading> reading = source->read();
    ASSERT_TRUE(reading->next());
    EXPECT_EQ(reading->row().value(QStringLiteral("t1")).toString(), QStringLiteral("B1100000"));
    EXPECT_EQ(reading->row().value(QStringLiteral("n1")).value<platform::Money>(), platform::Money::fromWhole(1));
}

} // namespace
