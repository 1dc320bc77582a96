/*
 * Checks the E-Guard Y8 door lock window from the fill by a guest list or check-out form to
 * writing, reading and erasing cards. Clicks run against a simulated VKYMRF library, and the tests
 * compare the call arguments with the boxes, the messages and module3(), which carries the last
 * result and the card buffer from one call to the next. The simulator is created on first use, so
 * a test that leaves it out runs without a library. Fills go through the window registry, and a
 * second fill reaches the window that is still open.
 */
#include "keycards/dlguardy8.h"

#include "fakes/eguarddrivers.h"
#include "handoffs/dlguardy8.h"
#include "keycards/eguard.h"
#include "keycards/eguardy8.h"
#include "keycards/registration.h"
#include "platform/dates.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace keycards;
using fakes::EguardSim;
using platform::MsgIcon;

namespace {

const QChar CR(13);
const QChar LF(10);
const QString Incomplete = QStringLiteral(" Data kartu belum lengkap / salah ... ");

// Encoder 1 reads the first six hex digits whole, 0AFF2C or 720684. Encoder 2 clears the two top
// bits of the middle byte, FF to 3F, which leaves 0A3F2C or 671532. A digit that is not
// hexadecimal gives no value instead of a partial one, so a caller has to test the optional.
TEST(GuardY8Module, HotelCodeByEncoderAndCardNumbers)
{
    EXPECT_EQ(GuardY8HotelCode(QStringLiteral("0AFF2C3D"), 1), 720684);
    EXPECT_EQ(GuardY8HotelCode(QStringLiteral("0AFF2C3D"), 2), 671532);
    EXPECT_FALSE(GuardY8HotelCode(QStringLiteral("0AFG2C3D"), 1).has_value());
    EXPECT_FALSE(GuardY8HotelCode(QStringLiteral("0AFG2C3D"), 2).has_value());

    // The number counts up by one and goes back to 0 after 15. A negative number just counts up,
    // and 32767, the largest signed 16-bit value, gives 0 instead of overflowing.
    EXPECT_EQ(NextCardNumber(0), 1);
    EXPECT_EQ(NextCardNumber(15), 0);
    EXPECT_EQ(NextCardNumber(-5), -4);
    EXPECT_EQ(NextCardNumber(32767), 0);
}

class GuardY8Test : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerKeycardWindows(platform::windows());
        // The result and the buffer are kept outside the window, so they would carry over from an
        // earlier test.
        module3() = Module3{};
    }

    // Puts the simulated library into the test folder on the first call and returns the same one
    // afterwards. It has to be called before a click that needs the library; otherwise the window
    // reports that the library cannot be opened.
    EguardSim &vkymrf()
    {
        if (!m_vkymrf)
            m_vkymrf = std::make_unique<EguardSim>(folder(), EguardSim::Library::Vkymrf);
        return *m_vkymrf;
    }

    // The in-house guest list's fill.
    static handoffs::DlGuardY8Setup guestListFill()
    {
        handoffs::DlGuardY8Setup s;
        s.txtCi = QStringLiteral("2024/03/05");
        s.txtETime = QStringLiteral("2024/03/07 12:00");
        s.txtNama = QStringLiteral("ANI");
        s.txtLockNo = QStringLiteral("205");
        s.txtCoID = QStringLiteral("12345");
        return s;
    }

    // Shows the window with the fill and returns it. If it is still open, the same window is
    // filled again and keeps its button states, so a test that needs a fresh one has to close it
    // first.
    DlGuardY8 *shown(const handoffs::DlGuardY8Setup &fill = guestListFill())
    {
        platform::windows().show(DlGuardY8::Name, fill);
        return platform::windows().get<DlGuardY8>(DlGuardY8::Name);
    }

    std::unique_ptr<EguardSim> m_vkymrf;
};

