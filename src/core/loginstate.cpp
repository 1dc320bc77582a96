/*
 * Answers rights questions from the one stored rights string, first turning a menu entry or
 * overlay name into its position.
 */
#include "core/loginstate.h"

#include "core/rights.h"
#include "platform/dates.h"

namespace core {

LoginState &LoginState::instance()
{
    static LoginState state;
    return state;
}

void LoginState::setFlag(const QString &flag)
{
    m_flag = flag;
}

bool LoginState::right(int position) const
{
    return flagGrants(m_flag, position);
}

bool LoginState::menuEntryRight(QStringView entry) const
{
    const int p = rightOfMenuEntry(entry);
    // Position 0 means no right governs the entry, so it is granted even before a login.
    return p == 0 || right(p);
}

bool LoginState::overlayShown(QStringView overlay) const
{
    const int p = rightOfOverlay(overlay);
    // The reverse of a grant: an overlay shows when its right is refused, and one without a right
    // stays hidden.
    return p > 0 && !right(p);
}

QString LoginState::clockText()
{
    return platform::longTimeText(platform::Clock::time());
}

} // namespace core
