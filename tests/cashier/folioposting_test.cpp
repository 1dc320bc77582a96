// Posting a charge or payment into a folio, without the window.
#include "cashier/folioposting.h"

#include "cashier/receipt.h"
#include <QFile>
#include <QImage>

#include "platform/database.h"
#include "platform/queries.h"
#include "records/foliodb.h"
#include "records/foliolines.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/rows.h"

using cashier::FolioEntry;
using cashier::PostFolioEntry;
using cashier::PostingOutcome;
using foliotest::money;
using platform::Money;

namespace {

// Ties the rows together: addStay stores it as the stay's notagihan, entry() puts it on a posting,
// and the tests read lines back by it. The refusal case for a vanished stay works by giving the
// tamu row another notagihan, so that an entry with this number finds nothing.
const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

// Flags of one posting code, filled by position. The order of the fields is therefore part of
// every call: {"CASH2", "-", "N", "N", "N", "Y"} sets jenis, include, tax, service and kas, and
// leaves paket and piutang at their defaults. A field inserted in the middle would silently shift
// those calls.
struct Code {
    const char *kode;
    // Decides the sign of the stored line. With "-" the typed 121000 is stored as -121000, so
    // callers pass positive amounts for payments too.
    const char *jenis = "+";
    const char *include = "N";
    const char *tax = "Y";
    const char *service = "Y";
    const char *kas = "N";
    // "P" makes the code a package that is broken down through the paket table. The default "S"
    // posts a single line.
    const char *paket = "S";
    const char *piutang = "N";
};

// Fixture with one stay in room 101 that belongs to segment FIT and partner AG01, plus a charge
// code and a payment code. Tests build an entry with entry(), post it, and then read the tables
// back through the small query helpers, so that a posting is judged by what it stored as well as
// by what it returned.
class FolioPosting : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        addCode({"RSTD"});
        addCode({"CASH2", "-", "N", "N", "N", "Y"});
        // The segment and partner rows have to exist under the codes addStay writes on the stay. A
        // posting raises their figures, and a code without a row is reported as skipped instead.
        platform::execSql(db(), QStringLiteral("INSERT INTO segmen (kode, nama) VALUES ('FIT', 'Walk in')"));
        testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "AG01", .nama = "Agent"});
        addStay(QStringLiteral("FIT"));
    }

    // Overwrites the flags of a ready-made row with those of c; columns that Code does not have
    // keep what postingCode gave them. Tests add further codes with it after SetUp, under codes
    // not used there.
    void addCode(const Code &c)
    {
        testsupport::PostingCode row = testsupport::postingCode(c.kode);
        row.jenis = QString::fromLatin1(c.jenis);
        row.tax = QString::fromLatin1(c.tax);
        row.service = QString::fromLatin1(c.service);
        row.kas = QString::fromLatin1(c.kas);
        row.include = QString::fromLatin1(c.include);
        row.piutang = QString::fromLatin1(c.piutang);
        row.paket = QString::fromLatin1(c.paket);
        testsupport::insertPostingCode(db(), row);
    }
    // Adds one component to a package. Priority "Y" marks a fixed component, posted at the amounts
    // given here; "N" marks the flexible one, which takes what the fixed ones leave. That is why
    // the amounts default to zero: a flexible component has none of its own. The text "Part
    // <kode>" reappears in the posted line behind the room number.
    void addComponent(const char *pack, const char *kode, const char *priority, const char *nilai = "0",
                      const char *tax = "0", const char *service = "0", const char *total = "0")
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, tax, service, "
                                         "TOTAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QString::fromLatin1(pack), QString::fromLatin1(kode),
                           QStringLiteral("Part ") + QString::fromLatin1(kode), QString::fromLatin1(priority),
                           money(nilai).toSql(), money(tax).toSql(), money(service).toSql(), money(total).toSql()});
    }
    // The stay is linked by three values the tests later change one at a time: notagihan to its
    // folio, idtravel to the partner and segmen to the segment. Its dates, 14 to 17 March, enclose
    // the 15 March that entry() posts on.
    void addStay(const QString &segmen)
    {
        records::Stay s;
        s.nokamar = QStringLiteral("101");
        s.notamu = Stay;
        s.nama = QStringLiteral("Ani");
        s.tanggal_CI = QDate(2024, 3, 14);
        s.Tanggal_CO = QDate(2024, 3, 17);
        s.notagihan = Folio;
        s.idtravel = QStringLiteral("AG01");
        s.segmen = segmen;
        records::addStay(db(), s);
    }

    // Builds an entry whose net, tax and service are already split, so 100000, 11000 and 10000
    // make a line of 121000. The remark starts with the room number and a blank, which the room
    // transfer test depends on. The flags are left unset, and postings go through that way; the
    // test on changed flags fills them in.
    static FolioEntry entry(const char *kode, const char *net, const char *tax = "0", const char *service = "0")
    {
        FolioEntry e;
        e.kode = QString::fromLatin1(kode);
        e.dept = e.kode;
        e.keterangan = QStringLiteral("101 ") + e.kode;
        e.jumlah = money(net);
        e.tax = money(tax);
        e.service = money(service);
        e.room = QStringLiteral("101");
        e.notamu = Stay;
        e.notagihan = Folio;
        e.tanggal = QDate(2024, 3, 15);
        e.jam = QTime(10, 0, 0);
        e.kasir = QStringLiteral("07");
        return e;
    }

    // Reads one figure straight from the database, so that an expectation does not lean on what
    // PostFolioEntry reported.
    Money value(const QString &sql, std::initializer_list<QVariant> args = {}) const
    {
        return Money::fromSql(platform::scalarSql(db(), sql, args));
    }
    // The column name is joined into the statement because SQL can't bind an identifier to a
    // placeholder; the code itself is bound. Pass literal column names of pos.
    Money posColumn(const char *kode, const char *column) const
    {
        return value(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM pos WHERE kode = ?"),
                     {QString::fromLatin1(kode)});
    }
    Money segmentToday() const { return value(QStringLiteral("SELECT today FROM segmen WHERE kode = 'FIT'")); }
    Money partnerToday() const { return value(QStringLiteral("SELECT today FROM travel WHERE kode = 'AG01'")); }
    // The balance kept on the stay, which has to agree with the saldo of the folio's last line. It
    // is looked up by notamu, because notagihan is one of the values a test changes.
    Money stayBalance() const
    {
        return value(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notamu = ?"), {Stay});
    }
    // Counts the whole table rather than one folio, so that zero also rules out component lines
    // and lines written under another folio.
    int lineCount() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihan")).toInt();
    }
    // The highest bill counter of cashier 07, the kasir that entry() sets. Before the first
    // posting there is no row, and COALESCE turns that into 0, so a refusal that had used up a
    // number would show as 1.
    qint64 counter() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COALESCE(MAX(bl), 0) FROM hitung WHERE user_id = '07'"))
            .toLongLong();
    }
    // Component lines are told apart by the nobill 'PACK' and come in the order they were written.
    // Callers address the columns by position, from 0 for dept to 8 for kas, so a change to the
    // SELECT list has to be carried into their indexes.
    platform::Rows componentRows() const
    {
        return platform::queryRows(db(),
                                   QStringLiteral("SELECT dept, jumlah, tax, service, TOTAL, saldo, paket, keterangan, kas "
                                                  "FROM tagihan WHERE nobill = 'PACK' ORDER BY ID"));
    }
};

