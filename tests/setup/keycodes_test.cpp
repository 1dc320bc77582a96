// Codes are keys as typed without their blanks: "DLX " is "DLX", and a
// padded code left by an older version never reaches the row without blanks.
#include "roomsetup.h"

#include "setup/locations.h"
#include "setup/members.h"
#include "setup/rooms.h"
#include "setup/roomtypes.h"
#include "setup/segments.h"
#include "support/rows.h"

using namespace setup;
using namespace roomsetup;

namespace {

// Starts each test with one room type, one location and one segment, so a count of 1 afterwards
// proves that a refused add left no row behind.
class KeyCodeTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        // Group is a reserved word in SQL, so the column name has to stay in quotes.
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                            " ('DLX', 'DELUXE', 6000000000, 'King bed', '-', 'DELUXE')"));
        exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('L1', 'LANTAI 1', '-')"));
        exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('CORP', 'CORPORATE', 'Y')"));
    }
    // The type and location codes are padded on purpose: every room added or updated through this
    // helper also tests that the codes it refers to are trimmed. The number and key are passed on
    // as given.
    Room room(const QString &nomor, const QString &nokey)
    {
        return Room{nomor, QStringLiteral(" DLX "), QStringLiteral("L1 "), platform::Money::fromWhole(600000), nokey,
                    false};
    }
};

TEST_F(KeyCodeTest, APaddedCodeIsTheCodeWithoutBlanks)
{
    EXPECT_EQ(addRoomType(db(), {QStringLiteral("DLX "), QStringLiteral("OTHER"), {}, QStringLiteral("-"),
                                 QStringLiteral("-"), QStringLiteral("-")}),
              platform::AddOutcome::CodeInUse);
    // Lower case as well as padded: " l1" still meets the stored L1, so the check for a code in
    // use ignores case along with the blanks.
    EXPECT_EQ(addLocation(db(), {QStringLiteral(" l1"), QStringLiteral("OTHER"), QStringLiteral("-")}),
              platform::AddOutcome::CodeInUse);
    EXPECT_EQ(addSegment(db(), {QStringLiteral("CORP  "), QStringLiteral("OTHER")}), platform::AddOutcome::CodeInUse);
    // Blanks alone trim to nothing, which counts as a missing code and not as a new one.
    EXPECT_EQ(addSegment(db(), {QStringLiteral("   "), QStringLiteral("BLANK")}), platform::AddOutcome::Incomplete);
    EXPECT_EQ(count(QStringLiteral("tipekamar")), 1);
    EXPECT_EQ(count(QStringLiteral("lokasi")), 1);
    EXPECT_EQ(count(QStringLiteral("segmen")), 1);

    ASSERT_EQ(addRoom(db(), room(QStringLiteral("101"), QStringLiteral("101"))), RoomAddOutcome::Added);
    // The key 201 differs from the first room's 101, so it is the number, "101 " trimmed to 101,
    // that causes the refusal.
    EXPECT_EQ(addRoom(db(), room(QStringLiteral("101 "), QStringLiteral("201"))), RoomAddOutcome::NumberInUse);
    EXPECT_EQ(count(QStringLiteral("kamar")), 1);
    // The codes a room refers to are stored without their blanks too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipe || '|' || lokasi FROM kamar WHERE nomor = '101'")),
              QStringLiteral("DLX|L1"));

    // A new code is stored trimmed, so its later lookups find it.
    EXPECT_EQ(addRoomType(db(), {QStringLiteral(" SUI "), QStringLiteral("SUITE"), {}, QStringLiteral("-"),
                                 QStringLiteral("-"), QStringLiteral("-")}),
              platform::AddOutcome::Added);
    // Searched in lower case, so this finds the row only if both the blanks are gone and case is
    // ignored.
    EXPECT_TRUE(findRoomType(db(), QStringLiteral("sui")).has_value());
}

