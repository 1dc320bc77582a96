// The bill history (b6) printed while another desk posts, deletes and moves
// lines between departments: every line that stood throughout prints once,
// none twice, and every department's total and the report's total are the
// sums of the lines printed.
#include "platform/database.h"
#include "platform/laidoutreport.h"
#include "platform/report.h"
#include "platform/twips.h"
#include "reports/historyfixture.h"
#include "reports/historyreports.h"
#include "support/steppeddesk.h"

#include <map>
#include <random>

using reports::DateRangeReport;

namespace {

// The kinds of change the other desk can make while b6 prints. printWhileChanged() turns a list of
// them into steps, runs one between every two reads of the report until they are used up, and then
// compares the printed lines with the table as it stood before and after.
enum class Edit { None, Post, Delete, ToFront, ToEnd };

// The change at the line that stands at a place in the report's order.
void edit(const QSqlDatabase &db, Edit what, int at)
{
    // The place is looked up afresh each time, so repeating a change hits a different line: after
    // the line at 60 is deleted, the next one has moved up to 60. ID settles ties, which keeps the
    // choice definite. An offset past the end selects nothing, and the statement then changes no
    // row.
    const QString lineAt = QStringLiteral("(SELECT ID FROM tagihanhis WHERE kas = 'N' ORDER BY dept, tanggal, nobill, ID "
                                          "LIMIT 1 OFFSET %1)")
                               .arg(at);
    switch (what) {
    case Edit::None:
        return;
    case Edit::Post:
        // Copies date and department from the chosen line, so the new one lands in the same group.
        // Its bill number starts with N and takes the next ID, which keeps it apart from the B
        // numbers of fillLines(); lines() and the duplicate check both rely on distinct numbers.
        platform::execSql(db, QStringLiteral("INSERT INTO tagihanhis (tanggal, nobill, notagihan, notamu, dept, "
                                             "keterangan, jumlah, tax, service, TOTAL, saldo, kasir, jam, kas) "
                                             "SELECT tanggal, 'N' || (SELECT max(ID) + 1 FROM tagihanhis), notagihan, "
                                             "notamu, dept, '', 0, 0, 0, 7770000, 0, kasir, jam, 'N' FROM tagihanhis "
                                             "WHERE ID = %1")
                                  .arg(lineAt));
        return;
    case Edit::Delete:
        platform::execSql(db, QStringLiteral("DELETE FROM tagihanhis WHERE ID = %1").arg(lineAt));
        return;
    case Edit::ToFront:
    case Edit::ToEnd:
        // "AAA" sorts before and "ZZZ" after all the departments of fillLines(). The bill number
        // stays, so a moved line that prints in both places is counted twice.
        platform::execSql(db, QStringLiteral("UPDATE tagihanhis SET dept = ? WHERE ID = %1").arg(lineAt),
                          {what == Edit::ToFront ? QStringLiteral("AAA") : QStringLiteral("ZZZ")});
        return;
    }
}

// Reads a printed amount back as a number: "-1,234" gives -1234. A text without digits gives 0.
qlonglong digits(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('-'))
            out += c;
    return out.toLongLong();
}

