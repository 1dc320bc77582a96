// The benchmark's accounting: the export, its posting, the receivable and
// two desks sharing one accounting file.

#include "bench/benchparts.h"
#include "bench/generator.h"
#include "accounting/exportwindow.h"
#include "cashier/folioposting.h"
#include "core/loginstate.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/grid.h"
#include "platform/locationfile.h"
#include "platform/programendsteps.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace bench::detail {

// The work the clerk's thread asks of SQLite, on every connection opened
// while it lives: the statements run, their steps (SQLite's own count of
// what a statement did) and the rows full scans stepped through. Counts
// that do not move with the machine's load, beside a time that does.
class ClerksWork {
public:
    struct Counts {
        qint64 statements = 0, steps = 0, scanned = 0;
        QString text() const
        {
            return QStringLiteral("%1 statements, %2 steps, %3 rows scanned").arg(statements).arg(steps).arg(scanned);
        }
    };
    ClerksWork()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        counts() = {};
        caller() = std::this_thread::get_id();
        active() = true;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&ClerksWork::onOpen));
    }
    ~ClerksWork()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&ClerksWork::onOpen));
        const std::lock_guard<std::mutex> lock(mutex());
        active() = false;
    }
    ClerksWork(const ClerksWork &) = delete;
    ClerksWork &operator=(const ClerksWork &) = delete;

    // What was counted since the last take.
    Counts take()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        return std::exchange(counts(), Counts{});
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static Counts &counts()
    {
        static Counts c;
        return c;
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
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &ClerksWork::onEnd, nullptr);
        return SQLITE_OK;
    }
    static int onEnd(unsigned, void *, void *statement, void *)
    {
        auto *stmt = static_cast<sqlite3_stmt *>(statement);
        const qint64 steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        const qint64 scanned = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        const std::lock_guard<std::mutex> lock(mutex());
        if (!active() || std::this_thread::get_id() != caller())
            return 0;
        ++counts().statements;
        counts().steps += steps;
        counts().scanned += scanned;
        return 0;
    }
};

// Busy audit dates waiting for export: 2,000 audited lines each (charges
// and their payments), one date per posting of the program and of the bare
// SQL.
QDate exportDate(int n)
{
    return QDate(2024, 1, 1).addDays(n);
}

void seedExportDate(const Bare &bare, const QDate &day)
{
    bare.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
              "INSERT INTO tagihan (tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, TOTAL, kas, "
              "eod, Import, tanggaleod) SELECT ?1, 'BLEX' || ?1 || i, 'TGEX' || (i % 400), "
              "CASE i % 4 WHEN 0 THEN 'TUNAI' ELSE 'RSTD' END, 'BENCH EXPORT', "
              "CASE i % 4 WHEN 0 THEN -1210000000 ELSE 1000000000 END, CASE i % 4 WHEN 0 THEN 0 ELSE 110000000 END, "
              "CASE i % 4 WHEN 0 THEN 0 ELSE 100000000 END, CASE i % 4 WHEN 0 THEN -1210000000 ELSE 1210000000 END, "
              "CASE i % 4 WHEN 0 THEN 'Y' ELSE 'N' END, 'Y', 'N', ?1 FROM n",
              {platform::sqlDate(day).toString()});
}

const QString ExportLines = QStringLiteral(
    "SELECT tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, TOTAL, kas FROM tagihan "
    "WHERE tanggaleod = ? AND Import = 'N' AND eod = 'Y' AND (paket <> 'PACK' OR paket IS NULL) "
    "ORDER BY dept, nobill, ID");

