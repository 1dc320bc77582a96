// The cashier's writing actions met by a database another workstation holds
// past the busy wait: each says the standard busy text, writes nothing, and
// works when the clerk tries again.
#include "cashier/registration.h"
#include "cashier/tagihan.h"
#include "cashier/tagihannonstay.h"
#include "cashier/tagihanrutin.h"
#include "core/connection.h"
#include "handoffs/tagihan.h"
#include "handoffs/tagihanrutin.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/foliodb.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/snapshot.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using platform::windows;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

// Each test starts with one stay that has a folio and with two posting codes, CSH typed "-" and
// CHG typed "+", so every window under test has a code to pick and a guest to post to.
class BusyDatabase : public testsupport::HotelTest {
public:
    // The table of actions below drives the fixture through a reference.
    using HotelTest::db;

protected:
    void SetUp() override
    {
        // The base set-up comes first, since the stay and the codes are inserted through db().
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        foliotest::addStay(db(), Stay, Folio);
        // Codes every window lists: a payment and a charge, kas 'Y' so that
        // the posting needs no partner.
        for (const char *kode : {"CSH", "CHG"})
            testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(kode),
                                                  .keterangan = QString::fromLatin1(kode),
                                                  .jenis = QString::fromLatin1(QByteArray(kode) == "CSH" ? "-" : "+"),
                                                  .perkiraan = "-", .deskripsi = "-", .tax = "N", .service = "N",
                                                  .aktif = "Y", .kas = "Y", .include = "N", .piutang = "N", .pos = "N",
                                                  .lock = "N", .pendapatan = "Y", .paket = "S", .Type = "G",
                                                  .travel = "PBLS", .nilai = 0, .ntax = 0, .nservice = 0, .urut = "-"});
    }

    // Every row of the action's table, the stays and the counters, as text.
    QStringList rowsOf(const char *table) const
    {
        // The stays and the counters are read along with the action's own table, so a refused
        // click that still used up a number or touched a balance shows as a difference.
        return testsupport::snapshot(db(), {QString::fromLatin1(table), QStringLiteral("tamu"), QStringLiteral("hitung")});
    }

    // Brings an entry window to the point where Add can be clicked, without clicking it. A failed
    // ASSERT here leaves this helper but not the calling test.
    template <class W>
    static void enter(W *w, const char *kode, const char *amount)
    {
        const int i = w->Combo1->findText(QString::fromLatin1(kode));
        ASSERT_GE(i, 0) << kode;
        w->Combo1->setCurrentIndex(i);
        // Qt does not emit activated when the index is set from code, so the signal is sent by
        // hand to run what a user's choice would run.
        emit w->Combo1->activated(i);
        w->Text4->setFocus();
        w->Text4->setText(QString::fromLatin1(amount));
        QTest::keyClick(w->Text4, Qt::Key_Return);
        ASSERT_TRUE(w->Command1->isEnabled()) << kode;
    }
};

// An action is split in two so that the snapshot fits between the halves and the click can run
// twice, once against the held database and once against the free one.
struct BusyAction {
    const char *name;
    const char *table;                                // where it writes
    std::function<void(BusyDatabase &)> prepare;     // up to the click
    std::function<void(BusyDatabase &)> act;         // the click
};

// The window is looked up again at each use, because the loop closes it after every action and a
// kept pointer could outlive it.
cashier::tagihan *folio()
{
    return windows().find<cashier::tagihan>(cashier::tagihan::Name);
}
cashier::TagihanRutin *dailyRates()
{
    return testsupport::find<cashier::TagihanRutin>();
}
cashier::tagihannonstay *dummyFolio()
{
    return testsupport::find<cashier::tagihannonstay>();
}

TEST_F(BusyDatabase, EachActionSaysBusyWritesNothingAndWorksWhenRetried)
{
    const auto openFolio = [](BusyDatabase &) {
        windows().show(cashier::tagihan::Name, handoffs::guestFolio(Folio));
        folio()->Command13->click(); // Other Charge: every code
    };
    // A new action on another window also needs that window's name in the closing loop at the end
    // of the test.
    const BusyAction actions[] = {
        {"Guest Folio: Add", "tagihan",
         [&](BusyDatabase &t) {
             openFolio(t);
             enter(folio(), "CSH", "50000");
         },
         [](BusyDatabase &) { folio()->Command1->click(); }},
        {"Guest Folio: Recalculate", "tagihan",
         [&](BusyDatabase &t) {
             // The retry must change at least one row, so the recalculation needs a stored line to
             // work on.
             foliotest::addLine(t.db(), Folio, QStringLiteral("BL1"), "100", QString(), "7");
             openFolio(t);
         },
         [](BusyDatabase &) { folio()->cmdhitulap->click(); }},
        {"Daily Rate: Add", "tagihanharian",
         [](BusyDatabase &t) {
             // A publish guest in a room of the codes' rate group.
             platform::execSql(t.db(), QStringLiteral("UPDATE tamu SET idtravel = 'PBLS' WHERE notamu = ?"), {Stay});
             // Group G and partner PBLS match the Type and travel that SetUp gave the codes.
             testsupport::insertRoomType(t.db(), {.kode = "DLX", .tipe = "Deluxe", .Group = "G"});
             testsupport::insertRoom(t.db(), {.nomor = "101", .tipe = "DLX"});
             windows().show(cashier::TagihanRutin::Name, handoffs::dailyRateOfStay(Stay));
             enter(dailyRates(), "CHG", "100000");
         },
         [](BusyDatabase &) { dailyRates()->Command1->click(); }},
        {"Dummy folio: Add", "tagihanns",
         [](BusyDatabase &) {
             windows().show(cashier::tagihannonstay::Name);
             enter(dummyFolio(), "CHG", "100000");
         },
         [](BusyDatabase &) { dummyFolio()->Command1->click(); }},
    };

    // Each action sits through one full busy wait, so a short one keeps the test quick.
    testsupport::setBusyWait(db(), 50);
    for (const BusyAction &a : actions) {
        SCOPED_TRACE(a.name);
        a.prepare(*this);
        // Taken after prepare, which may itself write rows, and before the other workstation holds
        // the database.
        const QStringList before = rowsOf(a.table);
        messages.clear();
        {
            // The inner block bounds the other workstation's life; the snapshot and the retry
            // after it count on the database being free again.
            testsupport::OtherWorkstation other(core::hotelDatabaseFile());
            ASSERT_TRUE(other.isOpen());
            other.holdWrite();
            a.act(*this);
            // An ASSERT, because last() below needs a message to read.
            ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(messages.last().text, platform::DatabaseFailedText);
            EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
            EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
        }
        EXPECT_EQ(rowsOf(a.table), before);

        // The same click again, the database free: it goes through.
        messages.clear();
        // The answer is queued before the click. Actions that ask nothing leave it unused, and it
        // is dropped further down so that it cannot answer a question of the next action.
        messages.answerNo(); // a receipt, where one is offered
        a.act(*this);
        // Other messages may appear on the retry, such as the receipt question, so just the busy
        // text is ruled out.
        EXPECT_FALSE(messages.texts().contains(platform::DatabaseFailedText));
        EXPECT_NE(rowsOf(a.table), before);
        messages.forgetUnusedAnswers();
        for (const QString &name : {cashier::tagihan::Name, cashier::TagihanRutin::Name, cashier::tagihannonstay::Name})
            windows().close(name);
    }
}

} // namespace
