/*
 * Fills the work table temp_report and turns its rows into the rows a report prints.
 * FillReportWorkTable() replaces the content in one transaction, while ReportWorkWriter appends
 * single rows and speaks to SQLite directly where the driver allows it. Reading goes through
 * storedRow() and then reportWorkRow(), which needs no database and so also serves rows that were
 * not stored. Ascending id is the row order throughout.
 */
#include "core/reportwork.h"

#include "platform/database.h"

#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace core {

namespace {

// Both counts must agree with the column lists and placeholders in InsertRow and SelectStored; the
// bind and read positions below are computed from them.
constexpr int TextColumns = 10;
constexpr int NumberColumns = 5;

const QString InsertRow = QStringLiteral(
    "INSERT INTO temp_report (T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, n1, n2, n3, n4, n5) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Binds all 15 placeholders in order, whatever the row holds: 2 texts and 1 number give 2 strings,
// 8 nulls, 1 amount and 4 nulls. The size check comes first, so a row too long is refused before
// anything is bound.
void insert(platform::Sql &q, const ReportWorkRow &row)
{
    if (row.texts.size() > TextColumns || row.numbers.size() > NumberColumns)
        throw std::invalid_argument("temp_report has 10 text and 5 number columns");
    for (int c = 0; c < TextColumns; ++c)
        q.bind(c < row.texts.size() ? QVariant(row.texts.at(c)) : QVariant(QMetaType(QMetaType::QString)));
    for (int c = 0; c < NumberColumns; ++c) {
        const std::optional<platform::Money> v = c < row.numbers.size() ? row.numbers.at(c) : std::nullopt;
        q.bind(v ? v->toSql() : QVariant(QMetaType(QMetaType::LongLong)));
    }
    q.exec();
}

} // namespace

void ClearReportWorkTable(const QSqlDatabase &db)
{
    platform::execSql(db, QStringLiteral("DELETE FROM temp_report"));
}

// Opens no transaction of its own: after an error midway, the runs already deleted stay deleted
// unless the caller holds one.
int ClearReportWorkTable(const QSqlDatabase &db, const std::function<void(int removed, int held)> &removed)
{
    QList<qint64> ids;
    {
        // The ids are collected first and the query ends with its block, so no read is open on the
        // table while its rows go.
        platform::Sql q(db, QStringLiteral("SELECT id FROM temp_report ORDER BY id"));
        q.exec();
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    const int held = int(ids.size());
    // Reported before the loop, so the listener also hears of an empty table, for which the loop
    // does not run.
    if (removed)
        removed(0, held);
    constexpr int Runs = 256;
    platform::Sql remove(db, QStringLiteral("DELETE FROM temp_report WHERE id BETWEEN ? AND ?"));
    for (int run = 0, gone = 0; gone < held; ++run) {
        // Splits the rows evenly. With 1000 rows, run 0 ends at 1000 * 1 / 256 = 3 and deletes the
        // first 3, run 1 ends at 7 and deletes 4, and run 255 ends at exactly 1000. Above 256 rows
        // each step is at least one row, so no run is empty. The product is taken in 64 bits
        // because held * 256 passes the int range from about 8.4 million rows.
        const int upTo = held <= Runs ? gone + 1 : int(qint64(held) * (run + 1) / Runs);
        remove.bind(ids.at(gone)).bind(ids.at(upTo - 1)).exec();
        gone = upTo;
        if (removed)
            removed(gone, held);
    }
    return held;
}

ReportWorkWriter::ReportWorkWriter(const QSqlDatabase &db) : m_insert(db, InsertRow) {}

qint64 ReportWorkWriter::append(const ReportWorkRow &row)
{
    // A fill writes a row for every line of a report, often a hundred
    // thousand: the prepared statement is bound and stepped directly, with
    // the values the driver would bind (a null text as NULL).
    const QVariant handle = m_insert.query().result()->handle();
    // The type name tells whether the driver's handle really is an SQLite statement; with any
    // other handle the row takes the ordinary way through insert().
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3_stmt*") != 0) {
        insert(m_insert, row);
        return m_insert.lastInsertId().toLongLong();
    }
    if (row.texts.size() > TextColumns || row.numbers.size() > NumberColumns)
        throw std::invalid_argument("temp_report has 10 text and 5 number columns");
    // The variant stores the statement pointer itself, so constData() is a pointer to that
    // pointer.
    sqlite3_stmt *st = *static_cast<sqlite3_stmt *const *>(handle.constData());
    // SQLite refuses to bind to a statement that was stepped and not reset.
    sqlite3_reset(st);
    // The texts go in as UTF-8, the encoding of the file: SQLite then keeps
    // them as they are, and they live until the row is written.
    QByteArray utf8[TextColumns];
    for (int c = 0; c < TextColumns; ++c) {
        const QString text = c < row.texts.size() ? row.texts.at(c) : QString();
        // A null text becomes NULL, but an empty one is stored as an empty string.
        if (text.isNull()) {
            sqlite3_bind_null(st, c + 1);
        } else {
            utf8[c] = text.toUtf8();
            // SQLITE_STATIC makes SQLite use these bytes without a copy, so utf8[c] must stay
            // unchanged until the bindings are cleared.
            sqlite3_bind_text(st, c + 1, utf8[c].constData(), int(utf8[c].size()), SQLITE_STATIC);
        }
    }
    for (int c = 0; c < NumberColumns; ++c) {
        const std::optional<platform::Money> v = c < row.numbers.size() ? row.numbers.at(c) : std::nullopt;
        // SQLite counts parameters from 1, so the numbers follow the ten texts as parameters 11 to
        // 15.
        if (v)
            sqlite3_bind_int64(st, TextColumns + c + 1, v->raw());
        else
            sqlite3_bind_null(st, TextColumns + c + 1);
    }
    sqlite3 *db = sqlite3_db_handle(st);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        // The message is copied before the reset, because later calls on the connection may
        // overwrite it.
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        throw platform::DbError(InsertRow, QStringLiteral("ReportWorkWriter::append"), why,
                                rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    }
    const qint64 id = sqlite3_last_insert_rowid(db);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st); // the texts bound above go out of scope
    return id;
}

