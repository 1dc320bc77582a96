#pragma once

#include <QString>

#include <optional>

namespace platform {

// Reads the first item of a location file: leading blanks skipped; a quoted
// item runs to its closing quote (dropped), a doubled quote inside it being
// one quote of the path; an unquoted one runs to the first comma or the end
// of the line. nullopt when the file cannot be read or the item is empty.
std::optional<QString> readLocationFile(const QString &path);

// Whether a path can be written into a location file and read back whole:
// it holds no line break or NUL, and the file system's encoding gives its
// name back unchanged.
bool locationStorable(const QString &item);

// What the clerk reads when a chosen path cannot be stored.
inline const QString LocationNotStorableText = QStringLiteral(
    "Lokasi database ini tidak dapat disimpan: nama file atau foldernya memuat karakter yang tidak dapat dipakai "
    "(misalnya ganti baris). Ganti nama file atau folder itu, lalu pilih lagi.");

// Writes one quoted item (each quote in it doubled) and CR LF. False when
// the item cannot be stored (locationStorable) or the file cannot be
// written; the file is then as it was.
bool writeLocationFile(const QString &path, const QString &item);

} // namespace platform
