#pragma once

// What a print placed for one control, read back from its laid-out pages.

#include "platform/report.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace testsupport {

// The control's texts in print order, as they show in their boxes (cut to fit).
inline QStringList texts(const platform::ReportPages &pages, const char *control)
{
    QStringList out;
    for (const platform::PlacedItem &i : pages.itemsOf(QString::fromLatin1(control)))
        out << i.text;
    return out;
}

inline QStringList texts(const platform::Report &report, const char *control)
{
    return texts(report.paginate(), control);
}

// The control's whole texts in print order, before any cut to its box.
inline QStringList fullTexts(const platform::ReportPages &pages, const char *control)
{
    QStringList out;
    for (const platform::PlacedItem &i : pages.itemsOf(QString::fromLatin1(control)))
        out << i.fullText;
    return out;
}

// The control's first whole text; "<none>" when the print left it out.
inline QString firstText(const platform::ReportPages &pages, const char *control)
{
    const QStringList all = fullTexts(pages, control);
    return all.isEmpty() ? QStringLiteral("<none>") : all.front();
}

// How far the word of the column heading (Label31) starts from the left
// of the column's first box on paper, in blanks of the heading's font;
// nullopt when either is not printed.
inline std::optional<double> headingWordFromColumn(const platform::ReportPages &pages, const QString &word,
                                                   const char *column)
{
    const std::vector<platform::PlacedItem> heading = pages.itemsOf(QStringLiteral("Label31"));
    const std::vector<platform::PlacedItem> boxes = pages.itemsOf(QString::fromLatin1(column));
    if (heading.empty() || boxes.empty())
        return std::nullopt;
    const qsizetype at = heading.front().text.indexOf(QLatin1Char(' ') + word);
    if (at < 0)
        return std::nullopt;
    const platform::ReportFont &font = heading.front().font;
    const double left = heading.front().box.left + platform::textAdvance(heading.front().text.left(at + 1), font);
    return (left - boxes.front().box.left) / platform::textAdvance(QStringLiteral(" "), font);
}

} // namespace testsupport
