/*
 * Builds a report and then stamps it inside one platform::runReport call; the database handle is
 * taken inside the lambda too, so a failure in any of these steps ends in the same Stop handling
 * with failedText.
 */
#include "reports/hotelpreview.h"

#include "core/connection.h"
#include "platform/reportoutput.h"
#include "records/reportframe.h"

namespace reports {

bool previewHotelReport(QWidget *window, const QString &failedText,
                        const std::function<platform::Report(const QSqlDatabase &db)> &build,
                        const QString &imageControl)
{
    using records::OnFailure;
    return platform::runReport(window, OnFailure::Stop, failedText, [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report = build(db);
        records::stampReport(db, report, OnFailure::Stop, imageControl);
        return report;
    });
}

} // namespace reports
