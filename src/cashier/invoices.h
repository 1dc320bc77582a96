#pragma once

// The invoices of the check-out window. Both run over one input, so that
// the split-bill prints can swap the line and payment sources.

#include "cashier/guestcard.h"
#include "platform/money.h"
#include "platform/widgetsfwd.h"

#include <QSqlDatabase>
#include <QString>

namespace cashier {

struct InvoiceInput {
    QString folio;    // Text6: selects the lines, the payments and the guest
    QString room;     // Text2
    QString stay;     // Text1
    QString guest;    // Text3
    QString checkIn;  // Text4
    QString checkOut; // Text7
    platform::Money dailyRate; // txtRate: shown whole, as the two-decimal amount rounds
    QString startRow; // TBaris
    // The folio lines listed (ID, tanggal, nobill, dept, keterangan, TOTAL,
    // saldo, kasir, jam, in order, one bound value: the folio) and the
    // payments summed (TOTAL, one bound value).
    QString lineSource = QStringLiteral(
        "SELECT ID, tanggal, nobill, dept, keterangan, TOTAL, saldo, kasir, jam FROM tagihan "
        "WHERE notagihan = ? AND nobill <> 'PACK' ORDER BY ID");
    QString paymentSource = QStringLiteral("SELECT TOTAL FROM tagihan WHERE notagihan = ? AND kas = 'Y'");
    QString userName;
    bool guestSignature = false; // Menu.Check2
    // The split bill's invoices: the lines come from tagihsplit, the
    // simple invoice sums, counts and balances the whole split, keeps the
    // header's own title; the detailed
    // invoice marks the split's rows, never the folio's.
    bool split = false;
};

// The detailed invoice on CetakTagFull: a blank row, the lines numbered
// from the start row (up to ba while the start is at most ba + 1; every
// line beyond), a blank row; each listed line marked 's' once the preview
// opened or the direct print succeeded. No listable line: Nothing, and the
// work table is left empty. Throws DbError.
CardPrint PrintDetailInvoice(const QSqlDatabase &db, const InvoiceInput &input, QWidget *parent = nullptr);

// The simple invoice on CetakTagFullSimple: one row per account of the
// folio's lines (components left out), in code order, with its quantity
// (lines of 0 or more against those below 0) and its sum; the balance with
// the opposite sign of the folio's. Always a preview; marks nothing.
// Nothing when the folio has no line. Throws DbError.
CardPrint PrintSimpleInvoice(const QSqlDatabase &db, const InvoiceInput &input, QWidget *parent = nullptr);

} // namespace cashier
