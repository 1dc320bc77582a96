#pragma once

#include <functional>
#include <stdexcept>

namespace platform {

// Thrown by the test hook in place of ending the process.
class ProgramEnded : public std::runtime_error {
public:
    explicit ProgramEnded(int code);
    int code() const { return m_code; }

private:
    int m_code;
};

// Ends the program at once: nothing is saved and no window is asked to close.
// A test installs a hook that throws ProgramEnded instead.
[[noreturn]] void endProgram(int code = 1);

using EndProgramHook = std::function<void(int)>;
void setEndProgramHook(EndProgramHook hook);

} // namespace platform
