// Two cashier desks as two processes on one hotel file, both with the same
// parked dummy folio resumed: the first to close or park it wins, the
// second is refused with nothing written, and a folio closed meanwhile is
// not resumed at all.
#include "cashier/daftarpending.h"
#include "cashier/dummyfolio.h"
#include "cashier/dummyposting.h"
#include "cashier/registration.h"
#include "cashier/tagihannonstay.h"

#include "core/loginstate.h"
#include "handoffs/daftartravel.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/reportoutput.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "support/fixture.h"
#include "support/otherdesk.h"
#include "support/rows.h"
#include "support/steppeddesk.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

using cashier::tagihannonstay;
using foliotest::money;
using platform::Money;
using platform::windows;
using testsupport::deskExpects;

namespace {

// The folio parked for the company with 415,000 before each race.
const QString Folio = QStringLiteral("TN0324070001");

// What a desk does with the folio it resumed.
enum class Act {
    CloseInCash,       // a cash payment settles it, then "Post N Close Bill"
    CloseToCityLedger, // the company's receivable settles it, then "Post N Close Bill"
    ParkWithCharge,    // one more charge, then "Post N Pending"
    ParkSettledLines,  // a charge and its payment, the balance as it was, then "Post N Pending"
};

bool parks(Act act)
{
    return act == Act::ParkWithCharge || act == Act::ParkSettledLines;
}

// The connection's own work tables, which a desk's connection makes when it opens.
void addWorkTables(const QSqlDatabase &desk)
{
    QFile script(QStringLiteral(":/schema/worktables.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("no work tables");
    platform::runSqlScript(desk, QString::fromUtf8(script.readAll()));
}

class DummyFolioRaceBase : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        core::LoginState::instance().setInvoiceInOnePass(true);
        addCode("CHG", "+", "N");
        addCode("PAY", "-", "Y");
        addCode("CL", "-", "Y", "Y");
        testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV01", .nama = "Travel One", .kodepel = "C001"});
        windows().show(tagihannonstay::Name);
        w = windows().find<tagihannonstay>(tagihannonstay::Name);
        ASSERT_NE(w, nullptr);
        w->Text3->setText(QStringLiteral("Budi"));
        w->Text2->setText(QStringLiteral("Rapat"));
        windows().deliver(tagihannonstay::Name,
                          handoffs::daftartravelChosen{QStringLiteral("TRV01"), QStringLiteral("Travel One")});
        add("CHG", "415000");
        ASSERT_EQ(post(w->Command9), QStringList{cashier::DummyPostedText});
        ASSERT_EQ(text("SELECT nomor FROM tagihanns_pd"), Folio);
    }
    void addCode(const char *kode, const char *jenis, const char *kas, const char *piutang = "N")
    {
        testsupport::PostingCode row = testsupport::postingCode(kode);
        row.jenis = QString::fromLatin1(jenis);
        row.kas = QString::fromLatin1(kas);
        row.piutang = QString::fromLatin1(piutang);
        testsupport::insertPostingCode(db(), row);
    }
    void add(const char *kode, const char *amount)
    {
        w->Combo1->setCurrentIndex(w->Combo1->findText(QString::fromLatin1(kode)));
        w->Text4->setText(QString::fromLatin1(amount));
        QTest::keyClick(w->Text4, Qt::Key_Return);
        ASSERT_TRUE(w->Command1->isEnabled()) << kode;
        if (QByteArray(kode) == "CL")
            messages.answerYes();
        w->Command1->click();
    }
    // "Invoice", then a posting button: the posting's messages.
    QStringList post(QPushButton *button)
    {
        w->Command8->click();
        messages.clear();
        button->click();
        return messages.texts();
    }
    // The Pending List's Submit on its first row.
    void resumeInWindow()
    {
        w->Command12->click();
        auto *list = windows().find<cashier::DaftarPending>(cashier::DaftarPending::Name);
        ASSERT_NE(list, nullptr);
        list->Command5->click();
        ASSERT_EQ(w->Text13->text(), QStringLiteral("P"));
    }
    // The window's desk does `act` on the resumed folio; the posting's messages.
    QStringList actInWindow(Act act)
    {
        switch (act) {
        case Act::CloseInCash:
            add("PAY", "415000");
            return post(w->Command4);
        case Act::CloseToCityLedger:
            add("CL", "415000");
            return post(w->Command4);
        case Act::ParkWithCharge:
            add("CHG", "50000");
            return post(w->Command9);
        case Act::ParkSettledLines:
            add("CHG", "50000");
            add("PAY", "50000");
            return post(w->Command9);
        }
        return {};
    }
    QString text(const char *sql) const { return platform::scalarSql(db(), QString::fromLatin1(sql)).toString(); }
    QStringList column(const char *sql) const
    {
        QStringList out;
        platform::Sql q(db(), QString::fromLatin1(sql));
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Everything a posting of the folio writes in the hotel file: the folio
    // lines, the parked rows, the code and partner figures, the clerk's
    // counters and the receivables waiting for the accounting file.
    QStringList written() const
    {
        QStringList all;
        all << column("SELECT notagihan || '|' || dept || '|' || co || '|' || TOTAL || '|' || saldo FROM tagihan "
                      "ORDER BY ID");
        all << column("SELECT nomor || '|' || balance FROM tagihanns_pd ORDER BY nomor");
        all << column("SELECT kode || '|' || today FROM pos ORDER BY kode");
        all << column("SELECT kode || '|' || today FROM travel ORDER BY kode");
        all << column("SELECT COALESCE(tn, 0) || '|' || COALESCE(ex, 0) FROM hitung WHERE user_id = '07'");
        all << column("SELECT COUNT(*) FROM bukti_akuntansi");
        return all;
    }

    tagihannonstay *w = nullptr;
    platform::ReportRecorder recorder;
};

// The other desk's steps: resume the folio, then do `act` on it, posted
// or refused as `refused` says.
std::vector<testsupport::SteppedDesk::Step> otherDesk(const core::Actor &who, Act act, bool refused)
{
    auto resumed = std::make_shared<cashier::ParkedDummyFolio>();
    return {
        [resumed](const QSqlDatabase &desk) {
            addWorkTables(desk);
            const cashier::ResumedDummyFolio r = cashier::LoadPendingDummyFolioLines(desk, Folio);
            deskExpects(r.outcome == cashier::ResumeOutcome::Resumed, "resumed");
            *resumed = r.parked;
        },
        [resumed, who, act, refused](const QSqlDatabase &desk) {
            std::vector<std::pair<QString, Money>> lines;
            if (act == Act::ParkWithCharge || act == Act::ParkSettledLines)
                lines.emplace_back(QStringLiteral("CHG"), money("100000"));
            if (act == Act::ParkSettledLines)
                lines.emplace_back(QStringLiteral("PAY"), money("100000"));
            if (act == Act::CloseInCash)
                lines.emplace_back(QStringLiteral("PAY"), money("415000"));
            for (const auto &[kode, amount] : lines) {
                cashier::DummyLine line;
                line.kode = line.dept = kode;
                line.keterangan = QStringLiteral("Other desk");
                line.notagihan = Folio;
                line.notamu = QStringLiteral("Budi/Rapat");
                line.jam = QTime(10, 30);
                line.kasir = who.id;
                line.entered = {amount, Money(), Money(), amount};
                deskExpects(cashier::addDummyFolioLine(desk, line).outcome == cashier::DummyAddOutcome::Added,
                            "line");
            }
            cashier::DummyFolioPosting p;
            p.mode = parks(act) ? cashier::DummyPostMode::Park : cashier::DummyPostMode::Close;
            p.folio = Folio;
            p.resumed = *resumed;
            p.name = QStringLiteral("Budi");
            p.remark = QStringLiteral("Rapat");
            p.partnerCode = QStringLiteral("TRV01");
            p.partnerName = QStringLiteral("Travel One");
            bool changedElsewhere = false;
            try {
                deskExpects(cashier::PostDummyFolio(desk, who, p).outcome == cashier::DummyPostOutcome::Posted,
                            "posted");
            } catch (const platform::ChangedElsewhere &) {
                changedElsewhere = true;
            }
            deskExpects(changedElsewhere == refused, "refused as expected");
        },
    };
}

struct RaceCase {
    const char *name;
    Act ours;          // the window's desk
    Act theirs;        // the other desk
    bool theirsFirst;  // whose posting comes first; the second is refused
};

void PrintTo(const RaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class DummyFolioRace : public DummyFolioRaceBase, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(DummyFolioRace, TheSecondDeskToPostTheResumedFolioIsRefusedWithNothingWritten)
{
    const RaceCase c = GetParam();
    resumeInWindow();
    testsupport::SteppedDesk other(db().databaseName(), otherDesk(actor(), c.theirs, !c.theirsFirst));
    ASSERT_TRUE(other.run(0));

    QStringList first;
    if (c.theirsFirst) {
        ASSERT_TRUE(other.run(1));
        first = written();
        EXPECT_EQ(actInWindow(c.ours), QStringList{platform::ChangedElsewhereText});
        EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
        // The window keeps its folio as it was: nothing posted, nothing taken.
        EXPECT_EQ(w->Text1->text(), Folio);
        EXPECT_EQ(w->Text13->text(), QStringLiteral("P"));
    } else {
        ASSERT_EQ(actInWindow(c.ours), QStringList{cashier::DummyPostedText});
        first = written();
        ASSERT_TRUE(other.run(1));
    }
    EXPECT_EQ(written(), first);

    // The first desk's posting stands whole: closed, every line is closed
    // and the folio is parked no more; parked, it keeps the balance its
    // lines add up to.
    const Act winner = c.theirsFirst ? c.theirs : c.ours;
    if (parks(winner)) {
        Money balance = money("415000");
        if (winner == Act::ParkWithCharge)
            balance = balance + (c.theirsFirst ? money("100000") : money("50000"));
        EXPECT_EQ(text("SELECT balance FROM tagihanns_pd"), QString::number(balance.raw()));
        EXPECT_EQ(text("SELECT SUM(TOTAL) FROM tagihan"), QString::number(balance.raw()));
        EXPECT_EQ(text("SELECT COUNT(*) FROM tagihan WHERE co = 'Y'"), QStringLiteral("0"));
    } else {
        EXPECT_EQ(text("SELECT COUNT(*) FROM tagihanns_pd"), QStringLiteral("0"));
        EXPECT_EQ(text("SELECT SUM(TOTAL) FROM tagihan"), QStringLiteral("0"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM tagihan WHERE co <> 'Y'"), QStringLiteral("0"));
    }
    // A receivable only when the city ledger closed it.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tagihan WHERE piutang = 'Y'"),
              winner == Act::CloseToCityLedger ? QStringLiteral("1") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    BothOrders, DummyFolioRace,
    ::testing::Values(RaceCase{"CashElsewhereThenCityLedgerHere", Act::CloseToCityLedger, Act::CloseInCash, true},
                      RaceCase{"CityLedgerHereThenCashElsewhere", Act::CloseToCityLedger, Act::CloseInCash, false},
                      RaceCase{"ClosedElsewhereThenParkedHere", Act::ParkWithCharge, Act::CloseInCash, true},
                      RaceCase{"ParkedHereThenClosedElsewhere", Act::ParkWithCharge, Act::CloseInCash, false},
                      RaceCase{"ParkedElsewhereThenClosedHere", Act::CloseInCash, Act::ParkWithCharge, true},
                      RaceCase{"ClosedHereThenParkedElsewhere", Act::CloseInCash, Act::ParkWithCharge, false},
                      // Parked again with lines that leave its balance as it was: still another folio.
                      RaceCase{"SettledLinesParkedElsewhereThenClosedHere", Act::CloseInCash, Act::ParkSettledLines,
                               true}),
    [](const ::testing::TestParamInfo<RaceCase> &info) { return std::string(info.param.name); });

class DummyFolioResumeRace : public DummyFolioRaceBase, public ::testing::WithParamInterface<bool> {};

// A folio closed at one desk is not taken up again at another, whichever
// desk had it first; the one that closed it keeps it closed.
TEST_P(DummyFolioResumeRace, AFolioClosedAtTheOtherDeskIsNotResumed)
{
    const bool theirsFirst = GetParam();
    const core::Actor who = actor();
    const auto resumeAndClose = [who](const QSqlDatabase &desk) {
        addWorkTables(desk);
        const cashier::ResumedDummyFolio r = cashier::LoadPendingDummyFolioLines(desk, Folio);
        deskExpects(r.outcome == cashier::ResumeOutcome::Resumed, "resumed");
        cashier::DummyLine line;
        line.kode = line.dept = QStringLiteral("PAY");
        line.notagihan = Folio;
        line.kasir = who.id;
        line.entered = {money("415000"), Money(), Money(), money("415000")};
        deskExpects(cashier::addDummyFolioLine(desk, line).outcome == cashier::DummyAddOutcome::Added, "line");
        cashier::DummyFolioPosting p;
        p.folio = Folio;
        p.resumed = r.parked;
        p.partnerCode = QStringLiteral("TRV01");
        deskExpects(cashier::PostDummyFolio(desk, who, p).outcome == cashier::DummyPostOutcome::Posted, "closed");
    };
    const auto resumeRefused = [](const QSqlDatabase &desk) {
        addWorkTables(desk);
        deskExpects(cashier::LoadPendingDummyFolioLines(desk, Folio).outcome == cashier::ResumeOutcome::NotParked,
                    "not parked");
        deskExpects(platform::scalarSql(desk, QStringLiteral("SELECT COUNT(*) FROM tagihanns")).toInt() == 0,
                    "nothing copied");
    };

    QStringList closed;
    if (theirsFirst) {
        // The list shows the folio; the other desk closes it before Submit.
        w->Command12->click();
        auto *list = windows().find<cashier::DaftarPending>(cashier::DaftarPending::Name);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->FlexGrid->rowCount(), 1);
        ASSERT_TRUE(testsupport::onOtherDesk(db().databaseName(), resumeAndClose));
        closed = written();
        messages.clear();
        list->Command5->click();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.front().text, platform::ChangedElsewhereText);
        EXPECT_EQ(messages.shown.front().title, platform::ChangedElsewhereTitle);
        EXPECT_EQ(list->FlexGrid->rowCount(), 0);
        EXPECT_EQ(text("SELECT COUNT(*) FROM tagihanns"), QStringLiteral("0"));
        EXPECT_EQ(w->Text13->text(), QStringLiteral("N"));
        EXPECT_NE(w->Text1->text(), Folio);
    } else {
        resumeInWindow();
        ASSERT_EQ(actInWindow(Act::CloseInCash), QStringList{cashier::DummyPostedText});
        closed = written();
        ASSERT_TRUE(testsupport::onOtherDesk(db().databaseName(), resumeRefused));
    }
    EXPECT_EQ(written(), closed);
    EXPECT_EQ(text("SELECT COUNT(*) FROM tagihanns_pd"), QStringLiteral("0"));
    EXPECT_EQ(column("SELECT dept || '|' || co FROM tagihan ORDER BY ID"), (QStringList{"CHG|Y", "PAY|Y"}));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DummyFolioResumeRace, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "ClosedElsewhereFirst" : "ClosedHereFirst");
                         });

} // namespace
