// The database-file windows: the location of the hotel database, a new
// database from the template, the backup copy and the purge of old history.

#include "core/compress.h"
#include "core/connection.h"
#include "core/corewindows.h"
#include "core/databasebaru.h"
#include "core/databasefiles.h"
#include "core/databaselocation.h"
#include "core/folderlists.h"
#include "core/optimasi2.h"
#include "core/schemaversion.h"
#include "handoffs/database.h"
#include "handoffs/optimasi2.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/locationfile.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "setup/registration.h"
#include "support/fixture.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

namespace {

using platform::windows;
using testsupport::HotelTest;

const QString ProcessFailed = QStringLiteral("Proses tidak berhasil ...!");
const QString NameTaken = QStringLiteral("File database tersebut sudah ada, pilih nama lain !");

class DatabaseFiles : public HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        core::registerCoreWindows(windows());
        setup::registerSetupWindows(windows());
    }

    QByteArray bytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString subfolder(const QString &name) const
    {
        QDir(folder()).mkpath(name);
        return file(name);
    }
    static QStringList tablesOf(const QString &path)
    {
        const QString name = QStringLiteral("tables-of");
        QStringList out;
        {
            EXPECT_TRUE(core::openDatabaseFile(name, path));
            for (const auto &row : platform::queryRows(
                     QSqlDatabase::database(name, false),
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")).data)
                out << row.at(0).toString();
            QSqlDatabase::database(name, false).close();
        }
        QSqlDatabase::removeDatabase(name);
        return out;
    }
    static int countIn(const QString &path, const QString &sql)
    {
        const QString name = QStringLiteral("count-in");
        int n = -1;
        {
            EXPECT_TRUE(core::openDatabaseFile(name, path));
            n = platform::scalarSql(QSqlDatabase::database(name, false), sql).toInt();
            QSqlDatabase::database(name, false).close();
        }
        QSqlDatabase::removeDatabase(name);
        return n;
    }
};

// Whether a file's mode grants nothing beyond reading and writing to its
// owner and group (0660 or stricter).
::testing::AssertionResult ownerAndGroupOnly(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " is not there";
    const unsigned mode = st.st_mode & 07777;
    if ((mode & ~0660u) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " has mode 0" << std::oct << mode;
    return ::testing::AssertionSuccess();
}

TEST_F(DatabaseFiles, TheBuiltDatabaseFilesAreOwnerAndGroupOnly)
{
    for (const char *name : {"hotel.db", "bohotel.db", "New/hotelbaru.db"})
        EXPECT_TRUE(ownerAndGroupOnly(QStringLiteral(CORVANTIS_PROGRAM_DIR "/") + QString::fromLatin1(name)));
}

TEST_F(DatabaseFiles, TargetJoinsFolderAndNameAndAddsTheExtensionOnlyWhenMissing)
{
    const struct {
        const char *folder, *name, *target;
    } cases[] = {
        {"/data", "Hotel2024", "/data/Hotel2024.db"},
        {"/data", "Hotel.db", "/data/Hotel.db"},
        {"/data", "Hotel.DB", "/data/Hotel.DB.db"},
        {"/data", "Backup ", "/data/Backup .db"},
        {"/", "hotel", "/hotel.db"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::databaseTarget(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.target))
            << c.name;
}

TEST_F(DatabaseFiles, NewDatabaseIsTheTemplateAndBecomesTheHotelDatabase)
{
    const QString where = subfolder(QStringLiteral("new"));
    auto *w = testsupport::open<core::databasebaru>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("CorvantisHotel"));
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("CorvantisHotel"));
    w->lists->setFolder(where);
    w->Text1->setText(QStringLiteral("Hotel2024"));
    w->cmdsimpan->click();

    const QString target = where + QStringLiteral("/Hotel2024.db");
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(ownerAndGroupOnly(target));
    EXPECT_EQ(tablesOf(target), tablesOf(file(QStringLiteral("New/hotelbaru.db"))));
    EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), "\"" + target.toUtf8() + "\"\r\n");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Lokasi database baru sudah dibuat !")});
    EXPECT_EQ(core::hotelDatabaseFile(), QFileInfo(target).canonicalFilePath());
    EXPECT_EQ(core::schemaVersion(core::hotelDb()), core::HotelSchemaVersion);
    // The next write lands in the new file.
    platform::execSql(core::hotelDb(), QStringLiteral("INSERT INTO tamuhis (notamu) VALUES ('NEW1')"));
    EXPECT_EQ(countIn(target, QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE notamu = 'NEW1'")), 1);

    auto *identity = windows().find<QWidget>(QStringLiteral("hotelid"));
    ASSERT_NE(identity, nullptr);
    EXPECT_TRUE(identity->findChild<QPushButton *>(QStringLiteral("Command3"))->isVisibleTo(identity));
    EXPECT_FALSE(identity->findChild<QPushButton *>(QStringLiteral("Command1"))->isVisibleTo(identity));
    EXPECT_EQ(testsupport::find<core::databasebaru>(), nullptr);
}

TEST_F(DatabaseFiles, NewDatabaseThatCannotBeMadeChangesNothing)
{
    const QString taken = subfolder(QStringLiteral("taken"));
    {
        QFile f(taken + QStringLiteral("/Hotel.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QByteArray location = bytes(file(QStringLiteral("Lokasi.txt")));
    const QString open = core::hotelDatabaseFile();

    const struct {
        const char *name;
        bool removeFolder;
        QString message;
    } cases[] = {
        {"Hotel.db", false, NameTaken},          // an existing file is never replaced
        {"Hotel2024", true, ProcessFailed},      // the folder is gone: the copy fails
    };
    for (const auto &c : cases) {
        messages.clear();
        auto *w = testsupport::open<core::databasebaru>();
        const QString where = c.removeFolder ? subfolder(QStringLiteral("gone")) : taken;
        w->lists->setFolder(where);
        if (c.removeFolder) {
            ASSERT_TRUE(QDir(where).removeRecursively());
        }
        w->Text1->setText(QString::fromLatin1(c.name));
        w->cmdsimpan->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), location) << c.name;
        EXPECT_EQ(core::hotelDatabaseFile(), open) << c.name;
        EXPECT_NE(testsupport::find<core::databasebaru>(), nullptr) << c.name;
        EXPECT_EQ(windows().find<QWidget>(QStringLiteral("hotelid")), nullptr) << c.name;
    }
    EXPECT_EQ(bytes(taken + QStringLiteral("/Hotel.db")), "keep me");
}

TEST_F(DatabaseFiles, ChangeLocationWritesTheTrimmedPathAndEndsTheProgram)
{
    const QString where = subfolder(QStringLiteral("other"));
    {
        QFile f(where + QStringLiteral("/Other.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QFile n(where + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    }
    const QByteArray location = bytes(file(QStringLiteral("Lokasi.txt")));
    windows().show(core::database::Name, handoffs::databaseSetup{true});
    auto *w = testsupport::find<core::database>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Command1->isVisibleTo(w));
    // The database in use is offered first.
    EXPECT_EQ(w->Text1->text(), *platform::readLocationFile(file(QStringLiteral("Lokasi.txt"))));

    w->lists->setFolder(where);
    ASSERT_EQ(w->lists->File1->count(), 1); // only the database files
    QListWidgetItem *item = w->lists->File1->item(0);
    QTest::mouseClick(w->lists->File1->viewport(), Qt::LeftButton, {},
                      w->lists->File1->visualItemRect(item).center());
    EXPECT_EQ(w->Text1->text(), where + QStringLiteral("/Other.db"));

    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), location);
    EXPECT_NE(testsupport::find<core::database>(), nullptr);
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin memakai database ini?, Pastikan Anda "
                                                   "mengetahui password untuk Login nya"));

    messages.clear();
    w->Text1->setText(QStringLiteral("  ") + where + QStringLiteral("/Other.db "));
    messages.answerYes();
    EXPECT_THROW(w->Command1_Click(), platform::ProgramEnded);
    EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), "\"" + (where + QStringLiteral("/Other.db")).toUtf8() + "\"\r\n");
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Lokasi baru sudah disimpan ! "));
}

