#pragma once

// Helpers of the window tests: reaching registered windows, activating them,
// clicking grid rows and reading a grid the way the user sees it.

#include "platform/endprogram.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "support/gridcells.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>

namespace testsupport {

// Shows the registered window (loading it first) and returns it as W.
template <class W>
W *open(const QString &name)
{
    platform::windows().show(name);
    return platform::windows().find<W>(name);
}
template <class W>
W *open()
{
    return open<W>(W::Name);
}

// The open window as W, or null.
template <class W>
W *find(const QString &name)
{
    return platform::windows().find<W>(name);
}
template <class W>
W *find()
{
    return find<W>(W::Name);
}

// Makes the window the active one, as a user's click would.
inline void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Lets the event loop paint what the windows show and then run what waits
// for that paint (a list's count, started once its first screen is shown).
inline void paintAndAfter()
{
    for (int i = 0; i < 3; ++i)
        QTest::qWait(1);
}

inline QPoint cellCentre(const platform::Grid *grid, int row, int column = 1)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}
inline void clickRow(platform::Grid *grid, int row, int column = 1)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, column));
}
inline void doubleClickRow(platform::Grid *grid, int row, int column = 1)
{
    clickRow(grid, row, column);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, column));
}

// The texts of one column, top to bottom.
inline QStringList column(const platform::Grid *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->text(r, c);
    return out;
}
inline QStringList headings(const platform::Grid *grid)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << testsupport::heading(grid, c);
    return out;
}

// Widths in twips as the grid shows them (0 for a hidden column), each
// rounded to the screen's pixels; a column may be wider where its heading
// or a shown cell needs more than the given width.
inline void expectWidths(const platform::Grid *grid, const QList<int> &twips)
{
    for (int c = 0; c < twips.size(); ++c) {
        if (twips.at(c) == 0)
            EXPECT_TRUE(grid->isColumnHidden(c)) << "column " << c;
        else
            EXPECT_GE(grid->columnWidth(c), platform::twipsToPixels(twips.at(c))) << "column " << c;
    }
}

// Closes a window and lets it go. Closing the login window ends the
// program; the window goes all the same.
inline void closeWindow(const QString &name)
{
    try {
        platform::windows().close(name);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const platform::ProgramEnded &) {
    }
}

} // namespace testsupport
