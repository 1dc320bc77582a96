// The forecast window driven as a clerk uses it: the week it opens on, the
// week buttons and the picked date, the options, the grid's look and a
// failed rebuild.
#include "statistics/rmavaillable.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "statistics/registration.h"
#include "statistics/weekmap.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/placed.h"
#include "support/rows.h"
#include "support/windows.h"
#include "support/worktable.h"

#include "core/reportwork.h"

#include <QDateEdit>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::windows;
using statistics::RmAvaillable;
using testsupport::texts;

namespace {

// Two STD rooms, 101 and 102, are all the hotel has unless a test adds more. The window is driven
// by mouse clicks, and what it built is read back from petaminggu (one line per room), roomavail
// (one line per remark) or the grid.
class ForecastWindowTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
        exec("DELETE FROM kamar");
        testsupport::insertRoom(db(), {.nomor = "101", .tipe = "STD", .Status = "VC"});
        testsupport::insertRoom(db(), {.nomor = "102", .tipe = "STD", .Status = "VC"});
    }
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), QString::fromLatin1(sql), values);
    }
    // Every reservation made here is for room 101 and covers lama nights: from 17 March for 3
    // nights the departure is the 20th, and the days marked are the 17th to the 19th.
    void reservation(const char *norsv, const QDate &ci, int lama)
    {
        testsupport::insertReservation(db(), {.norsv = QString::fromLatin1(norsv), .tanggal_CI = platform::sqlDate(ci),
                                              .Tanggal_CO = platform::sqlDate(ci.addDays(lama)), .nokamar = "101",
                                              .Status = "Confirmed", .lama = lama, .Status_CI = "N"});
    }
    // k runs from 1 to 7, and h1 is the day the map was built to start on. The column name is put
    // into the text because only values can be bound to a ? mark.
    QString cell(const char *nomor, int k)
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT h%1 FROM petaminggu WHERE nomor = ?").arg(k),
                                   {QString::fromLatin1(nomor)})
            .toString();
    }
    QStringList rowOf(const char *remark)
    {
        const platform::Rows rows = platform::queryRows(
            db(), QStringLiteral("SELECT h1, h2, h3, h4, h5, h6, h7 FROM roomavail WHERE remark = ?"),
            {QString::fromLatin1(remark)});
        QStringList out;
        for (int k = 0; k < 7; ++k)
            out << rows.value(0, k).toString();
        return out;
    }
    static void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Runs pdftotext with - as its output, so the text arrives on standard output. Without the
    // tool the returned text says so, which makes the caller's check fail with the reason in its
    // message.
    static QString pdfText(const QString &pdf)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            return QStringLiteral("(pdftotext is missing: scripts/setup installs poppler-utils)");
        QProcess p;
        p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Together with SetUp's rooms this makes four rooms, of which 301 is OOO, so three count for
    // sale. The tipekamar rows give the forecast its type lines; with none it has 9 rows instead
    // of 12.
    void threeTypes()
    {
        exec("INSERT INTO tipekamar (kode) VALUES ('STD'), ('DLX'), ('SUI')");
        testsupport::insertRoom(db(), {.nomor = "201", .tipe = "DLX", .Status = "VC"});
        testsupport::insertRoom(db(), {.nomor = "301", .tipe = "SUI", .Status = "OOO"});
    }
};

TEST_F(ForecastWindowTest, OpensOnTodaysWeekAndBuildsTheMap)
{
    // Set before the window opens, because the starting day is read then. 16 March 2024 is a
    // Saturday, hence Sabtu as the first weekday.
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 16), QTime(9, 0)));
    // The nights of the 17th, 18th and 19th fall on h2 to h4 of a week starting on the 16th.
    reservation("R1", QDate(2024, 3, 17), 3);
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Room Inventory Browser - 7 Days Forecast");
    EXPECT_EQ(w->Label1->text(), "Room Inventory Browser");
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->startDate(), QDate(2024, 3, 16));
    EXPECT_EQ(w->Text1->text(), "16/03/2024");
    EXPECT_EQ(w->Text3->text(), "22/03/2024");
    EXPECT_EQ(w->TxtBulan->text(), "3");
    EXPECT_EQ(w->TxtTahun->text(), "2024");
    EXPECT_EQ(cell("101", 2), "Co-R1");
    EXPECT_EQ(cell("101", 4), "Co-R1");
    EXPECT_TRUE(w->P1->isHidden());
    EXPECT_FALSE(w->Command3->isEnabled()); // no density chart yet
    EXPECT_TRUE(messages.shown.empty());

    // The date and weekday rows follow the week.
    click(w->Command2);
    click(w->Command1);
    EXPECT_EQ(rowOf("Day"), QStringList({"Sabtu", "Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat"}));
    EXPECT_EQ(rowOf("Date").first(), "16/03/2024");
    EXPECT_EQ(rowOf("Date").last(), "22/03/2024");
}

