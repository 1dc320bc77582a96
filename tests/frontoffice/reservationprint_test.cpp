// The Booking List's Print: the rows shown, the filter line, the logo rule
// and the refusals.
#include "frontoffice/daftarreservasi.h"

#include "bookingreads.h"
#include "bookings.h"
#include "core/loginstate.h"
#include "core/reportwork.h"
#include "frontoffice/registration.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/laidoutreport.h"
#include "platform/reportspool.h"
#include "platform/reportpreview.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/steppeddesk.h"
#include "support/placed.h"
#include "support/tempfolder.h"
#include "support/rows.h"
#include "support/worktable.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

using bookings::booking;
using frontoffice::daftarReservasi;
using platform::windows;
using testsupport::texts;

namespace {

// Compared with the whole message list, so the leading and trailing spaces belong to the match.
const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

// Prints go through the list's own button, and the result is read back from the preview found
// among the application's top-level widgets. That look-up cannot tell one preview from another, so
// an earlier preview has to be closed before the next print.
class BookingListPrint : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        exec(QStringLiteral("UPDATE hotelid SET nama = 'HOTEL MAWAR'"));
        // Print refuses when the logo row is missing, so the default is a row that says "n": the
        // tests can print, and no picture file is needed.
        logoRow("n");
    }
    void TearDown() override
    {
        // Closed while the base fixture still stands; a preview left visible would also be found
        // by preview() in a later test.
        closePreviews();
        HotelTest::TearDown();
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }
    // The delete comes first so that repeated calls leave one logo row and never two. A null
    // argument stops after the delete, which gives the case of no logo row at all.
    void logoRow(const char *tampil)
    {
        exec(QStringLiteral("DELETE FROM header WHERE keterangan = 'logo'"));
        if (tampil)
            exec(QStringLiteral("INSERT INTO header (keterangan, tampil) VALUES ('logo', ?)"), {QString::fromLatin1(tampil)});
    }
    daftarReservasi *open()
    {
        windows().show(daftarReservasi::Name);
        return windows().find<daftarReservasi>(daftarReservasi::Name);
    }
    // Returns the last visible preview in the widget list, or null when none is showing, which is
    // how the refusals are checked. Hidden ones are passed over because a closed preview can still
    // exist as a widget.
    static platform::ReportPreview *preview()
    {
        platform::ReportPreview *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                found = p;
        return found;
    }
    static void closePreviews()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w))
                p->close();
        QApplication::processEvents();
    }
    // Older previews are closed first, so the one found after the click belongs to this print. If
    // none appeared, the failure is recorded and an empty set of pages goes back, so the caller's
    // text comparisons fail too.
    platform::ReportPages print(daftarReservasi *l)
    {
        closePreviews();
        // click() does nothing on a disabled button, so this path also needs the print right.
        l->Command8->click();
        platform::ReportPreview *p = preview();
        EXPECT_NE(p, nullptr);
        return p ? p->report().paginate() : platform::ReportPages{};
    }
};

