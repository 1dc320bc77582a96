#pragma once

// Counts what each statement of some work reads and writes, as SQLite runs
// it: the rows it hands back or writes, and the virtual-machine steps it
// takes (which grow with the index entries and rows it passes over, kept
// or not). A test shows with it that a long report reads in steps bounded
// by rows, whatever the size of the period.

#include "platform/database.h"

#include <QSqlDatabase>
#include <QString>

#include <sqlite3.h>

#include <functional>
#include <map>
#include <vector>

namespace testsupport {

struct StatementRun {
    QString sql;
    qint64 rows = 0;    // handed back (a read) or written (a change)
    qint64 vmSteps = 0; // the statement's own steps
    qint64 runs = 0;    // the times its prepared statement has run, this one included
};

// Every statement run of the work on the connection, in order.
inline std::vector<StatementRun> statementRuns(const QSqlDatabase &db, const std::function<void()> &work)
{
    struct Seen {
        sqlite3 *db = nullptr;
        std::map<void *, qint64> rows;
        std::vector<StatementRun> runs;
    } seen;
    seen.db = platform::sqliteHandle(db);
    if (!seen.db)
        return {};
    const auto onEvent = [](unsigned type, void *context, void *p, void *) {
        auto *s = static_cast<Seen *>(context);
        auto *statement = static_cast<sqlite3_stmt *>(p);
        if (type == SQLITE_TRACE_STMT) {
            s->rows[p] = 0;
        } else if (type == SQLITE_TRACE_ROW) {
            ++s->rows[p];
        } else if (type == SQLITE_TRACE_PROFILE) {
            StatementRun run;
            const char *sql = sqlite3_sql(statement);
            run.sql = QString::fromUtf8(sql ? sql : "");
            run.rows = sqlite3_stmt_readonly(statement) ? s->rows[p] : sqlite3_changes64(s->db);
            // Read and reset: a statement kept and run again counts each run's own.
            run.vmSteps = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1);
            run.runs = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_RUN, 0);
            s->runs.push_back(run);
        }
        return 0;
    };
    sqlite3_trace_v2(seen.db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, onEvent, &seen);
    try {
        work();
    } catch (...) {
        sqlite3_trace_v2(seen.db, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(seen.db, 0, nullptr, nullptr);
    return seen.runs;
}

} // namespace testsupport
