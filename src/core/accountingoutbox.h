#pragma once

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

// The rows one document puts into the accounting file, in order: rows
// added, a customer's status set, account totals moved. Every row added
// carries the document's number in its nomor.
class AccountingRows {
public:
    // A new row of piutang, dtrpiutang, hjurnal or djurnal: the columns
    // named, each with its value (null for a column left to its default
    // is simply not named).
    void add(const QString &table, const QStringList &columns, const QVariantList &values);
    // pelanggan.Status of the customer.
    void setCustomerStatus(const QString &kode, const QString &status);
    // The first coa row of the account: each total raised by its amount.
    void moveAccount(const QString &perkiraan, platform::Money debet1, platform::Money kredit1,
                     platform::Money saldo1);
    // The first coa row of the profit-and-loss account: saldo1 raised by
    // the amount and kredit1 set to the new saldo1.
    void moveProfitAndLoss(const QString &perkiraan, platform::Money amount);

    bool isEmpty() const { return m_ops.isEmpty(); }
    // The tables rows are added to.
    QStringList tables() const;
    QByteArray toBlob() const;
    // Throws DbError when the blob is not rows of this kind (a table or
    // column outside the accounting file's known ones included).
    static AccountingRows fromBlob(const QByteArray &blob);

    // Writes the rows on a connection of the accounting file, inside its
    // transaction. Throws DbError (an account that is gone included).
    void write(const QSqlDatabase &accounting) const;

private:
    QVariantList m_ops;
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

// Step 1, inside the posting's hotel transaction: the document, pending.
// Throws DbError.
void notePendingDocument(const QSqlDatabase &hotel, const AccountingDocument &document);

// Whether a number is taken already: by a document of the hotel file, or
// by a row of the accounting file (piutang, dtrpiutang, hjurnal, djurnal,
// those the file has). Reads only. Throws DbError.
bool documentNumberTaken(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &nomor);

// The accounting file on a connection of its own, for the postings. The
// path is taken whole (a name may end in a blank). Not open when the path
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
    QSqlDatabase db() const;
    const QString &path() const { return m_path; }

private:
    QString m_name, m_path;
    bool m_open = false;
    bool m_busy = false;
};

// What the clerk is told when the accounting file is refused: %1 the file,
// %2 the cause.
inline const QString AccountingDamagedText = QStringLiteral(
    "File data akuntansi %1 rusak dan tidak ditulisi: %2\nPerbaiki atau pulihkan file itu dari cadangan, lalu ulangi.");

inline const QString AccountingReadOnlyText = QStringLiteral(
    "File data akuntansi %1 tidak dapat ditulisi (file atau foldernya hanya dapat dibaca). Tidak ada data yang "
    "disimpan.");

// Whether the file can take a save (AccountingReadOnlyText when not), and,
// before the first write of the session into the file and again after any
// write into it failed, PRAGMA quick_check. Throws StatedDbError
// (AccountingDamagedText) when the file is damaged, DbError (busy()) when
// another process holds it; the file counts as checked only when it passed.
void checkAccountingFile(const AccountingConnection &accounting);

// A pending document finished, or one that still waits.
struct DocumentState {
    QString jenis, nomor, notagihan;
    QDate tanggal;
    platform::Money jumlah;
};

struct OutboxRun {
    QList<DocumentState> finished; // written (or found written) and marked done now
    QList<DocumentState> waiting;  // still pending
    QString cause;                 // why they wait: the clerk's text; empty when it was busy
    bool busy = false;             // the accounting file was held by another process
};

// Steps 2 and 3 for every pending document of the hotel file, oldest
// first, on the accounting file the path names (checked first, see
// checkAccountingFile). waitMs is how long a busy accounting file is waited
// for: 0 at start. Reads the accounting file only when a document is
// pending. A document is never written twice: its rows are written only
// when no row under its number is there. Must be called outside any
// transaction of the hotel connection. Never throws for the accounting
// file's sake (the documents then wait, and the run says why); throws
// DbError when the hotel file fails.
OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const QString &accountingPath, int waitMs);
// The same on an open accounting connection (a posting's own).
OutboxRun finishPendingDocuments(const QSqlDatabase &hotel, const AccountingConnection &accounting);

// Merges a posting's run into the run before it, leaving out the posting's
// own document when it was finished (it is no news to the clerk).
OutboxRun afterPosting(OutboxRun before, const OutboxRun &own, const QStringList &ownNumbers);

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

} // namespace core
