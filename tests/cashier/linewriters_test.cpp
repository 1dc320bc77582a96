// Every routine that stores a folio, dummy-folio, deposit or cash line:
// after the night audit closed today, each line lands in the next open day;
// and none of them takes an amount beyond the money ceiling from its caller.
#include "audit/postingrun.h"
#include "cashier/billtransfer.h"
#include "cashier/dailyrates.h"
#include "cashier/depositapply.h"
#include "cashier/deposits.h"
#include "cashier/dummyfolio.h"
#include "cashier/dummyposting.h"
#include "cashier/folioposting.h"
#include "cashier/pettycash.h"
#include "core/docnumbers.h"
#include "frontoffice/checkin.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/moneyceiling.h"
#include "platform/queries.h"
#include "records/deposits.h"
#include "records/foliodb.h"
#include "records/reservations.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <functional>

using foliotest::money;
using platform::Money;

namespace {

const QString FolioA = QStringLiteral("TG0324070001");
// Both stays and both folios get their rows in SetUp under these numbers, ending in 0001 and 0002,
// well below the 41 the counters are set to, so a number taken during a test cannot fall on one of
// them.
const QString StayA = QStringLiteral("CI0324070001");
const QString FolioB = QStringLiteral("TG0324070002");
const QString StayB = QStringLiteral("CI0324070002");
const QString Dummy = QStringLiteral("TN0324070001");
// The entry time handed to the writers is fixed. The tests read back only dates, so it plays no
// part in what they compare.
const QTime Now(10, 0, 0);

// Fixture with two in-house stays, one posting code and a set of counters. The builders each take
// just the amount, so one test can feed them ordinary sums and the other a sum past the ceiling,
// with every other field equally valid in both.
class LineWriters : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // This has to run before the UPDATE below: an UPDATE changes only rows that exist, so
        // without the user's row in hitung the counters would silently not be set.
        core::CreateUserCounters(db(), actor().id);
        // Numbers taken here follow the stays below.
        exec(QStringLiteral("UPDATE hitung SET ci = 41, tg = 41, tn = 41 WHERE user_id = ?"), {actor().id});
        // The folio, dummy and daily charge builders all name this code as kode and dept, so it
        // has to exist before a writer is called.
        testsupport::insertPostingCode(db(), {.kode = "RSTD", .keterangan = "Room", .jenis = "+", .perkiraan = "-",
                                              .deskripsi = "-", .tax = "N", .service = "N", .aktif = "Y", .kas = "Y",
                                              .include = "N", .piutang = "N", .pos = "N", .lock = "N",
                                              .pendapatan = "N", .paket = "S", .Type = "-", .travel = "PBLS",
                                              .urut = "-"});
        foliotest::addStay(db(), StayA, FolioA);
        foliotest::addStay(db(), StayB, FolioB);
        // addStay puts a stay into room 101. Moving the second to 102 gives the bill transfer two
        // different rooms, 101 to take the line from and 102 to receive it.
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET nokamar = '102' WHERE notamu = ?"), {StayB});
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }
    // Returns the first column of each row as text. A query that finds nothing gives an empty
    // list, and the dating test depends on that to notice a writer that stored no line.
    QStringList column(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        QStringList out;
        const platform::Rows rows = platform::queryRows(db(), sql, values);
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, 0).toString();
        return out;
    }
    // Rows of every table a line or deposit goes into, and the user's counters.
    QStringList stored()
    {
        QStringList out;
        // Each table adds an entry such as "tagihan=3". Only the number of rows is compared, so a
        // value changed in place does not show here; the ceiling test reads totaltagihan and dp
        // separately for that.
        for (const char *table : {"tagihan", "tagihanns", "tagihanharian", "deposito"})
            out << QString::fromLatin1(table) + QLatin1Char('=') +
                       platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
                           .toString();
        // The five counters are joined into one text, so a number that was taken shows as a
        // difference even when no row followed it.
        out << column(QStringLiteral("SELECT bl || '/' || ns || '/' || rt || '/' || ks || '/' || AV FROM hitung "
                                     "WHERE user_id = ?"),
                      {actor().id});
        return out;
    }

    // Tax and service are left at their defaults, which makes jumlah the sole amount under test;
    // the tax case of the ceiling test sets its own value on top.
    cashier::FolioEntry folioEntry(Money amount) const
    {
        cashier::FolioEntry e;
        e.kode = e.dept = QStringLiteral("RSTD");
        e.keterangan = QStringLiteral("101 Room");
        e.jumlah = amount;
        e.room = QStringLiteral("101");
        e.notamu = StayA;
        e.notagihan = FolioA;
        // The audit closes this same day, so the dating test hands in a date that is already
        // closed and still expects 2024-03-16 on the stored line.
        e.tanggal = platform::Clock::today();
        e.jam = Now;
        e.kasir = actor().id;
        return e;
    }
    // The line is given a time but no date, so the day it is stored under has to come from the
    // routine itself.
    cashier::DummyLine dummyLine(Money amount) const
    {
        cashier::DummyLine l;
        l.kode = l.dept = QStringLiteral("RSTD");
        l.keterangan = QStringLiteral("PTNS Room");
        l.notagihan = Dummy;
        l.notamu = QStringLiteral("Budi/-");
        l.jam = Now;
        l.kasir = actor().id;
        // The first and last amounts are equal and the two between them are zero, so nothing is
        // added on the way from the entered sum to the total.
        l.entered = {amount, Money(), Money(), amount};
        return l;
    }
    cashier::DailyChargeEntry dailyCharge(Money amount) const
    {
        cashier::DailyChargeEntry e;
        e.kode = e.dept = QStringLiteral("RSTD");
        e.keterangan = QStringLiteral("Room");
        // Net and gross are the same sum, so an amount past the ceiling is past it whichever of
        // the two is looked at.
        e.net = e.gross = amount;
        e.room = QStringLiteral("101");
        e.notamu = StayA;
        e.notagihan = FolioA;
        e.kasir = actor().id;
        return e;
    }
    // No number is set: saveNewDeposit writes it into the record it is given. Callers therefore
    // need a named variable and read nomor after the save.
    records::Deposit deposit(Money amount) const
    {
        records::Deposit d;
        d.noreservasi = records::NoReservation;
        d.nama = QStringLiteral("Budi");
        d.dp = amount;
        return d;
    }
    cashier::PettyCashEntry pettyCash(Money amount) const
    {
        cashier::PettyCashEntry e;
        e.jam = Now;
        e.counterparty = QStringLiteral("Budi");
        e.keterangan = QStringLiteral("Float");
        e.amount = amount;
        return e;
    }
    // An unapplied deposit without reservation, as the deposit entry leaves it.
    QString storedDeposit()
    {
        records::Deposit d = deposit(money("250000"));
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a QString. After a failed save the test goes on with whatever
        // nomor holds.
        EXPECT_EQ(cashier::saveNewDeposit(db(), actor(), d), cashier::DepositOutcome::Done);
        return d.nomor;
    }
};

