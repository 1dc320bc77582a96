// Add and Update of the reservation entry window: the refusals, the rows,
// the member file, the partner's allotment and the Booking List refresh.
#include "frontoffice/isireservasi.h"

#include "bookings.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/registration.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/textlengths.h"
#include "support/boundedboxes.h"
#include "support/examplerooms.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using frontoffice::daftarReservasi;
using frontoffice::isireservasi;
using platform::windows;

namespace {

// The fixture puts the database and the login in a known state, and the tests then drive the
// window through its widgets and read the tables back with SQL. A wrong save therefore shows even
// when the window looks right. Answers to message boxes are queued in messages before the click
// that raises them, and the texts shown are read from it afterwards.
class SaveReservationTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // One '1' per right lets the user do everything; the refusal test for Update later swaps
        // in a string of zeros.
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
        core::CreateUserCounters(db(), QStringLiteral("07"));
        // With the counter at 41 the first save takes 42, so its number ends in 0042, after the
        // user id 07. Tests compare the counter with 41 to prove that a refused save used up no
        // number.
        exec(QStringLiteral("UPDATE hitung SET RV = 41 WHERE user_id = '07'"));
        rooms::addExampleRooms(db());
        exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('FIT', 'INDIVIDUAL', 'Y')"));
        // Two partners are needed so that an update can move nights from one to the other. Both
        // start with nothing used, so a later allotuse is exactly what the saves put there.
        for (const char *kode : {"TRV01", "CMP01"})
            testsupport::insertPartner(db(), {.jenis = "Tr", .kode = QString::fromLatin1(kode),
                                              .nama = QStringLiteral("Partner ") + QString::fromLatin1(kode),
                                              .allotment = 50, .allotuse = 0, .Status = "Op", .tampil = "Y"});
    }
    void TearDown() override
    {
        // The login state is one shared instance that outlives the test, so the rights are emptied
        // here to keep them from leaking into the next one.
        core::LoginState::instance().setFlag(QString());
        HotelTest::TearDown();
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    // Gives the first column of the first row as text. No row and a NULL both come back as an
    // empty string, so a test that must tell them apart has to query the rows itself.
    QString scalar(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        const platform::Rows rows = platform::queryRows(db(), sql, values);
        return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
    }
    QString allotuse(const char *kode)
    {
        return scalar(QStringLiteral("SELECT allotuse FROM travel WHERE kode = ?"), {QString::fromLatin1(kode)});
    }
    QString counter() { return scalar(QStringLiteral("SELECT RV FROM hitung WHERE user_id = '07'")); }
    int count(const char *table)
    {
        // A table name cannot be bound as a value, so it is joined into the statement; callers
        // pass literals.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    // A new reservation with a guest, a partner and a segment filled in.
    isireservasi *filled(const char *nights, const char *roomCount)
    {
        isireservasi *w = isireservasi::openForNew();
        w->Text8->setText(QStringLiteral("Budi"));
        bookings::choosePartner(w, "TRV01", "Partner TRV01");
        bookings::chooseSegment(w, QStringLiteral("FIT"));
        w->Text22->setText(QStringLiteral("Bisnis"));
        // Nights and rooms are passed as text, not as numbers, so that a case can also enter
        // something like "-".
        w->Text4->setText(QString::fromLatin1(nights));
        w->Text5->setText(QString::fromLatin1(roomCount));
        return w;
    }
    // One room 101 for 3 nights, saved without a copy to the members.
    isireservasi *savedOneRoom()
    {
        isireservasi *w = filled("3", "1");
        bookings::chooseRoom(w, QStringLiteral("101"));
        // The click runs the whole save, including its question, before it returns. The answer
        // must therefore be queued first.
        messages.answerNo();
        w->Command1->click();
        // Dropping the texts of this save lets the caller compare the message list with its own
        // steps alone. The returned window is still open and now in its update state.
        messages.clear();
        return w;
    }
};

// The room, partner and segment boxes only show what was picked: a box
// cleared or padded meanwhile does not change what the save stores.
TEST_F(SaveReservationTest, TheSaveStoresThePickedRoomPartnerAndSegmentWhateverTheBoxesShow)
{
    isireservasi *w = filled("3", "1");
    bookings::chooseRoom(w, QStringLiteral("101"));
    // The picks were made above through the helpers; from here on only the texts change. One box
    // is emptied, one padded with spaces and one given a different room, so a save that read the
    // boxes would fail in a different way for each.
    w->Text27->clear();
    w->Text11->setText(QStringLiteral("  Partner TRV01  "));
    w->Text24->setText(QStringLiteral(" 205"));
    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Data Sudah disimpan"));
    // The key K101 is not set by the test: it comes along with room 101. Joining the columns also
    // catches a NULL, because in SQL one NULL makes the whole joined text NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar || '/' || nokey || '/' || namatravel || '/' || segmen FROM reservasi")),
              QStringLiteral("101/K101/Partner TRV01/FIT"));
}

