#pragma once

// A report laid out on paper of one size, its pages placed on demand.
//
//   const platform::LaidOutReport laid = platform::layOut(report, paperTwips);
//   laid.pageCount();                    // exact: every row has its place
//   laid.paint(painter, laid.itemsOnPage(7));
//
// Every page break, and so the page count, is settled for the whole report
// at once in a cheap pass that keeps only where each page begins (no band
// is held); the bands of a page, and its items (texts formatted and fitted,
// figures set), are found only when that page is asked for. A preview so
// draws the pages it shows, and a print holds one page at a time.

#include "platform/report.h"

#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

namespace platform {

class LaidOutReport {
public:
    int pageCount() const;
    QSizeF paper() const; // twips

    // Every band as it landed, in print order, and every page's visible
    // controls, each found in one pass down the whole report.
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
    friend LaidOutReport layOut(const Report &report, QSizeF paperTwips);
    explicit LaidOutReport(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}
    std::shared_ptr<const Data> m_data;
};

// Lays out a copy of the report (its rows shared, not copied), so the result
// outlives the report. The date and time tokens hold the moment of the
// layout, on every page alike.
LaidOutReport layOut(const Report &report, QSizeF paperTwips);

} // namespace platform
