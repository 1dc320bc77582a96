// The accounting file's connection for the postings and the file's check:
// the quick check and the check of the tables and their indexes on a
// thread of its own, stepping aside for every write; what the session
// keeps of it (passed, damaged); and the bounded check of an index that a
// look-up by number goes through before the session's check has passed.
#include "core/accountingoutbox_parts.h"

#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/queries.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace core {

using detail::documentTables;
using detail::fileKey;
using detail::tableThere;
using platform::Sql;

namespace {

// What a check of an accounting file found.
struct FileCheck {
    enum class Outcome { Passed, Damaged, NotRun };
    Outcome outcome = Outcome::NotRun;
    QStringList problems; // when damaged
};

// The session's checks of the accounting files, by file: those that passed
// (the file and every index of the tables documents use agree with their
// tables), those found damaged, and those running off the clerk's wait.
// Guarded by sessionMutex(): the check runs on a thread of its own.
std::mutex &sessionMutex()
{
    static std::mutex m;
    return m;
}
QSet<QString> &passedFiles()
{
    static QSet<QString> files;
    return files;
}
struct RunningCheck {
    std::shared_future<FileCheck> result;
    std::shared_ptr<detail::CheckControl> control;
};
QHash<QString, RunningCheck> &runningChecks()
{
    static QHash<QString, RunningCheck> checks;
    return checks;
}
// The latest check of each file, running or ended, for its progress.
QHash<QString, std::shared_ptr<detail::CheckControl>> &latestChecks()
{
    static QHash<QString, std::shared_ptr<detail::CheckControl>> checks;
    return checks;
}
// The reads of a table for a number without its index (rowidsReadWhole):
// what each found, by file and by table and number, and those running on
// a thread of their own.
struct WholeRead {
    bool done = false;
    QList<qint64> rowids;
};
QHash<QString, QHash<QString, WholeRead>> &wholeReads()
{
    static QHash<QString, QHash<QString, WholeRead>> reads;
    return reads;
}
struct RunningRead {
    std::shared_future<void> ended;
    std::shared_ptr<detail::CheckControl> control;
};
QHash<QString, QList<RunningRead>> &runningReads()
{
    static QHash<QString, QList<RunningRead>> reads;
    return reads;
}
QString readKey(const QString &table, const QString &nomor)
{
    return table + QLatin1Char('\n') + nomor.toUpper();
}

// Damage found, with what found it: remembered until the session ends, so
// that every posting of the session is refused with it, not only the
// first. A damaged file stays as it is until it is mended outside the
// program; checking it again would only pass what the first check failed.
QHash<QString, QStringList> &damagedFiles()
{
    static QHash<QString, QStringList> files;
    return files;
}
// Every check holds before its next statement (holdAccountingFileChecks).
std::atomic<bool> &everyCheckHeld()
{
    static std::atomic<bool> held{false};
    return held;
}

// Keeps what a check found (sessionMutex held): damage for the rest of the
// session, or a pass.
void settleLocked(const QString &key, const FileCheck &check)
{
    switch (check.outcome) {
    case FileCheck::Outcome::Damaged:
        damagedFiles().insert(key, check.problems);
        passedFiles().remove(key);
        break;
    case FileCheck::Outcome::Passed:
        if (!damagedFiles().contains(key))
            passedFiles().insert(key);
        break;
    case FileCheck::Outcome::NotRun:
        break;
    }
}

void settle(const QString &key, const FileCheck &check)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    settleLocked(key, check);
}

// Keeps the outcome of the check running on the file once it has ended
// (sessionMutex held); never waits.
void collectLocked(const QString &key)
{
    const auto it = runningChecks().find(key);
    if (it == runningChecks().end() || it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const FileCheck check = it->result.get();
    runningChecks().erase(it);
    settleLocked(key, check);
}

QString nextConnectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("accounting-%1").arg(serial.fetchAndAddRelaxed(1));
}

// Whether SQLite said the file is no sound database (what it read of it
// is malformed, or it is no database at all).
bool saysDamaged(const platform::DbError &e)
{
    return e.driverText().contains(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT))) ||
           e.driverText().contains(QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
}

[[noreturn]] void refuseDamaged(const QString &path, const QStringList &problems)
{
    throw platform::StatedDbError(
        QStringLiteral("the accounting file's check"), QStringLiteral("checkAccountingFile"),
        QStringLiteral("the accounting file %1 is damaged: %2").arg(path, problems.join(QStringLiteral("; "))),
        AccountingDamagedText.arg(path));
}

} // namespace

namespace detail {

// What a running check shares with the clerk's thread: its connection (to
// interrupt a statement), the end asked for, the writes it steps aside
// for, and whether one of its statements reads the file now.
struct CheckControl {
    std::mutex handleMutex; // held while the connection is used from another thread, or closed
    sqlite3 *handle = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<int> held{0};      // writes waiting for the check to step aside
    std::atomic<int> asides{0};    // how many times it was asked to
    std::atomic<bool> reading{false};
    std::atomic<qint64> steps{0}; // statements run, for the benchmark
    std::atomic<qint64> rows{0};  // rows and entries walked

