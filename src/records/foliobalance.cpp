/*
 * Rebuilds the running balance of folios from their stored lines and keeps each stay's own total
 * in step with it. rechain walks one folio's counted lines and hands back the last balance, which
 * setStayBalance then writes to the stay. The rebuild of one folio and the rebuild of all in-house
 * folios both run that pair inside a single transaction, so lines and stay change together.
 */
#include "records/foliobalance.h"

#include "platform/database.h"
#include "records/foliolines.h"
#include "records/stays.h"

namespace records {

using platform::Money;
using platform::Sql;

namespace {

// Re-chains the folio's counted lines; returns the last balance.
Money rechain(const QSqlDatabase &db, const QString &notagihan)
{
    Money running;
    for (const FolioLine &line : folioLinesInOrder(db, notagihan)) {
        running += line.TOTAL;
        // Only a line whose stored saldo is off gets an UPDATE: TOTALs of 100 and -30 must carry
        // 100 and 70, and a second run then writes nothing.
        if (line.saldo != running)
            platform::execSql(db, QStringLiteral("UPDATE tagihan SET saldo = ? WHERE ID = ?"),
                              {running.toSql(), line.ID});
    }
    return running;
}

} // namespace

void setStayBalance(const QSqlDatabase &db, qint64 stayId, Money balance)
{
    platform::execSql(db, QStringLiteral("UPDATE tamu SET totaltagihan = ? WHERE id = ?"),
                      {balance.toSql(), stayId});
}

bool folioSettled(Money balance)
{
    return balance > Money::fromWhole(-2) && balance < Money::fromWhole(2);
}

FolioBalance RecalculateFolioBalance(const QSqlDatabase &db, const QString &notagihan, const QString &notamu)
{
    const QString folio = notagihan.trimmed();
    if (folio.isEmpty())
        return {};
    platform::Transaction tx(db);
    FolioBalance result;
    result.balance = rechain(db, folio);
    const std::optional<Stay> stay = findStay(db, notamu.trimmed());
    if (stay) {
        setStayBalance(db, stay->id, result.balance);
        result.outcome = FolioRecalculation::Recalculated;
    } else {
        result.outcome = FolioRecalculation::StayNotFound;
    }
    tx.commit();
    return result;
}

int RecalculateAllFolios(const QSqlDatabase &db)
{
    platform::Transaction tx(db);
    struct StayFolio {
        qint64 id;
        QString notagihan;
    };
    QList<StayFolio> stays;
    {
        // The stays are read into a list first, so this query on tamu is finished before
        // setStayBalance updates the same table.
        Sql q(db, QStringLiteral("SELECT id, notagihan FROM tamu WHERE status = ? ORDER BY id"));
        q.bind(InHouse).exec();
        while (q.next())
            stays.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    }
    int rebuilt = 0;
    for (const auto &stay : stays) {
        if (stay.notagihan.isEmpty())
            continue;
        setStayBalance(db, stay.id, rechain(db, stay.notagihan));
        ++rebuilt;
    }
    tx.commit();
    return rebuilt;
}

} // namespace records
