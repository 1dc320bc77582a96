#include "platform/laidoutreport.h"

#include "platform/reportparts.h"
#include "platform/reportsource.h"
#include "platform/reportspool.h"
#include "platform/reportwalk.h"

#include "platform/dates.h"

#include <QVariant>

#include <algorithm>
#include <deque>
#include <memory>

namespace platform {

using namespace detail;

namespace {

// Where a page after the first begins, and what it carries from the pages
// before: the runs open there (their first rows) and, once their last row
// has been read, their sums. Where the row its reading starts from (the row
// before its first, which its first band may close) lies in the spool
// stands for the rows, which are read from there when the page is placed.
struct PageInfo {
    PageStart start;
    int from = 0;     // the first row the page reads
    qint64 place = 0; // where that row begins in the spool (a report from a source)
};

// Pages 2 on, as far as the pass has come, with what each carries of every
// group level. The levels of all pages stand in two lists of their own, a
// page's one after another, rather than in two small blocks per page: a
// year's report keeps tens of thousands of pages, and a block each costs
// more than what it holds. The lists are deques, which grow in blocks: the
// page list never stands twice in memory while it grows.
class PageList {
public:
    void setLevels(std::size_t levels) { m_levels = levels; }
    std::size_t size() const { return m_pages.size(); }
    const PageInfo &operator[](std::size_t page) const { return m_pages[page]; }
    const PageInfo &back() const { return m_pages.back(); }

    // The first row of the run of level g open where the page begins.
    int runStart(std::size_t page, std::size_t g) const { return m_runStarts[page * m_levels + g]; }
    std::vector<int> runStarts(std::size_t page) const
    {
        const auto first = m_runStarts.begin() + std::ptrdiff_t(page * m_levels);
        return {first, first + std::ptrdiff_t(m_levels)};
    }
    // Its sums, none until its last row has been read.
    const Sums *runSums(std::size_t page, std::size_t g) const { return m_runSums[page * m_levels + g].get(); }
    void setRunSums(std::size_t page, std::size_t g, const std::shared_ptr<const Sums> &sums)
    {
        m_runSums[page * m_levels + g] = sums;
    }

    // A page more, with the first rows of its open runs (one per level).
    void push_back(const PageInfo &info, const std::vector<int> &runStarts)
    {
        m_pages.push_back(info);
        m_runStarts.insert(m_runStarts.end(), runStarts.begin(), runStarts.end());
        m_runSums.resize(m_runSums.size() + m_levels);
    }

private:
    std::size_t m_levels = 0;
    std::deque<PageInfo> m_pages;
    std::deque<int> m_runStarts;
    std::deque<std::shared_ptr<const Sums>> m_runSums;
};

// The one pass down the rows that finds where each page begins: it keeps no
// band and no row but the few the walk still needs, and carries the sums of
// the runs open and of the whole report as values.
struct Pass {
    std::unique_ptr<RowWindow> rows;
    SourceWindow *source = nullptr; // rows, when they come from a source
    std::unique_ptr<BandWalk> walk;
    std::unique_ptr<PageFlow> flow;
    std::unique_ptr<GroupKeys> keys;
    std::vector<Sums> open;   // per level, the run being read
    std::vector<int> openFrom; // its first row
    std::vector<std::pair<int, std::shared_ptr<const Sums>>> lastClosed; // per level
    Sums total;
    int page = 1; // the page the next part of the pass lays out
};

// Records each page start and stops there, so the pass goes a page at a time.
struct PassSink {
    bool stopped = false;
    PageStart start;
    std::vector<int> runStarts;
    void band(const Band &) {}
    bool newPage(int, const PageStart &s, const BandWalk &walk)
    {
        stopped = true;
        start = s;
        runStarts = walk.runStarts();
        return false;
    }
};

} // namespace

// The report is held whole (its rows, or its source, shared) and the grown
// layout apart, so that the bands' pointers into it stay good however the
// laid-out report is copied. Of the flow only where each page begins is
// kept, with the sums carried there: a page's bands are found again from
// there, its rows read again (a source's from the spool the pass wrote),
// when the page is asked for.
struct LaidOutReport::Data {
    explicit Data(const Report &r) : report(r) {}

