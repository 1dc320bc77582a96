/*
 * Fills a Grid from query results and checks what it shows, what it keeps and what it signals.
 * Data goes from a Sql query through readRows into a Rows value and from there into fill, so some
 * tests compare readRows alone with a plain QSqlQuery. Headings and widths are set apart from the
 * rows and outlive a refill, whereas cell styles last only until the next one. Records and columns
 * count from 0. The last tests shape a grid without data and time a step against the first paint.
 */
#include "platform/grid.h"

#include "platform/database.h"
#include "support/fixture.h"
#include "support/gridcells.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

using platform::Grid;
using platform::Money;
using platform::Sql;

class GridTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the script below needs its database connection.
        HotelTest::SetUp();
        // A TEMP table belongs to its connection and goes away with it. harga holds raw money with
        // four decimal places: 25000005000 is 2,500,000.50. DLX has a NULL so that an empty cell
        // is covered, and the Group name needs quotes because it is an SQL keyword.
        platform::runSqlScript(db(), QStringLiteral(
            "CREATE TEMP TABLE gridtypes (id INTEGER, kode TEXT, tipe TEXT, harga BIGINT, fasilitas TEXT, \"Group\" TEXT);"
            "INSERT INTO gridtypes VALUES (1, 'STD', 'Standard', 15000000000, 'TV', 'STANDARD');"
            "INSERT INTO gridtypes VALUES (2, 'DLX', 'Deluxe', 25000005000, NULL, 'DELUXE');"
            "INSERT INTO gridtypes VALUES (3, 'SUI', 'Suite', 0, 'Bath', 'SUITE');"));
        grid = new Grid;
        grid->setObjectName(QStringLiteral("FlexGrid"));
        grid->resize(600, 300);
        grid->setHeadings({QString(), QStringLiteral("Id"), QStringLiteral("Type "), QStringLiteral("Price")});
        grid->setColumnWidthsTwips({0, 2300, 3400, 1500, 0, 3000});
        grid->setMoneyColumns({3});
    }

    // Rows come sorted by kode, not by id, so an unfiltered fill gives DLX, STD, SUI as records 0,
    // 1 and 2. The where text is placed before ORDER BY and must bring its own WHERE.
    void fill(const QString &where = QString())
    {
        Sql q(db(), QStringLiteral("SELECT id, kode, tipe, harga, fasilitas, \"Group\" FROM gridtypes ") + where
                        + QStringLiteral(" ORDER BY kode"));
        q.exec();
        grid->fill(platform::readRows(q));
    }

    QPoint cellCentre(int row, int column) const
    {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    Grid *grid = nullptr; // a window of its own: the fixture deletes it
};

TEST_F(GridTest, FillsFromAQueryWithItsLayout)
{
    grid->show();
    fill();
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), 6);

    // Headings: the given ones, the rest by column name.
    EXPECT_EQ(testsupport::heading(grid, 1), QStringLiteral("Id"));
    EXPECT_EQ(testsupport::heading(grid, 2), QStringLiteral("Type "));
    EXPECT_EQ(testsupport::heading(grid, 5), QStringLiteral("Group"));

    // Widths in twips; 0 hides.
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(4));
    // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips: 2300 / 15 = 153.3, cut to
    // 153.
    EXPECT_EQ(grid->columnWidth(1), 153); // 2300 twips
    EXPECT_EQ(testsupport::columnWidthTwips(grid, 5), 3000);
    EXPECT_EQ(testsupport::columnWidthTwips(grid, 0), 0);

    // Cells by record (0 = first) and position; money in the standard
    // format with the number kept.
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("DLX"));
    EXPECT_EQ(grid->text(0, 0), QStringLiteral("2"));
    EXPECT_EQ(grid->text(0, 3), QStringLiteral("2,500,000.50"));
    EXPECT_EQ(grid->text(1, 3), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(grid->text(2, 3), QStringLiteral("0.00"));
    EXPECT_EQ(grid->money(0, 3), Money::fromRaw(25000005000));
    EXPECT_THROW(grid->money(0, 5), std::logic_error) << "a shown text is never read back as money";
    EXPECT_EQ(grid->value(0, 3).toLongLong(), 25000005000);
    EXPECT_EQ(grid->text(0, 4), QString()); // NULL
    EXPECT_EQ(grid->text(7, 1), QString());
    EXPECT_FALSE(grid->value(0, 9).isValid());

    // The first record is the current row after a fill.
    EXPECT_EQ(grid->currentRow(), 0);
}

