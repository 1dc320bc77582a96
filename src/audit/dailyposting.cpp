#include "audit/dailyposting.h"

#include "core/docnumbers.h"
#include "platform/database.h"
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

const QString DailyColumns = QStringLiteral(
    "ID, notagihan, NoBill, notamu, dept, jumlah, tax, service, TOTAL, keterangan, kasir, Status, paket, qty, KodePak");

// Every in-house daily row, by folio then ID.
const QString SelectInHouseRows = QStringLiteral("SELECT ") + DailyColumns +
                                  QStringLiteral(" FROM tagihanharian WHERE Status = ? ORDER BY notagihan, ID");

// The in-house components of one package line, by ID.
const QString SelectComponents = QStringLiteral("SELECT ") + DailyColumns +
                                 QStringLiteral(" FROM tagihanharian WHERE Status = ? AND paket = ? ORDER BY ID");

// The in-house components of a package line that belong to a package account.
const QString SelectAccountComponents =
    QStringLiteral("SELECT ") + DailyColumns +
    QStringLiteral(" FROM tagihanharian WHERE KodePak = ? AND Status = ? AND paket = ? ORDER BY ID");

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

const QString NoSegment = QStringLiteral("-");

bool isMark(const QString &value)
{
    return value.trimmed().compare(records::PackageMark, Qt::CaseInsensitive) == 0;
}

DailyCharge dailyRowOf(const Sql &q)
{
    DailyCharge r;
    r.ID = q.value(0).toLongLong();
    r.notagihan = q.value(1).toString();
    r.NoBill = q.value(2).toString();
    r.notamu = q.value(3).toString();
    r.dept = q.value(4).toString();
    r.jumlah = Money::fromSql(q.value(5));
    r.tax = Money::fromSql(q.value(6));
    r.service = Money::fromSql(q.value(7));
    r.TOTAL = Money::fromSql(q.value(8));
    r.keterangan = q.value(9).toString();
    r.kasir = q.value(10).toString();
    r.Status = q.value(11).toString();
    r.paket = q.value(12).toString();
    if (!q.value(13).isNull())
        r.qty = q.value(13).toInt();
    r.KodePak = q.value(14).toString();
    return r;
}

QList<DailyCharge> dailyRows(Sql &q)
{
    QList<DailyCharge> rows;
    while (q.next())
        rows << dailyRowOf(q);
    return rows;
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
        : db(db), stayOfFolio(db, SelectInHouseStayByFolio), balance(db, SelectBalance), raise(db, RaiseBalance),
          deleteRow(db, DeleteDailyRow), components(db, SelectComponents),
          accountComponents(db, SelectAccountComponents), segment(db, AddSegmentFigures),
          partner(db, AddPartnerFigures)
    {
    }
    const std::optional<records::PostingCode> &code(const QString &kode)
    {
        auto it = codes.find(kode);
        if (it == codes.end())
            it = codes.insert(kode, records::findPostingCode(db, kode));
        return *it;
    }

    QSqlDatabase db;
    Sql stayOfFolio, balance, raise, deleteRow, components, accountComponents, segment, partner;
    QHash<QString, std::optional<records::PostingCode>> codes;
};

// Adds the amount (and the count, 0 or 1) to a segment or partner row;
// false when no row has the code.
bool addGroupFigures(Sql &q, const QString &kode, Money amount, int count)
{
    q.bind(amount.toSql()).bind(amount.toSql()).bind(amount.toSql());
    q.bind(count).bind(count).bind(count);
    q.bind(kode).exec();
    return q.rowsAffected() > 0;
}

// Adds to an account's figures; false when the account does not exist.
bool addAccountFigures(const QSqlDatabase &db, const QString &kode, Money jumlah, Money tax, Money service)
{
    try {
        records::AddToAccumulators(db, kode, jumlah, tax, service);
        return true;
    } catch (const records::UnknownPostingCode &) {
        return false;
    }
}

