/*
 * Locks the hotel file from a second connection while an insert into the accounting file is still
 * running. The constructor registers an SQL function and creates a trigger that calls it; the call
 * reaches the instance in `current`, whose desk takes the lock. `current` holds one instance, so
 * two must not live at once.
 */
#include "support/heldbetween.h"

#include "platform/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

#include <exception>

namespace testsupport {

namespace {

HotelHeldWhileAccountingWrites *current = nullptr;
const QString Trigger = QStringLiteral("test_hold_hotel");

void holdFunction(sqlite3_context *context, int, sqlite3_value **)
{
    takeHotelLock();
    sqlite3_result_null(context);
}

// Every connection this process opens from now on knows the function the
// trigger calls.
int registerFunction(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_create_function(db, "test_hold_hotel", 0, SQLITE_UTF8, nullptr, holdFunction, nullptr, nullptr);
    return SQLITE_OK;
}

void onAccounting(const QString &path, const QString &sql)
{
    const QString name = QStringLiteral("held-between-setup");
    {
        // The handle must be gone before removeDatabase(), or Qt warns that the connection is
        // still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open())
            platform::execSql(db, sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void takeHotelLock()
{
    // Only the first row locks: of three rows, the second and third find m_took set.
    if (!current || current->m_took)
        return;
    // This runs inside SQLite's C code, which no exception may cross; after a failure the insert
    // goes on and m_took stays false.
    try {
        if (current->m_exclusive)
            current->m_desk->holdAll();
        else
            current->m_desk->holdWrite();
        current->m_took = true;
    } catch (const std::exception &e) {
        qWarning("the other desk could not take the hotel file: %s", e.what());
    }
}

HotelHeldWhileAccountingWrites::HotelHeldWhileAccountingWrites(const QString &hotelFile, const QString &accountingFile,
                                                               const QString &table, bool exclusive)
    : m_desk(std::make_unique<OtherWorkstation>(hotelFile)), m_accounting(accountingFile), m_exclusive(exclusive)
{
    // The static registers the function once per process; connections opened before the first
    // instance do not know it.
    static const bool registered =
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerFunction)) == SQLITE_OK;
    (void)registered;
    onAccounting(m_accounting, QStringLiteral("CREATE TRIGGER ") + Trigger + QStringLiteral(" AFTER INSERT ON ") + table +
                                   QStringLiteral(" BEGIN SELECT test_hold_hotel(); END"));
    current = this;
}

HotelHeldWhileAccountingWrites::~HotelHeldWhileAccountingWrites()
{
    release();
    current = nullptr;
    onAccounting(m_accounting, QStringLiteral("DROP TRIGGER IF EXISTS ") + Trigger);
}

void HotelHeldWhileAccountingWrites::release()
{
    // m_took stays set, so rows added after this do not lock again.
    m_desk->release();
}

} // namespace testsupport
