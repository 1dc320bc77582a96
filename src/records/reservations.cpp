#include "records/reservations.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "records/rowvalues.h"

#include <QVariantList>

namespace records {

using platform::Sql;
using detail::count;
using detail::countOf;

namespace {

// Every column but ID, in table order.
QVariantList values(const Reservation &r)
{
    using platform::sqlDate;
    return {r.norsv,      r.nama,       sqlDate(r.tanggal_CI), sqlDate(r.Tanggal_CO), sqlDate(r.tanggal_rs),
            r.nokamar,    r.Status,     count(r.pax),          r.nokey,               r.alamat,
            r.kota,       r.identitas,  r.noid,                r.namatravel,          r.catatan,
            r.idtravel,   count(r.lama), r.Grup,               r.Status_CI,           r.NoMember,
            r.telp,       r.email,      r.tmplahir,            sqlDate(r.tgllahir),   r.kelamin,
            r.agama,      r.kerja,      r.kawin,               r.warga,               r.segmen,
            r.nationality, r.peta};
}

Reservation fromRow(const Sql &q)
{
    using platform::dateFromSql;
    auto text = [&q](const char *column) { return q.value(QString::fromLatin1(column)).toString(); };
    Reservation r;
    r.ID = q.value(QStringLiteral("ID")).toLongLong();
    r.norsv = text("norsv");
    r.nama = text("nama");
    r.tanggal_CI = dateFromSql(q.value(QStringLiteral("tanggal_CI")));
    r.Tanggal_CO = dateFromSql(q.value(QStringLiteral("Tanggal_CO")));
    r.tanggal_rs = dateFromSql(q.value(QStringLiteral("tanggal_rs")));
    r.nokamar = text("nokamar");
    r.Status = text("Status");
    r.pax = countOf(q.value(QStringLiteral("pax")));
    r.nokey = text("nokey");
    r.alamat = text("alamat");
    r.kota = text("kota");
    r.identitas = text("identitas");
    r.noid = text("noid");
    r.namatravel = text("namatravel");
    r.catatan = text("catatan");
    r.idtravel = text("idtravel");
    r.lama = countOf(q.value(QStringLiteral("lama")));
    r.Grup = text("Grup");
    r.Status_CI = text("Status_CI");
    r.NoMember = text("NoMember");
    r.telp = text("telp");
    r.email = text("email");
    r.tmplahir = text("tmplahir");
    r.tgllahir = dateFromSql(q.value(QStringLiteral("tgllahir")));
    r.kelamin = text("kelamin");
    r.agama = text("agama");
    r.kerja = text("kerja");
    r.kawin = text("kawin");
    r.warga = text("warga");
    r.segmen = text("segmen");
    r.nationality = text("nationality");
    r.peta = text("peta");
    return r;
}

} // namespace

const QStringList &reservationColumns()
{
    static const QStringList columns = {
        QStringLiteral("ID"),         QStringLiteral("norsv"),       QStringLiteral("nama"),
        QStringLiteral("tanggal_CI"), QStringLiteral("Tanggal_CO"),  QStringLiteral("tanggal_rs"),
        QStringLiteral("nokamar"),    QStringLiteral("Status"),      QStringLiteral("pax"),
        QStringLiteral("nokey"),      QStringLiteral("alamat"),      QStringLiteral("kota"),
        QStringLiteral("identitas"),  QStringLiteral("noid"),        QStringLiteral("namatravel"),
        QStringLiteral("catatan"),    QStringLiteral("idtravel"),    QStringLiteral("lama"),
        QStringLiteral("Grup"),       QStringLiteral("Status_CI"),   QStringLiteral("NoMember"),
        QStringLiteral("telp"),       QStringLiteral("email"),       QStringLiteral("tmplahir"),
        QStringLiteral("tgllahir"),   QStringLiteral("kelamin"),     QStringLiteral("agama"),
        QStringLiteral("kerja"),      QStringLiteral("kawin"),       QStringLiteral("warga"),
        QStringLiteral("segmen"),     QStringLiteral("nationality"), QStringLiteral("peta"),
    };
    return columns;
}

QString reservationColumnList()
{
    return reservationColumns().join(QStringLiteral(", "));
}

std::optional<Reservation> findReservation(const QSqlDatabase &db, const QString &norsv)
{
    Sql q(db, QStringLiteral("SELECT ") + reservationColumnList() + QStringLiteral(" FROM reservasi WHERE norsv = ?"));
    q.bind(norsv).exec();
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

qint64 addReservation(const QSqlDatabase &db, const Reservation &reservation)
{
    Sql q(db, detail::insertInto(QStringLiteral("reservasi"), reservationColumns().mid(1)));
    for (const QVariant &v : values(reservation))
        q.bind(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

} // namespace records
