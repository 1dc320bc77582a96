#include "core/connection.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/locationfile.h"
#include "support/fixture.h"
#include "support/workstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>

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
    // The file the accounting connection has open, as SQLite names it.
    static QString accountingFile()
    {
        const QString path = platform::scalarSql(core::backOfficeDb(),
                                                 QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'main'"))
                                 .toString();
        return QFileInfo(path).canonicalFilePath();
    }
};

TEST_F(Connections, OpensTheDatabaseNamedInTheLocationFile)
{
    EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("data.db")));
    core::OpenBackOfficeDatabase();
    EXPECT_EQ(accountingFile(), canonical(QStringLiteral("bohotel.db")));
    EXPECT_TRUE(messages.shown.empty());
}

// A file on a local disk is read through memory; one whose file system is
// unknown (here: not there at all) is treated as a share and is not.
TEST_F(Connections, OnlyALocalFileIsMappedIntoMemory)
{
    const QString local = file(QStringLiteral("data.db"));
    EXPECT_FALSE(core::onNetworkShare(local));
    EXPECT_TRUE(core::connectionSettings(local).contains(QStringLiteral("PRAGMA mmap_size = 1073741824")));
    EXPECT_EQ(platform::scalarSql(core::hotelDb(), QStringLiteral("PRAGMA mmap_size")).toLongLong(), 1073741824LL);
    EXPECT_EQ(platform::scalarSql(core::hotelDb(), QStringLiteral("PRAGMA cache_size")).toInt(), -32768);
    EXPECT_EQ(platform::scalarSql(core::hotelDb(), QStringLiteral("PRAGMA temp_store")).toInt(), 1); // a file
    EXPECT_EQ(platform::scalarSql(core::hotelDb(), QStringLiteral("PRAGMA temp.cache_size")).toInt(), -32768);

    const QString missing = file(QStringLiteral("no such folder/data.db"));
    EXPECT_TRUE(core::onNetworkShare(missing));
    const QStringList settings = core::connectionSettings(missing);
    EXPECT_FALSE(settings.join(QLatin1Char(' ')).contains(QStringLiteral("mmap_size")));
    EXPECT_TRUE(settings.contains(QStringLiteral("PRAGMA foreign_keys = ON")));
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

// The file made immutable (even root cannot write it): SQLite opens it
// read-only without complaint, and the program says so at once.
TEST_F(Connections, AHotelFileThatCannotBeWrittenIsSaidAtOpening)
{
    core::closeDatabases();
    const QString data = file(QStringLiteral("data.db"));
    const auto chattr = [&](const char *flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), data}) == 0;
    };
    if (!chattr("+i"))
        GTEST_SKIP() << "the file system cannot make a file immutable here";
    messages.clear();
    core::OpenHotelDatabase();
    chattr("-i");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, core::HotelReadOnlyText.arg(canonical(QStringLiteral("data.db"))));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
    EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("data.db")));

    // A writable file opens silently.
    core::closeDatabases();
    messages.clear();
    core::OpenHotelDatabase();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(platform::databaseWritable(core::hotelDb()));
}

// A folder that takes no new file (where the journal is made) leaves a
// writable file that no save can reach: it is said at opening as well.
TEST_F(Connections, AHotelFolderThatCannotBeWrittenIsSaidAtOpening)
{
    core::closeDatabases();
    const QString dir = QFileInfo(file(QStringLiteral("data.db"))).absolutePath();
    const auto chattr = [&](const char *flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), dir}) == 0;
    };
    if (!chattr("+i"))
        GTEST_SKIP() << "the file system cannot make a folder immutable here";
    messages.clear();
    core::OpenHotelDatabase();
    const bool writable = platform::databaseWritable(core::hotelDb());
    core::closeDatabases();
    chattr("-i");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, core::HotelReadOnlyText.arg(canonical(QStringLiteral("data.db"))));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
    EXPECT_FALSE(writable);
}

// Another desk in a long write (a night audit): the start reads and checks
// without waiting for its lock. The busy wait is longer than any test may
// run, so a check that waited for the lock would never come back in time.
TEST_F(Connections, OpeningNeverWaitsForAnotherDesksWrite)
{
    core::closeDatabases();
    testsupport::ShortBusyWait wait(30 * 60 * 1000);
    testsupport::OtherWorkstation other(file(QStringLiteral("data.db")));
    ASSERT_TRUE(other.isOpen());
    other.holdWrite();
    messages.clear();
    core::OpenHotelDatabase();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("data.db")));
    EXPECT_TRUE(platform::databaseWritable(core::hotelDb()));
    other.release();
}

