#include "records/postingcodes.h"

#include "platform/database.h"
#include "platform/queries.h"

#include <algorithm>

namespace records {

using platform::Money;
using platform::Sql;

namespace {

const QString SelectPostingCode = QStringLiteral(
    "SELECT kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, include, "
    "piutang, pos, lock, pendapatan, paket, Type, travel, nilai, ntax, nservice, urut, "
    "today, mtd, ytd, taxtoday, taxmtd, taxytd, sertoday, sermtd, serytd, budgetmtd, budgetytd "
    "FROM pos WHERE kode = ?");

const QString SelectComponents = QStringLiteral(
    "SELECT KodePak, kode, keterangan, Priority, nilai, service, tax, TOTAL, perkiraan, deskripsi, travel "
    "FROM paket WHERE KodePak = ? ORDER BY rowid");

const QString AddAccumulators = QStringLiteral(
    "UPDATE pos SET today = today + ?, mtd = mtd + ?, ytd = ytd + ?, "
    "taxtoday = taxtoday + ?, taxmtd = taxmtd + ?, taxytd = taxytd + ?, "
    "sertoday = sertoday + ?, sermtd = sermtd + ?, serytd = serytd + ? "
    "WHERE kode = ?");

} // namespace

std::optional<PostingCode> findPostingCode(const QSqlDatabase &db, const QString &kode)
{
    Sql q(db, SelectPostingCode);
    q.bind(kode).exec();
    if (!q.next())
        return std::nullopt;
    int c = 0;
    const auto text = [&] { return q.value(c++).toString(); };
    const auto money = [&] { return Money::fromSql(q.value(c++)); };
    PostingCode p;
    p.kode = text();
    p.keterangan = text();
    p.jenis = text();
    p.perkiraan = text();
    p.deskripsi = text();
    p.tax = text();
    p.service = text();
    p.aktif = text();
    p.kas = text();
    p.include = text();
    p.piutang = text();
    p.pos = text();
    p.lock = text();
    p.pendapatan = text();
    p.paket = text();
    p.Type = text();
    p.travel = q.value(c++);
    p.nilai = money();
    p.ntax = money();
    p.nservice = money();
    p.urut = text();
    p.today = money();
    p.mtd = money();
    p.ytd = money();
    p.taxtoday = money();
    p.taxmtd = money();
    p.taxytd = money();
    p.sertoday = money();
    p.sermtd = money();
    p.serytd = money();
    p.budgetmtd = money();
    p.budgetytd = money();
    return p;
}

bool IsPublishRate(const QVariant &travel)
{
    if (travel.isNull() || !travel.isValid())
        return true;
    const QString t = travel.toString();
    return t.isEmpty() || t == QLatin1String("PBLS") || t == QLatin1String("0000");
}

bool IsReservedCode(const QString &code)
{
    return code == QLatin1String("PACK") || code == QLatin1String("pack") || code == QLatin1String("CASH")
        || code == QLatin1String("cash");
}

std::vector<PackageComponent> packageComponentsInStoredOrder(const QSqlDatabase &db, const QString &kodePak)
{
    std::vector<PackageComponent> out;
    Sql q(db, SelectComponents);
    q.bind(kodePak).exec();
    while (q.next()) {
        PackageComponent c;
        c.kodePak = q.value(0).toString();
        c.kode = q.value(1).toString();
        c.keterangan = q.value(2).toString();
        c.priority = q.value(3).toString();
        c.nilai = Money::fromSql(q.value(4));
        c.service = Money::fromSql(q.value(5));
        c.tax = Money::fromSql(q.value(6));
        c.total = Money::fromSql(q.value(7));
        c.perkiraan = q.value(8).toString();
        c.deskripsi = q.value(9).toString();
        c.travel = q.value(10);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<PackageComponent> packageComponents(const QSqlDatabase &db, const QString &kodePak)
{
    std::vector<PackageComponent> out = packageComponentsInStoredOrder(db, kodePak);
    std::stable_partition(out.begin(), out.end(), [](const PackageComponent &c) { return c.isFixed(); });
    return out;
}

UnknownPostingCode::UnknownPostingCode(const QString &kode)
    : std::runtime_error("no posting code " + kode.toStdString())
    , m_kode(kode)
{
}

void AddToAccumulators(const QSqlDatabase &db, const QString &kode, Money net, Money tax, Money service)
{
    Sql q(db, AddAccumulators);
    for (const Money m : {net, tax, service})
        q.bind(m.toSql()).bind(m.toSql()).bind(m.toSql());
    q.bind(kode).exec();
    if (q.rowsAffected() < 1)
        throw UnknownPostingCode(kode);
    platform::requireExactSums(db, QStringLiteral("pos"),
                               {QStringLiteral("today"), QStringLiteral("mtd"), QStringLiteral("ytd"),
                                QStringLiteral("taxtoday"), QStringLiteral("taxmtd"), QStringLiteral("taxytd"),
                                QStringLiteral("sertoday"), QStringLiteral("sermtd"), QStringLiteral("serytd")},
                               QStringLiteral("kode = ?"), {kode});
}

} // namespace records
