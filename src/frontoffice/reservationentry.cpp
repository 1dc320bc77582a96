#include "frontoffice/reservationentry.h"

#include "platform/database.h"
#include "records/reservations.h"

#include <QRegularExpression>

namespace frontoffice {

bool reservationLocked(const records::Reservation &r)
{
    const QString status = r.Status.trimmed();
    return r.checkedIn() || status.compare(records::ReservationStatus::Deleted, Qt::CaseInsensitive) == 0 ||
           status.compare(BlockStatus, Qt::CaseInsensitive) == 0;
}

std::optional<QDate> checkOutAfter(const QDate &checkIn, const QString &nights)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,5}$"));
    const QString text = nights.trimmed();
    if (!checkIn.isValid() || !whole.match(text).hasMatch())
        return std::nullopt;
    const int count = text.toInt();
    if (count < 1)
        return std::nullopt;
    return checkIn.addDays(count);
}

void setReservationRoom(const QSqlDatabase &db, const QString &norsv, const QString &room, const QString &key)
{
    platform::execSql(db, QStringLiteral("UPDATE reservasi SET nokamar = ?, nokey = ? WHERE norsv = ?"),
                      {room, key, norsv.trimmed()});
}

} // namespace frontoffice
