// The catalogue's guest lists and revenue accounts: d1 (every stay on the
// guest list layout), d2 (the revenue accounts) and a9 (rooms with their
// guests), run through the catalogue window with the preview recorded.
#include "core/loginstate.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "reports/laporan.h"
#include "reports/registration.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/placed.h"
#include "support/rows.h"
#include "support/windows.h"
#include "support/worktable.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using platform::windows;
using reports::Laporan;
using testsupport::fullTexts;

namespace {

// Compared whole, so the leading and trailing spaces count. Two failures end in this text: d1 over
// an empty guest table, and any of the three reports when the logo file cannot be loaded.
const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

// Derives the texts from notamu so that a test can predict each printed cell: "T1" gives the name
// "Tamu T1", the bill "BLT1" and the note "note T1".
records::Stay stay(const char *notamu, const char *room, const char *status, int pax, QDate arrival)
{
    records::Stay s;
    s.notamu = QString::fromLatin1(notamu);
    s.nokamar = QString::fromLatin1(room);
    s.nama = QStringLiteral("Tamu ") + s.notamu;
    s.notagihan = QStringLiteral("BL") + s.notamu;
    s.status = QString::fromLatin1(status);
    s.pax = pax;
    s.tanggal_CI = arrival;
    // The departure and lama are set separately and must agree: both say three nights, which is
    // the "/3" in the d1 expectations.
    s.Tanggal_CO = arrival.addDays(3);
    s.lama = 3;
    s.warga = QStringLiteral("WNI");
    s.catatan = QStringLiteral("note ") + s.notamu;
    // Seconds are given because a9 prints the arrival time with them, as "14:05:00" after the
    // date.
    s.WaktuCI = QTime(14, 5, 0);
    // A departure time is set just for a checked-out stay; any other status keeps the record's own
    // default.
    if (s.status == records::CheckedOut)
        s.waktuCO = QTime(11, 0);
    return s;
}

// Each test fills the tables, calls run() with a catalogue code and reads the cells of the
// recorded pages by control name. The helpers share the recorder, so writePdf() works on whatever
// report the latest run() left there.
class GuestReports : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the window registry and the database used below
        // belong to it.
        HotelTest::SetUp();
        reports::registerReportsWindows(windows());
        // The rights are a string of RightCount characters, all '1', so no report is held back for
        // want of a right.
        testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"),
                                             QString(core::LoginState::RightCount, QLatin1Char('1')));
        // The name that the Label2 checks expect in the page headers.
        exec(QStringLiteral("UPDATE hotelid SET nama = 'HOTEL UJI'"));
        // Starting from no stays lets the tests count lines and totals exactly.
        exec(QStringLiteral("DELETE FROM tamu"));
    }
    // The values are bound in order to the question marks in the statement.
    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }

    // Runs the report of the code as View does; the recorded pages, or none.
    std::optional<platform::ReportPages> run(const char *kode)
    {
        auto *w = testsupport::open<Laporan>();
        // Cleared after the window opens and before the click, so what is found afterwards comes
        // from this run and not from an earlier one in the same test.
        recorder.clear();
        messages.clear();
        w->chooseReport(QString::fromLatin1(kode));
        w->Command1->click();
        // Checked ahead of the early return, so it holds for runs that fail as well as for those
        // that preview.
        EXPECT_FALSE(w->P1->isVisible()) << kode;
        // No output is a result, not a test failure: the caller decides whether it was expected
        // and checks the message itself. Only a run that did preview must have been silent.
        if (recorder.outputs.empty())
            return std::nullopt;
        EXPECT_EQ(recorder.outputs.back().output, platform::ReportOutput::Preview);
        EXPECT_TRUE(messages.texts().isEmpty()) << kode;
        return recorder.last().paginate();
    }
    // Call it after a run() that previewed. A failed ASSERT here leaves this helper but not the
    // calling test, which goes on with its next line.
    void writePdf(const char *name, const char *title)
    {
        const QString pdf = file(QString::fromLatin1(name));
        QString why;
        ASSERT_TRUE(recorder.last().writePdf(pdf, &why)) << why.toStdString();
        EXPECT_GT(QFile(pdf).size(), 0);
        EXPECT_EQ(recorder.last().layout().previewTitle(), QString::fromLatin1(title));
    }
    // Sets the display flag and the file path independently, so a test can tell which of the two
    // decides. It updates the existing 'logo' row; were there no such row, the flag would not be
    // stored.
    void logo(const char *tampil, bool goodFile)
    {
        const QString path = file(QStringLiteral("logo.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The image is written even when goodFile is false; the path then points to a different
        // name that this fixture does not create.
        ASSERT_TRUE(image.save(path));
        exec(QStringLiteral("UPDATE header SET tampil = ? WHERE keterangan = 'logo'"), {QString::fromLatin1(tampil)});
        exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {goodFile ? path : file(QStringLiteral("missing.png"))});
    }

    platform::ReportRecorder recorder;
};

