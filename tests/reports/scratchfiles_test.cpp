// The history reports that sort their rows in a scratch file of their own
// (the room bills per stay b10 and per group b12, the bills per travel
// agent b14) say why when that file cannot be made, in the clerk's words,
// and show no report: never an empty one that reads as a quiet period.
#include "platform/database.h"
#include "platform/reportspool.h"
#include "reports/historyfixture.h"
#include "reports/historyreports.h"

#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <list>

using reports::DateRangeReport;

namespace {

using testsupport::TempFolderAt;

class ScratchFiles : public testsupport::HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        stay("T1", "2024-02-28", "2024-03-01", QStringLiteral("Budi"));
        line("2024-02-28", "TG-T1", "FB", 30000);
    }

    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("01/03/2024"),
                                 QStringLiteral("03/03/2024")};

    struct Print {
        const char *what;
        std::function<bool()> open;
    };
    std::vector<Print> prints()
    {
        return {{"b10", [this] { return reports::PrintDateRangeReport(nullptr, DateRangeReport::RoomBills, period); }},
                {"b12", [this] { return reports::PrintGroupBills(nullptr, period, QStringLiteral("G1")); }},
                {"b14",
                 [this] { return reports::PrintDateRangeReport(nullptr, DateRangeReport::BillsPerTravelAgent, period); }}};
    }
};

// A temp folder that takes no file (here a file stands in its place: a
// folder made read-only still takes files from the tests' user, root):
// each report says so, naming the folder, and opens nothing.
TEST_F(ScratchFiles, ATempFolderThatTakesNoFileIsSaidAndNoReportOpens)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("no-folder"));
    QFile file(gone);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const Print &p : prints()) {
        messages.shown.clear();
        recorder.clear();
        const TempFolderAt temp(gone);
        EXPECT_FALSE(p.open()) << p.what;
        EXPECT_TRUE(recorder.outputs.empty()) << p.what;
        ASSERT_EQ(messages.shown.size(), 1u) << p.what;
        EXPECT_EQ(messages.shown[0].text, platform::scratchFileText()) << p.what;
        EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(gone))) << p.what;
    }
}

// With as many such reports open as the connection takes scratch files,
// one more says that too many reports are open; once one is closed the
// next opens.
TEST_F(ScratchFiles, OneReportMoreThanTheConnectionTakesIsSaid)
{
    for (const Print &p : prints()) {
        messages.shown.clear();
        recorder.clear();
        std::list<platform::Report> open;
        for (;;) {
            try {
                open.push_back(reports::dateRangeReport(db(), DateRangeReport::RoomBills, period));
            } catch (const platform::ScratchFileError &) {
                break;
            }
            ASSERT_LT(open.size(), 64u);
        }
        EXPECT_EQ(open.size(), 10u); // with the hotel file, SQLite's limit
        EXPECT_FALSE(p.open()) << p.what;
        EXPECT_TRUE(recorder.outputs.empty()) << p.what;
        ASSERT_EQ(messages.shown.size(), 1u) << p.what;
        EXPECT_EQ(messages.shown[0].text, platform::TooManyReportsText) << p.what;
        open.pop_front();
        EXPECT_TRUE(p.open()) << p.what;
        EXPECT_EQ(messages.shown.size(), 1u) << p.what;
        recorder.clear();
    }
}

} // namespace
