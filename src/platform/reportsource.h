#pragma once

// The rows of a long report read where they are kept, in short steps, in
// place of a snapshot held in memory (report.h: Report::setSource).
//
//   platform::SteppedQuery q;            // ordered by keys that tell rows apart
//   ...
//   auto source = std::make_shared<platform::ReportSource>(db, q);
//   report.setSource(source);
//
// A reading goes from the first row, or from the row of given order keys,
// to the end, each step one short statement finished before the next (a
// SteppedReader), so another workstation's commit waits at most one step.
// A report laid out from a source reads it once, writing each row to a
// scratch file of its own as it goes, and places its pages from there.
//
// A source may also be a sequence of parts, each an ordered SteppedQuery
// (a grouped report's groups, one query each): a reading goes down the
// parts one after the other, and a row's key is its part's place (from 0)
// followed by the row's order keys in that part.

#include "platform/report.h"
#include "platform/steppedreader.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <source_location>

namespace platform {

class ReportSource {
public:
    // Makes the report row of the reader's current row, the `row`th of the
    // source in its order (from 0: a running number). Called once per row
    // read, in order; the same shaper serves every reading of the source.
    using Shaper = std::function<ReportRow(SteppedReader &, int row)>;

    // Without a shaper a row holds every column of the select list under
    // its name, as read (a name that comes again takes the first's place).
    ReportSource(const QSqlDatabase &db, SteppedQuery query, int stepRows = SteppedReader::DefaultStep,
                 Shaper shaper = {}, std::source_location where = std::source_location::current());
    // The parts read one after the other; every part has the same select
    // list. No part: a source without rows.
    ReportSource(const QSqlDatabase &db, std::vector<SteppedQuery> parts, int stepRows = SteppedReader::DefaultStep,
                 Shaper shaper = {}, std::source_location where = std::source_location::current());

    // One reading down the rows.
    class Reading {
    public:
        ~Reading();
        // Moves to the next row; false after the last. Throws DbError.
        bool next();
        const ReportRow &row() const { return m_row; }
        // The same, handed over: row() is empty until the next row.
        ReportRow takeRow() { return std::move(m_row); }
        // The order keys of the current row (a parted source's led by the
        // part): where a reading of it starts.
        QVariantList key() const;
        // From now on a row this reading has given already is passed over
        // when it comes again: a row whose keys another desk changed to
        // sort after the place reached is read once, not twice. A row is
        // known by its part's tables and its last order key, in the parts
        // whose query is `keyedByRowId`; rows of other parts are never
        // passed over.
        void passOverRowsReadAgain();

    private:
        friend class ReportSource;
        Reading(const ReportSource &source, const QVariantList &from, int firstRow, int stepRows);
        void open(std::size_t part, const QVariantList &from);
        void count();
        bool readBefore();
        bool nextRow();
        const ReportSource &m_source;
        struct Seen;
        std::unique_ptr<Seen> m_seen;
        int m_stepRows;
        std::size_t m_part = 0;
        std::unique_ptr<SteppedReader> m_reader; // none past the last part
        int m_counted = 0; // of m_reader->steps(), added to the source's count
        int m_next;        // the place of the next row
        ReportRow m_row;
    };

    // A reading from the first row, or from the row whose order keys are
    // `from` on (that row included), which is the `firstRow`th. Runs its
    // first step at once; throws DbError. The source outlives its readings.
    // `stepRows`, when above 0, sizes this reading's steps in place of the
    // source's: a page read again asks for about its own rows.
    std::unique_ptr<Reading> read(const QVariantList &from = {}, int firstRow = 0, int stepRows = 0) const;

    // The statements every reading of this source has run so far.
    int steps() const { return *m_steps; }
    int stepRows() const { return m_stepRows; }
    const QSqlDatabase &database() const { return m_db; }
    // The (first part's) query.
    const SteppedQuery &query() const;
    const std::vector<SteppedQuery> &parts() const { return m_parts; }
    bool parted() const { return m_parted; }

    // The first part's rows may still be coming in (a work table filled a
    // day at a time, say): `grow` adds more of them, each sorting after
    // every row already there, and says whether more may come. A reading
    // that comes to the end of the first part's rows so far grows the source
    // and reads on past its last row, until no more can come; one that opens
    // a later part first grows the source to its end, since a later part is
    // only known whole. Each growth counts as a step. Set before the source
    // is read.
    //
    // With `ready`, the parts come in whole, in order, and none grows once
    // read: a reading that opens a part grows the source until `ready`
    // says that part is in (or no more can come), and no further, so a
    // part waits for the growth it needs and not for the rest.
    void setGrowth(std::function<bool()> grow, std::function<bool(std::size_t part)> ready = {});
    // Whether every row has come in.
    bool grown() const { return m_growth->done; }

    // A part's query may hold values found only when a reading first comes
    // to it (bounds that cost seeks of their own, which page 1 should not
    // wait for when they belong to a later part): `finish` completes the
    // part's query in place, once, before the first reading of it opens
    // (after any growth it waits for), and counts as a step. Set before the
    // source is read; throws what `finish` throws (DbError).
    void setPartFinish(std::function<void(std::size_t part, SteppedQuery &query)> finish);

    // Every statement of a reading (its opening, each next row, the growth
    // and part finishes they run) goes through `run`, which runs the work it
    // is handed and may throw another error in place of the work's: a work
    // file of the report's own says a failure of its own as the work file's
    // (reports' ScratchFile::run), never as the hotel file's. Set before the
    // source is read.
    void setRunner(std::function<void(const std::function<void()> &work)> run);

    // The names of the first row's columns (one short statement of one row,
    // the first time), or none when there is no row. Throws DbError.
    std::vector<QString> firstRowColumns() const;

    // Every row, in order, as a snapshot: for short sources and for tests.
    ReportRows readAll() const;

private:
    void counted(int steps) const { *m_steps += steps; }
    void through(const std::function<void()> &work) const;
    // Grows the source once; false when it had grown to its end already.
    bool growOnce() const;
    struct Growth {
        std::function<bool()> grow;
        std::function<bool(std::size_t)> ready;
        bool done = true;
    };

    struct Finish {
        std::function<void(std::size_t, SteppedQuery &)> finish;
        std::vector<bool> done; // per part
    };

    QSqlDatabase m_db;
    // Completed in place by the finish, once each, as readings come to them.
    mutable std::vector<SteppedQuery> m_parts;
    bool m_parted;
    int m_stepRows;
    Shaper m_shaper;
    std::source_location m_where;
    std::shared_ptr<int> m_steps = std::make_shared<int>(0);
    std::shared_ptr<Growth> m_growth = std::make_shared<Growth>();
    std::shared_ptr<Finish> m_finish = std::make_shared<Finish>();
    std::function<void(const std::function<void()> &)> m_runner;
};

} // namespace platform
