// The page-header operations of the bill prints on the three bill layouts,
// asserted on the placed items.

#include "cashier/layouts_folio.h"
#include "platform/database.h"
#include "platform/report.h"
#include "setup/headerlayout.h"
#include "support/fixture.h"

#include <QImage>

using namespace platform;
using platform::execSql;
namespace layouts = cashier::layouts;

namespace {

// Fixture for the three bill layouts. A test first edits the settings rows in the database, then
// builds each report with print(), which reads those rows, and asserts on the paginated result.
// The helpers look at what was placed on the pages, so an item counts as hidden when no page holds
// it, whatever the layout still stores for it.
class HeaderOpsTest : public testsupport::HotelTest {
protected:
    // Call this before print(), since the rows are read while the report is being prepared. The
    // show flag is written each time. The place is written only when ex is given, so a ye without
    // an ex has no effect.
    void setRow(const char *keterangan, const QString &tampil, const QVariant &ex = {}, const QVariant &ye = {})
    {
        execSql(db(), QStringLiteral("UPDATE header SET tampil = ? WHERE keterangan = ?"),
                {tampil, QString::fromLatin1(keterangan)});
        // A QVariant that wraps a null QString is still valid, so passing QString() does overwrite
        // the stored place. Leaving the argument out keeps the place as it was.
        if (ex.isValid())
            execSql(db(), QStringLiteral("UPDATE header SET ex = ?, ye = ? WHERE keterangan = ?"),
                    {ex, ye, QString::fromLatin1(keterangan)});
    }

    // The detailed invoice and the folio header report are placed; the
    // simple invoice keeps its own places.
    struct Print {
        const char *name;
        ReportLayout (*layout)();
        bool placed;
    };
    // The order matters: tests pick entries by index, taking 0 and 1 as the placed layouts and 2
    // as the simple invoice.
    static constexpr Print Prints[] = {
        {"CetakTagFull", &layouts::CetakTagFull, true},
        {"CetakDetailTagihan1", &layouts::CetakDetailTagihan1, true},
        {"CetakTagFullSimple", &layouts::CetakTagFullSimple, false},
    };

    // Each call starts from a fresh layout, so one print cannot carry changes into the next. The
    // placed flag decides which header operation runs; identity and logo follow for all three
    // layouts.
    Report print(const Print &p)
    {
        Report r(p.layout());
        if (p.placed)
            setup::ApplyReportHeader(db(), r);
        else
            setup::ApplyBillHeaderLayout(db(), r);
        setup::ApplyHotelIdentity(db(), r);
        setup::ApplyHotelLogo(db(), r);
        return r;
    }

    static bool placed(const ReportPages &pages, const char *control)
    {
        return !pages.itemsOf(QString::fromLatin1(control)).empty();
    }

    // The control's box within the page header as it printed on page 1.
    static TwipBox inHeader(const Report &r, const ReportPages &pages, const char *control)
    {
        // Page coordinates include the left margin and the band's position, while stored places
        // are relative to the header. Subtracting both makes them comparable: a control stored at
        // top 300 gives 300 here wherever the band starts. The control must have been placed,
        // because at(0) needs an item.
        int headerTop = -1;
        for (const PlacedBand &b : pages.bands)
            if (b.page == 1 && b.section == QLatin1String("Section2"))
                headerTop = b.top;
        const PlacedItem item = pages.itemsOf(QString::fromLatin1(control)).at(0);
        return {item.box.left - r.layout().margins().left, item.box.top - headerTop, item.box.width,
                item.box.height};
    }
};

TEST_F(HeaderOpsTest, HiddenItemsLeaveThePrintButKeepTheirTexts)
{
    setRow("judul", QStringLiteral("n"));
    setRow("garis1", QStringLiteral("n"));
    setRow("notagihlbl", QStringLiteral("N")); // only the lower-case "n" hides
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = 'Faktur' WHERE kode = 'hdjudul'"));
    // The outer and inner spaces are deliberate: the heading must come through untrimmed, as its
    // words are lined up by spaces.
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = '  No   Tanggal  ' WHERE kode = 'hdheader'"));
    for (const Print &p : Prints) {
        SCOPED_TRACE(p.name);
        const Report r = print(p);
        const ReportPages pages = r.paginate();
        EXPECT_FALSE(placed(pages, "Label4"));
        // The caption is read from the layout, not from the pages, because the hidden title has no
        // placed item to ask.
        EXPECT_EQ(r.layout().control(QStringLiteral("Label4")).caption, QStringLiteral("Faktur"));
        // The row garis1 governs Line2, not Line1, so the other two lines must stay.
        EXPECT_FALSE(placed(pages, "Line2"));
        EXPECT_TRUE(placed(pages, "Line1"));
        EXPECT_TRUE(placed(pages, "Line3"));
        EXPECT_TRUE(placed(pages, "Label11"));
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label31")).at(0).fullText, QStringLiteral("  No   Tanggal  "));
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label2")).at(0).text,
                  scalarSql(db(), QStringLiteral("SELECT nama FROM hotelid")).toString());
    }
}