    bool onClerksThread = false; // a short read the clerk waits for: held by nothing
    bool holding() const { return !onClerksThread && (held.load() > 0 || everyCheckHeld().load()); }
    void interrupt()
    {
        const std::lock_guard<std::mutex> lock(handleMutex);
        if (handle)
            sqlite3_interrupt(handle);
    }
    // Until no statement of the check reads: the one running interrupted
    // (again, should it have begun just after the last interrupt). Bounded
    // by the busy wait: a write then meets the file as busy as it is.
    void waitUntilAside()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(platform::busyWaitMs());
        while (reading.load() && std::chrono::steady_clock::now() < until) {
            interrupt();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

} // namespace detail

namespace {

using detail::CheckControl;

// Rows one statement of the check reads at most: each holds the file for
// a few milliseconds, so another desk's commit (whose pending lock keeps
// the check's next statement out until it is done) waits one step at most.
constexpr int StepRows = 256;

using Rows = QList<QVariantList>;

Rows readRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    Rows rows;
    const int columns = q.query().record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    // A step interrupted (or kept out by a lock) after its first row ends
    // the rows early: that is no short table, but a step to run again.
    const QSqlError error = q.query().lastError();
    if (error.isValid())
        throw platform::DbError(sql, QStringLiteral("readRows"), error.text(),
                                error.nativeErrorCode() == QString::number(SQLITE_BUSY) ||
                                    error.nativeErrorCode() == QString::number(SQLITE_LOCKED));
    return rows;
}

// One short statement of the check, run only while no write of this
// process waits for the file: a statement a write interrupted runs again
// once that write is done (the check loses one step, never its place), so
// a write never waits for the check and the check still ends whole.
// nullopt when the check is to end (the session ends).
std::optional<Rows> step(const QSqlDatabase &db, CheckControl &c, const QString &sql, const QVariantList &values = {})
{
    for (;;) {
        while (!c.stop.load() && c.holding())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (c.stop.load())
            return std::nullopt;
        const int asides = c.asides.load();
        c.reading.store(true);
        if (c.holding() || c.stop.load()) {
            c.reading.store(false);
            continue;
        }
        try {
            Rows rows = readRows(db, sql, values);
            c.reading.store(false);
            c.steps.fetch_add(1);
            return rows;
        } catch (const platform::DbError &) {
            c.reading.store(false);
            if (c.stop.load())
                return std::nullopt;
            if (c.asides.load() != asides || c.holding())
                continue; // it stepped aside for a write: the same step again
            throw;
        }
    }
}

// Pages one step of the page walk reads at most: a megabyte at the usual
// page size, a few milliseconds.
constexpr int StepPages = 256;

// Ends a read transaction of the check's connection, whatever state it is in.
void endRead(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("COMMIT")))
        q.exec(QStringLiteral("ROLLBACK"));
}

// One step of the page walk under the file's shared lock, which keeps every
// writer out of the file's pages while it holds (the file's own journal
// takes their changes until then): the schema's b-trees, the header and
// the file's size as of now, handed to `read` with a reader of pages
// through SQLite's own handle of the file (a second handle of ours would
// drop the process's locks on it when closed). Run only while no write of
// this process waits, as step(). False when the check is to end.
template <class Read>
bool pageStep(const QSqlDatabase &db, CheckControl &c, Read &&read)
{
    for (;;) {
        while (!c.stop.load() && c.holding())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (c.stop.load())
            return false;
        const int asides = c.asides.load();
        c.reading.store(true);
        if (c.holding() || c.stop.load()) {
            c.reading.store(false);
            continue;
        }
        try {
            platform::execSql(db, QStringLiteral("BEGIN"));
            const Rows schema = readRows(
                db, QStringLiteral("SELECT type, name, rootpage, sql FROM sqlite_master"),
                {});
            sqlite3_file *file = nullptr;
            sqlite3 *handle = platform::sqliteHandle(db);
            if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
                !file->pMethods)
                throw platform::DbError(QStringLiteral("file pointer"), QStringLiteral("pageStep"),
                                        QStringLiteral("the file's handle is not there"));
            sqlite3_int64 size = 0;
            if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
                throw platform::DbError(QStringLiteral("file size"), QStringLiteral("pageStep"),
                                        QStringLiteral("the file's size cannot be read"));
            const auto bytes = [&](qint64 offset, int length) {
                QByteArray b(length, '\0');
                const int rc = file->pMethods->xRead(file, b.data(), length, offset);
                if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
                    throw platform::DbError(QStringLiteral("read"), QStringLiteral("pageStep"),
                                            QStringLiteral("page bytes at %1 cannot be read (%2)").arg(offset).arg(rc));
                // Past the end of the file: what is there, no more.
                if (offset + length > size)
                    b.truncate(int(std::max<qint64>(0, size - offset)));
                return b;
            };
            read(schema, bytes(0, 100), qint64(size), bytes);
            endRead(db);
            c.reading.store(false);
            c.steps.fetch_add(1);
            return true;
        } catch (const platform::DbError &) {
            endRead(db);
            c.reading.store(false);
            if (c.stop.load())
                return false;
            if (c.asides.load() != asides || c.holding())
                continue;
            throw;
        }
    }
}

