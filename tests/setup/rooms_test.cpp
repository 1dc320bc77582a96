// The room entry isikamar with its lock rows, driven through the room list
// setupkamar, and the rules of the room logic underneath.
#include "roomsetup.h"

#include "core/loginstate.h"
#include "handoffs/tipekamar.h"
#include "platform/messages.h"
#include "records/recorduse.h"
#include "setup/isikamar.h"
#include "setup/locations.h"
#include "setup/lokasi.h"
#include "setup/rooms.h"
#include "setup/roomtypes.h"
#include "setup/setupkamar.h"
#include "setup/tipekamar.h"
#include "support/otherdesk.h"

#include <QFrame>
#include <QRadioButton>

using namespace setup;
using namespace roomsetup;
using platform::Money;

namespace {

// The names under which the registry knows the two windows; finding, closing and delivering a
// picked value all go by them.
const QString RoomList = QStringLiteral("setupkamar");
const QString RoomEntry = QStringLiteral("isikamar");

// Starts each test with one room type and one location and no rooms. A room is a kamar row plus a
// RoomInfo row for its lock, tied together by the key number, so most tests check both tables
// after each step.
class RoomEntryTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        // Harga is stored in ten-thousandths: 3500000000 is the 350000.00 that the entry shows.
        // Group is quoted because it is an SQL keyword.
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\")"
                            " VALUES ('STD', 'STANDARD', 3500000000, '-', '-', 'STANDARD')"));
        exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('LT1', 'LANTAI 1', '-')"));
    }

    // Both lookups give null while the window is closed, which the tests use to see that a save or
    // a cancel closed it.
    setupkamar *list() { return find<setupkamar>(RoomList); }
    isikamar *entry() { return find<isikamar>(RoomEntry); }
    // The type and the location as their pickers hand them back.
    static void choose(const QString &tipe, const QString &lokasi)
    {
        // Delivers the choices without opening the pickers, for tests that are not about them. The
        // type's other two values stay empty.
        windows().deliver(RoomEntry, handoffs::tipekamarChosen{tipe, {}, {}});
        windows().deliver(RoomEntry, lokasiChosen{lokasi});
    }

    // The room list's Add, as the user presses it.
    isikamar *addFromList()
    {
        // An open list is reused, so a test can call this again after closing only the entry.
        setupkamar *l = list() ? list() : open<setupkamar>(RoomList);
        l->Command1->click();
        return entry();
    }
    void addRoomRow(const QString &nomor, const QString &status = VacantClean, const QString &key = QString())
    {
        // Goes through addRoom so that the lock row is written as well. Without a key of its own
        // the room takes its number as key, as the entry does.
        Room room{nomor, QStringLiteral("STD"), QStringLiteral("LT1"), Money::fromWhole(350000),
                  key.isEmpty() ? nomor : key, false};
        ASSERT_EQ(addRoom(db(), room), RoomAddOutcome::Added);
        // The state is set by a statement of its own, because the Room handed to addRoom carries
        // none.
        exec(QStringLiteral("UPDATE kamar SET Status = ? WHERE nomor = ?"), {status, nomor});
    }
    // Gives -1 when the list does not show the room.
    int rowOf(const QString &nomor) { return int(column(list()->FlexGrid, 1).indexOf(nomor)); }
    QStringList lockRow(const QString &romNo)
    {
        // RomNo holds the key number and not the room number: after a change of key from 101 to
        // K101 the row is found under K101 only.
        platform::Sql q(db(), QStringLiteral("SELECT RoomID, bldno, FlrNo, RomNo, Type, Status, dai, lockid, CardCount"
                                             " FROM RoomInfo WHERE RomNo = ?"));
        q.bind(romNo).exec();
        QStringList out;
        // With no matching row the list stays empty, which is how the tests recognise a lock row
        // that is gone.
        if (q.next())
            for (int c = 0; c < 9; ++c)
                out << q.value(c).toString();
        return out;
    }
    QStringList roomRow(const QString &nomor)
    {
        // Tests pick values by their place in this list: 2 is the rate, 3 the state, 5 the key
        // number and 6 smoking. A change to the order moves them all.
        platform::Sql q(db(), QStringLiteral("SELECT tipe, lokasi, Harga, Status, keterangan, nokey, smoking, block,"
                                             " \"Left\", \"Top\" FROM kamar WHERE nomor = ?"));
        q.bind(nomor).exec();
        QStringList out;
        if (q.next())
            for (int c = 0; c < 10; ++c)
                out << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
        // NULL gets a text of its own, since it would otherwise read the same as an empty string.
        return out;
    }
};

