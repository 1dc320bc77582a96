#include "accounting/chartofaccounts.h"

#include "platform/database.h"
#include "records/accountchart.h"

namespace accounting {

platform::Rows detailAccounts(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT perkiraan, deskripsi, grup FROM coa "
                                       "WHERE tingkat = 'D' AND kode2 <> 'd' AND LENGTH(perkiraan) <= ? "
                                       "ORDER BY perkiraan"));
    q.bind(records::AccountCodeLength).exec();
    return platform::readRows(q);
}

QString accountMissingText(const QString &perkiraan)
{
    return QStringLiteral(" Perkiraan ") + perkiraan + QStringLiteral(" tidak ada di data Corvantis Accounting ");
}

} // namespace accounting
