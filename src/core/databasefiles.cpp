#include "core/databasefiles.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

namespace core {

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
    // QFile::copy never overwrites, so a file that appears meanwhile is kept too.
    if (!QFile::copy(platform::programFile(QStringLiteral("New/hotelbaru.db")), target))
        return QFileInfo::exists(target) ? FileCopyOutcome::TargetExists : FileCopyOutcome::Failed;
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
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
    // EXCLUSIVE: the target must be a new file; it is never opened over another.
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr)
        != SQLITE_OK)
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
    if (!onlineBackup(source, target)) {
        QFile::remove(target);
        return FileCopyOutcome::Failed;
    }
    return FileCopyOutcome::Copied;
}

void purgeHistory(const QSqlDatabase &db, const QDate &lastDay, const PurgeProgress &progress)
{
    const QVariant day = platform::sqlDate(lastDay);
    auto report = [&](PurgeStage stage, int outer, int outerTotal, int inner, int innerTotal) {
        if (progress)
            progress(stage, outer, outerTotal, inner, innerTotal);
    };

    platform::Transaction transaction(db);

    const int reservations =
        platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM reservasihis WHERE Tanggal_CO <= ?"), {day})
            .toInt();
    report(PurgeStage::Reservations, 0, reservations, 0, 0);
    platform::execSql(db, QStringLiteral("DELETE FROM reservasihis WHERE Tanggal_CO <= ?"), {day});
    report(PurgeStage::Reservations, reservations, reservations, 0, 0);

    QStringList stays;
    {
        platform::Sql q(db, QStringLiteral("SELECT notamu FROM tamuhis WHERE Tanggal_CO <= ?"));
        q.bind(day).exec();
        while (q.next())
            stays << q.value(0).toString();
    }
    const int total = static_cast<int>(stays.size());
    report(PurgeStage::Stays, 0, total, 0, 0);
    for (int i = 0; i < total; ++i) {
        const QString &stay = stays.at(i);
        platform::Sql daily(db, QStringLiteral("DELETE FROM tagihanharianhis WHERE notamu = ?"));
        daily.bind(stay).exec();
        const int dailyRows = daily.rowsAffected();
        report(PurgeStage::Stays, i, total, dailyRows, dailyRows);
        platform::Sql lines(db, QStringLiteral("DELETE FROM tagihanhis WHERE notamu = ?"));
        lines.bind(stay).exec();
        const int lineRows = lines.rowsAffected();
        report(PurgeStage::Stays, i, total, lineRows, lineRows);
        report(PurgeStage::Stays, i + 1, total, 0, 0);
    }
    platform::execSql(db, QStringLiteral("DELETE FROM tamuhis WHERE Tanggal_CO <= ?"), {day});

    transaction.commit();
}

} // namespace core
