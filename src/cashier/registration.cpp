#include "cashier/registration.h"

#include "cashier/tagihan.h"
#include "platform/windowregistry.h"

namespace cashier {

void registerCashierWindows(platform::WindowRegistry &registry)
{
    registry.add<tagihan>(tagihan::Name, platform::Placement::OnTop);
}

} // namespace cashier
