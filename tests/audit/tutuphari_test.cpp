// The night-audit window driven as the night auditor uses it.
#include "audit/tutuphari.h"

#include "audit/registration.h"
#include "core/accountingoutbox.h"
#include "core/loginstate.h"
#include "handoffs/extend.h"
#include "handoffs/optimasi2.h"
#include "handoffs/tagihanrutin.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/windowregistry.h"
#include "records/nightaudit.h"
#include "records/reservations.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/login.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using audit::tutuphari;
using platform::windows;
namespace Col = records::StayCol;
namespace names = handoffs::windows;

namespace {

const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");
const QString NoDailyRateRight =
    QStringLiteral(" Keterbatasan Hak Akses, tidak bisa melakukan setup tagihan rutin ... ");
const QString NoGuestChosen = QStringLiteral(" Pilih Tamu terlebih dahulu... ");

// Stand-ins for the windows the buttons open: what they were handed.
class ExtendStandIn : public QWidget, public platform::Form {
public:
    ExtendStandIn()
    {
        onHandoff<handoffs::ExtendStay>([this](const handoffs::ExtendStay &s) { stays << s.notamu; });
    }
    // Stays are appended, never replaced, so an unchanged list proves that a refused Extend handed
    // nothing over.
    QStringList stays;
};

class DailyRateStandIn : public QWidget, public platform::Form {
public:
    DailyRateStandIn()
    {
        onHandoff<handoffs::TagihanRutinSetup>([this](const handoffs::TagihanRutinSetup &s) { got.append(s); });
    }
    // Whole setups are kept in order of arrival, so a case can check both how many there were and
    // what each one held.
    QList<handoffs::TagihanRutinSetup> got;
};

class BackupStandIn : public QWidget, public platform::Form {
public:
    BackupStandIn()
    {
        onHandoff<handoffs::Optimasi2Setup>([this](const handoffs::Optimasi2Setup &s) { simpanShown = s.showSave; });
    }
    // Starts as false, so true can only come from a handoff that asked for the save part.
    bool simpanShown = false;
};

class NightAudit : public testsupport::HotelTest {
protected:
    // The base class comes first because close() needs its database. The default scene is 15 March
    // 2024, 14:00, after a close on 14 March at 21:15; both times are past noon, so departures and
    // arrivals of 15 March are due.
    void SetUp() override
    {
        HotelTest::SetUp();
        audit::registerAuditWindows(windows());
        at(14, 0);
        close("2024-03-14", "21:15:00");
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    // Only the time of day varies; the date stays 15 March 2024, which the stay() and
    // reservation() days are chosen around.
    static void at(int hour, int minute) { platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(hour, minute))); }
    // Rewrites the last close in the 'CL' row of posting. It is an UPDATE, so that row must
    // already be there.
    void close(const char *date, const char *time)
    {
        exec(QStringLiteral("UPDATE posting SET tanggal = ?, jam = ? WHERE kode = 'CL'"),
             {QString::fromLatin1(date), QString::fromLatin1(time)});
    }

    // A stay in house leaving on the March day, with a routine daily charge
    // when asked.
    void stay(const char *notamu, const char *room, int leavesMarch, const char *rate, bool charged = true,
              const char *tagihke = "")
    {
        records::Stay s;
        s.notamu = QString::fromLatin1(notamu);
        s.nokamar = QString::fromLatin1(room);
        s.nama = QStringLiteral("Guest ") + s.notamu;
        // The folio number follows from the stay number: S102 gets TG-S102, which is what the
        // window later shows as the chosen guest.
        s.notagihan = QStringLiteral("TG-") + s.notamu;
        s.tanggal_CI = QDate(2024, 3, 12);
        s.Tanggal_CO = QDate(2024, 3, leavesMarch);
        // The rate must be text that Money::parse accepts, since the result is dereferenced
        // without a check.
        s.harian = *platform::Money::parse(QString::fromLatin1(rate));
        // The same bill of 100 for each stay makes the expected grand total simply the number of
        // stays times 100.
        s.totaltagihan = platform::Money::fromWhole(100);
        s.tagihke = QString::fromLatin1(tagihke);
        records::addStay(db(), s);
        if (charged)
            testsupport::insertDailyCharge(db(), {.notagihan = s.notagihan, .notamu = s.notamu});
    }
    void reservation(const char *norsv, int arrivesMarch, const char *status = "Confirm")
    {
        // Status_CI is left at the record's default here; a case that needs a reservation already
        // checked in inserts the row itself.
        records::Reservation r;
        r.norsv = QString::fromLatin1(norsv);
        r.tanggal_CI = QDate(2024, 3, arrivesMarch);
        r.Tanggal_CO = r.tanggal_CI.addDays(2);
        r.Status = QString::fromLatin1(status);
        records::addReservation(db(), r);
    }
    template <class W>
    static void standIn(const QString &name)
    {
        windows().add(name, [] { return new W; });
    }
    tutuphari *open() { return testsupport::open<tutuphari>(); }
    // Only closes the window. The case then changes data, clock, login or registry and calls
    // open() itself; the pointer from before must not be used any longer.
    void reopen()
    {
        windows().close(tutuphari::Name);
    }
    // Positions count from 1, so position 40 clears character 39 of the flag string. The other
    // rights stay granted, so a refusal can only come from the one taken away.
    static void withoutRight(int position)
    {
        QString flag(core::LoginState::RightCount, QLatin1Char('1'));
        flag[position - 1] = QLatin1Char('0');
        testsupport::logIn(QStringLiteral("Auditor"), QStringLiteral("07"), flag);
    }
    // The colour numbers in the checks hold blue in the high byte and red in the low one. Handing
    // them to QColor as an ordinary RGB value would swap the two.
    static QColor colour(std::uint32_t bgr) { return platform::bgrColor(bgr); }
};

