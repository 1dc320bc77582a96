// The room statistic and the statistics by segment with the budget editor
// their grids (and the income audit's) open: variances, the grids' look,
// the editor's openings, refusals and saves, and the room statistic print.
#include "statistics/isibudget.h"
#include "statistics/incaudit.h"
#include "statistics/statmtd.h"
#include "statistics/statseg.h"

#include "platform/colors.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/queries.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "platform/stalerow.h"
#include "statistics/budgets.h"
#include "statistics/incomeaudit.h"
#include "statistics/registration.h"
#include "statistics/roomstatistic.h"
#include "statistics/segmentstatistic.h"
#include "support/otherdesk.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <tuple>

using platform::windows;
using statistics::isiBudget;
using statistics::StatMTD;
using statistics::statseg;

namespace {

// Fixture for the statistics windows and the budget editor. Its helpers work on the test's
// database directly, so a test can change rows behind an open window and tell what was stored from
// what a grid or an editor happens to show.
class Budgets : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so the base has to be called by hand, and before
        // anything that uses the database or the window registry.
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    QVariant scalar(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), sql, values);
    }
    // A column name cannot be bound in SQL, so it goes into the text by arg and must be a literal
    // of the test; the code is bound as a string, which keeps the leading zero of '07'.
    QVariant statistic(const char *column, const char *kode)
    {
        return scalar(QStringLiteral("SELECT %1 FROM statusbulanan WHERE kode = ?").arg(QLatin1String(column)),
                      {QString::fromLatin1(kode)});
    }

    // Looks the editor up at each call, so a test that closes and opens it again does not go on
    // with the pointer of the earlier opening.
    static isiBudget *editor() { return testsupport::find<isiBudget>(); }
    static QStringList visibleSubmits(const isiBudget *e)
    {
        // isHidden asks for the button's own state, where isVisible would also depend on the
        // window around it being shown. Command2 is left out, as it leaves the editor without
        // storing.
        QStringList out;
        for (QPushButton *b : {e->Command1, e->Command3, e->Command4})
            if (!b->isHidden())
                out << b->objectName();
        return out;
    }
    // Types into an amount box and presses Enter.
    static void enter(QLineEdit *box, const QString &text)
    {
        // The box takes the focus first, so a later check of where the focus went sees the move
        // that Enter made.
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    platform::ReportRecorder recorder;
};

