#pragma once

// What a print placed for one control, read back from its laid-out pages.

#include "platform/report.h"

#include <QString>
#include <QStringList>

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

} // namespace testsupport
