// The split bill of the Guest Folio: collecting lines into the split and
// its three prints, on the template settings (MA 1440).
#include "cashier/registration.h"
#include "cashier/splitbill.h"
#include "cashier/tagihan.h"
#include "core/loginstate.h"
#include "handoffs/tagihan.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "records/foliolines.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/placed.h"
#include "support/windows.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using cashier::CardPrint;
using foliotest::addLine;
using platform::windows;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");
// Nothing stores a stay under this number. SetUp makes one for Folio alone, so a window opened on
// this folio has bill lines but no guest behind it.
const QString Folio2 = QStringLiteral("TG0324070002");

// Each test begins with one stay, an unfilled folio and both invoice switches off, then works
// through the window's own buttons. What a click did is read back from three places: the grids,
// the tables by way of column(), and the prints held by recorder.
class SplitBill : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        foliotest::addStay(db(), Stay, Folio);
        // Money columns hold ten-thousandths as integers, hence toSql(): 1,250,000 is stored as
        // 12500000000. The simple invoice later shows this rate in Label26.
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET harian = ?"), {foliotest::money("1250000").toSql()});
        // LoginState is one instance for the whole process, so a switch left on by one test would
        // reach the next. SetUp and TearDown both put the two switches back.
        core::LoginState::instance().setInvoiceInOnePass(false);
        core::LoginState::instance().setGuestSignatureColumn(false);
    }
    void TearDown() override
    {
        core::LoginState::instance().setInvoiceInOnePass(false);
        core::LoginState::instance().setGuestSignatureColumn(false);
        HotelTest::TearDown();
    }
    // On a window that is already open this refills the same object with the given folio, which is
    // how a test changes folio while a split is under way. The result can be null if the window
    // did not open.
    cashier::tagihan *open(const QString &folio = Folio)
    {
        windows().show(cashier::tagihan::Name, handoffs::guestFolio(folio));
        return windows().find<cashier::tagihan>(cashier::tagihan::Name);
    }
    // Double-clicks the folio grid's row holding the bill number.
    void collect(cashier::tagihan *w, const QString &nobill)
    {
        // Compares trimmed text, so padding in the cell does not matter. A number that is not in
        // the grid is recorded as a failure, but the test runs on.
        for (int r = 0; r < w->FlexGrid->rowCount(); ++r) {
            if (w->FlexGrid->text(r, records::FolioCol::nobill).trimmed() == nobill) {
                testsupport::doubleClickRow(w->FlexGrid, r);
                return;
            }
        }
        ADD_FAILURE() << "no row " << nobill.toStdString();
    }
    // Returns the first column of each row as text, with NULL written as "-". A blank in an
    // expected list therefore means a stored empty string and not a NULL.
    QStringList column(const char *sql) const
    {
        QStringList out;
        platform::Sql q(db(), QString::fromLatin1(sql));
        q.exec();
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        return out;
    }
    // Reads the most recent print, so at least one output must have been recorded since the last
    // recorder.clear().
    QString caption(const char *control) const
    {
        return testsupport::firstText(recorder.last().paginate(), control);
    }
    // The tests use this setting as the number of lines a card holds; 0 leaves no room for split
    // lines.
    void setBa(int ba) { platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'ba'"), {ba}); }
    QString logCount() const { return column("SELECT COUNT(*) FROM LogActivity_temp").value(0); }

    platform::ReportRecorder recorder;
};

