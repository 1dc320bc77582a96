#pragma once

#include "platform/report.h"
#include "platform/widgetsfwd.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace reports {

// The catalogue's list prints: `build` makes the report from the hotel
// database; once it returns, the hotel's name (Label2) and logo (into
// `imageControl`) are stamped on the report and it previews. The first
// failure, a logo switched on whose file does not load included, shows
// `failedText` and opens no preview. True when the preview opened.
bool previewHotelReport(QWidget *window, const QString &failedText,
                        const std::function<platform::Report(const QSqlDatabase &db)> &build,
                        const QString &imageControl = QStringLiteral("Image1"));

} // namespace reports