// A variance is actual less budget, worked out and stored while the window loads: 80 - 100 = -20
// for the month and 900 - 1000 = -100 for the year. A row without a difference stores 0.
TEST_F(Budgets, RoomStatisticStoresItsVariancesAndShowsTheStatistics)
{
    exec(QStringLiteral("UPDATE statusbulanan SET mtdact = 80, mtdbg = 100, ytdact = 900, ytdbg = 1000 WHERE kode = '07'"));
    exec(QStringLiteral("UPDATE statusbulanan SET mtdact = 50, mtdbg = 50, ytdact = 7, ytdbg = 7 WHERE kode = '08'"));
    // The 99 and 98 are markers: they survive only if the load passes over the separator rows when
    // it stores variances.
    exec(QStringLiteral("UPDATE statusbulanan SET mtdact = 3, mtdvar = 99, ytdvar = 98 WHERE kode IN ('10', '12', '15')"));
    // These two rows show the number formats: the statistic of code 16 with grouping and two
    // decimals, that of code 11 with two decimals.
    exec(QStringLiteral("UPDATE statusbulanan SET tdact = 12500000, mtdact = 12500000 WHERE kode = '16'"));
    exec(QStringLiteral("UPDATE statusbulanan SET tdact = 66.5 WHERE kode = '11'"));

    auto *w = testsupport::open<StatMTD>();
    ASSERT_TRUE(w);
    EXPECT_EQ(statistic("mtdvar", "07").toDouble(), -20);
    EXPECT_EQ(statistic("ytdvar", "07").toDouble(), -100);
    EXPECT_EQ(statistic("mtdvar", "08").toDouble(), 0);
    EXPECT_EQ(statistic("ytdvar", "08").toDouble(), 0);
    for (const char *separator : {"10", "12", "15"}) {
        EXPECT_EQ(statistic("mtdvar", separator).toDouble(), 99) << separator;
        EXPECT_EQ(statistic("ytdvar", separator).toDouble(), 98) << separator;
    }

    platform::Grid *g = w->FlexGrid1;
    // Run after the load and again after a reload, so a reload that lost spans, widths or colours
    // would fail under its own trace name. An ASSERT in here leaves only the lambda; the test goes
    // on after it.
    const auto look = [&](const char *when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(g->rowCount(), 17); // grid row n is the statistic of code n
        // Indices count from 0, so code 07 sits at index 6 and code 16 at index 15. The two
        // heading rows take the places of codes 01 and 02, which leaves 15 statistics, 03 to 17.
        // Column 10, of width 0, carries the code.
        EXPECT_EQ(g->text(6, 10), QStringLiteral("07"));
        EXPECT_EQ(g->text(6, 2), QStringLiteral("Occupied Rooms"));
        EXPECT_EQ(g->text(15, 3), QStringLiteral("12,500,000.00"));
        EXPECT_EQ(g->text(10, 3), QStringLiteral("66.50"));
        EXPECT_EQ(g->text(12, 3), QStringLiteral("0")); // other rows as stored
        QStringList heading1, heading2;
        // Cells under a span keep their own text, which is why MTD and YTD come back three times
        // each and Description in both heading rows.
        for (int c = 2; c <= 9; ++c) {
            heading1 << g->text(0, c);
            heading2 << g->text(1, c);
        }
        EXPECT_EQ(heading1, QStringList({"Description", "Today", "MTD", "MTD", "MTD", "YTD", "YTD", "YTD"}));
        EXPECT_EQ(heading2,
                  QStringList({"Description", "Actual", "Actual", "Budget", "Variance", "Actual", "Budget", "Variance"}));
        testsupport::expectWidths(g, {0, 0, 3000, 1250, 1250, 1250, 1250, 1350, 1350, 1350, 0});
        // In the first heading row MTD covers columns 4 to 6 and YTD columns 7 to 9, while
        // Description reaches down over both heading rows.
        EXPECT_EQ(g->columnSpan(0, 4), 3);
        EXPECT_EQ(g->columnSpan(0, 7), 3);
        EXPECT_EQ(g->rowSpan(0, 2), 2);
        EXPECT_EQ(testsupport::backColor(g, 1, 5), platform::bgrColor(0x800080));
        EXPECT_TRUE(testsupport::cellFont(g, 0, 3).bold());
        EXPECT_EQ(testsupport::cellAlignment(g, 6, 5), Qt::AlignCenter);
        // The band colour is read from the running palette, so the check does not depend on the
        // style the tests run under.
        const QColor face = QApplication::palette().color(QPalette::Button);
        EXPECT_EQ(testsupport::backColor(g, 15, 2), face);  // grid row 16
        EXPECT_NE(testsupport::backColor(g, 16, 2), face);  // grid row 17, the last
    };
    look("load");
    EXPECT_EQ(g->text(6, 6), QStringLiteral("-20"));
    // The row changes behind the window's back. isi_data has to work out and store the variance
    // again, 90 - 100 = -10, and not merely redraw the cells.
    exec(QStringLiteral("UPDATE statusbulanan SET mtdact = 90 WHERE kode = '07'"));
    w->isi_data();
    EXPECT_EQ(statistic("mtdvar", "07").toDouble(), -10);
    look("reload");
    EXPECT_EQ(g->text(6, 6), QStringLiteral("-10"));

    // An even last row stays unbanded too.
    exec(QStringLiteral("DELETE FROM statusbulanan WHERE kode = '17'"));
    w->isi_data();
    // With 17 rows index 15 carried the band; now it is the last row and has to lose it, so the
    // rule follows the row count and not a fixed row.
    ASSERT_EQ(g->rowCount(), 16);
    EXPECT_NE(testsupport::backColor(g, 15, 2), QApplication::palette().color(QPalette::Button));

    // Headings and separators open nothing.
    for (int row : {0, 1, 9, 11, 14})
        testsupport::doubleClickRow(g, row, 2);
    // Indices 0 and 1 are the headings, and 9, 11 and 14 are the separators of codes 10, 12 and
    // 15.
    EXPECT_FALSE(windows().isOpen(isiBudget::Name));
}

