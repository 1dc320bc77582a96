#include "support/layoutcheck.h"

#include "core/accountingoutbox.h"
#include "platform/money.h"
#include "platform/twips.h"
#include "records/amountwords.h"
#include "records/stays.h"
#include "records/textlengths.h"
#include "setup/hotelidentity.h"
#include "setup/partners.h"
#include "setup/revenueaccounts.h"
#include "setup/roomtypes.h"
#include "setup/segments.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace testsupport {

using platform::Holds;
using platform::Money;
using platform::PlacedItem;
using platform::ReportControlKind;

namespace {

const QString NoValueMark = QStringLiteral("###");

bool isText(const PlacedItem &item)
{
    return item.kind == ReportControlKind::Label || item.kind == ReportControlKind::Field
           || item.kind == ReportControlKind::Function;
}

// Ink a reader sees: a text with something in it, a picture, a rule.
bool inked(const PlacedItem &item)
{
    if (isText(item))
        return !item.text.trimmed().isEmpty();
    if (item.kind == ReportControlKind::Image)
        return !item.text.isEmpty();
    return item.kind == ReportControlKind::Line;
}

double blankWidth(const PlacedItem &item)
{
    if (!isText(item))
        return 0;
    QFont font(platform::fontFamily(item.font.family));
    font.setPixelSize(std::max(1, int(item.font.size * 20 + 0.5)));
    font.setBold(item.font.bold);
    font.setItalic(item.font.italic);
    return QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
}

// Two texts of one printed row closer than a blank of either's font: a
// reader takes them for one value. A rule through a text's glyphs strikes
// it out; a rule beside one is a column's border and may come close. Rules
// and pictures against each other are the layout's drawing, not text.
bool touch(const PlacedItem &a, const PlacedItem &b)
{
    if (!isText(a) && !isText(b))
        return false;
    platform::TwipBox x = platform::inkBox(a);
    platform::TwipBox y = platform::inkBox(b);
    if (!isText(a) || !isText(b)) {
        // A rule is a hairline: it crosses a text only where it runs inside the glyphs.
        x.width = std::max(x.width, 1);
        x.height = std::max(x.height, 1);
        y.width = std::max(y.width, 1);
        y.height = std::max(y.height, 1);
        return x.left < y.left + y.width && y.left < x.left + x.width && x.top < y.top + y.height
               && y.top < x.top + x.height;
    }
    if (!(x.top < y.top + y.height && y.top < x.top + x.height))
        return false;
    const double apart = std::max(y.left - (x.left + x.width), x.left - (y.left + y.width));
    return apart < std::max(blankWidth(a), blankWidth(b));
}

} // namespace

QStringList printFaults(const platform::Report &report, const QSet<QString> &notes)
{
    const platform::ReportPages pages = report.paginate();
    const int left = report.layout().margins().left;
    const int right = left + report.layout().width();
    std::vector<const PlacedItem *> shown;
    for (const PlacedItem &item : pages.items)
        if (inked(item))
            shown.push_back(&item);
    QStringList found;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const PlacedItem &a = *shown[i];
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (a.page == shown[j]->page && touch(a, *shown[j]))
                found << QStringLiteral("%1 / %2 touch on page %3").arg(a.control, shown[j]->control).arg(a.page);
        if (!isText(a))
            continue;
        const platform::TwipBox ink = platform::inkBox(a);
        if (ink.left < left || ink.left + ink.width > right)
            found << QStringLiteral("%1 outside on page %2").arg(a.control).arg(a.page);
        // Blanks past the box's end carry no ink: losing them cuts nothing.
        const bool cut = !a.fullText.startsWith(a.text) || !a.fullText.mid(a.text.size()).trimmed().isEmpty();
        // A clerk's note that goes on past its box's lines ends with the
        // mark that says so, after as much as a remark of one line at least.
        const bool marked = a.text.endsWith(platform::GoesOnMark) && a.fullText.startsWith(a.text.chopped(1))
                            && a.text.size() <= a.fullText.size();
        if (marked ? !notes.contains(a.control) || a.text.size() - 1 < records::RemarkLength : cut)
            found << QStringLiteral("%1 cut on page %2").arg(a.control).arg(a.page);
        // The mark of a figure that fits nowhere: no reader learns the value,
        // and free text made of digits must never come to it.
        if (a.text == NoValueMark && a.fullText != NoValueMark)
            found << QStringLiteral("%1 prints %2 on page %3").arg(a.control, NoValueMark).arg(a.page);
    }
    found.removeDuplicates();
    return found;
}

QString longestAmountInWords()
{
    QString longest;
    for (char d = '1'; d <= '9'; ++d) {
        const QString words = records::konversi1(Money::parseOr(QString(12, QLatin1Char(d))));
        if (words.size() > longest.size())
            longest = words;
    }
    return QStringLiteral("# ") + longest + QStringLiteral(" #");
}