TEST_F(SaveReservationTest, ThreeRoomsMakeThreeNumberedRowsCountTheNightsAndCopyTheGuest)
{
    // Starting from 10 shows that the save adds to the used nights and does not overwrite them: 10
    // + 3 rooms x 2 nights = 16.
    exec(QStringLiteral("UPDATE travel SET allotuse = 10 WHERE kode = 'TRV01'"));
    auto *list = testsupport::open<daftarReservasi>();
    // The list is put on Option6 first, so that finding Option7 checked at the end proves the save
    // switched it.
    list->Option6->click();
    isireservasi *w = filled("2", "3");
    w->Text15->setText(QStringLiteral("ABC"));
    // The two answers are used in the order the questions come: first the one about several rooms,
    // then the one about copying the guest to the members.
    messages.answerYes();
    messages.answerYes();
    w->Command1->click();

    // The whole list is compared, so a missing, extra or reordered message fails as well as a
    // wrong text.
    EXPECT_EQ(messages.texts(), (QStringList{"Anda ingin me Reservasi kan lebih dari 1 kamar?",
                                             "Anda ingin meng Copy data ini ke dalam daftar MEMBER ?",
                                             " data sudah di copy...", "Data Sudah disimpan"}));
    const platform::Rows rows = platform::queryRows(
        db(), QStringLiteral("SELECT norsv, nokamar, nokey, lama, Grup, NoMember, Status_CI FROM reservasi ORDER BY ID"));
    ASSERT_EQ(rows.count(), 3);
    // Each room gets its own row and its own number, counted on from 41: 42, 43 and 44. ORDER BY
    // ID gives the rows in the order they were added.
    const char *numbers[] = {"RV0324070042", "RV0324070043", "RV0324070044"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.value(i, 0).toString(), QString::fromLatin1(numbers[i]));
        // Both columns hold "-", which joins to "--": a booking of several rooms is stored without
        // a room or key.
        EXPECT_EQ(rows.value(i, 1).toString() + rows.value(i, 2).toString(), QStringLiteral("--"));
        EXPECT_EQ(rows.value(i, 3).toInt(), 2);
        EXPECT_EQ(rows.value(i, 4).toString(), QStringLiteral("ABC"));
        // The reservation keeps "-" as its member number although the same save copies the guest
        // to the member file.
        EXPECT_EQ(rows.value(i, 5).toString(), QStringLiteral("-"));
        EXPECT_EQ(rows.value(i, 6).toString(), QStringLiteral("N"));
    }
    EXPECT_EQ(allotuse("TRV01"), QStringLiteral("16"));
    // The status goes from Op to Cl with 16 of 50 nights used, so it does not wait for the
    // allotment to be full.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM travel WHERE kode = 'TRV01'")), QStringLiteral("Cl"));
    // The counter holds the last number used, not the next one to give out.
    EXPECT_EQ(counter(), QStringLiteral("44"));
    const platform::Rows member = platform::queryRows(
        db(), QStringLiteral("SELECT nomor, id, jumlahci, tlos, tanggalci, tanggalreg, identitas, kelamin FROM member"));
    ASSERT_EQ(member.count(), 1);
    // The new member's number and id are the same value.
    EXPECT_EQ(member.value(0, 0).toString(), member.value(0, 1).toString());
    // Three rooms still make one member with one visit and 2 nights. The nights are not multiplied
    // by the rooms here, unlike in the partner's allotment.
    EXPECT_EQ(member.value(0, 2).toInt(), 1);
    EXPECT_EQ(member.value(0, 3).toDouble(), 2.0);
    EXPECT_EQ(member.value(0, 4).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(member.value(0, 5).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(member.value(0, 6).toInt(), 0);
    EXPECT_EQ(member.value(0, 7).toInt(), 0);

    EXPECT_EQ(testsupport::find<isireservasi>(), nullptr) << "several rooms close the window";
    EXPECT_TRUE(list->Option7->isChecked());
    // The list was opened before anything was saved, so the three rows can only be there because
    // the save refreshed it.
    EXPECT_EQ(list->FlexGrid1->rowCount(), 3);
}

// Follows one reservation through its life in a single window: added, lengthened, moved to another
// partner and cancelled. Each step builds on the row and the allotment that the step before left
// behind.
TEST_F(SaveReservationTest, OneRoomStaysOpenForUpdateAndUpdateMovesTheAllotment)
{
    isireservasi *w = savedOneRoom();
    const platform::Rows row =
        platform::queryRows(db(), QStringLiteral("SELECT norsv, nokamar, nokey FROM reservasi"));
    ASSERT_EQ(row.count(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), QStringLiteral("RV0324070042"));
    EXPECT_EQ(row.value(0, 1).toString(), QStringLiteral("101"));
    EXPECT_EQ(row.value(0, 2).toString(), QStringLiteral("K101"));
    // 1 room x 3 nights = 3.
    EXPECT_EQ(allotuse("TRV01"), QStringLiteral("3"));
    EXPECT_EQ(count("member"), 0);
    // After the save the window changes from Add to Update. If Add stayed enabled, a second click
    // could store the same reservation twice.
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command3->isHidden());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_TRUE(w->CmdCI->isEnabled());
    EXPECT_TRUE(w->Frame7->isEnabled());
    // This box shows the number just saved, while TxtNomor already shows the one that would come
    // next.
    EXPECT_EQ(w->txtRevSblm->text(), QStringLiteral("RV0324070042"));
    EXPECT_EQ(w->TxtNomor->text(), QStringLiteral("RV0324070043"));

    // The hidden boxes only show the window's state: cleared or holding
    // another number, Update still rewrites the saved reservation.
    w->txtRevSblm->setText(QStringLiteral(" RV0324070043 "));
    for (QLineEdit *box : {w->Text7, w->Text12, w->Text26, w->Text1, w->Text2, w->Text3})
        box->clear();
    w->Text4->setText(QStringLiteral("5"));
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ..."});
    // An update replaces the nights counted before: 3 - 3 + 5 = 5. Adding without taking the old
    // nights off would give 8.
    EXPECT_EQ(allotuse("TRV01"), QStringLiteral("5"));

    bookings::choosePartner(w, "CMP01");
    w->Command3->click();
    // Changing the partner gives all 5 nights back to the old one and charges them to the new one,
    // so the total over both stays right.
    EXPECT_EQ(allotuse("TRV01"), QStringLiteral("0"));
    EXPECT_EQ(allotuse("CMP01"), QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT lama || idtravel FROM reservasi")), QStringLiteral("5CMP01"));

    // Emptying the log here means the single row expected below can only come from the cancelling
    // update.
    exec(QStringLiteral("DELETE FROM LogActivity_temp"));
    messages.clear();
    w->Combo1->setCurrentText(QStringLiteral("Cancel"));
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ..."});
    // Cancelling sets the room to "-" but leaves the key K101 in the row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar || '/' || nokey || '/' || Status FROM reservasi")),
              QStringLiteral("-/K101/Cancel"));
    const platform::Rows log =
        platform::queryRows(db(), QStringLiteral("SELECT modul, submodul, keterangan FROM LogActivity_temp"));
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.value(0, 0).toString(), QStringLiteral("Reservasi"));
    EXPECT_EQ(log.value(0, 1).toString(), QStringLiteral("Update Data"));
    // The entry names the reservation that was really rewritten, 0042, although the box was given
    // 0043 above.
    EXPECT_EQ(log.value(0, 2).toString(), QStringLiteral("Rsv No : RV0324070042 Nama : Budi"));
    EXPECT_TRUE(w->isVisible());
}

