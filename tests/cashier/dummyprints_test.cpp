// The dummy folio's prints driven through its window: the bill card, the
// header page and the one-pass invoice, on the template settings.
#include "cashier/dummyprints.h"
#include "cashier/registration.h"
#include "cashier/tagihannonstay.h"

#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "platform/database.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/foliobalance.h"
#include "records/foliodb.h"
#include "records/textlengths.h"
#include "support/boundedboxes.h"
#include "support/fixture.h"
#include "support/layoutcheck.h"
#include "support/pdftext.h"
#include "support/placed.h"
#include "support/rows.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using cashier::tagihannonstay;
using foliotest::money;
using platform::windows;

namespace {

// Each test starts from an open tagihannonstay window with a payer, a remark and a partner filled
// in and five posting codes in the database. Tests act through the window's own boxes and buttons,
// then compare three things: the messages shown, the reports held by the recorder, and the rows in
// tagihanns (the entered lines), tagihanCtk (the rows to print) and LogActivity_temp. Amounts in
// those tables are scaled by 10000, so 100 reads back as 1000000.
class DummyPrints : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        addCode("CHG", "+");
        addCode("PAY", "-");
        addCode("PKG", "+", "P");
        addCode("RM", "+");
        addCode("BF", "+");
        // PKG breaks down into RM at 70 and BF at 30, so a PKG line of 100 is covered exactly by
        // its components. A test that adds another amount has to change Priority first.
        platform::execSql(db(), QStringLiteral("INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, tax, "
                                               "service, TOTAL) VALUES ('PKG', 'RM', 'Room', 'Y', ?, 0, 0, ?), "
                                               "('PKG', 'BF', 'Breakfast', 'Y', ?, 0, 0, ?)"),
                          {money("70").toSql(), money("70").toSql(), money("30").toSql(), money("30").toSql()});
        windows().show(tagihannonstay::Name);
        w = windows().find<tagihannonstay>(tagihannonstay::Name);
        // A fatal failure in SetUp keeps the test body from running, so the tests use w without
        // checking it.
        ASSERT_NE(w, nullptr);
        w->Text3->setText(QStringLiteral("Budi"));
        w->Text2->setText(QStringLiteral("Rapat"));
        // The partner arrives as a handoff, not as typed text. The header print refuses to run
        // while it is "-".
        windows().deliver(tagihannonstay::Name,
                          handoffs::daftartravelChosen{QStringLiteral("TRV01"), QStringLiteral("Travel One")});
    }
    // The sign in jenis decides the direction of a line: "+" raises the balance and "-" lowers it.
    // A paket of "P" marks a code with components in the paket table; the default "S" has none.
    void addCode(const char *kode, const char *jenis, const char *paket = "S")
    {
        testsupport::PostingCode row = testsupport::postingCode(kode);
        row.jenis = QString::fromLatin1(jenis);
        row.paket = QString::fromLatin1(paket);
        testsupport::insertPostingCode(db(), row);
    }
    // Chooses, enters and adds one line through the window.
    void add(const char *kode, const char *amount)
    {
        w->Combo1->setCurrentIndex(w->Combo1->findText(QString::fromLatin1(kode)));
        w->Text4->setText(QString::fromLatin1(amount));
        // The Return key in the amount box has to leave Command1 enabled. The assertion below
        // catches a code missing from the list or a refused amount, but it only leaves this
        // helper: the calling test runs on.
        QTest::keyClick(w->Text4, Qt::Key_Return);
        ASSERT_TRUE(w->Command1->isEnabled()) << kode;
        w->Command1->click();
    }
    void setCard(int ba, int bt)
    {
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'ba'"), {ba});
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'bt'"), {bt});
    }
    // Prints the card from a start line; the messages it shows.
    QStringList card(const QString &start)
    {
        w->Command3->setEnabled(true); // as the header print leaves it
        w->Command3->click();
        w->TBaris->setText(start);
        QTest::keyClick(w->TBaris, Qt::Key_Return);
        // Cleared only after the frame is open and the start line entered, so the returned list
        // holds just what the print button itself said.
        messages.clear();
        w->Command11->click();
        return messages.texts();
    }
    // Returns the first column of each row as text. A NULL becomes an empty string, so the
    // blanks() expectations match NULL and empty alike.
    QStringList column(const QString &sql) const
    {
        QStringList out;
        platform::Sql q(db(), sql);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QStringList cardNumbers() const { return column(QStringLiteral("SELECT \"no\" FROM tagihanCtk ORDER BY ID")); }
    QStringList flags() const { return column(QStringLiteral("SELECT cetak FROM tagihanns ORDER BY ID")); }
    // One string per row: number, code, description, count and scaled total. Joining with || gives
    // NULL as soon as one part is NULL, so TOTAL is wrapped in COALESCE to keep the rest of the
    // row readable.
    QStringList invoiceRows() const
    {
        return column(QStringLiteral(
            "SELECT \"no\" || '|' || dept || '|' || keterangan || '|' || nobill || '|' || COALESCE(TOTAL, '') FROM "
            "tagihanCtk ORDER BY ID"));
    }
    // The rows come back in no set order. That does no harm while tests expect at most one row, or
    // several equal ones.
    QStringList logRows() const
    {
        return column(QStringLiteral("SELECT modul || '/' || submodul || '/' || keterangan FROM LogActivity_temp"));
    }
    QString caption(const char *control) const
    {
        return testsupport::firstText(recorder.last().paginate(), control);
    }
    static QStringList blanks(int n) { return QStringList(n, QString()); }
    // Both ends are included: numbers(22, 25) gives four entries. The list is empty when from is
    // above to.
    static QStringList numbers(int from, int to)
    {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QString::number(i);
        return l;
    }

    tagihannonstay *w = nullptr;
    // Holds the reports the window puts out, in order, with the way each went out. Setting
    // directSucceeds to false makes a direct print fail.
    platform::ReportRecorder recorder;
};

