#include "frontoffice/registrationform.h"

#include "core/settings.h"
#include "platform/dates.h"
#include "platform/layoutregistry.h"
#include "platform/queries.h"
#include "records/reservations.h"

#include <QHash>

namespace frontoffice {

namespace layouts {

namespace {

using platform::ReportFont;
using platform::TextAlign;
using platform::TwipBox;

const QString PageHeader = QStringLiteral("Section2");
const QString ReportFooter = QStringLiteral("Section5");

// The fixed texts, colons, boxes and lines carry no name on the form; they
// are numbered in the order they are added.
class FormBuilder {
public:
    explicit FormBuilder(platform::ReportLayout &layout) : m_layout(layout) {}

    void caption(const QString &section, int left, int top, const QString &text, int width = 1440)
    {
        m_layout.add(section, platform::reportLabel(next(QStringLiteral("Caption")), {left, top, width, 240}, text));
    }
    void value(const QString &section, const char *name, int left, int top, int width,
               TextAlign align = TextAlign::Left)
    {
        m_layout.add(section, platform::reportLabel(QString::fromLatin1(name), {left, top, width, 240}, QString(), align));
    }
    void colon(int left, int top)
    {
        m_layout.add(PageHeader, platform::reportLabel(next(QStringLiteral("Colon")), {left, top, 135, 240},
                                                       QStringLiteral(":")));
    }
    // A caption, its colon and its value label in the left or right block.
    void entry(bool right, int top, const QString &text, const char *name, int width = 2730)
    {
        const int left = right ? 5184 : 288;
        caption(PageHeader, left, top, text);
        colon(left + 1440, top);
        if (name)
            value(PageHeader, name, left + 1584, top, width);
    }
    void box(int left, int top)
    {
        const QString n = next(QStringLiteral("Box"));
        m_layout.add(PageHeader, platform::reportLine(n + QStringLiteral("T"), {left, top, 195, 0}));
        m_layout.add(PageHeader, platform::reportLine(n + QStringLiteral("B"), {left, top + 195, 195, 0}));
        m_layout.add(PageHeader, platform::reportLine(n + QStringLiteral("L"), {left, top, 0, 195}));
        m_layout.add(PageHeader, platform::reportLine(n + QStringLiteral("R"), {left + 195, top, 0, 195}));
    }
    void line(const QString &section, int left, int top, int width)
    {
        m_layout.add(section, platform::reportLine(next(QStringLiteral("Line")), {left, top, width, 0}));
    }

private:
    QString next(const QString &kind) { return kind + QString::number(++m_count[kind]); }

