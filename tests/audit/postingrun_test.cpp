// The posting run: the whole night audit on a real hotel file, started from
// the night-audit window's "Posting", committed whole or not at all.
#include "audit/postingrun.h"

#include "audit/auditdb.h"
#include "audit/registration.h"
#include "audit/tutuphari.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/rows.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <limits>

using audit::tutuphari;
using audittest::exec;
using audittest::scalar;
using audittest::snapshot;
using audittest::whole;
using platform::Money;
using platform::windows;

namespace {

// The user number is the run's argument, is stored as the kasir of the posted lines and forms part
// of the numbers they get: BL0324070042 is BL, month 03, year 24, user 07 and counter 0042.
const QString User = QStringLiteral("07");
// The folio of the stay in room 101. It also receives the charges of room 102, whose own folio is
// FolioB, so both rooms' postings are looked for here.
const QString FolioA = QStringLiteral("TG0324070001");
const QString FolioB = QStringLiteral("TG0324070002");
const QString FolioD = QStringLiteral("TG0324070003");
// The texts are compared character for character, so their leading spaces and trailing dots count.
const QString Done = QStringLiteral("Proses EOD selesai..");
const QString Failed = QStringLiteral("Proses tidak berhasil ...!");
const QString Confirm = QStringLiteral(" Anda yakin ingin posting tutup hari?");

// The tables compared before and after a run that must write nothing. A table the run writes but
// this list leaves out would escape those comparisons, so the list has to grow with the run.
const QStringList EveryTable = {
    QStringLiteral("tagihan"),       QStringLiteral("tagihanharian"),    QStringLiteral("tamu"),
    QStringLiteral("reservasi"),     QStringLiteral("kamar"),            QStringLiteral("pos"),
    QStringLiteral("segmen"),        QStringLiteral("travel"),           QStringLiteral("statusbulanan"),
    QStringLiteral("posting"),       QStringLiteral("hitung"),           QStringLiteral("LogActivity"),
    QStringLiteral("LogActivity_temp"), QStringLiteral("reservasihis"), QStringLiteral("tamuhis"),
    QStringLiteral("tagihanhis"),    QStringLiteral("tagihanharianhis")};

// Stops the platform clock at a moment in March 2024. Close dates, close times and the jam of
// posted lines then have exact values to compare, and a test crosses midnight by calling this
// again.
void at(int day, int hour, int minute)
{
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, day), QTime(hour, minute)));
}

