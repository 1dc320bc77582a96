#pragma once

#include "statistics/boardfigures.h"

namespace statistics {

// What the status board hands the rate windows ARR and Revpar at a
// double-click on its ARR or RevPar figure: the count and the room figures
// those figures were computed from. The window derives its boxes from them
// on top of its own load.
struct BreakdownFill {
    TodayCounts counts;
    BoardRooms rooms;
};

} // namespace statistics
