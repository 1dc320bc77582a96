// The date-range dialog Flaporan1 and its history reports, shown from the
// catalogue over the period 01/03/2024 to 03/03/2024, with the preview
// recorded.
#include "platform/database.h"
#include "platform/reportoutput.h"
#include "platform/reportspool.h"
#include "platform/windowregistry.h"
#include "reports/flaporan1.h"
#include "reports/laporan.h"
#include "reports/registration.h"
#include "reports/historyfixture.h"
#include "support/deskcommits.h"
#include "support/fixture.h"
#include "support/plans.h"
#include "support/windows.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using platform::windows;
using reports::Flaporan1;
using reports::Laporan;
using testsupport::texts;

namespace {

class DateRange : public testsupport::HistoryTest {
protected:
    // Shows the dialog from the catalogue for the code and sets the period.
    Flaporan1 *dialogFor(const char *code)
    {
        auto *catalogue = testsupport::open<Laporan>();
        catalogue->chooseReport(QString::fromLatin1(code));
        catalogue->Command1->click();
        auto *d = testsupport::find<Flaporan1>();
        if (d) {
            d->DTPicker1->setDate(QDate(2024, 3, 1));
            d->DTPicker2->setDate(QDate(2024, 3, 3));
        }
        return d;
    }

    QPushButton *shown(Flaporan1 *d) const { return onlyShown(d, d->Command2); }

    platform::ReportPages run(const char *code)
    {
        recorder.clear();
        Flaporan1 *d = dialogFor(code);
        if (!d)
            return {};
        QPushButton *b = shown(d);
        if (!b)
            return {};
        b->click();
        return recorder.outputs.empty() ? platform::ReportPages{} : recorder.last().paginate();
    }
};

TEST_F(DateRange, PickersKeepTheTextsAndTheCatalogueShowsOneButton)
{
    auto *d = testsupport::open<Flaporan1>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pilih Tanggal"));
    EXPECT_EQ(d->Text1->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(d->Text2->text(), QStringLiteral("15/03/2024"));
    for (QPushButton *b : d->findChildren<QPushButton *>())
        EXPECT_EQ(b->isHidden(), b != d->Command2) << b->objectName().toStdString();

    d->DTPicker2->setDate(QDate(2024, 3, 10));
    d->DTPicker1->setDate(QDate(2024, 3, 3));
    EXPECT_EQ(d->Text1->text(), QStringLiteral("03/03/2024"));
    EXPECT_EQ(d->Text2->text(), QStringLiteral("03/03/2024"));
    EXPECT_EQ(d->DTPicker2->date(), QDate(2024, 3, 3));
    d->DTPicker2->setDate(QDate(2024, 3, 1)); // before the first day: taken as it is
    EXPECT_EQ(d->Text2->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(d->Text1->text(), QStringLiteral("03/03/2024"));
    d->close();

    const struct {
        const char *code, *button, *prompt;
    } cases[] = {{"d3", "cmdFeed", "Pilih Tanggal CO"}, {"b14", "cmdTagHisTA", "Pilih Tanggal"},
                 {"a7", "Command10", "Pilih Tanggal"},  {"a8", "Command11", "Pilih Tanggal"},
                 {"b7", "Command3", "Pilih Tanggal"},   {"b11", "Command12", "Pilih Tanggal"}};
    for (const auto &c : cases) { // one after the other on the open dialog
        d = dialogFor(c.code);
        ASSERT_NE(d, nullptr) << c.code;
        ASSERT_NE(shown(d), nullptr) << c.code;
        EXPECT_EQ(shown(d)->objectName(), QString::fromLatin1(c.button)) << c.code;
        EXPECT_EQ(shown(d)->toolTip(), QStringLiteral(" Tombol untuk menampilkan laporan "));
        EXPECT_EQ(d->Label5->text(), QString::fromLatin1(c.prompt)) << c.code;
        EXPECT_TRUE(testsupport::find<Laporan>() != nullptr) << c.code;
    }
    d->Command2->click();
    EXPECT_EQ(testsupport::find<Flaporan1>(), nullptr);
}

TEST_F(DateRange, BillHistoryListsThePeriodsChargeLinesPerAccount)
{
    line("2024-02-29", "B0", "ROOM", 50000);
    line("2024-03-01", "B1", "ROOM", 100000);
    line("2024-03-01", "B2", "FB", 25000, "N", QStringLiteral("Y"));
    line("2024-03-02", "B3", "ROOM", 300000, "N", QStringLiteral("PACK"));
    line("2024-03-02", "B4", "LDRY", 12500, "Y"); // a payment is no charge
    line("2024-03-03", "B5", "ROOM", 150000);
    line("2024-03-04", "B6", "FB", 70000);
    const platform::ReportPages pages = run("b6");
    EXPECT_EQ(testsupport::find<Laporan>(), nullptr); // the catalogue closed
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LapTagihanKamHis"));
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"B1", "B5", "B2"}));
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"01/03/2024", "03/03/2024", "01/03/2024"}));
    EXPECT_EQ(texts(pages, "Text9"), QStringList({"ROOM", "FB"}));
    EXPECT_EQ(texts(pages, "Text7"), QStringList({"100,000", "150,000", "25,000"}));
    EXPECT_EQ(texts(pages, "Function1"), QStringList({"250,000", "25,000"}));
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"275,000"});
    EXPECT_EQ(texts(pages, "Label2"), QStringList{"HOTEL UJI"});
    EXPECT_EQ(texts(pages, "Label33"), QStringList{"01/03/2024"});
    EXPECT_EQ(texts(pages, "Label34"), QStringList{"03/03/2024"});
    EXPECT_TRUE(texts(pages, "Label26").isEmpty()); // no cashier on the all-cashier print
    EXPECT_TRUE(texts(pages, "Label28").isEmpty());
    const QString pdf = file(QStringLiteral("b6.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    EXPECT_GT(QFile(pdf).size(), 0);
}

TEST_F(DateRange, CashHistoryPrintsPaymentsWithTheirSignTurned)
{
    line("2024-03-01", "K1", "CASH", -121000, "Y");
    line("2024-03-02", "K2", "CASH", -79000, "Y", QStringLiteral("PACK")); // no package filter on cash
    line("2024-03-02", "K3", "CARD", -500000, "Y");
    line("2024-03-02", "B1", "ROOM", 100000);
    const platform::ReportPages pages = run("b7");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LaporanKasHis"));
    EXPECT_EQ(texts(pages, "Text7"), QStringList({"121,000", "79,000", "500,000"}));
    EXPECT_EQ(texts(pages, "Function1"), QStringList({"200,000", "500,000"}));
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"700,000"});
    EXPECT_EQ(texts(pages, "Label4"), QStringList{"Laporan Kas Harian"});
    const QString pdf = file(QStringLiteral("b7.pdf"));
    EXPECT_TRUE(recorder.last().writePdf(pdf));
}

