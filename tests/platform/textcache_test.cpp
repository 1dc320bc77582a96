#include "platform/database.h"
#include "platform/queries.h"
#include "platform/steppedreader.h"
#include "platform/textcache.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <optional>

namespace {

// Texts that never repeat, each its own.
QString distinct(int i)
{
    return QStringLiteral("NAMA TAMU %1").arg(i, 5, 10, QLatin1Char('0'));
}

// The cache hands out the text it was given at every edge of its life: the
// first look-ups before it keeps anything, the look-up that ends its trial
// (a repeat of the text just read, a repeat through its slot, or a new
// text), the look-ups once it has given up on a column, a text past the
// length it keeps and a clash that replaces a slot. Every text it handed out
// outlives the cache.
TEST(TextCache, HandsOutTheTextItWasGivenAtEveryEdge)
{
    struct Case {
        const char *name;
        int repeatAt; // the look-up that repeats an earlier text (1-based)
        int of;       // the look-up whose text it repeats
    };
    // The cache keeps texts from its 32nd look-up and weighs 1,024 of them,
    // the last the 1,055th.
    const Case cases[] = {
        {"the trial ends on a repeat of the text just read", 1055, 1054},
        {"the trial ends on a repeat found in its slot", 1055, 1040},
        {"the trial's last but one is a repeat", 1054, 1053},
        {"the repeat comes after the trial", 1056, 1055},
        {"the first look-up kept repeats", 32, 31},
        {"no repeat at all", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QString> given;
        {
            platform::TextCache cache;
            for (int i = 1; i <= 1200; ++i) {
                const QByteArray utf8 = (i == c.repeatAt ? distinct(c.of) : distinct(i)).toUtf8();
                const QString got = cache.text(utf8.constData(), int(utf8.size()));
                ASSERT_EQ(got, QString::fromUtf8(utf8)) << "look-up " << i;
                given << got;
            }
        }
        for (int i = 1; i <= 1200; ++i)
            ASSERT_EQ(given.at(i - 1), i == c.repeatAt ? distinct(c.of) : distinct(i));
    }
}

// A column that repeats its texts keeps the cache past its trial; texts of
// one slot replace each other, and a text longer than the cache keeps is
// read as it stands.
TEST(TextCache, AColumnThatRepeatsKeepsItsTextsRight)
{
    platform::TextCache cache;
    const QString longText = QStringLiteral("JL. JENDERAL GATOT SUBROTO KAV 52-53 JAKARTA SELATAN");
    for (int i = 0; i < 5000; ++i) {
        const QString want = i % 7 == 0 ? longText : QStringLiteral("KAMAR %1").arg(i % 300);
        const QByteArray utf8 = want.toUtf8();
        ASSERT_EQ(cache.text(utf8.constData(), int(utf8.size())), want) << i;
    }
}

class TextColumn : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("textcache"));
        db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
        ASSERT_TRUE(db.open());
        platform::runSqlScript(db, QStringLiteral("CREATE TABLE tamu (id INTEGER PRIMARY KEY, nama TEXT);"));
    }
    void TearDown() override
    {
        platform::SteppedReader::releaseStatements(db);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("textcache"));
    }
    // 1,100 names, each its own but row `repeat` (1-based), which repeats
    // the row before it.
    QStringList fill(int repeat)
    {
        QStringList names;
        platform::runSqlScript(db, QStringLiteral("DELETE FROM tamu;"));
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO tamu (id, nama) VALUES (?, ?)"));
        for (int i = 1; i <= 1100; ++i) {
            names << (i == repeat ? names.last() : distinct(i));
            insert.addBindValue(i);
            insert.addBindValue(names.last());
            EXPECT_TRUE(insert.exec());
        }
        db.commit();
        return names;
    }

    QTemporaryDir dir;
    QSqlDatabase db;
};

// A list whose names rarely repeat, with a repeat just where the cache ends
// its trial, reads every name right through both readers of the program.
// Each reader counts its look-ups from its own first row, so the repeat is
// tried at every row around the trial's end.
TEST_F(TextColumn, ANameRepeatedWhereTheTrialEndsReadsRight)
{
    for (int repeat = 1050; repeat <= 1060; ++repeat) {
        SCOPED_TRACE(repeat);
        const QStringList names = fill(repeat);

        const platform::Rows rows = platform::queryRows(db, QStringLiteral("SELECT nama FROM tamu ORDER BY id"));
        ASSERT_EQ(rows.data.size(), names.size());
        for (int i = 0; i < names.size(); ++i)
            ASSERT_EQ(rows.value(i, 0).toString(), names.at(i)) << "queryRows, row " << i + 1;

        for (const int stepRows : {platform::SteppedReader::DefaultStep, 37}) {
            platform::SteppedReader reader(db, {QStringLiteral("nama"), QStringLiteral("tamu"), {}, {},
                                                {QStringLiteral("id")}, {}},
                                           stepRows);
            int i = 0;
            while (reader.next()) {
                ASSERT_LT(i, names.size());
                ASSERT_EQ(reader.text(0), names.at(i)) << "stepped by " << stepRows << ", row " << i + 1;
                ++i;
            }
            ASSERT_EQ(i, names.size());
        }
    }
}

} // namespace
