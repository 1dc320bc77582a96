// The dummy folio window driven as the cashier uses it.
#include "cashier/tagihannonstay.h"

#include "cashier/dummyfolio.h"
#include "cashier/listpaket.h"
#include "cashier/registration.h"
#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/login.h"
#include "support/workstation.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using cashier::tagihannonstay;
using foliotest::money;
using platform::windows;
namespace Col = cashier::DummyCol;

namespace {

// Cases fill this by position, so the order of the fields is part of every initialiser below. The
// defaults make a plain charge: sign +, no tax, no service, not a package, not a receivable.
// {"PAY", "-"} therefore changes the sign alone.
struct Code {
    const char *kode;
    const char *jenis = "+";
    const char *include = "N";
    const char *tax = "N";
    const char *service = "N";
    const char *paket = "S";
    const char *piutang = "N";
    const char *ntax = "0";
    const char *nservice = "0";
};

// Each test first puts its codes in the database, then opens the window, and checks both what the
// boxes show and what reached the tagihanns table.
class DummyFolio : public testsupport::HotelTest {
protected:
    // The base set-up runs first; the windows are registered after it so that open() can find the
    // dummy folio by name.
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
    }

    // Starts from the support library's ready-made row and overwrites only the columns that steer
    // the split and the posting. ntax and nservice go in as stored money, and matter for a
    // package, whose tax and service are fixed sums.
    void addCode(const Code &c)
    {
        testsupport::PostingCode row = testsupport::postingCode(c.kode);
        row.jenis = QString::fromLatin1(c.jenis);
        row.tax = QString::fromLatin1(c.tax);
        row.service = QString::fromLatin1(c.service);
        row.include = QString::fromLatin1(c.include);
        row.piutang = QString::fromLatin1(c.piutang);
        row.paket = QString::fromLatin1(c.paket);
        row.ntax = money(c.ntax).toSql();
        row.nservice = money(c.nservice).toSql();
        testsupport::insertPostingCode(db(), row);
    }
    // Tax and service are 0, so TOTAL equals nilai. The component's own code needs a row in pos as
    // well: a package whose component code is missing there is refused at Add.
    void addComponent(const char *pack, const char *kode, const char *nilai)
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, tax, service, "
                                         "TOTAL) VALUES (?, ?, ?, 'Y', ?, 0, 0, ?)"),
                          {QString::fromLatin1(pack), QString::fromLatin1(kode),
                           QStringLiteral("Part ") + QString::fromLatin1(kode), money(nilai).toSql(),
                           money(nilai).toSql()});
    }
    // Returns null when the window is not open after show(), so the callers assert on the pointer
    // before they use it. Codes are inserted before this call, because opening already selects the
    // first one.
    tagihannonstay *open()
    {
        windows().show(tagihannonstay::Name);
        return windows().find<tagihannonstay>(tagihannonstay::Name);
    }
    // A failed ASSERT leaves only this helper, not the calling test. Setting an index that is
    // already current emits no change signal in Qt, so choosing the same code twice does not count
    // as a new choice.
    static void choose(tagihannonstay *w, const char *kode)
    {
        const int i = w->Combo1->findText(QString::fromLatin1(kode));
        ASSERT_GE(i, 0) << kode;
        w->Combo1->setCurrentIndex(i);
    }
    // The amount is confirmed by Return, not by the text alone: Return makes the split and enables
    // Add. setText also writes into a read-only box, so the locked-code test presses the key
    // itself instead of calling this.
    static void enter(tagihannonstay *w, const QString &amount)
    {
        w->Text4->setText(amount);
        QTest::keyClick(w->Text4, Qt::Key_Return);
    }
    // Chooses, enters and adds one line.
    void add(tagihannonstay *w, const char *kode, const QString &amount)
    {
        // The code has to come before the amount, since choosing another code throws away a
        // confirmed split and disables Add again.
        choose(w, kode);
        enter(w, amount);
        // click() on a disabled button does nothing in Qt, so without this check a refused amount
        // would show up only later, as a missing row.
        ASSERT_TRUE(w->Command1->isEnabled()) << kode;
        w->Command1->click();
    }
    // The condition is pasted into the statement as SQL text; the default 1=1 counts the whole
    // table.
    int rows(const QString &where = QStringLiteral("1=1")) const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihanns WHERE ") + where).toInt();
    }
    // The counter behind the NS bill numbers of user 07. It moves only when a line is stored: the
    // window offers NS0324070001 while it is 0 and NS0324070002 once it is 1. Refusals are checked
    // against it so that they use up no number.
    qint64 nsCount() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT ns FROM hitung WHERE user_id = '07'")).toLongLong();
    }
};

