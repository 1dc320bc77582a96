#include "cashier/receivable.h"

#include "platform/database.h"
#include "platform/dates.h"

namespace cashier {

using platform::Sql;

AccountingFile::AccountingFile(const QString &path)
    : PrivateConnection(path, {QStringLiteral("pelanggan"), QStringLiteral("piutang"), QStringLiteral("dtrpiutang")})
{
}

Customer findReceivableCustomer(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &idtravel)
{
    Customer c;
    QVariant kodepel;
    {
        Sql q(hotel, QStringLiteral("SELECT kodepel FROM travel WHERE kode = ?"));
        q.bind(idtravel.trimmed()).exec();
        if (!q.next())
            return c;
        kodepel = q.value(0);
    }
    if (kodepel.isNull()) {
        c.link = CustomerLink::NoCode;
        return c;
    }
    Sql q(accounting, QStringLiteral("SELECT kode, nama, Status FROM pelanggan WHERE kode = ?"));
    q.bind(kodepel.toString().trimmed()).exec();
    if (!q.next())
        return c;
    c.link = CustomerLink::Found;
    c.kode = q.value(0).toString();
    c.nama = q.value(1).toString();
    c.status = q.value(2);
    return c;
}

QString receivableReference(const QString &kode)
{
    return (QStringLiteral("Auto-FO ") + kode).left(12);
}

QString receivableDescription(const QString &notagihan, const QString &room, const QString &guest)
{
    return QLatin1Char('[') + notagihan + QStringLiteral("] ") + room + QLatin1Char(':') + guest.left(20);
}

namespace {

ReceivableRows rowsOf(const Receivable &r)
{
    return {r.nomor,
            r.customer,
            r.amount,
            r.tanggal,
            receivableReference(r.kode),
            receivableDescription(r.notagihan, r.room, r.guest),
            QStringLiteral(" Transaksi Kamar: ") + r.stayRoom};
}

} // namespace

void writeReceivable(const QSqlDatabase &accounting, const Receivable &r)
{
    writeReceivables(accounting, {rowsOf(r)});
}

void withdrawReceivable(const QSqlDatabase &accounting, const Receivable &r)
{
    withdrawReceivables(accounting, {rowsOf(r)});
}

void writeReceivables(const QSqlDatabase &accounting, const std::vector<ReceivableRows> &rows)
{
    platform::Transaction tx(accounting);
    for (const ReceivableRows &r : rows) {
        platform::execSql(accounting, QStringLiteral("UPDATE pelanggan SET Status = ? WHERE kode = ?"),
                          {QStringLiteral("p"), r.customer.kode});
        const QVariant date = platform::sqlDate(r.tanggal);
        platform::execSql(accounting,
                          QStringLiteral("INSERT INTO piutang (nomor, kode_pelanggan, no_ref, nama_pelanggan, debet, "
                                         "kredit, sisa, jatuh_tempo, tanggal, Status, keterangan) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {r.nomor, r.customer.kode, r.reference, r.customer.nama, r.amount.toSql(),
                           platform::Money().toSql(), r.amount.toSql(), date, date, QStringLiteral("b"),
                           r.description});
        platform::execSql(accounting,
                          QStringLiteral("INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, "
                                         "no_ref, keterangan, debet, tanggal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {r.nomor, r.customer.kode, r.customer.nama, date, QStringLiteral("Auto - FO"), r.detail,
                           r.amount.toSql(), date});
    }
    tx.commit();
}

void withdrawReceivables(const QSqlDatabase &accounting, const std::vector<ReceivableRows> &rows)
{
    platform::Transaction tx(accounting);
    // Backwards, so a customer ends with the Status it had before the first.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        platform::execSql(accounting, QStringLiteral("DELETE FROM piutang WHERE nomor = ?"), {r->nomor});
        platform::execSql(accounting, QStringLiteral("DELETE FROM dtrpiutang WHERE nomor = ?"), {r->nomor});
        platform::execSql(accounting, QStringLiteral("UPDATE pelanggan SET Status = ? WHERE kode = ?"),
                          {r->customer.status, r->customer.kode});
    }
    tx.commit();
}

} // namespace cashier
