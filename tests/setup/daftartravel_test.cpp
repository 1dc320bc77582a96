// The partner list daftartravel with its entry isitravel, and the list as
// the partner picker of the reservation entry.
#include "roomsetup.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "handoffs/dpelanggan2.h"
#include "handoffs/pospendapatan.h"
#include "setup/Dpelanggan2.h"
#include "setup/daftartravel.h"
#include "setup/pospendapatan.h"
#include "setup/isitravel.h"
#include "platform/dates.h"
#include "support/boundedboxes.h"
#include "support/rows.h"

#include <QDateEdit>
#include <QLabel>

#include <QPlainTextEdit>
#include <QRadioButton>

using namespace setup;
using namespace roomsetup;

namespace {

// The reservation entry: the partner's code and name, then the focus on.
class PartnerCaller : public Caller {
public:
    // The two boxes that a pick fills start at "-", and Text8 starts blank. A pick that never
    // arrived would therefore leave "-" behind and fail the comparisons in the tests.
    PartnerCaller()
    {
        Text7 = box(this, "Text7", "-");
        Text11 = box(this, "Text11", "-");
        Text8 = box(this, "Text8", "");
        // Runs when the list hands over the chosen partner. The focus moves to Text8 last, and the
        // tests read it back to see that the caller has finished taking the answer.
        onHandoff<handoffs::daftartravelChosen>([this](const handoffs::daftartravelChosen &c) {
            Text7->setText(c.kode);
            Text11->setText(c.nama);
            Text8->setFocus();
        });
    }
    QLineEdit *Text7, *Text11, *Text8;
};

// Adds a caller window to the sample hotel, so the list can be tried both from the menu and as a
// picker. The customer picker tests further down build on the same fixture.
class PartnerListTest : public SampleHotelWithRights {
protected:
    void SetUp() override
    {
        SampleHotelWithRights::SetUp();
        // The caller is registered under the name that PickFor carries in the tests below. The
        // list knows its caller by that name alone, so the two spellings must stay the same.
        windows().add(QStringLiteral("isireservasi"), [] { return new PartnerCaller; }, platform::Placement::OnTop);
    }
    daftartravel *list() { return find<daftartravel>(daftartravel::Name); }
    // Looks the entry up anew at each call. A test that closes the entry and opens it again must
    // call this again, because the earlier pointer belongs to the closed window.
    isitravel *entry() { return find<isitravel>(isitravel::Name); }
};

// Takes the list through its three ways of use in one run: opened plainly, shown from the menu,
// and shown as a picker for the reservation entry. The picker part is done twice, once with the
// button and once with the Return key.
TEST_F(PartnerListTest, TheListSearchesEveryPartnerAndPicksForItsCaller)
{
    // A partner with tampil N is left out of the opening list but is still found by a search. Its
    // name holds a real percent sign, which gives the "%" search below exactly one match.
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "HID", .nama = "HIDDEN 100%", .tampil = "N"});
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Contract Rate List"));
    // HID is missing here because of its tampil N. The parentheses around the braced list are
    // needed: without them the macro would split its arguments at the commas inside the braces.
    EXPECT_EQ(column(l->FlexGrid, 2), (QStringList{"CMP01", "PBLS", "TRV01"}));
    EXPECT_EQ(headings(l->FlexGrid).mid(0, 4), (QStringList{"", "Type", "Id", "Name"}));
    EXPECT_EQ(headings(l->FlexGrid).mid(12, 2), (QStringList{"Allotment", "Used"}));
    // A width of 0 hides a column while its data stays in the grid. Type, Id and Name are the
    // three that show; Allotment and Used, at 12 and 13, have headings but no width.
    expectWidths(l->FlexGrid, {0, 900, 2500, 6350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(l->Command8->isVisible()) << "Reset shows in every mode";

    // "tour" finds a name written in capitals, so case does not matter. "%" must be taken as a
    // plain character: as a wildcard it would bring back all four partners instead of HID alone.
    const struct {
        const char *text;
        QStringList codes;
    } searches[] = {{"tour", {"TRV01"}}, {"%", {"HID"}}, {"hidden", {"HID"}}};
    for (const auto &s : searches) {
        l->Text1->setText(QString::fromLatin1(s.text));
        l->Command6->click();
        EXPECT_EQ(column(l->FlexGrid, 2), s.codes) << s.text;
    }
    messages.clear();
    // A search without a hit reports it and leaves the previous rows standing, here HID from the
    // last search of the loop. The text is left selected so that the next typing replaces it.
    l->Text1->setText(QStringLiteral("zzz"));
    QTest::keyClick(l->Text1, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{"Data Tidak Ditemukan!"});
    EXPECT_EQ(column(l->FlexGrid, 2), QStringList{"HID"});
    EXPECT_EQ(l->Text1->selectedText(), QStringLiteral("zzz"));

    // From the menu a double-click hands nothing; Reset shows.
    windows().show(daftartravel::Name, handoffs::daftartravelSetup{true});
    EXPECT_TRUE(l->Command8->isVisible());
    // With no caller waiting there is nobody to hand a partner to, so choosing a row must leave
    // the list open instead of closing it as a pick does.
    l->pressSelect();
    EXPECT_TRUE(l->isVisible());

    auto *caller = open<PartnerCaller>(QStringLiteral("isireservasi"));
    // Closing and reopening drops the rows of the last search. Otherwise the grid would still hold
    // HID alone, and the pick without a chosen row would not give CMP01.
    windows().close(daftartravel::Name);
    l = open<daftartravel>(daftartravel::Name);
    // PickFor turns the open list into a picker and names the window that gets the answer.
    // Command5 then shows and Command7 goes.
    windows().show(daftartravel::Name, platform::PickFor{QStringLiteral("isireservasi")});
    EXPECT_TRUE(l->Command5->isVisible());
    // isHidden() tells that the button itself was hidden. A negated isVisible() would also hold
    // for a button whose window is merely not on screen.
    EXPECT_TRUE(l->Command7->isHidden());
    EXPECT_FALSE(l->Command7->isEnabled() && l->Command7->isVisible());
    l->Command5->click(); // without a click on a row: the first partner
    // A pick both hands the partner over and closes the list, so l must not be used after this
    // point until the list is opened again.
    EXPECT_FALSE(windows().isOpen(daftartravel::Name));
    EXPECT_EQ(caller->Text7->text(), QStringLiteral("CMP01"));
    EXPECT_EQ(caller->Text11->text(), QStringLiteral("PT BANK SEJAHTERA"));
    // Asked of the window, focusWidget() gives the child that last took the focus, even when the
    // window is not the active one. The check therefore does not depend on which window the
    // desktop has activated.
    EXPECT_EQ(caller->focusWidget(), caller->Text8);

    l = open<daftartravel>(daftartravel::Name);
    windows().show(daftartravel::Name, platform::PickFor{QStringLiteral("isireservasi")});
    l->Text1->setText(QStringLiteral("tour"));
    l->Command6->click();
    // Return in the grid picks the current row, the same way Command5 does. The search has left
    // TRV01 as the one row, so that is the partner handed over.
    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(caller->Text7->text(), QStringLiteral("TRV01"));
    EXPECT_EQ(caller->Text11->text(), QStringLiteral("PT NUSANTARA TOUR & TRAVEL"));
}

// Deletes the three partners one after another, each with a different outcome. The row numbers
// rely on the order CMP01, PBLS, TRV01 and on what the steps before have removed, so the steps
// cannot be reordered.
TEST_F(PartnerListTest, DeleteAsksAndTakesTheContractRatesOrRefusesAUsedPartner)
{
    // Status Cl is what makes CMP01 undeletable here. The last step sets it to Op, and then the
    // same partner goes.
    exec(QStringLiteral("UPDATE travel SET Status = 'Cl' WHERE kode = 'CMP01'"));
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    // Counted before the delete, so that the later check compares with what the sample really
    // holds and not with a fixed number.
    const int publish = count(QStringLiteral("pos WHERE travel = 'PBLS'"));

    l->FlexGrid->goToRow(0); // CMP01
    // The answer has to be lined up before the click, because the question is asked while click()
    // is still running.
    messages.answerYes();
    l->Command4->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Anda yakin ingin menghapus data ini beserta contract rate nya?",
                                             " Data sudah pernah di pakai, tidak bisa di hapus ... :"}));
    // The refusal must come before anything is removed. If the rates went first, the partner would
    // stay but its three contract rates would be lost.
    EXPECT_EQ(count(QStringLiteral("pos WHERE travel = 'CMP01'")), 3);

    messages.clear();
    l->FlexGrid->goToRow(2); // TRV01
    messages.answerYes();
    l->Command4->click();
    // For an ordinary partner the posting codes of its contract go along with it, which is what
    // the question announces.
    EXPECT_EQ(count(QStringLiteral("pos WHERE kode IN ('TASTD', 'TASUP', 'TADLX')")), 0);
    EXPECT_EQ(column(l->FlexGrid, 2), (QStringList{"CMP01", "PBLS"}));

    l->FlexGrid->goToRow(1); // PBLS: the partner alone
    messages.answerYes();
    l->Command4->click();
    // PBLS is the exception: its row in travel goes, but the codes that name it in pos stay, as
    // many as were counted at the start.
    EXPECT_EQ(count(QStringLiteral("pos WHERE travel = 'PBLS'")), publish);
    EXPECT_EQ(count(QStringLiteral("pos WHERE kode = 'ADPS'")), 1);

    exec(QStringLiteral("UPDATE travel SET Status = 'Op'"));
    // The status was changed straight in the table, past the open list, so the list is filled
    // again before a row is chosen.
    l->isi_data();
    messages.clear();
    l->FlexGrid->goToRow(0);
    messages.answerYes();
    l->Command4->click();
    // Removing the last partner makes the list reload to nothing, and it says so. The confirmation
    // question comes earlier in the same click, hence the look at the last message only.
    EXPECT_EQ(messages.last().text, QStringLiteral("Tidak ada data ! "));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
}

