// The export window on the sample hotel: the waiting lines of an audit
// date, their totals, the recaps on the placed items, and the button chain.
#include "accounting/exportwindow.h"

#include "exportfixture.h"

#include "accounting/registration.h"
#include "core/corewindows.h"
#include "core/loginstate.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/placed.h"

#include "support/windows.h"
#include "support/worktable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using accounting::exportdata;
using platform::Money;
using platform::windows;
using testsupport::texts;

namespace {

// This text and the next are compared whole with what the window shows, so the blanks at both ends
// and the dots are part of the expected value. Trimming them here would make the tests fail.
const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");
const QString Undated =
    QStringLiteral(" Terdapat transaksi tanpa tanggal eod yang akan disamakan dengan tanggal transaksinya .... ");

// Gives the tests below their own suite name and adds nothing else. The helpers they call, such as
// add, chargeAndPayment and withoutRight, and the recorded messages and reports, are reached
// through the shared export fixture.
class ExportWindow : public exporttest::ExportTest {};

} // namespace

// Opening the window is the step that writes here: an audited line without a tanggaleod gets its
// own tanggal, and one message tells of it. The date is read back from the table because a date
// list that merely showed 10/03/2024 would not prove that the row was changed.
TEST_F(ExportWindow, AnUndatedAuditedLineTakesItsOwnDateAfterTheMessage)
{
    add({.tanggaleod = nullptr, .nobill = "BL1", .jumlah = "10", .total = "10", .tanggal = "2024-03-10"});
    // With eod at N this line must stay out of the repair, so 11/03/2024 may appear neither in its
    // tanggaleod nor in the date list.
    add({.tanggaleod = nullptr, .nobill = "BL2", .eod = "N", .tanggal = "2024-03-11"}); // not audited yet
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    EXPECT_EQ(messages.texts(), QStringList{Undated});
    const platform::Rows dated =
        platform::queryRows(db(), QStringLiteral("SELECT nobill, tanggaleod FROM tagihan ORDER BY nobill"));
    EXPECT_EQ(dated.value(0, 1), QVariant(QStringLiteral("2024-03-10")));
    EXPECT_TRUE(dated.value(1, 1).isNull()); // not audited: left alone
    EXPECT_EQ(items(w->Combo1), QStringList{QStringLiteral("10/03/2024")});
    EXPECT_EQ(w->FlexGrid->rowCount(), 1);
}

