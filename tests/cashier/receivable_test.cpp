// A receivable payment: the receivable in the accounting file and the folio
// line in the hotel file, as one outcome.
#include "cashier/folioposting.h"
#include "cashier/receivable.h"
#include "cashier/registration.h"
#include "cashier/tagihan.h"

#include "core/attachedfile.h"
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
#include "support/crash.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/workstation.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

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
const QString Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString Checker = QStringLiteral("receivable-test-check");

class ReceivablePosting : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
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
        QSqlDatabase::removeDatabase(Checker);
        HotelTest::TearDown();
    }

    QString accountingPath() const { return file(QStringLiteral("bohotel.db")); }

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
        if (!QSqlDatabase::contains(Checker)) {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Checker);
            a.setDatabaseName(accountingPath());
            EXPECT_TRUE(a.open());
        }
        return platform::queryRows(QSqlDatabase::database(Checker), sql);
    }
    void onAccounting(const QString &sql) const
    {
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
        return accounting(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).value(0, 0).toString();
    }
    int lineCount() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan")).toInt();
    }
    qint64 counter(const char *column) const
    {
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
        platform::execSql(db(), QStringLiteral("CREATE TABLE fault_parent (id INTEGER PRIMARY KEY)"));
        platform::execSql(db(), QStringLiteral("CREATE TABLE fault_child (parent INTEGER REFERENCES fault_parent (id) "
                                               "DEFERRABLE INITIALLY DEFERRED)"));
        platform::execSql(db(), QStringLiteral("CREATE TRIGGER fault_commit AFTER INSERT ON tagihan "
                                               "BEGIN INSERT INTO fault_child VALUES (1); END"));
    }
};

} // namespace

TEST_F(ReceivablePosting, WritesTheReceivableAndThePaymentLine)
{
    // The program's own accounting connection, open and read meanwhile.
    const QSqlDatabase backOffice = core::backOfficeDb();
    EXPECT_EQ(platform::scalarSql(backOffice, QStringLiteral("SELECT COUNT(*) FROM piutang")).toInt(), 0);
    const auto r = PostFolioEntry(db(), entry());
    ASSERT_EQ(r.outcome, PostingOutcome::Posted);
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
    EXPECT_EQ(Money::fromSql(p.at(4)), money("750000"));
    EXPECT_EQ(Money::fromSql(p.at(5)), Money());
    EXPECT_EQ(Money::fromSql(p.at(6)), money("750000"));
    EXPECT_EQ(p.at(7).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(p.at(8).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(p.at(9).toString(), QStringLiteral("b"));
    EXPECT_EQ(p.at(10).toString(), QStringLiteral("[TG01250001] 101:ABCDEFGHIJKLMNOPQRST"));

    const platform::Rows dtr = accounting(QStringLiteral(
        "SELECT nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, debet, tanggal FROM dtrpiutang"));
    ASSERT_EQ(dtr.count(), 1);
    EXPECT_EQ(dtr.data.at(0), (QVariantList{QStringLiteral("EX0324070001"), QStringLiteral("C001"),
                                       QStringLiteral("PT NUSANTARA TOUR & TRAVEL"), QStringLiteral("2024-03-15"),
                                       QStringLiteral("Auto - FO"), QStringLiteral(" Transaksi Kamar: 101"),
                                       money("750000").toSql(), QStringLiteral("2024-03-15")}));
    EXPECT_EQ(customerStatus(), QStringLiteral("p"));
    EXPECT_EQ(counter("ex"), 1);

    const platform::Rows line = platform::queryRows(db(), QStringLiteral("SELECT TOTAL, piutang, nobill FROM tagihan"));
    ASSERT_EQ(line.count(), 1);
    EXPECT_EQ(Money::fromSql(line.value(0, 0)), -money("907500"));
    EXPECT_EQ(line.data.at(0).at(1).toString(), QStringLiteral("Y"));
    EXPECT_EQ(line.data.at(0).at(2).toString(), QStringLiteral("BL0324070001"));

    // The program's connections are as they were: the accounting file is
    // no longer attached to the hotel connection, the next write of any
    // window goes to the hotel file, and the accounting connection reads on.
    EXPECT_EQ(core::hotelDb().databaseName(), file(QStringLiteral("data.db")));
    QStringList attached;
    for (const QVariantList &row : platform::queryRows(db(), QStringLiteral("PRAGMA database_list")).data)
        attached << row.value(1).toString();
    EXPECT_EQ(attached, QStringList{QStringLiteral("main")} << QStringLiteral("temp"));
    EXPECT_EQ(platform::scalarSql(backOffice, QStringLiteral("SELECT COUNT(*) FROM piutang")).toInt(), 1);
    platform::execSql(core::hotelDb(), QStringLiteral("UPDATE tamu SET nama = 'Ani' WHERE notamu = ?"), {Stay});
    EXPECT_EQ(accountingCount("piutang"), 1);
}

TEST_F(ReceivablePosting, ReferenceAndDescriptionAreCut)
{
    EXPECT_EQ(cashier::receivableReference(QStringLiteral("CL01")), QStringLiteral("Auto-FO CL01"));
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
        {"the hotel file", nullptr, "data.db", PostingOutcome::AccountingMissing},
    };
    for (const Case &c : cases) {
        // A fresh house per case: the posting attaches the accounting file,
        // which it does only outside a transaction.
        TearDown();
        SetUp();
        const QByteArray sample = fileHash(accountingPath());
        if (c.sql)
            platform::execSql(db(), QString::fromLatin1(c.sql));
        FolioEntry e = entry();
        e.accountingFile = !c.path                        ? QString()
                           : QByteArrayView(c.path) == "." ? folder()
                                                           : file(QString::fromLatin1(c.path));
        EXPECT_EQ(PostFolioEntry(db(), e).outcome, c.outcome) << c.what;
        expectNothingWritten(c.what);
        EXPECT_EQ(fileHash(accountingPath()), sample) << c.what;
    }
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("gone.db"))));
}

