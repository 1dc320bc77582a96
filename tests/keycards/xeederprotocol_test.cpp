/*
 * Checks the Xeeder encoder protocol on plain strings and byte arrays, with no socket involved.
 * Commands are text that frame() wraps between STX and ETX. In the other direction ReplyReader
 * gathers arriving bytes into whole replies, and replyStatus() and parseCard() pick the status and
 * the card fields out of such a reply. safeName() and isCompleteCard() guard what may go into a
 * command. The reader keeps an open reply and a fault between take() calls, so its tests depend on
 * call order and on reset() standing for a new command.
 */
#include "keycards/xeederprotocol.h"

#include <gtest/gtest.h>

using namespace keycards::xeeder;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    // The list holds ints so that values above 0x7F, such as 0xAC, can be written plainly; the
    // cast keeps their low byte.
    for (int v : values)
        b.append(char(v));
    return b;
}

// Strings rather than characters, so they join directly with the reply text. ReplyReader leaves
// both marks on the replies it returns, and the expected values below need them too.
const QString Etx = QString(QChar(0x03));
const QString Stx = QString(QChar(0x02));

} // namespace

TEST(XeederProtocol, FramesEachCharacterAsItsLowByteBetweenStxAndEtx)
{
    // Between the marks stand five '0' characters and a letter: 0x45 is E for reading, 0x42 is B
    // for erasing.
    EXPECT_EQ(frame(ReadCommand), bytes({0x02, 0x30, 0x30, 0x30, 0x30, 0x30, 0x45, 0x03}));
    EXPECT_EQ(frame(EraseCommand), bytes({0x02, 0x30, 0x30, 0x30, 0x30, 0x30, 0x42, 0x03}));

    const QString issue = issueCommand({QStringLiteral("101"), QStringLiteral("04"), QStringLiteral("201003261702"),
                                        QStringLiteral("201003291800"), QStringLiteral("ADI")});
    EXPECT_EQ(issue, QStringLiteral("00000I|R101|T04|D201003261702|O201003291800|NADI"));
    EXPECT_EQ(frame(issue), "\x02" + issue.toLatin1() + "\x03");
    const QString forty = issue.left(40);
    // The issue text has 48 characters, so left(40) really cuts it; 40 bytes plus STX and ETX make
    // 42.
    EXPECT_EQ(frame(forty).size(), 42);

    const QByteArray e = frame(QStringLiteral("|NJos\u00e9"));
    // The last byte before the ETX. Without the cast a signed char would hold 0xE9 as a negative
    // number and the comparison would fail.
    EXPECT_EQ(quint8(e.at(e.size() - 2)), 0xE9);
    const QByteArray euro = frame(QStringLiteral("|N\u20ac"));
    // U+20AC loses its high byte 0x20 and leaves 0xAC, so a character outside Latin-1 still takes
    // exactly one byte.
    EXPECT_EQ(euro, bytes({0x02, '|', 'N', 0xAC, 0x03}));
}

TEST(XeederProtocol, StatusAtCharactersSixAndSeven)
{
    // Counting from 1, "0000018" has "18" at characters six and seven and "0000008xyz" has "08";
    // both mean the wrong room. "01" means no card. The other rows, even "10" and blanks, read as
    // success.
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
    // The last reply puts 280 filler characters before the tags, so the fields must be found by
    // their tags and not at fixed positions.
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
    // A field whose tag is missing tests false, which lets a caller tell it from a field that was
    // sent.
    EXPECT_FALSE(card.card);
    EXPECT_EQ(card.room, QStringLiteral("101,102"));
    // A date cut short is handed over as it came, seven digits here; parseCard() does not demand
    // the full twelve.
    EXPECT_EQ(card.checkIn, QStringLiteral("2010032"));
    EXPECT_FALSE(card.checkOut);
    EXPECT_FALSE(card.name);

    card = parseCard(QStringLiteral("0000000|O20100329") + Etx);
    // The ETX must not stay on the last field, whichever field that is.
    EXPECT_EQ(card.checkOut, QStringLiteral("20100329"));
    card = parseCard(QStringLiteral("0000000|N"));
    // The tag is there with nothing behind it, so the name compares equal to an empty string.
    EXPECT_EQ(card.name, QString());
}

TEST(XeederProtocol, NamesLoseEveryCharacterThatWouldBreakTheFrame)
{
    // Left in place, the separator would end the name and turn the rest into a room field, R205.
    EXPECT_EQ(safeName(QStringLiteral("ANI|R205")), QStringLiteral("ANI R205"));
    // What counts is the byte that frame() would send: U+017C becomes 0x7C, the separator, and
    // U+0102 becomes 0x02, an STX. Those two, the ETX and the tab each turn into one space.
    EXPECT_EQ(safeName(QString(QChar(0x03)) + QStringLiteral("A\tB\u017cC\u0102")), QStringLiteral(" A B C "));
    // The euro sign goes out as 0xAC, neither a control nor the separator, so it may stay.
    EXPECT_EQ(safeName(QStringLiteral("Jos\u00e9 \u20ac")), QStringLiteral("Jos\u00e9 \u20ac"));
}

