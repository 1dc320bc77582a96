/*
 * Builds the list of rooms with their in-house guests and opens it as a preview. roomGuestRows
 * reads the stays into a hash keyed by room, then walks the rooms and joins each with its stay or
 * with placeholders. PrintRoomGuestReport passes those rows and the gih1 layout to flatReport
 * inside the callback of previewHotelReport. The cells meet the columns by position alone, so the
 * order of texts in a row and the fields t1 to t9 must change together.
 */
#include "reports/roomguestreport.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/layoutregistry.h"
#include "platform/money.h"
#include "platform/progressbar.h"
#include "platform/texts.h"
#include "records/reportframe.h"
#include "reports/catalogueheader.h"
#include "reports/hotelpreview.h"

#include <QHash>

namespace reports {

namespace layouts {

namespace {

using platform::TextAlign;

// The last column ends exactly here: 9240 + 1275 = 10515. A column made wider has to take its room
// from the others.
constexpr int Width = 10515;

constexpr TextAlign L = TextAlign::Left, C = TextAlign::Center, R = TextAlign::Right;

const CatalogueColumn Columns[] = {
    {"No", "n1", 0, 420, R, R},
    {"Kamar", "t1", 504, 700, L, L},
    {"Tipe", "t2", 1260, 1000, L, L},
    {"Status", "t3", 2300, 560, C, C},
    {"Pax", "t4", 2900, 380, C, R},
    {"Nama Tamu", "t5", 3330, 2070, L, L},
    {"Nationality", "t6", 5460, 1000, L, L},
    {"Kedatangan", "t7", 6520, 1600, L, L},
    {"Estimasi C/O", "t8", 8180, 1000, L, L},
    {"Catatan", "t9", 9240, 1275, L, L},
};

} // namespace

platform::ReportLayout gih1()
{
    platform::ReportLayout l =
        catalogueListLayout(QStringLiteral("gih1"), QStringLiteral("Guest In House"), Width, Columns);
    // The controls count from the running number, so each is one ahead of its text field: Text2
    // shows t1 and Text10 shows t9.
    l.control(QStringLiteral("Text2")).canShrink = true; // a room of full length
    l.control(QStringLiteral("Text3")).canShrink = true; // a room type's code of full length
    l.control(QStringLiteral("Text6")).canShrink = true; // the name, narrowed for it
    for (const char *freeText : {"Text10", "Text7"}) // whole at their length
        l.control(QString::fromLatin1(freeText)).canShrink = true;
    // A remark at the most its box takes, on three lines at the least size.
    l.setSectionHeight(QStringLiteral("Section1"), 375);
    l.control(QStringLiteral("Text10")).box.height = 345;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(gih1, {"Label2", platform::Holds::HotelName}, {"Text1", platform::Holds::Count},
                         {"Text2", platform::Holds::Room}, {"Text3", platform::Holds::RoomType},
                         {"Text4", platform::Holds::RoomStatus}, {"Text5", platform::Holds::Count},
                         {"Text6", platform::Holds::PersonName}, {"Text7", platform::Holds::City},
                         {"Text8", platform::Holds::Moment}, {"Text9", platform::Holds::Date},
                         {"Text10", platform::Holds::Note})

} // namespace layouts

namespace {


} // namespace

QList<core::ReportWorkRow> roomGuestRows(const QSqlDatabase &db)
{
    // The stays in house, the first of a room (by id) kept; rooms compare
    // as the table compares them, without regard to case.
    QHash<QString, QStringList> stayOf;
    {
        // The order by id matters: the loop below keeps the first stay it meets for a room, so the
        // lowest id wins.
        platform::Sql q(db, QStringLiteral("SELECT nokamar, pax, nama, warga, tanggal_CI, WaktuCI, Tanggal_CO, catatan "
                                           "FROM tamu WHERE status = ? ORDER BY id"));
        q.bind(QStringLiteral("CI")).exec();
        while (q.next()) {
            const QString room = q.value(0).toString().toLower();
            if (stayOf.contains(room))
                continue;
            // Six cells, in the order of t4 to t9; `none` below must keep the same count and
            // order.
            stayOf.insert(room, {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                 platform::storedDateText(q.value(4)) + QStringLiteral(" / ") + q.value(5).toString(),
                                 platform::storedDateText(q.value(6)), q.value(7).toString()});
        }
    }
    platform::Sql q(db, QStringLiteral("SELECT nomor, tipe, Status FROM kamar ORDER BY nomor"));
    q.exec();
    const QString dash = QStringLiteral("-");
    const QStringList none{QStringLiteral("0"), dash, dash, dash, dash, dash};
    QList<core::ReportWorkRow> rows;
    int n = 0;
    while (q.next()) {
        const QString room = q.value(0).toString();
        core::ReportWorkRow row;
        // Three room cells and six stay cells fill T1 to T9. The key is lowered as it was on
        // insert, so a stay in "12a" is found for room "12A".
        row.texts = QStringList{room, q.value(1).toString(), q.value(2).toString()} +
                    stayOf.value(room.toLower(), none);
        row.numbers = {platform::Money::fromWhole(++n)};
        rows << row;
    }
    return rows;
}

bool PrintRoomGuestReport(QWidget *window, QProgressBar *P1)
{
    return previewHotelReport(window, platform::texts::PreviewFailed, [&](const QSqlDatabase &db) {
        // roomGuestRows has read both tables to the end before flatReport begins.
        return records::flatReport(db, layouts::gih1(), roomGuestRows(db), records::OnFailure::Stop,
                                   platform::progressOn(P1));
    });
}

} // namespace reports
