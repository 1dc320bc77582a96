/*
 * Hands the hotel and room setup windows to the window registry in a single call, naming each one
 * by its class. A window takes two entries here, its header above and an add line below, because a
 * class has to be declared before it can be a template argument.
 */
#include "setup/registration.h"

#include "platform/windowregistry.h"
#include "setup/Dpelanggan2.h"
#include "setup/daftarsegmen.h"
#include "setup/daftartravel.h"
#include "setup/denah.h"
#include "setup/frmheader.h"
#include "setup/hotelid.h"
#include "setup/isi_segmen.h"
#include "setup/isimember.h"
#include "setup/isikamar.h"
#include "setup/isilokasi.h"
#include "setup/isipos.h"
#include "setup/isitipe.h"
#include "setup/konfigurasispasi.h"
#include "setup/isitravel.h"
#include "setup/lokasi.h"
#include "setup/memberlist.h"
#include "setup/nationality.h"
#include "setup/pospendapatan.h"
#include "setup/salampisah.h"
#include "setup/setupkamar.h"
#include "setup/tipekamar.h"

namespace setup {

// Fills the caller's registry in place and returns nothing. The header only forward declares
// WindowRegistry, so the full definition has to come from the include above for these template
// calls to compile.
void registerSetupWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    // Only the dashboard lives inside the main window; every other window is
    // a window of its own above it.
    registry.add<hotelid>(Placement::OnTop);
    registry.add<SalamPisah>(Placement::OnTop);
    registry.add<KonfigurasiSpasi>(Placement::OnTop);
    registry.add<frmHeader>(Placement::OnTop);
    // Lists that double as pickers stand above the entry windows that open them.
    registry.add<tipekamar>(Placement::OnTop);
    registry.add<isitipe>(Placement::OnTop);
    registry.add<lokasi>(Placement::OnTop);
    registry.add<isilokasi>(Placement::OnTop);
    registry.add<setupkamar>(Placement::OnTop);
    registry.add<isikamar>(Placement::OnTop);
    registry.add<daftarsegmen>(Placement::OnTop);
    registry.add<isi_segmen>(Placement::OnTop);
    registry.add<pospendapatan>(Placement::OnTop);
    registry.add<isipos>(Placement::OnTop);
    registry.add<nationality>(Placement::OnTop);
    registry.add<Denah>(Placement::OnTop);
    registry.add<daftartravel>(Placement::OnTop);
    registry.add<isitravel>(Placement::OnTop);
    registry.add<Dpelanggan2>(Placement::OnTop);
    registry.add<MemberList>(Placement::OnTop);
    registry.add<isiMember>(Placement::OnTop);
}

} // namespace setup
