#pragma once

#include "core/activitylog.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace keycards {

// The folder of the lock makers' libraries: nilai2 of the settings row
// lockdir when it holds an absolute path, else the program folder (a
// relative path is never searched for). Throws platform::DbError.
QString LockLibraryFolder(const QSqlDatabase &db);

// The day-use limit, nilai2 of the settings row day (four digits hhmm as
// stored; "" when the row or value is missing). Throws platform::DbError.
QString DayUseLimit(const QSqlDatabase &db);

// True when the limit is four digits.
bool IsDayUseLimit(const QString &limit);

// The validity a card was made with, as stored on the stay.
struct CardTimes {
    QString citime;
    QString cotime;
};

// StoreCardTimes: sets citime and cotime of the first in-house stay ('CI')
// whose key number, blanks around it dropped, equals key without its
// blanks. False when no in-house stay carries the key (nothing stored).
// Throws platform::DbError.
bool StoreCardTimes(const QSqlDatabase &db, const QString &key, const CardTimes &times);

// Records a card the encoder made or erased, in one transaction: the stay's
// card times when times is given (StoreCardTimes), and the activity-log
// row in the actor's name. Throws platform::DbError; nothing is written
// then.
void RecordCardAction(const QSqlDatabase &db, const core::Actor &actor, const QString &key,
                      const std::optional<CardTimes> &times, const core::ActivityEntry &row);

} // namespace keycards
