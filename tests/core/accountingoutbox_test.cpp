// The hotel file's accounting documents: the rows they keep, how each
// waiting one says its own cause, and the documents an earlier version
// noted, carried over by the upgrade.
#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "core/schemaversion.h"
#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/queries.h"
#include "support/crash.h"
#include "support/fixture.h"
#include "support/workstation.h"

#include <QBitArray>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using core::WaitCause;
using platform::Money;

const QString Checker = QStringLiteral("outbox-test-check");

// The stored form of the earlier versions: a QDataStream of the version
// and a list of lists.
QByteArray earlierForm(const QVariantList &ops, qint32 version = 1)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << version << ops;
    return blob;
}

// The statements every connection opened while it lives runs, with
// whether they ran on the thread that made it (the clerk's): what the
// program does on the clerk's wait, whatever connection it opens for it.
class StatementsByThread {
public:
    StatementsByThread()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        record().clear();
        caller() = std::this_thread::get_id();
        active() = true;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementsByThread::onOpen));
    }
    ~StatementsByThread()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementsByThread::onOpen));
        const std::lock_guard<std::mutex> lock(mutex());
        active() = false;
    }
    StatementsByThread(const StatementsByThread &) = delete;
    StatementsByThread &operator=(const StatementsByThread &) = delete;

    // The statements run on the clerk's thread (or on any other) that hold `part`.
    QStringList holding(const QString &part, bool onCaller = true) const
    {
        const std::lock_guard<std::mutex> lock(mutex());
        QStringList found;
        for (const auto &[callerThread, sql] : record())
            if (callerThread == onCaller && sql.contains(part, Qt::CaseInsensitive))
                found << sql;
        return found;
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QList<std::pair<bool, QString>> &record()
    {
        static QList<std::pair<bool, QString>> r;
        return r;
    }
    static std::thread::id &caller()
    {
        static std::thread::id id;
        return id;
    }
    static bool &active()
    {
        static bool a = false;
        return a;
    }
    static int onOpen(sqlite3 *db, const char **, const void *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementsByThread::onStatement, nullptr);
        return SQLITE_OK;
    }
    static int onStatement(unsigned, void *, void *, void *x)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        if (active() && x)
            record() << std::pair{std::this_thread::get_id() == caller(), QString::fromUtf8(static_cast<const char *>(x))};
        return 0;
    }
};

class AccountingOutbox : public testsupport::HotelTest {
protected:
    void TearDown() override
    {
        core::holdAccountingFileChecks(false);
        QSqlDatabase::removeDatabase(Checker);
        HotelTest::TearDown();
    }
    QString accountingPath() const { return file(QStringLiteral("bohotel.db")); }
    QSqlDatabase accounting() const
    {
        if (!QSqlDatabase::contains(Checker)) {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Checker);
            a.setDatabaseName(accountingPath());
            EXPECT_TRUE(a.open());
        }
        return QSqlDatabase::database(Checker);
    }
    int count(const QString &sql) const
    {
        return platform::scalarSql(accounting(), sql).toInt();
    }
    int rowsUnder(const char *table, const QString &nomor) const
    {
        platform::Sql q(accounting(), QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table) +
                                          QStringLiteral(" NOT INDEXED WHERE nomor = ?"));
        q.bind(nomor).exec();
        return q.next() ? q.value(0).toInt() : -1;
    }

    // A receivable of 750,000 as the folio posting notes it.
    static core::AccountingDocument receivable(const QString &nomor, const QString &customer = QStringLiteral("C001"))
    {
        core::AccountingDocument d{core::ReceivableDocument, nomor, QStringLiteral("TG01250001"), QDate(2024, 3, 15),
                                   Money::fromWhole(750000), {}};
        d.rows.setCustomerStatus(customer, QStringLiteral("p"));
        d.rows.add(QStringLiteral("piutang"),
                   {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("no_ref"),
                    QStringLiteral("debet"), QStringLiteral("sisa"), QStringLiteral("tanggal")},
                   {nomor, customer, QStringLiteral("Auto-FO CITY"), Money::fromWhole(750000).toSql(),
                    Money::fromWhole(750000).toSql(), QStringLiteral("2024-03-15")});
        d.rows.add(QStringLiteral("dtrpiutang"),
                   {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("debet"),
                    QStringLiteral("tanggal")},
                   {nomor, customer, Money::fromWhole(750000).toSql(), QStringLiteral("2024-03-15")});
        return d;
    }
    // A journal crediting an account 100,000.
    static core::AccountingDocument journal(const QString &nomor, const QString &account)
    {
        core::AccountingDocument d{core::JournalDocument, nomor, QString(), QDate(2024, 3, 14),
                                   Money::fromWhole(100000), {}};
        d.rows.add(QStringLiteral("hjurnal"),
                   {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"),
                    QStringLiteral("Status")},
                   {nomor, QStringLiteral("2024-03-15"), QStringLiteral("Export FO"), QStringLiteral("FO")});
        d.rows.add(QStringLiteral("djurnal"),
                   {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"),
                    QStringLiteral("kredit")},
                   {nomor, QStringLiteral("2024-03-15"), account, Money::fromWhole(100000).toSql()});
        d.rows.moveAccount(account, Money(), Money::fromWhole(100000), Money::fromWhole(100000));
        return d;
    }
    void note(const core::AccountingDocument &d) const
    {
        platform::Transaction tx(db());
        core::notePendingDocument(db(), d);
        tx.commit();
    }
    // A pending document whose stored rows are `blob`, as a damaged or
    // foreign hotel file may hold it, left by an earlier run: the session
    // ends (its next look at the hotel file is a start's), so the document
    // is not taken for another desk's posting in flight.
    void noteStored(const QString &nomor, const QVariant &blob) const
    {
        core::stopAccountingFileChecks();
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO bukti_akuntansi (jenis, nomor, notagihan, tanggal, jumlah, "
                                         "selesai, baris) VALUES ('PIUTANG', ?, 'TG01250001', '2024-03-15', "
                                         "7500000000, 'N', ?)"),
                          {nomor, blob});
    }
    core::OutboxRun finish() const { return core::finishPendingDocuments(db(), accountingPath(), 0); }
    // A document whose rows were written when the run was cut short before
    // it was marked done: written by the outbox, then pending again.
    void writtenBeforeACrash(const QList<core::AccountingDocument> &documents) const
    {
        QStringList nomor;
        for (const core::AccountingDocument &d : documents) {
            note(d);
            nomor << d.nomor;
        }
        ASSERT_EQ(numbers(finish().finished), nomor);
        for (const QString &n : std::as_const(nomor))
            platform::execSql(db(), QStringLiteral("UPDATE bukti_akuntansi SET selesai = 'N' WHERE nomor = ?"), {n});
    }
    // The index the look-up by number uses holds the customers' codes, while
    // the schema says it holds the numbers.
    void damageTheNumberIndex()
    {
        for (const char *sql : {"DROP INDEX piutang_nomor", "CREATE INDEX piutang_nomor ON piutang (kode_pelanggan)",
                                "PRAGMA writable_schema = ON",
                                "UPDATE sqlite_master SET sql = 'CREATE INDEX piutang_nomor ON piutang (nomor)' "
                                "WHERE name = 'piutang_nomor'",
                                "PRAGMA writable_schema = OFF"})
            platform::execSql(accounting(), QString::fromLatin1(sql));
        QSqlDatabase::removeDatabase(Checker);
    }
    // Until the session's check of the accounting file has ended: passed,
    // or the file refused as damaged. False when it has not within 30 s.
    bool checkEnded() const
    {
        const core::AccountingConnection file(accountingPath(), {}, platform::busyWaitMs());
        for (int i = 0; i < 3000; ++i) {
            if (core::accountingFileChecked(accountingPath()))
                return true;
            try {
                core::checkAccountingFile(file);
            } catch (const platform::StatedDbError &) {
                return true;
            }
            QThread::msleep(10);
        }
        return false;
    }
    // A posting's own receivable: noted with its hotel commit, then
    // finished after it on the posting's connection.
    core::OutboxRun post(const core::AccountingDocument &d) const
    {
        note(d);
        const core::AccountingConnection file(accountingPath(), {}, platform::busyWaitMs());
        return core::finishAfterPosting(db(), file, {}, {d});
    }
    static QStringList numbers(const QList<core::DocumentState> &states)
    {
        QStringList n;
        for (const core::DocumentState &s : states)
            n << s.nomor;
        return n;
    }
};

} // namespace

