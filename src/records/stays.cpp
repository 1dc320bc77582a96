#include "records/stays.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "records/rowvalues.h"

#include <QVariantList>

#include <array>

namespace records {

using platform::Sql;
using detail::count;
using detail::countOf;

namespace {

// Every column but id, in table order.
QVariantList values(const Stay &s)
{
    using platform::sqlDate;
    using platform::sqlTime;
    return {s.nokamar,    s.notamu,    s.nama,          s.status,           sqlDate(s.tanggal_CI),
            sqlDate(s.Tanggal_CO),     s.notagihan,     s.harian.toSql(),   detail::money(s.totaltagihan),
            sqlTime(s.waktuCO),        count(s.pax),    sqlDate(s.tanggal_rs), s.grup,
            s.NoMember,   s.alamat,    s.noid,          s.idtravel,         s.namatravel,
            s.catatan,    count(s.lama), s.kota,        s.identitas,        sqlTime(s.WaktuCI),
            s.telp,       s.email,     s.tmplahir,      s.kelamin,          sqlDate(s.tgllahir),
            s.agama,      s.kerja,     s.kawin,         s.warga,            s.nationality,
            s.segmen,     s.feedback,  s.nokey,         s.peta,             s.tagihke,
            s.tagihkekam, s.tagihtamu, s.citime,        s.cotime};
}

Stay fromRow(const Sql &q)
{
    using platform::dateFromSql;
    using platform::timeFromSql;
    auto v = [&q](const char *column) { return q.value(QString::fromLatin1(column)); };
    auto text = [&v](const char *column) { return v(column).toString(); };
    Stay s;
    s.id = v("id").toLongLong();
    s.nokamar = text("nokamar");
    s.notamu = text("notamu");
    s.nama = text("nama");
    s.status = text("status");
    s.tanggal_CI = dateFromSql(v("tanggal_CI"));
    s.Tanggal_CO = dateFromSql(v("Tanggal_CO"));
    s.notagihan = text("notagihan");
    s.harian = platform::Money::fromSql(v("harian"));
    s.totaltagihan = detail::moneyOf(v("totaltagihan"));
    s.waktuCO = timeFromSql(v("waktuCO"));
    s.pax = countOf(v("pax"));
    s.tanggal_rs = dateFromSql(v("tanggal_rs"));
    s.grup = text("grup");
    s.NoMember = text("NoMember");
    s.alamat = text("alamat");
    s.noid = text("noid");
    s.idtravel = text("idtravel");
    s.namatravel = text("namatravel");
    s.catatan = text("catatan");
    s.lama = countOf(v("lama"));
    s.kota = text("kota");
    s.identitas = text("identitas");
    s.WaktuCI = timeFromSql(v("WaktuCI"));
    s.telp = text("telp");
    s.email = text("email");
    s.tmplahir = text("tmplahir");
    s.kelamin = text("kelamin");
    s.tgllahir = dateFromSql(v("tgllahir"));
    s.agama = text("agama");
    s.kerja = text("kerja");
    s.kawin = text("kawin");
    s.warga = text("warga");
    s.nationality = text("nationality");
    s.segmen = text("segmen");
    s.feedback = text("feedback");
    s.nokey = text("nokey");
    s.peta = text("peta");
    s.tagihke = text("tagihke");
    s.tagihkekam = text("tagihkekam");
    s.tagihtamu = text("tagihtamu");
    s.citime = text("citime");
    s.cotime = text("cotime");
    return s;
}

std::optional<Stay> findBy(const QSqlDatabase &db, const QString &column, const QString &number)
{
    // The folio number is no key of its own; the first stay by id answers.
    Sql q(db, QStringLiteral("SELECT ") + stayColumnList() + QStringLiteral(" FROM tamu WHERE ") + column +
                  QStringLiteral(" = ? ORDER BY id"));
    q.bind(number).exec();
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

} // namespace

namespace {

// The stay grids' look, one row a column: its heading and width in the
// in-house, cashier and audit lists, in StayGrid order (no heading: the
// list leaves the column's own).
struct StayGridColumn {
    int column;
    std::array<const char *, 3> headings;
    std::array<int, 3> widths;
};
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
    const auto g = std::size_t(grid);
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
        if (c.headings[g])
            out.append({c.column, QString::fromLatin1(c.headings[g])});
    }
    return out;
}

const QStringList &stayColumns()
{
    static const QStringList columns = {
        QStringLiteral("id"),         QStringLiteral("nokamar"),    QStringLiteral("notamu"),
        QStringLiteral("nama"),       QStringLiteral("status"),     QStringLiteral("tanggal_CI"),
        QStringLiteral("Tanggal_CO"), QStringLiteral("notagihan"),  QStringLiteral("harian"),
        QStringLiteral("totaltagihan"), QStringLiteral("waktuCO"),  QStringLiteral("pax"),
        QStringLiteral("tanggal_rs"), QStringLiteral("grup"),       QStringLiteral("NoMember"),
        QStringLiteral("alamat"),     QStringLiteral("noid"),       QStringLiteral("idtravel"),
        QStringLiteral("namatravel"), QStringLiteral("catatan"),    QStringLiteral("lama"),
        QStringLiteral("kota"),       QStringLiteral("identitas"),  QStringLiteral("WaktuCI"),
        QStringLiteral("telp"),       QStringLiteral("email"),      QStringLiteral("tmplahir"),
        QStringLiteral("kelamin"),    QStringLiteral("tgllahir"),   QStringLiteral("agama"),
        QStringLiteral("kerja"),      QStringLiteral("kawin"),      QStringLiteral("warga"),
        QStringLiteral("nationality"), QStringLiteral("segmen"),    QStringLiteral("feedback"),
        QStringLiteral("nokey"),      QStringLiteral("peta"),       QStringLiteral("tagihke"),
        QStringLiteral("tagihkekam"), QStringLiteral("tagihtamu"),  QStringLiteral("citime"),
        QStringLiteral("cotime"),
    };
    return columns;
}

QString stayColumnList()
{
    return stayColumns().join(QStringLiteral(", "));
}

std::optional<Stay> findStay(const QSqlDatabase &db, const QString &notamu)
{
    return findBy(db, QStringLiteral("notamu"), notamu);
}

std::optional<Stay> findStayByFolio(const QSqlDatabase &db, const QString &notagihan)
{
    return findBy(db, QStringLiteral("notagihan"), notagihan);
}

qint64 addStay(const QSqlDatabase &db, const Stay &stay)
{
    Sql q(db, detail::insertInto(QStringLiteral("tamu"), stayColumns().mid(1)));
    for (const QVariant &v : values(stay))
        q.bind(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

} // namespace records
