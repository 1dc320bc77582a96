#include "accounting/accountingfile.h"

#include "platform/database.h"
#include "platform/dates.h"

namespace accounting {

using platform::Money;
using platform::Sql;

namespace {

const QString Unchecked = QStringLiteral("Belum");
QString firstRowOfCode(const core::FileTables &t)
{
    return QStringLiteral("rowid = (SELECT rowid FROM ") + t.table("coa") +
           QStringLiteral(" WHERE perkiraan = ? ORDER BY rowid LIMIT 1)");
}

} // namespace

AccountingFile::AccountingFile(const QString &path)
    : PrivateConnection(path, {QStringLiteral("coa"), QStringLiteral("hjurnal"), QStringLiteral("djurnal"),
                               QStringLiteral("penghubung")})
{
}

std::optional<Account> findAccount(const core::FileTables &t, const QString &perkiraan)
{
    Sql q(t.db, QStringLiteral("SELECT perkiraan, deskripsi, debet1, kredit1, saldo1 FROM ") + t.table("coa") +
                       QStringLiteral(" WHERE perkiraan = ? ORDER BY rowid LIMIT 1"));
    q.bind(perkiraan.trimmed()).exec();
    if (!q.next())
        return std::nullopt;
    Account a;
    a.perkiraan = q.value(0).toString();
    a.deskripsi = q.value(1).toString();
    a.debet1 = Money::fromSql(q.value(2));
    a.kredit1 = Money::fromSql(q.value(3));
    a.saldo1 = Money::fromSql(q.value(4));
    return a;
}

std::optional<QString> profitAndLossAccount(const core::FileTables &t)
{
    Sql q(t.db, QStringLiteral("SELECT perkiraan FROM ") + t.table("penghubung") + QStringLiteral(" WHERE kode = ?"));
    q.bind(QStringLiteral("rl")).exec();
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toString();
}

void addJournalHeader(const core::FileTables &t, const JournalHeader &h)
{
    platform::execSql(t.db,
                      QStringLiteral("INSERT INTO ") + t.table("hjurnal") +
                          QStringLiteral(" (nomor, tanggal, no_ref, keterangan, Status) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                      {h.nomor, platform::sqlDate(h.tanggal), h.no_ref, h.keterangan, h.Status});
}

void addJournalLine(const core::FileTables &t, const JournalLine &l)
{
    JournalWriter(t).addLine(l);
}

void addIntoJournalLine(const core::FileTables &t, const JournalLine &l, Side side, Money amount)
{
    JournalWriter(t).addInto(l, side, amount);
}

bool moveAccount(const core::FileTables &t, const QString &perkiraan, Money debet1, Money kredit1, Money saldo1)
{
    return JournalWriter(t).moveAccount(perkiraan, debet1, kredit1, saldo1);
}

bool moveProfitAndLoss(const core::FileTables &t, Money amount)
{
    return JournalWriter(t).moveProfitAndLoss(amount);
}

JournalWriter::JournalWriter(const core::FileTables &db) : m_t(db) {}

Sql &JournalWriter::statement(std::optional<Sql> &slot, const QString &sql)
{
    if (!slot)
        slot.emplace(m_t.db, sql);
    return *slot;
}

void JournalWriter::addLine(const JournalLine &l)
{
    statement(m_insert, QStringLiteral("INSERT INTO ") + m_t.table("djurnal") +
                            QStringLiteral(" (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"))
        .bindAll({l.nomor, platform::sqlDate(l.tanggal), l.perkiraan, l.deskripsi, l.debet.toSql(), l.kredit.toSql(),
                  Unchecked})
        .exec();
}

void JournalWriter::addInto(const JournalLine &l, Side side, Money amount)
{
    const int s = side == Side::Debet ? 0 : 1;
    const QString column = side == Side::Debet ? QStringLiteral("debet") : QStringLiteral("kredit");
    QVariant id;
    {
        Sql &q = statement(m_findLine, QStringLiteral("SELECT id FROM ") + m_t.table("djurnal") +
                                           QStringLiteral(" WHERE nomor = ? AND perkiraan = ? ORDER BY id LIMIT 1"));
        q.bind(l.nomor).bind(l.perkiraan).exec();
        if (q.next())
            id = q.value(0);
        q.query().finish();
    }
    if (id.isValid()) {
        statement(m_addTo[s], QStringLiteral("UPDATE ") + m_t.table("djurnal") + QStringLiteral(" SET ") + column +
                                  QStringLiteral(" = ") + column + QStringLiteral(" + ?, valid = ? WHERE id = ?"))
            .bindAll({amount.toSql(), Unchecked, id})
            .exec();
        return;
    }
    statement(m_insertSide[s], QStringLiteral("INSERT INTO ") + m_t.table("djurnal") +
                                   QStringLiteral(" (nomor, tanggal, perkiraan, deskripsi, ") + column +
                                   QStringLiteral(", valid) VALUES (?, ?, ?, ?, ?, ?)"))
        .bindAll({l.nomor, platform::sqlDate(l.tanggal), l.perkiraan, l.deskripsi, amount.toSql(), Unchecked})
        .exec();
}

bool JournalWriter::moveAccount(const QString &perkiraan, Money debet1, Money kredit1, Money saldo1)
{
    Sql &q = statement(m_move, QStringLiteral("UPDATE ") + m_t.table("coa") +
                                   QStringLiteral(" SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, saldo1 = saldo1 + ? "
                                                  "WHERE ") +
                                   firstRowOfCode(m_t));
    q.bind(debet1.toSql()).bind(kredit1.toSql()).bind(saldo1.toSql()).bind(perkiraan.trimmed()).exec();
    return q.rowsAffected() > 0;
}

bool JournalWriter::moveProfitAndLoss(Money amount)
{
    if (!m_profitAccount)
        m_profitAccount = profitAndLossAccount(m_t);
    if (!*m_profitAccount)
        return false;
    // Both right-hand sides see the old saldo1, so kredit1 becomes the new one.
    Sql &q = statement(m_moveProfit, QStringLiteral("UPDATE ") + m_t.table("coa") +
                                         QStringLiteral(" SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE ") +
                                         firstRowOfCode(m_t));
    q.bind(amount.toSql()).bind(amount.toSql()).bind((*m_profitAccount)->trimmed()).exec();
    return q.rowsAffected() > 0;
}

} // namespace accounting
