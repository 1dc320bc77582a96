#pragma once

namespace platform {

// Makes Enter on a focused button press it, as the hotel's users are used
// to: an entry window's Enter walks the fields and then lands on its button,
// and one more Enter saves. Installed once on the application; a button
// that is disabled or hidden is left alone.
void installButtonEnterKey();

} // namespace platform
