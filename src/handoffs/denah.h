#pragma once

namespace handoffs {

// What callers set on the site plan Denah before it shows. Each flag asks
// for its change; a false flag leaves the window as it is.
// - The main menu's "Mapping Room": showSave and manualDrag.
// - The status board: disableSave.
// - The guest list and the room picker: nothing (the window as it is).
struct DenahSetup {
    bool showSave = false;    // make "Simpan" (Command1) visible; its enabled state is left alone
    bool manualDrag = false;  // the room list view ListView1 drags by hand (mode 0): rooms move on the plan
    bool disableSave = false; // disable "Simpan"
};

} // namespace handoffs
