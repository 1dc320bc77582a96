// The night's posting of daily charges into the folios, with the revenue
// figures, run as the posting run runs it: inside a transaction of the
// caller, on a real database file.
#include "audit/dailyposting.h"

#include "audit/auditdb.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "support/fixture.h"
#include "support/rows.h"

using audit::DailyPostingOutcome;
using audit::DailyPostingResult;
using audit::MissingFigureRow;
using audittest::exec;
using audittest::scalar;
using audittest::whole;
using platform::Money;

namespace {

// Posted lines carry this date as "2024-03-15", and its month and year go into the bill number as
// 0324.
const QDate AuditDate(2024, 3, 15);
const QTime Clock(23, 30, 0);
// Serves as the cashier on the posted lines, as the key of the counter row in hitung and as the
// "07" inside the bill number.
const QString User = QStringLiteral("07");

// The tables compared before and after a refused or failed run. hitung is among them because a
// number drawn by a run that is rolled back must be given back too.
const QStringList AllTables = {QStringLiteral("tagihan"), QStringLiteral("tagihanharian"), QStringLiteral("tamu"),
                               QStringLiteral("segmen"),  QStringLiteral("travel"),        QStringLiteral("pos"),
                               QStringLiteral("hitung")};

// A posted folio line as lines() reads it back, with amounts in whole units. Text columns turn
// NULL into an empty string, so a test that cares about the difference has to query the column
// itself; qty stays a QVariant for that reason.
struct Line {
    QString tanggal, nobill, notagihan, notamu, dept, keterangan;
    qint64 jumlah, tax, service, total, saldo;
    QString cetak, kasir, jam, import, eod, co, kas, paket;
    QVariant qty;
};

// Fixture for the posting. SetUp() provides the accounts, segment S, partner P and the user's
// counter; the tests add stays and daily rows, call post() and read back lines, balances, figures
// and the counter.
class DailyPosting : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // The counter row has to exist before the UPDATE below, which would otherwise change
        // nothing. With bl at 41 the first number drawn is 42.
        core::CreateUserCounters(db(), User);
        exec(db(), QStringLiteral("UPDATE hitung SET bl = 41 WHERE user_id = ?"), {User});
        for (const char *code : {"RM", "BF", "XB", "LD"})
            account(QString::fromLatin1(code));
        // "P" makes PK a package account, unlike the "S" accounts above. Its revenue is booked on
        // the accounts of its components.
        account(QStringLiteral("PK"), "P");
        segment(QStringLiteral("S"));
        partner(QStringLiteral("P"));
    }

    void account(const QString &kode, const char *paket = "S")
    {
        testsupport::insertPostingCode(db(), {.kode = kode, .keterangan = kode, .paket = QString::fromLatin1(paket)});
    }
    // Inserts without looking for an existing code, so calling it again with the same code gives a
    // duplicate row, which one test relies on.
    void segment(const QString &kode)
    {
        exec(db(), QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES (?, ?, 'Y')"), {kode, kode});
    }
    void partner(const QString &kode)
    {
        testsupport::insertPartner(db(), {.kode = kode, .nama = kode, .tampil = "Y"});
    }

    // An in-house stay whose charges go to its own folio unless told.
    void stay(const QString &room, const QString &notamu, const QString &folio, const QVariant &balance,
              const QString &segmen = QStringLiteral("S"), const QString &idtravel = QStringLiteral("P"),
              QString tagihke = {}, QString tagihtamu = {}, const QString &status = QStringLiteral("CI"))
    {
        // Tests for null, not for empty: an argument left out becomes the stay's own folio, while
        // an explicit empty string is stored as it is. The test of an empty charge-to needs that
        // difference.
        if (tagihke.isNull())
            tagihke = folio;
        // The stay that receives the charges has to match the folio above, so a redirecting test
        // passes both arguments.
        if (tagihtamu.isNull())
            tagihtamu = notamu;
        // A null balance is stored as NULL, to stand for a stay that has no balance yet; otherwise
        // the whole units become a Money value. tagihkekam is the stay's own room even when its
        // charges are redirected.
        testsupport::insertStay(db(), {.nokamar = room, .notamu = notamu, .nama = "Guest", .status = status,
                                       .notagihan = folio,
                                       .totaltagihan = balance.isNull() ? QVariant() : whole(balance.toLongLong()).toSql(),
                                       .idtravel = idtravel, .segmen = segmen, .tagihke = tagihke, .tagihkekam = room,
                                       .tagihtamu = tagihtamu});
    }

    // A daily row; amounts in whole units.
    qint64 daily(const QString &folio, const QString &notamu, const QString &nobill, const QString &dept,
                 const QString &remark, qint64 jumlah, qint64 tax, qint64 service, const QString &paket = {},
                 const QVariant &qty = {}, const QString &kodePak = QStringLiteral("-"),
                 const QString &status = QStringLiteral("CI"))
    {
        // TOTAL is the sum of the three amounts, so a test cannot pass figures that disagree. A
        // paket left out is stored as NULL and not as an empty string.
        testsupport::insertDailyCharge(db(), {.notagihan = folio, .NoBill = nobill, .notamu = notamu, .dept = dept,
                                              .jumlah = whole(jumlah).toSql(), .tax = whole(tax).toSql(),
                                              .service = whole(service).toSql(),
                                              .TOTAL = whole(jumlah + tax + service).toSql(), .keterangan = remark,
                                              .kasir = "FO", .Status = status,
                                              .paket = paket.isNull() ? QVariant() : paket, .qty = qty,
                                              .KodePak = kodePak});
        // The highest ID is that of the row just inserted. Tests keep it to ask later whether this
        // very row was deleted.
        return scalar(db(), QStringLiteral("SELECT MAX(ID) FROM tagihanharian")).toLongLong();
    }

    // Runs the posting in a transaction and commits whatever the outcome is. After a refusal,
    // then, empty tables mean that nothing was written, not that it was undone. Progress is
    // collected as "folio/room".
    DailyPostingResult post()
    {
        platform::Transaction tx(db());
        DailyPostingResult result =
            audit::PostDailyCharges(db(), AuditDate, Clock, User, [this](const QString &f, const QString &r) {
                progress << f + QStringLiteral("/") + r;
            });
        tx.commit();
        return result;
    }

    QList<Line> lines()
    {
        // The order of these columns is the order of the indexes used below, so a column added in
        // the middle shifts everything behind it.
        const platform::Rows rows = platform::queryRows(
            db(), QStringLiteral("SELECT tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, "
                                 "TOTAL, saldo, cetak, kasir, jam, Import, eod, co, kas, paket, qty FROM tagihan "
                                 "ORDER BY ID"));
        QList<Line> out;
        for (const QVariantList &r : rows.data) {
            // Dividing by the scale gives whole units and drops fractions, which suits these tests
            // because their amounts are whole.
            auto m = [&r](int i) { return Money::fromSql(r[i]).raw() / Money::Scale; };
            out << Line{r[0].toString(), r[1].toString(),  r[2].toString(),  r[3].toString(),  r[4].toString(),
                        r[5].toString(), m(6),             m(7),             m(8),             m(9),
                        m(10),           r[11].toString(), r[12].toString(), r[13].toString(), r[14].toString(),
                        r[15].toString(), r[16].toString(), r[17].toString(), r[18].toString(), r[19]};
        }
        return out;
    }

    // Reads the balance from the stay, so it can be compared with the saldo that the last posted
    // line shows.
    qint64 balance(const QString &notamu)
    {
        return Money::fromSql(scalar(db(), QStringLiteral("SELECT totaltagihan FROM tamu WHERE notamu = ?"), {notamu}))
                   .raw() /
               Money::Scale;
    }
    // The last number this user has drawn; a run that posts nothing must leave it at 41.
    int bl() { return scalar(db(), QStringLiteral("SELECT bl FROM hitung WHERE user_id = ?"), {User}).toInt(); }

    // today, mtd, ytd, ntoday, nmtd, nytd of a segment or partner.
    QList<qint64> figures(const QString &table, const QString &kode)
    {
        // With a duplicated code the values come from the row with the lowest id, because only row
        // 0 is read.
        const platform::Rows rows = platform::queryRows(
            db(), QStringLiteral("SELECT today, mtd, ytd, ntoday, nmtd, nytd FROM ") + table +
                      QStringLiteral(" WHERE kode = ? ORDER BY id"),
            {kode});
        QList<qint64> out;
        // The first three columns are money and are scaled down; the last three are plain counts.
        for (int i = 0; i < 6; ++i)
            out << (i < 3 ? Money::fromSql(rows.value(0, i)).raw() / Money::Scale : rows.value(0, i).toLongLong());
        return out;
    }
    // today, mtd, ytd, taxtoday, taxmtd, taxytd, sertoday, sermtd, serytd of an account.
    QList<qint64> posFigures(const QString &kode)
    {
        // Account rows hold three amounts, each as today, month and year, and no counts.
        const platform::Rows rows = platform::queryRows(
            db(), QStringLiteral("SELECT today, mtd, ytd, taxtoday, taxmtd, taxytd, sertoday, sermtd, serytd "
                                 "FROM pos WHERE kode = ?"),
            {kode});
        QList<qint64> out;
        for (int i = 0; i < 9; ++i)
            out << Money::fromSql(rows.value(0, i)).raw() / Money::Scale;
        return out;
    }
    // The figures start at zero, so one run leaves the same value in today, month and year:
    // triple(150, 2) means 150 in three amounts and 2 in three counts.
    static QList<qint64> triple(qint64 amount, qint64 count) { return {amount, amount, amount, count, count, count}; }
    // Charge, tax and service are kept apart on an account, each repeated for day, month and year.
    static QList<qint64> accountFigures(qint64 j, qint64 t, qint64 s) { return {j, j, j, t, t, t, s, s, s}; }

    QStringList progress;
};

