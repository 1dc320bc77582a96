// The night audit's two recap layouts as data: the names, captions and
// formats their callers rely on.
#include "records/eodrecaps.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// One expected control. The defaults describe a visible control without a number format, so a row
// spells those members out only where it differs.
struct Expect {
    const char *control;
    const char *section;
    const char *caption; // nullptr: not a label
    NumberFormat format = NumberFormat::None;
    bool visible = true;
};

// Compares only the listed controls; others in the layout go unnoticed. A control found in no
// section ends the check at that row, because ASSERT_NE returns from this function, and the rows
// after it are not looked at.
void check(const ReportLayout &l, std::initializer_list<Expect> expected)
{
    for (const Expect &e : expected) {
        // The rows share the same assertion lines, so the trace is what tells which control
        // failed.
        SCOPED_TRACE(e.control);
        const ReportSection *section = l.sectionOf(QString::fromLatin1(e.control));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->name, QString::fromLatin1(e.section));
        const ReportControl &c = l.control(QString::fromLatin1(e.control));
        // The test is for a null pointer, not for empty text: a row with "" still demands an empty
        // caption, as Label12 of the export does.
        if (e.caption) {
            EXPECT_EQ(c.caption, QString::fromUtf8(e.caption));
        }
        EXPECT_EQ(c.format, e.format);
        EXPECT_EQ(c.visible, e.visible);
    }
}

TEST(EodRecapLayouts, RekapEOD)
{
    const ReportLayout l = records::layouts::RekapEOD();
    EXPECT_EQ(l.previewTitle(), QStringLiteral("Rekap EOD"));
    // An assertion that stops the test, since at(0) on the next line needs a group to be there.
    ASSERT_EQ(l.groups().size(), 1u);
    EXPECT_EQ(l.groups().at(0).field, QStringLiteral("notagihan"));
    constexpr auto W = NumberFormat::Whole;
    // Label30 and Function5 are expected to be hidden. Label30's row names the format None only to
    // reach visible, the last member of Expect.
    check(l, {{"Image1", "Section2", nullptr},
              {"Label2", "Section2", "Label2"},
              {"Label5", "Section2", "Rekap EOD (Daily Room Count Sheet)"},
              {"Label16", "Section2", "Cetak Per tanggal  :"},
              {"Label15", "Section2", "Di Cetak Oleh  :"},
              {"Label24", "Section2", "Posting Terakhir :"},
              {"Label13", "Section2", "Tagihan saat ini"},
              {"Label1", "Section6", "No  : "},
              {"Label18", "Section6", "Charge to :"},
              {"Text12", "Section6", nullptr},
              {"Text8", "Section1", nullptr, W},
              {"Text9", "Section1", nullptr, W},
              {"Function1", "Section7", nullptr, W},
              {"Text10", "Section7", nullptr, W},
              {"Function3", "Section5", nullptr, W},
              {"Function4", "Section5", nullptr, W},
              {"Label30", "Section5", "Net Room Revenue :", NumberFormat::None, false},
              {"Function5", "Section5", nullptr, W, false},
              {"Label36", "Section5", "(                                          )"}});
}

TEST(EodRecapLayouts, RekapExport)
{
    const ReportLayout l = records::layouts::rekapExport();
    EXPECT_EQ(l.previewTitle(), QStringLiteral("Rekap Export"));
    ASSERT_EQ(l.groups().size(), 1u);
    EXPECT_EQ(l.groups().at(0).field, QStringLiteral("t3"));
    constexpr auto D = NumberFormat::TwoDecimals;
    // Formats differ within one section: Text7 takes two decimals while Text10 beside it stays
    // whole.
    check(l, {{"Label4", "Section2", "Rekap export"},
              {"Label12", "Section2", ""},
              {"Text11", "Section6", nullptr},
              {"Text7", "Section1", nullptr, D},
              {"Text10", "Section1", nullptr, NumberFormat::Whole},
              {"Function4", "Section7", nullptr, D},
              {"Label26", "Section5", ""},
              {"Label33", "Section5", ""}});
}

} // namespace
