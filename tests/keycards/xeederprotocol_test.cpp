#include "keycards/xeederprotocol.h"

#include <gtest/gtest.h>

using namespace keycards::xeeder;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

const QString Etx = QString(QChar(0x03));
const QString Stx = QString(QChar(0x02));

} // namespace

TEST(XeederProtocol, FramesEachCharacterAsItsLowByteBetweenStxAndEtx)
{
    EXPECT_EQ(frame(ReadCommand), bytes({0x02, 0x30, 0x30, 0x30, 0x30, 0x30, 0x45, 0x03}));
    EXPECT_EQ(frame(EraseCommand), bytes({0x02, 0x30, 0x30, 0x30, 0x30, 0x30, 0x42, 0x03}));

    const QString issue = issueCommand({QStringLiteral("101"), QStringLiteral("04"), QStringLiteral("201003261702"),
                                        QStringLiteral("201003291800"), QStringLiteral("ADI")});
    EXPECT_EQ(issue, QStringLiteral("00000I|R101|T04|D201003261702|O201003291800|NADI"));
    EXPECT_EQ(frame(issue), "\x02" + issue.toLatin1() + "\x03");
    const QString forty = issue.left(40);
    EXPECT_EQ(frame(forty).size(), 42);

    const QByteArray e = frame(QStringLiteral("|NJos\u00e9"));
    EXPECT_EQ(quint8(e.at(e.size() - 2)), 0xE9);
    const QByteArray euro = frame(QStringLiteral("|N\u20ac"));
    EXPECT_EQ(euro, bytes({0x02, '|', 'N', 0xAC, 0x03}));
}

TEST(XeederProtocol, StatusAtCharactersSixAndSeven)
{
    const struct {
        const char *reply;
        ReplyStatus status;
    } cases[] = {
        {"0000001", ReplyStatus::NoCard},
        {"0000001|M123|R101", ReplyStatus::NoCard},
        {"0000018", ReplyStatus::WrongRoom},
        {"0000008xyz", ReplyStatus::WrongRoom},
        {"0000000", ReplyStatus::Success},
        {"00000  ", ReplyStatus::Success},
        {"0000010", ReplyStatus::Success},
        {"00000", ReplyStatus::Success},   // too short to carry a status
        {"000000", ReplyStatus::Success},  // one character of it
        {"", ReplyStatus::Success},
    };
    for (const auto &c : cases)
        EXPECT_EQ(replyStatus(QString::fromLatin1(c.reply)), c.status) << c.reply;
    // A framed reply keeps its STX as character 1.
    EXPECT_EQ(replyStatus(Stx + QStringLiteral("000001") + Etx), ReplyStatus::NoCard);
}

TEST(XeederProtocol, TakesTheFieldsOfAReadReply)
{
    const QString tags = QStringLiteral("|M123|R101|V1|T04|D201003261702|O201003291800|NADI");
    const QString replies[] = {
        QStringLiteral("0000000") + tags + QStringLiteral("|"),
        QStringLiteral("0000000") + tags,                   // the name runs to the end
        Stx + QStringLiteral("000000") + tags + Etx,        // ... less the final ETX
        QStringLiteral("0000000") + QString(280, QLatin1Char('x')) + tags + QStringLiteral("|"),
    };
    for (const QString &reply : replies) {
        const CardRead card = parseCard(reply);
        EXPECT_EQ(card.card, QStringLiteral("123")) << reply.toStdString();
        EXPECT_EQ(card.room, QStringLiteral("101"));
        EXPECT_EQ(card.kind, QStringLiteral("1"));
        EXPECT_EQ(card.type, QStringLiteral("04"));
        EXPECT_EQ(card.checkIn, QStringLiteral("201003261702"));
        EXPECT_EQ(card.checkOut, QStringLiteral("201003291800"));
        EXPECT_EQ(card.name, QStringLiteral("ADI"));
    }
}

TEST(XeederProtocol, AReplyLackingTagsOrCutShortTakesWhatIsThere)
{
    CardRead card = parseCard(QStringLiteral("0000000|R101,102|D2010032"));
    EXPECT_FALSE(card.card);
    EXPECT_EQ(card.room, QStringLiteral("101,102"));
    EXPECT_EQ(card.checkIn, QStringLiteral("2010032"));
    EXPECT_FALSE(card.checkOut);
    EXPECT_FALSE(card.name);

    card = parseCard(QStringLiteral("0000000|O20100329") + Etx);
    EXPECT_EQ(card.checkOut, QStringLiteral("20100329"));
    card = parseCard(QStringLiteral("0000000|N"));
    EXPECT_EQ(card.name, QString());
}