// The plain case, checked field by field: a balance of 500 and one charge of 100 with 5 tax and 5
// service.
TEST_F(DailyPosting, SingleChargePostsOneNumberedLineAndRaisesTheBalance)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 500);
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT1"), QStringLiteral("RM"),
          QStringLiteral("Room Charge"), 100, 5, 5);
    // Posting copies a daily charge into the folio and must leave the row of a stay in house as it
    // was; the snapshot is compared after the run.
    const QStringList dailyBefore = audittest::snapshot(db(), {QStringLiteral("tagihanharian")});

    const DailyPostingResult result = post();

    EXPECT_EQ(result.outcome, DailyPostingOutcome::Posted);
    EXPECT_TRUE(result.orphans.isEmpty());
    EXPECT_TRUE(result.missing.isEmpty());
    EXPECT_EQ(result.postedLines, 1);
    const QList<Line> got = lines();
    ASSERT_EQ(got.size(), 1);
    const Line &l = got[0];
    EXPECT_EQ(l.tanggal, QStringLiteral("2024-03-15"));
    // Made up of BL, month and year 0324, user 07 and the counter 42 padded to four digits.
    EXPECT_EQ(l.nobill, QStringLiteral("BL0324070042"));
    EXPECT_EQ(l.notagihan, QStringLiteral("TG101"));
    EXPECT_EQ(l.notamu, QStringLiteral("CI101"));
    EXPECT_EQ(l.dept, QStringLiteral("RM"));
    EXPECT_EQ(l.keterangan, QStringLiteral("Auto - 101 Room Charge"));
    // The total is 100 + 5 + 5 = 110 and the saldo is 500 + 110 = 610, the balance after this
    // line.
    EXPECT_EQ((QList<qint64>{l.jumlah, l.tax, l.service, l.total, l.saldo}), (QList<qint64>{100, 5, 5, 110, 610}));
    // A new line starts with these flags at "N". The move into history later asks for "Y" in co,
    // Import and eod.
    for (const QString &flag : {l.cetak, l.import, l.eod, l.co, l.kas})
        EXPECT_EQ(flag, QStringLiteral("N"));
    EXPECT_EQ(l.kasir, User);
    EXPECT_EQ(l.jam, QStringLiteral("23:30:00"));
    EXPECT_TRUE(l.qty.isNull());
    // Queried directly, since the Line read above would show NULL and an empty paket alike.
    EXPECT_TRUE(scalar(db(), QStringLiteral("SELECT paket FROM tagihan")).isNull());
    EXPECT_EQ(balance(QStringLiteral("CI101")), 610);
    EXPECT_EQ(bl(), 42);
    EXPECT_EQ(audittest::snapshot(db(), {QStringLiteral("tagihanharian")}), dailyBefore);
    EXPECT_EQ(progress, QStringList{QStringLiteral("TG101/101")});
    EXPECT_EQ(posFigures(QStringLiteral("RM")), accountFigures(100, 5, 5));
}

