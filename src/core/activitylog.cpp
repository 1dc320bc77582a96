/*
 * Writes activity rows to two log tables and moves the temporary one into the permanent one. Both
 * append functions go through one shared insert, while the archive reads the temporary rows into
 * memory, inserts them one by one and then deletes them, inside a single transaction. The rest is
 * pure text building: small functions join fixed labels and the caller's values into an entry
 * without touching the database. A caller therefore builds an entry first and passes it to an
 * append function with the acting user.
 */
#include "core/activitylog.h"

#include "platform/database.h"
#include "platform/dates.h"

#include <QVariantList>

#include <vector>

namespace core {

namespace {

void appendTo(const QSqlDatabase &db, const QString &table, const Actor &actor, const ActivityEntry &entry)
{
    // The clock is read once so that date and time belong to the same instant. Two readings around
    // midnight could store the old date with a time of 00:00:00.
    const QDateTime now = platform::Clock::now();
    // The table name is put in by arg() because a placeholder cannot stand for an identifier; it
    // comes only from the two literals below. The values are bound, so quotes in a name or
    // description need no escaping.
    platform::execSql(db,
        QStringLiteral("INSERT INTO %1 (tanggal, jam, \"user\", modul, submodul, keterangan) "
                       "VALUES (?, ?, ?, ?, ?, ?)").arg(table),
        {platform::sqlDate(now.date()), platform::sqlTime(now.time()), actor.name,
         entry.modul, entry.submodul, entry.keterangan});
}

} // namespace

void AppendActivityLog(const QSqlDatabase &db, const Actor &actor, const ActivityEntry &entry)
{
    appendTo(db, QStringLiteral("LogActivity_temp"), actor, entry);
}

// The row takes its place in the permanent log at once, so it comes before temporary rows that
// were written earlier but archived later.
void AppendPermanentActivityLog(const QSqlDatabase &db, const Actor &actor, const ActivityEntry &entry)
{
    appendTo(db, QStringLiteral("LogActivity"), actor, entry);
}

int ArchiveActivityLog(const QSqlDatabase &db, const ArchiveProgress &progress)
{
    platform::Transaction tx(db);

    // The rows present now are the ones moved, and the delete is bounded
    // the same way, so it never removes a row that was not copied.
    const QVariant last = platform::scalarSql(db, QStringLiteral("SELECT MAX(urut) FROM LogActivity_temp"));
    // MAX over an empty table still yields one row, holding NULL. Returning here, before Finish
    // exists, is what keeps an empty log from calling any progress function.
    if (last.isNull())
        return 0;

    // The rows are held in memory so that their number is known before the first insert. The inner
    // block ends the reading statement before the tables are changed.
    std::vector<QVariantList> rows;
    {
        platform::Sql q(db, QStringLiteral("SELECT tanggal, jam, \"user\", modul, submodul, keterangan "
                                           "FROM LogActivity_temp WHERE urut <= ? ORDER BY urut"));
        q.bind(last).exec();
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < 6; ++c)
                row << q.value(c);
            rows.push_back(row);
        }
    }

    // Calls finished on every way out from here, exceptions included. It is declared after tx and
    // so destroyed first: after a failure, finished runs while the transaction object still
    // exists. The function must not throw, since a destructor is noexcept by default.
    struct Finish {
        const ArchiveProgress &p;
        ~Finish()
        {
            if (p.finished)
                p.finished();
        }
    } finish{progress};
    if (progress.started)
        progress.started(int(rows.size()));

    platform::Sql insert(db, QStringLiteral("INSERT INTO LogActivity (tanggal, jam, \"user\", modul, submodul, "
                                            "keterangan) VALUES (?, ?, ?, ?, ?, ?)"));
    int copied = 0;
    // Each row holds six values in the order of the SELECT, which must match the columns and six
    // placeholders of the insert.
    for (const QVariantList &row : rows) {
        for (const QVariant &v : row)
            insert.bind(v);
        insert.exec();
        // copied rises only when a callback is set, so the result is taken from rows.size()
        // instead.
        if (progress.advanced)
            progress.advanced(++copied);
    }
    // With urut values 5, 6 and 9, last is 9: three rows are copied, the same three deleted, and 3
    // is returned.
    platform::execSql(db, QStringLiteral("DELETE FROM LogActivity_temp WHERE urut <= ?"), {last});
    tx.commit();
    return int(rows.size());
}

