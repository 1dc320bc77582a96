// The history reports that print their rows in an order no index of the
// history tables gives (the room bills per stay b10 and per group b12, the
// bills per travel agent b14) read them from a scratch work table in short
// steps. Their pages must be the pages the rows read whole into memory,
// put in order and regrouped there, gave: the same rows in the same groups
// and order, the same sums and page breaks, on a fixture of ties, nulls,
// case variants, lines outside the period and groups across pages.
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/laidoutreport.h"
#include "platform/report.h"
#include "platform/twips.h"
#include "reports/historyfixture.h"
#include "reports/historylayouts.h"
#include "reports/historyreports.h"
#include "core/reportwork.h"
#include "platform/dates.h"
#include "records/reportframe.h"

#include "support/deskcommits.h"

#include <QProgressBar>

#include <algorithm>
#include <functional>

using reports::DateRangeReport;

namespace {

class HistoryRegroup : public testsupport::HistoryTest {
protected:
    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("01/03/2024"),
                                 QStringLiteral("03/03/2024")};

    // The transactions per account as its print opens them from a source;
    // null when it opens nothing or no such report.
    const platform::Report *printTransactions()
    {
        QProgressBar bar;
        recorder.clear();
        if (!reports::PrintTransactionsPerAccount(nullptr, &bar, period) || recorder.outputs.size() != 1u)
            return nullptr;
        return recorder.last().source() ? &recorder.last() : nullptr;
    }

    // Page 1 is laid out while rows are still to come in; they all are
    // once the rest is laid out.
    static void expectPage1BeforeTheRest(const platform::Report &stepped)
    {
        const platform::LaidOutReport laid =
            platform::beginLayOut(stepped, stepped.paper().size(QPageSize::Point) * double(platform::TwipsPerPoint));
        EXPECT_GE(laid.pageCount(), 1);
        EXPECT_FALSE(stepped.source()->grown());
        laid.finish();
        EXPECT_TRUE(stepped.source()->grown());
    }