// One pass through the windows as a clerk would make it: type the number, pick type and location,
// save, then try the same number again. What is stored must come from the picks and not from the
// text in the boxes.
TEST_F(RoomEntryTest, AddWritesTheRoomAndItsLockRowThroughThePickers)
{
    core::LoginState::instance().setKeyCardsInUse(false); // no key cards
    isikamar *e = addFromList();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->inUpdateMode());
    EXPECT_TRUE(e->Frame1->isHidden()) << "the key box shows only with key cards";
    EXPECT_EQ(e->focusWidget(), e->Text1);

    // The box selects its text when it receives the focus, and that event needs an active window.
    activate(e);
    e->Text1->setFocus();
    // The selected "-" is replaced by the first key typed; otherwise the number would come out
    // with the dash still in it.
    EXPECT_EQ(e->Text1->selectedText(), QStringLiteral("-"));
    QTest::keyClicks(e->Text1, QStringLiteral("101"));
    EXPECT_EQ(e->Text5->text(), QStringLiteral("101")) << "the key number follows the room number";

    // Type and location come from their lists, opened as pickers.
    e->Command4->click();
    auto *types = find<tipekamar>(QStringLiteral("tipekamar"));
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->Command5->isVisible());
    EXPECT_TRUE(types->cmdPilih->isHidden());
    // STD is the only type on file, so the picker's current row is known without selecting one.
    types->Command5->click();
    EXPECT_EQ(e->Text2->text(), QStringLiteral("STD"));
    // The rate comes along with the type: Harga 3500000000 divided by 10000.
    EXPECT_EQ(e->Text3->text(), QStringLiteral("350000.00"));
    e->Command5->click();
    auto *places = find<lokasi>(QStringLiteral("lokasi"));
    ASSERT_NE(places, nullptr);
    EXPECT_TRUE(places->Command5->isVisible());
    // Return in the grid picks the location and closes the list, as the check after next shows.
    QTest::keyClick(places->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(e->Text4->text(), QStringLiteral("LT1"));
    EXPECT_FALSE(windows().isOpen(QStringLiteral("lokasi")));
    // The boxes only show what was picked.
    e->Text2->setText(QStringLiteral("DLX"));
    e->Text4->clear();

    // The type box now reads DLX and the location box is empty, yet the save must go through and
    // store STD and LT1.
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    // A new room starts as VC with "-" as its note. Block, Left and Top are not written and stay
    // NULL.
    EXPECT_EQ(roomRow(QStringLiteral("101")),
              (QStringList{"STD", "LT1", "3500000000", "VC", "-", "101", "N", "<null>", "<null>", "<null>"}));
    // The lockid is 010 followed by the key number, so 101 gives 010101.
    EXPECT_EQ(lockRow(QStringLiteral("101")),
              (QStringList{"101", "01", "01", "101", "1", "0", "0", "010101", "0"}));

    // Open for the next room, emptied; the list shows the new one.
    EXPECT_EQ(entry(), e);
    EXPECT_FALSE(e->inUpdateMode());
    // The boxes go back to "-" and the rate to 0.00, the state in which the entry first opens, so
    // the next room cannot inherit a value.
    for (QLineEdit *f : {e->Text1, e->Text2, e->Text4, e->Text5})
        EXPECT_EQ(f->text(), QStringLiteral("-")) << qPrintable(f->objectName());
    EXPECT_EQ(e->Text3->text(), QStringLiteral("0.00"));
    EXPECT_EQ(e->focusWidget(), e->Text1);
    // The test does not reload the list; the save itself must have brought it up to date.
    EXPECT_EQ(column(list()->FlexGrid, 1), QStringList{QStringLiteral("101")});
    EXPECT_EQ(list()->Text1->text(), QStringLiteral("1"));

    // The same number again: refused, nothing written.
    messages.clear();
    e->Text1->setText(QStringLiteral("101"));
    choose(QStringLiteral("STD"), QStringLiteral("LT1"));
    // Smoking is switched on so that the refused save differs from the stored room. The N checked
    // at the end proves that the first row was not overwritten.
    e->OptYes->setChecked(true);
    // Moves the focus away first, or its return to the room number could not be told from never
    // having left.
    e->Text2->setFocus();
    e->Command1->click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("NOMOR KAMAR tersebut sudah dipakai,\n     isi NOMOR KAMAR yang lain! ")});
    EXPECT_EQ(messages.last().title, QStringLiteral("PESAN"));
    EXPECT_EQ(e->focusWidget(), e->Text1);
    EXPECT_EQ(count(QStringLiteral("kamar")), 1);
    EXPECT_EQ(count(QStringLiteral("RoomInfo")), 1);
    EXPECT_EQ(roomRow(QStringLiteral("101")).at(6), QStringLiteral("N"));
}

