#include "cashier/receivable.h"

#include "platform/database.h"
#include "platform/dates.h"

namespace cashier {

using platform::Sql;

AccountingFile::AccountingFile(const QSqlDatabase &hotel, const QString &path)
    : AttachedFile(hotel, path, QStringLiteral("acc"),
                   {QStringLiteral("pelanggan"), QStringLiteral("piutang"), QStringLiteral("dtrpiutang")})
{
}

Customer findReceivableCustomer(const QSqlDatabase &hotel, const core::FileTables &accounting, const QString &idtravel)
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
    Sql q(accounting.db, QStringLiteral("SELECT kode, nama FROM ") + accounting.table("pelanggan") +
                                  QStringLiteral(" WHERE kode = ?"));
    q.bind(kodepel.toString().trimmed()).exec();
    if (!q.next())
        return c;
    c.link = CustomerLink::Found;
    c.kode = q.value(0).toString();
    c.nama = q.value(1).toString();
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

void writeReceivable(const core::FileTables &accounting, const Receivable &r)
{
    writeReceivables(accounting, {rowsOf(r)});
}

void writeReceivables(const core::FileTables &accounting, const std::vector<ReceivableRows> &rows)
{
    platform::Transaction tx(accounting.db);
    for (const ReceivableRows &r : rows) {
        platform::execSql(accounting.db,
                          QStringLiteral("UPDATE ") + accounting.table("pelanggan") +
                              QStringLiteral(" SET Status = ? WHERE kode = ?"),
                          {QStringLiteral("p"), r.customer.kode});
        const QVariant date = platform::sqlDate(r.tanggal);
        platform::execSql(accounting.db,
                          QStringLiteral("INSERT INTO ") + accounting.table("piutang") +
                              QStringLiteral(" (nomor, kode_pelanggan, no_ref, nama_pelanggan, debet, kredit, sisa, "
                                             "jatuh_tempo, tanggal, Status, keterangan) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {r.nomor, r.customer.kode, r.reference, r.customer.nama, r.amount.toSql(),
                           platform::Money().toSql(), r.amount.toSql(), date, date, QStringLiteral("b"),
                           r.description});
        platform::execSql(accounting.db,
                          QStringLiteral("INSERT INTO ") + accounting.table("dtrpiutang") +
                              QStringLiteral(" (nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, "
                                             "debet, tanggal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {r.nomor, r.customer.kode, r.customer.nama, date, QStringLiteral("Auto - FO"), r.detail,
                           r.amount.toSql(), date});
    }
    tx.commit();
}

} // namespace cashier