TEST(NightAuditDates, DueDatesReadTheHourAsANumber)
{
    const QDate close(2024, 3, 14);
    // A close at 12:00 or later makes the next day the due-out date; 11:59:59 still belongs to the
    // close date itself. An empty time counts as a morning close.
    const struct {
        const char *jam;
        QDate dueOut;
    } closes[] = {{"21:15:00", close.addDays(1)}, {"12:00:00", close.addDays(1)}, {"11:59:59", close},
                  {"09:00:00", close},            {"", close}};
    for (const auto &c : closes)
        EXPECT_EQ(records::DueOutDate({close, QString::fromLatin1(c.jam)}), c.dueOut) << c.jam;
    const QDate today(2024, 3, 15);
    // Arrivals turn at noon as well, but backwards: from 12:00 today's arrivals are due, before
    // that yesterday's.
    const struct {
        QTime now;
        QDate dueIn;
    } clocks[] = {{QTime(14, 0), today}, {QTime(12, 0), today}, {QTime(11, 59, 59), today.addDays(-1)},
                  {QTime(0, 0), today.addDays(-1)}};
    for (const auto &c : clocks)
        EXPECT_EQ(records::DueInDate(QDateTime(today, c.now)), c.dueIn) << c.now.toString().toStdString();
}

TEST_F(NightAudit, TheLoadShowsTheLastCloseTheDueCountsTheColoursAndTheTotals)
{
    standIn<ExtendStandIn>(names::Extend);
    // The close was in the evening of the 14th, so 15 March is the due-out date. S101 is due, S102
    // stays on, and S103 has neither a rate nor a daily charge; each of the three gets a colour of
    // its own.
    stay("S101", "101", 15, "1000000.50");
    stay("S102", "102", 17, "1500001.00");
    stay("S103", "103", 17, "0", false);
    tutuphari *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Night Audit "));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("21:15:00"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->Label12->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->label13->text(), QStringLiteral("14:00:00"));
    EXPECT_EQ(w->txtnobill->text(), QStringLiteral("BL0324070001"));
    EXPECT_EQ(testsupport::column(w->FlexGrid, Col::nokamar), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(w->FlexGrid->text(0, Col::harian), QStringLiteral("1,000,000.50"));
    EXPECT_EQ(w->FlexGrid->text(0, Col::totaltagihan), QStringLiteral("100.00"));
    // Samples from the first painted column to the last show that the colour covers the row and
    // not just single cells.
    for (int c : {1, 5, Col::totaltagihan, w->FlexGrid->columnCount() - 1}) {
        EXPECT_EQ(testsupport::backColor(w->FlexGrid, 0, c), colour(8421631)) << c;
        EXPECT_EQ(testsupport::backColor(w->FlexGrid, 1, c), colour(16777215)) << c;
        EXPECT_EQ(testsupport::backColor(w->FlexGrid, 2, c), colour(16761053)) << c;
    }
    EXPECT_FALSE(testsupport::backColor(w->FlexGrid, 0, 0).isValid()) << "column 0 is never painted";
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("300.00"));
    // 1,000,000.50 + 1,500,001.00 = 2,500,001.50, rounded to 2,500,002. Rounding each rate first
    // would give 1,000,000 + 1,500,001 = 2,500,001, so the sum is what gets rounded.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2,500,002.00"));
    EXPECT_TRUE(w->Command10->isEnabled());
    EXPECT_EQ(testsupport::heading(w->FlexGrid, Col::harian), QStringLiteral("Daily Rate"));
    // The columns not named in the loop are expected to have width 0; the others are given in
    // twips.
    QList<int> widths(25, 0);
    for (auto [c, twips] : {std::pair{1, 1660}, {3, 3800}, {5, 1000}, {6, 1000}, {7, 1400}, {8, 1700}, {9, 1700}})
        widths[c] = twips;
    testsupport::expectWidths(w->FlexGrid, widths);
    EXPECT_TRUE(messages.shown.empty());

    // A close in the morning makes the close date itself the due-out date.
    reopen();
    close("2024-03-14", "09:00:00");
    w = open();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));
    // Extend is still registered, so it is the due count of 0 that disables the button.
    EXPECT_FALSE(w->Command10->isEnabled());
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 0, 1), colour(16777215));
}