TEST_F(ForecastWindowTest, WeekButtonsAndAPickedDateRelabelOnlyUntilRefresh)
{
    // The week before 3 January starts on 27 December, so stepping back also has to change the
    // month and year boxes.
    platform::Clock::setFixed(QDateTime(QDate(2024, 1, 3), QTime(9, 0)));
    reservation("R1", QDate(2024, 1, 4), 1);  // day 2 of the opening week
    reservation("R2", QDate(2023, 12, 28), 1); // day 2 of the week before
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    // Kept to compare twice: the map must be unchanged after a mere relabel, and the same again
    // once this week is rebuilt.
    const platform::Rows opened = statistics::roomMapRows(db());
    EXPECT_EQ(cell("101", 2), "Co-R1");

    click(w->Command1);
    EXPECT_EQ(w->startDate(), QDate(2023, 12, 27));
    EXPECT_EQ(w->Text1->text(), "27/12/2023");
    EXPECT_EQ(w->Text3->text(), "02/01/2024");
    EXPECT_EQ(w->TxtBulan->text(), "12");
    EXPECT_EQ(w->TxtTahun->text(), "2023");
    EXPECT_EQ(statistics::roomMapRows(db()).data, opened.data); // kept until Refresh
    // Command5 builds the week now labelled. R2 on 28 December is day 2 of it, so h2 changes from
    // R1 to R2.
    click(w->Command5);
    EXPECT_EQ(cell("101", 2), "Co-R2");

    click(w->Command2);
    EXPECT_EQ(w->Text1->text(), "03/01/2024");
    EXPECT_EQ(w->TxtBulan->text(), "1");
    click(w->Command5);
    EXPECT_EQ(statistics::roomMapRows(db()).data, opened.data);

    // A date the user picks relabels; Refresh builds that week and never
    // goes back to today.
    w->DTPicker1->setDate(QDate(2023, 12, 27));
    // Setting the date from code sends dateChanged just as a pick does, so the labels follow. The
    // last day is the first plus six, 27 December to 2 January.
    EXPECT_EQ(w->Text1->text(), "27/12/2023");
    EXPECT_EQ(w->Text3->text(), "02/01/2024");
    click(w->Command5);
    EXPECT_EQ(w->startDate(), QDate(2023, 12, 27));
    EXPECT_EQ(cell("101", 2), "Co-R2");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ForecastWindowTest, OptionsSetTheHeadingAndRebuild)
{
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    // Option1 comes last because it is already checked when the window opens, so clicking it first
    // would be no change of option.
    const std::vector<std::pair<QRadioButton *, QString>> cases = {
        {w->Option2, "Room Inventory - On Hand"},
        {w->Option3, "Room Inventory - Room Revenue"},
        {w->Option1, "Room Inventory - Available"},
    };
    int n = 0;
    for (const auto &[option, heading] : cases) {
        // A new reservation before each click makes the rebuild visible: R1 starts at today + 1
        // and lands in h2, R2 in h3, R3 in h4. The name is held in a variable so that constData()
        // stays valid.
        const QByteArray norsv = "R" + QByteArray::number(++n);
        reservation(norsv.constData(), platform::Clock::today().addDays(n), 1);
        click(option);
        EXPECT_TRUE(option->isChecked());
        EXPECT_EQ(w->Label1->text(), heading);
        EXPECT_EQ(cell("101", n + 1), "Co-" + QString::fromLatin1(norsv)) << heading.toStdString();
    }
}

TEST_F(ForecastWindowTest, AFailedRebuildIsReportedAndTheWindowStaysUsable)
{
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    // Dropped only once the window is open, so opening succeeds and the next rebuild fails.
    exec("DROP TABLE temp.petaminggu");
    click(w->Command5);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Proses tidak berhasil ...!");
    EXPECT_TRUE(w->P1->isHidden());
    click(w->Command2);
    EXPECT_EQ(w->startDate(), platform::Clock::today().addDays(7));
}

