/*
 * Resolves file names against one process-wide folder, looked up at each call, so a new folder
 * applies from the next call on.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    // An empty folder brings back the executable's.
    overrideFolder() = folder;
}

QString programFile(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

} // namespace platform
