// Adding, deleting, copying and re-totalling routine daily charges in the
// Daily Rate window, end to end on the real database.
#include "audit/postingrun.h"
#include "cashier/dailyrates.h"
#include "cashier/registration.h"
#include "cashier/tagihanrutin.h"
#include "handoffs/isireservasi.h"
#include "handoffs/tagihanrutin.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/foliodb.h"
#include "records/postingcodes.h"
#include "records/taxservice.h"
#include "support/dailylines.h"
#include "support/fixture.h"
#include "support/workstation.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using cashier::TagihanRutin;
using foliotest::money;
using platform::Money;
using platform::windows;
using records::PackageMark;

namespace {

// Two stays with their own folios, so that a change to one can be checked not to touch the other.
// The reservation number has no partner number: it serves as both notagihan and notamu on a
// reservation's lines.
const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");
const QString OtherFolio = QStringLiteral("TG0324070002");
const QString OtherStay = QStringLiteral("CI0324070002");
const QString Reservation = QStringLiteral("RV0324070001");
const QString Failed = QStringLiteral("Proses tidak berhasil ...!");

// The Add Reservation window, standing in: the totals it was handed.
class ReservationEntry : public QWidget, public platform::Form {
public:
    // Keeps the handed-over total as formatted text, so a test can compare it with what the Daily
    // Rate window itself shows.
    ReservationEntry()
    {
        onHandoff<handoffs::isireservasiDailyTotal>(
            [this](const handoffs::isireservasiDailyTotal &t) { Text28 = t.total.standard(); });
    }
    QString Text28;
};

// Defaults describe a plain single charge: added, without tax or service. Tests fill the members
// by position, so their order here (include before tax and service) must not change without
// changing the initialisers.
struct Code {
    const char *kode;
    const char *jenis = "+";
    const char *include = "N";
    const char *tax = "N";
    const char *service = "N";
    const char *paket = "S";
};

// Fixture for the Daily Rate window. A test adds posting codes and package components, opens the
// window for a stay or reservation, and enters amounts as a clerk would: choose a code, type,
// Enter to split the amount, then Add to store it. Results are read back from the tables: the
// lines, the number counter, the stay's rate and the log.
class DailyRates : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        // Emptied so that the codes and package parts present are just those a test adds itself.
        platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
        platform::execSql(db(), QStringLiteral("DELETE FROM paket"));
        foliotest::addStay(db(), Stay, Folio);
        foliotest::addStay(db(), OtherStay, OtherFolio);
        // Publish guests in a room of the codes' rate group.
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET idtravel = 'PBLS'"));
        // The group of this room type must equal the Type that addCode() gives its codes. The two
        // together tie the codes to the guests' room 101, and choose() fails for a code that is
        // not listed.
        testsupport::insertRoomType(db(), {.kode = "DLX", .tipe = "Deluxe", .Group = "G"});
        testsupport::insertRoom(db(), {.nomor = "101", .tipe = "DLX"});
    }

    void addCode(const Code &c)
    {
        testsupport::PostingCode row = testsupport::postingCode(c.kode);
        row.jenis = QString::fromLatin1(c.jenis);
        row.tax = QString::fromLatin1(c.tax);
        row.service = QString::fromLatin1(c.service);
        row.include = QString::fromLatin1(c.include);
        row.pendapatan = "Y";
        row.paket = QString::fromLatin1(c.paket);
        row.Type = "G";
        testsupport::insertPostingCode(db(), row);
    }
    // Priority "Y" marks a part with the fixed amounts given here, "N" a flexible part that takes
    // what is left of the package's gross. That is why flexible parts are added with the default
    // zeros.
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
    // The package of the examples: one fixed component and one flexible
    // component of code `flexible`.
    void addPackage(const char *flexibleInclude)
    {
        addCode({"PKG", "+", "N", "N", "N", "P"});
        addCode({"FIX"});
        addCode({"FLEX", "+", flexibleInclude});
        // The fixed part adds up: 82645 + 9091 + 8264 = 100000. A package entered at 1310000
        // therefore leaves 1210000 for the flexible part.
        addComponent("PKG", "FIX", "Y", "82645", "9091", "8264", "100000");
        addComponent("PKG", "FLEX", "N");
    }

    static handoffs::TagihanRutinSetup stay(const QString &notamu = Stay)
    {
        return handoffs::dailyRateOfStay(notamu);
    }
    // A stored reservation of a publish guest in room 101.
    void addReservation(const QString &norsv, const char *group)
    {
        testsupport::insertReservation(db(), {.norsv = norsv, .nama = "Guest", .nokamar = "101", .idtravel = "PBLS",
                                              .Grup = QString::fromLatin1(group)});
    }

    static TagihanRutin *show(const handoffs::TagihanRutinSetup &s)
    {
        windows().show(TagihanRutin::Name, s);
        return testsupport::find<TagihanRutin>();
    }

    // Setting the index from code does not emit activated, so it is emitted by hand to make the
    // window react as to a user's choice. A code that is not listed fails the test but returns
    // from this helper only.
    static void choose(TagihanRutin *w, const QString &code)
    {
        const int i = w->Combo1->findText(code);
        ASSERT_GE(i, 0) << code.toStdString();
        w->Combo1->setCurrentIndex(i);
        emit w->Combo1->activated(i);
    }

    // Chooses the code, types the amount and presses Enter.
    static void enter(TagihanRutin *w, const QString &code, const char *amount)
    {
        // The code comes first, because choosing one can put its default amount into the box. The
        // clear() then removes that before the typing, and Return makes the window split the
        // amount.
        choose(w, code);
        w->Text4->setFocus();
        w->Text4->clear();
        QTest::keyClicks(w->Text4, QString::fromLatin1(amount));
        QTest::keyClick(w->Text4, Qt::Key_Return);
    }

    void add(TagihanRutin *w, const QString &code, const char *amount)
    {
        enter(w, code, amount);
        // Add is enabled only once an Enter has been accepted; clicking a disabled button would do
        // nothing and hide the real cause of a later failure.
        ASSERT_TRUE(w->Command1->isEnabled());
        w->Command1->click();
    }

    qint64 rt() const
    {
        // The number counter of user 07, whom the tests work as. An Add moves it by one, also for
        // a package, and a refused Add must leave it alone.
        return platform::scalarSql(db(), QStringLiteral("SELECT rt FROM hitung WHERE user_id = '07'")).toLongLong();
    }
    qint64 count(const QString &sql, std::initializer_list<QVariant> values = {}) const
    {
        return platform::scalarSql(db(), sql, values).toLongLong();
    }
    Money harian(const QString &notamu) const
    {
        return Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT harian FROM tamu WHERE notamu = ?"), {notamu}));
    }
    // Puts a package's components right behind it, found through its bill number. A folio with a
    // three-part package and a single line thus reads package at 0, parts at 1 to 3, single line
    // at 4; the index checks in the tests rest on this.
    QList<records::DailyCharge> lines(const QString &folio) const
    {
        QList<records::DailyCharge> out;
        for (const records::DailyCharge &l : testsupport::dailyLinesOf(db(), folio)) {
            out << l;
            if (l.kind() == records::DailyCharge::Kind::Package)
                out << testsupport::componentsOf(db(), l.NoBill);
        }
        return out;
    }
    qint64 logRows() const { return count(QStringLiteral("SELECT COUNT(*) FROM LogActivity")); }
};


