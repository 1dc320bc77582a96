#pragma once

// Short builders for layout tables: one line per control.

#include "platform/reportlayout.h"

#include <QString>

#include <span>

namespace records::layouts::build {

using platform::LineStyle;
using platform::NumberFormat;
using platform::ReportControl;
using platform::ReportFont;
using platform::TextAlign;
using platform::TwipBox;

inline const QString S4 = QStringLiteral("Section4"); // report header
inline const QString S2 = QStringLiteral("Section2"); // page header
inline const QString S1 = QStringLiteral("Section1"); // detail
inline const QString S3 = QStringLiteral("Section3"); // page footer
inline const QString S5 = QStringLiteral("Section5"); // report footer

constexpr TextAlign Left = TextAlign::Left;
constexpr TextAlign Right = TextAlign::Right;
constexpr TextAlign Center = TextAlign::Center;
constexpr NumberFormat Plain = NumberFormat::None;
constexpr NumberFormat Whole = NumberFormat::Whole;             // "#,##0"
constexpr NumberFormat TwoDecimals = NumberFormat::TwoDecimals; // "#,##0.00"
constexpr LineStyle Dotted = LineStyle::Dotted;

enum Style { Regular, Bold, Italic, BoldItalic };

inline ReportFont arial(double size, Style style = Regular)
{
    return {QStringLiteral("Arial"), size, style == Bold || style == BoldItalic,
            style == Italic || style == BoldItalic};
}

// The hotel's name has no length of its own: a long one is set smaller to
// print whole in its box.
inline void shrinkHotelName(platform::ReportLayout &l, const char *control = "Label2")
{
    l.control(QString::fromLatin1(control)).canShrink = true;
}

// A label with a stored text.
inline ReportControl label(const char *name, TwipBox box, const char *caption, TextAlign align = Left,
                           std::optional<ReportFont> font = {})
{
    return platform::reportLabel(QString::fromUtf8(name), box, QString::fromUtf8(caption), align, std::move(font));
}

// A label that the prints fill: stored empty.
inline ReportControl filled(const char *name, TwipBox box, TextAlign align = Left,
                            std::optional<ReportFont> font = {})
{
    return platform::reportLabel(QString::fromUtf8(name), box, QString(), align, std::move(font));
}

inline ReportControl field(const char *name, TwipBox box, const char *fieldName, TextAlign align = Left,
                           NumberFormat format = Plain, std::optional<ReportFont> font = {})
{
    return platform::reportField(QString::fromUtf8(name), box, QString::fromUtf8(fieldName), align, format,
                                 std::move(font));
}

// A right-aligned sum of the column over the rows of its band.
inline ReportControl sum(const char *name, TwipBox box, const char *column, NumberFormat format = Whole)
{
    return platform::reportSum(QString::fromUtf8(name), box, QString::fromUtf8(column), Right, format);
}

inline ReportControl line(const char *name, TwipBox box, LineStyle style = LineStyle::Solid)
{
    return platform::reportLine(QString::fromUtf8(name), box, style);
}

inline ReportControl image(const char *name, TwipBox box)
{
    return platform::reportImage(QString::fromUtf8(name), box);
}

// Tables of controls, one row each: labels with their stored texts, and
// detail fields (top 0) with the field each shows.
struct LabelRow {
    const char *name;
    const char *caption;
    int left, top, width, height;
    TextAlign align;
};

struct FieldRow {
    const char *name;
    const char *field;
    int left, width;
    TextAlign align;
    int height = 240;
    int top = 0;
};

// A rule from (left, top) to (left + width, top + height).
struct RuleRow {
    const char *name;
    TwipBox box;
};

inline void addLabels(platform::ReportLayout &l, const QString &section, std::span<const LabelRow> rows)
{
    for (const LabelRow &r : rows)
        l.add(section, label(r.name, {r.left, r.top, r.width, r.height}, r.caption, r.align));
}

inline void addFields(platform::ReportLayout &l, const QString &section, std::span<const FieldRow> rows)
{
    for (const FieldRow &r : rows)
        l.add(section, field(r.name, {r.left, r.top, r.width, r.height}, r.field, r.align));
}

inline void addRules(platform::ReportLayout &l, const QString &section, std::span<const RuleRow> rows)
{
    for (const RuleRow &r : rows)
        l.add(section, line(r.name, r.box));
}

// The hotel's logo (Image1, at the page header's top) and its name and two
// address lines (Label2, Label18, Label34), filled at print time: the name
// bold in `nameSize` points in the given box, the address lines 300 twips
// high in 12 points, the first `firstStep` under the name and the second
// 288 under the first.
inline void addHotelHeader(platform::ReportLayout &l, int imageLeft, TwipBox name, TextAlign align,
                           double nameSize = 14.25, int firstStep = 288)
{
    l.add(S2, image("Image1", {imageLeft, 0, 3015, 1200}));
    l.add(S2, filled("Label2", name, align, arial(nameSize, Bold)));
    const int address = name.top + firstStep;
    // The address is set smaller where a long one needs it.
    l.add(S2, filled("Label18", {name.left, address, name.width, 300}, align, arial(12))).canShrink = true;
    l.add(S2, filled("Label34", {name.left, address + 288, name.width, 300}, align, arial(12)));
}

// The heights of the five sections, in print order.
struct SectionHeights {
    int reportHeader, pageHeader, detail, pageFooter, reportFooter;
};

inline void setHeights(platform::ReportLayout &l, SectionHeights h)
{
    l.setSectionHeight(S4, h.reportHeader);
    l.setSectionHeight(S2, h.pageHeader);
    l.setSectionHeight(S1, h.detail);
    l.setSectionHeight(S3, h.pageFooter);
    l.setSectionHeight(S5, h.reportFooter);
}

inline platform::ReportLayout layout(const char *name, const char *previewTitle, int width,
                                     platform::ReportMargins margins, ReportFont font)
{
    return platform::ReportLayout(QString::fromUtf8(name), QString::fromUtf8(previewTitle), width, margins,
                                  std::move(font));
}

} // namespace records::layouts::build
