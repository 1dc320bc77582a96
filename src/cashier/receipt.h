#pragma once

#include "platform/report.h"
#include "platform/reportlayout.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace cashier {

namespace layouts {
// Cash receipt of a folio payment: the page header alone carries it.
platform::ReportLayout ctktrankas();
} // namespace layouts

// What the folio window puts on a receipt besides the stored line.
struct ReceiptCaptions {
    QString checkIn;     // the window's "Check In" caption
    QString amountText;  // the amount box as shown
    QString amountWords; // the amount in words
    QString room;
    QString guest;
    QString userName;
};

// A cash slip on the ctktrankas page: the stored lines of one BL number and
// the page, headed by the hotel's name, address and phone.
struct CashSlip {
    platform::ReportRows rows; // the first is the line the slip prints
    platform::Report report;
};

// The slip of the BL number, or nullopt when no row has it. Throws DbError.
std::optional<CashSlip> cashSlip(const QSqlDatabase &db, const QString &nobill);

// The receipt of the line with the BL number, or nullopt when no row has
// it. The hotel's name, address and phone head it; the logo only when the
// header asks for it and its file reads. Throws DbError.
std::optional<platform::Report> cashReceipt(const QSqlDatabase &db, const QString &nobill,
                                            const ReceiptCaptions &captions);

} // namespace cashier
