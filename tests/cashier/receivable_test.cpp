// A receivable payment: the receivable in the accounting file and the folio
// line in the hotel file, as one outcome.
#include "cashier/folioposting.h"
#include "cashier/receivable.h"
#include "cashier/registration.h"
#include "cashier/tagihan.h"

#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "handoffs/tagihan.h"
#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/messages.h"
#include "platform/locationfile.h"
#include "platform/queries.h"
#include "platform/programfolder.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "records/stays.h"
#include "support/bothfiles.h"
#include "support/heldbetween.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/workstation.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

using cashier::FolioEntry;
using cashier::PostFolioEntry;
using cashier::PostingOutcome;
using foliotest::money;
using platform::Money;
using platform::windows;

namespace {

const QString Folio = QStringLiteral("TG01250001");
const QString Stay = QStringLiteral("CI01250001");
// Has 26 letters, more than the receivable's description keeps of a guest name, so the cut can be
// seen in the stored text.
const QString Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// One name for the test's connection to the accounting file, shared by accounting() and
// onAccounting(). Tests that copy, overwrite or hash that file remove it first where an open
// connection would get in the way.
const QString Checker = QStringLiteral("receivable-test-check");

// Gives each test a stay whose partner leads to customer C001, codes that raise a receivable, and
// helpers that look at both files from outside the posting. The posting itself runs on db(), while
// the accounting file is read through a separate connection, so what the helpers see there is what
// was committed.
class ReceivablePosting : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // Two codes of different length: CITYLEDGER is too long for the receivable's reference and
        // gets cut, CL01 fits whole. A second code also tells a later posting apart from an
        // earlier one.
        for (const char *kode : {"CITYLEDGER", "CL01"})
            testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(kode), .keterangan = "CITY LEDGER",
                                                  .jenis = "-", .perkiraan = "1121", .deskripsi = "PIUTANG USAHA",
                                                  .tax = "Y", .service = "Y", .aktif = "Y", .kas = "Y", .include = "N",
                                                  .piutang = "Y", .pos = "N", .lock = "N", .pendapatan = "N",
                                                  .paket = "S", .Type = "-", .travel = "PBLS", .nilai = 0, .ntax = 0,
                                                  .nservice = 0, .urut = "-"});
        testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "AG01", .nama = "Agent", .kodepel = "C001"});
        records::Stay s;
        s.nokamar = QStringLiteral("101");
        s.notamu = Stay;
        s.nama = Letters;
        s.tanggal_CI = QDate(2024, 3, 14);
        s.Tanggal_CO = QDate(2024, 3, 17);
        s.notagihan = Folio;
        s.idtravel = QStringLiteral("AG01");
        s.segmen = QStringLiteral("-");
        records::addStay(db(), s);
    }
    void TearDown() override
    {
        // accounting() reuses a connection that already exists under this name. Left in place, it
        // would let the next set-up read through a connection opened on the previous file.
        QSqlDatabase::removeDatabase(Checker);
        HotelTest::TearDown();
    }

    QString accountingPath() const { return file(QStringLiteral("bohotel.db")); }

    // The amounts are chosen so that the two files can be told apart: the receivable is for
    // 750000, the folio line for 750000 + 82500 + 75000 = 907500. The expected number EX0324070001
    // matches March 2024, cashier 07 and a first count of 1.
    FolioEntry entry(const char *kode = "CITYLEDGER") const
    {
        FolioEntry e;
        e.kode = QString::fromLatin1(kode);
        e.dept = e.kode;
        e.keterangan = QStringLiteral("101 City ledger");
        e.jumlah = money("750000");
        e.tax = money("82500");
        e.service = money("75000");
        e.room = QStringLiteral("101");
        e.notamu = Stay;
        e.notagihan = Folio;
        e.tanggal = QDate(2024, 3, 15);
        e.jam = QTime(10, 0, 0);
        e.kasir = QStringLiteral("07");
        e.accountingFile = accountingPath();
        return e;
    }

    // Reads the accounting file on a connection of the test's own.
    platform::Rows accounting(const QString &sql) const
    {
        // Opens the connection on first use and keeps it for later calls, so a test that replaces
        // the file has to remove Checker before it reads again.
        if (!QSqlDatabase::contains(Checker)) {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Checker);
            a.setDatabaseName(accountingPath());
            EXPECT_TRUE(a.open());
        }
        return platform::queryRows(QSqlDatabase::database(Checker), sql);
    }
    void onAccounting(const QString &sql) const
    {
        // Run for its side effect: accounting() opens the Checker connection if there is none, and
        // the next line needs it open.
        accounting(QStringLiteral("SELECT 1"));
        platform::execSql(QSqlDatabase::database(Checker), sql);
    }
    int accountingCount(const char *table) const
    {
        return accounting(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table))
            .value(0, 0).toInt();
    }
    QString customerStatus() const
    {
        // Reads 'b' before a posting and 'p' once the receivable is written. A null status comes
        // back as an empty string here, so a test that cares about null has to ask the row itself.
        return accounting(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).value(0, 0).toString();
    }
    int lineCount() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan")).toInt();
    }
    qint64 counter(const char *column) const
    {
        // A missing row and a null column both give 0, so "no number used yet" reads the same
        // whether or not the cashier has a row.
        return platform::scalarSql(db(), QStringLiteral("SELECT COALESCE(MAX(") + QString::fromLatin1(column) +
                                             QStringLiteral("), 0) FROM hitung WHERE user_id = '07'"))
            .toLongLong();
    }
    QByteArray fileHash(const QString &path) const
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Nothing of a posting in either file.
    void expectNothingWritten(const char *what) const
    {
        // Holds only in a test that has posted nothing before and has left C001 at its starting
        // status 'b'. The counters are checked too, because a number used up by a refused posting
        // would leave a gap.
        EXPECT_EQ(lineCount(), 0) << what;
        EXPECT_EQ(counter("bl"), 0) << what;
        EXPECT_EQ(counter("ex"), 0) << what;
        EXPECT_EQ(accountingCount("piutang"), 0) << what;
        EXPECT_EQ(accountingCount("dtrpiutang"), 0) << what;
        EXPECT_EQ(customerStatus(), QStringLiteral("b")) << what;
    }
    // Makes the next commit of the hotel connection fail: a folio line
    // leaves a row whose deferred reference is only checked at COMMIT.
    void failHotelCommit() const
    {
        // The trigger adds a child row pointing at parent 1, which does not exist. As the
        // reference is deferred, the insert itself succeeds and the error comes at COMMIT, after
        // the posting has done its other hotel writes. This needs foreign keys to be enforced on
        // the connection, as SQLite ignores references otherwise.
        platform::execSql(db(), QStringLiteral("CREATE TABLE fault_parent (id INTEGER PRIMARY KEY)"));
        platform::execSql(db(), QStringLiteral("CREATE TABLE fault_child (parent INTEGER REFERENCES fault_parent (id) "
                                               "DEFERRABLE INITIALLY DEFERRED)"));
        platform::execSql(db(), QStringLiteral("CREATE TRIGGER fault_commit AFTER INSERT ON tagihan "
                                               "BEGIN INSERT INTO fault_child VALUES (1); END"));
    }
};

} // namespace

