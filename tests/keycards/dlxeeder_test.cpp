#include "keycards/dlxeeder.h"

#include "handoffs/dlxeeder.h"
#include "keycards/dorlok.h"
#include "keycards/xeedersettings.h"
#include "keycards/xeederwindow.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

using keycards::DLXeeder;
using platform::execSql;
using platform::scalarSql;

namespace {

const QString ConnectFirst = QStringLiteral(" Connect kan dahulu... ");
const QString ReadFirst = QStringLiteral(" Pastikan Anda Baca kartunya dahulu... ");
const QString BadCard = QStringLiteral(" Data kartu belum lengkap / salah ... ");
const QString ReadReply = QStringLiteral("000000|M123|R101|V1|T04|D201003261702|O201003291200|NADI|");

// What the guest list hands the window for a stay in room K205.
handoffs::DLXeederSetup guestListFill()
{
    handoffs::DLXeederSetup s;
    s.Text3 = QStringLiteral("K205");
    s.Text6 = QStringLiteral("202403051300");
    s.Text7 = QStringLiteral("202403071200");
    s.Text8 = QStringLiteral("ANI|R999");
    s.enableCommand4 = true;
    s.enableCommand2 = true;
    return s;
}

class DLXeederTest : public testsupport::XeederTest {
protected:
    DLXeeder *open(const handoffs::DLXeederSetup &setup = {})
    {
        platform::windows().show(DLXeeder::Name, setup);
        return platform::windows().find<DLXeeder>(DLXeeder::Name);
    }

    // Connect, and wait until the service has the connection.
    void connectToService(DLXeeder *w)
    {
        click(w->Command6);
        ASSERT_TRUE(eventually([&] { return w->Text1->text() == QStringLiteral("Connect...") && service->hasClient(); }));
    }

    // Reads the card on the encoder, answered with the reply framed.
    void readCard(DLXeeder *w, const QString &reply)
    {
        service->answerFramed(reply);
        click(w->Command3);
        ASSERT_TRUE(eventually([&] { return w->Text9->text() == QChar(2) + reply + QChar(3); }));
    }

    // Slips an unconnected socket under the connection's descriptor, so the
    // next read fails with a network error, as when the line goes down.
    static void breakConnection(QTcpSocket *socket)
    {
        ASSERT_TRUE(socket);
        const int unconnected = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(::dup2(unconnected, int(socket->socketDescriptor())), 0);
        ::close(unconnected);
    }

    QStringList logRows()
    {
        QStringList rows;
        platform::Sql q(db(), QStringLiteral("SELECT modul, submodul, keterangan FROM LogActivity_temp ORDER BY urut"));
        q.exec();
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/')
                    + q.value(2).toString();
        return rows;
    }

    QStringList cardBoxes(DLXeeder *w)
    {
        QStringList texts;
        for (QLineEdit *b : {w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8, w->Text9})
            texts << b->text();
        return texts;
    }
};

} // namespace

