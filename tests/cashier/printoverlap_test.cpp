// Every print whose layout follows the stored print settings (the card
// columns, the card margins and the page-header places), rendered with the
// settings a new database carries: no two filled items may share paper, or
// a clerk reads a cashier id inside a balance.
#include "cashier/folioheader.h"
#include "cashier/guestcard.h"
#include "cashier/invoices.h"

#include "platform/database.h"
#include "platform/reportoutput.h"
#include "records/foliodb.h"
#include "support/fixture.h"

#include <functional>

namespace {

const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

bool filled(const platform::PlacedItem &item)
{
    switch (item.kind) {
    case platform::ReportControlKind::Label:
    case platform::ReportControlKind::Field:
        return !item.fullText.trimmed().isEmpty();
    case platform::ReportControlKind::Image:
        return !item.text.isEmpty();
    default:
        return false;
    }
}

bool intersect(const platform::TwipBox &a, const platform::TwipBox &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// "Label2 / Label4 on page 1" for every pair of filled items whose printed
// text (or picture) overlaps.
QStringList overlaps(const platform::Report &report)
{
    const platform::ReportPages pages = report.paginate();
    std::vector<const platform::PlacedItem *> shown;
    for (const platform::PlacedItem &item : pages.items)
        if (filled(item))
            shown.push_back(&item);
    QStringList found;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->page == shown[j]->page &&
                intersect(platform::inkBox(*shown[i]), platform::inkBox(*shown[j])))
                found << QStringLiteral("%1 / %2 on page %3")
                             .arg(shown[i]->control, shown[j]->control)
                             .arg(shown[i]->page);
    found.removeDuplicates();
    return found;
}

class PrintOverlap : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        foliotest::addStay(db(), Stay, Folio);
        platform::execSql(db(), QStringLiteral("UPDATE hotelid SET nama = 'HOTEL CORVANTIS MERDEKA RAYA', "
                                               "alamat = 'Jl. Merdeka Raya 125, Bandung', telp = '(022) 4231 5678'"));
        // Wide values: a seven-figure amount, a two-digit cashier, a long remark.
        for (int i = 1; i <= 12; ++i)
            foliotest::addLine(db(), Folio, QStringLiteral("BL%1").arg(1000 + i), i % 4 ? "1500000" : "-2500000",
                               QString(), "12500000");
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
        in.dailyRate = QStringLiteral("750000");
        in.startRow = QStringLiteral("1");
        in.userName = QStringLiteral("Tester");
        in.guestSignature = true;
        return in;
    }

    // Each settings-driven print, named, run against the recorder.
    std::vector<std::pair<const char *, std::function<void()>>> prints()
    {
        const cashier::FolioParticulars p{Folio, QStringLiteral("101"), Stay, QStringLiteral("Ani"),
                                          QStringLiteral("14/03/2024"), QStringLiteral("17/03/2024")};
        return {
            {"guest card", [this] { cashier::PrintFolioOnCard(db(), Folio, QStringLiteral("1")); }},
            {"check-out card",
             [this] {
                 cashier::PrintCheckOutCard(db(), Folio, QStringLiteral("1"),
                                            {QStringLiteral("17/03/2024 12:00"), QStringLiteral("Tester"), true});
             }},
            {"detailed invoice", [this] { cashier::PrintDetailInvoice(db(), input()); }},
            {"simple invoice", [this] { cashier::PrintSimpleInvoice(db(), input()); }},
            {"folio header", [this, p] { cashier::PrintFolioHeader(db(), p); }},
        };
    }

    void unprint() { platform::execSql(db(), QStringLiteral("UPDATE tagihan SET cetak = 'N'")); }

    platform::ReportRecorder recorder;
};

TEST_F(PrintOverlap, TheTemplateSettingsPrintNoFieldOverAnother)
{
    for (const auto &[what, print] : prints()) {
        SCOPED_TRACE(what);
        unprint();
        recorder.clear();
        print();
        ASSERT_EQ(recorder.outputs.size(), 1u);
        EXPECT_EQ(overlaps(recorder.last()), QStringList());
    }
}

TEST_F(PrintOverlap, APlantedOverlapIsFound)
{
    const struct {
        const char *what;
        const char *sql;
        std::size_t print;
        QString overlap;
    } cases[] = {
        {"cashier id inside the balance", "UPDATE SetupKartu SET s8 = '8352'", 0,
         QStringLiteral("tSaldo / tKasir on page 1")},
        {"line number inside the date", "UPDATE SetupKartu SET s1 = '72'", 0,
         QStringLiteral("tNo / tTanggal on page 1")},
        {"room over its caption", "UPDATE header SET ye = 144 WHERE keterangan = 'nokamartxt'", 4,
         QStringLiteral("Label1 / Label10 on page 1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::Transaction t(db());
        platform::execSql(db(), QString::fromLatin1(c.sql));
        unprint();
        recorder.clear();
        prints().at(c.print).second();
        ASSERT_EQ(recorder.outputs.size(), 1u);
        EXPECT_TRUE(overlaps(recorder.last()).contains(c.overlap)) << overlaps(recorder.last()).join(", ").toStdString();
    }
}

} // namespace
