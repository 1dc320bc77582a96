// The accounting file's connection for the postings and the file's check:
// the quick check, the start's check of the tables and their indexes on a
// thread of its own, and what the session keeps of them (passed, verified,
// damaged).
#include "core/accountingoutbox_parts.h"

#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/queries.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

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
    QStringList problems;          // when damaged
    bool indexesVerified = false;  // every index of the tables documents use agrees with its table
};

// The session's checks of the accounting files, by file: those that passed
// (with whether their indexes were verified), those found damaged, and
// those running off the clerk's wait. Guarded by sessionMutex(): the check
// after the start runs on a thread of its own.
std::mutex &sessionMutex()
{
    static std::mutex m;
    return m;
}
QHash<QString, FileCheck> &passedFiles()
{
    static QHash<QString, FileCheck> files;
    return files;
}
struct RunningCheck {
    std::shared_future<FileCheck> result;
    std::shared_ptr<std::atomic<sqlite3 *>> handle; // while its statement runs
    std::shared_ptr<std::atomic<bool>> stop;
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

// Keeps what a check found (sessionMutex held): damage for the rest of the
// session; a pass, never lowering one whose indexes were verified.
void settleLocked(const QString &key, const FileCheck &check)
{
    switch (check.outcome) {
    case FileCheck::Outcome::Damaged:
        damagedFiles().insert(key, check.problems);
        passedFiles().remove(key);
        break;
    case FileCheck::Outcome::Passed:
        if (!damagedFiles().contains(key) && !passedFiles().value(key).indexesVerified)
            passedFiles().insert(key, check);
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

bool passed(const QString &key)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    return passedFiles().contains(key);
}

std::optional<QStringList> damageOf(const QString &key)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    const auto it = damagedFiles().constFind(key);
    return it == damagedFiles().cend() ? std::nullopt : std::optional<QStringList>(*it);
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
}

// Whether the existence look-ups on the file may go through its indexes:
// only when this session verified each index against its table.
bool indexesTrusted(const QSqlDatabase &db)
{
    const std::lock_guard<std::mutex> lock(sessionMutex());
    return passedFiles().value(fileKey(db.databaseName())).indexesVerified;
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

namespace {

// The check of one accounting file on a connection of its own: the file's
// PRAGMA quick_check, then each table documents write checked whole with
// its indexes (PRAGMA integrity_check of the table), so that the look-ups
// by number may go through those indexes. `handle` holds the connection
// while it runs, so that stopAccountingFileChecks can interrupt it.
FileCheck runFileCheck(const QString &path, const std::shared_ptr<std::atomic<sqlite3 *>> &handle,
                       const std::shared_ptr<std::atomic<bool>> &stop)
{
    FileCheck check;
    static QAtomicInt serial;
    const QString name = QStringLiteral("accounting-check-%1").arg(serial.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(platform::busyWaitMs()));
        if (db.open()) {
            handle->store(platform::sqliteHandle(db));
            try {
                if (!stop->load()) {
                    check.problems = pragmaRows(db, QStringLiteral("PRAGMA quick_check(5)"));
                    check.outcome = check.problems == QStringList{QStringLiteral("ok")} ? FileCheck::Outcome::Passed
                                                                                         : FileCheck::Outcome::Damaged;
                }
                if (check.outcome == FileCheck::Outcome::Passed) {
                    check.indexesVerified = true;
                    const QStringList tables = documentTables();
                    for (auto it = tables.cbegin(); it != tables.cend() && check.indexesVerified; ++it) {
                        if (stop->load()) {
                            check.indexesVerified = false;
                            break;
                        }
                        if (!tableThere(db, *it))
                            continue;
                        const QStringList rows =
                            pragmaRows(db, QStringLiteral("PRAGMA integrity_check(%1)").arg(*it));
                        check.indexesVerified = rows == QStringList{QStringLiteral("ok")};
                        if (!check.indexesVerified) {
                            check.outcome = FileCheck::Outcome::Damaged;
                            check.problems = rows.mid(0, 5);
                        }
                    }
                }
            } catch (const platform::DbError &e) {
                // Busy or interrupted: the posting checks the file itself.
                qWarning("the check of %s did not run: %s", qPrintable(path), e.what());
                check = FileCheck();
            }
            handle->store(nullptr);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

} // namespace

void startAccountingFileCheck(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString key = fileKey(path);
    const std::lock_guard<std::mutex> lock(sessionMutex());
    // A start that finished a pending document ran the quick check on the
    // clerk's wait; the indexes are verified here all the same.
    if (passedFiles().value(key).indexesVerified || damagedFiles().contains(key) || runningChecks().contains(key))
        return;
    RunningCheck running{{}, std::make_shared<std::atomic<sqlite3 *>>(nullptr),
                         std::make_shared<std::atomic<bool>>(false)};
    running.result = std::async(std::launch::async, runFileCheck, path, running.handle, running.stop).share();
    runningChecks().insert(key, running);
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
        c.stop->store(true);
        if (sqlite3 *h = c.handle->load())
            sqlite3_interrupt(h);
        c.result.wait();
    }
}

bool accountingFileChecked(const QString &path)
{
    const QString key = fileKey(path);
    const std::lock_guard<std::mutex> lock(sessionMutex());
    collectLocked(key);
    return passedFiles().value(key).indexesVerified;
}

void checkAccountingFile(const AccountingConnection &accounting)
{
    if (!platform::schemaWritable(accounting.db()))
        throw platform::StatedDbError(QStringLiteral("open"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 cannot be written").arg(accounting.path()),
                                      AccountingReadOnlyText.arg(accounting.path()));
    const QString key = fileKey(accounting.path());
    std::optional<RunningCheck> running;
    {
        const std::lock_guard<std::mutex> lock(sessionMutex());
        collectLocked(key);
        if (!damagedFiles().contains(key) && !passedFiles().contains(key) && runningChecks().contains(key))
            running = runningChecks().take(key);
    }
    // The check the start began: its outcome, waited for when it still runs.
    if (running)
        settle(key, running->result.get());
    if (!passed(key) && !damageOf(key)) {
        FileCheck check;
        check.problems = pragmaRows(accounting.db(), QStringLiteral("PRAGMA quick_check(5)"));
        check.outcome = check.problems == QStringList{QStringLiteral("ok")} ? FileCheck::Outcome::Passed
                                                                             : FileCheck::Outcome::Damaged;
        settle(key, check);
    }
    if (const std::optional<QStringList> problems = damageOf(key))
        throw platform::StatedDbError(QStringLiteral("PRAGMA quick_check"), QStringLiteral("checkAccountingFile"),
                                      QStringLiteral("the accounting file %1 is damaged: %2")
                                          .arg(accounting.path(), problems->join(QStringLiteral("; "))),
                                      AccountingDamagedText.arg(accounting.path()));
}

} // namespace core
