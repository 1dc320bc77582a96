/*
 * Reads the lock settings that key-card windows need and records what an encoder did. A window
 * takes the library folder or day-use limit first; once the encoder has acted, the stay's card
 * times and the log row are stored in one transaction.
 */
#include "keycards/dlockcards.h"

#include "platform/database.h"
#include "platform/programfolder.h"
#include "core/settings.h"

#include <QDir>

namespace keycards {

namespace {
// MIN(id) picks one stay when several in-house stays share a key. With no match it yields NULL,
// which equals no id, so no row changes.
const QString UpdateCardTimes = QStringLiteral(
    "UPDATE tamu SET citime = ?, cotime = ? "
    "WHERE id = (SELECT MIN(id) FROM tamu WHERE status = 'CI' AND TRIM(nokey) = ?)");
} // namespace

QString LockLibraryFolder(const QSqlDatabase &db)
{
    const auto row = core::readSetting(db, QStringLiteral("lockdir"));
    const QString folder = row ? row->nilai2.toString().trimmed() : QString();
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
        return folder;
    return platform::programFolder();
}

QString DayUseLimit(const QSqlDatabase &db)
{
    const auto row = core::readSetting(db, QStringLiteral("day"));
    return row ? row->nilai2.toString() : QString();
}

bool IsDayUseLimit(const QString &limit)
{
    if (limit.size() != 4)
        return false;
    for (const QChar c : limit)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool StoreCardTimes(const QSqlDatabase &db, const QString &key, const CardTimes &times)
{
    platform::Sql q(db, UpdateCardTimes);
    q.bind(times.citime).bind(times.cotime).bind(key.trimmed()).exec();
    return q.rowsAffected() > 0;
}

void RecordCardAction(const QSqlDatabase &db, const core::Actor &actor, const QString &key,
                      const std::optional<CardTimes> &times, const core::ActivityEntry &row)
{
    platform::Transaction transaction(db);
    // StoreCardTimes's result is not used: a key without an in-house stay still gets its log row.
    if (times)
        StoreCardTimes(db, key, *times);
    core::AppendActivityLog(db, actor, row);
    transaction.commit();
}

} // namespace keycards
