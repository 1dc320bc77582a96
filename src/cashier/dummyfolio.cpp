/*
 * Keeps the lines of a dummy folio in the work table tagihanns and carries its running balance
 * from line to line. An amount is first split into net, tax and service by the flags of its
 * posting code; the result comes back in a DummyLine, which is stored only if the code still has
 * those flags. The new line's balance builds on the newest stored line, or on the parked balance
 * when there is none. A package adds component rows that the grid and the balance pass over by
 * their PackageMark.
 */
#include "cashier/dummyfolio.h"

#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/moneyceiling.h"
#include "records/amountwords.h"
#include "records/foliolines.h"
#include "records/nightaudit.h"
#include "records/packagebreakdown.h"
#include "records/postingcodes.h"

namespace cashier {

using platform::Money;
using platform::Sql;

namespace {

// The placeholders are positional: the binds in insert() must follow this column order exactly.
const QString InsertLine = QStringLiteral(
    "INSERT INTO tagihanns (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, "
    "TOTAL, saldo, cetak, kasir, jam, Import, eod, co, kas, piutang, paket, posting) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// What differs between a package line and its components; folio, stay, cashier and time come from
// the shared DummyLine.
struct Row {
    QString nobill, dept, keterangan;
    records::LineAmounts amounts;
    Money saldo;
    QString paket;
};

// Components are written with the package's own code, so they carry its kas and piutang rather
// than those of their accounts.
void insert(const QSqlDatabase &db, const DummyLine &line, const QDate &tanggal, const records::PostingCode &code,
            const Row &row)
{
    const QString no = records::FlagNo;
    Sql q(db, InsertLine);
    q.bind(platform::sqlDate(tanggal))
        .bind(row.nobill)
        .bind(line.notagihan)
        .bind(line.notamu)
        .bind(row.dept)
        .bind(row.keterangan)
        .bind(row.amounts.net.toSql())
        .bind(row.amounts.tax.toSql())
        .bind(row.amounts.service.toSql())
        .bind(row.amounts.total.toSql())
        .bind(row.saldo.toSql())
        .bind(no)
        .bind(line.kasir)
        .bind(platform::sqlTime(line.jam))
        .bind(no)
        .bind(no)
        .bind(no)
        .bind(code.kas)
        .bind(code.piutang)
        .bind(row.paket)
        .bind(no)
        .exec();
}

} // namespace

QStringList dummyFolioCodes(const QSqlDatabase &db)
{
    Sql q(db, QStringLiteral("SELECT kode FROM pos WHERE aktif = ? ORDER BY kode"));
    q.bind(QStringLiteral("Y")).exec();
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// No folio filter: the lines of every folio go, and dummyFolioBalance then falls back to the
// parked balance or zero.
void emptyDummyFolio(const QSqlDatabase &db)
{
    Sql(db, QStringLiteral("DELETE FROM tagihanns")).exec();
}

platform::Rows dummyFolioGridRows(const QSqlDatabase &db)
{
    Sql q(db, QStringLiteral("SELECT ID, tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, "
                             "service, TOTAL, saldo, cetak, kasir, jam, Import, eod, co, kas, piutang, paket, "
                             "posting FROM tagihanns WHERE nobill <> ? ORDER BY ID DESC"));
    q.bind(records::PackageMark).exec();
    return platform::readRows(q);
}

DummyAmountEnter dummyAmountEnter(const QSqlDatabase &db, const QString &kode, const QString &amountText,
                                  std::optional<Money> held)
{
    DummyAmountEnter result;
    // A held amount wins over the text, which is then not parsed at all.
    const std::optional<Money> typed = held ? held : records::parseAmountBox(amountText);
    if (!typed)
        return result;
    // Set before the zero check, so a typed zero still returns its words although the outcome
    // stays NoAmount.
    result.words = records::konversi1(*typed);
    if (typed->isZero())
        return result;
    const std::optional<records::PostingCode> code = records::findPostingCode(db, kode.trimmed());
    if (!code) {
        result.outcome = DummyAmountOutcome::NoCode;
        return result;
    }
    result.outcome = DummyAmountOutcome::Accepted;
    result.boxes = records::folioSplitBoxes(*code, *typed);
    result.flags = records::PostingCodeFlags::of(*code);
    // A package's fixed tax and service go on top of the typed amount: 100,000 with ntax 10,000
    // and nservice 5,000 totals 115,000.
    if (code->isPackage())
        result.line = {*typed, code->ntax, code->nservice, *typed + code->ntax + code->nservice};
    else
        result.line = records::SplitAmount(records::TaxFlags::of(*code), *typed);
    return result;
}

// Component rows must be left out: they are inserted after their package line, so they have higher
// IDs, and their saldo is never set. Counting them would lose the balance after each package.
Money dummyFolioBalance(const QSqlDatabase &db, const QString &folio)
{
    const QString number = folio.trimmed();
    const QVariant newest = platform::scalarSql(
        db,
        QStringLiteral("SELECT saldo FROM tagihanns WHERE ID = (SELECT MAX(ID) FROM tagihanns "
                       "WHERE notagihan = ? AND nobill <> ?)"),
        {number, records::PackageMark});
    if (newest.isValid())
        return Money::fromSql(newest);
    const QVariant parked =
        platform::scalarSql(db, QStringLiteral("SELECT balance FROM tagihanns_pd WHERE nomor = ?"), {number});
    return parked.isValid() ? Money::fromSql(parked) : Money();
}

DummyAdded addDummyFolioLine(const QSqlDatabase &db, const DummyLine &line)
{
    DummyAdded added;
    if (line.kode.trimmed() == records::AdvanceDepositCode) {
        added.outcome = DummyAddOutcome::AdvanceDeposit;
        return added;
    }
    // Checked before the transaction opens, so an amount too large touches no table.
    platform::requireWithinCeiling({line.entered.net, line.entered.tax, line.entered.service});
    platform::Transaction tx(db);
    const std::optional<records::PostingCode> code = records::findPostingCode(db, line.kode.trimmed());
    // Filled in ahead of the checks so that NoCode, the default outcome, and CodeChanged both name
    // the code; cleared once they pass.
    added.kode = line.kode.trimmed();
    if (!code)
        return added;
    // Without flags from an Enter the comparison is skipped.
    if (line.flags && records::PostingCodeFlags::of(*code) != *line.flags) {
        added.outcome = DummyAddOutcome::CodeChanged;
        return added;
    }
    added.kode.clear();
    std::optional<records::PackageBreakdown> breakdown;
    if (code->isPackage()) {
        breakdown = records::breakDownPackage(db, *code, line.entered.net);
        if (breakdown->outcome == records::PackageBreakdownOutcome::MissingCode) {
            added.outcome = DummyAddOutcome::ComponentGone;
            added.kode = breakdown->kode;
            return added;
        }
        if (breakdown->outcome != records::PackageBreakdownOutcome::Balanced) {
            added.outcome = DummyAddOutcome::PackageUnbalanced;
            return added;
        }
    }
    // Taken after the last refusal, so a refused line uses up no number. The balance must likewise
    // be read before the insert, or the new line would count as the newest.
    const QString nobill = core::TakeDocumentNumber(db, line.kasir, core::DocPrefix::NS);
    const Money balance = dummyFolioBalance(db, line.notagihan);
    const QDate tanggal = records::openPostingDate(db, platform::Clock::today());

    Row own;
    own.nobill = nobill;
    own.dept = line.dept;
    own.keterangan = line.keterangan;
    own.amounts = breakdown ? breakdown->package : records::SignLine(code->jenis, line.entered);
    // The total already has its sign: a balance of 500,000 and a total of -115,000 give 385,000.
    own.saldo = balance + own.amounts.total;
    own.paket = code->isPackage() ? records::PackageMark : QString();
    insert(db, line, tanggal, *code, own);

    if (breakdown) {
        for (const records::PackageComponentLine &c : breakdown->components) {
            Row part;
            // The marks are crossed: the package line has its NS number in nobill and PackageMark
            // in paket, a component the reverse, which ties it to its package.
            part.nobill = records::PackageMark;
            part.dept = c.component.kode;
            part.keterangan = line.notagihan + QLatin1Char(' ') + c.component.keterangan;
            part.amounts = c.amounts;
            part.paket = nobill;
            insert(db, line, tanggal, *code, part);
        }
    }
    tx.commit();
    added.outcome = DummyAddOutcome::Added;
    added.nobill = nobill;
    added.balance = own.saldo;
    return added;
}

} // namespace cashier