// Follows a folio from zero to 121000 and back. The charge raises the line, the stay, the code's
// day, month and year figures, the segment and the partner; the payment then settles the balance
// without touching the last two.
TEST_F(FolioPosting, ChargeThenPaymentMoveLineStayAndAccumulators)
{
    const auto charge = PostFolioEntry(db(), entry("RSTD", "100000", "11000", "10000"));
    ASSERT_EQ(charge.outcome, PostingOutcome::Posted);
    EXPECT_EQ(charge.nobill, QStringLiteral("BL0324070001"));
    // The balance counts tax and service: 100000 + 11000 + 10000 = 121000. The revenue figures
    // checked further down keep the three parts separate.
    EXPECT_EQ(charge.balance, money("121000"));
    QList<records::FolioLine> lines = records::folioLinesInOrder(db(), Folio);
    ASSERT_EQ(lines.size(), 1);
    const records::FolioLine &l = lines[0];
    EXPECT_EQ(l.jumlah, money("100000"));
    EXPECT_EQ(l.tax, money("11000"));
    EXPECT_EQ(l.service, money("10000"));
    EXPECT_EQ(l.TOTAL, money("121000"));
    EXPECT_EQ(l.saldo, money("121000"));
    EXPECT_EQ(l.kasir, QStringLiteral("07"));
    EXPECT_EQ(l.nobill, QStringLiteral("BL0324070001"));
    EXPECT_EQ(l.cetak, QStringLiteral("N"));
    EXPECT_EQ(l.eod, QStringLiteral("N"));
    EXPECT_EQ(l.co, QStringLiteral("N"));
    EXPECT_EQ(l.Import, QStringLiteral("N"));
    EXPECT_EQ(l.kas, QStringLiteral("N"));
    EXPECT_EQ(stayBalance(), money("121000"));
    for (const char *c : {"today", "mtd", "ytd"})
        EXPECT_EQ(posColumn("RSTD", c), money("100000")) << c;
    for (const char *c : {"taxtoday", "taxmtd", "taxytd"})
        EXPECT_EQ(posColumn("RSTD", c), money("11000")) << c;
    for (const char *c : {"sertoday", "sermtd", "serytd"})
        EXPECT_EQ(posColumn("RSTD", c), money("10000")) << c;
    // Segment and partner rise by the net amount alone, 100000 and not 121000.
    EXPECT_EQ(segmentToday(), money("100000"));
    EXPECT_EQ(partnerToday(), money("100000"));
    EXPECT_EQ(counter(), 1);

    // Typed as a positive amount. The "-" of CASH2 turns it into -121000, both on the line and in
    // the code's own figure.
    const auto payment = PostFolioEntry(db(), entry("CASH2", "121000"));
    ASSERT_EQ(payment.outcome, PostingOutcome::Posted);
    EXPECT_EQ(payment.nobill, QStringLiteral("BL0324070002"));
    // lastKas and lastSaldo describe the last line written. For a single line that is the payment
    // itself, with a saldo of 121000 - 121000 = 0; for a package it is the last component.
    EXPECT_EQ(payment.lastKas, QStringLiteral("Y"));
    EXPECT_EQ(payment.lastSaldo, Money());
    lines = records::folioLinesInOrder(db(), Folio);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].jumlah, money("-121000"));
    EXPECT_EQ(lines[1].TOTAL, money("-121000"));
    EXPECT_EQ(lines[1].saldo, Money());
    EXPECT_EQ(posColumn("CASH2", "today"), money("-121000"));
    EXPECT_EQ(segmentToday(), money("100000"));
    EXPECT_EQ(partnerToday(), money("100000"));
    EXPECT_EQ(stayBalance(), Money());
}