TEST_F(DailyRates, ASingleInclusiveLineAndADeductionAreStoredSignedAndMoveTheStaysRate)
{
    addCode({"ROOM", "+", "Y", "Y", "Y"});
    addCode({"DISC", "-"});
    TagihanRutin *w = show(stay());
    const qint64 before = rt();

    // The code is inclusive, so the typed 121000 is the gross. Service is 10% of the net and tax
    // 10% of net plus service, hence net = 121000 / 1.21 = 100000, service 10000 and tax 11000.
    // Enter replaces the typed amount with the net and keeps the gross in Text14.
    enter(w, QStringLiteral("ROOM"), "121000");
    EXPECT_EQ(w->Text4->text(), QStringLiteral("100000"));
    EXPECT_EQ(w->txttax->text(), QStringLiteral("11,000.00"));
    EXPECT_EQ(w->txtservice->text(), QStringLiteral("10,000.00"));
    EXPECT_EQ(w->Text14->text(), QStringLiteral("121000"));
    ASSERT_TRUE(w->Command1->isEnabled());
    w->Command1->click();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    auto stored = lines(Folio);
    ASSERT_EQ(stored.size(), 1);
    const records::DailyCharge &l = stored[0];
    EXPECT_EQ(l.jumlah, money("100000"));
    EXPECT_EQ(l.tax, money("11000"));
    EXPECT_EQ(l.service, money("10000"));
    EXPECT_EQ(l.TOTAL, money("121000"));
    EXPECT_EQ(l.qty, 1);
    EXPECT_EQ(l.Status, QStringLiteral("CI"));
    EXPECT_EQ(l.notamu, Stay);
    EXPECT_EQ(l.dept, QStringLiteral("ROOM"));
    EXPECT_EQ(l.kasir, QStringLiteral("07"));
    EXPECT_EQ(rt(), before + 1);
    EXPECT_EQ(harian(Stay), money("121000"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("121,000.00"));
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(w->Text4->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->FlexGrid->rowCount(), 1);
    // The box already shows the number for the next line: this Add used before + 1, so it reads
    // before + 2, padded to four digits.
    EXPECT_EQ(w->txtnomor->text().right(4), QStringLiteral("%1").arg(before + 2, 4, 10, QLatin1Char('0')));

    // The recalculation that closes every Add logs one row, straight into
    // the permanent log.
    EXPECT_EQ(logRows(), 1);
    const platform::Rows log = platform::queryRows(db(), QStringLiteral("SELECT modul, submodul, keterangan FROM LogActivity"));
    EXPECT_EQ(log.data.at(0).at(0).toString(), QStringLiteral("Kasir"));
    EXPECT_EQ(log.data.at(0).at(1).toString(), QStringLiteral("Hitung Ulang"));
    EXPECT_EQ(log.data.at(0).at(2).toString(), QStringLiteral("No Tagihan: ") + Folio + QStringLiteral(" No Tamu : ") + Stay +
                                              QStringLiteral(" "));

    messages.clear();
    // The clerk types a deduction without a sign; the code's "-" makes it negative when stored.
    // The stay's rate is the signed sum, 121000 - 50000 = 71000.
    add(w, QStringLiteral("DISC"), "50000");
    stored = lines(Folio);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].jumlah, money("-50000"));
    EXPECT_EQ(stored[1].tax, Money());
    EXPECT_EQ(stored[1].TOTAL, money("-50000"));
    EXPECT_EQ(harian(Stay), money("71000"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("71,000.00"));
    // Two Adds take consecutive numbers.
    EXPECT_EQ(rt(), before + 2);
    EXPECT_EQ(stored[1].NoBill.right(4), QStringLiteral("%1").arg(before + 2, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(stored[0].NoBill.right(4), QStringLiteral("%1").arg(before + 1, 4, 10, QLatin1Char('0')));
}

TEST_F(DailyRates, APackageIsStoredWithItsComponentsByTheFlexibleCodesInclude)
{
    struct Case {
        const char *include;
        const char *flexNet, *flexTax, *flexService;
        const char *packageTax, *packageService;
    };
    // Both rounds split the 1210000 left after the fixed part. With "Y" it is divided by 1.21: net
    // 1000000, tax 110000, service 100000. With "T" a tenth of it, 121000, is tax and there is no
    // service. The package line then adds the fixed part's shares: tax 110000 + 9091 = 119091 and
    // service 100000 + 8264 = 108264 for "Y", 130091 and 8264 for "T".
    for (const Case &c : {Case{"Y", "1000000", "110000", "100000", "119091", "108264"},
                          Case{"T", "1089000", "121000", "0", "130091", "8264"}}) {
        SCOPED_TRACE(c.include);
        // The second round uses the same codes with another include and again expects one stored
        // package and one log row, so what the first round left has to go.
        platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
        platform::execSql(db(), QStringLiteral("DELETE FROM paket"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihanharian"));
        platform::execSql(db(), QStringLiteral("DELETE FROM LogActivity"));
        addPackage(c.include);
        TagihanRutin *w = show(stay());
        // Boxes that an earlier line left are not carried into the package.
        w->txttax->setText(QStringLiteral("999.00"));
        w->txtservice->setText(QStringLiteral("999.00"));
        const qint64 before = rt();
        enter(w, QStringLiteral("PKG"), "1310000");
        EXPECT_EQ(w->Text14->text(), QStringLiteral("1310000"));
        // For "Y" the tax and service boxes show the flexible part's split alone, while Text4
        // shows the whole package's net: 1000000 + 82645 = 1082645. For "T" both boxes read zero
        // though tax is stored, so the boxes are no source for the stored figures.
        if (QString::fromLatin1(c.include) == QLatin1String("Y")) {
            EXPECT_EQ(w->txttax->text(), QStringLiteral("110,000.00"));
            EXPECT_EQ(w->txtservice->text(), QStringLiteral("100,000.00"));
            EXPECT_EQ(w->Text4->text(), QStringLiteral("1082645"));
        } else {
            EXPECT_EQ(w->txttax->text(), QStringLiteral("0.00"));
            EXPECT_EQ(w->txtservice->text(), QStringLiteral("0.00"));
        }
        ASSERT_TRUE(w->Command1->isEnabled());
        w->Command1->click();

        const auto stored = lines(Folio);
        ASSERT_EQ(stored.size(), 3);
        const records::DailyCharge &pkg = stored[0], &fix = stored[1], &flex = stored[2];
        EXPECT_EQ(pkg.paket, PackageMark);
        EXPECT_EQ(pkg.KodePak, QStringLiteral("-"));
        EXPECT_EQ(pkg.TOTAL, money("1310000"));
        EXPECT_EQ(pkg.tax, money(c.packageTax));
        EXPECT_EQ(pkg.service, money(c.packageService));
        EXPECT_EQ(pkg.qty, 1);
        EXPECT_EQ((std::vector<Money>{fix.jumlah, fix.tax, fix.service, fix.TOTAL}),
                  (std::vector<Money>{money("82645"), money("9091"), money("8264"), money("100000")}));
        EXPECT_EQ((std::vector<Money>{flex.jumlah, flex.tax, flex.service, flex.TOTAL}),
                  (std::vector<Money>{money(c.flexNet), money(c.flexTax), money(c.flexService), money("1210000")}));
        for (const records::DailyCharge *comp : {&fix, &flex}) {
            // The link runs in opposite fields: a package line has the mark in paket and its own
            // number in NoBill, a component has the mark in NoBill and the package's number in
            // paket. Deleting and copying a package depend on this pair.
            EXPECT_EQ(comp->NoBill, PackageMark);
            EXPECT_EQ(comp->paket, pkg.NoBill);
            EXPECT_EQ(comp->KodePak, QStringLiteral("PKG"));
            EXPECT_EQ(comp->keterangan, QStringLiteral("101 Part ") + comp->dept);
            EXPECT_FALSE(comp->qty.has_value());
        }
        // The rate counts the package line and not its parts; adding those as well would double it
        // to 2620000.
        EXPECT_EQ(harian(Stay), money("1310000"));
        // Three rows are stored but one number is used, since the components have no bill number
        // of their own.
        EXPECT_EQ(rt(), before + 1);
        EXPECT_EQ(logRows(), 1);
        if (QString::fromLatin1(c.include) == QLatin1String("Y")) {
            EXPECT_EQ(pkg.jumlah, money("1082645"));
        }
    }
}

// Every package configuration, typed into the window and added: the
// component lines add up to the package line's TOTAL, which is the gross
// typed, or the Add is refused and writes nothing. A caller that hands over
// a single code's split of the gross in place of the package's changes
// nothing of it.
TEST_F(DailyRates, EveryPackageConfigurationAddsUpToItsGrossOrIsRefused)
{
    struct Component {
        const char *kode, *priority, *nilai = "0", *tax = "0", *service = "0", *total = "0";
    };
    struct Case {
        const char *name;
        std::vector<Code> codes; // the package's own code comes first
        std::vector<Component> components;
        const char *gross;
        // False means the Add has to be refused without a trace.
        bool balanced;
        // Sends the entry straight to AddDailyCharge with a split that is wrong for a package,
        // bypassing the window.
        bool overwriteBoxes = false;
    };
    const Code pkg{"PKG", "+", "N", "N", "N", "P"};
    const Code fix{"FIX"};
    const Component fixed{"FIX", "Y", "82645", "9091", "8264", "100000"};
    // Refusals by their numbers: a gross of 60000 would leave the flexible part 60000 - 100000 =
    // -40000; 160000 with fixed parts of 100000 has nobody to take the other 60000; 80000 + 9091 +
    // 8264 is 97355 and not the stated 100000; with two flexible parts the remainder has no single
    // owner. Accepted edges: 100000 + 55000 makes 155000 without a flexible part, and the part of
    // priority "X" is ignored, so FLEX gets 500000 - 100000 = 400000.
    const std::vector<Case> cases = {
        {"fixed and flexible Y", {pkg, fix, {"FLEX", "+", "Y"}}, {fixed, {"FLEX", "N"}}, "1310000", true},
        {"the same handed a single split by another caller", {pkg, fix, {"FLEX", "+", "Y"}}, {fixed, {"FLEX", "N"}},
         "700000", true, true},
        {"fixed and flexible T", {pkg, fix, {"FLEX", "+", "T"}}, {fixed, {"FLEX", "N"}}, "1310001", true},
        {"flexible exclusive with tax Y and service Y", {pkg, fix, {"FLEX", "+", "N", "Y", "Y"}},
         {fixed, {"FLEX", "N"}}, "1310000", true},
        {"flexible exclusive with tax S", {pkg, fix, {"FLEX", "+", "N", "S", "N"}}, {fixed, {"FLEX", "N"}},
         "555555.55", true},
        {"flexible Y alone", {pkg, {"FLEX", "+", "Y", "Y", "Y"}}, {{"FLEX", "N"}}, "333333", true},
        // The room would earn less than nothing to pay the breakfast.
        {"gross below the fixed part", {pkg, fix, {"FLEX", "+", "Y"}}, {fixed, {"FLEX", "N"}}, "60000", false},
        {"a component of no priority is left out", {pkg, fix, {"FLEX", "+", "Y"}, {"ODD"}},
         {fixed, {"FLEX", "N"}, {"ODD", "X", "1", "0", "0", "1"}}, "500000", true},
        {"fixed components that make the gross", {pkg, fix, {"FIX2", "+", "T"}},
         {fixed, {"FIX2", "Y", "50000", "5000", "0", "55000"}}, "155000", true},
        {"a deduction package", {{"PKG", "-", "N", "N", "N", "P"}, fix, {"FLEX", "+", "Y"}},
         {fixed, {"FLEX", "N"}}, "400000", true},
        {"fixed components short of the gross", {pkg, fix}, {fixed}, "160000", false},
        {"a fixed component that does not add up", {pkg, fix, {"FLEX", "+", "Y"}},
         {{"FIX", "Y", "80000", "9091", "8264", "100000"}, {"FLEX", "N"}}, "700000", false},
        {"two flexible components", {pkg, fix, {"FLEX", "+", "Y"}, {"FLEX2", "+", "T"}},
         {fixed, {"FLEX", "N"}, {"FLEX2", "N"}}, "700000", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"pos", "paket", "tagihanharian"})
            platform::execSql(db(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        for (const Code &code : c.codes)
            addCode(code);
        for (const Component &k : c.components)
            addComponent("PKG", k.kode, k.priority, k.nilai, k.tax, k.service, k.total);
        TagihanRutin *w = show(stay());
        const qint64 before = rt();
        // Read anew instead of assumed zero: the lines are deleted between cases but the stay
        // keeps the rate of the last accepted one.
        const Money rateBefore = harian(Stay);
        messages.clear();
        enter(w, QStringLiteral("PKG"), c.gross);
        // Holds for the unbalanced cases too: Enter accepts them, and the refusal comes at Add.
        ASSERT_TRUE(w->Command1->isEnabled());
        if (c.overwriteBoxes) {
            // The window adds only what Enter split; another caller may hand
            // over a single code's split of the gross instead.
            const records::LineAmounts single =
                records::SplitAmount(records::TaxFlags{QStringLiteral("Y"), {}, {}}, money(c.gross));
            // Net, tax and service here come from treating the whole gross as one inclusive code.
            // The sums checked further down then show that the stored package was worked out from
            // its components and the gross, not from these three values.
            cashier::DailyChargeEntry e;
            e.kode = e.dept = QStringLiteral("PKG");
            e.net = single.net;
            e.tax = single.tax;
            e.service = single.service;
            e.gross = money(c.gross);
            e.room = QStringLiteral("101");
            e.notamu = Stay;
            e.notagihan = Folio;
            e.kasir = QStringLiteral("07");
            ASSERT_EQ(cashier::AddDailyCharge(db(), e).outcome, cashier::AddChargeOutcome::Added);
        } else {
            w->Command1->click();
        }

        if (!c.balanced) {
            EXPECT_EQ(messages.texts(), QStringList{cashier::DailyPackageUnbalancedText});
            EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian")), 0);
            EXPECT_EQ(rt(), before);
            EXPECT_EQ(harian(Stay), rateBefore);
            // Nothing was stored, so there are no lines for the checks below.
            continue;
        }
        if (!c.overwriteBoxes) {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
        }
        const auto stored = lines(Folio);
        ASSERT_GE(stored.size(), 2);
        const records::DailyCharge &package = stored[0];
        // A deduction package is stored negative: 400000 typed gives a TOTAL of -400000, and its
        // parts have to add up to that. The QByteArray makes the comparison one of text; comparing
        // two char pointers would compare addresses.
        const Money gross = c.codes[0].jenis == QByteArray("+") ? money(c.gross) : -money(c.gross);
        EXPECT_EQ(package.TOTAL, gross);
        EXPECT_EQ(package.jumlah + package.tax + package.service, package.TOTAL);
        Money parts, partTotals, partTax, partService;
        // Starts behind the package line at index 0. Each part must add up by itself first, then
        // the parts' tax, service and totals must equal the package's, so a difference cannot hide
        // by moving from one column to another.
        for (qsizetype i = 1; i < stored.size(); ++i) {
            const records::DailyCharge &k = stored[i];
            EXPECT_EQ(k.jumlah + k.tax + k.service, k.TOTAL) << k.dept.toStdString();
            parts += k.jumlah + k.tax + k.service;
            partTotals += k.TOTAL;
            partTax += k.tax;
            partService += k.service;
        }
        EXPECT_EQ(parts, package.TOTAL);
        EXPECT_EQ(partTotals, package.TOTAL);
        EXPECT_EQ(partTax, package.tax);
        EXPECT_EQ(partService, package.service);
        EXPECT_EQ(harian(Stay), gross);
        EXPECT_EQ(rt(), before + 1);
    }
}

// A package stay audited three nights: each night the revenue, tax and
// service posted to the component accounts are exactly what the folio is
// charged, and over the three nights the month's figures are three charges.
TEST_F(DailyRates, ThreeAuditedNightsOfAPackagePostWhatTheGuestIsCharged)
{
    addPackage("Y");
    // The package is entered while the guest is a publish guest; the
    // partner comes afterwards, for the audit's partner figures.
    TagihanRutin *w = show(stay());
    add(w, QStringLiteral("PKG"), "700000");
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET tagihke = notagihan, tagihtamu = notamu, "
                                           "tagihkekam = nokamar, segmen = 'CORP', idtravel = 'TRV01' "
                                           "WHERE notamu = ?"),
                      {Stay});
    // With the other stay gone, the amounts summed over the accounts come from this one guest and
    // can be compared with a single balance.
    platform::execSql(db(), QStringLiteral("DELETE FROM tamu WHERE notamu = ?"), {OtherStay});
    platform::execSql(db(), QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '101'"));
    platform::execSql(db(), QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('CORP', 'Corp', 'Y')"));
    testsupport::insertPartner(db(), {.kode = "TRV01", .nama = "Trv", .tampil = "Y"});
    platform::execSql(db(), QStringLiteral("UPDATE posting SET tanggal = '2024-03-14', jam = '23:00:00' "
                                           "WHERE kode = 'CL'"));

    // net + tax + service over every account, for "today", "mtd" or "ytd"
    const auto posted = [this](const char *period) {
        // The period fills all three column names: "today" sums today + taxtoday + sertoday.
        // Summing over the whole table also catches an amount posted to a wrong account.
        return Money::fromSql(platform::scalarSql(
            db(), QStringLiteral("SELECT SUM(%1 + tax%1 + ser%1) FROM pos").arg(QString::fromLatin1(period))));
    };
    Money charged;
    for (int day = 15; day <= 17; ++day) {
        SCOPED_TRACE(day);
        // The clock moves along with the audited date, so each run takes place late on the day it
        // closes.
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, day), QTime(23, 30)));
        const audit::PostingRunResult run = audit::RunNightAudit(db(), QDate(2024, 3, day), QStringLiteral("07"));
        ASSERT_EQ(run.outcome, audit::PostingRunOutcome::Closed);
        EXPECT_TRUE(run.missing.isEmpty());
        const Money balance = Money::fromSql(
            platform::scalarSql(db(), QStringLiteral("SELECT totaltagihan FROM tamu WHERE notamu = ?"), {Stay}));
        // The folio balance grows from night to night, so one night's charge is the difference
        // from the last: 700000 - 0, then 1400000 - 700000, and so on.
        const Money night = balance - charged;
        charged = balance;
        EXPECT_EQ(night, money("700000"));
        EXPECT_EQ(posted("today"), night);
        // The segment figure is the package's net alone, without the tax and service that posted()
        // includes.
        EXPECT_EQ(Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT today FROM segmen"))),
                  Money::fromSql(platform::scalarSql(
                      db(), QStringLiteral("SELECT jumlah FROM tagihanharian WHERE paket = ?"), {PackageMark})));
    }
    // After the third night charged holds the full balance, 3 x 700000 = 2100000. Month and year
    // agree as the three dates lie in one month.
    EXPECT_EQ(posted("mtd"), charged);
    EXPECT_EQ(posted("ytd"), money("2100000"));
}

TEST_F(DailyRates, InReservationModeLinesAreTheReservationsAndTheEntryWindowGetsTheTotal)
{
    addCode({"ROOM", "+", "Y", "Y", "Y"});
    windows().add(QStringLiteral("isireservasi"), [] { return new ReservationEntry; });
    windows().show(QStringLiteral("isireservasi"));
    TagihanRutin *w = show(handoffs::dailyRateOfReservationEntry(Reservation, {QStringLiteral("101"),
                                                                             QStringLiteral("Ani"),
                                                                             QStringLiteral("PBLS"), QString()}));
    add(w, QStringLiteral("ROOM"), "121000");

    const auto stored = lines(Reservation);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].Status, QStringLiteral("RV"));
    EXPECT_EQ(stored[0].notamu, Reservation);
    // The fixture's two stays keep a zero rate: in this mode the total goes to the entry window
    // instead of to a tamu row.
    EXPECT_EQ(harian(Stay), Money());
    EXPECT_EQ(harian(OtherStay), Money());
    EXPECT_EQ(testsupport::find<ReservationEntry>(QStringLiteral("isireservasi"))->Text28, QStringLiteral("121,000.00"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("121,000.00"));
}

TEST_F(DailyRates, RefusedAddsWriteNothingAndUseNoNumber)
{
    addCode({"ADPS"});
    addCode({"ROOM"});
    addPackage("Y");
    addComponent("PKG", "GONE", "N"); // a flexible component whose code is not in pos
    TagihanRutin *w = show(stay());
    // Taken once, ahead of all the refusals; the checks at the end compare with it and so cover
    // every attempt in between.
    const qint64 before = rt();

    messages.clear();
    enter(w, QStringLiteral("ADPS"), "1000");
    ASSERT_TRUE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Harus Menggunakan Fasilitas Advance Deposit.... ")});
    // This refusal leaves the split valid, so Add stays enabled, unlike after a change of code.
    EXPECT_TRUE(w->Command1->isEnabled());

    // A code list emptied after Enter withdraws the split: Add waits for
    // the next Enter.
    messages.clear();
    enter(w, QStringLiteral("ROOM"), "1000");
    ASSERT_TRUE(w->Command1->isEnabled());
    w->Combo1->setCurrentIndex(-1);
    EXPECT_FALSE(w->Command1->isEnabled());
    // click() on a disabled button does nothing, so neither a message nor a stored line may
    // follow.
    w->Command1->click();
    EXPECT_TRUE(messages.texts().isEmpty());

    // A package whose component code is gone: refused at Enter, and Add
    // refuses it too when the code vanished after Enter.
    messages.clear();
    enter(w, QStringLiteral("PKG"), "1310000");
    EXPECT_EQ(messages.texts(), QStringList{Failed});
    EXPECT_FALSE(w->Command1->isEnabled());
    // Removing the part lets the second Enter succeed; it is put back before Add to imitate a code
    // that vanishes between the two steps. At Add the message names the code, where Enter gave the
    // general failure text.
    platform::execSql(db(), QStringLiteral("DELETE FROM paket WHERE kode = 'GONE'"));
    enter(w, QStringLiteral("PKG"), "1310000");
    ASSERT_TRUE(w->Command1->isEnabled());
    addComponent("PKG", "GONE", "N");
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Kode komponen paket GONE sudah tidak ada, data tidak disimpan ... "});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian")), 0);
    EXPECT_EQ(rt(), before);
    EXPECT_EQ(harian(Stay), Money());
}

