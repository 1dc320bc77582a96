/*
 * Decides whether a report prints a logo and which one, and loads it. hotelLogoFile asks the
 * header switch first and reads the file name only when the switch is on; loadHotelLogo touches
 * the report only when a name comes back.
 */
#include "records/hotellogo.h"

#include "platform/database.h"
#include "platform/report.h"

namespace records {

namespace {

const QString SelectLogoPath = QStringLiteral("SELECT logo FROM hotelid");
const QString SelectLogoSwitch = QStringLiteral("SELECT tampil FROM header WHERE keterangan = ?");

} // namespace

QString hotelLogoFile(const QSqlDatabase &db)
{
    const QVariant shown = platform::scalarSql(db, SelectLogoSwitch, {QStringLiteral("logo")});
    // Only the lower-case "y" switches the logo on; "Y" or "y " leave it off.
    if (shown.isNull() || shown.toString() != QLatin1String("y"))
        return QString();
    const QString logo = platform::scalarSql(db, SelectLogoPath).toString().trimmed();
    // The name was trimmed above, so blanks around "-" still count as no logo, unlike the switch,
    // which must match exactly.
    if (logo.isEmpty() || logo == QLatin1String("-"))
        return QString();
    return logo;
}

bool loadHotelLogo(const QSqlDatabase &db, platform::Report &report, const QString &imageControl)
{
    const QString file = hotelLogoFile(db);
    if (file.isEmpty())
        return false;
    return report.loadPicture(imageControl, file);
}

} // namespace records
