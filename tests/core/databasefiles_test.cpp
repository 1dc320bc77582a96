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
#include "support/crash.h"
#include "support/fixture.h"
#include "support/plans.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QDateEdit>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QSqlQuery>
#include <QProgressBar>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

#include <sqlite3.h>

#include <algorithm>
#include <future>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::windows;
using testsupport::HotelTest;

// The tests compare message texts word for word. ProcessFailed stands for work that was begun and
// failed, the copy into a folder that is gone or the purge stopped by a trigger; NameTaken means
// the target already exists and was left as it was.
const QString ProcessFailed = QStringLiteral("Proses tidak berhasil ...!");
const QString NameTaken = QStringLiteral("File database tersebut sudah ada, pilih nama lain !");

// Base of the window tests. It adds to the hotel fixture the registered windows, a way to walk the
// folder lists as a clerk would, and helpers that look into a database file through a connection
// of their own, so that a check reads what is in the file and not what the program's connection
// holds.
class DatabaseFiles : public HotelTest {
protected:
    // The base set-up goes first, then the registrations. The tests open windows through the
    // registry and also look there for windows the program opened itself, such as hotelid after a
    // new database.
    void SetUp() override
    {
        HotelTest::SetUp();
        core::registerCoreWindows(windows());
        setup::registerSetupWindows(windows());
    }

    // A file that cannot be opened gives an empty array, the same as an empty file. Comparisons
    // therefore need a known content on the other side, as with the location file read before and
    // after a refused action.
    QByteArray bytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Goes into `where` as the clerk does: a folder at a time from where the
    // lists stand, double-clicking ".." or the folder's name in Dir1.
    static void goTo(core::FolderLists *lists, const QString &where)
    {
        // The route is worked out once, from the folder the lists show at the start. From /h/a to
        // /h/b the relative path is "../b", which gives the two steps ".." and "b".
        const QStringList steps =
            QDir(lists->folder()).relativeFilePath(where).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString &step : steps) {
            // Looked up again at each step, since the list has been refilled with the folder just
            // entered. A name that is missing or listed twice stops the walk here. ASSERT needs a
            // function returning void and leaves only this helper, so the test that called it goes
            // on.
            const QList<QListWidgetItem *> found = lists->Dir1->findItems(step, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << qPrintable(step);
            // visualItemRect gives a place within the viewport, so the item has to be scrolled
            // into view before its centre can be clicked.
            lists->Dir1->scrollToItem(found.at(0));
            // A double-click is a click followed by the second press.
            const QPoint at = lists->Dir1->visualItemRect(found.at(0)).center();
            QTest::mouseClick(lists->Dir1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(lists->Dir1->viewport(), Qt::LeftButton, {}, at);
        }
        // Catches a double-click that did not change the folder; otherwise a test would go on to
        // save into the wrong place.
        ASSERT_EQ(lists->folder(), QDir::cleanPath(where));
    }
    QString subfolder(const QString &name) const
    {
        // mkpath also succeeds when the folder is already there, so a test may ask for the same
        // name twice.
        QDir(folder()).mkpath(name);
        return file(name);
    }
    static QStringList tablesOf(const QString &path)
    {
        // A connection name of its own keeps this apart from the program's connections. The name
        // is fixed, so the connection must be removed before the next call, and a test may call
        // this twice within one comparison.
        const QString name = QStringLiteral("tables-of");
        QStringList out;
        {
            // The block ends the life of each query and database handle before removeDatabase,
            // which Qt requires: a connection removed while still referenced leaves those queries
            // without a valid connection. The false passed to database() keeps it from opening the
            // connection by itself.
            EXPECT_TRUE(core::openDatabase(name, path) == core::OpenResult::Opened);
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
        // Same pattern as tablesOf, under another name: open, read one number, close, and remove
        // the connection only after the block has let go of its handles.
        const QString name = QStringLiteral("count-in");
        int n = -1;
        {
            EXPECT_TRUE(core::openDatabase(name, path) == core::OpenResult::Opened);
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
    // encodeName turns the path into the bytes the file system uses, so names beyond ASCII are
    // found too. A missing file is a failure with its own text, not a mode that passes.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " is not there";
    const unsigned mode = st.st_mode & 07777;
    // The mask 07777 keeps the permission bits with setuid, setgid and sticky. Whatever remains
    // outside 0660 fails: 0640 leaves 0 and passes, 0664 leaves 0004 and fails, 0700 leaves 0100
    // and fails.
    if ((mode & ~0660u) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " has mode 0" << std::oct << mode;
    return ::testing::AssertionSuccess();
}

TEST_F(DatabaseFiles, TheBuiltDatabaseFilesAreOwnerAndGroupOnly)
{
    // These are the files in the program folder itself, not the copies in the test's folder. The
    // macro has to be a string literal, as QStringLiteral joins it with the "/" when compiling.
    for (const char *name : {"hotel.db", "bohotel.db", "New/hotelbaru.db"})
        EXPECT_TRUE(ownerAndGroupOnly(QStringLiteral(CORVANTIS_PROGRAM_DIR "/") + QString::fromLatin1(name)));
}

TEST_F(DatabaseFiles, TargetJoinsFolderAndNameAndAddsTheExtensionOnlyWhenMissing)
{
    // The extension is matched with its case, so "Hotel.DB" still gets ".db" added. Blanks in the
    // name are kept, which is how the default "Backup " becomes "Backup .db", and the root folder
    // does not get a second slash.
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
    // The suggested name is selected whole, so the first key the clerk types replaces it.
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("CorvantisHotel"));
    goTo(w->lists, where);
    w->Text1->setText(QStringLiteral("Hotel2024"));
    w->cmdsimpan->click();

    // The folder comes from the lists and the name from Text1; "Hotel2024" has no extension and so
    // gets ".db".
    const QString target = where + QStringLiteral("/Hotel2024.db");
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(ownerAndGroupOnly(target));
    // The template in the test's New folder is the measure: the new file has to hold the same
    // tables, neither more nor fewer.
    EXPECT_EQ(tablesOf(target), tablesOf(file(QStringLiteral("New/hotelbaru.db"))));
    // The location file is one line, the path in double quotes ended by CR LF. The comparison is
    // by bytes, so another line end or a missing quote fails.
    EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), "\"" + target.toUtf8() + "\"\r\n");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Lokasi database baru sudah dibuat !")});
    // The program has already moved to the new file without a restart. The canonical path is
    // compared because the test folder may be reached through a symbolic link.
    EXPECT_EQ(core::hotelDatabaseFile(), QFileInfo(target).canonicalFilePath());
    EXPECT_EQ(core::schemaVersion(core::hotelDb()), core::HotelSchemaVersion);
    // The next write lands in the new file.
    platform::execSql(core::hotelDb(), QStringLiteral("INSERT INTO tamuhis (notamu) VALUES ('NEW1')"));
    // Counted through a second connection to the target path, which proves that the row reached
    // this file and not the database that was open before.
    EXPECT_EQ(countIn(target, QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE notamu = 'NEW1'")), 1);

    auto *identity = windows().find<QWidget>(QStringLiteral("hotelid"));
    ASSERT_NE(identity, nullptr);
    // isVisibleTo asks whether the button would show if its window did, so the check does not
    // depend on the window being on the screen.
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
        // Not a database at all, so the smallest overwrite shows when the bytes are compared at
        // the end. The block closes the file first, which writes out its buffer.
        f.write("keep me");
    }
    // What a refused attempt has to leave alone: the stored location and the database in use. Both
    // are compared after each case, so the first case cannot hide damage done by the second.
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
        goTo(w->lists, where);
        // The folder is removed only after the lists have entered it. The window thus holds a
        // target that was valid when chosen and fails at the copy itself, which gives
        // ProcessFailed and not NameTaken.
        if (c.removeFolder) {
            ASSERT_TRUE(QDir(where).removeRecursively());
        }
        w->Text1->setText(QString::fromLatin1(c.name));
        w->cmdsimpan->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), location) << c.name;
        EXPECT_EQ(core::hotelDatabaseFile(), open) << c.name;
        // The window stays open so that the clerk can choose another name or folder, and the
        // hotelid window does not come up, since no new database was made.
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
        // A file without the database extension, there to show that File1 leaves it out: the
        // folder holds two files and the list counts one.
        QFile n(where + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    }
    const QByteArray location = bytes(file(QStringLiteral("Lokasi.txt")));
    // The hand-over with true is what makes Command1 visible in this window.
    windows().show(core::database::Name, handoffs::databaseSetup{true});
    auto *w = testsupport::find<core::database>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Command1->isVisibleTo(w));
    // The database in use is offered first.
    EXPECT_EQ(w->Text1->text(), *platform::readLocationFile(file(QStringLiteral("Lokasi.txt"))));

