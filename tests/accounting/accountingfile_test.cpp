// The export's access to the accounting file, on a copy of the sample.
#include "accounting/accountingfile.h"

#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "support/fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using accounting::AccountingFile;
using accounting::JournalHeader;
using accounting::JournalLine;
using accounting::JournalRows;
using accounting::Side;
using platform::Money;

namespace {

Money rp(std::int64_t units)
{
    return Money::fromWhole(units);
}

// A file that cannot be opened gives an empty array, which no readable file does: even an empty
// file has a 32-byte hash.
QByteArray hash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Each test posts into its own copy of bohotel.db. Journals go in through write(), AccountingFile
// reads the result back, and writer() makes the changes a test needs outside the posting.
class AccountingAccess : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // QFile::copy makes no folders, so the export folder must be there before the copy.
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("export")));
        ASSERT_TRUE(QFile::copy(file(QStringLiteral("bohotel.db")), copy()));
        sample = hash(file(QStringLiteral("bohotel.db")));
    }
    void TearDown() override
    {
        // The connection name is the same in each test. If it stayed registered, writer() would
        // find it in the next test and hand out a connection to the previous test's copy. Where
        // writer() was not called there is nothing to remove, and Qt ignores the unknown name.
        QSqlDatabase::removeDatabase(QStringLiteral("journal-writer"));
        EXPECT_EQ(hash(file(QStringLiteral("bohotel.db"))), sample) << "the sample was touched";
        HotelTest::TearDown();
    }
    // A path with a blank and a comma, as a hotel may keep it.
    QString copy() const { return file(QStringLiteral("export/akuntansi, 2024.db")); }
    // Both amounts start at zero: a test sets them itself, or lets addInto put the amount on one
    // side. The number and date are those of header(), so the lines belong to its journal.
    static JournalLine line(const char *perkiraan)
    {
        return JournalLine{QStringLiteral("EX0324070001"), QDate(2024, 3, 15), QString::fromLatin1(perkiraan),
                           QStringLiteral("Desc"), Money(), Money()};
    }
    static JournalHeader header()
    {
        return {QStringLiteral("EX0324070001"), QDate(2024, 3, 15), QStringLiteral("Export FO"),
                QStringLiteral("Transaksi 15/03/2024"), QStringLiteral("FO")};
    }
    // A connection of the test's own on the copy: the posting's connection
    // only reads.
    QSqlDatabase writer() const
    {
        // Opened at the first call and then looked up by name, so later calls in the same test
        // share one connection.
        const QString name = QStringLiteral("journal-writer");
        if (!QSqlDatabase::contains(name)) {
            QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            w.setDatabaseName(copy());
            EXPECT_TRUE(w.open());
        }
        return QSqlDatabase::database(name);
    }
    // The journal's rows, noted in the hotel file and written by the
    // outbox, the one way rows reach the accounting file: what it finished
    // and what waits.
    core::OutboxRun write(const JournalRows &j, const QString &nomor = QStringLiteral("EX0324070001")) const
    {
        {
            // The note is committed and the transaction object gone before the outbox runs on the
            // same hotel connection. The number passed as nomor must be that of the journal's own
            // header; the default fits header().
            platform::Transaction tx(db());
            core::notePendingDocument(db(), {core::JournalDocument, nomor, QString(), QDate(2024, 3, 15), j.debet(),
                                             j.rows()});
            tx.commit();
        }
        return core::finishPendingDocuments(db(), copy(), 0);
    }
    static platform::Rows rows(const AccountingFile &f, const char *sql)
    {
        return platform::queryRows(f.db(), QString::fromLatin1(sql));
    }

    QByteArray sample;
};

} // namespace

TEST_F(AccountingAccess, OpensOnlyAnAccountingFileThatIsThere)
{
    EXPECT_TRUE(AccountingFile(copy()).isOpen());
    EXPECT_FALSE(AccountingFile(file(QStringLiteral("gone.db"))).isOpen());
    EXPECT_FALSE(AccountingFile(folder()).isOpen());
    EXPECT_FALSE(AccountingFile(QString()).isOpen());
    EXPECT_FALSE(AccountingFile(file(QStringLiteral("data.db"))).isOpen()); // a hotel file
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("gone.db"))));
    EXPECT_EQ(core::hotelDb().databaseName(), file(QStringLiteral("data.db")));
}

