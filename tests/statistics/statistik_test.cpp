// The status board driven as a manager uses it: the status counts and the
// room list, the close record, Refresh, the views and the room-type panel,
// the buttons and right 59, the occupancy row and the printed board.
#include "statistics/statistik.h"

#include "core/loginstate.h"
#include "handoffs/denah.h"
#include "handoffs/statistik.h"
#include "handoffs/windows.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "statistics/board.h"
#include "statistics/registration.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using platform::windows;
using statistics::statistik;

namespace {

// A window another folder or a later step provides, recording what it was
// handed.
class StandIn : public QWidget, public platform::Form {
public:
    // The handler is chosen by the type of the setup, so a window opened without a DenahSetup
    // leaves denah empty.
    StandIn()
    {
        onHandoff<handoffs::DenahSetup>([this](const handoffs::DenahSetup &s) { denah = s; });
    }
    // Empty until a setup arrives, which lets a test tell "opened with nothing handed over" from a
    // setup whose flags are false.
    std::optional<handoffs::DenahSetup> denah;
};

// Starts each test without rooms, stays or room types, so every figure expected below can be
// worked out from the rows the test adds. The helpers add those rows, change the login's rights
// and read the printed pages back.
class StatusBoard : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
        exec("DELETE FROM kamar");
        exec("DELETE FROM tamu");
        exec("DELETE FROM tipekamar");
    }
    // Print previews are top-level windows of their own, so one left open would be found by
    // preview() in a later test. They are closed, and the pending events delivered, before the
    // base class takes its part down.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<platform::ReportPreview *>(w))
                p->close();
        }
        QApplication::processEvents();
        HotelTest::TearDown();
    }
    // The values fill the ? marks of the statement in order.
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), QString::fromLatin1(sql), values);
    }
    // Harga is given in raw units, 10,000 to the whole: 3,500,000,000 is shown in the room list as
    // 350,000.00.
    void room(const char *nomor, const char *status, const char *tipe = "STD", const char *lokasi = "L1")
    {
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(nomor), .tipe = QString::fromLatin1(tipe),
                                       .lokasi = QString::fromLatin1(lokasi), .Harga = qlonglong(3500000000LL),
                                       .Status = QString::fromLatin1(status)});
    }
    // The stay only supplies the segment, where HU marks house use. The room's own status is set
    // separately by room(), so a test has to keep the two in step.
    void stay(const char *notamu, const char *nokamar, const char *segmen)
    {
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(nokamar), .notamu = QString::fromLatin1(notamu),
                                       .status = "CI", .pax = 1, .segmen = QString::fromLatin1(segmen)});
    }
    // Four VC, one VD, two OC (one of them house use), one OD, one OOO, one ENR.
    void tenRooms()
    {
        for (const char *n : {"101", "102", "103", "104"})
            room(n, "VC");
        room("105", "VD");
        room("106", "OC");
        room("107", "OC");
        room("108", "OD");
        // The only two DLX rooms. The other eight are STD, which includes all three occupied ones.
        room("109", "OOO", "DLX");
        room("110", "ENR", "DLX");
        stay("S106", "106", "HU");
        stay("S107", "107", "FIT");
    }
    static void withoutStatistics()
    {
        QString flag(core::LoginState::RightCount, QLatin1Char('1'));
        // Rights are numbered from 1 and the string from 0, so right 59 is the character at index
        // 58. All other rights stay granted, which ties a refusal to this one.
        flag[58] = QLatin1Char('0');
        testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    }
    // Skips previews that exist but are hidden, and returns nullptr if none is showing, so callers
    // assert the result before using it.
    static platform::ReportPreview *preview()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                return p;
        }
        return nullptr;
    }
    static QString printed(const platform::ReportPages &pages, const char *control, int page = 1)
    {
        for (const platform::PlacedItem &i : pages.itemsOf(QString::fromLatin1(control))) {
            if (i.page == page)
                return i.text;
        }
        return QStringLiteral("<none>");
    }
    static void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    statistik *open() { return testsupport::open<statistik>(); }
};