// The b-trees the schema names, each with its root: the schema's own on
// page 1 first.
QList<detail::PageTree> schemaTrees(const Rows &schema)
{
    QList<detail::PageTree> trees{{QStringLiteral("sqlite_master"), 1, true}};
    static const QRegularExpression withoutRowid(QStringLiteral("WITHOUT\\s+ROWID\\s*;?\\s*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+(TEMP\\w*\\s+)?TABLE\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QVariantList &r : schema) {
        const qlonglong root = r.at(2).toLongLong();
        // A view, a virtual table, or an index a table's key stands for holds no pages.
        if (root <= 0)
            continue;
        // SQLite builds its schema from each row's statement, whatever its
        // type says; an index of a key has none.
        const QString sql = r.at(3).toString();
        const bool table = (r.at(3).isNull() ? r.at(0).toString() == QLatin1String("table")
                                             : sql.contains(createTable)) &&
                           !sql.contains(withoutRowid);
        trees << detail::PageTree{r.at(1).toString(), quint32(std::min<qlonglong>(root, 0xffffffffLL)), table};
    }
    return trees;
}

// How often a walk that found problems while another desk changed the file
// is walked again: what it found may be a write half seen.
constexpr int PageWalkAttempts = 5;

// The file's pages walked (detail::PageWalk) in steps under its shared
// lock. A walk during which the file changed and that found a problem is
// walked again, a few times at most; one that still does then throws as
// busy, so the check runs again later, never judging a sound file damaged
// for another desk's write. A file kept in a write-ahead log (whose pages
// the file does not hold yet) is checked by SQLite's own check, which
// holds no other desk up there. The problems found, or nothing; nullopt
// when the check is to end.
std::optional<QStringList> checkPages(const QSqlDatabase &db, CheckControl &c)
{
    for (int attempt = 0; attempt < PageWalkAttempts; ++attempt) {
        std::optional<detail::PageWalk> walk;
        quint32 counter = 0;
        bool changed = false, more = true, logged = false;
        while (more) {
            const bool ran = pageStep(db, c, [&](const Rows &schema, const QByteArray &header, qint64 size,
                                                 const auto &bytes) {
                if (detail::PageWalk::writeAheadLog(header)) {
                    logged = true;
                    more = false;
                    return;
                }
                if (!walk) {
                    walk.emplace(header, size, schemaTrees(schema));
                    counter = detail::PageWalk::changeCounter(header);
                } else if (detail::PageWalk::changeCounter(header) != counter) {
                    changed = true;
                }
                const qint64 pageSize = walk->pageSize();
                more = walk->step([&](quint32 pgno) { return bytes((qint64(pgno) - 1) * pageSize, int(pageSize)); },
                                  StepPages);
                c.rows.fetch_add(StepPages);
            });
            if (!ran)
                return std::nullopt;
        }
        if (logged) {
            const std::optional<Rows> said = step(db, c, QStringLiteral("PRAGMA integrity_check(20)"));
            if (!said)
                return std::nullopt;
            QStringList problems;
            for (const QVariantList &r : *said)
                if (r.at(0).toString() != QLatin1String("ok"))
                    problems << r.at(0).toString();
            return problems;
        }
        if (walk->problems().isEmpty() || !changed)
            return walk->problems();
        qWarning("the check's walk of the pages met another desk's writes: %s",
                 qPrintable(walk->problems().first()));
        std::this_thread::sleep_for(std::chrono::milliseconds(50 * (attempt + 1)));
    }
    throw platform::DbError(QStringLiteral("page walk"), QStringLiteral("checkPages"),
                            QStringLiteral("the file changed under every walk of its pages"), true);
}

// An index of a table by plain columns, as the check walks it.
struct IndexShape {
    QString name;
    QStringList columns;
};

// "a IS x.a AND b IS x.b": the index's key equal to the row's, NULLs
// included.
QString sameKey(const QStringList &columns, const QString &left, const QString &right)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << left + platform::sqlName(c) + QStringLiteral(" IS ") + right + platform::sqlName(c);
    return parts.join(QStringLiteral(" AND "));
}

