/*
 * Looks up accounts in an accounting database and gathers one journal in memory as rows to be
 * written later. Lines come in through addLine and addInto, account changes through moveAccount
 * and moveProfitAndLoss. debet and kredit total the lines gathered so far, and rows turns header,
 * lines and moves into core::AccountingRows. JournalRows itself touches no database, so its totals
 * can be checked before the rows are handed on.
 */
#include "accounting/accountingfile.h"

#include "platform/database.h"
#include "platform/dates.h"

namespace accounting {

using platform::Money;
using platform::Sql;

namespace {

const QString Unchecked = QStringLiteral("Belum");

} // namespace

AccountingFile::AccountingFile(const QString &path)
    : AccountingConnection(path,
                           {QStringLiteral("coa"), QStringLiteral("hjurnal"), QStringLiteral("djurnal"),
                            QStringLiteral("penghubung")},
                           platform::busyWaitMs())
{
}

std::optional<Account> findAccount(const QSqlDatabase &db, const QString &perkiraan)
{
    Sql q(db, QStringLiteral("SELECT perkiraan, deskripsi, debet1, kredit1, saldo1 FROM coa "
                             "WHERE perkiraan = ? ORDER BY rowid LIMIT 1"));
    // Trimmed as in moveAccount and moveProfitAndLoss, so blanks around a code do not make the
    // lookup and the move name different accounts.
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

std::optional<QString> profitAndLossAccount(const QSqlDatabase &db)
{
    Sql q(db, QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = ?"));
    q.bind(QStringLiteral("rl")).exec();
    // A NULL perkiraan counts as no account; toString would otherwise turn it into an empty string
    // that passes for a code.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toString();
}

void JournalRows::addLine(const JournalLine &l)
{
    m_lines << Line{l.perkiraan, l.deskripsi, l.debet, l.kredit};
}

void JournalRows::addInto(const JournalLine &l, Side side, Money amount)
{
    for (Line &existing : m_lines) {
        if (existing.perkiraan.compare(l.perkiraan, Qt::CaseInsensitive) != 0)
            continue;
        // An unset side counts as zero. A line with debet 100 and no kredit that gets 50 on Kredit
        // holds 100 and 50; a further 25 on Debet makes it 125 and 50. The line keeps its first
        // description.
        std::optional<Money> &slot = side == Side::Debet ? existing.debet : existing.kredit;
        slot = slot.value_or(Money()) + amount;
        return;
    }
    Line line{l.perkiraan, l.deskripsi, std::nullopt, std::nullopt};
    (side == Side::Debet ? line.debet : line.kredit) = amount;
    m_lines << line;
}

void JournalRows::moveAccount(const QString &perkiraan, Money debet1, Money kredit1, Money saldo1)
{
    m_moves << Move{perkiraan.trimmed(), false, debet1, kredit1, saldo1};
}

void JournalRows::moveProfitAndLoss(const QString &perkiraan, Money amount)
{
    // The amount travels in saldo1, and the true flag makes rows() pass on that field alone; the
    // two zeros only fill their places.
    m_moves << Move{perkiraan.trimmed(), true, Money(), Money(), amount};
}

Money JournalRows::debet() const
{
    Money sum;
    for (const Line &l : m_lines)
        sum += l.debet.value_or(Money());
    return sum;
}

Money JournalRows::kredit() const
{
    Money sum;
    for (const Line &l : m_lines)
        sum += l.kredit.value_or(Money());
    return sum;
}

core::AccountingRows JournalRows::rows() const
{
    core::AccountingRows rows;
    const QVariant date = platform::sqlDate(m_header.tanggal);
    rows.add(QStringLiteral("hjurnal"),
             {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("keterangan"),
              QStringLiteral("Status")},
             {m_header.nomor, date, m_header.no_ref, m_header.keterangan, m_header.Status});
    for (const Line &l : m_lines) {
        QStringList columns{QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"),
                            QStringLiteral("deskripsi")};
        QVariantList values{m_header.nomor, date, l.perkiraan, l.deskripsi};
        // A side that was never set leaves its column out of the row instead of writing 0. Columns
        // and values must grow in step, because they are matched by position.
        if (l.debet) {
            columns << QStringLiteral("debet");
            values << l.debet->toSql();
        }
        if (l.kredit) {
            columns << QStringLiteral("kredit");
            values << l.kredit->toSql();
        }
        columns << QStringLiteral("valid");
        values << Unchecked;
        rows.add(QStringLiteral("djurnal"), columns, values);
    }
    // Moves are passed on one by one in the order they were added; two for the same account stay
    // two, unlike the amounts addInto merges.
    for (const Move &m : m_moves) {
        if (m.profit)
            rows.moveProfitAndLoss(m.perkiraan, m.saldo1);
        else
            rows.moveAccount(m.perkiraan, m.debet1, m.kredit1, m.saldo1);
    }
    return rows;
}

} // namespace accounting
