/*
 * Keeps the layout of the invoice page header in the database and applies it to reports before
 * they print. For the settings, the stored rows become a HeaderForm, which comes back to
 * saveHeaderForm together with the form first loaded, so that a layout changed in between is
 * noticed. For printing, the Apply functions read the same rows at each call and change controls
 * of the page header only. Both directions check places with position(), so a place the save
 * accepts is also one the print can use.
 */
#include "setup/headerlayout.h"

#include "core/settings.h"
#include "platform/database.h"
#include "platform/report.h"
#include "platform/stalerow.h"
#include "records/hotellogo.h"
#include "setup/hotelidentity.h"

#include <QRegularExpression>

#include <optional>
#include <tuple>

namespace setup {

using platform::Sql;

namespace {

// There is no filter here, so the two logo rows come back as well and pass through applyHeader
// under the control their kapsen names. When two rows name the same control, the order decides:
// the later position stands.
const QString SelectRows = QStringLiteral("SELECT keterangan, kapsen, tampil, ex, ye FROM header ORDER BY rowid");
const QString SelectRow = QStringLiteral("SELECT tampil, ex, ye FROM header WHERE keterangan = ?");
const QString UpdateRow = QStringLiteral("UPDATE header SET tampil = ?, ex = ?, ye = ? WHERE keterangan = ?");
// The first four placeholders follow the order of UpdateRow and kapsen comes last, so writeRow
// binds both statements in the same sequence.
const QString InsertRow =
    QStringLiteral("INSERT INTO header (tampil, ex, ye, keterangan, kapsen) VALUES (?, ?, ?, ?, ?)");
const QString UpdateText = QStringLiteral("UPDATE tambahan2 SET nilai2 = ? WHERE kode = ?");
const QString InsertText = QStringLiteral("INSERT INTO tambahan2 (nilai2, kode, nilai) VALUES (?, ?, 0)");

const QString PageHeader = QStringLiteral("Section2");
const QString TitleCode = QStringLiteral("hdjudul");
const QString HeadingCode = QStringLiteral("hdheader");
const QString LogoRow = QStringLiteral("logo");
const QString LogoInvoiceRow = QStringLiteral("logoinvoice");
const QString Image1 = QStringLiteral("Image1");

// An entry's index is also its index in HeaderForm::items and the item number a refused save
// reports, so moving an entry moves it in all of them. The values follow the field order of
// HeaderElement: "garis1" drives Line2, belongs to the boxes Check22, Text42 and Text47, and
// defaults to top 1008 and left 0.
const std::vector<HeaderElement> Elements = {
    {"judul", "Label4", "Judul ", true, false, "Check21", "Text41", "Text46", 0, 7056},
    {"garis1", "Line2", "Garis 1", true, false, "Check22", "Text42", "Text47", 1008, 0},
    {"garis2", "Line1", "Garis 2", true, false, "Check23", "Text43", "Text48", 1872, 0},
    {"header", "Label31", "Header Detail Bill", true, false, "Check24", "Text44", "Text49", 1872, 144},
    {"garis3", "Line3", "Garis 3", true, false, "Check25", "Text45", "Text50", 2160, 0},
    {"notagihlbl", "Label11", "No Tagihan", false, false, "Check4", "Text4", "Text14", 1008, 144},
    {"nokamarlbl", "Label1", "No Kamar", false, false, "Check5", "Text5", "Text15", 1296, 144},
    {"notamulbl", "Label25", "No Tamu", false, false, "Check6", "Text6", "Text16", 1584, 144},
    {"cilbl", "Label40", "Check In", false, false, "Check7", "Text7", "Text17", 1008, 3168},
    {"colbl", "Label41", "Check Out", false, false, "Check8", "Text8", "Text18", 1296, 3168},
    {"namatamulbl", "Label3", "Nama Tamu", false, false, "Check9", "Text9", "Text19", 1584, 3168},
    {"cetaktgllbl", "Label16", "Tanggal Cetak", false, false, "Check10", "Text10", "Text20", 1296, 8640},
    {"namahot", "Label2", "Nama Hotel", false, true, "Check11", "Text21", "Text31", 0, 144},
    {"alamhot", "Label18", "Alamat Hotel", false, true, "Check12", "Text22", "Text32", 288, 144},
    {"notelphot", "Label34", "No Telp Hotel", false, true, "Check13", "Text23", "Text33", 576, 144},
    {"notagihtxt", "Label12", "No Tagihan", false, true, "Check14", "Text24", "Text34", 1008, 1584},
    {"nokamartxt", "Label10", "No Kamar", false, true, "Check15", "Text25", "Text35", 1296, 1584},
    {"notamutxt", "Label29", "No Tamu", false, true, "Check16", "Text26", "Text36", 1584, 1584},
    {"citxt", "Label44", "Check In", false, true, "Check17", "Text27", "Text37", 1008, 4176},
    {"cotxt", "Label45", "Check Out", false, true, "Check18", "Text28", "Text38", 1296, 4176},
    {"namatamutxt", "Label30", "Nama Tamu", false, true, "Check19", "Text29", "Text39", 1584, 4176},
    {"cetaktgltxt", "Label17", "Tanggal Cetak", false, true, "Check20", "Text30", "Text40", 1584, 8352},
    {"cetakjamtxt", "Label38", "Jam Cetak", false, true, "Check1", "Text2", "Text1", 1584, 9360},
};

// A position a control can take: a whole number of twips from 0 to 32767.
std::optional<int> position(const QVariant &value)
{
    // Five digits at most keep toInt from overflowing, since 99999 still fits an int. A sign, a
    // decimal point or a blank between digits fails the match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (value.isNull())
        return std::nullopt;
    // " 1008 " gives 1008, while an empty text and "-5" fail the pattern. "40000" passes the
    // pattern and is turned down by the upper limit below.
    const QString text = value.toString().trimmed();
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int twips = text.toInt();
    if (twips > 32767)
        return std::nullopt;
    return twips;
}

// Updates by key first and inserts only when the update reached no row. An existing row therefore
// keeps its kapsen; the one passed in is used for a new row alone. No transaction is opened here:
// saveHeaderForm holds one around all its writes.
void writeRow(const QSqlDatabase &db, const QString &keterangan, const QString &kapsen, bool shown, int top,
              int left)
{
    const QString tampil = shown ? QStringLiteral("y") : QStringLiteral("n");
    Sql update(db, UpdateRow);
    update.bind(tampil).bind(top).bind(left).bind(keterangan).exec();
    if (update.rowsAffected() < 1)
        Sql(db, InsertRow).bind(tampil).bind(top).bind(left).bind(keterangan).bind(kapsen).exec();
}

// Works like writeRow, for the title and the heading. An update leaves nilai alone; a new row
// starts with 0 there.
void writeText(const QSqlDatabase &db, const QString &code, const QString &text)
{
    Sql update(db, UpdateText);
    update.bind(text).bind(code).exec();
    if (update.rowsAffected() < 1)
        Sql(db, InsertText).bind(text).bind(code).exec();
}

// The page-header control of a row, or nullptr when the page header has none.
platform::ReportControl *headerControl(platform::Report &report, const QString &name)
{
    // A row with a blank kapsen drives no control, so the search is spared and callers treat it
    // like a name that was not found.
    if (name.isEmpty())
        return nullptr;
    platform::ReportSection &section = report.layout().section(PageHeader);
    return section.find(name);
}

void setHeaderCaption(platform::Report &report, const QString &controlName, const QString &code,
                      const QSqlDatabase &db)
{
    // Without a stored row the caption from the layout stays. A row that exists with an empty text
    // does blank the caption.
    const auto row = core::readSetting(db, code);
    platform::ReportControl *control = headerControl(report, controlName);
    if (!row || !control)
        return;
    control->caption = row->nilai2.toString();
}

// The flag decides only whether positions are taken over; hiding and the two captions are the same
// either way.
void applyHeader(const QSqlDatabase &db, platform::Report &report, bool place)
{
    Sql q(db, SelectRows);
    q.exec();
    while (q.next()) {
        platform::ReportControl *control = headerControl(report, q.value(1).toString().trimmed());
        if (!control)
            continue;
        if (place) {
            // A position that is no place on paper leaves the control where
            // it stands; it is still hidden below when its row says so.
            const auto top = position(q.value(3));
            const auto left = position(q.value(4));
            // Both coordinates or neither: a top of "1008" beside an empty left moves nothing, so
            // a control never stands at half a stored place.
            if (top && left) {
                control->box.top = *top;
                control->box.left = *left;
            }
        }
        // Only the lower-case "n" hides; nothing here ever shows a control.
        if (q.value(2).toString() == QLatin1String("n"))
            control->visible = false;
    }
    // Label4 and Label31 also have rows in the loop above, "judul" and "header", but those give
    // place and visibility only. Their texts are settings stored under codes of their own.
    setHeaderCaption(report, QStringLiteral("Label4"), TitleCode, db);
    setHeaderCaption(report, QStringLiteral("Label31"), HeadingCode, db);
}

} // namespace

const QString DefaultHeading = QStringLiteral(
    "No        Tanggal       No Bill          Kode         Keterangan                                                     "
    "Jumlah                     Saldo         User      Jam");

const std::vector<HeaderElement> &headerElements()
{
    return Elements;
}

HeaderForm loadHeaderForm(const QSqlDatabase &db)
{
    // The new form already holds one unticked item with empty positions per element. An element
    // without a row stays like that, and saveHeaderForm refuses it until its positions are filled
    // in.
    HeaderForm form;
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        Sql q(db, SelectRow);
        q.bind(QString::fromLatin1(Elements[i].keterangan)).exec();
        if (!q.next())
            continue;
        // The box shows what prints: only "n" hides an element.
        form.items[i].shown = q.value(0).toString() != QLatin1String("n");
        // The stored text is taken over unchecked, so a value that is no valid position still
        // appears in its box and still counts when saveHeaderForm compares layouts.
        form.items[i].top = q.value(1).toString();
        form.items[i].left = q.value(2).toString();
    }
    {
        Sql q(db, SelectRow);
        q.bind(LogoRow).exec();
        // The list shows what prints: only "y" switches the logo on.
        form.logo = q.next() && q.value(0).toString() == QLatin1String("y");
    }
    {
        Sql q(db, SelectRow);
        q.bind(LogoInvoiceRow).exec();
        // A missing row means off, although a row with any value but "n" means on.
        form.logoInvoice = q.next() && q.value(0).toString() != QLatin1String("n");
    }
    if (const auto row = core::readSetting(db, TitleCode))
        form.title = row->nilai2.toString();
    if (const auto row = core::readSetting(db, HeadingCode))
        form.heading = row->nilai2.toString();
    return form;
}

