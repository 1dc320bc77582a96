// The room-type list tipekamar with its entry isitipe, and the list as the
// picker of its three callers.
#include "roomsetup.h"

#include "platform/filechooser.h"
#include "setup/isikamar.h"
#include "setup/isitipe.h"
#include "setup/roomtypes.h"
#include "setup/tipekamar.h"
#include "support/rows.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace setup;
using namespace roomsetup;

namespace {

const QString TypeList = QStringLiteral("tipekamar");
const QString TypeEntry = QStringLiteral("isitipe");

class RoomTypeTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        registerCallers();
        // STD goes in before DLX, so code order differs from insertion order and DLX must end up
        // in row 0. Rates are stored in ten-thousandths: 6000050000 / 10000 is 600005, shown as
        // 600,005.00.
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                            " ('STD', 'STANDARD', 3500000000, 'Twin bed', '-', 'STANDARD'),"
                            " ('DLX', 'DELUXE', 6000050000, 'King bed', '-', 'DELUXE')"));
    }
    void TearDown() override
    {
        // The chooser is shared by the whole program, and a test may install one that refers to
        // its own local variables. It has to be dropped before the next test can call it.
        platform::setOpenFileChooser({});
        RoomSetupTest::TearDown();
    }
    // Gives null once the window is closed, which the tests use to check that a pick or an update
    // closed it. Ask again after each reopening instead of keeping the old pointer.
    tipekamar *list() { return find<tipekamar>(TypeList); }
    isitipe *entry() { return find<isitipe>(TypeEntry); }
    // The column is placed in the statement as written, while the code is bound as a value. Group
    // is an SQL keyword, so that column has to be passed with its double quotes.
    QString stored(const char *column, const QString &kode)
    {
        return scalar(QStringLiteral("SELECT %1 FROM tipekamar WHERE kode = ?").arg(QLatin1String(column)), {kode});
    }
};

TEST_F(RoomTypeTest, TheListShowsTypesInCodeOrderWithTheFirstSelected)
{
    tipekamar *l = open<tipekamar>(TypeList);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Tipe Kamar"));
    EXPECT_EQ(l->Label1->text(), QStringLiteral("Room Type"));
    EXPECT_EQ(headings(l->FlexGrid), (QStringList{"", "Id", "Type ", "Price", "", "Group"}));
    // The price column is expected at width 0, yet its cell still carries the formatted rate
    // checked below.
    expectWidths(l->FlexGrid, {0, 2300, 3400, 0, 0, 3000});
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"DLX", "STD"}));
    EXPECT_EQ(l->FlexGrid->text(0, 3), QStringLiteral("600,005.00"));
    EXPECT_EQ(l->Text1->toPlainText(), QStringLiteral("King bed"));
    // No caller opened the list, so none of the pick buttons may show.
    for (QPushButton *select : {l->cmdPilih, l->Command5, l->Command6})
        EXPECT_TRUE(select->isHidden());
    clickRow(l->FlexGrid, 1);
    EXPECT_EQ(l->Text1->toPlainText(), QStringLiteral("Twin bed"));

    // This delete goes straight to the database, past the window, so the list has to be reloaded
    // by hand. The empty result must leave no row behind.
    exec(QStringLiteral("DELETE FROM tipekamar"));
    l->isi_data();
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
}

TEST_F(RoomTypeTest, AddStoresARateOfNoughtAndKeepsGroupAndPictureForTheNext)
{
    // A real picture file is needed, because the entry loads the chosen file and the test expects
    // a pixmap that is not null.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = file(QStringLiteral("suite.bmp"));
    ASSERT_TRUE(image.save(picture));
    // Stands in for the file dialog, which would otherwise wait for a user. It captures picture by
    // reference, so it may only be called while this test runs.
    platform::setOpenFileChooser([&](QWidget *, const QString &filter) {
        EXPECT_TRUE(filter.contains(QStringLiteral("*.gif")));
        return picture;
    });

    tipekamar *l = open<tipekamar>(TypeList);
    l->Command1->click();
    isitipe *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Text3->isHidden());
    // A fresh entry starts with a line break after the dash. After a save the box is reset to the
    // dash alone, as checked further down.
    EXPECT_EQ(e->Text4->toPlainText(), QStringLiteral("-\n"));
    e->Text1->setText(QStringLiteral("SUI"));
    e->Text2->setText(QStringLiteral("SUITE"));
    e->Text4->setPlainText(QStringLiteral("Living room\nBathtub"));
    e->txtGroup->setText(QStringLiteral("SUITE"));
    e->Command4->click();
    EXPECT_EQ(e->Text5->text(), picture);
    EXPECT_FALSE(e->Image1->pixmap().isNull());
    // The hidden box only shows the rate: what it says is never saved.
    e->Text3->setText(QStringLiteral(" 5.00 "));
    e->Command1->click();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    EXPECT_EQ(stored("Harga", QStringLiteral("SUI")), QStringLiteral("0"));
    EXPECT_EQ(stored("fasilitas", QStringLiteral("SUI")), QStringLiteral("Living room\nBathtub"));
    EXPECT_EQ(stored("gambar", QStringLiteral("SUI")), picture);
    EXPECT_EQ(stored("\"Group\"", QStringLiteral("SUI")), QStringLiteral("SUITE"));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("0.00"));
    EXPECT_EQ(e->Text4->toPlainText(), QStringLiteral("-"));
    // The entry stays open after an add. Code, name and facilities went back to their dashes,
    // while group and picture keep their values for the next type.
    EXPECT_EQ(e->txtGroup->text(), QStringLiteral("SUITE"));
    EXPECT_EQ(e->Text5->text(), picture);
    EXPECT_FALSE(e->Image1->pixmap().isNull());
    // The open list was reloaded by the save, without a call from the test.
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"DLX", "STD", "SUI"}));

    // A code in use, in any case: refused, the table unchanged.
    messages.clear();
    e->Text1->setText(QStringLiteral("std"));
    e->Text2->setText(QStringLiteral("OTHER"));
    // The focus is put on the name first, so finding it on the code afterwards shows that the
    // refusal moved it.
    e->Text2->setFocus();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kode tersebut sudah dipakai,\n     Cari Kode yang lain! ")});
    EXPECT_EQ(messages.last().title, QStringLiteral("PESAN"));
    EXPECT_EQ(e->focusWidget(), e->Text1);
    EXPECT_EQ(stored("tipe", QStringLiteral("STD")), QStringLiteral("STANDARD"));
    // Two rows from SetUp() and the added SUI. The refused attempt added none.
    EXPECT_EQ(count(QStringLiteral("tipekamar")), 3);
}