TEST_F(ReceivablePosting, AKillAtAnyWriteLeavesBothFilesWithThePostingOrNeither)
{
    // The posting runs in a child killed before each of its writes in
    // turn, those of the commit included; then the files are read afresh.
    const QString hotel = file(QStringLiteral("data.db"));
    QSqlDatabase::removeDatabase(Checker);
    const testsupport::SavedFiles files({hotel, accountingPath()});

    // The posting as each file holds it: receivable lines, EX counter,
    // receivables, their detail lines, their distinct numbers, and the
    // numbers found in both receivable tables.
    const auto held = [&] {
        return QList<int>{
            platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE piutang = 'Y'")).toInt(),
            int(counter("ex")),
            accountingCount("piutang"),
            accountingCount("dtrpiutang"),
            accounting(QStringLiteral("SELECT COUNT(DISTINCT nomor) FROM piutang")).value(0, 0).toInt(),
            accounting(QStringLiteral("SELECT COUNT(*) FROM piutang p JOIN dtrpiutang d ON d.nomor = p.nomor"))
                .value(0, 0)
                .toInt()};
    };
    testsupport::killAtEveryStep(
        [&] {
            QSqlDatabase::removeDatabase(Checker);
            files.putBack();
        },
        [&] {
            const QSqlDatabase child = testsupport::childConnection(hotel);
            if (PostFolioEntry(child, entry()).outcome != PostingOutcome::Posted)
                throw std::runtime_error("not posted");
        },
        [&](int step, bool killed) {
            SCOPED_TRACE(step);
            const QList<int> after = held();
            const int n = after.at(0);
            EXPECT_TRUE(n == 0 || n == 1);
            EXPECT_EQ(after, QList<int>(6, n));
            EXPECT_EQ(customerStatus(), n ? QStringLiteral("p") : QStringLiteral("b"));
            if (!killed)
                return n == 1;
            if (n)
                return true;
            // The cashier posts again: one receivable, one number.
            EXPECT_EQ(PostFolioEntry(db(), entry()).outcome, PostingOutcome::Posted);
            EXPECT_EQ(held(), QList<int>(6, 1));
            EXPECT_EQ(accounting(QStringLiteral("SELECT nomor FROM piutang")).value(0, 0).toString(),
                      QStringLiteral("EX0324070001"));
            return false;
        });
}

