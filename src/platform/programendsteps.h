#pragma once

#include <functional>

class QObject;

namespace platform {

// A step endProgram runs before the program ends, while `owner` lives: a
// window undoing what must not outlive it. Steps run in the order added;
// one that throws is passed over.
void atProgramEnd(QObject *owner, std::function<void()> step);

// The step endProgram runs after every window's step: closing what those
// steps may still use (the database files and the threads that read them),
// so the process ends without waiting on them. One step; setting another
// replaces it. A step that throws is passed over.
void setClosingStep(std::function<void()> step);

} // namespace platform
