// Database faults met through the real windows: each ends with the program
// alive, one clear message and the data as it was.
#include "roomsetup.h"

#include "platform/failure.h"
#include "setup/isi_segmen.h"
#include "setup/isikamar.h"
#include "setup/isitipe.h"
#include "setup/rooms.h"
#include "setup/salampisah.h"
#include "setup/segments.h"
#include "setup/setupkamar.h"
#include "setup/tipekamar.h"
#include "support/workstation.h"

#include <QPlainTextEdit>
#include <QSqlQuery>

#include <functional>
#include <future>
#include <thread>

using namespace setup;
using namespace roomsetup;

namespace {

using testsupport::OtherWorkstation;

// Fixture for the lock tests. It adds two room types to what the room setup fixture prepares,
// takes text snapshots of the data the faults could change, and checks that a failure was reported
// once and in the agreed form. The messages recorder is made public because the lambdas in the
// fault table are not members and reach it only through a FaultTest reference.
class FaultTest : public RoomSetupTest {
public:
    // The table of faults below drives the fixture through a reference.
    using HotelTest::messages;

protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        // Both codes are needed later: the Delete fault expects exactly these two rows to remain
        // in the list, and the second test saves a room whose type is STD.
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                            " ('STD', 'STANDARD', 3500000000, 'Twin bed', '-', 'STANDARD'),"
                            " ('DLX', 'DELUXE', 6000050000, 'King bed', '-', 'DELUXE')"));
    }

    // Every row the faults could touch, as text.
    QStringList snapshot()
    {
        // Each row becomes one text, for example "DLX|DELUXE|6000050000", so two snapshots compare
        // as plain lists. The ORDER BY keeps the order stable between calls. IFNULL matters
        // because in SQLite joining NULL with || makes the whole text NULL, which would hide a
        // change in the other columns. Call this only while no other connection locks the whole
        // file, since it reads.
        QStringList out;
        for (const char *sql : {"SELECT kode || '|' || tipe || '|' || Harga FROM tipekamar ORDER BY kode",
                                "SELECT kode || '|' || IFNULL(nilai, '') || '|' || IFNULL(nilai2, '') FROM tambahan2 "
                                "ORDER BY kode",
                                "SELECT b1 || b2 || b3 || b4 FROM salamCO"}) {
            QSqlQuery q(db());
            EXPECT_TRUE(q.exec(QString::fromLatin1(sql)));
            while (q.next())
                out << q.value(0).toString();
        }
        return out;
    }

    // Expects exactly one message in the recorder, so a fault that also asks a question must
    // remove that question first. The size is checked with ASSERT because last() needs an entry; a
    // failed ASSERT leaves only this helper, and the calling loop goes on with its clean-up.
    void expectReported(const char *name)
    {
        ASSERT_EQ(messages.shown.size(), 1u) << name << ": " << messages.texts().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(messages.last().text, platform::DatabaseFailedText) << name;
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan")) << name;
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical) << name;
    }
};

// One scenario for the loop below, which runs prepare without a lock, act while the other
// workstation holds its lock, and after once that lock is gone. The name goes into the failure
// output to tell the rounds apart.
struct Fault {
    const char *name;
    std::function<void(FaultTest &)> prepare; // windows opened before the lock
    bool wholeFile;                           // the other one locks reads too
    std::function<void(FaultTest &)> act;
    std::function<void(FaultTest &)> after;   // what the window shows afterwards
};

