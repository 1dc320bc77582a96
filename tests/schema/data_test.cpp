// The rows the template and the sample databases ship with.
#include "core/connection.h"
#include "platform/database.h"
#include "platform/passwords.h"
#include "schema/schemadb.h"
#include "support/fixture.h"

#include <QSet>
#include <QStringList>

namespace {

using testsupport::BuiltDatabase;
using testsupport::HotelTest;

// Runs one query and returns the first column of its result as text, in the order the rows arrive.
// The values fill the placeholders by position, so they must be listed in the order the question
// marks appear. A query that finds nothing gives an empty list, which is why callers that compare
// against the result first assert that it holds something.
QStringList column(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {})
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    QStringList out;
    // Rows are read by advancing the cursor, which starts before the first one. A NULL in the
    // column becomes an empty string and still takes its place in the list.
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Reads a single number through scalarSql. The callers pass COUNT queries, which yield one row
// even for an empty table, so zero is an ordinary answer and not a sign of a missing row.
int count(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {})
{
    return platform::scalarSql(db, sql, values).toInt();
}

// Uses plain TEST because it builds the two files itself and needs no open hotel. The file name is
// streamed into each expectation, so a failure tells which of the two databases holds the row.
TEST(ShippedData, NoUserShipsInEitherHotelDatabase)
{
    for (const char *file : {"New/hotelbaru.db", "hotel.db"}) {
        BuiltDatabase built{QString::fromLatin1(file)};
        EXPECT_EQ(count(built.db(), QStringLiteral("SELECT COUNT(*) FROM user1")), 0) << file;
        // hitung is keyed by user_id, as the duplicate-key test further down shows, so a row here
        // would belong to some user even with user1 empty.
        EXPECT_EQ(count(built.db(), QStringLiteral("SELECT COUNT(*) FROM hitung")), 0) << file;
    }
}

// Adds nothing to the fixture; it gives these tests their own suite name, and they read the
// database through db().
class Template : public HotelTest {};

TEST_F(Template, CarriesTheRowsANewDatabaseNeeds)
{
    // Each query counts rows that meet a condition, so one wrong value shows up as a lower number.
    // The statusbulanan query names twelve codes and expects 12: if code 13 were gone, or its
    // diskripsi blank, the count would be 11. Where the condition describes a bad row, as in the
    // second nationality query, the expected count is 0.
    const struct { const char *sql; int rows; } cases[] = {
        {"SELECT COUNT(*) FROM hotelid", 1},
        {"SELECT COUNT(*) FROM bahasa WHERE modul = 'hotelid' AND bahasa = '01'", 14},
        {"SELECT COUNT(*) FROM bahasa WHERE modul = 'hotelid' AND bahasa = '02'", 14},
        {"SELECT COUNT(*) FROM header WHERE kapsen <> '' AND tampil IN ('y', 'n')", 25},
        {"SELECT COUNT(*) FROM SetupKartu WHERE kode = '1'", 1},
        {"SELECT COUNT(*) FROM salamCO", 1},
        {"SELECT COUNT(*) FROM posting WHERE kode IN ('CL', 'EX')", 2},
        {"SELECT COUNT(*) FROM penghubung WHERE jenis IN ('kas', 'bya', 'pnd', 'tag', 'dep', 'tax', 'svc')", 7},
        {"SELECT COUNT(*) FROM pos WHERE kode = 'ADPS' AND jenis = '-' AND paket = 'S'", 1},
        {"SELECT COUNT(*) FROM statusbulanan WHERE kode IN ('03', '04', '05', '06', '07', '08', '09', '11', "
         "'13', '14', '16', '17') AND diskripsi <> ''", 12},
        {"SELECT COUNT(*) FROM nationality WHERE KODE3 = 'IDN' AND nama = 'INDONESIA'", 1},
        {"SELECT COUNT(*) FROM nationality WHERE length(KODE3) <> 3 OR nama <> upper(nama)", 0},
        // An empty hotel otherwise: no rooms, accounts but ADPS, partners or stays.
        {"SELECT COUNT(*) FROM kamar", 0},
        {"SELECT COUNT(*) FROM pos", 1},
        {"SELECT COUNT(*) FROM travel", 0},
        {"SELECT COUNT(*) FROM tamu", 0},
    };
    // EXPECT rather than ASSERT lets the loop run through all the queries, so one run reports each
    // wrong count together with its SQL.
    for (const auto &c : cases)
        EXPECT_EQ(count(db(), QString::fromLatin1(c.sql)), c.rows) << c.sql;
    // Only a lower bound, so countries can be added without changing the test, while a list that
    // was cut short still fails.
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM nationality")), 240);
    // Sorting by language code puts '01', the Indonesian text, before '02', the English one. The
    // comparison is between ordered lists, so swapped translations fail as well as missing ones.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT capt FROM bahasa WHERE compon = 'txtmsg1' ORDER BY bahasa")),
              (QStringList{"Data harus diisi", "Data must be filled in"}));
}

