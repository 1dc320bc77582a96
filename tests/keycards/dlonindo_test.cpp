/*
 * Tests the Onity door lock window with a simulated LockDll library and the test database. A
 * caller's fill hands over room, guest and times or just enables buttons; a click on a lock button
 * then calls the library, whose result appears as hexadecimal in Text9 and as words in Text1. A
 * successful write or read gives the window the card number that erase and check-out need, so
 * those two have to come later. Writing, day use, erasing and check-out add a row to
 * LogActivity_temp when they succeed, while reading adds none.
 */
#include "keycards/dlonindo.h"

#include "fakes/lockdllsim.h"
#include "handoffs/dlonindo.h"
#include "keycards/onitylock.h"
#include "keycards/registration.h"
#include "platform/database.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace keycards;
using platform::execSql;

namespace {

const QString NoCardRead = QStringLiteral(" Pastikan Anda Baca kartunya dahulu... ");

class DlOnindoTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerKeycardWindows(platform::windows());
        // The server name has to be in the table before a test creates the window, which shows it
        // in DBLocText and sends it to StartSession.
        execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = 'LOCKSERVER' WHERE kode = 'onindbloc'"));
    }

    // Installs the simulated library in the test folder on the first call and keeps it for the
    // rest of the test. Without this call the window finds no library there.
    fakes::LockDllSim &sim()
    {
        if (!m_sim)
            m_sim = std::make_unique<fakes::LockDllSim>(fakes::LockDllSim::install(folder()));
        return *m_sim;
    }

    DlOnindo *window() { return platform::windows().get<DlOnindo>(DlOnindo::Name); }

    // What the guest list fills for a stay.
    static handoffs::DlOnindoSetup guestListFill()
    {
        handoffs::DlOnindoSetup s;
        s.Text3 = QStringLiteral("205");
        s.Text4 = QStringLiteral("ID77");
        s.Text6 = QStringLiteral("202403051300");
        s.Text7 = QStringLiteral("202403071200");
        s.Text8 = QStringLiteral("ANI");
        s.enableWrite = true;
        s.enableErase = true;
        return s;
    }

    // Sets no box and enables three buttons, so values already shown in an open window stay. A
    // test that uses it for erase or check-out must read a card first, since no card number is
    // handed over.
    static handoffs::DlOnindoSetup checkOutFill()
    {
        handoffs::DlOnindoSetup s;
        s.enableWrite = true;
        s.enableErase = true;
        s.enableCheckOut = true;
        return s;
    }

    // A second call fills the window that is already open, so what an earlier fill set can still
    // be there.
    DlOnindo *shown(const handoffs::DlOnindoSetup &fill)
    {
        platform::windows().show(DlOnindo::Name, fill);
        return window();
    }

    // modul|submodul|keterangan of today's log.
    QStringList logRows()
    {
        QStringList out;
        // Sorted by submodul, the second column, and not by the order of entry, so expected lists
        // have to be written alphabetically.
        platform::Sql q(db(), QStringLiteral("SELECT modul, submodul, keterangan FROM LogActivity_temp ORDER BY 2"));
        q.exec();
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|')
                       + q.value(2).toString();
        return out;
    }

    std::unique_ptr<fakes::LockDllSim> m_sim;
};

// The text is the 32-bit pattern of the result in upper-case hex without leading zeros. For -65535
// that is 4294967296 - 65535 = 4294901761, or FFFF0001, while 5 stays 5. A code without a status
// of its own, positive or negative, gets "Not Defined Error".
TEST(OnityResult, TextAndStatus)
{
    struct Case {
        std::int32_t result;
        const char *text;
        const char *status;
    };
    const Case cases[] = {
        {0, "0", " Success... "},
        {-65535, "FFFF0001", "Card type error  ... "},
        {-61439, "FFFF1001", "Belum di Connect kan ... "},
        {-2146435060, "8010000C", "IC card not find ... "},
        {-53250, "FFFF2FFE", "Not Defined Error... "},
        {-3, "FFFFFFFD", "Not Defined Error... "},
        {5, "5", "Not Defined Error... "},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OnityResultText(c.result), QString::fromLatin1(c.text)) << c.result;
        EXPECT_EQ(ShowOnityResult(OnityResultText(c.result)), QString::fromLatin1(c.status)) << c.result;
    }
    // The lookup works on the text, so wording that is no code at all ends in the same default.
    EXPECT_EQ(ShowOnityResult(QStringLiteral("Executing...")), QStringLiteral("Not Defined Error... "));
    EXPECT_EQ(ShowOnityResult(QStringLiteral("FFFF3002")), QStringLiteral("System Parameter not exist... "));
}

