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

// The receipt of the line with the BL number, or nullopt when no row has
// it. The hotel's name, address and phone head it; the logo only when the
// header asks for it and its file reads. Throws DbError.
std::optional<platform::Report> cashReceipt(const QSqlDatabase &db, const QString &nobill,
                                            const ReceiptCaptions &captions);

} // namespace cashier
