/*
 * Checks the database layer on a real SQLite file and the date helpers against Qt's own parsing
 * and formatting. The Scratch fixture gives each test a new file with table t and one row, so the
 * row counts in the tests start from 1. The transaction tests open a second connection that holds
 * a read or write lock, and require that each failure leaves the first connection outside any
 * transaction. The row reader is compared cell by cell with the Qt driver.
 */
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/rowreader.h"
#include "support/printers.h"
#include "support/workstation.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {

class Scratch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A named connection, so the application's default connection is not replaced.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scratch"));
        db.setDatabaseName(dir.filePath(QStringLiteral("s.db")));
        ASSERT_TRUE(db.open());
        // Semicolons inside a line comment, a block comment and a quoted text must not end a
        // statement. Column a ignores case, which a later test relies on.
        platform::runSqlScript(db, QStringLiteral(
            "-- a comment; with a semicolon\n"
            "CREATE TABLE t (a TEXT COLLATE NOCASE, b INTEGER);\n"
            "/* block; comment */ INSERT INTO t VALUES ('it''s; fine', 1);"));
    }
    void TearDown() override
    {
        db.close();
        // Qt wants no copy of a connection left when it is removed, so the member is emptied
        // first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("scratch"));
    }
    int count() { return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(); }

    // Declared before db, so the directory outlives the connection to the file in it.
    QTemporaryDir dir;
    QSqlDatabase db;
};

} // namespace

TEST_F(Scratch, ScriptsRespectQuotesAndComments)
{
    // The doubled quote in the script stands for one quote, and the semicolon behind it belongs to
    // the value.
    EXPECT_EQ(platform::scalarSql(db, QStringLiteral("SELECT a FROM t WHERE b = ?"), {1}).toString(),
              QStringLiteral("it's; fine"));
    EXPECT_TRUE(platform::tableExists(db, QStringLiteral("t")));
    EXPECT_FALSE(platform::tableExists(db, QStringLiteral("nope")));
}

TEST_F(Scratch, BoundValuesAreNeverSql)
{
    // Pasted into the statement, this text would close the value and empty the table. Bound, it is
    // an ordinary value: the count grows from 1 to 2 and the row is found again by the same text.
    const QString hostile = QStringLiteral("x'); DELETE FROM t; --");
    platform::execSql(db, QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {hostile, 2});
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(platform::scalarSql(db, QStringLiteral("SELECT b FROM t WHERE a = ?"), {hostile}).toInt(), 2);
}

TEST_F(Scratch, FailuresNameTheQueryAndTheFunction)
{
    try {
        platform::execSql(db, QStringLiteral("INSERT INTO missing VALUES (1)"));
        // Reached only when nothing was thrown; without it a silent success would pass.
        FAIL() << "no error";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.query(), QStringLiteral("INSERT INTO missing VALUES (1)"));
        // GoogleTest puts the body of a test into a method called TestBody, so the error names the
        // function that called execSql and not execSql itself.
        EXPECT_TRUE(e.function().contains(QStringLiteral("TestBody"))) << e.function().toStdString();
    }
}

