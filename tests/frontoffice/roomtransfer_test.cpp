// Room transfer as the front desk runs it: Room Transfer on the Guest In
// House list, Select in the room picker, Process.
#include "frontoffice/datatamu.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/pindahkamar.h"
#include "frontoffice/registration.h"
#include "frontoffice/roomtransfer.h"
#include "core/loginstate.h"
#include "handoffs/pindahkamar.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using frontoffice::datatamu;
using frontoffice::pilihkamar;
using frontoffice::pindahkamar;
using platform::windows;
namespace Col = records::StayCol;

namespace {

const QString A = QStringLiteral("CI0324070001");
const QString B = QStringLiteral("CI0324070002");
const QString NoTarget = QStringLiteral(" Pilih dahulu kamar tujuan ...");
const QString CheckedOutText = QStringLiteral(" Maaf Tamu sudah Check Out ... ");
const QString RoomTakenText = QStringLiteral(" Kamar tidak kosong, pilih yang lain ... ");
const QString DirtyRefused =
    QStringLiteral(" Tidak boleh memindahkan ke kamar yang kotor, silahkan dibersihkan dahulu...");
const QString NotOpened = QStringLiteral("Pindah kamar tidak berhasil...");

// The tests go the whole way from the list through the transfer window and the picker to the
// database. The helpers stay() and statuses() put the written state into one text each, so a
// single comparison also catches a change to a column or room that should have been left alone.
class RoomTransfer : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // Emptied so that statuses(), log() and the list's row count can be compared in full
        // against what is added here.
        exec(QStringLiteral("DELETE FROM tamu"));
        exec(QStringLiteral("DELETE FROM kamar"));
        exec(QStringLiteral("DELETE FROM LogActivity_temp"));
        // The rooms cover the statuses that matter to a transfer: 101 and 102 are the rooms the
        // two stays leave, 205, 206 and 301 serve as targets, and 110 and 210 must come through
        // every move unchanged.
        for (auto [nomor, status] : {std::pair{"101", "OC"}, std::pair{"102", "OD"}, std::pair{"110", "OC"},
                                     std::pair{"205", "VC"}, std::pair{"206", "VD"}, std::pair{"210", "OOO"},
                                     std::pair{"301", "ENR"}})
            testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(nomor), .tipe = "DLX", .lokasi = "L1",
                                           .Harga = 0, .Status = QString::fromLatin1(status), .keterangan = "-",
                                           .nokey = QStringLiteral("K") + nomor, .smoking = "N", .block = ""});
        // A in 101 charging to itself; B in 102 charging to room 301's folio.
        records::Stay a;
        a.notamu = A;
        a.nokamar = QStringLiteral("101");
        a.nokey = QStringLiteral("K101");
        a.nama = QStringLiteral("Ani");
        a.tanggal_CI = QDate(2024, 3, 14);
        a.Tanggal_CO = QDate(2024, 3, 16);
        a.notagihan = QStringLiteral("F0001");
        a.tagihke = QStringLiteral("F0001");
        a.tagihkekam = QStringLiteral("101");
        a.tagihtamu = A;
        records::addStay(db(), a);
        // Copied from A, so the dates and any field not set below are the same for both stays. The
        // three charge fields are then pointed at another stay, which is the difference the move
        // has to respect.
        records::Stay b = a;
        b.notamu = B;
        b.nokamar = QStringLiteral("102");
        b.nokey = QStringLiteral("K102");
        b.nama = QStringLiteral("Budi");
        b.notagihan = QStringLiteral("F0002");
        b.tagihke = QStringLiteral("F0009");
        b.tagihkekam = QStringLiteral("301");
        b.tagihtamu = QStringLiteral("CI0324070009");
        records::addStay(db(), b);
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    QString scalar(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), sql, values).toString();
    }
    // A null in any of the five columns makes the whole text empty, so a half-written stay cannot
    // look like a complete one.
    QString stay(const QString &notamu)
    {
        return scalar(QStringLiteral("SELECT nokamar || '/' || nokey || '/' || tagihkekam || '/' || tagihke || '/' || "
                                     "tagihtamu FROM tamu WHERE notamu = ?"),
                      {notamu});
    }
    // The inner query sorts the rooms first, so that the joined text comes out in room order and
    // can be compared as it stands.
    QString statuses()
    {
        return scalar(QStringLiteral("SELECT group_concat(nomor || ':' || Status, ' ') FROM "
                                     "(SELECT nomor, Status FROM kamar ORDER BY nomor)"));
    }
    QString log()
    {
        return scalar(QStringLiteral(
            "SELECT group_concat(modul || '/' || submodul || '/' || keterangan, '|') FROM LogActivity_temp"));
    }
    // Returns -1 when the stay is not listed. The row is looked up each time, so the tests do not
    // depend on how the list is sorted.
    static int rowOf(datatamu *w, const QString &notamu)
    {
        for (int r = 0; r < w->FlexGrid->rowCount(); ++r) {
            if (w->FlexGrid->text(r, Col::notamu) == notamu)
                return r;
        }
        return -1;
    }
    // The list open, the stay clicked, Room Transfer pressed.
    pindahkamar *transferFromList(const QString &notamu)
    {
        // Returns null when the list refused to open the transfer window. If that window is
        // already open, this is also the way it is handed another stay.
        datatamu *list = testsupport::open<datatamu>();
        testsupport::clickRow(list->FlexGrid, rowOf(list, notamu));
        list->Command5->click();
        return testsupport::find<pindahkamar>();
    }
    pilihkamar *picker() { return testsupport::find<pilihkamar>(); }
    // Select, then the room found by number chosen in the picker.
    void choose(pindahkamar *w, const char *room)
    {
        w->Command1->click();
        pilihkamar *p = picker();
        // Leaves this helper only; the calling test goes on with no target chosen.
        ASSERT_TRUE(p);
        // The room is found by search because a search lists rooms of every status. The picker's
        // starting range need not contain the one wanted.
        p->Text4->setText(QString::fromLatin1(room));
        p->Command4->click();
        p->Command1->click();
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        // Qt holds back deferred deletions from a plain sendPostedEvents() outside the event loop,
        // so they are asked for by type. The first call goes before it, as handling those events
        // may be what schedules a deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(RoomTransfer, TheWindowShowsTheStayAndStartsWithoutATarget)
{
    pindahkamar *w = transferFromList(A);
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Room Transfer"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Room Transfer"));
    // The target box is empty, but the key box already holds K101, the key of the present room. It
    // changes to the target's key once a room is chosen.
    EXPECT_EQ((QStringList{w->Text1->text(), w->Text2->text(), w->Text3->text(), w->Text4->text(), w->Text5->text()}),
              (QStringList{A, "Ani", "101", "", "K101"}));
    for (QLineEdit *box : {w->Text1, w->Text2, w->Text3, w->Text4})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    EXPECT_TRUE(w->Text3->font().bold());
    EXPECT_TRUE(w->Text4->font().bold());
    EXPECT_TRUE(w->Text5->isHidden());
    QStringList frames;
    for (QGroupBox *frame : w->findChildren<QGroupBox *>())
        frames << frame->title();
    EXPECT_EQ(frames, (QStringList{"Nomor ", "Name", "Previous Room", "Transfer to Room"}));
    EXPECT_EQ((QStringList{w->Command1->text(), w->Command5->text(), w->Command3->text()}),
              (QStringList{"Select", "Process", "Exit"}));

    // Process before Select.
    w->Command5->click();
    // A single message means the missing target is noticed before the move is put as a question.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoTarget);

    // Select, then Exit: nothing written.
    choose(w, "205");
    EXPECT_EQ(w->Text4->text(), QStringLiteral("205"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("K205"));
    // Taken after the choice, so a room reserved merely by being selected would show up as a
    // change. The checks on the stay and the log cover the other tables.
    const QString before = statuses();
    w->Command3->click();
    EXPECT_FALSE(windows().isOpen(pindahkamar::Name));
    EXPECT_EQ(stay(A), QStringLiteral("101/K101/101/F0001/") + A);
    EXPECT_EQ(statuses(), before);
    EXPECT_EQ(log(), QString());

    // The open window reopened for another stay: no target carried over.
    w = transferFromList(A);
    // A target is left standing here on purpose: opening the window for B must clear 205 and put
    // B's own key K102 in place of K205.
    choose(w, "205");
    w = transferFromList(B);
    EXPECT_EQ(w->Text1->text(), B);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("102"));
    EXPECT_EQ(w->Text4->text(), QString());
    EXPECT_EQ(w->Text5->text(), QStringLiteral("K102"));
}

