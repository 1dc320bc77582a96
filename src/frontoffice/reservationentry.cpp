/*
 * Checks what a clerk typed for a reservation, saves new bookings, rewrites existing ones and
 * assigns rooms. Each of the three writers opens one transaction and reads the stored records
 * again inside it, so a decision rests on the database as it is now and not on what a window
 * loaded earlier. Refusals come back as a BookingUpdate or a filled GoneName, with nothing
 * committed. checkBooking works without the database and saveBooking does not call it, so its
 * rules hold only when the caller has run it first.
 */
#include "frontoffice/reservationentry.h"

#include "core/activitylog.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "records/bookingcheck.h"
#include "records/recorduse.h"
#include "records/reservations.h"
#include "setup/partners.h"
#include "setup/rooms.h"

#include <QRegularExpression>
#include <QVariant>

#include <stdexcept>

namespace frontoffice {

namespace {
// Declared ahead because copyToMembers uses both before their definitions further down.
int sexPosition(const QString &kelamin);
int identityPosition(const QString &identitas);
} // namespace

// A reservation that is checked in, deleted or a block is closed to the writers below. The status
// is compared trimmed and in any letter case, so padding in the stored text does not unlock a row.
bool reservationLocked(const records::Reservation &r)
{
    const QString status = r.Status.trimmed();
    return r.checkedIn() || status.compare(records::ReservationStatus::Deleted, Qt::CaseInsensitive) == 0 ||
           status.compare(BlockStatus, Qt::CaseInsensitive) == 0;
}

// Puts the kind's word before the code and lets recordGoneText build the message: a Room with kode
// 101 passes "Kamar 101". None gives an empty text.
QString goneNameText(const GoneName &gone)
{
    QString what;
    switch (gone.kind) {
    case GoneName::Kind::None:
        return QString();
    case GoneName::Kind::Partner:
        what = QStringLiteral("Travel ");
        break;
    case GoneName::Kind::Segment:
        what = QStringLiteral("Segmen ");
        break;
    case GoneName::Kind::Member:
        what = QStringLiteral("Member ");
        break;
    case GoneName::Kind::Room:
        what = QStringLiteral("Kamar ");
        break;
    }
    return records::recordGoneText(what + gone.kode);
}

// Accepts one to five digits after trimming, which keeps toInt in range. Check-in on 30 January
// with " 3 " gives 2 February; an empty text, "-1", "2.5" or an invalid check-in date gives
// nullopt.
std::optional<QDate> checkOutAfter(const QDate &checkIn, const QString &nights)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,5}$"));
    const QString text = nights.trimmed();
    if (!checkIn.isValid() || !whole.match(text).hasMatch())
        return std::nullopt;
    const int count = text.toInt();
    // "0" and "00000" pass the pattern but are no stay.
    if (count < 1)
        return std::nullopt;
    return checkIn.addDays(count);
}

namespace {

// The stored row of `loaded`, read again inside the caller's transaction:
// Updated when it may be written, or why not.
BookingUpdate stillAsLoaded(const std::optional<records::Reservation> &stored, const records::Reservation &loaded)
{
    // A row that is gone counts as locked. This test comes before the comparison, so a booking
    // checked in by another desk meanwhile is reported as Locked and not as Changed.
    if (!stored || reservationLocked(*stored))
        return BookingUpdate::Locked;
    return records::sameBooking(*stored, loaded) ? BookingUpdate::Updated : BookingUpdate::Changed;
}

} // namespace

// Changes only the room and its key. On success `loaded` becomes the row as written, so the next
// save from the same window compares against it; on a refusal it stays as it was. `gone` may be
// null and is filled only with NameGone.
BookingUpdate setReservationRoom(const QSqlDatabase &db, records::Reservation &loaded, const QString &room,
                                 GoneName *gone)
{
    platform::Transaction tx(db);
    const auto stored = records::findReservation(db, loaded.norsv.trimmed());
    const BookingUpdate may = stillAsLoaded(stored, loaded);
    if (may != BookingUpdate::Updated)
        return may;
    // The room as stored now: one deleted since the picker listed it would
    // leave a booking whose check-in finds no room.
    const auto picked = setup::findRoom(db, room.trimmed());
    if (!picked) {
        if (gone)
            *gone = {GoneName::Kind::Room, room.trimmed()};
        return BookingUpdate::NameGone;
    }
    // Number and key both come from the room's own record, so the pair stored with the booking
    // belongs together.
    platform::execSql(db, QStringLiteral("UPDATE reservasi SET nokamar = ?, nokey = ? WHERE ID = ?"),
                      {picked->room.nomor, picked->room.nokey, stored->ID});
    // Read before the commit, so this is the row as this transaction left it, without a later
    // write by another desk. `loaded` takes it only after the commit: if that throws, the caller
    // still holds the old state.
    const auto now = records::findReservation(db, stored->norsv);
    tx.commit();
    if (now)
        loaded = *now;
    return BookingUpdate::Updated;
}