TEST_F(SplitBill, CollectsEachLineOnceWithItsRunningTotal)
{
    // A row left from an earlier split. Command7 has to clear it, or it would count towards the
    // new running total.
    platform::execSql(db(), QStringLiteral("INSERT INTO tagihsplit (nobill, TOTAL) VALUES ('OLD', 5)"));
    addLine(db(), Folio, QStringLiteral("BL1"), "100000");
    addLine(db(), Folio, QStringLiteral("BL2"), "50000");
    addLine(db(), Folio, QStringLiteral("BL3"), "-20000");
    // BL4 is a package line of 300 with a component of 200 stored under it. The component row
    // carries the mark in place of a bill number and names BL4 as its package.
    addLine(db(), Folio, QStringLiteral("BL4"), "300", records::PackageMark);
    addLine(db(), Folio, records::PackageMark, "200", QStringLiteral("BL4"));
    // Gives each line its own time, the seconds being its ID, so the split grid can be checked for
    // carrying over the right line's time.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET jam = printf('10:00:%02d', ID)"));
    cashier::tagihan *w = open();
    ASSERT_NE(w, nullptr);

    w->Command7->click();
    EXPECT_FALSE(w->Frame3->isHidden());
    EXPECT_TRUE(w->Command12->isHidden());
    EXPECT_FALSE(w->Command8->isHidden());
    EXPECT_EQ(w->Text12->text(), QStringLiteral("0.00"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM tagihsplit"), QStringList{QStringLiteral("0")});

    for (const char *b : {"BL1", "BL2", "BL3"})
        collect(w, QString::fromLatin1(b));
    // The running total follows the order of collecting: 100,000, then 150,000, then 130,000 after
    // the credit of 20,000. Stored values are those figures times 10,000.
    EXPECT_EQ(column("SELECT nobill || '|' || saldo || '|' || cetak || '|' || notagihan FROM tagihsplit ORDER BY ID"),
              QStringList({"BL1|1000000000|N|" + Folio, "BL2|1500000000|N|" + Folio, "BL3|1300000000|N|" + Folio}));
    EXPECT_EQ(w->Text12->text(), QStringLiteral("130,000.00"));
    ASSERT_EQ(w->FlexGrid1->rowCount(), 3);
    // The split grid lists the last collected line first, so row 0 is BL3 with the final total and
    // row 2 is BL1.
    EXPECT_EQ(w->FlexGrid1->text(0, records::FolioCol::nobill), QStringLiteral("BL3"));
    EXPECT_EQ(w->FlexGrid1->text(0, records::FolioCol::saldo), QStringLiteral("130,000.00"));
    EXPECT_EQ(w->FlexGrid1->text(2, records::FolioCol::TOTAL), QStringLiteral("100,000.00"));
    EXPECT_EQ(w->FlexGrid1->text(0, records::FolioCol::jam), QStringLiteral("10:00:03"));
    EXPECT_EQ(w->FlexGrid1->text(2, records::FolioCol::jam), QStringLiteral("10:00:01"));

    // Collecting a line twice is refused and leaves grid and total alone. The count of one message
    // also shows that the first three went in without any.
    collect(w, QStringLiteral("BL2"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("no bill tersebut sudah di split,\n     pilih  bill yang lain! "));
    EXPECT_EQ(messages.last().title, QStringLiteral("PESAN"));
    EXPECT_EQ(w->FlexGrid1->rowCount(), 3);
    EXPECT_EQ(w->Text12->text(), QStringLiteral("130,000.00"));

    collect(w, QStringLiteral("BL4")); // the package line, once, with its total
    // The total grows by 300 and not by 500, from 130,000 to 130,300, because the component is
    // left out.
    EXPECT_EQ(column("SELECT nobill || '|' || TOTAL FROM tagihsplit WHERE ID = (SELECT MAX(ID) FROM tagihsplit)"),
              QStringList{QStringLiteral("BL4|3000000")});
    EXPECT_EQ(w->Text12->text(), QStringLiteral("130,300.00"));

    // Command9 hides the frame but keeps the four rows; they go at the next Command7.
    w->Command9->click();
    EXPECT_TRUE(w->Frame3->isHidden());
    EXPECT_EQ(column("SELECT COUNT(*) FROM tagihsplit"), QStringList{QStringLiteral("4")});

    // Switched while the window is open: Command7 reads the setting at each click and then offers
    // Command12.
    core::LoginState::instance().setInvoiceInOnePass(true);
    w->Command7->click();
    EXPECT_FALSE(w->Command12->isHidden());
    EXPECT_EQ(column("SELECT COUNT(*) FROM tagihsplit"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(w->FlexGrid1->rowCount(), 0);
}

TEST_F(SplitBill, SimpleInvoiceCoversTheWholeSplit)
{
    addLine(db(), Folio, QStringLiteral("BL1"), "100000");
    addLine(db(), Folio, QStringLiteral("BL2"), "50000");
    // The last argument is the department. BL1 and BL2 take the default, RSTD, so the invoice has
    // two groups to add up.
    addLine(db(), Folio, QStringLiteral("BL3"), "30000", QString(), "0", QStringLiteral("FB"));
    addLine(db(), Folio2, QStringLiteral("BL9"), "-40000", QString(), "0", QStringLiteral("FB"));
    cashier::tagihan *w = open();
    w->Command7->click();
    for (const char *b : {"BL1", "BL2", "BL3"})
        collect(w, QString::fromLatin1(b));
    w->cmdDetail->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    // One row for each department, with a line count in nobill: FB has 1 line of 30,000 and RSTD
    // has 2 lines making 150,000. The totpay caption shows the sum with its sign turned.
    EXPECT_EQ(column("SELECT dept || '|' || nobill || '|' || TOTAL FROM tagihanCtk ORDER BY ID"),
              QStringList({"FB|1|300000000", "RSTD|2|1500000000"}));
    EXPECT_EQ(caption("totpay"), QStringLiteral("-180,000"));
    EXPECT_EQ(caption("Label26"), QStringLiteral(": 1,250,000"));
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("split-simple.pdf"))));

    // The window refilled with another folio while the frame stays open.
    open(Folio2);
    // BL9 joins the rows of the first folio, since changing folio does not empty the split. FB
    // becomes 30,000 - 40,000 = -10,000, its count falls from 1 to 0, and the whole comes to
    // 140,000.
    collect(w, QStringLiteral("BL9"));
    w->cmdDetail->click();
    EXPECT_EQ(column("SELECT dept || '|' || nobill || '|' || TOTAL FROM tagihanCtk ORDER BY ID"),
              QStringList({"FB|0|-100000000", "RSTD|2|1500000000"}));
    EXPECT_EQ(caption("totpay"), QStringLiteral("-140,000"));

    // Starts the split afresh, so the next press has no rows to print and must produce no output.
    w->Command7->click();
    recorder.clear();
    w->cmdDetail->click();
    EXPECT_TRUE(recorder.outputs.empty());
}

TEST_F(SplitBill, DetailInvoiceMarksOnlyTheSplit)
{
    platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 20 WHERE kode = 'ba'"));
    // A payment on the folio that is not collected. Its 50,000 still appears in totpay, while the
    // printed rows hold BL2 alone between two blank ones.
    const qint64 pay = addLine(db(), Folio, QStringLiteral("BL1"), "-50000");
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET kas = 'Y' WHERE ID = ?"), {pay});
    addLine(db(), Folio, QStringLiteral("BL2"), "200000");
    // Must be set before Command7, which decides then whether Command12 is shown.
    core::LoginState::instance().setInvoiceInOnePass(true);
    cashier::tagihan *w = open();
    w->Command7->click();
    collect(w, QStringLiteral("BL2"));
    w->Command12->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(column("SELECT \"no\" || '|' || nobill FROM tagihanCtk ORDER BY ID"), QStringList({"|", "1|BL2", "|"}));
    EXPECT_EQ(caption("totpay"), QStringLiteral("50,000."));
    // The print marks its row in tagihsplit and leaves the folio's lines at N. Both lines
    // therefore still count as unprinted for the folio's own card.
    EXPECT_EQ(column("SELECT cetak FROM tagihan ORDER BY ID"), QStringList({"N", "N"}));
    EXPECT_EQ(column("SELECT cetak FROM tagihsplit"), QStringList{QStringLiteral("s")});
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("split-detail.pdf"))));
    EXPECT_EQ(cashier::unprintedCardLines(db(), Folio).size(), 2u);

    w->TBaris->setText(QStringLiteral("0"));
    recorder.clear();
    w->Command12->click();
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("Baris pencetakan tidak boleh kurang dari 1"));
}

