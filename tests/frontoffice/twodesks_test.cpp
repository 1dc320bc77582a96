// Two front desks on one hotel file: the reservation window writes only
// into the reservation it shows, and only while the stored row is still the
// one it read; answers of pickers left open for another reservation are
// dropped.
#include "frontoffice/isireservasi.h"

#include "bookings.h"
#include "core/loginstate.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/registration.h"
#include "handoffs/memberlist.h"
#include "handoffs/nationality.h"
#include "handoffs/pilihkamar.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "rooms/registration.h"
#include "rooms/sediakamar.h"
#include "setup/memberlist.h"
#include "setup/nationality.h"
#include "setup/registration.h"
#include "support/examplerooms.h"
#include "support/rows.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using bookings::booking;
using frontoffice::isireservasi;
using frontoffice::pilihkamar;
using platform::windows;

namespace {

// Shared fixture: RV1 (Budi) holds room 101 with key K101, RV2 (Sari) has no room. The tests drive
// the real windows and then read the tables by SQL, so they check what was stored as well as what
// a window shows.
class TwoDesks : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // The flag string is one '1' for each of RightCount positions. It lives in a singleton
        // that outlasts the test, which is why TearDown empties it again.
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
        rooms::addExampleRooms(db());
        records::Reservation r = booking("RV1", "Budi", 15);
        r.nokamar = QStringLiteral("101");
        r.nokey = QStringLiteral("K101");
        records::addReservation(db(), r);
        // A room assignment is kept twice, in the reservation row and in kamar.block, so the
        // fixture writes both. Without this line RV1 would name room 101 while the room itself
        // showed no block.
        exec(QStringLiteral("UPDATE kamar SET block = 'RV1' WHERE nomor = '101'"));
        records::addReservation(db(), booking("RV2", "Sari", 16));
    }
    void TearDown() override
    {
        core::LoginState::instance().setFlag(QString());
        HotelTest::TearDown();
    }
    void exec(const QString &sql) { platform::execSql(db(), sql); }
    // Returns the first column of the first row. No row, a NULL and an empty text all come back as
    // an empty string, so a caller expecting a value fails on any of them.
    QString scalar(const QString &sql)
    {
        const platform::Rows rows = platform::queryRows(db(), sql);
        return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
    }
    // Name, room and key in one string, "Budi/101/K101" after SetUp, so one comparison shows
    // whether any of the three was written. A NULL in one of them makes the whole result empty.
    QString rv1() { return scalar(QStringLiteral("SELECT nama || '/' || nokamar || '/' || nokey FROM reservasi "
                                                 "WHERE norsv = 'RV1'")); }
    // Lists the blocked rooms as room:reservation, "101:RV1" after SetUp. Rooms whose block is
    // empty or NULL fail the WHERE and are left out.
    QString blocks()
    {
        return scalar(QStringLiteral("SELECT group_concat(nomor || ':' || block, ' ') FROM kamar "
                                     "WHERE block <> '' ORDER BY nomor"));
    }
    // The answer a room picker would hand over, tagged with the reservation it was asked for.
    // Delivering it directly lets a test reach the reservation window without clicking through the
    // picker.
    static handoffs::pilihkamarChosen room205(const char *forReservation)
    {
        return {QStringLiteral("205"), QStringLiteral("K205"), QString::fromLatin1(forReservation)};
    }
};

