#include "platform/database.h"
#include "platform/laidoutreport.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/reportoutput.h"
#include "platform/reportsource.h"
#include "platform/reportspool.h"
#include "platform/twips.h"
#include "support/fixture.h"
#include "support/pdftext.h"
#include "support/steppeddesk.h"
#include "support/steprows.h"
#include "support/workstation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <random>

using namespace platform;

namespace {

// Counts the events of one type a widget gets.
class EventCounter : public QObject {
public:
    EventCounter(QObject *watched, QEvent::Type type, int *count) : m_type(type), m_count(count)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

const QSizeF SmallPaper(12000, 5000);

// Two group levels with sums ahead of their rows and after them, a growing
// label, the page count, a page header that shows its page's first row and
// the report's sum, and a report footer with the report's sum.
ReportLayout grouped()
{
    ReportLayout l(QStringLiteral("Ledger"), QStringLiteral("Ledger Preview"), 9000, {600, 200, 500, 500},
                   {QStringLiteral("Arial"), 8.25});
    l.setSectionHeight(QStringLiteral("Section4"), 240);
    l.setSectionHeight(QStringLiteral("Section2"), 300);
    l.setSectionHeight(QStringLiteral("Section1"), 240);
    l.setSectionHeight(QStringLiteral("Section3"), 200);
    l.setSectionHeight(QStringLiteral("Section5"), 700);
    l.add(QStringLiteral("Section4"), reportCount(QStringLiteral("rCount"), {0, 0, 1500, 240}));
    l.add(QStringLiteral("Section2"), reportField(QStringLiteral("pFirst"), {0, 0, 1000, 240}, QStringLiteral("no")));
    l.add(QStringLiteral("Section2"), reportSum(QStringLiteral("pTotal"), {3000, 0, 1500, 240},
                                                QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    l.add(QStringLiteral("Section1"), reportField(QStringLiteral("tNo"), {0, 0, 432, 240}, QStringLiteral("no"),
                                                  TextAlign::Right));
    l.add(QStringLiteral("Section1"), reportField(QStringLiteral("tAmount"), {3000, 0, 1500, 240},
                                                  QStringLiteral("amount"), TextAlign::Right,
                                                  NumberFormat::TwoDecimals));
    l.add(QStringLiteral("Section3"), reportLabel(QStringLiteral("lblPage"), {0, 0, 3000, 200},
                                                  QStringLiteral("Page %p of %P")));
    l.add(QStringLiteral("Section5"), reportSum(QStringLiteral("rTotal"), {3000, 0, 1500, 240},
                                                QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    ReportGroup &outer = l.addGroup(QStringLiteral("dept"), QStringLiteral("GroupHeader1"), 240,
                                    QStringLiteral("GroupFooter1"), 240);
    outer.header.controls.push_back(reportField(QStringLiteral("gDept"), {0, 0, 1000, 240}, QStringLiteral("dept")));
    outer.header.controls.push_back(reportSum(QStringLiteral("gDeptAhead"), {3000, 0, 1500, 240},
                                              QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    outer.footer.controls.push_back(reportCount(QStringLiteral("gDeptCount"), {1000, 0, 800, 240}));
    outer.footer.controls.push_back(reportSum(QStringLiteral("gDeptSum"), {3000, 0, 1500, 240},
                                              QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    ReportControl note = reportLabel(QStringLiteral("gNote"), {1200, 0, 900, 240},
                                     QStringLiteral("Every line of this department as posted, per room"));
    note.canGrow = true; // wraps to several lines: the header grows
    outer.header.controls.push_back(note);
    ReportGroup &inner = l.addGroup(QStringLiteral("room"), QStringLiteral("GroupHeader2"), 240,
                                    QStringLiteral("GroupFooter2"), 480);
    inner.header.controls.push_back(reportField(QStringLiteral("gRoom"), {200, 0, 1000, 240}, QStringLiteral("room")));
    inner.header.controls.push_back(reportSum(QStringLiteral("gRoomAhead"), {4600, 0, 1500, 240},
                                              QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    inner.footer.controls.push_back(reportSum(QStringLiteral("gRoomSum"), {3000, 0, 1500, 240},
                                              QStringLiteral("amount"), TextAlign::Right, NumberFormat::TwoDecimals));
    return l;
}

QStringList described(const std::vector<PlacedItem> &items)
{
    QStringList out;
    for (const PlacedItem &i : items)
        out << QStringLiteral("%1 %2 %3 %4,%5,%6,%7 %8 [%9|%10]")
                   .arg(i.page)
                   .arg(i.section, i.control)
                   .arg(i.box.left)
                   .arg(i.box.top)
                   .arg(i.box.width)
                   .arg(i.box.height)
                   .arg(i.font.size)
                   .arg(i.text, i.fullText);
    return out;
}

// The lines of a ledger in the hotel file, ordered by department, room and
// number by an index.
class Sourced : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        execSql(db(), QStringLiteral("CREATE TABLE srcline (id INTEGER PRIMARY KEY, no TEXT, dept TEXT, room INTEGER, "
                                     "amount INTEGER)"));
        execSql(db(), QStringLiteral("CREATE INDEX srcline_order ON srcline (dept, room, id)"));
    }

    void fill(int rows)
    {
        Transaction t(db());
        for (int i = 1; i <= rows; ++i)
            execSql(db(), QStringLiteral("INSERT INTO srcline (no, dept, room, amount) VALUES (?, ?, ?, ?)"),
                    {QString::number(i), QStringLiteral("D%1").arg(i / 45, 3, 10, QLatin1Char('0')),
                     i % 9 < 5 ? 101 : 102 + (i / 30), i * 2500});
        t.commit();
    }

    SteppedQuery query() const
    {
        return {QStringLiteral("no, dept, room, amount"), QStringLiteral("srcline"), QString(), {},
                {QStringLiteral("dept"), QStringLiteral("room"), QStringLiteral("id")}, {}, true};
    }

    Report fromSnapshot() const
    {
        Report r(grouped());
        r.setRows(snapshotRows(db(), QStringLiteral("SELECT no, dept, room, amount FROM srcline ORDER BY dept, room, id")));
        return r;
    }

    Report fromSource(const std::shared_ptr<const ReportSource> &source) const
    {
        Report r(grouped());
        r.setSource(source);
        return r;
    }

    static QSizeF printerPaper()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        return printer.pageLayout().fullRectPoints().size() * double(TwipsPerPoint);
    }
};

} // namespace

// Laid out from a source, a page at a time, a report places every item of
// every page as the same rows held in memory do: run sums ahead of rows on
// later pages, run sums and counts of runs that began pages before, the
// report's sums in its header, page headers and footer, the page count.
TEST_F(Sourced, ASourceLaysOutAsTheSnapshotDoes)
{
    fill(400);
    const Report snapshot = fromSnapshot();
    const ReportPages expected = snapshot.paginate(SmallPaper);
    ASSERT_GT(expected.pageCount, 25);
    // A department's run crosses pages: its header and footer land apart.
    const std::vector<PlacedItem> heads = expected.itemsOf(QStringLiteral("gDeptAhead"));
    const std::vector<PlacedItem> feet = expected.itemsOf(QStringLiteral("gDeptSum"));
    ASSERT_EQ(heads.size(), feet.size());
    ASSERT_GT(heads.size(), 3u);
    EXPECT_LT(heads[1].page, feet[1].page);
    EXPECT_EQ(heads[1].text, feet[1].text);
    EXPECT_FALSE(heads[1].text.isEmpty());

    for (int stepRows : {7, 2000}) {
        auto source = std::make_shared<ReportSource>(db(), query(), stepRows);
        const Report r = fromSource(source);
        EXPECT_TRUE(r.rows().empty());
        const ReportPages got = r.paginate(SmallPaper);
        EXPECT_EQ(got.pageCount, expected.pageCount);
        const QStringList gotItems = described(got.items), expectedItems = described(expected.items);
        EXPECT_EQ(gotItems.size(), expectedItems.size()) << "step " << stepRows;
        for (qsizetype i = 0; i < std::min(gotItems.size(), expectedItems.size()); ++i)
            if (gotItems.at(i) != expectedItems.at(i)) {
                ADD_FAILURE() << "step " << stepRows << ": " << gotItems.at(i).toStdString() << " where "
                              << expectedItems.at(i).toStdString();
                break;
            }
        ASSERT_EQ(got.bands.size(), expected.bands.size());
        for (std::size_t i = 0; i < got.bands.size(); ++i)
            EXPECT_TRUE(got.bands[i].page == expected.bands[i].page && got.bands[i].top == expected.bands[i].top
                        && got.bands[i].row == expected.bands[i].row && got.bands[i].section == expected.bands[i].section)
                << "band " << i;

        // A page placed on its own, last first, reads its rows again from
        // its first row and is that page of the whole report.
        const LaidOutReport laid = layOut(r, SmallPaper);
        for (int page = laid.pageCount(); page >= 1; --page)
            EXPECT_EQ(described(laid.itemsOnPage(page)), described(expected.itemsOnPage(page))) << "page " << page;
    }
}

// A source whose rows come in while it is read (a department a growth,
// copied from the ledger): laid out a page at a time, it places what the
// whole ledger held in memory does, and its first pages need only the
// departments they show. Read in two parts (the first room's lines, then
// the rest), the second part waits for every department to come in; a
// page read again from its first row reads past the rows there then.
TEST_F(Sourced, AGrowingSourceLaysOutAsTheSnapshotDoesFromItsFirstRows)
{
    fill(400);
    execSql(db(), QStringLiteral("CREATE TABLE grown (id INTEGER PRIMARY KEY, no TEXT, dept TEXT, room INTEGER, "
                                 "amount INTEGER)"));
    execSql(db(), QStringLiteral("CREATE INDEX grown_order ON grown (dept, room, id)"));
    const auto growing = [&](std::vector<SteppedQuery> parts, int *grown) {
        execSql(db(), QStringLiteral("DELETE FROM grown"));
        auto source = std::make_shared<ReportSource>(db(), std::move(parts), 7);
        *grown = 0;
        source->setGrowth([this, grown] {
            const QVariant dept = scalarSql(db(), QStringLiteral("SELECT MIN(dept) FROM srcline WHERE dept > "
                                                                 "COALESCE((SELECT MAX(dept) FROM grown), '')"));
            execSql(db(), QStringLiteral("INSERT INTO grown SELECT * FROM srcline WHERE dept = ? ORDER BY room, id"),
                    {dept});
            ++*grown;
            return scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM srcline WHERE dept > ?"), {dept}).toInt() > 0;
        });
        return source;
    };
    const int departments = scalarSql(db(), QStringLiteral("SELECT COUNT(DISTINCT dept) FROM srcline")).toInt();
    SteppedQuery all = query();
    all.from = QStringLiteral("grown");
    SteppedQuery firstRoom = all, otherRooms = all;
    firstRoom.where = QStringLiteral("room = 101");
    otherRooms.where = QStringLiteral("room <> 101");
    const struct {
        std::vector<SteppedQuery> parts;
        QString order;
    } cases[] = {{{all}, QStringLiteral("dept, room, id")},
                 {{firstRoom, otherRooms}, QStringLiteral("room <> 101, dept, room, id")}};
    for (const auto &c : cases) {
        Report whole(grouped());
        whole.setRows(snapshotRows(db(), QStringLiteral("SELECT no, dept, room, amount FROM srcline ORDER BY ") + c.order));
        const ReportPages expected = whole.paginate(SmallPaper);
        int grown = 0;
        const auto source = growing(c.parts, &grown);
        const Report r = fromSource(source);
        const LaidOutReport laid = beginLayOut(r, SmallPaper);
        EXPECT_GE(laid.pageCount(), 1) << c.order.toStdString();
        EXPECT_LT(grown, departments / 2) << c.order.toStdString();
        EXPECT_FALSE(source->grown());
        laid.finish();
        EXPECT_TRUE(source->grown());
        EXPECT_EQ(grown, departments);
        ASSERT_EQ(laid.pageCount(), expected.pageCount) << c.order.toStdString();
        for (int page = laid.pageCount(); page >= 1; --page)
            EXPECT_EQ(described(laid.itemsOnPage(page)), described(expected.itemsOnPage(page)))
                << c.order.toStdString() << " page " << page;
    }
}

// A part whose query waits for values of its own (a department each here,
// its condition filled in) is finished once, when the pass first comes to
// it: page 1 waits for the first parts alone, the pass finishes every part
// once, and the pages are the snapshot's.
TEST_F(Sourced, APartIsFinishedOnceWhenTheReadingFirstComesToIt)
{
    fill(400);
    std::vector<SteppedQuery> parts;
    QVariantList departments;
    {
        Sql q(db(), QStringLiteral("SELECT DISTINCT dept FROM srcline ORDER BY dept"));
        q.exec();
        while (q.next()) {
            departments << q.value(0);
            SteppedQuery part = query();
            part.where = QStringLiteral("0 = 1"); // no row until finished
            parts.push_back(part);
        }
    }
    auto source = std::make_shared<ReportSource>(db(), std::move(parts), 7);
    std::vector<int> finished(std::size_t(departments.size()), 0);
    source->setPartFinish([&](std::size_t part, SteppedQuery &q) {
        ++finished[part];
        q.where = QStringLiteral("dept = ?");
        q.values = {departments.at(qsizetype(part))};
    });
    const Report r = fromSource(source);
    const LaidOutReport laid = beginLayOut(r, SmallPaper);
    EXPECT_GE(laid.pageCount(), 1);
    EXPECT_EQ(finished.front(), 1);
    EXPECT_LT(std::count(finished.begin(), finished.end(), 1), departments.size() / 2);
    laid.finish();
    EXPECT_EQ(std::count(finished.begin(), finished.end(), 1), departments.size());
    const ReportPages expected = fromSnapshot().paginate(SmallPaper);
    ASSERT_EQ(laid.pageCount(), expected.pageCount);
    for (int page = laid.pageCount(); page >= 1; --page)
        EXPECT_EQ(described(laid.itemsOnPage(page)), described(expected.itemsOnPage(page))) << "page " << page;
    // A second reading finishes nothing again; its parts, alike but for
    // their values, run the statements the first part prepared.
    qint64 mostRuns = 0;
    for (const testsupport::StatementRun &run : testsupport::statementRuns(db(), [&] {
             EXPECT_EQ(int(source->readAll().size()), 400);
         }))
        mostRuns = std::max(mostRuns, run.runs);
    EXPECT_GE(mostRuns, departments.size());
    EXPECT_EQ(std::count(finished.begin(), finished.end(), 1), departments.size());
}

// A source whose select list says `*` and whose layout binds a few columns
// lays out as the snapshot does; its part keeps the select list its first
// reader narrowed, so later readings (a page shown again) start from it.
TEST_F(Sourced, ASourceOfSomeColumnsKeepsItsNarrowedSelectList)
{
    fill(120);
    SteppedQuery q = query();
    q.columns = QStringLiteral("*");
    q.only = {QStringLiteral("no"), QStringLiteral("dept"), QStringLiteral("room"), QStringLiteral("amount")};
    auto source = std::make_shared<ReportSource>(db(), q, 7);
    const ReportPages got = fromSource(source).paginate(SmallPaper);
    const ReportPages expected = fromSnapshot().paginate(SmallPaper);
    ASSERT_EQ(got.pageCount, expected.pageCount);
    for (int page = 1; page <= got.pageCount; ++page)
        EXPECT_EQ(described(got.itemsOnPage(page)), described(expected.itemsOnPage(page))) << "page " << page;
    EXPECT_EQ(source->parts().front().columns,
              QStringLiteral("srcline.\"no\", srcline.\"dept\", srcline.\"room\", srcline.\"amount\""));
    EXPECT_EQ(int(source->readAll().size()), 120);
}

// A preview of a long source opens once its first page is laid out, after
// a step or two, its page count not yet known (the first step's later
// pages wait); the event loop lays out the
// rest, and then the count is that of the whole report. A second desk that
// does not wait commits between any two parts of the pass.
TEST_F(Sourced, APreviewOpensAfterItsFirstStepsAndCountsWhileShown)
{
    fill(3000);
    execSql(db(), QStringLiteral("CREATE TABLE desk (x INTEGER)"));
    const int pages = fromSnapshot().paginate(printerPaper()).pageCount;
    ASSERT_GT(pages, 40);
    auto source = std::make_shared<ReportSource>(db(), query(), 100);
    const Report r = fromSource(source);
    const int checked = source->steps(); // the field check's one-row read
    EXPECT_EQ(checked, 1);

    ReportPreview *preview = r.preview();
    ASSERT_NE(preview, nullptr);
    auto *label = preview->findChild<QLabel *>(QStringLiteral("pageCountLabel"));
    EXPECT_FALSE(preview->isComplete());
    EXPECT_LE(source->steps() - checked, 2);
    EXPECT_EQ(label->text(), QStringLiteral(" of ... "));
    EXPECT_EQ(preview->pageCount(), 1); // page 1 alone, not the rest of its step
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    preview->view()->viewport()->repaint(); // page 1 read again and drawn

    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    testsupport::setBusyWait(other.db(), 0);
    bool completed = false;
    QObject::connect(preview, &ReportPreview::complete, [&] { completed = true; });
    // The pages laid out below page 1 change nothing on screen: the view is
    // drawn again once the count is known, not after every part of the pass.
    int paints = 0;
    EventCounter paintsOfView(preview->view()->viewport(), QEvent::Paint, &paints);
    int commits = 0;
    while (!preview->isComplete()) {
        const int before = source->steps();
        const int drawn = preview->view()->drawCount();
        EXPECT_NO_THROW(execSql(other.db(), QStringLiteral("INSERT INTO desk (x) VALUES (?)"), {commits}));
        ++commits;
        QCoreApplication::processEvents();
        // A part of the pass runs one statement at most; a page that comes
        // into view reads its own.
        EXPECT_LE(source->steps() - before, 1 + preview->view()->drawCount() - drawn);
        ASSERT_LT(commits, 1000);
    }
    EXPECT_GT(commits, 20);
    QCoreApplication::processEvents();
    EXPECT_LE(paints, 2) << "over " << commits << " parts of the pass";
    EXPECT_TRUE(completed);
    EXPECT_EQ(preview->pageCount(), pages);
    EXPECT_EQ(label->text(), QStringLiteral(" of %1 ").arg(pages));
    EXPECT_TRUE(messages.shown.empty());
    preview->close();
}

// The pages a long report's reads leave in the connection's cache go back
// when its preview closes: they are the program's memory, not the report's.
TEST_F(Sourced, AClosedPreviewGivesBackThePagesItsReadsLeftInTheCache)
{
    fill(20000);
    // Pages past the memory-mapped part of a file go through the cache;
    // with none mapped, every page does.
    scalarSql(db(), QStringLiteral("PRAGMA mmap_size = 0"));
    const auto cacheUsed = [&] {
        int used = 0, highest = 0;
        sqlite3_db_status(sqliteHandle(db()), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used;
    };
    releaseCachedPages(db());
    const int before = cacheUsed();
    ReportPreview *preview = fromSource(std::make_shared<ReportSource>(db(), query(), 500)).preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->finishLayout());
    const int read = cacheUsed();
    ASSERT_GT(read, before + 256 * 1024);
    delete preview;
    QTest::qWait(20);
    EXPECT_LT(cacheUsed(), before + (read - before) / 4);
}

// Print and PDF from a preview still counting finish the layout first and
// give every page; the last page does too.
TEST_F(Sourced, PrintAndPdfOfALazyPreviewGiveEveryPage)
{
    fill(1500);
    auto source = std::make_shared<ReportSource>(db(), query(), 100);
    const Report r = fromSource(source);
    const QSizeF paper = printerPaper();
    const int pages = fromSnapshot().paginate(paper).pageCount;

    ReportPreview *preview = r.preview();
    ASSERT_FALSE(preview->isComplete());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lazy.pdf"));
    ASSERT_TRUE(preview->savePdf(pdf));
    EXPECT_TRUE(preview->isComplete());
    EXPECT_EQ(preview->pageCount(), pages);
    preview->close();

    ReportPreview *second = r.preview();
    ASSERT_FALSE(second->isComplete());
    second->lastPage();
    EXPECT_TRUE(second->isComplete());
    EXPECT_EQ(second->currentPage(), pages);
    second->close();

    const QString text = testsupport::pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext is not installed";
    const ReportPages placed = r.paginate();
    const QStringList printed = text.split(QLatin1Char('\f'));
    ASSERT_EQ(printed.size(), placed.pageCount + 1);
    const QString lastTotal = placed.itemsOf(QStringLiteral("rTotal")).back().text;
    EXPECT_FALSE(lastTotal.isEmpty());
    EXPECT_TRUE(printed.at(placed.pageCount - 1).contains(lastTotal));
}

// The PDF of a preview whose pages are laid out on the printer's paper
// prints the rows its pass read and makes no second pass down the rows: it
// reads nothing more from the hotel file.
TEST_F(Sourced, APdfFromThePreviewReusesItsPassOnTheSamePaper)
{
    fill(1500);
    QPrinter printer(QPrinter::HighResolution);
    const QPageSize paper = printer.pageLayout().pageSize();
    auto source = std::make_shared<ReportSource>(db(), query(), 100);
    Report r = fromSource(source);
    ReportPreview *preview = r.preview();
    ASSERT_TRUE(preview->finishLayout());
    const int pages = r.paginate(paper.size(QPageSize::Point) * double(TwipsPerPoint)).pageCount;
    ASSERT_GT(pages, 10);
    EXPECT_EQ(preview->pageCount(), pages);
    QTemporaryDir dir;
    const int before = source->steps();
    ASSERT_TRUE(preview->savePdf(dir.filePath(QStringLiteral("again.pdf"))));
    EXPECT_EQ(source->steps() - before, 0);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("again.pdf"))).size(), 0);
    preview->close();
}

// A read that fails while the preview counts is said once; the preview
// stays open on the pages it has, and does not print.
TEST_F(Sourced, AReadThatFailsWhileCountingIsSaidAndNothingPrints)
{
    fill(1500);
    auto source = std::make_shared<ReportSource>(db(), query(), 100);
    const Report r = fromSource(source);
    ReportPreview *preview = r.preview();
    ASSERT_FALSE(preview->isComplete());
    execSql(db(), QStringLiteral("DROP TABLE srcline"));
    for (int i = 0; i < 50 && messages.shown.empty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(preview->isComplete());
    QTemporaryDir dir;
    EXPECT_FALSE(preview->savePdf(dir.filePath(QStringLiteral("none.pdf"))));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
    preview->close();
}

namespace {

// The digits of a printed amount, as a whole number of cents.
qlonglong cents(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('-'))
            digits += c;
    return digits.toLongLong();
}

// What a print of the grouped ledger showed: each line's number, how often,
// and every sum that differs from the lines printed under it.
struct Printed {
    std::map<QString, int> lines; // by number
    QStringList wrongSums;
    int pages = 0;
};

// Reads the pages as Print draws them: each page's items, in order.
Printed printedPages(const LaidOutReport &laid, const std::function<void()> &between)
{
    Printed out;
    out.pages = laid.pageCount();
    qlonglong all = 0, dept = 0, room = 0;
    int count = 0, deptCount = 0;
    QString deptAhead, roomAhead;
    std::vector<QString> reportSums;
    QString lineNo;
    for (int page = 1; page <= laid.pageCount(); ++page) {
        const std::vector<PlacedItem> items = laid.itemsOnPage(page);
        between();
        for (const PlacedItem &i : items) {
            const QString &c = i.control;
            const QString wrong = QStringLiteral("page %1 %2 %3").arg(page).arg(c, i.fullText);
            if (c == QLatin1String("tNo")) {
                ++out.lines[i.fullText];
                ++count;
                ++deptCount;
            } else if (c == QLatin1String("tAmount")) {
                all += cents(i.fullText);
                dept += cents(i.fullText);
                room += cents(i.fullText);
            } else if (c == QLatin1String("gDeptAhead")) {
                deptAhead = i.fullText;
                dept = 0;
                deptCount = 0;
            } else if (c == QLatin1String("gRoomAhead")) {
                roomAhead = i.fullText;
                room = 0;
            } else if (c == QLatin1String("gDeptSum")) {
                if (cents(i.fullText) != dept || i.fullText != deptAhead)
                    out.wrongSums << wrong;
            } else if (c == QLatin1String("gDeptCount")) {
                if (i.fullText.toInt() != deptCount)
                    out.wrongSums << wrong;
            } else if (c == QLatin1String("gRoomSum")) {
                if (cents(i.fullText) != room || i.fullText != roomAhead)
                    out.wrongSums << wrong;
            } else if (c == QLatin1String("rTotal") || c == QLatin1String("pTotal")) {
                reportSums.push_back(i.fullText);
            } else if (c == QLatin1String("rCount")) {
                reportSums.push_back(QStringLiteral("count ") + i.fullText);
            }
        }
    }
    for (const QString &s : reportSums)
        if (s.startsWith(QLatin1String("count ")) ? s.mid(6).toInt() != count : cents(s) != all)
            out.wrongSums << QStringLiteral("report ") + s;
    return out;
}

// The lines of the ledger by number, with their department.
std::map<QString, QString> ledgerLines(const QSqlDatabase &db)
{
    std::map<QString, QString> out;
    for (const ReportRow &row : snapshotRows(db, QStringLiteral("SELECT no, dept FROM srcline")))
        out[row.value(QStringLiteral("no")).toString()] = row.value(QStringLiteral("dept")).toString();
    return out;
}

// A change another desk makes to the ledger, at the row that stands at a
// place in the report's order.
enum class Edit { None, Insert, InsertFirst, InsertLast, Delete, ToFront, ToEnd };

void edit(const QSqlDatabase &db, Edit what, int at)
{
    const QString rowAt = QStringLiteral("(SELECT id FROM srcline ORDER BY dept, room, id LIMIT 1 OFFSET %1)").arg(at);
    const QString next = QStringLiteral("(SELECT max(id) + 1 FROM srcline)");
    switch (what) {
    case Edit::None:
        return;
    case Edit::Insert: // at the end of the row's room: inside its page
        execSql(db, QStringLiteral("INSERT INTO srcline (id, no, dept, room, amount) SELECT %1, 'n' || %1, dept, "
                                   "room, 77700 FROM srcline WHERE id = %2")
                        .arg(next, rowAt));
        return;
    case Edit::InsertFirst:
    case Edit::InsertLast:
        execSql(db, QStringLiteral("INSERT INTO srcline (id, no, dept, room, amount) SELECT %1, 'n' || %1, ?, 101, "
                                   "55500")
                        .arg(next),
                {what == Edit::InsertFirst ? QStringLiteral("A00") : QStringLiteral("Z99")});
        return;
    case Edit::Delete:
        execSql(db, QStringLiteral("DELETE FROM srcline WHERE id = %1").arg(rowAt));
        return;
    case Edit::ToFront:
    case Edit::ToEnd:
        execSql(db, QStringLiteral("UPDATE srcline SET dept = ? WHERE id = %1").arg(rowAt),
                {what == Edit::ToFront ? QStringLiteral("A00") : QStringLiteral("Z99")});
        return;
    }
}

// Lays the report out a step at a time and prints it, another desk making
// the next change of `changes` between every two reads; then checks what
// printed against the lines that stood throughout.
void printWhileChanged(const QSqlDatabase &db, const Report &r, const std::vector<std::pair<Edit, int>> &changes,
                       const std::string &what)
{
    const std::map<QString, QString> before = ledgerLines(db);
    std::vector<testsupport::SteppedDesk::Step> steps;
    for (const auto &[kind, at] : changes)
        steps.push_back([kind, at](const QSqlDatabase &desk) { edit(desk, kind, at); });
    testsupport::SteppedDesk desk(db.databaseName(), steps);
    std::uint32_t made = 0;
    const auto between = [&] {
        if (made < steps.size()) {
            ASSERT_TRUE(desk.run(made++)) << what;
        }
    };
    const LaidOutReport laid = beginLayOut(r, SmallPaper);
    between();
    while (!laid.layOutMore())
        between();
    const Printed printed = printedPages(laid, between);
    const std::map<QString, QString> after = ledgerLines(db);
    int lost = 0, twice = 0;
    for (const auto &[no, dept] : before) {
        const auto still = after.find(no);
        const auto seen = printed.lines.find(no);
        if (still != after.end() && still->second == dept && seen == printed.lines.end())
            ++lost;
    }
    for (const auto &[no, times] : printed.lines)
        twice += times > 1 ? 1 : 0;
    EXPECT_EQ(lost, 0) << what;
    EXPECT_EQ(twice, 0) << what;
    EXPECT_TRUE(printed.wrongSums.isEmpty()) << what << ": " << printed.wrongSums.join(QLatin1String("; ")).toStdString();
}

} // namespace

// Another desk inserts, deletes and re-keys lines of the ledger between
// every two reads of a report laid out from it (its pass a few rows a step,
// then its pages as Print draws them): every line that stood throughout
// prints exactly once, none twice, and every sum and count printed is that
// of the lines printed under it.
TEST_F(Sourced, ChangesOnAnotherDeskWhileAReportIsReadLoseNoLineAndPrintNoneTwice)
{
    fill(90);
    const Report quiet = fromSource(std::make_shared<ReportSource>(db(), query(), 7));
    const LaidOutReport laid = layOut(quiet, SmallPaper);
    ASSERT_GE(laid.pageCount(), 4);
    // The places in the order where pages 2 and 3 begin and page 3 ends.
    std::vector<int> firstOf;
    int line = 0;
    for (int page = 1; page <= laid.pageCount(); ++page)
        for (const PlacedItem &i : laid.itemsOnPage(page))
            if (i.control == QLatin1String("tNo")) {
                if (int(firstOf.size()) < page)
                    firstOf.push_back(line);
                ++line;
            }
    const int page2 = firstOf[1], page3 = firstOf[2], page3Last = firstOf[3] - 1;

    struct Case {
        const char *what;
        Edit edit;
        int at;
    };
    const std::vector<Case> cases = {
        {"insert before page 1", Edit::InsertFirst, 0},
        {"insert inside page 2", Edit::Insert, page2 + 2},
        {"insert at page 3's first row", Edit::Insert, page3},
        {"insert past the end", Edit::InsertLast, 0},
        {"delete inside page 2", Edit::Delete, page2 + 2},
        {"delete page 3's first row", Edit::Delete, page3},
        {"delete page 3's last row", Edit::Delete, page3Last},
        {"re-key page 3's last row to before page 1", Edit::ToFront, page3Last},
        {"re-key page 3's first row past the end", Edit::ToEnd, page3},
        {"re-key the first row past the end", Edit::ToEnd, 0},
    };
    for (const Case &c : cases) {
        execSql(db(), QStringLiteral("DELETE FROM srcline"));
        fill(90);
        const Report r = fromSource(std::make_shared<ReportSource>(db(), query(), 7));
        printWhileChanged(db(), r, std::vector<std::pair<Edit, int>>(40, {c.edit, c.at}), c.what);
    }
}

// The same with random changes, run 100 times: no line lost, none twice.
TEST_F(Sourced, RandomChangesWhileAReportIsReadLoseNoLineAndPrintNoneTwice)
{
    std::mt19937 random(134);
    for (int run = 0; run < 100; ++run) {
        execSql(db(), QStringLiteral("DELETE FROM srcline"));
        fill(90);
        // One to five changes, each between two reads picked at random.
        std::vector<std::pair<Edit, int>> changes(40, {Edit::None, 0});
        const int count = 1 + int(random() % 5);
        for (int i = 0; i < count; ++i)
            changes[random() % changes.size()] = {Edit(1 + random() % 6), int(random() % 85)};
        const Report r = fromSource(std::make_shared<ReportSource>(db(), query(), 7));
        printWhileChanged(db(), r, changes, "run " + std::to_string(run));
        if (HasFailure())
            break;
    }
}

// A report from a source whose scratch file cannot be made (a file stands
// where the temp folder should be) says so in the clerk's words and opens
// no preview, however it is run.
TEST_F(Sourced, AReportWhoseScratchFileCannotBeMadeSaysSoAndOpensNoPreview)
{
    fill(50);
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("temp"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", notAFolder.toLocal8Bit());
    for (OnFailure policy : {OnFailure::PassOver, OnFailure::Stop}) {
        messages.shown.clear();
        EXPECT_FALSE(runReport(nullptr, policy, QStringLiteral("Preview gagal"),
                               [&] { return fromSource(std::make_shared<ReportSource>(db(), query(), 7)); }));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, scratchFileText());
    }
    qputenv("TMPDIR", old);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget *w) { return qobject_cast<ReportPreview *>(w) != nullptr; }));
}