TEST_F(BookingListPrint, PrintsTheShownRowsUnderTheFilterInForce)
{
    // The arrival days run against the booking numbers: R2 on the 14th, R3 on the 15th, R1 on the
    // 16th. A print in number order would therefore fail below, where the partner's two bookings
    // must come out as R3, R1. The apostrophe in the partner's name has to survive the filter's
    // query as well.
    records::Reservation r1 = booking("R1", "Ani", 16);
    r1.namatravel = QStringLiteral("D'Tours");
    r1.nokamar = QStringLiteral("101");
    records::Reservation r2 = booking("R2", "Budi", 14);
    r2.namatravel = QStringLiteral("Agoda");
    records::Reservation r3 = booking("R3", "Citra", 15, "Confirmed", 3, "Y");
    r3.namatravel = QStringLiteral("D'Tours");
    for (const auto &r : {r1, r2, r3})
        records::addReservation(db(), r);
    daftarReservasi *l = open();

    platform::ReportPages pages = print(l);
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Cetak Daftar Reservasi"));
    EXPECT_EQ(texts(pages, "Text6"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(texts(pages, "Label11"), QStringList{"Semua"});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{"Data"});
    EXPECT_EQ(texts(pages, "Label2"), QStringList{"HOTEL MAWAR"});
    EXPECT_EQ(texts(pages, "Label4"), QStringList{"Daftar Reservasi"});

    l->Option5->click();
    // Setting the index from code does not emit activated(), which Qt sends only for a user's
    // choice, so the signal is emitted by hand after it.
    l->Combo1->setCurrentIndex(l->Combo1->findText(QStringLiteral("D'Tours")));
    emit l->Combo1->activated(l->Combo1->currentIndex());
    pages = print(l);
    EXPECT_EQ(texts(pages, "Text1"), (QStringList{"R3", "R1"}));
    EXPECT_EQ(texts(pages, "Text6"), (QStringList{"1", "2"}));
    EXPECT_EQ(texts(pages, "Text3"), (QStringList{"15/03/2024", "16/03/2024"}));
    EXPECT_EQ(texts(pages, "Text7"), (QStringList{"-", "101"})) << "no room prints \"-\"";
    EXPECT_EQ(texts(pages, "Text9"), (QStringList{"3", "1"}));
    EXPECT_EQ(texts(pages, "Text10"), (QStringList{"Y", "N"}));
    EXPECT_EQ(texts(pages, "Label11"), QStringList{"Travel"});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{"D'Tours"});

    // After a search: its hits, under the filter still selected.
    l->Command7->click();
    l->Text4->setText(QStringLiteral("Budi"));
    QTest::keyClick(l->Text4, Qt::Key_Return);
    pages = print(l);
    // R2 belongs to Agoda, so finding it shows that the search is not narrowed to D'Tours,
    // although the heading still names the Travel filter.
    EXPECT_EQ(texts(pages, "Text1"), QStringList{"R2"});
    EXPECT_EQ(texts(pages, "Label11"), QStringList{"Travel"});
    EXPECT_TRUE(messages.shown.empty());

    // The PDF holds the title and the hotel.
    const QString pdf = file(QStringLiteral("list.pdf"));
    // An assertion, because the text extraction below has nothing to read without the file.
    ASSERT_TRUE(preview()->report().writePdf(pdf));
    QProcess text;
    // The "-" sends the extracted text to standard output. If pdftotext cannot be started,
    // waitForFinished() returns false and the test stops there.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Daftar Reservasi")));
    EXPECT_TRUE(content.contains(QStringLiteral("HOTEL MAWAR")));
}

// Each value prints as the list shows it, the dates formatted only as their
// page is placed.
TEST_F(BookingListPrint, ThePreviewPrintsEachRowAsTheListShowsIt)
{
    // The two rows have gaps in different places: R1 has no tanggal_rs and R2 no pax, and both
    // must come out as empty text. R1's departure carries a time that must be dropped, giving
    // 17/03/2024, while R2's "besok" is no date and must pass through unchanged.
    testsupport::insertReservation(db(), {.norsv = "R1", .nama = "Ani", .tanggal_CI = "2024-03-15",
                                          .Tanggal_CO = "2024-03-17 12:00:00", .nokamar = "101", .Status = "Confirmed",
                                          .pax = 2, .Status_CI = "N"});
    testsupport::insertReservation(db(), {.norsv = "R2", .nama = "Budi", .tanggal_CI = "2024-03-16", .Tanggal_CO = "besok",
                                          .tanggal_rs = "2024-03-01", .nokamar = "-", .Status = "Cancel",
                                          .Status_CI = "Y"});
    daftarReservasi *l = open();
    using namespace records::ReservationCol;
    // One expected value serves both checks: first against the grid's column, then against the
    // printed control. List and print can therefore not drift apart without one of the loops
    // failing.
    const struct {
        const char *control;
        int column;
        QStringList printed;
    } columns[] = {
        {"Text1", norsv, {"R1", "R2"}},
        {"Text2", nama, {"Ani", "Budi"}},
        {"Text3", tanggal_CI, {"15/03/2024", "16/03/2024"}},
        {"Text4", Tanggal_CO, {"17/03/2024", "besok"}},
        {"Text5", tanggal_rs, {"", "01/03/2024"}},
        {"Text7", nokamar, {"101", "-"}},
        {"Text8", Status, {"Confirmed", "Cancel"}},
        {"Text9", pax, {"2", ""}},
        {"Text10", Status_CI, {"N", "Y"}},
    };
    for (const auto &c : columns)
        EXPECT_EQ((QStringList{l->FlexGrid1->text(0, c.column), l->FlexGrid1->text(1, c.column)}), c.printed) << c.control;

    closePreviews();
    // Clicked here rather than through print(), because the test needs the report itself to look
    // at its source, not just the finished pages.
    l->Command8->click();
    platform::ReportPreview *p = preview();
    ASSERT_NE(p, nullptr);
    // The print reads its rows where they are kept, page by page, never
    // holding the list whole.
    EXPECT_NE(p->report().source(), nullptr);
    const platform::ReportPages pages = p->report().paginate();
    for (const auto &c : columns)
        EXPECT_EQ(texts(pages, c.control), c.printed) << c.control;
    // The running number has no column in the list, so it stands outside the table above.
    EXPECT_EQ(texts(pages, "Text6"), (QStringList{"1", "2"}));
}

