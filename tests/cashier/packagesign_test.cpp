// A package line and its component lines always carry one sign, whichever
// path stores them: a flexible share that would go against the package
// line's sign is refused with nothing written.
#include "audit/dailyposting.h"
#include "cashier/cashiertexts.h"
#include "cashier/dailyrates.h"
#include "cashier/dummyfolio.h"
#include "cashier/folioposting.h"
#include "core/docnumbers.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "records/foliodb.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <functional>

using foliotest::money;
using platform::Money;

namespace {

// Folio and Stay name the one stay that SetUp adds, and the guest-folio and daily-charge entries
// both point at it. SetUp adds no row for Dummy; it appears solely on the lines built by
// dummyLine.
const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");
const QString Dummy = QStringLiteral("TN0324070001");

// One stored line of a package posting, as its table holds it.
struct Stored {
    // Set from the paket column in lines(). The test uses it to add package lines and component
    // lines into separate sums.
    bool package = false;
    Money jumlah, tax, service, total;
};

// Fixture with one stay and four packages: PALL has no flexible component, while PINC, PNET and
// PTAX each pair a fixed breakfast with one flexible component. The three entry builders put the
// same code and amount into the shape their own posting path takes, so one table of cases can
// drive all the paths.
class PackageSign : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // Counters are made for the same user the entry builders put in kasir.
        core::CreateUserCounters(db(), actor().id);
        foliotest::addStay(db(), Stay, Folio);
        // Makes the stay name its own folio, room and stay number in its tagihke, tagihkekam and
        // tagihtamu columns.
        exec(QStringLiteral("UPDATE tamu SET tagihke = notagihan, tagihkekam = nokamar, tagihtamu = notamu"));
        // The third argument is the paket mark: S for codes used as components, P for the packages
        // below. The second is the include mark, which differs among the three flexible
        // components: Y for RINC, N for RNET, T for TAX10.
        code("BKF", "N", "S");
        code("FIX2", "N", "S");
        code("RINC", "Y", "S");
        code("RNET", "N", "S");
        code("TAX10", "T", "S");
        // All fixed: 100,000 of breakfast and 50,000 of transfer.
        code("PALL", "N", "P");
        // The parts of a fixed component add up to its total: 82,645 + 9,091 + 8,264 = 100,000.
        // The stored-line check on jumlah, tax and service against total relies on such sums.
        component("PALL", "BKF", "Y", "82645", "9091", "8264", "100000");
        component("PALL", "FIX2", "Y", "50000", "0", "0", "50000");
        // Breakfast fixed at 100,000, the room (inclusive or not) taking the rest.
        for (const char *pack : {"PINC", "PNET", "PTAX"}) {
            code(pack, "N", "P");
            component(pack, "BKF", "Y", "82645", "9091", "8264", "100000");
        }
        // Priority N marks the flexible component. Its amounts stay at the default 0 because its
        // share comes from the charge: 350,000 less 100,000 of breakfast leaves 250,000, and
        // 50,000 leaves -50,000.
        component("PINC", "RINC", "N");
        component("PNET", "RNET", "N");
        component("PTAX", "TAX10", "N");
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {}) { platform::execSql(db(), sql, values); }
    void code(const char *kode, const char *include, const char *paket)
    {
        // Only kode, include and paket vary; the other columns are the same for packages and
        // components, so a difference between cases cannot come from them.
        testsupport::insertPostingCode(db(), {.kode = kode, .keterangan = kode, .jenis = "+", .perkiraan = "-",
                                              .deskripsi = "-", .tax = "N", .service = "N", .aktif = "Y", .kas = "N",
                                              .include = include, .piutang = "N", .pos = "N", .lock = "N",
                                              .pendapatan = "Y", .paket = paket, .Type = "-", .travel = "PBLS",
                                              .urut = "-"});
    }
    void component(const char *pack, const char *kode, const char *priority, const char *nilai = "0",
                   const char *tax = "0", const char *service = "0", const char *total = "0")
    {
        exec(QStringLiteral("INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, tax, service, TOTAL) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(pack), QString::fromLatin1(kode), QString::fromLatin1(kode),
              QString::fromLatin1(priority), money(nilai).toSql(), money(tax).toSql(), money(service).toSql(),
              money(total).toSql()});
    }

    // The lines of `table` (the package line marked by paket 'PACK').
    std::vector<Stored> lines(const char *table) const
    {
        std::vector<Stored> out;
        const platform::Rows rows = platform::queryRows(
            db(), QStringLiteral("SELECT paket, jumlah, tax, service, TOTAL FROM %1 ORDER BY ID").arg(QLatin1String(table)));
        // The column positions follow the SELECT list: paket, jumlah, tax, service, TOTAL.
        for (int r = 0; r < rows.count(); ++r)
            out.push_back({rows.value(r, 0).toString() == QLatin1String("PACK"), Money::fromSql(rows.value(r, 1)),
                           Money::fromSql(rows.value(r, 2)), Money::fromSql(rows.value(r, 3)),
                           Money::fromSql(rows.value(r, 4))});
        return out;
    }
    Money revenue() const
    {
        // Sums today over the whole pos table with no filter on the code, so revenue booked under
        // a component's code counts as much as revenue under the package's.
        return Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT SUM(today) FROM pos")));
    }

    cashier::FolioEntry folioEntry(const char *kode, Money amount) const
    {
        cashier::FolioEntry e;
        // The package code serves as both kode and dept; the posting call has to work out the
        // components from it.
        e.kode = e.dept = QString::fromLatin1(kode);
        e.keterangan = e.kode;
        e.jumlah = amount;
        e.room = QStringLiteral("101");
        e.notamu = Stay;
        e.notagihan = Folio;
        // The same day that the night-audit path passes to PostDailyCharges.
        e.tanggal = QDate(2024, 3, 15);
        e.jam = QTime(10, 0);
        e.kasir = actor().id;
        return e;
    }
    cashier::DummyLine dummyLine(const char *kode, Money amount) const
    {
        cashier::DummyLine l;
        l.kode = l.dept = QString::fromLatin1(kode);
        l.keterangan = l.kode;
        l.notagihan = Dummy;
        l.notamu = QStringLiteral("Budi/-");
        l.jam = QTime(10, 0);
        l.kasir = actor().id;
        // The first and last figures are the full amount and the two between are zero, so the line
        // is entered with no tax or service of its own.
        l.entered = {amount, Money(), Money(), amount};
        return l;
    }
    cashier::DailyChargeEntry dailyCharge(const char *kode, Money amount) const
    {
        cashier::DailyChargeEntry e;
        e.kode = e.dept = QString::fromLatin1(kode);
        e.keterangan = e.kode;
        // Net equals gross, so the charge carries no tax or service on top. It has no date either;
        // the night-audit path supplies one when it posts.
        e.net = e.gross = amount;
        e.room = QStringLiteral("101");
        e.notamu = Stay;
        e.notagihan = Folio;
        e.kasir = actor().id;
        return e;
    }
};