// Each case fills the window correctly except for one thing, so the message shows which check
// refused it. A refusal must leave the table, the counter and the Add button as they were.
TEST_F(SaveReservationTest, RefusalsStoreNothingAndRaiseNoCounter)
{
    // "-" is what the window uses for a field not filled in. A case with no answers expects no
    // question; the two that have one show that the question about several rooms is asked before
    // the group name is checked.
    const struct {
        const char *name, *nights, *rooms, *room, *group, *segment;
        std::vector<platform::MsgAnswer> answers;
        QStringList texts;
    } cases[] = {
        {"no rooms", "2", "0", "-", "-", "FIT", {}, {" lengkapi data kamar dan lama menginap..."}},
        {"two rooms with a room", "2", "2", "101", "G", "FIT", {},
         {"Nomor kamar tidak bisa dipilih karena pemesanan kamar lebih dari 1"}},
        {"two rooms answered No", "2", "2", "-", "G", "FIT", {platform::MsgAnswer::No},
         {"Anda ingin me Reservasi kan lebih dari 1 kamar?"}},
        {"two rooms without a group", "2", "2", "-", "-", "FIT", {platform::MsgAnswer::Yes},
         {"Anda ingin me Reservasi kan lebih dari 1 kamar?", " Nama Group harus diisi ... "}},
        {"no segment", "2", "1", "-", "-", "-", {}, {" lengkapi data Segmen terlebih dahulu..."}},
        {"nights no number", "-", "1", "-", "-", "FIT", {}, {" lengkapi data kamar dan lama menginap..."}},
    };
    for (const auto &c : cases) {
        isireservasi *w = filled(c.nights, c.rooms);
        bookings::chooseRoom(w, QString::fromLatin1(c.room));
        w->Text15->setText(QString::fromLatin1(c.group));
        // This replaces the FIT segment that filled() chose, which is how the case without a
        // segment comes about.
        bookings::chooseSegment(w, QString::fromLatin1(c.segment));
        // Cleared just before the click, so that nothing shown while the window was being filled
        // counts as an answer of the save.
        messages.clear();
        for (auto a : c.answers)
            messages.answer(a);
        w->Command1->click();
        EXPECT_EQ(messages.texts(), c.texts) << c.name;
        EXPECT_EQ(count("reservasi"), 0) << c.name;
        // A refused save that had already taken a number would leave a gap in the numbering.
        EXPECT_EQ(counter(), QStringLiteral("41")) << c.name;
        EXPECT_TRUE(w->Command1->isEnabled()) << c.name;
    }
    isireservasi *w = filled("2", "1");
    // A guest name of "-" counts as not filled in, just like the other fields.
    w->Text8->setText(QStringLiteral("-"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" lengkapi data terlebih dahulu..."});
}

