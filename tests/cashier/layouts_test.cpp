/*
 * Builds the guest card and invoice layouts, lays them out on an A4 page and compares what lands
 * there with expected positions, texts and fonts. A layout maker gives a ReportLayout, a Report
 * wraps it and takes rows, captions, margins and fonts, and paginate then turns it into bands and
 * items measured in twips from the page corner. Settings must therefore go in before paginate, and
 * a report may be changed and paginated again. Two tests pin the global Clock so that printed
 * dates are known. One test goes on to a PDF and reads it back as text, and the last one takes its
 * rows from the database work tables.
 */
#include "cashier/guestcard.h"
#include "cashier/layouts_folio.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/report.h"
#include "platform/twips.h"
#include "records/invoiceprint.h"
#include "setup/billprint.h"
#include "setup/headerlayout.h"
#include "support/fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

using namespace platform;
namespace layouts = cashier::layouts;

namespace {

// The folio and invoice layouts, each with its maker.
const std::pair<const char *, ReportLayout (*)()> FolioLayouts[] = {
    {"DataReport1", &layouts::DataReport1},
    {"DataReport11", &layouts::DataReport11},
    {"CetakTagFull", &layouts::CetakTagFull},
    {"CetakTagFullSimple", &layouts::CetakTagFullSimple},
    {"CetakDetailTagihan", &layouts::CetakDetailTagihan},
    {"CetakDetailTagihan1", &layouts::CetakDetailTagihan1},
};

// The A4 sheet of 210 by 297 mm in twips, at 1440 to the inch: 210 / 25.4 * 1440 is 11906 and 297
// / 25.4 * 1440 is 16838.
const QSizeF A4Twips(11906, 16838);

// A row of the card and invoice work table.
// A row as the printed-lines work table hands it over: the amounts as
// values, a cashier id of digits as that number.
ReportRow cardRow(const QString &no, const QString &tanggal, const QString &nobill, const QString &dept,
                  const QString &keterangan, const QVariant &total, const QVariant &saldo, const QVariant &kasir,
                  const QString &jam)
{
    // The keys are the work table's field names, to which the layouts' controls are bound. The
    // amounts and the cashier come in as QVariant because a null amount, a number and a text id
    // such as A1 must all be able to pass through unchanged.
    return {{QStringLiteral("no"), no},         {QStringLiteral("tanggal"), tanggal},
            {QStringLiteral("nobill"), nobill}, {QStringLiteral("dept"), dept},
            {QStringLiteral("keterangan"), keterangan}, {QStringLiteral("TOTAL"), total},
            {QStringLiteral("saldo"), saldo},   {QStringLiteral("kasir"), kasir},
            {QStringLiteral("jam"), jam}};
}

// Raw money counts ten-thousandths, so 15000000000 stands for 1,500,000 and 5000 for a half. Tests
// that need fractions or rounding use this; whole amounts can go through Money::fromWhole.
QVariant money(qint64 raw)
{
    return QVariant::fromValue(Money::fromRaw(raw));
}

// The amounts are null rather than zero, so their boxes print empty instead of showing a 0. The
// row still takes its full height on paper, which is how a print is pushed down to a later card
// line.
ReportRow blankRow()
{
    return cardRow({}, {}, {}, {}, {}, QVariant(), QVariant(), QString(), {});
}

// The order matters: the card test pairs these names by index with its arrays of lefts and widths,
// so a column inserted here must be inserted there too.
const QStringList CardColumns = {QStringLiteral("tNo"),    QStringLiteral("tTanggal"),    QStringLiteral("tNobill"),
                                 QStringLiteral("tDept"),  QStringLiteral("tKeterangan"), QStringLiteral("tTotal"),
                                 QStringLiteral("tSaldo"), QStringLiteral("tKasir"),      QStringLiteral("tJam")};

// The controls that the header settings drive, by their stored names.
const QStringList HeaderControls = {
    QStringLiteral("Label4"),  QStringLiteral("Line2"),  QStringLiteral("Line1"),  QStringLiteral("Line3"),
    QStringLiteral("Label31"), QStringLiteral("Label2"), QStringLiteral("Label18"), QStringLiteral("Label34"),
    QStringLiteral("Label11"), QStringLiteral("Label1"), QStringLiteral("Label25"), QStringLiteral("Label40"),
    QStringLiteral("Label41"), QStringLiteral("Label3"), QStringLiteral("Label16"), QStringLiteral("Label12"),
    QStringLiteral("Label10"), QStringLiteral("Label29"), QStringLiteral("Label44"), QStringLiteral("Label45"),
    QStringLiteral("Label30"), QStringLiteral("Label17"), QStringLiteral("Label38"), QStringLiteral("Image1")};

// Copies the matching bands in the order they were placed. A section that did not print gives an
// empty vector, so callers check the size before indexing.
std::vector<PlacedBand> bandsOf(const ReportPages &pages, const QString &section)
{
    std::vector<PlacedBand> out;
    for (const auto &b : pages.bands)
        if (b.section == section)
            out.push_back(b);
    return out;
}

// Runs pdftotext on the file and returns what it writes to standard output, with -layout keeping
// the columns side by side. A missing tool, a run longer than 30 seconds or a nonzero exit comes
// back as a message in place of the text; the caller's search for expected words then fails and
// shows that message.
QString pdfText(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QStringLiteral("(pdftotext is missing: scripts/setup installs poppler-utils)");
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed: %1)").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each word of `heading` after the first starts over its column's left
// (`columns[i]`, none for a word without one), or a blank after the word
// before where that lies further right.
void expectWordsOverColumns(const ReportPages &pages, const PlacedItem &heading, const QStringList &words,
                            const char *const *columns)
{
    // Half of this width is the tolerance below. The heading is one string in one font, so padding
    // moves a word in steps of a blank, and the nearest step can be up to half a blank off the
    // column.
    const double blank = textAdvance(QStringLiteral(" "), heading.font);
    // The search position moves forward through the heading, so that a word is looked for after
    // the one before it and a repeated start such as No in No Bill is not matched too early.
    qsizetype from = 0;
    // Where each word ends, as the line is painted (a blank before a
    // capital may kern).
    double previousEnd = heading.box.left + textAdvance(words.at(0), heading.font);
    for (int i = 1; i < words.size(); ++i) {
        from = heading.text.indexOf(QStringLiteral(" ") + words.at(i), from);
        // A failed ASSERT here leaves this helper and not the test that called it, so the caller
        // carries on with its next size or wording.
        ASSERT_GE(from, 0) << words.at(i).toStdString();
        // Steps over the blank that was part of the search text, so that from now points at the
        // word's first letter.
        ++from;
        // Measures the whole text before the word instead of adding up single words, so that the
        // result includes spacing between neighbouring letters just as the painted line does.
        const double at = heading.box.left + textAdvance(heading.text.left(from), heading.font);
        // Words may never touch or overlap: at least one blank lies between them, less one twip
        // for rounding.
        EXPECT_GE(at, previousEnd + blank - 1) << words.at(i).toStdString();
        if (columns[i]) {
            // Reads the column's first printed item, so the report must hold at least one row
            // before it is paginated.
            const double column = pages.itemsOf(QString::fromLatin1(columns[i])).at(0).box.left;
            // The further right of two places wins. With a column at 3000, the word before ending
            // at 3100 and a blank of 50, the word is expected at 3150; had the word before ended
            // at 2800, it would be expected at 3000.
            EXPECT_NEAR(at, std::max(column, previousEnd + blank), blank / 2 + 1) << columns[i];
        } else {
            EXPECT_NEAR(at, previousEnd + blank, blank / 2 + 1) << words.at(i).toStdString();
        }
        previousEnd = heading.box.left + textAdvance(heading.text.left(from + words.at(i).size()), heading.font);
    }
}

} // namespace

