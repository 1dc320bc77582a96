/*
 * Drives the DLDLock key card window by its buttons against a simulated lock library. A test fills
 * the window through the window registry and clicks, then compares the arguments the simulator
 * received, the messages, the times in tamu, the rows in LogActivity_temp and the guest list's
 * reload count. The simulator enters the program folder on its first use, so a test that wants the
 * library must reach it before clicking, and one about a missing library must not touch it.
 * Expected dates rest on a test clock that reads 2024-03-15 10:00:00 until a test advances it.
 */
#include "keycards/dldlock.h"

#include "fakes/locksim.h"
#include "handoffs/dldlock.h"
#include "keycards/registration.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace keycards;
using platform::execSql;
using platform::scalarSql;

namespace {

// Stands in for the guest list: counts its reloads.
class GuestList : public QWidget, public platform::Form {
public:
    void isi_data() override { ++reloads; }
    // Showing the list leaves this at 0, so a 1 after a card is written is the reload that the
    // write itself asked for.
    int reloads = 0;
};

// Expected as the first text argument of both TP_MakeGuestCard and TP_CancelCard. The comparison
// covers the length too, so 99 blanks would fail.
const QString Blanks100(100, QLatin1Char(' '));

class DLDLockTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // An override does not run its base version by itself, and the inserts below need the
        // database that the base fixture provides.
        HotelTest::SetUp();
        registerKeycardWindows(platform::windows());
        // The name has to be the one DLDLock reaches the guest list by, or the reload counts
        // checked below would stay at 0.
        platform::windows().add(QStringLiteral("datatamu"), [] { return new GuestList; });
        // Two in-house stays with key 203 (the first one counts) and one
        // checked out.
        testsupport::insertStay(db(), {.nokamar = "203", .notamu = "T1", .status = "CO", .nokey = "203"});
        // The write tests expect the times on T2 although its key is stored with blanks around it.
        testsupport::insertStay(db(), {.nokamar = "203", .notamu = "T2", .status = "CI", .nokey = " 203 "});
        // T3 shares the key but comes second, so an update that hit both in-house stays with key
        // 203 would show up as times on T3.
        testsupport::insertStay(db(), {.nokamar = "204", .notamu = "T3", .status = "CI", .nokey = "203"});
    }

    // The stand-in library in the program folder.
    fakes::LockSim &sim()
    {
        // One simulator serves the whole test, so placed cards stay on it and its call counts add
        // up over several clicks.
        if (!m_sim)
            m_sim = std::make_unique<fakes::LockSim>(fakes::LockSim::install(folder()));
        return *m_sim;
    }

    // Also brings the window into being when nothing has shown it yet, which the load test relies
    // on.
    DLDLock *window() { return platform::windows().get<DLDLock>(DLDLock::Name); }

    // The tests call this before the window exists. The extra bytes land after the [String]
    // entries and may open a section of their own. A failed ASSERT leaves just this helper, not
    // the calling test, which would then go on without the file.
    void writeLanguageFile(const QByteArray &more = {})
    {
        QFile f(file(QStringLiteral("ToolsLanguage.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[String]\nIDS_STRING_MSG=Pesan\nIDS_STRING_SUCCESS=Berhasil\nIDS_STRING_ERROR_NOCARD=Tidak ada kartu\n"
                "IDS_STRING_ERROR_CARDTYPE=Jenis kartu salah\nIDS_STRING_CARDNO=Kartu:\nIDS_STRING_LOCKNO=Kunci:\n"
                "IDS_STRING_INTIME=Masuk:\nIDS_STRING_OUTTIME=Keluar:\n"
                + more);
    }

    // What the guest list fills for a stay of room 203 without stored times.
    static handoffs::DLDLockSetup guestListFill()
    {
        handoffs::DLDLockSetup s;
        s.txtroom = QStringLiteral("203");
        // With both stored times empty, a write takes the times from the window's boxes and saves
        // them to the stay.
        s.citim = QString();
        s.cotim = QString();
        // The in time is not given, so its box keeps what the window loaded with, 2024-03-15
        // 10:00:00.
        s.txtOutTime = QStringLiteral("2024-03-17 12:00:00");
        return s;
    }

    // A window as the guest list shows it, connected (card type RF50).
    DLDLock *connectedFromGuestList(const handoffs::DLDLockSetup &fill = guestListFill())
    {
        platform::windows().show(DLDLock::Name, fill);
        DLDLock *w = window();
        // The library must be in its folder before the next click, which opens it.
        sim();
        w->IDD102_1002->click();
        // Drops the message of the connection, so that a test counts its own messages from zero.
        messages.clear();
        return w;
    }

    // Gives one "notamu|citime|cotime" string per stay. A NULL time turns into an empty string, so
    // a stay without times reads "T1||". The sort by id keeps the list comparable with a fixed
    // expectation.
    QStringList cardTimes()
    {
        QStringList out;
        platform::Sql q(db(), QStringLiteral("SELECT notamu, citime, cotime FROM tamu ORDER BY id"));
        q.exec();
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|')
                       + q.value(2).toString();
        return out;
    }

    QStringList logRows()
    {
        QStringList out;
        // USER is a reserved word in standard SQL, hence the quotes around that column. The query
        // has no sort order, which is enough while a test expects at most one row.
        platform::Sql q(db(), QStringLiteral(
            "SELECT tanggal, jam, \"user\", modul, submodul, keterangan FROM LogActivity_temp"));
        q.exec();
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << q.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    int guestListReloads()
    {
        // The -1 tells a list that is not open from one that is open but was not reloaded, which
        // gives 0.
        auto *list = platform::windows().find<GuestList>(QStringLiteral("datatamu"));
        return list ? list->reloads : -1;
    }

    std::unique_ptr<fakes::LockSim> m_sim;
};

TEST_F(DLDLockTest, LoadSetsTimesOptionsAndItsOwnCaptions)
{
    writeLanguageFile("[Brindlock]\nDLDLock_Title=Judul\nIDD102_1000=Kartu T57\nIDD102_1002=Sambung\nCommand1=Besok\n");
    DLDLock *w = window();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("D-Lock Keycard"));
    EXPECT_EQ(w->txtInTime->text(), QStringLiteral("2024-03-15 10:00:00"));
    EXPECT_EQ(w->txtOutTime->text(), QStringLiteral("2024-03-16 12:00:00"));
    EXPECT_EQ(w->txtroom->text(), QStringLiteral("203"));
    EXPECT_EQ(w->citim->text(), QString());
    EXPECT_EQ(w->cotim->text(), QString());
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_TRUE(w->IDD102_1001->isChecked());
    EXPECT_FALSE(w->IDD102_1000->isChecked());
    // The file re-captions what the window leaves to it, not its six buttons.
    EXPECT_EQ(w->IDD102_1000->text(), QStringLiteral("Kartu T57"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Besok"));
    EXPECT_EQ(w->IDD102_1002->text(), QStringLiteral("Check Connection"));
    EXPECT_EQ(w->IDD102_1003->text(), QStringLiteral("Write Card"));

    // Writing, erasing and reading wait for a connection. Command2 is open from the start although
    // it makes a card as well, so its own handler has to cope with a missing library.
    for (QPushButton *b : {w->IDD102_1003, w->IDD102_1005, w->IDD102_1009})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton *b : {w->IDD102_1002, w->Command2, w->IDD102_1011, w->Command1, w->Command5})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The time buttons.
    platform::Clock::advance(3600 * 24 * 16);
    // Sixteen days after 15 March is 31 March, so the out time, one day later at 12:00, has to
    // roll over into April.
    w->IDD102_1011->click();
    w->Command1->click();
    EXPECT_EQ(w->txtInTime->text(), QStringLiteral("2024-03-31 10:00:00"));
    EXPECT_EQ(w->txtOutTime->text(), QStringLiteral("2024-04-01 12:00:00"));
    EXPECT_TRUE(messages.shown.empty());
}

// A member the caller leaves unset must not reset its box. The first hand-off puts a mark into
// citim; the second gives a room and Check1, so the mark and the loaded out time have to survive
// it.
TEST_F(DLDLockTest, HandOffSetsOnlyWhatTheCallerGives)
{
    handoffs::DLDLockSetup first;
    first.citim = QStringLiteral("kept");
    platform::windows().show(DLDLock::Name, first);
    handoffs::DLDLockSetup checkOut;
    checkOut.txtroom = QStringLiteral("105");
    checkOut.Check1 = false;
    platform::windows().show(DLDLock::Name, checkOut);
    DLDLock *w = window();
    EXPECT_EQ(w->txtroom->text(), QStringLiteral("105"));
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->citim->text(), QStringLiteral("kept"));
    EXPECT_EQ(w->txtOutTime->text(), QStringLiteral("2024-03-16 12:00:00"));
}

TEST_F(DLDLockTest, CheckConnectionEnablesTheButtonsOfItsMode)
{
    writeLanguageFile();
    // Check1 decides between write and erase, while the radio buttons decide the number sent: 5
    // for the default choice, 4 after IDD102_1000. Result 1 enables the buttons of the mode and -4
    // leaves all three off.
    const struct {
        bool checkIn;
        bool t57;
        std::int16_t result;
        std::int32_t cardType;
        bool write, erase, read;
        const char *box;
    } cases[] = {
        {true, false, 1, 5, true, false, true, "Berhasil"},
        {false, false, 1, 5, false, true, true, "Berhasil"},
        {true, true, 1, 4, true, false, true, "Berhasil"},
        {true, false, -4, 5, false, false, false, "Jenis kartu salah"},
    };
    for (const auto &c : cases) {
        // Each case needs a fresh window. Without the close, the choice of IDD102_1000 in the
        // third case would carry over to the fourth, which expects 5 without selecting anything.
        platform::windows().close(DLDLock::Name);
        messages.clear();
        DLDLock *w = window();
        w->Check1->setChecked(c.checkIn);
        if (c.t57)
            w->IDD102_1000->click();
        sim().setNextResult("TP_Configuration", c.result);

        w->IDD102_1002->click();

        EXPECT_EQ(sim().lastNumber("TP_Configuration"), c.cardType);
        // Holds for the refused connection too: the window reports the type it tried, whatever the
        // result was.
        EXPECT_EQ(w->cardType(), c.cardType);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.box));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(w->IDD102_1003->isEnabled(), c.write);
        EXPECT_EQ(w->IDD102_1005->isEnabled(), c.erase);
        EXPECT_EQ(w->IDD102_1009->isEnabled(), c.read);
    }
}