    goTo(w->lists, where);
    ASSERT_EQ(w->lists->File1->count(), 1); // only the database files
    QListWidgetItem *item = w->lists->File1->item(0);
    QTest::mouseClick(w->lists->File1->viewport(), Qt::LeftButton, {},
                      w->lists->File1->visualItemRect(item).center());
    EXPECT_EQ(w->Text1->text(), where + QStringLiteral("/Other.db"));

    // The answer is set before the click because the question is asked within it. A "no" must
    // leave both the location file and the window as they were.
    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), location);
    EXPECT_NE(testsupport::find<core::database>(), nullptr);
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin memakai database ini?, Pastikan Anda "
                                                   "mengetahui password untuk Login nya"));

    messages.clear();
    w->Text1->setText(QStringLiteral(" Elsewhere.db ")); // only shows the file clicked
    messages.answerYes();
    // The handler is called directly and not through click(), so the exception that ends the
    // program reaches EXPECT_THROW without passing through Qt's signal delivery, which does not
    // support exceptions.
    EXPECT_THROW(w->Command1_Click(), platform::ProgramEnded);
    // The path stored is that of the file clicked, although Text1 was given another text just
    // before. The file is already written when ProgramEnded is thrown, so the next start finds the
    // new location.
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
    // A copy of the real database and not an empty file, as the end of the test opens it as the
    // hotel database.
    ASSERT_TRUE(QFile::copy(file(QStringLiteral("data.db")), chosen));
    windows().show(core::database::Name, handoffs::databaseSetup{true});
    auto *w = testsupport::find<core::database>();
    ASSERT_NE(w, nullptr);

    const QByteArray location = bytes(file(QStringLiteral("Lokasi.txt")));
    messages.clear();
    // As the file list hands a click on such a name to the window.
    emit w->lists->fileClicked(where + QStringLiteral("/line\nbreak.db"));
    // A name with a line break cannot be held in a location file of one line. The call returns
    // without ProgramEnded, and the only message is the refusal, with no question before it.
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{platform::LocationNotStorableText});
    EXPECT_EQ(bytes(file(QStringLiteral("Lokasi.txt"))), location);

    emit w->lists->fileClicked(chosen);
    messages.answerYes();
    EXPECT_THROW(w->Command1_Click(), platform::ProgramEnded);
    // The next start.
    core::closeDatabases();
    // Cleared so that the check for no messages covers the reopening alone and not the
    // confirmation answered before.
    messages.clear();
    core::OpenHotelDatabase();
    EXPECT_TRUE(messages.shown.empty());
    // The round trip is the point: the quotes, the comma and the double blank written into the
    // location file have to come back unchanged when it is read.
    EXPECT_EQ(core::hotelDatabaseFile(), QFileInfo(chosen).canonicalFilePath());
}