// A chosen file whose path has a double quote, a comma, blanks and letters
// beyond ASCII is the file the next start opens; a path that cannot be
// stored is refused when chosen.
TEST_F(DatabaseFiles, AnyChosenPathIsTheFileTheNextStartOpens)
{
    const QString where = subfolder(QStringLiteral("Hotel \"Melati\", Bandung"));
    const QString chosen = where + QStringLiteral("/Hôtel  Ünal \"2\".db");
    ASSERT_TRUE(QFile::copy(file(QStringLiteral("data.db")), chosen));
    windows().show(core::database::Name, handoffs::databaseSetup{true});
    auto *w = testsupport::find<core::database>();
    ASSERT_NE(w, nullptr);

    const QByteArray location = bytes(file(QStringLiteral("Lokasi.txt")));
    messages.clear();
    w->Text1->setText(where + QStringLiteral("/line\nbreak.db"));
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{platform::LocationNotStorableText});
    EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), location);

    w->Text1->setText(chosen);
    messages.answerYes();
    EXPECT_THROW(w->Command1_Click(), platform::ProgramEnded);
    // The next start.
    core::closeDatabases();
    messages.clear();
    core::OpenHotelDatabase();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(core::hotelDatabaseFile(), QFileInfo(chosen).canonicalFilePath());
}

