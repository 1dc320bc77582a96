// The benchmark's hotels: their sizes, generated or reused, and brought
// to the program's layout.

#include "bench/benchparts.h"
#include "bench/generator.h"
#include "core/schemaversion.h"
#include "platform/passwords.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <sys/stat.h>

namespace bench::detail {

bool addBenchUser(const QString &file)
{
    Bare b(file);
    b.exec("DELETE FROM user1 WHERE \"user\" = ?", {BenchUser});
    b.exec("INSERT INTO user1 (\"user\", user_id, Password, Flag, kelompok) VALUES (?, 'B7', ?, ?, 'a')",
           {BenchUser, platform::hashPassword(BenchPassword), QString(59, QLatin1Char('1'))});
    b.exec("DELETE FROM hitung WHERE user_id = 'B7'");
    b.exec("INSERT INTO hitung (user_id) VALUES ('B7')");
    return true;
}

// The stress case: the default sizes (a year of bookings at about 150% of
// the rooms every night) scaled to the number of rooms.
bench::HotelSize stressSize(const bench::HotelSize &base, int rooms)
{
    bench::HotelSize s = base;
    const double k = double(rooms) / base.rooms;
    s.rooms = rooms;
    s.inHouse = int(base.inHouse * k);
    s.checkedOut = int(base.checkedOut * k);
    for (int bench::HotelSize::*f : {&bench::HotelSize::reservations, &bench::HotelSize::reservationHistory,
                                     &bench::HotelSize::stayHistory, &bench::HotelSize::folioLineHistory,
                                     &bench::HotelSize::dailyChargeHistory, &bench::HotelSize::depositHistory,
                                     &bench::HotelSize::activityLog})
        s.*f = int(base.*f * k);
    return s;
}

// The realistic case: about 80% of the rooms occupied and as many booked
// each night ahead (a stay averages three nights over the 395 days the
// bookings span), a quarter of the occupied rooms dirty (OD), and of the
// vacant ones half dirty (VD) and a tenth out of order (OOO).
bench::HotelSize realisticSize(const bench::HotelSize &base, int rooms)
{
    bench::HotelSize s = stressSize(base, rooms);
    s.inHouse = rooms * 8 / 10;
    s.checkedOut = rooms / 10;
    s.reservations = int(rooms * 0.8 * 395 / 3);
    s.occupiedDirty = s.inHouse / 4;
    s.vacantDirty = (rooms - s.inHouse) / 2;
    s.outOfOrder = (rooms - s.inHouse) / 10;
    return s;
}

bench::HotelSize longerHistory(bench::HotelSize s, int times)
{
    for (int bench::HotelSize::*f : {&bench::HotelSize::reservationHistory, &bench::HotelSize::stayHistory,
                                     &bench::HotelSize::folioLineHistory, &bench::HotelSize::dailyChargeHistory,
                                     &bench::HotelSize::depositHistory, &bench::HotelSize::activityLog})
        s.*f *= times;
    return s;
}

// How many names the file has: a kept hotel linked into another folder
// (cp -al) shares its pages with that folder's.
nlink_t linksOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_nlink : 1;
}

// A hotel written from a sample (or kept from a run) of an older layout is
// brought to the program's layout first, as the program's start does, so a
// section timed without the login still reads through the program's indexes.
// A kept hotel with another name elsewhere is never written: its upgrade
// would change the other folder's hotel as well (a layout its program may
// refuse, indexes it never made), so the run stops and says so.
bool bringToProgramLayout(const QString &file)
{
    const QString name = QStringLiteral("bench-layout");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            try {
                if (linksOf(file) > 1 && core::schemaVersion(db) < core::HotelSchemaVersion)
                    error = QStringLiteral("it is older than the program's layout and linked into another folder "
                                           "(cp -al), which its upgrade would change too: keep a copy of its own "
                                           "(cp) instead");
                else if (core::upgradeSchema(db, core::SchemaKind::Hotel) == core::SchemaCheck::Upgraded) {
                    out() << QStringLiteral("brought %1 to the program's layout\n").arg(QFileInfo(file).fileName());
                    out().flush();
                    QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
                }
            } catch (const platform::DbError &e) {
                error = e.driverText();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        out() << "bringing " << file << " to the program's layout failed: " << error << "\n";
    return error.isEmpty();
}

bool generate(const QString &sample, const QString &file, const bench::HotelSize &size, bool reuse, double *seconds)
{
    *seconds = 0;
    // A kept hotel brings the time it took to write beside it, so that the
    // longer history is sized as it would be on a fresh run.
    const QString timeFile = file + QStringLiteral(".seconds");
    if (reuse && QFileInfo::exists(file)) {
        QFile kept(timeFile);
        if (kept.open(QIODevice::ReadOnly))
            *seconds = QString::fromLatin1(kept.readAll()).trimmed().toDouble();
        return bringToProgramLayout(file);
    }
    QElapsedTimer t;
    t.start();
    const QString error = bench::generateHotel(sample, file, size);
    if (!error.isEmpty()) {
        out() << "generating failed: " << error << "\n";
        return false;
    }
    if (!bringToProgramLayout(file))
        return false;
    addBenchUser(file);
    *seconds = double(t.elapsed()) / 1000;
    QFile written(timeFile);
    if (written.open(QIODevice::WriteOnly | QIODevice::Truncate))
        written.write(QByteArray::number(*seconds));
    out() << QStringLiteral("generated %1 (%2 MB) in %3 s\n")
                 .arg(QFileInfo(file).fileName())
                 .arg(QFileInfo(file).size() / (1024 * 1024))
                 .arg(*seconds, 0, 'f', 1);
    out().flush();
    return true;
}

} // namespace bench::detail
