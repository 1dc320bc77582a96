#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>

class QTcpServer;
class QTcpSocket;

namespace fakes {

// Stands in for the Xeeder encoder service: listens on 127.0.0.1 (a free
// port), cuts the bytes of its client into STX ... ETX frames, records each
// command, and answers each from the script in order. A command with no
// answer left in the script gets none.
class XeederService : public QObject {
    Q_OBJECT
public:
    explicit XeederService(QObject *parent = nullptr);
    ~XeederService() override;

    quint16 port() const;
    QString portText() const { return QString::number(port()); }

    // Script, one entry per command to come:
    void answer(const QByteArray &bytes);     // these bytes, in one write
    void answerFramed(const QString &text);  // STX, the text, ETX, in one write
    // The bytes up to `at` at once; the rest only when sendRest() is called.
    void answerInTwoWrites(const QByteArray &bytes, int at);
    void stayQuiet();                        // no answer
    void closeAfter();                       // closes the connection instead

    // Writes what a two-write answer held back.
    void sendRest();
    // Ends the connection now, in order.
    void closeConnection();

    bool hasClient() const;
    // The command texts received, one character per byte, without STX/ETX.
    QStringList commands;
    // The frames received, STX and ETX included.
    QList<QByteArray> frames;
    // Every byte received, framed or not.
    QByteArray received;

private:
    struct Answer {
        enum Kind { Bytes, Quiet, Close } kind = Quiet;
        QByteArray bytes;
        int splitAt = -1;
    };

    void accept();
    void read();
    void respond();

    QTcpServer *m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_pending;
    QByteArray m_rest;
    std::deque<Answer> m_script;
};

} // namespace fakes