// A kill at each write, then the folder moved before anything opens the
// files again: the commit's super-journal is no longer where the journals
// say. The start finds it beside the hotel file and rolls both files back,
// so each holds the posting or neither does, no super-journal is left, and
// the cashier's retry writes one receivable.
TEST_F(ReceivablePosting, AfterAKillAndAMovedFolderTheStartKeepsBothFilesAsOne)
{
    const QString hotel = file(QStringLiteral("data.db"));
    QSqlDatabase::removeDatabase(Checker);
    const testsupport::SavedFiles files({hotel, accountingPath()});
    const QString moved = file(QStringLiteral("moved"));
    const QString movedChecker = QStringLiteral("moved-check");
    const auto movedAccounting = [&](const QString &sql) {
        if (!QSqlDatabase::contains(movedChecker)) {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), movedChecker);
            a.setDatabaseName(moved + QStringLiteral("/bohotel.db"));
            EXPECT_TRUE(a.open());
        }
        return platform::queryRows(QSqlDatabase::database(movedChecker), sql);
    };
    const auto count = [&](const QString &sql) { return movedAccounting(sql).value(0, 0).toInt(); };
    testsupport::killAtEveryStep(
        [&] {
            QSqlDatabase::removeDatabase(movedChecker);
            files.putBack();
        },
        [&] {
            const QSqlDatabase child = testsupport::childConnection(hotel);
            if (PostFolioEntry(child, entry()).outcome != PostingOutcome::Posted)
                throw std::runtime_error("not posted");
        },
        [&](int step, bool) {
            SCOPED_TRACE(step);
            const QStringList paths = testsupport::moveWithJournals({hotel, accountingPath()}, moved);
            platform::writeLocationFile(file(QStringLiteral("Lokasi.txt")), paths.at(0));
            platform::writeLocationFile(file(QStringLiteral("Lokasi2.txt")), paths.at(1));
            messages.clear();
            core::OpenHotelDatabase(); // the start
            EXPECT_TRUE(messages.shown.empty()) << qPrintable(messages.texts().join(QLatin1Char('\n')));
            EXPECT_TRUE(QDir(moved).entryList({QStringLiteral("*-mj*")}, QDir::Files).isEmpty())
                << qPrintable(QDir(moved).entryList(QDir::Files).join(QLatin1Char(' ')));
            EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("PRAGMA integrity_check")).toString(),
                      QStringLiteral("ok"));
            EXPECT_EQ(movedAccounting(QStringLiteral("PRAGMA integrity_check")).value(0, 0).toString(),
                      QStringLiteral("ok"));
            const int n = platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan")).toInt();
            EXPECT_TRUE(n == 0 || n == 1);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM piutang")), n);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dtrpiutang")), n);
            EXPECT_EQ(counter("ex"), n);
            if (n == 0) {
                // The cashier posts again: one receivable, the first number.
                FolioEntry e = entry();
                e.accountingFile = paths.at(1);
                EXPECT_EQ(PostFolioEntry(db(), e).outcome, PostingOutcome::Posted);
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM piutang WHERE nomor = 'EX0324070001'")), 1);
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM piutang")), 1);
            }
            QSqlDatabase::removeDatabase(movedChecker);
            core::closeDatabases();
            platform::writeLocationFile(file(QStringLiteral("Lokasi.txt")), hotel);
            platform::writeLocationFile(file(QStringLiteral("Lokasi2.txt")), accountingPath());
            return n == 1;
        });
}