HeaderForm defaultHeaderForm()
{
    // Nothing is read or written here; the values reach the database only when the form is passed
    // to saveHeaderForm.
    HeaderForm form;
    for (std::size_t i = 0; i < Elements.size(); ++i)
        form.items[i] = {true, QString::number(Elements[i].defaultTop), QString::number(Elements[i].defaultLeft)};
    form.logo = false;
    form.logoInvoice = true;
    form.title = DefaultTitle;
    form.heading = DefaultHeading;
    return form;
}

HeaderSave saveHeaderForm(const QSqlDatabase &db, const HeaderForm &loaded, const HeaderForm &form)
{
    // Every position is parsed before the transaction starts, so a bad one ends the save with
    // nothing written. The first one in element order is reported, top before left: "abc" as the
    // left of "garis1" returns item 1 with left true. After the loop, places has one pair per
    // element under the same index.
    std::vector<std::pair<int, int>> places;
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        const auto top = position(form.items[i].top);
        if (!top)
            return {HeaderSave::NotANumber, i, false};
        const auto left = position(form.items[i].left);
        if (!left)
            return {HeaderSave::NotANumber, i, true};
        places.emplace_back(*top, *left);
    }

    // The stored layout is read again inside the transaction that does the writing, and compared
    // as a whole with what was loaded. The commit is the last step, so an exception on the way
    // leaves the old layout in place.
    platform::Transaction transaction(db);
    // The layout is one setting: any of its rows changed elsewhere refuses the whole.
    platform::requireAsLoaded(std::optional(loadHeaderForm(db)), loaded,
                              [](const HeaderForm &f) { return std::tie(f); }, "invoice header");
    for (std::size_t i = 0; i < Elements.size(); ++i)
        writeRow(db, QString::fromLatin1(Elements[i].keterangan), QString::fromLatin1(Elements[i].kapsen),
                 form.items[i].shown, places[i].first, places[i].second);
    // The logo rows carry no position of their own and are written with 0, 0. Writing exactly "y"
    // or "n" matters, because loadHeaderForm tests one row for "y" and the other for "n".
    writeRow(db, LogoInvoiceRow, Image1, form.logoInvoice, 0, 0);
    writeRow(db, LogoRow, Image1, form.logo, 0, 0);
    writeText(db, TitleCode, form.title);
    writeText(db, HeadingCode, form.heading);
    transaction.commit();
    // A default HeaderSave has the outcome Saved.
    return {};
}

void ApplyReportHeader(const QSqlDatabase &db, platform::Report &report)
{
    applyHeader(db, report, true);
}

void ApplyBillHeaderLayout(const QSqlDatabase &db, platform::Report &report)
{
    applyHeader(db, report, false);
}

void ApplyHotelIdentity(const QSqlDatabase &db, platform::Report &report)
{
    // Without a stored identity the three captions stay as the layout has them.
    const auto identity = readHotelIdentity(db);
    if (!identity)
        return;
    const std::pair<const char *, QString> captions[] = {
        {"Label2", identity->nama}, {"Label18", identity->alamat}, {"Label34", identity->telp}};
    for (const auto &[name, text] : captions) {
        if (platform::ReportControl *control = headerControl(report, QString::fromLatin1(name)))
            control->caption = text;
    }
}

void ApplyHotelLogo(const QSqlDatabase &db, platform::Report &report)
{
    // Asking for the control first avoids loading the logo for a report whose page header has no
    // place for it.
    if (headerControl(report, Image1))
        records::loadHotelLogo(db, report, Image1);
}

} // namespace setup
