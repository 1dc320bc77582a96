/*
 * Reads the in-house stays and folio lines for the transfer windows, and performs two writes:
 * routing a stay's daily charges to another stay, and moving one folio line between two folios. A
 * move adds lines rather than editing the source: a copy goes onto the receiving folio, a negated
 * one onto the giving folio, and both stays' totals follow. Each write opens a transaction, reads
 * the stays again inside it and checks them before the first change, so an early return commits
 * nothing.
 */
#include "cashier/billtransfer.h"

#include "core/activitylog.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/sqlsearch.h"
#include "records/foliobalance.h"
#include "records/foliolines.h"
#include "records/nightaudit.h"
#include "records/postingcodes.h"
#include "records/stays.h"

#include <optional>

namespace cashier {

using platform::Money;
using records::FolioLine;

namespace {

// The position of the bill transfer right (K25) in the rights string.
constexpr int BillTransferRight = 25;

// The column order must match BillListCol, which reads cells by position. The text ends in an open
// WHERE, so callers append AND or ORDER BY, and the status is the first value bound.
const QString BillListSelect = QStringLiteral(
    "SELECT id, nokamar, notagihan, nama, totaltagihan, notamu FROM tamu WHERE status = ?");

// A new line made from a source line: the columns a transfer writes.
FolioLine transferred(const FolioLine &source, const BillTransfer &t, const QDate &tanggal, bool negate)
{
    // Leaves nobill, notagihan and saldo for the caller to fill in. With negate, a source of 100
    // plus 10 tax and 5 service, TOTAL 115, becomes -100, -10, -5 and -115, so source and reversal
    // add up to zero.
    FolioLine l;
    l.tanggal = tanggal;
    l.notamu = source.notamu;
    l.dept = source.dept;
    l.keterangan = source.keterangan;
    l.jumlah = negate ? -source.jumlah : source.jumlah;
    l.tax = negate ? -source.tax : source.tax;
    l.service = negate ? -source.service : source.service;
    l.TOTAL = negate ? -source.TOTAL : source.TOTAL;
    l.cetak = records::FlagNo;
    l.kasir = t.kasir;
    l.jam = t.jam;
    // Today's movements, whatever the source's state: tonight's audit dates
    // them and the next export journals them.
    l.Import = records::FlagNo;
    l.kas = source.kas;
    l.eod = records::FlagNo;
    l.co = source.co;
    l.piutang = source.piutang;
    // Stays as copied on the main line; addComponents overwrites it with the new bill's number.
    l.paket = source.paket;
    return l;
}

// A package line's components follow it onto the folio, marked as parts of
// the new bill.
void addComponents(const QSqlDatabase &db, const QList<FolioLine> &components, const BillTransfer &t,
                   const QDate &tanggal, bool negate, const QString &folio, const QString &bill)
{
    // Components take no document number of their own: the shared mark in nobill keeps them out of
    // billLines, and paket ties them to the new bill, so a later transfer of that bill finds them
    // again. Their description stays the source's, and no saldo is set on them.
    for (const FolioLine &c : components) {
        FolioLine l = transferred(c, t, tanggal, negate);
        l.nobill = records::PackageMark;
        l.notagihan = folio;
        l.paket = bill;
        records::addFolioLine(db, l);
    }
}

} // namespace

platform::Rows billListRows(const QSqlDatabase &db)
{
    return platform::queryRows(db, BillListSelect + QStringLiteral(" ORDER BY nokamar"), {records::InHouse});
}

platform::Rows searchBillList(const QSqlDatabase &db, BillSearch by, const QString &text)
{
    // The column name comes from two fixed literals, since a name cannot be bound; the typed text
    // goes in as a bound value, after the status.
    const QString column = by == BillSearch::ByName ? QStringLiteral("nama") : QStringLiteral("nokamar");
    return platform::queryRows(db,
                               BillListSelect + QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ? ") +
                                   platform::LikeEscape + QStringLiteral(" ORDER BY nokamar"),
                               {records::InHouse, platform::likeContaining(text.trimmed())});
}

namespace {

// A folio's lines as a transfer side lists them: component lines left out,
// by id. Throws DbError.
platform::Rows billLines(const QSqlDatabase &db, const QString &folio)
{
    // A line whose nobill is Null is left out as well, because SQL's <> is not true for Null. The
    // column order must match BillLineCol.
    return platform::queryRows(db,
                               QStringLiteral("SELECT id, tanggal, nobill, dept, keterangan, total FROM tagihan "
                                              "WHERE notagihan = ? AND nobill <> ? ORDER BY id"),
                               {folio, records::PackageMark});
}

} // namespace

std::optional<TransferSide> readTransferSide(const QSqlDatabase &db, const QString &folio)
{
    const std::optional<records::Stay> stay = records::findStayByFolio(db, folio.trimmed());
    if (!stay)
        return std::nullopt;
    TransferSide side;
    side.folio = stay->notagihan;
    side.room = stay->nokamar;
    side.name = stay->nama;
    side.balance = stay->totaltagihan.value_or(platform::Money());
    side.lines = billLines(db, side.folio);
    // Summed from the listed lines, apart from the stored balance above. Components are not in the
    // list, so a package counts once, through its main line.
    for (int r = 0; r < side.lines.count(); ++r)
        side.linesTotal += platform::Money::fromSql(side.lines.value(r, BillLineCol::total));
    return side;
}

bool RouteDailyCharges(const QSqlDatabase &db, const core::Actor &actor, const QString &notamu,
                       const QString &stayRoom, const QString &folio, const QString &room, const QString &toStay)
{
    platform::Transaction tx(db);
    // No stay to route means false, before anything is written; a missing target, by contrast,
    // throws below.
    const std::optional<records::Stay> stay = records::findStay(db, notamu);
    if (!stay)
        return false;
    // The folio charged is the picked stay's as stored now: one checked out
    // or moved since the list showed it would take charges no night audit
    // can post.
    const std::optional<records::Stay> target = records::findStay(db, toStay.trimmed());
    // Ignores outer spaces and case, so " 12a" and "12A" count as the same room.
    const auto same = [](const QString &a, const QString &b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    if (!target || target->status != records::InHouse || !same(target->notagihan, folio) ||
        !same(target->nokamar, room) || !same(stay->nokamar, stayRoom))
        throw platform::ChangedElsewhere("stay");
    // Writes the target's stored values rather than the caller's texts, which may differ from them
    // in case or spaces.
    platform::execSql(db, QStringLiteral("UPDATE tamu SET tagihke = ?, tagihkekam = ?, tagihtamu = ? WHERE id = ?"),
                      {target->notagihan, target->nokamar, target->notamu, stay->id});
    // Logged before the commit, so the routing and its log entry are stored together or not at
    // all.
    core::AppendActivityLog(db, actor, core::activity::dailyChargesRouted(stayRoom, room));
    tx.commit();
    return true;
}

TransferResult TransferBillLine(const QSqlDatabase &db, const core::Actor &actor, const BillTransfer &t)
{
    TransferResult result;
    if (!actor.right(BillTransferRight)) {
        result.outcome = TransferOutcome::NoRight;
        return result;
    }
    // The two numbers are compared exactly as given, without trimming. The result still holds its
    // default outcome, Refused.
    if (t.givingFolio == t.receivingFolio)
        return result; // one stay's total cannot both give and receive
    platform::Transaction tx(db);
    const std::optional<FolioLine> source = records::findFolioLine(db, t.givingFolio, t.bill);
    // Both stays as they stand now: a line moved onto or off a folio checked
    // out meanwhile would leave a balance no check-out settles.
    const std::optional<records::Stay> giving = records::inHouseStayByFolio(db, t.givingFolio);
    const std::optional<records::Stay> receiving = records::inHouseStayByFolio(db, t.receivingFolio);
    // Covers a line or stay that was not found; a stay checked out meanwhile has already thrown in
    // the reads above. No document number has been taken yet.
    if (!source || !giving || !receiving)
        return result;
    // A stay without a stored total counts as 0.
    const Money givingTotal = giving->totaltagihan.value_or(Money());
    const Money receivingTotal = receiving->totaltagihan.value_or(Money());
    const QList<FolioLine> components = records::folioComponentsOf(db, source->nobill);
    const QDate tanggal = records::openPostingDate(db, platform::Clock::today());

    // Taken inside the transaction, so a failure further down gives the number back along with the
    // lines.
    const QString copyBill = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::BL);
    FolioLine copy = transferred(*source, t, tanggal, false);
    copy.nobill = copyBill;
    copy.notagihan = t.receivingFolio;
    // Replaces the source's description, so the copy names the room and bill it came from.
    copy.keterangan = QStringLiteral("TF dr : ") + t.givingRoom + QStringLiteral(" No: ") + source->nobill;
    // With 500 on the giving stay, 100 on the receiving one and a line of 150, the copy's saldo is
    // 250 and the reversal's 350: together still 600. Component amounts are not added.
    copy.saldo = receivingTotal + source->TOTAL;
    records::addFolioLine(db, copy);
    addComponents(db, components, t, tanggal, false, t.receivingFolio, copyBill);

    const QString reversalBill = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::BL);
    FolioLine reversal = transferred(*source, t, tanggal, true);
    reversal.nobill = reversalBill;
    reversal.notagihan = t.givingFolio;
    reversal.keterangan = QStringLiteral("TF Ke : ") + t.receivingRoom + QStringLiteral(" No: ") + source->nobill;
    reversal.saldo = givingTotal - source->TOTAL;
    records::addFolioLine(db, reversal);
    addComponents(db, components, t, tanggal, true, t.givingFolio, reversalBill);

    // The totals are exactly the saldos just written, so each stay's balance agrees with its
    // newest main line.
    records::setStayBalance(db, giving->id, reversal.saldo);
    records::setStayBalance(db, receiving->id, copy.saldo);
    tx.commit();
    // Set only after the commit, so Moved is not reported for a transfer that failed to store.
    result.outcome = TransferOutcome::Moved;
    result.copyBill = copyBill;
    result.reversalBill = reversalBill;
    return result;
}

} // namespace cashier
