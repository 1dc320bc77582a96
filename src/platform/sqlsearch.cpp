/*
 * Builds the bound pattern for a "contains" search, escaping the text first and measuring the
 * finished pattern last, so added backslashes and outer percent signs count towards the limit.
 */
#include "platform/sqlsearch.h"

#include "platform/database.h"
#include "platform/databasecause.h"

namespace platform {

namespace {

QString checked(const QString &pattern)
{
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so up to 16666 units (49998 bytes) pass
    // without being converted.
    if (pattern.size() > LikePatternLimit / 3 && pattern.toUtf8().size() > LikePatternLimit)
        throw StatedDbError(QStringLiteral("LIKE"), QStringLiteral("platform::likeContaining"),
                            QStringLiteral("a search pattern of %1 characters passes the LIKE limit").arg(pattern.size()),
                            SearchTooLongText);
    return pattern;
}

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.isNull())
            continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

QString likeContaining(const QString &text)
{
    return checked(QLatin1Char('%') + escaped(text) + QLatin1Char('%'));
}

} // namespace platform
