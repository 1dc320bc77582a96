#pragma once

#include <QString>

namespace platform {

// The folder that holds the executable, its databases and location files.
// Defaults to the executable's folder; tests point it at a temporary folder.
QString programFolder();
void setProgramFolder(const QString &folder);

// programFolder() joined with a file name ("Lokasi.txt", "New/hotelbaru.db").
QString programFile(const QString &name);

} // namespace platform
