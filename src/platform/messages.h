#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title; // as shown: the program's name when the caller gave none
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

// Answers message boxes in place of a person (tests). While one is
// installed no real box is shown.
class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    virtual MsgAnswer respond(const MessageRequest &request) = 0;
    virtual void beep() {}
};

void setMessageResponder(MessageResponder *responder);
MessageResponder *messageResponder();

// The title of boxes that carry none of their own: "Corvantis Hotel" unless
// the program set another (the lock test program).
QString programTitle();
void setProgramTitle(const QString &title);

// Every message box of the program goes through here.
MsgAnswer showMessage(const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok, QWidget *parent = nullptr);

void information(const QString &text, const QString &title = QString(), QWidget *parent = nullptr);
void warning(const QString &text, const QString &title = QString(), QWidget *parent = nullptr);
void critical(const QString &text, const QString &title = QString(), QWidget *parent = nullptr);
// An OK box without an icon.
void notice(const QString &text, const QString &title = QString(), QWidget *parent = nullptr);
// Yes/No with the question icon; true for Yes.
bool question(const QString &text, const QString &title = QString(), QWidget *parent = nullptr);

// The system beep.
void beep();

} // namespace platform
