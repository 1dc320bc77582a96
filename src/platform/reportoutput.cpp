#include "platform/reportoutput.h"

#include "platform/reportpreview.h"

#include <QCoreApplication>

namespace platform {

namespace {
ReportRecorder *g_recorder = nullptr;
}

ReportRecorder::ReportRecorder() : m_previous(g_recorder)
{
    g_recorder = this;
}

ReportRecorder::~ReportRecorder()
{
    g_recorder = m_previous;
}

void ReportRecorder::closePreviews()
{
    for (Output &o : outputs) {
        if (!o.whenClosed)
            continue;
        const std::function<void()> closed = std::move(o.whenClosed);
        o.whenClosed = nullptr;
        closed();
    }
}

bool outputReport(const Report &report, ReportOutput output, QWidget *parent, QString *error,
                  std::function<void()> whenClosed)
{
    if (g_recorder) {
        g_recorder->outputs.push_back({report, output, output == ReportOutput::Preview ? whenClosed : nullptr});
        if (output == ReportOutput::Direct && !g_recorder->directSucceeds) {
            if (error)
                *error = QStringLiteral("the printer refused the job");
            return false;
        }
        return true;
    }
    if (output == ReportOutput::Direct)
        return report.printDirect(error);
    ReportPreview *window = report.preview(parent);
    if (window && whenClosed) {
        QObject *context = parent ? static_cast<QObject *>(parent) : QCoreApplication::instance();
        QObject::connect(window, &QObject::destroyed, context, std::move(whenClosed), Qt::QueuedConnection);
    }
    return window != nullptr;
}

} // namespace platform