TEST_F(Scratch, TransactionRollsBackUnlessCommitted)
{
    try {
        platform::Transaction t(db);
        platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('x', 2)"));
        // This statement throws, so commit() is not reached. Leaving the block destroys t before
        // the handler runs, and the row with 'x' goes with it.
        platform::execSql(db, QStringLiteral("INSERT INTO nope VALUES (1)"));
        t.commit();
    } catch (const platform::DbError &) {
    }
    EXPECT_EQ(count(), 1);

    {
        platform::Transaction outer(db);
        platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('y', 3)"));
        {
            // A Transaction inside another is a scope of its own: dropping it removes 'z' but
            // leaves 'y' for the outer commit.
            platform::Transaction inner(db); // abandoned: only its own rows go
            platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('z', 4)"));
        }
        outer.commit();
    }
    // The row of the fixture and 'y'.
    EXPECT_EQ(count(), 2);
    // 'Y' finds 'y' because the column compares without regard to case.
    EXPECT_EQ(platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM t WHERE a = 'Y'")).toInt(), 1);
}

// After a failure the connection must be outside every transaction: a plain
// BEGIN succeeds (it fails "within a transaction" otherwise).
void expectOutsideTransaction(const QSqlDatabase &db)
{
    EXPECT_NO_THROW(platform::execSql(db, QStringLiteral("BEGIN")));
    // Ends the transaction that the probe itself began, so the connection is handed back as it was
    // found.
    platform::execSql(db, QStringLiteral("ROLLBACK"));
}

TEST_F(Scratch, ACommitMetByAReaderSaysBusyAndLeavesNothingOpen)
{
    // 50 milliseconds in place of the default of 5000, since the lock is held on purpose and
    // waiting cannot help.
    testsupport::setBusyWait(db, 50);
    testsupport::OtherWorkstation reader(dir.filePath(QStringLiteral("s.db")));
    ASSERT_TRUE(reader.isOpen());
    // In SQLite's rollback journal mode a writer may insert beside a reader but needs the file to
    // itself to commit, so the clash comes at commit() and not earlier.
    reader.holdRead();
    try {
        platform::Transaction save(db);
        platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('lost', 2)"));
        save.commit();
        FAIL() << "the save reported success";
    } catch (const platform::DbError &e) {
        // busy() tells a lock held by someone else from other database errors, and the text must
        // say that nothing was saved.
        EXPECT_TRUE(e.busy()) << e.what();
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("busy; nothing was saved"))) << e.what();
    }
    // Checked while the reader still holds its lock. SQLite keeps a transaction open after a
    // commit that met a busy lock, so the Transaction has to roll it back itself.
    expectOutsideTransaction(db);
    reader.release();
    // Only the row of the fixture; 'lost' must not turn up once the reader has gone.
    EXPECT_EQ(count(), 1);

    // The next save is really committed: the other connection sees it.
    {
        platform::Transaction save(db);
        platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('kept', 3)"));
        save.commit();
    }
    // Asked through the other connection, because the writing one would see its own rows even
    // before a commit.
    EXPECT_EQ(platform::scalarSql(reader.db(), QStringLiteral("SELECT COUNT(*) FROM t WHERE a = 'kept'")).toInt(), 1);
    expectOutsideTransaction(db);
}

TEST(BusyWait, TheSiteSetsItThroughTheEnvironment)
{
    qunsetenv(platform::BusyWaitVariable);
    EXPECT_EQ(platform::busyWaitMs(), 5000);
    // Empty, not a number, negative, and a number with letters behind it: each falls back to the
    // default.
    for (const char *ignored : {"", "x", "-1", "12ms"}) {
        // Here only to clean up: it takes the variable back at the end of each round, after the
        // bad value was written over its own.
        const testsupport::ShortBusyWait wait(0);
        qputenv(platform::BusyWaitVariable, ignored);
        EXPECT_EQ(platform::busyWaitMs(), 5000) << ignored;
    }
    {
        const testsupport::ShortBusyWait wait(250);
        EXPECT_EQ(platform::busyWaitMs(), 250);
    }
    // Both guards have gone by now, so the variable is unset again as at the start.
    EXPECT_FALSE(qEnvironmentVariableIsSet(platform::BusyWaitVariable));
}

