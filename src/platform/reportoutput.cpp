#include "platform/reportoutput.h"

#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/reportpreview.h"

#include <QCoreApplication>
#include <QWidget>

#include <stdexcept>

namespace platform {

namespace {
ReportRecorder *g_recorder = nullptr;

// The nearest window at or above `widget` that is not deleted when it
// closes; nullptr when every one is.
QWidget *lastingOwner(QWidget *widget)
{
    QWidget *owner = widget ? widget->window() : nullptr;
    while (owner && owner->testAttribute(Qt::WA_DeleteOnClose))
        owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    return owner;
}
} // namespace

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
    if (!whenClosed)
        return report.preview(parent) != nullptr;
    // The window that opened the preview may close first, and a closed
    // window is deleted with its children: the preview is held by the first
    // window above it that stays, and its closing is heard by the
    // application, so that what follows the print is never lost.
    ReportPreview *window = report.preview(lastingOwner(parent));
    if (window)
        QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(), std::move(whenClosed),
                         Qt::QueuedConnection);
    return window != nullptr;
}

bool runReport(QWidget *window, OnFailure policy, const QString &stopText, const std::function<Report()> &build)
{
    bool opened = false;
    const auto buildAndPreview = [&] {
        const Report report = build();
        QString why;
        opened = outputReport(report, ReportOutput::Preview, window, &why);
        if (!opened)
            throw std::runtime_error("the preview did not open: " + why.toStdString());
    };
    if (policy == OnFailure::PassOver)
        return guarded(window, buildAndPreview) && opened;
    try {
        buildAndPreview();
    } catch (const ProgramEnded &) {
        throw;
    } catch (const std::exception &e) {
        reportFailure(window, e, stopText, programTitle());
        return false;
    }
    return opened;
}

bool runSourceReport(QWidget *window, const std::function<Report()> &build)
{
    bool opened = false;
    try {
        const Report report = build();
        QString why;
        opened = outputReport(report, ReportOutput::Preview, window, &why);
        if (!opened)
            throw std::runtime_error("the preview did not open: " + why.toStdString());
    } catch (const ProgramEnded &) {
        throw;
    } catch (const DbError &e) {
        // A busy file and a stated cause keep their own texts.
        reportFailure(window, e, ReportSourceFailedText, programTitle());
    } catch (const std::exception &e) {
        reportFailure(window, e, QString(), programTitle());
    } catch (...) {
        reportUnknownFailure(window, QString(), programTitle());
    }
    return opened;
}

} // namespace platform
