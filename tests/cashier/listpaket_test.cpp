// The package line view, opened from the Daily Rate window and a folio.
#include "cashier/listpaket.h"
#include "cashier/packagelines.h"
#include "cashier/registration.h"
#include "cashier/tagihanrutin.h"
#include "handoffs/listpaket.h"
#include "handoffs/tagihanrutin.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/foliodb.h"
#include "records/postingcodes.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

using cashier::ListPaket;
using cashier::TagihanRutin;
using foliotest::money;
using platform::Money;
using platform::windows;
using records::PackageMark;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");
// The package line has this number as NoBill and PackageMark in paket. Its components are the
// other way round, with PackageMark as NoBill and this number in paket, which is how the queries
// below tell them apart.
const QString Package = QStringLiteral("RT0324070002");

TEST(PackageQuantity, OnlyWholeNumbersFromZeroUp)
{
    EXPECT_EQ(cashier::parsePackageQuantity(QStringLiteral("2")), 2);
    EXPECT_EQ(cashier::parsePackageQuantity(QStringLiteral("0")), 0);
    // Decimals are accepted as long as they are zero, so "3.00" is 3 while "1.5" in the list below
    // is refused.
    EXPECT_EQ(cashier::parsePackageQuantity(QStringLiteral("3.00")), 3);
    // A refusal is an empty optional, which keeps it apart from the valid quantity 0. The last
    // text is a whole number, but it is larger than a 32-bit int can hold.
    for (const char *bad : {"", "-", "1.5", "-1", ".", "99999999999"})
        EXPECT_EQ(cashier::parsePackageQuantity(QLatin1String(bad)), std::nullopt) << bad;
}

// Fixture for a daily rate with one package in it. Tests open the Daily Rate window, reach the
// view through its package row, and compare the windows with what the database holds afterwards.
class PackageLineView : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // show() is given only a window's name, so the cashier windows have to be registered
        // before a test opens one.
        cashier::registerCashierWindows(windows());
    }

    qint64 addLine(const QString &folio, const QString &bill, const char *jumlah, const char *service,
                   const char *tax, const char *total, const QString &paket, std::optional<int> qty = std::nullopt)
    {
        records::DailyCharge l;
        l.notagihan = folio;
        l.NoBill = bill;
        // Lines of the example folio belong to the stay. For other keys, such as a reservation
        // number, the key itself also serves as notamu.
        l.notamu = folio == Folio ? Stay : folio;
        // A component gets C and the first two digits of its amount as code, so 200000 becomes C20
        // and 50000 becomes C50. The remaining lines, the room line included, get PKG.
        l.dept = bill == PackageMark ? QStringLiteral("C") + QString::fromLatin1(jumlah).left(2)
                                     : QStringLiteral("PKG");
        l.jumlah = money(jumlah);
        l.service = money(service);
        l.tax = money(tax);
        l.TOTAL = money(total);
        l.keterangan = QStringLiteral("Line ") + bill;
        l.kasir = QStringLiteral("07");
        l.Status = records::DailyInHouse;
        l.paket = paket;
        // Components are stored without a quantity; how many packages apply is kept on the package
        // line alone.
        l.qty = qty;
        return records::addDailyCharge(db(), l);
    }

    // A room line of 147,500 and a package of two components: daily total 450,000.
    void addExample(const QString &folio = Folio)
    {
        addLine(folio, QStringLiteral("RT0324070001"), "147500", "0", "0", "147500", QString(), 1);
        // The package line is the sum of its two components: 200,000 + 50,000 = 250,000, service
        // 25,000, tax 27,500, total 302,500. With the room's 147,500 that makes 450,000, and the
        // components must not be counted a second time.
        addLine(folio, Package, "250000", "25000", "27500", "302500", PackageMark, 1);
        addLine(folio, PackageMark, "200000", "20000", "22000", "242000", Package);
        addLine(folio, PackageMark, "50000", "5000", "5500", "60500", Package);
        // The stay is inserted whichever key the lines carry. In the reservation test it is thus
        // an unrelated row whose daily total has to remain 450,000.
        testsupport::insertStay(db(), {.notamu = Stay, .status = records::InHouse, .notagihan = Folio,
                                       .harian = money("450000").toSql()});
    }

    TagihanRutin *openDailyRate(bool reservation = false, const QString &folio = Folio)
    {
        // The folio argument matters only for a reservation; the other branch opens the window on
        // the fixed stay.
        windows().show(TagihanRutin::Name,
                       reservation ? handoffs::dailyRateOfReservation(folio) : handoffs::dailyRateOfStay(Stay));
        return testsupport::find<TagihanRutin>();
    }

    // Double-clicks the package line of the Daily Rate list.
    ListPaket *openPackage(TagihanRutin *daily)
    {
        // Looks for the row by its package mark and not by position, so the order of the list does
        // not matter. If no row has the mark nothing is clicked, and callers check the result for
        // null before using it.
        for (int r = 0; r < daily->FlexGrid->rowCount(); ++r) {
            if (daily->FlexGrid->text(r, records::DailyCol::paket) == PackageMark) {
                testsupport::doubleClickRow(daily->FlexGrid, r);
                break;
            }
        }
        return testsupport::find<ListPaket>();
    }

    QList<Money> amounts(const QString &where, const QVariant &key)
    {
        // where is the test's own text, never input
        const platform::Rows r = platform::queryRows(
            db(), QStringLiteral("SELECT jumlah, service, tax, TOTAL FROM tagihanharian WHERE ") + where, {key});
        // The result is one flat list with four amounts a row, in the order jumlah, service, tax,
        // TOTAL. Two components therefore give eight values.
        QList<Money> out;
        for (int i = 0; i < r.count(); ++i) {
            for (int c = 0; c < 4; ++c)
                out << Money::fromSql(r.value(i, c));
        }
        return out;
    }
    // Ordering by ID keeps the components in the order they were added, 200,000 before 50,000,
    // which the expected lists take for granted.
    QList<Money> components() { return amounts(QStringLiteral("paket = ? ORDER BY ID"), Package); }
    QList<Money> packageLine() { return amounts(QStringLiteral("NoBill = ?"), Package); }
    QVariant packageQty()
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT qty FROM tagihanharian WHERE NoBill = ?"), {Package});
    }
    Money harian()
    {
        return Money::fromSql(
            platform::scalarSql(db(), QStringLiteral("SELECT harian FROM tamu WHERE notamu = ?"), {Stay}));
    }
    static QList<Money> m(std::initializer_list<const char *> texts)
    {
        QList<Money> out;
        for (const char *t : texts)
            out << money(t);
        return out;
    }
};