namespace {

// The two rows of an amount field: the largest amount, and one whose sum
// with it passes the ceiling. Values, as a print's rows carry them.
const Money Ceiling = Money::ceiling();
const Money PastCeiling = Money::fromRaw(123'456'700); // 12,345.67
const QString LongFreeText = QStringLiteral("JL. JENDERAL GATOT SUBROTO KAVLING 52 MERDEKA RAYA BANDUNG UTARA "
                                            "KELURAHAN WIJAYAKUSUMA KECAMATAN SUMUR BANDUNG 40111 INDONESIA");

// Names and descriptions as a clerk types them, of the wide capitals many
// carry (M, W): they take more room than most free text of their length.
const QString WideFreeText = QStringLiteral("MUHAMMAD WAHYUDI WIRAWAN MAHMUD WIJAYA MAKAN MALAM MEWAH WISMA MAWAR "
                                            "WAWANCARA MEWAH MANGGA WANGI MAWAR MERAH WAHANA MEGAH");

bool isAmount(Holds holds)
{
    return holds == Holds::Amount || holds == Holds::Total;
}

bool placeholder(const platform::ReportControl &c)
{
    // A caption the print replaces: empty, or the control's own name with a
    // blank before its number ("Label 4").
    if (c.caption.isEmpty())
        return true;
    static const QRegularExpression spaced(QStringLiteral("^([A-Za-z]+) (\\d+)$"));
    if (c.caption.compare(c.name, Qt::CaseInsensitive) == 0)
        return true;
    const QRegularExpressionMatch m = spaced.match(c.caption);
    return m.hasMatch() && (m.captured(1) + m.captured(2)).compare(c.name, Qt::CaseInsensitive) == 0;
}

// Text of that many characters in words of eight of the widest letter.
QString widestWords(int length)
{
    QString words;
    for (int i = 0; i < length; ++i)
        words += i % 9 == 8 ? QLatin1Char(' ') : QLatin1Char('W');
    return words;
}

// Free text of that many characters: capitals in words as a clerk types
// them (of `words`), its last character ink.
QString typedText(int length, const QString &words = LongFreeText)
{
    QString text;
    while (text.size() < length)
        text += words + QLatin1Char(' ');
    text.truncate(length);
    if (text.endsWith(QLatin1Char(' ')))
        text[text.size() - 1] = QLatin1Char('W');
    return text;
}

// An e-mail address of that many characters, as a clerk types one: in
// small letters, its words joined by dots, one word that never wraps.
QString typedEmail(int length)
{
    const QString domain = QStringLiteral("@hadikusumo-santoso.co.id");
    QString local = typedText(length - int(domain.size())).toLower();
    local.replace(QLatin1Char(' '), QLatin1Char('.'));
    return local + domain;
}

} // namespace

