#pragma once

// The walk of a report's bands down its rows and pages, shared by the pass
// and the placing of one page (laidoutreport.cpp) and by nothing else:
//   RowWindow and its kinds  the rows as far as a layout reads them: a
//                            snapshot's, a source's as they are read, or
//                            those the pass wrote to its spool;
//   GroupKeys                where a run of rows begins and ends;
//   BandWalk                 the bands of the rows in print order;
//   PageFlow                 the bands placed down the pages.

#include "platform/reportparts.h"
#include "platform/reportsource.h"
#include "platform/reportspool.h"

#include <QDate>
#include <QVariant>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform::detail {

// The rows of a report by their place in print order, as far as a layout
// reads them: every row of a snapshot, or a window of a source's rows read
// forward as they are asked for.
class RowWindow {
public:
    explicit RowWindow(int first = 0) : m_seen(first - 1) {}
    virtual ~RowWindow() = default;

    // Whether the row exists, reading up to it when needed. Each row read
    // goes to `onRow` once, in order.
    bool has(int row)
    {
        if (row < 0)
            return false;
        while (m_seen < row) {
            if (!load())
                return false;
            ++m_seen;
            if (onRow)
                onRow(m_seen, at(m_seen));
        }
        return true;
    }
    // A row that has() found (an empty row for any other).
    virtual const ReportRow &at(int row) const = 0;

    std::function<void(int, const ReportRow &)> onRow;

protected:
    // Reads the row after the last one read; false at the end.
    virtual bool load() = 0;
    int m_seen; // the last row read
};

class SnapshotWindow final : public RowWindow {
public:
    explicit SnapshotWindow(const ReportRows &rows) : m_rows(rows) {}
    const ReportRow &at(int row) const override
    {
        static const ReportRow none;
        return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)] : none;
    }

private:
    bool load() override { return m_seen + 1 < int(m_rows.size()); }
    const ReportRows &m_rows;
};

// The rows of a source from a given row on, holding those not yet let go.
// With a spool (the pass's reading) each row is written there as it is
// read, and a row the reading gave already is passed over.
class SourceWindow final : public RowWindow {
public:
    SourceWindow(const ReportSource &source, int first, const QVariantList &from, int stepRows = 0,
                 RowSpool *spool = nullptr)
        : RowWindow(first), m_first(first), m_reading(source.read(from, first, stepRows)), m_spool(spool)
    {
        if (m_spool)
            m_reading->passOverRowsReadAgain();
    }
    const ReportRow &at(int row) const override
    {
        static const ReportRow none;
        return row >= m_first && row <= m_seen ? m_rows[std::size_t(row - m_first)] : none;
    }
    // Where the row begins in the spool.
    qint64 placeOf(int row) const
    {
        return row >= m_first && row <= m_seen ? m_places[std::size_t(row - m_first)] : 0;
    }
    // Lets go of the rows before `row`.
    void dropBefore(int row)
    {
        while (m_first < row && !m_rows.empty()) {
            m_rows.pop_front();
            m_places.pop_front();
            ++m_first;
        }
    }

private:
    bool load() override
    {
        if (!m_reading->next())
            return false;
        m_rows.push_back(m_reading->takeRow());
        m_places.push_back(m_spool ? m_spool->append(m_rows.back()) : 0);
        return true;
    }
    int m_first;
    std::unique_ptr<ReportSource::Reading> m_reading;
    RowSpool *m_spool;
    std::deque<ReportRow> m_rows;
    std::deque<qint64> m_places;
};

// The rows the pass wrote to the spool, from a given row (which begins at
// `place`) on: what a page of a source shows, so that it holds exactly the
// rows its break, sums and count were found from.
class SpoolWindow final : public RowWindow {
public:
    SpoolWindow(const RowSpool &spool, int first, qint64 place)
        : RowWindow(first), m_first(first), m_spool(spool), m_place(place)
    {
    }
    const ReportRow &at(int row) const override
    {
        static const ReportRow none;
        return row >= m_first && row <= m_seen ? m_rows[std::size_t(row - m_first)] : none;
    }

private:
    bool load() override
    {
        if (m_place >= m_spool.end())
            return false;
        m_rows.push_back(m_spool.read(m_place));
        return true;
    }
    int m_first;
    const RowSpool &m_spool;
    qint64 m_place;
    std::deque<ReportRow> m_rows;
};

// Where a run of rows begins and ends. A key compares as the text it
// prints, whatever its column holds; its column is found once for the rows
// that share their names, not on every comparison.
class GroupKeys {
public:
    GroupKeys(const std::vector<ReportGroup> &groups, RowWindow &rows)
        : m_groups(groups), m_rows(rows), m_column(groups.size(), -1)
    {
    }