// Builds the full list of report codes in code and compares it with the table in both directions:
// a code without a row fails, and so does a row whose code is not listed here. A new report
// therefore needs its code added in this test too.
TEST_F(Template, TheCatalogueOffersEveryReportCode)
{
    QStringList codes;
    // Both loops include their upper bound, giving a1 to a9 and b1 to b14. With the five codes
    // added by hand that makes 28.
    for (int i = 1; i <= 9; ++i)
        codes << QStringLiteral("a%1").arg(i);
    for (int i = 1; i <= 14; ++i)
        codes << QStringLiteral("b%1").arg(i);
    codes << QStringLiteral("c1") << QStringLiteral("c2") << QStringLiteral("d1") << QStringLiteral("d2")
          << QStringLiteral("d3");
    const QStringList stored = column(db(), QStringLiteral("SELECT kode FROM laporan"));
    // Sets are compared because the query has no ORDER BY, so the order of the stored rows must
    // not matter.
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), QSet<QString>(codes.begin(), codes.end()));
    // Each report is listed on the tab of its own group letter.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM laporan WHERE grup NOT LIKE '%' || substr(kode, 1, 1) || '%'")), 0);
}

TEST_F(Template, SettingsStartWithTheirDefaults)
{
    // nilai is the numeric half of a setting and nilai2 the text half. A null nilai2 in this table
    // means the text is not compared in the loop; hdheader is such a case, and its text is
    // examined separately after it. The single space expected for topdt and lefdt is a real value,
    // different from an empty string.
    const struct { const char *kode; QVariant nilai; const char *nilai2; } cases[] = {
        {"topdt", 800, " "}, {"lefdt", 600, " "}, {"key", 0, "Xeeder"}, {"port", 800, nullptr},
        {"ipadr", 0, "127.0.0.1"}, {"cit", 0, "1300"}, {"cot", 0, "1200"}, {"day", 0, "1800"},
        {"onindb", 0, "SQLServer"}, {"oninsoft", 0, "MHS"}, {"onindbloc", 0, "NAMAKOMPUTER"},
        {"hdjudul", 0, "Tagihan (Invoice)"}, {"ttamu", 0, nullptr}, {"ctlg", 0, nullptr}, {"cidirty", 0, nullptr},
        {"dollar", 0, nullptr}, {"jaminan", 0, nullptr}, {"remark", 0, nullptr}, {"eguardbloc", 0, nullptr},
        {"ba", 39, nullptr}, {"bt", 100, nullptr}, {"hdheader", 0, nullptr},
    };
    for (const auto &c : cases) {
        platform::Sql q(db(), QStringLiteral("SELECT nilai, nilai2 FROM tambahan2 WHERE kode = ?"));
        q.bind(QString::fromLatin1(c.kode)).exec();
        // Moves to the first row, which the value() calls below need. It is an ASSERT because
        // without a row there would be nothing to read, so a missing setting ends the test here.
        ASSERT_TRUE(q.next()) << c.kode;
        EXPECT_EQ(q.value(0).toInt(), c.nilai.toInt()) << c.kode;
        // Without this test a null pointer would turn into an empty string, and the row would
        // wrongly be required to hold one.
        if (c.nilai2) {
            EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.nilai2)) << c.kode;
        }
    }
    const QString heading = platform::scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = 'hdheader'")).toString();
    // The heading is a line of column titles spaced out with blanks. Its exact length together
    // with its two ends catches a lost or added blank in the middle without spelling out the whole
    // line.
    EXPECT_EQ(heading.size(), 171);
    EXPECT_TRUE(heading.startsWith(QStringLiteral("No        Tanggal       No Bill")));
    EXPECT_TRUE(heading.endsWith(QStringLiteral("User      Jam")));
}

