#include "core/connection.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/locationfile.h"
#include "support/fixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

using testsupport::HotelTest;

const QString HotelFallback = QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh");
const QString HotelMissing = QStringLiteral("Database contoh tidak ditemukan ");
const QString BackOfficeFallback =
    QStringLiteral("Database / file Lokasi2.txt tidak di temukan, Anda memakai data contoh");
const QString BackOfficeMissing = QStringLiteral("Database  Corvantis Accounting tidak ditemukan ");

class Connections : public HotelTest {
protected:
    // Spoils a location file: missing, empty, or naming a file that is not there.
    void spoil(const QString &locationFile, int how)
    {
        const QString path = file(locationFile);
        QFile::remove(path);
        if (how == 1) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        } else if (how == 2) {
            platform::writeLocationFile(path, file(QStringLiteral("no such file.db")));
        } else if (how == 3) {
            QFile f(file(QStringLiteral("garbage.db")));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(4096, 'x'));
            f.close();
            platform::writeLocationFile(path, f.fileName());
        }
    }
    QString canonical(const QString &name) const { return QFileInfo(file(name)).canonicalFilePath(); }
};

TEST_F(Connections, OpensTheDatabaseNamedInTheLocationFile)
{
    EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("data.db")));
    core::OpenBackOfficeDatabase();
    EXPECT_EQ(core::backOfficeDatabaseFile(), canonical(QStringLiteral("bohotel.db")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Connections, HotelFallsBackToTheSample)
{
    for (int how = 0; how < 4; ++how) {
        core::closeDatabases();
        messages.clear();
        spoil(QStringLiteral("Lokasi.txt"), how);
        core::OpenHotelDatabase();
        ASSERT_EQ(messages.shown.size(), 1u) << how;
        EXPECT_EQ(messages.last().text, HotelFallback);
        EXPECT_EQ(messages.last().title, QStringLiteral("Corvantis Hotel"));
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
        EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("hotel.db"))) << how;
        EXPECT_TRUE(core::hotelDb().isOpen());
    }
    // A mended location file is read again at the next call.
    platform::writeLocationFile(file(QStringLiteral("Lokasi.txt")), file(QStringLiteral("data.db")));
    messages.clear();
    core::OpenHotelDatabase();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("data.db")));
}

TEST_F(Connections, EndsTheProgramWithoutASample)
{
    const struct { QString location, sample, fallback, missing; bool hotel; } cases[] = {
        {QStringLiteral("Lokasi.txt"), QStringLiteral("hotel.db"), HotelFallback, HotelMissing, true},
        {QStringLiteral("Lokasi2.txt"), QStringLiteral("bohotel.db"), BackOfficeFallback, BackOfficeMissing, false},
    };
    for (const auto &c : cases) {
        core::closeDatabases();
        messages.clear();
        spoil(c.location, 0);
        QFile::remove(file(c.sample));
        try {
            c.hotel ? core::OpenHotelDatabase() : core::OpenBackOfficeDatabase();
            ADD_FAILURE() << "the program went on without a database";
        } catch (const platform::ProgramEnded &) {
        }
        ASSERT_EQ(messages.texts(), (QStringList{c.fallback, c.missing}));
        EXPECT_EQ(messages.shown.at(1).icon, platform::MsgIcon::Critical);
        EXPECT_EQ(messages.shown.at(1).title, QStringLiteral("Corvantis Hotel"));
    }
}

TEST_F(Connections, EndsTheProgramWhenTheSampleIsDamaged)
{
    core::closeDatabases();
    spoil(QStringLiteral("Lokasi.txt"), 0);
    QFile f(file(QStringLiteral("hotel.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(core::OpenHotelDatabase(), platform::ProgramEnded);
    EXPECT_EQ(messages.texts(), (QStringList{HotelFallback, HotelMissing}));
}

TEST_F(Connections, BackOfficeFallsBackToItsSample)
{
    for (int how = 0; how < 3; ++how) {
        messages.clear();
        spoil(QStringLiteral("Lokasi2.txt"), how);
        core::OpenBackOfficeDatabase();
        EXPECT_EQ(messages.texts(), QStringList{BackOfficeFallback}) << how;
        EXPECT_EQ(core::backOfficeDatabaseFile(), canonical(QStringLiteral("bohotel.db")));
    }
    // A failed accounting location never touches Lokasi2.txt.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("no such file.db"))));
}

TEST_F(Connections, HotelWritesStayInTheHotelFileWhileAccountingIsOpen)
{
    core::OpenBackOfficeDatabase();
    platform::execSql(core::hotelDb(), QStringLiteral("INSERT INTO hotelid (nama) VALUES (?)"),
                      {QStringLiteral("SECOND ROW")});
    EXPECT_EQ(platform::scalarSql(core::hotelDb(), QStringLiteral("SELECT COUNT(*) FROM hotelid WHERE nama = ?"),
                                  {QStringLiteral("second row")}).toInt(), 1);
    EXPECT_FALSE(platform::tableExists(core::backOfficeDb(), QStringLiteral("hotelid")));
    EXPECT_TRUE(platform::tableExists(core::backOfficeDb(), QStringLiteral("coa")));
}

TEST_F(Connections, WorkTablesArePrivateToTheConnection)
{
    ASSERT_TRUE(platform::tableExists(db(), QStringLiteral("temp_report")));
    platform::execSql(db(), QStringLiteral("INSERT INTO temp_report (T1) VALUES ('a')"));
    // Another workstation on the same file sees its own, empty work table.
    ASSERT_TRUE(core::openDatabaseFile(QStringLiteral("other"), file(QStringLiteral("data.db"))));
    {
        QSqlDatabase other = QSqlDatabase::database(QStringLiteral("other"));
        EXPECT_FALSE(platform::tableExists(other, QStringLiteral("temp_report")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Re-pointing at the same file keeps the connection and its rows.
    core::OpenHotelDatabase();
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report")).toInt(), 1);
}

} // namespace
