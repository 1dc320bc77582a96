#pragma once

#include "platform/widgetsfwd.h"

// The reprints of a checked-out stay's bill from the history tables
// (tamuhis, tagihanhis): the simple invoice and the detailed bill. Neither
// writes history; the simple invoice rewrites tagihanCtk, the detailed bill
// temp_report.

#include <QSqlDatabase>
#include <QString>

namespace reports {

inline const QString ReprintNoDataText = QStringLiteral(" Data tidak ada atau tidak bisa ditampilkan");

enum class Reprint {
    Previewed, // the preview opened
    NoStay,    // no stay of that folio in the history: nothing written
    NoLines,   // the folio has no printable line: tagihanCtk left empty, nothing shown
    Failed,    // the preview did not open
};

// What a reprint takes from the window and the login.
struct ReprintRequest {
    QString folio;               // Text1, as typed
    QString userName;            // the cashier line
    bool guestSignature = false; // Menu.Check2 (simple invoice only)
};

// The simple invoice on CetakTagFullSimple, as the check-out prints it: the
// stay is the first tamuhis row (by id) of the folio, the lines its
// tagihanhis lines; the header settings, identity, title, logo and the
// bill print settings as the check-out's. Throws DbError.
Reprint ReprintSimpleInvoice(const QSqlDatabase &db, const ReprintRequest &request, QWidget *parent = nullptr);

// The detailed bill on CetakDetailTagihan: the folio's lines (components
// left out) newest first into temp_report, the stay of the newest line,
// the total paid, the closing block and "Cetak Ulang", previewed. Every
// read comes before temp_report is written (all or nothing, P1 counting).
// A folio without lines, a missing stay, hotel or closing row, or a logo
// switched on that does not load, ends in ReprintNoDataText (OK, no title
// of its own) and opens nothing; true when the preview opened.
bool ReprintDetailedBill(QWidget *window, const ReprintRequest &request, QProgressBar *P1);

} // namespace reports
