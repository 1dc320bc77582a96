#include "reports/roomguestreport.h"

#include "core/connection.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "records/reportframe.h"
#include "reports/catalogueheader.h"

#include <QHash>

namespace reports {

namespace layouts {

namespace {

using platform::TextAlign;
using platform::TwipBox;

constexpr int Width = 10515;

struct Column {
    const char *heading;
    const char *field;
    int left, width;
    TextAlign headingAlign, fieldAlign;
};

const Column Columns[] = {
    {"No", "n1", 0, 420, TextAlign::Right, TextAlign::Right},
    {"Kamar", "t1", 504, 700, TextAlign::Left, TextAlign::Left},
    {"Tipe", "t2", 1260, 700, TextAlign::Left, TextAlign::Left},
    {"Status", "t3", 2016, 700, TextAlign::Center, TextAlign::Center},
    {"Pax", "t4", 2772, 420, TextAlign::Center, TextAlign::Right},
    {"Nama Tamu", "t5", 3300, 2100, TextAlign::Left, TextAlign::Left},
    {"Nationality", "t6", 5460, 1000, TextAlign::Left, TextAlign::Left},
    {"Kedatangan", "t7", 6520, 1600, TextAlign::Left, TextAlign::Left},
    {"Estimasi C/O", "t8", 8180, 1000, TextAlign::Left, TextAlign::Left},
    {"Catatan", "t9", 9240, 1275, TextAlign::Left, TextAlign::Left},
};

} // namespace

platform::ReportLayout gih1()
{
    platform::ReportLayout layout(QStringLiteral("gih1"), QStringLiteral("Guest In House"), Width,
                                  {600, 600, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    const QString S2 = QStringLiteral("Section2");
    const QString S1 = QStringLiteral("Section1");
    const QString S5 = QStringLiteral("Section5");
    const int rule = addCataloguePageHeader(layout, QStringLiteral("Guest In House"), Width);
    layout.setSectionHeight(S2, rule + 384);
    layout.setSectionHeight(S1, 285);
    layout.setSectionHeight(S5, 120);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, rule, Width, 0}));
    int n = 0;
    for (const Column &c : Columns) {
        ++n;
        layout.add(S2, platform::reportLabel(QStringLiteral("Head%1").arg(n), TwipBox{c.left, rule + 48, c.width, 285},
                                             QString::fromLatin1(c.heading), c.headingAlign));
        layout.add(S1, platform::reportField(QStringLiteral("Text%1").arg(n), TwipBox{c.left, 30, c.width, 225},
                                             QString::fromLatin1(c.field), c.fieldAlign));
    }
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, rule + 360, Width, 0}));
    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 60, Width, 0}));
    return layout;
}

} // namespace layouts

namespace {

const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

QString dateText(const QVariant &stored)
{
    const QDate date = platform::dateFromSql(stored);
    return date.isValid() ? platform::shortDateText(date) : stored.toString();
}

} // namespace

QList<core::ReportWorkRow> roomGuestRows(const QSqlDatabase &db)
{
    // The stays in house, the first of a room (by id) kept; rooms compare
    // as the table compares them, without regard to case.
    QHash<QString, QStringList> stayOf;
    {
        platform::Sql q(db, QStringLiteral("SELECT nokamar, pax, nama, warga, tanggal_CI, WaktuCI, Tanggal_CO, catatan "
                                           "FROM tamu WHERE status = ? ORDER BY id"));
        q.bind(QStringLiteral("CI")).exec();
        while (q.next()) {
            const QString room = q.value(0).toString().toLower();
            if (stayOf.contains(room))
                continue;
            stayOf.insert(room, {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                 dateText(q.value(4)) + QStringLiteral(" / ") + q.value(5).toString(),
                                 dateText(q.value(6)), q.value(7).toString()});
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
        row.texts = QStringList{room, q.value(1).toString(), q.value(2).toString()} +
                    stayOf.value(room.toLower(), none);
        row.numbers = {platform::Money::fromWhole(++n)};
        rows << row;
    }
    return rows;
}

bool PrintRoomGuestReport(QWidget *window, QProgressBar *P1)
{
    using records::OnFailure;
    return records::runReport(window, OnFailure::Stop, PreviewFailed, [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report =
            records::flatReport(db, layouts::gih1(), roomGuestRows(db), OnFailure::Stop, P1);
        records::stampReport(db, report, OnFailure::Stop);
        return report;
    });
}

} // namespace reports
