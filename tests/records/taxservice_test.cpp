/*
 * Checks how an amount is divided into net, tax and service, and how the result is written into
 * the boxes of the folio and daily rate windows. SplitAmount does the arithmetic from three flags
 * and SignLine applies the sign of the posting code. The box functions take a posting code from
 * the database, split the amount and return both the text shown and the value to be posted, which
 * have to agree. A package code follows rules of its own: the folio takes tax and service from the
 * code itself, the daily rate from the package's components.
 */
#include "records/taxservice.h"

#include "core/settings.h"
#include "platform/database.h"
#include "records/postingcodes.h"
#include "records/recordsdb.h"
#include "support/fixture.h"

using namespace records;
using platform::execSql;
using platform::Money;
using recordstest::addCode;
using recordstest::addComponent;
using recordstest::money;

namespace {

// One amount with its flags, in the order include, tax, service, and the four expected results.
// Amounts are kept as text and parsed by money(). Here tax and service come before net, while
// LineAmounts starts with net.
struct SplitCase {
    const char *amount;
    TaxFlags flags;
    const char *tax;
    const char *service;
    const char *net;
    const char *total;
};

// With include "Y" the amount is divided by 1.21, and 11% and 10% of that are rounded to whole
// units. Net is what remains: 100000 / 1.21 is about 82644.63, giving tax 9091, service 8264 and
// net 82645, so the parts add up to the total. Without include, tax and service go on top. The
// small amounts hit exact halves: 50 gives 5.5 and rounds to 6, 150 gives 16.5 and rounds to 16.
TEST(SplitAmount, SplitsByTheFlagsInclusiveFirstRoundingHalvesToEven)
{
    const SplitCase cases[] = {
        {"121000", {"Y", "N", "N"}, "11000", "10000", "100000", "121000"},
        {"121000", {"Y", "Y", "Y"}, "11000", "10000", "100000", "121000"}, // include wins over tax
        {"100000", {"Y", "N", "N"}, "9091", "8264", "82645", "100000"},
        {"1000", {"Y", "N", "N"}, "91", "83", "826", "1000"},
        {"110000", {"T", "Y", "Y"}, "10000", "0", "100000", "110000"},
        {"100000", {"N", "Y", "Y"}, "11000", "10000", "100000", "121000"},
        {"100000", {"N", "S", "N"}, "10000", "0", "100000", "110000"},
        {"50", {"N", "Y", "N"}, "6", "0", "50", "56"},
        {"150", {"N", "Y", "N"}, "16", "0", "150", "166"},
        {"45", {"N", "N", "Y"}, "0", "4", "45", "49"},
        {"15", {"N", "N", "Y"}, "0", "2", "15", "17"},
        {"25", {"N", "S", "N"}, "2", "0", "25", "27"},
        {"35", {"N", "S", "N"}, "4", "0", "35", "39"},
        {"25", {"", "N", "Y"}, "0", "2", "25", "27"},
        // Worked in double as written: 49.50 / 1.21 x 0.11 comes out just
        // above 4.5 and rounds to 5, where exact decimals would give 4.
        {"49.50", {"Y", "N", "N"}, "5", "4", "40.5", "49.50"},
        {"100000", {"N", "N", "N"}, "0", "0", "100000", "100000"},
    };
    for (const SplitCase &c : cases) {
        const LineAmounts got = SplitAmount(c.flags, money(c.amount));
        const LineAmounts want{money(c.net), money(c.tax), money(c.service), money(c.total)};
        EXPECT_EQ(got, want) << c.amount << " include " << c.flags.include.toStdString() << " tax "
                             << c.flags.tax.toStdString() << " service " << c.flags.service.toStdString()
                             << ": got " << got.tax.standard().toStdString() << " / "
                             << got.service.standard().toStdString() << " / " << got.net.standard().toStdString();
    }
}

// The sign is applied after the split, to net, tax, service and total alike, so a negated line
// still adds up. Splitting a negative amount is a different path and is not tried here.
TEST(SplitAmount, AMinusCodeNegatesAllFourAndAPlusCodeKeepsThem)
{
    const LineAmounts plain = SplitAmount({"N", "N", "N"}, money("100000"));
    const LineAmounts minus = SignLine(QStringLiteral("-"), plain);
    EXPECT_EQ(minus, (LineAmounts{money("-100000"), Money(), Money(), money("-100000")}));
    const LineAmounts taxed = SplitAmount({"N", "Y", "Y"}, money("100000"));
    EXPECT_EQ(SignLine(QStringLiteral("+"), taxed), taxed);
    EXPECT_EQ(SignLine(QStringLiteral("-"), taxed),
              (LineAmounts{money("-100000"), money("-11000"), money("-10000"), money("-121000")}));
}

TEST(AmountBox, RefusesTextThatIsNoNumber)
{
    // An empty box and a lone sign or point are refused, not read as 0, so a caller can tell
    // "nothing typed" from a real zero.
    for (const char *text : {"", " ", "-", ".", "-.", "1.2.3", "12a", "abc", "1-2", "Rp 100"})
        EXPECT_FALSE(parseAmountBox(QString::fromLatin1(text))) << '"' << text << '"';
    const struct {
        const char *text;
        const char *value;
    } good[] = {{"0", "0"}, {"0.00", "0"}, {"00", "0"}, {"121000", "121000"}, {"1,234.5", "1234.5"},
                {"-100", "-100"}, {".5", "0.5"}};
    for (const auto &g : good) {
        // The result is tested first because the next line dereferences it, which is not allowed
        // on an empty result.
        ASSERT_TRUE(parseAmountBox(QString::fromLatin1(g.text))) << g.text;
        EXPECT_EQ(*parseAmountBox(QString::fromLatin1(g.text)), money(g.value)) << g.text;
    }
}

TEST(AmountBox, PlainNumberTextHasNoSeparatorsAndOnlyTheDecimalsThatAreNotZero)
{
    EXPECT_EQ(plainNumberText(money("100000")), QStringLiteral("100000"));
    EXPECT_EQ(plainNumberText(money("83.5")), QStringLiteral("83.5"));
    EXPECT_EQ(plainNumberText(money("1234.0625")), QStringLiteral("1234.0625"));
    EXPECT_EQ(plainNumberText(money("-1234.50")), QStringLiteral("-1234.5"));
    EXPECT_EQ(plainNumberText(Money()), QStringLiteral("0"));
}

// Gives the tests posting codes by name and one check for three boxes. Box texts are compared
// letter by letter, since "0", "0.00" and "100000" against "100,000.00" tell which rule wrote
// them.
class BoxTest : public testsupport::HotelTest {
protected:
    PostingCode code(const QString &kode) { return findPostingCode(db(), kode).value(); }