// Another desk turns the charge into a credit between Enter and Add: the
// boxes were split, and would be signed, by flags the code no longer has.
TEST_F(DailyRates, ACodeChangedElsewhereBetweenEnterAndAddIsRefused)
{
    addCode({"ROOM", "+", "N", "Y", "Y"});
    TagihanRutin *w = show(stay());
    const qint64 before = rt();
    // A second connection to the same database, so the change comes from outside and the window
    // gets no notice of it.
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());

    enter(w, QStringLiteral("ROOM"), "50000");
    ASSERT_TRUE(w->Command1->isEnabled());
    platform::execSql(other.db(), QStringLiteral("UPDATE pos SET jenis = '-' WHERE kode = 'ROOM'"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Kode ROOM sudah diubah dari komputer lain, data tidak disimpan. Tekan "
                                            "Enter pada jumlah sekali lagi ... "});
    // The old split is withdrawn along with the refusal, so a second click on Add cannot store it;
    // a new Enter has to split by the code as it now is.
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian")), 0);
    EXPECT_EQ(rt(), before);
    EXPECT_EQ(harian(Stay), Money());

    // The code gone altogether is named too.
    enter(w, QStringLiteral("ROOM"), "50000");
    platform::execSql(other.db(), QStringLiteral("DELETE FROM pos WHERE kode = 'ROOM'"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Kode ROOM sudah tidak ada, data tidak disimpan ... "});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian")), 0);
}

