/*
 * Reads posting codes and package components from the database and adds posted amounts to a code's
 * running totals. One column table per record type supplies both the SELECT list and the members
 * to fill, so query and record stay in step. Lookups report a missing code as nullopt, while
 * AddToAccumulators throws, because a posting must not go on without its totals.
 */
#include "records/postingcodes.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "records/rowvalues.h"

#include <algorithm>

namespace records {

using platform::Money;
using platform::Sql;

namespace {

using P = PostingCode;
using C = PackageComponent;

// The columns of pos a posting code holds, each with its member.
const detail::Column<P> CodeColumns[] = {
    {"kode", &P::kode},           {"keterangan", &P::keterangan}, {"jenis", &P::jenis},
    {"perkiraan", &P::perkiraan}, {"deskripsi", &P::deskripsi},   {"tax", &P::tax},
    {"service", &P::service},     {"aktif", &P::aktif},           {"kas", &P::kas},
    {"include", &P::include},     {"piutang", &P::piutang},       {"pos", &P::pos},
    {"lock", &P::lock},           {"pendapatan", &P::pendapatan}, {"paket", &P::paket},
    {"Type", &P::Type},           {"travel", &P::travel},         {"nilai", &P::nilai},
    {"ntax", &P::ntax},           {"nservice", &P::nservice},     {"urut", &P::urut},
    {"today", &P::today},         {"mtd", &P::mtd},               {"ytd", &P::ytd},
    {"taxtoday", &P::taxtoday},   {"taxmtd", &P::taxmtd},         {"taxytd", &P::taxytd},
    {"sertoday", &P::sertoday},   {"sermtd", &P::sermtd},         {"serytd", &P::serytd},
    {"budgetmtd", &P::budgetmtd}, {"budgetytd", &P::budgetytd},
};

// The columns of paket a package component holds, each with its member.
const detail::Column<C> ComponentColumns[] = {
    {"KodePak", &C::kodePak},     {"kode", &C::kode},             {"keterangan", &C::keterangan},
    {"Priority", &C::priority},   {"nilai", &C::nilai},           {"service", &C::service},
    {"tax", &C::tax},             {"TOTAL", &C::total},           {"perkiraan", &C::perkiraan},
    {"deskripsi", &C::deskripsi}, {"travel", &C::travel},
};

// Built from CodeColumns when the program starts, so the table has to stay above this line. A new
// column needs only a member and an entry there.
const QString SelectPostingCode = QStringLiteral("SELECT ") +
                                  detail::columnNames<P>(CodeColumns).join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM pos WHERE kode = ?");

// Ordering by rowid gives a package's components a repeatable order, which packageComponents keeps
// within each group.
const QString SelectComponents = QStringLiteral("SELECT ") +
                                 detail::columnNames<C>(ComponentColumns).join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM paket WHERE KodePak = ? ORDER BY rowid");

// The placeholders run net three times, tax three times, service three times, then the code;
// AddToAccumulators binds them by position.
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
    return detail::recordOf<P>(q, CodeColumns);
}

bool IsPublishRate(const QVariant &travel)
{
    if (travel.isNull() || !travel.isValid())
        return true;
    // The comparison is exact, with no trimming or change of case, so a caller holding typed text
    // prepares it first, as partnerUse does.
    const QString t = travel.toString();
    return t.isEmpty() || t == QLatin1String("PBLS") || t == QLatin1String("0000");
}

bool IsReservedCode(const QString &code)
{
    return code == QLatin1String("PACK") || code == QLatin1String("pack") || code == QLatin1String("CASH")
        || code == QLatin1String("cash");
}

namespace {

// The components of a package in the table's order. Throws DbError.
std::vector<PackageComponent> packageComponentsInStoredOrder(const QSqlDatabase &db, const QString &kodePak)
{
    std::vector<PackageComponent> out;
    Sql q(db, SelectComponents);
    q.bind(kodePak).exec();
    while (q.next())
        out.push_back(detail::recordOf<C>(q, ComponentColumns));
    return out;
}

} // namespace

std::vector<PackageComponent> packageComponents(const QSqlDatabase &db, const QString &kodePak)
{
    std::vector<PackageComponent> out = packageComponentsInStoredOrder(db, kodePak);
    // The partition must be stable to keep the stored order inside each group: priorities N, Y, Y
    // stored as a, b, c come out as b, c, a.
    std::stable_partition(out.begin(), out.end(), [](const PackageComponent &c) { return c.isFixed(); });
    return out;
}

// Keeps the code beside the message, so a handler can name it without parsing what().
UnknownPostingCode::UnknownPostingCode(const QString &kode)
    : std::runtime_error("no posting code " + kode.toStdString())
    , m_kode(kode)
{
}

void AddToAccumulators(const QSqlDatabase &db, const QString &kode, Money net, Money tax, Money service)
{
    Sql q(db, AddAccumulators);
    // Each amount is bound for its day, month and year column in turn: net 100000, tax 11000 and
    // service 10000 bind as three of each, in that order.
    for (const Money m : {net, tax, service})
        q.bind(m.toSql()).bind(m.toSql()).bind(m.toSql());
    q.bind(kode).exec();
    // An UPDATE that matches no row is no SQL error, so the row count is the one sign that the
    // code is unknown.
    if (q.rowsAffected() < 1)
        throw UnknownPostingCode(kode);
    // SQLite turns an integer sum that overflows into a floating-point value instead of failing,
    // so the nine columns are checked after the update. The new figures are already written by
    // then, and only the rollback of the caller's transaction takes them back.
    platform::requireExactSums(db, QStringLiteral("pos"),
                               {QStringLiteral("today"), QStringLiteral("mtd"), QStringLiteral("ytd"),
                                QStringLiteral("taxtoday"), QStringLiteral("taxmtd"), QStringLiteral("taxytd"),
                                QStringLiteral("sertoday"), QStringLiteral("sermtd"), QStringLiteral("serytd")},
                               QStringLiteral("kode = ?"), {kode});
}

} // namespace records