TEST_F(DummyPrints, TheCardContinuesAroundTheFoldAndMarksWhatItPrinted)
{
    struct Case {
        int ba, bt, lines;
        const char *start;
        // The expected number column from the top of the card, with an empty string for each
        // skipped line. For ba 39, bt 20, start 18 and five lines: 17 blanks, 18, three blanks for
        // the fold, then 22 to 25.
        QStringList rows;
        int printed;
    } cases[] = {
        {39, 60, 5, "1", numbers(1, 5), 5},
        {39, 60, 5, "10", blanks(9) + numbers(10, 14), 5},
        {39, 20, 5, "18", blanks(17) + QStringList{"18"} + blanks(3) + numbers(22, 25), 5},
        {39, 20, 5, "19", blanks(18) + blanks(3) + numbers(22, 26), 5},
        {39, 20, 3, "39", blanks(38) + QStringList{"39"}, 1},
        {39, 40, 3, "37", blanks(36) + numbers(37, 38) + blanks(3), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        // All cases share one window. Deleting rows by SQL does not touch its boxes, so the
        // figures in Text6 and Text5 are set back by hand.
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihanns"));
        w->Text6->setText(QStringLiteral("0.00"));
        w->Text5->setText(QStringLiteral("0.00"));
        setCard(c.ba, c.bt);
        for (int i = 0; i < c.lines; ++i)
            add("CHG", "100");
        // The charges have no payment against them, so the balance is 300 or 500 and the unpaid
        // message follows. The card's wording has no space after the comma, unlike the invoice's.
        EXPECT_EQ(card(QString::fromLatin1(c.start)),
                  QStringList{" Tagihan belum lunas,tidak bisa di close ... "});
        EXPECT_EQ(cardNumbers(), c.rows);
        // Printed lines turn to "s" from the first one on; those that did not fit keep "N".
        EXPECT_EQ(flags(), QStringList(c.printed, QStringLiteral("s")) + QStringList(c.lines - c.printed, "N"));
        EXPECT_TRUE(w->Frame7->isHidden());
        EXPECT_FALSE(w->Command11->isEnabled());
        EXPECT_TRUE(w->Command3->isEnabled());
        EXPECT_TRUE(w->Command9->isEnabled());
        EXPECT_FALSE(w->Command4->isEnabled());
        for (QWidget *entry : std::initializer_list<QWidget *>{w->Combo1, w->tketerangan, w->Text4})
            EXPECT_FALSE(entry->isEnabled());
        // The print has locked the entry boxes, and the next case has to enter lines again.
        w->clear();
    }
    EXPECT_EQ(recorder.last().name(), QStringLiteral("DataReport11"));
    // On the template settings the card goes to the preview, and its lines are marked as printed
    // all the same.
    EXPECT_EQ(recorder.outputs.back().output, platform::ReportOutput::Preview);
    EXPECT_EQ(caption("Label37"), QStringLiteral("-"));
    EXPECT_EQ(caption("Label35"), QStringLiteral("Tester"));
    EXPECT_EQ(caption("Label31"), QStringLiteral("Terima kasih atas kunjungan Anda"));
    EXPECT_EQ(caption("Label3"), QStringLiteral("<none>"));
}

TEST_F(DummyPrints, RefusedStartLinesKeepTheFrameOpenAndPrintNothing)
{
    // The start lines below sit just outside what is accepted: 0 and 40 around 1 to 39, and the
    // three lines of the fold. The card test above shows 19 and 39 being accepted.
    setCard(39, 20);
    add("CHG", "100");
    add("CHG", "100");
    const QString fold = QStringLiteral("Baris pencetakan tidak boleh terletak di antara 20 sampai 22");
    const QString number = QStringLiteral("Isian harus berupa angka !");
    const std::pair<const char *, QString> cases[] = {
        {"20", fold},   {"21", fold},   {"22", fold},   {"40", QStringLiteral("Baris pencetakan tidak boleh melebihi 39")},
        {"", number},   {"-", number},  {"2.5", number}, {"0", QStringLiteral("Baris pencetakan tidak boleh kurang dari 1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(card(QString::fromLatin1(c.first)), QStringList{c.second});
        EXPECT_FALSE(w->Frame7->isHidden());
        EXPECT_TRUE(w->Command11->isEnabled());
        EXPECT_FALSE(w->Command9->isEnabled());
        // Cancel closes the frame, so each case opens it afresh.
        w->Command10->click();
    }
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_EQ(flags(), (QStringList{"N", "N"}));
    EXPECT_TRUE(logRows().isEmpty());

    // No ba row: said before anything is written.
    platform::execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'ba'"));
    EXPECT_EQ(card(QStringLiteral("1")), QStringList{"Proses tidak berhasil ...!"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    // No earlier step in this test fills tagihanCtk, so an empty table here also covers the
    // refused start lines.
    EXPECT_TRUE(cardNumbers().isEmpty());
}

TEST_F(DummyPrints, PrintBillAndCancelOpenAndCloseTheFrame)
{
    w->Command3->setEnabled(true);
    w->Command3->click();
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Frame7->isHidden());
    EXPECT_EQ(w->TBaris->text(), QStringLiteral("1"));
    // The default is selected, so typing a number replaces it.
    EXPECT_EQ(w->TBaris->selectedText(), QStringLiteral("1"));
    w->TBaris->setText(QStringLiteral("7"));
    w->Command10->click();
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_TRUE(w->Frame7->isHidden());
    // Cancel leaves the typed number in the box; it is opening the frame that puts 1 back.
    EXPECT_EQ(w->TBaris->text(), QStringLiteral("7"));
    w->Command3->click();
    EXPECT_EQ(w->TBaris->text(), QStringLiteral("1"));

    // Nothing to print yet: a zero balance with at most one line.
    messages.clear();
    w->Command11->click();
    EXPECT_EQ(messages.texts(), QStringList{" Belum ada data..... "});
    EXPECT_TRUE(recorder.outputs.empty());
}

TEST_F(DummyPrints, APackagePrintsItsComponentsAtBalanceZero)
{
    add("PKG", "100");
    card(QStringLiteral("1"));
    // One entered package takes three card lines: itself and its two components. Only the package
    // line carries the 100; the components show 0, so the amount is not counted twice.
    EXPECT_EQ(cardNumbers(), numbers(1, 3));
    EXPECT_EQ(column(QStringLiteral("SELECT dept || '|' || saldo FROM tagihanCtk ORDER BY ID")),
              (QStringList{"PKG|1000000", "RM|0", "BF|0"}));
    EXPECT_EQ(flags(), (QStringList{"s", "s", "s"}));
}

TEST_F(DummyPrints, TheSettlementIsTheWholeBalanceStrictlyInsideTwo)
{
    // The limit itself is not settled: 1.9999, one smallest stored step below 2, passes and 2.00
    // does not. The large amounts guard against reading only up to the first comma, where
    // 1,500,000.00 would look like 1 and pass.
    for (const char *balance : {"1.50", "-1.99", "0.00", "1.9999", "-1.9999"})
        EXPECT_TRUE(records::folioSettled(money(balance))) << balance;
    for (const char *balance : {"2.00", "-2.00", "1,500,000.00", "-1,500,000.00"})
        EXPECT_FALSE(records::folioSettled(money(balance))) << balance;

    add("CHG", "150000");
    // 150000 less 149998.50 leaves 1.50, which still counts as settled, so Command4 opens although
    // the balance is not zero.
    add("PAY", "149998.50");
    EXPECT_EQ(w->Text6->text(), QStringLiteral("1.50"));
    EXPECT_EQ(card(QStringLiteral("1")),
              QStringList{" Tagihan sudah lunas, Silahkan di Posting untuk menyimpan transaksi ini... "});
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command9->isEnabled());
    EXPECT_EQ(logRows(), QStringList{"Kasir/Cetak Tag Non Stay/No : TN0324070001 Nama : Budi Ket : Rapat"});
}

TEST_F(DummyPrints, ADirectPrintMarksOnlyOnceItWentOut)
{
    // This setting sends the card straight to the printer instead of the preview.
    platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET Langsung = 'N'"));
    add("CHG", "100");
    add("CHG", "200");
    recorder.directSucceeds = false;
    EXPECT_EQ(card(QStringLiteral("1")), QStringList{"Proses tidak berhasil ...!"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs.back().output, platform::ReportOutput::Direct);
    // Marking and logging have to come after the print succeeds. Done earlier, a failed print
    // would leave lines flagged "s" that are on no paper.
    EXPECT_EQ(flags(), (QStringList{"N", "N"}));
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_FALSE(w->Frame7->isHidden());
    EXPECT_FALSE(w->Command9->isEnabled());

    recorder.directSucceeds = true;
    // The frame stayed open after the failure, so the same button retries without entering the
    // start line again.
    w->Command11->click();
    EXPECT_EQ(flags(), (QStringList{"s", "s"}));
    EXPECT_EQ(logRows().size(), 1);
}

TEST_F(DummyPrints, TheHeaderNeedsNameRemarkAndPartnerAndPrintsBareValues)
{
    windows().deliver(tagihannonstay::Name, handoffs::daftartravelChosen{QStringLiteral("-"), QStringLiteral("-")});
    messages.clear();
    w->Command5->click();
    EXPECT_EQ(messages.texts(), QStringList{" Lengkapi data terlebih dahulu ... "});
    EXPECT_TRUE(recorder.outputs.empty());
    // Only a header that printed opens Command3, the way to the bill card.
    EXPECT_FALSE(w->Command3->isEnabled());

    windows().deliver(tagihannonstay::Name,
                      handoffs::daftartravelChosen{QStringLiteral("TRV01"), QStringLiteral("Travel One")});
    w->Text3->setText(QString()); // empty is not "-"
    w->Command5->click();
    w->Command5->click();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("CetakDetailTagihan1"));
    // The header prints the bare number; the invoice puts ": " in front of the same value.
    EXPECT_EQ(caption("Label12"), QStringLiteral("TN0324070001"));
    EXPECT_EQ(caption("Label10"), QStringLiteral("-"));
    EXPECT_EQ(caption("Label25"), QStringLiteral("Nama"));
    EXPECT_EQ(caption("Label3"), QStringLiteral("Keterangan"));
    EXPECT_EQ(caption("Label30"), QStringLiteral("Rapat"));
    EXPECT_EQ(caption("Label44"), QStringLiteral("-"));
    EXPECT_EQ(recorder.last().layout().margins().top, 800);
    EXPECT_TRUE(w->Command3->isEnabled());
}

// The payer's name takes as much as the header page holds whole, and the
// remark, a clerk's note, is kept as written; a name of full length and a
// remark of a line's length print whole there, the name set smaller onto
// two lines in the stay number's place.
TEST_F(DummyPrints, TheHeaderPrintsANameAndARemarkOfFullLengthWhole)
{
    const QString name = QStringLiteral("MUHAMMAD WIBOWO SANTOSO HADIKUSUMO PUTRA");
    const QString remark = QStringLiteral("RAPAT TAHUNAN DIREKSI DAN DEWAN KOMISARIS");
    // The sample texts must be exactly as long as the limits. If a limit changes, the test stops
    // here and the samples need new lengths.
    ASSERT_EQ(name.size(), records::PersonNameLength);
    ASSERT_EQ(remark.size(), records::RemarkLength);
    EXPECT_EQ(w->Text3->maxLength(), name.size());
    w->Text3->clear();
    w->Text3->setFocus();
    // Typed key by key, so that the box itself has to drop what goes beyond its limit and keep
    // just the name.
    QTest::keyClicks(w->Text3, name + QStringLiteral(" BIN ABDULLAH"));
    EXPECT_EQ(w->Text3->text(), name);
    EXPECT_EQ(w->Text2->maxLength(), records::NoteLength);
    testsupport::typeNote(w->Text2, testsupport::VipNote);
    EXPECT_EQ(w->Text2->text(), testsupport::VipNote);
    testsupport::typeNote(w->Text2, remark);
    w->Command5->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    const platform::Report &report = recorder.last();
    EXPECT_EQ(testsupport::printFaults(report, {QStringLiteral("Label30")}), QStringList());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("header.pdf"));
    ASSERT_TRUE(report.writePdf(pdf));
    int found = 0;
    for (const platform::PlacedItem &item : report.paginate().items) {
        if (item.fullText != name && item.fullText != remark)
            continue;
        ++found;
        EXPECT_EQ(item.text, item.fullText) << item.control.toStdString();
        const platform::TwipBox ink = platform::inkBox(item);
        // Reads the text back from the finished PDF inside the item's own ink box, so a value that
        // is laid out whole but drawn cut off or elsewhere is caught too.
        const QString read = testsupport::pdfTextIn(pdf, item.page, ink.left, ink.top, ink.width, ink.height);
        // A null string means the tool could not be run, which differs from an empty text read
        // from the page. The rest of the test is skipped then.
        if (read.isNull())
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_EQ(read, item.fullText) << item.control.toStdString();
    }
    // Without this count the loop would pass when neither text is on the page.
    EXPECT_EQ(found, 2);
}

TEST_F(DummyPrints, TheInvoiceSumsPerCodeAndOpensThePostingButtons)
{
    // Has to be set before the print. Label8 is then expected to carry the payer's name; the
    // unpaid test below, which leaves the setting alone, expects none.
    core::LoginState::instance().setGuestSignatureColumn(true);
    add("CHG", "150000");
    add("PAY", "150000");
    messages.clear();
    w->Command8->click();
    EXPECT_EQ(messages.texts(),
              QStringList{" Tagihan sudah lunas, Silahkan di Posting untuk menyimpan transaksi ini... "});
    // One row per code, with the payment negative: 150000 is stored as 1500000000, and the two
    // totals cancel to the 0 in totpay.
    EXPECT_EQ(invoiceRows(), (QStringList{"1|CHG|Desc CHG|1|1500000000", "2|PAY|Desc PAY|1|-1500000000"}));
    EXPECT_EQ(caption("totpay"), QStringLiteral("0"));
    EXPECT_EQ(caption("Label12"), QStringLiteral(": TN0324070001"));
    EXPECT_EQ(caption("Label1"), QStringLiteral("Travel/Comp"));
    EXPECT_EQ(caption("Label10"), QStringLiteral(": Travel One"));
    EXPECT_EQ(caption("Label40"), QStringLiteral("Name"));
    EXPECT_EQ(caption("Label44"), QStringLiteral(": Budi"));
    EXPECT_EQ(caption("Label26"), QStringLiteral(": Rapat"));
    EXPECT_EQ(caption("Label30"), QStringLiteral("<none>"));
    EXPECT_EQ(caption("Label45"), QStringLiteral("<none>"));
    EXPECT_EQ(caption("Label8"), QStringLiteral("Budi"));
    platform::Report last = recorder.last();
    // The heading's remark stands over the remark column.
    const std::optional<double> remark =
        testsupport::headingWordFromColumn(last.paginate(), QStringLiteral("Keterangan"), "tKeterangan");
    // The lookup may find no heading word, and the value is dereferenced on the next line.
    ASSERT_TRUE(remark);
    EXPECT_LT(std::abs(*remark), 0.5);
    EXPECT_TRUE(last.control(QStringLiteral("Label44")).font->bold);
    EXPECT_TRUE(last.control(QStringLiteral("Label26")).font->bold);
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command9->isEnabled());
    EXPECT_FALSE(w->Combo1->isEnabled());

    w->Command8->click();
    EXPECT_EQ(recorder.outputs.size(), 2u);
    // The invoice can be printed again after the entry boxes are locked, and each print writes its
    // own log row.
    EXPECT_EQ(logRows(), QStringList(2, QStringLiteral("Kasir/Cetak Tag Non Stay/No : TN0324070001 Nama : Budi Ket : Rapat")));
}

TEST_F(DummyPrints, AnUnpaidInvoiceOpensOnlyParking)
{
    // Three charges and a reversal of the same code.
    for (const char *amount : {"100000", "100000", "100000", "50000"})
        add("CHG", amount);
    // The window enters CHG as a charge, so the newest line is turned into a reversal by SQL. This
    // has to come before the package is added, as MAX(ID) would then pick another row.
    platform::execSql(db(), QStringLiteral("UPDATE tagihanns SET TOTAL = ? WHERE ID = (SELECT MAX(ID) FROM tagihanns)"),
                      {money("-50000").toSql()});
    // The room takes what the breakfast leaves of the package's amount.
    platform::execSql(db(), QStringLiteral("UPDATE paket SET Priority = 'N' WHERE kode = 'RM'"));
    add("PKG", "1150000");
    // The window still counts the reversal as a charge of 50000, giving 1,500,000. The rows really
    // make 250000 plus 1150000, so the balance is set to 1,400,000 by hand.
    w->Text6->setText(QStringLiteral("1,400,000.00"));
    messages.clear();
    w->Command8->click();
    EXPECT_EQ(messages.texts(), QStringList{" Tagihan belum lunas, tidak bisa di close ... "});
    // The reversal lowers the count as well as the sum: three charges less one give 2, and 300000
    // less 50000 gives 250000. The package stays a single row without its components, and its
    // scaled total is too large for 32 bits.
    EXPECT_EQ(invoiceRows(), (QStringList{"1|CHG|Desc CHG|2|2500000000", "2|PKG|Desc PKG|1|11500000000"}));
    // totpay shows the balance with its sign turned and without decimals.
    EXPECT_EQ(caption("totpay"), QStringLiteral("-1,400,000"));
    EXPECT_EQ(caption("Label8"), QStringLiteral("<none>"));
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command9->isEnabled());
}

} // namespace
