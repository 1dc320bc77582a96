#include "platform/endprogram.h"

#include <cstdlib>
#include <string>

namespace platform {

namespace {
EndProgramHook &hook()
{
    static EndProgramHook h;
    return h;
}
} // namespace

ProgramEnded::ProgramEnded(int code)
    : std::runtime_error("program ended with code " + std::to_string(code)), m_code(code)
{
}

void endProgram(int code)
{
    if (hook())
        hook()(code);
    std::exit(code);
}

void setEndProgramHook(EndProgramHook h)
{
    hook() = std::move(h);
}

} // namespace platform