TEST_F(DLXeederTest, OpensWithItsTextsAndTakesTheServiceFromTheSettings)
{
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai2 = '10.0.0.7' WHERE kode = 'ipadr'"));
    DLXeeder *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Door Lock Xeeder"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(cardBoxes(w), QStringList({"-", "-", "D", "04", "-", "-", "-", "-"}));
    EXPECT_EQ(w->Text10->text(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(w->Text11->text(), service->portText());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_FALSE(w->Command7->isEnabled());
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_TRUE(w->Text3->isReadOnly());
    w->close();

    // Without the rows the window keeps its first texts.
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('port', 'ipadr')"));
    w = open();
    EXPECT_EQ(w->Text10->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(w->Text11->text(), QStringLiteral("8000"));
    EXPECT_TRUE(messages.shown.empty());
}

// A stored port past a whole number's range reads as no port: the window
// keeps its first text rather than what a plain conversion makes of it.
TEST_F(DLXeederTest, AStoredPortOutOfRangeReadsAsNone)
{
    const QVariant spoiled[] = {1e300, -1e300, 1e23, QStringLiteral("nan"), QStringLiteral("inf"),
                                QStringLiteral("-inf")};
    for (const QVariant &port : spoiled) {
        SCOPED_TRACE(port.toString().toStdString());
        execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'port'"), {port});
        DLXeeder *w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Text11->text(), QStringLiteral("8000"));
        w->close();
    }
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = 8080.4 WHERE kode = 'port'"));
    EXPECT_EQ(keycards::readXeederService(db()).port, QStringLiteral("8080"));
}

TEST_F(DLXeederTest, AGuestListCardIsWrittenAndLoggedOnlyWhenTheServiceConfirms)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    // The boxes only show the card the guest list handed over.
    w->Text3->setText(QStringLiteral("K999"));
    w->Text5->clear();
    w->Text7->setText(QStringLiteral(" 202403091200"));

    service->answerFramed(QStringLiteral("000000|M777|R999|"));
    click(w->Command4);
    ASSERT_TRUE(eventually([&] { return w->Text1->text() == QStringLiteral("Sucsess.. "); }));
    EXPECT_EQ(service->commands, QStringList{QStringLiteral("00000I|RK205|T04|D202403051300|O202403071200|NANI R999")});
    EXPECT_EQ(w->Text12->text(), service->commands.first());
    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "Kunci/Tulis Data/Kartu : - Kamar : K205 Dari : 202403051300 s/d : 202403071200")});
    // A write's reply is not taken apart, tags or not.
    EXPECT_EQ(w->Text2->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("K999"));

    // Filled again while open: the connection stays. A failure empties the
    // card boxes and logs nothing.
    open(guestListFill());
    service->answerFramed(QStringLiteral("000001"));
    click(w->Command4);
    ASSERT_TRUE(eventually([&] { return w->Text2->text().isEmpty(); }));
    EXPECT_EQ(service->commands.size(), 2);
    EXPECT_EQ(cardBoxes(w), QStringList({"", "", "", "", "", "", "", ""}));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Sucsess.. "));
    EXPECT_EQ(logRows().size(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DLXeederTest, CommandsWithoutAConnectionSendNothingAndLogNothing)
{
    DLXeeder *w = open(guestListFill());
    click(w->Command4);
    EXPECT_EQ(messages.last().text, ConnectFirst);
    EXPECT_EQ(messages.last().title, platform::programTitle());
    click(w->Command3);
    EXPECT_EQ(messages.texts(), QStringList({ConnectFirst, ConnectFirst}));

    // At once after Connect the connection is not made yet.
    messages.clear();
    click(w->Command6);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Connect"));
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_TRUE(w->Command7->isEnabled());
    click(w->Command4);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("No connection!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Demo"));

    // The first command the service ever sees is the read that follows.
    ASSERT_TRUE(eventually([&] { return w->Text1->text() == QStringLiteral("Connect...") && service->hasClient(); }));
    readCard(w, QStringLiteral("000000"));
    EXPECT_EQ(service->commands, QStringList{QStringLiteral("00000E")});
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(DLXeederTest, ConnectFailures)
{
    // Nobody listening on the port.
    quint16 freePort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'port'"), {int(freePort)});
    DLXeeder *w = open();
    w->Text11->setText(QString::number(service->port())); // only shows the port of the settings
    click(w->Command6);
    ASSERT_TRUE(eventually([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.last().text, QStringLiteral("connect failed!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Demo"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_TRUE(w->Command7->isEnabled());
    w->close();

    // A port that is no whole number from 1 to 65535 fails at once.
    for (const char *port : {"0", "65536", "-1"}) {
        messages.clear();
        execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'port'"), {QString::fromLatin1(port)});
        w = open();
        click(w->Command6);
        ASSERT_EQ(messages.shown.size(), 1u) << port;
        EXPECT_EQ(messages.last().text, QStringLiteral("connect failed!"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Xeeder"));
        EXPECT_EQ(w->Text1->text(), QStringLiteral("Disconnect"));
        EXPECT_TRUE(w->Command6->isEnabled());
        EXPECT_FALSE(w->Command7->isEnabled());
        w->close();
    }
}

TEST_F(DLXeederTest, AConnectionThatBreaksWithAnErrorTakesNoMoreCommands)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    // The service goes silent on the write, then the connection breaks:
    // the write is never confirmed and so never logged.
    service->stayQuiet();
    click(w->Command4);
    ASSERT_TRUE(eventually([&] { return service->commands.size() == 1; }));
    breakConnection(w->findChild<QTcpSocket *>(QStringLiteral("Winsock1")));
    ASSERT_TRUE(eventually([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("connect failed!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Demo"));
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Connect..."));

    messages.clear();
    click(w->Command4);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("No connection!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Demo"));
    EXPECT_TRUE(logRows().isEmpty());

    // Connect is offered again, and the new connection takes commands.
    connectToService(w);
    readCard(w, QStringLiteral("000000"));
    EXPECT_EQ(service->commands.last(), QStringLiteral("00000E"));
}

TEST_F(DLXeederTest, AnEndlessReplyIsACommunicationErrorAndTheNextConnectionWorks)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    service->answer(QByteArray("\x02") + QByteArray(1024 * 1024, 'A'));
    click(w->Command3);
    ASSERT_TRUE(eventually([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("communication error!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Demo"));
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_TRUE(w->Text9->text().isEmpty());

    connectToService(w);
    readCard(w, QStringLiteral("000000"));
}

// A "wrong room" reply to a write, with stray bytes before or after it
// (after it: the start of a success reply that lost its STX), cut into two
// writes at every byte: the card is never shown or logged as written, and
// the stray bytes are a communication error.
TEST_F(DLXeederTest, AFailureReplyAmidStrayBytesIsNeverASuccessWhereverItIsCut)
{
    const QByteArray reply = "\x02" "000018\x03";
    const struct {
        QByteArray before, after;
    } cases[] = {{"0", {}}, {{}, "000000"}, {"00", "0000000"}};
    int arrivals = 0;
    for (const auto &c : cases) {
        const QByteArray wire = c.before + reply + c.after;
        for (int at = 0; at <= wire.size(); ++at) {
            const std::string where = wire.toHex().toStdString() + " at " + std::to_string(at);
            messages.clear();
            // A failure reply read before emptied the card: a window opened
            // afresh holds it whole again.
            platform::windows().close(DLXeeder::Name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DLXeeder *w = open(guestListFill());
            ASSERT_EQ(w->Text5->text(), QStringLiteral("04")) << where;
            auto *socket = w->findChild<QTcpSocket *>(QStringLiteral("Winsock1"));
            ASSERT_TRUE(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, w, [&] { ++arrivals; });
            connectToService(w);
            arrivals = 0;
            service->answerInTwoWrites(wire, at);
            const qsizetype sent = service->commands.size();
            click(w->Command4);
            ASSERT_TRUE(eventually([&] { return service->commands.size() > sent; })) << where;
            if (at > 0) {
                ASSERT_TRUE(eventually([&] { return arrivals > 0 || !messages.shown.empty(); })) << where;
            }
            service->sendRest();
            ASSERT_TRUE(eventually([&] { return !messages.shown.empty(); })) << where;
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("communication error!")}) << where;
            EXPECT_EQ(w->Text1->text(), QStringLiteral("Connect...")) << where;
            EXPECT_TRUE(logRows().isEmpty()) << where;
            EXPECT_TRUE(w->Command6->isEnabled()) << where;
            // The service sees the connection go before the next one comes.
            ASSERT_TRUE(eventually([&] { return !service->hasClient(); })) << where;
        }
    }
}

TEST_F(DLXeederTest, WhenTheServiceClosesTheWindowOffersNoNewConnection)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    service->closeAfter();
    click(w->Command4);
    ASSERT_TRUE(eventually([&] { return w->Text1->text() == QStringLiteral(" Disconnect..."); }));
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
    click(w->Command4);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("No connection!")});
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(service->commands.size(), 1);
}

TEST_F(DLXeederTest, AReadFillsTheBoxesOnceAndAnEraseIsLoggedWhenConfirmed)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);

    // The framed reply arrives in two parts and is taken apart once, whole.
    const QByteArray framed = "\x02" "000000|M123|R101|V1|T04|D201003261702|O201003291800|NADI|\x03";
    service->answerInTwoWrites(framed, 12);
    auto *socket = w->findChild<QTcpSocket *>(QStringLiteral("Winsock1"));
    ASSERT_TRUE(socket);
    int arrivals = 0;
    QObject::connect(socket, &QTcpSocket::readyRead, w, [&] { ++arrivals; });
    click(w->Command3);
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Option2->isChecked());
    ASSERT_TRUE(eventually([&] { return arrivals == 1; }));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text9->text(), QString());
    service->sendRest();
    ASSERT_TRUE(eventually([&] { return arrivals == 2; }));
    EXPECT_EQ(cardBoxes(w).mid(0, 7),
              QStringList({"123", "101", "1", "04", "201003261702", "201003291800", "ADI"}));
    EXPECT_EQ(w->Text9->text(), QString::fromLatin1(framed));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Sucsess.. "));

    service->answerFramed(QStringLiteral("000000"));
    click(w->Command2);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Proses Hapus..., Tunggu bunyi Beep...")});
    EXPECT_EQ(cardBoxes(w), QStringList({"", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Option3->isChecked());
    ASSERT_TRUE(eventually([&] { return !logRows().isEmpty(); }));
    EXPECT_EQ(service->commands, QStringList({"00000E", "00000B"}));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("Kunci/Hapus Data/Kartu : 123")});

    // The boxes are empty now, so a second erase asks for a read.
    w->Command2->setEnabled(true);
    messages.clear();
    click(w->Command2);
    EXPECT_EQ(messages.texts(), QStringList{ReadFirst});
    EXPECT_EQ(service->commands.size(), 2);
}

