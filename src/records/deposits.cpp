/*
 * Stores advance deposits in deposito and finds them again by number or by reservation. Both
 * lookups share one select that returns rows in ID order, and newestUnappliedDeposit depends on
 * that order when it takes the last one left. reservationForDeposit reads the reservation, not the
 * deposits, and sorts its status into the states a deposit writer has to tell apart.
 */
#include "records/deposits.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "records/rowvalues.h"

#include <QSqlQuery>

namespace records {

namespace {

using D = Deposit;

// deposito's columns in the table's own order, each with the member that
// holds it.
const detail::Column<D> Columns[] = {
    {"ID", &D::ID},             {"tanggal", &D::tanggal},   {"nomor", &D::nomor},
    {"nama", &D::nama},         {"alamat", &D::alamat},     {"kodetrav", &D::kodetrav},
    {"namatrav", &D::namatrav}, {"ci", &D::ci},             {"co", &D::co},
    {"pesan", &D::pesan},       {"jumlah", &D::jumlah},     {"catatan", &D::catatan},
    {"dp", &D::dp},             {"noreservasi", &D::noreservasi}, {"Applied", &D::Applied},
};

// The condition becomes part of the statement as it stands, so it must be fixed text with at most
// one placeholder; what is looked for is bound through value. An invalid value binds nothing and
// suits a condition without a placeholder.
std::vector<Deposit> depositsWhere(const QSqlDatabase &db, const QString &where, const QVariant &value)
{
    platform::Sql q(db, QStringLiteral("SELECT ") + detail::columnNames<D>(Columns).join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM deposito WHERE ") + where +
                            QStringLiteral(" ORDER BY ID"));
    if (value.isValid())
        q.bind(value);
    q.exec();
    std::vector<Deposit> found;
    while (q.next())
        found.push_back(detail::recordOf<D>(q, Columns));
    return found;
}

} // namespace

std::optional<Deposit> findDeposit(const QSqlDatabase &db, const QString &nomor)
{
    std::vector<Deposit> found = depositsWhere(db, QStringLiteral("nomor = ?"), nomor.trimmed());
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::vector<Deposit> reservationDeposits(const QSqlDatabase &db, const QString &norsv)
{
    return depositsWhere(db, QStringLiteral("noreservasi = ?"), norsv.trimmed());
}

namespace {

std::vector<Deposit> unapplied(std::vector<Deposit> deposits)
{
    // erase_if keeps the order of what remains, so the last element still has the highest ID.
    std::erase_if(deposits, [](const Deposit &d) { return d.applied(); });
    return deposits;
}

} // namespace

std::optional<Deposit> newestUnappliedDeposit(const QSqlDatabase &db, const QString &norsv)
{
    const std::vector<Deposit> open = unapplied(reservationDeposits(db, norsv));
    if (open.empty())
        return std::nullopt;
    return open.back();
}

qint64 addDeposit(const QSqlDatabase &db, const Deposit &d)
{
    // The number is trimmed in a copy because findDeposit searches for the trimmed form.
    Deposit row = d;
    row.nomor = d.nomor.trimmed();
    platform::Sql q(db, detail::insertInto(QStringLiteral("deposito"), detail::writtenColumnNames<D>(Columns)));
    for (const QVariant &value : detail::writtenValues<D>(row, Columns))
        q.bind(value);
    q.exec();
    return q.lastInsertId().toLongLong();
}

ReservationForDeposit reservationForDeposit(const QSqlDatabase &db, const QString &norsv)
{
    ReservationForDeposit found;
    found.reservation = findReservation(db, norsv.trimmed());
    // The state is still Gone here, its default.
    if (!found.reservation)
        return found;
    const QString status = found.reservation->Status.trimmed();
    // checkedIn() is asked before the status text is compared. A status that matches none of the
    // tests, an empty one included, counts as Open.
    if (found.reservation->checkedIn())
        found.state = DepositReservation::CheckedIn;
    else if (status.compare(ReservationStatus::Cancel, Qt::CaseInsensitive) == 0 ||
             status.compare(ReservationStatus::Deleted, Qt::CaseInsensitive) == 0)
        found.state = DepositReservation::Closed;
    else
        found.state = DepositReservation::Open;
    return found;
}

} // namespace records
