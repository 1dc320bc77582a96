/*
 * Turns a reservation into a stay in two phases, so that no dialog is open while the posting's
 * transaction runs. CheckInReservation has planCheckIn gather the questions and a possible
 * refusal, asks the clerk, then hands the same plan and rules to commitCheckIn. That one reads the
 * reservation, room and deposit again inside a transaction and either refuses before anything is
 * written or lets post do the writing. Refusals travel as CheckInRefusal values and become message
 * texts only in the window function, while broken data inside post is thrown. Both phases share
 * roomRefusal, so they judge a room by the same rule.
 */
#include "frontoffice/checkin.h"

#include "core/activitylog.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "frontoffice/reservationentry.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/texts.h"
#include "records/dailycharges.h"
#include "records/deposits.h"
#include "records/roomblocks.h"
#include "records/foliolines.h"
#include "records/nightaudit.h"
#include "records/postingcodes.h"
#include "records/reservations.h"
#include "records/stays.h"
#include "setup/roomtypes.h"

#include <QVariant>

#include <stdexcept>

namespace frontoffice {

namespace {

const QString AlreadyIn = QStringLiteral("Tamu sudah Check In ");
const QString Gone = QStringLiteral(" Data sudah di hapus atau di canceled");
const QString RoomTaken = QStringLiteral(" Kamar tidak bisa di pilih, silahkan pilih kamar yang lain...");
const QString DirtyForbidden =
    QStringLiteral(" Tidak boleh men Check In kan tamu di kamar yang kotor, silahkan dibersihkan dahulu...");
const QString WrongArrival = QStringLiteral(" Tanggal Check In tidak sesuai,silahkan Unblock kamar lalu sesuaikan "
                                            "tanggal Check In dan Check Outnya terlebih dahulu ... ");
const QString NoDailyQuestion = QStringLiteral(
    "Tamu ini belum ada data TAGIHAN RUTIN HARIAN nya, apakah Anda ingin tetap men Check In kan '?");
const QString NoDaily = QStringLiteral(" Silahkan lengkapi TAGIHAN RUTIN HARIAN nya terlebih dahulu...");
const QString DepositNotice = QStringLiteral(" Reservasi ini terdapat ADVANCE DEPOSIT yang langsung akan dimasukkan "
                                             "sebagai pengurang tagihan tamu...");
const QString Failed = QStringLiteral("Check In tidak berhasil ");
// One code serves as the posting code looked up, the folio line's dept and the accumulator's key,
// so these must stay equal. A posting code table without it refuses a check-in that has a deposit
// to credit; one without a deposit goes through.
const QString DepositCode = QStringLiteral("ADPS");
// Said when the room became dirty while the questions were open, not when it was taken: RoomTaken
// covers that.
const QString RoomChangedElsewhere =
    QStringLiteral(" Status kamar sudah diubah dari komputer lain, silakan ulangi proses Check In ... ");
const QString RoomGoneText =
    QStringLiteral(" Kamar reservasi ini sudah tidak ada di data kamar, Check In tidak berhasil ... ");
const QString DepositCodeGoneText = QStringLiteral(" Kode ADPS sudah tidak ada, Check In tidak berhasil ... ");

// Only `a` is trimmed, so `b` has to be given without outer spaces.
bool is(const QString &a, const QString &b)
{
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

// Builds the stay's row from the booking and the numbers already taken, so `in` must be complete
// before the call. The daily charge total (harian) is not filled here: post adds it once the
// charges carry the new folio.
records::Stay stayOf(const records::Reservation &r, const CheckedIn &in)
{
    records::Stay s;
    s.notamu = in.stay;
    s.nama = r.nama;
    s.nokamar = in.room;
    s.notagihan = in.folio;
    s.alamat = r.alamat;
    s.kota = r.kota;
    s.identitas = r.identitas;
    s.noid = r.noid;
    s.tanggal_rs = r.tanggal_rs;
    s.tanggal_CI = r.tanggal_CI;
    s.Tanggal_CO = r.Tanggal_CO;
    s.pax = r.pax;
    s.status = records::InHouse;
    s.catatan = r.catatan;
    s.idtravel = r.idtravel;
    s.namatravel = r.namatravel;
    s.lama = r.lama;
    s.grup = r.Grup;
    s.NoMember = r.NoMember;
    s.WaktuCI = platform::Clock::time();
    s.telp = r.telp;
    s.email = r.email;
    s.tmplahir = r.tmplahir;
    s.tgllahir = r.tgllahir;
    s.kelamin = r.kelamin;
    s.agama = r.agama;
    s.kawin = r.kawin;
    s.warga = r.warga;
    s.segmen = r.segmen;
    s.nokey = r.nokey;
    // The stay is charged to itself.
    s.tagihke = in.folio;
    // The room follows from `in.room`, the trimmed number, not from the reservation's own text, so
    // both room fields of the stay agree with the key used to update kamar.
    s.tagihkekam = in.room;
    s.tagihtamu = in.stay;
    return s;
}

// Tells whether a booking has no real room yet. The first two tests compare exactly, so the caller
// passes the number trimmed; the placeholder text is matched in any case, as "block kamar" would
// be.
bool isRoomless(const QString &room)
{
    return room.isEmpty() || room == records::Untouched || is(room, QStringLiteral("Block Kamar"));
}

// The refusal the room leads to; None when the guest may go in.
CheckInRefusal roomRefusal(const records::Reservation &r, const records::RoomOccupancy &room)
{
    // Tested first because a room that was not found has no occupancy to judge.
    if (!room.found)
        return CheckInRefusal::RoomGone;
    // The reservation number goes along so that the room is judged for this booking and not for
    // guests in general.
    if (records::roomTakenFor(room, r.norsv))
        return CheckInRefusal::RoomTaken;
    return CheckInRefusal::None;
}

// The postings of a check-in whose reservation and room were just checked.
CheckedIn post(const QSqlDatabase &db, const core::Actor &actor, const records::Reservation &r,
               const std::optional<records::Deposit> &deposit)
{
    // Runs only inside commitCheckIn's transaction: several tables change together, and a throw
    // from here leaves before the commit.
    CheckedIn in;
    in.room = r.nokamar.trimmed();
    in.stay = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::CI);
    in.folio = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::TG);
    // The BL number is taken only when a deposit will be credited, so a check-in without one does
    // not use up a number.
    const QString bill = deposit ? core::TakeDocumentNumber(db, actor.id, core::DocPrefix::BL) : QString();

