// The printed lists behind the status board's counter boxes, clicked on the
// board: what each lists, the empty counter, and the failure text.
#include "statistics/drilldown.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "statistics/registration.h"
#include "statistics/statistik.h"
#include "support/fixture.h"
#include "support/windows.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using statistics::statistik;

namespace {

const QString NoData = QStringLiteral(" Tidak ada data...");
const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

class DrillDown : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(platform::windows());
        for (const char *table : {"reservasi", "tamu", "kamar"})
            platform::execSql(db(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        board = testsupport::open<statistik>();
        messages.clear();
    }

    void reservation(const char *norsv, const char *status, const char *checkedIn, const QDate &arrival,
                     const QDate &taken = QDate(2024, 3, 1))
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO reservasi (norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs,"
                                         " nokamar, Status, Status_CI, pax) VALUES (?, ?, ?, ?, ?, '101', ?, ?, 2)"),
                          {QString::fromLatin1(norsv), QStringLiteral("Guest ") + QString::fromLatin1(norsv),
                           platform::sqlDate(arrival), platform::sqlDate(arrival.addDays(2)),
                           platform::sqlDate(taken), QString::fromLatin1(status), QString::fromLatin1(checkedIn)});
    }

    void earlierReport(int rows)
    {
        QList<core::ReportWorkRow> work;
        for (int i = 0; i < rows; ++i)
            work << core::ReportWorkRow{{QStringLiteral("old")}, {}};
        core::FillReportWorkTable(db(), work);
    }

    // Clicks the box showing `text`.
    void click(QLineEdit *box, const char *text)
    {
        recorder.clear();
        messages.clear();
        box->setText(QString::fromLatin1(text));
        QTest::mouseClick(box, Qt::LeftButton);
    }

    QStringList printed(const char *control) const
    {
        QStringList out;
        for (const platform::PlacedItem &i : recorder.last().paginate().itemsOf(QString::fromLatin1(control)))
            out << i.text;
        return out;
    }

    QString hotelName() const
    {
        platform::Sql q(db(), QStringLiteral("SELECT nama FROM hotelid"));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    }

    statistik *board = nullptr;
    platform::ReportRecorder recorder;
};

const QDate Today(2024, 3, 15);

TEST_F(DrillDown, OnlyTheExactZeroStopsAList)
{
    earlierReport(5);
    reservation("R1", "Confirmed", "Y", Today);
    click(board->Text10, "0");
    EXPECT_EQ(messages.texts(), QStringList{NoData});
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(core::ReadReportWorkTable(db()).size(), 5);

    for (const char *text : {"000", " 0", "-"}) {
        click(board->Text10, text);
        EXPECT_TRUE(messages.texts().isEmpty()) << text;
        ASSERT_EQ(recorder.outputs.size(), 1u) << text;
        EXPECT_EQ(printed("Text2"), QStringList{"R1"}) << text;
    }
}

TEST_F(DrillDown, CheckedInAndWalkInListsReplaceTheEarlierReport)
{
    earlierReport(5);
    reservation("R1", "Confirmed", "Y", Today);
    reservation("R2", "Walk In", "Y", Today);
    reservation("R3", "Deposit", "Y", QDate(2024, 3, 11));
    reservation("R4", "Walk In", "N", Today);
    reservation("R5", "Confirmed", "N", Today);

    click(board->Text10, "3");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(printed("Text1"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(printed("Text2"), QStringList({"R1", "R2", "R3"}));
    EXPECT_EQ(printed("Label12"), QStringList{"Check In hari ini"});
    EXPECT_EQ(printed("Label2"), QStringList{hotelName()});
    EXPECT_EQ(core::ReadReportWorkTable(db()).size(), 3);
    EXPECT_FALSE(board->P1->isVisible());

    click(board->Text12, "1");
    EXPECT_EQ(printed("Text2"), QStringList{"R2"});
    EXPECT_EQ(printed("Label12"), QStringList{"Walk In"});
}

TEST_F(DrillDown, ReservationListsSelectAsTheirCounters)
{
    reservation("OPEN", "Open", "N", Today, Today);
    reservation("CONF", "Confirmed", "N", Today);
    reservation("CONF-IN", "Confirmed", "Y", Today);
    reservation("CONF-LATER", "Confirmed", "N", Today.addDays(1), Today);
    reservation("DEP", "Deposit", "N", Today);
    reservation("CXL", "Cancel", "N", Today);
    struct Case {
        QLineEdit *statistik::*box;
        QStringList listed;
        const char *title;
    } cases[] = {
        {&statistik::Text8, {"OPEN", "CONF-LATER"}, "Reservation made"},
        {&statistik::Text27, {"OPEN"}, "Expected Arrival - Tentative"},
        {&statistik::Text30, {"CONF"}, "Expected Arrival - Confirmed"},
        {&statistik::Text34, {"DEP"}, "Expected Arrival - Deposit"},
        {&statistik::Text13, {"CXL"}, "Canceled Reservation"},
    };
    for (const Case &c : cases) {
        click(board->*c.box, "1");
        ASSERT_EQ(recorder.outputs.size(), 1u) << c.title;
        EXPECT_EQ(printed("Text2"), c.listed) << c.title;
        EXPECT_EQ(printed("Label12"), QStringList{c.title});
    }
}

TEST_F(DrillDown, AListWhoseRowsAreGonePreviewsEmpty)
{
    earlierReport(2);
    click(board->Text30, "4");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(printed("Text2").isEmpty());
    EXPECT_TRUE(core::ReadReportWorkTable(db()).isEmpty());
}

TEST_F(DrillDown, ALogoThatDoesNotLoadStopsAReservationList)
{
    reservation("R1", "Confirmed", "Y", Today);
    platform::execSql(db(), QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'"));
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {file(QStringLiteral("missing.png"))});
    for (QLineEdit *box : {board->Text10, board->Text8}) {
        click(box, "1");
        EXPECT_EQ(messages.texts(), QStringList{PreviewFailed}) << box->objectName().toStdString();
        EXPECT_TRUE(recorder.outputs.empty());
        EXPECT_FALSE(board->P1->isVisible());
    }
}

} // namespace
