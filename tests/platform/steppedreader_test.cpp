#include "platform/database.h"
#include "platform/rowreader.h"
#include "platform/steppedreader.h"
#include "support/steprows.h"
#include "support/workstation.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

namespace {

class Stepped : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Steps end by their rows alone, however slow the machine: the
        // tests count them.
        stepTime = platform::SteppedReader::stepTime();
        platform::SteppedReader::setStepTime(std::chrono::hours(1));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stepped"));
        db.setDatabaseName(dir.filePath(QStringLiteral("s.db")));
        ASSERT_TRUE(db.open());
        // Ties in the first key, nulls in the second, text compared
        // without regard to case.
        platform::runSqlScript(db, QStringLiteral(
            "CREATE TABLE line (id INTEGER PRIMARY KEY, day TEXT, bill TEXT COLLATE NOCASE, amount INTEGER);"
            "CREATE INDEX line_day ON line (day);"
            "INSERT INTO line (day, bill, amount) VALUES"
            " ('2024-01-02', 'b', 1), ('2024-01-01', NULL, 2), ('2024-01-02', NULL, 3), ('2024-01-01', 'A', 4),"
            " ('2024-01-02', 'a', 5), ('2024-01-03', 'c', 6), ('2024-01-02', 'B', 7), ('2024-01-01', NULL, 8),"
            " (NULL, 'z', 9), ('2024-01-02', 'b', 10), ('2024-01-04', 'x', 11);"));
    }
    void TearDown() override
    {
        platform::SteppedReader::setStepTime(stepTime);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("stepped"));
    }

    platform::SteppedQuery query(const QString &where = {}, const QVariantList &values = {}) const
    {
        return {QStringLiteral("amount, bill"), QStringLiteral("line"), where, values,
                {QStringLiteral("day"), QStringLiteral("bill"), QStringLiteral("id")}, {}};
    }
    QList<int> amountsInOneRead(const QString &where = {}, const QVariantList &values = {}) const
    {
        QList<int> out;
        platform::RowReader reader(db,
                                   QStringLiteral("SELECT amount FROM line") +
                                       (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                                       QStringLiteral(" ORDER BY day, bill, id"),
                                   values);
        while (reader.next())
            out << reader.value(0).toInt();
        return out;
    }

    QTemporaryDir dir;
    QSqlDatabase db;
    std::chrono::milliseconds stepTime{};
};

} // namespace

// Every step size gives the rows of the one ordered read, once each, over
// ties, nulls (in every key) and case-blind text; the condition's values
// are bound with the keys'.
TEST_F(Stepped, StepsGiveTheRowsOfOneOrderedRead)
{
    const struct {
        QString where;
        QVariantList values;
    } cases[] = {{{}, {}},
                 {QStringLiteral("day BETWEEN ? AND ? OR amount = ?"), {QStringLiteral("2024-01-02"),
                                                                          QStringLiteral("2024-01-03"), 1}},
                 {QStringLiteral("amount > ?"), {100}}};
    for (const auto &c : cases) {
        const QList<int> expected = amountsInOneRead(c.where, c.values);
        for (int step : {1, 2, 3, 5, 100}) {
            platform::SteppedReader reader(db, query(c.where, c.values), step);
            ASSERT_EQ(reader.columnCount(), 2);
            EXPECT_EQ(reader.columnName(1), QStringLiteral("bill"));
            QList<int> got;
            while (reader.next())
                got << reader.value(0).toInt();
            EXPECT_EQ(got, expected) << c.where.toStdString() << " step " << step;
            EXPECT_FALSE(reader.next());
            EXPECT_EQ(reader.steps(), int(expected.size()) / step + 1) << "step " << step;
        }
    }
    EXPECT_THROW(platform::SteppedReader(db, {QStringLiteral("x"), QStringLiteral("missing"), {}, {}, {QStringLiteral("id")}, {}}),
                 platform::DbError);
}

// A reading from the keys of any row gives the rest of the one ordered
// read from that row on, over ties, nulls in every key and case-blind text.
TEST_F(Stepped, AReadingFromARowsKeysGoesOnFromThatRow)
{
    const QList<int> expected = amountsInOneRead();
    QList<QVariantList> keys;
    platform::SteppedReader all(db, query(), 4);
    while (all.next())
        keys << all.key();
    ASSERT_EQ(keys.size(), expected.size());
    for (int step : {1, 3, 100}) {
        for (int i = 0; i < int(keys.size()); ++i) {
            platform::SteppedReader reader(db, query(), keys.at(i), step);
            QList<int> got;
            while (reader.next())
                got << reader.value(0).toInt();
            EXPECT_EQ(got, expected.mid(i)) << "from row " << i << " step " << step;
        }
    }
}