    // The source's rows, each as its values' texts, read in steps of
    // `stepRows` rows (each step starting after the last row of the one
    // before, ties and nulls included).
    static QStringList sourceRows(const platform::Report &report, int stepRows)
    {
        QStringList out;
        const std::unique_ptr<platform::ReportSource::Reading> reading = report.source()->read({}, 0, stepRows);
        while (reading->next()) {
            QStringList cells;
            const platform::ReportRow &row = reading->row();
            for (std::size_t c = 0; c < row.columnNames()->size(); ++c)
                cells << row.at(int(c)).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The report as the rows read whole, put in order and grouped in memory
    // print it.
    platform::Report inMemory(platform::ReportLayout layout, platform::SteppedQuery query, const QStringList &by,
                              const QStringList &printOrder)
    {
        platform::Report report(std::move(layout));
        report.setRows(reports::historyRows(db(), std::move(query), by, report.layout().boundFields(), printOrder));
        reports::stampHistory(db(), report, period);
        return report;
    }

    // The bills per travel agent as the lines read whole and regrouped in
    // memory print them.
    platform::Report agentLinesInMemory()
    {
        return inMemory(reports::layouts::LapTagihanKamHisPerTA(),
                        {QStringLiteral("tamuhis.idtravel AS idTravel, tamuhis.namatravel AS namaTravel, tagihanhis.*"),
                         QStringLiteral("tagihanhis INNER JOIN tamuhis ON tagihanhis.notamu = tamuhis.notamu"),
                         QStringLiteral("tagihanhis.kas = 'N' AND (tagihanhis.paket <> 'PACK' OR tagihanhis.paket IS NULL) "
                                        "AND tagihanhis.tanggal BETWEEN ? AND ?"),
                         {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-03")},
                         {QStringLiteral("tagihanhis.tanggal"), QStringLiteral("tagihanhis.nobill"),
                          QStringLiteral("tagihanhis.ID"), QStringLiteral("tamuhis.id")},
                         {}},
                        {QStringLiteral("idTravel"), QStringLiteral("namaTravel")}, {});
    }

    platform::SteppedQuery stayLines(const QString &also, QVariantList values) const
    {
        values << QStringLiteral("2024-03-01") << QStringLiteral("2024-03-03");
        return {QStringLiteral("tamuhis.nokamar, tamuhis.notagihan, tamuhis.nama, tamuhis.grup, tamuhis.tanggal_CI, "
                               "tamuhis.Tanggal_CO AS tanggal_CO, tamuhis.waktuCO, tamuhis.lama, tagihanhis.tanggal, "
                               "tagihanhis.nobill, tagihanhis.dept, tagihanhis.keterangan, tagihanhis.TOTAL AS total, "
                               "tagihanhis.saldo, tagihanhis.jam, tagihanhis.paket"),
                QStringLiteral("tamuhis INNER JOIN tagihanhis ON tamuhis.notagihan = tagihanhis.notagihan"),
                also + QStringLiteral("tamuhis.Tanggal_CO BETWEEN ? AND ? AND tagihanhis.nobill <> 'PACK'"),
                values,
                stayOrder(),
                {}};
    }

    // The stays in the order of their grouping columns' exact text, then
    // by stay; a stay's lines by date, time and line.
    static QStringList stayOrder()
    {
        QStringList order;
        for (const QString &c : stayKey())
            order << QStringLiteral("COALESCE(CAST(tamuhis.%1 AS TEXT), '')").arg(c);
        return order << QStringLiteral("tamuhis.id") << QStringLiteral("tagihanhis.tanggal")
                     << QStringLiteral("tagihanhis.jam") << QStringLiteral("tagihanhis.ID");
    }

    static QStringList stayKey()
    {
        return {QStringLiteral("tanggal_CO"), QStringLiteral("waktuCO"),    QStringLiteral("nokamar"),
                QStringLiteral("notagihan"),  QStringLiteral("nama"),       QStringLiteral("tanggal_CI"),
                QStringLiteral("lama")};
    }

    // Stays checked out in and around the period, of two groups, whose
    // lines tie on date and time across stays, lack a date or a time, lie
    // before the period, and fill more than a page in one stay.
    void staysAndLines()
    {
        add(Stay{"T1", "2024-02-27", "2024-03-03", QStringLiteral("Ani"), {}, "", "", "Alpha", 3, "101"});
        add(Stay{"T2", "2024-02-28", "2024-03-01", QStringLiteral("Budi"), {}, "", "", "alpha", 2, "102"});
        add(Stay{"T3", "2024-03-01", "2024-03-02", QStringLiteral("Citra"), {}, "", "", "Alpha", 1, "103"});
        add(Stay{"T4", "2024-03-01", "2024-03-03", QStringLiteral("Dedi")}); // no lines
        add(Stay{"T5", "2024-02-20", "2024-02-29", QStringLiteral("Eko")});  // checked out before
        add(Stay{"T6", "2024-03-02", "2024-03-02", QStringLiteral("Fajar"), {}, "", "", "Alpha", 0, "104"});
        add(Stay{"T7", "2024-03-01", "2024-03-03", QStringLiteral("Gita"), {}, "", "", "", 2, "105"});
        // T7's folio in other letters: the join finds T6's lines for it too.
        platform::execSql(db(), QStringLiteral("UPDATE tamuhis SET notagihan = 'tg-t6' WHERE notamu = 'T7'"));
        add(Line{"2024-02-27", "B1", "ROOM", 100000, "N", {}, "T1", "07", "14:00:00"});
        add(Line{"2024-02-27", "B2", "FB", 20000, "N", {}, "T1", "07", "09:00:00"});
        add(Line{"2024-02-27", "B3", "FB", 30000, "N", {}, "T2", "07", "09:00:00"}); // ties with B2
        add(Line{"2024-02-27", "B4", "FB", 40000, "N", {}, "T3", "07", "09:00:00"});
        add(Line{"2024-03-01", "pack", "ROOM", 200000, "N", {}, "T1"}); // left out, as 'PACK'
        add(Line{"2024-03-01", "B5", "PKG", 300000, "N", QStringLiteral("PACK"), "T1"});
        add(Line{"2024-03-03", "K1", "CASH", -500000, "Y", {}, "T1"});
        add(Line{"2024-02-19", "E1", "ROOM", 90000, "N", {}, "T5"});
        for (int i = 0; i < 70; ++i) {
            const QByteArray bill = "S" + QByteArray::number(100 + i);
            add(Line{i % 3 ? "2024-03-02" : "2024-03-01", bill.constData(), i % 2 ? "ROOM" : "FB", 1000 + i, "N", {},
                     "T6", "07", i % 5 ? "08:00:00" : "07:00:00"});
        }
        add(Line{"2024-02-27", "B6", "FB", 50000, "N", {}, "T3", "07", "09:00:00"}); // ties with B2 and B3
        platform::execSql(db(), QStringLiteral("UPDATE tagihanhis SET tanggal = NULL WHERE nobill = 'B6'"));
        platform::execSql(db(), QStringLiteral("UPDATE tagihanhis SET jam = NULL WHERE nobill = 'B4'"));
    }
};

TEST_F(HistoryRegroup, RoomBillsPrintAsTheRowsRegroupedInMemoryDid)
{
    staysAndLines();
    const platform::Report stepped = reports::dateRangeReport(db(), DateRangeReport::RoomBills, period);
    ASSERT_NE(stepped.source(), nullptr);
    const platform::Report whole =
        inMemory(reports::layouts::HisTagKamar(), stayLines(QString(), {}), stayKey(), {});
    const QStringList expected = placed(whole);
    EXPECT_GT(whole.paginate().pageCount, 2);
    EXPECT_EQ(placed(stepped), expected);
    // Read a row a step: none skipped or read twice.
    EXPECT_EQ(sourceRows(stepped, 1), sourceRows(stepped, 2000));
    EXPECT_EQ(int(sourceRows(stepped, 1).size()), int(whole.rows().size()));

    // One group's stays (its name compared as the column compares it).
    for (const QString &group : {QStringLiteral("Alpha"), QStringLiteral("Nobody"), QString()}) {
        platform::Report grouped = reports::groupBillsReport(db(), period, group);
        platform::Report groupedWhole = inMemory(
            reports::layouts::HisTagKamar(),
            stayLines(QStringLiteral("tamuhis.Grup = ? AND "), {group}),
            stayKey(), {});
        for (platform::Report *r : {&grouped, &groupedWhole}) {
            r->setVisible(QStringLiteral("Label26"), true);
            r->setVisible(QStringLiteral("Label27"), true);
            r->setCaption(QStringLiteral("Label27"), group);
        }
        EXPECT_EQ(placed(grouped), placed(groupedWhole)) << qPrintable(group);
    }
}

TEST_F(HistoryRegroup, BillsPerTravelAgentPrintAsTheRowsRegroupedInMemoryDid)
{
    // Agents told apart by their exact texts, an empty one and none alike;
    // a guest of two stays whose lines print under each; agents whose first
    // line comes late in the period.
    add(Stay{"G1", "2024-02-27", "2024-03-01", QStringLiteral("Ani"), {}, "TA1", "Alpha Tour"});
    add(Stay{"G2", "2024-02-27", "2024-03-02", QStringLiteral("Budi"), {}, "TA1", "alpha tour"});
    add(Stay{"G3", "2024-02-27", "2024-03-02", QStringLiteral("Citra")});
    add(Stay{"G4", "2024-02-27", "2024-03-03", QStringLiteral("Dedi"), {}, "TA2", "Beta"});
    add(Stay{"G4", "2024-01-10", "2024-01-12", QStringLiteral("Dedi"), {}, "TA3", "Gamma"});
    add(Stay{"G5", "2024-02-27", "2024-03-03", QStringLiteral("Eko")});
    platform::execSql(db(), QStringLiteral("UPDATE tamuhis SET idtravel = NULL, namatravel = NULL WHERE notamu = 'G5'"));
    const char *guests[] = {"G1", "G2", "G3", "G4", "G5"};
    for (int i = 0; i < 90; ++i) {
        const QByteArray bill = "N" + QByteArray::number(i % 7);
        const char *day = i < 30 ? "2024-03-01" : i < 60 ? "2024-03-02" : "2024-03-03";
        add(Line{day, bill.constData(), "ROOM", 1000 + i, i % 11 == 0 ? "Y" : "N",
                 i % 13 == 0 ? QVariant(QStringLiteral("pack")) : QVariant(), guests[i < 80 ? i % 4 : 4]});
    }
    add(Line{"2024-02-29", "X1", "ROOM", 5000, "N", {}, "G5"}); // before the period
    add(Line{"2024-03-03", "Z9", "ROOM", 7000, "N", {}, "G5"});
    // Lines without a bill number and with an empty one, an agent's day
    // holding both: those without come first.
    platform::execSql(db(), QStringLiteral("UPDATE tagihanhis SET nobill = NULL WHERE nobill = 'N3'"));
    platform::execSql(db(), QStringLiteral("UPDATE tagihanhis SET nobill = '' WHERE nobill = 'N5'"));

    const platform::Report stepped = reports::dateRangeReport(db(), DateRangeReport::BillsPerTravelAgent, period);
    ASSERT_NE(stepped.source(), nullptr);
    const platform::Report whole = agentLinesInMemory();
    EXPECT_GT(whole.paginate().pageCount, 1);
    EXPECT_EQ(placed(stepped), placed(whole));
    EXPECT_EQ(sourceRows(stepped, 1), sourceRows(stepped, 2000));
    EXPECT_EQ(int(sourceRows(stepped, 1).size()), int(whole.rows().size()));
}

// Page 1 of the bills per travel agent waits only for the lines it shows:
// the first agent's lines of the first day fill it, the lines after the
// first copy statement's are copied as the rest is laid out, and the first
// agent's later lines still print under it, ahead of the agents that come
// later.
TEST_F(HistoryRegroup, BillsPerTravelAgentLayOutPage1BeforeTheLaterLinesAreCopied)
{
    add(Stay{"G1", "2024-02-27", "2024-03-03", QStringLiteral("Ani"), {}, "TA1", "Alpha Tour"});
    add(Stay{"G2", "2024-02-27", "2024-03-03", QStringLiteral("Budi"), {}, "TA2", "Beta"});
    platform::Transaction t(db());
    for (int i = 0; i < 300 + reports::LinesCopiedAStatement; ++i)
        add(Line{i < 300 ? "2024-03-01" : "2024-03-02", "N1", "ROOM", 1000 + i, "N", {}, "G1"});
    add(Line{"2024-03-02", "N2", "ROOM", 2000, "N", {}, "G2"});
    add(Line{"2024-03-03", "N3", "ROOM", 3000, "N", {}, "G1"});
    t.commit();
    const platform::Report stepped = reports::dateRangeReport(db(), DateRangeReport::BillsPerTravelAgent, period);
    ASSERT_NE(stepped.source(), nullptr);
    expectPage1BeforeTheRest(stepped);
    EXPECT_EQ(placed(stepped), placed(agentLinesInMemory()));
}

// A copy statement takes a bounded count of rows, a line once for each
// stay of its guest: where the count ends inside a line's stays, that line
// is taken whole by the next statement, and a line of more stays than a
// statement takes is taken whole on its own. No stay is lost or printed
// twice.
TEST_F(HistoryRegroup, BillsPerTravelAgentTakeEveryStayOfALineACopyStatementEndsIn)
{
    const int full = reports::LinesCopiedAStatement;
    add(Stay{"G1", "2024-02-27", "2024-03-03", QStringLiteral("Ani"), {}, "TA1", "Alpha Tour"});
    add(Stay{"G2", "2024-02-27", "2024-03-01", QStringLiteral("Budi"), {}, "TA2", "Beta"});
    add(Stay{"G2", "2024-01-02", "2024-01-05", QStringLiteral("Budi"), {}, "TA3", "Gamma"});
    platform::execSql(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                           "INSERT INTO tamuhis (notamu, nama, tanggal_CI, Tanggal_CO, notagihan, "
                                           "idtravel, namatravel) SELECT 'GM', 'Many', '2023-01-01', '2023-01-02', "
                                           "'TG-GM' || i, 'TM' || (i % 3), 'Many ' || (i % 3) FROM n"),
                      {full + 1});
    {
        platform::Transaction t(db());
        // The first statement ends at the first of G2's two stays; the next
        // one inside GM's many.
        platform::execSql(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                               "INSERT INTO tagihanhis (tanggal, nobill, notagihan, notamu, dept, "
                                               "keterangan, TOTAL, kasir, jam, kas) SELECT '2024-03-01', 'A' || i, "
                                               "'TG-G1', 'G1', 'ROOM', '', 1000, '07', '10:00:00', 'N' FROM n"),
                          {full - 1});
        add(Line{"2024-03-01", "B1", "ROOM", 2000, "N", {}, "G2"});
        add(Line{"2024-03-02", "C1", "ROOM", 3000, "N", {}, "GM"});
        add(Line{"2024-03-02", "C2", "ROOM", 4000, "N", {}, "G2"});
        add(Line{"2024-03-03", "D1", "ROOM", 5000, "N", {}, "G1"});
        t.commit();
    }
    const platform::Report stepped = reports::dateRangeReport(db(), DateRangeReport::BillsPerTravelAgent, period);
    ASSERT_NE(stepped.source(), nullptr);
    // G1's lines once each, G2's under each of its two stays, GM's under
    // each of its many.
    EXPECT_EQ(int(sourceRows(stepped, 5000).size()), (full - 1) + 2 + (full + 1) + 2 + 1);
    EXPECT_EQ(placed(stepped), placed(agentLinesInMemory()));
}

// The room bills lay out page 1 from the first check-out days; the stays
// of the later days are numbered as the rest is laid out, and print after.
TEST_F(HistoryRegroup, RoomBillsLayOutPage1BeforeTheLaterDaysAreCopied)
{
    add(Stay{"S1", "2024-02-27", "2024-03-01", QStringLiteral("Ani"), {}, "", "", "", 3, "101"});
    {
        // More lines than a step reads, so page 1 is laid out before the
        // first day's lines are all read.
        platform::Transaction t(db());
        for (int i = 0; i < 2500; ++i)
            add(Line{"2024-02-28", "N1", "ROOM", 1000 + i, "N", {}, "S1"});
        t.commit();
    }
    // More stays the next day than a statement numbers, then one more.
    platform::execSql(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                                           "INSERT INTO tamuhis (notamu, nama, tanggal_CI, Tanggal_CO, notagihan, "
                                           "nokamar, waktuCO, lama) SELECT 'M' || i, 'Many', '2024-03-01', '2024-03-02', "
                                           "'tg-m' || i, '201', '12:00:00', 1 FROM n"));
    add(Stay{"S2", "2024-03-02", "2024-03-03", QStringLiteral("Budi"), {}, "", "", "", 1, "102"});
    add(Line{"2024-03-01", "N2", "ROOM", 2000, "N", {}, "S2"});
    const platform::Report stepped = reports::dateRangeReport(db(), DateRangeReport::RoomBills, period);
    ASSERT_NE(stepped.source(), nullptr);
    expectPage1BeforeTheRest(stepped);
    const QStringList expected =
        placed(inMemory(reports::layouts::HisTagKamar(), stayLines(QString(), {}), stayKey(), {}));
    EXPECT_EQ(placed(stepped), expected);
    EXPECT_EQ(expected.filter(QStringLiteral("Budi")).size(), 1);
}

