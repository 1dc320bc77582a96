#include "reports/reservationreport.h"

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
    using records::OnFailure;
    return previewHotelReport(window, PreviewFailed, [&](const QSqlDatabase &db) {
        const QList<core::ReportWorkRow> rows = records::reservationListRows(db);
        platform::Report report = records::flatReport(db, records::layouts::LapReservasi(), rows, OnFailure::Stop, platform::progressOn(P1));
        if (rows.isEmpty())
            throw records::ReportFrameError("no reservation to list");
        return report;
    });
}

} // namespace reports
