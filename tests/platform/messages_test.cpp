/*
 * Exercises the message box calls against a scripted responder, which records what would be shown
 * and supplies the answers, so that no box waits for a user.
 */
#include "platform/messages.h"

#include "support/messages.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/printers.h"

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

TEST(Messages, BoxesAreRecordedWithTextTitleIconAndButtons)
{
    testsupport::ScriptedResponder r;
    platform::notice(QStringLiteral("Data Sudah disimpan"));
    platform::information(QStringLiteral("User dan Password harus diisi !"), QStringLiteral("Pesan"));
    // Answers are set before the question, since question returns its result directly.
    r.answerNo();
    EXPECT_FALSE(platform::question(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi")));
    r.answerYes();
    EXPECT_TRUE(platform::question(QStringLiteral("Lagi?"), QStringLiteral("Konfirmasi")));
    platform::beep();

    // Two notices and two questions make four; the beep is counted apart.
    ASSERT_EQ(r.shown.size(), 4u);
    EXPECT_EQ(r.shown[0].title, platform::programTitle()); // no title of its own
    EXPECT_EQ(r.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(r.shown[1].icon, MsgIcon::Information);
    EXPECT_EQ(r.shown[1].title, QStringLiteral("Pesan"));
    EXPECT_EQ(r.shown[2].icon, MsgIcon::Question);
    EXPECT_EQ(r.shown[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(r.beeps, 1);
}

// The expected failure is caught by the macro, so this test passes when the responder reports it.
TEST(Messages, AnUnansweredQuestionFailsTheTestInsteadOfBlocking)
{
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedResponder r;
            const bool yes = platform::question(QStringLiteral("Anda yakin ingin menghapus data ini?"),
                                                QStringLiteral("Konfirmasi"));
            EXPECT_FALSE(yes); // answered No so the test can go on
        },
        "message box left unanswered: \"Anda yakin ingin menghapus data ini?\"");
}

// The responder lives in the inner block, so its end, where the unused answer is reported, falls
// inside the macro's scope.
TEST(Messages, AnAnswerNobodyAskedForFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedResponder r;
            r.answerYes();
        },
        "were never asked for");
}

} // namespace
