/*
 * Keeps the lines of tagihanharian and the nightly total that tamu.harian holds for each stay. One
 * column table drives the select list, the reading of rows and the insert, so the three agree on
 * names and order. Sums go through DailyChargeTotal, and two setters copy its result to the stay,
 * one finding it by folio, the other by stay number. The recalculations and the deletion each open
 * a transaction around their reads and writes; the setters and addDailyCharge open none and rely
 * on the caller's.
 */
#include "records/dailycharges.h"

#include "core/activitylog.h"

#include "platform/database.h"
#include "platform/stalerow.h"
#include "records/postingcodes.h"
#include "records/reservations.h"
#include "records/rowvalues.h"
#include "records/stays.h"

#include <QVariantList>

#include <optional>
#include <tuple>
#include <utility>

namespace records {

using platform::Money;
using platform::Sql;

namespace {

// A line without a bill number is no component, so it counts.
const QString SumDailyCharges = QStringLiteral(
    "SELECT SUM(TOTAL) FROM tagihanharian WHERE notagihan = ? AND (NoBill IS NULL OR NoBill <> ?)");

using D = DailyCharge;

// tagihanharian's columns in the table's own order, each with the member that
// holds it.
const detail::Column<D> Columns[] = {
    {"ID", &D::ID},                 {"notagihan", &D::notagihan},   {"NoBill", &D::NoBill},
    {"notamu", &D::notamu},         {"dept", &D::dept},             {"jumlah", &D::jumlah},
    {"tax", &D::tax},               {"service", &D::service},       {"TOTAL", &D::TOTAL},
    {"keterangan", &D::keterangan}, {"kasir", &D::kasir},           {"Status", &D::Status},
    {"paket", &D::paket},           {"qty", &D::qty},               {"KodePak", &D::KodePak},
};

DailyCharge fromRow(const Sql &q)
{
    return detail::recordOf<D>(q, Columns);
}

// What a line shows a clerk who picks it, and what another desk may change
// while it is shown: a package applied for another quantity rewrites its
// amounts and qty, a check-in its status. The clerk's id is no part of it.
auto shownColumns(const DailyCharge &l)
{
    // std::tie holds references into l, so the result must not outlive the line it was made from.
    return std::tie(l.ID, l.NoBill, l.dept, l.jumlah, l.tax, l.service, l.TOTAL, l.keterangan, l.Status, l.paket,
                    l.qty, l.KodePak);
}

} // namespace

// The component test comes first, so a line with the mark in both columns is a component. NoBill
// "PACK" with paket "RT5" gives Component, NoBill "RT5" with paket "PACK" gives Package, and
// NoBill "RT5" with an empty paket gives Single. Blanks around the mark and its case do not
// matter.
DailyCharge::Kind DailyCharge::kind() const
{
    if (NoBill.trimmed().compare(PackageMark, Qt::CaseInsensitive) == 0)
        return Kind::Component;
    if (paket.trimmed().compare(PackageMark, Qt::CaseInsensitive) == 0)
        return Kind::Package;
    return Kind::Single;
}

const QStringList &dailyChargeColumns()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList columns = detail::columnNames<D>(Columns);
    return columns;
}

const QString &dailyChargeColumnList()
{
    static const QString list = dailyChargeColumns().join(QStringLiteral(", "));
    return list;
}

DailyCharge dailyChargeOf(const QVariantList &values)
{
    return detail::recordOfValues<D>(values, Columns);
}

QList<DailyCharge> dailyChargesOf(Sql &q)
{
    QList<DailyCharge> lines;
    // next() moves on before a row is read, so a row the caller has already stepped onto is not in
    // the result.
    while (q.next())
        lines << fromRow(q);
    return lines;
}

qint64 addDailyCharge(const QSqlDatabase &db, const DailyCharge &l)
{
    // Names and values both come from Columns, so the placeholders and the values bound below stay
    // in the same order.
    Sql q(db, detail::insertInto(QStringLiteral("tagihanharian"), detail::writtenColumnNames<D>(Columns)));
    for (const QVariant &value : detail::writtenValues<D>(l, Columns))
        q.bind(value);
    q.exec();
    return q.lastInsertId().toLongLong();
}

platform::Rows dailyChargeGridRows(const QSqlDatabase &db, const QString &notagihan)
{
    // The null test is needed because NULL <> ? is not true in SQL, which would drop a line
    // without a bill number. SumDailyCharges has the same condition, so the list shows exactly the
    // lines the total counts.
    Sql q(db, QStringLiteral("SELECT ") + dailyChargeColumnList() +
                  QStringLiteral(" FROM tagihanharian WHERE notagihan = ? AND (NoBill IS NULL OR NoBill <> ?) "
                                 "ORDER BY ID DESC"));
    q.bind(notagihan).bind(PackageMark).exec();
    return platform::readRows(q);
}

Money DailyChargeTotal(const QSqlDatabase &db, const QString &folio)
{
    // SUM over no rows gives NULL, not 0; Money::fromSql turns that into the zero callers get.
    return Money::fromSql(platform::scalarSql(db, SumDailyCharges, {folio, PackageMark}));
}