// Follows one editor from the double click through a refused submit to a stored one, and checks
// the database, the grid behind it and the messages after each step.
TEST_F(Budgets, RoomStatisticBudgetIsEditedRefusedAndSaved)
{
    exec(QStringLiteral("UPDATE statusbulanan SET mtdact = 80, mtdbg = 100, ytdbg = 2500 WHERE kode = '07'"));
    auto *w = testsupport::open<StatMTD>();
    ASSERT_TRUE(w);
    testsupport::doubleClickRow(w->FlexGrid1, 6, 2);
    isiBudget *e = editor();
    ASSERT_TRUE(e && e->isVisible());
    EXPECT_EQ(e->Label1->text(), QStringLiteral("Budgeting "));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("07"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Occupied Rooms"));
    // The budgets of this table come up as plain numbers, without grouping or decimals; the
    // formatting starts only when Enter is pressed in a box.
    EXPECT_EQ(e->Text3->text(), QStringLiteral("100"));
    EXPECT_EQ(e->Text4->text(), QStringLiteral("2500"));
    EXPECT_EQ(e->Label4->text(), QStringLiteral("Month To Date (MTD)"));
    EXPECT_EQ(e->Label5->text(), QStringLiteral("Year To Date (YTD)"));
    // The editor serves three tables, each with its own submit button, and shows just the one that
    // stores to the table of the row: Command3 for the room statistic.
    EXPECT_EQ(visibleSubmits(e), QStringList{"Command3"});
    EXPECT_TRUE(e->Text1->isReadOnly());

    // Not a number: refused, nothing stored, the editor stays with the
    // focus in the box.
    testsupport::activate(e);
    // The focus is put in the other box, so that finding it in Text3 afterwards proves the refusal
    // moved it to the text it could not read.
    e->Text4->setFocus();
    e->Text3->setText(QStringLiteral("abc"));
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{"Isian harus berupa angka !"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(statistic("mtdbg", "07").toDouble(), 100);
    ASSERT_EQ(editor(), e);
    EXPECT_TRUE(e->Text3->hasFocus());

    // Enter formats the amount and moves on to the next box. The submit further down then has to
    // read 1,500,000.00 back as 1500000.
    enter(e->Text3, QStringLiteral("1500000"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("1,500,000.00"));
    EXPECT_TRUE(e->Text4->hasFocus());
    enter(e->Text4, QStringLiteral("abc")); // no number: left as typed
    EXPECT_EQ(e->Text4->text(), QStringLiteral("abc"));
    // Set without Enter, so this amount reaches the submit unformatted; both ways of writing are
    // taken in one save.
    e->Text4->setText(QStringLiteral("3000"));
    // Text1 does not decide which row is written: the store goes to 07, the row the editor was
    // opened on, whatever this box says.
    e->Text1->setText(QStringLiteral(" 08")); // only shows the row chosen
    e->Command3->click();
    EXPECT_FALSE(windows().isOpen(isiBudget::Name));
    EXPECT_EQ(statistic("mtdbg", "07").toDouble(), 1500000);
    EXPECT_EQ(statistic("ytdbg", "07").toDouble(), 3000);
    // The save works out the variance again, 80 - 1500000 = -1499920, and the grid behind the
    // editor shows it without a reload by hand.
    EXPECT_EQ(statistic("mtdvar", "07").toDouble(), -1499920);
    EXPECT_EQ(w->FlexGrid1->text(6, 5), QStringLiteral("1500000"));
    EXPECT_EQ(w->FlexGrid1->text(6, 6), QStringLiteral("-1499920"));
    // The one message is the earlier refusal; neither the unreadable text left by Enter nor the
    // successful save added another.
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The editor reads the row's budgets by its key: what a cell shows is never
// taken back for the figure it stands for.
TEST_F(Budgets, TheEditorOpensOnTheStoredBudgetsNotTheCellsShownText)
{
    exec(QStringLiteral("UPDATE statusbulanan SET mtdbg = 100, ytdbg = 2500 WHERE kode = '07'"));
    auto *w = testsupport::open<StatMTD>();
    ASSERT_TRUE(w);
    // Only the cells change here, the table still holds 100 and 2500. An editor filled from the
    // grid would come up with 999 and the wrong name.
    w->FlexGrid1->setText(6, 2, QStringLiteral("Shown Rooms"));
    w->FlexGrid1->setText(6, 5, QStringLiteral("999"));
    w->FlexGrid1->setText(6, 8, QStringLiteral("1,000,000,000,000.00"));
    testsupport::doubleClickRow(w->FlexGrid1, 6, 2);
    isiBudget *e = editor();
    ASSERT_TRUE(e && e->isVisible());
    // The code in column 10 was left alone, since it is the key by which the row is read.
    EXPECT_EQ(e->Text1->text(), QStringLiteral("07"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Occupied Rooms"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("100"));
    EXPECT_EQ(e->Text4->text(), QStringLiteral("2500"));
}

// Leaving by Command2 closes the editor without a word; a submit whose row is gone reports it and
// keeps the editor open. Neither may touch the stored budget or refresh the grid behind.
TEST_F(Budgets, ExitAndAVanishedRowStoreNothingAndReloadNothing)
{
    exec(QStringLiteral("UPDATE statusbulanan SET mtdact = 80, mtdbg = 100 WHERE kode = '07'"));
    auto *w = testsupport::open<StatMTD>();
    ASSERT_TRUE(w);
    testsupport::doubleClickRow(w->FlexGrid1, 6, 2);
    ASSERT_TRUE(editor());
    editor()->Text3->setText(QStringLiteral("5"));
    // Serves as a tell-tale: a reload would turn the 80 in the month's actual cell into 70.
    exec(QStringLiteral("UPDATE statusbulanan SET mtdact = 70 WHERE kode = '07'")); // a reload would show it
    editor()->Command2->click();
    EXPECT_FALSE(windows().isOpen(isiBudget::Name));
    EXPECT_EQ(statistic("mtdbg", "07").toDouble(), 100);
    EXPECT_EQ(w->FlexGrid1->text(6, 4), QStringLiteral("80"));

    // The typed 5 must not come back: a new opening reads the row again, and the stored budget is
    // still 100.
    testsupport::doubleClickRow(w->FlexGrid1, 6, 2);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->Text3->text(), QStringLiteral("100")); // opened afresh
    // The row goes while the editor is open on it, so the submit finds nothing to write to and has
    // to say so.
    exec(QStringLiteral("DELETE FROM statusbulanan WHERE kode = '07'"));
    editor()->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{"Proses tidak berhasil ...!"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(windows().isOpen(isiBudget::Name));
    EXPECT_EQ(w->FlexGrid1->text(6, 4), QStringLiteral("80"));
}

// The print goes through the work table temp_report, so the test checks the rows there, then the
// laid-out pages, and last the text of a real PDF.
TEST_F(Budgets, RoomStatisticPrintsEveryRowFromTheThird)
{
    exec(QStringLiteral("UPDATE statusbulanan SET tdact = 12500000 WHERE kode = '16'"));
    auto *w = testsupport::open<StatMTD>();
    ASSERT_TRUE(w);
    // Printed twice on purpose: each print has to empty the work table first, otherwise 30 rows
    // would stand there instead of 15.
    w->Command8->click();
    w->Command8->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report")).toInt(), 15);
    const platform::Rows work = platform::queryRows(db(), QStringLiteral("SELECT n1, T2, T3 FROM temp_report ORDER BY id"));
    ASSERT_EQ(work.count(), 15);
    // n1 holds the row's number as a raw Money value, so the expected number goes through Money as
    // well. It runs from 3 for the first statistic to 17 for the last.
    for (int r = 0; r < 15; ++r)
        EXPECT_EQ(work.value(r, 0).toLongLong(), platform::Money::fromWhole(r + 3).raw());
    EXPECT_EQ(work.value(0, 1).toString(), QStringLiteral("Total Rooms"));
    // Index r stands for number r + 3: 7 is the separator 10, and 13 is the statistic of code 16
    // with its formatted amount.
    EXPECT_EQ(work.value(7, 1).toString(), QString()); // the separator '10'
    EXPECT_EQ(work.value(13, 2).toString(), QStringLiteral("12,500,000.00"));

    const platform::ReportPages pages = recorder.last().paginate();
    // One item for each row, the separators included; a blank text does not drop the row from the
    // print.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text3")).size(), 15u);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label4")).front().text, QStringLiteral("Room Statistik"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label24")).front().text, QStringLiteral("Varian"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label2")).front().text, QStringLiteral("NAMA HOTEL"));
    // The PDF is read back by pdftotext, which has to be installed where the tests run; if it
    // cannot start, waitForFinished returns false and the test stops here.
    const QString pdf = file(QStringLiteral("statmtd.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Room Statistik")));
    EXPECT_TRUE(messages.shown.empty());
}

// Unlike the room statistic, the segments' variances are worked out for the grid only and never
// stored. The second budget counts room nights, so it has to be a whole number.
TEST_F(Budgets, SegmentsShowTheirVariancesAndTakeWholeRoomNightBudgets)
{
    // The 777 in both variance columns is a marker that must neither be shown nor be overwritten.
    // The figures give -500,000.00 for the amounts (2,000,000 - 2,500,000) and 2 for the nights
    // (12 - 10).
    exec(QStringLiteral("INSERT INTO segmen (kode, nama, today, mtd, bmtd, ytd, nmtd, bnmtd, varmtd, varnmtd, tampil)"
                        " VALUES ('FIT', 'Individual', ?, ?, ?, ?, 12, 10, 777, 777, 'Y')"),
         {platform::Money::fromWhole(150000).toSql(), platform::Money::fromWhole(2000000).toSql(),
          platform::Money::fromWhole(2500000).toSql(), platform::Money::fromWhole(9000000).toSql()});
    exec(QStringLiteral("INSERT INTO segmen (kode, nama, mtd, bmtd, nmtd, bnmtd, tampil) VALUES ('CORP', 'Corporate', ?, ?,"
                        " 5, 5, 'Y')"),
         {platform::Money::fromWhole(100).toSql(), platform::Money::fromWhole(100).toSql()});
    // A segment with tampil 'N' is still listed in the grid; its row comes before the other two.
    exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('OLD', 'Closed', 'N')"));

    auto *w = testsupport::open<statseg>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Room Statistic By Segment"));
    EXPECT_FALSE(w->ComPrint->isEnabled());
    platform::Grid *g = w->FlexGrid1;
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(testsupport::column(g, 1), QStringList({"Kode", "Kode", "OLD", "CORP", "FIT"}));
    // The lambda is called on the spot, so the row is copied once, before the editor changes it,
    // and compared as a whole.
    const QStringList fit = [&] {
        QStringList cells;
        for (int c = 1; c <= 12; ++c)
            cells << g->text(4, c);
        return cells;
    }();
    // The budget cell shows the plain number 2500000, while the amounts around it are grouped with
    // two decimals.
    EXPECT_EQ(fit, QStringList({"FIT", "Individual", "150,000.00", "2,000,000.00", "2500000", "-500,000.00",
                                "9,000,000.00", "0", "12", "10", "2", "0"}));
    // CORP has actuals equal to its budgets: the amount variance then reads 0.00 and the one in
    // nights 0, not blank.
    EXPECT_EQ(g->text(3, 6), QStringLiteral("0.00"));
    EXPECT_EQ(g->text(3, 11), QStringLiteral("0"));
    testsupport::expectWidths(g, {0, 600, 2270, 1200, 1200, 1200, 1200, 1300, 600, 650, 650, 600, 650, 0});
    EXPECT_EQ(g->columnSpan(0, 3), 5);
    EXPECT_EQ(g->columnSpan(0, 8), 5);
    EXPECT_EQ(g->rowSpan(0, 1), 2);
    EXPECT_EQ(testsupport::backColor(g, 1, 12), platform::bgrColor(0x800080));
    // FIT, at index 4, is the last row and stays plain; CORP above it carries the band.
    EXPECT_NE(testsupport::backColor(g, 4, 2), QApplication::palette().color(QPalette::Button)); // the last row
    EXPECT_EQ(testsupport::backColor(g, 3, 2), QApplication::palette().color(QPalette::Button));

    testsupport::doubleClickRow(g, 1, 3);
    EXPECT_FALSE(windows().isOpen(isiBudget::Name)); // a heading row
    testsupport::doubleClickRow(g, 4, 3);
    isiBudget *e = editor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Text1->text(), QStringLiteral("FIT"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Individual"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("2500000"));
    EXPECT_EQ(e->Text4->text(), QStringLiteral("10"));
    EXPECT_EQ(e->Label5->text(), QStringLiteral("Room Nights MTD"));
    EXPECT_EQ(visibleSubmits(e), QStringList{"Command4"});

    // 12.5 is a number but not a whole one, and half a room night cannot be stored. The refusal
    // uses the same text as for letters and leaves the 10 in place.
    e->Text4->setText(QStringLiteral("12.5"));
    e->Command4->click();
    EXPECT_EQ(messages.texts(), QStringList{"Isian harus berupa angka !"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT bnmtd FROM segmen WHERE kode = 'FIT'")).toInt(), 10);
    ASSERT_TRUE(windows().isOpen(isiBudget::Name));

    // Grouping commas are accepted in the amount, and 15.00 passes for the nights because nothing
    // follows the decimal point but zeros.
    e->Text3->setText(QStringLiteral("1,800,000.50"));
    e->Text4->setText(QStringLiteral("15.00"));
    e->Command4->click();
    EXPECT_FALSE(windows().isOpen(isiBudget::Name));
    // Both sides are compared as Money, so the check does not hang on how the column writes the
    // amount.
    EXPECT_EQ(platform::Money::fromSql(scalar(QStringLiteral("SELECT bmtd FROM segmen WHERE kode = 'FIT'"))),
              platform::Money::parse(QStringLiteral("1800000.50")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT bnmtd FROM segmen WHERE kode = 'FIT'")).toInt(), 15);
    EXPECT_EQ(scalar(QStringLiteral("SELECT varmtd FROM segmen WHERE kode = 'FIT'")).toInt(), 777); // never written
    EXPECT_EQ(g->text(4, 5), QStringLiteral("1800000.5"));
    // The reload shows 2,000,000 - 1,800,000.50 = 199,999.50 and, for the nights, 12 - 15 = -3.
    EXPECT_EQ(g->text(4, 6), QStringLiteral("199,999.50"));
    EXPECT_EQ(g->text(4, 11), QStringLiteral("-3"));
    EXPECT_EQ(testsupport::backColor(g, 1, 12), platform::bgrColor(0x800080)); // the look of the load
    EXPECT_EQ(g->columnSpan(0, 3), 5);
}

TEST_F(Budgets, IncomeAuditBudgetShowsInItsRowVarianceAndTotal)
{
    // With pos emptied the grid has just five rows: two headings, the caption, the one account at
    // index 3 and the total at index 4.
    exec(QStringLiteral("DELETE FROM pos"));
    testsupport::insertPostingCode(db(), {.kode = "RSTD", .keterangan = "Room Standard", .aktif = "Y", .kas = "N",
                                          .pos = "N", .pendapatan = "Y", .paket = "S", .urut = "1",
                                          .mtd = platform::Money::fromWhole(1000000).toSql(),
                                          .budgetytd = platform::Money::fromWhole(700).toSql()});
    auto *w = testsupport::open<statistics::IncAudit>();
    ASSERT_TRUE(w);
    platform::Grid *g = w->FlexGrid1;
    for (int row : {0, 2, 4}) // a heading, the caption, the total
        testsupport::doubleClickRow(g, row, 2);
    EXPECT_FALSE(windows().isOpen(isiBudget::Name));

    testsupport::doubleClickRow(g, 3, 2);
    isiBudget *e = editor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Text1->text(), QStringLiteral("RSTD"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Room Standard"));
    // A budget that was not given comes up as 0.00; for accounts both budgets are shown with two
    // decimals, unlike those of the other two tables.
    EXPECT_EQ(e->Text3->text(), QStringLiteral("0.00"));
    EXPECT_EQ(e->Text4->text(), QStringLiteral("700.00"));
    EXPECT_EQ(e->Label5->text(), QStringLiteral("Year To Date (YTD)"));
    EXPECT_EQ(visibleSubmits(e), QStringList{"Command1"});
    e->Text3->setText(QStringLiteral("1500000"));
    e->Command1->click();
    EXPECT_FALSE(windows().isOpen(isiBudget::Name));
    // After the store the open grid has to follow: 1,000,000 - 1,500,000 = -500,000. As there is a
    // single account, the total row must show the same figures.
    EXPECT_EQ(platform::Money::fromSql(scalar(QStringLiteral("SELECT budgetmtd FROM pos WHERE kode = 'RSTD'"))),
              platform::Money::fromWhole(1500000));
    EXPECT_EQ(g->text(3, 6), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(g->text(3, 8), QStringLiteral("-500,000.00"));
    EXPECT_EQ(g->text(4, 6), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(g->text(4, 8), QStringLiteral("-500,000.00"));
    testsupport::expectWidths(g, {0, 800, 2500, 1200, 1200, 1300, 1200, 1200, 1200, 1200});
    EXPECT_EQ(g->columnSpan(0, 3), 3);
    EXPECT_TRUE(messages.shown.empty());
}

// Two desks editing one row's budgets, the other desk as another process:
// budgets stored elsewhere since the editor opened are never written over
// unseen, and in the other order the other desk, which read the row before
// ours was stored, is refused the same way.
struct BudgetRace {
    // Becomes part of the test's name, so it has to be unique and may hold only characters
    // GoogleTest allows there.
    const char *name;
    statistics::BudgetOf table;
    const char *code;
    const char *shownElsewhere, *shownOurs; // the stored month's budget as the editor shows it
};

// GoogleTest finds this overload through the type's namespace and prints the name in its messages
// instead of the bytes of the struct.
void PrintTo(const BudgetRace &c, std::ostream *os)
{
    *os << c.name;
}

// The amounts are the same for each table, 777 from the other desk and 1500 from ours; the texts
// differ because accounts are shown with grouping and two decimals and the others plain.
const BudgetRace BudgetRaces[] = {
    {"Account", statistics::BudgetOf::Account, "RSTD", "777.00", "1,500.00"},
    {"RoomStatistic", statistics::BudgetOf::RoomStatistic, "07", "777", "1500"},
    {"Segment", statistics::BudgetOf::Segment, "FIT", "777", "1500"},
};

// The other desk's store of 777 (a segment's room nights 7) over the row as
// it read it.
bool storeElsewhere(const QString &file, const BudgetRace &c, const statistics::BudgetFigures &read, bool refused)
{
    // The captures are copies, so the body does not lean on variables of the caller. It works on
    // the connection it is handed, never on the test's own.
    return testsupport::onOtherDesk(file, [c, read, refused](const QSqlDatabase &desk) {
        const QString code = QString::fromLatin1(c.code);
        const platform::Money amount = platform::Money::fromWhole(777);
        try {
            // Each store is given the figures as they were read and throws ChangedElsewhere when
            // the row no longer holds them; that exception is how a refusal is told from a
            // success.
            switch (c.table) {
            case statistics::BudgetOf::Account:
                statistics::storeAccountBudget(desk, code, read, amount, amount);
                break;
            case statistics::BudgetOf::RoomStatistic:
                statistics::storeRoomStatisticBudget(desk, code, read, amount, amount);
                break;
            case statistics::BudgetOf::Segment:
                statistics::storeSegmentBudget(desk, code, read, amount, 7);
                break;
            }
            // Reached only if nothing was thrown, so the race fails both when a store that should
            // be refused goes through and when a rightful one is refused.
            testsupport::deskExpects(!refused, "the other desk's budgets stored");
        } catch (const platform::ChangedElsewhere &) {
            testsupport::deskExpects(refused, "the other desk's budgets refused");
        }
    });
}

// Each test gets a table and a flag that says whether the other desk stores first.
class BudgetsRace : public Budgets, public ::testing::WithParamInterface<std::tuple<BudgetRace, bool>> {
protected:
    void SetUp() override
    {
        // Adds the account and the segment the races need; the room statistic '07' is already in
        // the fixture's data.
        Budgets::SetUp();
        testsupport::insertPostingCode(db(), {.kode = "RSTD", .keterangan = "Room Standard", .aktif = "Y",
                                              .kas = "N", .pos = "N", .pendapatan = "Y", .paket = "S", .urut = "1"});
        exec(QStringLiteral("INSERT INTO segmen (kode, nama, bmtd, bnmtd, tampil) VALUES ('FIT', 'Individual', 0, 0, 'Y')"));
    }
    QString storedMtd(const BudgetRace &c)
    {
        // Reads the row again through the same function that supplies the editor's texts, so the
        // result can be compared with shownElsewhere and shownOurs. A row that is gone gives an
        // empty string.
        const std::optional<statistics::BudgetTexts> row =
            statistics::storedBudget(db(), c.table, QString::fromLatin1(c.code));
        return row ? row->budgetMtd : QString();
    }
};

TEST_P(BudgetsRace, BudgetsStoredElsewhereAreNeverWrittenOverUnseen)
{
    const auto &[c, otherDeskFirst] = GetParam();
    auto *e = windows().get<isiBudget>(isiBudget::Name);
    ASSERT_TRUE(e);
    // The record is set before the window is shown, without a grid to open it from, so the same
    // steps serve all three tables.
    e->setRecord({c.table, QString::fromLatin1(c.code)});
    windows().show(isiBudget::Name);
    // Taken before either desk stores, so these are the figures both have seen. The result is
    // dereferenced unchecked, which holds because SetUp has put the row in place.
    const statistics::BudgetFigures read = statistics::storedBudget(db(), c.table, QString::fromLatin1(c.code))->figures;
    e->Text3->setText(QStringLiteral("1500"));
    QPushButton *submit = c.table == statistics::BudgetOf::Account         ? e->Command1
                          : c.table == statistics::BudgetOf::RoomStatistic ? e->Command3
                                                                           : e->Command4;
    messages.clear();
    // The other desk stores 777 first. Our editor still carries the old figures, so its submit of
    // 1500 has to be refused and the 777 stay.
    if (otherDeskFirst) {
        ASSERT_TRUE(storeElsewhere(db().databaseName(), c, read, false));
        submit->click();
        EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
        EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
        EXPECT_TRUE(windows().isOpen(isiBudget::Name)) << "the editor stays with what was typed";
        EXPECT_EQ(e->Text3->text(), QStringLiteral("1500"));
        EXPECT_EQ(storedMtd(c), QString::fromLatin1(c.shownElsewhere));
        return;
    }
    submit->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(windows().isOpen(isiBudget::Name));
    // Now the other desk comes second with the figures from before our store; it has to be
    // refused, and our 1500 stays.
    ASSERT_TRUE(storeElsewhere(db().databaseName(), c, read, true));
    EXPECT_EQ(storedMtd(c), QString::fromLatin1(c.shownOurs));
}

// Three tables times two orders make six tests.
INSTANTIATE_TEST_SUITE_P(BothOrders, BudgetsRace, ::testing::Combine(::testing::ValuesIn(BudgetRaces), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<BudgetsRace::ParamType> &info) {
                             // The parts are joined to names such as Account_OtherDeskFirst or
                             // Segment_OursFirst.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_OtherDeskFirst" : "_OursFirst");
                         });

} // namespace
