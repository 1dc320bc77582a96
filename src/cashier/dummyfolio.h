#pragma once

#include "cashier/cashiertexts.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/texts.h"
#include "records/taxservice.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace cashier {

// What the dummy folio window (tagihannonstay) decides without clicking:
// its code list, Enter in the amount box and "Add". The lines live in the
// connection's own work table tagihanns.

// Grid positions of tagihanns as dummyFolioGridRows gives them: ID at 0,
// then tanggal ... paket at 1 to 20, posting at 21.
namespace DummyCol {
inline constexpr int ID = 0;
inline constexpr int tanggal = 1;
inline constexpr int nobill = 2;
inline constexpr int dept = 5;
inline constexpr int keterangan = 6;
inline constexpr int jumlah = 7;
inline constexpr int tax = 8;
inline constexpr int service = 9;
inline constexpr int TOTAL = 10;
inline constexpr int saldo = 11;
inline constexpr int jam = 14;
inline constexpr int paket = 20;
} // namespace DummyCol

// The codes of the active accounts, by kode. Throws DbError.
QStringList dummyFolioCodes(const QSqlDatabase &db);

// Empties the work table. Throws DbError.
void emptyDummyFolio(const QSqlDatabase &db);

// The lines without components, newest first, in the grid's positions.
// Throws DbError.
platform::Rows dummyFolioGridRows(const QSqlDatabase &db);

inline const QString &DummyNoAmountText = platform::texts::AmountRequired;
inline const QString &DummyNoAmountTitle = platform::texts::Pesan;
inline const QString &DummyFailedText = platform::texts::ProcessFailed;
inline const QString &DummyFailedTitle = platform::texts::Pesan;

enum class DummyAmountOutcome {
    NoAmount, // empty, "0", "0.00" or no number
    NoCode,   // the chosen code is gone from pos
    Accepted,
};

struct DummyAmountEnter {
    DummyAmountOutcome outcome = DummyAmountOutcome::NoAmount;
    std::optional<QString> words; // Label16, once the text read as a number
    records::SplitBoxes boxes;    // when Accepted
    records::LineAmounts line;    // net, tax and service as "Add" stores them
    records::PostingCodeFlags flags; // the code's flags the split was made with
};

// Enter in the amount box for the chosen code; held: the amount the window
// put in the box while the box still shows it, taken in place of the text.
// Throws DbError.
DummyAmountEnter dummyAmountEnter(const QSqlDatabase &db, const QString &kode, const QString &amountText,
                                  std::optional<platform::Money> held = std::nullopt);

// One line as the window hands it to "Add".
struct DummyLine {
    QString kode;       // tkode
    QString dept;       // the code list's text
    QString keterangan; // tketerangan
    QString notagihan;  // Text1
    QString notamu;     // Text3 + "/" + Text2
    QTime jam;
    QString kasir; // the user's id: the line's kasir, and whose NS number is taken
    records::LineAmounts entered; // as the last Enter computed, unsigned; a package's net is its amount as typed
    // The code's flags as Enter read them; the Add refuses (CodeChanged)
    // when the stored code no longer has them.
    std::optional<records::PostingCodeFlags> flags;
};

enum class DummyAddOutcome {
    Added,
    AdvanceDeposit, // ADPS: nothing stored
    NoCode,         // the code is gone from pos: nothing stored
    ComponentGone,  // a package component's code is gone (`kode` names it): nothing stored
    CodeChanged,    // the code's flags are no longer those of the split: nothing stored
    PackageUnbalanced, // the components cannot add up to the amount with its sign: nothing stored
};

struct DummyAdded {
    DummyAddOutcome outcome = DummyAddOutcome::NoCode;
    QString kode;             // with NoCode, ComponentGone and CodeChanged: the code concerned
    QString nobill;           // the NS number the line received
    platform::Money balance;  // the folio's balance after the line
};

// The folio's running balance as stored: the balance of its newest line
// (package components left out); a resumed folio without working lines
// has its parked balance; else 0. Throws DbError.
platform::Money dummyFolioBalance(const QSqlDatabase &db, const QString &folio);

// Stores the line and, for a package, its component lines, in one
// transaction that checks the code (with the flags the entry was split
// with) and takes the NS number; the line's balance is the folio's stored
// balance plus its total. A package is broken down by
// records::breakDownPackage from its amount as typed: the package line and
// its component lines add up to it exactly, each with its sign, or the
// package is refused
// (PackageUnbalanced). Every line is dated by records::openPostingDate read
// in the transaction. An entered amount beyond the money ceiling throws
// platform::AmountAboveCeiling before anything is stored. Throws DbError
// (nothing stored).
DummyAdded addDummyFolioLine(const QSqlDatabase &db, const DummyLine &line);

} // namespace cashier
