#pragma once

#include <functional>

class QObject;

namespace platform {

// A step endProgram runs before the program ends, while `owner` lives: a
// window undoing what must not outlive it. Steps run in the order added;
// one that throws is passed over.
void atProgramEnd(QObject *owner, std::function<void()> step);

} // namespace platform