// The export window: its open (the dates waiting, read; no bare SQL builds
// the window's lists, so no baseline) and the choice of a busy date (its
// lines read and shown, against their bare read).
void benchExport(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    const QDate busy = exportDate(0);
    seedExportDate(bare, busy);
    const int rows = bare.read(ExportLines, {platform::sqlDate(busy).toString()});
    Row open{{}, QStringLiteral("export: open the window"), 0, {}, {}, {}, {}, {}};
    open.program = timeRuns(repeats.reads, [] {
        windows().close(accounting::exportdata::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windows().show(accounting::exportdata::Name);
    });
    auto *w = windows().find<accounting::exportdata>(accounting::exportdata::Name);
    open.rows = w ? w->Combo1->count() : 0;
    open.under(300, QStringLiteral("an open that reads every unexported line to list the dates"));
    report(open);

    Row choose{{}, QStringLiteral("export: choose a busy audit date"), rows, {}, {}, {}, {}, {}};
    const int index = w ? w->Combo1->findText(busy.toString(QStringLiteral("dd/MM/yyyy"))) : -1;
    if (index >= 0) {
        choose.program = timeRuns(repeats.reads, [&] {
            w->Combo1->setCurrentIndex(index);
            w->Combo1_Click();
        });
    }
    choose.bare = timeRuns(repeats.reads, [&] { bare.read(ExportLines, {platform::sqlDate(busy).toString()}); });
    if (index < 0 || w->FlexGrid->rowCount() != rows)
        choose.failure = QStringLiteral("the date's lines are not shown");
    choose.under(300, QStringLiteral("a date's lines read without the date's index, or one statement per line"));
    report(choose);
    windows().close(accounting::exportdata::Name);
}

// A busy date posted as one journal, against the bare statements of the
// same work on a twin date, committed as the program commits: its lines
// read under the hotel's write lock, the journal and the account moves
// written in the accounting file, the lines marked.
void benchExportPosting(const QString &file, const QString &accountingFile, const Repeats &repeats)
{
    Row row{{}, QStringLiteral("export: post a busy audit date"), 0, {}, {}, {}, {}, {}};
    Bare hotel(file);
    Bare acc(accountingFile);
    const int runs = repeats.commits;
    // Program dates first, the bare twins after them.
    for (int i = 1; i <= 2 * runs; ++i)
        seedExportDate(hotel, exportDate(i));
    row.rows = hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE tanggaleod = ? AND Import = 'N'"),
                            {platform::sqlDate(exportDate(1)).toString()});
    std::vector<double> ms, bareMs;
    for (int i = 1; i <= runs; ++i) {
        const QDate day = exportDate(i);
        QElapsedTimer t;
        t.start();
        try {
            const accounting::ExportResult r = accounting::PostExportJournal(
                core::hotelDb(), core::LoginState::instance().actor(), {day, accountingFile, QDate(2024, 3, 15), QStringLiteral("10:00:00"),
                                  QStringLiteral("Transaksi ") + day.toString(QStringLiteral("dd/MM/yyyy"))});
            if (r.outcome != accounting::ExportOutcome::Posted && row.failure.isEmpty())
                row.failure = QStringLiteral("refused: %1 %2").arg(int(r.outcome)).arg(r.codes.join(QLatin1Char(' ')));
        } catch (const std::exception &e) {
            row.failure = QString::fromUtf8(e.what());
        }
        ms.push_back(elapsedMs(t));

        const QString twin = platform::sqlDate(exportDate(runs + i)).toString();
        const QString nomor = QStringLiteral("EXB%1").arg(i);
        t.restart();
        hotel.exec("BEGIN IMMEDIATE");
        hotel.read(QStringLiteral("SELECT ID, notagihan, TOTAL FROM tagihan WHERE tanggaleod = ? AND Import = 'N' AND "
                                  "eod = 'Y' AND dept = 'CASH' ORDER BY ID"),
                   {twin});
        hotel.read(QStringLiteral("SELECT ID, dept, jumlah, tax, service, TOTAL, kas FROM tagihan WHERE "
                                  "tanggaleod = ? AND Import = 'N' AND eod = 'Y' AND dept <> 'CASH' AND "
                                  "(paket <> 'PACK' OR paket IS NULL) ORDER BY ID"),
                   {twin});
        acc.exec("BEGIN IMMEDIATE");
        acc.exec("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, Status) VALUES "
                 "(?, '2024-03-15', 'Export FO', 'Transaksi', 'FO')",
                 {nomor});
        for (const char *account : {"4101", "1122", "2101", "2102"}) {
            acc.exec("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, valid, debet, kredit) VALUES "
                     "(?, '2024-03-15', ?, 'PENDAPATAN', 'Belum', 0, 1)",
                     {nomor, QString::fromLatin1(account)});
            acc.exec("UPDATE coa SET kredit1 = kredit1 + 1, saldo1 = saldo1 + 1 WHERE perkiraan = ?",
                     {QString::fromLatin1(account)});
        }
        acc.exec("COMMIT");
        hotel.exec("UPDATE tagihan SET Import = 'Y' WHERE tanggaleod = ? AND Import = 'N' AND eod = 'Y'", {twin});
        hotel.exec("UPDATE posting SET tanggal = ?, jam = '10:00:00' WHERE kode = 'EX'", {twin});
        hotel.exec("COMMIT");
        bareMs.push_back(elapsedMs(t));
    }
    row.program = summarise(ms);
    row.bare = summarise(bareMs);
    row.under(1000, QStringLiteral("a journal written line by line with a commit each, or the lines read twice"));
    report(row);
}

// A receivable posting through the program (the folio line, and its
// receivable written into the accounting file once), timed; the row's
// failure set when it was refused or its receivable waits.
double postReceivable(const bench::BigFolio &folio, const QString &accounting, Row &row)
{
    cashier::FolioEntry e;
    e.kode = QStringLiteral("CLBENCH");
    e.dept = e.kode;
    e.keterangan = QStringLiteral("City ledger");
    e.jumlah = platform::Money::fromWhole(100000);
    e.room = folio.room;
    e.notamu = folio.notamu;
    e.notagihan = folio.notagihan;
    e.tanggal = platform::Clock::today();
    e.jam = platform::Clock::time();
    e.kasir = core::LoginState::instance().userId();
    e.accountingFile = accounting;
    QElapsedTimer t;
    t.start();
    try {
        const cashier::PostingResult r = cashier::PostFolioEntry(core::hotelDb(), e);
        if (r.outcome != cashier::PostingOutcome::Posted && row.failure.isEmpty())
            row.failure = QStringLiteral("refused: %1").arg(int(r.outcome));
        else if (!r.outbox.waiting.isEmpty() && row.failure.isEmpty())
            row.failure = QStringLiteral("waits: ") + r.outbox.waiting.first().why;
    } catch (const std::exception &error) {
        row.failure = QString::fromUtf8(error.what());
    }
    return elapsedMs(t);
}

// A new session on the accounting file the location file names: the
// program's start (the hotel file opened, the accounting file's check
// begun, documents left pending finished), timed.
double startSession()
{
    core::closeDatabases();
    QElapsedTimer t;
    t.start();
    core::OpenHotelDatabase();
    return elapsedMs(t);
}