// Each window starts where the open database lies, which the user can
// write, and shows that folder whole; the backup copy keeps one size.
TEST_F(DatabaseFiles, FileWindowsStartInTheDatabaseFolderAndShowIt)
{
    const QString home = QFileInfo(core::hotelDatabaseFile()).absolutePath();
    const core::FolderLists *lists[] = {testsupport::open<core::databasebaru>()->lists,
                                        testsupport::open<core::Optimasi2>()->lists,
                                        testsupport::open<core::database>()->lists};
    for (const core::FolderLists *l : lists) {
        EXPECT_EQ(l->folder(), home);
        EXPECT_EQ(l->Path->text(), QDir::toNativeSeparators(home));
        EXPECT_TRUE(l->Path->isVisible());
    }
    const QString where = subfolder(QStringLiteral("other"));
    testsupport::find<core::Optimasi2>()->lists->setFolder(where);
    EXPECT_EQ(lists[1]->Path->text(), QDir::toNativeSeparators(where));

    auto *copy = testsupport::find<core::Optimasi2>();
    EXPECT_EQ(copy->minimumSize(), copy->maximumSize());
}

TEST_F(DatabaseFiles, BackupIsAConsistentCopyOfTheOpenDatabase)
{
    platform::execSql(db(), QStringLiteral("INSERT INTO tamuhis (notamu) VALUES ('KEPT')"));
    auto *w = testsupport::open<core::Optimasi2>();
    EXPECT_FALSE(w->CmdSimpan3->isVisibleTo(w));
    windows().show(core::Optimasi2::Name, handoffs::Optimasi2Setup{true});
    EXPECT_TRUE(w->CmdSimpan3->isVisibleTo(w));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Backup "));

    // Another workstation is half-way through a write: the copy holds what
    // was committed, not the half-written row.
    testsupport::OtherWorkstation other(core::hotelDatabaseFile());
    ASSERT_TRUE(other.isOpen());
    other.holdWrite();
    platform::execSql(other.db(), QStringLiteral("INSERT INTO tamuhis (notamu) VALUES ('HALF')"));

    const QString where = subfolder(QStringLiteral("backups"));
    w->lists->setFolder(where);
    w->CmdSimpan3->click();
    other.release();

    const QString copy = where + QStringLiteral("/Backup .db");
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(ownerAndGroupOnly(copy));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Database sudah dicopy !")});
    EXPECT_EQ(testsupport::find<core::Optimasi2>(), nullptr);
    EXPECT_EQ(tablesOf(copy), tablesOf(core::hotelDatabaseFile()));
    EXPECT_EQ(countIn(copy, QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE notamu = 'KEPT'")), 1);
    EXPECT_EQ(countIn(copy, QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE notamu = 'HALF'")), 0);
    EXPECT_EQ(countIn(copy, QStringLiteral("SELECT COUNT(*) FROM user1")),
              countIn(core::hotelDatabaseFile(), QStringLiteral("SELECT COUNT(*) FROM user1")));
}

TEST_F(DatabaseFiles, BackupThatCannotBeMadeNeverSaysCopied)
{
    const QString taken = subfolder(QStringLiteral("taken"));
    {
        QFile f(taken + QStringLiteral("/Backup .db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older backup");
    }
    const struct {
        bool removeFolder;
        QString message;
    } cases[] = {{false, NameTaken}, {true, ProcessFailed}};
    for (const auto &c : cases) {
        messages.clear();
        windows().show(core::Optimasi2::Name, handoffs::Optimasi2Setup{true});
        auto *w = testsupport::find<core::Optimasi2>();
        const QString where = c.removeFolder ? subfolder(QStringLiteral("gone")) : taken;
        w->lists->setFolder(where);
        if (c.removeFolder) {
            ASSERT_TRUE(QDir(where).removeRecursively());
        }
        w->CmdSimpan3->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_NE(testsupport::find<core::Optimasi2>(), nullptr);
    }
    EXPECT_EQ(bytes(taken + QStringLiteral("/Backup .db")), "older backup");
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("gone/Backup .db"))));
}

class Purge : public DatabaseFiles {
protected:
    const QDate D{2024, 3, 10};

    void SetUp() override
    {
        DatabaseFiles::SetUp();
        stay(QStringLiteral("OUT-D"), D);
        stay(QStringLiteral("OUT-D1"), D.addDays(1));
        reservation(QStringLiteral("R-BEFORE"), D.addDays(-1));
        reservation(QStringLiteral("R-AFTER"), D.addDays(1));
    }
    void stay(const QString &notamu, const QDate &out)
    {
        platform::execSql(db(), QStringLiteral("INSERT INTO tamuhis (notamu, Tanggal_CO) VALUES (?, ?)"),
                          {notamu, platform::sqlDate(out)});
        for (const char *table : {"tagihanharianhis", "tagihanhis"})
            for (int i = 0; i < 2; ++i)
                platform::execSql(db(), QStringLiteral("INSERT INTO %1 (notamu) VALUES (?)").arg(QLatin1String(table)),
                                  {notamu});
    }
    void reservation(const QString &norsv, const QDate &out)
    {
        platform::execSql(db(), QStringLiteral("INSERT INTO reservasihis (norsv, Tanggal_CO) VALUES (?, ?)"),
                          {norsv, platform::sqlDate(out)});
    }
    QStringList keys(const char *table, const char *column) const
    {
        QStringList out;
        for (const auto &row : platform::queryRows(
                 db(), QStringLiteral("SELECT %2 FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(column))).data)
            out << row.at(0).toString();
        return out;
    }
    QStringList everything() const
    {
        return keys("tamuhis", "notamu") + keys("tagihanharianhis", "notamu") + keys("tagihanhis", "notamu")
               + keys("reservasihis", "norsv");
    }
    core::Compress *run(const QDate &day, bool yes = true)
    {
        auto *w = testsupport::open<core::Compress>();
        w->Text1->setDate(day);
        if (yes)
            messages.answerYes();
        else
            messages.answerNo();
        w->Command1->click();
        return w;
    }
};

TEST_F(Purge, DeletesHistoryOutOnOrBeforeTheDate)
{
    auto *w = testsupport::open<core::Compress>();
    EXPECT_EQ(w->Text1->date(), HotelTest::FixedNow.date());
    w->DTPicker1->setDate(D);
    EXPECT_EQ(w->Text1->date(), D);

    run(D);
    EXPECT_EQ(messages.shown.front().text,
              QStringLiteral("Yakin ingin menghapus data tamu check out sebelum tanggal 10/03/2024?"));
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Data sudah dihapus!"));
    EXPECT_EQ(keys("tamuhis", "notamu"), QStringList{QStringLiteral("OUT-D1")});
    EXPECT_EQ(keys("tagihanharianhis", "notamu"), QStringList(2, QStringLiteral("OUT-D1")));
    EXPECT_EQ(keys("tagihanhis", "notamu"), QStringList(2, QStringLiteral("OUT-D1")));
    // A reservation goes by its own date, whatever its stay's.
    EXPECT_EQ(keys("reservasihis", "norsv"), QStringList{QStringLiteral("R-AFTER")});
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->P1->isVisibleTo(w));
    EXPECT_FALSE(w->P2->isVisibleTo(w));
}

TEST_F(Purge, NoAnswerOrNoRowsDeletesNothing)
{
    const QStringList before = everything();
    auto *w = run(D, false);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(w->Command1->isEnabled());

    messages.clear();
    run(D.addDays(-30));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Data sudah dihapus!"));
    EXPECT_EQ(w->P1->value(), w->P1->maximum());
    EXPECT_FALSE(w->Command1->isEnabled());
}

TEST_F(Purge, AFailureInTheStayPassDeletesNothing)
{
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tagihanhis "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList before = everything();
    auto *w = run(D);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(messages.texts().last(), ProcessFailed);
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("Data sudah dihapus!")));
    EXPECT_TRUE(w->Command3->isEnabled());
}

TEST_F(Purge, BackupEnablesCompressBeforeAnyCopy)
{
    auto *w = run(D.addDays(-30));
    ASSERT_FALSE(w->Command1->isEnabled());
    w->CmdSimpan3->click();
    EXPECT_TRUE(w->Command1->isEnabled());
    auto *copy = testsupport::find<core::Optimasi2>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->CmdSimpan3->isVisibleTo(copy));
}

} // namespace
