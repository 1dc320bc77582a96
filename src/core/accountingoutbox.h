#pragma once

#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QWidget;

namespace core {

// Money that goes to the hotel file and to the accounting file reaches the
// accounting file exactly once, by the hotel file's own records, whatever
// crashed where and under whatever path either file is reached. No commit
// ever spans the two files:
//   1. the posting's hotel transaction writes its hotel side and a pending
//      document (bukti_akuntansi, selesai 'N') that holds every row the
//      accounting file is to get;
//   2. one transaction of the accounting file writes those rows, only when
//      no row under the document's number is there yet;
//   3. a hotel transaction marks the document done (selesai 'Y').
// A crash anywhere leaves at most a pending document, which steps 2 and 3
// finish: the same code at start and before every posting that writes the
// accounting file.

// The kinds of accounting document, as bukti_akuntansi.jenis holds them.
inline const QString ReceivableDocument = QStringLiteral("PIUTANG");
inline const QString JournalDocument = QStringLiteral("JURNAL");

// Why a pending document still waits. Each has its text for the clerk,
// naming what to mend.
enum class WaitCause {
    None,
    AccountingBusy,     // another workstation holds the accounting file
    AccountingMissing,  // the file is not there
    AccountingReadOnly, // the file or its folder takes no save
    AccountingDamaged,  // the file fails its check (what the check said goes to the log), or is there and does
                        // not open or read as an accounting file
    AccountGone,        // an account the document moves is gone (detail: the account)
    AccountBeyondRange, // an account's total would pass what the file holds (detail: the account)
    CustomerGone,       // the receivable's customer is gone (detail: the customer's code)
    RowsUnreadable,     // the document's stored rows cannot be read (detail: why)
    NumberTaken,        // another document wrote under the document's number
    WriteRefused,       // the accounting file refused one of its rows
    HotelBusy,          // another workstation holds the hotel file: the document is not marked done yet
    HotelFailed,        // the hotel file refused to mark the document done
    LookingUp,          // a document left pending: its number still read for in a long table (detail: the number)
};

// The longest text the accounting file's columns take: a number or a code,
// and a name or a remark. A box whose text goes into the file takes no more.
inline constexpr qsizetype AccountingCodeLength = 50;
inline constexpr qsizetype AccountingTextLength = 255;

// What the clerk is told when a posting's accounting rows are refused
// before anything is saved (a text longer than its column, ...): %1 the
// cause, naming the field.
inline const QString AccountingRowsRefusedText =
    QStringLiteral("Data akuntansi tidak dapat menerima posting ini: %1. Tidak ada data yang disimpan.");

// A finishing step that found what it changes gone, or stored rows that
// cannot be read: the document waits with this cause. Nothing of the
// document is kept in the accounting file. Thrown before a posting's
// commit (rows that the file would not take), the failure policy says
// AccountingRowsRefusedText with the detail.
class DocumentRefused : public platform::StatedDbError {
public:
    DocumentRefused(WaitCause cause, const QString &detail);
    WaitCause cause() const { return m_cause; }
    const QString &detail() const { return m_detail; }

private:
    WaitCause m_cause;
    QString m_detail;
};

// The rows one document puts into the accounting file, in order: rows
// added, a customer's status set, account totals moved. Every row added
// carries the document's number in its nomor. Each value is checked
// against its column (an amount a whole number of ten-thousandths in the
// int64 range the file's BIGINT columns hold, never the money ceiling,
// which bounds what a clerk types and not a sum such as a day's journal
// line; a date YYYY-MM-DD; a text no longer than the column takes) when it
// is added and again when the stored form is read back.
class AccountingRows {
public:
    struct Step {
        enum class Kind { Add, CustomerStatus, MoveAccount, MoveProfit };
        Kind kind = Kind::Add;
        QString table;       // Add
        QStringList columns; // Add
        QVariantList values; // Add: a text (null for none), an amount as qlonglong, a date as text
        QString key;         // CustomerStatus: the customer; moves: the account
        QString status;      // CustomerStatus
        platform::Money debet1, kredit1, saldo1; // MoveAccount; MoveProfit: saldo1 the amount
    };

    // A new row of piutang, dtrpiutang, hjurnal or djurnal: the columns
    // named, each with its value (a column left to its default is simply
    // not named). Throws DocumentRefused (RowsUnreadable, naming the
    // field) for a table, column or value the accounting file does not
    // take. A missing value (a null one, or a text never set) is stored as
    // NULL.
    void add(const QString &table, const QStringList &columns, const QVariantList &values);
    // pelanggan.Status of the customer.
    void setCustomerStatus(const QString &kode, const QString &status);
    // The first coa row of the account: each total raised by its amount.
    void moveAccount(const QString &perkiraan, platform::Money debet1, platform::Money kredit1,
                     platform::Money saldo1);
    // The first coa row of the profit-and-loss account: saldo1 raised by
    // the amount and kredit1 set to the new saldo1.
    void moveProfitAndLoss(const QString &perkiraan, platform::Money amount);