namespace {

// Empty text and the Untouched marker both mean that nothing was entered.
bool blank(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == records::Untouched;
}

// The dates the member list keeps: 'YYYY-MM-DD', or "-" for none.
QVariant memberDate(const QDate &date)
{
    return date.isValid() ? platform::sqlDate(date) : QVariant(records::Untouched);
}

// Adds the guest as a new member whose counters start with this booking: for 3 nights, jumlahci is
// 1 and lama and tlos are both 3. It opens no transaction, so the caller must hold one to keep the
// insert and the numbering together.
void copyToMembers(const QSqlDatabase &db, const records::Reservation &r, int nights)
{
    platform::Sql q(db, QStringLiteral("INSERT INTO member (nama, alamat, identitas, noid, kota, telp, email, "
                                       "tmplahir, tgllahir, kelamin, agama, kerja, kawin, warga, segmen, nationality, "
                                       "tanggalreg, tanggalci, jumlahci, lama, tlos) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"));
    // Bound by position in the column order above. jumlahci is the literal 1 in the statement and
    // has no value here, so the two nights at the end fill lama and tlos.
    for (const QVariant &v :
         {QVariant(r.nama), QVariant(r.alamat), QVariant(identityPosition(r.identitas)), QVariant(r.noid),
          QVariant(r.kota), QVariant(r.telp), QVariant(r.email), QVariant(r.tmplahir), memberDate(r.tgllahir),
          QVariant(sexPosition(r.kelamin)), QVariant(r.agama), QVariant(r.kerja), QVariant(r.kawin),
          QVariant(r.warga), QVariant(r.segmen), QVariant(r.nationality), memberDate(platform::Clock::today()),
          memberDate(r.tanggal_CI), QVariant(nights), QVariant(nights)})
        q.bind(v);
    q.exec();
    // The member number is the row's own id.
    const qint64 id = q.lastInsertId().toLongLong();
    // The id exists only once the row is inserted, hence the second statement.
    platform::execSql(db, QStringLiteral("UPDATE member SET nomor = ? WHERE id = ?"), {QString::number(id), id});
}

// The first record the reservation names that is not on file: the
// partner (a new booking must name one; "-" names none), the segment, the
// member when `member` is set and a number is given.
GoneName firstGoneName(const QSqlDatabase &db, const records::Reservation &r, bool newBooking, bool member)
{
    const QString partner = r.idtravel.trimmed();
    if ((newBooking || !blank(partner)) && !records::partnerOnFile(db, partner))
        return {GoneName::Kind::Partner, partner};
    const QString segment = r.segmen.trimmed();
    if (!blank(segment) && !records::segmentOnFile(db, segment))
        return {GoneName::Kind::Segment, segment};
    const QString number = r.NoMember.trimmed();
    // The flag is tested first, so an unchanged member number costs no query and cannot block an
    // update.
    if (member && !blank(number) &&
        !platform::exists(db, QStringLiteral("SELECT 1 FROM member WHERE nomor = ?"), {number}))
        return {GoneName::Kind::Member, number};
    // Callers take a kind of None as everything being on file.
    return {};
}

} // namespace

// One to six digits after trimming: "007" gives 7, while an empty text, "-2", "1.5" and "1234567"
// give nullopt. Zero is returned as a number, so the caller must refuse it where it makes no
// sense.
std::optional<int> wholeNumberTyped(const QString &typed)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,6}$"));
    const QString t = typed.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