TEST_F(DLXeederTest, AFailedReadEmptiesEveryCardBoxSoAnEraseAsksForARead)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    readCard(w, ReadReply);
    ASSERT_EQ(w->Text2->text(), QStringLiteral("123"));
    service->answerFramed(QStringLiteral("000018|M999"));
    click(w->Command3);
    ASSERT_TRUE(eventually([&] { return w->Text2->text().isEmpty(); }));
    EXPECT_EQ(cardBoxes(w), QStringList({"", "", "", "", "", "", "", ""}));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Sucsess.. "));
    click(w->Command2);
    EXPECT_EQ(messages.texts(), QStringList{ReadFirst});
}

TEST_F(DLXeederTest, TheCheckOutWindowsFillIsRefusedForWriting)
{
    handoffs::DLXeederSetup checkOut;
    checkOut.enableCommand4 = true;
    DLXeeder *w = open(checkOut);
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_FALSE(w->Command2->isEnabled());
    connectToService(w);
    click(w->Command4);
    EXPECT_EQ(messages.texts(), QStringList{BadCard});
    EXPECT_EQ(w->Text12->text(), QStringLiteral("-"));
    readCard(w, QStringLiteral("000000"));
    EXPECT_EQ(service->commands, QStringList{QStringLiteral("00000E")});
}

