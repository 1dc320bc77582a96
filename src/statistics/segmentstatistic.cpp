/*
 * Reads the segments into a grid of formatted texts and saves a segment's two budgets. Variances
 * are worked out per row from the stored actuals and budgets while the grid is built, so a saved
 * budget shows in them at the next segmentGrid call with no separate recomputing step. Saving
 * checks the budgets the editor started from before it overwrites them.
 */
#include "statistics/segmentstatistic.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "statistics/budgets.h"
#include "statistics/boardfigures.h"

namespace statistics {

using platform::Money;

platform::Rows segmentGrid(const QSqlDatabase &db)
{
    // tampil decides the order and kode settles ties, so segments sharing a tampil keep a steady
    // order.
    const platform::Rows stored = platform::queryRows(
        db, QStringLiteral("SELECT id, kode, nama, today, mtd, bmtd, ytd, ntoday, nmtd, bnmtd, nytd, tampil"
                           " FROM segmen ORDER BY tampil, kode"));

    platform::Rows grid;
    grid.columns = {QStringLiteral("id"),     QStringLiteral("kode"),  QStringLiteral("nama"),
                    QStringLiteral("today"),  QStringLiteral("mtd"),   QStringLiteral("bmtd"),
                    QStringLiteral("varmtd"), QStringLiteral("ytd"),   QStringLiteral("ntoday"),
                    QStringLiteral("nmtd"),   QStringLiteral("bnmtd"), QStringLiteral("varnmtd"),
                    QStringLiteral("nytd"),   QStringLiteral("tampil")};
    const QString revenue = QStringLiteral("Revenue");
    const QString nights = QStringLiteral("Room Nights");
    // Both heading rows have fourteen cells, like the columns. Captions are repeated on purpose:
    // mergeEqualCells can join five equal "Revenue" cells (columns 3 to 7) and five "Room Nights"
    // cells (8 to 12) into one each, and "Kode" and "Segment" downwards over both rows.
    grid.data << QVariantList{QString(), QStringLiteral("Kode"), QStringLiteral("Segment"), revenue, revenue, revenue,
                              revenue, revenue, nights, nights, nights, nights, nights, QString()};
    grid.data << QVariantList{QString(),
                              QStringLiteral("Kode"),
                              QStringLiteral("Segment"),
                              QStringLiteral("Today"),
                              QStringLiteral("MTD"),
                              QStringLiteral("Budget"),
                              QStringLiteral("Variance"),
                              QStringLiteral("YTD"),
                              QStringLiteral("Today"),
                              QStringLiteral("MTD"),
                              QStringLiteral("Budget"),
                              QStringLiteral("Variance"),
                              QStringLiteral("YTD"),
                              QString()};
    for (int r = 0; r < stored.count(); ++r) {
        // Both helpers look a column up by name in the current row; they hold `r` by reference and
        // so are made anew in each pass. A NULL count reads as 0.
        const auto money = [&](const char *c) { return Money::fromSql(stored.value(r, QString::fromLatin1(c))); };
        const auto count = [&](const char *c) { return stored.value(r, QString::fromLatin1(c)).toLongLong(); };
        // The cells must follow grid.columns one by one, as nothing else links them. Variances are
        // taken from the values and not from the formatted texts: nmtd 40 against bnmtd 50 shows
        // -10, and a negative result means below budget.
        grid.data << QVariantList{stored.value(r, QStringLiteral("id")),
                                  stored.value(r, QStringLiteral("kode")).toString(),
                                  stored.value(r, QStringLiteral("nama")).toString(),
                                  money("today").standard(),
                                  money("mtd").standard(),
                                  plainNumber(money("bmtd")),
                                  (money("mtd") - money("bmtd")).standard(),
                                  money("ytd").standard(),
                                  QString::number(count("ntoday")),
                                  QString::number(count("nmtd")),
                                  QString::number(count("bnmtd")),
                                  QString::number(count("nmtd") - count("bnmtd")),
                                  QString::number(count("nytd")),
                                  stored.value(r, QStringLiteral("tampil")).toString()};
    }
    return grid;
}

bool storeSegmentBudget(const QSqlDatabase &db, const QString &kode, const BudgetFigures &loaded, Money budgetMtd,
                        qint64 roomNights)
{
    platform::Transaction t(db);
    // Must stay ahead of the update: once the new budgets are written, a comparison with `loaded`
    // would no longer tell whether another desk had changed them.
    if (!budgetAsLoaded(db, BudgetOf::Segment, kode, loaded))
        return false;
    platform::Sql q(db, QStringLiteral("UPDATE segmen SET bmtd = ?, bnmtd = ? WHERE kode = ?"));
    // Values bind by position, in the order of the question marks: bmtd, bnmtd, kode.
    q.bind(budgetMtd.toSql()).bind(QVariant::fromValue<qlonglong>(roomNights)).bind(kode.trimmed()).exec();
    t.commit();
    return true;
}

} // namespace statistics
