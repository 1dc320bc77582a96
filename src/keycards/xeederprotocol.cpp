/*
 * Builds the commands for the Xeeder encoder, checks card data before it is sent, and takes the
 * replies apart. Outgoing, issueCommand() joins the fields and frame() wraps the text; neither
 * checks anything, so isCompleteCard() and safeName() have to come first. Incoming, ReplyReader
 * cuts the byte stream into whole replies, which replyStatus() and parseCard() then read. Only
 * ReplyReader keeps state between calls.
 */
#include "keycards/xeederprotocol.h"

namespace keycards::xeeder {

namespace {

constexpr char Stx = 0x02;
constexpr char Etx = 0x03;

bool isDigits(const QString &text, qsizetype length)
{
    if (text.size() != length)
        return false;
    // Compared against '0' to '9' rather than with QChar::isDigit(), which also accepts the digits
    // of other scripts.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<QString> field(const QString &body, QLatin1StringView tag, qsizetype fixedLength = -1)
{
    const qsizetype at = body.indexOf(tag);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + tag.size();
    // A fixed length ignores separators, and mid() returns fewer characters when the body ends
    // early.
    if (fixedLength >= 0)
        return body.mid(start, fixedLength);
    qsizetype end = body.indexOf(QLatin1Char('|'), start + 1);
    if (end < 0)
        end = body.size();
    return body.mid(start, end - start);
}

} // namespace

QByteArray frame(const QString &command)
{
    QByteArray bytes;
    bytes.reserve(command.size() + 2);
    bytes.append(Stx);
    for (QChar c : command)
        bytes.append(char(c.unicode() & 0xFF));
    bytes.append(Etx);
    return bytes;
}

QString issueCommand(const CardData &card)
{
    return QStringLiteral("00000I|R") + card.room + QStringLiteral("|T") + card.type + QStringLiteral("|D")
        + card.checkIn + QStringLiteral("|O") + card.checkOut + QStringLiteral("|N") + card.name;
}

bool breaksFrame(QChar c)
{
    // The low byte is tested because frame() sends nothing else: ż is U+017C, so it would go out
    // as 7C, the separator.
    const int low = c.unicode() & 0xFF;
    return low < 0x20 || low == 0x7C;
}

QString safeName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (breaksFrame(c))
            c = QLatin1Char(' ');
    }
    return safe;
}

bool isCompleteCard(const CardData &card)
{
    if (card.room.isEmpty() || card.room == QLatin1String("-"))
        return false;
    // A bad room is refused, not repaired as a name is, because blanking a character would change
    // the lock number. The name is not checked here.
    for (QChar c : card.room) {
        if (breaksFrame(c))
            return false;
    }
    return isDigits(card.type, 2) && isDigits(card.checkIn, 12) && isDigits(card.checkOut, 12);
}

ReplyStatus replyStatus(const QString &reply)
{
    // Index 5 counts the STX: in STX "000001" the STX is index 0, "0000" fills 1 to 4, and "01" is
    // the status, NoCard.
    const QString status = reply.mid(5, 2);
    if (status == QLatin1String("01"))
        return ReplyStatus::NoCard;
    if (status == QLatin1String("18") || status == QLatin1String("08"))
        return ReplyStatus::WrongRoom;
    return ReplyStatus::Success;
}

CardRead parseCard(const QString &reply)
{
    QString body = reply;
    // Without this the last field would keep the ETX as part of its value.
    if (body.endsWith(QChar(Etx)))
        body.chop(1);
    CardRead card;
    card.card = field(body, QLatin1StringView("|M"));
    card.room = field(body, QLatin1StringView("|R"));
    card.kind = field(body, QLatin1StringView("|V"));
    card.type = field(body, QLatin1StringView("|T"));
    card.checkIn = field(body, QLatin1StringView("|D"), 12);
    card.checkOut = field(body, QLatin1StringView("|O"), 12);
    card.name = field(body, QLatin1StringView("|N"));
    return card;
}

void ReplyReader::fault()
{
    m_open.clear();
    m_open.squeeze();
    m_faulted = true;
}

// An empty m_open means that no reply is open. An arrival of STX "A" ETX STX "B" returns the first
// reply and leaves STX "B" open for the next call.
QStringList ReplyReader::take(const QByteArray &arrival)
{
    QStringList replies;
    for (qsizetype at = 0; at < arrival.size() && !m_faulted;) {
        if (m_open.isEmpty()) {
            if (arrival.at(at) != Stx) {
                fault();
                break;
            }
            m_open.append(Stx);
            ++at;
            continue;
        }
        // Inside a reply: up to its ETX, or all the arrival holds.
        const qsizetype etx = arrival.indexOf(Etx, at);
        const qsizetype stx = arrival.indexOf(Stx, at);
        const qsizetype end = etx < 0 ? arrival.size() : etx + 1;
        // Only an STX before this reply's end is a fault; one after the ETX opens the next reply.
        if (stx >= 0 && stx < end) {
            fault();
            break;
        }
        // Checked before appending, with STX and ETX counted: a reply of exactly 4096 bytes
        // passes, 4097 faults.
        if (m_open.size() + (end - at) > MaxOpenReply) {
            fault();
            break;
        }
        m_open.append(arrival.constData() + at, end - at);
        at = end;
        if (etx >= 0) {
            replies << QString::fromLatin1(m_open);
            m_open.clear();
        }
    }
    return replies;
}

} // namespace keycards::xeeder
