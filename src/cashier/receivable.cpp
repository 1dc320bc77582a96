/*
 * Prepares a folio payment on account as a receivable for the accounting database.
 * findReceivableCustomer and takeReceivableNumber supply the customer and number, which must be
 * known first because both go into the rows. receivableRowsOf then builds the texts, and
 * receivableDocument packs the rows into a document. The receivable itself is not written here;
 * the caller gets the document to store.
 */
#include "cashier/receivable.h"

#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"

namespace cashier {

using platform::Sql;

AccountingFile::AccountingFile(const QString &path)
    : AccountingConnection(path, {QStringLiteral("pelanggan"), QStringLiteral("piutang"), QStringLiteral("dtrpiutang")},
                           platform::busyWaitMs())
{
}

// The result starts as NotLinked, so each early return of the untouched `c` reports that: no
// partner row, or no customer with the partner's code.
Customer findReceivableCustomer(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &idtravel)
{
    Customer c;
    // Declared outside the block so that the code outlives the hotel query, which ends before the
    // accounting query begins.
    QVariant kodepel;
    {
        Sql q(hotel, QStringLiteral("SELECT kodepel FROM travel WHERE kode = ?"));
        q.bind(idtravel.trimmed()).exec();
        if (!q.next())
            return c;
        kodepel = q.value(0);
    }
    // Only a database NULL counts as NoCode; blank text goes on to the lookup below.
    if (kodepel.isNull()) {
        c.link = CustomerLink::NoCode;
        return c;
    }
    Sql q(accounting, QStringLiteral("SELECT kode, nama FROM pelanggan WHERE kode = ?"));
    q.bind(kodepel.toString().trimmed()).exec();
    if (!q.next())
        return c;
    c.link = CustomerLink::Found;
    // The code is taken from the customer row found, not from the partner's row, so the receivable
    // carries the accounting side's own value.
    c.kode = q.value(0).toString();
    c.nama = q.value(1).toString();
    return c;
}

QString receivableReference(const QString &kode)
{
    // The prefix takes 8 of the 12 characters, leaving 4 for the code: "CARDS" gives "Auto-FO
    // CARD".
    return (QStringLiteral("Auto-FO ") + kode).left(12);
}

QString receivableDescription(const QString &notagihan, const QString &room, const QString &guest)
{
    // Only the guest's name is cut. Folio 123, room 205 and guest TAMU give "[123] 205:TAMU".
    return QLatin1Char('[') + notagihan + QStringLiteral("] ") + room + QLatin1Char(':') + guest.left(20);
}

ReceivableRows receivableRowsOf(const Receivable &r)
{
    // The values fill ReceivableRows by position. The last three are all strings, so a swap would
    // still compile and put texts in the wrong columns. The description uses `room`, the detail
    // `stayRoom`.
    return {r.nomor,
            r.customer,
            r.amount,
            r.tanggal,
            receivableReference(r.kode),
            receivableDescription(r.notagihan, r.room, r.guest),
            QStringLiteral(" Transaksi Kamar: ") + r.stayRoom};
}

namespace {

// The rows of a receivable in the accounting file: the customer marked
// 'p', the piutang row and the dtrpiutang row.
void addReceivableRows(core::AccountingRows &rows, const ReceivableRows &r)
{
    rows.setCustomerStatus(r.customer.kode, QStringLiteral("p"));
    const QVariant date = platform::sqlDate(r.tanggal);
    // Names and values pair up by position, so a column added to one list needs its value at the
    // same place in the other.
    rows.add(QStringLiteral("piutang"),
             {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("no_ref"),
              QStringLiteral("nama_pelanggan"), QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("sisa"),
              QStringLiteral("jatuh_tempo"), QStringLiteral("tanggal"), QStringLiteral("Status"),
              QStringLiteral("keterangan")},
             {r.nomor, r.customer.kode, r.reference, r.customer.nama, r.amount.toSql(), platform::Money().toSql(),
              r.amount.toSql(), date, date, QStringLiteral("b"), r.description});
    rows.add(QStringLiteral("dtrpiutang"),
             {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("nama_pelanggan"),
              QStringLiteral("tgl_tagih"), QStringLiteral("no_ref"), QStringLiteral("keterangan"), QStringLiteral("debet"),
              QStringLiteral("tanggal")},
             {r.nomor, r.customer.kode, r.customer.nama, date, QStringLiteral("Auto - FO"), r.detail, r.amount.toSql(),
              date});
}

} // namespace

core::AccountingDocument receivableDocument(const ReceivableRows &r, const QString &notagihan)
{
    // The row list starts empty and is filled by the next call; number, date and amount stand both
    // in the document and in its rows.
    core::AccountingDocument d{core::ReceivableDocument, r.nomor, notagihan, r.tanggal, r.amount, {}};
    addReceivableRows(d.rows, r);
    return d;
}

QString takeReceivableNumber(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &user)
{
    QString nomor = core::TakeDocumentNumber(hotel, user, core::DocPrefix::EX);
    // Each number found in use is passed over by taking the next one. The loop gives up when the
    // 10001st number is taken too: the first, plus one for each of the tries 0 to 9999.
    for (int tries = 0; core::documentNumberTaken(hotel, accounting, nomor); ++tries) {
        if (tries == 10000)
            throw platform::DbError(nomor, QStringLiteral("takeReceivableNumber"),
                                    QStringLiteral("every receivable number of the month is taken"));
        nomor = core::TakeDocumentNumber(hotel, user, core::DocPrefix::EX);
    }
    return nomor;
}

} // namespace cashier
