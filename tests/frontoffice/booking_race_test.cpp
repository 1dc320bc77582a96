// Two front desks as two processes on one hotel file, racing over one
// reservation's room: two blocks of one reservation leave one room blocked
// for it, and a room pick never stores a room another desk deleted. Each
// race runs in both orders.
#include "bookings.h"
#include "frontoffice/checkin.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/isireservasi.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/registration.h"
#include "frontoffice/reservationentry.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/reservations.h"
#include "records/roomblocks.h"
#include "setup/rooms.h"
#include "support/examplerooms.h"
#include "support/fixture.h"
#include "support/otherdesk.h"

#include <QLineEdit>
#include <QPushButton>

using bookings::booking;
using frontoffice::daftarReservasi;
using frontoffice::isireservasi;
using frontoffice::pilihkamar;
using platform::windows;
using testsupport::deskExpects;

namespace {

// Runs the front desk's real windows against one hotel file while a second desk changes the same
// file through onOtherDesk, then reads the stored rows back. The windows hold what they read when
// they opened, so a test opens its window first, lets the other desk act, and then presses the
// button that saves.
class BookingRace : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        rooms::addExampleRooms(db());
        records::addReservation(db(), booking("RV1", "Budi", 15));
        records::addReservation(db(), booking("RV2", "Sari", 15));
    }
    QString scalar(const QString &sql) const { return platform::scalarSql(db(), sql).toString(); }
    // Joins room and key number with a slash, so one comparison catches a room stored without its
    // key: "101/K101" for a room given, "-/-" for none.
    QString roomOf(const char *norsv) const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = ?"),
                                   {QString::fromLatin1(norsv)})
            .toString();
    }
    // Lists the blocked rooms as "205:RV1", in room order. Comparing the whole text also shows
    // that no second room kept a block. COALESCE gives an empty text when no room is blocked, as
    // group_concat returns NULL over no rows.
    QString blocks() const
    {
        return scalar(QStringLiteral("SELECT COALESCE(group_concat(nomor || ':' || block, ' '), '') FROM "
                                     "(SELECT * FROM kamar WHERE block <> '' ORDER BY nomor)"));
    }
    pilihkamar *picker() const { return windows().find<pilihkamar>(pilihkamar::Name); }

    // The Booking List's "Room Number" on RV1, which holds no room: the
    // room picker opens in block mode.
    pilihkamar *openBlockForRv1()
    {
        // RV1 and RV2 arrive on the same day, so the row is searched by number instead of taken by
        // position. Command6 works on the list's current row; null comes back when no picker
        // opened.
        windows().show(daftarReservasi::Name);
        auto *list = windows().find<daftarReservasi>(daftarReservasi::Name);
        for (int r = 0; r < list->FlexGrid1->rowCount(); ++r)
            if (list->FlexGrid1->value(r, records::ReservationCol::norsv).toString() == QLatin1String("RV1"))
                list->FlexGrid1->goToRow(r);
        list->Command6->click();
        return picker();
    }
    // The other desk blocks RV1 into the room, as its picker opened with RV1
    // holding none; true when it went as `refused` says.
    bool otherDeskBlocks(const QString &room, bool refused)
    {
        // The actor is read on this side and captured by value along with the room, since the
        // callback works with the other desk's own connection.
        const core::Actor who = actor();
        return testsupport::onOtherDesk(db().databaseName(), [who, room, refused](const QSqlDatabase &desk) {
            bool changedElsewhere = false;
            try {
                deskExpects(records::blockRoom(desk, who, QStringLiteral("RV1"), room, records::Untouched) ==
                                records::BlockOutcome::Done,
                            "block");
            } catch (const platform::ChangedElsewhere &) {
                changedElsewhere = true;
            }
            // Both directions count: a refusal where none was expected fails, and so does a block
            // that goes through where it should have been refused.
            deskExpects(changedElsewhere == refused, "block refused as expected");
        });
    }
    frontoffice::CheckInRefusal checkIn(const char *norsv)
    {
        // The second rule stays false because RV2 or RV1 may arrive into 205, a dirty room, which
        // would be refused as DirtyForbidden with it set. The plan is committed at once, without
        // putting its questions to a user.
        const frontoffice::CheckInRules rules{true, false};
        const frontoffice::CheckInPlan plan = frontoffice::planCheckIn(db(), QString::fromLatin1(norsv), rules);
        return frontoffice::commitCheckIn(db(), actor(), plan, rules).refusal;
    }
};

// Which desk acts first.
enum class First { OtherDesk, ThisDesk };

std::string orderName(const ::testing::TestParamInfo<First> &info)
{
    return info.param == First::OtherDesk ? "OtherDeskFirst" : "ThisDeskFirst";
}

class TwoBlocks : public BookingRace, public ::testing::WithParamInterface<First> {};

