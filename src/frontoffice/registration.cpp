#include "frontoffice/registration.h"

#include "frontoffice/daftarreservasi.h"
#include "frontoffice/datatamu.h"
#include "platform/windowregistry.h"

namespace frontoffice {

void registerFrontOfficeWindows(platform::WindowRegistry &registry)
{
    registry.add<daftarReservasi>(platform::Placement::OnTop);
    registry.add<datatamu>(platform::Placement::OnTop);
}

} // namespace frontoffice
