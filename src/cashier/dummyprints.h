#pragma once

// The dummy folio's prints: its unprinted working lines on the pre-printed
// bill card, its header page and its one-pass invoice. They read the
// connection's own tagihanns and write only tagihanCtk and, once a card
// went out, the printed lines' flags.

#include "cashier/guestcard.h"
#include "platform/money.h"
#include "platform/texts.h"
#include "platform/widgetsfwd.h"

#include <QSqlDatabase>
#include <QString>

namespace cashier {

inline const QString DummyNoDataText = QStringLiteral(" Belum ada data..... ");
inline const QString DummySettledText =
    QStringLiteral(" Tagihan sudah lunas, Silahkan di Posting untuk menyimpan transaksi ini... ");
inline const QString DummyCardNotSettledText = QStringLiteral(" Tagihan belum lunas,tidak bisa di close ... ");
inline const QString DummyInvoiceNotSettledText = QStringLiteral(" Tagihan belum lunas, tidak bisa di close ... ");
inline const QString &DummyHeaderIncompleteText = platform::texts::Incomplete;

// The folio as the window's boxes hold it.
struct DummyFolioHead {
    QString folio;       // Text1
    QString name;        // Text3
    QString remark;      // Text2
    QString partnerCode; // Text7
    QString partnerName; // Text8
};

// Something to print: a balance other than 0, or more than one line.
bool dummyFolioHasData(platform::Money balance, int lines);

// What the card and the invoice put in their foot.
struct DummyFoot {
    QString userName;
    bool guestSignature = false; // Menu.Check2: the payer signs
};

// The card: the start line checked (a whole number from 1, at most ba, not
// bt..bt + 2), then the folio's unprinted working lines, package components
// included, by ID through the card rows (blank rows above the start, the
// fold, nothing beyond ba) on DataReport11 with the card settings, "-" as
// the time, the closing lines, the cashier and, with the switch, the
// payer's signature block. A preview for Langsung exactly "n", else a
// direct print. The written lines are marked 's' only once it went out.
// Refused: the start line (nothing written); Failed: settings missing or
// the print failed (no flag changed). Throws DbError.
CardPrint PrintDummyFolioOnCard(const QSqlDatabase &db, const DummyFolioHead &head, const QString &startLine,
                                const DummyFoot &foot, QWidget *parent = nullptr);

enum class DummyHeaderPrint { Printed, Incomplete, Failed };
// The header page on CetakDetailTagihan1 with the bare values: the folio,
// "-" for room, check-in and check-out, "Nama" and "Keterangan" over the
// payer and the remark, and the logo; always a preview. Incomplete while
// remark, name or partner is "-". Throws DbError.
DummyHeaderPrint PrintDummyFolioHeader(const QSqlDatabase &db, const DummyFolioHead &head,
                                       QWidget *parent = nullptr);

// The one-pass invoice on CetakTagFullSimple: one row per code of the
// folio's working lines (components left out), the partner, payer and
// remark in place of the room particulars, the card margins and font, the
// balance and, with the switch, the payer's signature; a preview. Nothing
// when the folio has no line (tagihanCtk left empty); Failed when the card
// settings are missing or the preview did not open. Marks nothing. Throws
// DbError.
CardPrint PrintDummyFolioInvoice(const QSqlDatabase &db, const DummyFolioHead &head, const DummyFoot &foot,
                                 QWidget *parent = nullptr);

} // namespace cashier
