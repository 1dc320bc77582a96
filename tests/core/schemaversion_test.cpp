// The hotel and accounting files carry their layout's version: an older
// file is upgraded as it opens, a newer one is refused untouched.
#include "core/connection.h"
#include "core/schemaversion.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/locationfile.h"
#include "support/fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

using core::SchemaKind;

// Old files are not kept as test data. A test copies a file of the current layout and winds it
// back with SQL, undoing what the later steps added, then lets the program open the copy.
class SchemaVersions : public testsupport::HotelTest {
protected:
    // A copy of a built file, changed by the given statements on a
    // connection of its own, then named by the location file.
    QString olderCopy(const QString &from, const QString &locationFile, const QStringList &statements)
    {
        // Statements run on the copy alone, so the built file stays current and can be the
        // starting point for the next case.
        const QString copy = file(QStringLiteral("copy-") + from);
        // QFile::copy does not overwrite. A caller that copies the same file again has to remove
        // the earlier copy first.
        EXPECT_TRUE(QFile::copy(file(from), copy));
        {
            // A separate connection name keeps this apart from the program's own connections.
            EXPECT_TRUE(core::openDatabase(QStringLiteral("spoil"), copy) == core::OpenResult::Opened);
            // The `false` asks for the connection as it stands instead of opening it; openDatabase
            // has already done that. The handle lives inside the block, so it is gone before the
            // connection is removed.
            const QSqlDatabase spoil = QSqlDatabase::database(QStringLiteral("spoil"), false);
            for (const QString &s : statements)
                platform::execSql(spoil, s);
        }
        // Closing here releases the file, so the program later opens it with no second connection
        // on it and a digest reads it at rest.
        QSqlDatabase::database(QStringLiteral("spoil"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
        // The program finds its database through the location file, so its next open leads to the
        // copy.
        EXPECT_TRUE(platform::writeLocationFile(file(locationFile), copy));
        return copy;
    }
    // Looks in SQLite's own catalogue. Index names are unique within a database, so the count is 1
    // or 0.
    static bool hasIndex(const QSqlDatabase &db, const char *name)
    {
        return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                   {QString::fromLatin1(name)})
                   .toInt()
               == 1;
    }
    // Hashes the whole content, so two equal digests mean that no byte of the file changed.
    static QByteArray digest(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

TEST_F(SchemaVersions, TheBuiltFilesAreAtTheCurrentVersion)
{
    EXPECT_EQ(core::schemaVersion(db()), core::HotelSchemaVersion);
    // On a file already at the current version, an upgrade reports Current rather than an upgrade
    // or a refusal.
    EXPECT_EQ(core::upgradeSchema(db(), SchemaKind::Hotel), core::SchemaCheck::Current);
    EXPECT_EQ(core::schemaVersion(core::backOfficeDb()), core::AccountingSchemaVersion);
    useSampleHotel();
    EXPECT_EQ(core::schemaVersion(db()), core::HotelSchemaVersion);
}

TEST_F(SchemaVersions, AnOlderHotelFileOpensUpgradedStepByStep)
{
    // Column positions as an earlier version gave them, with s9 left open. With 9072 the set
    // counts as shipped and is moved on to the current one; with 9100 it counts as the site's own
    // and all nine values have to stay.
    const QString firstColumns = QStringLiteral(
        "UPDATE SetupKartu SET s1 = '72', s2 = '432', s3 = '1656', s4 = '2592', s5 = '4536', s6 = '6048', "
        "s7 = '7560', s8 = '8352', s9 = '%1'");
    // The set a version 8 file carries: 9504 in s9 makes it the shipped one, 9400 a site's own.
    const QString secondColumns = QStringLiteral(
        "UPDATE SetupKartu SET s1 = '0', s2 = '432', s3 = '1440', s4 = '2880', s5 = '3600', s6 = '6480', "
        "s7 = '7632', s8 = '9216', s9 = '%1'");
    // The set a version 18 file carries: 8640 is the shipped s9, 8700 a site's own.
    const QString thirdColumns = QStringLiteral(
        "UPDATE SetupKartu SET s1 = '0', s2 = '432', s3 = '1368', s4 = '2664', s5 = '3312', s6 = '5040', "
        "s7 = '6624', s8 = '8208', s9 = '%1'");
    // The set a version 20 file carries: 9288 is the shipped s9, 9300 a site's own. The current
    // set also ends in 9288, so s9 alone does not tell the two apart; s6 and s7 differ.
    const QString fourthColumns = QStringLiteral(
        "UPDATE SetupKartu SET s1 = '0', s2 = '432', s3 = '1368', s4 = '2664', s5 = '3960', s6 = '5688', "
        "s7 = '7272', s8 = '8856', s9 = '%1'");
    // The title position follows the same rule: the shipped 6768 becomes 7056, while a site's 6000
    // is kept.
    const QString titleAt = QStringLiteral("UPDATE header SET ye = %1 WHERE keterangan = 'judul'");
    // `undo` winds the copy back; the members after it are what the file must hold once it is
    // upgraded. Their defaults are the current values, so a case spells them out where a site's
    // own setting has to survive. They are filled by position, so a case that sets `lastLine` has
    // to repeat `columns` and `title` first.
    const struct {
        const char *what;
        QStringList undo;
        QString columns = QStringLiteral("0 432 1368 2664 3960 6048 7416 8856 9288");
        int title = 7056;
        // A shipped 40 becomes 39 and a site's own 36 stays. With the margin MA changed to '720'
        // the 40 stays too, so this value is tied to the margins and cannot be judged alone.
        int lastLine = 39;
    } cases[] = {
        {"previous version", {QStringLiteral("UPDATE schema_version SET version = 1"), QStringLiteral("DROP INDEX kamar_nomor")}},
        {"before versions", {QStringLiteral("DROP TABLE schema_version"), QStringLiteral("DROP INDEX kamar_nomor")}},
        // A step that ran before its version was raised runs again safely.
        {"step done, version not raised", {QStringLiteral("UPDATE schema_version SET version = 1")}},
        {"before the Y8 hotel code", {QStringLiteral("UPDATE schema_version SET version = 3"),
                                      QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'eguardy8'")}},
        {"before the list indexes", {QStringLiteral("UPDATE schema_version SET version = 4"),
                                     QStringLiteral("DROP INDEX tamu_status"), QStringLiteral("DROP INDEX tagihan_notagihan"),
                                     QStringLiteral("DROP INDEX reservasi_tanggal_CI")}},
        {"before the booking-date index", {QStringLiteral("UPDATE schema_version SET version = 5"),
                                           QStringLiteral("DROP INDEX reservasi_tanggal_rs")}},
        {"card columns as first given", {QStringLiteral("UPDATE schema_version SET version = 6"), firstColumns.arg(9072)}},
        {"a site's own card columns",
         {QStringLiteral("UPDATE schema_version SET version = 6"), firstColumns.arg(9100)},
         QStringLiteral("72 432 1656 2592 4536 6048 7560 8352 9100")},
        {"columns and title as shipped before",
         {QStringLiteral("UPDATE schema_version SET version = 8"), secondColumns.arg(9504), titleAt.arg(6768)}},
        {"a site's own columns and title",
         {QStringLiteral("UPDATE schema_version SET version = 8"), secondColumns.arg(9400), titleAt.arg(6000)},
         QStringLiteral("0 432 1440 2880 3600 6480 7632 9216 9400"),
         6000},
        {"columns as shipped before the wide code",
         {QStringLiteral("UPDATE schema_version SET version = 18"), thirdColumns.arg(8640)}},
        {"a site's own columns before the wide code",
         {QStringLiteral("UPDATE schema_version SET version = 18"), thirdColumns.arg(8700)},
         QStringLiteral("0 432 1368 2664 3312 5040 6624 8208 8700")},
        {"columns as shipped before the wide remark",
         {QStringLiteral("UPDATE schema_version SET version = 20"), fourthColumns.arg(9288)}},
        {"a site's own columns before the wide remark",
         {QStringLiteral("UPDATE schema_version SET version = 20"), fourthColumns.arg(9300)},
         QStringLiteral("0 432 1368 2664 3960 5688 7272 8856 9300")},
        {"last card line as shipped before the closing block",
         {QStringLiteral("UPDATE schema_version SET version = 21"),
          QStringLiteral("UPDATE tambahan2 SET nilai = 40 WHERE kode = 'ba'")}},
        {"a site's own last card line",
         {QStringLiteral("UPDATE schema_version SET version = 21"),
          QStringLiteral("UPDATE tambahan2 SET nilai = 36 WHERE kode = 'ba'")},
         QStringLiteral("0 432 1368 2664 3960 6048 7416 8856 9288"),
         7056,
         36},
        {"a site's own margins and the shipped last card line",
         {QStringLiteral("UPDATE schema_version SET version = 21"),
          QStringLiteral("UPDATE tambahan2 SET nilai = 40 WHERE kode = 'ba'"),
          QStringLiteral("UPDATE SetupKartu SET MA = '720'")},
         QStringLiteral("0 432 1368 2664 3960 6048 7416 8856 9288"),
         7056,
         40},
        {"before the grouped history indexes",
         {QStringLiteral("UPDATE schema_version SET version = 14"), QStringLiteral("DROP INDEX reservasihis_kota_report"),
          QStringLiteral("DROP INDEX tamuhis_Tanggal_CO_report"), QStringLiteral("DROP INDEX tagihanhis_dept_report")}},
        {"before the account-bill, feedback and cashier indexes",
         {QStringLiteral("UPDATE schema_version SET version = 17"), QStringLiteral("DROP INDEX tagihanhis_account_bill"),
          QStringLiteral("DROP INDEX tamuhis_feedback"), QStringLiteral("DROP INDEX tagihanhis_cashier_report")}},
    };
    // Every case is held to the complete result, not just to its own step, so a step that spoils
    // the work of another shows up as well.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the program's connections let go of the previous copy, the copy is
        // deleted so that a new one can be made, and then the program opens the file that was
        // wound back.
        core::closeDatabases();
        // In the first round there is nothing to delete, so the result is not checked.
        QFile::remove(file(QStringLiteral("copy-data.db")));
        olderCopy(QStringLiteral("data.db"), QStringLiteral("Lokasi.txt"), c.undo);
        core::OpenHotelDatabase();
        // An upgrade runs silently; a message is reserved for files that cannot be used.
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(core::schemaVersion(db()), core::HotelSchemaVersion);
        // The version has to stay a single row, whether a step raised an existing one or the table
        // was dropped and had to be made again.
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(), 1);
        EXPECT_TRUE(hasIndex(db(), "kamar_nomor"));
        for (const char *index : {"tamu_status", "tagihan_notagihan", "reservasi_tanggal_CI", "reservasi_tanggal_rs",
                                  "reservasihis_kota_report", "tamuhis_Tanggal_CO_report", "tagihanhis_dept_report",
                                  "tagihanhis_account_bill", "tamuhis_feedback",
                                  "tagihanhis_cashier_report"})
            EXPECT_TRUE(hasIndex(db(), index)) << index;
        // Joins the nine columns into one string for a single comparison. In SQL, joining with a
        // NULL gives NULL, so one missing column also fails the check.
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT s1 || ' ' || s2 || ' ' || s3 || ' ' || s4 || ' ' || "
                                                           "s5 || ' ' || s6 || ' ' || s7 || ' ' || s8 || ' ' || s9 "
                                                           "FROM SetupKartu WHERE kode = '1'"))
                      .toString(),
                  c.columns);
        // `ex` has to be 0 in every case; `ye` is the part that differs from site to site.
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT ex || ' ' || ye FROM header WHERE keterangan = 'judul'"))
                      .toString(),
                  QStringLiteral("0 %1").arg(c.title));
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT nilai FROM tambahan2 WHERE kode = 'ba'")).toInt(),
                  c.lastLine);
        // The rows stay.
        EXPECT_GT(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tambahan2")).toInt(), 0);
        // The site enters its own Y8 code: the row comes once and empty.
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) || '/' || COUNT(nilai2) FROM tambahan2 "
                                                           "WHERE kode = 'eguardy8'"))
                      .toString(),
                  QStringLiteral("1/0"));
    }
}