// A posting has to add to the balance stored at that moment. The first leaves 121000, so the
// second, of 10000, must end at 131000; a balance remembered from when the folio was still empty
// would give 10000.
TEST_F(FolioPosting, BalanceIsReadInTheTransactionNotFromTheWindow)
{
    // Two windows open on one folio at 0: the second posting chains on the first.
    ASSERT_EQ(PostFolioEntry(db(), entry("RSTD", "100000", "11000", "10000")).outcome, PostingOutcome::Posted);
    addCode({"MISC", "+", "N", "N", "N"});
    const auto b = PostFolioEntry(db(), entry("MISC", "10000"));
    EXPECT_EQ(b.balance, money("131000"));
    EXPECT_EQ(stayBalance(), money("131000"));
}

// The window showed the stay in 101; another desk moved it to 103 before the
// posting: the lines name 103, a remark the clerk wrote otherwise stays.
TEST_F(FolioPosting, APostingAfterAnotherDesksRoomTransferNamesTheRoomTheStayIsIn)
{
    // Changes the stay after SetUp, while entry() goes on naming room 101 in both its room and its
    // remark.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET nokamar = '103' WHERE notamu = ?"), {Stay});
    addCode({"MISC", "+", "N", "N", "N"});
    addCode({"BKF", "+", "N", "N", "N"});
    addCode({"PKG", "+", "N", "N", "N", "N", "P"});
    // One fixed component of 100000 equals the package amount posted below, so the package
    // balances and its component's remark can be checked as well.
    addComponent("PKG", "BKF", "Y", "100000", "0", "0", "100000");
    ASSERT_EQ(PostFolioEntry(db(), entry("MISC", "10000")).outcome, PostingOutcome::Posted);
    FolioEntry typed = entry("MISC", "10000");
    // Begins with the digits of the old room but is not "101" followed by a blank. Replacing the
    // bare prefix would turn it into "1030 MINIBAR".
    typed.keterangan = QStringLiteral("1010 MINIBAR");
    ASSERT_EQ(PostFolioEntry(db(), typed).outcome, PostingOutcome::Posted);
    ASSERT_EQ(PostFolioEntry(db(), entry("PKG", "100000")).outcome, PostingOutcome::Posted);
    QStringList remarks;
    for (const records::FolioLine &l : records::folioLinesInOrder(db(), Folio))
        remarks << l.keterangan;
    // The package gives a single remark here. Its component line is not among the folio's lines
    // and is checked separately, where it must carry the new room too.
    EXPECT_EQ(remarks, (QStringList{"103 MISC", "1010 MINIBAR", "103 PKG"}));
    EXPECT_EQ(componentRows().value(0, 7).toString(), QStringLiteral("103 Part BKF"));
}