TEST_F(PackageLineView, FromTheDailyRateItShowsTheComponentsAndOnePackage)
{
    addExample();
    // Applied for 2 earlier: the view's reference is still one package.
    platform::execSql(db(), QStringLiteral("UPDATE tagihanharian SET jumlah = jumlah * 2, service = service * 2, "
                                           "tax = tax * 2, TOTAL = TOTAL * 2 WHERE paket = ?"),
                      {Package});
    // The statement above doubles only the components, because it selects on paket. The quantity 2
    // on the package line is what lets the view bring them back to one package, 484,000 / 2 =
    // 242,000.
    platform::execSql(db(), QStringLiteral("UPDATE tagihanharian SET qty = 2 WHERE NoBill = ?"), {Package});
    ListPaket *v = openPackage(openDailyRate());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Add Package"));
    EXPECT_EQ(v->Text3->text(), Package);
    EXPECT_EQ(v->Text1->text(), QStringLiteral("PKG"));
    EXPECT_EQ(v->Text5->text(), QStringLiteral("2"));
    EXPECT_EQ(v->txtnotamu->text(), Stay);
    EXPECT_TRUE(v->Frame6->isVisible());
    EXPECT_TRUE(v->Option2->isChecked());
    EXPECT_EQ(v->Label12->text(), QStringLiteral("Package Details"));
    EXPECT_TRUE(v->FlexGrid->isVisible());
    EXPECT_TRUE(v->FlexGrid1->isHidden());

    // The first and last columns are left out of the headings; the widths below show them as 0, so
    // the user does not see them.
    EXPECT_EQ(testsupport::headings(v->FlexGrid).mid(1, 6),
              (QStringList{"Kode", "Keterangan", "Jumlah ", "Service", "Tax", "Total"}));
    testsupport::expectWidths(v->FlexGrid, {0, 700, 2150, 1300, 1200, 1200, 1400, 0});
    // These are the stored, doubled amounts. The totals follow from them: 484,000 + 121,000 =
    // 605,000, and for tax 44,000 + 11,000 = 55,000.
    EXPECT_EQ(testsupport::column(v->FlexGrid, 3), (QStringList{"400,000.00", "100,000.00"}));
    EXPECT_EQ(v->txttot->text(), QStringLiteral("605,000.00"));
    EXPECT_EQ(v->txttax->text(), QStringLiteral("55,000.00"));
    // The second grid holds the amounts for one package, 242,000 and 60,500, adding up to 302,500.
    // It is filled even while it is hidden.
    EXPECT_EQ(testsupport::column(v->FlexGrid1, 6), (QStringList{"242,000.00", "60,500.00"}));
    EXPECT_EQ(v->txttot1->text(), QStringLiteral("302,500.00"));

    // The two options swap the grids and their total frames. The single package also hides Frame7,
    // which comes back with the second option.
    v->Option1->click();
    EXPECT_EQ(v->Label12->text(), QStringLiteral("Single Package / Basic"));
    EXPECT_TRUE(v->FlexGrid->isHidden());
    EXPECT_TRUE(v->Frame8->isHidden());
    EXPECT_TRUE(v->FlexGrid1->isVisible());
    EXPECT_TRUE(v->Frame9->isVisible());
    EXPECT_TRUE(v->Frame7->isHidden());
    v->Option2->click();
    EXPECT_TRUE(v->Frame7->isVisible());
    // After switching back the caption differs from the "Package Details" shown on opening, so
    // both texts are checked at their own moment.
    EXPECT_EQ(v->Label12->text(), QStringLiteral("Tagihan Paket"));
}

