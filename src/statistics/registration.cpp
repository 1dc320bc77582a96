/*
 * Hands the nine window classes of the statistics views to the window registry, each with the
 * placement on top. ARR and Revpar are entered separately, while the RateWindow base they share is
 * not, so a further twin of that kind needs its own line here.
 */
#include "statistics/registration.h"

#include "platform/windowregistry.h"
#include "statistics/incaudit.h"
#include "statistics/isibudget.h"
#include "statistics/ratewindow.h"
#include "statistics/rmavaillable.h"
#include "statistics/statcomp.h"
#include "statistics/statistik.h"
#include "statistics/statmtd.h"
#include "statistics/statseg.h"

namespace statistics {

void registerStatisticsWindows(platform::WindowRegistry &registry)
{
    registry.add<RmAvaillable>(platform::Placement::OnTop);
    registry.add<statistik>(platform::Placement::OnTop);
    registry.add<IncAudit>(platform::Placement::OnTop);
    registry.add<StatMTD>(platform::Placement::OnTop);
    registry.add<statseg>(platform::Placement::OnTop);
    registry.add<isiBudget>(platform::Placement::OnTop);
    registry.add<StatComp>(platform::Placement::OnTop);
    registry.add<ARR>(platform::Placement::OnTop);
    registry.add<Revpar>(platform::Placement::OnTop);
}

} // namespace statistics
