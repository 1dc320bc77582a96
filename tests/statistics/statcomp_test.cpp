// The statistics by company: the partners under two drawn heading rows,
// their look, and the print of the rows as shown.
#include "statistics/statcomp.h"

#include "platform/colors.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "statistics/registration.h"
#include "support/fixture.h"
#include "support/placed.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

using platform::Money;
using platform::windows;
using statistics::StatComp;
using testsupport::texts;

namespace {

// Each test starts from a travel table emptied after the base set-up, so the exact row counts and
// positions below depend only on the partners it inserts.
class CompanyStatistic : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
        platform::execSql(db(), QStringLiteral("DELETE FROM travel"));
    }
    // Derives the month and year figures from the day's, twice and three times, so one pair of
    // numbers fixes six cells. For ZZ, 250 and 1 give 250.00, 500.00, 750.00 and 1, 2, 3, and a
    // swapped column would show.
    void partner(const char *kode, const char *nama, const char *tampil, qint64 today, qint64 ntoday)
    {
        testsupport::insertPartner(db(), {.jenis = "TA", .kode = QString::fromLatin1(kode),
                                          .nama = QString::fromLatin1(nama), .tampil = QString::fromLatin1(tampil),
                                          .today = Money::fromWhole(today).toSql(),
                                          .mtd = Money::fromWhole(today * 2).toSql(),
                                          .ytd = Money::fromWhole(today * 3).toSql(), .ntoday = ntoday,
                                          .nmtd = ntoday * 2, .nytd = ntoday * 3});
    }
    // Reads columns 1 to 8 and leaves out column 0, so index 0 of the result is the partner's
    // code.
    static QStringList row(const platform::Grid *g, int r)
    {
        QStringList out;
        for (int c = 1; c <= 8; ++c)
            out << g->text(r, c);
        return out;
    }

    // A member, so it exists before a test opens the window and outlives the click that prints.
    // outputs keeps each print for paginate() and writePdf().
    platform::ReportRecorder recorder;
};

TEST_F(CompanyStatistic, PartnersShowUnderTheDrawnHeadingsAndPrintAsShown)
{
    // Inserted in the order TB, CA, ZZ, but expected as ZZ, CA, TB, so rows left in insertion
    // order would fail.
    partner("TB", "Travel B", "Y", 1500000, 3);
    partner("CA", "Company A", "Y", 0, 0);
    partner("ZZ", "Hidden Z", "N", 250, 1); // shown whatever its tampil, before the 'Y' rows

    auto *w = testsupport::open<StatComp>();
    ASSERT_TRUE(w);
    const platform::Grid *g = w->FlexGrid1;
    // The drawn headings are ordinary grid rows: 2 headings + 3 partners = 5, with the first
    // partner at row 2.
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(row(g, 0), QStringList({"Kode", "Description", "Revenue", "Revenue", "Revenue", "Room Nights",
                                      "Room Nights", "Room Nights"}));
    EXPECT_EQ(row(g, 1), QStringList({"Kode", "Description", "Today", "MTD", "YTD", "Today", "MTD", "YTD"}));
    EXPECT_EQ(row(g, 2), QStringList({"ZZ", "Hidden Z", "250.00", "500.00", "750.00", "1", "2", "3"}));
    EXPECT_EQ(row(g, 3), QStringList({"CA", "Company A", "0.00", "0.00", "0.00", "0", "0", "0"}));
    EXPECT_EQ(row(g, 4), QStringList({"TB", "Travel B", "1,500,000.00", "3,000,000.00", "4,500,000.00", "3", "6",
                                      "9"}));

    w->Command8->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    const platform::ReportPages pages = recorder.last().paginate();
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"ZZ", "CA", "TB"}));
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"250.00", "0.00", "1,500,000.00"}));
    // Text8 prints the nights of the year, three times the day's: 1 gives 3, 0 stays 0 and 3 gives
    // 9.
    EXPECT_EQ(texts(pages, "Text8"), QStringList({"3", "0", "9"}));
    // The print's rows stay in temp_report, and n1 holds raw Money units, hence the comparison
    // with raw(). The partners sit at grid rows 2 to 4 while n1 runs from 3 to 5, one more than
    // the row index.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT MIN(n1) FROM temp_report")).toLongLong(),
              Money::fromWhole(3).raw());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT MAX(n1) FROM temp_report")).toLongLong(),
              Money::fromWhole(5).raw());
    EXPECT_EQ(recorder.last().layout().previewTitle(), "Room Statistik By Company / Travel");
    EXPECT_FALSE(w->P1->isVisible());

    const QString pdf = file(QStringLiteral("statcomp.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    QProcess text;
    // The "-" makes pdftotext write to standard output instead of a file. The program must be on
    // the path: if it can't start, waitForFinished returns false and the test stops here.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Room Statistik By Company")));
    EXPECT_TRUE(content.contains(QStringLiteral("1,500,000.00")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CompanyStatistic, WithoutPartnersOnlyTheHeadingsShowAndThePrintEmptiesTheWorkTable)
{
    // A row from an earlier print, which must be gone afterwards even though there is no partner
    // to write in its place.
    platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('old')"));
    auto *w = testsupport::open<StatComp>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->FlexGrid1->rowCount(), 2);
    w->Command8->click();
    // An empty list still produces a report, one without rows, rather than no output at all.
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_TRUE(recorder.last().rows().empty());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report")).toInt(), 0);
}

} // namespace
