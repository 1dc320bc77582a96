#pragma once

#include "platform/widgetsfwd.h"
#include "records/invoiceprint.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace platform {
class Report;
}

namespace cashier {

// The stay's particulars as the folio window holds them.
struct FolioParticulars {
    QString folio;    // Text6
    QString room;     // Text1
    QString stay;     // Text3
    QString guest;    // Text2
    QString checkIn;  // Text9
    QString checkOut; // Text10
};

// A margin setting (topdt, lefdt) as whole twips.
using records::marginSetting;

// CetakDetailTagihan1 bound to the closing lines, its page header laid out
// by the header settings, the margins topdt and lefdt (held on the paper,
// records::topMarginOnPaper and applyLeftMarginSetting) and the hotel's
// identity, its column heading over the card's columns as the card prints
// them from its own left margin; the caller sets its particulars and the
// logo. Throws DbError.
platform::Report folioHeaderPage(const QSqlDatabase &db);

// The head of a guest bill sheet on CetakDetailTagihan1: the header page
// with ": " before each particular and the logo; always a preview, whatever
// the bill print setting says. Writes nothing. False when the preview did
// not open. Throws DbError.
bool PrintFolioHeader(const QSqlDatabase &db, const FolioParticulars &p, QWidget *parent = nullptr);

} // namespace cashier
