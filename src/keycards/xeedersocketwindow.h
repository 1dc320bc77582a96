#pragma once

#include "keycards/keycardwindow.h"
#include "keycards/xeederprotocol.h"

#include <QAbstractSocket>

class QTcpSocket;

namespace keycards {

// The Xeeder family: the windows that talk to the encoder service over TCP.
// The base owns the socket Winsock1, its connection state and the reader of
// framed replies; it reports a failed connection or bytes that make no reply
// ("Demo") and closes the socket. The window says what each event shows.
class XeederSocketWindow : public KeyCardWindow {
    Q_OBJECT
public:
    // Unloading closes the connection; nothing of it reaches the window now.
    ~XeederSocketWindow() override;

    QTcpSocket *Winsock1;

protected:
    XeederSocketWindow(const QString &name, const QString &title, QWidget *parent);

    // Connects to the address; a port that is no whole number from 1 to
    // 65535 closes the socket and says "connect failed!" under `failureTitle`.
    bool connectTo(const QString &address, const QString &port, const QString &failureTitle);
    // Frames and sends the command when connected; otherwise says "No
    // connection!". Any part of an earlier reply is dropped either way.
    bool sendCommand(const QString &command);
    // Closes the socket from our side: no close event reaches the window.
    void closeSocket();

    // The service accepted the connection.
    virtual void connected() = 0;
    // The service closed the connection.
    virtual void closed() = 0;
    // The connection failed or broke; it is closed and the failure said.
    virtual void failed() = 0;
    // A whole reply arrived.
    virtual void replied(const QString &reply) = 0;
    // The connection is gone, whichever side closed it.
    virtual void dropped() {}

private:
    void socketClosed();
    void socketError(QAbstractSocket::SocketError error);
    void dataArrival();

    bool m_connected = false;
    bool m_closingOurselves = false;
    xeeder::ReplyReader m_reader;
};

} // namespace keycards
