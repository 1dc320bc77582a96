// Saves that name a record another desk removes meanwhile, with the other
// desk as another process: a revenue code of a partner's list, a revenue
// code with an account of the accounting file's chart, a member with its
// segment, a partner with its customer and account of the accounting file.
// Each race runs in both orders, for Add and for Update.
#include "revenuetest.h"

#include "handoffs/Dperkiraan_sok.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/dpelanggan2.h"
#include "records/recorduse.h"
#include "setup/daftarsegmen.h"
#include "setup/daftartravel.h"
#include "setup/isimember.h"
#include "setup/isitravel.h"
#include "setup/memberlist.h"
#include "setup/partners.h"
#include "setup/segments.h"
#include "support/otherdesk.h"
#include "support/windows.h"

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <tuple>

using platform::windows;
using testsupport::deskExpects;

namespace {

// Who acts first: with OtherDesk the record is gone before the save, which must then be refused;
// with ThisDesk the save lands before the other side tries its removal.
enum class First { OtherDesk, ThisDesk };
enum class Save { Add, Update };

struct Race {
    First first;
    Save save;
};

// Builds the readable end of a test's name, for example "OtherDeskFirstAdd" for {OtherDesk, Add}.
// Googletest accepts only letters, digits and underscores here, and the names must differ within a
// suite. The partner suite calls this too, with a parameter info it makes itself.
std::string raceName(const ::testing::TestParamInfo<Race> &info)
{
    return std::string(info.param.first == First::OtherDesk ? "OtherDeskFirst" : "ThisDeskFirst") +
           (info.param.save == Save::Add ? "Add" : "Update");
}

// The full product of both enums, four races. Every suite below takes its values from here, so a
// race added here reaches all of them and needs a name of its own from raceName.
const auto EveryRace = ::testing::Values(Race{First::OtherDesk, Save::Add}, Race{First::ThisDesk, Save::Add},
                                         Race{First::OtherDesk, Save::Update}, Race{First::ThisDesk, Save::Update});

const QString Saved = QStringLiteral("Data Sudah disimpan");

// Common base for the races described by a plain Race. The partner suite cannot use it, because
// its parameter is a tuple and the readers of GetParam() here expect a Race.
class GoneRecords : public revenuetest::RevenueAccountsTest, public ::testing::WithParamInterface<Race> {
protected:
    bool otherDeskFirst() const { return GetParam().first == First::OtherDesk; }
    bool adding() const { return GetParam().save == Save::Add; }
    QString scalar(const QString &sql) const { return platform::scalarSql(db(), sql).toString(); }

    // The other desk's work on the hotel file.
    bool onOtherDesk(const std::function<void(const QSqlDatabase &)> &work) const
    {
        // The other desk is given the file name and not this connection, so it works on the same
        // data through its own connection and takes part in real locking. The result says whether
        // its work went through, and callers must check it: a removal that did not happen would
        // make the race meaningless.
        return testsupport::onOtherDesk(db().databaseName(), work);
    }
};

// --- A revenue code and the partner of its list --------------------------

class CodeAndPartner : public GoneRecords {
protected:
    void SetUp() override
    {
        GoneRecords::SetUp();
        testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "PT NUSANTARA", .Status = "Op",
                                          .tampil = "Y"});
        // Update needs a code to edit, so TA2 is already on the partner's list; for Add it must
        // not exist yet.
        if (!adding())
            addRow(QStringLiteral("TA2"), QStringLiteral("TRV01"));
    }
    // The partner's contract list, its Add or its Edit on TA2, a name typed.
    setup::isipos *openEntry()
    {
        // Opens the partner's list and brings the entry to the point where one click saves it. The
        // name "Deluxe TA" is typed in both cases, so the test can look for it in the entry after
        // a refusal and in the table after a save.
        openContract(QStringLiteral("TRV01"), QStringLiteral("PT NUSANTARA"));
        if (adding()) {
            list()->Command1->click();
            setup::isipos *e = entry();
            e->Text1->setText(QStringLiteral("TA2"));
            // Delivers the account as if it had been picked in the chart window, without opening
            // that window. The message goes to the entry by its registered name, so the entry has
            // to be open already.
            windows().deliver(setup::isipos::Name, handoffs::Dperkiraan_sokChosen{QStringLiteral("4102"),
                                                                                  QStringLiteral("PENDAPATAN MAKANAN")});
            e->text4->setText(QStringLiteral("100000"));
        } else {
            goTo(QStringLiteral("TA2"));
            list()->Command2->click();
        }
        setup::isipos *e = entry();
        e->Text2->setText(QStringLiteral("Deluxe TA"));
        return e;
    }
    bool otherDeskDeletesThePartner() const
    {
        return onOtherDesk([](const QSqlDatabase &desk) {
            deskExpects(setup::deletePartner(desk, QStringLiteral("TRV01")) == setup::PartnerDelete::Deleted,
                        "partner deleted");
        });
    }
};

