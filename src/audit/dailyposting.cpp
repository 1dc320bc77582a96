#include "audit/dailyposting.h"

#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/texts.h"
#include "records/foliolines.h"
#include "records/postingcodes.h"
#include "records/stays.h"

#include <QHash>

#include <optional>

namespace audit {

using platform::Money;
using platform::Sql;
using records::DailyCharge;

namespace {

const QString &DailyColumns = records::dailyChargeColumnList();

// Every in-house daily row, by folio then ID.
const QString SelectInHouseRows = QStringLiteral("SELECT ") + DailyColumns +
                                  QStringLiteral(" FROM tagihanharian WHERE Status = ? ORDER BY notagihan, ID");

// The in-house components of one package line, by ID. The sort key is
// written +ID so the planner finds the rows by an index and sorts the
// few, never walking every daily row in ID order to spare the sort.
const QString SelectComponents = QStringLiteral("SELECT ") + DailyColumns +
                                 QStringLiteral(" FROM tagihanharian WHERE Status = ? AND paket = ? ORDER BY +ID");

// The in-house components of a package line that belong to a package account.
const QString SelectAccountComponents =
    QStringLiteral("SELECT ") + DailyColumns +
    QStringLiteral(" FROM tagihanharian WHERE KodePak = ? AND Status = ? AND paket = ? ORDER BY +ID");

const QString StayColumns = QStringLiteral("id, notamu, notagihan, nokamar, segmen, idtravel, tagihke, tagihtamu");

const QString SelectInHouseStayByFolio = QStringLiteral("SELECT ") + StayColumns +
                                         QStringLiteral(" FROM tamu WHERE status = ? AND notagihan = ? ORDER BY id");

// The first in-house stay (room order) that has in-house daily rows and
// whose charge-to folio is no in-house stay's.
const QString SelectWrongChargeTo = QStringLiteral(
    "SELECT t.nokamar FROM tamu t WHERE t.status = ? "
    "AND EXISTS (SELECT 1 FROM tagihanharian h WHERE h.Status = ? AND h.notagihan = t.notagihan) "
    "AND NOT EXISTS (SELECT 1 FROM tamu c WHERE c.status = ? AND c.notagihan = t.tagihke) "
    "ORDER BY t.nokamar, t.id");

const QString SelectBalance = QStringLiteral("SELECT totaltagihan FROM tamu WHERE id = ?");
const QString RaiseBalance =
    QStringLiteral("UPDATE tamu SET totaltagihan = COALESCE(totaltagihan, 0) + ? WHERE id = ?");
const QString DeleteDailyRow = QStringLiteral("DELETE FROM tagihanharian WHERE ID = ?");

// Segment and partner figures: the amount to the three amount figures, the
// count (0 or 1) to the three counts.
const QString AddSegmentFigures = QStringLiteral(
    "UPDATE segmen SET today = today + ?, mtd = mtd + ?, ytd = ytd + ?, "
    "ntoday = ntoday + ?, nmtd = nmtd + ?, nytd = nytd + ? "
    "WHERE id = (SELECT MIN(id) FROM segmen WHERE kode = ?)");
const QString AddPartnerFigures = QStringLiteral(
    "UPDATE travel SET today = today + ?, mtd = mtd + ?, ytd = ytd + ?, "
    "ntoday = ntoday + ?, nmtd = nmtd + ?, nytd = nytd + ? WHERE kode = ?");

// Whether the updates above find a row for a code.
const QString SegmentExists = QStringLiteral("SELECT 1 FROM segmen WHERE kode = ? LIMIT 1");
const QString PartnerExists = QStringLiteral("SELECT 1 FROM travel WHERE kode = ? LIMIT 1");
const QString AccountExists = QStringLiteral("SELECT 1 FROM pos WHERE kode = ? LIMIT 1");

const QString NoSegment = QStringLiteral("-");

bool isMark(const QString &value)
{
    return value.trimmed().compare(records::PackageMark, Qt::CaseInsensitive) == 0;
}

std::optional<ChargeOwner> inHouseStayOfFolio(Sql &q, const QString &folio)
{
    q.bind(records::InHouse).bind(folio).exec();
    if (!q.next()) {
        q.query().finish();
        return std::nullopt;
    }
    ChargeOwner s;
    s.id = q.value(0).toLongLong();
    s.notamu = q.value(1).toString();
    s.notagihan = q.value(2).toString();
    s.nokamar = q.value(3).toString();
    s.segmen = q.value(4).toString();
    s.idtravel = q.value(5).toString();
    s.tagihke = q.value(6).toString();
    s.tagihtamu = q.value(7).toString();
    q.query().finish(); // the statement runs again for the next row
    return s;
}

// Package lines are told by their paket mark first, as the daily list
// marks them; a component carries the mark in NoBill.
enum class RowKind { Package, Single, Component };

RowKind kindOf(const DailyCharge &row)
{
    if (isMark(row.paket))
        return RowKind::Package;
    if (!isMark(row.NoBill))
        return RowKind::Single;
    return RowKind::Component;
}

// A posted line as the night audit writes it: dated the audit date, on the
// charge-to folio, remark "Auto - <room> <remark>", every flag 'N'.
records::FolioLine lineFor(const DailyCharge &row, const ChargeOwner &stay, const QDate &auditDate,
                           const QTime &clock, const QString &userId)
{
    records::FolioLine l;
    l.tanggal = auditDate;
    l.notagihan = stay.tagihke;
    l.notamu = stay.tagihtamu;
    l.dept = row.dept;
    l.keterangan = QStringLiteral("Auto - ") + stay.nokamar + QStringLiteral(" ") + row.keterangan;
    l.jumlah = row.jumlah;
    l.tax = row.tax;
    l.service = row.service;
    l.TOTAL = row.TOTAL;
    l.kasir = userId;
    l.jam = clock;
    l.kas = records::FlagNo;
    return l;
}

void noteMissing(FigureTally &tally, MissingFigureRow::Kind kind, const QString &kode, const QString &folio)
{
    const MissingFigureRow missing{kind, kode, folio};
    if (!tally.missing.contains(missing))
        tally.missing << missing;
}

// The statements the posting runs for every daily row, prepared once for
// the whole run, and the posting codes read once each (the run changes
// their figures, never the codes themselves).
struct PostingStatements {
    explicit PostingStatements(const QSqlDatabase &db)
        : db(db), stayOfFolio(db, SelectInHouseStayByFolio), deleteRow(db, DeleteDailyRow),
          components(db, SelectComponents), accountComponents(db, SelectAccountComponents)
    {
    }
    const std::optional<records::PostingCode> &code(const QString &kode)
    {
        auto it = codes.find(kode);
        if (it == codes.end())
            it = codes.insert(kode, records::findPostingCode(db, kode));
        return *it;
    }
    // The in-house stay of a folio; the stays do not change during a run,
    // so each folio (as written) is looked up once.
    const std::optional<ChargeOwner> &stay(const QString &folio)
    {
        auto it = stays.find(folio);
        if (it == stays.end())
            it = stays.insert(folio, inHouseStayOfFolio(stayOfFolio, folio));
        return *it;
    }