    // Until now the daily charges are keyed by the reservation number in notamu; this moves them
    // to the stay and its folio. It must precede DailyChargeTotal, which is asked by folio and
    // would not find them under the new number before.
    platform::execSql(db,
                      QStringLiteral("UPDATE tagihanharian SET notamu = ?, notagihan = ?, status = 'CI' "
                                     "WHERE notamu = ?"),
                      {in.stay, in.folio, r.norsv});
    records::Stay stay = stayOf(r, in);
    stay.harian = records::DailyChargeTotal(db, in.folio);
    records::addStay(db, stay);

    platform::Sql room(db, QStringLiteral("UPDATE kamar SET Status = 'OC', block = '' WHERE nomor = ?"));
    room.bind(in.room).exec();
    // Exactly one room row has to change. With 0 rows the guest would have a stay in a room that
    // is not marked occupied, and with 2 the number would be ambiguous; either way the throw keeps
    // the whole check-in from being committed.
    if (room.rowsAffected() != 1)
        throw std::runtime_error("the reservation's room is not on file");

    if (deposit) {
        const auto code = records::findPostingCode(db, DepositCode);
        // commitCheckIn has already refused when the code is absent, so this guards the
        // dereference of `code` below rather than informing the clerk.
        if (!code)
            throw std::runtime_error("no posting code ADPS");
        // A deposit lowers the bill, so it is posted negative: if asStandard gives 500000, the
        // line's jumlah, TOTAL and saldo are each -500000.
        const platform::Money credit = -setup::asStandard(deposit->dp);
        records::FolioLine line;
        // After the night audit closed today, the credit goes to the next
        // open day with every other line of this moment.
        line.tanggal = records::openPostingDate(db, platform::Clock::today());
        line.nobill = bill;
        line.notagihan = in.folio;
        line.notamu = in.stay;
        line.dept = DepositCode;
        line.keterangan = in.room + QStringLiteral(" ADVANCE DEPOSIT");
        line.jumlah = line.TOTAL = line.saldo = credit;
        line.kasir = actor.id;
        line.jam = platform::Clock::time();
        line.kas = code->kas;
        records::AddToAccumulators(db, DepositCode, credit, platform::Money(), platform::Money());
        records::addFolioLine(db, line);
        // The total is set, not added to: the stay was inserted a moment ago and this credit is
        // the one folio line posted for it here. It needs the tamu row to exist, hence after
        // addStay.
        platform::execSql(db, QStringLiteral("UPDATE tamu SET totaltagihan = ? WHERE notagihan = ?"),
                          {credit.toSql(), in.folio});
        // Marked in the same transaction as the credit, so the deposit cannot be flagged as used
        // without its folio line, nor credited while still open for another check-in.
        platform::execSql(db, QStringLiteral("UPDATE deposito SET Applied = 'Y' WHERE ID = ?"), {deposit->ID});
        core::AppendActivityLog(db, actor, core::activity::depositAppliedAtCheckIn(deposit->nomor, in.folio));
    }
    // The same flag makes bookingColour paint the row as checked in, ahead of its status and
    // arrival date.
    platform::execSql(db, QStringLiteral("UPDATE reservasi SET Status_CI = 'Y' WHERE ID = ?"), {r.ID});
    return in;
}

} // namespace