TEST_F(HeaderOpsTest, StoredPlacesMoveItemsExceptOnTheSimpleInvoice)
{
    // ex is the distance from the top and ye the distance from the left, so 300 and 5000 are
    // expected as top and left in that order.
    setRow("nokamartxt", QStringLiteral("y"), 300, 5000);
    for (const Print &p : Prints) {
        SCOPED_TRACE(p.name);
        const Report r = print(p);
        // A newly built layout gives the untouched place to compare with.
        const TwipBox own = p.layout().control(QStringLiteral("Label10")).box;
        const TwipBox box = inHeader(r, r.paginate(), "Label10");
        if (p.placed) {
            EXPECT_EQ(box.top, 300);
            EXPECT_EQ(box.left, 5000);
        } else {
            EXPECT_EQ(box.top, own.top);
            EXPECT_EQ(box.left, own.left);
        }
    }
}

TEST_F(HeaderOpsTest, RowsNeverShowWhatTheLayoutHidesAndBadRowsAreSkipped)
{
    // The simple invoice keeps its stay number hidden though its rows say 'y'.
    const ReportPages simple = print(Prints[2]).paginate();
    EXPECT_FALSE(placed(simple, "Label29"));
    EXPECT_FALSE(placed(simple, "Label25"));

    // A row naming no control is skipped. A place that is no whole twip
    // count from 0 to 32767 is not taken, but hidden stays hidden.
    execSql(db(), QStringLiteral("UPDATE header SET kapsen = 'Label99', tampil = 'n' WHERE keterangan = 'garis1'"));
    // The next rows each break the place rule in another way: text, a number above 32767, and an
    // empty value with a negative one. Their 'n' must still hide the item.
    setRow("garis2", QStringLiteral("n"), QStringLiteral("abc"), 0);
    setRow("garis3", QStringLiteral("n"), 40000, 0);
    setRow("header", QStringLiteral("n"), QString(), -144);
    // Only the first number is bad, yet the item is expected at its own left position, so 4176 is
    // not taken by itself.
    setRow("namatamutxt", QStringLiteral("y"), -1, 4176);
    // Here the place is valid, which must not bring a hidden item back.
    setRow("cotxt", QStringLiteral("n"), 1296, 4176);
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = '' WHERE kode = 'hdjudul'"));
    for (const Print &p : {Prints[0], Prints[1]}) {
        SCOPED_TRACE(p.name);
        const Report r = print(p);
        const ReportPages pages = r.paginate();
        // Its row now names Label99, so the 'n' in that row no longer reaches this line.
        EXPECT_TRUE(placed(pages, "Line2"));
        EXPECT_FALSE(placed(pages, "Line1"));
        EXPECT_FALSE(placed(pages, "Line3"));
        EXPECT_FALSE(placed(pages, "Label31"));
        EXPECT_FALSE(placed(pages, "Label45"));
        const TwipBox own = p.layout().control(QStringLiteral("Label30")).box;
        EXPECT_EQ(inHeader(r, pages, "Label30").left, own.left);
    }
    const Report r = print(Prints[0]);
    const ReportPages pages = r.paginate();
    // An empty title prints no title.
    const auto title = pages.itemsOf(QStringLiteral("Label4"));
    EXPECT_TRUE(title.empty() || title.at(0).text.isEmpty());
}

TEST_F(HeaderOpsTest, TheTwoLogoSwitches)
{
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(logo));
    execSql(db(), QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});

    struct Case {
        const char *logo;
        const char *invoice;
        bool loaded;
        bool shown;
    };
    // The first switch decides whether the picture is loaded, the second whether a loaded one is
    // printed. With y/n the layout holds the picture but no page shows it. A capital "Y" does not
    // switch loading on.
    for (const Case &c : {Case{"y", "y", true, true}, Case{"y", "n", true, false}, Case{"n", "y", false, false},
                          Case{"n", "n", false, false}, Case{"Y", "y", false, false}}) {
        SCOPED_TRACE(std::string(c.logo) + "/" + c.invoice);
        setRow("logo", QString::fromLatin1(c.logo));
        setRow("logoinvoice", QString::fromLatin1(c.invoice));
        for (const Print &p : Prints) {
            SCOPED_TRACE(p.name);
            const Report r = print(p);
            EXPECT_EQ(!r.layout().control(QStringLiteral("Image1")).picture.isNull(), c.loaded);
            // A placed picture carries the path of its file as text, which ties the printed item
            // to this logo.
            const auto items = r.paginate().itemsOf(QStringLiteral("Image1"));
            EXPECT_EQ(!items.empty() && items.at(0).text == logo, c.shown);
        }
    }

    // A logo file that cannot be read prints no logo.
    setRow("logo", QStringLiteral("y"));
    setRow("logoinvoice", QStringLiteral("y"));
    QFile::remove(logo);
    const Report r = print(Prints[0]);
    EXPECT_TRUE(r.layout().control(QStringLiteral("Image1")).picture.isNull());
}

} // namespace
