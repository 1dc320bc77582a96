/*
 * Puts up the program's message boxes and turns the pressed button into a MsgAnswer. The short
 * helpers each fix an icon and a button set and go through showMessage(), which asks an installed
 * responder first and otherwise runs a modal Qt box. The responder and the default title are
 * shared by the whole process, so a change applies to the boxes that follow.
 */
#include "platform/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
// Handed out by reference so that the setter can assign through it. The pointer is not owned:
// whoever installs a responder keeps it alive until another, or null, takes its place.
MessageResponder *&responder()
{
    static MessageResponder *r = nullptr;
    return r;
}

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}
} // namespace

void setMessageResponder(MessageResponder *r)
{
    responder() = r;
}

MessageResponder *messageResponder()
{
    return responder();
}

namespace {
QString &programTitleText()
{
    static QString t = QStringLiteral("Corvantis Hotel");
    return t;
}
} // namespace

QString programTitle()
{
    return programTitleText();
}

void setProgramTitle(const QString &t)
{
    programTitleText() = t;
}

MsgAnswer showMessage(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons,
                      QWidget *parent)
{
    // The title is settled before the responder is asked, so it sees the one a person would.
    MessageRequest req{text, title.isEmpty() ? programTitle() : title, icon, buttons};
    if (responder())
        return responder()->respond(req);

    QMessageBox box(toQt(icon), req.title, req.text, toQt(buttons), parent);
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
    }
    // OK arrives here, as does any result not listed above; for a Yes/No box that counts as No, so
    // question() never takes it for consent.
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

void information(const QString &text, const QString &title, QWidget *parent)
{
    showMessage(text, title, MsgIcon::Information, MsgButtons::Ok, parent);
}

void warning(const QString &text, const QString &title, QWidget *parent)
{
    showMessage(text, title, MsgIcon::Warning, MsgButtons::Ok, parent);
}

void critical(const QString &text, const QString &title, QWidget *parent)
{
    showMessage(text, title, MsgIcon::Critical, MsgButtons::Ok, parent);
}

void notice(const QString &text, const QString &title, QWidget *parent)
{
    showMessage(text, title, MsgIcon::None, MsgButtons::Ok, parent);
}

bool question(const QString &text, const QString &title, QWidget *parent)
{
    return showMessage(text, title, MsgIcon::Question, MsgButtons::YesNo, parent) == MsgAnswer::Yes;
}

void beep()
{
    // With a responder that does not override beep(), nothing sounds.
    if (responder()) {
        responder()->beep();
        return;
    }
    QApplication::beep();
}

} // namespace platform
