/*
 * Works out which key-card button the check-out window offers and whether it can be pressed, and
 * tells whether a balance text amounts to zero. The setting's text is turned into a family, the
 * family into a window name, and that name is put to the caller's isRegistered. Nothing is kept
 * between calls, so the caller asks again when a setting changes.
 */
#include "cashier/keycardbuttons.h"

#include "handoffs/dlguardy8.h"
#include "handoffs/windows.h"

namespace cashier {

namespace {

// The family the key setting names, written exactly ("dlock" names none).
std::optional<KeyCardFamily> keyCardFamily(const QString &value)
{
    static const std::pair<const char *, KeyCardFamily> names[] = {{"Xeeder", KeyCardFamily::Xeeder},
                                                                   {"Onindo", KeyCardFamily::Onindo},
                                                                   {"Dlock", KeyCardFamily::Dlock},
                                                                   {"EGuard", KeyCardFamily::EGuard},
                                                                   {"EGuard-Y8", KeyCardFamily::EGuardY8}};
    // Whole strings are compared, so "EGuard-Y8" does not stop at the "EGuard" row and the order
    // of rows is free.
    for (const auto &[name, family] : names)
        if (value == QLatin1String(name))
            return family;
    return std::nullopt;
}

// The key-card window of the family.
QString keyCardWindow(KeyCardFamily family)
{
    switch (family) {
    case KeyCardFamily::Xeeder:
        return handoffs::windows::DLXeeder;
    case KeyCardFamily::Onindo:
        return handoffs::windows::DlOnindo;
    case KeyCardFamily::Dlock:
        return handoffs::windows::DLDLock;
    case KeyCardFamily::EGuard:
        return handoffs::windows::DlEguard;
    case KeyCardFamily::EGuardY8:
        return handoffs::windows::DlGuardY8;
    }
    // A family added without a case above ends here with an empty window name.
    return QString();
}

} // namespace

KeyCardButtonState keyCardButtonState(bool keyCardsInUse, const QString &family, const QString &guardY8HotelCode,
                                      const std::function<bool(const QString &)> &isRegistered)
{
    const std::optional<KeyCardFamily> named = keyCardFamily(family);
    // Leaves before isRegistered is called, so the callback only sees names of known families.
    if (!keyCardsInUse || !named)
        return {};
    bool enabled = isRegistered(keyCardWindow(*named));
    if (*named == KeyCardFamily::EGuardY8)
        enabled = enabled && handoffs::isGuardY8HotelCode(guardY8HotelCode);
    return {*named, enabled};
}

bool zeroBalance(const QString &text)
{
    // The leading number: blanks skipped, a sign, digits with one point.
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        // A second point also ends the number here: "0.0.5" is read as 0.0 and counts as zero.
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            break;
        if (t[i] != QLatin1Char('0'))
            return false;
    }
    return true;
}

} // namespace cashier