// The night audit closes today while the desks work on; whatever they store
// afterwards belongs to tomorrow, the first day still open.
TEST_F(LineWriters, AfterTheNightAuditClosedTodayEveryLineIsDatedTheNextDay)
{
    // Everything after this depends on the day being closed; with 2024-03-15 still open the
    // writers would have no reason to move on to the 16th, so the test stops here if the audit
    // does not finish.
    ASSERT_EQ(audit::RunNightAudit(db(), platform::Clock::today(), actor().id).outcome,
              audit::PostingRunOutcome::Closed);
    // The closing leaves a row with kode CL that carries the closed day. Exactly one such row, for
    // the 15th, makes the 16th the first open day.
    ASSERT_EQ(column(QStringLiteral("SELECT tanggal FROM posting WHERE kode = 'CL'")), QStringList{"2024-03-15"});

    // A reservation arriving today into room 103, with its advance deposit.
    testsupport::insertRoom(db(), {.nomor = "103", .tipe = "STD", .Status = "VC", .nokey = "K103", .block = ""});
    records::Reservation r;
    r.norsv = QStringLiteral("RV0324070001");
    r.nama = QStringLiteral("Sari");
    r.tanggal_CI = platform::Clock::today();
    // Arrival on 2024-03-15 plus 2 days gives departure on 2024-03-17, in step with lama = 2.
    r.Tanggal_CO = r.tanggal_CI.addDays(2);
    r.nokamar = QStringLiteral("103");
    r.lama = 2;
    r.pax = 1;
    records::addReservation(db(), r);
    // Applied is N, so the deposit is still there for the check-in case to credit. The row is
    // given no date, so the date expected on the folio cannot have been copied from it.
    exec(QStringLiteral("INSERT INTO deposito (nomor, dp, noreservasi, Applied) VALUES ('AV9', ?, ?, 'N')"),
         {money("300000").toSql(), r.norsv});
    // A dummy-folio line added before the close, still waiting for its posting.
    exec(QStringLiteral("INSERT INTO tagihanns (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, "
                        "service, TOTAL, saldo, cetak, kasir, jam, Import, eod, co, kas, piutang, paket, posting) "
                        "VALUES ('2024-03-15', 'NS0', ?, 'PTNS', 'RSTD', 'Room', ?, 0, 0, ?, ?, 'N', '07', "
                        "'09:00:00', 'N', 'N', 'N', 'N', 'N', '', 'N')"),
         {Dummy, money("100").toSql(), money("100").toSql(), money("100").toSql()});
    // This is the bill the transfer case moves from the first folio to the second, so it has to be
    // stored before the loop runs.
    foliotest::addLine(db(), FolioA, QStringLiteral("BL0324070099"), "75000");

    const QString tomorrow = QStringLiteral("2024-03-16");
    // Each case runs one writer and looks up its lines by the number that writer reported, or by
    // its new folio. Lines stored by earlier cases in the same database therefore stay out of the
    // result.
    const struct {
        const char *writer;
        std::function<QStringList()> write; // the dates of the lines it stored
    } writers[] = {
        {"dummy folio posting",
         [&] {
             // The waiting line in tagihanns is dated 2024-03-15, but what this posting puts into
             // tagihan under the new folio must read 2024-03-16, so the old date may not be
             // carried over.
             cashier::DummyFolioPosting p;
             p.name = QStringLiteral("Budi");
             p.partnerCode = QStringLiteral("-");
             const cashier::DummyPosted posted = cashier::PostDummyFolio(db(), actor(), p);
             EXPECT_EQ(posted.outcome, cashier::DummyPostOutcome::Posted);
             return column(QStringLiteral("SELECT tanggal FROM tagihan WHERE notagihan = ?"), {posted.folio});
         }},
        {"guest folio posting",
         [&] {
             // The outcome is not compared here. A posting that stored nothing leaves the lookup
             // without rows, and the loop then fails on the empty list.
             const cashier::PostingResult posted = cashier::PostFolioEntry(db(), folioEntry(money("100000")));
             return column(QStringLiteral("SELECT tanggal FROM tagihan WHERE nobill = ?"), {posted.nobill});
         }},
        {"bill transfer",
         [&] {
             cashier::BillTransfer t{QStringLiteral("BL0324070099"), FolioA, QStringLiteral("101"), FolioB,
                                     QStringLiteral("102"), Now, actor().id};
             const cashier::TransferResult moved = cashier::TransferBillLine(db(), actor(), t);
             EXPECT_EQ(moved.outcome, cashier::TransferOutcome::Moved);
             // A transfer stores two new lines, the copy and the reversal, and both must be dated
             // the 16th. The original bill is left out, since it was stored by the test and not by
             // the transfer.
             return column(QStringLiteral("SELECT tanggal FROM tagihan WHERE nobill IN (?, ?)"),
                           {moved.copyBill, moved.reversalBill});
         }},
        {"advance deposit applied to a guest folio",
         [&] {
             // storedDeposit makes a fresh unapplied deposit for this case, so the guest and the
             // dummy folio case do not compete for the same one.
             const cashier::DepositApplied applied = cashier::applyDepositToGuestFolio(
                 db(), actor(), storedDeposit(), {FolioA, StayA, Now});
             return column(QStringLiteral("SELECT tanggal FROM tagihan WHERE nobill = ?"), {applied.nobill});
         }},
        {"advance deposit applied to a dummy folio",
         [&] {
             // The same kind of deposit goes to a dummy folio here, and its line lands in
             // tagihanns instead of tagihan.
             const cashier::DepositApplied applied =
                 cashier::applyDepositToDummyFolio(db(), actor(), storedDeposit(), {Dummy, Now});
             return column(QStringLiteral("SELECT tanggal FROM tagihanns WHERE nobill = ?"), {applied.nobill});
         }},
        {"dummy folio line",
         [&] {
             const cashier::DummyAdded added = cashier::addDummyFolioLine(db(), dummyLine(money("50000")));
             return column(QStringLiteral("SELECT tanggal FROM tagihanns WHERE nobill = ?"), {added.nobill});
         }},
        {"advance deposit",
         [&] {
             records::Deposit d = deposit(money("400000"));
             EXPECT_EQ(cashier::saveNewDeposit(db(), actor(), d), cashier::DepositOutcome::Done);
             return column(QStringLiteral("SELECT tanggal FROM deposito WHERE nomor = ?"), {d.nomor});
         }},
        {"petty cash",
         [&] {
             // savePettyCash hands the bill number back through its last argument; the cash line
             // is then found in tagihan, the same table the guest folio lines use.
             QString nobill;
             EXPECT_EQ(cashier::savePettyCash(db(), actor(), pettyCash(money("20000")), nobill),
                       cashier::PettyCashOutcome::Saved);
             return column(QStringLiteral("SELECT tanggal FROM tagihan WHERE nobill = ?"), {nobill});
         }},
        {"deposit credited at check-in",
         [&] {
             const frontoffice::CheckInRules rules{true, false};
             // The plan is made from the stored reservation and then committed under the same
             // rules. Both steps run after the audit, with an arrival date that is already closed.
             const frontoffice::CheckInPlan plan = frontoffice::planCheckIn(db(), r.norsv, rules);
             const frontoffice::CheckInResult in = frontoffice::commitCheckIn(db(), actor(), plan, rules);
             EXPECT_EQ(in.refusal, frontoffice::CheckInRefusal::None);
             EXPECT_TRUE(in.depositApplied);
             // The filter on ADPS singles out the credited deposit, so other lines the check-in
             // may put on the new folio are not judged here.
             return column(QStringLiteral("SELECT tanggal FROM tagihan WHERE notagihan = ? AND dept = 'ADPS'"),
                           {in.numbers.folio});
         }},
    };
    for (const auto &w : writers) {
        SCOPED_TRACE(w.writer);
        const QStringList dates = w.write();
        // Without this check a writer that stored nothing would pass, because the loop over the
        // dates would have nothing to compare. A failure here also ends the test, so the cases
        // after it do not run.
        ASSERT_FALSE(dates.isEmpty());
        for (const QString &date : dates)
            EXPECT_EQ(date, tomorrow);
    }
}

