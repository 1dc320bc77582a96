#include "reports/reservationreport.h"

#include "core/reportwork.h"
#include "platform/progressbar.h"
#include "records/reportframe.h"
#include "records/reservationlist.h"
#include "reports/hotelpreview.h"

namespace reports {

namespace {

const QString PreviewFailed = QStringLiteral(" Preview gagal , Kode : Temporary Report ");

} // namespace

bool PrintReservationReport(QWidget *window, QProgressBar *P1)
{
    return previewHotelReport(window, PreviewFailed, [&](const QSqlDatabase &db) {
        // The work table fills a step at a time and the report reads it in
        // steps as it is laid out and shown: the list is never held whole.
        const int rows = records::fillReservationList(db, platform::progressOn(P1));
        platform::Report report(records::layouts::LapReservasi());
        report.setSource(core::reportWorkSource(db));
        if (rows == 0)
            throw records::ReportFrameError("no reservation to list");
        return report;
    });
}

} // namespace reports
