/*
 * Tests the E-Guard helper functions on their own and then the DlEguard window against two
 * simulated libraries. The window's write and clear calls go to Katedoor; card reading, the buzzer
 * and the version query go to Mrfcom. Both sides meet in module3(), state that outlives a window
 * and holds the card buffer, so the fixture resets it before each test. A simulator is installed
 * when a test first asks for it, and until then its library counts as missing.
 */
#include "keycards/dleguard.h"

#include "fakes/eguarddrivers.h"
#include "handoffs/dleguard.h"
#include "keycards/eguard.h"
#include "keycards/registration.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace keycards;
using fakes::EguardSim;

namespace {

const QChar CR(13);

// The code comes from the first six hex digits, in either case. In 0AFF2C the middle byte counts
// as 3F: 10 * 65536 + 63 * 256 + 44 = 671532. In 0A1B2C it goes in unchanged: 655360 + 6912 + 44 =
// 662316. A non-hex digit or too few digits give no value.
TEST(EguardModule, HotelCodeAndEndTime)
{
    EXPECT_EQ(HotelCodeFromCardId(QStringLiteral("0AFF2C3D")), 671532);
    EXPECT_EQ(HotelCodeFromCardId(QStringLiteral("0A1B2C3D")), 662316);
    EXPECT_EQ(HotelCodeFromCardId(QStringLiteral("0a1b2c")), 662316);
    EXPECT_FALSE(HotelCodeFromCardId(QStringLiteral("0A1G2C3D")).has_value());
    EXPECT_FALSE(HotelCodeFromCardId(QStringLiteral("0A1B")).has_value());

    // The end time is packed as two digits each for year, month, day, hour and minute. A one-digit
    // hour is padded and a missing time becomes 0000, while an impossible date or hour gives no
    // value.
    EXPECT_EQ(CardEndTime(QStringLiteral("2024/05/07 12:00")), QStringLiteral("2405071200"));
    EXPECT_EQ(CardEndTime(QStringLiteral("2024/05/07 9:05")), QStringLiteral("2405070905"));
    EXPECT_EQ(CardEndTime(QStringLiteral("2024/12/31")), QStringLiteral("2412310000"));
    for (const char *bad : {"-", "", "2024/13/01 12:00", "2024/05/07 25:00", "besok"})
        EXPECT_FALSE(CardEndTime(QString::fromLatin1(bad)).has_value()) << bad;
}

class DlEguardTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerKeycardWindows(platform::windows());
        // Without this, the buffer and the last result of one test would reach the next, since
        // module3() does not belong to the fixture.
        module3() = Module3{};
    }

    EguardSim &katedoor()
    {
        if (!m_katedoor)
            m_katedoor = std::make_unique<EguardSim>(folder(), EguardSim::Library::Katedoor);
        return *m_katedoor;
    }
    EguardSim &mrfcom()
    {
        if (!m_mrfcom)
            m_mrfcom = std::make_unique<EguardSim>(folder(), EguardSim::Library::Mrfcom);
        return *m_mrfcom;
    }

    static handoffs::DlEguardSetup guestListFill()
    {
        handoffs::DlEguardSetup s;
        s.Text6 = QStringLiteral("2024/05/06");
        s.txtETime = QStringLiteral("2024/05/08 12:00");
        s.Text8 = QStringLiteral("ANI");
        s.txtLockNo = QStringLiteral("101");
        s.txtmdbpath = QStringLiteral("/data/lock.mdb");
        return s;
    }

    DlEguard *shown(const handoffs::DlEguardSetup &fill = guestListFill())
    {
        // Shows and fills the window before fetching it. A second call in the same test hands a
        // new fill to the window.
        platform::windows().show(DlEguard::Name, fill);
        return platform::windows().get<DlEguard>(DlEguard::Name);
    }

    std::unique_ptr<EguardSim> m_katedoor, m_mrfcom;
};

TEST_F(DlEguardTest, OpensWithItsDesignValues)
{
    DlEguard *w = platform::windows().get<DlEguard>(DlEguard::Name);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Door Lock E-Guard"));
    // The dash is the text of a box nobody has filled. It is no valid end time, so a window opened
    // without a fill cannot write a card.
    for (QLineEdit *box : {w->txtLockNo, w->Text8, w->Text6, w->txtETime, w->txtmdbpath})
        EXPECT_EQ(box->text(), QStringLiteral("-"));
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("txtStrHex"));
    EXPECT_FALSE(w->txtStrHex->isEnabled());
    ASSERT_EQ(w->Combo1->count(), 99);
    EXPECT_EQ(w->Combo1->itemText(98), QStringLiteral("99"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("1"));
}

