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

// Stores the places (as single-precision numbers) in one transaction.
// `loaded` holds the rooms as the plan read them (planRooms), one for each
// place's room. Each room is read again in the transaction before anything
// is written: a room no longer in the table is skipped; one whose stored
// place or location is no longer the one loaded (another desk stored the
// plan, or moved the room to another location, meanwhile) throws
// platform::ChangedElsewhere and nothing is written, so a plan stored
// elsewhere is never put back by places this plan only showed. The rooms'
// housekeeping status is not compared: it changes all day and is no part
// of a place. Once committed, the rooms of `loaded` hold the places as
// stored, so the next store of the same plan compares with them. Throws
// std::invalid_argument for a place of no loaded room, DbError; then no row
// changed and `loaded` is as it was.
void storePlaces(const QSqlDatabase &db, QList<PlanRoom> &loaded, const QList<RoomPlace> &places);

} // namespace setup
