/*
 * Stores one cash movement as a row of tagihan and turns a stored row back into a printable
 * voucher. The two halves meet only in that table: savePettyCash hands out the document number,
 * and pettyCashVoucher finds the row by it through cashSlip. They also share a sign rule, since
 * saving negates cash in and the voucher drops the sign again.
 */
#include "cashier/pettycash.h"

#include "cashier/receipt.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/moneyceiling.h"
#include "records/amountwords.h"
#include "records/hotellogo.h"
#include "records/nightaudit.h"

namespace cashier {

PettyCashOutcome savePettyCash(const QSqlDatabase &db, const core::Actor &actor, const PettyCashEntry &entry,
                               QString &nobill)
{
    // Trimming serves the test only; both texts are stored as typed, outer blanks included. A
    // refusal here comes before the transaction, so it uses up no document number.
    if (entry.keterangan.trimmed().isEmpty() || entry.counterparty.trimmed().isEmpty() ||
        entry.amount <= platform::Money())
        return PettyCashOutcome::Incomplete;
    platform::requireWithinCeiling({entry.amount});
    // Cash in of 50000 is stored as -50000, cash out of 50000 as 50000. Any kind other than CashIn
    // keeps the positive sign.
    const platform::Money stored = entry.kind == CashIn ? -entry.amount : entry.amount;
    platform::Transaction tx(db);
    const QDate tanggal = records::openPostingDate(db, platform::Clock::today());
    const QString number = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::KS);
    // jumlah and TOTAL take the same signed amount because tax and service are written as 0.
    platform::execSql(db,
                      QStringLiteral("INSERT INTO tagihan (tanggal, nobill, notagihan, notamu, dept, keterangan, "
                                     "jumlah, tax, service, TOTAL, saldo, cetak, kasir, jam, Import, kas, eod, co, "
                                     "piutang) VALUES (?, ?, ?, ?, 'CASH', ?, ?, 0, 0, ?, 0, 'N', ?, ?, 'N', 'Y', "
                                     "'N', 'Y', 'N')"),
                      {platform::sqlDate(tanggal), number, entry.kind, entry.counterparty, entry.keterangan,
                       stored.toSql(), stored.toSql(), actor.id,
                       platform::sqlTime(entry.jam)});
    tx.commit();
    // Set only after the commit, so a refusal or an exception leaves the caller's string as it
    // was.
    nobill = number;
    return PettyCashOutcome::Saved;
}

std::optional<platform::Report> pettyCashVoucher(const QSqlDatabase &db, const QString &nobill,
                                                 const VoucherCaptions &captions)
{
    std::optional<CashSlip> slip = cashSlip(db, nobill);
    if (!slip)
        return std::nullopt;
    // There is a first row, because cashSlip returns nullopt for an empty result. The reference
    // points into slip->rows, so the rows must stay in place until the last caption is set.
    const platform::ReportRow &line = slip->rows.front();
    const QString kind = line.value(QStringLiteral("notagihan")).toString();
    const QString counterparty = line.value(QStringLiteral("notamu")).toString();
    // Cash in is stored negative: the voucher shows what changed hands.
    platform::Money amount = platform::Money::fromSql(line.value(QStringLiteral("jumlah")));
    if (amount < platform::Money())
        amount = -amount;
    platform::Report &report = slip->report;
    report.setCaption(QStringLiteral("Label4"), line.value(QStringLiteral("nobill")).toString());
    report.setCaption(QStringLiteral("Label5"), kind);
    report.setCaption(QStringLiteral("Label6"), captions.direction);
    report.setCaption(QStringLiteral("Label7"), counterparty);
    report.setCaption(QStringLiteral("Label8"), amount.standard());
    report.setCaption(QStringLiteral("Label9"), QStringLiteral("# ") + records::konversi1(amount) + QStringLiteral(" #"));
    report.setCaption(QStringLiteral("Label10"), line.value(QStringLiteral("keterangan")).toString());
    report.setCaption(QStringLiteral("Label11"), kind == CashIn ? captions.userName : counterparty);
    records::loadHotelLogo(db, report, QStringLiteral("Image1"));
    // Moves the rows away, which ends the use of `line`.
    report.setRows(std::move(slip->rows));
    // `report` is a reference into the slip, so without the move the return would ask for a copy.
    return std::move(report);
}

} // namespace cashier
