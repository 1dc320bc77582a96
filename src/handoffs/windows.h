#pragma once

#include <QString>

// The names of windows that a window of another folder opens, answers or
// names as a caller, so both sides spell them once. A window's own class
// carries the same name as its Name; a folder uses that constant for its own
// windows and these for the windows of other folders.
namespace handoffs::windows {

// Callers of the setup lists' Select buttons.
inline const QString isipos = QStringLiteral("isipos");             // revenue-account entry
inline const QString isiDeposito = QStringLiteral("isiDeposito");   // deposit entry
inline const QString isitamu = QStringLiteral("isitamu");           // guest entry
inline const QString isiMember = QStringLiteral("isiMember");       // member entry
inline const QString isireservasi = QStringLiteral("isireservasi"); // reservation entry

// Opened from the room list.
inline const QString pospendapatan = QStringLiteral("pospendapatan"); // revenue accounts

// Opened by "Create New Database" for the set-up of a new hotel.
inline const QString hotelid = QStringLiteral("hotelid"); // hotel identity

// The database-copy window, opened from the "Backup" buttons.
inline const QString Optimasi2 = QStringLiteral("Optimasi2");

} // namespace handoffs::windows
