// Every print whose layout follows the stored print settings (the card
// columns, the card margins and the page-header places), rendered with the
// settings a new database carries and the widest values a hotel prints: no
// two filled items may print against each other, no column may leave its
// layout, and no figure may print in part, or a clerk reads a cashier id
// inside a balance, a line number inside a date, or a wrong amount.
#include "cashier/dummyprints.h"
#include "cashier/folioheader.h"
#include "cashier/guestcard.h"
#include "cashier/invoices.h"
#include "cashier/splitbill.h"

#include "platform/database.h"
#include "platform/money.h"
#include "platform/reportoutput.h"
#include "records/foliodb.h"
#include "support/fixture.h"
#include "support/layoutcheck.h"
#include "support/pdftext.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <functional>

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");
// As long as the header's name column allows: it prints cut at the column's end.
const QString LongHotelName = QStringLiteral("HOTEL CORVANTIS MERDEKA RAYA BANDUNG UTARA");
const char *const Ceiling = "999999999999";
const QString CardStart = QStringLiteral("28");

QStringList faults(const platform::Report &report)
{
    return testsupport::printFaults(report);
}

class PrintOverlap : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        foliotest::addStay(db(), Stay, Folio);
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = ?, alamat = 'Jl. Merdeka Raya 125, Bandung', "
                                               "telp = '(022) 4231 5678'"),
                          {LongHotelName});
        // The widest values: twelve-character bills, amounts of the money
        // ceiling either way, a user id of full length; a last line stored
        // past the sheet, which the cards hold to the last the sheet takes
        // (39 at these margins), their twelve lines from 28 to it.
        for (int i = 1; i <= 12; ++i)
            foliotest::addLine(db(), Folio, QStringLiteral("BL1226MW%1").arg(i, 4, 10, QLatin1Char('0')),
                               i % 2 ? Ceiling : "-999999999999", QString(), i % 3 ? "-999999999999" : Ceiling);
        platform::execSql(db(), QStringLiteral("UPDATE tagihan SET kasir = 'MW'"));
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 255 WHERE kode = 'ba'"));
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 250 WHERE kode = 'bt'"));
        copyLines();
    }

    // The split bill's and the dummy folio's working lines: the folio's.
    void copyLines()
    {
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihsplit"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihanns"));
        const QString columns = QStringLiteral("tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, "
                                               "service, TOTAL, saldo, cetak, kasir, jam");
        for (const char *table : {"tagihsplit", "tagihanns"})
            platform::execSql(db(), QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM tagihan ORDER BY ID")
                                        .arg(QString::fromLatin1(table), columns));
    }

    cashier::InvoiceInput input() const
    {
        cashier::InvoiceInput in;
        in.folio = Folio;
        in.room = QStringLiteral("101");
        in.stay = Stay;
        in.guest = QStringLiteral("Ani Rahmawati Kusumaningrum");
        in.checkIn = QStringLiteral("14/03/2024");
        in.checkOut = QStringLiteral("17/03/2024");
        in.dailyRate = platform::Money::fromWhole(750000);
        in.startRow = QStringLiteral("100");
        in.userName = QStringLiteral("Tester");
        in.guestSignature = true;
        return in;
    }

    // Each settings-driven print, named, run against the recorder.
    std::vector<std::pair<const char *, std::function<void()>>> prints()
    {
        const cashier::FolioParticulars p{Folio, QStringLiteral("101"), Stay, QStringLiteral("Ani"),
                                          QStringLiteral("14/03/2024"), QStringLiteral("17/03/2024")};
        const cashier::DummyFolioHead head{Folio, QStringLiteral("Ani Rahmawati"),
                                           QStringLiteral("Rapat tahunan"), QStringLiteral("TRV01"),
                                           QStringLiteral("PT Wisata Nusantara")};
        const cashier::DummyFoot foot{QStringLiteral("Tester"), true};
        return {
            {"guest card", [this] { cashier::PrintFolioOnCard(db(), Folio, CardStart); }},
            {"check-out card",
             [this] {
                 cashier::PrintCheckOutCard(db(), Folio, CardStart,
                                            {QStringLiteral("17/03/2024 12:00"), QStringLiteral("Tester"), true});
             }},
            {"detailed invoice", [this] { cashier::PrintDetailInvoice(db(), input()); }},
            {"simple invoice", [this] { cashier::PrintSimpleInvoice(db(), input()); }},
            {"folio header", [this, p] { cashier::PrintFolioHeader(db(), p); }},
            {"split card",
             [this] {
                 cashier::PrintSplitOnCard(db(), actor(),
                                           {Folio, Stay, QStringLiteral("Ani"), QStringLiteral("1"),
                                            QStringLiteral("Tester"), true});
             }},
            {"split detailed invoice", [this] { cashier::PrintSplitDetailInvoice(db(), input()); }},
            {"split simple invoice", [this] { cashier::PrintSplitSimpleInvoice(db(), input()); }},
            {"dummy folio card", [this, head, foot] { cashier::PrintDummyFolioOnCard(db(), head, CardStart, foot); }},
            {"dummy folio invoice", [this, head, foot] { cashier::PrintDummyFolioInvoice(db(), head, foot); }},
            {"dummy folio header", [this, head] { cashier::PrintDummyFolioHeader(db(), head); }},
        };
    }

    const platform::Report &run(std::size_t print)
    {
        platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 'N'"));
        copyLines();
        recorder.clear();
        prints().at(print).second();
        EXPECT_EQ(recorder.outputs.size(), 1u);
        return recorder.last();
    }

    platform::ReportRecorder recorder;
};