// Reads only and opens no transaction, so its answer may be out of date by the time the clerk has
// replied. The first reason found ends the checks. A plan can carry both questions and a refusal:
// those reached after Confirm is added are told only once the clerk has said yes.
CheckInPlan planCheckIn(const QSqlDatabase &db, const QString &norsv, const CheckInRules &rules)
{
    CheckInPlan plan;
    plan.norsv = norsv.trimmed();
    if (!rules.mayCheckIn) {
        plan.refusal = CheckInRefusal::NoRight;
        return plan;
    }
    // An unknown reservation and one without a room give the same refusal, NoRoom.
    const auto r = records::findReservation(db, plan.norsv);
    plan.room = r ? r->nokamar.trimmed() : QString();
    if (!r || isRoomless(plan.room)) {
        plan.refusal = CheckInRefusal::NoRoom;
        return plan;
    }
    // From here the plan carries the number as stored, not as typed, so the commit looks up the
    // same reservation.
    plan.norsv = r->norsv;
    if (r->checkedIn()) {
        plan.refusal = CheckInRefusal::AlreadyIn;
        return plan;
    }
    if (r->cancelledOrDeleted()) {
        plan.refusal = CheckInRefusal::Gone;
        return plan;
    }
    plan.questions.push_back(CheckInQuestion::Confirm);
    const records::RoomOccupancy room = records::readRoomOccupancy(db, plan.room);
    plan.refusal = roomRefusal(*r, room);
    if (plan.refusal != CheckInRefusal::None)
        return plan;
    if (room.status == QLatin1String("VD")) {
        // Remembers that the clerk is asked about the dirty room; commitCheckIn accepts a dirty
        // room only with this set.
        plan.dirtyRoom = true;
        plan.questions.push_back(CheckInQuestion::DirtyRoom);
        // The question is already in the list, so where dirty rooms are forbidden the clerk still
        // answers it before hearing the refusal.
        if (rules.noDirtyRooms) {
            plan.refusal = CheckInRefusal::DirtyForbidden;
            return plan;
        }
    }
    // The arrival must be today exactly: a booking for the 10th is refused on the 9th as well as
    // on the 11th.
    if (r->tanggal_CI != platform::Clock::today()) {
        plan.refusal = CheckInRefusal::WrongArrival;
        return plan;
    }
    // Looks under the reservation number, where the daily charges stay until post renumbers them.
    // Their absence is a question, not a refusal.
    if (!platform::exists(db, QStringLiteral("SELECT 1 FROM tagihanharian WHERE notamu = ?"), {r->norsv}))
        plan.questions.push_back(CheckInQuestion::NoDailyCharges);
    plan.deposit = records::newestUnappliedDeposit(db, r->norsv).has_value();
    return plan;
}

// Expects a plan whose questions were all answered yes; it cannot check that itself. Refusals come
// back in the result, and failures of the database or of post are thrown.
CheckInResult commitCheckIn(const QSqlDatabase &db, const core::Actor &actor, const CheckInPlan &plan,
                            const CheckInRules &rules)
{
    CheckInResult result;
    const auto refuse = [&](CheckInRefusal why) {
        result.refusal = why;
        return result;
    };
    // A plan that was refused stays refused, even if the cause has gone since.
    if (plan.refusal != CheckInRefusal::None)
        return refuse(plan.refusal);
    if (!rules.mayCheckIn)
        return refuse(CheckInRefusal::NoRight);

    platform::Transaction tx(db);
    // Everything the questions were asked about is read again under the
    // write lock: another workstation may have checked a guest into the
    // room or moved the booking while they were open.
    const auto r = records::findReservation(db, plan.norsv);
    // The clerk agreed to one particular room, so a booking moved meanwhile is refused rather than
    // checked in elsewhere. Spaces and case do not count as a move: "12a " still matches "12A".
    if (!r || r->nokamar.trimmed().compare(plan.room, Qt::CaseInsensitive) != 0)
        return refuse(CheckInRefusal::ReservationChanged);
    if (r->checkedIn())
        return refuse(CheckInRefusal::AlreadyIn);
    if (r->cancelledOrDeleted())
        return refuse(CheckInRefusal::Gone);
    const records::RoomOccupancy room = records::readRoomOccupancy(db, plan.room);
    if (const CheckInRefusal taken = roomRefusal(*r, room); taken != CheckInRefusal::None)
        return refuse(taken);
    if (room.status == QLatin1String("VD")) {
        if (rules.noDirtyRooms)
            return refuse(CheckInRefusal::DirtyForbidden);
        // The room was not dirty when planned but is now, so the clerk never agreed to it.
        // Repeating the check-in makes a new plan that asks. A room dirty at both moments passes.
        if (!plan.dirtyRoom)
            return refuse(CheckInRefusal::RoomChanged);
    }
    if (r->tanggal_CI != platform::Clock::today())
        return refuse(CheckInRefusal::WrongArrival);

    // Read afresh instead of relying on plan.deposit, since a deposit may have been entered or
    // applied while the questions were open.
    const auto deposit = records::newestUnappliedDeposit(db, r->norsv);
    // Checked before post so that the clerk gets a plain message instead of a thrown error, and
    // before any document number is taken.
    if (deposit && !records::findPostingCode(db, DepositCode))
        return refuse(CheckInRefusal::DepositCodeGone);
    result.numbers = post(db, actor, *r, deposit);
    result.depositApplied = deposit.has_value();
    tx.commit();
    return result;
}