TEST_F(StatusBoard, CountsTheRoomsByExactStatusAndListsThemWithTheirRates)
{
    tenRooms();
    statistik *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Room Current Status");
    EXPECT_EQ(w->Text19->text(), "10");
    // Vacant rooms of both kinds: four VC and one VD.
    EXPECT_EQ(w->Text2->text(), "5");
    // Occupied rooms, two OC and one OD, with house use still included. Text3 takes the house-use
    // stay in 106 off again: 3 - 1 = 2.
    EXPECT_EQ(w->Text24->text(), "3");
    EXPECT_EQ(w->Text3->text(), "2");
    EXPECT_EQ(w->Text23->text(), "2");
    // House use leaves both sides of the division: 100 x (3 - 1) / (9 - 1) = 25. The point stays
    // even without decimals, as hashPercent writes it.
    EXPECT_EQ(w->Text5->text(), "25.");
    EXPECT_EQ(w->Text20->text(), "7");
    EXPECT_EQ(w->Text21->text(), "4");
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1).first(), "101");
    EXPECT_EQ(w->FlexGrid->text(0, 5), "350,000.00");
    EXPECT_EQ(testsupport::headings(w->FlexGrid),
              (QStringList{"", "Nomor", "Tipe ", "Lokasi", "Status", "Harga", "Block"}));
    // Column 0 has no heading and no width, so the room number is in column 1 and the rate in
    // column 5. The headings are not counted as rows: row 0 is already the first room.
    testsupport::expectWidths(w->FlexGrid, {0, 1000, 1100, 1500, 800, 1300, 1300});
    EXPECT_EQ(w->Text44->toolTip(), "Guest In House dengan Segmen -HU -(House Use)");
    EXPECT_EQ(w->Text2->toolTip(), " Jumlah kamar kosing saat ini");
}

TEST_F(StatusBoard, WithoutRoomsEveryCountIsZeroAndTheOccupancyKeepsItsText)
{
    statistik *w = open();
    ASSERT_TRUE(w);
    for (QLineEdit *b : {w->Text19, w->Text2, w->Text24, w->Text3, w->Text23, w->Text20, w->Text21})
        EXPECT_EQ(b->text(), "0") << b->objectName().toStdString();
    // The room grid's count says 0; the room list's own count leaves it.
    EXPECT_EQ(w->Text5->text(), "0");
    // A value no empty hotel would produce, so a Refresh that wrote 0 again could be told from one
    // that leaves the box alone.
    w->Text5->setText(QStringLiteral("100"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(w->Text5->text(), "100");
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
}

TEST_F(StatusBoard, RefreshFollowsANewHouseUseStayAtOnce)
{
    tenRooms();
    statistik *w = open();
    ASSERT_TRUE(w);
    // Only the stay's segment changes, not the status of room 107. The occupied count therefore
    // remains 3, and the sold rooms drop to 3 - 2 = 1.
    exec("UPDATE tamu SET segmen = 'HU' WHERE notamu = 'S107'");
    click(w->Command1);
    EXPECT_EQ(w->Text3->text(), "1");
    EXPECT_EQ(w->Text5->text(), "14.29"); // 100 x 1 / 7
    // One less than the 7 shown with a single house-use stay: this figure falls with each
    // house-use room too.
    EXPECT_EQ(w->Text20->text(), "6");
}

// The occupancy of a view by type takes the whole hotel's house use from
// the count, whatever the house-use box shows.
TEST_F(StatusBoard, AViewByTypeTakesHouseUseFromTheCountNotItsBox)
{
    tenRooms();
    statistik *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->Text44->text(), "1");
    // Puts the box at odds with the one house-use stay in the tables. A calculation that read the
    // box would give 100 x 3 / 9, shown as 33.33, instead of 25.
    w->Text44->setText(QStringLiteral("0"));
    click(w->Option2);
    ASSERT_EQ(w->Combo1->currentText(), "DLX");
    // Option2 starts on DLX, which has no occupied room, so the view is moved to STD, where all
    // three are.
    w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("STD")));
    w->FillRoomGuestGridByType();
    EXPECT_EQ(w->Text24->text(), "3");
    EXPECT_EQ(w->Text5->text(), "25."); // 100 x (3 - 1) / (9 - 1)
    EXPECT_EQ(w->Text44->text(), "0");  // the list by type leaves the box as it is
}

