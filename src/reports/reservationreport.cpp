#include "reports/reservationreport.h"

#include "core/connection.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "records/reportframe.h"
#include "records/reservationlist.h"

namespace reports {

namespace {

const QString PreviewFailed = QStringLiteral(" Preview gagal , Kode : Temporary Report ");

} // namespace

bool PrintReservationReport(QWidget *window, QProgressBar *P1)
{
    using records::OnFailure;
    return platform::runReport(window, OnFailure::Stop, PreviewFailed, [&] {
        const QSqlDatabase db = core::hotelDb();
        const QList<core::ReportWorkRow> rows = records::reservationListRows(db);
        platform::Report report = records::flatReport(db, records::layouts::LapReservasi(), rows, OnFailure::Stop, platform::progressOn(P1));
        if (rows.isEmpty())
            throw records::ReportFrameError("no reservation to list");
        records::stampReport(db, report, OnFailure::Stop);
        return report;
    });
}

} // namespace reports
