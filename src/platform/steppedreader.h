#pragma once

// Reads the rows of one ordered query in short statements, each finished
// before the next begins, so a long report never holds the database file:
// between two steps no lock is held and another workstation's commit gets
// through (on SQLite's rollback journal a writer waits for every open
// reader; here it waits at most one step).
//
//   platform::SteppedQuery q;
//   q.columns = "nobill, TOTAL";
//   q.from = "tagihanhis";
//   q.where = "tanggal BETWEEN ? AND ?";
//   q.values = {from, to};
//   q.order = {"tanggal", "nobill", "ID"};   // unique together, ID last
//   platform::SteppedReader reader(db, q);
//   while (reader.next()) ... reader.value(0) ...
//
// Each step reads the next `stepRows` rows after the last row of the step
// before, by the values of its order keys (a key range, not an OFFSET),
// and resumes exactly there: its statements are one range per key (equal
// on the keys before it, past the last row on this one), each found by its
// own index seek and run in key order, so an index that leads
// with the keys (after columns the condition holds equal) makes every step
// cost its own rows, never the rows before them, however many rows share
// the first key (a day's lines, a stay's). The keys sort ascending with
// nulls first, each compared as its column compares (its collation); a
// null key is taken care of. Bound the first key in `where` by two terms
// (`day >= ? AND day <= ?`), never BETWEEN: SQLite takes a BETWEEN's pair
// of bounds for the index's range over the step's own lower bound, and
// every step would start at the period's first row. For the same reason
// each arm of a step keeps from the index the range terms `where` puts on
// the keys it holds equal and the lower bounds it puts on the key it reads
// past (each a term of its own: "key >= ?", "key < ?"): they hold for the
// arm's rows anyway, and SQLite (its statistics once gathered, say) could
// otherwise start the arm's range there.

#include "platform/textcache.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <memory>
#include <source_location>
#include <vector>

namespace platform {

class RowReader;

struct SteppedQuery {
    QString columns; // the select list
    QString from;    // the tables with their joins
    QString where;   // a condition of the rows, or empty for all
    QVariantList values; // bound in `where`, in order
    // ORDER BY expressions, ascending; together they tell every row apart
    // (end with a primary key), or a step may skip or repeat rows.
    QStringList order;
    // When not empty, only the columns of these names (without regard to
    // case) are read; the others read as null, and a `*` (over one table)
    // or `table.*` of `columns` stands for these columns of the table alone.
    QStringList only;
    // The last order key is the id of a row of `from`, and the report lists
    // each row of `from` once: a reading that passes over rows read again
    // (ReportSource::Reading::passOverRowsReadAgain) knows a row by it.
    bool keyedByRowId = false;
    // When given (one value per order key): no row before these keys is
    // wanted, and a reading from the first row starts here, by the index
    // of the first key, rather than at the index's first entry.
    QVariantList start = {};
};

class SteppedReader {
public:
    // The statements a reader keeps to run again, by their text.
    using Statements = std::vector<std::pair<QString, std::unique_ptr<RowReader>>>;

    // Rows a step reads by default: a few milliseconds of reading.
    static constexpr int DefaultStep = 2000;
    // The first step reads no more than this, a page or two: what is shown
    // first waits for its own rows, not for a whole step's (which may lie
    // far apart where a condition passes over most rows).
    static constexpr int FirstStep = 200;
    // A step also ends once it has read for this long (after its first
    // row, so every step makes headway): where the disk is cold and each
    // row waits for its page, a step reads fewer rows rather than holding
    // the file longer. Rows bound a step's work; this bounds its time.
    static constexpr std::chrono::milliseconds DefaultStepTime{100};
    // The time a step of every reader may read for from now on (tests set
    // 0: every step reads one row). Not for the program to change.
    static void setStepTime(std::chrono::milliseconds time);
    static std::chrono::milliseconds stepTime();

    // Runs the first step at once. Throws DbError when a step fails (a busy
    // file included: a step waits as every statement of the connection does).
    SteppedReader(const QSqlDatabase &db, SteppedQuery query, int stepRows = DefaultStep,
                  std::source_location where = std::source_location::current());
    // The same from the row whose order keys hold `from` (one value per key)
    // on, that row included: a reading that starts where another found a
    // row. Rows of equal keys before it are not read.
    SteppedReader(const QSqlDatabase &db, SteppedQuery query, QVariantList from, int stepRows = DefaultStep,
                  std::source_location where = std::source_location::current());
    // The same, running again the statements another reader of the same
    // query's kind kept (takeStatements): the parts of one report differ by
    // the values they bind, not by their statements.
    SteppedReader(const QSqlDatabase &db, SteppedQuery query, QVariantList from, int stepRows,
                  std::source_location where, Statements kept);
    ~SteppedReader();
    // The statements this reader kept, for the next reader; none are left.
    Statements takeStatements();
    // Lets go of the statements every reader keeps on this connection, as
    // before it closes: a statement left would keep it open. A reader that
    // reads on prepares its statement anew.
    static void releaseStatements(const QSqlDatabase &db);
    SteppedReader(const SteppedReader &) = delete;
    SteppedReader &operator=(const SteppedReader &) = delete;

