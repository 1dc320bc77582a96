#pragma once

#include "core/actor.h"
#include "frontoffice/reservationentry.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace frontoffice {

// A stay's guest record as the guest-record editor shows it, every value a
// text: dates in the short date form, numbers as digits. A column without a
// value reads as "-", except kelamin, which reads as "" (no choice).
struct GuestRecord {
    // Shown only.
    QString nokamar, notamu, namatravel, tanggal_CI, Tanggal_CO, lama;
    // Written back by an update.
    QString nama, alamat, kota, identitas, noid, NoMember, Grup, catatan, telp, email;
    QString tmplahir;
    QString tgllahir; // "-" for none
    QString kelamin, agama, kerja, kawin, warga, segmen, nationality;
    QString pax;      // "-" or "" for none
    QDate birthDate;  // tgllahir as a date (null when none), for the date picker
};

// The stay by number (without regard to case or surrounding blanks), or
// nullopt. Throws DbError.
std::optional<GuestRecord> readGuestRecord(const QSqlDatabase &db, const QString &notamu);

enum class GuestUpdateOutcome {
    Updated,
    NoSuchStay, // nothing written
    BadValue,   // pax is no whole number, or tgllahir no date; nothing written
    NameGone,   // a segment or member newly named is no longer on file; nothing written
};

// Rewrites the guest columns of the stay `loaded.notamu` (trimmed) in one
// transaction with the log row "Update Data" naming the stay and its room
// as stored, in the actor's name. The stay is read again first: when its
// guest columns are no longer those of `loaded` (the record as the window
// read it) platform::ChangedElsewhere is thrown; a segment or member number
// that differs from the stored one must be on file (NameGone, `gone` names
// it). Written: nama, alamat, kota, identitas, noid, NoMember, Grup,
// catatan, telp, email, tmplahir, tgllahir, kelamin, agama, kerja, kawin,
// warga, segmen, nationality, pax. Room, dates, nights and partner are never
// written. Throws DbError, writing nothing.
GuestUpdateOutcome UpdateGuestRecord(const QSqlDatabase &db, const core::Actor &actor, const GuestRecord &loaded,
                                     const GuestRecord &record, GoneName *gone = nullptr);

} // namespace frontoffice
