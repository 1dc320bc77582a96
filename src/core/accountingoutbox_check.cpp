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
#include <QSet>
#include <QSqlError>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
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

QStringList pragmaRows(const QSqlDatabase &db, const QString &pragma)
{
    QStringList rows;
    Sql q(db, pragma);
    q.exec();
    while (q.next())
        rows << q.value(0).toString();
    return rows;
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
        QStringLiteral("PRAGMA quick_check"), QStringLiteral("checkAccountingFile"),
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

    bool holding() const { return held.load() > 0 || everyCheckHeld().load(); }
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

// One statement of the check, run only while no write waits for the file:
// a statement a write interrupted runs again once that write is done, so a
// write never waits for the check's long reads and the check still ends
// whole. nullopt when the check is to end (the session ends).
std::optional<QStringList> stepRows(const QSqlDatabase &db, CheckControl &c, const QString &sql)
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
            const QStringList rows = pragmaRows(db, sql);
            c.reading.store(false);
            return rows;
        } catch (const platform::DbError &) {
            c.reading.store(false);
            if (c.stop.load())
                return std::nullopt;
            if (c.asides.load() != asides || c.holding())
                continue; // it stepped aside for a write: the same statement again
            throw;
        }
    }
}

// The check proper: the file's PRAGMA quick_check, then each table
// documents write checked whole with its indexes (PRAGMA integrity_check
// of the table), so that the look-ups by number may go through them.
FileCheck checkSteps(const QSqlDatabase &db, CheckControl &c)
{
    FileCheck check;
    const QStringList ok{QStringLiteral("ok")};
    const std::optional<QStringList> quick = stepRows(db, c, QStringLiteral("PRAGMA quick_check(5)"));
    if (!quick)
        return check;
    if (*quick != ok) {
        check.outcome = FileCheck::Outcome::Damaged;
        check.problems = *quick;
        return check;
    }
    const std::optional<QStringList> tables =
        stepRows(db, c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!tables)
        return check;
    for (const QString &table : documentTables()) {
        if (!tables->contains(table))
            continue;
        // The names are the outbox's own, never stored text.
        const std::optional<QStringList> rows =
            stepRows(db, c, QStringLiteral("PRAGMA integrity_check(%1)").arg(table));
        if (!rows)
            return check;
        if (*rows != ok) {
            check.outcome = FileCheck::Outcome::Damaged;
            check.problems = rows->mid(0, 5);
            return check;
        }
    }
    check.outcome = FileCheck::Outcome::Passed;
    return check;
}

// The check of one accounting file on a read-only connection of its own.
FileCheck runFileCheck(const QString &path, const std::shared_ptr<CheckControl> &control)
{
    FileCheck check;
    static QAtomicInt serial;
    const QString name = QStringLiteral("accounting-check-%1").arg(serial.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(platform::busyWaitMs()));
        if (db.open()) {
            {
                const std::lock_guard<std::mutex> lock(control->handleMutex);
                control->handle = platform::sqliteHandle(db);
            }
            try {
                check = checkSteps(db, *control);
            } catch (const platform::DbError &e) {
                if (saysDamaged(e)) {
                    check.outcome = FileCheck::Outcome::Damaged;
                    check.problems = QStringList{e.driverText()};
                } else {
                    // Busy past the wait: the next write into the file begins the check again.
                    qWarning("the check of %s did not run: %s", qPrintable(path), e.what());
                    check = FileCheck();
                }
            }
            const std::lock_guard<std::mutex> lock(control->handleMutex);
            control->handle = nullptr;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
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
}

} // namespace

namespace detail {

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

bool indexesTrusted(const QSqlDatabase &db)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    return passedFiles().contains(fileKey(db.databaseName()));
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
    if (indexesTrusted(db))
        return;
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

CheckStepsAside::CheckStepsAside(const QString &key)
{
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        const auto it = runningChecks().constFind(key);
        if (it == runningChecks().cend())
            return;
        m_control = it->control;
        m_control->held.fetch_add(1);
        m_control->asides.fetch_add(1);
    }
    m_control->waitUntilAside();
}

CheckStepsAside::~CheckStepsAside()
{
    if (m_control)
        m_control->held.fetch_sub(1);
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
                if (!m_open)
                    qWarning("%s is not an accounting file: tables missing", qPrintable(path));
            } catch (const platform::DbError &e) {
                m_busy = e.busy();
                qWarning("%s could not be read: %s", qPrintable(path), e.what());
            }
        } else {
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
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        checks = runningChecks().values();
        runningChecks().clear();
        passedFiles().clear();
        damagedFiles().clear();
    }
    for (const RunningCheck &c : std::as_const(checks)) {
        c.control->stop.store(true);
        c.control->waitUntilAside();
    }
    for (const RunningCheck &c : std::as_const(checks))
        c.result.wait();
}

bool accountingFileChecked(const QString &path)
{
    const QString key = fileKey(path);
    const std::lock_guard<std::mutex> lock(sessionMutex());
    collectLocked(key);
    return passedFiles().contains(key);
}

void holdAccountingFileChecks(bool hold)
{
    everyCheckHeld().store(hold);
    if (!hold)
        return;
    QList<RunningCheck> checks;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        checks = runningChecks().values();
    }
    for (const RunningCheck &c : std::as_const(checks)) {
        c.control->asides.fetch_add(1);
        c.control->waitUntilAside();
    }
}

void checkAccountingFile(const AccountingConnection &accounting)
{
    if (!platform::schemaWritable(accounting.db()))
        throw platform::StatedDbError(QStringLiteral("open"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 cannot be written").arg(accounting.path()),
                                      AccountingReadOnlyText.arg(accounting.path()));
    const QString key = fileKey(accounting.path());
    std::optional<QStringList> problems;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        startLocked(key, accounting.path());
        const auto it = damagedFiles().constFind(key);
        if (it != damagedFiles().cend())
            problems = *it;
    }
    if (problems)
        refuseDamaged(accounting.path(), *problems);
}

} // namespace core