// A width given in twips that our font does not fit widens to the heading
// and to the widest cell shown; a wide enough one stays as given.
TEST_F(GridTest, NarrowColumnsWidenToTheirHeadingAndCells)
{
    grid->show();
    grid->setHeading(1, QStringLiteral("Booking Number"));
    // At 15 twips to the pixel, 300 and 400 twips are 20 and 26 pixels, too narrow for the texts;
    // column 5 keeps its 3000 twips because its contents fit.
    grid->setColumnWidthsTwips({0, 300, 400, 1500, 0, 3000});
    fill();
    const auto fits = [&](int column, const QString &text) {
        return grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(text);
    };
    EXPECT_TRUE(fits(1, QStringLiteral("Booking Number")));
    EXPECT_TRUE(fits(2, QStringLiteral("Standard")));
    EXPECT_EQ(testsupport::columnWidthTwips(grid, 5), 3000);

    // A cell rewritten wider than its column widens it too.
    grid->setText(1, 2, QStringLiteral("RV0324070001 Deluxe Twin"));
    EXPECT_TRUE(fits(2, QStringLiteral("RV0324070001 Deluxe Twin")));
}

// Only some cells are asked their size: the columns must come out exactly as
// wide as asking every shown cell would make them, whatever the texts
// (trailing blanks, equal widths, a font of a cell's own, two lines), and a
// cell below the first rows shown does not widen its column.
TEST_F(GridTest, ColumnsAreAsWideAsTheirWidestShownCellAsks)
{
    platform::Rows rows;
    rows.columns = {QStringLiteral("nama"), QStringLiteral("tanggal"), QStringLiteral("catatan")};
    const QStringList names = {QStringLiteral("iii"), QStringLiteral("Ab          "), QStringLiteral("WWWW"),
                               QStringLiteral("Wi "), QStringLiteral("")};
    // Seventy rows go past the 60 that are measured, so the wide text put in row 65 must not
    // count. The dates run from 10 to 27 and so have equally many characters; row 7 has two lines.
    for (int r = 0; r < 70; ++r) {
        rows.data.append(QVariantList{names.at(r % names.size()), QStringLiteral("%1/03/2024").arg(10 + r % 18),
                                      r == 7 ? QStringLiteral("one\ntwo lines here") : QStringLiteral("x")});
    }
    rows.data[65][0] = QStringLiteral("A text far wider than any shown above it");
    grid->setHeadings({});
    grid->setColumnWidthsTwips({15, 15, 15});
    grid->fill(rows);
    QFont bold = grid->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 6);
    // The larger bold font makes this date the widest in its column though its text is as long as
    // the others, so skipping cells by text alone would measure wrongly.
    grid->setCellFont(3, 1, bold);
    grid->show(); // measured again as it shows, with the cell's font
    // Computes the width the slow way: the larger of the heading's hint and the hints of the first
    // 60 cells, each with one pixel added and one more when grid lines are drawn.
    const int line = grid->showGrid() ? 1 : 0;
    for (int c = 0; c < 3; ++c) {
        int expected = grid->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < 60; ++r)
            expected = std::max(expected, grid->sizeHintForIndex(grid->model()->index(r, c)).width() + line + 1);
        EXPECT_EQ(grid->columnWidth(c), expected) << "column " << c;
    }
}

TEST_F(GridTest, AnEmptyResultLeavesHeadingsOnlyAndNoCurrentRow)
{
    // The first fill puts rows in, so the empty result has to clear them and the current row.
    fill();
    fill(QStringLiteral("WHERE kode = 'none'"));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(testsupport::heading(grid, 1), QStringLiteral("Id"));
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->currentRow(), -1);
}

