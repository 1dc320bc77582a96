#include "platform/reportpreview.h"

#include "platform/database.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/ownwindow.h"
#include "platform/reportsource.h"
#include "platform/twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {
constexpr int PageGap = 12;       // pixels around and between the pages
constexpr double ZoomStep = 1.25; // one zoom in or out
// The zoom's bounds, against the paper at the screen's own size.
constexpr double SmallestZoom = 0.1;
constexpr double LargestZoom = 4.0;
} // namespace

ReportPageView::ReportPageView(LaidOutReport pages, QWidget *parent)
    : QAbstractScrollArea(parent), m_pages(std::move(pages)), m_paper(m_pages.paper()),
      m_complete(m_pages.isComplete())
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // fitting the width never brings a bar and takes it away
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(24);
    horizontalScrollBar()->setSingleStep(24);
    refit();
}

QSize ReportPageView::pageSize() const
{
    return {std::max(1, int(std::lround(m_paper.width() * m_scale))),
            std::max(1, int(std::lround(m_paper.height() * m_scale)))};
}

int ReportPageView::pageStride() const
{
    return pageSize().height() + PageGap;
}

std::pair<int, int> ReportPageView::pagesBetween(int top, int bottom) const
{
    const int stride = pageStride();
    const int pages = std::max(1, pageCount());
    const int first = std::clamp(top / stride + 1, 1, pages);
    const int last = std::clamp((bottom - 1) / stride + 1, first, pages);
    return {first, last};
}

void ReportPageView::updateScrollBars()
{
    const QSize page = pageSize();
    const QSize view = viewport()->size();
    const qint64 height = qint64(pageCount()) * pageStride() + PageGap;
    const int width = page.width() + 2 * PageGap;
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - view.height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
}

void ReportPageView::setScale(double scale, Fit fit)
{
    const double real = logicalDpiX() / double(TwipsPerInch);
    scale = std::clamp(scale, real * SmallestZoom, real * LargestZoom);
    m_fit = fit;
    // The page on top stays on top, as far down it as it was.
    const int stride = pageStride();
    const double into = double(verticalScrollBar()->value() - (m_current - 1) * stride) / stride;
    m_scale = scale;
    m_moving = true;
    updateScrollBars();
    verticalScrollBar()->setValue(int((m_current - 1 + into) * pageStride()));
    m_moving = false;
    viewport()->update(); // the items, in twips, are drawn again at the new size
}

void ReportPageView::refit()
{
    const QSize view = viewport()->size();
    const double byWidth = (view.width() - 2.0 * PageGap) / std::max(1.0, m_paper.width());
    const double byHeight = (view.height() - 2.0 * PageGap) / std::max(1.0, m_paper.height());
    if (m_fit == Fit::Width)
        setScale(byWidth, Fit::Width);
    else if (m_fit == Fit::Page)
        setScale(std::min(byWidth, byHeight), Fit::Page);
    else
        updateScrollBars();
}

void ReportPageView::setCurrentPage(int page)
{
    page = std::clamp(page, 1, std::max(1, pageCount()));
    m_moving = true;
    verticalScrollBar()->setValue((page - 1) * pageStride());
    m_moving = false;
    if (page != m_current) {
        m_current = page;
        emit currentPageChanged(page);
    }
}

void ReportPageView::zoomIn()
{
    setScale(m_scale * ZoomStep, Fit::None);
}

void ReportPageView::zoomOut()
{
    setScale(m_scale / ZoomStep, Fit::None);
}

void ReportPageView::fitToWidth()
{
    m_fit = Fit::Width;
    refit();
}

void ReportPageView::fitInView()
{
    m_fit = Fit::Page;
    refit();
}

std::vector<int> ReportPageView::pagesHeld() const
{
    std::vector<int> pages;
    for (const auto &held : m_held)
        pages.push_back(held.first);
    return pages;
}

void ReportPageView::pagesAdded()
{
    updateScrollBars();
    // Pages laid out below those in view change nothing on screen: the view
    // is drawn again only where a place in view had no page yet, or once
    // the last page is known (a page may print the page count).
    const int top = verticalScrollBar()->value();
    const int lastInView = (top + viewport()->height() - 1) / pageStride() + 1;
    bool redraw = m_pagesInView < lastInView;
    if (m_pages.isComplete() && !m_complete) {
        m_complete = true;
        m_held.clear();
        redraw = true;
    }
    m_pagesInView = pageCount();
    if (redraw)
        viewport()->update();
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    refit();
}