// The entry is filled before the race starts, so the partner still existed when the window opened
// and only a check made at the save can notice that it is gone. Either way no code of TRV01 may
// remain at the end.
TEST_P(CodeAndPartner, NoCodeIsLeftForAPartnerAnotherDeskDeleted)
{
    setup::isipos *e = openEntry();
    ASSERT_NE(e, nullptr);
    // The entry has separate buttons for the two saves, Command1 for a new code and Command2 for a
    // changed one.
    QPushButton *save = adding() ? e->Command1 : e->Command2;
    messages.clear();
    if (otherDeskFirst()) {
        ASSERT_TRUE(otherDeskDeletesThePartner());
        save->click();
        EXPECT_EQ(messages.texts(), QStringList{" Travel TRV01 sudah tidak ada, data tidak disimpan ... "});
        EXPECT_EQ(entry(), e) << "the entry stays open with what was typed";
        EXPECT_EQ(e->Text2->text(), QStringLiteral("Deluxe TA"));
    } else {
        save->click();
        // Only a new code is confirmed with a message; a changed one is saved silently, so there
        // the empty list is the sign of success and the table is read to prove it.
        EXPECT_EQ(messages.texts(), adding() ? QStringList{Saved} : QStringList{});
        EXPECT_EQ(scalar(QStringLiteral("SELECT keterangan FROM pos WHERE kode = 'TA2'")), QStringLiteral("Deluxe TA"));
        // The partner goes, and its codes with it.
        EXPECT_TRUE(otherDeskDeletesThePartner());
    }
    // Both conditions are needed: the first catches TA2 stored under another partner, the second
    // any other code still pointing to TRV01. The result is 0 in every race, either because the
    // save was refused or because deleting the partner took its codes along.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM pos WHERE kode = 'TA2' OR travel = 'TRV01'")),
              QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(GoneRecords, CodeAndPartner, EveryRace, raceName);

// --- A revenue code and its account in the accounting file ---------------

class CodeAndAccount : public GoneRecords {
protected:
    void SetUp() override
    {
        GoneRecords::SetUp();
        if (!adding())
            addRow(QStringLiteral("FBX"), QStringLiteral("PBLS")); // account 4109
    }
    // The publish list's Add, or its Edit on FBX, with account 4102 picked.
    setup::isipos *openEntry()
    {
        // Leaves the entry ready to save with account 4102 picked. In an Update the stored account
        // is 4109, so the pick is a real change and the save has to look at the chart.
        openPublish();
        if (adding()) {
            list()->Command1->click();
            entry()->Text1->setText(QStringLiteral("FBX"));
            entry()->Text2->setText(QStringLiteral("Food"));
            entry()->text4->setText(QStringLiteral("100000"));
        } else {
            goTo(QStringLiteral("FBX"));
            list()->Command2->click();
        }
        pickAccount("4102");
        return entry();
    }
    static void pickAccount(const char *account)
    {
        // Stands in for a choice in the chart window. The entry is not told whether the account
        // exists, so a code that is in the chart no longer can be delivered just as well.
        windows().deliver(setup::isipos::Name,
                          handoffs::Dperkiraan_sokChosen{QString::fromLatin1(account), QStringLiteral("AN ACCOUNT")});
    }
    // The accounting program removes 4102 from its chart, on a connection
    // of its own.
    static bool accountRemovedElsewhere()
    {
        // The chart lives in the accounting file, a database apart from the hotel file that holds
        // the codes. The removal therefore runs on the name of that other file, and the save under
        // test has to check one file while it writes to the other.
        return testsupport::onOtherDesk(core::backOfficeDb().databaseName(), [](const QSqlDatabase &accounting) {
            platform::execSql(accounting, QStringLiteral("DELETE FROM coa WHERE perkiraan = '4102'"));
        });
    }
    // Empty when FBX is not stored, which is what a refused Add must leave behind.
    QString account() const { return scalar(QStringLiteral("SELECT perkiraan FROM pos WHERE kode = 'FBX'")); }
};

// Two rules are tested: a newly picked account must still be in the chart when the code is saved,
// and an account the code already holds is not checked again. Each branch ends with an entry open,
// and the steps after them pick an account that does exist to show that the entry can still be
// saved.
TEST_P(CodeAndAccount, ACodeIsNeverGivenAnAccountTheChartNoLongerHolds)
{
    const QString gone = QStringLiteral(" Perkiraan 4102 sudah tidak ada, data tidak disimpan ... ");
    setup::isipos *e = openEntry();
    ASSERT_NE(e, nullptr);
    QPushButton *save = adding() ? e->Command1 : e->Command2;
    messages.clear();
    if (otherDeskFirst()) {
        ASSERT_TRUE(accountRemovedElsewhere());
        save->click();
        EXPECT_EQ(messages.texts(), QStringList{gone});
        // A refused Add leaves no row, so the account reads as empty; a refused Update leaves the
        // old account 4109 untouched.
        EXPECT_EQ(account(), adding() ? QString() : QStringLiteral("4109"));
        ASSERT_EQ(entry(), e) << "the entry stays open for another account";
    } else {
        save->click();
        EXPECT_EQ(account(), QStringLiteral("4102"));
        ASSERT_TRUE(accountRemovedElsewhere());
        // The code keeps the account gone from the chart: renamed, it is
        // saved without a look at the chart, which only an account newly
        // picked needs.
        windows().close(setup::isipos::Name);
        goTo(QStringLiteral("FBX"));
        list()->Command2->click();
        e = entry();
        ASSERT_NE(e, nullptr);
        e->Text2->setText(QStringLiteral("Food and drinks"));
        messages.clear();
        e->Command2->click();
        EXPECT_EQ(messages.texts(), QStringList{});
        EXPECT_EQ(scalar(QStringLiteral("SELECT keterangan FROM pos WHERE kode = 'FBX'")),
                  QStringLiteral("Food and drinks"));
        EXPECT_EQ(account(), QStringLiteral("4102"));
        // The entry is opened once more for the last pick, because the pointer from before the
        // save is not to be relied on afterwards.
        goTo(QStringLiteral("FBX"));
        list()->Command2->click();
        e = entry();
        ASSERT_NE(e, nullptr);
        // FBX is stored by now even if the race began as an Add, so from here on it is saved with
        // the Update button.
        save = e->Command2;
    }
    messages.clear();
    pickAccount("4101");
    // Depends on the button actually used and not on adding(): only a refused Add still saves with
    // Command1 and is confirmed. In the other three races the code exists, Command2 saves it and
    // no message follows.
    const QStringList said = save == e->Command1 ? QStringList{Saved} : QStringList{};
    save->click();
    EXPECT_EQ(messages.texts(), said);
    EXPECT_EQ(account(), QStringLiteral("4101"));
}

INSTANTIATE_TEST_SUITE_P(GoneRecords, CodeAndAccount, EveryRace, raceName);

// --- A member and its segment ---------------------------------------------

class MemberAndSegment : public GoneRecords {
protected:
    // M9 starts in segment FIT for an Update, so picking CORP is a change, and a refused save can
    // be told from a successful one by the segment stored.
    void SetUp() override
    {
        GoneRecords::SetUp();
        platform::execSql(db(), QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES "
                                               "('FIT', 'INDIVIDUAL', 'Y'), ('CORP', 'CORPORATE', 'Y')"));
        if (!adding())
            platform::execSql(db(), QStringLiteral("INSERT INTO member (nomor, nama, segmen, jumlahci, lama, tlos) "
                                                   "VALUES ('M9', 'ANI', 'FIT', 0, 0, 0)"));
    }
    // The member list's Add, or its Edit on M9, with segment CORP picked.
    setup::isiMember *openEntry()
    {
        auto *l = testsupport::open<setup::MemberList>();
        if (adding()) {
            l->Command1->click();
        } else {
            // The member is found as a clerk would do it, by typing the number and pressing
            // Return, which makes M9 the current row for the Edit button.
            l->Text4->setText(QStringLiteral("M9"));
            QTest::keyClick(l->Text4, Qt::Key_Return);
            l->Command2->click();
        }
        auto *e = testsupport::find<setup::isiMember>();
        if (!e)
            return nullptr;
        if (adding()) {
            e->Text12->setText(QStringLiteral("M9"));
            e->Text8->setText(QStringLiteral("ANI"));
            e->Text11->setText(QStringLiteral("0"));
        }
        // The segment is delivered last and in both cases, so Add and Update reach the save with
        // the same pick, made while CORP still existed.
        windows().deliver(setup::isiMember::Name, handoffs::daftarsegmenChosen{QStringLiteral("CORP")});
        return e;
    }
    QString segmentOfM9() const { return scalar(QStringLiteral("SELECT segmen FROM member WHERE nomor = 'M9'")); }
};