// A small hotel as it stands on the evening of 15 March 2024, last closed on the 14th. Stays A and
// B are in house and B's charges go to A's folio; D has checked out but is still in the live
// tables. The tests either press the button through open() and post(), or call
// audit::RunNightAudit directly. Expected figures in the tests are sums over the rows seeded here,
// so changing an amount in SetUp changes them too.
class PostingRun : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the steps below need its database.
        HotelTest::SetUp();
        audit::registerAuditWindows(windows());
        core::CreateUserCounters(db(), User);
        // Starting at 41 makes the numbers predictable: the night's two numbered lines take 42 and
        // 43. A run that is rolled back must leave 41.
        exec(db(), QStringLiteral("UPDATE hitung SET bl = 41 WHERE user_id = ?"), {User});
        at(15, 23, 30);
        // The previous close is one day earlier in the same month, so by default only the day
        // figures restart.
        close("2024-03-14", "23:40:00");

        // One room for each case of the room step: 101 and 102 have in-house stays, 103 belongs to
        // the stay that left, and 104 and 105 have no stay and must keep their status.
        for (auto [nomor, status] : {std::pair{"101", "OC"}, {"102", "OC"}, {"103", "VD"}, {"104", "VC"},
                                     {"105", "OOO"}})
            testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(nomor), .Status = QString::fromLatin1(status)});

        for (const char *kode : {"RM", "BF"})
            testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(kode),
                                                  .keterangan = QString::fromLatin1(kode), .paket = "S"});
        // PK is the package's own code, with paket P, while RM and BF are ordinary codes that also
        // serve as its components. Revenue is expected on the components and none on PK.
        testsupport::insertPostingCode(db(), {.kode = "PK", .keterangan = "Package", .paket = "P"});
        // The day figures hold leftovers on purpose. After the roll today must be 700000 and not
        // 1700000, and the 7 and 8 in the tax and service columns must vanish, while mtd and ytd
        // grow from the values given here.
        exec(db(), QStringLiteral("UPDATE pos SET today = ?, mtd = ?, ytd = ?, taxtoday = ?, sertoday = ? "
                                  "WHERE kode = 'RM'"),
             {whole(1000000).toSql(), whole(10000000).toSql(), whole(50000000).toSql(), whole(7).toSql(),
              whole(8).toSql()});
        // The counts differ from one another (3 today, 5 this month, 20 this year), so a mix-up
        // between the columns shows in the result. The 3 and the 111 must be dropped, the others
        // carried on.
        exec(db(), QStringLiteral("INSERT INTO segmen (kode, nama, tampil, today, mtd, nmtd, ytd, nytd, ntoday) "
                                  "VALUES ('CORP', 'Corporate', 'Y', ?, ?, 5, ?, 20, 3)"),
             {whole(111).toSql(), whole(2000000).toSql(), whole(9000000).toSql()});
        testsupport::insertPartner(db(), {.kode = "TRV01", .nama = "Travel", .tampil = "Y", .today = whole(111).toSql(),
                                          .mtd = whole(2000000).toSql(), .ytd = whole(9000000).toSql(), .ntoday = 3,
                                          .nmtd = 5, .nytd = 20});

        // A pays for itself and starts with a balance of 500000, so its first charge of 605000
        // must give a running balance of 1105000.
        stay("101", "CI0324070001", FolioA, "CI", "CORP", 2, 500000, 605000, FolioA, "CI0324070001");
        // B has its own folio but tagihke and tagihtamu point to A. Its segment is the dash, for
        // which no figure is expected and no missing code is reported.
        stay("102", "CI0324070002", FolioB, "CI", "-", 1, 0, 300000, FolioA, "CI0324070001");
        // D has already checked out. Its departure date is the 15th, yet it must not count as a
        // guest still due out, and its daily charge must not be posted.
        stay("103", "CI0324070003", FolioD, "CO", "CORP", 1, 0, 0, FolioD, "CI0324070003");

        daily(FolioA, "CI0324070001", "RT0324070001", "RM", 500000, 55000, 50000, {}, {}, "CI");
        // One package as three rows: the PK row holds the price of 300000 and PACK as its paket,
        // and the two PACK rows below point back to RT0324070002 and split the price into 200000
        // for RM and 100000 for BF.
        daily(FolioB, "CI0324070002", "RT0324070002", "PK", 300000, 0, 0, "PACK", {}, "CI");
        daily(FolioB, "CI0324070002", "PACK", "RM", 200000, 0, 0, "RT0324070002", "PK", "CI");
        daily(FolioB, "CI0324070002", "PACK", "BF", 100000, 0, 0, "RT0324070002", "PK", "CI");
        // A charge of the departed stay, with status CO: the run moves it to history, and its
        // 400000 must appear in no revenue figure.
        daily(FolioD, "CI0324070003", "RT0324070003", "RM", 400000, 0, 0, {}, {}, "CO");

        // The two lines of D separate moving from stamping: this one has Import Y and goes to
        // history, while the next has Import N and must stay in tagihan and receive the night's
        // close date.
        line(FolioD, "CI0324070003", "BL0324070010", "Y", "Y", "Y");
        line(FolioD, "CI0324070003", "BL0324070011", "N", "N", "Y");

        // Checked in, cancelled and still to come: the first two leave for history and the third
        // stays. The cancelled one arrives on the 15th, so it also shows that a cancelled
        // reservation does not hold up the run as a guest due in.
        reservation("RV0324070001", "Confirm", "Y", 14);
        reservation("RV0324070002", "Cancel", "N", 15);
        reservation("RV0324070003", "Confirmed", "N", 18);

        // The three entries differ in keterangan, so both their number and their order can be
        // checked after the move to LogActivity.
        for (int i = 1; i <= 3; ++i)
            exec(db(), QStringLiteral("INSERT INTO LogActivity_temp (tanggal, jam, \"user\", modul, submodul, "
                                      "keterangan) VALUES ('2024-03-15', '10:00:00', 'Tester', 'Kasir', 'X', ?)"),
                 {QString::number(i)});
    }

    // Sets the date and time of the last close. It updates the CL row and inserts none, so that
    // row must already exist.
    void close(const char *date, const char *time)
    {
        exec(db(), QStringLiteral("UPDATE posting SET tanggal = ?, jam = ? WHERE kode = 'CL'"),
             {QString::fromLatin1(date), QString::fromLatin1(time)});
    }
    // Inserts a stay whose departure depends on its status: the 15th for CO, the 17th otherwise.
    // In-house guests are therefore not due out on the 15th or the 16th, which lets the run after
    // midnight pass the same guard. The balance and the daily amount are given in whole currency
    // units.
    void stay(const char *room, const char *notamu, const QString &folio, const char *status, const char *segmen,
              int pax, qint64 balance, qint64 harian, const QString &tagihke, const char *tagihtamu)
    {
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(room), .notamu = QString::fromLatin1(notamu),
                                       .nama = "Guest", .status = QString::fromLatin1(status),
                                       .tanggal_CI = "2024-03-12",
                                       .Tanggal_CO = QString::fromLatin1(QByteArray(status) == "CO" ? "2024-03-15" : "2024-03-17"),
                                       .notagihan = folio, .harian = whole(harian).toSql(),
                                       .totaltagihan = whole(balance).toSql(), .pax = pax, .idtravel = "TRV01",
                                       .segmen = QString::fromLatin1(segmen), .tagihke = tagihke,
                                       .tagihkekam = QString::fromLatin1(room),
                                       .tagihtamu = QString::fromLatin1(tagihtamu)});
    }
    // Inserts one daily charge. TOTAL is derived here, so it always agrees with its parts: 500000
    // + 55000 + 50000 gives 605000. An unset kodePak is stored as a dash, the mark of a row that
    // is no package component.
    void daily(const QString &folio, const char *notamu, const char *nobill, const char *dept, qint64 jumlah,
               qint64 tax, qint64 service, const QVariant &paket, const QVariant &kodePak, const char *status)
    {
        testsupport::insertDailyCharge(db(), {.notagihan = folio, .NoBill = QString::fromLatin1(nobill),
                                              .notamu = QString::fromLatin1(notamu), .dept = QString::fromLatin1(dept),
                                              .jumlah = whole(jumlah).toSql(), .tax = whole(tax).toSql(),
                                              .service = whole(service).toSql(),
                                              .TOTAL = whole(jumlah + tax + service).toSql(), .keterangan = "Room",
                                              .kasir = "FO", .Status = QString::fromLatin1(status), .paket = paket,
                                              .qty = 1,
                                              .KodePak = kodePak.isValid() ? kodePak : QVariant(QStringLiteral("-"))});
    }
    // Inserts one folio line of the 14th for 400000. The three flags follow in the order import,
    // eod, co; tanggaleod is filled only when eod is Y, so a line not yet closed starts without a
    // close date.
    void line(const QString &folio, const char *notamu, const char *nobill, const char *import, const char *eod,
              const char *co)
    {
        testsupport::insertFolioLine(db(), {.tanggal = "2024-03-14", .nobill = QString::fromLatin1(nobill),
                                            .notagihan = folio, .notamu = QString::fromLatin1(notamu), .dept = "RM",
                                            .keterangan = "Room", .jumlah = whole(400000).toSql(),
                                            .TOTAL = whole(400000).toSql(), .Import = QString::fromLatin1(import),
                                            .eod = QString::fromLatin1(eod),
                                            .tanggaleod = QByteArray(eod) == "Y" ? QVariant(QStringLiteral("2024-03-14")) : QVariant(),
                                            .co = QString::fromLatin1(co)});
    }
    // Inserts a reservation of two nights arriving on the given day of March 2024. The day must be
    // 29 at most, or the departure date would not exist.
    void reservation(const char *norsv, const char *status, const char *statusCI, int arrives)
    {
        testsupport::insertReservation(db(), {.norsv = QString::fromLatin1(norsv), .nama = "Guest",
                                              .tanggal_CI = platform::sqlDate(QDate(2024, 3, arrives)),
                                              .Tanggal_CO = platform::sqlDate(QDate(2024, 3, arrives + 2)),
                                              .Status = QString::fromLatin1(status),
                                              .Status_CI = QString::fromLatin1(statusCI)});
    }

    tutuphari *open() { return testsupport::open<tutuphari>(); }

    // "Posting" clicked with the confirmation answered.
    void post(tutuphari *w, bool yes = true)
    {
        // A click on a disabled button does nothing in Qt, so the button is enabled first whatever
        // state the window left it in.
        w->command30->setEnabled(true);
        // The answer has to be set before the click, because the question is asked and answered
        // while mouseClick is still running. After a successful run the window is closed, so
        // callers do not touch the pointer again.
        if (yes)
            messages.answerYes();
        else
            messages.answerNo();
        QTest::mouseClick(w->command30, Qt::LeftButton);
    }

    // Reads one amount back as Money, so that it compares exactly with whole() and not through a
    // floating-point value.
    Money money(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return Money::fromSql(scalar(db(), sql, values));
    }
    QString text(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return scalar(db(), sql, values).toString();
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        const platform::Rows rows = platform::queryRows(db(), sql);
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, 0).toString();
        return out;
    }
    // Joins the chosen columns of one code's row with slashes, so a single comparison covers them
    // all and a failure prints them together. A code without a row gives an empty string. Table
    // and column names go straight into the SQL text and must be literals; the code itself is
    // bound.
    QString figures(const char *table, const char *kode, const char *columns)
    {
        const platform::Rows rows = platform::queryRows(
            db(), QStringLiteral("SELECT %1 FROM %2 WHERE kode = ?").arg(QString::fromLatin1(columns),
                                                                         QString::fromLatin1(table)),
            {QString::fromLatin1(kode)});
        QStringList out;
        for (const QVariant &v : rows.data.value(0))
            out << v.toString();
        return out.join(QLatin1Char('/'));
    }
    // The stored form of a whole amount as text, to match what figures() and the raw column reads
    // return.
    static QString units(qint64 n) { return whole(n).toSql().toString(); }
};