// Pins the fixed measures of the six layouts, so that an accidental change to a form shows up here
// before it shifts a print. The card tests further down rely on several of these numbers, among
// them the row height of 240 and the left margin of 200.
TEST(FolioLayouts, StoredProperties)
{
    const struct {
        ReportLayout (*make)();
        const char *name;
        const char *title;
        int width;
        ReportMargins margins;
        int heights[5]; // Section4, Section2, Section1, Section3, Section5
        // The total over all sections of the layout, so a control moved from one section to
        // another does not change it, while one lost or added does.
        int controls;
    } cases[] = {
        {&layouts::DataReport1, "DataReport1", "Cetak Tagihan", 10080, {200, 200, 200, 200}, {0, 0, 240, 135, 360}, 9},
        {&layouts::DataReport11, "DataReport11", "Cetak Tagihan Check Out", 10080, {200, 200, 200, 200}, {0, 45, 240, 330, 2445}, 25},
        {&layouts::CetakTagFull, "CetakTagFull", "Invoice", 10509, {700, 200, 700, 700}, {75, 2505, 240, 0, 2280}, 50},
        {&layouts::CetakTagFullSimple, "CetakTagFullSimple", "Invoice", 10515, {700, 200, 700, 700}, {15, 3825, 375, 0, 2175}, 51},
        {&layouts::CetakDetailTagihan, "CetakDetailTagihan", "Detail Tagihan", 10410, {700, 700, 500, 700}, {105, 2520, 330, 195, 2250}, 58},
        {&layouts::CetakDetailTagihan1, "CetakDetailTagihan1", "Header Tagihan Tamu", 10509, {700, 700, 700, 700}, {180, 2520, 240, 360, 360}, 24},
    };
    for (const auto &c : cases) {
        const ReportLayout l = c.make();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(l.name(), QString::fromLatin1(c.name));
        EXPECT_EQ(l.previewTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(l.width(), c.width);
        EXPECT_EQ(l.margins(), c.margins);
        EXPECT_EQ(l.font(), (ReportFont{QStringLiteral("Arial"), 8.25}));
        // section() is asked for 1 to 5 while the array runs from 0 to 4; the heights stand in
        // print order, as the note at the field lists them, and not in the order of the section
        // numbers.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(l.section(i + 1).height, c.heights[i]) << "section " << i + 1;
        int controls = 0;
        for (const platform::ReportSection *s : l.sections())
            controls += int(s->controls.size());
        EXPECT_EQ(controls, c.controls);
    }
}

// Looks controls up by section and name together, because the same name can live in different
// sections: Label31 is wanted in Section2 of the invoices and in Section5 of DataReport11. A
// lookup that throws means that code addressing the control by that name would fail while
// printing.
TEST(FolioLayouts, NamesThePrintsAddressExistWhereTheyAreAddressed)
{
    for (const ReportLayout &l : {layouts::CetakTagFull(), layouts::CetakTagFullSimple(), layouts::CetakDetailTagihan1()})
        for (const QString &name : HeaderControls)
            EXPECT_NO_THROW(Report(l).control(QStringLiteral("Section2"), name)) << l.name().toStdString() << " " << name.toStdString();

    // The nine card columns are asked of three layouts. CetakTagFullSimple is left out here, as
    // its heading test shows it has five columns.
    for (const ReportLayout &l : {layouts::DataReport1(), layouts::DataReport11(), layouts::CetakTagFull()})
        for (const QString &name : CardColumns)
            EXPECT_NO_THROW(Report(l).control(QStringLiteral("Section1"), name)) << l.name().toStdString();

    const QStringList cardFooter = {QStringLiteral("Label37"), QStringLiteral("Label35"), QStringLiteral("Label31"),
                                    QStringLiteral("Label32"), QStringLiteral("Label33"), QStringLiteral("Label39"),
                                    QStringLiteral("Label3"),  QStringLiteral("Label2"),  QStringLiteral("Line3")};
    for (const QString &name : cardFooter)
        EXPECT_NO_THROW(Report(layouts::DataReport11()).control(QStringLiteral("Section5"), name)) << name.toStdString();

    const QStringList invoiceFooter = {QStringLiteral("totpay"),  QStringLiteral("Label35"), QStringLiteral("Label5"),
                                       QStringLiteral("Label32"), QStringLiteral("Label33"), QStringLiteral("Label39"),
                                       QStringLiteral("Label7"),  QStringLiteral("Label8"),  QStringLiteral("Line8")};
    for (const ReportLayout &l : {layouts::CetakTagFull(), layouts::CetakTagFullSimple()})
        for (const QString &name : invoiceFooter)
            EXPECT_NO_THROW(Report(l).control(QStringLiteral("Section5"), name)) << l.name().toStdString();
    // Asked of the simple invoice alone, since the shared header list does not hold Label26.
    EXPECT_NO_THROW(Report(layouts::CetakTagFullSimple()).control(QStringLiteral("Section2"), QStringLiteral("Label26")));
}

// The pattern is case sensitive and must match the whole text: Label4 or tTotal would be caught as
// a control name, while Tagihan (Invoice) or a caption starting with a capital Tot passes.
TEST(FolioLayouts, NoPlaceholderReachesPaper)
{
    // Printed with rows but with nothing filled in, and every hidden control
    // shown: what prints is the stored captions only, never a control name.
    const QRegularExpression controlName(QStringLiteral("^(Label|Text|Line|Image|txt|tot|t[A-Z])\\w*$"));
    for (const auto &[name, make] : FolioLayouts) {
        Report r(make());
        // Changes the report's own layout. The maker is called afresh for each pass, so showing
        // the hidden controls here does not reach the other tests.
        for (ReportSection *s : r.layout().sections())
            for (ReportControl &c : s->controls)
                c.visible = true;
        // The one-element list keeps the paginated result alive for the whole loop. Looping
        // straight over the items of a temporary would leave them dangling in C++ before C++23.
        // The full text is checked, so a name that was cut to fit its box is still recognised.
        for (const ReportPages &pages : {r.paginate(A4Twips)})
            for (const PlacedItem &item : pages.items)
                EXPECT_FALSE(controlName.match(item.fullText).hasMatch())
                    << name << " " << item.control.toStdString() << ": " << item.fullText.toStdString();
    }
    // An unfilled payment box is stored empty, so an invoice without a payment prints nothing
    // there.
    EXPECT_EQ(layouts::CetakTagFull().control(QStringLiteral("totpay")).caption, QString());
    EXPECT_EQ(layouts::CetakTagFull().control(QStringLiteral("Label4")).caption, QStringLiteral("Tagihan (Invoice)"));
}

TEST(FolioLayouts, DatesFitTheirBoxesWithATwoDigitYear)
{
    // The clock is shared by the whole program, so it has to be released at the end. The checks up
    // to that point are EXPECT and not ASSERT, which lets a failure still reach clearFixed.
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    // Counts the date boxes met, because the loop below would pass without checking anything if no
    // date were printed.
    int dates = 0;
    for (const auto &[name, make] : FolioLayouts) {
        Report r(make());
        for (ReportSection *s : r.layout().sections())
            for (ReportControl &c : s->controls)
                c.visible = true;
        const ReportPages pages = r.paginate(A4Twips);
        for (const PlacedItem &item : pages.items) {
            // Nothing that carries the date is cut.
            if (!item.fullText.contains(QStringLiteral("15/03/")))
                continue;
            // fullText is the text as filled in and text is what fits the box, so the two being
            // equal means that nothing was cut off.
            EXPECT_EQ(item.text, item.fullText) << name << " " << item.control.toStdString();
            // Boxes that mix the date with other words are held to the cutting check alone. The
            // exact format is compared where the date is the whole caption.
            if (r.layout().control(item.section, item.control).caption != QStringLiteral("%d"))
                continue;
            ++dates;
            // The invoices' date boxes are too narrow for four digits; the
            // others keep them.
            const bool narrow = qstrcmp(name, "CetakTagFull") == 0 || qstrcmp(name, "CetakTagFullSimple") == 0;
            EXPECT_EQ(item.text, narrow ? QStringLiteral("15/03/24") : QStringLiteral("15/03/2024"))
                << name << " " << item.control.toStdString();
        }
    }
    Clock::clearFixed();
    EXPECT_GE(dates, 5) << "every invoice date box";
}

TEST(GuestCardLayouts, CardLinesLandAtTheTopMarginPlusTheRowPitch)
{
    // The card print sets MA, mb, JH, UH and s1..s9 by name; rows before the
    // start line are blank.
    Report r(layouts::DataReport1());
    const int MA = 1450;
    r.setTopMargin(MA);
    r.setBottomMargin(300);
    r.setFontName(QStringLiteral("Calibri"));
    r.setFontSize(9);
    const int lefts[9] = {10, 500, 1500, 3000, 3600, 6000, 7100, 8100, 8400};
    // The lefts are relative to the section, without the page margin; the check at the end of this
    // test adds the left margin of 200.
    for (int i = 0; i < 9; ++i)
        r.control(QStringLiteral("Section1"), CardColumns[i]).box.left = lefts[i];
    ReportRows rows;
    for (int k = 1; k < 5; ++k)
        rows.push_back(blankRow());
    rows.push_back(cardRow(QStringLiteral("5"), QStringLiteral("15/03/2024"), QStringLiteral("B0001"),
                           QStringLiteral("RM"), QStringLiteral("Room charge"), money(15000000000),
                           money(15000000000), qlonglong(7), QStringLiteral("10:00:00")));
    // Both amounts end in a half, to test rounding in a format without decimals: -2500005000 is
    // -250,000.5 and prints as -250,001, away from zero, and 12499995000 is 1,249,999.5 and prints
    // as 1,250,000.
    rows.push_back(cardRow(QStringLiteral("6"), QStringLiteral("15/03/2024"), QStringLiteral("B0002"),
                           QStringLiteral("CS"), QStringLiteral("Cash"), money(-2500005000),
                           money(12499995000), QStringLiteral("A1"), QStringLiteral("11:30:00")));
    r.setRows(rows);
    const ReportPages pages = r.paginate(A4Twips);

    ASSERT_EQ(pages.pageCount, 1);
    const auto numbers = pages.itemsOf(QStringLiteral("tNo"));
    ASSERT_EQ(numbers.size(), 6u);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(numbers[std::size_t(k - 1)].box.top, MA + (k - 1) * 240) << "card line " << k;
    // A blank row still yields an item with empty text for each column, so the index of an item
    // stays equal to its row number less one.
    for (int k = 0; k < 4; ++k)
        for (const QString &column : CardColumns)
            EXPECT_EQ(pages.itemsOf(column)[std::size_t(k)].text, QString()) << "blank line " << k + 1;

    // Lines are counted from 1 here. The text is returned by value, so it outlives the list that
    // itemsOf makes for the call.
    const auto text = [&](const char *column, int line) {
        return pages.itemsOf(QString::fromLatin1(column))[std::size_t(line - 1)].text;
    };
    EXPECT_EQ(text("tTotal", 5), QStringLiteral("1,500,000"));
    EXPECT_EQ(text("tTotal", 6), QStringLiteral("-250,001"));
    EXPECT_EQ(text("tSaldo", 6), QStringLiteral("1,250,000"));
    EXPECT_EQ(text("tKasir", 5), QStringLiteral("7")); // an id of digits is read as its number
    EXPECT_EQ(text("tKasir", 6), QStringLiteral("A1"));
    EXPECT_EQ(text("tJam", 6), QStringLiteral("11:30:00"));

    // The widths stored in the layout, in the order of CardColumns. Setting the left edge moves a
    // box and must not stretch it.
    const auto widths = std::vector<int>{360, 900, 1290, 1260, 2016, 1296, 1296, 360, 720};
    for (int i = 0; i < 9; ++i) {
        const PlacedItem item = pages.itemsOf(CardColumns[i])[4];
        EXPECT_EQ(item.box.left, 200 + lefts[i]) << CardColumns[i].toStdString();
        EXPECT_EQ(item.box.width, widths[std::size_t(i)]) << "a moved column keeps its width";
        EXPECT_EQ(item.font, (ReportFont{QStringLiteral("Calibri"), 9}));
    }
}

// The closing block has no fixed place on the card: it starts where the last row ends. Both forms
// are tried, without and with the signature controls, which stay hidden until setVisible shows
// them.
TEST(GuestCardLayouts, ClosingBlockFollowsTheLastLine)
{
    const struct {
        bool signature;
        int verticalLines;
    } cases[] = {{false, 3}, {true, 4}};
    for (const auto &c : cases) {
        Report r(layouts::DataReport11());
        r.setTopMargin(1000);
        ReportRows rows(11, blankRow()); // a closing print from card line 12
        r.setRows(rows);
        r.setCaption(QStringLiteral("Label37"), QStringLiteral("12:00:00"));
        r.setCaption(QStringLiteral("Label35"), QStringLiteral("Tester"));
        r.setCaption(QStringLiteral("Label31"), QStringLiteral("Terima kasih"));
        if (c.signature) {
            r.setCaption(QStringLiteral("Label3"), QStringLiteral("Budi"));
            // Label2, Label3 and Line3 belong together and are shown as a set. Setting the caption
            // of Label3 alone would not bring it onto the paper.
            for (const char *name : {"Label2", "Label3", "Line3"})
                r.setVisible(QString::fromLatin1(name), true);
        }
        const ReportPages pages = r.paginate(A4Twips);
        // With these numbers the block starts at 1000 + 45 + 2640 = 3685, and Label37, which sits
        // 144 below its top, at 3829.
        const int footerTop = 1000 + 45 + 11 * 240; // page header, then eleven lines
        const auto footer = bandsOf(pages, QStringLiteral("Section5"));
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(footer[0].top, footerTop);
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37"))[0].box.top, footerTop + 144);
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label37"))[0].text, QStringLiteral("12:00:00"));

        // A vertical rule is a line item whose box has no width. Taking off the left margin of 200
        // gives its place within the layout, and sorting makes the comparison independent of the
        // order in which the rules were placed.
        std::vector<int> verticals;
        for (const PlacedItem &item : pages.items)
            if (item.kind == ReportControlKind::Line && item.box.width == 0)
                verticals.push_back(item.box.left - 200);
        std::sort(verticals.begin(), verticals.end());
        EXPECT_EQ(verticals.size(), std::size_t(c.verticalLines));
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label3")).size(), c.signature ? 1u : 0u);
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Label2")).size(), c.signature ? 1u : 0u);
        if (!c.signature) {
            EXPECT_EQ(verticals, (std::vector<int>{0, 2448, 9936}));
        }
    }
}

TEST(InvoiceLayouts, SimpleInvoiceHidesTheStayNumberAndPrintsTheHeadingWhole)
{
    Report r(layouts::CetakTagFullSimple());
    // Label29 is given a caption and still must not print, as the check on hidden labels below
    // shows: filling a control does not make it visible.
    r.setCaption(QStringLiteral("Label29"), QStringLiteral(": G001"));
    r.setRows({{{QStringLiteral("no"), QStringLiteral("1")}, {QStringLiteral("dept"), QStringLiteral("RM")},
                {QStringLiteral("keterangan"), QStringLiteral("Room")}, {QStringLiteral("nobill"), QStringLiteral("2")},
                {QStringLiteral("total"), money(30000000000)}}});
    // The column heading reads to its last word, as on the detailed invoice.
    const PlacedItem heading = r.paginate(A4Twips).itemsOf(QStringLiteral("Label31"))[0];
    // First at the layout's stored font size, then again after the size is raised, on the same
    // report.
    EXPECT_EQ(heading.text, heading.fullText);
    EXPECT_TRUE(heading.text.startsWith(QStringLiteral("No ")));
    EXPECT_TRUE(heading.text.endsWith(QStringLiteral(" Time")));
    // At 12 points the heading would not fit its box. It has to come out smaller than asked for
    // but complete, while the amount column stays at its stored Arial 9.75.
    r.setFontSize(12); // the five columns keep their own font
    const ReportPages pages = r.paginate(A4Twips);
    const PlacedItem large = pages.itemsOf(QStringLiteral("Label31"))[0];
    EXPECT_EQ(large.text, large.fullText); // set smaller, not cut
    EXPECT_LT(large.font.size, 12);
    for (const char *never : {"Label25", "Label29", "Label16"})
        EXPECT_TRUE(pages.itemsOf(QString::fromLatin1(never)).empty()) << never;
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label17")).size(), 1u);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label38")).size(), 1u);
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tTotal"))[0].text, QStringLiteral("3,000,000"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("tTotal"))[0].font, (ReportFont{QStringLiteral("Arial"), 9.75}));
}

