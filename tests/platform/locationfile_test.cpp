#include "platform/locationfile.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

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
    EXPECT_EQ(f.readAll(), QByteArray("\"/srv/hotel data/Bandung, Jawa Barat/hotel.db\"\r\n"));
    EXPECT_EQ(platform::readLocationFile(path).value_or(QString()), db);
}

TEST(LocationFile, ReadsTheFirstItemOnly)
{
    QTemporaryDir dir;
    const struct { QByteArray content; const char *item; } cases[] = {
        {"  \"/a b/c.db\",\"/other.db\"\r\n", "/a b/c.db"},
        {"/plain/path.db,second\r\n", "/plain/path.db"},
        {"/plain/path.db\r\n/next line\r\n", "/plain/path.db"},
        {"\"/unterminated path.db", "/unterminated path.db"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::readLocationFile(writeRaw(dir, c.content)).value_or(QString()), QString::fromLatin1(c.item))
            << c.content.constData();
    EXPECT_FALSE(platform::readLocationFile(writeRaw(dir, "")).has_value());
    EXPECT_FALSE(platform::readLocationFile(writeRaw(dir, "\"\"\r\n")).has_value());
    EXPECT_FALSE(platform::readLocationFile(dir.filePath(QStringLiteral("missing.txt"))).has_value());
}