TEST_P(TwoBlocks, LeaveOneRoomBlockedForTheReservationAndItsArrivalAccepted)
{
    // The first desk to store wins. With the other desk first, 101 is stored and this desk's 205
    // is refused; with this desk first, 205 is stored and the other desk's 101 is refused.
    const bool otherFirst = GetParam() == First::OtherDesk;
    // The room RV1 holds in the end, and the one left free.
    const QString held = otherFirst ? QStringLiteral("101") : QStringLiteral("205");
    const QString free = otherFirst ? QStringLiteral("205") : QStringLiteral("101");

    // The picker has to open before the other desk blocks, so that it still carries RV1 as holding
    // no room. Opened afterwards it would start from the stored 101 and there would be no race.
    pilihkamar *p = openBlockForRv1();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Text2->text(), QStringLiteral("RV1"));
    if (otherFirst) {
        ASSERT_TRUE(otherDeskBlocks(QStringLiteral("101"), false));
    }
    p->Text4->setText(QStringLiteral("205"));
    p->Command4->click();
    ASSERT_EQ(p->chosenRoom(), QStringLiteral("205"));
    // Cleared between choosing 205 and storing it with Command5, so the texts checked below come
    // from the save alone.
    messages.clear();
    p->Command5->click();
    if (otherFirst) {
        EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
        EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
        EXPECT_NE(picker(), nullptr) << "the picker stays open";
    } else {
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(picker(), nullptr);
        EXPECT_TRUE(otherDeskBlocks(QStringLiteral("101"), true));
    }
    EXPECT_EQ(roomOf("RV1"), held + QStringLiteral("/K") + held);
    EXPECT_EQ(blocks(), held + QStringLiteral(":RV1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp WHERE submodul = 'Block Kamar'")),
              QStringLiteral("1"))
        << "only the block that stands is logged";

    // RV1 arrives into the room it holds; the other room takes RV2.
    EXPECT_EQ(checkIn("RV1"), frontoffice::CheckInRefusal::None);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar FROM tamu WHERE status = 'CI'")), held);
    records::Reservation rv2 = *records::findReservation(db(), QStringLiteral("RV2"));
    // Giving the other room to RV2 succeeds only if the losing block left nothing behind on it,
    // which the check-in that follows confirms.
    ASSERT_EQ(frontoffice::setReservationRoom(db(), rv2, free), frontoffice::BookingUpdate::Updated);
    EXPECT_EQ(checkIn("RV2"), frontoffice::CheckInRefusal::None);
}

INSTANTIATE_TEST_SUITE_P(BookingRace, TwoBlocks, ::testing::Values(First::OtherDesk, First::ThisDesk), orderName);

class RoomPickAndDelete : public BookingRace, public ::testing::WithParamInterface<First> {
protected:
    bool otherDeskDeletes101(setup::RoomDeleteOutcome expected)
    {
        // The outcome is compared on the other desk: Deleted while no reservation holds room 101,
        // Used once RV1 has it.
        return testsupport::onOtherDesk(db().databaseName(), [expected](const QSqlDatabase &desk) {
            deskExpects(setup::deleteRoom(desk, QStringLiteral("101")) == expected, "room delete");
        });
    }
};

TEST_P(RoomPickAndDelete, NeverStoresARoomThatIsGone)
{
    isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
    ASSERT_EQ(w->Text27->text(), QStringLiteral("-"));
    w->Command9->click();
    pilihkamar *p = picker();
    ASSERT_NE(p, nullptr);
    // The picker now holds 101 in memory while the reservation still stores "-". The deletion
    // falls between this pick and the save, so the save has to look the room up again.
    p->takeSelection(0);
    ASSERT_EQ(p->chosenRoom(), QStringLiteral("101")); // vacant clean: a room that may be deleted
    messages.clear();
    if (GetParam() == First::OtherDesk) {
        ASSERT_TRUE(otherDeskDeletes101(setup::RoomDeleteOutcome::Deleted));
        p->CmdPlhResv->click();
        EXPECT_EQ(messages.texts(), QStringList{" Kamar 101 sudah tidak ada, data tidak disimpan ... "});
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(roomOf("RV1"), QStringLiteral("-/-"));
        EXPECT_EQ(w->Text27->text(), QStringLiteral("-"));
        return;
    }
    p->CmdPlhResv->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(roomOf("RV1"), QStringLiteral("101/K101"));
    EXPECT_EQ(w->Text27->text(), QStringLiteral("101"));
    // The room RV1 holds now is kept, and RV1 arrives into it.
    EXPECT_TRUE(otherDeskDeletes101(setup::RoomDeleteOutcome::Used));
    // Used must also mean that the row is still there, otherwise the check-in below would find no
    // room 101.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kamar WHERE nomor = '101'")), QStringLiteral("1"));
    EXPECT_EQ(checkIn("RV1"), frontoffice::CheckInRefusal::None);
}

INSTANTIATE_TEST_SUITE_P(BookingRace, RoomPickAndDelete, ::testing::Values(First::OtherDesk, First::ThisDesk),
                         orderName);

} // namespace