    bool isEmpty() const { return m_steps.isEmpty(); }
    const QList<Step> &steps() const { return m_steps; }
    // The tables rows are added to.
    QStringList tables() const;
    // The stored form: flat text, one step a line, each field escaped.
    QByteArray toBlob() const;
    // The longest stored form read. The outbox alone reads a stored form
    // back (accountingoutbox_rows.cpp's StoredRows): when a document is noted,
    // and before its rows are written.
    static constexpr qsizetype MaxStoredBytes = 1024 * 1024;

private:
    friend struct StoredRows;
    QList<Step> m_steps;
};

// A document as the hotel file keeps it.
struct AccountingDocument {
    QString jenis; // ReceivableDocument or JournalDocument
    QString nomor;
    QString notagihan; // a receivable's folio; empty for a journal
    QDate tanggal;     // a receivable's date, a journal's audit date
    platform::Money jumlah;
    AccountingRows rows;
};

// Step 1, inside the posting's hotel transaction: the document, pending,
// after the one check the outbox runs again before writing it (its header
// and its rows), so the hotel side never commits a document the outbox
// would refuse. Throws DocumentRefused (RowsUnreadable) when the check
// fails, DbError when the hotel file does.
void notePendingDocument(const QSqlDatabase &hotel, const AccountingDocument &document);

// Whether a number is taken already: by a document of the hotel file, or
// by a row of the accounting file (piutang, dtrpiutang, hjurnal, djurnal,
// those the file has), looked up through each table's index, checked near
// the number first whether or not the session's check has passed. Reads
// only.
// Throws StatedDbError (AccountingDamagedText) when the file is found
// damaged, the damage remembered; DbError when a file fails.
bool documentNumberTaken(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &nomor);

// The accounting file on a connection of its own, for the postings: a
// connection that only reads (PRAGMA query_only), so no statement but the
// outbox's own steps writes the file; the outbox lifts that for its one
// transaction and sets it again. The path is taken whole (a name may end in a blank). Not open when the path
// names no file or a file without the tables asked for; busy() when another
// process held it past the wait (no wait at all with wait 0). Removed when
// this goes out of scope.
class AccountingConnection {
public:
    AccountingConnection(const QString &path, const QStringList &requiredTables, int waitMs);
    ~AccountingConnection();
    AccountingConnection(const AccountingConnection &) = delete;
    AccountingConnection &operator=(const AccountingConnection &) = delete;

