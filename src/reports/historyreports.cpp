#include "reports/historyreports.h"
#include "reports/historyparts.h"

#include "core/connection.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/progressbar.h"
#include "platform/rowreader.h"
#include "platform/reportoutput.h"
#include "platform/texts.h"
#include "records/reportframe.h"
#include "reports/historylayouts.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace reports {

using namespace detail;

namespace {

using records::OnFailure;

struct Definition {
    platform::ReportLayout (*layout)();
    platform::SteppedQuery read; // the period's two dates bound last
    QStringList by;
    QStringList printOrder; // when the rows print in another order than read
    // Grouped by one column through this index (GroupedRead), when not empty.
    QString index;
    QString narrow; // GroupedRead::narrow
    // The group column is the one the period selects by: only its values in
    // the period are looked at.
    bool groupInPeriod = false;
};

// The rows whose `column` lies in the period, its two dates bound in
// order. Two terms, not a BETWEEN: SQLite takes a BETWEEN's bounds for an
// index's range over a step's own lower bound, so every step of a reading
// ordered by the column would start again at the period's first row.
QString inPeriod(const QString &column)
{
    return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
}

Definition reservationHistory(platform::ReportLayout (*layout)(), const char *column, const char *index = nullptr)
{
    return {layout,
            {QStringLiteral("*"), QStringLiteral("reservasihis"), inPeriod(QStringLiteral("tanggal_CI")), {},
             {QStringLiteral("tanggal_CI"), QStringLiteral("ID")}, {}},
            {QString::fromLatin1(column)},
            {},
            index ? QString::fromLatin1(index) : QString(),
            {},
            false};
}

// The bill lines of the stays checked out in the period, read by
// stayLinesSource(): its layout alone.
Definition stayLines()
{
    return {layouts::HisTagKamar, {}, stayKey(), {}, {}, {}, false};
}

// Lines of tagihanhis in the order of their dates and bill numbers.
platform::SteppedQuery linesByDate(const QString &columns, const QString &where)
{
    return {columns, QStringLiteral("tagihanhis"), where + QStringLiteral(" AND ") + inPeriod(QStringLiteral("tanggal")), {},
            {QStringLiteral("tanggal"), QStringLiteral("nobill"), QStringLiteral("ID")}, {}};
}

// The bill and cash lines per account: kas, then the account compared
// exactly, then the lines' order, with the columns the reports filter on.
const QString DeptIndex = QStringLiteral("tagihanhis_dept_report");

Definition definition(DateRangeReport which)
{
    const QString checkedOut = inPeriod(QStringLiteral("Tanggal_CO"));
    const QStringList byCheckOut = {QStringLiteral("Tanggal_CO"), QStringLiteral("id")};
    switch (which) {
    case DateRangeReport::Feedback:
        return {layouts::lapFeed,
                {QStringLiteral("*"), QStringLiteral("tamuhis"), checkedOut + QStringLiteral(" AND LENGTH(feedback) > 2"),
                 {}, byCheckOut, {}},
                {QStringLiteral("tanggal_CO")},
                {},
                {},
                {},
                false};
    case DateRangeReport::BillsPerTravelAgent:
        return {layouts::LapTagihanKamHisPerTA,
                {QStringLiteral("tamuhis.idtravel AS idTravel, tamuhis.namatravel AS namaTravel, tagihanhis.*"),
                 QStringLiteral("tagihanhis INNER JOIN tamuhis ON tagihanhis.notamu = tamuhis.notamu"),
                 QStringLiteral("tagihanhis.kas = 'N' AND (tagihanhis.paket <> 'PACK' OR tagihanhis.paket IS NULL) AND ") +
                     inPeriod(QStringLiteral("tagihanhis.tanggal")),
                 {},
                 {QStringLiteral("tagihanhis.tanggal"), QStringLiteral("tagihanhis.nobill"), QStringLiteral("tagihanhis.ID"),
                  QStringLiteral("tamuhis.id")},
                 {}},
                {QStringLiteral("idTravel"), QStringLiteral("namaTravel")},
                {},
                {},
                {},
                false};
    case DateRangeReport::Bills:
        return {layouts::LapTagihanKamHis, linesByDate(QStringLiteral("*"), QStringLiteral("kas = 'N'") + NoPackage),
                {QStringLiteral("dept")}, {}, DeptIndex, QStringLiteral("kas = 'N'"), false};
    case DateRangeReport::ReservationsByStatus:
        return reservationHistory(layouts::LapReservasiHisSta, "status", "reservasihis_Status_report");
    case DateRangeReport::GuestsByCheckOut:
        // Printed by arrival; read by the check-out index, which the period
        // selects by.
        return {layouts::LapTamuHis,
                {QStringLiteral("*"), QStringLiteral("tamuhis"), checkedOut, {}, byCheckOut, {}},
                {QStringLiteral("tanggal_CO")},
                {QStringLiteral("tanggal_CI"), QStringLiteral("id")},
                QStringLiteral("tamuhis_Tanggal_CO_report"),
                {},
                true};
    case DateRangeReport::ReservationsByArrival:
        return reservationHistory(layouts::LapReservasiHis, "tanggal_CI");
    case DateRangeReport::ReservationsBySegment:
        return reservationHistory(layouts::LapReservasihisSg, "segmen", "reservasihis_segmen_report");
    case DateRangeReport::ReservationsByCity:
        return reservationHistory(layouts::LapReservasiHisKota, "kota", "reservasihis_kota_report");
    case DateRangeReport::ReservationsByNationality:
        return reservationHistory(layouts::LapReservasiHisNat, "warga", "reservasihis_warga_report");
    case DateRangeReport::ReservationsByTravelAgent:
        return reservationHistory(layouts::LapReservasiHisTrav, "namatravel", "reservasihis_namatravel_report");
    case DateRangeReport::RoomBills:
        return stayLines();
    case DateRangeReport::Cash:
        break;
    }
    return {layouts::LaporanKasHis, linesByDate(QStringLiteral("*, -TOTAL AS total1"), QStringLiteral("kas = 'Y'")),
            {QStringLiteral("dept")}, {}, DeptIndex, QStringLiteral("kas = 'Y'"), false};
}

} // namespace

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
    // A source that cannot be read throws: an empty report would read as a
    // quiet period.
    {
        if (which == DateRangeReport::RoomBills) {
            report.setSource(stayLinesSource(db, period, std::nullopt, report.layout().boundFields()));
        } else if (which == DateRangeReport::BillsPerTravelAgent) {
            report.setSource(agentLinesSource(db, period, report.layout().boundFields()));
        } else {
            platform::SteppedQuery read = d.read;
            const QVariantList dates = {platform::sqlDate(period.from), platform::sqlDate(period.to)};
            read.values += dates;
            if (d.index.isEmpty()) {
                setHistoryRows(db, report, std::move(read), d.by, d.printOrder);
            } else {
                // Grouped through the index; a print order is the groups' order.
                if (!d.printOrder.isEmpty())
                    read.order = d.printOrder;
                GroupedRead grouped{read.from, d.by.front(), d.index, d.narrow, {}, {}, std::move(read)};
                if (d.groupInPeriod) {
                    grouped.narrow = grouped.column + QStringLiteral(" <= ?");
                    grouped.narrowValues = {dates.back()};
                    grouped.lowest = dates.front();
                }
                report.setSource(groupedSource(db, grouped, report.layout().boundFields()));
            }
        }
    }
    stampHistory(db, report, period);
    return report;
}

