// The revenue accounts: the rules of the list's rows and of a save, without
// windows.
#include "revenuetest.h"

#include "setup/packages.h"
#include "setup/revenueaccounts.h"

#include <stdexcept>

using namespace setup;
using namespace revenuetest;
using platform::Money;

namespace {

// Builds an account that satisfies the save's rules, so a test spoils only the field it is about.
// Its perkiraan, 4101, passes the chart check that turns 9999 away, and travel is left unset,
// which puts the account on no partner's list.
RevenueAccount account(const QString &kode)
{
    RevenueAccount a;
    a.kode = kode;
    a.keterangan = QStringLiteral("Account ") + kode;
    a.perkiraan = QStringLiteral("4101");
    a.deskripsi = QStringLiteral("PENDAPATAN KAMAR");
    a.urut = QStringLiteral("1");
    a.nilai = Money::fromWhole(250000);
    return a;
}

// Each publish mark gets a row of its own, while the two partner rows differ only in their partner
// code. A list that dropped one mark or mixed partners would therefore show it in its codes.
TEST_F(RevenueAccountsTest, ThePublishListTakesEveryPublishMarkAndAPartnerListOnlyItsOwnRows)
{
    // No partner is given in two forms, an invalid variant here and a null string in the next row.
    // Both must land on the publish list beside the 0000 mark.
    addRow(QStringLiteral("PNULL"), QVariant());
    addRow(QStringLiteral("PEMPTY"), QString());
    addRow(QStringLiteral("P0000"), QStringLiteral("0000"));
    addRow(QStringLiteral("TA1"), QStringLiteral("TRV01"));
    addRow(QStringLiteral("TA2"), QStringLiteral("TRV02"));

    // An empty partner code asks for the publish list. ADPS is not added here; it comes with the
    // test database, which is why four codes are expected from three publish rows.
    const platform::Rows publish = revenueAccountList(db(), QString());
    QStringList codes;
    for (int r = 0; r < publish.count(); ++r)
        codes << publish.value(r, QStringLiteral("kode")).toString();
    // The codes come back sorted, not in the order of insertion: PNULL was added first and is
    // listed last.
    EXPECT_EQ(codes, (QStringList{"ADPS", "P0000", "PEMPTY", "PNULL"})) << "ADPS carries PBLS";
    // Either mark asks for the whole publish list and not only for the rows that carry it. An
    // exact match on 0000 would count 1 instead of 4.
    for (const QString &mark : {QStringLiteral("PBLS"), QStringLiteral("0000")})
        EXPECT_EQ(revenueAccountList(db(), mark).count(), 4) << mark.toStdString();

    // TA2 belongs to TRV02 and must stay out. The count is asserted because the lines below read
    // row 0, which an empty result does not have.
    const platform::Rows partner = revenueAccountList(db(), QStringLiteral("TRV01"));
    ASSERT_EQ(partner.count(), 1);
    EXPECT_EQ(partner.value(0, QStringLiteral("kode")).toString(), QStringLiteral("TA1"));
    // An empty first column, then pos as the table has it.
    EXPECT_TRUE(partner.value(0, 0).isNull());
    // mid(1, 9) skips the empty column and takes the nine names after it. The order matters to
    // readers by position: the fixture's codes() takes the code from grid column 1.
    EXPECT_EQ(partner.columns.mid(1, 9), (QStringList{"kode", "keterangan", "jenis", "perkiraan", "deskripsi", "tax",
                                                      "service", "aktif", "kas"}));
    // The empty first column counts too, so 33 means 32 columns of pos.
    EXPECT_EQ(partner.columns.size(), 33);
}

// The order of the checks is pinned by accounts that break two rules at once: the outcome shows
// which rule is tried first. That gives code in use, then reserved, then incomplete, then partner
// gone.
TEST_F(RevenueAccountsTest, AddRefusesInOrderAndEachRefusalWritesNothing)
{
    // The accounts tried below name no partner list of TRV01, yet TA1 is refused for them: a code
    // is unique over all lists, not within one.
    addRow(QStringLiteral("TA1"), QStringLiteral("TRV01"));
    addRow(QStringLiteral("CASH"), QStringLiteral("PBLS")); // stored before the rule
    struct Case {
        const char *what;
        RevenueAccount account;
        RevenueAddOutcome outcome;
    };
    // The change is an auto parameter because each lambda has a type of its own. It works on a
    // fresh account returned by value, so no case sees what another one altered.
    const auto with = [](const QString &kode, auto change) {
        RevenueAccount a = account(kode);
        change(a);
        return a;
    };
    // An example of the order: PACK with the name "-" breaks both the reserved and the incomplete
    // rule, and ReservedCode is what must come back.
    const std::vector<Case> cases = {
        {"a code of another partner's list, other case", account(QStringLiteral("ta1")), RevenueAddOutcome::CodeInUse},
        {"a code in use, blanks around it", account(QStringLiteral(" TA1 ")), RevenueAddOutcome::CodeInUse},
        {"in use before reserved", account(QStringLiteral("cash")), RevenueAddOutcome::CodeInUse},
        {"PACK", account(QStringLiteral("PACK")), RevenueAddOutcome::ReservedCode},
        {"pack", account(QStringLiteral("pack")), RevenueAddOutcome::ReservedCode},
        {"pack, blanks around it", account(QStringLiteral(" pack")), RevenueAddOutcome::ReservedCode},
        {"reserved before incomplete", with(QStringLiteral("PACK"), [](RevenueAccount &a) { a.keterangan = "-"; }),
         RevenueAddOutcome::ReservedCode},
        {"name -", with(QStringLiteral("N1"), [](RevenueAccount &a) { a.keterangan = "-"; }),
         RevenueAddOutcome::Incomplete},
        {"name empty", with(QStringLiteral("N1"), [](RevenueAccount &a) { a.keterangan.clear(); }),
         RevenueAddOutcome::Incomplete},
        {"no account", with(QStringLiteral("N1"), [](RevenueAccount &a) { a.perkiraan = "-"; }),
         RevenueAddOutcome::Incomplete},
        {"a rate that is no number", with(QStringLiteral("N1"), [](RevenueAccount &a) { a.nilai.reset(); }),
         RevenueAddOutcome::Incomplete},
        {"the list of a partner not on file", with(QStringLiteral("N1"), [](RevenueAccount &a) { a.travel = "NOPE"; }),
         RevenueAddOutcome::PartnerGone},
        {"incomplete before the partner", with(QStringLiteral("N1"), [](RevenueAccount &a) {
             // Partner and account number are both wrong here. Incomplete must win, so the clerk
             // hears of the empty field before the missing partner.
             a.travel = "NOPE";
             a.perkiraan = "-";
         }),
         RevenueAddOutcome::Incomplete},
        {"an account not in the chart", with(QStringLiteral("N1"), [](RevenueAccount &a) { a.perkiraan = "9999"; }),
         RevenueAddOutcome::AccountGone},
    };
    // Taken from the table and not written as a number, because the database already holds rows
    // such as ADPS besides the two added above.
    const int before = posCount();
    for (const Case &c : cases) {
        EXPECT_EQ(addRevenueAccount(db(), c.account, setup::AccountingNames(setup::namedAccountingFile())), c.outcome) << c.what;
        // Counted after each case, so a row written despite a refusal is reported under the case
        // that wrote it.
        EXPECT_EQ(posCount(), before) << c.what;
    }
}

// The account gets values unlike the plain ones, is saved once and read back column by column.
// That separates what Add takes from the entry from what it decides itself.
TEST_F(RevenueAccountsTest, ReservedCodesAreExactAndAddStoresASingleActiveCode)
{
    RevenueAccount cash = account(QStringLiteral("  Cash "));
    cash.aktif = QStringLiteral("N"); // Add always makes it active
    cash.travel = QStringLiteral("TRV01");
    // The partner has to be on file before the save; without this row the add would end in
    // PartnerGone, as it does for NOPE.
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "Partner", .Status = "Op", .tampil = "Y"});
    // Tax, include and pendapatan get three different letters, so two columns swapped in the
    // INSERT cannot pass unnoticed.
    cash.tax = QStringLiteral("S");
    cash.include = QStringLiteral("T");
    cash.pendapatan = QStringLiteral("F");
    cash.Type = QStringLiteral("DELUXE");
    ASSERT_EQ(addRevenueAccount(db(), cash, setup::AccountingNames(setup::namedAccountingFile())), RevenueAddOutcome::Added);
    // Asked for as CASH although the row holds Cash: the lookup ignores case, while the stored
    // code keeps the case it was typed in.
    const auto stored = findRevenueAccount(db(), QStringLiteral("CASH"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kode, QStringLiteral("Cash")) << "stored trimmed";
    EXPECT_EQ(stored->aktif, QStringLiteral("Y"));
    // The test never sets paket. S marks a single code, and deleting depends on it to tell such a
    // code from a package.
    EXPECT_EQ(stored->paket, QStringLiteral("S"));
    EXPECT_EQ(stored->travel, QStringLiteral("TRV01"));
    EXPECT_EQ(stored->tax, QStringLiteral("S"));
    EXPECT_EQ(stored->include, QStringLiteral("T"));
    EXPECT_EQ(stored->pendapatan, QStringLiteral("F"));
    EXPECT_EQ(stored->Type, QStringLiteral("DELUXE"));
    EXPECT_EQ(stored->nilai, Money::fromWhole(250000));

    // A code with an apostrophe is a code like any other.
    ASSERT_EQ(addRevenueAccount(db(), account(QStringLiteral("O'BAR")), setup::AccountingNames(setup::namedAccountingFile())), RevenueAddOutcome::Added);
    // An unescaped apostrophe would end the SQL string early, so both the insert and this lookup
    // have to pass the code as a value. The lower case checks the lookup's case rule once more.
    EXPECT_TRUE(revenueCodeInUse(db(), QStringLiteral("o'bar")));
    // The code "-" is taken once.
    ASSERT_EQ(addRevenueAccount(db(), account(QStringLiteral("-")), setup::AccountingNames(setup::namedAccountingFile())), RevenueAddOutcome::Added);
    // In the name and the account number "-" counts as missing, but as a code it is a value, so
    // the second add meets the uniqueness rule.
    EXPECT_EQ(addRevenueAccount(db(), account(QStringLiteral("-")), setup::AccountingNames(setup::namedAccountingFile())), RevenueAddOutcome::CodeInUse);
}