TEST_F(RoomTransfer, ProcessMovesTheStayAndTheRoomsWithItsLogRow)
{
    pindahkamar *w = transferFromList(A);
    datatamu *list = testsupport::find<datatamu>();
    choose(w, "205");
    // The boxes only show the stay and the rooms: another stay's number, a
    // cleared room and a padded target change nothing that is written.
    w->Text1->setText(B);
    w->Text3->clear();
    w->Text4->setText(QStringLiteral(" 206 "));
    // The grid is emptied so that the two rows counted further down can only come from a reload.
    list->FlexGrid->clearRows();
    messages.answerYes();
    w->Command5->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    // The question names 101 and 205, although the boxes now read empty and 206. The move works
    // from what the window was given and what the picker handed back.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Pindah tamu dari 101 ke kamar 205 ?"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kamar sudah dipindah..."));
    // A was charging to its own room, so the charge-to room follows from 101 to 205, while the
    // folio F0001 and the charged stay remain.
    EXPECT_EQ(stay(A), QStringLiteral("205/K205/205/F0001/") + A);
    // Two rooms change: 101 goes from OC to VD and 205 from VC to OC.
    EXPECT_EQ(statuses(), QStringLiteral("101:VD 102:OD 110:OC 205:OC 206:VD 210:OOO 301:ENR"));
    EXPECT_EQ(log(), QStringLiteral("Reception/Pindah Kamar/No : CI0324070001 Kamar : 101 Ke : 205"));
    EXPECT_EQ(list->FlexGrid->rowCount(), 2) << "the list reloaded";
    EXPECT_EQ(list->FlexGrid->text(rowOf(list, A), Col::nokamar), QStringLiteral("205"));
    settle();
    EXPECT_FALSE(windows().isOpen(pindahkamar::Name));

    // A stay charging to another stay's room keeps that room; the room it
    // left (OD) becomes VD.
    w = transferFromList(B);
    choose(w, "301");
    messages.clear();
    messages.answerYes();
    w->Command5->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Kamar sudah dipindah..."));
    EXPECT_EQ(stay(B), QStringLiteral("301/K301/301/F0009/CI0324070009"));
    // 102 was OD and becomes VD like the OC room before it, and 301 goes from ENR to OC: the
    // status after a move does not depend on the one before.
    EXPECT_EQ(statuses(), QStringLiteral("101:VD 102:VD 110:OC 205:OC 206:VD 210:OOO 301:OC"));

    // The transfer logic on its own: a stay with no charge-to room takes the new one.
    exec(QStringLiteral("UPDATE tamu SET tagihkekam = NULL WHERE notamu = ?"), {A});
    // Both room numbers carry spaces and still match, so the function trims them. It moves into
    // 206, which is VD, without a question, so asking about a dirty room is left to the window.
    EXPECT_EQ(frontoffice::TransferStayRoom(db(), actor(), A, QStringLiteral("205 "), QStringLiteral(" 206 ")),
              frontoffice::TransferOutcome::Moved);
    EXPECT_EQ(stay(A), QStringLiteral("206/K206/206/F0001/") + A);
    // A window that still shows the stay in 205 moves nothing.
    EXPECT_THROW(frontoffice::TransferStayRoom(db(), actor(), A, QStringLiteral("205"), QStringLiteral("301")),
                 platform::ChangedElsewhere);
    EXPECT_EQ(stay(A), QStringLiteral("206/K206/206/F0001/") + A);
}