TEST_F(TwoDesks, UpdateRefusesAReservationSavedElsewhereSinceTheWindowReadIt)
{
    // The window must read RV1 before the other desk writes: the refusal depends on the stored row
    // differing from what was read here.
    isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
    // The other desk moves the booking from 101 to 205.
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    // Moving a booking takes three statements because the room stands in both tables: the
    // reservation gets 205, room 101 is released and room 205 is blocked.
    for (const char *sql : {"UPDATE reservasi SET nokamar = '205', nokey = 'K205' WHERE norsv = 'RV1'",
                            "UPDATE kamar SET block = '' WHERE nomor = '101'",
                            "UPDATE kamar SET block = 'RV1' WHERE nomor = '205'"})
        platform::execSql(other.db(), QString::fromLatin1(sql));

    w->Text8->setText(QStringLiteral("Budi Santoso"));
    w->Command3->click();
    EXPECT_EQ(messages.texts(),
              QStringList{" Data reservasi sudah diubah dari komputer lain, silakan buka kembali ... "});
    // The window still held room 101 and the newly typed name. Finding "Budi/205/K205" shows that
    // neither got through: the save is refused whole, not merged field by field.
    EXPECT_EQ(rv1(), QStringLiteral("Budi/205/K205"));
    EXPECT_EQ(blocks(), QStringLiteral("205:RV1"));
    // A refused save must not leave an activity entry either, or the log would report a change
    // that never happened.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")), QStringLiteral("0"));

    // Opened again, it shows the other desk's room and saves.
    messages.clear();
    // Opening again reads the row afresh, so room 205 appears and becomes the state the next save
    // is compared with.
    w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
    EXPECT_EQ(w->Text27->text(), QStringLiteral("205"));
    w->Text8->setText(QStringLiteral("Budi Santoso"));
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ..."});
    EXPECT_EQ(rv1(), QStringLiteral("Budi Santoso/205/K205"));
    // The window's own save is no change from elsewhere.
    messages.clear();
    // Second save without reopening. The row now says "Budi Santoso" where the window had read
    // "Budi", so this passes only if a successful save also renews what the window compares
    // against.
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ..."});
}

// Building the density chart marks every booking it drew: that mark is no
// change a desk made, so the window that read the booking still saves it.
TEST_F(TwoDesks, ViewingTheDensityChartIsNoChangeFromAnotherDesk)
{
    // The fixture registers only the front office windows; the chart belongs to the rooms windows
    // and has to be registered before it can be shown.
    rooms::registerRoomsWindows(windows());
    // A failed ASSERT inside the lambda leaves only the lambda, not the test. In the first two
    // scenes the check of peta that follows the call stops the test if no chart was drawn.
    const auto viewChart = [] {
        auto *chart = testsupport::find<rooms::Sediakamar>();
        ASSERT_NE(chart, nullptr);
        chart->Command1->click();
    };
    // Closes the windows so that the next opening reads the row anew, and sets peta back to 'N' so
    // that a later 'Y' can only come from this scene's chart. The UPDATE has no WHERE and covers
    // RV2 too; names and dates are not restored here.
    const auto fresh = [this] {
        windows().close(isireservasi::Name);
        windows().close(pilihkamar::Name);
        windows().close(rooms::Sediakamar::Name);
        exec(QStringLiteral("UPDATE reservasi SET peta = 'N', nokamar = '101', nokey = 'K101', telp = '-'"));
        messages.clear();
    };
    const QString chartMark = QStringLiteral("SELECT peta FROM reservasi WHERE norsv = 'RV1'");

    // From the main menu, then Update.
    fresh();
    isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
    w->Text13->setText(QStringLiteral("0812 555"));
    windows().show(rooms::Sediakamar::Name);
    viewChart();
    // Proves that the stored row really changed between the window's reading and its save. If peta
    // were still 'N', the successful Update below would show nothing.
    ASSERT_EQ(scalar(chartMark), QStringLiteral("Y"));
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ..."});
    EXPECT_EQ(scalar(QStringLiteral("SELECT telp FROM reservasi WHERE norsv = 'RV1'")), QStringLiteral("0812 555"));

    // Through room Select and "Room Maping", then a room picked.
    fresh();
    w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
    w->Command9->click();
    auto *picker = testsupport::find<pilihkamar>(pilihkamar::Name);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->Command3->isEnabled());
    // The picker's own button brings up the chart, which viewChart then finds by its type; no
    // separate show() is needed on this path.
    picker->Command3->click();
    viewChart();
    ASSERT_EQ(scalar(chartMark), QStringLiteral("Y"));
    // A picker's answer is written to the stored reservation at once, without a click on Update,
    // so it must pass the same comparison with the row as Update does, again ignoring the chart
    // mark.
    windows().deliver(isireservasi::Name, room205("RV1"));
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(rv1(), QStringLiteral("Budi/205/K205"));

    // A real change made at another desk is still refused after a view.
    const struct {
        const char *what;
        const char *change;
        // What rv1() must still read after the refusal, that is, the other desk's version. The
        // dates case changes nothing rv1() shows, so there the message and the untouched phone
        // number carry the proof.
        const char *stored;
    } elsewhere[] = {
        {"room", "UPDATE reservasi SET nokamar = '110', nokey = 'K110' WHERE norsv = 'RV1'", "Budi/110/K110"},
        {"dates", "UPDATE reservasi SET tanggal_CI = '2024-03-16', Tanggal_CO = '2024-03-18' WHERE norsv = 'RV1'",
         "Budi/101/K101"},
        {"guest", "UPDATE reservasi SET nama = 'Budi S' WHERE norsv = 'RV1'", "Budi S/101/K101"},
    };
    for (const auto &c : elsewhere) {
        SCOPED_TRACE(c.what);
        fresh();
        // fresh() leaves name and dates alone, so what an earlier pass changed is put back here.
        // Otherwise the guest case would start with the dates moved by the case before it.
        exec(QStringLiteral("UPDATE reservasi SET nama = 'Budi', tanggal_CI = '2024-03-15', "
                            "Tanggal_CO = '2024-03-17' WHERE norsv = 'RV1'"));
        w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
        w->Text13->setText(QStringLiteral("0812 555"));
        testsupport::OtherWorkstation other(db().databaseName());
        ASSERT_TRUE(other.isOpen());
        // The real change falls after the window's reading and before the chart, so the row
        // differs in both peta and a booking field. Ignoring the mark must not hide the other
        // difference.
        platform::execSql(other.db(), QString::fromLatin1(c.change));
        windows().show(rooms::Sediakamar::Name);
        viewChart();
        w->Command3->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{" Data reservasi sudah diubah dari komputer lain, silakan buka kembali ... "});
        EXPECT_EQ(rv1(), QString::fromLatin1(c.stored));
        // The clerk's "0812 555" must not be stored; "-" is the value fresh() wrote.
        EXPECT_EQ(scalar(QStringLiteral("SELECT telp FROM reservasi WHERE norsv = 'RV1'")), QStringLiteral("-"));
    }
}

