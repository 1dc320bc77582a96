// "Posting" of the export window: one audit date as one journal of the
// accounting file, all or nothing in both files.
#include "accounting/exportjournal.h"

#include "exportfixture.h"

#include "accounting/accountingfile.h"
#include "accounting/exportwindow.h"
#include "audit/eodrecaps.h"
#include "audit/postingrun.h"
#include "cashier/billtransfer.h"
#include "core/connection.h"
#include "platform/databasecause.h"
#include "platform/dates.h"
#include "platform/locationfile.h"
#include "platform/queries.h"
#include "records/stays.h"
#include "support/bothfiles.h"
#include "support/heldbetween.h"
#include "support/login.h"
#include "support/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>

#include <stdexcept>
#include <vector>

using accounting::exportdata;
using platform::Money;
using platform::windows;

namespace {

const QString Failed = QStringLiteral("Proses tidak berhasil ...!");

// Runs postings through the window or straight through PostExportJournal and reads the outcome
// back from the two database files. The helpers open the accounting file by themselves, apart from
// the posting, so they see what was saved. Expected journal numbers depend on the user and the
// clock: EX0324070001 is EX, 0324 for March 2024, 07 for the user and 0001 as running number.
class ExportPosting : public exporttest::ExportTest {
public:
    // The lines of the journal as "perkiraan debet kredit", in the order written.
    QStringList journalLines()
    {
        accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
        QStringList out;
        for (const QVariantList &r :
             platform::queryRows(f.db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY id")).data)
            out << r.at(0).toString() + QLatin1Char(' ') + Money::fromSql(r.at(1)).standard() + QLatin1Char(' ') +
                       Money::fromSql(r.at(2)).standard();
        return out;
    }
    // What a posting changes in either file, to see that a refusal changes none of it.
    QStringList hotelState() { return state(true); }
    QStringList accountingState() { return state(false); }
    // Flattens rows to text joined with |, so two snapshots compare as string lists and a failure
    // prints the row that differs. NULL and empty text look alike here.
    QStringList state(bool hotel)
    {
        accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
        QStringList out;
        const auto rows = [&](const QSqlDatabase &d, const char *sql) {
            for (const QVariantList &r : platform::queryRows(d, QString::fromLatin1(sql)).data) {
                QStringList cells;
                for (const QVariant &v : r)
                    cells << v.toString();
                out << cells.join(QLatin1Char('|'));
            }
        };
        // On this side the snapshot holds the export marks, the EX stamp and the users' ex
        // counters; a number used up by a refusal would show in the last.
        if (hotel) {
            rows(db(), "SELECT ID, Import FROM tagihan ORDER BY ID");
            rows(db(), "SELECT tanggal, jam FROM posting WHERE kode = 'EX'");
            rows(db(), "SELECT user_id, ex FROM hitung ORDER BY user_id");
            return out;
        }
        rows(f.db(), "SELECT * FROM hjurnal");
        rows(f.db(), "SELECT * FROM djurnal");
        rows(f.db(), "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY rowid");
        return out;
    }
    // The column name is spliced into the SQL because identifiers cannot be bound, so pass
    // literals such as "saldo1"; the account number is bound.
    Money coa(const char *perkiraan, const char *column)
    {
        accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
        return Money::fromSql(platform::scalarSql(
            f.db(), QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM coa WHERE perkiraan = ?"),
            {QString::fromLatin1(perkiraan)}));
    }
    exportdata *openWindow()
    {
        exportdata *w = testsupport::open<exportdata>();
        // EXPECT and not ASSERT, which returns without a value and so does not compile in a
        // function returning a pointer. Messages from the opening are then dropped, so that
        // texts() holds what followed.
        EXPECT_TRUE(w);
        messages.shown.clear();
        return w;
    }
    // Posts without the window, stamped 15 March at 10:00, while date picks the audit date whose
    // lines are taken. The description follows the window's own, "Transaksi 14/03/2024".
    accounting::ExportResult post(const char *date = "2024-03-14")
    {
        const QDate d = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
        return accounting::PostExportJournal(
            db(), actor(), {d, file(QStringLiteral("bohotel.db")), QDate(2024, 3, 15), QStringLiteral("10:00:00"),
                   QStringLiteral("Transaksi ") + platform::shortDateText(d)});
    }
    // Cash paid out has a positive total, cash received a negative one. This line credits 1102
    // with 50,000 and debits 5101, with no entry on the guest ledger 1122.
    void cashOut() { add({.dept = "CASH", .nobill = "KS1", .total = "50,000", .notagihan = "KAS KELUAR"}); }
};

} // namespace

// Five lines go in: charge, payment, cash out, a package part and one of another date. Four come
// out marked, three of them with amounts in the journal, and the window closes itself.
TEST_F(ExportPosting, TheDateBecomesOneBalancedJournalAndItsLinesAreMarked)
{
    chargeAndPayment();
    cashOut();
    // Part of a package: its 500 must not turn up in the journal, yet the line is marked as
    // exported with the others, so it does not stay waiting.
    add({.dept = "PAKET", .nobill = "BL9", .jumlah = "500", .total = "500", .paket = "PACK"});
    add({.tanggaleod = "2024-03-13", .nobill = "BL7", .jumlah = "3", .total = "3"}); // another date
    {
        const testsupport::OtherWorkstation backOffice(file(QStringLiteral("bohotel.db")));
        // A leftover 123 on the profit and loss account. Afterwards kredit1 must read 50,000 and
        // not 50,123: the posting sets this column from the result instead of adding to it.
        platform::execSql(backOffice.db(), QStringLiteral("UPDATE coa SET kredit1 = 123 WHERE perkiraan = '3102'"));
    }
    exportdata *w = openWindow();
    w->Combo1->setCurrentIndex(1);
    w->Combo1_Click();
    w->Command4->click();
    w->Command3->click();
    const QString clock = w->Label13->text();
    // The clock only shows the time the stamp takes.
    w->Label13->setText(QStringLiteral(" 99:99 "));
    w->Command1->click();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" export selesai")});
    EXPECT_FALSE(windows().isOpen(exportdata::Name));
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    // The journal carries the day of posting, 15 March, while its description names the audit date
    // it covers.
    EXPECT_EQ(platform::queryRows(f.db(), QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, Status FROM hjurnal")).data,
              (QList<QVariantList>{{"EX0324070001", "2024-03-15", "Export FO", "Transaksi 14/03/2024", "FO"}}));
    // Guest ledger 1122: 121,000 charged less 121,000 paid is zero, and the line is written all
    // the same. Debits 50,000 + 121,000 and credits 50,000 + 100,000 + 11,000 + 10,000 both come
    // to 171,000.
    EXPECT_EQ(journalLines(), (QStringList{"1102 0.00 50,000.00", "5101 50,000.00 0.00", "4101 0.00 100,000.00",
                                           "1122 0.00 0.00", "1101 121,000.00 0.00", "2102 0.00 11,000.00",
                                           "2103 0.00 10,000.00"}));
    EXPECT_EQ(platform::queryRows(f.db(), QStringLiteral("SELECT SUM(debet), SUM(kredit), COUNT(*), "
                                                         "SUM(valid = 'Belum'), COUNT(DISTINCT nomor) FROM djurnal")).data,
              (QList<QVariantList>{{Money::fromWhole(171000).toSql(), Money::fromWhole(171000).toSql(), 7, 7, 1}}));
    // Revenue of 100,000 less the 50,000 paid out is the profit carried to 3102.
    EXPECT_EQ(coa("3102", "saldo1"), Money::fromWhole(50000));
    EXPECT_EQ(coa("3102", "kredit1"), Money::fromWhole(50000));
    EXPECT_EQ(coa("1122", "debet1"), Money());
    // For these two accounts the balance is debit less credit, so credits of 50,000 and 11,000
    // show as a minus.
    EXPECT_EQ(coa("1102", "saldo1"), -Money::fromWhole(50000));
    EXPECT_EQ(coa("2102", "saldo1"), -Money::fromWhole(11000));

    EXPECT_EQ(platform::queryRows(db(), QStringLiteral("SELECT tanggal, jam FROM posting WHERE kode = 'EX'")).data,
              (QList<QVariantList>{{"2024-03-15", clock}}));
    // The counter moved to 1, matching the 0001 at the end of the journal number.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT ex FROM hitung WHERE user_id = '07'")).toInt(), 1);
    EXPECT_EQ(platform::queryRows(db(), QStringLiteral("SELECT nobill, Import FROM tagihan ORDER BY nobill")).data,
              (QList<QVariantList>{{"BL1", "Y"}, {"BL2", "Y"}, {"BL7", "N"}, {"BL9", "Y"}, {"KS1", "Y"}}));
}