    // Whether rows a and b hold the same key of the given level.
    bool same(int a, int b, int level)
    {
        const QVariant &x = cell(a, level);
        const QVariant &y = cell(b, level);
        const int type = x.metaType().id();
        if (type == y.metaType().id()) {
            switch (type) {
            case QMetaType::QString:
                return *static_cast<const QString *>(x.constData()) == *static_cast<const QString *>(y.constData());
            // Equal numbers and dates print alike, and unequal ones
            // differently: compared as they are, not through their text.
            case QMetaType::LongLong:
                return *static_cast<const qlonglong *>(x.constData()) == *static_cast<const qlonglong *>(y.constData());
            case QMetaType::Int:
                return *static_cast<const int *>(x.constData()) == *static_cast<const int *>(y.constData());
            case QMetaType::QDate:
                return *static_cast<const QDate *>(x.constData()) == *static_cast<const QDate *>(y.constData());
            case QMetaType::Double: {
                // A NaN is unequal to itself, yet prints alike.
                const double a = *static_cast<const double *>(x.constData());
                const double b = *static_cast<const double *>(y.constData());
                if (a == b)
                    return true;
                if (!std::isnan(a) && !std::isnan(b))
                    return false;
                break;
            }
            default: break;
            }
        }
        return x.toString() == y.toString();
    }

    // The outermost level whose key changes from the row before; the number
    // of levels when none does.
    int firstChangedLevel(int row)
    {
        const int G = int(m_groups.size());
        for (int g = 0; g < G; ++g)
            if (!same(row, row - 1, g))
                return g;
        return G;
    }

    // Whether `row` keeps the keys of `first` at every level down to `level`.
    bool keeps(int row, int first, int level)
    {
        for (int g = 0; g <= level; ++g)
            if (!same(row, first, g))
                return false;
        return true;
    }

private:
    const QVariant &cell(int row, int level)
    {
        static const QVariant none;
        const ReportRow &r = m_rows.at(row);
        if (r.columnNames() != m_names) {
            m_names = r.columnNames();
            for (std::size_t g = 0; g < m_groups.size(); ++g)
                m_column[g] = r.indexOf(m_groups[g].field);
        }
        const int column = m_column[std::size_t(level)];
        return column >= 0 ? r.at(column) : none;
    }

    const std::vector<ReportGroup> &m_groups;
    RowWindow &m_rows;
    ReportRow::Columns m_names; // the names m_column was found in (held: rows come and go)
    std::vector<int> m_column;
};

// The bands of the rows in print order, with no place yet: for each row the
// footers of the runs it ends (innermost first), the headers of the runs it
// opens (outermost first) and its detail band; after the last row the
// footers of the runs still open and the report footer. The walk's position
// is a few numbers, so a page can start it again where the page begins. It
// reads a row only when it comes to it, and never looks ahead.
class BandWalk {
public:
    struct Position {
        int row = 0;
        int stage = 0;
        int group = 0;
        int level = 0; // the outermost level the row opens
    };

    BandWalk(const ReportLayout &layout, RowWindow &rows)
        : m_layout(layout), m_groups(layout.groups()), m_rows(rows), m_keys(m_groups, rows),
          m_runStart(m_groups.size(), 0)
    {
    }

    const Position &position() const { return m_at; }
    const std::vector<int> &runStarts() const { return m_runStart; }

    // Puts the walk back where it was, its open runs starting where they did.
    void restart(const Position &at, const std::vector<int> &runStarts)
    {
        m_at = at;
        m_runStart = runStarts;
    }

    // The next band (its page and top not yet set); false after the report
    // footer.
    bool next(Band &band)
    {
        const int G = int(m_groups.size());
        for (;;) {
            switch (m_at.stage) {
            case RowStart:
                if (!m_rows.has(m_at.row)) {
                    // Past the last row: the row number is the count of rows.
                    m_at.stage = m_at.row > 0 ? CloseAll : ReportFooter;
                    m_at.group = G - 1;
                    break;
                }
                m_at.level = m_at.row == 0 ? 0 : m_keys.firstChangedLevel(m_at.row);
                m_at.stage = m_at.row > 0 ? Close : Open;
                m_at.group = m_at.row > 0 ? G - 1 : m_at.level;
                break;
            case Close:
                if (m_at.group < m_at.level) {
                    m_at.stage = Open;
                    m_at.group = m_at.level;
                    break;
                }
                band = footer(m_at.group, m_at.row - 1);
                --m_at.group;
                return true;
            case Open: {
                if (m_at.group >= G) {
                    m_at.stage = Detail;
                    break;
                }
                const int g = m_at.group++;
                m_runStart[std::size_t(g)] = m_at.row;
                band = make(m_groups[std::size_t(g)].header, m_at.row, g, m_at.row);
                return true;
            }
            case Detail:
                band = make(m_layout.detail(), m_at.row, OwnRow, m_at.row);
                band.detail = true;
                ++m_at.row;
                m_at.stage = RowStart;
                return true;
            case CloseAll:
                if (m_at.group < 0) {
                    m_at.stage = ReportFooter;
                    break;
                }
                band = footer(m_at.group--, m_at.row - 1);
                return true;
            case ReportFooter:
                band = make(m_layout.reportFooter(), m_at.row > 0 ? m_at.row - 1 : -1, WholeReport, 0);
                m_at.stage = Done;
                return true;
            default:
                return false;
            }
        }
    }

private:
    enum Stage { RowStart, Close, Open, Detail, CloseAll, ReportFooter, Done };

