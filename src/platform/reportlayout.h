#pragma once

// Printed layouts as data: sections, named controls, fonts and formats.
// A layout says what goes where; report.h prints it with rows.
//
// Units are twips (1440 to the inch on paper). A control's box is measured
// from the top-left corner of its section; horizontally the section starts
// at the layout's left margin.

#include "platform/money.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

// A fault in addressing or building a layout: an unknown section or control
// name, a duplicate control name, a field the rows do not have. Names come
// from data as well as from code, so callers may catch it and report it.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message);
    QString message() const { return QString::fromStdString(what()); }
};

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 8.25; // points; fractional sizes are kept as given
    bool bold = false;
    bool italic = false;

    bool operator==(const ReportFont &) const = default;
};

struct TwipBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TwipBox &) const = default;
};

struct ReportMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const ReportMargins &) const = default;
};

enum class ReportControlKind {
    Label,    // fixed text, with page, page count, date and time tokens; a
              // date (%d) that does not fit the box takes a two-digit year
    Field,    // the value of one field of the current row
    Function, // the sum or count of a field over the band's rows
    Line,     // from (left, top) to (left + width, top + height)
    Image     // a picture fitted into its box
};
enum class TextAlign { Left, Right, Center };
enum class LineStyle { Solid, Dotted };
// None prints a value as it is; Whole is "#,##0"; TwoDecimals is "#,##0.00".
// ShortDate prints a date as stored in the short date form ("15/03/2024"),
// any other value as it is (storedDateText): rows carry the stored value and
// only the bands placed format it, so a long report's rows cost their read.
enum class NumberFormat { None, Whole, TwoDecimals, ShortDate };
enum class Aggregate { Sum, Count };

struct ReportControl {
    QString name;
    ReportControlKind kind = ReportControlKind::Label;
    TwipBox box;
    bool visible = true;
    TextAlign align = TextAlign::Left;
    std::optional<ReportFont> font; // none: the layout's font, whatever it is at print time

    QString caption;                          // Label
    // Label: the text wraps at the box's width and the box grows downwards
    // to hold it, its section with it (never shrinks below the design).
    bool canGrow = false;
    // Label, Field, Function: a text too wide to sit in its box with a blank
    // of its own type to spare is set smaller, a quarter point at a time,
    // down to three fifths of its size, so that it prints whole and apart
    // from the box beside it however close that stands; a text that fits no
    // such size on one line wraps at word breaks when its lines sit in the
    // box's height at one of those sizes, and is otherwise set at the
    // smallest on the lines the box holds there, as far as they take it,
    // ending with GoesOnMark (report.h). A figure is never cut.
    bool canShrink = false;
    // canShrink: the least size in points it is set at, where that is more
    // than three fifths of its own (a size a reader still reads).
    double leastSize = 0;
    QString field;                            // Field, Function (Count: empty counts rows)
    NumberFormat format = NumberFormat::None; // Field, Function
    Aggregate aggregate = Aggregate::Sum;     // Function
    LineStyle lineStyle = LineStyle::Solid;   // Line
    QImage picture;                           // Image
    QString pictureFile;                      // Image: where the picture came from

    ReportControl &hide()
    {
        visible = false;
        return *this;
    }
};

// Control builders for layout definitions.
ReportControl reportLabel(const QString &name, TwipBox box, const QString &caption,
                          TextAlign align = TextAlign::Left, std::optional<ReportFont> font = {});
ReportControl reportField(const QString &name, TwipBox box, const QString &field,
                          TextAlign align = TextAlign::Left, NumberFormat format = NumberFormat::None,
                          std::optional<ReportFont> font = {});
ReportControl reportSum(const QString &name, TwipBox box, const QString &field,
                        TextAlign align = TextAlign::Right, NumberFormat format = NumberFormat::None,
                        std::optional<ReportFont> font = {});
// Counts the rows whose field is not empty; an empty field counts every row.
ReportControl reportCount(const QString &name, TwipBox box, const QString &field = QString(),
                          TextAlign align = TextAlign::Right, std::optional<ReportFont> font = {});
ReportControl reportLine(const QString &name, TwipBox box, LineStyle style = LineStyle::Solid);
ReportControl reportImage(const QString &name, TwipBox box);

enum class SectionRole { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct ReportSection {
    QString name;
    SectionRole role = SectionRole::Detail;
    int height = 0; // a height of 0 takes no room and prints nothing
    bool visible = true;
    std::vector<ReportControl> controls;

