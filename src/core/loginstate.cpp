#include "core/loginstate.h"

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
    if (position < 1 || position > RightCount || position > m_flag.size())
        return false;
    return m_flag.at(position - 1) == QLatin1Char('1');
}

void LoginState::setUser(const QString &name, const QString &id, const QString &flag)
{
    Text2 = name;
    Text1 = id;
    m_flag = flag;
    emit changed();
}

void LoginState::clear()
{
    Text1.clear();
    Text2.clear();
    Text3.clear();
    Check1 = Check2 = Check3 = Check4 = false;
    chkDolar = true;
    m_flag.clear();
    emit changed();
}

} // namespace core
