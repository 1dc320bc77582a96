#pragma once

#include <QSqlDatabase>
#include <QString>

namespace records {

// What keeps a master record (a market segment, a partner, a room) from
// being deleted: an in-house stay that names it, a reservation that names
// it and is neither checked in, cancelled nor deleted, or, for a room, a
// block for such a reservation. Deleting it would strand that stay or
// reservation: its folio would refuse charges, its arrival find no room.
struct RecordUse {
    enum class Kind { None, InHouseStay, Reservation, Block };
    Kind kind = Kind::None;
    QString number; // the stay's notamu or the reservation's norsv

    bool inUse() const { return kind != Kind::None; }
    bool operator==(const RecordUse &) const = default;
};

// The first use of each record, in-house stays before reservations before
// blocks; Kind::None when nothing uses it. Codes compare as the tables
// compare them, blanks around them ignored. Run them inside the deleting
// transaction, so that the answer still holds at its commit. Throw DbError.
RecordUse segmentUse(const QSqlDatabase &db, const QString &kode);
RecordUse partnerUse(const QSqlDatabase &db, const QString &kode);
RecordUse roomUse(const QSqlDatabase &db, const QString &nomor);

// The refusal for the clerk: what is still used, and by what, e.g.
// " Segmen FIT masih dipakai tamu in house CI0324070001, tidak bisa di hapus ... ".
// `record` names it ("Segmen FIT", "Travel AG01", "Kamar 101").
QString recordInUseText(const QString &record, const RecordUse &use);

} // namespace records
