#include "core/menutree.h"

#include "core/loginstate.h"

#include <array>

namespace core {

namespace {

const auto Tree = std::to_array<MenuItem>({
    {"Menu", "Menu", nullptr, nullptr},
    {"fd", "File Data", "Menu", nullptr},
    {"br", "Create New Database", "fd", "databasebaru"},
    {"ld", "Change Database Location", "fd", "database"},
    {"bd", "Backup Dan Compress Data", "fd", "Compress"},
    {"Op", "Operational", "Menu", nullptr},
    {"rs", "Reservation", "Op", nullptr},
    {"tb", "Reservation List", "rs", "daftarReservasi"},
    {"df", "Guest List", "rs", "datatamu"},
    {"ta", "Travel Agent List", "rs", "daftartravel"},
    {"dm", "Member List", "rs", "MemberList"},
    {"ks", "Cashier", "Op", nullptr},
    {"tg", "Guest Folio", "ks", "DaftarTamu"},
    {"kk", "Petty Cash", "ks", "transkas"},
    {"pns", "Dummy Folio", "ks", "tagihannonstay"},
    {"ad", "Advance Deposit", "ks", "aDeposit"},
    {"th", "Night Audit", "ks", "tutuphari"},
    {"ke", "Export Corvantis Accounting", "ks", "export"},
    {"hk", "House Keeping", "Op", "DaftarKamar"},
    {"sk", "Room Info", "Menu", "statistik"},
    {"Lp", "Report", "Menu", "Laporan"},
    {"la", "Log Activity", "Menu", "LogAct"},
    {"pk", "Density Room Chart", "Menu", "Sediakamar"},
    {"st", "Setup", "Menu", nullptr},
    {"nm", "About Hotel", "st", "hotelid"},
    {"km", "Room", "st", nullptr},
    {"tk", "Type", "km", "tipekamar"},
    {"lo", "Location", "km", "lokasi"},
    {"nk", "Room Number", "km", "setupkamar"},
    {"dlk", "Mapping Room", "km", "Denah"},
    {"po", "Revenue Account", "st", "pospendapatan"},
    {"sg", "Segmentation", "st", "daftarsegmen"},
    {"pp", "Back Office Link", "st", "penghubung"},
    {"sco", "Properties", "st", "SalamPisah"},
    {"sht", "Header Invoice", "st", "frmHeader"},
    {"skt", "Detail Invoice", "st", "KonfigurasiSpasi"},
    {"us", "User Authority", "st", nullptr},
    {"tu", "Add User", "us", "tambahuser"},
    {"ep", "Edit Password", "us", "gantipass"},
    {"du", "Edit Authority", "us", "hakakses"},
    {"mnll", "Others", "Menu", nullptr},
    {"if", "Info Version", "mnll", "frmSplash"},
    {"ro", "Remote Online", "mnll", nullptr},
    {"kl", "Logout", "Menu", nullptr},
});

} // namespace

std::span<const MenuItem> menuTree()
{
    return Tree;
}

const MenuItem *menuItem(QStringView name)
{
    for (const MenuItem &m : Tree)
        if (name == QLatin1StringView(m.name))
            return &m;
    return nullptr;
}

bool menuEntryAllowed(QStringView name)
{
    const LoginState &state = LoginState::instance();
    for (const MenuItem *m = menuItem(name); m; m = m->parent ? menuItem(QString::fromLatin1(m->parent)) : nullptr) {
        if (!state.menuEntryRight(QString::fromLatin1(m->name)))
            return false;
        if (!m->parent)
            return true;
    }
    return false;
}

} // namespace core
