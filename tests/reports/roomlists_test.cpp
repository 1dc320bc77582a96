// The catalogue's room lists (c1 dirty rooms on the housekeeping
// worksheet, c2 every room), with the preview recorded.
#include "platform/database.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "reports/laporan.h"
#include "reports/registration.h"
#include "support/fixture.h"
#include "support/placed.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

using platform::windows;
using reports::Laporan;

namespace {

// Compared whole, outer spaces included. Unlike the reservation list's text, it has no space
// before the comma.
const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

// The tests fill kamar with rooms of known status, run c1 or c2 through the catalogue window with
// run(), and read the recorded report back control by control with printed().
class RoomLists : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        reports::registerReportsWindows(windows());
        platform::execSql(db(), QStringLiteral("DELETE FROM kamar"));
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = 'HOTEL UJI'"));
    }

    // Price and remark are filled on purpose: the room list must leave both columns blank although
    // the room has values for them.
    void room(const char *nomor, const char *status)
    {
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(nomor), .tipe = QStringLiteral("DLX"),
                                       .lokasi = QStringLiteral("LT1"), .Harga = 500000,
                                       .Status = QString::fromLatin1(status), .keterangan = "catatan"});
    }
    // Room 11 tells the two sort orders apart: as text it comes after 103, as a number it would
    // come before 101. Only VD and OD count as dirty, so c1 takes 101 and 11 and leaves out 102
    // and 103.
    void fourRooms()
    {
        room("101", "VD");
        room("11", "OD");
        room("102", "VC");
        room("103", "OOO");
    }

    void earlierWorkRows(int n)
    {
        for (int i = 0; i < n; ++i)
            platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('earlier')"));
    }
    int workRows() const { return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report")).toInt(); }

    // Reuses the open window, so a test can run several reports in turn. The tab comes before the
    // code because switching to it puts its own code, c1, in kode and would overwrite the one
    // chosen.
    Laporan *run(const char *kode)
    {
        auto *w = testsupport::find<Laporan>();
        if (!w)
            w = testsupport::open<Laporan>();
        w->SSTab1->setCurrentIndex(2);
        w->chooseReport(QString::fromLatin1(kode));
        w->Command1->click();
        return w;
    }

    // Lays out the last recorded report again on each call and returns the texts of one control in
    // print order. At least one output must have been recorded first.
    QStringList printed(const char *control) const
    {
        return testsupport::texts(recorder.last().paginate(), control);
    }

    platform::ReportRecorder recorder;
};

TEST_F(RoomLists, DirtyRoomsOnTheWorksheetByNumberAsText)
{
    fourRooms();
    earlierWorkRows(2);
    Laporan *w = run("c1");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(w->P1->isVisible());
    // The two earlier rows stay: with dirty rooms to print, the worksheet neither adds to the work
    // table nor clears it.
    EXPECT_EQ(workRows(), 2);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("cetakKamar"));
    EXPECT_EQ(printed("Text1"), QStringList({"101", "11"}));
    EXPECT_EQ(printed("Text6"), QStringList({"1", "2"}));
    EXPECT_EQ(printed("Text3"), QStringList({"VD", "OD"})); // status under "Status"
    EXPECT_EQ(printed("Text2"), QStringList({"DLX", "DLX"}));
    EXPECT_EQ(printed("Label2"), QStringList{"HOTEL UJI"});
    EXPECT_EQ(printed("Label11"), QStringList{"Semua"});
    EXPECT_EQ(printed("Label12"), QStringList{"Kamar"});
    for (const char *heading : {"Label6", "Label13", "Label14"})
        EXPECT_EQ(printed(heading).size(), 1) << heading;
    // Two rooms are printed, so each rule appears twice.
    for (const char *rule : {"Line5", "Line6", "Line7"}) // the empty ruled columns, one per line
        EXPECT_EQ(printed(rule).size(), 2) << rule;
}

TEST_F(RoomLists, RoomListPrintsEveryRoomWithEmptyPriceAndRemark)
{
    fourRooms();
    run("c2");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LapDaftarkamar"));
    EXPECT_EQ(recorder.last().layout().previewTitle(), QStringLiteral("Daftar Kamar"));
    EXPECT_EQ(printed("Text1"), QStringList({"101", "102", "103", "11"}));
    EXPECT_EQ(printed("Text6"), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(printed("Text2"), QStringList({"VD", "VC", "OOO", "OD"}));
    EXPECT_EQ(printed("Text3"), QStringList({"DLX", "DLX", "DLX", "DLX"}));
    EXPECT_EQ(printed("Text4"), QStringList({"LT1", "LT1", "LT1", "LT1"}));
    // The rooms hold 500000 and "catatan", yet the text under Harga and Keterangan must be blank.
    for (const char *empty : {"Text5", "Text7"})
        for (const QString &text : printed(empty))
            EXPECT_TRUE(text.isEmpty()) << empty;
    EXPECT_EQ(printed("Label13"), QStringList{"Harga"});
    EXPECT_EQ(printed("Label6"), QStringList{"Keterangan"});
    EXPECT_EQ(printed("Label11"), QStringList{"Semua"});
    EXPECT_EQ(printed("Label12"), QStringList{"Kamar"});
    EXPECT_EQ(printed("Label2"), QStringList{"HOTEL UJI"});

    const QString pdf = file(QStringLiteral("kamar.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the test fails rather than skips, so the check of the PDF's text cannot be
    // missed unnoticed.
    ASSERT_FALSE(tool.isEmpty()) << "scripts/setup installs poppler-utils";
    QProcess p;
    // The "-" makes pdftotext write to standard output, where the heading is looked for. That
    // heading, "Daftar Status Kamar", differs from the preview's title, "Daftar Kamar".
    p.start(tool, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Daftar Status Kamar")));
}

TEST_F(RoomLists, NoDirtyRoomPreviewsThePageHeaderAlone)
{
    room("102", "VC");
    // Run once with three rows left by an earlier report and once with none. Either way the work
    // table ends empty, unlike the run that finds dirty rooms, and the page still opens without a
    // message.
    for (int earlier : {3, 0}) {
        recorder.clear();
        earlierWorkRows(earlier);
        run("c1");
        ASSERT_EQ(recorder.outputs.size(), 1u) << earlier;
        EXPECT_TRUE(messages.texts().isEmpty()) << earlier;
        EXPECT_EQ(workRows(), 0) << earlier;
        EXPECT_TRUE(printed("Text1").isEmpty()) << earlier;
        EXPECT_EQ(printed("Label11"), QStringList{"Semua"}) << earlier;
    }
}

TEST_F(RoomLists, LogoFollowsTheRuleAndAMissingFileStops)
{
    fourRooms();
    platform::execSql(db(), QStringLiteral("UPDATE header SET tampil = 'y' WHERE keterangan = 'logo'"));
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {file(QStringLiteral("missing.png"))});
    // The recorder is not cleared between the two codes, because neither may record anything while
    // the logo file is missing.
    for (const char *kode : {"c1", "c2"}) {
        messages.clear();
        Laporan *w = run(kode);
        EXPECT_EQ(messages.texts(), QStringList{PreviewFailed}) << kode;
        EXPECT_TRUE(recorder.outputs.empty()) << kode;
        EXPECT_FALSE(w->P1->isVisible()) << kode;
    }

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString path = file(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(path));
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {path});
    run("c1");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(printed("Image11").size(), 1);
    run("c2");
    // The count goes from 1 to 2 because the worksheet's output is still held. printed() reads the
    // latest, so Image1 is the room list's logo, while the worksheet's is Image11.
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_EQ(printed("Image1").size(), 1);
}

} // namespace
