/*
 * Tests the activity log against the fixture's hotel database: appending rows, archiving the day's
 * rows and the exact wording of the entries. The tests write through the core functions, then read
 * LogActivity_temp and LogActivity back as joined text, so one string comparison covers all the
 * selected columns of a row. Times come from a fixed clock that moves only when a test advances
 * it. Failures are provoked with temporary SQLite triggers, and the tables are compared before and
 * after to show what a rollback restored.
 */
#include "core/activitylog.h"
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "support/fixture.h"

#include <QProgressBar>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>

namespace {

using namespace core::activity;
using core::ActivityEntry;
using testsupport::HotelTest;

// Both table readers sort by the table's own key, urut or id, and not by date and time. The
// comparisons therefore also check the order in which rows were written.
class ActivityLog : public HotelTest {
protected:
    // Every row of a log table as "tanggal|jam|user|modul|submodul|keterangan".
    QStringList rows(const QString &table, const QString &order)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text.
        // That suits the constant names passed by the two helpers below; it is not a way to pass
        // values.
        platform::Sql q(db(), QStringLiteral("SELECT tanggal, jam, \"user\", modul, submodul, keterangan FROM %1 "
                                             "ORDER BY %2").arg(table, order));
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            // The 6 matches the columns of the SELECT above. Changing one without the other shifts
            // or cuts the text that the tests expect.
            for (int c = 0; c < 6; ++c)
                cells << q.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList today() { return rows(QStringLiteral("LogActivity_temp"), QStringLiteral("urut")); }
    QStringList permanent() { return rows(QStringLiteral("LogActivity"), QStringLiteral("id")); }
    // ASSERT_TRUE returns only from this helper, so a statement that fails is reported but the
    // calling test runs on. A TEMP trigger exists only for the connection that made it, hence
    // db(). The same helper also runs the DROP.
    void createTrigger(const QString &sql)
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql));
    }
    // Five rows over midnight, in an order that their texts do not sort by.
    void appendFive()
    {
        // The rows are stamped 23:59:58, 23:59:59, 00:00:00, 00:00:01 and 00:00:02, so room 210 is
        // the first one on 16 March. Sorting by time alone would put the last three first, and
        // sorting by room would mix them too.
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 58)));
        for (const char *room : {"305", "101", "210", "102", "404"}) {
            core::AppendActivityLog(db(), actor(), roomBlocked(QStringLiteral("RV0324070001"), QLatin1String(room)));
            platform::Clock::advance(1);
        }
    }
};

TEST_F(ActivityLog, AppendWritesTheClockTheActorAndTheTexts)
{
    core::AppendActivityLog(db(), actor(),
                            {QStringLiteral("Reception"), QStringLiteral("Update Data"), QStringLiteral("x")});
    // The actor named, not the one logged in.
    const core::Actor auditor{QStringLiteral("12"), QStringLiteral("Night Auditor"), QString()};
    // 61 seconds change both the minute and the second: 10:00:00 becomes 10:01:01 in the second
    // row.
    platform::Clock::advance(61);
    core::AppendActivityLog(db(), auditor, stayUpdated(QStringLiteral("CI0324070003"), QStringLiteral("101")));
    EXPECT_EQ(today(), QStringList({
        QStringLiteral("2024-03-15|10:00:00|Tester|Reception|Update Data|x"),
        QStringLiteral("2024-03-15|10:01:01|Night Auditor|Reception|Update Data|No Tamu : CI0324070003 Kamar : 101"),
    }));
    // Appending to the day's table must not reach the permanent one before an archive.
    EXPECT_TRUE(permanent().isEmpty());

    core::AppendPermanentActivityLog(db(), auditor, allDailyChargesRecalculated());
    EXPECT_EQ(permanent(), QStringList({QStringLiteral(
        "2024-03-15|10:01:01|Night Auditor|Kasir|Hitung Ulang|Hitung Ulang Tag Rutin Semua")}));
    // The permanent append goes straight to LogActivity, so the day still holds just its two rows.
    EXPECT_EQ(today().size(), 2);
}