TEST_F(StatusBoard, TheCloseRecordGivesTheDesignatorTheNextDayAndTheDueOutDate)
{
    // Noon already counts as PM. After a PM close the due-out date is the following day, after an
    // AM close it is the day of the close itself, while Text47 shows the following day in both
    // cases.
    const struct {
        const char *jam;
        const char *designator;
        QDate dueOut;
    } cases[] = {{"23:30:00", "PM", QDate(2024, 3, 15)},
                 {"12:00:00", "PM", QDate(2024, 3, 15)},
                 {"08:00:00", "AM", QDate(2024, 3, 14)}};
    for (const auto &c : cases) {
        // Changes the close record that the base set-up must already hold. Without a 'CL' row the
        // update would touch nothing and the boxes would show "-".
        exec("UPDATE posting SET tanggal = '2024-03-14', jam = ? WHERE kode = 'CL'", {QString::fromLatin1(c.jam)});
        statistik *w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Text45->text(), "14/03/2024") << c.jam;
        EXPECT_EQ(w->Text46->text(), QString::fromLatin1(c.designator)) << c.jam;
        EXPECT_EQ(w->Text47->text(), "15/03/2024") << c.jam;
        EXPECT_EQ(w->DueOutDate(), c.dueOut) << c.jam;
        // Closed in every round, so that the next open() builds a board that reads the changed
        // record.
        windows().close(statistik::Name);
    }
    // A missing close record is not an error: the boxes show "-", the due-out date falls back to
    // today, and no message appears.
    exec("DELETE FROM posting WHERE kode = 'CL'");
    statistik *w = open();
    ASSERT_TRUE(w);
    for (QLineEdit *b : {w->Text45, w->Text46, w->Text47})
        EXPECT_EQ(b->text(), "-");
    EXPECT_EQ(w->DueOutDate(), platform::Clock::today());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StatusBoard, OccupancyPercentFormat)
{
    // At most two decimals, with needless zeros dropped on both sides of the point but the point
    // itself kept. So 50 becomes "50.", 0.5 becomes ".5" and 0 is a lone "."; 22.225 rounds up to
    // "22.23".
    const struct {
        double value;
        const char *text;
    } cases[] = {{50, "50."}, {33.3333, "33.33"}, {0.5, ".5"}, {0, "."}, {87.5, "87.5"}, {100, "100."},
                 {22.225, "22.23"}};
    for (const auto &c : cases)
        EXPECT_EQ(statistics::hashPercent(c.value), QString::fromLatin1(c.text)) << c.value;
    // Dividing by zero gives no value rather than 0, so a caller can leave a box unchanged instead
    // of showing a false 0 percent.
    EXPECT_EQ(statistics::percentOf(3, 0), std::nullopt);
}

TEST_F(StatusBoard, TheViewsShowAndHideRoomLayoutAndFillTheirLists)
{
    // Types and locations run against the order of the rooms, so DLX and L1 as first entries show
    // that the lists do not simply follow the room numbers.
    room("101", "VC", "STD", "L2");
    room("102", "VC", "DLX", "L1");
    statistik *w = open();
    ASSERT_TRUE(w);
    // A child widget reports isVisible() only while its window is shown, so the checks on Command2
    // need this.
    w->show();
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_TRUE(w->Command2->isVisible());
    // Option1 is already checked here, so Qt sends clicked but not toggled. The button has to
    // disappear on the click itself, although it was visible under the same option when the board
    // opened.
    click(w->Option1);
    EXPECT_FALSE(w->Command2->isVisible());
    EXPECT_FALSE(w->Combo1->isEnabled());
    click(w->Option2);
    EXPECT_FALSE(w->Command2->isVisible());
    EXPECT_EQ(w->Combo1->count(), 2);
    EXPECT_EQ(w->Combo1->currentText(), "DLX");
    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_FALSE(w->Combo2->isEnabled());
    // The view by location brings Command2 back and swaps the enabled list: each of these two
    // views leaves only its own list open to choice.
    click(w->Option3);
    EXPECT_TRUE(w->Command2->isVisible());
    EXPECT_EQ(w->Combo2->currentText(), "L1");
    EXPECT_TRUE(w->Combo2->isEnabled());
    EXPECT_FALSE(w->Combo1->isEnabled());
}

