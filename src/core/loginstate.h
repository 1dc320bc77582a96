#pragma once

#include <QObject>
#include <QString>

namespace core {

// What a login leaves behind for the rest of the run, read by every window.
// Members carry the names of the controls that held them: Text2 is the
// user's name (main window), Text1 the user's id, Check1..Check4 the
// settings switches (key cards in use, guest-signature column, one-pass
// invoice, no check-in into dirty rooms), chkDolar the dollar switch, Text3
// the room of the last clicked guest row.
//
// Rights fail closed: right(p) is true only when position p (1..59) of the
// rights string holds '1'.
class LoginState : public QObject {
    Q_OBJECT
public:
    static constexpr int RightCount = 59;

    static LoginState &instance();

    QString Text2;     // user name, as typed at login
    QString Text1;     // user id
    QString Text3;     // room of the last clicked guest row
    bool Check1 = false;
    bool Check2 = false;
    bool Check3 = false;
    bool Check4 = false;
    bool chkDolar = true;

    const QString &userName() const { return Text2; }
    const QString &userId() const { return Text1; }
    bool loggedIn() const { return !Text1.isEmpty(); }

    // The rights string of the logged-in user.
    const QString &flag() const { return m_flag; }
    void setFlag(const QString &flag);
    bool right(int position) const;

    // Sets a logged-in user with every right granted (tests, first user).
    void setUser(const QString &name, const QString &id, const QString &flag = QString(RightCount, QLatin1Char('1')));
    // Forgets the user and every switch (logout, tests).
    void clear();

    // Tells windows that show part of the state to refresh it.
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    LoginState() = default;
    QString m_flag;
};

} // namespace core
