#pragma once

#include "core/actor.h"
#include "platform/money.h"
#include "platform/rows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace records {

// Statuses of a routine daily charge (tagihanharian.Status).
inline const QString DailyReserved = QStringLiteral("RV");  // a reservation's line, not yet checked in
inline const QString DailyInHouse = QStringLiteral("CI");   // posted by every night audit

// KodePak of a package line (and of a single line copied to a group).
inline const QString NoPackageCode = QStringLiteral("-");

// The columns of tagihanharian in the table's stored order. The Daily Rate
// list shows them in this order and reads them by position (DailyCol).
const QStringList &dailyChargeColumns();

// The same columns as a select list: "ID, notagihan, ..., KodePak".
const QString &dailyChargeColumnList();

namespace DailyCol {
inline constexpr int ID = 0;
inline constexpr int notagihan = 1;
inline constexpr int NoBill = 2;
inline constexpr int notamu = 3;
inline constexpr int dept = 4;
inline constexpr int jumlah = 5;
inline constexpr int tax = 6;
inline constexpr int service = 7;
inline constexpr int TOTAL = 8;
inline constexpr int keterangan = 9;
inline constexpr int kasir = 10;
inline constexpr int Status = 11;
inline constexpr int paket = 12;
inline constexpr int qty = 13;
inline constexpr int KodePak = 14;
} // namespace DailyCol

// One row of tagihanharian: a charge the night audit posts every night the
// stay lasts. Amounts are signed as stored.
struct DailyCharge {
    enum class Kind { Single, Package, Component };

    qint64 ID = 0;     // given by the database
    QString notagihan; // the stay's folio number, or the reservation number
    QString NoBill;    // the line's RT number; "PACK" on a component line
    QString notamu;    // the stay number, or the reservation number
    QString dept;      // posting code
    platform::Money jumlah;
    platform::Money tax;
    platform::Money service;
    platform::Money TOTAL;
    QString keterangan;
    QString kasir;
    QString Status;
    QString paket;   // "PACK" on a package line; on a component its package line's NoBill
    std::optional<int> qty;
    QString KodePak; // "-" on a package line; on a component its package's code

    Kind kind() const;
};

// The lines left in a query whose select list names the columns of
// dailyChargeColumnList(), in the query's order; reads the query to its end.
QList<DailyCharge> dailyChargesOf(platform::Sql &q);

// The line a list row holds: its values in dailyChargeColumns() order (a row
// of dailyChargeGridRows as the Daily Rate list keeps it). A missing value
// reads as empty.
DailyCharge dailyChargeOf(const QVariantList &values);

// Writes the line as a new row (every column but ID) and returns its ID.
// Throws DbError.
qint64 addDailyCharge(const QSqlDatabase &db, const DailyCharge &line);

// The folio's (or reservation's) lines as the Daily Rate list shows them:
// components left out, newest first, every stored column in order. Throws
// DbError.
platform::Rows dailyChargeGridRows(const QSqlDatabase &db, const QString &notagihan);

// The daily total of a stay or a reservation: the sum of TOTAL over the
// tagihanharian lines whose notagihan is the folio (a reservation's number
// before check-in) and whose NoBill is not "PACK", that is its single and
// package lines without their components. The one rule for tamu.harian and
// every daily total a window shows. 0 when the folio has no line. Throws
// DbError.
platform::Money DailyChargeTotal(const QSqlDatabase &db, const QString &folio);

// The stay whose folio is `folio` gets DailyChargeTotal(folio) as its
// harian; a folio of no stay (a reservation's number) changes nothing.
// Returns the total. Throws DbError.
platform::Money setDailyRateOfFolio(const QSqlDatabase &db, const QString &folio);

// The lines a Daily Rate window lists: a stay's folio, or a reservation's
// lines before check-in (folio and stay both the reservation number).
struct DailyRateLines {
    bool reservation = false;
    QString folio; // tagihanharian.notagihan
    QString stay;  // tamu.notamu
    // Reservation mode only: the lines may be those of a reservation not
    // stored yet (the Add Reservation window hands its number over before
    // it saves), so a number no reservation has is no reservation gone.
    bool mayBeUnsaved = false;
};

// The check every write of a Daily Rate window's lines makes inside its
// transaction, before it writes (AddDailyCharge, a line's deletion, a
// package's quantity): a reservation's lines (lines.folio its number) only
// while the reservation takes daily charges
// (Reservation::takesDailyCharges), a stay's lines only while the stay
// holding lines.folio is in house (inHouseStayByFolio). False when no stay
// has the folio, or no reservation the number (unless lines.mayBeUnsaved):
// the writer refuses in its own words. A reservation checked in, cancelled
// or deleted meanwhile, or a stay checked out, throws
// platform::ChangedElsewhere, so the writer's transaction rolls back with
// nothing written. Throws DbError.
bool dailyLinesOpen(const QSqlDatabase &db, const DailyRateLines &lines);

// "Recalculate" of the Daily Rate window, in one transaction: the daily
// total of the lines (DailyChargeTotal); for a stay, the stay also gets it
// as its harian (a reservation's lines change no stay); then a permanent
// log row "folio recalculated" by `actor`. Returns the total. Throws
// DbError with nothing written.
platform::Money RecalculateDailyRate(const QSqlDatabase &db, const DailyRateLines &lines, const core::Actor &actor);

// Every in-house stay ("CI"), in id order, gets the daily total of its own
// folio as its harian, and a permanent log row "all daily charges
// recalculated" by `actor`, in one transaction. Throws DbError (nothing
// changed).
void RecalculateAllDailyRates(const QSqlDatabase &db, const core::Actor &actor);

// True when the folio (or reservation) has any line, components included.
// Throws DbError.
bool hasDailyCharges(const QSqlDatabase &db, const QString &folio);

enum class DeleteChargeOutcome { Deleted, NotFound };

// Deletes the line `shown` of lines.folio (found by its NoBill; never a
// component) and, for a package line, its components (paket = its bill),
// then sets the stay's harian from the lines left (0 when none is left), in
// one transaction that first checks the lines still open (dailyLinesOpen: a
// reservation checked in, cancelled or deleted, or a stay checked out,
// meanwhile throws platform::ChangedElsewhere). `shown` is the line as the
// list showed it: a stored line whose code, remark, amounts, quantity,
// status or package mark differ from it (another desk applied its package
// for another quantity, say) throws platform::ChangedElsewhere, so the
// clerk never deletes a line other than the one looked at. NotFound when
// the reservation or stay is gone or the folio has no such line: nothing
// changed. Throws DbError (nothing changed).
DeleteChargeOutcome DeleteDailyChargeLine(const QSqlDatabase &db, const DailyRateLines &lines,
                                          const DailyCharge &shown);

} // namespace records