// The record as loaded names the row written, whatever the locked key box
// reads by then: a save never reaches another room, type, location or
// member.
TEST_F(KeyCodeTest, TheKeyBoxNamesNoRow)
{
    // A second row in each table gives a misdirected write somewhere to land, where the
    // comparisons below would show it.
    exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                        " ('STD', 'STANDARD', 0, '-', '-', '-')"));
    exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('L2', 'LANTAI 2', '-')"));
    ASSERT_EQ(addRoom(db(), room(QStringLiteral("101"), QStringLiteral("101"))), RoomAddOutcome::Added);
    ASSERT_EQ(addRoom(db(), room(QStringLiteral("102"), QStringLiteral("102"))), RoomAddOutcome::Added);

    // Loaded as DLX but carrying the code STD: the new name TWIN must go to DLX, which also keeps
    // its own code.
    updateRoomType(db(), *findRoomType(db(), QStringLiteral("DLX")),
                   {QStringLiteral("STD"), QStringLiteral("TWIN"), {}, QStringLiteral("-"), QStringLiteral("-"),
                    QStringLiteral("-")});
    // The ordered subquery settles the sequence in which group_concat joins the rows, so the whole
    // table can be compared as one text, the untouched row included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(kode || '=' || tipe, ',') FROM"
                                    " (SELECT * FROM tipekamar ORDER BY kode)")),
              QStringLiteral("DLX=TWIN,STD=STANDARD"));

    updateLocation(db(), *findLocation(db(), QStringLiteral("L1")),
                   {QStringLiteral("L2"), QStringLiteral("LOBBY"), QStringLiteral("-")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(kode || '=' || lokasi, ',') FROM"
                                    " (SELECT * FROM lokasi ORDER BY kode)")),
              QStringLiteral("L1=LOBBY,L2=LANTAI 2"));

    // The edited room says 102 with key 103. Room 101, the one loaded, takes the key, giving
    // 101=103, while 102 keeps key 102.
    EXPECT_EQ(updateRoom(db(), findRoom(db(), QStringLiteral("101"))->room, room(QStringLiteral("102"), QStringLiteral("103"))),
              RoomUpdateOutcome::Updated);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(nomor || '=' || nokey, ',') FROM"
                                    " (SELECT * FROM kamar ORDER BY nomor)")),
              QStringLiteral("101=103,102=102"));

    Member first;
    first.nomor = QStringLiteral("M1");
    first.nama = QStringLiteral("FIRST");
    // Copied from the first, so the two members differ in nothing but number and name.
    Member second = first;
    second.nomor = QStringLiteral("M2");
    second.nama = QStringLiteral("SECOND");
    ASSERT_EQ(addMember(db(), first), MemberSave::Saved);
    ASSERT_EQ(addMember(db(), second), MemberSave::Saved);
    const qint64 firstId = scalar(QStringLiteral("SELECT id FROM member WHERE nomor = 'M1'")).toLongLong();
    Member edited = *findMember(db(), firstId);
    // Members are told apart by id, so here the id is the misleading part: it points at M2 while
    // the loaded record is M1.
    edited.id = scalar(QStringLiteral("SELECT id FROM member WHERE nomor = 'M2'")).toLongLong();
    edited.nama = QStringLiteral("EDITED");
    // The loaded record is read again from the table, still as stored because nothing has been
    // saved since; its id, not the edited one, picks the row.
    EXPECT_EQ(updateMember(db(), *findMember(db(), firstId), edited), MemberSave::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(nomor || '=' || nama, ',') FROM"
                                    " (SELECT * FROM member ORDER BY nomor)")),
              QStringLiteral("M1=EDITED,M2=SECOND"));
}

// Puts a padded row beside its trimmed twin, edits the padded one and checks that the twin is
// unchanged. Adding trims a code, but an update must reach the row exactly as it was loaded, or
// "DLX " would overwrite DLX.
TEST_F(KeyCodeTest, EditingAPaddedCodeLeftByAnOlderVersionNeverChangesTheOther)
{
    // Rows an older version let in beside the real ones.
    exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                        " ('DLX ', 'PADDED', 0, '-', '-', '-')"));
    ASSERT_EQ(addRoom(db(), room(QStringLiteral("101"), QStringLiteral("101"))), RoomAddOutcome::Added);
    // A status unlike the other room's VC makes it visible if the update below touched this row.
    exec(QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '101'"));
    // Inserted directly because addRoom would trim "101 " and refuse it as a number in use.
    testsupport::insertRoom(db(), {.nomor = "101 ", .tipe = "DLX", .lokasi = "L1", .Harga = 0, .Status = "VC",
                                   .keterangan = "-", .nokey = "102", .smoking = "N"});
    // Going round addRoom means the lock row for key 102 has to be written by hand too; the update
    // below is expected to move it.
    exec(QStringLiteral("INSERT INTO RoomInfo (RoomID, bldno, FlrNo, RomNo, Type, Status, dai, lockid, CardCount)"
                        " VALUES ('102', '01', '01', '102', '1', '0', '0', '010102', '0')"));

    // The lookup has to prefer the exact code: given "DLX " it must return the padded row, even
    // though the trimmed one exists.
    updateRoomType(db(), *findRoomType(db(), QStringLiteral("DLX ")), {QStringLiteral("DLX "), QStringLiteral("PADDED TWIN"), {}, QStringLiteral("-"),
                          QStringLiteral("-"), QStringLiteral("-")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipe FROM tipekamar WHERE kode = 'DLX'")), QStringLiteral("DELUXE"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipe FROM tipekamar WHERE kode = 'DLX '")), QStringLiteral("PADDED TWIN"));

    // Only the padded room changes its key, from 102 to 103. If the number were trimmed to find
    // the row, occupied room 101 would get the new key instead.
    EXPECT_EQ(updateRoom(db(), findRoom(db(), QStringLiteral("101 "))->room, room(QStringLiteral("101 "), QStringLiteral("103"))),
              RoomUpdateOutcome::Updated);
    // Occupied room 101 and its lock row are as they were.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokey || '|' || Status FROM kamar WHERE nomor = '101'")),
              QStringLiteral("101|OC"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT lockid FROM RoomInfo WHERE RomNo = '101'")), QStringLiteral("010101"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokey FROM kamar WHERE nomor = '101 '")), QStringLiteral("103"));
    // The lock row follows the key: what was 102 with lockid 010102 is now found under 103 with
    // 010103.
    EXPECT_EQ(scalar(QStringLiteral("SELECT lockid FROM RoomInfo WHERE RomNo = '103'")), QStringLiteral("010103"));
}

} // namespace