TEST_F(PartnerListTest, ResetNeedsNoRightButAddEditDeleteDo)
{
    // Gives the reset something to clear. With counters already at 0 the final check would pass
    // even if the button did nothing.
    exec(QStringLiteral("UPDATE travel SET allotuse = 9"));
    // A string of RightCount zeros takes away all rights at once. It is set before the list opens,
    // so the list opens for a user without any.
    core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('0')));
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    windows().show(daftartravel::Name, handoffs::daftartravelSetup{true});
    for (QPushButton *b : {l->Command1, l->Command3, l->Command4})
        EXPECT_TRUE(b->isHidden());
    // click() also reaches an enabled button that is hidden, so hiding alone would not keep the
    // delete from running. An empty message list shows that not even the question was put.
    l->Command4->click(); // refused where it runs: no question
    EXPECT_TRUE(messages.texts().isEmpty());
    messages.clear();
    messages.answerYes();
    l->Command8->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Anda yakin ingin me-Reset (mengkosongkan) allotment terpakai ?",
                                             " Reset Selesai... "}));
    // The count has no partner in its condition, so the reset must have cleared the counter of the
    // whole table and not just that of the current row.
    EXPECT_EQ(count(QStringLiteral("travel WHERE allotuse <> 0")), 0);
}

// Follows the entry through a refused save, a save answered with No, a duplicate code, a save
// answered with Yes, and an edit. The steps share one entry and its boxes, so what one step leaves
// in them is the starting point of the next.
TEST_F(PartnerListTest, TheEntryAddsAPartnerForThePickedCustomerAndEditKeepsTheCounters)
{
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    l->Command1->click();
    isitravel *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text15->text(), platform::shortDateText(platform::Clock::today()));
    // Contract rates hang on a stored partner, so their button stays off on a new entry until a
    // save has gone through.
    EXPECT_FALSE(e->Command5->isEnabled());
    EXPECT_TRUE(e->Text12->isHidden());

    // A code by itself is not enough: the save stops with a request to fill in the data.
    e->Text1->setText(QStringLiteral("TRV02"));
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Isi Data terlebih dahulu ... "});

    // Delivers the picker's answer directly, without opening the picker. The four values are the
    // customer's code and name, then the number and name of its account.
    windows().deliver(isitravel::Name, handoffs::Dpelanggan2Chosen{"C003", "CV MITRA ABADI", "1121", "PIUTANG USAHA"});
    // The customer's boxes only show the picker's answer: padded or
    // cleared, the partner saves what was picked.
    e->Text5->setText(QStringLiteral(" C003 "));
    e->Text14->clear();
    e->Option3->setChecked(true);
    e->Text2->setText(QStringLiteral("General"));
    e->DTPicker1->setDate(QDate(2031, 5, 1));
    messages.clear();
    // The save shows two messages, and the second is a question. No means that the clerk goes on
    // with another partner, so boxes are reset below.
    messages.answerNo();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Data Sudah disimpan",
                                             "Apakah ingin melanjutkan mengisi Contract Rate nya?"}));
    // Joining the columns checks them in one go: Um, Op, Y, C003, CV MITRA ABADI, 1121,
    // 2031-05-01, then 0 and 0 for the two counters. A null in one of them would make the whole
    // text null and fail the check.
    EXPECT_EQ(scalar(QStringLiteral("SELECT jenis || Status || tampil || kodepel || namapel || noperkiraan || berlaku"
                                    " || allotuse || nytd FROM travel WHERE kode = 'TRV02'")),
              QStringLiteral("UmOpYC003CV MITRA ABADI11212031-05-0100"));
    // After No the code and the customer's code are back at "-" and Text11 at "0", but the
    // customer's name and the chosen option stay as they were. The reset is a partial one.
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text5->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text11->text(), QStringLiteral("0"));
    EXPECT_EQ(e->Text6->text(), QStringLiteral("CV MITRA ABADI"));
    EXPECT_TRUE(e->Option3->isChecked());
    // The list behind the entry already shows TRV02, though the test never reloaded it: the save
    // refreshes it.
    EXPECT_EQ(column(l->FlexGrid, 2), (QStringList{"CMP01", "PBLS", "TRV01", "TRV02"}));

    // The same code again is refused by the key.
    e->Text1->setText(QStringLiteral("TRV02"));
    // The reset after the first save took the customer away, so it is handed over again before the
    // next save is tried.
    windows().deliver(isitravel::Name, handoffs::Dpelanggan2Chosen{"C003", "CV MITRA ABADI", "1121", "PIUTANG USAHA"});
    messages.clear();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Penyimpanan Gagal!"});
    // The stored partner must be neither doubled nor replaced by the second attempt.
    EXPECT_EQ(count(QStringLiteral("travel WHERE kode = 'TRV02'")), 1);

    // Yes keeps the boxes: "Contract rate" opens the new partner's contract list.
    e->Text1->setText(QStringLiteral("TRV03"));
    // No customer is delivered this time: the one handed over before the refused save is still
    // held, since a failed save does not reset the entry.
    e->Text2->setText(QStringLiteral("General"));
    messages.clear();
    messages.answerYes();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Data Sudah disimpan",
                                             "Apakah ingin melanjutkan mengisi Contract Rate nya?"}));
    // An assertion that stops the test, because click() on a disabled button does nothing and the
    // rates window would then be missing.
    ASSERT_TRUE(e->Command5->isEnabled());
    e->Command5->click();
    auto *rates = find<pospendapatan>(pospendapatan::Name);
    ASSERT_NE(rates, nullptr);
    EXPECT_TRUE(rates->isVisible());
    // The rates window is told which partner it works for; the labels carry the code and name that
    // were just saved.
    EXPECT_EQ(rates->Label5->text(), QStringLiteral("TRV03"));
    EXPECT_EQ(rates->Label6->text(), QStringLiteral("General"));
    windows().close(pospendapatan::Name);
    windows().close(isitravel::Name);

    // Sets counters and a status that differ from those of a new partner, before the entry loads
    // the row. If the update wrote such starting values back, the check on 4, Cl and 700 would
    // show it.
    exec(QStringLiteral("UPDATE travel SET allotuse = 4, Status = 'Cl', ytd = 700 WHERE kode = 'CMP01'"));
    l->FlexGrid->goToRow(0);
    l->Command3->click();
    e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Option2->isChecked());
    EXPECT_TRUE(e->Text12->isVisible());
    EXPECT_TRUE(e->Command5->isEnabled());
    // The code identifies the row that the update writes to, so it cannot be changed during an
    // edit.
    EXPECT_TRUE(e->Text1->isReadOnly());
    e->Text2->setText(QStringLiteral("PT BANK SEJAHTERA TBK"));
    // A clerk's note of several clauses is kept as written.
    testsupport::typeNote(e->Text16);
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" data sudah di update ... "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT catatan FROM travel WHERE kode = 'CMP01'")), testsupport::VipNote);
    // Reads as the new name, then 4, Cl and 700. The name changed and the rest is as it was set
    // before the edit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama || allotuse || Status || ytd FROM travel WHERE kode = 'CMP01'")),
              QStringLiteral("PT BANK SEJAHTERA TBK4Cl700"));
    // A stored update closes the entry. The next test shows the opposite, where a failed one
    // leaves it open with the clerk's input.
    EXPECT_FALSE(windows().isOpen(isitravel::Name));
}

