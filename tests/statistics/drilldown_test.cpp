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
#include "support/placed.h"
#include "support/plans.h"
#include "support/rows.h"
#include "support/windows.h"
#include "support/worktable.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using statistics::statistik;

namespace {

// The messages are compared exactly, so the leading blank and, in the next text, the trailing one
// belong to them.
const QString NoData = QStringLiteral(" Tidak ada data...");
const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

// Fixture with the status board open on emptied tables. A test adds its bookings, stays and rooms,
// clicks a counter box, and looks at three things: the recorded report, the messages, and the work
// table the lists are printed from.
class DrillDown : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(platform::windows());
        // Emptied before the board opens, so its first count finds nothing and each list holds
        // only rows the test has added.
        for (const char *table : {"reservasi", "tamu", "kamar"})
            platform::execSql(db(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        board = testsupport::open<statistik>();
        messages.clear();
    }

    // A booking in room 101 for two persons and two nights. It counts as taken on 1 March unless
    // the test says otherwise, so the bookings made today are only those given that date.
    void reservation(const char *norsv, const char *status, const char *checkedIn, const QDate &arrival,
                     const QDate &taken = QDate(2024, 3, 1))
    {
        testsupport::insertReservation(db(), {.norsv = QString::fromLatin1(norsv),
                                              .nama = QStringLiteral("Guest ") + QString::fromLatin1(norsv),
                                              .tanggal_CI = platform::sqlDate(arrival),
                                              .Tanggal_CO = platform::sqlDate(arrival.addDays(2)),
                                              .tanggal_rs = platform::sqlDate(taken), .nokamar = "101",
                                              .Status = QString::fromLatin1(status), .pax = 2,
                                              .Status_CI = QString::fromLatin1(checkedIn)});
    }

    // Leaves rows of another report in the work table. A list that failed to empty it first would
    // print them along with its own.
    void earlierReport(int rows)
    {
        QList<core::ReportWorkRow> work;
        for (int i = 0; i < rows; ++i)
            work << core::ReportWorkRow{{QStringLiteral("old")}, {}};
        core::FillReportWorkTable(db(), work);
    }

    // Clicks the box once the board has counted the rows as they stand
    // (or, with recount false, as it last counted them).
    void click(QLineEdit *box, bool recount = true)
    {
        // Without the recount the board keeps its old figures, which lets a test change the rows
        // between the count and the click.
        if (recount)
            board->load();
        // Cleared after the load, so that what is found afterwards comes from the click alone.
        recorder.clear();
        messages.clear();
        QTest::mouseClick(box, Qt::LeftButton);
    }

    // The texts of one control over the pages of the last report, in print order. It needs a
    // recorded report, which is why tests assert the number of outputs first.
    QStringList printed(const char *control) const
    {
        return testsupport::texts(recorder.last().paginate(), control);
    }

    // The departure is worked out from the nights, so the dates and the length of stay always
    // agree; 0 nights gives a stay that leaves on the day it came.
    void stay(const char *notamu, const char *nokamar, const char *status, const QDate &in, int nights, int pax,
              const char *segmen)
    {
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(nokamar), .notamu = QString::fromLatin1(notamu),
                                       .nama = QStringLiteral("Guest ") + QString::fromLatin1(notamu),
                                       .status = QString::fromLatin1(status), .tanggal_CI = platform::sqlDate(in),
                                       .Tanggal_CO = platform::sqlDate(in.addDays(nights)), .pax = pax, .lama = nights,
                                       .WaktuCI = "14:00", .segmen = QString::fromLatin1(segmen)});
    }

    void room(const char *nomor, const char *status, const char *tipe, const char *lokasi, const char *keterangan)
    {
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(nomor), .tipe = QString::fromLatin1(tipe),
                                       .lokasi = QString::fromLatin1(lokasi), .Status = QString::fromLatin1(status),
                                       .keterangan = QString::fromLatin1(keterangan)});
    }

    QString hotelName() const
    {
        // Read from the table, so the heading check does not repeat the fixture's hotel name.
        platform::Sql q(db(), QStringLiteral("SELECT nama FROM hotelid"));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    }

    statistik *board = nullptr;
    platform::ReportRecorder recorder;
};

