#pragma once

// A report laid out on paper of one size, its pages placed on demand.
//
//   const platform::LaidOutReport laid = platform::layOut(report, paperTwips);
//   laid.pageCount();                    // exact: every row has its place
//   laid.paint(painter, laid.itemsOnPage(7));
//
// The page breaks are settled in one pass down the rows that keeps, per
// page, only where it begins (the walk's place, the keys of its first row
// for a report from a source) and the sums of the runs open there, carried
// as values; no band and no row is held. The bands of a page, and its items
// (texts formatted and fitted, figures set), are found only when that page
// is asked for. A source's rows are written, as the pass reads them, to a
// scratch file of the report's own (platform::RowSpool), and a page reads
// its rows from there: each page holds exactly the rows its break was found
// from and every row read prints once, its sums and the page count those of
// the rows printed, whatever other desks write to the hotel file meanwhile.
// A preview so draws the pages it shows, and a print holds one page at a
// time.
//
// layOut() runs the whole pass. beginLayOut() lays out the first page (for a
// source, the pages of its first step or two; for a snapshot, every page)
// and leaves the rest to layOutMore(), one step of the source at a time:
// until the pass ends, the page count is the pages found so far, and the
// page count token and the sums of runs not yet read to their end print
// nothing.

#include "platform/report.h"

#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

namespace platform {

class LaidOutReport {
public:
    // The pages laid out so far: all of them once complete.
    int pageCount() const;
    bool isComplete() const;
    // Lays out more pages: as far as one more statement of a source reads,
    // or to the end. True once complete. Copies share the pass. Throws
    // DbError when a step fails (ScratchFileError when the scratch file
    // cannot be written).
    bool layOutMore() const;
    // Lays out every page still to come.
    void finish() const;
    QSizeF paper() const; // twips

    // Every band as it landed, in print order, and every page's visible
    // controls, page by page (the pass finished first).
    std::vector<PlacedBand> bands() const;
    std::vector<PlacedItem> items() const;
    // The visible controls of one page (1-based), in paint order, exactly as
    // Report::paginate() places them; none outside the pages.
    std::vector<PlacedItem> itemsOnPage(int page) const;
    // Paints placed items on a painter whose units are twips from the
    // paper's edge.
    void paint(QPainter &painter, const std::vector<PlacedItem> &items) const;

    struct Data;

private:
    friend LaidOutReport beginLayOut(const Report &report, QSizeF paperTwips);
    explicit LaidOutReport(std::shared_ptr<Data> data) : m_data(std::move(data)) {}
    std::shared_ptr<Data> m_data;
};

// Lays out a copy of the report (its rows shared, not copied), so the result
// outlives the report. The date and time tokens hold the moment of the
// layout, on every page alike.
LaidOutReport layOut(const Report &report, QSizeF paperTwips);
// The same with only its first page laid out (a snapshot's every page, its
// rows being in memory already); the rest follows with layOutMore() or
// finish(). For a source, throws ScratchFileError (a DbError that says its
// cause to the clerk) when its scratch file cannot be made.
LaidOutReport beginLayOut(const Report &report, QSizeF paperTwips);

} // namespace platform
