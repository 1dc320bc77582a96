// The day's cashier reports from the catalogue and the cashier dialog, on
// real folio lines, with the preview recorded.
#include "platform/database.h"
#include "platform/report.h"
#include "platform/reportoutput.h"
#include "platform/windowregistry.h"
#include "records/foliolines.h"
#include "reports/flaporan.h"
#include "reports/laporan.h"
#include "reports/registration.h"
#include "support/fixture.h"
#include "support/placed.h"
#include "support/windows.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

using platform::windows;
using reports::Flaporan;
using reports::Laporan;
using testsupport::texts;

namespace {

const QString AmountRequired = QStringLiteral("Jumlah harus diisi !");

// One folio line in short form. By default it is no cash line, not audited and belongs to no
// package. For a package, the main line names the bill of its components in paket, and the
// components name the main line's bill.
struct Line {
    const char *nobill;
    const char *folio;
    const char *dept;
    const char *total;
    const char *kasir;
    const char *kas = "N";
    const char *eod = "N";
    const char *paket = nullptr;
};

// Runs reports the way a user does, from the catalogue window, and reads the printed texts back
// from the recorded output by the name of the control that printed them.
class CashierReports : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        reports::registerReportsWindows(windows());
        // The lines already in the table are removed, so the totals come from the lines a test
        // adds itself.
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihan"));
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = 'HOTEL UJI'"));
        // Cashiers 07 and 09 get a user row. Cashier 08 posts lines as well but is left without
        // one, which a later test needs.
        platform::execSql(db(), QStringLiteral("INSERT INTO user1 (\"user\", user_id, kelompok) VALUES (?, ?, 'a')"),
                          {QStringLiteral("Siti Kasir"), QStringLiteral("07")});
        platform::execSql(db(), QStringLiteral("INSERT INTO user1 (\"user\", user_id, kelompok) VALUES (?, ?, 'a')"),
                          {QStringLiteral("Rudi Paket"), QStringLiteral("09")});
    }

    // Gives the lines one date and time, so reports can differ just by folio, department, cashier
    // and flags. An amount that does not parse stops the test here instead of being stored as
    // something else.
    void add(const Line &l)
    {
        records::FolioLine f;
        f.tanggal = QDate(2024, 3, 15);
        f.nobill = QString::fromLatin1(l.nobill);
        f.notagihan = QString::fromLatin1(l.folio);
        f.dept = QString::fromLatin1(l.dept);
        f.keterangan = f.dept + QStringLiteral(" line");
        f.TOTAL = platform::Money::parse(QString::fromLatin1(l.total)).value();
        f.jumlah = f.TOTAL;
        f.kasir = QString::fromLatin1(l.kasir);
        f.jam = QTime(9, 5, 7);
        f.kas = QString::fromLatin1(l.kas);
        f.eod = QString::fromLatin1(l.eod);
        if (l.paket)
            f.paket = QString::fromLatin1(l.paket);
        records::addFolioLine(db(), f);
    }

    // The day: room and F&B charges, a package line with its two
    // components, an audited charge and the cash lines.
    void theDay()
    {
        add({"BL1", "TG1", "ROOM", "100000", "07"});
        add({"BL2", "TG2", "ROOM", "250000", "08"});
        add({"BL3", "TG1", "FB", "50000", "07"});
        // The two components add up to the package line, 200000 + 100000 = 300000, so a report
        // that printed all three would count the package twice.
        add({"BL4", "TG1", "PKG", "300000", "09", "N", "N", "PACK"});
        add({"PACK", "TG1", "ROOM", "200000", "09", "N", "N", "BL4"});
        add({"PACK", "TG1", "FB", "100000", "09", "N", "N", "BL4"});
        // Large and audited: if it slipped into a report of the day, the totals would be far off.
        add({"BL0", "TG1", "ROOM", "999000", "07", "N", "Y"});
        add({"BL5", "TG1", "CASH", "-150000", "07", "Y"});
        add({"BL6", "TG2", "CARD", "-40000", "08", "Y"});
        add({"BL9", "TG2", "CASH", "-70000", "08", "Y", "Y"});
    }

    // Reuses the catalogue window when it is already open, so a test can run several reports one
    // after another.
    Laporan *catalogue()
    {
        auto *w = testsupport::find<Laporan>();
        return w ? w : testsupport::open<Laporan>();
    }
    void run(const char *kode)
    {
        Laporan *w = catalogue();
        w->SSTab1->setCurrentIndex(1);
        w->chooseReport(QString::fromLatin1(kode));
        w->Command1->click();
    }

    // Lays out the newest recorded report and lists the texts of one control in print order. A
    // hidden control gives an empty list, while a visible one without text gives a list holding an
    // empty string.
    QStringList printed(const char *control) const { return texts(recorder.last().paginate(), control); }

    // Lets pdftotext write the text of the file to its standard output and returns it. If the tool
    // is not installed, the note returned instead lacks the expected title, so the check fails and
    // does not pass unnoticed.
    static QString pdfText(const QString &pdf)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            return QStringLiteral("(pdftotext is missing: scripts/setup installs poppler-utils)");
        QProcess p;
        p.start(tool, {pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Collects the reports a test runs until clear() is called. Empty outputs prove that nothing
    // was printed.
    platform::ReportRecorder recorder;
};

// ROOM prints 100,000 + 250,000 + 200,000 = 550,000 and FB 50,000 + 100,000 = 150,000, together
// 700,000. The package shows through its two PACK components; its main line BL4, the audited BL0
// and the cash lines are left out.
TEST_F(CashierReports, RoomBillsGroupByAccountWithoutPackageLines)
{
    theDay();
    run("b2");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LapTagihanKamar"));
    EXPECT_EQ(recorder.last().layout().previewTitle(), QStringLiteral("Laporan Tagihan Kamar Hari ini"));
    EXPECT_EQ(printed("Text9"), QStringList({"ROOM", "FB"}));
    EXPECT_EQ(printed("Text7"), QStringList({"100,000", "250,000", "200,000", "50,000", "100,000"}));
    EXPECT_EQ(printed("Text3"), QStringList({"BL1", "BL2", "PACK", "BL3", "PACK"}));
    EXPECT_EQ(printed("Text1").first(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(printed("Function1"), QStringList({"550,000", "150,000"}));
    EXPECT_EQ(printed("Function2"), QStringList{"700,000"});
    EXPECT_EQ(printed("Label4"), QStringList{"Laporan Tagihan Kamar "});
    EXPECT_EQ(printed("Label2"), QStringList{"HOTEL UJI"});
    // These labels carry the cashier's name in the reports for one cashier and stay hidden in this
    // one.
    for (const char *hidden : {"Label26", "Label27", "Label28"})
        EXPECT_TRUE(printed(hidden).isEmpty()) << hidden;
    EXPECT_TRUE(messages.texts().isEmpty());

    // The non-stay folios only, under their own title.
    add({"NS1", "TN0324070001", "FB", "75000", "07"});
    recorder.clear();
    run("b13");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(printed("Text4"), QStringList{"TN0324070001"});
    EXPECT_EQ(printed("Function2"), QStringList{"75,000"});
    EXPECT_EQ(printed("Label4"), QStringList{"Tagihan Kamar Non Stay"});
}

// Payments are stored negative and printed positive: 150,000 and 40,000, in total 190,000. The
// audited payment BL9 is left out. No opening balance is asked for here, so both balance labels
// print 0.
TEST_F(CashierReports, CashReportNegatesTotalsAndKeepsTheDesignBalances)
{
    theDay();
    run("b3");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.last().name(), QStringLiteral("LaporanKas"));
    EXPECT_EQ(printed("Text9"), QStringList({"CASH", "CARD"}));
    EXPECT_EQ(printed("Text7"), QStringList({"150,000", "40,000"}));
    EXPECT_EQ(printed("Function2"), QStringList{"190,000"});
    EXPECT_EQ(printed("Label4"), QStringList{"Laporan Kas Harian"});
    EXPECT_EQ(printed("Label35"), QStringList{"0"});
    EXPECT_EQ(printed("Label36"), QStringList{"0"});
    EXPECT_TRUE(printed("Label28").isEmpty());
    // The report is also written as a real PDF and its title read back, which the recorded layout
    // alone would not prove.
    const QString pdf = file(QStringLiteral("kas.pdf"));
    ASSERT_TRUE(recorder.last().writePdf(pdf));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Laporan Kas Harian")));
}

// Choosing this report prints nothing yet: it opens a dialog for the cashier and the opening
// balance. The closing balance is the opening one plus the cash taken, so 1,000,000 + 150,000
// gives 1,150,000.
TEST_F(CashierReports, OneCashiersCashReportWithItsBalances)
{
    theDay();
    run("b5");
    auto *d = testsupport::find<Flaporan>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pilih"));
    EXPECT_TRUE(d->Command3->isVisible());
    EXPECT_FALSE(d->Command1->isVisible());
    EXPECT_FALSE(d->Frame2->isVisible());
    EXPECT_EQ(d->Command3->toolTip(), QStringLiteral(" Tombol untuk menampilkan laporan "));
    // The list holds the cashiers with cash lines of the day that are not audited. 09 posted
    // package lines alone and is missing.
    ASSERT_EQ(d->Combo1->count(), 2);
    EXPECT_EQ(d->Combo1->itemText(1), QStringLiteral("08"));
    EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("07"));
    EXPECT_EQ(d->Text1->text(), QStringLiteral("Siti Kasir"));
    EXPECT_TRUE(recorder.outputs.empty());

    struct Case {
        const char *box;
        const char *opening;
        const char *closing;
    } cases[] = {
        {"1000000", "1,000,000", "1,150,000"},
        {"0", "0", "150,000"},
        {"0", "0", "150,000"}, // the box still reads "0": a second run works
        {"-200000", "-200,000", "-50,000"},
    };
    for (const Case &c : cases) {
        recorder.clear();
        // The text is set only when it differs, so the third case leaves the box as the second run
        // left it and proves that a print does not spoil the next one.
        if (QString::fromLatin1(c.box) != d->txtsaldoKas->text())
            d->txtsaldoKas->setText(QString::fromLatin1(c.box));
        d->Command3->click();
        ASSERT_EQ(recorder.outputs.size(), 1u) << c.box;
        // The click also rewrites the box with separators, so the next run starts from formatted
        // text.
        EXPECT_EQ(d->txtsaldoKas->text(), QString::fromLatin1(c.opening)) << c.box;
        EXPECT_EQ(printed("Label35"), QStringList{QString::fromLatin1(c.opening)}) << c.box;
        EXPECT_EQ(printed("Label36"), QStringList{QString::fromLatin1(c.closing)}) << c.box;
        EXPECT_EQ(printed("Text7"), QStringList{"150,000"}) << c.box;
        EXPECT_EQ(printed("Function2"), QStringList{"150,000"}) << c.box;
        EXPECT_EQ(printed("Label28"), QStringList{"Siti Kasir"}) << c.box;
        EXPECT_EQ(printed("Label26"), QStringList{"Kasir"}) << c.box;
    }
    EXPECT_TRUE(messages.texts().isEmpty());

    // The print takes the balance read at Enter, not the whole units the box
    // shows: -0.50 shows "-1", and the closing balance is 150,000 (from
    // "-1" read back it would be 149,999). The name box only shows the name.
    recorder.clear();
    // Enter stores -0.50 and rounds the display. The exact closing balance is 149,999.50, printed
    // as 150,000.
    d->txtsaldoKas->setText(QStringLiteral("-0.5"));
    QTest::keyClick(d->txtsaldoKas, Qt::Key_Return);
    EXPECT_EQ(d->txtsaldoKas->text(), QStringLiteral("-1"));
    d->Text1->setText(QStringLiteral("Orang Lain"));
    d->Command3->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(printed("Label35"), QStringList{"-1"});
    EXPECT_EQ(printed("Label36"), QStringList{"150,000"});
    EXPECT_EQ(printed("Label28"), QStringList{"Siti Kasir"});
    EXPECT_TRUE(messages.texts().isEmpty());

    // A balance that cannot be read is refused, never printed as 0.
    for (const char *unread : {"1-.", "-", "."}) {
        // Both records are cleared in each round, so the checks see one message and no print for
        // this text alone.
        recorder.clear();
        messages.clear();
        d->txtsaldoKas->setText(QString::fromLatin1(unread));
        d->Command3->click();
        EXPECT_EQ(messages.texts(), QStringList{AmountRequired}) << unread;
        EXPECT_TRUE(recorder.outputs.empty()) << unread;
        EXPECT_EQ(d->txtsaldoKas->text(), QString::fromLatin1(unread)) << "left as typed";
    }

    recorder.clear();
    messages.clear();
    d->txtsaldoKas->clear();
    d->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{AmountRequired});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(recorder.outputs.empty());

    // This button closes the dialog, and the window can no longer be found afterwards.
    d->Command2->click();
    EXPECT_EQ(testsupport::find<Flaporan>(), nullptr);
}

