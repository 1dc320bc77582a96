#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QUrl>

namespace core {

// The hotel's name for the main window's band: nama of the first hotelid
// row; empty when there is none.
QString hotelNameForBand(const QSqlDatabase &db);

// The settings row that holds the remote-support page's address (nilai2).
inline constexpr char RemoteSupportCode[] = "remoteurl";

// The remote-support page's address from its setting. Only a complete
// http or https address counts: anything else (no row, an empty or
// malformed text, another scheme) gives an invalid QUrl, so a setting can
// never make the program start a local file or another program.
QUrl remoteSupportAddress(const QSqlDatabase &db);

} // namespace core