// The window has its opening state before it is shown: connect, read and close are enabled, the
// other five buttons are not, and a dash stands for a value not yet known. The guest list's fill
// enables write and erase, and check-out stays disabled until the second fill.
TEST_F(DlOnindoTest, OpensWithItsInitialStateAndTheCallersFill)
{
    DlOnindo *w = window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Door Lock Onindo - Onity"));
    EXPECT_EQ(w->DBLocText->text(), QStringLiteral("LOCKSERVER"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("04"));
    for (QLineEdit *box : {w->Text2, w->Text3, w->Text4, w->Text6, w->Text7, w->Text8, w->Text9, w->Text12})
        EXPECT_EQ(box->text(), QStringLiteral("-")) << box->objectName().toStdString();
    EXPECT_FALSE(w->CK_OVER->isChecked());
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_TRUE(w->Command5->isEnabled());
    for (QPushButton *b : {w->Command7, w->Command4, w->Command1, w->Command2, w->Command8})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    shown(guestListFill());
    EXPECT_EQ(w->Text3->text(), QStringLiteral("205"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("202403051300"));
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command8->isEnabled());

    // The check-out form fills no field: what the guest list set stays.
    shown(checkOutFill());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("ANI"));
    EXPECT_TRUE(w->Command8->isEnabled());
}

