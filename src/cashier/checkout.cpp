/*
 * Looks a stay up by its folio number and, when it may leave, writes the departure to the stay,
 * its room and its charges in one transaction. The tests come before the first write and return or
 * throw, so a refusal leaves with nothing changed. The writes use the room and folio of the stay
 * just read, not the caller's text, and the commit comes last.
 */
#include "cashier/checkout.h"

#include "core/activitylog.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/stalerow.h"
#include "records/foliobalance.h"
#include "records/stays.h"

namespace cashier {

using platform::Money;

namespace {

// A missing balance is judged as a default Money, so the caller needs no case of its own for it.
bool settled(const std::optional<Money> &balance)
{
    return records::folioSettled(balance.value_or(Money()));
}

} // namespace

std::optional<QDate> bookedDeparture(const QSqlDatabase &db, const QString &folio)
{
    const std::optional<records::Stay> stay = records::findStayByFolio(db, folio.trimmed());
    if (!stay)
        return std::nullopt;
    // A stay that is found but has no valid departure date gives an invalid QDate here; nullopt is
    // kept for no stay at all.
    return stay->Tanggal_CO;
}

CheckOutOutcome checkOutGuest(const QSqlDatabase &db, const core::Actor &actor, const CheckOut &c)
{
    platform::Transaction t(db);
    const std::optional<records::Stay> stay = records::findStayByFolio(db, c.folio.trimmed());
    if (!stay)
        return CheckOutOutcome::StayNotFound;
    if (stay->status != records::InHouse)
        return CheckOutOutcome::NotInHouse;
    if (!settled(stay->totaltagihan))
        return CheckOutOutcome::BalanceNotZero;
    // The room written is the stay's room as stored now; a stay moved to
    // another room since the window showed it is checked out from a window
    // opened again, never from this one.
    const QString room = stay->nokamar.trimmed();
    if (room.compare(c.room.trimmed(), Qt::CaseInsensitive) != 0)
        throw platform::ChangedElsewhere("stay");

    const QString folio = stay->notagihan;
    platform::execSql(db,
                      QStringLiteral("UPDATE tamu SET status = ?, waktuCO = ?, Tanggal_CO = ?, feedback = ? "
                                     "WHERE id = ?"),
                      {records::CheckedOut, platform::sqlTime(c.time), platform::sqlDate(c.date), c.feedback,
                       stay->id});
    platform::execSql(db, QStringLiteral("UPDATE kamar SET Status = 'VD' WHERE nomor = ?"), {room});
    platform::execSql(db, QStringLiteral("UPDATE tagihanharian SET Status = 'CO' WHERE notagihan = ?"), {folio});
    platform::execSql(db, QStringLiteral("UPDATE tagihan SET co = 'Y' WHERE notagihan = ?"), {folio});
    // The stay was read before the UPDATE, so it still holds the booked date: with today the 10th,
    // a booking to the 12th is logged and one to the 10th is not.
    if (stay->Tanggal_CO.isValid() && stay->Tanggal_CO > c.today)
        core::AppendActivityLog(db, actor,
                                core::activity::earlyCheckOut(room,
                                                              platform::shortDateText(stay->Tanggal_CO),
                                                              platform::shortDateText(c.today)));
    t.commit();
    return CheckOutOutcome::Done;
}

} // namespace cashier