// Each window starts where the open database lies, which the user can
// write, and shows that folder whole; the backup copy keeps one size.
TEST_F(DatabaseFiles, FileWindowsStartInTheDatabaseFolderAndShowIt)
{
    // Taken from the database in use and not from the working folder, so the test does not depend
    // on where it is started.
    const QString home = QFileInfo(core::hotelDatabaseFile()).absolutePath();
    const QString where = subfolder(QStringLiteral("other"));
    core::FolderLists *lists[] = {testsupport::open<core::databasebaru>()->lists,
                                        testsupport::open<core::Optimasi2>()->lists,
                                        testsupport::open<core::database>()->lists};
    for (const core::FolderLists *l : lists) {
        EXPECT_EQ(l->folder(), home);
        EXPECT_EQ(l->Path->text(), QDir::toNativeSeparators(home));
        EXPECT_TRUE(l->Path->isVisible());
    }
    // Only one window is moved, and its path label has to follow its folder list.
    goTo(lists[1], where);
    EXPECT_EQ(lists[1]->Path->text(), QDir::toNativeSeparators(where));

    auto *copy = testsupport::find<core::Optimasi2>();
    // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
    EXPECT_EQ(copy->minimumSize(), copy->maximumSize());
}

TEST_F(DatabaseFiles, BackupIsAConsistentCopyOfTheOpenDatabase)
{
    platform::execSql(db(), QStringLiteral("INSERT INTO tamuhis (notamu) VALUES ('KEPT')"));
    const QString where = subfolder(QStringLiteral("backups"));
    auto *w = testsupport::open<core::Optimasi2>();
    // Opened without a hand-over the window hides its save button; shown again with true it offers
    // it. The copy is therefore made through the second way in.
    EXPECT_FALSE(w->CmdSimpan3->isVisibleTo(w));
    windows().show(core::Optimasi2::Name, handoffs::Optimasi2Setup{true});
    EXPECT_TRUE(w->CmdSimpan3->isVisibleTo(w));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Backup "));

    // Another workstation is half-way through a write: the copy holds what
    // was committed, not the half-written row.
    testsupport::OtherWorkstation other(core::hotelDatabaseFile());
    ASSERT_TRUE(other.isOpen());
    // The other connection keeps its write transaction open while the button is clicked and is
    // released only afterwards. The backup must neither wait for it to end nor take in its
    // uncommitted row.
    other.holdWrite();
    platform::execSql(other.db(), QStringLiteral("INSERT INTO tamuhis (notamu) VALUES ('HALF')"));

    goTo(w->lists, where);
    w->CmdSimpan3->click();
    other.release();

    // The default name "Backup " with its trailing blank is used as it stands, hence the blank
    // before the extension.
    const QString copy = where + QStringLiteral("/Backup .db");
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(ownerAndGroupOnly(copy));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Database sudah dicopy !")});
    EXPECT_EQ(testsupport::find<core::Optimasi2>(), nullptr);
    EXPECT_EQ(tablesOf(copy), tablesOf(core::hotelDatabaseFile()));
    EXPECT_EQ(countIn(copy, QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE notamu = 'KEPT'")), 1);
    // KEPT was committed before the copy and HALF was still open, so 1 and 0 together show that
    // the copy is the last committed state.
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
    // The first case meets a file of the same name, the second a folder removed after it was
    // chosen. Each expects exactly one message, so a "sudah dicopy" next to the error would fail
    // as well.
    const struct {
        bool removeFolder;
        QString message;
    } cases[] = {{false, NameTaken}, {true, ProcessFailed}};
    for (const auto &c : cases) {
        messages.clear();
        windows().show(core::Optimasi2::Name, handoffs::Optimasi2Setup{true});
        auto *w = testsupport::find<core::Optimasi2>();
        const QString where = c.removeFolder ? subfolder(QStringLiteral("gone")) : taken;
        goTo(w->lists, where);
        if (c.removeFolder) {
            ASSERT_TRUE(QDir(where).removeRecursively());
        }
        w->CmdSimpan3->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_NE(testsupport::find<core::Optimasi2>(), nullptr);
    }
    // The older backup keeps its bytes, and the failed copy has not brought back the removed
    // folder with a file in it.
    EXPECT_EQ(bytes(taken + QStringLiteral("/Backup .db")), "older backup");
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("gone/Backup .db"))));
}

