// The revenue-account list and entry windows, driven as a user drives them.
#include "revenuetest.h"

#include "handoffs/Dperkiraan_sok.h"
#include "platform/messages.h"
#include "platform/stalerow.h"
#include "platform/twips.h"
#include "support/gridcells.h"
#include "support/windows.h"
#include "support/workstation.h"
#include "setup/revenueaccounts.h"
#include "setup/tipekamar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace setup;
using namespace revenuetest;
using platform::Money;

namespace {

// The title in mixed case, used when the table runs empty. The taken-code messages use PESAN in
// capitals, and the comparisons are case sensitive.
const QString Pesan = QStringLiteral("Pesan");

// Works the windows through their own buttons and boxes, then checks three things against each
// other: the messages shown, the widgets' state and the stored pos row.
class RevenueWindowsTest : public RevenueAccountsTest {
protected:
    // The list's Add, the entry filled as a user fills it, the account
    // chosen through the picker's answer.
    isipos *startAdd(const QString &kode, const QString &name)
    {
        list()->Command1->click();
        isipos *e = entry();
        // ASSERT_NE needs a function that returns void, so a helper that returns the window has to
        // use EXPECT_NE.
        EXPECT_NE(e, nullptr);
        e->Text1->setText(kode);
        e->Text2->setText(name);
        // The answer is addressed to the window by name, so the entry must be open by now. The
        // account picker itself is not opened.
        windows().deliver(isipos::Name, handoffs::Dperkiraan_sokChosen{QStringLiteral("4102"),
                                                                       QStringLiteral("PENDAPATAN MAKANAN")});
        return e;
    }
    // Includes the hidden column 0, so an index found in this list is also the grid's column
    // number.
    static QStringList headings(const platform::Grid *grid)
    {
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << testsupport::heading(grid, c);
        return out;
    }
};

TEST_F(RevenueWindowsTest, ThePublishListShowsEveryPublishRowUnderItsHeadings)
{
    // Three spellings of no partner, NULL, empty and 0000, all belong on the publish list next to
    // the sample's ADPS. TA1 has a real partner and must stay off it.
    addRow(QStringLiteral("PNULL"), QVariant());
    addRow(QStringLiteral("PEMPTY"), QString());
    addRow(QStringLiteral("P0000"), QStringLiteral("0000"));
    addRow(QStringLiteral("TA1"), QStringLiteral("TRV01"));
    pospendapatan *l = openPublish();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Revenue Account"));
    EXPECT_EQ(l->Label4->text(), QStringLiteral("Publish Rate"));
    EXPECT_EQ(l->Label5->text(), QString());
    EXPECT_EQ(l->Label6->text(), QString());
    EXPECT_EQ(codes(), (QStringList{"ADPS", "P0000", "PEMPTY", "PNULL"}));

    const QStringList h = headings(l->FlexGrid);
    // Starts at 1 to pass over the hidden column 0, so these nine headings stand over columns 1 to
    // 9.
    EXPECT_EQ(h.mid(1, 9), (QStringList{"Code", "Remark", "Type", "Coa", "Description", "Tax", "Service", "Status",
                                        "Payment"}));
    EXPECT_EQ(h.at(10), QStringLiteral("include"));
    EXPECT_EQ(h.size(), 33);
    EXPECT_TRUE(l->FlexGrid->isColumnHidden(0));
    // The given widths, wider where a heading or cell needs it.
    testsupport::expectWidths(l->FlexGrid, {0, 1300, 3550, 800, 1300, 4100, 600, 700, 500, 810});
    EXPECT_EQ(l->FlexGrid->text(0, 3), QStringLiteral("-")) << "the Type heading stands over jenis";
    // The codes are listed in grid order, so a code's position doubles as its grid row.
    const int pnull = int(codes().indexOf(QStringLiteral("PNULL")));
    // Columns further right are found by heading rather than by number, so a column added before
    // them does not break the check.
    EXPECT_EQ(l->FlexGrid->text(pnull, int(h.indexOf(QStringLiteral("nilai")))), QStringLiteral("100.00"));
    EXPECT_EQ(l->FlexGrid->text(pnull, int(h.indexOf(QStringLiteral("today")))), QStringLiteral("5.00"));
}

TEST_F(RevenueWindowsTest, TheContractListShowsOnePartnerAndAddsToIt)
{
    testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "PT NUSANTARA", .Status = "Op"});
    addRow(QStringLiteral("TA1"), QStringLiteral("TRV01"));
    // A row of a second partner, which the list opened for TRV01 must leave out.
    addRow(QStringLiteral("CP1"), QStringLiteral("CMP01"));
    pospendapatan *l = openContract(QStringLiteral("TRV01"), QStringLiteral("PT NUSANTARA"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Label1->text(), QStringLiteral("Pos Pendapatan"));
    EXPECT_EQ(l->Label4->text(), QStringLiteral("Contract Rate"));
    EXPECT_EQ(l->Label5->text(), QStringLiteral("TRV01"));
    EXPECT_EQ(l->Label6->text(), QStringLiteral("PT NUSANTARA"));
    EXPECT_EQ(codes(), QStringList{"TA1"});
    // Label5 only shows the partner: padded, the list adds to that partner.
    l->Label5->setText(QStringLiteral(" TRV01 "));

    isipos *e = startAdd(QStringLiteral("TA2"), QStringLiteral("Deluxe TA"));
    // The entry takes the partner the list was opened for, not the padded text now in Label5;
    // otherwise the new code would be stored under a partner that does not exist.
    EXPECT_EQ(e->Label13->text(), QStringLiteral("TRV01"));
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"});
    EXPECT_EQ(column(QStringLiteral("TA2"), QStringLiteral("travel")).toString(), QStringLiteral("TRV01"));
    // The list reloads after the save, with the entry still open, and shows the new code in its
    // place.
    EXPECT_EQ(codes(), (QStringList{"TA1", "TA2"}));

    // A partner with a publish code gets the publish list, and its codes carry that code.
    openContract(QStringLiteral("PBLS"), QStringLiteral("WALK IN"));
    EXPECT_EQ(codes(), QStringList{"ADPS"});
}

