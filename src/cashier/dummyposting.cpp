#include "cashier/dummyposting.h"

#include "cashier/dummyfolio.h"
#include "cashier/receivable.h"

#include "core/accountingoutbox.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "records/nightaudit.h"
#include "records/postingcodes.h"
#include "records/rowvalues.h"

#include <QSet>

#include <optional>
#include <tuple>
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

// Receivable lines write the accounting file too: it is opened and
// checked before the transaction, so the lines are looked at first; the
// transaction reads them again.
void openForReceivables(const QSqlDatabase &db, const QString &path, std::optional<AccountingFile> &accounting)
{
    if (!hasReceivableLine(db))
        return;
    accounting.emplace(path);
    if (accounting->busy())
        throw platform::DbError(QString(), QStringLiteral("PostDummyFolio"),
                                QStringLiteral("the accounting file is held by another workstation"), true);
    core::refuseUnreadableFile(*accounting);
    if (accounting->isOpen())
        core::checkAccountingFile(*accounting);
}

DummyPosted refusal(DummyPostOutcome outcome, const QString &kode = QString())
{
    DummyPosted result;
    result.outcome = outcome;
    result.kode = kode;
    return result;
}

// The checks, which write nothing: each line's code in pos (kept on the
// line), and for the first receivable line the partner's customer in the
// accounting file (kept in `customer`). The refusal of the first that fails.
std::optional<DummyPosted> checkLines(const QSqlDatabase &db, const AccountingFile *accounting,
                                      const QString &partnerCode, std::vector<WorkingLine> &lines,
                                      std::optional<Customer> &customer)
{
    for (WorkingLine &l : lines) {
        const std::optional<records::PostingCode> code = records::findPostingCode(db, l.dept.trimmed());
        if (!code)
            return refusal(DummyPostOutcome::Refused, l.dept.trimmed());
        l.code = *code;
        if (l.piutang != Yes || customer)
            continue;
        if (!accounting)
            throw platform::DbError(QString(), QStringLiteral("PostDummyFolio"),
                                    QStringLiteral("a receivable line was added meanwhile"));
        if (!accounting->isOpen())
            return refusal(DummyPostOutcome::AccountingMissing);
        const Customer found = findReceivableCustomer(db, accounting->db(), partnerCode);
        if (found.link != CustomerLink::Found)
            return refusal(DummyPostOutcome::PartnerNotLinked);
        customer = found;
    }
    return std::nullopt;
}

// What another desk's close or park of a resumed folio changes: its parked
// row (gone after a close) and its lines (a park adds them, even when the
// balance comes out the same).
auto editedColumns(const ParkedDummyFolio &f)
{
    return std::tie(f.tanggal, f.kode_travel, f.nama_travel, f.nama, f.keterangan, f.balance, f.newestLine);
}

using P = ParkedDummyFolio;

// tagihanns_pd's columns in the table's own order, each with its member.
const records::detail::Column<P> ParkedColumns[] = {
    {"nomor", &P::nomor},           {"tanggal", &P::tanggal}, {"kode_travel", &P::kode_travel},
    {"nama_travel", &P::nama_travel}, {"nama", &P::nama},     {"keterangan", &P::keterangan},
    {"balance", &P::balance},
};

// Where the lines go: the folio's number, the day they are stored with, and
// whether the folio closes.
struct FolioTarget {
    QString folio;
    QDate tanggal;
    bool close = false;
};

// Packages whose components are among the lines: the components count.
QSet<QString> brokenPackages(const std::vector<WorkingLine> &lines)
{
    QSet<QString> broken;
    for (const WorkingLine &l : lines)
        if (l.nobill == records::PackageMark)
            broken.insert(l.paket);
    return broken;
}

// A receivable line's receivable, under an EX number taken now.
ReceivableRows receivableOf(const QSqlDatabase &db, const core::Actor &actor, const QSqlDatabase &accounting,
                            const Customer &customer, const WorkingLine &l, const FolioTarget &t,
                            const QString &name)
{
    ReceivableRows r;
    r.nomor = takeReceivableNumber(db, accounting, actor.id);
    r.customer = customer;
    r.amount = -l.total;
    r.tanggal = t.tanggal;
    r.reference = QStringLiteral("Auto - FO");
    r.description = QStringLiteral(" Transaksi PTNS : ") + t.folio;
    r.detail = ReceivableNameMark + name;
    return r;
}

