#include "platform/database.h"

#include <QSqlError>
#include <QStringList>

#include <atomic>

namespace platform {

DbError::DbError(const QString &query, const QString &function, const QString &driverText)
    : std::runtime_error(QStringLiteral("%1 failed in %2: %3").arg(query, function, driverText).toStdString()),
      m_query(query), m_function(function), m_driverText(driverText)
{
}

Sql::Sql(const QSqlDatabase &db, const QString &sql, std::source_location where)
    : m_query(db), m_sql(sql), m_function(QString::fromLatin1(where.function_name()))
{
    if (!m_query.prepare(sql))
        throw DbError(m_sql, m_function, m_query.lastError().text());
}

Sql &Sql::bind(const QVariant &value)
{
    m_query.addBindValue(value);
    return *this;
}

Sql &Sql::bind(const QString &placeholder, const QVariant &value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

Sql &Sql::exec()
{
    if (!m_query.exec())
        throw DbError(m_sql, m_function, m_query.lastError().text());
    return *this;
}

void execSql(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
             std::source_location where)
{
    Sql q(db, sql, where);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
}

QVariant scalarSql(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
                   std::source_location where)
{
    Sql q(db, sql, where);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

namespace {
std::atomic<int> savepointCounter{0};

void runPlain(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(sql, QStringLiteral("Transaction"), q.lastError().text());
}
} // namespace

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db), m_name(QStringLiteral("sp%1").arg(++savepointCounter))
{
    runPlain(m_db, QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    q.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Transaction::commit()
{
    runPlain(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_done = true;
}

void runSqlScript(const QSqlDatabase &db, const QString &script)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < script.size() ? script.at(i + 1) : QChar();
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                if (next == quote) { // doubled quote inside a literal
                    current += next;
                    ++i;
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? script.size() : end + 1;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();

    for (const QString &s : statements) {
        QSqlQuery q(db);
        if (!q.exec(s))
            throw DbError(s, QStringLiteral("runSqlScript"), q.lastError().text());
    }
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    const QVariant n = scalarSql(db,
        QStringLiteral("SELECT COUNT(*) FROM (SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                       "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table' AND name = ?)"),
        {table, table});
    return n.toInt() > 0;
}

} // namespace platform
