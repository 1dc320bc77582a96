#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/rows.h"
#include "platform/sqlsearch.h"
#include "support/fixture.h"

namespace {

using platform::Sql;

class SqlSearchTest : public testsupport::HotelTest {};

// What a search box finds: wildcards and the escape character typed into it
// match only themselves, and a quote is just a character.
TEST_F(SqlSearchTest, TypedWildcardsAreSearchedForLiterally)
{
    platform::runSqlScript(db(), QStringLiteral(
        "CREATE TEMP TABLE s (t TEXT COLLATE NOCASE);"
        "INSERT INTO s VALUES ('101'), ('1_2'), ('50%'), ('a\\b'), ('O''Neil'), ('Abc');"));
    auto find = [&](const QString &typed) {
        Sql q(db(), QStringLiteral("SELECT t FROM s WHERE t LIKE ? ") + platform::LikeEscape +
                        QStringLiteral(" ORDER BY t"));
        q.bind(platform::likeContaining(typed)).exec();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const struct {
        const char *typed;
        QStringList found;
    } cases[] = {
        {"1", {"101", "1_2"}},
        {"_", {"1_2"}},
        {"%", {"50%"}},
        {"\\", {"a\\b"}},
        {"'", {"O'Neil"}},
        {"ab", {"Abc"}},
        {"", {"101", "1_2", "50%", "a\\b", "Abc", "O'Neil"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(find(QString::fromLatin1(c.typed)), c.found) << c.typed;

    // A NUL would end SQLite's pattern and match every row: it is dropped.
    EXPECT_EQ(find(QStringLiteral("ab") + QChar() + QStringLiteral("c")), QStringList{"Abc"});
    EXPECT_EQ(find(QStringLiteral("zz") + QChar()), QStringList());
}

// A pattern past SQLite's LIKE limit is refused with a text of its own, not
// run into a database error; the longest one SQLite takes runs.
TEST_F(SqlSearchTest, APatternPastTheLikeLimitIsRefusedAsTooLong)
{
    const auto run = [&](const QString &typed) {
        Sql q(db(), QStringLiteral("SELECT COUNT(*) FROM hotelid WHERE nama LIKE ? ") + platform::LikeEscape);
        q.bind(platform::likeContaining(typed)).exec();
        q.next();
        return q.value(0).toInt();
    };
    const qsizetype limit = platform::LikePatternLimit;
    EXPECT_EQ(run(QString(limit - 2, QLatin1Char('a'))), 0);
    const QString euro(1, QChar(0x20AC)); // three bytes of UTF-8
    const struct {
        const char *what;
        QString typed;
    } tooLong[] = {
        {"one byte over", QString(limit - 1, QLatin1Char('a'))},
        {"escapes count", QString(limit / 2, QLatin1Char('%'))},
        {"pasted letters of three bytes", euro.repeated(17000)},
    };
    for (const auto &c : tooLong) {
        try {
            run(c.typed);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const platform::StatedDbError &e) {
            EXPECT_EQ(e.clerkText(), platform::SearchTooLongText) << c.what;
        }
    }
}

} // namespace