// Reset works from the clock: fixed at 15 March 2024, 09:30, it puts the end time at 14:00 on the
// next day. It also sets back the lock number, both counters, the radio choice and the card data,
// but leaves the hotel code alone, since that came with the fill.
TEST_F(GuardY8Test, CheckOutFillKeepsWriteDisabledAndResetPutsBackTheServiceValues)
{
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    DlGuardY8 *w = shown(handoffs::checkOutGuardY8(QDate(2024, 3, 5), QDate(2024, 3, 7), QStringLiteral("ANI"),
                                                   QStringLiteral("205"), QStringLiteral("12345")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Door Lock E-Guard Y8"));
    EXPECT_FALSE(w->cmdwritecard->isEnabled());
    EXPECT_TRUE(w->Command4->isEnabled());
    // The check-out form hands over plain dates, so no time of day appears here, unlike with the
    // guest list's fill further down.
    EXPECT_EQ(w->txtETime->text(), QStringLiteral("2024/03/07"));
    EXPECT_EQ(w->txtCi->text(), QStringLiteral("2024/03/05"));
    EXPECT_EQ(w->txtNama->text(), QStringLiteral("ANI"));
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("12345"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("USB01"));
    EXPECT_TRUE(w->txtLockNo->isReadOnly());

    // The guest list fills the still-open window: the button stays disabled.
    shown();
    EXPECT_EQ(w->txtETime->text(), QStringLiteral("2024/03/07 12:00"));
    EXPECT_FALSE(w->cmdwritecard->isEnabled());

    w->Text2->setText(QStringLiteral("7"));
    w->Text3->setText(QStringLiteral("9"));
    w->Option3->setChecked(true);
    w->txtStrHex->setText(QStringLiteral("OLD"));
    w->cmdreset->click();
    EXPECT_EQ(w->txtLockNo->text(), QStringLiteral("010203"));
    EXPECT_EQ(w->txtETime->text(), QStringLiteral("2024/03/16 14:00"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Option4->isChecked());
    EXPECT_EQ(w->txtStrHex->text(), QString());
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("12345"));
    EXPECT_TRUE(messages.shown.empty());

    // Closed and opened again, the window starts afresh.
    w->Command12->click();
    w = shown();
    EXPECT_TRUE(w->cmdwritecard->isEnabled());
}

// A write sends the boxes as arguments and moves the card number on when it succeeds. The steps
// build on each other: the number left by one write is the one the next write sends.
TEST_F(GuardY8Test, WriteTakesTheFillAndCountsTheCardNumber)
{
    DlGuardY8 *w = shown();
    // The buffer goes to the library as the last call left it and comes back overwritten, so
    // PREVIOUS is seen as an argument and C0FFEE in txtStrHex. The zero bytes pad it to its full
    // size, which leaves the library room to write and ends the text after PREVIOUS.
    module3().bufCard = QByteArray("PREVIOUS").leftJustified(EguardBufferSize, '\0');
    vkymrf().setCardData("C0FFEE");
    w->cmdwritecard->click();
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 0), 1);     // usbflag
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 1), 12345); // hotel code
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 2), 0);     // card number
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 3), 0);     // dai
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 4), 1);     // can open a deadlocked door
    EXPECT_EQ(vkymrf().lastText("writeguestcardvy", 0), QStringLiteral("2403071200"));
    EXPECT_EQ(vkymrf().lastText("writeguestcardvy", 1), QStringLiteral("205"));
    EXPECT_EQ(vkymrf().lastText("writeguestcardvy", 2), QStringLiteral("PREVIOUS"));
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("C0FFEE"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Write Card Success"));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_EQ(messages.last().icon, MsgIcon::None);

    // This choice sends 0 for the deadlock argument; the one set at opening sent 1 above.
    w->Option3->setChecked(true);
    w->Combo2->setCurrentIndex(1);
    w->Text2->setText(QStringLiteral("-3"));
    // The first write moved the number from 0 to 1, so these two send 1 and 2 and leave 3 in the
    // box.
    w->cmdwritecard->click();
    w->cmdwritecard->click();
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 0), 2);
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 2), 2);
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 3), -3);
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 4), 0);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("3"));

    // 15 is the last number before the wrap: it is still sent, and then the box goes to 0.
    w->Text3->setText(QStringLiteral("15"));
    w->cmdwritecard->click();
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 2), 15);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));

    // Every refusal is said, and the card number stays.
    for (const int result : {-1, -3, 4}) {
        messages.clear();
        vkymrf().setNextResult("writeguestcardvy", result);
        w->cmdwritecard->click();
        ASSERT_EQ(messages.shown.size(), 1u) << result;
        EXPECT_EQ(messages.last().text, QStringLiteral("Write Card Failed"));
        EXPECT_EQ(module3().st, result);
        // The wrap left 0 here, so a refused write that was counted would show 1.
        EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));
    }
}

