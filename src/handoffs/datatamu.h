#pragma once

namespace handoffs {

// Delivered to the open Guest In House list (windows().deliver("datatamu",
// ...)) by a window whose change the whole list must show: the list selects
// "All", switching its filter lists off, and reloads every stay. A list that
// is not open is left alone; its next opening loads it fresh.
struct datatamuShowAll {};

} // namespace handoffs
