#include "core/connection.h"

#include "core/schemaversion.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

// Resources of a static library are linked in only when asked for by name.
static void initCoreResources()
{
    Q_INIT_RESOURCE(core);
}

namespace core {

namespace {

struct Slot {
    QString baseName;
    QString connectionName;
    QString file;
    int generation = 0;
    SchemaKind kind = SchemaKind::Hotel;
};

Slot &hotelSlot()
{
    static Slot s{QStringLiteral("hotel"), {}, {}, 0};
    return s;
}

Slot &backOfficeSlot()
{
    static Slot s{QStringLiteral("backoffice"), {}, {}, 0, SchemaKind::Accounting};
    return s;
}

QString workTablesScript()
{
    initCoreResources();
    QFile f(QStringLiteral(":/schema/worktables.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void release(Slot &slot)
{
    if (slot.connectionName.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(slot.connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(slot.connectionName);
    slot.connectionName.clear();
    slot.file.clear();
}

// Upgrades an older file to the program's layout. A newer file, or one whose
// upgrade fails, is refused with a message: false, and the file is not to
// be used.
bool schemaReady(const QSqlDatabase &db, const QString &file, SchemaKind kind)
{
    try {
        if (upgradeSchema(db, kind) != SchemaCheck::TooNew)
            return true;
        const int known = kind == SchemaKind::Hotel ? HotelSchemaVersion : AccountingSchemaVersion;
        platform::critical(newerSchemaText(file, schemaVersion(db), known));
    } catch (const platform::DbError &e) {
        platform::critical(QStringLiteral("Database %1 tidak bisa diperbarui ke versi program ini.\n%2")
                               .arg(file, QString::fromUtf8(e.what())));
    }
    return false;
}

// Opens path as the slot's new connection; the former one is released only
// when the new one is open.
bool openInto(Slot &slot, const QString &path, bool withWorkTables)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return false;
    if (!slot.connectionName.isEmpty() && slot.file == canonical
        && QSqlDatabase::database(slot.connectionName, false).isOpen())
        return true;

    const QString name = QStringLiteral("%1-%2").arg(slot.baseName).arg(++slot.generation);
    if (!openDatabaseFile(name, canonical))
        return false;
    if (!schemaReady(QSqlDatabase::database(name, false), canonical, slot.kind)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        platform::endProgram(1);
        return false;
    }
    if (withWorkTables) {
        try {
            platform::runSqlScript(QSqlDatabase::database(name, false), workTablesScript());
        } catch (const platform::DbError &) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
    }
    release(slot);
    slot.connectionName = name;
    slot.file = canonical;
    return true;
}

void openWithFallback(Slot &slot, const QString &locationFile, const QString &sampleFile,
                      const QString &fallbackText, const QString &missingText, bool withWorkTables)
{
    const std::optional<QString> path = platform::readLocationFile(platform::programFile(locationFile));
    if (path && openInto(slot, *path, withWorkTables))
        return;

    platform::information(fallbackText);
    const QString sample = platform::programFile(sampleFile);
    if (!QFileInfo::exists(sample) || !openInto(slot, sample, withWorkTables)) {
        platform::critical(missingText);
        platform::endProgram(1);
    }
}

} // namespace

bool openDatabaseFile(const QString &connectionName, const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            // A file that is not a database opens but fails its first read.
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next();
            if (ok)
                q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        }
        if (!ok)
            db.close();
    }
    if (!ok)
        QSqlDatabase::removeDatabase(connectionName);
    return ok;
}

void OpenHotelDatabase()
{
    openWithFallback(hotelSlot(), QStringLiteral("Lokasi.txt"), QStringLiteral("hotel.db"),
                     QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh"),
                     QStringLiteral("Database contoh tidak ditemukan "), true);
}

void OpenBackOfficeDatabase()
{
    openWithFallback(backOfficeSlot(), QStringLiteral("Lokasi2.txt"), QStringLiteral("bohotel.db"),
                     QStringLiteral("Database / file Lokasi2.txt tidak di temukan, Anda memakai data contoh"),
                     QStringLiteral("Database  Corvantis Accounting tidak ditemukan "), false);
}

QSqlDatabase hotelDb()
{
    if (hotelSlot().connectionName.isEmpty())
        OpenHotelDatabase();
    return QSqlDatabase::database(hotelSlot().connectionName, false);
}

QSqlDatabase backOfficeDb()
{
    if (backOfficeSlot().connectionName.isEmpty())
        OpenBackOfficeDatabase();
    return QSqlDatabase::database(backOfficeSlot().connectionName, false);
}

QString hotelDatabaseFile()
{
    return hotelSlot().file;
}

QString backOfficeDatabaseFile()
{
    return backOfficeSlot().file;
}

void closeDatabases()
{
    release(hotelSlot());
    release(backOfficeSlot());
}

} // namespace core
