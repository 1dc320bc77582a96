/*
 * Checks the rules for reserved codes and publish rates on plain values, then the lookup of
 * posting codes, the order of package components and the accumulators on a test database. For the
 * accumulators, SplitAmount divides an amount, SignLine gives it the sign of the code, and
 * AddToAccumulators adds the parts to the pos row. The fixture turns rows into text, so that one
 * comparison covers many columns.
 */
#include "records/postingcodes.h"

#include "platform/database.h"
#include "records/recordsdb.h"
#include "records/taxservice.h"
#include "support/fixture.h"

#include <QSqlRecord>

using namespace records;
using platform::execSql;
using platform::Money;
using recordstest::addCode;
using recordstest::addComponent;
using recordstest::money;

namespace {

TEST(PostingCodes, TheFourReservedCodesAreRefusedExactlyAsWritten)
{
    for (const char *code : {"PACK", "pack", "CASH", "cash"})
        EXPECT_TRUE(IsReservedCode(QString::fromLatin1(code))) << code;
    // Mixed case, a trailing blank or a longer word is not reserved: the match is exact, with no
    // trimming or case folding. The lookup in findPostingCode differs, as it accepts lower case.
    for (const char *code : {"Cash", "Pack", "cASH", "CASH ", "PACKS", "ADPS", ""})
        EXPECT_FALSE(IsReservedCode(QString::fromLatin1(code))) << code;
}

TEST(PostingCodes, PublishRowsAreNullEmptyPblsOrFourZeros)
{
    EXPECT_TRUE(IsPublishRate(QVariant()));
    // A null string is a valid variant of type QString, unlike the empty variant above; both have
    // to count as null.
    EXPECT_TRUE(IsPublishRate(QVariant(QMetaType::fromType<QString>())));
    for (const char *travel : {"", "PBLS", "0000"})
        EXPECT_TRUE(IsPublishRate(QString::fromLatin1(travel))) << travel;
    // Near misses: lower case, one zero too few or too many, and a blank, which is not the same as
    // empty.
    for (const char *travel : {"TRV01", "pbls", "000", "00000", " "})
        EXPECT_FALSE(IsPublishRate(QString::fromLatin1(travel))) << travel;
}

class PostingCodeTest : public testsupport::HotelTest {
protected:
    QStringList posRows()
    {
        QStringList out;
        // Selecting all columns makes a change anywhere in pos visible, and the fixed order lets
        // two snapshots be compared as lists.
        platform::Sql q(db(), QStringLiteral("SELECT * FROM pos ORDER BY kode"));
        q.exec();
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.query().record().count(); ++c)
                cells << q.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // today|mtd|ytd|taxtoday|taxmtd|taxytd|sertoday|sermtd|serytd in standard format.
    QString accumulators(const QString &kode)
    {
        // Throws when the code is missing, so a test must add it first.
        const PostingCode p = findPostingCode(db(), kode).value();
        QStringList parts;
        for (const Money m : {p.today, p.mtd, p.ytd, p.taxtoday, p.taxmtd, p.taxytd, p.sertoday, p.sermtd,
                              p.serytd})
            parts << m.standard();
        return parts.join(QLatin1Char('|'));
    }
};

TEST_F(PostingCodeTest, ARowIsFoundByItsCodeWithItsFlagsAndExactAmounts)
{
    addCode(db(), QStringLiteral("RSTD"), "+", "Y", "Y", "Y");
    // addCode has written 0 and PBLS here. The update puts in an amount with cents and a NULL
    // travel, to see that both come back exactly.
    execSql(db(), QStringLiteral("UPDATE pos SET nilai = ?, travel = NULL WHERE kode = 'RSTD'"),
            {money("350000.25").toSql()});
    const auto p = findPostingCode(db(), QStringLiteral("rstd"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kode, QStringLiteral("RSTD"));
    EXPECT_EQ(p->jenis, QStringLiteral("+"));
    EXPECT_EQ(p->include, QStringLiteral("Y"));
    EXPECT_EQ(p->paket, QStringLiteral("S"));
    EXPECT_EQ(p->nilai, money("350000.25"));
    EXPECT_TRUE(p->travel.isNull());
    EXPECT_TRUE(IsPublishRate(p->travel));
    EXPECT_FALSE(findPostingCode(db(), QStringLiteral("NONE")));
    // The template brings the advance-deposit account.
    EXPECT_TRUE(findPostingCode(db(), AdvanceDepositCode));
}

TEST_F(PostingCodeTest, APackagesComponentsComeFixedFirst)
{
    // The component with priority N is added first and must still come last, so the order cannot
    // be plain insertion order.
    addComponent(db(), QStringLiteral("PKG"), QStringLiteral("RDLX"), "N", money("600000"), Money(), Money());
    addComponent(db(), QStringLiteral("PKG"), QStringLiteral("BFST"), "Y", money("100000"), money("9091"),
                 money("8264"));
    addComponent(db(), QStringLiteral("OTHER"), QStringLiteral("XBED"), "Y", money("50000"), Money(), Money());
    addComponent(db(), QStringLiteral("PKG"), QStringLiteral("SPA"), "Y", money("50000"), Money(), Money());

    const auto components = packageComponents(db(), QStringLiteral("PKG"));
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].kode, QStringLiteral("BFST"));
    EXPECT_EQ(components[0].total, money("100000"));
    EXPECT_EQ(components[0].tax, money("9091"));
    EXPECT_EQ(components[0].service, money("8264"));
    // The net is not passed in; addComponent derives it: 100,000 - 9,091 - 8,264 = 82,645.
    EXPECT_EQ(components[0].nilai, money("82645"));
    EXPECT_TRUE(components[0].isFixed());
    EXPECT_EQ(components[1].kode, QStringLiteral("SPA"));
    EXPECT_EQ(components[2].kode, QStringLiteral("RDLX"));
    EXPECT_FALSE(components[2].isFixed());
    EXPECT_TRUE(packageComponents(db(), QStringLiteral("NONE")).empty());
}

