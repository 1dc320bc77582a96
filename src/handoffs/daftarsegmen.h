#pragma once

namespace handoffs {

// What callers set on the segment list daftarsegmen.
struct daftarsegmenSetup {
    bool showAddDelete = false; // make Add (Command1) and Delete (Command4) visible
};

} // namespace handoffs
