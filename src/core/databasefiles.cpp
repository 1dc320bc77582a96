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