TEST(XeederProtocol, OnlyACompleteCardMayBeWritten)
{
    const CardData good{QStringLiteral("K205"), QStringLiteral("04"), QStringLiteral("202403051300"),
                        QStringLiteral("202403071200"), QStringLiteral("ANI")};
    EXPECT_TRUE(isCompleteCard(good));
    // Each row spoils a single field of the good card, so a failure points to one rule. The short
    // check-in has eleven digits instead of twelve.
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

TEST(XeederProtocol, AReplyEndsAtItsEtxAndWhatFollowsStartsTheNext)
{
    ReplyReader reader;
    // The literal is split after \x02 because a hex escape takes in every hex digit that follows,
    // and the zeros would become part of it.
    EXPECT_EQ(reader.take("\x02" "000000|M12"), QStringList());
    EXPECT_EQ(reader.take("3|R101\x03"), QStringList{Stx + QStringLiteral("000000|M123|R101") + Etx});
    // Two replies and the start of a third in one arrival; the third ends later.
    EXPECT_EQ(reader.take("\x02" "000000\x03\x02" "000001\x03\x02" "0000"),
              QStringList({Stx + QStringLiteral("000000") + Etx, Stx + QStringLiteral("000001") + Etx}));
    // The "0000" held from the last arrival and this "18" make one reply, 000018.
    EXPECT_EQ(reader.take("18\x03"), QStringList{Stx + QStringLiteral("000018") + Etx});
    EXPECT_FALSE(reader.faulted());

    // A new command drops a reply left open.
    EXPECT_EQ(reader.take("\x02" "0000"), QStringList());
    // Without this the next STX would arrive inside an open reply, which faults the reader.
    reader.reset();
    EXPECT_EQ(reader.take("\x02" "\xe9" "\x03"), QStringList{Stx + QChar(0xE9) + Etx});
}

// A "wrong room" reply with bytes around it, cut into two arrivals at every
// byte: it is read as wrong room or not at all, and whatever lies outside
// it faults the reader; nothing is ever read as success.
TEST(XeederProtocol, BytesOutsideAReplyFaultTheReaderAtEverySplit)
{
    // With the STX as character 1, characters six and seven are "18", the wrong room.
    const QByteArray reply = "\x02" "000018\x03";
    const struct {
        const char *what;
        QByteArray before, after;
        bool faults;
    } cases[] = {
        {"the reply alone", {}, {}, false},
        {"a stray byte before", "0", {}, true},
        {"a stray STX-less tail after", {}, "000000", true},
        {"both", "00", "0000000", true},
        {"the tail of a lost reply before", "000000\x03", {}, true},
        {"the start of a reply that lost its ETX before", "\x02" "0000", {}, true},
    };
    for (const auto &c : cases) {
        const QByteArray wire = c.before + reply + c.after;
        // Both ends are included, so at 0 and at the full size one of the two arrivals is empty
        // and must change nothing.
        for (qsizetype at = 0; at <= wire.size(); ++at) {
            ReplyReader reader;
            QStringList replies = reader.take(wire.left(at));
            replies += reader.take(wire.mid(at));
            // The list may be empty in the faulting cases, since a reply next to stray bytes may
            // be lost; it just must not turn into another status.
            for (const QString &r : replies)
                EXPECT_EQ(replyStatus(r), ReplyStatus::WrongRoom) << c.what << " at " << at;
            EXPECT_EQ(reader.faulted(), c.faults) << c.what << " at " << at;
            if (c.faults) {
                // Once faulted, even a whole reply is no reply until reset.
                EXPECT_EQ(reader.take(reply), QStringList()) << c.what;
            } else {
                EXPECT_EQ(replies, QStringList{QString::fromLatin1(reply)}) << c.what << " at " << at;
            }
        }
    }
    ReplyReader reader;
    // Seven zeros are text that replyStatus() would call success, so without an STX they must not
    // come out as a reply.
    EXPECT_EQ(reader.take("0000000"), QStringList());
    EXPECT_TRUE(reader.faulted());
    reader.reset();
    EXPECT_EQ(reader.take(reply), QStringList{QString::fromLatin1(reply)});
}

TEST(XeederProtocol, AnOpenReplyPastTheCapIsDroppedUntilTheNextCommand)
{
    ReplyReader reader;
    // 1 MiB behind an STX and never an ETX, in the socket's chunks.
    EXPECT_TRUE(reader.take(QByteArray("\x02") + QByteArray(1000, 'A')).isEmpty());
    // 1001 bytes of open reply are still within the cap, so waiting for an ETX is no fault yet.
    EXPECT_FALSE(reader.faulted());
    const QByteArray chunk(64 * 1024, 'A');
    // 16 chunks of 65536 bytes add 1048576 to the 1001 already held. No take() may return a reply
    // on the way, whichever chunk crosses the cap.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(reader.take(chunk).isEmpty());
    EXPECT_TRUE(reader.faulted());
    // Even an ETX or a plain reply is no reply now.
    EXPECT_TRUE(reader.take("00\x03").isEmpty());
    EXPECT_TRUE(reader.take("\x02" "000000\x03").isEmpty());

    reader.reset();
    EXPECT_FALSE(reader.faulted());
    EXPECT_EQ(reader.take("\x02" "000000\x03"), QStringList{Stx + QStringLiteral("000000") + Etx});

    // One arrival past the cap, framed or not, overflows alike.
    for (const QByteArray &big : {QByteArray(MaxOpenReply + 1, '0'), QByteArray("\x02") + QByteArray(MaxOpenReply, '0')}) {
        // Both inputs are MaxOpenReply + 1 bytes long. The reader is shared, so without the reset
        // the second would find it already faulted by the first and prove nothing.
        reader.reset();
        EXPECT_TRUE(reader.take(big).isEmpty());
        EXPECT_TRUE(reader.faulted());
    }
}