// Each row spoils one value. 2147483648 is one more than a signed 32-bit number holds, and 32768
// is one more than fits in 16 bits. The others are empty, not whole numbers, or not a real date,
// such as 30 February. The refusal has to come before the library call and leave the typed card
// number standing.
TEST_F(GuardY8Test, AnIncompleteCardIsRefusedWithoutACall)
{
    struct Case {
        const char *coid, *cardno, *dai, *endTime;
    };
    // Created although no call is expected: with the library present, a refusal cannot come from
    // its absence, and the call count can be read at the end.
    vkymrf();
    const Case cases[] = {
        {"", "0", "0", "2024/03/07 12:00"},           {"2147483648", "0", "0", "2024/03/07 12:00"},
        {"12a45", "0", "0", "2024/03/07 12:00"},      {"12345", "32768", "0", "2024/03/07 12:00"},
        {"12345", "1.5", "0", "2024/03/07 12:00"},    {"12345", "0", "x", "2024/03/07 12:00"},
        {"12345", "0", "0", "-"},                     {"12345", "0", "0", "2024/02/30 12:00"},
    };
    for (const Case &c : cases) {
        messages.clear();
        handoffs::DlGuardY8Setup fill = guestListFill();
        fill.txtCoID = QString::fromLatin1(c.coid);
        fill.txtETime = QString::fromLatin1(c.endTime);
        // The window stays open between rows, so the fill and the two boxes below set all four
        // values again. Otherwise a bad value from one row would cause the refusal in the next.
        DlGuardY8 *w = shown(fill);
        w->Text3->setText(QString::fromLatin1(c.cardno));
        w->Text2->setText(QString::fromLatin1(c.dai));
        w->cmdwritecard->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.coid << c.cardno << c.dai << c.endTime;
        EXPECT_EQ(messages.last().text, Incomplete);
        EXPECT_EQ(w->Text3->text(), QString::fromLatin1(c.cardno));
    }
    EXPECT_EQ(vkymrf().callCount("writeguestcardvy"), 0);
}

// Reading takes two calls in a fixed order. Getcoidvy supplies the card id, the hotel code worked
// out from it replaces the 12345 of the fill in txtCoID, and GetGuestCardinfovy is then called
// with that new code. The encoder matters, because the same card gives a different code on each.
TEST_F(GuardY8Test, ReadTakesTheHotelCodeFromTheCardByEncoder)
{
    DlGuardY8 *w = shown();
    vkymrf().placeY8Card("0AFF2C3D", "CHIP", "CARDDATA", "101   202405061400202405081200");
    w->Command4->click();
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("720684"));
    EXPECT_EQ(vkymrf().lastNumber("GetGuestCardinfovy", 0), 1);
    EXPECT_EQ(vkymrf().lastNumber("GetGuestCardinfovy", 1), 720684);
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("CARDDATA"));
    ASSERT_EQ(messages.shown.size(), 1u);
    // The record is cut at fixed positions: six characters for the room, with its blanks kept,
    // then twelve for each time.
    EXPECT_EQ(messages.last().text, QStringLiteral("No Room : 101   ") + LF + QStringLiteral("CI Time : 202405061400") + CR
                                        + QStringLiteral("CO Time : 202405081200") + LF);
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);

    w->Combo2->setCurrentIndex(1);
    w->Command4->click();
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("671532"));
    EXPECT_EQ(vkymrf().lastNumber("Getcoidvy", 0), 2);
    EXPECT_EQ(vkymrf().lastNumber("GetGuestCardinfovy", 1), 671532);

    // The card's code stands for the next write.
    w->cmdwritecard->click();
    EXPECT_EQ(vkymrf().lastNumber("writeguestcardvy", 1), 671532);
}