TEST_F(StatusBoard, ARoomTypeClickShowsItsFacilitiesAndPictureAndClearsAPictureItLacks)
{
    // Removes its files when it goes out of scope, so it has to live until the last click has
    // loaded the picture.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("std.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    // The line break in the facilities is stored as a real one, and the '-' stands for a type
    // without a picture.
    exec("INSERT INTO tipekamar (kode, tipe, fasilitas, gambar) VALUES ('STD', 'Standard', 'TV\nAC', ?),"
         " ('DLX', 'Deluxe', 'Bath', '-')",
         {picture});
    room("101", "VC", "STD");
    room("102", "VC", "DLX");
    statistik *w = open();
    ASSERT_TRUE(w);
    w->show();
    testsupport::clickRow(w->FlexGrid, 0);
    EXPECT_EQ(w->Text9->toPlainText(), "TV\nAC");
    EXPECT_EQ(w->Text6->text(), picture);
    EXPECT_FALSE(w->Image1->pixmap().isNull());
    // The type without a picture comes second on purpose: the image of the first click is still
    // loaded, and a board that merely skipped "-" would go on showing it.
    testsupport::clickRow(w->FlexGrid, 1);
    EXPECT_EQ(w->Text9->toPlainText(), "Bath");
    EXPECT_EQ(w->Text6->text(), "-");
    EXPECT_TRUE(w->Image1->pixmap().isNull());
}

TEST_F(StatusBoard, ButtonsOpenTheirWindowsOnlyWhileTheyAreRegistered)
{
    statistik *w = open();
    ASSERT_TRUE(w);
    // Nothing has registered the targets of Command2 and Command3 yet, whereas SetUp registered
    // the statistics windows, so only those buttons are enabled.
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_TRUE(w->Command5->isEnabled()); // the forecast is part of the program
    EXPECT_TRUE(w->Command6->isEnabled());
    // The segment and company statistics and the income audit are part of the program.
    EXPECT_TRUE(w->Command7->isEnabled());
    EXPECT_TRUE(w->Command9->isEnabled());
    EXPECT_TRUE(w->Command10->isEnabled());
    windows().close(statistik::Name);

    // The board was closed first and is opened again after this, so its buttons are judged against
    // the new registrations.
    for (const QString &name : {handoffs::windows::Denah, handoffs::windows::Sediakamar, QStringLiteral("StatMTD"),
                                QStringLiteral("statseg"), QStringLiteral("StatComp"), QStringLiteral("IncAudit")})
        windows().add(name, [] { return new StandIn; });
    w = open();
    ASSERT_TRUE(w);
    for (QPushButton *b : {w->Command2, w->Command3, w->Command5, w->Command6, w->Command7, w->Command9, w->Command10})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    click(w->Command2);
    auto *denah = windows().find<StandIn>(handoffs::windows::Denah);
    // Tests the window and the setup together, since the next lines dereference both.
    ASSERT_TRUE(denah && denah->denah);
    // The layout is opened from the board for looking only: saving is disabled and its button is
    // not shown.
    EXPECT_TRUE(denah->denah->disableSave);
    EXPECT_FALSE(denah->denah->showSave);
    click(w->Command3);
    EXPECT_TRUE(windows().isOpen(handoffs::windows::Sediakamar));
    // The first pair spells out its type so that the compiler can deduce the list's element type,
    // and the other two convert to it.
    for (const auto &[b, name] : {std::pair{w->Command7, "statseg"}, {w->Command9, "StatComp"}, {w->Command10, "IncAudit"}}) {
        click(b);
        EXPECT_TRUE(windows().isOpen(QString::fromLatin1(name))) << name;
    }
}

