#include "setup/billprint.h"

#include "core/settings.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/stalerow.h"
#include "platform/wholenumber.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

#include <optional>
#include <tuple>

namespace setup {

using platform::Sql;

namespace {

const QString SelectCard = QStringLiteral(
    "SELECT JH, UH, MA, mb, s1, s2, s3, s4, s5, s6, s7, s8, s9, Langsung FROM SetupKartu WHERE kode = '1'");
const QString UpdateCard = QStringLiteral(
    "UPDATE SetupKartu SET JH = ?, UH = ?, MA = ?, mb = ?, s1 = ?, s2 = ?, s3 = ?, s4 = ?, s5 = ?, s6 = ?, "
    "s7 = ?, s8 = ?, s9 = ?, Langsung = ? WHERE kode = '1'");
const QString InsertCard = QStringLiteral(
    "INSERT INTO SetupKartu (JH, UH, MA, mb, s1, s2, s3, s4, s5, s6, s7, s8, s9, Langsung, kode) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1')");
const QString UpdateLine = QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = ?");
const QString InsertLine = QStringLiteral("INSERT INTO tambahan2 (kode, nilai) VALUES (?, ?)");

const QString LastLineCode = QStringLiteral("ba");
const QString MiddleLineCode = QStringLiteral("bt");

// A number as a box shows it: 40 rather than 40.0.
QString numberText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return QString::number(value.toDouble(), 'g', 15);
}

// A whole number from `least` to `most`, blanks around it allowed.
std::optional<int> wholeNumber(const QString &text, int least, int most)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int value = t.toInt();
    if (value < least || value > most)
        return std::nullopt;
    return value;
}

void writeLine(const QSqlDatabase &db, const QString &code, int value)
{
    Sql update(db, UpdateLine);
    update.bind(double(value)).bind(code).exec();
    if (update.rowsAffected() < 1)
        Sql(db, InsertLine).bind(code).bind(double(value)).exec();
}

// The leading number as whole twips (its fraction dropped), from `least`
// to `most`.
int leadingWhole(const QString &text, int least, int most)
{
    const double held = std::clamp(std::trunc(leadingNumber(text)), double(least), double(most));
    return platform::wholeInt(held, least, most).value_or(least);
}

// The SetupKartu row '1' as stored texts over the form's own; a missing
// row leaves the form as it is. Throws DbError.
void readCard(const QSqlDatabase &db, BillPrintForm &form)
{
    Sql q(db, SelectCard);
    q.exec();
    if (!q.next())
        return;
    form.font = q.value(0).toString();
    form.size = q.value(1).toString();
    form.top = q.value(2).toString();
    form.bottom = q.value(3).toString();
    for (int i = 0; i < 9; ++i)
        form.columns[std::size_t(i)] = q.value(4 + i).toString();
    form.preview = q.value(13).toString() == QLatin1String("n");
}

} // namespace