TEST_F(ActivityLog, ArchiveMovesTheRowsInOrderAndEmptiesTheDay)
{
    // This row takes an id before the archive runs, so the five moved rows must follow it: 1 + 5
    // gives the 6 expected below.
    core::AppendPermanentActivityLog(db(), actor(), allFoliosRecalculated()); // an older row
    appendFive();
    const QStringList written = today();

    QProgressBar bar;
    // Deliberately smaller than the five rows. QProgressBar ignores values above its maximum, so 4
    // and 5 can be seen only if the archive sets the range itself.
    bar.setMaximum(3);
    bar.hide();
    QList<int> shown;
    // Values set while the bar is still hidden are left out, so a reset before it is shown does
    // not count as progress.
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) { if (!bar.isHidden()) shown << v; });
    EXPECT_EQ(core::ArchiveActivityLog(&bar), 5);

    EXPECT_TRUE(today().isEmpty());
    const QStringList moved = permanent();
    ASSERT_EQ(moved.size(), 6);
    // mid(1) skips the older row. The rest must equal the day's rows in text and in order, which
    // also means the archive does not stamp them anew.
    EXPECT_EQ(moved.mid(1), written);
    // The rows written before and after midnight keep their own date and time.
    EXPECT_TRUE(moved.at(2).startsWith(QStringLiteral("2024-03-15|23:59:59|Tester|Reservasi|Block Kamar|")));
    // Index 0 is the older row, so index 3 is the third row of appendFive, the first after
    // midnight.
    EXPECT_TRUE(moved.at(3).startsWith(QStringLiteral("2024-03-16|00:00:00|")));
    // Ids rise in the order the rows were written.
    platform::Sql q(db(), QStringLiteral("SELECT id FROM LogActivity ORDER BY id"));
    q.exec();
    int previous = 0;
    while (q.next()) {
        EXPECT_GT(q.value(0).toInt(), previous);
        previous = q.value(0).toInt();
    }
    EXPECT_EQ(shown, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(bar.maximum(), 5);
    EXPECT_EQ(bar.value(), 5);
    EXPECT_TRUE(bar.isHidden());

    // A second archive finds nothing, changes nothing and leaves the bar alone.
    bar.setValue(2);
    // The return value is the number of rows moved. The bar was set to 2, unlike the 5 left by the
    // first run, so a reset or a refill would show.
    EXPECT_EQ(core::ArchiveActivityLog(&bar, true), 0);
    EXPECT_EQ(permanent(), moved);
    EXPECT_EQ(bar.value(), 2);
    EXPECT_TRUE(bar.isHidden());
}

TEST_F(ActivityLog, AFailedArchiveLeavesBothTablesAsTheyWere)
{
    core::AppendPermanentActivityLog(db(), actor(), allFoliosRecalculated());
    appendFive();
    const QStringList before = today();
    const QStringList permanentBefore = permanent();

    // The trigger counts the older row too: 1 + 3 copies reaches 4, so the third copy fails after
    // two were reported. The second trigger lets all five copies through and stops the delete.
    // RAISE(ABORT) undoes only the failing statement, so the earlier copies vanish only if the
    // archive rolls its transaction back.
    const struct { const char *where; int copied; QString trigger; } failures[] = {
        {"copying the third row", 2,
         QStringLiteral("CREATE TEMP TRIGGER stop AFTER INSERT ON LogActivity "
                        "WHEN (SELECT COUNT(*) FROM LogActivity) >= 4 BEGIN SELECT RAISE(ABORT, 'disk full'); END")},
        {"deleting", 5,
         QStringLiteral("CREATE TEMP TRIGGER stop BEFORE DELETE ON LogActivity_temp "
                        "BEGIN SELECT RAISE(ABORT, 'locked'); END")},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.where);
        createTrigger(f.trigger);
        int started = 0, finished = 0, copied = 0;
        core::ArchiveProgress progress;
        progress.started = [&](int) { ++started; };
        // The callback receives the running total, not a step, so keeping the last value gives the
        // number of rows copied before the failure.
        progress.advanced = [&](int n) { copied = n; };
        progress.finished = [&] { ++finished; };
        EXPECT_THROW(core::ArchiveActivityLog(progress), platform::DbError);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(finished, 1) << "the bar is hidden again after a failure";
        EXPECT_EQ(copied, f.copied);
        EXPECT_EQ(today(), before);
        EXPECT_EQ(permanent(), permanentBefore);
        // The trigger must go before the next round, which creates one with the same name, and
        // before the final archive, which has to succeed.
        createTrigger(QStringLiteral("DROP TRIGGER stop"));
    }
    // Mended, the same rows move as usual.
    EXPECT_EQ(core::ArchiveActivityLog(), 5);
    EXPECT_EQ(permanent().mid(1), before);
}

