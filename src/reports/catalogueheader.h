#pragma once

#include "platform/reportlayout.h"

#include <QString>

#include <span>

namespace reports {

// One column of a catalogue list: its heading (Head1, Head2 ... in
// Section2) and the field its detail box shows (Text1, Text2 ... in
// Section1), across the same left and width.
struct CatalogueColumn {
    const char *heading;
    const char *field;
    int left, width;
    platform::TextAlign headingAlign, fieldAlign;
    platform::NumberFormat format = platform::NumberFormat::None;
};

// A catalogue list layout (Arial 8.25, margins 600/600/1000/1000): the page
// header the catalogue lists share (logo, hotel and report name, print
// date, page line), the headings between two rules, one 285-twip detail line of
// fields, a closing rule in the report footer. The name of the report is
// also the preview's title.
platform::ReportLayout catalogueListLayout(const QString &layoutName, const QString &reportName, int width,
                                           std::span<const CatalogueColumn> columns);

} // namespace reports
