#include "cashier/invoices.h"

#include "cashier/folioheader.h"
#include "cashier/layouts_folio.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "core/settings.h"
#include "setup/headerlayout.h"

#include <cstdlib>

namespace cashier {

namespace {

const QString SelectClosing = QStringLiteral("SELECT b1, b2, b3, b4 FROM salamCO LIMIT 1");
const QString SelectGuest = QStringLiteral("SELECT nama FROM tamu WHERE notagihan = ? LIMIT 1");

void setParticulars(platform::Report &report, const InvoiceInput &in)
{
    const std::pair<const char *, const QString *> particulars[] = {
        {"Label12", &in.folio}, {"Label10", &in.room},    {"Label29", &in.stay},
        {"Label30", &in.guest}, {"Label44", &in.checkIn}, {"Label45", &in.checkOut}};
    for (const auto &[control, value] : particulars)
        report.setCaption(QString::fromLatin1(control), QStringLiteral(": ") + *value);
}

void setClosingLines(const QSqlDatabase &db, platform::Report &report, const char *const (&labels)[4])
{
    platform::Sql q(db, SelectClosing);
    q.exec();
    const bool has = q.next();
    for (int i = 0; i < 4; ++i)
        report.setCaption(QString::fromLatin1(labels[i]), has ? q.value(i).toString() : QString());
}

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

int FillSimpleInvoiceRows(const QSqlDatabase &db, const QString &lines, const QString &folio)
{
    platform::Transaction transaction(db);
    platform::execSql(db, QStringLiteral("DELETE FROM tagihanCtk"));
    platform::Sql accounts(
        db, QStringLiteral("SELECT t.dept, SUM(t.TOTAL), "
                           "SUM(CASE WHEN t.TOTAL >= 0 THEN 1 ELSE 0 END) - SUM(CASE WHEN t.TOTAL < 0 THEN 1 ELSE 0 END), "
                           "(SELECT p.keterangan FROM pos p WHERE p.kode = t.dept LIMIT 1) "
                           "FROM ") + lines + QStringLiteral(" GROUP BY t.dept ORDER BY t.dept"));
    accounts.bind(folio).exec();
    int k = 0;
    while (accounts.next()) {
        ++k;
        platform::execSql(db,
                          QStringLiteral("INSERT INTO tagihanCtk (\"no\", nobill, dept, keterangan, TOTAL) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {QString::number(k), QString::number(std::abs(accounts.value(2).toLongLong())),
                           accounts.value(0).toString(), accounts.value(3).toString(),
                           QStringLiteral("") + platform::Money::fromSql(accounts.value(1)).grouped()});
    }
    transaction.commit();
    return k;
}

void setInvoiceClosingLines(const QSqlDatabase &db, platform::Report &report)
{
    setClosingLines(db, report, {"Label5", "Label32", "Label33", "Label39"});
}

QString simpleInvoiceBalance(const QSqlDatabase &db, const QString &lines, const QString &folio)
{
    const platform::Money balance =
        -platform::Money::fromSql(platform::scalarSql(db, QStringLiteral("SELECT SUM(t.TOTAL) FROM ") + lines, {folio}));
    return balance.isZero() ? QStringLiteral("0") : balance.grouped();
}

CardPrint PrintDetailInvoice(const QSqlDatabase &db, const InvoiceInput &in, QWidget *parent)
{
    if (const QString refusal = wholeStartLineRefusal(in.startRow); !refusal.isEmpty())
        return {CardPrint::Refused, refusal, {}};
    const std::optional<CardSettings> settings = readCardSettings(db, false);
    if (!settings)
        return {CardPrint::Failed, CardPrintFailedText, {}};
    const qlonglong start = in.startRow.trimmed().toLongLong();
    const std::vector<CardLine> lines = readCardLines(db, in.lineSource, in.folio);

    platform::Report report(layouts::CetakTagFull());
    setup::ApplyReportHeader(db, report);
    if (const std::optional<int> left = marginSetting(db, QStringLiteral("lefdt")))
        report.setLeftMargin(*left);
    setup::ApplyHotelIdentity(db, report);
    setParticulars(report, in);

    std::vector<qint64> listed;
    {
        platform::Transaction transaction(db);
        platform::execSql(db, QStringLiteral("DELETE FROM tagihanCtk"));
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
    setClosingLines(db, report, {"Label5", "Label32", "Label33", "Label39"});
    report.setCaption(QStringLiteral("totpay"), (-paymentsTotal(db, in)).groupedDecimals());
    if (in.guestSignature) {
        report.setCaption(QStringLiteral("Label8"), platform::scalarSql(db, SelectGuest, {in.folio}).toString());
        for (const char *name : {"Label7", "Label8", "Line8"})
            report.setVisible(QString::fromLatin1(name), true);
    }
    report.setRows(platform::snapshotRows(db, cardRowsQuery()));
    ApplyCardColumns(report, settings->print);
    setup::ApplyHotelLogo(db, report);

    if (!platform::outputReport(report,
                                settings->print.preview ? platform::ReportOutput::Preview
                                                        : platform::ReportOutput::Direct,
                                parent))
        return {CardPrint::Failed, CardPrintFailedText, listed};
    markCardLines(db, listed, QStringLiteral("s"), in.split ? CardLineTable::Split : CardLineTable::Folio);
    return {CardPrint::Printed, QString(), listed};
}

CardPrint PrintSimpleInvoice(const QSqlDatabase &db, const InvoiceInput &in, QWidget *parent)
{
    const std::optional<CardSettings> settings = readCardSettings(db, false);
    if (!settings)
        return {CardPrint::Failed, CardPrintFailedText, {}};
    const std::optional<core::SettingRow> title =
        in.split ? std::nullopt : core::readSetting(db, QStringLiteral("hdjudul"));

    platform::Report report(layouts::CetakTagFullSimple());
    setup::ApplyBillHeaderLayout(db, report);
    if (const std::optional<int> left = marginSetting(db, QStringLiteral("lefdt")))
        report.setLeftMargin(*left);
    setup::ApplyHotelIdentity(db, report);
    if (!in.split)
        report.setCaption(QStringLiteral("Label4"), title ? title->nilai2.toString() : QString());
    setParticulars(report, in);
    report.setCaption(QStringLiteral("Label26"),
                      QStringLiteral(": ") +
                          (in.split ? in.dailyRate : platform::Money::parseOr(in.dailyRate).grouped()));
    // The split covers every row it holds, whichever folio they came from.
    const QString lines = in.split ? QStringLiteral("tagihsplit t WHERE ? IS NULL OR 1 = 1")
                                   : QStringLiteral("tagihan t WHERE t.notagihan = ? AND t.nobill <> 'PACK'");
    setup::ApplyHotelLogo(db, report);

    if (FillSimpleInvoiceRows(db, lines, in.folio) == 0)
        return {CardPrint::Nothing, QString(), {}};
    report.setRows(platform::snapshotRows(db, cardRowsQuery()));

    ApplyCardMargins(report, settings->print);
    report.setCaption(QStringLiteral("Label35"), in.userName);
    setClosingLines(db, report, {"Label5", "Label32", "Label33", "Label39"});
    report.setCaption(QStringLiteral("totpay"), simpleInvoiceBalance(db, lines, in.folio));
    if (in.guestSignature) {
        report.setCaption(QStringLiteral("Label8"), platform::scalarSql(db, SelectGuest, {in.folio}).toString());
        for (const char *name : {"Label7", "Label8", "Line8"})
            report.setVisible(QString::fromLatin1(name), true);
    }
    if (!platform::outputReport(report, platform::ReportOutput::Preview, parent))
        return {CardPrint::Failed, CardPrintFailedText, {}};
    return {CardPrint::Printed, QString(), {}};
}

} // namespace cashier
