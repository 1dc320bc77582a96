#pragma once

#include "platform/money.h"
#include "platform/report.h"

#include <QSqlDatabase>
#include <QString>

namespace audit {

// The room-bill check of the night audit: whether every in-house stay's
// routine daily charges can be posted.
struct RoomBillCheck {
    enum Outcome {
        Clean,          // every stay passes
        NoGuests,       // no stay in house
        WrongChargeTo,  // `room` sends its charges to no in-house stay's folio
        NoDailyCharges, // `room`'s folio has no routine daily charge
    } outcome = Clean;
    QString room;
};

// Checks the stays in house: first, in room order, that each one's tagihke
// names the folio of an in-house stay (an empty one never does); then, in
// folio order, that each folio has a daily charge. Only the first fault is
// given. Reads only. Throws DbError.
RoomBillCheck checkRoomBills(const QSqlDatabase &db);

// RekapEOD on those rows, headed with the hotel's name, the user and the
// last close, and the logo under the shared rule. Throws DbError.
platform::Report roomBillRecap(const QSqlDatabase &db, const QString &user, const QString &closeDate,
                               const QString &closeTime);

// The day's open folio lines as the today's-bill preview sums them.
struct TodaysBills {
    int lines = 0;
    platform::Money amount, tax, service, total;
    platform::Money payments; // total of the lines whose kas is "Y"
    platform::Money charges;  // total of every other line
};

// Empties the report work table and fills it, all or nothing, with one row
// per folio line not yet audited (eod 'N'), package lines left out, by dept
// then nobill: T1 nobill, T2 notagihan, T3 dept, T4 keterangan, T5 and T6
// the keterangan and deskripsi of the line's posting code (empty without
// one), T9 kas, T10 the date as a short date, n1 the position from 1, n2 to
// n5 jumlah, tax, service, total. Returns the exact totals. Throws DbError
// with the table as it was.
TodaysBills fillTodaysBills(const QSqlDatabase &db);

// rekapExport on the work table, titled "Closing End Of Day (EOD)", with
// the last close, the totals and the logo under the shared rule. Throws
// DbError or ReportError.
platform::Report todaysBillRecap(const QSqlDatabase &db, const TodaysBills &totals, const QString &closeDate,
                                 const QString &closeTime);

} // namespace audit
