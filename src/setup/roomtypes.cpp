/*
 * Reads, adds, edits and deletes the rows of tipekamar, keyed by kode. The three writing functions
 * each open a transaction, check inside it and commit last; an early return or an exception skips
 * the commit, so nothing is written. Add and update both pass the rate through asStandard, so the
 * value checked against the ceiling is the value stored. An update also compares the stored row
 * with the copy the window loaded.
 */
#include "setup/roomtypes.h"

#include "platform/database.h"
#include "platform/moneyceiling.h"
#include "platform/queries.h"
#include "platform/stalerow.h"

#include <stdexcept>
#include <tuple>

namespace setup {

using platform::Money;
using platform::Sql;

namespace {

// What a person edits of a room type: everything but its code.
auto editedColumns(const RoomType &t)
{
    // std::tie returns references into t, so t must outlive the comparison. A column added to
    // RoomType has to be named here as well, or a change to it elsewhere would go unnoticed.
    return std::tie(t.tipe, t.harga, t.fasilitas, t.gambar, t.group);
}

} // namespace

platform::Rows roomTypeList(const QSqlDatabase &db)
{
    return platform::queryRows(
        db, QStringLiteral("SELECT id, kode, tipe, Harga, fasilitas, \"Group\" FROM tipekamar ORDER BY kode"));
}

std::optional<RoomType> findRoomType(const QSqlDatabase &db, const QString &kode)
{
    Sql q(db, QStringLiteral("SELECT kode, tipe, Harga, fasilitas, gambar, \"Group\" FROM tipekamar"
                             " WHERE kode = ? ORDER BY id"));
    q.bind(kode).exec();
    if (!q.next())
        return std::nullopt;
    return RoomType{q.value(0).toString(), q.value(1).toString(), Money::fromSql(q.value(2)),
                    q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

platform::AddOutcome addRoomType(const QSqlDatabase &db, const RoomType &typed)
{
    // A code is a key as typed, without its blanks: "DLX " is "DLX".
    RoomType type = typed;
    type.kode = typed.kode.trimmed();
    // Runs before the transaction opens, so an amount beyond the ceiling throws before the code is
    // even looked up.
    platform::requireWithinCeiling({asStandard(type.harga)});
    platform::Transaction t(db);
    if (platform::exists(db, QStringLiteral("SELECT 1 FROM tipekamar WHERE kode = ?"), {type.kode}))
        return platform::AddOutcome::CodeInUse;
    platform::execSql(db,
                      QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\")"
                                     " VALUES (?, ?, ?, ?, ?, ?)"),
                      {type.kode, type.tipe, asStandard(type.harga).toSql(), type.fasilitas, type.gambar, type.group});
    t.commit();
    return platform::AddOutcome::Added;
}

void updateRoomType(const QSqlDatabase &db, const RoomType &loaded, const RoomType &type)
{
    platform::requireWithinCeiling({asStandard(type.harga)});
    platform::Transaction t(db);
    const auto stored = findRoomType(db, loaded.kode);
    if (!stored)
        throw platform::RecordGone(QStringLiteral("Tipe ") + loaded.kode.trimmed());
    // The row is read again in the transaction that updates it; comparing with an earlier read
    // would leave a gap for another workstation's change.
    platform::requireAsLoaded(stored, loaded, editedColumns, "room type");
    Sql q(db, QStringLiteral("UPDATE tipekamar SET tipe = ?, Harga = ?, fasilitas = ?, gambar = ?, \"Group\" = ?"
                             " WHERE kode = ?"));
    q.bind(type.tipe).bind(asStandard(type.harga).toSql()).bind(type.fasilitas).bind(type.gambar).bind(type.group);
    // The type as loaded names the row, whatever the code box reads: a
    // padded code left by an older version names its own row, never the one
    // without the blanks.
    q.bind(loaded.kode).exec();
    if (q.rowsAffected() < 1)
        throw platform::RecordGone(QStringLiteral("Tipe ") + loaded.kode.trimmed());
    t.commit();
}

records::RecordUse deleteRoomType(const QSqlDatabase &db, const QString &kode)
{
    platform::Transaction t(db);
    const records::RecordUse use = records::roomTypeUse(db, kode);
    // Returning here leaves the DELETE unreached, and use tells the caller what holds the type.
    if (use.inUse())
        return use;
    platform::execSql(db, QStringLiteral("DELETE FROM tipekamar WHERE kode = ?"), {kode});
    t.commit();
    return use;
}

bool noRoomTypes(const QSqlDatabase &db)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM tipekamar")).toInt() == 0;
}

Money asStandard(Money amount)
{
    // Rounds to two decimals: 12.345 becomes 12.35 and -12.345 becomes -12.35.
    return amount.roundedAsShown();
}

} // namespace setup
