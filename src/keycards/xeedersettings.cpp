#include "keycards/xeedersettings.h"

#include "core/settings.h"
#include "platform/wholenumber.h"

#include <limits>

namespace keycards {

XeederService readXeederService(const QSqlDatabase &db)
{
    XeederService service;
    // A stored port beyond a whole number's range (or NaN) reads as no
    // port, as a null one does.
    if (const auto port = core::readSetting(db, QStringLiteral("port")); port && !port->nilai.isNull())
        if (const auto number = platform::roundedWholeNumber(port->nilai.toDouble(), std::numeric_limits<qint64>::min(),
                                                             std::numeric_limits<qint64>::max()))
            service.port = QString::number(*number);
    if (const auto address = core::readSetting(db, QStringLiteral("ipadr")); address && !address->nilai2.isNull())
        service.address = address->nilai2.toString();
    return service;
}

std::optional<QString> readDayUseTime(const QSqlDatabase &db)
{
    const auto day = core::readSetting(db, QStringLiteral("day"));
    if (!day || day->nilai2.isNull())
        return std::nullopt;
    return day->nilai2.toString().trimmed();
}

} // namespace keycards
