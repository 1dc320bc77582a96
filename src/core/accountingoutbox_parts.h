#pragma once

// The accounting outbox's own parts, shared by its three files and by
// nothing else (callers include core/accountingoutbox.h):
//   accountingoutbox_rows.cpp   the stored form of a document's rows and
//                               the one check a document passes before the
//                               hotel commit and again before its write;
//   accountingoutbox_check.cpp  the accounting file's connection, its
//                               check off the clerk's wait and what the
//                               session keeps of it, and the bounded
//                               check of an index a look-up goes through;
//   accountingoutbox.cpp        the runner: steps 2 and 3, and the clerk's
//                               texts.

#include "core/accountingoutbox.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace core::detail {

// What a column of the accounting file takes.
enum class Kind {
    Code,  // a number or a code: text of at most CodeLength
    Text,  // a name or a remark: text of at most TextLength
    Money, // a whole number of ten-thousandths: what the file's BIGINT column holds
    Date,  // YYYY-MM-DD
};
constexpr qsizetype CodeLength = AccountingCodeLength;
constexpr qsizetype TextLength = AccountingTextLength;

// The tables a document adds rows to, always in the same order.
QStringList documentTables();

// The columns of a row that the accounting product does not change after
// it was written: a row under the document's number counts as the
// document's own only when these hold its values.
const QHash<QString, QStringList> &identityColumns();

// The kind of a column a document may name; nullopt for any other.
std::optional<Kind> kindOf(const QString &table, const QString &column);

// A document's header as the outbox reads it back from the hotel file.
struct StoredHeader {
    QString jenis; // in capitals
    QString nomor, notagihan;
    bool wholeAmount = true; // jumlah is an integer (BIGINT ten-thousandths)
    bool rowsStored = true;  // baris is a blob
    qint64 rowsLength = 0;
};

// Why a document's header cannot be written, in the clerk's words; empty
// when it can.
QString headerProblem(const StoredHeader &h);

// The one check of a document, the same when the posting notes it (before
// its hotel commit) and when the outbox reads it back to write it, so the
// hotel side never commits a document the outbox would refuse: its header,
// then its stored rows. The rows as read; throws DocumentRefused
// (RowsUnreadable, the cause in the clerk's words).
AccountingRows checkedDocument(const StoredHeader &h, const QByteArray &rows);

// The key the session keeps a file's check under: its canonical path.
QString fileKey(const QString &path);

bool tableThere(const QSqlDatabase &db, const QString &table);

// A look-up by number through a table's index, whether or not the
// session's check has passed (damage may come after it): the index entries
// on either side of the number (a few, whatever the table's size) are read
// back from their rows, and an index with no entry near it is asked whether
// the table holds any number. An entry that disagrees with
// its row, or a read SQLite finds malformed, is the file's damage: kept
// for the session (rememberDamage) and thrown as StatedDbError
// (AccountingDamagedText). What this cannot see (an entry missing among
// others) the session's check finds. Throws DbError when the file fails.
void requireIndexAgreesNear(const QSqlDatabase &db, const QString &table, const QString &nomor);

// A failure SQLite reported as a malformed or foreign file, on a
// connection of the accounting file: kept as the file's damage and thrown
// as StatedDbError (AccountingDamagedText). Returns for any other failure.
void refuseIfDamagedBy(const QSqlDatabase &db, const platform::DbError &e);

// The file's pass forgotten after a failed write: its check runs again,
// off the clerk's wait, as at start; until it passed, the look-ups go as
// before the first pass (requireIndexAgreesNear).
void forget(const QString &key);

// Damage found by a look-up (an index missing rows of its table): kept for
// the session, as the check's damage is (checkAccountingFile).
void rememberDamage(const QString &key, const QStringList &problems);

struct CheckControl;

// A document left pending may have been written by an earlier run, whose
// rows an index gone wrong since would hide: its first table is read for
// its number without the index, once a session, and what was found kept
// (the rowids of the rows under the number, at most a hundred), so no
// later posting pays for it again. The read goes by rowid in short steps:
// at once for a short table, else on a thread and a read-only connection
// of its own, stepping aside for every write as the check does. nullopt
// while that read runs (the first call begins it). Throws StatedDbError
// (AccountingDamagedText) when SQLite finds the file malformed, DbError
// when it fails.
std::optional<QList<qint64>> rowidsReadWhole(const QSqlDatabase &db, const QString &table, const QString &nomor);
// A row the outbox wrote under the number: added to what such a read
// kept, if one was kept.
void keepWritten(const QSqlDatabase &db, const QString &table, const QString &nomor, qint64 rowid);

// While it lives, the session's check of the file (by its key) and its
// reads of a table without the index (rowidsReadWhole) step aside: the
// step reading now is interrupted, and no other begins, so a write of this
// process never waits even one step; the interrupted step runs again
// afterwards. Returns once they read nothing (at most the busy wait).
// Nothing when none runs.
class CheckStepsAside {
public:
    explicit CheckStepsAside(const QString &key);
    ~CheckStepsAside();
    CheckStepsAside(const CheckStepsAside &) = delete;
    CheckStepsAside &operator=(const CheckStepsAside &) = delete;

private:
    QList<std::shared_ptr<CheckControl>> m_controls;
};

} // namespace core::detail