// A NULL balance counts as zero, so the first line shows 110. The second starts from there and
// shows 110 + 40 = 150, which is also what the stay ends with.
TEST_F(DailyPosting, TwoChargesOfOneStayTakeConsecutiveNumbersAndChainTheBalance)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), QVariant()); // no balance yet
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT1"), QStringLiteral("RM"),
          QStringLiteral("Room Charge"), 100, 5, 5);
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT2"), QStringLiteral("XB"),
          QStringLiteral("Extra Bed"), 40, 0, 0);

    post();

    const QList<Line> got = lines();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].nobill, QStringLiteral("BL0324070042"));
    EXPECT_EQ(got[0].saldo, 110);
    EXPECT_EQ(got[1].nobill, QStringLiteral("BL0324070043"));
    EXPECT_EQ(got[1].keterangan, QStringLiteral("Auto - 101 Extra Bed"));
    EXPECT_EQ(got[1].saldo, 150);
    EXPECT_EQ(balance(QStringLiteral("CI101")), 150);
    EXPECT_EQ(bl(), 43);
}

// Stay CI102 sends its charges to CI101. Folio, stay number and balance are those of the receiver,
// while the room in the remark and the revenue figures remain those of the stay that caused the
// charge.
TEST_F(DailyPosting, RedirectedChargeGoesToTheOtherFolioWithTheOwnersRoomAndFigures)
{
    segment(QStringLiteral("S2"));
    partner(QStringLiteral("P2"));
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 500);
    stay(QStringLiteral("102"), QStringLiteral("CI102"), QStringLiteral("TG102"), 0, QStringLiteral("S2"),
         QStringLiteral("P2"), QStringLiteral("TG101"), QStringLiteral("CI101"));
    daily(QStringLiteral("TG102"), QStringLiteral("CI102"), QStringLiteral("RT1"), QStringLiteral("RM"),
          QStringLiteral("Room Charge"), 100, 5, 5);

    post();

    const QList<Line> got = lines();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].notagihan, QStringLiteral("TG101"));
    EXPECT_EQ(got[0].notamu, QStringLiteral("CI101"));
    // Names room 102, so the guest who pays can see where the charge came from.
    EXPECT_EQ(got[0].keterangan, QStringLiteral("Auto - 102 Room Charge"));
    EXPECT_EQ(got[0].saldo, 610);
    EXPECT_EQ(balance(QStringLiteral("CI101")), 610);
    EXPECT_EQ(balance(QStringLiteral("CI102")), 0);
    // The segment figure takes the charge of 100 without tax and service, though 110 went to the
    // balance.
    EXPECT_EQ(figures(QStringLiteral("segmen"), QStringLiteral("S2")), triple(100, 1));
    EXPECT_EQ(figures(QStringLiteral("travel"), QStringLiteral("P2")), triple(100, 1));
    EXPECT_EQ(figures(QStringLiteral("segmen"), QStringLiteral("S")), triple(0, 0));
    EXPECT_EQ(figures(QStringLiteral("travel"), QStringLiteral("P")), triple(0, 0));
    // Progress reports the folio and room of the charge's owner, not the folio it is posted to.
    EXPECT_EQ(progress, QStringList{QStringLiteral("TG102/102")});
}