TEST_F(DLXeederTest, DayUseTakesTheDayUseTimeAndLogsTheCheckOutOfTheCard)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    readCard(w, ReadReply);

    // Day Use is never enabled by the window or its callers.
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command1->setEnabled(true);
    service->answerFramed(QStringLiteral("000000"));
    click(w->Command1);
    ASSERT_TRUE(eventually([&] { return !logRows().isEmpty(); }));
    EXPECT_EQ(service->commands.last(),
              QStringLiteral("00000I|R101|T04|D201003261702|O201003291800|NADI"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "Kunci/Day Use/Kartu : 123 Kamar : 101 Dari : 201003261702 s/d : 201003291200")});

    // Without the day-use setting the card is incomplete.
    execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'day'"));
    click(w->Command1);
    EXPECT_EQ(messages.texts(), QStringList{BadCard});
    EXPECT_EQ(service->commands.size(), 2);
}

TEST_F(DLXeederTest, ALaterCommandDropsTheUnconfirmedLogRow)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    service->stayQuiet();        // the write is never answered
    service->answerFramed(QStringLiteral("000000"));  // the read that follows is
    click(w->Command4);
    ASSERT_TRUE(eventually([&] { return service->commands.size() == 1; }));
    readCard(w, QStringLiteral("000000"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(DLXeederTest, DisconnectAndKeluarUnloadTheWindow)
{
    DLXeeder *w = open(guestListFill());
    connectToService(w);
    click(w->Command7);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(platform::windows().isOpen(DLXeeder::Name));
    ASSERT_TRUE(eventually([&] { return !service->hasClient(); }));

    // Opened again it starts afresh, with the socket closed.
    w = open();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("-"));
    click(w->Command5);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(platform::windows().isOpen(DLXeeder::Name));

    // The test console is registered and opens by its name.
    platform::windows().show(keycards::DorLok::Name);
    EXPECT_TRUE(platform::windows().isOpen(keycards::DorLok::Name));
}
