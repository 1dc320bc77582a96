#pragma once

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <utility>

namespace setup {

// The width of each card column's box, s1..s9 (number, date, bill number,
// code, remark, amount, balance, user, time). The code's holds a code of
// ten of the widest letters, set smaller at the largest bill font; the
// remark's the night audit's own line for a daily charge of one line's
// remark (records::RemarkLength), set smaller on two lines of its card
// line; a longer note goes on past them with a mark.
constexpr std::array<int, 9> BillColumnWidths = {360, 900, 1290, 1260, 2016, 1296, 1296, 360, 720};

// Where a new database starts the nine card columns, s1..s9: each box ends
// before the next column starts, so a bill number of full length, a code
// of ten letters and the night audit's longest remark print whole beside
// each other at every bill font size, and the time ends inside the guest
// card.
constexpr std::array<int, 9> DefaultBillColumnStops = {0, 432, 1368, 2664, 3960, 6048, 7416, 8856, 9288};

// The boxes of the bill-detail print settings, as the user sees them:
// SetupKartu row '1' and the card lines ba and bt of tambahan2. The initial
// values are the window's texts before the row is read (the columns a new
// database has).
struct BillPrintForm {
    bool preview = true;                          // Option1 (Langsung 'n'); false: Option2
    QString font = QStringLiteral("Arial");       // Combo1 (JH)
    QString size = QStringLiteral("8");           // TUH (UH)
    QString top = QStringLiteral("1440");         // TMA (MA)
    QString bottom = QStringLiteral("3000");      // TMB (mb)
    std::array<QString, 9> columns = [] {         // T1..T9 (s1..s9)
        std::array<QString, 9> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = QString::number(DefaultBillColumnStops[i]);
        return texts;
    }();
    QString lastLine;   // TBA (ba)
    QString middleLine; // TBT (bt)