// The cases share one stored room, and each opens a new entry. Besides the message they check
// where the focus ends up, since it moves only when there is a visible box to correct.
TEST_F(RoomEntryTest, AddRefusesWhatIsMissingOrInUse)
{
    // Room number and key differ on purpose. A clash on 201 can then come only from the key
    // number, never from the room number.
    addRoomRow(QStringLiteral("105"), VacantClean, QStringLiteral("201"));
    struct Case {
        const char *what;
        bool keyCards;
        QString nomor, tipe, lokasi, key;
        QString text, title;
        const char *focus;
    };
    const QString incomplete = QStringLiteral(" Lengkapi data terlebih dahulu");
    const QString keyInUse = QStringLiteral("Nomor KUNCI tersebut sudah dipakai,\n     isi NOMOR KUNCI yang lain! ");
    // In the last case the key box is hidden, but the key still follows the room number: typing
    // 201 makes the key 201, which room 105 holds. There is no visible box to send the clerk to,
    // so the focus is expected to stay.
    const Case cases[] = {
        {"room number -", false, "-", "STD", "LT1", "", incomplete, platform::programTitle(), nullptr},
        {"room number empty", false, "", "STD", "LT1", "", incomplete, platform::programTitle(), nullptr},
        {"type -", false, "102", "-", "LT1", "", incomplete, platform::programTitle(), nullptr},
        {"location empty", false, "102", "STD", "", "", incomplete, platform::programTitle(), nullptr},
        {"key cards on: another room's key", true, "102", "STD", "LT1", "201", keyInUse, "PESAN", "Text5"},
        {"key cards off: a number that is another room's key", false, "201", "STD", "LT1", "", keyInUse, "PESAN",
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        core::LoginState::instance().setKeyCardsInUse(c.keyCards);
        // The entry is closed so that the next one opens under the key card setting just made,
        // with its boxes empty again.
        windows().close(RoomEntry);
        isikamar *e = addFromList();
        EXPECT_EQ(e->Frame1->isHidden(), !c.keyCards);
        activate(e);
        e->Text1->setText(c.nomor);
        // Must come after the room number, because typing that number also fills the key box. An
        // empty key in the case keeps the number as key.
        if (!c.key.isEmpty())
            e->Text5->setText(c.key);
        choose(c.tipe, c.lokasi);
        // Text3 is a box no refusal points to, so it shows whether the focus was moved.
        e->Text3->setFocus();
        messages.clear();
        EXPECT_FALSE(e->runAdd());
        EXPECT_EQ(messages.texts(), QStringList{c.text});
        EXPECT_EQ(messages.last().title, c.title);
        if (c.focus)
            EXPECT_EQ(e->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        else
            EXPECT_EQ(e->focusWidget(), e->Text3) << "the focus stays where it was";
        // The 1 is room 105 with its lock row; a refused add leaves neither row behind.
        EXPECT_EQ(count(QStringLiteral("kamar")), 1);
        EXPECT_EQ(count(QStringLiteral("RoomInfo")), 1);
    }
    // A rate of "0.00" and a key number of "-" are not missing.
    core::LoginState::instance().setKeyCardsInUse(true);
    windows().close(RoomEntry);
    isikamar *e = addFromList();
    e->Text1->setText(QStringLiteral("106"));
    e->Text5->setText(QStringLiteral("-"));
    choose(QStringLiteral("STD"), QStringLiteral("LT1"));
    messages.clear();
    EXPECT_TRUE(e->runAdd());
    // With "-" as key the same rule gives 010 and a dash. Here "-" is a value, unlike in the
    // number, type and location boxes.
    EXPECT_EQ(lockRow(QStringLiteral("-")).value(7), QStringLiteral("010-"));
}

// Two failures, one before the first write and one at the second, followed by a save from the same
// window. The entries must outlive both, so the last save works without typing them again.
TEST_F(RoomEntryTest, AFailedAddWritesNeitherRowAndKeepsTheEntries)
{
    // A rate that is no number fails before anything is written.
    isikamar *e = addFromList();
    e->Text1->setText(QStringLiteral("101"));
    choose(QStringLiteral("STD"), QStringLiteral("LT1"));
    e->Text3->setText(QStringLiteral("abc"));
    EXPECT_FALSE(e->runAdd());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Ada Masalah dalam penyimpanan ....!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("101"));
    EXPECT_EQ(count(QStringLiteral("kamar")), 0);

    // The lock row cannot be written: the room row goes back too.
    exec(QStringLiteral("CREATE TRIGGER no_locks BEFORE INSERT ON RoomInfo BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // The rate is a number now, so the trigger on RoomInfo is the only thing left that can stop
    // the save.
    e->Text3->setText(QStringLiteral("350,000.005"));
    messages.clear();
    EXPECT_FALSE(e->runAdd());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Ada Masalah dalam penyimpanan ....!")});
    // The trigger blocks only the lock row. A count of 0 here means that both inserts are undone
    // together; a room without a lock row would otherwise remain.
    EXPECT_EQ(count(QStringLiteral("kamar")), 0);
    EXPECT_EQ(count(QStringLiteral("RoomInfo")), 0);

    // The rate is stored as it reads in two decimals.
    exec(QStringLiteral("DROP TRIGGER no_locks"));
    messages.clear();
    EXPECT_TRUE(e->runAdd());
    // 350,000.005 is rounded to 350000.01 before it is stored, which gives 3500000100. Unrounded
    // it would be 3500000050.
    EXPECT_EQ(roomRow(QStringLiteral("101")).at(2), QStringLiteral("3500000100"));
}

// Changes the key there and back again. The lock row has to be found by the key stored before the
// save and then carry the new one, while the room's state and note are left alone.
TEST_F(RoomEntryTest, EditKeepsTheHousekeepingStateAndMovesItsOwnLockRow)
{
    addRoomRow(QStringLiteral("101"), QStringLiteral("OC"));
    addRoomRow(QStringLiteral("102"));
    // Sets values that differ from those of a new room, so an update that wrote defaults would be
    // caught. Smoking also has to reach the OptYes button when the entry opens.
    exec(QStringLiteral("UPDATE kamar SET keterangan = 'guest asked for quiet', smoking = 'Y' WHERE nomor = '101'"));
    core::LoginState::instance().setKeyCardsInUse(true);
    setupkamar *l = open<setupkamar>(RoomList);
    clickRow(l->FlexGrid, rowOf(QStringLiteral("101")));
    l->Command3->click();

    isikamar *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->inUpdateMode());
    // The room number is locked while editing, and the update button takes the place of the add
    // button.
    EXPECT_TRUE(e->Text1->isReadOnly());
    EXPECT_TRUE(e->Command3->isVisible());
    EXPECT_TRUE(e->Command1->isHidden());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("101"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("STD"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("350000.00"));
    EXPECT_EQ(e->Text4->text(), QStringLiteral("LT1"));
    EXPECT_TRUE(e->OptYes->isChecked());
    EXPECT_EQ(e->Text5->text(), QStringLiteral("101"));

    e->Text5->setText(QStringLiteral("K101"));
    e->Text3->setText(QStringLiteral("400000"));
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(entry(), nullptr) << "a successful update closes the entry";
    // The rate of 400000 is stored as 4000000000. OC and the note are as they were before the
    // edit.
    EXPECT_EQ(roomRow(QStringLiteral("101")), (QStringList{"STD", "LT1", "4000000000", "OC", "guest asked for quiet",
                                                           "K101", "Y", "<null>", "<null>", "<null>"}));
    // RoomID, RomNo and lockid all follow the new key: K101 gives 010K101.
    EXPECT_EQ(lockRow(QStringLiteral("K101")), (QStringList{"K101", "01", "01", "K101", "1", "0", "0", "010K101", "0"}));
    EXPECT_TRUE(lockRow(QStringLiteral("101")).isEmpty());
    EXPECT_EQ(lockRow(QStringLiteral("102")).value(7), QStringLiteral("010102")) << "the other room's lock is untouched";
    // Still two lock rows for two rooms: the old row was changed, not joined by a second one.
    EXPECT_EQ(count(QStringLiteral("RoomInfo")), 2);

    // The next edit finds the lock row by the key number now stored.
    clickRow(l->FlexGrid, rowOf(QStringLiteral("101")));
    l->Command3->click();
    e = entry();
    EXPECT_EQ(e->Text5->text(), QStringLiteral("K101"));
    // Going back to 101 works only if the search uses K101, the key as stored now, and not the
    // room number.
    e->Text5->setText(QStringLiteral("101"));
    EXPECT_TRUE(e->runUpdate());
    EXPECT_EQ(lockRow(QStringLiteral("101")).value(7), QStringLiteral("010101"));
    EXPECT_EQ(count(QStringLiteral("RoomInfo")), 2);
}

// Another desk (another process) deletes the room type or the location the
// entry names after the clerk chose it: Add and Update refuse, naming what
// is gone, and store nothing. Saved first, the room keeps them.
TEST_F(RoomEntryTest, ASaveNamingATypeOrLocationDeletedElsewhereStoresNothing)
{
    // Each pass deletes only one of the two records, so each is inserted only if it is missing; a
    // plain INSERT could store the other one twice.
    const auto putBack = [this] {
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") SELECT 'ROY', "
                            "'ROYAL', 0, '-', '-', 'ROYAL' WHERE NOT EXISTS (SELECT 1 FROM tipekamar WHERE kode = 'ROY')"));
        exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) SELECT 'LT9', 'LANTAI 9', '-' "
                            "WHERE NOT EXISTS (SELECT 1 FROM lokasi WHERE kode = 'LT9')"));
    };
    putBack();
    addRoomRow(QStringLiteral("105"));
    // Each case names one record that is about to go and one that stays, STD or LT1, so the
    // message must name exactly the one deleted.
    const struct {
        const char *elsewhere, *tipe, *lokasi;
        QString text;
    } cases[] = {
        {"DELETE FROM tipekamar WHERE kode = 'ROY'", "ROY", "LT1",
         QStringLiteral(" Tipe ROY sudah tidak ada, data tidak disimpan ... ")},
        {"DELETE FROM lokasi WHERE kode = 'LT9'", "STD", "LT9",
         QStringLiteral(" Lokasi LT9 sudah tidak ada, data tidak disimpan ... ")},
    };
    // Kept from before the passes, so each refused save, add or update, is compared with the room
    // as it first was.
    const QStringList room105 = roomRow(QStringLiteral("105"));
    for (const auto &c : cases) {
        for (const bool update : {false, true}) {
            SCOPED_TRACE(std::string(c.elsewhere) + (update ? " (update)" : " (add)"));
            putBack();
            windows().close(RoomEntry);
            isikamar *e = nullptr;
            if (update) {
                setupkamar *l = list() ? list() : open<setupkamar>(RoomList);
                l->isi_data();
                clickRow(l->FlexGrid, rowOf(QStringLiteral("105")));
                l->Command3->click();
                e = entry();
            } else {
                e = addFromList();
                e->Text1->setText(QStringLiteral("106"));
            }
            ASSERT_NE(e, nullptr);
            choose(QString::fromLatin1(c.tipe), QString::fromLatin1(c.lokasi));
            const char *sql = c.elsewhere;
            // Runs after the choice, so the entry already holds a code that no longer exists. Only
            // a check made during the save itself can notice that.
            ASSERT_TRUE(testsupport::onOtherDesk(db().databaseName(), [sql](const QSqlDatabase &desk) {
                platform::execSql(desk, QString::fromLatin1(sql));
            }));
            messages.clear();
            EXPECT_FALSE(update ? e->runUpdate() : e->runAdd());
            EXPECT_EQ(messages.texts(), QStringList{c.text});
            EXPECT_EQ(count(QStringLiteral("kamar")), 1);
            EXPECT_EQ(count(QStringLiteral("RoomInfo")), 1);
            EXPECT_EQ(roomRow(QStringLiteral("105")), room105);
        }
    }

    // The other order: the room is stored first, and it keeps both.
    putBack();
    windows().close(RoomEntry);
    isikamar *e = addFromList();
    e->Text1->setText(QStringLiteral("107"));
    choose(QStringLiteral("ROY"), QStringLiteral("LT9"));
    messages.clear();
    ASSERT_TRUE(e->runAdd());
    // Both deletes answer with room 107, the record that still uses them, and this answer is their
    // refusal.
    EXPECT_TRUE(testsupport::onOtherDesk(db().databaseName(), [](const QSqlDatabase &desk) {
        const records::RecordUse room{records::RecordUse::Kind::Room, QStringLiteral("107")};
        testsupport::deskExpects(deleteRoomType(desk, QStringLiteral("ROY")) == room, "type kept");
        testsupport::deskExpects(deleteLocation(desk, QStringLiteral("LT9")) == room, "location kept");
    }));
    // The counts confirm it from this desk: the type and the location are still in their tables.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tipekamar WHERE kode = 'ROY'")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM lokasi WHERE kode = 'LT9'")), QStringLiteral("1"));
}

