#include "setup/registration.h"

#include "platform/windowregistry.h"
#include "setup/hotelid.h"
#include "setup/salampisah.h"

namespace setup {

void registerSetupWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    registry.add<hotelid>(QStringLiteral("hotelid"), Placement::Child);
    registry.add<SalamPisah>(QStringLiteral("SalamPisah"), Placement::OnTop);
}

} // namespace setup
