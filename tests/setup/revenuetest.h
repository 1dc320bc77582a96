/*
 * Rows go straight into pos, and the windows are then opened through the shared registry, so SetUp
 * has to register them before a test asks for one. A test usually adds its rows first, opens the
 * publish list or one partner's contract list, and works on the grid by code. The window pointers
 * are looked up at each call and not kept, so a test that closes and reopens a window gets the
 * current one.
 */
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
#include "support/rows.h"

#include <QApplication>
#include <QTest>

namespace revenuetest {

using platform::windows;

class RevenueAccountsTest : public testsupport::HotelTest {
protected:
    // The base class goes first, so the hotel test is set up by the time the windows are
    // registered.
    void SetUp() override
    {
        HotelTest::SetUp();
        setup::registerSetupWindows(windows());
    }

    // A single row with the flags given; the rest as a plain charge.
    void addRow(const QString &kode, const QVariant &travel, const QString &tax = QStringLiteral("N"),
                const QString &service = QStringLiteral("N"), const QString &paket = QStringLiteral("S"))
    {
        // Travel is handed on as a variant, which lets a test store no partner at all as well as a
        // mark or a code.
        testsupport::insertPostingCode(db(), {.kode = kode, .keterangan = QStringLiteral("Name of ") + kode,
                                              .jenis = "+", .perkiraan = "4109", .deskripsi = "PENDAPATAN LAIN-LAIN",
                                              .tax = tax, .service = service, .aktif = "Y", .kas = "N", .include = "N",
                                              .piutang = "N", .pos = "N", .lock = "N", .pendapatan = "N",
                                              .paket = paket, .Type = "-", .travel = travel, .nilai = 1000000,
                                              .urut = "-", .today = 50000});
    }
    // A column name cannot be bound as a value, so it is put into the statement's text; the code
    // is bound.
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
        // Column 0 is the list's empty first column, so the code stands in column 1.
        for (int r = 0; r < list()->FlexGrid->rowCount(); ++r)
            out << list()->FlexGrid->text(r, 1);
        return out;
    }
    // Makes the row of the code the current one.
    void goTo(const QString &kode)
    {
        const int row = int(codes().indexOf(kode));
        // indexOf gives -1 for a code that is not listed. The assertion leaves goTo before the
        // grid is sent to row -1, but the calling test goes on.
        ASSERT_GE(row, 0) << kode.toStdString();
        list()->FlexGrid->goToRow(row);
    }
    static void activate(QWidget *w)
    {
        // Waits until the window really is active, since focus events and typed keys depend on it.
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

} // namespace revenuetest
