// Two desks as two processes on one advance deposit: a change or delete
// acts only on the deposit as its window loaded it, and no deposit is
// saved on a reservation another desk cancelled meanwhile, nor such a
// reservation marked "Deposit" again by a change of its deposit.
#include "cashier/deposits.h"
#include "cashier/isideposito.h"
#include "cashier/registration.h"

#include "frontoffice/reservationentry.h"
#include "handoffs/isideposito.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/deposits.h"
#include "records/reservations.h"
#include "support/fixture.h"
#include "support/otherdesk.h"
#include "support/steppeddesk.h"
#include "support/windows.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <ostream>
#include <tuple>

using cashier::isiDeposito;
using handoffs::isiDepositoSetup;
using platform::Money;
using platform::windows;
using testsupport::deskExpects;

namespace {

const QString Rsv = QStringLiteral("RV0324070007");

class DepositRaceBase : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        records::Reservation r;
        r.norsv = Rsv;
        r.nama = QStringLiteral("Budi");
        r.tanggal_CI = QDate(2024, 3, 20);
        r.Tanggal_CO = QDate(2024, 3, 22);
        r.tanggal_rs = QDate(2024, 3, 15);
        r.lama = 2;
        r.pax = 1;
        records::addReservation(db(), r);
    }
    // A deposit of `amount` taken on the reservation: its number.
    QString takeDeposit(Money amount)
    {
        records::Deposit d;
        d.noreservasi = Rsv;
        d.nama = QStringLiteral("Budi");
        d.dp = amount;
        EXPECT_EQ(cashier::saveNewDeposit(db(), actor(), d), cashier::DepositOutcome::Done);
        return d.nomor;
    }
    isiDeposito *openForReservation()
    {
        windows().show(isiDeposito::Name, isiDepositoSetup{isiDepositoSetup::Kind::Reservation, Rsv});
        return testsupport::find<isiDeposito>();
    }
    QString text(const char *sql) const { return platform::scalarSql(db(), QString::fromLatin1(sql)).toString(); }
    QString deposits() const
    {
        return text("SELECT group_concat(dp || '|' || catatan, ' ') FROM deposito");
    }
    static QString stored(Money amount, const char *note) { return QString::number(amount.raw()) + '|' + note; }
};

// The other desk's change of the deposit: read it (step 0), then raise it
// to 200,000 (step 1), saved or refused as `refused` says.
std::vector<testsupport::SteppedDesk::Step> raiseElsewhere(const core::Actor &who, const QString &nomor,
                                                           bool refused)
{
    auto loaded = std::make_shared<records::Deposit>();
    return {
        [loaded, nomor](const QSqlDatabase &desk) {
            const std::optional<records::Deposit> d = records::findDeposit(desk, nomor);
            deskExpects(d.has_value(), "deposit read");
            *loaded = *d;
        },
        [loaded, who, refused](const QSqlDatabase &desk) {
            bool changedElsewhere = false;
            try {
                deskExpects(cashier::updateDeposit(desk, who, *loaded, loaded->catatan, Money::fromWhole(200000)) ==
                                cashier::DepositOutcome::Done,
                            "raised");
            } catch (const platform::ChangedElsewhere &) {
                changedElsewhere = true;
            }
            deskExpects(changedElsewhere == refused, "refused as expected");
        },
    };
}

enum class OurAct { Update, Delete };

struct DepositCase {
    const char *name;
    OurAct ours;
    bool theirsFirst;
};

void PrintTo(const DepositCase &c, std::ostream *os)
{
    *os << c.name;
}

class DepositRace : public DepositRaceBase, public ::testing::WithParamInterface<DepositCase> {};

