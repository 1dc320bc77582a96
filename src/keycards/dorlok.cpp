/*
 * Drives a hand-operated console window for a card encoder reached over a socket. Command2,
 * Command4, Command5 and Command6 end in command(), which checks a radio button, empties the reply
 * box and passes the text to sendCommand. Answers and link changes arrive later through the
 * overrides connected(), closed(), failed() and replied(). The checked radio button is the link
 * between the two halves: replied() looks at Option2 to decide whether a good reply is to be
 * parsed as a card. Which buttons are enabled follows the state of the connection, starting from
 * what load() sets.
 */
#include "keycards/dorlok.h"

#include "keycards/headings.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <utility>

namespace keycards {

const QString DorLok::Name = QStringLiteral("DorLok");

namespace {

const QString NotConnected = QStringLiteral("not connected");
const QString Demo = QStringLiteral("Demo");

} // namespace

// The members are plain pointers that nothing here deletes: the controls belong to the window or
// to a group box inside it, and Qt destroys them with their parent. The controls have to exist
// before the layouts and connections that name them.
DorLok::DorLok(QWidget *parent) : XeederSocketWindow(Name, QStringLiteral("Door Lock : "), parent)
{
    Label1 = heading(this, "Label1", QStringLiteral("Door Lock"), 18);

    Text1 = platform::field(this, "Text1", QStringLiteral("127.0.0.1"));
    Text2 = platform::field(this, "Text2", QStringLiteral("8000"));
    Text3 = platform::field(this, "Text3", QStringLiteral("00000I|R101,102,103,104|T04|D201003261702|O201003291800"));
    Text4 = platform::named(new QPlainTextEdit(this), "Text4");
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The console's boxes start out holding their own names.
    Text5 = platform::field(this, "Text5", QStringLiteral("Text5"));
    Text5->setAccessibleName(QStringLiteral("Command")); // the command to issue the card, uncaptioned

    Frame1 = platform::named(new QGroupBox(QStringLiteral("Data"), this), "Frame1");
    int number = 6;
    // The list holds the addresses of the members, so each pass creates a box and stores it in its
    // member. The order must follow the numbers, since the object name comes from the counter: the
    // first pass makes Text6, the last Text15.
    for (QLineEdit **box : {&Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text13, &Text14, &Text15}) {
        const QByteArray name = "Text" + QByteArray::number(number++);
        *box = platform::field(Frame1, name.constData(), QString::fromLatin1(name));
    }
    {
        // Two columns of five, so that the window, which takes the size its
        // controls need, fits a small screen's height with its buttons.
        auto *columns = new QHBoxLayout(Frame1);
        auto *card = new QGridLayout;
        auto *stay = new QGridLayout;
        columns->addLayout(card);
        columns->addLayout(stay);
        addRows(card, Frame1,
                {{"Status", Text6}, {"Nomor Kartu", Text7}, {"Room No", Text8}, {"Card Kind", Text9},
                 {"Card Type", Text10}});
        addRows(stay, Frame1,
                {{"C/I Date", Text11}, {"C/I Time", Text12}, {"C/O Date", Text13}, {"C/O Time", Text14},
                 {"Name", Text15}});
    }

    Command1 = platform::button(this, "Command1", QStringLiteral("Connection"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Disconnection"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Send"));
    Command4 = platform::button(this, "Command4", QStringLiteral("Read"));
    Command5 = platform::button(this, "Command5", QStringLiteral("Write"));
    Command6 = platform::button(this, "Command6", QStringLiteral("Erase"));
    // Read waits until Command1_Click turns it on. Write and Erase are not switched anywhere in
    // this class, so their clicks reach command() in any state of the connection.
    Command4->setEnabled(false);

    // The three radio buttons share this parent, which makes Qt treat them as one exclusive group.
    // command() relies on that: checking one option unchecks the one before.
    auto *modes = new QGroupBox(this);
    Option1 = platform::named(new QRadioButton(QStringLiteral("Send"), modes), "Option1");
    Option2 = platform::named(new QRadioButton(QStringLiteral("Read"), modes), "Option2");
    Option3 = platform::named(new QRadioButton(QStringLiteral("Clear"), modes), "Option3");
    // With Send checked from the start, a successful reply is not parsed as a card until Read has
    // been chosen.
    Option1->setChecked(true);
    {
        auto *h = new QHBoxLayout(modes);
        for (QRadioButton *o : {Option1, Option2, Option3})
            h->addWidget(o);
    }

    auto *address = new QHBoxLayout;
    address->addWidget(new QLabel(QStringLiteral("IP Address"), this));
    address->addWidget(Text1);
    address->addWidget(new QLabel(QStringLiteral(" Port :"), this));
    address->addWidget(Text2);
    address->addWidget(Command1);
    address->addWidget(Command3);

    // Both rows stand between the frame's start and end marks; the boxes
    // are read by what they hold.
    Text3->setAccessibleName(QStringLiteral("Raw Command"));
    Text4->setAccessibleName(QStringLiteral("Reply Received"));
    auto *raw = new QHBoxLayout;
    raw->addWidget(new QLabel(QStringLiteral("STX"), this));
    raw->addWidget(Text3, 1);
    raw->addWidget(new QLabel(QStringLiteral("ETX"), this));
    raw->addWidget(Command2);

    auto *received = new QHBoxLayout;
    received->addWidget(new QLabel(QStringLiteral("STX"), this));
    received->addWidget(Text4, 1);
    received->addWidget(new QLabel(QStringLiteral("ETX"), this));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command4, Command5, Command6})
        buttons->addWidget(b);
    buttons->addWidget(modes);

    // Passing the window here installs this as its layout. The row layouts above are created
    // without a parent and get their owner when they are added below.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(address);
    layout->addLayout(raw);
    layout->addWidget(new QLabel(QStringLiteral("Received string"), this));
    layout->addLayout(received);
    layout->addWidget(Text5);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // Ties the window to the size its layout asks for, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &DorLok::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &DorLok::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &DorLok::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &DorLok::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &DorLok::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &DorLok::Command6_Click);
}

