#pragma once

// Windows of their own (a working window over the main window, a print
// preview over the window that opened it): how they stay in front of their
// owner and where they go on the screen.

#include <QWidget>

namespace platform {

// The flags that keep a window of its own in front of the window that owns
// it on every desktop: a plain window becomes a dialog-type window (the
// type a desktop keeps above its owner, and the only kind for which X11
// window managers learn the owner at all), and keeps its title bar,
// minimise, maximise and close buttons. A window whose type already stays
// in front (a dialog, a tool window, a popup) keeps its flags, and so does
// the choice of buttons a window made itself.
Qt::WindowFlags inFrontOfOwner(Qt::WindowFlags flags);

// Keeps a window of its own that no window owns (a preview that outlives
// the window that opened it) in front of the main window all the same.
// Nothing happens before there is a main window.
void inFrontOfMainWindow(QWidget *window);

// Sizes a window of its own to fit the work area with its frame (scrolling
// its controls where they need more room) and moves it to the area's
// middle. Once the desktop has put its frame around the window, the frame
// is measured and the window moved or made smaller to keep it inside the
// area, a frame larger than the usual title bar and borders included.
void placeInWorkArea(QWidget *window);

// Measures the frame the desktop puts around a window about to be shown,
// once it is there, and keeps the framed window inside the area (smaller
// where it must be). Only the first framing after the call counts: where
// the clerk moves the window afterwards is the clerk's choice.
void keepInsideOnceFramed(QWidget *window);

} // namespace platform
