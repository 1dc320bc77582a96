#pragma once

namespace handoffs {

// What callers set on the database-location window database before it shows.
struct databaseSetup {
    bool showSubmit = false; // make Submit (Command1) visible
};

} // namespace handoffs
