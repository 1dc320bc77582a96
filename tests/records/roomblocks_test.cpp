// Blocking a room for a reservation and releasing it, as stored.
#include "records/roomblocks.h"

#include "support/examplerooms.h"
#include "platform/database.h"
#include "platform/stalerow.h"
#include "records/reservations.h"
#include "support/fixture.h"

#include <QStringList>

namespace {

using records::BlockOutcome;

const QString None = QStringLiteral("-"); // the window showed the reservation without a room

// Starts every test with the example rooms and two reservations, 07 and 08 for short, that hold no
// room. The helpers read the three places a block touches: the room and key on the reservation,
// the mark on the room, and the activity log.
class RoomBlocks : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        rooms::addExampleRooms(db());
        for (const char *norsv : {"RV0324070007", "RV0324070008"}) {
            records::Reservation r;
            r.norsv = QString::fromLatin1(norsv);
            r.tanggal_CI = QDate(2024, 3, 15);
            records::addReservation(db(), r);
        }
    }
    // Runs a query with one placeholder and gives its single value as text. A NULL becomes an
    // empty string, so comparing with QString() does not tell a NULL mark from an empty one.
    QString value(const QString &sql, const QString &key)
    {
        return platform::scalarSql(db(), sql, {key}).toString();
    }
    // Room and key are read as one text, so one comparison covers both: "205/K205" when held,
    // "-/-" when untouched. In SQL a NULL on either side makes the whole text NULL, which reads as
    // empty and fails both comparisons.
    QString roomOf(const QString &norsv)
    {
        return value(QStringLiteral("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = ?"), norsv);
    }
    QString blockOf(const QString &nomor)
    {
        return value(QStringLiteral("SELECT block FROM kamar WHERE nomor = ?"), nomor);
    }
    // Gives the log rows in the order of urut, four columns joined by "|". Comparing the whole
    // list also proves that no extra row was written.
    QStringList log()
    {
        platform::Sql q(db(), QStringLiteral("SELECT user || '|' || modul || '|' || submodul || '|' || keterangan "
                                             "FROM LogActivity_temp ORDER BY urut"));
        q.exec();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

// Room 205 is blocked for 08 and then for 07. The room carries one mark, so the later block
// replaces the earlier one, while the reservation of 08 goes on naming 205. The two sides can
// therefore disagree, and unblocking has to cope with that.
TEST_F(RoomBlocks, BlockWritesBothSidesAndOneLogRowAndOverwritesAnotherMark)
{
    // The blanks around the number and the room are dropped: the stored values and the log text
    // below have none.
    ASSERT_EQ(records::blockRoom(db(), actor(), QStringLiteral(" RV0324070008"), QStringLiteral("205 "), None), BlockOutcome::Done);
    ASSERT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("205"), None), BlockOutcome::Done);
    EXPECT_EQ(roomOf(QStringLiteral("RV0324070007")), QStringLiteral("205/K205"));
    EXPECT_EQ(roomOf(QStringLiteral("RV0324070008")), QStringLiteral("205/K205")) << "keeps its room";
    EXPECT_EQ(blockOf(QStringLiteral("205")), QStringLiteral("RV0324070007"));
    EXPECT_EQ(log(), (QStringList{"Tester|Reservasi|Block Kamar|RSV No : RV0324070008 Block : 205",
                                  "Tester|Reservasi|Block Kamar|RSV No : RV0324070007 Block : 205"}));

    // Any status: an occupied room is blocked too.
    EXPECT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070008"), QStringLiteral("110"), QStringLiteral("205")), BlockOutcome::Done);
    EXPECT_EQ(blockOf(QStringLiteral("110")), QStringLiteral("RV0324070008"));
}