// Walks the split rules with one code each. With include Y the amount already holds both parts: of
// 100,000 the tax is 1/11, 9,091, the service 1/12.1, 8,264, and the box keeps the rest, 82,645.
// With include T only the tax is inside: 110,000 gives 100,000 and 10,000.
TEST_F(DummyFolio, EnterSplitsTheAmountByTheCode)
{
    // amount is what is typed, with or without thousands separators; box, tax and service are the
    // exact texts expected after Return. An amount that is split down comes back as bare digits,
    // an amount left whole with separators and two decimals.
    struct Case {
        Code code;
        const char *amount;
        const char *box, *tax, *service;
    } cases[] = {
        {{"Y1", "+", "Y"}, "100,000", "82645", "9,091.00", "8,264.00"},
        {{"Y2", "+", "Y"}, "55", "45", "5.00", "5.00"},
        {{"Y3", "+", "Y"}, "12345678", "10203040", "1,122,334.00", "1,020,304.00"},
        {{"Y4", "+", "Y"}, "20000000", "16528925", "1,818,182.00", "1,652,893.00"},
        {{"T1", "+", "T"}, "110000", "100000", "10,000.00", "0"},
        {{"N1", "+", "N", "Y", "Y"}, "100000", "100,000.00", "11,000.00", "10,000.00"},
        {{"N2", "+", "N", "S", "N"}, "100000", "100,000.00", "10,000.00", "0.00"},
        {{"N3", "+", "N", "N", "N"}, "100000", "100,000.00", "0.00", "0.00"},
        {{"S1", "+", "N", "N", "Y"}, "25", "25.00", "0.00", "2.00"},
        {{"S2", "+", "N", "N", "Y"}, "35", "35.00", "0.00", "4.00"},
        {{"X1", "+", "N", "Y", "N"}, "150", "150.00", "16.00", "0.00"},
        {{"PK", "+", "N", "N", "N", "P", "N", "9091", "8264"}, "100000", "100,000.00", "9091", "8264"},
    };
    // With include N the parts come on top. Tax Y is 11% and tax S 10% of the amount, service Y is
    // 10%, so 100,000 gives 11,000 and 10,000. Halves round to the even number: service on 25 is
    // 2.5 and becomes 2, on 35 it is 3.5 and becomes 4, and tax on 150 is 16.5 and becomes 16. The
    // package PK ignores the rates and shows its stored 9091 and 8264.
    for (const Case &c : cases)
        addCode(c.code);
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        choose(w, c.code.kode);
        // Cleared for every case, so a message found below belongs to this amount and not to an
        // earlier one.
        messages.clear();
        enter(w, QString::fromLatin1(c.amount));
        EXPECT_TRUE(messages.shown.empty()) << c.code.kode;
        EXPECT_EQ(w->Text4->text(), QString::fromLatin1(c.box)) << c.code.kode;
        EXPECT_EQ(w->txttax->text(), QString::fromLatin1(c.tax)) << c.code.kode;
        EXPECT_EQ(w->txtservice->text(), QString::fromLatin1(c.service)) << c.code.kode;
        EXPECT_TRUE(w->Command1->isEnabled()) << c.code.kode;
    }
}

// Add is open only between a good Enter and the next change. A refused amount, another code and a
// further keystroke are each shown to close it.
TEST_F(DummyFolio, RefusedAmountsAndAChangedCodeDisableAdd)
{
    addCode({"AAA", "+", "N", "Y", "Y"});
    addCode({"BBB"});
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tkode->text(), QStringLiteral("AAA"));
    EXPECT_EQ(w->tketerangan->text(), QStringLiteral("PTNS Desc AAA"));
    EXPECT_FALSE(w->Command1->isEnabled());
    // An empty box, zero in two spellings and the lone characters of an unfinished number all
    // count as no amount, and each brings exactly one message.
    for (const char *amount : {"", "0", "0.00", "-", "."}) {
        messages.clear();
        enter(w, QString::fromLatin1(amount));
        ASSERT_EQ(messages.shown.size(), 1u) << amount;
        EXPECT_EQ(messages.last().text, QStringLiteral("Jumlah harus diisi !"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_FALSE(w->Command1->isEnabled());
    }
    enter(w, QStringLiteral("1000"));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Label16->isHidden());
    // The new code has no split yet, so the old tax and service are set back to 0 along with
    // disabling Add; otherwise AAA's 110 and 100 would stand beside BBB.
    choose(w, "BBB");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(w->txttax->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtservice->text(), QStringLiteral("0"));
    enter(w, QStringLiteral("1000"));
    // One more digit after Return makes the text differ from what was split, so the confirmation
    // is void until Return is pressed again.
    QTest::keyClick(w->Text4, Qt::Key_1);
    EXPECT_FALSE(w->Command1->isEnabled());
}

