#pragma once

// The bill layouts that the check-out window and the reprints of checked-out
// folios both print, and the body of the simple invoice over a source of
// folio lines (the live folio, a split bill or the folio history).

#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportlayout.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace records {

namespace layouts {

// Simple invoice: one row per account with quantity and total, over the
// print work table tagihanCtk. The page header items carry the names of the
// other bill layouts, so the header settings address them alike.
platform::ReportLayout CetakTagFullSimple();
// Detailed bill of the report work table: every line with its stored
// balance (n1, t1 date, t2 bill, t3 code, t4 remark, t5 amount, t6 balance,
// t7 user, t8 time); the closing block and "Cetak Ulang" hidden until a
// print shows them.
platform::ReportLayout CetakDetailTagihan();

} // namespace layouts

// The rows of the printed-lines work table (tagihanCtk) in the order they
// were written, its amounts as the values they are (none on a blank row).
// Throws DbError.
platform::ReportRows printedLineRows(const QSqlDatabase &db);

// The stay particulars of an invoice's page header, each printed after ": ".
struct InvoiceParticulars {
    QString folio;    // Label12
    QString room;     // Label10
    QString stay;     // Label29
    QString guest;    // Label30
    QString checkIn;  // Label44
    QString checkOut; // Label45
};
void setInvoiceParticulars(platform::Report &report, const InvoiceParticulars &particulars);

// The four closing lines b1..b4 of the first salamCO row into the labels
// named (empty without a row). Throws DbError.
void setClosingLines(const QSqlDatabase &db, platform::Report &report, const char *const (&labels)[4]);

// A whole number of twips from the nilai of a tambahan2 row, or nullopt when
// the row, its value or a whole number from -32768 to 32767 is missing.
// Throws DbError.
std::optional<int> marginSetting(const QSqlDatabase &db, const QString &code);

// A left margin a clerk set for a page, held so the layout's whole width
// stays on the report's paper: from 0 to the paper's width less the
// layout's.
int leftMarginOnPaper(const platform::Report &report, int setting);

// A top margin a clerk set for a page, held so the page stays whole on the
// report's paper: from 0 to what leaves room, above its bottom margin, for
// its report header, page header, a detail band for each row it is given,
// report footer and page footer. Give the rows first.
int topMarginOnPaper(const platform::Report &report, int setting);

// The left margin setting 'lefdt' on a page printed from it (the folio
// header page, the invoices), held on the paper (leftMarginOnPaper). A page
// keeps its own margin when the setting is unset (marginSetting). Throws
// DbError.
void applyLeftMarginSetting(const QSqlDatabase &db, platform::Report &report);

// Where a simple invoice takes its lines: a FROM clause over the lines as
// `t` with one bound value, the folio.
inline const QString FolioInvoiceLines = QStringLiteral("tagihan t WHERE t.notagihan = ? AND t.nobill <> 'PACK'");
inline const QString HistoryInvoiceLines =
    QStringLiteral("tagihanhis t WHERE t.notagihan = ? AND t.nobill <> 'PACK'");

struct SimpleInvoiceBody {
    InvoiceParticulars particulars;
    QString dailyRate; // Label26, after ": "
    QString userName;  // Label35, under "Cashier"
    // The guest-signature column (Label7, Label8, Line8) shown with this
    // name; hidden without one.
    std::optional<QString> signatureName;
    QString lineSource = FolioInvoiceLines;
};

// The body of a simple invoice on CetakTagFullSimple: the particulars, the
// left margin of 'lefdt' when set (applyLeftMarginSetting), tagihanCtk
// emptied and refilled with one row per account of the lines in code order
// (its quantity: lines of 0 or more against those below 0, its sum
// "###,###,###", its pos description), the rows bound, the cashier, the
// closing lines and the balance (the lines' sum with the opposite sign,
// "0" when none is owed). False when there is no line: tagihanCtk is left
// empty and the report is not bound. The header settings, identity, title,
// logo and page settings are the caller's. Throws DbError with tagihanCtk
// as it was.
bool FillSimpleInvoice(const QSqlDatabase &db, platform::Report &report, const SimpleInvoiceBody &body);

// The simple invoice's column heading (Label31, worded as the header
// settings word it) set over the invoice's own columns at the report's
// font: its first word over the number, the code's, the remark's and the
// amount's words over theirs, and a word that names no column of this
// invoice (the date, the bill number, the balance, the user, the time) a
// blank after the word before it; set smaller as a whole where it would
// pass its box, so each word still stands over its column. A heading
// worded otherwise is left to print as worded. The caller applies it last,
// once the header settings and the font are set.
void alignSimpleInvoiceHeading(platform::Report &report);

} // namespace records
