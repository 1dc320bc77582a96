#include "platform/reportsource.h"

#include "platform/rowidset.h"
#include "platform/rowreader.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

// Copies every column under its name; the names are found once per reading
// of one select list.
ReportSource::Shaper copyColumns()
{
    struct Names {
        ReportRow::Columns columns;
        std::vector<int> slotOf;
    };
    auto names = std::make_shared<Names>();
    return [names](SteppedReader &r, int) {
        if (!names->columns) {
            std::vector<QString> list;
            for (int i = 0; i < r.columnCount(); ++i) {
                const QString name = r.columnName(i);
                const auto same = std::find_if(list.begin(), list.end(), [&](const QString &n) {
                    return n.compare(name, Qt::CaseInsensitive) == 0;
                });
                names->slotOf.push_back(same == list.end() ? int(list.size()) : int(same - list.begin()));
                if (same == list.end())
                    list.push_back(name);
            }
            names->columns = ReportRow::columns(std::move(list));
        }
        std::vector<QVariant> values(names->columns->size());
        for (std::size_t i = 0; i < names->slotOf.size(); ++i)
            values[std::size_t(names->slotOf[i])] = r.take(int(i));
        return ReportRow(names->columns, std::move(values));
    };
}

} // namespace

// The rows given so far, by their tables and row id: whole numbers in a
// few bits each (a year's reading remembers millions), any other id by its
// text.
struct ReportSource::Reading::Seen {
    std::map<QString, RowIdSet> numbers;
    QSet<QString> texts;
    // The set of the part being read (the map's entries stay where they are).
    std::size_t numbersPart = 0;
    RowIdSet *partNumbers = nullptr;
};

ReportSource::ReportSource(const QSqlDatabase &db, SteppedQuery query, int stepRows, Shaper shaper,
                           std::source_location where)
    : m_db(db), m_parted(false), m_stepRows(std::max(1, stepRows)),
      m_shaper(shaper ? std::move(shaper) : copyColumns()), m_where(where)
{
    m_parts.push_back(std::move(query));
}

ReportSource::ReportSource(const QSqlDatabase &db, std::vector<SteppedQuery> parts, int stepRows, Shaper shaper,
                           std::source_location where)
    : m_db(db), m_parts(std::move(parts)), m_parted(true), m_stepRows(std::max(1, stepRows)),
      m_shaper(shaper ? std::move(shaper) : copyColumns()), m_where(where)
{
}

void ReportSource::setGrowth(std::function<bool()> grow, std::function<bool(std::size_t part)> ready)
{
    m_growth->grow = std::move(grow);
    m_growth->ready = std::move(ready);
    m_growth->done = !m_growth->grow;
}

void ReportSource::setPartFinish(std::function<void(std::size_t part, SteppedQuery &query)> finish)
{
    m_finish->finish = std::move(finish);
    m_finish->done.assign(m_parts.size(), false);
}

bool ReportSource::growOnce() const
{
    if (m_growth->done)
        return false;
    const bool more = m_growth->grow();
    counted(1);
    m_growth->done = !more;
    return true;
}

const SteppedQuery &ReportSource::query() const
{
    static const SteppedQuery none;
    return m_parts.empty() ? none : m_parts.front();
}

ReportSource::Reading::Reading(const ReportSource &source, const QVariantList &from, int firstRow, int stepRows)
    : m_source(source), m_stepRows(stepRows > 0 ? stepRows : source.m_stepRows), m_next(firstRow)
{
    if (!source.m_parted) {
        open(0, from);
        return;
    }
    // A parted key: the part, then the row's keys in it.
    if (from.isEmpty()) {
        open(0, {});
        return;
    }
    const qsizetype part = from.front().toLongLong();
    open(std::size_t(std::max<qsizetype>(0, part)), from.mid(1));
}