// The update takes the account twice, as loaded and as edited. The loaded one finds the row and
// the edited one brings the new values; columns outside the entry's reach must come through
// unchanged.
TEST_F(RevenueAccountsTest, UpdateRewritesTheEditedColumnsOnlyAndFailsWhole)
{
    // Added as a package, P, so that the S put into the edited copy below would show if it were
    // written.
    addRow(QStringLiteral("PK1"), QStringLiteral("0000"), QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("P"));
    const RevenueAccount loaded = *findRevenueAccount(db(), QStringLiteral("PK1"));
    RevenueAccount a = loaded;
    a.kode = QStringLiteral(" PK1 ");
    a.keterangan = QStringLiteral("Renamed");
    a.aktif = QStringLiteral("N");
    a.travel = QString();
    a.nilai = Money::fromWhole(7);
    a.paket = QStringLiteral("S"); // not the entry's to change
    updateRevenueAccount(db(), loaded, a, setup::AccountingNames(setup::namedAccountingFile()));
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("keterangan")).toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("aktif")).toString(), QStringLiteral("N"));
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("travel")).toString(), QString());
    // A NULL also reads as an empty string, so the line above cannot tell the two apart. This one
    // makes sure that an empty travel is stored as a string.
    EXPECT_FALSE(column(QStringLiteral("PK1"), QStringLiteral("travel")).isNull());
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("nilai")).toLongLong(), Money::fromWhole(7).raw());
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("paket")).toString(), QStringLiteral("P"));
    // The 50000 is what addRow wrote; a save that rewrote the whole row would lose it.
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("today")).toLongLong(), 50000);

    RevenueAccount gone = a;
    // The code is changed before the account is passed as both arguments, because the loaded one
    // picks the row. Changing only the edited copy would still find PK1.
    gone.kode = QStringLiteral("NONE");
    EXPECT_THROW(updateRevenueAccount(db(), gone, gone, setup::AccountingNames(setup::namedAccountingFile())), std::runtime_error);
    // The name is changed along with the missing rate. If the update wrote part of the row before
    // failing, "Not saved" would be found in the table.
    RevenueAccount noRate = a;
    noRate.keterangan = QStringLiteral("Not saved");
    noRate.nilai.reset();
    EXPECT_THROW(updateRevenueAccount(db(), *findRevenueAccount(db(), QStringLiteral("PK1")), noRate, setup::AccountingNames(setup::namedAccountingFile())),
                 std::runtime_error);
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("keterangan")).toString(), QStringLiteral("Renamed"));
}