TEST_F(AccountingAccess, ARepeatedCodeMovesOnlyItsFirstAccount)
{
    AccountingFile f(copy());
    ASSERT_TRUE(f.isOpen());
    // Inserted after the sample's own 1102, so this row comes second by rowid and is the one that
    // must stay untouched.
    platform::execSql(writer(), QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) "
                                             "VALUES ('1102', 'KAS KECIL KEDUA', 'D')"));
    JournalRows j(header());
    j.moveAccount(QStringLiteral("1102"), rp(100), Money(), rp(100));
    // The leading blank does not make this another account. Both moves land on the same row: debit
    // 100, credit 30, balance 100 - 30 = 70.
    j.moveAccount(QStringLiteral(" 1102"), Money(), rp(30), -rp(30));
    ASSERT_EQ(write(j).finished.size(), 1);
    const platform::Rows r = rows(f, "SELECT deskripsi, debet1, kredit1, saldo1 FROM coa WHERE perkiraan = '1102' "
                                     "ORDER BY rowid");
    ASSERT_EQ(r.count(), 2);
    EXPECT_EQ(r.value(0, 0).toString(), QStringLiteral("KAS KECIL"));
    EXPECT_EQ(Money::fromSql(r.value(0, 1)), rp(100));
    EXPECT_EQ(Money::fromSql(r.value(0, 2)), rp(30));
    EXPECT_EQ(Money::fromSql(r.value(0, 3)), rp(70));
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(Money::fromSql(r.value(1, c)), Money()) << c;
    const std::optional<accounting::Account> found = accounting::findAccount(f.db(), QStringLiteral("1102"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->deskripsi, QStringLiteral("KAS KECIL"));
    EXPECT_EQ(found->saldo1, rp(70));

    // An account gone since the journal was worked out: nothing is written.
    JournalRows gone({QStringLiteral("EX0324070002"), QDate(2024, 3, 15), QString(), QString(), QStringLiteral("FO")});
    // No account 9999 exists in coa. The document stays waiting with the cause AccountGone, and
    // not even its header reaches hjurnal.
    gone.moveAccount(QStringLiteral("9999"), rp(1), rp(1), rp(1));
    const core::OutboxRun run = write(gone, QStringLiteral("EX0324070002"));
    EXPECT_TRUE(run.finished.isEmpty());
    ASSERT_EQ(run.waiting.size(), 1);
    EXPECT_EQ(run.waiting.at(0).cause, core::WaitCause::AccountGone);
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM hjurnal WHERE nomor = 'EX0324070002'").value(0, 0).toInt(), 0);
}

// addInto looks for a line of the same account and adds to it, making one if there is none;
// addLine appends without looking. The four lines read back by id stand in the order in which they
// were first made.
TEST_F(AccountingAccess, JournalLinesAddIntoOrStandAlone)
{
    AccountingFile f(copy());
    ASSERT_TRUE(f.isOpen());
    JournalRows j(header());
    j.addInto(line("1122"), Side::Debet, rp(121000));
    // Takes the debit of 1122 back to zero. The line is not dropped for that: it is still written,
    // with 0 on both sides.
    j.addInto(line("1122"), Side::Debet, -rp(121000));
    j.addInto(line("4101"), Side::Kredit, rp(500));
    JournalLine tax = line("2102");
    tax.kredit = rp(11000);
    j.addLine(tax);
    j.addLine(tax); // tax lines are always new
    j.addInto(line("2102"), Side::Debet, rp(7)); // into the first line of the account, whatever made it
    EXPECT_EQ(j.debet(), rp(7));
    // The credit of 4101 plus the two separate tax lines: 500 + 2 x 11000 = 22500.
    EXPECT_EQ(j.kredit(), rp(500 + 22000));
    ASSERT_EQ(write(j).finished.size(), 1);

    const platform::Rows header = rows(f, "SELECT nomor, tanggal, no_ref, keterangan, Status FROM hjurnal");
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.data.at(0), (QVariantList{"EX0324070001", "2024-03-15", "Export FO", "Transaksi 15/03/2024", "FO"}));
    const platform::Rows lines = rows(f, "SELECT perkiraan, debet, kredit, valid, tanggal FROM djurnal ORDER BY id");
    ASSERT_EQ(lines.count(), 4);
    EXPECT_EQ(lines.data.at(0), (QVariantList{"1122", 0, 0, "Belum", "2024-03-15"}));
    EXPECT_EQ(lines.data.at(1), (QVariantList{"4101", 0, rp(500).toSql(), "Belum", "2024-03-15"}));
    // The debit of 7 went to the first 2102 line beside its credit of 11000; the second 2102 line
    // keeps its credit alone.
    EXPECT_EQ(lines.data.at(2), (QVariantList{"2102", rp(7).toSql(), rp(11000).toSql(), "Belum", "2024-03-15"}));
    EXPECT_EQ(lines.data.at(3), (QVariantList{"2102", 0, rp(11000).toSql(), "Belum", "2024-03-15"}));
}