TEST_F(StatusBoard, WithoutRight59TheStatisticsAreDisabledAndRefusedOnEveryWayIn)
{
    // With every target registered, a disabled button can only come from the missing right, not
    // from a missing window.
    for (const QString &name : {QStringLiteral("StatMTD"), QStringLiteral("statseg"), QStringLiteral("StatComp"),
                                QStringLiteral("IncAudit")})
        windows().add(name, [] { return new StandIn; });
    // The login comes before open(), because the board keeps the state it opened with for as long
    // as it lives.
    withoutStatistics();
    // The main menu's way in hands nothing over.
    statistik *w = open();
    ASSERT_TRUE(w);
    for (QPushButton *b : {w->Command6, w->Command7, w->Command9, w->Command10})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Refresh and the print do not depend on right 59.
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command8->isEnabled());
    // A marker in the row that roomStatistic() rewrites. If the call is refused it must still be 5
    // afterwards, so the refusal has to come before the update.
    exec("UPDATE statusbulanan SET mtdact = 5 WHERE kode = '11'");
    // Called directly because the disabled buttons would swallow a click: the methods have to
    // check the right themselves, each with its own message.
    w->roomStatistic();
    w->openStatistic(QStringLiteral("statseg"));
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const platform::MessageRequest &m : messages.shown)
        EXPECT_EQ(m.text, " Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");
    EXPECT_FALSE(windows().isOpen(QStringLiteral("statseg")));
    EXPECT_FALSE(windows().isOpen(QStringLiteral("StatMTD")));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT mtdact FROM statusbulanan WHERE kode = '11'")).toDouble(),
              5.0);

    // The dashboard's way in says so as well; the state holds for the window's life.
    windows().close(statistik::Name);
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"));
    // The login no longer carries the reduced rights string, so it is the true in the setup that
    // disables the buttons.
    windows().show(statistik::Name, handoffs::statistikSetup{true});
    w = testsupport::find<statistik>();
    ASSERT_TRUE(w);
    // Hiding and showing sends the window another show event, which must not enable the buttons
    // again.
    w->hide();
    w->show();
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_FALSE(w->Command7->isEnabled());
}

TEST_F(StatusBoard, RoomStatisticRewritesTheOccupancyRowThenShowsTheStatistic)
{
    // Row 07 over row 06 as a percentage: 100 x 20 / 80 = 25. With nothing saleable the result is
    // 0 and not a failed division.
    const struct {
        double occupied, saleable, expected;
    } cases[] = {{20, 80, 25}, {20, 0, 0}, {1, 3, 100.0 / 3}};
    statistik *w = open();
    ASSERT_TRUE(w);
    for (const auto &c : cases) {
        // The year's figures are double the month's in both rows, so the ratio, and with it the
        // expected value, is the same for both columns.
        exec("UPDATE statusbulanan SET mtdact = ?, ytdact = ? WHERE kode = '07'", {c.occupied, c.occupied * 2});
        exec("UPDATE statusbulanan SET mtdact = ?, ytdact = ? WHERE kode = '06'", {c.saleable, c.saleable * 2});
        click(w->Command6);
        const platform::Rows row = platform::queryRows(
            db(), QStringLiteral("SELECT mtdact, ytdact FROM statusbulanan WHERE kode = '11'"));
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so 100 / 3 has to be stored
        // unrounded, unlike the two decimals the board shows.
        EXPECT_DOUBLE_EQ(row.value(0, 0).toDouble(), c.expected) << c.saleable;
        EXPECT_DOUBLE_EQ(row.value(0, 1).toDouble(), c.expected) << c.saleable;
    }
    EXPECT_TRUE(messages.shown.empty());

    windows().add(QStringLiteral("StatMTD"), [] { return new StandIn; });
    click(w->Command6);
    EXPECT_TRUE(windows().isOpen(QStringLiteral("StatMTD")));

    // Closed again so that the last check means something: a window still open from the click
    // above would look as if the failed update had opened it.
    windows().close(QStringLiteral("StatMTD"));
    // Without row 11 the update has nothing to change. That counts as a failure: one message, and
    // the statistic stays shut.
    exec("DELETE FROM statusbulanan WHERE kode = '11'");
    click(w->Command6);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Proses tidak berhasil ...!");
    EXPECT_EQ(messages.last().title, "Pesan");
    EXPECT_FALSE(windows().isOpen(QStringLiteral("StatMTD")));
}

