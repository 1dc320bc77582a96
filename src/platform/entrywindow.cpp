/*
 * Drives an entry window through its two modes and its two saves. A click on Add or Update goes
 * through guarded() to runAdd or runUpdate, which call the subclass's save and go on to the list
 * windows only when it returned true. m_updateMode holds the mode, and both setKeyField and
 * setButtons reapply it, so the key field, the buttons and the mode can be set in any order.
 */
#include "platform/entrywindow.h"

#include "platform/failure.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>

#include <exception>

namespace platform {

EntryWindow::EntryWindow(QWidget *parent) : QWidget(parent) {}

void EntryWindow::setKeyField(QLineEdit *key)
{
    m_key = key;
    if (m_updateMode)
        setUpdateMode();
    else
        setAddMode();
}

void EntryWindow::setButtons(const EntryButtons &buttons)
{
    m_buttons = buttons;
    // Each call adds connections and drops none, so handing over the same button twice would run
    // its action twice per click. guarded() catches what runAdd's own try does not cover, such as
    // an exception from resetForNext or from a list's reload.
    if (buttons.add)
        connect(buttons.add, &QAbstractButton::clicked, this, [this] { guarded(this, [this] { runAdd(); }); });
    if (buttons.update)
        connect(buttons.update, &QAbstractButton::clicked, this, [this] { guarded(this, [this] { runUpdate(); }); });
    if (buttons.exit)
        connect(buttons.exit, &QAbstractButton::clicked, this, &QWidget::close);
    if (m_updateMode)
        setUpdateMode();
    else
        setAddMode();
}

std::tuple<QPushButton *, QPushButton *, QPushButton *> EntryWindow::addStandardButtons()
{
    auto *add = button(this, "Command1", QStringLiteral("Add"));
    auto *update = button(this, "Command3", QStringLiteral("Update"));
    auto *exit = button(this, "Command2", QStringLiteral("Exit"));
    setButtons({.add = add, .update = update, .exit = exit});
    return {add, update, exit};
}

QHBoxLayout *EntryWindow::buttonRow() const
{
    // The row has no parent yet, so the caller must add it to a layout. It takes the buttons held
    // at this moment, so setButtons has to come first.
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QAbstractButton *b : {m_buttons.add, m_buttons.update, m_buttons.exit}) {
        if (b)
            row->addWidget(b); // Update takes Add's place
    }
    return row;
}

void EntryWindow::setListWindows(const QStringList &names)
{
    m_lists = names;
}

void EntryWindow::setSavedMessage(const QString &text)
{
    m_savedText = text;
}

void EntryWindow::setAddFailedMessage(const QString &text)
{
    m_addFailedText = text;
}

void EntryWindow::setAddMode()
{
    m_updateMode = false;
    if (m_buttons.add)
        m_buttons.add->show();
    if (m_buttons.update)
        m_buttons.update->hide();
    if (m_key)
        m_key->setReadOnly(false);
}

void EntryWindow::setUpdateMode()
{
    m_updateMode = true;
    if (m_buttons.update)
        m_buttons.update->show();
    if (m_buttons.add)
        m_buttons.add->hide();
    if (m_key)
        m_key->setReadOnly(true);
}

bool EntryWindow::runAdd()
{
    try {
        // Only the save sits inside the try, so an error in a later step is not reported here with
        // m_addFailedText. On false the subclass has refused, and no message, reset or reload
        // follows.
        if (!saveNew())
            return false;
    } catch (const std::exception &e) {
        reportSaveFailure(this, e, m_addFailedText);
        return false;
    }
    if (!m_savedText.isEmpty())
        notice(m_savedText, QString(), this);
    resetForNext();
    if (m_key)
        m_key->setFocus();
    reloadLists();
    return true;
}

bool EntryWindow::runUpdate()
{
    try {
        if (!saveChanges())
            return false;
    } catch (const std::exception &e) {
        reportSaveFailure(this, e, texts::UpdateFailed);
        return false;
    }
    close();
    reloadLists();
    return true;
}

void EntryWindow::reloadLists()
{
    for (const QString &name : m_lists)
        windows().reload(name);
}

} // namespace platform
