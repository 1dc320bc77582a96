// The room list setupkamar on the sample hotel: views, search, and the step
// of the new-database set-up that leads on to the revenue accounts.
#include "roomsetup.h"

#include "handoffs/hotelid.h"
#include "setup/hotelid.h"
#include "setup/pospendapatan.h"
#include "setup/rooms.h"
#include "setup/setupkamar.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace setup;
using namespace roomsetup;

namespace {

// The window's registered name. The tests open it, find it and ask whether it is open by this one
// string.
const QString RoomList = QStringLiteral("setupkamar");

// The expected counts and room numbers in these tests come from the sample hotel: 40 rooms in all,
// 8 of them of the first type, DLX, and 14 in the first location, LT1.
class RoomListTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        useSampleHotel();
    }
    setupkamar *openList() { return open<setupkamar>(RoomList); }
    // Keeps the entries in the order shown, so a comparison checks the sorting as well as the
    // contents.
    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
};

TEST_F(RoomListTest, TheAllViewListsEveryRoomWithItsSmokingWords)
{
    // A NULL and a lower-case y are both expected to read NON SMOKING below, so the words cannot
    // come from merely asking whether the column holds something.
    exec(QStringLiteral("UPDATE kamar SET smoking = NULL WHERE nomor = '101'"));
    exec(QStringLiteral("UPDATE kamar SET smoking = 'y' WHERE nomor = '102'"));
    setupkamar *l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Setup Room"));
    EXPECT_TRUE(l->Option1->isChecked());
    EXPECT_FALSE(l->Combo1->isEnabled());
    EXPECT_FALSE(l->Combo2->isEnabled());
    EXPECT_TRUE(l->Command5->isHidden());
    EXPECT_EQ(l->Text2->text(), QStringLiteral("-"));
    EXPECT_EQ(l->Text1->text(), QStringLiteral("40"));
    // mid(1) leaves out column 0, which the width check expects to be 0 wide. The blank after
    // "Type " is part of the heading.
    EXPECT_EQ(headings(l->FlexGrid).mid(1),
              (QStringList{"Number", "Type ", "Status", "Location"}));
    expectWidths(l->FlexGrid, {0, 1300, 1400, 1400, 2300});
    EXPECT_EQ(l->FlexGrid->text(0, 1), QStringLiteral("101"));
    EXPECT_EQ(column(l->FlexGrid, 3).mid(0, 2), (QStringList{"NON SMOKING", "NON SMOKING"}));
    // Rows count from 0 and the numbers start at 101, so row 11 is room 112.
    EXPECT_EQ(l->FlexGrid->text(11, 3), QStringLiteral("SMOKING")) << "room 112 is a smoking room";
    EXPECT_EQ(l->FlexGrid->text(0, 4), QStringLiteral("LT1"));
}

TEST_F(RoomListTest, TypeAndLocationViewsOfferOnlyTheCodesRoomsCarry)
{
    // AAA would sort before DLX if the list came from tipekamar. No room carries it, so it must
    // not show up in Combo1.
    exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe) VALUES ('AAA', 'NO ROOMS')"));
    setupkamar *l = openList();

    // Choosing the view also picks its first entry, so the DLX rooms are listed without a further
    // step.
    l->Option2->click();
    EXPECT_EQ(items(l->Combo1), (QStringList{"DLX", "STD", "SUI", "SUP"}));
    EXPECT_TRUE(l->Combo1->isEnabled());
    EXPECT_FALSE(l->Combo2->isEnabled());
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"301", "302", "303", "304", "305", "306", "307", "308"}));
    EXPECT_EQ(l->Text1->text(), QStringLiteral("8"));
    QTest::keyClick(l->Combo1, Qt::Key_Down);
    QTest::keyClick(l->Combo1, Qt::Key_Down); // the third entry, SUI
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"309", "310", "311", "312"}));
    EXPECT_EQ(l->Text1->text(), QStringLiteral("4"));
    // After a search, choosing the entry already shown shows its view again.
    l->Text2->setText(QStringLiteral("101"));
    l->Command6->click();
    ASSERT_EQ(column(l->FlexGrid, 1), QStringList{"101"});
    // Index 2 is already the current one, so no index change is signalled. QComboBox sends
    // activated even when the user picks the entry already shown, and the window has to react to
    // that signal to replace the search result.
    emit l->Combo1->activated(2);
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"309", "310", "311", "312"}));

    l->Option3->click();
    EXPECT_EQ(items(l->Combo2), (QStringList{"LT1", "LT2", "LT3"}));
    EXPECT_TRUE(l->Combo2->isEnabled());
    EXPECT_FALSE(l->Combo1->isEnabled());
    EXPECT_EQ(l->Text1->text(), QStringLiteral("14"));
    QTest::keyClick(l->Combo2, Qt::Key_Down);
    // One step down goes from LT1 to LT2, whose first room is 201.
    EXPECT_EQ(l->FlexGrid->text(0, 1), QStringLiteral("201"));

    // "All" keeps the lists as they are.
    l->Option1->click();
    EXPECT_EQ(l->Text1->text(), QStringLiteral("40"));
    // On opening, both lists were disabled under "All". Coming back to "All" leaves the list of
    // the last view enabled and both lists filled.
    EXPECT_TRUE(l->Combo2->isEnabled());
    EXPECT_EQ(items(l->Combo1).size(), 4);
}

