#include "reports/inhouseguestreport.h"

#include "platform/dates.h"
#include "platform/progressbar.h"
#include "platform/queries.h"
#include "platform/texts.h"
#include "records/cetaktamu.h"
#include "records/reportframe.h"
#include "reports/hotelpreview.h"

namespace reports {

namespace {

// Every stay by room, with the columns the list prints and counts alone:
// a stay's other columns (a guest's whole card) are no part of it.
const QString EveryStayByRoom = QStringLiteral("SELECT nokamar, catatan, nama, tanggal_CI, Tanggal_CO, pax, warga, "
                                               "WaktuCI, Status, lama FROM tamu ORDER BY nokamar, id");

} // namespace

bool PrintInHouseGuestReport(QWidget *window, QProgressBar *P1)
{
    using records::OnFailure;
    return previewHotelReport(window, platform::texts::PreviewFailed, [&](const QSqlDatabase &db) {
        const records::GuestListRows list =
            records::guestListRows(platform::queryRows(db, EveryStayByRoom), platform::Clock::today());
        platform::Report report =
            records::flatReport(db, records::layouts::CetakTamu1(), list.rows, OnFailure::Stop, platform::progressOn(P1));
        if (list.rows.isEmpty())
            throw records::ReportFrameError("no stay to list");
        report.setCaption(QStringLiteral("Label11"), QStringLiteral("Semua"));
        report.setCaption(QStringLiteral("Label12"), QStringLiteral("Data"));
        report.setCaption(QStringLiteral("Label29"), QString::number(list.rooms));
        report.setCaption(QStringLiteral("Label31"), QString::number(list.pax));
        return report;
    });
}

} // namespace reports
