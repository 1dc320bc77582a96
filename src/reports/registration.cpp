/*
 * Adds six report windows to the caller's window registry, each with the placement OnTop. It keeps
 * no state of its own: the registry is borrowed for the call, and the classes come from the
 * headers included here.
 */
#include "reports/registration.h"

#include "platform/windowregistry.h"
#include "reports/flaporan1.h"
#include "reports/flaporan2.h"
#include "reports/flaporan3.h"
#include "reports/flaporan.h"
#include "reports/laporan.h"
#include "reports/pilihtamu.h"

namespace reports {

void registerReportsWindows(platform::WindowRegistry &registry)
{
    registry.add<Laporan>(platform::Placement::OnTop);
    registry.add<Flaporan1>(platform::Placement::OnTop);
    registry.add<Flaporan2>(platform::Placement::OnTop);
    registry.add<Flaporan3>(platform::Placement::OnTop);
    registry.add<pilihtamu>(platform::Placement::OnTop);
    registry.add<Flaporan>(platform::Placement::OnTop);
}

} // namespace reports