// One set of lines checks which lines wait for export, the order they are listed in and the sums
// in the boxes. chargeAndPayment brings the room charge BL2 and the cash payment BL1. The lines
// added after it each test one rule, and all except BL7 fall on 14/03/2024.
TEST_F(ExportWindow, ListsTheWaitingLinesOfTheChosenDateWithTheirTotals)
{
    chargeAndPayment();
    add({.dept = "RSTD", .nobill = "BL0", .jumlah = "5", .total = "5", .kas = "y"});  // lower-case y is revenue
    // BL9 carries PACK and is left out, while BL8, which names BL9 as its package, is listed. If
    // BL9 were listed as well, the amount in Text2 would come out 500 higher.
    add({.dept = "PAKET", .nobill = "BL9", .jumlah = "500", .total = "500", .paket = "PACK"});
    add({.dept = "RSTD", .nobill = "BL8", .jumlah = "7", .total = "7", .paket = "BL9"}); // its component
    add({.nobill = "BL5", .jumlah = "1", .total = "1", .import = "Y"});                 // exported already
    add({.tanggaleod = "2024-03-12", .nobill = "BL7", .jumlah = "3", .total = "3"});

    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages.shown.empty());
    // The exported line BL5 adds nothing to the list, and several lines on one day give one entry.
    // The earliest date stands first and is the one chosen on opening, which is why the grid holds
    // BL7 before anything is picked.
    EXPECT_EQ(items(w->Combo1), (QStringList{QStringLiteral("12/03/2024"), QStringLiteral("14/03/2024")}));
    EXPECT_EQ(w->txtket->text(), QStringLiteral("Transaksi 12/03/2024"));
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), QStringList{QStringLiteral("BL7")});
    EXPECT_EQ(testsupport::headings(w->FlexGrid),
              (QStringList{"Tanggal", "No Bill", "No Tagihan", "Dept", "Keterangan", "Jumlah", "Tax", "Service",
                           "Total", "Kas"}));
    testsupport::expectWidths(w->FlexGrid, {900, 1300, 1300, 600, 3200, 1200, 1000, 1000, 1210, 400});
    EXPECT_EQ(w->Label12->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->txtNomor->text(), QStringLiteral("EX0324070001"));
    EXPECT_EQ(w->tData->text(), file(QStringLiteral("bohotel.db")));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("01/01/2000"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("00:00:00"));
    // Both buttons start disabled. A recap that succeeds enables Command3, and pressing Command3
    // enables Command1, as the recap and backup tests below show.
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());

    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user. The signal is therefore emitted by hand; without it the grid would stay on 12/03/2024.
    w->Combo1->setCurrentIndex(1);
    emit w->Combo1->activated(1);
    EXPECT_EQ(w->txtket->text(), QStringLiteral("Transaksi 14/03/2024"));
    // The lines are ordered by Dept and then by No Bill. That puts BL1 last although its number is
    // lower than BL2, because TUNAI sorts after RSTD. The cell checks that follow rely on this
    // order: row 1 is BL2 and row 3 is BL1.
    EXPECT_EQ(testsupport::column(w->FlexGrid, 3), (QStringList{"RSTD", "RSTD", "RSTD", "TUNAI"}));
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), (QStringList{"BL0", "BL2", "BL8", "BL1"}));
    EXPECT_EQ(w->FlexGrid->text(1, 5), QStringLiteral("100,000.00"));
    EXPECT_EQ(w->FlexGrid->text(1, 8), QStringLiteral("121,000.00"));
    EXPECT_EQ(w->FlexGrid->text(3, 9), QStringLiteral("Y"));
    // The boxes add up the listed lines, payment included. For the amounts that is 5 + 100,000 + 7
    // - 121,000 = -20,988, and for the totals 5 + 121,000 + 7 - 121,000 = 12.
    EXPECT_EQ(w->Text2->text(), QStringLiteral("-20,988.00"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("11,000.00"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("10,000.00"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("12.00"));
    // The same totals split by the Kas flag. The payment BL1 goes to tKas with its sign turned,
    // 121,000, and the rest goes to tKamar: 5 + 121,000 + 7 = 121,012. BL0 with its lower-case y
    // belongs to the second sum; counted as cash it would change both boxes.
    EXPECT_EQ(w->tKas->text(), QStringLiteral("121,000.00"));
    EXPECT_EQ(w->tKamar->text(), QStringLiteral("121,012.00"));
}

// Guards against summing what the grid displays. Each tax of 0.50 is rounded to 0.00 in its cell,
// so adding up the cells would give 0.00, whereas the box must show 0.50 + 0.50 = 1.00. The Jumlah
// column is not rounded and keeps its 0.50.
TEST_F(ExportWindow, TheGridShowsWholeUnitsAndTheBoxesExactSums)
{
    add({.nobill = "BL1", .jumlah = "0.50", .tax = "0.50", .total = "1.00"});
    add({.nobill = "BL2", .jumlah = "0.50", .tax = "0.50", .total = "1.00"});
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    EXPECT_EQ(testsupport::column(w->FlexGrid, 6), (QStringList{"0.00", "0.00"}));
    EXPECT_EQ(testsupport::column(w->FlexGrid, 5), (QStringList{"0.50", "0.50"}));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("1.00"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1.00"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("2.00"));
}

TEST_F(ExportWindow, NoWaitingLineLeavesTheListEmpty)
{
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(messages.shown.empty());
}

// A day whose sum passes what an amount is kept in (the accounting file's
// columns alike): the window opens all the same, names that day and its
// cause, lists nothing of it, and the other days are listed and exported.
TEST_F(ExportWindow, ADayWhoseSumPassesWhatTheFileHoldsIsNamedAndTheOthersExport)
{
    // Amounts are stored as whole numbers of ten-thousandths, in 64 bits. Each of these two lines
    // fits with 5,000,000,000,000,000,000, but their sum of 10,000,000,000,000,000,000 is past the
    // limit of 9,223,372,036,854,775,807. The update below writes the stored numbers directly.
    add({.tanggaleod = "2024-03-12", .nobill = "BL1"});
    add({.tanggaleod = "2024-03-12", .nobill = "BL2"});
    add({.nobill = "BL3", .jumlah = "10", .total = "10"});
    // Two lines of 500,000,000,000,000.00 each, as the file stores them:
    // their sum is past what an amount is kept in.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET jumlah = 5000000000000000000, "
                                           "TOTAL = 5000000000000000000 WHERE nobill IN ('BL1', 'BL2')"));
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Transaksi tanggal 12/03/2024 tidak dapat diekspor: jumlahnya melebihi batas "
                                         "yang dapat disimpan data akuntansi. Periksa transaksi tanggal itu; tanggal "
                                         "lain tetap dapat diekspor.")});
    // The refused day keeps its place in the list and is the one chosen on opening, so the empty
    // grid and the 0.00 belong to that day.
    EXPECT_EQ(items(w->Combo1), (QStringList{QStringLiteral("12/03/2024"), QStringLiteral("14/03/2024")}));
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0.00"));

    w->Combo1->setCurrentIndex(1);
    emit w->Combo1->activated(1);
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), QStringList{QStringLiteral("BL3")});
    messages.clear();
    // The handler is called directly because the button is still disabled here, and click() on a
    // disabled button does nothing.
    w->Command1_Click();
    EXPECT_EQ(messages.texts().value(messages.texts().size() - 1), QStringLiteral(" export selesai"));
    // The flags show what was exported: BL3 turns to Y, while both lines of the refused day stay
    // at N and so go on waiting.
    EXPECT_EQ(platform::queryRows(db(), QStringLiteral("SELECT nobill, Import FROM tagihan ORDER BY nobill")).data,
              (QList<QVariantList>{{QStringLiteral("BL1"), QStringLiteral("N")},
                                   {QStringLiteral("BL2"), QStringLiteral("N")},
                                   {QStringLiteral("BL3"), QStringLiteral("Y")}}));
}