    bool isOpen() const { return m_open; }
    bool busy() const { return m_busy; }
    // The path names a file that is there but does not open or read as an
    // accounting file (no database, a damaged one, another program's):
    // never to be told as missing (refuseUnreadableFile).
    bool unreadable() const { return m_unreadable; }
    // The connection, for reads: a write on it fails.
    QSqlDatabase db() const;
    const QString &path() const { return m_path; }

private:
    QString m_name, m_path;
    bool m_open = false;
    bool m_busy = false;
    bool m_unreadable = false;
};

// Throws StatedDbError (AccountingDamagedText, naming the file) when the
// connection's file is there but does not open or read as an accounting
// file; nothing for a file that opened, is busy, or is not there. Every
// place that opens the accounting file for a posting calls it before it
// tells a file that did not open as missing.
void refuseUnreadableFile(const AccountingConnection &accounting);

// What the clerk is told when the accounting file is refused: %1 the file.
// What the check found (SQLite's own report) goes to the log only. Damage
// is remembered for the session, so the program is opened again once the
// file is mended.
inline const QString AccountingDamagedText = QStringLiteral(
    "File data akuntansi %1 rusak. Tidak ada data yang disimpan.\nPerbaiki atau pulihkan file itu dari cadangan, "
    "lalu buka program lagi.");

inline const QString AccountingReadOnlyText = QStringLiteral(
    "File data akuntansi %1 tidak dapat ditulisi (file atau foldernya hanya dapat dibaca). Tidak ada data yang "
    "disimpan.");

// Whether the file can take a save (AccountingReadOnlyText when not), and
// whether damage is known: found by the session's check, or by a look-up
// (an index that disagrees with its table near a number, an index missing
// rows, a read SQLite finds malformed). Damage is remembered until the
// session ends (stopAccountingFileChecks): every call after it throws
// again, without checking anew. Never checks the file on the caller's
// thread and never waits for the check: when the session's check has
// neither passed nor runs (a session without a start, a check a busy file
// cut short, a pass forgotten after a failed write), it begins it, off the
// clerk's wait. The outbox's look-ups by number check the index they go
// through near the number first, always (damage may come after the pass),
// a cost that follows the document, not the file. Throws StatedDbError (AccountingDamagedText)
// when the file is known damaged, DbError (busy()) when another process
// holds it.
void checkAccountingFile(const AccountingConnection &accounting);

// The session's check of the accounting file, on a thread and a read-only
// connection of its own, off the clerk's wait: the file's pages walked as
// SQLite lays them out (every b-tree and the free-page list, each page used
// once), a few hundred pages a step under the file's shared lock; then every table walked by rowid
// and every index by key in short statements of a few hundred rows each,
// every row's entries counted in each index and every entry's row read
// back, each step resuming where the last stopped. Another process's
// commit waits at most one step (its pending lock keeps the next one out
// until it is done); a write of this process interrupts the step reading
// then, which runs again after it, so a posting never waits for it and the
// check still ends at a posting a second. Every step's failure but another
// desk's lock is the file's damage; every walk ends. A document left pending by an
// earlier run is still looked up in its first table without an index,
// once a session. Damage it finds is kept for the session
// (checkAccountingFile). Begun at start (by the first write of the
// documents left pending, else after them), and again after any failed
// write into the file. Nothing
// when the path names no file, or the file passed, was found damaged or is
// being checked.
void startAccountingFileCheck(const QString &path);
// The end of the session's checks (the files are closed): the checks still
// running interrupted and waited for (so no thread is left to a forked
// process), and the files that passed or were found damaged forgotten, so
// the next start checks them again.
void stopAccountingFileChecks();
// Whether this session's check of the file has passed. Never waits.
bool accountingFileChecked(const QString &path);
// For the benchmark: how far the session's latest check of the file went:
// its statements and the rows and index entries they walked (counts the
// machine's load does not move), whether it still runs, whether it passed.
struct AccountingCheckProgress {
    qint64 statements = 0, rows = 0;
    bool running = false, passed = false;
};
AccountingCheckProgress accountingFileCheckProgress(const QString &path);
// For the tests and the benchmark: while held, every check of the session
// (running, or begun meanwhile) reads nothing, its statement reading now
// interrupted; released, each goes on where it stood.
void holdAccountingFileChecks(bool hold);

// A pending document finished, or one that still waits, and why.
struct DocumentState {
    QString jenis, nomor, notagihan;
    QDate tanggal;
    platform::Money jumlah;
    WaitCause cause = WaitCause::None; // a waiting document's cause
    QString why;                       // and its text for the clerk (waitText)
};

// A document as the posting noted it, before any step ran.
DocumentState stateOf(const AccountingDocument &document);

struct OutboxRun {
    QList<DocumentState> finished; // written (or found written) and marked done now
    QList<DocumentState> waiting;  // still pending, each with its cause
    bool busy = false;             // the accounting file was held by another process
};

// Steps 2 and 3 for every pending document of the hotel file, oldest
// first, on the accounting file the path names (known damage refused
// first, see checkAccountingFile; no check of the whole file waited for). waitMs is how long a busy accounting file is waited
// for: 0 at start. Reads the accounting file only when a document is
// pending. A document is never written twice: its rows are written only
// when no row under its number is there, and only when they are its own
// does it count as written. A document left pending (any but those
// finishAfterPosting names as the posting's own) may have been written by
// an earlier run, so its first table is read for its number without an
// index, once a session (off the clerk's thread unless the table is short;
// the document waits, LookingUp, until that read ended), and what was
// found kept; an index found missing its rows is the file's damage,
// remembered (checkAccountingFile), and the document found written is
// marked done. Every other look-up by number goes through the index,
// checked near the number first; a write lets the
// session's check step aside, and a failed one begins it again. A document that cannot be finished waits with
// its own cause and the next one is tried; a cause of the whole file (busy,
// missing, read-only, damaged, the hotel file held) leaves the rest waiting
// with it. Must be called outside any transaction of the hotel connection.
// Never throws for the accounting file's sake nor for a document's; throws
// DbError only when the hotel file cannot be read.
OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const QString &accountingPath, int waitMs);
// The same on an open accounting connection (a posting's own).
OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const AccountingConnection &accounting);

// After a posting's hotel transaction committed its documents `own`:
// steps 2 and 3, never throwing (the posting is saved whatever fails now:
// its documents then wait with the cause), merged into the run before the
// posting, leaving out the posting's own documents that were finished
// (they are no news to the clerk).
OutboxRun finishAfterPosting(const QSqlDatabase &hotel, const AccountingConnection &accounting, OutboxRun before,
                             const QList<AccountingDocument> &own);

// The text for the clerk: the documents finished now and those that wait,
// each with its number, folio or date, and amount. Empty when there is
// nothing to say.
QString outboxText(const OutboxRun &run);

// Tells the clerk outboxText, when there is something to tell: a notice
// when everything was finished, a warning when documents wait.
void tellOutbox(const OutboxRun &run, QWidget *parent = nullptr);

// At start, after the hotel file is open: pending documents finished
// without any wait for the accounting file (a busy one is left for the
// next posting), the clerk told which were finished and which wait for
// what. Nothing is read of the accounting file when nothing is pending.
void finishPendingAtStart(const QSqlDatabase &hotel, const QString &accountingPath);

// For a window that shows the accounting side's state (the night audit,
// the export): the pending documents tried on the accounting file the path
// names, without waiting for it (a file another workstation holds is said
// as the cause), and the clerk told which were finished and which wait,
// each with its cause. Reads nothing of the accounting file when nothing
// is pending. Never throws: a hotel file that cannot be read is logged.
void reviewPendingDocuments(const QSqlDatabase &hotel, const QString &accountingPath, QWidget *parent);

} // namespace core
