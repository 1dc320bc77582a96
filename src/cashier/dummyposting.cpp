#include "cashier/dummyposting.h"

#include "cashier/dummyfolio.h"
#include "cashier/receivable.h"

#include "core/docnumbers.h"
#include "core/twofiles.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "records/nightaudit.h"
#include "records/postingcodes.h"
#include "records/rowvalues.h"

#include <QSet>

#include <optional>
#include <vector>

namespace cashier {

using platform::Money;
using platform::Sql;

namespace {

const QString Yes = QStringLiteral("Y");

// The tagihanns columns that a folio line keeps, in order.
const QString LineColumns = QStringLiteral(
    "tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, TOTAL, saldo, cetak, kasir, jam, "
    "Import, eod, co, kas, piutang, paket");

struct WorkingLine {
    qint64 id = 0;
    QString nobill, dept, piutang, paket;
    Money jumlah, tax, service, total;
    records::PostingCode code;
};

using W = WorkingLine;

// The tagihanns columns a line is posted from, each with its member.
const records::detail::Column<W> WorkingColumns[] = {
    {"ID", &W::id},           {"nobill", &W::nobill}, {"dept", &W::dept},
    {"piutang", &W::piutang}, {"paket", &W::paket},   {"jumlah", &W::jumlah},
    {"tax", &W::tax},         {"service", &W::service}, {"TOTAL", &W::total},
};

std::vector<WorkingLine> unpostedLines(const QSqlDatabase &db)
{
    Sql q(db, QStringLiteral("SELECT ") +
                  records::detail::columnNames<W>(WorkingColumns).join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tagihanns WHERE posting IS NULL OR posting <> 'Y' ORDER BY ID"));
    q.exec();
    std::vector<WorkingLine> lines;
    while (q.next())
        lines.push_back(records::detail::recordOf<W>(q, WorkingColumns));
    return lines;
}

bool partnerExists(const QSqlDatabase &db, const QString &kode)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM travel WHERE kode = ?"), {kode});
}

bool hasReceivableLine(const QSqlDatabase &db)
{
    return platform::exists(db, QStringLiteral("SELECT 1 FROM tagihanns WHERE piutang = 'Y' AND "
                                               "(posting IS NULL OR posting <> 'Y')"));
}

} // namespace

DummyPosted PostDummyFolio(const QSqlDatabase &db, const core::Actor &actor, const DummyFolioPosting &p)
{
    DummyPosted result;
    // Receivable lines write the accounting file too. The file is attached
    // before the transaction begins (inside it, it could not be detached
    // again), so the lines are looked at first; the transaction reads them
    // again.
    std::optional<AccountingFile> accounting;
    if (hasReceivableLine(db)) {
        accounting.emplace(db, p.accountingFile);
        if (accounting->busy())
            throw platform::DbError(QString(), QStringLiteral("PostDummyFolio"),
                                    QStringLiteral("the accounting file is held by another workstation"), true);
    }
    // With the accounting file, its lock is waited for before the hotel's,
    // so other desks go on saving while the back office holds it.
    platform::Transaction tx(db, accounting ? platform::Transaction::Lock::Deferred
                                            : platform::Transaction::Lock::Immediate);
    if (accounting)
        accounting->takeWriteLocks();

    // Checks first: a refusal writes nothing.
    std::vector<WorkingLine> lines = unpostedLines(db);
    std::optional<Customer> customer;
    for (WorkingLine &l : lines) {
        const std::optional<records::PostingCode> code = records::findPostingCode(db, l.dept.trimmed());
        if (!code) {
            result.kode = l.dept.trimmed();
            return result;
        }
        l.code = *code;
        if (l.piutang != Yes || customer)
            continue;
        if (!accounting)
            throw platform::DbError(QString(), QStringLiteral("PostDummyFolio"),
                                    QStringLiteral("a receivable line was added meanwhile"));
        if (!accounting->isOpen()) {
            result.outcome = DummyPostOutcome::AccountingMissing;
            return result;
        }
        const Customer found = findReceivableCustomer(db, accounting->tables(), p.partnerCode);
        if (found.link != CustomerLink::Found) {
            result.outcome = DummyPostOutcome::PartnerNotLinked;
            return result;
        }
        customer = found;
    }

    // The balance a parked folio keeps is the one its lines store.
    const Money balance = dummyFolioBalance(db, p.folio);
    const QString folio = p.resumed ? p.folio.trimmed() : core::TakeDocumentNumber(db, actor.id, core::DocPrefix::TN);
    // The working lines keep the day they were added on; on the folio they
    // are today's movements, never a day the night audit closed meanwhile.
    const QDate tanggal = records::openPostingDate(db, platform::Clock::today());
    const bool close = p.mode == DummyPostMode::Close;
    if (close)
        platform::execSql(db, QStringLiteral("UPDATE tagihan SET co = 'Y' WHERE notagihan = ?"), {folio});

    // Packages whose components are among the lines: the components count.
    QSet<QString> broken;
    for (const WorkingLine &l : lines)
        if (l.nobill == records::PackageMark)
            broken.insert(l.paket);
    const bool partner = partnerExists(db, p.partnerCode.trimmed());

    std::vector<ReceivableRows> receivables;
    for (const WorkingLine &l : lines) {
        if (l.piutang == Yes) {
            ReceivableRows r;
            r.nomor = core::TakeDocumentNumber(db, actor.id, core::DocPrefix::EX);
            if (const std::optional<core::HalfPosting> half =
                    core::halfUnderNumber(db, accounting->tables(), r.nomor))
                core::refuseHalfPostings({*half}, QStringLiteral("PostDummyFolio"));
            r.customer = *customer;
            r.amount = -l.total;
            r.tanggal = tanggal;
            r.reference = QStringLiteral("Auto - FO");
            r.description = QStringLiteral(" Transaksi PTNS : ") + folio;
            r.detail = QStringLiteral(" PTNS a/n : ") + p.name;
            result.receivables << r.nomor;
            receivables.push_back(std::move(r));
        }
        QString columns = LineColumns;
        columns.replace(QStringLiteral("tanggal,"), QStringLiteral("?,"));
        columns.replace(QStringLiteral("notagihan"), QStringLiteral("?"));
        columns.replace(QStringLiteral(" co,"), QStringLiteral(" CASE WHEN ? = 'Y' THEN 'Y' ELSE co END,"));
        platform::execSql(db,
                          QStringLiteral("INSERT INTO tagihan (") + LineColumns + QStringLiteral(") SELECT ") +
                              columns + QStringLiteral(" FROM tagihanns WHERE ID = ?"),
                          {platform::sqlDate(tanggal), folio, close ? Yes : QStringLiteral("N"), l.id});
        const bool ownRowOfBrokenPackage = l.paket == records::PackageMark && broken.contains(l.nobill);
        if (ownRowOfBrokenPackage)
            continue;
        records::AddToAccumulators(db, l.code.kode, l.jumlah, l.tax, l.service);
        if (partner && l.code.kas == QLatin1String("N"))
            platform::execSql(db,
                              QStringLiteral("UPDATE travel SET today = today + ?, mtd = mtd + ?, ytd = ytd + ? "
                                             "WHERE kode = ?"),
                              {l.jumlah.toSql(), l.jumlah.toSql(), l.jumlah.toSql(), p.partnerCode.trimmed()});
    }
    if (partner)
        platform::requireExactSums(db, QStringLiteral("travel"),
                                   {QStringLiteral("today"), QStringLiteral("mtd"), QStringLiteral("ytd")},
                                   QStringLiteral("kode = ?"), {p.partnerCode.trimmed()});

    if (close)
        platform::execSql(db, QStringLiteral("DELETE FROM tagihanns_pd WHERE nomor = ?"), {folio});
    else
        SavePendingDummyFolio(db, p, folio, tanggal, balance);
    platform::execSql(db, QStringLiteral("DELETE FROM tagihanns"));

    if (!receivables.empty()) {
        writeReceivables(accounting->tables(), receivables);
        for (const ReceivableRows &r : receivables)
            core::recordAccountingDocument(db, core::ReceivableDocument, r.nomor, folio, r.tanggal, r.amount);
    }
    tx.commit();
    if (!partner && !p.partnerCode.trimmed().isEmpty() && p.partnerCode.trimmed() != QLatin1String("-"))
        for (const WorkingLine &l : lines)
            if (l.code.kas == QLatin1String("N")) {
                result.skippedPartner = p.partnerCode.trimmed();
                break;
            }
    result.outcome = DummyPostOutcome::Posted;
    result.folio = folio;
    return result;
}

void SavePendingDummyFolio(const QSqlDatabase &db, const DummyFolioPosting &p, const QString &folio,
                           const QDate &tanggal, Money balance)
{
    if (p.resumed) {
        Sql q(db, QStringLiteral("UPDATE tagihanns_pd SET balance = ? WHERE nomor = ?"));
        q.bind(balance.toSql()).bind(folio).exec();
        if (q.rowsAffected() > 0)
            return;
    }
    platform::execSql(db,
                      QStringLiteral("INSERT INTO tagihanns_pd (nomor, tanggal, kode_travel, nama_travel, nama, "
                                     "keterangan, balance) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {folio, platform::sqlDate(tanggal), p.partnerCode, p.partnerName, p.name, p.remark,
                       balance.toSql()});
}

PendingListCheck checkPendingList(const QSqlDatabase &db, Money balance)
{
    if (!platform::exists(db, QStringLiteral("SELECT 1 FROM tagihanns_pd")))
        return PendingListCheck::NoParkedFolio;
    if (!balance.isZero() || platform::exists(db, QStringLiteral("SELECT 1 FROM tagihanns")))
        return PendingListCheck::InProgress;
    return PendingListCheck::Open;
}

platform::Rows parkedDummyFolios(const QSqlDatabase &db)
{
    return platform::queryRows(db, QStringLiteral("SELECT nomor, tanggal, kode_travel, nama_travel, nama, keterangan, "
                                                  "balance FROM tagihanns_pd ORDER BY tanggal, nomor"));
}

ResumeOutcome LoadPendingDummyFolioLines(const QSqlDatabase &db, const QString &folio)
{
    platform::Transaction tx(db);
    if (platform::exists(db, QStringLiteral("SELECT 1 FROM tagihanns")))
        return ResumeOutcome::InProgress;
    Sql q(db, QStringLiteral("INSERT INTO tagihanns (") + LineColumns + QStringLiteral(", posting) SELECT ") +
                  LineColumns + QStringLiteral(", 'Y' FROM tagihan WHERE notagihan = ? ORDER BY ID"));
    q.bind(folio.trimmed()).exec();
    const int copied = q.rowsAffected();
    tx.commit();
    return copied > 0 ? ResumeOutcome::Resumed : ResumeOutcome::NoLines;
}

} // namespace cashier
