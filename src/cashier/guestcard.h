#pragma once

// The guest-card continuation print: every pass prints the folio lines not
// yet on the stay's pre-printed ledger card, from the card line the cashier
// names, leaves the fold of a book-form card blank, stops after the card's
// last line and marks what it printed, so the next pass goes on from there.
//
// The rows go through the work table tagihanCtk (a table of each
// connection). A pass prepares its rows, hands the report to the output
// step and marks the lines only once the preview opened or the direct print
// succeeded: the database is not held while printing.

#include "platform/money.h"
#include "platform/texts.h"
#include "setup/billprint.h"

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Report;
}

namespace cashier {

inline const QString AllCardLinesPrintedText = QStringLiteral("Semua data sudah pernah dicetak dengan benar !");
inline const QString CardPrintedRightText = QStringLiteral("Apakah semua data sudah tercetak dengan benar ?");
inline const QString &CardPrintFailedText = platform::texts::ProcessFailed;
inline const QString &StartLineNotANumberText = platform::texts::NotANumber;
inline const QString StartLineBelowOneText = QStringLiteral("Baris pencetakan tidak boleh kurang dari 1");

// A folio line as the card prints it: every value as text.
struct CardLine {
    qint64 ID = 0;
    QString tanggal; // short date form
    QString nobill;
    QString dept;
    QString keterangan;
    platform::Money total;
    platform::Money saldo;
    QString kasir; // as stored
    QString jam;   // "HH:MM:SS"
};

// The lines a statement selects (ID, tanggal, nobill, dept, keterangan,
// TOTAL, saldo, kasir, jam; the folio bound). Throws DbError.
std::vector<CardLine> readCardLines(const QSqlDatabase &db, const QString &sql, const QString &folio);
// Adds a row to tagihanCtk: the line numbered so, or a blank row without a
// line. Throws DbError.
void addCardRow(const QSqlDatabase &db, const CardLine *line = nullptr, int number = 0);

// The folio's lines not yet on the card ('N' or no flag), package
// components left out, in the order of entry. Throws DbError.
std::vector<CardLine> unprintedCardLines(const QSqlDatabase &db, const QString &folio);

// The card's last printable line (ba) and the middle line of a book-form
// card (bt), with the card print settings.
struct CardSettings {
    int lastLine = 0;
    int middleLine = 0;
    setup::BillPrintSettings print;
};

// The settings, or nullopt when the SetupKartu row '1' is missing, or when
// ba or bt, each unless not needed, is missing or no whole number from 0 to
// 255 (a line not needed reads as 0). The margins are held within the paper
// as setup::billMargins holds them, whatever is stored. A print asks only
// for the lines it uses. Throws DbError.
std::optional<CardSettings> readCardSettings(const QSqlDatabase &db, bool needMiddleLine = true,
                                             bool needLastLine = true);

// The start line's own rule: a whole number from 1. The refusal, or empty.
QString wholeStartLineRefusal(const QString &text);

// The start line typed in TBaris, checked in order: a whole number (else
// "Isian harus berupa angka !"), at least 1, at most ba, not bt..bt + 2.
// The refusal's text, or the line.
struct StartLine {
    int line = 0;
    QString refusal; // empty when accepted
};
StartLine checkStartLine(const QString &text, int lastLine, int middleLine);

// Empties tagihanCtk, writes s - 1 blank rows, then the lines numbered from
// s: before line bt - 1 the three lines bt - 1..bt + 1 stay blank; after
// line ba it stops. Returns the IDs of the lines written, in order. Marks
// nothing. Throws DbError with the table left empty.
std::vector<qint64> FillCardRows(const QSqlDatabase &db, const std::vector<CardLine> &lines, int start,
                                 int lastLine, int middleLine);

// The layout font and the top and bottom margins (MA, mb halved to even);
// a line's remark at most at setup::LargestBillRemarkFontSize.
void ApplyCardMargins(platform::Report &report, const setup::BillPrintSettings &settings);
// The lefts of the nine detail columns tNo..tJam (s1..s9), and the page
// header's column heading lined up over them (AlignColumnHeading): call it
// after the font is set and the heading worded.
void ApplyCardColumns(platform::Report &report, const setup::BillPrintSettings &settings);
// The column heading of a bill's page header (Label31, as the header
// settings word it): nine words or word groups apart by runs of blanks, one
// over each card column. Each group is moved, by the blanks before it, to
// start over its column's left (s1..s9, from the section's left) in the
// font the heading prints in, so it lines up wherever the settings put the
// columns and at every bill font size; a group wider than its column
// pushes the next on, a blank apart. A heading of another number of groups,
// or a report without one, is left as it is.
void AlignColumnHeading(platform::Report &report, const std::array<int, 9> &columns);

// Where the listed lines live: the folio, the split bill's copies, or the
// dummy folio's working lines.
enum class CardLineTable { Folio, Split, DummyFolio };

// Sets cetak of the lines to the flag, in one transaction. Throws DbError.
void markCardLines(const QSqlDatabase &db, const std::vector<qint64> &ids, const QString &flag,
                   CardLineTable table = CardLineTable::Folio);

// The outcome of one pass; the window shows `message` (title "Pesan").
struct CardPrint {
    enum Outcome {
        Printed,    // shown or printed, the written lines marked 's'
        AllPrinted, // folio window: nothing left to print; nothing written
        Refused,    // the start line was refused; nothing written
        Failed,     // settings missing or the print failed; no flag changed
        Nothing,    // an invoice with no line to list: nothing shown
    } outcome = Printed;
    QString message;
    std::vector<qint64> selected; // every line the pass selected
    bool previewed = false;       // Printed through the preview window
};

// Runs with the lines a pass selected once its preview window has closed.
using CardPreviewClosed = std::function<void(const std::vector<qint64> &selected)>;

// The folio window's pass on DataReport1. A previewed pass calls
// `whenClosed` (with the selected lines) once the clerk closed the preview,
// so that whatever the window asks about the print follows the print; a
// direct print leaves that to the caller on return. Throws DbError.
CardPrint PrintFolioOnCard(const QSqlDatabase &db, const QString &folio, const QString &startLine,
                           QWidget *parent = nullptr, const CardPreviewClosed &whenClosed = {});

// What the check-out window's closing block shows.
struct CardClosing {
    QString checkOutTime; // Label11
    QString userName;
    bool guestSignature = false; // Menu.Check2
};

// The closing block of DataReport11: the time caption, the cashier and the
// closing lines b1..b4 (empty when salamCO has no row). Throws DbError.
void fillCardClosing(const QSqlDatabase &db, platform::Report &report, const CardClosing &closing);

// The check-out window's pass on DataReport11: the unprinted lines and the
// closing block, or with none the closing print (blank rows up to the start
// line, the closing block and, with the switch, the guest signature).
// Throws DbError.
CardPrint PrintCheckOutCard(const QSqlDatabase &db, const QString &folio, const QString &startLine,
                            const CardClosing &closing, QWidget *parent = nullptr);

} // namespace cashier
