// The report catalogue and the reservation list, on the template's laporan
// rows, with the preview recorded.
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/reservations.h"
#include "reports/flaporan1.h"
#include "reports/laporan.h"
#include "reports/registration.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/login.h"
#include "support/placed.h"
#include "support/windows.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using platform::windows;
using reports::Laporan;
using testsupport::texts;

namespace {

// Compared whole with the text shown, so the outer spaces and the space before the comma count.
// The room lists' failure text has no space before its comma, so the two constants cannot be
// shared.
const QString PreviewFailed = QStringLiteral(" Preview gagal , Kode : Temporary Report ");
const QString RightsRefused = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");

// The tests log a clerk in with chosen rights, open the Laporan window and press Command1, which
// runs the report whose code stands in kode. What happened is then read from two places: recorder
// holds the reports that were opened, messages the texts that were shown. Log in before opening
// the window, as the tests do, so that the rights are in place when it loads.
class Catalogue : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        reports::registerReportsWindows(windows());
        // Leaves the reservation table empty, so expected lists hold only rows a test adds itself.
        // EmptyReservationListStops adds none and depends on this.
        platform::execSql(db(), QStringLiteral("DELETE FROM reservasi"));
        // A fixed hotel name, which the reservation list must print in Label2.
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = 'HOTEL UJI'"));
    }

    // Logs in a clerk who holds every right but those listed. Rights count from 1 while the flag
    // string counts from 0, so {34, 35} turns the characters at 33 and 34 to '0'. A number outside
    // 1 to RightCount would index outside the string.
    static void withRights(std::initializer_list<int> refused)
    {
        QString flag(core::LoginState::RightCount, QLatin1Char('1'));
        for (int r : refused)
            flag[r - 1] = QLatin1Char('0');
        testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    }

    // Adds one reservation, deriving what the tests do not vary: the guest name comes from the
    // number (R3 gives "Tamu R3"), and departure is two days after arrival.
    void reservation(const char *norsv, const char *status, QDate arrival, const char *room,
                     const char *checkedIn = "N")
    {
        records::Reservation r;
        r.norsv = QString::fromLatin1(norsv);
        r.nama = QStringLiteral("Tamu ") + r.norsv;
        r.tanggal_CI = arrival;
        r.Tanggal_CO = arrival.addDays(2);
        r.tanggal_rs = QDate(2024, 3, 1);
        r.nokamar = QString::fromLatin1(room);
        r.Status = QString::fromLatin1(status);
        r.pax = 2;
        r.Status_CI = QString::fromLatin1(checkedIn);
        records::addReservation(db(), r);
    }

    // Inserted as R3, R1, R4, R2, R5, so a print in order of insertion would not match the
    // expected order by arrival. The rows cover four statuses, a room of "-" and a guest already
    // checked in, none of which may drop a row from the list.
    void fiveReservations()
    {
        reservation("R3", "Open", QDate(2024, 3, 12), "101");
        reservation("R1", "Confirmed", QDate(2024, 3, 10), "-");
        reservation("R4", "Cancel", QDate(2024, 3, 12), "102");
        reservation("R2", "Deleted", QDate(2024, 3, 10), "103");
        reservation("R5", "Confirmed", QDate(2024, 3, 14), "104", "Y");
    }

    // The logo depends on two settings in different tables, the switch in header and the path in
    // hotelid, so both are set together. The path may name a file that does not exist, which is
    // how the failing case is made.
    void setLogo(const char *tampil, const QString &file)
    {
        platform::execSql(db(), QStringLiteral("UPDATE header SET tampil = ? WHERE keterangan = 'logo'"),
                          {QString::fromLatin1(tampil)});
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {file});
    }

    // Writes a real image, since a readable file is needed for the logo to be placed. No format is
    // passed to save, so Qt takes PNG from the file's suffix.
    QString logoFile()
    {
        const QString path = file(QStringLiteral("logo.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path);
        return path;
    }

    // Counts the rows of the shared work table, which tells whether a report touched what an
    // earlier one left there. COUNT gives one row even for an empty table, so the single next() is
    // enough.
    int workRows() const
    {
        platform::Sql q(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report"));
        q.exec();
        q.next();
        return q.value(0).toInt();
    }

    // QTabWidget signals a change only when the index differs, so choosing the tab already in
    // front does nothing.
    static void chooseTab(Laporan *w, int tab) { w->SSTab1->setCurrentIndex(tab); }
    static QStringList codes(const platform::Grid *g) { return testsupport::column(g, 0); }

    // A member of the fixture, and googletest builds a new fixture for each test, so recordings do
    // not carry over from one test to the next.
    platform::ReportRecorder recorder;
};

TEST_F(Catalogue, TabsListTheirReportsAndSetTheirCodes)
{
    withRights({});
    auto *w = testsupport::open<Laporan>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Report List"));
    EXPECT_EQ(w->kode->text(), QStringLiteral("a1"));
    EXPECT_EQ(codes(w->FlexGrid[0]),
              QStringList({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}));
    EXPECT_EQ(testsupport::heading(w->FlexGrid[0], 1),
              QString(41, QLatin1Char(' ')) + QStringLiteral("Select Report"));
    // Column 0 holds the codes but has no width: the clerk sees only the report names, while the
    // tests can still read the codes.
    testsupport::expectWidths(w->FlexGrid[0], {0, 6600});
    EXPECT_EQ(w->FlexGrid[1]->rowCount(), 0); // filled when its tab is chosen

    chooseTab(w, 3);
    EXPECT_EQ(w->kode->text(), QStringLiteral("d1"));
    const QStringList management = codes(w->FlexGrid[3]);
    // Management also lists codes of other groups, such as a9 and b11, so only their presence is
    // checked, not the whole list or its order.
    for (const char *c : {"d1", "d2", "d3", "a9", "b11"})
        EXPECT_TRUE(management.contains(QString::fromLatin1(c))) << c;

    chooseTab(w, 1);
    EXPECT_EQ(w->kode->text(), QStringLiteral("g1"));
    // The expected order is by number, b1, b2 up to b14. Sorting the codes as text would put b10
    // right after b1.
    QStringList cashier;
    for (int i = 1; i <= 14; ++i)
        cashier << QStringLiteral("b%1").arg(i);
    EXPECT_EQ(codes(w->FlexGrid[1]), cashier);
    // Needed for a1 further down: with no reservations it would show a message and record no
    // output.
    fiveReservations();
    w->Command1->click(); // g1 is no report
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_TRUE(messages.texts().isEmpty());

    chooseTab(w, 2);
    EXPECT_EQ(w->kode->text(), QStringLiteral("c1"));
    chooseTab(w, 0);
    // Rows count from 0, so row 2 is the third report, a3.
    testsupport::clickRow(w->FlexGrid[0], 2);
    EXPECT_EQ(w->kode->text(), QStringLiteral("a3"));
    testsupport::doubleClickRow(w->FlexGrid[0], 0); // runs a1 at once
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LapReservasi"));

    w->Command2->click();
    EXPECT_EQ(testsupport::find<Laporan>(), nullptr);
}

TEST_F(Catalogue, ViewOpensTheReportHighlightedHoweverItWasReached)
{
    withRights({});
    auto *w = testsupport::open<Laporan>();
    chooseTab(w, 1);
    platform::Grid *cashier = w->FlexGrid[1];
    testsupport::clickRow(cashier, 9); // b10
    ASSERT_EQ(w->kode->text(), QStringLiteral("b10"));
    // Four steps down from row 9 reach row 13, the last of the fourteen, so the code must go from
    // b10 to b14 without a click.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(cashier, Qt::Key_Down);
    ASSERT_EQ(cashier->currentRow(), 13);
    EXPECT_EQ(w->kode->text(), QStringLiteral("b14"));
    w->Command1->click();
    auto *dialog = testsupport::find<reports::Flaporan1>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChild<QPushButton *>(QStringLiteral("cmdTagHisTA"))->isVisible());
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("Command9"))->isVisible());
    dialog->close();

    // The page and end keys choose as the arrows do; a tab shows its own
    // code highlighted, or no row when it lists none.
    w->activateWindow();
    QTest::keyClick(cashier, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w->kode->text(), QStringLiteral("b1"));
    QTest::keyClick(cashier, Qt::Key_PageDown);
    // How far a page goes depends on the height of the grid, so the code is compared with
    // whichever row is now current, and the next check only asks that it has left b1.
    EXPECT_EQ(w->kode->text(), cashier->value(cashier->currentRow(), 0).toString());
    EXPECT_NE(w->kode->text(), QStringLiteral("b1"));
    QTest::keyClick(cashier, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w->kode->text(), QStringLiteral("b14"));
    chooseTab(w, 3);
    EXPECT_EQ(w->kode->text(), QStringLiteral("d1"));
    // d1 need not be the first row under Management, so its row is looked up.
    EXPECT_EQ(w->FlexGrid[3]->currentRow(), int(codes(w->FlexGrid[3]).indexOf(QStringLiteral("d1"))));
    chooseTab(w, 1);
    EXPECT_EQ(w->kode->text(), QStringLiteral("g1"));
    // g1 stands in no row, so the highlight left on b14 must go, or the grid would show one report
    // while kode holds another.
    EXPECT_EQ(cashier->currentRow(), -1);
}