// Package and components refer to each other crosswise: the package line has number RT9 and paket
// PACK, the components have number PACK and paket RT9. Posting must keep that link although RT9 is
// replaced by a new bill number.
TEST_F(DailyPosting, PackagePostsItsComponentsThenItselfUnderOneNumber)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 500);
    // The components may stand before or after their package line.
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("PACK"), QStringLiteral("RM"),
          QStringLiteral("Room"), 200, 0, 0, QStringLiteral("RT9"), {}, QStringLiteral("PK"));
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT9"), QStringLiteral("PK"),
          QStringLiteral("Room Breakfast"), 300, 0, 0, QStringLiteral("PACK"), 2);
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("PACK"), QStringLiteral("BF"),
          QStringLiteral("Breakfast"), 100, 0, 0, QStringLiteral("RT9"), {}, QStringLiteral("PK"));

    const DailyPostingResult result = post();

    // Counts the package as one posting, although three rows are written to the folio.
    EXPECT_EQ(result.postedLines, 1);
    const QList<Line> got = lines();
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].dept, QStringLiteral("RM"));
    EXPECT_EQ(got[1].dept, QStringLiteral("BF"));
    // The components keep PACK as their number and point to the package's new one through paket.
    // Their saldo is 0 because they do not touch the balance; the package line alone raises it.
    for (int i : {0, 1}) {
        EXPECT_EQ(got[i].nobill, QStringLiteral("PACK"));
        EXPECT_EQ(got[i].saldo, 0);
        EXPECT_EQ(got[i].paket, QStringLiteral("BL0324070042"));
        EXPECT_TRUE(got[i].qty.isNull());
        EXPECT_EQ(got[i].notagihan, QStringLiteral("TG101"));
    }
    EXPECT_EQ(got[0].keterangan, QStringLiteral("Auto - 101 Room"));
    EXPECT_EQ(got[0].jumlah, 200);
    EXPECT_EQ(got[1].jumlah, 100);
    EXPECT_EQ(got[2].nobill, QStringLiteral("BL0324070042"));
    EXPECT_EQ(got[2].paket, QStringLiteral("PACK"));
    EXPECT_EQ(got[2].qty.toInt(), 2);
    EXPECT_EQ(got[2].total, 300);
    // 500 + 300 = 800. Adding the components' 200 and 100 as well would charge the guest twice.
    EXPECT_EQ(got[2].saldo, 800);
    EXPECT_EQ(balance(QStringLiteral("CI101")), 800);
    EXPECT_EQ(bl(), 42);
    // The package's 300 is split over the accounts of its components, 200 to RM and 100 to BF, and
    // PK itself gets nothing, so the sum over the accounts stays 300.
    EXPECT_EQ(posFigures(QStringLiteral("RM")), accountFigures(200, 0, 0));
    EXPECT_EQ(posFigures(QStringLiteral("BF")), accountFigures(100, 0, 0));
    EXPECT_EQ(posFigures(QStringLiteral("PK")), accountFigures(0, 0, 0));
    // Segment and partner take the package amount once and count the stay once.
    EXPECT_EQ(figures(QStringLiteral("segmen"), QStringLiteral("S")), triple(300, 1));
    EXPECT_EQ(figures(QStringLiteral("travel"), QStringLiteral("P")), triple(300, 1));
    EXPECT_EQ(progress.size(), 3); // every row of the stay is shown, components too
}

