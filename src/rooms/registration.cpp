/*
 * Adds the DaftarKamar and Sediakamar windows to the window registry, both with the on-top
 * placement.
 */
#include "rooms/registration.h"

#include "platform/windowregistry.h"
#include "rooms/daftarkamar.h"
#include "rooms/sediakamar.h"

namespace rooms {

void registerRoomsWindows(platform::WindowRegistry &registry)
{
    registry.add<DaftarKamar>(platform::Placement::OnTop);
    registry.add<Sediakamar>(platform::Placement::OnTop);
}

} // namespace rooms
