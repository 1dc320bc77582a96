#pragma once

class QApplication;

namespace app {

// Starts the program on its first window and runs the event loop.
int run(QApplication &application);

} // namespace app
