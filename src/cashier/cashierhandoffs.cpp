/*
 * Turns a stored stay or reservation into what the Guest Folio, check-out, supervisor-password and
 * Daily Rate windows are given, and writes nothing. The read functions look the row up by its
 * number and fall back to a nearly empty result when it is gone, so callers get a value to show
 * rather than an error. The text methods of GuestFolioStay then format that kept row without going
 * back to the database.
 */
#include "cashier/cashierhandoffs.h"

#include "platform/dates.h"
#include "records/dailycharges.h"
#include "records/foliobalance.h"
#include "records/nightaudit.h"
#include "records/reservations.h"

namespace cashier {

using platform::Money;

namespace {

QString dateText(const QDate &date)
{
    // An empty box stands for a missing date.
    return date.isValid() ? platform::shortDateText(date) : QString();
}

} // namespace

bool isCheckedOut(const records::Stay &stay)
{
    return stay.waktuCO.isValid();
}

Money shownBalance(const records::Stay &stay)
{
    // With two decimals and halves going away from zero, 10.005 shows as 10.01 and -10.005 as
    // -10.01.
    return stay.totaltagihan.value_or(Money()).roundedAsShown();
}

bool checkOutAllowed(Money balance)
{
    return records::folioSettled(balance);
}

QString GuestFolioStay::balanceText() const
{
    // A missing amount gives a bare "0", while a stored zero goes through the standard format.
    return stay.totaltagihan ? shownBalance(stay).standard() : QStringLiteral("0");
}

QString GuestFolioStay::checkOutTime() const
{
    return stay.waktuCO.isValid() ? platform::longTimeText(stay.waktuCO) : QString();
}

QString GuestFolioStay::checkInDate() const
{
    return dateText(stay.tanggal_CI);
}

QString GuestFolioStay::checkOutDate() const
{
    return dateText(stay.Tanggal_CO);
}

QString GuestFolioStay::dailyRateText() const
{
    // The rate as the lists show it, then without decimals.
    return dailyRate().roundedAsShown().grouped();
}

std::optional<qint64> GuestFolioStay::nights() const
{
    if (!stay.tanggal_CI.isValid() || !stay.Tanggal_CO.isValid())
        return std::nullopt;
    // Signed: arrival on the 1st and departure on the 3rd give 2, the same day gives 0, and a
    // departure before the arrival gives a negative number.
    return stay.tanggal_CI.daysTo(stay.Tanggal_CO);
}

QString GuestFolioStay::nightsText() const
{
    const std::optional<qint64> n = nights();
    return n ? QString::number(*n) : QString();
}

GuestFolioStay readGuestFolioStay(const QSqlDatabase &db, const QString &folio, std::optional<Money> quotedRate)
{
    GuestFolioStay g;
    g.quotedRate = quotedRate;
    if (std::optional<records::Stay> stored = records::findStayByFolio(db, folio.trimmed())) {
        g.stay = *stored;
        g.roomType = records::roomTypeOfRoom(db, g.stay.nokamar).tipe;
    } else {
        // Keeps the requested folio number on an otherwise default stay, whose header shows a
        // balance of "0" and empty dates.
        g.stay.notagihan = folio.trimmed();
    }
    return g;
}

handoffs::PassManagerSetup cancelCheckOutSetup(const records::Stay &stay)
{
    handoffs::PassManagerSetup s;
    s.action = handoffs::PassManagerSetup::Action::CancelCheckOut;
    s.room = stay.nokamar;
    s.stay = stay.notamu;
    s.folio = stay.notagihan;
    return s;
}

handoffs::lunasSetup checkOutSetup(const records::Stay &stay, bool detailInvoice)
{
    return handoffs::lunasSetup{stay.notamu, detailInvoice};
}

records::Stay readCheckOutStay(const QSqlDatabase &db, const QString &notamu)
{
    return records::findStay(db, notamu.trimmed()).value_or(records::Stay{});
}

DailyRateSubject readDailyRateSubject(const QSqlDatabase &db, const handoffs::TagihanRutinSetup &setup)
{
    DailyRateSubject s;
    s.number = setup.number.trimmed();
    // Set before any lookup, so a stay that is gone returns with its number in both fields. A
    // reservation keeps this value, as its lines are keyed by the reservation number.
    s.folio = s.number;
    if (setup.of == handoffs::TagihanRutinSetup::Of::Stay) {
        const std::optional<records::Stay> stay = records::findStay(db, s.number);
        if (!stay)
            return s;
        s.room = stay->nokamar;
        s.guest = stay->nama;
        // Replaces the stay number as the key of the lines, and must be set before the daily
        // charges are looked up by it below.
        s.folio = stay->notagihan.trimmed();
        s.travel = stay->idtravel;
        s.chargeToRoom = stay->tagihkekam;
        s.chargeToFolio = stay->tagihke;
        s.chargeToStay = stay->tagihtamu;
        const records::RoomTypeOfRoom type = records::roomTypeOfRoom(db, stay->nokamar);
        s.roomType = type.tipe;
        s.rateGroup = type.group;
        // The rate as the lists show it (two decimals).
        s.dailyTotal = records::hasDailyCharges(db, s.folio) ? stay->harian.roundedAsShown() : Money();
        return s;
    }
    s.reservation = true;
    // The Add Reservation window's values win over a stored reservation, which is then not read at
    // all.
    if (setup.entry) {
        s.answersEntry = true;
        s.room = setup.entry->room;
        s.guest = setup.entry->guest;
        s.travel = setup.entry->travel;
        s.group = setup.entry->group;
    } else if (const std::optional<records::Reservation> r = records::findReservation(db, s.number)) {
        s.room = r->nokamar;
        s.guest = r->nama;
        s.travel = r->idtravel;
        s.group = r->Grup;
    }
    // Without a room there is no type, and no group to choose rates by.
    const QString room = s.room.trimmed();
    // A reservation that was not found also ends here, since its room is still empty.
    if (room.isEmpty() || room == QLatin1String("-")) {
        s.roomType = QStringLiteral("-");
    } else {
        const records::RoomTypeOfRoom type = records::roomTypeOfRoom(db, room);
        s.roomType = type.tipe;
        s.rateGroup = type.group;
    }
    // Added up from the stored lines, unlike stay mode, which takes the stay's own daily rate once
    // its folio has daily charges.
    s.dailyTotal = records::DailyChargeTotal(db, s.folio);
    return s;
}

} // namespace cashier