TEST_F(GuestReports, EveryStayByRoomAsTextWithTheInHouseTotals)
{
    QList<core::ReportWorkRow> earlier;
    for (int i = 0; i < 50; ++i)
        earlier << core::ReportWorkRow{{QStringLiteral("old")}, {}};
    // Fifty leftover rows show that d1 replaces the work table's contents. Had it appended its
    // three lines, the count checked further down would be 53.
    core::FillReportWorkTable(db(), earlier);
    const QDate today = platform::Clock::today();
    // Inserted out of the expected order, so the list must be sorted by the report. Arrivals are
    // counted back from the clock's today because d1 prints how far each stay has got.
    records::addStay(db(), stay("T3", "11", "CO", 1, today.addDays(-2)));
    records::addStay(db(), stay("T1", "101", "CI", 2, today));
    records::addStay(db(), stay("T2", "101", "CI", 3, today.addDays(-1)));

    const auto pages = run("d1");
    ASSERT_TRUE(pages);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("CetakTamu1"));
    // Rooms sort as text: "101" comes before "11", where a numeric order would put 11 first.
    EXPECT_EQ(fullTexts(*pages, "Text2"), (QStringList{"101", "101", "11"}));
    EXPECT_EQ(fullTexts(*pages, "Text1"), (QStringList{"1", "2", "3"}));
    // Days since arrival over the length of stay: T1 came today (0/3), T2 yesterday (1/3) and T3
    // two days ago (2/3).
    EXPECT_EQ(fullTexts(*pages, "Text11"), (QStringList{"0/3", "1/3", "2/3"}));
    EXPECT_EQ(fullTexts(*pages, "Text10"), (QStringList{"CI", "CI", "CO"}));
    EXPECT_EQ(fullTexts(*pages, "Text6").first(), platform::shortDateText(today));
    EXPECT_EQ(fullTexts(*pages, "Label28"), QStringList{"Total"});
    // Counts stays in house, not different rooms: T1 and T2 share room 101 and still give 2. The
    // checked-out T3 is left out.
    EXPECT_EQ(fullTexts(*pages, "Label29"), QStringList{"2"});
    EXPECT_EQ(fullTexts(*pages, "Label30"), QStringList{" Kamar"});
    // 2 guests of T1 plus 3 of T2; T3's single guest does not count.
    EXPECT_EQ(fullTexts(*pages, "Label31"), QStringList{"5"});
    EXPECT_EQ(fullTexts(*pages, "Label32"), QStringList{" Pax"});
    EXPECT_EQ(fullTexts(*pages, "Label11"), QStringList{"Semua"});
    EXPECT_EQ(fullTexts(*pages, "Label12"), QStringList{"Data"});
    EXPECT_EQ(fullTexts(*pages, "Label2"), QStringList{"HOTEL UJI"});
    EXPECT_EQ(testsupport::workTableRows(db()).size(), 3);
    writePdf("d1.pdf", "Cetak Daftar tamu");

    // An empty tamu stops with the failure text.
    exec(QStringLiteral("DELETE FROM tamu"));
    EXPECT_FALSE(run("d1"));
    // run() emptied the message list before the click, so this is the one message of the failed
    // run.
    EXPECT_EQ(messages.texts(), QStringList{PreviewFailed});
    EXPECT_EQ(messages.last().title, platform::programTitle());
}

TEST_F(GuestReports, RevenueAccountsByCodeAsTextWithWholeRates)
{
    exec(QStringLiteral("DELETE FROM pos"));
    // Rates are stored in ten-thousandths: 35000007500 stands for 3,500,000.75 and 9500000000 for
    // 950,000. The set mixes number-like and letter codes, both signs, a package and a travel
    // contract, and all four must be listed.
    const struct {
        const char *kode, *keterangan, *jenis, *perkiraan;
        qint64 raw;
        const char *paket, *travel;
    } accounts[] = {
        {"9", "Laundry", "+", "4-100", 35000007500, "N", ""},
        {"10", "Cash", "-", "1-100", 0, "N", ""},
        {"DLXBB", "Deluxe with breakfast", "+", "4-200", 9500000000, "Y", ""},
        {"TRV-DLX", "Deluxe contract", "+", "4-200", 7000000000, "N", "TRV01"},
    };
    for (const auto &a : accounts)
        testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(a.kode),
                                              .keterangan = QString::fromLatin1(a.keterangan),
                                              .jenis = QString::fromLatin1(a.jenis),
                                              .perkiraan = QString::fromLatin1(a.perkiraan),
                                              .paket = QString::fromLatin1(a.paket),
                                              .travel = QString::fromLatin1(a.travel), .nilai = a.raw});
    // A marker row: if d2 used the work table as d1 does, the row count at the end would no longer
    // be 1.
    core::FillReportWorkTable(db(), {{{QStringLiteral("kept")}, {}}});

    const auto pages = run("d2");
    ASSERT_TRUE(pages);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("CetakPos"));
    // Codes sort as text, digits before letters, so "10" stands ahead of "9".
    EXPECT_EQ(fullTexts(*pages, "Text1"), (QStringList{"10", "9", "DLXBB", "TRV-DLX"}));
    EXPECT_EQ(fullTexts(*pages, "Text3"), (QStringList{"-", "+", "+", "+"}));
    // Rounded, not cut: 3,500,000.75 prints as 3,500,001. A zero rate prints as "0" and not as a
    // blank.
    EXPECT_EQ(fullTexts(*pages, "Text5"), (QStringList{"0", "3,500,001", "950,000", "700,000"}));
    EXPECT_EQ(fullTexts(*pages, "Head4"), QStringList{"Perkiraan "});
    EXPECT_EQ(fullTexts(*pages, "Label4"), QStringList{"Daftar Pos Pendapatan"});
    EXPECT_EQ(fullTexts(*pages, "Label2"), QStringList{"HOTEL UJI"});
    EXPECT_EQ(testsupport::workTableRows(db()).size(), 1) << "d2 writes nothing";
    writePdf("d2.pdf", "Daftar Pos Pendapatan");
}