TEST_F(SaveReservationTest, APartnerGoneBeforeAddStoresNothingAndTouchesNoMember)
{
    exec(QStringLiteral("INSERT INTO member (nomor, nama, jumlahci, tlos, lama) VALUES ('M1', 'Budi', 4, 9, 1)"));
    isireservasi *w = filled("2", "1");
    bookings::chooseMember(w, "M1");
    // The partner is deleted after it was picked, so the window still holds TRV01 and only a check
    // during the save can notice.
    exec(QStringLiteral("DELETE FROM travel WHERE kode = 'TRV01'"));
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Travel TRV01 sudah tidak ada, data tidak disimpan ... "});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(count("reservasi"), 0);
    EXPECT_EQ(counter(), QStringLiteral("41"));
    // The visit and its nights must not be counted when the reservation is refused: still 4 visits
    // and 9 nights. The nights come back as a decimal number, hence 9.0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT jumlahci || '/' || tlos FROM member")), QStringLiteral("4/9.0"));
    EXPECT_TRUE(w->Command1->isEnabled());
    // What the clerk typed stays in the window, so another partner can be picked without starting
    // over.
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Budi"));
}

TEST_F(SaveReservationTest, AMemberOnFileCountsTheVisitAndAnUnknownNumberIsRefused)
{
    exec(QStringLiteral("INSERT INTO member (nomor, nama, jumlahci, tlos, lama) VALUES ('M1', 'Budi', 4, 9, 1)"));
    isireservasi *w = filled("3", "1");
    w->DTPicker2->setDate(QDate(2024, 3, 20));
    // The nights are entered again after the arrival date is changed, so that the save works with
    // 3 whatever the date did to the box.
    w->Text4->setText(QStringLiteral("3"));
    bookings::chooseMember(w, "M1");
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"}) << "no copy question with a member number";
    // Visits and nights are added up, 4 + 1 = 5 and 9 + 3 = 12, while lama is replaced by the 3 of
    // this stay. The date is the arrival picked above, not the day of saving, and kawin takes the
    // text entered in Text22.
    EXPECT_EQ(scalar(QStringLiteral("SELECT jumlahci || '/' || tlos || '/' || lama || '/' || tanggalci || '/' || kawin "
                                    "FROM member")),
              QStringLiteral("5/12.0/3/2024-03-20/Bisnis"));

    // A number no member has (deleted meanwhile) stores nothing.
    w = filled("2", "1");
    bookings::chooseMember(w, "M9");
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Member M9 sudah tidak ada, data tidak disimpan ... "});
    // The one reservation, the counter at 42 and the 5 visits all come from the first half of the
    // test; the refused save adds nothing to them.
    EXPECT_EQ(count("reservasi"), 1);
    EXPECT_EQ(counter(), QStringLiteral("42"));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_EQ(count("member"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT jumlahci FROM member")), QStringLiteral("5"));
}

TEST_F(SaveReservationTest, UpdateRefusesACheckedInRowAndAUserWithoutTheRight)
{
    isireservasi *w = savedOneRoom();
    // The row is changed behind the open window, which was filled while it still said N. Update
    // must therefore look at the stored row when it is clicked.
    exec(QStringLiteral("UPDATE reservasi SET Status_CI = 'Y'"));
    w->Text4->setText(QStringLiteral("5"));
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Maaf, Tidak bisa di edit "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status_CI || lama FROM reservasi")), QStringLiteral("Y3"));
    EXPECT_EQ(allotuse("TRV01"), QStringLiteral("3"));

    // The row is made editable again so that the missing right is the only reason left for the
    // refusal. Both cases show the same text.
    exec(QStringLiteral("UPDATE reservasi SET Status_CI = 'N'"));
    core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('0')));
    messages.clear();
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Maaf, Tidak bisa di edit "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT lama FROM reservasi")), QStringLiteral("3"));
}

} // namespace