// A group's room bills walk the check-out days of that group alone: the
// other groups' stays cost no statement.
TEST_F(HistoryRegroup, AGroupsRoomBillsCopyOnlyTheGroupsCheckOutDays)
{
    add(Stay{"A1", "2024-02-27", "2024-03-02", QStringLiteral("Ani"), {}, "", "", "Alpha"});
    add(Line{"2024-03-01", "N1", "ROOM", 1000, "N", {}, "A1"});
    // More stays of another group the day before than a statement copies.
    platform::execSql(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                                           "INSERT INTO tamuhis (notamu, nama, tanggal_CI, Tanggal_CO, notagihan, Grup, "
                                           "nokamar, waktuCO, lama) SELECT 'B' || i, 'Budi', '2024-02-28', '2024-03-01', "
                                           "'tg-b' || i, 'Beta', '201', '12:00:00', 1 FROM n"));
    int copies = 0;
    const auto atStatement = [](unsigned, void *context, void *statement, void *) {
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        if (sql && QByteArray(sql).startsWith("INSERT INTO") && QByteArray(sql).contains("tamuhis.Grup"))
            ++*static_cast<int *>(context);
        return 0;
    };
    sqlite3 *handle = platform::sqliteHandle(db());
    ASSERT_TRUE(handle);
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, atStatement, &copies);
    const platform::Report report = reports::groupBillsReport(db(), period, QStringLiteral("Alpha"));
    EXPECT_EQ(sourceRows(report, 2000).size(), 1);
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    EXPECT_EQ(copies, 1);
}

