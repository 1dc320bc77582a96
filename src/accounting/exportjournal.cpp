#include "accounting/exportjournal.h"

#include "accounting/accountingfile.h"
#include "accounting/backofficelink.h"
#include "core/accountingoutbox.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "records/postingcodes.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <optional>
#include <utility>

namespace accounting {

using platform::Money;
using platform::Sql;

namespace {

const QString NoRef = QStringLiteral("Export FO");
const QString Status = QStringLiteral("FO");
const QString CashOut = QStringLiteral("KAS KELUAR");
const QString Waiting = QStringLiteral("tanggaleod = ? AND Import = 'N' AND eod = 'Y'");

struct CashLine {
    qint64 id;
    QString notagihan;
    Money total;
};

struct OtherLine {
    qint64 id;
    QString dept;
    Money jumlah, tax, service, total;
    QString kas;
};

struct DateLines {
    QList<CashLine> cash;
    QList<OtherLine> other;
};

DateLines readDateLines(const QSqlDatabase &hotel, const QDate &date)
{
    DateLines lines;
    {
        Sql q(hotel, QStringLiteral("SELECT ID, notagihan, TOTAL FROM tagihan WHERE ") + Waiting +
                         QStringLiteral(" AND dept = 'CASH' ORDER BY ID"));
        q.bind(platform::sqlDate(date)).exec();
        while (q.next())
            lines.cash << CashLine{q.value(0).toLongLong(), q.value(1).toString(), Money::fromSql(q.value(2))};
    }
    Sql q(hotel, QStringLiteral("SELECT ID, dept, jumlah, tax, service, TOTAL, kas FROM tagihan WHERE ") + Waiting +
                     QStringLiteral(" AND dept <> 'CASH' AND (paket <> 'PACK' OR paket IS NULL) ORDER BY ID"));
    q.bind(platform::sqlDate(date)).exec();
    while (q.next()) {
        lines.other << OtherLine{q.value(0).toLongLong(),       q.value(1).toString(),
                                 Money::fromSql(q.value(2)),    Money::fromSql(q.value(3)),
                                 Money::fromSql(q.value(4)),    Money::fromSql(q.value(5)),
                                 q.value(6).toString()};
    }
    return lines;
}

struct Target {
    QString perkiraan, deskripsi;
};

bool isSet(const LinkAccount &link)
{
    const QString code = link.perkiraan.trimmed();
    return !code.isEmpty() && code != QLatin1String("-");
}

// The journal of the date, worked out before anything is written.
struct Plan {
    Money cashIn, cashOut, tax, service;
    bool profitAndLossMoves = false;
    QHash<QString, Target> posts; // by dept in capitals
    QHash<QString, Target> links; // by kind
    QString profitAccount;        // when the profit-and-loss account moves
};

// The journal of the date, line by line and move by move.
JournalRows buildJournal(const ExportJournalRequest &r, const QString &nomor, const Plan &p, const DateLines &lines)
{
    JournalRows acc({nomor, r.windowDate, NoRef, r.description, Status});
    const auto line = [&](const Target &t, Money debet, Money kredit) {
        return JournalLine{nomor, r.windowDate, t.perkiraan, t.deskripsi, debet, kredit};
    };
    const auto move = [&](const Target &t, Money debet1, Money kredit1, Money saldo1) {
        acc.moveAccount(t.perkiraan, debet1, kredit1, saldo1);
    };
    const auto moveProfit = [&](Money amount) { acc.moveProfitAndLoss(p.profitAccount, amount); };
    const Target kas = p.links.value(QStringLiteral("kas"));
    if (!p.cashIn.isZero()) {
        acc.addLine(line(kas, p.cashIn, Money()));
        move(kas, p.cashIn, Money(), p.cashIn);
    }
    if (!p.cashOut.isZero()) {
        acc.addLine(line(kas, Money(), p.cashOut));
        move(kas, Money(), p.cashOut, -p.cashOut);
        const Target bya = p.links.value(QStringLiteral("bya"));
        acc.addLine(line(bya, p.cashOut, Money()));
        move(bya, p.cashOut, Money(), p.cashOut);
        moveProfit(-p.cashOut);
    }
    if (!p.cashIn.isZero()) {
        const Target pnd = p.links.value(QStringLiteral("pnd"));
        acc.addLine(line(pnd, Money(), p.cashIn));
        move(pnd, Money(), p.cashIn, p.cashIn);
        moveProfit(p.cashIn);
    }
    const Target tag = p.links.value(QStringLiteral("tag"));
    for (const OtherLine &l : lines.other) {
        const Target post = p.posts.value(l.dept.trimmed().toUpper());
        if (l.jumlah > Money())
            acc.addInto(line(post, Money(), Money()), Side::Kredit, l.jumlah);
        else
            acc.addInto(line(post, Money(), Money()), Side::Debet, -l.jumlah);
        move(post, Money(), l.jumlah, l.jumlah);
        if (l.kas == QLatin1String("N"))
            moveProfit(l.jumlah);
        acc.addInto(line(tag, Money(), Money()), Side::Debet, l.total);
        move(tag, l.total, Money(), l.total);
    }
    if (!p.tax.isZero()) {
        const Target tax = p.links.value(QStringLiteral("tax"));
        acc.addLine(line(tax, Money(), p.tax));
        move(tax, Money(), p.tax, -p.tax);
    }
    if (!p.service.isZero()) {
        const Target svc = p.links.value(QStringLiteral("svc"));
        acc.addLine(line(svc, Money(), p.service));
        move(svc, Money(), p.service, -p.service);
    }
    return acc;
}

void markExported(const QSqlDatabase &hotel, const ExportJournalRequest &r, const DateLines &lines)
{
    Sql mark(hotel, QStringLiteral("UPDATE tagihan SET Import = 'Y' WHERE ID = ?"));
    for (const CashLine &l : lines.cash)
        mark.bind(l.id).exec();
    for (const OtherLine &l : lines.other)
        mark.bind(l.id).exec();
    // A package line itself is never journalled (its components are), but it is done with.
    platform::execSql(hotel,
                      QStringLiteral("UPDATE tagihan SET Import = 'Y' WHERE ") + Waiting +
                          QStringLiteral(" AND paket = 'PACK'"),
                      {platform::sqlDate(r.auditDate)});
    platform::execSql(hotel, QStringLiteral("UPDATE posting SET tanggal = ?, jam = ? WHERE kode = 'EX'"),
                      {platform::sqlDate(r.windowDate), r.clock});
}

ExportResult refusal(ExportOutcome outcome, QStringList codes = {})
{
    ExportResult result;
    result.outcome = outcome;
    result.codes = std::move(codes);
    return result;
}

// The journal's sums: the cash in and out, and every other line's tax and
// service, exact: what the guest ledger carries.
Plan sumLines(const DateLines &lines)
{
    Plan p;
    for (const CashLine &l : lines.cash) {
        if (l.notagihan == CashOut)
            p.cashOut += l.total;
        else
            p.cashIn -= l.total;
    }
    for (const OtherLine &l : lines.other) {
        p.tax += l.tax;
        p.service += l.service;
        p.profitAndLossMoves = p.profitAndLossMoves || l.kas == QLatin1String("N");
    }
    p.profitAndLossMoves = p.profitAndLossMoves || !p.cashIn.isZero() || !p.cashOut.isZero();
    return p;
}

// Puts each department's posting account into the plan; returns the
// departments that are no posting code, each named once.
QStringList resolveDepartments(const QSqlDatabase &hotel, const DateLines &lines, Plan &p)
{
    QStringList unknown;
    for (const OtherLine &l : lines.other) {
        const QString dept = l.dept.trimmed().toUpper();
        if (p.posts.contains(dept) || unknown.contains(dept))
            continue;
        const std::optional<records::PostingCode> code = records::findPostingCode(hotel, l.dept.trimmed());
        if (code)
            p.posts.insert(dept, {code->perkiraan.trimmed(), code->deskripsi});
        else
            unknown << dept;
    }
    return unknown;
}

// The links the journal uses, in the order it uses them.
QStringList linkKinds(const DateLines &lines, const Plan &p)
{
    QStringList kinds;
    if (!lines.cash.isEmpty())
        kinds << QStringLiteral("kas");
    if (!p.cashOut.isZero())
        kinds << QStringLiteral("bya");
    if (!p.cashIn.isZero())
        kinds << QStringLiteral("pnd");
    if (!lines.other.isEmpty())
        kinds << QStringLiteral("tag");
    if (!p.tax.isZero())
        kinds << QStringLiteral("tax");
    if (!p.service.isZero())
        kinds << QStringLiteral("svc");
    return kinds;
}

// Puts each link the journal uses into the plan; returns the first kind
// that is not set up.
std::optional<QString> resolveLinks(const QSqlDatabase &hotel, const QStringList &kinds, Plan &p)
{
    const LinkAccounts links = readLinkAccounts(hotel);
    for (const QString &kind : kinds) {
        const LinkAccount &link = links.at(std::size_t(linkKindIndex(kind)));
        if (!isSet(link))
            return kind;
        p.links.insert(kind, {link.perkiraan.trimmed(), link.deskripsi});
    }
    return std::nullopt;
}

// Every account posted to, and the profit-and-loss account when it moves.
QStringList accountsUsed(const QSqlDatabase &acc, const QStringList &kinds, const DateLines &lines, Plan &p)
{
    QStringList accounts;
    const auto used = [&](const QString &code) {
        if (!accounts.contains(code, Qt::CaseInsensitive))
            accounts << code;
    };
    for (const QString &kind : kinds)
        if (kind != QLatin1String("kas") || !p.cashIn.isZero() || !p.cashOut.isZero())
            used(p.links.value(kind).perkiraan);
    for (const OtherLine &l : lines.other)
        used(p.posts.value(l.dept.trimmed().toUpper()).perkiraan);
    if (p.profitAndLossMoves) {
        const std::optional<QString> rl = profitAndLossAccount(acc);
        p.profitAccount = rl ? rl->trimmed() : QString();
        used(rl ? rl->trimmed() : QStringLiteral("rl"));
    }
    return accounts;
}

// The checks, which write nothing: every department a posting code, every
// link the journal uses set up, every account it posts to in coa. Fills the
// plan's targets; the refusal of the first check that fails.
std::optional<ExportResult> checkPlan(const QSqlDatabase &hotel, const QSqlDatabase &acc,
                                      const DateLines &lines, Plan &p)
{
    const QStringList unknown = resolveDepartments(hotel, lines, p);
    if (!unknown.isEmpty())
        return refusal(ExportOutcome::UnknownDept, unknown);
    const QStringList kinds = linkKinds(lines, p);
    if (const std::optional<QString> kind = resolveLinks(hotel, kinds, p))
        return refusal(ExportOutcome::MissingLink, QStringList{*kind});
    const QStringList accounts = accountsUsed(acc, kinds, lines, p);
    for (const QString &code : accounts)
        if (code.isEmpty() || !findAccount(acc, code))
            return refusal(ExportOutcome::MissingAccount, QStringList{code});
    return std::nullopt;
}

// The number the journal goes under: `number`, or the next one taken while
// the hotel's documents or the accounting file (a journal of another
// program, a receivable) already hold it.
QString freeJournalNumber(const QSqlDatabase &hotel, const QSqlDatabase &acc, const core::Actor &actor, QString number)
{
    for (int tries = 0; core::documentNumberTaken(hotel, acc, number); ++tries) {
        if (tries == 10000)
            throw platform::DbError(number, QStringLiteral("accounting::PostExportJournal"),
                                    QStringLiteral("every journal number of the month is taken"));
        number = core::TakeDocumentNumber(hotel, actor.id, core::DocPrefix::EX);
    }
    return number;
}

} // namespace

ExportResult PostExportJournal(const QSqlDatabase &hotel, const core::Actor &actor, const ExportJournalRequest &r,
                               const ExportSeams &seams)
{
    const AccountingFile file(r.accountingPath);
    if (!file.isOpen()) {
        if (file.busy())
            throw platform::DbError(r.accountingPath, QStringLiteral("accounting::PostExportJournal"),
                                    QStringLiteral("the accounting file is busy"), true);
        core::refuseUnreadableFile(file);
        return refusal(ExportOutcome::NoAccountingFile);
    }
    // A damaged file is refused before anything is written; documents an
    // earlier posting left pending go first.
    core::checkAccountingFile(file);
    const core::OutboxRun earlier = core::finishPendingDocuments(hotel, file);
    const QSqlDatabase acc = file.db();

    ExportResult result;
    core::AccountingDocument document;
    {
        // The hotel file's write lock from here to its commit: no other
        // workstation posts this date or takes this number meanwhile, and
        // the lines read are exactly those still unexported.
        platform::Transaction tx(hotel);
        QString number = core::TakeDocumentNumber(hotel, actor.id, core::DocPrefix::EX);
        const DateLines lines = readDateLines(hotel, r.auditDate);
        if (lines.cash.isEmpty() && lines.other.isEmpty()) {
            result = refusal(ExportOutcome::NoLines);
            result.outbox = earlier;
            return result;
        }
        Plan p = sumLines(lines);
        if (std::optional<ExportResult> refused = checkPlan(hotel, acc, lines, p)) {
            refused->outbox = earlier;
            return *refused;
        }
        number = freeJournalNumber(hotel, acc, actor, std::move(number));
        const JournalRows journal = buildJournal(r, number, p, lines);
        // Lines whose TOTAL is not their amount, tax and service would leave
        // a journal the accounting file cannot close: nothing is kept.
        if (journal.debet() != journal.kredit()) {
            result = refusal(ExportOutcome::Unbalanced);
            result.debet = journal.debet();
            result.kredit = journal.kredit();
            result.outbox = earlier;
            return result;
        }
        markExported(hotel, r, lines);
        document = {core::JournalDocument, number, QString(), r.auditDate, journal.debet(), journal.rows()};
        core::notePendingDocument(hotel, document);
        if (seams.beforeCommit)
            seams.beforeCommit();
        tx.commit();
        result.nomor = number;
    }
    result.outcome = ExportOutcome::Posted;
    // Saved: whatever fails from here leaves the journal waiting, said with
    // its cause, never an export reported as not saved.
    result.outbox = core::finishAfterPosting(hotel, file, earlier, {document});
    return result;
}

} // namespace accounting
