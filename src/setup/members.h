#pragma once

#include "platform/rows.h"
#include "records/recorduse.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace setup {

// A guest member: one row of member. Dates are as stored: "YYYY-MM-DD", or
// "-" for none. identitas and kelamin are list positions, -1 for none.
struct Member {
    qint64 id = 0; // 0 for a member not saved yet
    QString nomor;
    QString nama;
    QString alamat;
    QString kota;
    int identitas = -1;
    QString noid;
    QString telp;
    QString email;
    QString tmplahir;
    QString tgllahir;
    int kelamin = -1;
    QString agama;
    QString kerja;
    QString kawin;
    QString warga;
    QString segmen;
    QString nationality;
    int jumlahci = 0;
    QString tanggalci;
    QString tanggalreg;
    int lama = 0;
    QString catatan;
    double tlos = 0;
};

// Every member column in table order, by number. Throws DbError.
platform::Rows memberList(const QSqlDatabase &db);

// The members whose telp, noid, nama, nomor, tgllahir, alamat or kota holds
// the text (blanks around it ignored; '%', '_' and quotes match only
// themselves), by number; an empty text finds every member. Throws DbError.
platform::Rows membersMatching(const QSqlDatabase &db, const QString &text);

// The member with the id, or nullopt. Throws DbError.
std::optional<Member> findMember(const QSqlDatabase &db, qint64 id);

// Whether a member other than `exceptId` holds the number (blanks around it
// ignored, without regard to case). Throws DbError.
bool memberNumberTaken(const QSqlDatabase &db, const QString &nomor, qint64 exceptId = 0);

enum class MemberSave {
    Saved,
    Incomplete,
    NumberInUse,
    SegmentGone, // the segment it names is no longer on file
};

// Adds the member (its number trimmed; jumlahci 0) unless the number or the
// name is empty or "-" (Incomplete), the number is another member's
// (NumberInUse) or the segment it names (not empty or "-") is no longer on
// file, read inside the transaction (SegmentGone). A name of one blank is a
// name. Throws DbError; nothing is written on a refusal.
MemberSave addMember(const QSqlDatabase &db, const Member &member);

// Rewrites every column of the member loaded.id names (the id of `member`
// is not read). A number changed to
// one that another member holds is refused (NumberInUse); an unchanged
// number is kept even when others share it; a segment newly named (not
// empty or "-") that is no longer on file is refused (SegmentGone): the
// segment it names already is kept from deletion by records::segmentUse. `loaded` is the
// member as the window read it: throws platform::ChangedElsewhere, writing
// nothing, when another workstation (a reservation counting a visit, too)
// changed a column since. Throws DbError, or std::runtime_error when the
// member is gone.
MemberSave updateMember(const QSqlDatabase &db, const Member &loaded, const Member &member);

// Deletes the member, unless an in-house stay or a reservation still to
// arrive carries its number (records::memberUse, in the deleting
// transaction): then it is kept and the answer says what uses it
// (Kind::None when nothing did, or when no member has the id). Throws
// DbError.
records::RecordUse deleteMember(const QSqlDatabase &db, qint64 id);

bool noMembers(const QSqlDatabase &db);

} // namespace setup
