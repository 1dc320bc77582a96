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

std::optional<Account> findAccount(const QSqlDatabase &db, const QString &perkiraan)
{
    platform::Sql q(db, QStringLiteral("SELECT perkiraan, deskripsi FROM coa WHERE perkiraan = ? ORDER BY rowid LIMIT 1"));
    q.bind(perkiraan).exec();
    if (!q.next())
        return std::nullopt;
    return Account{q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString()};
}

QString accountMissingText(const QString &perkiraan)
{
    return QStringLiteral(" Perkiraan ") + perkiraan + QStringLiteral(" tidak ada di data Corvantis Accounting ");
}

} // namespace accounting