TEST_F(FaultTest, ALockedDatabaseNeverLosesWorkOrEndsTheProgram)
{
    // Looks the window up at each call instead of keeping a pointer, because every round closes
    // its windows and the next one opens new ones.
    const auto typeList = [](FaultTest &) { return windows().find<tipekamar>(QStringLiteral("tipekamar")); };
    // Faults that fail while reading (Edit, RoomSearch, SettingsLoad) set wholeFile, as a mere
    // write lock would let their reads through. Those that fail while saving (Add, Update, Delete,
    // SettingsSubmit) need only the write lock.
    const Fault faults[] = {
        {"Edit", [](FaultTest &) { testsupport::open<tipekamar>(); }, true,
         [&](FaultTest &t) { typeList(t)->Command3->click(); },
         [](FaultTest &) { EXPECT_FALSE(windows().isOpen(QStringLiteral("isitipe"))); }},
        {"Add",
         [](FaultTest &) {
             testsupport::open<tipekamar>()->Command1->click();
             auto *e = windows().find<isitipe>(QStringLiteral("isitipe"));
             e->Text1->setText(QStringLiteral("SUI"));
             e->Text2->setText(QStringLiteral("SUITE"));
         },
         false, [](FaultTest &) { windows().find<isitipe>(QStringLiteral("isitipe"))->Command1->click(); },
         [](FaultTest &) {
             // The clerk's entries stay for another try.
             auto *e = windows().find<isitipe>(QStringLiteral("isitipe"));
             // This ASSERT returns from the lambda alone; it guards the line below against a null
             // window, while the loop still closes the round.
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->Text1->text(), QStringLiteral("SUI"));
         }},
        {"Update",
         [&](FaultTest &) {
             testsupport::open<tipekamar>()->Command3->click();
             windows().find<isitipe>(QStringLiteral("isitipe"))->Text2->setText(QStringLiteral("CHANGED"));
         },
         false, [](FaultTest &) { windows().find<isitipe>(QStringLiteral("isitipe"))->Command3->click(); },
         [](FaultTest &) { EXPECT_TRUE(windows().isOpen(QStringLiteral("isitipe"))); }},
        {"Delete", [](FaultTest &) { testsupport::open<tipekamar>(); }, false,
         [&](FaultTest &t) {
             // The answer has to be queued before the click, because the question is asked and
             // answered within it.
             t.messages.answerYes();
             typeList(t)->Command4->click();
             // Dropping the question leaves the failure as the single message, which is the count
             // expectReported insists on.
             t.messages.shown.erase(t.messages.shown.begin()); // the question
         },
         [&](FaultTest &t) { EXPECT_EQ(typeList(t)->FlexGrid->rowCount(), 2); }},
        {"RoomSearch",
         [](FaultTest &) { testsupport::open<setupkamar>()->Text2->setText(QStringLiteral("10")); },
         true, [](FaultTest &) { windows().find<setupkamar>(QStringLiteral("setupkamar"))->Command6->click(); },
         // Said as a failure, never as "Data Tidak Ditemukan!".
         [](FaultTest &) { EXPECT_TRUE(windows().isOpen(QStringLiteral("setupkamar"))); }},
        {"SettingsSubmit", [](FaultTest &) { testsupport::open<SalamPisah>(); }, false,
         [](FaultTest &) { windows().find<SalamPisah>(QStringLiteral("SalamPisah"))->Command1->click(); },
         [](FaultTest &) { EXPECT_TRUE(windows().isOpen(QStringLiteral("SalamPisah"))); }},
        {"SettingsLoad", [](FaultTest &) {}, true,
         [](FaultTest &) { testsupport::open<SalamPisah>(); },
         [](FaultTest &t) {
             // Loaded with the initial texts only: its Submit can write nothing.
             auto *w = windows().find<SalamPisah>(QStringLiteral("SalamPisah"));
             ASSERT_NE(w, nullptr);
             // QAbstractButton::click() does nothing on a disabled button, so the click below must
             // add no message to the recorder just cleared.
             EXPECT_FALSE(w->Command1->isEnabled());
             t.messages.clear();
             w->Command1->click();
             EXPECT_TRUE(t.messages.shown.empty());
         }},
    };

    // A short wait makes each locked statement give up soon instead of holding up every round. The
    // next test makes no such call, since its saves have to outlast a lock held for 1500
    // milliseconds.
    testsupport::setBusyWait(db(), 50);
    for (const Fault &f : faults) {
        // The order matters: windows open while the database is free, messages from opening them
        // are dropped so that only those of act are counted, and the snapshot is read before the
        // lock can block it.
        f.prepare(*this);
        messages.clear();
        const QStringList before = snapshot();
        {
            // The inner block limits the other workstation's life: its lock has to be gone before
            // after and the second snapshot read the database again.
            OtherWorkstation other(core::hotelDatabaseFile());
            ASSERT_TRUE(other.isOpen());
            f.wholeFile ? other.holdAll() : other.holdWrite();
            f.act(*this);
            expectReported(f.name);
        }
        f.after(*this);
        EXPECT_EQ(snapshot(), before) << f.name;
        // The connection is free for the next save.
        EXPECT_NO_THROW({
            platform::Transaction t(db());
            t.commit();
        }) << f.name;
        // Every round starts without windows left from the one before; otherwise a later isOpen or
        // find could meet an old window and pass for the wrong reason.
        for (const char *w : {"isitipe", "tipekamar", "setupkamar", "SalamPisah"})
            windows().close(QString::fromLatin1(w));
        messages.forgetUnusedAnswers();
    }
}

// Another workstation writes for a while (three seconds in all): saves that
// read before they write wait for it instead of failing.
TEST_F(FaultTest, SavesWaitForAnotherWorkstationsShortWrite)
{
    exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('L1', 'LANTAI 1', '-')"));
    const QString file = core::hotelDatabaseFile();
    // Runs on a thread of its own and opens its connection there, as a Qt SQL connection may be
    // used only from the thread that created it. The promise is fulfilled only after the insert,
    // so whoever waits on it knows that the write lock is held.
    const auto writeFor = [file](const QString &code, int ms, std::promise<void> &holding) {
        OtherWorkstation other(file);
        other.holdWrite();
        platform::execSql(other.db(), QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES (?, 'X', '-')"),
                          {code});
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        other.release();
    };

    // The room names type STD from SetUp and location L1 inserted above, so the records it refers
    // to exist and only the lock can delay the save.
    Room room;
    room.nomor = QStringLiteral("101");
    room.tipe = QStringLiteral("STD");
    room.lokasi = QStringLiteral("L1");
    room.nokey = QStringLiteral("101");
    room.harga = platform::Money::fromWhole(350000);
    {
        // Waiting on the future makes sure the save starts while the lock is held; without it the
        // save could finish first and prove nothing. std::ref is needed because std::thread copies
        // its arguments and a promise cannot be copied. The result is checked with EXPECT, as an
        // early return would skip join, and destroying a thread not yet joined ends the program.
        std::promise<void> holding;
        std::thread writer(writeFor, QStringLiteral("W1"), 1500, std::ref(holding));
        holding.get_future().wait();
        EXPECT_EQ(addRoom(db(), room), RoomAddOutcome::Added);
        writer.join();
    }
    {
        std::promise<void> holding;
        std::thread writer(writeFor, QStringLiteral("W2"), 1500, std::ref(holding));
        holding.get_future().wait();
        EXPECT_EQ(addSegment(db(), {QStringLiteral("CORP"), QStringLiteral("CORPORATE")}), platform::AddOutcome::Added);
        writer.join();
    }
    EXPECT_EQ(count(QStringLiteral("kamar")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM segmen WHERE kode = 'CORP'")), QStringLiteral("1"));
    // L1 does not match the pattern, so 2 means W1 and W2: the other workstation's writes landed
    // as well as the two saves.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM lokasi WHERE kode LIKE 'W%'")), QStringLiteral("2"));
}

} // namespace