// The print repeats the figures the board worked out, not what its boxes
// hold by then.
TEST_F(StatusBoard, ThePrintCopiesTheBoardSumsTheRevenueAndListsTheTypesItCounts)
{
    tenRooms();
    // Asks for the logo although this test stores no picture for it, so the final check accepts
    // either no image item or an empty one.
    exec("INSERT OR REPLACE INTO header (keterangan, kapsen, tampil) VALUES ('logo', 'Image1', 'Y')");
    statistik *w = open();
    ASSERT_TRUE(w);
    // Taken before the boxes are overwritten, in the order the printed controls are compared
    // below. The names differ between the two: Label12 prints as lblRR, lblTax as lblTS, Text17 as
    // Label29 and Text22 as Label71.
    const QStringList shown{w->Label12->text(), w->lblBfst->text(), w->lblfb->text(), w->lblTax->text(),
                            w->lblOther->text(), w->Text17->text(), w->Text22->text()};
    // From here on the boxes hold false figures. A print that read them would show 1,000,000.00 or
    // 77 in place of the values the board worked out.
    for (QLabel *l : {w->Label12, w->lblTax, w->lblfb, w->lblBfst, w->lblOther, w->Label29, w->Label16})
        l->setText(QStringLiteral("1,000,000.00"));
    for (QLineEdit *b : {w->Text19, w->Text5, w->Text2, w->Text44, w->Text17, w->Text22, w->Text26, w->Text36})
        b->setText(QStringLiteral("77"));
    // A list left in the work table by another view is not what prints.
    exec("INSERT INTO temp_report (T1) VALUES ('stale')");
    click(w->Command8);
    platform::ReportPreview *p = preview();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Info Kamar");
    const platform::ReportPages pages = p->report().paginate();
    EXPECT_EQ(printed(pages, "Label2"), "NAMA HOTEL");
    // The same figures the board shows for these ten rooms: 10 in all, 25. percent, 5 vacant and 1
    // house use.
    EXPECT_EQ(printed(pages, "Label42"), "10");
    EXPECT_EQ(printed(pages, "Label31"), "25.");
    EXPECT_EQ(printed(pages, "Label35"), "5");
    EXPECT_EQ(printed(pages, "Label84"), "1");
    EXPECT_EQ(printed(pages, "Label59"), "0");
    EXPECT_EQ((QStringList{printed(pages, "lblRR"), printed(pages, "lblBfst"), printed(pages, "lblFB"),
                           printed(pages, "lblTS"), printed(pages, "lblOther"), printed(pages, "Label29"),
                           printed(pages, "Label71")}),
              shown);
    // Summed from the board's own revenue figures. With the overwritten labels it could not be
    // zero.
    EXPECT_EQ(printed(pages, "lblTotal"), "0.00");
    // One row for each room type, DLX before STD, and the stale row is gone.
    ASSERT_EQ(p->report().rows().size(), 2u);
    EXPECT_EQ(p->report().rows().at(0).value(QStringLiteral("T1")).toString(), "DLX");
    EXPECT_EQ(p->report().rows().at(0).value(QStringLiteral("n5")).toInt(), 1); // OOO; ENR counts nowhere
    // The four VC rooms, 101 to 104, are all STD.
    EXPECT_EQ(p->report().rows().at(1).value(QStringLiteral("n1")).toInt(), 4);
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Image1")).empty() ||
                pages.itemsOf(QStringLiteral("Image1")).front().text.isEmpty());
}

TEST_F(StatusBoard, EveryPageRepeatsTheSummaryAndTheLogoFollowsTheHeaderRow)
{
    // One room for each of thirty types, R00 with T00 up to R29 with T29, makes a list too long
    // for one page. The temporary byte arrays live until the call ends, so the pointers into them
    // stay valid inside room().
    for (int t = 0; t < 30; ++t)
        room(QStringLiteral("R%1").arg(t, 2, 10, QLatin1Char('0')).toLatin1().constData(), "VC",
             QStringLiteral("T%1").arg(t, 2, 10, QLatin1Char('0')).toLatin1().constData());
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logo));
    exec("UPDATE hotelid SET logo = ?", {logo});
    // A lower-case 'y' has to switch the logo on just as 'Y' does.
    exec("INSERT OR REPLACE INTO header (keterangan, kapsen, tampil) VALUES ('logo', 'Image1', 'y')");
    // Calls the print directly, with no board open. The figures are passed by the name of the
    // control that shows them, so Label42 prints 30.
    const platform::Report report = statistics::statusBoardPrint(db(), {{QStringLiteral("Label42"), "30"}});
    const platform::ReportPages pages = report.paginate();
    ASSERT_GE(pages.pageCount, 2);
    // The summary has to appear on the second page as well, both the passed figure and the fixed
    // caption.
    EXPECT_EQ(printed(pages, "Label42", 2), "30");
    EXPECT_EQ(printed(pages, "Caption1", 2), "Nama                     :");
    ASSERT_FALSE(pages.itemsOf(QStringLiteral("Image1")).empty());
    // For an image item, text holds the path of the picture file.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Image1")).front().text, logo);
}

} // namespace