// A small history around the cut-off day D. OUT-D leaves on the day itself and is due, OUT-D1
// leaves a day later and is kept; the reservations lie a day before and a day after. Each stay has
// two rows in each of the two line tables, so a purge that misses one line shows.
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
        // A table name cannot be bound as a value, so it is put into the text, while the stay
        // number stays a bound value.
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
    // Returns one entry for each row, repeated values included, sorted by the column itself. A
    // result can then be compared as a list: one kept stay with two lines gives its number twice.
    QStringList keys(const char *table, const char *column) const
    {
        QStringList out;
        for (const auto &row : platform::queryRows(
                 db(), QStringLiteral("SELECT %2 FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(column))).data)
            out << row.at(0).toString();
        return out;
    }
    // The four tables joined into one list, so that "nothing was deleted" takes a single
    // comparison.
    QStringList everything() const
    {
        return keys("tamuhis", "notamu") + keys("tagihanharianhis", "notamu") + keys("tagihanhis", "notamu")
               + keys("reservasihis", "norsv");
    }
    // Sets the date, prepares the answer and then clicks, since the question comes up within the
    // click. The tests read the tables straight after, so the click must not return before the
    // purge has ended.
    core::Compress *run(const QDate &day, bool yes = true)
    {
        auto *w = testsupport::open<core::Compress>();
        w->DTPicker1->setDate(day);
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
    // Text1 follows DTPicker1: first the fixture's fixed day, then the day picked.
    EXPECT_EQ(w->Text1->date(), HotelTest::FixedNow.date());
    w->DTPicker1->setDate(D);
    EXPECT_EQ(w->Text1->date(), D);

    run(D);
    EXPECT_EQ(messages.shown.front().text,
              QStringLiteral("Yakin ingin menghapus data tamu check out sebelum tanggal 10/03/2024?"));
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Data sudah dihapus!"));
    // OUT-D left on the day itself and is gone, so the limit includes the date chosen. Its lines
    // go with it in both tables, and the two lines of OUT-D1 stay.
    EXPECT_EQ(keys("tamuhis", "notamu"), QStringList{QStringLiteral("OUT-D1")});
    EXPECT_EQ(keys("tagihanharianhis", "notamu"), QStringList(2, QStringLiteral("OUT-D1")));
    EXPECT_EQ(keys("tagihanhis", "notamu"), QStringList(2, QStringLiteral("OUT-D1")));
    // A reservation goes by its own date, whatever its stay's.
    EXPECT_EQ(keys("reservasihis", "norsv"), QStringList{QStringLiteral("R-AFTER")});
    // This reads the window opened at the top of the test, though run() asked for it again: both
    // calls have to give the same window. After a finished purge its button is disabled and both
    // bars are hidden.
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->P1->isVisibleTo(w));
    EXPECT_FALSE(w->P2->isVisibleTo(w));
}

TEST_F(Purge, NoAnswerOrNoRowsDeletesNothing)
{
    const QStringList before = everything();
    // A "no" leaves the rows alone and the button enabled, so the clerk can try again.
    auto *w = run(D, false);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(w->Command1->isEnabled());

    messages.clear();
    // Thirty days before D is 9 February 2024, earlier than any row. The purge still counts as
    // done: the message appears, the outer bar stands at its maximum and the button is disabled.
    run(D.addDays(-30));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Data sudah dihapus!"));
    EXPECT_EQ(w->P1->value(), w->P1->maximum());
    EXPECT_FALSE(w->Command1->isEnabled());
}

TEST_F(Purge, AFailureLeavesEveryStayWhole)
{
    // The trigger makes SQLite refuse each delete from tagihanhis, so the purge fails part way
    // through a stay. If the stay's other rows were not in the same transaction, they would be
    // missing afterwards.
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tagihanhis "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList stays = keys("tamuhis", "notamu") + keys("tagihanharianhis", "notamu") + keys("tagihanhis", "notamu");
    auto *w = run(D);
    EXPECT_EQ(keys("tamuhis", "notamu") + keys("tagihanharianhis", "notamu") + keys("tagihanhis", "notamu"), stays);
    // The reservations went in their own pass, before the stays.
    EXPECT_EQ(keys("reservasihis", "norsv"), QStringList{QStringLiteral("R-AFTER")});
    EXPECT_EQ(messages.texts().last(), ProcessFailed);
    // A failure must not be followed by the message of success, and Command3 has to be usable
    // again.
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("Data sudah dihapus!")));
    EXPECT_TRUE(w->Command3->isEnabled());
}