TEST_F(GridTest, SignalsReportWhatTheUserDidNeverARefill)
{
    grid->show();
    QSignalSpy clicked(grid, &Grid::rowClicked);
    QSignalSpy doubled(grid, &Grid::rowDoubleClicked);
    QSignalSpy entered(grid, &Grid::enterPressed);
    QSignalSpy keyed(grid, &Grid::rowKeyed);
    fill();
    // fill makes the first record current, yet that change is not the user's and must emit
    // nothing.
    EXPECT_EQ(clicked.count() + doubled.count() + entered.count() + keyed.count(), 0);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(grid->currentRow(), 2);

    // A double-click is a click followed by the second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 1);

    // From row 1 the keys lead to rows 0, 0 and 1. The second Up moves nothing, so rowKeyed cannot
    // hang on a change of the current row alone.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up); // already at the top: reported all the same
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(keyed.count(), 3);
    EXPECT_EQ(keyed.at(0).at(0).toInt(), 0);
    EXPECT_EQ(keyed.at(1).at(0).toInt(), 0);
    EXPECT_EQ(keyed.at(2).at(0).toInt(), 1);

    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).toInt(), 1);
}

TEST_F(GridTest, RowsReadAsTheDriverGivesThem)
{
    // Every kind of value, on enough rows that most are read past the first.
    const QString sql = QStringLiteral(
        "SELECT 7, 2.5, NULL, 'Ünïcode ✓', x'00ff10', '' UNION ALL "
        "SELECT -9007199254740993, -0.125, 'x', NULL, NULL, ' ' UNION ALL "
        "SELECT 0, 1e300, NULL, 'a''b', x'', 'c' ORDER BY 1");
    // A plain QSqlQuery over the same text is the yardstick. -9007199254740993 is one beyond 2^53
    // in size and would lose its last digit on a way through double; '' and NULL are told apart by
    // isNull.
    QSqlQuery plain(db());
    ASSERT_TRUE(plain.exec(sql));
    QList<QVariantList> expected;
    while (plain.next()) {
        QVariantList row;
        for (int c = 0; c < 6; ++c)
            row << plain.value(c);
        expected << row;
    }
    Sql q(db(), sql);
    q.exec();
    const platform::Rows rows = platform::readRows(q);
    ASSERT_EQ(rows.count(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6; ++c) {
            const QVariant got = rows.value(r, c);
            const QVariant want = expected.at(r).at(c);
            // QVariant's == can convert between number types, and so cannot show alone that 7
            // arrived as an integer and not as a floating-point number; type and null state are
            // compared as well.
            EXPECT_EQ(got.metaType(), want.metaType()) << r << "," << c;
            EXPECT_EQ(got.isNull(), want.isNull()) << r << "," << c;
            EXPECT_EQ(got, want) << r << "," << c;
        }
    }
}

// Long lists repeat their texts; repeated, clashing, long and unique texts
// over thousands of rows still read exactly as the driver reads them.
TEST_F(GridTest, RepeatedTextsReadAsTheDriverGivesThem)
{
    // 7919 shares no factor with 300, so the first column runs through 300 texts ten times each,
    // in scattered order. The second never repeats, the third mixes NULL, '' and non-ASCII texts,
    // the fourth has seven texts of 40 characters, and the last switches between numbers and texts
    // from row to row.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
        "SELECT 'v' || (x * 7919 % 300), 'unique ' || x, "
        "CASE WHEN x % 5 = 0 THEN NULL WHEN x % 5 = 1 THEN '' ELSE 'Ä' || (x % 3) END, "
        "printf('%040d', x % 7), CASE WHEN x % 2 THEN x % 4 ELSE 'tx' || (x % 4) END FROM n");
    QSqlQuery plain(db());
    ASSERT_TRUE(plain.exec(sql));
    Sql q(db(), sql);
    q.exec();
    const platform::Rows rows = platform::readRows(q);
    ASSERT_EQ(rows.count(), 3000);
    int r = 0;
    while (plain.next()) {
        for (int c = 0; c < 5; ++c) {
            const QVariant got = rows.value(r, c);
            ASSERT_EQ(got.metaType(), plain.value(c).metaType()) << r << "," << c;
            ASSERT_EQ(got.isNull(), plain.value(c).isNull()) << r << "," << c;
            ASSERT_EQ(got, plain.value(c)) << r << "," << c;
        }
        ++r;
    }
}

