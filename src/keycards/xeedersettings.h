#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace keycards {

// Where the Xeeder encoder service listens, from the settings rows
// tambahan2 'ipadr' (nilai2) and 'port' (nilai, as a whole number). A
// missing row (or an empty value) is nullopt. Throws platform::DbError.
struct XeederService {
    std::optional<QString> address;
    std::optional<QString> port;
};
XeederService readXeederService(const QSqlDatabase &db);

// The day-use check-out time, hours and minutes (tambahan2 'day', nilai2,
// trimmed); nullopt without the row. Throws platform::DbError.
std::optional<QString> readDayUseTime(const QSqlDatabase &db);

} // namespace keycards
