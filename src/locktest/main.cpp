/*
 * Starts the one-window program: the C locale and font substitutions are set before the window is
 * built, and load() fills it before it shows.
 */
#include "locktest/idd102.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    app.setApplicationName(QStringLiteral("Brindlock"));
    platform::setProgramTitle(QStringLiteral("Brindlock"));
    platform::installFontSubstitutions();
    locktest::IDD102 window;
    window.load();
    window.show();
    return app.exec();
}