// The table's indexes by plain columns, each with its columns in key
// order; nullopt when the check is to end.
std::optional<QList<IndexShape>> plainIndexes(const QSqlDatabase &db, CheckControl &c, const QString &table)
{
    const std::optional<Rows> list = step(
        db, c, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0 ORDER BY name"), {table});
    if (!list)
        return std::nullopt;
    QList<IndexShape> indexes;
    for (const QVariantList &l : *list) {
        const QString name = l.at(0).toString();
        const std::optional<Rows> info =
            step(db, c, QStringLiteral("SELECT cid, name FROM pragma_index_info(?) ORDER BY seqno"), {name});
        if (!info)
            return std::nullopt;
        IndexShape shape{name, {}};
        bool plain = !info->isEmpty();
        for (const QVariantList &col : *info) {
            plain = plain && col.at(0).toInt() >= 0;
            shape.columns << col.at(1).toString();
        }
        // An index over expressions is read by the rows' own statements only.
        if (plain)
            indexes << shape;
    }
    return indexes;
}

// The table by rowid, each row's entries counted in every index: the first
// row without exactly one entry in an index, or nothing; nullopt when the
// check is to end.
std::optional<QStringList> checkRowsHaveEntries(const QSqlDatabase &db, CheckControl &c, const QString &table,
                                                const QList<IndexShape> &indexes, const QStringList &notNull)
{
    QString counts;
    for (qsizetype i = 0; i < indexes.size(); ++i)
        counts += QStringLiteral(", (SELECT count(*) FROM %1 INDEXED BY %2 WHERE %3 AND rowid = x.\"_check_rowid\")")
                      .arg(platform::sqlName(table), platform::sqlName(indexes.at(i).name),
                           sameKey(indexes.at(i).columns, QString(), QStringLiteral("x.")));
    // A column the schema says is never empty, found empty.
    QStringList empty;
    for (const QString &column : notNull)
        empty << QStringLiteral("x.") + platform::sqlName(column) + QStringLiteral(" IS NULL");
    const QString emptyColumn = empty.isEmpty() ? QStringLiteral("0") : empty.join(QStringLiteral(" OR "));
    const QString byRowid = QStringLiteral("SELECT x.\"_check_rowid\", %4%1 FROM (SELECT rowid AS \"_check_rowid\", * "
                                           "FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT %3) AS x")
                                .arg(counts, platform::sqlName(table))
                                .arg(StepRows)
                                .arg(emptyColumn);
    const int first = 2;
    qlonglong last = std::numeric_limits<qlonglong>::min();
    bool any = false;
    for (;;) {
        const std::optional<Rows> rows = step(db, c, byRowid, {QVariant(last)});
        if (!rows)
            return std::nullopt;
        for (const QVariantList &r : *rows) {
            // Each step begins past the last: a rowid not above it is a
            // table out of order, which would send the walk back for good.
            const qlonglong rowid = r.at(0).toLongLong();
            if (any && rowid <= last)
                return QStringList{QStringLiteral("row %1 of %2 lies after row %3").arg(rowid).arg(table).arg(last)};
            any = true;
            last = rowid;
            if (r.at(1).toLongLong() != 0)
                return QStringList{QStringLiteral("row %1 of %2 leaves a column empty that may not be").arg(rowid).arg(table)};
            for (qsizetype i = 0; i < indexes.size(); ++i)
                if (r.at(i + first).toLongLong() != 1)
                    return QStringList{QStringLiteral("index %1 holds %2 entries for row %3 of %4")
                                           .arg(indexes.at(i).name, r.at(i + first).toString(), r.at(0).toString(), table)};
        }
        c.rows.fetch_add(rows->size());
        if (rows->size() < StepRows)
            break;
    }
    return QStringList();
}

// The problem of a count of an index's entries whose row holds another key
// or is gone (the second column of `r`), or an empty list for none.
QStringList entriesWithoutRows(const IndexShape &index, const Rows &r)
{
    if (r.isEmpty() || r.first().at(1).toLongLong() == 0)
        return QStringList();
    return QStringList{QStringLiteral("index %1 holds %2 entries whose row holds another key or is gone")
                           .arg(index.name, r.first().at(1).toString())};
}

// One index by key: the entries of a run of first-column values, each read
// back from its row. A step ends after a whole run of equal first values,
// so the next one resumes past it. The first problem found, or nothing;
// nullopt when the check is to end.
std::optional<QStringList> checkEntriesHaveRows(const QSqlDatabase &db, CheckControl &c, const QString &table,
                                                const IndexShape &index)
{
    const QString first = platform::sqlName(index.columns.first());
    const QString entries = QStringLiteral("SELECT count(*), coalesce(sum(NOT EXISTS (SELECT 1 FROM %1 AS w NOT "
                                           "INDEXED WHERE w.rowid = e.rowid AND %2)), 0) FROM %1 AS e INDEXED BY %3 "
                                           "WHERE ")
                                .arg(platform::sqlName(table), sameKey(index.columns, QStringLiteral("w."), QStringLiteral("e.")),
                                     platform::sqlName(index.name));
    const std::optional<Rows> nulls = step(db, c, entries + QStringLiteral("e.%1 IS NULL").arg(first));
    if (!nulls)
        return std::nullopt;
    if (const QStringList p = entriesWithoutRows(index, *nulls); !p.isEmpty())
        return p;
    QVariant from; // the last first value walked; none before the first step
    for (;;) {
        const QString after = from.isNull() ? QStringLiteral("%1 IS NOT NULL").arg(first)
                                            : QStringLiteral("%1 > ?").arg(first);
        const QVariantList afterValues = from.isNull() ? QVariantList() : QVariantList{from};
        const std::optional<Rows> until =
            step(db, c,
                 QStringLiteral("SELECT %1, %6 FROM %2 INDEXED BY %3 WHERE %4 ORDER BY %1 LIMIT 1 OFFSET %5")
                     .arg(first, platform::sqlName(table), platform::sqlName(index.name), after)
                     .arg(StepRows - 1)
                     .arg(from.isNull() ? QStringLiteral("1") : QStringLiteral("%1 > ?").arg(first)),
                 from.isNull() ? afterValues : QVariantList{from, from});
        if (!until)
            return std::nullopt;
        const bool lastStep = until->isEmpty();
        // Each step ends past the last: an index out of order, whose next
        // value is not above the last, would send the walk back for good.
        if (!lastStep && until->first().at(1).toLongLong() != 1)
            return QStringList{QStringLiteral("index %1 holds its entries out of order").arg(index.name)};
        QVariantList values = afterValues;
        QString where = QStringLiteral("e.") + (from.isNull() ? QStringLiteral("%1 IS NOT NULL").arg(first)
                                                              : QStringLiteral("%1 > ?").arg(first));
        if (!lastStep) {
            where += QStringLiteral(" AND e.%1 <= ?").arg(first);
            values << until->first().at(0);
        }
        const std::optional<Rows> walked = step(db, c, entries + where, values);
        if (!walked)
            return std::nullopt;
        if (const QStringList p = entriesWithoutRows(index, *walked); !p.isEmpty())
            return p;
        if (!walked->isEmpty())
            c.rows.fetch_add(walked->first().at(0).toLongLong());
        if (lastStep)
            break;
        from = until->first().at(0);
    }
    return QStringList();
}

// The check of one table in short steps, each resuming where the last
// stopped: the table walked by rowid, every row read whole and each of its
// index entries counted (exactly one for each index, with the row's key and
// rowid); then each index walked by key, every entry's row read back
// holding the entry's key. Together: every row has its one entry in every
// index, and every entry its row. The first problem found, or nothing;
// nullopt when the check is to end.
std::optional<QStringList> checkTable(const QSqlDatabase &db, CheckControl &c, const QString &table)
{
    const std::optional<QList<IndexShape>> indexes = plainIndexes(db, c, table);
    if (!indexes)
        return std::nullopt;
    const std::optional<Rows> columns =
        step(db, c, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE \"notnull\" <> 0 ORDER BY cid"), {table});
    if (!columns)
        return std::nullopt;
    QStringList notNull;
    for (const QVariantList &column : *columns)
        notNull << column.at(0).toString();
    if (const std::optional<QStringList> p = checkRowsHaveEntries(db, c, table, *indexes, notNull); !p || !p->isEmpty())
        return p;
    for (const IndexShape &index : *indexes)
        if (const std::optional<QStringList> p = checkEntriesHaveRows(db, c, table, index); !p || !p->isEmpty())
            return p;
    return QStringList();
}