TEST_F(DailyRates, AddStoresOnlyTheSplitTheLastEnterConfirmed)
{
    addCode({"ROOM", "+", "N", "Y", "Y"});
    addCode({"XBED"});
    // Both codes get the same default amount, which the second part of this test relies on:
    // choosing XBED then writes the text that is already in the box.
    platform::execSql(db(), QStringLiteral("UPDATE pos SET nilai = ?"), {money("100000").toSql()});
    TagihanRutin *w = show(stay());
    add(w, QStringLiteral("XBED"), "50000");
    ASSERT_EQ(lines(Folio).size(), 1);
    ASSERT_EQ(w->FlexGrid->rowCount(), 1);

    // A grid click fills the tax and service boxes with the line's: the
    // split of the entry is gone, and so is Add.
    enter(w, QStringLiteral("ROOM"), "100000");
    ASSERT_TRUE(w->Command1->isEnabled());
    testsupport::clickRow(w->FlexGrid, 0);
    // The clicked line is the XBED one, which has no tax. Had Add stayed enabled, ROOM would have
    // been stored with that zero.
    EXPECT_EQ(w->txttax->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(lines(Folio).size(), 1);

    // Another code whose default amount is the text already in the box.
    enter(w, QStringLiteral("ROOM"), "100000");
    ASSERT_TRUE(w->Command1->isEnabled());
    const QString entered = w->Text4->text();
    choose(w, QStringLiteral("XBED"));
    // QLineEdit does not emit textChanged when the text stays the same, so withdrawing the split
    // cannot depend on that signal; the choice of another code has to do it.
    EXPECT_EQ(w->Text4->text(), entered);
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(lines(Folio).size(), 1);

    // Enter then Add stores what Enter showed.
    add(w, QStringLiteral("ROOM"), "100000");
    const auto stored = lines(Folio);
    ASSERT_EQ(stored.size(), 2);
    // The line is looked up by its code, so the test does not depend on the order of the two.
    const records::DailyCharge &room = stored[0].dept == QStringLiteral("ROOM") ? stored[0] : stored[1];
    EXPECT_EQ(room.jumlah, money("100000"));
    // The code is exclusive: tax and service come on top of the typed 100000. Service is 10000 and
    // tax 10% of 110000, which is 11000.
    EXPECT_EQ(room.tax, money("11000"));
    EXPECT_EQ(room.service, money("10000"));
}

TEST_F(DailyRates, EnterRefusesAnEmptyOrNonNumberAmountAndTakesZero)
{
    addCode({"ROOM", "+", "N", "Y", "Y"});
    TagihanRutin *w = show(stay());
    // Nothing at all, a sign without digits and a number with two points are refused alike and
    // leave Add disabled. Zero is a valid amount: it must not be mistaken for an empty box.
    for (const char *bad : {"", "-", "1.2.3"}) {
        SCOPED_TRACE(bad);
        messages.clear();
        enter(w, QStringLiteral("ROOM"), bad);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Jumlah harus diisi !")});
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_FALSE(w->Command1->isEnabled());
    }
    messages.clear();
    enter(w, QStringLiteral("ROOM"), "0");
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w->Text4->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->txttax->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->lblangka->isHidden());
}