// A document's rows reach the accounting file as they were noted, whether
// stored in this version's form or an earlier one's.
TEST_F(AccountingOutbox, StoredRowsAreWrittenAsNotedInEitherForm)
{
    note(journal(QStringLiteral("EX0324070001"), QStringLiteral("4101")));
    // The flat form holds texts that would break a line or a field; the
    // rows' number is the document's without regard to case.
    core::AccountingDocument odd{core::JournalDocument, QStringLiteral("ex0324070002"), QString(), QDate(2024, 3, 14),
                                 Money::fromWhole(1), {}};
    // A missing value, null or a text never set, is stored as NULL.
    odd.rows.add(QStringLiteral("hjurnal"),
                 {QStringLiteral("nomor"), QStringLiteral("keterangan"), QStringLiteral("no_ref"), QStringLiteral("Status")},
                 {QStringLiteral("EX0324070002"), QStringLiteral("a\tb\nc ! %41 \u00e9"), QVariant(), QString()});
    note(odd);
    // The form the earlier versions stored: the same journal.
    const QString earlier = QStringLiteral("EX0324070003");
    const QVariantList ops{
        QVariantList{QStringLiteral("add"), QStringLiteral("hjurnal"),
                     QStringList{QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"),
                                 QStringLiteral("Status")},
                     QVariantList{earlier, QStringLiteral("2024-03-15"), QStringLiteral("Export FO"), QStringLiteral("FO")}},
        QVariantList{QStringLiteral("add"), QStringLiteral("djurnal"),
                     QStringList{QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"),
                                 QStringLiteral("kredit")},
                     QVariantList{earlier, QStringLiteral("2024-03-15"), QStringLiteral("4101"),
                                  Money::fromWhole(100000).toSql()}},
        QVariantList{QStringLiteral("move"), QStringLiteral("4101"), Money().toSql(), Money::fromWhole(100000).toSql(),
                     Money::fromWhole(100000).toSql()}};
    noteStored(earlier, earlierForm(ops));
    const QString account = QStringLiteral("SELECT debet1 || '/' || kredit1 || '/' || saldo1 FROM coa "
                                           "WHERE perkiraan = '4101'");
    const QString accountBefore = platform::scalarSql(accounting(), account).toString();

    const core::OutboxRun run = finish();
    EXPECT_EQ(numbers(run.finished), (QStringList{QStringLiteral("EX0324070001"), QStringLiteral("ex0324070002"),
                                                  earlier}));
    EXPECT_TRUE(run.waiting.isEmpty());
    // Every column of each row as written, the number left out.
    const auto written = [&](const char *table, const QString &nomor) {
        platform::Sql q(accounting(), QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table) +
                                          QStringLiteral(" WHERE nomor = ? ORDER BY rowid"));
        q.bind(nomor).exec();
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.query().record().count(); ++c) {
                const QString name = q.query().record().fieldName(c);
                if (name.compare(QLatin1String("nomor"), Qt::CaseInsensitive) != 0 &&
                    name.compare(QLatin1String("id"), Qt::CaseInsensitive) != 0)
                    row << q.value(c);
            }
            rows << row;
        }
        return rows;
    };
    for (const char *table : {"hjurnal", "djurnal"}) {
        EXPECT_EQ(written(table, QStringLiteral("EX0324070001")).size(), 1) << table;
        EXPECT_EQ(written(table, earlier), written(table, QStringLiteral("EX0324070001"))) << table;
    }
    const QStringList was = accountBefore.split(QLatin1Char('/'));
    ASSERT_EQ(was.size(), 3);
    const auto moved = [&](int i, qint64 whole) {
        return QString::number(was.at(i).toLongLong() + Money::fromWhole(whole).toSql().toLongLong());
    };
    EXPECT_EQ(platform::scalarSql(accounting(), account).toString(),
              moved(0, 0) + QLatin1Char('/') + moved(1, 200000) + QLatin1Char('/') + moved(2, 200000));

    const platform::Rows oddRow = platform::queryRows(
        accounting(), QStringLiteral("SELECT keterangan, no_ref, Status FROM hjurnal WHERE nomor = 'EX0324070002'"));
    ASSERT_EQ(oddRow.count(), 1);
    EXPECT_EQ(oddRow.value(0, 0).toString(), QStringLiteral("a\tb\nc ! %41 \u00e9"));
    EXPECT_TRUE(oddRow.value(0, 1).isNull());
    EXPECT_TRUE(oddRow.value(0, 2).isNull());
    // A journal's document has no folio.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE notagihan IS NULL")).toInt(),
              2);
}

