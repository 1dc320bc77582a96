/*
 * Checks three small widget helpers: an event hook that runs an action and stops the event, a
 * read-only display field, and a length limit for memo fields. The tests send real mouse and key
 * events and then look at counters, properties and texts.
 */
#include "platform/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(OnEventTest, RunsOnItsEventOnlyAndStopsIt)
{
    QLabel label;
    int doubleClicks = 0;
    platform::onEvent(&label, QEvent::MouseButtonDblClick, [&doubleClicks] { ++doubleClicks; });
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 0);
    // A double click also sends presses and releases, but the double-click event itself comes
    // once, so the count is 1.
    QTest::mouseDClick(&label, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 1);

    // The release never reaches the button, so it never reports a click.
    QPushButton button;
    int actions = 0;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Qt reports a click when the button handles the release, and the hook stops exactly that
    // event.
    platform::onEvent(&button, QEvent::MouseButtonRelease, [&actions] { ++actions; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(clicks, 0);
}

TEST(OnEventTest, WatcherGoesWithItsWidget)
{
    auto label = std::make_unique<QLabel>();
    platform::onEvent(label.get(), QEvent::MouseButtonRelease, [] {});
    ASSERT_EQ(label->children().size(), 1);
    // A QPointer turns null when its object is destroyed, which proves that the watcher, a child
    // of the label, went with it.
    QPointer<QObject> watcher = label->children().constFirst();
    label.reset();
    EXPECT_TRUE(watcher.isNull());
}

TEST(ShownFieldTest, ShowsWithoutTakingTheFocus)
{
    QWidget parent;
    QLineEdit *box = platform::shownField(&parent, "Text4", QStringLiteral("0"));
    EXPECT_EQ(box->objectName(), QStringLiteral("Text4"));
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    // Without a text the field shows a dash.
    EXPECT_EQ(platform::shownField(&parent, "Text5")->text(), QStringLiteral("-"));
}

// A bounded memo takes no more than its bound, typed at its end or in its
// middle, or pasted; a value stored longer shows whole and takes nothing
// more.
TEST(BoundMemoTest, TakesItsBoundAndShowsALongerStoredValueWhole)
{
    QPlainTextEdit memo;
    platform::boundMemo(&memo, 10);
    // Fourteen keys are sent and the first ten stay.
    QTest::keyClicks(&memo, QStringLiteral("ABCDEFGHIJKLMN"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ABCDEFGHIJ"));

    // textCursor() returns a copy, so a moved position counts only after setTextCursor().
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(3);
    memo.setTextCursor(cursor);
    // The memo is full, so nothing goes in and no character is pushed off the end.
    memo.insertPlainText(QStringLiteral("xyz"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ABCDEFGHIJ"));
    memo.setPlainText(QStringLiteral("ABCDEFG"));
    cursor = memo.textCursor();
    cursor.setPosition(3);
    memo.setTextCursor(cursor);
    // Seven characters leave room for three, so xyz goes in at position 3 and w is dropped; the
    // tail DEFG stays.
    memo.insertPlainText(QStringLiteral("xyzw"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ABCxyzDEFG"));

    const QString stored = QStringLiteral("JL. JENDERAL GATOT SUBROTO");
    // The stored text has 26 characters against a bound of 10. It has to stay whole, since a cut
    // here could be saved back over the longer value.
    platform::showStored(&memo, stored, 10);
    EXPECT_EQ(memo.toPlainText(), stored);
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("X"));
    EXPECT_EQ(memo.toPlainText(), stored);
}

} // namespace
