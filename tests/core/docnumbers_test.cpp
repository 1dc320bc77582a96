/*
 * Checks how document numbers are counted per user and per kind in the table hitung: a preview
 * shows the next number and writes nothing, while a take raises the stored count within the
 * caller's transaction. The fixture seeds and reads the counts with its own SQL, so the code under
 * test is not its own witness. An expected number is prefix, month and year, user id and four
 * digits, so RV0324070042 is RV, 03/24, user 07, 0042. A raise lasts only once its transaction is
 * committed, which the tests on failed saves and on a second connection rely on.
 */
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "support/fixture.h"
#include "support/login.h"

#include <QSqlDatabase>

#include <stdexcept>

namespace {

using core::DocPrefix;
using testsupport::HotelTest;

// Each kind's prefix and count column, written out here so a kind that
// counts in another's column or prints another's prefix shows up.
const struct Kind { DocPrefix prefix; const char *text; const char *column; } Kinds[] = {
    {DocPrefix::RV, "RV", "RV"}, {DocPrefix::CI, "CI", "ci"}, {DocPrefix::TG, "TG", "tg"},
    {DocPrefix::BL, "BL", "bl"}, {DocPrefix::RT, "RT", "rt"}, {DocPrefix::EX, "EX", "ex"},
    {DocPrefix::NS, "NS", "ns"}, {DocPrefix::TN, "TN", "tn"}, {DocPrefix::KS, "KS", "ks"},
    {DocPrefix::AV, "AV", "AV"},
};

// Throws instead of returning some default row, so a prefix added to the enum but not to Kinds
// stops the test that uses it.
const Kind &kind(DocPrefix p)
{
    for (const Kind &k : Kinds)
        if (k.prefix == p)
            return k;
    throw std::logic_error("a kind missing from the table");
}

// The seeding helper is tied to user 07, while take() uses whoever is logged in. A test that logs
// in someone else must pass that id to count(), whose default stays 07.
class DocNumbers : public HotelTest {
protected:
    const QString Tester = QStringLiteral("07");
    void setCount(DocPrefix p, qint64 count)
    {
        // The UPDATE below would change nothing for a user without a row. Creating an existing row
        // again keeps its counts, so calls for different kinds add up in one row.
        core::CreateUserCounters(db(), QStringLiteral("07"));
        // A column name cannot be bound as a parameter, so it is put into the text from the
        // constant table; only the count is bound.
        platform::execSql(db(), QStringLiteral("UPDATE hitung SET %1 = ? WHERE user_id = '07'")
                                    .arg(QLatin1String(kind(p).column)),
                          {count});
    }
    // The stored count as the file holds it; 0 for no row or NULL.
    qint64 count(DocPrefix p, const QString &userId = QStringLiteral("07"))
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COALESCE(%1, 0) FROM hitung WHERE user_id = ?")
                                             .arg(QLatin1String(kind(p).column)),
                                   {userId})
            .toLongLong();
    }
    // Tells a missing row from a zero count, which count() reports alike.
    int rows() { return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM hitung")).toInt(); }
    QString take(DocPrefix p)
    {
        // If the take throws, tx goes out of scope uncommitted and the raise is rolled back.
        platform::Transaction tx(db());
        const QString n = core::TakeDocumentNumber(db(), actor().id, p);
        tx.commit();
        return n;
    }
};

TEST_F(DocNumbers, EveryPrefixCountsInItsOwnColumn)
{
    // The raised count is stored as it is, except that 10000 becomes 1. The number shows its last
    // four digits, with 0001 in place of 0000: 10005 gives 0006 and stores 10006, 19999 gives 0001
    // and stores 20000.
    const struct { DocPrefix prefix; const char *column; qint64 count; const char *number; qint64 after; } cases[] = {
        {DocPrefix::RV, "RV", 41, "RV0324070042", 42},
        {DocPrefix::CI, "ci", 0, "CI0324070001", 1},
        {DocPrefix::TG, "tg", 9998, "TG0324079999", 9999},
        {DocPrefix::BL, "bl", 9999, "BL0324070001", 1},
        {DocPrefix::RT, "rt", 123, "RT0324070124", 124},
        // Counts set by hand past the wrap show their last four digits and
        // wrap only at exactly 10000.
        {DocPrefix::EX, "ex", 10000, "EX0324070001", 10001},
        {DocPrefix::NS, "ns", 10005, "NS0324070006", 10006},
        {DocPrefix::TN, "tn", 19999, "TN0324070001", 20000},
        {DocPrefix::KS, "ks", 5, "KS0324070006", 6},
        {DocPrefix::AV, "AV", 998, "AV0324070999", 999},
    };
    // All counts are in place before the first take, so a take that hit another kind's column
    // would spoil a known value and fail in the last loop.
    for (const auto &c : cases)
        setCount(c.prefix, c.count);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(core::NextDocumentNumber(db(), c.prefix), QLatin1String(c.number));
        EXPECT_EQ(count(c.prefix), c.count) << "a preview writes nothing";
        EXPECT_EQ(take(c.prefix), QLatin1String(c.number));
        EXPECT_EQ(count(c.prefix), c.after);
    }
    // Each take raised its own column and no other.
    for (const auto &c : cases)
        EXPECT_EQ(count(c.prefix), c.after) << c.column;
}

