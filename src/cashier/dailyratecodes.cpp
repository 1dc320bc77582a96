#include "cashier/dailyratecodes.h"

#include "platform/database.h"

namespace cashier {

namespace {

const QString Active = QStringLiteral("Y");
const QString PublishTravel = QStringLiteral("PBLS");
const QString PublishTravelOld = QStringLiteral("0000");

// The package codes are offered apart from the group, travel and activity
// test: a package is sold to every guest.
const QString PublishContractSql = QStringLiteral(
    "SELECT kode FROM pos WHERE (aktif = ? AND Type = ? AND (travel IS NULL OR travel = '' OR travel = ? OR "
    "travel = ?) AND pendapatan = ?) OR paket = ? ORDER BY kode");
const QString PartnerContractSql =
    QStringLiteral("SELECT kode FROM pos WHERE aktif = ? AND travel = ? AND Type = ? ORDER BY kode");
const QString PublishSql = QStringLiteral(
    "SELECT kode FROM pos WHERE aktif = ? AND (travel IS NULL OR travel = '' OR travel = ? OR travel = ?) "
    "ORDER BY kode");

QStringList codesOf(platform::Sql &q)
{
    q.exec();
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

} // namespace

QStringList dailyRateCodes(const QSqlDatabase &db, DailyRateMode mode, const QString &travel,
                           const QString &groupType)
{
    if (mode == DailyRateMode::Publish) {
        platform::Sql q(db, PublishSql);
        q.bind(Active).bind(PublishTravel).bind(PublishTravelOld);
        return codesOf(q);
    }
    const QString partner = travel.trimmed();
    if (partner == PublishTravel || partner == PublishTravelOld) {
        platform::Sql q(db, PublishContractSql);
        // pos compares text without regard to case, so "P" finds "p" too.
        q.bind(Active).bind(groupType).bind(PublishTravel).bind(PublishTravelOld).bind(Active).bind(
            QStringLiteral("P"));
        return codesOf(q);
    }
    platform::Sql q(db, PartnerContractSql);
    q.bind(Active).bind(partner).bind(groupType);
    return codesOf(q);
}

} // namespace cashier
