// The reservation list read where the reservations are kept: the rows and
// the pages the work table gave, and a page read again from its first row.
#include "records/reservationlist.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/report.h"
#include "support/fixture.h"
#include "support/workstation.h"
#include "support/worktable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

class ReservationListSource : public testsupport::HotelTest {
protected:
    // More reservations than two steps read, entered out of arrival order:
    // runs of equal arrival dates across the step boundaries, arrivals,
    // departures and dates taken that are NULL, names NULL or empty, rooms
    // NULL, empty, blank or set, guests NULL or a number.
    void SetUp() override
    {
        HotelTest::SetUp();
        platform::execSql(db(), QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500) "
            "INSERT INTO reservasi (norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax) "
            "SELECT 'R' || i, CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'Tamu ' || i END, "
            "CASE WHEN i % 9 = 0 THEN NULL ELSE date('2024-03-01', '+' || (i % 4) || ' days') END, "
            "CASE WHEN i % 7 = 0 THEN NULL ELSE '2024-05-01' END, CASE WHEN i % 11 = 0 THEN NULL ELSE '2024-02-01' END, "
            "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN '  ' ELSE 100 + i % 50 END, "
            "CASE WHEN i % 3 = 0 THEN 'Cancel' ELSE 'Confirmed' END, CASE WHEN i % 6 = 0 THEN NULL ELSE i % 4 END "
            "FROM n ORDER BY i DESC"));
    }

    static platform::Report listReport(std::shared_ptr<const platform::ReportSource> source)
    {
        platform::Report report(records::layouts::LapReservasi());
        report.setSource(std::move(source));
        return report;
    }
};

void expectSameRow(const platform::ReportRow &got, const platform::ReportRow &want, std::size_t i)
{
    ASSERT_TRUE(got.columnNames() && want.columnNames());
    ASSERT_EQ(*got.columnNames(), *want.columnNames()) << "row " << i;
    for (int c = 0; c < int(want.columnNames()->size()); ++c) {
        const QString name = want.columnNames()->at(std::size_t(c));
        ASSERT_EQ(got.at(c).isNull(), want.at(c).isNull()) << "row " << i << " " << name.toStdString();
        if (name.startsWith(QLatin1Char('n'))) {
            ASSERT_EQ(got.at(c).value<platform::Money>(), want.at(c).value<platform::Money>())
                << "row " << i << " " << name.toStdString();
        } else {
            ASSERT_EQ(got.at(c).toString(), want.at(c).toString()) << "row " << i << " " << name.toStdString();
        }
    }
}

// The rows read from the reservations hold every value the work table held
// (NULL and empty kept apart), in its order with its running numbers, and
// the report prints the same pages either way. The work table is not
// touched.
TEST_F(ReservationListSource, HoldsAndPrintsWhatTheWorkTableHeld)
{
    core::FillReportWorkTable(db(), records::reservationListRows(db()));
    const std::shared_ptr<const platform::ReportSource> source = records::reservationListSource(db());

    const platform::ReportRows want = core::reportWorkRows(db());
    const platform::ReportRows got = source->readAll();
    ASSERT_EQ(got.size(), 4500u);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_NO_FATAL_FAILURE(expectSameRow(got[i], want[i], i));
    EXPECT_EQ(source->steps(), 4); // 200 (a page or two first), 2000, 2000, 300: no step read twice

    // The work table's rows printed as the reports on it print them.
    platform::Report fromWorkTable(records::layouts::LapReservasi());
    fromWorkTable.setRows(want);
    const platform::ReportPages printed = fromWorkTable.paginate();
    const platform::ReportPages pages = listReport(source).paginate();
    ASSERT_GT(printed.pageCount, 2);
    ASSERT_EQ(pages.pageCount, printed.pageCount);
    ASSERT_EQ(pages.items.size(), printed.items.size());
    for (std::size_t i = 0; i < pages.items.size(); ++i) {
        const platform::PlacedItem &a = pages.items[i], &b = printed.items[i];
        ASSERT_EQ(std::tie(a.page, a.section, a.control, a.text), std::tie(b.page, b.section, b.control, b.text))
            << "item " << i;
        ASSERT_EQ(a.box, b.box) << "item " << i;
    }
    EXPECT_EQ(testsupport::workTableRows(db()).size(), 4500);
}

// A page read again from its first row's keys, as the preview does, gives
// the rows and running numbers of the whole reading from there: from a
// NULL arrival, from inside a run of equal arrivals, from the first row of
// the second step and from the last row.
TEST_F(ReservationListSource, APageReadAgainFromItsStartKeyGivesTheSameRows)
{
    const std::shared_ptr<const platform::ReportSource> source = records::reservationListSource(db());
    const platform::ReportRows all = source->readAll();
    std::vector<QVariantList> keys;
    {
        const auto reading = source->read();
        while (reading->next())
            keys.push_back(reading->key());
    }
    ASSERT_EQ(keys.size(), all.size());
    ASSERT_TRUE(keys.front().at(0).isNull());

    for (const std::size_t start : {std::size_t(0), std::size_t(17), std::size_t(1500), std::size_t(2000),
                                    all.size() - 1}) {
        const auto page = source->read(keys[start], int(start), 45);
        for (std::size_t i = start; i < std::min(all.size(), start + 100); ++i) {
            ASSERT_TRUE(page->next()) << "from " << start << ", row " << i;
            ASSERT_NO_FATAL_FAILURE(expectSameRow(page->row(), all[i], i)) << "from " << start;
        }
        if (start + 100 >= all.size()) {
            EXPECT_FALSE(page->next()) << "from " << start;
        }
    }
}

// Between two steps of a reading another desk that will not wait commits.
TEST_F(ReservationListSource, LetsAnotherDeskCommitBetweenSteps)
{
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    testsupport::setBusyWait(other.db(), 0);
    const std::shared_ptr<const platform::ReportSource> source = records::reservationListSource(db());
    const auto reading = source->read();
    int rows = 0, refused = 0, steps = source->steps();
    while (reading->next()) {
        ++rows;
        if (source->steps() != steps) {
            steps = source->steps();
            try {
                platform::execSql(other.db(), QStringLiteral("UPDATE hotelid SET nama = nama"));
            } catch (const platform::DbError &) {
                ++refused;
            }
        }
    }
    EXPECT_EQ(rows, 4500);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(refused, 0);
}

} // namespace