// A posting that waited for the night audit: the day it was typed on is
// closed by the time it is saved, so it is dated into the next open day.
TEST_F(FolioPosting, ALineIsNeverDatedIntoAClosedDay)
{
    // The entry is always dated 15 March. With the 14th closed that date is still open and stays;
    // with the 15th closed the line moves on to the 16th.
    const struct {
        const char *closed;
        QDate stored;
    } cases[] = {{"2024-03-14", QDate(2024, 3, 15)}, {"2024-03-15", QDate(2024, 3, 16)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.closed);
        // The row 'CL' of posting holds the last closed day, which the posting compares with the
        // entry's own date.
        platform::execSql(db(), QStringLiteral("UPDATE posting SET tanggal = ? WHERE kode = 'CL'"),
                          {QString::fromLatin1(c.closed)});
        const auto posted = PostFolioEntry(db(), entry("RSTD", "100"));
        ASSERT_EQ(posted.outcome, PostingOutcome::Posted);
        EXPECT_EQ(posted.tanggal, c.stored);
        EXPECT_EQ(records::folioLinesInOrder(db(), Folio).last().tanggal, c.stored);
    }
}

// 20000001 lies above 2^24 = 16777216, from where a single-precision float can no longer hold
// every whole number and would give 20000000. The amount must come back to the last unit, both in
// the result and from the table.
TEST_F(FolioPosting, LargeAmountsStayExact)
{
    addCode({"BIG", "+", "N", "N", "N"});
    const auto r = PostFolioEntry(db(), entry("BIG", "20000001"));
    EXPECT_EQ(r.balance, money("20000001"));
    EXPECT_EQ(records::folioLinesInOrder(db(), Folio)[0].TOTAL, money("20000001"));
}

// A segment of '-' stands for none. The posting goes through and the FIT row stays at zero, while
// the partner still gets the net 100000.
TEST_F(FolioPosting, NoSegmentRaisesThePartnerOnly)
{
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET segmen = '-'"));
    ASSERT_EQ(PostFolioEntry(db(), entry("RSTD", "100000", "11000", "10000")).outcome, PostingOutcome::Posted);
    EXPECT_EQ(segmentToday(), Money());
    EXPECT_EQ(partnerToday(), money("100000"));
}