// The purge runs off the window's thread on a connection of its own: the
// outer bar follows the batches, the inner one the lines of each batch as
// they go, and another desk saves while the purge is still running.
TEST_F(Purge, TheBarsFollowTheWorkWhileAnotherDeskSaves)
{
    const int Stays = 600; // several batches of each pass
    {
        // One transaction for the whole filling: each stay takes five inserts and each reservation
        // one, 3600 in all, and outside a transaction SQLite would commit each of them separately.
        platform::Transaction t(db());
        for (int i = 0; i < Stays; ++i) {
            // The dates run from one to thirty days before D, so all 600 stays and 600
            // reservations are due. With the fixture's own rows that makes 601 of each.
            stay(QStringLiteral("S%1").arg(i), D.addDays(-1 - i % 30));
            reservation(QStringLiteral("R%1").arg(i), D.addDays(-1 - i % 30));
        }
        t.commit();
    }
    auto *w = testsupport::open<core::Compress>();
    testsupport::OtherWorkstation desk(db().databaseName());
    ASSERT_TRUE(desk.isOpen());
    QList<std::pair<int, int>> outer, inner; // (value, maximum) as each bar moved
    // Empty until the other desk has tried to save, which makes it try only once and tells "never
    // tried" from "tried and failed" at the end.
    std::optional<bool> saved;
    int staysLeftWhenSaved = -1;
    // With w as context object the function runs in the window's thread, even though the deletes
    // run in another. The maximum is read at each move, as it may differ from pass to pass.
    QObject::connect(w->P1, &QProgressBar::valueChanged, w, [&](int v) {
        outer.append({v, w->P1->maximum()});
        if (saved || v <= 0 || v >= w->P1->maximum())
            return;
        // The first batch is done and more are to come: another desk saves.
        QSqlQuery q(desk.db());
        // BEGIN IMMEDIATE asks for the write lock at once. It succeeds only if the purge gives the
        // file up between its batches.
        saved = q.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                q.exec(QStringLiteral("INSERT INTO reservasihis (norsv) VALUES ('DESK')")) &&
                q.exec(QStringLiteral("COMMIT"));
        // Counts only stays that are due. A number above zero proves that the save went through
        // while the purge still had work left.
        staysLeftWhenSaved = platform::scalarSql(desk.db(), QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE Tanggal_CO <= ?"),
                                                 {platform::sqlDate(D)})
                                 .toInt();
    });
    QObject::connect(w->P2, &QProgressBar::valueChanged, w,
                     [&](int v) { inner.append({v, w->P2->maximum()}); });
    run(D);

    EXPECT_EQ(messages.texts().last(), QStringLiteral("Data sudah dihapus!"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(*saved);
    EXPECT_GT(staysLeftWhenSaved, 0);
    EXPECT_EQ(keys("tamuhis", "notamu"), QStringList{QStringLiteral("OUT-D1")});
    EXPECT_EQ(keys("tagihanhis", "notamu"), QStringList(2, QStringLiteral("OUT-D1")));
    // The desk's reservation has no date, and a null date is never on or before D, so the purge
    // leaves it.
    EXPECT_EQ(keys("reservasihis", "norsv"), (QStringList{QStringLiteral("DESK"), QStringLiteral("R-AFTER")}));

    // Counts the positions strictly between empty and full. A bar that jumps from 0 to its maximum
    // gives 0 here and fails both checks.
    const auto between = [](const QList<std::pair<int, int>> &seen) {
        return std::count_if(seen.cbegin(), seen.cend(), [](const auto &p) { return p.first > 0 && p.first < p.second; });
    };
    // Each pass's bar stops between its batches; the inner bar moves within one.
    EXPECT_GE(between(outer), 2);
    EXPECT_GE(between(inner), 2);
    ASSERT_FALSE(outer.isEmpty());
    EXPECT_EQ(outer.last().first, outer.last().second);
}

// The purge by batches against the purge stay by stay, on an archive with
// the cases that part them: a number shared by a stay purged and one kept,
// lines whose number differs in case, rows without a number or a date,
// kept stays between purged ones, lines of no stay.
class PurgeBatches : public HotelTest {
protected:
    const QDate D{2024, 3, 10};
    const QStringList Tables{QStringLiteral("reservasihis"), QStringLiteral("tamuhis"), QStringLiteral("tagihanhis"),
                             QStringLiteral("tagihanharianhis")};

    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }
    QVariant day(int offset) const { return platform::sqlDate(D.addDays(offset)); }
    // A null that still has the type of a string; a missing date, a missing stay number and a
    // missing reservation date are all bound this way.
    static QVariant none() { return QVariant(QMetaType(QMetaType::QString)); }
    QVariant text(const char *s) const { return s ? QVariant(QString::fromLatin1(s)) : none(); }

    // Empties the archive, counters included, and fills it again.
    void archive()
    {
        platform::Transaction transaction(db());
        for (const QString &t : Tables)
            exec(QStringLiteral("DELETE FROM ") + t);
        // With the counters cleared, numbering starts again, so each filling of these tables gives
        // its rows the same ids. Without this, a comparison with the result of an earlier filling
        // would fail on the ids alone.
        exec(QStringLiteral("DELETE FROM main.sqlite_sequence WHERE name IN ('reservasihis', 'tamuhis', 'tagihanhis')"));
        // Seven stays are due, with an offset of 0 or less: A, B, the first X, C-CASE, the one
        // without a number, E and F. K1, K2, the second X and ND, which has no date, are kept.
        const struct {
            const char *notamu;
            std::optional<int> out; // days from D
            // The number of rows the stay gets in tagihanhis and in tagihanharianhis.
            int lines, daily;
        } stays[] = {
            {"A", -5, 3, 2},   {"K1", 1, 2, 1},        {"B", 0, 1, 1},   {"X", -2, 2, 1},
            {"ND", {}, 1, 0},  {"X", 3, 0, 0},         {"C-CASE", -1, 0, 0}, {nullptr, -1, 1, 1},
            {"E", -7, 0, 0},   {"K2", 10, 1, 0},       {"F", -3, 2, 1},
        };
        for (const auto &s : stays) {
            exec(QStringLiteral("INSERT INTO tamuhis (notamu, nama, Tanggal_CO) VALUES (?, 'Tamu', ?)"),
                 {text(s.notamu), s.out ? day(*s.out) : none()});
            for (int i = 0; i < s.lines; ++i)
                exec(QStringLiteral("INSERT INTO tagihanhis (notamu, nobill, jumlah) VALUES (?, ?, ?)"),
                     {text(s.notamu), QStringLiteral("L%1").arg(i), i});
            for (int i = 0; i < s.daily; ++i)
                exec(QStringLiteral("INSERT INTO tagihanharianhis (notamu, nobill) VALUES (?, ?)"),
                     {text(s.notamu), QStringLiteral("H%1").arg(i)});
        }
        // The lines of C-CASE under another case of its number; lines of no stay.
        for (const char *notamu : {"c-case", "c-Case", "ORPHAN"}) {
            exec(QStringLiteral("INSERT INTO tagihanhis (notamu, nobill) VALUES (?, 'M')"), {text(notamu)});
            exec(QStringLiteral("INSERT INTO tagihanharianhis (notamu, nobill) VALUES (?, 'M')"), {text(notamu)});
        }
        // The reservations share one number, so only the date can part them. Due are -1, 0, -10
        // and -3, four in all; 1, 2 and the one without a date stay.
        for (const std::optional<int> out : std::initializer_list<std::optional<int>>{-1, 1, {}, 0, -10, 2, -3})
            exec(QStringLiteral("INSERT INTO reservasihis (norsv, Tanggal_CO) VALUES ('R', ?)"),
                 {out ? day(*out) : none()});
        transaction.commit();
    }

    // The purge as first described: row by row, each stay's lines by its number.
    void purgeStayByStay()
    {
        platform::Transaction t(db());
        exec(QStringLiteral("DELETE FROM reservasihis WHERE Tanggal_CO <= ?"), {day(0)});
        // The stays are read in full before the first delete, so the deletes cannot disturb the
        // reading.
        const platform::Rows stays =
            platform::queryRows(db(), QStringLiteral("SELECT id, notamu FROM tamuhis WHERE Tanggal_CO <= ? ORDER BY id"),
                                {day(0)});
        for (const QVariantList &stay : stays.data) {
            // Deleting by number reaches beyond the stay itself: purging the first X takes the
            // lines of that number although a later X is kept. For the stay without a number, "=
            // NULL" matches nothing in SQL, so its lines remain, and the batched purge has to keep
            // them too.
            exec(QStringLiteral("DELETE FROM tagihanharianhis WHERE notamu = ?"), {stay.at(1)});
            exec(QStringLiteral("DELETE FROM tagihanhis WHERE notamu = ?"), {stay.at(1)});
            // The stay goes by its id and not by its number, so the later X survives.
            exec(QStringLiteral("DELETE FROM tamuhis WHERE id = ?"), {stay.at(0)});
        }
        t.commit();
    }

    // Every row of the archive and the counters.
    QStringList held() const
    {
        QStringList out;
        // The table name stands at the head of each row's text, so equal rows of different tables
        // cannot be confused. The counters are read as well, because a purge must not change the
        // numbering to come.
        for (const QString &t : Tables + QStringList{QStringLiteral("main.sqlite_sequence")})
            for (const QVariantList &row : platform::queryRows(db(), QStringLiteral("SELECT * FROM ") + t + 
                                                                         QStringLiteral(" ORDER BY rowid")).data) {
                QStringList cells{t};
                // A null gets a mark of its own; toString() would make it look like an empty text.
                for (const QVariant &v : row)
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                out << cells.join(QLatin1Char('|'));
            }
        return out;
    }
};

TEST_F(PurgeBatches, LeaveExactlyWhatTheStayByStayPurgeLeaves)
{
    archive();
    const QStringList before = held();
    purgeStayByStay();
    const QStringList expected = held();
    // Guards the comparison itself: if the plain purge had deleted nothing, a batched purge that
    // does nothing would pass too.
    ASSERT_NE(expected, before);

    // The first number is the size of a batch to start with. The cuts fall between different stays
    // in each case: with two, the first batch is A and B; with three, it also takes X.
    const struct {
        core::PurgePace pace;
        const char *what;
    } paces[] = {
        {{1, 0, 0}, "one stay a batch"},
        {{2, 0, 0}, "two"},
        {{3, 0, 0}, "three"},
        {{1, 1, 0}, "sized by time"},
        {{}, "as the window runs it"},
    };
    for (const auto &p : paces) {
        archive();
        QList<int> stays, reservations;
        // Each report adds two numbers to the list of its pass, the rows done and the rows in all.
        // The first two entries are thus the first report and the last two the final one.
        core::purgeHistory(db(), D,
                           [&](core::PurgeStage stage, int outer, int outerTotal, int, int) {
                               (stage == core::PurgeStage::Stays ? stays : reservations) << outer << outerTotal;
                           },
                           p.pace);
        EXPECT_EQ(held(), expected) << p.what;
        // Each pass counts from nothing to all its rows.
        EXPECT_EQ(stays.mid(0, 2), (QList<int>{0, 7})) << p.what;
        EXPECT_EQ(stays.mid(stays.size() - 2), (QList<int>{7, 7})) << p.what;
        EXPECT_EQ(reservations.mid(reservations.size() - 2), (QList<int>{4, 4})) << p.what;
    }

    // Each batch finds its rows by index, never by reading a whole table.
    archive();
    // Run without a progress function, which purgeHistory has to accept, and in batches of two, so
    // that statements for later batches are watched as well as those for the first.
    const QStringList reads = testsupport::wholeTableReads(db(), Tables, [&] { core::purgeHistory(db(), D, {}, {2, 0, 0}); });
    EXPECT_TRUE(reads.isEmpty()) << qPrintable(reads.join(QLatin1Char('\n')));
}

TEST_F(PurgeBatches, AFailedBatchKeepsItsStaysWithTheirLines)
{
    archive();
    // Only lines of X are refused. With one stay a batch in the order of their ids, A and B are
    // committed before X is reached.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tagihanhis WHEN OLD.notamu = 'X' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const auto count = [&](const char *table, const char *notamu) {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE notamu = ?")
                                             .arg(QLatin1String(table)), {QString::fromLatin1(notamu)})
            .toInt();
    };
    EXPECT_THROW(core::purgeHistory(db(), D, {}, {1, 0, 0}), platform::DbError);
    // A and B went before X's batch failed; X and the stays after it are whole.
    EXPECT_EQ(count("tamuhis", "A") + count("tagihanhis", "A") + count("tagihanharianhis", "A"), 0);
    EXPECT_EQ(count("tamuhis", "B") + count("tagihanhis", "B"), 0);
    // Two stays bear the number X, the one due and the one kept; both remain, with the two lines
    // and the one daily charge.
    EXPECT_EQ(count("tamuhis", "X"), 2);
    EXPECT_EQ(count("tagihanhis", "X"), 2);
    EXPECT_EQ(count("tagihanharianhis", "X"), 1);
    // F comes after X and was never reached: one stay, two lines and one daily charge make 4.
    EXPECT_EQ(count("tamuhis", "F") + count("tagihanhis", "F") + count("tagihanharianhis", "F"), 4);
}

