#include "core/connection.h"

#include "core/schemaversion.h"
#include "core/accountingoutbox.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/failure.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "platform/steppedreader.h"
#include "platform/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <sys/vfs.h>

// Resources of a static library are linked in only when asked for by name.
static void initCoreResources()
{
    Q_INIT_RESOURCE(core);
}

namespace core {

namespace {

// Tables that mark a file as a database of each kind: a file without them
// (the other kind, an empty or 0-byte file) is treated as a damaged one.
const QStringList HotelTables{QStringLiteral("user1"), QStringLiteral("tambahan2"), QStringLiteral("hitung")};
const QStringList BackOfficeTables{QStringLiteral("coa"), QStringLiteral("hjurnal"), QStringLiteral("pelanggan")};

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
        // A report still reading keeps its statements between steps: they
        // go first, or the file would stay open.
        platform::SteppedReader::releaseStatements(db);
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
        platform::reportFailure(nullptr, e,
                                QStringLiteral("Database %1 tidak bisa diperbarui ke versi program ini.").arg(file));
    }
    return false;
}

// Opens path as the slot's new connection; the former one is released only
// when the new one is open.
OpenResult openInto(Slot &slot, const QString &path, const QStringList &requiredTables, bool withWorkTables)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return OpenResult::Unusable;
    if (!slot.connectionName.isEmpty() && slot.file == canonical
        && QSqlDatabase::database(slot.connectionName, false).isOpen())
        return OpenResult::Opened;

    const QString name = QStringLiteral("%1-%2").arg(slot.baseName).arg(++slot.generation);
    const OpenResult result = openDatabase(name, canonical, requiredTables);
    if (result != OpenResult::Opened)
        return result;
    if (!schemaReady(QSqlDatabase::database(name, false), canonical, slot.kind)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        platform::endProgram(1);
        return OpenResult::Unusable;
    }
    if (withWorkTables) {
        try {
            platform::runSqlScript(QSqlDatabase::database(name, false), workTablesScript());
        } catch (const platform::DbError &e) {
            qWarning("%s: the work tables could not be made: %s", qPrintable(canonical), e.what());
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
            return e.busy() ? OpenResult::Busy : OpenResult::Unusable;
        }
    }
    // Only the accounting outbox writes the accounting file, on connections
    // of its own (core/accountingoutbox.h): this one reads, once the schema
    // step above is done.
    if (slot.kind == SchemaKind::Accounting)
        platform::execSql(QSqlDatabase::database(name, false), QStringLiteral("PRAGMA query_only = 1"));
    // A read-only file opens without complaint and fails every save later:
    // say so when it opens.
    if (slot.kind == SchemaKind::Hotel && !platform::databaseWritable(QSqlDatabase::database(name, false)))
        platform::warning(HotelReadOnlyText.arg(canonical));
    // Accounting documents a posting left pending (a crash, a busy or
    // failed accounting file) are finished now, without waiting for the
    // file or its check; the file is not read when none is. The check runs
    // off the clerk's wait, begun once the start's own connection has met
    // the file (and rolled back what a killed write left), or by that
    // connection before it writes.
    if (slot.kind == SchemaKind::Hotel) {
        const QString accounting =
            platform::readLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt"))).value_or(QString());
        finishPendingAtStart(QSqlDatabase::database(name, false), accounting);
        startAccountingFileCheck(accounting);
    }
    release(slot);
    slot.connectionName = name;
    slot.file = canonical;
    return OpenResult::Opened;
}

// Opens the file, asking while another workstation holds it: Yes tries
// again, No ends the program. A busy file is never swapped for the sample,
// or the session's work would go to the wrong database.
bool openOrAsk(Slot &slot, const QString &path, const QStringList &requiredTables, bool withWorkTables)
{
    for (;;) {
        switch (openInto(slot, path, requiredTables, withWorkTables)) {
        case OpenResult::Opened:
            return true;
        case OpenResult::Unusable:
            return false;
        case OpenResult::Busy:
            if (!platform::question(DatabaseInUseText))
                platform::endProgram(1);
            break;
        }
    }
}

