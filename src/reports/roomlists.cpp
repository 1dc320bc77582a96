/*
 * Prints two room lists through one path: the public functions differ only in the RoomList value
 * they give printRooms. That value selects the query and cell order in roomRows, and the layout
 * and logo control in printRooms. The rows are read whole, then handed to flatReport with the
 * progress bar.
 */
#include "reports/roomlists.h"

#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/progressbar.h"
#include "platform/texts.h"
#include "records/cetakkamar.h"
#include "records/reportframe.h"
#include "reports/hotelpreview.h"

namespace reports {

namespace {

using records::OnFailure;


// Dirty means a Status of OD or VD.
enum class RoomList { All, Dirty };

QList<core::ReportWorkRow> roomRows(const QSqlDatabase &db, RoomList list)
{
    platform::Sql q(db, list == RoomList::All
                            ? QStringLiteral("SELECT nomor, Status, tipe, lokasi FROM kamar ORDER BY nomor")
                            : QStringLiteral("SELECT nomor, Status, tipe, lokasi FROM kamar "
                                             "WHERE Status = 'OD' OR Status = 'VD' ORDER BY nomor"));
    q.exec();
    QList<core::ReportWorkRow> rows;
    while (q.next()) {
        const QString nomor = q.value(0).toString();
        const QString status = q.value(1).toString();
        const QString tipe = q.value(2).toString();
        const QString lokasi = q.value(3).toString();
        // Taken before the row is appended, so the first room gets 0 + 1 = 1.
        const auto n1 = platform::Money::fromWhole(rows.size() + 1);
        // The layouts take status and type in opposite places: T2 is the status for All and the
        // type for Dirty.
        rows << (list == RoomList::All ? core::ReportWorkRow{{nomor, status, tipe, lokasi}, {n1}}
                                       : core::ReportWorkRow{{nomor, tipe, status, lokasi}, {n1}});
    }
    return rows;
}

bool printRooms(QWidget *window, QProgressBar *P1, RoomList list)
{
    // Layout, cell order and logo control belong together: LapDaftarkamar goes with Image1,
    // cetakKamar with Image11.
    const bool all = list == RoomList::All;
    return previewHotelReport(
        window, platform::texts::PreviewFailed,
        [&](const QSqlDatabase &db) {
            platform::Report report = records::flatReport(
                db, all ? records::layouts::LapDaftarkamar() : records::layouts::cetakKamar(), roomRows(db, list),
                OnFailure::Stop, platform::progressOn(P1));
            // Both layouts must have Label11 and Label12, since the captions are set for either
            // list.
            report.setCaption(QStringLiteral("Label11"), QStringLiteral("Semua"));
            report.setCaption(QStringLiteral("Label12"), QStringLiteral("Kamar"));
            return report;
        },
        all ? QStringLiteral("Image1") : QStringLiteral("Image11"));
}

} // namespace

bool PrintRoomListReport(QWidget *window, QProgressBar *P1)
{
    return printRooms(window, P1, RoomList::All);
}

bool PrintDirtyRoomReport(QWidget *window, QProgressBar *P1)
{
    return printRooms(window, P1, RoomList::Dirty);
}

} // namespace reports