// Two updates that must fail as a whole: one with a key that belongs to another room, one whose
// own lock row has disappeared.
TEST_F(RoomEntryTest, AnUpdateThatCannotBeWrittenWholeWritesNothing)
{
    addRoomRow(QStringLiteral("101"), QStringLiteral("OOO"));
    addRoomRow(QStringLiteral("102"));
    core::LoginState::instance().setKeyCardsInUse(true);
    setupkamar *l = open<setupkamar>(RoomList);
    clickRow(l->FlexGrid, rowOf(QStringLiteral("101")));
    l->Command3->click();
    isikamar *e = entry();

    // Another room's key number: two rooms would open with one card.
    e->Text5->setText(QStringLiteral("102"));
    EXPECT_FALSE(e->runUpdate());
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Nomor KUNCI tersebut sudah dipakai,\n     isi NOMOR KUNCI yang lain! ")});
    EXPECT_EQ(e->focusWidget(), e->Text5);
    // Index 5 is the key number, still the old one.
    EXPECT_EQ(roomRow(QStringLiteral("101")).at(5), QStringLiteral("101"));

    // The lock row is gone: the room row is not rewritten either.
    exec(QStringLiteral("DELETE FROM RoomInfo WHERE RomNo = '101'"));
    // Key and rate are both changed here, so a room row written before the lock row turned out to
    // be missing would show in either column.
    e->Text5->setText(QStringLiteral("K101"));
    e->Text3->setText(QStringLiteral("1"));
    messages.clear();
    EXPECT_FALSE(e->runUpdate());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Proses update data tidak berhasil!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(entry(), e) << "the window stays open";
    // mid(2, 4) takes rate, state, note and key. None of them may differ from what addRoomRow
    // stored.
    EXPECT_EQ(roomRow(QStringLiteral("101")).mid(2, 4), (QStringList{"3500000000", "OOO", "-", "101"}));
}

