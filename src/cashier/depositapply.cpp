#include "cashier/depositapply.h"

#include "cashier/dummyfolio.h"

#include "core/activitylog.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "records/foliobalance.h"
#include "records/deposits.h"
#include "records/foliolines.h"
#include "records/nightaudit.h"
#include "records/postingcodes.h"
#include "records/stays.h"
#include "setup/roomtypes.h"

#include <stdexcept>

namespace cashier {

using platform::Money;

namespace {

const QString DepositRemark = QStringLiteral(" ADVANCE DEPOSIT");
const QString NonStay = QStringLiteral("PTNS");

// The deposit as the transaction finds it, when it may still be applied.
std::optional<records::Deposit> openDeposit(const QSqlDatabase &db, const QString &nomor)
{
    std::optional<records::Deposit> d = records::findDeposit(db, nomor);
    if (!d || d->applied() || !applicableDeposit(d->noreservasi))
        return std::nullopt;
    return d;
}

// The credit: the amount as the standard format shows it, negated.
Money creditOf(const records::Deposit &d)
{
    return -setup::asStandard(d.dp);
}

// The posting code a deposit is applied under; without it nothing can be
// posted, so its absence is a fault of the setup, not of the deposit.
records::PostingCode advanceDepositCode(const QSqlDatabase &db)
{
    std::optional<records::PostingCode> code = records::findPostingCode(db, records::AdvanceDepositCode);
    if (!code)
        throw records::UnknownPostingCode(records::AdvanceDepositCode);
    return std::move(*code);
}

void markApplied(const QSqlDatabase &db, const records::Deposit &d, const QString &flag)
{
    platform::execSql(db, QStringLiteral("UPDATE deposito SET Applied = ? WHERE ID = ?"), {flag, d.ID});
}

// The frame of an application, in one transaction: re-reads the deposit
// (gone or no longer open: DepositGone, nothing written), lets `post` write
// the credit line and its log row, and marks the deposit applied when `post`
// says Applied. Any other outcome writes nothing.
template <class Post>
DepositApplied applyOpenDeposit(const QSqlDatabase &db, const QString &nomor, Post post)
{
    platform::Transaction tx(db);
    const std::optional<records::Deposit> deposit = openDeposit(db, nomor);
    if (!deposit)
        return {};
    const DepositApplied result = post(*deposit);
    if (result.outcome != ApplyOutcome::Applied)
        return result;
    markApplied(db, *deposit, QStringLiteral("Y"));
    tx.commit();
    return result;
}

} // namespace

platform::Rows unappliedDepositRows(const QSqlDatabase &db)
{
    return platform::queryRows(db, QStringLiteral("SELECT ID, tanggal, nomor, nama, alamat, kodetrav, namatrav, ci, "
                                                  "co, pesan, jumlah, catatan, dp, noreservasi, Applied "
                                                  "FROM deposito WHERE ") +
                                      records::UnappliedDeposit + QStringLiteral(" ORDER BY ID"));
}

bool applicableDeposit(const QString &noreservasi)
{
    return noreservasi == records::NoReservation;
}

DepositApplied applyDepositToGuestFolio(const QSqlDatabase &db, const core::Actor &actor, const QString &nomor,
                                        const GuestFolioTarget &target)
{
    return applyOpenDeposit(db, nomor, [&](const records::Deposit &deposit) -> DepositApplied {
        // The stay as it stands now: one checked out meanwhile throws.
        const std::optional<records::Stay> stay = records::inHouseStayByFolio(db, target.folio);
        if (!stay)
            return {ApplyOutcome::FolioGone, {}, {}};
        const records::PostingCode code = advanceDepositCode(db);
        const QString nobill = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::BL);
        const Money credit = creditOf(deposit);
        const Money balance = stay->totaltagihan.value_or(Money()) + credit;

        records::FolioLine line;
        // Never into a day the night audit closed while the list was open.
        line.tanggal = records::openPostingDate(db, platform::Clock::today());
        line.nobill = nobill;
        line.notagihan = target.folio.trimmed();
        line.notamu = target.stay;
        line.dept = records::AdvanceDepositCode;
        // The room the stay is in now, though another desk moved it since
        // the list opened.
        line.keterangan = stay->nokamar.trimmed() + DepositRemark;
        line.jumlah = line.TOTAL = credit;
        line.saldo = balance;
        line.kasir = actor.id;
        line.jam = target.jam;
        line.kas = code.kas;
        records::AddToAccumulators(db, records::AdvanceDepositCode, credit, Money(), Money());
        records::addFolioLine(db, line);
        records::setStayBalance(db, stay->id, balance);
        core::AppendActivityLog(db, actor, core::activity::depositAppliedToFolio(deposit.nomor, line.notagihan));
        return {ApplyOutcome::Applied, nobill, balance};
    });
}

DepositApplied applyDepositToDummyFolio(const QSqlDatabase &db, const core::Actor &actor, const QString &nomor,
                                        const DummyFolioTarget &target)
{
    return applyOpenDeposit(db, nomor, [&](const records::Deposit &deposit) -> DepositApplied {
        const records::PostingCode code = advanceDepositCode(db);
        const QString nobill = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::NS);
        const Money credit = creditOf(deposit);
        const Money after = dummyFolioBalance(db, target.folio) + credit;
        // Never into a day the night audit closed while the list was open.
        const QDate tanggal = records::openPostingDate(db, platform::Clock::today());
        const QString no = records::FlagNo;
        platform::execSql(
            db,
            QStringLiteral("INSERT INTO tagihanns (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, "
                           "service, TOTAL, saldo, cetak, kasir, jam, Import, eod, co, kas, posting) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {platform::sqlDate(tanggal), nobill, target.folio.trimmed(), NonStay, records::AdvanceDepositCode,
             NonStay + DepositRemark, credit.toSql(), credit.toSql(), after.toSql(), no, actor.id,
             platform::sqlTime(target.jam), no, no, no, code.kas, no});
        core::AppendActivityLog(db, actor, core::activity::depositAppliedToNonStay(deposit.nomor));
        return {ApplyOutcome::Applied, nobill, after};
    });
}

bool unapplyDummyFolioDeposit(const QSqlDatabase &db, const core::Actor &actor, const QString &nomor)
{
    platform::Transaction tx(db);
    const std::optional<records::Deposit> deposit = records::findDeposit(db, nomor);
    if (!deposit)
        return false;
    markApplied(db, *deposit, QStringLiteral("N"));
    core::AppendActivityLog(db, actor, core::activity::depositUnappliedFromNonStay(deposit->nomor));
    tx.commit();
    return true;
}

} // namespace cashier