TEST_F(DummyFolio, AddStoresOnlyTheSplitTheLastEnterConfirmed)
{
    addCode({"CHG", "+", "N", "Y", "Y"});
    addCode({"PAY", "-"});
    // Gives every code the same default amount, after both have been inserted. The last part of
    // the test depends on CHG and PAY bringing the same text into the box.
    platform::execSql(db(), QStringLiteral("UPDATE pos SET nilai = ?"), {money("100000").toSql()});
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    add(w, "PAY", QStringLiteral("100000"));
    ASSERT_EQ(rows(), 1);

    // A grid click shows the payment's tax and service in the boxes.
    choose(w, "CHG");
    // CHG now has a confirmed split of 11,000 and 10,000. The click on the payment's row replaces
    // the boxes, so an Add still open would store the charge with the wrong tax and service.
    enter(w, QStringLiteral("100000"));
    ASSERT_TRUE(w->Command1->isEnabled());
    testsupport::clickRow(w->FlexGrid, 0);
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(rows(), 1);

    // Another code whose default amount is the text already in the box.
    enter(w, QStringLiteral("100000"));
    ASSERT_TRUE(w->Command1->isEnabled());
    // PAY's default is also 100,000, and a line edit emits no change signal when its text stays
    // the same. The choice of code must therefore disable Add by itself, without help from the
    // amount box.
    const QString entered = w->Text4->text();
    choose(w, "PAY");
    EXPECT_EQ(w->Text4->text(), entered);
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(rows(), 1);

    // A fresh choice and Enter store the charge with its own split: 11% of 100,000 is 11,000 and
    // 10% is 10,000.
    add(w, "CHG", QStringLiteral("100000"));
    EXPECT_EQ(rows(QStringLiteral("dept = 'CHG' AND tax = %1 AND service = %2")
                      .arg(money("11000").raw())
                      .arg(money("10000").raw())),
              1);
}

// A locked code's amount is entered as stored, every digit of it, not as
// the box's two decimals read back.
TEST_F(DummyFolio, ALockedCodeIsEnteredAtItsStoredAmount)
{
    addCode({"LOCK"});
    // Four decimals on purpose: the box shows two, so an amount read back from it could be 1234.57
    // at best and would not match the stored figure.
    platform::execSql(db(), QStringLiteral("UPDATE pos SET lock = 'Y', nilai = ? WHERE kode = 'LOCK'"),
                      {money("1234.5678").toSql()});
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "LOCK");
    ASSERT_TRUE(w->Text4->isReadOnly());
    // Return is sent straight to the read-only box. enter() would first overwrite its text, and
    // the test would no longer show where the amount comes from.
    QTest::keyClick(w->Text4, Qt::Key_Return);
    ASSERT_TRUE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT jumlah FROM tagihanns WHERE dept = 'LOCK'")).toLongLong(),
              money("1234.5678").raw());
}

