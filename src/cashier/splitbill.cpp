/*
 * Keeps a working selection of folio lines in tagihsplit and turns it into an invoice or a guest
 * card. A split runs through StartSplit, then one CollectSplitLine per chosen line, then any of
 * the prints, which leave the selection in place. The two invoice prints only prepare the input
 * and hand over to the general invoice code. The card print does its own work in stages: it fills
 * the card rows, outputs them, and marks and logs them once the output succeeded.
 */
#include "cashier/splitbill.h"

#include "cashier/layouts_folio.h"
#include "core/activitylog.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "records/foliolines.h"
#include "records/invoiceprint.h"

namespace cashier {

namespace {

// The rows in the order they were collected; the bound value is not used.
const QString SplitLines = QStringLiteral(
    "SELECT ID, tanggal, nobill, dept, keterangan, TOTAL, saldo, kasir, jam FROM tagihsplit "
    "WHERE ? IS NULL OR 1 = 1 ORDER BY ID");

} // namespace

void StartSplit(const QSqlDatabase &db)
{
    platform::execSql(db, QStringLiteral("DELETE FROM tagihsplit"));
}

namespace {

// The running total of the split: the sum of its rows. Throws DbError.
platform::Money SplitTotal(const QSqlDatabase &db)
{
    // SUM over an empty tagihsplit gives NULL rather than 0, so the first line of every split
    // starts from a null here.
    return platform::Money::fromSql(platform::scalarSql(db, QStringLiteral("SELECT SUM(TOTAL) FROM tagihsplit")));
}

} // namespace

SplitCollect CollectSplitLine(const QSqlDatabase &db, const QString &nobill)
{
    const QString key = nobill.trimmed();
    platform::Transaction transaction(db);
    SplitCollect result;
    // Read before the checks, so that AlreadySplit and NotFound also return the current total.
    // Both leave without a commit, having written nothing.
    result.total = SplitTotal(db);
    if (platform::exists(db, QStringLiteral("SELECT 1 FROM tagihsplit WHERE nobill = ?"), {key})) {
        result.outcome = SplitCollect::AlreadySplit;
        return result;
    }
    platform::Sql line(db, QStringLiteral("SELECT TOTAL FROM tagihan WHERE nobill = ? ORDER BY ID LIMIT 1"));
    line.bind(key).exec();
    if (!line.next()) {
        result.outcome = SplitCollect::NotFound;
        return result;
    }
    // The new total becomes the copy's saldo: with rows of 100 and 50 collected, a line of 25 is
    // stored with saldo 175.
    result.total += platform::Money::fromSql(line.value(0));
    // Picks its line by the same condition, order and limit as the read above. If the two
    // differed, the stored saldo could belong to another line than the one copied.
    platform::execSql(
        db,
        QStringLiteral("INSERT INTO tagihsplit (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, "
                       "service, TOTAL, saldo, cetak, kasir, jam, Import, kas, eod, co) "
                       "SELECT tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, TOTAL, "
                       "?, 'N', kasir, jam, Import, kas, eod, co FROM tagihan WHERE nobill = ? ORDER BY ID LIMIT 1"),
        {result.total.toSql(), key});
    transaction.commit();
    return result;
}

platform::Rows splitGridRows(const QSqlDatabase &db)
{
    return platform::queryRows(
        db, QStringLiteral("SELECT ID, tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, "
                           "TOTAL, saldo, cetak, kasir, jam, Import FROM tagihsplit ORDER BY ID DESC"));
}

CardPrint PrintSplitDetailInvoice(const QSqlDatabase &db, InvoiceInput input, QWidget *parent)
{
    input.split = true;
    input.lineSource = SplitLines;
    return PrintDetailInvoice(db, input, parent);
}

CardPrint PrintSplitSimpleInvoice(const QSqlDatabase &db, InvoiceInput input, QWidget *parent)
{
    input.split = true;
    return PrintSimpleInvoice(db, input, parent);
}

CardPrint PrintSplitOnCard(const QSqlDatabase &db, const core::Actor &actor, const SplitCard &card, QWidget *parent)
{
    if (const QString refusal = wholeStartLineRefusal(card.startLine); !refusal.isEmpty())
        return {CardPrint::Refused, refusal, {}};
    const std::optional<CardSettings> settings = readCardSettings(db);
    if (!settings)
        return {CardPrint::Failed, CardPrintFailedText, {}};
    // A start line of 5 gives 4 blank rows, and 1 gives none. The refusal check must come first,
    // because a text that is no number would convert to 0 and give -1.
    const qlonglong blanks = card.startLine.trimmed().toLongLong() - 1;
    const std::vector<CardLine> lines = readCardLines(db, SplitLines, card.folio);
    std::vector<qint64> written;
    {
        platform::Transaction transaction(db);
        // Always from card line 1: the start line only spaces the closing block.
        written = FillCardRows(db, lines, 1, settings->lastLine, settings->middleLine);
        for (qlonglong i = 0; i < blanks; ++i)
            addCardRow(db);
        // Committed before the report reads the rows, so no transaction stays open while a preview
        // or printer is busy.
        transaction.commit();
    }

    platform::Report report(layouts::DataReport11());
    report.setRows(records::printedLineRows(db));
    ApplyCardMargins(report, settings->print);
    fillCardClosing(db, report, CardClosing{QStringLiteral("Split Bill"), card.userName, card.guestSignature});
    if (!lines.empty())
        ApplyCardColumns(report, settings->print);
    if (card.guestSignature) {
        report.setCaption(QStringLiteral("Label3"), card.guest);
        for (const char *name : {"Label2", "Label3", "Line3"})
            report.setVisible(QString::fromLatin1(name), true);
    }
    if (!platform::outputReport(report,
                                settings->print.preview ? platform::ReportOutput::Preview
                                                        : platform::ReportOutput::Direct,
                                parent))
        return {CardPrint::Failed, CardPrintFailedText, {}};
    {
        platform::Transaction transaction(db);
        // The marks and the log entry share one transaction, so neither is stored without the
        // other.
        markCardLines(db, written, QStringLiteral("s"), CardLineTable::Split);
        core::AppendActivityLog(db, actor, core::activity::splitBillPrinted(card.folio, card.stay));
        transaction.commit();
    }
    return {CardPrint::Printed, QString(), written};
}

} // namespace cashier
