// The stays with a feedback (d3), a group's room bills (b12), the bills per
// travel agent (b14) and the groups of the period, a cashier's bill
// history (b8) and the stays by room (d1) read their rows by index: every
// statement they run over the stays and their lines is asked for its plan,
// and none reads a table whole or sorts the period's rows; the feedback's
// read passes over the stays without one. A scratch statement that goes on
// from its last line seeks there.
#include "platform/database.h"
#include "platform/dates.h"
#include "records/stays.h"
#include "reports/historyfixture.h"
#include "reports/historyreports.h"
#include "reports/inhouseguestreport.h"

#include "support/plans.h"

#include <QProgressBar>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

class HistoryPlans : public testsupport::HistoryTest {
protected:
    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("01/03/2024"),
                                 QStringLiteral("31/03/2024")};

    // Stays in and around the period, a few with a feedback, of two groups,
    // each with lines; and stays in house.
    void stays()
    {
        platform::Transaction t(db());
        for (int i = 0; i < 300; ++i) {
            const QByteArray notamu = "S" + QByteArray::number(i);
            const QByteArray out = "2024-" + QByteArray(i % 3 ? "03-" : "02-") + QByteArray::number(10 + i % 18);
            add(Stay{notamu.constData(), "2024-02-01", out.constData(), QStringLiteral("Tamu %1").arg(i),
                     i % 10 == 0 ? QVariant(QStringLiteral("Kamar bersih")) : QVariant(QStringLiteral("ok")), "", "",
                     i % 2 ? "Alpha" : "Beta", 2, "101"});
            for (int l = 0; l < 3; ++l) {
                const QByteArray bill = notamu + "-" + QByteArray::number(l);
                add(Line{out.constData(), bill.constData(), "ROOM", 1000 + l, "N", {}, notamu.constData()});
            }
        }
        for (int i = 0; i < 40; ++i) {
            records::Stay s;
            s.notamu = QStringLiteral("H%1").arg(i);
            s.nokamar = QString::number(100 + i % 25);
            s.nama = QStringLiteral("Tamu ") + s.notamu;
            s.notagihan = QStringLiteral("BL") + s.notamu;
            s.status = QStringLiteral("CI");
            s.pax = 2;
            s.tanggal_CI = platform::Clock::today();
            s.Tanggal_CO = s.tanggal_CI.addDays(2);
            s.lama = 2;
            records::addStay(db(), s);
        }
        t.commit();
    }
};

TEST_F(HistoryPlans, TheFeedbackGroupBillsAgentsGroupsCashiersLinesAndStaysByRoomReadTheirRowsByIndex)
{
    stays();
    // The report lives on while its statements are explained: its scratch
    // file stays attached.
    std::optional<platform::Report> kept;
    const struct {
        const char *report;
        std::function<void()> run;
        const char *index; // the index the rows are read by
    } cases[] = {
        {"d3",
         [&] {
             kept.emplace(reports::dateRangeReport(db(), reports::DateRangeReport::Feedback, period));
             kept->paginate();
         },
         "tamuhis_feedback"},
        {"b12",
         [&] {
             kept.emplace(reports::groupBillsReport(db(), period, QStringLiteral("Alpha")));
             kept->paginate();
         },
         "tagihanhis_stay_time"},
        {"b14",
         [&] {
             kept.emplace(reports::dateRangeReport(db(), reports::DateRangeReport::BillsPerTravelAgent, period));
             kept->paginate();
         },
         "tagihanhis_tanggal"},
        {"the period's groups", [&] { EXPECT_EQ(reports::checkedOutGroups(db(), period).size(), 2); },
         "tamuhis_Grup_report"},
        {"b8",
         [&] {
             kept.emplace(reports::cashierReport(db(), reports::CashierReport::Bills, period,
                                                 {QStringLiteral("KASIR"), QStringLiteral("07")}));
             kept->paginate();
         },
         "tagihanhis_cashier_report"},
        {"d1",
         [&] {
             QProgressBar bar;
             ASSERT_TRUE(reports::PrintInHouseGuestReport(nullptr, &bar));
         },
         "tamu_nokamar"},
    };
    const QRegularExpression goesOn(QStringLiteral("\\b(seq|pos|first) > (\\?|:\\w+)"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        bool used = false;
        const auto plans = testsupport::statementPlans(
            db(),
            [&](const QString &sql) {
                return sql.contains(QLatin1String("tamu")) || sql.contains(QLatin1String("tagihanhis")) ||
                       sql.contains(goesOn);
            },
            c.run);
        ASSERT_FALSE(plans.empty());
        for (const auto &[sql, plan] : plans) {
            SCOPED_TRACE(sql.toStdString() + "\n" + plan.toStdString());
            // A statement that goes on from the last line it took in a
            // scratch table seeks there: a walk of the table or one of its
            // indexes would grow with every line taken before.
            if (sql.contains(goesOn)) {
                EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("(^|; )SCAN "))));
                continue;
            }
            for (const char *table : {"tamu", "tamuhis", "tagihanhis"}) {
                const QString whole = QStringLiteral("SCAN ") + QLatin1String(table);
                EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("(^|; )") + whole + QStringLiteral("($|;)"))));
            }
            // A read sorts no more than a stay's own lines; a copy of a few
            // days' stays into the scratch file may put them in order.
            if (sql.startsWith(QLatin1String("SELECT"))) {
                EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")));
            }
            used = used || plan.contains(QLatin1String(c.index));
        }
        EXPECT_TRUE(used) << c.index;
        kept.reset();
    }
}

} // namespace