// A refusal has to leave the lines, the counter and the revenue figures as they were. Each case
// starts from the same data and differs in its code or in one statement run before the posting.
TEST_F(FolioPosting, RefusalsWriteNothingAndUseNoNumber)
{
    addCode({"PK0", "+", "N", "N", "N", "N", "P"});   // no components
    addCode({"PK2", "+", "N", "N", "N", "N", "P"});   // second component code missing from pos
    addComponent("PK2", "RSTD", "Y", "100", "0", "0", "100");
    // NOPE is flexible: posted at 1000, PK2 has 100 fixed and 900 left over for it. The amounts
    // would fit, so the refusal can be put down to the code lacking a pos row.
    addComponent("PK2", "NOPE", "N");
    // A null sql means the data needs no change first, and a null text means the message is left
    // unchecked.
    struct Case {
        const char *what;
        const char *kode;
        const char *sql;
        PostingOutcome outcome;
        const char *text;
    };
    const Case cases[] = {
        {"advance deposit", "ADPS", nullptr, PostingOutcome::AdvanceDeposit, nullptr},
        {"advance deposit in lower case", "adps", nullptr, PostingOutcome::AdvanceDeposit, nullptr},
        {"unknown code", "ZZZZ", nullptr, PostingOutcome::CodeGone,
         " Kode ZZZZ sudah tidak ada, data tidak disimpan ... "},
        {"package without components", "PK0", nullptr, PostingOutcome::PackageUnbalanced,
         "Komponen paket tidak sama dengan jumlah paket. Periksa komponen paket, data tidak disimpan."},
        {"component code missing", "PK2", nullptr, PostingOutcome::ComponentGone,
         " Kode komponen paket NOPE sudah tidak ada, data tidak disimpan ... "},
        {"no stay", "RSTD", "UPDATE tamu SET notagihan = 'TGX'", PostingOutcome::StayGone,
         " Data tamu tagihan ini sudah tidak ada, data tidak disimpan ... "},
    };
    for (const Case &c : cases) {
        // Opened before the case's statement runs, so that the change to the stay is gone again
        // before the next case. Without it, a later case could be refused for the reason of an
        // earlier one.
        platform::Transaction restore(db());
        if (c.sql)
            platform::execSql(db(), QString::fromLatin1(c.sql));
        const auto r = PostFolioEntry(db(), entry(c.kode, "1000"));
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        // Streaming or converting a null text has to be avoided, so cases without one are checked
        // by outcome alone.
        if (c.text) {
            EXPECT_EQ(cashier::postingRefusalText(r), QString::fromLatin1(c.text)) << c.what;
        }
        EXPECT_EQ(lineCount(), 0) << c.what;
        // The number must not be drawn before the checks are through, or a refused posting would
        // leave a gap in the bill numbers.
        EXPECT_EQ(counter(), 0) << c.what;
        EXPECT_EQ(posColumn("RSTD", "today"), Money()) << c.what;
        EXPECT_EQ(segmentToday(), Money()) << c.what;
        EXPECT_EQ(partnerToday(), Money()) << c.what;
        // restore rolls the case's own change back
    }
}

// A segment or partner row gone never keeps the charge off the folio: the
// line posts, the figure whose row is missing is left out and named.
TEST_F(FolioPosting, AMissingSegmentOrPartnerRowPostsTheLineAndNamesTheSkippedFigure)
{
    using cashier::SkippedFigure;
    // The last two fields are what the segment and the partner should hold afterwards. A skipped
    // figure stays at 0 and the other still takes its 1000, so one gap does not cost the other row
    // its revenue.
    const struct {
        const char *what;
        const char *sql;
        QList<SkippedFigure> skipped;
        const char *segment, *partner;
    } cases[] = {
        {"segment gone", "UPDATE tamu SET segmen = 'GRP'", {{SkippedFigure::Kind::Segment, "GRP"}}, "0", "1000"},
        {"partner gone", "UPDATE tamu SET idtravel = 'XX'", {{SkippedFigure::Kind::Partner, "XX"}}, "1000", "0"},
        {"both gone", "UPDATE tamu SET segmen = 'GRP', idtravel = 'XX'",
         {{SkippedFigure::Kind::Segment, "GRP"}, {SkippedFigure::Kind::Partner, "XX"}}, "0", "0"},
    };
    for (const auto &c : cases) {
        // Each case posts a line for good measure, and the rollback removes it. The line count of
        // 1 and the balance of 1000 below depend on that.
        platform::Transaction restore(db());
        platform::execSql(db(), QString::fromLatin1(c.sql));
        const auto r = PostFolioEntry(db(), entry("RSTD", "1000"));
        ASSERT_EQ(r.outcome, PostingOutcome::Posted) << c.what;
        // Compares the list as a whole, so the order counts as well: segment first, then partner.
        EXPECT_EQ(r.skipped, c.skipped) << c.what;
        EXPECT_EQ(lineCount(), 1) << c.what;
        EXPECT_EQ(stayBalance(), money("1000")) << c.what;
        EXPECT_EQ(posColumn("RSTD", "today"), money("1000")) << c.what;
        EXPECT_EQ(segmentToday(), money(c.segment)) << c.what;
        EXPECT_EQ(partnerToday(), money(c.partner)) << c.what;
    }
    EXPECT_EQ(cashier::skippedFiguresText({{SkippedFigure::Kind::Segment, "GRP"}, {SkippedFigure::Kind::Partner, "XX"}},
                                          Folio),
              QStringLiteral("Angka berikut tidak diposting karena kodenya tidak ditemukan:\n"
                             "Segmen : GRP  No tagihan : TG0324070001\nTravel : XX  No tagihan : TG0324070001"));
    // A payment raises no segment or partner, so nothing is skipped.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET segmen = 'GRP', idtravel = 'XX'"));
    // Both codes still lack a row here. The empty list shows that a payment does not even look for
    // them.
    EXPECT_TRUE(PostFolioEntry(db(), entry("CASH2", "10")).skipped.isEmpty());
}

