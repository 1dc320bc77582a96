/*
 * Maps rows of tamu to Stay records and back, and describes how the stay grids look. One column
 * table drives the select list, the reading of a row and the insert, so a column is added or moved
 * in one place. Both lookups run through one query helper, and the in-house lookup adds a status
 * check on top. The grid table is keyed by StayCol positions, which must follow the order of that
 * same column table.
 */
#include "records/stays.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/stalerow.h"
#include "records/rowvalues.h"

#include <QVariantList>

#include <array>

namespace records {

using platform::Sql;

namespace {

using S = Stay;

// tamu's columns in the table's own order, each with the member that holds it.
const detail::Column<S> Columns[] = {
    {"id", &S::id},                 {"nokamar", &S::nokamar},       {"notamu", &S::notamu},
    {"nama", &S::nama},             {"status", &S::status},         {"tanggal_CI", &S::tanggal_CI},
    {"Tanggal_CO", &S::Tanggal_CO}, {"notagihan", &S::notagihan},   {"harian", &S::harian},
    {"totaltagihan", &S::totaltagihan}, {"waktuCO", &S::waktuCO},   {"pax", &S::pax},
    {"tanggal_rs", &S::tanggal_rs}, {"grup", &S::grup},             {"NoMember", &S::NoMember},
    {"alamat", &S::alamat},         {"noid", &S::noid},             {"idtravel", &S::idtravel},
    {"namatravel", &S::namatravel}, {"catatan", &S::catatan},       {"lama", &S::lama},
    {"kota", &S::kota},             {"identitas", &S::identitas},   {"WaktuCI", &S::WaktuCI},
    {"telp", &S::telp},             {"email", &S::email},           {"tmplahir", &S::tmplahir},
    {"kelamin", &S::kelamin},       {"tgllahir", &S::tgllahir},     {"agama", &S::agama},
    {"kerja", &S::kerja},           {"kawin", &S::kawin},           {"warga", &S::warga},
    {"nationality", &S::nationality}, {"segmen", &S::segmen},       {"feedback", &S::feedback},
    {"nokey", &S::nokey},           {"peta", &S::peta},             {"tagihke", &S::tagihke},
    {"tagihkekam", &S::tagihkekam}, {"tagihtamu", &S::tagihtamu},   {"citime", &S::citime},
    {"cotime", &S::cotime},
};

// The column name goes into the SQL text as it stands and must be a fixed name from the code; only
// the number is bound. The select list is built from Columns, the same table recordOf receives, so
// both follow one order.
std::optional<Stay> findBy(const QSqlDatabase &db, const QString &column, const QString &number)
{
    // The folio number is no key of its own; the first stay by id answers.
    Sql q(db, QStringLiteral("SELECT ") + stayColumnList() + QStringLiteral(" FROM tamu WHERE ") + column +
                  QStringLiteral(" = ? ORDER BY id"));
    q.bind(number).exec();
    if (!q.next())
        return std::nullopt;
    return detail::recordOf<S>(q, Columns);
}

} // namespace

namespace {

// The stay grids' look, one row a column: its heading and width in the
// in-house, cashier and audit lists, in StayGrid order (no heading: the
// list leaves the column's own).
struct StayGridColumn {
    // A StayCol position, used directly as an index into the width list, so it must be below the
    // smallest entry of LaidOutColumns (25 now; the highest position used is 23).
    int column;
    std::array<const char *, 3> headings;
    std::array<int, 3> widths;
};
// A position without a row here, such as 0 (id), gets width 0 and is hidden if the list lays it
// out.
const StayGridColumn StayGridColumns[] = {
    {StayCol::nokamar, {"Room", "Room", "Room"}, {1020, 880, 1660}},
    {StayCol::notamu, {"Guest Number", "Guest Number", "Guest Number"}, {1200, 1200, 0}},
    {StayCol::nama, {"Name ", "Name ", "Name "}, {2650, 2900, 3800}},
    {StayCol::status, {"Status", "Status", "Status"}, {0, 0, 0}},
    {StayCol::tanggal_CI, {"Check In", "Check In", "Check In"}, {900, 900, 1000}},
    {StayCol::Tanggal_CO, {"Check Out", "Check Out", "Check Out"}, {900, 900, 1000}},
    {StayCol::notagihan, {"Bill Number ", "Bill Number ", "Bill Number "}, {0, 1400, 1400}},
    {StayCol::harian, {"Daily Rate ", "Daily Rate ", "Daily Rate"}, {0, 1200, 1700}},
    {StayCol::totaltagihan, {"Balance", "Balance", "Balance"}, {0, 1400, 1700}},
    {StayCol::waktuCO, {"C/O Time", "C/O Time", "C/O Time"}, {0, 1000, 0}},
    {StayCol::pax, {"Pax", nullptr, nullptr}, {500, 0, 0}},
    {StayCol::catatan, {"Note", nullptr, nullptr}, {3100, 0, 0}},
    {StayCol::lama, {"LOS", nullptr, nullptr}, {600, 0, 0}},
    {StayCol::WaktuCI, {"C/I Time", nullptr, nullptr}, {800, 0, 0}},
};
// How many columns each list lays out; the rest keep the grid's default.
constexpr std::array<int, 3> LaidOutColumns = {31, 25, 25};

} // namespace

QList<int> stayGridWidths(StayGrid grid)
{
    // The enum value is the array index: InHouse 0, Cashier 1, Audit 2. Reordering StayGrid would
    // swap the lists' looks.
    const auto g = std::size_t(grid);
    // Starts with every column hidden; the in-house list gets 31 entries, of which position 1
    // becomes 1020 and position 0 stays 0.
    QList<int> widths(LaidOutColumns[g], 0);
    for (const StayGridColumn &c : StayGridColumns)
        widths[c.column] = c.widths[g];
    return widths;
}

QList<std::pair<int, QString>> stayGridHeadings(StayGrid grid)
{
    const auto g = std::size_t(grid);
    QList<std::pair<int, QString>> out;
    for (const StayGridColumn &c : StayGridColumns) {
        // Skips null headings: the in-house list gets 14 pairs, the cashier and audit lists 10. A
        // hidden column such as status still gets its heading.
        if (c.headings[g])
            out.append({c.column, QString::fromLatin1(c.headings[g])});
    }
    return out;
}

const QStringList &stayColumns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList columns = detail::columnNames<S>(Columns);
    return columns;
}

