// Posting the dummy folio: closing, parking and resuming it, its counters
// and its receivables in the accounting file.
#include "cashier/daftarpending.h"
#include "cashier/dummyposting.h"
#include "cashier/registration.h"
#include "cashier/tagihannonstay.h"

#include "core/accountingoutbox.h"
#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "platform/failure.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/reportoutput.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "records/textlengths.h"
#include "support/bothfiles.h"
#include "support/heldbetween.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

#include <stdexcept>

using cashier::tagihannonstay;
using foliotest::money;
using platform::Money;
using platform::windows;

namespace {

// Names the tests' own SQLite connection to the accounting file. accounting() opens it on first
// use and TearDown removes it, so what the tests read there comes from the file itself and not
// from the posting's connection.
const QString Checker = QStringLiteral("dummyposting-test-check");

// Fixture for tests that drive the dummy folio window through its controls. SetUp leaves it open
// on an empty folio with the header filled and the codes and partner stored. A test then puts
// lines in with add(), posts them with post(), and reads both files back through text(), column(),
// counter() and accounting().
class DummyPosting : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        core::LoginState::instance().setInvoiceInOnePass(true);
        // CHG raises the folio's balance, while PAY and CL lower it. CL is the one code here with
        // piutang 'Y', so it is the one whose lines turn into receivables. PKG is the one package
        // code.
        addCode("CHG", "+", "N");
        addCode("PAY", "-", "Y");
        addCode("CL", "-", "Y", "Y");
        addCode("PKG", "+", "N", "N", "P");
        addCode("RM", "+", "N");
        addCode("BF", "+", "N");
        // The two components add up to 100 (70 + 30), so a PKG line of 100 splits into them with
        // nothing left over. The package test counts on these figures.
        platform::execSql(db(), QStringLiteral("INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, tax, "
                                               "service, TOTAL) VALUES ('PKG', 'RM', 'Room', 'Y', ?, 0, 0, ?), "
                                               "('PKG', 'BF', 'Breakfast', 'Y', ?, 0, 0, ?)"),
                          {money("70").toSql(), money("70").toSql(), money("30").toSql(), money("30").toSql()});
        // kodepel ties the partner to customer C001 in the accounting file, which a receivable is
        // written against. Without a matching customer there, the posting refuses a folio that has
        // a CL line.
        testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "Travel One", .kodepel = "C001"});
        windows().show(tagihannonstay::Name);
        w = windows().find<tagihannonstay>(tagihannonstay::Name);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use w
        // without checking it again.
        ASSERT_NE(w, nullptr);
        fillHeader();
    }
    void TearDown() override
    {
        // Closes the tests' hold on the accounting file before the base fixture cleans up.
        // Removing a name that was never added does nothing, so tests that never called
        // accounting() need no special case.
        QSqlDatabase::removeDatabase(Checker);
        HotelTest::TearDown();
    }
    // Fills in the payer, the remark and the partner, the last one delivered as the message the
    // travel list sends when a row is chosen. A posting resets these boxes to "-", so a test that
    // starts a second folio has to call this again.
    void fillHeader()
    {
        w->Text3->setText(QStringLiteral("Budi"));
        w->Text2->setText(QStringLiteral("Rapat"));
        windows().deliver(tagihannonstay::Name,
                          handoffs::daftartravelChosen{QStringLiteral("TRV01"), QStringLiteral("Travel One")});
    }
    // The defaults describe a plain code: no receivable and no package. Columns not set here keep
    // what testsupport::postingCode() gives them.
    void addCode(const char *kode, const char *jenis, const char *kas, const char *piutang = "N",
                 const char *paket = "S")
    {
        testsupport::PostingCode row = testsupport::postingCode(kode);
        row.jenis = QString::fromLatin1(jenis);
        row.kas = QString::fromLatin1(kas);
        row.piutang = QString::fromLatin1(piutang);
        row.paket = QString::fromLatin1(paket);
        testsupport::insertPostingCode(db(), row);
    }
    // Enters a line as the clerk does: pick the code, type the amount, press Return, then click
    // the button that Return has to enable. A failed ASSERT leaves this helper and not the calling
    // test, which runs on.
    void add(const char *kode, const char *amount)
    {
        w->Combo1->setCurrentIndex(w->Combo1->findText(QString::fromLatin1(kode)));
        w->Text4->setText(QString::fromLatin1(amount));
        QTest::keyClick(w->Text4, Qt::Key_Return);
        ASSERT_TRUE(w->Command1->isEnabled()) << kode;
        // The answer has to be in place before the click, because a CL line puts a yes/no question
        // while the click is being handled.
        if (QByteArray(kode) == "CL")
            messages.answerYes();
        w->Command1->click();
    }
    // "Invoice" (or, once a posting has turned it off, the header and the
    // card), then a posting button; the posting's messages.
    QStringList post(QPushButton *button)
    {
        if (w->Command8->isEnabled()) {
            w->Command8->click();
        } else {
            w->Command5->click();
            w->Command3->click();
            w->Command11->click();
        }
        // Drops whatever the invoice step said, so that the returned list holds the posting's
        // messages alone and can be compared whole.
        messages.clear();
        button->click();
        return messages.texts();
    }
    // Amounts are stored as scaled integers, so callers compare a money column with
    // QString::number(money("...").raw()) and not with the formatted figure.
    QString text(const QString &sql, std::initializer_list<QVariant> values = {}) const
    {
        return platform::scalarSql(db(), sql, values).toString();
    }
    // Returns the first column of every row. Callers join several columns with '|' in the SQL to
    // compare a row as one string. In SQLite a NULL in any joined column makes the whole string
    // NULL, which shows up here as an empty entry.
    QStringList column(const QString &sql) const
    {
        QStringList out;
        platform::Sql q(db(), sql);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // MAX without a matching row still gives one row holding NULL, and COALESCE turns that into 0,
    // so a clerk who has no counters yet reads as 0. The column name is joined into the text
    // because SQL cannot bind a name.
    qint64 counter(const char *column) const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COALESCE(MAX(") + QString::fromLatin1(column) +
                                             QStringLiteral("), 0) FROM hitung WHERE user_id = '07'"))
            .toLongLong();
    }
    // The figure is signed: charges raise it and payments lower it. CL lines of 500,000 and
    // 250,000 leave it at -750,000.
    Money posToday(const char *kode) const
    {
        return Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT today FROM pos WHERE kode = ?"),
                                                  {QString::fromLatin1(kode)}));
    }
    Money partnerToday() const
    {
        return Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT today FROM travel WHERE kode = 'TRV01'")));
    }
    // Opens the checking connection once and reuses it for the rest of the test. The open is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    platform::Rows accounting(const QString &sql) const
    {
        if (!QSqlDatabase::contains(Checker)) {
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Checker);
            a.setDatabaseName(file(QStringLiteral("bohotel.db")));
            EXPECT_TRUE(a.open());
        }
        return platform::queryRows(QSqlDatabase::database(Checker), sql);
    }
    int accountingCount(const char *table) const
    {
        return accounting(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).value(0, 0).toInt();
    }

    // Found in the window registry by SetUp, not created here. A test that closes the window must
    // not use it afterwards.
    tagihannonstay *w = nullptr;
    platform::ReportRecorder recorder;
};

