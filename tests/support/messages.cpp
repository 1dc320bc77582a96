/*
 * While an instance lives it is the platform's message responder, so respond() logs each box for
 * last() and texts(); instances must end in reverse order, as each puts back the responder it
 * found.
 */
#include "support/messages.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace testsupport {

ScriptedResponder::ScriptedResponder() : m_previous(platform::messageResponder())
{
    platform::setMessageResponder(this);
}

ScriptedResponder::~ScriptedResponder()
{
    platform::setMessageResponder(m_previous);
    if (!answers.empty())
        ADD_FAILURE() << answers.size() << " queued message-box answer(s) were never asked for";
}

platform::MsgAnswer ScriptedResponder::respond(const platform::MessageRequest &request)
{
    shown.push_back(request);
    // Runs before the queue is read, so the hook can still queue this box's answer.
    if (whileShown)
        whileShown(request);
    // With Yes queued, an Ok box leaves it for the next question.
    if (request.buttons == platform::MsgButtons::Ok)
        return platform::MsgAnswer::Ok;
    if (answers.empty()) {
        ADD_FAILURE() << "message box left unanswered: \"" << request.text.toStdString() << "\" (title \""
                      << request.title.toStdString() << "\")";
        return request.buttons == platform::MsgButtons::OkCancel ? platform::MsgAnswer::Cancel
                                                                 : platform::MsgAnswer::No;
    }
    const platform::MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

// The reference points into the log and holds only until the next box or clear().
const platform::MessageRequest &ScriptedResponder::last() const
{
    static const platform::MessageRequest none;
    return shown.empty() ? none : shown.back();
}

QStringList ScriptedResponder::texts() const
{
    QStringList out;
    for (const auto &m : shown)
        out << m.text;
    return out;
}

// Queued answers stay, so the destructor still counts them.
void ScriptedResponder::clear()
{
    shown.clear();
    beeps = 0;
}

} // namespace testsupport