// Follows one list down to its last room and beyond. A delete asks first and checks the state
// afterwards, and it takes the lock row by the room's key number.
TEST_F(RoomEntryTest, DeleteTakesOnlyAVacantCleanRoomWithItsLockRow)
{
    addRoomRow(QStringLiteral("101"), QStringLiteral("OC"));
    addRoomRow(QStringLiteral("102"));
    setupkamar *l = open<setupkamar>(RoomList);
    const QString confirm = QStringLiteral("Anda yakin ingin menghapus data ini?");

    // Occupied: asked first, then refused; nothing goes.
    clickRow(l->FlexGrid, rowOf(QStringLiteral("101")));
    // The answer has to be set before the click, because the question is asked while the click is
    // being handled.
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.texts(),
              (QStringList{confirm,
                           QStringLiteral(" Maaf, Kamar tidak dalam keadaan Kosong dan bersih, tidak bisa di hapus ...")}));
    EXPECT_EQ(messages.shown.at(0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_EQ(count(QStringLiteral("kamar")), 2);
    EXPECT_EQ(count(QStringLiteral("RoomInfo")), 2);

    // Vacant clean: the room and its lock row go; the list shows all rooms.
    messages.clear();
    l->Option2->click();
    clickRow(l->FlexGrid, rowOf(QStringLiteral("102")));
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.texts(), QStringList{confirm});
    EXPECT_TRUE(roomRow(QStringLiteral("102")).isEmpty());
    // The lock row goes with the room, or its key number would be left behind without one.
    EXPECT_TRUE(lockRow(QStringLiteral("102")).isEmpty());
    EXPECT_EQ(column(l->FlexGrid, 1), QStringList{QStringLiteral("101")});
    EXPECT_EQ(l->Text1->text(), QStringLiteral("1"));

    // The last room, its key number changed: its own lock row goes with it.
    exec(QStringLiteral("UPDATE kamar SET Status = 'VC' WHERE nomor = '101'"));
    // Changes the key to K1, so that room number and key number differ before the delete. The room
    // as stored is passed first, as the update needs the old key to find the lock row.
    ASSERT_EQ(updateRoom(db(), findRoom(db(), QStringLiteral("101"))->room, Room{QStringLiteral("101"), QStringLiteral("STD"), QStringLiteral("LT1"), Money(),
                                    QStringLiteral("K1"), false}),
              RoomUpdateOutcome::Updated);
    // A foreign lock row whose RomNo equals the room's number. A delete that went by room number
    // instead of key would take this one and leave K1.
    exec(QStringLiteral("INSERT INTO RoomInfo (RoomID, RomNo, lockid) VALUES ('X', '101', '010101')"));
    messages.clear();
    messages.answerYes();
    l->Command4->click();
    // The second message comes from the list, which is empty once its last room is gone.
    EXPECT_EQ(messages.texts(), (QStringList{confirm, QStringLiteral("Tidak ada data ! ")}));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(count(QStringLiteral("kamar")), 0);
    EXPECT_EQ(lockRow(QStringLiteral("101")).value(0), QStringLiteral("X")) << "another record's row is not touched";
    EXPECT_TRUE(lockRow(QStringLiteral("K1")).isEmpty());
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
    EXPECT_EQ(l->Text1->text(), QStringLiteral("0"));

    // Nothing left to delete: no room is found, so the delete is refused.
    messages.clear();
    // The question is asked even with an empty list. The refusal is the same text as for an
    // occupied room, since no room in state VC is found.
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.texts(),
              (QStringList{confirm,
                           QStringLiteral(" Maaf, Kamar tidak dalam keadaan Kosong dan bersih, tidak bisa di hapus ...")}));
    // The one row left is the foreign one added above.
    EXPECT_EQ(count(QStringLiteral("RoomInfo")), 1);
}