    QSqlDatabase db;
    Sql stayOfFolio, deleteRow, components, accountComponents;
    QHash<QString, std::optional<records::PostingCode>> codes;
    QHash<QString, std::optional<ChargeOwner>> stays;
};

// The figures of a run, added up in memory line by line and written with
// one update per code at the end: the same sums the lines would add one at
// a time. Whether a code has a row is asked once per code (rows are never
// added or removed by a run), so the tally notes a missing row where the
// line meets it, and a stay is counted once as before.
class FigureSums {
public:
    explicit FigureSums(const QSqlDatabase &db) : m_db(db) {}

    void add(PostingStatements &s, const DailyCharge &row, const ChargeOwner &stay, Money postedJumlah,
             FigureTally &tally);
    // Writes the sums. Throws AmountOverflow when an account's figure passes
    // its range, as the lines would one by one.
    void write();

private:
    struct Group {
        Money amount;
        int count = 0;
    };
    struct Account {
        Money jumlah, tax, service;
    };
    template <typename T>
    struct Sums {
        QStringList order; // as first met
        QHash<QString, T> byCode;
        T &at(const QString &kode)
        {
            auto it = byCode.find(kode);
            if (it == byCode.end()) {
                order << kode;
                it = byCode.insert(kode, T{});
            }
            return *it;
        }
    };

