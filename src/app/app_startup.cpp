#include "app/startup.h"

#include "app/windows.h"

#include "core/connection.h"
#include "core/corewindows.h"
#include "platform/buttonkeys.h"
#include "platform/programendsteps.h"
#include "platform/programicon.h"
#include "platform/reportspool.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QLocale>

namespace app {

int run(QApplication &application)
{
    QLocale::setDefault(QLocale::c());
    application.setApplicationName(QStringLiteral("Corvantis Hotel"));
    // The login window closes before the main window shows; only the end
    // of the program (logout, Cancel, the main window's close) stops the run.
    application.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    platform::installButtonEnterKey();
    platform::installProgramIcon();
    platform::WindowRegistry &registry = platform::windows();
    registerProgramWindows(registry);
    // Every way out closes the files first: a check of the accounting file
    // still running is interrupted, not waited for by the exit's destructors.
    platform::setClosingStep(core::closeDatabases);
    // A program killed with a report open left that report's scratch files
    // in the temp folder (a year's are tens of megabytes): those of a
    // program no longer running go now; another desk's running program on
    // this machine keeps its own.
    platform::removeLeftScratchFiles();
    core::startProgram();
    const int code = application.exec();
    core::closeDatabases();
    return code;
}

} // namespace app
