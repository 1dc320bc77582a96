/*
 * Reprints a past bill in two ways, both starting from the folio in the request. The simple
 * invoice finds the stay by folio, fills its lines through records::FillSimpleInvoice and previews
 * the report itself, telling its outcome by a Reprint value. The detailed bill collects the
 * tagihanhis lines first, finds the stay through the newest of them, makes up the page and hands
 * both to records::flatReport, all inside platform::runReport, where a thrown ReportFrameError
 * ends the run. Both look the stay up with readStay.
 */
#include "reports/invoicereprint.h"

#include "core/connection.h"
#include "core/reportwork.h"
#include "core/settings.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/progressbar.h"
#include "platform/queries.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "records/invoiceprint.h"
#include "records/reportframe.h"
#include "setup/billprint.h"
#include "setup/headerlayout.h"

#include <optional>

namespace reports {

namespace {

using platform::Money;

struct HistoryStay {
    QString notagihan, nokamar, notamu, nama, checkIn, checkOut, waktuCO;
    Money harian;
};

// Takes the row with the lowest id when several match, and returns nullopt when none does. Only
// the value is bound; the column name becomes part of the SQL text.
std::optional<HistoryStay> readStay(const QSqlDatabase &db, const QString &column, const QString &value)
{
    // The column is a fixed name: notagihan or notamu.
    platform::Sql q(db, QStringLiteral("SELECT notagihan, nokamar, notamu, nama, tanggal_CI, Tanggal_CO, waktuCO, "
                                       "harian FROM tamuhis WHERE %1 = ? ORDER BY id LIMIT 1")
                            .arg(column));
    q.bind(value).exec();
    if (!q.next())
        return std::nullopt;
    // Read by position, so the indexes must follow the SELECT list: harian, the eighth column, is
    // value 7.
    return HistoryStay{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       platform::storedDateText(q.value(4)), platform::storedDateText(q.value(5)),
                       q.value(6).toString(), Money::fromSql(q.value(7))};
}

} // namespace

Reprint ReprintSimpleInvoice(const QSqlDatabase &db, const ReprintRequest &request, QWidget *parent)
{
    const std::optional<HistoryStay> stay = readStay(db, QStringLiteral("notagihan"), request.folio);
    if (!stay)
        return Reprint::NoStay;
    const std::optional<core::SettingRow> title = core::readSetting(db, QStringLiteral("hdjudul"));

    platform::Report report(records::layouts::CetakTagFullSimple());
    setup::ApplyBillHeaderLayout(db, report);
    setup::ApplyHotelIdentity(db, report);
    // A missing hdjudul row leaves Label4 blank rather than stopping the reprint.
    report.setCaption(QStringLiteral("Label4"), title ? title->nilai2.toString() : QString());
    setup::ApplyHotelLogo(db, report);

    records::SimpleInvoiceBody body;
    body.particulars = {stay->notagihan, stay->nokamar, stay->notamu, stay->nama, stay->checkIn, stay->checkOut};
    body.dailyRate = stay->harian.grouped();
    body.userName = request.userName;
    if (request.guestSignature)
        body.signatureName = stay->nama;
    body.lineSource = records::HistoryInvoiceLines;
    // The lines are filled before the print settings are read, so a folio without lines returns
    // here and never reaches outputReport.
    if (!records::FillSimpleInvoice(db, report, body))
        return Reprint::NoLines;

    const setup::BillPrintSettings print = setup::readBillPrintSettings(db);
    report.setTopMargin(print.topMargin);
    report.setBottomMargin(print.bottomMargin);
    report.setFontName(print.fontName);
    report.setFontSize(print.fontSize);
    records::alignSimpleInvoiceHeading(report);
    return platform::outputReport(report, platform::ReportOutput::Preview, parent) ? Reprint::Previewed
                                                                                  : Reprint::Failed;
}

bool ReprintDetailedBill(QWidget *window, const ReprintRequest &request, QProgressBar *P1)
{
    using records::OnFailure;
    return platform::runReport(window, OnFailure::Stop, ReprintNoDataText, [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Sql lines(db, QStringLiteral("SELECT notamu, tanggal, nobill, dept, keterangan, TOTAL, saldo, kasir, "
                                               "jam FROM tagihanhis WHERE notagihan = ? AND nobill <> 'PACK' "
                                               "ORDER BY ID DESC"));
        lines.bind(request.folio).exec();
        QList<core::ReportWorkRow> rows;
        QString newest;
        while (lines.next()) {
            // Rows come by falling ID, so the first one read is the newest line; its notamu picks
            // the stay below.
            if (rows.isEmpty())
                newest = lines.value(0).toString();
            // The position in texts matters: the two empty strings hold places five and six, so
            // that kasir and jam land in seven and eight.
            core::ReportWorkRow row;
            // The amounts travel as values (n2, n3), never as text.
            row.texts = {platform::storedDateText(lines.value(1)),
                         lines.value(2).toString(),
                         lines.value(3).toString(),
                         lines.value(4).toString(),
                         QString(),
                         QString(),
                         lines.value(7).toString(),
                         lines.value(8).toString()};
            // The running number is taken before the row is appended: the first line read, the
            // newest, gets 0 + 1 = 1, the third 2 + 1 = 3.
            row.numbers = {Money::fromWhole(rows.size() + 1), Money::fromSql(lines.value(5)),
                           Money::fromSql(lines.value(6))};
            rows << row;
        }
        if (rows.isEmpty())
            throw records::ReportFrameError("the folio has no line in the history");
        // Searched by notamu rather than by folio, so the heading belongs to the stay of the
        // newest line even if lines of several stays share the folio.
        const std::optional<HistoryStay> stay = readStay(db, QStringLiteral("notamu"), newest);
        if (!stay)
            throw records::ReportFrameError("the folio's stay is not in the history");
        if (!platform::exists(db, QStringLiteral("SELECT 1 FROM hotelid")))
            throw records::ReportFrameError("there is no hotel row");
        // A folio without payments has paid nothing.
        const Money paid = Money::fromSql(platform::scalarSql(
            db, QStringLiteral("SELECT SUM(jumlah) FROM tagihanhis WHERE notagihan = ? AND nobill <> 'PACK' "
                               "AND kas = 'Y'"),
            {request.folio}));

        // The page is made up first, so that nothing stops it once the
        // work table is written.
        platform::Report page(records::layouts::CetakDetailTagihan());
        setup::ApplyHotelIdentity(db, page);
        records::stampReport(db, page, OnFailure::Stop);
        // The summed payments change sign for txtTotpay: a sum of -500000 goes in as 500000, and a
        // folio without payments as zero.
        const std::pair<const char *, QString> captions[] = {
            {"Label12", request.folio},  {"Label10", stay->nokamar}, {"Label29", stay->notamu},
            {"Label30", stay->nama},     {"Label44", stay->checkIn}, {"Label45", stay->checkOut},
            {"txtTotpay", (-paid).standard()}, {"Label37", stay->waktuCO}, {"Label35", request.userName}};
        for (const auto &[control, text] : captions)
            page.setCaption(QString::fromLatin1(control), text);
        // Checked before setClosingLines, so an empty salamCO ends the run while the work table is
        // still untouched.
        if (!platform::exists(db, QStringLiteral("SELECT 1 FROM salamCO")))
            throw records::ReportFrameError("there are no closing lines");
        records::setClosingLines(db, page, {"Label31", "Label32", "Label33", "Label39"});
        for (const char *control : {"Label31", "Label32", "Label33", "Label39", "Label35", "Label36", "Label37",
                                    "Line5", "Line6", "Line7", "Line8", "Label46"})
            page.setVisible(QString::fromLatin1(control), true);

        // The captions and visibility set on page reach the final report through page.layout();
        // flatReport adds the rows, with P1 showing the progress.
        return records::flatReport(db, page.layout(), rows, OnFailure::Stop, platform::progressOn(P1));
    });
}

} // namespace reports
