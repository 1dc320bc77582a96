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

// The density room chart, opened from the forecast and the status board.
inline const QString Sediakamar = QStringLiteral("Sediakamar");
// The room picker, opened by the density chart's unblock.
inline const QString pilihkamar = QStringLiteral("pilihkamar");
// The site plan, opened from the status board.
inline const QString Denah = QStringLiteral("Denah");

// Opened from the room list.
inline const QString pospendapatan = QStringLiteral("pospendapatan"); // revenue accounts

// Key-card windows, opened from the guest lists and the check-out window.
inline const QString DLXeeder = QStringLiteral("DLXeeder");
inline const QString DlOnindo = QStringLiteral("DlOnindo");
inline const QString DLDLock = QStringLiteral("DLDLock");
inline const QString DlEguard = QStringLiteral("DlEguard");
inline const QString DlGuardY8 = QStringLiteral("DlGuardY8");

// The supervisor-password window, opened from the room and cashier lists,
// and the lists it answers.
inline const QString PassManager = QStringLiteral("PassManager");
inline const QString DaftarKamar = QStringLiteral("DaftarKamar"); // housekeeping list
inline const QString DaftarTamu = QStringLiteral("DaftarTamu");   // cashier list
// The cashier's check-out window.
inline const QString lunas = QStringLiteral("lunas");
// Opened from the night audit.
inline const QString daftarReservasi = QStringLiteral("daftarReservasi"); // reservation list
inline const QString Extend = QStringLiteral("Extend");                   // stay extension
inline const QString TagihanRutin = QStringLiteral("TagihanRutin");       // routine daily charges
inline const QString statistik = QStringLiteral("statistik");             // room current status
inline const QString Optimasi2 = QStringLiteral("Optimasi2");             // database copy
inline const QString tutuphari = QStringLiteral("tutuphari");             // night audit, reloaded by others
// Pickers and lists that windows of other folders open for their fields.
inline const QString daftartravel = QStringLiteral("daftartravel");     // partners (contract rates)
inline const QString tipekamar = QStringLiteral("tipekamar");           // room types
inline const QString nationality = QStringLiteral("nationality");       // nationality picker
inline const QString MemberList = QStringLiteral("MemberList");         // members
inline const QString Dperkiraan_sok = QStringLiteral("Dperkiraan_sok"); // chart-of-accounts picker
// Opened or refreshed by windows of other folders.
inline const QString tagihan = QStringLiteral("tagihan");   // guest folio
inline const QString datatamu = QStringLiteral("datatamu"); // guests in house (reception)
// Opened by "Create New Database" for the set-up of a new hotel.
inline const QString hotelid = QStringLiteral("hotelid"); // hotel identity

// Opened from the main window's menu and the dashboard's tiles (core's own
// windows go by their classes' names).
inline const QString transkas = QStringLiteral("transkas");                 // petty cash
inline const QString aDeposit = QStringLiteral("aDeposit");                 // advance deposits
inline const QString exportWindow = QStringLiteral("export");               // export to the accounting file
inline const QString Laporan = QStringLiteral("Laporan");                   // reports
inline const QString LogAct = QStringLiteral("LogAct");                     // activity log
inline const QString lokasi = QStringLiteral("lokasi");                     // room locations
inline const QString setupkamar = QStringLiteral("setupkamar");             // room numbers
inline const QString daftarsegmen = QStringLiteral("daftarsegmen");         // segments
inline const QString penghubung = QStringLiteral("penghubung");             // back office link
inline const QString SalamPisah = QStringLiteral("SalamPisah");             // properties
inline const QString frmHeader = QStringLiteral("frmHeader");               // invoice header
inline const QString KonfigurasiSpasi = QStringLiteral("KonfigurasiSpasi"); // invoice detail spacing
inline const QString tambahuser = QStringLiteral("tambahuser");             // add user
inline const QString gantipass = QStringLiteral("gantipass");               // change password
inline const QString hakakses = QStringLiteral("hakakses");                 // user rights

} // namespace handoffs::windows
