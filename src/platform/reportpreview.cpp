#include "platform/reportpreview.h"

#include "platform/messages.h"
#include "platform/twips.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform {

ReportPreview *Report::preview(QWidget *parent) const
{
    auto *window = new ReportPreview(*this, parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

ReportPreview::ReportPreview(const Report &report, QWidget *parent)
    : QWidget(parent, Qt::Window), m_report(report), m_printer(QPrinter::HighResolution)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_report.layout().previewTitle());
    resize(900, 720);
    m_printer.setFullPage(true);
    m_printer.setDocName(m_report.layout().previewTitle());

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

    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("previewView"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paint);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::refreshPageBox);
    connect(m_pageBox, &QSpinBox::valueChanged, this, &ReportPreview::goToPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    m_view->updatePreview();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::paint(QPrinter *printer)
{
    QString error;
    if (!m_report.printTo(*printer, &error))
        warning(error, windowTitle(), this);
}

void ReportPreview::refreshPageBox()
{
    const int pages = std::max(1, m_view->pageCount());
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(pages);
    m_pageBox->setValue(std::max(1, m_view->currentPage()));
    m_pageCountLabel->setText(tr(" of %1 ").arg(pages));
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.layout().previewTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!m_report.printTo(printer, &error))
        warning(error, windowTitle(), this);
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
    QString error;
    if (m_report.writePdf(path, &error))
        return true;
    warning(error, windowTitle(), this);
    return false;
}

// Printing needs Qt Print Support, which the widget-free library that holds
// the rest of Report does not link.
bool Report::printTo(QPrinter &printer, QString *error) const
{
    printer.setFullPage(true); // positions from the paper's edge
    if (printer.docName().isEmpty())
        printer.setDocName(m_layout.previewTitle());
    const QSizeF paper = printer.pageLayout().fullRectPoints().size() * double(TwipsPerPoint);
    if (!printer.isValid() || !render(printer, paper) || printer.printerState() == QPrinter::Error) {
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