TEST_F(PurgeBatches, ACrashLeavesEveryStayWhole)
{
    archive();
    const QString hotel = db().databaseName();
    // The expected state is worked out first and the archive then filled anew; the reset counters
    // make this second filling comparable with the first.
    purgeStayByStay();
    const QStringList expected = held();
    archive();
    const QStringList whole = held();
    // Taken while the archive is full, so that putBack() returns to this state.
    const testsupport::SavedFiles files({hotel});
    // Per stay number: its stays, lines and daily charges.
    const auto perStay = [&] {
        QMap<QString, QList<int>> out;
        // X is left out because a kept stay shares its number: after its batch the stay would
        // still be counted while its lines were gone, which is neither whole nor gone.
        for (const char *notamu : {"A", "B", "C-CASE", "F", "K1", "ND"})
            for (const QString &t : {QStringLiteral("tamuhis"), QStringLiteral("tagihanhis"), QStringLiteral("tagihanharianhis")})
                out[QString::fromLatin1(notamu)]
                    << platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE notamu = ?"),
                                           {QString::fromLatin1(notamu)})
                           .toInt();
        return out;
    };
    const QMap<QString, QList<int>> stays = perStay();
    // The three functions put the files back, do the work and check what is left. The work uses a
    // connection made for the child process, since an SQLite connection must not be carried across
    // a fork. With four stays a batch the seven take two, so a kill can also fall between commits.
    testsupport::killAtEveryStep(
        [&] { files.putBack(); },
        [&] { core::purgeHistory(testsupport::childConnection(hotel), D, {}, {4, 0, 0}); },
        [&](int step, bool killed) {
            SCOPED_TRACE(step);
            const QMap<QString, QList<int>> now = perStay();
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                // Either all three counts are 0 or they equal those before the purge. For A that
                // means 0, 0, 0 or 1, 3, 2; anything between is a stay torn from its lines.
                const bool gone = it.value() == QList<int>(3, 0);
                EXPECT_TRUE(gone || it.value() == stays.value(it.key())) << qPrintable(it.key());
            }
            // Each batch is its own commit: a run has done its work from
            // the first one on, and the whole of it only when it finished.
            const QStringList rows = held();
            if (!killed) {
                // Only a run that was not killed has to reach the full result; a killed one may
                // stop after any batch.
                EXPECT_EQ(rows, expected);
            }
            return rows != whole;
        });
}

