#pragma once

namespace handoffs {

// What callers set on the database-copy window (Optimasi2) before it shows.
struct Optimasi2Setup {
    bool showSimpan = false; // make the save button CmdSimpan3 ("Simpan") visible
};

} // namespace handoffs