TEST_F(NightAudit, OneStayIsCountedPaintedAndTotalledAndNoStayLeavesNoughts)
{
    stay("S201", "201", 15, "2500000.50");
    tutuphari *w = open();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
    // A tie goes to the even number: 2,500,000.50 becomes 2,500,000, where rounding halves up
    // would give 2,500,001.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2,500,000.00"));
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 0, 1), colour(8421631));
    EXPECT_FALSE(w->Command10->isEnabled()) << "Extend is not part of the program";
    EXPECT_TRUE(w->Command9->isEnabled() == windows().isRegistered(names::TagihanRutin));

    reopen();
    exec(QStringLiteral("DELETE FROM tamu"));
    // Both target windows are registered now, so the disabled buttons below can only come from the
    // empty list.
    standIn<DailyRateStandIn>(names::TagihanRutin);
    standIn<ExtendStandIn>(names::Extend);
    w = open();
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->Command9->isEnabled());
    EXPECT_FALSE(w->Command10->isEnabled());

    // A stay arriving later does not enable Daily Rate again.
    stay("S202", "202", 15, "10");
    EXPECT_TRUE(windows().reload(tutuphari::Name));
    EXPECT_EQ(w->FlexGrid->rowCount(), 1);
    EXPECT_FALSE(w->Command9->isEnabled());
    // Extend, in contrast, follows the new due count on a reload: S202 leaves on 15 March and is
    // due.
    EXPECT_TRUE(w->Command10->isEnabled());
}

TEST_F(NightAudit, ArrivalsAreDueFromNoonOfTheirDayAndNoneDisablesCheckIn)
{
    standIn<QWidget>(names::daftarReservasi);
    reservation("R1", 15);
    tutuphari *w = open();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->Command5->isEnabled());

    reopen();
    // At 9:00 the due-in date is 14 March. R1 arrives a day later, and R2 and R3 are left out by
    // their Status, so the count drops to 0.
    reservation("R2", 14, "Cancel");
    reservation("R3", 10, "Deleted");
    at(9, 0);
    w = open();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->Command5->isEnabled());

    reopen();
    reservation("R4", 14);
    // Already checked in, so it is not counted although its arrival date has passed; only R4
    // remains.
    testsupport::insertReservation(db(), {.norsv = "R5", .tanggal_CI = "2024-03-01", .Status = "Confirm",
                                          .Status_CI = "Y"});
    w = open();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));

    // Check In shows the reservation list and closes the night audit.
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(names::daftarReservasi));
    EXPECT_FALSE(windows().isOpen(tutuphari::Name));
}

