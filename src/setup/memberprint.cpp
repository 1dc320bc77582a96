/*
 * Gives the member list its two outputs. For paper, CtkMember() builds the report layout from a
 * table of heading labels and a table of fields, and memberPrintRow() makes the work row those
 * fields show. For Excel, exportMembers() runs its own query and writes a workbook as
 * ExportColumns directs. Layout and work row are tied by position alone, t1 being the row's first
 * text and n1 its number, so a change to one needs the matching change to the other.
 */
#include "setup/memberprint.h"

#include "platform/dates.h"
#include "platform/layoutregistry.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "records/layoutbuilders.h"

#include <xlsxwriter.h>

#include <QRegularExpression>

namespace setup {

namespace layouts {

namespace {

using platform::TextAlign;
using platform::TwipBox;

// S2 carries the page heading with the column titles, S1 the fields of one member.
const QString S2 = QStringLiteral("Section2");
const QString S1 = QStringLiteral("Section1");

// %d, %t, %p and %P print the date and time of printing, the page number
// and the number of pages.
const records::layouts::build::LabelRow PageHeaderTexts[] = {
    {"Label1", "Nama                     :", 3312, 0, 1575, 285, TextAlign::Left},
    {"Label2", "Label2", 4896, 0, 4320, 300, TextAlign::Left},
    {"Label3", "Nama Laporan       :", 3312, 288, 1575, 285, TextAlign::Left},
    {"Label4", "Member List", 4896, 288, 1365, 300, TextAlign::Left},
    {"Label11", "status                    :", 3312, 576, 1440, 210, TextAlign::Left},
    {"Label12", "Label12", 4896, 576, 2880, 225, TextAlign::Left},
    {"Label19", ":", 4752, 720, 135, 225, TextAlign::Center},
    {"Label16", "Cetak Per tanggal  :", 3312, 864, 1575, 285, TextAlign::Left},
    {"Label17", "%d", 4896, 864, 1440, 240, TextAlign::Left},
    {"Label18", "%t", 6336, 864, 1440, 240, TextAlign::Left},
    {"Label22", "Halaman :", 8856, 864, 795, 240, TextAlign::Left},
    {"Label20", "%p", 9576, 864, 375, 240, TextAlign::Center},
    {"Label23", "dari", 9864, 864, 360, 240, TextAlign::Right},
    {"Label21", "%P", 10296, 864, 375, 240, TextAlign::Center},
    {"Label8", "No", 144, 1296, 420, 210, TextAlign::Center},
    {"Label9", "Nomor", 612, 1296, 645, 285, TextAlign::Left},
    {"Label10", "Nama", 1584, 1296, 720, 285, TextAlign::Center},
    {"Label7", "Alamat", 4640, 1296, 855, 285, TextAlign::Center},
    {"Label5", "Kota", 6672, 1296, 1008, 285, TextAlign::Center},
    {"Label14", "Telp", 7740, 1296, 2250, 285, TextAlign::Center},
    {"Label6", "Lahir", 10080, 1296, 870, 285, TextAlign::Center},
};

// One field of the member section: the control's name, the work-row field it shows, and its box in
// twips.
struct Field {
    const char *name;
    const char *field;
    int left, top, width, height;
    TextAlign align;
};

// Each member takes two lines: the number and t1 to t6 at top 0, the note t7 at top 288. Control
// and field numbers part after Text5, because Text6 shows n1, so Text7 shows t6 and Text8 shows
// t7. The boxes must not run into each other: the phone ends at 7740 + 2250 = 9990, just before
// the date at 10080.
const Field DetailFields[] = {
    {"Text6", "n1", 0, 0, 288, 225, TextAlign::Right},     {"Text1", "t1", 432, 0, 1080, 240, TextAlign::Left},
    {"Text2", "t2", 1572, 0, 1968, 240, TextAlign::Left},  {"Text3", "t3", 3600, 0, 2934, 285, TextAlign::Left},
    {"Text4", "t4", 6672, 0, 1008, 285, TextAlign::Left},  {"Text5", "t5", 7740, 0, 2250, 240, TextAlign::Center},
    {"Text7", "t6", 10080, 0, 870, 240, TextAlign::Left},  {"Text8", "t7", 2448, 288, 8496, 285, TextAlign::Left},
};

} // namespace

platform::ReportLayout CtkMember()
{
    // The width of 10950 is where the last column ends, 10080 + 870, so a wider column has to take
    // its room from a neighbour.
    platform::ReportLayout layout(QStringLiteral("CtkMember"), QStringLiteral("Member"), 10950, {500, 500, 700, 700},
                                  {QStringLiteral("Arial"), 8.25});
    layout.setSectionHeight(QStringLiteral("Section4"), 120);
    // Has to reach below the column titles, which end at 1296 + 285 = 1581, and Line2 at 1584.
    layout.setSectionHeight(S2, 1590);
    // Exactly the two lines of a member: the note begins at 288 and is 285 high, together 573.
    layout.setSectionHeight(S1, 573);
    layout.setSectionHeight(QStringLiteral("Section3"), 180);
    layout.setSectionHeight(QStringLiteral("Section5"), 555);
    layout.add(S2, platform::reportImage(QStringLiteral("Image1"), {144, 0, 3015, 1200}));
    records::layouts::build::addLabels(layout, S2, PageHeaderTexts);
    records::layouts::build::shrinkHotelName(layout);
    layout.add(S2, platform::reportLine(QStringLiteral("Line1"), {0, 1296, 10950, 0}));
    layout.add(S2, platform::reportLine(QStringLiteral("Line2"), {0, 1584, 10950, 0}));
    for (const Field &f : DetailFields)
        layout.add(S1, platform::reportField(QString::fromLatin1(f.name), TwipBox{f.left, f.top, f.width, f.height},
                                             QString::fromLatin1(f.field), f.align));
    // A phone is text as typed, often several numbers in one: a cut one names
    // another. Its column takes from the address (free text, cut at any
    // width) what three numbers need set smaller, so that it prints whole.
    layout.control(QStringLiteral("Text5")).canShrink = true;
    // The address and the city, narrowed for it, are set smaller in turn, or
    // wrap onto a second line above the note, so that what printed whole in
    // their wider columns still does.
    for (const char *narrowed : {"Text3", "Text4"})
        layout.control(QString::fromLatin1(narrowed)).canShrink = true;
    // Shares the note's line and ends at 1296 + 1008 = 2304, short of the note at 2448.
    layout.add(S1, platform::reportLabel(QStringLiteral("Label13"), {1296, 288, 1008, 285},
                                         QStringLiteral("CATATAN :")));
    layout.add(QStringLiteral("Section3"), platform::reportLine(QStringLiteral("Line3"), {0, 0, 10944, 0}));
    layout.add(QStringLiteral("Section5"), platform::reportLine(QStringLiteral("Line4"), {0, 0, 10944, 0}));
    for (const char *freeText : {"Text2", "Text4"}) // whole at their length
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
    // The note on the lines its box has, set smaller, marked where it goes on.
    layout.control(QStringLiteral("Text8")).canShrink = true;
    return layout;
}
// Says what kind of value each control holds: the eight detail fields, and the two heading labels
// whose text in the table is just their own name. A control added or renamed above needs its entry
// here.
CORVANTIS_PRINTED_LAYOUT(CtkMember, {"Label2", platform::Holds::HotelName}, {"Label12", platform::Holds::MemberNumber},
                         {"Text6", platform::Holds::Count}, {"Text1", platform::Holds::MemberNumber},
                         {"Text2", platform::Holds::PersonName}, {"Text3", platform::Holds::Address},
                         {"Text4", platform::Holds::City}, {"Text5", platform::Holds::Phone},
                         {"Text7", platform::Holds::Date}, {"Text8", platform::Holds::Note})

} // namespace layouts

core::ReportWorkRow memberPrintRow(int n, const QString &nomor, const QString &nama, const QString &alamat,
                                   const QString &kota, const QString &telp, const QString &tgllahir,
                                   const QString &catatan)
{
    // The place in the list is the binding: nomor is t1, nama t2, alamat t3, kota t4, telp t5,
    // tgllahir t6 and catatan t7. The running number goes in as a whole Money value and is n1.
    return {{nomor, nama, alamat, kota, telp, tgllahir, catatan}, {platform::Money::fromWhole(n)}};
}

namespace {

// Text is written as a string whatever it looks like, so a number such as 007 keeps its zeros.
// Plain becomes a number cell when exactNumber() allows it, and a string otherwise.
enum class Kind { Text, Plain };

// The value is looked up by column name, so the order of the table below sets the order on the
// sheet and need not follow the SELECT, but each name has to occur in that SELECT. The width is in
// characters.
struct ExportColumn {
    const char *heading;
    const char *column;
    Kind kind;
    double width;
};

const ExportColumn ExportColumns[] = {
    {"Nomor", "nomor", Kind::Text, 5},           {"Nama", "nama", Kind::Text, 30},
    {"Alamat", "alamat", Kind::Plain, 40},       {"Kota", "kota", Kind::Text, 20},
    {"Identitas", "identitas", Kind::Text, 5},   {"NoID", "noid", Kind::Plain, 10},
    {"Telp", "telp", Kind::Text, 10},            {"Email", "email", Kind::Text, 20},
    {"Tempat Lahir", "tmplahir", Kind::Plain, 20}, {"Tanggal Lahir", "tgllahir", Kind::Text, 10},
    {"Jenis Kelamin", "kelamin", Kind::Text, 10}, {"Segmen", "segmen", Kind::Plain, 10},
    {"Nationality", "nationality", Kind::Text, 20}, {"Tanggal Reg", "tanggalreg", Kind::Text, 10},
    {"Jumlah CI", "jumlahci", Kind::Plain, 5},   {"Catatan", "catatan", Kind::Text, 30},
};

// Colours of the sheet, as the sheet names them (red-green-blue).
constexpr lxw_color_t White = 0xFFFFFF;
constexpr lxw_color_t Blue = 0x0000FF;
constexpr lxw_color_t Black = 0x000000;
constexpr lxw_color_t Green = 0x00FF00;

// A date column as the lists show it; anything else as stored.
QString cellText(const QString &column, const QVariant &value)
{
    if (column == QLatin1String("tgllahir") || column == QLatin1String("tanggalreg")) {
        // A date that cannot be read falls through to the stored text instead of leaving the cell
        // empty.
        const QDate date = platform::dateFromSql(value);
        if (date.isValid())
            return platform::shortDateText(date);
    }
    return value.toString();
}

// A number the sheet keeps exactly as written: an optional minus, no
// leading zero, at most 15 digits, an optional fraction.
bool exactNumber(const QString &text)
{
    // Matches "0", "-12" and "3.5"; "007", "+5", "1e3" and an empty text do not match and so stay
    // text. Being static, the pattern is built once and not for each cell.
    static const QRegularExpression pattern(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    if (!pattern.match(text).hasMatch())
        return false;
    // Excel keeps numbers as doubles, which hold 15 significant digits; a longer identity number
    // could come back with its last digits changed. Digits on both sides of the point count, the
    // minus and the point do not.
    int digits = 0;
    for (const QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    return digits <= 15;
}

} // namespace

bool exportMembers(const QSqlDatabase &db, const QString &path, QString *error)
{
    // Runs before the workbook is created, so a query that throws leaves no workbook behind to be
    // closed.
    const platform::Rows members = platform::queryRows(
        db, QStringLiteral("SELECT nomor, nama, alamat, kota, identitas, noid, telp, email, tmplahir, tgllahir, "
                           "kelamin, segmen, nationality, tanggalreg, jumlahci, catatan FROM member ORDER BY nomor"));

    const QByteArray file = path.toLocal8Bit();
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);

    // Formats belong to the workbook and are released with it by workbook_close(), so none is
    // freed here.
    lxw_format *title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 18);
    format_set_font_color(title, White);
    format_set_bg_color(title, Blue);
    lxw_format *band = workbook_add_format(workbook);
    format_set_font_color(band, White);
    format_set_bg_color(band, Blue);
    lxw_format *heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_font_color(heading, Black);
    format_set_bg_color(heading, Green);

