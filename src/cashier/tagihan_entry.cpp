/*
 * Supplies a folio's code list, amount split and balance rebuilds, keeping no state between calls:
 * callers pass in the database or figures and get a result back. An entered amount goes from the
 * held or typed figure through normalising and the code lookup to the split boxes, and the outcome
 * tells how far it got. The two recalculations each pair the rebuild with its activity log entry
 * in one transaction.
 */
#include "cashier/tagihan_entry.h"

#include "core/activitylog.h"
#include "core/settings.h"
#include "platform/database.h"
#include "records/amountwords.h"
#include "records/postingcodes.h"

namespace cashier {

using platform::Money;

QStringList folioCodeList(const QSqlDatabase &db, FolioCodeMode mode)
{
    QString sql = QStringLiteral("SELECT kode FROM pos WHERE aktif = ? "
                                 "AND (travel IS NULL OR travel = '' OR travel = ? OR travel = ?)");
    if (mode == FolioCodeMode::Payment)
        sql += QStringLiteral(" AND kas = ?");
    // The kas condition has to be in place before ORDER BY, and its value is bound last because
    // binds fill the question marks in order.
    sql += QStringLiteral(" ORDER BY kode");
    platform::Sql q(db, sql);
    q.bind(QStringLiteral("Y")).bind(QStringLiteral("PBLS")).bind(QStringLiteral("0000"));
    if (mode == FolioCodeMode::Payment)
        q.bind(QStringLiteral("Y"));
    q.exec();
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

AmountEnter folioAmountEnter(const QSqlDatabase &db, const QString &comboText, const QString &kode,
                             const QString &amountText, std::optional<Money> held)
{
    AmountEnter result;
    if (comboText.trimmed().isEmpty())
        return result;
    // Stands for the early returns below until a later step overwrites it.
    result.outcome = AmountOutcome::NoAmount;
    const std::optional<Money> typed = held ? held : records::parseAmountBox(amountText);
    if (!typed)
        return result;
    // Filled before the zero test, so a zero amount still returns its words along with NoAmount.
    result.words = records::konversi1(*typed);
    const QString text = amountText.trimmed();
    if (held ? held->isZero() : (text == QLatin1String("0") || text == QLatin1String("0.00")))
        return result;
    const Money amount = records::normaliseFolioAmount(*typed, core::settingSwitch(db, QStringLiteral("dollar")));
    const std::optional<records::PostingCode> code = records::findPostingCode(db, kode.trimmed());
    if (!code) {
        result.outcome = AmountOutcome::NoCode;
        return result;
    }
    result.outcome = AmountOutcome::Accepted;
    result.boxes = records::folioSplitBoxes(*code, amount);
    result.flags = records::PostingCodeFlags::of(*code);
    return result;
}

std::optional<QString> dailyTimesNights(Money daily, std::optional<qint64> nights)
{
    // Whole units of the two-decimal rate, ties away from zero.
    const std::int64_t cents = daily.roundedAsShown().raw() / 100;
    // Adding 50 before the truncating division rounds halves outward: 150.50 is 15050 cents and
    // gives 151, -150.50 gives -151, and 0.49 gives 0, hence no result.
    const std::int64_t units = cents >= 0 ? (cents + 50) / 100 : -((-cents + 50) / 100);
    if (units == 0 || !nights)
        return std::nullopt;
    try {
        return records::plainNumberText(Money::fromWhole(units) * *nights);
    } catch (const platform::AmountOverflow &) {
        return std::nullopt;
    }
}

records::FolioBalance recalculateFolio(const QSqlDatabase &db, const core::Actor &actor, const QString &notagihan,
                                       const QString &notamu)
{
    platform::Transaction tx(db);
    const records::FolioBalance result = records::RecalculateFolioBalance(db, notagihan, notamu);
    // Logged before the commit, so the new balance and its log entry are stored together.
    core::AppendActivityLog(db, actor, core::activity::folioRecalculated(notagihan, notamu));
    tx.commit();
    return result;
}

int recalculateAllFolios(const QSqlDatabase &db, const core::Actor &actor)
{
    platform::Transaction tx(db);
    const int rebuilt = records::RecalculateAllFolios(db);
    core::AppendActivityLog(db, actor, core::activity::allFoliosRecalculated());
    tx.commit();
    return rebuilt;
}

} // namespace cashier
