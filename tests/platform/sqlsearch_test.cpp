#include "platform/database.h"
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
    EXPECT_EQ(platform::likeLiteral(QStringLiteral("5%_\\")), QStringLiteral("5\\%\\_\\\\"));
}

} // namespace