class HistoryChanges : public testsupport::HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        fillLines();
    }

    // 200 bill lines over two days of the period, in four departments.
    void fillLines()
    {
        const char *depts[] = {"FB", "LAUNDRY", "ROOM", "TELP"};
        // Static, and filled before the first pointer is taken, so the character pointers handed
        // to line() stay valid until the next fillLines().
        static std::vector<QByteArray> names;
        names.clear();
        // B1000 to B1199 have equal width, so their text order is also their number order.
        for (int i = 0; i < 200; ++i)
            names.push_back(QStringLiteral("B%1").arg(1000 + i).toLatin1());
        platform::Transaction t(db());
        // Stepping by 7 modulo 4 deals the departments out evenly, 50 lines each. In report order
        // FB holds places 0 to 49, LAUNDRY 50 to 99, ROOM 100 to 149 and TELP 150 to 199. Amounts
        // run from 100 to 299, all different.
        for (int i = 0; i < 200; ++i)
            line(i % 3 == 0 ? "2024-03-01" : "2024-03-02", names[std::size_t(i)].constData(), depts[(i * 7) % 4],
                 100 + i);
        t.commit();
    }

    // The texts repeat the two dates and must be changed along with them; the range has to cover
    // both days used in fillLines().
    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("01/03/2024"),
                                 QStringLiteral("03/03/2024")};

    // Maps each bill number to its department. Repeated numbers would collapse into one entry, so
    // the lines need distinct ones.
    std::map<QString, QString> lines() const
    {
        std::map<QString, QString> out;
        for (const platform::ReportRow &r :
             platform::snapshotRows(db(), QStringLiteral("SELECT nobill, dept FROM tagihanhis WHERE kas = 'N'")))
            out[r.value(QStringLiteral("nobill")).toString()] = r.value(QStringLiteral("dept")).toString();
        return out;
    }

    // Opens b6 through its print, then lays it out and draws every page as
    // Print does, the other desk making the next change between every two
    // reads; checks what printed.
    void printWhileChanged(const std::vector<std::pair<Edit, int>> &changes, const std::string &what)
    {
        // Must be taken before the first change, as it decides which lines are owed on paper.
        const std::map<QString, QString> before = lines();
        std::vector<testsupport::SteppedDesk::Step> steps;
        for (const auto &[kind, at] : changes)
            steps.push_back([kind, at](const QSqlDatabase &desk) { edit(desk, kind, at); });
        testsupport::SteppedDesk desk(db().databaseName(), steps);
        std::uint32_t made = 0;
        // Once all steps are used it does nothing, and the remaining reads see a table at rest.
        const auto between = [&] {
            if (made < steps.size()) {
                ASSERT_TRUE(desk.run(made++)) << what;
            }
        };
        recorder.clear();
        ASSERT_TRUE(reports::PrintDateRangeReport(nullptr, DateRangeReport::Bills, period));
        const platform::Report report = recorder.last();
        ASSERT_TRUE(report.source());
        // The layout takes its paper size in twips, twenty to the point: A4's 595 points of width
        // become 11,900.
        const QSizeF paper = report.paper().size(QPageSize::Point) * double(platform::TwipsPerPoint);
        const platform::LaidOutReport laid = platform::beginLayOut(report, paper);
        between();
        // layOutMore() returns true when the layout is complete, so each unfinished round is
        // followed by a change.
        while (!laid.layOutMore())
            between();
        // With fewer pages, too little of the drawing would happen between changes to prove
        // anything.
        ASSERT_GE(laid.pageCount(), 3) << what;
        std::map<QString, int> printed;
        QStringList wrong;
        // Both sums run across page breaks; dept restarts at a department's heading, so a
        // department split over two pages is still added up whole.
        qlonglong all = 0, dept = 0;
        for (int page = 1; page <= laid.pageCount(); ++page) {
            const std::vector<platform::PlacedItem> items = laid.itemsOnPage(page);
            between();
            for (const platform::PlacedItem &i : items) {
                // The checks depend on the items arriving in printing order: heading, lines, then
                // the total.
                if (i.section == QLatin1String("Section6") && i.control == QLatin1String("Text9"))
                    dept = 0;
                else if (i.control == QLatin1String("Text3"))
                    ++printed[i.fullText];
                else if (i.control == QLatin1String("Text7")) {
                    all += digits(i.fullText);
                    dept += digits(i.fullText);
                } else if (i.control == QLatin1String("Function1") && digits(i.fullText) != dept)
                    wrong << QStringLiteral("page %1 department total %2").arg(page).arg(i.fullText);
                else if (i.control == QLatin1String("Function2") && digits(i.fullText) != all)
                    wrong << QStringLiteral("report total %1").arg(i.fullText);
            }
        }
        const std::map<QString, QString> after = lines();
        int lost = 0, twice = 0;
        for (const auto &[nobill, dept] : before) {
            const auto still = after.find(nobill);
            // A line counts as lost only if it stood before and after in the same department and
            // never printed. Deleted and moved lines may print or not, and posted lines are not in
            // the first snapshot.
            if (still != after.end() && still->second == dept && !printed.count(nobill))
                ++lost;
        }
        for (const auto &[nobill, times] : printed)
            twice += times > 1 ? 1 : 0;
        EXPECT_EQ(lost, 0) << what;
        EXPECT_EQ(twice, 0) << what;
        EXPECT_TRUE(wrong.isEmpty()) << what << ": " << wrong.join(QLatin1String("; ")).toStdString();
    }
};

TEST_F(HistoryChanges, LinesPostedDeletedAndMovedWhileTheBillHistoryPrintsLoseNoneAndPrintNoneTwice)
{
    const struct {
        const char *what;
        Edit edit;
        // Places by the order of the fill: 0 and 10 fall in FB, 60 in LAUNDRY and 120 in ROOM.
        int at;
    } cases[] = {
        {"a line posted inside a department", Edit::Post, 60},
        {"a line posted in the first department", Edit::Post, 0},
        {"a line deleted", Edit::Delete, 60},
        {"the first line deleted", Edit::Delete, 0},
        {"a line moved to the first department", Edit::ToFront, 120},
        {"a line moved past the last department", Edit::ToEnd, 10},
    };
    for (const auto &c : cases) {
        // Each case starts from the same 200 lines; otherwise the changes of the case before would
        // shift the places.
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihanhis"));
        fillLines();
        printWhileChanged(std::vector<std::pair<Edit, int>>(12, {c.edit, c.at}), c.what);
    }
}

} // namespace
