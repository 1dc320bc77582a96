/*
 * Answers whether an account or a customer code is still in the accounting file, each with one
 * parameterised existence query on the trimmed code.
 */
#include "records/accountchart.h"

#include "platform/queries.h"

namespace records {

bool accountOnChart(const QSqlDatabase &accounting, const QString &perkiraan)
{
    return platform::exists(accounting, QStringLiteral("SELECT 1 FROM coa WHERE perkiraan = ?"), {perkiraan.trimmed()});
}

bool customerOnFile(const QSqlDatabase &accounting, const QString &kode)
{
    return platform::exists(accounting, QStringLiteral("SELECT 1 FROM pelanggan WHERE kode = ?"), {kode.trimmed()});
}

} // namespace records
