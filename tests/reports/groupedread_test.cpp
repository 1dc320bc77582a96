// The history reports grouped by a column of the table they read find
// their groups first and then read group after group in short steps; their
// pages must be those of the rows read whole and regrouped in memory, on
// rows chosen to tell the two apart: null and empty group values, values
// differing only in case or in a trailing blank, equal order keys, groups
// whose rows interleave, rows outside the period or filtered out.
#include "platform/database.h"
#include "platform/laidoutreport.h"
#include "platform/report.h"
#include "platform/reportsource.h"
#include "reports/historyfixture.h"
#include "reports/historyreports.h"
#include "support/plans.h"

#include <QVariant>

#include <functional>

namespace {

using reports::CashierReport;
using reports::DateRangeReport;

// Fills the three history tables with repeatable rows and holds the helpers that compare two
// readings of them. inMemory builds the reference report from a plain query, while rowTexts and
// described turn rows and laid-out pages into string lists, so that a mismatch shows the differing
// row or item. The tests put the stepped source on the other side of each comparison. Both sides
// read the same db(), so a difference comes from the way of reading and not from the data.
class GroupedRead : public testsupport::HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        // The same few values in every group column, in turns that differ
        // per column; dates on either side of the period; ids out of date
        // order.
        const QVariant values[] = {QVariant(QMetaType(QMetaType::QString)),
                                   QStringLiteral(""),
                                   QStringLiteral("Jakarta"),
                                   QStringLiteral("JAKARTA"),
                                   QStringLiteral("Bandung"),
                                   QStringLiteral("Bandung "),
                                   QStringLiteral("jakarta"),
                                   QStringLiteral("Surabaya")};
        const int count = int(std::size(values));
        // A fixed seed gives the same rows in every run. The calls of next share it, so adding,
        // dropping or moving one changes the rows drawn after it, and with them the groups and row
        // counts the tests expect.
        unsigned seed = 7;
        // Gives a number from 0 to n - 1. The unsigned product wraps without undefined behaviour,
        // and the shift drops the low bits, which repeat after short cycles in a generator of this
        // kind.
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % unsigned(n));
        };
        // Day 2 is the first day of the period: day(0) is 2024-02-28, day(2) is 2024-03-01 and
        // day(6) is 2024-03-05, the last day. ISO text sorts as the dates do, so the queries can
        // compare it as text.
        const auto day = [](int d) { return QDate(2024, 3, 1).addDays(d - 2).toString(Qt::ISODate); };
        for (int i = 0; i < 70; ++i) {
            // The ids run 1000, 1187, 1374, 961 and so on. They stay distinct, because neither 200
            // nor 400 is a multiple of 13, so an order ending in ID leaves no ties.
            const int id = 1000 - 13 * i + (i % 3) * 200; // not in the rows' order
            // Arrivals fall from 28 February to 7 March, so both bounds of the period cut rows
            // off. Segmen, kota and warga are drawn at random, while namatravel changes with each
            // row and Status after every third. The braces evaluate their values from left to
            // right, which keeps the draws in the written order.
            platform::execSql(db(),
                              QStringLiteral("INSERT INTO reservasihis (ID, norsv, nama, tanggal_CI, Tanggal_CO, pax, segmen, "
                                             "kota, warga, namatravel, Status) VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?)"),
                              {id, QStringLiteral("R%1").arg(i), QStringLiteral("Tamu %1").arg(i), day(next(9)), day(9),
                               values[next(count)], values[next(count)], values[next(count)], values[i % count],
                               values[(i / 3) % count]});
        }
        // Four numbers over six days make 24 pairs for 240 lines, so many lines share both date
        // and number and only the ID settles their order.
        const char *nobills[] = {"B1", "b1", "B2", "a9"};
        const char *kas[] = {"N", "N", "Y", "n"};
        for (int i = 0; i < 240; ++i) {
            // Every eleventh line is a package line, 22 of the 240. The others hold null and not
            // an empty text, which the charge filter has to let through.
            const QVariant paket = i % 11 == 0 ? QVariant(QStringLiteral("PACK")) : QVariant(QMetaType(QMetaType::QString));
            // The amounts rise by 1,000 per line and so differ from each other: two lines that
            // changed places would show in the printed totals. Every third line, from the first
            // on, belongs to cashier 08 and the rest to 07.
            platform::execSql(db(),
                              QStringLiteral("INSERT INTO tagihanhis (ID, tanggal, nobill, notagihan, notamu, dept, jumlah, "
                                             "TOTAL, kasir, kas, paket, keterangan) VALUES (?, ?, ?, 'TG-1', 'T1', ?, ?, ?, ?, ?, ?, '')"),
                              {9000 - 17 * i + (i % 4) * 300, day(next(6)), QString::fromLatin1(nobills[next(4)]),
                               values[next(count)], 1000 * (i + 1), 1000 * (i + 1), i % 3 ? QStringLiteral("07") : QStringLiteral("08"),
                               QString::fromLatin1(kas[next(4)]), paket});
        }
        for (int i = 0; i < 60; ++i) {
            // A departure kept with its time groups with the same day's.
            const QString out = i % 13 == 0 ? day(3) + QStringLiteral(" 10:00:00") : day(next(6));
            // Arrivals take only three days, 25 to 27 February, so guests leaving on one day often
            // tie on arrival and fall back on the id.
            platform::execSql(db(),
                              QStringLiteral("INSERT INTO tamuhis (id, notamu, nama, tanggal_CI, Tanggal_CO, notagihan, "
                                             "kelamin) VALUES (?, ?, ?, ?, ?, 'TG-1', 'L')"),
                              {3000 - 11 * i + (i % 5) * 90, QStringLiteral("T%1").arg(i), QStringLiteral("Tamu %1").arg(i),
                               day(next(3) - 3), out});
        }
    }

    // Must name the same days as dates(): the reports under test get this period, the reference
    // queries get those bounds.
    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 5), QStringLiteral("01/03/2024"),
                                 QStringLiteral("05/03/2024")};
    QVariantList dates() const { return {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-05")}; }

    // The report as the rows read whole and regrouped in memory print it.
    platform::Report inMemory(const platform::Report &report, platform::SteppedQuery read, const QString &by,
                              const QStringList &printOrder = {})
    {
        // Takes the layout of the report under test, so that the pages of the two can differ only
        // through their rows and stamping.
        platform::Report old(report.layout());
        old.setRows(reports::historyRows(db(), std::move(read), {by}, report.layout().boundFields(), printOrder));
        reports::stampHistory(db(), old, period);
        return old;
    }

    // One line per placed item, with its page and top edge, so a row that slips to another page or
    // height fails the comparison even when its text is right. The text is filled in last, so a
    // percent sign in it cannot be taken for a placeholder.
    static QStringList described(const platform::ReportPages &pages)
    {
        QStringList out;
        for (const platform::PlacedItem &i : pages.items)
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(i.page).arg(i.section, i.control).arg(i.box.top).arg(i.fullText);
        return out;
    }

    // A null cell is written as <null>, which keeps it apart from an empty text; otherwise a
    // reading that turned one into the other would pass.
    static QStringList rowTexts(const platform::ReportRows &rows, const QStringList &columns)
    {
        QStringList out;
        for (const platform::ReportRow &r : rows) {
            QStringList cells;
            for (const QString &c : columns)
                cells << (r.value(c).isNull() ? QStringLiteral("<null>") : r.value(c).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(GroupedRead, EveryGroupedReportPrintsAsTheRowsRegroupedInMemory)
{
    // The dates are bound after the given values, so the period must be the last condition in
    // where. For b8 the bound list is 07, 2024-03-01, 2024-03-05, matching kasir = ? and then
    // BETWEEN ? AND ?.
    const auto history = [&](const char *columns, const char *table, const QString &where, QStringList order,
                             QVariantList values) {
        return platform::SteppedQuery{QString::fromLatin1(columns), QString::fromLatin1(table), where, values + dates(),
                                      std::move(order), {}};
    };
    const QStringList byArrival = {QStringLiteral("tanggal_CI"), QStringLiteral("ID")};
    const QStringList byDate = {QStringLiteral("tanggal"), QStringLiteral("nobill"), QStringLiteral("ID")};
    // Comparing a null paket with 'PACK' yields null and not true, so without the IS NULL branch
    // the lines that have no package would drop out.
    const QString charges = QStringLiteral("kas = 'N' AND (paket <> 'PACK' OR paket IS NULL) AND ");
    const QString payments = QStringLiteral("kas = 'Y' AND ");
    // Hides the fixture's period inside this test, which is why the cases below write this->period
    // for the report's dates.
    const QString period = QStringLiteral("BETWEEN ? AND ?");
    // The report is kept as a function because each case builds it twice, the second time while
    // table reads are watched, so that the statements run in building it are watched as well. Only
    // a8 sets printOrder: its rows are read by departure but printed by arrival within each group.
    const struct {
        const char *what;
        std::function<platform::Report()> report;
        platform::SteppedQuery read;
        QString by;
        QStringList printOrder = {};
    } cases[] = {
        {"a3", [&] { return reports::dateRangeReport(db(), DateRangeReport::ReservationsBySegment, this->period); },
         history("*", "reservasihis", QStringLiteral("tanggal_CI ") + period, byArrival, {}), QStringLiteral("segmen")},
        {"a4", [&] { return reports::dateRangeReport(db(), DateRangeReport::ReservationsByCity, this->period); },
         history("*", "reservasihis", QStringLiteral("tanggal_CI ") + period, byArrival, {}), QStringLiteral("kota")},
        {"a5", [&] { return reports::dateRangeReport(db(), DateRangeReport::ReservationsByNationality, this->period); },
         history("*", "reservasihis", QStringLiteral("tanggal_CI ") + period, byArrival, {}), QStringLiteral("warga")},
        {"a6", [&] { return reports::dateRangeReport(db(), DateRangeReport::ReservationsByTravelAgent, this->period); },
         history("*", "reservasihis", QStringLiteral("tanggal_CI ") + period, byArrival, {}), QStringLiteral("namatravel")},
        {"a7", [&] { return reports::dateRangeReport(db(), DateRangeReport::ReservationsByStatus, this->period); },
         history("*", "reservasihis", QStringLiteral("tanggal_CI ") + period, byArrival, {}), QStringLiteral("status")},
        {"a8", [&] { return reports::dateRangeReport(db(), DateRangeReport::GuestsByCheckOut, this->period); },
         history("*", "tamuhis", QStringLiteral("Tanggal_CO ") + period, {QStringLiteral("Tanggal_CO"), QStringLiteral("id")}, {}),
         QStringLiteral("tanggal_CO"), {QStringLiteral("tanggal_CI"), QStringLiteral("id")}},
        {"b6", [&] { return reports::dateRangeReport(db(), DateRangeReport::Bills, this->period); },
         history("*", "tagihanhis", charges + QStringLiteral("tanggal ") + period, byDate, {}), QStringLiteral("dept")},
        {"b7", [&] { return reports::dateRangeReport(db(), DateRangeReport::Cash, this->period); },
         history("*, -TOTAL AS total1", "tagihanhis", payments + QStringLiteral("tanggal ") + period, byDate, {}),
         QStringLiteral("dept")},
        {"b8", [&] { return reports::cashierReport(db(), CashierReport::Bills, this->period, {QStringLiteral("Ani"), QStringLiteral("07")}); },
         history("*", "tagihanhis", QStringLiteral("kas = 'N' AND kasir = ? AND (paket <> 'PACK' OR paket IS NULL) AND tanggal ") + period,
                 byDate, {QStringLiteral("07")}),
         QStringLiteral("dept")},
        {"b9", [&] { return reports::cashierReport(db(), CashierReport::Cash, this->period, {QStringLiteral("Budi"), QStringLiteral("08")}); },
         history("*, -TOTAL AS total1", "tagihanhis", QStringLiteral("kas = 'Y' AND kasir = ? AND tanggal ") + period, byDate,
                 {QStringLiteral("08")}),
         QStringLiteral("dept")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Report report = c.report();
        ASSERT_TRUE(report.source()) << "read in two phases";
        const platform::Report old = inMemory(report, c.read, c.by, c.printOrder);
        const QStringList columns = report.layout().boundFields();
        const QStringList expected = rowTexts(old.rows(), columns);
        // Two empty lists would compare equal, so the case must bring enough rows to prove
        // something.
        EXPECT_GT(expected.size(), 8);
        EXPECT_EQ(rowTexts(report.readRows(), columns), expected);
        // Laid out from the source, every page read again from its first
        // row's keys.
        platform::ReportPages pages;
        // Groups and rows found through indexes, none read whole.
        EXPECT_EQ(testsupport::wholeTableReads(db(), {QStringLiteral("reservasihis"), QStringLiteral("tamuhis"),
                                                      QStringLiteral("tagihanhis")},
                                               [&] { pages = c.report().paginate(QSizeF(12000, 4000)); }),
                  QStringList());
        // The low page size forces at least three pages, so some pages start in the middle of the
        // rows. The reference must be laid out at the same size, or its page breaks would differ.
        EXPECT_GT(pages.pageCount, 2);
        EXPECT_EQ(described(pages), described(old.paginate(QSizeF(12000, 4000))));
    }
}

TEST_F(GroupedRead, TinyStepsAndBatchesAndAReadingFromAnyRowsKeys)
{
    // The namespace is needed here, as the bare name means the test fixture inside its own tests.
    reports::GroupedRead read{QStringLiteral("reservasihis"),
                              QStringLiteral("kota"),
                              QStringLiteral("reservasihis_kota_report"),
                              {},
                              {},
                              {},
                              {QStringLiteral("*"), QStringLiteral("reservasihis"), QStringLiteral("tanggal_CI BETWEEN ? AND ?"),
                               dates(), {QStringLiteral("tanggal_CI"), QStringLiteral("ID")}, {}}};
    const QStringList columns = {QStringLiteral("ID"), QStringLiteral("kota"), QStringLiteral("tanggal_CI")};
    // Made from read.rows itself, so the reference and the stepped source cannot drift apart in
    // table, filter or order.
    const QStringList expected =
        rowTexts(reports::historyRows(db(), read.rows, {QStringLiteral("kota")}), columns);
    // The small sizes cut the reading at many places; 256 is more than the 70 rows of the table,
    // so nothing is cut there.
    for (const int batch : {1, 2, 3, 256}) {
        SCOPED_TRACE(batch);
        const auto source = reports::groupedSource(db(), read, {}, 2, batch);
        // Eight values go in and seven parts come out: the spellings that differ in case or by a
        // trailing blank each keep a part of their own.
        EXPECT_EQ(source->parts().size(), 7u); // the null and the empty value one group
        EXPECT_EQ(rowTexts(source->readAll(), columns), expected);
    }
    const auto source = reports::groupedSource(db(), read, {}, 1, 1);
    // Holds the key of each row at the row's own position, so keys[n] belongs to expected[n].
    std::vector<QVariantList> keys;
    {
        const auto reading = source->read();
        while (reading->next())
            keys.push_back(reading->key());
    }
    // Stops the test on a mismatch, since the positions below index both lists.
    ASSERT_EQ(int(keys.size()), expected.size());
    for (int from : {0, 1, 5, int(keys.size()) / 2, int(keys.size()) - 1}) {
        SCOPED_TRACE(from);
        // Reading from a key includes the row that owns it: from 5 the first row returned is the
        // sixth, as in expected.mid(5), and from the last key exactly one row remains.
        const auto reading = source->read(keys[std::size_t(from)], from, 2);
        platform::ReportRows rest;
        while (reading->next())
            rest.push_back(reading->row());
        EXPECT_EQ(rowTexts(rest, columns), expected.mid(from));
    }
}

} // namespace