// Damage that comes after the session's check passed, with nothing
// pending: the next posting still reads the index entries around its own
// number and is refused with the file named, nothing written in either file.
TEST_F(ReceivablePosting, DamageAfterTheCheckPassedRefusesTheNextPosting)
{
    ASSERT_EQ(PostFolioEntry(db(), entry()).outcome, PostingOutcome::Posted);
    // Polls for at most 3000 x 10 ms = 30 seconds until the file is reported as checked. The
    // damage has to come after that, or the check itself would find it.
    for (int i = 0; i < 3000 && !core::accountingFileChecked(accountingPath()); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(core::accountingFileChecked(accountingPath()));
    // With nothing left at selesai = 'N', the next posting has no earlier receivable to write, so
    // its refusal comes from its own look-up.
    ASSERT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                  .toInt(),
              0);
    // The index the look-up by number uses now holds the customers' codes,
    // while the schema says it holds the numbers.
    for (const char *sql : {"DROP INDEX piutang_nomor", "CREATE INDEX piutang_nomor ON piutang (kode_pelanggan)",
                            "PRAGMA writable_schema = ON",
                            "UPDATE sqlite_master SET sql = 'CREATE INDEX piutang_nomor ON piutang (nomor)' "
                            "WHERE name = 'piutang_nomor'",
                            "PRAGMA writable_schema = OFF"})
        onAccounting(QString::fromLatin1(sql));
    // Closes the test's connection, through which the index and the schema text were changed,
    // before the file is hashed.
    QSqlDatabase::removeDatabase(Checker);
    // The first posting has already left a line, numbers and a document, so these checks compare
    // with the state just before the refused call and not with zero.
    const QByteArray before = fileHash(accountingPath());
    const int lines = lineCount();
    const qint64 bl = counter("bl"), ex = counter("ex");
    const int documents = platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi")).toInt();

    // Caught by hand because the text matters as well as the type. ADD_FAILURE covers a call that
    // returns without throwing.
    try {
        PostFolioEntry(db(), entry());
        ADD_FAILURE() << "the posting was not refused";
    } catch (const platform::StatedDbError &e) {
        EXPECT_EQ(e.clerkText(), core::AccountingDamagedText.arg(accountingPath()));
    }
    EXPECT_EQ(fileHash(accountingPath()), before);
    EXPECT_EQ(lineCount(), lines);
    EXPECT_EQ(counter("bl"), bl);
    EXPECT_EQ(counter("ex"), ex);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi")).toInt(), documents);
}

