// Balances are sums: one line at the money ceiling and a night's room rate
// make a stay's balance pass it. The Cashier list, its print, Check Out and
// Check Out's key-card hand-offs show and use the stored sums, whole.
#include "cashier/daftartamu.h"
#include "cashier/lunas.h"

#include "cashier/registration.h"
#include "core/loginstate.h"
#include "handoffs/dlonindo.h"
#include "handoffs/dlxeeder.h"
#include "handoffs/lunas.h"
#include "handoffs/windows.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/placed.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

using platform::Money;
using platform::windows;

namespace {

// 999,999,999,999.00 posted, then the night's 350,000.00 room rate.
const Money PastCeiling = Money::ceiling() + Money::fromWhole(350000);
// Another stay's balance, with cents.
const Money Ordinary = Money::fromRaw(69'123'456'700); // 6,912,345.67

// A key-card window that keeps what it was handed.
template <class Setup>
class HandedTo : public QWidget, public platform::Form {
public:
    // The handler copies the setup into handed, so a test can click a button in one window and
    // then inspect what reached the other.
    HandedTo()
    {
        onHandoff<Setup>([this](const Setup &s) { handed = s; });
    }
    // Empty until a hand-off arrives, which lets the test tell a missing hand-off from one with
    // the wrong flags.
    std::optional<Setup> handed;
};

// Fixture with two stays, 102 owing 1,000,000,349,999.00 and 103 owing 6,912,345.67, so a total
// over both shows any clipping at the ceiling as well as any lost cents.
class PastTheCeiling : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        addStay("102", PastCeiling);
        addStay("103", Ordinary);
    }
    void TearDown() override
    {
        // LoginState is a shared instance that outlives the fixture, so the switch set by keyCards
        // has to be turned off again for the tests that follow.
        core::LoginState::instance().setKeyCardsInUse(false);
        HotelTest::TearDown();
    }
    void addStay(const char *room, Money balance)
    {
        records::Stay s;
        s.nokamar = QString::fromLatin1(room);
        // Stay and folio numbers are built from the room: 102 gives CI102, the number the Check
        // Out test opens, and TG102.
        s.notamu = QStringLiteral("CI") + s.nokamar;
        s.notagihan = QStringLiteral("TG") + s.nokamar;
        s.nama = QStringLiteral("Tamu ") + s.nokamar;
        s.tanggal_CI = QDate(2024, 3, 14);
        s.Tanggal_CO = QDate(2024, 3, 17);
        s.harian = Money::fromWhole(350000);
        // The balance is written straight into the stay's stored sum, with no folio lines behind
        // it.
        s.totaltagihan = balance;
        records::addStay(db(), s);
    }
    void keyCards(const char *family)
    {
        core::LoginState::instance().setKeyCardsInUse(true);
        // Removes the old row in any letter case before inserting, so the family just named is the
        // one on record.
        platform::execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE lower(kode) = 'key'"));
        platform::execSql(db(), QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('key', 0, ?)"),
                          {QString::fromLatin1(family)});
    }
    platform::ReportRecorder recorder;
};

TEST_F(PastTheCeiling, TheCashierListAndItsPrintAddTheBalancesWhole)
{
    windows().show(cashier::DaftarTamu::Name);
    auto *list = windows().find<cashier::DaftarTamu>(cashier::DaftarTamu::Name);
    ASSERT_TRUE(list);
    // 1,000,000,349,999.00 + 6,912,345.67. The second total is the two daily rates of 350,000.
    EXPECT_EQ(list->Text4->text(), QStringLiteral("1,000,007,262,344.67"));
    EXPECT_EQ(list->Text10->text(), QStringLiteral("700,000.00"));

    list->Command8->click();
    // Stops here if nothing was printed, since last() below needs a recorded output.
    ASSERT_FALSE(recorder.outputs.empty());
    const platform::ReportPages pages = recorder.last().paginate();
    // One text per stay, in room order; the two labels must then repeat the totals shown in the
    // window.
    EXPECT_EQ(testsupport::fullTexts(pages, "Text9"), (QStringList{"1,000,000,349,999.00", "6,912,345.67"}));
    EXPECT_EQ(testsupport::firstText(pages, "Label26"), QStringLiteral("1,000,007,262,344.67"));
    EXPECT_EQ(testsupport::firstText(pages, "Label25"), QStringLiteral("700,000.00"));
}

TEST_F(PastTheCeiling, CheckOutShowsTheBalanceRefusesAndTellsTheKeyCardsItIsOwed)
{
    windows().show(cashier::lunas::Name, handoffs::lunasSetup{QStringLiteral("CI102"), false});
    auto *w = windows().find<cashier::lunas>(cashier::lunas::Name);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1,000,000,349,999.00"));
    // Disabled because the stay still owes money.
    EXPECT_FALSE(w->Command2->isEnabled());
    w->close();

    // The erase button of either key-card window follows the balance.
    auto *xeeder = new HandedTo<handoffs::DLXeederSetup>;
    // The factory returns the window made above, so the test keeps a pointer to the very object
    // that receives the hand-off.
    windows().add(handoffs::windows::DLXeeder, [xeeder] { return xeeder; });
    keyCards("Xeeder");
    windows().show(cashier::lunas::Name, handoffs::lunasSetup{QStringLiteral("CI102"), false});
    // Looked up again because the earlier pointer belongs to the window just closed.
    w = windows().find<cashier::lunas>(cashier::lunas::Name);
    // The key-card family decides the button: Command5 for Xeeder here, Command6 for Onindo below.
    ASSERT_TRUE(w->Command5->isEnabled());
    w->Command5->click();
    ASSERT_TRUE(xeeder->handed);
    // The balance is owed, so the hand-off must arrive with the button's flag off.
    EXPECT_FALSE(xeeder->handed->enableCommand2);
    w->close();

    auto *onindo = new HandedTo<handoffs::DlOnindoSetup>;
    windows().add(handoffs::windows::DlOnindo, [onindo] { return onindo; });
    // Replaces the Xeeder row, then Check Out is opened anew under the other family.
    keyCards("Onindo");
    windows().show(cashier::lunas::Name, handoffs::lunasSetup{QStringLiteral("CI102"), false});
    w = windows().find<cashier::lunas>(cashier::lunas::Name);
    ASSERT_TRUE(w->Command6->isEnabled());
    w->Command6->click();
    ASSERT_TRUE(onindo->handed);
    // Same rule as for Xeeder, carried by a differently named flag.
    EXPECT_FALSE(onindo->handed->enableCheckOut);
}

} // namespace