TEST_F(RevenueWindowsTest, TheEntryLoadsReadyForASingleCode)
{
    openPublish()->Command1->click();
    isipos *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Add Revenue Account"));
    // Empty boxes show a dash rather than nothing. The object name is printed because a failure
    // inside the loop would not tell which box it was.
    for (QLineEdit *f : {e->Text1, e->Text2, e->Text3, e->tposkode, e->tposdesc, e->txtTypeRoom})
        EXPECT_EQ(f->text(), QStringLiteral("-")) << f->objectName().toStdString();
    EXPECT_EQ(e->text4->text(), QStringLiteral("0.00"));
    // Seven buttons can be checked at once because each is the default of its own group.
    for (QRadioButton *o : {e->Option1, e->Option5, e->Option4, e->Option7, e->Option10, e->Option11, e->Option14})
        EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
    for (QCheckBox *c : {e->Check1, e->Check2, e->Check4, e->Check5, e->Check6})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    // Ticked although hidden: the box holds the active flag, so a new code is saved as active
    // without the clerk being asked.
    EXPECT_TRUE(e->Check3->isChecked());
    EXPECT_TRUE(e->Check3->isHidden());
    // Frame10 holds the kinds of Included, so it stays hidden and disabled until Check4 is ticked.
    EXPECT_TRUE(e->Frame10->isHidden());
    EXPECT_FALSE(e->Frame10->isEnabled());
    // The two buttons share the entry: Command1 saves a new code, Command2 updates an existing
    // one, and just one of them shows.
    EXPECT_TRUE(e->Command1->isVisible());
    EXPECT_TRUE(e->Command2->isHidden());
    EXPECT_TRUE(e->Option12->isEnabled());
    EXPECT_TRUE(e->Frame9->isHidden());
    EXPECT_TRUE(e->tposkode->isReadOnly());
    EXPECT_TRUE(e->txtTypeRoom->isReadOnly());
    EXPECT_EQ(e->Option1->toolTip(), QStringLiteral("Pilih Plus jika pos ini menambah jumlah tagihan tamu"));
    EXPECT_TRUE(e->text4->toolTip().startsWith(QStringLiteral("Masukkan nilai dasar (default)")));

    // Room offers the room type; the other groups do not, and keep its text.
    e->txtTypeRoom->setText(QStringLiteral("DELUXE"));
    // Leaving Room disables the type box without clearing it, so a clerk who clicks another group
    // by mistake and returns still has the type.
    e->Option6->click();
    EXPECT_FALSE(e->cmdType->isEnabled());
    EXPECT_FALSE(e->txtTypeRoom->isEnabled());
    EXPECT_EQ(e->txtTypeRoom->text(), QStringLiteral("DELUXE"));
    e->Option5->click();
    EXPECT_TRUE(e->cmdType->isEnabled());
}

