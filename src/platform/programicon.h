#pragma once

#include <QIcon>

namespace platform {

// The program's icon: the initials on the band's purple, drawn at the
// usual icon sizes.
QIcon programIcon();

// Makes it the icon of every window of the run (each window without an
// icon of its own shows the application's).
void installProgramIcon();

} // namespace platform