TEST_F(RoomTypeTest, EditFillsTheEntryAndUpdateKeepsTheRate)
{
    tipekamar *l = open<tipekamar>(TypeList);
    l->Command3->click(); // the first row, DLX
    isitipe *e = entry();
    // Update mode swaps the save buttons: Command3 shows and Command1 is hidden. The code is
    // read-only because the row is found by it.
    ASSERT_TRUE(e && e->inUpdateMode());
    EXPECT_TRUE(e->Text1->isReadOnly());
    EXPECT_TRUE(e->Command3->isVisible());
    EXPECT_TRUE(e->Command1->isHidden());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("DLX"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("DELUXE"));
    EXPECT_EQ(e->Text4->toPlainText(), QStringLiteral("King bed"));
    EXPECT_EQ(e->txtGroup->text(), QStringLiteral("DELUXE"));
    // The entry shows the rate without the thousands comma that the list uses.
    EXPECT_EQ(e->Text3->text(), QStringLiteral("600005.00"));
    e->Text2->setText(QStringLiteral("DELUXE TWIN"));
    // A cleared rate box changes nothing: the rate is the one loaded.
    e->Text3->clear();
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    // An update closes the entry and shows no message, whereas an add reports the save and stays
    // open.
    EXPECT_EQ(entry(), nullptr);
    EXPECT_EQ(stored("tipe", QStringLiteral("DLX")), QStringLiteral("DELUXE TWIN"));
    EXPECT_EQ(stored("Harga", QStringLiteral("DLX")), QStringLiteral("6000050000"));
    EXPECT_EQ(l->FlexGrid->text(0, 2), QStringLiteral("DELUXE TWIN"));
}

// The code takes no more than every print that shows a room's type holds
// (the layout check fills it at this length); a code stored longer, from
// before the bound, shows whole and its type saves under it.
TEST_F(RoomTypeTest, TheCodeTakesWhatThePrintsHoldAndALongerStoredOneShowsWhole)
{
    tipekamar *l = open<tipekamar>(TypeList);
    l->Command1->click();
    isitipe *e = entry();
    ASSERT_NE(e, nullptr);
    e->Text1->clear();
    e->Text1->setFocus();
    // The keys are typed one by one, as a user would. Characters beyond the bound are dropped and
    // the leading ones stay.
    QTest::keyClicks(e->Text1, QStringLiteral("PRESIDENTIAL SUITE"));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("PRESIDENTIAL SUITE").left(setup::RoomTypeCodeLength));
    e->Command2->click();

    const QString longer = QStringLiteral("AAPRESIDENTIAL");
    // The stored code has 14 characters. Should the bound grow to that length, this stops the
    // test, since the row would no longer be an overlong one.
    ASSERT_GT(longer.size(), setup::RoomTypeCodeLength);
    // A line edit's maximum length also cuts text set by the program, so a bound held that way
    // must give way before this code is loaded. The leading AA sorts the row before DLX, so it is
    // the one selected after the reload.
    exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                        " ('AAPRESIDENTIAL', 'PRESIDENTIAL', 0, '-', '-', 'SUITE')"));
    l->isi_data();
    l->Command3->click(); // the first row, in code order
    e = entry();
    ASSERT_TRUE(e && e->inUpdateMode());
    EXPECT_EQ(e->Text1->text(), longer);
    e->Text2->setText(QStringLiteral("PRESIDENTIAL SUITE"));
    e->Command3->click();
    EXPECT_EQ(stored("tipe", longer), QStringLiteral("PRESIDENTIAL SUITE"));
}

