/*
 * Reads the active customers of the accounting database in code order, either all of them or those
 * whose code or name contains a search text. Both queries select the same five columns, so a
 * caller can show either result alike.
 */
#include "setup/customers.h"

#include "platform/queries.h"
#include "platform/sqlsearch.h"

namespace setup {

platform::Rows activeCustomers(const QSqlDatabase &accounting)
{
    return platform::queryRows(accounting, QStringLiteral("SELECT batas_kredit, kode, nama, perkiraan, deskripsi"
                                                          " FROM pelanggan WHERE status2 = 'a' ORDER BY kode"));
}

platform::Rows activeCustomersContaining(const QSqlDatabase &accounting, const QString &text)
{
    const QString like = QStringLiteral(" LIKE ? ") + platform::LikeEscape;
    // One pattern is bound twice, for kode and for nama.
    const QString pattern = platform::likeContaining(text.trimmed());
    return platform::queryRows(accounting,
                               QStringLiteral("SELECT batas_kredit, kode, nama, perkiraan, deskripsi FROM pelanggan"
                                              " WHERE status2 = 'a' AND (kode") +
                                   like + QStringLiteral(" OR nama") + like + QStringLiteral(") ORDER BY kode"),
                               {pattern, pattern});
}

} // namespace setup
