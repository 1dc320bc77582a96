#include "records/dailycharges.h"

#include "platform/database.h"
#include "records/postingcodes.h"

namespace records {

namespace {

// A line without a bill number is no component, so it counts.
const QString SumDailyCharges = QStringLiteral(
    "SELECT SUM(TOTAL) FROM tagihanharian WHERE notagihan = ? AND (NoBill IS NULL OR NoBill <> ?)");

} // namespace

platform::Money DailyChargeTotal(const QSqlDatabase &db, const QString &folio)
{
    return platform::Money::fromSql(platform::scalarSql(db, SumDailyCharges, {folio, PackageMark}));
}

} // namespace records