// The package line is what its components add up to: the fixed ones at
// their stored amounts, the flexible one with the rest split by its own
// code's inclusion.
TEST_F(FolioPosting, PackageBreaksDownIntoComponentsThatAddUpToTheLine)
{
    // The fixed component takes 600000 + 60000 + 40000 = 700000, so a package of 1000000 leaves
    // 300000 for the flexible one. With "Y" the figures fit dividing by 1.1 twice: 300000 gives
    // 272727 and 27273 tax, then 247934 and 24793 service. With "T" a tenth, 30000, is tax and
    // 270000 is net. With "N" the rest is net. At 700000 nothing is left, and the flexible line is
    // written with zeros.
    struct Case {
        const char *include; // of the flexible component's code
        const char *amount;
        const char *tax, *service, *jumlah, *total; // the flexible line
    };
    const Case cases[] = {
        {"Y", "1000000", "27273", "24793", "247934", "300000"},
        {"T", "1000000", "30000", "0", "270000", "300000"},
        {"N", "1000000", "0", "0", "300000", "300000"},
        {"Y", "700000", "0", "0", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.include) + " " + c.amount);
        platform::Transaction restore(db());
        // This component's kas is "Y" while the package's is "N". The difference lets the checks
        // below tell from which code each component line took its kas.
        addCode({"BKF", "+", "N", "N", "N", "Y"});
        addCode({"ROOM", "+", c.include, "N", "N"});
        addCode({"PKG", "+", "N", "N", "N", "N", "P"});
        // The flexible component is inserted before the fixed one, yet the fixed one is expected
        // as the first line. The order of the lines thus follows the priority and not the order of
        // the paket rows.
        addComponent("PKG", "ROOM", "N");
        addComponent("PKG", "BKF", "Y", "600000", "60000", "40000", "700000");
        const auto r = PostFolioEntry(db(), entry("PKG", c.amount));
        ASSERT_EQ(r.outcome, PostingOutcome::Posted);
        EXPECT_EQ(r.balance, money(c.amount));
        EXPECT_EQ(stayBalance(), money(c.amount));
        const QList<records::FolioLine> own = records::folioLinesInOrder(db(), Folio);
        // The folio lists the package as one line; its components are kept apart from it.
        ASSERT_EQ(own.size(), 1);
        EXPECT_EQ(own[0].TOTAL, money(c.amount));
        // The package line carries the tax and service of its parts, though the entry gave none.
        // In the first case that is 60000 + 27273 = 87273 tax and 40000 + 24793 = 64793 service.
        EXPECT_EQ(own[0].tax, money("60000") + money(c.tax));
        EXPECT_EQ(own[0].service, money("40000") + money(c.service));
        const platform::Rows parts = componentRows();
        ASSERT_EQ(parts.count(), 2);
        // The parameter c is a column index into componentRows and hides the case c of the loop
        // inside the two lambdas.
        auto fixed = [&parts](int c) { return parts.value(0, c); };
        auto other = [&parts](int c) { return parts.value(1, c); };
        EXPECT_EQ(fixed(0).toString(), QStringLiteral("BKF"));
        EXPECT_EQ(Money::fromSql(fixed(1)), money("600000"));
        EXPECT_EQ(Money::fromSql(fixed(4)), money("700000"));
        EXPECT_EQ(fixed(8).toString(), QStringLiteral("N")); // the package code's kas
        EXPECT_EQ(other(0).toString(), QStringLiteral("ROOM"));
        EXPECT_EQ(Money::fromSql(other(1)), money(c.jumlah));
        EXPECT_EQ(Money::fromSql(other(2)), money(c.tax));
        EXPECT_EQ(Money::fromSql(other(3)), money(c.service));
        EXPECT_EQ(Money::fromSql(other(4)), money(c.total));
        EXPECT_EQ(Money::fromSql(other(5)), Money());
        // Component lines point back to their package through the paket column, which holds the
        // package line's bill number.
        EXPECT_EQ(other(6).toString(), r.nobill);
        EXPECT_EQ(other(7).toString(), QStringLiteral("101 Part ROOM"));
        EXPECT_EQ(other(8).toString(), QStringLiteral("Y")); // the first fixed component's code's kas
        // Components' net, tax and service add up to the package line.
        Money sum;
        // Guards against rounding in the split. In the first case 700000 + 247934 + 27273 + 24793
        // must make exactly 1000000.
        for (int i = 0; i < parts.count(); ++i)
            sum += Money::fromSql(parts.value(i, 1)) + Money::fromSql(parts.value(i, 2)) +
                   Money::fromSql(parts.value(i, 3));
        EXPECT_EQ(sum, own[0].TOTAL);
        // Comes from the last component line, whose saldo is zero, and not from the package line,
        // whose balance is the whole amount.
        EXPECT_EQ(r.lastSaldo, Money());
        EXPECT_EQ(r.lastKas, QStringLiteral("Y"));
        // Revenue per component line, the package's own row untouched.
        EXPECT_EQ(posColumn("BKF", "today"), money("600000"));
        EXPECT_EQ(posColumn("BKF", "taxtoday"), money("60000"));
        EXPECT_EQ(posColumn("ROOM", "today"), money(c.jumlah));
        EXPECT_EQ(posColumn("ROOM", "taxtoday"), money(c.tax));
        EXPECT_EQ(posColumn("PKG", "today"), Money());
    }
}

