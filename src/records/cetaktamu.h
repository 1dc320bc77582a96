#pragma once

#include "core/reportwork.h"
#include "platform/reportlayout.h"
#include "platform/rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace records {

namespace layouts {

// "Cetak Daftar tamu": a list of stays, one line each. The rows are the
// report work table with n1 the running number, T1 room, T2 note, T3 name,
// T4 check-in date, T5 expected check-out date, T6 persons, T7
// citizenship, T8 check-in time, T9 status and T10 the length of stay.
// The caller sets, by name: Label2 (hotel name), Label11 and Label12 (the
// filter line), Label29 and Label31 (rooms and persons in house, in the
// report footer), and may load the logo into Image1.
platform::ReportLayout CetakTamu1();

} // namespace layouts

// The length of stay as the lists show it: the days from check-in to today,
// "/", the booked nights ("2/3"; "0/3" on the day of arrival). A check-in
// date that does not read counts 0 days; no nights leaves the part after
// the "/" empty.
QString lengthOfStay(const QVariant &checkIn, const QVariant &nights, const QDate &today);

// The work rows of CetakTamu1 for stays read whole from tamu (columns found
// by name), in the order given, and what its footer counts: the stays whose
// status is exactly "CI" and their persons (checked-out stays are listed but
// not counted; a missing pax counts 0). Dates print in the short date form,
// the check-in time as stored.
struct GuestListRows {
    QList<core::ReportWorkRow> rows;
    int rooms = 0;
    qint64 pax = 0;
};
GuestListRows guestListRows(const platform::Rows &stays, const QDate &today);

} // namespace records