// The name takes no more than the registration form prints whole (the
// layout check fills it at this length); a name stored longer, from before
// the bound, shows whole and an update keeps it whole.
TEST_F(RoomTypeTest, TheNameTakesWhatTheRegistrationFormHoldsAndALongerStoredOneShowsWhole)
{
    const QString words = QStringLiteral("DELUXE TWIN WITH OCEAN VIEW BALCONY AND PRIVATE POOL ACCESS");
    // The text has 59 characters and must stay longer than the bound, or neither half of the test
    // would show anything.
    ASSERT_GT(words.size(), setup::RoomTypeNameLength);
    tipekamar *l = open<tipekamar>(TypeList);
    l->Command1->click();
    isitipe *e = entry();
    ASSERT_NE(e, nullptr);
    e->Text2->clear();
    e->Text2->setFocus();
    QTest::keyClicks(e->Text2, words);
    EXPECT_EQ(e->Text2->text(), words.left(setup::RoomTypeNameLength));
    e->Command2->click();

    exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, \"Group\") VALUES"
                        " ('AAA', ?, 0, '-', '-', 'SUITE')"),
         {words});
    l->isi_data();
    l->Command3->click(); // the first row, in code order
    e = entry();
    ASSERT_TRUE(e && e->inUpdateMode());
    EXPECT_EQ(e->Text2->text(), words);
    // Only the facilities change. The update must still leave the name as it was, so a name cut on
    // loading would show up in the stored row.
    e->Text4->setPlainText(QStringLiteral("Pool"));
    e->Command3->click();
    EXPECT_EQ(stored("tipe", QStringLiteral("AAA")), words);
    EXPECT_EQ(stored("fasilitas", QStringLiteral("AAA")), QStringLiteral("Pool"));
}

TEST_F(RoomTypeTest, DeletingTheLastTypeSaysTheTableIsEmpty)
{
    tipekamar *l = open<tipekamar>(TypeList);
    // One answer is queued for each deletion, before the clicks that ask. The first deletion
    // leaves a row and adds no message; the second empties the table and brings the third text.
    messages.answerYes();
    messages.answerYes();
    l->Command4->click();
    l->Command4->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Anda yakin ingin menghapus data ini?", "Anda yakin ingin menghapus data ini?",
                                             "Tidak ada data ! "}));
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
}

TEST_F(RoomTypeTest, EachCallerGetsWhatItTakesAndTheRateStaysANumber)
{
    // The room entry: code and rate, also after a click on a formatted row.
    auto *room = static_cast<isikamar *>(windows().show(QStringLiteral("isikamar")));
    // The caller decides which pick button the list shows: Command5 for the room entry, cmdPilih
    // for the revenue-account entry.
    room->Command4->click();
    tipekamar *l = list();
    EXPECT_TRUE(l->Command5->isVisible());
    clickRow(l->FlexGrid, 0);
    ASSERT_EQ(l->FlexGrid->text(0, 3), QStringLiteral("600,005.00"));
    // Return in the grid picks the row just as the button does. The rate must arrive as 600005.00,
    // without the comma of the cell, and the list closes itself.
    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(room->Text2->text(), QStringLiteral("DLX"));
    EXPECT_EQ(room->Text3->text(), QStringLiteral("600005.00"));
    EXPECT_EQ(list(), nullptr);

    // The revenue-account entry: the group.
    auto *pos = static_cast<isipos *>(windows().show(QStringLiteral("isipos")));
    pos->cmdType->click();
    EXPECT_TRUE(list()->cmdPilih->isVisible());
    EXPECT_TRUE(list()->Command5->isHidden());
    // Row 1 is STD, whose group is STANDARD. Taking the row that is not selected at first shows
    // that the click counts.
    clickRow(list()->FlexGrid, 1);
    list()->cmdPilih->click();
    EXPECT_EQ(pos->txtTypeRoom->text(), QStringLiteral("STANDARD"));

    // The deposit entry: the code, and the focus to the room quantity.
    auto *deposit = static_cast<isiDeposito *>(windows().show(QStringLiteral("isiDeposito")));
    deposit->Command3->click();
    QTest::keyClick(list()->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(deposit->Text3->text(), QStringLiteral("DLX"));
    EXPECT_EQ(deposit->focusWidget(), deposit->Text7);
    // The earlier callers are still open and must keep their values, since a pick goes only to the
    // window that opened the list.
    EXPECT_EQ(room->Text2->text(), QStringLiteral("DLX"));
    EXPECT_EQ(pos->txtTypeRoom->text(), QStringLiteral("STANDARD"));

    // A type just added hands on 0.00.
    exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga) VALUES ('AAA', 'NEW', 0)"));
    // The box is set to another value first, so 0.00 can only come from the pick. AAA sorts before
    // DLX and is therefore the row selected when the list opens.
    room->Text3->setText(QStringLiteral("1"));
    room->Command4->click();
    list()->Command5->click();
    EXPECT_EQ(room->Text2->text(), QStringLiteral("AAA"));
    EXPECT_EQ(room->Text3->text(), QStringLiteral("0.00"));
}

} // namespace
