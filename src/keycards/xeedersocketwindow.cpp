/*
 * Carries one TCP connection to the encoder service for a derived window and turns the socket's
 * signals into the window's virtual calls. connectTo() starts the connection, sendCommand() writes
 * framed commands, and dataArrival() passes whole replies to replied(). m_closingOurselves, set by
 * closeSocket() and cleared by connectTo(), mutes the socket's close and error signals while the
 * window itself ends the connection.
 */
#include "keycards/xeedersocketwindow.h"

#include "platform/controls.h"
#include "platform/messages.h"

#include <QTcpSocket>

namespace keycards {

namespace {

const QString Demo = QStringLiteral("Demo");
const QString ConnectFailed = QStringLiteral("connect failed!");

// The port as the socket takes it: a whole number from 1 to 65535.
std::optional<quint16> portNumber(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // The range is tested before the cast: 65536 parses as an int but would wrap to port 0 as a
    // quint16.
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

} // namespace

XeederSocketWindow::XeederSocketWindow(const QString &name, const QString &title, QWidget *parent)
    : KeyCardWindow(name, title, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Winsock1 = platform::named(new QTcpSocket(this), "Winsock1");
    connect(Winsock1, &QTcpSocket::connected, this, [this] {
        m_connected = true;
        connected();
    });
    connect(Winsock1, &QTcpSocket::disconnected, this, [this] {
        if (!m_closingOurselves)
            socketClosed();
    });
    connect(Winsock1, &QTcpSocket::errorOccurred, this, &XeederSocketWindow::socketError);
    connect(Winsock1, &QTcpSocket::readyRead, this, &XeederSocketWindow::dataArrival);
}

XeederSocketWindow::~XeederSocketWindow()
{
    // abort() may emit disconnected at once; socketClosed() would then call the pure virtual
    // closed() after the derived window is gone, so the signals are cut first.
    Winsock1->disconnect(this);
    Winsock1->abort();
}

bool XeederSocketWindow::connectTo(const QString &address, const QString &port, const QString &failureTitle)
{
    const std::optional<quint16> number = portNumber(port);
    if (!number) {
        closeSocket();
        platform::notice(ConnectFailed, failureTitle, this);
        return false;
    }
    // Cleared before connecting, or socketError() would swallow a failure of this attempt. The
    // true returned below means only that the attempt started; the outcome comes later through the
    // virtual calls.
    m_closingOurselves = false;
    m_reader.reset();
    Winsock1->connectToHost(address, *number);
    return true;
}

bool XeederSocketWindow::sendCommand(const QString &command)
{
    m_reader.reset();
    if (!m_connected || Winsock1->state() != QAbstractSocket::ConnectedState) {
        platform::notice(QStringLiteral("No connection!"), Demo, this);
        return false;
    }
    Winsock1->write(xeeder::frame(command));
    return true;
}

void XeederSocketWindow::closeSocket()
{
    // Set before abort(), which can emit disconnected while it runs. dropped() follows even when
    // no connection was open, as after a refused port.
    m_closingOurselves = true;
    Winsock1->abort();
    m_connected = false;
    m_reader.reset();
    dropped();
}

void XeederSocketWindow::socketClosed()
{
    m_connected = false;
    m_reader.reset();
    dropped();
    closed();
}

void XeederSocketWindow::socketError(QAbstractSocket::SocketError error)
{
    if (m_closingOurselves)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError) {
        socketClosed();
        return;
    }
    closeSocket();
    platform::notice(ConnectFailed, Demo, this);
    failed();
}

void XeederSocketWindow::dataArrival()
{
    const QStringList replies = m_reader.take(Winsock1->readAll());
    for (const QString &reply : replies) {
        replied(reply);
        // A handler may close the socket; the replies still left in this batch are then discarded.
        if (!m_connected)
            return;
    }
    if (m_reader.faulted()) {
        // Bytes that make no reply: never read as one. Close and say so.
        closeSocket();
        platform::notice(xeeder::CommunicationErrorText, Demo, this);
        failed();
    }
}

} // namespace keycards