// Stored rows a damaged or foreign hotel file may hold: each refused with
// its cause before anything is bound, and the program goes on.
TEST_F(AccountingOutbox, HostileStoredRowsAreRefusedWithTheirCause)
{
    const QString nomor = QStringLiteral("EX0324070001");
    // The stored steps of one step (a list holding one list).
    const auto oneStep = [](const QVariantList &step) { return earlierForm(QVariantList{QVariant(step)}); };
    const auto add = [&](const QStringList &columns, const QVariantList &values) {
        return oneStep({QStringLiteral("add"), QStringLiteral("piutang"), columns, values});
    };
    const auto flat = [](const char *steps) { return QByteArray("CORVANTIS-ROWS 2\n") + steps; };
    // Lists in lists, 60,000 deep: the version, then each a list of one.
    QByteArray deep("\0\0\0\1\0\0\0\1", 8);
    for (int i = 0; i < 60000; ++i)
        deep += QByteArray("\0\0\0\x09\0\0\0\0\1", 9);
    QByteArray hugeCount("\0\0\0\1", 4);
    hugeCount += QByteArray("\x7f\xff\xff\xff", 4) + QByteArray(9, '\x01');
    const struct {
        const char *what;
        QByteArray blob;
        const char *detail; // how the cause's detail starts
    } cases[] = {
        {"deep nesting", deep, "bentuk penyimpanan lama"},
        {"huge size", flat("status\tC001\tp\n") + QByteArray(core::AccountingRows::MaxStoredBytes, 'a'), "terlalu besar"},
        {"a count beyond the bytes", hugeCount, "bentuk penyimpanan lama"},
        {"a bit array", oneStep({QStringLiteral("add"), QVariant(QBitArray(70000, true))}), "bentuk penyimpanan lama"},
        {"a list where a value goes",
         add({QStringLiteral("nomor"), QStringLiteral("debet")}, {nomor, QVariantList{1, 2}}), "bentuk penyimpanan lama"},
        {"an amount in letters", add({QStringLiteral("nomor"), QStringLiteral("debet")}, {nomor, QStringLiteral("abc")}), "nilai \"abc\" tidak sah untuk kolom piutang.debet"},
        {"an amount past any number", add({QStringLiteral("nomor"), QStringLiteral("debet")}, {nomor, QStringLiteral("1e400")}), "nilai \"1e400\""},
        {"an amount as a fraction", add({QStringLiteral("nomor"), QStringLiteral("debet")}, {nomor, 1e300}), "bentuk penyimpanan lama"},
        {"an amount one past what the file holds", flat("move\t1101\t0\t0\t9223372036854775808\n"),
         "jumlah \"9223372036854775808\" tidak sah"},
        {"an amount past any column", flat("move\t1101\t0\t0\t-99999999999999999999\n"), "jumlah \"-999"},
        {"a date that is none", add({QStringLiteral("nomor"), QStringLiteral("tanggal")}, {nomor, QStringLiteral("2024-02-30")}), "nilai \"2024-02-30\""},
        {"an over-long text",
         add({QStringLiteral("nomor"), QStringLiteral("keterangan")}, {nomor, QString(256, QLatin1Char('x'))}), "Keterangan piutang lebih panjang dari 255 karakter"},
        {"another document's number", add({QStringLiteral("nomor")}, {QStringLiteral("EX0324079999")}), "sebuah baris bernomor EX0324079999, bukan EX0324070001"},
        {"a row without a number", add({QStringLiteral("debet")}, {Money::fromWhole(1).toSql()}), "baris tanpa nomor"},
        {"an unknown table",
         oneStep({QStringLiteral("add"), QStringLiteral("user1"), QStringList{QStringLiteral("nomor")}, QVariantList{nomor}}), "tabel tidak dikenal"},
        {"a name that is a statement",
         add({QStringLiteral("nomor) VALUES (1); DROP TABLE coa; --")}, {nomor}), "kolom tidak dikenal"},
        {"an unknown step", flat("drop\tcoa\n"), "langkah tidak dikenal"},
        {"a field that is not escaped", flat("status\tC 001\tp\n"), "bentuk penyimpanan tidak dikenal"},
        {"not rows", QByteArray("not rows"), "bentuk penyimpanan tidak dikenal"},
        {"another version", earlierForm({}, 7), "bentuk penyimpanan tidak dikenal"},
    };
    // Each alone: it waits, its cause's detail said.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::execSql(db(), QStringLiteral("DELETE FROM bukti_akuntansi"));
        noteStored(nomor, c.blob);
        const core::OutboxRun run = finish();
        EXPECT_TRUE(run.finished.isEmpty());
        ASSERT_EQ(run.waiting.size(), 1);
        EXPECT_EQ(run.waiting.at(0).cause, WaitCause::RowsUnreadable);
        const QString why = run.waiting.at(0).why;
        EXPECT_TRUE(why.startsWith(QStringLiteral("Rincian posting ini di data hotel tidak dapat dibaca: ") +
                                   QString::fromLatin1(c.detail)))
            << qPrintable(why);
    }
    platform::execSql(db(), QStringLiteral("DELETE FROM bukti_akuntansi"));

    // Stored so, a document waits with its cause, nothing is written, and
    // the documents after it are finished.
    const QString others = QStringLiteral("SELECT group_concat(Status) FROM pelanggan WHERE kode <> 'C001'");
    const QString before = platform::scalarSql(accounting(), others).toString();
    int n = 0;
    for (const auto &c : cases)
        noteStored(QStringLiteral("EX03240710%1").arg(++n, 2, 10, QLatin1Char('0')), c.blob);
    noteStored(QStringLiteral("EX0324071099"), QStringLiteral("rows stored as text"));
    note(receivable(QStringLiteral("EX0324070002")));
    const core::OutboxRun run = finish();
    EXPECT_EQ(numbers(run.finished), QStringList{QStringLiteral("EX0324070002")});
    ASSERT_EQ(run.waiting.size(), n + 1);
    for (const core::DocumentState &s : run.waiting) {
        EXPECT_EQ(s.cause, WaitCause::RowsUnreadable) << qPrintable(s.nomor);
        EXPECT_TRUE(s.why.startsWith(QStringLiteral("Rincian posting ini di data hotel tidak dapat dibaca: ")))
            << qPrintable(s.why);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM piutang")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hjurnal")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM coa WHERE debet1 <> 0 OR kredit1 <> 0 OR saldo1 <> 0")), 0);
    EXPECT_EQ(platform::scalarSql(accounting(), others).toString(), before);
}