TEST_F(RevenueWindowsTest, TheTaxAndServiceBoxesKeepEachOtherConsistent)
{
    openPublish()->Command1->click();
    isipos *e = entry();
    // Packs the four boxes and the frame into five characters, x for ticked and a dot for clear,
    // then h for hidden or F for shown. With 11 % and service ticked and the frame hidden it reads
    // x.x.h.
    const auto state = [e] {
        QString s;
        for (QCheckBox *c : {e->Check1, e->Check6, e->Check2, e->Check4})
            s += c->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return s + (e->Frame10->isHidden() ? QLatin1Char('h') : QLatin1Char('F'));
    }; // 11 %, 10 %, service, included, Frame10

    // Each click starts from the state the one before left, so the order of these steps is part of
    // the test.
    e->Check1->click();
    EXPECT_EQ(state(), QStringLiteral("x.x.h")) << "11 % ticks service";
    e->Check2->click();
    EXPECT_EQ(state(), QStringLiteral("....h")) << "clearing service clears 11 %";
    // Two clicks: the first gives x.x.h again, the second moves the tick from 11 % to 10 % and
    // leaves service alone.
    e->Check1->click();
    e->Check6->click();
    EXPECT_EQ(state(), QStringLiteral(".xx.h")) << "10 % clears 11 %, keeps service";
    e->Check4->click();
    EXPECT_EQ(state(), QStringLiteral("...xF")) << "Included clears the three and offers its kinds";
    EXPECT_TRUE(e->Frame10->isEnabled());
    // From ...xF to .x..h: 10 % does not tick service on its own, unlike 11 %.
    e->Check6->click();
    EXPECT_EQ(state(), QStringLiteral(".x..h")) << "10 % clears Included";
    e->Check1->click();
    EXPECT_EQ(state(), QStringLiteral("x.x.h")) << "11 % clears 10 % and stays ticked";
    // Included first brings back ...xF, so the click on service has something to clear.
    e->Check4->click();
    e->Check2->click();
    EXPECT_EQ(state(), QStringLiteral("..x.h")) << "service clears Included";
}