// The hotel code step succeeds in every row, because the result is set for GetGuestCardinfovy
// alone. A code without its own text ends in "Read Card Failed", so these reads are not silent as
// in the diagnostic window. 16 and -6 lie just past the highest and lowest codes that have a text.
TEST_F(GuardY8Test, EachGuestCardResultIsSaid)
{
    struct Case {
        int result;
        QString text;
        MsgIcon icon;
    };
    const Case cases[] = {
        {12, QStringLiteral("readcard: 12"), MsgIcon::Information},
        {11, QStringLiteral("readcard : 11"), MsgIcon::Information},
        {-4, QStringLiteral("readcard : -4") + CR, MsgIcon::Information},
        {-3, QStringLiteral("readcard error , return error id : -3") + CR, MsgIcon::Critical},
        {-5, QStringLiteral("readcard error , return error id: -5") + CR, MsgIcon::Critical},
        {15, QStringLiteral("return error id : 15") + LF + QStringLiteral("CARDDATA"), MsgIcon::Warning},
        // Results the lock maker left without a text.
        {6, QStringLiteral("Read Card Failed"), MsgIcon::None},
        {-1, QStringLiteral("Read Card Failed"), MsgIcon::None},
        {16, QStringLiteral("Read Card Failed"), MsgIcon::None},
        {-6, QStringLiteral("Read Card Failed"), MsgIcon::None},
    };
    DlGuardY8 *w = shown();
    vkymrf().placeY8Card("0A1B2C3D", "CHIP", "CARDDATA", "");
    for (const Case &c : cases) {
        messages.clear();
        vkymrf().setNextResult("GetGuestCardinfovy", c.result);
        w->Command4->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.result;
        EXPECT_EQ(messages.last().text, c.text) << c.result;
        EXPECT_EQ(messages.last().icon, c.icon) << c.result;
        EXPECT_EQ(module3().st, c.result);
    }
}

// A reading can end early in two ways: the library reports an error, which is shown with its
// number, or the call succeeds with an id that yields no code. In both cases the hotel code from
// the fill stays in the box.
TEST_F(GuardY8Test, NoHotelCodeEndsTheReadingBeforeTheGuestData)
{
    struct Case {
        const char *cardId;
        std::int32_t result;
        QString text;
        MsgIcon icon;
    };
    // The low 16 bits of 65536 are zero, so a result narrowed to 16 bits would pass for success.
    // The row holds the window to the full 32-bit value. ZZ0000 in the last row is not
    // hexadecimal.
    const Case cases[] = {
        {"0AFF2C3D", -7, QStringLiteral("readcard error -7"), MsgIcon::Warning},
        {"0AFF2C3D", 65536, QStringLiteral("readcard error 65536"), MsgIcon::Warning},
        {"ZZ0000", 0, QStringLiteral("Read Card Failed"), MsgIcon::None},
    };
    DlGuardY8 *w = shown();
    for (const Case &c : cases) {
        messages.clear();
        vkymrf().placeY8Card(c.cardId, "CHIP", "NEW", "");
        vkymrf().setNextResult("Getcoidvy", c.result);
        w->Command4->click();
        ASSERT_EQ(messages.shown.size(), 1u) << c.cardId;
        EXPECT_EQ(messages.last().text, c.text);
        EXPECT_EQ(messages.last().icon, c.icon);
        EXPECT_EQ(w->txtCoID->text(), QStringLiteral("12345"));
    }
    // The second call would have brought NEW into txtStrHex, so the empty box confirms that the
    // reading stopped before it.
    EXPECT_EQ(vkymrf().callCount("GetGuestCardinfovy"), 0);
    EXPECT_EQ(w->txtStrHex->text(), QString());
}