QString widestValue(Holds holds)
{
    switch (holds) {
    case Holds::Text: return QString();
    // The name of the hotel at the most its window takes: words of eight
    // of the widest letter.
    case Holds::HotelName: return widestWords(setup::HotelNameLength);
    // The address too, at the most the hotel window takes.
    case Holds::HotelAddress: return widestWords(setup::HotelAddressLength);
    // Prefix, month and year, the user id of full length, the counter.
    case Holds::DocumentNumber: return QStringLiteral("TG1226WW0010");
    case Holds::MemberNumber: return QStringLiteral("MW00000001");
    case Holds::UserId: return QStringLiteral("WW");
    // Twenty characters, as many as the user's entry box takes, all of the
    // widest letter.
    case Holds::UserName: return QString(20, QLatin1Char('W'));
    // Codes at the most their source takes, all of the widest letter.
    case Holds::PostingCode: return QString(setup::PostingCodeLength, QLatin1Char('W'));
    // An account number as long as the accounting file takes a code
    // (the chart picker offers every account), of the widest figure.
    case Holds::AccountCode: return QString(core::AccountingCodeLength, QLatin1Char('8'));
    case Holds::PartnerCode: return QString(setup::PartnerCodeLength, QLatin1Char('W'));
    case Holds::SegmentCode: return QString(setup::SegmentCodeLength, QLatin1Char('W'));
    case Holds::RoomType: return QString(setup::RoomTypeCodeLength, QLatin1Char('W'));
    // The name at the most the room-type window takes, in words of the
    // widest letter, with the longer of the two smoking marks.
    case Holds::RoomTypeName: return widestWords(setup::RoomTypeNameLength) + QStringLiteral(" / NON SMOKING");
    case Holds::IdentityKind: return QString(records::IdentityKindLength, QLatin1Char('W'));
    // Ten characters, as many as the room's entry box takes, wide letters.
    case Holds::Room: return QStringLiteral("WISMA-1001");
    // Three numbers in one box, as a clerk types them.
    case Holds::Phone: return QStringLiteral("022-4201234 / 022-4201235 / 0812-2000-1111");
    // As long as the hotel window takes it, of digits (no letter of a phone
    // is wider) with the separators a clerk types.
    case Holds::HotelPhone: {
        QString phone = widestValue(Holds::Phone);
        while (phone.size() < setup::HotelPhoneLength)
            phone += QLatin1Char('8');
        return phone.left(setup::HotelPhoneLength);
    }
    // An identity card's sixteen digits.
    case Holds::IdentityNumber: return QStringLiteral("3273012345670001");
    case Holds::Status: return QStringLiteral("Confirmed");
    case Holds::StayStatus: return QStringLiteral("CO");
    // Three capital O's outrun any other status a room takes.
    case Holds::RoomStatus: return QStringLiteral("OOO");
    case Holds::Date: return QStringLiteral("28/12/2026");
    case Holds::Time: return QStringLiteral("23:58:58");
    case Holds::Moment: return QStringLiteral("28/12/2026 23:58:58");
    case Holds::Period: return QStringLiteral("28/12/2026 s/d 28/12/2026");
    case Holds::Count: return QStringLiteral("888");
    case Holds::Percent: return QStringLiteral("100.00");
    case Holds::Amount: return QStringLiteral("-999,999,999,999.00");
    case Holds::Total: return QStringLiteral("-1,000,000,012,345.67");
    case Holds::AmountInWords: return longestAmountInWords();
    case Holds::Flag: return QStringLiteral("W");
    // Three capital O's outrun any two letters a reservation's status gives.
    case Holds::ChartMark: return QStringLiteral("OOO");
    // Free text at the most its entry box takes.
    case Holds::CountryCode: return QString(records::CountryCodeLength, QLatin1Char('W'));
    // The longest module and action names the activity log writes.
    case Holds::LogName: return QStringLiteral("Cetak Tag Non Stay");
    // Names and descriptions of the wide letters.
    case Holds::PersonName: return typedText(records::PersonNameLength, WideFreeText);
    case Holds::CompanyName: return typedText(records::CompanyNameLength, WideFreeText);
    case Holds::Address: return typedText(records::AddressLength);
    case Holds::City: return typedText(records::CityLength);
    case Holds::Nationality:
        return widestValue(Holds::CountryCode) + QStringLiteral(" / ") + typedText(records::NationalityLength);
    case Holds::Email: return typedEmail(records::EmailLength);
    case Holds::Description: return typedText(records::DescriptionLength, WideFreeText);
    case Holds::Remark: return typedText(records::RemarkLength, WideFreeText);
    case Holds::Note: return typedText(records::NoteLength);
    case Holds::LineRemark: return typedText(records::AutoRemarkLength);
    default: return LongFreeText;
    }
}

std::optional<Holds> fieldHolds(const QString &field)
{
    static const QHash<QString, Holds> known = [] {
        QHash<QString, Holds> h;
        auto put = [&h](std::initializer_list<const char *> names, Holds holds) {
            for (const char *n : names)
                h.insert(QString::fromLatin1(n).toLower(), holds);
        };
        put({"nobill", "notagihan", "notamu", "noreservasi", "norsv", "nomor", "nodok", "bukti"},
            Holds::DocumentNumber);
        put({"kasir", "user_id"}, Holds::UserId);
        put({"user"}, Holds::UserName);
        put({"nama", "tamu"}, Holds::PersonName);
        put({"tanggal", "ci", "co", "tglci", "tglco", "tanggal_ci", "tanggal_co", "tanggal_rs", "tgllahir"},
            Holds::Date);
        put({"jam", "waktuco"}, Holds::Time);
        put({"pax", "lama"}, Holds::Count);
        put({"nationality", "tmplahir"}, Holds::City);
        put({"warga"}, Holds::CountryCode);
        put({"segmen"}, Holds::SegmentCode);
        put({"idtravel"}, Holds::PartnerCode);
        put({"identitas"}, Holds::IdentityKind);
        put({"namatravel"}, Holds::CompanyName);
        put({"feedback"}, Holds::Remark);
        put({"kelamin"}, Holds::Flag);
        put({"noid"}, Holds::IdentityNumber);
        put({"keterangan"}, Holds::Remark);
        put({"catatan"}, Holds::Note);
        put({"alamat"}, Holds::Address);
        put({"kota"}, Holds::City);
        put({"telp"}, Holds::Phone);
        put({"kamar", "nokamar"}, Holds::Room);
        put({"tipe"}, Holds::RoomType);
        put({"status"}, Holds::Status);
        put({"dept", "kode"}, Holds::PostingCode);
        put({"perkiraan"}, Holds::AccountCode);
        return h;
    }();
    const auto it = known.find(field.toLower());
    if (it == known.end())
        return std::nullopt;
    return *it;
}

