#include "reports/registration.h"

#include "platform/windowregistry.h"
#include "reports/flaporan.h"
#include "reports/laporan.h"

namespace reports {

void registerReportsWindows(platform::WindowRegistry &registry)
{
    registry.add<Laporan>(platform::Placement::OnTop);
    registry.add<Flaporan>(platform::Placement::OnTop);
}

} // namespace reports