TEST_F(PurgeBatches, AnotherDeskSavesWhileThePurgeRuns)
{
    archive();
    const QString hotel = db().databaseName();
    // The promise tells the purge's thread that the desk has opened its connection, and the future
    // brings back whether the save succeeded. The promise is captured by reference, so the thread
    // has to be joined before it goes out of scope.
    std::promise<void> trying;
    std::future<bool> saved;
    std::thread desk;
    core::purgeHistory(
        db(), D,
        [&](core::PurgeStage stage, int outer, int outerTotal, int, int) {
            if (stage != core::PurgeStage::Stays || outer == 0)
                return;
            if (!desk.joinable()) {
                // After the first batch: another desk starts a save and the purge goes on.
                std::promise<bool> result;
                saved = result.get_future();
                // A promise can only be moved, so it is moved into the thread's function, which
                // must be mutable to set it.
                desk = std::thread([&trying, hotel, result = std::move(result)]() mutable {
                    // A connection of the desk's thread, waiting for a lock
                    // as long as the program does; a save as the program's
                    // transactions make it.
                    const QString name = QStringLiteral("desk");
                    bool ok = false;
                    {
                        // Made within the thread that uses it, as Qt allows a connection to be
                        // used only from its own thread.
                        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                        other.setDatabaseName(hotel);
                        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(platform::busyWaitMs()));
                        const bool open = other.open();
                        // Set whether or not the open succeeded; otherwise the purge's thread
                        // would wait here for ever.
                        trying.set_value();
                        if (open) {
                            QSqlQuery q(other);
                            ok = q.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                                 q.exec(QStringLiteral("INSERT INTO reservasihis (norsv) VALUES ('DESK')")) &&
                                 q.exec(QStringLiteral("COMMIT"));
                        }
                        other.close();
                    }
                    // Only after the block has ended the handle and the query, as with the helpers
                    // of the window tests.
                    QSqlDatabase::removeDatabase(name);
                    result.set_value(ok);
                });
                trying.get_future().wait();
            } else if (outer == outerTotal) {
                // The last batch waits for the desk: had the purge held the
                // file all along, the desk could not have saved by now.
                desk.join();
            }
        },
        {1, 0, 120});
    // Destroying a std::thread that is still joinable ends the program, so the thread is joined
    // here if no report has done so.
    if (desk.joinable())
        desk.join();
    ASSERT_TRUE(saved.valid());
    EXPECT_TRUE(saved.get());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM reservasihis WHERE norsv = 'DESK'")).toInt(), 1);
}

