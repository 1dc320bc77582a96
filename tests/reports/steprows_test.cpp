// A long report reads the hotel file in steps bounded by rows: read over a
// period of many times a step's rows, no statement of its reading (the
// reads, and the copies into its scratch file as the reading comes to
// them) hands back or writes more than a step's rows, nor passes over more
// than a few times as many entries, so another desk's commit never waits
// for a read of the period whole.
#include "platform/database.h"
#include "platform/reportsource.h"
#include "platform/rowreader.h"
#include "reports/historyfixture.h"
#include "reports/historyreports.h"

#include "support/steprows.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

class StepRows : public testsupport::HistoryTest {
protected:
    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("01/03/2024"),
                                 QStringLiteral("31/03/2024")};

    // A month of lines, stays and reservations, many steps of each, with
    // some before and after it.
    void aMonth()
    {
        platform::Transaction t(db());
        for (int i = 0; i < 4000; ++i) {
            const QByteArray date = "2024-" + QByteArray(i % 20 == 0 ? "02-" : i % 20 == 1 ? "04-" : "03-") +
                                    QByteArray::number(10 + i % 18);
            const QByteArray bill = "B" + QByteArray::number((i * 7919) % 4000);
            const QByteArray notamu = "S" + QByteArray::number(i % 400);
            add(Line{date.constData(), bill.constData(), i % 3 ? "ROOM" : "FB", 1000 + i, i % 7 ? "N" : "Y", {},
                     notamu.constData(), i % 4 ? "07" : "08"});
            if (i < 400) {
                add(Stay{notamu.constData(), "2024-02-01", date.constData(), QStringLiteral("Tamu %1").arg(i),
                         i % 4 ? QVariant(QStringLiteral("Bersih sekali")) : QVariant()});
                add(Reservation{notamu.constData(), date.constData(), "CO"});
            }
        }
        t.commit();
    }
};

