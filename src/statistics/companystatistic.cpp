/*
 * Reads the partners' statistics from travel into a grid of texts and turns the grid as shown into
 * print rows. companyGrid puts two heading rows ahead of the partners and companyPrintRows skips
 * them by HeadingRows, so the two must change together.
 */
#include "statistics/companystatistic.h"

#include "platform/money.h"
#include "platform/queries.h"

namespace statistics {

using platform::Money;

namespace {

constexpr int HeadingRows = 2;

} // namespace

platform::Rows companyGrid(const QSqlDatabase &db)
{
    const platform::Rows stored = platform::queryRows(
        db, QStringLiteral("SELECT jenis, kode, nama, today, mtd, ytd, ntoday, nmtd, nytd, tampil"
                           " FROM travel ORDER BY tampil, kode"));
    platform::Rows grid;
    grid.columns = stored.columns;
    const QString code = QStringLiteral("Kode");
    const QString description = QStringLiteral("Description");
    const QString revenue = QStringLiteral("Revenue");
    const QString nights = QStringLiteral("Room Nights");
    const QString today = QStringLiteral("Today");
    const QString mtd = QStringLiteral("MTD");
    const QString ytd = QStringLiteral("YTD");
    // Ten cells, one per selected column, with jenis and tampil left empty, so the headings line
    // up with the data.
    grid.data << QVariantList{QString(), code, description, revenue, revenue, revenue, nights, nights, nights, QString()};
    grid.data << QVariantList{QString(), code, description, today, mtd, ytd, today, mtd, ytd, QString()};
    for (int r = 0; r < stored.count(); ++r) {
        QVariantList row;
        for (int c = 0; c < stored.columns.size(); ++c) {
            const QVariant v = stored.value(r, c);
            // Columns 3 to 5 are the revenue; the nights in 6 to 8 stay as stored.
            row << (c >= 3 && c <= 5 ? QVariant(Money::fromSql(v).standard()) : QVariant(v.toString()));
        }
        grid.data << row;
    }
    return grid;
}

QList<core::ReportWorkRow> companyPrintRows(const QList<QStringList> &shown)
{
    QList<core::ReportWorkRow> rows;
    // A grid with headings alone gives an empty list.
    for (int r = HeadingRows; r < shown.size(); ++r) {
        core::ReportWorkRow row;
        // value(c) yields an empty text for a column the row lacks, so T1 to T8 keep their places.
        for (int c = 1; c <= 8; ++c)
            row.texts << shown.at(r).value(c);
        row.numbers << Money::fromWhole(r + 1);
        rows << row;
    }
    return rows;
}

} // namespace statistics
