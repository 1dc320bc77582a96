// Which "Key Card" button the check-out window offers, and what each hands
// its key-card window.
#include "cashier/keycardbuttons.h"

#include "handoffs/dldlock.h"
#include "handoffs/dleguard.h"
#include "handoffs/dlguardy8.h"
#include "handoffs/dlonindo.h"
#include "handoffs/dlxeeder.h"

#include <gtest/gtest.h>

using cashier::KeyCardFamily;

namespace {

// These two answer the question whether a key-card window exists, the same for any window name, so
// a case can switch all windows on or off.
bool all(const QString &) { return true; }
bool none(const QString &) { return false; }

// A case passes when both the offered button and its enabled state match. The two are checked
// apart because a button can be shown and still be disabled.
TEST(KeyCardButtons, OnlyTheConfiguredFamilyIsOfferedAndOnlyWhileItsWindowExists)
{
    struct Case {
        const char *name;
        bool inUse;
        const char *family;
        const char *y8Code;
        bool (*registered)(const QString &);
        KeyCardFamily shown;
        bool enabled;
    };
    // Two kinds of failure differ. An unknown, empty or switched-off setting falls back to a
    // disabled E-Guard button, while a known family with a missing window or a bad Y8 code keeps
    // its own button, disabled. The code "1234a" has as many characters as the accepted "12345",
    // so length alone does not pass.
    const Case cases[] = {
        {"D-Lock", true, "Dlock", "", all, KeyCardFamily::Dlock, true},
        {"Xeeder", true, "Xeeder", "", all, KeyCardFamily::Xeeder, true},
        {"Onindo", true, "Onindo", "", all, KeyCardFamily::Onindo, true},
        {"E-Guard", true, "EGuard", "", all, KeyCardFamily::EGuard, true},
        {"E-Guard Y8", true, "EGuard-Y8", "12345", all, KeyCardFamily::EGuardY8, true},
        {"letter case counts", true, "dlock", "", all, KeyCardFamily::EGuard, false},
        {"unknown family", true, "Brand X", "", all, KeyCardFamily::EGuard, false},
        {"no key setting", true, "", "", all, KeyCardFamily::EGuard, false},
        {"key cards off", false, "Dlock", "", all, KeyCardFamily::EGuard, false},
        {"no key-card window", true, "Dlock", "", none, KeyCardFamily::Dlock, false},
        {"E-Guard without its window", true, "EGuard", "", none, KeyCardFamily::EGuard, false},
        {"Y8 code of four digits", true, "EGuard-Y8", "1234", all, KeyCardFamily::EGuardY8, false},
        {"Y8 code not digits", true, "EGuard-Y8", "1234a", all, KeyCardFamily::EGuardY8, false},
        {"Y8 without a code", true, "EGuard-Y8", "", all, KeyCardFamily::EGuardY8, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const cashier::KeyCardButtonState s = cashier::keyCardButtonState(
            c.inUse, QString::fromLatin1(c.family), QString::fromLatin1(c.y8Code), c.registered);
        EXPECT_EQ(s.shown, c.shown);
        EXPECT_EQ(s.enabled, c.enabled);
    }
}

TEST(KeyCardButtons, ZeroBalanceReadsTheLeadingNumber)
{
    // Reading stops at the first character that does not fit a number: "0,50" ends at the comma
    // and "0.00 Rp" at the blank, so both read as zero. Empty text counts as zero too.
    for (const char *zero : {"0.00", "0", "", " 0.00 ", "-0.00", "0.00 Rp", "0,50"})
        EXPECT_TRUE(cashier::zeroBalance(QString::fromLatin1(zero))) << zero;
    // The decimals count, and so does a negative amount: "0.01" and "-0.50" are not zero although
    // their whole part is.
    for (const char *other : {"1.00", "0.01", "-0.50", "-1.00", "10"})
        EXPECT_FALSE(cashier::zeroBalance(QString::fromLatin1(other))) << other;
}

TEST(KeyCardHandOffs, XeederAndOnindoEraseButtonsFollowTheBalance)
{
    // The argument tells whether the balance is zero. Command4 is enabled either way, while
    // Command2 needs the zero balance.
    const handoffs::DLXeederSetup zero = handoffs::checkOutXeeder(true);
    EXPECT_TRUE(zero.enableCommand4);
    EXPECT_TRUE(zero.enableCommand2);
    // These fields are tested for holding a value at all, not for their content: check-out hands
    // over none of them.
    EXPECT_FALSE(zero.Text3 || zero.Text6 || zero.Text7 || zero.Text8);
    const handoffs::DLXeederSetup owing = handoffs::checkOutXeeder(false);
    EXPECT_TRUE(owing.enableCommand4);
    EXPECT_FALSE(owing.enableCommand2);

    // With money still owed, writing and erasing stay enabled and just the check-out button is
    // held back.
    const handoffs::DlOnindoSetup onindo = handoffs::checkOutOnindo(false);
    EXPECT_TRUE(onindo.enableWrite);
    EXPECT_TRUE(onindo.enableErase);
    EXPECT_FALSE(onindo.enableCheckOut);
    EXPECT_TRUE(handoffs::checkOutOnindo(true).enableCheckOut);
}

TEST(KeyCardHandOffs, DLockErasesTheRoomsCard)
{
    const handoffs::DLDLockSetup s = handoffs::checkOutDLock(QStringLiteral("101"));
    EXPECT_EQ(s.txtroom, QStringLiteral("101"));
    // Check1 is compared with false by value, unlike the time fields below, which must be left
    // unset.
    EXPECT_EQ(s.Check1, false);
    EXPECT_FALSE(s.citim || s.cotim || s.txtOutTime);
}

TEST(KeyCardHandOffs, EGuardWindowsGetTheStaysDatesNameAndLock)
{
    // A long name is used so that any shortening on the way to either window would show up.
    const QString longName = QStringLiteral("Raden Mas Bambang Soeryo Hadikusumo Wiryodiningrat Prawiro");
    const handoffs::DlEguardSetup e =
        handoffs::eguardGuest(QDate(2026, 12, 20), QDate(2026, 12, 23), QStringLiteral("1200"), longName,
                              QStringLiteral("101"), QStringLiteral("/data/lock.mdb"));
    EXPECT_EQ(e.Text6, QStringLiteral("2026/12/20"));
    // The departure time arrives as four digits and is joined to the date with a colon: "1200"
    // becomes 12:00. The arrival above carries the date alone.
    EXPECT_EQ(e.txtETime, QStringLiteral("2026/12/23 12:00"));
    EXPECT_EQ(e.Text8, longName);
    EXPECT_EQ(e.txtLockNo, QStringLiteral("101"));
    EXPECT_EQ(e.txtmdbpath, QStringLiteral("/data/lock.mdb"));
    // The leading zero of the hour must survive, so "0930" gives 09:30 and not 9:30.
    EXPECT_EQ(handoffs::eguardEndTime(QDate(2026, 1, 2), QStringLiteral("0930")), QStringLiteral("2026/01/02 09:30"));

    const handoffs::DlGuardY8Setup y8 = handoffs::checkOutGuardY8(QDate(2026, 12, 20), QDate(2026, 12, 23), longName,
                                                                  QStringLiteral("101"), QStringLiteral("54321"));
    EXPECT_EQ(y8.txtCi, QStringLiteral("2026/12/20"));
    // Unlike the other E-Guard window, this one gets the departure date without a time.
    EXPECT_EQ(y8.txtETime, QStringLiteral("2026/12/23"));
    EXPECT_EQ(y8.txtNama, longName);
    EXPECT_EQ(y8.txtLockNo, QStringLiteral("101"));
    EXPECT_EQ(y8.txtCoID, QStringLiteral("54321"));
    // On check-out this window must come up with card writing disabled.
    EXPECT_TRUE(y8.disableWriteCard);
}

} // namespace