// The work tables are the report's own: not in the hotel file, and gone
// with the report.
TEST_F(HistoryRegroup, TheWorkTablesLeaveWithTheReport)
{
    staysAndLines();
    const auto attached = [&] {
        QStringList names;
        for (const QVariantList &row : platform::queryRows(db(), QStringLiteral("PRAGMA database_list")).data)
            names << row.value(1).toString();
        return names;
    };
    {
        const platform::Report report = reports::dateRangeReport(db(), DateRangeReport::RoomBills, period);
        EXPECT_EQ(attached().size(), 3);
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                                           "('stays', 'placed', 'lines', 'agents')"))
                      .toInt(),
                  0);
    }
    EXPECT_EQ(attached(), QStringList({QStringLiteral("main"), QStringLiteral("temp")}));
}

} // namespace

namespace {

// Transactions per revenue account (b11) against the lines sorted whole
// in memory by account and line number without regard to case, numbered,
// then regrouped by the account's exact text.
TEST_F(HistoryRegroup, TransactionsPerAccountPrintAsTheLinesSortedInMemoryDid)
{
    const char *depts[] = {"FB", "fb", "ROOM", "Fb", "CASH", "room", ""};
    for (int i = 0; i < 120; ++i) {
        const QByteArray bill = (i % 4 ? "B" : "b") + QByteArray::number(i % 9);
        add(Line{i % 3 == 0 ? "2024-03-01" : i % 3 == 1 ? "2024-03-02" : "2024-03-03", bill.constData(), depts[i % 7],
                 1000 + i, i % 10 == 0 ? "Y" : "N", i % 17 == 0 ? QVariant(QStringLiteral("PACK")) : QVariant()});
    }
    add(Line{"2024-02-29", "B1", "FB", 5000}); // before the period
    add(Line{"2024-03-02", "N1", "FB", 7000});
    platform::execSql(db(), QStringLiteral("UPDATE tagihanhis SET dept = NULL WHERE nobill = 'N1'"));

    const platform::Report *printed = printTransactions();
    ASSERT_NE(printed, nullptr);
    const platform::Report &stepped = *printed;

    platform::Report whole(reports::layouts::LapTransPerPos());
    whole.setRows(transactionRowsInMemory(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-03")));
    records::stampReport(db(), whole, records::OnFailure::Stop);
    whole.setCaption(QStringLiteral("Label33"), period.fromText);
    whole.setCaption(QStringLiteral("Label34"), period.toText);
    EXPECT_GT(whole.paginate().pageCount, 2);
    EXPECT_EQ(placed(stepped), placed(whole));
    EXPECT_EQ(sourceRows(stepped, 1), sourceRows(stepped, 2000));
    EXPECT_EQ(int(sourceRows(stepped, 1).size()), int(whole.rows().size()));
}

// Page 1 of the transactions per account waits for the first accounts'
// lines alone: a later account is numbered as the rest is laid out.
TEST_F(HistoryRegroup, TransactionsPerAccountLayOutPage1BeforeTheLaterAccountsAreNumbered)
{
    {
        platform::Transaction t(db());
        for (int i = 0; i < 300; ++i)
            add(Line{"2024-03-02", "B1", "ADM", 1000 + i});
        t.commit();
    }
    add(Line{"2024-03-01", "B2", "ROOM", 5000});
    const platform::Report *printed = printTransactions();
    ASSERT_NE(printed, nullptr);
    const platform::Report &stepped = *printed;
    expectPage1BeforeTheRest(stepped);
    const platform::ReportPages pages = stepped.paginate();
    const auto texts = [&](const char *control) {
        QStringList out;
        for (const platform::PlacedItem &i : pages.items)
            if (i.control == QLatin1String(control))
                out << i.text;
        return out;
    };
    EXPECT_EQ(texts("Text12"), QStringList({"ADM", "ROOM"}));
    EXPECT_EQ(texts("Text1").last(), QStringLiteral("301"));
    EXPECT_EQ(texts("Label11"), QStringList{"349,850.00"}); // 300 x 1,000 + 44,850 + 5,000
}

} // namespace

namespace {

// The copy into the work tables goes in short statements (a bounded count
// of lines, whole days of about a thousand stays, an account's whole days
// of many index entries) with no transaction around them: another desk that will
// not wait commits at the start of every statement the report runs, and
// none is refused.
TEST_F(HistoryRegroup, AnotherDeskCommitsBetweenEveryStatementOfTheCopy)
{
    staysAndLines();
    // Stays enough for a copy of the stays to take more than one statement.
    platform::execSql(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                                           "INSERT INTO tamuhis (notamu, nama, tanggal_CI, Tanggal_CO, notagihan, Grup, "
                                           "nokamar, waktuCO, lama) SELECT 'M' || i, 'Many', '2024-03-01', '2024-03-02', "
                                           "'tg-m' || i, 'Alpha', '201', '12:00:00', 1 FROM n"));
    // Lines enough for a copy of the lines to take more than one statement:
    // package components of no stay, which only that copy reads.
    platform::execSql(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                           "INSERT INTO tagihanhis (tanggal, nobill, notagihan, notamu, dept, kas, paket) "
                                           "SELECT '2024-03-02', 'P' || i, 'tg-none', 'none', 'ROOM', 'N', 'PACK' FROM n"),
                      {reports::LinesCopiedAStatement + 100});
    const std::function<void()> reports[] = {
        [&] { reports::dateRangeReport(db(), DateRangeReport::RoomBills, period).paginate(); },
        [&] { reports::dateRangeReport(db(), DateRangeReport::BillsPerTravelAgent, period).paginate(); },
        [&] { reports::groupBillsReport(db(), period, QStringLiteral("Alpha")).paginate(); },
        [&] {
            QProgressBar bar;
            ASSERT_TRUE(reports::PrintTransactionsPerAccount(nullptr, &bar, period));
            recorder.last().paginate();
        },
    };
    int n = 0;
    for (const auto &report : reports) {
        const testsupport::DeskCommits desk = testsupport::commitsBetweenStatements(
            db(), [](const QByteArray &sql) { return sql.contains("tagihanhis") || sql.contains("tamuhis"); }, report);
        ASSERT_TRUE(desk.traced);
        const auto copies = std::count_if(desk.statements.begin(), desk.statements.end(),
                                          [](const QByteArray &sql) { return sql.startsWith("INSERT INTO"); });
        EXPECT_GE(copies, 2) << n << ": the period copied in one statement";
        // b14 reads its lines back from the scratch file alone: the desk
        // commits before each of its copy's statements.
        if (n == 1)
            EXPECT_GE(desk.committed, copies) << n;
        else
            EXPECT_GT(desk.committed, copies) << n;
        EXPECT_EQ(desk.refused, 0) << n;
        ++n;
    }
}

} // namespace
