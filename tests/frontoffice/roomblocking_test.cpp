// "Room Number" of the Booking List: releasing a reservation's room and
// opening the room picker to block another.
#include "frontoffice/daftarreservasi.h"

#include "bookings.h"
#include "core/loginstate.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/registration.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"
#include "support/examplerooms.h"
#include "support/login.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using bookings::booking;
using frontoffice::daftarReservasi;
using frontoffice::pilihkamar;
using platform::windows;

namespace {

// The tests press the list's button on a chosen row and then compare three places: the
// reservation, the room's block mark and the open list. Answers to the questions are queued before
// the press, because the questions come up while the click is still running.
class RoomBlocking : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // The tests count on rooms 101 and 205 being among these.
        rooms::addExampleRooms(db());
    }

    void add(records::Reservation r) { records::addReservation(db(), r); }
    void exec(const QString &sql) { platform::execSql(db(), sql); }
    // A null value and a missing row both come back as empty text, so a comparison with QString()
    // does not tell them apart.
    QString scalar(const QString &sql) { return platform::scalarSql(db(), sql).toString(); }

    daftarReservasi *open()
    {
        windows().show(daftarReservasi::Name);
        return windows().find<daftarReservasi>(daftarReservasi::Name);
    }
    // Room Number on the row of the reservation.
    void roomNumber(daftarReservasi *l, const char *norsv)
    {
        for (int r = 0; r < l->FlexGrid1->rowCount(); ++r) {
            if (l->FlexGrid1->text(r, records::ReservationCol::norsv) == QLatin1String(norsv)) {
                // The button acts on the grid's current row, so the row has to be made current
                // before the click.
                l->FlexGrid1->goToRow(r);
                l->Command6->click();
                return;
            }
        }
        // FAIL() returns from this helper only; the calling test carries on with the failure
        // recorded.
        FAIL() << "no row " << norsv;
    }
    // "(none)" means the booking is not on the list at all, unlike "-", which is a booking without
    // a room.
    static QString roomShown(daftarReservasi *l, const char *norsv)
    {
        for (int r = 0; r < l->FlexGrid1->rowCount(); ++r)
            if (l->FlexGrid1->text(r, records::ReservationCol::norsv) == QLatin1String(norsv))
                return l->FlexGrid1->text(r, records::ReservationCol::nokamar);
        return QStringLiteral("(none)");
    }
    pilihkamar *picker() { return windows().find<pilihkamar>(pilihkamar::Name); }
    // RV0324070007 holding 205, as a block leaves it.
    void blocked205()
    {
        // A block is kept on both sides: the reservation holds room and key, and the room holds
        // the reservation's number. Setting one without the other would be a different case, as
        // the picker test shows.
        records::Reservation r = booking("RV0324070007", "Ani", 16);
        r.nokamar = QStringLiteral("205");
        r.nokey = QStringLiteral("K205");
        add(r);
        exec("UPDATE kamar SET block = 'RV0324070007' WHERE nomor = '205'");
    }
};

TEST_F(RoomBlocking, CheckedInDeletedAndCancelledRowsAreRefused)
{
    // A has a room and B has none, yet both get the check-in text: the check on Status_CI comes
    // before any question about a room.
    records::Reservation in = booking("A", "Ani", 14, "Confirmed", 1, "Y");
    in.nokamar = QStringLiteral("101");
    add(in);
    add(booking("B", "Budi", 14, "Confirmed", 1, "Y"));
    add(booking("C", "Citra", 15, "Cancel"));
    add(booking("D", "Dewi", 15, "Deleted"));
    daftarReservasi *l = open();
    const std::pair<const char *, const char *> cases[] = {
        {"A", " Tamu sudah Check In, tidak bisa di UnBlock... "},
        {"B", " Tamu sudah Check In, tidak bisa di UnBlock... "},
        {"C", " Data sudah di hapus atau di canceled"},
        {"D", " Data sudah di hapus atau di canceled"},
    };
    for (const auto &[norsv, text] : cases) {
        messages.clear();
        roomNumber(l, norsv);
        ASSERT_EQ(messages.shown.size(), 1u) << norsv;
        EXPECT_EQ(messages.last().text, QString::fromLatin1(text)) << norsv;
        EXPECT_EQ(messages.last().title, platform::programTitle());
        EXPECT_FALSE(picker()) << norsv;
    }
    EXPECT_EQ(scalar("SELECT nokamar FROM reservasi WHERE norsv = 'A'"), QStringLiteral("101"));
}

