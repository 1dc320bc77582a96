// The detailed invoice of the check-out window, on the template settings
// (lefdt 600, MA 1440, s1 0).
#include "cashier/invoices.h"

#include "platform/database.h"
#include "platform/reportoutput.h"
#include "records/foliodb.h"
#include "support/fixture.h"
#include "support/placed.h"

#include <cmath>

using cashier::CardPrint;
using foliotest::addLine;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

// Fixture for the detailed invoice. It stores one stay with its folio and sets the card's last
// line, 'ba', to 20, the figure the row counts below depend on. A print is then judged from three
// sides: the rows left in tagihanCtk, the cetak marks on the folio lines, and the report caught by
// the recorder.
class DetailInvoice : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the following lines already use the database.
        HotelTest::SetUp();
        foliotest::addStay(db(), Stay, Folio);
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 20 WHERE kode = 'ba'"));
    }
    // Lines 1..count; the payments at the given positions.
    void addLines(int count, std::initializer_list<std::pair<int, const char *>> payments = {})
    {
        // Line i gets the bill number BLi and the amount 100 unless its position is listed. A
        // leading minus also sets kas to 'Y', which makes the line count as a payment.
        for (int i = 1; i <= count; ++i) {
            const char *amount = "100";
            for (const auto &[at, value] : payments)
                if (at == i)
                    amount = value;
            const qint64 id = addLine(db(), Folio, QStringLiteral("BL%1").arg(i), amount);
            if (amount[0] == '-')
                platform::execSql(db(), QStringLiteral("UPDATE tagihan SET kas = 'Y' WHERE ID = ?"), {id});
        }
    }
    // A database null comes back as "-", so it cannot be mistaken for an empty text. An expected
    // QString() therefore means a row whose number is empty, not missing.
    QStringList column(const char *sql) const
    {
        QStringList out;
        platform::Sql q(db(), QString::fromLatin1(sql));
        q.exec();
        while (q.next())
            out << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        return out;
    }
    QStringList rowNumbers() const { return column("SELECT \"no\" FROM tagihanCtk ORDER BY ID"); }
    QStringList flags() const { return column("SELECT cetak FROM tagihan ORDER BY ID"); }
    static QStringList numbers(int from, int to)
    {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QString::number(i);
        return l;
    }
    // The start row stays text, as typed, so that tests can pass input that is no valid number.
    CardPrint print(const char *start, bool signature = false)
    {
        cashier::InvoiceInput in;
        in.folio = Folio;
        in.room = QStringLiteral("101");
        in.stay = Stay;
        in.guest = QStringLiteral("Ani");
        in.checkIn = QStringLiteral("14/03/2024");
        in.checkOut = QStringLiteral("17/03/2024");
        in.startRow = QString::fromLatin1(start);
        in.userName = QStringLiteral("Tester");
        in.guestSignature = signature;
        return cashier::PrintDetailInvoice(db(), in);
    }
    QString caption(const char *control) const
    {
        return testsupport::firstText(recorder.last().paginate(), control);
    }

    // Outputs add up during a test, so a check after several prints has to choose between the
    // first and the last one.
    platform::ReportRecorder recorder;
};