TEST_F(TwoDesks, TheRoomPickersAnswerWritesNothingWhereUpdateWouldRefuse)
{
    // Each case spoils the reservation at one of two moments, before the window reads it or after.
    // An empty string means that step is skipped.
    const struct {
        const char *name;
        const char *beforeOpening; // makes the row locked for the window
        const char *afterOpening;  // changes it elsewhere once the window shows it
        bool readOnly;
        // Messages from the opening up to and including the delivered answer. A row already locked
        // at opening expects the refusal twice, the other cases expect a single text.
        QStringList texts;
    } cases[] = {
        {"checked in", "UPDATE reservasi SET Status_CI = 'Y' WHERE norsv = 'RV1'", "", false,
         {" Maaf, Tidak bisa di edit ", " Maaf, Tidak bisa di edit "}},
        {"deleted", "UPDATE reservasi SET Status = 'Deleted' WHERE norsv = 'RV1'", "", false,
         {" Maaf, Tidak bisa di edit ", " Maaf, Tidak bisa di edit "}},
        {"block", "UPDATE reservasi SET Status = 'Block' WHERE norsv = 'RV1'", "", false,
         {" Maaf, Tidak bisa di edit ", " Maaf, Tidak bisa di edit "}},
        {"no edit right", "", "", true, {" Maaf, Tidak bisa di edit "}},
        {"checked in elsewhere", "", "UPDATE reservasi SET Status_CI = 'Y' WHERE norsv = 'RV1'", false,
         {" Maaf, Tidak bisa di edit "}},
        {"saved elsewhere", "", "UPDATE reservasi SET nama = 'Budi S' WHERE norsv = 'RV1'", false,
         {" Data reservasi sudah diubah dari komputer lain, silakan buka kembali ... "}},
    };
    for (const auto &c : cases) {
        // All cases share RV1, so each column a case may alter is reset first; a leftover
        // Status_CI = 'Y' would lock the row for the cases after it.
        exec(QStringLiteral("UPDATE reservasi SET nama = 'Budi', Status = 'Confirmed', Status_CI = 'N', "
                            "nokamar = '101', nokey = 'K101' WHERE norsv = 'RV1'"));
        if (*c.beforeOpening)
            exec(QString::fromLatin1(c.beforeOpening));
        messages.clear();
        isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV1"), c.readOnly);
        // In the two "elsewhere" cases the buttons stay enabled, because the window opened on a
        // good row. The refusal there has to come from looking at the stored row again when the
        // answer arrives.
        const bool editable = !*c.beforeOpening && !c.readOnly;
        EXPECT_EQ(w->Command9->isEnabled(), editable) << c.name;
        EXPECT_EQ(w->Command3->isEnabled(), editable) << c.name;
        if (*c.afterOpening)
            exec(QString::fromLatin1(c.afterOpening));
        // Taken after the change from elsewhere, so the "saved elsewhere" case compares with "Budi
        // S/101/K101" and not with the row as first opened.
        const QString before = rv1();
        // Delivered straight to the window, past the disabled Command9. The answer must be checked
        // on its own, since a disabled button does not stop an answer from a picker that is
        // already open.
        windows().deliver(isireservasi::Name, room205("RV1"));
        EXPECT_EQ(messages.texts(), c.texts) << c.name;
        EXPECT_EQ(rv1(), before) << c.name;
        // The form must not show room 205 either, or the clerk would see a room that was never
        // stored.
        EXPECT_EQ(w->Text27->text(), QStringLiteral("101")) << c.name;
        windows().close(isireservasi::Name);
    }
}

