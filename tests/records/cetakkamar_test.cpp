// The housekeeping worksheet layout: one ruled line per room under its
// headings, and what the page header shows.
#include "records/cetakkamar.h"

#include "platform/report.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

using platform::ReportRow;

// Builds one room's row under the field names T1 to T4 and n1. The number is stored as a double,
// although callers pass an int.
ReportRow workRow(const char *room, const char *tipe, const char *status, const char *lokasi, int n)
{
    return {{QStringLiteral("T1"), QString::fromLatin1(room)},   {QStringLiteral("T2"), QString::fromLatin1(tipe)},
            {QStringLiteral("T3"), QString::fromLatin1(status)}, {QStringLiteral("T4"), QString::fromLatin1(lokasi)},
            {QStringLiteral("n1"), double(n)}};
}

TEST(CetakKamarLayout, RoomLinesAreRuledUnderTheirHeadings)
{
    platform::Report r(records::layouts::cetakKamar());
    EXPECT_EQ(r.layout().previewTitle(), QStringLiteral("Cetak Kamar"));
    // No control's right edge may pass 9801, in any section. The control's name is printed on
    // failure, as the loop alone would not tell which one sticks out.
    for (const platform::ReportSection *s : r.layout().sections())
        for (const platform::ReportControl &c : s->controls)
            EXPECT_LE(c.box.left + c.box.width, 9801) << c.name.toStdString();

    // Rows and caption go in before paginate, whose result is what the later checks read. The two
    // rooms differ in each field, so a value taken from the wrong row shows up.
    r.setRows({workRow("101", "STD", "VD", "LT1", 1), workRow("102", "DLX", "OC", "LT2", 2)});
    r.setCaption(QStringLiteral("Label11"), QStringLiteral("Semua"));
    const platform::ReportPages pages = r.paginate();
    ASSERT_EQ(pages.pageCount, 1);

    const auto status = pages.itemsOf(QStringLiteral("Text3"));
    // Stops the test here if a room is missing, because the at(1) calls below need two items.
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status.at(0).text, QStringLiteral("VD"));
    // One room line is 585 high, measured from the top of one status text to the top of the next.
    EXPECT_EQ(status.at(1).box.top - status.at(0).box.top, 585);
    EXPECT_EQ(status.at(0).box.left, pages.itemsOf(QStringLiteral("Label10")).at(0).box.left);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text2")).at(1).text, QStringLiteral("DLX"));
    // The second room's n1 went in as the double 2, and the expected text has no decimal part.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text6")).at(1).text, QStringLiteral("2"));
    // Every room line carries its rule and its seven columns' edges.
    for (const char *line : {"Line3", "Line5", "Line6", "Line7", "Line8", "Line9", "Line12"})
        EXPECT_EQ(pages.itemsOf(QString::fromLatin1(line)).size(), 2u) << line;
    // Printed once for two rooms, unlike the rules above, so it does not repeat with the room
    // lines.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Line4")).size(), 1u);

    // The page line: page 1 of 1.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label20")).at(0).text, QStringLiteral("1"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label21")).at(0).text, QStringLiteral("1"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label11")).at(0).text, QStringLiteral("Semua"));
}

} // namespace