// Tries two ways for an update to fail, a value that cannot be stored and a row that has gone. The
// messages differ, but in both cases the entry stays open.
TEST_F(PartnerListTest, AnUpdateThatCannotBeStoredSaysSoAndKeepsTheWindow)
{
    daftartravel *l = open<daftartravel>(daftartravel::Name);
    l->FlexGrid->goToRow(0);
    l->Command3->click();
    isitravel *e = entry();
    ASSERT_NE(e, nullptr);
    // "-" in Text11 is what makes the update fail. The changed name goes along to show that
    // nothing of a failed update is kept.
    e->Text11->setText(QStringLiteral("-"));
    e->Text2->setText(QStringLiteral("CHANGED"));
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{"Proses update data tidak berhasil!"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(windows().isOpen(isitravel::Name));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama FROM travel WHERE kode = 'CMP01'")),
              QStringLiteral("PT BANK SEJAHTERA"));

    // Puts a storable value back first, so that the missing row is the one reason left for the
    // second failure.
    e->Text11->setText(QStringLiteral("2"));
    // An update that finds no row is no error to the database, so the entry has to notice by
    // itself that nothing was written and must not report success.
    exec(QStringLiteral("DELETE FROM travel WHERE kode = 'CMP01'"));
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{" Travel CMP01 sudah tidak ada, data tidak disimpan ... "});
    EXPECT_TRUE(windows().isOpen(isitravel::Name));
    // The update must not bring the deleted partner back as a new row.
    EXPECT_EQ(count(QStringLiteral("travel WHERE kode = 'CMP01'")), 0);
}