// The program's end with the start's check of the accounting file still
// running, in a process of its own as the program is: started on the
// file, then ended through the one end path (the closing step the program
// sets), timed from the call to the process's exit. -1 when it could not
// be run, or when the check had ended before the end was asked for.
double quitWithTheCheckRunning(const QString &accounting)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    out().flush();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        close(ready[0]);
        platform::setEndProgramHook({});
        platform::setClosingStep(core::closeDatabases);
        core::closeDatabases();
        core::OpenHotelDatabase();
        const char started = core::accountingFileChecked(accounting) ? 0 : 1;
        if (write(ready[1], &started, 1) != 1)
            _exit(3);
        platform::endProgram(0);
        _exit(4);
    }
    close(ready[1]);
    char started = 0;
    const bool ran = read(ready[0], &started, 1) == 1;
    QElapsedTimer t;
    t.start();
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = elapsedMs(t);
    close(ready[0]);
    return ran && started == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

namespace {

// The hotel's side of the receivable postings: a city ledger revenue code
// and the big folio's guest with an agent to post to.
void seedReceivableAgent(const Bare &hotel, const bench::BigFolio &folio)
{
    hotel.exec("INSERT OR IGNORE INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, "
               "include, piutang, pos, lock, pendapatan, paket, Type, travel, urut) VALUES ('CLBENCH', 'CITY LEDGER', "
               "'-', '1121', 'PIUTANG USAHA', 'N', 'N', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'S', '-', 'PBLS', '-')");
    hotel.exec("INSERT OR IGNORE INTO travel (jenis, kode, nama, kodepel) VALUES ('Tr', 'AGBENCH', 'Bench', 'C001')");
    hotel.exec("UPDATE tamu SET idtravel = 'AGBENCH' WHERE notamu = ?", {folio.notamu});
}

// A copy of the program's accounting file with 2,000,000 journal lines,
// eight to a header.
void writeTwoMillionLineFile(const QString &large)
{
    freshCopy(QDir(QStringLiteral(CORVANTIS_PROGRAM_DIR)).filePath(QStringLiteral("bohotel.db")), large);
    Bare acc(large);
    acc.exec("BEGIN");
    acc.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250000) "
             "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, Status) "
             "SELECT printf('JU%07d', i), '2023-01-01', 'Export FO', 'Transaksi', 'FO' FROM n");
    acc.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999999) "
             "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
             "SELECT printf('JU%07d', i / 8 + 1), '2023-01-01', '4101', 'PENDAPATAN KAMAR', i, 0, 'Belum' FROM n");
    acc.exec("COMMIT");
}

// The benchmark's own receivable numbers, never used twice in a run.
int nextReceivableNumber()
{
    static int next = 0;
    return ++next;
}

// The work of a start and of the postings after it, beside their times.
void requireClerksWork(Row &row, double startMs, const ClerksWork::Counts &start, const ClerksWork::Counts &postings,
                       int runs)
{
    row.require(QStringLiteral("start %1 ms < 100 ms (%2)").arg(startMs, 0, 'f', 1).arg(start.text()),
                startMs < 100,
                QStringLiteral("a check of the accounting file on the clerk's wait, or a document looked up by "
                               "reading its tables whole"));
    // A posting's look-ups follow its document: no table read whole.
    const qint64 scannedEach = postings.scanned / std::max(1, runs);
    row.require(QStringLiteral("postings: %1 (%2 rows scanned a posting, <= 1000)")
                    .arg(postings.text())
                    .arg(scannedEach),
                scannedEach <= 1000,
                QStringLiteral("a look-up by number that reads the journal whole (an index not trusted for the "
                               "session)"));
}

// The bare SQL of a receivable posting's writes, with the look-up of the
// number through its index.
void bareReceivablePosting(const Bare &hotel, const Bare &acc, const bench::BigFolio &folio, const QString &nomor)
{
    hotel.exec("BEGIN IMMEDIATE");
    hotel.read(QStringLiteral("SELECT * FROM tamu WHERE notagihan = ?"), {folio.notagihan});
    hotel.exec("INSERT INTO tagihan (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, TOTAL, saldo, "
               "kasir, jam, kas, piutang) VALUES ('2024-03-15', ?, ?, ?, 'CLBENCH', 'BENCH', -1000000000, "
               "-1000000000, 0, 'B7', '10:00:00', 'Y', 'Y')",
               {nomor, folio.notagihan, folio.notamu});
    hotel.exec("UPDATE tamu SET totaltagihan = totaltagihan - 1000000000 WHERE notagihan = ?", {folio.notagihan});
    hotel.exec("INSERT INTO bukti_akuntansi (jenis, nomor, notagihan, tanggal, jumlah, selesai, baris) "
               "VALUES ('PIUTANG', ?, ?, '2024-03-15', 1000000000, 'N', x'00')",
               {nomor, folio.notagihan});
    hotel.exec("COMMIT");
    acc.exec("BEGIN IMMEDIATE");
    for (const char *table : {"piutang", "dtrpiutang", "hjurnal", "djurnal"})
        acc.read(QStringLiteral("SELECT 1 FROM %1 WHERE nomor = ? LIMIT 1").arg(QLatin1String(table)), {nomor});
    acc.exec("UPDATE pelanggan SET Status = 'p' WHERE kode = 'C001'");
    acc.exec("INSERT INTO piutang (nomor, kode_pelanggan, no_ref, nama_pelanggan, debet, kredit, sisa, jatuh_tempo, "
             "tanggal, Status, keterangan) VALUES (?, 'C001', 'Auto-FO', 'Bench', 1000000000, 0, 1000000000, "
             "'2024-03-15', '2024-03-15', 'b', 'Bench')",
             {nomor});
    acc.exec("INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, debet, "
             "tanggal) VALUES (?, 'C001', 'Bench', '2024-03-15', 'Auto - FO', 'Bench', 1000000000, '2024-03-15')",
             {nomor});
    acc.exec("COMMIT");
    hotel.exec("UPDATE bukti_akuntansi SET selesai = 'Y' WHERE nomor = ?", {nomor});
}

