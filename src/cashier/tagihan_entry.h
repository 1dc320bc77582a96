#pragma once

#include "core/actor.h"
#include "platform/texts.h"
#include "records/foliobalance.h"
#include "records/taxservice.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace cashier {

// What the Guest Folio window (tagihan) decides without clicking: its code
// list, what Enter in the amount box does, "=" and the two recalculations.

// The mode in force: payments only, or every code (Other Charge).
enum class FolioCodeMode { Payment, OtherCharge };

// The codes of the list: active publish-rate codes (travel NULL, "",
// "PBLS" or "0000"), in payment mode only those with kas "Y", by kode.
// Throws DbError.
QStringList folioCodeList(const QSqlDatabase &db, FolioCodeMode mode);

inline const QString NoCodeText = QStringLiteral("Kode Pendapatan Kosong, Silahkan dipilih terlebih dahulu");
inline const QString &NoAmountText = platform::texts::AmountRequired;
inline const QString &NoAmountTitle = platform::texts::Pesan;

enum class AmountOutcome {
    NoCode,   // the code list is empty, or the code is gone from pos: NoCodeText
    NoAmount, // empty, not a number, "0" or "0.00": NoAmountText
    Accepted, // boxes hold the split
};

// Enter in the folio's amount box.
struct AmountEnter {
    AmountOutcome outcome = AmountOutcome::NoCode;
    // The words of the typed amount for Label16, once the amount was read as
    // a number; nullopt leaves the label as it is.
    std::optional<QString> words;
    records::SplitBoxes boxes; // amount, tax and service boxes when Accepted
    records::PostingCodeFlags flags; // the code's flags the split was made with
};

// comboText: the code list's text; kode: the chosen code; amountText: the
// amount box; held: the amount the window put in the box while the box
// still shows it, taken in place of the text. The "dollar" setting is read
// afresh (a missing row means whole units). Throws DbError.
AmountEnter folioAmountEnter(const QSqlDatabase &db, const QString &comboText, const QString &kode,
                             const QString &amountText, std::optional<platform::Money> held = std::nullopt);

// The "=" key: the daily rate in whole units, as the header shows it (two
// decimals, then whole, ties away from zero), times the nights, as plain
// text ("1050000"). Nullopt when the header shows no rate (one that rounds
// to zero), without nights, or for a product beyond what an amount holds.
std::optional<QString> dailyTimesNights(platform::Money daily, std::optional<qint64> nights);

inline const QString RecalculatedText = QStringLiteral(" hitung ulang selesai !");
inline const QString AllRecalculatedText = QStringLiteral(" Hitung ulang semua tamu selesai !");
inline const QString &RecalculationFailedText = platform::texts::ProcessFailed;

// "Recalculate": rebuilds the folio's balance and logs it in the actor's
// name, in one transaction. Throws DbError (nothing changed).
records::FolioBalance recalculateFolio(const QSqlDatabase &db, const core::Actor &actor, const QString &notagihan,
                                       const QString &notamu);

// "Recalculate All": every in-house folio, and its log row, in one
// transaction. Throws DbError (nothing changed).
int recalculateAllFolios(const QSqlDatabase &db, const core::Actor &actor);

} // namespace cashier