    void setDollar(int nilai)
    {
        execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'dollar'"), {nilai});
    }

    static void expectBoxes(const SplitBoxes &got, const char *amount, const char *tax, const char *service)
    {
        EXPECT_EQ(got.amount, QString::fromLatin1(amount));
        EXPECT_EQ(got.tax, QString::fromLatin1(tax));
        EXPECT_EQ(got.service, QString::fromLatin1(service));
        // What a posting takes is the amount each box shows.
        EXPECT_EQ(got.amountValue, platform::Money::parse(got.amount)) << amount;
        EXPECT_EQ(got.taxValue, platform::Money::parse(got.tax)) << tax;
        EXPECT_EQ(got.serviceValue, platform::Money::parse(got.service)) << service;
    }
};

// addCode takes the flags as tax, service, include, so include comes last here and first in
// TaxFlags. With an inclusive code the amount box changes to the net as a plain number, and tax
// and service get separators and two decimals. Otherwise the amount stays the one entered,
// formatted. Include "T" takes out just a 10% tax: 110000 gives 100000 and 10,000.00, with the
// service box at a bare "0".
TEST_F(BoxTest, FolioBoxesShowTheSplitAsTheWindowWritesIt)
{
    addCode(db(), QStringLiteral("INCL"), "+", "Y", "Y", "Y");
    addCode(db(), QStringLiteral("TAXI"), "+", "N", "N", "T");
    addCode(db(), QStringLiteral("BARE"), "+", "N", "N", "N");
    addCode(db(), QStringLiteral("EXCL"), "+", "Y", "N", "N");

    expectBoxes(folioSplitBoxes(code("INCL"), money("121000")), "100000", "11,000.00", "10,000.00");
    expectBoxes(folioSplitBoxes(code("INCL"), money("100000")), "82645", "9,091.00", "8,264.00");
    expectBoxes(folioSplitBoxes(code("INCL"), money("49.50")), "40.5", "5.00", "4.00");
    expectBoxes(folioSplitBoxes(code("TAXI"), money("110000")), "100000", "10,000.00", "0");
    expectBoxes(folioSplitBoxes(code("BARE"), money("100000")), "100,000.00", "0.00", "0.00");
    expectBoxes(folioSplitBoxes(code("EXCL"), money("150")), "150.00", "16.00", "0.00");
}

TEST_F(BoxTest, FolioPackageShowsItsOwnTaxAndServiceAndKeepsTheGross)
{
    // A package's own flags say inclusive here; the package rule still wins.
    addCode(db(), QStringLiteral("PKG"), "+", "Y", "Y", "Y", "P");
    expectBoxes(folioSplitBoxes(code("PKG"), money("700000")), "700,000.00", "0", "0");
    // Tax and service now come from the code's own columns and are shown as plain numbers. The
    // amount box keeps the full 700,000.00: nothing is subtracted from it.
    execSql(db(), QStringLiteral("UPDATE pos SET ntax = ?, nservice = ? WHERE kode = 'PKG'"),
            {money("1500").toSql(), money("83.5").toSql()});
    expectBoxes(folioSplitBoxes(code("PKG"), money("700000")), "700,000.00", "1500", "83.5");
}

// With the switch off, an amount is rounded to whole units with halves to even, so 1235.5 goes up
// to 1236 and 1234.5 down to 1234. With it on, both keep their cents. A missing settings row
// counts as off.
TEST_F(BoxTest, FolioAmountKeepsCentsOnlyWithTheDollarSetting)
{
    setDollar(0);
    EXPECT_EQ(normaliseFolioAmount(db(), money("1235.5")).standard(), QStringLiteral("1,236.00"));
    EXPECT_EQ(normaliseFolioAmount(db(), money("1234.5")).standard(), QStringLiteral("1,234.00"));
    setDollar(1);
    EXPECT_EQ(normaliseFolioAmount(db(), money("1235.5")).standard(), QStringLiteral("1,235.50"));
    EXPECT_EQ(normaliseFolioAmount(db(), money("1234.5")).standard(), QStringLiteral("1,234.50"));
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'dollar'"));
    EXPECT_FALSE(core::settingSwitch(db(), QStringLiteral("dollar")));
    EXPECT_EQ(normaliseFolioAmount(db(), money("1235.5")).standard(), QStringLiteral("1,236.00"));
}

// Sets up a package with a fixed breakfast component, Priority "Y", of 100000 including 9091 tax
// and 8264 service, so 82645 net, and a flexible one, Priority "N", that takes what is left of the
// rate. Which code the flexible one names decides how the remainder is split.
class DailyRatePackageTest : public BoxTest {
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        addCode(db(), QStringLiteral("PKG"), "+", "N", "N", "N", "P");
        addCode(db(), QStringLiteral("BRKF"), "+", "Y", "Y", "Y");
        addCode(db(), QStringLiteral("ROOMI"), "+", "Y", "Y", "Y");
        addCode(db(), QStringLiteral("ROOMX"), "+", "Y", "Y", "N");
        // The flexible component is stored first: the fixed one still counts first.
        addComponent(db(), QStringLiteral("PKG"), flexible, "N", money("1210000"), Money(), Money());
        addComponent(db(), QStringLiteral("PKG"), QStringLiteral("BRKF"), "Y", money("100000"), money("9091"),
                     money("8264"));
    }
    // Repoints the stored component. The member below supplies just the code SetUp stores and does
    // not follow this change.
    void useFlexible(const char *kode)
    {
        execSql(db(), QStringLiteral("UPDATE paket SET kode = ? WHERE Priority = 'N'"), {QString::fromLatin1(kode)});
    }
    QString flexible = QStringLiteral("ROOMI");
};