// The failure is set for one call, so the same button connects on the second click. Disconnect is
// enabled by a success alone. The status then reads "Connected", although the result text 0 would
// by itself translate to "Success".
TEST_F(DlOnindoTest, ConnectAndDisconnect)
{
    DlOnindo *w = window();
    sim().setNextResult("StartSession", -65535);
    w->Command6->click();
    EXPECT_EQ(w->Text9->text(), QStringLiteral("FFFF0001"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Card type error  ... "));
    EXPECT_FALSE(w->Command7->isEnabled());

    w->Command6->click();
    EXPECT_EQ(sim().lastText("StartSession", 0), QStringLiteral("LOCKSERVER"));
    EXPECT_EQ(sim().lastText("StartSession", 1), QStringLiteral("DllUser"));
    EXPECT_EQ(sim().lastNumber("StartSession", 0), 1);
    EXPECT_EQ(sim().lastNumber("StartSession", 1), 1);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral(" Connected ... "));
    EXPECT_TRUE(w->Command7->isEnabled());
    EXPECT_TRUE(w->Command6->isEnabled());

    w->Command7->click();
    EXPECT_EQ(sim().callCount("EndSession"), 1);
    EXPECT_EQ(w->Text1->text(), QStringLiteral(" Disconnect..."));

    // Closing the window keeps the library's connection.
    w->Command5->click();
    EXPECT_EQ(sim().callCount("EndSession"), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// Start and end are joined into one 24-digit argument, and the overwrite tick is sent as 1 or 0.
// The card number is not sent: the lock gives it back, here 4711, and the window shows it in Text2
// and puts it into the log row.
TEST_F(DlOnindoTest, WriteFromTheGuestListLogsTheCardItWrote)
{
    DlOnindo *w = shown(guestListFill());
    sim().placeCard("", "", "", "", 4711, 1);
    w->CK_OVER->setChecked(true);
    w->Command4->click();

    EXPECT_EQ(sim().callCount("NewKey"), 1);
    const QStringList texts{sim().lastText("NewKey", 0), sim().lastText("NewKey", 1), sim().lastText("NewKey", 2),
                            sim().lastText("NewKey", 3), sim().lastText("NewKey", 4), sim().lastText("NewKey", 5)};
    EXPECT_EQ(texts, (QStringList{"205", "", "", "202403051300202403071200", "ANI", "ID77"}));
    EXPECT_EQ(sim().lastNumber("NewKey", 0), 0);
    EXPECT_EQ(sim().lastNumber("NewKey", 1), 0);
    EXPECT_EQ(sim().lastNumber("NewKey", 2), 1);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("4711"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral(" Success... "));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "Kunci|Tulis Data|Kartu : 4711 Kamar : 205 Dari : 202403051300 s/d : 202403071200")});

    // Not ticked passes 0; a failed write keeps the card number and logs nothing.
    w->CK_OVER->setChecked(false);
    // A different number is waiting, so a window that took it over after a failed write would show
    // 9999 instead of 4711.
    sim().placeCard("", "", "", "", 9999, 1);
    sim().setNextResult("NewKey", -65535);
    w->Command4->click();
    EXPECT_EQ(sim().lastNumber("NewKey", 2), 0);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("FFFF0001"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Card type error  ... "));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("4711"));
    EXPECT_EQ(logRows().size(), 1);
}

// The 24 digits read from the card go whole into Text12 and are split in the middle: 202405061400
// into Text6 and 202405081200 into Text7. The fill brought no values, so what is erased, checked
// out and logged afterwards comes from this reading.
TEST_F(DlOnindoTest, ReadThenEraseAndCheckOut)
{
    DlOnindo *w = shown(checkOutFill());
    sim().placeCard("301", "202405061400202405081200", "BUDI", "KTP9", 1234, 2);
    w->Command3->click();
    EXPECT_EQ(w->Text9->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("1234"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("301"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("BUDI"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("KTP9"));
    EXPECT_EQ(w->Text12->text(), QStringLiteral("202405061400202405081200"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("202405061400"));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("202405081200"));
    EXPECT_TRUE(logRows().isEmpty());

    // Erasing does not make the window forget the card: the check-out after it still sends room
    // 301 and number 1234.
    w->Command2->click();
    EXPECT_EQ(sim().lastNumber("EraseKeyCard", 0), 0);
    EXPECT_EQ(sim().lastNumber("EraseKeyCard", 1), 1234);
    w->Command8->click();
    EXPECT_EQ(sim().lastText("CheckOut", 0), QStringLiteral("301"));
    EXPECT_EQ(sim().lastNumber("CheckOut", 0), 1234);
    // Check-out stands first because of the sort, although the erase was clicked first.
    EXPECT_EQ(logRows(),
              (QStringList{"Kunci|Check Out|Kartu : 1234 Kamar : 301 Dari : 202405061400 s/d : 202405081200",
                           "Kunci|Hapus Data|Kartu : 1234 Kamar : 301 Dari : 202405061400 s/d : 202405081200"}));
    EXPECT_TRUE(messages.shown.empty());
}

// The simulator is installed without a card, so the read ends with 8010000C. The room from the
// fill and the dash for the card number must both survive it, or a later write or erase would work
// with wrong values.
TEST_F(DlOnindoTest, AFailedReadChangesOnlyTheResultAndStatus)
{
    DlOnindo *w = shown(guestListFill());
    sim(); // no card on the encoder
    w->Command3->click();
    EXPECT_EQ(w->Text9->text(), QStringLiteral("8010000C"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("IC card not find ... "));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("205"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("-"));

    // A second read with the same code leaves the status as it was.
    w->Text1->setText(QStringLiteral("changed"));
    w->Command3->click();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("changed"));
}

// A card lies on the encoder but has not been read, so the window holds no number for it. Both
// buttons go by the number held, not by what is on the encoder, and stop at the message before the
// call, the result text and the log.
TEST_F(DlOnindoTest, EraseAndCheckOutWithoutACardReadCallNothing)
{
    DlOnindo *w = shown(checkOutFill());
    sim().placeCard("301", "202405061400202405081200", "BUDI", "KTP9", 1234, 2);
    for (QPushButton *b : {w->Command2, w->Command8}) {
        messages.clear();
        b->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, NoCardRead);
    }
    EXPECT_EQ(sim().callCount("EraseKeyCard"), 0);
    EXPECT_EQ(sim().callCount("CheckOut"), 0);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("-"));
    EXPECT_TRUE(logRows().isEmpty());
}

// The end time keeps its date and takes 1800 as its time: 202403071200 goes to the lock as
// 202403071800, while the log row keeps the 1200 handed over. The overwrite argument is 1 although
// the box is not ticked.
TEST_F(DlOnindoTest, DayUseKeepsTheCheckOutDateAndTakesTheDayUseTime)
{
    DlOnindo *w = shown(guestListFill());
    sim().placeCard("", "", "", "", 88, 1);
    // The button starts disabled, and Qt ignores click() on a disabled button.
    w->Command1->setEnabled(true);
    w->Command1->click();
    EXPECT_EQ(sim().lastText("NewKey", 3), QStringLiteral("202403051300202403071800"));
    EXPECT_EQ(sim().lastNumber("NewKey", 2), 1);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("88"));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "Kunci|Day Use|Kartu : 88 Kamar : 205 Dari : 202403051300 s/d : 202403071200")});
}

