#pragma once

// The split bill of the folio window: copies of chosen folio lines gathered
// in tagihsplit (a table of each connection, so one workstation's split
// never touches another's) with their running total, and the three prints
// over them. Nothing is taken off the folio.

#include "cashier/guestcard.h"
#include "cashier/invoices.h"
#include "core/actor.h"
#include "platform/money.h"
#include "platform/rows.h"
#include "platform/widgetsfwd.h"

#include <QSqlDatabase>
#include <QString>

namespace cashier {

inline const QString AlreadySplitText =
    QStringLiteral("no bill tersebut sudah di split,\n     pilih  bill yang lain! ");

// Starts a new split: every row of tagihsplit goes. Throws DbError.
void StartSplit(const QSqlDatabase &db);

struct SplitCollect {
    enum Outcome {
        Added,        // the line's copy was added
        AlreadySplit, // a row with that bill number is in the split already
        NotFound,     // no folio line has that bill number
    } outcome = Added;
    platform::Money total; // the split's running total afterwards
};

// Copies the first folio line with the bill number (trimmed) into the split,
// its saldo the running total with it, cetak 'N'. Throws DbError.
SplitCollect CollectSplitLine(const QSqlDatabase &db, const QString &nobill);

// The split's rows newest first, in the folio grid's positions 0 to 15.
platform::Rows splitGridRows(const QSqlDatabase &db);

// The detailed and simple invoices over the split; the input's sources are
// set here. Throw DbError.
CardPrint PrintSplitDetailInvoice(const QSqlDatabase &db, InvoiceInput input, QWidget *parent = nullptr);
CardPrint PrintSplitSimpleInvoice(const QSqlDatabase &db, InvoiceInput input, QWidget *parent = nullptr);

// The split card on DataReport11: every split row from card line 1 up to
// ba, then the start line less one blank rows, the closing block titled
// "Split Bill" and, with the switch, the guest signature with the guest's
// name. Once the preview opened or the direct print succeeded, the written
// rows are marked 's' in the split and the print is logged in the actor's
// name; otherwise
// nothing changes. Throws DbError.
struct SplitCard {
    QString folio;
    QString stay;
    QString guest; // the folio window's Text2
    QString startLine;
    QString userName;
    bool guestSignature = false;
};
CardPrint PrintSplitOnCard(const QSqlDatabase &db, const core::Actor &actor, const SplitCard &card,
                           QWidget *parent = nullptr);

} // namespace cashier
