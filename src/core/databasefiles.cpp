#include "core/databasefiles.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>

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

// The keys (rowids) of a pass, ascending. They are read from the date's
// index and sorted here: asked for in key order, SQLite would rather walk
// the whole table than sort.
QList<qint64> keysOf(const QSqlDatabase &db, const QString &sql, const QVariant &day)
{
    QList<qint64> keys;
    platform::Sql q(db, sql);
    q.bind(day).exec();
    while (q.next())
        keys << q.value(0).toLongLong();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Walks the keys in batches: `remove(first, last)` deletes the rows keyed
// first .. last (a range of the list, so one statement takes the batch) in
// one transaction and returns what it removed besides; after each batch
// `done` is told, then the file is left free for the pause.
void inBatches(const QSqlDatabase &db, const QList<qint64> &keys, const PurgePace &pace,
               const std::function<int(qint64 first, qint64 last)> &remove,
               const std::function<void(int done, int removed)> &done)
{
    const int total = int(keys.size());
    int batch = qMax(pace.firstBatch, 1);
    for (int at = 0; at < total;) {
        const int n = qMin(batch, total - at);
        QElapsedTimer clock;
        clock.start();
        int removed = 0;
        {
            platform::Transaction transaction(db);
            removed = remove(keys.at(at), keys.at(at + n - 1));
            transaction.commit();
        }
        const qint64 took = clock.elapsed();
        at += n;
        done(at, removed);
        if (at < total && pace.pauseMs > 0)
            QThread::msleep(pace.pauseMs);
        if (pace.batchMs > 0) // no more than four times the last one, nor less than a quarter
            batch = int(qBound<qint64>(qMax(n / 4, 1), qint64(n) * pace.batchMs / qMax<qint64>(took, 1), qint64(n) * 4));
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
    const QList<qint64> reservations =
        keysOf(db, QStringLiteral("SELECT ID FROM reservasihis WHERE Tanggal_CO <= ?"), day);
    report(PurgeStage::Reservations, 0, int(reservations.size()), 0, 0);
    inBatches(
        db, reservations, pace,
        [&](qint64 first, qint64 last) {
            deleted(db, QStringLiteral("DELETE FROM reservasihis WHERE ID BETWEEN ? AND ? AND Tanggal_CO <= ?"),
                    {first, last, day});
            return 0;
        },
        [&](int done, int) { report(PurgeStage::Reservations, done, int(reservations.size()), 0, 0); });

    // Stays go with their daily charges and folio lines, batch by batch: the
    // lines of the batch's stays by the notamu index, then the stays.
    const QList<qint64> stays =
        keysOf(db, QStringLiteral("SELECT id FROM tamuhis WHERE Tanggal_CO <= ?"), day);
    const QString ofBatch =
        QStringLiteral(" WHERE notamu IN (SELECT notamu FROM tamuhis WHERE id BETWEEN ? AND ? AND Tanggal_CO <= ?)");
    report(PurgeStage::Stays, 0, int(stays.size()), 0, 0);
    inBatches(
        db, stays, pace,
        [&](qint64 first, qint64 last) {
            const QVariantList range{first, last, day};
            const int lines = deleted(db, QStringLiteral("DELETE FROM tagihanharianhis") + ofBatch, range) +
                              deleted(db, QStringLiteral("DELETE FROM tagihanhis") + ofBatch, range);
            deleted(db, QStringLiteral("DELETE FROM tamuhis WHERE id BETWEEN ? AND ? AND Tanggal_CO <= ?"), range);
            return lines;
        },
        [&](int done, int lines) { report(PurgeStage::Stays, done, int(stays.size()), lines, lines); });
}

} // namespace core