    worksheet_write_string(sheet, 0, 0, "Daftar Member", title);
    lxw_col_t c = 0;
    for (const ExportColumn &col : ExportColumns) {
        // The title sits in column 0; the blank cells carry the background on across the remaining
        // columns.
        if (c > 0)
            worksheet_write_blank(sheet, 0, c, band);
        worksheet_write_string(sheet, 1, c, col.heading, heading);
        worksheet_set_column(sheet, c, c, col.width, nullptr);
        ++c;
    }

    for (int r = 0; r < members.count(); ++r) {
        // Sheet row 0 is the title and row 1 the headings, so member 0 goes to row 2.
        const lxw_row_t row = lxw_row_t(r + 2);
        c = 0;
        for (const ExportColumn &col : ExportColumns) {
            const QString column = QString::fromLatin1(col.column);
            const QVariant value = members.value(r, column);
            QString text;
            // Decided ahead of the null test, so this column is filled for each member: 0 gives
            // the first word, another number or null the second.
            if (column == QLatin1String("kelamin"))
                text = value.toInt() == 0 && !value.isNull() ? QStringLiteral("Laki-laki") : QStringLiteral("Perempuan");
            else if (value.isNull()) {
                // c is counted by hand, so it has to move on before the continue, or the member's
                // later values would slide one column to the left.
                ++c; // an empty cell
                continue;
            } else
                text = cellText(column, value);
            // A noid of "3" becomes a number cell, while a telp of "3" stays a string because its
            // column is Kind::Text.
            if (col.kind == Kind::Plain && exactNumber(text))
                worksheet_write_number(sheet, row, c, text.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, row, c, text.toUtf8().constData(), nullptr);
            ++c;
        }
    }

    // The file is written at this point, so a path that cannot be written shows up here. The call
    // also frees the workbook, even when it fails, so neither workbook nor sheet may be used
    // afterwards.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromLatin1(lxw_strerror(result));
        return false;
    }
    return true;
}

} // namespace setup