TEST_F(DLDLockTest, FirstCardIsWrittenThenItsTimesAndRowAreStored)
{
    writeLanguageFile();
    DLDLock *w = connectedFromGuestList();
    // The list has to be open before the write, or there would be no reload to count.
    platform::windows().show(QStringLiteral("datatamu"));
    sim().placeCard("C1", "", "", "");

    w->IDD102_1003->click();

    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 0), Blanks100);
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 1), QStringLiteral("203"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 2), QStringLiteral("2024-03-15 10:00:00"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 3), QStringLiteral("2024-03-17 12:00:00"));
    EXPECT_EQ(sim().lastNumber("TP_MakeGuestCard"), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Berhasil"));
    // The stay receives the very times that went onto the card. T1 is passed over because it is
    // checked out, T3 because T2 comes first.
    EXPECT_EQ(cardTimes(), (QStringList{"T1||", "T2|2024-03-15 10:00:00|2024-03-17 12:00:00", "T3||"}));
    // The log text carries the dates alone, whereas the card and the stay carry date and time.
    EXPECT_EQ(logRows(), QStringList{"2024-03-15|10:00:00|Tester|Kunci|Tulis Data|"
                                     "Kamar : 203 Dari : 2024-03-15 s/d : 2024-03-17"});
    EXPECT_EQ(guestListReloads(), 1);
}