TEST_F(PrintOverlap, TheTemplateSettingsPrintTheWidestValuesApart)
{
    for (std::size_t i = 0; i < prints().size(); ++i) {
        SCOPED_TRACE(prints()[i].first);
        const platform::Report &report = run(i);
        EXPECT_EQ(faults(report), QStringList());
    }
    // The hotel name is set smaller to print whole in its column and still
    // keeps clear of the title.
    const platform::ReportPages pages = run(2).paginate();
    ASSERT_EQ(pages.itemsOf(QStringLiteral("Label2")).size(), 1u);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label2"))[0].text, LongHotelName);
    EXPECT_LT(pages.itemsOf(QStringLiteral("Label2"))[0].font.size,
              run(2).layout().control(QStringLiteral("Label2")).font->size);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label4"))[0].text, QStringLiteral("Tagihan (Invoice)"));
}

TEST_F(PrintOverlap, APlantedFaultIsFound)
{
    const struct {
        const char *what;
        const char *sql;
        std::size_t print;
        QString fault;
    } cases[] = {
        // The boxes abut: the inks touch without overlapping.
        {"line number against the date", "UPDATE SetupKartu SET s2 = '360'", 0,
         QStringLiteral("tNo / tTanggal touch on page 1")},
        {"time past the guest card", "UPDATE SetupKartu SET s9 = '9504'", 0, QStringLiteral("tJam outside on page 1")},
        {"room over its caption", "UPDATE header SET ye = 144 WHERE keterangan = 'nokamartxt'", 4,
         QStringLiteral("Label1 / Label10 touch on page 1")},
        {"title where the name runs", "UPDATE header SET ye = 6768 WHERE keterangan = 'judul'", 2,
         QStringLiteral("Label2 / Label4 touch on page 1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::Transaction t(db());
        platform::execSql(db(), QString::fromLatin1(c.sql));
        const QStringList found = faults(run(c.print));
        EXPECT_TRUE(found.contains(c.fault)) << found.join(", ").toStdString();
    }

    {
        // Stored stops over each other, which the settings never save,
        // print where a new database puts the columns, not the cashier id
        // inside the balance.
        platform::Transaction t(db());
        platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET s8 = '7800'"));
        EXPECT_EQ(faults(run(0)), QStringList());
    }

    // Touching is enough: the planted pair's inks do not even overlap.
    platform::Transaction t(db());
    platform::execSql(db(), QStringLiteral("UPDATE SetupKartu SET s2 = '360'"));
    const platform::ReportPages pages = run(0).paginate();
    const platform::TwipBox no = platform::inkBox(pages.itemsOf(QStringLiteral("tNo")).back());
    const platform::TwipBox date = platform::inkBox(pages.itemsOf(QStringLiteral("tTanggal")).back());
    EXPECT_LE(no.left + no.width, date.left);
}

// Every money field of the bills and cards, read back from the placed
// items: the whole amount, formatted, however wide.
TEST_F(PrintOverlap, EveryAmountPrintsWhole)
{
    const struct {
        const char *amount;
        QStringList forms; // the amount and its negation, whole and with cents
    } amounts[] = {
        {"999999999999", {"999,999,999,999", "999,999,999,999.00", "-999,999,999,999", "-999,999,999,999.00"}},
        {"1000000000", {"1,000,000,000", "1,000,000,000.00", "-1,000,000,000", "-1,000,000,000.00"}},
        {"-1234567891", {"-1,234,567,891", "-1,234,567,891.00", "1,234,567,891", "1,234,567,891.00"}},
        {"-987654321.99", {"-987,654,322", "-987,654,321.99", "987,654,322", "987,654,321.99"}},
    };
    const struct {
        std::size_t print;
        QStringList fields;
    } printsWithMoney[] = {
        {0, {"tTotal", "tSaldo"}},           {1, {"tTotal", "tSaldo"}},
        {2, {"tTotal", "tSaldo", "totpay"}}, {3, {"tTotal", "totpay"}},
        {5, {"tTotal", "tSaldo"}},           {6, {"tTotal", "tSaldo", "totpay"}},
        {7, {"tTotal", "totpay"}},           {8, {"tTotal", "tSaldo"}},
        {9, {"tTotal", "totpay"}},
    };
    for (const auto &a : amounts) {
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihan"));
        foliotest::addLine(db(), Folio, QStringLiteral("BL1226MW0001"), a.amount, QString(), a.amount);
        platform::execSql(db(), QStringLiteral("UPDATE tagihan SET kas = 'Y'"));
        for (const auto &p : printsWithMoney) {
            SCOPED_TRACE(QStringLiteral("%1 on the %2").arg(QString::fromLatin1(a.amount),
                                                            QString::fromLatin1(prints()[p.print].first))
                             .toStdString());
            const platform::ReportPages pages = run(p.print).paginate();
            for (const QString &field : p.fields) {
                int seen = 0;
                for (const platform::PlacedItem &item : pages.itemsOf(field)) {
                    if (item.fullText.trimmed().isEmpty())
                        continue;
                    ++seen;
                    EXPECT_EQ(item.text, item.fullText) << field.toStdString();
                    // The cents' own format keeps a bare point ("1,500,000.").
                    QString text = item.text.trimmed();
                    if (text.endsWith(QLatin1Char('.')))
                        text.chop(1);
                    EXPECT_TRUE(a.forms.contains(text)) << field.toStdString() << ": "
                                                                       << item.text.toStdString();
                }
                EXPECT_GT(seen, 0) << field.toStdString();
            }
        }
    }
}

// The detailed invoice as a guest reads the page: each value a word of its
// own, whole.
TEST_F(PrintOverlap, TheDetailedInvoiceReadsWholeFromThePdf)
{
    const QString pdf = file(QStringLiteral("invoice.pdf"));
    ASSERT_TRUE(run(2).writePdf(pdf));
    const QStringList words = testsupport::pdfWords(pdf);
    if (words.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char *word : {"100", "111", "15/03/2024", "BL1226MW0001", "BL1226MW0012", "999,999,999,999.00",
                             "-999,999,999,999.00", "MW", "09:05:07", "Tagihan"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word << " in " << words.join(' ').toStdString();
    EXPECT_EQ(words.count(QStringLiteral("09:05:07")), 12);
    EXPECT_EQ(words.count(QStringLiteral("MW")), 12);
}

} // namespace