// Like the simple invoice above, these two must shrink a heading that is too wide rather than cut
// its last word. The last word differs by layout, so either Time or Jam is accepted.
TEST(InvoiceLayouts, TheOtherBillsPrintTheirHeadingWholeInALargeBillFont)
{
    for (const ReportLayout &l : {layouts::CetakTagFull(), layouts::CetakDetailTagihan1()}) {
        Report r(l);
        r.setFontSize(12);
        const PlacedItem heading = r.paginate(A4Twips).itemsOf(QStringLiteral("Label31"))[0];
        EXPECT_EQ(heading.text, heading.fullText) << l.name().toStdString();
        EXPECT_TRUE(heading.text.endsWith(QStringLiteral(" Time")) || heading.text.endsWith(QStringLiteral(" Jam")))
            << l.name().toStdString();
    }
}

// The column heading, as the header settings word it, stands over the
// card's columns: each of its nine words starts within half a blank of its
// column's left (or a blank after the word before, where that one is wider
// than its column), at the columns a new database has and at columns moved
// by the settings, at the least and the largest bill font size. A heading
// of other words prints as worded.
TEST(InvoiceLayouts, TheColumnHeadingLinesUpWithItsColumns)
{
    // Shifts the remark column and those after it left by 288 twips, a fifth of an inch, and
    // leaves the first four in place. The gap before the remark becomes narrower, which tries the
    // case where a word may not reach its column exactly.
    std::array<int, 9> moved = setup::DefaultBillColumnStops;
    for (std::size_t i = 4; i < moved.size(); ++i)
        moved[i] -= 288;
    for (const auto &columns : {setup::DefaultBillColumnStops, moved}) {
        for (const int size : {setup::LeastBillFontSize, 8, setup::LargestBillFontSize}) {
            SCOPED_TRACE(std::to_string(size) + " pt, remark at " + std::to_string(columns[4]));
            Report r(layouts::CetakTagFull());
            // The wording goes in before ApplyCardColumns runs, so the heading is already known
            // when the columns are applied; the differently worded heading at the end of this test
            // follows the same order.
            r.setCaption(QStringLiteral("Label31"), setup::DefaultHeading);
            // One row is enough, and needed: the helper takes each column's position from its
            // first printed item.
            r.setRows({cardRow(QStringLiteral("1"), QStringLiteral("15/03/2024"), QStringLiteral("BL0324WW0001"),
                               QStringLiteral("RSTD"), QStringLiteral("Room"), QVariant::fromValue(Money::fromWhole(1)),
                               QVariant::fromValue(Money::fromWhole(1)), 7, QStringLiteral("10:00:00"))});
            setup::BillPrintSettings print;
            print.columns = columns;
            print.fontSize = size;
            cashier::ApplyCardMargins(r, print);
            cashier::ApplyCardColumns(r, print);
            const ReportPages pages = r.paginate(A4Twips);
            const PlacedItem heading = pages.itemsOf(QStringLiteral("Label31")).at(0);
            ASSERT_EQ(heading.text, heading.fullText);
            // Written out by hand because No Bill is one heading with a blank inside it. The names
            // in the next list match these by index.
            const QStringList words = {QStringLiteral("No"),    QStringLiteral("Tanggal"),    QStringLiteral("No Bill"),
                                       QStringLiteral("Kode"),  QStringLiteral("Keterangan"), QStringLiteral("Jumlah"),
                                       QStringLiteral("Saldo"), QStringLiteral("User"),       QStringLiteral("Jam")};
            const char *columnNames[] = {"tNo",    "tTanggal", "tNobill", "tDept", "tKeterangan",
                                         "tTotal", "tSaldo",   "tKasir",  "tJam"};
            expectWordsOverColumns(pages, heading, words, columnNames);
        }
    }
    // The blanks at both ends and the wide gap must survive, which shows that a heading of other
    // words is neither trimmed nor spaced anew.
    Report other(layouts::CetakTagFull());
    other.setCaption(QStringLiteral("Label31"), QStringLiteral("  No   Tanggal  "));
    setup::BillPrintSettings print;
    cashier::ApplyCardColumns(other, print);
    EXPECT_EQ(other.paginate(A4Twips).itemsOf(QStringLiteral("Label31")).at(0).fullText, QStringLiteral("  No   Tanggal  "));
}