// Follows one charge and the payment that clears it through the stored row, the balance, the next
// bill number and the grid. 100 plus 11 tax and 10 service makes 121, and a payment of 121 brings
// the balance back to 0.
TEST_F(DummyFolio, AChargeThenItsPaymentSettleTheFolio)
{
    addCode({"CHG", "+", "N", "Y", "Y"});
    addCode({"PAY", "-"});
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("NS0324070001"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("TN0324070001"));
    messages.clear();
    add(w, "CHG", QStringLiteral("100"));
    EXPECT_EQ(messages.texts(), (QStringList{"Data Sudah disimpan"}));
    const platform::Rows line = platform::queryRows(
        db(), QStringLiteral("SELECT jumlah, tax, service, TOTAL, saldo, nobill, notamu, cetak, Import, eod, co, "
                             "posting, paket, notagihan FROM tagihanns"));
    ASSERT_EQ(line.count(), 1);
    EXPECT_EQ(line.value(0, 0).toLongLong(), money("100").raw());
    EXPECT_EQ(line.value(0, 1).toLongLong(), money("11").raw());
    EXPECT_EQ(line.value(0, 2).toLongLong(), money("10").raw());
    EXPECT_EQ(line.value(0, 3).toLongLong(), money("121").raw());
    EXPECT_EQ(line.value(0, 4).toLongLong(), money("121").raw());
    EXPECT_EQ(line.value(0, 5).toString(), QStringLiteral("NS0324070001"));
    EXPECT_EQ(line.value(0, 6).toString(), QStringLiteral("-/-"));
    // Columns 7 to 11 are cetak, Import, eod, co and posting, in the order of the SELECT above; a
    // new line starts with all of them at N.
    for (int c = 7; c <= 11; ++c)
        EXPECT_EQ(line.value(0, c).toString(), QStringLiteral("N")) << c;
    EXPECT_EQ(line.value(0, 12).toString(), QString());
    EXPECT_EQ(line.value(0, 13).toString(), QStringLiteral("TN0324070001"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("121.00"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("121.00"));
    // Storing moves the counter and offers the next number at once, and the entry is reset with
    // Add disabled, so a second click cannot store the same line twice.
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("NS0324070002"));
    EXPECT_EQ(nsCount(), 1);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Label16->isHidden());
    EXPECT_EQ(w->Text4->text(), QStringLiteral("0.00"));

    // The amount is typed without a sign. The code's jenis - turns it into a TOTAL of -121, and
    // the saldo stored with the line is the running balance after it, 121 - 121 = 0.
    add(w, "PAY", QStringLiteral("121.00"));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT TOTAL FROM tagihanns WHERE dept = 'PAY'")).toLongLong(),
              money("-121").raw());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT saldo FROM tagihanns WHERE dept = 'PAY'")).toLongLong(),
              0);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->Command4->isEnabled()); // Print Bill is off
    // The grid lists the newest line first: the payment is row 0 and the charge row 1.
    ASSERT_EQ(w->FlexGrid->rowCount(), 2);
    EXPECT_EQ(w->FlexGrid->text(0, Col::dept), QStringLiteral("PAY"));
    EXPECT_EQ(w->FlexGrid->text(1, Col::TOTAL), QStringLiteral("121.00"));
    testsupport::clickRow(w->FlexGrid, 1);
    EXPECT_EQ(w->txttax->text(), QStringLiteral("11.00"));
    EXPECT_EQ(w->txtservice->text(), QStringLiteral("10.00"));
}

// A package is stored as one line with paket PACK plus one row per component. The components turn
// this round: their nobill is PACK and their paket holds the bill number of the package line,
// which is how the two are joined.
TEST_F(DummyFolio, APackageStoresItsComponentsAndOpensThemToView)
{
    addCode({"PKG", "+", "N", "N", "N", "P"});
    addCode({"CHG"});
    addCode({"RM"});
    addCode({"BF"});
    // The parts add up to the 100 entered below, 70 + 30; any other sum is refused at Add.
    addComponent("PKG", "RM", "70");
    addComponent("PKG", "BF", "30");
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    add(w, "PKG", QStringLiteral("100"));
    // Three rows but one bill number: the components take none from the counter.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(nsCount(), 1);
    // Sorting by ID gives the order of storing, RM before BF, where sorting by code would swap
    // them. The components carry a saldo of 0 because the package line alone moves the balance.
    const platform::Rows parts = platform::queryRows(
        db(), QStringLiteral("SELECT dept, keterangan, jumlah, saldo, paket FROM tagihanns WHERE nobill = 'PACK' "
                             "ORDER BY ID"));
    ASSERT_EQ(parts.count(), 2);
    EXPECT_EQ(parts.value(0, 0).toString(), QStringLiteral("RM"));
    EXPECT_EQ(parts.value(0, 1).toString(), QStringLiteral("TN0324070001 Part RM"));
    EXPECT_EQ(parts.value(1, 2).toLongLong(), money("30").raw());
    EXPECT_EQ(parts.value(1, 3).toLongLong(), 0);
    EXPECT_EQ(parts.value(1, 4).toString(), QStringLiteral("NS0324070001"));
    ASSERT_EQ(w->FlexGrid->rowCount(), 1);
    EXPECT_EQ(w->FlexGrid->text(0, Col::paket), QStringLiteral("PACK"));
    // A package that is the only row stays unpainted; once a second line is there, its row gets
    // the colour. 8454016 is 0x80FF80, a light green that reads the same in either byte order.
    EXPECT_NE(testsupport::backColor(w->FlexGrid, 0, 1), platform::bgrColor(8454016));

    add(w, "CHG", QStringLiteral("5"));
    ASSERT_EQ(w->FlexGrid->rowCount(), 2);
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 1, 1), platform::bgrColor(8454016));
    // Row 0 is now the later CHG line, which has no components to show. The package has moved to
    // row 1, and only the double click there opens the list.
    testsupport::doubleClickRow(w->FlexGrid, 0);
    EXPECT_FALSE(windows().isOpen(cashier::ListPaket::Name));
    testsupport::doubleClickRow(w->FlexGrid, 1);
    auto *v = windows().find<cashier::ListPaket>(cashier::ListPaket::Name);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Text3->text(), QStringLiteral("NS0324070001"));
    EXPECT_EQ(v->Text1->text(), QStringLiteral("PKG"));
    EXPECT_EQ(v->Text4->text(), QStringLiteral("100.00"));
}