TEST_F(Connections, BackOfficeFallsBackToItsSample)
{
    for (int how = 0; how < 3; ++how) {
        messages.clear();
        spoil(QStringLiteral("Lokasi2.txt"), how);
        core::OpenBackOfficeDatabase();
        EXPECT_EQ(messages.texts(), QStringList{BackOfficeFallback}) << how;
        EXPECT_EQ(accountingFile(), canonical(QStringLiteral("bohotel.db")));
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
    ASSERT_TRUE(core::openDatabase(QStringLiteral("other"), file(QStringLiteral("data.db"))) == core::OpenResult::Opened);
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

TEST_F(Connections, AFileThatIsNoHotelDatabaseFallsBackToTheSample)
{
    // An empty SQLite database: valid, but without a single table.
    {
        QSqlDatabase empty = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make-empty"));
        empty.setDatabaseName(file(QStringLiteral("empty.db")));
        ASSERT_TRUE(empty.open());
        platform::execSql(empty, QStringLiteral("PRAGMA user_version = 1"));
        empty.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make-empty"));
    QFile(file(QStringLiteral("zero.db"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("folder.db")));

    for (const char *name : {"bohotel.db", "empty.db", "zero.db", "folder.db"}) {
        core::closeDatabases();
        messages.clear();
        platform::writeLocationFile(file(QStringLiteral("Lokasi.txt")), file(QString::fromLatin1(name)));
        core::OpenHotelDatabase();
        EXPECT_EQ(messages.texts(), QStringList{HotelFallback}) << name;
        EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("hotel.db"))) << name;
        EXPECT_TRUE(platform::tableExists(core::hotelDb(), QStringLiteral("user1"))) << name;
    }
    EXPECT_EQ(QFileInfo(file(QStringLiteral("zero.db"))).size(), 0) << "the 0-byte file was written to";

    // The accounting side: a hotel database is not an accounting one.
    messages.clear();
    platform::writeLocationFile(file(QStringLiteral("Lokasi2.txt")), file(QStringLiteral("data.db")));
    core::OpenBackOfficeDatabase();
    EXPECT_EQ(messages.texts(), QStringList{BackOfficeFallback});
    EXPECT_EQ(accountingFile(), canonical(QStringLiteral("bohotel.db")));
}

// Stands in for the clerk at the in-use question: answers it, and lets the
// other workstation go before a "try again".
class InUseClerk : public platform::MessageResponder {
public:
    InUseClerk(testsupport::OtherWorkstation &other, std::vector<platform::MsgAnswer> answers)
        : m_other(other), m_answers(std::move(answers)), m_previous(platform::messageResponder())
    {
        platform::setMessageResponder(this);
    }
    ~InUseClerk() override { platform::setMessageResponder(m_previous); }
    platform::MsgAnswer respond(const platform::MessageRequest &request) override
    {
        shown.push_back(request);
        if (m_answers.empty())
            return platform::MsgAnswer::No;
        const platform::MsgAnswer a = m_answers.front();
        m_answers.erase(m_answers.begin());
        if (a == platform::MsgAnswer::Yes && m_answers.empty())
            m_other.release();
        return a;
    }
    std::vector<platform::MessageRequest> shown;

private:
    testsupport::OtherWorkstation &m_other;
    std::vector<platform::MsgAnswer> m_answers;
    platform::MessageResponder *m_previous;
};

TEST_F(Connections, ABusyHotelDatabaseIsNeverSwappedForTheSample)
{
    core::closeDatabases();
    testsupport::ShortBusyWait wait(50);
    testsupport::OtherWorkstation other(file(QStringLiteral("data.db")));
    ASSERT_TRUE(other.isOpen());
    other.holdAll();

    // The clerk ends the program: the sample is never opened.
    {
        InUseClerk clerk(other, {platform::MsgAnswer::No});
        EXPECT_THROW(core::OpenHotelDatabase(), platform::ProgramEnded);
        ASSERT_EQ(clerk.shown.size(), 1u);
        EXPECT_EQ(clerk.shown[0].text, core::DatabaseInUseText);
        EXPECT_EQ(clerk.shown[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(clerk.shown[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_TRUE(core::hotelDatabaseFile().isEmpty());
    }
    // Tried again twice, the second time after the other one let go: the
    // program runs on the hotel's own file.
    {
        InUseClerk clerk(other, {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes});
        core::OpenHotelDatabase();
        EXPECT_EQ(clerk.shown.size(), 2u);
        for (const auto &m : clerk.shown)
            EXPECT_EQ(m.text, core::DatabaseInUseText);
        EXPECT_EQ(core::hotelDatabaseFile(), canonical(QStringLiteral("data.db")));
    }
}

} // namespace