namespace {

// The message of a refusal that has one.
QString checkInRefusalText(CheckInRefusal refusal, const CheckInTexts &texts)
{
    switch (refusal) {
    case CheckInRefusal::None:
        return QString();
    case CheckInRefusal::NoRight:
        return platform::texts::NoRight;
    case CheckInRefusal::NoRoom:
        return texts.noRoom;
    case CheckInRefusal::AlreadyIn:
        return AlreadyIn;
    case CheckInRefusal::Gone:
        return Gone;
    case CheckInRefusal::RoomTaken:
        return RoomTaken;
    case CheckInRefusal::DirtyForbidden:
        return DirtyForbidden;
    case CheckInRefusal::WrongArrival:
        return WrongArrival;
    case CheckInRefusal::NoDailyCharges:
        return NoDaily;
    case CheckInRefusal::ReservationChanged:
        return ReservationChangedElsewhere;
    case CheckInRefusal::RoomChanged:
        return RoomChangedElsewhere;
    case CheckInRefusal::RoomGone:
        return RoomGoneText;
    case CheckInRefusal::DepositCodeGone:
        return DepositCodeGoneText;
    }
    return QString();
}

} // namespace

// Returns the new numbers only after the commit; a "no", a refusal and a failure each give
// nullopt, after which this call has checked nobody in.
std::optional<CheckedIn> CheckInReservation(QWidget *parent, const QString &norsv, const CheckInTexts &texts)
{
    const core::LoginState &state = core::LoginState::instance();
    // Read once and used for both phases, so the plan and the commit follow the same rights and
    // the same dirty-room rule.
    const CheckInRules rules{state.mayCheckInReservations(), state.refuseDirtyRoomsAtCheckIn()};
    const QSqlDatabase db = core::hotelDb();
    CheckInPlan plan;
    if (!platform::guarded(parent, [&] { plan = planCheckIn(db, norsv, rules); }, Failed))
        return std::nullopt;
    const auto say = [parent](const QString &text) { platform::notice(text, QString(), parent); };
    // Asked in the order the plan added them, and the first "no" ends the check-in with nothing
    // written. Only a "no" about missing daily charges is followed by a notice, telling the clerk
    // to complete them first.
    for (const CheckInQuestion question : plan.questions) {
        QString text;
        switch (question) {
        case CheckInQuestion::Confirm:
            text = QStringLiteral("Check in kamar") + plan.room + QStringLiteral("?");
            break;
        case CheckInQuestion::DirtyRoom:
            text = QStringLiteral("Status kamar : ") + plan.room +
                   QStringLiteral(" KOTOR , apakah proses Check In masih ingin dilanjutan?");
            break;
        case CheckInQuestion::NoDailyCharges:
            text = NoDailyQuestion;
            break;
        }
        if (!platform::question(text, platform::texts::Konfirmasi, parent)) {
            if (question == CheckInQuestion::NoDailyCharges)
                say(NoDaily);
            return std::nullopt;
        }
    }
    // Comes after the questions because a plan may hold both; refusals found before Confirm was
    // added reach this at once with no question asked.
    if (plan.refusal != CheckInRefusal::None) {
        say(checkInRefusalText(plan.refusal, texts));
        return std::nullopt;
    }

    CheckInResult result;
    if (!platform::guarded(parent, [&] { result = commitCheckIn(db, state.actor(), plan, rules); }, Failed))
        return std::nullopt;
    if (result.refusal != CheckInRefusal::None) {
        say(checkInRefusalText(result.refusal, texts));
        return std::nullopt;
    }
    // Told only once the deposit is credited: a refused check-in credits none.
    if (result.depositApplied) {
        say(DepositNotice);
        say(platform::texts::DepositApplied);
    }
    return result.numbers;
}

} // namespace frontoffice