TEST_F(BookingListPrint, PrintsEveryRowOfAListOfManyPagesOnceInListOrder)
{
    {
        // More than two pages of the grid, entered against arrival order,
        // some without a partner.
        platform::Transaction t(db());
        // Arrival is 20 March less n % 7 days: R000 arrives on the 20th, R006 on the 14th and R007
        // on the 20th again. Over 40 bookings share each day, so the order among equal dates is
        // tested too. Every third booking, starting with R000, gets a null partner.
        for (int n = 0; n < 300; ++n)
            testsupport::insertReservation(db(), {.norsv = QStringLiteral("R%1").arg(n, 3, 10, QLatin1Char('0')),
                                                  .nama = "Tamu", .tanggal_CI = QDate(2024, 3, 20 - n % 7).toString(Qt::ISODate),
                                                  .Status = "Confirmed", .pax = 1,
                                                  .namatravel = n % 3 ? QVariant("Agoda") : QVariant(),
                                                  .Status_CI = "N"});
        t.commit();
    }
    // The expected order is taken from the booking reads themselves, so the test holds the print
    // to those reads and not to a sort order written out here.
    const auto numbers = [](const platform::Rows &rows) {
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, records::ReservationCol::norsv).toString();
        return out;
    };
    // The numbers run from 1 to 300 without a break, so a count that began again on a new page
    // would fail.
    QStringList counted;
    for (int k = 1; k <= 300; ++k)
        counted << QString::number(k);
    daftarReservasi *l = open();
    platform::ReportPages pages = print(l);
    // Comparing the complete lists catches a lost row, a repeated row and a wrong order in one
    // step.
    EXPECT_EQ(texts(pages, "Text1"), numbers(frontoffice::bookingsAll(db())));
    EXPECT_EQ(texts(pages, "Text6"), counted);

    // The Travel option shows its first entry, the bookings without a partner.
    l->Option5->click();
    pages = print(l);
    // The null QVariant asks for the bookings without a partner, as opposed to those of a named
    // one.
    const QStringList without = numbers(frontoffice::bookingsWhere(db(), frontoffice::BookingFilter::Travel, QVariant()));
    // n = 0, 3, 6 up to 297 makes 100 of the 300. The fixed figure keeps the next comparison from
    // passing on two empty lists.
    EXPECT_EQ(without.size(), 100);
    EXPECT_EQ(texts(pages, "Text1"), without);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BookingListPrint, LogoOnlyForLowerCaseYAndRefusalsShowNoPreview)
{
    records::addReservation(db(), booking("R1", "Ani", 16));
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(logo));
    // The hotel row holds the path of the picture, not its bytes, which is why removing the file
    // later is enough to make the print fail.
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    daftarReservasi *l = open();

    const struct {
        const char *tampil;
        bool placed;
    } shown[] = {{"y", true}, {"Y", false}, {"n", false}};
    // The list stays open while the logo row changes, so the value has to be read at the time of
    // printing. The match is case-sensitive: "y" places one picture, "Y" none.
    for (const auto &c : shown) {
        logoRow(c.tampil);
        EXPECT_EQ(print(l).itemsOf(QStringLiteral("Image1")).size(), c.placed ? 1u : 0u) << c.tampil;
    }
    EXPECT_TRUE(messages.shown.empty());

    // The functions run in the loop below, in this order, and their effects add up. The picture
    // removed by the first stays gone, so the last sets "n" again to leave the empty list as the
    // one cause. It also calls isi_data(), because the open list would otherwise still hold the
    // deleted booking.
    const struct {
        const char *what;
        std::function<void()> spoil;
    } refused[] = {
        {"logo file missing", [&] { logoRow("y"); QFile::remove(logo); }},
        {"no logo row", [&] { logoRow(nullptr); }},
        {"empty list", [&] { logoRow("n"); exec(QStringLiteral("DELETE FROM reservasi")); l->isi_data(); }},
    };
    for (const auto &c : refused) {
        c.spoil();
        closePreviews();
        // The same refusal text is expected three times, so the messages are cleared to keep an
        // earlier one from satisfying a later case.
        messages.clear();
        l->Command8->click();
        EXPECT_EQ(messages.texts(), QStringList{PreviewFailed}) << c.what;
        EXPECT_EQ(preview(), nullptr) << c.what;
        EXPECT_FALSE(l->P1->isVisible()) << c.what;
    }
}

