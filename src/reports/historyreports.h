#pragma once

// The history reports over a period: the builders behind the "Tampilkan"
// buttons of the date-range dialog (Flaporan1) and the date-and-cashier
// dialog (Flaporan2). Each reads the history tables with the period's days
// bound as dates (both inclusive; an inverted period selects nothing) and
// hands its layout rows whose dates are in the short date form and whose
// amounts are exact.

#include "platform/report.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QProgressBar;
class QWidget;

namespace reports {

// A dialog's period: the pickers' dates, which the queries use, and the
// texts the dialog shows, which the page header prints unchanged.
struct Period {
    QDate from, to;
    QString fromText, toText;
};

// The grouped reports of the date-range dialog.
enum class DateRangeReport {
    Feedback,             // d3: stays checked out with a feedback, per check-out date (lapFeed)
    BillsPerTravelAgent,  // b14: charge lines per travel agent of the stay (LapTagihanKamHisPerTA)
    Bills,                // b6: charge lines per revenue account (LapTagihanKamHis)
    ReservationsByStatus, // a7: archived reservations arriving, per status (LapReservasiHisSta)
    GuestsByCheckOut,     // a8: checked-out guests' details, per check-out date (LapTamuHis)
    Cash,                 // b7: payment lines per account, signs turned (LaporanKasHis)
};

// The rows of one history query with its values bound: dates in the short
// date form, amounts as exact Money, grouped on `by` (groups in the order
// of their first row). Throws DbError.
platform::ReportRows historyRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                 const QStringList &by);

// Label2 := the hotel's name, the logo by the hotel logo rule (none when its
// file does not load), Label33 and Label34 := the period's texts. A failed
// read passes over.
void stampHistory(const QSqlDatabase &db, platform::Report &report, const Period &period);

// The report over the period, stamped. A failing query passes over: the
// report has no rows. Never throws DbError.
platform::Report dateRangeReport(const QSqlDatabase &db, DateRangeReport which, const Period &period);

// Builds it and opens its preview; a failure that is no database read is
// reported the standard way. True when the preview opened.
bool PrintDateRangeReport(QWidget *window, DateRangeReport which, const Period &period);

// b11, transactions per revenue account. Without a line in the period:
// " Tidak ada data..." and nothing changes. Otherwise the lines go into the
// work table all or nothing (P1 counting, hidden afterwards) and
// LapTransPerPos previews them grouped by account, with the period's sums in
// the report footer. A failure says " Preview gagal, Kode : Temporary
// Report " and opens no preview. True when the preview opened.
bool PrintTransactionsPerAccount(QWidget *window, QProgressBar *P1, const Period &period);

} // namespace reports
