#pragma once

namespace handoffs {

// What callers set on the database-copy window Optimasi2 before it shows:
// the purge window, the night audit and the export each show its "Simpan".
struct Optimasi2Setup {
    bool showSave = false; // make "Simpan" (CmdSimpan3) visible
};

} // namespace handoffs
