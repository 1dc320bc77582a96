/*
 * Drives the USB diagnostic window for E-Guard Y8 cards through its buttons, against a simulated
 * VKYMRF library. A test gives the simulator a card, buffer contents or a result code, clicks, and
 * then compares the arguments that reached the library with the boxes and messages of the window.
 * A result set with setNextResult holds for one call, after which calls succeed again, so it must
 * be set right before the click it is meant for. The last result and the card buffer live in
 * module3(), outside the window, so the fixture resets them before each test.
 */
#include "keycards/dleguardy8.h"

#include "fakes/eguarddrivers.h"
#include "keycards/dlguardy8.h"
#include "keycards/eguard.h"
#include "keycards/registration.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace keycards;
using fakes::EguardSim;
using platform::MsgIcon;

namespace {

const QChar CR(13);
const QChar LF(10);

class DiagnosticTest : public testsupport::HotelTest {
protected:
    // The base fixture goes first, because the later steps use its folder. The simulator is in
    // place before the window opens, so a click finds the library.
    void SetUp() override
    {
        HotelTest::SetUp();
        registerKeycardWindows(platform::windows());
        module3() = Module3{};
        sim = std::make_unique<EguardSim>(folder(), EguardSim::Library::Vkymrf);
        w = platform::windows().get<DlEguardY8>(DlEguardY8::Name);
        platform::windows().show(DlEguardY8::Name);
    }

    std::unique_ptr<EguardSim> sim;
    DlEguardY8 *w = nullptr;
};

// The buffer text reaches txtStrHex and the result reaches module3().st for every code in the
// table, failures included. Codes 6 and -1 stay silent in this window, while DlGuardY8 answers the
// same codes with "Read Card Failed".
TEST_F(DiagnosticTest, ReadNamesTheKindOfCard)
{
    struct Case {
        int result;
        QString text; // empty: no message
        MsgIcon icon;
    };
    const Case cases[] = {
        {-4, QStringLiteral("readcard  ,空白卡；代号为: -4") + CR + QStringLiteral("-4表示空白卡或者已经注销的卡片"),
         MsgIcon::Information},
        {11, QStringLiteral("readcard 读卡:  总控卡；返回值号为: 11"), MsgIcon::Information},
        {-5, QStringLiteral("readcard error 读卡失败, return error id错误代号为: -5") + CR + QStringLiteral("没有检测到发卡器"),
         MsgIcon::Critical},
        {15, QStringLiteral("return error id未知返回值: 15") + LF + QStringLiteral("CARDDATA"), MsgIcon::Warning},
        {6, QString(), MsgIcon::None},
        {-1, QString(), MsgIcon::None},
    };
    w->txtCoID->setText(QStringLiteral("54321"));
    sim->placeY8Card("0A1B2C3D", "CHIP", "CARDDATA", "");
    for (const Case &c : cases) {
        messages.clear();
        sim->setNextResult("GetGuestCardinfovy", c.result);
        w->Command7->click();
        // The hotel code is the one typed into txtCoID, not the card's own: 0A1B2C3D would give
        // hex 0A1B2C, which is 662316.
        EXPECT_EQ(sim->lastNumber("GetGuestCardinfovy", 1), 54321);
        EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("CARDDATA"));
        EXPECT_EQ(module3().st, c.result);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << c.result;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << c.result;
        EXPECT_EQ(messages.last().text, c.text);
        EXPECT_EQ(messages.last().icon, c.icon);
    }

    // A guest card: the detailed reading.
    messages.clear();
    // The adjacent literals join into one record with fixed positions: lock number at 0 to 5,
    // padded with blanks, two 12-digit times from 6 and 18, the flag at 30, one character at 31
    // and the serial number from 32. No result is set, so the call succeeds and the detailed text
    // appears.
    sim->placeY8Card("0A1B2C3D", "CHIP", "CARDDATA", "101   202405061400202405081200" "0" "x" "SERIAL01");
    w->Combo2->setCurrentIndex(1);
    w->Command7->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("cardnostr 发卡流水号：SERIAL01") + CR));
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
}

// The code comes from the first six hex digits of the card id. Encoder 1 takes them whole: 0AFF2C
// is 720684. For encoder 2 the two top bits of the middle byte are dropped, FF to 3F, which gives
// 0A3F2C or 671532.
TEST_F(DiagnosticTest, CheckCardWritesTheHotelCode)
{
    sim->placeY8Card("0AFF2C3D", "CHIP", "", "");
    // Index 1 of the list goes to the library as USB flag 2, index 0 as 1.
    w->Combo2->setCurrentIndex(1);
    w->Command3->click();
    EXPECT_EQ(sim->lastNumber("Getcoidvy", 0), 2);
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("671532"));
    EXPECT_EQ(messages.last().text, QStringLiteral("hotel coid 671532"));
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);

    w->Combo2->setCurrentIndex(0);
    w->Command3->click();
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("720684"));

    sim->setNextResult("Getcoidvy", -7);
    w->Command3->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("readcard error-7"));
    EXPECT_EQ(messages.last().icon, MsgIcon::Warning);
    // The call succeeds here, but X is no hex digit, so no code can be formed and txtCoID keeps
    // the last good one.
    sim->placeY8Card("0AXF2C3D", "CHIP", "", "");
    w->Command3->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Read Card Failed"));
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("720684"));
}