// The program's connection to the accounting file takes the file's schema
// step, then only reads: the accounting outbox alone writes the file.
TEST_F(SchemaVersions, TheAccountingConnectionReadsOnlyOnceItsFileIsUpgraded)
{
    // Closing first makes backOfficeDb open the file anew, through the location file that
    // olderCopy writes next.
    core::closeDatabases();
    // Without its version table the file passes for one from before versions were kept, so opening
    // it has to write to it before the connection becomes read-only.
    olderCopy(QStringLiteral("bohotel.db"), QStringLiteral("Lokasi2.txt"), {QStringLiteral("DROP TABLE schema_version")});
    const QSqlDatabase accounting = core::backOfficeDb();
    EXPECT_EQ(core::schemaVersion(accounting), core::AccountingSchemaVersion);
    const QString accounts = QStringLiteral("SELECT COUNT(*) FROM coa");
    const int before = platform::scalarSql(accounting, accounts).toInt();
    // The table must have rows to begin with, or an unchanged count after the refused delete would
    // prove nothing.
    EXPECT_GT(before, 0);
    // A write has to fail loudly with DbError; the count that follows shows that nothing was
    // deleted before the failure.
    EXPECT_THROW(platform::execSql(accounting, QStringLiteral("DELETE FROM coa")), platform::DbError);
    EXPECT_EQ(platform::scalarSql(accounting, accounts).toInt(), before);
}