// The balance a parked folio keeps, and whether it is settled, come from
// its stored lines, however the balance box shows them: rounded to two
// decimals, or stale.
TEST_F(DummyPosting, TheBalanceIsTheStoredOneWhateverTheBoxShows)
{
    // Four decimals go in and the box shows two, so the box can never be the source of the stored
    // balance without the difference showing.
    add("CHG", "150000.1234");
    ASSERT_EQ(w->Text6->text(), QStringLiteral("150,000.12"));
    // A box reading 0.00 would pass for a settled folio. The invoice step still has to find
    // 150,000.1234 open, say so and leave the close button off, while parking stays possible.
    w->Text6->setText(QStringLiteral("0.00"));
    messages.clear();
    w->Command8->click();
    EXPECT_EQ(messages.texts(), QStringList{" Tagihan belum lunas, tidak bisa di close ... "});
    EXPECT_FALSE(w->Command4->isEnabled());
    messages.clear();
    // Clicked directly and not through post(), since the invoice step has just run and its message
    // was part of the check.
    w->Command9->click();
    ASSERT_EQ(messages.texts(), QStringList{" Data Sudah berhasil di posting "});
    EXPECT_EQ(text(QStringLiteral("SELECT balance FROM tagihanns_pd")), QString::number(money("150000.1234").raw()));

    // Resumed, shown rounded and stale again, parked again: still the stored figure.
    w->Command12->click();
    auto *list = windows().find<cashier::DaftarPending>(cashier::DaftarPending::Name);
    ASSERT_NE(list, nullptr);
    list->Command5->click();
    ASSERT_EQ(w->Text6->text(), QStringLiteral("150,000.12"));
    w->Text6->setText(QStringLiteral("7.00"));
    // The box still reads 150,000.12 after this line, which shows that it is worked out again from
    // the lines and not from the 7.00 put into it. The stored balance goes from 150,000.1234 to
    // 150,000.1235, a change too small for the box to show.
    add("CHG", "0.0001");
    EXPECT_EQ(w->Text6->text(), QStringLiteral("150,000.12"));
    w->Text6->setText(QStringLiteral("7.00"));
    EXPECT_EQ(post(w->Command9), QStringList{" Data Sudah berhasil di posting "});
    EXPECT_EQ(text(QStringLiteral("SELECT balance FROM tagihanns_pd")), QString::number(money("150000.1235").raw()));
}