TEST_F(Catalogue, RightsGreyTheGridAndGuardView)
{
    fiveReservations();
    // A marker row: it must still be there after the refusal, which shows that the rights are
    // checked before the work table is touched.
    platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('earlier')"));
    withRights({34, 35});
    auto *w = testsupport::open<Laporan>();
    EXPECT_FALSE(w->FlexGrid[1]->isEnabled());
    EXPECT_FALSE(w->FlexGrid[0]->isEnabled());
    EXPECT_TRUE(w->FlexGrid[2]->isEnabled());

    w->Command1->click(); // a1 right after the load, without L34
    EXPECT_EQ(messages.texts(), QStringList{RightsRefused});
    EXPECT_EQ(workRows(), 1);
    EXPECT_TRUE(recorder.outputs.empty());
    w->close();

    messages.clear();
    // The window is closed and opened again so that it loads under the new rights. Right 36 is now
    // refused too, yet a9 reached from the Management tab must bring no refusal.
    withRights({34, 35, 36});
    w = testsupport::open<Laporan>();
    chooseTab(w, 3);
    w->chooseReport(QStringLiteral("a9")); // a9 listed under Management
    w->Command1->click();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Catalogue, CodesAreComparedExactly)
{
    withRights({});
    // With rows to print, a comparison that ignored case would take 'A1' for a1 and record an
    // output, so the empty recorder proves the match is exact.
    fiveReservations();
    platform::execSql(db(), QStringLiteral("DELETE FROM laporan"));
    platform::execSql(db(), QStringLiteral("INSERT INTO laporan (kode, laporan, grup) VALUES ('A1', 'Upper', 'a')"));
    auto *w = testsupport::open<Laporan>();
    testsupport::clickRow(w->FlexGrid[0], 0);
    ASSERT_EQ(w->kode->text(), QStringLiteral("A1"));
    w->Command1->click();
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Catalogue, ReservationListPrintsEveryReservationByArrival)
{
    withRights({});
    for (int i = 0; i < 3; ++i)
        platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('earlier')"));
    fiveReservations();
    // R3 loses its room number while R1 has "-" stored. Both must print as "-" in Text7, the first
    // and third values there.
    platform::execSql(db(), QStringLiteral("UPDATE reservasi SET nokamar = '' WHERE norsv = 'R3'"));
    auto *w = testsupport::open<Laporan>();
    // No row is chosen first: the window opens with a1 in kode, and that is the reservation list.
    w->Command1->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(w->P1->isVisible());
    EXPECT_EQ(workRows(), 3); // the list copies nothing: an earlier report's rows stay
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].output, platform::ReportOutput::Preview);
    // The print reads the reservations in steps as it is laid out and shown.
    EXPECT_NE(recorder.last().source(), nullptr);
    const platform::ReportPages pages = recorder.last().paginate();
    EXPECT_EQ(texts(pages, "Text1"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(texts(pages, "Text2"), QStringList({"R1", "R2", "R3", "R4", "R5"}));
    EXPECT_EQ(texts(pages, "Text8"), QStringList({"Confirmed", "Deleted", "Open", "Cancel", "Confirmed"}));
    EXPECT_EQ(texts(pages, "Text7"), QStringList({"-", "103", "-", "102", "104"}));
    EXPECT_EQ(texts(pages, "Text4"),
              QStringList({"10/03/2024", "10/03/2024", "12/03/2024", "12/03/2024", "14/03/2024"}));
    EXPECT_EQ(texts(pages, "Label2"), QStringList{QStringLiteral("HOTEL UJI")});
    EXPECT_EQ(texts(pages, "Label4"), QStringList{QStringLiteral("Daftar Reservasi")});
    // The label is still placed once, with an empty text; a missing label would give an empty list
    // instead.
    EXPECT_EQ(texts(pages, "Label12"), QStringList{QString()});
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Image1")).empty()); // template logo is "n"
    const QString pdf = file(QStringLiteral("reservasi.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    EXPECT_GT(QFile(pdf).size(), 0);
}

TEST_F(Catalogue, LogoFollowsTheRuleAndStopsOnABadFile)
{
    withRights({});
    fiveReservations();
    const QString logo = logoFile();
    // Only a lower-case "y" places the logo: "Y" counts as off, just like "n". With "y" and a file
    // that is not there, the report stops with a message instead of printing without its logo.
    struct Case {
        const char *tampil;
        bool goodFile;
        bool placed;
        bool fails;
    } cases[] = {
        {"y", true, true, false},
        {"Y", true, false, false},
        {"n", true, false, false},
        {"y", false, false, true},
    };
    auto *w = testsupport::open<Laporan>();
    for (const Case &c : cases) {
        // The same window serves all four cases, so both records are emptied to let each case
        // count only its own results.
        recorder.clear();
        messages.clear();
        setLogo(c.tampil, c.goodFile ? logo : file(QStringLiteral("missing.png")));
        w->Command1->click();
        if (c.fails) {
            EXPECT_EQ(messages.texts(), QStringList{PreviewFailed}) << c.tampil;
            EXPECT_TRUE(recorder.outputs.empty()) << c.tampil;
        } else {
            ASSERT_EQ(recorder.outputs.size(), 1u) << c.tampil;
            EXPECT_EQ(recorder.last().paginate().itemsOf(QStringLiteral("Image1")).size(), c.placed ? 1u : 0u)
                << c.tampil;
        }
        // Checked after failures as well as successes: the progress bar must not stay on screen
        // when the report stops early.
        EXPECT_FALSE(w->P1->isVisible());
    }
}

// An empty list counts as a failure here: the clerk gets the message and no preview. The dirty
// room list c1 differs, as it previews its page header alone.
TEST_F(Catalogue, EmptyReservationListStops)
{
    withRights({});
    auto *w = testsupport::open<Laporan>();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{PreviewFailed});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_FALSE(w->P1->isVisible());
}

} // namespace