// The same dialog serves the room bills, with its other print button and Frame2 shown. Cashiers
// are now listed by their charges, so 09 appears although it took no cash.
TEST_F(CashierReports, OneCashiersRoomBillsAndACashierOfPackageLinesOnly)
{
    theDay();
    run("b4");
    auto *d = testsupport::find<Flaporan>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Command1->isVisible());
    EXPECT_FALSE(d->Command3->isVisible());
    EXPECT_TRUE(d->Frame2->isVisible());
    // 09 posted only the package line and its components.
    ASSERT_EQ(d->Combo1->count(), 3);
    EXPECT_EQ(d->Combo1->itemText(2), QStringLiteral("09"));

    d->Command1->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    // 07 printed alone: 100,000 + 50,000 = 150,000. Its audited charge BL0 stays out here too.
    EXPECT_EQ(printed("Text3"), QStringList({"BL1", "BL3"}));
    EXPECT_EQ(printed("Function2"), QStringList{"150,000"});
    EXPECT_EQ(printed("Label28"), QStringList{"Siti Kasir"});
    EXPECT_EQ(printed("Label27"), QStringList{":"});

    recorder.clear();
    d->Combo1->setCurrentIndex(2);
    EXPECT_EQ(d->Text1->text(), QStringLiteral("Rudi Paket"));
    d->Command1->click();
    ASSERT_EQ(recorder.outputs.size(), 1u);
    // The components are printed and the package line BL4 is not, as in the report over all
    // cashiers.
    EXPECT_EQ(printed("Text3"), QStringList({"PACK", "PACK"}));

    // 08 has no user: no name, rather than the last cashier's.
    recorder.clear();
    d->Combo1->setCurrentIndex(1);
    EXPECT_EQ(d->Text1->text(), QString());
    d->Command1->click();
    // The label is printed with an empty text, which is not the same as hidden: the list has one
    // entry.
    EXPECT_EQ(printed("Label28"), QStringList{QString()});
}

