#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace core {

// One row of the settings table tambahan2. Codes match without regard to
// case: a row stored as "Port" is the row of "port".
struct SettingRow {
    QVariant nilai;  // number; NULL when the row has none
    QVariant nilai2; // text; NULL when the row has none
};

// The row of the code, or nullopt when there is none. Throws DbError.
std::optional<SettingRow> readSetting(const QSqlDatabase &db, const QString &code);

// nilai of the code: 1 means "on". A missing row or an empty value is off.
// Throws DbError.
bool settingSwitch(const QSqlDatabase &db, const QString &code);

} // namespace core