TEST_F(RevenueWindowsTest, AddSavesTheBoxesResetsForTheNextCodeAndStaysOpen)
{
    pospendapatan *l = openPublish();
    isipos *e = startAdd(QStringLiteral("FBX"), QStringLiteral("Food Extra"));
    e->Text3->setText(QStringLiteral("3FBX"));
    e->text4->setText(QStringLiteral("25,000.50"));
    // Included goes first: it clears the tax and service boxes and brings up Frame10, where its
    // kinds are chosen.
    e->Check4->click();
    e->Option15->click(); // "Tax 10%"
    e->Option13->click(); // "FB"
    e->Option3->click();  // not a payment
    e->Check5->click();
    e->Command1->click();

    EXPECT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    const auto saved = findRevenueAccount(db(), QStringLiteral("FBX"));
    ASSERT_TRUE(saved);
    // The T comes from Included with Option15. Tax and service read N because ticking Included
    // cleared them.
    EXPECT_EQ(saved->include, QStringLiteral("T"));
    EXPECT_EQ(saved->tax, QStringLiteral("N"));
    EXPECT_EQ(saved->service, QStringLiteral("N"));
    // F comes from Option13, the N of kas from Option3 and the Y of lock from Check5, so each
    // click above is traced to its own column.
    EXPECT_EQ(saved->pendapatan, QStringLiteral("F"));
    EXPECT_EQ(saved->kas, QStringLiteral("N"));
    EXPECT_EQ(saved->lock, QStringLiteral("Y"));
    EXPECT_EQ(saved->aktif, QStringLiteral("Y"));
    EXPECT_EQ(saved->paket, QStringLiteral("S"));
    EXPECT_EQ(saved->travel, QString());
    // Qt treats a null and an empty string as equal, so the line above cannot tell them apart.
    // This one shows that a publish code is stored with an empty travel, not NULL.
    EXPECT_FALSE(column(QStringLiteral("FBX"), QStringLiteral("travel")).isNull());
    EXPECT_EQ(saved->perkiraan, QStringLiteral("4102"));
    EXPECT_EQ(saved->deskripsi, QStringLiteral("PENDAPATAN MAKANAN"));
    EXPECT_EQ(saved->urut, QStringLiteral("3FBX"));
    EXPECT_EQ(saved->Type, QStringLiteral("-"));
    // Money keeps four decimal places in a whole number: 25,000.50 times 10,000 is 250005000.
    EXPECT_EQ(*saved->nilai, platform::Money::fromRaw(250005000));

    EXPECT_EQ(entry(), e);
    EXPECT_TRUE(e->isVisible());
    for (QLineEdit *f : {e->Text1, e->Text2, e->Text3})
        EXPECT_EQ(f->text(), QStringLiteral("-"));
    // After a save the entry comes back with 11 % and service ticked, which is not how it first
    // opens: there both are clear.
    EXPECT_TRUE(e->Check1->isChecked());
    EXPECT_TRUE(e->Check2->isChecked());
    EXPECT_FALSE(e->Check6->isChecked());
    EXPECT_FALSE(e->Check4->isChecked());
    EXPECT_TRUE(e->Frame10->isHidden());
    EXPECT_TRUE(e->Option1->isChecked());
    EXPECT_TRUE(e->Option13->isChecked()) << "the other boxes stay for the next code";
    // The account and the rate stay for the next code as well, while the code, the name and Text3
    // go back to a dash.
    EXPECT_EQ(e->tposkode->text(), QStringLiteral("4102"));
    EXPECT_EQ(e->text4->text(), QStringLiteral("25,000.50"));
    EXPECT_TRUE(codes().contains(QStringLiteral("FBX"))) << "the list reloads";

    // Reopened through Edit, it shows what was saved.
    e->close();
    // Edit works on the grid's current row, so the row has to be chosen before the button is
    // clicked.
    goTo(QStringLiteral("FBX"));
    l->Command2->click();
    e = entry();
    ASSERT_NE(e, nullptr);
    // The entry was closed in between, so these boxes are filled from the stored row and not left
    // over from the typing.
    EXPECT_TRUE(e->Option13->isChecked());
    EXPECT_TRUE(e->Check4->isChecked());
    EXPECT_TRUE(e->Option15->isChecked());
    EXPECT_FALSE(e->Frame10->isHidden());
    EXPECT_TRUE(e->Check5->isChecked());
    EXPECT_EQ(e->text4->text(), QStringLiteral("25,000.50"));
}

