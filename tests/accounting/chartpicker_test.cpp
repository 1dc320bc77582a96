// The chart-of-accounts picker, opened from the revenue-account entry.
#include "setup/revenuetest.h"

#include "accounting/Dperkiraan_sok.h"
#include "accounting/penghubung.h"
#include "accounting/registration.h"
#include "handoffs/Dperkiraan_sok.h"
#include "platform/messages.h"
#include "support/gridcells.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using accounting::Dperkiraan_sok;
using setup::isipos;
using namespace revenuetest;

namespace {

// Starts each test with the revenue-account entry open and the picker still closed. The entry's
// Command4 opens the picker, and a Select there fills the entry's tposkode and tposdesc.
class ChartPickerTest : public RevenueAccountsTest {
protected:
    void SetUp() override
    {
        RevenueAccountsTest::SetUp();
        // The accounting windows must be registered before a test clicks Command4, as the picker
        // is one of them.
        accounting::registerAccountingWindows(windows());
        openPublish()->Command1->click();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use entry()
        // without checking it again.
        ASSERT_NE(entry(), nullptr);
    }
    Dperkiraan_sok *picker() { return windows().find<Dperkiraan_sok>(Dperkiraan_sok::Name); }
    Dperkiraan_sok *openPicker()
    {
        entry()->Command4->click();
        return picker();
    }
    // Reads the account numbers off the grid from top to bottom, so an index in this list is also
    // a grid row. The picker must be open.
    QStringList accounts()
    {
        QStringList out;
        for (int r = 0; r < picker()->ListView1->rowCount(); ++r)
            out << picker()->ListView1->text(r, 0);
        return out;
    }
    void accountingSql(const QString &sql)
    {
        // The program's own connection to the accounting file only reads.
        const testsupport::OtherWorkstation backOffice(core::backOfficeDb().databaseName());
        platform::execSql(backOffice.db(), sql);
    }
};

TEST_F(ChartPickerTest, ListsTheDetailAccountsAndSelectPicksTheFirstUntouched)
{
    Dperkiraan_sok *p = openPicker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Chart Of Account"));
    EXPECT_TRUE(p->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(p->Label1->text(), QStringLiteral("Chart Of Account List"));
    EXPECT_EQ(testsupport::heading(p->ListView1, 0), QStringLiteral("No. Perkiraan"));
    EXPECT_EQ(testsupport::heading(p->ListView1, 1), QStringLiteral("Nama Perkiraan"));
    EXPECT_EQ(testsupport::heading(p->ListView1, 2), QStringLiteral("Group"));
    EXPECT_EQ(accounts(), (QStringList{"1101", "1102", "1111", "1112", "1121", "1122", "1123", "2101", "2102", "2103",
                                       "3101", "4101", "4102", "4103", "4104", "4105", "4109", "5101", "5102"}))
        << "no header account, nor 3102 (kode2 'd')";
    EXPECT_EQ(p->ListView1->text(0, 2), QStringLiteral("AKTIVA"));
    EXPECT_TRUE(p->cmdpilihpos->isVisible());
    EXPECT_TRUE(p->ComExit->isVisible());

    // Nothing was highlighted by hand, so this takes row 0, account 1101. The focus then goes back
    // to the button that opened the picker.
    p->cmdpilihpos->click();
    EXPECT_FALSE(windows().isOpen(Dperkiraan_sok::Name));
    isipos *e = entry();
    EXPECT_EQ(e->tposkode->text(), QStringLiteral("1101"));
    EXPECT_EQ(e->tposdesc->text(), QStringLiteral("KAS BESAR"));
    EXPECT_EQ(e->focusWidget(), e->Command4);
}

// Every detail account is offered, however long its number, and a long
// one is picked whole into the entry.
TEST_F(ChartPickerTest, AnAccountOfAnyLengthIsOfferedAndPickedWhole)
{
    const QString longer = QStringLiteral("1101-0001-0001-0001-0"); // 21 characters
    const QString longest = QStringLiteral("9101-0001-0001-0001-0001-0001-0001-0001-0001-0001-0001-0001");
    {
        // The rows get tingkat 'D' and kode2 '-' so that they count as detail accounts to be
        // offered. They are inserted before the picker opens, because it reads the chart then.
        const testsupport::OtherWorkstation backOffice(core::backOfficeDb().databaseName());
        for (const QString &account : {longer, longest})
            platform::execSql(backOffice.db(),
                              QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, kode2) "
                                             "VALUES (?, 'PANJANG', 'AKTIVA', 'D', '-')"),
                              {account});
    }
    Dperkiraan_sok *p = openPicker();
    ASSERT_NE(p, nullptr);
    const QStringList offered = accounts();
    EXPECT_TRUE(offered.contains(longer));
    ASSERT_TRUE(offered.contains(longest));
    EXPECT_EQ(offered.size(), 21) << "the sample's 19 and the two long ones";

