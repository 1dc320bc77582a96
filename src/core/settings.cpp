/*
 * Looks up rows of tambahan2 by code; settingSwitch goes through readSetting and judges nilai
 * alone.
 */
#include "core/settings.h"

#include "platform/database.h"

namespace core {

namespace {

const QString SelectSetting = QStringLiteral("SELECT nilai, nilai2 FROM tambahan2 WHERE kode = ?");

} // namespace

std::optional<SettingRow> readSetting(const QSqlDatabase &db, const QString &code)
{
    platform::Sql q(db, SelectSetting);
    q.bind(code).exec();
    if (!q.next())
        return std::nullopt;
    return SettingRow{q.value(0), q.value(1)};
}

bool settingSwitch(const QSqlDatabase &db, const QString &code)
{
    const auto row = readSetting(db, code);
    if (!row || row->nilai.isNull() || !row->nilai.isValid())
        return false;
    // Only exactly 1 is on: 0, 2 or 0.5 is off, as is text that isn't a number.
    return row->nilai.toDouble() == 1.0;
}

} // namespace core
