#pragma once

#include <QSqlDatabase>
#include <QString>

namespace platform {
class Report;
}

namespace records {

// The logo rule every printed report follows: the hotel's logo file (the
// first hotelid row's logo) when the header row 'logo' has tampil exactly
// "y" (lower case, nothing around it) and the hotel names a file (neither
// empty nor "-"); empty otherwise, a missing hotelid or 'logo' row
// included. Throws DbError.
QString hotelLogoFile(const QSqlDatabase &db);

// Loads the logo into the report's image control when the rule above names
// a file and the file reads; otherwise the control keeps its picture,
// empty on a fresh layout. True when a picture was loaded. Throws DbError,
// or ReportError when the layout has no such control.
bool loadHotelLogo(const QSqlDatabase &db, platform::Report &report, const QString &imageControl);

} // namespace records
