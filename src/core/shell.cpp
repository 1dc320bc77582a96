/*
 * Reads two single values for the main window from the hotel file, and lets the support address
 * through only after checking it.
 */
#include "core/shell.h"

#include "platform/database.h"

namespace core {

QString hotelNameForBand(const QSqlDatabase &db)
{
    return platform::scalarSql(db, QStringLiteral("SELECT nama FROM hotelid")).toString();
}

QUrl remoteSupportAddress(const QSqlDatabase &db)
{
    const QString text =
        platform::scalarSql(db, QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = ?"),
                            {QString::fromLatin1(RemoteSupportCode)})
            .toString()
            .trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // StrictMode refuses malformed text instead of mending it. A text without a scheme fails here
    // too.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

} // namespace core
