#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace frontoffice {

// The texts in which the two check-ins differ: the reservation window's and
// the Booking List's.
struct CheckInTexts {
    QString noRoom;
    QString success;
};
inline const CheckInTexts WindowCheckIn{QStringLiteral(" Data Kamar Belum Diisi"), QStringLiteral("Check In Berhasil")};
inline const CheckInTexts ListCheckIn{QStringLiteral(" Data Belum di Block "), QStringLiteral(" Check In Berhasil ")};

// The numbers a completed check-in used.
struct CheckedIn {
    QString stay;  // CI number
    QString folio; // TG number
    QString room;
};

// Checks the reservation in: the right, the room, the check-in flag, the
// status, the question, the room's state, the arrival date and the daily
// charges are checked first (the messages shown on `parent`, nothing
// written); then, in one transaction, the numbers are taken, the daily
// charges move to the stay, the stay is written, the room occupied, the
// newest unapplied advance deposit credited to the folio and the
// reservation marked checked in. Any failure there rolls everything back
// with "Check In tidak berhasil ". Returns the numbers after the commit,
// nullopt when refused or failed. The caller reloads its list and then
// shows texts.success.
std::optional<CheckedIn> CheckInReservation(QWidget *parent, const QString &norsv, const CheckInTexts &texts);

} // namespace frontoffice