TEST_F(ActivityLog, AFailedArchiveDrawnOnABarTakesNoOtherWriteWithIt)
{
    appendFive();
    const QStringList before = today();
    // Failing at the delete lets the copying run first, so the bar has been through its progress
    // while the transaction was open.
    createTrigger(QStringLiteral("CREATE TEMP TRIGGER stop BEFORE DELETE ON LogActivity_temp "
                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    // A timer of some window that writes to the log whenever it gets the chance.
    int timerWrites = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // This writes on db(), the connection being archived. Run in the middle of the archive, it
        // would join that transaction and be lost in its rollback.
        core::AppendPermanentActivityLog(db(), actor(), allFoliosRecalculated());
        ++timerWrites;
    });
    // An interval of 0 fires as soon as timer events are processed, so any such pass inside the
    // archive would raise timerWrites.
    timer.start(0);
    QProgressBar bar;
    bar.show();
    EXPECT_THROW(core::ArchiveActivityLog(&bar, true), platform::DbError);
    EXPECT_EQ(timerWrites, 0) << "another handler ran inside the archive";
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(today(), before);
    timer.stop();
}

TEST_F(ActivityLog, ALogRowGoesOrStaysWithItsAction)
{
    {
        // Leaving the block without commit() rolls back, and the log row must go with it. This
        // holds only as long as the append does not commit by itself.
        platform::Transaction action(db());
        core::AppendActivityLog(db(), actor(), roomMoved(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("102")));
    }
    EXPECT_TRUE(today().isEmpty());
    platform::Transaction action(db());
    core::AppendActivityLog(db(), actor(), roomMoved(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("102")));
    action.commit();
    EXPECT_EQ(today().size(), 1);
}

TEST_F(ActivityLog, ARowWrittenOnAConnectionSitsInThatConnectionsTransaction)
{
    const QString other = QStringLiteral("activity-other");
    {
        // The inner block ends the life of this handle before removeDatabase is called; Qt warns
        // when a connection is removed while still in use.
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(db().databaseName());
        ASSERT_TRUE(second.open());
        const core::Actor clerk{QStringLiteral("31"), QStringLiteral("Front Desk"), QString(59, QLatin1Char('0'))};
        {
            // The transaction is on the second connection. Had the append used the hotel
            // connection instead of the one passed in, the row would survive this rollback.
            platform::Transaction action(second);
            core::AppendActivityLog(second, clerk, roomMoved(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("102")));
        }
        EXPECT_TRUE(today().isEmpty());
        platform::Transaction action(second);
        core::AppendActivityLog(second, clerk, roomMoved(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("102")));
        core::AppendPermanentActivityLog(second, clerk, allDailyChargesRecalculated());
        action.commit();
        second.close();
    }
    QSqlDatabase::removeDatabase(other);
    ASSERT_EQ(today().size(), 1);
    // Field 2, counted from 0, is the user column.
    EXPECT_EQ(today().constFirst().section(QLatin1Char('|'), 2, 2), QStringLiteral("Front Desk"));
    EXPECT_EQ(permanent().size(), 1);
}