// The check proper, in short steps: every table of the file (the
// program's and the accounting product's alike) with its indexes, so that
// the look-ups by number may go through them. The whole file's quick check
// would hold it for seconds in one statement.
FileCheck checkSteps(const QSqlDatabase &db, CheckControl &c)
{
    FileCheck check;
    // The pages first: a b-tree or free-page list gone wrong is found
    // before any row is read through it.
    const std::optional<QStringList> pages = checkPages(db, c);
    if (!pages)
        return check;
    if (!pages->isEmpty()) {
        check.outcome = FileCheck::Outcome::Damaged;
        check.problems = *pages;
        return check;
    }
    const std::optional<Rows> tables = step(
        db, c,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0 "
                       "AND sql NOT LIKE '%WITHOUT ROWID%' ORDER BY name"));
    if (!tables)
        return check;
    for (const QVariantList &t : *tables) {
        const std::optional<QStringList> problems = checkTable(db, c, t.at(0).toString());
        if (!problems)
            return check;
        if (!problems->isEmpty()) {
            check.outcome = FileCheck::Outcome::Damaged;
            check.problems = *problems;
            return check;
        }
    }
    check.outcome = FileCheck::Outcome::Passed;
    return check;
}

// Rows one step of a read without the index walks: a few milliseconds.
constexpr int WholeStepRows = 8192;
// A table this short is read on the clerk's thread: its whole read costs
// no more than a look-up near a number.
constexpr int ShortTableRows = 512;