    // Goes to the row by its place in the offered list, so the test does not depend on how the
    // long numbers sort among the others.
    p->ListView1->goToRow(int(offered.indexOf(longest)));
    p->cmdpilihpos->click();
    EXPECT_EQ(entry()->tposkode->text(), longest);
    EXPECT_EQ(entry()->tposdesc->text(), QStringLiteral("PANJANG"));
}

// Moves the highlight by keyboard in several ways and checks that Return and the Select button
// both take the highlighted row, not the first one.
TEST_F(ChartPickerTest, ThePickedAccountIsTheHighlightedOne)
{
    Dperkiraan_sok *p = openPicker();
    QTest::keyClick(p->ListView1, Qt::Key_Down);
    QTest::keyClick(p->ListView1, Qt::Key_Return);
    EXPECT_FALSE(windows().isOpen(Dperkiraan_sok::Name));
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("1102"));
    EXPECT_EQ(entry()->tposdesc->text(), QStringLiteral("KAS KECIL"));

    p = openPicker();
    QTest::keyClick(p->ListView1, Qt::Key_PageDown);
    // How far Page Down goes depends on how many rows fit in the window, so the expected account
    // is read from the grid. The row must be above 0, or the test could not tell a move from none.
    const int row = p->ListView1->currentRow();
    ASSERT_GT(row, 0);
    // Read before the click, since a successful Select closes the picker.
    const QString highlighted = p->ListView1->text(row, 0);
    p->cmdpilihpos->click();
    EXPECT_EQ(entry()->tposkode->text(), highlighted);

    p = openPicker();
    QTest::keyClick(p->ListView1, Qt::Key_End);
    p->cmdpilihpos->click();
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("5102"));
    EXPECT_EQ(entry()->tposdesc->text(), QStringLiteral("BIAYA PERLENGKAPAN TAMU"));

    // Exit leaves the boxes as they were.
    p = openPicker();
    // Home highlights 1101 while the entry still holds 5102, so an Exit that picked anything would
    // change the box.
    QTest::keyClick(p->ListView1, Qt::Key_Home);
    p->ComExit->click();
    EXPECT_FALSE(windows().isOpen(Dperkiraan_sok::Name));
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("5102"));
}

// Return in the account box opens the picker just as Command4 does. Asking again while it is open
// gives the same window, with the highlight moved from row 2 back to row 0, so the Select takes
// 1101.
TEST_F(ChartPickerTest, EnterInTheAccountBoxOpensThePickerAndAReopeningStartsAtTheFirstAccount)
{
    isipos *e = entry();
    QTest::keyClick(e->tposkode, Qt::Key_Return);
    Dperkiraan_sok *p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    QTest::keyClick(p->ListView1, Qt::Key_Down);
    QTest::keyClick(p->ListView1, Qt::Key_Down);
    e->Command4->click(); // again, while it is open
    EXPECT_EQ(picker(), p);
    EXPECT_EQ(p->ListView1->currentRow(), 0);
    p->cmdpilihpos->click();
    EXPECT_EQ(e->tposkode->text(), QStringLiteral("1101"));
}

TEST_F(ChartPickerTest, AnAccountWithoutNameOrGroupShowsEmptyCellsAndPicksAnEmptyName)
{
    // 1000 sorts before 1101, the sample's first account, so the new row is row 0 and is picked
    // without moving the highlight.
    accountingSql(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, kode2) "
                                 "VALUES ('1000', NULL, NULL, 'D', '-')"));
    Dperkiraan_sok *p = openPicker();
    ASSERT_EQ(accounts().value(0), QStringLiteral("1000"));
    EXPECT_EQ(p->ListView1->text(0, 1), QString());
    EXPECT_EQ(p->ListView1->text(0, 2), QString());
    p->cmdpilihpos->click();
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("1000"));
    EXPECT_EQ(entry()->tposdesc->text(), QString());
}

TEST_F(ChartPickerTest, AChartThatCannotBeReadIsSaidAndNothingIsPicked)
{
    // Dropped before the picker opens, so its first read of the chart fails. The window still
    // comes up after the message, with an empty list.
    accountingSql(QStringLiteral("DROP TABLE coa"));
    Dperkiraan_sok *p = openPicker();
    ASSERT_NE(p, nullptr);
    // Checked first because last() needs at least one message.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("Daftar perkiraan tidak dapat dibaca dari database akuntansi."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(p->ListView1->rowCount(), 0);
    p->cmdpilihpos->click();
    // The entry shows "-" until an account is picked, so a Select with no row to take has left it
    // alone.
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("-"));
}

