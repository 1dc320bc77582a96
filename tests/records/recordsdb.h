#pragma once

#include "platform/database.h"
#include "platform/money.h"

#include <QSqlDatabase>
#include <QString>

namespace recordstest {

inline platform::Money money(const char *text)
{
    return platform::Money::parse(QString::fromLatin1(text)).value();
}

// Adds a posting code with the flags that matter to a split; the other
// columns as the entry window writes them.
inline void addCode(const QSqlDatabase &db, const QString &kode, const char *jenis, const char *tax,
                    const char *service, const char *include, const char *paket = "S")
{
    platform::execSql(db,
                      QStringLiteral("INSERT INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, "
                                     "service, aktif, kas, include, piutang, pos, lock, pendapatan, paket, "
                                     "Type, travel, nilai, urut) VALUES (?, ?, ?, '-', '-', ?, ?, 'Y', 'N', ?, "
                                     "'N', 'N', 'N', 'N', ?, '-', 'PBLS', 0, '-')"),
                      {kode, kode, QString::fromLatin1(jenis), QString::fromLatin1(tax),
                       QString::fromLatin1(service), QString::fromLatin1(include), QString::fromLatin1(paket)});
}

inline void addComponent(const QSqlDatabase &db, const QString &kodePak, const QString &kode,
                         const char *priority, platform::Money total, platform::Money tax,
                         platform::Money service)
{
    platform::execSql(db,
                      QStringLiteral("INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, service, "
                                     "tax, TOTAL, perkiraan, deskripsi, travel) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '-', '-', 'PBLS')"),
                      {kodePak, kode, kode, QString::fromLatin1(priority), (total - tax - service).toSql(),
                       service.toSql(), tax.toSql(), total.toSql()});
}

} // namespace recordstest
