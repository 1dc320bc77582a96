/*
 * Writes deposits with addDeposit and reads them back through findDeposit and reservationDeposits.
 * The fixture's add fills in the same guest, dates and count for each row, so a test varies just
 * the number, the reservation, the applied flag and the amount.
 */
#include "records/deposits.h"

#include "platform/database.h"
#include "support/fixture.h"

using namespace records;
using platform::Money;

namespace {

class DepositRecords : public testsupport::HotelTest {
protected:
    void add(const char *nomor, const char *rsv, const char *applied, std::int64_t dp)
    {
        Deposit d;
        d.tanggal = QDate(2024, 3, 15);
        d.nomor = QString::fromLatin1(nomor);
        d.nama = QStringLiteral("Budi");
        d.ci = QDate(2024, 3, 20);
        d.co = QDate(2024, 3, 22);
        d.jumlah = 2;
        d.dp = Money::fromWhole(dp);
        d.noreservasi = QString::fromLatin1(rsv);
        d.Applied = QString::fromLatin1(applied);
        addDeposit(db(), d);
    }
};

TEST_F(DepositRecords, FindersReadWhatWasWrittenInInsertionOrder)
{
    // The higher number goes in first, so finding it at the front of RV1's list proves insertion
    // order rather than order by nomor. Its negative amount must keep its sign on the way through
    // the database.
    add("AV0324070002", "RV1", "N", -250000);
    add("AV0324070001", "RV1", "N", 1500000);
    add("AV0324070003", "NoRsv", "Y", 100);

    // The blanks around the number must not prevent the match.
    const std::optional<Deposit> found = findDeposit(db(), QStringLiteral(" AV0324070001 "));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dp, Money::fromWhole(1500000));
    EXPECT_EQ(found->ci, QDate(2024, 3, 20));
    EXPECT_EQ(found->co, QDate(2024, 3, 22));
    EXPECT_EQ(found->jumlah, 2);
    EXPECT_FALSE(found->applied());
    EXPECT_FALSE(findDeposit(db(), QStringLiteral("AV9")));

    const std::vector<Deposit> ofReservation = reservationDeposits(db(), QStringLiteral("RV1"));
    ASSERT_EQ(ofReservation.size(), 2u);
    EXPECT_EQ(ofReservation.front().nomor, QStringLiteral("AV0324070002"));
    EXPECT_EQ(ofReservation.front().dp, Money::fromWhole(-250000));
    EXPECT_TRUE(findDeposit(db(), QStringLiteral("AV0324070003"))->applied());
}

} // namespace
