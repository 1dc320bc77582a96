/*
 * Drives key presses, clicks and focus changes through a small window and checks the rules that
 * EntryKeys::of attaches to its fields: moving on with Enter, selecting the text on focus, and
 * accepting only digits and chosen signs. The rules chain on one object and may overlap on one
 * field, so some tests set two at once. The outcome is read from the focus widget, the field's
 * text and its selection, which is why the window has to be shown and active first.
 */
#include "platform/entrykeys.h"

#include <gtest/gtest.h>

#include "support/printers.h"
#include "support/windows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

using platform::CursorAt;
using platform::EntryKeys;

// A small entry window: three fields, a multi-line box and a button, in
// that tab order.
class Entry : public QWidget {
public:
    Entry()
    {
        auto *layout = new QVBoxLayout(this);
        // Going through the members' addresses lets the loop assign the pointers themselves. Qt's
        // default tab order follows the order in which the children are created, so creating the
        // fields in another order would change where Enter is expected to lead.
        for (QLineEdit **f : {&Text1, &Text2, &Text3}) {
            *f = new QLineEdit(this);
            layout->addWidget(*f);
        }
        Text1->setObjectName(QStringLiteral("Text1"));
        Text2->setObjectName(QStringLiteral("Text2"));
        Text3->setObjectName(QStringLiteral("Text3"));
        Text4 = new QTextEdit(this);
        layout->addWidget(Text4);
        Command1 = new QPushButton(QStringLiteral("Add"), this);
        layout->addWidget(Command1);
    }
    QLineEdit *Text1, *Text2, *Text3;
    QTextEdit *Text4;
    QPushButton *Command1;
};

// Each test gets a fresh window, so rules set by one test do not reach the next. The window is
// activated because QApplication::focusWidget() reports a widget only within the active window.
class EntryKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<Entry>();
        w->show();
        testsupport::activate(w.get());
    }
    std::unique_ptr<Entry> w;
};

TEST_F(EntryKeysTest, EnterMovesToTheNextFieldInTabOrderUpToAButton)
{
    EntryKeys::of(w.get()).enterMovesOn({w->Text1, w->Text2, w->Text3});
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Text2);
    QTest::keyClick(w->Text2, Qt::Key_Enter); // the keypad's Enter too
    EXPECT_EQ(QApplication::focusWidget(), w->Text3);

    // A hidden or disabled control is passed over; the last field moves on
    // to whatever comes next, here the button.
    w->Text4->hide();
    QTest::keyClick(w->Text3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Command1);
    w->Text2->setEnabled(false);
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Text3);
}

TEST_F(EntryKeysTest, EnterGoesNoFurtherInAFieldThatMovesOnButReachesOtherFields)
{
    EntryKeys::of(w.get()).enterMovesOn({w->Text1});
    QSignalSpy moved(w->Text1, &QLineEdit::returnPressed);
    QSignalSpy stays(w->Text2, &QLineEdit::returnPressed);
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Return);
    // returnPressed stays silent because the key is taken before the line edit handles it; a slot
    // on that signal would not run for such a field.
    EXPECT_EQ(moved.count(), 0);
    QTest::keyClick(w->Text2, Qt::Key_Return);
    EXPECT_EQ(stays.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->Text2);
}

TEST_F(EntryKeysTest, AFieldSelectsItsWholeTextOnFocusHoweverItGetsIt)
{
    EntryKeys::of(w.get()).selectOnFocus({w->Text1, w->Text2}).enterMovesOn({w->Text1});
    w->Text1->setText(QStringLiteral("first"));
    w->Text2->setText(QStringLiteral("second"));
    w->Text3->setText(QStringLiteral("third"));

    w->Command1->setFocus();
    // QLineEdit selects its text by itself for some focus reasons, such as Tab. This reason is not
    // one of them, so the selection seen here comes from the rule.
    w->Text1->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("first"));

    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Text2->selectedText(), QStringLiteral("second"));
    EXPECT_EQ(w->Text2->cursorPosition(), 6);

    // A click places the cursor; the selection follows once it is handled.
    w->Text3->setFocus();
    QTest::mouseClick(w->Text1, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->Text1);
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("first"));

    // A field without the rule keeps Qt's own behaviour for a plain setFocus.
    w->Text3->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(w->Text3->selectedText().isEmpty());

    // Typing replaces the selected text.
    w->Text2->setFocus();
    QTest::keyClicks(w->Text2, QStringLiteral("new"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("new"));
}

TEST_F(EntryKeysTest, SelectFromTheEndLeavesTheCursorAtTheStart)
{
    EntryKeys::of(w.get()).selectOnFocus({w->Text2}, CursorAt::Start);
    w->Text2->setText(QStringLiteral("1,500.00"));
    w->Text2->setFocus();
    EXPECT_EQ(w->Text2->selectedText(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->Text2->cursorPosition(), 0);
}

TEST_F(EntryKeysTest, SelectWholeTextHelper)
{
    w->Text4->setPlainText(QStringLiteral("line one\nline two"));
    platform::selectWholeText(w->Text4, CursorAt::End);
    // Qt gives a paragraph break as U+2029 in selected text, and it counts as one position: 8 + 1
    // + 8 = 17.
    EXPECT_EQ(w->Text4->textCursor().selectedText(), QStringLiteral("line one\u2029line two"));
    EXPECT_EQ(w->Text4->textCursor().position(), 17);
    platform::selectWholeText(w->Text4, CursorAt::Start);
    // The cursor sits at 0 with the anchor at 17, so the selection is still the whole text.
    EXPECT_EQ(w->Text4->textCursor().position(), 0);
    EXPECT_EQ(w->Text4->textCursor().selectedText().size(), 17);

    w->Text1->setText(QStringLiteral("abc"));
    platform::selectWholeText(w->Text1);
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(w->Text1->cursorPosition(), 3);
}

TEST_F(EntryKeysTest, KeyFiltersLetOnlyDigitsBackspaceAndTheGivenSigns)
{
    struct Case {
        const char *also;
        const char *typed;
        const char *kept;
    };
    // The filter judges each key by itself, not the number as a whole: with "-" allowed, -12a-3.4
    // loses the a and the point but keeps its second minus, giving -12-34.
    const Case cases[] = {
        {"", "12a-3.4 ", "1234"},
        {"-", "-12a-3.4", "-12-34"},
        {"-.", "-1,250.50x", "-1250.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit field(w.get());
        EntryKeys::of(w.get()).acceptDigits({&field}, QString::fromLatin1(c.also));
        // A child added to a window already shown stays hidden until it is shown itself, and a
        // hidden field takes no focus.
        field.show();
        field.setFocus();
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.kept));
        QTest::keyClick(&field, Qt::Key_Backspace);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.kept).chopped(1));
    }
}

TEST_F(EntryKeysTest, AFilteredFieldStillMovesOnWithEnterAndTakesNoPaste)
{
    EntryKeys::of(w.get()).acceptDigits({w->Text1}, QStringLiteral("-")).enterMovesOn({w->Text1});
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, QStringLiteral("12"));
    QTest::keySequence(w->Text1, QKeySequence::Paste);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("12"));
    // The cursor goes from after the 2 to before it, so Delete removes the 2 and leaves 1.
    QTest::keyClick(w->Text1, Qt::Key_Left); // keys that type nothing pass
    QTest::keyClick(w->Text1, Qt::Key_Delete);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Text2);
}

} // namespace