    bool exists(QHash<QString, bool> &known, const QString &sql, const QString &kode);
    bool addGroup(Sums<Group> &sums, QHash<QString, bool> &known, const QString &sql, QSet<QString> &counted,
                  const QString &kode, const QString &notamu, Money amount);
    bool addAccount(const QString &kode, Money jumlah, Money tax, Money service);

    QSqlDatabase m_db;
    Sums<Group> m_segments, m_partners;
    Sums<Account> m_accounts;
    QHash<QString, bool> m_segmentKnown, m_partnerKnown, m_accountKnown;
};

bool FigureSums::exists(QHash<QString, bool> &known, const QString &sql, const QString &kode)
{
    auto it = known.find(kode);
    if (it == known.end())
        it = known.insert(kode, platform::exists(m_db, sql, {kode}));
    return *it;
}

// Adds the amount (and the count, 0 or 1: a stay counts once per run) to a
// segment's or partner's sums; false when no row has the code.
bool FigureSums::addGroup(Sums<Group> &sums, QHash<QString, bool> &known, const QString &sql, QSet<QString> &counted,
                          const QString &kode, const QString &notamu, Money amount)
{
    if (!exists(known, sql, kode))
        return false;
    Group &g = sums.at(kode);
    g.amount += amount;
    if (!counted.contains(notamu)) {
        ++g.count;
        counted.insert(notamu);
    }
    return true;
}

bool FigureSums::addAccount(const QString &kode, Money jumlah, Money tax, Money service)
{
    if (!exists(m_accountKnown, AccountExists, kode))
        return false;
    Account &a = m_accounts.at(kode);
    a.jumlah += jumlah;
    a.tax += tax;
    a.service += service;
    return true;
}

void FigureSums::add(PostingStatements &s, const DailyCharge &row, const ChargeOwner &stay, Money postedJumlah,
                     FigureTally &tally)
{
    using Kind = MissingFigureRow::Kind;

    if (stay.segmen.trimmed() != NoSegment &&
        !addGroup(m_segments, m_segmentKnown, SegmentExists, tally.segmentCounted, stay.segmen, stay.notamu,
                  postedJumlah))
        noteMissing(tally, Kind::Segment, stay.segmen, stay.notagihan);

    if (!addGroup(m_partners, m_partnerKnown, PartnerExists, tally.partnerCounted, stay.idtravel, stay.notamu,
                  postedJumlah))
        noteMissing(tally, Kind::Partner, stay.idtravel, stay.notagihan);

    const std::optional<records::PostingCode> &account = s.code(row.dept);
    if (!account) {
        noteMissing(tally, Kind::Account, row.dept, stay.notagihan);
        return;
    }
    if (!account->isPackage()) {
        if (!addAccount(account->kode, row.jumlah, row.tax, row.service))
            noteMissing(tally, Kind::Account, row.dept, stay.notagihan);
        return;
    }
    // A package account's revenue belongs to the accounts of its components.
    Sql &q = s.accountComponents;
    q.bind(account->kode).bind(records::DailyInHouse).bind(row.NoBill).exec();
    for (const DailyCharge &component : records::dailyChargesOf(q)) {
        if (!addAccount(component.dept, component.jumlah, component.tax, component.service))
            noteMissing(tally, Kind::Account, component.dept, stay.notagihan);
    }
}

void FigureSums::write()
{
    const auto groups = [this](const Sums<Group> &sums, const QString &sql) {
        Sql q(m_db, sql);
        for (const QString &kode : sums.order) {
            const Group &g = sums.byCode.value(kode);
            q.bind(g.amount.toSql()).bind(g.amount.toSql()).bind(g.amount.toSql());
            q.bind(g.count).bind(g.count).bind(g.count);
            q.bind(kode).exec();
        }
    };
    groups(m_segments, AddSegmentFigures);
    groups(m_partners, AddPartnerFigures);
    for (const QString &kode : m_accounts.order) {
        const Account &a = m_accounts.byCode.value(kode);
        records::AddToAccumulators(m_db, kode, a.jumlah, a.tax, a.service);
    }
}

} // namespace

std::optional<QString> wrongChargeToRoom(const QSqlDatabase &db)
{
    Sql q(db, SelectWrongChargeTo);
    q.bind(records::InHouse).bind(records::DailyInHouse).bind(records::InHouse).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

namespace {

// Every in-house daily row, by folio then ID.
QList<DailyCharge> inHouseDailyRows(const QSqlDatabase &db)
{
    Sql q(db, SelectInHouseRows);
    q.bind(records::DailyInHouse).exec();
    return records::dailyChargesOf(q);
}

// A folio line to post: the daily row, its stay, the charge-to stay and,
// for a package line, its components.
struct Posting {
    DailyCharge row;
    ChargeOwner stay;
    qint64 chargeTo = 0;
    QList<DailyCharge> components; // of a package line
};

// The lines to post, in order, with their figures added up. A row whose
// folio has no in-house stay is deleted and named in the result's orphans.
QList<Posting> planPostings(PostingStatements &s, FigureSums &figures, const QList<DailyCharge> &rows,
                            const DailyPostingProgress &progress, FigureTally &tally, DailyPostingResult &result)
{
    QList<Posting> postings;
    for (const DailyCharge &row : rows) {
        const std::optional<ChargeOwner> stay = s.stay(row.notagihan);
        if (!stay) {
            s.deleteRow.bind(row.ID).exec();
            result.orphans << OrphanDailyCharge{row.notagihan, row.notamu};
            continue;
        }
        if (progress)
            progress(row.notagihan, stay->nokamar);

        const RowKind kind = kindOf(row);
        if (kind == RowKind::Component)
            continue; // posted with its package line

        // The checks above found the charge-to stay in house.
        const std::optional<ChargeOwner> &chargeTo = s.stay(stay->tagihke);
        if (!chargeTo)
            throw platform::DbError(SelectInHouseStayByFolio, QStringLiteral("PostDailyCharges"),
                                    QStringLiteral("charge-to folio %1 is not in house").arg(stay->tagihke));

        Posting posting{row, *stay, chargeTo->id, {}};
        if (kind == RowKind::Package) {
            Sql &q = s.components;
            q.bind(records::DailyInHouse).bind(row.NoBill).exec();
            posting.components = records::dailyChargesOf(q);
        }
        // A posted line's jumlah is its daily row's.
        figures.add(s, row, *stay, row.jumlah, tally);
        postings << posting;
    }
    return postings;
}

// Raises each charge-to stay's balance once, by all its lines.
void raiseBalances(const QSqlDatabase &db, const QList<qint64> &raisedStays, const QHash<qint64, Money> &raised)
{
    Sql raise(db, RaiseBalance);
    for (const qint64 id : raisedStays)
        raise.bind(raised.value(id).toSql()).bind(id).exec();
}

// Numbers the planned lines at once and writes them through one statement,
// each with the charge-to stay's balance as its lines raise it; then the
// balances are raised once per stay.
void writePostings(const QSqlDatabase &db, const QList<Posting> &postings, const QDate &auditDate,
                   const QTime &clock, const QString &userId, DailyPostingResult &result)
{
    const QStringList numbers = core::TakeDocumentNumbers(db, userId, core::DocPrefix::BL, int(postings.size()));
    records::FolioLineWriter writer(db);
    Sql balanceOf(db, SelectBalance);
    QHash<qint64, Money> balance; // the charge-to stay's balance as its lines raise it
    QList<qint64> raisedStays;    // in the order first raised
    QHash<qint64, Money> raised;
    for (qsizetype i = 0; i < postings.size(); ++i) {
        const Posting &p = postings.at(i);
        const QString &nobill = numbers.at(i);
        const bool package = kindOf(p.row) == RowKind::Package;
        // The components carry the number before the package line takes it.
        for (const DailyCharge &component : p.components) {
            records::FolioLine c = lineFor(component, p.stay, auditDate, clock, userId);
            c.nobill = records::PackageMark;
            c.paket = nobill;
            writer.add(c);
        }

        auto known = balance.find(p.chargeTo);
        if (known == balance.end()) {
            balanceOf.bind(p.chargeTo).exec();
            known = balance.insert(p.chargeTo, Money::fromSql(balanceOf.next() ? balanceOf.value(0) : QVariant()));
            balanceOf.query().finish();
            raisedStays << p.chargeTo;
        }
        records::FolioLine line = lineFor(p.row, p.stay, auditDate, clock, userId);
        line.nobill = nobill;
        line.saldo = *known + p.row.TOTAL;
        *known = line.saldo;
        raised[p.chargeTo] += p.row.TOTAL;
        if (package) {
            line.paket = records::PackageMark;
            line.qty = p.row.qty;
        }
        writer.add(line);
        ++result.postedLines;
    }
    raiseBalances(db, raisedStays, raised);
}

} // namespace

DailyPostingResult PostDailyCharges(const QSqlDatabase &db, const QDate &auditDate, const QTime &clock,
                                    const QString &userId, const DailyPostingProgress &progress, ChargeTo chargeTo)
{
    DailyPostingResult result;

    if (chargeTo == ChargeTo::Check) {
        if (const std::optional<QString> room = wrongChargeToRoom(db)) {
            result.outcome = DailyPostingOutcome::WrongChargeTo;
            result.wrongChargeToRoom = *room;
            return result;
        }
    }

    const QList<DailyCharge> rows = inHouseDailyRows(db);

    // The lines are planned in order first, with their figures added up;
    // then numbered at once, written through one statement, and the
    // balances and figures raised once per stay and code.
    FigureTally tally;
    PostingStatements s(db);
    FigureSums figures(db);
    const QList<Posting> postings = planPostings(s, figures, rows, progress, tally, result);
    writePostings(db, postings, auditDate, clock, userId, result);
    figures.write();
    result.missing = tally.missing;
    return result;
}

QString wrongChargeToText(const QString &room)
{
    return QStringLiteral("Kamar: ") + room +
           QStringLiteral(" Tagihan Rutinnya salah charge nomor tagihan (CHARGE TO:)");
}

QString orphanDailyChargeText(const OrphanDailyCharge &orphan)
{
    return QStringLiteral("No tagihan : ") + orphan.notagihan + QStringLiteral("  Pada No Tamu : ") + orphan.notamu +
           QStringLiteral(" SALAH NOMOR ");
}

QString missingFiguresText(const QList<MissingFigureRow> &missing)
{
    QString text = platform::texts::NotPostedHeading;
    for (const MissingFigureRow &m : missing) {
        const QString kind = m.kind == MissingFigureRow::Kind::Segment   ? QStringLiteral("Segmen")
                             : m.kind == MissingFigureRow::Kind::Partner ? QStringLiteral("Travel")
                                                                         : QStringLiteral("Pos");
        text += QLatin1Char('\n') + kind + QStringLiteral(" : ") + m.kode + QStringLiteral("  No tagihan : ") +
                m.folio;
    }
    return text;
}

} // namespace audit