TEST_F(PackageLineView, ApplyRewritesTheLinesThePackageAndTheDailyTotal)
{
    addExample();
    TagihanRutin *daily = openDailyRate();
    ListPaket *v = openPackage(daily);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Text5->text(), QStringLiteral("1"));

    // Doubling the package gives 605,000, and with the room line's 147,500 the new daily total is
    // 752,500. It has to reach the stay's row as well as the Daily Rate window that is still open
    // behind the view.
    const auto expectDoubled = [&] {
        EXPECT_EQ(components(), m({"400000", "40000", "44000", "484000", "100000", "10000", "11000", "121000"}));
        EXPECT_EQ(packageLine(), m({"500000", "50000", "55000", "605000"}));
        EXPECT_EQ(packageQty().toInt(), 2);
        EXPECT_EQ(harian(), money("752500"));
        EXPECT_EQ(daily->Text5->text(), QStringLiteral("752,500.00"));
    };
    v->Text5->setText(QStringLiteral("2"));
    v->Command1->click();
    expectDoubled();
    EXPECT_EQ(v->txttot->text(), QStringLiteral("605,000.00"));
    EXPECT_TRUE(v->isVisible()) << "the window stays open";
    EXPECT_TRUE(messages.texts().isEmpty());
    // Applying the same quantity again must change nothing. The amounts are worked out from one
    // package; multiplying the stored ones would turn 400,000 into 800,000.
    v->Command1->click();
    expectDoubled();

    // Closed and opened again: the quantity shows, and the same quantity gives the same amounts.
    v->Command7->click();
    // The view is looked up anew instead of reusing the pointer to the closed window. It now
    // starts from doubled lines and must still arrive at the same single package.
    v = openPackage(daily);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Text5->text(), QStringLiteral("2"));
    v->Command1->click();
    expectDoubled();

    // Zero is a valid quantity. It sets the package and its components to zero but keeps their
    // rows, leaving the room line's 147,500 as the daily total.
    v->Text5->setText(QStringLiteral("0"));
    v->Command1->click();
    EXPECT_EQ(components(), m({"0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(packageLine(), m({"0", "0", "0", "0"}));
    EXPECT_EQ(harian(), money("147500"));
    EXPECT_EQ(daily->Text5->text(), QStringLiteral("147,500.00"));
}

TEST_F(PackageLineView, ARefusedQuantityOrAGonePackageWritesNothing)
{
    addExample();
    TagihanRutin *daily = openDailyRate();
    ListPaket *v = openPackage(daily);
    ASSERT_NE(v, nullptr);
    const QList<Money> before = components();
    // A fraction, an empty box and a negative number are refused with the same message. The list
    // is cleared each time so that exactly one message per attempt is proved.
    for (const char *bad : {"1.5", "", "-2"}) {
        messages.clear();
        v->Text5->setText(QLatin1String(bad));
        v->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{"Jumlah harus diisi !"}) << bad;
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    }
    // The package line disappears while the view is open; its components are still there. Applying
    // must then fail as a whole, leaving the components and the stay's daily total as they were.
    platform::execSql(db(), QStringLiteral("DELETE FROM tagihanharian WHERE NoBill = ?"), {Package});
    messages.clear();
    v->Text5->setText(QStringLiteral("3"));
    v->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"Proses update data tidak berhasil!"});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(components(), before);
    EXPECT_EQ(harian(), money("450000"));
}

