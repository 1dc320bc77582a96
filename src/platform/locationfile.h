#pragma once

#include <QString>

#include <optional>

namespace platform {

// Reads the first item of a location file: leading blanks skipped; a quoted
// item runs to its closing quote (dropped), an unquoted one to the first
// comma or the end of the line. nullopt when the file cannot be read or the
// item is empty.
std::optional<QString> readLocationFile(const QString &path);

// Writes one quoted item and CR LF. False when the file cannot be written.
bool writeLocationFile(const QString &path, const QString &item);

} // namespace platform
