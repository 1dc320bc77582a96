#pragma once

// Reservations for the front-office tests, written through the records.

#include "records/reservations.h"
#include "support/fixture.h"

#include <QDate>
#include <QString>

#include <optional>

namespace bookings {

// A reservation arriving on the day of March 2024, with the status, check-in
// flag and pax given; the rest as the entry window leaves it.
inline records::Reservation booking(const char *norsv, const char *nama, int marchDay,
                                    const char *status = "Confirmed", std::optional<int> pax = 1,
                                    const char *statusCi = "N")
{
    records::Reservation r;
    r.norsv = QString::fromLatin1(norsv);
    r.nama = QString::fromLatin1(nama);
    r.tanggal_rs = QDate(2024, 3, 1);
    r.tanggal_CI = QDate(2024, 3, marchDay);
    r.Tanggal_CO = r.tanggal_CI.addDays(2);
    r.lama = 2;
    r.Status = QString::fromLatin1(status);
    r.pax = pax;
    r.Status_CI = QString::fromLatin1(statusCi);
    return r;
}

} // namespace bookings
