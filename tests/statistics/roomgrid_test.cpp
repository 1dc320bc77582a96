// The status board's room-and-guest grid and its per-type matrix: the rows,
// their order and counts, the views by type and location with their
// information boxes, and grids that keep their rows when the work table is
// refilled.
#include "statistics/statistik.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "statistics/board.h"
#include "statistics/registration.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QProgressBar>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

using platform::windows;
using statistics::statistik;

namespace {

// Starts with no rooms and no stays, so the counts in a test come from the rows it writes with
// room() and stay(). open() shows the board; the option buttons fill FlexGrid with rooms, while
// FlexGrid1 holds the matrix by type.
class RoomGrid : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
        exec("DELETE FROM kamar");
        exec("DELETE FROM tamu");
    }
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), QString::fromLatin1(sql), values);
    }
    void room(const QString &nomor, const char *status, const QString &tipe = QStringLiteral("STD"),
              const char *lokasi = "L1")
    {
        testsupport::insertRoom(db(), {.nomor = nomor, .tipe = tipe, .lokasi = QString::fromLatin1(lokasi),
                                       .Status = QString::fromLatin1(status)});
    }
    // A stay in house from 14 to 16 March. It leaves the room's own status alone, so a test can
    // put a guest in a room marked VC; the segment HU makes the stay house use.
    void stay(const char *notamu, const char *nokamar, int pax, const char *segmen = "FIT")
    {
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(nokamar), .notamu = QString::fromLatin1(notamu),
                                       .nama = "Budi", .status = "CI", .tanggal_CI = "2024-03-14",
                                       .Tanggal_CO = "2024-03-16", .pax = pax, .catatan = "late", .WaktuCI = "14:00:00",
                                       .warga = "ID", .segmen = QString::fromLatin1(segmen)});
    }
    static QStringList row(const platform::Grid *g, int r, std::initializer_list<int> columns)
    {
        QStringList out;
        for (int c : columns)
            out << g->text(r, c);
        return out;
    }
    static void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // setCurrentIndex() does not send activated(), which Qt sends only for a user's choice, so it
    // is sent by hand. That also makes choosing the current index again count as a choice.
    static void choose(QComboBox *combo, int index)
    {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    statistik *open() { return testsupport::open<statistik>(); }
};

TEST_F(RoomGrid, TheMatrixCountsEachTypesRoomsByExactStatus)
{
    // Five lines of another list are left in the work table. The matrix must replace them, so that
    // in the end only its two lines are counted.
    for (int i = 0; i < 5; ++i)
        exec("INSERT INTO temp_report (T1) VALUES ('earlier list')");
    int n = 100;
    // Type A has one OOO and one ENR room, yet its last column shows 1, so the two statuses are
    // not added together.
    for (const char *status : {"VC", "VD", "VD", "OOO", "ENR"})
        room(QString::number(++n), status, QStringLiteral("A"));
    room(QString::number(++n), "OC", QStringLiteral("B"));
    room(QString::number(++n), "OD", QStringLiteral("B"));
    statistik *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->FlexGrid1->rowCount(), 2);
    EXPECT_EQ(row(w->FlexGrid1, 0, {1, 11, 12, 13, 14, 15}), (QStringList{"A", "1", "2", "0", "0", "1"}));
    EXPECT_EQ(row(w->FlexGrid1, 1, {1, 11, 12, 13, 14, 15}), (QStringList{"B", "0", "0", "1", "1", "0"}));
    EXPECT_EQ(testsupport::heading(w->FlexGrid1, 11), "VC ");
    EXPECT_EQ(testsupport::heading(w->FlexGrid1, 1), "Type");
    testsupport::expectWidths(w->FlexGrid1, {0, 1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600, 600, 600, 600, 600});
    EXPECT_EQ((QStringList{w->Text4->text(), w->Text14->text(), w->Text15->text(), w->Text31->text(),
                           w->Text38->text()}),
              (QStringList{"1", "2", "1", "1", "1"}));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report")).toInt(), 2);
}

TEST_F(RoomGrid, WithoutRoomsTheMatrixIsItsHeadingAndZeroTotals)
{
    statistik *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->FlexGrid1->rowCount(), 0);
    for (QLineEdit *b : {w->Text4, w->Text14, w->Text15, w->Text31, w->Text38})
        EXPECT_EQ(b->text(), "0");
}

