#pragma once

#include "platform/laidoutreport.h"
#include "platform/report.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPrinter>
#include <QWidget>

#include <deque>
#include <exception>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QSpinBox;

namespace platform {

// The pages of a laid-out report one under another on a grey ground, each
// drawn only when it comes into view: a page's items are placed when it
// first shows and let go when it leaves the screen, so what the view holds
// follows the pages on screen, not the length of the report. It opens
// fitted to its width.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ReportPageView(LaidOutReport pages, QWidget *parent = nullptr);

    int pageCount() const { return m_pages.pageCount(); }
    // The page at the top of the view (the last one once the view is
    // scrolled to the end).
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    // Pixels per twip.
    double scale() const { return m_scale; }
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();

    // The last pages drawn (at most KeptDraws), in the order drawn: a page
    // counts once while it stays on screen and again when it comes back
    // after leaving it. drawCount() counts every draw.
    static constexpr int KeptDraws = 32;
    std::vector<int> pagesDrawn() const { return {m_drawn.begin(), m_drawn.end()}; }
    int drawCount() const { return m_drawCount; }
    // The pages whose items the view holds now: those last on screen.
    std::vector<int> pagesHeld() const;

    // More pages were laid out: the view reaches them. Once the layout is
    // complete the pages held are placed again, their sums and page count
    // now known.
    void pagesAdded();

signals:
    // A page's rows could not be read again (a report from a source): the
    // page shows blank; `error` holds what failed.
    void readFailed(std::exception_ptr error);

public:

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { Width, Page, None };
    void setScale(double scale, Fit fit);
    void refit();
    void updateScrollBars();
    QSize pageSize() const; // in pixels at the present scale
    int pageStride() const;
    // The 1-based pages that the viewport's rows [top, bottom) meet.
    std::pair<int, int> pagesBetween(int top, int bottom) const;

    LaidOutReport m_pages;
    QSizeF m_paper;
    double m_scale = 0.05;
    Fit m_fit = Fit::Width;
    int m_current = 1;
    bool m_moving = false; // the view is being scrolled to a page
    std::map<int, std::vector<PlacedItem>> m_held;
    std::deque<int> m_drawn;
    int m_drawCount = 0;
    bool m_complete = false; // the pages held were placed with everything known
    int m_pagesInView = 0;   // the pages laid out when the view was last drawn
};

// The preview window of one print: its own copy of the report (rows
// included), titled with the layout's preview title, with page navigation,
// zoom, print (through the print dialog) and save as PDF. Modeless; deletes
// itself when closed. A snapshot's rows are laid out when it opens, so the
// page count is exact at once. A report from a source opens once its first
// page is laid out; the rest is laid out while it shows, one step of the
// source at a time from the event loop, the page count reading " of ... "
// until it is known. A page is drawn only when it shows; print, PDF and the
// last page finish the layout first, and give every page.
//
// What an open preview holds follows the pages it has laid out (their
// starting keys and sums) and the pages on screen, not the rows.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    explicit ReportPreview(const Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const Report &report() const { return m_report; }
    ReportPageView *view() const { return m_view; }
    // The pages laid out so far: all of them once complete.
    int pageCount() const;
    int currentPage() const;
    // Whether every page is laid out (the page count is final).
    bool isComplete() const;
    // Lays out every page still to come, now. False when a read fails
    // (reported).
    bool finishLayout();
    // While pages are laid out in the background, the view and the page box
    // hear of them at most once in this time, and once the count is known.
    static constexpr qint64 ShowPagesEveryMs = 100;
    // The slices of the background layout so far, and how many of them
    // told the view and the page box of new pages (counts the machine's
    // load does not move as it moves a time: the benchmark holds the second
    // to its time).
    int slicesLaidOut() const { return m_slices; }
    int pagesShownTimes() const { return m_pagesShownTimes; }

signals:
    // Every page is laid out.
    void complete();

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage(int page);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    // Asks for a printer with the print dialog and prints every page there.
    void print();
    // Asks for a file name and writes the PDF.
    void savePdfAs();
    // Writes the PDF without asking; a failure is reported with a warning.
    bool savePdf(const QString &path);

private:
    void refreshPageBox();
    void layOutMore(); // one slice, from the event loop
    void failed(const std::exception &e); // said once; the layout stops

    Report m_report;
    LaidOutReport m_pages;
    bool m_failed = false;
    ReportPageView *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QElapsedTimer m_shownPages; // since the view and the page box last heard of new pages
    int m_slices = 0;
    int m_pagesShownTimes = 0;
};

} // namespace platform