TEST_F(DateRange, GuestAndReservationReportsSelectAndGroupAsTheyShould)
{
    // b14: one agent code under two names gives two groups; a line without
    // a stay in the history is left out.
    stay("T1", "2024-02-27", "2024-03-01", QStringLiteral("Ani"), QStringLiteral("Bagus sekali"), "TA1", "Alpha Tour");
    stay("T2", "2024-02-28", "2024-03-02", QStringLiteral("Budi"), QStringLiteral("ok"), "TA1", "Alpha Tours");
    stay("T3", "2024-02-25", "2024-03-02", QStringLiteral("Citra"), QVariant(), "TA2", "Beta");
    stay("T4", "2024-03-01", "2024-03-04", QStringLiteral("Dedi"), QStringLiteral("Kamar bersih"));
    line("2024-03-01", "B1", "ROOM", 100000, "N", QVariant(), "T1");
    line("2024-03-02", "B2", "ROOM", 200000, "N", QVariant(), "T2");
    line("2024-03-02", "B3", "FB", 30000, "N", QVariant(), "T1");
    line("2024-03-03", "B4", "ROOM", 40000, "N", QVariant(), "T9");
    platform::ReportPages pages = run("b14");
    EXPECT_EQ(texts(pages, "Text10"), QStringList({"Alpha Tour", "Alpha Tours"}));
    EXPECT_EQ(texts(pages, "Text9"), QStringList({"TA1", "TA1"}));
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"B1", "B3", "B2"}));
    EXPECT_EQ(texts(pages, "Function1"), QStringList({"130,000", "200,000"}));

    // d3: feedback longer than two characters, checked out in the period.
    pages = run("d3");
    EXPECT_EQ(recorder.last().name(), QStringLiteral("lapFeed"));
    EXPECT_EQ(texts(pages, "Text8"), QStringList{"Bagus sekali"});
    EXPECT_EQ(texts(pages, "Text1"), QStringList{"01/03/2024"});

    // a8: per check-out date, each group's guests by arrival.
    pages = run("a8");
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"02/03/2024", "01/03/2024"}));
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"Citra", "Budi", "Ani"}));
    EXPECT_EQ(texts(pages, "Text10"), QStringList({"25/02/2024", "28/02/2024", "27/02/2024"}));
    EXPECT_EQ(texts(pages, "Text11"), QStringList({"2", "2", "2"}));

    // a7: arrivals in the period, per status in order of first appearance.
    reservation("R1", "2024-03-01", "Open");
    reservation("R2", "2024-03-01", "Cancel");
    reservation("R3", "2024-03-03", "Open");
    reservation("R4", "2024-02-29", "Open");
    reservation("R5", "2024-03-04", "Cancel");
    pages = run("a7");
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LapReservasiHisSta"));
    EXPECT_EQ(texts(pages, "Text10"), QStringList({"Open", "Cancel"}));
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"R1", "R3", "R2"}));
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"01/03/2024", "03/03/2024", "01/03/2024"}));
}