Money setDailyRateOfFolio(const QSqlDatabase &db, const QString &folio)
{
    const Money total = DailyChargeTotal(db, folio);
    platform::execSql(db, QStringLiteral("UPDATE tamu SET harian = ? WHERE notagihan = ?"), {total.toSql(), folio});
    return total;
}

namespace {

// The stay `notamu` gets DailyChargeTotal(folio) as its harian (none when no
// stay has that number). Returns the total. Throws DbError.
Money setDailyRateOfStay(const QSqlDatabase &db, const QString &notamu, const QString &folio)
{
    const Money total = DailyChargeTotal(db, folio);
    platform::execSql(db, QStringLiteral("UPDATE tamu SET harian = ? WHERE notamu = ?"), {total.toSql(), notamu});
    return total;
}

} // namespace

bool dailyLinesOpen(const QSqlDatabase &db, const DailyRateLines &lines)
{
    // A stay that is not in house gives false here, while a reservation that no longer takes
    // charges throws below.
    if (!lines.reservation)
        return inHouseStayByFolio(db, lines.folio).has_value();
    const std::optional<Reservation> reservation = findReservation(db, lines.folio.trimmed());
    if (!reservation)
        return lines.mayBeUnsaved;
    if (!reservation->takesDailyCharges())
        throw platform::ChangedElsewhere("reservation");
    return true;
}

Money RecalculateDailyRate(const QSqlDatabase &db, const DailyRateLines &lines, const core::Actor &actor)
{
    const QString folio = lines.folio.trimmed();
    const QString stay = lines.stay.trimmed();
    platform::Transaction tx(db);
    const Money total = lines.reservation ? DailyChargeTotal(db, folio) : setDailyRateOfStay(db, stay, folio);
    // Logged before the commit, so the new total and its log row are stored together or not at
    // all.
    core::AppendPermanentActivityLog(db, actor, core::activity::folioRecalculated(folio, stay));
    tx.commit();
    return total;
}

void RecalculateAllDailyRates(const QSqlDatabase &db, const core::Actor &actor)
{
    platform::Transaction tx(db);
    // The stays are collected first and the query ends with its scope, so the loop below does not
    // update tamu while a select on it is still being read.
    QList<std::pair<QString, QString>> stays;
    {
        Sql q(db, QStringLiteral("SELECT notamu, notagihan FROM tamu WHERE status = ? ORDER BY id"));
        q.bind(DailyInHouse).exec();
        while (q.next())
            stays.append({q.value(0).toString(), q.value(1).toString()});
    }
    for (const auto &[notamu, folio] : stays)
        setDailyRateOfStay(db, notamu, folio);
    core::AppendPermanentActivityLog(db, actor, core::activity::allDailyChargesRecalculated());
    tx.commit();
}

bool hasDailyCharges(const QSqlDatabase &db, const QString &folio)
{
    // Selects the constant 1 and not a column, so a null in the line found cannot look like no
    // line.
    return platform::scalarSql(db, QStringLiteral("SELECT 1 FROM tagihanharian WHERE notagihan = ? LIMIT 1"), {folio})
        .isValid();
}

DeleteChargeOutcome DeleteDailyChargeLine(const QSqlDatabase &db, const DailyRateLines &lines,
                                          const DailyCharge &shown)
{
    const QString &folio = lines.folio;
    platform::Transaction tx(db);
    if (!dailyLinesOpen(db, lines))
        return DeleteChargeOutcome::NotFound;
    std::optional<DailyCharge> line;
    {
        // Excluding the mark matters when the shown line is itself a component: its NoBill "PACK"
        // would otherwise match the first component of the folio. Should a bill number occur
        // twice, the lowest ID is taken.
        Sql q(db, QStringLiteral("SELECT ") + dailyChargeColumnList() +
                      QStringLiteral(" FROM tagihanharian WHERE notagihan = ? AND NoBill = ? AND NoBill <> ? "
                                     "ORDER BY ID LIMIT 1"));
        q.bind(folio).bind(shown.NoBill.trimmed()).bind(PackageMark).exec();
        if (q.next())
            line = fromRow(q);
    }
    if (!line)
        return DeleteChargeOutcome::NotFound;
    // Has to run before the first delete, since it compares the row as stored now with the one the
    // clerk saw.
    platform::requireAsLoaded(line, shown, shownColumns, "daily charge");
    // For package RT12 this removes the rows with paket RT12 and NoBill "PACK"; the package line
    // itself goes by ID below. The bill number is taken from the stored line, not from the shown
    // one.
    if (line->kind() == DailyCharge::Kind::Package)
        platform::execSql(db, QStringLiteral("DELETE FROM tagihanharian WHERE notagihan = ? AND paket = ? AND NoBill = ?"),
                          {folio, line->NoBill, PackageMark});
    platform::execSql(db, QStringLiteral("DELETE FROM tagihanharian WHERE ID = ?"), {line->ID});
    // Runs after both deletes, so the new sum covers just the lines that are left.
    setDailyRateOfFolio(db, folio);
    tx.commit();
    return DeleteChargeOutcome::Deleted;
}

} // namespace records