TEST_F(NightAudit, ExtendChecksTheListTheRightAndTheChoiceAndHandsTheChosenStay)
{
    standIn<ExtendStandIn>(names::Extend);
    tutuphari *w = open();
    // Called directly because the button is disabled while no stay is due, and a click on it would
    // never reach the check.
    w->extendStay();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" tidak ada data.... "));

    reopen();
    stay("S101", "101", 15, "10");
    stay("S102", "102", 15, "10");
    w = open();
    messages.clear();
    // Two stays are listed but no row was clicked: loading the list does not choose a guest.
    w->extendStay();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoGuestChosen);

    reopen();
    // A row is clicked below before the call, so the missing right is the only thing left that can
    // refuse it.
    withoutRight(40);
    w = open();
    testsupport::activate(w);
    testsupport::clickRow(w->FlexGrid, 1);
    messages.clear();
    w->extendStay();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoRight);

    reopen();
    testsupport::logIn(QStringLiteral("Auditor"), QStringLiteral("07"));
    w = open();
    testsupport::activate(w);
    testsupport::clickRow(w->FlexGrid, 1);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("TG-S102"));
    // The click also records the room in the login state, outside this window.
    EXPECT_EQ(core::LoginState::instance().lastGuestRoom(), QStringLiteral("102"));
    // A new stay before 102 moves it down a row; the reload highlights it.
    stay("S100", "100", 15, "10");
    EXPECT_TRUE(windows().reload(tutuphari::Name));
    // The choice follows the stay and not the row number: with rooms 100, 101 and 102 listed, S102
    // has moved from row 1 to row 2.
    EXPECT_EQ(w->FlexGrid->currentRow(), 2);
    messages.clear();
    QTest::mouseClick(w->Command10, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    auto *extend = windows().find<ExtendStandIn>(names::Extend);
    ASSERT_TRUE(extend);
    EXPECT_EQ(extend->stays, QStringList{QStringLiteral("S102")});

    // Checked out or gone since the list was read: refused, nothing opened.
    for (auto [sql, text] : {std::pair{"UPDATE tamu SET status = 'CO' WHERE notamu = 'S102'",
                                       " Maaf Tamu sudah Check Out ... "},
                             std::pair{"DELETE FROM tamu WHERE notamu = 'S102'", " Extend tidak berhasil..."}}) {
        // The list is not reloaded here, so the refusal must come from reading the stay again at
        // the click. A stay that is checked out and one that is gone get different messages.
        exec(QString::fromLatin1(sql));
        messages.clear();
        w->Command10->click();
        ASSERT_EQ(messages.shown.size(), 1u) << sql;
        EXPECT_EQ(messages.last().text, QString::fromLatin1(text));
        EXPECT_EQ(extend->stays, QStringList{QStringLiteral("S102")});
    }
    // Puts the row back, so that the next step can check it out and see the choice dropped by a
    // reload and not by the missing row.
    stay("S102", "102", 15, "10");

    // A stay that left the list drops the choice.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = 'S102'"));
    EXPECT_TRUE(windows().reload(tutuphari::Name));
    EXPECT_EQ(w->Text9->text(), QStringLiteral("-"));
    EXPECT_EQ(w->chosenStay(), QString());
}

TEST_F(NightAudit, DailyRateChecksTheRightFirstDefaultsTheChargeToAndHandsTheStoredStay)
{
    standIn<DailyRateStandIn>(names::TagihanRutin);
    exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, \"Group\") VALUES ('DLX', 'Deluxe', 'Superior')"));
    testsupport::insertRoom(db(), {.nomor = "305", .tipe = "DLX"});
    stay("S305", "305", 17, "750000");
    stay("S306", "306", 17, "500000", true, "TG-S305");
    // stay() sets only the folio in tagihke; the room and guest that go with it are added here to
    // make S306 fully charged to S305.
    exec(QStringLiteral("UPDATE tamu SET tagihkekam = '305', tagihtamu = 'S305' WHERE notamu = 'S306'"));

    withoutRight(41);
    tutuphari *w = open();
    // Neither the right nor a chosen guest is there, and the message names the right: that check
    // comes first.
    w->OpenDailyRateWindow();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoDailyRateRight);
    testsupport::logIn(QStringLiteral("Auditor"), QStringLiteral("07"));
    messages.clear();
    w->OpenDailyRateWindow();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoGuestChosen);

    testsupport::activate(w);
    messages.clear();
    testsupport::clickRow(w->FlexGrid, 0);
    testsupport::doubleClickRow(w->FlexGrid, 0);
    EXPECT_TRUE(messages.shown.empty());
    const auto stored = records::findStay(db(), QStringLiteral("S305"));
    // S305 was stored with an empty tagihke. Opening Daily Rate filled in the stay's own folio and
    // room and saved them, so the database is read again here instead of looking at the window.
    EXPECT_EQ(stored->tagihke, QStringLiteral("TG-S305"));
    EXPECT_EQ(stored->tagihkekam, QStringLiteral("305"));
    auto *daily = windows().find<DailyRateStandIn>(names::TagihanRutin);
    ASSERT_TRUE(daily);
    ASSERT_EQ(daily->got.size(), 1);
    const handoffs::TagihanRutinSetup &s = daily->got.first();
    EXPECT_EQ(s.of, handoffs::TagihanRutinSetup::Of::Stay);
    EXPECT_EQ(s.number, QStringLiteral("S305"));
    EXPECT_FALSE(s.entry);

    // A stay charged to another folio keeps it.
    testsupport::clickRow(w->FlexGrid, 1);
    QTest::mouseClick(w->Command9, Qt::LeftButton);
    ASSERT_EQ(daily->got.size(), 2);
    EXPECT_EQ(daily->got.last().number, QStringLiteral("S306"));
    EXPECT_EQ(records::findStay(db(), QStringLiteral("S306"))->tagihke, QStringLiteral("TG-S305"));

    // A stay checked out since the click drops the choice.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = 'S306'"));
    messages.clear();
    // Unlike Extend, which reports the check-out, this path clears the choice and then answers as
    // if no guest had been picked.
    w->OpenDailyRateWindow();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoGuestChosen);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("-"));
    EXPECT_EQ(daily->got.size(), 2);
}

