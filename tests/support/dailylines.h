#pragma once

// The daily charge lines (tagihanharian) as stored, read with plain SQL and
// decoded by the record's own reader.

#include "platform/database.h"
#include "records/dailycharges.h"
#include "records/postingcodes.h"

namespace testsupport {

// A folio's lines without package components, in rising ID.
inline QList<records::DailyCharge> dailyLinesOf(const QSqlDatabase &db, const QString &folio)
{
    platform::Sql q(db, QStringLiteral("SELECT ") + records::dailyChargeColumnList() +
                            QStringLiteral(" FROM tagihanharian WHERE notagihan = ? "
                                           "AND (NoBill IS NULL OR NoBill <> ?) ORDER BY ID"));
    q.bind(folio).bind(records::PackageMark).exec();
    return records::dailyChargesOf(q);
}

// The components of the package line whose NoBill is `packageBill`, in
// rising ID.
inline QList<records::DailyCharge> componentsOf(const QSqlDatabase &db, const QString &packageBill)
{
    platform::Sql q(db, QStringLiteral("SELECT ") + records::dailyChargeColumnList() +
                            QStringLiteral(" FROM tagihanharian WHERE paket = ? AND NoBill = ? ORDER BY ID"));
    q.bind(packageBill).bind(records::PackageMark).exec();
    return records::dailyChargesOf(q);
}

} // namespace testsupport
