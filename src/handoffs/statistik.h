#pragma once

namespace handoffs {

// What callers set on the status board statistik before it shows.
struct statistikSetup {
    // Disable "Room Statistic", "Statistic Segment", "Statistic Company"
    // and "Income Audit" (Command6, Command7, Command9, Command10).
    bool disableStatistics = false;
};

} // namespace handoffs
