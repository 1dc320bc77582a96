#pragma once

namespace handoffs {

// What callers set on the site plan Denah before it shows.
struct DenahSetup {
    bool showSave = false;   // make "Simpan" (Command1) visible; its enabled state is left alone
    bool manualDrag = false; // the room list view ListView1 drags by hand (mode 0)
};

} // namespace handoffs
