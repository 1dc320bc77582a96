/*
 * Previews the un-audited lines of tagihan as room bills or cash reports, and supplies the cashier
 * lookups and balance text that go with them. Each print function joins fixed pieces of SQL and
 * goes through preview, which opens the hotel database, lets a callback build the report and then
 * stamps it. Inside the callback cashierRows reads the lines, turns their amounts into Money and
 * groups them by dept; captions are set after that.
 */
#include "reports/cashierreports.h"

#include "core/connection.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "records/reportframe.h"
#include "reports/cashierlayouts.h"

#include <functional>

namespace reports {

namespace {

using platform::Money;
using records::OnFailure;

// Fixed pieces of the statements; the cashier id is always bound.
const QString ChargeLines = QStringLiteral(
    "SELECT * FROM tagihan WHERE kas = 'N' AND eod = 'N' AND (paket <> 'PACK' OR paket IS NULL)");
// A line stored with TOTAL -500 comes out with total1 500, and one of 200 with -200; TOTAL itself
// stays in the row through the star.
const QString CashLines = QStringLiteral("SELECT *, -TOTAL AS total1 FROM tagihan WHERE kas = 'Y' AND eod = 'N'");
const QString OfCashier = QStringLiteral(" AND kasir = ?");
const QString NonStayFolios = QStringLiteral(" AND notagihan LIKE 'TN%'");
const QString ByDateAndLine = QStringLiteral(" ORDER BY tanggal, nobill");

// The list serves both statements, and CashLines is the one that adds total1, so cashierRows
// converts a column where the row has it.
const QStringList AmountColumns = {QStringLiteral("jumlah"), QStringLiteral("tax"), QStringLiteral("service"),
                                   QStringLiteral("TOTAL"), QStringLiteral("saldo"), QStringLiteral("total1")};

// The lines of one statement as typed values (amounts exact, the date as
// stored: its field formats it), grouped by dept. Throws DbError when the
// lines cannot be read.
platform::ReportRows cashierRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    platform::ReportRows rows = platform::snapshotRows(q.query());
    for (platform::ReportRow &row : rows) {
        for (const QString &column : AmountColumns)
            if (row.has(column))
                row.set(column, QVariant::fromValue(Money::fromSql(row.value(column))));
    }
    // The statements sort by tanggal and nobill, which can scatter one dept over the result, while
    // the layouts need its rows together to print one group and one sum.
    return records::groupRows(std::move(rows), {QStringLiteral("dept")});
}

void showCashier(platform::Report &report, const QString &name)
{
    for (const char *label : {"Label26", "Label27", "Label28"})
        report.setVisible(QString::fromLatin1(label), true);
    report.setCaption(QStringLiteral("Label28"), name);
}

bool preview(QWidget *window, const std::function<platform::Report(const QSqlDatabase &)> &build)
{
    return platform::runSourceReport(window, [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report = build(db);
        records::stampReport(db, report, OnFailure::PassOver);
        return report;
    });
}

bool roomBills(QWidget *window, const QString &sql, const QVariantList &values,
               const std::function<void(platform::Report &)> &captions)
{
    // The callback refers to the arguments of roomBills instead of copying them, so it has to run
    // before this call returns.
    return preview(window, [&](const QSqlDatabase &db) {
        platform::Report report(layouts::LapTagihanKamar());
        report.setRows(cashierRows(db, sql, values));
        // The plain room-bill report passes an empty function, which would throw if called.
        if (captions)
            captions(report);
        return report;
    });
}

} // namespace

bool PrintTodaysRoomBillReport(QWidget *window)
{
    return roomBills(window, ChargeLines + ByDateAndLine, {}, {});
}

bool PrintNonStayBillReport(QWidget *window)
{
    return roomBills(window, ChargeLines + NonStayFolios + ByDateAndLine, {}, [](platform::Report &report) {
        report.setCaption(QStringLiteral("Label4"), QStringLiteral("Tagihan Kamar Non Stay"));
    });
}

bool PrintCashierRoomBillReport(QWidget *window, const QString &kasir, const QString &name)
{
    // OfCashier goes in before the ORDER BY, and its AND narrows the whole selection because the
    // OR in ChargeLines is in parentheses.
    return roomBills(window, ChargeLines + OfCashier + ByDateAndLine, {kasir},
                     [&](platform::Report &report) { showCashier(report, name); });
}

bool PrintTodaysCashReport(QWidget *window)
{
    return preview(window, [&](const QSqlDatabase &db) {
        platform::Report report(layouts::LaporanKas());
        report.setRows(cashierRows(db, CashLines + ByDateAndLine, {}));
        return report;
    });
}

bool PrintCashierCashReport(QWidget *window, const QString &kasir, const QString &name, Money opening)
{
    return preview(window, [&](const QSqlDatabase &db) {
        platform::Report report(layouts::LaporanKas());
        report.setRows(cashierRows(db, CashLines + OfCashier + ByDateAndLine, {kasir}));
        // The movement is the sum the report prints, taken from the same lines.
        Money movement;
        // With an opening of 1000 and lines of TOTAL -500 and 200, total1 is 500 and -200, the
        // movement 300 and the closing balance 1300. The rows must already hold Money, as
        // cashierRows leaves them.
        for (const platform::ReportRow &row : report.rows())
            movement += row.value(QStringLiteral("total1")).value<Money>();
        showCashier(report, name);
        report.setCaption(QStringLiteral("Label35"), cashBalanceText(opening));
        report.setCaption(QStringLiteral("Label36"), cashBalanceText(opening + movement));
        return report;
    });
}

QStringList unauditedCashiers(const QSqlDatabase &db, CashierLines lines)
{
    platform::Sql q(db, QStringLiteral("SELECT DISTINCT kasir FROM tagihan WHERE kas = ? AND eod = 'N' "
                                       "AND kasir IS NOT NULL AND kasir <> '' ORDER BY kasir"));
    q.bind(lines == CashierLines::Cash ? QStringLiteral("Y") : QStringLiteral("N"));
    q.exec();
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

std::optional<QString> cashierName(const QSqlDatabase &db, const QString &id)
{
    // The quotes keep user a column name, since standard SQL reserves the bare word. The id is
    // trimmed, but user_id is compared as stored.
    platform::Sql q(db, QStringLiteral("SELECT \"user\" FROM user1 WHERE user_id = ?"));
    q.bind(id.trimmed());
    q.exec();
    if (!q.next())
        return std::nullopt;
    // A user whose name is NULL gives an empty string here, distinct from the nullopt of an
    // unknown id.
    return q.value(0).toString();
}

QString cashBalanceText(Money amount)
{
    // grouped() can return an empty text, and the 0 keeps the balance from printing as a blank.
    const QString text = amount.grouped();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace reports