void ReportPageView::scrollContentsBy(int, int)
{
    if (!m_moving) {
        const QScrollBar *bar = verticalScrollBar();
        const int page = bar->value() >= bar->maximum() && bar->maximum() > 0
                             ? pageCount()
                             : pagesBetween(bar->value(), bar->value() + 1).first;
        if (page != m_current) {
            m_current = page;
            emit currentPageChanged(page);
        }
    }
    viewport()->update();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QSize page = pageSize();
    const int top = verticalScrollBar()->value();
    const int left = page.width() + 2 * PageGap <= viewport()->width()
                         ? (viewport()->width() - page.width()) / 2
                         : PageGap - horizontalScrollBar()->value();
    const auto [first, last] = pagesBetween(top, top + viewport()->height());
    // The pages on screen keep their items; the rest are let go.
    std::map<int, std::vector<PlacedItem>> held;
    for (int n = first; n <= last; ++n) {
        const QRect paper(left, PageGap + (n - 1) * pageStride() - top, page.width(), page.height());
        if (paper.bottom() < 0 || paper.top() >= viewport()->height() || n > pageCount())
            continue;
        auto kept = m_held.find(n);
        if (kept != m_held.end()) {
            held.emplace(n, std::move(kept->second));
        } else {
            std::vector<PlacedItem> items;
            try {
                items = m_pages.itemsOnPage(n);
            } catch (const DbError &) {
                // Said from the event loop, not from within the paint.
                QTimer::singleShot(0, this, [this, error = std::current_exception()] { emit readFailed(error); });
            }
            held.emplace(n, std::move(items));
            m_drawn.push_back(n);
            ++m_drawCount;
            if (int(m_drawn.size()) > KeptDraws)
                m_drawn.pop_front();
        }
        p.fillRect(paper.translated(2, 2), palette().shadow());
        p.fillRect(paper, Qt::white);
        p.save();
        p.setClipRect(paper);
        p.translate(paper.topLeft());
        p.scale(m_scale, m_scale);
        m_pages.paint(p, held[n]);
        p.restore();
    }
    m_held = std::move(held);
}