TEST_F(GridTest, RowsPlacedIntoALayoutKeepItsPositions)
{
    const QStringList layout = {QStringLiteral("id"), QStringLiteral("kode"), QStringLiteral("tipe"),
                                QStringLiteral("harga"), QStringLiteral("fasilitas"), QStringLiteral("Group")};
    // The query names three of the six columns, in another order and letter case. Values are
    // placed by name regardless of case: Kode goes to position 1, harga to 3, and rows.columns
    // keeps the layout's spelling.
    Sql q(db(), QStringLiteral("SELECT ID, harga, Kode FROM gridtypes ORDER BY id"));
    q.exec();
    const platform::Rows rows = platform::readRows(q, layout);
    EXPECT_EQ(rows.columns, layout);
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.value(1, 0).toInt(), 2);
    EXPECT_EQ(rows.value(1, QStringLiteral("kode")).toString(), QStringLiteral("DLX"));
    EXPECT_EQ(rows.value(1, 3).toLongLong(), 25000005000LL);
    // Positions the query did not ask for hold null: DLX has a tipe in the table, yet position 2
    // stays empty.
    for (int c : {2, 4, 5}) {
        EXPECT_TRUE(rows.value(1, c).isNull()) << c;
        EXPECT_EQ(rows.value(1, c).toString(), QString()) << c;
    }
    grid->fill(rows);
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("DLX"));
    EXPECT_EQ(grid->text(1, 2), QString());

    Sql none(db(), QStringLiteral("SELECT kode FROM gridtypes WHERE id < 0"));
    none.exec();
    // Without any row the columns are still the layout's, so a grid filled from it keeps its
    // shape.
    EXPECT_EQ(platform::readRows(none, layout).columns, layout);
    // A column the layout lacks is the caller's mistake, not a silent loss.
    Sql stray(db(), QStringLiteral("SELECT kode, 1 AS extra FROM gridtypes"));
    stray.exec();
    EXPECT_THROW(platform::readRows(stray, layout), platform::DbError);
}

TEST_F(GridTest, DateColumnsShowTheShortFormAndKeepTheStoredDate)
{
    Sql q(db(), QStringLiteral("SELECT 'A', '2024-03-05', NULL, 'not a date'"));
    q.exec();
    // Positions 1 to 3 cover a date, a NULL and a text that is no date: the first is shown as
    // day/month/year, the second as empty, the third unchanged.
    grid->setDateColumns({1, 2, 3});
    grid->fill(platform::readRows(q));
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("05/03/2024"));
    EXPECT_EQ(grid->value(0, 1).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(grid->text(0, 2), QString());
    EXPECT_EQ(grid->text(0, 3), QStringLiteral("not a date"));
}

TEST_F(GridTest, CellColoursAreBlueGreenRed)
{
    fill();
    grid->setCellBackColor(0, 1, 0x00FF0000u); // &H00FF0000& is blue
    grid->setCellForeColor(0, 1, 0x000000FFu);
    EXPECT_EQ(testsupport::backColor(grid, 0, 1), QColor(0, 0, 255));
    EXPECT_EQ(testsupport::foreColor(grid, 0, 1), QColor(255, 0, 0));
    // Colours are 0x00BBGGRR, with red in the lowest byte: 0x0000FFFF sets green and red, hence
    // yellow.
    grid->setRowBackColor(2, 0x0000FFFFu);
    for (int c = 0; c < grid->columnCount(); ++c)
        EXPECT_EQ(testsupport::backColor(grid, 2, c), QColor(255, 255, 0)) << c;
    EXPECT_FALSE(testsupport::backColor(grid, 1, 1).isValid());
}

TEST_F(GridTest, CellsCanBeRewrittenAndTheCurrentRowMoved)
{
    fill();
    grid->setText(1, 2, QStringLiteral("Standard (renamed)"));
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("Standard (renamed)"));
    grid->setText(9, 2, QStringLiteral("nowhere")); // out of range: ignored
    EXPECT_EQ(grid->rowCount(), 3);
    grid->goToRow(2);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentIndex().column(), 1); // the first shown column
    grid->clearRows();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->columnCount(), 6);
}