void openWithFallback(Slot &slot, const QString &locationFile, const QString &sampleFile,
                      const QString &fallbackText, const QString &missingText, const QStringList &requiredTables,
                      bool withWorkTables)
{
    const std::optional<QString> path = platform::readLocationFile(platform::programFile(locationFile));
    if (path && openOrAsk(slot, *path, requiredTables, withWorkTables))
        return;

    platform::information(fallbackText);
    const QString sample = platform::programFile(sampleFile);
    if (!QFileInfo::exists(sample) || !openOrAsk(slot, sample, requiredTables, withWorkTables)) {
        platform::critical(missingText);
        platform::endProgram(1);
    }
}

} // namespace

bool onNetworkShare(const QString &path)
{
    struct statfs fs {};
    if (statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return true; // unknown: treated as the careful case
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and other user-space mounts)
    case 0x5346414FUL: // AFS
    case 0x00C36400UL: // Ceph
    case 0x01021997UL: // 9P
    case 0x73757245UL: // Coda
    case 0x564C0000UL: // NCP
        return true;
    default:
        return false;
    }
}

QStringList connectionSettings(const QString &path)
{
    // A sort too large for the cache (a year's lines put in order) spills
    // to a temporary file the system caches, not to the program's heap,
    // where what it freed would stay with the program until trimmed. The
    // work tables (temporary tables) keep as large a cache as the hotel
    // file's, so those of an ordinary report never leave memory. Both are
    // set before the work tables are made.
    QStringList settings = {QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("PRAGMA cache_size = -32768"),
                            QStringLiteral("PRAGMA temp_store = FILE"), QStringLiteral("PRAGMA temp.cache_size = -32768")};
    if (!onNetworkShare(path))
        settings << QStringLiteral("PRAGMA mmap_size = 1073741824");
    return settings;
}

OpenResult openDatabase(const QString &connectionName, const QString &path, const QStringList &requiredTables)
{
    if (!QFileInfo(path).isFile())
        return OpenResult::Unusable;
    OpenResult result = OpenResult::Unusable;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(platform::busyWaitMs()));
        if (db.open()) {
            // A file that is not a database opens but fails its first read;
            // a database of another kind (or an empty one) lacks the tables.
            try {
                int found = 0;
                for (const QString &table : requiredTables) {
                    found += platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master "
                                                                    "WHERE type = 'table' AND name = ?"),
                                                 {table}).toInt() > 0;
                }
                if (requiredTables.isEmpty())
                    platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
                if (found == requiredTables.size()) {
                    for (const QString &setting : connectionSettings(path))
                        platform::execSql(db, setting);
                    result = OpenResult::Opened;
                } else {
                    qWarning("%s is not a database of this kind: tables missing", qPrintable(path));
                }
            } catch (const platform::DbError &e) {
                qWarning("%s could not be read: %s", qPrintable(path), e.what());
                if (e.busy())
                    result = OpenResult::Busy;
            }
        } else {
            qWarning("%s could not be opened: %s", qPrintable(path), qPrintable(db.lastError().text()));
        }
        if (result != OpenResult::Opened)
            db.close();
    }
    if (result != OpenResult::Opened)
        QSqlDatabase::removeDatabase(connectionName);
    return result;
}

void OpenHotelDatabase()
{
    openWithFallback(hotelSlot(), QStringLiteral("Lokasi.txt"), QStringLiteral("hotel.db"),
                     QStringLiteral("Database / file Lokasi.txt tidak di temukan, Anda memakai data contoh"),
                     QStringLiteral("Database contoh tidak ditemukan "), HotelTables, true);
}

void OpenBackOfficeDatabase()
{
    openWithFallback(backOfficeSlot(), QStringLiteral("Lokasi2.txt"), QStringLiteral("bohotel.db"),
                     QStringLiteral("Database / file Lokasi2.txt tidak di temukan, Anda memakai data contoh"),
                     platform::texts::AccountingMissing, BackOfficeTables, false);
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

void closeDatabases()
{
    stopAccountingFileChecks();
    release(hotelSlot());
    release(backOfficeSlot());
}

} // namespace core
