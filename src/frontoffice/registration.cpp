/*
 * Adds the seven front office window classes to the caller's registry, all with the same on-top
 * placement. A new window of this group needs its include and its own add line here, since the
 * function names each class explicitly.
 */
#include "frontoffice/registration.h"

#include "frontoffice/daftarreservasi.h"
#include "frontoffice/datatamu.h"
#include "frontoffice/extend.h"
#include "frontoffice/isitamu.h"
#include "frontoffice/isireservasi.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/pindahkamar.h"
#include "platform/windowregistry.h"

namespace frontoffice {

void registerFrontOfficeWindows(platform::WindowRegistry &registry)
{
    registry.add<daftarReservasi>(platform::Placement::OnTop);
    registry.add<datatamu>(platform::Placement::OnTop);
    registry.add<pilihkamar>(platform::Placement::OnTop);
    registry.add<isitamu>(platform::Placement::OnTop);
    registry.add<Extend>(platform::Placement::OnTop);
    registry.add<isireservasi>(platform::Placement::OnTop);
    registry.add<pindahkamar>(platform::Placement::OnTop);
}

} // namespace frontoffice