// Returns the first problem found, so the order of the tests decides which message the clerk sees.
BookingProblem checkBooking(const records::Reservation &r, const QString &roomsTyped)
{
    const auto rooms = wholeNumberTyped(roomsTyped);
    // Nights and pax are stored as whole numbers: anything else is no stay.
    if (!rooms || *rooms == 0 || !r.lama || !r.pax)
        return BookingProblem::Incomplete;
    // One room number cannot serve several bookings. Zero is already refused, so this means two or
    // more: 3 rooms with room 101 stop here, and 3 rooms with the Untouched marker go on to need a
    // group.
    if (*rooms != 1 && r.nokamar.trimmed() != records::Untouched)
        return BookingProblem::RoomWithSeveral;
    if (*rooms > 1 && blank(r.Grup))
        return BookingProblem::NoGroup;
    if (blank(r.idtravel) || blank(r.nama))
        return BookingProblem::NoGuest;
    if (r.segmen.trimmed() == records::Untouched)
        return BookingProblem::NoSegment;
    return BookingProblem::None;
}

namespace {

// The list positions the member list stores identity type and sex by
// (-1 for a text the list does not hold).
int identityPosition(const QString &identitas)
{
    // The position is what gets stored, so reordering or inserting entries would change the
    // meaning of existing member rows. "sim " is trimmed and upper-cased and gives 1.
    static const QStringList list = {QStringLiteral("KTP"), QStringLiteral("SIM"), QStringLiteral("PASSPORT"),
                                     QStringLiteral("LAINNYA")};
    return int(list.indexOf(identitas.trimmed().toUpper()));
}

int sexPosition(const QString &kelamin)
{
    // These positions are stored too: "Perempuan" gives 1.
    static const QStringList list = {QStringLiteral("LAKI-LAKI"), QStringLiteral("PEREMPUAN")};
    return int(list.indexOf(kelamin.trimmed().toUpper()));
}

} // namespace

// Writes one reservation row per room, each under its own number, or nothing at all. A booking of
// 3 rooms for 2 nights takes three numbers, adds three rows and reports 2 nights to the partner
// three times. An empty `numbers` with `gone` filled tells the caller that nothing was saved.
BookingSaved saveBooking(const QSqlDatabase &db, const core::Actor &actor, const NewBooking &booking)
{
    const records::Reservation &r = booking.reservation;
    // Thrown before the transaction starts, so no number has been taken.
    if (!r.lama || booking.rooms < 1)
        throw std::invalid_argument("a booking needs its nights and at least one room");
    const int nights = *r.lama;
    const QString partner = r.idtravel.trimmed();

    platform::Transaction tx(db);
    BookingSaved saved;
    // The numbers first: the transaction holds the write lock from here on.
    for (int i = 0; i < booking.rooms; ++i)
        saved.numbers << core::TakeDocumentNumber(db, actor.id, core::DocPrefix::RV);

    // What the booking names is read again here: another desk may have
    // deleted it since the clerk picked it.
    saved.gone = firstGoneName(db, r, true, true);
    if (saved.gone.kind != GoneName::Kind::None) {
        saved.numbers.clear(); // the transaction gives the numbers back
        return saved;
    }
    // Without a room, the key field carries the same text as the room field.
    QString nokey = r.nokamar;
    if (!blank(r.nokamar)) {
        const auto room = setup::findRoom(db, r.nokamar.trimmed());
        if (!room) {
            saved.gone = {GoneName::Kind::Room, r.nokamar.trimmed()};
            saved.numbers.clear();
            return saved;
        }
        nokey = room->room.nokey;
    }

    // The member is updated once per booking, not once per room. A member with a tlos of 3 who
    // books 2 nights gets a lama of 2 and a tlos of 5, however many rooms are taken. A guest with
    // no member number is added only when the caller asks for it.
    if (!blank(r.NoMember)) {
        platform::execSql(db,
                          QStringLiteral("UPDATE member SET tanggalci = ?, jumlahci = jumlahci + 1, lama = ?, "
                                         "kawin = ?, tlos = tlos + ? WHERE nomor = ?"),
                          {memberDate(r.tanggal_CI), nights, r.kawin, nights, r.NoMember.trimmed()});
    } else if (booking.copyToMembers) {
        copyToMembers(db, r, nights);
        saved.copiedToMembers = true;
    }

    // The rows differ only in their number; key and check-in state are set here whatever the
    // caller passed in.
    for (const QString &number : saved.numbers) {
        records::Reservation row = r;
        row.norsv = number;
        row.nokey = nokey;
        row.Status_CI = records::NotCheckedIn;
        records::addReservation(db, row);
        setup::partnerReserved(db, partner, nights);
    }
    tx.commit();
    return saved;
}

