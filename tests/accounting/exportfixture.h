/*
 * Builds the house the export tests run in and writes folio lines into it. SetUp loads the sample
 * hotel and registers the windows; a test then describes a line with Line, whose defaults make it
 * audited, dated 14 March and not yet exported, and add() turns the texts into a row of the hotel
 * file. Rights are changed by logging in again.
 */
#pragma once

// The export's tests: the sample hotel with folio lines waiting for export.
#include "accounting/registration.h"
#include "core/corewindows.h"
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/rows.h"

#include <QComboBox>

namespace exporttest {

// Takes amounts as typed, such as "-121,000" or "0.50". The text has to be one that parses, as the
// result is dereferenced at once.
inline QVariant amount(const char *text)
{
    return platform::Money::parse(QString::fromLatin1(text))->toSql();
}

class ExportTest : public testsupport::HotelTest {
public: // the case tables build their houses through these
    using HotelTest::db;
    using HotelTest::file;

    void SetUp() override
    {
        // The base house comes first. The case tables call TearDown() and SetUp() again inside one
        // test, so these steps have to bear repeating.
        HotelTest::SetUp();
        useSampleHotel();
        accounting::registerAccountingWindows(platform::windows());
        core::registerCoreWindows(platform::windows());
    }

    // One folio line; audited and waiting unless told otherwise.
    struct Line {
        const char *tanggaleod = "2024-03-14";
        const char *dept = "RSTD";
        const char *nobill = "BL1";
        // total is not derived from the other three, so a test can write a line that does not add
        // up.
        const char *jumlah = "0", *tax = "0", *service = "0", *total = "0";
        const char *kas = "N";
        const char *paket = nullptr;
        const char *eod = "Y";
        const char *import = "N";
        const char *tanggal = "2024-03-14";
        const char *notagihan = "TG0324070001";
    };
    void add(const Line &l)
    {
        testsupport::insertFolioLine(db(), {.tanggal = QString::fromLatin1(l.tanggal),
                                            .nobill = QString::fromLatin1(l.nobill),
                                            .notagihan = QString::fromLatin1(l.notagihan),
                                            .dept = QString::fromLatin1(l.dept),
                                            .keterangan = QStringLiteral("Line ") + QString::fromLatin1(l.nobill),
                                            .jumlah = amount(l.jumlah), .tax = amount(l.tax),
                                            .service = amount(l.service), .TOTAL = amount(l.total),
                                            .Import = QString::fromLatin1(l.import), .eod = QString::fromLatin1(l.eod),
                                            .tanggaleod = l.tanggaleod ? QVariant(QString::fromLatin1(l.tanggaleod)) : QVariant(),
                                            .paket = l.paket ? QVariant(QString::fromLatin1(l.paket)) : QVariant(),
                                            .kas = QString::fromLatin1(l.kas)});
    }
    // The room charge and its payment of 14 March.
    void chargeAndPayment()
    {
        // 100,000 + 11,000 + 10,000 = 121,000, which the payment below takes back in full.
        add({.nobill = "BL2", .jumlah = "100,000", .tax = "11,000", .service = "10,000", .total = "121,000"});
        add({.dept = "TUNAI", .nobill = "BL1", .jumlah = "-121,000", .total = "-121,000", .kas = "Y"});
    }
    static QStringList items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    void withoutRight(int position)
    {
        // Rights are a row of 1 and 0 counted from 1, so position 45 clears index 44. The position
        // must lie between 1 and RightCount.
        QString flag(core::LoginState::RightCount, QLatin1Char('1'));
        flag[position - 1] = QLatin1Char('0');
        testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"), flag);
    }

    platform::ReportRecorder recorder;
};

} // namespace exporttest