TEST_F(GridTest, RowColoursFromAColumnAndCellStylesOverAFill)
{
    fill();
    grid->setCellBackColor(1, 2, 0x000000FFu);
    // The third argument is the column where the colour starts; cells from there on lose the
    // colours they had, so the order of the calls decides.
    grid->setRowBackColor(1, 0x0000FF00u, 1); // column 0 keeps its ground
    EXPECT_FALSE(testsupport::backColor(grid, 1, 0).isValid());
    EXPECT_EQ(testsupport::backColor(grid, 1, 1), QColor(0, 255, 0));
    EXPECT_EQ(testsupport::backColor(grid, 1, 2), QColor(0, 255, 0)) << "a row colour replaces its cells' colours";
    grid->setCellBackColor(1, 2, 0x000000FFu);
    EXPECT_EQ(testsupport::backColor(grid, 1, 2), QColor(255, 0, 0)) << "a later cell colour wins";

    QFont bold = grid->font();
    bold.setBold(true);
    grid->setCellFont(0, 1, bold);
    grid->setCellAlignment(0, 1, Qt::AlignCenter);
    // Replaces the cell's flags as a whole: giving ItemIsEnabled alone takes ItemIsSelectable away
    // from this cell only.
    grid->setCellFlags(0, 1, Qt::ItemIsEnabled);
    EXPECT_TRUE(testsupport::cellFont(grid, 0, 1).bold());
    EXPECT_FALSE(testsupport::cellFont(grid, 0, 2).bold());
    EXPECT_EQ(testsupport::cellAlignment(grid, 0, 1), Qt::AlignCenter);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)).testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 2)).testFlag(Qt::ItemIsSelectable));

    // A refill drops every style of the rows before.
    fill();
    EXPECT_FALSE(testsupport::backColor(grid, 1, 1).isValid());
    EXPECT_FALSE(testsupport::cellFont(grid, 0, 1).bold());
}

TEST_F(GridTest, ShapedWithoutAFillCellsTakeTextAndShrinkingDropsThem)
{
    Grid shaped;
    shaped.setColumnCount(3);
    shaped.setRowCount(2);
    EXPECT_EQ(shaped.rowCount(), 2);
    EXPECT_EQ(shaped.columnCount(), 3);
    EXPECT_EQ(shaped.text(1, 2), QString());
    shaped.setText(1, 2, QStringLiteral("RV-01"));
    shaped.setCellBackColor(1, 2, 0x00FF0000u);
    EXPECT_EQ(shaped.text(1, 2), QStringLiteral("RV-01"));
    EXPECT_EQ(shaped.value(1, 2).toString(), QStringLiteral("RV-01"));
    // Shrinking and growing back brings row 1 again as an empty row; text or colour kept by
    // position would reappear here.
    shaped.setRowCount(1);
    shaped.setRowCount(2);
    EXPECT_EQ(shaped.text(1, 2), QString()) << "a removed row takes its text with it";
    EXPECT_FALSE(testsupport::backColor(&shaped, 1, 2).isValid());
    shaped.setText(0, 1, QStringLiteral("kept"));
    shaped.setColumnCount(1);
    shaped.setColumnCount(3);
    EXPECT_EQ(shaped.text(0, 1), QString());
}

} // namespace

namespace {

// What waits for the first screen (a list's count) runs after the rows are
// painted, never before the window is on the screen, however the display
// orders its events.
TEST_F(GridTest, WhatWaitsForTheRowsShownRunsAfterTheirFirstPaint)
{
    fill();
    QStringList order;
    struct PaintSeen : QObject {
        QStringList *order;
        // Returning false lets the event go on to the grid, so the paint still happens; only the
        // first one is noted, as later repaints would spoil the comparison.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && !order->contains(QStringLiteral("paint")))
                *order << QStringLiteral("paint");
            return false;
        }
    } seen;
    seen.order = &order;
    // An item view paints on its viewport, so a filter on the grid itself would miss these events.
    grid->viewport()->installEventFilter(&seen);

    grid->afterRowsShown(grid, [&order] { order << QStringLiteral("count"); });
    for (int i = 0; i < 3; ++i)
        QTest::qWait(1);
    EXPECT_EQ(order, QStringList()); // not shown yet: nothing painted, nothing counted

    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    for (int i = 0; i < 3; ++i)
        QTest::qWait(1);
    EXPECT_EQ(order, (QStringList{QStringLiteral("paint"), QStringLiteral("count")}));

    // A grid never shown still gets its step, once no paint came.
    Grid hidden;
    bool ran = false;
    hidden.afterRowsShown(&hidden, [&ran] { ran = true; });
    // The fallback has no paint to follow, so the test waits up to 3 seconds for it. The grid
    // above had not run its step during three short waits, which the fallback must therefore
    // outlast.
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 3000));
}

} // namespace
