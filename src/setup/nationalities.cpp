/*
 * Reads the nationality table for the picker, whole or narrowed by name; both queries share one
 * column list, so a row has the same layout whichever of them produced it.
 */
#include "setup/nationalities.h"

#include "platform/database.h"
#include "platform/sqlsearch.h"

namespace setup {

namespace {
// Callers read by position: nama is 1, KODE3 is 3.
const QString Columns = QStringLiteral("SELECT id, nama, kode2, KODE3, kodenum, dial FROM nationality ");
}

platform::Rows nationalityList(const QSqlDatabase &db)
{
    platform::Sql q(db, Columns + QStringLiteral("ORDER BY nama"));
    q.exec();
    return platform::readRows(q);
}

platform::Rows nationalitiesNamed(const QSqlDatabase &db, const QString &text)
{
    platform::Sql q(db, Columns + QStringLiteral("WHERE nama LIKE ? ") + platform::LikeEscape +
                            QStringLiteral(" ORDER BY nama"));
    q.bind(platform::likeContaining(text.trimmed())).exec();
    return platform::readRows(q);
}

} // namespace setup