TEST_F(ReceivablePosting, WritesTheReceivableAndThePaymentLine)
{
    // The program's own accounting connection, open and read meanwhile.
    const QSqlDatabase backOffice = core::backOfficeDb();
    // Reads through the program's own accounting connection before the posting; the same
    // connection is read again afterwards and must then see the new row, not an old view of the
    // file.
    EXPECT_EQ(platform::scalarSql(backOffice, QStringLiteral("SELECT COUNT(*) FROM piutang")).toInt(), 0);
    const auto r = PostFolioEntry(db(), entry());
    ASSERT_EQ(r.outcome, PostingOutcome::Posted);
    // The first receivable of cashier 07, so the count at the end is 0001. The folio line gets its
    // own number, BL0324070001, from the other counter.
    EXPECT_EQ(r.receivableNumber, QStringLiteral("EX0324070001"));
    EXPECT_EQ(r.customerCode, QStringLiteral("C001"));

    const platform::Rows piutang = accounting(QStringLiteral(
        "SELECT nomor, kode_pelanggan, no_ref, nama_pelanggan, debet, kredit, sisa, jatuh_tempo, tanggal, Status, "
        "keterangan FROM piutang"));
    ASSERT_EQ(piutang.count(), 1);
    const QVariantList &p = piutang.data.at(0);
    EXPECT_EQ(p.at(0).toString(), QStringLiteral("EX0324070001"));
    EXPECT_EQ(p.at(1).toString(), QStringLiteral("C001"));
    EXPECT_EQ(p.at(2).toString(), QStringLiteral("Auto-FO CITY"));
    EXPECT_EQ(p.at(3).toString(), QStringLiteral("PT NUSANTARA TOUR & TRAVEL"));
    // Debit 750000 less credit 0 leaves 750000 open in sisa. Tax and service are not part of the
    // receivable; they show only in the folio line's total.
    EXPECT_EQ(Money::fromSql(p.at(4)), money("750000"));
    EXPECT_EQ(Money::fromSql(p.at(5)), Money());
    EXPECT_EQ(Money::fromSql(p.at(6)), money("750000"));
    EXPECT_EQ(p.at(7).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(p.at(8).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(p.at(9).toString(), QStringLiteral("b"));
    // "[TG01250001] 101:" takes 17 characters, then 20 of the name's 26 letters follow, so the
    // text ends at T.
    EXPECT_EQ(p.at(10).toString(), QStringLiteral("[TG01250001] 101:ABCDEFGHIJKLMNOPQRST"));

    const platform::Rows dtr = accounting(QStringLiteral(
        "SELECT nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, debet, tanggal FROM dtrpiutang"));
    ASSERT_EQ(dtr.count(), 1);
    // Compares the whole row at once. The amount goes through toSql so that both sides have the
    // form in which money is stored.
    EXPECT_EQ(dtr.data.at(0), (QVariantList{QStringLiteral("EX0324070001"), QStringLiteral("C001"),
                                       QStringLiteral("PT NUSANTARA TOUR & TRAVEL"), QStringLiteral("2024-03-15"),
                                       QStringLiteral("Auto - FO"), QStringLiteral(" Transaksi Kamar: 101"),
                                       money("750000").toSql(), QStringLiteral("2024-03-15")}));
    EXPECT_EQ(customerStatus(), QStringLiteral("p"));
    EXPECT_EQ(counter("ex"), 1);

    const platform::Rows line = platform::queryRows(db(), QStringLiteral("SELECT TOTAL, piutang, nobill FROM tagihan"));
    ASSERT_EQ(line.count(), 1);
    // A payment lowers the folio, so its total is negative: -(750000 + 82500 + 75000) = -907500.
    EXPECT_EQ(Money::fromSql(line.value(0, 0)), -money("907500"));
    EXPECT_EQ(line.data.at(0).at(1).toString(), QStringLiteral("Y"));
    EXPECT_EQ(line.data.at(0).at(2).toString(), QStringLiteral("BL0324070001"));

    // The program's connections are as they were: the accounting file is
    // never attached to the hotel connection, the next write of any
    // window goes to the hotel file, and the accounting connection reads on.
    EXPECT_EQ(core::hotelDb().databaseName(), file(QStringLiteral("data.db")));
    // Column 1 of database_list is the name of each database on the connection. An accounting file
    // still attached would appear as a third name; SQLite lists temp once the connection has used
    // temporary storage.
    QStringList attached;
    for (const QVariantList &row : platform::queryRows(db(), QStringLiteral("PRAGMA database_list")).data)
        attached << row.value(1).toString();
    EXPECT_EQ(attached, QStringList{QStringLiteral("main")} << QStringLiteral("temp"));
    EXPECT_EQ(platform::scalarSql(backOffice, QStringLiteral("SELECT COUNT(*) FROM piutang")).toInt(), 1);
    // A write on the shared connection after the posting shows that no transaction or lock was
    // left behind to stop it.
    platform::execSql(core::hotelDb(), QStringLiteral("UPDATE tamu SET nama = 'Ani' WHERE notamu = ?"), {Stay});
    EXPECT_EQ(accountingCount("piutang"), 1);
}

TEST_F(ReceivablePosting, ReferenceAndDescriptionAreCut)
{
    EXPECT_EQ(cashier::receivableReference(QStringLiteral("CL01")), QStringLiteral("Auto-FO CL01"));
    // "Auto-FO " has 8 characters and 4 of the code follow: CITYLEDGER becomes CITY, while CL01
    // has exactly 4 and stays whole.
    EXPECT_EQ(cashier::receivableReference(QStringLiteral("CITYLEDGER")), QStringLiteral("Auto-FO CITY"));
    EXPECT_EQ(cashier::receivableDescription(Folio, QStringLiteral("101"), QStringLiteral("Ani")),
              QStringLiteral("[TG01250001] 101:Ani"));
    ASSERT_EQ(PostFolioEntry(db(), entry("CL01")).outcome, PostingOutcome::Posted);
    EXPECT_EQ(accounting(QStringLiteral("SELECT no_ref FROM piutang")).value(0, 0).toString(),
              QStringLiteral("Auto-FO CL01"));
}

TEST_F(ReceivablePosting, RefusalsWriteNothingInEitherFile)
{
    struct Case {
        const char *what;
        const char *sql;  // on the hotel file
        const char *path; // in the program folder ("." the folder itself); nullptr none
        PostingOutcome outcome;
    };
    // A blank customer code, an unknown one and a partner not found all count as not linked, but a
    // null code gives Refused. The last three cases leave the hotel data alone and vary only the
    // path.
    const Case cases[] = {
        {"partner without travel row", "UPDATE tamu SET idtravel = 'XX'", "bohotel.db", PostingOutcome::PartnerNotLinked},
        {"blank customer code", "UPDATE travel SET kodepel = '' WHERE kode = 'AG01'", "bohotel.db",
         PostingOutcome::PartnerNotLinked},
        {"unknown customer code", "UPDATE travel SET kodepel = 'C999' WHERE kode = 'AG01'", "bohotel.db",
         PostingOutcome::PartnerNotLinked},
        {"null customer code", "UPDATE travel SET kodepel = NULL WHERE kode = 'AG01'", "bohotel.db",
         PostingOutcome::Refused},
        {"no accounting file named", nullptr, nullptr, PostingOutcome::AccountingMissing},
        {"missing accounting file", nullptr, "gone.db", PostingOutcome::AccountingMissing},
        {"a folder", nullptr, ".", PostingOutcome::AccountingMissing},
    };
    for (const Case &c : cases) {
        // A fresh house per case: the posting opens the accounting file
        // only outside a transaction.
        TearDown();
        // Called by hand inside the test: the first round drops the house the framework made, and
        // the last one made here is left for the framework's own TearDown.
        SetUp();
        // Taken after the set-up and before the posting, since each round has a new file to
        // compare with.
        const QByteArray sample = fileHash(accountingPath());
        if (c.sql)
            platform::execSql(db(), QString::fromLatin1(c.sql));
        FolioEntry e = entry();
        // Null gives an empty path, "." the program folder itself, and any other name a file in
        // that folder. QByteArrayView compares the characters; comparing the bare pointers would
        // not.
        e.accountingFile = !c.path                        ? QString()
                           : QByteArrayView(c.path) == "." ? folder()
                                                           : file(QString::fromLatin1(c.path));
        EXPECT_EQ(PostFolioEntry(db(), e).outcome, c.outcome) << c.what;
        expectNothingWritten(c.what);
        EXPECT_EQ(fileHash(accountingPath()), sample) << c.what;
    }
    // SQLite by default creates a missing file when it opens one, so a refusal that had first
    // opened the path would leave an empty gone.db behind.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("gone.db"))));

    // A file that is there and is no accounting file (noise, or the hotel
    // file named by mistake) is said as damaged, naming it, never as missing.
    for (const char *name : {"data.db", "noise.db"}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        const QString path = file(QString::fromLatin1(name));
        // data.db exists after the set-up and is used as it is, a sound database with the wrong
        // tables. noise.db does not, so it is filled with 4096 bytes of Z, which has no SQLite
        // header at all.
        if (!QFile::exists(path)) {
            QFile noise(path);
            ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
            noise.write(QByteArray(4096, 'Z'));
        }
        FolioEntry e = entry();
        e.accountingFile = path;
        try {
            PostFolioEntry(db(), e);
            ADD_FAILURE() << "posted";
        } catch (const platform::StatedDbError &error) {
            EXPECT_EQ(error.clerkText(), core::AccountingDamagedText.arg(path));
        }
        expectNothingWritten("a file that is no accounting file");
    }
}

// Killed at any write of the posting and started again in any way: the
// receivable is in both files once, or in neither until the retry.
TEST_F(ReceivablePosting, KilledAnywhereAndStartedAnyhowTheReceivableIsInBothFilesOnceOrInNeither)
{
    // The run below works on the two files by path, so the test keeps no connection of its own to
    // the accounting file.
    QSqlDatabase::removeDatabase(Checker);
    const auto count = [](const QSqlDatabase &on, const char *sql) {
        return platform::scalarSql(on, QString::fromLatin1(sql)).toInt();
    };
    // Takes the two files, the posting to run and the counts to look at after each start. The
    // posting uses the connection and path it is handed, not db() and accountingPath().
    testsupport::killPostingAndStart(
        {file(QStringLiteral("data.db")), accountingPath(),
         [&](const QSqlDatabase &hotel, const QString &acc) {
             FolioEntry e = entry();
             e.accountingFile = acc;
             // A refusal is an ordinary return value, so it is turned into an exception; otherwise
             // a run that posted nothing could pass for a finished one.
             if (PostFolioEntry(hotel, e).outcome != PostingOutcome::Posted)
                 throw std::runtime_error("not posted");
         },
         [&](const QSqlDatabase &hotel, const QSqlDatabase &acc) {
             // After one complete posting each of these counts is 1, and before it each is 0. The
             // join also proves that the rows in piutang and dtrpiutang carry the same number,
             // which the separate counts would not show.
             return QList<int>{count(hotel, "SELECT COUNT(*) FROM tagihan WHERE piutang = 'Y'"),
                               count(hotel, "SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'Y'"),
                               count(acc, "SELECT COUNT(*) FROM piutang"),
                               count(acc, "SELECT COUNT(*) FROM dtrpiutang"),
                               count(acc, "SELECT COUNT(*) FROM piutang p JOIN dtrpiutang d ON d.nomor = p.nomor"),
                               count(acc, "SELECT COUNT(*) FROM pelanggan WHERE kode = 'C001' AND Status = 'p'")};
         }});
}

// The accounting write fails after the folio line is saved: the receivable
// waits in the hotel file, the clerk is told, and the next start writes it,
// once, and says so once.
TEST_F(ReceivablePosting, AFailedAccountingWriteLeavesTheReceivablePendingUntilItIsWrittenOnce)
{
    // The trigger refuses the dtrpiutang row. That piutang is empty below shows the accounting
    // rows go in together or not at all.
    onAccounting(QStringLiteral("CREATE TRIGGER fault BEFORE INSERT ON dtrpiutang "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const cashier::PostingResult r = PostFolioEntry(db(), entry());
    // The outcome is still Posted, because the folio line is saved. What did not reach the
    // accounting file is told apart from it, in the outbox part of the result.
    ASSERT_EQ(r.outcome, PostingOutcome::Posted);
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(accountingCount("piutang"), 0);
    EXPECT_EQ(customerStatus(), QStringLiteral("b"));
    ASSERT_EQ(r.outbox.waiting.size(), 1);
    EXPECT_EQ(r.outbox.waiting.at(0).nomor, QStringLiteral("EX0324070001"));
    const QString said = core::outboxText(r.outbox);
    EXPECT_TRUE(said.contains(QStringLiteral("- Piutang EX0324070001 (folio TG01250001, tanggal 15/03/2024, "
                                             "sebesar 750,000.00)")))
        << qPrintable(said);
    // Said in the clerk's words, the driver's text kept to the log.
    EXPECT_TRUE(said.contains(QStringLiteral("  Sebab: File data akuntansi ") + accountingPath() +
                              QStringLiteral(" menolak rincian posting ini.")))
        << qPrintable(said);
    EXPECT_FALSE(said.contains(QStringLiteral("disk full"))) << qPrintable(said);

    onAccounting(QStringLiteral("DROP TRIGGER fault"));
    // The first start writes the waiting receivable and reports it; the second must find nothing
    // to do. The counts of 1 after the loop show that the second start did not write it again.
    for (int start = 0; start < 2; ++start) {
        core::closeDatabases();
        messages.clear();
        core::OpenHotelDatabase();
        if (start == 0) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
            EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Piutang EX0324070001")));
        } else {
            EXPECT_TRUE(messages.shown.empty()); // told once
        }
    }
    EXPECT_EQ(accountingCount("piutang"), 1);
    EXPECT_EQ(accountingCount("dtrpiutang"), 1);
    EXPECT_EQ(customerStatus(), QStringLiteral("p"));
    EXPECT_EQ(lineCount(), 1);
}

TEST_F(ReceivablePosting, AFailedHotelCommitTakesTheReceivableBack)
{
    // Null differs from both 'b' and 'p', so the check at the end can tell a status left untouched
    // from one that was set and then put back to a usual value.
    onAccounting(QStringLiteral("UPDATE pelanggan SET Status = NULL WHERE kode = 'C001'"));
    // A receivable of another customer in the same number series. It must survive, which would
    // fail if the taking back removed more than the posting's own rows.
    onAccounting(QStringLiteral("INSERT INTO piutang (nomor, kode_pelanggan) VALUES ('EX0324079999', 'C002')"));
    failHotelCommit();
    EXPECT_THROW(PostFolioEntry(db(), entry()), platform::DbError);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(counter("ex"), 0);
    EXPECT_EQ(counter("bl"), 0);
    const platform::Rows left = accounting(QStringLiteral("SELECT nomor FROM piutang"));
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.value(0, 0).toString(), QStringLiteral("EX0324079999"));
    EXPECT_EQ(accountingCount("dtrpiutang"), 0);
    // Asks the value itself for null, as customerStatus() would turn null into an empty string.
    EXPECT_TRUE(accounting(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).value(0, 0).isNull());
}

TEST_F(ReceivablePosting, AFailedHotelCommitLeavesNoReceivableEvenWhereNoneCouldBeDeleted)
{
    // Nothing is taken back out of the accounting file: the receivable was
    // never committed without its folio line.
    onAccounting(QStringLiteral("CREATE TRIGGER fault BEFORE DELETE ON piutang "
                                "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    failHotelCommit();
    EXPECT_THROW(PostFolioEntry(db(), entry()), platform::DbError);
    // Had the receivable been committed first and deleted after the failure, the trigger would
    // have stopped the delete and the row would be counted here.
    expectNothingWritten("hotel commit failed");
}

// The back office holds the accounting file: the folio line is saved, the
// receivable waits and is written, once, by the next receivable posting.
TEST_F(ReceivablePosting, AnAccountingFileHeldElsewhereLeavesTheReceivablePendingForTheNextPosting)
{
    testsupport::OtherWorkstation backOffice(accountingPath());
    ASSERT_TRUE(backOffice.isOpen());
    backOffice.holdWrite();
    {
        // Lasts to the end of the block, so the posting gives up on the held file after 20 ms
        // while the later postings wait as usual.
        const testsupport::ShortBusyWait shortWait(20);
        const cashier::PostingResult r = PostFolioEntry(db(), entry());
        ASSERT_EQ(r.outcome, PostingOutcome::Posted);
        // busy tells a file in use from one that refuses the write, and the clerk's text names
        // that cause.
        EXPECT_TRUE(r.outbox.busy);
        ASSERT_EQ(r.outbox.waiting.size(), 1);
        EXPECT_TRUE(core::outboxText(r.outbox).contains(QStringLiteral("sedang dipakai komputer lain")));
    }
    backOffice.release();
    EXPECT_EQ(accountingCount("piutang"), 0);
    // Writes the waiting receivable as well as its own. finished lists the earlier one, waiting
    // must be empty.
    const cashier::PostingResult next = PostFolioEntry(db(), entry("CL01"));
    ASSERT_EQ(next.outcome, PostingOutcome::Posted);
    ASSERT_EQ(next.outbox.finished.size(), 1);
    EXPECT_EQ(next.outbox.finished.at(0).nomor, QStringLiteral("EX0324070001"));
    EXPECT_TRUE(next.outbox.waiting.isEmpty());
    // The second posting got 0002 although 0001 had not yet reached the accounting file: the
    // counter is in the hotel file and moved on with the first folio line. Each row keeps the
    // reference of its own code.
    EXPECT_EQ(accounting(QStringLiteral("SELECT nomor, no_ref FROM piutang ORDER BY nomor")).data,
              (QList<QVariantList>{{QStringLiteral("EX0324070001"), QStringLiteral("Auto-FO CITY")},
                                   {QStringLiteral("EX0324070002"), QStringLiteral("Auto-FO CL01")}}));
}

// A start while the back office holds the accounting file whole opens at
// once (a busy wait of an hour would stop the test); the receivable left
// pending is written by the next posting.
TEST_F(ReceivablePosting, AStartWhileTheAccountingFileIsHeldOpensAtOnce)
{
    testsupport::OtherWorkstation backOffice(accountingPath());
    ASSERT_TRUE(backOffice.isOpen());
    backOffice.holdWrite();
    {
        // Makes one receivable wait: the folio line is saved, but the accounting file cannot be
        // written while it is held.
        const testsupport::ShortBusyWait shortWait(20);
        ASSERT_EQ(PostFolioEntry(db(), entry()).outcome, PostingOutcome::Posted);
    }
    backOffice.release();
    backOffice.holdAll();
    {
        // If the start waited for the held file, it would wait up to this hour, so a start that
        // tries to sit it out shows up as a test that hangs.
        const testsupport::ShortBusyWait hour(3600 * 1000);
        core::closeDatabases();
        messages.clear();
        core::OpenHotelDatabase(); // the start
        EXPECT_TRUE(messages.shown.empty()) << qPrintable(messages.texts().join(QLatin1Char('\n')));
        // The receivable must still be marked as unfinished, as the silent start neither wrote it
        // nor gave it up.
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                      .toInt(),
                  1);
    }
    backOffice.release();
    const cashier::PostingResult next = PostFolioEntry(db(), entry("CL01"));
    ASSERT_EQ(next.outcome, PostingOutcome::Posted);
    ASSERT_EQ(next.outbox.finished.size(), 1);
    // The one that waited and the new one, each written once.
    EXPECT_EQ(accountingCount("piutang"), 2);
}

// A journal beside the hotel file that names a super-journal under a
// folder that is gone, by the name of a file that lies beside it here: the
// start leaves every file whole.
TEST_F(ReceivablePosting, AForeignJournalNamingAGoneFolderLeavesEveryFileWhole)
{
    const QString hotel = file(QStringLiteral("data.db"));
    // The journal will name a file of the same name as one that does lie in the program folder.
    // Each round checks that the start does not confuse the two.
    for (const char *name : {"hotel.db", "bohotel.db"}) {
        SCOPED_TRACE(name);
        core::closeDatabases();
        QSqlDatabase::removeDatabase(Checker);
        QHash<QString, QByteArray> before;
        for (const QString &f : {hotel, file(QStringLiteral("hotel.db")), accountingPath()})
            before.insert(f, fileHash(f));
        // A journal header with its magic, then the super-journal record:
        // its page number, the name, the name's length and checksum, and
        // the magic again (big-endian).
        const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        // The folder gone/ is never made, so the super-journal the record names cannot be found.
        const QByteArray superJournal = QFile::encodeName(file(QStringLiteral("gone/")) + QString::fromLatin1(name));
        // 8 bytes of magic and 504 zeros make 512, a full header sector; the rest of the header,
        // its page count included, is zero, so there are no pages to play back.
        QByteArray journal = magic + QByteArray(504, '\0');
        // Most significant byte first, as the journal format stores its numbers: 262145 becomes 00
        // 04 00 01.
        const auto be = [](quint32 v) {
            QByteArray b(4, '\0');
            for (int i = 0; i < 4; ++i)
                b[i] = char((v >> (24 - 8 * i)) & 0xff);
            return b;
        };
        // SQLite adds up the name's bytes as signed characters, so a byte above 127 counts as
        // negative: 0xC3 adds -61. The sum wraps at 32 bits. With a wrong sum the record would be
        // ignored and the test would prove nothing.
        quint32 sum = 0;
        for (const char c : superJournal)
            sum += quint32(qint32(static_cast<signed char>(c)));
        // The page number is the one that holds the lock byte at 0x40000000, which never carries
        // data: with pages of 4096 bytes, 262144 + 1 = 262145.
        journal += be(0x40000000 / 4096 + 1) + superJournal + be(quint32(superJournal.size())) + be(sum) + magic;
        QFile j(hotel + QStringLiteral("-journal"));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        ASSERT_EQ(j.write(journal), journal.size());
        j.close();

        messages.clear();
        core::OpenHotelDatabase(); // the start
        EXPECT_EQ(core::hotelDatabaseFile(), hotel);
        // Closed before the files are hashed, so that the bytes compared are those the session
        // left behind.
        core::closeDatabases();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            EXPECT_EQ(fileHash(it.key()), it.value()) << qPrintable(it.key());
            EXPECT_TRUE(testsupport::wholeFile(it.key())) << qPrintable(it.key());
        }
        // Clears what may be left of the journal, so that the next round starts with its own.
        QFile::remove(hotel + QStringLiteral("-journal"));
    }
}

// An accounting file whose name ends in a blank, as Lokasi2.txt gives it
// back whole, is posted to.
TEST_F(ReceivablePosting, AnAccountingFileWhoseNameEndsInABlankIsPostedTo)
{
    const QString blank = file(QStringLiteral("bohotel.db "));
    ASSERT_TRUE(QFile::copy(accountingPath(), blank));
    ASSERT_TRUE(platform::writeLocationFile(file(QStringLiteral("Lokasi2.txt")), blank));
    // Checks the way there and back through the location file first; a trimmed blank would lead to
    // bohotel.db, which also exists here, and the posting would succeed in the wrong file.
    ASSERT_EQ(platform::readLocationFile(file(QStringLiteral("Lokasi2.txt"))), blank);
    FolioEntry e = entry();
    e.accountingFile = blank;
    ASSERT_EQ(PostFolioEntry(db(), e).outcome, PostingOutcome::Posted);
    // A connection of its own, because Checker is bound to the name without the blank.
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blank-check"));
    check.setDatabaseName(blank);
    ASSERT_TRUE(check.open());
    EXPECT_EQ(platform::scalarSql(check, QStringLiteral("SELECT nomor FROM piutang")).toString(),
              QStringLiteral("EX0324070001"));
    check.close();
    QSqlDatabase::removeDatabase(QStringLiteral("blank-check"));
    EXPECT_EQ(accountingCount("piutang"), 0); // the file without the blank is another file
}

// The window: the question, the refusals and the failure as the cashier sees them.
class ReceivableWindow : public ReceivablePosting {
protected:
    void SetUp() override
    {
        ReceivablePosting::SetUp();
        cashier::registerCashierWindows(windows());
    }
    // Opens the guest's folio with CITYLEDGER and 750000 entered, ready for the save button, and
    // clears earlier messages. The window reads Lokasi2.txt when it loads, so a test that changes
    // that file must do so before calling this. Returns null if the window did not open.
    cashier::tagihan *open()
    {
        windows().show(cashier::tagihan::Name, handoffs::guestFolio(Folio));
        cashier::tagihan *w = windows().find<cashier::tagihan>(cashier::tagihan::Name);
        if (w) {
            const int i = w->Combo1->findText(QStringLiteral("CITYLEDGER"));
            w->Combo1->setCurrentIndex(i);
            // Sent by hand because setCurrentIndex does not send it, and the window reacts to a
            // chosen code through this signal.
            emit w->Combo1->activated(i);
            w->Text4->setText(QStringLiteral("750000"));
            QTest::keyClick(w->Text4, Qt::Key_Return);
            messages.clear();
        }
        return w;
    }
};

TEST_F(ReceivableWindow, YesPostsAndKeepsTheNumberAndCustomer)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Command1->isEnabled());
    // Answers are used in the order of the questions: Yes to the receivable, No to the receipt.
    // The saved message between them needs no answer.
    messages.answerYes();
    messages.answerNo(); // no receipt
    w->Command1->click();
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.at(0).text, cashier::ReceivableConfirmText);
    EXPECT_EQ(messages.shown.at(0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.shown.at(0).icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.shown.at(1).text, QStringLiteral("Data Sudah disimpan"));
    // The window keeps the number and customer that the posting returned, so the cashier can still
    // see them after saving.
    EXPECT_EQ(w->txtNomor1->text(), QStringLiteral("EX0324070001"));
    EXPECT_EQ(w->kodePel1->text(), QStringLiteral("C001"));
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(accountingCount("piutang"), 1);
}