// A missing lock row does not hold up a delete, unlike an update, which refuses to save without
// it.
TEST_F(RoomEntryTest, AnsweringNoOrAMissingLockRowDoNotStopTheDeleteWrongly)
{
    addRoomRow(QStringLiteral("101"));
    addRoomRow(QStringLiteral("102"));
    setupkamar *l = open<setupkamar>(RoomList);
    messages.answerNo();
    // No row was clicked: an opened list already has its first room, 101, as the current one.
    l->Command4->click();
    EXPECT_EQ(count(QStringLiteral("kamar")), 2);

    exec(QStringLiteral("DELETE FROM RoomInfo WHERE RomNo = '101'"));
    messages.clear();
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Anda yakin ingin menghapus data ini?")});
    EXPECT_TRUE(roomRow(QStringLiteral("101")).isEmpty());
    // What remains is the lock row of room 102.
    EXPECT_EQ(count(QStringLiteral("RoomInfo")), 1);
}

// Pressing Add in the list while a room is being edited must not turn the entry into an empty one,
// or the clerk's changes would be lost.
TEST_F(RoomEntryTest, TheListsAddOnlyShowsAnEntryThatIsInEditMode)
{
    addRoomRow(QStringLiteral("101"));
    setupkamar *l = open<setupkamar>(RoomList);
    l->Command3->click();
    isikamar *e = entry();
    ASSERT_TRUE(e->inUpdateMode());
    // Puts the focus elsewhere, so that its return to the room number shows that Add did reach the
    // open entry.
    e->Text2->setFocus();
    l->Command1->click();
    EXPECT_EQ(entry(), e);
    EXPECT_TRUE(e->inUpdateMode());
    EXPECT_EQ(e->focusWidget(), e->Text1);
    // Only once the entry is closed does Add open a new one, in add mode and with "-" as the room
    // number.
    e->Command2->click();
    EXPECT_EQ(entry(), nullptr);
    e = addFromList();
    EXPECT_FALSE(e->inUpdateMode());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
}

} // namespace
