#include "reports/historyreports.h"

#include "core/connection.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/rowreader.h"
#include "platform/texts.h"
#include "records/reportframe.h"
#include "reports/historylayouts.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace reports {

namespace {

using platform::Money;
using records::OnFailure;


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

struct Definition {
    platform::ReportLayout (*layout)();
    const char *sql;
    QStringList by;
};

Definition reservationHistory(platform::ReportLayout (*layout)(), const char *column)
{
    return {layout, "SELECT * FROM reservasihis WHERE tanggal_CI BETWEEN ? AND ? ORDER BY tanggal_CI, ID",
            {QString::fromLatin1(column)}};
}

// The columns of a checked-out stay and of its bill lines.
#define STAY_LINE_COLUMNS                                                                                                \
    "tamuhis.nokamar, tamuhis.notagihan, tamuhis.nama, tamuhis.grup, tamuhis.tanggal_CI, "                             \
    "tamuhis.Tanggal_CO AS tanggal_CO, tamuhis.waktuCO, tamuhis.lama, tagihanhis.tanggal, tagihanhis.nobill, "         \
    "tagihanhis.dept, tagihanhis.keterangan, tagihanhis.TOTAL AS total, tagihanhis.saldo, tagihanhis.jam, "            \
    "tagihanhis.paket"

QStringList stayKey()
{
    return {QStringLiteral("tanggal_CO"), QStringLiteral("waktuCO"),    QStringLiteral("nokamar"),
            QStringLiteral("notagihan"),  QStringLiteral("nama"),       QStringLiteral("tanggal_CI"),
            QStringLiteral("lama")};
}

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
    case DateRangeReport::ReservationsByArrival:
        return reservationHistory(layouts::LapReservasiHis, "tanggal_CI");
    case DateRangeReport::ReservationsBySegment:
        return reservationHistory(layouts::LapReservasihisSg, "segmen");
    case DateRangeReport::ReservationsByCity:
        return reservationHistory(layouts::LapReservasiHisKota, "kota");
    case DateRangeReport::ReservationsByNationality:
        return reservationHistory(layouts::LapReservasiHisNat, "warga");
    case DateRangeReport::ReservationsByTravelAgent:
        return reservationHistory(layouts::LapReservasiHisTrav, "namatravel");
    case DateRangeReport::RoomBills:
        return {layouts::HisTagKamar,
                "SELECT " STAY_LINE_COLUMNS " FROM tamuhis INNER JOIN tagihanhis ON tamuhis.notagihan = tagihanhis.notagihan "
                "WHERE tamuhis.Tanggal_CO BETWEEN ? AND ? AND tagihanhis.nobill <> 'PACK' "
                "ORDER BY tagihanhis.tanggal, tagihanhis.jam",
                stayKey()};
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
    platform::RowReader q(db,
                          QStringLiteral("SELECT tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, "
                                         "TOTAL, kas FROM tagihanhis WHERE tanggal BETWEEN ? AND ? "
                                         "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY dept, nobill"),
                          {platform::sqlDate(period.from), platform::sqlDate(period.to)});
    QList<core::ReportWorkRow> rows;
    int n = 0;
    while (q.next()) {
        const Money amount = Money::fromSql(q.value(5));
        const Money tax = Money::fromSql(q.value(6));
        const Money service = Money::fromSql(q.value(7));
        const Money total = Money::fromSql(q.value(8));
        const QString kas = q.text(9);
        core::ReportWorkRow row;
        row.texts = {q.text(1),
                     q.text(2),
                     q.text(3),
                     q.text(4),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     kas,
                     platform::storedDateText(q.value(0))};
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
                                 const QStringList &by, const QStringList &only)
{
    platform::RowReader q(db, sql, values);
    // The columns are looked up once, not on every row; a name that comes
    // again (without regard to case) takes the place of the first, whose
    // value it replaces.
    enum class Kind { AsIs, Date, Amount };
    std::vector<QString> names;
    std::vector<int> slotOf; // -1: a column not kept
    std::vector<Kind> kinds;
    for (int c = 0; c < q.columnCount(); ++c) {
        const QString name = q.columnName(c);
        const QString key = name.toLower();
        if (!only.isEmpty() && !only.contains(name, Qt::CaseInsensitive) && !by.contains(name, Qt::CaseInsensitive)) {
            slotOf.push_back(-1);
            kinds.push_back(Kind::AsIs);
            continue;
        }
        const auto same = std::find_if(names.begin(), names.end(),
                                       [&](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        slotOf.push_back(same == names.end() ? int(names.size()) : int(same - names.begin()));
        if (same == names.end())
            names.push_back(name);
        kinds.push_back(dateColumns().contains(key)    ? Kind::Date
                        : moneyColumns().contains(key) ? Kind::Amount
                                                       : Kind::AsIs);
    }
    const platform::ReportRow::Columns columns = platform::ReportRow::columns(names);
    platform::ReportRows rows;
    while (q.next()) {
        std::vector<QVariant> cells(names.size());
        for (int c = 0; c < int(slotOf.size()); ++c) {
            if (slotOf[std::size_t(c)] < 0)
                continue;
            QVariant value = q.value(c);
            if (!value.isNull() && kinds[std::size_t(c)] == Kind::Date) {
                // A date stays a value: the band formats it when placed.
                const QDate date = platform::dateFromSql(value);
                if (date.isValid())
                    value = date;
            } else if (!value.isNull() && kinds[std::size_t(c)] == Kind::Amount) {
                value = QVariant::fromValue(Money::fromSql(value));
            }
            cells[std::size_t(slotOf[std::size_t(c)])] = std::move(value);
        }
        rows.emplace_back(columns, std::move(cells));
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
                                   {platform::sqlDate(period.from), platform::sqlDate(period.to)}, d.by,
                                   report.layout().boundFields()));
    } catch (const platform::DbError &) {
        // passed over: the preview shows no rows
    }
    stampHistory(db, report, period);
    return report;
}

bool PrintDateRangeReport(QWidget *window, DateRangeReport which, const Period &period)
{
    return platform::runReport(window, OnFailure::PassOver, QString(),
                              [&] { return dateRangeReport(core::hotelDb(), which, period); });
}

QList<Cashier> cashiers(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT \"user\", user_id FROM user1 ORDER BY rowid"));
    q.exec();
    QList<Cashier> out;
    while (q.next())
        out << Cashier{q.value(0).toString(), q.value(1).toString()};
    return out;
}