TEST_F(RevenueWindowsTest, AddRefusesInOrderWithItsOwnWords)
{
    addRow(QStringLiteral("TA1"), QStringLiteral("TRV01"));
    openPublish();
    // With account false the picker gives no answer, so the entry has no revenue account chosen.
    struct Case {
        QString kode, name;
        bool account;
        QString text, title;
    };
    const QString noTitle = platform::programTitle();
    // The rows pin the order of the checks. The code ta1 is taken though it differs in case and
    // belongs to a contract partner. The code pack also lacks a name and an account, yet gets the
    // reserved-word message, so that check comes before completeness.
    const std::vector<Case> cases = {
        {"ta1", "Name", true, "KODE POS tersebut sudah ada,\n     ganti kode yang lain! ", "PESAN"},
        {"CASH", "Name", true, " Kode tersebut tidak boleh digunakan, silahkan pilih yang lain", noTitle},
        {"pack", "-", false, " Kode tersebut tidak boleh digunakan, silahkan pilih yang lain", noTitle},
        {"NEW", "", true, " Lengkapi data terlebih dahulu ... ", noTitle},
        {"NEW", "Name", false, " Lengkapi data terlebih dahulu ... ", noTitle},
    };
    const int before = posCount();
    for (const Case &c : cases) {
        // Closing the entry gives each case fresh boxes. Left open, it could keep the account from
        // the round before, and the case without one would no longer test anything.
        windows().close(isipos::Name);
        list()->Command1->click();
        isipos *e = entry();
        e->Text1->setText(c.kode);
        e->Text2->setText(c.name);
        if (c.account)
            windows().deliver(isipos::Name, handoffs::Dperkiraan_sokChosen{"4101", "PENDAPATAN KAMAR"});
        // Cleared right before the save, so the list compared below holds what this click says and
        // nothing earlier.
        messages.clear();
        e->Command1->click();
        // Stops the test on a mismatch, because last() below needs a message to have been shown.
        ASSERT_EQ(messages.texts(), QStringList{c.text}) << c.kode.toStdString();
        EXPECT_EQ(messages.last().title, c.title) << c.kode.toStdString();
        EXPECT_EQ(e->Text1->text(), c.kode) << "the boxes stay as they were";
        EXPECT_EQ(posCount(), before);
    }

    // A rate that does not read as a number is refused as incomplete.
    isipos *e = entry();
    e->Text1->setText(QStringLiteral("NEW"));
    e->Text2->setText(QStringLiteral("Name"));
    windows().deliver(isipos::Name, handoffs::Dperkiraan_sokChosen{"4101", "PENDAPATAN KAMAR"});
    // Set directly, since setText sends no key events and so bypasses the filter on typed
    // characters. The save has to catch the bad number itself.
    e->text4->setText(QStringLiteral("1.2.3"));
    messages.clear();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Lengkapi data terlebih dahulu ... "});
    EXPECT_EQ(posCount(), before);

    // The word cash with one capital is a code like any other.
    e->Text1->setText(QStringLiteral("Cash"));
    // The rate still reads 1.2.3 from the step before, so it is mended here; the name and the
    // account are kept from there.
    e->text4->setText(QStringLiteral("0"));
    messages.clear();
    e->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data Sudah disimpan"});
    EXPECT_TRUE(revenueCodeInUse(db(), QStringLiteral("Cash")));
}

