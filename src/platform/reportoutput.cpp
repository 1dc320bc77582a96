#include "platform/reportoutput.h"

#include "platform/reportpreview.h"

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

bool outputReport(const Report &report, ReportOutput output, QWidget *parent, QString *error)
{
    if (g_recorder) {
        g_recorder->outputs.push_back({report, output});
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
    return window != nullptr;
}

} // namespace platform