// The accounting file held by the back office: the folio line is saved and
// the cashier is told that the receivable waits, and why; the next
// posting writes it and says so.
TEST_F(ReceivableWindow, AReceivableThatWaitsIsSaidWithTheLineSaved)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    testsupport::OtherWorkstation backOffice(accountingPath());
    ASSERT_TRUE(backOffice.isOpen());
    backOffice.holdWrite();
    {
        // Without the short wait the click would sit on the held file for the full busy wait. The
        // hold is then let go before the second posting.
        const testsupport::ShortBusyWait shortWait(20);
        messages.answerYes();
        messages.answerNo(); // no receipt
        w->Command1->click();
    }
    backOffice.release();
    ASSERT_GE(messages.shown.size(), 3u);
    // Box 0 is the confirmation. The warning comes next and the saved message after it, so the
    // cashier reads both that the line is stored and that the receivable is still to come.
    EXPECT_EQ(messages.shown.at(1).icon, platform::MsgIcon::Warning);
    EXPECT_EQ(messages.shown.at(1).text,
              QStringLiteral("Posting yang sudah tersimpan di data hotel dan belum selesai masuk ke data akuntansi:\n"
                             "- Piutang EX0324070001 (folio TG01250001, tanggal 15/03/2024, sebesar 750,000.00)\n"
                             "  Sebab: File data akuntansi sedang dipakai komputer lain.\n"
                             "Posting itu ditulis otomatis (satu kali) setelah sebabnya diatasi: sebelum posting "
                             "berikutnya ke data akuntansi, saat Night Audit atau Export dibuka, atau saat program "
                             "dibuka lagi."));
    EXPECT_EQ(messages.shown.at(2).text, QStringLiteral("Data Sudah disimpan"));
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(accountingCount("piutang"), 0);

    // The second payment is entered in the same window, which must accept a new entry after one
    // whose receivable waits.
    messages.clear();
    const int i = w->Combo1->findText(QStringLiteral("CL01"));
    w->Combo1->setCurrentIndex(i);
    emit w->Combo1->activated(i);
    w->Text4->setText(QStringLiteral("100000"));
    QTest::keyClick(w->Text4, Qt::Key_Return);
    // Cleared again after the entry, so that index 0 below is the confirmation of the second
    // payment.
    messages.clear();
    messages.answerYes();
    messages.answerNo();
    w->Command1->click();
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.at(1).icon, platform::MsgIcon::Information);
    // Names just the receivable that had waited. The new one went into the accounting file at once
    // and needs no notice; with it the count below is 2.
    EXPECT_EQ(messages.shown.at(1).text,
              QStringLiteral("Posting yang tertunda sudah diselesaikan ke data akuntansi:\n"
                             "- Piutang EX0324070001 (folio TG01250001, tanggal 15/03/2024, sebesar 750,000.00)"));
    EXPECT_EQ(accountingCount("piutang"), 2);
}