TEST_F(ActivityLog, TheVocabularyKeepsItsExactWords)
{
    // One letter per argument makes a swap visible, since the order differs between functions:
    // roomBlocked takes the number first, checkOutCancelled the room.
    const QString r = QStringLiteral("R"), n = QStringLiteral("N"), a = QStringLiteral("A"), b = QStringLiteral("B");
    // The spaces at the start or end of some texts are part of the expected wording and must not
    // be trimmed. The flag of stayExtended changes only the submodul, from Extend to Early CO.
    const struct { ActivityEntry got; const char *modul, *submodul, *keterangan; } cases[] = {
        {roomBlocked(n, r), "Reservasi", "Block Kamar", "RSV No : N Block : R"},
        {roomUnblocked(n, r), "Reservasi", "Un Block Kamar", "Rsv No : N Un Block : R"},
        {reservationUpdated(n, a), "Reservasi", "Update Data", "Rsv No : N Nama : A"},
        {depositAppliedAtCheckIn(n, a), "Reservasi", "Advance Deposit", "Apply Deposit No: N Ke : A"},
        {depositChanged(DepositChange::New, n, a), "Reservasi", "Advance Deposit", "Adv Deposit baru No: N No Rsv: A"},
        {depositChanged(DepositChange::Edit, n, a), "Reservasi", "Advance Deposit", "Edit Deposit No: N No Rsv: A"},
        {depositChanged(DepositChange::Delete, n, a), "Reservasi", "Advance Deposit", "Hapus Deposit No: N No Rsv: A"},
        {stayUpdated(n, r), "Reception", "Update Data", "No Tamu : N Kamar : R"},
        {stayExtended(false, r, a, b), "Reception", "Extend", "Kamar : R Dari : A Ke : B"},
        {stayExtended(true, r, a, b), "Reception", "Early CO", "Kamar : R Dari : A Ke : B"},
        {earlyCheckOut(r, a, b), "Reception", "Early Check Out", "Kamar : R Dari : A Ke : B"},
        {roomMoved(n, a, b), "Reception", "Pindah Kamar", "No : N Kamar : A Ke : B"},
        {dailyChargesRouted(r, n), "Reception", "Pindah Tag Rutin", " Kamar : R ditagihkan ke N"},
        {folioRecalculated(n, a), "Kasir", "Hitung Ulang", "No Tagihan: N No Tamu : A "},
        {allFoliosRecalculated(), "Kasir", "Hitung Ulang", "Hitung Ulang Semua"},
        {allDailyChargesRecalculated(), "Kasir", "Hitung Ulang", "Hitung Ulang Tag Rutin Semua"},
        {splitBillPrinted(n, a), "Kasir", "Cetak Split Bill", "No Tagihan: N No Tamu : A "},
        {checkOutCancelled(r, n), "Kasir", "Cancel C/O", " Kamar : R No : N"},
        {depositAppliedToFolio(n, a), "Kasir", "Advance Deposit", "Apply Deposit No: N Ke : A"},
        {depositAppliedToNonStay(n), "Kasir", "Advance Deposit", "Apply Deposit No: N Tamu Non Stay "},
        {depositUnappliedFromNonStay(n), "Kasir", "Advance Deposit", "Undo Apply Deposit No: N Tamu Non Stay "},
        {nonStayFolioPrinted(n, a, b), "Kasir", "Cetak Tag Non Stay", "No : N Nama : A Ket : B"},
        {roomStatusChanged(r, true), "House Keeping", "Status Kamar", " Kamar : R Status OOO "},
        {roomStatusChanged(r, false), "House Keeping", "Status Kamar", " Kamar : R Status ENR "},
        {keyCard(KeyAction::Write, n, r, a, b), "Kunci", "Tulis Data", "Kartu : N Kamar : R Dari : A s/d : B"},
        {keyCard(KeyAction::Erase, n, r, a, b), "Kunci", "Hapus Data", "Kartu : N Kamar : R Dari : A s/d : B"},
        {keyCard(KeyAction::DayUse, n, r, a, b), "Kunci", "Day Use", "Kartu : N Kamar : R Dari : A s/d : B"},
        {keyCard(KeyAction::CheckOut, n, r, a, b), "Kunci", "Check Out", "Kartu : N Kamar : R Dari : A s/d : B"},
        {keyCardErased(n), "Kunci", "Hapus Data", "Kartu : N"},
        {lockKey(KeyAction::Write, r, a, b), "Kunci", "Tulis Data", "Kamar : R Dari : A s/d : B"},
        {lockDayUse(r, a), "Kunci", "Day Use", "Kamar : R C/O : A"},
        // An empty box leaves every label standing.
        {reservationUpdated(QString(), QString()), "Reservasi", "Update Data", "Rsv No :  Nama : "},
    };
    for (const auto &c : cases) {
        // Names the failing case by its text. Some cases share one, such as the four keyCard rows,
        // so the submodul in the failure message tells them apart.
        SCOPED_TRACE(c.keterangan);
        EXPECT_EQ(c.got.modul, QLatin1String(c.modul));
        EXPECT_EQ(c.got.submodul, QLatin1String(c.submodul));
        EXPECT_EQ(c.got.keterangan, QLatin1String(c.keterangan));
    }
}

} // namespace