TEST_F(RoomGrid, EveryRoomByNumberAsTextWithItsGuestAndTheCounts)
{
    room(QStringLiteral("102"), "VD");
    // Compared as text, 1010 comes before 102, since its third character 1 is less than 2.
    room(QStringLiteral("1010"), "VC");
    room(QStringLiteral("103"), "OC");
    room(QStringLiteral("104"), "ENR");
    room(QStringLiteral("105"), "oc");
    // The guest is in a room marked VC: the list shows the pax of 2, but Text25 stays at 0.
    stay("S1", "1010", 2);
    statistik *w = open();
    ASSERT_TRUE(w);
    click(w->Option1);
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), (QStringList{"1010", "102", "103", "104", "105"}));
    EXPECT_EQ(testsupport::headings(w->FlexGrid).mid(0, 7),
              (QStringList{"", "Nomor", "Type ", "Status", "Pax", "Nam2", "Remark"}));
    testsupport::expectWidths(w->FlexGrid, {0, 600, 600, 600, 500, 2100, 2600});
    EXPECT_EQ(row(w->FlexGrid, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}),
              (QStringList{"1010", "STD", "VC", "2", "Budi", "late", "14/03/2024 / 14:00:00", "16/03/2024", "ID", "1"}));
    // Room 103 has no stay, so pax is 0 and the guest columns hold dashes. Column 11 numbers the
    // lines, 3 for the third.
    EXPECT_EQ(row(w->FlexGrid, 2, {1, 4, 5, 6, 7, 8, 9, 11}),
              (QStringList{"103", "0", "-", "-", "-", "-", "-", "3"}));
    EXPECT_EQ(w->Text2->text(), "2");
    EXPECT_EQ(w->Text24->text(), "1");
    EXPECT_EQ(w->Text23->text(), "2");
    EXPECT_EQ(w->Text25->text(), "0");
    EXPECT_EQ(w->Text19->text(), "5");
    EXPECT_EQ(w->Text20->text(), "3");
    EXPECT_EQ(w->Text21->text(), "2");
    EXPECT_EQ(w->Text5->text(), "20."); // 1 of the 5 rooms in service
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RoomGrid, TheOccupancyOfTheGridCounts)
{
    // House use is taken off both sides: (3 - 1) / (10 - 1) gives 22.22 percent, and 5 / 10 gives
    // 50, written with the point kept after a whole number.
    const struct {
        int occupied, houseUseShown, saleable, houseUse;
        const char *text;
    } cases[] = {{3, 1, 10, 1, "22.22"}, {5, 0, 10, 0, "50."}};
    for (const auto &c : cases)
        EXPECT_EQ(statistics::percentOf(c.occupied - c.houseUseShown, c.saleable - c.houseUse),
                  std::optional<QString>(QString::fromLatin1(c.text)));
}

TEST_F(RoomGrid, TheTypeAndLocationViewsShowTheirInformationBoxesAndTheirRooms)
{
    // The apostrophes in D'LUX and L'2 would end a quoted SQL text early if the names were joined
    // into it unescaped.
    room(QStringLiteral("101"), "OC", QStringLiteral("D'LUX"), "L'2");
    room(QStringLiteral("102"), "VC", QStringLiteral("D'LUX"), "L1");
    room(QStringLiteral("103"), "OOO", QStringLiteral("STD"), "L1");
    room(QStringLiteral("104"), "OC", QStringLiteral("STD"), "L1");
    stay("S1", "104", 2, "HU");
    statistik *w = open();
    ASSERT_TRUE(w);
    messages.clear();
    click(w->Option2);
    EXPECT_EQ(w->Combo1->currentText(), "D'LUX");
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), (QStringList{"101", "102"}));
    // Two boxes open for one fill: the first gives the hotel's 3 rooms for sale, four less the OOO
    // one, and the second the 1 house-use stay.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.at(0).title, "isidata2");
    EXPECT_EQ(messages.shown.at(0).text, "3");
    EXPECT_EQ(messages.shown.at(1).title, "isidata2");
    EXPECT_EQ(messages.shown.at(1).text, "1");
    EXPECT_EQ(w->Text3->text(), "1");
    EXPECT_EQ(w->Text20->text(), "2");
    EXPECT_EQ(w->Text5->text(), "."); // (1 - 1 house use) against the hotel's 3 - 1

    messages.clear();
    click(w->Option3);
    EXPECT_EQ(w->Combo2->currentText(), "L'2");
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), (QStringList{"101"}));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.at(0).title, "isi_data3");
    // Index 1 is L1 with 102, 103 and 104. 103 is OOO, which leaves two for sale, and the house
    // use in 104 takes one more off.
    choose(w->Combo2, 1);
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), (QStringList{"102", "103", "104"}));
    EXPECT_EQ(w->Text20->text(), "1"); // 2 rooms for sale less the house use
    EXPECT_EQ(w->Text21->text(), "0");

    messages.clear();
    click(w->Option1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w->FlexGrid->rowCount(), 4);
    EXPECT_EQ(w->Text44->text(), "1");
    EXPECT_EQ(w->Text20->text(), "2"); // 3 rooms for sale less the house use, after the type and location views
}

// Notes what the board's rooms and pax boxes hold while each box is open.
class BoxWatcher : public platform::MessageResponder {
public:
    // Takes the place of the current responder for as long as the watcher lives, and the
    // destructor puts that one back. Requests are not passed on to it meanwhile. The board is only
    // borrowed and must outlive the watcher's use of it.
    explicit BoxWatcher(const statistik *board) : m_board(board), m_previous(platform::messageResponder())
    {
        platform::setMessageResponder(this);
    }
    ~BoxWatcher() override { platform::setMessageResponder(m_previous); }
    // Runs while the box is open, so the texts are those at that moment, in the order rooms, pax,
    // percentage.
    platform::MsgAnswer respond(const platform::MessageRequest &) override
    {
        seen << m_board->Text19->text() + QLatin1Char('/') + m_board->Text25->text() + QLatin1Char('/') +
                    m_board->Text5->text();
        return platform::MsgAnswer::Ok;
    }
    QStringList seen;

private:
    const statistik *m_board;
    platform::MessageResponder *m_previous;
};

