// The receipt of a saved payment read while another desk holds the hotel
// file: the cashier is told the payment is saved, not that nothing was, and
// is asked for the receipt again; the payment is stored once.
#include "cashier/folioposting.h"
#include "cashier/receivable.h"
#include "cashier/registration.h"
#include "cashier/tagihan.h"

#include "core/connection.h"
#include "handoffs/tagihan.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/otherdesk.h"
#include "support/rows.h"
#include "support/workstation.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using platform::windows;

namespace {

const QString Folio = QStringLiteral("TG01250001");
const QString Stay = QStringLiteral("CI01250001");

// Every test gets one stay in room 101 on folio TG01250001. Its partner AG01 is linked to customer
// C001, which a payment raising a receivable needs.
class ReceiptAfterSave : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        // A cash payment and a payment onto the city ledger (a receivable
        // in the accounting file): both are payments, both offer a receipt.
        const struct {
            const char *kode, *keterangan, *perkiraan, *piutang;
        } codes[] = {{"CSH", "CASH", "1101", "N"}, {"CITYLEDGER", "CITY LEDGER", "1121", "Y"}};
        // The two codes differ in the piutang flag: N makes CASH a plain folio line, Y makes
        // CITYLEDGER ask for confirmation and also write to the accounting file.
        for (const auto &c : codes)
            testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(c.kode), .keterangan = c.keterangan,
                                                  .jenis = "-", .perkiraan = c.perkiraan, .deskripsi = "-",
                                                  .tax = "N", .service = "N", .aktif = "Y", .kas = "Y",
                                                  .include = "N", .piutang = c.piutang, .pos = "N", .lock = "N",
                                                  .pendapatan = "N", .paket = "S", .Type = "-", .travel = "PBLS",
                                                  .nilai = 0, .ntax = 0, .nservice = 0, .urut = "-"});
        testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "AG01", .nama = "Agent", .kodepel = "C001"});
        records::Stay s;
        s.nokamar = QStringLiteral("101");
        s.notamu = Stay;
        s.nama = QStringLiteral("Budi");
        s.tanggal_CI = QDate(2024, 3, 14);
        s.Tanggal_CO = QDate(2024, 3, 17);
        s.notagihan = Folio;
        s.idtravel = QStringLiteral("AG01");
        s.segmen = QStringLiteral("-");
        records::addStay(db(), s);
    }
    void TearDown() override
    {
        // Closes previews here too, for a test that an ASSERT ended before its own closePreviews
        // call.
        closePreviews();
        HotelTest::TearDown();
    }

    // Leaves the window one click away from saving: code chosen, 750000 entered, and the messages
    // of the set-up cleared so that a test sees only what its own click shows. Returns null if the
    // window did not open.
    cashier::tagihan *openWith(const char *kode)
    {
        windows().show(cashier::tagihan::Name, handoffs::guestFolio(Folio));
        cashier::tagihan *w = windows().find<cashier::tagihan>(cashier::tagihan::Name);
        if (!w)
            return nullptr;
        const int i = w->Combo1->findText(QString::fromLatin1(kode));
        EXPECT_GE(i, 0) << kode;
        w->Combo1->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, so setCurrentIndex alone would
        // not run what the window does when a code is picked.
        emit w->Combo1->activated(i);
        w->Text4->setText(QStringLiteral("750000"));
        QTest::keyClick(w->Text4, Qt::Key_Return);
        messages.clear();
        return w;
    }
    int lines() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE notagihan = ?"), {Folio})
            .toInt();
    }
    int receivables() const
    {
        QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("receipt-test-check"));
        a.setDatabaseName(file(QStringLiteral("bohotel.db")));
        // Stays -1 when the file cannot be opened or the query fails, so a failed check is never
        // taken for a count of 0.
        int n = -1;
        if (a.open()) {
            QSqlQuery q(a);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM piutang")) && q.next())
                n = q.value(0).toInt();
            a.close();
        }
        // The handle must let go of the connection before removeDatabase, or Qt warns that it is
        // still in use. The query has already ended with its block.
        a = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("receipt-test-check"));
        return n;
    }
    static platform::ReportPreview *preview()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
    static void closePreviews()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w))
                p->close();
        QApplication::processEvents();
    }
};

// Another desk takes the hotel file whole while "Cetak Nota ?" is on the
// screen, and lets it go while the question is asked again.
TEST_F(ReceiptAfterSave, AReceiptReadThatFailsSaysThePaymentIsSavedAndAsksAgain)
{
    const struct {
        const char *kode;
        bool receivable;
    } payments[] = {{"CSH", false}, {"CITYLEDGER", true}};
    for (const auto &p : payments) {
        SCOPED_TRACE(p.kode);
        // lines() counts by folio, and both payments use the same one, so the first line has to go
        // before the second round. Receivables are not cleared: CASH comes first and adds none, so
        // the expected counts are 0 and then 1.
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihan"));
        cashier::tagihan *w = openWith(p.kode);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Command1->isEnabled());

        std::unique_ptr<testsupport::FileHeldOnOtherDesk> held;
        int asked = 0;
        bool took = false;
        // Runs for each box shown, and passes over all but the receipt question. The first time it
        // takes the hotel file, so the read after that Yes fails; the second time it lets go, so
        // the next read works.
        messages.whileShown = [&](const platform::MessageRequest &box) {
            if (box.text != cashier::PrintReceiptText)
                return;
            if (++asked == 1) {
                held = std::make_unique<testsupport::FileHeldOnOtherDesk>(core::hotelDatabaseFile());
                took = held->holds();
            } else {
                held.reset();
            }
        };
        // Answers are queued in the order of the questions: CASH uses two, CITYLEDGER three. The
        // boxes that only inform take none from the queue.
        if (p.receivable)
            messages.answerYes(); // the receivable confirmed
        messages.answerYes();     // the receipt, while the file is held
        messages.answerYes();     // the receipt again, once it is let go
        // With a wait of 50 ms the blocked read gives up quickly. The usual wait is put back right
        // after the click, since the connection is used again.
        testsupport::setBusyWait(db(), 50);
        w->Command1->click();
        testsupport::setBusyWait(db(), platform::busyWaitMs());
        messages.whileShown = nullptr;
        // Lets the file go even if the question came only once; lines() below could not read it
        // otherwise.
        held.reset();

        EXPECT_TRUE(took);
        QStringList expected;
        if (p.receivable)
            expected << cashier::ReceivableConfirmText;
        // For CASH this makes four texts, for CITYLEDGER five with the confirmation in front. The
        // saved text appears once, although the receipt is asked for twice.
        expected << cashier::PostingSavedText << cashier::PrintReceiptText << platform::ReadAfterSaveFailedText
                 << cashier::PrintReceiptText;
        EXPECT_EQ(messages.texts(), expected);
        EXPECT_FALSE(messages.texts().contains(platform::DatabaseFailedText));
        EXPECT_EQ(lines(), 1);
        EXPECT_EQ(receivables(), p.receivable ? 1 : 0);
        EXPECT_NE(preview(), nullptr) << "the receipt asked for again is shown";
        // A disabled save button after the failed read means the cashier cannot post the same
        // payment a second time.
        EXPECT_FALSE(w->Command1->isEnabled());
        closePreviews();
        messages.clear();
    }
}

} // namespace