TEST_F(TwoDesks, APickerLeftOpenForOneReservationDoesNotAnswerIntoAnother)
{
    isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
    w->Command9->click();
    auto *picker = testsupport::find<pilihkamar>(pilihkamar::Name);
    ASSERT_NE(picker, nullptr);
    // The clerk moves on to RV2; the picker opened for RV1 is still there.
    w = isireservasi::openForEdit(QStringLiteral("RV2"), false);
    // The premise of the test: switching the window to RV2 does not close the picker, so a late
    // answer for RV1 is really possible.
    ASSERT_TRUE(windows().isOpen(pilihkamar::Name));
    picker->takeSelection(0);
    ASSERT_EQ(picker->chosenRoom(), QStringLiteral("101"));
    picker->CmdPlhResv->click();
    // RV2 has no room, shown as "-". If the answer went to whatever reservation is on screen, 101
    // would stand here and in RV2's row.
    EXPECT_EQ(w->Text27->text(), QStringLiteral("-"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(norsv || ':' || nokamar, ' ') FROM reservasi")),
              QStringLiteral("RV1:101 RV2:-"));

    // Asked for RV2, it answers RV2.
    w->Command9->click();
    // Looked up again after the click, so the test does not rely on the earlier pointer still
    // being the current picker.
    picker = testsupport::find<pilihkamar>(pilihkamar::Name);
    ASSERT_NE(picker, nullptr);
    picker->takeSelection(0);
    picker->CmdPlhResv->click();
    EXPECT_EQ(w->Text27->text(), QStringLiteral("101"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar FROM reservasi WHERE norsv = 'RV2'")), QStringLiteral("101"));

    // The nationality picker names its reservation the same way.
    windows().deliver(isireservasi::Name,
                      handoffs::nationalityChosen{QStringLiteral("SGP"), QStringLiteral("SINGAPORE"), QStringLiteral("RV1")});
    // The two deliveries differ only in the reservation they name. The one for RV1 is dropped
    // while RV2 is shown, the one for RV2 is taken, so the tag alone decides.
    EXPECT_EQ(w->Text23->text(), QStringLiteral("-"));
    windows().deliver(isireservasi::Name,
                      handoffs::nationalityChosen{QStringLiteral("SGP"), QStringLiteral("SINGAPORE"), QStringLiteral("RV2")});
    EXPECT_EQ(w->Text23->text(), QStringLiteral("SGP"));
}

TEST_F(TwoDesks, RoomLayoutOpensTheSitePlanAndClosesThePicker)
{
    setup::registerSetupWindows(windows());
    isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
    w->Command9->click();
    auto *picker = testsupport::find<pilihkamar>(pilihkamar::Name);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->Command6->isVisible());
    ASSERT_TRUE(picker->Command6->isEnabled());
    picker->Command6->click();
    // One click has two effects: the plan opens and the picker goes away, so no picker is left
    // behind that could still answer.
    EXPECT_TRUE(windows().isOpen(QStringLiteral("Denah")));
    EXPECT_FALSE(windows().isOpen(pilihkamar::Name));
}

TEST_F(TwoDesks, AMemberPickedFromTheMainMenuStartsTheNextNewReservation)
{
    setup::registerSetupWindows(windows());
    // With the table emptied first, Dewi is the only member, and taking row 0 below cannot pick
    // anyone else.
    exec(QStringLiteral("DELETE FROM member"));
    exec(QStringLiteral("INSERT INTO member (nomor, nama, alamat, kota, identitas, noid, tgllahir, kelamin) "
                        "VALUES ('M-07', 'Dewi', 'Jl. Merdeka 5', 'Bandung', 2, 'A1', '1980-03-15', 1)"));
    // The main menu's Member List: no reservation form is open.
    auto *members = testsupport::find<setup::MemberList>(setup::MemberList::Name);
    // Uses the list if it already exists and shows it otherwise. The cast gives null if the window
    // is of another type, which the assertion below catches.
    if (!members)
        members = dynamic_cast<setup::MemberList *>(windows().show(setup::MemberList::Name));
    ASSERT_NE(members, nullptr);
    members->isi_data();
    members->takeSelection(0);
    members->Command3->click();
    EXPECT_FALSE(windows().isOpen(setup::MemberList::Name));
    ASSERT_TRUE(windows().isOpen(isireservasi::Name));
    // Open but not visible: the pick creates the reservation window to hold the member without
    // putting it in front of the clerk. Code that tests isOpen() must not take it to mean that a
    // form is on screen.
    EXPECT_FALSE(windows().find(isireservasi::Name)->isVisible());

    // The clerk's next form: the Booking List's Add.
    isireservasi *w = isireservasi::openForNew();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text12->text(), QStringLiteral("M-07"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Dewi"));
    EXPECT_EQ(w->Text10->text(), QStringLiteral("Bandung"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Confirmed"));

    // Partner and segment are chosen before their rows are inserted. The rows have to exist by the
    // click on Command1, because the save reads them again.
    bookings::choosePartner(w, "TRV01");
    bookings::chooseSegment(w, QStringLiteral("FIT"));
    testsupport::insertPartner(db(), {.jenis = "Travel", .kode = "TRV01", .nama = "Travel", .allotment = 0,
                                      .allotuse = 0, .Status = "Op", .tampil = "Y"});
    exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('FIT', 'INDIVIDUAL', 'Y')"));
    w->Command1->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Data Sudah disimpan"));
    // After the save txtRevSblm holds the number of the reservation just stored, which is how the
    // new row is found without knowing its number beforehand.
    const platform::Rows saved = platform::queryRows(
        db(), QStringLiteral("SELECT NoMember, nama FROM reservasi WHERE norsv = ?"), {w->txtRevSblm->text()});
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.value(0, 0).toString() + QLatin1Char('/') + saved.value(0, 1).toString(),
              QStringLiteral("M-07/Dewi"));

    // A later opening starts fresh again.
    w = isireservasi::openForNew();
    EXPECT_EQ(w->Text12->text(), QStringLiteral("-"));
}

// What the reservation names is read again when it is saved: a partner,
// segment or member that another desk deleted after this desk picked it
// keeps the save from storing a reservation that names nothing.
TEST_F(TwoDesks, ASaveNamingAPartnerSegmentOrMemberDeletedElsewhereStoresNothing)
{
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "Partner", .allotment = 50,
                                      .allotuse = 0, .Status = "Op", .tampil = "Y"});
    // Each statement inserts only if the row is missing, so the list can run any number of times
    // and puts back just what a case deleted.
    const char *restore[] = {
        "INSERT INTO segmen (kode, nama, tampil) SELECT 'FIT', 'INDIVIDUAL', 'Y' "
        "WHERE NOT EXISTS (SELECT 1 FROM segmen WHERE kode = 'FIT')",
        "INSERT INTO member (nomor, nama, jumlahci, tlos, lama) SELECT 'M1', 'Budi', 4, 9, 1 "
        "WHERE NOT EXISTS (SELECT 1 FROM member WHERE nomor = 'M1')",
    };
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    const struct {
        // The partner is not covered by restore, so its case brings its own undo; the segment and
        // member cases leave undo empty and rely on restore.
        const char *name, *elsewhere, *undo;
        QString text;
    } cases[] = {
        {"partner", "DELETE FROM travel WHERE kode = 'TRV01'",
         "INSERT INTO travel (kode, nama, jenis, Status, tampil, allotment, allotuse) "
         "VALUES ('TRV01', 'Partner', 'Tr', 'Op', 'Y', 50, 0)",
         QStringLiteral(" Travel TRV01 sudah tidak ada, data tidak disimpan ... ")},
        {"segment", "DELETE FROM segmen WHERE kode = 'FIT'", "",
         QStringLiteral(" Segmen FIT sudah tidak ada, data tidak disimpan ... ")},
        {"member", "DELETE FROM member WHERE nomor = 'M1'", "",
         QStringLiteral(" Member M1 sudah tidak ada, data tidak disimpan ... ")},
    };
    for (const auto &c : cases) {
        for (const char *sql : restore)
            exec(QString::fromLatin1(sql));
        // Update of the stored RV1, then Add of a new booking, each with
        // the record deleted between the clerk's choice and the click.
        isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV1"), false);
        bookings::choosePartner(w, "TRV01");
        bookings::chooseSegment(w, QStringLiteral("FIT"));
        bookings::chooseMember(w, "M1");
        // Deleted after the choice and before the click, so the form holds a code that was valid
        // when picked. A check made only at picking time would miss this.
        platform::execSql(other.db(), QString::fromLatin1(c.elsewhere));
        messages.clear();
        w->Command3->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.name;
        // All three fields stay "-", including the two whose records still exist: one missing
        // record stops the whole save.
        EXPECT_EQ(scalar(QStringLiteral("SELECT idtravel || '/' || segmen || '/' || NoMember FROM reservasi "
                                        "WHERE norsv = 'RV1'")),
                  QStringLiteral("-/-/-"))
            << c.name;
        windows().close(isireservasi::Name);
        // The record is put back before the second half, as choosing it for the new booking needs
        // it to exist again.
        if (*c.undo)
            exec(QString::fromLatin1(c.undo));
        for (const char *sql : restore)
            exec(QString::fromLatin1(sql));

        w = isireservasi::openForNew();
        w->Text8->setText(QStringLiteral("Budi"));
        bookings::choosePartner(w, "TRV01");
        bookings::chooseSegment(w, QStringLiteral("FIT"));
        bookings::chooseMember(w, "M1");
        w->Text4->setText(QStringLiteral("2"));
        w->Text5->setText(QStringLiteral("1"));
        platform::execSql(other.db(), QString::fromLatin1(c.elsewhere));
        messages.clear();
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.name;
        // Only RV1 and RV2 are there, so the refused Add left no row behind.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM reservasi")), QStringLiteral("2")) << c.name;
        // Shows that the refused Add did not raise the member's count: it stays at the 4 that
        // restore inserted. In the member case, the one whose name starts with 'm', the row is
        // gone and COALESCE turns the empty sum into 0.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(SUM(jumlahci), 0) FROM member")),
                  QString::fromLatin1(*c.name == 'm' ? "0" : "4"))
            << c.name;
        windows().close(isireservasi::Name);
        if (*c.undo)
            exec(QString::fromLatin1(c.undo));
    }
}

} // namespace