namespace {

// The guest's name, address and city boxes take as much as every print
// holds whole; a reservation stored longer before shows and saves whole.
TEST_F(SaveReservationTest, NameAddressAndCityTakeWhatThePrintsHoldAndKeepWhatIsStoredLonger)
{
    isireservasi *w = savedOneRoom();
    // Typing is tried as well as reading the limit, because a limit that is set but not kept would
    // pass the first check alone. Text19, the place of birth, shares the length of a city.
    for (const auto &[box, length] : {std::pair{w->Text8, records::PersonNameLength},
                                      std::pair{w->Text9, records::AddressLength},
                                      std::pair{w->Text10, records::CityLength},
                                      std::pair{w->Text17, records::EmailLength},
                                      std::pair{w->Text19, records::CityLength},
                                      std::pair{w->Text25, records::NationalityLength},
                                      std::pair{w->Text15, records::CompanyNameLength},
                                      std::pair{w->Text16, records::NoteLength}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->maxLength(), length);
        testsupport::expectTypingKeeps(box, length);
    }

    const QString name = QStringLiteral("RADEN MAS MUHAMMAD WIBOWO SANTOSO HADIKUSUMO PUTRA");
    const QString address = QStringLiteral("JL. JENDERAL GATOT SUBROTO KAVLING 52 MERDEKA RAYA BANDUNG UTARA");
    const QString city = QStringLiteral("KOTA ADMINISTRASI JAKARTA SELATAN");
    // If a length constant grows past these samples, the test stops here; otherwise it would go on
    // to pass without storing anything longer than the limit.
    ASSERT_GT(name.size(), records::PersonNameLength);
    ASSERT_GT(address.size(), records::AddressLength);
    ASSERT_GT(city.size(), records::CityLength);
    const QString email = QStringLiteral("raden.mas.muhammad.wibowo.santoso@hadikusumo-putra.co.id");
    const QString group = QStringLiteral("KELUARGA BESAR RADEN MAS MUHAMMAD WIBOWO SANTOSO");
    const QString nationality = QStringLiteral("SAINT HELENA, ASCENSION AND TRISTAN DA CUNHA RAYA");
    const QString note = testsupport::noteStoredLonger();
    ASSERT_GT(email.size(), records::EmailLength);
    ASSERT_GT(group.size(), records::CompanyNameLength);
    ASSERT_GT(nationality.size(), records::NationalityLength);
    ASSERT_GT(note.size(), records::NoteLength);
    // No WHERE is needed, as savedOneRoom() left exactly one reservation. Writing by SQL goes
    // round the limits of the boxes.
    exec(QStringLiteral("UPDATE reservasi SET nama = ?, alamat = ?, kota = ?, email = ?, Grup = ?, tmplahir = ?, "
                        "nationality = ?, catatan = ?"),
         {name, address, city, email, group, city, nationality, note});
    const QString norsv = scalar(QStringLiteral("SELECT norsv FROM reservasi"));
    // A QLineEdit cuts a text set on it down to its maximum length, so the window has to make room
    // for a longer stored value before showing it.
    w = isireservasi::openForEdit(norsv, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Text8->text(), name);
    EXPECT_EQ(w->Text9->text(), address);
    EXPECT_EQ(w->Text10->text(), city);
    EXPECT_EQ(w->Text17->text(), email);
    EXPECT_EQ(w->Text15->text(), group);
    EXPECT_EQ(w->Text19->text(), city);
    EXPECT_EQ(w->Text25->text(), nationality);
    EXPECT_EQ(w->Text16->text(), note);
    messages.clear();
    // Nothing is edited before this update. A clerk who opens an old reservation and saves it must
    // not shorten it by doing so.
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ..."});
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama || '|' || alamat || '|' || kota FROM reservasi")),
              name + QLatin1Char('|') + address + QLatin1Char('|') + city);
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT email || '|' || Grup || '|' || tmplahir || '|' || nationality || '|' || catatan FROM reservasi")),
              QStringList({email, group, city, nationality, note}).join(QLatin1Char('|')));

    // A clerk's note of several clauses is kept as written.
    w = isireservasi::openForEdit(norsv, false);
    ASSERT_NE(w, nullptr);
    // The window was opened afresh, so the note typed here replaces the longer one stored above.
    testsupport::typeNote(w->Text16);
    messages.clear();
    w->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ..."});
    EXPECT_EQ(scalar(QStringLiteral("SELECT catatan FROM reservasi")), testsupport::VipNote);
}

} // namespace