// Lines that lead to the same account are summed into one journal line, even from different
// departments. Cash received on its own must not bring in a line for the guest ledger 1122.
TEST_F(ExportPosting, AccountsShareLinesAndCashAloneTouchesNoLedger)
{
    struct Case {
        const char *name;
        std::function<void(ExportPosting &)> lines;
        QStringList journal;
    } const cases[] = {
        {"two charges of one post and one of another on the same account",
         [](ExportPosting &t) {
             // RSTD and RSUP share revenue account 4101: 100,000 + 50,000 + 25,000 = 175,000, with
             // the same sum against the guest ledger.
             t.add({.nobill = "BL1", .jumlah = "100,000", .total = "100,000"});
             t.add({.nobill = "BL2", .jumlah = "50,000", .total = "50,000"});
             t.add({.dept = "RSUP", .nobill = "BL3", .jumlah = "25,000", .total = "25,000"});
         },
         {"4101 0.00 175,000.00", "1122 175,000.00 0.00"}},
        {"cash received alone",
         [](ExportPosting &t) {
             // A negative total is money in, so 1102 is debited here where cashOut() credits it.
             t.add({.dept = "CASH", .nobill = "KS1", .total = "-75,000", .notagihan = "KAS MASUK"});
         },
         {"1102 75,000.00 0.00", "4109 0.00 75,000.00"}},
        {"two taxes of one half",
         [](ExportPosting &t) {
             // The halves have to be added first: 0.50 + 0.50 = 1.00. Rounding each line to whole
             // amounts before summing would give 0.00 or 2.00 for the tax.
             t.add({.nobill = "BL1", .jumlah = "0.50", .tax = "0.50", .total = "1.00"});
             t.add({.nobill = "BL2", .jumlah = "0.50", .tax = "0.50", .total = "1.00"});
         },
         {"4101 0.00 1.00", "1122 2.00 0.00", "2102 0.00 1.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The house is taken down and built again, so a case finds no lines, journals or counters
        // of the case before it.
        TearDown();
        SetUp();
        c.lines(*this);
        const accounting::ExportResult r = post();
        ASSERT_EQ(r.outcome, accounting::ExportOutcome::Posted);
        EXPECT_EQ(journalLines(), c.journal);
        accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
        EXPECT_EQ(platform::scalarSql(f.db(), QStringLiteral("SELECT SUM(debet) - SUM(kredit) FROM djurnal")).toLongLong(), 0);
    }
    // Cash received raises profit and loss by it.
    TearDown();
    SetUp();
    add({.dept = "CASH", .nobill = "KS1", .total = "-75,000", .notagihan = "KAS MASUK"});
    ASSERT_EQ(post().outcome, accounting::ExportOutcome::Posted);
    EXPECT_EQ(coa("3102", "saldo1"), Money::fromWhole(75000));
    EXPECT_EQ(coa("3102", "kredit1"), Money::fromWhole(75000));
}

// The order inside the loop matters: the lines are stored, the window is opened, then the case
// spoils something, and the snapshots come last. So the posting itself has to find the trouble,
// and what the spoiling changed is not mistaken for a write.
TEST_F(ExportPosting, ARefusalWritesNothingInEitherFile)
{
    struct Case {
        const char *name;
        std::function<void(ExportPosting &, exportdata *)> spoil;
        QStringList texts;
    } const cases[] = {
        {"no right", [](ExportPosting &t, exportdata *) { t.withoutRight(45); },
         {" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "}},
        {"unknown departments",
         [](ExportPosting &t, exportdata *) {
             // zzz and ZZZ count as one code and give one message, in capitals; QQ gets its own,
             // so the clerk learns of both unknown codes in one go.
             t.add({.dept = "zzz", .nobill = "BL5", .jumlah = "1", .total = "1"});
             t.add({.dept = "ZZZ", .nobill = "BL6", .jumlah = "1", .total = "1"});
             t.add({.dept = "QQ", .nobill = "BL8", .jumlah = "1", .total = "1"});
         },
         {"kode : QQ tidak ada di setup pos pendapatan ", "kode : ZZZ tidak ada di setup pos pendapatan "}},
        {"guest ledger not linked",
         [](ExportPosting &t, exportdata *) {
             // A dash in penghubung counts as not set up, even though the row is there.
             platform::execSql(t.db(), QStringLiteral("UPDATE penghubung SET perkiraan = '-' WHERE jenis = 'tag'"));
         },
         {" Perkiraan tag belum di setup di Back Office Link "}},
        {"an account missing from the chart",
         [](ExportPosting &t, exportdata *) {
             platform::execSql(t.db(), QStringLiteral("UPDATE pos SET perkiraan = '4999' WHERE kode = 'RSTD'"));
         },
         {" Perkiraan 4999 tidak ada di data Corvantis Accounting "}},
        {"a journal whose debits differ from its credits",
         [](ExportPosting &t, exportdata *) {
             // Credits are 100,000 + 11,000 + 10,000 + 1,000 = 122,000. The ledger gets 121,000 +
             // 900 - 121,000 = 900, which with 121,000 of payment makes debits of 121,900.
             t.add({.nobill = "BL5", .jumlah = "1,000", .total = "900"}); // its TOTAL is not its parts
         },
         {" Jurnal tanggal 14/03/2024 tidak seimbang (debet 121,900.00, kredit 122,000.00), tidak ada yang "
          "disimpan ... "}},
        {"no accounting file",
         [](ExportPosting &t, exportdata *w) { w->tData->setText(t.file(QStringLiteral("gone.db"))); },
         {"Database  Corvantis Accounting tidak ditemukan "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        messages.shown.clear();
        SetUp();
        chargeAndPayment();
        exportdata *w = openWindow();
        c.spoil(*this, w);
        const QStringList hotel = hotelState();
        const QStringList accounting = accountingState();
        // Called directly, as click() does nothing on a disabled button and the refusal would then
        // not be reached.
        w->Command1_Click();
        QStringList texts = messages.texts();
        // The order of the messages is not part of the rule, so they are sorted; the expected
        // lists must be written in sorted order.
        texts.sort();
        EXPECT_EQ(texts, c.texts);
        EXPECT_TRUE(windows().isOpen(exportdata::Name));
        EXPECT_EQ(hotelState(), hotel);
        EXPECT_EQ(accountingState(), accounting);
        // SQLite by default creates a missing file when it opens one, so a check made too late
        // would leave an empty gone.db behind.
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("gone.db"))));
    }
}

// Two ways to have nothing to post: the list was empty from the start, or the lines were exported
// after it was loaded. Both end in the same message and a disabled button.
TEST_F(ExportPosting, NothingListedOrExportedMeanwhileRefusesAndClosesPosting)
{
    exportdata *w = openWindow();
    // Enabled by force, so that finding the button disabled afterwards proves the handler did it.
    w->Command1->setEnabled(true);
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Tidak ada data... ")});
    EXPECT_FALSE(w->Command1->isEnabled());

    chargeAndPayment();
    windows().close(exportdata::Name);
    w = openWindow();
    // Another workstation exports the date while this window lists it.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET Import = 'Y'"));
    w->Command1->setEnabled(true);
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Tidak ada data... ")});
    EXPECT_FALSE(w->Command1->isEnabled());
    // The posting went by the marks in the file and not by its list. The counter still at 0 shows
    // that no number was drawn either.
    EXPECT_EQ(journalLines(), QStringList());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT ex FROM hitung WHERE user_id = '07'")).toInt(), 0);
}

// The exception comes from a hook inside the posting. The window must catch it, tell the clerk and
// stay open for another try.
TEST_F(ExportPosting, AFailedAccountingWriteLeavesBothFilesAsTheyWere)
{
    chargeAndPayment();
    cashOut();
    // Taken before the window opens, so the opening counts as well: it may not change these tables
    // either.
    const QStringList hotel = hotelState();
    const QStringList accounting = accountingState();
    exportdata *w = openWindow();
    w->seams.beforeCommit = [] { throw std::runtime_error("forced"); };
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{Failed});
    EXPECT_TRUE(windows().isOpen(exportdata::Name));
    EXPECT_EQ(hotelState(), hotel);
    EXPECT_EQ(accountingState(), accounting);
}