// Two kinds of code are held back at Add although Enter accepted the amount. The confirmed split
// survives each refusal, so the later clicks need no new Enter.
TEST_F(DummyFolio, AdvanceDepositAndReceivablesStoreNothingUntilCleared)
{
    platform::execSql(db(), QStringLiteral("UPDATE pos SET aktif = 'Y' WHERE kode = 'ADPS'"));
    addCode({"CL", "-", "N", "N", "N", "S", "Y"});
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "ADPS");
    enter(w, QStringLiteral("100"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{" Gunakan Fasilitas Advance Deposit.... "}));
    // The refusal leaves the entry as it was: Add stays enabled and the bill number is not used
    // up.
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("NS0324070001"));

    choose(w, "CL");
    enter(w, QStringLiteral("100"));
    messages.clear();
    // The answer is set before the click because the question is asked, and answered, while
    // click() is still running.
    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Jenis Pembayaran Piutang ini akan ditulis di data Back Office saat nanti "
                                             "disimpan, ingin diteruskan ?"}));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    messages.clear();
    messages.answerYes();
    // After Yes the window goes on to the next condition, a chosen travel agent, and stops there,
    // hence two messages and still no row.
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Anda belum memilih nama travel agent, silahkan pilih dahulu ... "));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(nsCount(), 0);

    // Delivers the choice as the travel list would, which meets the last condition for the
    // receivable.
    windows().deliver(tagihannonstay::Name, handoffs::daftartravelChosen{QStringLiteral("T01"), QStringLiteral("T01")});
    messages.clear();
    messages.answerYes();
    w->Command1->click();
    // The question is compared with itself here, as its wording was checked above; what counts is
    // that three messages come, in this order, ending with the one for a stored line.
    EXPECT_EQ(messages.texts(), (QStringList{messages.shown.front().text,
                                             " Pastikan database Corvantis Accounting Anda sudah terkoneksi ... ",
                                             "Data Sudah disimpan"}));
    EXPECT_EQ(rows(QStringLiteral("piutang = 'Y' AND TOTAL < 0")), 1);
}

TEST_F(DummyFolio, AGoneCodeStoresNothingAndThePartnerFillsItsBoxes)
{
    addCode({"CHG"});
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    windows().deliver(tagihannonstay::Name,
                      handoffs::daftartravelChosen{QStringLiteral("TRV1"), QStringLiteral("Travel One")});
    EXPECT_EQ(w->Text7->text(), QStringLiteral("TRV1"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Travel One"));

    choose(w, "CHG");
    enter(w, QStringLiteral("100"));
    // The code goes away after Enter has split by it. Add must look it up again, or it would post
    // a line to a code that no longer exists.
    platform::execSql(db(), QStringLiteral("DELETE FROM pos WHERE kode = 'CHG'"));
    messages.clear();
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Kode CHG sudah tidak ada, data tidak disimpan ... "));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(nsCount(), 0);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("0.00"));
}

// Opening empties the dummy folio, so a row left from earlier use is gone before the first entry,
// and the balance starts at 0.
TEST_F(DummyFolio, OpensOnAnEmptyFolioWithTheButtonsOfTheUsersRights)
{
    platform::execSql(db(), QStringLiteral("INSERT INTO tagihanns (nobill) VALUES ('OLD')"));
    // Covers the codes the fixture brings as well, so the combo has nothing to list.
    platform::execSql(db(), QStringLiteral("UPDATE pos SET aktif = 'N'"));
    // One character per right, all granted; the rights count from 1 and the string from 0, so K30
    // is at index 29. The login and the one-pass setting come before open() because the buttons
    // are checked as they stand right after opening.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    flag[29] = QLatin1Char('0'); // K30
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    core::LoginState::instance().setInvoiceInOnePass(true);
    messages.clear();
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rows(), 0);
    // No active code: said, and nothing to add.
    EXPECT_EQ(messages.texts(), (QStringList{"Proses tidak berhasil ...!"}));
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_TRUE(w->Command6->isHidden());
    EXPECT_FALSE(w->Command8->isHidden());
    EXPECT_TRUE(w->Frame7->isHidden());
    for (QPushButton *b : {w->Command1, w->Command3, w->Command9, w->Command4})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    // mid(1, 2) leaves out the first heading and compares the two after it.
    EXPECT_EQ(testsupport::headings(w->FlexGrid).mid(1, 2), (QStringList{"Tanggal", "Nomor"}));
}

} // namespace