// The box holds 12345 from the fill, yet the erase is sent 0, while the diagnostic window sends
// what its box holds. The beep follows a successful erase, so the count is still 1 after the
// failed one.
TEST_F(GuardY8Test, ClearAlwaysPassesHotelCodeZero)
{
    DlGuardY8 *w = shown();
    vkymrf().setCardData("ERASED");
    w->Command2->click();
    EXPECT_EQ(vkymrf().lastNumber("CardErasevy", 0), 1);
    EXPECT_EQ(vkymrf().lastNumber("CardErasevy", 1), 0);
    EXPECT_EQ(vkymrf().callCount("Buzzervy"), 1);
    EXPECT_EQ(vkymrf().lastNumber("Buzzervy", 1), 20);
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("ERASED"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Clear Card Success"));

    vkymrf().setNextResult("CardErasevy", 2);
    w->Command2->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Clear Card Failed "));
    EXPECT_EQ(vkymrf().callCount("Buzzervy"), 1);
}

// This button sends the hotel code in the box, 12345, where Command4 first takes the code from the
// card. A success gives two messages, the labelled fields and then the short text, and a failure
// gives one.
TEST_F(GuardY8Test, DetailReadingFlagAndBeeper)
{
    DlGuardY8 *w = shown();
    // Positions in the joined text: lock number at 0 to 5, times from 6 and 18, the flag at 30 and
    // the serial number from 32. The x at 31 gets no label and appears just in the raw record that
    // closes the first message.
    const char *info = "101   202405061400202405081200" "1" "x" "SERIAL0123";
    vkymrf().placeY8Card("0A1B2C3D", "CHIP", "CARDDATA", info);
    w->Command7->click();
    EXPECT_EQ(vkymrf().lastNumber("GetGuestCardinfovy", 1), 12345);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("cardnostr 发卡流水号：SERIAL0123") + CR + QStringLiteral("lockidstr 锁号：101   ") + LF
                  + QStringLiteral("etime发卡时间：202405061400") + CR + QStringLiteral("btime到期时间：202405081200") + LF
                  + QStringLiteral("open unlock flag是否开反锁标志：1") + LF
                  + QStringLiteral("carddata info卡片解码数据：") + QString::fromLatin1(info));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    // Compared with the function's own result, so this line checks which text is shown, not its
    // layout.
    EXPECT_EQ(messages.shown[1].text, GuestCardText(QString::fromLatin1(info)));
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::None);

    messages.clear();
    vkymrf().setNextResult("GetGuestCardinfovy", 6);
    w->Command7->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Read Card Failed"));

    messages.clear();
    w->Combo2->setCurrentIndex(1);
    // With encoder 2 no chip id is asked for: the message ends without an id and the library sees
    // no call.
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("---1GUID号为："));
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_EQ(vkymrf().callCount("ReadCardID_T5557vy"), 0);

    w->cmdbuzzer->click();
    EXPECT_EQ(vkymrf().lastNumber("Buzzervy", 0), 2);
    EXPECT_EQ(vkymrf().lastNumber("Buzzervy", 1), 20);
}

// vkymrf() is not called, so the test folder holds no library. The four buttons have to stop at
// the message before they touch any state; 42 and KEEP are marks that an early write to the result
// or the card data would replace.
TEST_F(GuardY8Test, AMissingLibraryChangesNothing)
{
    DlGuardY8 *w = shown();
    module3().st = 42;
    w->txtStrHex->setText(QStringLiteral("KEEP"));
    const QString text =
        QStringLiteral(" Library kunci tidak bisa dibuka : ") + QDir(folder()).filePath(QStringLiteral("VKYMRF.so"));
    for (QPushButton *b : {w->cmdwritecard, w->Command4, w->Command2, w->Command7}) {
        messages.clear();
        b->click();
        ASSERT_EQ(messages.shown.size(), 1u) << b->objectName().toStdString();
        EXPECT_EQ(messages.last().text, text);
    }
    EXPECT_EQ(module3().st, 42);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtCoID->text(), QStringLiteral("12345"));
    EXPECT_EQ(w->txtStrHex->text(), QStringLiteral("KEEP"));
}

} // namespace