TEST_F(NightAudit, OpenersFollowTheRegistryAndBackupChecksItsRight)
{
    // A due stay is present, so Extend is not disabled for want of one; the missing registrations
    // are what disable these buttons. Command1 is enabled even so.
    stay("S101", "101", 15, "10");
    tutuphari *w = open();
    for (QPushButton *b : {w->Command5, w->Command10, w->Command9, w->Command7, w->Command20, w->Command6, w->command30})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->Command1->isEnabled());

    reopen();
    standIn<BackupStandIn>(names::Optimasi2);
    standIn<QWidget>(names::statistik);
    withoutRight(3);
    w = open();
    // A missing right does not disable the button; it is checked at the click, which then shows
    // the message and opens nothing.
    ASSERT_TRUE(w->Command20->isEnabled());
    QTest::mouseClick(w->Command20, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoRight);
    EXPECT_FALSE(windows().isOpen(names::Optimasi2));

    testsupport::logIn(QStringLiteral("Auditor"), QStringLiteral("07"));
    // The same open window accepts the new login without a reload, because the right is read at
    // each click.
    QTest::mouseClick(w->Command20, Qt::LeftButton);
    auto *backup = windows().find<BackupStandIn>(names::Optimasi2);
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->simpanShown);
    QTest::mouseClick(w->Command7, Qt::LeftButton);
    EXPECT_TRUE(windows().isOpen(names::statistik));
}

} // namespace

// A posting saved in the hotel file whose accounting side waits: the night
// audit names it with its cause when it opens, and once the cause is gone
// finishes it and says so.
TEST_F(NightAudit, ThePostingsWhoseAccountingSideWaitsAreNamedWithTheirCause)
{
    core::AccountingDocument d{core::ReceivableDocument, QStringLiteral("EX0324070001"), QStringLiteral("TG01250001"),
                               QDate(2024, 3, 15), platform::Money::fromWhole(750000), {}};
    // Customer C009 does not exist in the accounting data, and that is what keeps this document
    // waiting. The warning below has to name exactly this cause.
    d.rows.setCustomerStatus(QStringLiteral("C009"), QStringLiteral("p"));
    d.rows.add(QStringLiteral("piutang"), {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan")},
               {d.nomor, QStringLiteral("C009")});
    // Only notes the document as pending in the hotel database; opening the window is what tries
    // to finish it.
    core::notePendingDocument(db(), d);
    ASSERT_TRUE(open());
    const QStringList said = messages.texts();
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(said.at(0).contains(QStringLiteral(
        "- Piutang EX0324070001 (folio TG01250001, tanggal 15/03/2024, sebesar 750,000.00)\n"
        "  Sebab: Pelanggan C009 tidak ada lagi di data akuntansi. Buat kembali pelanggan itu di data akuntansi.\n")))
        << qPrintable(said.at(0));

    {
        // The back-office file is opened over a connection of its own name, apart from the one the
        // fixture uses. The block matters: the QSqlDatabase handle must be gone before
        // removeDatabase(), or Qt warns that the connection is still in use.
        const QString name = QStringLiteral("night-audit-back-office");
        QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        a.setDatabaseName(file(QStringLiteral("bohotel.db")));
        ASSERT_TRUE(a.open());
        // Removes the cause by creating the missing customer, so the next opening can finish the
        // document and report it as information instead of a warning.
        platform::execSql(a, QStringLiteral("INSERT INTO pelanggan (kode, nama) VALUES ('C009', 'Baru')"));
        a.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("night-audit-back-office"));
    reopen();
    messages.clear();
    ASSERT_TRUE(open());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("- Piutang EX0324070001"))) << qPrintable(messages.last().text);
    reopen();
    messages.clear();
    ASSERT_TRUE(open());
    // The finished document is no longer pending, so a third opening has nothing to report.
    EXPECT_TRUE(messages.shown.empty());
}