TEST_F(PostingCodeTest, AMinusCodeLowersItsAccumulatorsBySignedAmounts)
{
    addCode(db(), QStringLiteral("DISC"), "-", "N", "N", "N");
    // With all flags N the split yields no tax and no service. The minus sign turns the net into
    // -100,000, and AddToAccumulators then simply adds it.
    const LineAmounts line = SignLine(QStringLiteral("-"), SplitAmount({"N", "N", "N"}, money("100000")));
    {
        platform::Transaction tx(db());
        AddToAccumulators(db(), QStringLiteral("DISC"), line.net, line.tax, line.service);
        tx.commit();
    }
    EXPECT_EQ(accumulators(QStringLiteral("DISC")),
              QStringLiteral("-100,000.00|-100,000.00|-100,000.00|0.00|0.00|0.00|0.00|0.00|0.00"));

    addCode(db(), QStringLiteral("FOOD"), "+", "Y", "Y", "N");
    const LineAmounts food = SplitAmount({"N", "Y", "Y"}, money("100000.50"));
    // Posting the same line twice shows that amounts add up and do not replace each other. The net
    // keeps its cents, 2 x 100,000.50 = 200,001.00, while tax and service are whole amounts of
    // 11,000 and 10,000 per posting.
    AddToAccumulators(db(), QStringLiteral("FOOD"), food.net, food.tax, food.service);
    AddToAccumulators(db(), QStringLiteral("FOOD"), food.net, food.tax, food.service);
    EXPECT_EQ(accumulators(QStringLiteral("FOOD")),
              QStringLiteral("200,001.00|200,001.00|200,001.00|22,000.00|22,000.00|22,000.00|"
                             "20,000.00|20,000.00|20,000.00"));
}

// The first call succeeds and the second throws, so the commit is not reached. The transaction
// object is destroyed before the handler runs, which undoes the amounts already added to FOOD.
TEST_F(PostingCodeTest, AMissingCodeThrowsAndTheCallersTransactionLeavesPosAsItWas)
{
    addCode(db(), QStringLiteral("FOOD"), "+", "Y", "Y", "N");
    const QStringList before = posRows();
    try {
        platform::Transaction tx(db());
        AddToAccumulators(db(), QStringLiteral("FOOD"), money("100000"), money("11000"), money("10000"));
        AddToAccumulators(db(), QStringLiteral("GONE"), money("5000"), Money(), Money());
        tx.commit();
        // Reached only if neither call threw; without it the test could pass when a missing code
        // is silently ignored.
        FAIL() << "a missing code was accepted";
    } catch (const UnknownPostingCode &e) {
        EXPECT_EQ(e.kode(), QStringLiteral("GONE"));
    }
    EXPECT_EQ(posRows(), before);
}

} // namespace
