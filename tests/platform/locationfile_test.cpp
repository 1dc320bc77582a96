/*
 * Checks the small text file that holds the path of the database: what is written, what is read
 * back, and what is refused. The tests either go through writeLocationFile and readLocationFile as
 * a pair, or put raw bytes in place with writeRaw to reach forms the writer does not produce.
 * Reading yields an optional, which has no value when there is no usable path.
 */
#include "platform/locationfile.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Replaces the previous content, so one directory serves a whole series of cases. The file is
// closed when f goes out of scope, before the caller reads the returned path.
QString writeRaw(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("Lokasi.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

} // namespace

TEST(LocationFile, WritesOneQuotedItemAndReadsItBackWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lokasi.txt"));
    const QString db = QStringLiteral("/srv/hotel data/Bandung, Jawa Barat/hotel.db");
    ASSERT_TRUE(platform::writeLocationFile(path, db));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The quotes keep the comma and the blanks inside one item; the line ends in CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("\"/srv/hotel data/Bandung, Jawa Barat/hotel.db\"\r\n"));
    EXPECT_EQ(platform::readLocationFile(path).value_or(QString()), db);
}

TEST(LocationFile, ReadsTheFirstItemOnly)
{
    QTemporaryDir dir;
    // An unquoted item ends at a comma or line end, and a missing closing quote is tolerated.
    const struct { QByteArray content; const char *item; } cases[] = {
        {"  \"/a b/c.db\",\"/other.db\"\r\n", "/a b/c.db"},
        {"/plain/path.db,second\r\n", "/plain/path.db"},
        {"/plain/path.db\r\n/next line\r\n", "/plain/path.db"},
        {"\"/unterminated path.db", "/unterminated path.db"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::readLocationFile(writeRaw(dir, c.content)).value_or(QString()), QString::fromLatin1(c.item))
            << c.content.constData();
    // An empty file, an empty quoted item and a missing file all read as no value.
    EXPECT_FALSE(platform::readLocationFile(writeRaw(dir, "")).has_value());
    EXPECT_FALSE(platform::readLocationFile(writeRaw(dir, "\"\"\r\n")).has_value());
    EXPECT_FALSE(platform::readLocationFile(dir.filePath(QStringLiteral("missing.txt"))).has_value());
}

// Every path the file system allows comes back whole; one that the file's
// form cannot hold is refused and leaves the file as it was.
TEST(LocationFile, EveryStorablePathComesBackWholeAndOthersAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lokasi.txt"));
    const QString paths[] = {
        QStringLiteral("/srv/Hotel \"Melati\".db"),
        QStringLiteral("/srv/\"quoted folder\"/hotel.db\""),
        QStringLiteral("/srv/Bandung, Jawa Barat/  two  blanks .db"),
        QStringLiteral("/srv/Hôtel Señor Ünal 東京/データ.db"),
        QStringLiteral("\"\""),
    };
    for (const QString &p : paths) {
        ASSERT_TRUE(platform::writeLocationFile(path, p)) << qPrintable(p);
        EXPECT_EQ(platform::readLocationFile(path).value_or(QString()), p);
    }
    // Inside quotes a doubled quote stands for one, so ""b"" reads as "b".
    EXPECT_EQ(writeRaw(dir, "\"/a \"\"b\"\".db\"\r\n"), path);
    EXPECT_EQ(platform::readLocationFile(path).value_or(QString()), QStringLiteral("/a \"b\".db"));

    ASSERT_TRUE(platform::writeLocationFile(path, QStringLiteral("/kept.db")));
    // A line feed, a carriage return, a null character and half of a surrogate pair.
    for (const QString &bad : {QStringLiteral("/a\nb.db"), QStringLiteral("/a\rb.db"),
                               QStringLiteral("/a") + QChar() + QStringLiteral("b.db"),
                               QStringLiteral("/a") + QChar(0xD800) + QStringLiteral("b.db")}) {
        EXPECT_FALSE(platform::locationStorable(bad));
        EXPECT_FALSE(platform::writeLocationFile(path, bad));
        EXPECT_EQ(platform::readLocationFile(path).value_or(QString()), QStringLiteral("/kept.db"));
    }
}