// Follows one folio through its whole life: parked with a charge, picked from the pending list,
// settled and closed. At each stage the stored rows, the clerk's counter and the state of the
// window are checked together.
TEST_F(DummyPosting, ParkResumeAndCloseAFolio)
{
    add("CHG", "150000");
    EXPECT_EQ(post(w->Command9), QStringList{" Data Sudah berhasil di posting "});
    EXPECT_EQ(column(QStringLiteral("SELECT nomor || '|' || tanggal || '|' || kode_travel || '|' || nama_travel || '|' "
                                    "|| nama || '|' || keterangan || '|' || balance FROM tagihanns_pd")),
              QStringList{QStringLiteral("TN0324070001|2024-03-15|TRV01|Travel One|Budi|Rapat|") +
                          QString::number(money("150000").raw())});
    EXPECT_EQ(column(QStringLiteral("SELECT notagihan || '|' || co || '|' || dept FROM tagihan")),
              QStringList{"TN0324070001|N|CHG"});
    // Parking uses up the number: the counter moves to 1 for TN0324070001, the work lines are
    // gone, and the window offers TN0324070002 for the next folio.
    EXPECT_EQ(counter("tn"), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihanns")), QStringLiteral("0"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("TN0324070002"));
    for (QLineEdit *box : {w->Text2, w->Text3, w->Text7, w->Text8, w->Text11})
        EXPECT_EQ(box->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->Text13->text(), QStringLiteral("N"));
    for (QPushButton *b : {w->Command4, w->Command3, w->Command5, w->Command8, w->Command9})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);

    messages.clear();
    w->Command12->click();
    EXPECT_TRUE(messages.shown.empty());
    auto *list = windows().find<cashier::DaftarPending>(cashier::DaftarPending::Name);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->Text1->text(), QStringLiteral("150,000.00"));
    list->Command5->click();
    EXPECT_FALSE(windows().isOpen(cashier::DaftarPending::Name));
    // Resuming copies the stored lines back into the work table under their old folio number, with
    // posting already 'Y'. The check on the CHG figure at the end shows that such a line is not
    // counted a second time: 150,000 and not 300,000.
    EXPECT_EQ(column(QStringLiteral("SELECT dept || '|' || posting || '|' || notagihan FROM tagihanns")),
              QStringList{"CHG|Y|TN0324070001"});
    EXPECT_EQ(w->Text13->text(), QStringLiteral("P"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("TN0324070001"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Budi"));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("TRV01"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("150,000.00"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("150,000.00"));
    EXPECT_TRUE(w->Command8->isEnabled());
    EXPECT_TRUE(w->Command5->isEnabled());
    EXPECT_EQ(w->FlexGrid->rowCount(), 1);

    // Brings the balance to zero, which the invoice step requires before it lets the folio close.
    add("PAY", "150000");
    EXPECT_EQ(post(w->Command4), QStringList{" Data Sudah berhasil di posting "});
    // Closing turns co to 'Y' on the charge parked earlier as well as on the new payment. The
    // charge is still there once, so the resumed line has not been stored as a second copy.
    EXPECT_EQ(column(QStringLiteral("SELECT notagihan || '|' || co || '|' || dept FROM tagihan ORDER BY ID")),
              (QStringList{"TN0324070001|Y|CHG", "TN0324070001|Y|PAY"}));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihanns_pd")), QStringLiteral("0"));
    // A resumed folio closes under the number it already has, so the counter stays at 1 and the
    // window goes back to offering TN0324070002.
    EXPECT_EQ(counter("tn"), 1);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("TN0324070002"));
    // The charge counted once, when it was first posted.
    EXPECT_EQ(posToday("CHG"), money("150000"));
}

// The accounting file and the partner are the window's own values: boxes
// that only show them, cleared or pointed elsewhere, change nothing.
TEST_F(DummyPosting, ReceivableLinesGoToTheAccountingFile)
{
    // Two receivables against one charge: 500,000 + 250,000 = 750,000, so the folio is settled and
    // can be closed.
    add("CL", "500000");
    add("CL", "250000");
    add("CHG", "750000");
    // Changed after the lines are in and just before posting. If the posting read these boxes, the
    // receivables would miss bohotel.db or the partner TRV01, and the checks below would find no
    // rows.
    w->tdata->setText(file(QStringLiteral("elsewhere.db")));
    w->Text7->setText(QStringLiteral(" GONE "));
    EXPECT_EQ(post(w->Command4), QStringList{" Data Sudah berhasil di posting "});
    const platform::Rows piutang = accounting(QStringLiteral(
        "SELECT nomor, kode_pelanggan, no_ref, debet, kredit, sisa, Status, keterangan, tanggal FROM piutang "
        "ORDER BY nomor"));
    // One row for each CL line, numbered in the order the lines were entered. Nothing has been
    // paid on a new receivable, so sisa equals debet and kredit is zero.
    ASSERT_EQ(piutang.count(), 2);
    EXPECT_EQ(piutang.data.at(0),
              (QVariantList{QStringLiteral("EX0324070001"), QStringLiteral("C001"), QStringLiteral("Auto - FO"),
                            money("500000").toSql(), Money().toSql(), money("500000").toSql(), QStringLiteral("b"),
                            QStringLiteral(" Transaksi PTNS : TN0324070001"), QStringLiteral("2024-03-15")}));
    EXPECT_EQ(piutang.value(1, 0).toString(), QStringLiteral("EX0324070002"));
    const platform::Rows dtr =
        accounting(QStringLiteral("SELECT nomor, keterangan, debet FROM dtrpiutang ORDER BY nomor"));
    ASSERT_EQ(dtr.count(), 2);
    EXPECT_EQ(dtr.data.at(0), (QVariantList{QStringLiteral("EX0324070001"), QStringLiteral(" PTNS a/n : Budi"),
                                            money("500000").toSql()}));
    // The receivable also moves the customer from 'b' to 'p'. The test of failed postings checks
    // that it stays 'b' when nothing is saved.
    EXPECT_EQ(accounting(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).value(0, 0).toString(),
              QStringLiteral("p"));
    // The ex counter goes up by one for each receivable, not for each folio, and the window shows
    // the last number given out.
    EXPECT_EQ(counter("ex"), 2);
    EXPECT_EQ(w->TxtNomor1->text(), QStringLiteral("EX0324070002"));
    // A charge raises the partner; the payments do not.
    EXPECT_EQ(partnerToday(), money("750000"));
    EXPECT_EQ(posToday("CL"), -money("750000"));
}

// Another desk takes the hotel file between the posting's hotel
// transactions: the folio is saved and said so with its receivable waiting
// and why, and the next review finishes it, once.
TEST_F(DummyPosting, AHotelFileHeldBetweenItsTransactionsLeavesTheSavedFolioWaitingNeverUnsaved)
{
    add("CL", "750000");
    add("CHG", "750000");
    QStringList said;
    {
        // Takes the hotel file when the posting writes to dtrpiutang in the accounting file, that
        // is, after the folio's own commit and before the step that marks the receivable as done.
        // The inner block ends the hold before the outbox is run again.
        testsupport::HotelHeldWhileAccountingWrites other(core::hotelDatabaseFile(), file(QStringLiteral("bohotel.db")),
                                                          QStringLiteral("dtrpiutang"));
        // A short wait makes the blocked transaction give up quickly. The normal wait is put back
        // before anything else uses this connection.
        testsupport::setBusyWait(db(), 50);
        said = post(w->Command4);
        testsupport::setBusyWait(db(), platform::busyWaitMs());
        // Proves that the file really was held. Without this the test could pass on a posting that
        // met no obstacle.
        EXPECT_TRUE(other.took());
    }
    // The warning about the waiting receivable comes first and the usual success message second,
    // so the clerk learns both that the folio is saved and what is still open.
    ASSERT_EQ(said.size(), 2) << qPrintable(said.join(QLatin1Char('\n')));
    EXPECT_TRUE(said.at(0).contains(QStringLiteral("- Piutang EX0324070001 (folio TN0324070001, tanggal 15/03/2024, "
                                                   "sebesar 750,000.00)\n  Sebab: File data hotel sedang dipakai "
                                                   "komputer lain.\n")))
        << qPrintable(said.at(0));
    EXPECT_EQ(said.at(1), QStringLiteral(" Data Sudah berhasil di posting "));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihanns")), QStringLiteral("0"));
    EXPECT_EQ(w->TxtNomor1->text(), QStringLiteral("EX0324070001"));

    // Runs the pending documents again with the file free. The accounting rows may already have
    // been written before the hold, so the counts of 1 below show that finishing the document does
    // not write them twice.
    const core::OutboxRun after = core::finishPendingDocuments(db(), file(QStringLiteral("bohotel.db")), 0);
    ASSERT_EQ(after.finished.size(), 1);
    EXPECT_TRUE(after.waiting.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE piutang = 'Y'")), QStringLiteral("1"));
    EXPECT_EQ(accountingCount("piutang"), 1);
    EXPECT_EQ(accountingCount("dtrpiutang"), 1);
}

// The name box takes no more than the receivable's detail line leaves in
// the accounting file: a name typed past it posts, its receivable whole.
// The payer's name box takes a name as long as the prints hold whole, and
// no more than the receivable's detail line leaves: the posting writes it
// whole into the accounting file.
TEST_F(DummyPosting, ANameTypedPastItsBoxPostsItsReceivableWithTheNameWhole)
{
    // Checks the two limits against each other first: the fixed mark and the longest name must fit
    // together in one accounting text. If either constant changes so that they no longer fit, the
    // test stops here with the cause.
    ASSERT_LE(cashier::ReceivableNameMark.size() + records::PersonNameLength, core::AccountingTextLength);
    const QString name(records::PersonNameLength, QLatin1Char('W'));
    w->Text3->clear();
    // Types far more than the box takes; exactly PersonNameLength characters have to remain. The
    // box is cleared first because SetUp has already put a name in it.
    QTest::keyClicks(w->Text3, QString(300, QLatin1Char('W')));
    EXPECT_EQ(w->Text3->text(), name);
    add("CL", "500000");
    add("CHG", "500000");
    EXPECT_EQ(post(w->Command4).last(), QStringLiteral(" Data Sudah berhasil di posting "));
    EXPECT_EQ(accounting(QStringLiteral("SELECT keterangan FROM dtrpiutang")).value(0, 0).toString(),
              cashier::ReceivableNameMark + name);
}

// The same with the hotel file held whole after the posting's commit: the
// reads that follow fail, and say so as reads; nothing the clerk sees says
// the saved folio was not saved.
TEST_F(DummyPosting, AHotelFileHeldWholeAfterTheCommitNeverSaysNothingWasSaved)
{
    add("CL", "750000");
    add("CHG", "750000");
    QStringList said;
    {
        // The last argument makes the hold cover reads too, so the window cannot even reload its
        // figures after the commit.
        testsupport::HotelHeldWhileAccountingWrites other(core::hotelDatabaseFile(), file(QStringLiteral("bohotel.db")),
                                                          QStringLiteral("dtrpiutang"), true);
        testsupport::setBusyWait(db(), 50);
        said = post(w->Command4);
        EXPECT_TRUE(other.took());
        // The hold has to end here, because the count at the end of the test reads the same hotel
        // file.
        other.release();
        testsupport::setBusyWait(db(), platform::busyWaitMs());
    }
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.at(0).contains(QStringLiteral("- Piutang EX0324070001"))) << qPrintable(said.at(0));
    // The general database failure text would tell the clerk that the work was lost, although both
    // lines are stored. The reads that fail after the commit must use other words.
    EXPECT_FALSE(said.contains(platform::DatabaseFailedText)) << qPrintable(said.join(QLatin1Char('\n')));
    EXPECT_TRUE(said.contains(QStringLiteral(" Data Sudah berhasil di posting ")));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE notagihan = 'TN0324070001'")), QStringLiteral("2"));
}

// Killed at any write of the posting and started again in any way: its
// receivable is in both files once, or the folio and the receivable in
// neither until the retry.
TEST_F(DummyPosting, KilledAnywhereAndStartedAnyhowTheReceivableIsInBothFilesOnceOrInNeither)
{
    add("CL", "500000");
    add("CHG", "100");
    // The working lines live in a table of the connection: the child and
    // the retry each fill their own from these.
    const QString columns = QStringLiteral("tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, "
                                           "service, TOTAL, saldo, cetak, kasir, jam, Import, eod, co, kas, piutang, "
                                           "paket, posting");
    const platform::Rows working = platform::queryRows(db(), QStringLiteral("SELECT ") + columns +
                                                                  QStringLiteral(" FROM tagihanns ORDER BY ID"));
    ASSERT_EQ(working.count(), 2);
    cashier::DummyFolioPosting posting;
    posting.name = QStringLiteral("Budi");
    posting.partnerCode = QStringLiteral("TRV01");
    // Closes the window and the checking connection before the two files are handed over to be
    // posted to and killed. From here on w must not be used.
    windows().close(tagihannonstay::Name);
    QSqlDatabase::removeDatabase(Checker);
    const auto count = [](const QSqlDatabase &on, const char *sql) {
        return platform::scalarSql(on, QString::fromLatin1(sql)).toInt();
    };
    const core::Actor who = actor();
    testsupport::killPostingAndStart(
        {file(QStringLiteral("data.db")), file(QStringLiteral("bohotel.db")),
         [&](const QSqlDatabase &hotel, const QString &acc) {
             // The work tables belong to a connection, so a newly opened one has to make them,
             // while one that has them must not run the script again.
             if (!platform::tableExists(hotel, QStringLiteral("tagihanns"))) {
                 QFile script(QStringLiteral(":/schema/worktables.sql"));
                 if (!script.open(QIODevice::ReadOnly))
                     throw std::runtime_error("no work tables");
                 platform::runSqlScript(hotel, QString::fromUtf8(script.readAll()));
             }
             // A retry on the same connection may find lines left by the try before. Clearing them
             // keeps the folio at two lines.
             platform::execSql(hotel, QStringLiteral("DELETE FROM tagihanns"));
             for (const QVariantList &row : working.data) {
                 platform::Sql q(hotel, QStringLiteral("INSERT INTO tagihanns (") + columns +
                                            QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                           "?, ?, ?, ?)"));
                 for (const QVariant &v : row)
                     q.bind(v);
                 q.exec();
             }
             cashier::DummyFolioPosting p = posting;
             p.accountingFile = acc;
             // A refusal is a return value and not an exception, so it is turned into one here.
             // Otherwise a run that wrote nothing would look like a finished posting.
             if (cashier::PostDummyFolio(hotel, who, p).outcome != cashier::DummyPostOutcome::Posted)
                 throw std::runtime_error("not posted");
         },
         [&](const QSqlDatabase &hotel, const QSqlDatabase &acc) {
             // Four figures that should agree. The folio has two lines, so COUNT(*) / 2 is 1 when
             // it is stored once. A finished posting gives 1, 1, 1, 1, one that left no trace
             // gives 0, 0, 0, 0, and a receivable written twice shows as a 2.
             return QList<int>{count(hotel, "SELECT COUNT(*) / 2 FROM tagihan"),
                               count(hotel, "SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'Y'"),
                               count(acc, "SELECT COUNT(*) FROM piutang"),
                               count(acc, "SELECT COUNT(*) FROM dtrpiutang")};
         }});
}