// The print's own scratch file in a temp folder that is full, read-only or
// not there: the clerk is told that cause, naming the folder, never the
// bare " Preview gagal, Kode : Temporary Report " and never a damaged hotel
// file; with the folder sound again the list prints. The list is longer
// than what the file keeps in memory before it writes, so the full folder
// is met by a write into the file, as the preview reads on past page 1.
TEST_F(BookingListPrint, AFullReadOnlyOrMissingTempFolderIsSaidWithItsCause)
{
    constexpr int Bookings = 600;
    {
        platform::Transaction tx(db());
        // qPrintable() points into a temporary that lives to the end of this full statement, which
        // covers both calls. The pointer must not be stored and used afterwards.
        for (int i = 0; i < Bookings; ++i)
            records::addReservation(db(), booking(qPrintable(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'))),
                                                  "Ani", 16));
        tx.commit();
    }
    daftarReservasi *l = open();
    // Lives for the whole loop, since the cases refer to its folders. Where it cannot be set up
    // the test is skipped and not failed.
    const testsupport::SpoiledTempFolders spoiled;
    if (!spoiled.ready())
        GTEST_SKIP() << "a disk of the test's own cannot be mounted: " << qPrintable(spoiled.why());
    for (const auto &f : spoiled.cases()) {
        closePreviews();
        messages.clear();
        {
            // The inner block limits how long the spoiled folder is in force: it ends before the
            // messages are checked, and well before the last print, which needs a sound folder.
            const testsupport::TempFolderAt temp(f.folder);
            // A failure may come during the click or later, while pages are read. The loop after
            // it waits at most 200 times 10 ms, about two seconds, and ends early once a message
            // appears, the preview is gone or it is complete.
            l->Command8->click();
            // The preview reads on past its first page from the event loop.
            for (int i = 0; i < 200 && messages.shown.empty() && (preview() && !preview()->isComplete()); ++i)
                QTest::qWait(10);
        }
        // Exactly one message is allowed, so a cause reported twice, or followed by the general
        // preview text, fails here.
        EXPECT_EQ(messages.texts(), QStringList{platform::scratchFileText(f.cause, f.folder)}) << f.what;
        for (const QString &said : messages.texts())
            EXPECT_FALSE(said.contains(QStringLiteral("rusak"))) << f.what;
    }
    closePreviews();
    messages.clear();
    // The count covers the whole print, so a list cut short after the earlier failures would be
    // noticed.
    EXPECT_EQ(texts(print(l), "Text1").size(), Bookings);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BookingListPrint, WithoutThePrintRightNothingIsWritten)
{
    records::addReservation(db(), booking("R1", "Ani", 16));
    // A marker row placed beforehand: it shows afterwards whether the refused print emptied the
    // work table or added to it.
    core::FillReportWorkTable(db(), {{{QStringLiteral("kept")}, {}}});
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // The rights are numbered from 1 and the string is indexed from 0, so right 14 sits at index
    // 13. All the others stay granted, which ties the refusal to this one.
    flag[14 - 1] = QLatin1Char('0');
    // The login comes before the list is opened, and the button is then found disabled.
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    daftarReservasi *l = open();
    EXPECT_FALSE(l->Command8->isEnabled());
    // Called directly because a disabled button ignores click(). This reaches the action's own
    // check of the right.
    l->printList();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ")});
    EXPECT_EQ(preview(), nullptr);
    const auto rows = testsupport::workTableRows(db());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).T(1), QStringLiteral("kept"));
}


