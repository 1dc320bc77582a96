/*
 * Plays scripted answers to a client over a real loopback TCP connection. accept() takes the
 * connection, read() cuts arriving bytes into frames, and respond() uses up one script entry for
 * each complete frame. This runs from Qt signals, so it needs a running event loop, and an answer
 * must be queued before its command is read.
 */
#include "fakes/xeederservice.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace fakes {

namespace {
constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
} // namespace

XeederService::XeederService(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which port() then reports.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &XeederService::accept);
}

XeederService::~XeederService()
{
    if (m_client)
        m_client->abort();
}

quint16 XeederService::port() const
{
    return m_server->serverPort();
}

void XeederService::answer(const QByteArray &bytes)
{
    m_script.push_back({Answer::Bytes, bytes, -1});
}

void XeederService::answerFramed(const QString &text)
{
    answer(QByteArray(1, Stx) + text.toLatin1() + QByteArray(1, Etx));
}

// With 10 bytes and at = 3, respond() sends 3 and keeps 7 for sendRest(); a splitAt of -1 means no
// split.
void XeederService::answerInTwoWrites(const QByteArray &bytes, int at)
{
    m_script.push_back({Answer::Bytes, bytes, at});
}

void XeederService::stayQuiet()
{
    m_script.push_back({Answer::Quiet, {}, -1});
}

void XeederService::closeAfter()
{
    m_script.push_back({Answer::Close, {}, -1});
}

void XeederService::sendRest()
{
    if (m_client && !m_rest.isEmpty()) {
        m_client->write(m_rest);
        m_client->flush();
    }
    m_rest.clear();
}

void XeederService::closeConnection()
{
    if (m_client)
        m_client->disconnectFromHost();
}

bool XeederService::hasClient() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void XeederService::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Only one client is served: a newer connection replaces the old one and drops its
        // unfinished frame, while the script carries on.
        if (m_client) {
            m_client->abort();
            m_client->deleteLater();
        }
        m_client = socket;
        m_pending.clear();
        connect(socket, &QTcpSocket::readyRead, this, &XeederService::read);
    }
}

void XeederService::read()
{
    const QByteArray bytes = m_client->readAll();
    received += bytes;
    m_pending += bytes;
    for (;;) {
        const qsizetype start = m_pending.indexOf(Stx);
        // Without an STX nothing here can begin a frame, so the bytes are dropped; they remain in
        // received.
        if (start < 0) {
            m_pending.clear();
            return;
        }
        const qsizetype end = m_pending.indexOf(Etx, start + 1);
        if (end < 0) {
            // Keeps the unfinished frame from its STX on, so that the next read can complete it.
            m_pending.remove(0, start);
            return;
        }
        const QByteArray frame = m_pending.mid(start, end - start + 1);
        m_pending.remove(0, end + 1);
        frames << frame;
        commands << QString::fromLatin1(frame.mid(1, frame.size() - 2));
        respond();
        if (!m_client)
            return;
    }
}

void XeederService::respond()
{
    if (m_script.empty())
        return;
    // Copied, because pop_front() destroys the entry.
    const Answer a = m_script.front();
    m_script.pop_front();
    switch (a.kind) {
    case Answer::Quiet:
        return;
    case Answer::Close:
        m_client->disconnectFromHost();
        return;
    case Answer::Bytes:
        if (a.splitAt >= 0) {
            m_client->write(a.bytes.left(a.splitAt));
            m_rest = a.bytes.mid(a.splitAt);
        } else {
            m_client->write(a.bytes);
        }
        m_client->flush();
        return;
    }
}

} // namespace fakes