// Receivable postings after a clean start (the start's check done
// meanwhile, as it is while the clerk logs in and opens the folio), beside
// the bare SQL of the same writes.
void benchReceivableAfterACleanStart(const Bare &hotel, const bench::BigFolio &folio, const QString &name,
                                     const QString &accounting, const QTemporaryDir &programDir,
                                     const Repeats &repeats)
{
    Row row{{}, name, 0, {}, {}, {}, {}, {}};
    Bare acc(accounting);
    row.rows = acc.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal"));
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), accounting);
    ClerksWork work;
    // A new session on the file: the start begins its check, which ends
    // while the clerk logs in and opens the folio.
    const double startMs = startSession();
    const ClerksWork::Counts startWork = work.take();
    QElapsedTimer waited;
    waited.start();
    while (!core::accountingFileChecked(accounting) && waited.elapsed() < 120000)
        QThread::msleep(20);
    out() << QStringLiteral("  (the start's check of %1 took %2 ms, off the clerk's wait)\n")
                 .arg(QFileInfo(accounting).fileName())
                 .arg(waited.elapsed());
    work.take();
    const qint64 done0 = hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'Y'"));
    std::vector<double> ms, bareMs;
    ClerksWork::Counts postingsWork;
    for (int i = 0; i < repeats.commits; ++i) {
        ms.push_back(postReceivable(folio, accounting, row));

        const QString nomor = QStringLiteral("EXBENCH%1").arg(nextReceivableNumber(), 5, 10, QLatin1Char('0'));
        const ClerksWork::Counts postingWork = work.take();
        QElapsedTimer t;
        t.start();
        bareReceivablePosting(hotel, acc, folio, nomor);
        bareMs.push_back(elapsedMs(t));
        work.take(); // the bare SQL's own statements are not the program's
        postingsWork.statements += postingWork.statements;
        postingsWork.steps += postingWork.steps;
        postingsWork.scanned += postingWork.scanned;
    }
    requireClerksWork(row, startMs, startWork, postingsWork, repeats.commits);
    const qint64 done = hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'Y'")) - done0;
    if (done < 2 * repeats.commits && row.failure.isEmpty())
        row.failure = QStringLiteral("%1 of %2 finished").arg(done - repeats.commits).arg(repeats.commits);
    row.program = summarise(ms);
    row.bare = summarise(bareMs);
    row.firstUnder(100);
    row.under(100);
    report(row);
}

// The sessions on the large file that used to cost it.
enum class Session { CheckRunning, DocumentWaiting, AfterAFailedWrite };

// A receivable the previous session noted and could not write; returns
// its number.
QString noteReceivableWaiting(const bench::BigFolio &folio)
{
    const QString waiting = QStringLiteral("EXWAIT%1").arg(nextReceivableNumber(), 5, 10, QLatin1Char('0'));
    core::AccountingDocument d{core::ReceivableDocument, waiting, folio.notagihan, QDate(2024, 3, 15),
                               platform::Money::fromWhole(100000), {}};
    d.rows.setCustomerStatus(QStringLiteral("C001"), QStringLiteral("p"));
    d.rows.add(QStringLiteral("piutang"),
               {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("debet"),
                QStringLiteral("sisa"), QStringLiteral("tanggal")},
               {waiting, QStringLiteral("C001"), platform::Money::fromWhole(100000).toSql(),
                platform::Money::fromWhole(100000).toSql(), QStringLiteral("2024-03-15")});
    d.rows.add(QStringLiteral("dtrpiutang"),
               {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("debet"),
                QStringLiteral("tanggal")},
               {waiting, QStringLiteral("C001"), platform::Money::fromWhole(100000).toSql(),
                QStringLiteral("2024-03-15")});
    platform::Transaction tx(core::hotelDb());
    core::notePendingDocument(core::hotelDb(), d);
    tx.commit();
    return waiting;
}

