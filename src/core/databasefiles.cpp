#include "core/databasefiles.h"

#include "core/connection.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"
#include "platform/steppedreader.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace core {

namespace {

// Guest data and password hashes: the owner and its group only.
constexpr QFileDevice::Permissions OwnerAndGroup = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

// Creates target, which must not exist, readable and writable by the owner
// and its group only from its first byte on, with the bytes given.
bool createPrivateFile(const QString &target, const QByteArray &bytes = {})
{
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerAndGroup))
        return false;
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    // The creation mode passed the umask; this makes it exact.
    if (!written || !QFile::setPermissions(target, OwnerAndGroup)) {
        QFile::remove(target);
        return false;
    }
    return true;
}

} // namespace

QString databaseTarget(const QString &folder, const QString &name)
{
    QString target = folder;
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    target += name;
    if (!name.endsWith(QStringLiteral(".db"), Qt::CaseSensitive))
        target += QStringLiteral(".db");
    return target;
}

FileCopyOutcome createDatabaseFromTemplate(const QString &target)
{
    if (QFileInfo::exists(target))
        return FileCopyOutcome::TargetExists;
    QFile source(platform::programFile(QStringLiteral("New/hotelbaru.db")));
    if (!source.open(QIODevice::ReadOnly))
        return FileCopyOutcome::Failed;
    // The file is created new only, so one that appears meanwhile is kept.
    if (!createPrivateFile(target, source.readAll()))
        return QFileInfo::exists(target) ? FileCopyOutcome::TargetExists : FileCopyOutcome::Failed;
    if (!platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi.txt")), target)) {
        QFile::remove(target);
        return FileCopyOutcome::Failed;
    }
    return FileCopyOutcome::Copied;
}

namespace {

// Closes an SQLite handle on every path.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

bool onlineBackup(const QString &source, const QString &target)
{
    Handle from;
    Handle to;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(from.db, platform::busyWaitMs());
    // The caller made the target new and private; an empty file is an empty
    // database to SQLite.
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(to.db, platform::busyWaitMs());
    sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return false;
    // One step copies every page under one read lock: a consistent picture
    // even while other connections write.
    const int rc = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE && finish == SQLITE_OK;
}

} // namespace

FileCopyOutcome backupDatabaseFile(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return FileCopyOutcome::TargetExists;
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return FileCopyOutcome::Failed;
    // Made new only and private before SQLite fills it, so it never opens
    // over a file that appeared meanwhile.
    if (!createPrivateFile(target))
        return QFileInfo::exists(target) ? FileCopyOutcome::TargetExists : FileCopyOutcome::Failed;
    if (!onlineBackup(source, target)) {
        QFile::remove(target);
        return FileCopyOutcome::Failed;
    }
    return FileCopyOutcome::Copied;
}

