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

// Whether this session's check of the file has passed: its indexes then
// agree with their tables, and the look-ups by number go through them
// without more ado.
bool indexesTrusted(const QSqlDatabase &db);

// A look-up by number through a table's index that the session's check
// has not verified yet: the index entries on either side of the number
// (a few, whatever the table's size) are read back from their rows, and
// an index with no entry near it is asked whether the table holds any
// number. Nothing when the check has passed. An entry that disagrees with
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

// While it lives, the session's check of the file (by its key) steps
// aside: its statement reading now is interrupted, and no other begins,
// so a write into the file never waits for the check's long reads; the
// interrupted statement runs again afterwards. Returns once the check
// reads nothing (at most the busy wait). Nothing when no check runs.
class CheckStepsAside {
public:
    explicit CheckStepsAside(const QString &key);
    ~CheckStepsAside();
    CheckStepsAside(const CheckStepsAside &) = delete;
    CheckStepsAside &operator=(const CheckStepsAside &) = delete;

private:
    std::shared_ptr<CheckControl> m_control;
};

} // namespace core::detail
