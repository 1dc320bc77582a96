// The reservation list's work table, filled a step of reservations at a time.
#include "records/reservationlist.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "support/fixture.h"
#include "support/workstation.h"
#include "support/worktable.h"

#include <gtest/gtest.h>

namespace {

class ReservationListFill : public testsupport::HotelTest {};

// More reservations than two steps read: the table holds the rows the list
// gives, numbered in arrival order; the bar hears the count and then each
// step written, and between two steps another desk that will not wait
// commits.
TEST_F(ReservationListFill, FillsAStepAtATimeAsTheListReadsAndLetsAnotherDeskCommit)
{
    platform::execSql(db(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500) "
        "INSERT INTO reservasi (norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax) "
        "SELECT 'R' || i, 'Tamu ' || i, date('2024-03-01', '+' || (i % 40) || ' days'), '2024-05-01', '2024-02-01', "
        "CASE WHEN i % 3 = 0 THEN '' ELSE 100 + i % 50 END, 'Confirmed', i % 4 FROM n"));
    platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('earlier')"));
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    testsupport::setBusyWait(other.db(), 0);

    int total = -1, refused = 0;
    QList<int> heard;
    platform::Progress progress;
    progress.started = [&](int n) { total = n; };
    progress.advanced = [&](int n) {
        heard << n;
        try {
            platform::execSql(other.db(), QStringLiteral("UPDATE hotelid SET nama = nama"));
        } catch (const platform::DbError &) {
            ++refused;
        }
    };
    EXPECT_EQ(records::fillReservationList(db(), progress), 4500);
    EXPECT_EQ(total, 4500);
    EXPECT_EQ(heard, (QList<int>{2000, 4000, 4500}));
    EXPECT_EQ(refused, 0);

    const QList<core::ReportWorkRow> expected = records::reservationListRows(db());
    const QList<core::ReportWorkRow> written = testsupport::workTableRows(db());
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        for (int c = 1; c <= 8; ++c)
            ASSERT_EQ(written.at(i).T(c), expected.at(i).T(c)) << "row " << i << " T" << c;
        ASSERT_EQ(written.at(i).n(1), platform::Money::fromWhole(int(i) + 1)) << "row " << i;
    }
}

} // namespace