// One desk alone: an all-fixed 900,000 package typed at 850,000 would book
// 900,000 of revenue against an 850,000 charge.
TEST_F(FolioPosting, APackageAtAnAmountItsComponentsDoNotMakeIsRefusedWithNothingWritten)
{
    // Both components are fixed, 800000 + 100000 = 900000, so no flexible one can absorb a
    // difference. Too little and too much are both refused.
    addCode({"ROOM", "+", "N", "N", "N"});
    addCode({"BKF", "+", "N", "N", "N"});
    addCode({"PKF", "+", "N", "N", "N", "N", "P"});
    addComponent("PKF", "ROOM", "Y", "800000", "0", "0", "800000");
    addComponent("PKF", "BKF", "Y", "100000", "0", "0", "100000");
    // No rollback surrounds these postings. Had a refused one left something behind, the balance
    // of exactly 900000 after the accepted one would show it too.
    for (const char *amount : {"850000", "950000"}) {
        const auto refused = PostFolioEntry(db(), entry("PKF", amount));
        EXPECT_EQ(refused.outcome, PostingOutcome::PackageUnbalanced) << amount;
        EXPECT_EQ(cashier::postingRefusalText(refused), cashier::texts::PackageUnbalanced);
        EXPECT_EQ(lineCount(), 0) << amount;
        EXPECT_EQ(counter(), 0) << amount;
        EXPECT_EQ(stayBalance(), Money()) << amount;
        for (const char *kode : {"ROOM", "BKF", "PKF"})
            EXPECT_EQ(posColumn(kode, "today"), Money()) << kode;
        EXPECT_EQ(segmentToday(), Money()) << amount;
        EXPECT_EQ(partnerToday(), Money()) << amount;
    }
    const auto posted = PostFolioEntry(db(), entry("PKF", "900000"));
    ASSERT_EQ(posted.outcome, PostingOutcome::Posted);
    EXPECT_EQ(stayBalance(), money("900000"));
    // The revenue booked on the components equals what the guest is charged.
    EXPECT_EQ(posColumn("ROOM", "today") + posColumn("BKF", "today"), money("900000"));
}

// The split shown at Enter is posted only while the stored code has the
// flags Enter read.
TEST_F(FolioPosting, ACodeWhoseFlagsDifferFromThoseOfTheSplitIsRefused)
{
    // Taken before any change, as the window would do at Enter. The row is dereferenced unchecked,
    // which holds because SetUp adds RSTD.
    const records::PostingCodeFlags read = records::PostingCodeFlags::of(*records::findPostingCode(db(), "RSTD"));
    FolioEntry e = entry("RSTD", "100000", "11000", "10000");
    e.flags = read;
    // Each text gives one flag a value that RSTD does not have, so every one of the seven is shown
    // to be compared on its own. A flag added to the comparison needs its own entry here.
    for (const char *flip : {"jenis = '-'", "kas = 'Y'", "piutang = 'Y'", "tax = 'N'", "service = 'N'",
                             "include = 'Y'", "paket = 'P'"}) {
        // Puts the flag back before the next is flipped. Otherwise an earlier change would still
        // cause the refusal and hide a flag that is not compared.
        platform::Transaction restore(db());
        platform::execSql(db(), QStringLiteral("UPDATE pos SET ") + QString::fromLatin1(flip) +
                                    QStringLiteral(" WHERE kode = 'RSTD'"));
        const auto r = PostFolioEntry(db(), e);
        EXPECT_EQ(r.outcome, PostingOutcome::CodeChanged) << flip;
        EXPECT_EQ(cashier::postingRefusalText(r),
                  QStringLiteral(" Kode RSTD sudah diubah dari komputer lain, data tidak disimpan. Tekan Enter pada "
                                 "jumlah sekali lagi ... "));
        EXPECT_EQ(lineCount(), 0) << flip;
        EXPECT_EQ(counter(), 0) << flip;
    }
    // A change of anything else (the default price) is no reason to refuse.
    platform::execSql(db(), QStringLiteral("UPDATE pos SET nilai = 1 WHERE kode = 'RSTD'"));
    EXPECT_EQ(PostFolioEntry(db(), e).outcome, PostingOutcome::Posted);
}