TEST_F(PackageLineView, AReservationsPackageWritesNoStay)
{
    const QString rsv = QStringLiteral("RV0324070001");
    // The lines are stored under the reservation number, so the package can be applied while the
    // stay in the same database has no part in it.
    addExample(rsv);
    TagihanRutin *daily = openDailyRate(true, rsv);
    ListPaket *v = openPackage(daily);
    ASSERT_NE(v, nullptr);
    v->Text5->setText(QStringLiteral("2"));
    v->Command1->click();
    EXPECT_EQ(packageLine(), m({"500000", "50000", "55000", "605000"}));
    EXPECT_EQ(harian(), money("450000")) << "no tamu row is written";
    // The open Daily Rate window still shows the new sum, 605,000 + 147,500, although it is not
    // written to a stay.
    EXPECT_EQ(daily->Text5->text(), QStringLiteral("752,500.00"));
}

TEST_F(PackageLineView, FromAFolioItOnlyShows)
{
    testsupport::insertFolioLine(db(), {.nobill = "PACK", .notagihan = Folio, .dept = "C1", .keterangan = "Room part",
                                        .jumlah = money("300000").toSql(), .tax = 0, .service = 0,
                                        .TOTAL = money("300000").toSql(), .paket = QStringLiteral("BL0324070009")});
    // Folio lines are linked like the daily ones: the component names this bill in paket. The
    // quantity 3 is only displayed, and the amounts stay at the stored 300,000.
    testsupport::insertFolioLine(db(), {.nobill = "BL0324070009", .notagihan = Folio, .dept = "PKG",
                                        .keterangan = "Package", .jumlah = money("300000").toSql(), .tax = 0,
                                        .service = 0, .TOTAL = money("300000").toSql(), .paket = PackageMark,
                                        .qty = 3});
    windows().show(ListPaket::Name, handoffs::packageLineView(handoffs::ListPaketSetup::Source::Folio,
                                                              QStringLiteral("BL0324070009")));
    ListPaket *v = testsupport::find<ListPaket>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(testsupport::column(v->FlexGrid, 2), QStringList{"Room part"});
    EXPECT_EQ(v->txttot->text(), QStringLiteral("300,000.00"));
    EXPECT_EQ(v->Text5->text(), QStringLiteral("3"));
    EXPECT_EQ(v->Text1->text(), QStringLiteral("PKG"));
    EXPECT_EQ(v->Text2->text(), QStringLiteral("Package"));
    EXPECT_EQ(v->Text4->text(), QStringLiteral("300,000.00"));
    // With the option, the quantity frame and the apply button disabled, a package that is already
    // on a folio cannot be changed from here.
    EXPECT_FALSE(v->Option1->isEnabled());
    EXPECT_FALSE(v->Frame7->isEnabled());
    EXPECT_FALSE(v->Command1->isEnabled());
}

} // namespace

namespace {

TEST_F(PackageLineView, TheQuantityBoxKeysAndAPackageWithoutQuantity)
{
    addExample();
    platform::execSql(db(), QStringLiteral("UPDATE tagihanharian SET qty = NULL WHERE NoBill = ?"), {Package});
    ListPaket *v = openPackage(openDailyRate());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->txttot1->text(), QStringLiteral("302,500.00")) << "no quantity counts as one package";
    // A widget gets keyboard focus only in an active window, so the focus and key checks below
    // need this wait.
    QApplication::setActiveWindow(v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    v->Text5->setFocus();
    EXPECT_EQ(v->Text5->selectedText(), v->Text5->text());
    v->Text5->clear();
    // The letter is dropped as it is typed, so the box holds 3 and not a text that would be
    // refused later.
    QTest::keyClicks(v->Text5, QStringLiteral("3x"));
    EXPECT_EQ(v->Text5->text(), QStringLiteral("3"));
    // Enter only moves on to the apply button. The amounts change when that button is pressed,
    // here with the space bar.
    QTest::keyClick(v->Text5, Qt::Key_Return);
    EXPECT_EQ(v->focusWidget(), v->Command1);
    EXPECT_EQ(packageLine(), m({"250000", "25000", "27500", "302500"})) << "Enter does not apply";
    QTest::keyClick(v->Command1, Qt::Key_Space);
    // With no quantity stored the lines count as one package, so 3 gives 250,000 x 3 = 750,000 and
    // a total of 302,500 x 3 = 907,500.
    EXPECT_EQ(packageLine(), m({"750000", "75000", "82500", "907500"}));
}

} // namespace