// The argument text is built after the call: module3() starts out empty, yet bufCard already shows
// what the simulator wrote. Result -5 adds no second message, while -1, -2 and 3 add a critical
// one. Success counts the card number in Text3 up, here from 7 to 8.
TEST_F(DiagnosticTest, WriteShowsItsArgumentsWhateverTheResult)
{
    w->txtCoID->setText(QStringLiteral("12345"));
    w->txtLockNo->setText(QStringLiteral("205"));
    w->txtETime->setText(QStringLiteral("2024/03/07 12:00"));
    w->Text2->setText(QStringLiteral("4"));
    w->Text3->setText(QStringLiteral("7"));
    sim->setCardData("ABCDEFGHIJKLMN");
    sim->setNextResult("writeguestcardvy", -5);
    w->cmdwritecard->click();
    // The end time loses its century and separators: 2024/03/07 12:00 becomes 2403071200.
    const QString arguments = QStringLiteral("usbflag : 1 dlscoid : 12345 cardno : 7 dai : 4 llock : 1 etime : "
                                             "2403071200 lockid : 205 bufCard : ABCDEFGHIJKLMN");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, arguments);
    EXPECT_EQ(messages.last().icon, MsgIcon::None);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("7"));

    struct Case {
        int result;
        QString text;
    };
    const Case cases[] = {
        {-1, QStringLiteral("make card error, return error id= : -1") + CR},
        {-2, QStringLiteral("make card error, return error id : -2") + CR},
        {3, QStringLiteral("make card error, return error id : 3")},
    };
    for (const Case &c : cases) {
        messages.clear();
        sim->setNextResult("writeguestcardvy", c.result);
        w->cmdwritecard->click();
        ASSERT_EQ(messages.shown.size(), 2u) << c.result;
        EXPECT_EQ(messages.last().text, c.text);
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    }

    messages.clear();
    w->cmdwritecard->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    // The id is cut from the front of the 14-character buffer, ten characters for encoder 1 and
    // eight for encoder 2 below.
    EXPECT_EQ(messages.last().text, QStringLiteral("make card ok") + LF + QStringLiteral("idABCDEFGHIJ"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("8"));
    w->Combo2->setCurrentIndex(1);
    w->cmdwritecard->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("make card ok") + LF + QStringLiteral("idABCDEFGH"));

    messages.clear();
    // 40000 is above 32767, the largest signed 16-bit number, so the write is refused before the
    // library is reached. The count stays at six: the -5 call, three failures and two successes.
    w->Text2->setText(QStringLiteral("40000"));
    w->cmdwritecard->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Data kartu belum lengkap / salah ... "));
    EXPECT_EQ(sim->callCount("writeguestcardvy"), 6);
}

// Erasing passes the code in txtCoID and beeps after success, so the failed erase leaves the
// Buzzervy count at 1. Reading the chip id gives two messages whether it succeeds or fails, and
// the outcome is the second.
TEST_F(DiagnosticTest, ClearChipIdAndBeeper)
{
    w->txtCoID->setText(QStringLiteral("671532"));
    w->Command2->click();
    EXPECT_EQ(sim->lastNumber("CardErasevy", 1), 671532);
    EXPECT_EQ(sim->lastNumber("Buzzervy", 1), 20);
    EXPECT_EQ(messages.last().text, QStringLiteral("clearcard ok ") + LF);
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    sim->setNextResult("CardErasevy", -3);
    w->Command2->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("clearcard error") + LF + QStringLiteral("return id-3"));
    EXPECT_EQ(sim->callCount("Buzzervy"), 1);

    messages.clear();
    sim->placeY8Card("0A1B2C3D", "E0040100AB12", "", "");
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("st : 0 usbflag : 1 s : E0040100AB12"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("---0GUIDE0040100AB12"));
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Information);
    messages.clear();
    sim->setNextResult("ReadCardID_T5557vy", 2);
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("error id2"));
    EXPECT_EQ(messages.last().icon, MsgIcon::Warning);

    w->Combo2->setCurrentIndex(1);
    w->cmdbuzzer->click();
    EXPECT_EQ(sim->lastNumber("Buzzervy", 0), 2);
}

TEST_F(DiagnosticTest, CloseLeavesTheOtherWindowsOpen)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("USB"));
    platform::windows().show(DlGuardY8::Name);
    w->cmdExit->click();
    // Runs what the click has queued before the registry is asked which windows are open.
    QApplication::processEvents();
    EXPECT_FALSE(platform::windows().isOpen(DlEguardY8::Name));
    ASSERT_TRUE(platform::windows().isOpen(DlGuardY8::Name));
    EXPECT_TRUE(platform::windows().find(DlGuardY8::Name)->isVisible());
}

} // namespace