ReportPreview *Report::preview(QWidget *parent) const
{
    auto *window = new ReportPreview(*this, parent);
    inFrontOfMainWindow(window);
    placeInWorkArea(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

ReportPreview::ReportPreview(const Report &report, QWidget *parent)
    : QWidget(parent, inFrontOfOwner(Qt::Window)), m_report(report),
      // The pages on the default printer's paper, as a print from here
      // without a change of paper comes out.
      m_pages(beginLayOut(m_report, [] {
          QPrinter printer(QPrinter::HighResolution);
          printer.setFullPage(true);
          return printer.pageLayout().fullRectPoints().size() * double(TwipsPerPoint);
      }()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_report.layout().previewTitle());
    resize(900, 720);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    auto add = [&](const QString &name, const QString &text, void (ReportPreview::*slot)()) {
        QAction *a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("actFirst"), tr("First"), &ReportPreview::firstPage);
    add(QStringLiteral("actPrevious"), tr("Previous"), &ReportPreview::previousPage);
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    m_pageBox->setMinimum(1);
    bar->addWidget(m_pageBox);
    m_pageCountLabel = new QLabel(bar);
    m_pageCountLabel->setObjectName(QStringLiteral("pageCountLabel"));
    bar->addWidget(m_pageCountLabel);
    add(QStringLiteral("actNext"), tr("Next"), &ReportPreview::nextPage);
    add(QStringLiteral("actLast"), tr("Last"), &ReportPreview::lastPage);
    bar->addSeparator();
    add(QStringLiteral("actZoomIn"), tr("Zoom In"), &ReportPreview::zoomIn);
    add(QStringLiteral("actZoomOut"), tr("Zoom Out"), &ReportPreview::zoomOut);
    add(QStringLiteral("actFitWidth"), tr("Fit Width"), &ReportPreview::fitWidth);
    add(QStringLiteral("actFitPage"), tr("Whole Page"), &ReportPreview::fitPage);
    bar->addSeparator();
    add(QStringLiteral("actPrint"), tr("Print..."), &ReportPreview::print);
    add(QStringLiteral("actSavePdf"), tr("Save as PDF..."), &ReportPreview::savePdfAs);
    bar->addSeparator();
    QAction *close = bar->addAction(tr("Close"));
    close->setObjectName(QStringLiteral("actClose"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    m_view = new ReportPageView(m_pages, this);
    m_view->setObjectName(QStringLiteral("previewView"));
    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::refreshPageBox);
    connect(m_view, &ReportPageView::readFailed, this, [this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            failed(e);
        }
    });
    connect(m_pageBox, &QSpinBox::valueChanged, this, &ReportPreview::goToPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    refreshPageBox();
    if (!m_pages.isComplete())
        QTimer::singleShot(0, this, &ReportPreview::layOutMore);
}

void ReportPreview::layOutMore()
{
    if (m_failed || m_pages.isComplete())
        return;
    try {
        m_pages.layOutMore();
    } catch (const DbError &e) {
        failed(e);
        return;
    }
    ++m_slices;
    // The view and the page box hear of new pages a few times a second and
    // once the count is known, not after every slice: a long report runs
    // hundreds of slices, and each update lays out and paints the bar.
    if (m_pages.isComplete() || !m_shownPages.isValid() || m_shownPages.elapsed() >= ShowPagesEveryMs) {
        m_view->pagesAdded();
        refreshPageBox();
        m_shownPages.start();
        ++m_pagesShownTimes;
    }
    if (m_pages.isComplete())
        emit complete();
    else
        QTimer::singleShot(0, this, &ReportPreview::layOutMore);
}

void ReportPreview::failed(const std::exception &e)
{
    if (m_failed)
        return;
    m_failed = true;
    reportFailure(this, e);
}

bool ReportPreview::isComplete() const
{
    return m_pages.isComplete();
}

bool ReportPreview::finishLayout()
{
    while (!m_failed && !m_pages.isComplete())
        layOutMore();
    return !m_failed;
}

ReportPreview::~ReportPreview()
{
    // The rows of a long report are many small blocks that the allocator
    // keeps after they are freed; once the preview and its pages are gone
    // (after this destructor, from the event loop) they go back to the
    // system, and so do the pages its reads left in the connection's cache.
    // The connection is looked up by its name then: holding it here would
    // keep it from closing meanwhile.
    const QString connection = m_report.source() ? m_report.source()->database().connectionName() : QString();
    QTimer::singleShot(0, QCoreApplication::instance(), [connection] {
        if (!connection.isEmpty() && QSqlDatabase::contains(connection))
            releaseCachedPages(QSqlDatabase::database(connection, false));
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
}

void ReportPreview::refreshPageBox()
{
    const int pages = std::max(1, m_view->pageCount());
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(pages);
    m_pageBox->setValue(std::max(1, m_view->currentPage()));
    m_pageCountLabel->setText(m_pages.isComplete() ? tr(" of %1 ").arg(pages) : tr(" of ... "));
}

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::goToPage(int page)
{
    m_view->setCurrentPage(page);
    refreshPageBox();
}

void ReportPreview::firstPage()
{
    goToPage(1);
}

void ReportPreview::previousPage()
{
    goToPage(std::max(1, m_view->currentPage() - 1));
}

void ReportPreview::nextPage()
{
    goToPage(std::min(m_view->pageCount(), m_view->currentPage() + 1));
}

void ReportPreview::lastPage()
{
    finishLayout();
    goToPage(m_view->pageCount());
}

void ReportPreview::zoomIn()
{
    m_view->zoomIn();
}

void ReportPreview::zoomOut()
{
    m_view->zoomOut();
}

void ReportPreview::fitWidth()
{
    m_view->fitToWidth();
}

void ReportPreview::fitPage()
{
    m_view->fitInView();
}

void ReportPreview::print()
{
    if (!finishLayout())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.layout().previewTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    try {
        // The pages laid out here print as they are, their rows read once
        // more page by page, unless the dialog changed the paper.
        if (!m_report.printTo(printer, &error, &m_pages))
            warning(error, windowTitle(), this);
    } catch (const DbError &e) {
        failed(e); // a source's rows could not be read again
    }
}

void ReportPreview::savePdfAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"),
                                                      m_report.layout().previewTitle() + QStringLiteral(".pdf"),
                                                      tr("PDF files (*.pdf)"));
    if (!path.isEmpty())
        savePdf(path);
}

bool ReportPreview::savePdf(const QString &path)
{
    if (!finishLayout())
        return false;
    QString error;
    try {
        if (m_report.writePdf(path, &error, &m_pages))
            return true;
    } catch (const DbError &e) {
        failed(e); // a source's rows could not be read again
        return false;
    }
    warning(error, windowTitle(), this);
    return false;
}

// Printing needs Qt Print Support, which the widget-free library that holds
// the rest of Report does not link.
bool Report::printTo(QPrinter &printer, QString *error, const LaidOutReport *laidOut) const
{
    printer.setFullPage(true); // positions from the paper's edge
    if (printer.docName().isEmpty())
        printer.setDocName(m_layout.previewTitle());
    const QSizeF paper = printer.pageLayout().fullRectPoints().size() * double(TwipsPerPoint);
    if (!printer.isValid() || !render(printer, paper, laidOut) || printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("Printing %1 on %2 failed.")
                         .arg(m_layout.previewTitle(), printer.printerName().isEmpty()
                                                           ? printer.outputFileName()
                                                           : printer.printerName());
        return false;
    }
    return true;
}

bool Report::printDirect(QString *error) const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = QStringLiteral("There is no default printer: %1 was not printed.").arg(m_layout.previewTitle());
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return printTo(printer, error);
}

} // namespace platform
