// The activity log's archive on the hotel connection, for the windows.
#include "core/activitylog.h"

#include "core/connection.h"
#include "platform/progressbar.h"

namespace core {

int ArchiveActivityLog(const ArchiveProgress &progress)
{
    return ArchiveActivityLog(hotelDb(), progress);
}

int ArchiveActivityLog(QProgressBar *bar, bool keepResponsive)
{
    return ArchiveActivityLog(hotelDb(), platform::progressOn(bar, keepResponsive));
}

} // namespace core
