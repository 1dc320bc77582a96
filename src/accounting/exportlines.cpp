/*
 * Finds the tagihan lines waiting for export, adds them up, and shapes them as rows and a layout
 * for a printed recap. Lines are picked by tanggaleod, so those without one have to be dated by
 * dateUndatedLines before waitingDates and waitingLines can show them. The list from waitingLines
 * is what exportTotals and recapRows work on; neither reads tagihan again. recapRows fills
 * numbered text and amount places, and RekapExport1 prints from them under t and n with the same
 * number, so the two must change together.
 */
#include "accounting/exportlines.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/layoutregistry.h"
#include "records/eodrecaps.h"
#include "records/rowvalues.h"

#include <QHash>

namespace accounting {

using platform::Money;
using platform::Sql;

namespace {

const QString Waiting = QStringLiteral("Import = 'N' AND eod = 'Y'");
// A NULL paket compared with 'PACK' gives NULL, not true, hence the second test. The brackets
// matter: AND binds tighter than OR, so without them a line with NULL paket would pass whatever
// its date.
const QString NotPackage = QStringLiteral("(paket <> 'PACK' OR paket IS NULL)");

struct PostNames {
    QString keterangan, deskripsi;
};

// The posting codes' names by code in capitals (codes compare without regard
// to case).
QHash<QString, PostNames> postNames(const QSqlDatabase &db)
{
    QHash<QString, PostNames> names;
    Sql q(db, QStringLiteral("SELECT kode, keterangan, deskripsi FROM pos"));
    q.exec();
    while (q.next()) {
        const QString kode = q.value(0).toString().trimmed().toUpper();
        // Codes that differ only in case or outer blanks, such as "rm" and " RM ", share one key;
        // the row read first keeps it.
        if (!names.contains(kode))
            names.insert(kode, {q.value(1).toString(), q.value(2).toString()});
    }
    return names;
}

} // namespace

bool hasUndatedLines(const QSqlDatabase &db)
{
    // Package lines count here too: PostExportJournal finds them by tanggaleod when it marks them
    // exported, so they need a date like the rest.
    Sql q(db, QStringLiteral("SELECT 1 FROM tagihan WHERE ") + Waiting + QStringLiteral(" AND tanggaleod IS NULL LIMIT 1"));
    q.exec();
    return q.next();
}

void dateUndatedLines(const QSqlDatabase &db)
{
    platform::Transaction tx(db);
    // A line whose tanggal is NULL as well stays undated, and hasUndatedLines goes on answering
    // true for it.
    platform::execSql(db, QStringLiteral("UPDATE tagihan SET tanggaleod = tanggal WHERE ") + Waiting +
                              QStringLiteral(" AND tanggaleod IS NULL"));
    tx.commit();
}

// A date whose waiting lines are all package lines is not offered, as they are not journalled
// themselves.
QList<QDate> waitingDates(const QSqlDatabase &db)
{
    QList<QDate> dates;
    Sql q(db, QStringLiteral("SELECT DISTINCT tanggaleod FROM tagihan WHERE ") + Waiting + QStringLiteral(" AND ") +
                  NotPackage + QStringLiteral(" ORDER BY tanggaleod"));
    q.exec();
    while (q.next()) {
        const QDate d = platform::dateFromSql(q.value(0));
        // A NULL tanggaleod comes back from the query as a value of its own; as no valid date, it
        // is left out.
        if (d.isValid())
            dates << d;
    }
    return dates;
}

namespace {

using E = ExportLine;

// The tagihan columns an exported line carries, each with its member.
const records::detail::Column<E> ExportColumns[] = {
    {"tanggal", &E::tanggal}, {"nobill", &E::nobill},   {"notagihan", &E::notagihan},
    {"dept", &E::dept},       {"keterangan", &E::keterangan}, {"jumlah", &E::jumlah},
    {"tax", &E::tax},         {"service", &E::service}, {"TOTAL", &E::total},
    {"kas", &E::kas},
};

} // namespace

QList<ExportLine> waitingLines(const QSqlDatabase &db, const QDate &auditDate)
{
    QList<ExportLine> lines;
    // The SELECT list and recordOf both go by ExportColumns, so a column added there is read into
    // its member without a change here. ID comes last in the order to settle ties within a bill.
    Sql q(db, QStringLiteral("SELECT ") + records::detail::columnNames<E>(ExportColumns).join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tagihan WHERE tanggaleod = ? AND ") + Waiting + QStringLiteral(" AND ") +
                  NotPackage + QStringLiteral(" ORDER BY dept, nobill, ID"));
    q.bind(platform::sqlDate(auditDate)).exec();
    while (q.next())
        lines << records::detail::recordOf<E>(q, ExportColumns);
    return lines;
}

// Each line's total goes whole to either payments or revenue, so the two add up to t.total. A line
// of 100 with tax 10, service 5 and TOTAL 115 adds 115 to one of them; TOTAL is taken as stored,
// not worked out from its parts.
ExportTotals exportTotals(const QList<ExportLine> &lines)
{
    ExportTotals t;
    for (const ExportLine &l : lines) {
        t.amount += l.jumlah;
        t.tax += l.tax;
        t.service += l.service;
        t.total += l.total;
        // Only an exact "Y" is a payment; a lower-case "y" counts as revenue.
        if (l.kas == QLatin1String("Y"))
            t.payments += l.total;
        else
            t.revenue += l.total;
    }
    return t;
}

// The 'EX' row is the one PostExportJournal stamps, with the window's date and clock, so the date
// given need not be the audit date that was exported. Without such a row the answer is nullopt.
std::optional<LastExport> lastExport(const QSqlDatabase &db)
{
    Sql q(db, QStringLiteral("SELECT tanggal, jam FROM posting WHERE kode = ?"));
    q.bind(QStringLiteral("EX")).exec();
    if (!q.next())
        return std::nullopt;
    return LastExport{platform::dateFromSql(q.value(0)), q.value(1).toString()};
}

QList<core::ReportWorkRow> recapRows(const QSqlDatabase &db, const QList<ExportLine> &lines)
{
    const QHash<QString, PostNames> names = postNames(db);
    QList<core::ReportWorkRow> rows;
    rows.reserve(lines.size());
    int place = 0;
    for (const ExportLine &l : lines) {
        // The key is built as in postNames, trimmed and in capitals. A dept with no posting code
        // gets empty names and still has its row.
        const PostNames post = names.value(l.dept.trimmed().toUpper());
        // Position decides the field: nobill is t1, the code's deskripsi t6, kas t9 and the date
        // t10. The two empty texts hold t7 and t8, so that kas and the date keep their numbers.
        // The amounts start with the running number, 1 for the first line, as n1.
        rows << core::ReportWorkRow{
            {l.nobill, l.notagihan, l.dept, l.keterangan, post.keterangan, post.deskripsi, QString(), QString(), l.kas,
             l.tanggal.isValid() ? platform::shortDateText(l.tanggal) : QString()},
            {Money::fromWhole(++place), l.jumlah, l.tax, l.service, l.total}};
    }
    return rows;
}

namespace layouts {

namespace {

struct Column {
    const char *heading, *field, *sum; // sum and footer label: nullptr when the column has none
    const char *footer;
    int left, width;
    platform::TextAlign align;
    platform::NumberFormat format;
};

using platform::NumberFormat;
using platform::TextAlign;

// The detail, left to right; each column's heading, group sum and report
// footer label stand over or under it.
const Column Columns[] = {
    {"Label15", "n1", nullptr, nullptr, 0, 300, TextAlign::Right, NumberFormat::None},
    {"Label16", "t10", nullptr, nullptr, 360, 880, TextAlign::Left, NumberFormat::None},
    {"Label17", "t1", nullptr, nullptr, records::layouts::RecapBillLeft, records::layouts::RecapNumberWidth,
     TextAlign::Left, NumberFormat::None},
    {"Label18", "t2", nullptr, nullptr, records::layouts::RecapFolioLeft, records::layouts::RecapNumberWidth,
     TextAlign::Left, NumberFormat::None},
    {"Label19", "t9", nullptr, nullptr, records::layouts::RecapCashLeft, records::layouts::RecapCashWidth,
     TextAlign::Right, NumberFormat::None},
    {"Label20", "t4", nullptr, nullptr, records::layouts::RecapRemarkLeft, records::layouts::RecapRemarkWidth,
     TextAlign::Left, NumberFormat::None},
    {"Label21", "n2", "Function1", "Label26", records::layouts::recapAmountLeft(0), records::layouts::RecapAmountWidth,
     TextAlign::Right, NumberFormat::TwoDecimals},
    {"Label22", "n3", "Function2", "Label27", records::layouts::recapAmountLeft(1), records::layouts::RecapAmountWidth,
     TextAlign::Right, NumberFormat::TwoDecimals},
    {"Label23", "n4", "Function3", "Label28", records::layouts::recapAmountLeft(2), records::layouts::RecapAmountWidth,
     TextAlign::Right, NumberFormat::TwoDecimals},
    {"Label24", "n5", "Function4", "Label29", records::layouts::recapAmountLeft(3), records::layouts::RecapAmountWidth,
     TextAlign::Right, NumberFormat::Whole},
    {"Label25", "t3", nullptr, nullptr, records::layouts::RecapDeptLeft, records::layouts::RecapDeptWidth,
     TextAlign::Left, NumberFormat::None},
};

// Top and height stay as they were, so a control moves only sideways within its section.
void place(platform::ReportControl &c, int left, int width)
{
    c.box.left = left;
    c.box.width = width;
}

} // namespace

platform::ReportLayout RekapExport1()
{
    // The page header, group footer and report footer are the closing
    // recap's; only the grouping, the title and the columns differ.
    const platform::ReportLayout base = records::layouts::rekapExport();
    platform::ReportLayout l(QStringLiteral("RekapExport1"), QStringLiteral("Rekap Export By Nomor Perkiraan"),
                             base.width(), base.margins(), base.font());
    // Copied first, since the calls to control() further down look up headings, captions and
    // footer labels by name and change them in place.
    for (const char *name : {"Section4", "Section2", "Section3", "Section5"}) {
        const QString s = QString::fromLatin1(name);
        l.setSectionHeight(s, base.section(s).height);
        for (const platform::ReportControl &c : base.section(s).controls)
            l.add(s, c);
    }
    l.control(QStringLiteral("Label4")).caption = QStringLiteral("Rekap export By Nomor Perkiraan");

    const QString S6 = QStringLiteral("Section6");
    const QString S7 = QStringLiteral("Section7");
    const platform::ReportGroup &baseGroup = base.groups().front();
    // Grouped on the posting code's deskripsi, not on dept. The heights come from the closing
    // recap's first group, which therefore has to exist.
    l.addGroup(QStringLiteral("t6"), S6, baseGroup.header.height, S7, baseGroup.footer.height);
    l.add(S6, platform::reportField(QStringLiteral("Text13"), {0, 30, 6000, 240}, QStringLiteral("t6")));
    l.add(S6, platform::reportLine(QStringLiteral("Line5"), {0, 285, 10800, 0}));
    for (const platform::ReportControl &c : baseGroup.footer.controls)
        l.add(S7, c);

    const QString S1 = QStringLiteral("Section1");
    l.setSectionHeight(S1, base.detail().height);
    int n = 0;
    for (const Column &c : Columns) {
        // The fields are named by their place in Columns: n1 becomes Text1 and t3, the eleventh,
        // Text11. The registration below the function goes by these names, so a column inserted or
        // moved there shifts them and the list has to follow.
        platform::ReportControl &text =
            l.add(S1, platform::reportField(QStringLiteral("Text%1").arg(++n), {c.left, 0, c.width, 240},
                                            QString::fromLatin1(c.field), c.align, c.format));
        // The remark, the document numbers and the code are set smaller where
        // they run past their boxes, as in the closing recap.
        for (const char *shrinks : {"t4", "t1", "t2", "t3"})
            text.canShrink = text.canShrink || qstrcmp(c.field, shrinks) == 0;
        place(l.control(QString::fromLatin1(c.heading)), c.left, c.width);
        // footer is read only when sum is set, so a column with a sum needs both names.
        if (c.sum) {
            platform::ReportControl &sum = l.control(QString::fromLatin1(c.sum));
            place(sum, c.left, c.width);
            // Set apart from the column's own format: n5 prints whole in the detail, while its sum
            // Function4 shows two decimals.
            sum.format = NumberFormat::TwoDecimals;
            place(l.control(QString::fromLatin1(c.footer)), c.left, c.width);
        }
    }
    platform::ReportControl &rule = l.control(QStringLiteral("Line3"));
    rule.box.left = records::layouts::recapAmountLeft(0);
    // Runs from the left edge of the first amount to the right edge of the fourth. With left edges
    // at 5000 and 8000 and a width of 900, it would be 8000 + 900 - 5000 = 3900 long. box.left has
    // to be set before, as it is subtracted here.
    rule.box.width = records::layouts::recapAmountLeft(3) + records::layouts::RecapAmountWidth - rule.box.left;
    platform::ReportControl &total = l.control(QStringLiteral("Label30"));
    total.box.left = records::layouts::RecapTotalCaptionLeft;
    total.box.width = records::layouts::RecapTotalCaptionWidth;
    return l;
}
CORVANTIS_PRINTED_LAYOUT(RekapExport1, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::Period},
                         {"Text1", platform::Holds::Count}, {"Text2", platform::Holds::Date},
                         {"Text3", platform::Holds::DocumentNumber}, {"Text4", platform::Holds::DocumentNumber},
                         {"Text5", platform::Holds::Flag}, {"Text6", platform::Holds::LineRemark},
                         {"Text11", platform::Holds::PostingCode}, {"Text13", platform::Holds::Description},
                         {"Label26", platform::Holds::Total}, {"Label27", platform::Holds::Total},
                         {"Label28", platform::Holds::Total}, {"Label29", platform::Holds::Total},
                         {"Label32", platform::Holds::Total}, {"Label33", platform::Holds::Total})

} // namespace layouts

} // namespace accounting
