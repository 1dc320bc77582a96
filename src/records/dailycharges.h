#pragma once

#include "platform/money.h"

#include <QSqlDatabase>
#include <QString>

namespace records {

// The daily total of a stay or a reservation: the sum of TOTAL over the
// tagihanharian lines whose notagihan is the folio (a reservation's number
// before check-in) and whose NoBill is not "PACK", that is its single and
// package lines without their components. The one rule for tamu.harian and
// every daily total a window shows. 0 when the folio has no line. Throws
// DbError.
platform::Money DailyChargeTotal(const QSqlDatabase &db, const QString &folio);

} // namespace records
