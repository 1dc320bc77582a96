#pragma once

// The one output step of every print: a configured report goes to the
// modeless preview or straight to the default printer, and the caller learns
// whether that worked (a print marks its rows only after true).
//
// Tests swap in a ReportRecorder, which keeps each report handed over and
// answers a direct print with the outcome it was told; nothing reaches a
// printer or opens a window then.

#include "platform/report.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

enum class ReportOutput { Preview, Direct };

// Opens the preview (true once it is shown) or prints directly (false, with
// the reason, when there is no printer or printing fails).
//
// `whenClosed` runs once the opened preview window has closed, from the
// event loop, so that a question about the print comes after the clerk could
// look at it, zoom it and print it. It runs whatever became of `parent`
// meanwhile (the preview then outlives it): a handler that uses the window
// checks that it is still there. A direct print never calls it: its caller
// goes on after the return.
bool outputReport(const Report &report, ReportOutput output, QWidget *parent = nullptr, QString *error = nullptr,
                  std::function<void()> whenClosed = {});

// Builds and previews (modeless, through outputReport; several may be
// open). A failure under Stop shows `stopText` (OK, the program's title) and
// opens no preview; under PassOver it is reported the standard way
// (reportFailure). True when the preview opened.
bool runReport(QWidget *window, OnFailure policy, const QString &stopText, const std::function<Report()> &build);

// What the clerk is told when a report's rows cannot be read from the
// database: its file is damaged or gone, or a table it reads is missing.
inline const QString ReportSourceFailedText = QStringLiteral(
    "Laporan tidak dapat dibuat: data laporan tidak dapat dibaca dari database (berkas database rusak atau "
    "hilang, atau tabelnya tidak ada). Periksa berkas database atau pulihkan dari cadangan, lalu coba lagi.");

// runReport for a report whose rows are read from the database: a failure
// to read them is never shown as an empty report. Any failure of the build
// or of the first page opens no preview and says why: a file held by
// another desk past the busy wait with DatabaseFailedText, a scratch file
// that cannot be made with its own text (ScratchFileError), any other
// database failure with ReportSourceFailedText, anything else with
// DatabaseFailedText; each titled with the program's title. True when the
// preview opened.
bool runSourceReport(QWidget *window, const std::function<Report()> &build);

// Stands in for the preview and the printer while it lives.
class ReportRecorder {
public:
    struct Output {
        Report report;
        ReportOutput output;
        std::function<void()> whenClosed; // a preview's; run by closePreviews()
    };

    ReportRecorder();
    ~ReportRecorder();
    ReportRecorder(const ReportRecorder &) = delete;
    ReportRecorder &operator=(const ReportRecorder &) = delete;

    // How a direct print ends; a preview always opens.
    bool directSucceeds = true;
    std::vector<Output> outputs;

    const Report &last() const { return outputs.back().report; }
    void clear() { outputs.clear(); }
    // Closes every recorded preview still open, in the order they opened.
    void closePreviews();

private:
    ReportRecorder *m_previous;
};

} // namespace platform