TEST_F(StepRows, NoStepOfAReportsReadingReadsMoreThanItsBoundOfRows)
{
    aMonth();
    constexpr int Step = 50;
    using R = reports::DateRangeReport;
    const auto sourceOf = [&](R which) { return reports::dateRangeReport(db(), which, period).source(); };
    const struct {
        const char *report;
        std::function<std::shared_ptr<const platform::ReportSource>()> source;
    } cases[] = {
        {"b6, grouped by account", [&] { return sourceOf(R::Bills); }},
        {"b7, grouped by account", [&] { return sourceOf(R::Cash); }},
        {"a2, by arrival", [&] { return sourceOf(R::ReservationsByArrival); }},
        {"a3, grouped by segment", [&] { return sourceOf(R::ReservationsBySegment); }},
        {"d3, the stays with a feedback", [&] { return sourceOf(R::Feedback); }},
        {"b10, a stay's lines", [&] { return sourceOf(R::RoomBills); }},
        {"b14, a travel agent's lines", [&] { return sourceOf(R::BillsPerTravelAgent); }},
        {"b8, a cashier's lines",
         [&] {
             return reports::cashierReport(db(), reports::CashierReport::Bills, period, {QStringLiteral("K"), QStringLiteral("08")})
                 .source();
         }},
        {"b9, a cashier's payments",
         [&] {
             return reports::cashierReport(db(), reports::CashierReport::Cash, period, {QStringLiteral("K"), QStringLiteral("07")})
                 .source();
         }},
        {"b11, accounts read in place", [&] { return reports::transactionLines(db(), period, 100); }},
        {"b11, accounts sorted in the scratch file", [&] { return reports::transactionLines(db(), period); }},
    };
    const QRegularExpression hotelTable(QStringLiteral("\\b(tagihanhis|tamuhis|reservasihis)\\b"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        const std::shared_ptr<const platform::ReportSource> source = c.source();
        ASSERT_TRUE(source);
        int rows = 0;
        const std::vector<testsupport::StatementRun> runs = testsupport::statementRuns(db(), [&] {
            const std::unique_ptr<platform::ReportSource::Reading> reading = source->read({}, 0, Step);
            while (reading->next())
                ++rows;
        });
        EXPECT_GT(rows, 4 * Step);
        int read = 0, reread = 0;
        for (const testsupport::StatementRun &run : runs) {
            if (!run.sql.contains(hotelTable))
                continue;
            SCOPED_TRACE(run.sql.toStdString());
            ++read;
            if (!run.sql.startsWith(QLatin1String("INSERT")))
                ++reread;
            // A copy takes a bounded count of lines, or whole days of a
            // bounded count of stays or lines (this month's days each far
            // under it); a read, a step's rows, at the cost of a step's rows
            // wherever the step starts (a step that walked again the
            // period's rows before it, as one whose period is a BETWEEN
            // does, costs more each time): a row of every column, merged
            // from a step's seeks, about a hundred and twenty steps.
            if (run.sql.startsWith(QLatin1String("INSERT"))) {
                EXPECT_LE(run.rows, qint64(reports::LinesCopiedAStatement));
            } else if (run.sql.endsWith(QLatin1String("LIMIT ?"))) {
                EXPECT_LE(run.rows, qint64(Step));
                EXPECT_LE(run.vmSteps, 150 * qint64(Step)) << run.rows << " rows";
            }
        }
        // b14 copies the columns it prints with its lines into its scratch
        // file, and reads them back from there alone: reading each line
        // again from the hotel file is a seek a row.
        if (QLatin1String(c.report).startsWith(QLatin1String("b14")))
            EXPECT_EQ(reread, 0);
        else
            EXPECT_GT(read, 3);
    }
}

// A stay of many lines, a day of more lines than a copy statement takes,
// and more stays in the period than a step reads: each step of the room
// bills (b10, b12) goes on from the last line it read, inside the stay,
// and costs its own rows; b14's copy into its scratch file takes a bounded
// count of lines a statement, not a day; the period's groups are found
// by index, reading the stays of a group and no other.
TEST_F(StepRows, ALongStayALongDayAndTheGroupsAreReadInStepsOfTheirRows)
{
    constexpr int PerStay = 4000, Stays = 3, Step = 50;
    {
        platform::Transaction t(db());
        for (int s = 0; s < Stays; ++s) {
            const QByteArray notamu = "L" + QByteArray::number(s);
            add(Stay{notamu.constData(), "2024-03-10", "2024-03-15", QStringLiteral("Tamu Panjang %1").arg(s), {},
                     "T1", "Agen Satu", "Alpha"});
            for (int i = 0; i < PerStay; ++i) {
                const QByteArray bill = notamu + "-" + QByteArray::number(i);
                const QByteArray jam = QByteArray::number(10 + i % 12) + ":" + QByteArray::number(10 + i % 50) + ":00";
                add(Line{"2024-03-15", bill.constData(), "ROOM", 1000 + i, i % 9 ? "N" : "Y", {}, notamu.constData(),
                         "07", jam.constData()});
            }
        }
        // The next month: stays enough for several steps of the groups, a
        // few of a group, one group spelt two ways.
        for (int s = 0; s < 2 * platform::SteppedReader::DefaultStep + 500; ++s) {
            const QByteArray notamu = "G" + QByteArray::number(s);
            const QByteArray out = "2024-04-" + QByteArray::number(10 + s % 3);
            add(Stay{notamu.constData(), "2024-04-01", out.constData(), QStringLiteral("Tamu %1").arg(s), {}, "", "",
                     s % 500 == 0 ? "Beta" : s % 500 == 1 ? "Gamma" : s % 500 == 250 ? "BETA" : ""});
        }
        t.commit();
    }
    const QRegularExpression hotelTable(QStringLiteral("\\b(tagihanhis|tamuhis)\\b"));
    const auto hotelRuns = [&](const std::function<void()> &work) {
        std::vector<testsupport::StatementRun> out;
        for (const testsupport::StatementRun &run : testsupport::statementRuns(db(), work))
            if (run.sql.contains(hotelTable))
                out.push_back(run);
        return out;
    };
    const auto readWhole = [&](const std::shared_ptr<const platform::ReportSource> &source) {
        int rows = 0;
        const std::unique_ptr<platform::ReportSource::Reading> reading = source->read({}, 0, Step);
        while (reading->next())
            ++rows;
        return rows;
    };
    const struct {
        const char *report;
        std::function<platform::Report()> build;
        int rows; // the lines read
    } rooms[] = {
        {"b10", [&] { return reports::dateRangeReport(db(), reports::DateRangeReport::RoomBills, period); }, Stays * PerStay},
        {"b12", [&] { return reports::groupBillsReport(db(), period, QStringLiteral("Alpha")); }, Stays * PerStay},
    };
    for (const auto &c : rooms) {
        SCOPED_TRACE(c.report);
        const platform::Report report = c.build();
        int rows = 0;
        const auto runs = hotelRuns([&] { rows = readWhole(report.source()); });
        EXPECT_EQ(rows, c.rows);
        int steps = 0;
        for (const testsupport::StatementRun &run : runs) {
            if (!run.sql.endsWith(QLatin1String("LIMIT ?")))
                continue;
            SCOPED_TRACE(run.sql.toStdString());
            ++steps;
            EXPECT_LE(run.rows, qint64(Step));
            // A step that walked the stay's lines again from its first costs
            // thousands of entries more each time.
            EXPECT_LE(run.vmSteps, 60 * qint64(Step)) << run.rows << " rows";
        }
        EXPECT_GT(steps, c.rows / Step);
    }
    {
        SCOPED_TRACE("b14");
        int rows = 0, copies = 0;
        const auto runs = hotelRuns([&] {
            const platform::Report report =
                reports::dateRangeReport(db(), reports::DateRangeReport::BillsPerTravelAgent, period);
            rows = readWhole(report.source());
        });
        EXPECT_GT(rows, Stays * PerStay / 2);
        for (const testsupport::StatementRun &run : runs) {
            SCOPED_TRACE(run.sql.toStdString());
            if (run.sql.startsWith(QLatin1String("INSERT"))) {
                ++copies;
                EXPECT_LE(run.rows, qint64(reports::LinesCopiedAStatement));
            }
        }
        EXPECT_GT(copies, 1); // the day of more lines than a statement takes
    }
    {
        SCOPED_TRACE("b14's agents");
        // Once every line is copied, each agent is numbered by a seek to its
        // first line in the scratch file: a seek that walked the lines of
        // the agent before it would cost each of that agent's lines.
        int seeks = 0;
        for (const testsupport::StatementRun &run : testsupport::statementRuns(db(), [&] {
                 const platform::Report report =
                     reports::dateRangeReport(db(), reports::DateRangeReport::BillsPerTravelAgent, period);
                 readWhole(report.source());
             })) {
            if (!run.sql.contains(QLatin1String("ORDER BY k1, k2")))
                continue;
            SCOPED_TRACE(run.sql.toStdString());
            ++seeks;
            EXPECT_LE(run.vmSteps, 100);
        }
        EXPECT_GE(seeks, 2); // the first agent's line, and the search past it
    }
    {
        SCOPED_TRACE("the period's groups");
        QStringList groups;
        const reports::Period april{QDate(2024, 4, 1), QDate(2024, 4, 30), QStringLiteral("01/04/2024"),
                                    QStringLiteral("30/04/2024")};
        const auto runs = hotelRuns([&] { groups = reports::checkedOutGroups(db(), april); });
        EXPECT_EQ(groups, (QStringList{QStringLiteral("Beta"), QStringLiteral("Gamma")}));
        qint64 read = 0;
        for (const testsupport::StatementRun &run : runs) {
            SCOPED_TRACE(run.sql.toStdString());
            EXPECT_LE(run.rows, qint64(reports::GroupStaysAStep));
            EXPECT_LE(run.vmSteps, 30 * qint64(platform::SteppedReader::DefaultStep));
            read += run.rows;
        }
        EXPECT_GT(runs.size(), 2u);
        // The groups and their 27 stays, not the month's thousands of stays
        // without a group.
        EXPECT_LE(read, 40);
    }
}

// The period's groups come the same whatever a step's count of index
// entries: a step that stops inside a day, one that spans days, a day of
// more stays than a step, a group whose first stay lies on a middle day,
// spellings of one group told by the first stay's, stays outside the period
// and without a group passed over. Against the one statement that groups
// the period's stays.
TEST_F(StepRows, ThePeriodsGroupsComeTheSameInStepsOfAnySize)
{
    const char *const names[] = {"Beta", "", "Alpha", "Gamma", "beta", "-", "Alpha"};
    {
        platform::Transaction t(db());
        for (int i = 0; i < 70; ++i) {
            const QByteArray notamu = "Q" + QByteArray::number(i);
            const QByteArray out = i < 3    ? "2024-03-31"
                                   : i < 6 ? "2024-05-02"
                                           : "2024-04-" + QByteArray::number(10 + (i * 7) % 5 * 5);
            add(Stay{notamu.constData(), "2024-03-01", out.constData(), QStringLiteral("Tamu %1").arg(i), {}, "", "",
                     i == 2 ? "Zeta" : names[i % 7]});
        }
        t.commit();
    }
    const reports::Period april{QDate(2024, 4, 1), QDate(2024, 4, 30), QStringLiteral("01/04/2024"),
                                QStringLiteral("30/04/2024")};
    QStringList expected;
    {
        platform::RowReader q(db(), QStringLiteral("SELECT Grup FROM tamuhis WHERE id IN (SELECT MIN(id) FROM tamuhis "
                                                   "WHERE Tanggal_CO BETWEEN '2024-04-01' AND '2024-04-30' AND "
                                                   "Grup <> '' GROUP BY Grup) ORDER BY id"));
        while (q.next())
            expected << q.text(0);
    }
    ASSERT_EQ(expected, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                                     QStringLiteral("-")}));
    for (int step : {1, 2, 3, 7, reports::GroupStaysAStep}) {
        SCOPED_TRACE(step);
        QStringList groups;
        for (const testsupport::StatementRun &run :
             testsupport::statementRuns(db(), [&] { groups = reports::checkedOutGroups(db(), april, step); }))
            EXPECT_LE(run.rows, 1) << run.sql.toStdString(); // summed up in SQL, never entry by entry
        EXPECT_EQ(groups, expected);
    }
}