QStringList checkedOutGroups(const QSqlDatabase &db, const Period &period)
{
    platform::Sql q(db, QStringLiteral("SELECT Grup FROM tamuhis WHERE Tanggal_CO BETWEEN ? AND ? "
                                       "AND Grup IS NOT NULL AND Grup <> '' GROUP BY Grup ORDER BY MIN(id)"));
    q.bind(platform::sqlDate(period.from));
    q.bind(platform::sqlDate(period.to));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

platform::Report cashierReport(const QSqlDatabase &db, CashierReport which, const Period &period,
                               const Cashier &cashier)
{
    const bool bills = which == CashierReport::Bills;
    platform::Report report(bills ? layouts::LapTagihanKamHis() : layouts::LaporanKasHis());
    const QString sql =
        bills ? QStringLiteral("SELECT * FROM tagihanhis WHERE kas = 'N' AND kasir = ? AND tanggal BETWEEN ? AND ? "
                               "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY tanggal, nobill")
              : QStringLiteral("SELECT *, -TOTAL AS total1 FROM tagihanhis WHERE kas = 'Y' AND kasir = ? "
                               "AND tanggal BETWEEN ? AND ? ORDER BY tanggal, nobill");
    try {
        report.setRows(historyRows(db, sql, {cashier.id, platform::sqlDate(period.from), platform::sqlDate(period.to)},
                                   {QStringLiteral("dept")}, report.layout().boundFields()));
    } catch (const platform::DbError &) {
        // passed over: the preview shows no rows
    }
    stampHistory(db, report, period);
    for (const char *label : {"Label26", "Label27", "Label28"})
        report.setVisible(QString::fromLatin1(label), true);
    report.setCaption(QStringLiteral("Label28"), cashier.name);
    return report;
}

bool PrintCashierReport(QWidget *window, CashierReport which, const Period &period, const Cashier &cashier)
{
    return platform::runReport(window, OnFailure::PassOver, QString(),
                              [&] { return cashierReport(core::hotelDb(), which, period, cashier); });
}

platform::Report groupBillsReport(const QSqlDatabase &db, const Period &period, const QString &group)
{
    platform::Report report(layouts::HisTagKamar());
    try {
        report.setRows(historyRows(db,
                                   QStringLiteral("SELECT " STAY_LINE_COLUMNS " FROM tamuhis INNER JOIN tagihanhis "
                                                  "ON tamuhis.notagihan = tagihanhis.notagihan WHERE tamuhis.Grup = ? "
                                                  "AND tamuhis.Tanggal_CO BETWEEN ? AND ? "
                                                  "AND tagihanhis.nobill <> 'PACK' "
                                                  "ORDER BY tagihanhis.tanggal, tagihanhis.jam"),
                                   {group, platform::sqlDate(period.from), platform::sqlDate(period.to)}, stayKey(),
                                   report.layout().boundFields()));
    } catch (const platform::DbError &) {
        // passed over: the preview shows no rows
    }
    stampHistory(db, report, period);
    report.setVisible(QStringLiteral("Label26"), true);
    report.setVisible(QStringLiteral("Label27"), true);
    report.setCaption(QStringLiteral("Label27"), group);
    return report;
}

bool PrintGroupBills(QWidget *window, const Period &period, const QString &group)
{
    return platform::runReport(window, OnFailure::PassOver, QString(),
                              [&] { return groupBillsReport(core::hotelDb(), period, group); });
}

bool PrintTransactionsPerAccount(QWidget *window, QProgressBar *P1, const Period &period)
{
    const QSqlDatabase db = core::hotelDb();
    Totals totals;
    QList<core::ReportWorkRow> rows;
    try {
        rows = transactionRows(db, period, totals);
    } catch (const platform::DbError &e) {
        platform::reportFailure(window, e, platform::texts::PreviewFailed, platform::programTitle());
        return false;
    }
    if (rows.isEmpty()) {
        platform::notice(platform::texts::NoReportLines, QString(), window);
        return false;
    }
    return platform::runReport(window, OnFailure::Stop, platform::texts::PreviewFailed, [&] {
        platform::Report report =
            records::flatReport(db, layouts::LapTransPerPos(), rows, OnFailure::Stop, platform::progressOn(P1));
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

#undef STAY_LINE_COLUMNS

} // namespace reports