// The rowids of the table's rows under the number (at most a hundred),
// the table read by rowid in short steps, never through an index. nullopt
// when the read is to end (the session ends).
std::optional<QList<qint64>> readWhole(const QSqlDatabase &db, CheckControl &c, const QString &table,
                                       const QString &nomor)
{
    // The name is the outbox's own, never stored text.
    const QString sql = QStringLiteral("SELECT count(*), max(r), group_concat(CASE WHEN nomor = ? THEN r END) FROM "
                                       "(SELECT rowid AS r, nomor FROM %1 NOT INDEXED WHERE rowid > ? ORDER BY rowid "
                                       "LIMIT %2)")
                            .arg(platform::sqlName(table))
                            .arg(WholeStepRows);
    QList<qint64> found;
    QVariant last = std::numeric_limits<qlonglong>::min();
    for (;;) {
        const std::optional<Rows> r = step(db, c, sql, {nomor, last});
        if (!r)
            return std::nullopt;
        if (r->isEmpty())
            break;
        const QVariantList &row = r->first();
        for (const QString &id : row.at(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (found.size() < 100)
                found << id.toLongLong();
        if (row.at(0).toLongLong() < WholeStepRows)
            break;
        last = row.at(1);
    }
    return found;
}

// Runs `work` on a read-only connection of its own to the file, named
// `prefix` and a serial, whose handle the control holds meanwhile so the
// session can interrupt it; nothing when the file does not open.
template <class Work>
void onOwnReadOnlyConnection(const QString &path, const char *prefix, CheckControl &control, Work &&work)
{
    static QAtomicInt serial;
    const QString name = QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(serial.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(platform::busyWaitMs()));
        if (db.open()) {
            {
                const std::lock_guard<std::mutex> lock(control.handleMutex);
                control.handle = platform::sqliteHandle(db);
            }
            work(db);
            const std::lock_guard<std::mutex> lock(control.handleMutex);
            control.handle = nullptr;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A read without the index on a thread and a read-only connection of its
// own; what it found kept for the session, damage remembered, and a read a
// busy file cut short left to the next look-up to begin again.
void readWholeApart(const QString &path, const QString &key, const QString &table, const QString &nomor,
                    const std::shared_ptr<CheckControl> &control)
{
    std::optional<QList<qint64>> found;
    QStringList damage;
    onOwnReadOnlyConnection(path, "accounting-read", *control, [&](const QSqlDatabase &db) {
        try {
            found = readWhole(db, *control, table, nomor);
        } catch (const platform::DbError &e) {
            // As for the check: any failure but another desk's lock is the
            // file's damage, so no read is begun again and again.
            if (!e.busy())
                damage << e.driverText();
            else
                qWarning("the read of %s for %s did not end: %s", qPrintable(table), qPrintable(nomor), e.what());
        }
    });
    const std::lock_guard<std::mutex> lock(sessionMutex());
    if (control->stop.load())
        return; // the session ended: nothing of it is kept for the next
    if (!damage.isEmpty()) {
        FileCheck check;
        check.outcome = FileCheck::Outcome::Damaged;
        check.problems = damage;
        settleLocked(key, check);
    }
    if (found)
        wholeReads()[key][readKey(table, nomor)] = WholeRead{true, *found};
    else
        wholeReads()[key].remove(readKey(table, nomor));
}

// The check of one accounting file on a read-only connection of its own.
FileCheck runFileCheck(const QString &path, const std::shared_ptr<CheckControl> &control)
{
    FileCheck check;
    onOwnReadOnlyConnection(path, "accounting-check", *control, [&](const QSqlDatabase &db) {
        try {
            check = checkSteps(db, *control);
        } catch (const platform::DbError &e) {
            if (!e.busy()) {
                // Any read of the file that fails but for another desk's
                // lock is the file's damage: a file that cannot be read
                // whole takes no posting.
                check.outcome = FileCheck::Outcome::Damaged;
                check.problems = QStringList{e.driverText()};
            } else {
                // Busy past the wait: the next write into the file begins the check again.
                qWarning("the check of %s did not run: %s", qPrintable(path), e.what());
                check = FileCheck();
            }
        }
    });
    return check;
}

// Begins the file's check unless it passed, was found damaged or runs
// (sessionMutex held).
void startLocked(const QString &key, const QString &path)
{
    collectLocked(key);
    if (passedFiles().contains(key) || damagedFiles().contains(key) || runningChecks().contains(key))
        return;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    RunningCheck running{{}, std::make_shared<CheckControl>()};
    running.result = std::async(std::launch::async, runFileCheck, path, running.control).share();
    runningChecks().insert(key, running);
    latestChecks().insert(key, running.control);
}

// Rows of the table read on either side of the number's place by rowid.
constexpr int RangeRows = 128;

// The rows under the number that the index does not list, read from the
// table itself, never through the index: a document's rows are added with
// rowids rising as its numbers do, so a row under the number lies by rowid
// between the rows of the numbers on either side of it in the index (or
// after the last). Those rows are read by rowid, a few on either side, and
// each one under the number must have its entry. The problem found, or
// nothing. The names are the outbox's own, never stored text.
QStringList rowsTheIndexMisses(const QSqlDatabase &db, const QString &table, const QString &nomor)
{
    // The index the look-ups by number go through, read as such whatever
    // plan SQLite would choose: a table without one is read whole by them.
    Sql named(db, QStringLiteral("SELECT l.name FROM pragma_index_list(?) AS l WHERE l.partial = 0 AND "
                                 "(SELECT i.name FROM pragma_index_info(l.name) AS i WHERE i.seqno = 0) = 'nomor' "
                                 "ORDER BY l.name LIMIT 1"));
    named.bind(table).exec();
    if (!named.next())
        return {};
    const QString from = table + QStringLiteral(" INDEXED BY ") + platform::sqlName(named.value(0).toString());
    // The number next to it on one side, then the edge of that number's rows.
    const auto bound = [&](const QString &side, const QString &edge) -> std::optional<qlonglong> {
        Sql q(db, QStringLiteral("SELECT nomor FROM ") + from + side);
        q.bind(nomor).exec();
        if (!q.next())
            return std::nullopt;
        Sql r(db, QStringLiteral("SELECT ") + edge + QStringLiteral("(rowid) FROM ") + from +
                      QStringLiteral(" WHERE nomor = ?"));
        r.bind(q.value(0)).exec();
        if (!r.next() || r.value(0).isNull())
            return std::nullopt;
        return r.value(0).toLongLong();
    };
    // The index's own rows under the number, and its neighbours' edges.
    QSet<qlonglong> listed;
    {
        Sql q(db, QStringLiteral("SELECT rowid FROM ") + from + QStringLiteral(" WHERE nomor = ? LIMIT 1000"));
        q.bind(nomor).exec();
        while (q.next())
            listed.insert(q.value(0).toLongLong());
    }
    const std::optional<qlonglong> below =
        bound(QStringLiteral(" WHERE nomor < ? ORDER BY nomor DESC LIMIT 1"), QStringLiteral("max"));
    const std::optional<qlonglong> above =
        bound(QStringLiteral(" WHERE nomor > ? ORDER BY nomor LIMIT 1"), QStringLiteral("min"));
    QStringList reads;
    // Each row's number compared in SQL, as the column compares it.
    const QString rows = QStringLiteral("SELECT rowid, nomor = ? FROM ") + table +
                         QStringLiteral(" NOT INDEXED WHERE rowid %1 ? ORDER BY rowid %2 LIMIT %3");
    QVariantList bounds;
    if (below) {
        reads << rows.arg(QStringLiteral(">"), QStringLiteral("ASC")).arg(RangeRows);
        bounds << *below;
    }
    if (above) {
        reads << rows.arg(QStringLiteral("<"), QStringLiteral("DESC")).arg(RangeRows);
        bounds << *above;
    } else {
        // The number after every other: the rows written last.
        reads << rows.arg(QStringLiteral("<="), QStringLiteral("DESC")).arg(RangeRows);
        bounds << std::numeric_limits<qlonglong>::max();
    }
    if (!below && above) {
        reads << rows.arg(QStringLiteral(">="), QStringLiteral("ASC")).arg(RangeRows);
        bounds << std::numeric_limits<qlonglong>::min();
    }
    for (qsizetype i = 0; i < reads.size(); ++i) {
        Sql q(db, reads.at(i));
        q.bind(nomor).bind(bounds.at(i)).exec();
        while (q.next())
            if (q.value(1).toLongLong() == 1 && !listed.contains(q.value(0).toLongLong()))
                return {QStringLiteral("the index of %1 by nomor misses row %2, which holds %3")
                            .arg(table, q.value(0).toString(), nomor)};
    }
    return {};
}

// What the session knows of the hotel files' pending documents
// (inAnotherDesksHands), guarded by sessionMutex().
struct DeskLook {
    QHash<qint64, std::chrono::steady_clock::time_point> firstSeen;
};
QHash<QString, DeskLook> &deskLooks()
{
    static QHash<QString, DeskLook> looks;
    return looks;
}
QSet<QString> &numbersNotedHere()
{
    static QSet<QString> numbers;
    return numbers;
}

} // namespace

namespace detail {

int anotherDesksGraceMs()
{
    // Its finish waits at most a busy wait for each file, then lets go.
    return 2 * platform::busyWaitMs() + 5000;
}

void notedHere(const QString &nomor)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    numbersNotedHere().insert(nomor.toUpper());
}

QSet<qint64> inAnotherDesksHands(const QString &hotelKey, const QList<std::pair<qint64, QString>> &pending)
{
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard<std::mutex> lock(sessionMutex());
    const bool firstLook = !deskLooks().contains(hotelKey);
    DeskLook &look = deskLooks()[hotelKey];
    QSet<qint64> held;
    for (const auto &[id, nomor] : pending) {
        if (numbersNotedHere().contains(nomor.toUpper()))
            continue;
        auto it = look.firstSeen.find(id);
        if (it == look.firstSeen.end())
            it = look.firstSeen.insert(id, firstLook ? now - std::chrono::hours(24) : now);
        if (now - *it < std::chrono::milliseconds(anotherDesksGraceMs()))
            held.insert(id);
    }
    return held;
}

QString fileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

bool tableThere(const QSqlDatabase &db, const QString &table)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {table});
}

void rememberDamage(const QString &key, const QStringList &problems)
{
    FileCheck check;
    check.outcome = FileCheck::Outcome::Damaged;
    check.problems = problems;
    settle(key, check);
}

void forget(const QString &key)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    passedFiles().remove(key);
    // The key is the file's canonical path: the same check as at start.
    startLocked(key, key);
}

