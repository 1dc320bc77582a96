/*
 * Drives the lock test window by clicking its real buttons and checks what the user sees and what
 * the lock library receives. The fixture gives each test a temporary program folder, a fixed clock
 * and a responder that collects message boxes; the window comes from open(), or from configured()
 * when the card buttons have to work. The simulated library is installed at the first call of
 * sim(), so a test decides whether the window meets a library at all. A test then compares the
 * simulator's record, the collected boxes and the state of the controls.
 */
#include "locktest/idd102.h"

#include "fakes/locksim.h"
#include "locksdk/language.h"
#include "platform/dates.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

using locktest::IDD102;

namespace {

// The expected content of the card number buffer on its way into the library: 100 blanks.
const QString Blanks100(100, QLatin1Char(' '));

// A program folder of its own with the stand-in library, a fixed clock and
// the scripted message responder; no database.
class BrindlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::setProgramFolder(m_dir.path());
        // The last day of a year, so the preset out time has to roll over into the next one:
        // 2025-01-01 12:00:00.
        platform::Clock::setFixed(QDateTime(QDate(2024, 12, 31), QTime(8, 5, 9)));
    }
    void TearDown() override
    {
        // The window goes first, while the program folder and the fixed clock it was loaded with
        // are still in force.
        m_window.reset();
        platform::Clock::clearFixed();
        platform::setProgramFolder(QString());
    }

    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Installs the library on the first call and returns the same simulator afterwards. The
    // variant therefore counts only on that first call: after sim(WithoutCancel), a plain sim()
    // still returns the library without TP_CancelCard.
    fakes::LockSim &sim(fakes::LockSim::Variant variant = fakes::LockSim::Variant::Full)
    {
        if (!m_sim)
            m_sim = std::make_unique<fakes::LockSim>(fakes::LockSim::install(m_dir.path(), variant));
        return *m_sim;
    }

    void writeLanguageFile(const QByteArray &more = {})
    {
        QFile f(file(QStringLiteral("ToolsLanguage.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The texts for the general error and the code label end in a blank here, yet the box
        // shows them without it, as the read test expects with "Errorcode7". The last line is
        // closed, so more can open another section.
        f.write("[String]\nIDS_STRING_MSG=Message\nIDS_STRING_SUCCESS=Success\n"
                "IDS_STRING_ERROR_NOCARD=No card\nIDS_STRING_ERROR_NOREADE=No encoder\n"
                "IDS_STRING_ERROR_INVALIDCARD=Invalid card\nIDS_STRING_ERROR=Error \nIDS_STRING_ERROR_CODE=code \n"
                "IDS_STRING_CARDNO=Card No:\nIDS_STRING_LOCKNO=Lock No:\nIDS_STRING_INTIME=In:\n"
                "IDS_STRING_OUTTIME=Out:\n"
                + more);
    }

    // A fresh window, loaded as the program starts it.
    IDD102 *open()
    {
        // The previous window is destroyed by this assignment, so a pointer from an earlier open()
        // must not be used any more.
        m_window = std::make_unique<IDD102>();
        m_window->load();
        return m_window.get();
    }

    // Returns a window whose card buttons are enabled, by way of a real click on the configure
    // button with the preset card type. The box of that click is cleared away, so a test counts
    // its own boxes from zero.
    IDD102 *configured()
    {
        IDD102 *w = open();
        sim();
        w->IDD102_1002->click();
        messages.clear();
        return w;
    }

    testsupport::ScriptedResponder messages;

private:
    // Declared before the simulator and the window, so the directory is removed only after both
    // are gone.
    QTemporaryDir m_dir;
    std::unique_ptr<fakes::LockSim> m_sim;
    std::unique_ptr<IDD102> m_window;
};

TEST_F(BrindlockTest, WindowHasEveryControlAtItsPlace)
{
    IDD102 *w = open();
    EXPECT_EQ(w->objectName(), QStringLiteral("IDD102"));
    // Sizes and places are written in twips, a twentieth of a point, and turned into pixels by the
    // same platform helpers throughout the test.
    EXPECT_EQ(w->size(), platform::twipsSize(9000, 5040));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(w->font().pointSize(), 12);
    // family() above gives the name that was asked for, QFontInfo the font that was really found.
    // The machine running the test needs this font and a substitution that leads to it.
    EXPECT_EQ(QFontInfo(w->font()).family(), QStringLiteral("AR PL UMing CN"));

    // One row for each control, with its place and size in twips. The three card buttons start
    // disabled and wait for a successful configure; the two time fields already show the texts
    // made from the fixed clock.
    const struct {
        const char *name, *caption;
        int left, top, width, height; // width 0: sizes itself
        bool enabled;
    } controls[] = {
        {"IDD102_1000", "4-T57卡", 960, 360, 2295, 375, true},
        {"IDD102_1001", "5-RF50卡", 4080, 360, 2415, 375, true},
        {"IDD102_1002", "配置SDK", 6600, 360, 1815, 495, true},
        {"IDD102_1012", "Please enter the Lock Number here, not the Room Number! (Please refer to the help documents)",
         720, 960, 7800, 480, true},
        {"IDD102_1013", "门锁号", 720, 1920, 0, 0, true},
        {"txtRoomNo", "001.002.028", 2160, 1920, 6255, 375, true},
        {"IDD102_1011", "入住时间", 720, 2640, 1215, 375, true},
        {"txtInTime", "2024-12-31 08:05:09", 2160, 2640, 6255, 375, true},
        {"IDD102_1014", "预离时间", 720, 3360, 0, 0, true},
        {"txtOutTime", "2025-01-01 12:00:00", 2160, 3360, 6255, 375, true},
        {"IDD102_1003", "入    住", 1080, 4200, 1815, 495, false},
        {"IDD102_1005", "销   卡", 3600, 4200, 1815, 495, false},
        {"IDD102_1009", "读    卡", 6120, 4200, 1815, 495, false},
        {"lblMsg", "", 5880, 3960, 0, 0, true},
        {"lblMsg1", "", 5880, 4320, 0, 0, true},
        {"lblMsg2", "", 5880, 4680, 0, 0, true},
        {"lblMsg3", "", 5880, 5040, 0, 0, true},
        {"lblCardNO", "", 960, 4680, 0, 0, true},
    };
    for (const auto &c : controls) {
        // The search goes by object name, so renaming a control's object breaks its row even when
        // the member keeps its name.
        QWidget *control = w->findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_TRUE(control) << c.name;
        QString caption;
        // QAbstractButton covers push buttons and radio buttons alike.
        if (auto *b = qobject_cast<QAbstractButton *>(control))
            caption = b->text();
        else if (auto *l = qobject_cast<QLabel *>(control))
            caption = l->text();
        else if (auto *e = qobject_cast<QLineEdit *>(control))
            caption = e->text();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
        // Only the corner is compared; the size of 1 by 1 just completes the rectangle.
        EXPECT_EQ(control->pos(), platform::twipsRect(c.left, c.top, 1, 1).topLeft()) << c.name;
        // Labels that size themselves depend on the font, so their size is left out.
        if (c.width) {
            EXPECT_EQ(control->size(), platform::twipsSize(c.width, c.height)) << c.name;
        }
        EXPECT_EQ(control->isEnabled(), c.enabled) << c.name;
    }
    // The RF50 type is preset, which is why configure sends 5 until the other button is chosen.
    EXPECT_TRUE(w->IDD102_1001->isChecked());
    EXPECT_FALSE(w->IDD102_1000->isChecked());
}

TEST_F(BrindlockTest, OutTimeIsTomorrowNoonAndInTimeFollowsTheClock)
{
    const struct {
        QDateTime now;
        const char *in, *out;
    } cases[] = {
        {QDateTime(QDate(2024, 12, 31), QTime(8, 5, 9)), "2024-12-31 08:05:09", "2025-01-01 12:00:00"},
        {QDateTime(QDate(2024, 2, 28), QTime(23, 0, 0)), "2024-02-28 23:00:00", "2024-02-29 12:00:00"},
        {QDateTime(QDate(2024, 3, 8), QTime(0, 0, 1)), "2024-03-08 00:00:01", "2024-03-09 12:00:00"},
    };
    for (const auto &c : cases) {
        platform::Clock::setFixed(c.now);
        // A fresh window for each moment, because both texts are filled in while it loads.
        IDD102 *w = open();
        EXPECT_EQ(w->txtInTime->text(), QString::fromLatin1(c.in));
        EXPECT_EQ(w->txtOutTime->text(), QString::fromLatin1(c.out));
    }

    // In time now works before any configure and leaves the out time alone.
    IDD102 *w = open();
    // The clock still stands at the last case, 2024-03-08 00:00:01. 3725 seconds are 1 hour, 2
    // minutes and 5 seconds, which gives 01:02:06.
    platform::Clock::advance(3725);
    w->IDD102_1011->click();
    EXPECT_EQ(w->txtInTime->text(), QStringLiteral("2024-03-08 01:02:06"));
    EXPECT_EQ(w->txtOutTime->text(), QStringLiteral("2024-03-09 12:00:00"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BrindlockTest, ConfigureEnablesTheCardButtonsOnSuccessOnly)
{
    writeLanguageFile();
    IDD102 *w = open();
    // This first call of sim() installs the library after the window has opened, and the click
    // still finds it. The scripted -2 is used up by one call.
    sim().setNextResult("TP_Configuration", -2);
    w->IDD102_1002->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("No encoder"));
    for (QPushButton *b : {w->IDD102_1003, w->IDD102_1005, w->IDD102_1009})
        EXPECT_FALSE(b->isEnabled());

    // In a new window the next configure gets the simulator's own success. The boxes are not
    // cleared in between, hence the count of 2.
    w = open();
    w->IDD102_1002->click();
    EXPECT_EQ(sim().lastNumber("TP_Configuration"), 5);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Success"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Message"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    // The button for the in time is checked too, although it was never disabled.
    for (QPushButton *b : {w->IDD102_1003, w->IDD102_1005, w->IDD102_1009, w->IDD102_1011})
        EXPECT_TRUE(b->isEnabled());

    // The two card types exclude each other, so choosing this one switches the other off.
    w->IDD102_1000->click();
    EXPECT_FALSE(w->IDD102_1001->isChecked());
    // A configure that fails after a successful one does not take the buttons away again. CardType
    // is 4 all the same, so it follows the chosen type and not the result.
    sim().setNextResult("TP_Configuration", -1);
    w->IDD102_1002->click();
    EXPECT_EQ(sim().lastNumber("TP_Configuration"), 4);
    EXPECT_EQ(w->CardType, 4);
    EXPECT_EQ(messages.last().text, QStringLiteral("No card"));
    for (QPushButton *b : {w->IDD102_1003, w->IDD102_1005, w->IDD102_1009})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(BrindlockTest, IssueAndCancelSendTheirTextsAndEmptyTheMessageLines)
{
    IDD102 *w = configured();
    // Filled by hand, so that the empty texts after the click prove a clearing and not just an
    // untouched label.
    for (QLabel *l : {w->lblMsg, w->lblMsg1, w->lblMsg2, w->lblMsg3})
        l->setText(QStringLiteral("x"));
    sim().placeCard("C1", "", "", "");

    w->IDD102_1003->click();
    for (QLabel *l : {w->lblMsg, w->lblMsg1, w->lblMsg2, w->lblMsg3})
        EXPECT_EQ(l->text(), QString());
    // The four texts are the card number buffer, the lock number, the in time and the out time,
    // the last three straight from the window's fields.
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 0), Blanks100);
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 1), QStringLiteral("001.002.028"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 2), QStringLiteral("2024-12-31 08:05:09"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 3), QStringLiteral("2025-01-01 12:00:00"));
    EXPECT_EQ(sim().lastNumber("TP_MakeGuestCard"), 0);
    // Counted from zero, since configured() dropped the box of its own click.
    EXPECT_EQ(messages.shown.size(), 1u);

    // Unexamined: a long lock number and an empty time go as they are.
    const QString longLock(300, QLatin1Char('9'));
    // 300 characters show that no length limit, neither of the field nor of the call, cuts the
    // lock number.
    w->txtRoomNo->setText(longLock);
    w->txtOutTime->clear();
    w->IDD102_1003->click();
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 1), longLock);
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 3), QString());

    w->lblMsg2->setText(QStringLiteral("x"));
    w->IDD102_1005->click();
    EXPECT_EQ(w->lblMsg2->text(), QString());
    EXPECT_EQ(sim().lastText("TP_CancelCard", 0), Blanks100);
    // Two issues and one cancel, one box each.
    EXPECT_EQ(messages.shown.size(), 3u);
}

