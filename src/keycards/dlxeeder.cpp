#include "keycards/dlxeeder.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/dlxeeder.h"
#include "keycards/dorlok.h"
#include "keycards/xeedersettings.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <utility>

namespace keycards {

const QString DLXeeder::Name = QStringLiteral("DLXeeder");

namespace {

const QString Disconnect = QStringLiteral("Disconnect");
const QString ConnectKanDahulu = QStringLiteral(" Connect kan dahulu... ");
const QString BacaKartuDahulu = QStringLiteral(" Pastikan Anda Baca kartunya dahulu... ");
const QString DataKartuSalah = QStringLiteral(" Data kartu belum lengkap / salah ... ");
const QString NoConnection = QStringLiteral("No connection!");
const QString ConnectFailed = QStringLiteral("connect failed!");
const QString Demo = QStringLiteral("Demo");

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit *box(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named(new QLineEdit(text, parent), name);
    b->setReadOnly(true);
    return b;
}

// The port as the socket takes it: a whole number from 1 to 65535.
std::optional<quint16> portNumber(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

} // namespace

DLXeeder::DLXeeder(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Door Lock Xeeder"));

    Label1 = named(new QLabel(QStringLiteral("Door Lock Xeeder"), this), "Label1");
    QFont heading = Label1->font();
    heading.setPointSizeF(18);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);

    Text1 = box(this, "Text1", Disconnect);
    Text2 = box(this, "Text2", QStringLiteral("-"));
    Text3 = box(this, "Text3", QStringLiteral("-"));
    Text4 = box(this, "Text4", QStringLiteral("D"));
    Text5 = box(this, "Text5", QStringLiteral("04"));
    Text6 = box(this, "Text6", QStringLiteral("-"));
    Text7 = box(this, "Text7", QStringLiteral("-"));
    Text8 = box(this, "Text8", QStringLiteral("-"));
    Text9 = box(this, "Text9", QStringLiteral("-"));
    Text10 = box(this, "Text10", QStringLiteral("127.0.0.1"));
    Text11 = box(this, "Text11", QStringLiteral("8000"));
    Text12 = box(this, "Text12", QStringLiteral("-"));

    Command4 = named(new QPushButton(QStringLiteral("Tulis Ke Kartu"), this), "Command4");
    Command3 = named(new QPushButton(QStringLiteral(" Baca Kartu"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Day Use"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Hapus"), this), "Command2");
    Command5 = named(new QPushButton(QStringLiteral("Keluar"), this), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("Connect"), this), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("Disconnect"), this), "Command7");
    Command4->setEnabled(false);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command7->setEnabled(false);

    Option1 = named(new QRadioButton(this), "Option1");
    Option2 = named(new QRadioButton(this), "Option2");
    Option3 = named(new QRadioButton(this), "Option3");
    Option1->setChecked(true);

    Winsock1 = named(new QTcpSocket(this), "Winsock1");

    auto *fields = new QGridLayout;
    const auto row = [&](int r, const QString &caption, QLineEdit *b) {
        if (!caption.isNull())
            fields->addWidget(new QLabel(caption, this), r, 0);
        fields->addWidget(b, r, 1);
    };
    row(0, QStringLiteral("Status"), Text1);
    row(1, QStringLiteral("Nomor Kartu"), Text2);
    row(2, QStringLiteral("Room No"), Text3);
    row(3, QStringLiteral("Card Kind"), Text4);
    row(4, QStringLiteral("Card Type"), Text5);
    row(5, QStringLiteral("C/I Date"), Text6);
    row(6, QStringLiteral("C/O "), Text7);
    row(7, QStringLiteral("Name"), Text8);
    row(8, QString(), Text9);
    row(9, QStringLiteral("IP Address"), Text10);
    row(10, QStringLiteral("Port"), Text11);
    row(11, QString(), Text12);

    auto *options = new QHBoxLayout;
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addWidget(o);
    options->addStretch();

    auto *cardButtons = new QHBoxLayout;
    for (QPushButton *b : {Command4, Command3, Command1, Command2, Command5})
        cardButtons->addWidget(b);
    auto *connectionButtons = new QHBoxLayout;
    connectionButtons->addWidget(Command6);
    connectionButtons->addWidget(Command7);
    connectionButtons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addLayout(connectionButtons);
    layout->addLayout(cardButtons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command4, &QPushButton::clicked, this, &DLXeeder::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &DLXeeder::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &DLXeeder::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DLXeeder::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);
    connect(Command6, &QPushButton::clicked, this, &DLXeeder::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &DLXeeder::Command7_Click);
    connect(Winsock1, &QTcpSocket::connected, this, &DLXeeder::Winsock1_Connect);
    connect(Winsock1, &QTcpSocket::disconnected, this, [this] {
        if (!m_closingOurselves)
            Winsock1_Close();
    });
    connect(Winsock1, &QTcpSocket::errorOccurred, this, &DLXeeder::Winsock1_Error);
    connect(Winsock1, &QTcpSocket::readyRead, this, &DLXeeder::Winsock1_DataArrival);

    onHandoff<handoffs::DLXeederSetup>([this](const handoffs::DLXeederSetup &setup) {
        const auto fill = [](QLineEdit *b, const std::optional<QString> &value) {
            if (value)
                b->setText(*value);
        };
        fill(Text3, setup.Text3);
        fill(Text6, setup.Text6);
        fill(Text7, setup.Text7);
        fill(Text8, setup.Text8);
        if (setup.enableCommand4)
            Command4->setEnabled(true);
        if (setup.enableCommand2)
            Command2->setEnabled(true);
    });
}

