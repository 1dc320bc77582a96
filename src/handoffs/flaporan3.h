#pragma once

namespace handoffs {

// What the report catalogue hands the invoice reprint window Flaporan3: its
// report code shows the detailed reprint "Tampilkan" (Command1).
struct Flaporan3Buttons {
    bool Command1 = false;
};

} // namespace handoffs