TEST_F(RevenueWindowsTest, EnterChecksTheCodeAndFormatsTheRate)
{
    addRow(QStringLiteral("TA1"), QStringLiteral("TRV01"));
    openPublish()->Command1->click();
    isipos *e = entry();
    // Qt delivers focus events just within the active window, and the selecting of text on focus
    // depends on them.
    activate(e);

    e->Text1->setFocus();
    // The dash is selected on focus, so typing replaces it and the box reads ta1, not -ta1.
    EXPECT_EQ(e->Text1->selectedText(), QStringLiteral("-"));
    QTest::keyClicks(e->Text1, QStringLiteral("ta1"));
    QTest::keyClick(e->Text1, Qt::Key_Return);
    // Enter in the code box has its own wording for a taken code, different from the one Save
    // shows, and keeps the focus there for another try.
    EXPECT_EQ(messages.texts(), QStringList{"Kode tersebut sudah dipakai,\n     Cari kode yang lain! "});
    EXPECT_EQ(messages.last().title, QStringLiteral("PESAN"));
    EXPECT_EQ(e->focusWidget(), e->Text1);

    messages.clear();
    e->Text1->setText(QStringLiteral("NEW"));
    QTest::keyClick(e->Text1, Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(e->focusWidget(), e->Text2);

    e->text4->setFocus();
    // Typing drops letters and commas but lets digits, minus and point through wherever they
    // stand: 1a2b3,4-5.6 becomes 1234-5.6. The filter works on characters and does not ensure a
    // valid number.
    QTest::keyClicks(e->text4, QStringLiteral("1a2b3,4-5.6"));
    EXPECT_EQ(e->text4->text(), QStringLiteral("1234-5.6"));
    e->text4->setText(QStringLiteral("1500000"));
    // Enter turns 1500000 into 1,500,000.00, with commas that could not have been typed by hand.
    QTest::keyClick(e->text4, Qt::Key_Return);
    EXPECT_EQ(e->text4->text(), QStringLiteral("1,500,000.00"));
    EXPECT_NE(e->focusWidget(), e->text4) << "Enter moves on";
}

TEST_F(RevenueWindowsTest, EditRunsTheInterlocksOnTheStoredFlagsAndUpdateStoresThem)
{
    // Tax Y with service N is a pair the boxes do not allow, since 11 % brings service along. It
    // has to be put in the table directly to see what loading makes of it.
    addRow(QStringLiteral("TXY"), QStringLiteral("0000"), QStringLiteral("Y"), QStringLiteral("N"));
    pospendapatan *l = openPublish();
    goTo(QStringLiteral("TXY"));
    const int row = l->FlexGrid->currentRow();
    // Column 1, because column 0 is hidden and has no area to click. The rectangle is in viewport
    // coordinates, so the clicks go to the viewport.
    const QPoint at = l->FlexGrid->visualRect(l->FlexGrid->model()->index(row, 1)).center();
    // The single click comes first because Qt's item views take a double click as one only on the
    // cell that was pressed before; otherwise they treat it as a plain press.
    QTest::mouseClick(l->FlexGrid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->FlexGrid->viewport(), Qt::LeftButton, {}, at); // as Edit
    isipos *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->inUpdateMode());
    EXPECT_TRUE(e->Command2->isVisible());
    EXPECT_TRUE(e->Command1->isHidden());
    EXPECT_TRUE(e->Text1->isReadOnly());
    EXPECT_TRUE(e->Frame8->isHidden());
    EXPECT_FALSE(e->Check3->isHidden());
    EXPECT_TRUE(e->Check3->isChecked());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("TXY"));
    EXPECT_EQ(e->text4->text(), QStringLiteral("100.00"));
    EXPECT_FALSE(e->Check1->isChecked()) << "clearing service cleared the 11 % tax";
    EXPECT_FALSE(e->Check2->isChecked());
    EXPECT_TRUE(e->Option6->isChecked());
    // The stored 0000 means no partner, so the entry shows an empty partner.
    EXPECT_EQ(e->Label13->text(), QString());

    e->Check3->click(); // inactive
    e->Text2->setText(QStringLiteral("Changed"));
    e->Command2->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(entry(), nullptr) << "a saved update closes the entry";
    // The clerk did not touch the tax. The stored Y became N because loading the row had already
    // cleared the 11 % box, and Update stores the boxes as they stand.
    EXPECT_EQ(column(QStringLiteral("TXY"), QStringLiteral("tax")).toString(), QStringLiteral("N"));
    EXPECT_EQ(column(QStringLiteral("TXY"), QStringLiteral("aktif")).toString(), QStringLiteral("N"));
    EXPECT_EQ(column(QStringLiteral("TXY"), QStringLiteral("keterangan")).toString(), QStringLiteral("Changed"));
    EXPECT_EQ(column(QStringLiteral("TXY"), QStringLiteral("travel")).toString(), QString()) << "was 0000";
    // The counter is as addRow left it, 50000 or 5.00 in the same four-decimal form, so an update
    // does not reset the day's figures.
    EXPECT_EQ(column(QStringLiteral("TXY"), QStringLiteral("today")).toLongLong(), 50000);
    EXPECT_TRUE(codes().contains(QStringLiteral("TXY"))) << "an empty travel is still a publish row";
}

TEST_F(RevenueWindowsTest, UpdateOfACodeDeletedMeanwhileSaysSoAndStaysOpen)
{
    addRow(QStringLiteral("GONE"), QStringLiteral("PBLS"));
    pospendapatan *l = openPublish();
    goTo(QStringLiteral("GONE"));
    l->Command2->click();
    isipos *e = entry();
    ASSERT_TRUE(e && e->inUpdateMode());
    // Removes the row behind the open entry, between Edit and Update, as a second desk could.
    deleteRevenueAccount(db(), QStringLiteral("GONE"));
    e->Text2->setText(QStringLiteral("Changed"));
    e->Command2->click();
    EXPECT_EQ(messages.texts(), QStringList{" Kode GONE sudah tidak ada, data tidak disimpan ... "});
    // The entry stays open so that the typed text is not lost with the row.
    EXPECT_EQ(entry(), e);
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Changed"));
    // An update of a missing code must not bring it back as a new row.
    EXPECT_FALSE(revenueCodeInUse(db(), QStringLiteral("GONE")));
}

