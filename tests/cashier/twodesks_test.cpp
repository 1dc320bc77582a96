// Two cashier desks as two processes on one hotel file: a check-out writes
// the stay's room as it stands when the check-out commits, never the room
// its window showed.
#include "cashier/lunas.h"

#include "cashier/registration.h"
#include "frontoffice/bookings.h"
#include "frontoffice/checkin.h"
#include "frontoffice/roomtransfer.h"
#include "handoffs/lunas.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "records/roomstatus.h"
#include "support/examplerooms.h"
#include "support/fixture.h"
#include "support/otherdesk.h"

#include <QLineEdit>
#include <QPushButton>

using cashier::lunas;
using platform::windows;
using testsupport::deskExpects;

namespace {

// The fixture, the other desk's transfer and the window's setup all use this one pair of keys, so
// they all act on the same stay.
const QString Folio = QStringLiteral("TG0324070099");
const QString Stay = QStringLiteral("CI0324070099");

// Each test opens the check-out window here, lets a second desk work on the same database file,
// then compares rooms and stays as short strings. SetUp leaves one guest in 101 and a reservation,
// RV1, waiting for that same room.
class CheckOutRace : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // Registered before any test opens a window, since openCheckOut() asks for the window by
        // name.
        cashier::registerCashierWindows(windows());
        rooms::addExampleRooms(db());
        // This update changes nothing unless room 101 already exists, so it has to follow the
        // example rooms.
        platform::execSql(db(), QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '101'"));
        foliotest::addStay(db(), Stay, Folio);
        foliotest::addLine(db(), Folio, QStringLiteral("BL1"), "0");
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET Tanggal_CO = '2024-03-15'"));
        // A guest arriving today for room 101 once it is free.
        records::Reservation next = bookings::booking("RV1", "Budi", 15);
        // The other desk plans the check-in from the number RV1 alone, so the room it fills is the
        // one set here.
        next.nokamar = QStringLiteral("101");
        next.nokey = QStringLiteral("K101");
        records::addReservation(db(), next);
    }
    lunas *openCheckOut()
    {
        // Only the stay is handed over, not a room; the window finds the room itself as it opens.
        windows().show(lunas::Name, handoffs::lunasSetup{Stay, false});
        return windows().find<lunas>(lunas::Name);
    }
    // The other desk moves the guest to 205, cleans 101 and checks the
    // next guest into it.
    bool moveGuestAndFillTheOldRoom()
    {
        const core::Actor who = actor();
        // The other desk works on its own connection to the same file, so the steps use desk and
        // never db(). The actor is fetched beforehand and captured by value.
        return testsupport::onOtherDesk(db().databaseName(), [who](const QSqlDatabase &desk) {
            // The order matters: the transfer frees 101, the status write turns it to VC, and only
            // then can RV1 be checked into it.
            deskExpects(frontoffice::TransferStayRoom(desk, who, Stay, QStringLiteral("101"), QStringLiteral("205")) ==
                            frontoffice::TransferOutcome::Moved,
                        "transfer");
            deskExpects(records::setRoomStatusAsShown(desk, QStringLiteral("101"), QStringLiteral("VC"), QString(),
                                                      QStringLiteral("VD")) == records::RoomStatusWrite::Changed,
                        "clean");
            const frontoffice::CheckInRules rules{true, false};
            const frontoffice::CheckInPlan plan = frontoffice::planCheckIn(desk, QStringLiteral("RV1"), rules);
            deskExpects(frontoffice::commitCheckIn(desk, who, plan, rules).refusal == frontoffice::CheckInRefusal::None,
                        "check-in");
        });
    }
    QString rooms() const
    {
        // The inner query sorts the rows before they are joined, which keeps the string stable,
        // for example 101:OC 205:OC.
        return platform::scalarSql(db(), QStringLiteral("SELECT group_concat(nomor || ':' || Status, ' ') FROM "
                                                        "(SELECT * FROM kamar WHERE nomor IN ('101', '205') "
                                                        "ORDER BY nomor)"))
            .toString();
    }
    QString stays() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT group_concat(nokamar || ':' || status, ' ') FROM "
                                                        "(SELECT * FROM tamu ORDER BY nokamar)"))
            .toString();
    }
};

// The window is opened before the other desk acts, so it still shows 101 when the check-out is
// confirmed.
TEST_F(CheckOutRace, ACheckOutAfterTheGuestMovedAndANewGuestTookTheRoomIsRefused)
{
    lunas *w = openCheckOut();
    ASSERT_EQ(w->Text2->text(), QStringLiteral("101"));
    ASSERT_TRUE(moveGuestAndFillTheOldRoom());
    ASSERT_EQ(stays(), QStringLiteral("101:CI 205:CI"));

    // The answer is set first because click() runs the button's handler before it returns.
    messages.answerYes();
    w->Command2->click();

    EXPECT_EQ(messages.last().text, platform::ChangedElsewhereText);
    EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
    // A check-out that trusted the window's room would give 101:VD here, with the new guest still
    // in it.
    EXPECT_EQ(rooms(), QStringLiteral("101:OC 205:OC"));
    EXPECT_EQ(stays(), QStringLiteral("101:CI 205:CI"));
    EXPECT_TRUE(w->Command2->isEnabled());

    // Opened again, the window shows the stay in its new room and checks it out there.
    w = openCheckOut();
    ASSERT_EQ(w->Text2->text(), QStringLiteral("205"));
    messages.answerYes();
    w->Command2->click();
    EXPECT_EQ(rooms(), QStringLiteral("101:OC 205:VD"));
    EXPECT_EQ(stays(), QStringLiteral("101:CI 205:CO"));
}

TEST_F(CheckOutRace, ATransferAfterTheCheckOutFindsTheGuestGone)
{
    lunas *w = openCheckOut();
    messages.answerYes();
    w->Command2->click();
    // The check-out must have gone through first, or the transfer below would meet a guest still
    // checked in.
    ASSERT_EQ(rooms(), QStringLiteral("101:VD 205:VD"));

    const core::Actor who = actor();
    EXPECT_TRUE(testsupport::onOtherDesk(db().databaseName(), [who](const QSqlDatabase &desk) {
        deskExpects(frontoffice::TransferStayRoom(desk, who, Stay, QStringLiteral("101"), QStringLiteral("205")) ==
                        frontoffice::TransferOutcome::CheckedOut,
                    "transfer refused");
    }));
    EXPECT_EQ(rooms(), QStringLiteral("101:VD 205:VD"));
    // One entry only: RV1 is still a reservation and has no stay row.
    EXPECT_EQ(stays(), QStringLiteral("101:CO"));
}

} // namespace