// The package line itself adds nothing to its own code's figure: 100 on PKG becomes 70 on RM and
// 30 on BF. The partner goes up by 100 and not 200, so the package and its components are not both
// counted there.
TEST_F(DummyPosting, APackageCountsThroughItsComponentsAndPartnersOnlyWhenTheyExist)
{
    add("PKG", "100");
    add("PAY", "100");
    post(w->Command4);
    EXPECT_EQ(column(QStringLiteral("SELECT dept FROM tagihan ORDER BY ID")), (QStringList{"PKG", "RM", "BF", "PAY"}));
    EXPECT_EQ(posToday("PKG"), Money());
    EXPECT_EQ(posToday("RM"), money("70"));
    EXPECT_EQ(posToday("BF"), money("30"));
    EXPECT_EQ(partnerToday(), money("100"));

    // A partner without travel row: the code's counters only.
    fillHeader();
    // Replaces the partner that fillHeader() has just set with a code that has no row in travel.
    // The posting still goes through, and TRV01 stays at the 100 of the first folio.
    windows().deliver(tagihannonstay::Name, handoffs::daftartravelChosen{QStringLiteral("GONE"), QStringLiteral("Gone")});
    add("CHG", "40");
    add("PAY", "40");
    post(w->Command4);
    EXPECT_EQ(posToday("CHG"), money("40"));
    EXPECT_EQ(partnerToday(), money("100"));
}

