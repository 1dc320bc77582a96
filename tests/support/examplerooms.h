#pragma once

// Rooms of every housekeeping status, for the tests of room picking and blocking.

#include "platform/database.h"
#include "support/rows.h"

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
        testsupport::insertRoom(db, {.nomor = nomor, .tipe = QString::fromLatin1(r.tipe),
                                     .lokasi = QString::fromLatin1(r.lokasi), .Harga = 0,
                                     .Status = QString::fromLatin1(r.status), .keterangan = "-",
                                     .nokey = QStringLiteral("K") + nomor,
                                     .smoking = r.smoking ? QVariant(QString::fromLatin1(r.smoking)) : QVariant(),
                                     .block = ""});
    }
}

} // namespace rooms