TEST_F(ReceivableWindow, NoWritesNothingAndGoesBackToTheCodeList)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    messages.answerNo();
    w->Command1->click();
    // Just two boxes: the question and the notice that the payment was cancelled. Neither the
    // saved message nor the receipt question may follow a No.
    EXPECT_EQ(messages.texts(),
              (QStringList{cashier::ReceivableConfirmText,
                           QStringLiteral(" Transaksi di batalkan , pilih cara pembayaran lainnya ...")}));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    // Asks the window for its focus child, which Qt keeps even when the window itself is not the
    // active one.
    EXPECT_EQ(w->focusWidget(), w->Combo1);
    expectNothingWritten("answered No");
}

TEST_F(ReceivableWindow, RefusalsSayWhy)
{
    struct Case {
        const char *what;
        const char *sql;
        QString text, title;
    };
    const Case cases[] = {
        {"partner not linked", "UPDATE travel SET kodepel = '' WHERE kode = 'AG01'",
         QStringLiteral(" Setup Link Nama Travel ke data pelanggan back office (corvantis accounting) gagal...  "),
         QStringLiteral("Pesan")},
        {"null customer code", "UPDATE travel SET kodepel = NULL WHERE kode = 'AG01'",
         QStringLiteral("Proses tidak berhasil ...!"), QStringLiteral("Pesan")},
    };
    // One window serves all cases, so each round also shows that the refusal before it left the
    // entry ready to be saved again.
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        // Set back by hand: the posting opens the accounting file only
        // outside a transaction.
        platform::execSql(db(), QStringLiteral("UPDATE travel SET kodepel = 'C001' WHERE kode = 'AG01'"));
        platform::execSql(db(), QString::fromLatin1(c.sql));
        messages.clear();
        // A single answer is enough: a refused posting ends after the confirmation and never gets
        // to the receipt question.
        messages.answerYes();
        w->Command1->click();
        ASSERT_EQ(messages.shown.size(), 2u) << c.what;
        EXPECT_EQ(messages.last().text, c.text) << c.what;
        EXPECT_EQ(messages.last().title, c.title) << c.what;
        expectNothingWritten(c.what);
    }
}