TEST_F(SplitBill, CardPrintsTheSplitFromLineOneThenTheClosingBlock)
{
    setBa(30);
    // Numbers are padded to two digits, BL01 to BL35, so collect() can find each by its exact
    // text.
    for (int i = 1; i <= 35; ++i)
        addLine(db(), Folio, QStringLiteral("BL%1").arg(i, 2, 10, QLatin1Char('0')), "100");
    cashier::tagihan *w = open();
    w->Command7->click();
    collect(w, QStringLiteral("BL01"));
    collect(w, QStringLiteral("BL02"));
    w->Command3->click(); // the start-line frame open, as the cashier left it
    w->TBaris->setText(QStringLiteral("3"));
    w->Command8->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(column("SELECT \"no\" FROM tagihanCtk ORDER BY ID"), QStringList({"1", "2", "", ""}));
    platform::ReportPages pages = recorder.last().paginate();
    // The first split line sits at the top of the card despite the start line. The closing block
    // follows all four rows: 1440 + 45 + 4 * 240 + 144 = 2589.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tNo"))[0].box.top, 1440 + 45);
    ASSERT_EQ(pages.itemsOf(QStringLiteral("Label37")).size(), 1u);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37"))[0].text, QStringLiteral("Split Bill"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37"))[0].box.top, 1440 + 45 + 4 * 240 + 144);
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Label3")).empty());
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("split-card.pdf"))));
    EXPECT_EQ(column("SELECT cetak FROM tagihsplit ORDER BY ID"), QStringList({"s", "s"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM tagihan WHERE cetak = 's'"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(column("SELECT modul || '|' || submodul || '|' || keterangan FROM LogActivity_temp"),
              QStringList{"Kasir|Cetak Split Bill|No Tagihan: " + Folio + " No Tamu : " + Stay + " "});
    // A successful print also closes the start-line frame and gives Command3 back.
    EXPECT_TRUE(w->Frame7->isHidden());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command11->isEnabled());

    // 35 rows on a card of 30 lines: the block follows row 30.
    for (int i = 3; i <= 35; ++i)
        collect(w, QStringLiteral("BL%1").arg(i, 2, 10, QLatin1Char('0')));
    w->TBaris->setText(QStringLiteral("1"));
    recorder.clear();
    w->Command8->click();
    // Lines already marked s are printed again: the card takes the first 30 of all 35, BL01 and
    // BL02 among them, which leaves 5 at N. Skipping the marked ones would have left 3.
    EXPECT_EQ(column("SELECT COUNT(*) FROM tagihanCtk"), QStringList{QStringLiteral("30")});
    EXPECT_EQ(column("SELECT COUNT(*) FROM tagihsplit WHERE cetak = 'N'"), QStringList{QStringLiteral("5")});
    pages = recorder.last().paginate();
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37")).back().box.top, 1440 + 45 + 30 * 240 + 144);

    // ba 0 with the guest signature: only the blank rows and the block.
    setBa(0);
    core::LoginState::instance().setGuestSignatureColumn(true);
    w->TBaris->setText(QStringLiteral("2"));
    recorder.clear();
    w->Command8->click();
    EXPECT_EQ(column("SELECT \"no\" FROM tagihanCtk ORDER BY ID"), QStringList{QString()});
    EXPECT_EQ(caption("Label3"), QStringLiteral("Ani"));
    EXPECT_EQ(logCount(), QStringLiteral("3"));
}