// Weeks of lines read late in their period, once the file's statistics are
// gathered (as a site's upkeep or the benchmark does), every line posted by
// one cashier (so the cashier's index is no narrower than the accounts'):
// every step of the bill and cash histories, for all cashiers and for one,
// and of the reservations by arrival and by segment, goes on from the last
// row it read and costs its own rows, however far into the period and
// however many lines share a day. A step that started its range at the period's
// first day (the bound SQLite's statistics favour) costs every row before
// it, more at each step, and a year's layout never ends.
TEST_F(StepRows, AStepLateInAPeriodCostsItsOwnRowsOnceStatisticsAreGathered)
{
    constexpr int Days = 40, PerDay = 150, Step = 50;
    {
        platform::Transaction t(db());
        for (int d = 0; d < Days; ++d) {
            const QByteArray date = QDate(2024, 2, 1).addDays(d).toString(Qt::ISODate).toLatin1();
            for (int i = 0; i < PerDay; ++i) {
                const QByteArray bill = "B" + QByteArray::number(d * PerDay + i);
                const QByteArray notamu = "S" + QByteArray::number(d * 10 + i % 10);
                add(Line{date.constData(), bill.constData(), i % 5 ? "ROOM" : "FB", 1000 + i, i % 6 ? "N" : "Y", {},
                         notamu.constData()});
                if (i % 10 == 0)
                    add(Reservation{notamu.constData(), date.constData(), "CO"});
            }
        }
        t.commit();
    }
    platform::execSql(db(), QStringLiteral("ANALYZE"));
    const reports::Period weeks{QDate(2024, 2, 1), QDate(2024, 3, 11), QStringLiteral("01/02/2024"),
                                QStringLiteral("11/03/2024")};
    using R = reports::DateRangeReport;
    const auto sourceOf = [&](R which) { return reports::dateRangeReport(db(), which, weeks).source(); };
    const reports::Cashier cashier{QStringLiteral("K"), QStringLiteral("07")};
    const struct {
        const char *report;
        std::function<std::shared_ptr<const platform::ReportSource>()> source;
    } cases[] = {
        {"b6", [&] { return sourceOf(R::Bills); }},
        {"b7", [&] { return sourceOf(R::Cash); }},
        {"b8", [&] { return reports::cashierReport(db(), reports::CashierReport::Bills, weeks, cashier).source(); }},
        {"b9", [&] { return reports::cashierReport(db(), reports::CashierReport::Cash, weeks, cashier).source(); }},
        {"a2", [&] { return sourceOf(R::ReservationsByArrival); }},
        {"a3", [&] { return sourceOf(R::ReservationsBySegment); }},
    };
    const QRegularExpression hotelTable(QStringLiteral("\\b(tagihanhis|reservasihis)\\b"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        const std::shared_ptr<const platform::ReportSource> source = c.source();
        ASSERT_TRUE(source);
        int rows = 0;
        qint64 most = 0;
        for (const testsupport::StatementRun &run : testsupport::statementRuns(db(), [&] {
                 const std::unique_ptr<platform::ReportSource::Reading> reading = source->read({}, 0, Step);
                 while (reading->next())
                     ++rows;
             })) {
            if (run.sql.contains(hotelTable) && run.sql.endsWith(QLatin1String("LIMIT ?")))
                most = std::max(most, run.vmSteps);
        }
        EXPECT_GT(rows, 8 * Step);
        // About a hundred and twenty steps a row read; a step walking the
        // period's lines before it takes several times more, more at each
        // step.
        EXPECT_LE(most, 150 * qint64(Step));
    }
}

} // namespace