namespace activity {

namespace {
// The braces fill ActivityEntry by position. All three fields are strings, so reordering them in
// the struct would swap texts without a compile error.
ActivityEntry entry(const QString &modul, const QString &submodul, const QString &keterangan)
{
    return {modul, submodul, keterangan};
}
} // namespace

// The label here is "RSV No : ", while the other reservation texts use "Rsv No : "; a
// case-sensitive search of the log must allow for both.
ActivityEntry roomBlocked(const QString &reservation, const QString &room)
{
    return entry(Reservasi, BlockKamar, QStringLiteral("RSV No : ") + reservation + QStringLiteral(" Block : ") + room);
}

ActivityEntry roomUnblocked(const QString &reservation, const QString &room)
{
    return entry(Reservasi, UnBlockKamar,
                 QStringLiteral("Rsv No : ") + reservation + QStringLiteral(" Un Block : ") + room);
}

ActivityEntry reservationUpdated(const QString &reservation, const QString &guestName)
{
    return entry(Reservasi, UpdateData, QStringLiteral("Rsv No : ") + reservation + QStringLiteral(" Nama : ") + guestName);
}

ActivityEntry depositAppliedAtCheckIn(const QString &deposit, const QString &folio)
{
    return entry(Reservasi, AdvanceDeposit, QStringLiteral("Apply Deposit No: ") + deposit + QStringLiteral(" Ke : ") + folio);
}

ActivityEntry depositChanged(DepositChange change, const QString &deposit, const QString &reservation)
{
    // The label stays empty for a value outside the enumeration. Edit with deposit 7 and
    // reservation 12 gives "Edit Deposit No: 7 No Rsv: 12".
    QString label;
    switch (change) {
    case DepositChange::New: label = QStringLiteral("Adv Deposit baru No: "); break;
    case DepositChange::Edit: label = QStringLiteral("Edit Deposit No: "); break;
    case DepositChange::Delete: label = QStringLiteral("Hapus Deposit No: "); break;
    }
    return entry(Reservasi, AdvanceDeposit, label + deposit + QStringLiteral(" No Rsv: ") + reservation);
}

ActivityEntry stayUpdated(const QString &stay, const QString &room)
{
    return entry(Reception, UpdateData, QStringLiteral("No Tamu : ") + stay + QStringLiteral(" Kamar : ") + room);
}

// The flag selects only the submodul; the two dates are not compared, so the caller must set it to
// match them.
ActivityEntry stayExtended(bool earlier, const QString &room, const QString &from, const QString &to)
{
    return entry(Reception, earlier ? EarlyCO : Extend,
                 QStringLiteral("Kamar : ") + room + QStringLiteral(" Dari : ") + from + QStringLiteral(" Ke : ") + to);
}

ActivityEntry earlyCheckOut(const QString &room, const QString &planned, const QString &today)
{
    return entry(Reception, EarlyCheckOut,
                 QStringLiteral("Kamar : ") + room + QStringLiteral(" Dari : ") + planned + QStringLiteral(" Ke : ") + today);
}

ActivityEntry roomMoved(const QString &stay, const QString &oldRoom, const QString &newRoom)
{
    return entry(Reception, PindahKamar,
                 QStringLiteral("No : ") + stay + QStringLiteral(" Kamar : ") + oldRoom + QStringLiteral(" Ke : ") + newRoom);
}

ActivityEntry dailyChargesRouted(const QString &room, const QString &receivingFolio)
{
    return entry(Reception, PindahTagRutin,
                 QStringLiteral(" Kamar : ") + room + QStringLiteral(" ditagihkan ke ") + receivingFolio);
}

ActivityEntry folioRecalculated(const QString &folio, const QString &stay)
{
    return entry(Kasir, HitungUlang,
                 QStringLiteral("No Tagihan: ") + folio + QStringLiteral(" No Tamu : ") + stay + QStringLiteral(" "));
}

ActivityEntry allFoliosRecalculated()
{
    return entry(Kasir, HitungUlang, QStringLiteral("Hitung Ulang Semua"));
}

ActivityEntry allDailyChargesRecalculated()
{
    return entry(Kasir, HitungUlang, QStringLiteral("Hitung Ulang Tag Rutin Semua"));
}

ActivityEntry splitBillPrinted(const QString &folio, const QString &stay)
{
    return entry(Kasir, CetakSplitBill,
                 QStringLiteral("No Tagihan: ") + folio + QStringLiteral(" No Tamu : ") + stay + QStringLiteral(" "));
}

ActivityEntry checkOutCancelled(const QString &room, const QString &stay)
{
    return entry(Kasir, CancelCO, QStringLiteral(" Kamar : ") + room + QStringLiteral(" No : ") + stay);
}

// The text equals that of depositAppliedAtCheckIn; only modul tells the two apart.
ActivityEntry depositAppliedToFolio(const QString &deposit, const QString &folio)
{
    return entry(Kasir, AdvanceDeposit, QStringLiteral("Apply Deposit No: ") + deposit + QStringLiteral(" Ke : ") + folio);
}

ActivityEntry depositAppliedToNonStay(const QString &deposit)
{
    return entry(Kasir, AdvanceDeposit, QStringLiteral("Apply Deposit No: ") + deposit + QStringLiteral(" Tamu Non Stay "));
}

ActivityEntry depositUnappliedFromNonStay(const QString &deposit)
{
    return entry(Kasir, AdvanceDeposit,
                 QStringLiteral("Undo Apply Deposit No: ") + deposit + QStringLiteral(" Tamu Non Stay "));
}

ActivityEntry nonStayFolioPrinted(const QString &folio, const QString &name, const QString &description)
{
    return entry(Kasir, CetakTagNonStay,
                 QStringLiteral("No : ") + folio + QStringLiteral(" Nama : ") + name + QStringLiteral(" Ket : ")
                     + description);
}

// Room 101 out of order gives " Kamar : 101 Status OOO ", with the outer spaces stored.
ActivityEntry roomStatusChanged(const QString &room, bool outOfOrder)
{
    return entry(HouseKeeping, StatusKamar,
                 QStringLiteral(" Kamar : ") + room
                     + (outOfOrder ? QStringLiteral(" Status OOO ") : QStringLiteral(" Status ENR ")));
}

namespace {
// The reference is valid because it names a namespace-level constant. The unqualified DayUse and
// CheckOut are those strings, not the scoped enumerators.
const QString &keySubmodul(KeyAction action)
{
    switch (action) {
    case KeyAction::Write: return TulisData;
    case KeyAction::Erase: return HapusData;
    case KeyAction::DayUse: return DayUse;
    case KeyAction::CheckOut: return CheckOut;
    }
    return TulisData;
}

QString roomPeriod(const QString &room, const QString &from, const QString &to)
{
    return QStringLiteral("Kamar : ") + room + QStringLiteral(" Dari : ") + from + QStringLiteral(" s/d : ") + to;
}
} // namespace

// Write with card 5, room 101, from 1/2 to 3/2 gives "Kartu : 5 Kamar : 101 Dari : 1/2 s/d : 3/2"
// under "Tulis Data".
ActivityEntry keyCard(KeyAction action, const QString &card, const QString &room, const QString &from,
                      const QString &to)
{
    return entry(Kunci, keySubmodul(action), QStringLiteral("Kartu : ") + card + QLatin1Char(' ') + roomPeriod(room, from, to));
}

ActivityEntry keyCardErased(const QString &card)
{
    return entry(Kunci, HapusData, QStringLiteral("Kartu : ") + card);
}

ActivityEntry lockKey(KeyAction action, const QString &room, const QString &from, const QString &to)
{
    return entry(Kunci, keySubmodul(action), roomPeriod(room, from, to));
}

// Shares its submodul with lockKey for DayUse, but records a check-out time in place of the
// period.
ActivityEntry lockDayUse(const QString &room, const QString &checkOutTime)
{
    return entry(Kunci, DayUse, QStringLiteral("Kamar : ") + room + QStringLiteral(" C/O : ") + checkOutTime);
}

} // namespace activity

} // namespace core
