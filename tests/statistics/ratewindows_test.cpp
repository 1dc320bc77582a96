// The rate windows ARR and Revpar: the boxes the board's figures fill, the
// close record read at load, and the detail prints behind the revenue lines.
#include "statistics/ratewindow.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "statistics/boardfigures.h"
#include "statistics/breakdown.h"
#include "statistics/registration.h"
#include "support/fixture.h"
#include "support/placed.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Money;
using platform::windows;
using statistics::ARR;
using statistics::Revpar;
using testsupport::texts;

namespace {

// The database-backed fixture for both windows. A test writes its rows with stay() and charge(),
// opens a window with shown(), clicks one of its buttons, and then reads the window's boxes, the
// reports caught in recorder or the texts in messages.
class RateWindows : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
        // The printed lists and totals are compared whole, so a single row already in these tables
        // would change them. A table name cannot be bound to a ? mark, which is why it is put into
        // the text.
        for (const char *table : {"tamu", "tagihanharian", "revexptd"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // The last close on the 14th in the evening: stays leaving by the 15th are due out.
        exec(QStringLiteral("UPDATE posting SET tanggal = '2024-03-14', jam = '21:30:00' WHERE kode = 'CL'"));
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    // The folio goes into both notamu and notagihan, so a charge() given the same folio belongs to
    // this stay. totaltagihan starts at 0; a test that needs it updates the row afterwards. harian
    // is given in whole currency units.
    void stay(const char *folio, const char *room, const char *status, const char *ci, const char *co,
              qint64 harian = 0)
    {
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(room), .notamu = QString::fromLatin1(folio),
                                       .nama = QStringLiteral("Guest ") + QString::fromLatin1(room),
                                       .status = QString::fromLatin1(status), .tanggal_CI = QString::fromLatin1(ci),
                                       .Tanggal_CO = QString::fromLatin1(co), .notagihan = QString::fromLatin1(folio),
                                       .harian = Money::fromWhole(harian).toSql(), .totaltagihan = 0,
                                       .waktuCO = "12:00"});
    }
    // One amount fills both jumlah and TOTAL, in whole currency units. No stay is created here, so
    // the folio has to match one passed to stay().
    void charge(const char *folio, const char *dept, qint64 jumlah, const char *paket = "S")
    {
        testsupport::insertDailyCharge(db(), {.notagihan = QString::fromLatin1(folio),
                                              .notamu = QString::fromLatin1(folio), .dept = QString::fromLatin1(dept),
                                              .jumlah = Money::fromWhole(jumlah).toSql(),
                                              .TOTAL = Money::fromWhole(jumlah).toSql(), .Status = "CI",
                                              .paket = QString::fromLatin1(paket)});
    }
    // A logo file named by the hotel row, with the header row's logo switch off.
    void logoOffInHeader()
    {
        const QString logo = file(QStringLiteral("logo.png"));
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(logo));
        exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
        // The two sources now disagree: hotelid names a readable picture while header says not to
        // show one. The Revpar print follows the first and the ARR print the second, which is what
        // the tests using this helper tell apart.
        exec(QStringLiteral("UPDATE header SET tampil = 'n' WHERE keterangan = 'logo'"));
    }

    // Both conditions count: a hidden Image1 holding a picture is no logo, and neither is a
    // visible one whose picture is null.
    static bool hasLogo(const platform::Report &report)
    {
        const platform::ReportControl &image = report.layout().control(QStringLiteral("Image1"));
        return image.visible && !image.picture.isNull();
    }

    // The registry shows the window called W::Name with the given figures, and find() then looks
    // it up by its type. A further call with the same W refills the window already open and
    // returns the same pointer.
    template <class W>
    W *shown(const statistics::BreakdownFill &fill)
    {
        windows().show(W::Name, fill);
        return testsupport::find<W>();
    }

    platform::ReportRecorder recorder;
};

