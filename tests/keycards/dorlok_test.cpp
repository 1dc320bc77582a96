/*
 * Drives the DorLok window against a fake card service and checks what goes over the wire and what
 * the window shows. Each test opens the window through the window registry, and those that need
 * the service connect first. A test queues the service's reply before clicking a command button,
 * then waits for the window to change, because replies arrive through the event loop. The card
 * boxes and the count of log rows then show what the reply did.
 */
#include "keycards/dorlok.h"

#include "keycards/xeederwindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using keycards::DorLok;

namespace {

class DorLokTest : public testsupport::XeederTest {
protected:
    DorLok *open()
    {
        platform::windows().show(DorLok::Name);
        return platform::windows().find<DorLok>(DorLok::Name);
    }

    void connectToService(DorLok *w)
    {
        // The window opens with port 8000 in this box, so the port the service listens on must be
        // typed in before Command1 is clicked.
        w->Text2->setText(service->portText());
        click(w->Command1);
        // Both ends are awaited: the window can report the connection before the service has
        // accepted it.
        ASSERT_TRUE(eventually([&] { return w->windowTitle() == QStringLiteral("Demo : connected .") && service->hasClient(); }));
    }

    // The order matters to the tests: check-in and check-out each take two boxes, date then time,
    // ahead of the name in Text15.
    QStringList cardBoxes(DorLok *w)
    {
        QStringList texts;
        for (QLineEdit *b : {w->Text7, w->Text8, w->Text9, w->Text10, w->Text11, w->Text12, w->Text13, w->Text14,
                             w->Text15})
            texts << b->text();
        return texts;
    }

    int logRows() { return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")).toInt(); }
};

} // namespace

TEST_F(DorLokTest, OpensNotConnectedWithTheSampleCommand)
{
    DorLok *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("not connected"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("00000I|R101,102,103,104|T04|D201003261702|O201003291800"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("8000"));
    EXPECT_EQ(w->Text15->text(), QStringLiteral("Text15"));
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Option1->isChecked());

    click(w->Command6);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("No connection!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Demo"));
    // The option moves to the chosen command even though nothing could be sent.
    EXPECT_TRUE(w->Option3->isChecked());

    messages.clear();
    // Not a whole number, so the connect fails within the click and no wait is needed.
    w->Text2->setText(QStringLiteral("80a"));
    click(w->Command1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("connect failed!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Demo"));
    EXPECT_TRUE(w->Command1->isEnabled());
}

TEST_F(DorLokTest, SendPutsTheRawTextOnTheWireAndANoCardReplyLeavesSendDisabled)
{
    DorLok *w = open();
    connectToService(w);
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());

    service->answerFramed(QStringLiteral("000001"));
    click(w->Command2);
    EXPECT_FALSE(w->Command2->isEnabled());
    ASSERT_TRUE(eventually([&] { return w->Text6->text() == QStringLiteral("Tak ada Kartu"); }));
    ASSERT_EQ(service->frames.size(), 1);
    // The sample command has 55 characters; the frame adds one byte at each end.
    EXPECT_EQ(service->frames.first().size(), 57);
    EXPECT_EQ(service->commands.first(), w->Text3->text());
    EXPECT_EQ(w->Text4->toPlainText(), QChar(2) + QStringLiteral("000001") + QChar(3));
    // A failure reply empties all nine boxes, including the opening text of Text15.
    EXPECT_EQ(cardBoxes(w), QStringList(9, QString()));
    EXPECT_FALSE(w->Command2->isEnabled());

    service->answerFramed(QStringLiteral("000008"));
    click(w->Command6);
    ASSERT_TRUE(eventually([&] { return w->Text6->text() == QStringLiteral("Nomor Kamar Salah"); }));
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_EQ(logRows(), 0);
}

TEST_F(DorLokTest, ReadThenWriteReissuesTheCardThatWasRead)
{
    DorLok *w = open();
    connectToService(w);
    service->answerFramed(QStringLiteral("000000|M123|R101,102|V1|T05|D201003261702|O201003291800|NADI|"));
    click(w->Command4);
    ASSERT_TRUE(eventually([&] { return w->Text6->text() == QStringLiteral("OK "); }));
    // Each field loses its leading letter, and D201003261702 is split into 20100326 and 1702.
    EXPECT_EQ(cardBoxes(w), QStringList({"123", "101,102", "1", "05", "20100326", "1702", "20100329", "1800", "ADI"}));

    // A write's reply shows "OK " but is not taken apart.
    service->answerFramed(QStringLiteral("000000|M999|R777|"));
    click(w->Command5);
    EXPECT_EQ(w->Text5->text(), QStringLiteral("00000I|R101,102|T05|D201003261702|O201003291800|NADI"));
    EXPECT_FALSE(w->Command2->isEnabled());
    // Text6 already reads "OK " from the card read, so only Command2 coming back on shows that the
    // write was answered.
    ASSERT_TRUE(eventually([&] { return w->Command2->isEnabled(); }));
    EXPECT_EQ(service->commands, QStringList({"00000E", w->Text5->text()}));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("101,102"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("OK "));
    EXPECT_EQ(logRows(), 0);
}

TEST_F(DorLokTest, DisconnectionClosesTheWindowAndTheConnection)
{
    DorLok *w = open();
    connectToService(w);
    service->closeConnection();
    ASSERT_TRUE(eventually([&] { return w->windowTitle() == QStringLiteral("Demo : disconnected ."); }));
    click(w->Command5);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("No connection!")});
    click(w->Command3);
    // Deferred deletion waits for the event loop, so it is flushed before the registry is asked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(platform::windows().isOpen(DorLok::Name));
}
