// The main of every test program: the program's application object on the offscreen platform,
// then GoogleTest.
#include "platform/buttonkeys.h"
#include "platform/failure.h"
#include "platform/passwords.h"
#include "platform/programicon.h"
#include "platform/steppedreader.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include <chrono>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    QLocale::setDefault(QLocale::c());
    platform::installFontSubstitutions();
    platform::installButtonEnterKey();
    platform::setPasswordCost(platform::PasswordCost::Fast);
    // Tests count a reading's steps by its rows, however busy the machine
    // running them; the time that also ends a step has a test of its own.
    platform::SteppedReader::setStepTime(std::chrono::hours(1));
    platform::installProgramIcon();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