    // The select list as read: with `only`, its `*` and `table.*` name the
    // columns read alone. A later reader of the same query may start from it.
    const QString &columns() const { return m_query.columns; }
    // The columns of the select list (the order keys read besides are not
    // among them).
    int columnCount() const { return int(m_names.size()); }
    QString columnName(int column) const { return m_names.at(std::size_t(column)); }
    // Moves to the next row, running the next step when the rows of this
    // one are used up; false after the last.
    bool next();
    QVariant value(int column) const;
    // The same, moved out of the row: read again it is null. For a reader
    // of each column of a row once, which then copies no text.
    QVariant take(int column);
    QString text(int column) const { return value(column).toString(); }
    // The values of the order keys of the current row, in the order's order:
    // where a later reading starts to read this row again.
    QVariantList key() const;
    // The value of the last order key of the current row (a null before
    // the first row): what tells one row from another when the order ends
    // with the row's id.
    const QVariant &lastKey() const;
    // The statements run so far.
    int steps() const { return m_steps; }
    // Over every reader of the process: the statements a step prepared, and
    // those it ran again as kept. Counts the machine's load does not move
    // (a step's rows and time do not change what it prepares): the
    // benchmark holds the first to the second.
    static qint64 statementsPrepared();
    static qint64 statementsRunAgain();
    // After the last row (next() said false): the next call of next() looks
    // again, past the last row read, for rows added since.
    void lookAgain() { m_more = true; }

private:
    // When only some columns are read: the select list's `*` and `table.*`
    // name those columns alone.
    void narrowColumns();
    // Reads the next rows: a seek per order key from the last row read,
    // run one after another in key order, within the step's rows and time.
    void step();
    // A step's rows one after another in one block, a row's keys after its
    // columns: no block of its own per row.
    struct StepRows {
        std::vector<QVariant> cells;
        std::size_t count = 0; // rows
        std::size_t width = 0; // cells of a row
    };
    using Clock = std::chrono::steady_clock;
    // Runs a statement of a step: its rows go after `rows`, up to `limit`
    // in all, ended early (`cut`) once the step's time is spent (`ends`).
    void readRows(const QString &sql, const QVariantList &values, int limit, Clock::time_point ends, StepRows &rows,
                  bool &cut);
    // The statement of this text, prepared on its first step and run again
    // with these values on the later ones.
    RowReader &statementFor(const QString &sql, const QVariantList &values);
    // Drops a statement that failed: the next step prepares it anew.
    void forget(const RowReader &reader);
    // On the first step: the columns' names and which of them are read.
    void learnColumns(const RowReader &reader);
    // Makes a step's rows the current ones and keeps where the next resumes.
    void keepStep(StepRows rows, bool cut, int limit);

    QSqlDatabase m_db;
    SteppedQuery m_query;
    int m_stepRows;
    std::source_location m_where;
    std::vector<QString> m_names;
    std::vector<bool> m_read; // per column of the statement, keys included
    std::vector<TextCache> m_texts; // per column of the statement: the texts it repeats
    // The current row's first cell; none before the first row or past the last.
    const QVariant *current() const { return m_at == 0 || m_at > m_count ? nullptr : m_cells.data() + (m_at - 1) * m_width; }
    std::vector<QVariant> m_cells; // this step's rows one after another, keys after the columns
    std::size_t m_count = 0;       // its rows
    std::size_t m_width = 0;       // the cells of a row
    std::size_t m_at = 0;          // 1 + the current row; 0 before the first
    bool m_more = true;                        // the last step was full or cut short: there may be more
    QVariantList m_from;                       // the first row's keys, when given
    std::vector<QVariant> m_last;              // the last row's keys, once a row was read
    std::vector<QString> m_armConditions;      // per arm, the condition as it takes it (made once)
    // The statements of the steps so far, by their text, each kept to run
    // again: a reading's steps differ only by how many keys they seek past,
    // so a few statements serve them all, prepared once each.
    Statements m_statements;
    static constexpr std::size_t MostStatements = 16;
    // Known among the live readers while it lives (releaseStatements).
    struct Registration {
        explicit Registration(SteppedReader *reader);
        ~Registration();
        Registration(const Registration &) = delete;
        Registration &operator=(const Registration &) = delete;
        SteppedReader *reader;
    } m_registration{this};
    int m_steps = 0;
};

} // namespace platform
