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

// "%text%" with the text's wildcards escaped for LikeEscape.
QString likeContaining(const QString &text);

// The text with its wildcards escaped for LikeEscape, nothing added.
QString likeLiteral(const QString &text);

} // namespace platform