// The one component has status "CO", so it is neither posted nor booked on RM. The package line is
// still posted, keeps its paket and takes number 42.
TEST_F(DailyPosting, PackageWithoutComponentsIsPostedAlone)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 0);
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT9"), QStringLiteral("PK"),
          QStringLiteral("Room Breakfast"), 300, 0, 0, QStringLiteral("PACK"), 1);
    // A checked-out component of the same number is not the package's any more.
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("PACK"), QStringLiteral("RM"),
          QStringLiteral("Room"), 300, 0, 0, QStringLiteral("RT9"), {}, QStringLiteral("PK"), QStringLiteral("CO"));

    post();

    const QList<Line> got = lines();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].paket, QStringLiteral("PACK"));
    EXPECT_EQ(got[0].saldo, 300);
    EXPECT_EQ(posFigures(QStringLiteral("RM")), accountFigures(0, 0, 0));
    EXPECT_EQ(bl(), 42);
}

// Amounts add up over the charges, but the count goes up by one per stay. Tax and service of 10 on
// each charge are there to show that they are left out of these figures.
TEST_F(DailyPosting, SegmentAndPartnerCountEachStayOncePerRun)
{
    struct Case {
        const char *name;
        QList<qint64> stayOneCharges; // stay CI101, segment S, partner P
        QList<qint64> stayTwoCharges; // stay CI102, segment of the case, partner P
        QString stayTwoSegment;
        QList<qint64> segmentS, partnerP;
    };
    // The first case gives 100 + 20 + 30 = 150 with a count of 1, the second 100 + 50 = 150 with a
    // count of 2. In the third, the stay without a segment leaves S at 100 and 1 while the partner
    // still gets both stays.
    const QList<Case> cases = {
        {"three charges of one stay", {100, 20, 30}, {}, QStringLiteral("S"), triple(150, 1), triple(150, 1)},
        {"two stays of one segment", {100}, {50}, QStringLiteral("S"), triple(150, 2), triple(150, 2)},
        {"a stay without segment", {100}, {50}, QStringLiteral("-"), triple(100, 1), triple(150, 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and reuse the same rooms and folios, so stays, charges and
        // figures are cleared first. Posted lines and the bill counter run on, which is harmless
        // because they are not checked here.
        exec(db(), QStringLiteral("DELETE FROM tamu"));
        exec(db(), QStringLiteral("DELETE FROM tagihanharian"));
        exec(db(), QStringLiteral("UPDATE segmen SET today = 0, mtd = 0, ytd = 0, ntoday = 0, nmtd = 0, nytd = 0"));
        exec(db(), QStringLiteral("UPDATE travel SET today = 0, mtd = 0, ytd = 0, ntoday = 0, nmtd = 0, nytd = 0"));
        stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 0);
        stay(QStringLiteral("102"), QStringLiteral("CI102"), QStringLiteral("TG102"), 0, c.stayTwoSegment);
        for (qint64 j : c.stayOneCharges)
            daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT"), QStringLiteral("RM"),
                  QStringLiteral("R"), j, 10, 10);
        for (qint64 j : c.stayTwoCharges)
            daily(QStringLiteral("TG102"), QStringLiteral("CI102"), QStringLiteral("RT"), QStringLiteral("RM"),
                  QStringLiteral("R"), j, 10, 10);

        const DailyPostingResult result = post();

        // The "-" of the third case means no segment, so it must not be reported as a missing one.
        EXPECT_TRUE(result.missing.isEmpty());
        EXPECT_EQ(figures(QStringLiteral("segmen"), QStringLiteral("S")), c.segmentS);
        EXPECT_EQ(figures(QStringLiteral("travel"), QStringLiteral("P")), c.partnerP);
    }
}