TEST_F(DateRange, BillsPerTravelAgentFindEachLinesStayByIndex)
{
    // The month's lines come from the date index and each line's stay from
    // the stay-number index: no read of the whole archive, no index built
    // for the run.
    stay("T1", "2024-02-27", "2024-03-01", QStringLiteral("Ani"), QVariant(), "TA1", "Alpha Tour");
    line("2024-03-01", "B1", "ROOM", 100000, "N", QVariant(), "T1");
    line("2024-02-10", "B0", "ROOM", 100000, "N", QVariant(), "T1");
    platform::ReportPages pages;
    const QStringList reads = testsupport::wholeTableReads(db(), {QStringLiteral("tamuhis"), QStringLiteral("tagihanhis")},
                                                           [&] { pages = run("b14"); });
    EXPECT_TRUE(reads.isEmpty()) << qPrintable(reads.join(QLatin1Char('\n')));
    EXPECT_EQ(texts(pages, "Text3"), QStringList{"B1"});
}

TEST_F(DateRange, AnEmptyPeriodPreviewsNoRowsWithoutAMessage)
{
    line("2024-03-10", "B1", "ROOM", 100000);
    for (const char *code : {"b6", "b7", "b14", "d3", "a7", "a8", "a2", "a3", "a4", "a5", "a6", "b10"}) {
        const platform::ReportPages pages = run(code);
        ASSERT_EQ(recorder.outputs.size(), 1u) << code;
        EXPECT_TRUE(recorder.last().rows().empty()) << code;
        // Every report reads its rows in steps as it is shown: those whose
        // read order groups them, those grouped by one column of their table
        // through an index, and those put in order in a work table of their
        // own.
        const bool stepped = true;
        EXPECT_EQ(recorder.last().source() != nullptr, stepped) << code;
        EXPECT_EQ(texts(pages, "Label33"), QStringList{"01/03/2024"}) << code;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DateRange, TransactionsPerAccountNumbersTheLinesAndSplitsCashFromBills)
{
    for (int i = 0; i < 3; ++i)
        platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('earlier')"));
    line("2024-03-03", "B2", "ROOM", 150000);
    line("2024-03-01", "B1", "ROOM", 100000);
    line("2024-03-02", "K1", "CASH", -120000, "Y");
    line("2024-03-02", "B3", "FB", 30000, "N", QStringLiteral("Y"));
    line("2024-03-02", "B4", "FB", 20001, "N");
    line("2024-03-02", "B5", "FB", 99999, "N", QStringLiteral("PACK"));
    line("2024-03-05", "B6", "FB", 40000);
    platform::execSql(db(), QStringLiteral("UPDATE tagihanhis SET tax = 12345 WHERE nobill = 'B4'"));
    platform::ReportPages pages = run("b11");
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LapTransPerPos"));
    // The lines go into a work table of the report's own: the connection's
    // shared one keeps what it held.
    EXPECT_EQ(workRows(), 3);
    EXPECT_FALSE(testsupport::find<Flaporan1>()->P1->isVisible());
    EXPECT_TRUE(testsupport::find<Flaporan1>()->Command12->isEnabled());
    EXPECT_EQ(texts(pages, "Text12"), QStringList({"CASH", "FB", "ROOM"}));
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(texts(pages, "Text3"), QStringList({"K1", "B3", "B4", "B1", "B2"}));
    EXPECT_EQ(texts(pages, "Text2"), QStringList({"02/03/2024", "02/03/2024", "02/03/2024", "01/03/2024", "03/03/2024"}));
    EXPECT_EQ(texts(pages, "Function4"), QStringList({"-120,000", "50,001", "250,000"}));
    EXPECT_EQ(texts(pages, "Text11"), QStringList({"Y", "N", "N", "N", "N"}));
    // Sums over the period, two decimals: the total split into cash and bills.
    EXPECT_EQ(texts(pages, "Label26"), QStringList{"144,000.80"});
    EXPECT_EQ(texts(pages, "Label27"), QStringList{"16,001.23"}); // 16,000 + 1.2345 on the 20,001 line
    EXPECT_EQ(texts(pages, "Label11"), QStringList{"180,001.00"});
    EXPECT_EQ(texts(pages, "Label35"), QStringList{"-120,000.00"});
    EXPECT_EQ(texts(pages, "Label36"), QStringList{"300,001.00"});
    EXPECT_EQ(texts(pages, "Label33"), QStringList{"01/03/2024"});
    const QString pdf = file(QStringLiteral("b11.pdf"));
    EXPECT_TRUE(recorder.last().writePdf(pdf));

    // A period without lines: the message, the work table as it was.
    recorder.clear();
    auto *d = testsupport::find<Flaporan1>();
    d->DTPicker1->setDate(QDate(2024, 4, 1));
    d->Command12->click();
    EXPECT_EQ(messages.texts(), QStringList{" Tidak ada data..."});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(workRows(), 3);
}

// Cash is a line whose kas is exactly "Y": a lower-case "y" is a room bill.
TEST_F(DateRange, TransactionsPerAccountCountOnlyAnUpperCaseYAsCash)
{
    line("2024-03-02", "K1", "CASH", -120000, "Y");
    line("2024-03-02", "K2", "CASH", -5000, "y");
    line("2024-03-02", "B1", "ROOM", 100000);
    platform::ReportPages pages = run("b11");
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(texts(pages, "Label35"), QStringList{"-120,000.00"});
    EXPECT_EQ(texts(pages, "Label36"), QStringList{"95,000.00"});
}

TEST_F(DateRange, AFailedFillLeavesTheWorkTableAsItWasAndSaysSo)
{
    for (int i = 0; i < 3; ++i)
        platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('earlier')"));
    line("2024-03-01", "B1", "ROOM", 100000);
    line("2024-03-02", "B2", "ROOM", 200000);
    // The connection may attach no further file: the report's work table
    // cannot be made.
    QStringList attached;
    for (int i = 0; platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM pragma_database_list")).toInt() < 12;
         ++i) {
        attached << QStringLiteral("full%1").arg(i);
        platform::execSql(db(), QStringLiteral("ATTACH DATABASE ':memory:' AS ") + attached.last());
    }
    run("b11");
    for (const QString &name : attached)
        platform::execSql(db(), QStringLiteral("DETACH DATABASE ") + name);
    // The clerk is told why: too many reports are open.
    EXPECT_EQ(messages.texts(), QStringList{platform::TooManyReportsText});
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(workRows(), 3);
    auto *d = testsupport::find<Flaporan1>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->P1->isHidden());
    EXPECT_TRUE(d->Command12->isEnabled());
    EXPECT_TRUE(d->Command2->isEnabled());
}

} // namespace