// A session whose check passed; then a write the file refuses.
void refuseAWrite(const Bare &acc, const bench::BigFolio &folio, const QString &large, Row &row)
{
    QElapsedTimer waited;
    waited.start();
    while (!core::accountingFileChecked(large) && waited.elapsed() < 120000)
        QThread::msleep(20);
    acc.exec("CREATE TRIGGER bench_refuse BEFORE INSERT ON dtrpiutang BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Row refused;
    postReceivable(folio, large, refused);
    // The benchmark's own change to the file waits for no check:
    // the check begun again steps aside for it as for a posting.
    core::holdAccountingFileChecks(true);
    acc.exec("DROP TRIGGER bench_refuse");
    core::holdAccountingFileChecks(false);
    if (!refused.failure.startsWith(QStringLiteral("waits")))
        row.failure = QStringLiteral("the write was not refused");
}

// A new session on the large file, its postings timed from the first
// after the start.
void benchReceivableSession(const Bare &hotel, const Bare &acc, const bench::BigFolio &folio, const QString &large,
                            Session session, const QString &name, const Repeats &repeats)
{
    const QString prefix = QStringLiteral("receivable posting, accounting file of 2,000,000 journal lines, ");
    Row row{{}, prefix + name, acc.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal")), {}, {}, {}, {}, {}};
    QString waiting;
    if (session == Session::DocumentWaiting)
        waiting = noteReceivableWaiting(folio);
    ClerksWork work;
    const double startMs = startSession();
    const ClerksWork::Counts startWork = work.take();
    if (session == Session::AfterAFailedWrite) {
        refuseAWrite(acc, folio, large, row);
        work.take();
    }
    std::vector<double> ms;
    for (int i = 0; i < repeats.commits; ++i)
        ms.push_back(postReceivable(folio, large, row));
    const ClerksWork::Counts postingsWork = work.take();
    const bool stillRunning = !core::accountingFileChecked(large);
    row.program = summarise(ms);
    row.firstUnder(100);
    row.under(100);
    requireClerksWork(row, startMs, startWork, postingsWork, repeats.commits);
    row.require(stillRunning ? QStringLiteral("the file's check still running after the last posting")
                             : QStringLiteral("the file's check ended during the postings"),
                true);
    if (!waiting.isEmpty() &&
        hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE nomor = ? AND selesai = 'Y'"),
                     {waiting}) != 1)
        row.failure = QStringLiteral("the waiting document was not finished");
    report(row);
}

// The program's end with the start's check of the large file running.
void benchEndWithTheCheckRunning(const Bare &acc, const QString &large, const Repeats &repeats)
{
    Row row{{}, QStringLiteral("the program's end with the start's check of 2,000,000 journal lines running"),
            acc.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal")), {}, {}, {}, {}, {}};
    core::closeDatabases();
    std::vector<double> ms;
    for (int i = 0; i < std::min(5, repeats.commits); ++i) {
        const double quit = quitWithTheCheckRunning(large);
        if (quit < 0)
            row.failure = QStringLiteral("the program did not end by its end path, or not with the check running");
        ms.push_back(std::max(0.0, quit));
    }
    row.program = summarise(ms);
    row.firstUnder(300);
    row.require(QStringLiteral("every end < 300 ms (max %1 ms)").arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 1),
                *std::max_element(ms.begin(), ms.end()) < 300,
                QStringLiteral("the end waiting for the accounting file's check"));
    report(row);
}

} // namespace

// A receivable posting (the folio line, and its receivable written into
// the accounting file once) on the sample accounting file and on one of
// 2,000,000 journal lines: the first of a session and the median, each
// under 100 ms, and the start before them under 100 ms, beside the work
// the clerk's thread asked of SQLite (a count the load does not move).
// On the large file: after a clean start (the start's check done
// meanwhile, as it is while the clerk logs in and opens the folio, beside
// the bare SQL of the same writes with the look-up of the number through
// its index), with the start's check still running, with a document the
// previous session left waiting, and after a write the accounting file
// refused; and the program's end with the check running.
void benchReceivable(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats)
{
    Bare hotel(file);
    const bench::BigFolio folio = bench::bigFolio();
    seedReceivableAgent(hotel, folio);
    const QString sample = programDir.filePath(QStringLiteral("bohotel.db"));
    const QString large = programDir.filePath(QStringLiteral("bohotel-2m.db"));
    writeTwoMillionLineFile(large);
    SilentResponder silent;
    platform::MessageResponder *const before = platform::messageResponder();
    platform::setMessageResponder(&silent);
    for (const auto &[name, accounting] :
         {std::pair{QStringLiteral("receivable posting, sample accounting file"), sample},
          std::pair{QStringLiteral("receivable posting, accounting file of 2,000,000 journal lines, after a clean "
                                   "start"),
                    large}})
        benchReceivableAfterACleanStart(hotel, folio, name, accounting, programDir, repeats);

    // The large file in the sessions that used to cost it: each a new
    // session, its postings timed from the first after the start.
    Bare acc(large);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), large);
    for (const auto &[session, name] :
         {std::pair{Session::CheckRunning, QStringLiteral("the start's check still running")},
          std::pair{Session::DocumentWaiting, QStringLiteral("a document waiting from the previous session")},
          std::pair{Session::AfterAFailedWrite, QStringLiteral("after a write the accounting file refused")}})
        benchReceivableSession(hotel, acc, folio, large, session, name, repeats);

    benchEndWithTheCheckRunning(acc, large, repeats);
    platform::setMessageResponder(before);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), sample);
    core::closeDatabases();
    core::OpenHotelDatabase();
}

// The pages this thread waited for the disk to read (major faults of the
// file mappings) and the blocks it read, so far: a posting's time beside
// them says whether it waited for the disk.
qint64 diskReadsOfThisThread()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return qint64(u.ru_majflt) + qint64(u.ru_inblock);
}

// The journal lines of the accounting file the desks' rows run on
// (--journal-lines; 8,000,000 unless asked otherwise).
qint64 &deskJournalLines()
{
    static qint64 lines = 8'000'000;
    return lines;
}