// The working line as a tagihan row of the folio, dated the target's day.
void copyToFolio(const QSqlDatabase &db, const WorkingLine &l, const FolioTarget &t)
{
    QString columns = LineColumns;
    columns.replace(QStringLiteral("tanggal,"), QStringLiteral("?,"));
    columns.replace(QStringLiteral("notagihan"), QStringLiteral("?"));
    columns.replace(QStringLiteral(" co,"), QStringLiteral(" CASE WHEN ? = 'Y' THEN 'Y' ELSE co END,"));
    platform::execSql(db,
                      QStringLiteral("INSERT INTO tagihan (") + LineColumns + QStringLiteral(") SELECT ") + columns +
                          QStringLiteral(" FROM tagihanns WHERE ID = ?"),
                      {platform::sqlDate(t.tanggal), t.folio, t.close ? Yes : QStringLiteral("N"), l.id});
}

// The line's code's counters, and for a kas 'N' code the partner's when it
// has a row (`partnerCode` empty when not).
void raiseFigures(const QSqlDatabase &db, const WorkingLine &l, const QString &partnerCode)
{
    records::AddToAccumulators(db, l.code.kode, l.jumlah, l.tax, l.service);
    if (!partnerCode.isEmpty() && l.code.kas == QLatin1String("N"))
        platform::execSql(db,
                          QStringLiteral("UPDATE travel SET today = today + ?, mtd = mtd + ?, ytd = ytd + ? "
                                         "WHERE kode = ?"),
                          {l.jumlah.toSql(), l.jumlah.toSql(), l.jumlah.toSql(), partnerCode});
}

// Posts each line to the folio with its figures (a package with component
// lines raises nothing: its components raise theirs); returns the
// receivables of the receivable lines, in line order.
std::vector<ReceivableRows> postLines(const QSqlDatabase &db, const core::Actor &actor, const DummyFolioPosting &p,
                                      const std::vector<WorkingLine> &lines, const AccountingFile *accounting,
                                      const std::optional<Customer> &customer, const FolioTarget &t, bool partner)
{
    const QSet<QString> broken = brokenPackages(lines);
    const QString partnerCode = partner ? p.partnerCode.trimmed() : QString();
    std::vector<ReceivableRows> receivables;
    for (const WorkingLine &l : lines) {
        if (l.piutang == Yes)
            receivables.push_back(receivableOf(db, actor, accounting->db(), *customer, l, t, p.name));
        copyToFolio(db, l, t);
        const bool ownRowOfBrokenPackage = l.paket == records::PackageMark && broken.contains(l.nobill);
        if (!ownRowOfBrokenPackage)
            raiseFigures(db, l, partnerCode);
    }
    if (partner)
        platform::requireExactSums(db, QStringLiteral("travel"),
                                   {QStringLiteral("today"), QStringLiteral("mtd"), QStringLiteral("ytd")},
                                   QStringLiteral("kode = ?"), {partnerCode});
    return receivables;
}

// Close deletes a resumed folio's parked row, Park writes it; both empty
// the working lines.
void closeOrPark(const QSqlDatabase &db, const DummyFolioPosting &p, const FolioTarget &t, Money balance)
{
    if (t.close)
        platform::execSql(db, QStringLiteral("DELETE FROM tagihanns_pd WHERE nomor = ?"), {t.folio});
    else
        SavePendingDummyFolio(db, p, t.folio, t.tanggal, balance);
    platform::execSql(db, QStringLiteral("DELETE FROM tagihanns"));
}

// The partner named when its figures were left out: it has a code, no
// travel row, and a kas 'N' line would have raised it.
QString skippedPartnerOf(const DummyFolioPosting &p, bool partner, const std::vector<WorkingLine> &lines)
{
    const QString code = p.partnerCode.trimmed();
    if (partner || code.isEmpty() || code == QLatin1String("-"))
        return QString();
    for (const WorkingLine &l : lines)
        if (l.code.kas == QLatin1String("N"))
            return code;
    return QString();
}

} // namespace