bool PrintDateRangeReport(QWidget *window, DateRangeReport which, const Period &period)
{
    return platform::runSourceReport(window, [&] { return dateRangeReport(core::hotelDb(), which, period); });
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

QStringList checkedOutGroups(const QSqlDatabase &db, const Period &period, int stepEntries)
{
    // By the index of the stays by group and check-out date alone: the
    // groups one seek each (a group's spellings equal without regard to
    // case are one entry of the index's order), and a group's stays in the
    // period in short steps of index entries, no entry handed to the
    // program: a step finds where it ends (the entry `stepEntries` on, by
    // walking the index), then sums its entries up to there in SQL (their
    // lowest stay). No stay without a group is read. Each group is told
    // under its first stay's spelling and put in the order of its first
    // stay.
    struct Group {
        QVariant group;
        qint64 first;
    };
    const int step = std::max(1, stepEntries);
    std::vector<Group> groups;
    const QVariant from = platform::sqlDate(period.from), to = platform::sqlDate(period.to);
    const QString entries = QStringLiteral(" FROM tamuhis WHERE Grup = ? AND Tanggal_CO >= ? AND Tanggal_CO <= ?");
    // Past the last entry of the step before (its day and stay).
    const QString past = QStringLiteral(" AND (Tanggal_CO > ? OR id > ?)");
    const QString end = QStringLiteral("SELECT Tanggal_CO, id") + entries + QStringLiteral("%1 ORDER BY Tanggal_CO, id "
                                                                                          "LIMIT 1 OFFSET ?");
    const QString lowest = QStringLiteral("SELECT MIN(id)") + entries + QStringLiteral("%1%2");
    const QString upTo = QStringLiteral(" AND (Tanggal_CO < ? OR id <= ?)");
    QVariant last = QStringLiteral("");
    for (;;) {
        QVariant group;
        {
            platform::RowReader q(db, QStringLiteral("SELECT Grup FROM tamuhis WHERE Grup > ? ORDER BY Grup LIMIT 1"),
                                  {last});
            if (!q.next())
                break;
            group = q.value(0);
        }
        last = group;
        std::optional<qint64> first;
        QVariant afterDay, afterStay; // the last entry of the step before; null before the first step
        for (bool more = true; more;) {
            const bool started = !afterDay.isNull();
            QVariant endDay, endStay;
            {
                QVariantList values = {group, started ? afterDay : from, to};
                if (started)
                    values << afterDay << afterStay;
                values << step - 1;
                platform::RowReader q(db, end.arg(started ? past : QString()), values);
                if (q.next()) {
                    endDay = q.value(0);
                    endStay = q.value(1);
                }
            }
            more = !endDay.isNull();
            QVariantList values = {group, started ? afterDay : from, more ? endDay : to};
            if (started)
                values << afterDay << afterStay;
            if (more)
                values << endDay << endStay;
            platform::RowReader q(db, lowest.arg(started ? past : QString(), more ? upTo : QString()), values);
            if (q.next() && !q.value(0).isNull()) {
                const qint64 id = q.value(0).toLongLong();
                if (!first || id < *first)
                    first = id;
            }
            afterDay = endDay;
            afterStay = endStay;
        }
        if (first)
            groups.push_back(Group{group, *first});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.first < b.first; });
    QStringList out;
    out.reserve(qsizetype(groups.size()));
    for (const Group &g : groups) {
        // The first stay's own spelling of its group: a seek by its id.
        platform::RowReader q(db, QStringLiteral("SELECT Grup FROM tamuhis WHERE id = ?"), {g.first});
        out << (q.next() ? q.text(0) : g.group.toString());
    }
    return out;
}