QSet<QString> noteControls(const platform::RegisteredLayout &entry, const platform::ReportLayout &layout)
{
    QSet<QString> notes;
    for (const platform::ReportSection *s : layout.sections())
        for (const platform::ReportControl &c : s->controls) {
            std::optional<Holds> holds;
            for (const platform::LayoutFill &f : entry.fills)
                if (c.name.compare(QString::fromLatin1(f.control), Qt::CaseInsensitive) == 0)
                    holds = f.holds;
            if (!holds && c.kind != ReportControlKind::Label && !c.field.isEmpty())
                holds = fieldHolds(c.field);
            if (holds == Holds::Note || holds == Holds::LineRemark)
                notes.insert(c.name);
        }
    return notes;
}

platform::Report widestReport(const platform::RegisteredLayout &entry, bool negative, QStringList *faults)
{
    platform::Report report(entry.make());
    const platform::ReportLayout &layout = report.layout();
    auto declared = [&entry](const platform::ReportControl &c) -> std::optional<Holds> {
        for (const platform::LayoutFill &f : entry.fills)
            if (c.name.compare(QString::fromLatin1(f.control), Qt::CaseInsensitive) == 0)
                return f.holds;
        return std::nullopt;
    };
    // Field name -> the two rows' values.
    QHash<QString, std::pair<QVariant, QVariant>> values;
    QStringList captions;
    // What the print shows at run time prints here too: every control
    // hidden in the layout is shown, filled as the others are, but for one
    // the registration says this print keeps hidden.
    for (const platform::ReportSection *s : layout.sections())
        for (const platform::ReportControl &c : s->controls)
            if (!c.visible && declared(c) != Holds::KeptHidden)
                report.setVisible(c.name, true);
    for (const platform::ReportSection *s : layout.sections()) {
        for (const platform::ReportControl &c : s->controls) {
            if (c.kind == ReportControlKind::Line || c.kind == ReportControlKind::Image)
                continue;
            std::optional<Holds> holds = declared(c);
            if (c.kind == ReportControlKind::Label) {
                if (!holds) {
                    if (placeholder(c))
                        *faults << QStringLiteral("%1 is filled by the print, with what is not declared").arg(c.name);
                    continue;
                }
                if (*holds == Holds::Text || *holds == Holds::KeptHidden)
                    continue;
                captions << c.name;
                report.setCaption(c.name, isAmount(*holds) && !negative ? widestValue(*holds).mid(1)
                                                                         : widestValue(*holds));
                continue;
            }
            if (c.field.isEmpty())
                continue;
            if (!holds)
                holds = fieldHolds(c.field);
            if (!holds && c.format != platform::NumberFormat::None)
                holds = Holds::Amount;
            if (!holds && c.kind == ReportControlKind::Function && c.aggregate == platform::Aggregate::Sum)
                holds = Holds::Amount;
            if (!holds) {
                *faults << QStringLiteral("%1 shows the field %2, whose value is not known").arg(c.name, c.field);
                values.insert(c.field.toLower(), {QString(), QString()});
                continue;
            }
            if (isAmount(*holds)) {
                if (c.format == platform::NumberFormat::None) {
                    // A formatted amount kept as text.
                    const QString text = widestValue(Holds::Amount).mid(negative ? 0 : 1);
                    values.insert(c.field.toLower(), {text, text});
                } else {
                    values.insert(c.field.toLower(), {QVariant::fromValue(negative ? -Ceiling : Ceiling),
                                                      QVariant::fromValue(negative ? -PastCeiling : PastCeiling)});
                }
            } else if (!values.contains(c.field.toLower())) {
                // A count comes from its column as a number; anything else as text.
                const QVariant v = *holds == Holds::Count ? QVariant(888) : QVariant(widestValue(*holds));
                values.insert(c.field.toLower(), {v, v});
            }
        }
    }
    for (const platform::ReportGroup &g : layout.groups())
        if (!values.contains(g.field.toLower()))
            values.insert(g.field.toLower(), {QStringLiteral("W"), QStringLiteral("W")});
    std::vector<QString> names;
    std::vector<QVariant> first, second;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names.push_back(it.key());
        first.push_back(it.value().first);
        second.push_back(it.value().second);
    }
    const platform::ReportRow::Columns columns = platform::ReportRow::columns(names);
    report.setRows({platform::ReportRow(columns, first), platform::ReportRow(columns, second)});
    return report;
}

} // namespace testsupport