// A report of more rows than one step reads them in several statements,
// holding nothing between two: another desk that will not wait commits at
// the start of every later step, and none is refused.
TEST_F(DateRange, AnotherDeskCommitsWhileALongReportIsRead)
{
    // 2,100 stays checked out on one day with a charge and a payment each,
    // and 2,100 reservations arriving that day.
    platform::execSql(db(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2100) "
        "INSERT INTO tamuhis (notamu, nama, tanggal_CI, Tanggal_CO, notagihan, lama, feedback, idtravel, namatravel, "
        "kelamin, nokamar, waktuCO) SELECT 'T' || i, 'Tamu ' || i, '2024-02-28', '2024-03-02', 'TG-T' || i, 3, "
        "'baik sekali', 'TA1', 'Alpha Tour', 'L', 100 + i % 50, '12:00:00' FROM n"));
    for (const char *kas : {"N", "Y"})
        platform::execSql(db(), QStringLiteral("INSERT INTO tagihanhis (tanggal, nobill, notagihan, notamu, dept, jumlah, tax, service, "
                            "TOTAL, saldo, kasir, jam, kas) SELECT '2024-03-02', 'B' || id, notagihan, notamu, "
                            "'ROOM', 80000, 10000, 10000, 100000, 100000, '07', '10:00:00', '%1' FROM tamuhis")
                 .arg(QLatin1String(kas)));
    platform::execSql(db(), QStringLiteral("INSERT INTO reservasihis (norsv, nama, tanggal_CI, Tanggal_CO, Status, pax) "
                        "SELECT 'R' || id, nama, '2024-03-02', '2024-03-04', 'Check In', 2 FROM tamuhis"));

    for (const char *code : {"b6", "b7", "b14", "b10", "b11", "d3", "a8", "a2", "a7"}) {
        // Every step after the first.
        int steps = 0;
        platform::ReportPages pages;
        const testsupport::DeskCommits desk = testsupport::commitsBetweenStatements(
            db(), [&](const QByteArray &sql) { return sql.contains("LIMIT ?") && ++steps > 1; },
            [&] { pages = run(code); });
        ASSERT_TRUE(desk.traced) << code;
        ASSERT_EQ(recorder.outputs.size(), 1u) << code;
        EXPECT_GT(pages.pageCount, 1) << code;
        EXPECT_GE(desk.committed, 1) << code << ": read in one statement";
        EXPECT_EQ(desk.refused, 0) << code;
    }
}