// Another desk saves, deletes and re-dates bookings while the list's print
// is laid out and drawn page by page as Print draws them: every booking
// that stood throughout prints once, none twice, and the running numbers
// count the lines printed.
TEST_F(BookingListPrint, BookingsSavedOnAnotherDeskWhileThePrintIsReadLoseNoneAndPrintNoneTwice)
{
    enum class Edit { Save, Delete, ToFront, ToEnd };
    const auto edit = [](const QSqlDatabase &desk, Edit what, int at) {
        // The position is worked out again at each step, so twelve deletes at 70 remove twelve
        // different bookings. With 150 rows the 14th, 15th and 16th hold 21 bookings each, so
        // position 70, counted from 0, falls on 17 March. ID breaks ties between equal dates,
        // which makes the chosen row definite.
        const QString rowAt =
            QStringLiteral("(SELECT ID FROM reservasi ORDER BY tanggal_CI, ID LIMIT 1 OFFSET %1)").arg(at);
        switch (what) {
        case Edit::Save:
            // The new booking copies the arrival of the row at that position, so it lands inside
            // the list and not at its end. Its number is built from the highest ID plus one, which
            // differs at each step and cannot equal an RV number.
            platform::execSql(desk, QStringLiteral("INSERT INTO reservasi (norsv, nama, tanggal_CI, Status, pax, Status_CI) "
                                                   "SELECT 'N' || (SELECT max(ID) + 1 FROM reservasi), 'Baru', tanggal_CI, "
                                                   "'Confirmed', 1, 'N' FROM reservasi WHERE ID = %1")
                                        .arg(rowAt));
            return;
        case Edit::Delete:
            platform::execSql(desk, QStringLiteral("DELETE FROM reservasi WHERE ID = %1").arg(rowAt));
            return;
        case Edit::ToFront:
        case Edit::ToEnd:
            // Both dates lie outside the 14 to 20 March of the other bookings, so the row really
            // crosses the part being read.
            platform::execSql(desk, QStringLiteral("UPDATE reservasi SET tanggal_CI = ? WHERE ID = %1").arg(rowAt),
                              {what == Edit::ToFront ? QStringLiteral("2024-01-01") : QStringLiteral("2024-12-31")});
            return;
        }
    };
    // Maps a booking number to its arrival date. Comparing the map taken before the edits with the
    // one taken after tells which bookings stood unchanged throughout.
    const auto bookings = [this] {
        std::map<QString, QString> out;
        for (const platform::ReportRow &r :
             platform::snapshotRows(db(), QStringLiteral("SELECT norsv, tanggal_CI FROM reservasi")))
            out[r.value(QStringLiteral("norsv")).toString()] = r.value(QStringLiteral("tanggal_CI")).toString();
        return out;
    };
    const struct {
        const char *what;
        Edit edit;
        int at;
    } cases[] = {{"saved inside the list", Edit::Save, 70}, {"deleted", Edit::Delete, 70},
                 {"the first deleted", Edit::Delete, 0},   {"re-dated to the front", Edit::ToFront, 90},
                 {"re-dated to the end", Edit::ToEnd, 5}};
    for (const auto &c : cases) {
        closePreviews();
        // Each case starts again from the same 150 bookings, so the positions in the table above
        // mean the same rows whatever the case before did.
        exec(QStringLiteral("DELETE FROM reservasi"));
        {
            platform::Transaction t(db());
            for (int n = 0; n < 150; ++n)
                testsupport::insertReservation(db(), {.norsv = QStringLiteral("RV%1").arg(n, 4, 10, QLatin1Char('0')),
                                                      .nama = "Tamu",
                                                      .tanggal_CI = QDate(2024, 3, 20 - n % 7).toString(Qt::ISODate),
                                                      .Status = "Confirmed", .pax = 1, .Status_CI = "N"});
            t.commit();
        }
        daftarReservasi *l = open();
        l->Command8->click();
        platform::ReportPreview *p = preview();
        ASSERT_NE(p, nullptr);
        // The report is copied out before the preview is closed. From here on the reading is
        // driven by this test's calls alone, so the edits fall at known points between them.
        const platform::Report report = p->report();
        closePreviews();
        ASSERT_NE(report.source(), nullptr);

        const std::map<QString, QString> before = bookings();
        // Twelve copies of one edit. The lambda captures by value, so the stored steps do not
        // depend on the loop's variables.
        std::vector<testsupport::SteppedDesk::Step> steps(
            12, [e = c.edit, at = c.at, edit](const QSqlDatabase &desk) { edit(desk, e, at); });
        testsupport::SteppedDesk desk(db().databaseName(), steps);
        std::uint32_t made = 0;
        // Runs the next edit, and does nothing once all twelve are used. The assertion inside
        // leaves only this lambda: a failed step marks the test as failed, but the reading goes
        // on.
        const auto between = [&] {
            if (made < steps.size()) {
                ASSERT_TRUE(desk.run(made++)) << c.what;
            }
        };
        // Layout works in twips, a twentieth of a point: an A4 sheet of 595 by 842 points becomes
        // 11900 by 16840.
        const QSizeF paper = report.paper().size(QPageSize::Point) * double(platform::TwipsPerPoint);
        const platform::LaidOutReport laid = platform::beginLayOut(report, paper);
        between();
        // layOutMore() returns false while there is more to lay out, so another edit slips in
        // after each unfinished portion.
        while (!laid.layOutMore())
            between();
        // With fewer than three pages hardly any edit would fall between two page reads, and the
        // case would prove little.
        ASSERT_GE(laid.pageCount(), 3) << c.what;
        std::map<QString, int> printed;
        QStringList numbers, counted;
        for (int page = 1; page <= laid.pageCount(); ++page) {
            // The edit follows the read of a page, so the next page is fetched from a table that
            // has changed since layout.
            const std::vector<platform::PlacedItem> items = laid.itemsOnPage(page);
            between();
            for (const platform::PlacedItem &i : items) {
                if (i.control == QLatin1String("Text1"))
                    ++printed[i.fullText];
                else if (i.control == QLatin1String("Text6"))
                    numbers << i.fullText;
            }
        }
        // The expected count follows the lines actually printed and not 150, because saved or
        // deleted bookings may change the total.
        for (qsizetype k = 1; k <= numbers.size(); ++k)
            counted << QString::number(k);
        const std::map<QString, QString> after = bookings();
        // A booking counts as lost only if it is there before and after with the same arrival and
        // was not printed. One that was deleted or re-dated on the way may print or not; neither
        // is held against the print.
        int lost = 0, twice = 0;
        for (const auto &[norsv, arrival] : before) {
            const auto still = after.find(norsv);
            if (still != after.end() && still->second == arrival && !printed.count(norsv))
                ++lost;
        }
        // Looks at all printed numbers, the newly saved and re-dated ones included, since none of
        // them may appear on two lines.
        for (const auto &[norsv, times] : printed)
            twice += times > 1 ? 1 : 0;
        EXPECT_EQ(lost, 0) << c.what;
        EXPECT_EQ(twice, 0) << c.what;
        EXPECT_EQ(numbers, counted) << c.what;
        // Ties the two controls together: as many numbered lines as different bookings, so no line
        // carries a number without a booking of its own.
        EXPECT_EQ(numbers.size(), qsizetype(printed.size())) << c.what;
    }
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
