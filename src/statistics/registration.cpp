#include "statistics/registration.h"

#include "platform/windowregistry.h"
#include "statistics/incaudit.h"
#include "statistics/rmavaillable.h"
#include "statistics/statistik.h"

namespace statistics {

void registerStatisticsWindows(platform::WindowRegistry &registry)
{
    registry.add<RmAvaillable>(platform::Placement::OnTop);
    registry.add<statistik>(platform::Placement::OnTop);
    registry.add<IncAudit>(platform::Placement::OnTop);
}

} // namespace statistics