TEST_F(Template, TheSupervisorPasswordIsStoredOnlyAsAHash)
{
    const QString stored =
        platform::scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = 'password'")).toString();
    // An encoded Argon2 string begins with the name of its variant, so the prefix shows which
    // algorithm made the hash.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("80967")));
    // Argon2 hashes are salted, so the stored text cannot be compared with a fixed expected value;
    // it has to be verified against the password. The near miss on the next line matters as much,
    // since a check that accepted everything would pass this one.
    EXPECT_TRUE(platform::verifyPassword(stored, QStringLiteral("80967")));
    EXPECT_FALSE(platform::verifyPassword(stored, QStringLiteral("80968")));
}

// Inserts a row, then a second one whose key differs only in case, and expects the database to
// refuse it. user1 appears twice because user and user_id must each be unique alone: one pair
// shares only the user_id, the other only the name.
TEST_F(Template, NaturalKeysAreUniqueWithoutRegardToCase)
{
    // The second row differs from the first only in letter case.
    const struct { const char *first; const char *second; } cases[] = {
        {"INSERT INTO tambahan2 (kode) VALUES ('newcode')", "INSERT INTO tambahan2 (kode) VALUES ('NEWCODE')"},
        {"INSERT INTO pos (kode) VALUES ('abc')", "INSERT INTO pos (kode) VALUES ('ABC')"},
        {"INSERT INTO posting (kode) VALUES ('zz')", "INSERT INTO posting (kode) VALUES ('ZZ')"},
        {"INSERT INTO statusbulanan (kode) VALUES ('9x')", "INSERT INTO statusbulanan (kode) VALUES ('9X')"},
        {"INSERT INTO penghubung (jenis) VALUES ('abc')", "INSERT INTO penghubung (jenis) VALUES ('ABC')"},
        {"INSERT INTO user1 (\"user\", user_id) VALUES ('ani', 'a1')",
         "INSERT INTO user1 (\"user\", user_id) VALUES ('budi', 'A1')"},
        {"INSERT INTO user1 (\"user\", user_id) VALUES ('ani', 'a1')",
         "INSERT INTO user1 (\"user\", user_id) VALUES ('ANI', 'b2')"},
        {"INSERT INTO hitung (user_id) VALUES ('a1')", "INSERT INTO hitung (user_id) VALUES ('A1')"},
        {"INSERT INTO kamar (nomor) VALUES ('9a')", "INSERT INTO kamar (nomor) VALUES ('9A')"},
        {"INSERT INTO travel (kode) VALUES ('t1')", "INSERT INTO travel (kode) VALUES ('T1')"},
        {"INSERT INTO tamu (notamu) VALUES ('ci1')", "INSERT INTO tamu (notamu) VALUES ('CI1')"},
    };
    for (const auto &c : cases) {
        // Opened afresh for each pair and never committed. Both user1 pairs start by inserting the
        // same row, so the second of them works only if the insert of the first is gone by then.
        platform::Transaction t(db());
        // Kept outside EXPECT_THROW, so that an error in the first insert is not mistaken for the
        // expected refusal of the second.
        platform::execSql(db(), QString::fromLatin1(c.first));
        EXPECT_THROW(platform::execSql(db(), QString::fromLatin1(c.second)), platform::DbError) << c.second;
    }
    // A setting is found whatever the letter case of the code asked for.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = ?"),
                                  {QStringLiteral("Cot")}).toString(), QStringLiteral("1200"));
}

// Fixture for tests on the sample data. After set-up they read through core::hotelDb() instead of
// db().
class SampleHotel : public HotelTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the overriding SetUp, so the base version has to be called by
        // hand, and before the switch to the sample hotel.
        HotelTest::SetUp();
        useSampleHotel();
    }
};

