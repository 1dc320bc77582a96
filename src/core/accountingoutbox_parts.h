#pragma once

// The accounting outbox's own parts, shared by its four files and by
// nothing else (callers include core/accountingoutbox.h):
//   accountingoutbox_rows.cpp   the stored form of a document's rows and
//                               the one check a document passes before the
//                               hotel commit and again before its write;
//   accountingoutbox_check.cpp  the accounting file's connection, its
//                               check off the clerk's wait and what the
//                               session keeps of it, and the bounded
//                               check of an index a look-up goes through;
//   accountingoutbox_pages.cpp  the walk of the file's pages;
//   accountingoutbox.cpp        the runner: steps 2 and 3, and the clerk's
//                               texts.

#include "core/accountingoutbox.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
// the table holds any number; then the table itself, never the index, is
// read by rowid beside the rows of the numbers on either side (a few
// hundred rows at most: a document's rows are added with rowids rising as
// its numbers do), and a row there under the number must have its entry.
// An entry that disagrees with its row, a row under the number the index
// misses, or a read SQLite finds malformed, is the file's damage: kept
// for the session (rememberDamage) and thrown as StatedDbError
// (AccountingDamagedText). What this cannot see (an entry missing far from
// where its number's neighbours lie) the session's check finds. Throws
// DbError when the file fails.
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

// Another desk's documents: a desk's posting notes its documents in the
// hotel file and writes them into the accounting file a moment later, so
// a document another desk noted is in its hands until that desk lets it go
// (written, or left waiting with its cause). Until then it is no news here:
// nobody is told of it and nothing is read for it. A document this
// process noted is its own. At a session's first look at the hotel file
// every pending document counts as let go (left by an earlier run); one
// that appears later, noted elsewhere, is taken up once it has stayed
// pending past AnotherDesksGraceMs after it was first seen (its desk ended
// without letting it go). Forgotten when the session ends
// (stopAccountingFileChecks).
void notedHere(const QString &nomor);
// At a session's look at the pending documents of the hotel file
// `hotelKey` (each by its ID and number): the IDs of those still in
// another desk's hands.
QSet<qint64> inAnotherDesksHands(const QString &hotelKey, const QList<std::pair<qint64, QString>> &pending);
int anotherDesksGraceMs();

// A b-tree of the file, as the schema names it: its root page, and
// whether it is keyed by rowid (a table) or by its record (an index).
struct PageTree {
    QString name;
    quint32 root = 0;
    bool table = true;
};

// The file's pages walked as SQLite lays them out (accountingoutbox_pages.cpp):
// every b-tree from its root, each page's cells within the page and apart,
// its free blocks in order and its fragment count as the bytes say, rowids
// ascending through each table, every overflow chain as long as its cell
// says; the free-page list as long as the header says; every page used
// once and no page left unused. Pages are read a step at a time, through
// `Reader` (the page's bytes, or fewer when it cannot be read); the first
// problem found ends the walk. Bounded: each page is read at most once.
class PageWalk {
public:
    using Reader = std::function<QByteArray(quint32 pgno)>;
    // `header`: the file's first 100 bytes; `fileBytes`: its size.
    PageWalk(const QByteArray &header, qint64 fileBytes, const QList<PageTree> &trees);
    // Walks at most `pages` pages: true while pages are left.
    bool step(const Reader &read, int pages);
    const QStringList &problems() const { return m_problems; }
    quint32 pageSize() const { return m_pageSize; }
    // The header's count of the file's changes (each commit raises it).
    static quint32 changeCounter(const QByteArray &header);
    // Whether the header says the file keeps a write-ahead log, whose
    // pages the file itself does not hold yet.
    static bool writeAheadLog(const QByteArray &header);

private:
    struct Item {
        enum Kind { TreePage, Overflow, FreeTrunk } kind;
        quint32 pgno;
        int tree;
        int depth;
        qint64 lower, upper; // a table page's rowids: above lower, at most upper
        bool hasLower, hasUpper;
        quint32 overflowLeft; // an overflow page: the pages of the chain from it on
    };
    struct Tree {
        QString name;
        bool table;
        int leafDepth;
    };
    void fail(const QString &problem);
    bool use(quint32 pgno, const QString &by);
    void treePage(const Reader &read, const Item &item);
    void overflowPage(const Reader &read, const Item &item);
    void freeTrunk(const Reader &read, const Item &item);

    quint32 m_pageSize = 0, m_usable = 0, m_pages = 0, m_freeCount = 0;
    quint64 m_freeSeen = 0;
    std::vector<bool> m_used;
    std::vector<Item> m_todo;
    QList<Tree> m_trees;
    QStringList m_problems;
    bool m_ended = false;
};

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
