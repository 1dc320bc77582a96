#pragma once

#include <QString>

namespace platform {

// Searches by part of a text, with the text as a bound value:
//
//     Sql q(db, "SELECT ... WHERE nomor LIKE ? " + LikeEscape + " ORDER BY nomor");
//     q.bind(likeContaining(typed));
//
// The characters that LIKE treats as wildcards ('%', '_') and the escape
// character itself are escaped, so what the user typed is searched for
// literally.
inline const QString LikeEscape = QStringLiteral("ESCAPE '\\'");

// The longest pattern SQLite's LIKE takes, in bytes of UTF-8 (its limit,
// SQLITE_LIMIT_LIKE_PATTERN_LENGTH, as it is built); a longer one fails the
// statement.
inline constexpr qsizetype LikePatternLimit = 50000;

// What the clerk reads when a search text is past that limit.
inline const QString SearchTooLongText =
    QStringLiteral("Teks pencarian terlalu panjang. Persingkat teks yang dicari, lalu coba lagi.");

// "%text%" with the text's wildcards escaped for LikeEscape. A NUL
// character is dropped: SQLite would end the pattern there and match every
// row. Throws StatedDbError (SearchTooLongText) when the pattern would pass
// LikePatternLimit, so the search says so instead of failing as a database
// fault.
QString likeContaining(const QString &text);

} // namespace platform
