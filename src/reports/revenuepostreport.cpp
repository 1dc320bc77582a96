#include "reports/revenuepostreport.h"

#include "core/connection.h"
#include "platform/report.h"
#include "records/reportframe.h"
#include "reports/catalogueheader.h"

namespace reports {

namespace layouts {

namespace {

using platform::NumberFormat;
using platform::TextAlign;
using platform::TwipBox;

constexpr int Width = 10515;

struct Column {
    const char *heading;
    const char *field;
    int left, width;
    TextAlign align;
    NumberFormat format;
};

const Column Columns[] = {
    {"Kode", "Kode", 0, 1000, TextAlign::Left, NumberFormat::None},
    {"Keterangan", "keterangan", 1100, 3800, TextAlign::Left, NumberFormat::None},
    {"Jenis", "jenis", 5000, 700, TextAlign::Center, NumberFormat::None},
    {"Perkiraan ", "perkiraan", 5800, 2200, TextAlign::Left, NumberFormat::None},
    {"Nilai", "nilai", 8100, 2000, TextAlign::Right, NumberFormat::Whole},
};

} // namespace

platform::ReportLayout CetakPos()
{
    platform::ReportLayout layout(QStringLiteral("CetakPos"), QStringLiteral("Daftar Pos Pendapatan"), Width,
                                  {600, 600, 1000, 1000}, {QStringLiteral("Arial"), 8.25});
    const QString S2 = QStringLiteral("Section2");
    const QString S1 = QStringLiteral("Section1");
    const QString S5 = QStringLiteral("Section5");
    const int rule = addCataloguePageHeader(layout, QStringLiteral("Daftar Pos Pendapatan"), Width);
    layout.setSectionHeight(S2, rule + 384);
    layout.setSectionHeight(S1, 285);
    layout.setSectionHeight(S5, 120);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, rule, Width, 0}));
    int n = 0;
    for (const Column &c : Columns) {
        ++n;
        layout.add(S2, platform::reportLabel(QStringLiteral("Head%1").arg(n), TwipBox{c.left, rule + 48, c.width, 285},
                                             QString::fromLatin1(c.heading), TextAlign::Center));
        layout.add(S1, platform::reportField(QStringLiteral("Text%1").arg(n), TwipBox{c.left, 30, c.width, 225},
                                             QString::fromLatin1(c.field), c.align, c.format));
    }
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, rule + 360, Width, 0}));
    layout.add(S5, platform::reportLine(QStringLiteral("Line3"), {0, 60, Width, 0}));
    return layout;
}

} // namespace layouts

namespace {

const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

// A stored amount (ten-thousandths) as its exact decimal text, which the
// layout's format then rounds.
QString amountText(const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    const qint64 raw = stored.toLongLong();
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

} // namespace

bool PrintRevenuePostReport(QWidget *window)
{
    using records::OnFailure;
    return records::runReport(window, OnFailure::Stop, PreviewFailed, [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::ReportRows rows = platform::snapshotRows(db, QStringLiteral("SELECT * FROM pos ORDER BY kode"));
        for (platform::ReportRow &row : rows)
            row.set(QStringLiteral("nilai"), amountText(row.value(QStringLiteral("nilai"))));
        platform::Report report(layouts::CetakPos());
        report.setRows(std::move(rows));
        records::stampReport(db, report, OnFailure::Stop);
        return report;
    });
}

} // namespace reports