// The reprinted detail invoice's heading stands over its own columns,
// which were widened to hold a code of full length: each word starts
// within half a blank of its column's left.
TEST(InvoiceLayouts, TheDetailInvoiceHeadingLinesUpWithItsColumns)
{
    // This is the layout from records and not the one of the same name in cashier, which the short
    // name layouts stands for in these tests.
    Report r(records::layouts::CetakDetailTagihan());
    // The heading belongs to the page header, so it prints even when there are no rows.
    r.setRows({});
    const ReportPages pages = r.paginate(A4Twips);
    const PlacedItem heading = pages.itemsOf(QStringLiteral("Label47")).at(0);
    const double blank = textAdvance(QStringLiteral(" "), heading.font);
    // The expected lefts in twips, measured within the layout. The first heading word is not
    // listed.
    const std::pair<const char *, int> words[] = {{"Tanggal", 432}, {"No Bill", 1296}, {"Kode", 2660},
                                                  {"Keterangan", 3700}, {"Jumlah", 5776}, {"Saldo", 7056},
                                                  {"User", 8736}, {"Jam", 9216}};
    // Takes the left edge from the layout instead of the placed item, so the page margin stays out
    // of the sum and the result compares directly with the numbers above.
    const double left = r.layout().pageHeader().find(QStringLiteral("Label47"))->box.left;
    for (const auto &[word, column] : words) {
        const qsizetype at = heading.text.indexOf(QStringLiteral(" ") + QString::fromLatin1(word));
        ASSERT_GE(at, 0) << word;
        // The text up to and including the blank is measured, which gives the place where the word
        // itself starts.
        EXPECT_NEAR(left + textAdvance(heading.text.left(at + 1), heading.font), column, blank / 2 + 1) << word;
    }
}