// The picker works on the accounting file while the entry saves to the hotel file. With both open,
// the save must still go to the hotel file, whose path is noted first and compared afterwards.
TEST_F(ChartPickerTest, SavesWhileThePickerIsOpenReachTheHotelFile)
{
    const QString hotelFile = core::hotelDatabaseFile();
    openPicker();
    ASSERT_TRUE(windows().isOpen(Dperkiraan_sok::Name));
    isipos *e = entry();
    e->Text1->setText(QStringLiteral("NEW"));
    e->Text2->setText(QStringLiteral("New account"));
    // The picker's answer, as another account's Select gives it; the picker
    // itself stays open.
    windows().deliver(isipos::Name, handoffs::Dperkiraan_sokChosen{QStringLiteral("4109"), QStringLiteral("PENDAPATAN LAIN")});
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"});
    EXPECT_EQ(core::hotelDatabaseFile(), hotelFile);
    // The delivered account was saved with the new code, which shows that the entry took the
    // answer although the picker had not closed.
    EXPECT_EQ(column(QStringLiteral("NEW"), QStringLiteral("perkiraan")).toString(), QStringLiteral("4109"));
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(codes(), (QStringList{"ADPS", "NEW"}));
    EXPECT_TRUE(windows().isOpen(Dperkiraan_sok::Name));
}

// Another desk changes the chart while the list is open: a Select takes the
// account as coa holds it now, and refuses one that is gone.
TEST_F(ChartPickerTest, ASelectReadsTheAccountAgainAndRefusesOneRemovedMeanwhile)
{
    Dperkiraan_sok *p = openPicker();
    ASSERT_NE(p, nullptr);
    testsupport::OtherWorkstation accounting(core::backOfficeDb().databaseName());
    ASSERT_TRUE(accounting.isOpen());
    // The open list is not refreshed by this: row 0 still shows 1101 and row 1 the old name of
    // 1102.
    platform::execSql(accounting.db(), QStringLiteral("DELETE FROM coa WHERE perkiraan = '1101'"));
    platform::execSql(accounting.db(), QStringLiteral("UPDATE coa SET deskripsi = 'KAS KECIL LOBI' "
                                                      "WHERE perkiraan = '1102'"));

    p->cmdpilihpos->click();
    EXPECT_EQ(messages.texts(), QStringList{" Perkiraan 1101 tidak ada di data Corvantis Accounting "});
    // After a refusal the picker stays open and the entry keeps its "-", so another account can be
    // chosen at once.
    EXPECT_TRUE(windows().isOpen(Dperkiraan_sok::Name));
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("-"));

    QTest::keyClick(p->ListView1, Qt::Key_Down);
    QTest::keyClick(p->ListView1, Qt::Key_Return);
    EXPECT_FALSE(windows().isOpen(Dperkiraan_sok::Name));
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("1102"));
    // The new name comes from coa at the moment of the Select; the grid was filled before the
    // change.
    EXPECT_EQ(entry()->tposdesc->text(), QStringLiteral("KAS KECIL LOBI"));
}

// Opened by the Back Office Link for cash and then by the revenue-account
// entry, the picker shows both Selects: Enter and double-click pick for the
// link, the first in their order; the entry's own Select still picks for it.
TEST_F(ChartPickerTest, WithTwoSelectsShownEnterAndDoubleClickTakeTheFirstInOrder)
{
    windows().show(accounting::penghubung::Name);
    auto *link = windows().find<accounting::penghubung>(accounting::penghubung::Name);
    ASSERT_NE(link, nullptr);
    // The link's request comes first and the entry's second, and both reach the same picker, which
    // then shows a Select button for each. It is called anew for each round because every pick
    // closes the picker.
    const auto openBoth = [&] {
        link->Command2->click();
        Dperkiraan_sok *p = openPicker();
        EXPECT_TRUE(p->cmdPilih->isVisible());
        EXPECT_TRUE(p->cmdpilihpos->isVisible());
        return p;
    };
    Dperkiraan_sok *p = openBoth();
    QTest::keyClick(p->ListView1, Qt::Key_Return);
    EXPECT_FALSE(windows().isOpen(Dperkiraan_sok::Name));
    EXPECT_EQ(link->tkaskode->text(), QStringLiteral("1101"));
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("-"));

    p = openBoth();
    // Rows count from 0, so row 1 is 1102. That differs from the 1101 of the first round, so the
    // link's box shows that this pick arrived.
    testsupport::doubleClickRow(p->ListView1, 1);
    EXPECT_FALSE(windows().isOpen(Dperkiraan_sok::Name));
    EXPECT_EQ(link->tkaskode->text(), QStringLiteral("1102"));
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("-"));

    p = openBoth();
    // The reopened picker starts at row 0 again, so the entry gets 1101. The link keeps the 1102
    // of the round before, as this button answers the entry alone.
    p->cmdpilihpos->click();
    EXPECT_EQ(entry()->tposkode->text(), QStringLiteral("1101"));
    EXPECT_EQ(link->tkaskode->text(), QStringLiteral("1102"));
}

} // namespace