// The code as loaded names the row written, whatever the locked code box
// reads by then: an account's save and a package's never reach another code.
TEST_F(RevenueAccountsTest, TheCodeBoxNamesNoRow)
{
    addRow(QStringLiteral("PK1"), QStringLiteral("0000"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("P"));
    addRow(QStringLiteral("PK2"), QStringLiteral("0000"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("P"));
    RevenueAccount a = *findRevenueAccount(db(), QStringLiteral("PK1"));
    // Loaded says PK1, edited says PK2, and PK2 exists. An update that went by the edited code
    // would quietly overwrite the other row instead of failing.
    a.kode = QStringLiteral("PK2");
    a.keterangan = QStringLiteral("Account saved");
    EXPECT_EQ(updateRevenueAccount(db(), *findRevenueAccount(db(), QStringLiteral("PK1")), a, setup::AccountingNames(setup::namedAccountingFile())),
              RevenueUpdateOutcome::Updated);
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("keterangan")).toString(), QStringLiteral("Account saved"));
    // "Name of PK2" is the text addRow gave the row, so it proves that nothing was written there.
    EXPECT_EQ(column(QStringLiteral("PK2"), QStringLiteral("keterangan")).toString(), QStringLiteral("Name of PK2"));

    PackageHeader header;
    header.kode = QStringLiteral("PK2");
    header.keterangan = QStringLiteral("Package saved");
    header.urut = QStringLiteral("-");
    header.aktif = true;
    // A package's save follows the same rule. PK1 is loaded afresh because the account save above
    // has already changed it.
    updatePackageHeader(db(), *findRevenueAccount(db(), QStringLiteral("PK1")), header);
    EXPECT_EQ(column(QStringLiteral("PK1"), QStringLiteral("keterangan")).toString(), QStringLiteral("Package saved"));
    EXPECT_EQ(column(QStringLiteral("PK2"), QStringLiteral("keterangan")).toString(), QStringLiteral("Name of PK2"));
}