TEST_F(BrindlockTest, ReadShowsTheCardAndChangesNoField)
{
    writeLanguageFile();
    IDD102 *w = configured();
    const QByteArray fullCard(100, 'K');
    sim().placeCard("C0001234", "001.002.028", "2024-12-31 08:05:09", "2025-01-01 12:00:00");

    // The labels come from the language file and the values from the card; each of the four lines
    // ends with CR LF, the last one included.
    w->IDD102_1009->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Card No:C0001234\r\nLock No:001.002.028\r\n"
                                                   "In:2024-12-31 08:05:09\r\nOut:2025-01-01 12:00:00\r\n"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Message"));
    EXPECT_EQ(w->txtRoomNo->text(), QStringLiteral("001.002.028"));
    EXPECT_EQ(w->txtInTime->text(), QStringLiteral("2024-12-31 08:05:09"));

    // A number that fills all 100 characters has to be followed directly by the line end, with
    // nothing lost or added between.
    sim().placeCard(fullCard, "1", "2", "3");
    w->IDD102_1009->click();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Card No:") + QString::fromLatin1(fullCard)
                                                + QStringLiteral("\r\n")));

    // A scripted result wins over the card that still lies on the encoder, and the box then holds
    // the error text without any card lines.
    sim().setNextResult("TP_ReadGuestCard", -3);
    w->IDD102_1009->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Invalid card"));
    // There is no text for 7, so the box joins the general error text, the code label and the
    // number.
    sim().setNextResult("TP_ReadGuestCard", 7);
    w->IDD102_1009->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Errorcode7"));
    // Two cards shown and two failures told, one box for each of the four clicks.
    EXPECT_EQ(messages.shown.size(), 4u);
}