// 1310000 less the fixed 100000 leaves 1210000, which splits into 1000000 net, 110000 tax and
// 100000 service. The amount box adds the fixed net: 1000000 + 82645 = 1082645. The fixed
// component's own tax and service do not appear in the boxes.
TEST_F(DailyRatePackageTest, AnInclusiveFlexibleComponentSetsTheSharesOfTheRemainder)
{
    const auto boxes = dailyRateSplitBoxes(db(), code("PKG"), money("1310000"));
    ASSERT_TRUE(boxes);
    expectBoxes(*boxes, "1082645", "110,000.00", "100,000.00");
}

// The remainder of 1210000 goes in whole: 1210000 + 82645 = 1292645. The tax and service flags of
// ROOMX add nothing here, unlike when it is posted as a single code.
TEST_F(DailyRatePackageTest, ANonInclusiveFlexibleComponentLeavesTaxAndServiceAtZero)
{
    useFlexible("ROOMX");
    const auto boxes = dailyRateSplitBoxes(db(), code("PKG"), money("1310000"));
    ASSERT_TRUE(boxes);
    expectBoxes(*boxes, "1292645", "0.00", "0.00");
}

// No posting code named GONE was added, so the result is empty rather than a split without the
// flexible part.
TEST_F(DailyRatePackageTest, AFlexibleComponentWithoutItsCodeIsNoSplit)
{
    useFlexible("GONE");
    EXPECT_FALSE(dailyRateSplitBoxes(db(), code("PKG"), money("1310000")));
}

// For a code that is no package, 1234.5 keeps its cents in the amount box, while tax (135.795) and
// service (123.45) round to 136 and 123. Zero is still a split, with three zero boxes, and must
// not be mistaken for a failed one.
TEST_F(DailyRatePackageTest, ASingleCodeSplitsAsInTheFolioAndKeepsItsCents)
{
    const auto inclusive = dailyRateSplitBoxes(db(), code("ROOMI"), money("121000"));
    ASSERT_TRUE(inclusive);
    expectBoxes(*inclusive, "100000", "11,000.00", "10,000.00");
    const auto exclusive = dailyRateSplitBoxes(db(), code("ROOMX"), money("1234.5"));
    ASSERT_TRUE(exclusive);
    expectBoxes(*exclusive, "1,234.50", "136.00", "123.00");
    const auto zero = dailyRateSplitBoxes(db(), code("ROOMX"), Money());
    ASSERT_TRUE(zero);
    expectBoxes(*zero, "0.00", "0.00", "0.00");
}

} // namespace