TEST_F(SchemaVersions, ANewerFileIsRefusedWithTheMessageAndLeftUntouched)
{
    const struct {
        const char *from, *location;
        // The program's own function for opening this file, called through a pointer so that both
        // files go through the same checks.
        void (*open)();
        // The highest version the program understands for this file; the copy is marked one above
        // it, the smallest step that has to be refused.
        int known;
    } cases[] = {
        {"data.db", "Lokasi.txt", core::OpenHotelDatabase, core::HotelSchemaVersion},
        {"bohotel.db", "Lokasi2.txt", core::OpenBackOfficeDatabase, core::AccountingSchemaVersion},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        core::closeDatabases();
        // Drops the messages of the round before, so that the count of one below belongs to this
        // file alone.
        messages.clear();
        const QString copy =
            olderCopy(QString::fromLatin1(c.from), QString::fromLatin1(c.location),
                      {QStringLiteral("UPDATE schema_version SET version = %1").arg(c.known + 1)});
        // Taken after olderCopy has closed its connection and before the program opens the file,
        // so any difference later would come from the refused open.
        const QByteArray before = digest(copy);
        // Refusing the file ends the program, which reaches the test as a ProgramEnded exception.
        EXPECT_THROW(c.open(), platform::ProgramEnded);
        ASSERT_EQ(messages.shown.size(), 1u);
        // The text names the file by its canonical path, then the version found in it, then the
        // version the program knows. Swapping the two numbers would fail here.
        EXPECT_EQ(messages.last().text, core::newerSchemaText(QFileInfo(copy).canonicalFilePath(), c.known + 1, c.known));
        EXPECT_EQ(digest(copy), before);
    }
}

} // namespace
