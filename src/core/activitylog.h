#pragma once

#include "core/actor.h"
#include "platform/progress.h"

#include <QSqlDatabase>
#include <QString>

class QProgressBar;

namespace core {

// One row of the activity log: the area of the action, the action within
// it and its description. Build entries with the functions of namespace
// activity below, so every window writes the same words.
struct ActivityEntry {
    QString modul;
    QString submodul;
    QString keterangan;
};

// Appends one row to today's log (LogActivity_temp) on `db`: the clock's
// date and time, the actor's name, and the three texts as given. Rows keep
// the order of their appends. Inside a caller's platform::Transaction on the
// same connection the row goes or stays with the action. Throws
// platform::DbError; reports nothing itself.
void AppendActivityLog(const QSqlDatabase &db, const Actor &actor, const ActivityEntry &entry);

// The same row appended straight to the permanent log (LogActivity), for
// the few actions that do not wait for the next archive.
void AppendPermanentActivityLog(const QSqlDatabase &db, const Actor &actor, const ActivityEntry &entry);

// Told the number of rows to move once, then each row as it is copied
// (advanced), then that the move ended (also after a failure).
using ArchiveProgress = platform::Progress;

// Moves every row of today's log on `db` into the permanent log, in the
// order they were appended (the permanent log gives them rising ids), then
// deletes exactly the rows it copied. One transaction: on failure both
// tables stay as they were and platform::DbError is thrown. With no rows it
// changes and reports nothing. Returns the number of rows moved.
int ArchiveActivityLog(const QSqlDatabase &db, const ArchiveProgress &progress = {});

// The move on the hotel connection (core::hotelDb()). It comes with
// the library with the windows (activityloghotel.cpp); the widget-free code
// passes its connection.
int ArchiveActivityLog(const ArchiveProgress &progress = {});
// The move showing its progress on a window's bar (platform::progressOn).
int ArchiveActivityLog(QProgressBar *bar, bool keepResponsive = false);

// The words of the log. Values (numbers, rooms, dates, names) go in as the
// writer shows them; an empty value leaves its labels standing.
namespace activity {

// modul
inline const QString Reservasi = QStringLiteral("Reservasi");
inline const QString Reception = QStringLiteral("Reception");
inline const QString Kasir = QStringLiteral("Kasir");
inline const QString HouseKeeping = QStringLiteral("House Keeping");
inline const QString Kunci = QStringLiteral("Kunci");

// submodul
inline const QString BlockKamar = QStringLiteral("Block Kamar");
inline const QString UnBlockKamar = QStringLiteral("Un Block Kamar");
inline const QString UpdateData = QStringLiteral("Update Data");
inline const QString AdvanceDeposit = QStringLiteral("Advance Deposit");
inline const QString Extend = QStringLiteral("Extend");
inline const QString EarlyCO = QStringLiteral("Early CO");
inline const QString EarlyCheckOut = QStringLiteral("Early Check Out");
inline const QString PindahKamar = QStringLiteral("Pindah Kamar");
inline const QString PindahTagRutin = QStringLiteral("Pindah Tag Rutin");
inline const QString HitungUlang = QStringLiteral("Hitung Ulang");
inline const QString CetakSplitBill = QStringLiteral("Cetak Split Bill");
inline const QString CancelCO = QStringLiteral("Cancel C/O");
inline const QString CetakTagNonStay = QStringLiteral("Cetak Tag Non Stay");
inline const QString StatusKamar = QStringLiteral("Status Kamar");
inline const QString TulisData = QStringLiteral("Tulis Data");
inline const QString HapusData = QStringLiteral("Hapus Data");
inline const QString DayUse = QStringLiteral("Day Use");
inline const QString CheckOut = QStringLiteral("Check Out");

// Reservations
ActivityEntry roomBlocked(const QString &reservation, const QString &room);
ActivityEntry roomUnblocked(const QString &reservation, const QString &room);
ActivityEntry reservationUpdated(const QString &reservation, const QString &guestName);
// A deposit applied to the new folio at check-in.
ActivityEntry depositAppliedAtCheckIn(const QString &deposit, const QString &folio);
enum class DepositChange { New, Edit, Delete };
ActivityEntry depositChanged(DepositChange change, const QString &deposit, const QString &reservation);

// Reception
ActivityEntry stayUpdated(const QString &stay, const QString &room);
// An extension window's change of the planned check-out: "Extend" when
// later, "Early CO" when earlier.
ActivityEntry stayExtended(bool earlier, const QString &room, const QString &from, const QString &to);
ActivityEntry earlyCheckOut(const QString &room, const QString &planned, const QString &today);
ActivityEntry roomMoved(const QString &stay, const QString &oldRoom, const QString &newRoom);
ActivityEntry dailyChargesRouted(const QString &room, const QString &receivingFolio);

// Cashier
ActivityEntry folioRecalculated(const QString &folio, const QString &stay);
ActivityEntry allFoliosRecalculated();
ActivityEntry allDailyChargesRecalculated();
ActivityEntry splitBillPrinted(const QString &folio, const QString &stay);
ActivityEntry checkOutCancelled(const QString &room, const QString &stay);
ActivityEntry depositAppliedToFolio(const QString &deposit, const QString &folio);
ActivityEntry depositAppliedToNonStay(const QString &deposit);
ActivityEntry depositUnappliedFromNonStay(const QString &deposit);
ActivityEntry nonStayFolioPrinted(const QString &folio, const QString &name, const QString &description);

// Housekeeping: a room put out of order (OOO) or back (ENR).
ActivityEntry roomStatusChanged(const QString &room, bool outOfOrder);

// Key cards. keyCard: the card windows' write, erase, day use and check-out
// ("Kartu : ... Kamar : ... Dari : ... s/d : ..."); keyCardErased: an erase
// naming the card alone; lockKey/lockDayUse: the windows without card
// numbers.
enum class KeyAction { Write, Erase, DayUse, CheckOut };
ActivityEntry keyCard(KeyAction action, const QString &card, const QString &room, const QString &from,
                      const QString &to);
ActivityEntry keyCardErased(const QString &card);
ActivityEntry lockKey(KeyAction action, const QString &room, const QString &from, const QString &to);
ActivityEntry lockDayUse(const QString &room, const QString &checkOutTime);

} // namespace activity

} // namespace core
