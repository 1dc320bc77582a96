/*
 * Ends the process in a fixed order: the registered end steps, the one closing step, the hook,
 * then std::exit. The steps and the hook live in function-local statics. A hook may throw
 * ProgramEnded to unwind instead of exiting; if it returns, the exit still follows.
 */
#include "platform/endprogram.h"
#include "platform/programendsteps.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <cstdlib>
#include <string>
#include <utility>

namespace platform {

namespace {
EndProgramHook &hook()
{
    static EndProgramHook h;
    return h;
}
struct EndStep {
    QPointer<QObject> owner;
    std::function<void()> step;
};

QList<EndStep> &endSteps()
{
    static QList<EndStep> steps;
    return steps;
}

void runEndSteps()
{
    // Taken first, so a step that ends the program again runs nothing twice.
    const QList<EndStep> steps = std::exchange(endSteps(), {});
    for (const EndStep &s : steps) {
        if (!s.owner)
            continue;
        // One failing step must not keep the others from running, so its exception is dropped;
        // only ProgramEnded passes, as it stands for the program's end.
        try {
            s.step();
        } catch (const ProgramEnded &) {
            throw;
        } catch (...) {
        }
    }
}

std::function<void()> &closingStep()
{
    static std::function<void()> step;
    return step;
}

void runClosingStep()
{
    const std::function<void()> step = std::exchange(closingStep(), {});
    if (!step)
        return;
    try {
        step();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
    }
}

} // namespace

void setClosingStep(std::function<void()> step)
{
    closingStep() = std::move(step);
}

void atProgramEnd(QObject *owner, std::function<void()> step)
{
    QList<EndStep> &steps = endSteps();
    // Steps whose owner is gone are cleared out here, so the list does not grow with dead entries.
    steps.removeIf([](const EndStep &s) { return !s.owner; });
    steps.append({owner, std::move(step)});
}

ProgramEnded::ProgramEnded(int code)
    : std::runtime_error("program ended with code " + std::to_string(code)), m_code(code)
{
}

void endProgram(int code)
{
    runEndSteps();
    runClosingStep();
    if (hook())
        hook()(code);
    std::exit(code);
}

void setEndProgramHook(EndProgramHook h)
{
    hook() = std::move(h);
}

} // namespace platform
