#pragma once

#include <QSqlDatabase>
#include <QString>

namespace records {

// What keeps a master record (a market segment, a partner, a member, a
// room, a room type, a location, a posting code) from being deleted: an
// in-house stay that names it, a reservation that names it and is neither
// checked in, cancelled nor deleted, for a segment a member that names it,
// for a room a block for such a reservation, for a room type or location a
// room of it, for a posting code a daily charge still to be posted
// (reserved or in house) or a stored package it is a component of. Deleting it would strand what uses it: a
// folio would refuse charges, an arrival find no room, a night audit post a
// code that is gone.
struct RecordUse {
    enum class Kind { None, InHouseStay, Reservation, Block, Room, DailyCharge, FolioLine, PackageComponent, Member };
    Kind kind = Kind::None;
    // The stay's notamu, the reservation's norsv, the room's nomor, the
    // daily charge's folio (or reservation) number, the folio line's folio
    // number, the package's code, the member's nomor.
    QString number;

    bool inUse() const { return kind != Kind::None; }
    bool operator==(const RecordUse &) const = default;
};

// The first use of each record, in-house stays before reservations before
// blocks (for a segment: before members); Kind::None when nothing uses it. Codes compare as the tables
// compare them, blanks around them ignored. Run them inside the deleting
// transaction, so that the answer still holds at its commit. Throw DbError.
RecordUse segmentUse(const QSqlDatabase &db, const QString &kode);
RecordUse partnerUse(const QSqlDatabase &db, const QString &kode);
RecordUse roomUse(const QSqlDatabase &db, const QString &nomor);
RecordUse memberUse(const QSqlDatabase &db, const QString &nomor); // a member number of "-" or none is used by nothing
RecordUse roomTypeUse(const QSqlDatabase &db, const QString &kode);
RecordUse locationUse(const QSqlDatabase &db, const QString &kode);
// A single code or a package alike: waiting daily charges first, then folio
// lines still to be audited or exported, then the packages (whose own pos
// row still stands) that hold it as a component.
RecordUse postingCodeUse(const QSqlDatabase &db, const QString &kode);

// The refusal for the clerk: what is still used, and by what, e.g.
// " Segmen FIT masih dipakai tamu in house CI0324070001, tidak bisa di hapus ... ".
// `record` names it ("Segmen FIT", "Travel AG01", "Kamar 101", "Member M001",
// "Tipe DLX", "Lokasi LT1", "Kode RC").
QString recordInUseText(const QString &record, const RecordUse &use);

// Whether the record a save names is on file now: the segment, the
// partner (travel) of the code, blanks around it ignored, compared as the
// table compares it. A save reads it inside its own transaction, so that
// the answer still holds at its commit, and refuses with recordGoneText
// when it is gone. Throw DbError.
bool segmentOnFile(const QSqlDatabase &db, const QString &kode);
bool partnerOnFile(const QSqlDatabase &db, const QString &kode);

// The refusal of a save that names a record another desk removed meanwhile,
// e.g. " Tipe DLX sudah tidak ada, data tidak disimpan ... "; `record` names
// it as recordInUseText does.
QString recordGoneText(const QString &record);

} // namespace records