// Three ways for a posting to fail, in turn on the same two lines: a code that has disappeared, a
// commit that fails, and a partner without a customer. The lines stay in the window after each
// failure, which is what lets the next stage post them again.
TEST_F(DummyPosting, ARefusedOrFailedPostingLeavesBothFilesAsTheyWere)
{
    add("CL", "500000");
    add("CHG", "100");
    // The code goes after its line was accepted, so it is the posting that has to notice. It
    // refuses the whole folio, the CL line included, and uses up neither a folio number nor a
    // receivable number.
    platform::execSql(db(), QStringLiteral("DELETE FROM pos WHERE kode = 'CHG'"));
    EXPECT_EQ(post(w->Command9), QStringList{" Kode CHG sudah tidak ada, data tidak disimpan ... "});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihan")), QStringLiteral("0"));
    EXPECT_EQ(accountingCount("piutang"), 0);
    EXPECT_EQ(counter("tn"), 0);
    EXPECT_EQ(counter("ex"), 0);
    EXPECT_EQ(w->FlexGrid->rowCount(), 2);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("TN0324070001"));

    // The hotel commit fails after the accounting one: the receivable goes again.
    addCode("CHG", "+", "N");
    // A deferred foreign key is checked at COMMIT and not at the INSERT. The trigger adds a child
    // row whose parent 1 does not exist, so every write of the posting succeeds and the
    // transaction fails at its very last step.
    platform::execSql(db(), QStringLiteral("CREATE TABLE fault_parent (id INTEGER PRIMARY KEY)"));
    platform::execSql(db(), QStringLiteral("CREATE TABLE fault_child (parent INTEGER REFERENCES fault_parent (id) "
                                           "DEFERRABLE INITIALLY DEFERRED)"));
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER fault_commit AFTER INSERT ON tagihan "
                                           "BEGIN INSERT INTO fault_child VALUES (1); END"));
    messages.clear();
    w->Command9->click();
    EXPECT_EQ(messages.texts(), QStringList{"Proses tidak berhasil ...!"});
    EXPECT_EQ(accountingCount("piutang"), 0);
    EXPECT_EQ(accountingCount("dtrpiutang"), 0);
    EXPECT_EQ(accounting(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).value(0, 0).toString(),
              QStringLiteral("b"));
    EXPECT_EQ(counter("ex"), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihan")), QStringLiteral("0"));
    // The work lines have to outlive the failed commit, or the clerk would have nothing left to
    // post again.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihanns")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihanns_pd")), QStringLiteral("0"));

    // A partner without customer refuses a receivable before anything is written.
    platform::execSql(db(), QStringLiteral("DROP TRIGGER fault_commit"));
    // The trigger is dropped first, so that the refusal comes from the missing customer and not
    // from the failing commit.
    platform::execSql(db(), QStringLiteral("UPDATE travel SET kodepel = 'NONE'"));
    messages.clear();
    w->Command9->click();
    EXPECT_EQ(messages.texts(),
              QStringList{" Setup Link Nama Travel ke data pelanggan back office (corvantis accounting) gagal...  "});
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihan")), QStringLiteral("0"));
}

