/*
 * Hands the caller's registry the link's three window types, each with the on-top placement, and
 * keeps no state of its own.
 */
#include "accounting/registration.h"

#include "accounting/Dperkiraan_sok.h"
#include "accounting/exportwindow.h"
#include "accounting/penghubung.h"
#include "platform/windowregistry.h"

namespace accounting {

void registerAccountingWindows(platform::WindowRegistry &registry)
{
    registry.add<Dperkiraan_sok>(platform::Placement::OnTop);
    registry.add<penghubung>(platform::Placement::OnTop);
    registry.add<exportdata>(platform::Placement::OnTop);
}

} // namespace accounting