DLXeeder::~DLXeeder()
{
    // Unloading closes the connection; nothing of it reaches the window now.
    Winsock1->disconnect(this);
    Winsock1->abort();
}

void DLXeeder::load()
{
    try {
        const XeederService service = readXeederService(core::hotelDb());
        if (service.port)
            Text11->setText(*service.port);
        if (service.address)
            Text10->setText(*service.address);
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e, QString(), QString());
    }
}

void DLXeeder::ClearCardFields()
{
    for (QLineEdit *b : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        b->clear();
}

void DLXeeder::ShowTestConsole()
{
    platform::windows().show(DorLok::Name);
}

bool DLXeeder::connectionGuard()
{
    if (Text1->text() != Disconnect)
        return true;
    platform::notice(ConnectKanDahulu, QString(), this);
    return false;
}

bool DLXeeder::cardGuard()
{
    if (Text2->text().size() >= 2)
        return true;
    platform::notice(BacaKartuDahulu, QString(), this);
    return false;
}

bool DLXeeder::send(const QString &command, std::optional<core::ActivityEntry> logOnSuccess)
{
    m_pendingLog.reset();
    m_reader.reset();
    if (!m_connected || Winsock1->state() != QAbstractSocket::ConnectedState) {
        platform::notice(NoConnection, Demo, this);
        return false;
    }
    m_pendingLog = std::move(logOnSuccess);
    Winsock1->write(xeeder::frame(command));
    return true;
}

void DLXeeder::issueCard(const QString &checkOut, core::activity::KeyAction action)
{
    Option1->setChecked(true);
    const xeeder::CardData card{Text3->text(), Text5->text(), Text6->text(), checkOut,
                                xeeder::safeName(Text8->text())};
    if (!xeeder::isCompleteCard(card)) {
        platform::notice(DataKartuSalah, QString(), this);
        return;
    }
    Text12->setText(xeeder::issueCommand(card));
    // The remark shows the boxes as they are now; for a day use the
    // check-out box, not the day-use time.
    send(Text12->text(),
         core::activity::keyCard(action, Text2->text(), Text3->text(), Text6->text(), Text7->text()));
}

void DLXeeder::Command4_Click()
{
    if (!connectionGuard())
        return;
    issueCard(Text7->text(), core::activity::KeyAction::Write);
}

void DLXeeder::Command3_Click()
{
    if (!connectionGuard())
        return;
    Option2->setChecked(true);
    Text9->clear();
    send(xeeder::ReadCommand, std::nullopt);
    Command4->setEnabled(false);
}

void DLXeeder::Command2_Click()
{
    if (!connectionGuard() || !cardGuard())
        return;
    const QString card = Text2->text();
    Option3->setChecked(true);
    Command2->setEnabled(false);
    send(xeeder::EraseCommand, core::activity::keyCardErased(card));
    ClearCardFields();
    platform::notice(QStringLiteral(" Proses Hapus..., Tunggu bunyi Beep..."), QString(), this);
}

void DLXeeder::Command1_Click()
{
    std::optional<QString> dayUse;
    try {
        dayUse = readDayUseTime(core::hotelDb());
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e, QString(), QString());
        return;
    }
    if (!connectionGuard() || !cardGuard())
        return;
    // Without the setting the check-out is incomplete and the card refused.
    issueCard(Text7->text().left(8) + dayUse.value_or(QString()), core::activity::KeyAction::DayUse);
}