// The amount and the count both go to the row with the lower id. Updating by code alone would book
// them on both rows and double the segment's revenue.
TEST_F(DailyPosting, SegmentOfADuplicatedCodeIsItsFirstRow)
{
    segment(QStringLiteral("S")); // a second row of code S
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 0);
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT1"), QStringLiteral("RM"),
          QStringLiteral("R"), 100, 0, 0);

    post();

    const platform::Rows rows =
        platform::queryRows(db(), QStringLiteral("SELECT today, ntoday FROM segmen WHERE kode = 'S' ORDER BY id"));
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(Money::fromSql(rows.value(0, 0)), whole(100));
    EXPECT_EQ(rows.value(0, 1).toInt(), 1);
    EXPECT_EQ(Money::fromSql(rows.value(1, 0)), Money());
    EXPECT_EQ(rows.value(1, 1).toInt(), 0);
}

// A missing partner, segment or account costs only its own figures: the lines are still posted and
// the other figures still booked. The two stays miss different rows, so each kind of gap can be
// told from the rest.
TEST_F(DailyPosting, MissingFigureRowsSkipTheirBlockAndAreNamed)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 0, QStringLiteral("S"),
         QStringLiteral("NOPARTNER"));
    stay(QStringLiteral("102"), QStringLiteral("CI102"), QStringLiteral("TG102"), 0, QStringLiteral("NOSEG"));
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT1"), QStringLiteral("NOACC"),
          QStringLiteral("R"), 100, 10, 5);
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT2"), QStringLiteral("RM"),
          QStringLiteral("R"), 20, 2, 1);
    daily(QStringLiteral("TG102"), QStringLiteral("CI102"), QStringLiteral("RT3"), QStringLiteral("RM"),
          QStringLiteral("R"), 50, 0, 0);
    // A package account whose component's account is missing.
    daily(QStringLiteral("TG102"), QStringLiteral("CI102"), QStringLiteral("RT4"), QStringLiteral("PK"),
          QStringLiteral("Pack"), 70, 0, 0, QStringLiteral("PACK"), 1);
    // The package of 70 is made up of 30 on the unknown account GONE and 40 on BF. The 40 must
    // still be booked.
    daily(QStringLiteral("TG102"), QStringLiteral("CI102"), QStringLiteral("PACK"), QStringLiteral("GONE"),
          QStringLiteral("Gone"), 30, 0, 0, QStringLiteral("RT4"), {}, QStringLiteral("PK"));
    daily(QStringLiteral("TG102"), QStringLiteral("CI102"), QStringLiteral("PACK"), QStringLiteral("BF"),
          QStringLiteral("Breakfast"), 40, 0, 0, QStringLiteral("RT4"), {}, QStringLiteral("PK"));

    const DailyPostingResult result = post();

    using Kind = MissingFigureRow::Kind;
    // The gaps appear in the order in which they were met, with the folio concerned. NOPARTNER and
    // NOSEG are named once each, although both stays have two charges to post.
    EXPECT_EQ(result.missing,
              (QList<MissingFigureRow>{{Kind::Partner, QStringLiteral("NOPARTNER"), QStringLiteral("TG101")},
                                       {Kind::Account, QStringLiteral("NOACC"), QStringLiteral("TG101")},
                                       {Kind::Segment, QStringLiteral("NOSEG"), QStringLiteral("TG102")},
                                       {Kind::Account, QStringLiteral("GONE"), QStringLiteral("TG102")}}));
    // Two lines for the first stay, one for the room charge of the second, and three for its
    // package with two components.
    EXPECT_EQ(lines().size(), 6); // every line still posted
    // S gets 100 + 20 from the first stay, whose partner is missing; P gets 50 + 70 from the
    // second, whose segment is missing.
    EXPECT_EQ(figures(QStringLiteral("segmen"), QStringLiteral("S")), triple(120, 1));
    EXPECT_EQ(figures(QStringLiteral("travel"), QStringLiteral("P")), triple(120, 1));
    // 20 from the first stay and 50 from the second; tax 2 and service 1 come from the first
    // alone.
    EXPECT_EQ(posFigures(QStringLiteral("RM")), accountFigures(70, 2, 1));
    EXPECT_EQ(posFigures(QStringLiteral("BF")), accountFigures(40, 0, 0));
    EXPECT_EQ(posFigures(QStringLiteral("PK")), accountFigures(0, 0, 0));
}

