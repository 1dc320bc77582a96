/*
 * Seeds posting codes and package components for the record tests. addCode takes the flags that
 * steer a split and fills the rest with neutral values, while addComponent writes its row to paket
 * directly and works out the net itself.
 */
#pragma once

#include "platform/database.h"
#include "platform/money.h"
#include "support/rows.h"

#include <QSqlDatabase>
#include <QString>

namespace recordstest {

// Throws on text that is not an amount, so a typing error in a test cannot pass as zero.
inline platform::Money money(const char *text)
{
    return platform::Money::parse(QString::fromLatin1(text)).value();
}

// Adds a posting code with the flags that matter to a split; the other
// columns as the entry window writes them.
inline void addCode(const QSqlDatabase &db, const QString &kode, const char *jenis, const char *tax,
                    const char *service, const char *include, const char *paket = "S")
{
    // The code doubles as its description. A test that needs another nilai or travel than 0 and
    // PBLS updates the row afterwards.
    testsupport::insertPostingCode(db, {.kode = kode, .keterangan = kode, .jenis = QString::fromLatin1(jenis),
                                        .perkiraan = "-", .deskripsi = "-", .tax = QString::fromLatin1(tax),
                                        .service = QString::fromLatin1(service), .aktif = "Y", .kas = "N",
                                        .include = QString::fromLatin1(include), .piutang = "N", .pos = "N",
                                        .lock = "N", .pendapatan = "N", .paket = QString::fromLatin1(paket),
                                        .Type = "-", .travel = "PBLS", .nilai = 0, .urut = "-"});
}

inline void addComponent(const QSqlDatabase &db, const QString &kodePak, const QString &kode,
                         const char *priority, platform::Money total, platform::Money tax,
                         platform::Money service)
{
    // The caller gives the total including tax and service, and nilai is what remains: 100,000
    // with tax 9,091 and service 8,264 stores 82,645. The values are bound in column order,
    // service before tax, although the parameters name tax first.
    platform::execSql(db,
                      QStringLiteral("INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, service, "
                                     "tax, TOTAL, perkiraan, deskripsi, travel) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '-', '-', 'PBLS')"),
                      {kodePak, kode, kode, QString::fromLatin1(priority), (total - tax - service).toSql(),
                       service.toSql(), tax.toSql(), total.toSql()});
}

} // namespace recordstest