// The work table gets a row beforehand so that the test can tell a refusal made before any work
// from one made after the table was emptied or refilled. The row must survive both recap buttons,
// and Command3 must stay disabled.
TEST_F(ExportWindow, ARecapNeedsItsRight)
{
    chargeAndPayment();
    core::FillReportWorkTable(db(), {core::ReportWorkRow{{QStringLiteral("kept")}, {}}});
    withoutRight(44);
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    for (QPushButton *b : {w->Command4, w->Command5}) {
        messages.shown.clear();
        b->click();
        EXPECT_EQ(messages.texts(), QStringList{NoRight});
    }
    const QList<core::ReportWorkRow> rows = testsupport::workTableRows(db());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).T(1), QStringLiteral("kept"));
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_FALSE(w->Command3->isEnabled());
}

// Follows the listed lines through the work table into both reports. RSTD and RSUP share one
// account, so the recap by post gives four groups and the one by account three.
TEST_F(ExportWindow, RecapsGroupTheListedLinesByPostAndByAccount)
{
    chargeAndPayment();
    add({.dept = "RSUP", .nobill = "BL3", .jumlah = "200,000", .total = "200,000"});
    // ZZZ matches no placed item. Its line must not drop out of the recap, since the sums would
    // then miss 1,000; it is kept with an empty name and an empty account.
    add({.dept = "ZZZ", .nobill = "BL4", .jumlah = "1,000", .total = "1,000"});
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);

    w->Command4->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->P1->isVisible());
    const QList<core::ReportWorkRow> rows = testsupport::workTableRows(db());
    ASSERT_EQ(rows.size(), 4);
    QStringList work;
    for (const core::ReportWorkRow &r : rows)
        work << QStringList{r.T(1), r.T(3), r.T(5), r.T(6), r.T(9), r.T(10), r.n(1)->standard(), r.n(5)->standard()}
                    .join(QLatin1Char('|'));
    // The fields are bill, post, post name, account, cash flag, date, running number and total.
    // The running number follows the order of the grid, by post and then by bill.
    EXPECT_EQ(work, (QStringList{"BL2|RSTD|ROOM STANDARD|PENDAPATAN KAMAR|N|14/03/2024|1.00|121,000.00",
                                 "BL3|RSUP|ROOM SUPERIOR|PENDAPATAN KAMAR|N|14/03/2024|2.00|200,000.00",
                                 "BL1|TUNAI|CASH PAYMENT|KAS BESAR|Y|14/03/2024|3.00|-121,000.00",
                                 "BL4|ZZZ|||N|14/03/2024|4.00|1,000.00"}));

    const platform::ReportPages byPost = recorder.last().paginate();
    EXPECT_EQ(recorder.last().name(), QStringLiteral("rekapExport"));
    EXPECT_EQ(texts(byPost, "Text11"), (QStringList{"RSTD", "RSUP", "TUNAI", "ZZZ"}));
    EXPECT_EQ(texts(byPost, "Text10"), (QStringList{"121,000", "200,000", "-121,000", "1,000"}));
    EXPECT_EQ(texts(byPost, "Function4"), (QStringList{"121,000.00", "200,000.00", "-121,000.00", "1,000.00"}));
    EXPECT_EQ(texts(byPost, "Label4"), QStringList{"Rekap export"});
    EXPECT_EQ(texts(byPost, "Label12"), QStringList{"Transaksi 14/03/2024"});
    // Label29 is the sum of all lines, 121,000 + 200,000 - 121,000 + 1,000 = 201,000. Label32
    // holds the cash with its sign turned, and Label33 the other lines, 322,000; the second taken
    // from the third gives the first again.
    EXPECT_EQ(texts(byPost, "Label29"), QStringList{"201,000.00"});
    EXPECT_EQ(texts(byPost, "Label32"), QStringList{"121,000.00"});
    EXPECT_EQ(texts(byPost, "Label33"), QStringList{"322,000.00"});

    // The second recap is run on the same open window. The four single amounts checked below also
    // show that the work table was filled anew: rows left over from the first recap would appear
    // twice.
    w->Command5->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    const platform::ReportPages byAccount = recorder.last().paginate();
    EXPECT_EQ(recorder.last().name(), QStringLiteral("RekapExport1"));
    EXPECT_EQ(recorder.last().layout().previewTitle(), QStringLiteral("Rekap Export By Nomor Perkiraan"));
    EXPECT_EQ(texts(byAccount, "Text13"), (QStringList{"PENDAPATAN KAMAR", "KAS BESAR", ""}));
    // The two room posts join in one group, 121,000 + 200,000 = 321,000. The line without an
    // account forms a group of its own with an empty heading.
    EXPECT_EQ(texts(byAccount, "Function4"), (QStringList{"321,000.00", "-121,000.00", "1,000.00"}));
    EXPECT_EQ(texts(byAccount, "Text10"), (QStringList{"121,000", "200,000", "-121,000", "1,000"}));
    EXPECT_EQ(texts(byAccount, "Label4"), QStringList{"Rekap export By Nomor Perkiraan"});
    EXPECT_EQ(texts(byAccount, "Label12"), QStringList{"Transaksi 14/03/2024"});
}

