#pragma once

// The history reports over a period: the builders behind the "Tampilkan"
// buttons of the date-range dialog (Flaporan1) and the date-and-cashier
// dialog (Flaporan2). Each reads the history tables with the period's days
// bound as dates (both inclusive; an inverted period selects nothing) and
// hands its layout rows whose dates are in the short date form and whose
// amounts are exact.

#include "platform/report.h"
#include "platform/reportsource.h"
#include "platform/steppedreader.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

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
    // a2 to a6: archived reservations arriving in the period, any status, by
    // arrival and ID, grouped by one column.
    ReservationsByArrival,     // a2: tanggal_CI (LapReservasiHis)
    ReservationsBySegment,     // a3: segmen (LapReservasihisSg)
    ReservationsByCity,        // a4: kota (LapReservasiHisKota)
    ReservationsByNationality, // a5: warga (LapReservasiHisNat)
    ReservationsByTravelAgent, // a6: namatravel (LapReservasiHisTrav)
    RoomBills, // b10: the bill lines of stays checked out in the period, one group per stay (HisTagKamar)
};

// The rows of one history query, read in short steps in the query's order:
// dates in the short date form, amounts as exact Money, grouped on `by`
// (groups in the order of their first row). With `only`, the rows keep just
// those columns (and `by`'s): a report over a year's archive keeps what it
// prints. With `printOrder` (expressions of the query's tables), the rows
// are put in that order before they are grouped, rows of equal keys in the
// order read. Throws DbError.
platform::ReportRows historyRows(const QSqlDatabase &db, platform::SteppedQuery query, const QStringList &by,
                                 const QStringList &only = {}, const QStringList &printOrder = {});

// A report grouped by one column of the one table it reads, as
// historyRows() groups it (groups in the order of their first rows, each
// group's rows in the read order), read in two phases that never hold the
// rows: first the groups, each found by a seek or two in `index`, which
// leads (after the columns `narrow` fixes) with the column compared exactly
// (COLLATE BINARY) and goes on with the order keys; then group after group,
// each group's rows in short steps over the same index.
struct GroupedRead {
    QString table;  // the one table read
    QString column; // the grouping column
    QString index;
    // A condition on the index's columns ahead of the group column, which
    // every row of the report meets (with its values), or empty: only the
    // values among these rows are looked at.
    QString narrow;
    QVariantList narrowValues;
    // When given, only the values from it on are looked at (with `narrow`
    // bounding them above: the group column is the period's). The seeks go
    // from value to value only when no other lower bound is in `narrow`.
    QVariant lowest;
    // The columns, the report's filter with its values, and the order of
    // a group's rows, whose last key is the table's rowid. `from` is unused.
    platform::SteppedQuery rows;
};

// The read as a report's source of one part per group, rows shaped as
// historyRows() shapes them (keeping `only`'s columns and the group's when
// given). Finds the groups now; throws DbError.
std::shared_ptr<const platform::ReportSource> groupedSource(const QSqlDatabase &db, const GroupedRead &read,
                                                            const QStringList &only = {},
                                                            int stepRows = platform::SteppedReader::DefaultStep,
                                                            int batch = 256);

// Label2 := the hotel's name, the logo by the hotel logo rule (none when its
// file does not load), Label33 and Label34 := the period's texts. A failed
// read passes over.
void stampHistory(const QSqlDatabase &db, platform::Report &report, const Period &period);

// The report over the period, stamped (a failed read of the page header
// passes over). Throws platform::ScratchFileError (platform/reportspool.h),
// whose text says why, when a scratch file cannot be made or attached, and
// DbError when its rows cannot be read (a busy, damaged or missing file, a
// table gone): never a report without rows for a period that had some.
platform::Report dateRangeReport(const QSqlDatabase &db, DateRangeReport which, const Period &period);

// Builds it and opens its preview (platform::runSourceReport): a failure
// opens no preview and says why. True when the preview opened.
bool PrintDateRangeReport(QWidget *window, DateRangeReport which, const Period &period);

