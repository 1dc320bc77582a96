#pragma once

#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportlayout.h"
#include "setup/hotelidentity.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace frontoffice {

namespace layouts {

// The guest registration form ("Registration Form"): one page whose page
// header holds the whole form, every value label empty, and a report footer
// with the print date and time, the printed-by name and the signature
// places. Label15 (the standing note) wraps and grows downwards.
platform::ReportLayout ReservationForm();

} // namespace layouts

struct RegistrationFormInput {
    QString norsv;                             // the reservation the window is on
    platform::Money dailyRate;                 // the total of its daily charges
    std::optional<setup::HotelIdentity> hotel; // read when the window opened
    QString userName;
};

// The registration form of the reservation, filled and ready to show, or
// nullopt when there is no such reservation. A missing room, room type,
// setting or logo file leaves its place empty. Writes nothing. Throws
// DbError.
std::optional<platform::Report> registrationForm(const QSqlDatabase &db, const RegistrationFormInput &input);

} // namespace frontoffice
