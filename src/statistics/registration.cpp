#include "statistics/registration.h"

#include "platform/windowregistry.h"
#include "statistics/rmavaillable.h"

namespace statistics {

void registerStatisticsWindows(platform::WindowRegistry &registry)
{
    registry.add<RmAvaillable>(platform::Placement::OnTop);
}

} // namespace statistics