// One file of a receivable posting without the other (the accounting file
// opened first under another path after a crash, by the back office): the
// start names the half with its number, and the retry never writes the
// receivable a second time.
TEST_F(ReceivablePosting, AHalfPostingIsNamedAtStartAndNeverWrittenTwice)
{
    const QString hotel = file(QStringLiteral("data.db"));
    QSqlDatabase::removeDatabase(Checker);
    const testsupport::SavedFiles before({hotel, accountingPath()});
    ASSERT_EQ(PostFolioEntry(db(), entry()).outcome, PostingOutcome::Posted);
    const testsupport::SavedFiles after({hotel, accountingPath()}, QStringLiteral(".saved.after"));
    const struct {
        const char *what;
        bool inHotel; // which file keeps the posting
    } cases[] = {{"receivable without its folio line", false}, {"folio line without its receivable", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QSqlDatabase::removeDatabase(Checker);
        before.putBack();
        // The other file as the posting left it.
        const QString kept = c.inHotel ? hotel : accountingPath();
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(kept + QStringLiteral(".saved.after"), kept));
        messages.clear();
        core::OpenHotelDatabase(); // the start
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
        const QString said = messages.last().text;
        EXPECT_TRUE(said.contains(QStringLiteral("Piutang EX0324070001"))) << qPrintable(said);
        EXPECT_TRUE(said.contains(c.inHotel ? QStringLiteral("piutangnya tidak ada di data akuntansi")
                                            : QStringLiteral("tidak ada di data hotel")))
            << qPrintable(said);
        EXPECT_TRUE(said.contains(QStringLiteral("750,000.00"))) << qPrintable(said);
        if (!c.inHotel) {
            // The cashier posts again: refused with the same numbers.
            try {
                PostFolioEntry(db(), entry());
                ADD_FAILURE() << "the receivable was written again";
            } catch (const platform::StatedDbError &e) {
                EXPECT_EQ(e.clerkText(), said);
            }
            EXPECT_EQ(lineCount(), 0);
            EXPECT_EQ(accountingCount("piutang"), 1);
        }
    }
}

