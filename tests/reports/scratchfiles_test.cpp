// The history reports that sort their rows in a scratch file of their own
// (the room bills per stay b10 and per group b12, the transactions per
// account b11, the bills per travel agent b14) say why when that file
// cannot be made or written, in the clerk's words, and show no report:
// never an empty one that reads as a quiet period, and never a damaged
// hotel file.
#include "platform/database.h"
#include "platform/reportpreview.h"
#include "platform/reportspool.h"
#include "reports/historyfixture.h"
#include "reports/historyreports.h"

#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <functional>
#include <list>

using reports::DateRangeReport;

namespace {

using platform::ScratchCause;
using testsupport::TempFolderAt;

class ScratchFiles : public testsupport::HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        add(Stay{"T1", "2024-02-28", "2024-03-01", QStringLiteral("Budi"), QVariant(), "AG1", "Agen", "G1"});
        line("2024-02-28", "TG-T1", "FB", 30000);
        line("2024-03-01", "BL-T1", "FB", 20000);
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
    // The prints above and b11, which copies only what it sorts.
    std::vector<Print> allPrints()
    {
        std::vector<Print> all = prints();
        all.push_back({"b11", [this] {
                           QProgressBar bar;
                           return reports::PrintTransactionsPerAccount(nullptr, &bar, period);
                       }});
        return all;
    }
};

// A temp folder that is full, read-only or not there: each report says
// that, naming the folder, opens nothing, and never calls the hotel file
// damaged. The full folder takes the scratch file but no byte into it, so
// the first write into it fails, as on a full disk.
TEST_F(ScratchFiles, AFullReadOnlyOrMissingTempFolderIsSaidWithItsCause)
{
    for (const Print &p : allPrints())
        ASSERT_TRUE(p.open()) << p.what << " prints with a sound temp folder";
    recorder.clear();
    const testsupport::SpoiledTempFolders spoiled;
    if (!spoiled.ready())
        GTEST_SKIP() << "a disk of the test's own cannot be mounted: " << qPrintable(spoiled.why());
    for (const auto &f : spoiled.cases()) {
        const QString said = platform::scratchFileText(f.cause, f.folder);
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(f.folder))) << f.what;
        for (const Print &p : allPrints()) {
            SCOPED_TRACE(std::string(p.what) + ", " + f.what);
            messages.shown.clear();
            recorder.clear();
            const TempFolderAt temp(f.folder);
            EXPECT_FALSE(p.open());
            EXPECT_TRUE(recorder.outputs.empty());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, said);
            EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("rusak")));
            EXPECT_EQ(messages.shown[0].title, platform::programTitle());
        }
    }
    // The texts of the causes differ: each names its own.
    const QString missing = spoiled.cases().back().folder;
    EXPECT_NE(platform::scratchFileText(ScratchCause::Full, missing),
              platform::scratchFileText(ScratchCause::ReadOnly, missing));
    EXPECT_NE(platform::scratchFileText(ScratchCause::Missing, missing),
              platform::scratchFileText(ScratchCause::NotAFolder, missing));
}

// Another program cuts the work file short or writes over it while the
// preview of the bills per travel agent is still laying out its pages: the
// rest of the report fails, and the clerk is told it is the work file's
// fault, naming its folder, never that the hotel file is busy.
TEST_F(ScratchFiles, AWorkFileSpoiledUnderAnOpenPreviewIsSaidAsTheWorkFiles)
{
    add(Stay{"G1", "2024-02-27", "2024-03-03", QStringLiteral("Ani"), {}, "TA1", "Alpha Tour"});
    add(Stay{"G2", "2024-02-27", "2024-03-03", QStringLiteral("Budi"), {}, "TA2", "Beta"});
    {
        platform::Transaction t(db());
        for (int i = 0; i < 300 + reports::LinesCopiedAStatement; ++i)
            add(Line{i < 300 ? "2024-03-01" : "2024-03-02", "N1", "ROOM", 1000 + i, "N", {}, "G1"});
        add(Line{"2024-03-02", "N2", "ROOM", 2000, "N", {}, "G2"});
        add(Line{"2024-03-03", "N3", "ROOM", 3000, "N", {}, "G1"});
        t.commit();
    }
    const struct {
        const char *what;
        std::function<void(QFile &)> spoil;
    } spoils[] = {
        {"cut short", [](QFile &f) { f.resize(0); }},
        {"cut in half", [](QFile &f) { f.resize(f.size() / 2); }},
        {"zeroed", [](QFile &f) {
             const qint64 size = f.size();
             if (f.open(QIODevice::ReadWrite)) {
                 f.write(QByteArray(int(size), '\0'));
                 f.close();
             }
         }},
    };
    for (const auto &s : spoils) {
        SCOPED_TRACE(s.what);
        QTemporaryDir folder;
        const TempFolderAt temp(folder.path());
        const platform::Report report =
            reports::dateRangeReport(db(), DateRangeReport::BillsPerTravelAgent, period);
        platform::ReportPreview *preview = report.preview();
        ASSERT_FALSE(preview->isComplete()) << "page 1 shows before the later lines are copied";
        const QStringList work = QDir(folder.path()).entryList({QStringLiteral("*.db")}, QDir::Files);
        ASSERT_EQ(work.size(), 1);
        QFile file(QDir(folder.path()).filePath(work.front()));
        s.spoil(file);
        messages.shown.clear();
        EXPECT_FALSE(preview->finishLayout());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, platform::scratchFileText(ScratchCause::Damaged, folder.path()));
        EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(folder.path())));
        preview->close();
    }
}

// A file that stands where the temp folder should be: each report says so,
// naming it, and opens nothing.
TEST_F(ScratchFiles, ATempFolderThatTakesNoFileIsSaidAndNoReportOpens)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("no-folder"));
    QFile file(gone);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const Print &p : allPrints()) {
        messages.shown.clear();
        recorder.clear();
        const TempFolderAt temp(gone);
        EXPECT_FALSE(p.open()) << p.what;
        EXPECT_TRUE(recorder.outputs.empty()) << p.what;
        ASSERT_EQ(messages.shown.size(), 1u) << p.what;
        EXPECT_EQ(messages.shown[0].text, platform::scratchFileText(ScratchCause::NotAFolder, gone)) << p.what;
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
