/*
 * Reads and adds rows of reservasi through one table that pairs each column with its member in
 * Reservation. The select list, the insert's columns and bound values, and the filling of a record
 * all derive from that table, so a new field needs its entry there. Positions used elsewhere, such
 * as ReservationCol, depend on its order.
 */
#include "records/reservations.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "records/rowvalues.h"

#include <QVariantList>

namespace records {

using platform::Sql;

namespace {

using R = Reservation;

// reservasi's columns in the table's own order, each with the member that
// holds it.
const detail::Column<R> Columns[] = {
    {"ID", &R::ID},                 {"norsv", &R::norsv},           {"nama", &R::nama},
    {"tanggal_CI", &R::tanggal_CI}, {"Tanggal_CO", &R::Tanggal_CO}, {"tanggal_rs", &R::tanggal_rs},
    {"nokamar", &R::nokamar},       {"Status", &R::Status},         {"pax", &R::pax},
    {"nokey", &R::nokey},           {"alamat", &R::alamat},         {"kota", &R::kota},
    {"identitas", &R::identitas},   {"noid", &R::noid},             {"namatravel", &R::namatravel},
    {"catatan", &R::catatan},       {"idtravel", &R::idtravel},     {"lama", &R::lama},
    {"Grup", &R::Grup},             {"Status_CI", &R::Status_CI},   {"NoMember", &R::NoMember},
    {"telp", &R::telp},             {"email", &R::email},           {"tmplahir", &R::tmplahir},
    {"tgllahir", &R::tgllahir},     {"kelamin", &R::kelamin},       {"agama", &R::agama},
    {"kerja", &R::kerja},           {"kawin", &R::kawin},           {"warga", &R::warga},
    {"segmen", &R::segmen},         {"nationality", &R::nationality}, {"peta", &R::peta},
};

} // namespace

const QStringList &reservationColumns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList columns = detail::columnNames<R>(Columns);
    return columns;
}

namespace {

// The reservation columns as a select list: "ID, norsv, nama, ...".
QString reservationColumnList()
{
    return reservationColumns().join(QStringLiteral(", "));
}

} // namespace

std::optional<Reservation> findReservation(const QSqlDatabase &db, const QString &norsv)
{
    Sql q(db, QStringLiteral("SELECT ") + reservationColumnList() + QStringLiteral(" FROM reservasi WHERE norsv = ?"));
    q.bind(norsv).exec();
    if (!q.next())
        return std::nullopt;
    // Cells are fetched by column name, so the select list must contain each name in Columns.
    return detail::recordOf<R>(q, Columns);
}

qint64 addReservation(const QSqlDatabase &db, const Reservation &reservation)
{
    // ID is left out because its member is the qint64 one, which marks the key. Of the 33 columns
    // 32 are written, and names and values skip the same one, so each value meets its own
    // placeholder.
    Sql q(db, detail::insertInto(QStringLiteral("reservasi"), detail::writtenColumnNames<R>(Columns)));
    for (const QVariant &v : detail::writtenValues<R>(reservation, Columns))
        q.bind(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

} // namespace records