namespace {

// Two desks on one hotel file: the dummy folio stores a line only as the
// code and its package stand at Add, and only when they still match what
// Enter split by; its package components always add up to its line.
TEST_F(DummyFolio, ACodeOrPackageChangedElsewhereBetweenEnterAndAddStoresNothing)
{
    addCode({"CHG", "+", "N", "Y", "Y"});
    addCode({"PKG", "+", "N", "N", "N", "P"});
    addCode({"RM"});
    addCode({"BF"});
    addComponent("PKG", "RM", "70");
    addComponent("PKG", "BF", "30");
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    // A second connection to the same database file, so its changes reach the window only if the
    // window reads the tables again.
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    const QString changed = QStringLiteral(
        " Kode CHG sudah diubah dari komputer lain, data tidak disimpan. Tekan Enter pada jumlah sekali lagi ... ");
    // elsewhere is the statement the other desk runs between Enter and Add. The cases share one
    // database and build on each other: the second puts the sign back to + and drops the service,
    // and the fourth enters 120 because BF now stands at 50 and 70 + 50 is 120, which leaves the
    // missing code as the only reason to refuse.
    const struct {
        const char *name, *kode, *amount, *elsewhere;
        QString text;
    } cases[] = {
        {"charge turned credit", "CHG", "100", "UPDATE pos SET jenis = '-' WHERE kode = 'CHG'", changed},
        {"service dropped", "CHG", "100", "UPDATE pos SET jenis = '+', service = 'N' WHERE kode = 'CHG'", changed},
        {"a component raised", "PKG", "100", "UPDATE paket SET nilai = 500000, TOTAL = 500000 WHERE kode = 'BF'",
         cashier::texts::PackageUnbalanced},
        {"a component's code gone", "PKG", "120", "DELETE FROM pos WHERE kode = 'BF'",
         QStringLiteral(" Kode komponen paket BF sudah tidak ada, data tidak disimpan ... ")},
    };
    for (const auto &c : cases) {
        choose(w, c.kode);
        // Each case confirms its amount anew, so the split matches the tables until the other desk
        // writes.
        enter(w, QString::fromLatin1(c.amount));
        ASSERT_TRUE(w->Command1->isEnabled()) << c.name;
        platform::execSql(other.db(), QString::fromLatin1(c.elsewhere));
        messages.clear();
        w->Command1->click();
        // Exactly one message, and neither a row nor a used number: the refusal comes before
        // anything is kept.
        EXPECT_EQ(messages.texts(), QStringList{c.text}) << c.name;
        EXPECT_EQ(rows(), 0) << c.name;
        EXPECT_EQ(nsCount(), 0) << c.name;
    }
}

// One desk: a package at an amount its fixed components do not make.
TEST_F(DummyFolio, APackageAtAnAmountItsComponentsDoNotMakeStoresNothing)
{
    addCode({"PKG", "+", "N", "N", "N", "P"});
    addCode({"RM"});
    addCode({"BF"});
    addComponent("PKG", "RM", "70");
    addComponent("PKG", "BF", "30");
    tagihannonstay *w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "PKG");
    // The components make 70 + 30 = 100, so 90 cannot be shared out among them. The sum is checked
    // at Add, with no change from another desk involved.
    enter(w, QStringLiteral("90"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{cashier::texts::PackageUnbalanced});
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(nsCount(), 0);
}

} // namespace