QString stayColumnList()
{
    return stayColumns().join(QStringLiteral(", "));
}

std::optional<Stay> findStay(const QSqlDatabase &db, const QString &notamu)
{
    // The number is passed on as given; blanks around it are not trimmed here.
    return findBy(db, QStringLiteral("notamu"), notamu);
}

std::optional<Stay> findStayByFolio(const QSqlDatabase &db, const QString &notagihan)
{
    return findBy(db, QStringLiteral("notagihan"), notagihan);
}

std::optional<Stay> inHouseStayByFolio(const QSqlDatabase &db, const QString &notagihan)
{
    std::optional<Stay> stay = findStayByFolio(db, notagihan.trimmed());
    // An empty result passes through to the caller. Any status other than "CI", an empty one
    // included, throws.
    if (stay && stay->status.trimmed().compare(InHouse, Qt::CaseInsensitive) != 0)
        throw platform::ChangedElsewhere("stay");
    return stay;
}

qint64 addStay(const QSqlDatabase &db, const Stay &stay)
{
    // Names and values both come from Columns, so the binds below must run in that order to meet
    // their placeholders.
    Sql q(db, detail::insertInto(QStringLiteral("tamu"), detail::writtenColumnNames<S>(Columns)));
    for (const QVariant &v : detail::writtenValues<S>(stay, Columns))
        q.bind(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

} // namespace records