// Every step goes on from the last row read by the index and costs its
// own rows wherever it starts: inside a long run of rows equal on the
// first key (a busy day's lines, a stay's), and late in a long period,
// also once the file's statistics are gathered (ANALYZE), which lead
// SQLite to prefer the period's own first day as the index's range over
// the step's bound. A step that started its range at the run's first row,
// or at the period's, costs the rows before it too, more at each step, and
// a long report slows as it goes.
TEST_F(Stepped, AStepReadsNoRowBeforeItsOwn)
{
    constexpr int Days = 12, Run = 800, Step = 100;
    {
        platform::Transaction t(db);
        platform::execSql(db, QStringLiteral("CREATE INDEX line_day_bill ON line (day, bill)"));
        for (int d = 0; d < Days; ++d)
            for (int i = 0; i < Run; ++i)
                platform::execSql(db, QStringLiteral("INSERT INTO line (day, bill, amount) VALUES (?, ?, ?)"),
                                  {QDate(2024, 2, 1).addDays(d).toString(Qt::ISODate),
                                   QStringLiteral("q%1").arg(i % 40), 1000 + i});
        t.commit();
    }
    const QString where = QStringLiteral("day >= ? AND day <= ?");
    const QVariantList values = {QStringLiteral("2024-01-15"), QStringLiteral("2024-03-15")};
    const QList<int> expected = amountsInOneRead(where, values);
    for (bool statistics : {false, true}) {
        SCOPED_TRACE(statistics ? "statistics gathered" : "no statistics");
        if (statistics)
            platform::execSql(db, QStringLiteral("ANALYZE"));
        QList<int> got;
        int steps = 0;
        qint64 most = 0;
        for (const testsupport::StatementRun &run : testsupport::statementRuns(db, [&] {
                 platform::SteppedReader reader(db, query(where, values), Step);
                 while (reader.next())
                     got << reader.value(0).toInt();
                 steps = reader.steps();
             })) {
            EXPECT_LE(run.rows, Step) << run.sql.toStdString();
            most = std::max(most, run.vmSteps);
        }
        EXPECT_EQ(got, expected);
        EXPECT_EQ(steps, int(expected.size()) / Step + 1);
        // A step's own rows and its seeks, about 30 steps a row: the day's
        // run before it (up to 800 entries) or the period's (up to 9,600)
        // would cost several times more.
        EXPECT_LE(most, 50 * Step);
    }
}

// A step ends once it has read for its time, whatever its rows: with no
// time at all every statement hands back one row (a row a step, so a read
// still makes headway), and the rows are still those of the one ordered
// read, once each. With time enough, a step of this small table is whole.
TEST_F(Stepped, AStepEndsOnceItHasReadForItsTime)
{
    const QList<int> expected = amountsInOneRead();
    {
        platform::SteppedReader::setStepTime(std::chrono::milliseconds(0));
        QList<int> got;
        int steps = 0;
        for (const testsupport::StatementRun &run : testsupport::statementRuns(db, [&] {
                 platform::SteppedReader reader(db, query(), 100);
                 while (reader.next())
                     got << reader.value(0).toInt();
                 steps = reader.steps();
             }))
            EXPECT_LE(run.rows, 1) << run.sql.toStdString();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(steps, int(expected.size()) + 1); // the last finds none

        platform::SteppedReader::setStepTime(std::chrono::hours(1));
        platform::SteppedReader whole(db, query(), 100);
        while (whole.next()) {
        }
        EXPECT_EQ(whole.steps(), 1);
    }
}

// Between two steps the reader holds nothing: another workstation that
// will not wait commits while the read is half done, and the read goes on
// past its write. One statement read the same way keeps the file until it
// ends, and the same commit is refused.
TEST_F(Stepped, AnotherWorkstationCommitsBetweenTwoSteps)
{
    testsupport::OtherWorkstation other(dir.filePath(QStringLiteral("s.db")));
    ASSERT_TRUE(other.isOpen());
    testsupport::setBusyWait(other.db(), 0);
    const QString insert = QStringLiteral("INSERT INTO line (day, bill, amount) VALUES ('2024-01-09', 'z', 99)");

    {
        platform::RowReader oneStatement(db, QStringLiteral("SELECT amount FROM line ORDER BY day, bill, id"));
        ASSERT_TRUE(oneStatement.next());
        try {
            platform::execSql(other.db(), insert);
            ADD_FAILURE() << "a commit got through an open read";
        } catch (const platform::DbError &e) {
            EXPECT_TRUE(e.busy());
        }
    }

    platform::SteppedReader reader(db, query(), 3);
    QList<int> got;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(reader.next());
        got << reader.value(0).toInt();
    }
    EXPECT_NO_THROW(platform::execSql(other.db(), insert));
    while (reader.next())
        got << reader.value(0).toInt();
    EXPECT_EQ(got.size(), 12);
    EXPECT_EQ(got.last(), 99); // the row committed meanwhile, after the last one read
}