// The boxes only show the card the window holds: text put into them
// reaches neither the lock nor the log. The card is written from what the
// guest list handed over, and erased by the number the lock gave it.
TEST_F(DlOnindoTest, TheCardIsWrittenFromTheValuesHandedOverNotFromTheBoxes)
{
    DlOnindo *w = shown(guestListFill());
    // 999 matches no room, time, guest or card number used in this test, so it would stand out in
    // a library call or a log row.
    const auto overwriteBoxes = [w] {
        for (QLineEdit *box : {w->Text2, w->Text3, w->Text4, w->Text6, w->Text7, w->Text8})
            box->setText(QStringLiteral("999"));
    };
    sim().placeCard("", "", "", "", 4711, 1);

    // No card read or written yet: a number in the box names none.
    overwriteBoxes();
    messages.clear();
    w->Command2->click();
    EXPECT_EQ(messages.texts(), QStringList{NoCardRead});
    EXPECT_EQ(sim().callCount("EraseKeyCard"), 0);

    w->Command4->click();
    const QStringList texts{sim().lastText("NewKey", 0), sim().lastText("NewKey", 3), sim().lastText("NewKey", 4),
                            sim().lastText("NewKey", 5)};
    EXPECT_EQ(texts, (QStringList{"205", "202403051300202403071200", "ANI", "ID77"}));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("4711"));

    // Needed again because the write has put the real card number, 4711, back into Text2.
    overwriteBoxes();
    w->Command1->setEnabled(true);
    w->Command1->click();
    EXPECT_EQ(sim().lastText("NewKey", 0), QStringLiteral("205"));
    EXPECT_EQ(sim().lastText("NewKey", 3), QStringLiteral("202403051300202403071800"));

    overwriteBoxes();
    w->Command2->click();
    EXPECT_EQ(sim().lastNumber("EraseKeyCard", 1), 4711);
    // The log takes its values from the same source as the calls, so 999 is in none of the three
    // rows. The day use row again keeps the end time handed over, 1200, and not the 1800 sent to
    // the lock.
    EXPECT_EQ(logRows(),
              (QStringList{"Kunci|Day Use|Kartu : 4711 Kamar : 205 Dari : 202403051300 s/d : 202403071200",
                           "Kunci|Hapus Data|Kartu : 4711 Kamar : 205 Dari : 202403051300 s/d : 202403071200",
                           "Kunci|Tulis Data|Kartu : 4711 Kamar : 205 Dari : 202403051300 s/d : 202403071200"}));
}

// sim() is not called, so the folder holds no LockDll.so. The write has to stop at the message:
// result, status and card number keep their opening values, and no row is logged for a card that
// was not written.
TEST_F(DlOnindoTest, WithoutTheLibraryOnlyItsTextIsShown)
{
    DlOnindo *w = shown(guestListFill());
    const QString path = QDir(folder()).filePath(QStringLiteral("LockDll.so"));
    w->Command4->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Library kunci tidak bisa dibuka : ") + path);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("-"));
    EXPECT_TRUE(logRows().isEmpty());
}

} // namespace
