/*
 * Prints a stay's folio lines on a guest card, continuing at the card line the clerk gives. The
 * lines still unprinted are read, the start line is checked against the card settings, and
 * tagihanCtk is refilled so that each of its rows stands for one card line. The report is then
 * built from that table, fitted to the stored margins, font and columns, and sent to preview or
 * printer. Lines that got a row are marked once the output succeeds, so the order is fill, read
 * rows, output, mark. The check-out variant follows the same path but also prints closing texts,
 * even when no line is left.
 */
#include "cashier/guestcard.h"

#include "cashier/layouts_folio.h"
#include "records/invoiceprint.h"
#include "core/settings.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/wholenumber.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace cashier {

using platform::Sql;

namespace {

// A NULL cetak counts as unprinted just like 'N'. The column order is a contract with
// readCardLines, which reads the values by position, and ORDER BY ID puts the lines on the card in
// ascending ID order.
const QString SelectUnprinted = QStringLiteral(
    "SELECT ID, tanggal, nobill, dept, keterangan, TOTAL, saldo, kasir, jam FROM tagihan "
    "WHERE notagihan = ? AND (cetak = 'N' OR cetak IS NULL) AND nobill <> 'PACK' ORDER BY ID");
const QString InsertRow = QStringLiteral(
    "INSERT INTO tagihanCtk (\"no\", tanggal, nobill, dept, keterangan, TOTAL, saldo, kasir, jam, cetak) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString SelectCardMargins = QStringLiteral("SELECT MA, mb FROM SetupKartu WHERE kode = '1'");
const QString SelectClosing = QStringLiteral("SELECT b1, b2, b3, b4 FROM salamCO LIMIT 1");
const QString SelectGuest = QStringLiteral("SELECT nama FROM tamu WHERE notagihan = ? LIMIT 1");
// In the order of BillPrintSettings::columns: ApplyCardColumns pairs the two by index, so
// reordering one side alone would move the wrong control.
const QString Columns[9] = {QStringLiteral("tNo"),         QStringLiteral("tTanggal"), QStringLiteral("tNobill"),
                            QStringLiteral("tDept"),       QStringLiteral("tKeterangan"),
                            QStringLiteral("tTotal"),      QStringLiteral("tSaldo"),  QStringLiteral("tKasir"),
                            QStringLiteral("tJam")};

// Gives nullopt when the setting is missing, null or not a number, which makes readCardSettings
// give up instead of printing with a guessed line.
std::optional<int> cardLine(const QSqlDatabase &db, const QString &code)
{
    const std::optional<core::SettingRow> row = core::readSetting(db, code);
    if (!row || row->nilai.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = row->nilai.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return platform::wholeInt(value, 0, 255);
}

// A blank row uses up one card line and so pushes whatever follows down by one. Positions 5 and 6
// of InsertRow are TOTAL and saldo, which get NULL where the other columns get empty text.
void addBlankRow(const QSqlDatabase &db)
{
    Sql q(db, InsertRow);
    for (int i = 0; i < 10; ++i)
        q.bind(i == 5 || i == 6 ? QVariant() : QVariant(QString(""))); // no amount
    q.exec();
}

void clearRows(const QSqlDatabase &db)
{
    // Empties the whole table, not one folio's rows. FillCardRows calls it inside its transaction,
    // so a failed fill brings the earlier rows back.
    platform::execSql(db, QStringLiteral("DELETE FROM tagihanCtk"));
}

CardPrint refused(const QString &message, std::vector<qint64> selected = {})
{
    return {CardPrint::Refused, message, std::move(selected)};
}

CardPrint failed(std::vector<qint64> selected = {})
{
    return {CardPrint::Failed, CardPrintFailedText, std::move(selected)};
}

std::vector<qint64> idsOf(const std::vector<CardLine> &lines)
{
    std::vector<qint64> ids;
    ids.reserve(lines.size());
    for (const CardLine &l : lines)
        ids.push_back(l.ID);
    return ids;
}

// Hands the report over and marks the written lines once it went out.
CardPrint output(const QSqlDatabase &db, const platform::Report &report, bool preview,
                 const std::vector<qint64> &written, std::vector<qint64> selected, QWidget *parent,
                 const CardPreviewClosed &whenClosed = {})
{
    std::function<void()> closed;
    // The callback takes its own copy of the ids, because `selected` is moved into the result
    // below while the preview may still be open. Direct printing gets no callback.
    if (preview && whenClosed)
        closed = [whenClosed, selected] { whenClosed(selected); };
    // When the output fails, the function leaves before marking, so the lines keep their cetak and
    // are picked up again by the next attempt.
    if (!platform::outputReport(report, preview ? platform::ReportOutput::Preview : platform::ReportOutput::Direct,
                                parent, nullptr, std::move(closed)))
        return failed(std::move(selected));
    // SelectUnprinted takes 'N' and NULL alone, so a line marked 's' is not selected for a later
    // card. Marking covers `written`, not `selected`: lines that found no room stay unprinted.
    markCardLines(db, written, QStringLiteral("s"));
    return {CardPrint::Printed, QString(), std::move(selected), preview};
}

} // namespace

std::vector<CardLine> unprintedCardLines(const QSqlDatabase &db, const QString &folio)
{
    return readCardLines(db, SelectUnprinted, folio);
}

// A null `line` asks for a blank row, and `number` is then ignored. Otherwise `number` is stored
// as the text of the "no" column, and cetak is left NULL.
void addCardRow(const QSqlDatabase &db, const CardLine *line, int number)
{
    if (!line) {
        addBlankRow(db);
        return;
    }
    Sql q(db, InsertRow);
    q.bind(QString::number(number)).bind(line->tanggal).bind(line->nobill).bind(line->dept).bind(line->keterangan);
    q.bind(line->total.toSql()).bind(line->saldo.toSql()).bind(line->kasir).bind(line->jam).bind(QVariant());
    q.exec();
}

// The statement passed in must have one placeholder, for the folio, and return nine columns in the
// order of SelectUnprinted, whatever table it reads.
std::vector<CardLine> readCardLines(const QSqlDatabase &db, const QString &sql, const QString &folio)
{
    Sql q(db, sql);
    q.bind(folio).exec();
    std::vector<CardLine> lines;
    while (q.next()) {
        CardLine l;
        l.ID = q.value(0).toLongLong();
        l.tanggal = platform::shortDateText(platform::dateFromSql(q.value(1)));
        l.nobill = q.value(2).toString();
        l.dept = q.value(3).toString();
        l.keterangan = q.value(4).toString();
        l.total = platform::Money::fromSql(q.value(5));
        l.saldo = platform::Money::fromSql(q.value(6));
        l.kasir = q.value(7).toString();
        const QTime time = platform::timeFromSql(q.value(8));
        // A jam that does not parse as a time is printed as stored instead of being dropped.
        l.jam = time.isValid() ? platform::longTimeText(time) : q.value(8).toString();
        lines.push_back(std::move(l));
    }
    return lines;
}

std::optional<CardSettings> readCardSettings(const QSqlDatabase &db, bool needMiddleLine, bool needLastLine)
{
    // A line the caller does not need becomes 0 without being read, so its missing setting cannot
    // make the call fail. folioHeaderPage relies on this, as it wants the columns alone.
    const std::optional<int> last = needLastLine ? cardLine(db, QStringLiteral("ba")) : std::optional<int>(0);
    const std::optional<int> middle = needMiddleLine ? cardLine(db, QStringLiteral("bt")) : std::optional<int>(0);
    if (!last || !middle)
        return std::nullopt;
    Sql q(db, SelectCardMargins);
    q.exec();
    if (!q.next())
        return std::nullopt;
    CardSettings s;
    s.middleLine = *middle;
    s.print = setup::readBillPrintSettings(db);
    // Margins are whole twips, a half going to the even neighbour, held
    // within the paper.
    std::tie(s.print.topMargin, s.print.bottomMargin) =
        setup::billMargins(q.value(0).toString(), q.value(1).toString());
    // The last line as the settings window holds it: no further than the
    // sheet takes between these margins, with all a card prints after its
    // lines (a last line stored before it was held would print blank sheets).
    s.lastLine = std::min(*last, setup::mostBillLastLine(s.print.topMargin, s.print.bottomMargin));
    return s;
}

QString wholeStartLineRefusal(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    const QString t = text.trimmed();
    // Only ASCII digits with an optional leading minus pass, so "2.5", "+3" and an empty text are
    // refused as not being a number.
    if (!whole.match(t).hasMatch())
        return StartLineNotANumberText;
    // The sign is tested by itself, so "-0" is refused as below one just as "-5" and "0" are.
    if (t.startsWith(QLatin1Char('-')) || t.toLongLong() < 1)
        return StartLineBelowOneText;
    return QString();
}

StartLine checkStartLine(const QString &text, int lastLine, int middleLine)
{
    if (const QString refusal = wholeStartLineRefusal(text); !refusal.isEmpty())
        return {0, refusal};
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value > lastLine)
        return {0, QStringLiteral("Baris pencetakan tidak boleh melebihi ") + QString::number(lastLine)};
    if (value >= middleLine && value <= middleLine + 2)
        return {0, QStringLiteral("Baris pencetakan tidak boleh terletak di antara ") + QString::number(middleLine) +
                       QStringLiteral(" sampai ") + QString::number(middleLine + 2)};
    // The cast cannot lose anything, as the value is by now at least 1 and no greater than
    // lastLine, itself an int.
    return {int(value), QString()};
}

// Keeps `n` equal to the card line the next row will stand for: start - 1 blank rows come first,
// and each row added afterwards moves `n` on. Returns the ids that got a row, which may be fewer
// than were passed in. With start 39, lastLine 40 and five lines, two are written and the other
// three wait for another card.
std::vector<qint64> FillCardRows(const QSqlDatabase &db, const std::vector<CardLine> &lines, int start,
                                 int lastLine, int middleLine)
{
    platform::Transaction transaction(db);
    clearRows(db);
    for (int i = 1; i < start; ++i)
        addBlankRow(db);
    std::vector<qint64> written;
    int n = start;
    for (const CardLine &l : lines) {
        if (n > lastLine)
            break;
        // With middleLine 20, reaching 19 adds blank rows for 19, 20 and 21, and the folio line
        // goes on 22. If the gap carries `n` past lastLine, the line is left for another card.
        if (n == middleLine - 1) {
            for (int i = 0; i < 3; ++i)
                addBlankRow(db);
            n += 3;
            if (n > lastLine)
                break;
        }
        addCardRow(db, &l, n);
        written.push_back(l.ID);
        ++n;
    }
    transaction.commit();
    return written;
}

void ApplyCardMargins(platform::Report &report, const setup::BillPrintSettings &settings)
{
    report.setTopMargin(settings.topMargin);
    report.setBottomMargin(settings.bottomMargin);
    report.setFontName(settings.fontName);
    report.setFontSize(settings.fontSize);
    // A line's values set smaller are set no smaller than the least size the
    // settings print at.
    for (platform::ReportControl &c : report.layout().detail().controls)
        if (c.canShrink)
            c.leastSize = setup::LeastBillFontSize;
    // Past the largest size at which a remark of full length sits on its
    // card line (smaller, on two lines), the remark keeps that size.
    if (settings.fontSize > setup::LargestBillRemarkFontSize) {
        if (platform::ReportControl *remark = report.layout().detail().find(QStringLiteral("tKeterangan"))) {
            // Copied after the report's font name and size were set above, so the remark keeps the
            // chosen typeface and differs in size alone. A layout without a tKeterangan control is
            // passed over.
            platform::ReportFont font = report.layout().font();
            font.size = setup::LargestBillRemarkFontSize;
            remark->font = font;
        }
    }
}

// The heading is one label whose caption is respaced to stand over the columns. Column stops are
// measured like the label's own position, so the label's left is taken off each: a stop at 1440
// over a label at 300 becomes 1140. A layout without that label is left unchanged.
void AlignColumnHeading(platform::Report &report, const std::array<int, 9> &columns)
{
    const platform::ReportControl *heading = report.layout().pageHeader().find(QStringLiteral("Label31"));
    if (!heading || heading->kind != platform::ReportControlKind::Label)
        return;
    std::vector<double> lefts;
    for (const int column : columns)
        lefts.push_back(column - heading->box.left);
    report.control(QStringLiteral("Section2"), QStringLiteral("Label31")).caption =
        platform::headingOverColumns(heading->caption, heading->font.value_or(report.layout().font()), lefts);
}

void ApplyCardColumns(platform::Report &report, const setup::BillPrintSettings &settings)
{
    for (std::size_t i = 0; i < 9; ++i)
        report.control(QStringLiteral("Section1"), Columns[i]).box.left = settings.columns[i];
    AlignColumnHeading(report, settings.columns);
}

namespace {

// The margins and the columns both.
void ApplyCardSettings(platform::Report &report, const setup::BillPrintSettings &settings)
{
    // The margins step comes first because it also sets the report's font, which the heading
    // alignment in the columns step falls back on when the label has none of its own.
    ApplyCardMargins(report, settings);
    ApplyCardColumns(report, settings);
}

} // namespace

// The ids must come from the table named by `table`, since the update matches on ID alone. All of
// them are marked in one transaction, so a failure leaves none marked.
void markCardLines(const QSqlDatabase &db, const std::vector<qint64> &ids, const QString &flag, CardLineTable table)
{
    const QString update = table == CardLineTable::Split        ? QStringLiteral("UPDATE tagihsplit SET cetak = ? WHERE ID = ?")
                           : table == CardLineTable::DummyFolio ? QStringLiteral("UPDATE tagihanns SET cetak = ? WHERE ID = ?")
                                                                : QStringLiteral("UPDATE tagihan SET cetak = ? WHERE ID = ?");
    platform::Transaction transaction(db);
    for (qint64 id : ids)
        platform::execSql(db, update, {flag, id});
    transaction.commit();
}

void fillCardClosing(const QSqlDatabase &db, platform::Report &report, const CardClosing &closing)
{
    report.setCaption(QStringLiteral("Label37"), closing.checkOutTime);
    report.setCaption(QStringLiteral("Label35"), closing.userName);
    Sql q(db, SelectClosing);
    q.exec();
    const bool has = q.next();
    const QString labels[4] = {QStringLiteral("Label31"), QStringLiteral("Label32"), QStringLiteral("Label33"),
                               QStringLiteral("Label39")};
    // Without a salamCO row the four captions are emptied, so the layout's own label texts do not
    // reach the paper.
    for (int i = 0; i < 4; ++i)
        report.setCaption(labels[i], has ? q.value(i).toString() : QString());
}

CardPrint PrintFolioOnCard(const QSqlDatabase &db, const QString &folio, const QString &startLine, QWidget *parent,
                           const CardPreviewClosed &whenClosed)
{
    const std::vector<CardLine> lines = unprintedCardLines(db, folio);
    if (lines.empty())
        return {CardPrint::AllPrinted, AllCardLinesPrintedText, {}};
    // Every line found unprinted, including those that may not fit. The ids go back to the caller
    // on refusal and failure too, whereas `written` below holds just those placed on the card.
    std::vector<qint64> selected = idsOf(lines);
    const std::optional<CardSettings> settings = readCardSettings(db);
    if (!settings)
        return failed(std::move(selected));
    const StartLine start = checkStartLine(startLine, settings->lastLine, settings->middleLine);
    if (!start.refusal.isEmpty())
        return refused(start.refusal, std::move(selected));

    const std::vector<qint64> written =
        FillCardRows(db, lines, start.line, settings->lastLine, settings->middleLine);
    // The rows are read from the work table, so the report must be built after FillCardRows has
    // committed.
    platform::Report report(layouts::DataReport1());
    report.setRows(records::printedLineRows(db));
    ApplyCardSettings(report, settings->print);
    return output(db, report, settings->print.preview, written, std::move(selected), parent, whenClosed);
}

// Having no unprinted lines does not end this one: the start line is still checked, and a start of
// 5 then fills four blank rows before the closing is printed. No callback is passed on, so closing
// the preview reports nothing back.
CardPrint PrintCheckOutCard(const QSqlDatabase &db, const QString &folio, const QString &startLine,
                            const CardClosing &closing, QWidget *parent)
{
    const std::vector<CardLine> lines = unprintedCardLines(db, folio);
    std::vector<qint64> selected = idsOf(lines);
    const std::optional<CardSettings> settings = readCardSettings(db);
    if (!settings)
        return failed(std::move(selected));
    const QString guest = platform::scalarSql(db, SelectGuest, {folio}).toString();
    const StartLine start = checkStartLine(startLine, settings->lastLine, settings->middleLine);
    if (!start.refusal.isEmpty())
        return refused(start.refusal, std::move(selected));

    const std::vector<qint64> written =
        FillCardRows(db, lines, start.line, settings->lastLine, settings->middleLine);
    platform::Report report(layouts::DataReport11());
    report.setRows(records::printedLineRows(db));
    ApplyCardMargins(report, settings->print);
    fillCardClosing(db, report, closing);
    // Columns are set only when there are lines to stand in them. The guest's name and signature
    // controls appear only on a card without lines, and only if the caller asked for them.
    if (!lines.empty()) {
        ApplyCardColumns(report, settings->print);
    } else if (closing.guestSignature) {
        report.setCaption(QStringLiteral("Label3"), guest);
        for (const char *name : {"Label2", "Label3", "Line3"})
            report.setVisible(QString::fromLatin1(name), true);
    }
    return output(db, report, settings->print.preview, written, std::move(selected), parent);
}

} // namespace cashier
