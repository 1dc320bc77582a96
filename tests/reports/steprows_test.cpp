// A long report reads the hotel file in steps bounded by rows: read over a
// period of many times a step's rows, no statement of its reading (the
// reads, and the copies into its scratch file as the reading comes to
// them) hands back or writes more than a step's rows, nor passes over more
// than a few times as many entries, so another desk's commit never waits
// for a read of the period whole.
#include "platform/database.h"
#include "platform/reportsource.h"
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
        int read = 0;
        for (const testsupport::StatementRun &run : runs) {
            if (!run.sql.contains(hotelTable))
                continue;
            SCOPED_TRACE(run.sql.toStdString());
            ++read;
            // A copy takes whole days of a bounded count of stays or lines
            // (this month's days each far under it); a read, a step's rows,
            // at the cost of a step's rows wherever the step starts (a step
            // that walked again the period's rows before it costs more each
            // time).
            if (run.sql.startsWith(QLatin1String("INSERT"))) {
                EXPECT_LE(run.rows, qint64(reports::LinesCopiedAStatement));
            } else if (run.sql.endsWith(QLatin1String("LIMIT ?"))) {
                EXPECT_LE(run.rows, qint64(Step));
                EXPECT_LE(run.vmSteps, 300 * qint64(Step)) << run.rows << " rows";
            }
        }
        EXPECT_GT(read, 3);
    }
}

} // namespace