    Report report;
    std::shared_ptr<const ReportLayout> layout;
    QSizeF paper;
    TokenContext ctx;
    std::unique_ptr<SumFields> fields;
    PageList pages; // pages 2 on, as far as the pass has come
    std::shared_ptr<const Sums> total; // once the pass has read every row
    bool complete = false;
    int pageCount = 0; // once complete
    std::unique_ptr<Pass> pass;
    // A source's rows as the pass read them, which its pages show.
    std::unique_ptr<RowSpool> spool;

    int paperHeight() const { return int(paper.height()); }
    const ReportSource *source() const { return report.source().get(); }
    // Pages whose every band has its place: those before the last page start
    // found, and all once the pass has ended.
    int pagesKnown() const { return complete ? pageCount : int(pages.size()); }
};

namespace {

using Data = LaidOutReport::Data;

void closeRun(Data &d, int g)
{
    Pass &p = *d.pass;
    const int from = p.openFrom[std::size_t(g)];
    // Runs close from the innermost level out, so the next level in closed
    // just now. Begun on the same row, it covered the same rows, and every
    // level adds the same fields of each row: its sums are these, and the
    // pages share the one copy (a report grouped per stay on seven keys
    // would otherwise keep seven alike for every stay a page begins in).
    std::shared_ptr<const Sums> sums;
    if (std::size_t(g) + 1 < p.lastClosed.size() && p.lastClosed[std::size_t(g) + 1].first == from)
        sums = p.lastClosed[std::size_t(g) + 1].second;
    else
        sums = std::make_shared<const Sums>(std::move(p.open[std::size_t(g)]));
    p.lastClosed[std::size_t(g)] = {from, sums};
    // The pages that began while the run was open carry its sums.
    for (std::size_t page = d.pages.size(); page > 0 && d.pages.runStart(page - 1, std::size_t(g)) == from; --page)
        d.pages.setRunSums(page - 1, std::size_t(g), sums);
}

// Each row read by the pass, once, in order: the runs it ends are closed
// with their sums, the runs it opens start, and it adds to every open run
// and to the report.
void passRow(Data &d, int row, const ReportRow &values)
{
    Pass &p = *d.pass;
    const int G = int(d.layout->groups().size());
    const int level = row == 0 ? 0 : p.keys->firstChangedLevel(row);
    if (row > 0)
        for (int g = G - 1; g >= level; --g)
            closeRun(d, g);
    for (int g = level; g < G; ++g) {
        p.open[std::size_t(g)] = d.fields->none();
        p.openFrom[std::size_t(g)] = row;
    }
    for (int g = 0; g < G; ++g)
        d.fields->add(p.open[std::size_t(g)], values);
    d.fields->add(p.total, values);
}

void startPass(Data &d)
{
    auto p = std::make_unique<Pass>();
    if (const ReportSource *source = d.source()) {
        if (!d.spool)
            d.spool = std::make_unique<RowSpool>();
        auto window = std::make_unique<SourceWindow>(*source, 0, QVariantList(), 0, d.spool.get());
        p->source = window.get();
        p->rows = std::move(window);
    } else {
        p->rows = std::make_unique<SnapshotWindow>(d.report.rows());
    }
    const std::size_t G = d.layout->groups().size();
    p->walk = std::make_unique<BandWalk>(*d.layout, *p->rows);
    p->flow = std::make_unique<PageFlow>(*d.layout, d.paperHeight());
    p->keys = std::make_unique<GroupKeys>(d.layout->groups(), *p->rows);
    p->open.resize(G);
    p->openFrom.resize(G, 0);
    p->lastClosed.resize(G, {-1, nullptr});
    p->total = d.fields->none();
    Data *data = &d;
    p->rows->onRow = [data](int row, const ReportRow &values) { passRow(*data, row, values); };
    d.pass = std::move(p);
}

void endPass(Data &d, int lastPage)
{
    Pass &p = *d.pass;
    for (int g = int(d.layout->groups().size()) - 1; g >= 0; --g)
        if (p.rows->has(0))
            closeRun(d, g);
    d.total = std::make_shared<const Sums>(std::move(p.total));
    d.pageCount = lastPage;
    d.ctx.pages = lastPage;
    d.complete = true;
    d.pass.reset();
}

// Lays out the next page of the pass; false once the pass has ended.
bool passPage(Data &d)
{
    Pass &p = *d.pass;
    PassSink sink;
    int last;
    if (p.page == 1) {
        last = p.flow->run(*p.walk, *p.rows, sink);
    } else {
        const PageInfo &info = d.pages.back();
        p.walk->restart(info.start.at, d.pages.runStarts(d.pages.size() - 1));
        last = p.flow->runFrom(p.page, info.start, *p.walk, sink);
    }
    if (!sink.stopped) {
        endPass(d, last);
        return false;
    }
    PageInfo info;
    info.start = sink.start;
    info.from = std::max(0, sink.start.at.row - 1);
    if (p.source)
        info.place = p.source->placeOf(info.from);
    d.pages.push_back(info, sink.runStarts);
    const std::size_t added = d.pages.size() - 1;
    for (std::size_t g = 0; g < sink.runStarts.size(); ++g)
        if (p.lastClosed[g].first == sink.runStarts[g])
            d.pages.setRunSums(added, g, p.lastClosed[g].second);
    if (p.source)
        p.source->dropBefore(d.pages.back().from);
    ++p.page;
    return true;
}

// The rows and sums of one page, read again from where the page begins.
class PageValues final : public BandValues {
public:
    PageValues(const Data &d, RowWindow &rows, int page) : m_d(d), m_rows(rows), m_page(page), m_keys(d.layout->groups(), rows) {}