    friend bool operator==(const BillPrintForm &, const BillPrintForm &) = default;
};

// The fifteen text fields of the form in the window's order: font, size,
// top, bottom, the nine columns, last line, middle line.
enum class BillPrintField { Font, Size, Top, Bottom, Column1, Last = Column1 + 9, Middle };

// The form with the stored values over the initial ones: the SetupKartu
// row '1' (preview only for Langsung exactly 'n') and ba and bt (a missing
// row leaves its box empty). Reads only. Throws DbError.
BillPrintForm loadBillPrintForm(const QSqlDatabase &db);

// The font sizes a bill prints at, in points: below the least a line is
// unreadable; the largest is the most a card line (240 twips) holds without
// its letters running into the next line's, and at which a bill number of
// full length and a code, set smaller where they must, still sit in their
// columns.
constexpr int LeastBillFontSize = 4;
constexpr int LargestBillFontSize = 10;
// The largest size a line's remark prints at: at a larger one, the night
// audit's own line for a daily charge of one line's remark no longer sits
// on its card line even set smaller on two lines, however wide its box, so
// it stays at this size.
constexpr int LargestBillRemarkFontSize = 8;

// The paper a bill prints on (A4 portrait) in twips, and what of it the
// settings may take.
constexpr int BillPaperWidth = 11906;
constexpr int BillPaperHeight = 16838;
// The card's left and right margins together.
constexpr int BillSideMargins = 400;
// What the top and bottom margins together leave at the least: a full
// bill's heading, a line and its closing block.
constexpr int BillLeastBody = 6480;
constexpr int MostBillMargins = BillPaperHeight - BillLeastBody;
// The furthest a column may start: its whole box on the paper.
constexpr int mostBillColumnStop(std::size_t column)
{
    return BillPaperWidth - BillSideMargins - BillColumnWidths[column];
}

// One line of the pre-printed guest card, and what a card prints on its
// sheet besides its lines: the most the card layouts' other bands take
// together, the check-out card's page header (45), page footer (330) and
// closing block after its last line (2445).
constexpr int BillCardLineHeight = 240;
constexpr int BillCardBands = 45 + 330 + 2445;
// The last card line a sheet holds between the top and bottom margins: a
// card from line 1 to it prints on one sheet, with all it prints after its
// lines.
constexpr int mostBillLastLine(int top, int bottom)
{
    const int room = BillPaperHeight - top - bottom - BillCardBands;
    return room > 0 ? room / BillCardLineHeight : 0;
}
// The card lines the printers hold in one byte.
constexpr int MostBillLine = 255;

// Whether two card columns, by their stops, print over each other: the one
// that starts first runs past the other's start (a column's box is
// BillColumnWidths wide).
constexpr bool billColumnsOverlap(std::size_t a, int stopA, std::size_t b, int stopB)
{
    return stopA <= stopB ? stopA + BillColumnWidths[a] > stopB : stopB + BillColumnWidths[b] > stopA;
}

struct BillPrintSave {
    enum Outcome {
        Saved,          // row '1', ba and bt written
        Empty,          // a field of length zero; nothing written
        NotANumber,     // `field` is no whole number in its range; nothing written
        SizeOutOfRange, // the font size is a whole number outside the printable sizes; nothing written
        MarginsPastPaper, // the top and bottom margins together past MostBillMargins; nothing written
        ColumnPastPaper,  // a column stop past mostBillColumnStop; nothing written
        ColumnsOverlap,   // column `field` prints over column `other`; nothing written
        LastLinePastPaper, // the last line past mostBillLastLine of the margins; nothing written
        MiddleLineOutOfRange, // the middle line a whole number past MostBillLine; nothing written
    } outcome = Saved;
    BillPrintField field = BillPrintField::Font;
    BillPrintField other = BillPrintField::Font; // ColumnsOverlap: the neighbour
    int most = 0;                                 // LastLinePastPaper: the last line the margins hold
};

// Checks the form and writes it in one transaction: every field filled
// (blanks count as filled), then the numbers: margins and columns whole
// numbers of 0 or more, the font size from LeastBillFontSize to
// LargestBillFontSize, the top and bottom margins together at most
// MostBillMargins (`field` the top one when it alone is past it, else the
// bottom one), each column stop at most
// mostBillColumnStop and no two columns' boxes over each other
// (billColumnsOverlap; `field` the one of the two that differs from
// `loaded`, the later of them when both or neither do, `other` its
// neighbour), the last line from 0 to mostBillLastLine of the margins
// typed (`most` says it), the middle line 0 to MostBillLine
// (blanks around a number allowed; it is stored without them). Langsung is
// 'n' for preview and 'y' otherwise; the font name is stored as typed. A
// missing row '1', ba or bt is created. `loaded` is the form as the window
// read it (loadBillPrintForm): while the stored settings read otherwise,
// another desk saved meanwhile, and platform::ChangedElsewhere is thrown.
// Throws DbError; either way nothing is written.
BillPrintSave saveBillPrintForm(const QSqlDatabase &db, const BillPrintForm &loaded, const BillPrintForm &form);

// What saveBillPrintForm says of the form without writing (Saved: it would
// take it). Checked on the stored settings as loaded, it says which of
// them the save would refuse.
BillPrintSave checkBillPrintForm(const BillPrintForm &loaded, const BillPrintForm &form);

// What the bill printers apply, read anew at every print.
struct BillPrintSettings {
    QString fontName = QStringLiteral("Arial");
    double fontSize = 8;
    int topMargin = 1440;
    int bottomMargin = 3000;
    std::array<int, 9> columns = DefaultBillColumnStops; // s1..s9
    bool preview = true; // Langsung exactly 'n'; any other value prints directly
    int lastLine = 0;    // ba
    int middleLine = 0;  // bt
};

// The stored settings: sizes, margins and columns are the number at the
// start of the stored text (no number gives 0), each held to what the save
// accepts (a value stored before it was checked prints at the nearest one
// accepted: the font size within the printable sizes, a column stop from 0
// to mostBillColumnStop, the margins as billMargins holds them, the last
// line from 0 to mostBillLastLine of those margins; columns over each
// other at DefaultBillColumnStops); a missing row '1' gives the initial
// values with preview; a missing ba or bt gives 0. Throws DbError.
BillPrintSettings readBillPrintSettings(const QSqlDatabase &db);

// The top and bottom margins from their stored texts, in whole twips (a
// half going to the even neighbour), each from 0 and together at most
// MostBillMargins (the bottom one giving way), whatever the texts hold.
std::pair<int, int> billMargins(const QString &top, const QString &bottom);

// The number at the start of a text, blanks before it skipped: "1440abc"
// is 1440, "abc" 0.
double leadingNumber(const QString &text);

} // namespace setup
