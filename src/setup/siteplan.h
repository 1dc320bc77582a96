#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace setup {

// A room as the site plan reads it when it loads a location's plan.
struct PlanRoom {
    QString nomor;
    QString status; // housekeeping status: "VC", "VD", "OC", "OD", "OOO", "ENR"
    QString lokasi;
    QString tipe;
    std::optional<double> left; // stored place in twips; nullopt when never stored
    std::optional<double> top;
    QString keterangan; // remark: what an out-of-order room has
};

// The rooms at the location, in room-number order. Throws DbError.
QList<PlanRoom> planRooms(const QSqlDatabase &db, const QString &lokasi);

// What the plan shows of a clicked room: the description and the path of
// its type's picture.
struct RoomDescription {
    QString text;
    QString picture; // the type's gambar; empty when the room's type is unknown
};

// The description of a room of the plan:
// - "OC"/"OD": the room's in-house stay (status "CI"; the latest when there
//   are several): nokamar " : " nama " C/I: " check-in " C/O: " check-out
//   " Note: " catatan, dates in the short display form; no note part when
//   the note is empty, nothing before the check-in date when the name is
//   empty (null). An occupied room without an in-house stay has no
//   description.
// - "OOO": "Kamar rusak " and the room's remark as the plan read it.
// - "VC": "Kamar Kosong | Status : BERSIH | Tipe : " type name
//   " Fasilitas : " facilities; any other status the same with "KOTOR".
//   A room whose type is gone has no description.
// The picture is the type's in every case. Throws DbError.
RoomDescription describeRoom(const QSqlDatabase &db, const PlanRoom &room);

// A room's place on the plan in twips.
struct RoomPlace {
    QString nomor;
    double left = 0;
    double top = 0;
};

// Stores the places (as single-precision numbers) in one transaction. A room
// no longer in the table is skipped. Throws DbError; then no row changed.
void storePlaces(const QSqlDatabase &db, const QList<RoomPlace> &places);

} // namespace setup
