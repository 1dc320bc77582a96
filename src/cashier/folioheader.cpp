#include "cashier/folioheader.h"

#include "cashier/guestcard.h"
#include "cashier/layouts_folio.h"
#include "core/settings.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "setup/headerlayout.h"

#include <array>
#include <optional>

namespace cashier {

platform::Report folioHeaderPage(const QSqlDatabase &db)
{
    const std::optional<int> top = marginSetting(db, QStringLiteral("topdt"));

    platform::Report report(layouts::CetakDetailTagihan1());
    report.setRows(platform::snapshotRows(db, QStringLiteral("SELECT * FROM salamCO")));
    setup::ApplyReportHeader(db, report);
    if (top)
        report.setTopMargin(records::topMarginOnPaper(report, *top));
    records::applyLeftMarginSetting(db, report);
    // The heading stands over the columns the card's lines print in, on
    // paper: those print from the card's own left margin, whatever margin
    // this page is set to, so the columns are moved by the difference.
    const std::optional<CardSettings> card = readCardSettings(db, false, false);
    std::array<int, 9> columns = card ? card->print.columns : setup::DefaultBillColumnStops;
    const int shift = layouts::DataReport1().margins().left - report.layout().margins().left;
    for (int &column : columns)
        column += shift;
    AlignColumnHeading(report, columns);
    setup::ApplyHotelIdentity(db, report);
    return report;
}

bool PrintFolioHeader(const QSqlDatabase &db, const FolioParticulars &p, QWidget *parent)
{
    platform::Report report = folioHeaderPage(db);
    const std::pair<const char *, const QString *> particulars[] = {
        {"Label12", &p.folio}, {"Label10", &p.room},    {"Label29", &p.stay},
        {"Label30", &p.guest}, {"Label44", &p.checkIn}, {"Label45", &p.checkOut}};
    for (const auto &[control, value] : particulars)
        report.setCaption(QString::fromLatin1(control), QStringLiteral(": ") + *value);
    setup::ApplyHotelLogo(db, report);
    return platform::outputReport(report, platform::ReportOutput::Preview, parent);
}

} // namespace cashier
