#include "keycards/xeedersettings.h"

#include "core/settings.h"

#include <cmath>

namespace keycards {

XeederService readXeederService(const QSqlDatabase &db)
{
    XeederService service;
    if (const auto port = core::readSetting(db, QStringLiteral("port")); port && !port->nilai.isNull())
        service.port = QString::number(std::llround(port->nilai.toDouble()));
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
