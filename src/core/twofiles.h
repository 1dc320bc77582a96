#pragma once

#include "core/attachedfile.h"
#include "platform/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace core {

// The hotel file and the accounting file as a receivable posting or the
// export writes them: in one transaction of the hotel connection with the
// accounting file attached (AttachedFile). SQLite keeps the two as one
// across a crash only when the next opener reaches both files under the
// paths the commit used. So the start opens both together, and the hotel
// file keeps evidence of each accounting document it wrote, by which a
// posting left half in one file is found and named, and never written twice.

// The kinds of accounting document, as bukti_akuntansi.jenis holds them.
inline const QString ReceivableDocument = QStringLiteral("PIUTANG");
inline const QString JournalDocument = QStringLiteral("JURNAL");

// Notes in the hotel file, inside the posting's transaction, a document the
// posting writes into the accounting file: a receivable (its EX number, the
// folio, its date and amount) or an export journal (its number, the audit
// date exported, its debits). Throws DbError.
void recordAccountingDocument(const QSqlDatabase &hotel, const QString &jenis, const QString &nomor,
                              const QString &notagihan, const QDate &tanggal, platform::Money jumlah);

// A posting that one file holds and the other does not.
struct HalfPosting {
    QString jenis; // ReceivableDocument or JournalDocument
    QString nomor;
    QString notagihan; // a receivable's folio (from the hotel file) or description (from the accounting file)
    QDate tanggal;
    platform::Money jumlah;
    bool inHotel = false; // the hotel file holds its side and the accounting file lacks the document
};

// Every half posting between the files: each document the hotel's evidence
// names that the accounting file lacks, and each receivable or export
// journal of this program in the accounting file whose number is the next
// one a user's EX counter gives (its hotel side was lost, so the counter
// went back) and that no evidence names. Reads only. Throws DbError.
QList<HalfPosting> findHalfPostings(const QSqlDatabase &hotel, const FileTables &accounting);

// The document a posting is about to write under `nomor`, when the
// accounting file already holds a receivable, or an export journal of this
// program, under that number that the hotel's evidence does not name: the
// half of an earlier posting, which must not be written again. Reads only.
std::optional<HalfPosting> halfUnderNumber(const QSqlDatabase &hotel, const FileTables &accounting,
                                           const QString &nomor);

// The export journals the hotel's evidence names for the audit date that
// the accounting file lacks: lines marked exported without their journal.
QList<HalfPosting> journalsMissingFor(const QSqlDatabase &hotel, const FileTables &accounting, const QDate &auditDate);

// What the clerk is told of half postings: each with its number, folio or
// date, and amount, and what to do.
QString halfPostingText(const QList<HalfPosting> &halves);

// Thrown by a posting that meets a half posting: says halfPostingText.
[[noreturn]] void refuseHalfPostings(const QList<HalfPosting> &halves, const QString &function);

// The start's work on both files, after Lokasi.txt and Lokasi2.txt are
// read: the accounting file is attached to the hotel connection and both
// are read, so that a journal left hot by a crash in their commit is rolled
// back now, under the paths that commit used; then super-journals of the
// hotel file that no journal names are removed; then half postings are
// looked for and said (a warning). Takes no lock it would wait for; a
// missing or unusable accounting file, or a busy one, leaves the rest undone.
// Must be called outside any transaction of the connection.
void recoverBothFiles(const QSqlDatabase &hotel, const QString &accountingPath);

// Before the hotel file is opened at start: when the folder was moved (or
// is reached under another path) after a crash inside the two-file commit,
// the journals beside the files name the commit's super-journal by its old
// path, and SQLite would take the commit for done and drop them without
// rolling back, leaving each file as far as the crash had written it. When
// the super-journal lies beside the hotel file under its own name, the
// journals of both files (and its list of them) are pointed at it here, so
// the open that follows rolls both back. Nothing is touched while another
// connection holds a lock of the hotel file, nor when the old path exists.
void adoptMovedSuperJournal(const QString &hotelPath, const QString &accountingPath);

// Removes the hotel file's super-journals ("<file>-mj...") in its folder
// that no journal names any more, while the hotel file's write lock can be
// had at once (no commit of another desk under way). The count removed.
int removeStaleSuperJournals(const QSqlDatabase &hotel, const QStringList &journals = {});

} // namespace core
