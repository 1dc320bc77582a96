#include "records/recorduse.h"

#include "platform/queries.h"
#include "platform/stalerow.h"
#include "records/dailycharges.h"
#include "records/postingcodes.h"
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

namespace {

// A folio line is still needed until the night audit has closed its day and
// the export has journalled it: only then may the archive take it away.
const QString LineAwaited = QStringLiteral("(COALESCE(Import, '') <> 'Y' OR COALESCE(eod, '') <> 'Y')");

// The use of one posting code; packages of `ownPartner` (whose contract
// codes go together with the code) do not count as its users.
RecordUse codeUse(const QSqlDatabase &db, const QString &kode, const QString &ownPartner)
{
    const QString key = kode.trimmed();
    // As a line of its own, as a package line, or as a package's component.
    const platform::Rows charges = platform::queryRows(
        db,
        QStringLiteral("SELECT notagihan FROM tagihanharian WHERE (dept = ? OR KodePak = ?) AND Status IN (?, ?) "
                       "ORDER BY ID LIMIT 1"),
        {key, key, DailyReserved, DailyInHouse});
    if (charges.count() > 0)
        return {RecordUse::Kind::DailyCharge, charges.value(0, 0).toString().trimmed()};
    const platform::Rows lines = platform::queryRows(
        db, QStringLiteral("SELECT notagihan FROM tagihan WHERE dept = ? AND ") + LineAwaited +
                QStringLiteral(" ORDER BY ID LIMIT 1"),
        {key});
    if (lines.count() > 0)
        return {RecordUse::Kind::FolioLine, lines.value(0, 0).toString().trimmed()};
    const QString holders = QStringLiteral("SELECT p.KodePak FROM paket p WHERE p.kode = ? AND p.KodePak <> p.kode "
                                           "AND EXISTS (SELECT 1 FROM pos WHERE pos.kode = p.KodePak");
    const QString order = QStringLiteral(") ORDER BY p.KodePak LIMIT 1");
    const platform::Rows packages =
        ownPartner.isEmpty()
            ? platform::queryRows(db, holders + order, {key})
            : platform::queryRows(db, holders + QStringLiteral(" AND COALESCE(pos.travel, '') <> ?") + order,
                                  {key, ownPartner});
    if (packages.count() > 0)
        return {RecordUse::Kind::PackageComponent, packages.value(0, 0).toString().trimmed()};
    return {};
}

} // namespace

RecordUse segmentUse(const QSqlDatabase &db, const QString &kode)
{
    const RecordUse use = firstUse(db, QStringLiteral("segmen"), QStringLiteral("segmen"), kode);
    if (use.inUse())
        return use;
    // A member keeps its segment for its next visits: deleting the segment
    // would leave the member unsavable and its reservations refused.
    const platform::Rows members = platform::queryRows(
        db, QStringLiteral("SELECT COALESCE(nomor, '') FROM member WHERE segmen = ? ORDER BY id LIMIT 1"),
        {kode.trimmed()});
    if (members.count() > 0)
        return {RecordUse::Kind::Member, members.value(0, 0).toString().trimmed()};
    return {};
}

RecordUse partnerUse(const QSqlDatabase &db, const QString &kode)
{
    const RecordUse use = firstUse(db, QStringLiteral("idtravel"), QStringLiteral("idtravel"), kode);
    const QString partner = kode.trimmed();
    if (use.inUse() || IsPublishRate(partner.toUpper()))
        return use;
    // Its contract codes and packages go with it: each must be free too.
    const platform::Rows codes = platform::queryRows(
        db, QStringLiteral("SELECT kode FROM pos WHERE travel = ? ORDER BY kode"), {partner});
    for (int i = 0; i < codes.count(); ++i) {
        const RecordUse codeUsed = codeUse(db, codes.value(i, 0).toString(), partner);
        if (codeUsed.inUse())
            return codeUsed;
    }
    return {};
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

RecordUse memberUse(const QSqlDatabase &db, const QString &nomor)
{
    const QString v = nomor.trimmed();
    if (v.isEmpty() || v == QLatin1String("-"))
        return {};
    return firstUse(db, QStringLiteral("NoMember"), QStringLiteral("NoMember"), v);
}

namespace {

// The first room (by number) whose column holds the value; the column is
// a fixed text of this file, never input.
RecordUse firstRoom(const QSqlDatabase &db, const QString &column, const QString &value)
{
    const platform::Rows rooms = platform::queryRows(
        db, QStringLiteral("SELECT nomor FROM kamar WHERE ") + column + QStringLiteral(" = ? ORDER BY nomor LIMIT 1"),
        {value.trimmed()});
    if (rooms.count() > 0)
        return {RecordUse::Kind::Room, rooms.value(0, 0).toString().trimmed()};
    return {};
}

} // namespace

RecordUse roomTypeUse(const QSqlDatabase &db, const QString &kode)
{
    return firstRoom(db, QStringLiteral("tipe"), kode);
}

RecordUse locationUse(const QSqlDatabase &db, const QString &kode)
{
    return firstRoom(db, QStringLiteral("lokasi"), kode);
}


RecordUse postingCodeUse(const QSqlDatabase &db, const QString &kode)
{
    return codeUse(db, kode, QString());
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
    case RecordUse::Kind::Room:
        by = QStringLiteral("masih dipakai kamar ");
        break;
    case RecordUse::Kind::DailyCharge:
        by = QStringLiteral("masih dipakai tagihan harian ");
        break;
    case RecordUse::Kind::FolioLine:
        by = QStringLiteral("masih dipakai tagihan ");
        break;
    case RecordUse::Kind::PackageComponent:
        by = QStringLiteral("masih dipakai paket ");
        break;
    case RecordUse::Kind::Member:
        by = QStringLiteral("masih dipakai member ");
        break;
    }
    return QLatin1Char(' ') + record + QLatin1Char(' ') + by + use.number +
           QStringLiteral(", tidak bisa di hapus ... ");
}

bool segmentOnFile(const QSqlDatabase &db, const QString &kode)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM segmen WHERE kode = ?"), {kode.trimmed()});
}

bool partnerOnFile(const QSqlDatabase &db, const QString &kode)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM travel WHERE kode = ?"), {kode.trimmed()});
}

QString recordGoneText(const QString &record)
{
    return platform::recordGoneText(record);
}

} // namespace records
