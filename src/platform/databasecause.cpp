#include "platform/databasecause.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <unistd.h>

namespace platform {

bool schemaWritable(const QSqlDatabase &db, const QString &schema)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return true;
    const QByteArray name = schema.toUtf8();
    if (sqlite3_db_readonly(handle, name.constData()) == 1)
        return false;
    const char *file = sqlite3_db_filename(handle, name.constData());
    if (!file || !*file)
        return true; // a memory or temporary database
    // The journal is made beside the file: a folder that takes no new file
    // fails every save with "unable to open database file".
    const QByteArray folder = QFile::encodeName(QFileInfo(QString::fromUtf8(file)).absolutePath());
    return ::access(file, W_OK) == 0 && ::access(folder.constData(), W_OK | X_OK) == 0;
}

} // namespace platform
