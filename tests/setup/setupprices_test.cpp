// Every price a setup entry stores is one a folio can post: a room, room
// type or posting-code rate beyond the money ceiling is refused with the
// ceiling's message, and nothing is stored.
#include "roomsetup.h"

#include "platform/moneyceiling.h"
#include "setup/isikamar.h"
#include "setup/isipos.h"
#include "setup/revenueaccounts.h"
#include "setup/rooms.h"
#include "setup/roomtypes.h"

#include <functional>

using namespace setup;
using namespace roomsetup;
using platform::Money;

namespace {

// One whole unit past the limit. The ceiling itself is still accepted, as the end of the first
// test shows.
const Money Above = Money::ceiling() + Money::fromWhole(1);

class SetupPrices : public RoomSetupTest {
protected:
    // Joins the prices of the three tables into one string. An added row lengthens its list and a
    // changed price alters it, so a single comparison notices a stray insert as well as a stray
    // update.
    QString stored()
    {
        return scalar(QStringLiteral("SELECT group_concat(Harga) FROM kamar")) + QLatin1Char('/') +
               scalar(QStringLiteral("SELECT group_concat(Harga) FROM tipekamar")) + QLatin1Char('/') +
               scalar(QStringLiteral("SELECT group_concat(nilai) FROM pos"));
    }
};

TEST_F(SetupPrices, ARateBeyondTheCeilingIsRefusedByEverySave)
{
    // The type and the location go in first, because the room below names both of their codes, STD
    // and L1.
    const RoomType type{QStringLiteral("STD"), QStringLiteral("STANDARD"), Money::fromWhole(300000),
                        QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("STD")};
    ASSERT_EQ(addRoomType(db(), type), platform::AddOutcome::Added);
    exec(QStringLiteral("INSERT INTO lokasi (kode, lokasi, file) VALUES ('L1', 'LANTAI 1', '-')"));
    const Room room{QStringLiteral("101"), QStringLiteral("STD"), QStringLiteral("L1"), Money::fromWhole(300000),
                    QStringLiteral("101"), false};
    ASSERT_EQ(addRoom(db(), room), RoomAddOutcome::Added);
    RevenueAccount code;
    code.kode = QStringLiteral("RM");
    code.keterangan = QStringLiteral("Room");
    code.perkiraan = code.deskripsi = code.urut = QStringLiteral("4101");
    code.nilai = Money::fromWhole(300000);
    ASSERT_EQ(addRevenueAccount(db(), code, setup::AccountingNames(setup::namedAccountingFile())), RevenueAddOutcome::Added);
    // The update below is given the row as read back from the database, not the object that was
    // filled in by hand.
    const auto storedCode = findRevenueAccount(db(), QStringLiteral("RM"));
    ASSERT_TRUE(storedCode);
    const QString before = stored();

    // Both signs are tried, since the limit holds for an amount's size: a price far below zero is
    // refused as well.
    for (const Money price : {Above, -Above}) {
        Room newRoom = room;
        // The added room, type and posting code get keys not yet in use (102, DLX, RM2), so a
        // duplicate key cannot be the reason for the refusal. The changed ones keep their keys and
        // differ in the price alone.
        newRoom.nomor = newRoom.nokey = QStringLiteral("102");
        newRoom.harga = price;
        Room changedRoom = room;
        changedRoom.harga = price;
        RoomType newType = type;
        newType.kode = QStringLiteral("DLX");
        newType.harga = price;
        RoomType changedType = type;
        changedType.harga = price;
        RevenueAccount newCode = code;
        newCode.kode = QStringLiteral("RM2");
        newCode.nilai = price;
        RevenueAccount changedCode = *storedCode;
        changedCode.nilai = price;
        // The calls are wrapped so that they run inside the check further down and not while the
        // table is built. They capture by reference, which holds because they are run in the same
        // pass of the loop.
        const std::pair<const char *, std::function<void()>> saves[] = {
            {"room added", [&] { addRoom(db(), newRoom); }},
            {"room updated", [&] { updateRoom(db(), room, changedRoom); }},
            {"room type added", [&] { addRoomType(db(), newType); }},
            {"room type updated", [&] { updateRoomType(db(), type, changedType); }},
            {"posting code added", [&] { addRevenueAccount(db(), newCode, setup::AccountingNames(setup::namedAccountingFile())); }},
            {"posting code updated", [&] { updateRevenueAccount(db(), *storedCode, changedCode, setup::AccountingNames(setup::namedAccountingFile())); }},
        };
        for (const auto &[name, save] : saves) {
            // A save that returns an outcome instead of throwing fails here, and so does one that
            // throws another exception.
            EXPECT_THROW(save(), platform::AmountAboveCeiling) << name;
            // Checked after each save against the same snapshot, so the name printed is that of
            // the first save that left something behind.
            EXPECT_EQ(stored(), before) << name;
        }
    }
    // The ceiling itself is a price.
    RoomType atCeiling = type;
    atCeiling.harga = Money::ceiling();
    // Must go through without an exception, which would end the test as failed.
    updateRoomType(db(), type, atCeiling);
    EXPECT_EQ(findRoomType(db(), QStringLiteral("STD"))->harga, Money::ceiling());
}

// The entry windows say it as the amount boxes do, and keep what was typed.
// (The room type's rate is never typed: its window holds the loaded rate.)
TEST_F(SetupPrices, TheEntryWindowsSayTheCeilingsMessage)
{
    // The same string is compared with the box after the refusal, so its commas and decimals must
    // survive as well.
    const QString typed = QStringLiteral("1,000,000,000,000.00");
    auto *room = open<isikamar>(isikamar::Name);
    ASSERT_TRUE(room);
    // The keys 101 and RM2 are filled in so that the counts at the end have definite rows to look
    // for.
    room->Text1->setText(QStringLiteral("101"));
    room->Text3->setText(typed);
    auto *code = open<setup::isipos>(setup::isipos::Name);
    ASSERT_TRUE(code);
    code->Text1->setText(QStringLiteral("RM2"));
    code->text4->setText(typed);
    // Pairs each add button with the amount box that must keep its text, so both windows go
    // through the same checks.
    const std::pair<QPushButton *, QLineEdit *> adds[] = {
        {room->Command1, room->Text3}, {code->Command1, code->text4}};
    for (const auto &[add, box] : adds) {
        messages.clear();
        add->click();
        EXPECT_EQ(messages.texts(), QStringList{platform::AmountCeilingText});
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(box->text(), typed);
    }
    EXPECT_EQ(count(QStringLiteral("kamar WHERE nomor = '101'")), 0);
    EXPECT_EQ(count(QStringLiteral("pos WHERE kode = 'RM2'")), 0);
}

} // namespace
