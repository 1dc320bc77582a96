#pragma once

// Rooms of every housekeeping status, for the tests of room picking and blocking.

#include "platform/database.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace rooms {

// Rooms 101 VC, 110 OC, 205 VD, 210 OOO and 301 ENR, with the key numbers
// K101 ... and smoking flags "Y", "N", empty, Null and "x".
inline void addExampleRooms(const QSqlDatabase &db)
{
    struct Row {
        const char *nomor, *tipe, *lokasi, *status, *smoking;
    };
    const Row rows[] = {{"101", "DLX", "L1", "VC", "Y"},
                        {"110", "STD", "L1", "OC", "N"},
                        {"205", "DLX", "L2", "VD", ""},
                        {"210", "STD", "L2", "OOO", nullptr},
                        {"301", "SUI", "L3", "ENR", "x"}};
    for (const Row &r : rows) {
        const QString nomor = QString::fromLatin1(r.nomor);
        platform::execSql(db,
                          QStringLiteral("INSERT INTO kamar (nomor, tipe, lokasi, Harga, Status, keterangan, nokey, "
                                         "smoking, block) VALUES (?, ?, ?, 0, ?, '-', ?, ?, '')"),
                          {nomor, QString::fromLatin1(r.tipe), QString::fromLatin1(r.lokasi),
                           QString::fromLatin1(r.status), QStringLiteral("K") + nomor,
                           r.smoking ? QVariant(QString::fromLatin1(r.smoking)) : QVariant()});
    }
}

} // namespace rooms
