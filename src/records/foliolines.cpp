/*
 * Reads and writes folio lines through one column table, Columns, which ties each tagihan column
 * to its FolioLine member. The select lists, the INSERT and the row reader are all built from it,
 * so names and values keep the same order. The readers turn rows into FolioLine through fromRow,
 * except the grid query, which returns plain rows with ID put in front.
 */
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

using L = FolioLine;

// tagihan's columns in the table's own order, each with the member that
// holds it.
const detail::Column<L> Columns[] = {
    {"tanggal", &L::tanggal},   {"nobill", &L::nobill},         {"notagihan", &L::notagihan},
    {"notamu", &L::notamu},     {"dept", &L::dept},             {"keterangan", &L::keterangan},
    {"jumlah", &L::jumlah},     {"tax", &L::tax},               {"service", &L::service},
    {"TOTAL", &L::TOTAL},       {"saldo", &L::saldo},           {"cetak", &L::cetak},
    {"kasir", &L::kasir},       {"jam", &L::jam},               {"Import", &L::Import},
    {"ID", &L::ID},             {"eod", &L::eod},               {"tanggaleod", &L::tanggaleod},
    {"co", &L::co},             {"paket", &L::paket},           {"qty", &L::qty},
    {"kas", &L::kas},           {"piutang", &L::piutang},
};

FolioLine fromRow(const Sql &q)
{
    return detail::recordOf<L>(q, Columns);
}

// The columns of tagihan in the table's own order (ID among them, at its
// stored place). The folio grid selects ID first and then exactly these, so
// grid position n is the n-th stored column, counted from 1.
const QStringList &folioLineColumns()
{
    static const QStringList columns = detail::columnNames<L>(Columns);
    return columns;
}

} // namespace

QString folioGridColumnList()
{
    // ID comes out twice, at grid position 0 and again at 16, its stored place. The leading one
    // makes the stored columns count from 1, so paket, the 20th, is found at FolioCol::paket = 20.
    return QStringLiteral("ID, ") + folioLineColumns().join(QStringLiteral(", "));
}

qint64 addFolioLine(const QSqlDatabase &db, const FolioLine &line)
{
    return FolioLineWriter(db).add(line);
}

FolioLineWriter::FolioLineWriter(const QSqlDatabase &db)
    : m_insert(db, detail::insertInto(QStringLiteral("tagihan"), detail::writtenColumnNames<L>(Columns)))
{
}

qint64 FolioLineWriter::add(const FolioLine &line)
{
    // The values are bound in the order of the column list that the constructor put into the
    // INSERT; both come from Columns, so a column added there reaches both.
    for (const QVariant &value : detail::writtenValues<L>(line, Columns))
        m_insert.bind(value);
    m_insert.exec();
    return m_insert.lastInsertId().toLongLong();
}

platform::Rows folioGridRows(const QSqlDatabase &db, const QString &notagihan)
{
    // In SQL a comparison with NULL is never true, so a line without any nobill is left out here
    // along with the component lines.
    Sql q(db, QStringLiteral("SELECT ") + folioGridColumnList() +
                  QStringLiteral(" FROM tagihan WHERE notagihan = ? AND nobill <> ? ORDER BY ID DESC"));
    q.bind(notagihan).bind(PackageMark).exec();
    return platform::readRows(q);
}

QList<FolioLine> folioLinesInOrder(const QSqlDatabase &db, const QString &notagihan)
{
    // The same filter as the grid's but oldest line first, because rechain adds the balance up
    // from the first entry.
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
    // Component lines are not filtered out here, so a nobill of "PACK" would find the folio's
    // first component line.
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