void DorLok::load()
{
    // Disconnection and Send stay off until connected() turns them on, which leaves Connection as
    // the way in.
    Command3->setEnabled(false);
    Command2->setEnabled(false);
    setWindowTitle(NotConnected);
}

void DorLok::ClearCardFields()
{
    // Text6 is left out on purpose: replied() writes the status there just before it calls this,
    // and clearing it would wipe that message.
    for (QLineEdit *b : {Text7, Text8, Text9, Text10, Text11, Text12, Text13, Text14, Text15})
        b->clear();
}

void DorLok::Command1_Click()
{
    // When connectTo returns false the buttons stay as they are, so the address or port can be
    // corrected and tried again.
    if (!connectTo(Text1->text(), Text2->text(), Demo))
        return;
    Command1->setEnabled(false);
    Command4->setEnabled(true);
}

void DorLok::Command3_Click()
{
    // Puts the buttons and title back to their starting state before the socket and then the
    // window are closed. The sample command in Text3 is set only in the constructor, so load()
    // does not bring it back after this.
    Command3->setEnabled(false);
    Command1->setEnabled(true);
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Text4->clear();
    Text3->clear();
    setWindowTitle(NotConnected);
    closeSocket();
    close();
}

void DorLok::command(QRadioButton *option, const QString &text)
{
    // The option must be set before sending, because replied() reads it when the answer comes;
    // otherwise the answer could be handled under the previous command's mode. Emptying the box
    // first means that any text seen there afterwards came in after this command.
    option->setChecked(true);
    Text4->clear();
    sendCommand(text);
}

void DorLok::Command2_Click()
{
    Command2->setEnabled(false);
    command(Option1, Text3->text());
}

void DorLok::Command4_Click()
{
    command(Option2, xeeder::ReadCommand);
}

void DorLok::Command5_Click()
{
    // The values go in the order room, type, check-in, check-out, name. Date and time are joined
    // without a separator: "20100326" and "1702" become "201003261702", the same twelve digits
    // that replied() splits again. Text5 is then read back for sending, so what the box shows is
    // what goes out.
    Text5->setText(xeeder::issueCommand({Text8->text(), Text10->text(), Text11->text() + Text12->text(),
                                         Text13->text() + Text14->text(), Text15->text()}));
    Command2->setEnabled(false);
    command(Option1, Text5->text());
}

void DorLok::Command6_Click()
{
    command(Option3, xeeder::EraseCommand);
}

void DorLok::connected()
{
    setWindowTitle(QStringLiteral("Demo : connected ."));
    Command1->setEnabled(false);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

void DorLok::closed()
{
    setWindowTitle(QStringLiteral("Demo : disconnected ."));
}

void DorLok::failed()
{
    // Undoes the disabling done by Command1_Click, so that another attempt can be made.
    Command1->setEnabled(true);
}

void DorLok::replied(const QString &reply)
{
    // The raw text is shown before its status is looked at, so it can be read whatever the
    // outcome.
    Text4->setPlainText(reply);
    // setPlainText leaves the cursor at the start; moving it scrolls a long reply to its last
    // line.
    Text4->moveCursor(QTextCursor::End);
    // The two refusals clear the card boxes, so that fields of an earlier card do not stand beside
    // the failure message.
    switch (xeeder::replyStatus(reply)) {
    case xeeder::ReplyStatus::NoCard:
        Text6->setText(QStringLiteral("Tak ada Kartu"));
        ClearCardFields();
        return;
    case xeeder::ReplyStatus::WrongRoom:
        Text6->setText(QStringLiteral("Nomor Kamar Salah"));
        ClearCardFields();
        return;
    case xeeder::ReplyStatus::Success:
        break;
    }
    Text6->setText(QStringLiteral("OK "));
    // After a successful Write or Erase the boxes keep their content, so the values typed for one
    // card can be used again for the next.
    if (Option2->isChecked()) {
        const xeeder::CardRead card = xeeder::parseCard(reply);
        setIfGiven(Text7, card.card);
        setIfGiven(Text8, card.room);
        setIfGiven(Text9, card.kind);
        setIfGiven(Text10, card.type);
        // A missing check-in leaves both boxes untouched. "201003261702" is split into "20100326"
        // and "1702"; a text of eight characters or fewer gives an empty time.
        if (card.checkIn) {
            Text11->setText(card.checkIn->left(8));
            Text12->setText(card.checkIn->mid(8, 4));
        }
        if (card.checkOut) {
            Text13->setText(card.checkOut->left(8));
            Text14->setText(card.checkOut->mid(8, 4));
        }
        setIfGiven(Text15, card.name);
    }
    Command2->setEnabled(true);
}

} // namespace keycards
