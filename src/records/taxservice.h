#pragma once

#include "platform/money.h"
#include "records/postingcodes.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace records {

// The flags of a posting code that decide how an amount splits.
struct TaxFlags {
    QString include; // "Y" tax and service included, "T" tax included, else neither
    QString tax;     // "Y" 11 %, "S" 10 %, else none
    QString service; // "Y" 10 %, else none

    static TaxFlags of(const PostingCode &code) { return {code.include, code.tax, code.service}; }
};

// A line's four amounts.
struct LineAmounts {
    platform::Money net;
    platform::Money tax;
    platform::Money service;
    platform::Money total;

    friend bool operator==(const LineAmounts &, const LineAmounts &) = default;
};

// Splits an amount by a code's flags. include is tested first: "Y" takes
// B = A / 1.21 with tax B x 0.11 and service B x 0.1; "T" takes B = A / 1.1
// with tax B x 0.1 and no service; any other include leaves A as the net,
// with tax A x 0.11 ("Y") or A x 0.1 ("S") and service A x 0.1 ("Y"). Tax
// and service are worked in double and rounded to whole units, ties to
// even; the net of an inclusive amount is A less both, exact, so net, tax
// and service always add up to the total.
LineAmounts SplitAmount(const TaxFlags &flags, platform::Money amount);

// The line as stored: all four negated for a code whose jenis is not "+".
LineAmounts SignLine(const QString &jenis, const LineAmounts &line);

// An amount box's text as a number: separators and blanks allowed, one
// point, a leading minus. nullopt for text that is no number: empty, "-",
// ".", "1.2.3", letters. "0" and "0.00" read as zero; refusing a zero is the
// window's own rule.
std::optional<platform::Money> parseAmountBox(const QString &text);

// The plain text of a number: no separators, decimals only as far as they
// are not zero ("100000", "83.5", "-1234.5").
QString plainNumberText(platform::Money amount);

// The three boxes a split leaves: the amount box, the tax box and the
// service box, as the windows show them, and each shown amount as a value
// (a "standard" text's to two decimals): what a posting takes, so that no
// box's text is read back.
struct SplitBoxes {
    QString amount;
    QString tax;
    QString service;
    platform::Money amountValue;
    platform::Money taxValue;
    platform::Money serviceValue;
};

// The folio's (and the non-stay entry's) amount before it is split: with
// keepCents (the "dollar" setting on) as typed, otherwise rounded to whole
// units, ties to even. The amount box shows it in the standard format.
platform::Money normaliseFolioAmount(platform::Money typed, bool keepCents);

// The same with the "dollar" setting read from the database. Throws DbError.
platform::Money normaliseFolioAmount(const QSqlDatabase &db, platform::Money typed);

// The folio's boxes after Enter, for a normalised amount:
// - a package shows its ntax and nservice as plain text and keeps the gross
//   in the standard format;
// - an inclusive code ("Y" or "T") shows tax and service in the standard
//   format ("T" gives the service box "0") and the net as plain text;
// - any other code keeps the amount, with the computed tax and service in
//   the standard format ("0.00" when it has none).
SplitBoxes folioSplitBoxes(const PostingCode &code, platform::Money amount);

// The Daily Rate window's boxes after Enter. The amount keeps its cents. A
// single code splits as in the folio. A package takes its fixed components'
// total P, tax Tp and service Sp; a flexible component whose own code is
// inclusive ("Y") sets the tax and service boxes to its shares of A - P,
// others leave them at 0; the amount box receives
// A - tax - service - Tp - Sp as plain text. The gross stays with the
// caller (Text14). nullopt when a flexible component's code has no row.
// Throws DbError.
std::optional<SplitBoxes> dailyRateSplitBoxes(const QSqlDatabase &db, const PostingCode &code,
                                              platform::Money amount);

} // namespace records
