/*
 * Runs the lock library wrapper against a simulated LockSDK.so and checks both directions: the
 * texts and numbers that reach the library, and the results, card values and message boxes that
 * come back. The fixture installs the simulator into the temporary program folder; a test scripts
 * a result or places a card, calls through LockSdk or ReadCardAndReport, then asks the simulator
 * what it received. The binding test works without the fixture because it needs a folder with no
 * usable library in it. The last test checks the check-in and check-out texts made from the clock.
 */
#include "locksdk/locksdk.h"

#include "fakes/locksim.h"
#include "lockfolder.h"

using namespace locksdk;

namespace {

class LockLibrary : public LockFolderTest {
protected:
    void SetUp() override
    {
        // The base comes first: it checks the directory and sets the program folder before the
        // simulator goes into it.
        LockFolderTest::SetUp();
        sim = std::make_unique<fakes::LockSim>(fakes::LockSim::install(folder()));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the simulator goes while the program folder is
        // still set.
        sim.reset();
        LockFolderTest::TearDown();
    }

    std::unique_ptr<fakes::LockSim> sim;
};

// What an output buffer holds when it enters the library, as the simulator saw it: 100 blanks.
const QString Blanks100(100, QLatin1Char(' '));

TEST_F(LockLibrary, CallsGoWithTheirBuffersAndNumbers)
{
    LockSdk sdk(folder());
    EXPECT_EQ(sdk.path(), file(QStringLiteral("LockSDK.so")));

    const LockCall configured = sdk.TP_Configuration(CardTypeRF50);
    EXPECT_TRUE(configured.done());
    EXPECT_EQ(sim->lastNumber("TP_Configuration"), 5);

    sim->placeCard("C0000001", "", "", "");
    // 300 characters, three times the length of the blank output buffer, so a cut at any such
    // length would show below.
    const QString longLock(300, QLatin1Char('7'));
    // The third text stands in the place of the out time. It is no date, and still has to arrive,
    // which shows that the wrapper passes texts on without checking them.
    const LockCall made = sdk.TP_MakeGuestCard(longLock, QStringLiteral("2024-03-15 10:00:00"),
                                               QStringLiteral("Bärenzimmer 房"));
    EXPECT_EQ(made.result, 1);
    EXPECT_EQ(sim->lastText("TP_MakeGuestCard", 0), Blanks100);
    EXPECT_EQ(sim->lastText("TP_MakeGuestCard", 1), longLock); // longer than any preset buffer: whole
    EXPECT_EQ(sim->lastText("TP_MakeGuestCard", 2), QStringLiteral("2024-03-15 10:00:00"));
    // Single-byte text: Latin-1 as it is, other characters '?'.
    EXPECT_EQ(sim->lastText("TP_MakeGuestCard", 3), QStringLiteral("Bärenzimmer ?"));
    EXPECT_EQ(sim->lastNumber("TP_MakeGuestCard"), 0);

    // A negative result comes back unchanged in result; turning it into words is left to the
    // reporting function.
    sim->setNextResult("TP_CancelCard", -3);
    EXPECT_EQ(sdk.TP_CancelCard().result, -3);
    EXPECT_EQ(sim->lastText("TP_CancelCard", 0), Blanks100);
}

TEST_F(LockLibrary, ReadCardShowsFourLinesEachEndedByCrLf)
{
    writeLanguageFile();
    // The four values are card number, lock number, in time and out time, the same order as the
    // lines of the box.
    sim->placeCard("C0001234", "001.002.028", "2024-03-15 10:00:00", "2024-03-16 12:00:00");
    LockSdk sdk(folder());

    const LockCall call = ReadCardAndReport(sdk);

    EXPECT_TRUE(call.done());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sim->lastText("TP_ReadGuestCard", i), Blanks100) << i;
    // Fatal on purpose: without a box, shown[0] below would read past the end of the vector.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Kartu:C0001234\r\nKunci:001.002.028\r\n"
                                                  "Masuk:2024-03-15 10:00:00\r\nKeluar:2024-03-16 12:00:00\r\n"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Pesan"));
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Information);
}

TEST_F(LockLibrary, ReadCardKeepsWholeValuesAndDropsOnlyTheBlanksAround)
{
    // A card number filling all 100 characters, and values the library
    // padded with blanks or left empty.
    const QByteArray full(100, 'N');
    // With all 100 characters used there is no trailing blank to mark the end of the number, so
    // the reader may not rely on one. The lock number has blanks on both sides and the out time
    // only behind it.
    sim->placeCard(full, "  001.002.028  ", "", "2024-03-16 12:00:00 ");
    LockSdk sdk(folder());
    ReadCard card;
    EXPECT_TRUE(sdk.TP_ReadGuestCard(card).done());
    EXPECT_EQ(card.cardNo, QString::fromLatin1(full));
    EXPECT_EQ(card.lockNo, QStringLiteral("001.002.028"));
    EXPECT_EQ(card.inTime, QString());
    EXPECT_EQ(card.outTime, QStringLiteral("2024-03-16 12:00:00"));
}

