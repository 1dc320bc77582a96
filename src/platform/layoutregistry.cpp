/*
 * Gathers layouts as their registration objects are constructed and hands them out as one list.
 */
#include "platform/layoutregistry.h"

namespace platform {

namespace {

std::vector<RegisteredLayout> &registry()
{
    // Constructed on first use, so a registration during static set-up finds it ready.
    static std::vector<RegisteredLayout> layouts;
    return layouts;
}

} // namespace

const std::vector<RegisteredLayout> &registeredLayouts()
{
    return registry();
}

LayoutRegistration::LayoutRegistration(const char *builder, ReportLayout (*make)(),
                                       std::initializer_list<LayoutFill> fills)
{
    registry().push_back({builder, make, fills});
}

} // namespace platform