TEST_F(BrindlockTest, LanguageFileSetsTitleAndCaptions)
{
    // Captions are looked up in their own section under the control's object name, the title under
    // IDD102_Title. A control without a key keeps its built-in caption, as IDD102_1003 shows
    // below.
    writeLanguageFile("[Brindlock]\nIDD102_Title=Lock Test\nIDD102_1002=Configure\n");
    IDD102 *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lock Test"));
    EXPECT_EQ(w->IDD102_1002->text(), QStringLiteral("Configure"));
    EXPECT_EQ(w->IDD102_1003->text(), QStringLiteral("入    住"));
}

TEST_F(BrindlockTest, WithoutLanguageFileCaptionsStayAndResultsShowTheirNumber)
{
    IDD102 *w = open();
    // The title has no built-in text to fall back on as the captions do, so the lookup's answer
    // for a missing entry appears in it.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Not Found"));
    EXPECT_EQ(w->IDD102_1000->text(), QStringLiteral("4-T57卡"));
    EXPECT_EQ(w->IDD102_1002->text(), QStringLiteral("配置SDK"));
    // With neither a text for this result nor a general error text or code label, only the number
    // is left to show.
    sim().setNextResult("TP_Configuration", -12);
    w->IDD102_1002->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("-12"));
}

TEST_F(BrindlockTest, MissingLibraryOrFunctionIsSaidAndChangesNothing)
{
    IDD102 *w = open();
    // No sim() has run yet, so the folder holds no library. The box names the full path that was
    // tried, and its warning icon sets it apart from the boxes that report a library result.
    w->IDD102_1002->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("LockSDK not found: ") + file(QStringLiteral("LockSDK.so")));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
    EXPECT_FALSE(w->IDD102_1003->isEnabled());

    // The library arrives while the window stays open. The next click opens it, so an earlier
    // failure is not remembered.
    sim(fakes::LockSim::Variant::WithoutCancel);
    w->IDD102_1002->click();
    ASSERT_EQ(messages.shown.size(), 2u); // the result box of the configure
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    // A successful configure enables the cancel button even though its function is missing; that
    // is noticed only when the button is clicked.
    EXPECT_TRUE(w->IDD102_1005->isEnabled());
    w->IDD102_1005->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("LockSDK has no function TP_CancelCard"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(w->IDD102_1005->isEnabled());
    w->IDD102_1002->click();
    // Three clicks but two calls: the first one found no library to call.
    EXPECT_EQ(sim().callCount("TP_Configuration"), 2);
}

} // namespace