// b11, transactions per revenue account. Without a line in the period:
// " Tidak ada data..." and nothing changes. Otherwise LapTransPerPos
// previews the lines (transactionLines(); P1 counting the payment flags
// whose accounts are looked for, hidden afterwards) grouped by account,
// with the period's sums in the report footer. A failure says " Preview
// gagal, Kode : Temporary Report " and opens no preview. True when the
// preview opened.
bool PrintTransactionsPerAccount(QWidget *window, QProgressBar *P1, const Period &period);

// The lines a statement of a copy into a report's scratch file takes from
// the hotel file, from an index alone: whole days of about this many (a few
// milliseconds, so another desk's commit waits for no more even where the
// disk is slow).
inline constexpr int LinesCopiedAStatement = 10000;

// An account's lines in a period up to this many are put in print order in
// a scratch file of the report's own (counted by one statement of at most
// one more index entry); more are read in that order through an index, in
// steps (the account's lines outside the period passed over there cost
// less than copying and sorting the period's first).
inline constexpr int LinesSortedInScratch = 10000;
// Over a short period a smaller account is read in place too: its bounds
// cost a few seeks a day, less than copying and sorting this many lines a
// day of the period.
inline constexpr int LinesADaySortedInScratch = 64;
// The lines of an account in `period` up to which the report sorts them in
// its scratch file: LinesADaySortedInScratch a day of the period, at most
// LinesSortedInScratch.
int linesSortedInScratch(const Period &period);

// b11's rows as a source, in print order with their running numbers: an
// account (one stored value, no other equal to it without regard to case)
// with more than `sortedUpTo` lines in the period, each with a bill
// number, read through the index of the lines by account and bill number
// (between the first and last bill numbers of its lines in the period) as
// the report is read, the other
// accounts copied into a scratch file (thrown as platform::ScratchFileError when it cannot be
// made) as the reading comes to them. Null when the period has no line.
// Throws DbError.
std::shared_ptr<const platform::ReportSource> transactionLines(const QSqlDatabase &db, const Period &period,
                                                               int sortedUpTo = LinesSortedInScratch);

// --- the date-and-cashier dialog ------------------------------------------

// A user of the program as the dialog lists it.
struct Cashier {
    QString name, id;
};

// Every user, in table order. Throws DbError.
QList<Cashier> cashiers(const QSqlDatabase &db);

// The entries of the index of the stays by group a step of
// checkedOutGroups() reads: index entries alone, a few milliseconds.
inline constexpr int GroupStaysAStep = 10000;

// The distinct groups of the stays checked out in the period, in order of
// their first stay; no empty group. A statement reads up to `stepEntries`
// of a group's index entries. Throws DbError.
QStringList checkedOutGroups(const QSqlDatabase &db, const Period &period, int stepEntries = GroupStaysAStep);

enum class CashierReport {
    Bills, // b8: the cashier's charge lines without package lines (LapTagihanKamHis)
    Cash,  // b9: the cashier's payment lines, signs turned (LaporanKasHis)
};

// One cashier's lines (those whose kasir is the cashier's id) over the
// period, grouped per account, with "KASIR"/"Kasir" and the cashier's name
// in the page header. Throws as dateRangeReport() does; the print says a
// failure as PrintDateRangeReport() does.
platform::Report cashierReport(const QSqlDatabase &db, CashierReport which, const Period &period,
                               const Cashier &cashier);
bool PrintCashierReport(QWidget *window, CashierReport which, const Period &period, const Cashier &cashier);

// b12: the room-bill history (as b10) of the stays of one group checked
// out in the period, with "Group" and the group's name in the page header.
// Throws as dateRangeReport() does; the print says a failure as
// PrintDateRangeReport() does.
platform::Report groupBillsReport(const QSqlDatabase &db, const Period &period, const QString &group);
bool PrintGroupBills(QWidget *window, const Period &period, const QString &group);

} // namespace reports
