#include "reports/historyreports.h"

#include "core/connection.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "records/reportframe.h"
#include "reports/historylayouts.h"

#include <QSet>

namespace reports {

namespace {

using platform::Money;
using records::OnFailure;

const QString NoLines = QStringLiteral(" Tidak ada data...");
const QString TransactionsFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");

// Columns of the history tables that hold dates and amounts.
const QSet<QString> &dateColumns()
{
    static const QSet<QString> set = {QStringLiteral("tanggal"), QStringLiteral("tanggal_ci"),
                                      QStringLiteral("tanggal_co"), QStringLiteral("tanggal_rs"),
                                      QStringLiteral("tgllahir")};
    return set;
}

const QSet<QString> &moneyColumns()
{
    static const QSet<QString> set = {QStringLiteral("jumlah"), QStringLiteral("tax"),   QStringLiteral("service"),
                                      QStringLiteral("total"),  QStringLiteral("total1"), QStringLiteral("saldo"),
                                      QStringLiteral("harian"), QStringLiteral("totaltagihan")};
    return set;
}

QVariant shown(const QString &column, const QVariant &value)
{
    if (value.isNull())
        return value;
    const QString key = column.toLower();
    if (dateColumns().contains(key)) {
        const QDate date = platform::dateFromSql(value);
        return date.isValid() ? QVariant(platform::shortDateText(date)) : value;
    }
    if (moneyColumns().contains(key))
        return QVariant::fromValue(Money::fromSql(value));
    return value;
}

struct Definition {
    platform::ReportLayout (*layout)();
    const char *sql;
    QStringList by;
};

Definition definition(DateRangeReport which)
{
    switch (which) {
    case DateRangeReport::Feedback:
        return {layouts::lapFeed,
                "SELECT * FROM tamuhis WHERE Tanggal_CO BETWEEN ? AND ? AND LENGTH(feedback) > 2 "
                "ORDER BY Tanggal_CO, id",
                {QStringLiteral("tanggal_CO")}};
    case DateRangeReport::BillsPerTravelAgent:
        return {layouts::LapTagihanKamHisPerTA,
                "SELECT tamuhis.idtravel AS idTravel, tamuhis.namatravel AS namaTravel, tagihanhis.* "
                "FROM tagihanhis INNER JOIN tamuhis ON tagihanhis.notamu = tamuhis.notamu "
                "WHERE tagihanhis.kas = 'N' AND tagihanhis.tanggal BETWEEN ? AND ? "
                "AND (tagihanhis.paket <> 'PACK' OR tagihanhis.paket IS NULL) "
                "ORDER BY tagihanhis.tanggal, tagihanhis.nobill",
                {QStringLiteral("idTravel"), QStringLiteral("namaTravel")}};
    case DateRangeReport::Bills:
        return {layouts::LapTagihanKamHis,
                "SELECT * FROM tagihanhis WHERE kas = 'N' AND tanggal BETWEEN ? AND ? "
                "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY tanggal, nobill",
                {QStringLiteral("dept")}};
    case DateRangeReport::ReservationsByStatus:
        return {layouts::LapReservasiHisSta,
                "SELECT * FROM reservasihis WHERE tanggal_CI BETWEEN ? AND ? ORDER BY tanggal_CI, ID",
                {QStringLiteral("status")}};
    case DateRangeReport::GuestsByCheckOut:
        return {layouts::LapTamuHis,
                "SELECT * FROM tamuhis WHERE Tanggal_CO BETWEEN ? AND ? ORDER BY tanggal_CI, id",
                {QStringLiteral("tanggal_CO")}};
    case DateRangeReport::Cash:
        break;
    }
    return {layouts::LaporanKasHis,
            "SELECT *, -TOTAL AS total1 FROM tagihanhis WHERE kas = 'Y' AND tanggal BETWEEN ? AND ? "
            "ORDER BY tanggal, nobill",
            {QStringLiteral("dept")}};
}

struct Totals {
    Money amount, tax, service, total, cash, bills;
};

// One work row per line of the period that is no package component, by
// account and line number: T1 nobill, T2 notagihan, T3 dept, T4 keterangan,
// T9 kas, T10 the date, n1 the running number, n2..n5 amount, tax, service
// and total (an empty amount counting 0). Throws DbError.
QList<core::ReportWorkRow> transactionRows(const QSqlDatabase &db, const Period &period, Totals &totals)
{
    platform::Sql q(db, QStringLiteral("SELECT tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, "
                                       "TOTAL, kas FROM tagihanhis WHERE tanggal BETWEEN ? AND ? "
                                       "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY dept, nobill"));
    q.bind(platform::sqlDate(period.from));
    q.bind(platform::sqlDate(period.to));
    q.exec();
    QList<core::ReportWorkRow> rows;
    int n = 0;
    while (q.next()) {
        const Money amount = Money::fromSql(q.value(5));
        const Money tax = Money::fromSql(q.value(6));
        const Money service = Money::fromSql(q.value(7));
        const Money total = Money::fromSql(q.value(8));
        const QString kas = q.value(9).toString();
        const QDate date = platform::dateFromSql(q.value(0));
        core::ReportWorkRow row;
        row.texts = {q.value(1).toString(),
                     q.value(2).toString(),
                     q.value(3).toString(),
                     q.value(4).toString(),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     kas,
                     date.isValid() ? platform::shortDateText(date) : q.value(0).toString()};
        row.numbers = {Money::fromWhole(++n), amount, tax, service, total};
        rows << row;
        totals.amount += amount;
        totals.tax += tax;
        totals.service += service;
        totals.total += total;
        (kas == QLatin1String("Y") ? totals.cash : totals.bills) += total;
    }
    return rows;
}

} // namespace

platform::ReportRows historyRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                 const QStringList &by)
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    platform::ReportRows rows = platform::snapshotRows(q.query());
    for (platform::ReportRow &row : rows) {
        platform::ReportRow converted;
        for (const auto &[column, value] : row.cells())
            converted.set(column, shown(column, value));
        row = std::move(converted);
    }
    return records::groupRows(std::move(rows), by);
}