TEST_F(AccountingAccess, ProfitAndLossCreditFollowsItsBalance)
{
    AccountingFile f(copy());
    ASSERT_TRUE(f.isOpen());
    // Amounts are stored in ten-thousandths, so 10000000 is a balance of 1000. The credit of 123
    // deliberately disagrees with it, to show which of the two the posting starts from.
    platform::execSql(writer(), QStringLiteral("UPDATE coa SET kredit1 = 123, saldo1 = 10000000 WHERE perkiraan = '3102'"));
    EXPECT_EQ(accounting::profitAndLossAccount(f.db()), QStringLiteral("3102"));
    JournalRows j(header());
    j.moveProfitAndLoss(QStringLiteral("3102"), -rp(50000));
    j.moveProfitAndLoss(QStringLiteral("3102"), rp(100000));
    ASSERT_EQ(write(j).finished.size(), 1);
    const platform::Rows r = rows(f, "SELECT kredit1, saldo1 FROM coa WHERE perkiraan = '3102'");
    // The two moves add up: 1000 - 50000 + 100000 = 51000. The credit is then set to the new
    // balance, so nothing of the old 123 is left in it.
    EXPECT_EQ(Money::fromSql(r.value(0, 1)), rp(1000 + 50000));
    EXPECT_EQ(Money::fromSql(r.value(0, 0)), Money::fromSql(r.value(0, 1)));
    EXPECT_EQ(rows(f, "SELECT perkiraan FROM penghubung WHERE kode = 'rl'").value(0, 0).toString(),
              QStringLiteral("3102")); // read, never written

    // Without the 'rl' row no profit-and-loss account is known, and the lookup gives no value
    // rather than a default account.
    platform::execSql(writer(), QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    EXPECT_FALSE(accounting::profitAndLossAccount(f.db()));
}

// A journal is written whole or not at all. The line and the moves of 1102 and 3102 could each be
// written, but the last account is missing, so they must leave no trace either.
TEST_F(AccountingAccess, AJournalThatFailsPartWayLeavesTheFileAsItWas)
{
    const QByteArray before = hash(copy());
    {
        // The inner scope closes the file before the copy is hashed and the open connections are
        // listed.
        AccountingFile f(copy());
        ASSERT_TRUE(f.isOpen());
        JournalRows j(header());
        j.addLine(line("1102"));
        j.moveAccount(QStringLiteral("1102"), rp(5), Money(), rp(5));
        j.moveProfitAndLoss(QStringLiteral("3102"), rp(5));
        j.moveAccount(QStringLiteral("9999"), rp(5), Money(), rp(5)); // the last step fails
        const core::OutboxRun run = write(j);
        ASSERT_EQ(run.waiting.size(), 1);
        EXPECT_EQ(run.waiting.at(0).cause, core::WaitCause::AccountGone);
    }
    // Compares the whole file, not just the tables the journal touches, so any leftover change
    // would show.
    EXPECT_EQ(hash(copy()), before);
    for (const QString &name : QSqlDatabase::connectionNames())
        EXPECT_FALSE(name.startsWith(QStringLiteral("private-"))) << qPrintable(name);
}
