// The activity log on the hotel connection, for the windows.
#include "core/activitylog.h"

#include "core/connection.h"
#include "platform/progressbar.h"

namespace core {

void AppendActivityLog(const QString &modul, const QString &submodul, const QString &keterangan)
{
    AppendActivityLog(hotelDb(), ActivityEntry{modul, submodul, keterangan});
}

void AppendActivityLog(const ActivityEntry &entry)
{
    AppendActivityLog(hotelDb(), entry);
}

void AppendPermanentActivityLog(const ActivityEntry &entry)
{
    AppendPermanentActivityLog(hotelDb(), entry);
}

int ArchiveActivityLog(const ArchiveProgress &progress)
{
    return ArchiveActivityLog(hotelDb(), progress);
}

int ArchiveActivityLog(QProgressBar *bar, bool keepResponsive)
{
    return ArchiveActivityLog(hotelDb(), platform::progressOn(bar, keepResponsive));
}

} // namespace core