// The boxes refuse such amounts; a caller that hands one over directly is
// refused the same way, and nothing is written, no number taken.
TEST_F(LineWriters, EveryPostingRoutineRefusesAnAmountBeyondTheCeiling)
{
    // One raw unit is the smallest step a Money can take, so this is the first amount past the
    // ceiling. Its negative below tests that the limit holds on both sides of zero.
    const Money above = Money::ceiling() + Money::fromRaw(1);
    const Money below = -above;
    // The deposit is stored before the snapshot is taken, so its row and the number it used are
    // already part of the state that must not change. The case that changes a deposit needs it to
    // exist.
    const QString nomor = storedDeposit();
    const struct {
        const char *routine;
        std::function<void()> call;
    } routines[] = {
        {"guest folio", [&] { cashier::PostFolioEntry(db(), folioEntry(above)); }},
        {"guest folio, tax",
         [&] {
             // The main amount is an ordinary 100 and only the tax is out of range, on the
             // negative side. A check that looked at jumlah alone would let this entry through.
             cashier::FolioEntry e = folioEntry(money("100"));
             e.tax = below;
             cashier::PostFolioEntry(db(), e);
         }},
        {"dummy folio", [&] { cashier::addDummyFolioLine(db(), dummyLine(above)); }},
        {"daily charge", [&] { cashier::AddDailyCharge(db(), dailyCharge(above)); }},
        {"new deposit",
         [&] {
             records::Deposit d = deposit(above);
             cashier::saveNewDeposit(db(), actor(), d);
         }},
        {"deposit changed",
         [&] { cashier::updateDeposit(db(), actor(), *records::findDeposit(db(), nomor), QStringLiteral("-"), above); }},
        {"petty cash",
         [&] {
             QString nobill;
             cashier::savePettyCash(db(), actor(), pettyCash(above), nobill);
         }},
    };
    const QStringList before = stored();
    // The stay's running balance lives in tamu, which stored() does not cover, so it is kept
    // separately and compared after the loop.
    const QString balance = column(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notamu = ?"), {StayA}).join(',');
    for (const auto &r : routines) {
        SCOPED_TRACE(r.routine);
        EXPECT_THROW(r.call(), platform::AmountAboveCeiling);
        // The comparison is made after each routine and not once at the end, so the trace names
        // the routine that left a row behind or used up a number.
        EXPECT_EQ(stored(), before);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notamu = ?"), {StayA}).join(','), balance);
    // The dp column holds the raw number of the amount, so the expected text is built from raw()
    // and not from the formatted sum.
    EXPECT_EQ(column(QStringLiteral("SELECT dp FROM deposito WHERE nomor = ?"), {nomor}),
              QStringList{QString::number(money("250000").raw())});

    // The ceiling itself is an amount like any other.
    EXPECT_EQ(cashier::PostFolioEntry(db(), folioEntry(Money::ceiling())).outcome, cashier::PostingOutcome::Posted);
}

} // namespace
