/*
 * Holds the menu as one flat table in which each entry names its parent. MDIForm1 walks menuTree()
 * in table order to build its menu bar and looks up single entries with menuItem().
 * menuEntryAllowed() climbs from an entry to its root and asks LoginState for the right at each
 * step.
 */
#include "core/menutree.h"

#include "core/compress.h"
#include "core/databasebaru.h"
#include "core/databaselocation.h"
#include "core/loginstate.h"
#include "handoffs/windows.h"
#include "platform/splash.h"

#include <array>

namespace core {

namespace {

namespace w = handoffs::windows;

// Name, caption, parent, window. A parent must stand before its children, because
// MDIForm1::buildMenu() looks it up among the menus made so far: "st", then "km", then "tk". An
// entry without a window becomes a submenu there, except "ro" and "kl". Names must be unique,
// since they are the lookup keys.
const auto Tree = std::to_array<MenuItem>({
    {"Menu", "Menu", nullptr, nullptr},
    {"fd", "File Data", "Menu", nullptr},
    {"br", "Create New Database", "fd", &databasebaru::Name},
    {"ld", "Change Database Location", "fd", &database::Name},
    {"bd", "Backup Dan Compress Data", "fd", &Compress::Name},
    {"Op", "Operational", "Menu", nullptr},
    {"rs", "Reservation", "Op", nullptr},
    {"tb", "Reservation List", "rs", &w::daftarReservasi},
    {"df", "Guest List", "rs", &w::datatamu},
    {"ta", "Travel Agent List", "rs", &w::daftartravel},
    {"dm", "Member List", "rs", &w::MemberList},
    {"ks", "Cashier", "Op", nullptr},
    {"tg", "Guest Folio", "ks", &w::DaftarTamu},
    {"kk", "Petty Cash", "ks", &w::transkas},
    {"pns", "Dummy Folio", "ks", &w::tagihannonstay},
    {"ad", "Advance Deposit", "ks", &w::aDeposit},
    {"th", "Night Audit", "ks", &w::tutuphari},
    {"ke", "Export Corvantis Accounting", "ks", &w::exportWindow},
    {"hk", "House Keeping", "Op", &w::DaftarKamar},
    {"sk", "Room Info", "Menu", &w::statistik},
    {"Lp", "Report", "Menu", &w::Laporan},
    {"la", "Log Activity", "Menu", &w::LogAct},
    {"pk", "Density Room Chart", "Menu", &w::Sediakamar},
    {"st", "Setup", "Menu", nullptr},
    {"nm", "About Hotel", "st", &w::hotelid},
    {"km", "Room", "st", nullptr},
    {"tk", "Type", "km", &w::tipekamar},
    {"lo", "Location", "km", &w::lokasi},
    {"nk", "Room Number", "km", &w::setupkamar},
    {"dlk", "Mapping Room", "km", &w::Denah},
    {"po", "Revenue Account", "st", &w::pospendapatan},
    {"sg", "Segmentation", "st", &w::daftarsegmen},
    {"pp", "Back Office Link", "st", &w::penghubung},
    {"sco", "Properties", "st", &w::SalamPisah},
    {"sht", "Header Invoice", "st", &w::frmHeader},
    {"skt", "Detail Invoice", "st", &w::KonfigurasiSpasi},
    {"us", "User Authority", "st", nullptr},
    {"tu", "Add User", "us", &w::tambahuser},
    {"ep", "Edit Password", "us", &w::gantipass},
    {"du", "Edit Authority", "us", &w::hakakses},
    {"mnll", "Others", "Menu", nullptr},
    {"if", "Info Version", "mnll", &platform::frmSplash::Name},
    {"ro", "Remote Online", "mnll", nullptr},
    {"kl", "Logout", "Menu", nullptr},
});

} // namespace

// The span views a static table, so it stays valid after the call.
std::span<const MenuItem> menuTree()
{
    return Tree;
}

// Matches the exact case, so "Op" is found and "op" gives null.
const MenuItem *menuItem(QStringView name)
{
    for (const MenuItem &m : Tree)
        if (name == QLatin1StringView(m.name))
            return &m;
    return nullptr;
}

// True only if the entry and all its ancestors are granted: "tk" needs the rights of "tk", "km",
// "st" and "Menu", and one refusal ends the climb.
bool menuEntryAllowed(QStringView name)
{
    const LoginState &state = LoginState::instance();
    for (const MenuItem *m = menuItem(name); m; m = m->parent ? menuItem(QString::fromLatin1(m->parent)) : nullptr) {
        if (!state.menuEntryRight(QString::fromLatin1(m->name)))
            return false;
        if (!m->parent)
            return true;
    }
    // Reached for an unknown name, or a parent that is not in the table; both count as not
    // allowed.
    return false;
}

} // namespace core