QString grouped(qint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

namespace {

double maxOf(const std::vector<double> &ms)
{
    return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
}

void eachTime(const QString &what, const std::vector<double> &values, const QString &unit = QStringLiteral(" ms"))
{
    QStringList t;
    for (double v : values)
        t << QString::number(v, 'f', unit.isEmpty() ? 0 : 1);
    out() << QStringLiteral("  (%1: %2%3)\n").arg(what, t.join(QStringLiteral(", ")), unit);
}

void scannedEach(Row &row, const ClerksWork::Counts &work, int postings)
{
    const qint64 each = work.scanned / std::max(1, postings);
    row.require(QStringLiteral("%1 rows scanned a posting on the clerk's thread (<= 1000)").arg(each), each <= 1000,
                QStringLiteral("a look-up by number reading a table whole on the clerk's thread"));
}

void checkSteps(Row &row, const core::AccountingCheckProgress &p, const QString &whose)
{
    const qint64 each = p.rows / std::max<qint64>(1, p.statements);
    row.require(QStringLiteral("%1 check: %2 statements, %3 rows walked, %4 a statement (<= 1024)")
                    .arg(whose)
                    .arg(p.statements)
                    .arg(p.rows)
                    .arg(each),
                p.statements > 0 && each <= 1024,
                QStringLiteral("the check reading the file in long statements (a whole-file or whole-table "
                               "check) that another desk's commit waits for"));
}

// A copy of the program's accounting file grown to the given journal lines,
// eight to a header, written in one transaction and flushed to the disk.
// Returns the seconds the lines took to write (the copy not counted).
double writeLargeAccountingFile(const QString &large, qint64 lines)
{
    freshCopy(QDir(QStringLiteral(CORVANTIS_PROGRAM_DIR)).filePath(QStringLiteral("bohotel.db")), large);
    QElapsedTimer made;
    made.start();
    {
        Bare acc(large);
        acc.exec("BEGIN");
        acc.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, Status) "
                                "SELECT printf('JU%08d', i), '2023-01-01', 'Export FO', 'Transaksi', 'FO' FROM n")
                     .arg(lines / 8)
                     .toLatin1()
                     .constData());
        acc.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                                "SELECT printf('JU%08d', i / 8 + 1), '2023-01-01', '4101', 'PENDAPATAN KAMAR', i, 0, "
                                "'Belum' FROM n")
                     .arg(lines - 1)
                     .toLatin1()
                     .constData());
        acc.exec("COMMIT");
    }
    flushToDisk(large);
    return made.elapsed() / 1000.0;
}

// The other desk, a child process: it opens the files (its check starting),
// tells whether the check runs, and once asked, how far it went.
[[noreturn]] void otherDesk(const QString &large, const int ready[2], const int ask[2], const int answer[2])
{
    close(ready[0]);
    close(ask[1]);
    close(answer[0]);
    platform::setEndProgramHook({});
    core::OpenHotelDatabase();
    const char running = core::accountingFileCheckProgress(large).running ? 1 : 0;
    char go = 0;
    if (write(ready[1], &running, 1) != 1 || read(ask[0], &go, 1) != 1)
        _exit(3);
    const core::AccountingCheckProgress p = core::accountingFileCheckProgress(large);
    if (write(answer[1], &p, sizeof p) != sizeof p)
        _exit(3);
    core::closeDatabases();
    _exit(0);
}

// Two desks as two processes: the other starts (its check walking the
// file) while this one posts five receivables. False when the pipes to the
// other desk cannot be made (nothing more is timed then).
bool benchTwoDesks(const Bare &hotel, const bench::BigFolio &folio, const QString &large, qint64 lines,
                   const QString &size)
{
    Row row{{}, QStringLiteral("two desks on an accounting file of %1 journal lines: five receivables posted while "
                               "the other desk starts, its check running").arg(size),
            lines, {}, {}, {}, {}, {}};
    // No thread of this process's checks is left to the child.
    core::closeDatabases();
    int ready[2], ask[2], answer[2];
    if (pipe(ready) != 0 || pipe(ask) != 0 || pipe(answer) != 0)
        return false;
    out().flush();
    const pid_t child = fork();
    if (child == 0)
        otherDesk(large, ready, ask, answer);
    close(ready[1]);
    close(ask[0]);
    close(answer[1]);
    char startedRunning = 0;
    const bool started = child > 0 && read(ready[0], &startedRunning, 1) == 1;
    core::OpenHotelDatabase();
    // This desk's own check reads nothing meanwhile: the other desk's is
    // the one this row is about.
    core::holdAccountingFileChecks(true);
    ClerksWork work;
    ClerksWork::Counts postings;
    std::vector<double> ms, hotelMs, diskReads;
    hotel.exec("PRAGMA busy_timeout = 5000");
    for (int i = 0; started && i < 5; ++i) {
        QThread::msleep(200);
        const qint64 reads = diskReadsOfThisThread();
        ms.push_back(postReceivable(folio, large, row));
        diskReads.push_back(double(diskReadsOfThisThread() - reads));
        const ClerksWork::Counts one = work.take();
        postings.statements += one.statements;
        postings.scanned += one.scanned;
        // Beside it, a bare commit into the hotel file, which the other
        // desk's check never reads: what the disk makes of a commit then.
        QElapsedTimer t;
        t.start();
        hotel.exec("BEGIN IMMEDIATE");
        hotel.exec("UPDATE posting SET jam = '10:00:00' WHERE kode = 'EX'");
        hotel.exec("COMMIT");
        hotelMs.push_back(elapsedMs(t));
        work.take();
    }
    core::AccountingCheckProgress other;
    const char go = 1;
    const bool answered = started && write(ask[1], &go, 1) == 1 && read(answer[0], &other, sizeof other) == sizeof other;
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    close(ready[0]);
    close(ask[1]);
    close(answer[0]);
    core::holdAccountingFileChecks(false);
    if (!answered && row.failure.isEmpty())
        row.failure = QStringLiteral("the other desk did not start");
    row.program = summarise(ms);
    eachTime(QStringLiteral("the five postings"), ms);
    eachTime(QStringLiteral("a bare commit into the hotel file beside each"), hotelMs);
    eachTime(QStringLiteral("the pages and blocks each posting read from the disk"), diskReads, QString());
    row.require(QStringLiteral("every posting <= 100 ms (max %1 ms)").arg(maxOf(ms), 0, 'f', 1),
                ms.size() == 5 && maxOf(ms) <= 100,
                QStringLiteral("a statement of the other desk's check holding the file longer than a posting "
                               "waits"));
    row.require(QStringLiteral("the other desk's check ran through the postings"),
                startedRunning == 1 && other.running && !other.passed,
                QStringLiteral("a file too small for the check to outlast the postings (--journal-lines)"));
    checkSteps(row, other, QStringLiteral("the other desk's"));
    scannedEach(row, postings, 5);
    report(row);
    return true;
}

