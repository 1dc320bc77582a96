/*
 * Prints a guest's invoice in a detailed or a simple form, each building its report from the card
 * settings and the caller's input before handing it to the output step. The detailed form rebuilds
 * the work table tagihanCtk inside a short transaction and then takes the report's rows back from
 * it, so that table must be committed before the rows are set. The flags of the listed lines
 * change last, after the output succeeded. The simple form leaves its rows to FillSimpleInvoice
 * and changes no flag.
 */
#include "cashier/invoices.h"

#include "cashier/folioheader.h"
#include "cashier/layouts_folio.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "core/settings.h"
#include "records/invoiceprint.h"
#include "setup/headerlayout.h"

#include <cstdlib>

namespace cashier {

namespace {

const QString SelectGuest = QStringLiteral("SELECT nama FROM tamu WHERE notagihan = ? LIMIT 1");

records::InvoiceParticulars particularsOf(const InvoiceInput &in)
{
    return {in.folio, in.room, in.stay, in.guest, in.checkIn, in.checkOut};
}

// Adds the amounts up one by one as Money; with no payment row the sum stays a default Money.
platform::Money paymentsTotal(const QSqlDatabase &db, const InvoiceInput &in)
{
    platform::Sql q(db, in.paymentSource);
    q.bind(in.folio).exec();
    platform::Money sum;
    while (q.next())
        sum += platform::Money::fromSql(q.value(0));
    return sum;
}

} // namespace

CardPrint PrintDetailInvoice(const QSqlDatabase &db, const InvoiceInput &in, QWidget *parent)
{
    if (const QString refusal = wholeStartLineRefusal(in.startRow); !refusal.isEmpty())
        return {CardPrint::Refused, refusal, {}};
    // The middle line is not asked for, so a missing bt does not stop this print, and no fold is
    // kept blank in the loop below.
    const std::optional<CardSettings> settings = readCardSettings(db, false);
    if (!settings)
        return {CardPrint::Failed, CardPrintFailedText, {}};
    const qlonglong start = in.startRow.trimmed().toLongLong();
    const std::vector<CardLine> lines = readCardLines(db, in.lineSource, in.folio);

    platform::Report report(layouts::CetakTagFull());
    setup::ApplyReportHeader(db, report);
    records::applyLeftMarginSetting(db, report);
    setup::ApplyHotelIdentity(db, report);
    records::setInvoiceParticulars(report, particularsOf(in));

    std::vector<qint64> listed;
    {
        platform::Transaction transaction(db);
        platform::execSql(db, QStringLiteral("DELETE FROM tagihanCtk"));
        // Without lines the DELETE is still committed, so the rows of an earlier print do not stay
        // behind.
        if (lines.empty()) {
            transaction.commit();
            return {CardPrint::Nothing, QString(), {}};
        }
        // The row limit applies while the start lies within the card.
        const bool limited = start <= settings->lastLine + 1;
        addCardRow(db);
        qlonglong r = start;
        for (const CardLine &l : lines) {
            if (limited && r > settings->lastLine)
                break;
            addCardRow(db, &l, int(r));
            listed.push_back(l.ID);
            ++r;
        }
        addCardRow(db);
        transaction.commit();
    }

    ApplyCardMargins(report, settings->print);
    report.setCaption(QStringLiteral("Label35"), in.userName);
    records::setClosingLines(db, report, {"Label5", "Label32", "Label33", "Label39"});
    // The payments are summed with their stored sign and shown with the opposite one: a sum of
    // -500 appears as 500.
    report.setCaption(QStringLiteral("totpay"), (-paymentsTotal(db, in)).groupedDecimals());
    if (in.guestSignature) {
        report.setCaption(QStringLiteral("Label8"), platform::scalarSql(db, SelectGuest, {in.folio}).toString());
        for (const char *name : {"Label7", "Label8", "Line8"})
            report.setVisible(QString::fromLatin1(name), true);
    }
    report.setRows(records::printedLineRows(db));
    ApplyCardColumns(report, settings->print);
    setup::ApplyHotelLogo(db, report);

    if (!platform::outputReport(report,
                                settings->print.preview ? platform::ReportOutput::Preview
                                                        : platform::ReportOutput::Direct,
                                parent))
        return {CardPrint::Failed, CardPrintFailedText, listed};
    // Lines cut off at ba are not in the list and keep their flag. The IDs belong to the table the
    // lines were read from, so a split must mark its own table.
    markCardLines(db, listed, QStringLiteral("s"), in.split ? CardLineTable::Split : CardLineTable::Folio);
    return {CardPrint::Printed, QString(), listed};
}

CardPrint PrintSimpleInvoice(const QSqlDatabase &db, const InvoiceInput &in, QWidget *parent)
{
    const std::optional<CardSettings> settings = readCardSettings(db, false, false);
    if (!settings)
        return {CardPrint::Failed, CardPrintFailedText, {}};
    // A split never reads this setting; for a folio a missing row gives an empty title.
    const std::optional<core::SettingRow> title =
        in.split ? std::nullopt : core::readSetting(db, QStringLiteral("hdjudul"));

    platform::Report report(layouts::CetakTagFullSimple());
    setup::ApplyBillHeaderLayout(db, report);
    setup::ApplyHotelIdentity(db, report);
    if (!in.split)
        report.setCaption(QStringLiteral("Label4"), title ? title->nilai2.toString() : QString());
    setup::ApplyHotelLogo(db, report);

    // The split's line source keeps a placeholder because the folio is still bound to it, though
    // its condition holds for every row.
    records::SimpleInvoiceBody body;
    body.particulars = particularsOf(in);
    body.dailyRate = in.dailyRate.roundedAsShown().grouped();
    body.userName = in.userName;
    if (in.guestSignature)
        body.signatureName = platform::scalarSql(db, SelectGuest, {in.folio}).toString();
    // The split covers every row it holds, whichever folio they came from.
    if (in.split)
        body.lineSource = QStringLiteral("tagihsplit t WHERE ? IS NULL OR 1 = 1");
    if (!records::FillSimpleInvoice(db, report, body))
        return {CardPrint::Nothing, QString(), {}};
    ApplyCardMargins(report, settings->print);
    records::alignSimpleInvoiceHeading(report);
    if (!platform::outputReport(report, platform::ReportOutput::Preview, parent))
        return {CardPrint::Failed, CardPrintFailedText, {}};
    return {CardPrint::Printed, QString(), {}};
}

} // namespace cashier