// The stay of folio TG100 has checked out, but its two daily rows still say "CI". They are removed
// and handed back to be reported, and the charge of the stay in house is posted as usual.
TEST_F(DailyPosting, RowsWithoutAStayInHouseAreDeletedAndReturned)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 0);
    stay(QStringLiteral("103"), QStringLiteral("CI103"), QStringLiteral("TG100"), 0, QStringLiteral("S"),
         QStringLiteral("P"), {}, {}, QStringLiteral("CO"));
    const qint64 a = daily(QStringLiteral("TG100"), QStringLiteral("CI103"), QStringLiteral("RT1"),
                           QStringLiteral("RM"), QStringLiteral("R"), 100, 0, 0);
    const qint64 b = daily(QStringLiteral("TG100"), QStringLiteral("CI103"), QStringLiteral("RT2"),
                           QStringLiteral("BF"), QStringLiteral("B"), 10, 0, 0);
    const qint64 kept = daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT3"),
                              QStringLiteral("RM"), QStringLiteral("R"), 100, 0, 0);

    const DailyPostingResult result = post();

    ASSERT_EQ(result.orphans.size(), 2);
    EXPECT_EQ(result.orphans[0].notagihan, QStringLiteral("TG100"));
    EXPECT_EQ(result.orphans[0].notamu, QStringLiteral("CI103"));
    EXPECT_EQ(audit::orphanDailyChargeText(result.orphans[0]),
              QStringLiteral("No tagihan : TG100  Pada No Tamu : CI103 SALAH NOMOR "));
    // The IDs returned by daily() tell the deleted rows from the kept one, which must still be
    // there after it was posted.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE ID IN (?, ?)"), {a, b}).toInt(), 0);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE ID = ?"), {kept}).toInt(), 1);
    const QList<Line> got = lines();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].notagihan, QStringLiteral("TG101"));
    // The orphans draw no number, so the remaining charge gets 42.
    EXPECT_EQ(got[0].nobill, QStringLiteral("BL0324070042"));
    EXPECT_EQ(balance(QStringLiteral("CI103")), 0);
}

// Without stays, the two "CI" rows are orphans. The third has status "CO", so it is not looked at
// and is the one row left in the table.
TEST_F(DailyPosting, WithNobodyInHouseEveryRowIsAnOrphan)
{
    daily(QStringLiteral("TG1"), QStringLiteral("CI1"), QStringLiteral("RT1"), QStringLiteral("RM"),
          QStringLiteral("R"), 100, 0, 0);
    daily(QStringLiteral("TG2"), QStringLiteral("CI2"), QStringLiteral("RT2"), QStringLiteral("RM"),
          QStringLiteral("R"), 100, 0, 0);
    daily(QStringLiteral("TG3"), QStringLiteral("CI3"), QStringLiteral("RT3"), QStringLiteral("RM"),
          QStringLiteral("R"), 100, 0, 0, {}, {}, QStringLiteral("-"), QStringLiteral("CO")); // not posted

    const DailyPostingResult result = post();

    EXPECT_EQ(result.orphans.size(), 2);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tagihanharian")).toInt(), 1);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(bl(), 41);
}

// Rooms 105 and 102 charge to stay CI104, which has checked out. One wrong target is enough to
// refuse the whole run, including the correct charge of room 101.
TEST_F(DailyPosting, ChargeToAStayNotInHouseIsRefusedWithNothingWritten)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 500);
    stay(QStringLiteral("104"), QStringLiteral("CI104"), QStringLiteral("TG104"), 0, QStringLiteral("S"),
         QStringLiteral("P"), {}, {}, QStringLiteral("CO"));
    stay(QStringLiteral("105"), QStringLiteral("CI105"), QStringLiteral("TG105"), 0, QStringLiteral("S"),
         QStringLiteral("P"), QStringLiteral("TG104"), QStringLiteral("CI104"));
    stay(QStringLiteral("102"), QStringLiteral("CI102"), QStringLiteral("TG102"), 0, QStringLiteral("S"),
         QStringLiteral("P"), QStringLiteral("TG104"), QStringLiteral("CI104"));
    // The stay number "x" fits no stay, yet room 102 is found for the message, so a daily row is
    // tied to its stay through the folio number.
    for (const char *folio : {"TG101", "TG105", "TG102"})
        daily(QString::fromLatin1(folio), QStringLiteral("x"), QStringLiteral("RT"), QStringLiteral("RM"),
              QStringLiteral("R"), 100, 0, 0);
    const QStringList before = audittest::snapshot(db(), AllTables);

    {
        // Uses its own transaction without a commit, because on this outcome the caller is
        // expected to roll back.
        platform::Transaction tx(db());
        const DailyPostingResult result = audit::PostDailyCharges(db(), AuditDate, Clock, User);
        EXPECT_EQ(result.outcome, DailyPostingOutcome::WrongChargeTo);
        // Room 105 was entered first, as a stay and as a charge, but 102 is the one reported: the
        // answer does not depend on the order of writing.
        EXPECT_EQ(result.wrongChargeToRoom, QStringLiteral("102"));
        EXPECT_EQ(audit::wrongChargeToText(result.wrongChargeToRoom),
                  QStringLiteral("Kamar: 102 Tagihan Rutinnya salah charge nomor tagihan (CHARGE TO:)"));
    } // the caller rolls back

    EXPECT_EQ(audittest::snapshot(db(), AllTables), before);
    EXPECT_EQ(bl(), 41);
}