TEST_F(DetailInvoice, RowLimitPaymentsAndMarks)
{
    addLines(25, {{5, "-1000000"}, {23, "-500000"}});
    ASSERT_EQ(print("1").outcome, CardPrint::Printed);
    EXPECT_EQ(rowNumbers(), QStringList{QString()} + numbers(1, 20) + QStringList{QString()});
    EXPECT_EQ(flags(), QStringList(20, QStringLiteral("s")) + QStringList(5, QStringLiteral("N")));
    EXPECT_EQ(caption("totpay"), QStringLiteral("1,500,000."));
    EXPECT_EQ(caption("Label12"), QStringLiteral(": ") + Folio);
    EXPECT_EQ(caption("Label35"), QStringLiteral("Tester"));
    EXPECT_EQ(caption("Label5"), QStringLiteral("Terima kasih atas kunjungan Anda"));
    EXPECT_EQ(caption("Label8"), QStringLiteral("<none>"));
    const auto tNo = recorder.last().paginate().itemsOf(QStringLiteral("tNo"));
    // Index 0 is the leading blank row, so the first numbered row is index 1.
    ASSERT_GE(tNo.size(), 2u);
    EXPECT_EQ(tNo[1].text, QStringLiteral("1"));
    // The sum starts from the MA setting of 1440 and the left edge below equals lefdt, so changing
    // either template setting changes these expectations.
    EXPECT_EQ(tNo[1].box.top, 1440 + 75 + 2505 + 240);
    EXPECT_EQ(tNo[1].box.left, 600);
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("invoice.pdf"))));

    // Start at ba + 1: the two blank rows only, nothing marked.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 'N'"));
    ASSERT_EQ(print("21").outcome, CardPrint::Printed);
    EXPECT_EQ(rowNumbers(), QStringList(2, QString()));
    EXPECT_EQ(flags(), QStringList(25, QStringLiteral("N")));
    EXPECT_EQ(caption("Label12"), QStringLiteral(": ") + Folio);
    EXPECT_EQ(caption("totpay"), QStringLiteral("1,500,000."));

    // Beyond the card every line is listed, lines already printed too.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 's' WHERE ID = 1"));
    ASSERT_EQ(print("40", true).outcome, CardPrint::Printed);
    // Numbering begins at the start row, so 25 lines run from 40 to 64, since 40 + 25 - 1 = 64.
    EXPECT_EQ(rowNumbers(), QStringList{QString()} + numbers(40, 64) + QStringList{QString()});
    EXPECT_EQ(flags(), QStringList(25, QStringLiteral("s")));
    // With the signature requested, the guest's name and its line appear; in the first print the
    // name was absent.
    EXPECT_EQ(caption("Label8"), QStringLiteral("Ani"));
    EXPECT_NE(caption("Line8"), QStringLiteral("<none>"));
}

TEST_F(DetailInvoice, PaymentsTotalForms)
{
    addLines(1);
    ASSERT_EQ(print("1").outcome, CardPrint::Printed);
    // Without payments the number part is empty and just the point remains.
    EXPECT_EQ(caption("totpay"), QStringLiteral("."));
    addLine(db(), Folio, QStringLiteral("BL9"), "-1234567.50");
    // addLine does not go through addLines, so the payment flag has to be set by hand.
    platform::execSql(db(), QStringLiteral("UPDATE tagihan SET kas = 'Y' WHERE nobill = 'BL9'"));
    ASSERT_EQ(print("1").outcome, CardPrint::Printed);
    // The last zero of 1234567.50 is dropped, while a whole amount keeps its bare point.
    EXPECT_EQ(caption("totpay"), QStringLiteral("1,234,567.5"));
}

TEST_F(DetailInvoice, OutputsRefusalsAndEmptyFolios)
{
    ASSERT_EQ(print("1").outcome, CardPrint::Nothing);
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_TRUE(rowNumbers().isEmpty());

    addLines(3);
    // This line belongs to a package. It is not printed with the others, which is why its mark is
    // still 'N' at the end.
    addLine(db(), Folio, QStringLiteral("PACK"), "100", QStringLiteral("BL1"));
    // Empty text, a lone sign, a fraction and zero are refused before any output is made.
    for (const char *bad : {"", "-", "2.5", "0"}) {
        EXPECT_EQ(print(bad).outcome, CardPrint::Refused) << bad;
        EXPECT_TRUE(recorder.outputs.empty());
    }

    // Letter case decides here: a capital 'N' sends the print directly to the printer, a small 'n'
    // opens the preview.
    platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET Langsung = 'N'"));
    recorder.directSucceeds = false;
    const CardPrint failed = print("1");
    EXPECT_EQ(failed.outcome, CardPrint::Failed);
    EXPECT_EQ(failed.message, QStringLiteral("Proses tidak berhasil ...!"));
    EXPECT_EQ(recorder.outputs.at(0).output, platform::ReportOutput::Direct);
    // A failed print leaves every mark alone, so the lines can be printed again.
    EXPECT_EQ(flags(), QStringList(4, QStringLiteral("N")));

    // directSucceeds is still false, but the preview does not depend on it.
    platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET Langsung = 'n'"));
    ASSERT_EQ(print("1").outcome, CardPrint::Printed);
    EXPECT_EQ(recorder.outputs.back().output, platform::ReportOutput::Preview);
    EXPECT_EQ(flags(), QStringList({"s", "s", "s", "N"}));
}