// Rows the accounting file would not take are refused before the posting
// saves anything, the field named in the clerk's words.
TEST_F(AccountingOutbox, RowsTheFileWouldNotTakeAreRefusedNamingTheField)
{
    const struct {
        const char *what;
        std::function<void(core::AccountingRows &)> add;
        QString field;
    } cases[] = {
        {"a description past the column",
         [](core::AccountingRows &r) {
             r.add(QStringLiteral("hjurnal"), {QStringLiteral("nomor"), QStringLiteral("keterangan")},
                   {QStringLiteral("EX0324070001"), QString(core::AccountingTextLength + 1, QLatin1Char('x'))});
         },
         QStringLiteral("Keterangan jurnal lebih panjang dari 255 karakter")},
        {"a customer's name past the column",
         [](core::AccountingRows &r) {
             r.add(QStringLiteral("piutang"), {QStringLiteral("nomor"), QStringLiteral("nama_pelanggan")},
                   {QStringLiteral("EX0324070001"), QString(250 + core::AccountingTextLength, QLatin1Char('x'))});
         },
         QStringLiteral("Nama pelanggan lebih panjang dari 255 karakter")},
        {"a customer's code past the column",
         [](core::AccountingRows &r) {
             r.add(QStringLiteral("piutang"), {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan")},
                   {QStringLiteral("EX0324070001"), QString(core::AccountingCodeLength + 10, QLatin1Char('C'))});
         },
         QStringLiteral("Kode pelanggan lebih panjang dari 50 karakter")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        core::AccountingRows rows;
        try {
            c.add(rows);
            ADD_FAILURE() << "taken";
        } catch (const platform::StatedDbError &e) {
            EXPECT_EQ(e.clerkText(), QStringLiteral("Data akuntansi tidak dapat menerima posting ini: %1. Tidak ada data "
                                                    "yang disimpan.")
                                         .arg(c.field));
        }
    }
    // The customer whose status is set is checked as the document is noted,
    // before the commit.
    core::AccountingDocument d = receivable(QStringLiteral("EX0324070001"));
    d.rows.setCustomerStatus(QString(60, QLatin1Char('C')), QStringLiteral("p"));
    try {
        note(d);
        ADD_FAILURE() << "noted";
    } catch (const platform::StatedDbError &e) {
        EXPECT_TRUE(e.clerkText().contains(QStringLiteral(": Kode pelanggan lebih panjang dari 50 karakter.")))
            << qPrintable(e.clerkText());
    }
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi")).toInt(), 0);
}

// Each finishing step checks what it changes: a document whose account or
// customer is gone waits, said in the clerk's words, the others finish,
// and once the cause is mended it is written exactly once.
TEST_F(AccountingOutbox, EachWaitingDocumentSaysItsOwnCauseAndHoldsNoOther)
{
    note(receivable(QStringLiteral("EX0324070001"), QStringLiteral("C003")));
    note(journal(QStringLiteral("EX0324070002"), QStringLiteral("4105")));
    note(receivable(QStringLiteral("EX0324070003")));
    const auto onAccounting = [&](const char *sql) { platform::execSql(accounting(), QString::fromLatin1(sql)); };
    onAccounting("DELETE FROM pelanggan WHERE kode = 'C003'");
    onAccounting("DELETE FROM coa WHERE perkiraan = '4105'");

    const core::OutboxRun run = finish();
    EXPECT_EQ(numbers(run.finished), QStringList{QStringLiteral("EX0324070003")});
    ASSERT_EQ(numbers(run.waiting), (QStringList{QStringLiteral("EX0324070001"), QStringLiteral("EX0324070002")}));
    EXPECT_EQ(run.waiting.at(0).cause, WaitCause::CustomerGone);
    EXPECT_EQ(run.waiting.at(1).cause, WaitCause::AccountGone);
    EXPECT_EQ(core::outboxText(run),
              QStringLiteral(
                  "Posting yang tertunda sudah diselesaikan ke data akuntansi:\n"
                  "- Piutang EX0324070003 (folio TG01250001, tanggal 15/03/2024, sebesar 750,000.00)\n"
                  "Posting yang sudah tersimpan di data hotel dan belum selesai masuk ke data akuntansi:\n"
                  "- Piutang EX0324070001 (folio TG01250001, tanggal 15/03/2024, sebesar 750,000.00)\n"
                  "  Sebab: Pelanggan C003 tidak ada lagi di data akuntansi. Buat kembali pelanggan itu di data "
                  "akuntansi.\n"
                  "- Jurnal EX0324070002 (ekspor tanggal 14/03/2024, debet 100,000.00)\n"
                  "  Sebab: Perkiraan 4105 tidak ada lagi di data akuntansi. Buat kembali perkiraan itu di data "
                  "akuntansi.\n"
                  "Posting itu ditulis otomatis (satu kali) setelah sebabnya diatasi: sebelum posting berikutnya ke "
                  "data akuntansi, saat Night Audit atau Export dibuka, atau saat program dibuka lagi."));
    // Nothing of a waiting document is in the file.
    EXPECT_EQ(rowsUnder("piutang", QStringLiteral("EX0324070001")), 0);
    EXPECT_EQ(rowsUnder("dtrpiutang", QStringLiteral("EX0324070001")), 0);
    EXPECT_EQ(rowsUnder("hjurnal", QStringLiteral("EX0324070002")), 0);
    EXPECT_EQ(rowsUnder("djurnal", QStringLiteral("EX0324070002")), 0);

    onAccounting("INSERT INTO pelanggan (kode, nama, Status) VALUES ('C003', 'CV MITRA ABADI', 'b')");
    onAccounting("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('4105', 'PENDAPATAN EXTRA BED', 'D')");
    const core::OutboxRun mended = finish();
    EXPECT_EQ(numbers(mended.finished), (QStringList{QStringLiteral("EX0324070001"), QStringLiteral("EX0324070002")}));
    EXPECT_TRUE(mended.waiting.isEmpty());
    EXPECT_TRUE(finish().finished.isEmpty());
    for (const char *table : {"piutang", "dtrpiutang"})
        EXPECT_EQ(rowsUnder(table, QStringLiteral("EX0324070001")), 1) << table;
    EXPECT_EQ(rowsUnder("hjurnal", QStringLiteral("EX0324070002")), 1);
    EXPECT_EQ(rowsUnder("djurnal", QStringLiteral("EX0324070002")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT kredit1 FROM coa WHERE perkiraan = '4105'")), 1000000000);
    EXPECT_EQ(platform::scalarSql(accounting(), QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C003'"))
                  .toString(),
              QStringLiteral("p"));
}

// SQLite makes a sum past the int64 range a REAL: a move that would carry
// an account's total past what the file holds leaves its document waiting,
// said with the account, and nothing of it is written.
TEST_F(AccountingOutbox, AMoveCarryingAnAccountPastWhatTheFileHoldsWaits)
{
    platform::execSql(accounting(), QStringLiteral("UPDATE coa SET kredit1 = 9223372036854775000 WHERE perkiraan = '4101'"));
    note(journal(QStringLiteral("EX0324070001"), QStringLiteral("4101")));
    note(receivable(QStringLiteral("EX0324070002")));
    const core::OutboxRun run = finish();
    EXPECT_EQ(numbers(run.finished), QStringList{QStringLiteral("EX0324070002")});
    ASSERT_EQ(numbers(run.waiting), QStringList{QStringLiteral("EX0324070001")});
    EXPECT_EQ(run.waiting.at(0).cause, WaitCause::AccountBeyondRange);
    EXPECT_EQ(run.waiting.at(0).why, QStringLiteral("Saldo perkiraan 4101 di data akuntansi melebihi batas "
                                                    "perhitungan. Hubungi petugas sistem."));
    EXPECT_EQ(rowsUnder("hjurnal", QStringLiteral("EX0324070001")), 0);
    EXPECT_EQ(platform::queryRows(accounting(), QStringLiteral("SELECT typeof(kredit1), kredit1, saldo1 FROM coa "
                                                               "WHERE perkiraan = '4101'"))
                  .data,
              (QList<QVariantList>{{"integer", 9223372036854775000LL, 0}}));
}

// A cause of the whole file leaves every document waiting with it.
TEST_F(AccountingOutbox, ACauseOfTheWholeFileIsSaidForEveryDocument)
{
    note(receivable(QStringLiteral("EX0324070001")));
    note(receivable(QStringLiteral("EX0324070002")));
    const QString acc = accountingPath();
    std::unique_ptr<testsupport::OtherWorkstation> desk;
    const auto chattr = [&](const char *flag) {
        QSqlDatabase::removeDatabase(Checker);
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), acc}) == 0;
    };
    const struct {
        const char *what;
        std::function<bool()> spoil, mend;
        WaitCause cause;
        QString why;
    } cases[] = {
        {"another desk holds it",
         [&] {
             desk = std::make_unique<testsupport::OtherWorkstation>(acc);
             desk->holdWrite();
             return true;
         },
         [&] {
             desk.reset();
             return true;
         },
         WaitCause::AccountingBusy, QStringLiteral("File data akuntansi sedang dipakai komputer lain.")},
        {"it is gone", [&] { return QFile::rename(acc, acc + QStringLiteral(".away")); },
         [&] { return QFile::rename(acc + QStringLiteral(".away"), acc); }, WaitCause::AccountingMissing,
         QStringLiteral("File data akuntansi %1 tidak ditemukan.").arg(acc)},
        {"it is read-only", [&] { return chattr("+i"); }, [&] { return chattr("-i"); },
         WaitCause::AccountingReadOnly,
         QStringLiteral("File data akuntansi %1 hanya dapat dibaca (file atau foldernya).").arg(acc)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.spoil())
            continue; // the file system cannot make a file immutable here
        const core::OutboxRun run = finish();
        EXPECT_TRUE(c.mend());
        EXPECT_TRUE(run.finished.isEmpty());
        ASSERT_EQ(run.waiting.size(), 2);
        for (const core::DocumentState &s : run.waiting) {
            EXPECT_EQ(s.cause, c.cause);
            EXPECT_EQ(s.why, c.why);
        }
        EXPECT_TRUE(core::outboxText(run).contains(QStringLiteral("  Sebab: ") + c.why));
    }
    EXPECT_EQ(finish().finished.size(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM piutang")), 2);
}

// Rows under the document's number that are not its own (another program's,
// or another document's of the hotel file): the document waits, never
// marked done unwritten; its own rows left by a run cut short only mark it.
TEST_F(AccountingOutbox, ADocumentUnderANumberAnotherWroteWaits)
{
    // A document whose rows a run cut short wrote.
    writtenBeforeACrash({receivable(QStringLiteral("EX0324070003"), QStringLiteral("C002"))});
    // Another program's receivable under the number.
    platform::execSql(accounting(), QStringLiteral("INSERT INTO piutang (nomor, kode_pelanggan, debet) "
                                                   "VALUES ('EX0324070001', 'C002', 10)"));
    note(receivable(QStringLiteral("EX0324070001")));
    // Two documents of the hotel file under one number.
    note(receivable(QStringLiteral("EX0324070002")));
    noteStored(QStringLiteral("EX0324070002"), receivable(QStringLiteral("EX0324070002")).rows.toBlob());
    const core::OutboxRun run = finish();
    EXPECT_EQ(numbers(run.finished), (QStringList{QStringLiteral("EX0324070003"), QStringLiteral("EX0324070002")}));
    ASSERT_EQ(numbers(run.waiting), (QStringList{QStringLiteral("EX0324070001"), QStringLiteral("EX0324070002")}));
    for (const core::DocumentState &s : run.waiting) {
        EXPECT_EQ(s.cause, WaitCause::NumberTaken);
        EXPECT_EQ(s.why, QStringLiteral("Nomor %1 sudah dipakai dokumen lain di data akuntansi. Hubungi petugas "
                                        "sistem.")
                             .arg(s.nomor));
    }
    EXPECT_EQ(rowsUnder("piutang", QStringLiteral("EX0324070001")), 1);
    EXPECT_EQ(rowsUnder("dtrpiutang", QStringLiteral("EX0324070001")), 0);
    EXPECT_EQ(rowsUnder("piutang", QStringLiteral("EX0324070002")), 1);
    EXPECT_EQ(rowsUnder("piutang", QStringLiteral("EX0324070003")), 1);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                  .toInt(),
              2);
}

// A damaged index never makes a written document look unwritten: the
// look-ups by number read the tables whole until the session's check has
// verified the indexes, and a file whose index disagrees with its table
// fails that check.
TEST_F(AccountingOutbox, ADamagedIndexNeverMakesAWrittenDocumentLookUnwritten)
{
    writtenBeforeACrash({receivable(QStringLiteral("EX0324070001")), receivable(QStringLiteral("EX0324070002"))});
    damageTheNumberIndex();

    // The start finishes the document (or leaves it waiting), never writing it again.
    core::closeDatabases();
    core::OpenHotelDatabase();
    EXPECT_EQ(rowsUnder("piutang", QStringLiteral("EX0324070001")), 1);
    EXPECT_EQ(rowsUnder("dtrpiutang", QStringLiteral("EX0324070001")), 1);

    // A session whose check met the index: the file is refused, never written twice.
    core::closeDatabases();
    core::OpenHotelDatabase();
    ASSERT_TRUE(checkEnded());
    // Its rows are there, but a run cut short left it pending.
    platform::execSql(db(), QStringLiteral("UPDATE bukti_akuntansi SET selesai = 'N' WHERE nomor = 'EX0324070002'"));
    const core::OutboxRun run = finish();
    EXPECT_FALSE(numbers(run.finished).contains(QStringLiteral("EX0324070002")));
    ASSERT_EQ(numbers(run.waiting).count(QStringLiteral("EX0324070002")), 1);
    EXPECT_EQ(run.waiting.last().cause, WaitCause::AccountingDamaged);
    EXPECT_FALSE(core::accountingFileChecked(accountingPath()));
    EXPECT_EQ(rowsUnder("piutang", QStringLiteral("EX0324070002")), 1);
}

// Index damage found once is the file's for the rest of the session:
// every posting after it is refused with its cause, not only the first,
// whether the start's check found it, or the look-up of a document left
// written but not marked done, planted before the start or after the
// session's check had passed. That document is found written (it is
// never written twice) and marked done.
TEST_F(AccountingOutbox, IndexDamageRefusesEveryPostingOfTheSessionAndNothingIsWrittenTwice)
{
    const QString crashed = QStringLiteral("EX0324070001");
    const struct {
        const char *what;
        bool leftWritten; // the receivable written but not marked done
        bool afterTheCheck;
        bool checkHeld; // the start's check still running at every posting
    } cases[] = {
        {"found by the start's check", false, false, false},
        {"before the start, found by the postings' look-ups while the check runs", false, false, true},
        {"before the start, a document left written", true, false, false},
        {"before the start, a document left written, the check running", true, false, true},
        {"after the check, a document left written", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        messages.clear();
        SetUp();
        if (c.afterTheCheck) {
            // The start's check passes, its indexes verified.
            ASSERT_TRUE(checkEnded());
            ASSERT_TRUE(core::accountingFileChecked(accountingPath()));
        }
        // A receivable in the file, so that the index has rows to disagree with.
        writtenBeforeACrash({receivable(crashed)});
        if (!c.leftWritten)
            platform::execSql(db(), QStringLiteral("UPDATE bukti_akuntansi SET selesai = 'Y'"));
        damageTheNumberIndex();
        if (!c.afterTheCheck) {
            // The start finishes the document left written before its check ends.
            core::holdAccountingFileChecks(true);
            core::closeDatabases();
            core::OpenHotelDatabase();
            if (!c.checkHeld) {
                core::holdAccountingFileChecks(false);
                ASSERT_TRUE(checkEnded());
            }
        }
        for (int posting = 2; posting <= 4; ++posting) {
            SCOPED_TRACE(posting);
            const QString nomor = QStringLiteral("EX032407000%1").arg(posting);
            const core::AccountingConnection file(accountingPath(), {}, platform::busyWaitMs());
            // A document left pending, then the postings' own.
            core::OutboxRun run;
            if (posting == 2) {
                note(receivable(nomor));
                run = core::finishPendingDocuments(db(), file);
            } else {
                run = post(receivable(nomor));
            }
            // The check every posting runs first refuses the file from then on.
            EXPECT_THROW(core::checkAccountingFile(file), platform::StatedDbError);
            EXPECT_FALSE(numbers(run.finished).contains(nomor));
            ASSERT_TRUE(numbers(run.waiting).contains(nomor));
            for (const core::DocumentState &s : run.waiting) {
                EXPECT_EQ(s.cause, WaitCause::AccountingDamaged);
                EXPECT_TRUE(s.why.startsWith(QStringLiteral("File data akuntansi %1 rusak").arg(accountingPath())))
                    << qPrintable(s.why);
            }
            EXPECT_EQ(rowsUnder("piutang", nomor), 0);
            EXPECT_EQ(rowsUnder("dtrpiutang", nomor), 0);
        }
        EXPECT_FALSE(core::accountingFileChecked(accountingPath()));
        EXPECT_EQ(rowsUnder("piutang", crashed), 1);
        EXPECT_EQ(rowsUnder("dtrpiutang", crashed), 1);
        EXPECT_EQ(
            platform::scalarSql(db(), QStringLiteral("SELECT selesai FROM bukti_akuntansi WHERE nomor = ?"), {crashed})
                .toString(),
            QStringLiteral("Y"));
    }
}

// A start with a document left pending by the earlier run, and the first
// posting after it, never check the file on the clerk's wait nor wait for
// the start's check (held here, as a long one runs): the document is looked
// up in its first table without an index, every other look-up goes through
// the indexes; the check runs on its own thread and passes afterwards.
TEST_F(AccountingOutbox, NeitherTheStartNorTheFirstPostingWaitsForTheFilesCheck)
{
    const QString left = QStringLiteral("EX0324070001"), own = QStringLiteral("EX0324070002");
    note(receivable(left));
    accounting(); // opened before the count: the test's own reads are not the program's
    const StatementsByThread statements;
    core::holdAccountingFileChecks(true);
    core::closeDatabases();
    core::OpenHotelDatabase();
    const core::OutboxRun run = post(receivable(own));
    EXPECT_FALSE(core::accountingFileChecked(accountingPath()));
    EXPECT_TRUE(run.waiting.isEmpty());
    EXPECT_EQ(rowsUnder("piutang", left), 1);
    EXPECT_EQ(rowsUnder("dtrpiutang", left), 1);
    EXPECT_EQ(rowsUnder("piutang", own), 1);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                  .toInt(),
              0);
    EXPECT_EQ(statements.holding(QStringLiteral("_check")), QStringList());
    // Read without the index: only the left document's first table, short
    // as it is here, in one step.
    // (A whole read; the few rows read by rowid beside a number's neighbours are none.)
    for (const QString &sql : statements.holding(QStringLiteral("rowid AS r, nomor FROM")))
        EXPECT_TRUE(sql.contains(QStringLiteral("FROM \"piutang\" NOT INDEXED"))) << qPrintable(sql);
    EXPECT_EQ(statements.holding(QStringLiteral("FROM \"piutang\" NOT INDEXED WHERE rowid >")).size(), 1);

    core::holdAccountingFileChecks(false);
    ASSERT_TRUE(checkEnded());
    EXPECT_TRUE(core::accountingFileChecked(accountingPath()));
    // The check walked the journal lines and their index, on its own thread.
    EXPECT_FALSE(statements.holding(QStringLiteral("FROM \"djurnal\" INDEXED BY \"djurnal_nomor\""), false).isEmpty());
}

// A write the accounting file refused forgets the file's pass and begins
// its check again, off the clerk's wait: the postings after it look their
// numbers up through the indexes, never reading tables whole, and the
// check passes again.
TEST_F(AccountingOutbox, AFailedWriteChecksTheFileAgainAndNeverReadsTablesWhole)
{
    ASSERT_TRUE(checkEnded());
    ASSERT_TRUE(core::accountingFileChecked(accountingPath()));
    platform::execSql(accounting(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON dtrpiutang "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const StatementsByThread statements;
    core::holdAccountingFileChecks(true);
    const core::OutboxRun refused = post(receivable(QStringLiteral("EX0324070001")));
    ASSERT_EQ(refused.waiting.size(), 1);
    EXPECT_EQ(refused.waiting.first().cause, WaitCause::WriteRefused);
    EXPECT_FALSE(core::accountingFileChecked(accountingPath()));
    platform::execSql(accounting(), QStringLiteral("DROP TRIGGER refuse"));

    for (const QString &nomor : {QStringLiteral("EX0324070002"), QStringLiteral("EX0324070003")}) {
        SCOPED_TRACE(qPrintable(nomor));
        const core::OutboxRun run = post(receivable(nomor));
        EXPECT_TRUE(run.waiting.isEmpty());
        EXPECT_EQ(rowsUnder("piutang", nomor), 1);
        EXPECT_EQ(rowsUnder("dtrpiutang", nomor), 1);
    }
    EXPECT_EQ(rowsUnder("piutang", QStringLiteral("EX0324070001")), 1);
    EXPECT_EQ(rowsUnder("dtrpiutang", QStringLiteral("EX0324070001")), 1);
    EXPECT_FALSE(core::accountingFileChecked(accountingPath()));
    EXPECT_EQ(statements.holding(QStringLiteral("_check")), QStringList());
    // The document the refused write left: its first table read without the index, once.
    // (A whole read; the few rows read by rowid beside a number's neighbours are none.)
    for (const QString &sql : statements.holding(QStringLiteral("rowid AS r, nomor FROM")))
        EXPECT_TRUE(sql.contains(QStringLiteral("FROM \"piutang\" NOT INDEXED"))) << qPrintable(sql);
    EXPECT_EQ(statements.holding(QStringLiteral("rowid AS r, nomor FROM")).size(), 1);

    core::holdAccountingFileChecks(false);
    ASSERT_TRUE(checkEnded());
    EXPECT_TRUE(core::accountingFileChecked(accountingPath()));
}

// A hotel file restored from an older backup hands out numbers the
// accounting file already holds rows under. A row under the number whose
// index entry is missing is found all the same, read from the table by
// rowid beside its neighbours in the index, before the session's check has
// reached the table and after it passed: the posting is refused, and the
// number never holds two receivables.
TEST_F(AccountingOutbox, ARowUnderTheNumberThatItsIndexMissesIsNeverWrittenTwice)
{
    const QString taken = QStringLiteral("EX0324070004");
    for (const bool afterTheCheck : {false, true}) {
        SCOPED_TRACE(afterTheCheck ? "after the check passed" : "before the check reached the table");
        TearDown();
        messages.clear();
        SetUp();
        if (afterTheCheck) {
            ASSERT_TRUE(checkEnded());
            ASSERT_TRUE(core::accountingFileChecked(accountingPath()));
        } else {
            core::holdAccountingFileChecks(true);
        }
        for (int n = 1; n <= 6; ++n)
            ASSERT_TRUE(post(receivable(QStringLiteral("EX032407000%1").arg(n))).waiting.isEmpty());
        // The backup knew the first three; the index lost the fourth's entry.
        platform::execSql(db(), QStringLiteral("DELETE FROM bukti_akuntansi WHERE nomor > 'EX0324070003'"));
        for (const QString &sql :
             {QStringLiteral("PRAGMA writable_schema = ON"), QStringLiteral("DROP INDEX piutang_nomor"),
              QStringLiteral("CREATE INDEX piutang_nomor ON piutang (nomor) WHERE nomor <> '%1'").arg(taken),
              QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX piutang_nomor ON piutang (nomor)' "
                             "WHERE name = 'piutang_nomor'"),
              QStringLiteral("PRAGMA writable_schema = OFF"),
              // The fourth a receivable of the accounting product's own: no detail row.
              QStringLiteral("DELETE FROM dtrpiutang WHERE nomor = '%1'").arg(taken)})
            platform::execSql(accounting(), sql);
        QSqlDatabase::removeDatabase(Checker);
        ASSERT_EQ(rowsUnder("piutang", taken), 1);

        {
            // Taking the number: it is taken (a table whose index lists it
            // may be asked first), or the file is refused as damaged.
            const core::AccountingConnection file(accountingPath(), {}, platform::busyWaitMs());
            try {
                EXPECT_TRUE(core::documentNumberTaken(db(), file.db(), taken));
            } catch (const platform::StatedDbError &e) {
                EXPECT_EQ(e.clerkText(), core::AccountingDamagedText.arg(accountingPath()));
            }
        }
        const core::OutboxRun run = post(receivable(taken));
        EXPECT_TRUE(run.finished.isEmpty());
        ASSERT_EQ(run.waiting.size(), 1);
        EXPECT_EQ(run.waiting.first().cause, WaitCause::AccountingDamaged);
        EXPECT_EQ(rowsUnder("piutang", taken), 1);
        EXPECT_EQ(rowsUnder("dtrpiutang", taken), 0);
        core::holdAccountingFileChecks(false);
    }
}

// Two desks post receivables at once, as two processes: the other desk's
// document, noted in the hotel file and not yet written into the
// accounting file when this desk's posting runs, is in that desk's hands:
// nobody is told of it, nothing is read for it, and each desk writes its
// own, once.
TEST_F(AccountingOutbox, AnotherDesksPostingInFlightIsNoOnesNews)
{
    const QString hotelPath = db().databaseName();
    const auto waitFor = [](const QString &path) {
        for (int i = 0; i < 15000 && !QFile::exists(path); ++i)
            QThread::msleep(2);
        return QFile::exists(path);
    };
    const auto touch = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    QStringList numbers;
    for (int round = 1; round <= 25; ++round) {
        SCOPED_TRACE(round);
        const QString mine = QStringLiteral("EX03240%1A").arg(round, 3, 10, QLatin1Char('0'));
        const QString theirs = QStringLiteral("EX03240%1B").arg(round, 3, 10, QLatin1Char('0'));
        numbers << mine << theirs;
        const QString looked = file(QStringLiteral("looked%1").arg(round)),
                      noted = file(QStringLiteral("noted%1").arg(round)), go = file(QStringLiteral("go%1").arg(round));
        const pid_t pid = testsupport::forkAlone();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 1;
            try {
                if (!waitFor(looked))
                    ::_exit(4);
                const QSqlDatabase hotel = testsupport::childConnection(hotelPath);
                const core::AccountingDocument d = receivable(theirs);
                {
                    platform::Transaction tx(hotel);
                    core::notePendingDocument(hotel, d);
                    tx.commit();
                }
                touch(noted);
                if (waitFor(go)) {
                    const core::AccountingConnection acc(accountingPath(), {}, platform::busyWaitMs());
                    const core::OutboxRun run = core::finishAfterPosting(hotel, acc, {}, {d});
                    code = run.finished.isEmpty() && run.waiting.isEmpty() ? 0 : 2;
                }
            } catch (...) {
                code = 3;
            }
            ::_exit(code);
        }
        // This desk's session has looked at the hotel file before the other
        // desk noted its document.
        finish();
        ASSERT_TRUE(touch(looked));
        ASSERT_TRUE(waitFor(noted));
        const core::OutboxRun run = post(receivable(mine));
        EXPECT_EQ(core::outboxText(run), QString());
        ASSERT_TRUE(touch(go));
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    for (const QString &n : std::as_const(numbers)) {
        EXPECT_EQ(rowsUnder("piutang", n), 1) << qPrintable(n);
        EXPECT_EQ(rowsUnder("dtrpiutang", n), 1) << qPrintable(n);
    }
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                  .toInt(),
              0);
    EXPECT_EQ(messages.texts(), QStringList());
}

// A write never waits for the check's long reads: the check steps aside
// and reads again afterwards. A posting's busy wait far shorter than the
// check of a file with a long journal still writes.
TEST_F(AccountingOutbox, APostingWritesWhileTheChecksLongReadRuns)
{
    platform::execSql(accounting(),
                      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399999) "
                                     "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                                     "SELECT printf('JU%07d', i / 8 + 1), '2023-01-01', '4101', 'PENDAPATAN KAMAR', i, "
                                     "0, 'Belum' FROM n"));
    core::closeDatabases();
    core::OpenHotelDatabase();
    for (int posting = 1; posting <= 3; ++posting) {
        SCOPED_TRACE(posting);
        const QString nomor = QStringLiteral("EX032407000%1").arg(posting);
        note(receivable(nomor));
        const core::AccountingConnection file(accountingPath(), {}, 100);
        const core::OutboxRun run = core::finishAfterPosting(db(), file, {}, {receivable(nomor)});
        EXPECT_TRUE(run.waiting.isEmpty()) << qPrintable(core::outboxText(run));
        EXPECT_EQ(rowsUnder("piutang", nomor), 1);
    }
    // The check was still running through the postings, and ends whole,
    // however often it is asked to step aside: each step it left is run
    // again, and no table or index is cut short for it.
    EXPECT_FALSE(core::accountingFileChecked(accountingPath()));
    for (int i = 0; i < 2000 && !core::accountingFileCheckProgress(accountingPath()).passed; ++i) {
        core::holdAccountingFileChecks(true);
        core::holdAccountingFileChecks(false);
        QThread::usleep(500 + 97 * (i % 11));
    }
    ASSERT_TRUE(checkEnded());
    EXPECT_TRUE(core::accountingFileChecked(accountingPath()));
    // Every journal line and its entry in the index, beside the other tables'.
    EXPECT_GE(core::accountingFileCheckProgress(accountingPath()).rows, 2 * 400000);
}

// The session's check walks every table and index in short steps and finds
// damage far from any number a posting looks up: a row its index misses, an
// entry whose row holds another key. A sound file passes.
TEST_F(AccountingOutbox, TheCheckFindsAnIndexThatDisagreesWithItsTableAnywhere)
{
    platform::execSql(accounting(),
                      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                     "INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit, valid) "
                                     "SELECT printf('JU%07d', i), '2023-01-01', '4101', i, 0, 'Belum' FROM n"));
    const struct {
        const char *what;
        QStringList spoil; // run with the schema writable
        bool passes;
    } cases[] = {
        {"a sound file", {}, true},
        {"a row its index misses",
         {QStringLiteral("DROP INDEX djurnal_nomor"),
          QStringLiteral("CREATE INDEX djurnal_nomor ON djurnal (nomor, perkiraan) WHERE nomor <> 'JU0002000'"),
          QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX djurnal_nomor ON djurnal (nomor, perkiraan)' "
                         "WHERE name = 'djurnal_nomor'")},
         false},
        {"an entry whose row holds another key",
         {QStringLiteral("DROP INDEX djurnal_nomor"),
          QStringLiteral("CREATE INDEX djurnal_nomor ON djurnal (nomor, deskripsi)"),
          QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX djurnal_nomor ON djurnal (nomor, perkiraan)' "
                         "WHERE name = 'djurnal_nomor'")},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.spoil.isEmpty()) {
            platform::execSql(accounting(), QStringLiteral("PRAGMA writable_schema = ON"));
            for (const QString &sql : c.spoil)
                platform::execSql(accounting(), sql);
            platform::execSql(accounting(), QStringLiteral("PRAGMA writable_schema = OFF"));
            QSqlDatabase::removeDatabase(Checker);
        }
        core::closeDatabases();
        core::OpenHotelDatabase();
        core::startAccountingFileCheck(accountingPath());
        ASSERT_TRUE(checkEnded());
        EXPECT_EQ(core::accountingFileChecked(accountingPath()), c.passes);
        // Many short statements, never one over the whole table.
        const core::AccountingCheckProgress p = core::accountingFileCheckProgress(accountingPath());
        EXPECT_GT(p.statements, c.passes ? 20 : 1);
        EXPECT_LE(p.rows / std::max<qint64>(1, p.statements), 1024);
    }
}

