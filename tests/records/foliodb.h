/*
 * Seeds folio lines and stays for the record tests. Both helpers fill the columns a test seldom
 * cares about with fixed values and write through the records functions; amounts come in as text
 * and go through money.
 */
#pragma once

#include "platform/money.h"
#include "records/foliolines.h"
#include "records/stays.h"

#include <QSqlDatabase>
#include <QString>

namespace foliotest {

// Text that does not parse makes value() throw, so a mistyped amount stops the test instead of
// counting as zero.
inline platform::Money money(const char *text)
{
    return platform::Money::parse(QString::fromLatin1(text)).value();
}

// A folio line with its total as net and a stored balance.
inline qint64 addLine(const QSqlDatabase &db, const QString &folio, const QString &nobill, const char *total,
                      const QString &paket = QString(), const char *saldo = "0", const QString &dept = QStringLiteral("RSTD"))
{
    records::FolioLine l;
    l.tanggal = QDate(2024, 3, 15);
    l.nobill = nobill;
    l.notagihan = folio;
    // Built from the folio number, so it need not equal the notamu of a stay added by addStay. A
    // test that recalculates passes the stay number itself.
    l.notamu = QStringLiteral("CI-") + folio;
    l.dept = dept;
    l.keterangan = dept + QStringLiteral(" ") + nobill;
    l.jumlah = money(total);
    l.TOTAL = money(total);
    l.saldo = money(saldo);
    l.kasir = QStringLiteral("07");
    l.jam = QTime(9, 5, 7);
    l.paket = paket;
    // The returned ID lets a test read this very line again later.
    return records::addFolioLine(db, l);
}

// A stay with its folio; totaltagihan as given.
inline void addStay(const QSqlDatabase &db, const QString &notamu, const QString &folio,
                    const QString &status = records::InHouse, const char *balance = "0")
{
    records::Stay s;
    s.nokamar = QStringLiteral("101");
    s.notamu = notamu;
    s.nama = QStringLiteral("Ani");
    s.status = status;
    s.tanggal_CI = QDate(2024, 3, 14);
    s.Tanggal_CO = QDate(2024, 3, 17);
    s.notagihan = folio;
    s.totaltagihan = money(balance);
    records::addStay(db, s);
}

} // namespace foliotest
