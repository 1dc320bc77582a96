/*
 * Lists the detail accounts of coa in account-number order and words the message for an account
 * that is missing there; neither function keeps anything between calls.
 */
#include "accounting/chartofaccounts.h"

#include "platform/database.h"

namespace accounting {

platform::Rows detailAccounts(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT perkiraan, deskripsi, grup FROM coa "
                                       "WHERE tingkat = 'D' AND kode2 <> 'd' ORDER BY perkiraan"));
    q.exec();
    return platform::readRows(q);
}

QString accountMissingText(const QString &perkiraan)
{
    return QStringLiteral(" Perkiraan ") + perkiraan + QStringLiteral(" tidak ada di data Corvantis Accounting ");
}

} // namespace accounting
