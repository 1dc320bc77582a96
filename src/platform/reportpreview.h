#pragma once

#include "platform/report.h"

#include <QPrinter>
#include <QWidget>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;

namespace platform {

// The preview window of one print: its own copy of the report (rows
// included), titled with the layout's preview title, with page navigation,
// zoom, print (through the print dialog) and save as PDF. Modeless; deletes
// itself when closed.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    explicit ReportPreview(const Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const Report &report() const { return m_report; }
    QPrintPreviewWidget *view() const { return m_view; }
    int pageCount() const;
    int currentPage() const;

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
    void paint(QPrinter *printer);
    void refreshPageBox();

    Report m_report;
    QPrinter m_printer;
    QPrintPreviewWidget *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCountLabel = nullptr;
};

} // namespace platform