// The simple invoice's heading, in its own words or as the header settings
// word it, stands over the invoice's five columns at the least, a middle
// and the largest bill font size: its number, code, remark and amount words
// within half a blank of their column's left (or a blank after the word
// before, where that one reaches past it), each word naming no column a
// blank after the one before. Where the heading would pass its box it is
// set smaller as a whole, still over its columns, on its row's baseline.
TEST(InvoiceLayouts, TheSimpleInvoiceHeadingLinesUpWithItsColumns)
{
    // Finds the baseline as the top of the box plus the font's ascent. Two headings of different
    // sizes can share a baseline though their tops differ, so the tops alone cannot be compared.
    // The added 0.5 rounds to the nearest whole size: 9.75 points become 195.
    auto baseline = [](const PlacedItem &item) {
        QFont font(fontFamily(item.font.family)); // as the print measures it: 20 twips a point
        font.setPixelSize(int(item.font.size * 20 + 0.5));
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::ForceOutline);
        return item.box.top + QFontMetricsF(font).ascent();
    };
    const QString own = layouts::CetakTagFullSimple().control(QStringLiteral("Label31")).caption;
    // A null entry marks a word without a column in this invoice, such as the date or the balance;
    // it is expected one blank after the word before.
    const char *const columns[] = {"tNo", nullptr, nullptr, "tDept", "tKeterangan", "tTotal", nullptr, nullptr, nullptr};
    int setSmaller = 0;
    for (const QString &wording : {own, setup::DefaultHeading}) {
        // Splitting at two or more blanks keeps No Bill together as one word. The trim comes
        // first, since leading blanks would otherwise produce an empty first entry and shift the
        // words against the column list.
        const QStringList words = wording.trimmed().split(QRegularExpression(QStringLiteral(" {2,}")));
        ASSERT_EQ(words.size(), 9);
        for (const int size : {setup::LeastBillFontSize, 8, setup::LargestBillFontSize}) {
            SCOPED_TRACE(words.at(1).toStdString() + " at " + std::to_string(size) + " pt");
            Report r(layouts::CetakTagFullSimple());
            r.setCaption(QStringLiteral("Label31"), wording);
            r.setRows({{{QStringLiteral("no"), QStringLiteral("1")}, {QStringLiteral("dept"), QStringLiteral("RM")},
                        {QStringLiteral("keterangan"), QStringLiteral("Room")}, {QStringLiteral("nobill"), QStringLiteral("2")},
                        {QStringLiteral("total"), money(30000000000)}}});
            r.setFontSize(size);
            // Comes after the caption, the rows and the font size, because where the words fall
            // depends on both the wording and the size of the type.
            records::alignSimpleInvoiceHeading(r);
            const ReportPages pages = r.paginate(A4Twips);
            const PlacedItem heading = pages.itemsOf(QStringLiteral("Label31")).at(0);
            ASSERT_EQ(heading.text, heading.fullText);
            // A size below the one asked for means that the heading was shrunk to fit its box.
            if (heading.font.size < size) {
                ++setSmaller;
                // On the baseline of a heading that fits at the full size.
                Report fitting(layouts::CetakTagFullSimple());
                // A heading of one short word fits at any of the tested sizes, so it shows where
                // the baseline lies when nothing is shrunk. The ASSERT on its size makes sure of
                // that before the two are compared.
                fitting.setCaption(QStringLiteral("Label31"), QStringLiteral("No"));
                fitting.setRows({});
                fitting.setFontSize(size);
                const PlacedItem full = fitting.paginate(A4Twips).itemsOf(QStringLiteral("Label31")).at(0);
                ASSERT_EQ(full.font.size, size);
                EXPECT_NEAR(baseline(heading), baseline(full), 1.0);
            }
            expectWordsOverColumns(pages, heading, words, columns);
        }
    }
    // Without this, the baseline check could be skipped at all sizes and the test would still
    // pass.
    EXPECT_GT(setSmaller, 0) << "the largest bill font sets the heading smaller";
}