// The rule is above 0 and below 2, with both ends left out: 1.99 asks for a rebuild, while 2, 0
// and a negative balance do not.
TEST_F(FolioPosting, RebuildOnlyBetweenZeroAndTwo)
{
    EXPECT_FALSE(cashier::needsBalanceRebuild(Money()));
    EXPECT_TRUE(cashier::needsBalanceRebuild(money("1")));
    EXPECT_TRUE(cashier::needsBalanceRebuild(money("1.99")));
    EXPECT_FALSE(cashier::needsBalanceRebuild(money("2")));
    EXPECT_FALSE(cashier::needsBalanceRebuild(money("-1")));
}

// Posts a payment and prints its receipt under several logo settings. The bill number and the
// captions must appear whatever becomes of the logo.
TEST_F(FolioPosting, ReceiptCarriesTheNumberAndTheLogoOnlyWhenAsked)
{
    const auto r = PostFolioEntry(db(), entry("CASH2", "121000"));
    ASSERT_EQ(r.outcome, PostingOutcome::Posted);
    const QString picture = file(QStringLiteral("logo.png"));
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    platform::execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {picture});
    // The loop changes the logo setting with an UPDATE, which would do nothing without a row, so
    // one is added when there is none.
    if (platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM header WHERE keterangan = 'logo'")).toInt() == 0)
        platform::execSql(db(), QStringLiteral("INSERT INTO header (keterangan, tampil) VALUES ('logo', 'y')"));
    cashier::ReceiptCaptions captions;
    // The words are passed in and printed as they are, framed by "#"; they are not worked out from
    // the 121000 posted.
    captions.amountWords = QStringLiteral("Seratus");
    captions.room = QStringLiteral("101");
    captions.guest = QStringLiteral("Ani");
    struct Case {
        const char *tampil;
        bool missingFile;
        bool logo;
    };
    // Just an exact "y" shows the logo; "Y " with a capital and a blank does not. The case that
    // deletes the picture has to stay last, since the file is not restored for the cases after it.
    for (const Case &c : {Case{"y", false, true}, Case{"n", false, false}, Case{"Y ", false, false},
                          Case{"y", true, false}}) {
        SCOPED_TRACE(c.tampil);
        platform::execSql(db(), QStringLiteral("UPDATE header SET tampil = ? WHERE keterangan = 'logo'"),
                          {QString::fromLatin1(c.tampil)});
        if (c.missingFile)
            QFile::remove(picture);
        const std::optional<platform::Report> receipt = cashier::cashReceipt(db(), r.nobill, captions);
        // Stops the test before the optional is dereferenced. The report must come into being even
        // with the picture file gone.
        ASSERT_TRUE(receipt);
        const platform::ReportPages pages = receipt->paginate();
        const auto number = pages.itemsOf(QStringLiteral("Label4"));
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(number.front().text, QStringLiteral("BL0324070001"));
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label9")).front().text, QStringLiteral("# Seratus #"));
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label10")).front().text, QStringLiteral("Pembayaran : 101 - Ani"));
        const bool hasPicture = !receipt->layout().control(QStringLiteral("Image1")).picture.isNull();
        EXPECT_EQ(hasPicture, c.logo);
    }
    // An unknown bill number yields no receipt at all rather than a blank one.
    EXPECT_FALSE(cashier::cashReceipt(db(), QStringLiteral("BL9999"), captions));
}

} // namespace
