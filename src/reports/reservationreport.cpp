#include "reports/reservationreport.h"

#include "records/reportframe.h"
#include "records/reservationlist.h"
#include "reports/hotelpreview.h"

namespace reports {

namespace {

const QString PreviewFailed = QStringLiteral(" Preview gagal , Kode : Temporary Report ");

} // namespace

bool PrintReservationReport(QWidget *window, QProgressBar * /*P1*/)
{
    // The report reads the reservations where they are kept, a step at a
    // time as it is laid out and shown, so page 1 waits only for its own
    // rows and nothing is copied first: the bar has no work to follow.
    return previewHotelReport(window, PreviewFailed, [&](const QSqlDatabase &db) {
        auto source = records::reservationListSource(db);
        if (source->firstRowColumns().empty())
            throw records::ReportFrameError("no reservation to list");
        platform::Report report(records::layouts::LapReservasi());
        report.setSource(std::move(source));
        return report;
    });
}

} // namespace reports