// A journal that waits for good: its account is gone from the chart.
void noteJournalWaitingForGood(const QString &waiting)
{
    core::AccountingDocument d{core::JournalDocument, waiting, QString(), QDate(2024, 3, 14),
                               platform::Money::fromWhole(100000), {}};
    d.rows.add(QStringLiteral("hjurnal"),
               {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("Status")},
               {waiting, QStringLiteral("2024-03-15"), QStringLiteral("Export FO"), QStringLiteral("FO")});
    d.rows.add(QStringLiteral("djurnal"),
               {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"),
                QStringLiteral("kredit")},
               {waiting, QStringLiteral("2024-03-15"), QStringLiteral("9999GONE"),
                platform::Money::fromWhole(100000).toSql()});
    d.rows.moveAccount(QStringLiteral("9999GONE"), platform::Money(), platform::Money::fromWhole(100000),
                       platform::Money::fromWhole(100000));
    platform::Transaction tx(core::hotelDb());
    core::notePendingDocument(core::hotelDb(), d);
    tx.commit();
}

// The waiting document's read without the index ends off the clerk's
// thread, once: it then waits for its account, no longer for that read.
void requireItThenWaitsForItsAccount(Row &row, const QString &large)
{
    QElapsedTimer read;
    read.start();
    core::WaitCause cause = core::WaitCause::LookingUp;
    while (cause == core::WaitCause::LookingUp && read.elapsed() < 60000) {
        const core::OutboxRun run = core::finishPendingDocuments(core::hotelDb(), large, 0);
        cause = run.waiting.isEmpty() ? core::WaitCause::None : run.waiting.first().cause;
        if (cause == core::WaitCause::LookingUp)
            QThread::msleep(100);
    }
    row.require(QStringLiteral("then it waits for its account (%1 s after the postings)").arg(read.elapsed() / 1000.0, 0, 'f', 1),
                cause == core::WaitCause::AccountGone,
                QStringLiteral("a read without the index that never ends, or is begun again at every posting"));
}

// A journal waiting for good (its account is gone): the session's first
// posting and the rest, on a file of a million headers.
void benchBesideAWaitingJournal(const Bare &hotel, const bench::BigFolio &folio, const QString &large,
                                qint64 headers, const Repeats &repeats)
{
    core::closeDatabases();
    core::OpenHotelDatabase();
    const QString waiting = QStringLiteral("EXDESKWAIT01");
    noteJournalWaitingForGood(waiting);
    Row row{{}, QStringLiteral("receivable posting beside a journal waiting for good, accounting file of %1 "
                               "journal headers").arg(grouped(headers)),
            headers, {}, {}, {}, {}, {}};
    ClerksWork work;
    const double startMs = startSession();
    const ClerksWork::Counts start = work.take();
    std::vector<double> ms;
    Row posting; // the waiting journal is no failure of the postings
    for (int i = 0; i < repeats.commits; ++i) {
        ms.push_back(postReceivable(folio, large, posting));
        if (!posting.failure.startsWith(QStringLiteral("waits")) && !posting.failure.isEmpty())
            row.failure = posting.failure;
        posting.failure.clear();
    }
    const ClerksWork::Counts postings = work.take();
    row.program = summarise(ms);
    row.firstUnder(100);
    row.under(100, QStringLiteral("a waiting document looked up by reading its table whole at every posting"));
    row.require(QStringLiteral("start %1 ms < 100 ms, %2 rows scanned (<= 5000)")
                    .arg(startMs, 0, 'f', 1)
                    .arg(start.scanned),
                startMs < 100 && start.scanned <= 5000,
                QStringLiteral("a waiting document read whole on the clerk's thread at the start"));
    scannedEach(row, postings, repeats.commits);
    row.require(QStringLiteral("the journal still waits"),
                hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE nomor = ? AND selesai = 'N'"),
                             {waiting}) == 1);
    requireItThenWaitsForItsAccount(row, large);
    hotel.exec("UPDATE bukti_akuntansi SET selesai = 'Y' WHERE nomor = ?", {waiting});
    report(row);
}

// The times and counts of a minute of postings, a second apart.
struct MinuteOfPostings {
    std::vector<double> ms, bareMs, diskReads;
    qint64 passedAfter = -1;
    ClerksWork::Counts postings;
};