// First a failure at COMMIT, then a retry with one more line and another user. The retry must
// start from nothing, without adding to amounts of the first attempt.
TEST_F(ExportPosting, AFailedCommitKeepsNothingAndTheRetryJournalsEachLineOnce)
{
    // The hotel side fails at COMMIT itself, after the journal is written
    // and the lines are marked: a deferred reference checked only then.
    chargeAndPayment();
    cashOut();
    platform::execSql(db(), QStringLiteral("CREATE TABLE fault_parent (id INTEGER PRIMARY KEY)"));
    platform::execSql(db(), QStringLiteral("CREATE TABLE fault_child (parent INTEGER REFERENCES fault_parent (id) "
                                           "DEFERRABLE INITIALLY DEFERRED)"));
    // fault_parent stays empty, so the 1 inserted here is an orphan. The marking itself succeeds,
    // as the reference is deferred; SQLite rejects it at COMMIT, provided foreign keys are
    // enforced on the connection.
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER fault_commit AFTER UPDATE OF Import ON tagihan "
                                           "BEGIN INSERT INTO fault_child VALUES (1); END"));
    const QStringList hotel = hotelState();
    const QStringList accounting = accountingState();
    exportdata *w = openWindow();
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{Failed});
    EXPECT_TRUE(windows().isOpen(exportdata::Name));
    EXPECT_EQ(hotelState(), hotel);
    EXPECT_EQ(accountingState(), accounting);

    // One more line of the date turns up before the retry, by another user.
    platform::execSql(db(), QStringLiteral("DROP TRIGGER fault_commit"));
    // Changes the sums, so a journal kept from the first attempt could not match: 4101 goes from
    // 100,000 to 105,000 and 1122 from 0 to 5,000.
    add({.nobill = "BL3", .jumlah = "5,000", .total = "5,000"});
    windows().close(exportdata::Name);
    testsupport::logIn(QStringLiteral("Retry"), QStringLiteral("08"),
                                         QString(core::LoginState::RightCount, QLatin1Char('1')));
    w = openWindow();
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" export selesai")});
    EXPECT_EQ(journalLines(), (QStringList{"1102 0.00 50,000.00", "5101 50,000.00 0.00", "4101 0.00 105,000.00",
                                           "1122 5,000.00 0.00", "1101 121,000.00 0.00", "2102 0.00 11,000.00",
                                           "2103 0.00 10,000.00"}));
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    EXPECT_EQ(platform::queryRows(f.db(), QStringLiteral("SELECT nomor FROM hjurnal")).data,
              QList<QVariantList>{{QStringLiteral("EX0324080001")}});
    // Added once: had the failed attempt stayed, this would read 205,000. Profit is 105,000 -
    // 50,000 = 55,000.
    EXPECT_EQ(coa("4101", "kredit1"), Money::fromWhole(105000));
    EXPECT_EQ(coa("3102", "saldo1"), Money::fromWhole(55000));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE Import = 'N'")).toInt(), 0);
    // User 07's counter went back with the rollback, so the failed attempt used up no number; 08
    // is the user who retried.
    EXPECT_EQ(platform::queryRows(db(), QStringLiteral("SELECT user_id, ex FROM hitung WHERE ex > 0")).data,
              (QList<QVariantList>{{"08", 1}}));
}

