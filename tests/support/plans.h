#pragma once

// The query plans of the statements some work runs: each statement
// is caught as SQLite runs it and asked for its plan afterwards, so a test
// shows that work over a large table reads it through an index and builds
// no index of its own (the cost then follows what is asked, not the size of
// the table).

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

// The statements the work ran on the connection, in the order run, and the
// connection's handle (null, and nothing run, when it is not SQLite's).
inline QStringList statementsRun(const QSqlDatabase &db, const std::function<void()> &work, sqlite3 **handle)
{
    const QVariant v = db.driver()->handle();
    *handle = v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.constData())
                                                                     : nullptr;
    QStringList statements;
    if (!*handle)
        return statements;
    const auto caught = [](unsigned, void *context, void *statement, void *) {
        if (const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement)))
            static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
        return 0;
    };
    sqlite3_trace_v2(*handle, SQLITE_TRACE_STMT, caught, &statements);
    work();
    sqlite3_trace_v2(*handle, 0, nullptr, nullptr);
    return statements;
}

// The plan lines of every distinct statement the work ran on the
// connection that read a table of `tables` whole (a SCAN without an index)
// or built an automatic index, each with its statement.
inline QStringList wholeTableReads(const QSqlDatabase &db, const QStringList &tables, const std::function<void()> &work)
{
    sqlite3 *handle = nullptr;
    QStringList statements = statementsRun(db, work, &handle);
    if (!handle)
        return {QStringLiteral("no SQLite handle")};
    QStringList found;
    statements.removeDuplicates();
    for (const QString &sql : statements) {
        const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (!QStringList{"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"}.contains(verb))
            continue;
        sqlite3_stmt *plan = nullptr;
        const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), -1, &plan, nullptr) != SQLITE_OK) {
            found << QStringLiteral("cannot explain: ") + sql;
            continue;
        }
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString detail = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
            const QStringList words = detail.split(QLatin1Char(' '));
            const bool wholeScan = words.size() == 2 && words.at(0) == QLatin1String("SCAN") &&
                                   tables.contains(words.at(1), Qt::CaseInsensitive);
            if (wholeScan || detail.contains(QLatin1String("AUTOMATIC")))
                found << detail + QStringLiteral("  in  ") + sql;
        }
        sqlite3_finalize(plan);
    }
    return found;
}

// Every distinct statement the work ran on the connection whose text
// `picks` takes, with its plan's lines joined by "; ".
inline std::vector<std::pair<QString, QString>> statementPlans(const QSqlDatabase &db,
                                                               const std::function<bool(const QString &sql)> &picks,
                                                               const std::function<void()> &work)
{
    sqlite3 *handle = nullptr;
    QStringList statements = statementsRun(db, work, &handle);
    if (!handle)
        return {{QStringLiteral("no SQLite handle"), QString()}};
    std::vector<std::pair<QString, QString>> out;
    statements.removeDuplicates();
    for (const QString &sql : statements) {
        if (!picks(sql))
            continue;
        QStringList details;
        sqlite3_stmt *plan = nullptr;
        const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), -1, &plan, nullptr) != SQLITE_OK) {
            out.push_back({sql, QStringLiteral("cannot explain")});
            continue;
        }
        while (sqlite3_step(plan) == SQLITE_ROW)
            details << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
        out.push_back({sql, details.join(QStringLiteral("; "))});
    }
    return out;
}

} // namespace testsupport