    const ReportRow &row(int row) override
    {
        m_rows.has(row); // a page that opens past the last row shows the row before
        return m_rows.at(row);
    }
    const SumFields &fields() const override { return *m_d.fields; }

    const Sums *sums(const Band &b) override
    {
        if (b.over == WholeReport)
            return m_d.total.get();
        m_scratch = m_d.fields->none();
        if (b.over == OwnRow) {
            if (m_rows.has(b.row))
                m_d.fields->add(m_scratch, m_rows.at(b.row));
            return &m_scratch;
        }
        // A run open where this page or the next begins carries its sums
        // from the pass; any other lies on this page, read here.
        const std::size_t g = std::size_t(b.over);
        for (int at : {m_page - 2, m_page - 1}) {
            if (at < 0 || at >= int(m_d.pages.size()))
                continue;
            if (m_d.pages.runStart(std::size_t(at), g) == b.first)
                return m_d.pages.runSums(std::size_t(at), g);
        }
        for (int r = b.first; m_rows.has(r) && m_keys.keeps(r, b.first, b.over); ++r)
            m_d.fields->add(m_scratch, m_rows.at(r));
        return &m_scratch;
    }

private:
    const Data &m_d;
    RowWindow &m_rows;
    int m_page;
    GroupKeys m_keys;
    Sums m_scratch;
};

// The bands of one page and, when asked, its items.
void placePage(const Data &d, int page, std::vector<PlacedItem> *items, std::vector<PlacedBand> *bands)
{
    if (page < 1 || page > d.pagesKnown())
        return;
    std::unique_ptr<RowWindow> rows;
    if (d.spool) {
        // The rows the pass read, whatever other desks did since: the page
        // holds the rows its break was found from, and the sums carried
        // from the pass are the sums of the rows printed.
        const PageInfo *info = page > 1 ? &d.pages[std::size_t(page - 2)] : nullptr;
        rows = std::make_unique<SpoolWindow>(*d.spool, info ? info->from : 0, info ? info->place : 0);
    } else {
        rows = std::make_unique<SnapshotWindow>(d.report.rows());
    }
    BandWalk walk(*d.layout, *rows);
    PageFlow flow(*d.layout, d.paperHeight());
    OnePage one;
    if (page == 1) {
        flow.run(walk, *rows, one);
    } else {
        const PageInfo &info = d.pages[std::size_t(page - 2)];
        walk.restart(info.start.at, d.pages.runStarts(std::size_t(page - 2)));
        flow.runFrom(page, info.start, walk, one);
    }
    if (bands)
        for (const Band &b : one.bands)
            bands->push_back({b.page, b.section->name, b.top, b.section->height, b.detail ? b.row : -1});
    if (items) {
        // SumFields caches the columns of the rows it last added.
        PageValues values(d, *rows, page);
        placeBands(*items, one.bands.data(), one.bands.data() + one.bands.size(), *d.layout, values, d.ctx);
    }
}

} // namespace

int LaidOutReport::pageCount() const
{
    return m_data->pagesKnown();
}

bool LaidOutReport::isComplete() const
{
    return m_data->complete;
}

QSizeF LaidOutReport::paper() const
{
    return m_data->paper;
}

bool LaidOutReport::layOutMore() const
{
    Data &d = *m_data;
    if (d.complete)
        return true;
    if (!d.pass)
        startPass(d);
    const ReportSource *source = d.source();
    const int steps = source ? source->steps() : 0;
    // A source's rows a step at a time; a snapshot's all at once.
    while (passPage(d))
        if (source && source->steps() != steps)
            return false;
    return true;
}

void LaidOutReport::finish() const
{
    while (!layOutMore()) {
    }
}

std::vector<PlacedBand> LaidOutReport::bands() const
{
    finish();
    std::vector<PlacedBand> out;
    for (int page = 1; page <= pageCount(); ++page)
        placePage(*m_data, page, nullptr, &out);
    return out;
}

std::vector<PlacedItem> LaidOutReport::items() const
{
    finish();
    std::vector<PlacedItem> out;
    for (int page = 1; page <= pageCount(); ++page)
        placePage(*m_data, page, &out, nullptr);
    return out;
}

std::vector<PlacedItem> LaidOutReport::itemsOnPage(int page) const
{
    std::vector<PlacedItem> out;
    placePage(*m_data, page, &out, nullptr);
    return out;
}

void LaidOutReport::paint(QPainter &painter, const std::vector<PlacedItem> &items) const
{
    for (const PlacedItem &item : items)
        paintItem(painter, item, *m_data->layout);
}

LaidOutReport beginLayOut(const Report &report, QSizeF paperTwips)
{
    auto data = std::make_shared<LaidOutReport::Data>(report);
    data->paper = paperTwips;
    data->layout = std::make_shared<const ReportLayout>(grown(report.layout()));
    data->fields = std::make_unique<SumFields>(*data->layout);
    data->pages.setLevels(data->layout->groups().size());
    data->ctx.pages = 0; // not known until the pass ends
    data->ctx.now = Clock::now();
    data->ctx.title = report.layout().previewTitle();
    const LaidOutReport laid(std::move(data));
    Data &d = *laid.m_data;
    if (!d.source()) {
        // A snapshot's every page: its rows are in memory already.
        laid.finish();
        return laid;
    }
    // The first page alone: the rest is laid out while it is shown.
    startPass(d);
    while (d.pagesKnown() < 1 && passPage(d)) {
    }
    return laid;
}

LaidOutReport layOut(const Report &report, QSizeF paperTwips)
{
    LaidOutReport laid = beginLayOut(report, paperTwips);
    laid.finish();
    return laid;
}

} // namespace platform
