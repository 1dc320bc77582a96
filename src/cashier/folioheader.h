#pragma once

#include "records/invoiceprint.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class QWidget;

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

// The head of a guest bill sheet on CetakDetailTagihan1: the page header
// laid out by the header settings, the margins topdt and lefdt, the hotel's
// identity and logo and the particulars; always a preview, whatever the
// bill print setting says. Writes nothing. False when the preview did not
// open. Throws DbError.
// A margin setting (topdt, lefdt) as whole twips.
using records::marginSetting;

bool PrintFolioHeader(const QSqlDatabase &db, const FolioParticulars &p, QWidget *parent = nullptr);

} // namespace cashier