// A step cut short by its time stops its statement with rows still to
// come; the reader keeps the statement to run it again at the next step,
// yet lets the file go in between: the other workstation's commit gets
// through after every step, and the read still gives every row once.
TEST_F(Stepped, AStepCutByItsTimeLetsTheFileGo)
{
    testsupport::OtherWorkstation other(dir.filePath(QStringLiteral("s.db")));
    ASSERT_TRUE(other.isOpen());
    testsupport::setBusyWait(other.db(), 0);
    const QList<int> expected = amountsInOneRead();
    platform::SteppedReader::setStepTime(std::chrono::milliseconds(0)); // a row a step
    platform::SteppedReader reader(db, query(), 100);
    QList<int> got;
    int commits = 0;
    while (reader.next()) {
        got << reader.value(0).toInt();
        // Each row is a step of its own: between two, nothing is held.
        EXPECT_NO_THROW(platform::execSql(other.db(), QStringLiteral("UPDATE line SET amount = amount WHERE id = 1")));
        ++commits;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(commits, int(expected.size()));
    EXPECT_EQ(reader.steps(), int(expected.size()) + 1);
}

// A column taken from the row is moved out (read again, it is null); the
// other columns and the row's keys, where the next step resumes, stay.
TEST_F(Stepped, ATakenColumnLeavesTheRestOfTheRow)
{
    const QList<int> expected = amountsInOneRead();
    platform::SteppedReader reader(db, query(), 2);
    QList<int> got;
    while (reader.next()) {
        const QVariantList key = reader.key();
        const QVariant bill = reader.value(1);
        got << reader.take(0).toInt();
        EXPECT_TRUE(reader.value(0).isNull());
        EXPECT_EQ(reader.value(1), bill);
        EXPECT_EQ(reader.key(), key);
    }
    EXPECT_EQ(got, expected);
}

// A reader of some columns alone asks SQLite for those alone where the
// select list says `*` (over one table) or `table.*`: the others are left
// in the row. An alias's `*`, or a list without a column read, stays whole.
TEST_F(Stepped, OnlyTheColumnsReadAreAskedFor)
{
    const QList<int> expected = amountsInOneRead();
    const struct {
        const char *columns, *from;
        QStringList only;
        QStringList names; // the reader's columns
    } cases[] = {
        {"*", "line", {QStringLiteral("AMOUNT"), QStringLiteral("day")}, {QStringLiteral("day"), QStringLiteral("amount")}},
        {"line.*, bill AS b", "line", {QStringLiteral("amount"), QStringLiteral("b")},
         {QStringLiteral("amount"), QStringLiteral("b")}},
        {"l.*", "line AS l", {QStringLiteral("amount")},
         {QStringLiteral("id"), QStringLiteral("day"), QStringLiteral("bill"), QStringLiteral("amount")}},
        {"*", "line", {QStringLiteral("nothing")},
         {QStringLiteral("id"), QStringLiteral("day"), QStringLiteral("bill"), QStringLiteral("amount")}},
        {"*", "line", {}, {QStringLiteral("id"), QStringLiteral("day"), QStringLiteral("bill"), QStringLiteral("amount")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.columns);
        platform::SteppedQuery q{QString::fromLatin1(c.columns), QString::fromLatin1(c.from), {}, {},
                                 {QStringLiteral("day"), QStringLiteral("bill"), QStringLiteral("id")}, c.only};
        platform::SteppedReader reader(db, q, 3);
        QStringList names;
        for (int i = 0; i < reader.columnCount(); ++i)
            names << reader.columnName(i);
        EXPECT_EQ(names, c.names);
        const int amount = int(names.indexOf(QStringLiteral("amount")));
        ASSERT_GE(amount, 0);
        QList<int> got;
        while (reader.next())
            got << reader.value(amount).toInt();
        // A column not read reads as null.
        const bool read = c.only.isEmpty() || c.only.contains(QStringLiteral("amount"), Qt::CaseInsensitive);
        EXPECT_EQ(got, read ? expected : QList<int>(expected.size(), 0));
    }
}

// A reader half way keeps its statement between steps; the connection still
// closes whole once the readers let their statements go, and the reader
// then says it cannot read rather than reading a file let go.
TEST_F(Stepped, AConnectionClosesUnderAReaderThatLetsItsStatementsGo)
{
    platform::SteppedReader reader(db, query(), 2);
    ASSERT_TRUE(reader.next());
    platform::SteppedReader::releaseStatements(db);
    db.close();
    EXPECT_FALSE(db.lastError().isValid()) << db.lastError().text().toStdString();
    ASSERT_TRUE(reader.next()); // the step's rows are read already
    EXPECT_THROW(while (reader.next()) {}, platform::DbError);
}