// One deposit at two desks: the other raises it from 100,000 to 200,000,
// this one changes its note or deletes it. The later of the two is
// refused and the earlier's deposit stands.
TEST_P(DepositRace, TheLaterChangeOfOneDepositIsRefused)
{
    const DepositCase c = GetParam();
    const QString nomor = takeDeposit(Money::fromWhole(100000));
    isiDeposito *w = openForReservation();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Text5->text(), QStringLiteral("100,000.00"));
    testsupport::SteppedDesk other(db().databaseName(), raiseElsewhere(actor(), nomor, !c.theirsFirst));
    ASSERT_TRUE(other.run(0));
    if (c.theirsFirst) {
        ASSERT_TRUE(other.run(1));
    }

    messages.clear();
    if (c.ours == OurAct::Update) {
        w->Text4->setText(QStringLiteral("Lunas"));
        w->Command6->click();
    } else {
        messages.answerYes();
        w->Command7->click();
    }
    if (c.theirsFirst) {
        EXPECT_EQ(messages.last().text, platform::ChangedElsewhereText);
        EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
        // Check-in credits the amount the other desk's receipt shows.
        EXPECT_EQ(deposits(), stored(Money::fromWhole(200000), "-"));
        EXPECT_EQ(text("SELECT Status FROM reservasi"), records::ReservationStatus::Deposit);
        return;
    }
    ASSERT_TRUE(other.run(1));
    if (c.ours == OurAct::Update) {
        EXPECT_EQ(messages.last().text, QStringLiteral(" Data sudah di Update"));
        EXPECT_EQ(deposits(), stored(Money::fromWhole(100000), "Lunas"));
        EXPECT_EQ(text("SELECT Status FROM reservasi"), records::ReservationStatus::Deposit);
    } else {
        EXPECT_EQ(messages.last().text, QStringLiteral(" Deposito sudah dihapus"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM deposito"), QStringLiteral("0"));
        EXPECT_EQ(text("SELECT Status FROM reservasi"), records::ReservationStatus::Confirmed);
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DepositRace,
                         ::testing::Values(DepositCase{"RaisedElsewhereThenNoteHere", OurAct::Update, true},
                                           DepositCase{"NoteHereThenRaisedElsewhere", OurAct::Update, false},
                                           DepositCase{"RaisedElsewhereThenDeletedHere", OurAct::Delete, true},
                                           DepositCase{"DeletedHereThenRaisedElsewhere", OurAct::Delete, false}),
                         [](const ::testing::TestParamInfo<DepositCase> &info) { return std::string(info.param.name); });

// The other desk's end of the reservation: read it as its entry window
// does (step 0), then store it with `status` (step 1), which comes out as
// `outcome`.
std::vector<testsupport::SteppedDesk::Step> endElsewhere(const core::Actor &who, const QString &status,
                                                         frontoffice::BookingUpdate outcome)
{
    auto loaded = std::make_shared<records::Reservation>();
    return {
        [loaded](const QSqlDatabase &desk) {
            const std::optional<records::Reservation> r = records::findReservation(desk, Rsv);
            deskExpects(r.has_value(), "reservation read");
            *loaded = *r;
        },
        [loaded, who, status, outcome](const QSqlDatabase &desk) {
            records::Reservation ended = *loaded;
            ended.Status = status;
            deskExpects(frontoffice::updateBooking(desk, who, ended, 1, *loaded) == outcome, "outcome as expected");
        },
    };
}

enum class DepositAct { Save, Update };

using ReservationCase = std::tuple<DepositAct, const char *, bool>; // ours, the other desk's status, theirs first

class ReservationEndedRace : public DepositRaceBase, public ::testing::WithParamInterface<ReservationCase> {};

// A deposit saved on a reservation the other desk cancelled (or deleted)
// meanwhile is refused, saying so; a deposit changed then is changed, and
// the reservation stays as the other desk left it. The other way round, the
// other desk's stale cancellation of a reservation the save made "Deposit"
// is refused; after a change that left the reservation as it was, the
// cancellation goes through.
TEST_P(ReservationEndedRace, ADepositOnAReservationEndedElsewhereIsRefused)
{
    const auto [ours, endedAs, theirsFirst] = GetParam();
    const QString status = QString::fromLatin1(endedAs);
    if (ours == DepositAct::Update)
        takeDeposit(Money::fromWhole(100000));
    isiDeposito *w = openForReservation();
    ASSERT_NE(w, nullptr);
    const bool cancelRefused = !theirsFirst && ours == DepositAct::Save;
    testsupport::SteppedDesk other(
        db().databaseName(),
        endElsewhere(actor(), status,
                     cancelRefused ? frontoffice::BookingUpdate::Changed : frontoffice::BookingUpdate::Updated));
    ASSERT_TRUE(other.run(0));
    if (theirsFirst) {
        ASSERT_TRUE(other.run(1));
    }

    messages.clear();
    w->Text5->setText(QStringLiteral("150000"));
    if (ours == DepositAct::Save) {
        messages.answerYes();
        w->Command1->click();
    } else {
        w->Command6->click();
    }
    if (theirsFirst) {
        EXPECT_EQ(text("SELECT Status FROM reservasi"), status);
        if (ours == DepositAct::Save) {
            EXPECT_EQ(messages.last().text,
                      QStringLiteral(" Reservasi ") + Rsv +
                          QStringLiteral(" sudah di Cancel atau dihapus, deposit baru tidak disimpan ... "));
            EXPECT_EQ(deposits(), QString());
        } else {
            EXPECT_EQ(messages.last().text, QStringLiteral(" Data sudah di Update"));
            EXPECT_EQ(deposits(), stored(Money::fromWhole(150000), "-"));
        }
        return;
    }
    ASSERT_TRUE(other.run(1));
    EXPECT_EQ(deposits(), stored(Money::fromWhole(150000), "-"));
    EXPECT_EQ(text("SELECT Status FROM reservasi"), cancelRefused ? records::ReservationStatus::Deposit : status);
}

INSTANTIATE_TEST_SUITE_P(
    BothOrders, ReservationEndedRace,
    ::testing::Combine(::testing::Values(DepositAct::Save, DepositAct::Update), ::testing::Values("Cancel", "Deleted"),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<ReservationCase> &info) {
        return std::string(std::get<0>(info.param) == DepositAct::Save ? "Save" : "Update") +
               std::get<1>(info.param) + (std::get<2>(info.param) ? "ElsewhereFirst" : "HereFirst");
    });

} // namespace
