#include "cashier/folioheader.h"

#include "cashier/layouts_folio.h"
#include "core/settings.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "setup/headerlayout.h"

#include <limits>
#include <optional>

namespace cashier {

std::optional<int> marginSetting(const QSqlDatabase &db, const QString &code)
{
    const std::optional<core::SettingRow> row = core::readSetting(db, code);
    if (!row || row->nilai.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = row->nilai.toDouble(&ok);
    if (!ok || value != double(qint64(value)) || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(value);
}

platform::Report folioHeaderPage(const QSqlDatabase &db)
{
    const std::optional<int> top = marginSetting(db, QStringLiteral("topdt"));
    const std::optional<int> left = marginSetting(db, QStringLiteral("lefdt"));

    platform::Report report(layouts::CetakDetailTagihan1());
    report.setRows(platform::snapshotRows(db, QStringLiteral("SELECT * FROM salamCO")));
    setup::ApplyReportHeader(db, report);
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