TEST_F(PostingRun, TheWholeNightIsClosedInOneRunAndTheWindowCloses)
{
    // The cache size is a setting of the connection and not part of the data, so a rollback or
    // commit would not restore it; it has to be compared separately.
    const int cacheSize = scalar(db(), QStringLiteral("PRAGMA cache_size")).toInt();
    tutuphari *w = open();
    ASSERT_TRUE(w);
    post(w);

    ASSERT_EQ(messages.texts(), (QStringList{Confirm, Done}));
    EXPECT_EQ(scalar(db(), QStringLiteral("PRAGMA cache_size")).toInt(), cacheSize); // the night's cache given back
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Konfirmasi"));
    EXPECT_FALSE(windows().isOpen(tutuphari::Name));

    // The posted lines: A's room charge, B's package with its components,
    // all on A's folio, numbered from the user's counter.
    const platform::Rows lines = platform::queryRows(
        db(), QStringLiteral("SELECT nobill, dept, notagihan, paket, saldo, tanggal, eod, tanggaleod, kasir, jam "
                             "FROM tagihan WHERE notagihan = ? ORDER BY ID"),
        {FolioA});
    // The loop below reads four rows, so the test stops here if there are fewer.
    ASSERT_EQ(lines.count(), 4);
    // In order of insertion the components precede their package line, although they already carry
    // its number 0043. They have a balance of 0, and only the package line moves the running
    // balance: 500000 + 605000 = 1105000, then + 300000 = 1405000.
    const QStringList expected[] = {
        {"BL0324070042", "RM", FolioA, "", units(1105000)},
        {"PACK", "RM", FolioA, "BL0324070043", units(0)},
        {"PACK", "BF", FolioA, "BL0324070043", units(0)},
        {"BL0324070043", "PK", FolioA, "PACK", units(1405000)},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(lines.value(r, c).toString(), expected[r][c]) << r << "," << c;
        EXPECT_EQ(lines.value(r, 5).toString(), QStringLiteral("2024-03-15"));
        EXPECT_EQ(lines.value(r, 6).toString(), QStringLiteral("Y"));
        EXPECT_EQ(lines.value(r, 7).toString(), QStringLiteral("2024-03-15"));
        EXPECT_EQ(lines.value(r, 8).toString(), User);
        EXPECT_EQ(lines.value(r, 9).toString(), QStringLiteral("23:30:00"));
    }
    EXPECT_EQ(money(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"), {FolioA}), whole(1405000));
    // B's own balance stays at 0 because its charge went to A.
    EXPECT_EQ(money(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"), {FolioB}), whole(0));
    // Two numbers were drawn, for the room charge and for the package. The component lines use
    // PACK as their number and draw none.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT bl FROM hitung WHERE user_id = ?"), {User}).toInt(), 43);

    // Revenue figures after the roll (same month: only the day restarts).
    EXPECT_EQ(figures("pos", "RM", "today, mtd, ytd, taxtoday, sertoday"),
              (QStringList{units(700000), units(10700000), units(50700000), units(55000), units(50000)}.join('/')));
    EXPECT_EQ(figures("pos", "BF", "today"), units(100000));
    // The package's own code stays at zero: its 300000 is already counted as 200000 on RM and
    // 100000 on BF, and posting it here as well would count it twice.
    EXPECT_EQ(figures("pos", "PK", "today"), units(0));
    // The segment holds A alone, since B has the dash. The count rises by one for the stay, not by
    // its two guests: 5 becomes 6 and 20 becomes 21.
    EXPECT_EQ(figures("segmen", "CORP", "today, mtd, ytd, ntoday, nmtd, nytd"),
              (QStringList{units(500000), units(2500000), units(9500000), "1", "6", "21"}.join('/')));
    // Both stays belong to the partner, so it gets 500000 + 300000. B's package with its two
    // components counts as one, which makes the day's count 2 and not 4.
    EXPECT_EQ(figures("travel", "TRV01", "today, mtd, ytd, ntoday, nmtd, nytd"),
              (QStringList{units(800000), units(2800000), units(9800000), "2", "7", "22"}.join('/')));

    // The statistics, counted before the night's changes.
    const std::pair<const char *, double> stats[] = {{"03", 5}, {"04", 1}, {"05", 0}, {"06", 4},  {"07", 2},
                                                      {"08", 2}, {"09", 2}, {"11", 40}, {"13", 2}, {"14", 1},
                                                      {"16", 905000}, {"17", 3}};
    for (auto [kode, value] : stats)
        EXPECT_DOUBLE_EQ(scalar(db(), QStringLiteral("SELECT tdact FROM statusbulanan WHERE kode = ?"),
                                {QString::fromLatin1(kode)})
                             .toDouble(),
                         value)
            << kode;

    // History: A's reservation, the cancelled one, D, its daily row and
    // its exported line; its other line stays, stamped.
    EXPECT_EQ(column(QStringLiteral("SELECT norsv FROM reservasihis ORDER BY norsv")),
              (QStringList{"RV0324070001", "RV0324070002"}));
    EXPECT_EQ(column(QStringLiteral("SELECT norsv FROM reservasi")), QStringList{"RV0324070003"});
    EXPECT_EQ(column(QStringLiteral("SELECT notamu FROM tamuhis")), QStringList{"CI0324070003"});
    EXPECT_EQ(column(QStringLiteral("SELECT notamu FROM tamu ORDER BY id")),
              (QStringList{"CI0324070001", "CI0324070002"}));
    EXPECT_EQ(column(QStringLiteral("SELECT notagihan FROM tagihanharianhis")), QStringList{FolioD});
    EXPECT_EQ(column(QStringLiteral("SELECT nobill FROM tagihanhis")), QStringList{"BL0324070010"});
    EXPECT_EQ(column(QStringLiteral("SELECT nobill || ' ' || eod || ' ' || tanggaleod FROM tagihan WHERE notagihan = '"
                                    "TG0324070003'")),
              QStringList{"BL0324070011 Y 2024-03-15"});
    // No line left in the live table may lack the close stamp, whether it was posted tonight or
    // was there before.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE eod <> 'Y' OR tanggaleod IS NULL")).toInt(),
              0);

    EXPECT_EQ(column(QStringLiteral("SELECT nomor || ' ' || Status FROM kamar ORDER BY nomor")),
              (QStringList{"101 OD", "102 OD", "103 VD", "104 VC", "105 OOO"}));
    // The ids in LogActivity must follow the order of the entries in the temporary table.
    EXPECT_EQ(column(QStringLiteral("SELECT keterangan FROM LogActivity ORDER BY id")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT tanggal || ' ' || jam FROM posting WHERE kode = 'CL'")),
              QStringList{"2024-03-15 23:30:00"});

    // Reopened the same day, the run is refused after "Yes", writing nothing.
    messages.clear();
    // Taken after the successful run, so the comparison shows that the second attempt adds nothing
    // to the closed day.
    const QStringList before = snapshot(db(), EveryTable);
    w = open();
    EXPECT_EQ(w->Text2->text(), QStringLiteral("15/03/2024"));
    post(w);
    EXPECT_EQ(messages.texts(),
              (QStringList{Confirm, QStringLiteral(" Tanggal Posting sekarang sama dengan tanggal posting sebelumnya, "
                                                   "silahkan ganti tanggal terlebih dahulu...")}));
    EXPECT_EQ(snapshot(db(), EveryTable), before);
    EXPECT_TRUE(windows().isOpen(tutuphari::Name));
}

TEST_F(PostingRun, AFailurePartWayLeavesEveryTableAsItWas)
{
    // Each trigger breaks a different step, after earlier steps have already written. RAISE(ABORT)
    // gives an SQL error, but RAISE(IGNORE) skips the insert while the statement still succeeds;
    // the run must therefore notice by itself that the stay did not arrive, or it would be lost.
    const struct {
        const char *name;
        const char *trigger;
    } faults[] = {
        {"the rooms refuse the dirty status",
         "CREATE TRIGGER fault BEFORE UPDATE ON kamar BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"a stay never reaches history",
         "CREATE TRIGGER fault BEFORE INSERT ON tamuhis BEGIN SELECT RAISE(IGNORE); END"},
        {"the log cannot be emptied",
         "CREATE TRIGGER fault BEFORE DELETE ON LogActivity_temp BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    // The night's larger page cache is the run's alone, on failure too.
    const int cacheSize = scalar(db(), QStringLiteral("PRAGMA cache_size")).toInt();
    for (const auto &f : faults) {
        SCOPED_TRACE(f.name);
        // The trigger is created before the snapshot and dropped at the end of each turn, so one
        // fault is active at a time.
        exec(db(), QString::fromLatin1(f.trigger));
        const QStringList before = snapshot(db(), EveryTable);
        messages.clear();
        tutuphari *w = open();
        post(w);
        ASSERT_EQ(messages.texts(), (QStringList{Confirm, Failed}));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(snapshot(db(), EveryTable), before);
        // The document counter is rolled back with the rest, so a failed night uses up no numbers.
        EXPECT_EQ(scalar(db(), QStringLiteral("SELECT bl FROM hitung WHERE user_id = ?"), {User}).toInt(), 41);
        // The window is as it was: open, the buttons back, the progress hidden.
        EXPECT_TRUE(windows().isOpen(tutuphari::Name));
        EXPECT_TRUE(w->command30->isEnabled());
        EXPECT_TRUE(w->Command1->isEnabled());
        EXPECT_FALSE(w->Label5->isVisibleTo(w));
        EXPECT_FALSE(w->P1->isVisibleTo(w));
        // The last close shown is still the 14th, as the failed run did not move it.
        EXPECT_EQ(w->Text2->text(), QStringLiteral("14/03/2024"));
        EXPECT_EQ(scalar(db(), QStringLiteral("PRAGMA cache_size")).toInt(), cacheSize);
        exec(db(), QStringLiteral("DROP TRIGGER fault"));
        windows().close(tutuphari::Name);
    }
}

TEST_F(PostingRun, ABusyDatabaseIsSaidAsBusyWritesNothingAndTheRetryCloses)
{
    const QStringList before = snapshot(db(), EveryTable);
    // Shortens the wait for a locked database to 50 ms, so the run gives up quickly instead of
    // holding up the test.
    testsupport::setBusyWait(db(), 50);
    tutuphari *w = open();
    {
        // A second connection to the same file holds the write lock until this block ends. The
        // first click must fall inside the block, and the retry after it, when the lock is gone.
        testsupport::OtherWorkstation other(core::hotelDatabaseFile());
        ASSERT_TRUE(other.isOpen());
        other.holdWrite();
        post(w);
        // A locked database has its own message, distinct from the general failure text that the
        // trigger faults produce.
        ASSERT_EQ(messages.texts(), (QStringList{Confirm, platform::DatabaseFailedText}));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    }
    EXPECT_EQ(snapshot(db(), EveryTable), before);
    EXPECT_TRUE(windows().isOpen(tutuphari::Name));

    messages.clear();
    post(w);
    EXPECT_EQ(messages.texts(), (QStringList{Confirm, Done}));
    EXPECT_EQ(text(QStringLiteral("SELECT tanggal FROM posting WHERE kode = 'CL'")), QStringLiteral("2024-03-15"));
}

// Figures one posting away from the int64 range: the night fails as a
// whole, says why, and leaves every row as it was.
TEST_F(PostingRun, FiguresThatWouldPassTheRangeFailTheNightAndWriteNothing)
{
    // One figure at a time, each in a different table. The stored values repeat those of SetUp and
    // put the figure back after its turn, so that the next failure comes from the next table.
    const struct {
        const char *table, *column, *key;
        qint64 stored;
    } near[] = {{"pos", "ytd", "RM", 50000000}, {"travel", "mtd", "TRV01", 2000000}, {"segmen", "ytd", "CORP", 9000000}};
    for (const auto &n : near) {
        SCOPED_TRACE(n.table);
        const QString set = QStringLiteral("UPDATE %1 SET %2 = ? WHERE kode = ?")
                                .arg(QString::fromLatin1(n.table), QString::fromLatin1(n.column));
        // The limit is written as a raw stored integer, not through whole(). Only 1000 stored
        // units are left, and the smallest posting to these rows is far larger, so the addition
        // must overflow.
        exec(db(), set, {std::numeric_limits<qint64>::max() - 1000, QString::fromLatin1(n.key)});
        const QStringList before = snapshot(db(), EveryTable);
        messages.clear();
        post(open());
        EXPECT_EQ(messages.texts(), (QStringList{Confirm, platform::AmountOverflowText}));
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(snapshot(db(), EveryTable), before);
        EXPECT_TRUE(windows().isOpen(tutuphari::Name));
        windows().close(tutuphari::Name);
        exec(db(), set, {whole(n.stored).toSql(), QString::fromLatin1(n.key)});
    }
    // The balance of the folio that receives the night's charges.
    exec(db(), QStringLiteral("UPDATE tamu SET totaltagihan = ? WHERE notagihan = ?"),
         {std::numeric_limits<qint64>::max() - 1000, FolioA});
    const QStringList before = snapshot(db(), EveryTable);
    messages.clear();
    post(open());
    EXPECT_EQ(messages.texts(), (QStringList{Confirm, platform::AmountOverflowText}));
    EXPECT_EQ(snapshot(db(), EveryTable), before);
}

TEST_F(PostingRun, GuardsStopInTheirOrderAndWriteNothing)
{
    // Taken before the dates are changed below. Both dates are set back before the final
    // comparison, so a difference there could only come from the run.
    const QStringList before = snapshot(db(), EveryTable);
    const QString noRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");
    const QString dueOut = QStringLiteral(
        " Masih ada Tamu yang harusnya check out hari ini. Tunggu sampai Check Out atau silahkan di Extend... ");
    const QString dueIn = QStringLiteral(
        " Masih ada Calon Tamu yang harusnya Check In hari ini. silahkan pilih tombol Check In... ");

    tutuphari *w = open();
    // Guests come due after the window was loaded: the counts are retaken.
    exec(db(), QStringLiteral("UPDATE tamu SET Tanggal_CO = '2024-03-15' WHERE notamu = 'CI0324070002'"));
    // Both guards now have a reason to stop, so the order can be seen: whichever message appears
    // belongs to the guard that is asked first.
    exec(db(), QStringLiteral("UPDATE reservasi SET tanggal_CI = '2024-03-15' WHERE norsv = 'RV0324070003'"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));

    // Rights are a string of ones and zeros counted from 1, so right 42 is at index 41. Everything
    // else stays granted, which shows that this one right is enough to refuse the run.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    flag[42 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Tester"), User, flag);
    w->command30->setEnabled(true);
    // The button is clicked directly and not through post(), because these guards stop before the
    // confirmation and a prepared answer would have no question.
    QTest::mouseClick(w->command30, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{noRight});

    testsupport::logIn(QStringLiteral("Tester"), User);
    messages.clear();
    QTest::mouseClick(w->command30, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{dueOut});
    // Both counts are refreshed even though the first alone stops the run. The cancelled
    // reservation of the 15th is not among the arrivals, or this would show 2.
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));

    exec(db(), QStringLiteral("UPDATE tamu SET Tanggal_CO = '2024-03-17' WHERE notamu = 'CI0324070002'"));
    messages.clear();
    QTest::mouseClick(w->command30, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{dueIn});
    for (const auto &m : messages.shown)
        EXPECT_EQ(m.title, platform::programTitle());

    exec(db(), QStringLiteral("UPDATE reservasi SET tanggal_CI = '2024-03-18' WHERE norsv = 'RV0324070003'"));
    messages.clear();
    // With the guards satisfied the question is finally asked, and answering No must leave the
    // window open and the data untouched.
    post(w, false);
    EXPECT_EQ(messages.texts(), QStringList{Confirm});
    EXPECT_TRUE(windows().isOpen(tutuphari::Name));
    EXPECT_EQ(snapshot(db(), EveryTable), before);
}

TEST_F(PostingRun, ARunAfterMidnightClosesTheNewDayAndOnlyOnce)
{
    // The window is loaded on the 15th and the button pressed on the 16th. The date closed must be
    // that of the click, not the one still shown in Label12.
    at(15, 23, 50);
    tutuphari *w = open();
    EXPECT_EQ(w->Label12->text(), QStringLiteral("15/03/2024"));
    at(16, 0, 10);
    post(w);
    ASSERT_EQ(messages.texts(), (QStringList{Confirm, Done}));
    EXPECT_EQ(column(QStringLiteral("SELECT tanggal || ' ' || jam FROM posting WHERE kode = 'CL'")),
              QStringList{"2024-03-16 00:10:00"});
    // One date is left because D's line stamped on the 14th has moved to history, and the lines
    // that remain got the stamp of this run.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT tanggaleod FROM tagihan")), QStringList{"2024-03-16"});
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT tanggal FROM tagihan WHERE notagihan = 'TG0324070001'")),
              QStringList{"2024-03-16"});

    // Later on the same calendar day the run is refused, as the 16th already counts as closed.
    at(16, 9, 0);
    messages.clear();
    const QStringList before = snapshot(db(), EveryTable);
    post(open());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral(" Tanggal Posting sekarang sama")));
    EXPECT_EQ(snapshot(db(), EveryTable), before);
}

TEST_F(PostingRun, AWrongChargeToIsRefusedAndAnOrphanIsNamedBeforeTheEnd)
{
    // B's charges sent to a folio nobody in house holds.
    exec(db(), QStringLiteral("UPDATE tamu SET tagihke = 'TG9999' WHERE notamu = 'CI0324070002'"));
    const QStringList before = snapshot(db(), EveryTable);
    post(open());
    // The message names the room and no number is drawn: one stay with a wrong target stops the
    // whole night, including the valid charges of room 101.
    EXPECT_EQ(messages.texts(), (QStringList{Confirm, QStringLiteral("Kamar: 102 Tagihan Rutinnya salah charge nomor "
                                                                     "tagihan (CHARGE TO:)")}));
    EXPECT_EQ(snapshot(db(), EveryTable), before);
    EXPECT_TRUE(windows().isOpen(tutuphari::Name));
    windows().close(tutuphari::Name);

    exec(db(), QStringLiteral("UPDATE tamu SET tagihke = ? WHERE notamu = 'CI0324070002'"), {FolioA});
    // A daily charge whose folio and guest match no stay. Unlike a wrong charge-to it does not
    // stop the night: it is named in a message before the closing one, and its row is gone from
    // tagihanharian afterwards.
    daily(QStringLiteral("TG0324079999"), "CI0324079999", "RT0324079999", "RM", 1, 0, 0, {}, {}, "CI");
    messages.clear();
    post(open());
    EXPECT_EQ(messages.texts(),
              (QStringList{Confirm,
                           QStringLiteral("No tagihan : TG0324079999  Pada No Tamu : CI0324079999 SALAH NOMOR "),
                           Done}));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE notagihan = 'TG0324079999'"))
                  .toInt(),
              0);
}