TEST_F(RevenueAccountsTest, DeletingAPackageTakesItsComponentsWithIt)
{
    addRow(QStringLiteral("PK1"), QStringLiteral("PBLS"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("P"));
    addRow(QStringLiteral("PK2"), QStringLiteral("PBLS"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("P"));
    addRow(QStringLiteral("S1"), QStringLiteral("PBLS"));
    // PK1 gets two components, so a delete that removes just one is noticed. S1 is a single code
    // and gets a component only to show that the delete looks at the kind of code first.
    for (const char *pack : {"PK1", "PK1", "PK2", "S1"})
        platform::execSql(db(), QStringLiteral("INSERT INTO paket (KodePak, kode) VALUES (?, 'ADPS')"),
                          {QString::fromLatin1(pack)});
    const auto components = [this](const char *pack) {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket WHERE KodePak = ?"),
                                   {QString::fromLatin1(pack)})
            .toInt();
    };

    // Given in lower case while both tables hold PK1: the components must go whichever case the
    // caller uses, or they would stay behind without a package.
    deleteRevenueAccount(db(), QStringLiteral("pk1"));
    EXPECT_FALSE(revenueCodeInUse(db(), QStringLiteral("PK1")));
    EXPECT_EQ(components("PK1"), 0);
    EXPECT_EQ(components("PK2"), 1);
    deleteRevenueAccount(db(), QStringLiteral("S1"));
    EXPECT_EQ(components("S1"), 1) << "a single code has no components to take";
    deleteRevenueAccount(db(), QStringLiteral("NONE")); // nothing, no failure

    // PK2 and ADPS are still in pos, so the answer is no until the table is emptied directly
    // below.
    EXPECT_FALSE(noRevenueAccounts(db()));
    platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
    EXPECT_TRUE(noRevenueAccounts(db()));
}

} // namespace
