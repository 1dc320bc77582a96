/*
 * Loads the rooms of a location for the site plan, words the description of a clicked room and
 * stores moved places. planRooms and the second reading inside storePlaces share one column list
 * and one row reader, so a loaded room and a stored one are built alike and can be compared. The
 * list that planRooms returns is the caller's record of what was seen: storePlaces checks against
 * it and, after the commit, updates it for the next store.
 */
#include "setup/siteplan.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/stalerow.h"
#include "records/stays.h"
#include "setup/roomtypes.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace setup {

using platform::Sql;

namespace {

// Null and text that is not a number both give nullopt, so a stored 0 remains a real place and is
// not mistaken for a missing one.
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
    // The empty text is what tells describeRoom that the room has no stay in house.
    if (!q.next())
        return QString();
    QString text;
    // Tests for null, not for empty text: a name stored as empty still gets the room number and
    // the " C/I: " label.
    if (!q.value(1).isNull())
        text = q.value(0).toString() + QStringLiteral(" : ") + q.value(1).toString() + QStringLiteral(" C/I: ");
    text += platform::shortDateText(platform::dateFromSql(q.value(2))) + QStringLiteral(" C/O: ") +
            platform::shortDateText(platform::dateFromSql(q.value(3)));
    const QString note = q.value(4).toString();
    if (!note.isEmpty())
        text += QStringLiteral(" Note: ") + note;
    return text;
}

// planRoomOf reads these columns by position, so a change of order has to be made in both. Left
// and Top are quoted because LEFT is an SQL keyword.
const QString PlanRoomColumns =
    QStringLiteral("SELECT nomor, Status, lokasi, tipe, \"Left\", \"Top\", keterangan FROM kamar");

PlanRoom planRoomOf(const Sql &q)
{
    return PlanRoom{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    place(q.value(4)),     place(q.value(5)),     q.value(6).toString()};
}

// The room by number as the plan reads it, or nullopt.
std::optional<PlanRoom> planRoom(const QSqlDatabase &db, const QString &nomor)
{
    Sql q(db, PlanRoomColumns + QStringLiteral(" WHERE nomor = ?"));
    q.bind(nomor).exec();
    if (!q.next())
        return std::nullopt;
    return planRoomOf(q);
}

// What a stored plan sets of a room, and where it stands.
auto placeColumns(const PlanRoom &r)
{
    // The tuple holds references into r, so it is usable just as long as that room exists.
    return std::tie(r.lokasi, r.left, r.top);
}

} // namespace

QList<PlanRoom> planRooms(const QSqlDatabase &db, const QString &lokasi)
{
    Sql q(db, PlanRoomColumns + QStringLiteral(" WHERE lokasi = ? ORDER BY nomor"));
    q.bind(lokasi).exec();
    QList<PlanRoom> rooms;
    while (q.next())
        rooms << planRoomOf(q);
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
        // Needs no type, so an out-of-order room is described even when its type is gone.
        d.text = QStringLiteral("Kamar rusak ") + room.keterangan;
    } else if (type) {
        const QString state = room.status == QLatin1String("VC") ? QStringLiteral("BERSIH") : QStringLiteral("KOTOR");
        d.text = QStringLiteral("Kamar Kosong | Status : ") + state + QStringLiteral(" | Tipe : ") + type->tipe +
                 QStringLiteral(" Fasilitas : ") + type->fasilitas;
    }
    return d;
}

void storePlaces(const QSqlDatabase &db, QList<PlanRoom> &loaded, const QList<RoomPlace> &places)
{
    // Opened before the rooms are read again, so that the comparison and the updates belong to one
    // transaction.
    platform::Transaction t(db);
    // Every room is checked before the first place is written.
    QList<qsizetype> shownAt;
    for (const RoomPlace &p : places) {
        const auto shown = std::find_if(loaded.cbegin(), loaded.cend(),
                                        [&p](const PlanRoom &r) { return r.nomor == p.nomor; });
        if (shown == loaded.cend())
            throw std::invalid_argument("no room of the plan as loaded is " + p.nomor.toStdString());
        // Kept as an index, in step with places: the writes to loaded at the end may detach the
        // list, which would leave iterators behind.
        shownAt << (shown - loaded.cbegin());
        const std::optional<PlanRoom> stored = planRoom(db, p.nomor);
        // A room gone from the table has nothing to compare, and its UPDATE below matches no row.
        if (stored)
            platform::requireAsLoaded(stored, *shown, placeColumns, "room place");
    }
    // Single precision, as the places have always been kept.
    QList<std::pair<double, double>> kept;
    for (const RoomPlace &p : places) {
        // Rounded here and not left to the database, so that loaded can take exactly the value
        // written: 1234.56789 becomes 1234.56787109375. With the unrounded number in loaded, the
        // next store would see a difference and take it for a change made elsewhere.
        kept.append({double(float(p.left)), double(float(p.top))});
        Sql q(db, QStringLiteral("UPDATE kamar SET \"Left\" = ?, \"Top\" = ? WHERE nomor = ?"));
        q.bind(kept.last().first).bind(kept.last().second).bind(p.nomor).exec();
    }
    t.commit();
    // Runs after the commit, so a failure up to that point leaves loaded as the caller passed it.
    for (qsizetype i = 0; i < places.size(); ++i) {
        loaded[shownAt.at(i)].left = kept.at(i).first;
        loaded[shownAt.at(i)].top = kept.at(i).second;
    }
}

} // namespace setup