// Reuses the stay, folio and recorder of the detailed invoice, with its own way to add lines and
// print. This invoice takes no start row and sums the lines per department.
class SimpleInvoice : public DetailInvoice {
protected:
    // Lines may share a bill number, and kas is not set, so in these tests a payment is just a
    // negative amount.
    void add(const char *dept, const char *total, const QString &paket = QString(), const char *nobill = "BL")
    {
        addLine(db(), Folio, QString::fromLatin1(nobill), total, paket, "0", QString::fromLatin1(dept));
    }
    CardPrint printSimple()
    {
        cashier::InvoiceInput in;
        in.folio = Folio;
        in.dailyRate = platform::Money::fromWhole(1250000);
        in.userName = QStringLiteral("Tester");
        return cashier::PrintSimpleInvoice(db(), in);
    }
    QStringList rows() const
    {
        // An empty total shows as nothing after the last bar. Without COALESCE, one null would
        // turn the whole joined row into null.
        return column("SELECT \"no\" || '|' || dept || '|' || nobill || '|' || COALESCE(TOTAL, '') FROM tagihanCtk "
                      "ORDER BY ID");
    }
};

TEST_F(SimpleInvoice, AccountsQuantitiesAndBalance)
{
    platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET Langsung = 'y'"));
    // The card's last line is no concern of this print.
    platform::execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'ba'"));
    for (const char *t : {"100000", "100000", "100000", "-50000"})
        add("C1", t);
    add("B2", "70000");
    add("B2", "-70000");
    add("A3", "-200000");
    add("A3", "-100000");
    add("PK", "300", QStringLiteral("PACK"), "BLP");
    add("C1", "200", QStringLiteral("BLP"), "PACK");
    ASSERT_EQ(printSimple().outcome, CardPrint::Printed);
    // The totals are stored as amounts (ten-thousandths); a zero total as none.
    EXPECT_EQ(rows(), QStringList({"1|A3|2|-3000000000", "2|B2|0|", "3|C1|2|2500000000", "4|PK|1|3000000"}));
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].output, platform::ReportOutput::Preview);
    EXPECT_EQ(caption("Label26"), QStringLiteral(": 1,250,000"));
    // The balance is payments less charges: 300,000 - 250,000 - 0 - 300 = 49,700.
    EXPECT_EQ(caption("totpay"), QStringLiteral("49,700"));
    EXPECT_EQ(caption("Label29"), QStringLiteral("<none>"));
    // The heading's remark stands over the remark column.
    const std::optional<double> remark =
        testsupport::headingWordFromColumn(recorder.last().paginate(), QStringLiteral("Keterangan"), "tKeterangan");
    // The optional must hold a value before it is read below.
    ASSERT_TRUE(remark);
    EXPECT_LT(std::abs(*remark), 0.5);
    EXPECT_TRUE(recorder.last().writePdf(file(QStringLiteral("simple.pdf"))));
}

TEST_F(SimpleInvoice, BalanceSignsAndEmptyFolios)
{
    // A folio holding nothing but a PACK line is treated like an empty one.
    add("PK", "300", QStringLiteral("BLP"), "PACK");
    ASSERT_EQ(printSimple().outcome, CardPrint::Nothing);
    EXPECT_TRUE(recorder.outputs.empty());
    EXPECT_TRUE(rows().isEmpty());

    const struct {
        const char *payment;
        // The sign is seen from the guest's side: against a charge of 100,000, paying nothing
        // gives -100,000 and paying 150,000 gives 50,000 in credit.
        const char *balance;
    } cases[] = {{"0", "-100,000"}, {"-100000", "0"}, {"-150000", "50,000"}};
    add("C1", "100000");
    for (const auto &c : cases) {
        // The previous payment must go first. Otherwise the third case would count 250,000 as paid
        // and show 150,000.
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihan WHERE dept = 'PAY'"));
        add("PAY", c.payment);
        ASSERT_EQ(printSimple().outcome, CardPrint::Printed);
        EXPECT_EQ(caption("totpay"), QString::fromLatin1(c.balance)) << c.payment;
    }
}

} // namespace
