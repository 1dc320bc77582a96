#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace platform {

// Sizes and positions of windows and printed layouts are given in twips.
// On screen a pixel is 15 twips; on paper an inch is 1440 twips.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPoint = 20;

// Screen conversions, rounded to the nearest pixel (twip).
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QSize twipsSize(int width, int height);
QRect twipsRect(int left, int top, int width, int height);

// Places or sizes a widget by twips (left, top relative to its parent);
// defined in controls.cpp, beside the widgets.
void setGeometryTwips(QWidget *widget, int left, int top, int width, int height);
void resizeTwips(QWidget *widget, int width, int height);

// The installed family that stands in for a family the layouts name:
// Arial and MS Sans Serif -> Liberation Sans (metric-compatible with
// Arial), Calibri -> Carlito, the Song face 宋体 (SimSun) -> AR PL UMing CN.
// Names are matched without regard to case; any other name is returned as
// given.
QString fontFamily(const QString &given);

// A font by the layouts' name and point size (8.25, 11.25, 15.75 ...).
QFont layoutFont(const QString &given, double pointSize, bool bold = false, bool italic = false);

// Makes Qt itself resolve the three names above to their stand-ins, so a
// font set by its given name anywhere (a style sheet, a .ui file) renders
// with the same metrics. Safe to call more than once.
void installFontSubstitutions();

} // namespace platform