TEST_F(RoomBlocking, UnblockAndNoReleasesTheRoomAndReloads)
{
    blocked205();
    daftarReservasi *l = open();
    ASSERT_EQ(roomShown(l, "RV0324070007"), QStringLiteral("205"));
    // No at the first question: nothing at all.
    messages.answerNo();
    roomNumber(l, "RV0324070007");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Anda yakin ingin Un Block data kamar '205' ?"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(scalar("SELECT nokamar FROM reservasi WHERE norsv = 'RV0324070007'"), QStringLiteral("205"));

    messages.clear();
    messages.answerYes();
    // The answers are used in the order they are queued: Yes to the release, No to choosing
    // another room.
    messages.answerNo();
    roomNumber(l, "RV0324070007");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Anda ingin pilih kamar yang lain ?"));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Konfirmasi"));
    // Both columns go back to "-" and not to null. In SQL a null on either side would turn the
    // joined text into null, and the comparison would fail.
    EXPECT_EQ(scalar("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = 'RV0324070007'"),
              QStringLiteral("-/-"));
    EXPECT_EQ(scalar("SELECT block FROM kamar WHERE nomor = '205'"), QString());
    // Several log rows would be joined with "|", so equality with this one text also proves that a
    // single row was written.
    EXPECT_EQ(scalar("SELECT group_concat(modul || '/' || submodul || '/' || keterangan, '|') FROM LogActivity_temp"),
              QStringLiteral("Reservasi/Un Block Kamar/Rsv No : RV0324070007 Un Block : 205"));
    EXPECT_EQ(roomShown(l, "RV0324070007"), QStringLiteral("-"));
    EXPECT_FALSE(picker());
}

TEST_F(RoomBlocking, UnblockAndYesOpensThePickerOnTheReloadedList)
{
    blocked205();
    // Since then 205 was blocked for another reservation: that mark stays.
    exec("UPDATE kamar SET block = 'RV0324070008' WHERE nomor = '205'");
    daftarReservasi *l = open();
    // The first Yes releases the room, the second asks for another, which is what brings up the
    // picker.
    messages.answerYes();
    messages.answerYes();
    roomNumber(l, "RV0324070007");
    EXPECT_EQ(roomShown(l, "RV0324070007"), QStringLiteral("-"));
    // The release clears a room's mark only where it still names this reservation. Clearing it by
    // room number alone would free a room held for somebody else.
    EXPECT_EQ(scalar("SELECT block FROM kamar WHERE nomor = '205'"), QStringLiteral("RV0324070008"));
    pilihkamar *p = picker();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->Text2->text(), QStringLiteral("RV0324070007"));
    // In blocking mode Command5 is offered and Command1 hidden; room transfer opens the same
    // picker the other way round.
    EXPECT_FALSE(p->Command5->isHidden());
    EXPECT_TRUE(p->Command1->isHidden());
    EXPECT_FALSE(p->Command3->isHidden());
    EXPECT_FALSE(p->Command6->isHidden());
    EXPECT_FALSE(p->Frame3->isHidden());

    // Blocking from there shows the room on the list.
    p->Command5->click();
    EXPECT_EQ(roomShown(l, "RV0324070007"), QStringLiteral("101"));
}

TEST_F(RoomBlocking, ARowWithoutRoomOpensThePickerAndTheRightIsCheckedInTheAction)
{
    add(booking("RV0324070007", "Ani", 16));
    daftarReservasi *l = open();
    roomNumber(l, "RV0324070007");
    // With no room to release neither question is asked, and the picker opens at once.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->Text2->text(), QStringLiteral("RV0324070007"));
    // Closed so that the last check speaks of the refused action and not of this picker.
    windows().close(pilihkamar::Name);

    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    flag[10 - 1] = QLatin1Char('0');
    // The login changes while the list is already open, so the button keeps the state it got at
    // load. The refusal below therefore has to come from the action itself.
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    EXPECT_TRUE(l->Command6->isEnabled()) << "enabled at load";
    l->ToggleRoomBlock();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "));
    EXPECT_FALSE(picker());
}

} // namespace