TEST_F(ExportPosting, NomorShowsTheNumberTheJournalWasSavedUnder)
{
    // Opened on the last minute of March, posted in April: the number is
    // drawn in the posting, and the window shows that one.
    chargeAndPayment();
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 31), QTime(23, 59)));
    // A QPointer turns null when the window is deleted. The number box is read after the posting
    // is done, so the assertion below guards that access.
    QPointer<exportdata> w = openWindow();
    EXPECT_EQ(w->txtNomor->text(), QStringLiteral("EX0324070001"));
    platform::Clock::setFixed(QDateTime(QDate(2024, 4, 1), QTime(0, 1)));
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" export selesai")});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtNomor->text(), QStringLiteral("EX0424070001"));
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    // The number follows the month of the posting, but the journal date stays 31 March, the day on
    // which the window was opened.
    EXPECT_EQ(platform::queryRows(f.db(), QStringLiteral("SELECT nomor, tanggal FROM hjurnal")).data,
              (QList<QVariantList>{{"EX0424070001", "2024-03-31"}}));
}

// Killed at any write of the posting and started again in any way: the
// journal is in the accounting file once with its lines marked, or neither
// until the rerun.
TEST_F(ExportPosting, KilledAnywhereAndStartedAnyhowTheJournalIsWrittenOnceWithItsMarksOrNeither)
{
    // Three lines are to be marked, two from here and one from cashOut(). The probe below divides
    // by that three, so the two must change together.
    chargeAndPayment();
    cashOut();
    const Money revenueBefore = coa("4101", "kredit1");
    const core::Actor who = actor();
    const auto count = [](const QSqlDatabase &on, const char *sql) {
        return platform::scalarSql(on, QString::fromLatin1(sql)).toInt();
    };
    // Takes the two files, the posting to be interrupted, and a probe that reduces the state of
    // both files to a row of numbers, 1 for done and 0 for not done.
    testsupport::killPostingAndStart(
        {file(QStringLiteral("sample.db")), file(QStringLiteral("bohotel.db")),
         [&](const QSqlDatabase &hotel, const QString &acc) {
             // The same date, stamp and description go in on each run, so a rerun asks for the
             // same posting.
             const accounting::ExportResult r = accounting::PostExportJournal(
                 hotel, who, {QDate(2024, 3, 14), acc, QDate(2024, 3, 15), QStringLiteral("10:00:00"),
                              QStringLiteral("Transaksi 14/03/2024")});
             if (r.outcome != accounting::ExportOutcome::Posted)
                 throw std::runtime_error("not posted");
         },
         [&](const QSqlDatabase &hotel, const QSqlDatabase &acc) {
             const Money revenue =
                 Money::fromSql(platform::scalarSql(acc, QStringLiteral("SELECT kredit1 FROM coa WHERE perkiraan = '4101'"))) -
                 revenueBefore;
             // Integer division makes the first figure 1 when the three lines are marked and 0 for
             // one or two. In the last, 100,000 gives 1, no movement 0, and anything else, such as
             // a doubled 200,000, gives 99, which fits neither state.
             return QList<int>{count(hotel, "SELECT COUNT(*) / 3 FROM tagihan WHERE Import = 'Y'"),
                               count(hotel, "SELECT COUNT(*) FROM posting WHERE kode = 'EX' AND tanggal = '2024-03-15'"),
                               count(hotel, "SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'Y'"),
                               count(acc, "SELECT COUNT(*) FROM hjurnal"),
                               count(acc, "SELECT COUNT(DISTINCT nomor) FROM djurnal"),
                               revenue == Money::fromWhole(100000) ? 1 : revenue.isZero() ? 0 : 99};
         }});
}

