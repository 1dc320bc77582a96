#pragma once

// What the revenue-account tests share: the fixture that registers the
// setup windows, opens the list and the entry, and reads pos rows.

#include "core/connection.h"
#include "handoffs/pospendapatan.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/windowregistry.h"
#include "setup/isipos.h"
#include "setup/pospendapatan.h"
#include "setup/registration.h"
#include "support/fixture.h"

#include <QApplication>
#include <QTest>

namespace revenuetest {

using platform::windows;

class RevenueAccountsTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        setup::registerSetupWindows(windows());
    }

    // A single row with the flags given; the rest as a plain charge.
    void addRow(const QString &kode, const QVariant &travel, const QString &tax = QStringLiteral("N"),
                const QString &service = QStringLiteral("N"), const QString &paket = QStringLiteral("S"))
    {
        platform::execSql(db(), QStringLiteral(
            "INSERT INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, include, "
            "piutang, pos, lock, pendapatan, paket, Type, travel, nilai, urut, today) "
            "VALUES (?, ?, '+', '4109', 'PENDAPATAN LAIN-LAIN', ?, ?, 'Y', 'N', 'N', 'N', 'N', 'N', 'N', ?, '-', ?, "
            "1000000, '-', 50000)"),
            {kode, QStringLiteral("Name of ") + kode, tax, service, paket, travel});
    }
    QVariant column(const QString &kode, const QString &name)
    {
        // name comes from the test itself, never from input
        return platform::scalarSql(db(), QStringLiteral("SELECT %1 FROM pos WHERE kode = ?").arg(name), {kode});
    }
    int posCount() { return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM pos")).toInt(); }

    setup::pospendapatan *list() { return windows().find<setup::pospendapatan>(setup::pospendapatan::Name); }
    setup::isipos *entry() { return windows().find<setup::isipos>(setup::isipos::Name); }
    setup::pospendapatan *openPublish()
    {
        windows().show(setup::pospendapatan::Name, handoffs::pospendapatanSetup{.publishRates = true});
        return list();
    }
    setup::pospendapatan *openContract(const QString &code, const QString &name)
    {
        windows().show(setup::pospendapatan::Name,
                       handoffs::pospendapatanSetup{.contractRates = true, .partnerCode = code, .partnerName = name});
        return list();
    }
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < list()->FlexGrid->rowCount(); ++r)
            out << list()->FlexGrid->text(r, 1);
        return out;
    }
    // Makes the row of the code the current one.
    void goTo(const QString &kode)
    {
        const int row = int(codes().indexOf(kode));
        ASSERT_GE(row, 0) << kode.toStdString();
        list()->FlexGrid->goToRow(row);
    }
    static void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

} // namespace revenuetest
