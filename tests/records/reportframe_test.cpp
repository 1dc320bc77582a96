// Rows regrouped on a small layout: groups in the order of their first row
// with their sums, a group keyed on two fields, an empty query.
#include "records/reportframe.h"

#include "platform/database.h"
#include "support/fixture.h"
#include "support/placed.h"

using testsupport::texts;

namespace {

using platform::ReportLayout;
using platform::TwipBox;

// Seeds a small sales table, queries it in id order, regroups the rows and sets them on a report,
// whose printed texts the tests then read by control name.
class GroupedFrame : public testsupport::HotelTest {
protected:
    // The base SetUp comes first, since the table is created on the database it provides.
    void SetUp() override
    {
        HotelTest::SetUp();
        platform::execSql(db(), QStringLiteral("CREATE TEMP TABLE sales (id INTEGER PRIMARY KEY, a TEXT, b TEXT, v INTEGER)"));
        // No two neighbouring rows share the same a, so the groups come out whole only if
        // groupRows brings their rows together.
        const struct {
            const char *a, *b;
            int v;
        } rows[] = {{"X", "p", 1}, {"Y", "p", 2}, {"X", "q", 3}, {"Z", "p", 4}, {"Y", "p", 5}, {"X", "p", 6}};
        for (const auto &r : rows)
            platform::execSql(db(), QStringLiteral("INSERT INTO sales (a, b, v) VALUES (?, ?, ?)"),
                              {QString::fromLatin1(r.a), QString::fromLatin1(r.b), r.v});
    }

    // Group a is always there with a header and a summing footer; twoFields adds b as a second
    // group after it. Section5 holds the grand total over all rows.
    static ReportLayout layout(bool twoFields)
    {
        ReportLayout l(QStringLiteral("Sales"), QStringLiteral("Sales"), 8000, {500, 500, 500, 500}, {});
        l.setSectionHeight(QStringLiteral("Section2"), 300);
        l.setSectionHeight(QStringLiteral("Section1"), 240);
        l.setSectionHeight(QStringLiteral("Section5"), 240);
        l.add(QStringLiteral("Section2"), platform::reportLabel(QStringLiteral("Title"), {0, 0, 2000, 240}, QStringLiteral("Sales")));
        l.add(QStringLiteral("Section1"), platform::reportField(QStringLiteral("fV"), {0, 0, 1000, 240}, QStringLiteral("v")));
        l.add(QStringLiteral("Section5"), platform::reportSum(QStringLiteral("Total"), {0, 0, 1000, 240}, QStringLiteral("v")));
        l.addGroup(QStringLiteral("a"), QStringLiteral("GH1"), 240, QStringLiteral("GF1"), 240);
        l.add(QStringLiteral("GH1"), platform::reportField(QStringLiteral("fA"), {0, 0, 1000, 240}, QStringLiteral("a")));
        l.add(QStringLiteral("GF1"), platform::reportSum(QStringLiteral("SumA"), {0, 0, 1000, 240}, QStringLiteral("v")));
        if (twoFields) {
            l.addGroup(QStringLiteral("b"), QStringLiteral("GH2"), 240, QStringLiteral("GF2"), 240);
            l.add(QStringLiteral("GH2"), platform::reportField(QStringLiteral("fB"), {0, 0, 1000, 240}, QStringLiteral("b")));
            l.add(QStringLiteral("GF2"), platform::reportSum(QStringLiteral("SumB"), {0, 0, 1000, 240}, QStringLiteral("v")));
        }
        return l;
    }

    // The rows of the query, regrouped by `by`, on the layout.
    platform::Report grouped(const char *where, QVariantList values, QStringList by, bool twoFields = false)
    {
        platform::Sql q(db(), QStringLiteral("SELECT a, b, v FROM sales ") + QString::fromLatin1(where) +
                                  QStringLiteral(" ORDER BY id"));
        // Values fill the placeholders of the where clause in order, so their number has to match.
        for (const QVariant &v : values)
            q.bind(v);
        q.exec();
        // The by fields and twoFields must agree: a alone for the single group, a and b for both.
        platform::Report report(layout(twoFields));
        report.setRows(records::groupRows(platform::snapshotRows(q.query()), by));
        return report;
    }
};

TEST_F(GroupedFrame, GroupsInOrderOfFirstAppearanceWithTheirSums)
{
    // The condition lets all six rows through. X collects 1 + 3 + 6 = 10, Y 2 + 5 = 7 and Z 4,
    // which together make 21.
    const platform::Report r = grouped("WHERE v < ?", {100}, {QStringLiteral("a")});
    EXPECT_EQ(texts(r, "fA"), QStringList({"X", "Y", "Z"}));
    EXPECT_EQ(texts(r, "fV"), QStringList({"1", "3", "6", "2", "5", "4"}));
    EXPECT_EQ(texts(r, "SumA"), QStringList({"10", "7", "4"}));
    EXPECT_EQ(texts(r, "Total"), QStringList{"21"});
}

TEST_F(GroupedFrame, GroupKeyedOnTwoFields)
{
    const platform::Report r = grouped("", {}, {QStringLiteral("a"), QStringLiteral("b")}, true);
    // The pair is the key, so X/q does not move up beside X/p: it first appears after Y/p and
    // stays there. The sums are X/p 1 + 6, Y/p 2 + 5, X/q 3 and Z/p 4.
    EXPECT_EQ(texts(r, "fV"), QStringList({"1", "6", "2", "5", "3", "4"}));
    EXPECT_EQ(texts(r, "SumB"), QStringList({"7", "7", "3", "4"}));
    EXPECT_EQ(texts(r, "Total"), QStringList{"21"});
}

TEST_F(GroupedFrame, EmptyQueryPrintsHeadersAndFootersOnly)
{
    // No v exceeds 100, so the report receives no rows.
    const platform::Report r = grouped("WHERE v > ?", {100}, {QStringLiteral("a")});
    EXPECT_EQ(texts(r, "Title"), QStringList{"Sales"});
    EXPECT_TRUE(texts(r, "fA").isEmpty());
    EXPECT_TRUE(texts(r, "fV").isEmpty());
    // The total is still printed once; only its presence is checked, not its text.
    EXPECT_EQ(texts(r, "Total").size(), 1);
}

} // namespace