// The box filters key by key: digits, minus and point pass, and the letters are dropped. It does
// not check that they form a number, so "1-." can be typed and is refused later, when the amount
// is read.
TEST_F(CashierReports, OpeningBalanceBoxTakesOnlyAmounts)
{
    theDay();
    run("b5");
    auto *d = testsupport::find<Flaporan>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->txtsaldoKas->alignment() & Qt::AlignRight);
    d->txtsaldoKas->clear();
    d->txtsaldoKas->setFocus();
    QTest::keyClicks(d->txtsaldoKas, QStringLiteral("a1-.x"));
    EXPECT_EQ(d->txtsaldoKas->text(), QStringLiteral("1-."));

    // Enter on an empty box brings the same message as the print button and leaves the box ready
    // for typing.
    d->txtsaldoKas->clear();
    QTest::keyClick(d->txtsaldoKas, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{AmountRequired});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));

    QTest::keyClicks(d->txtsaldoKas, QStringLiteral("1500000"));
    QTest::keyClick(d->txtsaldoKas, Qt::Key_Return);
    EXPECT_EQ(d->txtsaldoKas->text(), QStringLiteral("1,500,000"));
    d->txtsaldoKas->setText(QStringLiteral("0"));
    QTest::keyClick(d->txtsaldoKas, Qt::Key_Return);
    EXPECT_EQ(d->txtsaldoKas->text(), QStringLiteral("0"));
    // The one message is from the empty box; the two valid entries added none.
    EXPECT_EQ(messages.texts().size(), 1);
}

// The day has a charge and an audited payment, neither of which belongs in a cash report. The
// dialog still opens, with no cashier to choose, and the message says there is no data.
TEST_F(CashierReports, NoCashLinesSayNoDataAfterTheDialogShows)
{
    add({"BL1", "TG1", "ROOM", "100000", "07"});
    add({"BL9", "TG2", "CASH", "-70000", "08", "Y", "Y"});
    run("b5");
    auto *d = testsupport::find<Flaporan>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(messages.texts(), QStringList{"Belum ada data !"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(d->Combo1->count(), 0);
    EXPECT_TRUE(recorder.outputs.empty());
}

} // namespace
