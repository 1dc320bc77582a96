#include "cashier/dailyrates.h"

#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "records/dailycharges.h"
#include "records/postingcodes.h"
#include "records/stays.h"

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

bool isFlexible(const PackageComponent &c)
{
    return c.priority == QLatin1String("N");
}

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

Money tenthToWhole(Money amount)
{
    return Money::fromDouble(platform::roundHalfEven(amount.toDouble() * 0.1));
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

    platform::Transaction tx(db);
    // Everything the lines need is checked before a number is taken, so a
    // refused Add leaves no line and no counter raised.
    const std::optional<PostingCode> code = records::findPostingCode(db, e.kode.trimmed());
    if (!code)
        return result;
    if (!e.reservation && !records::findStayByFolio(db, e.notagihan))
        return result;
    std::vector<PackageComponent> components;
    QHash<QString, PostingCode> componentCodes;
    if (code->isPackage()) {
        for (const PackageComponent &c : records::packageComponents(db, code->kode)) {
            if (!c.isFixed() && !isFlexible(c))
                continue; // neither fixed nor flexible: never written
            const std::optional<PostingCode> own = records::findPostingCode(db, c.kode);
            if (!own)
                return result;
            componentCodes.insert(c.kode, *own);
            components.push_back(c);
        }
    }

    const QString nobill = core::TakeDocumentNumber(db, core::DocPrefix::RT);

    DailyCharge line;
    line.notagihan = e.notagihan;
    line.NoBill = nobill;
    line.notamu = e.notamu;
    line.dept = e.dept;
    line.keterangan = e.keterangan;
    line.jumlah = e.net;
    line.tax = e.tax;
    line.service = e.service;
    line.TOTAL = code->isPackage() ? e.gross : e.net + e.tax + e.service;
    if (code->jenis != QLatin1String("+")) {
        line.jumlah = -e.net;
        line.tax = -e.tax;
        line.service = -e.service;
        line.TOTAL = -(e.net + e.tax + e.service);
    }
    line.kasir = e.kasir;
    line.Status = e.reservation ? records::DailyReserved : records::DailyInHouse;
    line.qty = 1;
    if (code->isPackage()) {
        line.paket = PackageMark;
        line.KodePak = records::NoPackageCode;
    }
    const qint64 packageId = records::addDailyCharge(db, line);

    if (code->isPackage()) {
        Money fixedNet, fixedTotal;
        for (const PackageComponent &c : components) {
            if (!c.isFixed())
                continue;
            DailyCharge l = componentLine(e, nobill, c);
            l.jumlah = c.nilai;
            l.tax = c.tax;
            l.service = c.service;
            l.TOTAL = c.total;
            records::addDailyCharge(db, l);
            fixedNet += c.nilai;
            fixedTotal += c.total;
        }
        // Every flexible component carries the whole remainder of the
        // package line as stored.
        const Money remainder = line.TOTAL - fixedTotal;
        bool flexibleWritten = false;
        for (const PackageComponent &c : components) {
            if (c.isFixed())
                continue;
            DailyCharge l = componentLine(e, nobill, c);
            const QString &include = componentCodes.value(c.kode).include;
            l.TOTAL = remainder;
            if (include == QLatin1String("Y")) {
                l.tax = line.tax;
                l.service = line.service;
                l.jumlah = line.jumlah - fixedNet;
            } else if (include == QLatin1String("T")) {
                l.tax = tenthToWhole(remainder);
                l.jumlah = remainder - l.tax;
            } else {
                l.jumlah = remainder;
            }
            records::addDailyCharge(db, l);
            flexibleWritten = true;
        }
        if (flexibleWritten) {
            platform::execSql(db,
                              QStringLiteral("UPDATE tagihanharian SET "
                                             "tax = (SELECT COALESCE(SUM(tax), 0) FROM tagihanharian "
                                             "WHERE paket = ? AND NoBill = ?), "
                                             "service = (SELECT COALESCE(SUM(service), 0) FROM tagihanharian "
                                             "WHERE paket = ? AND NoBill = ?) WHERE ID = ?"),
                              {nobill, PackageMark, nobill, PackageMark, packageId});
        }
    }

    result.total = e.reservation ? records::DailyChargeTotal(db, e.notagihan)
                                 : records::setDailyRateOfFolio(db, e.notagihan);
    tx.commit();
    result.outcome = AddChargeOutcome::Added;
    result.nobill = nobill;
    return result;
}

int otherGroupReservations(const QSqlDatabase &db, const QString &group, const QString &norsv)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE Grup = ? AND norsv <> ?"),
                               {group, norsv})
        .toInt();
}

int CopyDailyChargesToGroup(const QSqlDatabase &db, const QString &folio, const QString &norsv,
                            const QString &group, const QString &kasir)
{
    platform::Transaction tx(db);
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
            if (!qty.isNull())
                l.qty = qty.toInt();
            l.KodePak = q.value(QStringLiteral("KodePak")).toString();
            source << l;
        }
    }
    QStringList targets;
    {
        platform::Sql q(db, QStringLiteral("SELECT norsv FROM reservasi WHERE Grup = ? AND norsv <> ? ORDER BY ID"));
        q.bind(group).bind(norsv).exec();
        while (q.next())
            targets << q.value(0).toString();
    }

    int written = 0;
    for (const QString &target : targets) {
        // Source package bill number -> this target's copy of it.
        QHash<QString, QString> copies;
        QString lastPackage;
        for (const DailyCharge &s : source) {
            const QString number = core::TakeDocumentNumber(db, core::DocPrefix::RT);
            DailyCharge l = s;
            l.notagihan = target;
            l.notamu = target;
            l.kasir = kasir;
            l.Status = records::DailyReserved;
            if (s.kind() == DailyCharge::Kind::Component) {
                l.NoBill = PackageMark;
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
    tx.commit();
    return written;
}

} // namespace cashier
