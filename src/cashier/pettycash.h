#pragma once

#include "core/actor.h"
#include "platform/money.h"
#include "platform/report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

namespace cashier {

inline const QString CashIn = QStringLiteral("KAS MASUK");
inline const QString CashOut = QStringLiteral("KAS KELUAR");

// One petty-cash movement as the window takes it. The amount is what was
// paid or received, above zero; the kind gives the stored sign.
struct PettyCashEntry {
    QTime jam;               // the window's clock at saving
    QString kind = CashIn;   // CashIn or CashOut
    QString counterparty;    // from whom (cash in) or to whom (cash out)
    QString keterangan;
    platform::Money amount;
};

enum class PettyCashOutcome { Saved, Incomplete };

// Writes the entry as one cash line of tagihan (dept "CASH", kas and co
// "Y", the other flags "N"): cash received stored negative, cash paid out
// positive, with the actor as kasir, dated by records::openPostingDate read
// in the transaction. An amount beyond the money ceiling throws
// platform::AmountAboveCeiling before anything is written. Takes the actor's next KS number in the
// same transaction and
// hands it back in nobill. Incomplete (nothing written) for an empty remark
// or counterparty or an amount not above zero. Throws DbError; nothing
// then stays written.
PettyCashOutcome savePettyCash(const QSqlDatabase &db, const core::Actor &actor, const PettyCashEntry &entry,
                               QString &nobill);

// What the voucher takes from the window besides the stored line.
struct VoucherCaptions {
    QString direction; // "Dari" or "Untuk"
    QString userName;
};

// The voucher of the cash line with the KS number on the layout
// ctktrankas, or nullopt when no row has it. The amount and its words come
// from the stored line; cash in is signed by the user, cash out by the
// counterparty. Throws DbError.
std::optional<platform::Report> pettyCashVoucher(const QSqlDatabase &db, const QString &nobill,
                                                 const VoucherCaptions &captions);

} // namespace cashier
