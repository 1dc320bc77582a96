#include "cashier/folioheader.h"

#include "cashier/guestcard.h"
#include "cashier/layouts_folio.h"
#include "core/settings.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "setup/headerlayout.h"

#include <optional>

namespace cashier {

platform::Report folioHeaderPage(const QSqlDatabase &db)
{
    const std::optional<int> top = marginSetting(db, QStringLiteral("topdt"));
    const std::optional<int> left = marginSetting(db, QStringLiteral("lefdt"));

    platform::Report report(layouts::CetakDetailTagihan1());
    report.setRows(platform::snapshotRows(db, QStringLiteral("SELECT * FROM salamCO")));
    setup::ApplyReportHeader(db, report);
    // The heading stands over the columns the card's lines print in.
    const std::optional<CardSettings> card = readCardSettings(db, false, false);
    AlignColumnHeading(report, card ? card->print.columns : setup::DefaultBillColumnStops);
    if (top)
        report.setTopMargin(*top);
    if (left)
        report.setLeftMargin(*left);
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