// The description box takes no more than the accounting file stores; a
// longer description handed to the posting is refused before anything is
// written, the field named.
TEST_F(ExportPosting, TheDescriptionTakesNoMoreThanTheAccountingFileStores)
{
    chargeAndPayment();
    const QStringList hotel = hotelState();
    const QStringList accounting = accountingState();
    try {
        accounting::PostExportJournal(db(), actor(),
                                      {QDate(2024, 3, 14), file(QStringLiteral("bohotel.db")), QDate(2024, 3, 15),
                                       QStringLiteral("10:00:00"), QString(300, QLatin1Char('x'))});
        // Reached when nothing was thrown; without it an accepted description would pass
        // unnoticed.
        ADD_FAILURE() << "posted";
    } catch (const platform::StatedDbError &e) {
        EXPECT_EQ(e.clerkText(), QStringLiteral("Data akuntansi tidak dapat menerima posting ini: Keterangan jurnal "
                                                "lebih panjang dari 255 karakter. Tidak ada data yang disimpan."));
    }
    EXPECT_EQ(hotelState(), hotel);
    EXPECT_EQ(accountingState(), accounting);

    exportdata *w = openWindow();
    // Set from code with 300 characters, so the box itself has to cut them to 255. Left whole,
    // they would be refused as above.
    w->txtket->setText(QString(300, QLatin1Char('x')));
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" export selesai")});
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    EXPECT_EQ(platform::scalarSql(f.db(), QStringLiteral("SELECT keterangan FROM hjurnal")).toString(),
              QString(255, QLatin1Char('x')));
}