// A posting a second for a minute from the session's start, each beside a
// bare commit of a row into each file: what the disk and the machine's load
// make of a commit just then.
MinuteOfPostings postEverySecondForAMinute(const Bare &hotel, const Bare &acc, const bench::BigFolio &folio,
                                           const QString &large, Row &row)
{
    MinuteOfPostings m;
    ClerksWork work;
    startSession();
    work.take();
    QElapsedTimer minute;
    minute.start();
    hotel.exec("PRAGMA busy_timeout = 5000");
    acc.exec("PRAGMA busy_timeout = 5000");
    for (int i = 0; minute.elapsed() < 60000; ++i) {
        const qint64 due = qint64(i) * 1000;
        if (minute.elapsed() < due)
            QThread::msleep(due - minute.elapsed());
        const qint64 reads = diskReadsOfThisThread();
        m.ms.push_back(postReceivable(folio, large, row));
        m.diskReads.push_back(double(diskReadsOfThisThread() - reads));
        if (m.passedAfter < 0 && core::accountingFileCheckProgress(large).passed)
            m.passedAfter = minute.elapsed();
        const ClerksWork::Counts one = work.take();
        m.postings.statements += one.statements;
        m.postings.scanned += one.scanned;
        QElapsedTimer t;
        t.start();
        hotel.exec("BEGIN IMMEDIATE");
        hotel.exec("UPDATE posting SET jam = '10:00:00' WHERE kode = 'EX'");
        hotel.exec("COMMIT");
        acc.exec("BEGIN IMMEDIATE");
        acc.exec("UPDATE pelanggan SET Status = 'p' WHERE kode = 'C001'");
        acc.exec("COMMIT");
        m.bareMs.push_back(elapsedMs(t));
        work.take();
    }
    return m;
}

// A posting a second for a minute from the session's start: every one
// beside the check, which still walks the whole file and passes.
void benchPostingEverySecond(const Bare &hotel, const Bare &acc, const bench::BigFolio &folio, const QString &large,
                             qint64 lines, const QString &size)
{
    Row row{{}, QStringLiteral("a posting a second for 60 s from the start, accounting file of %1 journal lines: "
                               "the check passes").arg(size),
            lines, {}, {}, {}, {}, {}};
    const MinuteOfPostings m = postEverySecondForAMinute(hotel, acc, folio, large, row);
    const core::AccountingCheckProgress p = core::accountingFileCheckProgress(large);
    row.program = summarise(m.ms);
    eachTime(QStringLiteral("a posting a second"), m.ms);
    eachTime(QStringLiteral("the bare commits beside them"), m.bareMs);
    eachTime(QStringLiteral("the pages and blocks each posting read from the disk"), m.diskReads, QString());
    row.firstUnder(100);
    row.under(100, QStringLiteral("a posting waiting for the check"));
    row.require(QStringLiteral("max %1 ms (bare commits' max %2 ms)")
                    .arg(maxOf(m.ms), 0, 'f', 1)
                    .arg(maxOf(m.bareMs), 0, 'f', 1),
                true);
    row.require(QStringLiteral("the check passed within the minute (after %1 s)").arg(m.passedAfter / 1000.0, 0, 'f', 1),
                p.passed,
                QStringLiteral("a check that starts over at every posting, or is too slow to end"));
    row.require(QStringLiteral("it walked every journal line and its index entry (%1 >= %2)")
                    .arg(p.rows)
                    .arg(2 * lines),
                p.rows >= 2 * lines, QStringLiteral("a check that leaves rows or index entries unread"));
    checkSteps(row, p, QStringLiteral("the session's"));
    scannedEach(row, m.postings, int(m.ms.size()));
    report(row);
}

} // namespace

// The accounting file at the size a hotel reaches over the years, shared
// by several desks: another process's start (its check walking the file)
// beside this desk's postings; a document that waits for good beside a
// journal of a million headers; and a posting a second for a minute while
// the session's check walks the file, which still ends. Each time beside
// counts the load cannot move: the rows the clerk's thread scanned, the
// check's statements and the rows they walked.
void benchAccountingDesks(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats)
{
    Bare hotel(file);
    const bench::BigFolio folio = bench::bigFolio();
    seedReceivableAgent(hotel, folio);
    const qint64 lines = std::max<qint64>(8, deskJournalLines());
    const QString large = programDir.filePath(QStringLiteral("bohotel-desks.db"));
    const double writtenSeconds = writeLargeAccountingFile(large, lines);
    Bare acc(large);
    const qint64 headers = acc.scalar(QStringLiteral("SELECT COUNT(*) FROM hjurnal"));
    const QString size = grouped(lines);
    out() << QStringLiteral("  (an accounting file of %1 journal lines and %2 headers, written in %3 s)\n")
                 .arg(size, grouped(headers))
                 .arg(writtenSeconds, 0, 'f', 1);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), large);
    SilentResponder silent;
    platform::MessageResponder *const before = platform::messageResponder();
    platform::setMessageResponder(&silent);
    if (!benchTwoDesks(hotel, folio, large, lines, size))
        return;
    benchBesideAWaitingJournal(hotel, folio, large, headers, repeats);
    benchPostingEverySecond(hotel, acc, folio, large, lines, size);
    platform::setMessageResponder(before);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")),
                                programDir.filePath(QStringLiteral("bohotel.db")));
    core::closeDatabases();
    core::OpenHotelDatabase();
    QFile::remove(large);
}

} // namespace bench::detail