// Sixty rows of 330 twips need 19800, more than the 16838 of an A4 sheet even without margins, so
// the report has to run onto a second page.
TEST(InvoiceLayouts, FolioDetailReportPagesAndItsClosingBlock)
{
    Report r(layouts::CetakDetailTagihan());
    ReportRows rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({{QStringLiteral("n1"), i}, {QStringLiteral("t1"), QStringLiteral("15/03/2024")},
                        {QStringLiteral("t2"), QStringLiteral("B%1").arg(i)}, {QStringLiteral("t3"), QStringLiteral("RM")},
                        {QStringLiteral("t4"), QStringLiteral("Room")}, {QStringLiteral("n2"), QVariant::fromValue(Money::fromWhole(100000))},
                        {QStringLiteral("n3"), QVariant::fromValue(Money::fromWhole(i * 100000))}, {QStringLiteral("t7"), QStringLiteral("07")},
                        {QStringLiteral("t8"), QStringLiteral("10:00:00")}});
    r.setRows(rows);
    const ReportPages pages = r.paginate(A4Twips);
    ASSERT_GE(pages.pageCount, 2);
    // The number of pages is not known until the rows have been placed, so these boxes can be
    // right only if they are filled in after that.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label20"))[0].text, QString::number(pages.pageCount));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label21"))[0].text, QString::number(pages.pageCount));
    // Items are numbered through all pages, so index 59 is the sixtieth row, whose running figure
    // is 60 * 100,000 = 6,000,000.
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Text7"))[59].text, QStringLiteral("6,000,000.00"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Line4")).size(), 1u); // the closing block's top rule prints alone
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Line5")).empty());
    EXPECT_TRUE(pages.itemsOf(QStringLiteral("Label46")).empty());
}

