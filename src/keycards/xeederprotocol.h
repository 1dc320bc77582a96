#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// Cuts the arrivals of the socket into replies. A reply is STX, its text
// and ETX; it may come in several arrivals, and it ends at its ETX: what
// follows starts the next reply. Bytes become characters one for one (the
// STX stays character 1, the ETX the last).
//
// Anything else is no reply of the service and never counts as one: bytes
// where a reply should begin but no STX stands (a stray byte, the rest of a
// reply whose start was lost), an STX inside an open reply, or a reply still
// open past MaxOpenReply bytes (a faulty service, a stray client on the
// port). The reader then turns faulted(), drops what it held, and ignores
// every arrival until reset(). So it never holds more than a few KiB,
// whatever comes in.
inline constexpr qsizetype MaxOpenReply = 4096;
// What the windows say when the reader faulted: the connection is closed.
inline const QString CommunicationErrorText = QStringLiteral("communication error!");

class ReplyReader {
public:
    // The replies the arrival completes, in order; those that the arrival
    // completed before a fault included. Nothing once faulted.
    QStringList take(const QByteArray &arrival);
    // Drops a reply still open (a new command went out) and clears a fault.
    void reset()
    {
        m_open.clear();
        m_faulted = false;
    }
    bool faulted() const { return m_faulted; }

private:
    void fault();

    QByteArray m_open;
    bool m_faulted = false;
};

} // namespace keycards::xeeder