TEST_F(ForecastWindowTest, GridShowsTheForecastRowsWithHeadingRowsAndBands)
{
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    // Six known lines replace the ones the opening wrote, two heading lines and four others, so
    // that rows and colours can be checked by position.
    exec("DELETE FROM roomavail");
    for (const char *remark : {"Date", "Day", "STD", "DLX", "Total", "Occupancy"})
        exec("INSERT INTO roomavail (kode, remark, h1) VALUES ('k', ?, 'x')", {QString::fromLatin1(remark)});
    for (int pass = 0; pass < 2; ++pass) { // the layout stays over a rebind
        w->ShowForecastGrid();
        platform::Grid *g = w->FlexGrid1;
        ASSERT_EQ(g->rowCount(), 6);
        // A hidden column of width 0, the remark, and the seven days.
        ASSERT_EQ(g->columnCount(), 9);
        EXPECT_EQ(g->text(2, "remark"), "STD");
        EXPECT_TRUE(g->horizontalHeader()->isHidden());
        EXPECT_EQ(testsupport::columnWidthTwips(g, 0), 0);
        // 15 twips are one pixel at 96 dots per inch, the error that rounding a width to pixels
        // can bring.
        EXPECT_NEAR(testsupport::columnWidthTwips(g, 1), 3200, 15);
        for (int c = 2; c < 9; ++c)
            EXPECT_NEAR(testsupport::columnWidthTwips(g, c), 1250, 15); // whole pixels
        for (int row : {0, 1}) {
            EXPECT_EQ(testsupport::backColor(g, row, 1), QColor(0x80, 0x00, 0x80));
            EXPECT_EQ(testsupport::foreColor(g, row, 5), QColor(Qt::white));
            EXPECT_TRUE(testsupport::cellFont(g, row, 1).bold());
        }
        const QColor band = QApplication::palette().color(QPalette::Button);
        // Odd row numbers are banded, counted from 0: 3 is, 2 and 4 are not, and 5 would be if it
        // were not the last.
        EXPECT_EQ(testsupport::backColor(g, 3, 4), band);
        EXPECT_NE(testsupport::backColor(g, 2, 4), band);
        EXPECT_NE(testsupport::backColor(g, 4, 4), band);
        EXPECT_NE(testsupport::backColor(g, 5, 4), band); // the last row is never banded
        EXPECT_EQ(testsupport::cellAlignment(g, 4, 6), Qt::AlignCenter);
    }
}