TEST(XeederProtocol, NamesLoseEveryCharacterThatWouldBreakTheFrame)
{
    EXPECT_EQ(safeName(QStringLiteral("ANI|R205")), QStringLiteral("ANI R205"));
    EXPECT_EQ(safeName(QString(QChar(0x03)) + QStringLiteral("A\tB\u017cC\u0102")), QStringLiteral(" A B C "));
    EXPECT_EQ(safeName(QStringLiteral("Jos\u00e9 \u20ac")), QStringLiteral("Jos\u00e9 \u20ac"));
}

TEST(XeederProtocol, OnlyACompleteCardMayBeWritten)
{
    const CardData good{QStringLiteral("K205"), QStringLiteral("04"), QStringLiteral("202403051300"),
                        QStringLiteral("202403071200"), QStringLiteral("ANI")};
    EXPECT_TRUE(isCompleteCard(good));
    const struct {
        const char *what;
        CardData card;
    } spoiled[] = {
        {"no room", {QString(), good.type, good.checkIn, good.checkOut, good.name}},
        {"placeholder room", {QStringLiteral("-"), good.type, good.checkIn, good.checkOut, good.name}},
        {"room with a separator", {QStringLiteral("K2|N"), good.type, good.checkIn, good.checkOut, good.name}},
        {"room with a control", {QStringLiteral("K2\x03"), good.type, good.checkIn, good.checkOut, good.name}},
        {"one-digit type", {good.room, QStringLiteral("4"), good.checkIn, good.checkOut, good.name}},
        {"type not digits", {good.room, QStringLiteral("0A"), good.checkIn, good.checkOut, good.name}},
        {"check-in placeholder", {good.room, good.type, QStringLiteral("-"), good.checkOut, good.name}},
        {"check-in short", {good.room, good.type, QStringLiteral("20240305130"), good.checkOut, good.name}},
        {"check-out with letters", {good.room, good.type, good.checkIn, QStringLiteral("20240307120a"), good.name}},
        {"check-out date only", {good.room, good.type, good.checkIn, QStringLiteral("20240307"), good.name}},
    };
    for (const auto &s : spoiled)
        EXPECT_FALSE(isCompleteCard(s.card)) << s.what;
}

TEST(XeederProtocol, ReaderJoinsAFramedReplyAndTakesAnyOtherArrivalAsItIs)
{
    ReplyReader reader;
    EXPECT_EQ(reader.take("0000000|M1"), QStringLiteral("0000000|M1"));
    EXPECT_EQ(reader.take("|R2"), QStringLiteral("|R2"));

    EXPECT_FALSE(reader.take("\x02" "000000|M12"));
    EXPECT_EQ(reader.take("3|R101\x03"), Stx + QStringLiteral("000000|M123|R101") + Etx);
    EXPECT_EQ(reader.take("\x02" "000000\x03"), Stx + QStringLiteral("000000") + Etx);

    // A new command drops a framed reply left open.
    EXPECT_FALSE(reader.take("\x02" "0000"));
    reader.reset();
    EXPECT_EQ(reader.take("0000001"), QStringLiteral("0000001"));

    // Bytes are characters one for one.
    EXPECT_EQ(reader.take("\xe9"), QString(QChar(0xE9)));
}

TEST(XeederProtocol, AnOpenReplyPastTheCapIsDroppedUntilTheNextCommand)
{
    ReplyReader reader;
    // 1 MiB behind an STX and never an ETX, in the socket's chunks.
    EXPECT_FALSE(reader.take(QByteArray("\x02") + QByteArray(1000, 'A')));
    EXPECT_FALSE(reader.overflowed());
    const QByteArray chunk(64 * 1024, 'A');
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(reader.take(chunk));
    EXPECT_TRUE(reader.overflowed());
    // Even an ETX or a plain reply is no reply now.
    EXPECT_FALSE(reader.take("00\x03"));
    EXPECT_FALSE(reader.take("0000000"));

    reader.reset();
    EXPECT_FALSE(reader.overflowed());
    EXPECT_EQ(reader.take("\x02" "000000\x03"), Stx + QStringLiteral("000000") + Etx);

    // One arrival past the cap, framed or not, overflows alike.
    for (const QByteArray &big : {QByteArray(MaxOpenReply + 1, '0'), QByteArray("\x02") + QByteArray(MaxOpenReply, '0')}) {
        reader.reset();
        EXPECT_FALSE(reader.take(big));
        EXPECT_TRUE(reader.overflowed());
    }
}
