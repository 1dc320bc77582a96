#include "accounting/exportjournal.h"

#include "accounting/accountingfile.h"
#include "accounting/backofficelink.h"
#include "core/attachedfile.h"
#include "core/docnumbers.h"
#include "core/twofiles.h"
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
};

bool journalExists(const core::FileTables &acc, const QString &nomor)
{
    Sql q(acc.db, QStringLiteral("SELECT 1 FROM ") + acc.table("hjurnal") + QStringLiteral(" WHERE nomor = ? UNION ALL "
                                                                                      "SELECT 1 FROM ") +
                      acc.table("djurnal") + QStringLiteral(" WHERE nomor = ? LIMIT 1"));
    q.bind(nomor).bind(nomor).exec();
    return q.next();
}

// The journal's debits and credits as written.
std::pair<Money, Money> journalSums(const core::FileTables &acc, const QString &nomor)
{
    Sql q(acc.db, QStringLiteral("SELECT COALESCE(SUM(debet), 0), COALESCE(SUM(kredit), 0) FROM ") +
                      acc.table("djurnal") + QStringLiteral(" WHERE nomor = ?"));
    q.bind(nomor).exec();
    q.next();
    return {Money::fromSql(q.value(0)), Money::fromSql(q.value(1))};
}

void move(JournalWriter &acc, const Target &t, Money debet1, Money kredit1, Money saldo1)
{
    if (!acc.moveAccount(t.perkiraan, debet1, kredit1, saldo1))
        throw platform::DbError(QStringLiteral("UPDATE coa"), QStringLiteral("accounting::move"),
                                QStringLiteral("the account is gone: ") + t.perkiraan);
}

void moveProfit(JournalWriter &acc, Money amount)
{
    if (!acc.moveProfitAndLoss(amount))
        throw platform::DbError(QStringLiteral("UPDATE coa"), QStringLiteral("accounting::moveProfit"),
                                QStringLiteral("the profit-and-loss account is gone"));
}

void writeJournal(const core::FileTables &file, const ExportJournalRequest &r, const QString &nomor, const Plan &p,
                  const DateLines &lines)
{
    addJournalHeader(file, {nomor, r.windowDate, NoRef, r.description, Status});
    // One statement of each kind for every line of the date.
    JournalWriter acc(file);
    const auto line = [&](const Target &t, Money debet, Money kredit) {
        return JournalLine{nomor, r.windowDate, t.perkiraan, t.deskripsi, debet, kredit};
    };
    const Target kas = p.links.value(QStringLiteral("kas"));
    if (!p.cashIn.isZero()) {
        acc.addLine(line(kas, p.cashIn, Money()));
        move(acc, kas, p.cashIn, Money(), p.cashIn);
    }
    if (!p.cashOut.isZero()) {
        acc.addLine(line(kas, Money(), p.cashOut));
        move(acc, kas, Money(), p.cashOut, -p.cashOut);
        const Target bya = p.links.value(QStringLiteral("bya"));
        acc.addLine(line(bya, p.cashOut, Money()));
        move(acc, bya, p.cashOut, Money(), p.cashOut);
        moveProfit(acc, -p.cashOut);
    }
    if (!p.cashIn.isZero()) {
        const Target pnd = p.links.value(QStringLiteral("pnd"));
        acc.addLine(line(pnd, Money(), p.cashIn));
        move(acc, pnd, Money(), p.cashIn, p.cashIn);
        moveProfit(acc, p.cashIn);
    }
    const Target tag = p.links.value(QStringLiteral("tag"));
    for (const OtherLine &l : lines.other) {
        const Target post = p.posts.value(l.dept.trimmed().toUpper());
        if (l.jumlah > Money())
            acc.addInto(line(post, Money(), Money()), Side::Kredit, l.jumlah);
        else
            acc.addInto(line(post, Money(), Money()), Side::Debet, -l.jumlah);
        move(acc, post, Money(), l.jumlah, l.jumlah);
        if (l.kas == QLatin1String("N"))
            moveProfit(acc, l.jumlah);
        acc.addInto(line(tag, Money(), Money()), Side::Debet, l.total);
        move(acc, tag, l.total, Money(), l.total);
    }
    if (!p.tax.isZero()) {
        const Target tax = p.links.value(QStringLiteral("tax"));
        acc.addLine(line(tax, Money(), p.tax));
        move(acc, tax, Money(), p.tax, -p.tax);
    }
    if (!p.service.isZero()) {
        const Target svc = p.links.value(QStringLiteral("svc"));
        acc.addLine(line(svc, Money(), p.service));
        move(acc, svc, Money(), p.service, -p.service);
    }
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

// Lines marked exported whose journal the accounting file lacks are a
// posting cut in half: say so, rather than that nothing waits.
void refuseHalfExport(const QSqlDatabase &hotel, const core::FileTables &acc, const QDate &auditDate)
{
    const QList<core::HalfPosting> missing = core::journalsMissingFor(hotel, acc, auditDate);
    if (!missing.isEmpty())
        core::refuseHalfPostings(missing, QStringLiteral("accounting::PostExportJournal"));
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
QStringList accountsUsed(const core::FileTables &acc, const QStringList &kinds, const DateLines &lines,
                         const Plan &p)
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
        used(rl ? rl->trimmed() : QStringLiteral("rl"));
    }
    return accounts;
}