void refuseIfDamagedBy(const QSqlDatabase &db, const platform::DbError &e)
{
    if (dynamic_cast<const platform::StatedDbError *>(&e) || !saysDamaged(e))
        return;
    rememberDamage(fileKey(db.databaseName()), {e.driverText()});
    refuseDamaged(db.databaseName(), {e.driverText()});
}

void requireIndexAgreesNear(const QSqlDatabase &db, const QString &table, const QString &nomor)
{
    // Asked whether or not the file passed its check: damage may come after
    // it, and a few entries cost the same at any size.
    QStringList problems;
    try {
        bool any = false;
        // The names are the outbox's own, never stored text.
        for (const QString &side : {QStringLiteral(" WHERE nomor >= ? ORDER BY nomor LIMIT 3"),
                                    QStringLiteral(" WHERE nomor < ? ORDER BY nomor DESC LIMIT 3")}) {
            Sql q(db, QStringLiteral("SELECT rowid, nomor FROM ") + table + side);
            q.bind(nomor).exec();
            while (q.next() && problems.isEmpty()) {
                any = true;
                Sql row(db, QStringLiteral("SELECT nomor FROM ") + table + QStringLiteral(" WHERE rowid = ?"));
                row.bind(q.value(0)).exec();
                if (!row.next() || row.value(0).toString() != q.value(1).toString())
                    problems << QStringLiteral("the index of %1 by nomor holds %2 for row %3, which holds another")
                                    .arg(table, q.value(1).toString(), q.value(0).toString());
            }
        }
        // An index with no entry at all: the table must hold no number either.
        if (!any && platform::exists(db, QStringLiteral("SELECT 1 FROM ") + table +
                                             QStringLiteral(" NOT INDEXED WHERE nomor IS NOT NULL LIMIT 1")))
            problems << QStringLiteral("the index of %1 by nomor misses rows of the table").arg(table);
        if (problems.isEmpty() && any)
            problems << rowsTheIndexMisses(db, table, nomor);
    } catch (const platform::DbError &e) {
        refuseIfDamagedBy(db, e);
        throw;
    }
    if (problems.isEmpty())
        return;
    qWarning("accounting file %s: %s", qPrintable(db.databaseName()), qPrintable(problems.first()));
    rememberDamage(fileKey(db.databaseName()), problems);
    refuseDamaged(db.databaseName(), problems);
}

std::optional<QList<qint64>> rowidsReadWhole(const QSqlDatabase &db, const QString &table, const QString &nomor)
{
    const QString key = fileKey(db.databaseName());
    const QString id = readKey(table, nomor);
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        const auto it = wholeReads()[key].constFind(id);
        if (it != wholeReads()[key].cend())
            return it->done ? std::optional<QList<qint64>>(it->rowids) : std::nullopt;
    }
    try {
        // A short table costs no more than a step: read here, at once.
        if (!platform::exists(db, QStringLiteral("SELECT 1 FROM %1 NOT INDEXED ORDER BY rowid LIMIT 1 OFFSET %2")
                                      .arg(platform::sqlName(table))
                                      .arg(ShortTableRows))) {
            CheckControl here;
            here.onClerksThread = true;
            const QList<qint64> found = readWhole(db, here, table, nomor).value_or(QList<qint64>());
            const std::lock_guard<std::mutex> lock(sessionMutex());
            wholeReads()[key][id] = WholeRead{true, found};
            return found;
        }
    } catch (const platform::DbError &e) {
        refuseIfDamagedBy(db, e);
        throw;
    }
    // A long one is read apart; the document waits until it has ended.
    const std::lock_guard<std::mutex> lock(sessionMutex());
    wholeReads()[key][id] = WholeRead{};
    RunningRead running{{}, std::make_shared<CheckControl>()};
    running.ended = std::async(std::launch::async, readWholeApart, db.databaseName(), key, table, nomor, running.control)
                        .share();
    auto &reads = runningReads()[key];
    reads.erase(std::remove_if(reads.begin(), reads.end(),
                               [](const RunningRead &r) {
                                   return r.ended.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                               }),
                reads.end());
    reads << running;
    return std::nullopt;
}

void keepWritten(const QSqlDatabase &db, const QString &table, const QString &nomor, qint64 rowid)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    const auto file = wholeReads().find(fileKey(db.databaseName()));
    if (file == wholeReads().end())
        return;
    const auto it = file->find(readKey(table, nomor));
    if (it != file->end() && it->done && !it->rowids.contains(rowid))
        it->rowids << rowid;
}

