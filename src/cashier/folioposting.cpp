#include "cashier/folioposting.h"

#include "cashier/receivable.h"

#include "core/docnumbers.h"
#include "core/twofiles.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "records/foliobalance.h"
#include "records/foliolines.h"
#include "records/nightaudit.h"
#include "records/postingcodes.h"
#include "records/stays.h"

#include <optional>
#include <vector>

namespace cashier {

using platform::Money;
using platform::Sql;
using records::PackageComponent;
using records::PostingCode;

namespace {

const QString Yes = QStringLiteral("Y");
const QString NoSegment = QStringLiteral("-");

// a / b rounded to the nearest integer, ties to even (b > 0).
std::int64_t divHalfEven(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    std::int64_t r = a % b;
    if (r < 0) {
        r += b;
        --q;
    }
    if (2 * r > b || (2 * r == b && (q % 2 != 0)))
        ++q;
    return q;
}

// amount x numerator / 121 in whole units, ties to even.
Money elevenPercentShare(Money amount, std::int64_t numerator)
{
    return Money::fromWhole(divHalfEven(amount.raw() * numerator, 121 * Money::Scale));
}

std::optional<qint64> firstSegmentRow(const QSqlDatabase &db, const QString &segmen)
{
    Sql q(db, QStringLiteral("SELECT id FROM segmen WHERE kode = ? ORDER BY id LIMIT 1"));
    q.bind(segmen).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

bool partnerExists(const QSqlDatabase &db, const QString &kode)
{
    Sql q(db, QStringLiteral("SELECT 1 FROM travel WHERE kode = ?"));
    q.bind(kode).exec();
    return q.next();
}

void raisePeriodTotals(const QSqlDatabase &db, const QString &table, const QString &keyColumn,
                       const QVariant &key, Money amount)
{
    Sql q(db, QStringLiteral("UPDATE ") + table +
                  QStringLiteral(" SET today = today + ?, mtd = mtd + ?, ytd = ytd + ? WHERE ") + keyColumn +
                  QStringLiteral(" = ?"));
    q.bind(amount.toSql()).bind(amount.toSql()).bind(amount.toSql()).bind(key).exec();
    platform::requireExactSums(db, table, {QStringLiteral("today"), QStringLiteral("mtd"), QStringLiteral("ytd")},
                               keyColumn + QStringLiteral(" = ?"), {key});
}

// Everything the posting needs, read and checked before the first write.
struct Checked {
    PostingCode code;
    records::Stay stay;
    std::optional<qint64> segmentRow; // the segment to raise, when one is raised
    bool raisePartner = false;
    std::vector<PackageComponent> components;
    std::optional<PostingCode> firstPriorityCode; // for the remainder of non-priority components
};

std::optional<Checked> check(const QSqlDatabase &db, const FolioEntry &e)
{
    Checked c;
    std::optional<PostingCode> code = records::findPostingCode(db, e.kode.trimmed());
    if (!code)
        return std::nullopt;
    c.code = *code;
    std::optional<records::Stay> stay = records::findStayByFolio(db, e.notagihan.trimmed());
    if (!stay)
        return std::nullopt;
    c.stay = *stay;
    if (c.code.kas == QLatin1String("N")) {
        if (c.stay.segmen != NoSegment) {
            c.segmentRow = firstSegmentRow(db, c.stay.segmen);
            if (!c.segmentRow)
                return std::nullopt;
        }
        if (!partnerExists(db, c.stay.idtravel))
            return std::nullopt;
        c.raisePartner = true;
    }
    if (c.code.isPackage()) {
        c.components = records::packageComponentsInStoredOrder(db, c.code.kode);
        if (c.components.empty())
            return std::nullopt;
        bool needsRemainder = false;
        for (const PackageComponent &p : c.components) {
            if (!records::findPostingCode(db, p.kode))
                return std::nullopt;
            if (!p.isFixed())
                needsRemainder = true;
            else if (!c.firstPriorityCode)
                c.firstPriorityCode = records::findPostingCode(db, p.kode);
        }
        if (needsRemainder && !c.firstPriorityCode)
            return std::nullopt;
    }
    return c;
}

} // namespace

RemainderSplit splitRemainder(const QString &include, const QString &taxFlag, const QString &serviceFlag,
                              Money remainder)
{
    RemainderSplit s;
    s.total = remainder;
    if (include == QLatin1String("Y")) {
        s.tax = elevenPercentShare(remainder, 11);
        s.service = elevenPercentShare(remainder, 10);
    } else if (include == QLatin1String("T") || taxFlag == QLatin1String("S") || serviceFlag == Yes) {
        s.tax = elevenPercentShare(remainder, 11);
    }
    s.jumlah = remainder - s.tax - s.service;
    return s;
}

bool needsBalanceRebuild(Money lastSaldo)
{
    return lastSaldo > Money() && lastSaldo < Money::fromWhole(2);
}

PostingResult PostFolioEntry(const QSqlDatabase &db, const FolioEntry &e)
{
    PostingResult result;
    if (e.kode.trimmed().compare(records::AdvanceDepositCode, Qt::CaseInsensitive) == 0) {
        result.outcome = PostingOutcome::AdvanceDeposit;
        return result;
    }

    // A receivable code writes the accounting file too. The file is attached
    // before the transaction begins (inside it, it could not be detached
    // again), so the code is looked at first; the transaction re-reads it.
    std::optional<AccountingFile> accounting;
    {
        const std::optional<PostingCode> code = records::findPostingCode(db, e.kode.trimmed());
        if (code && code->piutang == Yes) {
            accounting.emplace(db, e.accountingFile);
            if (accounting->busy())
                throw platform::DbError(QString(), QStringLiteral("PostFolioEntry"),
                                        QStringLiteral("the accounting file is held by another workstation"), true);
        }
    }
    // With the accounting file, its lock is waited for before the hotel's,
    // so other desks go on saving while the back office holds it.
    platform::Transaction tx(db, accounting ? platform::Transaction::Lock::Deferred
                                            : platform::Transaction::Lock::Immediate);
    if (accounting)
        accounting->takeWriteLocks();
    const std::optional<Checked> checked = check(db, e);
    if (!checked)
        return result; // Refused; the transaction rolls back untouched
    const Checked &c = *checked;
    const QDate tanggal = records::openPostingDate(db, e.tanggal);

    std::optional<Receivable> receivable;
    if (c.code.piutang == Yes) {
        if (!accounting)
            throw platform::DbError(QString(), QStringLiteral("PostFolioEntry"),
                                    QStringLiteral("the code became a receivable code meanwhile"));
        if (!accounting->isOpen()) {
            result.outcome = PostingOutcome::AccountingMissing;
            return result;
        }
        Receivable r;
        r.customer = findReceivableCustomer(db, accounting->tables(), c.stay.idtravel);
        if (r.customer.link == CustomerLink::NotLinked) {
            result.outcome = PostingOutcome::PartnerNotLinked;
            return result;
        }
        if (r.customer.link == CustomerLink::NoCode)
            return result;
        r.kode = c.code.kode;
        r.amount = e.jumlah;
        r.tanggal = tanggal;
        r.notagihan = e.notagihan.trimmed();
        r.room = e.room;
        r.guest = c.stay.nama;
        r.stayRoom = c.stay.nokamar;
        r.nomor = core::TakeDocumentNumber(db, e.kasir, core::DocPrefix::EX);
        // The number already in the accounting file without its folio line
        // is an earlier posting cut in half: never written a second time.
        if (const std::optional<core::HalfPosting> half = core::halfUnderNumber(db, accounting->tables(), r.nomor))
            core::refuseHalfPostings({*half}, QStringLiteral("PostFolioEntry"));
        receivable = std::move(r);
    }

    const QString nobill = core::TakeDocumentNumber(db, e.kasir, core::DocPrefix::BL);

    records::FolioLine line;
    line.tanggal = tanggal;
    line.nobill = nobill;
    line.notagihan = e.notagihan;
    line.notamu = e.notamu;
    line.dept = e.dept;
    line.keterangan = e.keterangan;
    const Money total = e.jumlah + e.tax + e.service;
    if (c.code.jenis == QLatin1String("+")) {
        line.jumlah = e.jumlah;
        line.tax = e.tax;
        line.service = e.service;
        line.TOTAL = total;
    } else {
        line.jumlah = -e.jumlah;
        line.tax = -e.tax;
        line.service = -e.service;
        line.TOTAL = -total;
    }
    Money balance = c.stay.totaltagihan.value_or(Money()) + line.TOTAL;
    line.saldo = balance;
    line.kasir = e.kasir;
    line.jam = e.jam;
    line.kas = c.code.kas;
    line.piutang = c.code.piutang;
    if (c.code.isPackage())
        line.paket = records::PackageMark;
    records::addFolioLine(db, line);

    {
        Sql q(db, QStringLiteral("UPDATE tamu SET totaltagihan = ? WHERE id = ?"));
        q.bind(balance.toSql()).bind(c.stay.id).exec();
    }

    if (c.code.isPackage()) {
        for (const PackageComponent &p : c.components)
            records::AddToAccumulators(db, p.kode, p.nilai, p.tax, p.service);
    } else {
        records::AddToAccumulators(db, c.code.kode, line.jumlah, line.tax, line.service);
    }
    if (c.segmentRow)
        raisePeriodTotals(db, QStringLiteral("segmen"), QStringLiteral("id"), *c.segmentRow, line.jumlah);
    if (c.raisePartner)
        raisePeriodTotals(db, QStringLiteral("travel"), QStringLiteral("kode"), c.stay.idtravel, line.jumlah);

    result.lastSaldo = line.saldo;
    result.lastKas = line.kas;

    if (c.code.isPackage()) {
        Money priorityTotal;
        for (const PackageComponent &p : c.components)
            if (p.isFixed())
                priorityTotal += p.total;
        // Lines up to the first non-priority component carry the package
        // code's kas and piutang; from there on those of the first priority
        // component's code, whose flags price the remainder.
        QString kas = c.code.kas;
        QString piutang = c.code.piutang;
        for (const PackageComponent &p : c.components) {
            records::FolioLine part;
            part.tanggal = tanggal;
            part.nobill = records::PackageMark;
            part.notagihan = e.notagihan;
            part.notamu = e.notamu;
            part.dept = p.kode;
            part.keterangan = e.room + QLatin1Char(' ') + p.keterangan;
            if (p.isFixed()) {
                part.jumlah = p.nilai;
                part.tax = p.tax;
                part.service = p.service;
                part.TOTAL = p.total;
            } else {
                const PostingCode &priority = *c.firstPriorityCode;
                kas = priority.kas;
                piutang = priority.piutang;
                const RemainderSplit s =
                    splitRemainder(priority.include, priority.tax, priority.service, e.jumlah - priorityTotal);
                part.jumlah = s.jumlah;
                part.tax = s.tax;
                part.service = s.service;
                part.TOTAL = s.total;
            }
            part.saldo = Money();
            part.kasir = e.kasir;
            part.jam = e.jam;
            part.kas = kas;
            part.piutang = piutang;
            part.paket = nobill;
            records::addFolioLine(db, part);
            result.lastSaldo = part.saldo;
            result.lastKas = part.kas;
        }
    }

    if (needsBalanceRebuild(result.lastSaldo)) {
        const records::FolioBalance rebuilt =
            records::RecalculateFolioBalance(db, e.notagihan.trimmed(), e.notamu.trimmed());
        if (rebuilt.outcome == records::FolioRecalculation::Recalculated)
            balance = rebuilt.balance;
        result.rebuilt = true;
    }

    if (receivable) {
        writeReceivable(accounting->tables(), *receivable);
        core::recordAccountingDocument(db, core::ReceivableDocument, receivable->nomor, receivable->notagihan,
                                       receivable->tanggal, receivable->amount);
        result.receivableNumber = receivable->nomor;
        result.customerCode = receivable->customer.kode;
    }
    tx.commit();
    result.outcome = PostingOutcome::Posted;
    result.nobill = nobill;
    result.balance = balance;
    result.tanggal = tanggal;
    return result;
}

} // namespace cashier