// The checks, which write nothing: every department a posting code, every
// link the journal uses set up, every account it posts to in coa. Fills the
// plan's targets; the refusal of the first check that fails.
std::optional<ExportResult> checkPlan(const QSqlDatabase &hotel, const core::FileTables &acc,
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
// the accounting file already holds a journal of another program under it.
// A journal of this program under the number that the hotel's evidence does
// not name is an earlier export cut in half: its lines would be journalled
// twice, so it is refused.
QString freeJournalNumber(const QSqlDatabase &hotel, const core::FileTables &acc, const core::Actor &actor,
                          QString number)
{
    if (const std::optional<core::HalfPosting> half = core::halfUnderNumber(hotel, acc, number))
        core::refuseHalfPostings({*half}, QStringLiteral("accounting::PostExportJournal"));
    for (int tries = 0; journalExists(acc, number); ++tries) {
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
    // Attached to the hotel connection, the accounting file commits with it:
    // the journal and the Import 'Y' of the lines it holds are one write.
    const core::AttachedFile file(hotel, r.accountingPath, QStringLiteral("acc"),
                                  {QStringLiteral("coa"), QStringLiteral("hjurnal"), QStringLiteral("djurnal"),
                                   QStringLiteral("penghubung")});
    if (!file.isOpen()) {
        if (file.busy())
            throw platform::DbError(r.accountingPath, QStringLiteral("accounting::PostExportJournal"),
                                QStringLiteral("the accounting file is busy"), true);
        return refusal(ExportOutcome::NoAccountingFile);
    }
    const core::FileTables acc = file.tables();

    // The write lock of both files from here to the end: no other
    // workstation posts this date or takes this number meanwhile, and the
    // lines read are exactly those still unexported.
    // The accounting file's lock is waited for first, holding none of the
    // hotel file's meanwhile, so other desks go on saving.
    platform::Transaction tx(hotel, platform::Transaction::Lock::Deferred);
    file.takeWriteLocks();
    QString number = core::TakeDocumentNumber(hotel, actor.id, core::DocPrefix::EX);
    const DateLines lines = readDateLines(hotel, r.auditDate);
    if (lines.cash.isEmpty() && lines.other.isEmpty()) {
        refuseHalfExport(hotel, acc, r.auditDate);
        return refusal(ExportOutcome::NoLines);
    }
    Plan p = sumLines(lines);
    if (std::optional<ExportResult> refused = checkPlan(hotel, acc, lines, p))
        return *refused;

    number = freeJournalNumber(hotel, acc, actor, std::move(number));
    writeJournal(acc, r, number, p, lines);
    // Lines whose TOTAL is not their amount, tax and service would leave a
    // journal the accounting file cannot close: nothing is kept.
    const auto [debet, kredit] = journalSums(acc, number);
    if (debet != kredit) {
        ExportResult result = refusal(ExportOutcome::Unbalanced);
        result.debet = debet;
        result.kredit = kredit;
        return result;
    }
    markExported(hotel, r, lines);
    core::recordAccountingDocument(hotel, core::JournalDocument, number, QString(), r.auditDate, debet);
    if (seams.beforeCommit)
        seams.beforeCommit();
    tx.commit();
    ExportResult result;
    result.nomor = number;
    result.outcome = ExportOutcome::Posted;
    return result;
}

} // namespace accounting