    ReportControl *find(const QString &controlName);
    const ReportControl *find(const QString &controlName) const;
};

// A group band pair: the header prints before the first row of each run of
// rows with the same value of `field`, the footer after its last row. Sums
// and counts in either band cover the rows of that run.
struct ReportGroup {
    QString field;
    ReportSection header;
    ReportSection footer;
};

// A banded layout. The five standard sections always exist, named
// `Section4` (report header), `Section2` (page header), `Section1` (detail),
// `Section3` (page footer) and `Section5` (report footer), each with height 0
// until set. Control and section names are unique within the layout and
// are found without regard to case.
//
// A layout is a value: copying it gives an independent instance, which is
// how each print gets a fresh one.
class ReportLayout {
public:
    ReportLayout(const QString &name, const QString &previewTitle, int width, ReportMargins margins,
                 ReportFont font);

    QString name() const { return m_name; }
    QString previewTitle() const { return m_previewTitle; }
    int width() const { return m_width; } // printable width, from the left margin
    void setWidth(int width) { m_width = width; }

    const ReportMargins &margins() const { return m_margins; }
    void setMargins(ReportMargins margins) { m_margins = margins; }
    const ReportFont &font() const { return m_font; }
    void setFont(const ReportFont &font) { m_font = font; }

    ReportSection &reportHeader() { return m_sections[0]; }
    ReportSection &pageHeader() { return m_sections[1]; }
    ReportSection &detail() { return m_sections[2]; }
    ReportSection &pageFooter() { return m_sections[3]; }
    ReportSection &reportFooter() { return m_sections[4]; }
    const ReportSection &reportHeader() const { return m_sections[0]; }
    const ReportSection &pageHeader() const { return m_sections[1]; }
    const ReportSection &detail() const { return m_sections[2]; }
    const ReportSection &pageFooter() const { return m_sections[3]; }
    const ReportSection &reportFooter() const { return m_sections[4]; }

    // Sets a standard section's height by name ("Section1" ...).
    void setSectionHeight(const QString &sectionName, int height);

    // Adds a group level inside the ones added before (the first is the
    // outermost). Its band names must be new to the layout.
    ReportGroup &addGroup(const QString &field, const QString &headerName, int headerHeight,
                          const QString &footerName, int footerHeight);
    const std::vector<ReportGroup> &groups() const { return m_groups; }

    // Every section in print order: report header, page header, group
    // headers (outer first), detail, group footers (inner first), page
    // footer, report footer.
    std::vector<ReportSection *> sections();
    std::vector<const ReportSection *> sections() const;

    // The fields the rows must have: those of the groups and of every field
    // and sum control, shown or hidden; each once, in layout order.
    QStringList boundFields() const;

    // By name, or by 1-based position in print order (1 is the report
    // header, 2 the page header, 5 the report footer of a layout without
    // groups). Throw ReportError when there is no such section.
    ReportSection &section(const QString &sectionName);
    const ReportSection &section(const QString &sectionName) const;
    ReportSection &section(int ordinal);
    const ReportSection &section(int ordinal) const;

    // Adds a control to the named section; throws ReportError when the name
    // is empty or already used in the layout, or the section is unknown.
    // References into a section stay valid until the next add.
    ReportControl &add(const QString &sectionName, ReportControl control);

    // Throw ReportError naming the layout and the control when it is not
    // there (or, with a section, not in that section).
    ReportControl &control(const QString &controlName);
    const ReportControl &control(const QString &controlName) const;
    ReportControl &control(const QString &sectionName, const QString &controlName);
    ReportControl *findControl(const QString &controlName);
    const ReportControl *findControl(const QString &controlName) const;

private:
    ReportSection *findSection(const QString &sectionName);

    QString m_name;
    QString m_previewTitle;
    int m_width = 0;
    ReportMargins m_margins;
    ReportFont m_font;
    ReportSection m_sections[5];
    std::vector<ReportGroup> m_groups;
};

// A numeric value (money, a whole number, a finite fraction) as exact
// decimal text ("-1234.5"); nothing for any other value. Text is no number
// here, whatever it reads: figures travel as values.
std::optional<QString> reportNumberText(const QVariant &value);

// A row value as an amount for a sum: money as it is, a whole number as
// so many units, a finite fraction to the ten-thousandth. None for text
// (rows carry their figures as values; text is never read back as one),
// for any other value, and for a number beyond the range of an amount.
std::optional<Money> reportAmount(const QVariant &value);

// A bound value as it prints: empty for a null or empty value; a value that
// reads as a number through the format, rounded half away from zero, with
// ',' grouping and '.' decimals; any other value as its text, unchanged.
// ShortDate: the value as storedDateText gives it. A date value (QDate)
// prints in the short date form whatever the format.
QString formatReportValue(const QVariant &value, NumberFormat format);

} // namespace platform
