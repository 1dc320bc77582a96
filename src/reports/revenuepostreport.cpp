#include "reports/revenuepostreport.h"

#include "platform/layoutregistry.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/texts.h"
#include "reports/catalogueheader.h"
#include "reports/hotelpreview.h"

namespace reports {

namespace layouts {

namespace {

using platform::NumberFormat;
using platform::TextAlign;

constexpr int Width = 10515;

constexpr TextAlign L = TextAlign::Left, C = TextAlign::Center, R = TextAlign::Right;

// The account's column holds the longest account number the accounting
// file takes, set smaller; the name gives up the room.
const CatalogueColumn Columns[] = {
    {"Kode", "Kode", 0, 1000, C, L},
    {"Keterangan", "keterangan", 1100, 3100, C, L},
    {"Jenis", "jenis", 4300, 700, C, C},
    {"Perkiraan ", "perkiraan", 5100, 2900, C, L},
    {"Nilai", "nilai", 8100, 2000, C, R, NumberFormat::Whole},
};

} // namespace

platform::ReportLayout CetakPos()
{
    platform::ReportLayout l =
        catalogueListLayout(QStringLiteral("CetakPos"), QStringLiteral("Daftar Pos Pendapatan"), Width, Columns);
    // A code and an account of full length are set smaller.
    l.control(QStringLiteral("Text1")).canShrink = true;
    l.control(QStringLiteral("Text4")).canShrink = true;
    l.control(QStringLiteral("Text2")).canShrink = true; // free text: whole at its length
    return l;
}
CORVANTIS_PRINTED_LAYOUT(CetakPos, {"Label2", platform::Holds::HotelName}, {"Text3", platform::Holds::Flag})

} // namespace layouts

namespace {


// A stored amount (ten-thousandths) as the value it is; none stays none.
QVariant amountValue(const QVariant &stored)
{
    return stored.isNull() ? QVariant() : QVariant::fromValue(platform::Money::fromSql(stored));
}

} // namespace

bool PrintRevenuePostReport(QWidget *window)
{
    return previewHotelReport(window, platform::texts::PreviewFailed, [](const QSqlDatabase &db) {
        platform::ReportRows rows = platform::snapshotRows(db, QStringLiteral("SELECT * FROM pos ORDER BY kode"));
        for (platform::ReportRow &row : rows)
            row.set(QStringLiteral("nilai"), amountValue(row.value(QStringLiteral("nilai"))));
        platform::Report report(layouts::CetakPos());
        report.setRows(std::move(rows));
        return report;
    });
}

} // namespace reports