TEST_F(RoomTransfer, ADirtyTargetAsksAgainAndIsRefusedWhenDirtyRoomsAreBarred)
{
    pindahkamar *w = transferFromList(A);
    choose(w, "206");
    const QString dirtyQuestion =
        QStringLiteral("Status kamar : 206 KOTOR , apakah proses Pindah kamar masih ingin dilanjutan?");
    const QString before = statuses();

    // Barred: No at the dirty question stops silently; Yes brings the refusal.
    core::LoginState::instance().setRefuseDirtyRoomsAtCheckIn(true);
    // The first answer goes to the question about the move, the second to the one about the dirty
    // room.
    messages.answerYes();
    messages.answerNo();
    w->Command5->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, dirtyQuestion);
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    messages.clear();
    messages.answerYes();
    messages.answerYes();
    w->Command5->click();
    // Two questions and then the refusal: the bar on dirty rooms is applied only after both have
    // been answered with Yes.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[1].text, dirtyQuestion);
    EXPECT_EQ(messages.last().text, DirtyRefused);
    EXPECT_EQ(stay(A), QStringLiteral("101/K101/101/F0001/") + A);
    EXPECT_EQ(statuses(), before);
    EXPECT_EQ(log(), QString());
    // The window stays open after the refusal, so another room can be chosen.
    EXPECT_TRUE(windows().isOpen(pindahkamar::Name));

    // Allowed: two questions, then the move; the dirty room becomes OC.
    core::LoginState::instance().setRefuseDirtyRoomsAtCheckIn(false);
    messages.clear();
    messages.answerYes();
    messages.answerYes();
    // No new selection is made: the window has kept 206 through both refused attempts, and the
    // setting is looked at again on each Process.
    w->Command5->click();
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kamar sudah dipindah..."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '206'")), QStringLiteral("OC"));
    EXPECT_EQ(stay(A), QStringLiteral("206/K206/206/F0001/") + A);
}