// The accounting-customer picker, opened from the partner entry.
class CustomerPickerTest : public PartnerListTest {
protected:
    void SetUp() override
    {
        PartnerListTest::SetUp();
        open<daftartravel>(daftartravel::Name)->Command1->click();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use entry()
        // at once without checking it.
        ASSERT_NE(entry(), nullptr);
    }
    // Opens the picker through the entry's own button, so that its answer goes back to the entry.
    // The result can be null if no window came up.
    Dpelanggan2 *openPicker()
    {
        entry()->Command4->click();
        return find<Dpelanggan2>(Dpelanggan2::Name);
    }
};

TEST_F(CustomerPickerTest, ListsTheActiveCustomersAndSelectHandsTheFirstUntouched)
{
    Dpelanggan2 *p = openPicker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(p->Label1->text(), QStringLiteral("Travel Agent List"));
    EXPECT_EQ(column(p->FlexGrid, 1), (QStringList{"C001", "C002", "C003"})) << "C004 is not active";
    EXPECT_EQ(headings(p->FlexGrid).mid(1, 2), (QStringList{"Kode", "Nama Pelanggan"}));
    expectWidths(p->FlexGrid, {0, 1200, 4180});
    EXPECT_TRUE(p->cmdPilih->isVisible());
    // The search button stays off while the search box is empty.
    EXPECT_FALSE(p->Command3->isEnabled());

    // No row has been clicked, so the first one counts as chosen. Its code, name, account number
    // and account name land in four boxes of the entry.
    p->cmdPilih->click();
    EXPECT_FALSE(windows().isOpen(Dpelanggan2::Name));
    isitravel *e = entry();
    EXPECT_EQ(e->Text5->text(), QStringLiteral("C001"));
    EXPECT_EQ(e->Text6->text(), QStringLiteral("PT NUSANTARA TOUR & TRAVEL"));
    EXPECT_EQ(e->Text14->text(), QStringLiteral("1121"));
    EXPECT_EQ(e->Text13->text(), QStringLiteral("PIUTANG USAHA"));
    // The focus returns to the button that opened the picker, so the clerk can go on from the same
    // place.
    EXPECT_EQ(e->focusWidget(), e->Command4);
}