TEST_F(ReceivablePosting, AFailedAccountingWriteLeavesBothFilesAsTheyWere)
{
    onAccounting(QStringLiteral("CREATE TRIGGER fault BEFORE INSERT ON dtrpiutang "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(PostFolioEntry(db(), entry()), platform::DbError);
    expectNothingWritten("accounting write failed");
}

TEST_F(ReceivablePosting, AFailedHotelCommitTakesTheReceivableBack)
{
    onAccounting(QStringLiteral("UPDATE pelanggan SET Status = NULL WHERE kode = 'C001'"));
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
    expectNothingWritten("hotel commit failed");
}

// Another desk's save while the posting waits for the accounting file (the
// back office writing): the posting holds no lock of the hotel file then.
namespace {
struct WaitProbe {
    QByteArray hotel;
    bool waited = false;
    bool hotelFree = false;
};

int probeWhileWaiting(void *data, int)
{
    auto *probe = static_cast<WaitProbe *>(data);
    if (!probe->waited) {
        probe->waited = true;
        sqlite3 *other = nullptr;
        if (sqlite3_open(probe->hotel.constData(), &other) == SQLITE_OK)
            probe->hotelFree = sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(other);
    }
    return 0; // stop waiting: the posting fails as busy
}
} // namespace

TEST_F(ReceivablePosting, WaitingForTheAccountingFileLeavesTheHotelFileFree)
{
    testsupport::OtherWorkstation backOffice(accountingPath());
    ASSERT_TRUE(backOffice.isOpen());
    WaitProbe probe{QFile::encodeName(file(QStringLiteral("data.db")))};
    sqlite3 *handle = platform::sqliteHandle(db());
    ASSERT_NE(handle, nullptr);
    // Attached first, then the back office writes.
    cashier::FolioEntry e = entry();
    backOffice.holdWrite();
    sqlite3_busy_handler(handle, probeWhileWaiting, &probe);
    try {
        PostFolioEntry(db(), e);
        ADD_FAILURE() << "posted while the back office held the file";
    } catch (const platform::DbError &error) {
        EXPECT_TRUE(error.busy());
    }
    sqlite3_busy_timeout(handle, platform::busyWaitMs());
    backOffice.release();
    EXPECT_TRUE(probe.waited);
    EXPECT_TRUE(probe.hotelFree);
    expectNothingWritten("the accounting file was busy");
}

// The window: the question, the refusals and the failure as the cashier sees them.
class ReceivableWindow : public ReceivablePosting {
protected:
    void SetUp() override
    {
        ReceivablePosting::SetUp();
        cashier::registerCashierWindows(windows());
    }
    cashier::tagihan *open()
    {
        windows().show(cashier::tagihan::Name, handoffs::guestFolio(Folio));
        cashier::tagihan *w = windows().find<cashier::tagihan>(cashier::tagihan::Name);
        if (w) {
            const int i = w->Combo1->findText(QStringLiteral("CITYLEDGER"));
            w->Combo1->setCurrentIndex(i);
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
    messages.answerYes();
    messages.answerNo(); // no receipt
    w->Command1->click();
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.at(0).text, cashier::ReceivableConfirmText);
    EXPECT_EQ(messages.shown.at(0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.shown.at(0).icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.shown.at(1).text, QStringLiteral("Data Sudah disimpan"));
    EXPECT_EQ(w->txtNomor1->text(), QStringLiteral("EX0324070001"));
    EXPECT_EQ(w->kodePel1->text(), QStringLiteral("C001"));
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(accountingCount("piutang"), 1);
}

TEST_F(ReceivableWindow, NoWritesNothingAndGoesBackToTheCodeList)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(messages.texts(),
              (QStringList{cashier::ReceivableConfirmText,
                           QStringLiteral(" Transaksi di batalkan , pilih cara pembayaran lainnya ...")}));
    EXPECT_EQ(messages.last().title, platform::programTitle());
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
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        // Set back by hand: the posting attaches the accounting file, which
        // it does only outside a transaction.
        platform::execSql(db(), QStringLiteral("UPDATE travel SET kodepel = 'C001' WHERE kode = 'AG01'"));
        platform::execSql(db(), QString::fromLatin1(c.sql));
        messages.clear();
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
    EXPECT_EQ(fileHash(accountingPath()), sample);
}

TEST_F(ReceivableWindow, AFailedPostingKeepsTheWindowAsItWas)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    failHotelCommit();
    const QString balance = w->Text5->text();
    const QString next = w->txtnomor->text();
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(w->Text5->text(), balance);
    EXPECT_EQ(w->txtnomor->text(), next);
    EXPECT_TRUE(w->Command1->isEnabled());
    expectNothingWritten("hotel commit failed");
}

// An accounting file that cannot take the save is refused with its cause
// named: nothing is written in either file.
TEST_F(ReceivableWindow, AnAccountingFileThatCannotTakeTheSaveIsNamedWithItsCause)
{
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);
    const QString acc = accountingPath();
    const auto chattr = [&](const char *flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), acc}) == 0;
    };
    const struct {
        const char *what;
        std::function<bool()> spoil, mend;
        QString text;
    } cases[] = {
        {"journal in WAL",
         [&] {
             onAccounting(QStringLiteral("PRAGMA journal_mode = WAL"));
             QSqlDatabase::removeDatabase(Checker);
             return true;
         },
         [&] {
             onAccounting(QStringLiteral("PRAGMA journal_mode = DELETE"));
             return true;
         },
         core::AttachedJournalModeText.arg(acc, QStringLiteral("WAL"))},
        {"read-only file", [&] { return chattr("+i"); }, [&] { return chattr("-i"); },
         core::AttachedReadOnlyText.arg(acc)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.spoil())
            continue; // the file system cannot make a file immutable here
        const QByteArray before = fileHash(acc);
        messages.clear();
        messages.answerYes();
        w->Command1->click();
        const QStringList shown = messages.texts();
        const QByteArray after = fileHash(acc);
        EXPECT_TRUE(c.mend());
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown.last(), c.text);
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(after, before);
        expectNothingWritten(c.what);
        QSqlDatabase::removeDatabase(Checker);
    }
}