TEST_F(DlEguardTest, WriteAndClear)
{
    DlEguard *w = shown();
    katedoor().setCardData("W1");
    w->cmdwritecard->click();
    EXPECT_EQ(katedoor().lastText("writedoorcard", 0), QStringLiteral("/data/lock.mdb"));
    EXPECT_EQ(katedoor().lastText("writedoorcard", 1), QStringLiteral("101"));
    // The box holds 2024/05/08 12:00; the library gets it in the packed form of CardEndTime.
    EXPECT_EQ(katedoor().lastText("writedoorcard", 2), QStringLiteral("2405081200"));
    EXPECT_EQ(katedoor().lastNumber("writedoorcard", 0), 1); // overwrite
    EXPECT_EQ(katedoor().lastNumber("writedoorcard", 1), 1); // building
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("W1"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Write Card Success"));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::None);

    // A failed write is said as one.
    katedoor().setNextResult("writedoorcard", 3);
    w->cmdwritecard->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Write Card Failed"));
    EXPECT_EQ(module3().st, 3);

    // Clear passes the path trimmed and beeps on success only.
    mrfcom();
    // The brace list goes by position and the path is the fifth member, so reordering the struct
    // would send this value to another box.
    shown(handoffs::DlEguardSetup{{}, {}, {}, {}, QStringLiteral(" /data/lock.mdb ")});
    w->Command2->click();
    EXPECT_EQ(katedoor().lastText("cleardoorcard", 0), QStringLiteral("/data/lock.mdb"));
    EXPECT_EQ(mrfcom().callCount("Buzzer"), 1);
    EXPECT_EQ(mrfcom().lastNumber("Buzzer", 0), 20);
    EXPECT_EQ(messages.last().text, QStringLiteral("Clear Card Success "));
    katedoor().setNextResult("cleardoorcard", 2);
    w->Command2->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Clear Card Failed "));
    // Still 1 from the successful clear: the failed one adds no beep.
    EXPECT_EQ(mrfcom().callCount("Buzzer"), 1);
}

TEST_F(DlEguardTest, AnIncompleteCardIsRefusedWithoutACall)
{
    struct Case {
        const char *endTime;
        const char *building;
    };
    // Installed first so that a refusal cannot be mistaken for a missing library, and so that the
    // count of 0 at the end means something.
    katedoor();
    for (const Case c : {Case{"-", "1"}, Case{"2024/05/08 12:00", "256"}, Case{"2024/05/08 12:00", "x"}}) {
        messages.clear();
        DlEguard *w = shown(handoffs::DlEguardSetup{{}, QString::fromLatin1(c.endTime), {}, {}, {}});
        // The box offers 1 to 99 but also takes typed text, so the handler must check it: 256 is a
        // number out of range and "x" is no number.
        w->Combo1->setEditText(QString::fromLatin1(c.building));
        w->cmdwritecard->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral(" Data kartu belum lengkap / salah ... ")) << c.endTime;
    }
    EXPECT_EQ(katedoor().callCount("writedoorcard"), 0);
}

TEST_F(DlEguardTest, ReadShowsTheGuestCard)
{
    DlEguard *w = shown();
    // In the guest data the room stands after three characters, then two more are skipped, and two
    // groups of twelve digits give the in and out times: 202405061400 is shown as 2024-05-06
    // 14:00.
    mrfcom().placeCard("0AFF2C3D", "CARDDATA", "xxx101xx202405061400202405081200");
    w->Command7->click();
    EXPECT_EQ(mrfcom().lastNumber("YGetGuestCardinfo", 0), 671532);
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("CARDDATA"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Read Card Success") + CR + QStringLiteral("No. Room : 101") + CR
                                        + QStringLiteral("CI Time : 2024-05-06  14:00") + CR
                                        + QStringLiteral("CO Time : 2024-05-08  12:00"));

    // A card without guest data.
    mrfcom().setNextResult("YGetGuestCardinfo", 2);
    w->Command7->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Read Card Failed"));
}

TEST_F(DlEguardTest, NoCardLeavesTheCardDataBox)
{
    DlEguard *w = shown();
    struct Case {
        const char *cardId;
        std::int32_t result;
    };
    // No card; a result beyond 16 bits; an id that is not hexadecimal.
    for (const Case c : {Case{nullptr, 1}, Case{"0AFF2C3D", 65536}, Case{"ZZ0000", 0}}) {
        messages.clear();
        // Takes away the card of the previous pass, since the first case relies on an empty
        // reader.
        mrfcom().removeCard();
        if (c.cardId)
            mrfcom().placeCard(c.cardId, "NEW", "");
        mrfcom().setNextResult("YGetcoid", c.result);
        w->Command7->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("Card Not Found / Blank"));
        EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("txtStrHex"));
    }
    EXPECT_EQ(mrfcom().callCount("YGetGuestCardinfo"), 0);
}

TEST_F(DlEguardTest, TheCardBufferLivesOnAcrossCallsAndWindows)
{
    // A tail after the library's NUL survives; the box shows up to the NUL.
    module3().bufCard = QByteArray(EguardBufferSize, 'T');
    DlEguard *w = shown();
    katedoor().setCardData("AB");
    w->cmdwritecard->click();
    EXPECT_EQ(module3().bufCard.size(), EguardBufferSize);
    // The explicit length is needed because the text contains a NUL, at which the plain
    // constructor would stop.
    EXPECT_EQ(module3().bufCard.left(4), QByteArray("AB\0T", 4));
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("AB"));

    // The next call, whichever window makes it, gets what the last one left.
    mrfcom().placeCard("0A1B2C3D", "CD", "xxx101xx202405061400202405081200");
    w->Command7->click();
    // The read hands over the buffer as the write left it, "AB", and the library then replaces it
    // with "CD", which the box shows.
    EXPECT_EQ(mrfcom().lastText("YGetGuestCardinfo", 0), QStringLiteral("AB"));
    EXPECT_EQ(mrfcom().lastNumber("YGetGuestCardinfo", 0), 662316);
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("CD"));
}

TEST_F(DlEguardTest, VersionAndAMissingLibrary)
{
    DlEguard *w = shown();
    const QString path = QDir(folder()).filePath(QStringLiteral("katedoor.so"));
    // Katedoor is not installed in this test, so the write stops with the path it tried and the
    // card data box keeps its design text.
    w->cmdwritecard->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Library kunci tidak bisa dibuka : ") + path);
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("txtStrHex"));

    mrfcom().setVersion("V2.1");
    w->cmdGetDllVer->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("DLLver") + QStringLiteral("V2.1"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    // A result other than 0 is appended to the error text, so 4 appears as "id4", and the icon
    // changes from information to warning.
    mrfcom().setNextResult("GetDLLVersion", 4);
    w->cmdGetDllVer->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("DLLver error id4"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
}

} // namespace