// A document an earlier version left pending is finished from its stored form.
TEST_F(AccountingOutbox, ADocumentStoredInTheEarlierFormIsFinished)
{
    noteStored(QStringLiteral("EX0324070001"),
               earlierForm({QVariantList{QStringLiteral("status"), QStringLiteral("C001"), QStringLiteral("p")},
                            QVariantList{QStringLiteral("add"), QStringLiteral("piutang"),
                                         QStringList{QStringLiteral("nomor"), QStringLiteral("debet"),
                                                     QStringLiteral("keterangan")},
                                         QVariantList{QStringLiteral("EX0324070001"), Money::fromWhole(5).toSql(),
                                                      QVariant(QMetaType(QMetaType::QString))}}}));
    const core::OutboxRun run = finish();
    EXPECT_EQ(numbers(run.finished), QStringList{QStringLiteral("EX0324070001")});
    EXPECT_EQ(count(QStringLiteral("SELECT debet FROM piutang WHERE keterangan IS NULL")), 50000);
}


TEST_F(AccountingOutbox, TheUpgradeCarriesTheEarlierDocumentsOverAsDone)
{
    const QSqlDatabase hotel = db();
    for (const char *sql : {
             "DROP TABLE bukti_akuntansi",
             "CREATE TABLE bukti_akuntansi (ID INTEGER PRIMARY KEY AUTOINCREMENT, jenis TEXT COLLATE NOCASE NOT NULL, "
             "nomor TEXT COLLATE NOCASE NOT NULL, notagihan TEXT COLLATE NOCASE, tanggal TEXT, "
             "jumlah BIGINT NOT NULL DEFAULT 0)",
             "CREATE INDEX bukti_akuntansi_nomor ON bukti_akuntansi (nomor, jenis)",
             "CREATE INDEX bukti_akuntansi_tanggal ON bukti_akuntansi (jenis, tanggal)",
             "INSERT INTO bukti_akuntansi (ID, jenis, nomor, notagihan, tanggal, jumlah) "
             "VALUES (5, 'PIUTANG', 'EX0324070001', 'TG01250001', '2024-03-15', 7500000000)",
             "UPDATE schema_version SET version = 13",
         })
        platform::execSql(hotel, QString::fromLatin1(sql));
    EXPECT_EQ(core::upgradeSchema(hotel, core::SchemaKind::Hotel), core::SchemaCheck::Upgraded);
    EXPECT_EQ(platform::queryRows(hotel, QStringLiteral("SELECT ID, jenis, nomor, notagihan, tanggal, jumlah, selesai, "
                                                        "baris IS NULL FROM bukti_akuntansi"))
                  .data,
              (QList<QVariantList>{{5, "PIUTANG", "EX0324070001", "TG01250001", "2024-03-15", 7500000000LL, "Y", 1}}));
    // Nothing pending: the start reads nothing of the accounting file and says nothing.
    const core::OutboxRun run = core::finishPendingDocuments(hotel, file(QStringLiteral("gone.db")), 0);
    EXPECT_TRUE(run.finished.isEmpty() && run.waiting.isEmpty());
    EXPECT_TRUE(core::outboxText(run).isEmpty());
}