TEST_F(CustomerPickerTest, TheSearchFindsCodeOrNameAmongTheActiveCustomersOnly)
{
    Dpelanggan2 *p = openPicker();
    // "TOUR" and "abadi" match names, "c00" matches codes. An empty text brings the full list
    // back, and C004 stays out of all the results because it is not active.
    const struct {
        const char *text;
        QStringList codes;
    } searches[] = {{"TOUR", {"C001"}}, {"c00", {"C001", "C002", "C003"}}, {"", {"C001", "C002", "C003"}},
                    {"abadi", {"C003"}}};
    for (const auto &s : searches) {
        p->Text1->setText(QString::fromLatin1(s.text));
        // The first character of a C string is 0 just when the string is empty, so the button is
        // expected on for the three texts and off for "".
        EXPECT_EQ(p->Command3->isEnabled(), *s.text != 0) << s.text;
        QTest::keyClick(p->Text1, Qt::Key_Return); // Enter searches, an empty box too
        EXPECT_EQ(column(p->FlexGrid, 1), s.codes) << s.text;
    }
    // None of these may find anything. C004 is there but not active, a quote would break a
    // statement it was pasted into, and "%" as a wildcard would match all customers. The grid
    // keeps C003 from the last search of the loop above.
    for (const char *none : {"C004", "TIDAK AKTIF", "'", "%"}) {
        p->Text1->setText(QString::fromLatin1(none));
        messages.clear();
        p->Command3->click();
        EXPECT_EQ(messages.texts(), QStringList{"Data Tidak Ditemukan!"}) << none;
        EXPECT_EQ(column(p->FlexGrid, 1), QStringList{"C003"}) << none;
        EXPECT_EQ(p->Text1->selectedText(), QString::fromLatin1(none));
    }

    p->Text1->setText(QStringLiteral("bank"));
    p->Command3->click();
    // The search has left C002 alone in the grid, and Return there picks it and closes the picker.
    QTest::keyClick(p->FlexGrid, Qt::Key_Return);
    EXPECT_FALSE(windows().isOpen(Dpelanggan2::Name));
    EXPECT_EQ(entry()->Text5->text(), QStringLiteral("C002"));
    EXPECT_EQ(entry()->Text6->text(), QStringLiteral("PT BANK SEJAHTERA"));
}

