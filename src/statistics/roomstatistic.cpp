/*
 * Recomputes the variances stored in `statusbulanan`, builds the grid from its rows, saves edited
 * budgets and turns the grid's texts into print rows. The grid shows the variances as stored, so
 * after an actual or a budget changes, computeRoomStatisticVariances has to run before
 * roomStatisticGrid reads them. `Figures` gives the query, the column names and the cells one
 * common order, and the print rows rely on that order by position.
 */
#include "statistics/roomstatistic.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "statistics/budgets.h"
#include "statistics/boardfigures.h"

namespace statistics {

namespace {

using platform::Money;

// The figure columns after the description, in grid order.
const QStringList Figures = {QStringLiteral("tdact"), QStringLiteral("mtdact"), QStringLiteral("mtdbg"),
                             QStringLiteral("mtdvar"), QStringLiteral("ytdact"), QStringLiteral("ytdbg"),
                             QStringLiteral("ytdvar")};

QVariantList headingRow(const QString &description, const QStringList &figures)
{
    // Eleven cells, one for each grid column: blanks for lead and urut, the description, seven
    // captions and a blank for kode. `figures` must therefore be as long as `Figures`.
    QVariantList row{QString(), QString(), description};
    for (const QString &f : figures)
        row << f;
    row << QString();
    return row;
}

} // namespace

void computeRoomStatisticVariances(const QSqlDatabase &db)
{
    platform::Transaction tx(db);
    // A NULL description fails `<> ''` as an empty one does, so those rows are skipped too. With
    // mtdact 80 and mtdbg 100, mtdvar becomes -20.
    platform::execSql(db, QStringLiteral("UPDATE statusbulanan SET mtdvar = mtdact - mtdbg, ytdvar = ytdact - ytdbg"
                                         " WHERE diskripsi <> ''"));
    tx.commit();
}

platform::Rows roomStatisticGrid(const QSqlDatabase &db)
{
    const platform::Rows stored = platform::queryRows(
        db, QStringLiteral("SELECT kode, urut, diskripsi, ") + Figures.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM statusbulanan ORDER BY kode"));

    platform::Rows grid;
    grid.columns = QStringList{QStringLiteral("lead"), QStringLiteral("urut"), QStringLiteral("diskripsi")} + Figures +
                   QStringList{QStringLiteral("kode")};
    grid.data << headingRow(QStringLiteral("Description"),
                            {QStringLiteral("Today"), QStringLiteral("MTD"), QStringLiteral("MTD"),
                             QStringLiteral("MTD"), QStringLiteral("YTD"), QStringLiteral("YTD"),
                             QStringLiteral("YTD")});
    grid.data << headingRow(QStringLiteral("Description"),
                            {QStringLiteral("Actual"), QStringLiteral("Actual"), QStringLiteral("Budget"),
                             QStringLiteral("Variance"), QStringLiteral("Actual"), QStringLiteral("Budget"),
                             QStringLiteral("Variance")});
    for (int r = 0; r < stored.count(); ++r) {
        const QString kode = stored.value(r, QStringLiteral("kode")).toString();
        QVariantList row{QString(), stored.value(r, QStringLiteral("urut")).toString(),
                         stored.value(r, QStringLiteral("diskripsi")).toString()};
        for (const QString &f : Figures)
            row << roomStatisticFigureText(kode, stored.value(r, f).toDouble());
        row << kode;
        grid.data << row;
    }
    return grid;
}

QString roomStatisticFigureText(const QString &kode, double value)
{
    // The code is compared exactly, without trimming: '11' gets the standard format, '11' with a
    // trailing blank would not.
    const bool money = kode == QLatin1String("11") || kode == QLatin1String("16");
    return money ? Money::fromDouble(value).standard() : plainNumber(value);
}

bool storeRoomStatisticBudget(const QSqlDatabase &db, const QString &kode, const BudgetFigures &loaded,
                              Money budgetMtd, Money budgetYtd)
{
    platform::Transaction t(db);
    // Runs before the update and inside the same transaction, so leaving here has written nothing.
    if (!budgetAsLoaded(db, BudgetOf::RoomStatistic, kode, loaded))
        return false;
    platform::Sql q(db, QStringLiteral("UPDATE statusbulanan SET mtdbg = ?, ytdbg = ? WHERE kode = ?"));
    q.bind(budgetMtd.toDouble()).bind(budgetYtd.toDouble()).bind(kode.trimmed()).exec();
    t.commit();
    return true;
}

QList<core::ReportWorkRow> roomStatisticPrintRows(const QList<QStringList> &shown)
{
    QList<core::ReportWorkRow> rows;
    // gridRow counts from 1 and skips the two heading rows: with five texts rows it takes 3, 4 and
    // 5, at indexes 2, 3 and 4. With two rows or fewer the list is empty.
    for (int gridRow = 3; gridRow <= shown.size(); ++gridRow) {
        const QStringList &cells = shown.at(gridRow - 1);
        core::ReportWorkRow row;
        // Leaves out the hidden lead (0) and kode (10). A short row is padded, so each work row
        // has nine texts.
        for (int c = 1; c <= 9; ++c)
            row.texts << (c < cells.size() ? cells.at(c) : QString());
        row.numbers = {Money::fromWhole(gridRow)};
        rows << row;
    }
    return rows;
}

} // namespace statistics