void addPostedLineFigures(PostingStatements &s, const DailyCharge &row, const ChargeOwner &stay, Money postedJumlah,
                          FigureTally &tally)
{
    using Kind = MissingFigureRow::Kind;
    const QSqlDatabase &db = s.db;

    if (stay.segmen.trimmed() != NoSegment) {
        const int count = tally.segmentCounted.contains(stay.notamu) ? 0 : 1;
        if (addGroupFigures(s.segment, stay.segmen, postedJumlah, count))
            tally.segmentCounted.insert(stay.notamu);
        else
            noteMissing(tally, Kind::Segment, stay.segmen, stay.notagihan);
    }

    {
        const int count = tally.partnerCounted.contains(stay.notamu) ? 0 : 1;
        if (addGroupFigures(s.partner, stay.idtravel, postedJumlah, count))
            tally.partnerCounted.insert(stay.notamu);
        else
            noteMissing(tally, Kind::Partner, stay.idtravel, stay.notagihan);
    }

    const std::optional<records::PostingCode> &account = s.code(row.dept);
    if (!account) {
        noteMissing(tally, Kind::Account, row.dept, stay.notagihan);
        return;
    }
    if (!account->isPackage()) {
        if (!addAccountFigures(db, account->kode, row.jumlah, row.tax, row.service))
            noteMissing(tally, Kind::Account, row.dept, stay.notagihan);
        return;
    }
    // A package account's revenue belongs to the accounts of its components.
    Sql &q = s.accountComponents;
    q.bind(account->kode).bind(records::DailyInHouse).bind(row.NoBill).exec();
    for (const DailyCharge &component : dailyRows(q)) {
        if (!addAccountFigures(db, component.dept, component.jumlah, component.tax, component.service))
            noteMissing(tally, Kind::Account, component.dept, stay.notagihan);
    }
}

} // namespace

void AddPostedLineFigures(const QSqlDatabase &db, const DailyCharge &row, const ChargeOwner &stay,
                          Money postedJumlah, FigureTally &tally)
{
    PostingStatements statements(db);
    addPostedLineFigures(statements, row, stay, postedJumlah, tally);
}

std::optional<QString> wrongChargeToRoom(const QSqlDatabase &db)
{
    Sql q(db, SelectWrongChargeTo);
    q.bind(records::InHouse).bind(records::DailyInHouse).bind(records::InHouse).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

DailyPostingResult PostDailyCharges(const QSqlDatabase &db, const QDate &auditDate, const QTime &clock,
                                    const QString &userId, const DailyPostingProgress &progress)
{
    DailyPostingResult result;

    if (const std::optional<QString> room = wrongChargeToRoom(db)) {
        result.outcome = DailyPostingOutcome::WrongChargeTo;
        result.wrongChargeToRoom = *room;
        return result;
    }

    QList<DailyCharge> rows;
    {
        Sql q(db, SelectInHouseRows);
        q.bind(records::DailyInHouse).exec();
        rows = dailyRows(q);
    }

    FigureTally tally;
    PostingStatements s(db);
    for (const DailyCharge &row : rows) {
        const std::optional<ChargeOwner> stay = inHouseStayOfFolio(s.stayOfFolio, row.notagihan);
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
        const std::optional<ChargeOwner> chargeTo = inHouseStayOfFolio(s.stayOfFolio, stay->tagihke);
        if (!chargeTo)
            throw platform::DbError(SelectInHouseStayByFolio, QStringLiteral("PostDailyCharges"),
                                    QStringLiteral("charge-to folio %1 is not in house").arg(stay->tagihke));

        // The number first: the components carry it before the package line takes it.
        const QString nobill = core::TakeDocumentNumber(db, userId, core::DocPrefix::BL);

        if (kind == RowKind::Package) {
            Sql &q = s.components;
            q.bind(records::DailyInHouse).bind(row.NoBill).exec();
            for (const DailyCharge &component : dailyRows(q)) {
                records::FolioLine c = lineFor(component, *stay, auditDate, clock, userId);
                c.nobill = records::PackageMark;
                c.paket = nobill;
                records::addFolioLine(db, c);
            }
        }

        s.balance.bind(chargeTo->id).exec();
        const Money balance = Money::fromSql(s.balance.next() ? s.balance.value(0) : QVariant());
        s.balance.query().finish();
        records::FolioLine line = lineFor(row, *stay, auditDate, clock, userId);
        line.nobill = nobill;
        line.saldo = balance + row.TOTAL;
        if (kind == RowKind::Package) {
            line.paket = records::PackageMark;
            line.qty = row.qty;
        }
        records::addFolioLine(db, line);
        s.raise.bind(row.TOTAL.toSql()).bind(chargeTo->id).exec();
        ++result.postedLines;

        addPostedLineFigures(s, row, *stay, line.jumlah, tally);
    }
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
    QString text = QStringLiteral("Angka berikut tidak diposting karena kodenya tidak ditemukan:");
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