CheckStepsAside::CheckStepsAside(const QString &key)
{
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        const auto it = runningChecks().constFind(key);
        if (it != runningChecks().cend())
            m_controls << it->control;
        for (const RunningRead &r : runningReads().value(key))
            m_controls << r.control;
        for (const std::shared_ptr<CheckControl> &c : std::as_const(m_controls)) {
            c->held.fetch_add(1);
            c->asides.fetch_add(1);
        }
    }
    for (const std::shared_ptr<CheckControl> &c : std::as_const(m_controls))
        c->waitUntilAside();
}

CheckStepsAside::~CheckStepsAside()
{
    for (const std::shared_ptr<CheckControl> &c : std::as_const(m_controls))
        c->held.fetch_sub(1);
}

} // namespace detail

AccountingConnection::AccountingConnection(const QString &path, const QStringList &requiredTables, int waitMs)
    : m_name(nextConnectionName()), m_path(path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(waitMs));
        if (db.open()) {
            try {
                // Set again in so many words before the first read: a wait
                // of 0 must mean no wait at all.
                platform::execSql(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(0, waitMs)));
                // Only the outbox writes the file, lifting this for its steps.
                platform::execSql(db, QStringLiteral("PRAGMA query_only = 1"));
                int found = 0;
                for (const QString &table : requiredTables)
                    found += tableThere(db, table);
                if (requiredTables.isEmpty())
                    platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
                m_open = found == requiredTables.size();
                m_unreadable = !m_open;
                if (!m_open)
                    qWarning("%s is not an accounting file: tables missing", qPrintable(path));
            } catch (const platform::DbError &e) {
                m_busy = e.busy();
                m_unreadable = !m_busy;
                qWarning("%s could not be read: %s", qPrintable(path), e.what());
            }
        } else {
            m_unreadable = true;
            qWarning("%s could not be opened: %s", qPrintable(path), qPrintable(db.lastError().text()));
        }
        if (!m_open)
            db.close();
    }
    if (!m_open)
        QSqlDatabase::removeDatabase(m_name);
}

AccountingConnection::~AccountingConnection()
{
    if (!m_open)
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void refuseUnreadableFile(const AccountingConnection &accounting)
{
    if (accounting.unreadable())
        throw platform::StatedDbError(QStringLiteral("open"), QStringLiteral("refuseUnreadableFile"),
                                      QStringLiteral("the accounting file %1 does not read as one").arg(accounting.path()),
                                      AccountingDamagedText.arg(accounting.path()));
}

QSqlDatabase AccountingConnection::db() const
{
    return QSqlDatabase::database(m_name, false);
}

void startAccountingFileCheck(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const std::lock_guard<std::mutex> lock(sessionMutex());
    startLocked(fileKey(path), path);
}

void stopAccountingFileChecks()
{
    QList<RunningCheck> checks;
    QList<RunningRead> reads;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        checks = runningChecks().values();
        for (const QList<RunningRead> &r : std::as_const(runningReads()))
            reads << r;
        runningChecks().clear();
        latestChecks().clear();
        passedFiles().clear();
        damagedFiles().clear();
        for (const RunningRead &r : std::as_const(reads))
            r.control->stop.store(true);
    }
    for (const RunningCheck &c : std::as_const(checks)) {
        c.control->stop.store(true);
        c.control->waitUntilAside();
    }
    for (const RunningRead &r : std::as_const(reads))
        r.control->waitUntilAside();
    for (const RunningCheck &c : std::as_const(checks))
        c.result.wait();
    for (const RunningRead &r : std::as_const(reads))
        r.ended.wait();
    const std::lock_guard<std::mutex> lock(sessionMutex());
    runningReads().clear();
    wholeReads().clear();
    deskLooks().clear();
    numbersNotedHere().clear();
}

bool accountingFileChecked(const QString &path)
{
    const QString key = fileKey(path);
    const std::lock_guard<std::mutex> lock(sessionMutex());
    collectLocked(key);
    return passedFiles().contains(key);
}

AccountingCheckProgress accountingFileCheckProgress(const QString &path)
{
    const QString key = fileKey(path);
    const std::lock_guard<std::mutex> lock(sessionMutex());
    collectLocked(key);
    AccountingCheckProgress p;
    const std::shared_ptr<CheckControl> c = latestChecks().value(key);
    if (c) {
        p.statements = c->steps.load();
        p.rows = c->rows.load();
    }
    p.running = runningChecks().contains(key);
    p.passed = passedFiles().contains(key);
    return p;
}

void holdAccountingFileChecks(bool hold)
{
    everyCheckHeld().store(hold);
    if (!hold)
        return;
    QList<std::shared_ptr<CheckControl>> controls;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        for (const RunningCheck &c : std::as_const(runningChecks()))
            controls << c.control;
        for (const QList<RunningRead> &r : std::as_const(runningReads()))
            for (const RunningRead &read : r)
                controls << read.control;
    }
    for (const std::shared_ptr<CheckControl> &c : std::as_const(controls)) {
        c->asides.fetch_add(1);
        c->waitUntilAside();
    }
}

void checkAccountingFile(const AccountingConnection &accounting)
{
    refuseUnreadableFile(accounting);
    const QString key = fileKey(accounting.path());
    std::optional<QStringList> problems;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        startLocked(key, accounting.path());
        const auto it = damagedFiles().constFind(key);
        if (it != damagedFiles().cend())
            problems = *it;
    }
    // Known damage first: a damaged file is said as damaged, whatever else.
    if (problems)
        refuseDamaged(accounting.path(), *problems);
    bool writable = true;
    try {
        writable = platform::schemaWritable(accounting.db());
    } catch (const platform::DbError &e) {
        detail::refuseIfDamagedBy(accounting.db(), e);
        throw;
    }
    if (!writable)
        throw platform::StatedDbError(QStringLiteral("open"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 cannot be written").arg(accounting.path()),
                                      AccountingReadOnlyText.arg(accounting.path()));
}

} // namespace core
