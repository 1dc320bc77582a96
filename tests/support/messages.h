#pragma once

#include "platform/messages.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

// Stands in for the person at the screen: records every message box and
// answers questions from a queue. A box that asks for an answer when none is
// queued fails the test (and is answered No / Cancel so the test ends).
class ScriptedResponder : public platform::MessageResponder {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;

    platform::MsgAnswer respond(const platform::MessageRequest &request) override;
    void beep() override { ++beeps; }

    // Queues answers for the next questions, in order.
    void answer(platform::MsgAnswer a) { answers.push_back(a); }
    void answerYes() { answer(platform::MsgAnswer::Yes); }
    void answerNo() { answer(platform::MsgAnswer::No); }

    const platform::MessageRequest &last() const;
    QStringList texts() const;
    void clear();
    // Stops reporting answers left unused at the end of the test.
    void forgetUnusedAnswers() { answers.clear(); }

    // Runs while each box is on screen, before it is answered: what another
    // workstation does while the user reads the box.
    std::function<void(const platform::MessageRequest &)> whileShown;

    std::vector<platform::MessageRequest> shown;
    std::deque<platform::MsgAnswer> answers;
    int beeps = 0;

private:
    platform::MessageResponder *m_previous;
};

} // namespace testsupport
