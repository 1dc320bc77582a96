#pragma once

#include "handoffs/lunas.h"
#include "handoffs/passmanager.h"
#include "handoffs/tagihan.h"
#include "handoffs/tagihanrutin.h"
#include "platform/money.h"
#include "records/stays.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace cashier {

// What the Cashier list hands the windows it opens for the selected stay.
// Every value is built from the stay's stored row (read again by its stay
// number), never from a grid row, so a reload between the click and the
// action cannot put one guest's header over another's folio.

// A stay with a check-out time is checked out (awaiting the night audit).
bool isCheckedOut(const records::Stay &stay);

// The balance as the list shows it: the stored amount (none as 0) rounded
// to two decimals, half away from zero.
platform::Money shownBalance(const records::Stay &stay);

// The check-out window's "Check Out" may be pressed only for a balance
// strictly between -2 and 2.
bool checkOutAllowed(platform::Money balance);

// The stay a Guest Folio shows, read by its folio number, as the window
// keeps it: the stored row and the name of its room's type (empty when the
// room or its type is missing). A folio that no stay holds gives a stay
// with only that folio number. The quoted rate, when an opener gave one,
// stands for the stored rate in the header and in "=".
struct GuestFolioStay {
    records::Stay stay;
    QString roomType;
    std::optional<platform::Money> quotedRate;

    platform::Money dailyRate() const { return quotedRate.value_or(stay.harian); }
    // The header as the boxes show it.
    QString balanceText() const;   // "0" before the first folio line
    QString checkOutTime() const;  // empty while in house
    QString checkInDate() const;   // short date form, empty when none
    QString checkOutDate() const;  // likewise
    QString dailyRateText() const; // "###,###,###,###"
    QString nightsText() const;    // empty without both dates
    std::optional<qint64> nights() const; // none without both dates
};

// Reads the stay that holds `folio`. Throws DbError.
GuestFolioStay readGuestFolioStay(const QSqlDatabase &db, const QString &folio,
                                  std::optional<platform::Money> quotedRate = std::nullopt);

// The supervisor-password window cancelling the stay's check-out.
handoffs::PassManagerSetup cancelCheckOutSetup(const records::Stay &stay);

// The check-out window of a stay in house; "Detail Invoice" shown when the
// one-pass invoice switch is on.
handoffs::lunasSetup checkOutSetup(const records::Stay &stay, bool detailInvoice);

// The stay the check-out window shows, read by its stay number; a stay
// that is gone gives an empty one (with no balance to allow a check-out).
// Throws DbError.
records::Stay readCheckOutStay(const QSqlDatabase &db, const QString &notamu);

// What the Daily Rate window shows and works on, read for its hand-off.
// In stay mode: the stay's room, guest, numbers, partner and charge-to
// target as stored; the daily total is the stay's daily rate when its folio
// lists daily charges, 0 when it has none (the window's Add continues from
// it). In reservation mode: the reservation's (or, from the Add Reservation
// window, the values its boxes hold), with the reservation number as the
// key of the lines and their stored total. A stay or reservation that is
// gone gives only its number. The room type and its rate group come from
// the room; a reservation without a room has the type "-" and no group.
struct DailyRateSubject {
    bool reservation = false;  // the lines are a reservation's ("RV")
    bool answersEntry = false; // new totals go back to the Add Reservation window
    QString room;
    QString guest;
    QString number; // the stay number, or the reservation number
    QString folio;  // the key of the lines: the folio number, or the reservation number
    QString travel;
    QString roomType;
    QString rateGroup;
    QString group; // reservation mode: the reservation's group
    QString chargeToRoom, chargeToFolio, chargeToStay; // stay mode
    platform::Money dailyTotal;
};

// Reads the subject of a Daily Rate hand-off. Throws DbError.
DailyRateSubject readDailyRateSubject(const QSqlDatabase &db, const handoffs::TagihanRutinSetup &setup);

} // namespace cashier