// A day's journal line is a sum, not an amount a clerk typed: a day whose
// stay was charged past the money ceiling exports like any other, and so
// does a correction of it, the same day or the next. Each day once, its
// journal balanced and in the accounting file whole.
TEST_F(ExportPosting, ADayPastTheMoneyCeilingExportsOnceWithItsCorrection)
{
    using Lines = std::vector<Line>;
    const Lines stay{{.nobill = "BL1", .jumlah = "600,000,000,000", .total = "600,000,000,000"},
                     {.nobill = "BL2", .jumlah = "600,000,000,000", .total = "600,000,000,000"}};
    // Shows how corrections are booked. On the same day revenue keeps both sides, 300 billion
    // debit and 1,200 billion credit, while the guest ledger is netted to a debit of 900 billion.
    // Alone on the next day, the correction leaves the ledger a negative debit: 1,200 - 1,200
    // billion = 0 on the debit side equals the 0 on the credit side, so that journal balances too.
    const struct {
        const char *name;
        Lines corrections;
        QStringList dates;
        QStringList journal;
        Money revenue; // what the revenue account's kredit1 moves by
    } cases[] = {
        {"no correction", {}, {QStringLiteral("2024-03-14")},
         {"4101 0.00 1,200,000,000,000.00", "1122 1,200,000,000,000.00 0.00"}, Money::fromWhole(1'200'000'000'000)},
        {"a correction the same day",
         {{.nobill = "BL3", .jumlah = "-300,000,000,000", .total = "-300,000,000,000"}},
         {QStringLiteral("2024-03-14")},
         {"4101 300,000,000,000.00 1,200,000,000,000.00", "1122 900,000,000,000.00 0.00"},
         Money::fromWhole(900'000'000'000)},
        {"a correction the next day",
         {{.tanggaleod = "2024-03-15", .nobill = "BL3", .jumlah = "-600,000,000,000", .total = "-600,000,000,000",
           .tanggal = "2024-03-15"},
          {.tanggaleod = "2024-03-15", .nobill = "BL4", .jumlah = "-600,000,000,000", .total = "-600,000,000,000",
           .tanggal = "2024-03-15"}},
         {QStringLiteral("2024-03-14"), QStringLiteral("2024-03-15")},
         {"4101 0.00 1,200,000,000,000.00", "1122 1,200,000,000,000.00 0.00", "4101 1,200,000,000,000.00 0.00",
          "1122 -1,200,000,000,000.00 0.00"},
         Money()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const Line &l : stay)
            add(l);
        for (const Line &l : c.corrections)
            add(l);
        const Money revenueBefore = coa("4101", "kredit1");
        // Each date is posted twice. The second go has to find no lines, since the first marked
        // them.
        for (const QString &date : c.dates) {
            SCOPED_TRACE(qPrintable(date));
            const accounting::ExportResult r = post(date.toLatin1().constData());
            ASSERT_EQ(r.outcome, accounting::ExportOutcome::Posted);
            // Nothing may be left waiting for the accounting side; on failure the outbox's own
            // text says what is.
            EXPECT_TRUE(r.outbox.waiting.isEmpty()) << qPrintable(core::outboxText(r.outbox));
            EXPECT_EQ(post(date.toLatin1().constData()).outcome, accounting::ExportOutcome::NoLines);
        }
        EXPECT_EQ(journalLines(), c.journal);
        accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
        EXPECT_EQ(platform::scalarSql(f.db(), QStringLiteral("SELECT COUNT(*) FROM hjurnal")).toInt(), c.dates.size());
        // Grouped by journal number, because two unbalanced journals could cancel each other out
        // in a sum over the table.
        EXPECT_EQ(platform::scalarSql(f.db(), QStringLiteral("SELECT COUNT(*) FROM (SELECT nomor FROM djurnal GROUP BY "
                                                             "nomor HAVING SUM(debet) <> SUM(kredit))"))
                      .toInt(),
                  0);
        // A debit on revenue lowers kredit1: 1,200 - 300 = 900 billion on the same day, 1,200 -
        // 1,200 = 0 over two days.
        EXPECT_EQ(coa("4101", "kredit1") - revenueBefore, c.revenue);
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai <> 'Y'"))
                      .toInt(),
                  0);
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE Import = 'N'")).toInt(), 0);
    }
}

TEST_F(ExportPosting, ALineDatedIntoAnExportedDateGetsAJournalOfItsOwn)
{
    chargeAndPayment();
    ASSERT_EQ(post().outcome, accounting::ExportOutcome::Posted);
    // An audited line without audit date, dated later with its own date.
    add({.nobill = "BL3", .jumlah = "10,000", .total = "10,000"});
    const accounting::ExportResult r = post();
    ASSERT_EQ(r.outcome, accounting::ExportOutcome::Posted);
    // Second number of the same user: the late line does not go into the journal ending in 0001,
    // which is already in the accounting file.
    EXPECT_EQ(r.nomor, QStringLiteral("EX0324070002"));
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    EXPECT_EQ(platform::queryRows(f.db(), QStringLiteral("SELECT nomor FROM hjurnal ORDER BY rowid")).data,
              (QList<QVariantList>{{"EX0324070001"}, {"EX0324070002"}}));
    // Skips the first journal's five lines: 4101, 1122, 1101, 2102 and 2103.
    EXPECT_EQ(journalLines().mid(5), (QStringList{"4101 0.00 10,000.00", "1122 10,000.00 0.00"}));
    EXPECT_EQ(coa("4101", "kredit1"), Money::fromWhole(110000));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE Import = 'N'")).toInt(), 0);
}

// The second line has the same department, day and amounts as the first and differs by its bill
// number. It must not be taken for the one already exported and dropped.
TEST_F(ExportPosting, ALaterLineOfTheSameAmountIsJournalledToo)
{
    add({.nobill = "BL1", .jumlah = "10,000", .total = "10,000"});
    const Money before = coa("4101", "kredit1");
    ASSERT_EQ(post().outcome, accounting::ExportOutcome::Posted);
    // An audited line of that day without audit date: the window's load
    // dates it into the exported date.
    add({.tanggaleod = nullptr, .nobill = "BL2", .jumlah = "10,000", .total = "10,000"});
    exportdata *w = openWindow();
    w->Command1_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" export selesai")});
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    EXPECT_EQ(platform::queryRows(f.db(), QStringLiteral("SELECT nomor, SUM(debet), SUM(kredit) FROM djurnal "
                                                         "GROUP BY nomor ORDER BY nomor"))
                  .data,
              (QList<QVariantList>{{"EX0324070001", Money::fromWhole(10000).toSql(), Money::fromWhole(10000).toSql()},
                                   {"EX0324070002", Money::fromWhole(10000).toSql(), Money::fromWhole(10000).toSql()}}));
    // 10,000 from either line; a movement of 10,000 would mean that the second was skipped.
    EXPECT_EQ(coa("4101", "kredit1") - before, Money::fromWhole(20000));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE Import = 'N'")).toInt(), 0);
}