TEST_F(RateWindows, TheBoardsFiguresFillTheBoxesAndASecondFillRefreshesTheOneWindow)
{
    statistics::BreakdownFill fill;
    // 4,000,000 in house plus 500,000 day use make the 4,500,000.00 of Text2 and Text7; divided by
    // the 45 in Text12 that gives the 100,000.00 of Text5.
    fill.counts.inHouseRoomCharges = Money::fromWhole(4000000);
    fill.counts.dayUseRoomCharges = Money::fromWhole(500000);
    // Text4 is the sum over the three reservation kinds, 2 + 3 + 1 = 6.
    fill.counts.tentative = {.total = 2, .rooms = 2};
    fill.counts.confirmed = {.total = 3, .rooms = 3};
    fill.counts.deposit = {.total = 1, .rooms = 1};
    fill.counts.dayUse = 4;
    fill.counts.dueOut = 5;
    // inHouse and sold are both 40 here; the second fill changes only sold, which shows that
    // Text16 and Text12 move with it.
    fill.rooms = {.saleable = 80, .inHouse = 40, .sold = 40};

    ARR *arr = shown<ARR>(fill);
    ASSERT_TRUE(arr);
    EXPECT_EQ(arr->Text3->text(), "40");
    EXPECT_EQ(arr->Text4->text(), "6");
    EXPECT_EQ(arr->Text8->text(), "4");
    EXPECT_EQ(arr->Text11->text(), "5");
    EXPECT_EQ(arr->Text16->text(), "45");
    EXPECT_EQ(arr->Text12->text(), "45");
    EXPECT_EQ(arr->Text2->text(), "4,500,000.00");
    EXPECT_EQ(arr->Text7->text(), "4,500,000.00");
    EXPECT_EQ(arr->Text5->text(), "100,000.00");
    EXPECT_EQ(arr->Label2->text(), "Room Sold");
    EXPECT_EQ(arr->windowTitle(), "Average Room Rate");
    EXPECT_EQ(arr->Text7->palette().color(QPalette::Base), QColor(255, 255, 128));
    // The close record of the 14th at 21:30, read at load.
    EXPECT_EQ(arr->Text13->text(), platform::shortDateText(QDate(2024, 3, 14)));
    EXPECT_EQ(arr->Text14->text(), "PM");
    EXPECT_EQ(arr->Text15->text(), platform::shortDateText(QDate(2024, 3, 15)));

    Revpar *revpar = shown<Revpar>(fill);
    ASSERT_TRUE(revpar);
    EXPECT_EQ(revpar->Text16->text(), "45");
    EXPECT_EQ(revpar->Text12->text(), "80");
    EXPECT_EQ(revpar->Label2->text(), "Total Saleable Room");

    fill.rooms.sold = 41;
    // An equal pointer proves that the open window was refilled and no second one created; one
    // more room sold takes 45 to 46.
    EXPECT_EQ(shown<ARR>(fill), arr);
    EXPECT_EQ(arr->Text16->text(), "46");
    EXPECT_EQ(arr->Text12->text(), "46");
}

TEST_F(RateWindows, WithoutACloseRecordTheWindowOpensWithEmptyCloseBoxes)
{
    exec(QStringLiteral("DELETE FROM posting WHERE kode = 'CL'"));
    exec(QStringLiteral("DELETE FROM hotelid"));
    Revpar *w = shown<Revpar>({});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text13->text(), "");
    EXPECT_EQ(w->Text14->text(), "");
    EXPECT_TRUE(messages.shown.empty());
    w->Command1->click(); // no hotel row: prints without a name
    ASSERT_EQ(recorder.outputs.size(), 1u);
    // A list holding one empty text means that Label2 was placed and is blank; a control left off
    // the page would give an empty list.
    EXPECT_EQ(texts(recorder.last().paginate(), "Label2"), QStringList{""});
}