// A batch that waited for the file (a report's read step holding it at the
// commit, three times the batch's aim) is not taken for a slow one: the
// next batch still grows (its own statements and commit well under the
// aim, even on a busy machine).
TEST_F(PurgeBatches, AWaitForTheFileNeverShrinksTheNextBatch)
{
    archive();
    const QString hotel = db().databaseName();
    pid_t reader = -1;
    QList<int> done;
    core::purgeHistory(
        db(), D,
        [&](core::PurgeStage stage, int outer, int, int, int) {
            if (stage != core::PurgeStage::Stays)
                return;
            // The same count can be reported several times within a batch, so only changes are
            // kept. The list then reads 0, 2 and so on, and the difference of two neighbours is
            // the size of a batch.
            if (done.isEmpty() || done.last() != outer)
                done << outer; // where each batch begins
            if (reader >= 0)
                return;
            // Another desk's read step, held while the first batch commits.
            int held[2];
            ASSERT_EQ(::pipe(held), 0);
            reader = testsupport::forkAlone();
            if (reader == 0) {
                // The child opens a connection of its own. BEGIN alone takes no lock in SQLite;
                // the first row read does, and it is held until the COMMIT.
                QSqlQuery q(testsupport::childConnection(hotel));
                const bool ok = q.exec(QStringLiteral("BEGIN")) && q.exec(QStringLiteral("SELECT COUNT(*) FROM tamuhis")) &&
                                q.next();
                // The byte goes out once the lock is held, or as '0' if the reading failed. The
                // parent waits for it, so the first batch cannot commit before the reader is in
                // place.
                const char c = ok ? '1' : '0';
                (void)!::write(held[1], &c, 1);
                ::usleep(900 * 1000);
                // The child leaves by _exit, so it runs none of the parent's destructors or the
                // rest of the tests.
                q.exec(QStringLiteral("COMMIT"));
                ::_exit(0);
            }
            char c = 0;
            ASSERT_EQ(::read(held[0], &c, 1), 1);
            ::close(held[0]);
            ::close(held[1]);
            ASSERT_EQ(c, '1');
        },
        {2, 300, 0});
    // Collects the ended child, so that no finished process is left behind for the tests that
    // follow.
    if (reader > 0)
        ::waitpid(reader, nullptr, 0);
    ASSERT_GE(done.size(), 3);
    EXPECT_EQ(done.at(1), 2);
    // The first batch took 2 stays, so the second has to take 3 or more. Had the 900 ms of waiting
    // counted against the aim of 300 ms, it would have become smaller.
    EXPECT_GT(done.at(2) - done.at(1), 2) << "batches after the wait: " << done.size() - 2;
}

// A batch holds the file through its commit too: one whose commit is slow
// (a busy disk flushing the journal and the pages) is a slow batch, and the
// next one is smaller, though its statements were quick.
TEST_F(PurgeBatches, ASlowCommitShrinksTheNextBatch)
{
    archive();
    sqlite3 *handle = platform::sqliteHandle(db());
    ASSERT_TRUE(handle);
    bool slow = false;
    // SQLite calls the hook within each commit on this connection, so a delay here makes the
    // commit slow and leaves the statements quick.
    sqlite3_commit_hook(
        handle,
        [](void *slowCommits) {
            if (*static_cast<bool *>(slowCommits))
                QThread::msleep(300);
            // Zero lets the commit go on; any other value would turn it into a rollback.
            return 0;
        },
        &slow);
    QList<int> done;
    core::purgeHistory(
        db(), D,
        [&](core::PurgeStage stage, int outer, int, int, int) {
            // Only commits in the stays pass are slowed. The flag is set from the progress report,
            // which comes before the batch it is meant for.
            slow = stage == core::PurgeStage::Stays;
            if (slow && (done.isEmpty() || done.last() != outer))
                done << outer; // where each batch begins
        },
        {2, 100, 0});
    // The hook holds the address of a local variable, so it is taken off before the test ends and
    // the connection is used again.
    sqlite3_commit_hook(handle, nullptr, nullptr);
    ASSERT_GE(done.size(), 3);
    EXPECT_EQ(done.at(1), 2);
    // The first batch takes 2 stays and its commit sleeps 300 ms against an aim of 100 ms, so the
    // next one takes a single stay, the smallest batch that still moves on.
    EXPECT_EQ(done.at(2) - done.at(1), 1) << "a quarter of the first, not four times it";
}

TEST_F(Purge, BackupEnablesCompressBeforeAnyCopy)
{
    // A purge with nothing due is the quickest way to a disabled Command1.
    auto *w = run(D.addDays(-30));
    ASSERT_FALSE(w->Command1->isEnabled());
    w->CmdSimpan3->click();
    // Opening the backup window is enough to enable the button again; no copy has been made at
    // this point. The window opens with its save button shown, as after a hand-over with true.
    EXPECT_TRUE(w->Command1->isEnabled());
    auto *copy = testsupport::find<core::Optimasi2>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->CmdSimpan3->isVisibleTo(copy));
}

} // namespace