TEST_F(RoomTransfer, ProcessRefusesWhatChangedMeanwhileAndAFailureWritesNothing)
{
    pindahkamar *w = transferFromList(A);
    choose(w, "205");
    const QString unchanged = QStringLiteral("101/K101/101/F0001/") + A;

    // Another station puts a guest into 205 between Select and Process.
    exec(QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '205'"));
    QString before = statuses();
    messages.answerYes();
    w->Command5->click();
    EXPECT_EQ(messages.last().text, RoomTakenText);
    EXPECT_EQ(stay(A), unchanged);
    EXPECT_EQ(statuses(), before);
    EXPECT_TRUE(windows().isOpen(pindahkamar::Name));

    // The log write fails: stay and rooms as they were.
    exec(QStringLiteral("UPDATE kamar SET Status = 'VC' WHERE nomor = '205'"));
    before = statuses();
    // Aborts the insert of the log row. The stay and the rooms must then be unchanged, which holds
    // only if the move and its log row succeed or fail as one.
    exec(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON LogActivity_temp BEGIN SELECT RAISE(ABORT, 'x'); END"));
    messages.clear();
    messages.answerYes();
    w->Command5->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses update data tidak berhasil!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(stay(A), unchanged);
    EXPECT_EQ(statuses(), before);
    EXPECT_TRUE(windows().isOpen(pindahkamar::Name));
    // Dropped before the next step, which would otherwise fail for this reason and not because of
    // the check-out.
    exec(QStringLiteral("DROP TRIGGER refuse_log"));

    // Checked out meanwhile.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = ?"), {A});
    messages.clear();
    messages.answerYes();
    w->Command5->click();
    EXPECT_EQ(messages.last().text, CheckedOutText);
    EXPECT_EQ(statuses(), before);
    EXPECT_EQ(log(), QString());
}

TEST_F(RoomTransfer, ThePickerInTransferModeHandsBackOnlyVacantRooms)
{
    pindahkamar *w = transferFromList(A);
    w->Command1->click();
    pilihkamar *p = picker();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->Command1->isHidden());
    // These are the controls for blocking. In transfer mode they have to be hidden, as the picker
    // would otherwise offer to block a room for a reservation that does not exist here.
    for (QWidget *hidden : std::initializer_list<QWidget *>{p->Frame3, p->Command3, p->Command6, p->Command5,
                                                              p->CmdPlhResv})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // A search lists every room; the range reads "All" though it is hidden.
    p->Text4->setText(QStringLiteral("1"));
    p->Command4->click();
    EXPECT_TRUE(p->Option5->isChecked());
    // The search matches the digit anywhere in the number: 210 and 301 are found, 205 and 206 are
    // not.
    EXPECT_EQ(testsupport::column(p->FlexGrid, 1), (QStringList{"101", "102", "110", "210", "301"}));

    // 101 (OC) reached with the arrow keys is refused.
    testsupport::activate(p);
    // The click lands on 102 in row 1 and the arrow key moves up to 101. The choice must follow
    // the current row and not the row last clicked.
    testsupport::clickRow(p->FlexGrid, 1);
    QTest::keyClick(p->FlexGrid, Qt::Key_Up);
    p->Command1->click();
    EXPECT_EQ(messages.last().text, RoomTakenText);
    // After the refusal the window still has no target and the key of the present room, and the
    // picker stays open for another try.
    EXPECT_EQ(w->Text4->text(), QString());
    EXPECT_EQ(w->Text5->text(), QStringLiteral("K101"));
    EXPECT_TRUE(picker());

    // ENR and VD rooms come back with their keys.
    testsupport::clickRow(p->FlexGrid, 4);
    p->Command1->click();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("301"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("K301"));
    // The picker is gone only once the pending events have run, so it is looked for after
    // settle().
    settle();
    EXPECT_FALSE(picker());
    choose(w, "206");
    EXPECT_EQ(w->Text4->text(), QStringLiteral("206"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("K206"));
}

TEST_F(RoomTransfer, TheListChecksTheRightTheChoiceAndTheStayFirst)
{
    datatamu *list = testsupport::open<datatamu>();
    EXPECT_TRUE(list->Command5->isEnabled());
    list->Command5->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Pilih Tamu terlebih dahulu... "));
    EXPECT_FALSE(windows().isOpen(pindahkamar::Name));

    // A clicked, the list reloaded by another window (the grid's last row is
    // elsewhere): A is the one moved.
    testsupport::clickRow(list->FlexGrid, rowOf(list, A));
    windows().reload(datatamu::Name);
    // Moves the current row to B without a click, so that current row and clicked stay differ.
    // Taking the stay from the current row would move the wrong guest.
    list->FlexGrid->goToRow(rowOf(list, B));
    messages.clear();
    list->Command5->click();
    EXPECT_TRUE(messages.shown.empty());
    pindahkamar *w = testsupport::find<pindahkamar>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text1->text(), A);
    w->Command3->click();

    // Checked out: the notice and no window.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = ?"), {A});
    // The list has not been reloaded and still shows A as before, so the check-out is found by
    // reading the stay when the button is pressed.
    list->Command5->click();
    EXPECT_EQ(messages.last().text, CheckedOutText);
    EXPECT_FALSE(windows().isOpen(pindahkamar::Name));

    // A stay without a key number, or gone: the window does not open.
    for (const char *sql : {"UPDATE tamu SET status = 'CI', nokey = '' WHERE notamu = ?",
                            "DELETE FROM tamu WHERE notamu = ?"}) {
        // The first statement also sets the status back to CI; otherwise the check-out notice
        // would come up in place of the refusal over the empty key.
        exec(QString::fromLatin1(sql), {A});
        messages.clear();
        list->Command5->click();
        ASSERT_EQ(messages.shown.size(), 1u) << sql;
        EXPECT_EQ(messages.last().text, NotOpened);
        EXPECT_FALSE(windows().isOpen(pindahkamar::Name));
    }

    // The window handed a stay that is no longer in house says so and closes.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = ?"), {B});
    messages.clear();
    // Shown directly with its hand-off, past the list's checks, so the window has to test the stay
    // itself.
    windows().show(pindahkamar::Name, handoffs::pindahkamarSetup{B});
    EXPECT_EQ(messages.last().text, CheckedOutText);
    settle();
    EXPECT_FALSE(windows().isOpen(pindahkamar::Name));

    // Without the right.
    windows().close(datatamu::Name);
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Right 18, counted from 1, is the one taken away; the rest stay granted.
    flag[18 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    list = testsupport::open<datatamu>();
    EXPECT_FALSE(list->Command5->isEnabled());
    // A disabled button would swallow the click, so the action is called directly to reach its own
    // check.
    list->OpenRoomTransfer();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "));
    EXPECT_FALSE(windows().isOpen(pindahkamar::Name));
}

} // namespace