    platform::ReportLayout &m_layout;
    QHash<QString, int> m_count;
};

// The page header's top band: the logo, the hotel and the form's title,
// and the header's rules.
void addTopBand(platform::ReportLayout &layout, FormBuilder &f)
{
    layout.add(PageHeader, platform::reportImage(QStringLiteral("Image1"), {288, 0, 3015, 1200}));
    layout.add(PageHeader, platform::reportLabel(QStringLiteral("Label1"), {3456, 0, 6048, 435}, QString(),
                                                 TextAlign::Left, ReportFont{QStringLiteral("Arial"), 14, true}))
        .canShrink = true; // the hotel's name, however long
    // The hotel's address, set smaller where a long one needs it.
    layout.add(PageHeader, platform::reportLabel(QStringLiteral("Label2"), {3456, 432, 6048, 300}, QString()))
        .canShrink = true;
    f.line(PageHeader, 3456, 750, 6042);
    // The hotel's phones have a line of their own under the address, set
    // smaller to print whole: a cut number is another one.
    layout.add(PageHeader, platform::reportLabel(QStringLiteral("Label92"), {3456, 780, 2640, 240}, QString()))
        .canShrink = true;
    layout.add(PageHeader, platform::reportLabel(QStringLiteral("LabelRSV"), {6192, 750, 3315, 570},
                                                 QStringLiteral("Registration Form"), TextAlign::Right,
                                                 ReportFont{QStringLiteral("Arial"), 14, true}));
    f.line(PageHeader, 288, 1500, 9210);
    f.line(PageHeader, 288, 4032, 9210);
    f.line(PageHeader, 144, 5328, 9210);
}

// The page header's body down to the note: the stay, left block and right
// block.
void addStayBlock(platform::ReportLayout &layout, FormBuilder &f)
{
    f.entry(false, 1200, QStringLiteral("Room"), "Label8", 1875);
    // The room's type by name and its smoking mark, set smaller where a
    // long name needs it.
    f.value(PageHeader, "Label28", 3744, 1200, 5760);
    layout.control(QStringLiteral("Label28")).canShrink = true;
    f.entry(false, 1584, QStringLiteral("Nomor"), "Label3");
    f.entry(true, 1584, QStringLiteral("Reservation"), "Label5");
    f.entry(false, 1872, QStringLiteral("Name"), "Label4", 2880);
    f.entry(true, 1872, QStringLiteral("Check In"), "Label6");
    f.entry(false, 2160, QStringLiteral("Pax"), "Label10", 435);
    f.caption(PageHeader, 2880, 2160, QStringLiteral("Long Of Stay"), 1152);
    f.colon(4032, 2160);
    f.value(PageHeader, "Label18", 4176, 2160, 330, TextAlign::Center);
    f.caption(PageHeader, 4560, 2160, QStringLiteral("Days"), 576);
    f.entry(true, 2160, QStringLiteral("Check Out"), "Label7", 1152);
    f.caption(PageHeader, 7920, 2160, QStringLiteral("Time : 12:00 PM"), 1584);
    f.entry(false, 2448, QStringLiteral("Room Rate"), "Label91", 1768);
    layout.control(QStringLiteral("Label91")).align = TextAlign::Center;
    f.caption(PageHeader, 3700, 2448, QStringLiteral("/ Days"), 720);
    // The segment's code, of up to ten letters, set smaller where a wide one
    // needs it.
    f.entry(true, 2448, QStringLiteral("Status"), "Label9", 864);
    f.caption(PageHeader, 7680, 2448, QStringLiteral("Segmen"), 648);
    f.colon(8328, 2448);
    f.value(PageHeader, "Label30", 8460, 2448, 1044);
    layout.control(QStringLiteral("Label30")).canShrink = true;
    f.entry(false, 2736, QStringLiteral("Payment"), nullptr);
    f.box(1872, 2736);
    f.caption(PageHeader, 2160, 2736, QStringLiteral("Cash"), 720);
    f.box(3024, 2736);
    f.caption(PageHeader, 3312, 2736, QStringLiteral("OTA / Company"), 1584);
    f.entry(true, 2736, QStringLiteral("Travel Agent"), "Label16");
    f.box(1872, 3024);
    f.caption(PageHeader, 2160, 3024, QStringLiteral("Credit/Debit/Transfer"), 2016);
    f.entry(true, 3024, QStringLiteral("Group"), "Label19");
    f.entry(false, 3312, QStringLiteral("Guarantee"), nullptr);
    f.box(1872, 3312);
    // The identity's kind, set smaller where a wide one needs it.
    f.value(PageHeader, "Label68", 2160, 3312, 870);
    layout.control(QStringLiteral("Label68")).canShrink = true;
    f.box(3024, 3312);
    f.caption(PageHeader, 3312, 3312, QStringLiteral("CASH /"), 720);
    f.value(PageHeader, "Label75", 4032, 3312, 1005);
    f.entry(true, 3312, QStringLiteral("Member ID"), "Label20");
    f.entry(false, 3600, QStringLiteral("Note"), "Label26", 7635);
    // The clerk's note on the two lines down to the rule above the guest, set
    // smaller where it must, marked where it goes on past them.
    platform::ReportControl &note = layout.control(QStringLiteral("Label26"));
    note.box.height = 420;
    note.canShrink = true;
}

// The page header's guest lines, under the stay's block.
void addGuestBlock(platform::ReportLayout &layout, FormBuilder &f)
{
    f.entry(false, 4176, QStringLiteral("Address"), "Label11", 3165);
    f.entry(true, 4176, QStringLiteral("Kelamin"), "Label25");
    f.entry(false, 4464, QStringLiteral("City"), "Label12");
    f.entry(true, 4464, QStringLiteral("No HP"), "Label21");
    f.entry(false, 4752, QStringLiteral("ID Number"), "Label13");
    f.entry(true, 4752, QStringLiteral("Email"), "Label22");
    f.entry(false, 5040, QStringLiteral("Place/Date Of Birth"), "Label23", 1640);
    f.caption(PageHeader, 3600, 5040, QStringLiteral("/"), 144);
    f.value(PageHeader, "Label24", 3744, 5040, 1290);
    f.entry(true, 5040, QStringLiteral("Nationality"), "Label29");
    f.value(PageHeader, "Label15", 288, 5472, 9225);
    layout.control(QStringLiteral("Label15")).canGrow = true;
}

// Report footer: who printed it, when, and the signature places.
void addFooter(platform::ReportLayout &layout, FormBuilder &f)
{
    f.line(ReportFooter, 288, 144, 9210);
    f.caption(ReportFooter, 288, 144, QStringLiteral("Printed By  :"), 1008);
    f.value(ReportFooter, "LblNama", 1296, 144, 2445);
    f.caption(ReportFooter, 6192, 144, QStringLiteral("Date  :"), 720);
    layout.add(ReportFooter, platform::reportLabel(QStringLiteral("LblTanggal"), {6912, 144, 1008, 240},
                                                   QStringLiteral("%d")));
    layout.add(ReportFooter, platform::reportLabel(QStringLiteral("LblJam"), {7920, 144, 1296, 240},
                                                   QStringLiteral("%t")));
    f.caption(ReportFooter, 1296, 432, QStringLiteral("Receptionist"));
    f.caption(ReportFooter, 7200, 432, QStringLiteral("Guest"));
    f.caption(ReportFooter, 432, 1296, QStringLiteral("("), 144);
    f.value(ReportFooter, "Label88", 576, 1296, 2445, TextAlign::Center);
    f.caption(ReportFooter, 3024, 1296, QStringLiteral(")"), 144);
    f.caption(ReportFooter, 6192, 1296, QStringLiteral("("), 144);
    f.value(ReportFooter, "Label89", 6336, 1296, 2100, TextAlign::Center);
    f.caption(ReportFooter, 8496, 1296, QStringLiteral(")"), 144);
}

// The values set smaller where a long one needs it.
void markShrinking(platform::ReportLayout &layout)
{
    // The clerk's name, set smaller where a long one needs it.
    for (const char *clerk : {"LblNama", "Label88"})
        layout.control(QString::fromLatin1(clerk)).canShrink = true;
    // The guest's phones as typed, several numbers at most: set smaller to
    // print whole, since a cut number is another guest's.
    layout.control(QStringLiteral("Label21")).canShrink = true;
    // Names, addresses, places and remarks whole at their length.
    for (const char *freeText :
         {"Label11", "Label12", "Label16", "Label19", "Label22", "Label23", "Label29", "Label4", "Label89"})
        layout.control(QString::fromLatin1(freeText)).canShrink = true;
}

} // namespace

platform::ReportLayout ReservationForm()
{
    platform::ReportLayout layout(QStringLiteral("ReservationForm"), QStringLiteral("Registration Form"), 9600,
                                  {700, 700, 700, 700}, {QStringLiteral("Arial"), 8.25});
    layout.setSectionHeight(QStringLiteral("Section4"), 0);
    layout.setSectionHeight(PageHeader, 5835);
    layout.setSectionHeight(QStringLiteral("Section1"), 30);
    layout.setSectionHeight(QStringLiteral("Section3"), 6);
    layout.setSectionHeight(ReportFooter, 1725);
    FormBuilder f(layout);

    addTopBand(layout, f);
    addStayBlock(layout, f);
    addGuestBlock(layout, f);
    addFooter(layout, f);
    markShrinking(layout);
    return layout;
}
CORVANTIS_PRINTED_LAYOUT(ReservationForm, {"Label1", platform::Holds::HotelName},
                         {"Label2", platform::Holds::HotelAddress}, {"Label92", platform::Holds::HotelPhone},
                         {"Label3", platform::Holds::DocumentNumber},
                         {"Label4", platform::Holds::PersonName}, {"Label5", platform::Holds::Date},
                         {"Label6", platform::Holds::Date}, {"Label7", platform::Holds::Date},
                         {"Label8", platform::Holds::Room}, {"Label9", platform::Holds::Status},
                         {"Label10", platform::Holds::Count}, {"Label11", platform::Holds::Address},
                         {"Label12", platform::Holds::City}, {"Label13", platform::Holds::IdentityNumber},
                         {"Label68", platform::Holds::IdentityKind}, {"Label16", platform::Holds::CompanyName},
                         {"Label18", platform::Holds::Count}, {"Label19", platform::Holds::CompanyName},
                         {"Label20", platform::Holds::MemberNumber}, {"Label21", platform::Holds::Phone},
                         {"Label22", platform::Holds::Email}, {"Label23", platform::Holds::City},
                         {"Label24", platform::Holds::Date}, {"Label25", platform::Holds::Flag},
                         {"Label26", platform::Holds::Note}, {"Label29", platform::Holds::Nationality},
                         {"Label30", platform::Holds::SegmentCode}, {"Label89", platform::Holds::PersonName},
                         {"LblNama", platform::Holds::UserName}, {"Label88", platform::Holds::UserName},
                         {"Label91", platform::Holds::Amount}, {"Label75", platform::Holds::Amount},
                         {"Label28", platform::Holds::RoomTypeName}, {"Label15", platform::Holds::Remark})

} // namespace layouts

namespace {

QString dateText(const QDate &date)
{
    return date.isValid() ? platform::shortDateText(date) : QString();
}

QString numberText(const std::optional<int> &n)
{
    return n ? QString::number(*n) : QString();
}

// "###,###,###": whole units with thousands separators, nothing for zero
// or for a value that is no number. The value formats as it is stored,
// never through text.
QString wholeAmount(const QVariant &value)
{
    if (!platform::reportNumberText(value))
        return QString();
    const QString text = platform::formatReportValue(value, platform::NumberFormat::Whole);
    return text == QStringLiteral("0") || text == QStringLiteral("-0") ? QString() : text;
}

QString roomTypeText(const QSqlDatabase &db, const QString &room)
{
    const platform::Rows rows = platform::queryRows(
        db,
        QStringLiteral("SELECT t.tipe, k.smoking FROM kamar k JOIN tipekamar t ON t.kode = k.tipe WHERE k.nomor = ?"),
        {room});
    if (rows.isEmpty())
        return QString();
    const QString type = rows.value(0, QStringLiteral("tipe")).toString();
    return type + (rows.value(0, QStringLiteral("smoking")).toString() == QStringLiteral("Y")
                       ? QStringLiteral(" / SMOKING")
                       : QStringLiteral(" / NON SMOKING"));
}

// Shown when the header row 'logo' says "y" or there is no such row.
bool logoShown(const QSqlDatabase &db)
{
    const platform::Rows rows = platform::queryRows(
        db, QStringLiteral("SELECT tampil FROM header WHERE keterangan = ?"), {QStringLiteral("logo")});
    return rows.isEmpty() || rows.value(0, QStringLiteral("tampil")).toString() == QStringLiteral("y");
}

} // namespace

std::optional<platform::Report> registrationForm(const QSqlDatabase &db, const RegistrationFormInput &input)
{
    const auto found = records::findReservation(db, input.norsv);
    if (!found)
        return std::nullopt;
    const records::Reservation &r = *found;
    const QString join = QStringLiteral(" / ");

    platform::Report report(layouts::ReservationForm());
    if (input.hotel) {
        report.setCaption(QStringLiteral("Label1"), input.hotel->nama);
        report.setCaption(QStringLiteral("Label2"), input.hotel->alamat);
        report.setCaption(QStringLiteral("Label92"), input.hotel->telp);
    }
    const std::pair<const char *, QString> values[] = {
        {"Label3", r.norsv},
        {"Label4", r.nama},
        {"Label5", dateText(r.tanggal_rs)},
        {"Label6", dateText(r.tanggal_CI)},
        {"Label7", dateText(r.Tanggal_CO)},
        {"Label8", r.nokamar},
        {"Label9", r.Status},
        {"Label10", numberText(r.pax)},
        {"Label11", r.alamat},
        {"Label12", r.kota},
        {"Label13", r.identitas + join + r.noid},
        {"Label68", r.identitas},
        {"Label16", r.idtravel + join + r.namatravel},
        {"Label18", numberText(r.lama)},
        {"Label19", r.Grup},
        {"Label20", r.NoMember},
        {"Label21", r.telp},
        {"Label22", r.email},
        {"Label23", r.tmplahir},
        {"Label24", dateText(r.tgllahir)},
        {"Label25", r.kelamin},
        {"Label26", r.catatan},
        {"Label29", r.warga + join + r.nationality},
        {"Label30", r.segmen},
        {"Label89", r.nama},
        {"LblNama", input.userName},
        {"Label88", input.userName},
        {"Label91", wholeAmount(QVariant::fromValue(input.dailyRate))},
        {"Label28", roomTypeText(db, r.nokamar)},
    };
    for (const auto &[name, text] : values)
        report.setCaption(QString::fromLatin1(name), text);

    if (const auto guarantee = core::readSetting(db, QStringLiteral("jaminan")))
        report.setCaption(QStringLiteral("Label75"), wholeAmount(guarantee->nilai));
    if (const auto remark = core::readSetting(db, QStringLiteral("remark")))
        report.setCaption(QStringLiteral("Label15"), remark->nilai2.toString());

    // A logo file that does not load leaves its place empty.
    const bool logo = input.hotel && logoShown(db) && report.loadPicture(QStringLiteral("Image1"), input.hotel->logo);
    report.setVisible(QStringLiteral("Image1"), logo);
    report.setRows({platform::ReportRow{}});
    return report;
}

} // namespace frontoffice