void ReportSource::Reading::open(std::size_t part, const QVariantList &from)
{
    m_part = part;
    // The parts' statements differ by their values: the next part runs
    // again those the last one prepared.
    SteppedReader::Statements kept = m_reader ? m_reader->takeStatements() : SteppedReader::Statements();
    m_reader.reset();
    m_counted = 0;
    if (part >= m_source.m_parts.size())
        return;
    if (m_source.m_growth->ready) {
        while (!m_source.m_growth->ready(part) && m_source.growOnce()) {
        }
    } else if (part > 0) {
        while (m_source.growOnce()) {
        }
    }
    if (m_source.m_finish->finish && !m_source.m_finish->done[part]) {
        m_source.m_finish->finish(part, m_source.m_parts[part]);
        m_source.m_finish->done[part] = true;
        m_source.counted(1);
    }
    m_reader = std::make_unique<SteppedReader>(m_source.m_db, m_source.m_parts[part], from, m_stepRows,
                                               m_source.m_where, std::move(kept));
    // The part keeps its select list as the reader narrowed it: the next
    // reading of the part (a page shown again) looks up no table's columns.
    m_source.m_parts[part].columns = m_reader->columns();
    count();
}

void ReportSource::Reading::count()
{
    if (m_reader && m_reader->steps() != m_counted) {
        m_source.counted(m_reader->steps() - m_counted);
        m_counted = m_reader->steps();
    }
}

QVariantList ReportSource::Reading::key() const
{
    if (!m_reader)
        return {};
    QVariantList keys = m_reader->key();
    if (m_source.m_parted && !keys.isEmpty())
        keys.prepend(qlonglong(m_part));
    return keys;
}

ReportSource::Reading::~Reading() = default;

void ReportSource::Reading::passOverRowsReadAgain()
{
    if (!m_seen)
        m_seen = std::make_unique<Seen>();
}

bool ReportSource::Reading::readBefore()
{
    if (!m_seen || !m_reader)
        return false;
    const SteppedQuery &part = m_source.m_parts[m_part];
    if (part.order.isEmpty() || !part.keyedByRowId)
        return false;
    const QVariant &id = m_reader->lastKey();
    if (id.isNull())
        return false;
    if (id.typeId() == QMetaType::LongLong || id.typeId() == QMetaType::Int) {
        // The part's set, found once per part: parts may share their tables.
        if (m_seen->numbersPart != m_part || !m_seen->partNumbers) {
            m_seen->partNumbers = &m_seen->numbers[part.from];
            m_seen->numbersPart = m_part;
        }
        return !m_seen->partNumbers->insert(id.toLongLong());
    }
    const QString text = part.from + QChar(0x1f) + id.toString();
    if (m_seen->texts.contains(text))
        return true;
    m_seen->texts.insert(text);
    return false;
}

bool ReportSource::Reading::next()
{
    bool more = false;
    m_source.through([&] { more = nextRow(); });
    return more;
}

bool ReportSource::Reading::nextRow()
{
    bool more = false;
    while (m_reader) {
        more = m_reader->next();
        count();
        if (more && readBefore())
            continue;
        if (more)
            break;
        // Rows may still come after the last one read.
        if (m_part == 0 && !m_source.m_growth->ready && m_source.growOnce()) {
            m_reader->lookAgain();
            continue;
        }
        // The part is done: the next one from its first row. A part left
        // empty (its rows gone since the parts were found) is passed.
        open(m_part + 1, {});
    }
    m_row = more ? m_source.m_shaper(*m_reader, m_next++) : ReportRow();
    return more;
}

std::unique_ptr<ReportSource::Reading> ReportSource::read(const QVariantList &from, int firstRow, int stepRows) const
{
    std::unique_ptr<Reading> reading;
    through([&] { reading.reset(new Reading(*this, from, firstRow, stepRows)); });
    return reading;
}

void ReportSource::setRunner(std::function<void(const std::function<void()> &work)> run)
{
    m_runner = std::move(run);
}

void ReportSource::through(const std::function<void()> &work) const
{
    if (m_runner)
        m_runner(work);
    else
        work();
}

std::vector<QString> ReportSource::firstRowColumns() const
{
    const std::unique_ptr<Reading> reading = read({}, 0, 1);
    if (!reading->next())
        return {};
    const ReportRow &row = reading->row();
    return row.columnNames() ? *row.columnNames() : std::vector<QString>();
}

ReportRows ReportSource::readAll() const
{
    ReportRows rows;
    const std::unique_ptr<Reading> reading = read();
    while (reading->next())
        rows.push_back(reading->row());
    return rows;
}

} // namespace platform
