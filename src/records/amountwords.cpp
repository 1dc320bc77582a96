#include "records/amountwords.h"

#include "records/taxservice.h"

#include <cstdlib>

namespace records {

namespace {

const char *const UnitWords[] = {"", "SATU ", "DUA ", "TIGA ", "EMPAT ", "LIMA ", "ENAM ", "TUJUH ", "DELAPAN ",
                                 "SEMBILAN "};
const char *const GroupNames[] = {"MILYAR ", "JUTA ", "RIBU ", ""};
const QString Rupiah = QStringLiteral("RUPIAH");
const QString OverLimit = QStringLiteral("Melebihi batas maksimum !");
constexpr int MaxTextLength = 12;
constexpr int Groups = 4;

QString unitWord(int digit)
{
    return QString::fromLatin1(UnitWords[digit]);
}

// The words of one group of three digits ("hundreds, tens, units", e.g.
// "101"), each word followed by a blank, without the group's name. group is
// the group's place from the left: 1 thousand millions, 2 millions,
// 3 thousands, 4 units; it makes a lone one of the thousands "SE" (SERIBU).
// Three zeros give "".
QString spellHundreds(const QString &digits, int group)
{
    if (digits.size() != 3)
        return QString();
    const int h = digits.at(0).digitValue();
    const int t = digits.at(1).digitValue();
    const int u = digits.at(2).digitValue();
    if (h < 0 || t < 0 || u < 0)
        return QString();

    QString out;
    if (h == 1)
        out += QStringLiteral("SERATUS ");
    else if (h > 1)
        out += unitWord(h) + QStringLiteral("RATUS ");

    if (t == 1) {
        if (u == 0)
            out += QStringLiteral("SEPULUH ");
        else if (u == 1)
            out += QStringLiteral("SEBELAS ");
        else
            out += unitWord(u) + QStringLiteral("BELAS ");
        return out;
    }
    if (t > 1)
        out += unitWord(t) + QStringLiteral("PULUH ");

    if (u == 1)
        out += (group == 3 && h == 0 && t == 0) ? QStringLiteral("SE") : QStringLiteral("SATU ");
    else if (u > 1)
        out += unitWord(u);
    return out;
}

} // namespace

QString konversi1(platform::Money amount)
{
    if (plainNumberText(amount).size() > MaxTextLength)
        return OverLimit + Rupiah;

    // Whole units, a half away from zero.
    const std::int64_t raw = amount.raw();
    const std::int64_t whole = (std::llabs(raw) + platform::Money::Scale / 2) / platform::Money::Scale;
    const QString twelve = QStringLiteral("%1").arg(whole, 3 * Groups, 10, QLatin1Char('0'));

    QString out;
    if (raw < 0 && whole != 0)
        out += QStringLiteral("MINUS ");
    for (int group = 1; group <= Groups; ++group) {
        const QString digits = twelve.mid(3 * (group - 1), 3);
        if (digits.toInt() > 0)
            out += spellHundreds(digits, group) + QString::fromLatin1(GroupNames[group - 1]);
    }
    return out + Rupiah;
}

} // namespace records
