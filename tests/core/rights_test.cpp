/*
 * Checks how a 59-character rights string decides what a user may do. ApplyUserRights puts the
 * string's effects into the single LoginState instance, and the tests read them back as menu
 * entries, overlays and named yes/no methods. Other tests cover the table behind it, the
 * conversion between strings and check boxes, and the tabs the rights are shown on. The login
 * state is shared and keeps the last string applied, so a test has to apply its own before it
 * reads any right.
 */
#include "core/loginstate.h"
#include "core/menutree.h"
#include "core/rights.h"
#include "support/fixture.h"

#include <cstring>


namespace {

using testsupport::HotelTest;

// Grants every right but one. Positions count from 1, so allBut(29) writes `c` at index 28;
// `position` has to lie between 1 and 59.
QString allBut(int position, QChar c = QLatin1Char('0'))
{
    QString flag(59, QLatin1Char('1'));
    flag[position - 1] = c;
    return flag;
}

// The right boxes of the login state and what each answers.
const struct BoxAnswer {
    // Matches RightEffect::box by text, which is how positionOfBox finds the position for a row.
    const char *box;
    bool (core::LoginState::*alias)() const;
} BoxAnswers[] = {
    {"R08", &core::LoginState::mayCreateReservations}, {"R09", &core::LoginState::mayEditReservations},
    {"R10", &core::LoginState::mayBlockRooms},         {"R11", &core::LoginState::mayCheckInReservations},
    {"R12", &core::LoginState::mayDeleteReservations}, {"R13", &core::LoginState::mayEditPartners},
    {"R14", &core::LoginState::mayPrintReservations},  {"T16", &core::LoginState::mayEditGuests},
    {"T17", &core::LoginState::mayExtendStays},        {"T18", &core::LoginState::mayMoveRooms},
    {"T19", &core::LoginState::mayPrintGuestList},     {"K21", &core::LoginState::mayPostToFolios},
    {"K22", &core::LoginState::mayPrintBills},         {"K23", &core::LoginState::mayEditDailyCharges},
    {"K24", &core::LoginState::mayCheckOut},           {"K25", &core::LoginState::mayTransferBills},
    {"K26", &core::LoginState::mayPrintFolioList},     {"K29", &core::LoginState::mayTakeDeposits},
    {"K30", &core::LoginState::mayApplyDeposits},      {"H32", &core::LoginState::mayChangeRoomStatus},
    {"H33", &core::LoginState::mayPrintRoomStatus},    {"L34", &core::LoginState::mayOpenFrontOfficeReports},
    {"L35", &core::LoginState::mayOpenCashierReports}, {"L36", &core::LoginState::mayOpenHousekeepingReports},
    {"L37", &core::LoginState::mayOpenManagementReports}, {"E39", &core::LoginState::mayCheckInFromAudit},
    {"E40", &core::LoginState::mayExtendFromAudit},    {"E41", &core::LoginState::mayEditDailyChargesFromAudit},
    {"E42", &core::LoginState::mayPostAudit},          {"X44", &core::LoginState::mayPrintExportRecaps},
    {"X45", &core::LoginState::mayPostExport},         {"chkRoomS", &core::LoginState::mayViewRoomStatistics},
};

// The position whose right box is `box`; 0 when none is.
int positionOfBox(const char *box)
{
    // A position need not have a box, so the null check has to come before strcmp. Positions start
    // at 1, which leaves 0 free to mean not found.
    for (const core::RightEffect &r : core::rightsTable())
        if (r.box && std::strcmp(r.box, box) == 0)
            return r.position;
    return 0;
}

// What the login state switches off under a rights string, in position
// order: the menu entries, the overlays shown, the right boxes refused and
// the room statistics.
struct Effects {
    QStringList menuEntriesOff;
    QStringList overlaysShown;
    QStringList boxesOff;
    bool roomStatisticOff = false;
};

// Applies `flag` to the shared login state and collects what it turns off; the flag stays applied
// afterwards. Entries and overlays are gathered in the order of the rights table, boxes in the
// order of BoxAnswers, so the lists can be compared directly with expected ones.
Effects effectsOf(const QString &flag)
{
    core::ApplyUserRights(flag);
    const core::LoginState &s = core::LoginState::instance();
    Effects out;
    for (const core::RightEffect &r : core::rightsTable()) {
        if (r.menuEntry && !s.menuEntryRight(QString::fromLatin1(r.menuEntry)))
            out.menuEntriesOff << QLatin1StringView(r.menuEntry);
        // Overlays work the other way round from entries: one is shown when its right is missing,
        // so a shown overlay counts as an effect.
        if (r.overlay && s.overlayShown(QString::fromLatin1(r.overlay)))
            out.overlaysShown << QLatin1StringView(r.overlay);
    }
    for (const BoxAnswer &b : BoxAnswers)
        if (!(s.*b.alias)())
            out.boxesOff << QLatin1StringView(b.box);
    // The same method also stands in BoxAnswers under "chkRoomS", so refusing position 59 shows up
    // both here and in boxesOff.
    out.roomStatisticOff = !s.mayViewRoomStatistics();
    return out;
}

TEST(Rights, TableCoversTheMenuOverlaysAndBoxes)
{
    const auto table = core::rightsTable();
    ASSERT_EQ(table.size(), 59u);
    // Positions run without gaps in table order, so the entry for position p is at index p - 1;
    // the tab test below indexes the table that way.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].position, int(i) + 1);
    for (const core::RightEffect &r : table) {
        if (r.menuEntry) {
            EXPECT_NE(core::menuItem(QString::fromLatin1(r.menuEntry)), nullptr) << r.menuEntry;
        }
    }
}

class LoginRights : public HotelTest {};

TEST_F(LoginRights, EffectsOfRightsStrings)
{
    const Effects none = effectsOf(QString(59, QLatin1Char('1')));
    EXPECT_TRUE(none.menuEntriesOff.isEmpty());
    EXPECT_TRUE(none.overlaysShown.isEmpty());
    EXPECT_TRUE(none.boxesOff.isEmpty());
    EXPECT_FALSE(none.roomStatisticOff);

    // All zeros, an empty string and 59 letters have the same effect, because nothing but a '1'
    // grants a right.
    for (const QString &flag : {QString(59, QLatin1Char('0')), QString(), QString(59, QLatin1Char('x'))}) {
        const Effects all = effectsOf(flag);
        EXPECT_EQ(all.menuEntriesOff.size(), 28);
        EXPECT_EQ(all.overlaysShown.size(), 10);
        EXPECT_EQ(all.boxesOff.size(), 32);
        EXPECT_TRUE(all.roomStatisticOff);
    }

    // A short string refuses what it does not cover.
    const Effects shortFlag = effectsOf(QStringLiteral("1111111111111"));
    // Thirteen ones cover positions 1 to 13. "ta" and "R13" belong to position 13 and stay on,
    // while "R14" is past the end and is refused.
    EXPECT_FALSE(shortFlag.menuEntriesOff.contains(QStringLiteral("ta")));
    EXPECT_FALSE(shortFlag.boxesOff.contains(QStringLiteral("R13")));
    EXPECT_TRUE(shortFlag.boxesOff.contains(QStringLiteral("R14")));
    EXPECT_TRUE(shortFlag.menuEntriesOff.contains(QStringLiteral("df")));
    // The boxes R08 to R13 are within the covered part, so six of the 32 stay granted and 26 are
    // off.
    EXPECT_EQ(shortFlag.boxesOff.size(), 32 - 6);

    // What has to be off when position `p` alone is refused; an empty list means that nothing of
    // that kind may change.
    struct Single {
        int p;
        QStringList entries, overlays, boxes;
    };
    const Single singles[] = {
        {1, {QStringLiteral("br")}, {}, {}},
        {4, {QStringLiteral("sk")}, {QStringLiteral("Picture19")}, {}},
        {8, {}, {}, {QStringLiteral("R08")}},
        {13, {QStringLiteral("ta")}, {}, {QStringLiteral("R13")}},
        {28, {QStringLiteral("ad")}, {QStringLiteral("Picture20")}, {}},
        {29, {}, {}, {QStringLiteral("K29")}},
        {46, {QStringLiteral("st")}, {}, {}},
        {57, {QStringLiteral("Lp")}, {QStringLiteral("Picture16")}, {}},
        {58, {QStringLiteral("pns")}, {}, {}},
        {59, {}, {}, {QStringLiteral("chkRoomS")}},
    };
    for (const Single &s : singles) {
        // A digit other than '1' and a blank have to refuse just as '0' does.
        for (QChar c : {QLatin1Char('0'), QLatin1Char('2'), QLatin1Char(' ')}) {
            const Effects e = effectsOf(allBut(s.p, c));
            EXPECT_EQ(e.menuEntriesOff, s.entries) << s.p;
            EXPECT_EQ(e.overlaysShown, s.overlays) << s.p;
            EXPECT_EQ(e.boxesOff, s.boxes) << s.p;
            EXPECT_EQ(e.roomStatisticOff, s.p == 59) << s.p;
        }
    }
}

TEST_F(LoginRights, StateAnswersByName)
{
    core::LoginState &s = core::LoginState::instance();
    core::ApplyUserRights(QString(59, QLatin1Char('0')));
    for (const core::MenuItem &m : core::menuTree()) {
        const QString name = QString::fromLatin1(m.name);
        // Entries no right governs keep their own switch, but those below
        // "Setup" cannot be reached while it is off.
        const bool own = core::rightOfMenuEntry(name) == 0;
        // menuEntryRight looks at the entry's own switch, menuEntryAllowed also at what stands
        // above it. An ungoverned entry below "st", "km" or "us" therefore answers true here and
        // false in the next check.
        EXPECT_EQ(s.menuEntryRight(name), own) << m.name;
        const bool reachable = own && !QStringList{"st", "km", "us"}.contains(QString::fromLatin1(m.parent));
        EXPECT_EQ(core::menuEntryAllowed(name), reachable) << m.name;
    }
    for (const char *entry : {"dm", "if", "ro", "kl"})
        EXPECT_TRUE(core::menuEntryAllowed(QString::fromLatin1(entry))) << entry;
    // "sht" keeps its own switch even with no rights at all; what closes it is its parent, as the
    // step with position 46 shows.
    EXPECT_TRUE(s.menuEntryRight(QStringLiteral("sht")));
    EXPECT_FALSE(s.mayTakeDeposits());
    EXPECT_FALSE(s.mayViewRoomStatistics());
    EXPECT_TRUE(s.overlayShown(QStringLiteral("Picture11")));

    core::ApplyUserRights(allBut(29));
    // Position 29 is the box K29 and nothing else: its neighbour K30 stays granted, and Picture20,
    // which belongs to position 28, stays hidden.
    EXPECT_FALSE(s.mayTakeDeposits());
    EXPECT_TRUE(s.mayApplyDeposits());
    EXPECT_TRUE(s.mayViewRoomStatistics());
    EXPECT_FALSE(s.overlayShown(QStringLiteral("Picture20")));

    // A parent switched off takes its entries with it.
    core::ApplyUserRights(allBut(46));
    EXPECT_FALSE(core::menuEntryAllowed(QStringLiteral("nm")));
    EXPECT_FALSE(core::menuEntryAllowed(QStringLiteral("tk")));
    EXPECT_FALSE(core::menuEntryAllowed(QStringLiteral("sht")));
    // "tb" is not below the refused entry and stays open.
    EXPECT_TRUE(core::menuEntryAllowed(QStringLiteral("tb")));
    // A name the menu does not know is refused rather than let through.
    EXPECT_FALSE(core::menuEntryAllowed(QStringLiteral("nosuch")));

    core::ApplyUserRights(allBut(48));
    // "nm" is open again, so applying a string replaces the effects of the one before instead of
    // adding to them.
    EXPECT_TRUE(core::menuEntryAllowed(QStringLiteral("nm")));
    EXPECT_FALSE(core::menuEntryAllowed(QStringLiteral("dlk")));
}

TEST(Rights, StringOfTheBoxesAndBoxesOfAString)
{
    // The braces clear all the boxes; without them the array would hold indeterminate values.
    core::RightsBoxes boxes{};
    EXPECT_EQ(core::rightsString(boxes), QString(59, QLatin1Char('0')));
    // Box index 0 is position 1 and index 58 is position 59, the two ends of the string.
    boxes[0] = boxes[58] = true;
    EXPECT_EQ(core::rightsString(boxes), QStringLiteral("1") + QString(57, QLatin1Char('0')) + QLatin1Char('1'));

    // A stored string shows only its '1' positions checked; saved back it
    // is always 59 digits.
    const QString zeros(56, QLatin1Char('0'));
    // `stored` is turned into boxes and back, and has to come out as `shown`. "111" gains 56 zeros
    // to reach 59, the 'x' in "1x1" becomes '0', and in the string of 60 characters the last one
    // is dropped.
    struct Case {
        QString stored, shown;
    };
    const Case cases[] = {
        {QString(59, QLatin1Char('1')), QString(59, QLatin1Char('1'))},
        {QStringLiteral("111"), QStringLiteral("111") + zeros},
        {QString(), QString(59, QLatin1Char('0'))},
        {QStringLiteral("1x1") + zeros, QStringLiteral("101") + zeros},
        {QString(58, QLatin1Char('0')) + QStringLiteral("11"), QString(58, QLatin1Char('0')) + QLatin1Char('1')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(core::rightsString(core::rightsBoxes(c.stored)), c.shown) << c.stored.toStdString();
}

TEST(Rights, EachPositionStandsOnItsTab)
{
    using core::RightsTabIndex;
    const auto tabs = core::rightsTabs();
    ASSERT_EQ(tabs.size(), 8u);
    EXPECT_STREQ(tabs[int(RightsTabIndex::Cashier)].caption, "Cashier");
    EXPECT_STREQ(tabs[int(RightsTabIndex::Cashier)].addCaption, "Kasir");
    EXPECT_STREQ(tabs[int(RightsTabIndex::EodAndExport)].addCaption, "EOD dan Export");
    int perTab[8] = {};
    for (const core::RightEffect &r : core::rightsTable())
        ++perTab[int(r.tab)];
    // The counts add up to 59, one for each position, so a right moved to another tab upsets two
    // of them.
    const int expected[8] = {8, 5, 12, 3, 7, 5, 8, 11};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(perTab[t], expected[t]) << tabs[t].caption;
    // Index 57 is position 58. The last three positions stand on three different tabs, so a tab
    // cannot be worked out from the neighbouring positions.
    EXPECT_EQ(core::rightsTable()[57].tab, RightsTabIndex::Cashier);
    EXPECT_EQ(core::rightsTable()[56].tab, RightsTabIndex::Report);
    EXPECT_EQ(core::rightsTable()[58].tab, RightsTabIndex::General);
}

// Each English name answers exactly what its right box or switch answers:
// with every right but its own it refuses, and only its own switch sets it.
TEST_F(LoginRights, EnglishNamesFollowTheirBoxes)
{
    using L = core::LoginState;
    L &s = L::instance();
    for (const auto &r : BoxAnswers) {
        const int position = positionOfBox(r.box);
        // Stops on a box missing from the table: position 0 would make allBut write at index -1.
        ASSERT_GT(position, 0) << r.box;
        core::ApplyUserRights(allBut(position));
        EXPECT_FALSE((s.*r.alias)()) << r.box;
        // The reverse of the string above: zeros everywhere but at this position, which shows that
        // the one right is enough by itself.
        core::ApplyUserRights(QString(59, QLatin1Char('0')).replace(position - 1, 1, QLatin1Char('1')));
        EXPECT_TRUE((s.*r.alias)()) << r.box;
    }

    // Pairs a setter with the method that should report it.
    const struct {
        void (L::*set)(bool);
        bool (L::*alias)() const;
    } switches[] = {
        {&L::setKeyCardsInUse, &L::keyCardsInUse},
        {&L::setGuestSignatureColumn, &L::guestSignatureColumn},
        {&L::setInvoiceInOnePass, &L::invoiceInOnePass},
        {&L::setRefuseDirtyRoomsAtCheckIn, &L::refuseDirtyRoomsAtCheckIn},
    };
    for (const auto &w : switches) {
        // The login state outlives each round, so all the switches are cleared first; otherwise
        // those set in earlier rounds would still be on.
        for (const auto &other : switches)
            (s.*other.set)(false);
        EXPECT_FALSE((s.*w.alias)());
        (s.*w.set)(true);
        // Comparing the setter pointers picks out the row under test: that one answers true and
        // the other three false, which exposes a setter or getter tied to the wrong switch.
        for (const auto &other : switches)
            EXPECT_EQ((s.*other.alias)(), other.set == w.set);
    }
}

} // namespace