TEST_F(ExportPosting, ATransferOfAnExportedLineIsAuditedAndJournalledWithItsDay)
{
    // Day 1, 14 March: a room charge on room 101's folio, audited, exported
    // and closed.
    const auto stay = [&](const char *room, const char *folio, const char *total) {
        records::Stay s;
        s.nokamar = QString::fromLatin1(room);
        s.notamu = QStringLiteral("CI") + QString::fromLatin1(folio);
        s.nama = QStringLiteral("Guest ") + s.nokamar;
        s.tanggal_CI = QDate(2024, 3, 14);
        s.Tanggal_CO = QDate(2024, 3, 17);
        s.notagihan = QString::fromLatin1(folio);
        // Given by hand, so it must agree with the lines added to the folio: 100,000 for room 101
        // and 0 for room 102.
        s.totaltagihan = Money::parse(QString::fromLatin1(total));
        records::addStay(db(), s);
    };
    stay("101", "TG0324070001", "100,000");
    stay("102", "TG0324070002", "0");
    add({.nobill = "BL1", .jumlah = "100,000", .total = "100,000", .notagihan = "TG0324070001"});
    ASSERT_EQ(post().outcome, accounting::ExportOutcome::Posted);
    // Puts the closing on 14 March, so that the audit run further down for the 15th is the next
    // day in turn.
    platform::execSql(db(), QStringLiteral("UPDATE posting SET tanggal = '2024-03-14' WHERE kode = 'CL'"));
    const Money revenue = coa("4101", "kredit1");
    const auto balances = [&] {
        return platform::queryRows(db(), QStringLiteral("SELECT nokamar, totaltagihan FROM tamu ORDER BY nokamar")).data;
    };

    // Day 2, 15 March: the line moves to room 102.
    ASSERT_EQ(cashier::TransferBillLine(db(), actor(), {QStringLiteral("BL1"), QStringLiteral("TG0324070001"),
                                               QStringLiteral("101"), QStringLiteral("TG0324070002"),
                                               QStringLiteral("102"), QTime(11, 0),
                                               QStringLiteral("07")})
                  .outcome,
              cashier::TransferOutcome::Moved);
    const QList<QVariantList> moved{{"101", Money().toSql()}, {"102", Money::fromWhole(100000).toSql()}};
    EXPECT_EQ(balances(), moved);
    // The day's room bills list the pair.
    const audit::TodaysBills today = audit::fillTodaysBills(db());
    // The transfer wrote two lines, 100,000 and -100,000, which add up to zero.
    EXPECT_EQ(today.lines, 2);
    EXPECT_EQ(today.amount, Money());

    // That night's audit dates the pair; the day's export journals it once.
    ASSERT_EQ(audit::RunNightAudit(db(), QDate(2024, 3, 15), QStringLiteral("07")).outcome,
              audit::PostingRunOutcome::Closed);
    // The pair is found by its description, which starts with TF. The audit gives it the 15th as
    // its date but leaves it unexported, ready for that day's journal.
    EXPECT_EQ(platform::queryRows(db(), QStringLiteral("SELECT eod, tanggaleod, Import, TOTAL FROM tagihan "
                                                       "WHERE keterangan LIKE 'TF %' ORDER BY ID"))
                  .data,
              (QList<QVariantList>{{"Y", "2024-03-15", "N", Money::fromWhole(100000).toSql()},
                                   {"Y", "2024-03-15", "N", (-Money::fromWhole(100000)).toSql()}}));
    const accounting::ExportResult day2 = post("2024-03-15");
    ASSERT_EQ(day2.outcome, accounting::ExportOutcome::Posted);
    EXPECT_EQ(post("2024-03-15").outcome, accounting::ExportOutcome::NoLines);
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    // Revenue gets 100,000 on both sides, since the negative line is booked as a debit instead of
    // being netted, while the ledger nets to 0. Debits and credits are 100,000 each.
    EXPECT_EQ(platform::queryRows(f.db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? "
                                                         "ORDER BY id"),
                                  {day2.nomor})
                  .data,
              (QList<QVariantList>{{"4101", Money::fromWhole(100000).toSql(), Money::fromWhole(100000).toSql()},
                                   {"1122", Money().toSql(), Money().toSql()}}));
    // Equal debit and credit leave the revenue where day 1 put it.
    EXPECT_EQ(coa("4101", "kredit1"), revenue);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE Import = 'N'")).toInt(), 0);
    EXPECT_EQ(balances(), moved);
}

