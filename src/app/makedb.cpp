// corvantis-makedb OUT.db SCRIPT.sql...: builds a fresh database file from
// SQL scripts, run in order in one transaction. Used by the build.
#include "platform/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as an argument, so OUT.db with two scripts gives 4, and 3 is
    // the least that names a script.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: corvantis-makedb OUT.db SCRIPT.sql...\n");
        return 2;
    }
    const QString out = args.at(1);
    // The database is built beside its target, so a failing script leaves an existing OUT.db as it
    // was.
    const QString tmp = out + QStringLiteral(".tmp");
    QDir().mkpath(QFileInfo(out).absolutePath());
    // SQLite would open a leftover file as it stands and run the scripts on top of its tables.
    QFile::remove(tmp);
    int rc = 0;
    {
        // The inner scope destroys this handle before removeDatabase below, which needs the
        // connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makedb"));
        db.setDatabaseName(tmp);
        if (!db.open()) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(tmp));
            return 1;
        }
        try {
            platform::runSqlScript(db, QStringLiteral("BEGIN"));
            for (int i = 2; i < args.size(); ++i) {
                QFile f(args.at(i));
                if (!f.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(i)));
                    rc = 1;
                    break;
                }
                platform::runSqlScript(db, QString::fromUtf8(f.readAll()));
            }
            // Reached with rc 1 when a script could not be read; one that throws skips this line,
            // and closing the connection drops its open transaction.
            platform::runSqlScript(db, rc == 0 ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        } catch (const platform::DbError &e) {
            std::fprintf(stderr, "%s\n", e.what());
            rc = 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makedb"));
    if (rc != 0) {
        QFile::remove(tmp);
        return rc;
    }
    // Database files hold guest data and password hashes: owner and group only.
    QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                   | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    // QFile::rename does not overwrite, so the old file has to go first, once the new one is
    // complete.
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
