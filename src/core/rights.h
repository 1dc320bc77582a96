#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <span>

namespace core {

// The tabs of the rights boxes, in their order on the tab control of the
// rights editor and the add-user window.
enum class RightsTabIndex { Reservation, Reception, Cashier, HouseKeeping, General, Report, EodAndExport, Setup };

struct RightsTab {
    const char *caption;    // as the rights editor shows it
    const char *addCaption; // as the add-user window shows it
};

// The eight tabs, in RightsTabIndex order.
std::span<const RightsTab> rightsTabs();

// One position of the rights string and everything a '0' there switches off
// at login. Names are those of the main window's menu entries, the
// dashboard's lock overlays and the login state's right boxes; nullptr where
// the position has no such effect.
struct RightEffect {
    int position;             // 1..59
    const char *caption;      // as the rights editor shows it
    const char *addCaption;   // as the add-user window shows it, when it differs
    const char *menuEntry;    // main-window menu entry switched off
    const char *overlay;      // dashboard overlay shown over its tile
    const char *box;          // right box of the login state unchecked
    RightsTabIndex tab;       // the tab its box stands on in both user windows
};

// The 59 positions in order; rightsTable()[p - 1].position == p.
std::span<const RightEffect> rightsTable();

// The position governing a menu entry or overlay; 0 when none does.
int rightOfMenuEntry(QStringView entry);
int rightOfOverlay(QStringView overlay);

// Whether a rights string grants position p: only a '1' there does. A short,
// missing or malformed string refuses every position it does not cover.
bool flagGrants(const QString &flag, int position);

// The rights boxes of the user windows: box i holds position i + 1.
using RightsBoxes = std::array<bool, 59>;

// The rights string of the boxes: always 59 digits, box 0 first, '1' for a
// checked box and '0' for a cleared one.
QString rightsString(const RightsBoxes &boxes);

// The boxes a stored string shows: checked only where flagGrants() grants,
// so a short or malformed string shows the positions it does not cover
// cleared.
RightsBoxes rightsBoxes(const QString &flag);

// The last step of a successful login: makes the rights string the login
// state's, so every menu entry, overlay, right box and action that asks the
// login state from now on follows it. Windows that show the effects listen
// to LoginState::changed.
void ApplyUserRights(const QString &flag);

} // namespace core