TEST_F(SampleHotel, OpensWithRoomsTypesAndRevenueAccounts)
{
    // Opening the sample must not have raised a message. As an ASSERT it stops the test before the
    // counts, which would mean little after a failed opening.
    ASSERT_TRUE(messages.shown.empty());
    const QSqlDatabase hotel = core::hotelDb();
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(*) FROM kamar WHERE Status = 'VC'")), 40);
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(*) FROM tipekamar")), 4);
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(DISTINCT lokasi) FROM kamar")), 3);
    // Four types in use and four rows in tipekamar, along with the check below that no room has an
    // unknown type, mean that each type has at least one room.
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(DISTINCT tipe) FROM kamar")), 4);
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(*) FROM segmen WHERE tampil = 'Y'")), 2);
    EXPECT_GE(count(hotel, QStringLiteral("SELECT COUNT(*) FROM member")), 3);
    EXPECT_EQ(platform::scalarSql(hotel, QStringLiteral("SELECT nama FROM hotelid")).toString(),
              QStringLiteral("HOTEL CORVANTIS"));

    // Room, breakfast, extra bed, food and beverage, laundry, and payments
    // by cash, card and city ledger.
    const struct { const char *kode; const char *jenis; const char *kas; const char *pendapatan; } accounts[] = {
        {"RSTD", "+", "N", "Y"}, {"RSUP", "+", "N", "Y"}, {"RDLX", "+", "N", "Y"}, {"RSUI", "+", "N", "Y"},
        {"BFST", "+", "N", "F"}, {"XBED", "+", "N", "N"}, {"FOOD", "+", "N", "F"}, {"BEV", "+", "N", "F"},
        {"LNDR", "+", "N", "N"}, {"TUNAI", "-", "Y", "N"}, {"CC", "-", "Y", "N"}, {"CL01", "-", "Y", "N"},
    };
    // The four values bind in the order kode, jenis, kas, pendapatan. A count of 1 requires a
    // single active row that matches in all of them; the code is streamed so a failure names the
    // account.
    for (const auto &a : accounts)
        EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(*) FROM pos WHERE kode = ? AND jenis = ? AND kas = ? "
                                              "AND pendapatan = ? AND aktif = 'Y'"),
                        {QString::fromLatin1(a.kode), QString::fromLatin1(a.jenis), QString::fromLatin1(a.kas),
                         QString::fromLatin1(a.pendapatan)}), 1) << a.kode;
    // Amounts are stored in ten-thousandths: 350,000 × 10,000 = 3,500,000,000. That is beyond the
    // range of a 32-bit int, hence toLongLong instead of the count helper.
    EXPECT_EQ(platform::scalarSql(hotel, QStringLiteral("SELECT nilai FROM pos WHERE kode = 'RSTD'")).toLongLong(),
              3500000000LL); // Rp 350,000
}