const QDate Today(2024, 3, 15);
// Room and length of stay on the guest list.
const char *const CetakTamuRoom = "Text2";
// Reads as nights so far over nights booked, such as 2/4.
const char *const CetakTamuLos = "Text11";

// A count of zero gives the message and no report. What matters is the figure of the board's last
// load, neither the rows in the table nor the text in the box.
TEST_F(DrillDown, OnlyACountOfZeroStopsAList)
{
    board->load();
    // Five old rows, to show that a stopped list leaves the work table as it was.
    earlierReport(5);
    click(board->Text10, false);
    EXPECT_EQ(messages.texts(), QStringList{NoData});
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(testsupport::workTableRows(db()).size(), 5);

    // The count the board made decides, not what its box reads by now.
    reservation("R1", "Confirmed", "Y", Today);
    // The booking now exists and the box says 1, yet the last count was 0, so the list still
    // stops. Only the recount of the next click lets it through.
    board->Text10->setText(QStringLiteral("1"));
    click(board->Text10, false);
    EXPECT_EQ(messages.texts(), QStringList{NoData});
    EXPECT_TRUE(recorder.outputs.empty());

    click(board->Text10);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(printed("Text2"), QStringList{"R1"});
}

// The first list takes each booking marked as checked in, whatever its status or arrival date; the
// walk-in list also asks for the status Walk In.
TEST_F(DrillDown, CheckedInAndWalkInListsReplaceTheEarlierReport)
{
    earlierReport(5);
    reservation("R1", "Confirmed", "Y", Today);
    reservation("R2", "Walk In", "Y", Today);
    // Arrived four days earlier and still listed under the title for today: the mark decides, not
    // the date.
    reservation("R3", "Deposit", "Y", QDate(2024, 3, 11));
    // A walk-in not marked as checked in belongs to neither list.
    reservation("R4", "Walk In", "N", Today);
    reservation("R5", "Confirmed", "N", Today);

    click(board->Text10);
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(printed("Text1"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(printed("Text2"), QStringList({"R1", "R2", "R3"}));
    EXPECT_EQ(printed("Label12"), QStringList{"Check In hari ini"});
    EXPECT_EQ(printed("Label2"), QStringList{hotelName()});
    // Three rows, not eight: the five of the earlier report are gone.
    EXPECT_EQ(testsupport::workTableRows(db()).size(), 3);
    EXPECT_FALSE(board->P1->isVisible());

    click(board->Text12);
    EXPECT_EQ(printed("Text2"), QStringList{"R2"});
    EXPECT_EQ(printed("Label12"), QStringList{"Walk In"});
}

// Each box has to list the bookings it counts, so every booking here differs from the others in
// one point: status, check-in mark, arrival or day taken.
TEST_F(DrillDown, ReservationListsSelectAsTheirCounters)
{
    reservation("OPEN", "Open", "N", Today, Today);
    reservation("CONF", "Confirmed", "N", Today);
    reservation("CONF-IN", "Confirmed", "Y", Today);
    // Taken today for tomorrow: it belongs to the bookings made today but not to the arrivals
    // expected today. CONF-IN, already checked in, is in neither.
    reservation("CONF-LATER", "Confirmed", "N", Today.addDays(1), Today);
    reservation("DEP", "Deposit", "N", Today);
    reservation("CXL", "Cancel", "N", Today);
    struct Case {
        // A pointer to member, so the table can name the boxes without the board; it is resolved
        // against the open board at the click.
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
        click(board->*c.box);
        ASSERT_EQ(recorder.outputs.size(), 1u) << c.title;
        EXPECT_EQ(printed("Text2"), c.listed) << c.title;
        EXPECT_EQ(printed("Label12"), QStringList{c.title});
    }
}

// The statistics ANALYZE keeps for the bookings of a 2,000-room hotel: a
// year of bookings, half of them not checked in, and the few checked in or
// cancelled since the last night audit moved them out.
void useLargeHotelBookingStatistics(const QSqlDatabase &db)
{
    // SQLite's form: the number of entries in the index, then the average number of rows that
    // share the first column, the first two, and so on. "400000 1013" means some 1013 bookings for
    // one arrival date; "840 840" is an index that holds only 840 of the bookings.
    const char *const stats[][2] = {
        {"sqlite_autoindex_reservasi_1", "400000 1"},
        {"reservasi_tanggal_CI", "400000 1013"},
        {"reservasi_nokamar", "400000 200"},
        {"reservasi_checked_in", "840 840"},
        {"reservasi_cancelled", "984 984"},
        {"reservasi_tanggal_rs", "400000 882"},
        {"reservasi_arrival", "400000 200000 1011 203"},
        {"reservasi_departure", "400000 200000 991 203"},
        {"reservasi_pax", "400000 133334"},
        {"reservasi_Grup_list", "400000 7844 23 1 1"},
        {"reservasi_Status_list", "400000 80000 207 1 1"},
        {"reservasi_travel_list", "400000 6667 17 1 1"},
    };
    // Creates sqlite_stat1 and fills it for the other tables; the rows for reservasi, measured on
    // a handful of bookings, are then replaced by the large ones.
    platform::execSql(db, QStringLiteral("ANALYZE"));
    platform::execSql(db, QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = 'reservasi'"));
    for (const auto &s : stats)
        platform::execSql(db, QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('reservasi', ?, ?)"),
                          {QString::fromLatin1(s[0]), QString::fromLatin1(s[1])});
    platform::execSql(db, QStringLiteral("ANALYZE sqlite_master")); // the planner reads them again
}

// Each booking list and count of the board finds its rows through an index
// on a large hotel's file, the checked-in, walk-in and cancelled lists in ID
// order too: read by a whole table's walk in ID order, a list would take the
// longer the more bookings are on file.
TEST_F(DrillDown, WithALargeHotelsStatisticsNoBookingListOrCountReadsEveryBooking)
{
    // The bookings are chosen so that none of the seven counters is zero, as a zero would stop the
    // list before its query ran.
    reservation("OPEN", "Open", "N", Today, Today);
    reservation("CONF", "Confirmed", "N", Today);
    reservation("CONF-IN", "Confirmed", "Y", Today);
    reservation("WALK-IN", "Walk In", "Y", Today);
    reservation("DEP", "Deposit", "N", Today);
    reservation("CXL", "Cancel", "N", Today);
    useLargeHotelBookingStatistics(db());
    int listed = 0;
    // Each click loads the board again, so the counting queries are watched together with those of
    // the lists.
    const QStringList scans = testsupport::wholeTableReads(db(), {QStringLiteral("reservasi")}, [&] {
        for (QLineEdit *box : {board->Text8, board->Text10, board->Text12, board->Text13, board->Text27,
                               board->Text30, board->Text34}) {
            click(box);
            listed += int(recorder.outputs.size());
        }
    });
    EXPECT_EQ(scans, QStringList{});
    // Seven lists for seven boxes. Without this check the test would also pass if no list had run
    // at all.
    EXPECT_EQ(listed, 7);
}

// The count was 1 when the board loaded, so the click goes through, and the rows are gone by then.
// The report opens without rows, and the two old ones must not appear in it.
TEST_F(DrillDown, AListWhoseRowsAreGonePreviewsEmpty)
{
    reservation("R1", "Confirmed", "N", Today);
    board->load();
    earlierReport(2);
    platform::execSql(db(), QStringLiteral("DELETE FROM reservasi"));
    click(board->Text30, false);
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(printed("Text2").isEmpty());
    EXPECT_TRUE(testsupport::workTableRows(db()).isEmpty());
}

TEST_F(DrillDown, ALogoThatDoesNotLoadStopsAllButTheInHouseLists)
{
    // Together these rows give each box clicked below something to count; otherwise the message
    // about missing data would come before the logo is tried.
    reservation("R1", "Confirmed", "Y", Today, Today);
    stay("G1", "101", "CI", Today, 2, 1, "HU");
    stay("G2", "102", "CO", Today, 0, 1, "FIT");
    room("101", "OC", "STD", "L1", "");
    room("310", "OOO", "SUI", "L3", "leak");
    platform::execSql(db(), QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'"));
    // The logo is switched on, and its path leads to a file the test never creates.
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {file(QStringLiteral("missing.png"))});
    for (QLineEdit *box : {board->Text10, board->Text8, board->Text11, board->Text42, board->Text23}) {
        click(box);
        EXPECT_EQ(messages.texts(), QStringList{PreviewFailed}) << box->objectName().toStdString();
        EXPECT_TRUE(recorder.outputs.empty());
        // P1 must not stay on show after a list has failed.
        EXPECT_FALSE(board->P1->isVisible());
    }
    // The two in-house lists print without the picture and say nothing about it.
    for (QLineEdit *box : {board->Text24, board->Text44}) {
        click(box);
        EXPECT_TRUE(messages.texts().isEmpty()) << box->objectName().toStdString();
        ASSERT_EQ(recorder.outputs.size(), 1u);
        EXPECT_EQ(printed(CetakTamuRoom), QStringList{"101"});
        EXPECT_TRUE(recorder.last().paginate().itemsOf(QStringLiteral("Image1")).empty());
    }
}

// Stays that cannot be read are never printed as an empty list: the lists
// that pass over a logo say why the rows are missing, the others their own
// failure text; none opens.
TEST_F(DrillDown, AGuestListWhoseStaysCannotBeReadIsSaid)
{
    stay("G1", "101", "CI", Today, 2, 1, "HU");
    stay("G2", "102", "CO", Today, 0, 1, "FIT");
    room("101", "OC", "STD", "L1", "");
    // Counted while the table is still there, so the boxes hold figures above zero and the clicks
    // get as far as reading the stays.
    board->load();
    platform::execSql(db(), QStringLiteral("DROP TABLE tamu"));
    const struct {
        QLineEdit *box;
        QString text;
    } cases[] = {{board->Text24, platform::ReportSourceFailedText},
                 {board->Text44, platform::ReportSourceFailedText},
                 {board->Text11, PreviewFailed}};
    for (const auto &c : cases) {
        click(c.box, false); // as the board last counted them
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.box->objectName().toStdString();
        EXPECT_TRUE(recorder.outputs.empty()) << c.box->objectName().toStdString();
    }
}

// In-house lists take stays with status CI, the others those with CO. Each prints its number of
// stays in Label29 and of persons in Label31.
TEST_F(DrillDown, GuestListsSelectTheirStaysAndCountThem)
{
    stay("G1", "102", "CI", Today, 3, 2, "FIT");
    stay("G2", "101", "CI", Today.addDays(-2), 4, 3, "HU");
    stay("G3", "103", "CO", Today, 0, 1, "FIT");
    stay("G4", "104", "CO", Today.addDays(-1), 1, 2, "FIT");
    room("101", "OC", "STD", "L1", "");
    room("102", "OC", "STD", "L1", "");

    click(board->Text24);
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(printed("Text1"), QStringList({"1", "2"}));
    // Ordered by room, not by entry: G2 in 101 comes first with 2 of its 4 nights gone, then G1,
    // who arrived today, with 0 of 3.
    EXPECT_EQ(printed(CetakTamuRoom), QStringList({"101", "102"}));
    EXPECT_EQ(printed(CetakTamuLos), QStringList({"2/4", "0/3"}));
    EXPECT_EQ(printed("Label11"), QStringList{"Semua"});
    EXPECT_EQ(printed("Label12"), QStringList{"Data"});
    EXPECT_EQ(printed("Label29"), QStringList{"2"});
    // Two persons of G1 and three of G2.
    EXPECT_EQ(printed("Label31"), QStringList{"5"});

    struct Case {
        // Text44 narrows the guests in house to segment HU. Text11 lists both departed stays, with
        // 1 + 2 = 3 persons, while Text42 leaves out G4, who came the day before.
        QLineEdit *statistik::*box;
        QStringList rooms;
        const char *title;
        const char *count;
        const char *persons;
    } cases[] = {
        {&statistik::Text44, QStringList{"101"}, "Data House Use", "1", "3"},
        {&statistik::Text42, QStringList{"103"}, "Day Use", "1", "1"},
        {&statistik::Text11, QStringList{"103", "104"}, "Data", "2", "3"},
    };
    for (const Case &c : cases) {
        click(board->*c.box);
        ASSERT_EQ(recorder.outputs.size(), 1u) << c.title;
        EXPECT_EQ(printed(CetakTamuRoom), c.rooms) << c.title;
        EXPECT_EQ(printed("Label12"), QStringList{c.title});
        EXPECT_EQ(printed("Label29"), QStringList{c.count}) << c.title;
        EXPECT_EQ(printed("Label31"), QStringList{c.persons}) << c.title;
    }
}

// The day of departure that counts depends on the hour of the last close, held in the posting row
// 'CL'.
TEST_F(DrillDown, ExpectedDeparturesFollowTheCloseTime)
{
    // The names give the day each stay is due to leave: 13 March plus two nights is the 15th, and
    // the other two fall on the 14th and the 16th.
    stay("DUE15", "101", "CI", Today.addDays(-2), 2, 1, "FIT");
    stay("DUE14", "102", "CI", Today.addDays(-3), 2, 1, "FIT");
    stay("DUE16", "103", "CI", Today.addDays(-1), 2, 1, "FIT");
    struct Case {
        const char *jam;
        QStringList rooms;
    } cases[] = {{"21:30:00", QStringList{"101", "102"}}, {"09:00:00", QStringList{"102"}}};
    for (const Case &c : cases) {
        // Both closes are dated 14 March. After the one at 21:30 departures up to the 15th are
        // expected, after the one at 09:00 only those up to the 14th; the stay due on the 16th is
        // in neither list.
        platform::execSql(db(), QStringLiteral("UPDATE posting SET tanggal = ?, jam = ? WHERE kode = 'CL'"),
                          {platform::sqlDate(QDate(2024, 3, 14)), QString::fromLatin1(c.jam)});
        click(board->Text36);
        ASSERT_EQ(recorder.outputs.size(), 1u) << c.jam;
        EXPECT_EQ(printed(CetakTamuRoom), c.rooms) << c.jam;
        // Joined to one string, so the check holds whether the control prints blanks or nothing.
        EXPECT_EQ(printed(CetakTamuLos).join(QString()), QString()) << c.jam; // no length of stay here
    }
}

TEST_F(DrillDown, OutOfOrderRoomsListWithTheirRemarks)
{
    // A room that is not out of order leaves the counter at zero.
    room("102", "VC", "STD", "L1", "");
    click(board->Text23);
    // This list's message ends in a blank that NoData does not have, so it is written out here.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Tidak ada data... ")});
    EXPECT_TRUE(recorder.outputs.empty());

    // Entered out of order on purpose; the list has to come out by room number.
    room("310", "OOO", "SUI", "L3", "15/03/2024 leak");
    room("101", "OOO", "STD", "L1", "14/03/2024 paint");
    room("205", "OOO", "DLX", "L2", "13/03/2024 lock");
    click(board->Text23);
    ASSERT_EQ(recorder.outputs.size(), 1u);
    const QList<core::ReportWorkRow> work = testsupport::workTableRows(db());
    ASSERT_EQ(work.size(), 3);
    const char *expected[][4] = {{"101", "STD", "L1", "14/03/2024 paint" },
                                 {"205", "DLX", "L2", "13/03/2024 lock" },
                                 {"310", "SUI", "L3", "15/03/2024 leak" }};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(work[i].T(1), QString::fromLatin1(expected[i][0]));
        EXPECT_EQ(work[i].T(2), QStringLiteral("OOO"));
        EXPECT_EQ(work[i].T(3), QString::fromLatin1(expected[i][1]));
        EXPECT_EQ(work[i].T(4), QString::fromLatin1(expected[i][2]));
        EXPECT_EQ(work[i].T(5), QString());
        // The remark goes to the work table whole, with the date it starts with.
        EXPECT_EQ(work[i].T(6), QString::fromLatin1(expected[i][3]));
        // A running number from 1, kept as a Money value like the other n columns.
        EXPECT_EQ(work[i].n(1), std::optional(platform::Money::fromWhole(i + 1)));
    }
    EXPECT_EQ(printed("Label11"), QStringList{"Semua"});
    EXPECT_EQ(printed("Label12"), QStringList{"Kamar"});

    platform::execSql(db(), QStringLiteral("DELETE FROM kamar"));
    // A room with status ENR is counted by the box, so the click goes through, but the list does
    // not select it: the report opens with no rows, and the three from before are cleared.
    room("101", "ENR", "STD", "L1", "");
    click(board->Text23);
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_TRUE(testsupport::workTableRows(db()).isEmpty());
}

} // namespace
