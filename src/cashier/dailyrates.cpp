/*
 * Writes routine daily charge lines: one entry from the Daily Rate window, or a folio's whole set
 * copied to other reservations of its group. Each write runs in a single transaction and commits
 * at its very end, so an early return or an exception leaves the tables as they were. Both take RT
 * numbers from the shared document counter and store rows through records::addDailyCharge. A
 * package is one package row plus component rows, and the link between them is the package's bill
 * number, which adding creates and copying has to rebuild for each target.
 */
#include "cashier/dailyrates.h"

#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/moneyceiling.h"
#include "platform/queries.h"
#include "records/dailycharges.h"
#include "records/packagebreakdown.h"
#include "records/postingcodes.h"
#include "records/reservations.h"

#include <QHash>

#include <optional>
#include <vector>

namespace cashier {

using platform::Money;
using records::DailyCharge;
using records::PackageComponent;
using records::PackageMark;
using records::PostingCode;

namespace {

// Fills in what identifies a component row and leaves the four amounts to the caller. The marks
// are the mirror image of the package row's: here PackageMark sits in NoBill and the package's
// number in paket, while the package row has its number in NoBill and the mark in paket.
DailyCharge componentLine(const DailyChargeEntry &e, const QString &packageBill, const PackageComponent &c)
{
    DailyCharge l;
    l.notagihan = e.notagihan;
    l.NoBill = PackageMark;
    l.notamu = e.notamu;
    l.dept = c.kode;
    l.keterangan = e.room + QLatin1Char(' ') + c.keterangan;
    l.kasir = e.kasir;
    l.Status = e.reservation ? records::DailyReserved : records::DailyInHouse;
    l.paket = packageBill;
    l.KodePak = e.dept;
    return l;
}

// The other reservations of the group that still take daily charges, in
// ID order.
QStringList groupTargets(const QSqlDatabase &db, const QString &group, const QString &norsv)
{
    // The numbers are collected first, so this query has ended before findReservation runs its own
    // on the same connection.
    QStringList numbers;
    {
        platform::Sql q(db, QStringLiteral("SELECT norsv FROM reservasi WHERE Grup = ? AND norsv <> ? ORDER BY ID"));
        q.bind(group).bind(norsv).exec();
        while (q.next())
            numbers << q.value(0).toString();
    }
    QStringList targets;
    for (const QString &number : numbers) {
        const std::optional<records::Reservation> r = records::findReservation(db, number);
        if (r && r->takesDailyCharges())
            targets << number;
    }
    return targets;
}

} // namespace

AddChargeResult AddDailyCharge(const QSqlDatabase &db, const DailyChargeEntry &e)
{
    AddChargeResult result;
    // Codes match without regard to case, as the table compares them.
    if (e.kode.trimmed().compare(records::AdvanceDepositCode, Qt::CaseInsensitive) == 0) {
        result.outcome = AddChargeOutcome::AdvanceDeposit;
        return result;
    }
    if (e.dept.trimmed().isEmpty()) {
        result.outcome = AddChargeOutcome::NoCode;
        return result;
    }
    // The gross is checked along with its parts because a package is broken down from it alone.
    platform::requireWithinCeiling({e.net, e.tax, e.service, e.gross});

    platform::Transaction tx(db);
    // Everything the lines need is checked before a number is taken, so a
    // refused Add leaves no line and no counter raised.
    const std::optional<PostingCode> code = records::findPostingCode(db, e.kode.trimmed());
    result.kode = e.kode.trimmed();
    if (!code) {
        result.outcome = AddChargeOutcome::CodeGone;
        return result;
    }
    // The boxes were split, and are signed here, by the flags Enter read:
    // a code changed meanwhile would turn them into something else.
    if (e.flags && records::PostingCodeFlags::of(*code) != *e.flags) {
        result.outcome = AddChargeOutcome::CodeChanged;
        return result;
    }
    // The code was named only for the two refusals above. The outcome is still the default
    // Refused, which is what the return below hands back.
    result.kode.clear();
    // The reservation or stay as it stands now: a reservation checked in or
    // cancelled, or a stay checked out, on another desk throws.
    if (!records::dailyLinesOpen(db, {e.reservation, e.notagihan, e.notamu, e.mayBeUnsaved}))
        return result;
    // A package is spread over its components here, from the gross alone,
    // whatever the boxes hold: the components' net, tax and service then
    // add up to the package line's TOTAL, which is what the guest pays.
    std::optional<records::PackageBreakdown> breakdown;
    if (code->isPackage()) {
        breakdown = records::breakDownPackage(db, *code, e.gross);
        if (breakdown->outcome == records::PackageBreakdownOutcome::MissingCode) {
            result.outcome = AddChargeOutcome::ComponentGone;
            result.kode = breakdown->kode;
            return result;
        }
        // MissingCode was singled out above because it can name the code concerned; whatever else
        // is not Balanced ends here.
        if (breakdown->outcome != records::PackageBreakdownOutcome::Balanced) {
            result.outcome = AddChargeOutcome::PackageUnbalanced;
            return result;
        }
    }

    const QString nobill = core::TakeDocumentNumber(db, e.kasir, core::DocPrefix::RT);

    DailyCharge line;
    line.notagihan = e.notagihan;
    line.NoBill = nobill;
    line.notamu = e.notamu;
    line.dept = e.dept;
    line.keterangan = e.keterangan;
    // For a single code the total is summed from the boxes and e.gross is not used: net 100, tax
    // 10 and service 5 give 115 under "+", and -115 under another jenis. Package amounts come from
    // the breakdown already signed.
    const records::LineAmounts amounts =
        breakdown ? breakdown->package
                  : records::SignLine(code->jenis, {e.net, e.tax, e.service, e.net + e.tax + e.service});
    line.jumlah = amounts.net;
    line.tax = amounts.tax;
    line.service = amounts.service;
    line.TOTAL = amounts.total;
    line.kasir = e.kasir;
    line.Status = e.reservation ? records::DailyReserved : records::DailyInHouse;
    line.qty = 1;
    if (breakdown) {
        line.paket = PackageMark;
        line.KodePak = records::NoPackageCode;
    }
    // The package row goes in ahead of its components, since the group copy reads by ID and must
    // meet the package first.
    records::addDailyCharge(db, line);

    if (breakdown) {
        for (const records::PackageComponentLine &c : breakdown->components) {
            DailyCharge l = componentLine(e, nobill, c.component);
            l.jumlah = c.amounts.net;
            l.tax = c.amounts.tax;
            l.service = c.amounts.service;
            l.TOTAL = c.amounts.total;
            records::addDailyCharge(db, l);
        }
    }

    // Runs after the last line is stored, so the total includes this charge. Reservation mode only
    // adds up; stay mode also updates the stay, inside the same transaction.
    result.total = e.reservation ? records::DailyChargeTotal(db, e.notagihan)
                                 : records::setDailyRateOfFolio(db, e.notagihan);
    tx.commit();
    result.outcome = AddChargeOutcome::Added;
    result.nobill = nobill;
    return result;
}

int otherGroupReservations(const QSqlDatabase &db, const QString &group, const QString &norsv)
{
    // Uses the same selection as the copy, but outside its transaction, so the copy may find a
    // different set later.
    return int(groupTargets(db, group, norsv).size());
}

int CopyDailyChargesToGroup(const QSqlDatabase &db, const QString &folio, const QString &norsv,
                            const QString &group, const QString &kasir)
{
    platform::Transaction tx(db);
    // The folio, stay, user and status of the source rows are not read, because each copy gets its
    // own.
    QList<DailyCharge> source;
    {
        platform::Sql q(db, QStringLiteral("SELECT ") + records::dailyChargeColumns().join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM tagihanharian WHERE notagihan = ? ORDER BY ID"));
        q.bind(folio).exec();
        while (q.next()) {
            DailyCharge l;
            l.ID = q.value(QStringLiteral("ID")).toLongLong();
            l.NoBill = q.value(QStringLiteral("NoBill")).toString();
            l.dept = q.value(QStringLiteral("dept")).toString();
            l.keterangan = q.value(QStringLiteral("keterangan")).toString();
            l.jumlah = Money::fromSql(q.value(QStringLiteral("jumlah")));
            l.tax = Money::fromSql(q.value(QStringLiteral("tax")));
            l.service = Money::fromSql(q.value(QStringLiteral("service")));
            l.TOTAL = Money::fromSql(q.value(QStringLiteral("TOTAL")));
            l.paket = q.value(QStringLiteral("paket")).toString();
            const QVariant qty = q.value(QStringLiteral("qty"));
            // A null qty leaves the field at its default; toInt would turn it into 0.
            if (!qty.isNull())
                l.qty = qty.toInt();
            l.KodePak = q.value(QStringLiteral("KodePak")).toString();
            source << l;
        }
    }
    const QStringList targets = groupTargets(db, group, norsv);

    int written = 0;
    // Both links below start empty for each target, so a component cannot point at another
    // reservation's package. A package with two components copied to two targets writes 6 rows.
    for (const QString &target : targets) {
        // Source package bill number -> this target's copy of it.
        QHash<QString, QString> copies;
        QString lastPackage;
        for (const DailyCharge &s : source) {
            // A component uses up a number without storing it: after a package and two components,
            // the next single line carries the fourth number taken.
            const QString number = core::TakeDocumentNumber(db, kasir, core::DocPrefix::RT);
            // Amounts are copied as stored, already signed and split, so neither the sign nor the
            // breakdown is applied again.
            DailyCharge l = s;
            l.notagihan = target;
            l.notamu = target;
            l.kasir = kasir;
            l.Status = records::DailyReserved;
            if (s.kind() == DailyCharge::Kind::Component) {
                l.NoBill = PackageMark;
                // If source package "12" was copied as "40", a component with paket "12" gets
                // "40". A paket that matches no copied package falls back to the latest package
                // copied for this target.
                l.paket = copies.value(s.paket.trimmed(), lastPackage);
            } else {
                l.NoBill = number;
                l.KodePak = records::NoPackageCode;
                if (s.kind() == DailyCharge::Kind::Package) {
                    copies.insert(s.NoBill.trimmed(), number);
                    lastPackage = number;
                }
            }
            records::addDailyCharge(db, l);
            ++written;
        }
    }
    // One commit covers all targets, so a failure on the last one also undoes the earlier ones.
    tx.commit();
    return written;
}

} // namespace cashier