TEST_F(SplitBill, AFailedCardPrintOrAMissingRightChangesNothing)
{
    addLine(db(), Folio, QStringLiteral("BL1"), "100");
    // With this setting the card goes straight to the printer, where the recorder can be told to
    // fail.
    platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET Langsung = 'y'"));
    cashier::tagihan *w = open();
    w->Command7->click();
    collect(w, QStringLiteral("BL1"));
    recorder.directSucceeds = false;
    w->Command8->click();
    // The failed attempt is recorded as an output, yet the split row stays at N and no log row is
    // written.
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].output, platform::ReportOutput::Direct);
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(column("SELECT cetak FROM tagihsplit"), QStringList{QStringLiteral("N")});
    EXPECT_EQ(logCount(), QStringLiteral("0"));

    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // The flag string counts from 0, so K22 is at index 21. The window stays open across the
    // login, so the refusal comes from a check made at the click.
    flag[21] = QLatin1Char('0'); // K22
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    recorder.clear();
    messages.clear();
    // Command12 is hidden here, but click() works on a hidden button as long as it is enabled.
    for (QPushButton *b : {w->cmdDetail, w->Command12, w->Command8}) {
        b->click();
        EXPECT_EQ(messages.last().text, QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "));
    }
    EXPECT_TRUE(recorder.outputs.empty());
}

} // namespace
