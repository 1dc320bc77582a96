/*
 * Builds the printed status board from three tables: the page-header texts, the page-header rules
 * and the detail fields. CtkAvail walks them in that order, putting texts and rules at fixed
 * positions in S2 and the fields of one room type in S1, then closes with a rule in S5. Labels
 * that receive figures have names of their own, while fixed captions and rules are numbered as
 * they are added. Positions are absolute twips, so moving one row of the board means changing its
 * texts and the rules around it together.
 */
#include "statistics/ctkavail.h"

#include "records/layoutbuilders.h"
#include "platform/layoutregistry.h"

namespace statistics::layouts {

namespace {

using namespace records::layouts::build;
// The three top boxes fill it exactly: 3024 + 3024 + 3168 = 9216.
constexpr int FullWidth = 9216;
// Neighbouring rows within a block are mostly 288 apart, which leaves 48 twips between one label
// and the next.
constexpr int RowHeight = 240;

// One page-header label. It has no height because the builder gives each label RowHeight, and no
// font because only the weight differs. A name is the key by which a caller finds the label to set
// its figure, so renaming one breaks that lookup, while rewording a fixed caption does not.
struct Text {
    const char *name; // null: a fixed caption, named in order
    // For a named label this is only the starting text, such as "-" or "100", which stays on paper
    // if the caller sets nothing.
    const char *caption;
    // In twips from the left and top of the page-header section.
    int left, top, width;
    TextAlign align;
    bool bold;
};

// Page header texts, top to bottom. %d, %T, %p and %P print the date and
// time of printing, the page number and the number of pages.
const Text PageHeaderTexts[] = {
    {nullptr, "Nama                     :", 3168, 144, 1575, Left, false},
    {"Label2", "-", 4752, 144, 4320, Left, true},
    {nullptr, "Nama Laporan        :", 3168, 432, 1575, Left, false},
    {nullptr, "Info Kamar (Room Availability)", 4752, 432, 4320, Left, true},
    {nullptr, "Cetak Per tanggal  :", 3168, 720, 1575, Left, false},
    {nullptr, "%d", 4752, 720, 1440, Left, false},
    {nullptr, "%T", 6192, 720, 1440, Left, false},
    {nullptr, "Halaman :", 7100, 1008, 880, Left, false},
    {nullptr, "%p", 7992, 1008, 288, Center, false},
    {nullptr, "dari", 8280, 1008, 432, Right, false},
    {nullptr, "%P", 8712, 1008, 432, Center, false},
    // Tonight and current figures.
    {nullptr, "Tonight % Occupancy", 0, 1584, 3024, Center, true},
    {nullptr, "Tonight Occupied", 3024, 1584, 3024, Center, true},
    {nullptr, "Tonight Available", 6048, 1584, 3168, Center, true},
    {"Label29", "100", 144, 2016, 2016, Right, true},
    {nullptr, "%", 2304, 2016, 288, Left, true},
    {"Label32", "100", 3168, 2016, 2736, Center, true},
    {"Label34", "100", 6192, 2016, 2880, Center, true},
    {nullptr, "Current % Occupancy", 0, 2736, 3024, Center, true},
    {nullptr, "Current Occupied", 3024, 2736, 3024, Center, true},
    {nullptr, "Current Available", 6048, 2736, 3168, Center, true},
    {"Label31", "100", 144, 3168, 2016, Right, true},
    {nullptr, "%", 2304, 3168, 288, Left, true},
    {"Label33", "100", 3168, 3168, 2736, Center, true},
    {"Label35", "100", 6192, 3168, 2880, Center, true},
    // Room summary.
    {nullptr, "Room Summary", 0, 4032, FullWidth, Center, true},
    {nullptr, "ARR", 144, 4320, 1728, Left, false},
    {nullptr, "Rp.", 1872, 4320, 432, Left, false},
    {"lblARR", "-", 2304, 4320, 2160, Right, false},
    {nullptr, "F n B", 4896, 4320, 1728, Left, false},
    {nullptr, "Rp.", 6624, 4320, 432, Left, false},
    {"lblFB", "-", 7056, 4320, 2160, Right, false},
    {nullptr, "RevPar", 144, 4608, 1728, Left, false},
    {nullptr, "Rp.", 1872, 4608, 432, Left, false},
    {"lblRevpar", "-", 2304, 4608, 2160, Right, false},
    {nullptr, "Other", 4896, 4608, 1728, Left, false},
    {nullptr, "Rp.", 6624, 4608, 432, Left, false},
    {"lblOther", "-", 7056, 4608, 2160, Right, false},
    {nullptr, "Room Revenue", 144, 4896, 1728, Left, false},
    {nullptr, "Rp.", 1872, 4896, 432, Left, false},
    {"lblRR", "-", 2304, 4896, 2160, Right, false},
    {nullptr, "Tax & Service", 4896, 4896, 1728, Left, false},
    {nullptr, "Rp.", 6624, 4896, 432, Left, false},
    {"lblTS", "-", 7056, 4896, 2160, Right, false},
    {nullptr, "Breakfast", 144, 5184, 1728, Left, false},
    {nullptr, "Rp.", 1872, 5184, 432, Left, false},
    {"lblBfst", "-", 2304, 5184, 2160, Right, false},
    {nullptr, "Total Revenue", 4896, 5184, 1728, Left, true},
    {nullptr, "Rp.", 6624, 5184, 432, Left, true},
    {"lblTotal", "-", 7056, 5184, 2160, Right, true},
    // The current-status table.
    {nullptr, "Info Kamar Saat Ini", 0, 5616, FullWidth, Center, true},
    {nullptr, "Keterangan", 0, 6048, 3600, Left, true},
    {nullptr, "Block ", 3888, 6048, 1440, Left, true},
    {nullptr, "Total", 6048, 6048, 1440, Left, true},
    {nullptr, "Pax", 7920, 6048, 1296, Left, true},
    {nullptr, "Total Room", 0, 6336, 3600, Left, true},
    {"Label42", "-", 6048, 6336, 1300, Center, true},
    {nullptr, "Out Of Order", 288, 6768, 3600, Left, false},
    {"Label37", "-", 6048, 6768, 1300, Center, false},
    {nullptr, "House Use", 288, 7056, 3600, Left, false},
    {"Label84", "-", 6048, 7056, 1300, Center, false},
    {nullptr, "Saleable", 0, 7488, 3600, Left, true},
    {"Label44", "-", 6048, 7488, 1300, Center, true},
    {nullptr, "Current In House", 288, 7920, 3600, Left, false},
    {"Label46", "-", 6048, 7920, 1300, Center, false},
    {"Label52", "-", 7776, 7920, 1300, Center, false},
    {nullptr, "Expected Arrival - Tentantive", 288, 8208, 3600, Left, false},
    {"Label59", "-", 4032, 8208, 1300, Center, false},
    {"Label60", "-", 6048, 8208, 1300, Center, false},
    {"Label61", "-", 7776, 8208, 1300, Center, false},
    {nullptr, "Expected Arrival - Confirmed", 288, 8496, 3600, Left, false},
    {"Label62", "-", 4032, 8496, 1300, Center, false},
    {"Label63", "-", 6048, 8496, 1300, Center, false},
    {"Label64", "-", 7776, 8496, 1300, Center, false},
    {nullptr, "Expected Arrival - Deposit", 288, 8784, 3600, Left, false},
    {"Label65", "-", 4032, 8784, 1300, Center, false},
    {"Label66", "-", 6048, 8784, 1300, Center, false},
    {"Label67", "-", 7776, 8784, 1300, Center, false},
    {nullptr, "Current Available", 0, 9360, 3600, Left, true},
    {"Label68", "-", 6048, 9360, 1300, Center, true},
    {nullptr, "Expected Departure", 288, 9648, 3600, Left, false},
    {"Label69", "-", 6048, 9648, 1300, Center, false},
    {"Label70", "-", 7776, 9648, 1300, Center, false},
    {nullptr, "Available Tonight", 0, 10080, 3600, Left, true},
    {"Label71", "-", 6048, 10080, 1300, Center, true},
    // The housekeeping status by type, whose rows are the detail.
    {nullptr, "House Keeping Status ", 0, 10656, FullWidth, Center, true},
    {nullptr, "Tipe", 288, 10944, 2016, Left, true},
    {nullptr, "VC", 2304, 10944, 1300, Center, true},
    {nullptr, "VD", 3744, 10944, 1300, Center, true},
    {nullptr, "OC", 5184, 10944, 1300, Center, true},
    {nullptr, "OD", 6480, 10944, 1300, Center, true},
    {nullptr, "OOO", 7776, 10944, 1300, Center, true},
};

// A zero height makes a horizontal rule and a zero width a vertical one: {3024, 1584, 0, 2304}
// runs down from 1584 to 1584 + 2304 = 3888, the bottom of the box of top figures.
struct Rule {
    TwipBox box; // from (left, top) to (left + width, top + height)
};

// The rule under the heading, the box of the six top figures with its two
// dividers, and the rules that frame the shaded bands.
const Rule PageHeaderRules[] = {
    {{0, 1296, FullWidth, 0}},
    {{0, 1584, FullWidth, 0}},    {{0, 3888, FullWidth, 0}},    {{0, 1584, 0, 2304}},
    {{FullWidth, 1584, 0, 2304}}, {{3024, 1584, 0, 2304}},      {{6048, 1584, 0, 2304}},
    {{0, 2016, FullWidth, 0}},    {{0, 2736, FullWidth, 0}},    {{0, 3168, FullWidth, 0}},
    {{0, 4032, FullWidth, 0}},    {{0, 4320, FullWidth, 0}},    {{0, 5616, FullWidth, 0}},
    {{0, 5904, FullWidth, 0}},    {{0, 6336, FullWidth, 0}},    {{0, 6624, FullWidth, 0}},
    {{0, 7488, FullWidth, 0}},    {{0, 7776, FullWidth, 0}},    {{0, 9360, FullWidth, 0}},
    {{0, 9648, FullWidth, 0}},    {{0, 10080, FullWidth, 0}},   {{0, 10368, FullWidth, 0}},
    {{0, 10656, FullWidth, 0}},   {{0, 10944, FullWidth, 0}},   {{0, 11232, FullWidth, 0}},
};

// The fields repeat the left edges and widths of the heads "Tipe" to "OOO" in the page-header
// table: n1 prints at 2304, 1300 wide, as "VC" does. Move a column in both tables or its counts no
// longer stand under their head. The type's field ends at 288 + 2016 = 2304, just where the first
// count begins.
const FieldRow DetailFields[] = {
    {"Text1", "T1", 288, 2016, Left},    {"Text2", "n1", 2304, 1300, Center}, {"Text3", "n2", 3744, 1300, Center},
    {"Text4", "n3", 5184, 1300, Center}, {"Text5", "n4", 6480, 1300, Center}, {"Text6", "n5", 7776, 1300, Center},
};

} // namespace

// The tables are walked once for each call, so each caller gets a layout of its own whose captions
// it can set. Names come out the same each time, because both counters start at zero here.
platform::ReportLayout CtkAvail()
{
    platform::ReportLayout layout(QStringLiteral("CtkAvail"), QStringLiteral("Info Kamar"), FullWidth,
                                  {1000, 1000, 720, 720}, {QStringLiteral("Arial"), 8.25});
    // The page header's 11280 leaves room for its lowest parts: the last heads end at 10944 + 240
    // = 11184 and the last rule lies at 11232. A row added below them needs a taller section.
    setHeights(layout, {60, 11280, 285, 117, 195});

    // The logo's box ends at 3015 across and 1200 down, clear of the texts that start at 3168 and
    // of the first rule at 1296.
    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {0, 0, 3015, 1200}));
    // Counts only the captions without a name.
    int fixed = 0;
    for (const Text &t : PageHeaderTexts) {
        // The increment runs only when the name is null, so named labels use up no number: the
        // first row becomes Caption1, Label2 keeps its name and the third row becomes Caption2. A
        // fixed caption inserted in the table shifts the numbers of those after it.
        const QString name = t.name ? QString::fromLatin1(t.name) : QStringLiteral("Caption%1").arg(++fixed);
        // Stays empty for a plain row; a bold row gets the layout's own face and size with the
        // weight added.
        std::optional<platform::ReportFont> font;
        if (t.bold)
            font = platform::ReportFont{QStringLiteral("Arial"), 8.25, true};
        layout.add(S2, platform::reportLabel(name, TwipBox{t.left, t.top, t.width, RowHeight},
                                             QString::fromLatin1(t.caption), t.align, font));
    }
    // Placed after the loop, when Label2, the hotel name's label, is in the layout.
    records::layouts::build::shrinkHotelName(layout);
    // Runs on past the loop below: the 25 page-header rules become Line1 to Line25, and the
    // closing rule in S5 follows as Line26, so no two share a name.
    int rule = 0;
    for (const Rule &r : PageHeaderRules)
        layout.add(S2, platform::reportLine(QStringLiteral("Line%1").arg(++rule), r.box));

    // One set of fields serves every room type: the section repeats for each work row, with the
    // type from T1 and the counts from n1 to n5.
    addFields(layout, S1, DetailFields);

    // Closes the housekeeping table across its full width.
    layout.add(S5, platform::reportLine(QStringLiteral("Line%1").arg(++rule), {0, 0, FullWidth, 0}));
    return layout;
}
// Ties control names to the kind of value they hold. The names are matched as text with those in
// the tables above, so a renamed field or label must be renamed here too. ARR and RevPar are
// listed as amounts, while the revenue lines and their sum are listed as totals.
CORVANTIS_PRINTED_LAYOUT(CtkAvail, {"Label2", platform::Holds::HotelName}, {"Text1", platform::Holds::RoomType},
                         {"Text2", platform::Holds::Count}, {"Text3", platform::Holds::Count},
                         {"Text4", platform::Holds::Count}, {"Text5", platform::Holds::Count},
                         {"Text6", platform::Holds::Count}, {"lblARR", platform::Holds::Amount},
                         {"lblRevpar", platform::Holds::Amount}, {"lblRR", platform::Holds::Total},
                         {"lblBfst", platform::Holds::Total}, {"lblFB", platform::Holds::Total},
                         {"lblOther", platform::Holds::Total}, {"lblTS", platform::Holds::Total},
                         {"lblTotal", platform::Holds::Total})

} // namespace statistics::layouts