namespace {

// The keys (rowids) of a pass's rows, those out on or before the day,
// ascending. They are read from the date's index in short steps, each
// finished before the next (a whole pass read in one statement would hold
// the file for seconds on a busy disk, and every desk's save would wait
// for it), and sorted here.
QList<qint64> keysOf(const QSqlDatabase &db, const QString &table, const QString &key, const QVariant &day)
{
    QList<qint64> keys;
    platform::SteppedReader rows(db, {key, table, QStringLiteral("Tanggal_CO <= ?"), {day},
                                      {QStringLiteral("Tanggal_CO"), key}, {}});
    while (rows.next())
        keys << rows.value(0).toLongLong();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// While it lives, the connection's waits for a lock another connection
// holds are counted: it takes the place of the busy timeout with a handler
// that waits the same way (looking again after a short sleep, growing to
// 25 ms, until the timeout has passed) and adds up the time it slept.
class LockWaits {
public:
    explicit LockWaits(const QSqlDatabase &db) : m_handle(platform::sqliteHandle(db))
    {
        if (!m_handle)
            return;
        QSqlQuery q(db);
        m_timeoutMs = q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next() ? q.value(0).toInt()
                                                                                 : platform::busyWaitMs();
        sqlite3_busy_handler(m_handle, &LockWaits::onBusy, this);
    }
    ~LockWaits()
    {
        if (m_handle)
            sqlite3_busy_timeout(m_handle, m_timeoutMs);
    }
    LockWaits(const LockWaits &) = delete;
    LockWaits &operator=(const LockWaits &) = delete;

    // The time waited so far, in milliseconds.
    qint64 waitedMs() const { return m_waitedNs / 1000000; }

private:
    static int onBusy(void *self, int count)
    {
        auto *w = static_cast<LockWaits *>(self);
        if (count == 0)
            w->m_thisWait.start();
        const qint64 waited = w->m_thisWait.elapsed();
        if (waited >= w->m_timeoutMs)
            return 0; // busy: the statement fails as with the timeout
        static constexpr int Sleeps[] = {1, 2, 5, 10, 15, 20, 25};
        const int sleep = int(qMin<qint64>(Sleeps[qMin(count, int(std::size(Sleeps)) - 1)], w->m_timeoutMs - waited));
        QElapsedTimer slept;
        slept.start();
        QThread::msleep(ulong(qMax(sleep, 1)));
        w->m_waitedNs += slept.nsecsElapsed();
        return 1;
    }

    sqlite3 *m_handle = nullptr;
    int m_timeoutMs = 0;
    QElapsedTimer m_thisWait;
    qint64 m_waitedNs = 0;
};

// Walks the keys in batches: `remove(at, n)` deletes the rows keyed
// keys[at] .. keys[at + n - 1] (a range of the list, so one statement takes
// the batch) in one transaction and returns what it removed besides; after
// each batch `done` is told, then the file is left free for the pause.
void inBatches(const QSqlDatabase &db, const QList<qint64> &keys, const PurgePace &pace,
               const std::function<int(int at, int n)> &remove, const std::function<void(int done, int removed)> &done)
{
    const int total = int(keys.size());
    int batch = qMax(pace.firstBatch, 1);
    LockWaits waits(db);
    for (int at = 0; at < total;) {
        const int n = qMin(batch, total - at);
        // The batch is sized by the time it holds the file, from its start
        // through its commit (a commit that writes the journal and the pages
        // to a busy disk holds the file as long as the statements), less
        // the time it waited for others to let go of it (another desk's
        // save, a report's read step): a wait says nothing about how many
        // rows a batch may take.
        QElapsedTimer clock;
        clock.start();
        const qint64 waitedBefore = waits.waitedMs();
        int removed = 0;
        {
            platform::Transaction transaction(db);
            removed = remove(at, n);
            transaction.commit();
        }
        const qint64 held = qMax<qint64>(clock.elapsed() - (waits.waitedMs() - waitedBefore), 1);
        at += n;
        done(at, removed);
        if (at < total && pace.pauseMs > 0)
            QThread::msleep(pace.pauseMs);
        if (pace.batchMs > 0) // no more than four times the last one, nor less than a quarter
            batch = int(qBound<qint64>(qMax(n / 4, 1), qint64(n) * pace.batchMs / held, qint64(n) * 4));
    }
}

int deleted(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return q.rowsAffected();
}

} // namespace

void purgeHistory(const QSqlDatabase &db, const QDate &lastDay, const PurgeProgress &progress, const PurgePace &pace)
{
    const QVariant day = platform::sqlDate(lastDay);
    auto report = [&](PurgeStage stage, int outer, int outerTotal, int inner, int innerTotal) {
        if (progress)
            progress(stage, outer, outerTotal, inner, innerTotal);
    };

    // Reservations stand alone: any batch of them is whole.
    const QList<qint64> reservations = keysOf(db, QStringLiteral("reservasihis"), QStringLiteral("ID"), day);
    report(PurgeStage::Reservations, 0, int(reservations.size()), 0, 0);
    inBatches(
        db, reservations, pace,
        [&](int at, int n) {
            deleted(db, QStringLiteral("DELETE FROM reservasihis WHERE ID BETWEEN ? AND ? AND Tanggal_CO <= ?"),
                    {reservations.at(at), reservations.at(at + n - 1), day});
            return 0;
        },
        [&](int done, int) { report(PurgeStage::Reservations, done, int(reservations.size()), 0, 0); });

    // Stays go with their daily charges and folio lines, batch by batch: the
    // lines of the batch's stays by the notamu index, then the stays. The
    // lines go in slices of the batch's stays, so the inner count moves
    // with them; every slice's stays are among the batch's, so the slices
    // remove exactly the lines the batch counted.
    const QList<qint64> stays = keysOf(db, QStringLiteral("tamuhis"), QStringLiteral("id"), day);
    const int stayTotal = int(stays.size());
    const QString ofRange =
        QStringLiteral(" WHERE notamu IN (SELECT notamu FROM tamuhis WHERE id BETWEEN ? AND ? AND Tanggal_CO <= ?)");
    const auto count = [&](const char *table, const QVariantList &range) {
        platform::Sql q(db, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + ofRange);
        for (const QVariant &v : range)
            q.bind(v);
        q.exec();
        return q.next() ? q.value(0).toInt() : 0;
    };
    constexpr int Slices = 8;
    report(PurgeStage::Stays, 0, stayTotal, 0, 0);
    inBatches(
        db, stays, pace,
        [&](int at, int n) {
            const QVariantList batch{stays.at(at), stays.at(at + n - 1), day};
            const int lines = count("tagihanharianhis", batch) + count("tagihanhis", batch);
            report(PurgeStage::Stays, at, stayTotal, 0, lines);
            const int slices = qMin(n, Slices);
            int gone = 0;
            for (int s = 0; s < slices; ++s) {
                const QVariantList slice{stays.at(at + n * s / slices), stays.at(at + n * (s + 1) / slices - 1), day};
                gone += deleted(db, QStringLiteral("DELETE FROM tagihanharianhis") + ofRange, slice) +
                        deleted(db, QStringLiteral("DELETE FROM tagihanhis") + ofRange, slice);
                report(PurgeStage::Stays, at, stayTotal, gone, lines);
            }
            deleted(db, QStringLiteral("DELETE FROM tamuhis WHERE id BETWEEN ? AND ? AND Tanggal_CO <= ?"), batch);
            return gone;
        },
        [&](int done, int lines) { report(PurgeStage::Stays, done, stayTotal, lines, lines); });
}

void purgeHistoryFile(const QString &file, const QDate &lastDay, const PurgeProgress &progress, const PurgePace &pace)
{
    static QAtomicInt serial;
    const QString name = QStringLiteral("purge-%1").arg(serial.fetchAndAddRelaxed(1));
    const OpenResult opened = openDatabase(name, file);
    if (opened != OpenResult::Opened)
        throw platform::DbError(QString(), QStringLiteral("purgeHistoryFile"),
                                QStringLiteral("%1 could not be opened").arg(file), opened == OpenResult::Busy);
    const auto close = qScopeGuard([&] {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    purgeHistory(QSqlDatabase::database(name, false), lastDay, progress, pace);
}

} // namespace core