TEST_F(ReceivableWindow, WithoutLokasi2TheAccountingFileIsNotFound)
{
    const QByteArray sample = fileHash(accountingPath());
    // Must come before open(), as the window takes the path at load.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("Lokasi2.txt"))));
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tData->text(), QString());
    // The box only shows the file the window read at load; a path put into
    // it later is not where the receivable goes.
    w->tData->setText(accountingPath());
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Database  Corvantis Accounting tidak ditemukan "));
    expectNothingWritten("no Lokasi2.txt");
    // The box was pointed at this very file, so an unchanged hash shows that the posting did not
    // follow the box.
    EXPECT_EQ(fileHash(accountingPath()), sample);
}

TEST_F(ReceivableWindow, AFailedPostingKeepsTheWindowAsItWas)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    // Set up after the window has loaded, so the fault meets the posting's commit and not the
    // opening.
    failHotelCommit();
    // The balance and the next number are what a saved payment would change; both must read the
    // same after the failure.
    const QString balance = w->Text5->text();
    const QString next = w->txtnomor->text();
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(w->Text5->text(), balance);
    EXPECT_EQ(w->txtnomor->text(), next);
    // The button stays enabled, as nothing was saved and the cashier may try the same entry again.
    EXPECT_TRUE(w->Command1->isEnabled());
    expectNothingWritten("hotel commit failed");
}