TEST_F(LockLibrary, ReadCardFailureShowsItsResultAlone)
{
    writeLanguageFile();
    LockSdk sdk(folder());
    // The result 0 scripts nothing and lets the empty encoder answer. The result -3 has a text of
    // its own, while 7 has none and is put together from the general error text, the code label
    // and the number: "Gagal." + "Kode:" + "7".
    const struct {
        std::int16_t scripted; // 0: no card on the encoder
        const char *prompt;
    } cases[] = {{0, "Tidak ada kartu"}, {-3, "Kartu tidak sah"}, {7, "Gagal.Kode:7"}};
    for (const auto &c : cases) {
        // Emptied for each case, so that the size of 1 below counts this case's box alone.
        boxes.shown.clear();
        if (c.scripted)
            sim->setNextResult("TP_ReadGuestCard", c.scripted);
        const LockCall call = ReadCardAndReport(sdk);
        // reached() holds because the library was called and answered; done() does not, because
        // the answer was no success. A library that cannot be opened is told through failure
        // instead.
        EXPECT_TRUE(call.reached());
        EXPECT_FALSE(call.done());
        ASSERT_EQ(boxes.shown.size(), 1u) << c.prompt;
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.prompt));
    }
}

TEST(LockLibraryBinding, AMissingLibraryOrFunctionIsAnOutcome)
{
    // A plain TEST has no fixture, so the folder and the recorder are made here and the program
    // folder stays untouched.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BoxRecorder boxes;

    // No file: nothing loaded, nothing shown.
    LockSdk none(dir.path());
    const LockCall missing = ReadCardAndReport(none);
    // Fatal, because failure is dereferenced in the next lines.
    ASSERT_TRUE(missing.failure);
    EXPECT_EQ(missing.failure->kind, platform::BindFailure::Kind::Library);
    EXPECT_EQ(LockLibraryFailureText(*missing.failure),
              QStringLiteral(" Library kunci tidak bisa dibuka : ") + QDir(dir.path()).filePath("LockSDK.so"));
    EXPECT_TRUE(boxes.shown.empty());

    // A file that is no library.
    {
        // The inner block closes the file, and so writes its bytes out, before the library is
        // opened from it.
        QFile junk(QDir(dir.path()).filePath(QStringLiteral("LockSDK.so")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a library");
    }
    EXPECT_EQ(LockSdk(dir.path()).TP_Configuration(5).failure->kind, platform::BindFailure::Kind::Library);

    // A library without TP_CancelCard: the other calls still work.
    fakes::LockSim::install(dir.path(), fakes::LockSim::Variant::WithoutCancel);
    // Attached by path to the same library that partial opens, so the number checked at the end is
    // the one partial sent.
    fakes::LockSim sim(QDir(dir.path()).filePath(QStringLiteral("LockSDK.so")));
    LockSdk partial(dir.path());
    // A missing function is the outcome of the call that needs it; building partial and calling
    // TP_Configuration are not affected.
    const LockCall cancel = partial.TP_CancelCard();
    ASSERT_TRUE(cancel.failure);
    EXPECT_EQ(cancel.failure->kind, platform::BindFailure::Kind::Function);
    EXPECT_EQ(LockLibraryFailureText(*cancel.failure),
              QStringLiteral(" Fungsi TP_CancelCard tidak ada di ") + partial.path());
    EXPECT_TRUE(partial.TP_Configuration(4).done());
    EXPECT_EQ(sim.lastNumber("TP_Configuration"), 4);

    // A relative path is never looked for.
    EXPECT_TRUE(LockSdk(QStringLiteral("relative")).TP_Configuration(5).failure);
}

TEST(LockTimes, NowAndTomorrowNoonFromTheClock)
{
    // Each row but the first crosses a border: the end of January, the end of February in a common
    // year (02-28 to 03-01), the leap day (2024-02-28 to 02-29) and the end of the year. The time
    // of day never matters to the second text, which is noon of the next calendar day even at
    // 23:59:59.
    const struct {
        QDateTime now;
        const char *nowText, *tomorrow;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)), "2024-03-15 10:00:00", "2024-03-16 12:00:00"},
        {QDateTime(QDate(2023, 1, 31), QTime(23, 59, 59)), "2023-01-31 23:59:59", "2023-02-01 12:00:00"},
        {QDateTime(QDate(2023, 2, 28), QTime(0, 5, 9)), "2023-02-28 00:05:09", "2023-03-01 12:00:00"},
        {QDateTime(QDate(2024, 2, 28), QTime(8, 0, 0)), "2024-02-28 08:00:00", "2024-02-29 12:00:00"},
        {QDateTime(QDate(2023, 12, 31), QTime(13, 30, 0)), "2023-12-31 13:30:00", "2024-01-01 12:00:00"},
    };
    for (const auto &c : cases) {
        platform::Clock::setFixed(c.now);
        EXPECT_EQ(NowText(), QString::fromLatin1(c.nowText));
        EXPECT_EQ(TomorrowNoon(), QString::fromLatin1(c.tomorrow));
    }
    // The fixed clock is shared by the whole process and no TearDown runs here, so the test gives
    // it back itself.
    platform::Clock::clearFixed();
}

} // namespace