TEST_F(DailyRates, DeleteRemovesAPackageWithItsComponentsWithinTheFolio)
{
    addPackage("Y");
    addCode({"ROOM"});
    TagihanRutin *w = show(stay());
    add(w, QStringLiteral("PKG"), "1310000");
    add(w, QStringLiteral("ROOM"), "500000");
    ASSERT_EQ(harian(Stay), money("1810000"));
    // Folio B's line.
    TagihanRutin *b = show(stay(OtherStay));
    add(b, QStringLiteral("ROOM"), "300000");
    // Back to the first folio before deleting; both folios now have lines, which lets the test see
    // a delete that reaches too far.
    w = show(stay());
    const qint64 logged = logRows();

    // Answered No: nothing deleted, but the list is re-totalled and logged.
    messages.clear();
    messages.answerNo();
    testsupport::clickRow(w->FlexGrid, 1);
    w->Command5->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin menghapus tagihan ini? "));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    // The package with its two components, the ROOM line and the other folio's line: 3 + 1 + 1 =
    // 5.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian")), 5);
    EXPECT_EQ(logRows(), logged + 1);

    // The package line (the older, listed second).
    ASSERT_EQ(w->FlexGrid->text(1, records::DailyCol::paket), PackageMark);
    testsupport::clickRow(w->FlexGrid, 1);
    messages.answerYes();
    w->Command5->click();
    // Deleting the package line took its two components along; the ROOM line remains, and the rate
    // falls from 1810000 to 500000.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE notagihan = ?"), {Folio}), 1);
    EXPECT_EQ(harian(Stay), money("500000"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("500,000.00"));
    EXPECT_EQ(w->FlexGrid->rowCount(), 1);

    // The folio's last line: its rate goes to 0, folio B keeps its line,
    // though the hidden box shows B's bill number: the line is the one
    // clicked, never what the box holds.
    testsupport::clickRow(w->FlexGrid, 0);
    w->Text7->setText(lines(OtherFolio).at(0).NoBill);
    messages.answerYes();
    w->Command5->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE notagihan = ?"), {Folio}), 0);
    EXPECT_EQ(harian(Stay), Money());
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE notagihan = ?"), {OtherFolio}), 1);
    EXPECT_EQ(harian(OtherStay), money("300000"));

    messages.clear();
    // With no line left, the window says so and does not ask for confirmation.
    w->Command5->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Tidak ada data ...")});
}

TEST_F(DailyRates, DeleteWithoutAChosenLineAsksToChooseOne)
{
    addCode({"ROOM"});
    TagihanRutin *w = show(stay());
    add(w, QStringLiteral("ROOM"), "500000");
    messages.clear();
    // A Yes is queued although no row was chosen, so a stored line that survives is not owed to a
    // No.
    messages.answerYes();
    w->Command5->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Pilih dulu yang akan di hapus "));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian")), 1);
}