double leadingNumber(const QString &text)
{
    static const QRegularExpression start(QStringLiteral("^\\s*([+-]?[0-9]*\\.?[0-9]+)"));
    const auto match = start.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

BillPrintForm loadBillPrintForm(const QSqlDatabase &db)
{
    BillPrintForm form;
    readCard(db, form);
    if (const auto row = core::readSetting(db, LastLineCode))
        form.lastLine = numberText(row->nilai);
    if (const auto row = core::readSetting(db, MiddleLineCode))
        form.middleLine = numberText(row->nilai);
    return form;
}

namespace {

// The save's checks; `numbers` gets the numbers to store, in the form's
// order, when the form passes.
BillPrintSave checkForm(const BillPrintForm &loaded, const BillPrintForm &form, std::vector<QString> &numbers)
{
    struct Check {
        BillPrintField field;
        const QString *text;
        int least;
        int most;
    };
    constexpr int Any = 2147483647;
    std::vector<Check> checks = {
        {BillPrintField::Font, &form.font, 0, 0},
        {BillPrintField::Size, &form.size, 0, Any},
        {BillPrintField::Top, &form.top, 0, Any},
        {BillPrintField::Bottom, &form.bottom, 0, Any},
    };
    for (int i = 0; i < 9; ++i)
        checks.push_back({BillPrintField(int(BillPrintField::Column1) + i), &form.columns[std::size_t(i)], 0, Any});
    checks.push_back({BillPrintField::Last, &form.lastLine, 0, Any});
    checks.push_back({BillPrintField::Middle, &form.middleLine, 0, Any});

    for (const Check &c : checks) {
        if (c.text->isEmpty())
            return {BillPrintSave::Empty, c.field};
    }
    for (const Check &c : checks) {
        if (c.field == BillPrintField::Font)
            continue;
        const auto value = wholeNumber(*c.text, c.least, c.most);
        if (!value)
            return {BillPrintSave::NotANumber, c.field};
        if (c.field == BillPrintField::Size && (*value < LeastBillFontSize || *value > LargestBillFontSize))
            return {BillPrintSave::SizeOutOfRange, c.field};
        if (c.field >= BillPrintField::Column1 && c.field < BillPrintField::Last) {
            const auto column = std::size_t(int(c.field) - int(BillPrintField::Column1));
            if (*value > mostBillColumnStop(column))
                return {BillPrintSave::ColumnPastPaper, c.field};
        }
        if ((c.field == BillPrintField::Top && *value > MostBillMargins)
            || (c.field == BillPrintField::Bottom && qint64(numbers[1].toInt()) + *value > MostBillMargins))
            return {BillPrintSave::MarginsPastPaper, c.field};
        if (c.field == BillPrintField::Last) {
            const int most = mostBillLastLine(numbers[1].toInt(), numbers[2].toInt());
            if (*value > most)
                return {BillPrintSave::LastLinePastPaper, c.field, c.field, most};
        }
        if (c.field == BillPrintField::Middle && *value > MostBillLine)
            return {BillPrintSave::MiddleLineOutOfRange, c.field};
        numbers.push_back(QString::number(*value));
    }
    // Neighbours by their stops, whatever order the clerk put them in.
    std::array<std::size_t, 9> byStop;
    for (std::size_t i = 0; i < byStop.size(); ++i)
        byStop[i] = i;
    auto stop = [&numbers](std::size_t column) { return numbers[3 + column].toInt(); };
    std::stable_sort(byStop.begin(), byStop.end(), [&](std::size_t a, std::size_t b) { return stop(a) < stop(b); });
    for (std::size_t k = 0; k + 1 < byStop.size(); ++k) {
        const std::size_t a = byStop[k], b = byStop[k + 1];
        if (!billColumnsOverlap(a, stop(a), b, stop(b)))
            continue;
        auto moved = [&](std::size_t column) {
            return wholeNumber(loaded.columns[column], 0, Any) != std::optional(stop(column));
        };
        const std::size_t blamed = moved(a) && !moved(b) ? a : !moved(a) && moved(b) ? b : std::max(a, b);
        const std::size_t neighbour = blamed == a ? b : a;
        return {BillPrintSave::ColumnsOverlap, BillPrintField(int(BillPrintField::Column1) + int(blamed)),
                BillPrintField(int(BillPrintField::Column1) + int(neighbour))};
    }
    return {};
}

} // namespace

BillPrintSave checkBillPrintForm(const BillPrintForm &loaded, const BillPrintForm &form)
{
    std::vector<QString> numbers;
    return checkForm(loaded, form, numbers);
}

BillPrintSave saveBillPrintForm(const QSqlDatabase &db, const BillPrintForm &loaded, const BillPrintForm &form)
{
    std::vector<QString> numbers;
    if (const BillPrintSave checked = checkForm(loaded, form, numbers); checked.outcome != BillPrintSave::Saved)
        return checked;
    platform::Transaction transaction(db);
    // The settings are one: any of them changed elsewhere refuses the whole.
    platform::requireAsLoaded(std::optional(loadBillPrintForm(db)), loaded,
                              [](const BillPrintForm &f) { return std::tie(f); }, "bill print settings");
    auto bindCard = [&](Sql &q) {
        q.bind(form.font);
        for (std::size_t i = 0; i < 12; ++i) // size, margins, columns
            q.bind(numbers[i]);
        q.bind(form.preview ? QStringLiteral("n") : QStringLiteral("y"));
    };
    Sql update(db, UpdateCard);
    bindCard(update);
    update.exec();
    if (update.rowsAffected() < 1) {
        Sql insert(db, InsertCard);
        bindCard(insert);
        insert.exec();
    }
    writeLine(db, LastLineCode, numbers[12].toInt());
    writeLine(db, MiddleLineCode, numbers[13].toInt());
    transaction.commit();
    return {};
}

std::pair<int, int> billMargins(const QString &top, const QString &bottom)
{
    auto twips = [](const QString &text) {
        const double held = std::clamp(leadingNumber(text), 0.0, double(MostBillMargins));
        return int(platform::roundHalfEven(held));
    };
    const int t = twips(top);
    return {t, std::min(twips(bottom), MostBillMargins - t)};
}

BillPrintSettings readBillPrintSettings(const QSqlDatabase &db)
{
    // The card row's texts (the form's initial texts are the initial
    // settings written out), read as numbers the way the printers take them.
    BillPrintForm card;
    readCard(db, card);
    BillPrintSettings settings;
    settings.fontName = card.font;
    settings.fontSize = std::clamp(leadingNumber(card.size), double(LeastBillFontSize), double(LargestBillFontSize));
    std::tie(settings.topMargin, settings.bottomMargin) = billMargins(card.top, card.bottom);
    for (std::size_t i = 0; i < card.columns.size(); ++i)
        settings.columns[i] = leadingWhole(card.columns[i], 0, mostBillColumnStop(i));
    // Columns that print over each other, stored before the save held
    // them apart, print where a new database puts them: the save takes no
    // such set, and no other place of them can be told the clerk's.
    for (std::size_t a = 0; a < settings.columns.size(); ++a)
        for (std::size_t b = a + 1; b < settings.columns.size(); ++b)
            if (billColumnsOverlap(a, settings.columns[a], b, settings.columns[b]))
                settings.columns = DefaultBillColumnStops;
    settings.preview = card.preview;
    // A stored line that is no whole number of an int's range reads as
    // none, as a missing row does; the last line no further than the sheet
    // takes between the margins.
    if (const auto row = core::readSetting(db, LastLineCode))
        settings.lastLine = std::clamp(platform::roundedInt(row->nilai.toDouble()).value_or(0), 0,
                                       mostBillLastLine(settings.topMargin, settings.bottomMargin));
    if (const auto row = core::readSetting(db, MiddleLineCode))
        settings.middleLine = platform::roundedInt(row->nilai.toDouble()).value_or(0);
    return settings;
}

} // namespace setup