// A stay whose partner row is gone: its partner figures are skipped, the
// closing messages name the row and the folio before the end, and every
// other figure of the night is posted.
TEST_F(PostingRun, AMissingPartnerRowIsNamedBeforeTheEndAndTheRestIsPosted)
{
    // B's partner code now has no row in travel. Its charges still go to A's folio, but the
    // message names FolioB, the folio of the stay itself.
    exec(db(), QStringLiteral("UPDATE tamu SET idtravel = 'GONE' WHERE notamu = 'CI0324070002'"));
    post(open());
    EXPECT_EQ(messages.texts(),
              (QStringList{Confirm,
                           QStringLiteral("Angka berikut tidak diposting karena kodenya tidak ditemukan:\n"
                                          "Travel : GONE  No tagihan : TG0324070002"),
                           Done}));
    EXPECT_FALSE(windows().isOpen(tutuphari::Name));
    // Only A's 500000 and one count remain for the partner, against 800000 and 2 when B's code
    // exists.
    EXPECT_EQ(figures("travel", "TRV01", "today, ntoday"), (QStringList{units(500000), "1"}.join('/')));
    EXPECT_EQ(figures("segmen", "CORP", "today, ntoday"), (QStringList{units(500000), "1"}.join('/')));
    EXPECT_EQ(figures("pos", "RM", "today"), units(700000));
    EXPECT_EQ(figures("pos", "BF", "today"), units(100000));
    EXPECT_EQ(money(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"), {FolioA}), whole(1405000));
}

// Every room of an in-house stay becomes occupied dirty, whatever its
// status; the rooms of no stay in house keep theirs.
TEST_F(PostingRun, EveryRoomOfAnInHouseStayTurnsDirtyWhateverItsStatus)
{
    // 101 starts as clean and 102 as out of order, so the result cannot depend on the rooms having
    // been marked occupied. Room 105 is out of order too but has no stay, and keeps its status.
    exec(db(), QStringLiteral("UPDATE kamar SET Status = 'VC' WHERE nomor = '101'"));
    exec(db(), QStringLiteral("UPDATE kamar SET Status = 'OOO' WHERE nomor = '102'"));
    post(open());
    ASSERT_EQ(messages.texts(), (QStringList{Confirm, Done}));
    EXPECT_EQ(column(QStringLiteral("SELECT nomor || ' ' || Status FROM kamar ORDER BY nomor")),
              (QStringList{"101 OD", "102 OD", "103 VD", "104 VC", "105 OOO"}));
}

TEST_F(PostingRun, TheMonthAndTheYearRestartTheirFigures)
{
    // Which figures restart depends on the last close compared with the new date. From 29 February
    // the month restarts at 700000 while the year goes on to 50700000; from 31 December both
    // restart at 700000.
    const struct {
        const char *lastClose;
        qint64 rmMtd, rmYtd, corpMtd;
        int corpNmtd;
    } cases[] = {
        {"2024-02-29", 700000, 50700000, 500000, 1},
        {"2023-12-31", 700000, 700000, 500000, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lastClose);
        // The transaction opens before the close date is changed, so that leaving the loop body
        // undoes this change together with the run's writes.
        platform::Transaction tx(db());
        close(c.lastClose, "23:00:00");
        const audit::PostingRunResult r = audit::RunNightAudit(db(), QDate(2024, 3, 15), User);
        EXPECT_EQ(r.outcome, audit::PostingRunOutcome::Closed);
        EXPECT_EQ(money(QStringLiteral("SELECT mtd FROM pos WHERE kode = 'RM'")), whole(c.rmMtd));
        EXPECT_EQ(money(QStringLiteral("SELECT ytd FROM pos WHERE kode = 'RM'")), whole(c.rmYtd));
        EXPECT_EQ(money(QStringLiteral("SELECT mtd FROM segmen WHERE kode = 'CORP'")), whole(c.corpMtd));
        EXPECT_EQ(scalar(db(), QStringLiteral("SELECT nmtd FROM segmen WHERE kode = 'CORP'")).toInt(), c.corpNmtd);
        // Left without commit: the next case starts from the same file.
    }
}

TEST_F(PostingRun, TheStepsReportTheirProgressInTheirOrder)
{
    QStringList told;
    audit::PostingRunProgress progress;
    // Repeated captions are merged only when nothing came between them. A charge is reported after
    // each caption, so the charging caption still appears once per charge in the expected list.
    progress.caption = [&told](const QString &c) {
        if (told.isEmpty() || told.last() != c)
            told << c;
    };
    progress.charge = [&told](const QString &folio, const QString &room) { told << folio + QLatin1Char('/') + room; };
    progress.chargesPosted = [&told] { told << QStringLiteral("charges done"); };
    progress.log.started = [&told](int total) { told << QStringLiteral("log %1").arg(total); };
    progress.log.finished = [&told] { told << QStringLiteral("log done"); };

    const audit::PostingRunResult r = audit::RunNightAudit(db(), QDate(2024, 3, 15), User, progress);
    EXPECT_EQ(r.outcome, audit::PostingRunOutcome::Closed);
    EXPECT_EQ(r.closeTime, QStringLiteral("23:30:00"));
    const QString charging = QStringLiteral(" Memasukkan Tagihan Kamar ke dalam tagihan tamu");
    // One charge is told for A and three for B, since the package row and both components count.
    // They are reported under the stay's own folio and room, although B's lines are posted to A.
    // D's row does not appear.
    EXPECT_EQ(told, (QStringList{charging, FolioA + "/101", charging, FolioB + "/102", charging, FolioB + "/102",
                                 charging, FolioB + "/102", QStringLiteral("charges done"),
                                 QStringLiteral("Refresh Data Reservasi"), QStringLiteral("Refresh Data Tagihan Tamu "),
                                 QStringLiteral("Refresh Tagihan Kamar Harian Tamu "),
                                 QStringLiteral("Refresh Data Tamu "), QStringLiteral("Finishing EOD "),
                                 QStringLiteral(" Ganti Status kamar menjadi Kotor "), QStringLiteral("log 3"),
                                 QStringLiteral("log done")}));
}

// The window shows the run's progress as it moves, not per line: its stage
// caption painted when it changes (the run names its stage again with each
// charge) and its bar a few times a second and at its end, so a night of
// many charges and log lines paints a bounded count of times, however
// quickly it moves through them.
TEST_F(PostingRun, TheWindowPaintsItsProgressWhenItMovesNotPerLine)
{
    constexpr int LogLines = 600;
    for (int i = 0; i < LogLines; ++i)
        exec(db(), QStringLiteral("INSERT INTO LogActivity_temp (tanggal, jam, \"user\", modul, submodul, "
                                  "keterangan) VALUES ('2024-03-15', '10:00:00', 'Tester', 'Kasir', 'X', 'L')"));
    tutuphari *w = open();
    ASSERT_TRUE(w);
    // A window that is not exposed receives no paint events, and the upper limits below would then
    // hold without proving anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window())); // painted as on a screen
    struct Paints : QObject {
        // Paint counts by widget. The filter returns false, so each event goes on to its widget
        // and painting happens as usual.
        QMap<QObject *, int> of;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++of[o];
            return false;
        }
    } paints;
    // The pointers are fetched while the window is open. After the run they serve only as keys
    // into the counts and are not dereferenced, because the window has closed by then.
    QObject *caption = w->Label5;
    QObject *bar = w->P1;
    caption->installEventFilter(&paints);
    bar->installEventFilter(&paints);
    QElapsedTimer running;
    running.start();
    post(w); // the window closes at the end
    const qint64 ran = running.elapsed();
    ASSERT_EQ(messages.texts(), (QStringList{Confirm, Done}));
    // Seven stages, each once, besides the first "..."; the bar at its
    // start, at its end, and no more than once in each twentieth of a
    // second between (a paint of its value and one of its frame each).
    EXPECT_LE(paints.of.value(caption), 8);
    // The limit grows with the time taken and not with the 603 log lines: a run of 400 ms allows 2
    // * (8 + 3) = 22 paints. The whole-number division drops a started interval, which the added 3
    // covers.
    EXPECT_LE(paints.of.value(bar), 2 * (ran / 50 + 3)) << "over " << ran << " ms";
    EXPECT_GT(paints.of.value(bar), 0) << "the bar is painted as the run starts";
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogActivity")).toInt(), LogLines + 3);
}

} // namespace
