#pragma once

#include "core/actor.h"
#include "platform/money.h"
#include "platform/rows.h"
#include "platform/texts.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

namespace cashier {

// The Bill List picker's data and the Bill Transfer window's writes,
// without clicking.

inline const QString &TransferFailedText = platform::texts::ProcessFailed;
inline const QString &TransferFailedTitle = platform::texts::Pesan;
inline const QString &NoRightText = platform::texts::NoRight;

// Positions of the bill list: id, nokamar, notagihan, nama, totaltagihan, notamu.
namespace BillListCol {
inline constexpr int id = 0;
inline constexpr int nokamar = 1;
inline constexpr int notagihan = 2;
inline constexpr int nama = 3;
inline constexpr int totaltagihan = 4;
inline constexpr int notamu = 5;
} // namespace BillListCol

// Positions of a transfer side's grid: id, tanggal, nobill, dept, keterangan, total.
namespace BillLineCol {
inline constexpr int id = 0;
inline constexpr int tanggal = 1;
inline constexpr int nobill = 2;
inline constexpr int dept = 3;
inline constexpr int keterangan = 4;
inline constexpr int total = 5;
} // namespace BillLineCol

// Every in-house stay ("CI") by room. Throws DbError.
platform::Rows billListRows(const QSqlDatabase &db);

enum class BillSearch { ByName, ByRoom };

// The in-house stays whose name (or room) holds the trimmed text anywhere,
// literally and without regard to case, by room. Throws DbError.
platform::Rows searchBillList(const QSqlDatabase &db, BillSearch by, const QString &text);

// One side of the Bill Transfer window as its folio stores it.
struct TransferSide {
    QString folio;            // the folio's number, "-" before a pick
    QString room;
    QString name;
    platform::Money balance;  // the stay's totaltagihan
    platform::Rows lines;     // billLines, in the grid's order
    platform::Money linesTotal; // the lines' TOTAL added up
};

// The folio's stay and lines, or nullopt when no stay has the folio.
// Throws DbError.
std::optional<TransferSide> readTransferSide(const QSqlDatabase &db, const QString &folio);

// Routes the routine daily charges of stay `notamu` to the folio, room and
// stay picked, and logs " Kamar : <stayRoom> ditagihkan ke <room>" in the
// actor's name, in one transaction. False when no stay has that number:
// nothing written. The picked stay is read inside the transaction and must
// still be in house with that folio and room, and the routed stay still in
// `stayRoom`; otherwise platform::ChangedElsewhere is thrown. Throws
// DbError (nothing written).
bool RouteDailyCharges(const QSqlDatabase &db, const core::Actor &actor, const QString &notamu,
                       const QString &stayRoom, const QString &folio, const QString &room, const QString &toStay);

// One transfer of a folio line from the giving folio to the receiving one.
struct BillTransfer {
    QString bill; // the source line's nobill
    QString givingFolio, givingRoom;
    QString receivingFolio, receivingRoom;
    QTime jam;     // the window's clock
    QString kasir; // the logged-in user's id
};

enum class TransferOutcome {
    Moved,
    NoRight, // the user lacks the bill transfer right: nothing written
    Refused, // the source line or a stay is missing: nothing written (checked out: ChangedElsewhere is thrown)
};

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::Refused;
    QString copyBill;     // the BL number of the copy in the receiving folio
    QString reversalBill; // the BL number of the reversal in the giving folio
};

// Moves the line when the actor holds the bill transfer right (K25): in one
// transaction two of the actor's BL numbers are taken; the copy
// goes into the receiving folio ("TF dr : " + giving room + " No: " + bill)
// with its components (paket = the copy's number), the reversal, every
// amount negated, into the giving folio ("TF Ke : " + receiving room +
// " No: " + bill) with its negated components (paket = the reversal's
// number). Components are the lines whose paket is exactly the bill. The
// copy's saldo is the receiving stay's totaltagihan plus the stored TOTAL,
// the reversal's the giving stay's less it, and these become the stays'
// totals. New lines copy notamu, dept, kas, co, piutang and paket of their
// source, with cetak "N"; they are today's movements, not yet audited nor
// exported (eod and Import "N", no audit date), even when the source was,
// dated by records::openPostingDate read in the transaction. Both stays
// are read in the transaction and must still be in house
// (records::inHouseStayByFolio): a giving or receiving stay checked out
// meanwhile throws platform::ChangedElsewhere.
// Throws DbError (nothing written, no number used).
TransferResult TransferBillLine(const QSqlDatabase &db, const core::Actor &actor, const BillTransfer &transfer);

} // namespace cashier
