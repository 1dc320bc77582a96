#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace keycards::xeeder {

// The Xeeder encoder service speaks short framed texts over TCP: the client
// sends one command per user action and reads what comes back. Commands all
// begin with "00000"; the sixth character names the command.
inline const QString ReadCommand = QStringLiteral("00000E");
inline const QString EraseCommand = QStringLiteral("00000B");

// STX, one byte per UTF-16 unit of the text (its low eight bits: é goes out
// as E9, € as AC), ETX. No length, checksum or line end.
QByteArray frame(const QString &command);

// The fields of an issue command, as the window's boxes hold them.
struct CardData {
    QString room;     // lock numbers, joined by ","
    QString type;     // card type, two digits
    QString checkIn;  // YYYYMMDDhhmm
    QString checkOut; // YYYYMMDDhhmm
    QString name;
};

// "00000I|R<room>|T<type>|D<in>|O<out>|N<name>", the text as given.
QString issueCommand(const CardData &card);

// True for a character that would go out as a control byte or as the field
// separator '|' (its low byte below 0x20, or 0x7C).
bool breaksFrame(QChar c);

// The name with every character that breaksFrame() made a blank, so a name
// can never add a field of its own.
QString safeName(const QString &name);

// Whether the fields make a card the service can write: a room that is not
// empty, not "-" and holds no character that breaks the frame; a two-digit
// card type; check-in and check-out of 12 digits each.
bool isCompleteCard(const CardData &card);

// The status at characters 6 and 7 of a reply (counting from 1). A reply
// shorter than that carries no failure code and counts as success.
enum class ReplyStatus { Success, NoCard, WrongRoom };
ReplyStatus replyStatus(const QString &reply);

// The card a read reply describes. A tag the reply lacks stays empty.
struct CardRead {
    std::optional<QString> card;     // |M
    std::optional<QString> room;     // |R
    std::optional<QString> kind;     // |V
    std::optional<QString> type;     // |T
    std::optional<QString> checkIn;  // |D, up to 12 characters
    std::optional<QString> checkOut; // |O, up to 12 characters
    std::optional<QString> name;     // |N
};

// Takes a read reply apart. Each tag is found at its first occurrence; its
// value runs to the next '|' (searched from the value's second character
// on), or, with none behind it, to the end of the reply less a final ETX.
// |D and |O take the 12 characters from their start, or what there is.
CardRead parseCard(const QString &reply);

// Joins the arrivals of the socket into replies. An arrival that begins with
// STX opens a framed reply, which takes the following arrivals until one of
// them holds its ETX; any other arrival is a reply of its own. Bytes become
// characters one for one (the STX stays character 1).
//
// A framed reply still open past MaxOpenReply bytes, or a single arrival
// longer than that, is no reply of the service (a faulty service, a stray
// client on the port): it is dropped, overflowed() turns true, and every
// arrival is ignored until reset(). So the reader never holds more than a
// few KiB, whatever comes in.
inline constexpr qsizetype MaxOpenReply = 4096;
// What the windows say when a reply overflowed: the connection is closed.
inline const QString CommunicationErrorText = QStringLiteral("communication error!");

class ReplyReader {
public:
    // The reply the arrival completes, or nullopt while a framed one is open
    // or after an overflow.
    std::optional<QString> take(const QByteArray &arrival);
    // Drops a framed reply still open (a new command went out) and clears
    // an overflow.
    void reset()
    {
        m_open.clear();
        m_overflowed = false;
    }
    bool overflowed() const { return m_overflowed; }

private:
    QByteArray m_open;
    bool m_overflowed = false;
};

} // namespace keycards::xeeder
