#include "records/recorduse.h"

#include "platform/queries.h"
#include "records/reservations.h"
#include "records/stays.h"

namespace records {

namespace {

// A reservation still to arrive: neither checked in, cancelled nor deleted.
const QString Awaited = QStringLiteral("COALESCE(Status_CI, '') <> ? AND COALESCE(Status, '') NOT IN (?, ?)");

// The stays and reservations whose column holds the value. The column
// names are fixed texts of this file, never input.
RecordUse firstUse(const QSqlDatabase &db, const QString &stayColumn, const QString &reservationColumn,
                   const QString &value)
{
    const QString v = value.trimmed();
    const platform::Rows stays = platform::queryRows(
        db,
        QStringLiteral("SELECT notamu FROM tamu WHERE status = ? AND ") + stayColumn +
            QStringLiteral(" = ? ORDER BY id LIMIT 1"),
        {InHouse, v});
    if (stays.count() > 0)
        return {RecordUse::Kind::InHouseStay, stays.value(0, 0).toString().trimmed()};
    const platform::Rows reservations = platform::queryRows(
        db,
        QStringLiteral("SELECT norsv FROM reservasi WHERE ") + Awaited + QStringLiteral(" AND ") +
            reservationColumn + QStringLiteral(" = ? ORDER BY ID LIMIT 1"),
        {CheckedIn, ReservationStatus::Cancel, ReservationStatus::Deleted, v});
    if (reservations.count() > 0)
        return {RecordUse::Kind::Reservation, reservations.value(0, 0).toString().trimmed()};
    return {};
}

} // namespace

RecordUse segmentUse(const QSqlDatabase &db, const QString &kode)
{
    return firstUse(db, QStringLiteral("segmen"), QStringLiteral("segmen"), kode);
}

RecordUse partnerUse(const QSqlDatabase &db, const QString &kode)
{
    return firstUse(db, QStringLiteral("idtravel"), QStringLiteral("idtravel"), kode);
}

RecordUse roomUse(const QSqlDatabase &db, const QString &nomor)
{
    const RecordUse use = firstUse(db, QStringLiteral("nokamar"), QStringLiteral("nokamar"), nomor);
    if (use.inUse())
        return use;
    // The room's own side of a block, for a reservation still to arrive.
    const platform::Rows blocks = platform::queryRows(
        db,
        QStringLiteral("SELECT r.norsv FROM kamar k JOIN reservasi r ON r.norsv = k.block WHERE k.nomor = ? "
                       "AND COALESCE(r.Status_CI, '') <> ? AND COALESCE(r.Status, '') NOT IN (?, ?) "
                       "ORDER BY r.ID LIMIT 1"),
        {nomor.trimmed(), CheckedIn, ReservationStatus::Cancel, ReservationStatus::Deleted});
    if (blocks.count() > 0)
        return {RecordUse::Kind::Block, blocks.value(0, 0).toString().trimmed()};
    return {};
}

QString recordInUseText(const QString &record, const RecordUse &use)
{
    QString by;
    switch (use.kind) {
    case RecordUse::Kind::None:
        return QString();
    case RecordUse::Kind::InHouseStay:
        by = QStringLiteral("masih dipakai tamu in house ");
        break;
    case RecordUse::Kind::Reservation:
        by = QStringLiteral("masih dipakai reservasi ");
        break;
    case RecordUse::Kind::Block:
        by = QStringLiteral("masih di block untuk reservasi ");
        break;
    }
    return QLatin1Char(' ') + record + QLatin1Char(' ') + by + use.number +
           QStringLiteral(", tidak bisa di hapus ... ");
}

} // namespace records
