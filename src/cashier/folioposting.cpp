#include "cashier/folioposting.h"

#include "cashier/receivable.h"

#include "core/accountingoutbox.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/moneyceiling.h"
#include "platform/queries.h"
#include "platform/texts.h"
#include "records/foliobalance.h"
#include "records/foliolines.h"
#include "records/nightaudit.h"
#include "records/packagebreakdown.h"
#include "records/postingcodes.h"
#include "records/stays.h"

#include <optional>
#include <vector>

namespace cashier {

using platform::Money;
using platform::Sql;
using records::PostingCode;

namespace {

const QString Yes = QStringLiteral("Y");
const QString NoSegment = QStringLiteral("-");

// A stay's segment or partner code that names one: not empty, not "-".
bool namesOne(const QString &kode)
{
    const QString k = kode.trimmed();
    return !k.isEmpty() && k != NoSegment;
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
    QList<SkippedFigure> skipped;
    std::optional<records::PackageBreakdown> breakdown;
    std::optional<PostingCode> firstFixedCode; // its kas and piutang go to the flexible line
};

// The checks, in the posting's transaction. A refusal sets the result's
// outcome (and the code concerned) and returns nullopt.
std::optional<Checked> check(const QSqlDatabase &db, const FolioEntry &e, PostingResult &refusal)
{
    Checked c;
    std::optional<PostingCode> code = records::findPostingCode(db, e.kode.trimmed());
    refusal.kode = e.kode.trimmed();
    if (!code) {
        refusal.outcome = PostingOutcome::CodeGone;
        return std::nullopt;
    }
    c.code = *code;
    if (e.flags && records::PostingCodeFlags::of(c.code) != *e.flags) {
        refusal.outcome = PostingOutcome::CodeChanged;
        return std::nullopt;
    }
    refusal.kode.clear();
    // The stay as it stands now: one checked out on another desk since the
    // window read it throws platform::ChangedElsewhere.
    std::optional<records::Stay> stay = records::inHouseStayByFolio(db, e.notagihan);
    if (!stay) {
        refusal.outcome = PostingOutcome::StayGone;
        return std::nullopt;
    }
    c.stay = *stay;
    if (c.code.kas == QLatin1String("N")) {
        // A figure whose row is gone is left out and named; it never keeps
        // the guest's charge off the folio.
        if (namesOne(c.stay.segmen)) {
            c.segmentRow = firstSegmentRow(db, c.stay.segmen);
            if (!c.segmentRow)
                c.skipped << SkippedFigure{SkippedFigure::Kind::Segment, c.stay.segmen};
        }
        c.raisePartner = partnerExists(db, c.stay.idtravel);
        if (!c.raisePartner && namesOne(c.stay.idtravel))
            c.skipped << SkippedFigure{SkippedFigure::Kind::Partner, c.stay.idtravel};
    }
    if (c.code.isPackage()) {
        c.breakdown = records::breakDownPackage(db, c.code, e.jumlah);
        switch (c.breakdown->outcome) {
        case records::PackageBreakdownOutcome::Balanced:
            break;
        case records::PackageBreakdownOutcome::MissingCode:
            refusal.outcome = PostingOutcome::ComponentGone;
            refusal.kode = c.breakdown->kode;
            return std::nullopt;
        default:
            refusal.outcome = PostingOutcome::PackageUnbalanced;
            return std::nullopt;
        }
        for (const records::PackageComponentLine &l : c.breakdown->components) {
            if (l.component.isFixed()) {
                c.firstFixedCode = records::findPostingCode(db, l.component.kode);
                break;
            }
        }
    }
    return c;
}

// The receivable a receivable code writes, its EX number taken. False when
// the posting stops here: the result's outcome says why (left Refused when
// the partner's customer code holds no value at all).
bool prepareReceivable(const QSqlDatabase &db, const FolioEntry &e, const Checked &c,
                       const std::optional<AccountingFile> &accounting, const QDate &tanggal,
                       PostingResult &result, std::optional<Receivable> &receivable)
{
    if (!accounting)
        throw platform::DbError(QString(), QStringLiteral("PostFolioEntry"),
                                QStringLiteral("the code became a receivable code meanwhile"));
    if (!accounting->isOpen()) {
        result.outcome = PostingOutcome::AccountingMissing;
        return false;
    }
    Receivable r;
    r.customer = findReceivableCustomer(db, accounting->db(), c.stay.idtravel);
    if (r.customer.link == CustomerLink::NotLinked) {
        result.outcome = PostingOutcome::PartnerNotLinked;
        return false;
    }
    if (r.customer.link == CustomerLink::NoCode)
        return false;
    r.kode = c.code.kode;
    r.amount = e.jumlah;
    r.tanggal = tanggal;
    r.notagihan = e.notagihan.trimmed();
    r.room = c.stay.nokamar;
    r.guest = c.stay.nama;
    r.stayRoom = c.stay.nokamar;
    r.nomor = takeReceivableNumber(db, accounting->db(), e.kasir);
    receivable = std::move(r);
    return true;
}

// The line's amounts: a package's as its components add up to, otherwise
// the entry's, signed by the code's jenis.
void splitAmounts(const FolioEntry &e, const Checked &c, records::FolioLine &line)
{
    if (c.breakdown) {
        // The package's own line is what its components add up to.
        line.jumlah = c.breakdown->package.net;
        line.tax = c.breakdown->package.tax;
        line.service = c.breakdown->package.service;
        line.TOTAL = c.breakdown->package.total;
    } else if (c.code.jenis == QLatin1String("+")) {
        line.jumlah = e.jumlah;
        line.tax = e.tax;
        line.service = e.service;
        line.TOTAL = e.jumlah + e.tax + e.service;
    } else {
        line.jumlah = -e.jumlah;
        line.tax = -e.tax;
        line.service = -e.service;
        line.TOTAL = -(e.jumlah + e.tax + e.service);
    }
}

// The remark as the line stores it. The window begins it with the room it
// shows; another desk may have moved the stay since, and the line names the
// room the stay is in as read in the posting's transaction. A remark the
// clerk began otherwise is kept as typed.
QString remarkInRoom(const FolioEntry &e, const QString &room)
{
    const QString shown = e.room + QLatin1Char(' ');
    if (e.room.trimmed().isEmpty() || !e.keterangan.startsWith(shown))
        return e.keterangan;
    return room + QLatin1Char(' ') + e.keterangan.mid(shown.size());
}

// Writes the folio line and sets the stay's totaltagihan to the new
// balance, which is also handed back in `balance`.
records::FolioLine writeFolioLine(const QSqlDatabase &db, const FolioEntry &e, const Checked &c,
                                  const QDate &tanggal, const QString &nobill, Money &balance)
{
    records::FolioLine line;
    line.tanggal = tanggal;
    line.nobill = nobill;
    line.notagihan = e.notagihan;
    line.notamu = e.notamu;
    line.dept = e.dept;
    line.keterangan = remarkInRoom(e, c.stay.nokamar);
    splitAmounts(e, c, line);
    balance = c.stay.totaltagihan.value_or(Money()) + line.TOTAL;
    line.saldo = balance;
    line.kasir = e.kasir;
    line.jam = e.jam;
    line.kas = c.code.kas;
    line.piutang = c.code.piutang;
    if (c.code.isPackage())
        line.paket = records::PackageMark;
    records::addFolioLine(db, line);

    records::setStayBalance(db, c.stay.id, balance);
    return line;
}

// Raises the accumulators (per component for a package) and, for a revenue
// code, the stay's segment and partner.
void raiseFigures(const QSqlDatabase &db, const Checked &c, const records::FolioLine &line)
{
    if (c.breakdown) {
        for (const records::PackageComponentLine &p : c.breakdown->components)
            records::AddToAccumulators(db, p.component.kode, p.amounts.net, p.amounts.tax, p.amounts.service);
    } else {
        records::AddToAccumulators(db, c.code.kode, line.jumlah, line.tax, line.service);
    }
    if (c.segmentRow)
        raisePeriodTotals(db, QStringLiteral("segmen"), QStringLiteral("id"), *c.segmentRow, line.jumlah);
    if (c.raisePartner)
        raisePeriodTotals(db, QStringLiteral("travel"), QStringLiteral("kode"), c.stay.idtravel, line.jumlah);
}

// A package's component lines, each marked with the package line's number.
void writeComponentLines(const QSqlDatabase &db, const FolioEntry &e, const Checked &c, const QDate &tanggal,
                         const QString &nobill, PostingResult &result)
{
    for (const records::PackageComponentLine &p : c.breakdown->components) {
        // The flexible line carries the first fixed component code's
        // kas and piutang, the others the package code's.
        const bool byFixedCode = !p.component.isFixed() && c.firstFixedCode;
        records::FolioLine part;
        part.tanggal = tanggal;
        part.nobill = records::PackageMark;
        part.notagihan = e.notagihan;
        part.notamu = e.notamu;
        part.dept = p.component.kode;
        part.keterangan = c.stay.nokamar + QLatin1Char(' ') + p.component.keterangan;
        part.jumlah = p.amounts.net;
        part.tax = p.amounts.tax;
        part.service = p.amounts.service;
        part.TOTAL = p.amounts.total;
        part.saldo = Money();
        part.kasir = e.kasir;
        part.jam = e.jam;
        part.kas = byFixedCode ? c.firstFixedCode->kas : c.code.kas;
        part.piutang = byFixedCode ? c.firstFixedCode->piutang : c.code.piutang;
        part.paket = nobill;
        records::addFolioLine(db, part);
        result.lastSaldo = part.saldo;
        result.lastKas = part.kas;
    }
}

} // namespace

QString postingRefusalText(const PostingResult &r)
{
    switch (r.outcome) {
    case PostingOutcome::CodeGone:
        return texts::codeGone(r.kode);
    case PostingOutcome::ComponentGone:
        return texts::componentGone(r.kode);
    case PostingOutcome::CodeChanged:
        return texts::codeChangedElsewhere(r.kode);
    case PostingOutcome::PackageUnbalanced:
        return texts::PackageUnbalanced;
    case PostingOutcome::StayGone:
        return texts::StayGone;
    default:
        return PostingFailedText;
    }
}

QString skippedFiguresText(const QList<SkippedFigure> &skipped, const QString &folio)
{
    QString text = platform::texts::NotPostedHeading;
    for (const SkippedFigure &f : skipped)
        text += QLatin1Char('\n') +
                (f.kind == SkippedFigure::Kind::Segment ? QStringLiteral("Segmen") : QStringLiteral("Travel")) +
                QStringLiteral(" : ") + f.kode + QStringLiteral("  No tagihan : ") + folio.trimmed();
    return text;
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
    platform::requireWithinCeiling({e.jumlah, e.tax, e.service});

    // A receivable code writes the accounting file too: it is opened and
    // checked first, and documents an earlier posting left pending are
    // finished before this one is noted.
    std::optional<AccountingFile> accounting;
    core::OutboxRun earlier;
    {
        const std::optional<PostingCode> code = records::findPostingCode(db, e.kode.trimmed());
        if (code && code->piutang == Yes) {
            accounting.emplace(e.accountingFile);
            if (accounting->busy())
                throw platform::DbError(QString(), QStringLiteral("PostFolioEntry"),
                                        QStringLiteral("the accounting file is held by another workstation"), true);
            core::refuseUnreadableFile(*accounting);
            if (accounting->isOpen()) {
                core::checkAccountingFile(*accounting);
                earlier = core::finishPendingDocuments(db, *accounting);
            }
        }
    }
    result.outbox = earlier;
    platform::Transaction tx(db);
    const std::optional<Checked> checked = check(db, e, result);
    if (!checked)
        return result; // the transaction rolls back untouched
    const Checked &c = *checked;
    result.skipped = c.skipped;
    const QDate tanggal = records::openPostingDate(db, e.tanggal);

    std::optional<Receivable> receivable;
    if (c.code.piutang == Yes && !prepareReceivable(db, e, c, accounting, tanggal, result, receivable))
        return result;

    const QString nobill = core::TakeDocumentNumber(db, e.kasir, core::DocPrefix::BL);
    Money balance;
    const records::FolioLine line = writeFolioLine(db, e, c, tanggal, nobill, balance);
    raiseFigures(db, c, line);
    result.lastSaldo = line.saldo;
    result.lastKas = line.kas;
    if (c.breakdown)
        writeComponentLines(db, e, c, tanggal, nobill, result);

    if (needsBalanceRebuild(result.lastSaldo)) {
        const records::FolioBalance rebuilt =
            records::RecalculateFolioBalance(db, e.notagihan.trimmed(), e.notamu.trimmed());
        if (rebuilt.outcome == records::FolioRecalculation::Recalculated)
            balance = rebuilt.balance;
        result.rebuilt = true;
    }

    QList<core::AccountingDocument> documents;
    if (receivable) {
        // The receivable goes with the folio line as a pending document;
        // it is written into the accounting file once the line is saved.
        documents << receivableDocument(receivableRowsOf(*receivable), receivable->notagihan);
        core::notePendingDocument(db, documents.last());
        result.receivableNumber = receivable->nomor;
        result.customerCode = receivable->customer.kode;
    }
    tx.commit();
    // Saved: whatever fails from here leaves the receivable waiting, said
    // with its cause, never a posting reported as not saved.
    if (receivable)
        result.outbox = core::finishAfterPosting(db, *accounting, earlier, documents);
    result.outcome = PostingOutcome::Posted;
    result.nobill = nobill;
    result.balance = balance;
    result.tanggal = tanggal;
    return result;
}

} // namespace cashier
