#include "core/docnumbers.h"

#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/dates.h"

namespace core {

namespace {

// The count column's name comes from this fixed table only, never from
// input, so it may stand in the SQL text.
const char *columnName(DocPrefix prefix)
{
    switch (prefix) {
    case DocPrefix::RV: return "RV";
    case DocPrefix::CI: return "ci";
    case DocPrefix::TG: return "tg";
    case DocPrefix::BL: return "bl";
    case DocPrefix::RT: return "rt";
    case DocPrefix::EX: return "ex";
    case DocPrefix::NS: return "ns";
    case DocPrefix::TN: return "tn";
    case DocPrefix::KS: return "ks";
    case DocPrefix::AV: return "AV";
    }
    return "RV";
}

const char *prefixName(DocPrefix prefix)
{
    switch (prefix) {
    case DocPrefix::RV: return "RV";
    case DocPrefix::CI: return "CI";
    case DocPrefix::TG: return "TG";
    case DocPrefix::BL: return "BL";
    case DocPrefix::RT: return "RT";
    case DocPrefix::EX: return "EX";
    case DocPrefix::NS: return "NS";
    case DocPrefix::TN: return "TN";
    case DocPrefix::KS: return "KS";
    case DocPrefix::AV: return "AV";
    }
    return "RV";
}

QString prefixText(DocPrefix prefix)
{
    return QString::fromLatin1(prefixName(prefix));
}

QString counterColumn(DocPrefix prefix)
{
    return QString::fromLatin1(columnName(prefix));
}

// The user's stored count of a kind: 0 when the user has no row or the
// count is NULL.
qint64 userCount(const QSqlDatabase &db, DocPrefix prefix, const QString &userId)
{
    const QVariant v = platform::scalarSql(
        db, QStringLiteral("SELECT COALESCE(%1, 0) FROM hitung WHERE user_id = ?").arg(counterColumn(prefix)),
        {userId});
    return v.isValid() ? v.toLongLong() : 0;
}

const QString &requireUser(const QString &id, const char *function)
{
    if (id.isEmpty())
        throw platform::DbError(QStringLiteral("hitung"), QString::fromLatin1(function),
                                QStringLiteral("no user is logged in"));
    return id;
}

// Raises the count in one statement, so the read and the write of the
// count cannot be split by another writer; the write comes first, so the
// transaction holds the write lock before it reads the count back. A user
// without a row gets one first.
void raise(const QSqlDatabase &db, DocPrefix prefix, const QString &userId)
{
    const QString c = counterColumn(prefix);
    const QString sql = QStringLiteral("UPDATE hitung SET %1 = CASE WHEN COALESCE(%1, 0) + 1 = 10000 THEN 1 "
                                       "ELSE COALESCE(%1, 0) + 1 END WHERE user_id = ?")
                            .arg(c);
    platform::Sql q(db, sql);
    if (q.bind(userId).exec().rowsAffected() > 0)
        return;
    CreateUserCounters(db, userId);
    platform::execSql(db, sql, {userId});
}

// The number rule: prefix, the date as "MMYY", the user id exactly as
// stored, and the last four digits of count + 1 ("0000" becomes "0001").
QString FormatDocumentNumber(DocPrefix prefix, const QDate &date, const QString &userId, qint64 count)
{
    QString digits = (QStringLiteral("000") + QString::number(count + 1)).right(4);
    if (digits == QLatin1String("0000"))
        digits = QStringLiteral("0001");
    return prefixText(prefix) + date.toString(QStringLiteral("MMyy")) + userId + digits;
}

} // namespace

QString NextDocumentNumber(const QSqlDatabase &db, DocPrefix prefix)
{
    const QString id = LoginState::instance().userId();
    if (id.isEmpty())
        return {};
    return FormatDocumentNumber(prefix, platform::Clock::today(), id, userCount(db, prefix, id));
}

QString TakeDocumentNumber(const QSqlDatabase &db, const QString &userId, DocPrefix prefix)
{
    const QString &id = requireUser(userId, "TakeDocumentNumber");
    platform::Transaction tx(db);
    raise(db, prefix, id);
    // The stored count after the raise gives the same four digits as the
    // count before it plus one, the wrap to 1 included.
    const qint64 count = userCount(db, prefix, id);
    tx.commit();
    return FormatDocumentNumber(prefix, platform::Clock::today(), id, count - 1);
}

QStringList TakeDocumentNumbers(const QSqlDatabase &db, const QString &userId, DocPrefix prefix, int count)
{
    if (count < 1)
        return {};
    const QString &id = requireUser(userId, "TakeDocumentNumbers");
    platform::Transaction tx(db);
    // The first number as a single take gives it (the row made when missing,
    // the write lock taken), the rest by the same wrap in memory.
    raise(db, prefix, id);
    qint64 counter = userCount(db, prefix, id);
    const QDate today = platform::Clock::today();
    QStringList numbers;
    numbers.reserve(count);
    numbers << FormatDocumentNumber(prefix, today, id, counter - 1);
    for (int i = 1; i < count; ++i) {
        counter = counter + 1 == 10000 ? 1 : counter + 1;
        numbers << FormatDocumentNumber(prefix, today, id, counter - 1);
    }
    if (count > 1)
        platform::execSql(db, QStringLiteral("UPDATE hitung SET %1 = ? WHERE user_id = ?").arg(counterColumn(prefix)),
                          {counter, id});
    tx.commit();
    return numbers;
}

void CreateUserCounters(const QSqlDatabase &db, const QString &userId)
{
    platform::Transaction tx(db);
    if (platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM hitung WHERE user_id = ?"), {userId}).toInt() == 0)
        platform::execSql(db,
            QStringLiteral("INSERT INTO hitung (user_id, RV, ci, tg, bl, ex, ns, rt, ks, AV, tn) "
                           "VALUES (?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
            {userId});
    tx.commit();
}

} // namespace core
