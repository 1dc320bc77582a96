#include "frontoffice/guestrecord.h"

#include "core/activitylog.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"

#include <QRegularExpression>

namespace frontoffice {

namespace {

const QString NoValue = QStringLiteral("-");

bool noValue(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == NoValue;
}

} // namespace

std::optional<GuestRecord> readGuestRecord(const QSqlDatabase &db, const QString &notamu)
{
    const platform::Rows rows = platform::queryRows(
        db,
        QStringLiteral("SELECT nokamar, notamu, namatravel, tanggal_CI, Tanggal_CO, lama, nama, alamat, kota, "
                       "identitas, noid, NoMember, grup, catatan, telp, email, tmplahir, tgllahir, kelamin, agama, "
                       "kerja, kawin, warga, segmen, nationality, pax FROM tamu WHERE notamu = ?"),
        {notamu.trimmed()});
    if (rows.isEmpty())
        return std::nullopt;
    const auto text = [&](const char *column) {
        const QVariant v = rows.value(0, QString::fromLatin1(column));
        return v.isNull() ? NoValue : v.toString();
    };
    const auto date = [&](const char *column) {
        const QDate d = platform::dateFromSql(rows.value(0, QString::fromLatin1(column)));
        return d.isValid() ? platform::shortDateText(d) : NoValue;
    };
    GuestRecord r;
    r.nokamar = text("nokamar");
    r.notamu = text("notamu");
    r.namatravel = text("namatravel");
    r.tanggal_CI = date("tanggal_CI");
    r.Tanggal_CO = date("Tanggal_CO");
    r.lama = text("lama");
    r.nama = text("nama");
    r.alamat = text("alamat");
    r.kota = text("kota");
    r.identitas = text("identitas");
    r.noid = text("noid");
    r.NoMember = text("NoMember");
    r.Grup = text("grup");
    r.catatan = text("catatan");
    r.telp = text("telp");
    r.email = text("email");
    r.tmplahir = text("tmplahir");
    r.tgllahir = date("tgllahir");
    r.birthDate = platform::dateFromSql(rows.value(0, QStringLiteral("tgllahir")));
    const QVariant kelamin = rows.value(0, QStringLiteral("kelamin"));
    r.kelamin = kelamin.isNull() ? QString() : kelamin.toString();
    r.agama = text("agama");
    r.kerja = text("kerja");
    r.kawin = text("kawin");
    r.warga = text("warga");
    r.segmen = text("segmen");
    r.nationality = text("nationality");
    r.pax = text("pax");
    return r;
}

GuestUpdateOutcome UpdateGuestRecord(const QSqlDatabase &db, const core::Actor &actor, const GuestRecord &record)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,9}$"));
    QVariant pax(QMetaType(QMetaType::LongLong));
    if (!noValue(record.pax)) {
        if (!wholeNumber.match(record.pax.trimmed()).hasMatch())
            return GuestUpdateOutcome::BadValue;
        pax = record.pax.trimmed().toLongLong();
    }
    QVariant birth(QMetaType(QMetaType::QString));
    if (!noValue(record.tgllahir)) {
        const QDate d = QDate::fromString(record.tgllahir.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return GuestUpdateOutcome::BadValue;
        birth = platform::sqlDate(d);
    }

    const QString notamu = record.notamu.trimmed();
    platform::Transaction transaction(db);
    platform::Sql update(db, QStringLiteral("UPDATE tamu SET nama = ?, alamat = ?, kota = ?, identitas = ?, noid = ?, "
                                            "NoMember = ?, grup = ?, catatan = ?, telp = ?, email = ?, tmplahir = ?, "
                                            "tgllahir = ?, kelamin = ?, agama = ?, kerja = ?, kawin = ?, warga = ?, "
                                            "segmen = ?, nationality = ?, pax = ? WHERE notamu = ?"));
    for (const QVariant &v : {QVariant(record.nama), QVariant(record.alamat), QVariant(record.kota),
                              QVariant(record.identitas), QVariant(record.noid), QVariant(record.NoMember),
                              QVariant(record.Grup), QVariant(record.catatan), QVariant(record.telp),
                              QVariant(record.email), QVariant(record.tmplahir), birth, QVariant(record.kelamin),
                              QVariant(record.agama), QVariant(record.kerja), QVariant(record.kawin),
                              QVariant(record.warga), QVariant(record.segmen), QVariant(record.nationality), pax,
                              QVariant(notamu)})
        update.bind(v);
    update.exec();
    if (update.rowsAffected() < 1)
        return GuestUpdateOutcome::NoSuchStay;
    core::AppendActivityLog(db, actor, core::activity::stayUpdated(notamu, record.nokamar));
    transaction.commit();
    return GuestUpdateOutcome::Updated;
}

} // namespace frontoffice
