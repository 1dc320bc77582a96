// A posting code, or a partner with its contract codes, deleted at one desk
// while another desk (another process) charges the code to a guest: the
// charge goes first and the code stays until the night audit and the export
// have taken its lines, or the delete goes first and the charge is refused.
// Either way the day audits, checks out and exports clean.
#include "exportfixture.h"

#include "accounting/exportjournal.h"
#include "audit/postingrun.h"
#include "cashier/checkout.h"
#include "cashier/folioposting.h"
#include "platform/queries.h"
#include "records/recorduse.h"
#include "records/stays.h"
#include "setup/partners.h"
#include "setup/revenueaccounts.h"
#include "support/otherdesk.h"

using platform::Money;
using testsupport::deskExpects;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

class CodeInUse : public exporttest::ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        testsupport::insertPostingCode(db(), {.kode = "XTRD", .keterangan = "EXTRA DRINKS", .jenis = "+",
                                              .perkiraan = "4109", .deskripsi = "PENDAPATAN LAIN-LAIN", .tax = "N",
                                              .service = "N", .aktif = "Y", .kas = "N", .include = "N",
                                              .piutang = "N", .paket = "S", .travel = "PBLS"});
        records::Stay s;
        s.nokamar = QStringLiteral("101");
        s.notamu = Stay;
        s.nama = QStringLiteral("Ani");
        s.tanggal_CI = QDate(2024, 3, 14);
        s.Tanggal_CO = QDate(2024, 3, 15);
        s.notagihan = Folio;
        s.totaltagihan = Money();
        records::addStay(db(), s);
        platform::execSql(db(), QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '101'"));
    }
    // The other desk charges `kode` and takes the same amount in cash, so
    // the folio stays settled; each posting must end as `expected`.
    bool chargeElsewhere(const char *kode, cashier::PostingOutcome expected)
    {
        return testsupport::onOtherDesk(db().databaseName(), [kode, expected](const QSqlDatabase &desk) {
            for (const char *code : {kode, "TUNAI"}) {
                cashier::FolioEntry e;
                e.kode = e.dept = QString::fromLatin1(code);
                e.keterangan = QStringLiteral("101 ") + e.kode;
                e.jumlah = Money::fromWhole(50000);
                e.room = QStringLiteral("101");
                e.notamu = Stay;
                e.notagihan = Folio;
                e.tanggal = QDate(2024, 3, 15);
                e.jam = QTime(11, 0);
                e.kasir = QStringLiteral("07");
                const cashier::PostingOutcome outcome = cashier::PostFolioEntry(desk, e).outcome;
                deskExpects(outcome == (e.kode == QLatin1String("TUNAI") ? cashier::PostingOutcome::Posted : expected),
                            "posting");
            }
        });
    }
    // The night audit of the day, the guest's check-out and the day's export.
    void closeTheDay(accounting::ExportOutcome exported)
    {
        ASSERT_EQ(audit::RunNightAudit(db(), QDate(2024, 3, 15), QStringLiteral("07")).outcome,
                  audit::PostingRunOutcome::Closed);
        EXPECT_EQ(cashier::checkOutGuest(db(), actor(),
                                         {Folio, QStringLiteral("101"), QDate(2024, 3, 15), QTime(12, 0),
                                          QStringLiteral("-"), QDate(2024, 3, 15)}),
                  cashier::CheckOutOutcome::Done);
        const accounting::ExportResult r = accounting::PostExportJournal(
            db(), actor(), {QDate(2024, 3, 15), file(QStringLiteral("bohotel.db")), QDate(2024, 3, 16),
                            QStringLiteral("10:00:00"), QStringLiteral("Transaksi 15/03/2024")});
        EXPECT_EQ(r.outcome, exported) << r.codes.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE Import = 'N'")).toInt(),
                  0);
    }
    int count(const QString &sql) { return platform::scalarSql(db(), sql).toInt(); }
};

