#include "setup/registration.h"

#include "platform/windowregistry.h"
#include "setup/daftarsegmen.h"
#include "setup/denah.h"
#include "setup/hotelid.h"
#include "setup/isi_segmen.h"
#include "setup/isikamar.h"
#include "setup/isilokasi.h"
#include "setup/isitipe.h"
#include "setup/lokasi.h"
#include "setup/nationality.h"
#include "setup/salampisah.h"
#include "setup/setupkamar.h"
#include "setup/tipekamar.h"

namespace setup {

void registerSetupWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    // Only the dashboard lives inside the main window; every other window is
    // a window of its own above it.
    registry.add<hotelid>(QStringLiteral("hotelid"), Placement::OnTop);
    registry.add<SalamPisah>(QStringLiteral("SalamPisah"), Placement::OnTop);
    // Lists that double as pickers stand above the entry windows that open them.
    registry.add<tipekamar>(QStringLiteral("tipekamar"), Placement::OnTop);
    registry.add<isitipe>(QStringLiteral("isitipe"), Placement::OnTop);
    registry.add<lokasi>(QStringLiteral("lokasi"), Placement::OnTop);
    registry.add<isilokasi>(QStringLiteral("isilokasi"), Placement::OnTop);
    registry.add<setupkamar>(QStringLiteral("setupkamar"), Placement::OnTop);
    registry.add<isikamar>(QStringLiteral("isikamar"), Placement::OnTop);
    registry.add<daftarsegmen>(QStringLiteral("daftarsegmen"), Placement::OnTop);
    registry.add<isi_segmen>(QStringLiteral("isi_segmen"), Placement::OnTop);
    registry.add<nationality>(nationality::Name, Placement::OnTop);
    registry.add<Denah>(Denah::Name, Placement::OnTop);
}

} // namespace setup