// Lines that cannot be read are said, never printed as a day without
// arrivals.
TEST_F(RateWindows, AnExpectedArrivalPrintWhoseLinesCannotBeReadIsSaid)
{
    ARR *w = shown<ARR>({});
    ASSERT_TRUE(w);
    messages.clear();
    // The table goes after the window is open, so the failure comes from the print and not from
    // loading.
    exec(QStringLiteral("DROP TABLE revexptd"));
    w->Command1->click();
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(messages.texts(), QStringList{platform::ReportSourceFailedText});
}

TEST_F(RateWindows, TheExpectedArrivalPrintGroupsByStatusWithTotalsAndRevparStampsTheLogo)
{
    logoOffInHeader();
    // The lines are handed over out of room order: by room they run 101 Open, 102 and 103
    // Confirmed, 105 Deposit. The last amount is raw with four decimals, 1234567 standing for
    // 123.4567, so rounding shows in the print.
    statistics::writeExpectedRevenue(
        db(), {{"R1", "Ani", "103", "Confirmed", "ROOM", Money::fromWhole(500000)},
               {"R2", "Budi", "101", "Open", "ROOM", Money::fromWhole(300000)},
               {"R3", "Cici", "105", "Deposit", "ROOM", Money::fromWhole(700000)},
               {"R4", "Dedi", "102", "Confirmed", "LAUNDRY", Money::fromRaw(1234567)}});
    shown<ARR>({})->Command1->click();
    shown<Revpar>({})->Command1->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);

    const platform::Report &arrReport = recorder.outputs[0].report;
    EXPECT_EQ(arrReport.layout().previewTitle(), "Total Revenue Expected Arrival");
    const platform::ReportPages pages = arrReport.paginate();
    // Groups in room order of their first line.
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"Open", "Confirmed", "Deposit"}));
    EXPECT_EQ(texts(pages, "Text2"), QStringList({"R2", "R4", "R1", "R3"}));
    EXPECT_EQ(texts(pages, "Text6"), QStringList({"300,000.00", "123.46", "500,000.00", "700,000.00"}));
    // The Confirmed group adds 123.4567 and 500,000 to 500,123.46, and the three groups together
    // give the 1,500,123.46 of Function2.
    EXPECT_EQ(texts(pages, "Function1"), QStringList({"300,000.00", "500,123.46", "700,000.00"}));
    EXPECT_EQ(texts(pages, "Function2"), QStringList{"1,500,123.46"});
    EXPECT_EQ(texts(pages, "Label2"), QStringList{platform::scalarSql(db(), QStringLiteral("SELECT nama FROM hotelid")).toString()});
    EXPECT_FALSE(hasLogo(arrReport));
    EXPECT_TRUE(hasLogo(recorder.outputs[1].report));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RateWindows, TheInHousePrintChecksOnlyStaysInHouseAndLeavesIftarOutInArr)
{
    stay("F1", "101", "CI", "2024-03-13", "2024-03-16", 400000);
    // Of these charges ARR prints ROOM alone, 400,000, while Revpar adds IFTAR and reaches
    // 450,000. BFST, XBED and the PACK charge appear in neither print.
    charge("F1", "ROOM", 400000);
    charge("F1", "IFTAR", 50000);
    charge("F1", "BFST", 60000);
    charge("F1", "XBED", 70000);
    charge("F1", "PKG", 900000, "PACK");
    stay("F2", "102", "CO", "2024-03-13", "2024-03-14"); // checked out, no routine charge
    // stay() wrote 0 here. With 800,000 the Function4 total becomes 800,000 + 400,000 = 1,200,000.
    exec(QStringLiteral("UPDATE tamu SET totaltagihan = ? WHERE notagihan = 'F1'"), {Money::fromWhole(800000).toSql()});

    shown<ARR>({})->Command3->click();
    shown<Revpar>({})->Command3->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_TRUE(messages.shown.empty());
    const platform::ReportPages arr = recorder.outputs[0].report.paginate();
    const platform::ReportPages revpar = recorder.outputs[1].report.paginate();
    EXPECT_EQ(texts(arr, "Text3"), QStringList{"ROOM"});
    EXPECT_EQ(texts(revpar, "Text3"), QStringList({"ROOM", "IFTAR"}));
    EXPECT_EQ(texts(arr, "Function5"), QStringList{"400,000"});
    EXPECT_EQ(texts(revpar, "Function5"), QStringList{"450,000"});
    EXPECT_EQ(texts(arr, "Label30"), QStringList{"Net Room Revenue :"});
    EXPECT_EQ(texts(arr, "Function4"), QStringList{"1,200,000"}); // totaltagihan + harian
    EXPECT_EQ(texts(arr, "Label19"), QStringList{"Tester"});
    EXPECT_EQ(texts(arr, "Label25"), QStringList{platform::shortDateText(QDate(2024, 3, 14))});
    EXPECT_EQ(texts(arr, "Label26"), QStringList{"21:30:00"});

    // An in-house stay without any routine charge stops it, naming its room.
    stay("F0", "109", "CI", "2024-03-14", "2024-03-16");
    // Empties the recorder, so that outputs still being empty after the click shows that this
    // print was stopped. F1 has its charges and F2 is checked out, which leaves room 109 to be
    // named.
    recorder.clear();
    shown<ARR>({})->Command3->click();
    EXPECT_TRUE(recorder.outputs.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Kamar: 109  Belum ada tagihan rutinnya ");
}

TEST_F(RateWindows, TheDeparturesListHoldsStaysDueOutByTheDueOutDateWithTheirDailyRates)
{
    stay("F3", "103", "CI", "2024-03-14", "2024-03-16", 999000); // leaves on the 16th: not due
    stay("F2", "102", "CI", "2024-03-13", "2024-03-15", 450000);
    stay("F1", "101", "CI", "2024-03-12", "2024-03-13", 300000); // overdue
    stay("F4", "104", "CO", "2024-03-14", "2024-03-15", 100000); // already gone
    shown<ARR>({})->Command5->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    const platform::ReportPages pages = recorder.last().paginate();
    // Room 102 was inserted first, so the printed order is not the order of insertion. The total
    // in Label25 is 300,000 + 450,000 = 750,000.
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"101", "102"}));
    EXPECT_EQ(texts(pages, "Text8"), QStringList({"300,000.00", "450,000.00"}));
    EXPECT_EQ(texts(pages, "Label25"), QStringList{"750,000.00"});
    // An empty list here means that Label26 is not placed on any page, unlike Label2 of a hotel
    // without a name, which is placed blank.
    EXPECT_TRUE(texts(pages, "Label26").isEmpty());
    EXPECT_EQ(texts(pages, "Label12"), QStringList{"Expexted Departure"});
    EXPECT_EQ(texts(pages, "Label11"), QStringList{"Semua"});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RateWindows, TheDayUseListDecidesOnTheStaysFoundNowNotOnTheBoardsCount)
{
    logoOffInHeader();
    Revpar *w = shown<Revpar>({}); // the board counted no day-use stay
    w->Command2->click();
    EXPECT_TRUE(recorder.outputs.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, " tidak ada data...");
    w->Command5->click(); // nobody due out either
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(recorder.outputs.empty());

    // Arrival and departure on the same day make it a day-use stay. D2 leaves on the same day but
    // arrived on the 14th, so its 900,000 stays out of the total.
    stay("D1", "105", "CO", "2024-03-15", "2024-03-15", 200000);
    stay("D2", "106", "CO", "2024-03-14", "2024-03-15", 900000); // stayed a night
    // The window opened before the stays existed is clicked again without a new fill, so the rows
    // must be looked up at the click.
    w->Command2->click();
    shown<ARR>({})->Command2->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    const platform::ReportPages pages = recorder.outputs[0].report.paginate();
    EXPECT_EQ(texts(pages, "Text1"), QStringList{"105"});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{"Day Use"});
    EXPECT_EQ(texts(pages, "Label25"), QStringList{"200,000.00"});
    EXPECT_TRUE(hasLogo(recorder.outputs[0].report));
    EXPECT_FALSE(hasLogo(recorder.outputs[1].report));
}

} // namespace