TEST_F(Scratch, EveryWayOutOfATransactionEndsIt)
{
    testsupport::setBusyWait(db, 50);
    testsupport::OtherWorkstation other(dir.filePath(QStringLiteral("s.db")));
    ASSERT_TRUE(other.isOpen());

    // Another writer: the save cannot even begin, and says the lock was busy.
    other.holdWrite();
    try {
        // The constructor itself throws, so the write lock is asked for at the beginning and no
        // work is done that could not be saved.
        platform::Transaction save(db);
        FAIL() << "began beside another writer";
    } catch (const platform::DbError &e) {
        EXPECT_TRUE(e.busy());
    }
    expectOutsideTransaction(db);
    other.release();

    // Left without commit(), and left by an exception.
    { platform::Transaction abandoned(db); platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('a', 5)")); }
    expectOutsideTransaction(db);

    // A commit that fails inside nested scopes rolls everything back; the
    // outer scope then cannot commit what is gone.
    other.holdRead();
    // The reader lets the transaction begin and both inserts run; FAIL is reached only if neither
    // commit throws.
    try {
        platform::Transaction outer(db);
        platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('outer', 6)"));
        {
            platform::Transaction inner(db);
            platform::execSql(db, QStringLiteral("INSERT INTO t VALUES ('inner', 7)"));
            inner.commit();
        }
        outer.commit();
        FAIL() << "committed under a reader";
    } catch (const platform::DbError &e) {
        EXPECT_TRUE(e.busy());
    }
    other.release();
    expectOutsideTransaction(db);
    // None of 'a', 'outer' and 'inner' is left, only the row of the fixture.
    EXPECT_EQ(count(), 1);
}

// Stored texts read as Qt's own parser reads them, whether or not they
// are in the plain stored form.
// The direct reader hands what the driver hands, cell by cell: type and
// value of every kind SQLite stores, with values bound as the driver binds.
TEST_F(Scratch, RowReaderHandsWhatTheDriverHands)
{
    // The rows hold the values where two readers could differ: an integer beyond 32 bits, a very
    // large real, an empty text beside NULL, and a blob with a zero byte beside an empty one.
    platform::runSqlScript(db, QStringLiteral(
        "CREATE TABLE v (i INTEGER, r REAL, s TEXT, n TEXT, b BLOB);"
        "INSERT INTO v VALUES (-7, 2.5, 'Ünïcode text', NULL, x'00ff');"
        "INSERT INTO v VALUES (12345678901234, 0.1, '', NULL, NULL);"
        "INSERT INTO v VALUES (3, 1e300, '2024-02-29', 'x', x'');"));
    // All three rows pass the conditions. The order is fixed so that both readers walk in step,
    // and the computed column has no declared type to go by.
    const QString sql = QStringLiteral("SELECT i, r, s, n, b, i * 2 AS twice FROM v WHERE i > ? AND s <> ? ORDER BY i");
    const QVariantList values = {qint64(-10), QStringLiteral("none")};
    platform::Sql driver(db, sql);
    for (const QVariant &v : values)
        driver.bind(v);
    driver.exec();
    platform::RowReader reader(db, sql, values);
    ASSERT_EQ(reader.columnCount(), 6);
    EXPECT_EQ(reader.columnName(5), QStringLiteral("twice"));
    int rows = 0;
    while (driver.next()) {
        // Fatal, since the cells of a missing row cannot be compared.
        ASSERT_TRUE(reader.next());
        ++rows;
        for (int c = 0; c < reader.columnCount(); ++c) {
            const QVariant expected = driver.value(c);
            const QVariant got = reader.value(c);
            // Type and null state are compared on their own, because QVariant treats numbers of
            // different types with the same value as equal.
            EXPECT_EQ(got.metaType(), expected.metaType()) << "row " << rows << " column " << c;
            EXPECT_EQ(got.isNull(), expected.isNull()) << "row " << rows << " column " << c;
            EXPECT_EQ(got, expected) << "row " << rows << " column " << c;
            EXPECT_EQ(reader.text(c), expected.toString()) << "row " << rows << " column " << c;
        }
    }
    EXPECT_EQ(rows, 3);
    // The reader has to end on the same row as the driver.
    EXPECT_FALSE(reader.next());

    EXPECT_THROW(platform::RowReader(db, QStringLiteral("SELECT * FROM missing")), platform::DbError);
}

TEST(Dates, StoredTextsReadAsTheParserReadsThem)
{
    const QString dateFormat = QStringLiteral("yyyy-MM-dd");
    // Good dates, impossible ones such as 2023-02-29, other ways of writing, and texts with a time
    // behind the date. The expected value comes from Qt's parser for each text, so the list holds
    // no answers of its own.
    for (const char *stored :
         {"2024-03-15", " 2024-03-15 ", "2024-02-29", "2023-02-29", "2024-13-01", "2024-00-10", "2024-04-31",
          "2024-3-15", "2024/03/15", "24-03-15", "2024-03-1x", "", "-", "2024-03-15 10:20:30", "2024-03-15 24:00:00",
          "2024-03-15 10:61:00", "2024-03-15 9:05:00", "2024-03-15T10:20:30", "2024-03-15 10:20:30.500",
          "١٢٣٤-03-15"}) {
        const QString s = QString::fromUtf8(stored);
        const QString t = s.trimmed();
        // Blanks around the text are dropped and the first ten characters decide. "2024-03-15
        // 24:00:00" therefore still gives its date, although the time is impossible.
        EXPECT_EQ(platform::dateFromSql(s), QDate::fromString(t.left(10), dateFormat)) << stored;
    }
    for (const char *stored : {"10:20:30", "2024-03-15 23:59:59", "24:00:00", "10:60:00", "9:05:00", "10:20", "x"}) {
        const QString s = QString::fromUtf8(stored);
        // The last eight characters hold the time, with or without a date in front: "2024-03-15
        // 23:59:59" gives 23:59:59. "10:20" has no seconds and is tried again as hours and
        // minutes.
        QTime time = QTime::fromString(s.right(8), QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(s, QStringLiteral("HH:mm"));
        EXPECT_EQ(platform::timeFromSql(s), time) << stored;
    }
}

TEST(Dates, ShortDateTextIsTheDayMonthYearFormat)
{
    // Years with fewer or more than four digits, a year before the common era and an invalid date
    // have to come out exactly as Qt formats them.
    for (const QDate &d : {QDate(2024, 2, 29), QDate(1999, 12, 31), QDate(2024, 1, 5), QDate(1, 1, 1),
                           QDate(987, 7, 8), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15), QDate()})
        EXPECT_EQ(platform::shortDateText(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.toString(Qt::ISODate).toStdString();
    // A fixed answer beside the comparison with Qt: the seventh of March would read 03/07/2024 if
    // day and month changed places.
    EXPECT_EQ(platform::shortDateText(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));
}

TEST(Dates, StoredDateTextShowsADateShortAndAnythingElseAsStored)
{
    // A text that is no date is shown unchanged, so odd stored values stay visible; NULL shows as
    // empty.
    const struct {
        QVariant stored;
        const char *shown;
    } cases[] = {
        {QStringLiteral("2024-03-07"), "07/03/2024"},
        {QStringLiteral("2024-03-07 23:05:09"), "07/03/2024"}, // a moment shows its date
        {QStringLiteral("2024-13-40"), "2024-13-40"},          // no date: kept as it is
        {QStringLiteral("-"), "-"},
        {QStringLiteral(""), ""},
        {QVariant(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::storedDateText(c.stored), QString::fromUtf8(c.shown)) << c.stored.toString().toStdString();
}

TEST(Dates, RoundTripThroughSql)
{
    const QDate d(2024, 2, 29);
    const QDateTime m(d, QTime(23, 5, 9));
    EXPECT_EQ(platform::sqlDate(d).toString(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(platform::sqlTime(m.time()).toString(), QStringLiteral("23:05:09"));
    EXPECT_EQ(platform::timeFromSql(platform::sqlTime(m.time())), m.time());
    EXPECT_EQ(platform::dateFromSql(QStringLiteral("2024-02-29 23:05:09")), d);
    // An invalid date is stored as NULL and NULL reads back as an invalid date, so a missing date
    // survives the round trip.
    EXPECT_TRUE(platform::sqlDate(QDate()).isNull());
    EXPECT_FALSE(platform::dateFromSql(QVariant()).isValid());

    platform::Clock::setFixed(m);
    // Moves the fixed clock on by 60 seconds; it does not start running.
    platform::Clock::advance(60);
    EXPECT_EQ(platform::Clock::now(), m.addSecs(60));
    platform::Clock::clearFixed();
    EXPECT_FALSE(platform::Clock::isFixed());
}