TEST_F(DocNumbers, CountWrapsFrom9999ToOne)
{
    setCount(DocPrefix::BL, 9998);
    // Each pair is the number handed out and the count stored after it. 0000 is not issued: after
    // 9999 comes 0001.
    const char *cycle[][2] = {{"BL0324079999", "9999"}, {"BL0324070001", "1"}, {"BL0324070002", "2"}};
    for (const auto &step : cycle) {
        EXPECT_EQ(core::NextDocumentNumber(db(), DocPrefix::BL), QLatin1String(step[0]));
        EXPECT_EQ(take(DocPrefix::BL), QLatin1String(step[0]));
        EXPECT_EQ(count(DocPrefix::BL), QByteArray(step[1]).toLongLong());
    }
}

TEST_F(DocNumbers, ARunOfNumbersIsWhatSingleTakesGiveAndLeavesTheSameCount)
{
    // Each start taken three times one by one, then again as one run.
    const qint64 starts[] = {-1 /* no row */, 0, 41, 9997, 9998, 9999, 10005};
    // 9997 and 9998 put the wrap inside the run: from 9998 the three numbers end in 9999, 0001 and
    // 0002 and the count ends at 2. From 10005 there is no wrap and it ends at 10008.
    for (const qint64 start : starts) {
        SCOPED_TRACE(start);
        const auto reset = [&] {
            // Emptying the table is what makes the -1 start a user without a row, and it removes
            // what the single takes left before the run is tried.
            platform::execSql(db(), QStringLiteral("DELETE FROM hitung"));
            if (start >= 0)
                setCount(DocPrefix::BL, start);
        };
        reset();
        QStringList single;
        for (int i = 0; i < 3; ++i)
            single << take(DocPrefix::BL);
        const qint64 after = count(DocPrefix::BL);

        reset();
        platform::Transaction tx(db());
        EXPECT_EQ(core::TakeDocumentNumbers(db(), actor().id, DocPrefix::BL, 3), single);
        tx.commit();
        EXPECT_EQ(count(DocPrefix::BL), after);
        // Starting without a row, the run must create one row, not one for each number.
        EXPECT_EQ(rows(), 1);
    }

    setCount(DocPrefix::BL, 41);
    EXPECT_EQ(core::TakeDocumentNumbers(db(), actor().id, DocPrefix::BL, 0), QStringList());
    EXPECT_EQ(count(DocPrefix::BL), 41) << "no numbers, no raise";
}

TEST_F(DocNumbers, AFreshUserStartsAtOneAndGetsARowAtTheFirstSave)
{
    // The id goes into the number whole, with its letters and hyphen and without padding or
    // cutting.
    testsupport::logIn(QStringLiteral("Supervisor"), QStringLiteral("SPV-0012"));
    // Logging in must not create the row by itself; the checks below count rows from zero.
    ASSERT_EQ(rows(), 0);
    for (const Kind &k : Kinds)
        EXPECT_EQ(core::NextDocumentNumber(db(), k.prefix),
                  QLatin1String(k.text) + QStringLiteral("0324SPV-00120001"));
    EXPECT_EQ(rows(), 0) << "a preview writes nothing";

    EXPECT_EQ(take(DocPrefix::TG), QStringLiteral("TG0324SPV-00120001"));
    EXPECT_EQ(rows(), 1);
    // The first take creates the whole row, but only tg may have moved.
    for (const Kind &k : Kinds)
        EXPECT_EQ(count(k.prefix, QStringLiteral("SPV-0012")), k.prefix == DocPrefix::TG ? 1 : 0) << k.column;
    EXPECT_EQ(core::NextDocumentNumber(db(), DocPrefix::TG), QStringLiteral("TG0324SPV-00120002"));

    // Creating the row again leaves the counts alone.
    core::CreateUserCounters(db(), QStringLiteral("SPV-0012"));
    EXPECT_EQ(count(DocPrefix::TG, QStringLiteral("SPV-0012")), 1);
    EXPECT_EQ(rows(), 1);
}

