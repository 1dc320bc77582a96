#include "frontoffice/registration.h"

#include "frontoffice/daftarreservasi.h"
#include "frontoffice/pilihkamar.h"
#include "platform/windowregistry.h"

namespace frontoffice {

void registerFrontOfficeWindows(platform::WindowRegistry &registry)
{
    registry.add<daftarReservasi>(daftarReservasi::Name, platform::Placement::OnTop);
    registry.add<pilihkamar>(pilihkamar::Name, platform::Placement::OnTop);
}

} // namespace frontoffice
