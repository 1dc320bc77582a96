#include "records/foliolines.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "records/postingcodes.h"
#include "records/rowvalues.h"

#include <QVariantList>

namespace records {

using platform::Money;
using platform::Sql;

namespace {

// Every column but ID, in table order.
const QStringList &writtenColumns()
{
    static const QStringList columns = detail::withoutId(folioLineColumns());
    return columns;
}

QVariantList values(const FolioLine &l)
{
    using platform::sqlDate;
    return {sqlDate(l.tanggal), l.nobill,          l.notagihan,       l.notamu,
            l.dept,             l.keterangan,      l.jumlah.toSql(),  l.tax.toSql(),
            l.service.toSql(),  l.TOTAL.toSql(),   l.saldo.toSql(),   l.cetak,
            l.kasir,            platform::sqlTime(l.jam), l.Import,   l.eod,
            sqlDate(l.tanggaleod), l.co,           l.paket,           detail::count(l.qty),
            l.kas,              l.piutang};
}

FolioLine fromRow(const Sql &q)
{
    auto v = [&q](const char *column) { return q.value(QString::fromLatin1(column)); };
    auto text = [&v](const char *column) { return v(column).toString(); };
    FolioLine l;
    l.ID = v("ID").toLongLong();
    l.tanggal = platform::dateFromSql(v("tanggal"));
    l.nobill = text("nobill");
    l.notagihan = text("notagihan");
    l.notamu = text("notamu");
    l.dept = text("dept");
    l.keterangan = text("keterangan");
    l.jumlah = Money::fromSql(v("jumlah"));
    l.tax = Money::fromSql(v("tax"));
    l.service = Money::fromSql(v("service"));
    l.TOTAL = Money::fromSql(v("TOTAL"));
    l.saldo = Money::fromSql(v("saldo"));
    l.cetak = text("cetak");
    l.kasir = text("kasir");
    l.jam = platform::timeFromSql(v("jam"));
    l.Import = text("Import");
    l.eod = text("eod");
    l.tanggaleod = platform::dateFromSql(v("tanggaleod"));
    l.co = text("co");
    l.paket = text("paket");
    l.qty = detail::countOf(v("qty"));
    l.kas = text("kas");
    l.piutang = text("piutang");
    return l;
}

} // namespace

const QStringList &folioLineColumns()
{
    static const QStringList columns = {
        QStringLiteral("tanggal"), QStringLiteral("nobill"),     QStringLiteral("notagihan"),
        QStringLiteral("notamu"),  QStringLiteral("dept"),       QStringLiteral("keterangan"),
        QStringLiteral("jumlah"),  QStringLiteral("tax"),        QStringLiteral("service"),
        QStringLiteral("TOTAL"),   QStringLiteral("saldo"),      QStringLiteral("cetak"),
        QStringLiteral("kasir"),   QStringLiteral("jam"),        QStringLiteral("Import"),
        QStringLiteral("ID"),      QStringLiteral("eod"),        QStringLiteral("tanggaleod"),
        QStringLiteral("co"),      QStringLiteral("paket"),      QStringLiteral("qty"),
        QStringLiteral("kas"),     QStringLiteral("piutang")};
    return columns;
}

QString folioGridColumnList()
{
    return QStringLiteral("ID, ") + folioLineColumns().join(QStringLiteral(", "));
}

qint64 addFolioLine(const QSqlDatabase &db, const FolioLine &line)
{
    return FolioLineWriter(db).add(line);
}

FolioLineWriter::FolioLineWriter(const QSqlDatabase &db)
    : m_insert(db, detail::insertInto(QStringLiteral("tagihan"), writtenColumns()))
{
}

qint64 FolioLineWriter::add(const FolioLine &line)
{
    for (const QVariant &value : values(line))
        m_insert.bind(value);
    m_insert.exec();
    return m_insert.lastInsertId().toLongLong();
}

platform::Rows folioGridRows(const QSqlDatabase &db, const QString &notagihan)
{
    Sql q(db, QStringLiteral("SELECT ") + folioGridColumnList() +
                  QStringLiteral(" FROM tagihan WHERE notagihan = ? AND nobill <> ? ORDER BY ID DESC"));
    q.bind(notagihan).bind(PackageMark).exec();
    return platform::readRows(q);
}

QList<FolioLine> folioLinesInOrder(const QSqlDatabase &db, const QString &notagihan)
{
    Sql q(db, QStringLiteral("SELECT ") + folioLineColumns().join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tagihan WHERE notagihan = ? AND nobill <> ? ORDER BY ID"));
    q.bind(notagihan).bind(PackageMark).exec();
    QList<FolioLine> lines;
    while (q.next())
        lines << fromRow(q);
    return lines;
}

std::optional<FolioLine> findFolioLine(const QSqlDatabase &db, const QString &notagihan, const QString &nobill)
{
    Sql q(db, QStringLiteral("SELECT ") + folioLineColumns().join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tagihan WHERE notagihan = ? AND nobill = ? ORDER BY ID LIMIT 1"));
    q.bind(notagihan).bind(nobill).exec();
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

QList<FolioLine> folioComponentsOf(const QSqlDatabase &db, const QString &packageBill)
{
    Sql q(db, QStringLiteral("SELECT ") + folioLineColumns().join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tagihan WHERE paket = ? ORDER BY ID"));
    q.bind(packageBill).exec();
    QList<FolioLine> lines;
    while (q.next())
        lines << fromRow(q);
    return lines;
}

} // namespace records