TEST_F(RevenueWindowsTest, DeleteAsksTakesAPackagesComponentsAndSaysWhenPosIsEmpty)
{
    addRow(QStringLiteral("PK1"), QStringLiteral("PBLS"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("P"));
    // Off the publish list but still in pos, so the table is not empty when the list is. The two
    // later deletes depend on that difference.
    addRow(QStringLiteral("TA1"), QStringLiteral("TRV01"));
    platform::execSql(db(), QStringLiteral("INSERT INTO paket (KodePak, kode) VALUES ('PK1', 'ADPS')"));
    pospendapatan *l = openPublish();

    goTo(QStringLiteral("PK1"));
    // The question is answered during the click itself, so the answer has to be set beforehand.
    messages.answerNo();
    l->Command4->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin menghapus data ini?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.last().buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(revenueCodeInUse(db(), QStringLiteral("PK1")));

    messages.clear();
    messages.answerYes();
    goTo(QStringLiteral("PK1"));
    l->Command4->click();
    EXPECT_EQ(messages.texts(), QStringList{"Anda yakin ingin menghapus data ini?"});
    // Deleting the package leaves ADPS, its component, in place; what goes is the paket row that
    // tied the two together.
    EXPECT_EQ(codes(), QStringList{"ADPS"});
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM paket")).toInt(), 0);

    // The last row of the list, but not of the table: no message.
    messages.clear();
    messages.answerYes();
    // No row is chosen first: ADPS is the one row left, and the reloaded list must have made it
    // current.
    l->Command4->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(codes().isEmpty());

    // The table's last row: said after it is gone.
    openContract(QStringLiteral("TRV01"), QStringLiteral("PT NUSANTARA"));
    messages.clear();
    messages.answerYes();
    // TA1 is now the last row in pos, so the question is followed by a second message, which comes
    // after the delete.
    l->Command4->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Tidak ada data ! "));
    EXPECT_EQ(messages.last().title, Pesan);
    EXPECT_EQ(posCount(), 0);
}

TEST_F(RevenueWindowsTest, UpdateRefusesACodeAnotherDeskChangedSinceEditAndKeepsThatChange)
{
    // Tax and service are both Y, a pair the boxes allow, so Edit loads them unchanged and a later
    // difference comes from the other desk.
    addRow(QStringLiteral("RM"), QStringLiteral("PBLS"), QStringLiteral("Y"), QStringLiteral("Y"));
    pospendapatan *l = openPublish();
    goTo(QStringLiteral("RM"));
    l->Command2->click();
    isipos *e = entry();
    ASSERT_TRUE(e && e->inUpdateMode());

    // The other desk drops tax and service and raises the price.
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    const RevenueAccount loadedB = *findRevenueAccount(other.db(), QStringLiteral("RM"));
    RevenueAccount b = loadedB;
    // These are fields the clerk does not touch. The update is refused even though the two desks
    // edited different fields, so changes are not merged.
    b.tax = b.service = QStringLiteral("N");
    b.nilai = Money::fromWhole(150);
    updateRevenueAccount(other.db(), loadedB, b, setup::AccountingNames(setup::namedAccountingFile()));
    // The night audit's counters are no edit of the code.
    platform::execSql(other.db(), QStringLiteral("UPDATE pos SET today = today + 1 WHERE kode = 'RM'"));

    e->Text2->setText(QStringLiteral("Room charge"));
    e->Command2->click();
    EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
    EXPECT_EQ(entry(), e);
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Room charge"));
    EXPECT_TRUE(e->Check1->isChecked()) << "the clerk's boxes stay as they were";
    EXPECT_EQ(column(QStringLiteral("RM"), QStringLiteral("tax")).toString(), QStringLiteral("N"));
    EXPECT_EQ(column(QStringLiteral("RM"), QStringLiteral("service")).toString(), QStringLiteral("N"));
    // The raw form of 150 is 1500000, the other desk's price. Tax, service, price and name
    // together show that the refused update wrote nothing.
    EXPECT_EQ(column(QStringLiteral("RM"), QStringLiteral("nilai")).toLongLong(), Money::fromWhole(150).raw());
    EXPECT_EQ(column(QStringLiteral("RM"), QStringLiteral("keterangan")).toString(), QStringLiteral("Name of RM"));

    // Edit again shows the other desk's code, and a change of the counters alone refuses nothing.
    messages.clear();
    // The entry is still open from the refused save. Edit loads the row into that same window, so
    // e stays in use below.
    goTo(QStringLiteral("RM"));
    l->Command2->click();
    // Placed after Edit, so that the counters move between loading and saving, which is when the
    // check for changes matters.
    platform::execSql(other.db(), QStringLiteral("UPDATE pos SET today = today + 1, mtd = mtd + 1 WHERE kode = 'RM'"));
    EXPECT_FALSE(e->Check1->isChecked());
    e->Text2->setText(QStringLiteral("Room charge"));
    e->Command2->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(column(QStringLiteral("RM"), QStringLiteral("keterangan")).toString(), QStringLiteral("Room charge"));
    // The other desk's N is kept, because the second Edit loaded it into the boxes before Update
    // stored them.
    EXPECT_EQ(column(QStringLiteral("RM"), QStringLiteral("tax")).toString(), QStringLiteral("N"));
}

// The night audit would go on posting a waiting charge whose code is gone:
// the code stays, and the clerk is told which charge still posts it.
TEST_F(RevenueWindowsTest, ACodeWaitingDailyChargesPostIsKeptAndTheChargeNamed)
{
    addRow(QStringLiteral("RC"), QStringLiteral("PBLS"));
    addRow(QStringLiteral("PK1"), QStringLiteral("PBLS"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("P"));
    addRow(QStringLiteral("FREE"), QStringLiteral("PBLS"));
    using testsupport::insertDailyCharge;
    // The one charge on FREE belongs to a stay with Status CO, so it does not hold the code back.
    insertDailyCharge(db(), {.notagihan = "F0001", .dept = "FREE", .keterangan = "Room charge", .Status = "CO",
                             .KodePak = "-"});
    // One charge covers two cases: it holds RC through dept and PK1 through KodePak, so both
    // columns have to be looked at before a delete.
    insertDailyCharge(db(), {.notagihan = "F0007", .NoBill = "PACK", .dept = "RC", .keterangan = "Room charge",
                             .Status = "CI", .KodePak = "PK1"});
    // A second charge on RC, so the refusal has two to choose from; the text expected below names
    // F0007 alone.
    insertDailyCharge(db(), {.notagihan = "RV0001", .dept = "RC", .keterangan = "Room charge", .Status = "RV",
                             .KodePak = "-"});
    const QString confirm = QStringLiteral("Anda yakin ingin menghapus data ini?");
    const struct {
        const char *kode;
        QString refusal; // empty: deleted
    } cases[] = {
        {"RC", QStringLiteral(" Kode RC masih dipakai tagihan harian F0007, tidak bisa di hapus ... ")},
        {"PK1", QStringLiteral(" Kode PK1 masih dipakai tagihan harian F0007, tidak bisa di hapus ... ")},
        {"FREE", QString()}, // a checked-out stay's line is posted already
    };
    pospendapatan *l = openPublish();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kode);
        const QString kode = QString::fromLatin1(c.kode);
        messages.clear();
        messages.answerYes();
        goTo(kode);
        l->Command4->click();
        // The question comes first even for a code that will be refused, so RC gives two messages,
        // the question and the refusal, while FREE gives just the question.
        const QStringList said = c.refusal.isEmpty() ? QStringList{confirm} : QStringList{confirm, c.refusal};
        EXPECT_EQ(messages.texts(), said);
        // Compares with the table, not just the wording: a refused code must still be there and a
        // deleted one must be gone.
        EXPECT_EQ(revenueCodeInUse(db(), kode), !c.refusal.isEmpty());
    }
}

TEST_F(RevenueWindowsTest, TheRoomTypePickerFillsTheRateGroup)
{
    // The three texts DLX, Deluxe and DELUXE differ, so the result shows which column the entry
    // receives. Group is quoted because it is a reserved word in SQL.
    platform::execSql(db(), QStringLiteral("INSERT INTO tipekamar (kode, tipe, Harga, \"Group\") "
                                           "VALUES ('DLX', 'Deluxe', 0, 'DELUXE')"));
    openPublish()->Command1->click();
    isipos *e = entry();
    e->cmdType->click();
    auto *types = windows().find<tipekamar>(QStringLiteral("tipekamar"));
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->isVisible());
    EXPECT_TRUE(types->cmdPilih->isVisible());
    // No row is picked first, so the button takes the row that the picker opens on.
    types->cmdPilih->click();
    EXPECT_FALSE(windows().isOpen(QStringLiteral("tipekamar")));
    // The box gets the Group value DELUXE, not the code DLX or the type name Deluxe, and the
    // picker has closed itself after the choice.
    EXPECT_EQ(e->txtTypeRoom->text(), QStringLiteral("DELUXE"));
}

} // namespace