TEST_F(RoomGrid, TheInformationBoxesComeAfterThePercentageAndBeforeTheRoomCounts)
{
    room(QStringLiteral("101"), "OC", QStringLiteral("DLX"));
    room(QStringLiteral("102"), "VC", QStringLiteral("STD"));
    stay("S1", "101", 2);
    statistik *w = open();
    ASSERT_TRUE(w);
    // Marker texts: if a box still holds them when an information box opens, its count has not
    // been written yet.
    w->Text19->setText(QStringLiteral("before"));
    w->Text25->setText(QStringLiteral("before"));
    BoxWatcher watcher(w);
    click(w->Option2);
    // Both boxes see the percentage already worked out, 1 of 2 rooms, and the counts still
    // untouched; they are 1 room and 2 pax once the click is done.
    EXPECT_EQ(watcher.seen, (QStringList{"before/before/50.", "before/before/50."}));
    EXPECT_EQ(w->Text19->text(), "1");
    EXPECT_EQ(w->Text25->text(), "2");
}

TEST_F(RoomGrid, ATypeWhoseRoomsAreGoneGivesAnEmptyGridAndZeroCounters)
{
    room(QStringLiteral("101"), "OC", QStringLiteral("DLX"));
    room(QStringLiteral("102"), "VC", QStringLiteral("STD"));
    statistik *w = open();
    ASSERT_TRUE(w);
    click(w->Option2);
    // The type is gone from kamar but still in the list the combo box was filled with.
    exec("DELETE FROM kamar WHERE tipe = 'DLX'");
    choose(w->Combo1, 0);
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    for (QLineEdit *b : {w->Text2, w->Text3, w->Text24, w->Text23, w->Text25, w->Text19, w->Text20})
        EXPECT_EQ(b->text(), "0") << b->objectName().toStdString();
}

// Each builder's bar runs once over the rows another list left in the work
// table, as they are deleted, then over the rooms as their rows are written.
TEST_F(RoomGrid, TheProgressBarFollowsTheRowsDeletedThenWritten)
{
    for (const char *nomor : {"101", "102", "103"})
        room(QString::fromLatin1(nomor), "VC", QStringLiteral("A"));
    room(QStringLiteral("201"), "OOO", QStringLiteral("B"));
    statistik *w = open();
    ASSERT_TRUE(w);
    QList<int> seen;
    // valueChanged fires only when the value differs from the last one, so a step without progress
    // leaves no entry. Passing w as the context ends the connection with the window.
    QObject::connect(w->P1, &QProgressBar::valueChanged, w, [&](int v) { seen << v; });
    // Four rooms after three deleted rows end at 7, the three rooms of type A at 6. The matrix
    // moves a whole type at a time: 3 + 3 = 6 for A, then 7 for B.
    const struct {
        const char *what;
        std::function<void()> build;
        QList<int> values; // after the three rows held are deleted
        int total;
    } cases[] = {
        {"every room", [&] { click(w->Option1); }, {4, 5, 6, 7}, 7},
        {"the rooms of the first type", [&] { click(w->Option2); }, {4, 5, 6}, 6},
        {"the matrix: each type's row passes its rooms", [&] { w->FillTypeStatusMatrix(); }, {6, 7}, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from exactly three foreign rows, which give the steps 1 to 3 after the
        // bar is set back to 0. seen is cleared only after this refill.
        core::FillReportWorkTable(db(), QList<core::ReportWorkRow>(3, {{QStringLiteral("another list")}, {}}));
        seen.clear();
        c.build();
        EXPECT_EQ(seen, QList<int>({0, 1, 2, 3}) + c.values);
        EXPECT_EQ(w->P1->maximum(), c.total);
        EXPECT_TRUE(w->P1->isHidden());
    }
}

TEST_F(RoomGrid, BothGridsKeepTheirRowsWhenTheWorkTableIsRefilled)
{
    room(QStringLiteral("101"), "OC", QStringLiteral("DLX"));
    room(QStringLiteral("102"), "VC", QStringLiteral("STD"));
    statistik *w = open();
    ASSERT_TRUE(w);
    click(w->Option1);
    // Replaces the lines both grids were filled from with a single unrelated one; the grids keep
    // their texts, so they do not read the table live.
    core::FillReportWorkTable(db(), {{{QStringLiteral("a list")}, {}}});
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), (QStringList{"101", "102"}));
    EXPECT_EQ(testsupport::column(w->FlexGrid1, 1), (QStringList{"DLX", "STD"}));
}

} // namespace