TEST_F(CustomerPickerTest, ExitPicksNothingAndSavesMeanwhileReachTheHotelFile)
{
    // Taken before the picker opens, to compare with while it is open. The picker must not make
    // the program work on another database file, or saves from the entry would end up there.
    const QString hotelFile = core::hotelDatabaseFile();
    Dpelanggan2 *p = openPicker();
    ASSERT_NE(p, nullptr);
    isitravel *e = entry();
    e->Text1->setText(QStringLiteral("TRV09"));
    // The customer arrives by a direct delivery while the picker is still open, so the entry can
    // save without the picker being used.
    windows().deliver(isitravel::Name, handoffs::Dpelanggan2Chosen{"C003", "CV MITRA ABADI", "1121", "PIUTANG USAHA"});
    messages.answerNo();
    e->Command1->click();
    // value(0) gives an empty string when there is no message at all, so the check fails cleanly
    // instead of reading past the end of the list.
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Data Sudah disimpan"));
    EXPECT_EQ(core::hotelDatabaseFile(), hotelFile);
    EXPECT_EQ(count(QStringLiteral("travel WHERE kode = 'TRV09'")), 1);
    EXPECT_TRUE(windows().isOpen(Dpelanggan2::Name));

    p->cmdKeluar->click();
    EXPECT_FALSE(windows().isOpen(Dpelanggan2::Name));
    // "-" is what the reset after the save left in the box. Leaving the picker hands nothing over,
    // so it must still be there.
    EXPECT_EQ(e->Text5->text(), QStringLiteral("-"));
}

} // namespace