TEST_F(AccountingOutbox, TheStartsConnectionToTheAccountingFileNeverWaits)
{
    for (const int wait : {0, 250}) {
        const core::AccountingConnection c(file(QStringLiteral("bohotel.db")), {QStringLiteral("piutang")}, wait);
        ASSERT_TRUE(c.isOpen());
        EXPECT_EQ(platform::scalarSql(c.db(), QStringLiteral("PRAGMA busy_timeout")).toInt(), wait);
    }
    // A name ending in a blank is another file, taken whole.
    EXPECT_FALSE(core::AccountingConnection(file(QStringLiteral("bohotel.db ")), {}, 0).isOpen());
}

// The postings' connection to the accounting file reads; only the outbox's
// own steps write through it.
TEST_F(AccountingOutbox, ThePostingsConnectionWritesNothingOfItsOwn)
{
    const core::AccountingConnection c(accountingPath(), {QStringLiteral("coa")}, 0);
    ASSERT_TRUE(c.isOpen());
    EXPECT_GT(platform::scalarSql(c.db(), QStringLiteral("SELECT COUNT(*) FROM coa")).toInt(), 0);
    EXPECT_THROW(platform::execSql(c.db(), QStringLiteral("DELETE FROM coa")), platform::DbError);
    note(receivable(QStringLiteral("EX0324070001")));
    EXPECT_EQ(core::finishPendingDocuments(db(), c).finished.size(), 1);
    EXPECT_THROW(platform::execSql(c.db(), QStringLiteral("DELETE FROM coa")), platform::DbError);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM coa")), 0);
}
