// The partner records: list, search, add, update, delete with the contract
// rates, the allotment reset and the reservation's mark.
#include "roomsetup.h"

#include "setup/partners.h"
#include "support/rows.h"

using namespace setup;
using namespace roomsetup;

namespace {

// Every test starts from the sample hotel loaded in SetUp, so expected codes and counts such as
// CMP01, PBLS and TRV01 rest on its rows.
class PartnerRecordsTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls just this override, so the base set-up has to be run by hand, and
        // before the sample rows are loaded.
        RoomSetupTest::SetUp();
        useSampleHotel();
    }
    // Reads the code by position, from column 2, so both queries must keep it there. Row order is
    // kept, which lets the comparisons check sorting too.
    QStringList codes(const platform::Rows &rows)
    {
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, 2).toString();
        return out;
    }
    // A partner complete enough to be saved, with a code the sample does not use. Tests spoil one
    // field at a time, so an outcome can be traced to that field.
    Partner general()
    {
        Partner p;
        p.jenis = QStringLiteral("Um");
        p.kode = QStringLiteral("TRV02");
        p.nama = QStringLiteral("General");
        p.kodepel = QStringLiteral("C003");
        p.namapel = QStringLiteral("CV MITRA ABADI");
        p.noperkiraan = QStringLiteral("1121");
        p.berlaku = QDate(2031, 1, 31);
        return p;
    }
};

TEST_F(PartnerRecordsTest, TheListShowsListedPartnersByCodeAndTheSearchFindsEveryPartnerLiterally)
{
    // One row serves two checks: tampil N keeps it off the list, and the % in its name tells a
    // literal search from a LIKE wildcard.
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "HID", .nama = "HIDDEN TOUR 100%", .tampil = "N"});
    EXPECT_EQ(codes(partnerList(db())), (QStringList{"CMP01", "PBLS", "TRV01"}));
    EXPECT_EQ(codes(partnersNamed(db(), QStringLiteral(" tour "))), (QStringList{"HID", "TRV01"}));
    // Taken as a wildcard, % would match all four partners; taken literally it matches the one
    // name that contains it.
    EXPECT_EQ(codes(partnersNamed(db(), QStringLiteral("%"))), QStringList{"HID"});
    EXPECT_EQ(codes(partnersNamed(db(), QStringLiteral("_"))), QStringList{});
    EXPECT_EQ(partnersNamed(db(), QStringLiteral("zzz")).count(), 0);
    // A null search text sets no filter: three sample partners plus HID make 4.
    EXPECT_EQ(partnersNamed(db(), QString()).count(), 4);
}

TEST_F(PartnerRecordsTest, AddWritesAnOpenListedPartnerAndRefusesWhatIsMissingTakenOrNoWholeNumber)
{
    Partner p = general();
    EXPECT_EQ(addPartner(db(), p, setup::AccountingNames(setup::namedAccountingFile())), PartnerSave::Saved);
    // Joined in order: Um, Op, Y, three zero counters, then the ISO date. A NULL in one of the
    // columns would turn the whole text NULL, so this also shows that each was written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT jenis || Status || tampil || allotuse || today || nytd || berlaku"
                                    " FROM travel WHERE kode = 'TRV02'")),
              QStringLiteral("UmOpY0002031-01-31"));
    // Counted after TRV02 is saved, so the refused cases must leave that row in place and add
    // none.
    const int before = count(QStringLiteral("travel"));
    // A lone dash counts as missing, like an empty code. The code trv02 clashes with the saved
    // TRV02, so case does not make a code new. A bad allotment is Refused, not Incomplete.
    const struct {
        const char *kode, *kodepel, *allotment;
        PartnerSave outcome;
    } refused[] = {
        {"-", "C003", "0", PartnerSave::Incomplete}, {"", "C003", "0", PartnerSave::Incomplete},
        {"NEW", "-", "0", PartnerSave::Incomplete},  {"trv02", "C003", "0", PartnerSave::Refused},
        {"NEW", "C003", "", PartnerSave::Refused},   {"NEW", "C003", "-", PartnerSave::Refused},
        {"NEW", "C003", "1-2", PartnerSave::Refused},
    };
    // The same record is reused, so each round sets all three varied fields and nothing carries
    // over from the round before.
    for (const auto &c : refused) {
        p.kode = QString::fromLatin1(c.kode);
        p.kodepel = QString::fromLatin1(c.kodepel);
        p.allotment = QString::fromLatin1(c.allotment);
        EXPECT_EQ(addPartner(db(), p, setup::AccountingNames(setup::namedAccountingFile())), c.outcome)
            << c.kode << " " << c.allotment;
    }
    EXPECT_EQ(count(QStringLiteral("travel")), before);
}