TEST_F(CodeInUse, ACodeChargedElsewhereStaysUntilItsLinesAreAuditedAndExported)
{
    ASSERT_TRUE(chargeElsewhere("XTRD", cashier::PostingOutcome::Posted));

    const records::RecordUse use = setup::deleteRevenueAccount(db(), QStringLiteral("XTRD"));
    EXPECT_EQ(use, (records::RecordUse{records::RecordUse::Kind::FolioLine, Folio}));
    EXPECT_EQ(records::recordInUseText(QStringLiteral("Kode XTRD"), use),
              QStringLiteral(" Kode XTRD masih dipakai tagihan TG0324070001, tidak bisa di hapus ... "));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pos WHERE kode = 'XTRD'")), 1);

    closeTheDay(accounting::ExportOutcome::Posted);
    // Audited and exported, its lines need it no more.
    EXPECT_EQ(setup::deleteRevenueAccount(db(), QStringLiteral("XTRD")), records::RecordUse{});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pos WHERE kode = 'XTRD'")), 0);
}

TEST_F(CodeInUse, AChargeAfterTheCodeWasDeletedIsRefused)
{
    ASSERT_EQ(setup::deleteRevenueAccount(db(), QStringLiteral("XTRD")), records::RecordUse{});
    ASSERT_TRUE(chargeElsewhere("XTRD", cashier::PostingOutcome::CodeGone));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE dept = 'XTRD'")), 0);
    // Only the cash line was taken: the folio is in credit, so settle it
    // back before the guest leaves.
    platform::execSql(db(), QStringLiteral("DELETE FROM tagihan"));
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET totaltagihan = 0"));
    closeTheDay(accounting::ExportOutcome::NoLines);
}

TEST_F(CodeInUse, APartnerWhoseContractCodeWasChargedElsewhereIsKept)
{
    ASSERT_TRUE(chargeElsewhere("TASTD", cashier::PostingOutcome::Posted));

    records::RecordUse use;
    EXPECT_EQ(setup::deletePartner(db(), QStringLiteral("TRV01"), &use), setup::PartnerDelete::Used);
    EXPECT_EQ(use, (records::RecordUse{records::RecordUse::Kind::FolioLine, Folio}));
    EXPECT_EQ(records::recordInUseText(QStringLiteral("Travel TRV01"), use),
              QStringLiteral(" Travel TRV01 masih dipakai tagihan TG0324070001, tidak bisa di hapus ... "));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pos WHERE travel = 'TRV01'")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM travel WHERE kode = 'TRV01'")), 1);

    closeTheDay(accounting::ExportOutcome::Posted);
    EXPECT_EQ(setup::deletePartner(db(), QStringLiteral("TRV01")), setup::PartnerDelete::Deleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pos WHERE travel = 'TRV01'")), 0);
}

TEST_F(CodeInUse, AChargeOfADeletedPartnersContractCodeIsRefused)
{
    ASSERT_EQ(setup::deletePartner(db(), QStringLiteral("TRV01")), setup::PartnerDelete::Deleted);
    ASSERT_TRUE(chargeElsewhere("TASTD", cashier::PostingOutcome::CodeGone));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE dept = 'TASTD'")), 0);
}

// A partner's own packages of its contract codes go with it and keep
// nothing; another list's package that holds one of its codes does.
TEST_F(CodeInUse, OnlyAnotherListsPackageKeepsAPartnersContractCode)
{
    platform::execSql(db(), QStringLiteral("INSERT INTO pos (kode, keterangan, paket, travel, nilai) "
                                           "VALUES ('TAPK', 'PACKAGE', 'P', 'TRV01', 0)"));
    platform::execSql(db(), QStringLiteral("INSERT INTO paket (KodePak, kode, TOTAL, travel) "
                                           "VALUES ('TAPK', 'TASTD', 0, 'TRV01')"));
    EXPECT_EQ(records::partnerUse(db(), QStringLiteral("TRV01")), records::RecordUse{});
    platform::execSql(db(), QStringLiteral("INSERT INTO paket (KodePak, kode, TOTAL, travel) "
                                           "VALUES ('DLXBB', 'TASUP', 0, 'PBLS')"));
    EXPECT_EQ(records::partnerUse(db(), QStringLiteral("TRV01")),
              (records::RecordUse{records::RecordUse::Kind::PackageComponent, QStringLiteral("DLXBB")}));
}

} // namespace