void stampHistory(const QSqlDatabase &db, platform::Report &report, const Period &period)
{
    records::stampReport(db, report, OnFailure::PassOver);
    report.setCaption(QStringLiteral("Label33"), period.fromText);
    report.setCaption(QStringLiteral("Label34"), period.toText);
}

platform::Report dateRangeReport(const QSqlDatabase &db, DateRangeReport which, const Period &period)
{
    const Definition d = definition(which);
    platform::Report report(d.layout());
    try {
        report.setRows(historyRows(db, QString::fromLatin1(d.sql),
                                   {platform::sqlDate(period.from), platform::sqlDate(period.to)}, d.by));
    } catch (const platform::DbError &) {
        // passed over: the preview shows no rows
    }
    stampHistory(db, report, period);
    return report;
}

bool PrintDateRangeReport(QWidget *window, DateRangeReport which, const Period &period)
{
    return records::runReport(window, OnFailure::PassOver, QString(),
                              [&] { return dateRangeReport(core::hotelDb(), which, period); });
}

bool PrintTransactionsPerAccount(QWidget *window, QProgressBar *P1, const Period &period)
{
    const QSqlDatabase db = core::hotelDb();
    Totals totals;
    QList<core::ReportWorkRow> rows;
    try {
        rows = transactionRows(db, period, totals);
    } catch (const platform::DbError &e) {
        platform::reportFailure(window, e, TransactionsFailed, platform::programTitle());
        return false;
    }
    if (rows.isEmpty()) {
        platform::notice(NoLines, QString(), window);
        return false;
    }
    return records::runReport(window, OnFailure::Stop, TransactionsFailed, [&] {
        platform::Report report =
            records::flatReport(db, layouts::LapTransPerPos(), rows, OnFailure::Stop, P1);
        report.setRows(records::groupRows(report.rows(), {QStringLiteral("t3")}));
        records::stampReport(db, report, OnFailure::Stop);
        report.setCaption(QStringLiteral("Label33"), period.fromText);
        report.setCaption(QStringLiteral("Label34"), period.toText);
        const std::pair<const char *, Money> sums[] = {{"Label26", totals.amount}, {"Label27", totals.tax},
                                                        {"Label28", totals.service}, {"Label11", totals.total},
                                                        {"Label35", totals.cash},   {"Label36", totals.bills}};
        for (const auto &[label, sum] : sums)
            report.setCaption(QString::fromLatin1(label), sum.standard());
        return report;
    });
}

} // namespace reports
