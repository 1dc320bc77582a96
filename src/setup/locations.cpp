/*
 * Reads and writes the rows of table lokasi, one function per task, with the database passed in
 * and no state kept between calls. Each write opens a transaction, makes its check first and
 * reaches commit() only after its statement has run, so a refusal or an exception leaves before
 * it. An update also needs the record as it was read earlier, since that names the row and is
 * compared with what is stored now.
 */
#include "setup/locations.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "platform/stalerow.h"

#include <stdexcept>
#include <tuple>

namespace setup {

using platform::Sql;

namespace {

// What a person edits of a location: everything but its code.
auto editedColumns(const Location &l)
{
    // The tie holds references into l, so the result must not outlive the location passed in.
    return std::tie(l.lokasi, l.file);
}

} // namespace

platform::Rows locationList(const QSqlDatabase &db)
{
    return platform::queryRows(db, QStringLiteral("SELECT id, kode, lokasi FROM lokasi ORDER BY kode"));
}

std::optional<Location> findLocation(const QSqlDatabase &db, const QString &kode)
{
    // Should several rows share a code, the one with the lowest id is taken.
    Sql q(db, QStringLiteral("SELECT kode, lokasi, file FROM lokasi WHERE kode = ? ORDER BY id"));
    q.bind(kode).exec();
    if (!q.next())
        return std::nullopt;
    return Location{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

platform::AddOutcome addLocation(const QSqlDatabase &db, const Location &typed)
{
    // A code is a key as typed, without its blanks.
    Location location = typed;
    location.kode = typed.kode.trimmed();
    platform::Transaction t(db);
    // Checked with the trimmed code, the same one the INSERT stores: " A1 " is refused when A1
    // exists.
    if (platform::exists(db, QStringLiteral("SELECT 1 FROM lokasi WHERE kode = ?"), {location.kode}))
        return platform::AddOutcome::CodeInUse;
    platform::execSql(db, QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES (?, ?, ?)"),
                      {location.kode, location.lokasi, location.file});
    t.commit();
    return platform::AddOutcome::Added;
}

void updateLocation(const QSqlDatabase &db, const Location &loaded, const Location &location)
{
    platform::Transaction t(db);
    const auto stored = findLocation(db, loaded.kode);
    if (!stored)
        throw platform::RecordGone(QStringLiteral("Lokasi ") + loaded.kode.trimmed());
    platform::requireAsLoaded(stored, loaded, editedColumns, "location");
    Sql q(db, QStringLiteral("UPDATE lokasi SET lokasi = ?, file = ? WHERE kode = ?"));
    // The location as loaded names the row, whatever the code box reads (a
    // padded code names its own row).
    q.bind(location.lokasi).bind(location.file).bind(loaded.kode).exec();
    if (q.rowsAffected() < 1)
        throw platform::RecordGone(QStringLiteral("Lokasi ") + loaded.kode.trimmed());
    t.commit();
}

records::RecordUse deleteLocation(const QSqlDatabase &db, const QString &kode)
{
    platform::Transaction t(db);
    const records::RecordUse use = records::locationUse(db, kode);
    // A use found returns before the DELETE; otherwise the same value goes back with inUse()
    // false, also when no row had the code.
    if (use.inUse())
        return use;
    platform::execSql(db, QStringLiteral("DELETE FROM lokasi WHERE kode = ?"), {kode});
    t.commit();
    return use;
}

bool noLocations(const QSqlDatabase &db)
{
    return !platform::exists(db, QStringLiteral("SELECT 1 FROM lokasi"));
}

} // namespace setup