TEST_F(ForecastWindowTest, RebuildShowsTheWholeForecastWithTheCloseDateReadAtOpening)
{
    threeTypes();
    exec("UPDATE posting SET tanggal = '2024-03-14' WHERE kode = 'CL'");
    // Room 101 is taken for the nights of the 15th and 16th, the first two day columns. The
    // 500,000 charge on R1 is therefore expected on day 2, and 0.00 on day 3.
    reservation("R1", platform::Clock::today(), 2);
    testsupport::insertDailyCharge(db(), {.notamu = "R1", .dept = "RSTD",
                                          .jumlah = platform::Money::fromWhole(500000).toSql()});
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text2->text(), "14/03/2024");
    platform::Grid *g = w->FlexGrid1;
    ASSERT_EQ(g->rowCount(), 12);
    // The types come in alphabetical order, not in that of their insertion, STD, DLX, SUI.
    EXPECT_EQ(testsupport::column(g, 1),
              QStringList({"Date", "Day", "DLX", "STD", "SUI", "Available", "On Hand", "Extra Bed (XBED)",
                           "% Occupancy", "Net Room Revenue", "Average Room Rate",
                           "Revenue / Total Room (RevPAR)"}));
    EXPECT_EQ(g->text(0, 2), "15/03/2024");
    EXPECT_EQ(g->text(1, 2), "Jumat");
    EXPECT_EQ(g->text(3, 2), "1"); // STD: 102 free, 101 reserved
    // One room occupied out of three for sale, since 301 does not count.
    EXPECT_EQ(g->text(8, 2), "33.33 %");
    EXPECT_EQ(g->text(9, 3), "500,000.00");
    EXPECT_EQ(g->text(9, 4), "0.00");
    // Grid rows 2, 4, 6, 8 and 10 banded, never the last (12).
    const QColor band = QApplication::palette().color(QPalette::Button);
    // row counts from 0, so the banded ones are 3, 5, 7 and 9. The loop starts at 2 because the
    // two heading rows have their own colour.
    for (int row = 2; row < 12; ++row)
        EXPECT_EQ(testsupport::backColor(g, row, 3) == band, row % 2 == 1 && row < 11) << row;

    // Under this option the type lines hold money instead of rooms, while Available still counts
    // 102 and 201.
    click(w->Option3);
    EXPECT_EQ(g->text(3, 2), "500,000.00");
    EXPECT_EQ(g->text(5, 2), "2"); // Available the same under every option

    // The close date stays as read when the window opened.
    exec("UPDATE posting SET tanggal = '2024-03-15' WHERE kode = 'CL'");
    click(w->Command5);
    EXPECT_EQ(w->Text2->text(), "14/03/2024");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ForecastWindowTest, WithoutACloseRecordTheEndOfDayBoxStaysEmpty)
{
    exec("DELETE FROM posting WHERE kode = 'CL'");
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text2->text(), "");
    EXPECT_EQ(w->FlexGrid1->rowCount(), 9);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ForecastWindowTest, PrintShowsTheGridUnderTheHeading)
{
    threeTypes();
    platform::ReportRecorder recorder;
    exec("UPDATE hotelid SET nama = 'HOTEL UJI'");
    // A logo switched on whose file is gone: printed without it.
    exec("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'");
    // The path is formed but no file is written there.
    exec("UPDATE hotelid SET logo = ?", {file(QStringLiteral("missing.png"))});
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    click(w->Command8);
    ASSERT_EQ(recorder.outputs.size(), 1u);
    const platform::ReportPages opened = recorder.last().paginate();
    EXPECT_EQ(texts(opened, "Label4"), QStringList{"Room Inventory Browser"});
    EXPECT_EQ(texts(opened, "Label2"), QStringList{"HOTEL UJI"});
    EXPECT_EQ(texts(opened, "Label12"), QStringList{""});
    EXPECT_TRUE(opened.itemsOf(QStringLiteral("Image1")).empty());
    EXPECT_EQ(recorder.last().layout().previewTitle(), "Room Inventory Available");

    click(w->Option2);
    click(w->Command1); // relabelled, not rebuilt: the print keeps the grid's week
    click(w->Command8);
    ASSERT_EQ(recorder.outputs.size(), 2u);
    const platform::ReportPages pages = recorder.last().paginate();
    EXPECT_EQ(texts(pages, "Label4"), QStringList{"Room Inventory - On Hand"});
    EXPECT_EQ(texts(pages, "Text2"), testsupport::column(w->FlexGrid1, 1));
    // The labels now show the week from 8 March, but the grid was last built from the 15th, and
    // that is what gets printed.
    EXPECT_EQ(texts(pages, "Text3").first(), "15/03/2024");
    EXPECT_EQ(texts(pages, "Text1"), testsupport::column(w->FlexGrid1, 8)); // day 7 ...
    // No other field of the detail lines may start further right than day 7.
    const auto day7 = pages.itemsOf(QStringLiteral("Text1")).front();
    for (const platform::PlacedItem &i : pages.items) {
        if (i.section == "Section1" && i.kind == platform::ReportControlKind::Field) {
            EXPECT_LE(i.box.left, day7.box.left) << i.control.toStdString(); // ... at the right-hand end
        }
    }
    // The print writes one line per grid row into the work table: n(1) numbers them 1 to 12, and
    // T(1) is day 7, grid column 8.
    const QList<core::ReportWorkRow> work = testsupport::workTableRows(db());
    ASSERT_EQ(work.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(work[i].n(1), platform::Money::fromWhole(i + 1));
    EXPECT_EQ(work[1].T(1), w->FlexGrid1->text(1, 8));
    EXPECT_TRUE(w->P1->isHidden());
    EXPECT_TRUE(messages.shown.empty());

    const QString pdf = file(QStringLiteral("forecast.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    EXPECT_TRUE(pdfText(pdf).contains("Room Inventory")) << pdfText(pdf).toStdString();

    // A print that cannot fill the work table says so and opens nothing.
    exec("DROP TABLE temp.temp_report");
    click(w->Command8);
    EXPECT_EQ(recorder.outputs.size(), 2u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Proses tidak berhasil ...!");
    EXPECT_TRUE(w->P1->isHidden());
}

TEST_F(ForecastWindowTest, DensityRoomOpensTheChartOnceItIsPartOfTheProgram)
{
    // A bare widget is enough, as the test looks only at whether its registered name is open. It
    // is registered before the window opens; in the first test, where the name is unknown,
    // Command3 is disabled.
    struct Chart : QWidget, platform::Form {};
    windows().add(QStringLiteral("Sediakamar"), [] { return new Chart; });
    auto *w = testsupport::open<RmAvaillable>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->Command3->isEnabled());
    click(w->Command3);
    EXPECT_TRUE(windows().isOpen(QStringLiteral("Sediakamar")));
    EXPECT_TRUE(windows().isOpen(RmAvaillable::Name));
}

} // namespace
