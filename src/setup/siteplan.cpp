#include "setup/siteplan.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "records/stays.h"
#include "setup/roomtypes.h"

namespace setup {

using platform::Sql;

namespace {

std::optional<double> place(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool occupied(const QString &status)
{
    return status == QLatin1String("OC") || status == QLatin1String("OD");
}

QString stayDescription(const QSqlDatabase &db, const QString &nomor)
{
    // Only the stay in house describes the room: older rows of the room are
    // checked-out stays.
    Sql q(db, QStringLiteral("SELECT nokamar, nama, tanggal_CI, Tanggal_CO, catatan FROM tamu"
                             " WHERE nokamar = ? AND status = ? ORDER BY id DESC"));
    q.bind(nomor).bind(records::InHouse).exec();
    if (!q.next())
        return QString();
    QString text;
    if (!q.value(1).isNull())
        text = q.value(0).toString() + QStringLiteral(" : ") + q.value(1).toString() + QStringLiteral(" C/I: ");
    text += platform::shortDateText(platform::dateFromSql(q.value(2))) + QStringLiteral(" C/O: ") +
            platform::shortDateText(platform::dateFromSql(q.value(3)));
    const QString note = q.value(4).toString();
    if (!note.isEmpty())
        text += QStringLiteral(" Note: ") + note;
    return text;
}

} // namespace

QList<PlanRoom> planRooms(const QSqlDatabase &db, const QString &lokasi)
{
    Sql q(db, QStringLiteral("SELECT nomor, Status, lokasi, tipe, \"Left\", \"Top\", keterangan FROM kamar"
                             " WHERE lokasi = ? ORDER BY nomor"));
    q.bind(lokasi).exec();
    QList<PlanRoom> rooms;
    while (q.next()) {
        rooms << PlanRoom{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), place(q.value(4)),    place(q.value(5)),
                          q.value(6).toString()};
    }
    return rooms;
}

RoomDescription describeRoom(const QSqlDatabase &db, const PlanRoom &room)
{
    RoomDescription d;
    const std::optional<RoomType> type = findRoomType(db, room.tipe);
    if (type)
        d.picture = type->gambar;
    if (occupied(room.status)) {
        d.text = stayDescription(db, room.nomor);
        if (d.text.isEmpty())
            return RoomDescription{}; // nothing of another room's stay is left standing
    } else if (room.status == QLatin1String("OOO")) {
        d.text = QStringLiteral("Kamar rusak ") + room.keterangan;
    } else if (type) {
        const QString state = room.status == QLatin1String("VC") ? QStringLiteral("BERSIH") : QStringLiteral("KOTOR");
        d.text = QStringLiteral("Kamar Kosong | Status : ") + state + QStringLiteral(" | Tipe : ") + type->tipe +
                 QStringLiteral(" Fasilitas : ") + type->fasilitas;
    }
    return d;
}

void storePlaces(const QSqlDatabase &db, const QList<RoomPlace> &places)
{
    platform::Transaction t(db);
    for (const RoomPlace &p : places) {
        // Single precision, as the places have always been kept.
        Sql q(db, QStringLiteral("UPDATE kamar SET \"Left\" = ?, \"Top\" = ? WHERE nomor = ?"));
        q.bind(double(float(p.left))).bind(double(float(p.top))).bind(p.nomor).exec();
    }
    t.commit();
}

} // namespace setup