// Rewrites the stored booking from `r`, provided the row still matches `loaded`. `rooms` only
// scales the partner's nights; a single reservation row is changed.
BookingUpdate updateBooking(const QSqlDatabase &db, const core::Actor &actor, const records::Reservation &r, int rooms,
                            records::Reservation &loaded, GoneName *gone)
{
    platform::Transaction tx(db);
    const auto stored = records::findReservation(db, r.norsv.trimmed());
    const BookingUpdate may = stillAsLoaded(stored, loaded);
    if (may != BookingUpdate::Updated)
        return may;
    // A member number already stored is no news; a new one must be on file.
    const bool newMember = r.NoMember.trimmed().compare(stored->NoMember.trimmed(), Qt::CaseInsensitive) != 0;
    const GoneName missing = firstGoneName(db, r, false, newMember);
    if (missing.kind != GoneName::Kind::None) {
        if (gone)
            *gone = missing;
        return BookingUpdate::NameGone;
    }

    // Nights times rooms, with missing nights counted as zero. Going from 2 nights to 3 for one
    // room takes 2 off the stored partner's allotuse, then passes 3 to partnerReserved for the
    // partner now named. Using the stored partner for the first step keeps this right when the
    // partner itself changes.
    const int newNights = r.lama.value_or(0) * rooms;
    const int oldNights = stored->lama.value_or(0) * rooms;
    platform::execSql(db, QStringLiteral("UPDATE travel SET allotuse = allotuse - ? WHERE kode = ?"),
                      {oldNights, stored->idtravel.trimmed()});
    setup::partnerReserved(db, r.idtravel, newNights);

    // A cancelled booking gives up its room: the marker is written in place of the room number,
    // whatever `r` holds.
    const bool cancelled = r.Status.trimmed().compare(records::ReservationStatus::Cancel, Qt::CaseInsensitive) == 0;
    platform::Sql q(db, QStringLiteral("UPDATE reservasi SET nama = ?, nokamar = ?, alamat = ?, kota = ?, "
                                       "identitas = ?, noid = ?, tanggal_rs = ?, tanggal_CI = ?, Tanggal_CO = ?, "
                                       "pax = ?, Status = ?, catatan = ?, idtravel = ?, namatravel = ?, lama = ?, "
                                       "Grup = ?, NoMember = ?, Status_CI = ?, telp = ?, email = ?, tmplahir = ?, "
                                       "tgllahir = ?, kelamin = ?, agama = ?, kerja = ?, kawin = ?, warga = ?, "
                                       "segmen = ?, nationality = ? WHERE ID = ?"));
    // A missing number is stored as NULL, not as zero.
    const auto count = [](const std::optional<int> &n) { return n ? QVariant(*n) : QVariant(); };
    // The order must follow the SET list above, with the row's ID last for the WHERE. NotCheckedIn
    // can be written outright because a checked-in row was already refused as Locked.
    for (const QVariant &v :
         {QVariant(r.nama), QVariant(cancelled ? records::Untouched : r.nokamar), QVariant(r.alamat),
          QVariant(r.kota), QVariant(r.identitas), QVariant(r.noid), platform::sqlDate(r.tanggal_rs),
          platform::sqlDate(r.tanggal_CI), platform::sqlDate(r.Tanggal_CO), count(r.pax), QVariant(r.Status),
          QVariant(r.catatan), QVariant(r.idtravel), QVariant(r.namatravel), count(r.lama), QVariant(r.Grup),
          QVariant(r.NoMember), QVariant(records::NotCheckedIn), QVariant(r.telp), QVariant(r.email),
          QVariant(r.tmplahir), platform::sqlDate(r.tgllahir), QVariant(r.kelamin), QVariant(r.agama),
          QVariant(r.kerja), QVariant(r.kawin), QVariant(r.warga), QVariant(r.segmen), QVariant(r.nationality),
          QVariant(stored->ID)})
        q.bind(v);
    q.exec();
    // Logged before the commit on the same connection, so an update that fails to commit leaves no
    // entry behind.
    core::AppendActivityLog(db, actor, core::activity::reservationUpdated(stored->norsv, r.nama));
    const auto now = records::findReservation(db, stored->norsv);
    tx.commit();
    if (now)
        loaded = *now;
    return BookingUpdate::Updated;
}

} // namespace frontoffice