DummyPosted PostDummyFolio(const QSqlDatabase &db, const core::Actor &actor, const DummyFolioPosting &p)
{
    std::optional<AccountingFile> accounting;
    openForReceivables(db, p.accountingFile, accounting);
    const AccountingFile *file = accounting ? &*accounting : nullptr;
    core::OutboxRun earlier;
    if (file && file->isOpen())
        earlier = core::finishPendingDocuments(db, *file);
    platform::Transaction tx(db);

    // Checks first: a refusal writes nothing. A resumed folio that another
    // desk closed or parked meanwhile is no longer the one the window shows.
    if (p.resumed)
        platform::requireAsLoaded(findParkedDummyFolio(db, p.resumed->nomor), *p.resumed, editedColumns,
                                  "parked dummy folio");
    std::vector<WorkingLine> lines = unpostedLines(db);
    std::optional<Customer> customer;
    if (std::optional<DummyPosted> refused = checkLines(db, file, p.partnerCode, lines, customer))
        return *refused;

    // The balance a parked folio keeps is the one its lines store.
    const Money balance = dummyFolioBalance(db, p.folio);
    FolioTarget t;
    t.folio = p.resumed ? p.resumed->nomor.trimmed() : core::TakeDocumentNumber(db, actor.id, core::DocPrefix::TN);
    // The working lines keep the day they were added on; on the folio they
    // are today's movements, never a day the night audit closed meanwhile.
    t.tanggal = records::openPostingDate(db, platform::Clock::today());
    t.close = p.mode == DummyPostMode::Close;
    if (t.close)
        platform::execSql(db, QStringLiteral("UPDATE tagihan SET co = 'Y' WHERE notagihan = ?"), {t.folio});

    const bool partner = partnerExists(db, p.partnerCode.trimmed());
    const std::vector<ReceivableRows> receivables = postLines(db, actor, p, lines, file, customer, t, partner);
    closeOrPark(db, p, t, balance);
    // The receivables go with the folio lines as pending documents; they
    // are written into the accounting file once the lines are saved.
    QList<core::AccountingDocument> documents;
    for (const ReceivableRows &r : receivables) {
        documents << receivableDocument(r, t.folio);
        core::notePendingDocument(db, documents.last());
    }
    tx.commit();
    // Saved: whatever fails from here leaves the receivables waiting, said
    // with their cause, never a posting reported as not saved.

    DummyPosted result = refusal(DummyPostOutcome::Posted);
    result.outbox = earlier;
    result.skippedPartner = skippedPartnerOf(p, partner, lines);
    result.folio = t.folio;
    for (const ReceivableRows &r : receivables)
        result.receivables << r.nomor;
    if (!receivables.empty())
        result.outbox = core::finishAfterPosting(db, *file, earlier, documents);
    return result;
}

void SavePendingDummyFolio(const QSqlDatabase &db, const DummyFolioPosting &p, const QString &folio,
                           const QDate &tanggal, Money balance)
{
    if (p.resumed) {
        Sql q(db, QStringLiteral("UPDATE tagihanns_pd SET balance = ? WHERE nomor = ?"));
        q.bind(balance.toSql()).bind(folio).exec();
        if (q.rowsAffected() < 1)
            throw platform::ChangedElsewhere("parked dummy folio");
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
    return platform::queryRows(db, QStringLiteral("SELECT ") +
                                       records::detail::columnNames<P>(ParkedColumns).join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM tagihanns_pd ORDER BY tanggal, nomor"));
}

std::optional<ParkedDummyFolio> findParkedDummyFolio(const QSqlDatabase &db, const QString &nomor)
{
    const QString number = nomor.trimmed();
    Sql q(db, QStringLiteral("SELECT ") + records::detail::columnNames<P>(ParkedColumns).join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tagihanns_pd WHERE nomor = ?"));
    q.bind(number).exec();
    if (!q.next())
        return std::nullopt;
    ParkedDummyFolio parked = records::detail::recordOf<P>(q, ParkedColumns);
    parked.newestLine = platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM tagihan "
                                                               "WHERE notagihan = ?"),
                                            {number})
                            .toLongLong();
    return parked;
}

ResumedDummyFolio LoadPendingDummyFolioLines(const QSqlDatabase &db, const QString &folio)
{
    ResumedDummyFolio resumed;
    platform::Transaction tx(db);
    if (platform::exists(db, QStringLiteral("SELECT 1 FROM tagihanns"))) {
        resumed.outcome = ResumeOutcome::InProgress;
        return resumed;
    }
    const std::optional<ParkedDummyFolio> parked = findParkedDummyFolio(db, folio);
    if (!parked)
        return resumed;
    resumed.parked = *parked;
    Sql q(db, QStringLiteral("INSERT INTO tagihanns (") + LineColumns + QStringLiteral(", posting) SELECT ") +
                  LineColumns + QStringLiteral(", 'Y' FROM tagihan WHERE notagihan = ? ORDER BY ID"));
    q.bind(parked->nomor).exec();
    const int copied = q.rowsAffected();
    tx.commit();
    resumed.outcome = copied > 0 ? ResumeOutcome::Resumed : ResumeOutcome::NoLines;
    return resumed;
}

} // namespace cashier
