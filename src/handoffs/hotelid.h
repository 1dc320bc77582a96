#pragma once

namespace handoffs {

// What callers set on the hotel identity window hotelid before it shows.
// "Create New Database" opens it in setup mode.
struct hotelidSetup {
    bool setupMode = false; // hide Save (Command1) and show the setup-mode Save (Command3),
                            // whose save leads on to the room list
};

} // namespace handoffs
