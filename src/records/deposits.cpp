#include "records/deposits.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "records/rowvalues.h"

#include <QSqlQuery>

namespace records {

namespace {

const QString Columns = QStringLiteral("ID, tanggal, nomor, nama, alamat, kodetrav, namatrav, ci, co, pesan, "
                                       "jumlah, catatan, dp, noreservasi, Applied");

Deposit depositOf(const platform::Sql &q)
{
    Deposit d;
    d.ID = q.value(0).toLongLong();
    d.tanggal = platform::dateFromSql(q.value(1));
    d.nomor = q.value(2).toString();
    d.nama = q.value(3).toString();
    d.alamat = q.value(4).toString();
    d.kodetrav = q.value(5).toString();
    d.namatrav = q.value(6).toString();
    d.ci = platform::dateFromSql(q.value(7));
    d.co = platform::dateFromSql(q.value(8));
    d.pesan = q.value(9).toString();
    d.jumlah = q.value(10).toInt();
    d.catatan = q.value(11).toString();
    d.dp = platform::Money::fromSql(q.value(12));
    d.noreservasi = q.value(13).toString();
    d.Applied = q.value(14).toString();
    return d;
}

std::vector<Deposit> depositsWhere(const QSqlDatabase &db, const QString &where, const QVariant &value)
{
    platform::Sql q(db, QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM deposito WHERE ") + where +
                            QStringLiteral(" ORDER BY ID"));
    if (value.isValid())
        q.bind(value);
    q.exec();
    std::vector<Deposit> found;
    while (q.next())
        found.push_back(depositOf(q));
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
    std::erase_if(deposits, [](const Deposit &d) { return d.applied(); });
    return deposits;
}

} // namespace

std::vector<Deposit> unappliedDeposits(const QSqlDatabase &db)
{
    return unapplied(depositsWhere(db, QStringLiteral("1 = 1"), QVariant()));
}

std::optional<Deposit> newestUnappliedDeposit(const QSqlDatabase &db, const QString &norsv)
{
    const std::vector<Deposit> open = unapplied(reservationDeposits(db, norsv));
    if (open.empty())
        return std::nullopt;
    return open.back();
}

qint64 addDeposit(const QSqlDatabase &db, const Deposit &d)
{
    platform::Sql q(db, detail::insertInto(QStringLiteral("deposito"),
                                           QString(Columns).remove(QStringLiteral("ID, ")).split(QStringLiteral(", "))));
    q.bind(platform::sqlDate(d.tanggal))
        .bind(d.nomor.trimmed())
        .bind(d.nama)
        .bind(d.alamat)
        .bind(d.kodetrav)
        .bind(d.namatrav)
        .bind(platform::sqlDate(d.ci))
        .bind(platform::sqlDate(d.co))
        .bind(d.pesan)
        .bind(d.jumlah)
        .bind(d.catatan)
        .bind(d.dp.toSql())
        .bind(d.noreservasi)
        .bind(d.Applied)
        .exec();
    return q.lastInsertId().toLongLong();
}

} // namespace records
