#pragma once

// The scratch file of a history report whose rows are regrouped or sorted
// into an order no index gives (reports/historyworktables.cpp,
// reports/transactionsource.cpp), and the days a copy into it goes by.

#include "reports/historyreports.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/reportspool.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryFile>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <utility>

namespace reports::detail {

// A scratch database of one report's own, attached to the report's
// connection for its work tables: a file of its own, never the hotel file
// (whose journal other desks share), paged through a small cache rather
// than held in memory, and detached and deleted when the report lets go of
// it. Its writes take no lock on the hotel file; a statement that copies
// from the hotel file into it holds the hotel file for that statement only.
class ScratchFile {
public:
    // Throws platform::ScratchFileError, which says its cause to the clerk,
    // when the file cannot be made (a read-only or full temp folder) or
    // attached (the connection holds as many files as SQLite allows: too
    // many such reports are open).
    explicit ScratchFile(const QSqlDatabase &db)
        : m_db(db), m_file(platform::scratchFileTemplate(QStringLiteral(".db")))
    {
        static std::atomic<int> made{0};
        m_alias = QStringLiteral("reportwork%1").arg(++made);
        errno = 0;
        if (!m_file.open())
            throw platform::ScratchFileError::of(m_file.fileTemplate(), m_file.errorString(), 0, errno);
        m_file.close(); // SQLite opens the empty file as a new database
        try {
            platform::execSql(m_db, QStringLiteral("ATTACH DATABASE ? AS ") + m_alias, {m_file.fileName()});
        } catch (const platform::DbError &e) {
            if (e.busy())
                throw;
            if (e.driverText().contains(QLatin1String("too many attached"), Qt::CaseInsensitive))
                throw platform::ScratchFileError(e.query(), e.driverText(), platform::TooManyReportsText);
            throw platform::ScratchFileError::of(m_file.fileName(), e.driverText(),
                                                 platform::sqliteFileCode(e.driverText()));
        }
        m_attached = true;
        // A crash loses nothing here: the file dies with the report. Its
        // pages go through the small cache, not mapped into the program
        // (as the hotel file's are), so a year's table holds no memory.
        run([this] {
            for (const char *pragma : {"journal_mode = OFF", "synchronous = OFF", "cache_size = -8192", "mmap_size = 0"})
                platform::scalarSql(m_db, QStringLiteral("PRAGMA %1.%2").arg(m_alias, QLatin1String(pragma)));
        });
    }
    ~ScratchFile()
    {
        // A connection closed meanwhile took the file with it.
        if (!m_attached || !m_db.isOpen())
            return;
        try {
            platform::execSql(m_db, QStringLiteral("DETACH DATABASE ") + m_alias);
        } catch (const platform::DbError &) {
            // left attached until the connection closes; the file is gone
        }
    }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // The name of one of its tables, for SQL.
    QString operator()(const char *table) const { return m_alias + QLatin1Char('.') + QLatin1String(table); }

    // Runs `work`: a statement of it on this file that fails for the file's
    // own sake (its folder gone, read-only or full: platform::scratchFailureOf;
    // the file cut short or written over since it was made: damaged())
    // goes on as a ScratchFileError that says so; any other failure, the
    // hotel file's above all, goes on as it is. A report's source runs its
    // readings of the work tables through it (ReportSource::setRunner).
    template <class F>
    auto run(F &&work) const -> decltype(work())
    {
        try {
            return std::forward<F>(work)();
        } catch (const platform::ScratchFileError &) {
            throw;
        } catch (const platform::DbError &e) {
            if (e.query().contains(m_alias + QLatin1Char('.')) || e.query().contains(QLatin1Char(' ') + m_alias)) {
                const QString folder = QFileInfo(m_file.fileName()).absolutePath();
                // The folder's own state names the cause first (full, read-only ...).
                if (!e.busy() &&
                    platform::scratchCause(folder, platform::sqliteFileCode(e.driverText())) ==
                        platform::ScratchCause::Unknown &&
                    damaged())
                    throw platform::ScratchFileError(e.query(), e.driverText(),
                                                     platform::scratchFileText(platform::ScratchCause::Damaged, folder));
                if (std::optional<platform::ScratchFileError> failure = platform::scratchFailureOf(e, m_file.fileName()))
                    throw *failure;
            }
            throw;
        }
    }

    // Whether the file no longer holds what the report put in it: it fails
    // SQLite's own check, cannot be read at all (zeroed or written over), or
    // holds no table any more (cut short: SQLite then reads it as an empty
    // database). Asked after a statement on it failed, never on the way.
    bool damaged() const
    {
        try {
            const QString check =
                platform::scalarSql(m_db, QStringLiteral("PRAGMA %1.quick_check(1)").arg(m_alias)).toString();
            if (check.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
                return true;
            return platform::scalarSql(
                       m_db, QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'table'").arg(m_alias))
                       .toInt() == 0;
        } catch (const platform::DbError &e) {
            return !e.busy();
        }
    }

private:
    QSqlDatabase m_db;
    QString m_alias;
    QTemporaryFile m_file;
    bool m_attached = false;
};

// The distinct values of tagihanhis.tanggal (or the column `column` of
// `table`, which an index leads with, or follows the columns of `narrow`
// with) in the period, in order, one short statement each, as the
// period's BETWEEN finds them. `narrow`, when given, is a condition of the
// rows with its values.
class Days {
public:
    Days(const QSqlDatabase &db, const QString &table, const QString &column, const Period &period,
         const QString &narrow = {}, QVariantList narrowValues = {})
        : m_db(db), m_to(platform::sqlDate(period.to)), m_last(platform::sqlDate(period.from)),
          m_narrowValues(std::move(narrowValues))
    {
        const QString where = QStringLiteral(" FROM %1 WHERE %2%3")
                                  .arg(table, narrow.isEmpty() ? QString() : narrow + QStringLiteral(" AND "), column);
        m_first = QStringLiteral("SELECT MIN(%1)%2 >= ? AND %1 <= ?").arg(column, where);
        m_next = QStringLiteral("SELECT MIN(%1)%2 > ? AND %1 <= ?").arg(column, where);
        m_along = QStringLiteral("SELECT %1%2 >= ? AND %1 <= ? ORDER BY %1 LIMIT 1 OFFSET ?").arg(column, where);
    }
    // The next day, or null after the last.
    QVariant next()
    {
        if (m_done)
            return {};
        const QVariant day = value(m_started ? m_next : m_first, {m_last, m_to});
        m_started = true;
        if (!day.isValid() || day.isNull()) {
            m_done = true;
            return {};
        }
        m_last = day;
        return day;
    }
    // The next days together, as the first and the last of them: up to the
    // day of the `rows`th row from the first on (whole days, so a range may
    // hold a few more), or to the period's end. Nulls after the last day.
    std::pair<QVariant, QVariant> nextDays(int rows)
    {
        const QVariant first = next();
        if (first.isNull())
            return {};
        QVariant last = value(m_along, {first, m_to, std::max(0, rows - 1)});
        if (!last.isValid() || last.isNull()) {
            last = m_to;
            m_done = true;
        }
        m_last = last;
        return {first, last};
    }

private:
    QVariant value(const QString &sql, const QVariantList &values) const
    {
        platform::Sql q(m_db, sql);
        for (const QVariant &v : m_narrowValues)
            q.bind(v);
        for (const QVariant &v : values)
            q.bind(v);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase m_db;
    QVariant m_to, m_last;
    QVariantList m_narrowValues;
    QString m_next, m_first, m_along;
    bool m_started = false, m_done = false;
};

} // namespace reports::detail
