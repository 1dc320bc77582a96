#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <utility>

class QGridLayout;

namespace keycards {

// What every key-card window shares, whatever its lock: the given window
// name and title, the caption rows of the card data, and the text of a card
// refused before it reaches the lock. Each lock family is a small class on top; the windows keep
// nothing in the database but the activity log.
class KeyCardWindow : public QWidget, public platform::Form {
    Q_OBJECT
public:
    // The card data is incomplete or wrong: nothing went to the lock.
    static const QString Incomplete;

protected:
    KeyCardWindow(const QString &name, const QString &title, QWidget *parent, Qt::WindowFlags flags = {});

    // Puts the text in the box when there is one; the box keeps its own
    // otherwise.
    static void setIfGiven(QLineEdit *box, const std::optional<QString> &text);
    // The same for a value the window holds and the box shows.
    static void holdIfGiven(QString &held, QLineEdit *box, const std::optional<QString> &text);
    static void hold(QString &held, QLineEdit *box, const QString &text);
    // One caption and its control a row of the grid, from `row` on; returns
    // the row after the last.
    static int addRows(QGridLayout *grid, QWidget *captionParent,
                       std::initializer_list<std::pair<const char *, QWidget *>> rows, int row = 0);
};

} // namespace keycards