TEST_F(SampleHotel, RowsThatReferToEachOtherAgree)
{
    const QSqlDatabase hotel = core::hotelDb();
    // Each query counts the rows that break a rule, so 0 is the passing answer. In the lock record
    // rule, a nokey of 12 needs the lockid 01012. In the package rules, a component with nilai
    // 100, tax 10 and service 5 needs a TOTAL of 115, and the package's own nilai must equal the
    // sum of those totals.
    const struct { const char *what; const char *sql; } orphans[] = {
        {"room of an unknown type", "SELECT COUNT(*) FROM kamar WHERE tipe NOT IN (SELECT kode FROM tipekamar)"},
        {"room on an unknown floor", "SELECT COUNT(*) FROM kamar WHERE lokasi NOT IN (SELECT kode FROM lokasi)"},
        {"room rate other than its type's",
         "SELECT COUNT(*) FROM kamar k JOIN tipekamar t ON t.kode = k.tipe WHERE k.Harga <> t.Harga"},
        {"room without its lock record",
         "SELECT COUNT(*) FROM kamar k WHERE NOT EXISTS (SELECT 1 FROM RoomInfo r WHERE r.RomNo = k.nomor "
         "AND r.RoomID = k.nokey AND r.lockid = '010' || k.nokey AND r.bldno = '01' AND r.FlrNo = '01' "
         "AND r.Type = '1' AND r.Status = '0' AND r.dai = '0' AND r.CardCount = '0')"},
        {"lock record without a room", "SELECT COUNT(*) FROM RoomInfo WHERE RomNo NOT IN (SELECT nomor FROM kamar)"},
        {"room account of an unknown rate group",
         "SELECT COUNT(*) FROM pos WHERE pendapatan = 'Y' AND paket = 'S' AND Type NOT IN (SELECT \"Group\" FROM tipekamar)"},
        {"contract rate of an unknown partner",
         "SELECT COUNT(*) FROM pos WHERE travel NOT IN ('PBLS', '0000', '') AND travel NOT IN (SELECT kode FROM travel)"},
        {"package component of an unknown account",
         "SELECT COUNT(*) FROM paket WHERE kode NOT IN (SELECT kode FROM pos WHERE paket = 'S')"},
        {"package price other than its components' total",
         "SELECT COUNT(*) FROM pos p WHERE paket = 'P' AND nilai <> (SELECT SUM(TOTAL) FROM paket WHERE KodePak = p.kode)"},
        {"package component whose parts do not add up", "SELECT COUNT(*) FROM paket WHERE nilai + tax + service <> TOTAL"},
        {"member of an unknown segment", "SELECT COUNT(*) FROM member WHERE segmen NOT IN (SELECT kode FROM segmen)"},
        {"member of an unknown nationality",
         "SELECT COUNT(*) FROM member WHERE warga NOT IN (SELECT KODE3 FROM nationality)"},
    };
    for (const auto &o : orphans)
        EXPECT_EQ(count(hotel, QString::fromLatin1(o.sql)), 0) << o.what;
    // Checks for violations also pass on empty tables, so these counts make sure that packages,
    // both kinds of partner and their contract rates are really there.
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(*) FROM paket")), 2);
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(*) FROM travel WHERE jenis = 'Tr'")), 1);
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(*) FROM travel WHERE jenis = 'Pr'")), 1);
    EXPECT_EQ(count(hotel, QStringLiteral("SELECT COUNT(DISTINCT travel) FROM pos WHERE travel IN ('TRV01', 'CMP01')")), 2);
}

TEST_F(SampleHotel, AccountsAndCustomersExistInTheSampleAccountingDatabase)
{
    // The accounting database has its own connection, which must be opened before backOfficeDb()
    // is queried.
    core::OpenBackOfficeDatabase();
    const QSqlDatabase accounting = core::backOfficeDb();
    const QStringList detail = column(accounting, QStringLiteral("SELECT perkiraan FROM coa WHERE tingkat = 'D'"));
    const QStringList customers = column(accounting, QStringLiteral("SELECT kode FROM pelanggan WHERE status2 = 'a'"));
    // Both lists are what the hotel's codes are looked up in. Stopping here gives one clear
    // failure instead of one for each account.
    ASSERT_FALSE(detail.isEmpty());
    ASSERT_GE(customers.size(), 2);

    const QSqlDatabase hotel = core::hotelDb();
    // Accounts come from two places, the single postings in pos and the links in penghubung, and
    // both must name a detail account of the chart.
    for (const QString &account : column(hotel, QStringLiteral("SELECT perkiraan FROM pos WHERE paket = 'S'"))
             + column(hotel, QStringLiteral("SELECT perkiraan FROM penghubung")))
        EXPECT_TRUE(detail.contains(account)) << account.toStdString();
    for (const QString &customer : column(hotel, QStringLiteral("SELECT kodepel FROM travel WHERE jenis IN ('Tr', 'Pr')")))
        EXPECT_TRUE(customers.contains(customer)) << customer.toStdString();
    // This penghubung is the accounting table, looked up by kode; the hotel table of the same name
    // is looked up by jenis.
    EXPECT_EQ(platform::scalarSql(accounting, QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString(),
              QStringLiteral("3102"));
}

} // namespace