// Covers when the pending list may open, then which folio it gives back. Two folios of different
// names and amounts are parked so that the highlighted row can be told from the first.
TEST_F(DummyPosting, ThePendingListOpensOnlyForAnEmptyFolioAndResumesTheHighlightedOne)
{
    messages.clear();
    add("CHG", "100");
    messages.clear();
    // A line is in progress here too, yet the answer is that there is no data: with nothing
    // parked, that message wins over the one about the unfinished folio.
    w->Command12->click();
    EXPECT_EQ(messages.texts(), QStringList{" Tidak ada data... "});

    post(w->Command9);
    fillHeader();
    w->Text3->setText(QStringLiteral("Citra"));
    add("CHG", "200");
    messages.clear();
    w->Command12->click();
    EXPECT_EQ(messages.texts(),
              QStringList{" Untuk mengambil transaksi pending , batalkan transaksi sebelumnya terlebih dahulu...."});
    post(w->Command9);
    // A zero balance with a line still in progress is refused too.
    platform::execSql(db(), QStringLiteral("INSERT INTO tagihanns (nobill, notagihan) VALUES ('NS1', 'TN')"));
    messages.clear();
    w->Command12->click();
    EXPECT_EQ(messages.texts(),
              QStringList{" Untuk mengambil transaksi pending , batalkan transaksi sebelumnya terlebih dahulu...."});
    platform::execSql(db(), QStringLiteral("DELETE FROM tagihanns"));

    messages.clear();
    w->Command12->click();
    EXPECT_EQ(messages.texts(), QStringList());
    auto *list = windows().find<cashier::DaftarPending>(cashier::DaftarPending::Name);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->windowFlags() & Qt::FramelessWindowHint);
    // The box adds up the parked balances: 100 + 200 = 300.
    EXPECT_EQ(list->Text1->text(), QStringLiteral("300.00"));
    ASSERT_EQ(list->FlexGrid->rowCount(), 2);
    EXPECT_EQ(testsupport::headings(list->FlexGrid),
              (QStringList{"Nomor", "Tanggal", "Kode", "Nama Travel / Company", "Nama", "Keterangan", "Balance "}));
    list->FlexGrid->setFocus();
    // Moves the highlight from the first folio to the second. The key goes to the grid, so it
    // needs the focus first. Submit must then bring back TN0324070002 and Citra, not the first
    // row.
    QTest::keyClick(list->FlexGrid, Qt::Key_Down);
    list->Command5->click();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("TN0324070002"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Citra"));
    EXPECT_EQ(column(QStringLiteral("SELECT notagihan FROM tagihanns")), QStringList{"TN0324070002"});
}