platform::Report cashierReport(const QSqlDatabase &db, CashierReport which, const Period &period,
                               const Cashier &cashier)
{
    const bool bills = which == CashierReport::Bills;
    platform::Report report(bills ? layouts::LapTagihanKamHis() : layouts::LaporanKasHis());
    platform::SteppedQuery read = linesByDate(bills ? QStringLiteral("*") : QStringLiteral("*, -TOTAL AS total1"),
                                              bills ? QStringLiteral("kas = 'N' AND kasir = ?") + NoPackage
                                                    : QStringLiteral("kas = 'Y' AND kasir = ?"));
    read.values = {cashier.id, platform::sqlDate(period.from), platform::sqlDate(period.to)};
    // By the index that leads with the payment flag and the cashier: no
    // seek or step passes over another cashier's lines.
    const GroupedRead grouped{read.from,
                              QStringLiteral("dept"),
                              QStringLiteral("tagihanhis_cashier_report"),
                              bills ? QStringLiteral("kas = 'N' AND kasir = ?") : QStringLiteral("kas = 'Y' AND kasir = ?"),
                              {cashier.id},
                              {},
                              std::move(read)};
    report.setSource(groupedSource(db, grouped, report.layout().boundFields()));
    stampHistory(db, report, period);
    for (const char *label : {"Label26", "Label27", "Label28"})
        report.setVisible(QString::fromLatin1(label), true);
    report.setCaption(QStringLiteral("Label28"), cashier.name);
    return report;
}

bool PrintCashierReport(QWidget *window, CashierReport which, const Period &period, const Cashier &cashier)
{
    return platform::runSourceReport(window, [&] { return cashierReport(core::hotelDb(), which, period, cashier); });
}

platform::Report groupBillsReport(const QSqlDatabase &db, const Period &period, const QString &group)
{
    platform::Report report(layouts::HisTagKamar());
    // A group without a name is the stays of an empty one, as its bound
    // text always read.
    report.setSource(stayLinesSource(db, period, group.isNull() ? QStringLiteral("") : group,
                                     report.layout().boundFields()));
    stampHistory(db, report, period);
    report.setVisible(QStringLiteral("Label26"), true);
    report.setVisible(QStringLiteral("Label27"), true);
    report.setCaption(QStringLiteral("Label27"), group);
    return report;
}

bool PrintGroupBills(QWidget *window, const Period &period, const QString &group)
{
    return platform::runSourceReport(window, [&] { return groupBillsReport(core::hotelDb(), period, group); });
}

bool PrintTransactionsPerAccount(QWidget *window, QProgressBar *P1, const Period &period)
{
    const QSqlDatabase db = core::hotelDb();
    std::shared_ptr<const platform::ReportSource> source;
    try {
        source = transactionSource(db, period, platform::progressOn(P1), linesSortedInScratch(period));
    } catch (const platform::DbError &e) {
        platform::reportFailure(window, e, platform::texts::PreviewFailed, platform::programTitle());
        return false;
    }
    if (!source) {
        platform::notice(platform::texts::NoReportLines, QString(), window);
        return false;
    }
    return platform::runReport(window, OnFailure::Stop, platform::texts::PreviewFailed, [&] {
        platform::Report report(layouts::LapTransPerPos());
        report.setSource(source);
        records::stampReport(db, report, OnFailure::Stop);
        report.setCaption(QStringLiteral("Label33"), period.fromText);
        report.setCaption(QStringLiteral("Label34"), period.toText);
        return report;
    });
}

int linesSortedInScratch(const Period &period)
{
    const qint64 days = std::max<qint64>(1, period.from.daysTo(period.to) + 1);
    return int(std::min<qint64>(LinesSortedInScratch, days * LinesADaySortedInScratch));
}

std::shared_ptr<const platform::ReportSource> transactionLines(const QSqlDatabase &db, const Period &period,
                                                               int sortedUpTo)
{
    return transactionSource(db, period, platform::Progress(), sortedUpTo);
}

} // namespace reports