TEST_F(DLDLockTest, CardNotMadeStoresAndLogsNothing)
{
    writeLanguageFile();
    DLDLock *w = connectedFromGuestList();
    // With the list open, the 0 expected below means that no reload was asked for, not that there
    // was nothing to reload.
    platform::windows().show(QStringLiteral("datatamu"));

    w->IDD102_1003->click(); // no card on the encoder: -1

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Tidak ada kartu"));
    EXPECT_EQ(cardTimes(), (QStringList{"T1||", "T2||", "T3||"}));
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(guestListReloads(), 0);
}

// Stored times win over the window's boxes: the card gets 14 and 18 March while the boxes hold 15
// and 17 March. The times come through the fill and not from tamu, whose columns are empty, so an
// unwanted update would be visible there.
TEST_F(DLDLockTest, StayWithStoredTimesGetsThemAgainAndStoresNothing)
{
    handoffs::DLDLockSetup fill = guestListFill();
    fill.citim = QStringLiteral("2024-03-14 09:00:00");
    fill.cotim = QStringLiteral("2024-03-18 12:00:00");
    DLDLock *w = connectedFromGuestList(fill);
    sim().placeCard("C1", "", "", "");

    w->IDD102_1003->click();

    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 2), QStringLiteral("2024-03-14 09:00:00"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 3), QStringLiteral("2024-03-18 12:00:00"));
    EXPECT_EQ(cardTimes(), (QStringList{"T1||", "T2||", "T3||"}));
    // The row shows the window's times.
    EXPECT_EQ(logRows(), QStringList{"2024-03-15|10:00:00|Tester|Kunci|Tulis Data|"
                                     "Kamar : 203 Dari : 2024-03-15 s/d : 2024-03-17"});
}

