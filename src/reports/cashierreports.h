#pragma once

#include "platform/money.h"
#include "platform/widgetsfwd.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace reports {

// The day's cashier reports: the folio lines the night audit has not yet
// stamped (eod 'N'), one group per revenue account, by date and line
// number. The room-bill reports take the charge lines (kas 'N') without
// the package lines themselves (paket 'PACK'; their component lines stay),
// the cash reports every payment and cash line (kas 'Y') with its total
// negated. Lines that cannot be read open no preview and are said
// (platform::runSourceReport), never printed as a day without lines; a
// page header that cannot be read (a logo that does not load) is passed
// over. True when the preview opened.

// Catalogue b2: every cashier's charge lines on LapTagihanKamar.
bool PrintTodaysRoomBillReport(QWidget *window);
// Catalogue b3: every cashier's cash lines on LaporanKas.
bool PrintTodaysCashReport(QWidget *window);
// Catalogue b13: b2 for the non-stay folios (numbers beginning "TN"),
// titled "Tagihan Kamar Non Stay".
bool PrintNonStayBillReport(QWidget *window);

// The cashier dialog's b4: the charge lines of the cashier `kasir`, with
// the cashier line showing `name`.
bool PrintCashierRoomBillReport(QWidget *window, const QString &kasir, const QString &name);
// The cashier dialog's b5: the cash lines of the cashier `kasir`, with the
// cashier line showing `name`, the opening balance and the closing balance
// (opening + the movement, the lines' negated totals summed).
bool PrintCashierCashReport(QWidget *window, const QString &kasir, const QString &name, platform::Money opening);

enum class CashierLines { Charges, Cash };

// The cashier ids of the un-audited charge (kas 'N') or cash (kas 'Y')
// lines, each once, in id order; lines without a cashier are left out.
// Package lines count, so a cashier whose only lines they are is offered.
// Throws DbError.
QStringList unauditedCashiers(const QSqlDatabase &db, CashierLines lines);

// The name (user1.user) of the user whose id is `id` without its outer
// blanks; nullopt when no user has it. Throws DbError.
std::optional<QString> cashierName(const QSqlDatabase &db, const QString &id);

// A cash balance as the dialog and the cash report write it: "###,###,###",
// with a zero written "0".
QString cashBalanceText(platform::Money amount);

} // namespace reports
