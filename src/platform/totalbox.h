#pragma once

#include <QString>

class QLineEdit;

namespace platform {

// The widest text a total of money can take: the lowest amount Money holds,
// in the standard format ("-922,337,203,685,477.58"). A sum of many stays'
// balances goes far beyond the money ceiling, but never beyond this.
QString widestTotalText();

// The width the box needs to show the text whole from its start, with its
// frame, its margins and room for its cursor, in the box's own font.
int widthToShowWhole(const QLineEdit *box, const QString &text);

// Makes a box that shows a total of money at least as wide as
// widestTotalText() needs, whatever width the window gave it, and again
// whenever its font or style changes (a window's font is often set after its
// boxes are made). The box is marked: property "holdsTotal" is true.
void holdWidestTotal(QLineEdit *box);

} // namespace platform
