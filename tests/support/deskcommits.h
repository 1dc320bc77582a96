#pragma once

// Another desk that commits between the statements of a long read: proves
// the read holds nothing open from one statement to the next, so another
// desk's commit waits at most one step.

#include "platform/database.h"
#include "support/workstation.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <sqlite3.h>

#include <functional>

namespace testsupport {

// What the other desk met: the statements at whose start it tried a
// commit, and how many of its commits went through or were refused.
struct DeskCommits {
    QList<QByteArray> statements;
    int committed = 0;
    int refused = 0;
    bool traced = false; // the connection's statements could be followed
};

// Runs `work` on `db` while another desk on the same file, which never
// waits for a lock, commits a change at the start of every statement of
// `db` whose text `picks` takes (`picks` sees each statement in the order
// the connection runs them). A read that holds a statement or a
// transaction open across another leaves the desk refused.
inline DeskCommits commitsBetweenStatements(const QSqlDatabase &db,
                                            const std::function<bool(const QByteArray &sql)> &picks,
                                            const std::function<void()> &work)
{
    OtherWorkstation other(db.databaseName());
    struct Desk {
        OtherWorkstation *other;
        const std::function<bool(const QByteArray &)> *picks;
        DeskCommits seen;
    } desk{&other, &picks, {}};
    sqlite3 *handle = platform::sqliteHandle(db);
    if (!other.isOpen() || !handle)
        return desk.seen;
    setBusyWait(other.db(), 0);
    desk.seen.traced = true;
    const auto atStatement = [](unsigned, void *context, void *statement, void *) {
        auto *d = static_cast<Desk *>(context);
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        if (!sql || !(*d->picks)(QByteArray(sql)))
            return 0;
        d->seen.statements.append(QByteArray(sql));
        try {
            platform::execSql(d->other->db(), QStringLiteral("UPDATE hotelid SET nama = nama"));
            ++d->seen.committed;
        } catch (const platform::DbError &) {
            ++d->seen.refused;
        }
        return 0;
    };
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, atStatement, &desk);
    try {
        work();
    } catch (...) {
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return desk.seen;
}

} // namespace testsupport
