// The program's end: the windows' steps first, then the one closing step
// (the files), each once.
#include "platform/endprogram.h"
#include "platform/programendsteps.h"

#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs the program's end twice under a hook that throws instead of exiting, which brings control
// back to the test. The steps share one list, so it shows their order and that the second run adds
// nothing.
TEST(ProgramEnd, TheClosingStepRunsAfterEveryWindowsStepAndOnlyOnce)
{
    platform::setEndProgramHook([](int code) { throw platform::ProgramEnded(code); });
    std::vector<std::string> order;
    QObject window;
    platform::setClosingStep([&order] { order.push_back("close the files"); });
    platform::atProgramEnd(&window, [&order] { order.push_back("window"); });
    // Its exception must stop neither the other window step nor the closing one.
    platform::atProgramEnd(&window, [] { throw std::runtime_error("a step that fails"); });

    EXPECT_THROW(platform::endProgram(0), platform::ProgramEnded);
    EXPECT_EQ(order, (std::vector<std::string>{"window", "close the files"}));

    EXPECT_THROW(platform::endProgram(0), platform::ProgramEnded);
    EXPECT_EQ(order.size(), 2u);
    platform::setEndProgramHook({});
}

} // namespace