TEST_F(ExportWindow, BackupOpensTheCopyWindowWithSaveAndThenPosting)
{
    chargeAndPayment();
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    w->Command4->click();
    ASSERT_TRUE(w->Command3->isEnabled());
    // Opening the copy window is enough to enable Command1. The test never presses the save button
    // and only checks that it is there and visible.
    w->Command3->click();
    QWidget *copy = windows().find<QWidget>(QStringLiteral("Optimasi2"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isVisible());
    QPushButton *save = copy->findChild<QPushButton *>(QStringLiteral("CmdSimpan3"));
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(w->Command1->isEnabled());
}

TEST_F(ExportWindow, ARecapWhoseWorkTableFailsShowsNoPreview)
{
    chargeAndPayment();
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    // The table lives in SQLite's temp schema, which belongs to one connection, so it has to be
    // dropped through the connection the window uses. It is dropped after the window has opened,
    // which leaves the recap as the step that fails.
    platform::execSql(db(), QStringLiteral("DROP TABLE temp.temp_report"));
    w->Command4->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Preview gagal, Kode : Temporary Report ")});
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_FALSE(w->Command3->isEnabled());
}

// One line within half a unit of what an amount is kept in: its whole-unit
// rounding in the grid passes it. The window opens all the same and names
// the day, as for a sum past it.
TEST_F(ExportWindow, ALineWhoseRoundingPassesWhatAnAmountHoldsIsNamedAndTheWindowOpens)
{
    // The total set below is the largest signed 64-bit number and reads as
    // 922,337,203,685,477.5807. It can be stored, and a sum of this one line fits too, but
    // rounding it up to 922,337,203,685,478 for the grid does not.
    add({.tanggaleod = "2024-03-12", .nobill = "BL1"});
    add({.nobill = "BL3", .jumlah = "10", .total = "10"});
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET TOTAL = 9223372036854775807 WHERE nobill = 'BL1'"));
    exportdata *w = testsupport::open<exportdata>();
    ASSERT_TRUE(w);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Transaksi tanggal 12/03/2024 tidak dapat diekspor: jumlahnya melebihi batas "
                                         "yang dapat disimpan data akuntansi. Periksa transaksi tanggal itu; tanggal "
                                         "lain tetap dapat diekspor.")});
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    w->Combo1->setCurrentIndex(1);
    emit w->Combo1->activated(1);
    EXPECT_EQ(testsupport::column(w->FlexGrid, 1), QStringList{QStringLiteral("BL3")});
}