void FillReportWorkTable(const QSqlDatabase &db, const QList<ReportWorkRow> &rows)
{
    // The clearing is inside the transaction too, so a refused row also brings back the rows the
    // table held before.
    platform::Transaction tx(db);
    ClearReportWorkTable(db);
    platform::Sql q(db, InsertRow);
    for (const ReportWorkRow &row : rows)
        insert(q, row);
    tx.commit();
}

// The divisor is a real number to keep the fraction: a stored 12500 gives 1.25, where integer
// division would give 1.
QString reportWorkTableQuery()
{
    // Layouts print the numbers in units, not in Money's stored form.
    return QStringLiteral("SELECT id, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, n1 / 10000.0 AS n1, "
                          "n2 / 10000.0 AS n2, n3 / 10000.0 AS n3, n4 / 10000.0 AS n4, n5 / 10000.0 AS n5 "
                          "FROM temp_report ORDER BY id");
}

namespace {

const QString SelectStored = QStringLiteral("SELECT id, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, "
                                            "n1, n2, n3, n4, n5 FROM temp_report ORDER BY id");

// Follows the column order of SelectStored: id at 0, T1 at 1, n1 at 11. NULL comes back as a null
// text or an empty optional, so it stays distinct from an empty text or zero.
ReportWorkRow storedRow(const platform::Sql &q)
{
    ReportWorkRow row;
    for (int c = 0; c < TextColumns; ++c)
        row.texts << (q.value(1 + c).isNull() ? QString() : q.value(1 + c).toString());
    for (int c = 0; c < NumberColumns; ++c) {
        const QVariant v = q.value(1 + TextColumns + c);
        row.numbers << (v.isNull() ? std::nullopt : std::optional(platform::Money::fromSql(v)));
    }
    return row;
}

} // namespace

platform::ReportRow reportWorkRow(qint64 id, ReportWorkRow row)
{
    // The 16 names are built once, on the first call, and serve every later row.
    static const platform::ReportRow::Columns names = [] {
        std::vector<QString> n{QStringLiteral("id")};
        for (int c = 1; c <= TextColumns; ++c)
            n.push_back(QStringLiteral("T%1").arg(c));
        for (int c = 1; c <= NumberColumns; ++c)
            n.push_back(QStringLiteral("n%1").arg(c));
        return platform::ReportRow::columns(std::move(n));
    }();
    return reportWorkRow(id, std::move(row), names, {});
}

// names must have 16 entries plus one for each amount in more, in the order the values are added
// here: two extra amounts need 18 names.
platform::ReportRow reportWorkRow(qint64 id, ReportWorkRow row, const platform::ReportRow::Columns &names,
                                  std::initializer_list<platform::Money> more)
{
    const QVariant null(QMetaType::fromType<QString>());
    std::vector<QVariant> values;
    values.reserve(names->size());
    values.emplace_back(id);
    for (qsizetype c = 0; c < TextColumns; ++c) {
        if (c < row.texts.size() && !row.texts.at(c).isNull())
            values.emplace_back(std::move(row.texts[c]));
        else
            values.push_back(null);
    }
    for (qsizetype c = 0; c < NumberColumns; ++c) {
        if (c < row.numbers.size() && row.numbers.at(c))
            values.push_back(QVariant::fromValue(*row.numbers.at(c)));
        else
            values.push_back(null);
    }
    for (const platform::Money &m : more)
        values.push_back(QVariant::fromValue(m));
    return platform::ReportRow(names, std::move(values));
}

platform::ReportRows reportWorkRows(const QSqlDatabase &db)
{
    platform::Sql q(db, SelectStored);
    q.exec();
    platform::ReportRows rows;
    while (q.next())
        rows.push_back(reportWorkRow(q.value(0).toLongLong(), storedRow(q)));
    return rows;
}

} // namespace core