// Goes through the real PDF output, so it also covers what the placed items cannot show: that the
// text in the file can be read back as words.
TEST(InvoiceLayouts, DetailedInvoicePdfHoldsTheRowsInTheirFormats)
{
    // Fixes the print date, which the invoice shows as 15/03/24. It has to stay fixed until
    // writePdf has run, since the date is filled in during printing.
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
    Report r(layouts::CetakTagFull());
    r.setCaption(QStringLiteral("Label2"), QStringLiteral("Hotel Corvantis"));
    r.setCaption(QStringLiteral("Label12"), QStringLiteral(": F-0001"));
    r.setCaption(QStringLiteral("Label30"), QStringLiteral(": Budi Santoso"));
    // A caption is printed as it stands, with its closing point, while the amounts in the rows
    // pass through the column's format.
    r.setCaption(QStringLiteral("totpay"), QStringLiteral("1,000,000."));
    r.setCaption(QStringLiteral("Label35"), QStringLiteral("Tester"));
    // The raw amounts become 1,500,000.00, -1,000,000.00 and 500,000.50. The blank rows at both
    // ends check that null amounts do not disturb the rows between them.
    r.setRows({blankRow(),
               cardRow(QStringLiteral("1"), QStringLiteral("15/03/2024"), QStringLiteral("B0001"), QStringLiteral("RM"),
                       QStringLiteral("Room 101"), money(15000000000), money(15000000000), qlonglong(7),
                       QStringLiteral("10:00:00")),
               cardRow(QStringLiteral("2"), QStringLiteral("15/03/2024"), QStringLiteral("B0002"), QStringLiteral("CS"),
                       QStringLiteral("Cash payment"), money(-10000000000), money(5000005000), qlonglong(7),
                       QStringLiteral("10:05:00")),
               blankRow()});
    // The directory and the PDF in it are removed when the object goes out of scope, so the text
    // is read before the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    QString error;
    ASSERT_TRUE(r.writePdf(pdf, &error)) << error.toStdString();
    Clock::clearFixed();

    const QString text = pdfText(pdf);
    for (const char *expected : {"Hotel Corvantis", ": F-0001", ": Budi Santoso", "Invoice Number", "Tagihan (Invoice)",
                                 "1,500,000.00", "-1,000,000.00", "500,000.50", "Room 101", "Cash payment", "B0002",
                                 "10:05:00", "Payment Received :", "1,000,000.", "Cashier", "Tester", "15/03/24", "10:00:00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Looks for the amount without separators, which would mean that the value reached the paper
    // without its number format.
    EXPECT_FALSE(text.contains(QStringLiteral("1500000"))) << "an amount printed without its format";
}

// Gives the database fixture a suite name of its own for the layout tests that need db().
class FolioLayoutData : public testsupport::HotelTest {};

// Follows stored rows from the two work tables to the paper: tagihanCtk through printedLineRows
// into the card and the invoice, and temp_report through reportWorkRows into the detail report.
TEST_F(FolioLayoutData, WorkTableRowsBindToTheLayouts)
{
    // The first row is a blank card line as the table stores it, with empty texts and NULL
    // amounts. It must come through as an empty row that still takes up a line.
    execSql(db(), QStringLiteral("insert into tagihanCtk (no, tanggal, nobill, dept, keterangan, TOTAL, saldo, kasir, jam) "
                                 "values ('', '', '', '', '', NULL, NULL, '', ''), "
                                 "('2', '15/03/2024', 'B0001', 'RM', 'Room', 15000000000, 15000000000, '07', "
                                 "'10:00:00')"));
    execSql(db(), QStringLiteral("insert into temp_report (n1, T1, T2, T3, T4, n2, n3, T7, T8) "
                                 "values (10000, '15/03/2024', 'B0001', 'RM', 'Room', 15000000000, 15000000000, '07', "
                                 "'10:00:00')"));
    Report card(layouts::DataReport1());
    card.setRows(records::printedLineRows(db()));
    Report invoice(layouts::CetakTagFull());
    invoice.setRows(records::printedLineRows(db()));
    Report detail(layouts::CetakDetailTagihan());
    detail.setRows(core::reportWorkRows(db())); // its figures as the amounts they are
    // The work tables are refilled while a preview may still be open.
    execSql(db(), QStringLiteral("delete from tagihanCtk"));
    // Both tables are empty before the first paginate, so the checks below pass only if setRows
    // was given rows already read in full and not a query still tied to the table.
    execSql(db(), QStringLiteral("delete from temp_report"));

    const ReportPages cardPages = card.paginate(A4Twips);
    ASSERT_EQ(cardPages.itemsOf(QStringLiteral("tTotal")).size(), 2u);
    EXPECT_EQ(cardPages.itemsOf(QStringLiteral("tTotal"))[0].text, QString());
    EXPECT_EQ(cardPages.itemsOf(QStringLiteral("tTotal"))[1].text, QStringLiteral("1,500,000"));
    // The second row lies one row height below the stored top margin: 200 + 240 = 440.
    EXPECT_EQ(cardPages.itemsOf(QStringLiteral("tNo"))[1].box.top, 200 + 240);
    // The same stored amount prints without decimals on the card and with two on the invoice,
    // because the format belongs to the layout and not to the row.
    EXPECT_EQ(invoice.paginate(A4Twips).itemsOf(QStringLiteral("tSaldo"))[1].text, QStringLiteral("1,500,000.00"));
    const ReportPages detailPages = detail.paginate(A4Twips);
    EXPECT_EQ(detailPages.itemsOf(QStringLiteral("Text6"))[0].text, QStringLiteral("1"));
    EXPECT_EQ(detailPages.itemsOf(QStringLiteral("Text5"))[0].text, QStringLiteral("1,500,000.00"));
}
