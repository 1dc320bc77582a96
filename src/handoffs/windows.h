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
inline const QString tagihannonstay = QStringLiteral("tagihannonstay"); // dummy folio

// Opened from the room list.
inline const QString pospendapatan = QStringLiteral("pospendapatan"); // revenue accounts

} // namespace handoffs::windows