TEST_F(DailyRates, RecalculateAllSetsEveryInHouseStaysRateAndLogsAfterTheMessage)
{
    foliotest::addStay(db(), QStringLiteral("CI0324070003"), QStringLiteral("TG0324070003"), records::CheckedOut);
    foliotest::addStay(db(), QStringLiteral("CI0324070004"), QStringLiteral("TG0324070004"));
    // A raw marker, far from any computed rate, that shows which stays the run wrote: in-house
    // stays without lines drop to zero, the checked-out one keeps 999.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET harian = 999"));
    testsupport::insertDailyCharge(db(), {.notagihan = "TG0324070001", .NoBill = "RT1", .notamu = "CI0324070001",
                                          .TOTAL = 5000000, .Status = "CI", .paket = "PACK"});
    // A component of RT1. Raw amounts have four implied decimals, so the package is 500 and this
    // part 400; the expected rate of 500 shows that components are left out.
    testsupport::insertDailyCharge(db(), {.notagihan = "TG0324070001", .NoBill = "PACK", .notamu = "CI0324070001",
                                          .TOTAL = 4000000, .Status = "CI", .paket = "RT1"});
    testsupport::insertDailyCharge(db(), {.notagihan = "TG0324070003", .NoBill = "RT2", .notamu = "CI0324070003",
                                          .TOTAL = 7000000, .Status = "CO", .paket = ""});
    TagihanRutin *w = show(stay());
    // A marker again: the run over all stays must not touch the total box of the folio being
    // shown.
    w->Text5->setText(QStringLiteral("1.00"));
    QTest::mouseDClick(w->Label6, Qt::LeftButton);
    w->cmdhitall->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Hitung ulang semua tamu selesai !")});
    EXPECT_EQ(harian(Stay), money("500"));
    EXPECT_EQ(harian(OtherStay), Money());
    EXPECT_EQ(harian(QStringLiteral("CI0324070004")), Money());
    EXPECT_EQ(Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT harian FROM tamu WHERE notamu = 'CI0324070003'"))),
              Money::fromRaw(999));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1.00"));
    EXPECT_TRUE(w->cmdhitall->isHidden());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT keterangan FROM LogActivity")).toString(),
              QStringLiteral("Hitung Ulang Tag Rutin Semua"));
}

