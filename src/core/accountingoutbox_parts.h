#pragma once

// The accounting outbox's own parts, shared by its three files and by
// nothing else (callers include core/accountingoutbox.h):
//   accountingoutbox_rows.cpp   the stored form of a document's rows and
//                               the one check a document passes before the
//                               hotel commit and again before its write;
//   accountingoutbox_check.cpp  the accounting file's connection and its
//                               check, kept for the session;
//   accountingoutbox.cpp        the runner: steps 2 and 3, and the clerk's
//                               texts.

#include "core/accountingoutbox.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

// Whether the existence look-ups on the file may go through its indexes:
// only when this session verified each index against its table.
bool indexesTrusted(const QSqlDatabase &db);

// The file's check forgotten after a failed write: the next write checks
// it again.
void forget(const QString &key);

// Damage found by a look-up (an index missing rows of its table): kept for
// the session, as the check's damage is (checkAccountingFile).
void rememberDamage(const QString &key, const QStringList &problems);

} // namespace core::detail