// An accounting file that is damaged or cannot take the save is refused
// with the file and the cause named: nothing is written in either file.
TEST_F(ReceivableWindow, AnAccountingFileThatCannotTakeTheSaveIsNamedWithItsCause)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    const QString acc = accountingPath();
    // A whole copy from which the damaged file is put back at the end of its case.
    const QString saved = acc + QStringLiteral(".whole");
    ASSERT_TRUE(QFile::copy(acc, saved));
    // Sets or clears the immutable flag and tells whether that worked. It needs the right to do so
    // and a file system that supports it; if chattr cannot run, the result is not 0 and the case
    // is skipped.
    const auto chattr = [&](const char *flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), acc}) == 0;
    };
    const struct {
        const char *what;
        std::function<bool()> spoil, mend;
        QString text; // how the message starts
    } cases[] = {
        {"damaged file",
         [&] {
             // The receivables' table page no longer a page of a table.
             const int page = accounting(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'piutang'"))
                                  .value(0, 0)
                                  .toInt();
             const int size = accounting(QStringLiteral("PRAGMA page_size")).value(0, 0).toInt();
             // The test's own connection is closed before the file is overwritten beneath it.
             QSqlDatabase::removeDatabase(Checker);
             QFile f(acc);
             // Pages count from 1, so page n begins at (n - 1) x size: page 5 of 4096 bytes begins
             // at 16384. Page 1 is ruled out because it holds the file header. The 16 bytes of
             // 0x7f cover the page's type byte, and no table or index page has that type.
             return page > 1 && f.open(QIODevice::ReadWrite) && f.seek(qint64(page - 1) * size) &&
                    f.write(QByteArray(16, '\x7f')) == 16;
         },
         [&] { return QFile::remove(acc) && QFile::copy(saved, acc); },
         core::AccountingDamagedText.arg(acc)},
        {"read-only file", [&] { return chattr("+i"); }, [&] { return chattr("-i"); },
         core::AccountingReadOnlyText.arg(acc)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.spoil())
            continue; // the file system cannot make a file immutable here
        // A new session: its check meets the file as it now is.
        core::closeDatabases();
        core::OpenHotelDatabase();
        // Taken after the new session has opened, so only what the click does can make a
        // difference.
        const QByteArray before = fileHash(acc);
        messages.clear();
        messages.answerYes();
        w->Command1->click();
        // The texts and the hash are collected before mend(), which replaces the file, and mend()
        // runs before the first ASSERT. A test that stopped earlier would leave an immutable file
        // that cannot be deleted.
        const QStringList shown = messages.texts();
        const QByteArray after = fileHash(acc);
        EXPECT_TRUE(c.mend());
        // The confirmation and the refusal; no saved message and no receipt question.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown.last().startsWith(c.text)) << qPrintable(shown.last());
        EXPECT_TRUE(shown.last().contains(acc)) << qPrintable(shown.last());
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(after, before);
        expectNothingWritten(c.what);
        // expectNothingWritten opened it again, so it is closed before the next case changes the
        // file.
        QSqlDatabase::removeDatabase(Checker);
    }
}