TEST_F(DocNumbers, NullCountsReadAsZero)
{
    // A database whose counts have no default and no NOT NULL.
    platform::execSql(db(), QStringLiteral("DROP TABLE hitung"));
    // With no unique key on user_id, a take that inserted a second row would not be refused by the
    // database; the row count at the end catches it.
    platform::execSql(db(), QStringLiteral("CREATE TABLE hitung (user_id TEXT, RV INTEGER, ci INTEGER, tg INTEGER, "
                                           "bl INTEGER, ex INTEGER, ns INTEGER, rt INTEGER, ks INTEGER, AV INTEGER, "
                                           "tn INTEGER)"));
    platform::execSql(db(), QStringLiteral("INSERT INTO hitung (user_id) VALUES ('07')"));
    EXPECT_EQ(core::NextDocumentNumber(db(), DocPrefix::KS), QStringLiteral("KS0324070001"));
    // In SQL, NULL + 1 is NULL, so a raise that did not treat NULL as 0 would leave the count
    // empty and the second take would repeat 0001.
    EXPECT_EQ(take(DocPrefix::KS), QStringLiteral("KS0324070001"));
    EXPECT_EQ(take(DocPrefix::KS), QStringLiteral("KS0324070002"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(DocNumbers, TwoSavesFromTheSamePreviewGetTwoNumbers)
{
    setCount(DocPrefix::BL, 41);
    // A preview reserves nothing, so both windows show 0042. The number is settled by the take:
    // the first save gets 0042, the second 0043.
    const QString shownInFirstWindow = core::NextDocumentNumber(db(), DocPrefix::BL);
    const QString shownInSecondWindow = core::NextDocumentNumber(db(), DocPrefix::BL);
    ASSERT_EQ(shownInFirstWindow, shownInSecondWindow);
    const QString first = take(DocPrefix::BL);
    const QString second = take(DocPrefix::BL);
    EXPECT_EQ(first, QStringLiteral("BL0324070042"));
    EXPECT_EQ(second, QStringLiteral("BL0324070043"));
    EXPECT_EQ(count(DocPrefix::BL), 43);
}

TEST_F(DocNumbers, ASecondWorkstationWaitsForTheFirstSave)
{
    const QString other = QStringLiteral("second workstation");
    {
        // The handle lives in an inner block because removeDatabase() below must run when no
        // QSqlDatabase object for that connection is left.
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(core::hotelDatabaseFile());
        // The short timeout makes the blocked save fail quickly instead of holding up the test;
        // connect options must be set before open().
        second.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
        ASSERT_TRUE(second.open());
        {
            platform::Transaction firstSave(db());
            EXPECT_EQ(core::TakeDocumentNumber(db(), Tester, DocPrefix::RV), QStringLiteral("RV0324070001"));
            // While the first save is open the second cannot even begin its
            // save, so it never gets the same number.
            EXPECT_THROW(
                {
                    platform::Transaction secondSave(second);
                    core::TakeDocumentNumber(second, Tester, DocPrefix::RV);
                },
                platform::DbError);
            firstSave.commit();
        }
        // The first commit has released the lock, so this save can begin and counts on from the
        // committed 1.
        platform::Transaction secondSave(second);
        EXPECT_EQ(core::TakeDocumentNumber(second, Tester, DocPrefix::RV), QStringLiteral("RV0324070002"));
        secondSave.commit();
        second.close();
    }
    QSqlDatabase::removeDatabase(other);
    EXPECT_EQ(count(DocPrefix::RV), 2);
}

TEST_F(DocNumbers, AFailedSaveRaisesNothing)
{
    setCount(DocPrefix::CI, 7);
    try {
        platform::Transaction save(db());
        EXPECT_EQ(core::TakeDocumentNumber(db(), Tester, DocPrefix::CI), QStringLiteral("CI0324070008"));
        // Fails after the count was already raised, so the raise has to be undone with the rest of
        // the save.
        platform::execSql(db(), QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        save.commit();
        FAIL() << "the save went through";
    } catch (const platform::DbError &) {
    }
    EXPECT_EQ(count(DocPrefix::CI), 7);
    EXPECT_EQ(core::NextDocumentNumber(db(), DocPrefix::CI), QStringLiteral("CI0324070008"));

    // A user without a row: the rolled-back save leaves no row behind either.
    {
        platform::Transaction save(db());
        core::TakeDocumentNumber(db(), QStringLiteral("99"), DocPrefix::CI);
    }
    // The one row is user 07's from setCount(); the row for 99 went with its uncommitted
    // transaction.
    EXPECT_EQ(rows(), 1);
}

TEST_F(DocNumbers, TheNumberCarriesTheMonthOfItsSave)
{
    setCount(DocPrefix::RV, 41);
    platform::Clock::setFixed(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 0)));
    EXPECT_EQ(core::NextDocumentNumber(db(), DocPrefix::RV), QStringLiteral("RV1224070042"));
    // Carries the clock past midnight into January 2025. Only the month and year change: the count
    // is not restarted, so the number still ends in 0042.
    platform::Clock::advance(120);
    EXPECT_EQ(take(DocPrefix::RV), QStringLiteral("RV0125070042"));
}

TEST_F(DocNumbers, NobodyLoggedIn)
{
    testsupport::logOut();
    EXPECT_EQ(core::NextDocumentNumber(db(), DocPrefix::RV), QString());
    platform::Transaction save(db());
    EXPECT_THROW(core::TakeDocumentNumber(db(), QString(), DocPrefix::RV), platform::DbError);
    EXPECT_THROW(core::TakeDocumentNumbers(db(), QString(), DocPrefix::RV, 2), platform::DbError);
    // Read on the same connection inside the open transaction, so even an uncommitted row from the
    // refused takes would be seen.
    EXPECT_EQ(rows(), 0);
}

} // namespace