TEST_F(DailyRates, CopyToGroupGivesEachReservationItsOwnLinkedCopy)
{
    addCode({"PKG", "+", "N", "N", "N", "P"});
    for (const char *k : {"C1", "C2", "C3", "ROOM"})
        addCode({k});
    // At 1000 the two fixed parts take 100 and 200, which leaves 700 for the flexible C3.
    addComponent("PKG", "C1", "Y", "100", "0", "0", "100");
    addComponent("PKG", "C2", "Y", "200", "0", "0", "200");
    addComponent("PKG", "C3", "N");
    // Index 11 is the last of the twelve characters, so the reservation ending in 9 goes into
    // another group and must get no copy.
    for (const char *rv : {"RV0324070001", "RV0324070002", "RV0324070003", "RV0324070009"})
        addReservation(QString::fromLatin1(rv), rv[11] == '9' ? "OTHER" : "TOUR");
    TagihanRutin *w = show(handoffs::dailyRateOfReservation(Reservation));
    add(w, QStringLiteral("PKG"), "1000");
    add(w, QStringLiteral("ROOM"), "500");
    // The package, its three components and the ROOM line; this is what goes to the two other
    // reservations of the group.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian")), 5);
    const qint64 before = rt();

    messages.clear();
    messages.answerYes();
    w->Command6->click();
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral(" terdapat : 2 Reservasi lainnya dalam  grup : TOUR"),
                           QStringLiteral("Anda yakin ingin mengcopy daftar tagihan rutin ini ke semua data reservasi "
                                          "group ini? "),
                           QStringLiteral(" Copy data selesai...")}));
    // Two targets times five rows. Copying uses up a number per row, components included, whereas
    // adding the same package took just one.
    EXPECT_EQ(rt(), before + 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE notagihan <> ?"), {Reservation}), 10);
    for (const QString &target : {QStringLiteral("RV0324070002"), QStringLiteral("RV0324070003")}) {
        SCOPED_TRACE(target.toStdString());
        const auto copied = lines(target);
        ASSERT_EQ(copied.size(), 5);
        EXPECT_EQ(copied[0].paket, PackageMark);
        EXPECT_EQ(copied[0].KodePak, QStringLiteral("-"));
        EXPECT_EQ(copied[0].Status, QStringLiteral("RV"));
        EXPECT_EQ(copied[0].notamu, target);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(copied[i].NoBill, PackageMark);
            // The parts must point at the copied package's new number. If they kept the source's,
            // deleting or listing the package in one reservation would involve the rows of
            // another.
            EXPECT_EQ(copied[i].paket, copied[0].NoBill);
            EXPECT_EQ(copied[i].KodePak, QStringLiteral("PKG"));
            EXPECT_EQ(copied[i].notagihan, target);
        }
        EXPECT_EQ(copied[4].dept, QStringLiteral("ROOM"));
        EXPECT_EQ(copied[4].KodePak, QStringLiteral("-"));
        EXPECT_EQ(copied[4].TOTAL, Money::fromWhole(500));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE notagihan = 'RV0324070009'")), 0);

    // A group with nobody else.
    w = show(handoffs::dailyRateOfReservation(QStringLiteral("RV0324070009")));
    add(w, QStringLiteral("ROOM"), "500");
    messages.clear();
    // No answer is queued, as with nobody to copy to the window stops before its question.
    w->Command6->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Tidak ada reservasi lain dalam grup : OTHER")});
}

TEST_F(DailyRates, CopyOfAnEmptyListSaysSo)
{
    addReservation(Reservation, "TOUR");
    TagihanRutin *w = show(handoffs::dailyRateOfReservation(Reservation));
    // isVisibleTo asks whether the button would show within its window, whether or not that window
    // is on screen.
    ASSERT_TRUE(w->Command6->isVisibleTo(w));
    w->Command6->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Belum ada data ...")});
}

} // namespace