// Another desk takes the hotel file between the posting's hotel
// transactions: the Guest Folio says the line is saved and the receivable
// waits, and why; the entry is not kept for a retry; once the desk lets go
// the start finishes the receivable, once.
TEST_F(ReceivableWindow, AHotelFileHeldBetweenItsTransactionsIsSaidAsSavedAndWaitingNeverUnsaved)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    {
        testsupport::HotelHeldWhileAccountingWrites other(core::hotelDatabaseFile(), accountingPath(),
                                                          QStringLiteral("dtrpiutang"));
        // Set on the hotel connection, the one that meets the held file here; the usual wait is
        // put back right after the click.
        testsupport::setBusyWait(db(), 50);
        messages.answerYes();
        messages.answerNo(); // no receipt
        w->Command1->click();
        testsupport::setBusyWait(db(), platform::busyWaitMs());
        // Confirms that the hotel file really was taken during the posting, so the warning below
        // is due to that.
        EXPECT_TRUE(other.took());
    }
    const QStringList said = messages.texts();
    // The confirmation, the warning, the saved message and the receipt question. There is no
    // failure text, as the folio line had been committed before the file was taken.
    ASSERT_EQ(said.size(), 4) << qPrintable(said.join(QLatin1Char('\n')));
    EXPECT_EQ(messages.shown.at(1).icon, platform::MsgIcon::Warning);
    EXPECT_EQ(said.at(1),
              QStringLiteral("Posting yang sudah tersimpan di data hotel dan belum selesai masuk ke data akuntansi:\n"
                             "- Piutang EX0324070001 (folio TG01250001, tanggal 15/03/2024, sebesar 750,000.00)\n"
                             "  Sebab: File data hotel sedang dipakai komputer lain.\n"
                             "Posting itu ditulis otomatis (satu kali) setelah sebabnya diatasi: sebelum posting "
                             "berikutnya ke data akuntansi, saat Night Audit atau Export dibuka, atau saat program "
                             "dibuka lagi."));
    EXPECT_EQ(said.at(2), QStringLiteral("Data Sudah disimpan"));
    // Disabled, unlike after a posting that failed: the line is stored, and a second click would
    // post the payment twice.
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(w->txtNomor1->text(), QStringLiteral("EX0324070001"));

    core::closeDatabases();
    messages.clear();
    core::OpenHotelDatabase(); // the start
    // The start reports the finished receivable in one box and asks the clerk nothing.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Posting yang tertunda sudah diselesaikan ke data "
                                                               "akuntansi:\n- Piutang EX0324070001")));
    EXPECT_EQ(lineCount(), 1);
    // Still one row after the start, so finishing a posting that was cut short does not insert the
    // receivable a second time.
    EXPECT_EQ(accountingCount("piutang"), 1);
    EXPECT_EQ(accountingCount("dtrpiutang"), 1);
    EXPECT_EQ(customerStatus(), QStringLiteral("p"));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                  .toInt(),
              0);
}