// Covers the refusals that come back as an outcome and the database errors that come as
// exceptions. The closing checks look at both reservations, the room and the log together, so a
// half-finished write from either kind would show.
TEST_F(RoomBlocks, AnythingNotFoundOrFailingWritesNothing)
{
    EXPECT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV9999"), QStringLiteral("205"), None),
              BlockOutcome::ReservationNotFound);
    EXPECT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("999"), None),
              BlockOutcome::RoomNotFound);
    // Checked in, cancelled or deleted meanwhile: no room is held for it.
    for (const char *change : {"Status_CI = 'Y'", "Status = 'Cancel'", "Status = 'Deleted'"}) {
        // This transaction is not committed, so the change is rolled back at the end of the round
        // and the next one starts from a reservation that can be blocked. Without that, the call
        // under the trigger below would answer ReservationNotFound and not throw.
        platform::Transaction undo(db());
        platform::execSql(db(), QStringLiteral("UPDATE reservasi SET ") + QLatin1String(change) +
                                    QStringLiteral(" WHERE norsv = 'RV0324070007'"));
        EXPECT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("205"), None),
                  BlockOutcome::ReservationNotFound)
            << change;
        EXPECT_EQ(blockOf(QStringLiteral("205")), QString()) << change;
    }
    EXPECT_EQ(records::unblockRoom(db(), actor(), QStringLiteral("RV9999"), QStringLiteral("205")),
              BlockOutcome::ReservationNotFound);
    // From here on an insert into the log fails. ABORT undoes just the failing statement, so
    // updates made before it disappear only if the functions roll back their whole transaction.
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON LogActivity_temp "
                                           "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    EXPECT_THROW(records::blockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("205"), None), platform::DbError);
    // The held state is written by plain SQL, because blockRoom cannot succeed while the trigger
    // refuses its log row.
    platform::execSql(db(), QStringLiteral("UPDATE reservasi SET nokamar = '205', nokey = 'K205' WHERE norsv = ?"),
                      {QStringLiteral("RV0324070008")});
    platform::execSql(db(), QStringLiteral("UPDATE kamar SET block = 'RV0324070008' WHERE nomor = '205'"));
    EXPECT_THROW(records::unblockRoom(db(), actor(), QStringLiteral("RV0324070008"), QStringLiteral("205")),
                 platform::DbError);

    // 07 still has no room after its failed block, and 08 still has 205 on both sides after its
    // failed unblock.
    EXPECT_EQ(roomOf(QStringLiteral("RV0324070007")), QStringLiteral("-/-"));
    EXPECT_EQ(roomOf(QStringLiteral("RV0324070008")), QStringLiteral("205/K205"));
    EXPECT_EQ(blockOf(QStringLiteral("205")), QStringLiteral("RV0324070008"));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(RoomBlocks, UnblockClearsOnlyItsOwnMarkAndAGoneRoomIsNoFailure)
{
    ASSERT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("205"), None), BlockOutcome::Done);
    ASSERT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070008"), QStringLiteral("205"), None), BlockOutcome::Done);
    // 07 still names 205 but the room is held for 08 now.
    EXPECT_EQ(records::unblockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("205")), BlockOutcome::Done);
    // Releasing 07 clears its own room and key but leaves the mark, which names 08. Clearing the
    // mark without comparing it would free a room that is held for someone else.
    EXPECT_EQ(roomOf(QStringLiteral("RV0324070007")), QStringLiteral("-/-"));
    EXPECT_EQ(blockOf(QStringLiteral("205")), QStringLiteral("RV0324070008"));
    EXPECT_EQ(records::unblockRoom(db(), actor(), QStringLiteral("RV0324070008"), QStringLiteral("205")), BlockOutcome::Done);
    EXPECT_EQ(blockOf(QStringLiteral("205")), QString());

    // The reservation is pointed at 404 directly, without blockRoom, so there is no mark to clear.
    // The release still succeeds, resets the reservation and writes its log row.
    platform::execSql(db(), QStringLiteral("UPDATE reservasi SET nokamar = '404', nokey = 'K404' WHERE norsv = ?"),
                      {QStringLiteral("RV0324070007")});
    EXPECT_EQ(records::unblockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("404")), BlockOutcome::Done);
    EXPECT_EQ(roomOf(QStringLiteral("RV0324070007")), QStringLiteral("-/-"));
    EXPECT_EQ(log().last(), QStringLiteral("Tester|Reservasi|Un Block Kamar|Rsv No : RV0324070007 Un Block : 404"));
}

// The caller passes the room its list showed. When the reservation names another room by now, the
// call throws ChangedElsewhere and leaves the newer booking alone.
TEST_F(RoomBlocks, UnblockOfARoomTheReservationNoLongerHoldsWritesNothing)
{
    ASSERT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("205"), None), BlockOutcome::Done);
    // Another desk moved the booking to 101 after this list showed it in 205.
    ASSERT_EQ(records::blockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("101"), QStringLiteral(" 205")), BlockOutcome::Done);
    ASSERT_EQ(blockOf(QStringLiteral("205")), QString()) << "the room it held is no longer held for it";
    // The two blocks above have logged already, so the count is taken here and compared after the
    // refused call.
    const int logged = log().size();
    EXPECT_THROW(records::unblockRoom(db(), actor(), QStringLiteral("RV0324070007"), QStringLiteral("205")),
                 platform::ChangedElsewhere);
    EXPECT_EQ(roomOf(QStringLiteral("RV0324070007")), QStringLiteral("101/K101"));
    EXPECT_EQ(blockOf(QStringLiteral("101")), QStringLiteral("RV0324070007"));
    EXPECT_EQ(log().size(), logged);
}

} // namespace