TEST_F(DailyPosting, EmptyChargeToIsRefused)
{
    // The empty string is not null, so stay() stores it in place of the default folio; the
    // receiving stay number is still filled in.
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 0, QStringLiteral("S"),
         QStringLiteral("P"), QStringLiteral(""));
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT"), QStringLiteral("RM"),
          QStringLiteral("R"), 100, 0, 0);

    EXPECT_EQ(post().outcome, DailyPostingOutcome::WrongChargeTo);
    // post() has committed by now, so an empty folio table shows that the refusal came before a
    // line was written.
    EXPECT_TRUE(lines().isEmpty());
}

// Lets the database refuse a line in the middle of a run that also has an orphan to delete. Lines,
// balances, figures, the orphan and the counter must come back together.
TEST_F(DailyPosting, AFailurePartWayLeavesEverythingAsItWasAfterTheRollback)
{
    stay(QStringLiteral("101"), QStringLiteral("CI101"), QStringLiteral("TG101"), 500);
    stay(QStringLiteral("102"), QStringLiteral("CI102"), QStringLiteral("TG102"), 0);
    daily(QStringLiteral("TG101"), QStringLiteral("CI101"), QStringLiteral("RT1"), QStringLiteral("RM"),
          QStringLiteral("R"), 100, 5, 5);
    // Has no stay, so a run deletes it; the snapshot checks that the rollback restores it.
    daily(QStringLiteral("TG100"), QStringLiteral("CI100"), QStringLiteral("RT0"), QStringLiteral("RM"),
          QStringLiteral("orphan"), 1, 0, 0);
    daily(QStringLiteral("TG102"), QStringLiteral("CI102"), QStringLiteral("RT2"), QStringLiteral("RM"),
          QStringLiteral("R"), 100, 5, 5);
    // RAISE(ABORT) undoes the failing statement but leaves the earlier ones of the transaction in
    // force. It therefore takes the caller's rollback to remove them.
    exec(db(), QStringLiteral("CREATE TRIGGER refuse_second AFTER INSERT ON tagihan "
                              "WHEN NEW.notagihan = 'TG102' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList before = audittest::snapshot(db(), AllTables);

    {
        platform::Transaction tx(db());
        // The error has to reach the caller. Were it swallowed, the caller would go on to commit
        // half a posting.
        EXPECT_THROW(audit::PostDailyCharges(db(), AuditDate, Clock, User), platform::DbError);
    }

    EXPECT_EQ(audittest::snapshot(db(), AllTables), before);
    // Back at 41, so the next run can use number 42 and no gap is left.
    EXPECT_EQ(bl(), 41);
}

// Room, stay, folio and remark contain an apostrophe, which would end a string early if the value
// were pasted into SQL text. The balance check shows that the stay is also found by such a number
// when it is updated.
TEST_F(DailyPosting, FolioNumbersWithAQuoteArePosted)
{
    stay(QStringLiteral("10'1"), QStringLiteral("CI'101"), QStringLiteral("TG'101"), 0);
    daily(QStringLiteral("TG'101"), QStringLiteral("CI'101"), QStringLiteral("RT1"), QStringLiteral("RM"),
          QStringLiteral("O'Brien's room"), 100, 0, 0);

    const DailyPostingResult result = post();

    EXPECT_EQ(result.outcome, DailyPostingOutcome::Posted);
    const QList<Line> got = lines();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].notagihan, QStringLiteral("TG'101"));
    EXPECT_EQ(got[0].keterangan, QStringLiteral("Auto - 10'1 O'Brien's room"));
    EXPECT_EQ(balance(QStringLiteral("CI'101")), 100);
}

} // namespace
