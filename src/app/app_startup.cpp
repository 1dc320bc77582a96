#include "app/startup.h"

#include "core/connection.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

namespace app {

int run(QApplication &application)
{
    QLocale::setDefault(QLocale::c());
    application.setApplicationName(QStringLiteral("Corvantis Hotel"));
    platform::installFontSubstitutions();
    platform::registerPlatformWindows(platform::windows());
    core::OpenHotelDatabase();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvantis Hotel"));
    window.show();
    return application.exec();
}

} // namespace app
