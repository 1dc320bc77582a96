/*
 * Reads the room lists from kamar and decides which statuses bar a guest. Each query function
 * joins the same column list, its own condition and the same ordering, then hands the text to
 * rows(), which binds the values and runs it.
 */
#include "frontoffice/roompicker.h"

#include "platform/database.h"
#include "platform/sqlsearch.h"

#include <initializer_list>

namespace frontoffice {

namespace {

// The order is fixed by PickerCol, which reads nomor at 1, smoking at 3, Status at 5 and nokey at
// 6.
const QString Columns = QStringLiteral("SELECT id, nomor, tipe, smoking, lokasi, Status, nokey FROM kamar ");
// The brackets matter: AND binds tighter than OR, so without them a search by tipe would list VC
// rooms of every type.
const QString Vacant = QStringLiteral("(Status = 'VC' OR Status = 'VD')");
const QString ByNumber = QStringLiteral(" ORDER BY nomor");

// Values are bound in list order, one for each question mark in the text.
platform::Rows rows(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {})
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return platform::readRows(q);
}

} // namespace

platform::Rows vacantRooms(const QSqlDatabase &db)
{
    return rows(db, Columns + QStringLiteral("WHERE ") + Vacant + ByNumber);
}

platform::Rows everyRoom(const QSqlDatabase &db)
{
    return rows(db, Columns + ByNumber);
}

platform::Rows vacantRoomsOfType(const QSqlDatabase &db, const QString &tipe)
{
    return rows(db, Columns + QStringLiteral("WHERE ") + Vacant + QStringLiteral(" AND tipe = ?") + ByNumber, {tipe});
}

platform::Rows vacantRoomsAtLocation(const QSqlDatabase &db, const QString &lokasi)
{
    return rows(db, Columns + QStringLiteral("WHERE ") + Vacant + QStringLiteral(" AND lokasi = ?") + ByNumber,
                {lokasi});
}

platform::Rows roomsNumbered(const QSqlDatabase &db, const QString &text)
{
    return rows(db, Columns + QStringLiteral("WHERE nomor LIKE ? ") + platform::LikeEscape + ByNumber,
                {platform::likeContaining(text.trimmed())});
}

bool roomTaken(const QString &status)
{
    return status == QLatin1String("OOO") || status == QLatin1String("OD") || status == QLatin1String("OC");
}

} // namespace frontoffice