void DLXeeder::Command6_Click()
{
    const std::optional<quint16> port = portNumber(Text11->text());
    if (!port) {
        closeSocket();
        platform::notice(ConnectFailed, QStringLiteral("Xeeder"), this);
        return;
    }
    m_closingOurselves = false;
    m_reader.reset();
    Winsock1->connectToHost(Text10->text(), *port);
    Command7->setEnabled(true);
    Command6->setEnabled(false);
    Text1->setText(QStringLiteral("Connect"));
}

void DLXeeder::Command7_Click()
{
    closeSocket();
    close();
}

void DLXeeder::closeSocket()
{
    m_closingOurselves = true;
    Winsock1->abort();
    m_connected = false;
    m_pendingLog.reset();
    m_reader.reset();
}

void DLXeeder::Winsock1_Connect()
{
    Text1->setText(QStringLiteral("Connect..."));
    m_connected = true;
}

void DLXeeder::Winsock1_Close()
{
    Text1->setText(QStringLiteral(" Disconnect..."));
    m_connected = false;
    m_pendingLog.reset();
    m_reader.reset();
}

void DLXeeder::Winsock1_Error(QAbstractSocket::SocketError error)
{
    if (m_closingOurselves)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError) {
        Winsock1_Close();
        return;
    }
    closeSocket();
    platform::notice(ConnectFailed, Demo, this);
    Command6->setEnabled(true);
}

void DLXeeder::Winsock1_DataArrival()
{
    const QByteArray arrival = Winsock1->readAll();
    if (const std::optional<QString> reply = m_reader.take(arrival)) {
        handleReply(*reply);
    } else if (m_reader.overflowed()) {
        // Nothing this long comes from the service: close and say so.
        closeSocket();
        platform::notice(xeeder::CommunicationErrorText, Demo, this);
        Command6->setEnabled(true);
    }
}

void DLXeeder::handleReply(const QString &reply)
{
    Text9->setText(reply);
    Text9->setCursorPosition(int(reply.size()));
    if (xeeder::replyStatus(reply) != xeeder::ReplyStatus::Success) {
        m_pendingLog.reset();
        ClearCardFields();
        return;
    }
    Text1->setText(QStringLiteral("Sucsess.. "));
    if (const std::optional<core::ActivityEntry> confirmed = std::exchange(m_pendingLog, std::nullopt)) {
        try {
            core::AppendActivityLog(core::hotelDb(), core::LoginState::instance().actor(), *confirmed);
        } catch (const platform::DbError &e) {
            platform::reportFailure(this, e, QString(), QString());
        }
    }
    if (!Option2->isChecked())
        return;
    const xeeder::CardRead card = xeeder::parseCard(reply);
    const auto put = [](QLineEdit *b, const std::optional<QString> &value) {
        if (value)
            b->setText(*value);
    };
    put(Text2, card.card);
    put(Text3, card.room);
    put(Text4, card.kind);
    put(Text5, card.type);
    put(Text6, card.checkIn);
    put(Text7, card.checkOut);
    put(Text8, card.name);
}

} // namespace keycards
