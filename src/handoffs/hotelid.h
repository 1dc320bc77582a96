#pragma once

namespace handoffs {

// What the callers of the hotel identity window "hotelid" set up.
// "Create New Database" opens it in setup mode: the setup-mode save button
// in place of the normal one, and a save that leads on to the room list.
struct HotelIdentitySetup {
    bool setupMode = true;
};

} // namespace handoffs