// The rule is held from both sides: a save refuses a segment that is gone, and a segment is not
// deleted while a member names it. The order of the race decides which side is put to the test.
TEST_P(MemberAndSegment, AMemberNeverNamesASegmentThatIsGone)
{
    setup::isiMember *e = openEntry();
    ASSERT_NE(e, nullptr);
    QPushButton *save = adding() ? e->Command1 : e->Command3;
    messages.clear();
    if (otherDeskFirst()) {
        ASSERT_TRUE(onOtherDesk([](const QSqlDatabase &desk) {
            // deleteSegment returns the record that still uses the segment. No use found means
            // that CORP was deleted, as no member names it yet.
            deskExpects(!setup::deleteSegment(desk, QStringLiteral("CORP")).inUse(), "segment deleted");
        }));
        save->click();
        EXPECT_EQ(messages.texts(), QStringList{" Segmen CORP sudah tidak ada, data tidak disimpan ... "});
        EXPECT_EQ(segmentOfM9(), adding() ? QString() : QStringLiteral("FIT"));
        EXPECT_EQ(testsupport::find<setup::isiMember>(), e) << "the entry stays open for another segment";
        // What follows needs a member stored with CORP, which this order never produces.
        return;
    }
    save->click();
    EXPECT_EQ(segmentOfM9(), QStringLiteral("CORP"));
    // The segment a member names stays: on the other desk and on this one.
    EXPECT_TRUE(onOtherDesk([](const QSqlDatabase &desk) {
        // The refusal must also name who holds the segment, here member M9, because the message
        // built for the clerk further down shows that number.
        deskExpects(setup::deleteSegment(desk, QStringLiteral("CORP")) ==
                        records::RecordUse{records::RecordUse::Kind::Member, QStringLiteral("M9")},
                    "segment kept");
    }));
    windows().show(setup::daftarsegmen::Name, handoffs::daftarsegmenSetup{true});
    auto *segments = testsupport::find<setup::daftarsegmen>();
    ASSERT_NE(segments, nullptr);
    // Confirms that the first row is CORP before it is made current; otherwise the delete below
    // could be aimed at FIT, which no member uses at this point.
    ASSERT_EQ(segments->FlexGrid->value(0, "kode").toString(), QStringLiteral("CORP"));
    segments->FlexGrid->goToRow(0);
    messages.clear();
    // The clerk agrees to the deletion, so it is the use by M9 that stops it and not the answer.
    messages.answerYes();
    segments->Command4->click();
    // The extra parentheses keep the list a single macro argument, since the preprocessor would
    // split it at the comma between the braces.
    EXPECT_EQ(messages.texts(), (QStringList{"Anda yakin ingin menghapus data ini?",
                                             " Segmen CORP masih dipakai member M9, tidak bisa di hapus ... "}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM segmen WHERE kode = 'CORP'")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(GoneRecords, MemberAndSegment, EveryRace, raceName);

// --- A partner and its customer and account in the accounting file --------

// What the accounting program removes while the partner entry is open: the
// customer picked (C002) or the account that came with it (1122).
enum class Removed { Customer, Account };

// Crosses each race with what disappears from the accounting file. A partner takes two things from
// there, the customer and its account, and each has to be checked on its own when the partner is
// saved.
class PartnerAndAccountingFile : public revenuetest::RevenueAccountsTest,
                                 public ::testing::WithParamInterface<std::tuple<Race, Removed>> {
protected:
    void SetUp() override
    {
        RevenueAccountsTest::SetUp();
        // For an Update the partner starts with customer C003 and account 1121, both unlike the
        // C002 and 1122 picked later, so a save that was only partly refused would show in the
        // stored values.
        if (!adding())
            testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV09", .nama = "PT LAMA", .Status = "Op",
                                              .tampil = "Y", .kodepel = "C003", .namapel = "CV MITRA ABADI",
                                              .noperkiraan = "1121", .namaperkiraan = "PIUTANG USAHA"});
    }
    bool otherDeskFirst() const { return std::get<0>(GetParam()).first == First::OtherDesk; }
    bool adding() const { return std::get<0>(GetParam()).save == Save::Add; }
    bool customerRemoved() const { return std::get<1>(GetParam()) == Removed::Customer; }
    QString goneText() const
    {
        // Names only the record that was removed. The expected text comes from the shared
        // recordGoneText, so this suite checks which record is reported, while the earlier suites
        // spell out the wording.
        return records::recordGoneText(customerRemoved() ? QStringLiteral("Pelanggan C002")
                                                         : QStringLiteral("Perkiraan 1122"));
    }
    QString stored() const
    {
        // Puts name, customer and account in one text, such as "PT LAMA|C003|1121", so a single
        // comparison shows that none of them changed. Without a row for TRV09 the result is empty.
        return platform::scalarSql(db(), QStringLiteral("SELECT nama || '|' || kodepel || '|' || noperkiraan "
                                                        "FROM travel WHERE kode = 'TRV09'"))
            .toString();
    }
    static setup::isitravel *entry() { return testsupport::find<setup::isitravel>(); }

    // The list's Add with code and name typed, or its Edit on TRV09 with a
    // new name; then customer C002 picked, with account 1122.
    setup::isitravel *openEntry()
    {
        auto *list = testsupport::open<setup::daftartravel>();
        if (adding()) {
            list->Command1->click();
            entry()->Text1->setText(QStringLiteral("TRV09"));
        } else {
            // Relies on TRV09 being in the first row of the partner list.
            list->FlexGrid->goToRow(0);
            list->Command3->click();
        }
        setup::isitravel *e = entry();
        if (!e)
            return nullptr;
        e->Text2->setText(QStringLiteral("PT BARU"));
        // Picked last, while both records still exist, so the entry holds a valid choice that goes
        // stale only through the removal made afterwards.
        pick("C002", "1122");
        return e;
    }
    static void pick(const char *customer, const char *account)
    {
        windows().deliver(setup::isitravel::Name,
                          handoffs::Dpelanggan2Chosen{QString::fromLatin1(customer), QStringLiteral("A CUSTOMER"),
                                                      QString::fromLatin1(account), QStringLiteral("AN ACCOUNT")});
    }
    // The accounting program removes the customer or the account, on a
    // connection of its own.
    bool removedElsewhere() const
    {
        // Just one of the two records is removed and the other stays in place, so a save that
        // looked only at the customer, or only at the account, would fail one half of the cases.
        const QString sql = customerRemoved() ? QStringLiteral("DELETE FROM pelanggan WHERE kode = 'C002'")
                                              : QStringLiteral("DELETE FROM coa WHERE perkiraan = '1122'");
        return testsupport::onOtherDesk(core::backOfficeDb().databaseName(),
                                        [sql](const QSqlDatabase &accounting) { platform::execSql(accounting, sql); });
    }
    // Saves the entry; a new partner saved declines the contract rates.
    void save(setup::isitravel *e, bool lands)
    {
        messages.clear();
        // The question about contract rates comes only after a new partner has really been stored.
        // Queuing an answer in the other cases would leave it unused, to be taken by some later
        // question.
        if (adding() && lands)
            messages.answerNo();
        (adding() ? e->Command1 : e->Command3)->click();
    }
};

TEST_P(PartnerAndAccountingFile, APartnerIsNeverGivenACustomerOrAccountTheAccountingFileNoLongerHolds)
{
    const QString before = adding() ? QString() : QStringLiteral("PT LAMA|C003|1121");
    setup::isitravel *e = openEntry();
    ASSERT_NE(e, nullptr);
    if (otherDeskFirst()) {
        ASSERT_TRUE(removedElsewhere());
        save(e, false);
        EXPECT_EQ(messages.texts(), QStringList{goneText()});
        EXPECT_EQ(stored(), before);
        ASSERT_EQ(entry(), e) << "the entry stays open for another customer";
        EXPECT_EQ(e->Text2->text(), QStringLiteral("PT BARU"));
    } else {
        save(e, true);
        // Both races that begin on this desk reach the same stored state, whether TRV09 was added
        // or changed, so the steps after this need no distinction between them.
        EXPECT_EQ(stored(), QStringLiteral("PT BARU|C002|1122"));
        ASSERT_TRUE(removedElsewhere());
        // The partner keeps the customer and account as they are: its
        // next change is saved without a look at the accounting file,
        // which only a customer newly picked needs.
        windows().close(setup::isitravel::Name);
        auto *list = testsupport::open<setup::daftartravel>();
        list->FlexGrid->goToRow(0);
        list->Command3->click();
        e = entry();
        ASSERT_NE(e, nullptr);
        e->Text2->setText(QStringLiteral("PT BARU SEKALI"));
        messages.clear();
        e->Command3->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" data sudah di update ... ")});
        EXPECT_EQ(stored(), QStringLiteral("PT BARU SEKALI|C002|1122"));
        // The list and the entry are opened anew after the save, so that the last part starts, as
        // in the other branch, with an open entry for TRV09.
        list = testsupport::open<setup::daftartravel>();
        list->FlexGrid->goToRow(0);
        list->Command3->click();
        e = entry();
        ASSERT_NE(e, nullptr);
    }
    // C001 and 1121 are removed by none of the races, so this pick must be accepted and shows that
    // a refused entry can still be completed.
    pick("C001", "1121");
    messages.clear();
    // True only where the Add was refused, since the partner does not exist yet. After an Add that
    // landed, TRV09 is edited like any other partner and Command3 is the button to press.
    const bool addsNow = adding() && otherDeskFirst();
    if (addsNow)
        messages.answerNo();
    (addsNow ? e->Command1 : e->Command3)->click();
    // Only the first message is compared, because a new partner is also followed by the question
    // about contract rates. QStringList::value(0) gives an empty text when nothing was said, so a
    // missing message fails the check instead of reading outside the list.
    EXPECT_EQ(messages.texts().value(0), addsNow ? QStringLiteral("Data Sudah disimpan")
                                                 : QStringLiteral(" data sudah di update ... "));
    // The name differs between the branches, "PT BARU" or "PT BARU SEKALI", so only the customer
    // and account at the end are compared.
    EXPECT_TRUE(stored().endsWith(QStringLiteral("|C001|1121"))) << stored().toStdString();
}

// Combine gives 4 races times 2 removals, 8 tests in all.
INSTANTIATE_TEST_SUITE_P(GoneRecords, PartnerAndAccountingFile,
                         ::testing::Combine(EveryRace, ::testing::Values(Removed::Customer, Removed::Account)),
                         [](const ::testing::TestParamInfo<std::tuple<Race, Removed>> &info) {
                             // Wraps the race in a parameter info of the type raceName takes and
                             // adds what was removed, for example "ThisDeskFirstUpdateAccount".
                             // Without that ending two tests would share one name, which
                             // googletest refuses.
                             return raceName({std::get<0>(info.param), info.index}) +
                                    (std::get<1>(info.param) == Removed::Customer ? "Customer" : "Account");
                         });

} // namespace