TEST_F(RoomListTest, SearchFindsPartOfTheNumberAndTakesWhatIsTypedLiterally)
{
    // The underscore stands for any one character in an SQL LIKE pattern. Taken that way, a search
    // for it would match all the rooms; taken literally, it finds this one.
    exec(QStringLiteral("UPDATE kamar SET nomor = '1_1' WHERE nomor = '111'"));
    setupkamar *l = openList();
    // The selection check needs the box to receive a real focus event, which Qt delivers in the
    // active window.
    activate(l);

    l->Text2->setFocus();
    // Taking the focus selects the whole text, so the first key typed replaces the "-".
    EXPECT_EQ(l->Text2->selectedText(), QStringLiteral("-"));
    // The blanks around the number must be dropped, or nothing would match. 31 then finds 310, 311
    // and 312.
    QTest::keyClicks(l->Text2, QStringLiteral(" 31 "));
    QTest::keyClick(l->Text2, Qt::Key_Return); // Enter searches as Cari... does
    EXPECT_EQ(column(l->FlexGrid, 1), (QStringList{"310", "311", "312"}));
    EXPECT_EQ(l->Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(l->focusWidget(), l->FlexGrid);
    EXPECT_TRUE(messages.shown.empty());

    l->Text2->setText(QStringLiteral("_"));
    l->Command6->click();
    EXPECT_EQ(column(l->FlexGrid, 1), QStringList{"1_1"});

    // Nothing found: said, and the grid and the count stay.
    for (const char *typed : {"%%", "99", "1'1"}) {
        messages.clear();
        // "%%" would match everything as a LIKE pattern, "99" occurs in no room number, and the
        // quote in "1'1" would end an SQL string if it were pasted into the statement.
        l->Text2->setText(QString::fromLatin1(typed));
        // The focus is moved away first, so finding it in Text2 afterwards proves that the window
        // put it there.
        l->FlexGrid->setFocus();
        l->Command6->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Tidak Ditemukan!")}) << typed;
        EXPECT_EQ(messages.last().title, platform::programTitle());
        EXPECT_EQ(l->focusWidget(), l->Text2);
        EXPECT_EQ(column(l->FlexGrid, 1), QStringList{"1_1"});
        EXPECT_EQ(l->Text1->text(), QStringLiteral("1"));
    }
}

TEST_F(RoomListTest, TheSetupSequenceLeadsOnToThePublishRevenueAccounts)
{
    // Hotel identity in setup mode opens the room list with the button shown.
    windows().show(QStringLiteral("hotelid"), handoffs::hotelidSetup{true});
    windows().find<hotelid>(QStringLiteral("hotelid"))->Command3->click();
    setupkamar *l = find<setupkamar>(RoomList);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    // Opened directly, the list hides this button; here the set-up mode has been passed along from
    // the hotel identity window.
    EXPECT_TRUE(l->Command5->isVisible());
    EXPECT_EQ(l->Command5->text(), QStringLiteral("Revenue Account Setup "));
    EXPECT_TRUE(l->Command5->isEnabled());

    // A view that shows no room refuses.
    exec(QStringLiteral("UPDATE kamar SET tipe = NULL WHERE tipe = 'SUI'"));
    l->Option2->click();
    ASSERT_EQ(l->Combo1->itemText(0), QString());
    ASSERT_EQ(l->Text1->text(), QStringLiteral("0"));
    l->Text1->setText(QStringLiteral("3")); // the count box only shows what is listed
    messages.clear();
    l->Command5->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Silahkan setup kamar terlebih dahulu ... ")});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_FALSE(windows().isOpen(pospendapatan::Name));

    // A search that shows rooms lets it through; the room list closes.
    l->Text2->setText(QStringLiteral("2"));
    l->Command6->click();
    // Cleared so that the empty check below speaks of the second click and not of the refusal
    // before it.
    messages.clear();
    l->Command5->click();
    EXPECT_TRUE(messages.shown.empty());
    auto *accounts = find<pospendapatan>(pospendapatan::Name);
    ASSERT_NE(accounts, nullptr);
    EXPECT_TRUE(accounts->isVisible());
    EXPECT_EQ(accounts->Label4->text(), QStringLiteral("Publish Rate"));
    EXPECT_EQ(accounts->Label5->text(), QString());
    const QStringList codes = column(accounts->FlexGrid, 1);
    EXPECT_TRUE(codes.contains(QStringLiteral("RSTD")));
    EXPECT_FALSE(codes.contains(QStringLiteral("TASTD"))) << "a contract rate";
    EXPECT_FALSE(windows().isOpen(RoomList));
}

} // namespace