    static Band make(const ReportSection &s, int row, int over, int first)
    {
        Band b;
        b.section = &s;
        b.row = row;
        b.over = over;
        b.first = first;
        return b;
    }

    Band footer(int g, int lastRow) const
    {
        return make(m_groups[std::size_t(g)].footer, lastRow, g, m_runStart[std::size_t(g)]);
    }

    const ReportLayout &m_layout;
    const std::vector<ReportGroup> &m_groups;
    RowWindow &m_rows;
    GroupKeys m_keys;
    std::vector<int> m_runStart; // the first row of the open run of each level
    Position m_at;
};

// Where a page after the first begins: the walk at the band that opens it
// (the first that did not fit on the page before) and the last detail row
// placed before it.
struct PageStart {
    BandWalk::Position at;
    int lastRow = -1;
};

// The flow of bands down the pages: each band goes where the last one ended,
// with the page header on top of every page and the page footer at its foot.
// A band that would cross into the page footer starts a new page, unless the
// page holds nothing yet (it could never fit anywhere).
//
// The flow hands each band to a sink as it lands: `band(const Band &)`, and
// `newPage(page, start, walk)` before page `page` (2 or more) opens, which
// returns false to stop there. Nothing is kept here, so the flow of a report
// of millions of rows holds no more than the sink does.
class PageFlow {
public:
    PageFlow(const ReportLayout &layout, int paperHeight)
        : m_layout(layout), m_top(layout.margins().top),
          m_footerTop(paperHeight - layout.margins().bottom
                      - (takesRoom(layout.pageFooter()) ? layout.pageFooter().height : 0))
    {
    }

    // From the top of the report to its end, or until the sink stops it.
    template <class Sink> int run(BandWalk &walk, RowWindow &rows, Sink &sink)
    {
        m_page = 1;
        m_lastRow = -1;
        m_y = m_top;
        const int firstRow = rows.has(0) ? 0 : -1;
        if (takesRoom(m_layout.reportHeader()))
            put(sink, m_layout.reportHeader(), {nullptr, 0, 0, firstRow, WholeReport, 0, false});
        pageHeader(sink, firstRow);
        return flow(walk, sink, false);
    }

    // From the top of the given page, the walk put back where it began, to
    // the foot of the page or further.
    template <class Sink> int runFrom(int page, const PageStart &start, BandWalk &walk, Sink &sink)
    {
        m_page = page;
        m_lastRow = start.lastRow;
        m_y = m_top;
        return flow(walk, sink, true);
    }

private:
    template <class Sink> int flow(BandWalk &walk, Sink &sink, bool opening)
    {
        Band b;
        for (;;) {
            const BandWalk::Position before = walk.position();
            if (!walk.next(b))
                break;
            const ReportSection &s = *b.section;
            if (!takesRoom(s))
                continue;
            if (opening) {
                pageHeader(sink, b.row >= 0 ? b.row : m_lastRow);
                opening = false;
            } else if (!m_fresh && m_y + s.height > m_footerTop) {
                pageFooter(sink);
                if (!sink.newPage(m_page + 1, PageStart{before, m_lastRow}, walk))
                    return m_page;
                ++m_page;
                m_y = m_top;
                pageHeader(sink, b.row >= 0 ? b.row : m_lastRow);
            }
            put(sink, s, b);
            m_fresh = false;
            if (b.detail)
                m_lastRow = b.row;
        }
        pageFooter(sink);
        return m_page;
    }

    template <class Sink> void put(Sink &sink, const ReportSection &s, Band b)
    {
        b.section = &s;
        b.page = m_page;
        b.top = m_y;
        sink.band(b);
        m_y += s.height;
    }

    template <class Sink> void pageHeader(Sink &sink, int row)
    {
        if (takesRoom(m_layout.pageHeader()))
            put(sink, m_layout.pageHeader(), {nullptr, 0, 0, row, WholeReport, 0, false});
        m_fresh = true;
    }

    template <class Sink> void pageFooter(Sink &sink)
    {
        if (takesRoom(m_layout.pageFooter()))
            sink.band({&m_layout.pageFooter(), m_page, m_footerTop, m_lastRow, WholeReport, 0, false});
    }

    const ReportLayout &m_layout;
    const int m_top;
    const int m_footerTop;
    int m_page = 1;
    int m_y = 0;
    bool m_fresh = true; // nothing but headers on the page yet
    int m_lastRow = -1;  // the last detail row placed so far
};

// Keeps the bands of one page and stops at its foot.
struct OnePage {
    std::vector<Band> bands;
    void band(const Band &b) { bands.push_back(b); }
    bool newPage(int, const PageStart &, const BandWalk &) { return false; }
};

} // namespace platform::detail