TEST_F(GuestReports, RoomsWithTheirFirstStayInHouse)
{
    exec(QStringLiteral("DELETE FROM kamar"));
    // The room states disagree with the stays on purpose: 101 gets a guest but is "VC", while 102
    // is "OC" with nobody in it. The printed state must therefore come from the room record.
    for (const char *room : {"11", "102", "101"})
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(room), .tipe = "STD",
                                       .Status = QString::fromLatin1(room) == QLatin1String("102") ? "OC" : "VC"});
    const QDate arrival(2024, 3, 14);
    // Room 101 has two stays in house and prints T1 alone. Room 11 has just a checked-out stay,
    // which leaves it without a guest.
    records::addStay(db(), stay("T1", "101", "CI", 2, arrival));
    records::addStay(db(), stay("T2", "11", "CO", 4, arrival));
    records::addStay(db(), stay("T3", "101", "CI", 5, arrival.addDays(1)));
    records::addStay(db(), stay("T4", "999", "CI", 1, arrival)); // no such room

    auto pages = run("a9");
    ASSERT_TRUE(pages);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("gih1"));
    EXPECT_EQ(fullTexts(*pages, "Text2"), (QStringList{"101", "102", "11"}));
    EXPECT_EQ(fullTexts(*pages, "Text1"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(fullTexts(*pages, "Text4"), (QStringList{"VC", "OC", "VC"}));
    // 101 shows T1's 2 guests, neither T3's 5 nor the sum of 7; rooms without a stay in house show
    // 0 here and "-" in the text columns.
    EXPECT_EQ(fullTexts(*pages, "Text5"), (QStringList{"2", "0", "0"}));
    EXPECT_EQ(fullTexts(*pages, "Text6"), (QStringList{"Tamu T1", "-", "-"}));
    EXPECT_EQ(fullTexts(*pages, "Text8"),
              (QStringList{platform::shortDateText(arrival) + QStringLiteral(" / 14:05:00"), "-", "-"}));
    EXPECT_EQ(fullTexts(*pages, "Text10"), (QStringList{"note T1", "-", "-"}));
    EXPECT_EQ(fullTexts(*pages, "Head6"), QStringList{"Nama Tamu"});
    EXPECT_EQ(fullTexts(*pages, "Label2"), QStringList{"HOTEL UJI"});
    writePdf("a9.pdf", "Guest In House");

    // No rooms: the page header without lines.
    exec(QStringLiteral("DELETE FROM kamar"));
    pages = run("a9");
    // Unlike d1 with no stays, a9 with no rooms still previews.
    ASSERT_TRUE(pages);
    EXPECT_TRUE(fullTexts(*pages, "Text2").isEmpty());
    EXPECT_EQ(fullTexts(*pages, "Label4"), QStringList{"Guest In House"});
}

TEST_F(GuestReports, TheLogoRuleOnAllThree)
{
    // d1 refuses to print without stays, and that failure would look the same as the logo's.
    records::addStay(db(), stay("T1", "101", "CI", 2, QDate(2024, 3, 14)));
    for (const char *kode : {"d1", "d2", "a9"}) {
        logo("y", true);
        auto pages = run(kode);
        ASSERT_TRUE(pages) << kode;
        EXPECT_EQ(pages->itemsOf(QStringLiteral("Image1")).size(), 1u) << kode;

        // The flag is case-sensitive: with the same good file, capital "Y" leaves the image out
        // and the report still previews.
        logo("Y", true);
        pages = run(kode);
        ASSERT_TRUE(pages) << kode;
        EXPECT_TRUE(pages->itemsOf(QStringLiteral("Image1")).empty()) << kode;

        // A logo switched on whose file does not load: the failure text, no
        // preview, and the catalogue stays open.
        logo("y", false);
        EXPECT_FALSE(run(kode)) << kode;
        EXPECT_EQ(messages.texts(), QStringList{PreviewFailed}) << kode;
        EXPECT_NE(testsupport::find<Laporan>(), nullptr);
    }
}

} // namespace