// The parked row is put in by hand because no lines belong to it. Opening it reports that no lines
// were found but still fills the header and marks the window as resumed with a zero balance, so
// the clerk can go on with that folio.
TEST_F(DummyPosting, AParkedFolioWithoutLinesStillGivesItsHeader)
{
    platform::execSql(db(), QStringLiteral("INSERT INTO tagihanns_pd (nomor, tanggal, kode_travel, nama_travel, nama, "
                                           "keterangan, balance) VALUES ('TN0324990001', '2024-03-14', '-', '-', "
                                           "'Dewi', 'Lama', 0)"));
    w->Command12->click();
    auto *list = windows().find<cashier::DaftarPending>(cashier::DaftarPending::Name);
    ASSERT_NE(list, nullptr);
    messages.clear();
    testsupport::doubleClickRow(list->FlexGrid, 0);
    EXPECT_EQ(messages.texts(), QStringList{" Data tidak di temukan... "});
    EXPECT_EQ(w->Text1->text(), QStringLiteral("TN0324990001"));
    EXPECT_EQ(w->Text13->text(), QStringLiteral("P"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("0.00"));

    // Parked again after its row went (closed elsewhere): refused, nothing written.
    platform::execSql(db(), QStringLiteral("DELETE FROM tagihanns_pd"));
    add("CHG", "10");
    w->Text6->setText(QStringLiteral("10.00"));
    EXPECT_EQ(post(w->Command9), QStringList{platform::ChangedElsewhereText});
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihanns_pd")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tagihan")), QStringLiteral("0"));
    EXPECT_EQ(counter("tn"), 0);
}

} // namespace