TEST_F(PartnerRecordsTest, UpdateKeepsTheCountersAndRefusesAGonePartnerOrABadAllotment)
{
    // Moves the counters and Status off their starting values; an update that wrote defaults over
    // them would show.
    exec(QStringLiteral("UPDATE travel SET allotuse = 7, Status = 'Cl', mtd = 500 WHERE kode = 'CMP01'"));
    auto p = findPartner(db(), QStringLiteral("CMP01"));
    ASSERT_TRUE(p);
    // The untouched copy tells updatePartner which row to write, while p carries the new values.
    const Partner loaded = *p;
    EXPECT_EQ(p->jenis, QStringLiteral("Pr"));
    EXPECT_EQ(p->berlaku, QDate(2030, 12, 31));
    p->nama = QStringLiteral("PT BANK SEJAHTERA TBK");
    // A null string has to be stored as empty text: as NULL it would blank out the whole joined
    // result below.
    p->alamat = QString();
    EXPECT_EQ(updatePartner(db(), loaded, *p, setup::AccountingNames(setup::namedAccountingFile())), PartnerSave::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama || '|' || alamat || '|' || allotuse || Status || mtd || tampil"
                                    " FROM travel WHERE kode = 'CMP01'")),
              QStringLiteral("PT BANK SEJAHTERA TBK||7Cl500Y"));
    const Partner saved = *findPartner(db(), QStringLiteral("CMP01"));
    p->allotment = QStringLiteral("-");
    EXPECT_EQ(updatePartner(db(), saved, *p, setup::AccountingNames(setup::namedAccountingFile())), PartnerSave::Refused);
    // A valid allotment again, so the next outcome can come from the missing code alone.
    p->allotment = QStringLiteral("4");
    Partner gone = saved;
    gone.kode = QStringLiteral("GONE");
    EXPECT_EQ(updatePartner(db(), gone, *p, setup::AccountingNames(setup::namedAccountingFile())), PartnerSave::Gone);
    // Still 3: neither the refused dash nor the 4 meant for GONE reached CMP01.
    EXPECT_EQ(scalar(QStringLiteral("SELECT allotment FROM travel WHERE kode = 'CMP01'")), QStringLiteral("3"));

    // The partner as loaded is the one written, whatever the locked code box
    // reads by then: never another partner of that code.
    const QString other = scalar(QStringLiteral("SELECT nama FROM travel WHERE kode <> 'CMP01' ORDER BY kode LIMIT 1"));
    p->kode = scalar(QStringLiteral("SELECT kode FROM travel WHERE kode <> 'CMP01' ORDER BY kode LIMIT 1"));
    // Without a second partner, the check that its name is left alone would prove nothing.
    ASSERT_FALSE(p->kode.isEmpty());
    p->nama = QStringLiteral("ONLY CMP01");
    EXPECT_EQ(updatePartner(db(), saved, *p, setup::AccountingNames(setup::namedAccountingFile())), PartnerSave::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama FROM travel WHERE kode = 'CMP01'")), QStringLiteral("ONLY CMP01"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama FROM travel WHERE kode = ?"), {p->kode}), other);
}

TEST_F(PartnerRecordsTest, DeleteTakesTheContractRatesAlongButNeverThePublishRates)
{
    const int publish = count(QStringLiteral("pos WHERE travel = 'PBLS'"));
    const int publishPackages = count(QStringLiteral("paket WHERE travel = 'PBLS'"));
    // Guarantees TRV01 a package row, so the zero count after the delete means something was
    // removed.
    exec(QStringLiteral("INSERT INTO paket (KodePak, kode, travel) VALUES ('TAPK', 'TASTD', 'TRV01')"));
    EXPECT_EQ(deletePartner(db(), QStringLiteral("TRV01")), PartnerDelete::Deleted);
    EXPECT_EQ(count(QStringLiteral("pos WHERE travel = 'TRV01'")), 0);
    EXPECT_EQ(count(QStringLiteral("paket WHERE travel = 'TRV01'")), 0);
    EXPECT_EQ(count(QStringLiteral("pos WHERE kode IN ('CPSTD', 'ADPS')")), 2);
    EXPECT_EQ(deletePartner(db(), QStringLiteral("TRV01")), PartnerDelete::Gone);

    exec(QStringLiteral("UPDATE travel SET Status = 'Cl' WHERE kode = 'CMP01'"));
    // Status Cl blocks the delete, and the three rates still present show that a refusal does not
    // leave the partner half deleted.
    EXPECT_EQ(deletePartner(db(), QStringLiteral("CMP01")), PartnerDelete::InUse);
    EXPECT_EQ(count(QStringLiteral("pos WHERE travel = 'CMP01'")), 3);

    // The publish partner itself can go, yet its pos and paket rows must match the counts taken at
    // the start.
    EXPECT_EQ(deletePartner(db(), QStringLiteral("PBLS")), PartnerDelete::Deleted);
    EXPECT_EQ(count(QStringLiteral("pos WHERE travel = 'PBLS'")), publish);
    EXPECT_EQ(count(QStringLiteral("paket WHERE travel = 'PBLS'")), publishPackages);
    // Of the three sample partners TRV01 and PBLS are gone, which leaves CMP01, whose delete was
    // refused.
    EXPECT_EQ(count(QStringLiteral("travel")), 1);
}

TEST_F(PartnerRecordsTest, AReservationClosesThePartnerAndTheResetEmptiesEveryAllotmentUsed)
{
    // A partner hidden from the list with 4 used shows that the reset is not limited to listed
    // partners.
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "HID", .nama = "H", .allotuse = 4, .tampil = "N"});
    partnerReserved(db(), QStringLiteral("TRV01"), 3);
    // The second call meets a partner already closed and must still add: 3 + 2 gives the 5 after
    // Cl.
    partnerReserved(db(), QStringLiteral("TRV01"), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || allotuse FROM travel WHERE kode = 'TRV01'")),
              QStringLiteral("Cl5"));
    resetAllotmentUsed(db());
    EXPECT_EQ(count(QStringLiteral("travel WHERE allotuse <> 0")), 0);
    // The reset clears the counters and leaves the mark, so a reserved partner stays closed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM travel WHERE kode = 'TRV01'")), QStringLiteral("Cl"));
}

} // namespace
