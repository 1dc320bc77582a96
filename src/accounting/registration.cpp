#include "accounting/registration.h"

#include "accounting/Dperkiraan_sok.h"
#include "platform/windowregistry.h"

namespace accounting {

void registerAccountingWindows(platform::WindowRegistry &registry)
{
    registry.add<Dperkiraan_sok>(platform::Placement::OnTop);
}

} // namespace accounting