TEST_F(DLDLockTest, DeleteCardLogsOnlyACancelledCard)
{
    handoffs::DLDLockSetup checkOut;
    checkOut.txtroom = QStringLiteral("203");
    checkOut.Check1 = false;
    DLDLock *w = connectedFromGuestList(checkOut);
    ASSERT_TRUE(w->IDD102_1005->isEnabled());

    w->IDD102_1005->click(); // no card: -1
    EXPECT_TRUE(logRows().isEmpty());

    sim().placeCard("C1", "203", "x", "y");
    w->IDD102_1005->click();
    EXPECT_EQ(sim().lastText("TP_CancelCard", 0), Blanks100);
    // Both clicks bring a message, the failed one and the good one, but just the second leaves a
    // log row.
    EXPECT_EQ(messages.shown.size(), 2u);
    // This fill gives no out time, so the row ends on the date the window loaded with, 16 March,
    // and not on the 17th as in the write tests.
    EXPECT_EQ(logRows(), QStringList{"2024-03-15|10:00:00|Tester|Kunci|Hapus Data|"
                                     "Kamar : 203 Dari : 2024-03-15 s/d : 2024-03-16"});
    EXPECT_EQ(cardTimes(), (QStringList{"T1||", "T2||", "T3||"}));
}

TEST_F(DLDLockTest, DayUseCutsTheOutTimeToTheLimit)
{
    writeLanguageFile();
    DLDLock *w = connectedFromGuestList();
    platform::windows().show(QStringLiteral("datatamu"));
    sim().placeCard("C1", "", "", "");

    w->Command2->click();

    // Day use keeps the date of the out time and replaces its time of day with the limit. Here
    // 12:00:00 becomes 18:00:00, so the result can also be later than before.
    EXPECT_EQ(w->txtOutTime->text(), QStringLiteral("2024-03-17 18:00:00"));
    // The new out time goes into the stored-time box as well, and the same value reaches the card,
    // the stay and the log.
    EXPECT_EQ(w->cotim->text(), QStringLiteral("2024-03-17 18:00:00"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 1), QStringLiteral("203"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 2), QStringLiteral("2024-03-15 10:00:00"));
    EXPECT_EQ(sim().lastText("TP_MakeGuestCard", 3), QStringLiteral("2024-03-17 18:00:00"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Berhasil"));
    EXPECT_EQ(cardTimes(), (QStringList{"T1||", "T2|2024-03-15 10:00:00|2024-03-17 18:00:00", "T3||"}));
    EXPECT_EQ(logRows(), QStringList{"2024-03-15|10:00:00|Tester|Kunci|Day Use|Kamar : 203 C/O : 2024-03-17 18:00:00"});
    EXPECT_EQ(guestListReloads(), 1);
}

TEST_F(DLDLockTest, DayUseRefusesALimitThatIsNotFourDigits)
{
    // "18:0" has four characters, so checking the length alone would let it through; "180" is too
    // short, "18a0" holds a letter, and the empty QVariant stores NULL.
    for (const QVariant &limit : {QVariant(QStringLiteral("18:0")), QVariant(QStringLiteral("180")),
                                  QVariant(QStringLiteral("18a0")), QVariant()}) {
        execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = ? WHERE kode = 'day'"), {limit});
        messages.clear();
        DLDLock *w = connectedFromGuestList();
        sim().placeCard("C1", "", "", "");

        w->Command2->click();

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral(" Data kartu belum lengkap / salah ... "));
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
        EXPECT_EQ(w->txtOutTime->text(), QStringLiteral("2024-03-17 12:00:00"));
        // The simulator is shared by all passes, so this count also covers the limits tried
        // before.
        EXPECT_EQ(sim().callCount("TP_MakeGuestCard"), 0);
    }
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(DLDLockTest, ReadCardShowsTheCardAndChangesNothing)
{
    writeLanguageFile();
    DLDLock *w = connectedFromGuestList();

    w->IDD102_1009->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Tidak ada kartu"));

    sim().placeCard("C0001234", "203", "2024-03-15 10:00:00", "2024-03-17 12:00:00");
    w->IDD102_1009->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    // Each line is a caption from the language file followed directly by the card's value. The
    // colon belongs to the caption, and the last line ends with a line break too.
    EXPECT_EQ(messages.last().text, QStringLiteral("Kartu:C0001234\r\nKunci:203\r\nMasuk:2024-03-15 10:00:00\r\n"
                                                   "Keluar:2024-03-17 12:00:00\r\n"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(w->txtroom->text(), QStringLiteral("203"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(DLDLockTest, WithoutTheLibraryNothingIsEnabledStoredOrLogged)
{
    // The simulator is left alone here, so the program folder holds no library when the first
    // click tries to open it.
    platform::windows().show(DLDLock::Name, guestListFill());
    DLDLock *w = window();
    const QString path = QDir(folder()).filePath(QStringLiteral("LockSDK.so"));

    w->IDD102_1002->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Library kunci tidak bisa dibuka : ") + path);
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
    EXPECT_FALSE(w->IDD102_1003->isEnabled());
    EXPECT_FALSE(w->IDD102_1009->isEnabled());

    // click() does nothing on a disabled button. Enabling it by hand is the way to reach the
    // handler and see that it copes without a connection.
    w->IDD102_1003->setEnabled(true);
    w->IDD102_1003->click();
    w->Command2->click();
    // One message each for the connection, the write and day use: every handler tries the library
    // itself and reports the failure.
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Library kunci tidak bisa dibuka : ") + path);
    EXPECT_EQ(cardTimes(), (QStringList{"T1||", "T2||", "T3||"}));
    EXPECT_TRUE(logRows().isEmpty());

    // A library lacking a function names it.
    fakes::LockSim::install(folder(), fakes::LockSim::Variant::WithoutCancel);
    w->Check1->setChecked(false);
    w->IDD102_1005->setEnabled(true);
    w->IDD102_1005->click();
    // The same window now gets past opening the library and stops at the missing function, so the
    // earlier failures were not remembered.
    EXPECT_EQ(messages.last().text, QStringLiteral(" Fungsi TP_CancelCard tidak ada di ") + path);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(DLDLockTest, LibraryFolderComesFromTheSettingsWhenAbsolute)
{
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("locks")));
    const QString locks = QDir(folder()).filePath(QStringLiteral("locks"));
    EXPECT_EQ(LockLibraryFolder(db()), folder()); // the template's row has no value
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = 'locks' WHERE kode = 'lockdir'"));
    // The subfolder exists, yet a relative value is ignored and the program folder is used, just
    // as for an empty value or a missing row.
    EXPECT_EQ(LockLibraryFolder(db()), folder());
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = ? WHERE kode = 'lockdir'"), {locks});
    EXPECT_EQ(LockLibraryFolder(db()), locks);
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'lockdir'"));
    EXPECT_EQ(LockLibraryFolder(db()), folder());

    execSql(db(), QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('lockdir', 0, ?)"), {locks});
    // This is the sole library of the test. The program folder has none, so the call counted here
    // shows that the window follows the setting.
    fakes::LockSim there(fakes::LockSim::install(locks));
    DLDLock *w = window();
    w->IDD102_1002->click();
    EXPECT_EQ(there.callCount("TP_Configuration"), 1);
    EXPECT_TRUE(w->IDD102_1003->isEnabled());
}

} // namespace
