#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace cashier {

// Which rates the Daily Rate window's code list offers.
enum class DailyRateMode {
    Contract, // the codes of the guest's travel agent or company for the room group
    Publish,  // every active publish code of every group
};

// The posting codes the Daily Rate window offers, by kode:
// - contract mode, travel "PBLS" or "0000": the active publish codes of the
//   room group that count as room revenue (pendapatan "Y"), and every package
//   code whatever its group, travel or activity;
// - contract mode, any other travel (an empty one too): the active codes of
//   that travel and the room group;
// - publish mode: every active publish code.
// Throws DbError.
QStringList dailyRateCodes(const QSqlDatabase &db, DailyRateMode mode, const QString &travel,
                           const QString &groupType);

} // namespace cashier
