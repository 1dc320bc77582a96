#pragma once

#include <QString>

namespace platform {

// The style rule that greys a button out while it is disabled. A button
// given its own colours by a style sheet keeps them when disabled and looks
// as if it could be pressed; its style sheet ends with this rule.
QString disabledButtonRule();

} // namespace platform