// Each path stores a package line or refuses it; `table` is where its
// lines go, `refusal` the text the window shows when it refuses.
struct Path {
    const char *name;
    // Guest folio and night audit both read tagihan, although the latter's charge is first stored
    // as a daily charge.
    const char *table;
    std::function<std::optional<QString>(const char *, Money)> post; // the refusal text, if refused
};

TEST_F(PackageSign, EveryComponentLineHasThePackageLinesSignOrThePostingIsRefused)
{
    struct Case {
        const char *kode;
        const char *amount; // the charge; the credit is its mirror
        // One expectation covers both signs, since the credit must be accepted or refused exactly
        // as the charge is.
        bool stored;
    };
    // PALL has nothing to absorb a difference, so it must match 150,000 exactly. The others need
    // at least the 100,000 of breakfast: at 100,000 the flexible share is 0 and is accepted, at
    // 99,999 it would be -1 and is refused.
    const Case cases[] = {
        {"PALL", "150000", true},  {"PALL", "50000", false}, {"PALL", "250000", false},
        {"PINC", "100000", true},  {"PINC", "50000", false}, {"PINC", "350000", true},
        {"PNET", "100000", true},  {"PNET", "99999", false}, {"PNET", "350000", true},
        {"PTAX", "100000", true},  {"PTAX", "0", false},     {"PTAX", "350000", true},
    };
    const Path paths[] = {
        {"guest folio", "tagihan",
         [this](const char *kode, Money amount) -> std::optional<QString> {
             const cashier::PostingResult r = cashier::PostFolioEntry(db(), folioEntry(kode, amount));
             if (r.outcome == cashier::PostingOutcome::Posted)
                 return std::nullopt;
             // Refusing for some other reason, such as an unknown code, fails here even though a
             // text is still returned.
             EXPECT_EQ(r.outcome, cashier::PostingOutcome::PackageUnbalanced);
             return cashier::postingRefusalText(r);
         }},
        {"dummy folio", "tagihanns",
         [this](const char *kode, Money amount) -> std::optional<QString> {
             const cashier::DummyAdded r = cashier::addDummyFolioLine(db(), dummyLine(kode, amount));
             if (r.outcome == cashier::DummyAddOutcome::Added)
                 return std::nullopt;
             EXPECT_EQ(r.outcome, cashier::DummyAddOutcome::PackageUnbalanced);
             return cashier::texts::PackageUnbalanced;
         }},
        {"daily rate", "tagihanharian",
         [this](const char *kode, Money amount) -> std::optional<QString> {
             const cashier::AddChargeResult r = cashier::AddDailyCharge(db(), dailyCharge(kode, amount));
             if (r.outcome == cashier::AddChargeOutcome::Added)
                 return std::nullopt;
             EXPECT_EQ(r.outcome, cashier::AddChargeOutcome::PackageUnbalanced);
             return cashier::DailyPackageUnbalancedText;
         }},
        {"night audit", "tagihan",
         [this](const char *kode, Money amount) -> std::optional<QString> {
             // Night audit takes two steps. The package is checked when the daily charge is added,
             // so a refusal returns before any posting is attempted.
             const cashier::AddChargeResult r = cashier::AddDailyCharge(db(), dailyCharge(kode, amount));
             if (r.outcome != cashier::AddChargeOutcome::Added)
                 return cashier::DailyPackageUnbalancedText;
             // The posting gets its own transaction inside the loop's restore, and is committed so
             // that lines() finds the folio lines afterwards.
             platform::Transaction tx(db());
             audit::PostDailyCharges(db(), QDate(2024, 3, 15), QTime(23, 0), actor().id);
             tx.commit();
             return std::nullopt;
         }},
    };
    for (const Path &path : paths) {
        for (const Case &c : cases) {
            for (const int sign : {1, -1}) {
                SCOPED_TRACE(std::string(path.name) + " " + c.kode + " " + (sign < 0 ? "-" : "") + c.amount);
                // Never committed, so the pass leaves nothing behind. Otherwise lines from earlier
                // cases would add to the sums and break the empty-table checks.
                platform::Transaction restore(db());
                const Money amount = sign < 0 ? -money(c.amount) : money(c.amount);
                const std::optional<QString> refusal = path.post(c.kode, amount);
                const std::vector<Stored> stored = lines(path.table);
                if (!c.stored) {
                    // The paths take their text from different places, yet all must show this one.
                    // value_or keeps a posting that wrongly went through from reading an empty
                    // optional.
                    EXPECT_EQ(refusal.value_or(QString()), cashier::texts::PackageUnbalanced);
                    // All three tables are checked whichever path ran, because night audit and
                    // daily rate could leave lines in a table other than path.table.
                    EXPECT_TRUE(lines("tagihan").empty());
                    EXPECT_TRUE(lines("tagihanns").empty());
                    EXPECT_TRUE(lines("tagihanharian").empty());
                    EXPECT_EQ(revenue(), Money());
                    continue;
                }
                ASSERT_FALSE(refusal.has_value()) << refusal->toStdString();
                // At least the package line and one component. Without this, an empty result would
                // skip the per-line checks in the loop.
                ASSERT_GE(stored.size(), 2u);
                Money components, packages;
                for (const Stored &l : stored) {
                    EXPECT_EQ(l.jumlah + l.tax + l.service, l.total);
                    // Zero passes for either sign, as it must: PINC at 100,000 leaves the room a
                    // share of 0.
                    for (const Money m : {l.jumlah, l.tax, l.service, l.total})
                        EXPECT_TRUE(sign > 0 ? m >= Money() : m <= Money()) << l.package;
                    (l.package ? packages : components) += l.total;
                }
                // Both sums must equal the signed amount. For PINC at -350,000 the package line is
                // -350,000 and the components are -100,000 and -250,000.
                EXPECT_EQ(packages, amount);
                EXPECT_EQ(components, amount);
            }
        }
    }
}

} // namespace