// Another desk takes the hotel file between the export's hotel
// transactions: the journal is saved and said so with the accounting side
// waiting and why, the window closes as after any export, and once the desk
// lets go the next opening finishes the journal, once.
TEST_F(ExportPosting, AHotelFileHeldBetweenItsTransactionsLeavesTheSavedJournalWaitingNeverUnsaved)
{
    chargeAndPayment();
    const QStringList before = accountingState();
    exportdata *w = openWindow();
    {
        // Lives for this block alone: it has to let go before the window is opened again, or the
        // waiting journal could not be finished.
        testsupport::HotelHeldWhileAccountingWrites other(core::hotelDatabaseFile(), file(QStringLiteral("bohotel.db")),
                                                          QStringLiteral("hjurnal"));
        // The wait for a locked hotel file is cut to 50 ms, so the test does not sit out the
        // normal wait, which is put back right after the click.
        testsupport::setBusyWait(db(), 50);
        w->Command1_Click();
        testsupport::setBusyWait(db(), platform::busyWaitMs());
        // Without a real clash the rest would prove nothing, so the hold has to have happened.
        EXPECT_TRUE(other.took());
    }
    const QStringList said = messages.texts();
    // ASSERT, as the entries are read by index below. First comes the notice of the waiting
    // journal with its cause, then the usual success text, because the hotel side is saved.
    ASSERT_EQ(said.size(), 2) << qPrintable(said.join(QLatin1Char('\n')));
    EXPECT_TRUE(said.at(0).startsWith(
        QStringLiteral("Posting yang sudah tersimpan di data hotel dan belum selesai masuk ke data akuntansi:\n"
                       "- Jurnal EX0324070001 (ekspor tanggal 14/03/2024, debet ")))
        << qPrintable(said.at(0));
    EXPECT_TRUE(said.at(0).contains(QStringLiteral("\n  Sebab: File data hotel sedang dipakai komputer lain.\n")))
        << qPrintable(said.at(0));
    EXPECT_EQ(said.at(1), QStringLiteral(" export selesai"));
    EXPECT_FALSE(windows().isOpen(exportdata::Name));
    // The lines are marked though the accounting side waits, which keeps a new posting from
    // journalling them again.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE Import = 'N'")).toInt(), 0);

    // Cleared, so that the single message expected next is the one from the new opening.
    messages.clear();
    ASSERT_TRUE(testsupport::open<exportdata>());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("- Jurnal EX0324070001"))) << qPrintable(messages.last().text);
    EXPECT_NE(accountingState(), before);
    accounting::AccountingFile f(file(QStringLiteral("bohotel.db")));
    // One header and not two: finishing a waiting journal must not write it a second time.
    EXPECT_EQ(platform::scalarSql(f.db(), QStringLiteral("SELECT COUNT(*) FROM hjurnal")).toInt(), 1);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                  .toInt(),
              0);
    EXPECT_EQ(post().outcome, accounting::ExportOutcome::NoLines);
}
