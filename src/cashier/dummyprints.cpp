/*
 * Turns a dummy folio into three printouts: a pre-printed card, a header page and an invoice. Each
 * path builds a report from a layout, fills it and hands it to outputReport, whose result decides
 * the status returned. The card and the invoice take their rows from tagihanns by folio number,
 * while the header page uses only the values in DummyFolioHead. Only the card path flags lines as
 * printed, so its steps must keep their order: write the card rows, read them into the report,
 * output, then mark.
 */
#include "cashier/dummyprints.h"

#include "cashier/folioheader.h"
#include "cashier/invoices.h"
#include "records/invoiceprint.h"
#include "cashier/layouts_folio.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "setup/headerlayout.h"

namespace cashier {

using platform::Money;

namespace {

const QString Dash = QStringLiteral("-");
// NULL needs its own test because cetak = 'N' is not true for it. Lines marked 's' by an earlier
// card no longer match, so the next card carries only what is new.
const QString SelectUnprinted = QStringLiteral(
    "SELECT ID, tanggal, nobill, dept, keterangan, TOTAL, saldo, kasir, jam FROM tagihanns "
    "WHERE notagihan = ? AND (cetak = 'N' OR cetak IS NULL) ORDER BY ID");
// The comparison also drops a line whose nobill is NULL, since NULL <> 'PACK' is not true.
const QString InvoiceLines = QStringLiteral("tagihanns t WHERE t.notagihan = ? AND t.nobill <> 'PACK'");

void showAll(platform::Report &report, std::initializer_list<const char *> names, bool visible = true)
{
    for (const char *name : names)
        report.setVisible(QString::fromLatin1(name), visible);
}

} // namespace

bool dummyFolioHasData(Money balance, int lines)
{
    // A charge of 500 and a payment of -500 give balance 0 with 2 lines, so there is data; a
    // single line with balance 0 counts as none.
    return !balance.isZero() || lines > 1;
}

CardPrint PrintDummyFolioOnCard(const QSqlDatabase &db, const DummyFolioHead &head, const QString &startLine,
                                const DummyFoot &foot, QWidget *parent)
{
    if (const QString refusal = wholeStartLineRefusal(startLine); !refusal.isEmpty())
        return {CardPrint::Refused, refusal, {}};
    const std::optional<CardSettings> settings = readCardSettings(db);
    if (!settings)
        return {CardPrint::Failed, CardPrintFailedText, {}};
    // The second check needs the card's line limits, so it can run only after the settings are
    // read; the first one judged the text alone.
    const StartLine start = checkStartLine(startLine, settings->lastLine, settings->middleLine);
    if (!start.refusal.isEmpty())
        return {CardPrint::Refused, start.refusal, {}};

    const std::vector<CardLine> lines = readCardLines(db, SelectUnprinted, head.folio);
    // Holds the IDs of the lines that got a row, which can be fewer than those read. The rest keep
    // their flag and come up again on the next card.
    const std::vector<qint64> written =
        FillCardRows(db, lines, start.line, settings->lastLine, settings->middleLine);
    platform::Report report(layouts::DataReport11());
    report.setRows(records::printedLineRows(db));
    ApplyCardMargins(report, settings->print);
    fillCardClosing(db, report, {Dash, foot.userName, foot.guestSignature});
    if (foot.guestSignature) {
        report.setCaption(QStringLiteral("Label3"), head.name);
        showAll(report, {"Label2", "Label3", "Line3"});
    }
    if (!written.empty())
        ApplyCardColumns(report, settings->print);

    if (!platform::outputReport(report,
                                settings->print.preview ? platform::ReportOutput::Preview
                                                        : platform::ReportOutput::Direct,
                                parent))
        return {CardPrint::Failed, CardPrintFailedText, {}};
    // A failed output has already returned, so its lines stay unprinted and can be tried again. A
    // successful preview marks them just as a direct print does.
    markCardLines(db, written, QStringLiteral("s"), CardLineTable::DummyFolio);
    return {CardPrint::Printed, QString(), written};
}

DummyHeaderPrint PrintDummyFolioHeader(const QSqlDatabase &db, const DummyFolioHead &head, QWidget *parent)
{
    // Only an exact "-" stops the page: an empty box passes, and partnerName is not looked at.
    if (head.remark == Dash || head.name == Dash || head.partnerCode == Dash)
        return DummyHeaderPrint::Incomplete;
    platform::Report report = folioHeaderPage(db);
    layouts::placeDummyHeader(report.layout());
    const std::pair<const char *, QString> values[] = {{"Label12", head.folio}, {"Label10", Dash},
                                                       {"Label29", head.name}, {"Label30", head.remark},
                                                       {"Label44", Dash}, {"Label45", Dash}};
    for (const auto &[control, value] : values)
        report.setCaption(QString::fromLatin1(control), value);
    setup::ApplyHotelLogo(db, report);
    return platform::outputReport(report, platform::ReportOutput::Preview, parent) ? DummyHeaderPrint::Printed
                                                                                   : DummyHeaderPrint::Failed;
}

CardPrint PrintDummyFolioInvoice(const QSqlDatabase &db, const DummyFolioHead &head, const DummyFoot &foot,
                                 QWidget *parent)
{
    const std::optional<CardSettings> settings = readCardSettings(db, false, false);
    if (!settings)
        return {CardPrint::Failed, CardPrintFailedText, {}};

    platform::Report report(layouts::DummyInvoice());
    setup::ApplyBillHeaderLayout(db, report);
    setup::ApplyHotelIdentity(db, report);
    setup::ApplyHotelLogo(db, report);

    // The simple invoice's body over the working lines, its particulars
    // relabelled for a payer without a stay.
    records::SimpleInvoiceBody body;
    // The slots are filled by position, so the empty strings must stay to keep the payer's name in
    // the fifth.
    body.particulars = {head.folio, head.partnerName, QString(), QString(), head.name, QString()};
    body.dailyRate = head.remark;
    body.userName = foot.userName;
    if (foot.guestSignature)
        body.signatureName = head.name;
    body.lineSource = InvoiceLines;
    if (!records::FillSimpleInvoice(db, report, body))
        return {CardPrint::Nothing, QString(), {}};
    const QString colon = QStringLiteral(": ");
    // Set after the fill, so these captions stand whatever it put in the same labels.
    report.setCaption(QStringLiteral("Label44"), colon + head.name);
    report.setCaption(QStringLiteral("Label26"), colon + head.remark);
    showAll(report, {"Label3", "Label30", "Label41", "Label45"}, false);
    ApplyCardMargins(report, settings->print);
    records::alignSimpleInvoiceHeading(report);
    if (!platform::outputReport(report, platform::ReportOutput::Preview, parent))
        return {CardPrint::Failed, CardPrintFailedText, {}};
    // The ID list is empty because no line is flagged here: the same lines can still go on a card
    // afterwards.
    return {CardPrint::Printed, QString(), {}};
}

} // namespace cashier
